// The deathmatch screens: the arena choice with its minimap preview, the rules
// page with the crate-item grid, and the results between rounds that count
// the round winner's point onto the podium and celebrate a match winner. All
// of it runs once per step from the overlay, reading the menu player; the
// arena menus themselves and what choosing an arena does belong to the menu
// engine.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/EffectPresets.h"
#include "game/Entity.h"
#include "game/EntityDraw.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/MenuPlayerInput.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/ArenaGroup.h"
#include "level/Level.h"
#include "platform/Audio.h"

using namespace ui_draw;

// Draws each screen anew on every call and reads its keys in the same pass. DrawDeathmatchSetup
// serves both the arena choice and the rules page, and Game::state and itemTogglesOpen decide
// whether the arena preview or the item grid accompanies them. Leaving through a fade takes two
// stages: a key press stores nextState and starts the fade, in the setup with a camera zoom too,
// and a later call that finds it finished switches the state. DrawDeathmatchResults moves
// resultsPhase forward from the count to the boulders. Both screens start a further round on the
// same arena through StartRematch.
const int32_t kDeathmatchItemTypes[kDeathmatchItemToggles] = {
    TYPE_BOMBBOX, TYPE_CLIMBINGGLOVES, TYPE_PITCHERSMITT, TYPE_PASTE,   TYPE_MATTOCK,   TYPE_BOOMERANG,
    TYPE_MACHETE, TYPE_CRYSKNIFE,      TYPE_WEBGUN,       TYPE_SHOTGUN, TYPE_FREEZERAY, TYPE_LASERGUN,
    TYPE_CAMERA,  TYPE_TELEPORTER,     TYPE_CAPE,         TYPE_JETPACK, TYPE_SHIELD,    TYPE_ROYALJELLY,
};

