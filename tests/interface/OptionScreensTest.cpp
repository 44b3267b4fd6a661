// The help-and-options, controls, profile and journal screens driven as the
// main loop drives them: a pad press is polled at the end of the state
// handler's step, the frame's overlay reads it first, and the next step's menu
// input sees what is left. Each test steps the real Game and draws the frame
// the main loop draws (on the recording device).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/PageCurlMesh.h"
#include "engine/SoundSystem.h"
#include "engine/StringTable.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "interface/JournalBook.h"
#include "interface/JournalEntries.h"
#include "platform/KeyCodes.h"
#include "tests/interface/InterfaceFixture.h"

namespace {

constexpr int32_t kKeyQ = 0x10;

class OptionScreensTest : public MainLoopTest {
protected:
    void TapKey(int code) {
        backend.input.SetKey(code, true);
        Frame();
        backend.input.SetKey(code, false);
        Frames(2);
    }
    // The help screen opened from the main menu, settled on its list.
    void OpenOptionsFromMainMenu() {
        SettleIn(STATE_HELPNOPTIONS);
        ui().currentMenu = ui().mainMenu;
        game().subState = SUB_ENTER;
        Frame();
        for (int i = 0; i < 200 && (gCamera->zoom != 0.0f || ui().fadeOverlay->alpha > 0.0f); ++i) Frame();
        ASSERT_EQ(ui().currentMenu, ui().helpMenu);
        ASSERT_EQ(ui().previousMenu, ui().mainMenu);
        ASSERT_EQ(gCamera->zoom, 0.0f);
    }
    std::string ReadConfigFile() {
        std::ifstream in("Data/config.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(OptionScreensTest, ChangingTheLanguageRebuildsTheTextsSavesTheConfigAndReturns) {
    OpenOptionsFromMainMenu();
    const std::wstring englishHelp = ui().helpMenu->title;
    Tap(BUTTON_DOWN);
    Tap(BUTTON_DOWN);
    Tap(BUTTON_A);  // settings
    ASSERT_EQ(ui().helpPage, 2);
    ASSERT_EQ(ui().currentMenu, ui().settingsMenu);
    for (int i = 0; i < 3; ++i) Tap(BUTTON_DOWN);
    Tap(BUTTON_A);  // the language row opens the flags
    ASSERT_EQ(ui().languageChoiceOpen, 1);
    Tap(BUTTON_RIGHT);
    EXPECT_EQ(game().language, 1);
    EXPECT_EQ(ui().helpMenu->title, englishHelp) << "the texts change only once the choice is taken";
    Tap(BUTTON_A);
    EXPECT_EQ(ui().languageChoiceOpen, 0);
    EXPECT_EQ(game().language, 1);
    EXPECT_NE(ui().helpMenu->title, englishHelp);
    EXPECT_EQ(std::wstring(ui().helpMenu->title), std::wstring(game().GetString(L"IDS_HELP_AND_OPTIONS")));
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_MONSTERS].entries[0].name),
              std::wstring(game().GetString(L"IDS_JOURNAL_SNAKE")))
        << "the journal is rebuilt in the new language too";
    EXPECT_EQ(ui().currentMenu, ui().settingsMenu);
    EXPECT_EQ(ui().currentMenu->selected, 3) << "the rebuilt settings menu keeps its row";

    Tap(BUTTON_B);  // back to the list: the change is saved
    EXPECT_EQ(ui().helpPage, -1);
    EXPECT_NE(ReadConfigFile().find("Language:\n1\n"), std::string::npos) << ReadConfigFile();
    Tap(BUTTON_B);  // leave
    for (int i = 0; i < 300 && game().state == STATE_HELPNOPTIONS; ++i) Frame();
    EXPECT_EQ(game().state, STATE_MAINMENU);
    EXPECT_EQ(ui().currentMenu, ui().mainMenu);
}

TEST_F(OptionScreensTest, CancellingTheLanguageChoiceKeepsTheConfirmedOne) {
    OpenOptionsFromMainMenu();
    ui().helpPage = 2;
    ui().currentMenu = ui().settingsMenu;
    ui().settingsMenu->selected = 3;
    Tap(BUTTON_A);
    Tap(BUTTON_RIGHT);
    Tap(BUTTON_RIGHT);
    EXPECT_EQ(game().language, 2);
    Tap(BUTTON_B);
    EXPECT_EQ(ui().languageChoiceOpen, 0);
    EXPECT_EQ(game().language, 0);
    EXPECT_EQ(ui().helpPage, 2) << "B closed the flags, not the page";
}

