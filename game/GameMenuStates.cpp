// The handlers of the states that show a screen rather than a played level:
// the language choice, the splash and autosave notices, the title, the main
// menu, the leaderboard, the character selection and the pause. Each sets up
// its screen's world (camera, fade, texture groups, menus), runs the per-step
// updates and makes the transitions that belong to the game rather than to a
// menu item; the screens themselves are the interface's.
#include <algorithm>
#include <cwchar>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/PropTypes.h"
#include "platform/Platform.h"

namespace {

// The overlay's counter moves by 4 a step between 0 and 100, so opening or closing the language
// choice takes 25 steps.
constexpr int kLanguageOverlayStep = 4;
constexpr int kLanguageOverlayFull = 100;
constexpr int kMaxCursorHides = 64;  // the system cursor counter is never far above 0
constexpr float kMenuIris = 1200.0f;
constexpr int32_t kTitleEntered = 14;  // the title's sub-state once its enter block ran
constexpr int32_t kTitleCountdownStart = 100;
constexpr int32_t kSplashSteps = 200;
constexpr int32_t kAutosaveNoticeSteps = 240;
constexpr int32_t kHiddenPhase = 2;
constexpr int32_t kLeaveBackOutTicks = 100;
constexpr float kBackedOutZoom = 3.99f;
constexpr float kLeaveZoom = -4.0f;
constexpr float kStartFade = 0.9f;
constexpr float kPauseLeaveFade = 0.95f;
constexpr int32_t kWhiteCharacter = 4;
constexpr int32_t kFirstLockedCharacter = 4;
constexpr int32_t kRandomCharacterDraws = 1000;  // then the first free open character

// The groups the title lets go of, in this order ("INTRO" twice, as it stands).
constexpr const char* kTitleUnloads[] = {"INTRO",  "LOBBY", "TUTORIAL", "TUTORIALPICS", "PLAYERS", "ANYLEVEL",
                                         "ITEMS",  "WORM",  "MINE",     "LUSH",         "ICE",     "MSHIP",
                                         "TEMPLE", "COG",   "HELL",     "TUNNEL",       "INTRO",   "ENDING"};
// The groups the main menu lets go of, in this order.
constexpr const char* kMainMenuUnloads[] = {"TITLE",    "LOBBY", "TUTORIAL",   "TUTORIALPICS", "PLAYERS",
                                            "ANYLEVEL", "ITEMS", "DEATHMATCH", "ITEMS",        "MINE",
                                            "LUSH",     "ICE",   "TEMPLE",     "HELL",         "WORM",
                                            "COG",      "MSHIP", "TUNNEL",     "INTRO",        "ENDING"};

// Lowers the cursor's display counter until it is negative: from 2 the calls return 1, 0 and -1,
// and the loop ends after three. The bound keeps a counter that does not fall from hanging the
// game.
void HideSystemCursor() {
    if (!platform::IsInstalled()) return;
    platform::Window& window = platform::Current().GetWindow();
    for (int i = 0; i < kMaxCursorHides && window.ShowCursor(false) >= 0; ++i) {
    }
}

void PlayAtListener(Game& game, const char* name) {
    if (game.soundSystem) game.soundSystem->PlaySoundAtListener(name);
}

// Sets where the overlay is heading and how fast, not its alpha: callers that wait for the screen
// to be covered poll FadeAlpha() in later steps.
void SetFade(UserInterface& ui, float target, float step) {
    ui.fadeTarget = target;
    ui.fadeStep = step;
}

void ClearFade(UserInterface& ui) {
    if (ui.fadeOverlay) ui.fadeOverlay->alpha = 0.0f;
    ui.fadeTarget = 0.0f;
}

// Sets the zoom and its saved copy together. The target is not touched, so callers that want the
// camera to move on from here set ui.zoomTarget themselves.
void SetZoom(float zoom) {
    if (gCamera) gCamera->zoom = gCamera->savedZoom = zoom;
}

void DeleteAllTexts(Game& game) {
    if (game.textRenderer) game.textRenderer->DeleteAll();
}

bool Joined(const Game& game, int32_t p) {
    return p >= 0 && p < kMaxPlayers && game.playerRecords[p].joined;
}

PlayerInput* InputOf(Game& game, int32_t p) {
    if (!game.inputManager || p < 0 || p >= kMaxPlayers) return nullptr;
    return &game.inputManager->players[p];
}

bool Pressed(Game& game, int32_t button, int32_t p) {
    const PlayerInput* input = InputOf(game, p);
    return input && game.inputManager->WasPressed(button, *input);
}

// Takes the press from all the players, not just from the one who made it, so that what runs next
// does not act on the same button again.
void ConsumeForAll(Game& game, int32_t button) {
    if (!game.inputManager) return;
    for (int i = 0; i < kMaxPlayers; ++i) game.inputManager->ConsumeFor(button, i);
}

void ClearWorld(Game& game) {
    if (game.level) game.level->Clear();
    if (game.particleSystem) game.particleSystem->Clear();
    if (game.entityList) game.entityList->Clear();
}

// Characters 0..3 are always open; 4..19 once unlocked.
bool CharacterOpen(const Game& game, int32_t character) {
    if (character < 0 || character >= kCharacterCount) return false;
    if (character < kFirstLockedCharacter) return true;
    // The flags start at character 4, so character 7 reads entry 3.
    return game.saveData.charactersUnlocked[character - kFirstLockedCharacter] != 0;
}

}  // namespace

