// The menu and screen states through the real handlers, InputManager and
// interface frame operations: the road from the first start's language choice
// through the options and the camp into the first level, the title's start,
// the main menu's entry and its way back to the title, the arena choice and
// back, the character selection's start and back-out, the pause, the splash,
// the autosave notice and the leaderboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureRecord.h"
#include "game/EntityActive.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/MenuScreens.h"

namespace ms = menu_screens;

class MenuStatesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ms::stateTrace = &trace;
    }
    void TearDown() override {
        ms::stateTrace = nullptr;
        GameFixture::TearDown();
    }
    void Press(int pad, ms::Pad button) { ms::Press(backend.input, pad, button); }
    bool StepUntilState(int32_t state, int limit = 600) {
        return ms::StepUntil([&] { return game().state == state; }, limit);
    }
    // The run's states in the order they came, without repeats.
    std::vector<int32_t> trace;
};

// A first start: no language configured yet, so the game opens on the choice.
class FirstStartTest : public MenuStatesTest {
protected:
    FirstStartTest() { configuredLanguage = -1; }
    void SetUp() override {
        MenuStatesTest::SetUp();
        SetSaveFolder("Data");
    }
    void TearDown() override {
        SetSaveFolder("Data");
        MenuStatesTest::TearDown();
    }
    std::string ReadConfigFile() {
        std::ifstream in("Data/config.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The pad's player set down on a door of the level, then the door button.
    bool TakeTheDoorAt(float doorX, float doorY) {
        EntityPlayer* hero = game().players[0];
        if (!hero) return false;
        if (!ms::StepUntil([&] { return hero->controllable && !hero->scripted && hero->onGround; }, 900))
            return false;
        hero->x = doorX;
        hero->y = doorY;
        hero->velocityX = hero->velocityY = 0.0f;
        if (!ms::StepUntil([&] { return hero->onGround != 0; }, 60)) return false;
        backend.input.Pad(0).rightShoulder = true;
        ms::Step();
        backend.input.Pad(0).rightShoulder = false;
        return ms::StepUntil([&] { return hero->counterB > 0; }, 20);
    }
};

TEST_F(FirstStartTest, FromTheLanguageChoiceThroughTheOptionsAndTheCampIntoTheFirstLevel) {
    std::filesystem::remove("Data/config.txt");
    SaveData earlier;
    earlier.SetDefaults();
    earlier.campProgress = 2;  // the camp's door stands open to a returning player
    ASSERT_TRUE(WriteSaveBlock(earlier));
    trace.push_back(game().state);

    // The choice: one flag to the right is French, A takes it.
    ASSERT_EQ(ui().languageChoiceOpen, 1);
    ASSERT_TRUE(ms::StepUntil([&] { return ui().introTicks >= 100; }, 60));
    Press(0, ms::Pad::Right);
    EXPECT_EQ(game().language, 1);
    Press(0, ms::Pad::A);
    ASSERT_TRUE(StepUntilState(STATE_INTRO, 100));
    EXPECT_NE(ReadConfigFile().find("Language:\n1\n"), std::string::npos) << ReadConfigFile();
    const std::wstring frenchHelp = ui().helpMenu->title;

    // The intro's walk, skipped with start, hands over to the title.
    ASSERT_TRUE(ms::StepUntil([&] { return game().subState == SUB_NORMAL; }, 10));
    for (int i = 0; i < 30; ++i) ms::Step();
    Press(0, ms::Pad::Start);
    ASSERT_TRUE(StepUntilState(STATE_TITLE, 300));
    ASSERT_TRUE(ms::StepUntil([&] { return ui().titleReveal == 0.0f; }, 600));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));

