/*
 * Drives the menus through the fixture's buttons and steps, then checks the selected row, the game
 * state and the interface's own fields. The pause tests start from OpenPause, tap buttons and read
 * the row back through Selected. A move starts the repeat guard, menuRepeatTicks, and presses are
 * ignored until it has run out, so taps that follow a move are separated by Wait. Other tests
 * settle in a different state and set the current menu by hand. The last ones look at how menus
 * are built, rebuilt and drawn instead of how they take input.
 */
#include <gtest/gtest.h>

#include "engine/Config.h"
#include "tests/interface/InterfaceFixture.h"

class MenuEngineTest : public InterfaceTest {
protected:
    // Row and repeat guard are both put back to 0, so a test may call this several times and the
    // first tap afterwards acts at once. The value of from matters: it decides whether row 1 can
    // be reached and where B returns to.
    void OpenPause(int32_t from = STATE_PLAYING) {
        SettleIn(STATE_PAUSED);
        game().previousState = from;
        ui().currentMenu = ui().pauseMenu;
        ui().pauseMenu->selected = 0;
        ui().menuRepeatTicks = 0;
        // Nothing held from an earlier step.
        Release();
        // One step with the buttons up lets the input see the release, so the next press counts as
        // a new one.
        Step();
    }
    // Gives -1 when no menu is current, so a comparison fails cleanly instead of following a null
    // pointer.
    int32_t Selected() { return ui().currentMenu ? ui().currentMenu->selected : -1; }
    // Steps with nothing pressed, so the repeat guard runs out.
    void Wait(int steps) {
        Release();
        for (int i = 0; i < steps; ++i) Step();
    }
};

