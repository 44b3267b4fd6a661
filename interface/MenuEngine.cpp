// The menu engine: the menus built from the string table, the per-step input
// of the current menu (moving with a repeat guard, A runs the selected item's
// action, X picks a random arena, B goes back), what every action does, and
// the drawing of a menu with its frame box, title bar and rows.
#include <cmath>
#include <cwchar>
#include <vector>

#include "engine/AppState.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "game/EntityDraw.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/MenuPlayerInput.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/ArenaGroup.h"

using namespace ui_draw;

namespace {

constexpr int32_t kInterfaceSheet = 402;
constexpr int32_t kMenuHeaderSheet = 450;
constexpr int32_t kMenuRepeatSteps = 10;
constexpr int32_t kCursorFrame = 19;

// One row of a menu as it is built: the string key and the action.
struct RowDef {
    const wchar_t* key;
    int32_t action;
    // The same "no value" default as MenuItem::value.
    int32_t value = -99;
};

// The item texts of the menus, in list order.
constexpr RowDef kPlayRows[] = {{L"IDS_MAINMENU_ADVENTURE", MENU_ADVENTURE},
                                {L"IDS_MAINMENU_DEATHMATCH", MENU_DEATHMATCH}};
constexpr RowDef kMainRows[] = {{L"IDS_MAINMENU_PLAYGAME", MENU_PLAY_GAME},
                                {L"IDS_MAINMENU_PLAYERPROFILE", MENU_PLAYER_PROFILE},
                                {L"IDS_MAINMENU_HELPANDOPTIONS", MENU_HELP_AND_OPTIONS},
                                {L"IDS_PAUSED_EXIT", MENU_EXIT}};
constexpr RowDef kPauseRows[] = {{L"IDS_PAUSED_RESUME", MENU_RESUME},
                                 {L"IDS_PAUSED_ENDADVENTURE", MENU_END_ADVENTURE},
                                 {L"IDS_MAINMENU_HELPANDOPTIONS", MENU_HELP_AND_OPTIONS},
                                 {L"IDS_MAINMENU_RETURN", MENU_RETURN},
                                 {L"IDS_PAUSED_EXIT", MENU_EXIT}};
constexpr RowDef kJournalRows[] = {{L"IDS_JOURNAL_PLACES", MENU_JOURNAL_PLACES},
                                   {L"IDS_JOURNAL_MONSTERS", MENU_JOURNAL_MONSTERS},
                                   {L"IDS_JOURNAL_ITEMS", MENU_JOURNAL_ITEMS},
                                   {L"IDS_JOURNAL_TRAPS", MENU_JOURNAL_TRAPS}};
constexpr RowDef kHelpRows[] = {{L"IDS_HNO_HOW_TO_PLAY", MENU_HOW_TO_PLAY},
                                {L"IDS_HNO_CONTROLS", MENU_CONTROLS},
                                {L"IDS_HNO_SETTINGS", MENU_SETTINGS},
                                {L"IDS_HNO_GRAPHICS", MENU_GRAPHICS},
                                {L"IDS_HNO_CREDITS", MENU_CREDITS}};
// The values end up in padRemapAction, where -1 means that no remap is waiting, so a row here must
// not carry -1.
constexpr RowDef kRemapRows[] = {{L"IDS_REMAP_CONTROLS_WHIP", MENU_REMAP_ACTION, 10},
                                 {L"IDS_REMAP_CONTROLS_JUMP", MENU_REMAP_ACTION, 11},
                                 {L"IDS_REMAP_CONTROLS_BOMB", MENU_REMAP_ACTION, 12},
                                 {L"IDS_REMAP_CONTROLS_ROPE", MENU_REMAP_ACTION, 13},
                                 {L"IDS_REMAP_CONTROLS_RUN", MENU_REMAP_ACTION, 14},
                                 {L"IDS_REMAP_CONTROLS_PURCHASE", MENU_REMAP_ACTION, 15},
                                 {L"IDS_REMAP_INVERT_RUN_OFF", MENU_INVERT_RUN, -99}};
constexpr RowDef kSettingsRows[] = {{L"IDS_SETTINGS_SFX", MENU_SFX},
                                    {L"IDS_SETTINGS_MUSIC", MENU_MUSIC},
                                    {L"IDS_SETTINGS_BRIGHTNESS", MENU_BRIGHTNESS},
                                    {L"IDS_SETTINGS_LANGUAGE", MENU_LANGUAGE},
                                    {L"IDS_SETTINGS_DAMSEL", MENU_DAMSEL}};
constexpr RowDef kGraphicsRows[] = {
    {L"IDS_HNO_RESOLUTION", MENU_RESOLUTION},   {L"IDS_SETTINGS_FULLSCREEN", MENU_FULLSCREEN},
    {L"IDS_APPLY_SCREEN", MENU_APPLY_SCREEN},   {L"IDS_HUD_STYLE", MENU_HUD_STYLE},
    {L"IDS_FULLSCREEN_FX", MENU_FULLSCREEN_FX}, {L"IDS_DYNAMIC_SHADOWS", MENU_DYNAMIC_SHADOWS}};

// The sliders of the settings page: y and the value before the page sets the live one.
struct SliderDef {
    float y;
    int32_t value;
};
// The steps of 1.25 equal settingsMenu->spacing. DrawMenu puts that menu's first row at 3.225, so
// each slider sits 0.025 below its row; a change of the menu's y, scale, spacing or row count has
// to be followed here.
constexpr SliderDef kSliders[kSliderCount] = {{3.25f, 50}, {4.5f, 80}, {5.75f, 30}};

// The array reference gives the row count, so a table can grow without a separate number. Init
// runs first because it empties the title. The texts are looked up now and copied into the items,
// so the menu keeps the language it was built in.
template <size_t N>
Menu* MakeMenu(const wchar_t* title, const RowDef (&rows)[N]) {
    auto* menu = new Menu();
    menu->Init();
    CopyText(menu->title, title);
    for (const RowDef& row : rows) menu->AddItem(Text(row.key), row.action, row.value);
    return menu;
}

void SetColour3(float (&to)[3], float r, float g, float b) {
    to[0] = r;
    to[1] = g;
    to[2] = b;
}

using menuinput::MenuPlayerInput;

// Lifts the pause from the looping sounds of active entities. Both ways back from the pause menu,
// A on its resume row and B, need this call, or those loops would stay paused.
void ResumeEntityVoices() {
    if (!gGame || !gGame->entityList || !gGame->soundSystem || !gGame->soundSystem->system) return;
    EntityList& list = *gGame->entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        // The list holds entities of several kinds; the cast gives null for those that are not
        // EntityActive, and they are passed over.
        auto* active = dynamic_cast<EntityActive*>(list.entities[i]);
        if (active && active->loopChannel) gGame->soundSystem->system->SetPaused(active->loopChannel, false);
    }
}