    // Help and options, the settings page, the language row: back to English.
    ASSERT_TRUE(ms::MainMenuToOptions(backend.input));
    ASSERT_TRUE(ms::OptionsToPage(backend.input, 2, 2));
    ASSERT_TRUE(ms::SelectRow(backend.input, 3));
    Press(0, ms::Pad::A);
    ASSERT_EQ(ui().languageChoiceOpen, 1);
    backend.input.Pad(0).dpadLeft = true;
    ms::Step();
    backend.input.Pad(0) = platform::PadState{};
    ms::Step();
    EXPECT_EQ(game().language, 0);
    EXPECT_EQ(ui().helpMenu->title, frenchHelp) << "the texts change only once the choice is taken";
    Press(0, ms::Pad::A);
    EXPECT_EQ(ui().languageChoiceOpen, 0);
    EXPECT_NE(ui().helpMenu->title, frenchHelp) << "rebuilt in the new language";
    EXPECT_EQ(std::wstring(ui().helpMenu->title), std::wstring(game().GetString(L"IDS_HELP_AND_OPTIONS")));
    EXPECT_EQ(std::wstring(ui().mainMenu->ItemAt(0)->text),
              std::wstring(game().GetString(L"IDS_MAINMENU_PLAYGAME")));
    for (int i = 0; i < 12; ++i) ms::Step();
    Press(0, ms::Pad::B);  // back to the list, which saves the change
    EXPECT_EQ(ui().helpPage, -1);
    EXPECT_NE(ReadConfigFile().find("Language:\n0\n"), std::string::npos) << ReadConfigFile();
    Press(0, ms::Pad::B);  // and out to the main menu
    ASSERT_TRUE(ms::StepUntil(
        [&] { return game().state == STATE_MAINMENU && ms::ScreenStands() && ui().mainMenu->alpha >= 1.0f; },
        600));

    // Two players join and start: the run loads the camp, whose door leads
    // into the first level.
    ASSERT_TRUE(ms::MainMenuToCharacterSelect(backend.input));
    ASSERT_TRUE(ms::JoinTwoPlayers(backend.input));
    EXPECT_EQ(game().menuPlayer, 0) << "the first to join leads the menus";
    ASSERT_TRUE(ms::StartRun(backend.input));
    EXPECT_EQ(game().subState, SUB_TO_LOBBY);
    EXPECT_EQ(game().previousState, STATE_CHARSELECT);
    ASSERT_TRUE(
        ms::StepUntil([&] { return game().state == STATE_LOBBY && game().irisRadius >= kIrisOpen; }, 900));
    EXPECT_EQ(game().playersSpawned, 2);
    EXPECT_TRUE(ui().charSlots[0].ready && ui().charSlots[1].ready);
    EXPECT_NE(ui().charSlots[0].character, ui().charSlots[1].character);
    ASSERT_NE(game().players[1], nullptr);
    ASSERT_TRUE(TakeTheDoorAt(game().level->exitX, game().level->exitY)) << "the camp's main door";
    ASSERT_TRUE(
        ms::StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }, 900));
    EXPECT_EQ(game().levelNumber, 1);

    // Each built level fades in as a state of its own, the camp too.
    const std::vector<int32_t> expected = {
        STATE_LANGUAGE_SELECT, STATE_INTRO,        STATE_TITLE,         STATE_TO_MAINMENU,
        STATE_MAINMENU,        STATE_HELPNOPTIONS, STATE_MAINMENU,      STATE_CHARSELECT,
        STATE_LOADING,         STATE_LOBBY,        STATE_LEVEL_FADE_IN, STATE_LOBBY,
        STATE_LOADING,         STATE_PLAYING,      STATE_LEVEL_FADE_IN, STATE_PLAYING};
    EXPECT_EQ(trace, expected);
}