namespace {

constexpr int32_t kRuleRows = 7;
// A move sets the counter to 0 and DrawRulesPage raises it once per call, so the tenth call after
// a move is the first that can move again. The rules rows and the item grid share this pace.
constexpr int32_t kRowRepeatReady = 9;  // a move needs the counter above this
constexpr int32_t kRuleMax = 99;
// The labels start well left of the value column: the game's texts are
// wider than a column of 2.25 would hold beside the left arrow.
constexpr float kRuleLabelX = 9.4f;
// The arrows at 14.6 and 17.0 in DrawRulesPage stand 1.2 to either side of this column, so moving
// it means moving them as well.
constexpr float kRuleValueX = 15.8f;
constexpr float kRuleFirstY = 3.5f;
constexpr float kRuleRowGap = 0.833f;
constexpr float kGold[3] = {1.0f, 0.82f, 0.0f};
constexpr int32_t kArrowFrame = 21;

constexpr int32_t kToggleColumns = 6;
constexpr float kGridCell = 1.125f;

// The 18 by 10 cells drawn run from 2.76 to 8.37 across and from 2.58 to 5.55 down, measured at
// the cell positions.
constexpr float kPreviewCell = 0.33f;
constexpr float kPreviewLeft = 2.43f;
constexpr float kPreviewTop = 2.25f;

constexpr int32_t kCountStartTicks = 20;
constexpr int32_t kGuideTicks = 50;
constexpr float kPointStep = 0.02f;
// Kept just under the fade's target of 1.0, so the switch does not depend on the overlay reaching
// exactly 1.
constexpr float kResultsLeaveFade = 0.99f;
constexpr float kRematchFade = 0.9f;
constexpr float kResultsKeysFade = 0.5f;
constexpr float kBoulderScale = 1.5f;

// The order matters: the guide and the keys wait for a phase of at least RESULTS_COUNTED.
// DrawDeathmatchResults only moves the phase upward, and without a match winner it stays at
// RESULTS_COUNTED.
enum ResultsPhase : int32_t {
    RESULTS_COUNTING = 0,
    RESULTS_COUNTED = 1,
    RESULTS_MATCH_WON = 2,
    RESULTS_BOULDERS = 3,
};

// The label keys of the rules rows, top to bottom.
constexpr const wchar_t* kRuleLabels[kRuleRows] = {
    L"IDS_DEATHMATCH_WINS", L"IDS_DEATHMATCH_LIFE",   L"IDS_DEATHMATCH_BOMBS",  L"IDS_DEATHMATCH_ROPE",
    L"IDS_DEATHMATCH_BOTS", L"IDS_DEATHMATCH_GHOSTS", L"IDS_DEATHMATCH_TARGETS"};
constexpr const wchar_t* kMatchWinnerKeys[kMaxPlayers] = {L"IDS_DM_PLAYER_1_WINS", L"IDS_DM_PLAYER_2_WINS",
                                                          L"IDS_DM_PLAYER_3_WINS", L"IDS_DM_PLAYER_4_WINS"};

using menuinput::MenuPlayerInput;
using menuinput::Pressed;
using menuinput::TakePress;

// A missing overlay reads as no fade at all, so the checks that wait for a dark screen stay closed
// without one.
float FadeOf(const UserInterface& ui) {
    return ui.fadeOverlay ? ui.fadeOverlay->alpha : 0.0f;
}

// Only requests the fade and leaves the overlay's alpha alone. The callers store nextState beside
// it, and a later call acts on that once the screen has gone far enough.
void StartFade(UserInterface& ui, float step) {
    ui.fadeTarget = 1.0f;
    ui.fadeStep = step;
}

// Counts downward from the top of the screen: row 0 lies at 3.5 and row 6 at 3.5 + 6 * 0.833 =
// 8.498. Hotspots need ScreenTop() minus this value.
float RuleRowY(int32_t row) {
    return kRuleFirstY + kRuleRowGap * static_cast<float>(row);
}

// The rules' numbers wrap at their ends: below the minimum to 99, above 99
// to the minimum.
int32_t WrapRule(int32_t value, int32_t minimum) {
    // With a minimum of 1, a step down from 1 arrives here as 0 and becomes 99, and a step up from
    // 99 arrives as 100 and becomes 1.
    if (value < minimum) return kRuleMax;
    if (value > kRuleMax) return minimum;
    return value;
}

// The theme's minimap colour, in 255ths.
void ThemeTint(int32_t theme, float (&rgb)[3]) {
    int32_t r = 80, g = 40, b = 20;  // the mines, and any theme not listed
    switch (theme) {
        case THEME_JUNGLE:
        case THEME_DARK_JUNGLE:
            r = 33, g = 60, b = 27;
            break;
        case THEME_ICE:
        case THEME_DARK_ICE:
            r = 35, g = 40, b = 65;
            break;
        case THEME_TEMPLE:
        case THEME_DARK_TEMPLE:
            r = g = b = 45;
            break;
        case THEME_WORM:
            r = 95, g = 40, b = 35;
            break;
        case THEME_MOTHERSHIP:
            r = 60, g = 12, b = 60;
            break;
        case THEME_HELL:
            r = 85, g = 8, b = 8;
            break;
        case THEME_HIVE:
            r = 33, g = 51, b = 27;
            break;
        case THEME_COG:
            r = 120, g = 80, b = 20;
            break;
        default:
            break;
    }
    // The mines' red of 80 becomes about 0.31. The caller copies these three values into the tint
    // of the preview entity.
    rgb[0] = static_cast<float>(r) / 255.0f;
    rgb[1] = static_cast<float>(g) / 255.0f;
    rgb[2] = static_cast<float>(b) / 255.0f;
}

// One cell of a minimap picture: its frame and its offset from the layout
// cell in cells (x to the right, y downward on screen).
struct PreviewPiece {
    int32_t frame;
    float dx, dy;
};
// The largest picture, that of 'Q', fills this exactly with 3 rows of 4. A bigger one needs a
// higher limit, because add silently drops whatever does not fit.
constexpr int kMaxPieces = 12;

// The minimap picture of one layout code; returns the number of pieces.
int PreviewPieces(char code, int32_t theme, PreviewPiece (&out)[kMaxPieces]) {
    int n = 0;
    auto add = [&](int32_t frame, float dx, float dy) {
        if (n < kMaxPieces) out[n++] = {frame, dx, dy};
    };
    switch (code) {
        case '#':
            add(1, 0, 0);
            break;
        case '1':
        case 'B':
        case 'R':
        case 'r':
            add(0, 0, 0);
            break;
        case '3':
        case 'w':
            add(5, 0, 0);
            break;
        case '4':
            add(0, 0, 0);
            add(0, 1, 0);
            break;
        case 'C':
        case 'v':
            add(2, 0, 0);
            break;
        case 'E':
            add(29, 0, 0);
            break;
        case 'G':
            add(16, 0, 0);
            add(17, 1, 0);
            break;
        case 'H':
            add(28, 0, 0);
            break;
        case 'I':
        case 't':
            add(15, 0, 0);
            add(7, 0, -1);
            break;
        case 'J':
            add(32, 0, 0);
            break;
        case 'K':
            add(21, 0, 0);
            break;
        case 'L':
            // Three themes have a frame of their own for this code; the others share frame 6 with
            // 'l' and 'p'.
            add(theme == THEME_JUNGLE ? 14 : theme == THEME_HELL ? 22 : theme == THEME_WORM ? 23 : 6, 0, 0);
            break;
        case 'M':
            add(31, 0, 0);
            break;
        case 'O':
            // A block of two by two cells whose layout cell is the top left one, so it reaches
            // right and down.
            add(18, 0, 0);
            add(19, 1, 0);
            add(26, 0, 1);
            add(27, 1, 1);
            break;
        case 'P':
            add(33, 0, 0);
            break;
        case 'Q':
            // Four columns from one cell left of the layout cell to two cells right of it, in
            // three rows around it. Each row's frames lie 8 further on: k = 3 gives frames 37, 45
            // and 53 at dx 2.
            for (int k = 0; k < 4; ++k) {
                add(34 + k, static_cast<float>(k - 1), -1);
                add(42 + k, static_cast<float>(k - 1), 0);
                add(50 + k, static_cast<float>(k - 1), 1);
            }
            break;
        case 'S':
            add(8, 0, 0);
            break;
        case 'T':
            // Grows upward from the layout cell: three pieces stacked at 0, -1 and -2, then a row
            // three cells wide at -3.
            add(12, 0, 0);
            add(12, 0, -1);
            add(12, 0, -2);
            add(13, -1, -3);
            add(13, 0, -3);
            add(13, 1, -3);
            break;
        case 'X':
            add(58, 0, 0);
            break;
        case 'Z':
            add(20, 0, 0);
            break;
        case '_':
            add(60, 0, 0);
            break;
        case 'a':
        case 'b':
        case 'c':
        case 'd':
            add(3, 0, 0);
            break;
        case 'e':
            add(25, 0, 0);
            break;
        case 'f':
            add(11, 0, 0);
            break;
        case 'g':
            add(59, 0.5f, 0);
            break;
        case 'h':
            add(41, 0, 0);
            break;
        case 'i':
            add(9, 0, 0);
            break;
        case 'k':
            add(40, 0, 0);
            break;
        case 'l':
        case 'p':
            add(6, 0, 0);
            break;
        case 'm':
            add(48, 0, 0);
            add(49, 1, 0);
            add(56, 0, 1);
            add(57, 1, 1);
            break;
        case 'o':
            add(10, 0, 0);
            break;
        case 's':
            add(4, 0, 0);
            break;
        case 'x':
            // Two cells wide and four high, with the layout cell at the bottom left. Each row
            // upward uses frames 8 lower, from 62 and 63 down to 38 and 39.
            add(62, 0, 0);
            add(63, 1, 0);
            add(54, 0, -1);
            add(55, 1, -1);
            add(46, 0, -2);
            add(47, 1, -2);
            add(38, 0, -3);
            add(39, 1, -3);
            break;
        case 'z':
            add(30, 0, 0);
            break;
        default:  // '0', '2', 'j' and every other code: the empty cell
            add(24, 0, 0);
            break;
    }
    return n;
}

// The first player whose score has reached the rounds to win, or -1.
int32_t MatchWinner(const Game& game, int32_t wins) {
    // Scores hold fractions while a point is being counted, so 2.98 does not yet win a match to 3.
    // If several players have reached the target, the lowest index is returned.
    for (int32_t p = 0; p < kMaxPlayers; ++p)
        if (game.playerRecords[p].deathmatchScore >= static_cast<float>(wins)) return p;
    return -1;
}

}  // namespace

