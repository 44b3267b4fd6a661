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
#include <vector>

#include "engine/DeviceResources.h"
#include "engine/KeptLayer.h"
#include "interface/CreditsRow.h"
#include "interface/JournalSection.h"
#include "interface/Menu.h"

class Entity;
class EntityActive;
class ParticleEmitter;
struct TextItem;

// Layers of the interface props (EntityBackground::layer).
enum PropLayer : int32_t {
    LAYER_SCENE = 0,  // the main menu's doorway
    LAYER_CHARSELECT = 1,
    LAYER_MENU_BG = 2,
    LAYER_LOBBY_INTRO = 3,
    LAYER_MENU_BACKDROP = 4,
    LAYER_DM_BACKDROP = 5,
    LAYER_LEVEL_SCROLL = 6,
    LAYER_DM_RESULTS = 7,
    LAYER_BOOK = 8,
    LAYER_JOURNAL_MENU = 9,
    LAYER_HUD = 13,
    LAYER_PAUSE = 14,
    LAYER_PAUSE_PAPER = 15,
    LAYER_LOADING = 27,
    LAYER_LOGO = 30,
    LAYER_JOURNAL_HINT = 32,
    LAYER_TITLE_LOGO_A = 33,
    LAYER_TITLE_LOGO_B = 34,
    LAYER_SAVING = 36,
    LAYER_LEADERBOARD = 38,
    LAYER_PROFILE = 39,
    LAYER_END_CREDITS = 40,
    LAYER_NAME_SCROLL = 41,
    LAYER_YANG = 43,
    LAYER_DM_SPLASH = 42,
    LAYER_DIALOG = 46,
    LAYER_TITLE = 48,
};

// What a click on a hotspot does: 0..21 press that virtual button (with a
// value of 0 or more: a menu row, press A); the others are the option screens'.
enum HotspotKind : int32_t {
    HOTSPOT_STICK_LEFT = 20,
    HOTSPOT_STICK_RIGHT = 21,
    HOTSPOT_DAMSEL = 100,
    HOTSPOT_SLIDER = 101,
    HOTSPOT_RULES_ROW = 102,
    HOTSPOT_ARROW = 103,
    HOTSPOT_REMAP_ROW = 104,
    HOTSPOT_REMAP_ARROW = 105,
    HOTSPOT_KEY_ROW = 106,
    HOTSPOT_ITEM_CELL = 108,
    HOTSPOT_LANGUAGE = 111,
    HOTSPOT_PAGE_ARROW = 112,
    HOTSPOT_INVERT_RUN = 113,
    HOTSPOT_RESOLUTION_BOX = 114,  // the graphics page's mode boxes: hover only
};

// Sheets the option screens draw their widgets from (registered texture ids).
constexpr int32_t kWidgetSheet = 402;          // hudelements.png in 64-pixel cells
constexpr int32_t kWidgetSheetLarge = 460;     // hudelements.png in 128-pixel cells
constexpr int32_t kMonsterJournalSheet = 440;  // journalmons.png
constexpr int32_t kItemJournalSheet = 451;     // journalitems.png

// The named blocks of one overlay frame, in the order they ran; the developer
// tool prints them and the tests read them.
constexpr int kOverlayTraceLength = 48;
struct OverlayTrace {
    const char* steps[kOverlayTraceLength] = {};
    int32_t count = 0;
    void Clear() { count = 0; }
    void Add(const char* step) {
        if (count < kOverlayTraceLength) steps[count++] = step;
    }
    bool Has(const char* step) const;
    int32_t IndexOf(const char* step) const;  // -1 when absent
};

constexpr int kMaxProps = 160;
constexpr int kMaxHotspots = 32;
constexpr int kScreenSpriteSlots = 20;
constexpr int kArenaMenuCount = 12;
constexpr int kDeathmatchItemToggles = 18;
// The item each deathmatch crate toggle stands for, in toggle order.
extern const int32_t kDeathmatchItemTypes[kDeathmatchItemToggles];
constexpr int kMessageLength = 128;
constexpr int kHintLength = 1024;
constexpr int kSliderCount = 3;
constexpr int kLeaderboardRows = 8;
constexpr int kNoNextState = -1;

