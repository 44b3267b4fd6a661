// Drives a game from its start-up state to one of the menu screens through the
// real state handlers, the real InputManager and the interface's frame
// operations, with pad presses from a scripted input source: the title once
// it stands revealed, the main menu once its door has opened, the character
// selection with two joined players, and the pause over the first level.
// Shared by tarvtool ui (which then draws the frame to a PNG) and the
// golden-frame tests, so both show the same screens. The caller installs a
// backend whose input is the scripted source and builds the Game.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "platform/Platform.h"
#include "platform/headless/ScriptedInput.h"
#include "tools/devlib/CensusDrawing.h"

namespace menu_screens {

// A backend that is another backend but for its input, which is scripted:
// the real window and graphics device with pads a test or the tool presses.
class ScriptedInputBackend : public platform::Backend {
public:
    explicit ScriptedInputBackend(std::unique_ptr<platform::Backend> inner) : base(std::move(inner)) {}
    platform::Window& GetWindow() override { return base->GetWindow(); }
    platform::Clock& GetClock() override { return base->GetClock(); }
    platform::Input& GetInput() override { return input; }
    platform::Device& GetDevice() override { return base->GetDevice(); }
    platform::Audio& GetAudio() override { return base->GetAudio(); }
    bool IsHeadless() const override { return base->IsHeadless(); }

    std::unique_ptr<platform::Backend> base;
    platform::ScriptedInput input;
};

// The notice props: the scrolls of play's pop-ups and the notice's picture.
constexpr int32_t kNoticeFirstType = 500, kNoticeLastType = 502;

// The sheets the interface draws from: registered id and file.
struct Sheet {
    int id;
    const char* file;
};
constexpr Sheet kSheets[] = {{402, "hudelements.png"},  {421, "playerhud.png"}, {422, "moneyhud.png"},
                             {466, "playerhudPRO.png"}, {435, "shopbox.png"},   {401, "hudicons.png"},
                             {7, "items.png"},          {450, "menuheader.png"}};

// The textures the start-up loads (fonts included), then the sheets the
// screens draw that no start-up group holds.
inline void LoadStartUpTextures() {
    RunLoadingStage(0);
    RunLoadingStage(2);
    TextureManager& textures = *gGame->textureManager;
    for (const Sheet& sheet : kSheets) textures.LoadFile(sheet.file);
    textures.LoadGroup("ATSTART");
    textures.LoadGroup("FONTS");
}

// The interface's frame operations once with drawing off, as the main loop
// runs them before a catch-up step: what the frame counts and eases goes on.
inline void UndrawnFrame() {
    UserInterface& ui = *gGame->userInterface;
    const uint8_t drawing = RenderState::drawEnabled;
    RenderState::drawEnabled = 0;
    if (ui.previousMenu != ui.pauseMenu) ui.DrawAttractScreens();
    if (gGame->irisRadius > 0) ui.DrawOverlay();
    ui.EaseCameraZoom();
    ui.EaseFadeOverlay();
    ui.DrawLayer(LAYER_SAVING, false);
    ui.DrawMouseCursor();
    RenderState::drawEnabled = drawing;
}

// While set, every state the game enters is appended (no repeats).
inline std::vector<int32_t>* stateTrace = nullptr;

// One fixed step followed by its (undrawn) frame.
inline void NoteState() {
    if (stateTrace && (stateTrace->empty() || stateTrace->back() != gGame->state))
        stateTrace->push_back(gGame->state);
}
inline void Step() {
    gGame->Step();
    NoteState();
    if (!census::FrameAfterStep()) UndrawnFrame();
    NoteState();  // the frame completes some switches itself
}

// Steps until done holds; false when it still does not after limit steps.
inline bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
}

// Holds a pad button for one step, then lets it go for a step (a press edge
// the handlers see once).
enum class Pad { A, B, X, Start, Back, Right, Up, Down };
inline void Press(platform::ScriptedInput& input, int pad, Pad button) {
    platform::PadState& state = input.Pad(pad);
    switch (button) {
        case Pad::A:
            state.a = true;
            break;
        case Pad::B:
            state.b = true;
            break;
        case Pad::Start:
            state.start = true;
            break;
        case Pad::Back:
            state.back = true;
            break;
        case Pad::X:
            state.x = true;
            break;
        case Pad::Right:
            state.thumbX = 32000;
            break;
        case Pad::Up:
            state.dpadUp = true;
            break;
        case Pad::Down:
            state.dpadDown = true;
            break;
    }
    Step();
    state = platform::PadState{};
    Step();
}