// The save is read on the title, where no message shows: the notice that a
// player's damaged controls were replaced waits for the first level.
TEST_F(FirstStartTest, DamagedControlsReadOnTheTitleAreToldInTheFirstLevel) {
    SaveData spoiled;
    spoiled.SetDefaults();
    spoiled.plays = 5;
    spoiled.padBindings[1][5] = 8;  // no pad has a ninth button
    ASSERT_TRUE(WriteSaveBlock(spoiled));
    ASSERT_TRUE(ms::EnterTitle(true));
    Press(0, ms::Pad::Start);
    EXPECT_EQ(game().saveData.plays, 5) << "the title read the save";
    EXPECT_EQ(input().players[1].padMap, kDefaultPlayerPadMap) << "that player has the default controls";
    const std::wstring told = game().GetString(L"IDS_CONTROLS_RESTORED");
    EXPECT_EQ(ui().messageLine1[0], L'\0') << "no message shows on the title";
    ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 200));
    for (int i = 0; i < 60; ++i) ms::Step();
    EXPECT_EQ(ui().messageItem1, nullptr) << "nor in the main menu";

    ASSERT_TRUE(ms::PlayFirstLevel(backend.input, 1));
    ASSERT_NE(ui().messageItem1, nullptr) << "told once the level shows messages";
    const std::wstring shown = ui().messageItem1->text;
    EXPECT_NE(shown.find(told), std::wstring::npos) << "shown: " << std::string(shown.begin(), shown.end());
    EXPECT_NE(shown.find(L"2"), std::wstring::npos) << "which player";
    EXPECT_EQ(ui().heldMessage[0], L'\0') << "told once";
}

TEST_F(MenuStatesTest, TheTitleTakesStartOnlyOnceRevealedAndOnlyOnce) {
    game().state = STATE_TITLE;
    game().subState = SUB_NORMAL;
    ms::Step();
    ASSERT_NE(ui().titleReveal, 0.0f);
    Press(0, ms::Pad::Start);
    EXPECT_EQ(ui().titleCountdown, 0) << "ignored while the title is still being revealed";

    ASSERT_TRUE(ms::StepUntil([&] { return ui().titleReveal == 0.0f; }, 600));
    Press(0, ms::Pad::A);
    const int32_t after = ui().titleCountdown;
    EXPECT_GT(after, 90);
    Press(0, ms::Pad::Start);
    EXPECT_EQ(ui().titleCountdown, after - 2) << "a second press during the countdown does nothing";
    ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 100));
}

TEST_F(MenuStatesTest, OpeningTheMainMenuFromTheTitleClearsTheJoinedPlayersAndTheWinner) {
    for (PlayerRecord& record : game().playerRecords) record.joined = 1;
    game().deathmatchWinner = 2;
    game().state = STATE_TO_MAINMENU;
    ms::Step();
    ms::Step();
    EXPECT_EQ(game().state, STATE_MAINMENU);
    EXPECT_EQ(game().subState, SUB_NORMAL);
    for (const PlayerRecord& record : game().playerRecords) EXPECT_EQ(record.joined, 0);
    EXPECT_EQ(game().deathmatchWinner, -1);
    EXPECT_EQ(ui().currentMenu, ui().mainMenu);
    EXPECT_EQ(game().previousState, -1);
}

TEST_F(MenuStatesTest, TheMainMenuHasEverySheetOfItsDoorwayLoaded) {
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    // The doorway's dust rings share their sheet with the title's: the title's
    // group is let go of on the way in, and a sheet without its texture would
    // draw as a black square over the whole doorway.
    int scenePieces = 0;
    for (int i = 0; i < ui().propCount && i < kMaxProps; ++i) {
        const auto* prop = static_cast<const EntityBackground*>(ui().props[i]);
        if (!prop || prop->layer != LAYER_SCENE) continue;
        ++scenePieces;
        ASSERT_NE(prop->texture, nullptr) << "prop type " << prop->type;
        EXPECT_NE(prop->texture->texture, nullptr)
            << "prop type " << prop->type << " (" << prop->texture->file << ")";
    }
    EXPECT_GT(scenePieces, 0);
}

TEST_F(MenuStatesTest, BFromTheStandingMainMenuFadesBackToTheTitle) {
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    Press(0, ms::Pad::B);
    EXPECT_EQ(game().subState, SUB_LEAVE);
    EXPECT_EQ(ui().currentMenu, nullptr);
    ASSERT_TRUE(StepUntilState(STATE_TITLE, 100));
    EXPECT_EQ(game().subState, 14) << "the title ran its enter block in the same step";
    EXPECT_EQ(ui().titleReveal, 2.0f);
}

