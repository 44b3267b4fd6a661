// The controls page of the help screen: which device each of the four players
// uses, the pad picture labelled with a pad player's actions and the remap
// menu that moves an action onto another pad button, and the twelve key rows
// of the keyboard player with the invert-run switch. The bindings live in the
// players' input records; the help screen saves them once the page is left.
#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/KeyNames.h"
#include "engine/TextRenderer.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"

using namespace ui_draw;

namespace {

// The counter is capped at 10, so only a full counter passes. It rises by one per DrawControls
// call, so after a reset to 0 the tenth call is the first that accepts another move.
constexpr int32_t kRowRepeatReady = 9;  // a move needs the counter above this
constexpr int32_t kRowRepeatMax = 10;
// Lies outside 0..11 on purpose, because the switch has no entry in kKeyRowDefs. Check for it
// before using a row as an index.
constexpr int32_t kInvertRunRow = -99;
constexpr int32_t kRunRow = 10;
constexpr int32_t kKeyRows = 12;
// An item value of 12 means action 2, the bomb. padRemapAction holds the same kind of value while
// a capture waits, and -1 when none does.
constexpr int32_t kFirstActionValue = 10;  // the remap items' values: actions 10..15

// The key-binding slot and label of each keyboard row; rows 0..5 are the left
// column, 6..11 the right one.
struct KeyRow {
    int32_t slot;
    const wchar_t* label;
};
constexpr KeyRow kKeyRowDefs[kKeyRows] = {
    {BUTTON_UP, L"IDS_KEY_UP"},           {BUTTON_DOWN, L"IDS_KEY_DOWN"},
    {BUTTON_LEFT, L"IDS_KEY_LEFT"},       {BUTTON_RIGHT, L"IDS_KEY_RIGHT"},
    {BUTTON_PAUSE_KEY, L"IDS_KEY_PAUSE"}, {BUTTON_JOURNAL_KEY, L"IDS_KEY_JOURNAL"},
    {BUTTON_WHIP, L"IDS_KEY_ACTION"},     {BUTTON_JUMP, L"IDS_KEY_JUMP"},
    {BUTTON_BOMB, L"IDS_KEY_BOMB"},       {BUTTON_ROPE, L"IDS_KEY_ROPE"},
    {BUTTON_RUN, L"IDS_KEY_RUN"},         {BUTTON_PURCHASE, L"IDS_KEY_SPECIAL"},
};

// The pause and journal keys are fixed: shown, never rebound.
bool FixedRow(int32_t row) {
    return row == 4 || row == 5;
}

// Both columns start at 3.5, so row 4 and row 10 share y = 7.5.
float RowY(int32_t row) {
    return 3.5f + static_cast<float>(row < 6 ? row : row - 6);
}

// Action names of the pad picture and the remap menu, by action 0..5.
constexpr const wchar_t* kActionNames[kGameActionCount] = {L"IDS_CONTROLS_WHIP", L"IDS_CONTROLS_JUMP",
                                                           L"IDS_CONTROLS_BOMB", L"IDS_CONTROLS_ROPE",
                                                           L"IDS_CONTROLS_RUN",  L"IDS_CONTROLS_PURCHASE"};
constexpr const wchar_t* kRemapNames[kGameActionCount] = {
    L"IDS_REMAP_CONTROLS_WHIP", L"IDS_REMAP_CONTROLS_JUMP", L"IDS_REMAP_CONTROLS_BOMB",
    L"IDS_REMAP_CONTROLS_ROPE", L"IDS_REMAP_CONTROLS_RUN",  L"IDS_REMAP_CONTROLS_PURCHASE"};

// The glyph of each pad button 0..7 in the text markup.
constexpr wchar_t kPadGlyphs[kPadButtonCount] = {L'A', L'B', L'X', L'Y', L'{', L'}', L'[', L']'};

// Where the pad picture labels each button: x, y and whether the label ends there.
struct PadLabel {
    float x, y;
    bool rightAligned;
};
constexpr PadLabel kPadLabels[kPadButtonCount] = {
    {14.75f, 6.85f, false}, {14.75f, 5.92f, false}, {14.75f, 7.78f, false}, {14.75f, 4.99f, false},
    {7.65f, 4.06f, true},   {14.75f, 4.06f, false}, {7.65f, 3.13f, true},   {14.75f, 3.13f, false},
};

// The order a capture takes buttons pressed in the same step.
constexpr int32_t kCaptureOrder[kPadButtonCount] = {BUTTON_RB, BUTTON_LB, BUTTON_RT, BUTTON_LT,
                                                    BUTTON_Y,  BUTTON_X,  BUTTON_B,  BUTTON_A};

// A non-null result also proves that gGame is set, which AnyPlayerPress and TakePressOf rely on.
InputManager* Input() {
    return gGame ? gGame->inputManager : nullptr;
}

// Gives null for an index outside the player array as well as for missing input, so callers need
// just one check.
PlayerInput* PlayerAt(int32_t p) {
    InputManager* input = Input();
    return input && p >= 0 && p < kInputPlayers ? &input->players[p] : nullptr;
}

// Consumes the press it reports, so a later check in the same step does not act on it again.
bool TakePressOf(int32_t button, int32_t player) {
    PlayerInput* own = PlayerAt(player);
    if (!own || !Input()->WasPressed(button, *own)) return false;
    Input()->Consume(button, *own);
    return true;
}

// A press by any player, who becomes the menu player.
bool AnyPlayerPress(int32_t button) {
    InputManager* input = Input();
    // The player found is written straight into menuPlayer. The press is not consumed here; the
    // callers hold back repeats with rowRepeatTicks instead.
    return input && input->AnyPlayerPressed(button, gGame->menuPlayer);
}

// Sets the flag and then lays the text out again, since the item was already laid out when it was
// added. Null passes through, so AddText can be wrapped directly.
TextItem* RightAligned(TextItem* item) {
    if (!item) return nullptr;
    item->rightAligned = 1;
    Relayout(item);
    return item;
}

// Scales the colour the item already has, so calling it twice darkens twice.
void Shade(TextItem* item, float d) {
    if (item) SetColour(item, item->colour[0] * d, item->colour[1] * d, item->colour[2] * d);
}

}  // namespace