TEST_F(OptionScreensTest, ASliderStepsByFourAndStopsAtItsEnds) {
    OpenOptionsFromMainMenu();
    ui().helpPage = 2;
    ui().currentMenu = ui().settingsMenu;
    game().soundSystem->sfxVolume = 0.96f;
    Tap(BUTTON_A);  // effects slider
    ASSERT_NE(ui().activeSlider, nullptr);
    Tap(BUTTON_RIGHT);
    EXPECT_EQ(game().saveData.sfxVolume, 100);
    Tap(BUTTON_RIGHT);
    EXPECT_EQ(game().saveData.sfxVolume, 100) << "never past the end";
    Tap(BUTTON_LEFT);
    Tap(BUTTON_LEFT);
    EXPECT_EQ(game().saveData.sfxVolume, 92);
    Frames(30);
    EXPECT_EQ(game().saveData.sfxVolume, 92) << "a shown value does not creep down frame by frame";
    Tap(BUTTON_A);
    EXPECT_EQ(ui().activeSlider, nullptr);
    // Reset gives the music 76, not a new save's 75.
    Tap(BUTTON_X);
    EXPECT_EQ(game().saveData.musicVolume, 76);
    EXPECT_EQ(game().saveData.sfxVolume, 100);
}

TEST_F(OptionScreensTest, BackFromTheListReturnsToThePauseWhenOpenedFromIt) {
    SettleIn(STATE_HELPNOPTIONS);
    game().previousState = STATE_PLAYING;
    ui().currentMenu = ui().pauseMenu;
    game().subState = SUB_ENTER;
    Frames(150);
    Tap(BUTTON_B);
    for (int i = 0; i < 300 && game().state == STATE_HELPNOPTIONS; ++i) Frame();
    EXPECT_EQ(game().state, STATE_PAUSED);
    EXPECT_EQ(ui().currentMenu, ui().pauseMenu);
}

// The frame draws the screen's hotspots; a click far from all of them (the
// frame's corners) changes nothing, while one on a row's hotspot takes it.
TEST_F(OptionScreensTest, ClicksOutsideEveryHotspotDoNothing) {
    OpenOptionsFromMainMenu();
    auto clickAt = [&](int x, int y) {
        backend.window.cursorX = x;
        backend.window.cursorY = y;
        Frame();
        backend.input.mouse.buttons[0] = 0x80;
        Frame();
        backend.input.mouse.buttons[0] = 0;
        Frames(12);
    };
    const int corners[][2] = {{8, 8}, {1272, 8}, {8, 712}, {1272, 712}};
    for (const auto& c : corners) {
        clickAt(c[0], c[1]);
        EXPECT_EQ(game().state, STATE_HELPNOPTIONS);
        EXPECT_EQ(ui().currentMenu, ui().helpMenu);
        EXPECT_EQ(ui().helpMenu->selected, 0);
        EXPECT_EQ(ui().helpPage, -1);
        EXPECT_EQ(ui().zoomTarget, 0.0f) << "no leave";
    }
    const MouseHotspot* settingsRow = nullptr;
    for (int i = 0; i < ui().hotspotCount; ++i)
        if (ui().hotspots[i]->kind == 0 && ui().hotspots[i]->value == 2) settingsRow = ui().hotspots[i];
    ASSERT_NE(settingsRow, nullptr) << "the list's rows have hotspots";
    const int rowX = static_cast<int>((settingsRow->x - (gCamera->x - 10.0f)) * 64.0f);
    const int rowY = static_cast<int>((gCamera->y + 5.625f - settingsRow->y) * 64.0f);
    clickAt(rowX, rowY);
    ASSERT_EQ(ui().helpPage, 2) << "a click on the settings row opens it";

    // The settings page: no slider, flag or rescue icon taken by a stray click.
    const int32_t effects = game().saveData.sfxVolume, language = game().language,
                  damsel = game().damselSetting;
    for (const auto& c : corners) {
        clickAt(c[0], c[1]);
        EXPECT_EQ(ui().helpPage, 2);
        EXPECT_EQ(ui().currentMenu, ui().settingsMenu);
        EXPECT_EQ(ui().activeSlider, nullptr);
        EXPECT_EQ(ui().languageChoiceOpen, 0);
        EXPECT_EQ(ui().damselChoiceOpen, 0);
    }
    EXPECT_EQ(game().saveData.sfxVolume, effects);
    EXPECT_EQ(game().language, language);
    EXPECT_EQ(game().damselSetting, damsel);
}

