// Game::Step: the fixed step's common part, the dispatch over the game states,
// the screen-fade leave that every handler uses, and the answers to the modal
// dialogs.
#include <algorithm>

#include "creatures/EntityPlayer.h"
#include "engine/AppState.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"

namespace {

using Handler = void (Game::*)();

// Indexed by GameState; the gaps (10, 12, 13, 24, 33) run nothing.
constexpr Handler kHandlers[kStateCount] = {
    &Game::UpdatePlaying,            // 0
    &Game::UpdateLoading,            // 1
    &Game::UpdateLevelFadeIn,        // 2
    &Game::UpdateLevelFadeOut,       // 3
    &Game::UpdatePause,              // 4
    &Game::UpdateTitle,              // 5
    &Game::UpdateTitleReturn,        // 6
    &Game::UpdateLeaderboard,        // 7
    &Game::UpdateHelpOptions,        // 8
    &Game::GoToMainMenu,             // 9
    nullptr,                         // 10
    &Game::UpdateTunnel,             // 11
    nullptr,                         // 12
    nullptr,                         // 13
    &Game::UpdateIntro,              // 14
    &Game::UpdateMainMenu,           // 15
    &Game::UpdateSplash,             // 16
    &Game::UpdateCharSelect,         // 17
    &Game::UpdateEndingInside,       // 18
    &Game::UpdateEndingVolcano,      // 19
    &Game::UpdateEndingOutside,      // 20
    &Game::UpdateProfile,            // 21
    &Game::UpdateLobby,              // 22
    &Game::UpdateDeathmatch,         // 23
    nullptr,                         // 24
    &Game::UpdateArenaSelect,        // 25
    &Game::UpdateTutorial,           // 26
    &Game::UpdateDeathmatchSetup,    // 27
    &Game::UpdateDeathmatchResults,  // 28
    &Game::UpdateJournal,            // 29
    &Game::UpdateGameOver,           // 30
    &Game::UpdateEndingTreasure,     // 31
    &Game::UpdateAutosaveWarning,    // 32
    nullptr,                         // 33
    &Game::UpdateLanguageSelect,     // 34
};

constexpr int32_t kTypeBomb = 107;
constexpr int32_t kStickyBombFrame = 19;
constexpr int kBombDropChance = 12;  // one in this many dead players drops their bombs
// A cutoff, not a cap: a player holding 9 bombs drops none of them, not 8.
constexpr int kMaxDroppedBombs = 8;

}  // namespace

// With no interface or no overlay this reads as fully clear, so a missing overlay does not hold
// dialogs back.
float Game::FadeAlpha() const {
    return userInterface && userInterface->fadeOverlay ? userInterface->fadeOverlay->alpha : 0.0f;
}

// Decides whether this step goes to the pending dialog instead of the state's handler. A refusal
// leaves pendingDialog set, so the dialog waits and is asked about again at the next step.
bool Game::DialogMayRun() const {
    if (pendingDialog == DIALOG_NONE) return false;
    switch (state) {
        case STATE_LOADING:
        case STATE_LEVEL_FADE_IN:
        case STATE_LEVEL_FADE_OUT:
        case STATE_INTRO:
        case STATE_AUTOSAVE_WARNING:
        case STATE_LANGUAGE_SELECT:
            return false;
        default:
            break;
    }
    // On the title screen a dialog waits until the reveal value is exactly 0.
    if (state == STATE_TITLE && userInterface && userInterface->titleReveal != 0.0f) return false;
    if (subState == SUB_ENTER || subState == SUB_LEAVE) return false;
    // The iris must be open past its threshold and the overlay fully clear, so no button is taken
    // as an answer in the middle of a fade.
    return irisRadius > kIrisDialogs && FadeAlpha() <= 0.0f;
}