// The row the camp's pause menu hides: there is no adventure to end there.
bool SkippedRow(const Menu* menu, const MenuItem* item) {
    // DrawMenu makes the same test through campPause. The two must agree, or the selection could
    // rest on a row that is not drawn.
    return menu && gGame && menu == gGame->userInterface->pauseMenu && item &&
           item->action == MENU_END_ADVENTURE && gGame->previousState == STATE_LOBBY;
}

// The widget sprite is shared by the frame box, title bar, corners and cursor, so whoever selects
// another sheet has to select the interface sheet again afterwards.
void SelectWidgetSheet(Entity& widget, int32_t id) {
    if (gGame && gGame->textureManager) widget.texture = gGame->textureManager->FindById(id);
}

}  // namespace

// The menu and slider pointers below are overwritten without a look at their old values, so
// FreeMenus has to come first. Each x, y is the centre of the menu in screen units, with y growing
// downwards; MakeMenu has already set the defaults, so the lines after it hold what differs or
// matters for that menu.
void UserInterface::BuildMenus() {
    FreeMenus();

    // The literal title is not a string key and is not drawn, since drawTitle is cleared below.
    playMenu = MakeMenu(L"PLAY MENU", kPlayRows);
    playMenu->boxWidth = 7;
    playMenu->drawFrame = playMenu->drawTitle = 0;
    playMenu->centred = 1;
    playMenu->spacing = 1.9f;
    playMenu->x = 10.0f;
    playMenu->y = 4.7f;
    playMenu->alpha = 1.0f;
    playMenu->itemScale = 0.5f;
    SetColour3(playMenu->itemColour, 0.5f, 0.5f, 0.5f);

    mainMenu = MakeMenu(L"MAIN MENU", kMainRows);
    mainMenu->boxWidth = 7;
    mainMenu->x = 10.0f;
    mainMenu->y = 5.625f;
    mainMenu->drawFrame = mainMenu->drawTitle = 0;
    mainMenu->centred = 1;
    mainMenu->spacing = 0.95f;
    // Starts invisible, and so without input: MenuInput turns back until alpha has reached 1.
    mainMenu->alpha = 0.0f;
    mainMenu->itemScale = 0.65f;

    pauseMenu = MakeMenu(Text(L"IDS_PAUSED"), kPauseRows);
    pauseMenu->boxWidth = 6;
    pauseMenu->x = 10.0f;
    pauseMenu->y = 6.425f;
    pauseMenu->itemScale = 0.5f;
    pauseMenu->spacing = 0.65f;
    SetColour3(pauseMenu->titleColour, 1.0f, 0.75f, 0.4f);
    pauseMenu->titleGap = 0.5f;
    pauseMenu->centred = 1;

    journalMenu = MakeMenu(Text(L"IDS_JOURNAL"), kJournalRows);
    journalMenu->boxWidth = 6;
    journalMenu->x = 13.5f;
    journalMenu->y = 4.95f;
    journalMenu->itemFont = journalMenu->selectedFont = journalMenu->titleFont = 1;
    // The journal's title is drawn all the same, because DrawMenu gives this menu a title of its
    // own outside the drawTitle branch.
    journalMenu->drawFrame = journalMenu->drawTitle = 0;
    journalMenu->centred = 1;
    journalMenu->spacing = 0.6f;
    journalMenu->itemScale = 0.5f;
    SetColour3(journalMenu->itemColour, 0.0f, 0.0f, 0.0f);
    // Selected and unselected rows are both black, so the selection shows by its larger, pulsing
    // text alone.
    SetColour3(journalMenu->selectedColour, 0.0f, 0.0f, 0.0f);

    helpMenu = MakeMenu(Text(L"IDS_HELP_AND_OPTIONS"), kHelpRows);
    helpMenu->boxWidth = 6;
    helpMenu->titleGap = 0.5f;
    SetColour3(helpMenu->titleColour, 1.0f, 0.75f, 0.4f);
    helpMenu->x = 10.0f;
    helpMenu->y = 5.625f;
    helpMenu->centred = 1;

    remapMenu = MakeMenu(Text(L"IDS_REMAP_CONTROLS"), kRemapRows);
    SetColour3(remapMenu->titleColour, 1.0f, 0.75f, 0.4f);
    remapMenu->titleGap = 0.9f;
    remapMenu->boxWidth = 7;
    remapMenu->x = 10.0f;
    remapMenu->y = 5.125f;
    remapMenu->drawFrame = remapMenu->drawTitle = 1;
    remapMenu->centred = 1;
    remapMenu->spacing = 0.65f;
    remapMenu->alpha = 1.0f;

    settingsMenu = MakeMenu(Text(L"IDS_SETTINGS"), kSettingsRows);
    settingsMenu->boxWidth = 7;
    settingsMenu->x = 5.0f;
    settingsMenu->y = 5.725f;
    settingsMenu->drawFrame = settingsMenu->drawTitle = 0;
    settingsMenu->centred = 0;
    settingsMenu->spacing = 1.25f;
    settingsMenu->alpha = 1.0f;
    // The range stays at the MenuSlider defaults of 0 to 100. The order is that of MENU_SFX,
    // MENU_MUSIC and MENU_BRIGHTNESS, which RunMenuAction relies on to find a slider.
    for (int i = 0; i < kSliderCount; ++i) {
        sliders[i] = new MenuSlider();
        sliders[i]->x = 13.0f;
        sliders[i]->y = kSliders[i].y;
        sliders[i]->value = kSliders[i].value;
    }

    graphicsMenu = MakeMenu(Text(L"IDS_GRAPHICS"), kGraphicsRows);
    graphicsMenu->boxWidth = 7;
    graphicsMenu->x = 5.0f;
    graphicsMenu->y = 5.725f;
    graphicsMenu->drawFrame = graphicsMenu->drawTitle = 0;
    graphicsMenu->centred = 0;
    // Six rows 1.0 apart are as tall as the five settings rows 1.25 apart, 5.55 units, so with the
    // same y the first row of both pages lands at 3.225.
    graphicsMenu->spacing = 1.0f;
    graphicsMenu->alpha = 1.0f;

    FindDisplayMode();
}

