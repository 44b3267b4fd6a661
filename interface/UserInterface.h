// Everything drawn over the world as the game core sees it: the screen-fade and
// zoom transitions, the menus, the message lines and notifications, the journal
// flags, the character-select slots, the deathmatch options, the mouse hotspots
// of the current frame and the props of the menu scenes. Created by the Game's
// constructor and filled by Game::InitScene; every state handler runs Update
// once per step, and the frame runs the frame operations (Draw..., Ease...)
// once per step, with drawing switched off in a catch-up step. The screens
// themselves are drawn by the interface's own screen code.
#pragma once

#include <cstdint>
#include <string>

#include "interface/CreditsRow.h"
#include "interface/JournalSection.h"
#include "interface/Menu.h"

class Entity;
struct TextItem;
struct PageCurlMesh;

// Layers of the interface props (EntityBackground::layer).
enum PropLayer : int32_t {
    LAYER_LOBBY_INTRO = 3,
    LAYER_LEVEL_SCROLL = 6,
    LAYER_JOURNAL_MENU = 9,
    LAYER_HUD = 13,
    LAYER_PAUSE = 14,
    LAYER_PAUSE_PAPER = 15,
    LAYER_LOADING = 27,
    LAYER_LOGO = 30,
    LAYER_TITLE_LOGO_A = 33,
    LAYER_TITLE_LOGO_B = 34,
    LAYER_SAVING = 36,
    LAYER_LEADERBOARD = 38,
    LAYER_PROFILE = 39,
    LAYER_END_CREDITS = 40,
    LAYER_NAME_SCROLL = 41,
    LAYER_YANG = 43,
    LAYER_DIALOG = 46,
};

constexpr int kMaxProps = 160;
constexpr int kMaxHotspots = 32;
constexpr int kScreenSpriteSlots = 20;
constexpr int kArenaMenuCount = 12;
constexpr int kDeathmatchItemToggles = 18;
constexpr int kMessageLength = 128;
constexpr int kLeaderboardRows = 8;
constexpr int kNoNextState = -1;

struct CharSelectSlot {
    uint8_t joined = 0;
    uint8_t bot = 0;
    uint8_t ready = 0;      // the slot's player takes part
    int32_t character = 0;  // 0..19, index into TextureManager::skinIds
};

struct JournalBook {
    PageCurlMesh* pageCurl = nullptr;
    uint8_t turning = 0;  // a page turn is running
};

// A clickable rectangle of the current frame, in world units.
struct MouseHotspot {
    float x = 0.0f, y = 0.0f;  // centre
    float width = 0.0f, height = 0.0f;
    int32_t value = -1;  // the menu row it selects, -1 none
    int32_t kind = 0;    // what a click on it does
};

struct LeaderboardRow {
    int32_t rank = 0;
    wchar_t name[128] = {};
    int32_t counters[4] = {};
    int32_t score = 0;
    int32_t minutes = 0, seconds = 0, milliseconds = 0;
};

class UserInterface {
public:
    UserInterface();
    ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // Built once by Game::InitScene, in this order.
    void BuildMenus();
    void BuildJournal();
    void BuildCredits();
    void BuildArenaMenus();

    // Per step.
    void Update();
    void UpdateLayer(int32_t layer);
    // slot -99 means every slot.
    void SetPropPhaseByType(int32_t type, int32_t phase, int32_t slot);
    void UpdateShopPrompts();
    void UpdateArenaLocks();
    void ResetCharacterSelect();
    bool AllPlayersReady() const;
    void ResetTitleSequence();
    void ChooseIntroLines();
    void ResetPageCursor();

    // Frame operations.
    void DrawAttractScreens();
    // The tutorial signs' key prompts, drawn in the world pass.
    void DrawWorldButtonPrompts();
    void DrawOverlay();
    void EaseCameraZoom();
    void EaseFadeOverlay();
    void DrawLayer(int32_t layer, bool parallax);
    void DrawMouseCursor();
    void DrawBrightnessOverlay(bool apply);
    // The widget frame of an '@' glyph's pad-button icon.
    static int32_t ButtonGlyphFrame(wchar_t character);