// Runs either the dialog or the current state's handler, not both. A state set by one of them is
// therefore dispatched at the next step, not within this one.
void Game::Step() {
    ++stepsRun;
    if (userInterface && userInterface->displayResetPending) {
        // Cleared before the reset, so a request raised while it runs is kept for the next step.
        userInterface->displayResetPending = 0;
        ResetDevice();
    }
    // After a failed present nothing runs until the device can be reset or
    // reports plain loss; while merely lost, steps and frames go on.
    const DeviceStatus device = TestCooperativeLevel();
    // Plain loss counts like a working device here: both clear the flag that would stop the step
    // below.
    if (device == DeviceStatus::Ok || device == DeviceStatus::Lost) {
        RenderState::deviceLost = 0;
    } else if (device == DeviceStatus::NotReset && RenderState::deviceLost) {
        ResetDevice();
    }
    // The status was read before the reset above, so after a reset it is the flag that decides. If
    // it is still set, the step ends here with no sound, input or game logic run.
    if (device != DeviceStatus::Ok && device != DeviceStatus::Lost && RenderState::deviceLost) return;

    if (soundSystem) soundSystem->Update();
    if (explosionHeat > 0) --explosionHeat;
    // Done ahead of the dialog test, so it also happens in steps that a dialog takes over.
    if (entityList) entityList->PrepareCollisionPass();

    if (DialogMayRun()) {
        // Marked entities stay until a step that runs a handler.
        if (textRenderer) textRenderer->Update();
        // This path updates input itself because the state's handler does not run; HandleDialog
        // reads the buttons right after.
        if (inputManager) inputManager->Update();
        HandleDialog();
        return;
    }
    // The range test comes before the table lookup, so a state below 0 or past the end runs
    // nothing, just like a gap in the table.
    const Handler handler = state >= 0 && state < kStateCount ? kHandlers[state] : nullptr;
    if (handler) (this->*handler)();
    // Removal waits until the handler has returned, so entities it marked can still be used for
    // the rest of its run. It also happens when the state has no handler.
    if (entityList) entityList->RemoveMarkedAndSort();
}

// Answers the pending dialog with the menu player's buttons: A confirms in the switch, B cancels
// in the check after it. With neither pressed, a known dialog stays pending and the next step asks
// again.
void Game::HandleDialog() {
    if (!inputManager) return;
    // The clamp keeps the index inside the array: a menuPlayer of -1 reads player 0.
    PlayerInput& input = inputManager->players[std::clamp(menuPlayer, 0, kMaxPlayers - 1)];
    const bool a = inputManager->WasPressed(BUTTON_A, input);
    const bool b = inputManager->WasPressed(BUTTON_B, input);
    if (soundSystem) {
        // When both buttons go down in one step, A's sound wins.
        if (a) {
            soundSystem->PlaySoundAtListener("menu_selection.wav");
        } else if (b) {
            soundSystem->PlaySoundAtListener("menu_ret.wav");
        }
    }
    UserInterface* ui = userInterface;

    switch (pendingDialog) {
        // The state is not changed here; the main menu is handed to the interface as the target of
        // a fade.
        case DIALOG_NOTSAVED:
            if (!a) break;
            inputManager->Consume(BUTTON_A, input);
            if (ui) {
                ui->fadeTarget = 1.0f;
                ui->fadeStep = 0.2f;
                ui->zoomTarget = 3.0f;
                ui->nextState = STATE_MAINMENU;
            }
            if (soundSystem) soundSystem->FadeOutAllMusic();
            pendingDialog = DIALOG_NONE;
            break;
        // Erasing takes three separate confirmations: A moves the first dialog to the second, the
        // second to the final one, and on the final one erases. Each dialog needs its own step, as
        // the switch runs once per call.
        case DIALOG_RESET_SAVE:
        case DIALOG_RESET_SAVE_CONFIRM:
            if (!a) break;
            inputManager->Consume(BUTTON_A, input);
            pendingDialog =
                pendingDialog == DIALOG_RESET_SAVE ? DIALOG_RESET_SAVE_CONFIRM : DIALOG_RESET_SAVE_FINAL;
            break;
        case DIALOG_RESET_SAVE_FINAL:
            if (!a) break;
            inputManager->Consume(BUTTON_A, input);
            // Cleared before the reset runs, so a dialog raised by that call is not wiped here.
            pendingDialog = DIALOG_NONE;
            ResetSaveData(true);
            break;
        case DIALOG_UNSAVED: {
            if (!a) break;
            inputManager->Consume(BUTTON_A, input);
            // The dialog does not carry what it was asked about; that is read back from the menu
            // entry still selected. With no menu it is -1.
            const int32_t action = ui && ui->currentMenu ? ui->currentMenu->SelectedAction() : -1;
            if (action == MENU_END_ADVENTURE) {
                // previousState picks the way out: a deathmatch and the tutorial start a new run
                // and leave through a level fade, and in other cases the players die where they
                // are.
                if (previousState == STATE_DEATHMATCH) {
                    state = STATE_LEVEL_FADE_OUT;
                    subState = SUB_TO_DEATHMATCH;
                    NewRun(false);
                    if (ui) ui->currentMenu = nullptr;
                    if (ui) ui->zoomTarget = 0.0f;
                } else if (previousState == STATE_TUTORIAL) {
                    state = STATE_LEVEL_FADE_OUT;
                    subState = SUB_TO_LOBBY;
                    tutorialPictureCounter = 100;
                    NewRun(false);
                    if (ui) ui->currentMenu = nullptr;
                    if (ui) ui->zoomTarget = 0.0f;
                } else {
                    if (ui) ui->currentMenu = nullptr;
                    // Back to play, so that the next step runs UpdatePlaying with the players
                    // already at 0 hit points.
                    state = STATE_PLAYING;
                    EndAdventureOnTheSpot();
                }
            } else if (action == MENU_RETURN) {
                if (ui) {
                    ui->fadeTarget = 1.0f;
                    ui->fadeStep = 0.2f;
                    ui->nextState = STATE_MAINMENU;
                    ui->currentMenu = ui->previousMenu = nullptr;
                }
                if (soundSystem) soundSystem->FadeOutAllMusic();
                subState = SUB_NORMAL;
            } else if (action == MENU_EXIT) {
                // Sets a flag and no more; the rest of this step still runs.
                AppState::quitRequested = 1;
            }
            pendingDialog = DIALOG_NONE;
            break;
        }
        case DIALOG_DEATHMATCH_BOTS:
            if (!a) break;
            inputManager->Consume(BUTTON_A, input);
            pendingDialog = DIALOG_NONE;
            break;
        default:
            // An unknown code is dropped, since while it stayed pending it would keep taking the
            // steps from the state's handler.
            pendingDialog = DIALOG_NONE;
            break;
    }

    // Tested after the switch, on the dialog that A may just have moved on to. With both buttons
    // pressed, the first reset dialog advances and is then cancelled, while on the final one the
    // reset has already been done. The bots dialog is left out, so A is what closes it.
    if (pendingDialog != DIALOG_NONE && pendingDialog != DIALOG_DEATHMATCH_BOTS &&
        inputManager->WasPressed(BUTTON_B, input)) {
        inputManager->Consume(BUTTON_B, input);
        pendingDialog = DIALOG_NONE;
    }
}