TEST_F(MenuStatesTest, ASecondTraceGoesFromTheMainMenuToTheArenaChoiceAndBackWithB) {
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    trace.clear();
    Press(0, ms::Pad::A);  // play game
    ASSERT_TRUE(ms::StepUntil([&] { return ui().playMenu->alpha >= 1.0f; }, 200));
    backend.input.Pad(0).dpadDown = true;
    ms::Step();
    backend.input.Pad(0) = platform::PadState{};
    ms::Step();
    ASSERT_EQ(ui().playMenu->selected, 1);
    Press(0, ms::Pad::A);  // deathmatch
    ASSERT_TRUE(StepUntilState(STATE_ARENA_SELECT, 300));
    ASSERT_TRUE(
        ms::StepUntil([&] { return ms::ScreenStands() && ui().currentMenu == ui().arenaMenus[0]; }, 300));
    Press(0, ms::Pad::B);  // back out of the arena choice
    ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 300));
    ASSERT_TRUE(ms::StepUntil([&] { return ms::ScreenStands(); }, 300));
    EXPECT_EQ(ui().currentMenu, ui().playMenu) << "back where the deathmatch was chosen";
    EXPECT_EQ(trace, (std::vector<int32_t>{STATE_MAINMENU, STATE_ARENA_SELECT, STATE_MAINMENU}));
}

// The menus on the recording device, each pass of the main loop a step and its
// drawn frame: the hotspots a click is tested against are those the frame drew.
class DrawnMenuTest : public MenuStatesTest {
protected:
    void SetUp() override {
        MenuStatesTest::SetUp();
        platform::WindowDesc desc;
        backend.window.Open(desc);
        ASSERT_EQ(InitDirect3D(), 0);
        ASSERT_EQ(InitScene(), 0);
    }
    void TearDown() override {
        ReleaseRenderTargets();
        MenuStatesTest::TearDown();
        ReleaseSceneResources(true);
    }
    void Frame() {
        game().Step();
        BuildVisibleList();
        BuildLayerLists();
        RenderScene();
    }
    // The frame pixel (x, y) lies inside a hotspot of the last drawn frame.
    bool OnHotspot(int x, int y) const {
        const float wx = gCamera->x - 10.0f + static_cast<float>(x) / 64.0f;
        const float wy = gCamera->y + 5.625f - static_cast<float>(y) / 64.0f;
        for (int i = 0; i < gGame->userInterface->hotspotCount; ++i) {
            const MouseHotspot& h = *gGame->userInterface->hotspots[i];
            if (std::fabs(wx - h.x) <= h.width / 2.0f && std::fabs(wy - h.y) <= h.height / 2.0f) return true;
        }
        return false;
    }
};