// Runs the language choice and, once it has closed, the way out. introTicks climbs to 100 while
// the choice is open and sinks afterwards; at 0 the settings are written and the intro begins. If
// the handler is entered with the choice closed and the counter at 0, it leaves in its first step.
void Game::UpdateLanguageSelect() {
    UserInterface& ui = *userInterface;
    if (ui.languageChoiceOpen) {
        ui.introTicks = std::min(ui.introTicks + kLanguageOverlayStep, kLanguageOverlayFull);
    } else if (ui.introTicks > 0) {
        ui.introTicks -= kLanguageOverlayStep;
    }

    HideSystemCursor();
    ClearFade(ui);
    UseMenuCamera();
    irisRadius = kMenuIris;
    // The pads are read before the interface here, so it sees this step's presses; UpdateTitle and
    // UpdateMainMenu do it the other way round.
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

// Runs in three stretches told apart by screenFade and subState: the fade falls by 0.01 a step,
// splashTimer counts down at fade 0, then SUB_TO_TITLE raises the fade by 0.02 a step, about 50
// steps, and the intro follows.
void Game::UpdateSplash() {
    UserInterface& ui = *userInterface;
    const bool ending = subState == SUB_TO_TITLE;
    // Start is taken only after the fade-in has ended, so the fade-out begins from 0 without a
    // jump.
    if (screenFade <= 0.0f && !ending) {
        for (int p = 0; p < kMaxPlayers; ++p) {
            if (!Pressed(*this, BUTTON_START, p)) continue;
            ConsumeForAll(*this, BUTTON_START);
            subState = SUB_TO_TITLE;
            break;
        }
    }
    if (splashTimer <= 0 && subState != SUB_TO_TITLE) {
        screenFade = 0.0f;
        subState = SUB_TO_TITLE;
    }
    if (subState == SUB_TO_TITLE) {
        screenFade += 0.02f;
        if (screenFade >= 1.0f) {
            state = STATE_INTRO;
            subState = SUB_INTRO_ENTER;
            return;
        }
    } else if (screenFade > 0.0f) {
        screenFade = std::max(screenFade - 0.01f, 0.0f);
    } else if (splashTimer > 0) {
        --splashTimer;
    }
    irisRadius = kMenuIris;
    ui.Update();
    if (inputManager) inputManager->Update();
}

void Game::UpdateAutosaveWarning() {
    UserInterface& ui = *userInterface;
    for (EntityPlayer* player : players) {
        if (!player) continue;
        player->controllable = 0;
        player->flinchTimer = 999;
    }
    UseMenuCamera();
    irisRadius = kMenuIris;
    ui.Update();
    // This handler does not advance the counter itself. It is the same one the language choice
    // uses, so it goes back to 0 on the way out.
    if (ui.introTicks >= kAutosaveNoticeSteps) {
        state = previousState = STATE_INTRO;
        subState = SUB_INTRO_ENTER;
        ui.introTicks = 0;
    }
}

// Enters whenever subState is not kTitleEntered, so a caller need not ask for SUB_ENTER:
// UpdateMainMenu hands over SUB_NORMAL and calls this directly. An accepted start does not change
// state here; it loads the save and starts titleCountdown.
void Game::UpdateTitle() {
    UserInterface& ui = *userInterface;
    if (screenFade > 0.0f) screenFade = 0.0f;
    if (gCamera) {
        gCamera->x = gCamera->savedX = 0.0f;
        gCamera->y = gCamera->savedY = 0.0f;
        gCamera->target = nullptr;
    }
    ClearFade(ui);

    // Start is taken once the title stands fully revealed, and only once.
    const bool start = Pressed(*this, BUTTON_START, menuPlayer) || Pressed(*this, BUTTON_A, menuPlayer);
    // The countdown set below is what refuses a second start: it stands at 100 after the first,
    // and this test wants 0.
    if (start && ui.titleReveal == 0.0f && ui.titleCountdown == 0) {
        ConsumeForAll(*this, BUTTON_START);
        if (inputManager) inputManager->ConsumeFor(BUTTON_A, menuPlayer);
        leadPlayer = menuPlayer;
        // Settings changed by the file apply before the main menu.
        LoadSave();
        ui.screenTicks = 0;
        SetZoom(0.0f);
        ui.zoomTarget = 0.0f;
        ui.titleCountdown = kTitleCountdownStart;
        // From -1 the menu has twice as far to go to reach the alpha of 1 at which UpdateMainMenu
        // accepts B.
        if (ui.mainMenu) ui.mainMenu->alpha = -1.0f;
        return;
    }

    if (particleSystem) particleSystem->Update();
    if (subState != kTitleEntered) {
        ++enterBlocksRun;
        if (textureManager) {
            for (const char* group : kTitleUnloads) textureManager->UnloadGroup(group);
            textureManager->LoadGroup("TITLE");
        }
        ClearWorld(*this);
        NewLevel();
        if (soundSystem) soundSystem->FadeOutAllMusic();
        leadPlayer = primaryPlayer = 0;
        subState = kTitleEntered;
        ui.currentMenu = ui.titleMenu;
        irisRadius = kMenuIris;
    }
    ui.Update();
    if (inputManager) inputManager->Update();
}

// The enter block tells its two entries apart by currentMenu: none means coming from the title,
// and the world is rebuilt; a menu means coming back from a sub-menu, and it is kept. B sets
// SUB_LEAVE and empties currentMenu, and the title takes over once the overlay is full.
void Game::UpdateMainMenu() {
    UserInterface& ui = *userInterface;
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        leadPlayer = menuPlayer = primaryPlayer = 0;
        subState = SUB_NORMAL;
        if (textureManager) {
            for (const char* group : kMainMenuUnloads) textureManager->UnloadGroup(group);
            textureManager->LoadGroup("MAINMENU");
        }
        ui.screenTicks = 0;
        ui.freshStart = 1;
        ui.SetPropPhaseByType(PROP_NAME_SCROLL, kHiddenPhase, 0);
        deathmatchWinner = -1;
        // Joining starts over on each entry. The menu itself still works, because Pressed reads
        // menuPlayer's pad without asking whether he has joined.
        for (PlayerRecord& record : playerRecords) record.joined = 0;
        for (int i = 0; i < ui.propCount && i < kMaxProps; ++i) {
            auto* prop = static_cast<EntityBackground*>(ui.props[i]);
            if (prop && prop->layer == LAYER_LOBBY_INTRO) prop->ResetToBase();
        }
        // From the title no menu is current; back from a sub-menu one is.
        if (!ui.currentMenu) {
            ui.endingScrollOffset = 5.0f;
            ui.titleTicks = 0;
            ClearWorld(*this);
            NewLevel();
            ui.currentMenu = ui.mainMenu;
            if (ui.mainMenu) ui.mainMenu->selected = 0;
            irisRadius = kMenuIris;
        }
    } else if (FadeAlpha() > 0.0f && ui.fadeTarget != 0.0f && subState != SUB_LEAVE) {
        // A fade left over from the previous screen clears.
        SetFade(ui, 0.0f, 0.2f);
        ui.screenTicks = 0;
    }

    // The menu shows no level.
    if (level) level->Clear();
    rebuildBackgroundBatch = rebuildTileBatch = 1;

    if (Pressed(*this, BUTTON_B, menuPlayer) && ui.currentMenu && ui.currentMenu == ui.mainMenu &&
        ui.mainMenu->alpha >= 1.0f) {
        subState = SUB_LEAVE;
        SetFade(ui, 1.0f, 0.025f);
        ui.currentMenu = ui.previousMenu = nullptr;
    }

    if (subState == SUB_LEAVE && FadeAlpha() >= 1.0f) {
        state = STATE_TITLE;
        ui.ResetTitleSequence();
        pendingDialog = DIALOG_NONE;
        subState = SUB_NORMAL;
        UnloadIntroPropTextures();
        for (float& c : ambientLight) c = 0.0f;
        if (level) level->Clear();
        rebuildTileBatch = 1;
        ClearFade(ui);
        // Run in this same step: the overlay has just been cleared, so a step's wait would uncover
        // a menu already taken down.
        UpdateTitle();
        return;
    }

    if (gCamera && gCamera->zoom <= -2.0f && ui.messageBox) {
        ui.messageBox->alpha = 0.0f;
        static_cast<EntityBackground*>(ui.messageBox)->phase = 2;
    }

    // No state is left behind here, so an old STATE_DEATHMATCH_SETUP cannot steer the choices
    // UpdateCharSelect makes from previousState.
    previousState = -1;
    ui.Update();
    if (inputManager) inputManager->Update();
    if (particleSystem) particleSystem->Update();
    UseMenuCamera();
}

