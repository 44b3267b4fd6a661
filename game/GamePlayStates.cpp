// The handlers of the states in which a level is played: an adventure level,
// the tutorial, a deathmatch round with its podium between rounds, and the
// game over. Each decides in its own order which of the world's updates run
// (a step that opens the pause moves nothing, for one). The pause and journal
// openers, the leave through the screen fade, the music stop after the last
// death and the tile passes are shared with the scene handlers.
#include <algorithm>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/DeathCause.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/PropTypes.h"

namespace {

constexpr int32_t kAllDeadSteps = 120;  // from the last death to the game over
constexpr int32_t kStatisticsCap = 9999;
// Monster causes are numbered like entity types from kFirstMonsterCause on, so a type minus that
// base gives the slot in killedBy. This one lets a shopkeeper's shot count with his other kills.
constexpr int32_t kShopkeeperKilledBySlot = TYPE_SHOPKEEPER - kFirstMonsterCause;
constexpr int32_t kKaliAngerForGhost = 2;  // above this the ghost comes at once
constexpr int32_t kGhostLevelMs = 150000;  // 2 min 30 s
constexpr int32_t kTutorialRestart = 777;
// The reach squared, compared without a root: a sign 3 across and 4 down gives 9 + 16 = 25 and
// just counts as near.
constexpr float kSignReach2 = 25.0f;
constexpr float kSignStep = 0.05f;
constexpr int32_t kStickPromptFrame = 75;
constexpr int32_t kSignTypes[] = {TYPE_BG_TUTORIAL_CAVE, TYPE_TUTORIAL_SIGN, TYPE_TUTORIAL_BUTTON};
constexpr int32_t kLastManSteps = 120;
constexpr int32_t kCrateDropChance = 301;
constexpr int32_t kMaxCrateDrops = 50;
// Both are ticks since the countdown began: the word to go comes at 150, and the players can move
// from 190.
constexpr int32_t kGoSteps = 150;
constexpr int32_t kFightSteps = 190;
constexpr int32_t kWinnerMessageSteps = 200;
constexpr float kPodiumStartX[kMaxPlayers] = {3.0f, 7.5f, 12.0f, 16.5f};
constexpr int32_t kRubbleClouds = 21;
constexpr const wchar_t* kWinnerKeys[kMaxPlayers] = {L"IDS_PLAYER_WINS1", L"IDS_PLAYER_WINS2",
                                                     L"IDS_PLAYER_WINS3", L"IDS_PLAYER_WINS4"};
constexpr float kGameOverOffsetX = 3.333f;
constexpr float kGameOverOffsetY = -1.5f;

void PlayAtCamera(Game& game, const char* name) {
    if (game.soundSystem) game.soundSystem->PlaySoundAtListener(name);
}

bool Joined(const Game& game, int32_t p) {
    return p >= 0 && p < kMaxPlayers && game.playerRecords[p].joined;
}

bool AnyPlayerAlive(const Game& game) {
    for (const EntityPlayer* p : game.players)
        if (p && p->hitPoints >= 1) return true;
    return false;
}

// Counts a run's death into the statistics (only a lone player's).
void CountDeath(Game& game) {
    // Rewritten in the game's own field and before the lone-player test, so the merged cause also
    // holds in a shared run, where nothing is counted.
    if (game.deathCause == CAUSE_KINGYAMA_HAND) game.deathCause = CAUSE_KINGYAMA;
    if (game.joinedPlayers != 1) return;
    const int32_t cause = game.deathCause;
    SaveData& save = game.saveData;
    if (cause == CAUSE_SHOPKEEPER_SHOT) {
        int32_t& n = save.killedBy[kShopkeeperKilledBySlot];
        if (n < kStatisticsCap) ++n;
    } else if (cause >= kFirstMonsterCause && cause <= kLastJournalMonsterCause) {
        int32_t& n = save.killedBy[cause - kFirstMonsterCause];
        if (n < kStatisticsCap) ++n;
    } else if (cause >= kFirstTrapCause && cause <= kLastTrapCause) {
        int32_t& n = save.trapKilledBy[cause - kFirstTrapCause];
        if (n < kStatisticsCap) ++n;
    }
}

// Fades each tutorial sign by its distance to the camera and fits the button pictures to the lead
// player's device. The count is clamped to the array, and the cast skips decorations that are
// empty or of another class.
void UpdateTutorialSigns(Game& game) {
    Level* level = game.level;
    if (!level || !gCamera) return;
    const int32_t count = std::clamp(level->decorationCount, 0, kMaxDecorations);
    for (int32_t i = 0; i < count; ++i) {
        auto* sign = dynamic_cast<EntityBackground*>(level->decorations[i]);
        if (!sign ||
            std::find(std::begin(kSignTypes), std::end(kSignTypes), sign->type) == std::end(kSignTypes))
            continue;
        const float dx = sign->baseX - gCamera->x;
        const float dy = sign->baseY - gCamera->y;
        // A sign near the camera brightens to full; at full it dims a step
        // and brightens again, a faint flicker that is meant.
        if (dx * dx + dy * dy <= kSignReach2 && sign->tint[0] < 1.0f) {
            // The three channels move together, so testing the first one speaks for all of them.
            // Out of reach a sign sinks from 1 to about 0.5 in ten steps.
            for (int c = 0; c < 3; ++c) sign->tint[c] += kSignStep;
        } else if (sign->tint[0] > 0.5f) {
            for (int c = 0; c < 3; ++c) sign->tint[c] -= kSignStep;
        }
        if (sign->type != TYPE_TUTORIAL_BUTTON || !game.inputManager) continue;
        const PlayerInput& lead = game.inputManager->players[std::clamp(game.leadPlayer, 0, kMaxPlayers - 1)];
        if (lead.deviceKind == DEVICE_KEYBOARD) {
            sign->alpha = 0.0f;
            continue;
        }
        sign->alpha = 1.0f;
        const bool stick = sign->slot >= BUTTON_UP && sign->slot <= BUTTON_RIGHT;
        if (stick) {
            if (sign->textureMode == 2) sign->SetFrameIfIndexed(kStickPromptFrame);
        } else {
            sign->SetFrameIfIndexed(game.inputManager->ButtonIconIndex(sign->slot, lead));
        }
    }
}

}  // namespace

