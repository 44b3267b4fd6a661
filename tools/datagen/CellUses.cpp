// The cell-use table (see CellUses.h), taken from the drawing code: the frame
// boxes, glyphs, cursors and flats of the interface sheet, the HUD's panels,
// the item cells of the HUD and journal, and the markers of the character
// sheets.
#include "tools/datagen/CellUses.h"

#include <algorithm>
#include <vector>

namespace datagen {

namespace {

constexpr const char* kWidgets = "hudelements.png";
constexpr CellLook kBlack = CellLook::FlatBlack;
constexpr CellLook kWhite = CellLook::FlatWhite;

const CellUse kUses[] = {
    // The interface sheet in 64-pixel cells. Frame boxes are 3 x 3 sets with
    // rows 8 frames apart: the dark box of menus, dialogs and hints at 0, the
    // white speech box at 24 and the sunk field box at 35.
    {kWidgets, 64, 64, 0, "box: top-left corner"},
    {kWidgets, 64, 64, 1, "box: top edge"},
    {kWidgets, 64, 64, 2, "box: top-right corner"},
    {kWidgets, 64, 64, 8, "box: left edge"},
    {kWidgets, 64, 64, 9, "box: inside"},
    {kWidgets, 64, 64, 10, "box: right edge"},
    {kWidgets, 64, 64, 16, "box: bottom-left corner"},
    {kWidgets, 64, 64, 17, "box: bottom edge"},
    {kWidgets, 64, 64, 18, "box: bottom-right corner"},
    {kWidgets, 64, 64, 3, "pad button A"},
    {kWidgets, 64, 64, 4, "pad button B"},
    {kWidgets, 64, 64, 5, "pad start button"},
    {kWidgets, 64, 64, 6, "pad left shoulder"},
    {kWidgets, 64, 64, 7, "pad right shoulder"},
    {kWidgets, 64, 64, 11, "pad button X"},
    {kWidgets, 64, 64, 12, "pad button Y"},
    {kWidgets, 64, 64, 13, "journal glyph"},
    {kWidgets, 64, 64, 14, "pad left trigger"},
    {kWidgets, 64, 64, 15, "pad right trigger"},
    {kWidgets, 64, 64, 19, "menu cursor"},
    {kWidgets, 64, 64, 20, "pad left stick"},
    {kWidgets, 64, 64, 21, "choice arrow (left, mirrored right)"},
    {kWidgets, 64, 64, 22, "money glyph"},
    {kWidgets, 64, 64, 23, "cannot-afford mark"},
    {kWidgets, 64, 64, 24, "speech box: top-left corner"},
    {kWidgets, 64, 64, 25, "speech box: top edge"},
    {kWidgets, 64, 64, 26, "speech box: top-right corner"},
    {kWidgets, 64, 64, 32, "speech box: left edge"},
    {kWidgets, 64, 64, 33, "speech box inside, white flash", kWhite},
    {kWidgets, 64, 64, 34, "speech box: right edge"},
    {kWidgets, 64, 64, 40, "speech box: bottom-left corner"},
    {kWidgets, 64, 64, 41, "speech box: bottom edge"},
    {kWidgets, 64, 64, 42, "speech box: bottom-right corner"},
    {kWidgets, 64, 64, 28, "slider: left end"},
    {kWidgets, 64, 64, 29, "slider: track"},
    {kWidgets, 64, 64, 30, "slider: right end"},
    {kWidgets, 64, 64, 31, "slider: knob"},
    {kWidgets, 64, 64, 35, "field box: top-left corner"},
    {kWidgets, 64, 64, 36, "field box: top edge"},
    {kWidgets, 64, 64, 37, "field box: top-right corner"},
    {kWidgets, 64, 64, 43, "field: left end"},
    {kWidgets, 64, 64, 44, "field: middle (key rows)"},
    {kWidgets, 64, 64, 45, "field: right end"},
    {kWidgets, 64, 64, 51, "field box: bottom-left corner"},
    {kWidgets, 64, 64, 52, "field box: bottom edge"},
    {kWidgets, 64, 64, 53, "field box: bottom-right corner"},
    {kWidgets, 64, 64, 48, "speech tail"},
    {kWidgets, 64, 64, 49, "bomb request"},
    {kWidgets, 64, 64, 50, "rope request"},
    {kWidgets, 64, 64, 55, "clock"},
    {kWidgets, 64, 64, 63, "black: dimming and fades", kBlack},
    {kWidgets, 64, 64, 64, "mouse pointer"},
    {kWidgets, 64, 64, 65, "no device"},
    {kWidgets, 64, 64, 66, "keyboard device"},
    {kWidgets, 64, 64, 67, "pad device"},
    {kWidgets, 64, 64, 68, "player 1 badge"},
    {kWidgets, 64, 64, 69, "player 2 badge"},
    {kWidgets, 64, 64, 70, "player 3 badge"},
    {kWidgets, 64, 64, 71, "player 4 badge"},
    {kWidgets, 64, 64, 72, "device arrow (right, mirrored left)"},
    {kWidgets, 64, 64, 73, "key cap"},
    {kWidgets, 64, 64, 74, "keyboard glyph"},
    {kWidgets, 64, 64, 76, "leader crown"},
    {kWidgets, 64, 64, 77, "key cap on a sign"},
    {kWidgets, 64, 64, 78, "highlight: top-left corner"},
    {kWidgets, 64, 64, 79, "highlight: bottom-left corner"},
    {kWidgets, 64, 64, 80, "key cap: left arrow"},
    {kWidgets, 64, 64, 81, "key cap: right arrow"},
    {kWidgets, 64, 64, 82, "key cap: up arrow"},
    {kWidgets, 64, 64, 83, "key cap: down arrow"},
    {kWidgets, 64, 64, 84, "sign key cap: left arrow"},
    {kWidgets, 64, 64, 85, "sign key cap: right arrow"},
    {kWidgets, 64, 64, 86, "sign key cap: up arrow"},
    {kWidgets, 64, 64, 87, "sign key cap: down arrow"},
    {kWidgets, 64, 64, 91, "pad page left"},
    {kWidgets, 64, 64, 92, "pad page right"},
    {kWidgets, 64, 64, 93, "check box: off"},
    {kWidgets, 64, 64, 94, "check box: on"},
    // The same sheet in 448 x 64 strips and 128-pixel cells.
    {kWidgets, 448, 64, 7, "message banner"},
    {kWidgets, 128, 128, 26, "flag: English"},
    {kWidgets, 128, 128, 27, "flag: German"},
    {kWidgets, 128, 128, 28, "flag: Italian"},
    {kWidgets, 128, 128, 29, "flag: French"},
    {kWidgets, 128, 128, 30, "flag: Spanish"},
    {kWidgets, 128, 128, 31, "player row plate"},
};

}  // namespace

std::span<const CellUse> CellUses() {
    return kUses;
}

const CellUse* FindCellUse(const std::string& file, int cellWidth, int cellHeight, int frame) {
    for (const CellUse& u : kUses)
        if (file == u.file && u.cellWidth == cellWidth && u.cellHeight == cellHeight && u.frame == frame) return &u;
    return nullptr;
}

bool FileHasCellUses(const std::string& file) {
    return std::any_of(std::begin(kUses), std::end(kUses), [&](const CellUse& u) { return file == u.file; });
}

}  // namespace datagen