// Index 0 is also the result when nothing matches, and the chosen size is then that of mode 0 and
// not the configured one.
void UserInterface::FindDisplayMode() {
    displayModeIndex = 0;
    for (int32_t i = 0; i < RenderState::modeCount && i < kMaxDisplayModes; ++i) {
        const DisplayModeEntry& mode = RenderState::modes[i];
        if (mode.width != Config::screenWidth) continue;
        // The height counts in full screen alone; for a window MENU_APPLY_SCREEN derives it from
        // the width.
        if (fullscreen && mode.height != Config::screenHeight) continue;
        // The loop runs on, so the last match wins: with the configured width at modes 2 and 3, a
        // window picks 3.
        displayModeIndex = i;
    }
    if (RenderState::modeCount > 0) {
        chosenWidth = RenderState::modes[displayModeIndex].width;
        chosenHeight = RenderState::modes[displayModeIndex].height;
    } else {
        // With an empty mode list the configured size stands in, so the graphics page still has a
        // size to apply.
        chosenWidth = Config::screenWidth;
        chosenHeight = Config::screenHeight;
    }
}

// ---------------------------------------------------------------- input

void UserInterface::MenuInput() {
    if (!gGame || !gGame->inputManager || !currentMenu) return;
    Game& game = *gGame;
    InputManager& input = *game.inputManager;
    Menu& menu = *currentMenu;
    // The input manager reports a direction for as long as it is held; a move
    // needs a new press, so the menu keeps last step's directions itself.
    int32_t upPresser = -1, downPresser = -1;
    const bool upHeld = input.AnyPlayerPressed(BUTTON_UP, upPresser);
    const bool downHeld = input.AnyPlayerPressed(BUTTON_DOWN, downPresser);
    const bool upPressed = upHeld && !menuUpHeld;
    const bool downPressed = downHeld && !menuDownHeld;
    // Stored ahead of the early returns below, so a direction held down during a fade or an open
    // choice is not taken for a new press once the menu accepts input again.
    menuUpHeld = upHeld ? 1 : 0;
    menuDownHeld = downHeld ? 1 : 0;
    if (menu.alpha < 1.0f) return;
    if (fadeOverlay && fadeOverlay->alpha > 0.0f) return;
    // The comparison is exact: the menu stays deaf until the camera has landed on zoomTarget
    // itself. Setting a new target therefore also locks the menu.
    if (gCamera && gCamera->zoom != zoomTarget) return;
    // The menu behind an open slider, choice or pad remap must not move or run another action.
    if (activeSlider || damselChoiceOpen || languageChoiceOpen || padRemapAction != -1) return;
    // The how-to-play, controls and credits pages leave helpMenu current, so they are caught here.
    // The settings and graphics pages have menus of their own and pass.
    if (helpPage != -1 && currentMenu == helpMenu) return;

    // Moving. A held button never repeats; after a move the next nine steps ignore
    // even a new press.
    if (menuRepeatTicks == 0 && menu.itemCount > 0) {
        int32_t direction = 0;
        if (upPressed) {
            // A press by another player moves nothing but still starts the guard. Up is tested
            // first, so it wins when both directions are new.
            if (upPresser == game.menuPlayer) direction = -1;
            menuRepeatTicks = kMenuRepeatSteps;
        } else if (downPressed) {
            if (downPresser == game.menuPlayer) direction = 1;
            menuRepeatTicks = kMenuRepeatSteps;
        }
        if (direction != 0) {
            const int32_t before = menu.selected;
            int32_t row = before;
            // At most one round of the list, so the search ends even if no row can be taken. In
            // the camp, down from row 0 skips row 1 and stops at 2.
            for (int32_t tries = 0; tries < menu.itemCount; ++tries) {
                // Adding itemCount keeps the remainder from going negative: up from row 0 of 4
                // gives (0 - 1 + 4) % 4 = 3.
                row = (row + direction + menu.itemCount) % menu.itemCount;
                if (!SkippedRow(&menu, menu.ItemAt(row))) break;
            }
            menu.selected = row;
            if (row != before && currentMenu != mainMenu) PlayAtListener("menu_ver.wav");
        }
    }
    if (menuRepeatTicks > 0) --menuRepeatTicks;

    // Read after the move, so a button pressed in the same step acts on the new row.
    MenuItem* item = menu.ItemAt(menu.selected);
    PlayerInput* own = MenuPlayerInput();
    int32_t presser = -1;
    bool confirmed = false;

    if (input.AnyPlayerPressed(BUTTON_X, presser)) {
        // Consumed before the check of who pressed, so another player's press is used up too; the
        // return then ends this step's menu input.
        input.Consume(BUTTON_X, input.players[presser]);
        if (presser != game.menuPlayer) return;
        // The item merely shows that this is an arena menu; with the random flag set, ChooseArena
        // does not read its value.
        if (item && item->action == MENU_ARENA) ChooseArena(*item, true);
    }

    if (input.AnyPlayerPressed(BUTTON_A, presser)) {
        input.Consume(BUTTON_A, input.players[presser]);
        if (presser != game.menuPlayer) return;
        // A disabled row can be selected but not run; it answers with the refusal sound.
        if (item && !item->enabled) {
            PlayAtListener("uhoh.wav");
            return;
        }
        if (item) RunMenuAction(*item, confirmed);
    }

    // The action above may have replaced currentMenu, so these tests read the member and not the
    // reference taken at the top. The main menu is left out because it has no menu to go back to.
    if (own && currentMenu != mainMenu && input.WasPressed(BUTTON_B, *own)) {
        input.Consume(BUTTON_B, *own);
        if (currentMenu == pauseMenu) {
            // B returns to the previous state at once, whereas the resume row goes through
            // SUB_LEAVE.
            game.state = game.previousState;
            game.subState = SUB_ENTER;
            currentMenu = nullptr;
            ResumeEntityVoices();
            PlayAtListener("pause_out.wav");
        } else if (currentMenu == playMenu) {
            currentMenu = nullptr;
            PlayAtListener("menu_ret.wav");
        } else if (previousMenu && !StateIn({STATE_HELPNOPTIONS, STATE_ARENA_SELECT, STATE_DEATHMATCH_SETUP,
                                             STATE_JOURNAL})) {
            // One level is remembered, so previousMenu is cleared with the step back and a second
            // B finds nothing to return to here. The states excluded above do not step back
            // through this branch.
            currentMenu = previousMenu;
            previousMenu = nullptr;
            PlayAtListener("menu_ret.wav");
        }
    }
    if (confirmed) PlayAtListener("menu_selection.wav");
}