// The intro hands over to the title, with the main menu's doorway built
// (here when the intro did not run).
inline bool EnterTitle(bool buildScene) {
    Game& game = *gGame;
    if (buildScene) game.BuildIntroScene();
    // The language is taken by now, as the choice leaves it: a game built with
    // no language configured keeps its choice open, and an open choice holds
    // every menu's input.
    game.userInterface->languageChoiceOpen = 0;
    game.confirmedLanguage = game.language;
    game.state = STATE_TITLE;
    game.subState = SUB_NORMAL;
    return StepUntil([] { return gGame->userInterface->titleReveal == 0.0f; }, 600);
}

// From the revealed title: start, then wait for the door to open and the menu
// to stand.
inline bool TitleToMainMenu(platform::ScriptedInput& input) {
    Press(input, 0, Pad::Start);
    UserInterface& ui = *gGame->userInterface;
    return StepUntil(
        [&] {
            return gGame->state == STATE_MAINMENU && ui.currentMenu == ui.mainMenu &&
                   ui.mainMenu->alpha >= 1.0f && ui.fadeOverlay->alpha <= 0.0f;
        },
        900);
}

// Moves the current menu's selection to a row, one press at a time (the
// menu lets a press through once its repeat guard has run out).
inline bool SelectRow(platform::ScriptedInput& input, int row) {
    UserInterface& ui = *gGame->userInterface;
    for (int tries = 0; tries < 12 && ui.currentMenu && ui.currentMenu->selected != row; ++tries) {
        Press(input, 0, ui.currentMenu->selected < row ? Pad::Down : Pad::Up);
        for (int i = 0; i < 10; ++i) Step();
    }
    return ui.currentMenu && ui.currentMenu->selected == row;
}

// From the standing main menu: play, adventure, and the zoom into the room.
inline bool MainMenuToCharacterSelect(platform::ScriptedInput& input) {
    UserInterface& ui = *gGame->userInterface;
    if (!SelectRow(input, 0)) return false;
    Press(input, 0, Pad::A);  // play game
    if (!StepUntil([&] { return ui.currentMenu == ui.playMenu && ui.playMenu->alpha >= 1.0f; }, 200))
        return false;
    Press(input, 0, Pad::A);  // adventure
    return StepUntil(
        [&] {
            return gGame->state == STATE_CHARSELECT && gCamera->zoom == 0.0f && ui.fadeOverlay->alpha <= 0.0f;
        },
        600);
}

// The screens the main menu opens stand once the zoom and the fade are over.
inline bool ScreenStands() {
    const UserInterface& ui = *gGame->userInterface;
    return gGame->subState == SUB_NORMAL && gCamera->zoom == 0.0f && gCamera->zoom == ui.zoomTarget &&
           ui.fadeOverlay->alpha <= 0.0f;
}

// From the standing main menu: its row of the given screen, A, and the zoom
// into that screen.
inline bool MainMenuTo(platform::ScriptedInput& input, int row, int32_t state) {
    if (!SelectRow(input, row)) return false;
    Press(input, 0, Pad::A);
    return StepUntil([&] { return gGame->state == state && ScreenStands(); }, 600);
}

// Help and options from the main menu, its list standing.
inline bool MainMenuToOptions(platform::ScriptedInput& input) {
    constexpr int kHelpRow = 2;
    if (!MainMenuTo(input, kHelpRow, STATE_HELPNOPTIONS)) return false;
    UserInterface& ui = *gGame->userInterface;
    return StepUntil([&] { return ui.helpPageAlpha >= 1.0f && ui.currentMenu == ui.helpMenu; }, 120);
}

// The controls page of help and options, its title slid in.
inline bool OptionsToControls(platform::ScriptedInput& input) {
    constexpr int kControlsRow = 1;
    if (!SelectRow(input, kControlsRow)) return false;
    Press(input, 0, Pad::A);
    UserInterface& ui = *gGame->userInterface;
    return StepUntil([&] { return ui.helpPage == 1 && ui.helpPageAlpha <= 0.0f; }, 120);
}

