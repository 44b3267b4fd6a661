/*
 * Tests the ghost a dead player flies: steering, coasting, the view's bounds, the gust it blows,
 * stuns, its flight home when the player lives again, and how it moves in the tunnel and in the
 * deathmatch results. The fixture makes a ghost by hand in an empty cave with the camera on it.
 * Scripted pad steps then drive the world, and the tests read the ghost's fields or search the
 * entity list. The last test discards that ghost, gets one from a real death and revives the
 * player through a coffin.
 */
#include <cmath>
#include <set>

#include "level/Level.h"
#include "tests/creatures/PlayerWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kCave = {
    "======================",
    "=....................=",
    "=....................=",
    "=....................=",
    "=.........g..........=",
    "=....................=",
    "=....................=",
    "======================",
};
// clang-format on

class GhostTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        Load(kCave, 1, 1);
        camera->x = At('g').x, camera->y = At('g').y;
        game->irisRadius = kIrisOpen;
        game->playerRecords[0].health = 0;
        Entity* e = game->CreateEntity(At('g').x, At('g').y, TYPE_PLAYER_GHOST, true);
        // The kind check has to come before the cast below. If it fails, SetUp ends here and the
        // test body does not run.
        ASSERT_TRUE(e && e->kind == KIND_ITEM);
        ghost = static_cast<EntityItem*>(e);
        // For a player ghost, stage is the slot of the player it belongs to; the last test finds
        // slot 1's ghost by it.
        ghost->stage = 0;
        ghost->homeX = camera->x;
        ghost->homeY = camera->y;
        ListenAgain();
    }
    void TearDown() override {
        for (EntityPlayer*& p : game->players) p = nullptr;
        PlayerWorld::TearDown();
    }
    // The dead player's pad drives the ghost (there is no body).
    void Pad(const std::string& script) { Play(script); }
    // The gusts in the world now.
    std::set<const Entity*> Gusts() const {
        std::set<const Entity*> gusts;
        for (int i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == TYPE_GUST) gusts.insert(list->entities[i]);
        return gusts;
    }
    // The hit bursts started since the last ListenAgain (the effects sheet's cell 23).
    int HitBursts() const {
        int n = 0;
        for (const ParticleEmitter* e : NewEmitters()) n += e->frame == 23 ? 1 : 0;
        return n;
    }

    // Not owned: the world's list holds it. It dangles once the ghost is removed, so later checks
    // count by type instead.
    EntityItem* ghost = nullptr;
};

TEST_F(GhostTest, TheDeadPlayersStickFliesTheGhostAndItCoastsToAStop) {
    Pad("R*10");
    EXPECT_GT(ghost->velocityX, 0.0f);
    EXPECT_LE(ghost->velocityX, 0.075f);
    EXPECT_FALSE(ghost->facingLeft);
    Pad("L*40");
    EXPECT_TRUE(ghost->facingLeft);
    EXPECT_FLOAT_EQ(ghost->velocityX, -0.075f);
    // A half push (16) is inside the dead zone: it coasts.
    Pad("l");
    // One coasting step takes 0.001 off the speed, so 0.075 needs 75 steps to reach zero. The 100
    // below also show that it does not start to drift back the other way.
    EXPECT_NEAR(ghost->velocityX, -0.074f, 1e-5f);
    Pad("l*100");
    EXPECT_FLOAT_EQ(ghost->velocityX, 0.0f);
}

TEST_F(GhostTest, TheGhostCannotLeaveTheView) {
    // Put beyond the right and the lower edge at once, so a single step has to pull both axes
    // back.
    ghost->x = camera->x + 15.0f;
    ghost->y = camera->y - 8.0f;
    Pad(".");
    EXPECT_NEAR(ghost->x, camera->x + 9.5f, 1e-4f);
    EXPECT_NEAR(ghost->y, camera->y - 5.0f, 1e-4f);
}

TEST_F(GhostTest, TwoBlowsWithinSixtyFourStepsMakeOneGustOnTheEighthStep) {
    Pad("W");
    int gustStep = -1;
    float gustSpeed = 0.0f;
    // The first blow was step 1 and the second is step 5. The loop stops at the first gust, so the
    // world stands at the end of step 8 for the part below.
    for (int step = 2; step <= 40 && gustStep < 0; ++step) {
        Pad(step == 5 ? "W" : ".");
        if (EntityActive* gust = First(TYPE_GUST)) {
            gustStep = step;
            gustSpeed = gust->velocityX;
        }
    }
    EXPECT_EQ(gustStep, 8);
    EXPECT_GT(gustSpeed, 0.0f) << "it leaves the way the ghost faces";
    // Looked at after every step: a gust that went at the end of a step is no
    // longer listed, so one made later is new even in the same memory.
    std::set<const Entity*> before = Gusts();
    int later = 0;
    // The third blow falls on step 9, and the steps watched run from 9 to 29.
    for (int step = 0; step < 21; ++step) {
        Pad(step == 0 ? "W" : ".");
        const std::set<const Entity*> now = Gusts();
        for (const Entity* gust : now) later += before.count(gust) ? 0 : 1;
        before = now;
    }
    EXPECT_EQ(later, 0) << "the second blow came too soon";
}