// After the intro and the title, as every start goes, the main menu's rows
// show only once the door has opened: in drawn frames, where a text is laid
// out as it is added, never over the closed door.
TEST_F(DrawnMenuTest, AfterTheIntroTheRowsShowOnlyOnceTheDoorHasSunk) {
    ASSERT_TRUE(StepUntilState(STATE_INTRO, 600));
    ASSERT_TRUE(ms::StepUntil([&] { return game().subState == SUB_NORMAL; }, 10));
    for (int i = 0; i < 30; ++i) ms::Step();
    Press(0, ms::Pad::Start);
    ASSERT_TRUE(StepUntilState(STATE_TITLE, 300));
    ASSERT_TRUE(ms::StepUntil([&] { return ui().titleReveal == 0.0f; }, 600));
    Press(0, ms::Pad::Start);
    ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 300));

    const EntityBackground* leaf = nullptr;
    for (int i = 0; i < ui().propCount && i < kMaxProps; ++i) {
        const auto* prop = static_cast<const EntityBackground*>(ui().props[i]);
        if (prop && prop->layer == LAYER_SCENE && prop->type == 404) leaf = prop;
    }
    ASSERT_NE(leaf, nullptr) << "the door leaf";
    const std::wstring play = ui().mainMenu->ItemAt(0)->text;
    // The strongest glyph of the first row in the frame just drawn (-1: not drawn).
    auto rowAlpha = [&] {
        float strongest = -1.0f;
        const TextRenderer& texts = *game().textRenderer;
        for (int i = 0; i < texts.itemCount; ++i) {
            const TextItem& item = *texts.items[i];
            if (play != item.text) continue;
            for (size_t g = 0; g < play.size(); ++g) strongest = std::max(strongest, item.glyphs[g].alpha);
        }
        return strongest;
    };
    int closedFrames = 0;
    float alpha = -1.0f;
    for (int i = 0; i < 900 && alpha < 1.0f; ++i) {
        Frame();
        alpha = rowAlpha();
        if (leaf->y > 1.0f) {
            ++closedFrames;
            ASSERT_LE(alpha, 0.0f) << "a row over the closed door (leaf y " << leaf->y << ", frame " << i
                                   << ")";
        }
    }
    EXPECT_GT(closedFrames, 100) << "the door opens in the menu, not before it";
    EXPECT_GE(alpha, 1.0f) << "the rows show once the door has sunk";
}

TEST_F(DrawnMenuTest, ClicksOutsideEveryHotspotDoNothing) {
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    // Frame pixels in the corners, far from every menu row and glyph.
    const int corners[][2] = {{8, 8}, {1272, 8}, {8, 712}, {1272, 712}};
    // The left button (the right one is the back button anywhere in the menus).
    auto clickAt = [&](int x, int y) {
        backend.window.cursorX = x;
        backend.window.cursorY = y;
        Frame();
        ASSERT_FALSE(OnHotspot(x, y))
            << "the corner (" << x << ", " << y << ") is not clear of the drawn hotspots";
        backend.input.mouse.buttons[0] = 0x80;
        Frame();
        backend.input.mouse.buttons[0] = 0;
        for (int i = 0; i < 12; ++i) Frame();
    };
    Frame();
    int rows = 0;
    for (int i = 0; i < ui().hotspotCount; ++i) rows += ui().hotspots[i]->kind == 0;
    ASSERT_GT(rows, 0) << "the drawn main menu's rows have hotspots";
    for (const auto& c : corners) {
        clickAt(c[0], c[1]);
        EXPECT_EQ(game().state, STATE_MAINMENU);
        EXPECT_EQ(ui().currentMenu, ui().mainMenu);
        EXPECT_EQ(ui().mainMenu->selected, 0);
        EXPECT_EQ(ui().zoomTarget, 0.0f);
    }
    ASSERT_TRUE(ms::MainMenuToCharacterSelect(backend.input));
    Frame();
    int backs = 0;
    for (int i = 0; i < ui().hotspotCount; ++i) backs += ui().hotspots[i]->kind == BUTTON_B;
    ASSERT_GT(backs, 0) << "the drawn back guide has its hotspot";
    for (const auto& c : corners) {
        clickAt(c[0], c[1]);
        EXPECT_EQ(game().state, STATE_CHARSELECT);
        for (const CharSelectSlot& slot : ui().charSlots) EXPECT_EQ(slot.joined, 0);
        EXPECT_EQ(ui().zoomTarget, 0.0f) << "no back-out";
    }
}

// Character selection's start, by hand: the screen has faded out after the
// last confirmation.
class CharSelectStartTest : public MenuStatesTest {
protected:
    void ReadyToStart(int32_t previous) {
        game().state = STATE_CHARSELECT;
        game().subState = SUB_ENTER;
        game().previousState = previous;
        ms::Step();
        for (int i = 0; i < 4; ++i) ui().charSlots[i] = CharSelectSlot{};
        CharSelectSlot& first = ui().charSlots[0];
        first.joined = first.ready = first.settled = 1;
        first.character = 2;
        ui().fadeOverlay->alpha = 1.0f;
        ui().fadeTarget = 1.0f;
    }
};

