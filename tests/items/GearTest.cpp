/*
 * Tests gear that creates or drives a second entity: the shield and its guard, the parachute and
 * its wearer, the jetpack and its flame, and the looping sounds of jetpack and boomerang.
 * Everything happens in a tall shaft, long enough for a fall to open a parachute. Some tests
 * attach the item to a motionless body and step the world or call one update, which isolates a
 * single rule. Others spawn a player and drive it with scripted pad input through Play, so the
 * item is exercised together with movement and damage. Ownership is held on both sides, by the
 * holder and by the item, and tests that set or break it by hand change both.
 */
#include <cmath>

#include "level/Level.h"
#include "tests/creatures/PlayerWorld.h"

namespace {

// A tall shaft over a floor: 'p' high up, 'f' standing on the floor.
// clang-format off
const std::vector<std::string> kShaft = {
    "==========",
    "=........=",
    "=...p....=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=........=",
    "=...f....=",
    "==========",
};
// clang-format on

class GearTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        Load(kShaft, 1, 1);
        // Four tiles above the floor marker, the height at which the airborne jetpack tests spawn
        // their player.
        camera->x = At('f').x, camera->y = At('f').y + 4.0f;
        game->irisRadius = kIrisOpen;
        ListenAgain();
    }
    // The kind is checked before the downcast, and anything that is not an item comes back as
    // null. The EXPECT records a failure but does not stop the test, so a caller that needs the
    // item asserts on the pointer.
    EntityItem* MakeItem(int32_t type, float x, float y) {
        Entity* e = game->CreateEntity(x, y, type, true);
        EXPECT_TRUE(e && e->kind == KIND_ITEM) << type;
        return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
    }
    // With physics off the body neither falls nor drifts, so positions measured from it stay valid
    // over several steps.
    EntityActive* StillBody(float x, float y) {
        EntityActive* body = ascii_level::Drop(*list, x, y, KIND_MONSTER, TYPE_CAVEMAN);
        body->physicsEnabled = 0;
        return body;
    }
    // Links both directions and moves the item to its hold offset at once, so it does not start
    // its first step away from the holder. Letting go by hand means clearing both links again.
    static void Hold(EntityActive& holder, EntityItem& item) {
        holder.heldItem = &item;
        item.holder = &holder;
        item.x = holder.x + item.holdOffsetX;
        item.y = holder.y + item.holdOffsetY;
    }
    int Count(int32_t type) const { return Created(type); }
    // The pointer is compared before anything is read through it, so it may be asked about an
    // entity that has already left the list. One still listed but waiting for removal counts as
    // gone.
    bool Listed(const Entity* e) const {
        for (int i = 0; i < list->count; ++i)
            if (list->entities[i] == e) return !e->pendingRemoval;
        return false;
    }
    // The particle emitters that follow the entity.
    int EmittersOn(const Entity* e) const {
        int n = 0;
        // Without a particle system the loop does not run and the count is 0.
        for (int i = 0; game->particleSystem && i < game->particleSystem->count; ++i)
            n += game->particleSystem->emitters[i]->attachedTo == e ? 1 : 0;
        return n;
    }
};

// Turning the holder must leave exactly one guard, carried over to the new side: 0.3 to the right
// of the shield when it faces right, 0.3 to the left when it faces left. After the drop the guard
// goes and the shield's partner link is cleared.
TEST_F(GearTest, AHeldShieldKeepsAGuardInFrontAndLosesItWhenDropped) {
    EntityActive* holder = StillBody(At('f').x, At('f').y);
    EntityItem* shield = MakeItem(TYPE_SHIELD, holder->x, holder->y);
    ASSERT_NE(shield, nullptr);
    Hold(*holder, *shield);
    for (bool left : {false, true}) {
        holder->facingLeft = left;
        StepWorld();
        StepWorld();
        ASSERT_EQ(Count(TYPE_SHIELD_GUARD), 1);
        EntityActive* guard = First(TYPE_SHIELD_GUARD);
        EXPECT_EQ(shield->partner, guard);
        EXPECT_NEAR(guard->x, shield->x + (shield->facingLeft ? -0.3f : 0.3f), 1e-4f);
        EXPECT_FLOAT_EQ(guard->y, shield->y);
    }
    // Both ends of the link are cleared, as Hold sets both.
    holder->heldItem = nullptr;
    shield->holder = nullptr;
    StepWorld();
    StepWorld();
    EXPECT_EQ(Count(TYPE_SHIELD_GUARD), 0);
    EXPECT_EQ(shield->partner, nullptr);
}