// Handles input first and draws afterwards, so a change of player, device or menu shows in the
// same call. Control of the direction buttons belongs to one of three modes: the player list, the
// pad remap menu, or the keyboard rows once keyCaptureArmed is set.
void UserInterface::DrawControls() {
    Game& game = *gGame;
    InputManager* input = Input();
    if (!input) return;
    remapPlayer = std::clamp(remapPlayer, 0, kInputPlayers - 1);
    // Bound before the up and down presses are read. A device change applies to this player, while
    // the drawing below looks the player up again as shown.
    PlayerInput& edited = input->players[remapPlayer];
    const bool remapping = remapMenu && currentMenu == remapMenu;
    // Slides the title up and the guide line down as helpPageAlpha grows. At 0 they rest in place;
    // at 0.2 the offset is 50 * 0.04 = 2 units.
    const float s = 50.0f * helpPageAlpha * helpPageAlpha;

    // Either the menu player or the player being edited may open the pad menu. The keyboard branch
    // below listens to the menu player alone.
    if (edited.deviceKind == DEVICE_PAD && !remapping &&
        (TakePressOf(BUTTON_A, game.menuPlayer) || TakePressOf(BUTTON_A, remapPlayer))) {
        currentMenu = remapMenu;
        // The previous owner must be stored before menuPlayer is overwritten. From here on the
        // remap menu reads the presses and the pad map of the edited player.
        game.savedMenuPlayer = game.menuPlayer;
        game.menuPlayer = remapPlayer;
        PlayAtListener("menu_selection.wav");
    } else if (edited.deviceKind == DEVICE_KEYBOARD && !keyCaptureArmed &&
               TakePressOf(BUTTON_A, game.menuPlayer)) {
        // Arming only starts the choice of a row. The A press has been consumed, so
        // DrawKeyboardRemap, which runs later in this call, does not take it as a pick of row 0.
        keyCaptureArmed = 1;
        keyCaptureRow = 0;
        PlayAtListener("menu_selection.wav");
    }
    // Evaluated again because the A press above may just have opened the menu; the page then dims
    // to a third at once.
    const bool remapNow = remapMenu && currentMenu == remapMenu;
    const float d = remapNow ? 0.33f : 1.0f;

    if (remapNow) {
        DrawPadRemapRows();
        // Must run before the check for X below. While a capture waits, X is a button to bind, and
        // the capture consumes it before it can reset the map.
        if (padRemapAction != -1) UpdatePadRemap();
        if (TakePressOf(BUTTON_X, game.menuPlayer)) {
            if (PlayerInput* own = PlayerAt(game.menuPlayer)) {
                // Copies just the action entries; words of the map beyond kGameActionCount keep
                // their values.
                std::copy(kDefaultPlayerPadMap.begin(), kDefaultPlayerPadMap.begin() + kGameActionCount,
                          own->padMap.begin());
            }
            PlayAtListener("menu_enter.wav");
        }
    }

    if (TextRenderer* texts = Texts())
        Shade(texts->AddTextShadowed(Text(L"IDS_CONTROLS"), 0, 10.0f, 1.1f - s, 1.0f), d);
    rowRepeatTicks = std::min(rowRepeatTicks + 1, kRowRepeatMax);

    // In the other two modes the directions move through the remap menu or the key rows, so the
    // player list must leave them alone.
    if (!remapNow && !keyCaptureArmed && rowRepeatTicks > kRowRepeatReady) {
        // Player 1 always has a device; a pad is offered only while one is plugged in.
        const int32_t lowest = remapPlayer == 0 ? DEVICE_KEYBOARD : DEVICE_NONE;
        // Without a pad, a step right from the keyboard gives min(keyboard, keyboard + 1) and
        // stays where it is.
        const int32_t highest = edited.padConnected ? DEVICE_PAD : DEVICE_KEYBOARD;
        bool moved = true;
        // The chain takes one direction per step, with up and down ahead of left and right.
        if (AnyPlayerPress(BUTTON_UP))
            remapPlayer = std::max(0, remapPlayer - 1);
        else if (AnyPlayerPress(BUTTON_DOWN))
            remapPlayer = std::min(kInputPlayers - 1, remapPlayer + 1);
        else if (AnyPlayerPress(BUTTON_LEFT))
            edited.deviceKind = std::max(lowest, edited.deviceKind - 1);
        else if (AnyPlayerPress(BUTTON_RIGHT))
            edited.deviceKind = std::min(highest, edited.deviceKind + 1);
        else
            moved = false;
        // A press against the end of the range counts as a move too, so the wait restarts even if
        // nothing changed.
        if (moved) rowRepeatTicks = 0;
    }

    // remapPlayer may have moved since edited was bound, so the right half of the page needs this
    // fresh lookup.
    PlayerInput& shown = input->players[remapPlayer];
    for (int32_t j = 0; j < kInputPlayers; ++j) {
        const float y = 3.65f + 1.5f * static_cast<float>(j);
        const bool current = j == remapPlayer;
        DrawWidget(kWidgetSheetLarge, 31, 3.5f, y, 2.25f, 1.5f, current ? d : 0.4f * d);
        // The current row has arrows to click instead. While key rows are being edited those
        // arrows are gone, and the current row becomes clickable like the others.
        if (!current || keyCaptureArmed)
            AddHotspot(HOTSPOT_REMAP_ROW, ScreenLeft() + 3.5f, ScreenTop() - y, 1.5f, 2.25f, j);
        if (current && !remapNow && !keyCaptureArmed)
            DrawHighlightBox(ScreenLeft() + 3.5f, ScreenTop() - y, 1.5f, 2.25f);
        const PlayerInput& row = input->players[j];
        const float shade = current ? d : 0.4f * d;
        DrawWidget(kWidgetSheet, 68 + j, 2.88f, y, 1.0f, 1.0f, shade);
        // The clamp keeps an unexpected device value from selecting a widget outside the three
        // device icons.
        DrawWidget(kWidgetSheet, 65 + std::clamp(row.deviceKind, 0, 2), 3.86f, y, 1.0f, 1.0f, shade);
        if (!current || keyCaptureArmed) continue;
        const int32_t lowest = j == 0 ? DEVICE_KEYBOARD : DEVICE_NONE;
        // The arrows repeat the limits used for the left and right presses above, so keep both
        // places in step. The hotspot value tells them apart: 1 for left, 0 for right.
        if (row.deviceKind > lowest) {
            DrawWidget(kWidgetSheet, 72, 3.16f, y, 1.0f, 1.0f, d, 1.0f, true);
            AddHotspot(HOTSPOT_REMAP_ARROW, ScreenLeft() + 3.16f, ScreenTop() - y, 1.5f, 1.0f, 1);
        }
        const bool atTop =
            row.deviceKind == DEVICE_PAD || (row.deviceKind == DEVICE_KEYBOARD && !row.padConnected);
        if (!atTop) {
            DrawWidget(kWidgetSheet, 72, 4.56f, y, 1.0f, 1.0f, d);
            AddHotspot(HOTSPOT_REMAP_ARROW, ScreenLeft() + 4.56f, ScreenTop() - y, 1.5f, 1.0f, 0);
        }
    }

    if (!remapNow) {
        if (shown.deviceKind == DEVICE_PAD)
            DrawPadDiagram();
        else if (shown.deviceKind == DEVICE_KEYBOARD)
            DrawKeyboardRemap();
    }
    // The keyboard page adds its own guide line in DrawKeyboardRemap, and a player without a
    // device gets none.
    if (shown.deviceKind == DEVICE_PAD) {
        std::wstring guide = Text(remapNow ? L"IDS_GUIDE_DEFAULT_CONTROLS" : L"IDS_GUIDE_REMAP_CONTROLS");
        guide += L"   ";
        guide += Text(L"IDS_GUIDE_BACK");
        RightAligned(AddText(guide.c_str(), 16.5f, 10.2f + s, false, 0.6f, 0));
    }
}

