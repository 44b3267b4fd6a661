// The handlers of the scripted world states around a run: the room between
// levels with its tally and the shortcut builder's payments, the camp with its
// arrival sequence, and the desert intro before the title. Each runs once per
// fixed step from Game::Step; the world moves through the same updates as in
// play, in each state's own order.
#include <algorithm>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundSystem.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Platform.h"

namespace {

constexpr int kMaxCursorHides = 64;  // the system cursor counter is never far above 0
constexpr float kIntroIris = 999999.0f;
// The white fade gains this much per step, so going from 0 to 1 takes about 50 steps.
// kIntroFadeOut clears it again in about 20.
constexpr float kIntroFadeIn = 0.02f;
constexpr float kIntroFadeOut = 0.05f;
constexpr float kLeaveAlpha = 0.95f;

// What the builder asks for (UserInterface::tunnelRequest) and how a stage is
// paid for: one bomb or rope at the first stage, two at the second, three at
// the third, then 10,000 money, the shotgun or the key.
constexpr int32_t kRequestFinal = 1;
constexpr int32_t kRequestRopes = 2;
constexpr int32_t kRequestBombs = 3;
// Stands in for a final request whose item was not carried into the room. It lies outside the
// payable range of 1 to 3, so A just closes the dialogue and B is ignored.
constexpr int32_t kRequestNothing = 4;
constexpr int32_t kFinalMoney = 10000;
// How far the talk has got in this visit. Only TUNNEL_ASKING accepts a payment or a refusal. The
// refused, part-paid, advanced and cannot-pay stages are replies, and the next A on one of them
// ends the dialogue.
enum TunnelStage : int32_t {
    TUNNEL_CLOSED = 0,
    TUNNEL_ASKING = 1,
    TUNNEL_REFUSED = 2,
    TUNNEL_PART_PAID = 3,
    TUNNEL_ADVANCED = 4,
    TUNNEL_CANNOT_PAY = 5,
};

// The price covers bombs and ropes alike and follows shortcutProgress: 0 or 1 costs one, 2 or 3
// costs two, 4 and above costs three.
int32_t SupplyPrice(int32_t progress) {
    return progress <= 1 ? 1 : progress <= 3 ? 2 : 3;
}

// The camp's arrival sequence, on Game::campIntroTimer.
constexpr int32_t kArrivalEnd = 500;
// Ticks are compared for equality in RunCampArrival, which advances the timer by one before
// looking at it. Moving the timer past a tick therefore drops that event for the whole arrival.
constexpr int32_t kArrivalMatch = 90;
constexpr int32_t kArrivalTorch = 120;
constexpr int32_t kArrivalNoTorch = 250;
constexpr int32_t kArrivalRope = 300;
constexpr int32_t kArrivalMinesAmbience = 350;
// Lies beyond the match, torch, rope and ambience ticks, so a timer put here runs none of them and
// reaches kArrivalMusic 50 steps later.
constexpr int32_t kArrivalSkipped = 400;
constexpr int32_t kArrivalMusic = 450;
constexpr int32_t kArrivalRopePieces = 8;

void SoundAtCamera(Game& game, const char* name) {
    if (game.soundSystem) game.soundSystem->PlaySoundAtListener(name);
}

// The range test comes before the lookup, so the -1 that UpdateLobby starts its player index with
// does not reach playerRecords.
bool Joined(const Game& game, int32_t p) {
    return p >= 0 && p < kMaxPlayers && game.playerRecords[p].joined;
}

int32_t Clamped(int32_t p) {
    return std::clamp(p, 0, kMaxPlayers - 1);
}

// Whether player p pressed the button this step; the press is consumed.
bool TakePress(Game& game, int32_t button, int32_t p) {
    if (!game.inputManager) return false;
    InputManager& input = *game.inputManager;
    if (!input.WasPressed(button, input.players[Clamped(p)])) return false;
    // Without this, the A press that closes the builder's dialogue would also pass the next-level
    // test at the end of UpdateTunnel, which asks for the same button in the same step.
    input.ConsumeFor(button, Clamped(p));
    return true;
}

// Every tile's own step, without the removal passes of play.
void UpdateTiles(Level* level) {
    if (!level) return;
    for (Entity* tile : level->tiles)
        if (tile) tile->Update();
}

// The camp's tile pass: updates, and a tile marked by its update breaks and
// leaves (the liquid passes of play are not needed there).
void UpdateCampTiles(Level* level) {
    if (!level) return;
    // The slot is taken by reference because a tile's update may replace or clear its own entry,
    // and the check after the update has to see the current value.
    for (Entity*& slot : level->tiles) {
        Entity* tile = slot;
        if (!tile) continue;
        tile->Update();
        // The slot is compared first: if it no longer holds this tile, the old pointer may be dead
        // and must not be read for pendingRemoval.
        if (slot != tile || !tile->pendingRemoval) continue;
        if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
        level->DestroyTile(tile);
    }
}

// Either condition is enough. A camp visited many times with shortcutProgress 1 still gets the
// mines track, and only a later visit with progress 2 or more gets the lobby music.
bool MinesMusicWanted(const SaveData& save) {
    return save.campProgress == 0 || save.shortcutProgress < 2;
}

// A player counts only when joined and with an entity in the world; a leftover entity of someone
// who has not joined does not block the camp's menus.
bool AnyPlayerScripted(const Game& game) {
    for (int p = 0; p < kMaxPlayers; ++p)
        if (game.playerRecords[p].joined && game.players[p] && game.players[p]->scripted) return true;
    return false;
}

bool AnyPlayerInDoor(const Game& game) {
    for (const EntityPlayer* p : game.players)
        if (p && p->counterB > 0) return true;
    return false;
}

}  // namespace

