// The handlers of the deathmatch arena choice and rules states. Both show a
// screen of the interface over an empty world: the arena choice switches
// arena groups with the shoulder buttons, the rules page only runs its
// screen; the arena menus and the rules' own input are the interface's.
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/ArenaGroup.h"
#include "level/Level.h"

namespace {

constexpr float kMenuIris = 1200.0f;
constexpr float kEnterZoom = 3.0f;
constexpr float kEnterFadeStep = 0.025f;

// The next arena group from the shown one in a direction (+1 or -1) whose
// group may be chosen, cycling through all twelve; the shown one when no
// other is open.
int32_t NextOpenArenaGroup(const Level& level, int32_t from, int32_t direction) {
    int32_t g = from;
    for (int32_t tries = 0; tries < kArenaGroupSlots; ++tries) {
        g = (g + direction + kArenaGroupSlots) % kArenaGroupSlots;
        if (level.arenaGroups[g].enabled) return g;
    }
    return from;
}

// The zoom-in and fade-in with which both screens open.
void OpenDeathmatchScreen(UserInterface& ui) {
    ui.previousMenu = ui.currentMenu;
    if (ui.arenaPack < 0 || ui.arenaPack >= kArenaMenuCount) ui.arenaPack = 0;
    ui.currentMenu = ui.arenaMenus[ui.arenaPack];
    ui.screenTicks = 0;
    if (gCamera) gCamera->zoom = gCamera->savedZoom = kEnterZoom;
    ui.zoomTarget = 0.0f;
    if (ui.fadeOverlay) ui.fadeOverlay->alpha = 1.0f;
    ui.fadeTarget = 0.0f;
    ui.fadeStep = kEnterFadeStep;
}

}  // namespace

void Game::UpdateArenaSelect() {
    UserInterface& ui = *userInterface;
    const bool entering = subState == SUB_ENTER;
    if (entering && textureManager) textureManager->LoadGroup("DEATHMATCH");

    if (inputManager && level) {
        PlayerInput& own =
            inputManager->players[menuPlayer >= 0 && menuPlayer < kMaxPlayers ? menuPlayer : 0];
        int32_t direction = 0;
        if (inputManager->WasPressed(BUTTON_RB, own)) {
            inputManager->Consume(BUTTON_RB, own);
            if (soundSystem && gCamera)
                soundSystem->PlaySound("menu_hor_r.wav", gCamera->x, gCamera->y, false);
            direction = 1;
        } else if (inputManager->WasPressed(BUTTON_LB, own)) {
            inputManager->Consume(BUTTON_LB, own);
            if (soundSystem && gCamera)
                soundSystem->PlaySound("menu_hor_l.wav", gCamera->x, gCamera->y, false);
            direction = -1;
        }
        if (direction != 0) {
            ui.arenaPack = NextOpenArenaGroup(*level, ui.arenaPack, direction);
            ui.currentMenu = ui.arenaMenus[ui.arenaPack];
            if (ui.currentMenu) ui.currentMenu->selected = 0;
        }
    }

    if (entering) {
        ++enterBlocksRun;
        OpenDeathmatchScreen(ui);
        subState = SUB_NORMAL;
        if (level) level->Clear();
        if (particleSystem) particleSystem->Clear();
        if (entityList) entityList->Clear();
        NewLevel();
    }

    irisRadius = kMenuIris;
    ui.Update();
    if (inputManager) inputManager->Update();
    UseMenuCamera();
}

void Game::UpdateDeathmatchSetup() {
    UserInterface& ui = *userInterface;
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        OpenDeathmatchScreen(ui);
        subState = SUB_NORMAL;
    }
    irisRadius = kMenuIris;
    ui.Update();
    if (inputManager) inputManager->Update();
    UseMenuCamera();
}