// Records the destination and starts the camera or fade movement that goes with the current state;
// the state itself is not changed here. From states other than the main menu and pause, nothing
// but the destination and the sound is set.
void UserInterface::LeaveMenuTo(int32_t state) {
    nextState = state;
    if (CurrentState() == STATE_MAINMENU) {
        zoomTarget = -4.0f;
    } else if (CurrentState() == STATE_PAUSED) {
        fadeTarget = 1.0f;
        fadeStep = 0.2f;
    }
    PlayAtListener("menu_enter.wav");
}

// The item must belong to a running game, since gGame is used unchecked; MenuInput tests it before
// the call. Most pages are opened by setting a page number, flag or menu pointer here, and the
// action ends within the step.
void UserInterface::RunMenuAction(MenuItem& item, bool& confirmed) {
    Game& game = *gGame;
    // Asks MenuInput for the common selection sound. Actions that play a sound of their own, or
    // refuse, clear it so that two sounds do not overlap.
    confirmed = true;
    switch (item.action) {
        case MENU_RESUME:
            confirmed = false;
            game.subState = SUB_LEAVE;
            // Clears a destination left from an earlier choice, so that leaving the pause leads
            // back to the game.
            nextState = kNoNextState;
            PlayAtListener("pause_out.wav");
            ResumeEntityVoices();
            break;
        case MENU_END_ADVENTURE:
        case MENU_RETURN:
        case MENU_EXIT:
            // The three actions are not told apart here, so the menu's selection must stay in
            // place until the dialog is answered.
            game.pendingDialog = DIALOG_UNSAVED;
            break;
        case MENU_PLAY_GAME:
            previousMenu = currentMenu;
            currentMenu = playMenu;
            if (playMenu) playMenu->selected = 0;
            break;
        case MENU_ADVENTURE:
            confirmed = false;
            nextState = STATE_CHARSELECT;
            // Puts the main menu back in place of the play menu, but with alpha 0, so it neither
            // shows nor takes input until it has faded in again.
            currentMenu = mainMenu;
            if (mainMenu) mainMenu->alpha = 0.0f;
            previousMenu = nullptr;
            zoomTarget = -4.0f;
            PlayAtListener("menu_enter.wav");
            break;
        case MENU_DEATHMATCH:
            confirmed = false;
            if (game.state == STATE_MAINMENU) {
                currentMenu = mainMenu;
                if (mainMenu) mainMenu->alpha = 0.0f;
                previousMenu = nullptr;
            }
            // Brought up to date before the move to the arena choice, where disabled rows show as
            // locked.
            UpdateArenaLocks();
            LeaveMenuTo(STATE_ARENA_SELECT);
            break;
        case MENU_HELP_AND_OPTIONS:
            confirmed = false;
            LeaveMenuTo(STATE_HELPNOPTIONS);
            break;
        case MENU_PLAYER_PROFILE:
            confirmed = false;
            LeaveMenuTo(STATE_PROFILE);
            break;
        case MENU_JOURNAL_PLACES:
        case MENU_JOURNAL_MONSTERS:
        case MENU_JOURNAL_ITEMS:
        case MENU_JOURNAL_TRAPS: {
            // The journal sections 0 and 1 have no row in this menu. The action numbers are not
            // consecutive (8, 10, 11, 12), so each is mapped by hand: MENU_JOURNAL_TRAPS gives 2 +
            // 3 = 5, SECTION_TRAPS.
            constexpr int32_t kFirstSection = 2;
            journalSection = kFirstSection + (item.action == MENU_JOURNAL_PLACES     ? 0
                                              : item.action == MENU_JOURNAL_MONSTERS ? 1
                                              : item.action == MENU_JOURNAL_ITEMS    ? 2
                                                                                     : 3);
            journalPage = 0;
            // Remembers the journal menu while a section is open. With currentMenu null, MenuInput
            // returns at its first line and leaves the open book alone.
            previousMenu = currentMenu;
            currentMenu = nullptr;
            break;
        }
        case MENU_HOW_TO_PLAY:
            helpPage = 0;
            howToPlayPage = 0;
            break;
        case MENU_CONTROLS:
            helpPage = 1;
            break;
        case MENU_SETTINGS:
            currentMenu = settingsMenu;
            // Page numbers do not follow the row order: settings is 2, credits 3 and graphics 4.
            helpPage = 2;
            ResetPageCursor();
            break;
        case MENU_GRAPHICS:
            helpPage = 4;
            currentMenu = graphicsMenu;
            // The page edits a copy of the screen mode. Taking it from Config on each opening
            // drops a choice that was not applied, and it must precede FindDisplayMode, which
            // reads it.
            fullscreen = Config::windowed ? 0 : 1;
            FindDisplayMode();
            ResetPageCursor();
            break;
        case MENU_CREDITS:
            helpPage = 3;
            creditsTimer = -100;
            creditsPage = 1;
            break;
        case MENU_REMAP_ACTION:
            // A value other than -1 also keeps MenuInput from moving the menu until the remap is
            // over.
            padRemapAction = item.value;
            break;
        case MENU_INVERT_RUN:
            if (remapPlayer >= 0 && remapPlayer < kMaxPlayers) {
                // remapPlayer is an index into the save data's array, so it is checked before use.
                int32_t& invert = game.saveData.invertRun[remapPlayer];
                invert = invert ? 0 : 1;
            }
            break;
        case MENU_SFX:
        case MENU_MUSIC:
        case MENU_BRIGHTNESS: {
            // Relies on the three actions being consecutive: MENU_SFX is 20 and gives 0,
            // MENU_BRIGHTNESS is 22 and gives 2.
            const int index = item.action - MENU_SFX;
            activeSlider = sliders[index];
            // From now on MenuInput turns back early, until activeSlider is null again.
            if (activeSlider) activeSlider->dragging = 1;
            break;
        }
        case MENU_DAMSEL:
            damselChoiceOpen = 1;
            break;
        case MENU_LANGUAGE:
            languageChoiceOpen = 1;
            // Keeps the language in force when the choice opened, while game.language moves with
            // the cursor in DrawMenu.
            game.confirmedLanguage = game.language;
            break;
        case MENU_RESOLUTION:
            // Unlike the damsel and language choices, this one does not stop MenuInput, so A on
            // the same row closes it again.
            resolutionChoiceOpen = resolutionChoiceOpen ? 0 : 1;
            break;
        case MENU_FULLSCREEN:
            // Changes the page's copy alone; Config follows when MENU_APPLY_SCREEN runs.
            fullscreen = fullscreen ? 0 : 1;
            break;
        case MENU_APPLY_SCREEN: {
            // A window is compared by width alone, because its height follows from the width. An
            // unchanged mode is refused, so the display is not reset for nothing.
            const bool unchanged = fullscreen ? chosenWidth == Config::screenWidth &&
                                                    chosenHeight == Config::screenHeight && !Config::windowed
                                              : chosenWidth == Config::screenWidth && Config::windowed;
            if (unchanged) {
                confirmed = false;
                PlayAtListener("uhoh.wav");
                break;
            }
            Config::screenWidth = chosenWidth;
            // The division comes first and drops the remainder, so the height is a multiple of 9:
            // a width of 1280 gives 720, and 1366 gives 85 * 9 = 765.
            Config::screenHeight = fullscreen ? chosenHeight : chosenWidth / 16 * 9;
            Config::windowed = fullscreen ? 0 : 1;
            // Raises a flag and leaves the display as it is for the rest of this step.
            displayResetPending = 1;
            break;
        }
        case MENU_HUD_STYLE:
            proHud = proHud ? 0 : 1;
            break;
        case MENU_FULLSCREEN_FX:
            // Counts down and wraps: 2, 1, 0, then 2 again.
            fullscreenEffects = fullscreenEffects - 1 < 0 ? 2 : fullscreenEffects - 1;
            break;
        case MENU_DYNAMIC_SHADOWS:
            dynamicShadows = dynamicShadows ? 0 : 1;
            break;
        case MENU_ARENA:
            confirmed = false;
            ChooseArena(item, false);
            break;
        default:
            confirmed = false;
            break;
    }
}

