// The leapers and spiders on small ASCII levels through the monster frame:
// the shared leap at a near target, the fire frog's fuse and its dousing, the
// giant frog's five frogs, and the spiders' drops from the ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kLeaperRoom = {
    "========================",
    "=......................=",
    "=......................=",
    "=......................=",
    "=......................=",
    "=......................=",
    "=..........a...........=",
    "========================",
};
// A ceiling block with a spider under it and the floor four rows below.
const std::vector<std::string> kCeiling = {
    "==============",
    "=............=",
    "=.....#......=",
    "=.....s......=",
    "=............=",
    "=............=",
    "=.....p......=",
    "==============",
};
// The marker 'a' is one row above the water, so a frog meant to start wet is spawned a unit below
// it, in the top water row; y grows upward.
const std::vector<std::string> kPool = {
    "==============",
    "=............=",
    "=....a.......=",
    "=WWWWWWWWWWWW=",
    "=WWWWWWWWWWWW=",
    "==============",
};
// clang-format on

class MonsterLeapers : public MonsterWorld {
protected:
    // Callers set aiState and the counters only after this returns, so whatever happens while the
    // monster settles can't disturb the state a test starts from.
    EntityMonster* OnFloor(int32_t type, char marker) {
        EntityMonster* m = Spawn(type, marker);
        Settle(m);
        return m;
    }
};

// Each type is tried at three distances in a fresh room. The targets 5 units to the left and right
// must trigger a leap in one step; the one 9 units away must leave the monster idle and still.
TEST_F(MonsterLeapers, ALeaperLeapsTowardANearTargetAtTheSpeedOfItsType) {
    struct {
        int32_t type;
        // Equal bounds mean a fixed leap speed. The jiangshi's speed varies from leap to leap, so
        // only its range, 0.04 to 0.12, is checked.
        float minSpeed, maxSpeed;  // |velocityX| of the leap
    } const types[] = {
        {TYPE_FROG, 0.12f, 0.12f},         {TYPE_FIREFROG, 0.12f, 0.12f},
        {TYPE_CRITTER_1059, 0.08f, 0.08f}, {TYPE_CRITTER_1061, 0.08f, 0.08f},
        {TYPE_CRITTER_1067, 0.08f, 0.08f}, {TYPE_JIANGSHI, 0.04f, 0.12f},
    };
    for (const auto& t : types) {
        for (float dx : {-5.0f, 5.0f, 9.0f}) {
            list->Clear();
            // Clearing the list does not reset this slot, which would still name the player of the
            // previous round.
            game->players[0] = nullptr;
            Load(kLeaperRoom, 0, 40);
            EntityMonster* m = OnFloor(t.type, 'a');
            m->aiState = 0;
            // With its wait at zero the monster may leap in the very next step, so staying in
            // state 0 can only be due to the distance.
            m->counterA = 0;
            m->facingLeft = dx > 0.0f ? 1 : 0;  // facing away: it turns to leap
            AddPlayer(0, m->x + dx, m->y);
            m->retargetTimer = 0;
            StepMonster(m);
            const bool near = std::fabs(dx) < 8.0f;
            EXPECT_EQ(m->aiState, near ? 2 : 0) << t.type << " dx " << dx;
            if (!near) {
                EXPECT_FLOAT_EQ(m->velocityX, 0.0f) << t.type;
                continue;
            }
            EXPECT_EQ(m->facingLeft, dx < 0.0f ? 1 : 0) << t.type << " faces the target";
            // Both sides are booleans: for dx -5 both must be true, for dx 5 both false. A
            // velocity of zero would also pass for dx 5, which is why a lower bound on the speed
            // follows.
            EXPECT_EQ(m->velocityX < 0.0f, dx < 0.0f) << t.type;
            // It leaves the ground next step; this one's friction came off the leap.
            EXPECT_GE(std::fabs(m->velocityX), t.minSpeed - m->friction - 1e-6f) << t.type;
            EXPECT_LE(std::fabs(m->velocityX), t.maxSpeed - m->friction + 1e-6f) << t.type;
            // The cap of 200 steps turns a leaper that never lands into a failed check instead of
            // an endless loop.
            for (int i = 0; i < 200 && m->aiState != 0; ++i) StepMonster(m);
            EXPECT_EQ(m->aiState, 0) << t.type << " lands";
            EXPECT_GE(m->counterA, 49) << t.type << " and waits before the next leap";
        }
    }
}