// Turns the map round for display: padMap goes from action to button, while the picture needs an
// action for each button. It borrows two shared settings, clickableGlyphs and menuPlayer, for as
// long as the labels are added.
void UserInterface::DrawPadDiagram() {
    Game& game = *gGame;
    InputManager* input = Input();
    if (!input) return;
    const uint8_t keptGlyphs = clickableGlyphs;
    const int32_t keptMenuPlayer = game.menuPlayer;
    // The labels show the edited player's own pad buttons, and are no buttons to click.
    clickableGlyphs = 0;
    game.menuPlayer = remapPlayer;
    const PlayerInput& player = input->players[remapPlayer];

    if (padPicture) {
        padPicture->SetFrame(0);
        padPicture->width = padPicture->height = 6.8f;
        padPicture->depth = 10.0f;
        PlaceOnScreen(*padPicture, 11.25f, 5.54f);
        DrawEntity(*padPicture);
    }
    for (int32_t button = 0; button < kPadButtonCount; ++button) {
        // Stays in place when no action uses the button.
        const wchar_t* name = L"IDS_CONTROLS_UNUSED";
        for (int32_t action = 0; action < kGameActionCount; ++action) {
            // With padMap[2] equal to 3, the pass for button 3 stops at action 2 and labels Y with
            // the bomb's name.
            if (player.padMap[action] != button) continue;
            name = kActionNames[action];
            break;
        }
        // The @ followed by a glyph character is the markup for a button picture.
        std::wstring label = L"@";
        label += kPadGlyphs[button];
        label += L' ';
        label += Text(name);
        const PadLabel& at = kPadLabels[button];
        TextItem* item = AddText(label.c_str(), at.x, at.y, !at.rightAligned, 0.46f, kFontMain);
        if (at.rightAligned) RightAligned(item);
    }
    RightAligned(AddText(Text(L"IDS_CONTROLS_MOVE"), 7.65f, 4.99f, false, 0.46f, kFontMain));
    AddText(Text(L"IDS_CONTROLS_PICKUP"), 11.25f, 8.63f, false, 0.46f, kFontMain);

    // Both settings must be put back on every way out. A return added between the change and this
    // point would leave the menu with the wrong player.
    game.menuPlayer = keptMenuPlayer;
    clickableGlyphs = keptGlyphs;
}

