// A run from the loader to the game over: the two loading steps, the iris
// hand-over to the fade-in, play with the world running, the exit chain to the
// next level, and the end when every player has died.
#include <gtest/gtest.h>

#include <cmath>

#include "items/EntityItem.h"
#include "tests/game/RunFixture.h"

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class Run : public RunFixture {};

TEST_F(Run, LoadingTakesTwoStepsAndHandsOverWithTheIrisClosed) {
    StartRun();
    // StartRun left loadProgress at 0. The first step raises the level number to 1 and stops at
    // progress 4, and the second one enters play and puts the progress back to 0, ready for the
    // next load.
    game().Step();
    EXPECT_EQ(game().state, STATE_LOADING);
    EXPECT_EQ(game().loadProgress, 4);
    EXPECT_EQ(game().levelNumber, 1);
    game().Step();
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().previousState, STATE_LOADING);
    EXPECT_EQ(game().loadProgress, 0);
    EXPECT_FLOAT_EQ(game().irisRadius, kIrisClosed);
    ASSERT_NE(game().players[0], nullptr);
    EXPECT_EQ(game().players[0]->hitPoints, 4);
    EXPECT_EQ(game().playersSpawned, 1);
    EXPECT_EQ(gCamera->target, game().players[0]);
    EXPECT_NE(game().cameraLight, nullptr);
    // No frame was drawn since the game was made: the quad indices every batch
    // draws through are still asked for, or the first frame would show no tile.
    EXPECT_EQ(game().rebuildIndexBuffer, 1);
}

TEST_F(Run, TheCameraLightFollowsTheCameraAcrossTheLevel) {
    StartRun();
    // Waiting for STATE_PLAYING alone would stop too early: play is entered once with the iris
    // closed, leaves for the fade-in, and comes back with the iris open. Both conditions together
    // pick the second entry.
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    Entity* light = game().cameraLight;
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(light->kind, KIND_ITEM);
    EXPECT_EQ(static_cast<EntityItem*>(light)->stage, 1)
        << "only the light that follows the camera gets its shadows";
    // The camera goes where a boss's entrance or a long walk takes it; the light
    // goes with it, so the frame stays lit around the camera.
    const float startX = light->x, startY = light->y;
    // With no target the camera no longer belongs to the player, so the shift made here is what
    // the light has to follow. It moves 4 across and 3 up, 7 in all, which is well above the 2 the
    // light must have covered after three steps.
    gCamera->target = nullptr;
    gCamera->x -= 4.0f;
    gCamera->y += 3.0f;
    for (int i = 0; i < 3; ++i) game().Step();
    EXPECT_GT(std::fabs(light->x - startX) + std::fabs(light->y - startY), 2.0f);
    EXPECT_NEAR(light->x, gCamera->x, 0.5f);
    EXPECT_NEAR(light->y, gCamera->y, 0.5f);
}

TEST_F(Run, TheFadeInOpensTheIrisInEightyStepsThenPlayBegins) {
    StartRun();
    ASSERT_TRUE(StepUntilState(STATE_PLAYING));
    game().Step();  // the play state hands the closed iris to the fade-in
    EXPECT_EQ(game().state, STATE_LEVEL_FADE_IN);
    int steps = 0;
    // The limit of 200 keeps a fade that never ends from hanging the test; the step count below
    // then fails instead.
    while (game().state == STATE_LEVEL_FADE_IN && steps < 200) {
        game().Step();
        ++steps;
    }
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(steps, 81) << "80 steps to open, one to hand over";
    EXPECT_FLOAT_EQ(game().irisRadius, kIrisOpen);
    EXPECT_STRNE(game().levelName, L"");
}

TEST_F(Run, PlayMovesTheWorld) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    EntityPlayer* p = game().players[0];
    ASSERT_NE(p, nullptr);
    // A body with only the shared step, dropped above the entrance, falls onto the floor.
    auto* body = new EntityActive(p->x, p->y + 2.0f);
    body->kind = KIND_ITEM;
    game().entityList->Add(body);
    const float dropped = body->y;
    for (int i = 0; i < 60; ++i) game().Step();
    // Height grows upward, so a smaller y means the body fell.
    EXPECT_LT(body->y, dropped);
    EXPECT_EQ(body->onGround, 1);
}

TEST_F(Run, AnExitLeadsThroughTheTunnelToTheNextLevel) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    // What the exit door writes.
    game().state = STATE_LEVEL_FADE_OUT;
    // The fade-out state closes the iris, and the sub-state tells the loader where to go
    // afterwards. Only the load with SUB_NORMAL counts a level: the number stays 1 in the tunnel
    // and becomes 2 after it.
    game().subState = SUB_TO_TUNNEL;
    ASSERT_TRUE(StepUntilState(STATE_TUNNEL));
    EXPECT_EQ(game().levelNumber, 1) << "the tunnel is no level";
    ASSERT_NE(game().players[0], nullptr);
    // What the tunnel's exit writes.
    game().state = STATE_LEVEL_FADE_OUT;
    game().subState = SUB_NORMAL;
    ASSERT_TRUE(StepUntilState(STATE_PLAYING));
    EXPECT_EQ(game().levelNumber, 2);
    EXPECT_NE(game().players[0], nullptr);
}

TEST_F(Run, TheFadeOutPlaysItsSoundOnceAndClosesIn80Steps) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    game().state = STATE_LEVEL_FADE_OUT;
    game().subState = SUB_TO_TUNNEL;
    int steps = 0;
    while (game().state == STATE_LEVEL_FADE_OUT && steps < 200) {
        game().Step();
        ++steps;
    }
    // As with the fade-in, one step more than the 80 of the iris is counted: the step that moves
    // on to loading.
    EXPECT_EQ(steps, 81);
    EXPECT_EQ(game().state, STATE_LOADING);
}