TEST_F(CharSelectStartTest, EverySlotNotReadyGetsAFreeOpenCharacter) {
    for (int round = 0; round < 20; ++round) {
        ReadyToStart(-1);
        // Only characters 4 and 9 are unlocked.
        for (int32_t& unlocked : game().saveData.charactersUnlocked) unlocked = 0;
        game().saveData.charactersUnlocked[0] = game().saveData.charactersUnlocked[5] = 1;
        game().arenaIndex = 17;
        game().Step();
        ASSERT_EQ(game().state, STATE_LOADING);
        EXPECT_EQ(game().subState, SUB_TO_LOBBY);
        EXPECT_EQ(game().arenaIndex, 17) << "kept across the new run";
        std::set<int32_t> seen;
        for (const CharSelectSlot& slot : ui().charSlots) {
            const int32_t c = slot.character;
            EXPECT_TRUE(c < 4 || c == 4 || c == 9) << "locked character " << c;
            seen.insert(c);
        }
        EXPECT_EQ(seen.size(), 4u) << "two slots never share a character";
        EXPECT_EQ(ui().charSlots[0].character, 2) << "the ready slot keeps its choice";
        EXPECT_EQ(ui().currentMenu, nullptr);
        EXPECT_EQ(ui().fadeOverlay->alpha, 0.0f);
    }
}

TEST_F(CharSelectStartTest, ChoosingTheFourthCharacterMarksTheWhiteCharacterAndADeathmatchLoadsItsArena) {
    ReadyToStart(STATE_DEATHMATCH_SETUP);
    ui().charSlots[0].character = 4;
    game().saveData.charactersUnlocked[0] = 1;
    game().Step();
    ASSERT_EQ(game().state, STATE_LOADING);
    EXPECT_EQ(game().subState, SUB_TO_DEATHMATCH);
    EXPECT_EQ(game().whiteCharacterChosen, 1);
}

TEST_F(CharSelectStartTest, NoStartBeforeTheFadeHasClosed) {
    ReadyToStart(-1);
    ui().fadeOverlay->alpha = 0.5f;
    game().Step();
    EXPECT_EQ(game().state, STATE_CHARSELECT);
}

TEST_F(MenuStatesTest, BackingOutOfCharacterSelectReturnsWhereItWasEntered) {
    struct Case {
        int32_t previous;
        int32_t back;
    };
    for (const Case c : {Case{-1, STATE_MAINMENU}, Case{STATE_DEATHMATCH_SETUP, STATE_DEATHMATCH_SETUP}}) {
        game().state = STATE_CHARSELECT;
        game().subState = SUB_ENTER;
        game().previousState = c.previous;
        ms::Step();
        ASSERT_TRUE(ms::StepUntil([] { return gCamera->zoom == 0.0f; }, 300));
        for (int i = 0; i < 100; ++i) ms::Step();
        Press(0, ms::Pad::B);
        EXPECT_EQ(ui().zoomTarget, 4.0f);
        ASSERT_TRUE(StepUntilState(c.back, 300)) << c.previous;
        EXPECT_EQ(game().subState, SUB_ENTER);
        if (c.back == STATE_MAINMENU) {
            EXPECT_EQ(ui().currentMenu, ui().playMenu);
            EXPECT_EQ(ui().previousMenu, ui().mainMenu);
            EXPECT_NEAR(gCamera->zoom, -4.0f, 0.25f) << "from -4, eased by one frame";
        }
    }
}