// The next round on the arena of Game::arenaIndex, without the rules page:
// the match's scores and rounds survive the new run.
void UserInterface::StartRematch() {
    Game& game = *gGame;
    game.state = STATE_LOADING;
    game.subState = SUB_TO_DEATHMATCH;
    game.previousState = STATE_DEATHMATCH_RESULTS;
    // Cleared so that the finished fade does not start the round a second time on a later call.
    nextState = kNoNextState;
    // Saved before NewRun and put back after it, so the round is played on the same arena whatever
    // the new run does to the index.
    const int32_t arena = game.arenaIndex;
    game.NewRun(true);
    game.arenaIndex = arena;
    currentMenu = previousMenu = nullptr;
}

// Handles a finished exit first, then draws, then reads keys. The two exit branches return at
// once, so nothing of this screen is drawn after the state has changed.
void UserInterface::DrawDeathmatchSetup() {
    Game& game = *gGame;
    if (FadeOf(*this) >= kRematchFade && nextState == STATE_LOADING) {
        StartRematch();
        return;
    }

    // The leave zoom has arrived: on to the character selection or the main menu.
    if (gCamera && zoomTarget == gCamera->zoom && zoomTarget > 0.0f) {
        // Only a leaving zoom has a target above 0, which is why the resting zoom of 0 does not
        // lead here. The comparison is exact, so the camera has to land on zoomTarget itself.
        game.state = nextState;
        game.subState = SUB_ENTER;
        if (TextRenderer* texts = Texts()) texts->DeleteAll();
        currentMenu = previousMenu;
        screenTicks = 0;
        // Moves the zoom away from its target again, so that the leave condition no longer holds
        // and the view has a distance to travel back to 0.
        gCamera->zoom = gCamera->savedZoom = -4.0f;
        zoomTarget = 0.0f;
        if (game.state == STATE_MAINMENU) {
            // Only the way to the main menu drops the level and sets up the play menu, with entry
            // 1 selected and both alphas at 0. The character selection keeps the level.
            if (game.level) game.level->Clear();
            previousMenu = mainMenu;
            currentMenu = playMenu;
            if (playMenu) {
                playMenu->selected = 1;
                playMenu->alpha = 0.0f;
            }
            menuAlpha = 0.0f;
        }
        return;
    }

    // While the camera travels nothing is drawn and no key is read, so an exit under way cannot be
    // changed by a second press. Without a camera the zoom counts as arrived.
    const bool zooming = gCamera && gCamera->zoom != zoomTarget;
    if (zooming) return;
    const bool arenaSelect = game.state == STATE_ARENA_SELECT;
    if (arenaSelect || !itemTogglesOpen)
        DrawArenaPreview();
    else
        DrawDeathmatchItemToggles();

    if (arenaSelect) {
        if (currentMenu) DrawMenu(currentMenu->x, currentMenu->y, currentMenu);
        if (!TakePress(BUTTON_B)) return;
        PlayAtListener("menu_ret.wav");
        // Only in the middle of a match does leaving ask first; a won match or
        // a choice not yet played leaves at once.
        if (game.previousState == STATE_DEATHMATCH_RESULTS) {
            // Only raises the dialog: no fade, zoom or nextState is set, so this screen stays as
            // it is until the dialog is answered.
            game.pendingDialog = DIALOG_NOTSAVED;
        } else {
            nextState = STATE_MAINMENU;
            // Any target above 0 marks the zoom as an exit. The branch near the top of this method
            // completes it when the camera gets there.
            zoomTarget = 3.0f;
            StartFade(*this, 0.025f);
            if (game.soundSystem) game.soundSystem->FadeOutAllMusic();
        }
        return;
    }
    // Runs after the item grid in the same call. When B has just closed the grid, the rules page
    // already reads keys again here, so it relies on TakePress having used up that press.
    DrawRulesPage();
}

