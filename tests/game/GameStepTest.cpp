/*
 * Runs Game::Step on the headless game from the fixture and checks which parts of a step take
 * effect: device check, dialog, state handler or removal of marked entities. A typical test puts
 * the game in a chosen state with SettleIn, raises a dialog or presses a pad button, steps once
 * and reads the fields back. The button has to be pressed before the step, because the step polls
 * the pad. GameDeviceTest adds a created device to this, and UnsavedDialogTest adds a pause menu
 * whose selected item decides what the dialog does. Device loss and the quit request are global,
 * so they are put back on tear-down.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "creatures/EntityPlayer.h"
#include "engine/DeviceResources.h"
#include "engine/MusicSlot.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"
#include "tests/game/GameFixture.h"

using GameStepTest = GameFixture;

namespace {

// An entity marked for removal in the world; the list deletes it.
Entity* AddMarkedEntity() {
    // The entity is marked before the list gets it, so the first step that reaches the removal
    // deletes it. The returned pointer may only be compared or read while the list still holds the
    // entity.
    auto* e = new EntityItem(5.0f, 5.0f);
    e->pendingRemoval = 1;
    gGame->entityList->Add(e);
    return e;
}

}  // namespace

TEST_F(GameStepTest, LanguageChoiceHandsOverToTheIntroWhoseEnterBlockRunsOnce) {
    game().Step();
    EXPECT_EQ(game().state, STATE_INTRO) << "the configured language closed the choice";
    EXPECT_EQ(game().previousState, STATE_INTRO);
    EXPECT_EQ(game().subState, SUB_INTRO_ENTER);
    EXPECT_EQ(game().irisRadius, 1200.0f);
    EXPECT_NE(testing_support::ReadText("Data/config.txt").find("Language:\n0\n"), std::string::npos)
        << "the choice is written to the configuration";
    // The first step only switched state and left the enter block waiting. The count is taken here
    // so that the five steps below must add exactly one to it.
    const int32_t entered = game().enterBlocksRun;
    for (int i = 0; i < 5; ++i) game().Step();
    EXPECT_EQ(game().enterBlocksRun, entered + 1);
    EXPECT_EQ(game().subState, SUB_NORMAL);
}

TEST_F(GameStepTest, OpenLanguageChoiceWaitsWithItsOverlayRising) {
    ui().languageChoiceOpen = 1;
    // At 4 a step, 100 is reached after at most 25 steps; the remaining five show that the counter
    // stops there.
    for (int i = 0; i < 30; ++i) game().Step();
    EXPECT_EQ(game().state, STATE_LANGUAGE_SELECT);
    EXPECT_EQ(ui().introTicks, 100) << "rises by 4 a step up to 100";
    ui().languageChoiceOpen = 0;
    // 24 steps take 96 off the 100, so 4 are left and the state must still hold. The two steps
    // further down use up the rest and make the switch.
    for (int i = 0; i < 24; ++i) game().Step();
    EXPECT_EQ(game().state, STATE_LANGUAGE_SELECT) << "the overlay fades out first";
    EXPECT_EQ(ui().introTicks, 4);
    game().Step();
    game().Step();
    EXPECT_EQ(game().state, STATE_INTRO);
}

TEST_F(GameStepTest, EnterBlockRunsOnceInEveryStandInState) {
    for (int32_t state : {STATE_PAUSED, STATE_MAINMENU, STATE_LEADERBOARD}) {
        SettleIn(state);
        // This has to follow SettleIn, which sets the sub-state to normal and would cancel the
        // enter block.
        game().subState = SUB_ENTER;
        const int32_t before = game().enterBlocksRun;
        // One step is enough to run the block; the other three would raise the count again if the
        // sub-state were not moved on to normal.
        for (int i = 0; i < 4; ++i) game().Step();
        EXPECT_EQ(game().enterBlocksRun, before + 1) << state;
        EXPECT_EQ(game().subState, SUB_NORMAL) << state;
    }
}

TEST_F(GameStepTest, LeaveThroughTheFadeStoresItsTargetAndReachesIt) {
    SettleIn(STATE_PLAYING);
    // The call only records the target and starts the fade. The state itself changes later, in
    // SwitchAfterLeave, once the overlay is dark enough.
    game().LeaveThroughFade(STATE_MAINMENU, 0.2f);
    EXPECT_EQ(ui().nextState, STATE_MAINMENU);
    EXPECT_EQ(ui().fadeTarget, 1.0f);
    EXPECT_EQ(game().subState, SUB_LEAVE);
    int frames = 0;
    // The check comes before the easing, so it sees alpha 0, 0.2, 0.4, 0.6, 0.8 and then 1.0: five
    // eased frames, with the sixth check switching. The limit of 20 ends the loop if the fade
    // stalls, so the test fails instead of hanging.
    while (!game().SwitchAfterLeave(1.0f) && frames < 20) {
        ui().EaseFadeOverlay();
        ++frames;
    }
    EXPECT_EQ(game().state, STATE_MAINMENU);
    EXPECT_EQ(frames, 5) << "five frames of 0.2 cover the screen; the next check switches";
    EXPECT_EQ(game().subState, SUB_ENTER);
    EXPECT_EQ(game().previousState, STATE_PLAYING);
    // The switch leaves the sub-state at enter but runs nothing itself; the target's enter block
    // waits for the next step.
    const int32_t before = game().enterBlocksRun;
    game().Step();
    EXPECT_EQ(game().enterBlocksRun, before + 1) << "the target's enter block runs";
}

TEST_F(GameStepTest, LeaveWithoutATargetNeverSwitches) {
    SettleIn(STATE_PLAYING);
    game().LeaveThroughFade(kNoNextState, 0.2f);
    // The overlay is set fully dark by hand, so the alpha condition is met and only the missing
    // target can hold the switch back.
    ui().fadeOverlay->alpha = 1.0f;
    EXPECT_FALSE(game().SwitchAfterLeave(1.0f));
    EXPECT_EQ(game().state, STATE_PLAYING);
}

// One row of the dialog gate: the screen condition to set up and whether a waiting dialog may take
// an answer in it. The refused rows with an accepted state differ from a settled screen in a
// single value, so a failure points at one condition.
struct GateCase {
    const char* name;
    int32_t state;
    int32_t subState;
    float iris;
    float fadeAlpha;
    float titleReveal;
    bool answers;
};

TEST_F(GameStepTest, PendingDialogIsAnsweredOnlyInASettledState) {
    // The iris has to be strictly above 1100: 1100 refuses and 1101 answers. Even an overlay alpha
    // of 0.01 refuses, and the title screen answers only once its reveal is back at 0.
    const GateCase cases[] = {
        {"play", STATE_PLAYING, SUB_NORMAL, 1500, 0, 0, true},
        {"pause", STATE_PAUSED, SUB_NORMAL, 1500, 0, 0, true},
        {"main menu", STATE_MAINMENU, SUB_NORMAL, 1500, 0, 0, true},
        {"help", STATE_HELPNOPTIONS, SUB_NORMAL, 1500, 0, 0, true},
        {"loading", STATE_LOADING, SUB_NORMAL, 1500, 0, 0, false},
        {"fade in", STATE_LEVEL_FADE_IN, SUB_NORMAL, 1500, 0, 0, false},
        {"fade out", STATE_LEVEL_FADE_OUT, SUB_NORMAL, 1500, 0, 0, false},
        {"intro", STATE_INTRO, SUB_NORMAL, 1500, 0, 0, false},
        {"autosave notice", STATE_AUTOSAVE_WARNING, SUB_NORMAL, 1500, 0, 0, false},
        {"language", STATE_LANGUAGE_SELECT, SUB_NORMAL, 1500, 0, 0, false},
        {"title revealed", STATE_TITLE, SUB_NORMAL, 1500, 0, 0, true},
        {"title revealing", STATE_TITLE, SUB_NORMAL, 1500, 0, 0.5f, false},
        {"entering", STATE_PAUSED, SUB_ENTER, 1500, 0, 0, false},
        {"leaving", STATE_PAUSED, SUB_LEAVE, 1500, 0, 0, false},
        {"iris at 1100", STATE_PLAYING, SUB_NORMAL, 1100, 0, 0, false},
        {"iris at 1101", STATE_PLAYING, SUB_NORMAL, 1101, 0, 0, true},
        {"fading", STATE_PAUSED, SUB_NORMAL, 1500, 0.01f, 0, false},
    };
    for (const GateCase& c : cases) {
        SettleIn(c.state);
        game().subState = c.subState;
        game().irisRadius = c.iris;
        ui().fadeOverlay->alpha = c.fadeAlpha;
        // The target equals the current alpha, so easing has no distance to cover and the row's
        // value holds during the step.
        ui().fadeTarget = c.fadeAlpha;
        ui().titleReveal = c.titleReveal;
        game().pendingDialog = DIALOG_RESET_SAVE;
        // The button from the previous row is still held on the pad. Releasing it and clearing the
        // flags makes the press below count as new in this row.
        ReleaseAll();
        Press(BUTTON_A);
        // Asked before the step, since the step may change the very values the gate looks at.
        EXPECT_EQ(game().DialogMayRun(), c.answers) << c.name;
        game().Step();
        // An accepted A moves the reset dialog on to its second question; a refused one leaves the
        // first question waiting. The outcome therefore shows that Step obeys the same gate as
        // DialogMayRun.
        EXPECT_EQ(game().pendingDialog, c.answers ? DIALOG_RESET_SAVE_CONFIRM : DIALOG_RESET_SAVE) << c.name;
    }
}

TEST_F(GameStepTest, MarkedEntitiesGoAfterAHandlerButNotAfterADialog) {
    SettleIn(STATE_PAUSED);
    game().pendingDialog = DIALOG_DEATHMATCH_BOTS;
    // With no button down the bots dialog stays open, so the step ends in the dialog and gets
    // neither to the state handler nor to the removal.
    ReleaseAll();
    Entity* marked = AddMarkedEntity();
    const int32_t entered = game().enterBlocksRun;
    game().subState = SUB_NORMAL;
    game().Step();
    EXPECT_EQ(game().entityList->count, 1) << "the dialog step keeps it";
    EXPECT_EQ(game().entityList->entities[0], marked);
    EXPECT_EQ(game().pendingDialog, DIALOG_DEATHMATCH_BOTS);
    EXPECT_EQ(game().enterBlocksRun, entered);
    // With the dialog gone, the same entity is removed by the next step, which shows that it was
    // only postponed.
    game().pendingDialog = DIALOG_NONE;
    game().Step();
    EXPECT_EQ(game().entityList->count, 0) << "removed after the handler";
}

TEST_F(GameStepTest, StateWithoutHandlerRunsOnlyTheCommonStep) {
    // These numbers have no handler, and 99 and -1 show that a value far outside the range is
    // tolerated too. The step must neither change the state nor skip the shared work before and
    // after the handler.
    for (int32_t state : {10, 12, 13, 24, 33, 35, 99, -1}) {
        game().state = state;
        AddMarkedEntity();
        // Both variables receive 2, and the shared part of the step cools it by one, so 1 is
        // expected. It is set again in each pass because the game is reused.
        const int32_t heat = game().explosionHeat = 2;
        game().Step();
        EXPECT_EQ(game().state, state);
        EXPECT_EQ(game().explosionHeat, heat - 1);
        EXPECT_EQ(game().entityList->count, 0) << "removal still runs in state " << state;
    }
}

// With the device created as at start-up on the recording device.
class GameDeviceTest : public GameFixture {
protected:
    // The game is built first, then the window is opened, because the device is created on it.
    // InitScene here is the free function that belongs to the device, not the method of Game that
    // the base has already called.
    void SetUp() override {
        GameFixture::SetUp();
        platform::WindowDesc desc;
        backend.window.Open(desc);
        ASSERT_EQ(InitDirect3D(), 0);
        ASSERT_EQ(InitScene(), 0);
    }
    // The render targets are released while the game still exists; the scene resources follow
    // after the base has deleted the game and the camera.
    void TearDown() override {
        ReleaseRenderTargets();
        GameFixture::TearDown();
        ReleaseSceneResources(true);
    }
    // Counts the resets recorded so far, not those of the last step, so the expected totals in a
    // test build on each other.
    int Resets() { return backend.device.Count(platform::CallType::Reset); }
};

TEST_F(GameDeviceTest, FailedPresentHaltsStepsUntilTheDeviceIsBack) {
    SettleIn(STATE_PLAYING);
    AddMarkedEntity();
    // The flag says that a present failed, and the device reports that it can be reset. Together
    // they make the step try one reset and return early, so the marked entity survives.
    RenderState::deviceLost = 1;
    backend.device.cooperativeLevel = platform::DeviceResult::DeviceNotReset;
    game().Step();
    EXPECT_EQ(Resets(), 1);
    EXPECT_EQ(game().entityList->count, 1) << "nothing else ran";
    // Once the device reports Ok, the step clears the flag and runs in full without another reset.
    backend.device.cooperativeLevel = platform::DeviceResult::Ok;
    game().Step();
    EXPECT_EQ(RenderState::deviceLost, 0);
    EXPECT_EQ(game().entityList->count, 0);

    // Merely lost: the flag is cleared and the step goes on.
    AddMarkedEntity();
    RenderState::deviceLost = 1;
    backend.device.cooperativeLevel = platform::DeviceResult::DeviceLost;
    game().Step();
    EXPECT_EQ(RenderState::deviceLost, 0);
    EXPECT_EQ(game().entityList->count, 0);
    EXPECT_EQ(Resets(), 1);

    // Ready for a reset but no present has failed: no reset, the step runs.
    AddMarkedEntity();
    // The flag is already 0 from the step before. The device's report alone is not acted on, so
    // the reset count stays at 1.
    backend.device.cooperativeLevel = platform::DeviceResult::DeviceNotReset;
    game().Step();
    EXPECT_EQ(Resets(), 1);
    EXPECT_EQ(game().entityList->count, 0);
}

TEST_F(GameDeviceTest, DisplayChangeResetsTheDeviceAtTheNextStep) {
    // The request is a flag that the next step consumes. The second step below proves that it is
    // not served twice.
    ui().displayResetPending = 1;
    game().Step();
    EXPECT_EQ(ui().displayResetPending, 0);
    EXPECT_EQ(Resets(), 1);
    game().Step();
    EXPECT_EQ(Resets(), 1) << "once";
}

// One answer to a dialog: the dialog raised, the button pressed and the dialog that is waiting
// after a single step.
struct DialogCase {
    const char* name;
    int32_t dialog;
    int button;
    int32_t after;
};

TEST_F(GameStepTest, DialogAnswers) {
    // A walks through the three reset questions one at a time, while B leaves from either of the
    // first two. The bots dialog ignores B, the not-saved dialog ignores X, and a dialog number
    // without a meaning, here 7, is dropped so that it cannot block the game.
    const DialogCase cases[] = {
        {"reset A", DIALOG_RESET_SAVE, BUTTON_A, DIALOG_RESET_SAVE_CONFIRM},
        {"confirm A", DIALOG_RESET_SAVE_CONFIRM, BUTTON_A, DIALOG_RESET_SAVE_FINAL},
        {"final A", DIALOG_RESET_SAVE_FINAL, BUTTON_A, DIALOG_NONE},
        {"reset B", DIALOG_RESET_SAVE, BUTTON_B, DIALOG_NONE},
        {"confirm B", DIALOG_RESET_SAVE_CONFIRM, BUTTON_B, DIALOG_NONE},
        {"bots A", DIALOG_DEATHMATCH_BOTS, BUTTON_A, DIALOG_NONE},
        {"bots B", DIALOG_DEATHMATCH_BOTS, BUTTON_B, DIALOG_DEATHMATCH_BOTS},
        {"not saved B", DIALOG_NOTSAVED, BUTTON_B, DIALOG_NONE},
        {"not saved X", DIALOG_NOTSAVED, BUTTON_X, DIALOG_NOTSAVED},
        {"unknown", 7, BUTTON_X, DIALOG_NONE},
    };
    for (const DialogCase& c : cases) {
        // Settled anew for each row, because an answer may start a fade or change the state, and
        // the gate would then refuse the next row.
        SettleIn(STATE_PAUSED);
        ReleaseAll();
        game().pendingDialog = c.dialog;
        Press(c.button);
        game().Step();
        EXPECT_EQ(game().pendingDialog, c.after) << c.name;
    }
}

TEST_F(GameStepTest, OnlyThreeConfirmationsResetTheSave) {
    SettleIn(STATE_HELPNOPTIONS);
    game().saveData.plays = 12;
    game().pendingDialog = DIALOG_RESET_SAVE;
    for (int press = 0; press < 3; ++press) {
        // Checked ahead of each press, so after 0, 1 and 2 confirmations the save must still hold
        // its 12 plays. Only the third press clears it.
        EXPECT_EQ(game().saveData.plays, 12) << "after " << press << " presses";
        // The button is still held from the last pass. Clearing the flags makes the next poll see
        // a fresh press, so each pass answers one question.
        ReleaseAll();
        Press(BUTTON_A);
        game().Step();
    }
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE);
    EXPECT_EQ(game().saveData.plays, 0);
    EXPECT_EQ(game().saveData.lastKilledBy, -1);
}

TEST_F(GameStepTest, LeavingUnsavedFadesToTheMainMenuWithTheMusic) {
    SettleIn(STATE_PAUSED);
    game().pendingDialog = DIALOG_NOTSAVED;
    Press(BUTTON_A);
    game().Step();
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE);
    // The answer only starts the journey: target, zoom and fade are set, while the state switch is
    // left to later steps.
    EXPECT_EQ(ui().nextState, STATE_MAINMENU);
    EXPECT_EQ(ui().zoomTarget, 3.0f);
    EXPECT_EQ(ui().fadeTarget, 1.0f);
    EXPECT_EQ(ui().fadeStep, 0.2f);
    // Each music slot has to fade out and lose its name; an empty name is one whose first
    // character is 0.
    for (const MusicSlot& slot : game().soundSystem->musicSlots) {
        EXPECT_EQ(slot.fadingOut, 1);
        EXPECT_EQ(slot.name[0], 0);
    }
}

class UnsavedDialogTest : public GameFixture {
protected:
    // The pause menu with the item that raised the dialog selected.
    void Confirm(int32_t action, int32_t pausedFrom) {
        // The dialog takes its meaning from the selected menu item, so an item with the wanted
        // action is appended and selected. Being the last one, its index is the item count less
        // one.
        Menu* menu = ui().pauseMenu;
        auto* item = new MenuItem();
        item->action = action;
        menu->AppendItem(item);
        menu->selected = menu->itemCount - 1;
        ui().currentMenu = menu;
        SettleIn(STATE_PAUSED);
        // Set after SettleIn to tell the dialog which kind of run was paused. Ending the run
        // depends on this value as well as on the action.
        game().previousState = pausedFrom;
        game().pendingDialog = DIALOG_UNSAVED;
        ReleaseAll();
        Press(BUTTON_A);
        game().Step();
    }
    void TearDown() override {
        // The quit request lives outside the game and would survive its deletion, so it is cleared
        // for the tests that follow.
        AppState::quitRequested = 0;
        GameFixture::TearDown();
    }
};

TEST_F(UnsavedDialogTest, ExitAsksTheProgramToEnd) {
    Confirm(MENU_EXIT, STATE_PLAYING);
    EXPECT_EQ(AppState::quitRequested, 1);
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE);
}

TEST_F(UnsavedDialogTest, ReturnFadesToTheMainMenu) {
    Confirm(MENU_RETURN, STATE_PLAYING);
    EXPECT_EQ(ui().nextState, STATE_MAINMENU);
    EXPECT_EQ(ui().fadeTarget, 1.0f);
    // Both menu pointers are cleared, so nothing of the pause menu is carried along. The sub-state
    // stays normal here, unlike after LeaveThroughFade, which sets it to leave.
    EXPECT_EQ(ui().currentMenu, nullptr);
    EXPECT_EQ(ui().previousMenu, nullptr);
    EXPECT_EQ(game().subState, SUB_NORMAL);
}

TEST_F(UnsavedDialogTest, EndingADeathmatchOrTheTutorialLeavesThroughTheFadeOut) {
    // Pairs the state the run was paused in with the sub-state that tells the fade-out where to
    // go.
    struct Case {
        int32_t from;
        int32_t sub;
    } cases[] = {{STATE_DEATHMATCH, SUB_TO_DEATHMATCH}, {STATE_TUTORIAL, SUB_TO_LOBBY}};
    for (const Case& c : cases) {
        // Given a non-zero value in each pass, so the 0 expected below can only come from the new
        // run.
        game().arenaIndex = 9;
        Confirm(MENU_END_ADVENTURE, c.from);
        EXPECT_EQ(game().state, STATE_LEVEL_FADE_OUT);
        EXPECT_EQ(game().subState, c.sub);
        EXPECT_EQ(game().arenaIndex, 0) << "a new run without the deathmatch progress";
        EXPECT_EQ(ui().currentMenu, nullptr);
    }
    EXPECT_EQ(game().tutorialPictureCounter, 100);
}

TEST_F(UnsavedDialogTest, EndingAnAdventureKillsEveryPlayerOnTheSpot) {
    for (int i = 0; i < 2; ++i) {
        // Each player needs a record, a slot in the game and a place in the list. The records
        // belong to the game, the entities to the list. Hanging is set so that the test can see
        // the death make them let go.
        auto* p = new EntityPlayer(10.0f + i, 80.0f);
        p->record = &game().playerRecords[i];
        p->hanging = 1;
        game().players[i] = p;
        game().entityList->Add(p);
    }
    game().playerRecords[0].ankh = 1;
    game().playerRecords[0].bombs = 3;
    game().playerRecords[1].bombs = 9;  // more than eight are never dropped
    Confirm(MENU_END_ADVENTURE, STATE_PLAYING);
    // The dialog was answered in the pause state, so the game must be back in the state it was
    // paused from, not on its way to a menu.
    EXPECT_EQ(game().state, STATE_PLAYING);
    for (int i = 0; i < 2; ++i) {
        EntityPlayer* p = game().players[i];
        EXPECT_EQ(p->hitPoints, 0);
        EXPECT_EQ(p->stunned, 1);
        EXPECT_EQ(p->stunTimer, 999);
        EXPECT_EQ(p->hanging, 0);
        // The death throws the body up or down by at most 0.2; the small addition allows for float
        // rounding.
        EXPECT_LE(std::fabs(p->velocityY), 0.2f + 1e-6f);
    }
    EXPECT_EQ(game().playerRecords[0].ankh, 0);
    // A dropped hand of bombs is all or nothing.
    const int bombs = game().playerRecords[0].bombs;
    // Whether the bombs fall is a random roll that this test does not seed, so both outcomes are
    // accepted, but not a part of the hand.
    EXPECT_TRUE(bombs == 0 || bombs == 3);
    EXPECT_EQ(game().playerRecords[1].bombs, 9);
    // Each player also bleeds three drops.
    int blood = 0;
    for (int i = 0; i < game().entityList->count; ++i)
        blood += game().entityList->entities[i]->type == TYPE_BLOOD;
    EXPECT_EQ(blood, 2 * 3);
    // Besides the blood there are the two players and the bombs that fell: 2 + (3 - 3) = 2 if they
    // were kept, 2 + (3 - 0) = 5 if dropped.
    EXPECT_EQ(game().entityList->count - blood, 2 + (3 - bombs));
}

TEST_F(UnsavedDialogTest, SomeDeadPlayersDropTheirWholeHandOfBombs) {
    int drops = 0, keeps = 0;
    // With a chance of about one in twelve, 48 seeds give about four drops, enough to meet both
    // outcomes. Fixed seeds keep the result the same on each run.
    for (uint32_t seed = 1; seed <= 48; ++seed) {
        auto* p = new EntityPlayer(10.0f, 80.0f);
        p->record = &game().playerRecords[0];
        game().players[0] = p;
        game().entityList->Add(p);
        game().playerRecords[0].bombs = 3;
        // Odd seeds carry the paste and even ones do not, so the sticky checks below can be
        // derived from the seed.
        game().playerRecords[0].paste = seed % 2;
        // The three blood drops of the death are not part of the hand.
        const auto notBlood = [&] {
            int n = 0;
            for (int i = 0; i < game().entityList->count; ++i)
                n += game().entityList->entities[i]->type != TYPE_BLOOD;
            return n;
        };
        const int before = notBlood();
        // Seeded right before the death, so that random numbers drawn while setting up the player
        // do not shift the roll.
        SeedRandom(seed);
        Confirm(MENU_END_ADVENTURE, STATE_PLAYING);
        const int made = notBlood() - before;
        // An emptied hand is the sign that the roll succeeded; three new entities other than blood
        // must then match it.
        if (game().playerRecords[0].bombs == 0) {
            ++drops;
            EXPECT_EQ(made, 3) << "seed " << seed;
            // The last entry is taken as the last bomb dropped, which relies on the bombs being
            // appended after the blood. The type is checked next to confirm it.
            const auto* bomb =
                static_cast<const EntityItem*>(game().entityList->entities[game().entityList->count - 1]);
            EXPECT_EQ(bomb->type, 107);
            EXPECT_EQ(bomb->ticks, 1) << "the last bomb's fuse starts at the one bomb still held";
            EXPECT_EQ(bomb->frame == 19, seed % 2 == 1) << "sticky with the paste";
            EXPECT_EQ(bomb->isSticky, seed % 2) << "and sticks as it shows";
            // The bomb appears 0.25 above the player, who stands at 80, so 79.75.
            EXPECT_FLOAT_EQ(bomb->y, 79.75f);
            EXPECT_GE(bomb->velocityY, 0.0f);
        } else {
            ++keeps;
            EXPECT_EQ(made, 0) << "seed " << seed;
            EXPECT_EQ(game().playerRecords[0].bombs, 3);
        }
        // Deletes the player, blood and bombs, so the next seed starts with an empty list and its
        // counts are not mixed with these.
        game().entityList->Clear();
    }
    // Only the order of the two counts is required, not the exact ratio, which the chosen seeds
    // need not hit.
    EXPECT_GT(drops, 0) << "about one in twelve";
    EXPECT_GT(keeps, drops);
}
