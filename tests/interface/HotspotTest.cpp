/*
 * Tests how mouse hotspots turn a cursor position into menu selections and button presses. A test
 * registers a hotspot in world units under a chosen frame pixel, then runs the hover update and
 * the click handler in that order, and reads back the selected row, the menu player's buttons, the
 * active slider or the save. The hover step comes first because it sets the hovered hotspot from
 * the current cursor. Hotspots stay registered until cleared, so tests that place several clear
 * the list between steps.
 */
#include <gtest/gtest.h>

#include "tests/interface/InterfaceFixture.h"

class HotspotTest : public InterfaceTest {
protected:
    // The cursor at frame pixels (x, y) of a 1280 x 720 window.
    void Cursor(int x, int y) {
        backend.window.cursorX = x;
        backend.window.cursorY = y;
    }
    // The world point under frame pixels (x, y).
    float WorldX(int x) { return gCamera->x - 10.0f + static_cast<float>(x) / 64.0f; }
    // Frame y grows downward and world y upward, hence the minus. Half of 720 / 64 is 5.625, so
    // pixel 360 lands on the camera's y.
    float WorldY(int y) { return gCamera->y + 5.625f - static_cast<float>(y) / 64.0f; }
    void Click(bool right = false) {
        input().mouseState.buttons[right ? 1 : 0] = 0x80;
        ui().UpdateMouseHover();
        ui().HandleMouseClicks();
        input().mouseState.buttons[right ? 1 : 0] = 0;
        // Clearing the remembered buttons lets the next Click start as a fresh press, which tests
        // that click repeatedly rely on.
        ui().prevLeftButton = ui().prevRightButton = 0;
    }
    PlayerInput& Menu() { return input().players[game().menuPlayer]; }
};