// Same set-up as a normally held shield; only the game state differs, so the missing guard is due
// to the state alone.
TEST_F(GearTest, AShieldHeldInTheRoomBetweenAreasHasNoGuard) {
    game->state = STATE_TUNNEL;
    EntityActive* holder = StillBody(At('f').x, At('f').y);
    EntityItem* shield = MakeItem(TYPE_SHIELD, holder->x, holder->y);
    Hold(*holder, *shield);
    StepWorld();
    StepWorld();
    EXPECT_EQ(Count(TYPE_SHIELD_GUARD), 0);
}

// The touch is delivered by a direct call, so no movement or damage interferes. A rock from the
// front at -0.3 must leave with positive speed; one from behind at 0.3 already has it and must
// keep it. In both cases it ends on the guard's front side.
TEST_F(GearTest, TheGuardTurnsBackWhatComesAtItsFrontOnly) {
    struct Approach {
        const char* name;
        float fromSide;  // +1 in front of the guard (it faces right), -1 behind it
        float vx;
        bool turnedBack;
    };
    for (const Approach& a : {Approach{"front", 1.0f, -0.3f, true}, Approach{"behind", -1.0f, 0.3f, false}}) {
        EntityActive* holder = StillBody(At('f').x, At('f').y);
        EntityItem* shield = MakeItem(TYPE_SHIELD, holder->x, holder->y);
        Hold(*holder, *shield);
        // The guard is created by the shield during a world step, so it cannot be looked up before
        // this one.
        StepWorld();
        EntityActive* guard = First(TYPE_SHIELD_GUARD);
        ASSERT_NE(guard, nullptr) << a.name;
        EntityItem* rock = MakeItem(TYPE_ROCK, guard->x + a.fromSide * 0.1f, guard->y);
        ASSERT_NE(rock, nullptr);
        rock->velocityX = a.vx;
        rock->OnTouch(guard);
        EXPECT_EQ(rock->velocityX > 0.0f, a.turnedBack ? a.vx < 0.0f : a.vx > 0.0f) << a.name;
        EXPECT_GT(rock->x, guard->x) << a.name << ": it is put on the guard's front side";
        list->Clear();
    }
}

TEST_F(GearTest, AThrownRockIsTurnedBackByAPlayersShieldInFrontAndHitsFromBehind) {
    struct Approach {
        const char* name;
        float side;  // where the rock comes from: +1 the shield's front (the player faces right)
        bool hurts;
    };
    for (const Approach& a : {Approach{"front", 1.0f, false}, Approach{"behind", -1.0f, true}}) {
        SCOPED_TRACE(a.name);
        list->Clear();
        // The list has just been emptied, so the player slots from the previous round are cleared
        // before a new player is spawned.
        for (EntityPlayer*& p : game->players) p = nullptr;
        EntityPlayer* player = Spawn(At('f').x, At('f').y);
        EntityItem* shield = MakeItem(TYPE_SHIELD, player->x, player->y);
        ASSERT_NE(shield, nullptr);
        shield->forSale = 0;
        Hold(*player, *shield);
        Play(". . . .");
        ASSERT_EQ(Count(TYPE_SHIELD_GUARD), 1);
        const int32_t hp = player->hitPoints;
        EntityItem* rock = MakeItem(TYPE_ROCK, player->x + a.side * 2.5f, player->y + 0.1f);
        ASSERT_NE(rock, nullptr);
        // The rock starts 2.5 tiles away and flies towards the player at 0.35, about 7 steps of
        // travel, which fits easily in the 30 steps allowed below.
        rock->velocityX = -a.side * 0.35f;
        rock->velocityY = 0.02f;
        rock->thrown = 1;
        rock->throwCooldownDone = 1;
        rock->creditedPlayer = kNoPlayer;
        bool turned = false;
        for (int i = 0; i < 30 && player->hitPoints == hp; ++i) {
            Play(".");
            // A positive product means the rock is moving back to the side it came from. For the
            // front case, side 1 and speed -0.35 start out negative and turn positive once it is
            // deflected. Listed comes first because the rock may have been removed by then.
            if (Listed(rock) && rock->velocityX * a.side > 0.0f) turned = true;
        }
        EXPECT_EQ(turned, !a.hurts) << "the guard turns it back";
        EXPECT_EQ(player->hitPoints < hp, a.hurts);
    }
}

