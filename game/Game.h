// The one object that holds the game in progress: the state machine, the run
// and the level, the players and their records, the clocks, lights and screen
// transitions, the persistent SaveData, and the objects of every subsystem,
// which it creates and destroys. The shell creates it after the Camera and runs
// Game::Step once per fixed step; every subsystem reaches it through gGame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/StringTable.h"
#include "game/GameState.h"
#include "game/PlayerRecord.h"
#include "game/SaveData.h"

class AnimationTable;
class Entity;
class EntityFloor;
class EntityItem;
class EntityList;
class EntityMonster;
class EntityPlayer;
class InputManager;
class Level;
class ParticleSystem;
class SoundSystem;
class TextLinks;
class TextRenderer;
class TextureManager;
class UserInterface;

constexpr int kMaxPlayers = 4;
constexpr int32_t kShooterNone = -99;

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Second construction stage, inside the start-up load.
    void InitScene();
    // One fixed step of 1/60 s.
    void Step();
    void HandleDialog();
    // Resets the run; keep holds the deathmatch progress between rounds.
    void NewRun(bool keep);
    void NewLevel();
    // The window lost the focus: a running game pauses at its next step.
    void OnDeactivate();
    // The run and level clocks, once per active frame with its wall-clock time.
    void AdvanceTimers(double frameSeconds);
    void RebuildRenderBatches();
    void LoadStrings();
    // The text of a string key, or an error text when it is missing or empty.
    const wchar_t* GetString(const wchar_t* key);
    // The text in the 8-bit code page, in narrowBuffer until the next call.
    const char* ToNarrow(const wchar_t* text);
    // Writes SaveData::journalKnown from the interface's seen flags.
    void SyncJournalFlags();
    // The run's record in the save's statistics: once per won run (hardEnding:
    // levels 17-20) and once per game over. Single-player runs only.
    void RecordWonRun(bool hardEnding);
    void RecordEndedRun();
    // The journal place of the level that opens, the deepest level and the
    // special levels' visits.
    void AddLevelJournalPlace();
    // A kill credited to player 0..3: its level list, the journal and the tally.
    void RecordKill(int32_t player, int32_t type);
    // A run clock below 1:30 or above 99:00 reads 99:00.000.
    void ClampRunTime();

    // Area tests by Game::levelNumber: 5-8, 9-12, 13-16, 17-20. The mines (1-4)
    // have none; they are the case no test matches.
    bool IsJungle() const;
    bool IsIceCaves() const;
    bool IsTemple() const;
    bool IsHell() const;
    // A price grown by a quarter of itself per area beyond the mines; unchanged
    // in the tutorial and outside levels 1-20.
    int32_t ScalePrice(int32_t price) const;
    // The price a shop good of that type and base is born with on this level.
    int32_t ShopPriceAtBirth(int32_t type, int32_t basePrice) const;
    // Writes the localised name of the current level (or none) into levelName;
    // the level fade-in calls it when a level opens.
    void SetLevelName();

    // The entity factory: a new entity of that type, or null. Floor tiles and
    // scenery are never put into the EntityList.
    Entity* CreateEntity(float x, float y, int32_t type, bool addToWorld);
    // At the centre of grid cell (column, row): x = column, y = 102 - row.
    Entity* CreateEntityAtCell(int32_t column, int32_t row, int32_t type, bool addToWorld);
    Entity* CreateEntityDetached(float x, float y, int32_t type);
    // One climbable rope piece (type 137); false when the cell holds a solid tile.
    bool CreateRopeSegment(float x, float y, bool top, int32_t piecesLeft);

    // Players, hired hands and the ghost (Players.cpp).
    // Everything player-related for the state just built.
    void SpawnPlayers();
    // One player body of slot n, stored in Game::players; null without a level.
    EntityPlayer* SpawnPlayer(int n, bool deathmatch, bool swapCorner);
    // A hired hand driven by its own computer controller, owning its record.
    EntityPlayer* SpawnHiredHand(float x, float y, int32_t sprite);
    // The next dead player to revive (finish place 0), or -1; the others move up.
    int32_t PopRevivalQueue();
    // Some player is in the middle of something that holds the pause.
    bool AnyPlayerBusy() const;
    void SpawnGhost();
    // The texture groups of the loader's destination.
    void LoadLevelGroups();
    // The loader's pieces (GameLoadingStates.cpp): the level number and the
    // special-level pairs at an advance; the random arena (false when the
    // catalogue has none enabled) and its theme's level; the second phase that
    // builds the destination, the adventure level's extras, the level or
    // scene itself, and the tutorial's picture pages of the fade-in.
    void AdvanceLevel();
    bool PickRandomArena();
    void ApplyArenaTheme();
    void BuildDestination();
    void BuildAdventureLevel();
    void BuildScene();
    void RunTutorialPictures();

    // The blocks the world handlers share (GamePlayStates.cpp): the level's
    // tile passes; the pause menu opened by player p; the journal opened by
    // player p through the screen fade; the switch once that fade (or another
    // leave) is opaque enough, false while it is not; the journal cursor reset
    // while no notification shows; the music stop after the last death.
    void RunTilePasses();
    void OpenPauseMenu(int32_t p, int32_t pauseSubState, bool clearPreviousMenu);
    void OpenJournal(int32_t p);
    // The journal's sheets as its screen opens, with the tutorial's pictures
    // that its notes show (loaded on the way into the camp and the tutorial
    // only, and let go of by the next level's load, not by the journal's leave).
    void OpenJournalTextures();
    bool SwitchAfterLeave(float threshold);
    void ResetJournalCursorWithoutNotice();
    void StopMusicOnceAllDead();

    // The screen-fade leave of every handler: store the target, fade to black,
    // SUB_LEAVE. SwitchAfterLeave switches once the overlay is opaque.
    void LeaveThroughFade(int32_t target, float fadeStep);
    float FadeAlpha() const;
    // Whether this step answers the pending dialog instead of running the handler.
    bool DialogMayRun() const;
    // Camera at (10, 6) with the same saved position and no target, then its update.
    void UseMenuCamera();

    // Handlers, one per state (Game::Step's table).
    void UpdatePlaying();
    void UpdateLoading();
    void UpdateLevelFadeIn();
    void UpdateLevelFadeOut();
    void UpdatePause();
    void UpdateTitle();
    void UpdateTitleReturn();
    void UpdateLeaderboard();
    void UpdateHelpOptions();
    void GoToMainMenu();
    void UpdateTunnel();
    void UpdateIntro();
    void UpdateMainMenu();
    void UpdateSplash();
    void UpdateCharSelect();
    void UpdateEndingInside();
    void UpdateEndingVolcano();
    void UpdateEndingOutside();
    void UpdateProfile();
    void UpdateLobby();
    void UpdateDeathmatch();
    void UpdateArenaSelect();
    void UpdateTutorial();
    void UpdateDeathmatchSetup();
    void UpdateDeathmatchResults();
    void UpdateJournal();
    void UpdateGameOver();
    void UpdateEndingTreasure();
    void UpdateAutosaveWarning();
    void UpdateLanguageSelect();
    // The tunnel's dialogue and tally back at rest (the scroll rolled up).
    void ResetTunnelDialog();
    // The scene handlers' pieces (GameSceneStates.cpp): the builder's payment
    // taken from the primary player; the camp's arrival sequence; the intro's
    // quick start, which skips the title and enters the camp.
    void PayTunnelRequest();
    void RunCampArrival();
    void QuickStartAtCamp();

    // The prop builders of the interface's scenes (run by InitScene).
    void BuildLoadingProps();
    void BuildDialogProps();
    void BuildCharacterSelectProps();
    void BuildLobbyIntroProps();
    void BuildMenuBackdrop();
    void BuildDeathmatchBackdrop();
    void BuildLevelScrollProps();
    void BuildDeathmatchResultsProps();
    void BuildDeathmatchSplashProps();
    void BuildJournalProps();
    void BuildHudNoticeProps();
    void BuildNameScrollProp();
    void BuildYangPortraitProp();
    void BuildPauseProps();
    void BuildTitleLogoProps();
    void BuildSavingIndicatorProp();
    void BuildLeaderboardProps();
    void BuildProfileSketchProp();
    void BuildEndCreditsProp();
    // The main menu's doorway (LAYER_SCENE), built by the intro's enter block.
    void BuildIntroScene();
    // Releases the start-up logos' textures once the title is reached.
    void UnloadIntroPropTextures();
    // The camp's big door: its eight decorations at the door's cell, and the
    // mark that starts their opening sequence.
    void AddCampDecorations(float x, float y);
    void MarkCampDecorations();

    // Settings and language.
    int32_t damselSetting = 0;      // 0 female, 1 male, 2 dog, 3 random
    int32_t damselKind = 0;         // the kind used in the current level
    int32_t language = 0;           // 0..4: English, French, Italian, German, Spanish
    int32_t confirmedLanguage = 0;  // restored when the language choice is cancelled

    // Sub-objects, owned.
    EntityList* entityList = nullptr;
    TextureManager* textureManager = nullptr;
    AnimationTable* animationTable = nullptr;
    Level* level = nullptr;
    InputManager* inputManager = nullptr;
    SoundSystem* soundSystem = nullptr;
    ParticleSystem* particleSystem = nullptr;
    UserInterface* userInterface = nullptr;
    TextRenderer* textRenderer = nullptr;
    TextLinks* textLinks = nullptr;  // what the text renderer asks of the game; owned

    int32_t previousState = STATE_LANGUAGE_SELECT;  // the state the current one was entered from
    int32_t state = STATE_LANGUAGE_SELECT;
    int32_t subState = SUB_NORMAL;
    int32_t pendingDialog = DIALOG_NONE;

    uint8_t randomArena = 0;           // the deathmatch starts on a random enabled arena
    uint8_t whiteCharacterChosen = 0;  // a joined player chose character 4
    int32_t tileListBounds[10] = {};   // begin and end of the five tile layer lists

    // Player roles, indexes 0..3.
    int32_t leadPlayer = 0;         // camera target, dialogue partner
    int32_t menuPlayer = 0;         // whose input drives menus, pause and journal
    int32_t savedMenuPlayer = 0;    // kept while the controls screen lends the menu away
    int32_t primaryPlayer = 0;      // acts for the group; the auto-pause presses its START
    int32_t firstJoinedPlayer = 0;  // copied into the roles above by NewRun

    int32_t tutorialStartBombs = 0;
    int32_t tutorialStartRopes = 0;
    int32_t tutorialStartMoney = 0;
    int32_t currentPass = 0;  // effect pass being drawn
    int32_t tutorialPictureCounter = 0;
    uint8_t anubisPortalPending = 0;
    wchar_t levelName[128] = {};
    char narrowBuffer[kNarrowBufferSize] = {};
    // The localised strings; on the heap, as the table is some 9 MB.
    std::vector<StringEntry> stringTable = std::vector<StringEntry>(kStringTableSize);

    // Requests to the frame, consumed after the step.
    uint8_t rebuildBackgroundBatch = 1;
    uint8_t rebuildIndexBuffer = 1;
    uint8_t rebuildTileBatch = 1;
    uint8_t rebuildLiquidBatch = 1;
    uint8_t rebuildTileLists = 1;

    // Once-guards.
    uint8_t saveDone = 0;
    uint8_t saveUnwritten = 0;  // the last save failed: saveData holds progress the files do not
    uint8_t runRecorded = 0;
    uint8_t allDeadSoundStopped = 0;
    uint8_t tunnelBuilderPresent = 0;

    // Run and level.
    int32_t levelNumber = 0;  // 1..20; 0 before the first level of a run
    int32_t areaMusicVariant = 0;
    int32_t slothDamsel = 0;
    int32_t shopMusicVariant = 0;

    // Per-level special bytes (cleared by NewLevel).
    uint8_t darkLevel = 0;
    uint8_t rareRoomPlaced = 0;
    uint8_t sacrificialPitPlaced = 0;
    uint8_t damselShopPlaced = 0;
    uint8_t kind15RoomPlaced = 0;
    uint8_t kind15RoomVisited = 0;
    uint8_t ghostSpawned = 0;
    uint8_t damselDeliveredThisLevel = 0;
    uint8_t shopsAngry = 0;
    uint8_t spiderLair = 0;
    uint8_t restlessDead = 0;
    uint8_t lakeLevel = 0;
    uint8_t jungleHutVariant = 0;
    uint8_t yetiCave = 0;
    uint8_t lockedChestLevel = 0;
    uint8_t iceWeatherEffect = 0;
    uint8_t altarDestroyed = 0;
    uint8_t shopkeeperMusicOn = 0;
    // Per-run special bytes (cleared by NewRun).
    uint8_t darkLevelUsed = 0;
    uint8_t lockedChestPlaced = 0;
    uint8_t vaultPlaced = 0;  // also cleared by NewLevel at levels 4, 8 and 12 outside the mothership
    uint8_t jungleHiddenDoorPlaced = 0;
    uint8_t cemeteryRoomPlaced = 0;
    uint8_t julyRoomsPlaced = 0;
    uint8_t kind15RoomUsed = 0;
    uint8_t coffinPlaced = 0;
    // Entrance pairs: the first byte when the entrance is used, the second at the
    // next level advance; both cleared at the advance after that.
    uint8_t hauntedCastle = 0;
    uint8_t hauntedCastleEntered = 0;
    uint8_t blackMarket = 0;
    uint8_t blackMarketEntered = 0;
    uint8_t mothership = 0;
    uint8_t mothershipEntered = 0;
    uint8_t cityOfGold = 0;
    uint8_t cityOfGoldEntered = 0;
    uint8_t wormLevel = 0;
    uint8_t wormEntered = 0;
    uint8_t wormLeft = 0;

    // Run economy and history.
    int32_t shopkeeperGrudge = 0;  // levels a shopkeeper waits at the exit; 99 for good
    int32_t kaliGiftLevel = 0;
    int32_t kaliAngerCount = 0;
    int32_t deathCause = 0;  // set once per run
    int32_t damselsRescued = 0;
    int32_t gameOverTextRoll = 0;  // 0..4
    float depthJitter = 0.0f;      // the factory's running depth offset
    int32_t explosionHeat = 0;     // +3 per explosion, -1 per step

    // Deathmatch.
    int32_t arenaIndex = 0;  // group x 8 + arena
    int32_t deathmatchRoundsPlayed = 0;
    int32_t deathmatchWinner = -1;  // 0..3, -1 nobody
    int32_t lastManStandingTimer = 0;

    // Players.
    EntityPlayer* players[kMaxPlayers] = {};  // cleared by the player's destructor
    PlayerRecord playerRecords[kMaxPlayers];
    int32_t playersSpawned = 0;  // above 1 the multiplayer death rules apply
    int32_t joinedPlayers = 1;   // statistics are kept only when it is 1
    int32_t money = 0;           // the run's money, shared; the score
    int32_t kaliFavour = 0;
    int32_t readySoundChannel = 0;
    int32_t ankhRevivalCountdown = 0;  // while above 0 no auto-pause
    int32_t campIntroTimer = 0;

    // Clocks.
    int32_t runMinutes = 0, runSeconds = 0;
    double runMilliseconds = 0.0;
    int32_t levelMinutes = 0, levelSeconds = 0;
    double levelMilliseconds = 0.0;
    int32_t lastLevelTimeMs = 0;
    int32_t runTimeAtLevelStartMs = 0;
    int32_t allDeadTimer = 0;

    // Light and screen.
    float ambientLight[3] = {};
    float flashLight[3] = {};
    Entity* cameraLight = nullptr;
    float screenEffectParams[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float screenFade = 1.0f;
    float irisRadius = kIrisClosed;  // -500 closed .. 1500 open

    // Loading and persistence.
    int32_t loadProgress = 0;  // under AppState's loading lock
    int32_t splashTimer = 200;
    SaveData saveData;
    int32_t runStartLevel = 0;
    int32_t leaderboardMode = 0;

    // A developer's fixed seed: while nonzero every level build is seeded
    // with it plus the level number instead of the performance counter.
    uint32_t fixedBuildSeed = 0;

    // Steps begun and enter blocks run since start-up; the developer tool's
    // trace shows them.
    uint32_t stepsRun = 0;
    int32_t enterBlocksRun = 0;

private:
    // "End adventure" from the pause menu: every player dies where they stand.
    void EndAdventureOnTheSpot();
};

// The one global pointer that reaches the game.
extern Game* gGame;

// Pauses or resumes the looping voices of every active entity (the pause and
// the journal stop the world's sounds while they show).
void PauseEntityVoices(Game& game, bool paused);
