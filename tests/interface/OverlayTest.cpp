/*
 * Runs the overlay drawing through the interface fixture and checks what it left behind: the trace
 * of named blocks, the listed text items and the draws logged by the device. The trace tests put
 * the game in a state with SettleIn, then overwrite the fields under test, run OverlayFrame and
 * read the trace. The brightness, cursor and layer tests open a frame and an effect pass
 * themselves and call a single drawing method, so the log holds just that method's work. The mouse
 * position test draws nothing and only compares coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "tests/interface/InterfaceFixture.h"

using OverlayTest = InterfaceTest;

// Which blocks of the overlay run for a state (entered from previous), in order.
struct OverlayCase {
    // Printed on failure, since the numeric state alone would not tell apart rows that share one.
    const char* name;
    int32_t state;
    // Matters where a state draws over the one it came from: the two pause rows differ in nothing
    // else, yet expect different blocks.
    int32_t previous;
    int32_t subState;
    // The complete expected sequence; a missing, extra, repeated or swapped block makes the
    // comparison fail.
    std::vector<std::string> blocks;
};

// Pins the block order by comparing the whole trace. Order is what decides which block covers
// which, so a new block has to be added here at its exact place for the states that run it.
TEST_F(OverlayTest, BlocksRunInTheirOrderForEachState) {
    // Paused or fading out, the overlay follows the previous state. A pause entered from
    // STATE_PLAYING still expects hud-money and player-panels, while one entered from STATE_LOBBY
    // expects journal-pickup-hint instead. The lobby rows list offscreen-markers twice on purpose,
    // because the block runs twice there.
    const OverlayCase cases[] = {
        {"play",
         STATE_PLAYING,
         STATE_LEVEL_FADE_IN,
         SUB_NORMAL,
         {"hud-money", "player-panels", "offscreen-markers", "messages", "texts"}},
        {"tutorial",
         STATE_TUTORIAL,
         STATE_LEVEL_FADE_IN,
         SUB_NORMAL,
         {"hud-money", "player-panels", "offscreen-markers", "messages", "texts"}},
        {"camp",
         STATE_LOBBY,
         STATE_LEVEL_FADE_IN,
         SUB_NORMAL,
         {"offscreen-markers", "offscreen-markers", "messages", "texts"}},
        {"pause",
         STATE_PAUSED,
         STATE_PLAYING,
         SUB_NORMAL,
         {"pause-dim", "tutorial-pages", "hud-money", "player-panels", "offscreen-markers", "messages",
          "texts"}},
        {"camp pause",
         STATE_PAUSED,
         STATE_LOBBY,
         SUB_NORMAL,
         {"pause-dim", "journal-pickup-hint", "offscreen-markers", "messages", "texts"}},
        {"fade out after the tunnel",
         STATE_LEVEL_FADE_OUT,
         STATE_TUNNEL,
         SUB_NORMAL,
         {"offscreen-markers", "messages", "level-complete", "texts"}},
        {"fade out of a level",
         STATE_LEVEL_FADE_OUT,
         STATE_PLAYING,
         SUB_NORMAL,
         {"hud-money", "player-panels", "offscreen-markers", "messages", "texts"}},
        {"tunnel",
         STATE_TUNNEL,
         STATE_LEVEL_FADE_IN,
         SUB_NORMAL,
         {"offscreen-markers", "messages", "level-complete", "texts"}},
        {"deathmatch",
         STATE_DEATHMATCH,
         STATE_LEVEL_FADE_IN,
         SUB_NORMAL,
         {"dm-splash-layer", "player-panels", "offscreen-markers", "messages", "texts"}},
        {"loading", STATE_LOADING, STATE_PLAYING, SUB_NORMAL, {"loading-layer", "messages", "texts"}},
        {"help",
         STATE_HELPNOPTIONS,
         STATE_MAINMENU,
         SUB_NORMAL,
         {"menu-backdrop", "messages", "help-and-options", "texts"}},
        {"arena select",
         STATE_ARENA_SELECT,
         STATE_MAINMENU,
         SUB_NORMAL,
         {"dm-backdrop", "messages", "deathmatch-setup", "texts"}},
        {"journal", STATE_JOURNAL, STATE_PLAYING, SUB_NORMAL, {"messages", "journal-screen", "texts"}},
        {"game over", STATE_GAMEOVER, STATE_PLAYING, SUB_NORMAL, {"messages", "game-over", "texts"}},
        {"inside ending",
         STATE_ENDING_INSIDE,
         STATE_PLAYING,
         SUB_ENDING_DIALOGUE,
         {"hud-layer", "messages", "yang-ending", "texts"}},
        {"intro", STATE_INTRO, STATE_SPLASH, SUB_NORMAL, {"messages", "intro-lines", "texts"}},
        {"camp start",
         STATE_LOBBY,
         STATE_LEVEL_FADE_IN,
         SUB_LEAVE,
         {"offscreen-markers", "offscreen-markers", "messages", "camp-start", "texts"}},
        {"tutorial pictures",
         STATE_LEVEL_FADE_IN,
         STATE_MAINMENU,
         SUB_TO_TUTORIAL,
         {"tutorial-pictures", "messages", "texts"}},
    };
    for (const OverlayCase& c : cases) {
        // Comes before the assignments below, so nothing it sets can replace the values of the
        // case.
        SettleIn(c.state);
        game().previousState = c.previous;
        game().subState = c.subState;
        // With no current menu the "menu" block stays out of the trace, which is why no row lists
        // it.
        ui().currentMenu = nullptr;
        ui().nextState = kNoNextState;
        OverlayFrame();
        // Only the first count entries of steps belong to this frame. Copying them into strings
        // lets one comparison check names, order and length together.
        std::vector<std::string> ran(ui().overlayTrace.steps,
                                     ui().overlayTrace.steps + ui().overlayTrace.count);
        EXPECT_EQ(ran, c.blocks) << c.name;
    }
}

// Uses a non-null currentMenu in both halves, so the missing "menu" block in the second half comes
// from the state and not from an absent menu.
TEST_F(OverlayTest, TheCurrentMenuIsDrawnUnlessTheStateHasItsOwnScreen) {
    SettleIn(STATE_MAINMENU);
    ui().currentMenu = ui().playMenu;
    OverlayFrame();
    EXPECT_TRUE(ui().overlayTrace.Has("play-description"));
    // The menu has to come directly before the texts block, with nothing in between.
    EXPECT_EQ(ui().overlayTrace.IndexOf("menu") + 1, ui().overlayTrace.IndexOf("texts"));
    EXPECT_EQ(ItemsReading(game().GetString(L"IDS_MAINMENU_ADVENTURE")), 1);

    SettleIn(STATE_HELPNOPTIONS);
    ui().currentMenu = ui().helpMenu;
    OverlayFrame();
    EXPECT_FALSE(ui().overlayTrace.Has("menu")) << "help and options draws its menu itself";
}

// A pending dialog takes the place of the menu and of the text items, while the blocks of the
// paused game beneath it still run.
TEST_F(OverlayTest, ADialogOverThePauseMenuIsTheOnlyTextOfItsFrame) {
    SettleIn(STATE_PAUSED);
    game().previousState = STATE_PLAYING;
    ui().currentMenu = ui().pauseMenu;
    // A lifetime of 200 is far more than one frame uses up, so the line can only be gone
    // afterwards because it was deleted.
    texts().AddText(L"a message line", 10, 9.5f, false, 0.75f, 0)->lifetime = 200;
    game().pendingDialog = DIALOG_UNSAVED;
    OverlayFrame();
    const OverlayTrace& trace = ui().overlayTrace;
    EXPECT_TRUE(trace.Has("pause-dim"));
    EXPECT_TRUE(trace.Has("hud-money"));
    EXPECT_TRUE(trace.Has("dialog"));
    EXPECT_FALSE(trace.Has("menu"));
    EXPECT_EQ(ItemsReading(L"a message line"), 0) << "every text item was deleted first";
    // The pause menu is current but adds no text in this frame, whereas the dialog's own answer is
    // listed once.
    EXPECT_EQ(ItemsReading(game().GetString(L"IDS_PAUSED_RESUME")), 0);
    EXPECT_EQ(ItemsReading(game().GetString(L"IDS_GUIDE_YES")), 1);
}

// One screen condition per row, with whether a pending dialog may appear under it.
struct DialogWaitCase {
    const char* name;
    float fade;
    // The limit lies between two rows: at 1100 the dialog still waits, at 1101 it shows.
    float iris;
    int32_t subState;
    // Copied to the interface only for STATE_TITLE rows; elsewhere the value is not used.
    float titleReveal;
    int32_t state;
    bool shown;
};

TEST_F(OverlayTest, ADialogWaitsForASettledScreen) {
    // Each row that expects no dialog differs from a passing row in a single condition, so a
    // failure names the check that broke. The title rows form their own pair, 0.5 against 0.0 in
    // titleReveal.
    const DialogWaitCase cases[] = {
        {"settled", 0.0f, kIrisOpen, SUB_NORMAL, 0.0f, STATE_MAINMENU, true},
        {"still fading", 0.2f, kIrisOpen, SUB_NORMAL, 0.0f, STATE_MAINMENU, false},
        {"iris closing", 0.0f, 1100.0f, SUB_NORMAL, 0.0f, STATE_MAINMENU, false},
        {"iris just open", 0.0f, 1101.0f, SUB_NORMAL, 0.0f, STATE_MAINMENU, true},
        {"entering", 0.0f, kIrisOpen, SUB_ENTER, 0.0f, STATE_MAINMENU, false},
        {"leaving", 0.0f, kIrisOpen, SUB_LEAVE, 0.0f, STATE_MAINMENU, false},
        {"title revealing", 0.0f, kIrisOpen, SUB_NORMAL, 0.5f, STATE_TITLE, false},
        {"title revealed", 0.0f, kIrisOpen, SUB_NORMAL, 0.0f, STATE_TITLE, true},
        {"loading", 0.0f, kIrisOpen, SUB_NORMAL, 0.0f, STATE_LOADING, false},
        {"level fade in", 0.0f, kIrisOpen, SUB_NORMAL, 0.0f, STATE_LEVEL_FADE_IN, false},
    };
    for (const DialogWaitCase& c : cases) {
        SettleIn(c.state);
        ui().fadeOverlay->alpha = c.fade;
        game().irisRadius = c.iris;
        game().subState = c.subState;
        // Set again for every row, so the result does not depend on what the previous frame did
        // with the dialog.
        game().pendingDialog = DIALOG_RESET_SAVE;
        if (c.state == STATE_TITLE) {
            ui().titleReveal = c.titleReveal;
            ui().titleCountdown = 1;  // no title prompt
        }
        OverlayFrame();
        EXPECT_EQ(ui().overlayTrace.Has("dialog"), c.shown) << c.name;
    }
}

// A brightness setting with the number of draws it causes and the opacity of that draw.
struct BrightnessCase {
    float brightness;
    int draws;
    // Compared only when a draw is expected; the 0.0 of the neutral row is a filler.
    float opacity;
};

// Brightness 0.5 is neutral and draws nothing. Above it the expected values fit 0.35 x (brightness
// - 0.5): 1.0 gives 0.175 and 0.8 gives 0.105. At 0.0 the overlay reaches 0.425, so the dark end
// is stronger than the bright one.
TEST_F(OverlayTest, BrightnessLaysWhiteOrBlackOverTheFrame) {
    const BrightnessCase cases[] = {{0.5f, 0, 0.0f}, {1.0f, 1, 0.175f}, {0.0f, 1, 0.425f}, {0.8f, 1, 0.105f}};
    // The overlay is kept on the camera by the fade's ease.
    ui().fadeOverlay->x = gCamera->x;
    ui().fadeOverlay->y = gCamera->y;
    for (const BrightnessCase& c : cases) {
        ui().brightness = c.brightness;
        // Differs from the expected opacities, so a draw that used the fade level by mistake would
        // be noticed, and so would a method that failed to restore it.
        ui().fadeOverlay->alpha = 0.3f;
        device().ClearLog();
        BeginFrame();
        BeginEffectPass(kPassOverlay);
        ui().DrawBrightnessOverlay(true);
        EndEffectPass();
        EndFrame();
        // An assertion rather than an expectation, because draws[0] is read next and must exist.
        ASSERT_EQ(static_cast<int>(device().draws.size()), c.draws) << c.brightness;
        if (c.draws) {
            EXPECT_NEAR(device().draws[0].opacity, c.opacity, 1e-5f) << c.brightness;
        }
        EXPECT_EQ(ui().fadeOverlay->alpha, 0.3f) << "the fade level is kept";
    }
    // Brightness is still 0.8 from the last row, which alone would give 0.105; the pending reset
    // overrides it with full opacity.
    ui().displayResetPending = 1;
    device().ClearLog();
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    ui().DrawBrightnessOverlay(true);
    EndEffectPass();
    EndFrame();
    ASSERT_EQ(device().draws.size(), 1u);
    EXPECT_EQ(device().draws[0].opacity, 1.0f) << "black until the display is reset";
}

// Window coordinates are scaled to a frame 1280 wide and 720 high, centred vertically. In a
// 640x360 window the cursor doubles from 320,180 to 640,360. At 1280x1024 the spare height is 1024
// - 720 = 304, so 152 is taken off: row 0 becomes -152 and row 1023 becomes 871. Results outside 0
// to 719 are therefore valid and are not clamped.
TEST_F(OverlayTest, MousePositionFillsTheWindowWidthAndCentresTheFrame) {
    struct Case {
        int width, height, cursorX, cursorY, x, y;
    };
    const Case cases[] = {
        {1280, 720, 640, 360, 640, 360},
        {640, 360, 320, 180, 640, 360},
        {1280, 1024, 0, 0, 0, -152},          // a band above the frame
        {1280, 1024, 1279, 1023, 1279, 871},  // and one below
    };
    for (const Case& c : cases) {
        Config::screenWidth = c.width;
        Config::screenHeight = c.height;
        backend.window.cursorX = c.cursorX;
        backend.window.cursorY = c.cursorY;
        int32_t x = 0, y = 0;
        GetMousePosition(x, y);
        EXPECT_EQ(x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(y, c.y) << c.width << "x" << c.height;
    }
}

// Draws the cursor once per step without moving it, so the idle count grows from call to call.
TEST_F(OverlayTest, AnIdleCursorInPlayFadesAndHides) {
    input().mousePresent = 1;
    backend.window.cursorX = 640;
    backend.window.cursorY = 360;
    SettleIn(STATE_PLAYING);
    std::vector<float> alphas;
    for (int step = 0; step < 210; ++step) {
        device().ClearLog();
        BeginFrame();
        BeginEffectPass(kPassOverlay);
        ui().DrawMouseCursor();
        EndEffectPass();
        EndFrame();
        // A step without a draw is stored as -1, which cannot be mistaken for a cursor faded to
        // opacity 0.
        alphas.push_back(device().draws.empty() ? -1.0f : device().draws[0].opacity);
    }
    EXPECT_EQ(alphas[0], 1.0f);
    EXPECT_EQ(alphas[174], 1.0f);
    EXPECT_LT(alphas[176], 1.0f) << "fading from step 175";
    EXPECT_EQ(alphas[200], -1.0f) << "hidden after 200";
    // Outside play the idle count stands still.
    ui().cursorIdleTicks = 360;
    SettleIn(STATE_MAINMENU);
    ui().DrawMouseCursor();
    EXPECT_EQ(ui().cursorIdleTicks, 360);
    // Far outside the window it is not drawn.
    ui().cursorIdleTicks = 0;
    backend.window.cursorX = 3000;
    device().ClearLog();
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    ui().DrawMouseCursor();
    EndEffectPass();
    EndFrame();
    EXPECT_TRUE(device().draws.empty());
}

// Builds three props with one texture: a plain and an additive one on the drawn layer, and one on
// another layer that must stay out of the log.
TEST_F(OverlayTest, PropsOfALayerAreUpdatedAndDrawnAdditiveOnesInTheirOwnPass) {
    // A layer of its own, so the props the scene set-up built stay out of the count.
    constexpr int32_t kTestLayer = 47;
    auto* plain = new EntityBackground(0, 0, 2, 2);
    plain->layer = kTestLayer;
    plain->texture = game().textureManager->FindById(402);
    auto* glow = new EntityBackground(0, 0, 2, 2);
    glow->layer = kTestLayer;
    glow->isAdditive = 1;
    glow->texture = plain->texture;
    auto* other = new EntityBackground(0, 0, 2, 2);
    other->layer = LAYER_SAVING;
    other->texture = plain->texture;
    for (Entity* p : {static_cast<Entity*>(plain), static_cast<Entity*>(glow), static_cast<Entity*>(other)}) {
        p->x = gCamera->x;
        p->y = gCamera->y;
        // Appended directly, with propCount as the next free index; nothing here checks the list's
        // capacity.
        ui().props[ui().propCount++] = p;
    }
    BeginFrame();
    BeginEffectPass(kPassNear);
    ui().DrawLayer(kTestLayer, false);
    EndEffectPass();
    EndFrame();
    ASSERT_EQ(device().draws.size(), 2u) << "only the drawn layer";
    EXPECT_EQ(device().draws[0].pass, kPassNear);
    // DrawLayer was called inside kPassNear, yet the additive prop is logged under kPassAdditive
    // and after the plain one.
    EXPECT_EQ(device().draws[1].pass, kPassAdditive);
}