// A page of help and options that its list row opens with A (the settings
// and the graphics pages, which bring their own menus).
inline bool OptionsToPage(platform::ScriptedInput& input, int row, int page) {
    if (!SelectRow(input, row)) return false;
    Press(input, 0, Pad::A);
    UserInterface& ui = *gGame->userInterface;
    return StepUntil([&] { return ui.helpPage == page && ui.helpPageAlpha <= 0.0f; }, 120);
}

// The controls page of a keyboard player: player 1's device stepped down
// from the pad to the keyboard with left.
inline bool ControlsToKeyboard(platform::ScriptedInput& input) {
    platform::PadState& pad = input.Pad(0);
    pad.dpadLeft = true;
    Step();
    pad = platform::PadState{};
    for (int i = 0; i < 12; ++i) Step();
    return gGame->inputManager->players[0].deviceKind == DEVICE_KEYBOARD;
}

// The profile from the main menu.
inline bool MainMenuToProfile(platform::ScriptedInput& input) {
    constexpr int kProfileRow = 1;
    if (!MainMenuTo(input, kProfileRow, STATE_PROFILE)) return false;
    for (int i = 0; i < 30; ++i) Step();
    return gGame->state == STATE_PROFILE;
}

// Pads 0 and 1 join; pad 1 walks on to the next character and pad 0 picks
// its own, stepping out of the door.
inline bool JoinTwoPlayers(platform::ScriptedInput& input) {
    UserInterface& ui = *gGame->userInterface;
    input.PlugPad(1);
    gGame->inputManager->probePads = 1;
    Step();
    Press(input, 0, Pad::A);
    Press(input, 1, Pad::A);
    if (!StepUntil([&] { return ui.charSlots[0].joined && ui.charSlots[1].joined; }, 10)) return false;
    // Past the door's opening.
    for (int i = 0; i < 40; ++i) Step();
    input.Pad(1).thumbX = 32000;
    Step();
    input.Pad(1) = platform::PadState{};
    if (!StepUntil([&] { return ui.charSlots[1].settled != 0; }, 200)) return false;
    Press(input, 0, Pad::A);
    return StepUntil([&] { return ui.charSlots[0].ready && ui.charSlots[0].stepDown == 36; }, 200);
}

// Both pick, the menu player starts, and the run loads.
inline bool StartRun(platform::ScriptedInput& input) {
    UserInterface& ui = *gGame->userInterface;
    Press(input, 1, Pad::A);
    if (!StepUntil([&] { return ui.AllPlayersReady(); }, 200)) return false;
    Press(input, 0, Pad::A);
    return StepUntil([] { return gGame->state == STATE_LOADING; }, 600);
}

// A run of the given number of players on the first level (a known build
// seed), once the iris has opened and the HUD has slid in.
inline bool PlayFirstLevel(platform::ScriptedInput& input, int players) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    for (int n = 0; n < kMaxPlayers; ++n) {
        if (n < players) input.PlugPad(n);
        CharSelectSlot& slot = ui.charSlots[n];
        slot = CharSelectSlot{};
        slot.joined = slot.ready = n < players ? 1 : 0;
        slot.character = n;
        game.playerRecords[n].joined = n < players ? 1 : 0;
    }
    game.joinedPlayers = players;
    game.menuPlayer = game.leadPlayer = game.primaryPlayer = 0;
    game.fixedBuildSeed = 1;
    game.screenFade = 0.0f;  // the title and the menus have faded the screen in by now
    game.NewRun(false);
    game.state = STATE_LOADING;
    game.subState = SUB_NORMAL;
    game.previousState = STATE_CHARSELECT;  // as character selection hands over
    game.loadProgress = 0;
    if (!StepUntil([&] { return game.state == STATE_PLAYING && game.irisRadius >= kIrisOpen; }, 600))
        return false;
    for (int i = 0; i < 30; ++i) Step();
    if (!StepUntil([&] { return ui.hudSlide <= 0.0f; }, 120)) return false;
    // The first level is dark but for its lights: lit evenly (as tarvtool
    // play --ambient does), its terrain shows under the HUD and the dimming.
    for (float& c : game.ambientLight) c = 0.6f;
    return true;
}

// A one-player run on the first level, then the pause its player opens with
// start.
inline bool PauseInFirstLevel(platform::ScriptedInput& input) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    if (!PlayFirstLevel(input, 1)) return false;
    Press(input, 0, Pad::Start);
    return StepUntil([&] { return game.state == STATE_PAUSED && ui.fadeOverlay->alpha <= 0.0f; }, 60);
}

