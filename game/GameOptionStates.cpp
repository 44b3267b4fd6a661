// The handlers of the help and options, profile and journal states: each sets
// up its screen's world (camera, transition, texture group, menus) on entry and
// then runs the interface's step; the screens themselves (their pages, input
// and leave transitions) are the interface's.
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"

namespace {

// Help and options load their texture group in the step after the enter block.
constexpr int32_t kSubLoadGroup = -1;

void SetZoom(UserInterface& ui, float from, float to) {
    if (gCamera) gCamera->zoom = gCamera->savedZoom = from;
    ui.zoomTarget = to;
}

void StartFadeIn(UserInterface& ui, float step) {
    if (ui.fadeOverlay) ui.fadeOverlay->alpha = 1.0f;
    ui.fadeTarget = 0.0f;
    ui.fadeStep = step;
}

// The menu the screen was opened from stays as the previous menu; the screen's
// list becomes current.
void OpenOverMenu(UserInterface& ui, Menu* menu) {
    ui.previousMenu = ui.currentMenu;
    ui.currentMenu = menu;
    if (menu) menu->selected = 0;
    ui.screenTicks = 0;
}

void ResumeEntityVoices(Game& game) {
    if (!game.entityList || !game.soundSystem || !game.soundSystem->system) return;
    EntityList& list = *game.entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (!e || e->kind < KIND_ACTIVE || e->kind == KIND_BACKGROUND) continue;
        const platform::Channel channel = static_cast<EntityActive*>(e)->loopChannel;
        if (channel) game.soundSystem->system->SetPaused(channel, false);
    }
}

}  // namespace

void Game::UpdateHelpOptions() {
    UserInterface& ui = *userInterface;
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        OpenOverMenu(ui, ui.helpMenu);
        ui.helpPage = -1;
        ui.helpPageAlpha = 1.0f;
        SetZoom(ui, 3.0f, 0.0f);
        StartFadeIn(ui, 0.025f);
        subState = kSubLoadGroup;
    } else if (subState == kSubLoadGroup) {
        if (textureManager) {
            textureManager->LoadGroup("HELPNOPTIONS");
            // The settings page shows the rescue characters' journal pictures,
            // whose sheet is otherwise only loaded while the journal is open.
            textureManager->LoadFile("journalmons.png");
        }
        subState = SUB_NORMAL;
    }
    // Every change of the options pages clears saveDone, so each is saved once.
    // A save that fails is not tried again every step: SaveAll marks the game
    // as holding unsaved progress, which the next save point writes.
    if (!saveDone && pendingDialog == DIALOG_NONE) {
        SaveAll();
        saveDone = 1;
    }
    ui.Update();
    if (inputManager) inputManager->Update();
    if (particleSystem) particleSystem->Update();
    UseMenuCamera();
}

void Game::UpdateProfile() {
    UserInterface& ui = *userInterface;
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        OpenOverMenu(ui, ui.helpMenu);
        SetZoom(ui, 0.0f, 0.0f);
        StartFadeIn(ui, 0.2f);
        subState = SUB_NORMAL;
        if (textureManager) textureManager->LoadGroup("PROFILE");
    }
    ui.Update();
    if (inputManager) inputManager->Update();
    if (particleSystem) particleSystem->Update();
    UseMenuCamera();
}

void Game::UpdateJournal() {
    UserInterface& ui = *userInterface;
    InputManager* input = inputManager;
    const bool menuPlayerJoined =
        menuPlayer >= 0 && menuPlayer < kMaxPlayers && playerRecords[menuPlayer].joined;
    if (input && menuPlayerJoined && subState != SUB_LEAVE && FadeAlpha() <= 0.0f &&
        !ui.IsJournalBookTurning()) {
        PlayerInput& own = input->players[menuPlayer];
        if (input->WasPressed(BUTTON_BACK, own) || input->WasPressed(BUTTON_B, own)) {
            input->Consume(BUTTON_B, own);
            input->ConsumeFor(BUTTON_BACK, menuPlayer);
            subState = SUB_LEAVE;
            ui.nextState = previousState;
            ui.fadeTarget = 1.0f;
            ui.fadeStep = 0.2f;
            ResumeEntityVoices(*this);
            if (soundSystem) soundSystem->PlaySoundAtListener("pause_out.wav");
        }
    }
    ui.ExpirePopups();
    if (subState == SUB_LEAVE && FadeAlpha() >= 0.95f && ui.nextState != kNoNextState) {
        state = ui.nextState;
        subState = SUB_ENTER;
        if (textRenderer) textRenderer->DeleteAll();
        if (textureManager) textureManager->UnloadGroup("JOURNAL");
        ui.ClearJournalNewFlags();
        ui.fadeTarget = 0.0f;
        ui.fadeStep = 0.2f;
        ui.currentMenu = nullptr;
        return;
    }
    if (gCamera) {
        gCamera->x = gCamera->savedX = ui.savedCameraX;
        gCamera->y = gCamera->savedY = ui.savedCameraY;
    }
    ui.Update();
    if (input) input->Update();
}