// Pauses or resumes the looping sounds of active entities. The kind is tested before the cast,
// since only active entities other than backgrounds are read as EntityActive. What the openers
// stop through this is started again when the pause or the journal closes.
void PauseEntityVoices(Game& game, bool paused) {
    if (!game.entityList || !game.soundSystem || !game.soundSystem->system) return;
    EntityList& list = *game.entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (!e || e->kind < KIND_ACTIVE || e->kind == KIND_BACKGROUND) continue;
        const platform::Channel channel = static_cast<EntityActive*>(e)->loopChannel;
        if (channel) game.soundSystem->system->SetPaused(channel, paused);
    }
}

void Game::RunTilePasses() {
    if (level) level->RunTilePasses();
}

void Game::OpenPauseMenu(int32_t p, int32_t pauseSubState, bool clearPreviousMenu) {
    if (inputManager) {
        // The step that pauses still reads the pads: otherwise a START let go
        // in this step goes unseen, and a tap right after would read as START
        // held on and never resume.
        inputManager->Update();
        // Consumed after the update and not before it, or the press that opened the pause would
        // still stand when UpdatePause runs and close it again.
        for (int i = 0; i < kMaxPlayers; ++i) inputManager->ConsumeFor(BUTTON_START, i);
    }
    PauseEntityVoices(*this, true);
    PlayAtCamera(*this, "pause_in.wav");
    menuPlayer = p;
    previousState = state;
    state = STATE_PAUSED;
    subState = pauseSubState;
    if (UserInterface* ui = userInterface) {
        ui->currentMenu = ui->pauseMenu;
        if (clearPreviousMenu) ui->previousMenu = nullptr;
        ui->ResetPageCursor();
        if (gCamera) {
            ui->savedCameraX = gCamera->x;
            ui->savedCameraY = gCamera->y;
        }
    }
}