// Draws all seven rows even while the item grid is open, but takes keys only when it is closed.
// The values are laid out before the keys are read, so a change shows on the next call.
void UserInterface::DrawRulesPage() {
    Game& game = *gGame;
    // Rows 0 to 3 are numbers and rows 4 to 6 are switches. The order here must match kRuleLabels
    // and kMinimum, since the row number indexes all three.
    int32_t* numbers[4] = {&dmWins, &dmLife, &dmBombs, &dmRopes};
    constexpr int32_t kMinimum[4] = {1, 1, 0, 0};
    TextRenderer* texts = Texts();
    rulesRow = std::clamp(rulesRow, 0, kRuleRows - 1);

    for (int32_t row = 0; row < kRuleRows; ++row) {
        const float y = RuleRowY(row);
        AddText(Text(kRuleLabels[row]), kRuleLabelX, y, true, 0.6f, kFontMain);
        TextItem* value = nullptr;
        if (row < 4) {
            if (texts) value = texts->AddInteger(*numbers[row], kRuleValueX, y, false, 0.85f, kFontHud);
        } else {
            const bool on = row == 4 ? dmBots != 0 : row == 5 ? dmGhosts != 0 : dmTargets != 0;
            value = AddText(Text(on ? L"IDS_DEATHMATCH_ON" : L"IDS_DEATHMATCH_OFF"), kRuleValueX, y, false,
                            0.7f, kFontHud);
        }
        if (row == rulesRow) {
            SetColour(value, kGold[0], kGold[1], kGold[2]);
        } else {
            // The cursor row gets no row hotspot because it is already selected; the arrows added
            // below have their own.
            AddHotspot(HOTSPOT_RULES_ROW, ScreenLeft() + kRuleValueX, ScreenTop() - y, 1.0f, 4.0f, row);
        }
    }

    if (!itemTogglesOpen) {
        // The chain handles one action per call, and the buttons come before the movement keys.
        if (TakePress(BUTTON_B)) {
            PlayAtListener("menu_ret.wav");
            game.state = STATE_ARENA_SELECT;
        } else if (TakePress(BUTTON_X)) {
            PlayAtListener("menu_ret.wav");
            itemTogglesOpen = itemTogglesOpen ? 0 : 1;
        } else if (TakePress(BUTTON_A)) {
            PlayAtListener("menu_enter.wav");
            // Leaves the state alone for now: DrawDeathmatchSetup applies nextState when the zoom
            // reaches 3.
            zoomTarget = 3.0f;
            nextState = STATE_CHARSELECT;
            StartFade(*this, 0.025f);
            game.previousState = STATE_DEATHMATCH_SETUP;
        } else if (rowRepeatTicks > kRowRepeatReady) {
            const int32_t vertical = Pressed(BUTTON_UP) ? -1 : Pressed(BUTTON_DOWN) ? 1 : 0;
            const int32_t horizontal = Pressed(BUTTON_LEFT) ? -1 : Pressed(BUTTON_RIGHT) ? 1 : 0;
            if (vertical != 0) {
                // Adding kRuleRows keeps the sum from going negative before the remainder is
                // taken: up from row 0 gives (0 - 1 + 7) % 7 = 6, and down from row 6 gives 14 % 7
                // = 0.
                rulesRow = (rulesRow + vertical + kRuleRows) % kRuleRows;
                PlayAtListener("menu_ver.wav");
                rowRepeatTicks = 0;
            } else if (horizontal != 0) {
                PlayAtListener("menu_selection.wav");
                if (rulesRow < 4)
                    *numbers[rulesRow] += horizontal;
                else if (rulesRow == 4)
                    dmBots = dmBots ? 0 : 1;
                else if (rulesRow == 5)
                    dmGhosts = dmGhosts ? 0 : 1;
                else
                    dmTargets = dmTargets ? 0 : 1;
                rowRepeatTicks = 0;
            }
        }
    }
    // Counted even while the grid is open, because the grid reads and resets this counter but does
    // not raise it.
    ++rowRepeatTicks;
    // The step above may leave a number one outside its range; this brings it back before the call
    // ends. Ropes at 0 stepped left become -1 and then 99, while lives at 1 become 0 and then 99.
    for (int i = 0; i < 4; ++i) *numbers[i] = WrapRule(*numbers[i], kMinimum[i]);

    // The cursor row's arrows, right and mirrored left.
    const float y = RuleRowY(rulesRow);
    // The index is also the value given to the hotspot: 0 is the right arrow, 1 the left one.
    constexpr float kArrowX[2] = {17.0f, 14.6f};
    for (int i = 0; i < 2; ++i) {
        MouseHotspot* h =
            AddHotspot(HOTSPOT_ARROW, ScreenLeft() + kArrowX[i], ScreenTop() - y, 1.0f, 1.0f, i);
        const bool hovered = h && CursorInside(*h);
        const float size = hovered ? 1.1f + pulse * 0.045f : 1.0f;
        DrawWidget(kWidgetSheet, kArrowFrame, kArrowX[i], y, size, size, 1.0f, 1.0f, i == 1);
    }
}