void Game::UpdateLeaderboard() {
    UserInterface& ui = *userInterface;
    if (gCamera) {
        // The camera's own update runs first, so the fixed position set after it is the one that
        // holds for the step.
        gCamera->Update();
        gCamera->x = gCamera->savedX = 10.0f;
        gCamera->y = gCamera->savedY = 6.0f;
        gCamera->target = nullptr;
    }
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        ui.previousMenu = ui.currentMenu;
        ui.currentMenu = nullptr;
        ui.screenTicks = 0;
        SetZoom(3.0f);
        ui.zoomTarget = 0.0f;
        if (ui.fadeOverlay) ui.fadeOverlay->alpha = 1.0f;
        SetFade(ui, 0.0f, 0.025f);
        subState = SUB_NORMAL;
        if (textureManager) textureManager->LoadGroup("LEADERBOARD");
    }
    // No scores are kept yet: the board always shows the same eight placeholders.
    for (int i = 0; i < kLeaderboardRows; ++i) {
        LeaderboardRow& row = ui.leaderboardRows[i];
        row = LeaderboardRow{};
        row.minutes = 99;
        row.seconds = 59;
        row.milliseconds = 999;
        row.rank = i + 1;
        // The copy stops one character short, which leaves the row's last element at the zero set
        // by the reset above.
        std::wcsncpy(row.name, L"namecard", std::size(row.name) - 1);
        row.score = 800 - 100 * i;
    }
    ui.Update();
    if (inputManager) inputManager->Update();
}

