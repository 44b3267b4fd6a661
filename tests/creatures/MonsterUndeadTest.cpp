// The undead and fiends on small ASCII levels through the monster frame: the
// skeleton's rise and collapse, the mummy's flies, the vampire's sleep, chase
// and flight, the magma man's life out of the lava, and the devil's charge.
#include <gtest/gtest.h>

#include <cmath>

#include "game/EntityType.h"
#include "level/RoomKind.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kUndeadRoom = {
    "========================",
    "=......................=",
    "=......................=",
    "=......................=",
    "=......................=",
    "=......................=",
    "=..........a...........=",
    "========================",
};
// A skeleton's cell just wide enough for it: walled in on both sides.
const std::vector<std::string> kCell = {
    "=========",
    "=.......=",
    "=...#b#.=",
    "=========",
};
// The vampire at 'v' has a block right above it to hang from, and 'p' lies three tiles below in
// the same column. An offset added to the x of 'p' is therefore the sideways distance from the
// vampire.
const std::vector<std::string> kUndeadCeiling = {
    "==============",
    "=............=",
    "=.....#......=",
    "=.....v......=",
    "=............=",
    "=............=",
    "=.....p......=",
    "==============",
};
// A lava well one tile wide; 's' is a safe spot on the floor beside it.
const std::vector<std::string> kLava = {
    "==============",
    "=............=",
    "=.s..........=",
    "=#####L######=",
    "=#####m######=",
    "==============",
};
// A devil between a border wall (indestructible) and an ordinary block.
const std::vector<std::string> kDevilRoom = {
    "==============",
    "=............=",
    "=............=",
    "=.....d....#.=",
    "==============",
};
// clang-format on

class MonsterUndead : public MonsterWorld {
protected:
    // A magma man as the lava lets it out: rising in the lava tile at 'm'.
    EntityMonster* RisingMagmaMan() {
        // The letter 'm' marks a position, so the lava tile for that cell is created here by hand.
        // With the 'L' above it, the well is two lava tiles deep.
        const auto at = At('m');
        Entity* lava = game->CreateEntity(at.x, at.y, TYPE_LAVA, false);
        // The lava has to be in the level's grid, not just in the entity list, because the test
        // later finds it with GetTileAt.
        level->PlaceTile(level->CellIndexAt(at.x, at.y), lava);
        EntityMonster* m = Spawn(TYPE_MAGMAMAN, 'm');
        m->aiState = 2;
        m->noGravity = 1;
        return m;
    }
    // Settling comes before a test sets a state or places a player, so offsets from the monster's
    // x and y start from where it has come to rest.
    EntityMonster* OnFloor(int32_t type, char marker) {
        EntityMonster* m = Spawn(type, marker);
        Settle(m);
        return m;
    }
};

// The skeleton reacts to a target 3 tiles to either side. A target 6 tiles away is too far, and
// one only 1 tile across but 3 tiles up is refused for its height.
TEST_F(MonsterUndead, ASkeletonRisesOnlyForANearTargetThatIsNotAboveIt) {
    struct {
        float dx, dy;
        bool rises;
    } const cases[] = {{3.0f, 0.0f, true}, {-3.0f, 0.0f, true}, {1.0f, 3.0f, false}, {6.0f, 0.0f, false}};
    for (const auto& c : cases) {
        list->Clear();
        // The player slot is emptied along with the entity list, so that the player of the
        // previous case is not carried into the new level.
        game->players[0] = nullptr;
        Load(kUndeadRoom, 0, 40);
        EntityMonster* s = OnFloor(TYPE_SKELETON, 'a');
        ASSERT_EQ(s->aiState, 0);
        AddPlayer(0, s->x + c.dx, s->y + c.dy);
        // With the timer at zero the skeleton looks for a target at once, so two steps are enough
        // to see its decision.
        s->retargetTimer = 0;
        StepMonster(s);
        EXPECT_TRUE(s->harmless) << "a pile of bones hurts nobody";
        StepMonster(s);
        EXPECT_EQ(s->aiState == 2, c.rises) << c.dx << "," << c.dy;
        if (!c.rises) continue;
        EXPECT_FALSE(s->harmless);
        // The limit of 200 steps turns a skeleton that gets stuck into a failed check instead of
        // an endless loop.
        for (int i = 0; i < 200 && s->aiState != 1; ++i) StepMonster(s);
        EXPECT_EQ(s->aiState, 1) << "it walks once risen";
    }
}