namespace {

// The width of a laid-out one-line text, in screen tiles.
float LineWidth(const TextItem& item) {
    // Takes the leftmost start and the rightmost end over all glyphs that hold a character, with
    // each glyph's width scaled by the item's size. A text without such glyphs measures 0 and so
    // passes as fitting.
    float left = 0, right = 0;
    bool any = false;
    for (const GlyphQuad& g : item.glyphs) {
        if (!g.character) continue;
        const float end = g.targetX + g.width * item.size;
        left = any ? std::min(left, g.targetX) : g.targetX;
        right = any ? std::max(right, end) : end;
        any = true;
    }
    return any ? right - left : 0.0f;
}

// The group's name over its arenas. Between the shoulder glyphs of the arena
// choice, 6 tiles apart, a name too long for the room between them is drawn
// smaller, so that it never runs under them ("The Underworld" in our font).
void AddGroupTitle(const wchar_t* title, bool betweenGlyphs) {
    // kX is the middle between the shoulder glyphs at 11.75 and 17.75 in DrawArenaPreview; kRoom
    // stays below their distance of 6 to leave space for the glyphs themselves.
    constexpr float kX = 14.75f, kY = 2.2f, kSize = 0.85f, kRoom = 4.8f;
    TextRenderer* texts = Texts();
    if (!texts) return;
    TextItem* top = texts->AddTextShadowed(title, kFontMain, kX, kY, kSize);
    // The shadowed text is expected as the last two items, the shadow first and the top text after
    // it. If the last item is not the one returned, the size is left alone rather than resizing an
    // unrelated text.
    if (!betweenGlyphs || texts->itemCount < 2 || texts->items[texts->itemCount - 1] != top) return;
    const float width = LineWidth(*top);
    if (width <= kRoom) return;
    // A name 6.0 wide at size 0.85 shrinks to 0.85 * 4.8 / 6.0 = 0.68.
    const float size = kSize * kRoom / width;
    TextItem* shadow = texts->items[texts->itemCount - 2];
    top->size = shadow->size = size;
    top->y = kY - 0.05f * size;  // the shadow's offset as AddTextShadowed makes it
    shadow->y = kY + 0.05f * size;
    // The glyphs were laid out with the old size and height, so both items need a new layout after
    // the change.
    Relayout(top);
    Relayout(shadow);
}

}  // namespace