// The controls page of a keyboard player, with the rows armed.
class KeyRemapTest : public OptionScreensTest {
protected:
    void OpenKeyRows() {
        OpenOptionsFromMainMenu();
        input().players[0].deviceKind = DEVICE_KEYBOARD;
        ui().remapPlayer = 0;
        Tap(BUTTON_DOWN);
        Tap(BUTTON_A);  // controls
        ASSERT_EQ(ui().helpPage, 1);
        Tap(BUTTON_A);
        ASSERT_EQ(ui().keyCaptureArmed, 1);
        ASSERT_EQ(ui().keyCaptureRow, 0);
    }
    // From row 0 to a row of the right column (6..11).
    void CaptureOnRightRow(int row) {
        Tap(BUTTON_RIGHT);
        for (int r = 6; r < row; ++r) Tap(BUTTON_DOWN);
        ASSERT_EQ(ui().keyCaptureRow, row);
        Tap(BUTTON_A, 0);
        ASSERT_EQ(ui().keyCaptureActive, 1);
    }
};

TEST_F(KeyRemapTest, ARemappedKeyIsSavedAndKeptAtTheNextStart) {
    OpenKeyRows();
    CaptureOnRightRow(7);  // jump
    TapKey(kKeyQ);
    EXPECT_EQ(ui().keyCaptureActive, 0);
    EXPECT_EQ(input().players[0].keyBindings[BUTTON_JUMP], kKeyQ);
    Tap(BUTTON_B);  // disarm
    EXPECT_EQ(ui().keyCaptureArmed, 0);
    Tap(BUTTON_B);  // back to the list: saved
    EXPECT_EQ(ui().helpPage, -1);

    // Start again: a new game reads the save the way the title does.
    delete gGame;
    gGame = new Game();
    gGame->textureManager->LoadPack();
    gGame->InitScene();
    EXPECT_EQ(input().players[0].keyBindings[BUTTON_JUMP], kDefaultPlayerKeys[BUTTON_JUMP]);
    ASSERT_EQ(LoadSave(), SaveSource::CURRENT);
    EXPECT_EQ(input().players[0].keyBindings[BUTTON_JUMP], kKeyQ);
}

TEST_F(KeyRemapTest, AKeyAlreadyUsedSwapsTheTwoBindings) {
    OpenKeyRows();
    const int32_t bomb = input().players[0].keyBindings[BUTTON_BOMB];
    const int32_t jump = input().players[0].keyBindings[BUTTON_JUMP];
    CaptureOnRightRow(7);  // jump takes the bomb's key
    TapKey(bomb);
    EXPECT_EQ(input().players[0].keyBindings[BUTTON_JUMP], bomb);
    EXPECT_EQ(input().players[0].keyBindings[BUTTON_BOMB], jump);
}

TEST_F(KeyRemapTest, EscapeAndTheFixedRowsAreRefused) {
    OpenKeyRows();
    const KeyBindings before = input().players[0].keyBindings;
    CaptureOnRightRow(6);  // whip
    TapKey(keycode::kEscape);
    EXPECT_EQ(ui().keyCaptureActive, 0) << "a refused key ends the capture";
    EXPECT_EQ(input().players[0].keyBindings, before);
    // Back to the left column's pause row: A there captures nothing.
    Tap(BUTTON_LEFT);
    for (int i = 0; i < 4; ++i) Tap(BUTTON_DOWN);
    ASSERT_EQ(ui().keyCaptureRow, 4);
    Tap(BUTTON_A);
    EXPECT_EQ(ui().keyCaptureActive, 0);
}

TEST_F(OptionScreensTest, APadRemapMovesTheActionAndSwapsTheButtonItTook) {
    OpenOptionsFromMainMenu();
    ASSERT_EQ(input().players[0].deviceKind, DEVICE_PAD);
    Tap(BUTTON_DOWN);
    Tap(BUTTON_A);  // controls
    Tap(BUTTON_A);  // the remap menu
    ASSERT_EQ(ui().currentMenu, ui().remapMenu);
    Tap(BUTTON_DOWN);
    Tap(BUTTON_A);  // jump (A by default) waits for a button
    ASSERT_EQ(ui().padRemapAction, BUTTON_JUMP);
    Tap(BUTTON_B);  // B during a capture is the new button, not a way out
    EXPECT_EQ(ui().padRemapAction, -1);
    EXPECT_EQ(ui().currentMenu, ui().remapMenu);
    const PadMap& map = input().players[0].padMap;
    EXPECT_EQ(map[BUTTON_JUMP - BUTTON_WHIP], BUTTON_B);
    EXPECT_EQ(map[BUTTON_BOMB - BUTTON_WHIP], BUTTON_A) << "the bomb had B: it takes jump's old A";
    Tap(BUTTON_B);
    EXPECT_EQ(ui().currentMenu, nullptr);
    Tap(BUTTON_B);
    EXPECT_EQ(ui().helpPage, -1);
    SaveData saved;
    ASSERT_TRUE(ReadSaveFile(SavePath(SaveSlot::CURRENT), saved));
    EXPECT_EQ(saved.padBindings[0][1], BUTTON_B);
    EXPECT_EQ(saved.padBindings[0][2], BUTTON_A);
}