// Does not change state itself. It silences the loops, notes who asked and starts the fade;
// SwitchAfterLeave makes the change once the screen is covered.
void Game::OpenJournal(int32_t p) {
    if (inputManager)
        for (int i = 0; i < kMaxPlayers; ++i) inputManager->ConsumeFor(BUTTON_BACK, i);
    PauseEntityVoices(*this, true);
    PlayAtCamera(*this, "pause_in.wav");
    menuPlayer = p;
    LeaveThroughFade(STATE_JOURNAL, 0.2f);
}

void Game::OpenJournalTextures() {
    if (!textureManager) return;
    textureManager->LoadGroup("JOURNAL");
    textureManager->LoadGroup("TUTORIALPICS");
}

// Finishes a leave begun with a fade. It waits for SUB_LEAVE and the given coverage and returns
// true only after state has changed, so the caller must end its step there. A nextState outside
// the state range is refused and the leave stays pending.
bool Game::SwitchAfterLeave(float threshold) {
    UserInterface* ui = userInterface;
    if (subState != SUB_LEAVE || !ui || FadeAlpha() < threshold) return false;
    const int32_t target = ui->nextState;
    if (target < 0 || target >= kStateCount) return false;
    if (target == STATE_JOURNAL) {
        OpenJournalTextures();
        ui->fadeTarget = 0.0f;
        ui->fadeStep = 0.2f;
        ui->journalSection = ui->journalOpenSection;
        ui->journalPage = ui->journalOpenPage;
        // Section 0 stands for the journal's own menu. Another section opens on its page at once
        // and keeps the menu as the previous one, to go back to.
        if (ui->journalSection != 0) {
            ui->previousMenu = ui->journalMenu;
            ui->currentMenu = nullptr;
        } else {
            ui->currentMenu = ui->journalMenu;
            ui->previousMenu = nullptr;
        }
    }
    previousState = state;
    state = target;
    subState = SUB_ENTER;
    if (textRenderer) textRenderer->DeleteAll();
    if (ui->currentMenu) ui->currentMenu->selected = 0;
    if (gCamera) {
        ui->savedCameraX = gCamera->x;
        ui->savedCameraY = gCamera->y;
    }
    return true;
}

void Game::ResetJournalCursorWithoutNotice() {
    UserInterface* ui = userInterface;
    // While a notice is up, the open section and page belong to it and must stand, so that BACK
    // opens the entry it announces. Without one the cursor returns to section 0.
    if (!ui || ui->notificationItem) return;
    ui->journalOpenSection = ui->journalOpenPage = 0;
    ui->journalSection = ui->journalPage = 0;
}

void Game::StopMusicOnceAllDead() {
    // Called on each step while everyone is dead, so the flag limits the work to the first one.
    // The tutorial's restart clears it for the next death.
    if (allDeadSoundStopped) return;
    if (soundSystem) {
        for (MusicSlot& m : soundSystem->musicSlots) {
            m.fadingOut = 1;
            m.releaseWhenSilent = 1;
            m.fadingIn = 0;
            m.name[0] = 0;
        }
    }
    allDeadSoundStopped = 1;
}