TEST_F(MenuStatesTest, ThePauseKeepsItsCameraAndLeavesForTheMainMenuOnceFaded) {
    game().previousState = STATE_PLAYING;
    game().state = STATE_PAUSED;
    game().subState = SUB_ENTER;
    game().menuPlayer = 0;
    game().playerRecords[0].joined = 1;
    ui().currentMenu = ui().pauseMenu;
    ui().savedCameraX = 12.0f;
    ui().savedCameraY = 40.0f;
    ms::Step();
    EXPECT_EQ(game().subState, SUB_NORMAL);
    EXPECT_EQ(gCamera->x, 12.0f);
    EXPECT_EQ(gCamera->y, 40.0f);

    game().state = STATE_PAUSED;
    game().subState = SUB_NORMAL;
    ui().currentMenu = ui().pauseMenu;
    ui().nextState = STATE_MAINMENU;
    ui().fadeTarget = 1.0f;
    ui().fadeOverlay->alpha = 0.9f;
    game().Step();
    EXPECT_EQ(game().state, STATE_PAUSED) << "waits for the fade";
    ui().fadeOverlay->alpha = 0.95f;
    game().Step();
    EXPECT_EQ(game().state, STATE_MAINMENU);
    EXPECT_EQ(game().subState, SUB_ENTER);
    EXPECT_EQ(gCamera->zoom, -4.0f);
}

// A quick tap of START closes the pause in the step that reads it, however
// soon after the pause opened; a tap at once used to read as START held on.
TEST_F(MenuStatesTest, StartTappedInThePauseResumesPlay) {
    ASSERT_TRUE(ms::PauseInFirstLevel(backend.input));
    for (const int wait : {0, 1, 6, 0}) {
        SCOPED_TRACE(wait);
        for (int i = 0; i < wait; ++i) ms::Step();
        ASSERT_EQ(game().state, STATE_PAUSED);
        Press(0, ms::Pad::Start);
        EXPECT_EQ(game().state, STATE_PLAYING) << "resumed in the step that saw the tap";
        EXPECT_EQ(ui().currentMenu, nullptr);
        ms::Step();
        Press(0, ms::Pad::Start);  // and paused again for the next tap
    }
    EXPECT_EQ(game().state, STATE_PAUSED);
}

TEST_F(MenuStatesTest, TheSplashEndsOnStartOrWhenItsTimeIsUp) {
    for (bool press : {true, false}) {
        game().state = STATE_SPLASH;
        game().subState = SUB_NORMAL;
        game().screenFade = 1.0f;
        game().splashTimer = 200;
        // 100 steps of fading in, then the splash stands.
        for (int i = 0; i < 101; ++i) ms::Step();
        ASSERT_EQ(game().screenFade, 0.0f);
        if (press) {
            Press(0, ms::Pad::Start);
            EXPECT_EQ(game().subState, SUB_TO_TITLE);
        }
        ASSERT_TRUE(StepUntilState(STATE_INTRO, press ? 60 : 300)) << press;
        EXPECT_EQ(game().subState, SUB_INTRO_ENTER);
    }
}

TEST_F(MenuStatesTest, TheAutosaveNoticeHandsOverToTheIntroAfterItsTime) {
    game().state = STATE_AUTOSAVE_WARNING;
    game().subState = SUB_NORMAL;
    ui().introTicks = 0;
    int steps = 0;
    while (game().state == STATE_AUTOSAVE_WARNING && steps < 400) {
        ms::Step();
        ++steps;
    }
    EXPECT_EQ(game().state, STATE_INTRO);
    EXPECT_EQ(game().subState, SUB_INTRO_ENTER);
    EXPECT_GE(steps, 240);
    EXPECT_LE(steps, 242);
}

TEST_F(MenuStatesTest, TheLeaderboardShowsTheSamePlaceholderRows) {
    game().state = STATE_LEADERBOARD;
    game().subState = SUB_ENTER;
    ms::Step();
    for (int i = 0; i < kLeaderboardRows; ++i) {
        const LeaderboardRow& row = ui().leaderboardRows[i];
        EXPECT_EQ(row.rank, i + 1);
        EXPECT_EQ(std::wstring(row.name), L"namecard");
        EXPECT_EQ(row.score, 800 - 100 * i);
        EXPECT_EQ(row.minutes, 99);
    }
    EXPECT_EQ(gCamera->x, 10.0f);
    EXPECT_EQ(gCamera->y, 6.0f);
}