// That pause once it has put play's pop-ups away (the level's name, a new
// journal entry: their texts at once, their scrolls fading and sliding out)
// and the HUD has slid out of view.
inline bool PauseClearedInFirstLevel(platform::ScriptedInput& input) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    if (!PauseInFirstLevel(input)) return false;
    auto scrollsGone = [&ui] {
        for (int i = 0; i < ui.propCount && i < kMaxProps; ++i)
            if (const Entity* prop = ui.props[i];
                prop && prop->type >= kNoticeFirstType && prop->type <= kNoticeLastType && prop->alpha > 0.0f)
                return false;
        return true;
    };
    return StepUntil(
        [&] {
            return game.state == STATE_PAUSED && ui.hudSlide >= 5.0f && !ui.messageItem1 &&
                   !ui.notificationItem && !ui.topNotificationItem && scrollsGone();
        },
        120);
}

// From the pause in the first level: "End Adventure" chosen, which asks
// whether to leave without saving (the row's action sets the question).
inline bool LeaveDialogInFirstLevel(platform::ScriptedInput& input) {
    if (!PauseInFirstLevel(input)) return false;
    gGame->userInterface->pauseMenu->selected = 1;
    gGame->pendingDialog = DIALOG_UNSAVED;
    for (int i = 0; i < 10; ++i) Step();
    return gGame->state == STATE_PAUSED && gGame->pendingDialog == DIALOG_UNSAVED;
}

// In the first level: the journal its player opens with back, on its first
// page once the fade has cleared.
inline bool JournalInFirstLevel(platform::ScriptedInput& input) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    if (!PauseInFirstLevel(input)) return false;
    Press(input, 0, Pad::Start);  // back to play
    for (int i = 0; i < 10; ++i) Step();
    Press(input, 0, Pad::Back);
    return StepUntil(
        [&] {
            return game.state == STATE_JOURNAL && ui.fadeOverlay->alpha <= 0.0f && !ui.IsJournalBookTurning();
        },
        120);
}

// The journal opened on its monsters: down to the index's second section
// and A, once the page turn has settled.
inline bool JournalMonstersInFirstLevel(platform::ScriptedInput& input) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    if (!JournalInFirstLevel(input)) return false;
    Press(input, 0, Pad::Down);
    for (int i = 0; i < 10; ++i) Step();
    Press(input, 0, Pad::A);
    for (int i = 0; i < 10; ++i) Step();
    return StepUntil([&] { return ui.journalSection == SECTION_MONSTERS && !ui.IsJournalBookTurning(); },
                     240);
}

// The camp on a first visit with one player, who walks to the journal lying
// where the tutorial's door will be and picks it up: the game pauses on the
// journal's invitation; back takes the player into the tutorial, whose first
// level opens on the note pages of its first stage, over black, once the
// fade has cleared.
inline bool TutorialPages(platform::ScriptedInput& input) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    for (int n = 0; n < kMaxPlayers; ++n) {
        CharSelectSlot& slot = ui.charSlots[n];
        slot = CharSelectSlot{};
        slot.joined = slot.ready = n == 0 ? 1 : 0;
        slot.character = n;
        game.playerRecords[n].joined = n == 0 ? 1 : 0;
    }
    game.joinedPlayers = 1;
    game.menuPlayer = game.leadPlayer = game.primaryPlayer = 0;
    game.screenFade = 0.0f;
    game.NewRun(false);
    game.state = STATE_LOADING;
    game.subState = SUB_TO_LOBBY;
    game.previousState = STATE_CHARSELECT;
    game.loadProgress = 0;
    auto hero = [&] { return game.players[0]; };
    if (!StepUntil(
            [&] { return game.state == STATE_LOBBY && hero() && hero()->controllable && hero()->onGround; },
            1200))
        return false;
    const Entity* journal = nullptr;
    for (int32_t i = 0; i < game.entityList->count && !journal; ++i) {
        const Entity* e = game.entityList->entities[i];
        if (e && e->type == TYPE_JOURNAL_PICKUP) journal = e;
    }
    if (!journal) return false;
    const float journalX = journal->x;
    // Walk to it; touching it picks it up, and its pop-up ends in the pause.
    platform::PadState& pad = input.Pad(0);
    const bool found = StepUntil(
        [&] {
            pad = platform::PadState{};
            if (game.state == STATE_PAUSED) return game.subState == SUB_TUTORIAL_PAGE;
            if (EntityPlayer* p = hero(); p && std::fabs(p->x - journalX) > 0.2f) {
                pad.dpadRight = p->x < journalX;
                pad.dpadLeft = p->x > journalX;
            }
            return false;
        },
        1200);
    pad = platform::PadState{};
    if (!found || !StepUntil([&] { return ui.fadeOverlay->alpha <= 0.0f; }, 120)) return false;
    Press(input, 0, Pad::Back);
    return StepUntil(
        [&] {
            return game.state == STATE_LEVEL_FADE_IN && game.subState == SUB_TO_TUTORIAL &&
                   game.tutorialPictureCounter == 1 && ui.fadeOverlay->alpha <= 0.0f &&
                   !ui.IsJournalBookTurning();
        },
        900);
}