TEST_F(GhostTest, AStunnedGhostNeitherMovesNorActsUntilTheStunEnds) {
    ghost->stunned = 1;
    ghost->stunTimer = 5;
    const float x0 = ghost->x;
    // Four steps, one fewer than the stun timer, so the stun covers them all.
    Pad("RW*4");
    EXPECT_FLOAT_EQ(ghost->x, x0);
    EXPECT_EQ(Created(TYPE_GUST), 0);
    // One idle step brings the count to five, matching the timer, before the stick is pushed
    // again.
    Pad(". R*5");
    EXPECT_FALSE(ghost->stunned);
    EXPECT_GT(ghost->x, x0);
}

TEST_F(GhostTest, WhenThePlayerLivesAgainTheGhostFliesHomeAndGoes) {
    EntityPlayer* player = Spawn(At('g').x + 4.0f, At('g').y);
    player->deathHandled = 1;
    game->playerRecords[0].health = 4;
    int steps = 0;
    // The ghost may go during a step, so the loop counts by type and leaves the pointer alone. The
    // limit keeps a ghost that never arrives from hanging the test.
    while (Created(TYPE_PLAYER_GHOST) > 0 && steps < 400) {
        StepWorld();
        ++steps;
    }
    EXPECT_EQ(Created(TYPE_PLAYER_GHOST), 0);
    EXPECT_LT(steps, 400);
    EXPECT_FALSE(player->deathHandled) << "a later death leaves a new ghost";
}

TEST_F(GhostTest, InTheRoomBetweenAreasTheGhostDriftsOutThroughTheExitAndOnThePodiumItSlows) {
    game->state = STATE_TUNNEL;
    level->exitX = ghost->x + 3.0f;
    camera->x = level->exitX;  // the view follows it there
    Pad("L*10");               // the pad no longer steers it
    EXPECT_FLOAT_EQ(ghost->velocityX, 0.075f);
    // The ten steps above count towards the trip. At 0.075 a step, 3 cells take 40 steps, and the
    // check allows 37 to 43.
    int steps = 10;
    while (Created(TYPE_PLAYER_GHOST) > 0 && steps < 200) {
        Pad(".");
        ++steps;
    }
    EXPECT_EQ(Created(TYPE_PLAYER_GHOST), 0) << "it bursts at the exit";
    EXPECT_NEAR(steps, 3.0f / 0.075f, 3.0f);
    EXPECT_EQ(HitBursts(), 1);

    game->state = STATE_DEATHMATCH_RESULTS;
    Entity* e = game->CreateEntity(At('g').x, At('g').y, TYPE_PLAYER_GHOST, true);
    ASSERT_TRUE(e && e->kind == KIND_ITEM);
    auto* podium = static_cast<EntityItem*>(e);
    podium->stage = 0;
    podium->velocityY = 0.05f;
    // One step slows it once, from 0.05 to 0.0475.
    Pad("U");
    EXPECT_NEAR(podium->velocityY, 0.05f * 0.95f, 1e-4f) << "the pad does not steer it; it slows";
}

TEST_F(GhostTest, APlayerKilledInAGameOfTwoFliesAGhostUntilACoffinBringsThemBack) {
    ghost->pendingRemoval = 1;  // this one is the death's own
    StepWorld();
    // The step has carried out the removal, so the old pointer must not be used again.
    ghost = nullptr;
    game->joinedPlayers = 2;
    Spawn(At('g').x - 4.0f, At('g').y, 0);
    EntityPlayer* doomed = Spawn(At('g').x + 4.0f, At('g').y, 1);
    StepWorld();
    doomed->TakeDamage(10, 80, 0, 0.0f, 0.1f);
    // Searches the list on each call, so the waiting loops keep no pointer across steps. A ghost
    // marked for removal already counts as gone.
    auto ghostOf1 = [&]() -> EntityItem* {
        for (int i = 0; i < list->count; ++i) {
            Entity* e = list->entities[i];
            if (e && e->type == TYPE_PLAYER_GHOST && !e->pendingRemoval &&
                static_cast<EntityItem*>(e)->stage == 1)
                return static_cast<EntityItem*>(e);
        }
        return nullptr;
    };
    for (int n = 0; n < 20 && !ghostOf1(); ++n) StepWorld();
    EntityItem* left = ghostOf1();
    ASSERT_NE(left, nullptr) << "the death leaves a ghost bound to slot 1";
    EXPECT_EQ(game->playerRecords[1].finishPlace, 0) << "first in the queue to come back";
    // The dead player's own pad flies it.
    const float x0 = left->x;
    Play("R*20", 1);
    EXPECT_GT(left->x, x0);
    // The living player opens a coffin: the dead one comes back out of it.
    EntityActive* coffin = Make(At('g').x - 2.0f, At('g').y, TYPE_COFFIN);
    ASSERT_TRUE(coffin && coffin->kind == KIND_ITEM);
    static_cast<EntityItem*>(coffin)->OpenContainer();
    EntityPlayer* back = game->players[1];
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, doomed);
    EXPECT_GT(back->hitPoints, 0);
    int steps = 0;
    while (ghostOf1() && steps < 400) {
        StepWorld();
        ++steps;
    }
    EXPECT_EQ(ghostOf1(), nullptr) << "the ghost flew home to the new body and went";
    EXPECT_LT(steps, 400);
    EXPECT_FALSE(game->players[1]->deathHandled) << "a later death leaves a new ghost";
}

}  // namespace