// The pause and journal openers return before any update. After them come a finished leave, the
// closed iris, the world's updates, the ghost and last the death count, which needs the hit points
// the updates have left.
void Game::UpdatePlaying() {
    UserInterface* ui = userInterface;
    const bool bossScene = subState == SUB_OLMEC_SCENE || subState == SUB_YAMA_SCENE;
    int32_t p = -1;
    if (inputManager && inputManager->AnyPlayerPressed(BUTTON_START, p) && Joined(*this, p) &&
        !AnyPlayerBusy() && allDeadTimer == 0 && FadeAlpha() <= 0.0f && irisRadius > kIrisDialogs &&
        !bossScene) {
        OpenPauseMenu(p, SUB_ENTER, true);
        return;
    }
    // The journal asks for less than the pause does: the iris, the fade and the dead timer do not
    // hold it back, a boss scene does.
    if (inputManager && inputManager->AnyPlayerPressed(BUTTON_BACK, p) && Joined(*this, p) && !bossScene) {
        OpenJournal(p);
        return;
    }
    ResetJournalCursorWithoutNotice();
    if (SwitchAfterLeave(1.0f)) return;
    if (subState == SUB_ENTER && FadeAlpha() <= 0.0f) subState = SUB_NORMAL;

    if (irisRadius <= 0.0f) {
        state = STATE_LEVEL_FADE_IN;
        if (shopkeeperGrudge > 0 && entityList) {
            for (int32_t i = 0; i < entityList->count; ++i) {
                Entity* e = entityList->entities[i];
                if (e && e->kind >= KIND_ACTIVE && e->kind != KIND_BACKGROUND)
                    static_cast<EntityActive*>(e)->forSale = 0;
            }
        }
        rebuildTileBatch = rebuildTileLists = 1;
    }
    // OpenJournal has put the player who asked into menuPlayer; during the leave that must
    // survive, or the journal would listen to the lead player.
    if (subState != SUB_LEAVE) menuPlayer = leadPlayer;
    // Sampled before the countdown drops, so the step that takes it from 1 to 0 still counts as
    // revival: entities move, particles and pads wait.
    const bool revival = subState == SUB_ANKH_REVIVAL || ankhRevivalCountdown != 0;
    if (FadeAlpha() <= 0.0f) {
        if (entityList) entityList->UpdateAll();
        if (!revival && particleSystem) particleSystem->Update();
    }
    if (!revival && inputManager) inputManager->Update();
    if (ui) ui->Update();
    if (gCamera) gCamera->Update();
    if (ankhRevivalCountdown > 0) --ankhRevivalCountdown;
    RunTilePasses();

    if (!ghostSpawned) {
        // 2 minutes 30 give (120 + 30) * 1000 = 150000, the first value that reaches
        // kGhostLevelMs. The minutes are widened to 64 bits before the product.
        const int64_t levelMs = (static_cast<int64_t>(levelMinutes) * 60 + levelSeconds) * 1000;
        if (kaliAngerCount > kKaliAngerForGhost) {
            // Anger of 3 or more brings the ghost without a message, and without the exceptions
            // for the worm level and the two level numbers below.
            SpawnGhost();
        } else if (levelMs >= kGhostLevelMs && !wormLevel && levelNumber != 16 && levelNumber != 20) {
            if (ui) ui->ShowMessage(GetString(L"IDS_CHILL"));
            SpawnGhost();
        }
    }

    if (!AnyPlayerAlive(*this) && subState != SUB_ANKH_REVIVAL) {
        StopMusicOnceAllDead();
        // The timer is 0 only in the first dead step, and the increment right after this keeps the
        // death from being counted twice.
        if (allDeadTimer == 0) CountDeath(*this);
        if (++allDeadTimer >= kAllDeadSteps) {
            state = STATE_LEVEL_FADE_OUT;
            subState = SUB_TO_GAMEOVER;
            if (ui) ui->ClearMessages();
        }
    }
}