// Kills the players in one pass and scatters bombs in a second one, so all are down before the
// first bomb is made.
void Game::EndAdventureOnTheSpot() {
    for (EntityPlayer* player : players) {
        if (!player) continue;
        player->hitPoints = 0;
        player->stunned = 1;
        player->stunTimer = 999;
        if (player->record) player->record->ankh = 0;
        SpawnBloodDrops(3, player->x, player->y);
        player->velocityY = RandomRange(-0.2f, 0.2f, 0.001f);
        player->velocityX += RandomRange(-0.2f, 0.2f, 0.001f);
        player->hanging = 0;
        player->climbing = 0;
    }
    for (EntityPlayer* player : players) {
        if (!player) continue;
        // The draw comes before the look at the record, so each present player uses one whatever
        // they carry.
        if (RandomInt(kBombDropChance - 1, 0) != 0) continue;
        PlayerRecord* record = player->record;
        if (!record || record->bombs < 1 || record->bombs > kMaxDroppedBombs) continue;
        while (record->bombs > 0) {
            auto* bomb =
                static_cast<EntityItem*>(CreateEntity(player->x, player->y - 0.25f, kTypeBomb, true));
            if (bomb) {
                if (record->paste) {
                    bomb->isSticky = 1;
                    bomb->SetFrame(kStickyBombFrame);
                }
                // Takes the count before it is lowered, so three bombs get 3, 2 and 1 and do not
                // share one value.
                bomb->ticks = record->bombs;
                bomb->velocityX = RandomRange(-0.2f, 0.2f, 0.001f);
                bomb->velocityY = RandomRange(0.0f, 0.2f, 0.001f);
            }
            // Lowered even when no bomb could be made, or the loop would not end.
            --record->bombs;
        }
    }
}

// Only requests the change: state stays as it is while the interface holds the target. SUB_LEAVE
// also keeps dialogs out during the fade, through DialogMayRun. Without an interface nothing
// changes, the sub-state included.
void Game::LeaveThroughFade(int32_t target, float fadeStep) {
    if (!userInterface) return;
    userInterface->nextState = target;
    userInterface->fadeTarget = 1.0f;
    userInterface->fadeStep = fadeStep;
    subState = SUB_LEAVE;
}

void Game::UseMenuCamera() {
    if (!gCamera) return;
    gCamera->x = gCamera->savedX = 10.0f;
    gCamera->y = gCamera->savedY = 6.0f;
    // The old target is dropped before Update, so the camera has no entity left to follow away
    // from the fixed spot.
    gCamera->target = nullptr;
    gCamera->Update();
}