// Every screen the tool and the golden frames show, driven from a freshly
// built game: "language", "title", "mainmenu", "mainmenu-opening" (its rows
// fading in as the door first opens), "options" (help and options
// from the main menu), its pages "howtoplay", "controls" (a pad player),
// "keys" (a keyboard player), "settings" and "graphics", "profile", "charselect" (two
// joined players), "charselect-left" (the second of them left again), "pause", "journal", "level-dialog" (the
// leave question over the paused first level), "level-hud" (four players in the first level) and
// "tutorial-pages" (the notes the tutorial opens on, reached from the camp's journal). False for another name
// or when the game did not get there.
inline bool DriveTo(const std::string& screen, platform::ScriptedInput& input) {
    if (screen == "pause") return PauseClearedInFirstLevel(input);
    if (screen == "level-dialog") return LeaveDialogInFirstLevel(input);
    if (screen == "level-hud") return PlayFirstLevel(input, 4);
    if (screen == "journal") return JournalInFirstLevel(input);
    if (screen == "journal-monsters") return JournalMonstersInFirstLevel(input);
    if (screen == "tutorial-pages") return TutorialPages(input);
    if (screen == "language") {
        // No language configured yet: the choice opens and its overlay rises.
        gGame->state = STATE_LANGUAGE_SELECT;
        gGame->userInterface->languageChoiceOpen = 1;
        return StepUntil([] { return gGame->userInterface->introTicks >= 100; }, 60);
    }
    if (!EnterTitle(true)) return false;
    if (screen == "title") return true;
    if (screen == "mainmenu-opening") {
        // The first opening of the door: the frame in which the menu's rows
        // begin to show.
        Press(input, 0, Pad::Start);
        UserInterface& ui = *gGame->userInterface;
        return StepUntil([&] { return gGame->state == STATE_MAINMENU && ui.mainMenu->alpha >= 0.4f; }, 900);
    }
    if (!TitleToMainMenu(input)) return false;
    if (screen == "mainmenu") return true;
    if (screen == "options") return MainMenuToOptions(input);
    if (screen == "controls") return MainMenuToOptions(input) && OptionsToControls(input);
    if (screen == "keys")
        return MainMenuToOptions(input) && OptionsToControls(input) && ControlsToKeyboard(input);
    if (screen == "howtoplay") return MainMenuToOptions(input) && OptionsToPage(input, 0, 0);
    if (screen == "settings") return MainMenuToOptions(input) && OptionsToPage(input, 2, 2);
    if (screen == "graphics") return MainMenuToOptions(input) && OptionsToPage(input, 3, 4);
    if (screen == "profile") return MainMenuToProfile(input);
    if (!MainMenuToCharacterSelect(input) || !JoinTwoPlayers(input)) return false;
    // Settled: the doors open, the figure out.
    for (int i = 0; i < 20; ++i) Step();
    if (screen == "charselect") return true;
    if (screen != "charselect-left") return false;
    // Player 2 leaves again, and its door comes down.
    Press(input, 1, Pad::B);
    if (gGame->userInterface->charSlots[1].joined) return false;
    for (int i = 0; i < 60; ++i) Step();
    return true;
}

// Draws the frame the main loop would draw now and reads the composed
// picture (1280 x 720, rows top first). A picture of a screen has no mouse
// pointer over it: the offscreen driver's pointer rests at the corner.
inline bool DrawFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (gGame->inputManager) gGame->inputManager->mousePresent = 0;
    gGame->RebuildRenderBatches();
    BuildVisibleList();
    BuildLayerLists();
    RenderScene();
    return RenderState::device &&
           RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba);
}

}  // namespace menu_screens