// Death here restarts the lesson instead of ending the game. The tutorialStart supplies and money
// are handed back, the level number is set so the loader lands on the same level, and
// kTutorialRestart carries the fact over the reload.
void Game::UpdateTutorial() {
    UserInterface* ui = userInterface;
    int32_t p = -1;
    if (inputManager && inputManager->AnyPlayerPressed(BUTTON_START, p) && Joined(*this, p) &&
        !AnyPlayerBusy() && irisRadius > kIrisDialogs && allDeadTimer == 0 && FadeAlpha() <= 0.0f) {
        OpenPauseMenu(p, SUB_ENTER, true);
        return;
    }
    if (subState == SUB_ENTER) subState = SUB_TO_TUTORIAL;
    // No return follows, unlike in UpdatePlaying: the step goes on, and the world keeps running
    // while the screen fades.
    if (inputManager && inputManager->AnyPlayerPressed(BUTTON_BACK, p) && Joined(*this, p)) OpenJournal(p);

    if (ui && ui->notificationItem && ui->journalOpenSection == 6) {
        // An entry of the tutorial's own section opens at once.
        PauseEntityVoices(*this, true);
        PlayAtCamera(*this, "pause_in.wav");
        // Goes to the pause state and not to the journal's, so the page opens without a fade and
        // UpdatePause closes it.
        previousState = STATE_TUTORIAL;
        state = STATE_PAUSED;
        subState = SUB_ENTER;
        if (ui->currentMenu) ui->currentMenu->selected = 0;
        if (gCamera) {
            ui->savedCameraX = gCamera->x;
            ui->savedCameraY = gCamera->y;
        }
        ui->journalSection = ui->journalOpenSection;
        ui->journalPage = ui->journalOpenPage;
        // Ends the notice, or the page would open again as soon as play resumed.
        ui->notificationItem->lifetime = 0;
        return;
    }
    if (ui && !ui->notificationItem && !ui->messageItem1) {
        ui->journalOpenSection = ui->journalOpenPage = 0;
        ui->journalSection = ui->journalPage = 0;
    }
    if (SwitchAfterLeave(1.0f)) return;

    if (irisRadius <= 0.0f) {
        state = STATE_LEVEL_FADE_IN;
        rebuildTileBatch = rebuildTileLists = 1;
    }
    if (irisRadius >= kIrisClocks) {
        if (tutorialPictureCounter == kTutorialRestart) {
            if (ui) ui->ShowMessage(GetString(L"IDS_TRYAGAIN"));
            if (soundSystem) {
                MusicSlot& m = soundSystem->musicSlots[0];
                if (soundSystem->system) soundSystem->system->SetPositionMs(m.channel, 0);
                m.fadingOut = m.releaseWhenSilent = 0;
                m.fadingIn = 1;
                soundSystem->currentMusicSlot = 0;
            }
        }
        tutorialPictureCounter = 0;
    }
    UpdateTutorialSigns(*this);

    menuPlayer = leadPlayer;
    if (entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (inputManager) inputManager->Update();
    if (ui) ui->Update();
    if (gCamera) gCamera->Update();
    RunTilePasses();

    // A camera that has lost its target counts as a death too, even with a player still alive.
    if (!AnyPlayerAlive(*this) || (gCamera && !gCamera->target)) {
        StopMusicOnceAllDead();
        if (++allDeadTimer >= kAllDeadSteps) {
            state = STATE_LEVEL_FADE_OUT;
            subState = SUB_TO_TUTORIAL;
            if (ui) ui->ClearMessages();
            // Saved before NewRun and restored one lower: for level 3 it becomes 2, and the loader
            // makes it 3 again.
            const int32_t tutorialLevel = levelNumber;
            NewRun(false);
            PlayerRecord& r = playerRecords[std::clamp(menuPlayer, 0, kMaxPlayers - 1)];
            r.bombs = tutorialStartBombs;
            r.ropes = tutorialStartRopes;
            r.runMoney = tutorialStartMoney;
            money = tutorialStartMoney;
            if (ui) ui->hudMoneyShown = tutorialStartMoney;
            levelNumber = tutorialLevel - 1;  // the loader advances it back
            tutorialPictureCounter = kTutorialRestart;
            allDeadSoundStopped = 0;
        }
    }
}

// A round passes through SUB_TO_DEATHMATCH, the countdown, SUB_NORMAL and SUB_LEAVE. Entities,
// particles and pads are updated in the last two alone, so the fighters stand still until the
// countdown ends. When one or none is left, a wait, the winner's message and a fade lead to the
// results.
void Game::UpdateDeathmatch() {
    UserInterface* ui = userInterface;
    int32_t p = -1;
    // The 250 ticks run from the start of the countdown, which ends at 190, so the pause opens 60
    // ticks into the fight at the earliest.
    if (inputManager && inputManager->AnyPlayerPressed(BUTTON_START, p) && Joined(*this, p) &&
        FadeAlpha() <= 0.0f && lastManStandingTimer == 0 && irisRadius > kIrisDialogs &&
        subState == SUB_NORMAL && ui && ui->screenTicks >= 250) {
        OpenPauseMenu(p, SUB_TO_DEATHMATCH, false);
        return;
    }
    if (subState == SUB_ENTER) subState = SUB_NORMAL;
    menuPlayer = leadPlayer;

    if (subState == SUB_NORMAL || subState == SUB_LEAVE) {
        if (entityList) entityList->UpdateAll();
        if (particleSystem) particleSystem->Update();
        if (inputManager) inputManager->Update();
        if (subState == SUB_NORMAL) {
            // Drawn on each fighting step, even when no drop can follow, so the random sequence
            // does not depend on the item settings or the clock.
            const uint32_t roll = NextRandom();
            const bool pastStart = runMinutes > 0 || runSeconds > 25;
            bool anyItem = false;
            if (ui)
                for (uint8_t on : ui->deathmatchItems) anyItem = anyItem || on;
            if (roll % kCrateDropChance == 0 && pastStart && level &&
                level->arenaDropCount < kMaxCrateDrops && anyItem) {
                level->SpawnArenaDrop();
                ++level->arenaDropCount;
            }
        }
    }
    if (gCamera) gCamera->Update();
    if (ui) ui->Update();

    if (irisRadius <= 0.0f) {
        state = STATE_LEVEL_FADE_IN;
        rebuildTileBatch = rebuildTileLists = 1;
        std::fill(std::begin(ambientLight), std::end(ambientLight), 0.0f);
        deathmatchWinner = -1;
    } else if (subState == SUB_TO_DEATHMATCH) {
        if (soundSystem) readySoundChannel = soundSystem->PlaySoundAtListener("dm_ready.wav").id;
        if (textRenderer) {
            TextItem* item =
                textRenderer->AddText(GetString(L"IDS_DEATHMATCH_GETREADY"), 10.0f, 6.0f, false, 0.8f, 0);
            if (item) {
                item->lifetime = 100;
                textRenderer->StartSlideIn(item, 3.0f, 1.0f);
            }
        }
        lastManStandingTimer = 0;
        subState = SUB_DM_COUNTDOWN;
        if (ui) ui->screenTicks = 0;
    } else if (subState == SUB_DM_COUNTDOWN && ui) {
        // Compared for equality, so the counter has to pass through 150 one tick at a time for the
        // signal to come, and to come once.
        if (ui->screenTicks == kGoSteps) {
            PlayAtCamera(*this, "dm_go.wav");
            platform::Channel ready;
            ready.id = readySoundChannel;
            if (ready) ready.Stop();
            if (soundSystem) {
                // The tracks are started when the deathmatch comes from the character selection.
                // Later rounds just fade slots 0 and 3 back in; the results screen lowers slot 0
                // without releasing it.
                if (previousState == STATE_CHARSELECT) {
                    soundSystem->PlayMusic(0, "Deathmatch_melody.ogg", false, true, false);
                    soundSystem->PlayMusic(3, "Deathmatch_drums.ogg", false, true, false);
                }
                soundSystem->FadeInMusicSlot(0);
                soundSystem->FadeInMusicSlot(3);
            }
            ui->SetPropPhaseByType(PROP_SPLASH_RING, 1, -99);
            if (textRenderer) {
                TextItem* item =
                    textRenderer->AddText(GetString(L"IDS_DEATHMATCH_GO"), 10.0f, 6.0f, false, 1.25f, 0);
                if (item) {
                    item->lifetime = 40;
                    textRenderer->StartJiggle(item);
                }
            }
        }
        if (ui->screenTicks == kFightSteps) subState = SUB_NORMAL;
    }
    RunTilePasses();

    int alive = 0;
    // Stays -1 if nobody is left, which selects the message for no winner instead of a player's.
    int firstAlive = -1;
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (players[i] && players[i]->hitPoints > 0) {
            ++alive;
            if (firstAlive < 0) firstAlive = i;
        }
    }
    if (alive <= 1 && subState == SUB_NORMAL) {
        // The survivor has to last another 120 steps; if he dies meanwhile, firstAlive is -1 at
        // the end and the round has no winner.
        if (lastManStandingTimer >= kLastManSteps) {
            deathmatchWinner = firstAlive;
            if (ui)
                ui->ShowMessage(GetString(firstAlive >= 0 ? kWinnerKeys[firstAlive] : L"IDS_NOBODY_WINS"));
            subState = SUB_LEAVE;
            if (ui) ui->screenTicks = 0;
            PlayAtCamera(*this, "deposit.wav");
        } else {
            ++lastManStandingTimer;
        }
    }
    if (subState == SUB_LEAVE && ui) {
        // Reset on each step, so the winner's message does not age away before the fade.
        if (ui->messageItem1) ui->messageItem1->age = 0;
        if (ui->screenTicks == kWinnerMessageSteps) {
            ui->fadeTarget = 1.0f;
            ui->fadeStep = 0.2f;
        }
        if (FadeAlpha() >= 0.95f) {
            state = STATE_DEATHMATCH_RESULTS;
            subState = SUB_ENTER;
            ui->ClearMessages();
            NewRun(true);
            // Covers the screen in full from 0.95 on and holds it there until the results' enter
            // block sets the target to 0.
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 1.0f;
            ui->fadeTarget = 1.0f;
            if (auto* box = dynamic_cast<EntityBackground*>(ui->messageBox)) box->phase = 2;
            if (ui->messageItem1) ui->messageItem1->age = 99999;
            if (particleSystem) particleSystem->Clear();
            if (level) level->Clear();
            ui->screenTicks = 0;
        }
    }
}