struct CharSelectSlot {
    uint8_t joined = 0;
    uint8_t bot = 0;
    uint8_t settled = 0;       // the figure stands on one character (no slide runs)
    uint8_t ready = 0;         // the slot's player has chosen the character and takes part
    int32_t character = 0;     // 0..19, index into TextureManager::skinIds
    float slideOffset = 0.0f;  // the figure's offset while it slides, -2..2
    int32_t slideLeft = 0;     // 1: the slide goes toward lower characters
    int32_t stepDown = 0;      // 0..36, how far the figure stepped out of its door, 1/64 tile
    float walkX = 0.0f;        // the start walk toward the middle
    float walkY = 0.0f;        // the start jump and drop
    int32_t walkDelay = 0;     // steps before the start walk begins
};

class JournalBook;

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

    // Built once by Game::InitScene, in this order, and again after a language change.
    void BuildMenus();
    void BuildJournal();
    void BuildCredits();
    void BuildArenaMenus();
    void FreeMenus();
    // Every text that depends on the language, after Game::LoadStrings.
    void RebuildTexts();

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

    // Frame operations: once per step, with drawing off before a catch-up step.
    void DrawAttractScreens();
    // The tutorial signs' key prompts, drawn in the world pass.
    void DrawWorldButtonPrompts();
    void DrawTitleScene();
    void DrawOverlay();
    void EaseCameraZoom();
    void EaseFadeOverlay();
    void DrawLayer(int32_t layer, bool parallax);
    // DrawLayer in two: what the layer does before it draws (its scripts'
    // step), then the drawing of its props.
    void PrepareLayer(int32_t layer);
    void DrawLayerProps(int32_t layer, bool parallax);
    // The quads of a layer's shown props as DrawLayerProps draws them without
    // parallax, after out's; false, adding none, when one of them is additive.
    bool LayerQuads(int32_t layer, std::vector<KeptQuad>& out) const;
    void DrawMouseCursor();
    void DrawBrightnessOverlay(bool apply);

    // Menu engine.
    void MenuInput();
    void DrawMenu(float x, float y, Menu* menu);
    // A box of w x h frame tiles of size s centred at screen (x, y); style 0, 1 or 2.
    void DrawFrameBox(int32_t style, float x, float y, float w, float h, float s, float alpha);
    void DrawTitleBar(float x, float y);
    // Four breathing corner brackets around a rectangle in world units.
    void DrawHighlightBox(float x, float y, float height, float width);
    // The graphics page's display mode: the last adapter mode of the configured size.
    void FindDisplayMode();
    // An arena item chosen with A (random false) or X (random true).
    void ChooseArena(const MenuItem& item, bool random);

    // Messages, notifications, hints and button glyphs.
    void ShowMessage(const wchar_t* text);
    // A message told while no message can show (in the menus): held, and
    // shown as line 1 once a state that shows messages draws its frame.
    void ShowMessageWhenShown(const wchar_t* text);
    void SetMessageLine2(const wchar_t* text);
    void ShowNotification(const wchar_t* text, int32_t kind);
    void ShowTopNotification(const wchar_t* text);
    void ClearMessages();
    void ExpirePopups();
    void ShowSavingIndicator(bool show);
    void SetHint(const wchar_t* text);
    void SetHintStyled(const wchar_t* text, int32_t font, int32_t frameStyle);
    void DrawHint();
    // Turns the stored texts into text items (the overlay's messages block).
    void DrawMessages();
    // An '@' icon of the interface sheet, size x size at screen (x, y).
    void DrawButtonGlyph(wchar_t character, float x, float y, float size, float alpha);
    // The widget frame of an '@' glyph's icon ('S' follows the menu player's whip button).
    static int32_t ButtonGlyphFrame(wchar_t character);

    // The modal dialog of a pending DialogCode.
    void DrawDialog(int32_t code);

    // HUD.
    void DrawMoneyCounter();
    void DrawProHudFrame();
    void DrawProHudMoney();
    void DrawPlayerPanelPro(int32_t player);
    void DrawPlayerPanel(int32_t player);
    void DrawExitMarker();
    void DrawShopPrompt(EntityActive* entity);
    void DrawOffscreenMarkers();

    // Screens of the states (their own pages).
    void DrawTitleLogo();
    void DrawHowToPlay();
    void DrawJournalPickupHint();
    void DrawTutorialPages();
    void DrawAutosaveWarning();
    void DrawGameOver();
    // Whether this frame's overlay begins the game over with the book's
    // backdrop over the whole frame, of opaque texels at full opacity: what
    // the world's passes compose under it is then never seen.
    bool GameOverHidesWorld() const;
    void DrawYangEnding();
    void DrawJournalScreen();
    void DrawPlayerProfile();
    // The arena choice and the rules page (one screen of two states), with
    // the minimap preview and the crate-item grid; the results between rounds.
    void DrawDeathmatchSetup();
    void DrawRulesPage();
    void DrawArenaPreview();
    void DrawDeathmatchItemToggles();
    void DrawDeathmatchResults();
    // The next round on the same arena, the match's scores kept.
    void StartRematch();
    void DrawLevelComplete();
    // The tally's newest treasure or kill icon of player slot at screen (x, y),
    // counted into tallyCounts on the step it appears.
    void DrawLootIcons(int32_t slot, float x, float y);
    void DrawKillIcons(int32_t slot, float x, float y);
    // The shortcut builder's dialogue box, portrait and payment panel.
    void DrawTunnelMan();
    void DrawEndingScroll();
    void DrawEndCredits();
    // The credits sub-page of the help screen (page by page, wrapping).
    void DrawCreditsPage();
    void DrawLanguageChoice(float x, float y);
    void DrawHelpAndOptions();
    void DrawSettings();
    void DrawGraphicsOptions();
    void DrawSlider(MenuSlider& slider, int32_t index);
    void DrawDamselChoice();
    // The controls page of the help screen and its parts.
    void DrawControls();
    void DrawPadDiagram();
    void DrawKeyboardRemap();
    void DrawPadRemapRows();
    void UpdatePadRemap();
    // A widget cell of a sheet at screen (sx, sy), its colour multiplied by shade.
    void DrawWidget(int32_t sheetId, int32_t frame, float sx, float sy, float width, float height,
                    float shade, float alpha = 1.0f, bool mirrored = false);
    // New left and right deflections of the menu player's stick this frame.
    void HorizontalPresses(bool& left, bool& right);
    void DrawCharacterSelect();
    // One slot (1..4) of the character select: its input and idle figure, then
    // its label, marker, start walk, stepped-out figure and arrows.
    void UpdateCharacterSlot(int32_t slot);
    void DrawCharacterSlot(int32_t slot);

    // Journal and unlocks.
    bool UnlockJournalEntry(int32_t id, int32_t section);
    bool MarkJournalEntry(int32_t id, int32_t section, bool markNew);
    void LoadJournalFlags();
    void ClearJournalNewFlags();
    void ClearJournalSections();
    void AddJournalEntry(int32_t section, const wchar_t* name, const wchar_t* description,
                         int32_t pictureFrame, int32_t id, int32_t pictureGroup);
    // A boss kill that opens an arena pack (Jaws, the Yeti King, the Alien Queen).
    void NoteArenaMonster(int32_t monsterType);
    bool IsJournalBookTurning() const;

    // Mouse and hotspots.
    void UpdateMouseHover();
    void HandleMouseClicks();
    void ClearHotspots();
    // Registers a hotspot of the current frame (centre and full extents in
    // world units); null in the gameplay states (but kind 1 in the character
    // select) and when 32 exist already.
    MouseHotspot* AddHotspot(int32_t kind, float x, float y, float height, float width, int32_t value);
    // A hotspot over an item's laid-out text.
    MouseHotspot* AddGlyphHotspot(const TextItem* item, int32_t value, int32_t kind);
    // Makes each '@' segment of a drawn item clickable and highlights the hovered one.
    void AddTextGlyphHotspots(TextItem* item, int32_t count);
    // An unregistered rectangle under the cursor becomes the tested hotspot
    // (and may select its menu row).
    void HoverTest(MouseHotspot* hotspot);
    // Whether the cursor (world units) is inside the rectangle, edges included.
    bool CursorInside(const MouseHotspot& hotspot) const;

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
    int32_t menuRepeatTicks = 0;               // steps before a menu moves again
    uint8_t menuUpHeld = 0, menuDownHeld = 0;  // last step's directions, for the press edge
    MenuSlider* sliders[kSliderCount] = {};    // SFX, music, brightness; owned
    MenuSlider* activeSlider = nullptr;
    uint8_t damselChoiceOpen = 0;
    uint8_t resolutionChoiceOpen = 0;
    int32_t chosenWidth = 0, chosenHeight = 0;
    int32_t displayModeIndex = 0;
    int32_t padRemapAction = -1;  // the controls page waits for a pad button for this action

    // Props and fixed sprites (owned).
    Entity* props[kMaxProps] = {};
    int32_t propCount = 0;
    Entity* screenSprites[kScreenSpriteSlots] = {};
    // The screen sprites by what they show (slots of screenSprites).
    Entity*& quillBarn = screenSprites[0];
    Entity*& splashPicture = screenSprites[1];
    Entity*& padPicture = screenSprites[3];
    Entity*& howToPlayPicture = screenSprites[4];
    Entity*& deathmatchIcons = screenSprites[5];
    Entity*& hudSprite = screenSprites[6];       // texture 421 at rest
    Entity*& moneyBoxSprite = screenSprites[7];  // texture 422
    Entity*& shopBoxSprite = screenSprites[8];   // texture 435, base 4 x 2
    Entity*& charSelectBack = screenSprites[9];
    Entity*& charSelectDoor = screenSprites[10];
    Entity*& titleLayerFront = screenSprites[15];
    Entity*& titleLayerBack = screenSprites[16];
    Entity*& tunnelGuy = screenSprites[17];
    Entity*& titleRingBack = screenSprites[18];
    Entity*& titleRingFront = screenSprites[19];
    Entity* widgetSprite = nullptr;
    Entity* markerSprite = nullptr;
    Entity* itemIconSprite = nullptr;
    Entity* monsterIconSprite = nullptr;
    Entity* messageBox = nullptr;
    Entity* titleTorch = nullptr;

    // Messages; the text items belong to the text renderer, which clears these.
    wchar_t messageLine1[kMessageLength] = {};
    wchar_t messageLine2[kMessageLength] = {};
    wchar_t heldMessage[kMessageLength] = {};  // waits for a state that shows messages
    std::wstring notificationText;             // emptied by the text renderer with its item
    wchar_t topNotificationText[kMessageLength] = {};
    int32_t notificationKind = 0;  // 0 a new journal entry, 1 a character, 2 arenas
    TextItem* messageItem1 = nullptr;
    TextItem* messageItem2 = nullptr;
    TextItem* notificationItem = nullptr;
    TextItem* topNotificationItem = nullptr;
    uint8_t savingIndicator = 0;
    wchar_t hintText[kHintLength] = {};  // empty: no hint
    float hintAlpha = 0.0f;
    float hintHeight = 0.0f;
    int32_t hintFont = 0;
    int32_t hintFrameStyle = 0;
    int32_t hintOwner = -1;  // the player whose sign set the hint

    // Title and intro.
    float titleReveal = 2.0f;  // 2 hidden .. 0 revealed
    int32_t titleCountdown = 0;
    int32_t titleTicks = 0;
    float titleTorchGlow = 0.0f;
    // The title's picture with its logo, and its hills, kept lit while they
    // stand still; the bats and the rings of dust are drawn between them.
    KeptLayer titleUnder{&RenderState::keptUnderTarget, true};
    KeptLayer titleOver{&RenderState::keptOverTarget, false};
    // The main menu's scene keeps its runs of still props (the door with its
    // rocks and the arch, the statues, the cave sides) lit while they stand
    // still; the rings and curtains of dust turn and drift between them.
    KeptLayer sceneRuns[kKeptSceneRuns] = {{&RenderState::keptSceneTargets[0], false},
                                           {&RenderState::keptSceneTargets[1], false},
                                           {&RenderState::keptSceneTargets[2], false}};
    uint8_t languageChoiceOpen = 0;
    int32_t introTicks = 0;
    wchar_t introLines[3][kMessageLength] = {};
    int32_t introLineChoice[3] = {};  // 1..8, the variant of each intro line
    TextItem* introLineItems[3] = {};

    // Help and settings.
    int32_t helpPage = -1;  // -1 list, 0 how to play, 1 controls, 2 settings, 3 credits, 4 graphics
    int32_t howToPlayPage = 0;
    float helpPageAlpha = 1.0f;
    int32_t sliderRepeatTicks = 0;     // steps before a slider, the language or the damsel moves again
    int32_t horizontalEdgeFrame = -1;  // the screenTicks value the presses below were read at
    uint8_t leftWasHeld = 0, rightWasHeld = 0;
    uint8_t leftEdge = 0, rightEdge = 0;
    int32_t remapPlayer = 0;
    uint8_t keyCaptureArmed = 0;
    uint8_t keyCaptureActive = 0;
    int32_t keyCaptureRow = 0;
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
    ParticleEmitter* slotEmitters[4] = {};  // the join sparkles of each slot; owned by the particle system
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
    uint8_t journalTurnForward = 1;

    // Deathmatch.
    int32_t dmWins = 4, dmLife = 4, dmBombs = 4, dmRopes = 4;
    int32_t dmBots = 1;
    uint8_t dmGhosts = 1;   // a dead player leaves a ghost to fly
    uint8_t dmTargets = 1;  // a player idling too long gets blast charges at its feet
    uint8_t deathmatchItems[kDeathmatchItemToggles] = {};
    int32_t resultsPhase = 0;       // 0 counting, 1 counted, 2 match won, 3 boulders dropped
    int32_t resultsTallyVoice = 0;  // the channel of the looping count sound, 0 none
    int32_t rulesRow = 0;
    uint8_t itemTogglesOpen = 0;  // the rules page shows the crate-item grid
    int32_t itemToggleCursor = 0;
    int32_t rowRepeatTicks = 4;

    // Leaderboard.
    LeaderboardRow leaderboardRows[kLeaderboardRows];
    int32_t leaderboardRow = 0;
    int32_t leaderboardTable = 0;  // 0..2
    int32_t leaderboardRefresh = 0;

    // Tunnel and tally.
    int32_t tunnelDialogStage = 0;
    int32_t tunnelRequest = 0;
    int32_t tallyStage = 0;      // -1 unrolling, 0 treasure, 3 rolling up, 4 unrolling again, 5 open, 1 kills
    int32_t tallyHoldTicks = 0;  // steps waited after the last treasure icon, 0..100
    int32_t tallyCounts[4] = {};
    float tallyTime = 0.0f;       // icons revealed so far; the fraction is the newest one's progress
    int32_t tallySpeed = 0;       // 0..16, the clock's acceleration
    int32_t tallySpeedTicks = 0;  // icons since the last acceleration

    // Endings and HUD.
    int32_t endCreditsTicks = 0;
    int32_t endingTallyTicks = 0;
    int32_t endingTallyStep = 0;
    int32_t yangLine = 0;
    float yangBoxAlpha = 0.0f;  // the dialogue box, 0..1
    int32_t creditsTimer = 0;
    int32_t creditsPage = 0;
    CreditsRow credits[kCreditsRowCapacity];
    int32_t creditsRowCount = 0;
    float endingScrollOffset = 0.0f;
    int32_t endingMoneyShown = 0;
    int32_t hudMoneyShown = 0;
    int32_t hudMoneyHold = 0;  // steps before the standard counter counts; may run below 0
    int32_t hudLastMoney = 0;
    float hudSlide = 5.0f;         // 5 hidden .. 0 in place
    float exitMarkerBlend = 0.0f;  // 0 at the view edge .. 1 on the exit door
    uint8_t freshStart = 1;
    int32_t dogClicks = 0;
    int32_t arenaUnlockNotice = -1;

    // Mouse.
    MouseHotspot* hotspots[kMaxHotspots] = {};
    int32_t hotspotCount = 0;
    uint8_t hovering = 0;
    MouseHotspot* hoveredHotspot = nullptr;
    MouseHotspot* testedHotspot = nullptr;
    float mouseX = 0.0f, mouseY = 0.0f;          // cursor in world units this step
    float lastMouseX = 0.0f, lastMouseY = 0.0f;  // screen units at the last move
    uint8_t prevLeftButton = 0, prevRightButton = 0;
    uint8_t sliderDragging = 0;
    int32_t cursorIdleTicks = 0;

    // Frame operations run with drawing off (the main loop's catch-up steps).
    int32_t undrawnFrames = 0;
    OverlayTrace overlayTrace;  // this frame's overlay blocks

private:
    void TitleSequence();
    void CampStartSequence();
    void IntroLines();
    bool DialogShown() const;
    void RunMenuAction(MenuItem& item, bool& confirmed);
    void LeaveMenuTo(int32_t state);
};

// True in the states where a level or a scene with players runs.
bool IsGameplayState();
// The cursor in 1280 x 720 frame pixels (negative or past 720 in the bands of
// a window taller than 16:9).
void GetMousePosition(int32_t& x, int32_t& y);
// The hotspot kind (a virtual button) of an '@' glyph character; -1 for none.
int32_t GlyphToButtonIndex(wchar_t character);
// Places an entity at screen (sx, sy) around the camera.
void PlaceOnScreen(Entity& entity, float sx, float sy);