void UserInterface::DrawArenaPreview() {
    Game& game = *gGame;
    // The preview belongs to the menu of the current arena pack; with another menu or none
    // showing, neither title, picture nor footer is drawn.
    if (arenaPack < 0 || arenaPack >= kArenaMenuCount || !currentMenu || currentMenu != arenaMenus[arenaPack])
        return;
    const bool arenaSelect = game.state == STATE_ARENA_SELECT;
    if (arenaSelect) {
        AddText(L"@{", 11.75f, 2.2f, false, 1.0f, kFontMain);
        AddText(L"@}", 17.75f, 2.2f, false, 1.0f, kFontMain);
    }
    AddGroupTitle(currentMenu->title, arenaSelect);

    const MenuItem* item = currentMenu->ItemAt(currentMenu->selected);
    if (item && item->enabled && game.level && deathmatchIcons) {
        // Arena entries carry their arena number plus 100, so an entry of value 103 shows arena 3.
        const ArenaDef& arena = game.level->ArenaAt(item->value - 100);
        // One entity serves for every cell: it is given a frame, tint and place, drawn at once,
        // then reused for the next piece.
        Entity& cell = *deathmatchIcons;
        float tint[3];
        ThemeTint(arena.theme, tint);
        PreviewPiece pieces[kMaxPieces];
        // Both loops start at 1, so row 0 and column 0 of the layout are not shown. kArenaColumns
        // is the length of a stored row, not the number of columns drawn.
        for (int j = 1; j <= 10; ++j) {
            for (int i = 1; i <= 18; ++i) {
                const char code = arena.layout[j * kArenaColumns + i];
                const int n = PreviewPieces(code, arena.theme, pieces);
                for (int k = 0; k < n; ++k) {
                    cell.SetFrame(pieces[k].frame);
                    std::copy(tint, tint + 3, cell.tint);
                    // Layout cell (1, 1) lands at 2.76, 2.58. A piece with dy -1 is drawn one cell
                    // of 0.33 higher.
                    PlaceOnScreen(cell, kPreviewLeft + kPreviewCell * (static_cast<float>(i) + pieces[k].dx),
                                  kPreviewTop + kPreviewCell * (static_cast<float>(j) + pieces[k].dy));
                    DrawEntity(cell);
                }
            }
        }
        // The entity outlives this call, so the theme's colour is taken off again.
        cell.tint[0] = cell.tint[1] = cell.tint[2] = 1.0f;
    } else if (item) {
        // With the fallback centre of 10 and 6 the text stands at 5.5, 4.125, near the middle of
        // the preview area.
        const float cx = gCamera ? gCamera->x : 10.0f;
        const float cy = gCamera ? gCamera->y : 6.0f;
        SetColour(AddText(Text(L"IDS_LOCKED"), cx - 4.5f, cy - 1.875f, false, 0.6f, kFontKid), 0.0f, 0.0f,
                  0.0f);
    }

    constexpr float kFooterX[3] = {2.5f, 3.0f, 3.5f};
    constexpr float kFooterY[3] = {7.8f, 8.45f, 9.1f};
    static constexpr const wchar_t* kSelectFooter[3] = {L"IDS_DEATHMATCH_SELECTARENA",
                                                        L"IDS_DEATHMATCH_RANDOMARENA", L"IDS_GUIDE_MAINMENU"};
    static constexpr const wchar_t* kRulesFooter[3] = {
        L"IDS_DEATHMATCH_BEGINMATCH", L"IDS_DEATHMATCH_CUSTOM_CRATES", L"IDS_DEATHMATCH_CHANGEARENA"};
    const wchar_t* const* footer = arenaSelect ? kSelectFooter : kRulesFooter;
    for (int i = 0; i < 3; ++i) AddText(Text(footer[i]), kFooterX[i], kFooterY[i], true, 0.6f, kFontMain);
}