struct KillerCase {
    int32_t cause;
    const wchar_t* key;
};

TEST(KilledByText, NamesMonstersAndTrapsByTheirJournalEntry) {
    const KillerCase cases[] = {
        {1001, L"IDS_JOURNAL_SNAKE"},      {1113, L"IDS_JOURNAL_SPIKEBALL"},
        {178, L"IDS_JOURNAL_SPIKEBALL"},   {1057, L"IDS_JOURNAL_KINGYAMA"},
        {1215, L"IDS_JOURNAL_SHOPKEEPER"}, {1210, L"IDS_JOURNAL_FORCEFIELD"},
        {1201, L"IDS_GAMEOVER_LONGFALL"},  {1213, L"IDS_GAMEOVER_OLDAGE"},
        {1005, L"IDS_GAMEOVER_UNKNOWN"},   {1106, L"IDS_GAMEOVER_UNKNOWN"},
        {99999, L"IDS_GAMEOVER_UNKNOWN"},  {-1, L"IDS_GAMEOVER_UNKNOWN"},
        {1100, L"IDS_JOURNAL_SPIKES"},     {1056, L"IDS_JOURNAL_KINGYAMA"},
    };
    for (const KillerCase& c : cases) EXPECT_EQ(KilledByTextKey(c.cause), c.key) << c.cause;
}

TEST_F(OptionScreensTest, TheProfileShowsTheLastRunOnlyAfterAPlay) {
    SettleIn(STATE_PROFILE);
    ui().currentMenu = ui().mainMenu;
    game().subState = SUB_ENTER;
    Frames(2);
    EXPECT_EQ(ItemsReading(game().GetString(L"IDS_PLAYERPROFILE_LASTGAMEPLAYED")), 1);
    EXPECT_EQ(ItemsReading(L"1-1"), 0) << "no play: only the labels";
    game().saveData.plays = 4;
    game().saveData.lastLevel = 20;
    game().saveData.wins = 2;
    game().saveData.specialWins = 1;
    Frames(1);
    EXPECT_EQ(ItemsReading(L"5-4"), 1);
    EXPECT_EQ(ItemsReading(L"3"), 1) << "wins and special wins together";
    Tap(BUTTON_X, 0);
    EXPECT_EQ(game().pendingDialog, DIALOG_RESET_SAVE);
    game().pendingDialog = DIALOG_NONE;
    Tap(BUTTON_B);
    for (int i = 0; i < 300 && game().state == STATE_PROFILE; ++i) Frame();
    EXPECT_EQ(game().state, STATE_MAINMENU);
}

// The journal of a game with a device: the turn curls the page and commits
// the next spread once it is over.
TEST_F(OptionScreensTest, AJournalTurnWrapsAndCannotBeDoubled) {
    SettleIn(STATE_JOURNAL);
    game().previousState = STATE_PLAYING;
    game().playerRecords[0].joined = 1;
    ui().journalSection = SECTION_MONSTERS;
    ui().journalPage = 0;
    ui().previousMenu = ui().journalMenu;
    ui().currentMenu = nullptr;
    JournalBook& book = *ui().journalBook;
    ASSERT_NE(book.pageCurl, nullptr);
    Frames(2);
    Tap(BUTTON_RB, 0);
    EXPECT_TRUE(book.IsTurning());
    Tap(BUTTON_RB, 0);  // ignored while the page curls
    for (int i = 0; i < 60 && book.IsTurning(); ++i) Frame();
    Frames(1);
    EXPECT_EQ(ui().journalPage, 2);
    EXPECT_EQ(book.leftPage, 2);
    EXPECT_EQ(book.rightPage, 3);
    // Back from the first spread goes to the last one.
    ui().journalPage = 0;
    Frames(1);
    Tap(BUTTON_LB, 0);
    for (int i = 0; i < 60 && book.IsTurning(); ++i) Frame();
    Frames(1);
    const int32_t count = ui().journalSections[SECTION_MONSTERS].count;
    EXPECT_EQ(ui().journalPage, count - 2);
    // B closes the section, a second B the journal.
    Tap(BUTTON_B, 1);
    EXPECT_EQ(ui().journalSection, SECTION_INDEX);
    EXPECT_EQ(ui().currentMenu, ui().journalMenu);
    EXPECT_EQ(game().state, STATE_JOURNAL);
    Tap(BUTTON_B, 0);
    for (int i = 0; i < 60 && game().state == STATE_JOURNAL; ++i) Frame();
    EXPECT_EQ(game().state, STATE_PLAYING);
}

}  // namespace
