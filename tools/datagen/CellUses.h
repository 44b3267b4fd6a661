// The table of every sheet cell the game draws from the interface and item
// sheets, with what the drawing code shows with it. The painters draw each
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
    const char* file;  // the file in the pack
    int cellWidth, cellHeight;  // the grid the drawing code addresses it with
    int frame;                  // the cell of that grid
    const char* purpose;        // what the game draws it for
    CellLook look = CellLook::Drawn;
};

// The table is kept in parts, each beside the painters of its sheets: the
// interface, HUD, menu and wall-picture sheets here in CellUses.cpp; items,
// effects, rubble and the journal's pictures; the tile sets and their
// decorations; the monster and player sheets. Each part appends its rows.
void AddItemCellUses(std::vector<CellUse>& uses);
void AddTileCellUses(std::vector<CellUse>& uses);
void AddCreatureCellUses(std::vector<CellUse>& uses);

// Every use, grouped by file.
std::span<const CellUse> CellUses();

// The use of a cell, or null when the game draws no such cell.
const CellUse* FindCellUse(const std::string& file, int cellWidth, int cellHeight, int frame);

// True when the table lists some cell of the file (the file's uses are complete).
bool FileHasCellUses(const std::string& file);

}  // namespace datagen