void UserInterface::DrawDeathmatchItemToggles() {
    const int32_t count = kDeathmatchItemToggles;
    itemToggleCursor = std::clamp(itemToggleCursor, 0, count - 1);
    for (int32_t k = 0; k < count; ++k) {
        // Rows and columns count from 1 here: item 7 is row 2, column 2, at 3.88, 4.0. The 18
        // items make three rows of six.
        const int32_t r = k / kToggleColumns + 1;
        const int32_t c = k % kToggleColumns + 1;
        const float sx = 1.63f + kGridCell * static_cast<float>(c);
        const float sy = 1.75f + kGridCell * static_cast<float>(r);
        // The item's type less 500 is its frame on the journal sheet. k indexes both the type
        // table and deathmatchItems, so reordering the table also changes which item a stored
        // switch controls.
        DrawWidget(kItemJournalSheet, kDeathmatchItemTypes[k] - 500, sx, sy, 1.25f, 1.25f, 1.0f,
                   deathmatchItems[k] ? 1.0f : 0.4f);
        AddHotspot(HOTSPOT_ITEM_CELL, ScreenLeft() + sx, ScreenTop() - sy, kGridCell, kGridCell, k);
        if (itemTogglesOpen && k == itemToggleCursor)
            DrawHighlightBox(ScreenLeft() + sx, ScreenTop() - sy, kGridCell, kGridCell);
    }
    if (currentMenu) AddGroupTitle(currentMenu->title, false);
    // A closed grid can be shown as a picture only, without taking keys or showing the key guide.
    if (!itemTogglesOpen) return;

    if (TakePress(BUTTON_A)) {
        deathmatchItems[itemToggleCursor] = deathmatchItems[itemToggleCursor] ? 0 : 1;
        PlayAtListener("menu_enter.wav");
    } else if (TakePress(BUTTON_X)) {
        // The first item decides for all: if it is on, everything goes off, even when the other
        // items were off already.
        const uint8_t on = deathmatchItems[0] ? 0 : 1;
        std::fill(std::begin(deathmatchItems), std::end(deathmatchItems), on);
        PlayAtListener("menu_enter.wav");
    } else if (TakePress(BUTTON_B)) {
        itemTogglesOpen = 0;
        PlayAtListener("menu_ret.wav");
    } else if (rowRepeatTicks > kRowRepeatReady) {
        const int32_t vertical = Pressed(BUTTON_UP) ? -1 : Pressed(BUTTON_DOWN) ? 1 : 0;
        const int32_t horizontal = Pressed(BUTTON_LEFT) ? -1 : Pressed(BUTTON_RIGHT) ? 1 : 0;
        if (vertical != 0 || horizontal != 0) {
            int32_t to = itemToggleCursor;
            if (vertical != 0) {
                to += vertical * kToggleColumns;
            } else {
                const int32_t column = itemToggleCursor % kToggleColumns + horizontal;
                // Sideways moves stop at the edge of a row. From item 5 a step right would reach
                // column 6, so it becomes -1 and is refused instead of jumping to item 6 in the
                // next row.
                to = column >= 0 && column < kToggleColumns ? itemToggleCursor + horizontal : -1;
            }
            // Also stops vertical moves at the edges: down from item 14 would be 20 and up from
            // item 2 would be -4.
            if (to >= 0 && to < count) {
                itemToggleCursor = to;
                PlayAtListener("menu_ver.wav");
            }
            // Reset even when the move was refused, so a push against the edge is paced like any
            // other.
            rowRepeatTicks = 0;
        }
    }
    AddText(Text(L"IDS_DEATHMATCH_TOGGLE_ITEM"), 2.5f, 7.8f, true, 0.6f, kFontMain);
    AddText(Text(L"IDS_DEATHMATCH_TOGGLE_ALL"), 3.0f, 8.45f, true, 0.6f, kFontMain);
    AddText(Text(L"IDS_DEATHMATCH_RETURN_OPTIONS"), 3.5f, 9.1f, true, 0.6f, kFontMain);
}