TEST_F(MonsterUndead, ABoxedInSkeletonNeverRisesAndAWalkingOneCollapses) {
    Load(kCell, 0, 40);
    EntityMonster* s = OnFloor(TYPE_SKELETON, 'b');
    // Two tiles to the right is the open cell beyond the right-hand block. That is within the
    // range that wakes a skeleton, so what holds it back is the walls and not the distance.
    AddPlayer(0, s->x + 2.0f, s->y);
    for (int i = 0; i < 50; ++i) StepMonster(s);
    EXPECT_EQ(s->aiState, 2) << "it wants to rise";
    EXPECT_EQ(s->animation, 0) << "but never starts while boxed in";
    game->players[0] = nullptr;
    s->target = nullptr;
    // The player slot and the held target are both cleared, and the timer outlasts the 200 steps
    // of the loop below, so the walking skeleton has nothing to chase and does not search again.
    s->retargetTimer = 1000;
    s->aiState = 1;
    bool collapsing = false;
    for (int i = 0; i < 200 && s->aiState == 1; ++i) {
        StepMonster(s);
        // The flag is latched because the collapse animation may be over by the time the loop
        // ends.
        collapsing = collapsing || s->animation == 3;
    }
    EXPECT_TRUE(collapsing);
    EXPECT_EQ(s->aiState, 0) << "back into a pile of bones";
    // The pile of bones gets one step in state 0 before the checks, as in the test above, where
    // harmless is also read after a step.
    StepMonster(s);
    EXPECT_TRUE(s->harmless);
    EXPECT_FLOAT_EQ(s->velocityX, 0.0f);
}

TEST_F(MonsterUndead, ASummonedSkeletonFallsApartAfter600Steps) {
    Load(kUndeadRoom, 0, 40);
    EntityMonster* s = OnFloor(TYPE_SKELETON, 'a');
    // This flag is what sets the summoned skeleton apart from the ordinary ones in the other
    // tests.
    s->castsLight = 1;
    int steps = 0;
    // The limit lies above the expected 600, so a skeleton that lives too long ends with 700 and
    // fails the comparison.
    while (!s->pendingRemoval && steps < 700) {
        StepMonster(s);
        ++steps;
    }
    EXPECT_EQ(steps, 600);
}

TEST_F(MonsterUndead, AMummyVomitsEightFliesAtAPlayerInFrontAndTurnsToOneBehind) {
    Load(kUndeadRoom, 0, 40);
    EntityMonster* mummy = Spawn(TYPE_MUMMY, At('a').x, At('a').y + 0.5f);
    Settle(mummy);
    mummy->facingLeft = 0;
    EntityPlayer* p = AddPlayer(0, mummy->x - 4.0f, mummy->y);
    StepMonster(mummy);
    EXPECT_EQ(mummy->aiState, 4) << "behind it: it turns";
    for (int i = 0; i < 100 && mummy->aiState == 4; ++i) StepMonster(mummy);
    EXPECT_TRUE(mummy->facingLeft);
    // The mummy now faces left, so the same offset of 4 tiles that was behind it is in front. It
    // is measured again from where the mummy stands after turning.
    p->x = mummy->x - 4.0f;
    StepMonster(mummy);
    ASSERT_EQ(mummy->aiState, 5);
    int firstFly = 0, steps = 1;
    while (mummy->aiState == 5 && steps < 400) {
        StepMonster(mummy);
        ++steps;
        // This stores the mummy's own attack counter, not the local step count, and zero means no
        // fly seen yet. The counter is read after the step has advanced it, so a fly released at
        // 40 shows up as 41.
        if (!firstFly && CountOfType(TYPE_FLY) > 0) firstFly = mummy->counterB;
    }
    EXPECT_EQ(firstFly, 41) << "the first fly leaves on step 40 of the attack";
    EXPECT_EQ(CountOfType(TYPE_FLY), 8);
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        // The list can hold empty slots, so the pointer is tested before the type is read.
        if (!e || e->type != TYPE_FLY) continue;
        EXPECT_EQ(e->shooterType, TYPE_MUMMY);
        EXPECT_LT(e->velocityX, 0.0f) << "flies leave toward the player";
    }
}

// Outside the castle a target 2 tiles to the side wakes the vampire. Inside it the same target is
// ignored, and one half a tile to the side is close enough.
TEST_F(MonsterUndead, ASleepingVampireInTheHellCastleWakesOnlyForATargetRightBelow) {
    struct {
        bool castle;
        float dx;
        bool wakes;
    } const cases[] = {{false, 2.0f, true}, {true, 2.0f, false}, {true, 0.5f, true}};
    for (const auto& c : cases) {
        list->Clear();
        game->players[0] = nullptr;
        Load(kUndeadCeiling, 0, 40);
        EntityMonster* v = Spawn(TYPE_VAMPIRE, 'v');
        v->hanging = 1;
        // The room kind is written for the room the vampire hangs in, since the level map itself
        // does not say which castle it belongs to.
        level->roomKinds[level->RoomIndexAt(v->x, v->y)] = c.castle ? ROOM_VLAD_TOP : 0;
        AddPlayer(0, At('p').x + c.dx, At('p').y);
        v->retargetTimer = 0;
        StepMonster(v);
        EXPECT_EQ(!v->hanging, c.wakes) << "castle " << c.castle << " dx " << c.dx;
        if (c.wakes) {
            EXPECT_EQ(v->aiState, 8) << "it wakes as a bat";
        }
    }
}