// Sets the arena and starts the way to it. After a finished match the setup page is passed over
// and loading follows behind a zoom and fade; otherwise the setup state begins at once.
void UserInterface::ChooseArena(const MenuItem& item, bool random) {
    Game& game = *gGame;
    const bool afterResults = game.previousState == STATE_DEATHMATCH_RESULTS;
    if (random) {
        game.arenaIndex = static_cast<int32_t>(NextRandom() % kArenaCount);
        // Records that the arena was drawn by chance; a later pick by hand has to reset it, as the
        // other branch does.
        game.randomArena = 1;
    } else {
        // Arena items carry 100 plus their index, so 103 means arena 3.
        game.arenaIndex = ArenaIndexOrFirst(item.value - 100);
        game.randomArena = 0;
    }
    if (!afterResults) {
        game.state = STATE_DEATHMATCH_SETUP;
        game.subState = SUB_TO_DEATHMATCH;
        PlayAtListener("menu_selection.wav");
    } else {
        nextState = STATE_LOADING;
        zoomTarget = 3.0f;
        fadeTarget = 1.0f;
        fadeStep = 0.025f;
        PlayAtListener("menu_enter.wav");
    }
}

// ---------------------------------------------------------------- drawing

void UserInterface::DrawFrameBox(int32_t style, float x, float y, float w, float h, float s, float alpha) {
    // Lays a box of w by h tiles centred on x, y, where s is the size of one tile; the outer size
    // is therefore w * s by h * s.
    if (!widgetSprite) return;
    Entity& tile = *widgetSprite;
    // A tile's frame is base + row + column: the bottom right corner of a style 2 box is 35 + 16 +
    // 2 = 53.
    const int32_t base = style == 1 ? 24 : style == 2 ? 35 : 0;
    // Fractions of a tile are dropped, so DrawMenu rounds its sizes up before the call.
    const int32_t columns = static_cast<int32_t>(w);
    const int32_t rows = static_cast<int32_t>(h);
    tile.width = tile.height = s;
    tile.alpha = alpha;
    // The tiles share the sheet and the opacity: one draw lays them all.
    static std::vector<QuadSource> tiles;
    // The vector is static and keeps its memory between calls, so the tiles of the last box must
    // be cleared out first.
    tiles.clear();
    for (int32_t i = 0; i < rows; ++i) {
        // Rows of the 3 x 3 set are 8 frames apart; a one-row box uses the middle row.
        const int32_t row = rows == 1 ? 8 : i == 0 ? 0 : i == rows - 1 ? 16 : 8;
        for (int32_t j = 0; j < columns; ++j) {
            const int32_t column = j == 0 ? 0 : j == columns - 1 ? 2 : 1;
            tile.SetFrame(base + row + column);
            // Tiles are placed by their centres, hence the half tile: with w 10 and s 1 they run
            // from x - 4.5 to x + 4.5.
            PlaceOnScreen(tile, x - (w * s / 2.0f - 0.5f) + s * static_cast<float>(j),
                          y - (h * s / 2.0f - 0.5f) + s * static_cast<float>(i));
            // One sprite poses for all the tiles, so its quad has to be taken here, after the
            // frame and place are set and before the next tile changes them.
            tiles.push_back(QuadSourceOf(tile));
        }
    }
    DrawSprites(tiles.data(), static_cast<int>(tiles.size()));
    // The sprite is shared: it goes back to unit size and alpha 0, so the next user must set an
    // alpha of its own to be seen.
    tile.width = tile.height = 1.0f;
    tile.alpha = 0.0f;
}