// Puts the scrolling-layer props back at their base positions and rewinds the tally, with -1 as
// the stage before the first. The builder's own stage and request are left alone; UpdateTunnel
// sets those when the room opens.
void Game::ResetTunnelDialog() {
    UserInterface* ui = userInterface;
    if (!ui) return;
    for (int i = 0; i < ui->propCount && i < kMaxProps; ++i) {
        auto* prop = dynamic_cast<EntityBackground*>(ui->props[i]);
        if (prop && prop->layer == LAYER_LEVEL_SCROLL) prop->ResetToBase();
    }
    ui->tallyHoldTicks = 0;
    ui->tallyStage = -1;
    std::fill(std::begin(ui->tallyCounts), std::end(ui->tallyCounts), 0);
}

// subState carries the dialogue from SUB_TUNNEL_TALK through SUB_TUNNEL_PAY to SUB_NORMAL, while
// tunnelDialogStage picks the builder's line. With a payable request, the first A shows the
// request, the second enters payment, the third pays, the fourth closes and saves, and a fifth
// leaves for the next level.
void Game::UpdateTunnel() {
    UserInterface* ui = userInterface;
    SaveData& save = saveData;
    const int32_t primary = Clamped(primaryPlayer);
    PlayerRecord& record = playerRecords[primary];

    // 1. The loader hands the room over with the iris closed: open it, and
    // settle what the builder asks for in this visit.
    if (irisRadius <= 0.0f) {
        rebuildTileBatch = rebuildTileLists = 1;
        // There is no return after this, so the rest of the function still runs once with the new
        // state set, and the world gets one update before the fade-in takes over.
        state = STATE_LEVEL_FADE_IN;
        if (ui) {
            ui->tallyStage = -1;
            ui->tunnelDialogStage = TUNNEL_CLOSED;
            // The count of payments left doubles as the request: 3 asks for bombs, 2 for ropes, 1
            // for the final payment. Anything above 3 becomes 0, which cannot be paid.
            int32_t request = save.shortcutPaymentsLeft > kRequestBombs ? 0 : save.shortcutPaymentsLeft;
            // The item payments are asked only of a player who carried the item in.
            if (request == kRequestFinal && save.shortcutProgress == 3 && record.heldItemType != TYPE_SHOTGUN)
                request = kRequestNothing;
            if (request == kRequestFinal && save.shortcutProgress == 5 && record.heldItemType != TYPE_KEY)
                request = kRequestNothing;
            ui->tunnelRequest = request;
            ui->tallyHoldTicks = 0;
        }
        ResetTunnelDialog();
    }

    // 2. The builder greets, then shows his request.
    if (subState == SUB_TUNNEL_TALK && TakePress(*this, BUTTON_A, primary)) {
        // Two presses are needed here: the first moves the stage from closed to asking, and the
        // second finds it already asking and hands over to the payment branch from the next step
        // on.
        if (ui && ui->tunnelDialogStage == TUNNEL_CLOSED)
            ui->tunnelDialogStage = TUNNEL_ASKING;
        else
            subState = SUB_TUNNEL_PAY;
        SoundAtCamera(*this, "talkbutton.wav");
        // Reopens the save latch, so that whatever the talk changes is written once when subState
        // returns to SUB_NORMAL.
        saveDone = 0;
    } else if (subState == SUB_TUNNEL_PAY && ui) {
        // 3. The payment.
        if (TakePress(*this, BUTTON_A, primary)) {
            if (ui->tunnelDialogStage == TUNNEL_ASKING && ui->tunnelRequest >= kRequestFinal &&
                ui->tunnelRequest <= kRequestBombs) {
                PayTunnelRequest();
            } else {
                SoundAtCamera(*this, "talkbutton.wav");
                subState = SUB_NORMAL;
            }
        }
        // subState is tested again because the A press above may just have ended the dialogue.
        // After a payment the stage is no longer asking, so B cannot replace that reply. A refusal
        // leaves shortcutPaymentsLeft as it was.
        if (subState == SUB_TUNNEL_PAY && ui->tunnelRequest != kRequestNothing &&
            ui->tunnelDialogStage == TUNNEL_ASKING && TakePress(*this, BUTTON_B, primary)) {
            ui->tunnelDialogStage = TUNNEL_REFUSED;
            SoundAtCamera(*this, "talkbutton.wav");
        }
    }

    // 4. The room saves once the dialogue is over.
    if (!saveDone && subState == SUB_NORMAL) {
        SaveAll();
        saveDone = 1;
    }

    // 5. The world.
    if (entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (inputManager) inputManager->Update();
    if (ui) ui->Update();
    if (gCamera) gCamera->Update();
    UpdateTiles(level);

    // 6. On to the next level, never while the builder talks or is paid.
    if (subState != SUB_TUNNEL_TALK && subState != SUB_TUNNEL_PAY && TakePress(*this, BUTTON_A, primary)) {
        state = STATE_LEVEL_FADE_OUT;
        subState = SUB_NORMAL;
        previousState = STATE_TUNNEL;
        // The slide is read before NewLevel and written back after it, so the HUD keeps its
        // position whatever the level change does to it.
        const float slide = ui ? ui->hudSlide : 0.0f;
        NewLevel();
        if (ui) ui->hudSlide = slide;
    }
}

// Takes one payment for the current request. The caller must have checked that the interface
// exists, since it is dereferenced at once, and that the request is 1 to 3, since the default
// branch treats every other value as the final payment. A failed payment changes only the reply,
// and for bombs the request, never the supplies or the count.
void Game::PayTunnelRequest() {
    UserInterface& ui = *userInterface;
    SaveData& save = saveData;
    PlayerRecord& record = playerRecords[Clamped(primaryPlayer)];
    auto cannotPay = [&] {
        ui.tunnelDialogStage = TUNNEL_CANNOT_PAY;
        SoundAtCamera(*this, "talkbutton.wav");
    };
    // With shortcutProgress 2 and three payments left, the price is two bombs; the rope payment
    // that follows at the same progress costs two ropes.
    const int32_t price = SupplyPrice(save.shortcutProgress);
    switch (ui.tunnelRequest) {
        case kRequestBombs:
            if (record.bombs < price) {
                cannotPay();
                ui.tunnelRequest = kRequestRopes;  // he takes ropes instead
                return;
            }
            record.bombs -= price;
            break;
        case kRequestRopes:
            if (record.ropes < price) {
                cannotPay();
                return;
            }
            record.ropes -= price;
            break;
        default: {
            EntityPlayer* lead = players[Clamped(leadPlayer)];
            EntityActive* held = lead ? lead->heldItem : nullptr;
            if (save.shortcutProgress == 1) {
                // Exactly 10,000 is enough and leaves 0.
                if (money < kFinalMoney) {
                    cannotPay();
                    return;
                }
                money -= kFinalMoney;
            } else {
                const int32_t wanted = save.shortcutProgress == 3 ? TYPE_SHOTGUN : TYPE_KEY;
                // The request was settled from the player's record when the room opened. The hand
                // is checked again here because the item may have been put down or swapped since.
                if (!held || held->type != wanted) {
                    cannotPay();
                    return;
                }
                record.heldItemType = 0;
                held->pendingRemoval = 1;
                // Holder and item are unlinked from both sides while the item waits for removal;
                // otherwise the player would keep a pointer to an entity that is about to go.
                held->holder = nullptr;
                lead->heldItem = nullptr;
            }
            save.shortcutPaymentsLeft = std::max(save.shortcutPaymentsLeft - 1, 0);
            // Only the final payment raises the progress, for example from 1 to 2 after the money.
            // Bombs and ropes lower just the count of payments left.
            save.shortcutProgress = std::min(save.shortcutProgress + 1, kMaxShortcutProgress);
            ui.tunnelDialogStage = TUNNEL_ADVANCED;
            SoundAtCamera(*this, "secret.wav");
            // Leaving here skips the shared lines below the switch, which would count the payment
            // a second time and overwrite the advanced reply.
            return;
        }
    }
    save.shortcutPaymentsLeft = std::max(save.shortcutPaymentsLeft - 1, 0);
    ui.tunnelDialogStage = TUNNEL_PART_PAID;
    SoundAtCamera(*this, "chime.wav");
}

// Runs one step of the camp. The early exits for the pause menu, the journal and a finished fade
// come before the world updates, so the camp stands still in the step that leaves it.
void Game::UpdateLobby() {
    UserInterface* ui = userInterface;
    SaveData& save = saveData;
    // 1-3. Pause and journal, refused while anyone walks a scripted path.
    const bool control = !AnyPlayerScripted(*this);
    int32_t p = -1;
    // The press finder fills p, and Joined then turns away a controller whose player is not in the
    // run. Pausing also waits until nobody is in the door, the fade is fully gone and the iris is
    // wide enough.
    if (control && inputManager && inputManager->AnyPlayerPressed(BUTTON_START, p) && Joined(*this, p) &&
        !AnyPlayerInDoor(*this) && FadeAlpha() <= 0.0f && irisRadius > kIrisDialogs &&
        subState != SUB_LEAVE) {
        OpenPauseMenu(p, SUB_ENTER, true);
        return;
    }
    // The journal needs campProgress above 0, so it stays shut during the first visit.
    if (control && inputManager && inputManager->AnyPlayerPressed(BUTTON_BACK, p) && Joined(*this, p) &&
        subState != SUB_LEAVE && save.campProgress > 0) {
        OpenJournal(p);
        return;
    }
    // 4.
    ResetJournalCursorWithoutNotice();

    // 5. Handed over with the iris closed: the fade-in opens it and returns here.
    if (irisRadius <= 0.0f) {
        std::fill(std::begin(ambientLight), std::end(ambientLight), 0.0f);
        state = STATE_LEVEL_FADE_IN;
        subState = SUB_TO_LOBBY;
        rebuildTileBatch = rebuildTileLists = 1;
        if (gCamera) gCamera->zoom = gCamera->savedZoom = 0.0f;
        if (ui) ui->zoomTarget = 0.0f;
        // Restarts the arrival. RunCampArrival is called further down in this same step, so the
        // timer already leaves 0 here.
        campIntroTimer = 0;
    }

    // 6. A screen left through the fade (the journal, the pause's menus).
    if (subState == SUB_LEAVE && ui && FadeAlpha() >= kLeaveAlpha && ui->nextState >= 0 &&
        ui->nextState < kStateCount) {
        // nextState was checked against the state count just above, so a negative value, with no
        // screen chosen, keeps the camp running.
        state = ui->nextState;
        subState = SUB_ENTER;
        if (textRenderer) textRenderer->DeleteAll();
        if (state == STATE_JOURNAL) {
            OpenJournalTextures();
            ui->fadeTarget = 0.0f;
            ui->fadeStep = 0.2f;
            ui->currentMenu = ui->journalMenu;
            ui->previousMenu = nullptr;
            // The camp's journal always opens on its index.
            ui->journalSection = ui->journalPage = 0;
        }
        previousState = STATE_LOBBY;
        if (ui->currentMenu) ui->currentMenu->selected = 0;
        if (gCamera) {
            // The camera position is noted before leaving because the next screen may move the
            // camera.
            ui->savedCameraX = gCamera->x;
            ui->savedCameraY = gCamera->y;
        }
        return;
    }

    // 7.
    if (subState != SUB_LEAVE) menuPlayer = leadPlayer;

    // 8. The arrival: a match struck in the dark, the torch thrown down, the rope.
    RunCampArrival();

    // 9. The second visit replays the door's opening as after character selection.
    if (save.campProgress == 1 && state == STATE_LOBBY) {
        MarkCampDecorations();
        previousState = STATE_CHARSELECT;
    }

    // 10.
    if (!saveDone && pendingDialog == DIALOG_NONE) {
        // saveDone limits this to one save, and a pending dialog holds it back until the dialog
        // has been dealt with.
        SaveAll();
        saveDone = 1;
    }

    // 11. The world, and the camp's own decorations (the door's pieces move).
    if (entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (inputManager) inputManager->Update();
    if (ui) ui->Update();
    if (gCamera) gCamera->Update();
    UpdateCampTiles(level);
    if (level) {
        const int32_t count = std::clamp(level->decorationCount, 0, kMaxDecorations);
        // The first empty slot ends the pass, so the decorations must be packed from the front.
        // The count is clamped first, which keeps the index inside the array.
        for (int32_t i = 0; i < count && level->decorations[i]; ++i) level->decorations[i]->Update();
    }
}

// Steps the arrival by one tick and plays the event that falls on it. A negative timer leaves the
// sequence off, and at kArrivalEnd the timer stops on a value that matches no event, so nothing
// repeats.
void Game::RunCampArrival() {
    const SaveData& save = saveData;
    const bool minesMusic = MinesMusicWanted(save);
    if (campIntroTimer >= 0 && campIntroTimer < kArrivalEnd) ++campIntroTimer;
    if (previousState != STATE_CHARSELECT) {
        // An arrival from anywhere but character selection jumps ahead at once: a timer of 0
        // becomes 1 and then 400 in the same step, and the only event left is the music at 450.
        if (campIntroTimer >= 0 && campIntroTimer < kArrivalSkipped) campIntroTimer = kArrivalSkipped;
        if (campIntroTimer == kArrivalMusic && soundSystem)
            soundSystem->PlayMusic(0, minesMusic ? "amb_mines.ogg" : "Lobby.ogg", false, true, false);
    }
    if (!level) return;
    const float ex = level->entranceX, ey = level->entranceY;
    switch (campIntroTimer) {
        case kArrivalMatch:
            // A lone player on the first visit hears the match and gets the torch 30 ticks later.
            // With several players, or at campProgress 2, the timer jumps to 250, past the torch,
            // and the rope follows at 300. Other lone visits get the torch without the match.
            if (joinedPlayers == 1 && save.campProgress == 0) {
                SoundAtCamera(*this, "match.wav");
            } else if (joinedPlayers > 1 || save.campProgress == 2) {
                campIntroTimer = kArrivalNoTorch;
            }
            break;
        case kArrivalTorch: {
            Entity* torch = CreateEntity(ex, ey + 9, TYPE_TORCH, true);
            Entity* flame = CreateEntity(ex, ey + 9, TYPE_TORCH_FLAME, true);
            auto* torchItem = dynamic_cast<EntityItem*>(torch);
            auto* flameItem = dynamic_cast<EntityItem*>(flame);
            // The two are linked only when both were created, so neither is left with a one-sided
            // partner.
            if (torchItem && flameItem) {
                torchItem->partner = flameItem;
                flameItem->partner = torchItem;
            }
            if (torchItem) {
                torchItem->velocityX = 0.15f;
                torchItem->velocityY = -0.05f;
                torchItem->counterA = 1;
            }
            break;
        }
        case kArrivalRope:
            SoundAtCamera(*this, "ropecatch.wav");
            CreateRopeSegment(ex, ey + 13, true, kArrivalRopePieces);
            break;
        case kArrivalMinesAmbience:
            // Starts the mines track on the full arrival. The shortened one jumps over this tick
            // and starts its music at kArrivalMusic instead.
            if (minesMusic && soundSystem) soundSystem->PlayMusic(0, "amb_mines.ogg", false, true, false);
            break;
        default:
            break;
    }
}

// Sets the scene up on entry and falls through to the walk in the same step. Once a leave is
// chosen, later steps run only the white fade until it is full, then switch to the title or the
// camp.
void Game::UpdateIntro() {
    UserInterface* ui = userInterface;
    // 1. Enter: the save is read here, the defaults first so that what a file
    // lacks stays at its default; then the scene is built.
    if (subState == SUB_INTRO_ENTER) {
        ++enterBlocksRun;
        ResetSaveData(false);
        LoadSave();
        if (ui) {
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
            ui->fadeTarget = 0.0f;
            ui->ChooseIntroLines();
        }
        BuildIntroScene();
        // Level, particles and entities are emptied before the new scene is built. The player and
        // the sand are added after that, since a later clear would take them away again.
        if (level) level->Clear();
        if (particleSystem) particleSystem->Clear();
        if (entityList) entityList->Clear();
        levelNumber = 1;
        if (level) {
            level->BuildIntroScene();
            level->BuildBackdrop();
        }
        if (EntityPlayer* player = SpawnPlayer(0, false, false)) player->castsLight = 0;
        if (gCamera) {
            gCamera->x = gCamera->savedX = -20.0f;
            gCamera->y = gCamera->savedY = 102.0f;
            // With no target and no follow speed the camera starts at rest, and its saved position
            // is set to the same point.
            gCamera->target = nullptr;
            gCamera->followSpeed = 0.0f;
        }
        subState = SUB_NORMAL;
        std::fill(std::begin(ambientLight), std::end(ambientLight), 1.0f);
        std::fill(std::begin(flashLight), std::end(flashLight), 0.0f);
        irisRadius = kIrisOpen;
        rebuildTileBatch = 1;
        if (soundSystem) soundSystem->PlayMusic(0, "amb_desert.ogg", false, true, false);
        SpawnIntroSand();
        if (platform::IsInstalled()) {
            platform::Window& window = platform::Current().GetWindow();
            // Hiding the cursor lowers a system counter, and the cursor disappears only below 0.
            // From 1 the calls return 0 and then -1, which ends the loop; the limit stops it if
            // the counter never gets there.
            for (int i = 0; i < kMaxCursorHides && window.ShowCursor(false) >= 0; ++i) {
            }
        }
    }

    // 2-4. The white fade out, to the title or straight to the camp.
    const bool leaving = subState == SUB_TO_TITLE || subState == SUB_QUICK_RESTART;
    // The fade is raised before the checks below, so the step that brings it to 1 also makes the
    // switch.
    if (leaving && screenFade < 1.0f) {
        screenFade += kIntroFadeIn;
        if (ui) ui->Update();
    }
    if (subState == SUB_TO_TITLE && screenFade >= 1.0f) {
        state = STATE_TITLE;
        if (ui) ui->ResetTitleSequence();
        subState = SUB_NORMAL;
        UnloadIntroPropTextures();
        std::fill(std::begin(ambientLight), std::end(ambientLight), 0.0f);
        if (level) level->Clear();
        rebuildTileBatch = 1;
        return;
    }
    if (subState == SUB_QUICK_RESTART && screenFade >= 1.0f) {
        QuickStartAtCamp();
        return;
    }
    // While the white fade is still rising the function ends here, so the desert stands still
    // behind it.
    if (subState != SUB_NORMAL) return;

    // 5. The walk through the desert.
    irisRadius = kIntroIris;
    if (screenFade > 0.0f) screenFade = std::max(screenFade - kIntroFadeOut, 0.0f);
    const int32_t mp = Clamped(menuPlayer);
    // Begins the way out: clears the screen effect, picks the destination through subState and
    // gives up the intro lines. The fade itself starts on the next step, and the world still
    // updates once in this one.
    auto leaveIntro = [&](int32_t to) {
        screenEffectParams[0] = screenEffectParams[1] = screenEffectParams[2] = screenEffectParams[3] = 0.0f;
        subState = to;
        if (ui && textRenderer)
            for (TextItem*& item : ui->introLineItems) {
                // The renderer may already have dropped a line by itself, so its pointer is used
                // only while the renderer still lists it. The entry is cleared either way.
                if (item && textRenderer->Contains(item)) item->lifetime = 0;
                item = nullptr;
            }
    };
    if (inputManager) {
        InputManager& input = *inputManager;
        const bool start = input.WasPressed(BUTTON_START, input.players[mp]);
        const bool a = input.WasPressed(BUTTON_A, input.players[mp]);
        if (start || a) {
            // Start is consumed for every player, but A only for the menu player, so this press is
            // not taken up again by the next screen.
            for (int i = 0; i < kMaxPlayers; ++i) input.ConsumeFor(BUTTON_START, i);
            input.ConsumeFor(BUTTON_A, mp);
            leaveIntro(SUB_TO_TITLE);
        } else if (saveData.campProgress >= 2 && TakePress(*this, BUTTON_X, mp)) {
            // Once the camp has been visited twice, X skips the title.
            leaveIntro(SUB_QUICK_RESTART);
        }
    }
    if (entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (inputManager) inputManager->Update();
    if (gCamera) gCamera->Update();
    UpdateTiles(level);
    // This follows the camera's update, so the layers are placed for the position of this step and
    // do not trail one step behind.
    if (level && gCamera) {
        // The desert's layers drift behind the walk at their own depths.
        const float d = gCamera->x - level->entranceX;
        const int32_t count = std::clamp(level->decorationCount, 0, kMaxDecorations);
        for (int32_t i = 0; i < count; ++i) {
            auto* piece = dynamic_cast<EntityBackground*>(level->decorations[i]);
            if (!piece) continue;
            // Positions are worked out from baseX each time, so rounding does not build up. With
            // the camera 40 past the entrance, these pieces shift by 30, 40, 20 and 10 in the
            // order tested. A full shift keeps a piece still on screen, and a smaller one lets it
            // slide past faster. The sky sits exactly on the camera.
            if (piece->type == TYPE_BG_DESERT && piece->frame == 2)
                piece->x = piece->baseX + 0.75f * d;
            else if (piece->type == TYPE_BG_DESERT && piece->frame == 1)
                piece->x = piece->baseX + d;
            else if (piece->type == TYPE_BG_DESERT_FORMATION)
                piece->x = piece->baseX + 0.5f * d;
            else if (piece->type == TYPE_BG_DESERT_TREES && (piece->frame == 4 || piece->frame == 5))
                piece->x = piece->baseX + 0.25f * d;
            else if (piece->type == TYPE_BG_DESERT_SKY)
                piece->x = gCamera->x;
        }
    }
    if (ui) {
        // Cleared before the interface update, so no menu is current while the walk is running.
        ui->currentMenu = nullptr;
        ui->Update();
    }
}

// Does the work of the title and character selection for a single player, then goes to the camp
// through the loading state, with SUB_TO_LOBBY as the destination.
void Game::QuickStartAtCamp() {
    UserInterface* ui = userInterface;
    if (ui) ui->ResetTitleSequence();
    UnloadIntroPropTextures();
    std::fill(std::begin(ambientLight), std::end(ambientLight), 1.0f);
    if (level) level->Clear();
    rebuildTileBatch = 1;
    if (ui) ui->UpdateLayer(LAYER_SCENE);
    state = STATE_LOADING;
    subState = SUB_TO_LOBBY;
    previousState = STATE_GAMEOVER;
    NewRun(false);
    // The one-player setup is written after NewRun, so these values stand whatever that call
    // leaves in the same fields. Every player role points to index 0.
    joinedPlayers = 1;
    if (textureManager) textureManager->UnloadGroup("INTRO");
    leadPlayer = menuPlayer = primaryPlayer = firstJoinedPlayer = 0;
    if (inputManager) inputManager->players[0].enabled = 1;
    playerRecords[0].joined = 1;
    if (ui) {
        CharSelectSlot& slot = ui->charSlots[0];
        slot.joined = slot.ready = 1;
        // The character comes from the save, so it is clamped to the known range before the slot
        // uses it.
        slot.character = std::clamp(saveData.chosenCharacters[0], 0, kMaxSavedCharacter);
        ui->freshStart = 0;
        ui->currentMenu = ui->previousMenu = nullptr;
        if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
        ui->fadeTarget = 0.0f;
    }
    irisRadius = kIrisOpen;
    // The white fade is at full strength when this is called and has to be cleared here, or it
    // would carry over into the next state.
    screenFade = 0.0f;
}