// Rewrites the text of the menu's own items on each call, so a new binding or a changed switch
// appears without rebuilding the menu.
void UserInterface::DrawPadRemapRows() {
    const PlayerInput* player = PlayerAt(gGame->menuPlayer);
    if (!remapMenu || !player) return;
    for (MenuItem* item = remapMenu->firstItem; item; item = item->next) {
        std::wstring text;
        if (item->action == MENU_INVERT_RUN) {
            const int32_t p = std::clamp(remapPlayer, 0, kMaxPlayers - 1);
            text =
                Text(gGame->saveData.invertRun[p] ? L"IDS_REMAP_INVERT_RUN_ON" : L"IDS_REMAP_INVERT_RUN_OFF");
        } else if (item->value == padRemapAction) {
            text = Text(L"IDS_PRESS_ANY_BUTTON");
        } else {
            const int32_t action = item->value - kFirstActionValue;
            // Items whose value is not 10..15 are no actions and keep the text they have.
            if (action < 0 || action >= kGameActionCount) continue;
            text = Text(kRemapNames[action]);
            const int32_t button = player->padMap[action];
            // An entry that names no pad button shows the action alone, and kPadGlyphs is not read
            // out of range.
            if (button >= 0 && button < kPadButtonCount) {
                text += L" @";
                text += kPadGlyphs[button];
            }
        }
        CopyText(item->text, text.c_str());
    }
}