TEST_F(MonsterUndead, AChasingVampireTakesWingForATargetHighAboveAndLandsAfterItsFlight) {
    Load(kUndeadRoom, 0, 40);
    EntityMonster* v = OnFloor(TYPE_VAMPIRE, 'a');
    v->hanging = 0;
    v->aiState = 5;
    v->facingLeft = 0;
    // The player is 4 tiles up and 1 tile to the right, the way the vampire faces, so a single
    // step takes it from the chase in state 5 to flight in state 8.
    EntityPlayer* p = AddPlayer(0, v->x + 1.0f, v->y + 4.0f);
    v->retargetTimer = 0;
    StepMonster(v);
    ASSERT_EQ(v->aiState, 8);
    EXPECT_TRUE(v->noGravity);
    EXPECT_EQ(v->counterA, 20);
    p->y = v->y - 0.5f;  // the player drops away: the bat follows down
    int flew = 0;
    while (v->aiState == 8 && flew < 200) {
        StepMonster(v);
        ++flew;
    }
    EXPECT_GE(flew, 20) << "a flight lasts at least 20 steps";
    EXPECT_EQ(v->aiState, 0);
}

TEST_F(MonsterUndead, AMagmaManDiesWhenItsLavaGoesAndLivesExactly500StepsOutOfIt) {
    Load(kLava, 0, 40);
    EntityMonster* m = RisingMagmaMan();
    int out = 0;
    for (int i = 0; i < 400 && m->aiState == 2; ++i) StepMonster(m);
    ASSERT_EQ(m->aiState, 3) << "it jumped out";
    EXPECT_EQ(m->counterB, 500);
    // Seal the well, so that it cannot walk back into the lava.
    for (float dy : {0.0f, 1.0f}) {
        const float wx = At('m').x, wy = At('m').y + dy;
        // The old lava tile is removed first, then a solid block takes its cell. The offsets 0 and
        // 1 cover the marker's cell and the 'L' above it.
        level->DestroyTile(level->GetTileAt(wx, wy));
        level->PlaceTile(level->CellIndexAt(wx, wy),
                         game->CreateEntity(wx, wy, ascii_level::TileTypeFor('#'), false));
    }
    // The magma man is moved to the open floor, clear of the cells that have just turned solid.
    m->x = At('s').x;
    m->y = At('s').y;
    while (!m->pendingRemoval && out < 800) {
        StepMonster(m);
        ++out;
    }
    // The count starts at 500 when it jumps out, and one further step marks it for removal, which
    // gives 501.
    EXPECT_EQ(out, 501) << "500 steps of life, then it burns out";

    list->Clear();
    Load(kLava, 0, 40);
    EntityMonster* rising = RisingMagmaMan();
    StepMonster(rising);
    // The probe goes slightly below the magma man's position, so that it hits the lava under it
    // even though it has begun to rise.
    level->DestroyTile(level->GetTileAt(rising->x, rising->y - 0.2f));
    StepMonster(rising);
    EXPECT_TRUE(rising->pendingRemoval) << "the lava below it is gone";
}

TEST_F(MonsterUndead, AChargingDevilBreaksAnOrdinaryBlockButNotTheBorderWall) {
    struct {
        bool facingLeft;
        bool wallStays;
    } const cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        list->Clear();
        Load(kDevilRoom, 0, 40);
        EntityMonster* d = OnFloor(TYPE_DEVIL, 'd');
        d->facingLeft = c.facingLeft;
        d->aiState = 5;
        // Column 0 is the border wall on the left and column 11 is the '#' to the right of the
        // devil.
        const float wallX = c.facingLeft ? 0.0f : 11.0f;
        Entity* wall = level->GetTileAt(wallX, d->y);
        ASSERT_NE(wall, nullptr);
        for (int i = 0; i < 200 && !d->stunned; ++i) StepMonster(d);
        ASSERT_TRUE(d->stunned) << "it rams the wall and dazes itself";
        EXPECT_GE(d->stunTimer, 195);
        // The tile is looked up again because the pointer taken before the charge may refer to a
        // block that has since been destroyed.
        EXPECT_EQ(level->GetTileAt(wallX, d->y) != nullptr, c.wallStays) << c.facingLeft;
    }
}

// The devil faces right. A player 3 tiles ahead starts the charge, state 5, one 2 tiles straight
// up starts the jump, state 2, and one 3 tiles behind leaves it in state 0 after the single step.
TEST_F(MonsterUndead, ADevilChargesAPlayerAheadAndJumpsAtOneAbove) {
    struct {
        float dx, dy;
        int32_t state;
    } const cases[] = {{3.0f, 0.0f, 5}, {0.0f, 2.0f, 2}, {-3.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        list->Clear();
        game->players[0] = nullptr;
        Load(kUndeadRoom, 0, 40);
        EntityMonster* d = OnFloor(TYPE_DEVIL, 'a');
        d->facingLeft = 0;
        d->aiState = 0;
        d->counterA = 50;
        AddPlayer(0, d->x + c.dx, d->y + c.dy);
        StepMonster(d);
        EXPECT_EQ(d->aiState, c.state) << c.dx << "," << c.dy;
    }
}

}  // namespace