void UserInterface::DrawTitleBar(float x, float y) {
    if (!widgetSprite) return;
    Entity& bar = *widgetSprite;
    SelectWidgetSheet(bar, kMenuHeaderSheet);
    bar.SetFrame(0);
    bar.width = 8.0f;
    bar.height = 2.0f;
    bar.alpha = 1.0f;
    PlaceOnScreen(bar, x, y);
    DrawSprite(bar);
    // DrawFrameBox and the menu cursor pick frames without selecting a sheet, so they depend on
    // the interface sheet being put back here.
    SelectWidgetSheet(bar, kInterfaceSheet);
    bar.SetFrame(0);
    bar.width = bar.height = 1.0f;
    bar.alpha = 0.0f;
}

// The height comes before the width. The corners are set at x, y directly, without PlaceOnScreen,
// so the position is in the sprite's own coordinates, where y grows upwards, and not in screen
// units.
void UserInterface::DrawHighlightBox(float x, float y, float height, float width) {
    if (!widgetSprite) return;
    Entity& corner = *widgetSprite;
    SelectWidgetSheet(corner, kInterfaceSheet);
    // Only the corner pictures swell with the pulse; the distance between them stays the same.
    corner.width = corner.height = 1.0f + 0.045f * pulse;
    corner.alpha = 1.0f;
    struct Corner {
        int32_t frame;
        float dx, dy;
        bool mirrored;
    };
    // Two frames serve four corners: 78 for the top and 79 for the bottom, each mirrored on the
    // right side.
    const Corner corners[] = {
        {78, -0.5f, 0.5f, false}, {78, 0.5f, 0.5f, true}, {79, -0.5f, -0.5f, false}, {79, 0.5f, -0.5f, true}};
    for (const Corner& c : corners) {
        corner.SetFrame(c.frame);
        corner.facingLeft = c.mirrored ? 1 : 0;
        corner.x = x + c.dx * width;
        corner.y = y + c.dy * height;
        DrawSprite(corner);
    }
    // Without this the next picture drawn with the shared sprite would come out mirrored.
    corner.facingLeft = 0;
    corner.width = corner.height = 1.0f;
}