    // Messages.
    void ShowMessage(const wchar_t* text);
    void SetMessageLine2(const wchar_t* text);
    void ShowNotification(const wchar_t* text, int32_t kind);
    void ShowTopNotification(const wchar_t* text);
    void ClearMessages();
    void ExpirePopups();
    void ShowSavingIndicator(bool show);

    // Journal and unlocks.
    bool UnlockJournalEntry(int32_t id, int32_t section);
    bool MarkJournalEntry(int32_t id, int32_t section, bool markNew);
    void LoadJournalFlags();
    void ClearJournalNewFlags();
    void ClearJournalSections();
    void AddJournalEntry(int32_t section, const wchar_t* name, const wchar_t* description, int32_t pictureFrame,
                         int32_t id, int32_t pictureGroup);
    // A boss kill that opens an arena pack (Jaws, the Yeti King, the Alien Queen).
    void NoteArenaMonster(int32_t monsterType);
    bool IsJournalBookTurning() const;

    // Mouse and hotspots.
    void UpdateMouseHover();
    void HandleMouseClicks();
    void ClearHotspots();
    // Registers a hotspot of the current frame; null when 32 exist already.
    MouseHotspot* AddHotspot(float x, float y, float width, float height, int32_t value, int32_t kind);
    void HoverTest(MouseHotspot* hotspot);

    // Transitions.
    Entity* fadeOverlay = nullptr;  // its alpha is the fade: 0 clear, 1 covered
    float fadeTarget = 0.0f;
    float fadeStep = 0.2f;
    float zoomTarget = 0.0f;
    int32_t nextState = kNoNextState;
    uint8_t displayResetPending = 0;  // Game::Step resets the device
    int32_t screenTicks = 0;          // steps since the screen was entered
    float savedCameraX = 0.0f, savedCameraY = 0.0f;

    // Menus (owned, titleMenu never built).
    Menu* currentMenu = nullptr;
    Menu* previousMenu = nullptr;
    Menu* pauseMenu = nullptr;
    Menu* mainMenu = nullptr;
    Menu* playMenu = nullptr;
    Menu* helpMenu = nullptr;
    Menu* journalMenu = nullptr;
    Menu* remapMenu = nullptr;
    Menu* settingsMenu = nullptr;
    Menu* graphicsMenu = nullptr;
    Menu* titleMenu = nullptr;
    Menu* arenaMenus[kArenaMenuCount] = {};
    int32_t arenaPack = 0;
    float menuAlpha = 0.0f;

    // Props and fixed sprites (owned).
    Entity* props[kMaxProps] = {};
    int32_t propCount = 0;
    Entity* screenSprites[kScreenSpriteSlots] = {};
    Entity* widgetSprite = nullptr;
    Entity* markerSprite = nullptr;
    Entity* itemIconSprite = nullptr;
    Entity* monsterIconSprite = nullptr;
    Entity* messageBox = nullptr;
    Entity* titleTorch = nullptr;

    // Messages; the text items belong to the text renderer, which clears these.
    wchar_t messageLine1[kMessageLength] = {};
    wchar_t messageLine2[kMessageLength] = {};
    std::wstring notificationText;  // emptied by the text renderer with its item
    wchar_t topNotificationText[kMessageLength] = {};
    int32_t notificationKind = 0;  // 0 a new journal entry
    TextItem* messageItem1 = nullptr;
    TextItem* messageItem2 = nullptr;
    TextItem* notificationItem = nullptr;
    TextItem* topNotificationItem = nullptr;
    uint8_t savingIndicator = 0;