TEST_F(HotspotTest, HitTestIncludesTheEdges) {
    SettleIn(STATE_MAINMENU);
    // The height comes before the width here: 1 high and 4 wide around (20, 50) accepts x from 18
    // to 22 and y from 49.5 to 50.5.
    MouseHotspot* h = ui().AddHotspot(0, 20.0f, 50.0f, 1.0f, 4.0f, 2);
    ASSERT_NE(h, nullptr);
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{20.0f, 50.0f, true},   {22.0f, 50.5f, true},   {18.0f, 49.5f, true},
                          {22.01f, 50.0f, false}, {20.0f, 50.51f, false}, {17.9f, 49.4f, false}};
    for (const Case& c : cases) {
        ui().mouseX = c.x;
        ui().mouseY = c.y;
        EXPECT_EQ(ui().CursorInside(*h), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(HotspotTest, NoHotspotsInPlayButTheCharacterSelectsBack) {
    struct Case {
        int32_t state;
        int32_t kind;
        bool accepted;
    };
    const Case cases[] = {{STATE_PLAYING, 0, false},          {STATE_LOBBY, BUTTON_B, false},
                          {STATE_CHARSELECT, BUTTON_B, true}, {STATE_CHARSELECT, BUTTON_A, false},
                          {STATE_MAINMENU, 0, true},          {STATE_PAUSED, HOTSPOT_SLIDER, true}};
    for (const Case& c : cases) {
        SettleIn(c.state);
        ui().ClearHotspots();
        EXPECT_EQ(ui().AddHotspot(c.kind, 0, 0, 1, 1, -1) != nullptr, c.accepted)
            << c.state << " kind " << c.kind;
    }
    SettleIn(STATE_MAINMENU);
    ui().ClearHotspots();
    // The list was cleared just above, so this loop fills it exactly to its limit and the next add
    // has to fail.
    for (int i = 0; i < kMaxHotspots; ++i) ASSERT_NE(ui().AddHotspot(0, 0, 0, 1, 1, i), nullptr);
    EXPECT_EQ(ui().AddHotspot(0, 0, 0, 1, 1, 0), nullptr) << "the 33rd is refused";
}

TEST_F(HotspotTest, HoverSelectsARowOnlyWhenTheMouseMoved) {
    SettleIn(STATE_PAUSED);
    ui().currentMenu = ui().pauseMenu;
    ui().pauseMenu->selected = 0;
    Cursor(640, 360);
    ui().AddHotspot(0, WorldX(640), WorldY(360), 1.0f, 4.0f, 3);
    ui().UpdateMouseHover();
    EXPECT_EQ(ui().pauseMenu->selected, 3);
    EXPECT_EQ(ui().hoveredHotspot, ui().hotspots[0]);
    ui().ClearHotspots();
    ui().pauseMenu->selected = 1;  // the keys moved it
    // The same row is offered again under an unmoved cursor, so hovering is still reported while
    // the selection stays where the keys left it.
    ui().AddHotspot(0, WorldX(640), WorldY(360), 1.0f, 4.0f, 3);
    ui().UpdateMouseHover();
    EXPECT_EQ(ui().pauseMenu->selected, 1) << "a resting cursor does not fight the keys";
    EXPECT_TRUE(ui().hovering);
}

TEST_F(HotspotTest, AClickOnARowPressesAForTheMenuPlayer) {
    SettleIn(STATE_PAUSED);
    Cursor(640, 360);
    ui().AddHotspot(0, WorldX(640), WorldY(360), 1.0f, 4.0f, 2);
    Click();
    EXPECT_EQ(Menu().down[BUTTON_A], 1);
    EXPECT_EQ(ui().hoveredHotspot, nullptr) << "the hover is forgotten";
}

TEST_F(HotspotTest, AGlyphThatNamesNoButtonPressesNothing) {
    SettleIn(STATE_PAUSED);
    Cursor(640, 360);
    ui().AddHotspot(-1, WorldX(640), WorldY(360), 1.0f, 4.0f, -1);
    // Menu() returns a reference, so the state must be copied here; otherwise the loop below would
    // compare the input with itself.
    PlayerInput before = Menu();
    Click();
    for (int b = 0; b < 6; ++b) EXPECT_EQ(Menu().down[b], before.down[b]);
    EXPECT_EQ(Menu().menuDown[0], before.menuDown[0]);
    // A glyph of a button presses that button.
    ui().AddHotspot(BUTTON_X, WorldX(640), WorldY(360), 1.0f, 4.0f, -1);
    Click();
    EXPECT_EQ(Menu().down[BUTTON_X], 1);
}

TEST_F(HotspotTest, ARightClickIsBackOutsidePlay) {
    SettleIn(STATE_HELPNOPTIONS);
    Click(true);
    EXPECT_EQ(Menu().down[BUTTON_B], 1);
    // The press is cleared by hand so that a leftover 1 from the first click cannot pass for a
    // press during play.
    Menu().down[BUTTON_B] = 0;
    SettleIn(STATE_PLAYING);
    Click(true);
    EXPECT_EQ(Menu().down[BUTTON_B], 0);
}

TEST_F(HotspotTest, ADraggedSliderMovesInStepsOfFourAndStaysInRange) {
    SettleIn(STATE_HELPNOPTIONS);
    ui().currentMenu = ui().settingsMenu;
    Cursor(640, 300);
    ui().AddHotspot(HOTSPOT_SLIDER, WorldX(640), WorldY(300), 1.0f, 6.0f, 2);
    // The button is set directly instead of through Click, which would release it: the drag has to
    // last across all the cases below.
    input().mouseState.buttons[0] = 0x80;
    ui().UpdateMouseHover();
    ui().HandleMouseClicks();
    ASSERT_EQ(ui().activeSlider, ui().sliders[2]);
    EXPECT_EQ(ui().settingsMenu->selected, 2);
    struct Case {
        int cursorX;
        int value;
    };
    // World x 10 to 16 spans the range; with the camera at x 10 that is frame x 640 to 1024.
    const Case cases[] = {{640, 0}, {300, 0}, {832, 48}, {840, 52}, {1000, 92}, {1024, 100}, {2000, 100}};
    for (const Case& c : cases) {
        // With the hotspots gone, the slider must keep following the cursor purely because it is
        // the active one.
        ui().ClearHotspots();
        gCamera->x = 10.0f;
        Cursor(c.cursorX, 300);
        ui().UpdateMouseHover();
        ui().HandleMouseClicks();
        // Frame x 832 is 192 / 384 of the way, or 50, which drops to the step of four below it,
        // 48. Frame x 1000 gives 93.75 and so 92, while 300 and 2000 are held at the ends.
        EXPECT_EQ(ui().sliders[2]->value, c.value) << c.cursorX;
        EXPECT_EQ(game().saveData.brightness, c.value);
    }
    EXPECT_NEAR(ui().brightness, 1.0f, 1e-6f);
    input().mouseState.buttons[0] = 0;
    ui().HandleMouseClicks();
    EXPECT_EQ(ui().activeSlider, nullptr) << "released";
}

TEST_F(HotspotTest, TheDogTurnsIntoASecretAtTheHundredthClick) {
    SettleIn(STATE_HELPNOPTIONS);
    ui().currentMenu = ui().settingsMenu;
    Cursor(640, 360);
    for (int i = 0; i < 101; ++i) {
        ui().AddHotspot(HOTSPOT_DAMSEL, WorldX(640), WorldY(360), 1.0f, 1.0f, 2);
        // A click leaves the choice closed, so it is opened again before each one.
        ui().damselChoiceOpen = 1;
        Click();
        ui().ClearHotspots();
    }
    EXPECT_EQ(ui().dogClicks, 101);
    EXPECT_EQ(game().damselSetting, 2);
    EXPECT_EQ(ui().damselChoiceOpen, 0);
    EXPECT_EQ(ui().settingsMenu->selected, 4);
}

TEST_F(HotspotTest, AMenuRowsHotspotCoversItsDrawnText) {
    SettleIn(STATE_PAUSED);
    game().previousState = STATE_PLAYING;
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    ui().DrawMenu(10.0f, 6.425f, ui().pauseMenu);
    EndEffectPass();
    EndFrame();
    // Drawing the menu is also what registers its hotspots, so no AddHotspot call is needed here.
    ASSERT_EQ(ui().hotspotCount, 5) << "one a row";
    const TextItem* resume = ItemReading(game().GetString(L"IDS_PAUSED_RESUME"));
    ASSERT_NE(resume, nullptr);
    const MouseHotspot& h = *ui().hotspots[0];
    EXPECT_EQ(h.value, 0);
    EXPECT_NEAR(h.height, 0.75f * resume->size, 1e-5f);
    EXPECT_NEAR(h.x, gCamera->x - 10.0f + 10.0f, 0.5f) << "centred on the row";
}
