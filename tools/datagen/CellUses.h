// The table of every sheet cell the game draws, with what the drawing code
// shows with it, and of every animation (group, entry of the animation table)
// a behaviour switches to, with the pose it shows. The painters draw each
// listed cell for that purpose; the tests hold the painted sheets and the
// game's draws against this table, and tarvtool sheet --uses labels a contact
// sheet with it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace datagen {

enum class CellLook {
    Drawn,      // a picture: some pixel has cover
    FlatBlack,  // every pixel opaque black (dimming, fades)
    FlatWhite,  // every pixel opaque white (flashes, the white box's inside)
};

struct CellUse {
    const char* file;           // the file in the pack
    int cellWidth, cellHeight;  // the grid the drawing code addresses it with
    int frame;                  // the cell of that grid
    const char* purpose;        // what the game draws it for
    CellLook look = CellLook::Drawn;
    // A row that names an animation instead of a cell: the animation table's
    // group (AnimationGroups.h) and the entry in it; file is then null. Made
    // with AnimationUse below; a cell row leaves both at -1.
    int animationGroup = -1;
    int animation = -1;
};

// A row for an animation: uses.push_back(AnimationUse(ANIM_SKELETON, 5, "skeleton: rising from its pile")).
constexpr CellUse AnimationUse(int group, int animation, const char* purpose) {
    return CellUse{nullptr, 0, 0, -1, purpose, CellLook::Drawn, group, animation};
}

// The table is kept in parts, each beside the painters of its sheets: the
// interface, HUD, menu and wall-picture sheets here in CellUses.cpp; items,
// effects, rubble and the journal's pictures; the tile sets and their
// decorations; the monster and player sheets and their animations. Each part
// appends its rows, cells and animations alike, in any order.
void AddItemCellUses(std::vector<CellUse>& uses);
void AddTileCellUses(std::vector<CellUse>& uses);
void AddCreatureCellUses(std::vector<CellUse>& uses);

// Every cell row (file set), grouped by file.
std::span<const CellUse> CellUses();
// Every animation row, by group and entry.
std::span<const CellUse> AnimationUses();

// The use of a cell, or null when the game draws no such cell.
const CellUse* FindCellUse(const std::string& file, int cellWidth, int cellHeight, int frame);

// The use of an animation, or null when the table names none for it.
const CellUse* FindAnimationUse(int group, int animation);

// True when the table lists some cell of the file (the file's uses are complete).
bool FileHasCellUses(const std::string& file);

}  // namespace datagen