    // Title and intro.
    float titleReveal = 2.0f;  // 2 hidden .. 0 revealed
    int32_t titleCountdown = 0;
    int32_t titleTicks = 0;
    float titleTorchGlow = 0.0f;
    uint8_t languageChoiceOpen = 0;
    int32_t introTicks = 0;
    wchar_t introLines[3][kMessageLength] = {};
    int32_t introLineChoice[3] = {};  // 1..8, the variant of each intro line
    TextItem* introLineItems[3] = {};

    // Help and settings.
    int32_t helpPage = -1;  // -1 list, 0 how to play, 1 controls, 2 settings, 3 credits, 4 graphics
    float helpPageAlpha = 1.0f;
    int32_t remapPlayer = 0;
    float brightness = 0.5f;  // 0..1, 0.5 neutral
    uint8_t fullscreen = 0;
    int32_t fullscreenEffects = 2;  // 0 off, 1 low, 2 high
    uint8_t dynamicShadows = 1;
    uint8_t proHud = 0;
    uint8_t clickableGlyphs = 1;  // new texts get hotspots over their '@' glyphs
    float pulse = 0.0f;           // swings between -1 and 1
    int32_t pulseFalling = 0;

    // Character selection.
    CharSelectSlot charSlots[4];
    Entity* slotEmitters[4] = {};
    uint8_t charSelectStarting = 0;
    Entity* selectFigures[4] = {};

    // Journal.
    JournalSection journalSections[kJournalSectionCount];
    JournalBook* journalBook = nullptr;
    int32_t journalSection = 0;
    int32_t journalPage = 0;
    int32_t journalOpenSection = 0;
    int32_t journalOpenPage = 0;
    uint8_t journalTurnRequest = 0;

    // Deathmatch.
    int32_t dmWins = 4, dmLife = 4, dmBombs = 4, dmRopes = 4;
    int32_t dmBots = 1;
    uint8_t dmGhosts = 1;   // a dead player leaves a ghost to fly
    uint8_t dmTargets = 0;  // a player idling too long gets blast charges at its feet
    uint8_t deathmatchItems[kDeathmatchItemToggles] = {};
    int32_t resultsPhase = 0;

    // Leaderboard.
    LeaderboardRow leaderboardRows[kLeaderboardRows];
    int32_t leaderboardRow = 0;
    int32_t leaderboardTable = 0;  // 0..2
    int32_t leaderboardRefresh = 0;

    // Tunnel and tally.
    int32_t tunnelDialogStage = 0;
    int32_t tunnelRequest = 0;
    int32_t tallyStage = 0;
    int32_t tallyHoldTicks = 0;
    int32_t tallyCounts[4] = {};
    float tallyTime = 0.0f;

    // Endings and HUD.
    int32_t endCreditsTicks = 0;
    int32_t endingTallyTicks = 0;
    int32_t endingTallyStep = 0;
    int32_t yangLine = 0;
    int32_t creditsTimer = 0;
    int32_t creditsPage = 0;
    CreditsRow credits[kCreditsRowCapacity];
    int32_t creditsRowCount = 0;
    float endingScrollOffset = 0.0f;
    int32_t endingMoneyShown = 0;
    int32_t hudMoneyShown = 0;
    int32_t hudMoneyHold = 0;
    int32_t hudLastMoney = 0;
    float hudSlide = 5.0f;
    uint8_t freshStart = 1;
    int32_t dogClicks = 0;
    int32_t arenaUnlockNotice = -1;

    // Mouse.
    MouseHotspot* hotspots[kMaxHotspots] = {};
    int32_t hotspotCount = 0;
    uint8_t hovering = 0;
    MouseHotspot* hoveredHotspot = nullptr;
    MouseHotspot* testedHotspot = nullptr;
    float mouseX = 0.0f, mouseY = 0.0f;  // cursor in world units this step
    float lastMouseX = 0.0f, lastMouseY = 0.0f;
    int32_t cursorIdleTicks = 0;

    // Frame operations run with drawing off (the main loop's catch-up steps).
    int32_t undrawnFrames = 0;

private:
    void FreeMenus();
};

// True in the states where a level or a scene with players runs.
bool IsGameplayState();