TEST_F(MonsterLeapers, AKilledFireFrogBurnsItsFuseFor200StepsThenExplodes) {
    Load(kLeaperRoom, 0, 40);
    EntityMonster* frog = OnFloor(TYPE_FIREFROG, 'a');
    // Having no hit points is what lights the fuse; counterD holds the steps left on it.
    frog->hitPoints = 0;
    ASSERT_EQ(frog->counterD, 200);
    int steps = 0;
    while (!frog->pendingRemoval && steps < 400) {
        StepMonster(frog);
        ++steps;
        if (!frog->pendingRemoval) {
            EXPECT_EQ(frog->animation, 9) << "the fuse pose";
        }
    }
    // Counting down from 200 takes 200 steps, and the step after that explodes and marks the frog
    // for removal.
    EXPECT_EQ(steps, 201);
    EXPECT_EQ(CountOfType(TYPE_EXPLOSION), 1);
}

TEST_F(MonsterLeapers, AFireFrogInWaterBecomesAnOrdinaryFrogForGood) {
    // The second round starts with a frog that has no hit points, so the water must stop a fuse
    // that would otherwise burn.
    for (bool killed : {false, true}) {
        list->Clear();
        Load(kPool, 0, 40);
        EntityMonster* frog = Spawn(TYPE_FIREFROG, At('a').x, At('a').y - 1.0f);
        if (killed) frog->hitPoints = 0;
        StepMonster(frog);
        EXPECT_EQ(frog->type, TYPE_FROG) << killed;
        // For the killed frog this means the change gave it life back; it must not stay at 0.
        EXPECT_GE(frog->hitPoints, 1) << killed;
        EXPECT_FALSE(frog->stunned);
        // 300 steps outlast the 200-step fuse, so one that was still burning would have exploded
        // by now.
        for (int i = 0; i < 300; ++i) StepMonster(frog);
        EXPECT_EQ(CountOfType(TYPE_EXPLOSION), 0) << killed;
    }
}

TEST_F(MonsterLeapers, AGiantFrogSpitsAtMostFiveFrogsInItsLife) {
    Load(kLeaperRoom, 0, 40);
    EntityMonster* giant = Spawn(TYPE_GIANTFROG, At('a').x, At('a').y + 0.5f);
    Settle(giant);
    giant->facingLeft = 0;
    AddPlayer(0, giant->x + 3.0f, giant->y);
    // 6000 steps leave ample time for a sixth frog, so the count of five below is a limit and not
    // just how far it got.
    for (int i = 0; i < 6000; ++i) {
        StepMonster(giant);
        // Keep it facing the player so it never stops to turn.
        if (giant->aiState == 0 && giant->onGround) giant->facingLeft = game->players[0]->x < giant->x;
    }
    EXPECT_EQ(giant->counterC, 5);
    EXPECT_EQ(CountOfType(TYPE_FROG), 5);
    // Only the giant is stepped, so each spat frog still has the state it was made with. Slots in
    // the list can be null.
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e && e->type == TYPE_FROG) {
            EXPECT_EQ(e->aiState, 4) << "a spat frog starts in the air";
        }
    }
}

TEST_F(MonsterLeapers, ASpiderDropsOnAPlayerBelowAndFallsAtOnceWhenItsCeilingGoes) {
    struct {
        const char* what;
        float playerDx;
        bool breakCeiling;
        bool drops;
    } const cases[] = {
        {"player right below", 0.0f, false, true},
        {"player to the side", 2.0f, false, false},
        {"ceiling destroyed", 2.0f, true, true},
    };
    for (const auto& c : cases) {
        list->Clear();
        game->players[0] = nullptr;
        Load(kCeiling, 0, 40);
        EntityMonster* spider = Spawn(TYPE_SPIDER, 's');
        // The spider hangs from its spawn under the block. Without that, the check for a drop
        // would prove nothing.
        ASSERT_TRUE(spider->hanging);
        spider->counterA = 0;
        AddPlayer(0, At('p').x + c.playerDx, At('p').y);
        // The block is one unit above the spider. The player stands 2 units aside in this case,
        // too far to cause a drop, so the missing ceiling must be the reason.
        if (c.breakCeiling) level->DestroyTile(level->GetTileAt(spider->x, spider->y + 1.0f));
        StepMonster(spider);
        EXPECT_EQ(!spider->hanging, c.drops) << c.what;
        if (c.drops) {
            EXPECT_EQ(spider->aiState, 3) << c.what;
        }
    }
}

