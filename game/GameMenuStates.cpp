// The handlers of the menu and screen states. The language choice, the first
// state after start-up, is complete; the others are stand-ins running the
// common enter and leave pattern and the interface's step until the menu-states
// issue replaces them.
#include <algorithm>

#include "engine/Config.h"
#include "engine/InputManager.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "platform/Platform.h"

namespace {

constexpr int kLanguageOverlayStep = 4;
constexpr int kLanguageOverlayFull = 100;
constexpr int kMaxCursorHides = 64;  // the system cursor counter is never far above 0
constexpr float kMenuIris = 1200.0f;

}  // namespace

void Game::UpdateLanguageSelect() {
    UserInterface& ui = *userInterface;
    if (ui.languageChoiceOpen) {
        ui.introTicks = std::min(ui.introTicks + kLanguageOverlayStep, kLanguageOverlayFull);
    } else if (ui.introTicks > 0) {
        ui.introTicks -= kLanguageOverlayStep;
    }

    if (platform::IsInstalled()) {
        platform::Window& window = platform::Current().GetWindow();
        for (int i = 0; i < kMaxCursorHides && window.ShowCursor(false) >= 0; ++i) {
        }
    }
    if (ui.fadeOverlay) ui.fadeOverlay->alpha = 0.0f;
    ui.fadeTarget = 0.0f;
    UseMenuCamera();
    irisRadius = kMenuIris;
    if (inputManager) inputManager->Update();
    ui.Update();

    if (!ui.languageChoiceOpen && ui.introTicks <= 0) {
        ConfigSnapshot snapshot;
        snapshot.language = language;
        snapshot.fullscreenEffects = ui.fullscreenEffects;
        snapshot.dynamicShadows = ui.dynamicShadows;
        snapshot.proHud = ui.proHud;
        WriteConfig(snapshot);
        ui.introTicks = 0;
        state = previousState = STATE_INTRO;
        subState = SUB_INTRO_ENTER;
    }
}

void Game::UpdatePause() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateTitle() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateLeaderboard() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateHelpOptions() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateMainMenu() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateSplash() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateCharSelect() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateProfile() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateArenaSelect() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateDeathmatchSetup() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateJournal() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateAutosaveWarning() {
    RunStandInHandler(SUB_ENTER, false);
}