// The player falls 15 rows from 'p' to the floor with few hit points, so fall damage would show.
// The loop ends only when he is on the ground and the canopy has let go of him; the step limit
// catches a parachute that never opens or never folds.
TEST_F(GearTest, AParachuteOpensOnALongFallSlowsItAndFoldsOnLanding) {
    EntityPlayer* player = Spawn(At('p').x, At('p').y);
    player->record->parachute = 1;
    player->hitPoints = 4;
    EntityItem* chute = nullptr;
    float slowest = 0.0f;
    int steps = 0;
    for (; steps < 600 && !(player->onGround && chute && !chute->partner); ++steps) {
        StepWorld();
        if (!chute) chute = static_cast<EntityItem*>(First(TYPE_PARACHUTE_OPEN));
        if (chute && chute->partner) {
            EXPECT_NEAR(chute->x, player->x, 1e-4f);
            // Falling speeds are negative, so the minimum keeps the fastest fall seen while the
            // canopy is attached. It may not go beyond -0.02.
            slowest = std::min(slowest, player->velocityY);
        }
    }
    ASSERT_NE(chute, nullptr) << "the parachute never opened";
    EXPECT_GE(slowest, -0.02f - 1e-5f) << "the canopy holds the fall slow";
    EXPECT_EQ(chute->partner, nullptr) << "it folds on landing";
    EXPECT_FALSE(chute->noGravity);
    EXPECT_EQ(player->hitPoints, 4) << "no fall damage";
}

// Wearing a jetpack is not enough to fold the canopy: the first update still cuts the fall from
// -0.3 to -0.02 and keeps the wearer. Only when the jetpack's stage is 1 does the next update
// release him, move to the next frame and let the canopy fall, no longer able to be picked up.
TEST_F(GearTest, AParachuteFoldsAtOnceWhenItsWearerEngagesAJetpack) {
    EntityActive* wearer = StillBody(At('p').x, At('p').y);
    EntityItem* jetpack = MakeItem(TYPE_JETPACK, wearer->x, wearer->y);
    wearer->backItem = jetpack;
    jetpack->holder = wearer;
    EntityItem* chute = MakeItem(TYPE_PARACHUTE_OPEN, wearer->x, wearer->y);
    chute->partner = wearer;
    wearer->velocityY = -0.3f;
    chute->UpdateOpenParachute();
    EXPECT_FLOAT_EQ(wearer->velocityY, -0.02f);
    EXPECT_EQ(chute->partner, wearer);
    const int32_t frame = chute->frame;
    jetpack->stage = 1;
    chute->UpdateOpenParachute();
    EXPECT_EQ(chute->partner, nullptr);
    EXPECT_EQ(chute->frame, frame + 1);
    EXPECT_FALSE(chute->noGravity);
    EXPECT_FALSE(chute->isPickable);
}

// The worn state is built by hand on the jetpack, the player and the player's record, without
// going through a pickup. The flame's hidden flag then serves as the measure of thrust: visible
// for more than 50 of the 160 steps with the button held, but not for all of them, and hidden and
// dark at the end.
TEST_F(GearTest, AJetpackLiftsItsWearerWhileItsFuelLasts) {
    EntityPlayer* player = Spawn(At('f').x, At('f').y + 4.0f);
    EntityItem* jetpack = MakeItem(TYPE_JETPACK, player->x, player->y);
    ASSERT_NE(jetpack, nullptr);
    jetpack->holder = player;
    jetpack->wornOnBack = 1;
    jetpack->isPickable = 0;
    jetpack->value = 0;  // worn, no longer priced
    player->backItem = jetpack;
    player->record->jetpack = 1;
    StepWorld();
    ASSERT_NE(jetpack->partner, nullptr) << "the flame is made at once";
    EXPECT_TRUE(jetpack->partner->hidden);
    EXPECT_EQ(EmittersOn(jetpack->partner), 2) << "its exhaust: smoke and sparks";
    Play("J .");  // the press in the air engages it
    // Taken after the engaging press, so the climb of more than 2 tiles is measured from the
    // height at which the lift begins.
    const float startY = player->y;
    float highest = player->y;
    int lifting = 0;
    for (int i = 0; i < 160; ++i) {
        Play("J");
        highest = std::max(highest, player->y);
        if (!jetpack->partner->hidden) {
            ++lifting;
            // While visible, the flame has to follow the pack at 0.75 below it on each step, not
            // just where it was lit.
            EXPECT_NEAR(jetpack->partner->y, jetpack->y - 0.75f, 1e-4f);
        }
    }
    EXPECT_GT(highest, startY + 2.0f);
    EXPECT_GT(lifting, 50);
    EXPECT_LT(lifting, 160) << "the fuel runs out";
    EXPECT_GE(Plays("jetpack_loop.wav"), 1);
    EXPECT_TRUE(jetpack->partner->hidden);
    EXPECT_FALSE(jetpack->partner->castsLight);
}