void Game::UpdateDeathmatchResults() {
    UserInterface* ui = userInterface;
    if (subState == SUB_ENTER) {
        if (soundSystem) {
            MusicSlot& m = soundSystem->musicSlots[0];
            m.fadingOut = 1;
            m.fadingIn = m.releaseWhenSilent = 0;
        }
        // The camera's target and the light are let go before the entity list is cleared, so
        // neither points at an entity that is gone.
        if (gCamera) gCamera->target = nullptr;
        cameraLight = nullptr;
        if (level) level->Clear();
        if (particleSystem) particleSystem->Clear();
        if (entityList) entityList->Clear();
        if (gCamera) {
            gCamera->x = 10.0f;
            gCamera->y = 6.0f;
        }
        if (level) {
            level->entranceX = 10.0f;
            level->entranceY = 6.0f;
        }
        if (ui) ui->resultsPhase = 0;
        for (PlayerRecord& r : playerRecords) r.heldItemType = 0;
        SpawnPlayers();
        // At least 1, as it divides the score below. A player with 2 of 4 wins starts at 5 + 3 * 2
        // / 4 = 6.5, one with all 4 at 8.
        const float wins = ui && ui->dmWins > 0 ? static_cast<float>(ui->dmWins) : 1.0f;
        for (int i = 0; i < kMaxPlayers; ++i) {
            EntityPlayer* player = players[i];
            if (!player) continue;
            player->castsLight = 0;
            player->width *= 1.5f;
            player->height *= 1.5f;
            player->hitboxDown *= 1.5f;
            player->x = kPodiumStartX[i];
            player->y = 5.0f + 3.0f * playerRecords[i].deathmatchScore / wins;
        }
        for (int i = 0; i < kMaxPlayers; ++i) {
            // The same columns as kPodiumStartX: the third podium stands at 3 + 4.5 * 2 = 12. One
            // is made for each slot, also where there is no player.
            Entity* e = CreateEntity(3.0f + 4.5f * static_cast<float>(i), 4.625f, TYPE_PODIUM, true);
            if (!e || e->kind != KIND_ITEM) continue;
            auto* podium = static_cast<EntityItem*>(e);
            podium->stage = i;
            podium->noGravity = 1;
            podium->hidden = 1;
        }
        if (ui) {
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 1.0f;
            ui->fadeTarget = 0.0f;
            ui->fadeStep = 0.2f;
            ui->screenTicks = 0;
        }
        rebuildBackgroundBatch = rebuildTileBatch = 1;
        std::fill(std::begin(ambientLight), std::end(ambientLight), 1.0f);
        std::fill(std::begin(flashLight), std::end(flashLight), 0.0f);
        irisRadius = kIrisOpen;
        subState = SUB_NORMAL;
        if (gCamera) gCamera->shakeSteps = gCamera->shakeMagnitude = 0;
        for (int x = 0; x < kRubbleClouds; ++x) SpawnRubbleCloud(static_cast<float>(x));
        ++deathmatchRoundsPlayed;
    }
    for (EntityPlayer* player : players) {
        if (!player) continue;
        player->controllable = 0;
        player->flinchTimer = 999;
    }
    irisRadius = 1200.0f;
    if (ui) ui->Update();
    if (inputManager) inputManager->Update();
    if (entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (gCamera) {
        gCamera->x = gCamera->savedX = 10.0f;
        gCamera->y = gCamera->savedY = 6.0f;
        gCamera->target = nullptr;
        gCamera->Update();
    }
}

// Records the run once, then waits for a choice: A leads to the lobby, X to a new run. Either one
// sets a sub-state and a fade, and loading starts when the overlay is full.
void Game::UpdateGameOver() {
    UserInterface* ui = userInterface;
    if (gCamera && gCamera->target) {
        gCamera->x = gCamera->savedX = gCamera->target->x + kGameOverOffsetX;
        gCamera->y = gCamera->savedY = gCamera->target->y + kGameOverOffsetY;
        if (ui) {
            ui->savedCameraX = gCamera->x;
            ui->savedCameraY = gCamera->y;
        }
        gCamera->Update();
    }
    if (!runRecorded) {
        // Recorded before SaveAll, so that the ended run is part of what is saved.
        RecordEndedRun();
        SaveAll();
        saveDone = 1;
        runRecorded = 1;
    }
    // A choice waits until saving is over and the screen is clear; once one has been made, the
    // rising overlay bars the other.
    const bool calm = FadeAlpha() <= 0.0f && (!ui || !ui->savingIndicator);
    int32_t p = -1;
    if (calm && inputManager && inputManager->AnyPlayerPressed(BUTTON_A, p) && Joined(*this, p)) {
        inputManager->ConsumeFor(BUTTON_A, p);
        subState = SUB_LEAVE;
        if (ui) {
            ui->fadeTarget = 1.0f;
            ui->fadeStep = 0.2f;
            ui->zoomTarget = 0.0f;
        }
        PlayAtCamera(*this, "menu_selection.wav");
    } else if (calm && inputManager && inputManager->AnyPlayerPressed(BUTTON_X, p) && Joined(*this, p)) {
        inputManager->ConsumeFor(BUTTON_X, p);
        subState = SUB_QUICK_RESTART;
        if (ui) {
            ui->fadeTarget = 1.0f;
            ui->fadeStep = 0.2f;
            ui->zoomTarget = 0.0f;
        }
        PlayAtCamera(*this, "menu_selection.wav");
    }
    if ((subState == SUB_LEAVE || subState == SUB_QUICK_RESTART) && FadeAlpha() >= 1.0f) {
        const bool restart = subState == SUB_QUICK_RESTART;
        state = STATE_LOADING;
        NewRun(false);
        if (restart) {
            subState = SUB_NORMAL;
            // The level before the run's first; the loader advances from it.
            levelNumber = runStartLevel;
        } else {
            subState = SUB_TO_LOBBY;
        }
        return;
    }
    if (subState == SUB_ENTER) {
        subState = SUB_NORMAL;
        irisRadius = 1200.0f;
        if (gCamera && !gCamera->target) {
            // Moved once, inside the enter block, because adding the offset on each step would
            // make the view drift away.
            gCamera->x += kGameOverOffsetX;
            gCamera->y += kGameOverOffsetY;
        }
    }
    if (ui) ui->Update();
    if (entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (inputManager) inputManager->Update();
    RunTilePasses();
}