// Draws a menu centred on x, y. The height is worked out first, because the frame, title and rows
// are all measured from the top edge, y - h / 2; the cursor and the journal's extras follow.
void UserInterface::DrawMenu(float x, float y, Menu* menu) {
    if (!menu || !gGame) return;
    Game& game = *gGame;
    const float scale = menu->itemScale;
    // The box width is given for scale 1: the pause menu's 6 at scale 0.5 gives 3, and its frame
    // is 5 tiles wide.
    const float c = std::ceil(scale * static_cast<float>(menu->boxWidth));
    const int32_t n = menu->itemCount;
    const bool titled = menu->drawTitle != 0;
    // The pause menu gives 0.65 * (5 + 0.5) + 0.75 = 4.325, the untitled main menu 3 * 0.95 + 0.65
    // = 3.5. A hidden row still counts in n.
    const float h = titled ? menu->spacing * (static_cast<float>(n) + menu->titleGap) + (scale + 1.0f) * 0.5f
                           : static_cast<float>(n - 1) * menu->spacing + scale;
    const bool campPause = menu == pauseMenu && game.previousState == STATE_LOBBY;

    if (menu->drawFrame) {
        // In the camp the pause frame is one tile shorter: 5 rows instead of 6 for the height of
        // 4.325.
        const float rows = campPause ? std::ceil(h) : std::ceil(h) + 1.0f;
        DrawFrameBox(0, x, y, c + 2.0f, rows, 1.0f, 1.0f);
    }
    if (menu == journalMenu) {
        if (TextItem* title = AddText(menu->title, x, y - h / 2.0f - 1.1f, false, 0.8f, menu->titleFont))
            SetColour(title, menu->titleColour[0], menu->titleColour[1], menu->titleColour[2]);
    }
    // Tested before titled, although the pause menu has drawTitle set: it draws LAYER_PAUSE in
    // place of the title bar, with a title size that does not depend on itemScale.
    if (menu == pauseMenu) {
        DrawLayer(LAYER_PAUSE, false);
        if (TextRenderer* texts = Texts()) {
            TextItem* title =
                texts->AddTextShadowed(menu->title, menu->titleFont, x, y - h / 2.0f + 0.3f, 0.8f);
            SetColour(title, menu->titleColour[0], menu->titleColour[1], menu->titleColour[2]);
        }
    } else if (titled) {
        DrawTitleBar(x, y - h / 2.0f + 0.5f);
        if (TextRenderer* texts = Texts()) {
            TextItem* title =
                texts->AddTextShadowed(menu->title, menu->titleFont, x, y - h / 2.0f + 0.5f, 1.25f * scale);
            SetColour(title, menu->titleColour[0], menu->titleColour[1], menu->titleColour[2]);
        }
    }

    // A centred row is placed by its middle, any other by its left end: the settings menu starts
    // at 5 - 4 / 2 + 1.25 * 0.55 = 3.6875.
    const float left = menu->centred ? x : x - c / 2.0f + 1.25f * scale;
    // For the pause menu this is 6.425 - 2.1625 + 1.5 * 0.65 + 0.5 = 5.7375. The untitled form
    // puts the first row half a text height below the top.
    const float firstY =
        titled ? y - h / 2.0f + (menu->titleGap + 1.0f) * menu->spacing + 0.5f : y - h / 2.0f + 0.5f * scale;
    int32_t index = 0;
    for (MenuItem* item = menu->firstItem; item; item = item->next, ++index) {
        // The index still advances, so the rows after the hidden one keep their places and their
        // numbers still agree with menu->selected and the hotspots.
        if (campPause && item->action == MENU_END_ADVENTURE) continue;
        const float rowY = firstY + static_cast<float>(index) * menu->spacing;
        // Replacements change what is drawn and not the item, so the stored text is back as soon
        // as the condition ends.
        const wchar_t* text = item->text;
        if (item->action == MENU_END_ADVENTURE && game.previousState == STATE_DEATHMATCH)
            text = Text(L"IDS_PAUSED_ENDDEATHMATCH");
        else if (!item->enabled && menu != playMenu)
            text = Text(L"IDS_LOCKED_ARENA");
        const bool selected = index == menu->selected;
        float size = scale;
        int32_t font = menu->itemFont;
        const float* colour = menu->itemColour;
        static constexpr float kRed[3] = {1.0f, 0.0f, 0.0f};
        // At scale 0.55 the selected row is 0.65 plus the pulse. A disabled one grows too, but
        // keeps the plain font and turns red.
        if (selected) {
            size = scale + 0.1f + 0.02f * pulse;
            font = item->enabled ? menu->selectedFont : menu->itemFont;
            colour = item->enabled ? menu->selectedColour : kRed;
        }
        TextItem* row = AddText(text, left, rowY, !menu->centred, size, font);
        // A row whose text could not be added gets no hotspot either.
        if (!row) continue;
        SetColour(row, colour[0], colour[1], colour[2]);
        SetTextAlpha(row, menu->alpha);  // the rows fade in with the menu
        // Rows become hotspots once they are more than half visible, earlier than MenuInput
        // accepts buttons.
        if (menu->alpha > 0.5f) {
            if (menu == playMenu) {
                // The play menu's rows get boxes of a fixed size instead of ones fitted to the
                // text. Screen y grows downwards, so it is subtracted from the top edge of the
                // view.
                if (!IsGameplayState() && hotspotCount < kMaxHotspots)
                    AddHotspot(0, ScreenLeft() + x, ScreenTop() - rowY, 1.0f, 5.0f, index);
            } else {
                AddGlyphHotspot(row, index, 0);
            }
        }
    }

    // Centred menus have no cursor; there the selected row stands out by size and colour alone.
    if (!menu->centred && widgetSprite) {
        float cursorX = left - 0.5f;
        const float cursorY = firstY + static_cast<float>(menu->selected) * menu->spacing;
        // While a slider or choice is open the cursor moves right to it. From 3.1875 it goes to
        // 8.9875 for a slider, and with damselSetting 1 on to 11.3875.
        if (currentMenu == settingsMenu && (activeSlider || damselChoiceOpen || languageChoiceOpen)) {
            cursorX += 5.8f;
            if (damselChoiceOpen)
                cursorX += 2.0f * static_cast<float>(game.damselSetting) + 0.4f;
            else if (languageChoiceOpen)
                cursorX += 1.5f * static_cast<float>(game.language) + 0.4f;
        }
        Entity& cursor = *widgetSprite;
        cursor.SetFrame(kCursorFrame);
        cursor.width = cursor.height = 1.0f;
        cursor.alpha = menu->alpha;
        PlaceOnScreen(cursor, cursorX, cursorY);
        DrawSprite(cursor);
        cursor.alpha = 1.0f;
    }

    if (menu == journalMenu) {
        DrawLayer(LAYER_JOURNAL_MENU, false);
        // Remains the answer for a level number that none of the cases below covers.
        const wchar_t* key = L"IDS_LEVEL_ENTRANCE";
        const int32_t level = game.levelNumber;
        // Each table holds four levels and is indexed from its area's first one: level 10 is
        // kIce[10 - 9], IDS_LEVEL_3_2.
        static constexpr const wchar_t* kMines[] = {L"IDS_LEVEL_1_1", L"IDS_LEVEL_1_2", L"IDS_LEVEL_1_3",
                                                    L"IDS_LEVEL_1_4"};
        static constexpr const wchar_t* kJungle[] = {L"IDS_LEVEL_2_1B", L"IDS_LEVEL_2_2B", L"IDS_LEVEL_2_3B",
                                                     L"IDS_LEVEL_2_4B"};
        static constexpr const wchar_t* kIce[] = {L"IDS_LEVEL_3_1", L"IDS_LEVEL_3_2", L"IDS_LEVEL_3_3",
                                                  L"IDS_LEVEL_3_4"};
        static constexpr const wchar_t* kTemple[] = {L"IDS_LEVEL_4_1", L"IDS_LEVEL_4_2", L"IDS_LEVEL_4_3",
                                                     L"IDS_LEVEL_OLMEC"};
        static constexpr const wchar_t* kHell[] = {L"IDS_LEVEL_5_1", L"IDS_LEVEL_5_2", L"IDS_LEVEL_5_3",
                                                   L"IDS_LEVEL_YAMA"};
        // The order matters. Tutorial levels share the numbers of the first ones, so they are
        // tested ahead of them, and the special areas above level 4 come before the number ranges,
        // which would otherwise name the ordinary level.
        if (level == 0) {
            key = L"IDS_LEVEL_ENTRANCE";
        } else if (game.previousState == STATE_TUTORIAL) {
            key = level == 1   ? L"IDS_LEVEL_TUTORIAL_1"
                  : level == 2 ? L"IDS_LEVEL_TUTORIAL_2"
                               : L"IDS_LEVEL_TUTORIAL_3";
        } else if (level >= 1 && level <= 4) {
            key = kMines[level - 1];
        } else if (level > 4) {
            if (game.wormLevel)
                key = L"IDS_LEVEL_WORM";
            else if (game.blackMarket)
                key = L"IDS_LEVEL_MARKET";
            else if (game.hauntedCastle)
                key = L"IDS_LEVEL_CASTLE";
            else if (game.cityOfGold)
                key = L"IDS_LEVEL_COG";
            else if (game.mothership)
                key = L"IDS_LEVEL_MOTHERSHIP";
            else if (level <= 8)
                key = kJungle[level - 5];
            else if (level <= 12)
                key = kIce[level - 9];
            else if (level <= 16)
                key = kTemple[level - 13];
            else if (level <= 20)
                key = kHell[level - 17];
        }
        wchar_t name[128];
        CopyText(name, Text(key));
        if (TextItem* item = AddText(name, 6.5f, 5.7f, false, 0.4f, 1)) SetColour(item, 1.0f, 1.0f, 0.0f);
        if (TextRenderer* texts = Texts()) {
            texts->AddTime(game.runMinutes, game.runSeconds, 0, 5.7f, 7.83f, 0.7f, 0, false);
            texts->AddInteger(game.money, 5.7f, 6.87f, true, 0.7f, 0);
        }
    }
}