// The first jetpack flight and the first boomerang throw are heard at once:
// their loop voices play at the level of a sound started where they are, not
// faded in from silence. Read from the mixer, driven by the pad.
struct GearLoopCase {
    const char* name;
    const char* sound;
    bool jetpack;  // worn and fired in the air; else a boomerang thrown from the floor
};

class GearLoops : public GearTest, public testing::WithParamInterface<GearLoopCase> {};

// The two items need different starts but share the rest: find the step on which the loop voice
// appears, then read its level there and over the next five steps. A voice faded in from silence
// would fail the first reading.
TEST_P(GearLoops, TheLoopIsHeardFromItsFirstStep) {
    const GearLoopCase& c = GetParam();
    EntityItem* gear = nullptr;
    if (c.jetpack) {
        EntityPlayer* player = Spawn(At('f').x, At('f').y + 4.0f);
        gear = MakeItem(TYPE_JETPACK, player->x, player->y);
        ASSERT_NE(gear, nullptr);
        gear->holder = player;
        gear->wornOnBack = 1;
        gear->isPickable = 0;
        gear->value = 0;
        player->backItem = gear;
        player->record->jetpack = 1;
        StepWorld();
        Play("J .");
    } else {
        EntityPlayer* player = Spawn(At('f').x, At('f').y);
        // A few idle steps on the floor before the boomerang is put in his hand, so the throw
        // starts from standing.
        Play(".*3");
        gear = MakeItem(TYPE_BOOMERANG, player->x, player->y);
        ASSERT_NE(gear, nullptr);
        Hold(*player, *gear);
        Play(".");
        ASSERT_EQ(player->heldItem, gear);
    }
    // Listening restarts after the set-up, so the single play counted below belongs to this flight
    // or throw.
    ListenAgain();
    const char* press = c.jetpack ? "J" : "W";
    int started = -1;
    for (int n = 1; n <= 20 && started < 0; ++n) {
        // The jetpack needs its button held on each step, while the boomerang gets one press on
        // the first step and is then left to fly.
        Play(n == 1 || c.jetpack ? press : ".");
        if (gear->loopChannel) started = n;
    }
    ASSERT_GT(started, 0) << "the loop never started";
    EXPECT_EQ(Plays(c.sound), 1);
    const float startLevel = gear->loopChannel.GetVolume();
    EXPECT_GT(startLevel, 0.5f) << "started near the listener";
    for (int n = 1; n <= 5; ++n) {
        Play(c.jetpack ? press : ".");
        // Asserted again on each step because the volume can only be read while the voice exists.
        ASSERT_TRUE(gear->loopChannel) << "step " << n;
        EXPECT_GT(gear->loopChannel.GetVolume(), 0.5f) << "step " << n << " after the start";
    }
}

INSTANTIATE_TEST_SUITE_P(Gear, GearLoops,
                         testing::Values(GearLoopCase{"Jetpack", "jetpack_loop.wav", true},
                                         GearLoopCase{"Boomerang", "boomerang_loop.wav", false}),
                         [](const testing::TestParamInfo<GearLoopCase>& i) {
                             return std::string(i.param.name);
                         });

// A pack nobody wears is switched off and can be picked up, whether for sale or not. Only value
// differs: a shop's 60 is kept, while a dropped pack returns to 0, the figure a freshly worn one
// starts with in the flight test.
TEST_F(GearTest, ADroppedJetpackIsRefuelledUnlessItIsForSale) {
    for (bool forSale : {false, true}) {
        EntityItem* jetpack = MakeItem(TYPE_JETPACK, At('f').x, At('f').y);
        // This first update is needed for the flame to exist, since the check at the end reads it
        // through partner.
        jetpack->UpdateJetpack();  // makes its flame
        jetpack->forSale = forSale;
        jetpack->value = 60;
        jetpack->stage = 1;
        jetpack->UpdateJetpack();
        EXPECT_EQ(jetpack->value, forSale ? 60 : 0) << forSale;
        EXPECT_EQ(jetpack->stage, 0);
        EXPECT_TRUE(jetpack->isPickable);
        EXPECT_TRUE(jetpack->partner->hidden);
        list->Clear();
    }
}

}  // namespace