// Finishes a pending exit first, then advances the count, then the celebration, and reads keys
// last, since each stage depends on what the one before it has just set.
void UserInterface::DrawDeathmatchResults() {
    Game& game = *gGame;
    // Taken before this call's count for the exit and the title; it is worked out again after the
    // count.
    int32_t winner = MatchWinner(game, dmWins);
    if (gCamera) gCamera->zoom = 0.0f;

    if (FadeOf(*this) >= kResultsLeaveFade) {
        if (nextState == STATE_LOADING) {
            StartRematch();
            return;
        }
        if (nextState == STATE_ARENA_SELECT) {
            game.state = STATE_ARENA_SELECT;
            game.subState = SUB_ENTER;
            if (TextRenderer* texts = Texts()) texts->DeleteAll();
            // The arena choice reads this when B is pressed: coming from the results of an
            // unfinished match it asks first, while after a won match it leaves at once.
            game.previousState = winner < 0 ? STATE_DEATHMATCH_RESULTS : STATE_MAINMENU;
            fadeTarget = 0.0f;
            fadeStep = 0.025f;
            nextState = kNoNextState;
            return;
        }
        if (nextState == STATE_MAINMENU) {
            game.state = STATE_MAINMENU;
            game.subState = SUB_ENTER;
            if (TextRenderer* texts = Texts()) texts->DeleteAll();
            screenTicks = 0;
            if (gCamera) gCamera->zoom = gCamera->savedZoom = -4.0f;
            zoomTarget = 0.0f;
            if (game.level) game.level->Clear();
            nextState = kNoNextState;
            return;
        }
    }

    DrawLayer(LAYER_MENU_BG, false);
    if (TextRenderer* texts = Texts())
        texts->AddTextShadowed(Text(winner >= 0 ? kMatchWinnerKeys[winner] : L"IDS_DEATHMATCH_STANDINGS"),
                               kFontMain, 10.0f, 1.1f, 1.0f);

    const int32_t roundWinner = game.deathmatchWinner;
    const float cameraX = gCamera ? gCamera->x : 10.0f;
    const float cameraY = gCamera ? gCamera->y : 6.0f;
    if (resultsPhase == RESULTS_COUNTING && screenTicks > kCountStartTicks) {
        // A round without a valid winner gives nobody a point, and the count is simply marked as
        // done.
        if (roundWinner < 0 || roundWinner >= kMaxPlayers) {
            resultsPhase = RESULTS_COUNTED;
        } else {
            // A reference into the player's record, so the record itself holds the fractions while
            // the count runs.
            float& score = game.playerRecords[roundWinner].deathmatchScore;
            // Floored afresh on each step: from 1.0 the score passes 1.02 and 1.04 and reaches 2
            // after fifty steps. Only the change of phase ends the count; without it the floor
            // would become 2 and the next point would begin.
            const float whole = std::floor(score);
            score += kPointStep;
            // Only the voice's id is kept between calls. The channel is rebuilt from it to see
            // whether the last scrape is still sounding, so the sound is repeated only after it
            // has ended.
            platform::Channel voice;
            voice.id = resultsTallyVoice;
            // Steps of a fiftieth gather rounding error: a hair below the next
            // whole number counts as reaching it.
            if (score + 0.001f < whole + 1.0f) {
                if (!voice.IsPlaying() && game.soundSystem)
                    resultsTallyVoice = game.soundSystem->PlaySoundAtListener("pushblock.wav").id;
            } else {
                score = whole + 1.0f;
                if (score >= static_cast<float>(dmWins)) {
                    // The four players' columns are 4.5 apart around the camera: with the camera
                    // at 10 they lie at 3.25, 7.75, 12.25 and 16.75. The boulders below use the
                    // same columns.
                    SpawnConfetti(cameraX - 6.75f + 4.5f * static_cast<float>(roundWinner), cameraY + 8.0f);
                    PlayAtListener("dm_winner.wav");
                } else {
                    PlayAtListener("dm_point.wav");
                }
                PlayAtListener("rubble3.wav");
                if (voice) voice.Stop();
                resultsTallyVoice = 0;
                resultsPhase = RESULTS_COUNTED;
            }
        }
    }

    // The point just counted may have won the match: the celebration and the
    // keys of this very frame already belong to the winner, so a key pressed
    // now cannot start another round of a finished match.
    winner = MatchWinner(game, dmWins);

    if (winner >= 0 && gCamera) {
        if (resultsPhase == RESULTS_COUNTED) {
            // The shake doubles as the timer for the boulders, which wait until fewer than 21
            // steps are left of it.
            gCamera->shakeSteps += 50;
            // A stronger shake already running is kept.
            gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, 1);
            resultsPhase = RESULTS_MATCH_WON;
        } else if (resultsPhase == RESULTS_MATCH_WON && gCamera->shakeSteps < 21) {
            // The losers are buried under the winner's triumph.
            for (int32_t j = 0; j < kMaxPlayers; ++j) {
                if (j == winner || !game.players[j]) continue;
                Entity* boulder = game.CreateEntity(cameraX - 6.75f + 4.5f * static_cast<float>(j),
                                                    cameraY + 7.0f, TYPE_BOULDER, true);
                if (!boulder) continue;
                // The hitbox grows by the same factor as the picture, so the boulder still touches
                // where it is seen to.
                boulder->width *= kBoulderScale;
                boulder->height *= kBoulderScale;
                boulder->hitboxUp *= kBoulderScale;
                boulder->hitboxDown *= kBoulderScale;
                boulder->hitboxHalfWidth *= kBoulderScale;
            }
            // Set once after the whole round of players, so the boulders fall a single time even
            // if some could not be created.
            resultsPhase = RESULTS_BOULDERS;
        }
    }

    if (screenTicks <= kGuideTicks || resultsPhase < RESULTS_COUNTED) return;
    AddText(Text(winner < 0 ? L"IDS_DMRESULTS_GUIDE" : L"IDS_DMWINNER_GUIDE"), 10.0f, 10.2f, false, 0.6f,
            kFontMain);
    // Once the fade has passed half, keys are ignored and the chosen exit can no longer be
    // replaced by another.
    if (FadeOf(*this) > kResultsKeysFade) return;
    // In an unfinished match X goes to the arena choice, A plays on with the same arena and B asks
    // before leaving. After a won match A leads to the arena choice and B straight to the main
    // menu.
    if (winner < 0) {
        if (TakePress(BUTTON_X)) {
            PlayAtListener("menu_enter.wav");
            nextState = STATE_ARENA_SELECT;
            StartFade(*this, 0.2f);
        } else if (TakePress(BUTTON_A)) {
            PlayAtListener("menu_selection.wav");
            nextState = STATE_LOADING;
            StartFade(*this, 0.2f);
        } else if (TakePress(BUTTON_B)) {
            PlayAtListener("menu_ret.wav");
            game.pendingDialog = DIALOG_NOTSAVED;
        }
    } else if (TakePress(BUTTON_A)) {
        PlayAtListener("menu_selection.wav");
        nextState = STATE_ARENA_SELECT;
        StartFade(*this, 0.2f);
    } else if (TakePress(BUTTON_B)) {
        PlayAtListener("menu_ret.wav");
        StartFade(*this, 0.2f);
        if (game.soundSystem) game.soundSystem->FadeOutAllMusic();
        nextState = STATE_MAINMENU;
    }
}