TEST_F(MenuEngineTest, UpAndDownWrapAround) {
    OpenPause();
    Tap(BUTTON_UP);
    EXPECT_EQ(Selected(), 4) << "up on the first row selects the last";
    // Ten idle steps outlast the nine for which a move ignores presses; with a shorter wait the
    // next tap could be lost.
    Wait(10);
    Tap(BUTTON_DOWN);
    EXPECT_EQ(Selected(), 0) << "down on the last row selects the first";
    Wait(10);
    Tap(BUTTON_DOWN);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(MenuEngineTest, AMoveIgnoresNewPressesForNineSteps) {
    OpenPause();
    // A fresh press every other step: step 0 moves, 2..8 are ignored, 10 moves again.
    std::vector<int32_t> rows;
    // Even steps press and odd steps release, so each press is a new one and only the guard can
    // hold it back. The row is noted after every step, which makes the index into rows the step
    // number.
    for (int step = 0; step <= 10; ++step) {
        if (step % 2 == 0)
            Press(BUTTON_DOWN);
        else
            Release();
        Step();
        rows.push_back(Selected());
    }
    EXPECT_EQ(rows.front(), 1);
    // Step 8 has the last press inside the guard and step 10 the first one after it, so the rows
    // read 1 and then 2.
    EXPECT_EQ(rows[8], 1);
    EXPECT_EQ(rows.back(), 2);
}

TEST_F(MenuEngineTest, AHeldButtonDoesNotRepeat) {
    OpenPause();
    Press(BUTTON_DOWN);
    // Thirty steps are far more than the guard lasts, so a repeating button would have moved past
    // row 1 by now.
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_EQ(Selected(), 1);
}

TEST_F(MenuEngineTest, TheCampPauseNeverSelectsEndAdventure) {
    OpenPause(STATE_LOBBY);
    Tap(BUTTON_DOWN);
    EXPECT_EQ(Selected(), 2) << "row 1 is stepped over";
    Wait(10);
    Tap(BUTTON_UP);
    EXPECT_EQ(Selected(), 0);
    // The same menu opened from a running game reaches row 1 again: the skip depends on
    // previousState and is not stored in the menu.
    OpenPause(STATE_PLAYING);
    Tap(BUTTON_DOWN);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(MenuEngineTest, NoInputWhileTheScreenIsNotSettled) {
    struct Case {
        const char* name;
        float fade;
        float zoom;
        float alpha;
    };
    const Case cases[] = {
        {"fading", 0.4f, 0.0f, 1.0f}, {"zooming", 0.0f, 1.5f, 1.0f}, {"menu fading in", 0.0f, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        OpenPause();
        // Overlay and target get the same value, so the fade is already where it wants to be and
        // stays partial during the tap.
        ui().fadeOverlay->alpha = c.fade;
        ui().fadeTarget = c.fade;
        gCamera->zoom = c.zoom;
        ui().pauseMenu->alpha = c.alpha;
        // A non-zero guard shows whether the input code ran at all: had it counted down, less than
        // 5 would be left.
        ui().menuRepeatTicks = 5;
        Tap(BUTTON_DOWN);
        EXPECT_EQ(Selected(), 0) << c.name;
        EXPECT_EQ(ui().menuRepeatTicks, 5) << c.name << ": the repeat guard does not run down";
        // OpenPause does not reset the menu's alpha, so without this line the half-faded menu
        // would carry over into whatever uses it next.
        ui().pauseMenu->alpha = 1.0f;
    }
}

TEST_F(MenuEngineTest, ASelectsTheRowsAction) {
    OpenPause();
    Tap(BUTTON_A);
    EXPECT_EQ(game().subState, SUB_LEAVE) << "resume fades back to the game";
    // Resuming queues no state: the leave runs through subState alone, and nextState stays unset.
    EXPECT_EQ(ui().nextState, kNoNextState);

    for (int row : {1, 3, 4}) {
        OpenPause();
        ui().pauseMenu->selected = row;
        // Cleared for each row, so a dialog left by the row before cannot satisfy the check.
        game().pendingDialog = DIALOG_NONE;
        Tap(BUTTON_A);
        EXPECT_EQ(game().pendingDialog, DIALOG_UNSAVED) << "row " << row << " asks first";
    }
}

TEST_F(MenuEngineTest, BGoesBack) {
    // The tutorial differs from OpenPause's default, so the check proves that B reads
    // previousState and does not simply go to STATE_PLAYING.
    OpenPause(STATE_TUTORIAL);
    Tap(BUTTON_B);
    EXPECT_EQ(game().state, STATE_TUTORIAL) << "the pause returns to where it came from";
    EXPECT_EQ(game().subState, SUB_ENTER);
    EXPECT_EQ(ui().currentMenu, nullptr);

    OpenPause();
    // With a previous menu set, B swaps menus instead of leaving the state, and it uses up
    // previousMenu: only one step back is remembered.
    ui().currentMenu = ui().settingsMenu;
    ui().previousMenu = ui().pauseMenu;
    Tap(BUTTON_B);
    EXPECT_EQ(ui().currentMenu, ui().pauseMenu);
    EXPECT_EQ(ui().previousMenu, nullptr);

    // The screens that handle B themselves keep their menu.
    SettleIn(STATE_HELPNOPTIONS);
    ui().currentMenu = ui().helpMenu;
    ui().previousMenu = ui().mainMenu;
    Tap(BUTTON_B);
    EXPECT_EQ(ui().currentMenu, ui().helpMenu);
}

TEST_F(MenuEngineTest, TheMainMenuOpensThePlayMenuAndLeavesByZooming) {
    SettleIn(STATE_MAINMENU);
    ui().currentMenu = ui().mainMenu;
    // A menu below full alpha takes no input, as the 0.5 case above shows, so it is made opaque
    // before the tap.
    ui().mainMenu->alpha = 1.0f;
    Tap(BUTTON_A);
    ASSERT_EQ(ui().currentMenu, ui().playMenu);
    EXPECT_EQ(ui().previousMenu, ui().mainMenu);
    Tap(BUTTON_B);
    EXPECT_EQ(ui().currentMenu, nullptr) << "the scene props bring the main menu back";

    // B left no current menu, so the play menu is put back by hand.
    ui().currentMenu = ui().playMenu;
    ui().playMenu->selected = 0;
    Tap(BUTTON_A);
    // The choice only queues the next state and a zoom target. The state itself stays
    // STATE_MAINMENU until the zoom has arrived, which the loop below plays out.
    EXPECT_EQ(ui().nextState, STATE_CHARSELECT);
    EXPECT_EQ(ui().zoomTarget, -4.0f);
    EXPECT_EQ(ui().currentMenu, ui().mainMenu);
    // The zoom arrives and the layer drawing switches the state.
    int frames = 0;
    // The limit of 200 keeps a zoom that never arrives from hanging the test, and the later check
    // for more than 10 frames shows that the camera eases there instead of jumping.
    while (game().state == STATE_MAINMENU && frames < 200) {
        ui().EaseCameraZoom();
        ui().DrawLayer(LAYER_SCENE, true);
        ++frames;
    }
    EXPECT_EQ(game().state, STATE_CHARSELECT);
    EXPECT_EQ(game().subState, SUB_ENTER);
    EXPECT_EQ(gCamera->zoom, -4.0f);
    EXPECT_GT(frames, 10);
}

TEST_F(MenuEngineTest, ASecondPlayersPressIsSwallowed) {
    backend.input.PlugPad(1);
    OpenPause();
    platform::PadState& other = backend.input.Pad(1);
    // One step down and one step up make a complete press on pad 1. An A that counted would resume
    // the game and set SUB_LEAVE, as it does for the first player.
    other.a = true;
    Step();
    other.a = false;
    Step();
    EXPECT_EQ(game().subState, SUB_NORMAL) << "the menu did not react";
    EXPECT_EQ(ui().currentMenu, ui().pauseMenu);
}

TEST_F(MenuEngineTest, ADisabledArenaAnswersWithNothingButXStillPicksARandomRound) {
    SettleIn(STATE_ARENA_SELECT);
    game().previousState = STATE_MAINMENU;
    Menu* menu = ui().currentMenu = ui().arenaMenus[1];
    menu->selected = 0;
    ASSERT_FALSE(menu->ItemAt(0)->enabled);
    Tap(BUTTON_A);
    EXPECT_EQ(game().state, STATE_ARENA_SELECT);
    // X does not depend on the selected row: it picks the arena itself, so it works while the row
    // under the cursor is disabled.
    Tap(BUTTON_X);
    EXPECT_EQ(game().state, STATE_DEATHMATCH_SETUP);
    EXPECT_EQ(game().subState, SUB_TO_DEATHMATCH);
    EXPECT_TRUE(game().randomArena);
    EXPECT_LT(game().arenaIndex, 72);

    SettleIn(STATE_ARENA_SELECT);
    ui().currentMenu = ui().arenaMenus[0];
    ui().arenaMenus[0]->selected = 2;
    // Where the screen was opened from decides what follows: from the main menu X led to the
    // deathmatch setup, while here A queues loading directly.
    game().previousState = STATE_DEATHMATCH_RESULTS;
    Tap(BUTTON_A);
    EXPECT_EQ(game().arenaIndex, 2);
    EXPECT_FALSE(game().randomArena);
    EXPECT_EQ(ui().nextState, STATE_LOADING) << "after the results the next round starts at once";
    EXPECT_EQ(ui().fadeStep, 0.025f);
}

TEST_F(MenuEngineTest, GraphicsActions) {
    SettleIn(STATE_HELPNOPTIONS);
    ui().currentMenu = ui().graphicsMenu;
    // Sets the row directly instead of moving to it, so no move starts the repeat guard between
    // two choices.
    auto choose = [&](int row) {
        ui().graphicsMenu->selected = row;
        Tap(BUTTON_A);
    };
    ui().fullscreenEffects = 0;
    // Each choice counts down by one: 0 wraps to 2, and the next gives 1.
    choose(4);
    EXPECT_EQ(ui().fullscreenEffects, 2) << "0 wraps to 2";
    choose(4);
    EXPECT_EQ(ui().fullscreenEffects, 1);

    // Mode and width are made equal to the current configuration, so applying them asks for no
    // display reset. Only the new width of 1366 below does.
    Config::windowed = 1;
    Config::screenWidth = 1280;
    ui().fullscreen = 0;
    ui().chosenWidth = 1280;
    choose(2);
    EXPECT_EQ(ui().displayResetPending, 0) << "nothing would change";
    ui().chosenWidth = 1366;
    choose(2);
    EXPECT_EQ(ui().displayResetPending, 1);
    EXPECT_EQ(Config::screenWidth, 1366);
    // The height fits a whole-number division done first: 1366 / 16 is 85, and 85 * 9 is 765.
    // Multiplying first would give 768.
    EXPECT_EQ(Config::screenHeight, 765) << "a window takes 16:9 of the width";
    EXPECT_EQ(Config::windowed, 1);

    // The old value is kept because the row toggles it, whatever it was at the start.
    const uint8_t hud = ui().proHud;
    choose(3);
    EXPECT_NE(ui().proHud, hud);
}

TEST_F(MenuEngineTest, MenusAreBuiltFromTheStringTable) {
    struct Case {
        Menu* menu;
        int items;
        const wchar_t* first;
        float x, y;
    };
    const Case cases[] = {
        {ui().playMenu, 2, L"IDS_MAINMENU_ADVENTURE", 10.0f, 4.7f},
        {ui().mainMenu, 4, L"IDS_MAINMENU_PLAYGAME", 10.0f, 5.625f},
        {ui().pauseMenu, 5, L"IDS_PAUSED_RESUME", 10.0f, 6.425f},
        {ui().journalMenu, 4, L"IDS_JOURNAL_PLACES", 13.5f, 4.95f},
        {ui().helpMenu, 5, L"IDS_HNO_HOW_TO_PLAY", 10.0f, 5.625f},
        {ui().remapMenu, 7, L"IDS_REMAP_CONTROLS_WHIP", 10.0f, 5.125f},
        {ui().settingsMenu, 5, L"IDS_SETTINGS_SFX", 5.0f, 5.725f},
        {ui().graphicsMenu, 6, L"IDS_HNO_RESOLUTION", 5.0f, 5.725f},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.menu, nullptr);
        EXPECT_EQ(c.menu->itemCount, c.items);
        // Both sides become wide strings so that the characters are compared, not the pointers.
        EXPECT_EQ(std::wstring(c.menu->ItemAt(0)->text), std::wstring(game().GetString(c.first)));
        EXPECT_EQ(c.menu->x, c.x);
        EXPECT_EQ(c.menu->y, c.y);
    }
    EXPECT_EQ(ui().remapMenu->ItemAt(5)->value, 15);
    EXPECT_EQ(ui().sliders[1]->value, 80);
}

TEST_F(MenuEngineTest, ALanguageRebuildKeepsTheSettingsRow) {
    SettleIn(STATE_HELPNOPTIONS);
    ui().currentMenu = ui().settingsMenu;
    ui().previousMenu = ui().mainMenu;
    ui().settingsMenu->selected = 3;
    // The checks below read the menu pointers again after the rebuild, so they hold even if the
    // menu objects have been replaced.
    ui().RebuildTexts();
    EXPECT_EQ(ui().currentMenu, ui().settingsMenu);
    EXPECT_EQ(ui().previousMenu, ui().mainMenu);
    EXPECT_EQ(ui().currentMenu->selected, 3);
    EXPECT_EQ(ui().arenaMenus[0]->itemCount, 8);
}

TEST_F(MenuEngineTest, DrawingAMenuLaysOutItsRowsAndHighlightsTheSelection) {
    SettleIn(STATE_PAUSED);
    // Coming from the camp is what hides row 1 in the drawing, just as it makes the selection step
    // over it.
    game().previousState = STATE_LOBBY;
    ui().pauseMenu->selected = 2;
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    ui().DrawMenu(10.0f, 6.425f, ui().pauseMenu);
    EndEffectPass();
    EndFrame();
    EXPECT_EQ(ItemsReading(game().GetString(L"IDS_PAUSED_ENDADVENTURE")), 0) << "hidden in the camp";
    const TextItem* selected = ItemReading(game().GetString(L"IDS_MAINMENU_HELPANDOPTIONS"));
    const TextItem* plain = ItemReading(game().GetString(L"IDS_PAUSED_RESUME"));
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(selected->size, plain->size);
    EXPECT_EQ(selected->colour[1], 0.82f);
    // Rows are 0.65 apart, so row 2 lies 1.3 from row 0; had the rows closed up over the hidden
    // one, the distance would be 0.65.
    EXPECT_NEAR(selected->y - plain->y, 2 * 0.65f, 1e-4f) << "the hidden row keeps its place";
    EXPECT_GT(DrawsWith(402), 0) << "the frame box";
}
