/*
 * Checks the yes/no questions and notices that stand in front of a screen. A test brings the game
 * into a state, sets pendingDialog and taps buttons through whole game steps, since the open
 * dialog takes the input there instead of the state's own handler. The answer shows in
 * pendingDialog, which is cleared or moved to the next question, and in nextState or the quit
 * flag. The last test calls the drawing alone, without any steps, and compares the texts each code
 * puts up.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "tests/interface/InterfaceFixture.h"

class DialogTest : public InterfaceTest {
protected:
    // Full game steps: the dialog runs instead of the state's handler.
    void GameTap(int button) {
        // The step after the release matters: it lets the game see the button up, so the next tap
        // counts as a new press.
        Press(button);
        game().Step();
        Release();
        game().Step();
    }
    // The selected row decides what a yes does, as the same question serves both ways out: row 3
    // leads to the main menu and row 4 quits.
    void PauseWith(int row) {
        SettleIn(STATE_PAUSED);
        game().previousState = STATE_PLAYING;
        ui().currentMenu = ui().pauseMenu;
        ui().pauseMenu->selected = row;
        game().pendingDialog = DIALOG_UNSAVED;
        Release();
        game().Step();
    }
};

TEST_F(DialogTest, YesReturnsToTheMainMenuAndNoKeepsThePause) {
    PauseWith(3);
    GameTap(BUTTON_B);
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE);
    EXPECT_EQ(game().state, STATE_PAUSED);
    // A no must leave no trace: the question is gone, and no change of state has been announced.
    EXPECT_EQ(ui().nextState, kNoNextState);

    PauseWith(3);
    GameTap(BUTTON_A);
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE);
    EXPECT_EQ(ui().nextState, STATE_MAINMENU);
    EXPECT_EQ(ui().fadeTarget, 1.0f);
}

TEST_F(DialogTest, ExitingAsksAndThenQuits) {
    PauseWith(4);
    GameTap(BUTTON_A);
    EXPECT_EQ(AppState::quitRequested, 1);
    // The flag is static and outlives the fixture, so it is put back or later tests would start
    // with a quit requested.
    AppState::quitRequested = 0;
}

TEST_F(DialogTest, TheSaveResetAsksThreeTimes) {
    SettleIn(STATE_PROFILE);
    game().pendingDialog = DIALOG_RESET_SAVE;
    GameTap(BUTTON_A);
    EXPECT_EQ(game().pendingDialog, DIALOG_RESET_SAVE_CONFIRM);
    GameTap(BUTTON_A);
    EXPECT_EQ(game().pendingDialog, DIALOG_RESET_SAVE_FINAL);
    GameTap(BUTTON_B);
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE) << "no at any of the three stops it";
}

TEST_F(DialogTest, TheComputerPlayersNoticeOnlyContinues) {
    SettleIn(STATE_CHARSELECT);
    game().pendingDialog = DIALOG_DEATHMATCH_BOTS;
    // This notice has no second answer, so B must leave it open; A is the one way past it.
    GameTap(BUTTON_B);
    EXPECT_EQ(game().pendingDialog, DIALOG_DEATHMATCH_BOTS);
    GameTap(BUTTON_A);
    EXPECT_EQ(game().pendingDialog, DIALOG_NONE);
}

// The sub state is part of a case because one code can ask different questions: DIALOG_UNSAVED
// warns of an unsaved game normally, but uses the other warning on the way to a deathmatch.
struct DialogTextCase {
    int32_t code;
    int32_t subState;
    const wchar_t* message;
    const wchar_t* guides[2];
    float guideY[2];
};

TEST_F(DialogTest, EachCodeShowsItsQuestionAndGuides) {
    const DialogTextCase cases[] = {
        {DIALOG_UNSAVED,
         SUB_NORMAL,
         L"IDS_WARNING_UNSAVED",
         {L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
         {7.3f, 7.9f}},
        {DIALOG_UNSAVED,
         SUB_TO_DEATHMATCH,
         L"IDS_WARNING_NOTSAVED",
         {L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
         {7.3f, 7.9f}},
        {DIALOG_NOTSAVED,
         SUB_NORMAL,
         L"IDS_WARNING_NOTSAVED",
         {L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
         {7.3f, 7.9f}},
        {DIALOG_DEATHMATCH_BOTS,
         SUB_NORMAL,
         L"IDS_WARNING_DEATHMATCHBOTS",
         {L"IDS_GUIDE_CONTINUE", nullptr},
         {7.6f, 0}},
        {DIALOG_RESET_SAVE_CONFIRM,
         SUB_NORMAL,
         L"IDS_VERIFY_AREYOUSURE",
         {L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
         {7.3f, 7.9f}},
        {DIALOG_RESET_SAVE_FINAL,
         SUB_NORMAL,
         L"IDS_ERROR_RESET_SAVE_2",
         {L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
         {7.3f, 7.9f}},
    };
    for (const DialogTextCase& c : cases) {
        // Texts of the case before would still be found and counted, so the list is emptied first.
        texts().DeleteAll();
        game().subState = c.subState;
        ui().DrawDialog(c.code);
        EXPECT_EQ(ItemsReading(game().GetString(c.message)), 1) << c.code << " " << c.subState;
        for (int g = 0; g < 2; ++g) {
            // A null guide means the dialog has only one answer; its height in the table is then
            // not used.
            if (!c.guides[g]) continue;
            const TextItem* guide = ItemReading(game().GetString(c.guides[g]));
            ASSERT_NE(guide, nullptr) << c.code;
            EXPECT_EQ(guide->y, c.guideY[g]) << c.code;
        }
        // One message and its guides, nothing else: three texts with two guides, two with one.
        EXPECT_EQ(texts().itemCount, c.guides[1] ? 3 : 2) << c.code;
    }
    texts().DeleteAll();
    ui().DrawDialog(99);
    EXPECT_EQ(texts().itemCount, 0) << "an unknown code draws only the boxes";
}