// Does nothing until a button is pressed, then binds it and ends the capture. A player or action
// that is not valid cancels the capture without touching the map.
void UserInterface::UpdatePadRemap() {
    PlayerInput* player = PlayerAt(gGame->menuPlayer);
    const int32_t action = padRemapAction - kFirstActionValue;
    if (!player || action < 0 || action >= kGameActionCount) {
        padRemapAction = -1;
        return;
    }
    int32_t taken = -1;
    // Stops at the first hit, so one button is consumed per capture even if several went down
    // together.
    for (int32_t button : kCaptureOrder) {
        if (!TakePressOf(button, gGame->menuPlayer)) continue;
        taken = button;
        break;
    }
    if (taken < 0) return;
    PlayAtListener("menu_selection2.wav");
    // No button serves two actions: whichever held the new one gets the old.
    const int32_t old = player->padMap[action];
    // If whip is on 2 and jump on 0, giving whip button 0 moves jump to 2. The loop covers all map
    // words, not just the six actions. Choosing the button already bound changes nothing.
    for (int32_t word = 0; word < kPadMapWords; ++word)
        if (word != action && player->padMap[word] == taken) player->padMap[word] = old;
    player->padMap[action] = taken;
    padRemapAction = -1;
}

// Works in three stages: showing the keys, choosing a row once keyCaptureArmed is set, and waiting
// for a key while keyCaptureActive is set. Input is handled before the rows are drawn.
void UserInterface::DrawKeyboardRemap() {
    Game& game = *gGame;
    InputManager& input = *Input();
    PlayerInput& edited = input.players[remapPlayer];
    const float s = 50.0f * helpPageAlpha * helpPageAlpha;

    int32_t presser = -1;
    // Blocked during a capture, when a key press is meant for the selected row. Any player may
    // press it, but the keys reset are those of the player on show.
    if (!keyCaptureActive && input.AnyPlayerPressed(BUTTON_X, presser)) {
        input.Consume(BUTTON_X, input.players[presser]);
        edited.SetDefaultKeys();
    }
    if (keyCaptureActive) {
        for (int32_t code = 0; code < platform::kKeyCount; ++code) {
            if (!input.KeyWentDown(code)) continue;
            const bool row = keyCaptureRow >= 0 && keyCaptureRow < kKeyRows;
            // The range test comes first, so kKeyRowDefs is not indexed with kInvertRunRow.
            const bool accepted = row && input.RemapKey(kKeyRowDefs[keyCaptureRow].slot, code);
            PlayAtListener(accepted ? "menu_selection.wav" : "uhoh.wav");
            // A refused key ends the capture as well; the row must be picked again for another
            // try.
            keyCaptureActive = 0;
            break;
        }
    } else if (keyCaptureArmed && rowRepeatTicks > kRowRepeatReady) {
        int32_t& row = keyCaptureRow;
        bool moved = true;
        // The switch sits between rows 10 and 11, so going down runs 9, 10, -99, 11 and going up
        // runs back. Rows 5 and 11 stop downward moves, 0 and 6 upward ones. Left and right change
        // column by six, as from 4 to 10, but right from the run row goes to the switch and left
        // returns.
        if (AnyPlayerPress(BUTTON_DOWN))
            row = row == 5 || row == 11  ? row
                  : row == kRunRow       ? kInvertRunRow
                  : row == kInvertRunRow ? 11
                                         : row + 1;
        else if (AnyPlayerPress(BUTTON_UP))
            row = row == 0 || row == 6   ? row
                  : row == 11            ? kInvertRunRow
                  : row == kInvertRunRow ? kRunRow
                                         : row - 1;
        else if (AnyPlayerPress(BUTTON_LEFT))
            row = row == kInvertRunRow ? kRunRow : row >= 6 ? row - 6 : row;
        else if (AnyPlayerPress(BUTTON_RIGHT))
            row = row == kRunRow ? kInvertRunRow : row >= 0 && row <= 5 ? row + 6 : row;
        else
            moved = false;
        if (moved) {
            rowRepeatTicks = 0;
        } else if (input.AnyPlayerPressed(BUTTON_A, presser)) {
            // The presser is kept in a local, so confirming a row does not change the menu player.
            input.Consume(BUTTON_A, input.players[presser]);
            if (FixedRow(row)) {
                PlayAtListener("uhoh.wav");
            } else if (row == kInvertRunRow) {
                int32_t& invert = game.saveData.invertRun[std::clamp(remapPlayer, 0, kMaxPlayers - 1)];
                invert = invert ? 0 : 1;
                PlayAtListener("menu_selection.wav");
            } else {
                // The capture branch has already been passed in this call, so keys are first read
                // on the next one. The key that confirmed the row is therefore not bound by the
                // same press.
                keyCaptureActive = 1;
                PlayAtListener("menu_selection.wav");
            }
        }
    }

    for (int32_t r = 0; r < kKeyRows; ++r) {
        const bool right = r >= 6;
        const float y = RowY(r);
        // Run is raised from 7.5 to 7.35 to make room for the invert text at 7.65.
        const float labelY = r == kRunRow ? 7.35f : y;
        RightAligned(
            AddText(Text(kKeyRowDefs[r].label), right ? 13.0f : 6.5f, labelY, false, 0.45f, kFontMain));

        const bool selected = keyCaptureArmed && keyCaptureRow == r;
        const int32_t code = edited.keyBindings[kKeyRowDefs[r].slot];
        // Codes outside 1..237 show an empty name.
        std::wstring name = code >= 1 && code <= 237 ? GetKeyName(code) : L"";
        float size = 0.5625f;
        if (selected && keyCaptureActive) {
            name = Text(L"IDS_ANY_KEY");
            size += pulse * 0.03f;
        } else if (selected) {
            size += pulse * 0.04f;
        }
        TextItem* key = AddText(name.c_str(), right ? 13.4f : 6.9f, y, true, size, kFontMain);
        // The order matters: a selected fixed row must turn red before the plain selected case can
        // make it yellow.
        if (selected && FixedRow(r))
            SetColour(key, 1.0f, 0.0f, 0.0f);
        else if (selected)
            SetColour(key, 1.0f, 0.82f, 0.0f);
        else if (FixedRow(r))
            SetColour(key, 0.25f, 0.25f, 0.25f);
        else
            SetColour(key, 0.75f, 0.75f, 0.75f);

        const float boxX = right ? 14.9f : 8.4f;
        DrawWidget(kWidgetSheet, 44, boxX, y, 3.5f, 0.8f, 1.0f);
        // Fixed rows get no hotspot, though the direction buttons can still reach them.
        if (!FixedRow(r)) AddHotspot(HOTSPOT_KEY_ROW, ScreenLeft() + boxX, ScreenTop() - y, 0.8f, 3.5f, r);
        if (selected) DrawHighlightBox(ScreenLeft() + boxX, ScreenTop() - y, 0.8f, 3.5f);
    }
    // Read after the input above, so a toggle shows in the same call.
    const bool inverted = game.saveData.invertRun[std::clamp(remapPlayer, 0, kMaxPlayers - 1)] != 0;
    RightAligned(AddText(Text(inverted ? L"IDS_KEY_RUN_INVERT_ON" : L"IDS_KEY_RUN_INVERT_OFF"), 13.0f, 7.65f,
                         false, 0.36f, kFontMain));
    DrawWidget(kWidgetSheet, inverted ? 94 : 93, 17.3f, 7.5f, 0.8f, 0.8f, 1.0f);
    AddHotspot(HOTSPOT_INVERT_RUN, ScreenLeft() + 17.3f, ScreenTop() - 7.5f, 0.8f, 0.8f, kRunRow);
    if (keyCaptureArmed && keyCaptureRow == kInvertRunRow)
        DrawHighlightBox(ScreenLeft() + 17.3f, ScreenTop() - 7.5f, 0.8f, 0.8f);

    std::wstring guide = Text(L"IDS_GUIDE_DEFAULT_KEYS");
    guide += L"   ";
    guide += Text(L"IDS_GUIDE_REMAP_KEYS");
    guide += L"   ";
    guide += Text(L"IDS_GUIDE_BACK");
    RightAligned(AddText(guide.c_str(), 16.5f, 10.2f + s, false, 0.6f, 0));
}