// Has two ways out after the common step. Backing out returns to the deathmatch setup or the main
// menu, by previousState; starting gives the slots that are not ready a random character and goes
// to loading.
void Game::UpdateCharSelect() {
    UserInterface& ui = *userInterface;
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        ui.ResetCharacterSelect();
        if (textureManager) {
            for (const CharSelectSlot& slot : ui.charSlots) {
                if (slot.character < 0 || slot.character >= kCharacterCount) continue;
                if (const TextureRecord* record =
                        textureManager->FindById(textureManager->skinIds[slot.character]))
                    textureManager->LoadFile(record->file);
            }
        }
        subState = SUB_NORMAL;
        if (textureManager) textureManager->LoadGroup("CHARSELECT");
        SetFade(ui, 0.0f, 0.025f);
    }

    irisRadius = kMenuIris;
    ui.Update();
    if (inputManager) inputManager->Update();
    if (particleSystem) particleSystem->Update();
    if (gCamera) gCamera->Update();
    if (textureManager) {
        int choices[kPlayerSlots];
        for (int i = 0; i < kPlayerSlots; ++i) choices[i] = ui.charSlots[i].character;
        textureManager->SyncPlayerSkins(choices);
    }

    // Backed out: the interface zoomed away once every player had left.
    if (!ui.AllPlayersReady() && gCamera && gCamera->zoom >= kBackedOutZoom &&
        ui.screenTicks >= kLeaveBackOutTicks) {
        subState = SUB_ENTER;
        DeleteAllTexts(*this);
        if (previousState == STATE_DEATHMATCH_SETUP) {
            state = STATE_DEATHMATCH_SETUP;
            ui.zoomTarget = 0.0f;
            SetFade(ui, 0.0f, 0.025f);
        } else {
            state = STATE_MAINMENU;
            ui.screenTicks = 0;
            SetZoom(kLeaveZoom);
            ui.zoomTarget = 0.0f;
            if (level) level->Clear();
            ui.previousMenu = ui.mainMenu;
            // With a current menu set, UpdateMainMenu's enter block keeps the world as it is and
            // does not rebuild it as it does after the title.
            ui.currentMenu = ui.playMenu;
            if (ui.playMenu) {
                ui.playMenu->selected = 0;
                ui.playMenu->alpha = 0.0f;
            }
            ui.menuAlpha = 0.0f;
            SetFade(ui, 0.0f, 0.2f);
        }
        return;
    }

    // Started: the screen has faded out after the last confirmation.
    bool anyReady = false;
    for (const CharSelectSlot& slot : ui.charSlots) anyReady = anyReady || slot.ready;
    if (!ui.AllPlayersReady() || FadeAlpha() < kStartFade || !anyReady) return;

    bool taken[kCharacterCount] = {};
    // The confirmed characters are marked before the first draw. Otherwise slot 0, left empty,
    // could draw character 5 although slot 2 has confirmed it.
    for (const CharSelectSlot& slot : ui.charSlots)
        if (slot.ready && slot.character >= 0 && slot.character < kCharacterCount)
            taken[slot.character] = true;
    // Taken before the random fill, so kWhiteCharacter drawn for an empty slot does not count as
    // chosen.
    whiteCharacterChosen = taken[kWhiteCharacter] ? 1 : 0;
    for (CharSelectSlot& slot : ui.charSlots) {
        if (slot.ready) continue;
        int32_t pick = -1;
        for (int draw = 0; draw < kRandomCharacterDraws && pick < 0; ++draw) {
            const auto c = static_cast<int32_t>(NextRandom() % kCharacterCount);
            if (!taken[c] && CharacterOpen(*this, c)) pick = c;
        }
        // Four characters are always open and at most three slots are taken
        // before this one, so the fallback always finds one.
        for (int32_t c = 0; c < kCharacterCount && pick < 0; ++c)
            if (!taken[c] && CharacterOpen(*this, c)) pick = c;
        if (pick < 0) pick = 0;
        slot.character = pick;
        taken[pick] = true;
    }
    // previousState still names the screen this one was opened from; the lines below overwrite it,
    // so the branch is settled first.
    subState = previousState == STATE_DEATHMATCH_SETUP ? SUB_TO_DEATHMATCH : SUB_TO_LOBBY;
    state = STATE_LOADING;
    previousState = STATE_CHARSELECT;
    // Held over NewRun, so the arena that was chosen outlives the reset.
    const int32_t arena = arenaIndex;
    NewRun(false);
    arenaIndex = arena;
    ui.currentMenu = ui.previousMenu = nullptr;
    ClearFade(ui);
    // The loop variable is a reference, so the slot's own pointer becomes null and does not keep
    // hold of a removed emitter.
    for (ParticleEmitter*& emitter : ui.slotEmitters) {
        if (emitter && particleSystem) particleSystem->Remove(emitter);
        emitter = nullptr;
    }
}