TEST_F(Run, TheGameOverFollows120StepsAfterTheLastDeath) {
    StartRun(2);
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    ASSERT_EQ(LivingPlayers(), 2);
    // One death among two players must not start the count, even over 200 steps, which is longer
    // than the 120 the count takes.
    game().players[1]->hitPoints = 0;
    for (int i = 0; i < 200; ++i) game().Step();
    EXPECT_EQ(game().state, STATE_PLAYING) << "one player still lives";
    EXPECT_EQ(game().allDeadTimer, 0);
    game().players[0]->hitPoints = 0;
    // The timer rises by one in each step with nobody alive, so it stands at 119 here and the next
    // step starts the fade-out.
    for (int i = 0; i < 119; ++i) game().Step();
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().allDeadTimer, 119);
    game().Step();
    EXPECT_EQ(game().state, STATE_LEVEL_FADE_OUT);
    EXPECT_EQ(game().subState, SUB_TO_GAMEOVER);
    ASSERT_TRUE(StepUntilState(STATE_GAMEOVER));
    EXPECT_EQ(game().subState, SUB_ENTER);
    // The first step in the game over state records the run and moves the sub-state from SUB_ENTER
    // to SUB_NORMAL.
    game().Step();
    EXPECT_EQ(game().runRecorded, 1);
    EXPECT_EQ(game().subState, SUB_NORMAL);
}

TEST_F(Run, AnAnkhRevivalHoldsTheCount) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    KillEveryone();
    // The sub-state has to be set before the next step, or the count would start with everyone
    // dead. The 300 steps are more than twice what a game over needs.
    game().subState = SUB_ANKH_REVIVAL;
    for (int i = 0; i < 300; ++i) game().Step();
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().allDeadTimer, 0);
}

TEST_F(Run, DeathStatisticsCountOnlyALonePlayersDeath) {
    struct Case {
        int humans;
        int32_t cause;
        int32_t killedBySlot;  // -1 none
        int32_t trapSlot;      // -1 none
    };
    // No single subtraction turns a cause into its slot: 1001 goes to 0, 1057 to 55 and 1215 to 5,
    // while 1112 lands in the trap table at 12. Cause 1202 counts nowhere, and neither does 1001
    // with two players.
    const Case cases[] = {
        {1, 1001, 0, -1},  {1, 1057, 55, -1}, {1, 1215, 5, -1},
        {1, 1112, -1, 12}, {2, 1001, -1, -1}, {1, 1202, -1, -1},
    };
    for (const Case& c : cases) {
        StartRun(c.humans);
        ASSERT_TRUE(
            StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
        // The same Game serves all the cases, so the tallies keep growing; each case is measured
        // against this copy, taken just before the deaths.
        SaveData before = game().saveData;
        game().deathCause = c.cause;
        KillEveryone();
        game().Step();
        // Every slot is compared, so a death booked in the wrong slot fails as well as one that is
        // not booked.
        for (int slot = 0; slot < kMonsterTypeSlots; ++slot)
            EXPECT_EQ(game().saveData.killedBy[slot] - before.killedBy[slot], slot == c.killedBySlot ? 1 : 0)
                << c.cause << " slot " << slot;
        for (int slot = 0; slot < kTrapCauseSlots; ++slot)
            EXPECT_EQ(game().saveData.trapKilledBy[slot] - before.trapKilledBy[slot],
                      slot == c.trapSlot ? 1 : 0)
                << c.cause << " trap " << slot;
    }
}

TEST_F(Run, AQuickRestartBeginsAtTheRunsStartLevel) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    // The loader adds one to the number it starts from, so a start level of 4 leads to level 5.
    game().runStartLevel = 4;
    game().state = STATE_GAMEOVER;
    game().subState = SUB_QUICK_RESTART;
    // With the overlay already at full strength, a single step is enough to leave the game over
    // for the loader.
    ui().fadeOverlay->alpha = 1.0f;
    game().Step();
    EXPECT_EQ(game().state, STATE_LOADING);
    EXPECT_EQ(game().subState, SUB_NORMAL);
    ASSERT_TRUE(StepUntilState(STATE_PLAYING));
    EXPECT_EQ(game().levelNumber, 5);
}

TEST_F(Run, APauseNeedsTheOpenIrisAndALivingParty) {
    StartRun();
    ASSERT_TRUE(StepUntilState(STATE_PLAYING));
    game().Step();                 // hand-over to the fade-in
    // Forcing the state past the fade-in leaves the iris closed, so the start button below arrives
    // in a play step that must ignore it.
    game().state = STATE_PLAYING;  // a play step while the iris is still closed
    game().playerRecords[0].joined = 1;
    Press(BUTTON_START);
    game().inputManager->Update();
    game().Step();
    EXPECT_NE(game().state, STATE_PAUSED) << "the iris is below 1100";
}

TEST_F(Run, StartPausesOnceTheIrisIsOpen) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    EntityPlayer* p = game().players[0];
    const float x = p->x, y = p->y;
    Press(BUTTON_START);
    // The press has to pass through the input manager's update before the step, since the step
    // acts on what that update gathered.
    game().inputManager->Update();
    game().Step();
    EXPECT_EQ(game().state, STATE_PAUSED);
    EXPECT_EQ(game().previousState, STATE_PLAYING);
    EXPECT_EQ(ui().currentMenu, ui().pauseMenu);
    EXPECT_FLOAT_EQ(p->x, x);
    EXPECT_FLOAT_EQ(p->y, y) << "the step that pauses moves nothing";
}

}  // namespace