TEST_F(MonsterLeapers, AHangSpiderKnockedOffItsThreadFallsAndLeapsAsASpider) {
    Load(kCeiling, 0, 40);
    EntityMonster* spider = Spawn(TYPE_HANGSPIDER, 's');
    ASSERT_TRUE(spider->hanging);
    // The anchor in auxX and auxY is read only after a first step, once the spider has taken its
    // place on the thread.
    StepMonster(spider);
    const float anchorY = spider->auxY;
    EXPECT_FLOAT_EQ(spider->auxX, spider->x);
    float lowest = spider->y;
    for (int i = 0; i < 400; ++i) {
        StepMonster(spider);
        // The minimum is the lowest point because y grows upward.
        lowest = std::min(lowest, spider->y);
        EXPECT_TRUE(spider->hanging);
        EXPECT_LE(spider->y, anchorY + 0.05f) << "it never climbs above its anchor";
    }
    EXPECT_LT(lowest, anchorY - 0.2f) << "it sinks on its thread";
    // The spider's x no longer matches auxX, and the next step must let go of the thread and bring
    // gravity back.
    spider->x += 0.5f;  // knocked sideways
    StepMonster(spider);
    EXPECT_FALSE(spider->hanging);
    EXPECT_FALSE(spider->noGravity);
    EXPECT_EQ(spider->aiState, 3);
    // The player comes in only now, so nobody was there to draw the spider during the 400 steps on
    // the thread. He is to its right, hence the positive velocity the leap needs.
    AddPlayer(0, spider->x + 3.0f, At('p').y);
    bool leapt = false;
    for (int i = 0; i < 400 && !leapt; ++i) {
        StepMonster(spider);
        leapt = spider->aiState == 4 && spider->velocityX > 0.0f;
    }
    EXPECT_TRUE(leapt) << "it leaps at the player as a spider does";
}

// A spider out of a broken pot comes dazed (stunned for 60 steps, on its way
// down). It shakes the daze off: a stunned body that leaps into a creature
// hurts it, so a spider dazed for good wore King Yama's hand down a point a
// step.
TEST_F(MonsterLeapers, ASpiderOutOfAPotShakesOffItsDaze) {
    Load(kLeaperRoom, 0, 40);
    EntityMonster* spider = Spawn(TYPE_SPIDER, 'a');
    // These four fields set up by hand the state of a spider falling out of a pot, in place of the
    // hanging one that Spawn gives.
    spider->hanging = 0;
    spider->aiState = 3;
    spider->stunned = 1;
    spider->stunTimer = 60;
    AddPlayer(0, spider->x + 3.0f, spider->y);
    int dazed = 0;
    bool leapt = false;
    for (int i = 0; i < 300; ++i) {
        StepMonster(spider);
        if (spider->stunned) ++dazed;
        // The result is kept once true, since the spider may have landed and left state 4 before
        // the loop ends.
        leapt = leapt || spider->aiState == 4;
    }
    EXPECT_FALSE(spider->stunned);
    EXPECT_GE(dazed, 50) << "the daze lasts about its 60 steps";
    EXPECT_LE(dazed, 61);
    EXPECT_TRUE(leapt);
}

TEST_F(MonsterLeapers, AGiantSpiderLetsGoAtOnceBelowTenHitPoints) {
    // The two values lie on either side of ten: with 20 it must keep hanging, with 9 it must let
    // go in the first step. No player is present to cause a drop.
    for (int32_t hp : {20, 9}) {
        list->Clear();
        Load(kCeiling, 0, 40);
        EntityMonster* spider = Spawn(TYPE_GIANTSPIDER, 's');
        spider->hanging = 1;
        spider->hitPoints = hp;
        spider->counterA = 0;
        StepMonster(spider);
        EXPECT_EQ(!spider->hanging, hp < 10) << hp;
    }
}

TEST_F(MonsterLeapers, AJiangshiStandsStillThroughTheHellBossScene) {
    Load(kLeaperRoom, 0, 40);
    EntityMonster* j = OnFloor(TYPE_JIANGSHI, 'a');
    j->counterA = 0;
    // A near player and a finished wait would normally make it leap at once, so standing still for
    // 20 steps is the work of the scene. Back in the normal state, a single step is enough to set
    // it off.
    AddPlayer(0, j->x + 3.0f, j->y);
    game->subState = SUB_YAMA_SCENE;
    for (int i = 0; i < 20; ++i) StepMonster(j);
    EXPECT_EQ(j->aiState, 0);
    game->subState = SUB_NORMAL;
    StepMonster(j);
    EXPECT_NE(j->aiState, 0);
}

}  // namespace