// Two fields decide how it ends. SUB_LEAVE without a nextState resumes the paused state at once; a
// nextState that has been set waits for the fade to reach 0.95. On a tutorial page, BACK fades out
// and loads the tutorial instead.
void Game::UpdatePause() {
    UserInterface& ui = *userInterface;
    const bool tutorialPage = subState == SUB_TUTORIAL_PAGE;
    const bool menuJoined = Joined(*this, menuPlayer);

    auto resume = [&] {
        subState = SUB_LEAVE;
        ui.nextState = kNoNextState;
        PauseEntityVoices(*this, false);
        PlayAtListener(*this, "pause_out.wav");
    };
    if (menuJoined && !tutorialPage && Pressed(*this, BUTTON_START, menuPlayer)) {
        // Resuming returns before the pads are read again, so a press left standing would open the
        // pause anew in the next step.
        ConsumeForAll(*this, BUTTON_START);
        resume();
    }
    // A journal page shown in place of the menu closes with A as well.
    if (!ui.currentMenu && !tutorialPage && Pressed(*this, BUTTON_A, menuPlayer)) {
        if (inputManager) inputManager->ConsumeFor(BUTTON_A, menuPlayer);
        resume();
    }

    if (!ui.currentMenu && menuJoined && tutorialPage && Pressed(*this, BUTTON_BACK, menuPlayer)) {
        ConsumeForAll(*this, BUTTON_BACK);
        // The tutorial hands out its own supplies.
        playerRecords[menuPlayer].bombs = 0;
        playerRecords[menuPlayer].ropes = 0;
        if (soundSystem) soundSystem->FadeOutAllMusic();
        PlayAtListener(*this, "pageturn.wav");
        // At 0.2 a step the overlay covers the screen in about five steps; the test below then
        // loads the tutorial.
        SetFade(ui, 1.0f, 0.2f);
    }
    if (tutorialPage && FadeAlpha() >= 0.99f) {
        state = STATE_LOADING;
        subState = SUB_TO_TUTORIAL;
        return;
    }

    if (ui.currentMenu) {
        ui.ExpirePopups();
        ui.journalSection = ui.journalPage = 0;
    }

    if (FadeAlpha() >= kPauseLeaveFade && ui.nextState != kNoNextState) {
        const int32_t target = ui.nextState;
        if (target == STATE_MAINMENU) {
            state = STATE_MAINMENU;
            subState = SUB_ENTER;
            DeleteAllTexts(*this);
            ui.screenTicks = 0;
            SetZoom(kLeaveZoom);
            ui.zoomTarget = 0.0f;
            if (level) level->Clear();
            return;
        }
        if (target >= 0 && target < kStateCount) {
            // The leaderboard's enter block sets up its own fade from a full overlay, so it is
            // left out here.
            if (target != STATE_LEADERBOARD) SetFade(ui, 0.0f, 0.025f);
            state = target;
            subState = SUB_ENTER;
            DeleteAllTexts(*this);
            return;
        }
    }

    if (subState == SUB_LEAVE && ui.nextState == kNoNextState) {
        // Resuming: the paused state runs again in the very next step.
        state = previousState;
        subState = SUB_ENTER;
        ui.currentMenu = nullptr;
        SetFade(ui, 0.0f, 0.2f);
        return;
    }

    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        SetFade(ui, 0.0f, 0.2f);
        subState = SUB_NORMAL;
        ui.nextState = kNoNextState;
    }

    if (gCamera) {
        // The position saved by OpenPauseMenu, put back on each step so the view stays where play
        // stopped.
        gCamera->x = gCamera->savedX = ui.savedCameraX;
        gCamera->y = gCamera->savedY = ui.savedCameraY;
    }
    ui.Update();
    if (inputManager) inputManager->Update();
}
