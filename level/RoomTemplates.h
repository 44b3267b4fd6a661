// The room template library: the fixed 10 x 8 templates every room of a
// generated level is built from, the random obstacle pieces their chunk markers
// stand for, and the choice of the area's template selector. Level::FillRoom
// calls Level::SelectRoomTemplate (declared in Level.h) once per room and then
// interprets the 80 codes; the selectors themselves are Level members too
// (level/RoomTemplates*.cpp, one file per area). The tests and tarvtool rooms
// read the catalogue below to check every template and piece.
#pragma once

#include <cstdint>
#include <span>

class Game;

constexpr int kRoomTemplateCells = 80;   // 10 columns x 8 rows, row 0 first
constexpr int kRoomTemplateBuffer = 81;  // the cells and a terminating zero
constexpr int kRoomTemplateColumns = 10;
constexpr int kRoomTemplateRows = 8;

// The room with nothing planned for it: an empty room over a solid floor.
inline constexpr const char kFillerRoomTemplate[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";

// A block of random content: up to four rows of codes, top row first, all of
// the same width; unused rows are null. The block's top-left cell is the
// marker's cell.
struct RoomPiece {
    const char* rows[4];
    int Width() const;
    int Height() const;
};

// Which selector builds the rooms of the level in hand.
enum class RoomSelector : int32_t {
    Tutorial,
    Worm,
    Market,
    Castle,
    Jungle,
    YetiCave,
    Mothership,
    IceCaves,
    Olmec,
    Temple,
    Hell,
    Mines,
};
constexpr int kRoomSelectorCount = 12;

const char* RoomSelectorName(RoomSelector selector);

// The selector for the level that the game's level number, sub-state and
// special-level flags describe (first match: tutorial, worm, black market,
// haunted castle, jungle, yeti cave, mothership, ice caves, level 16, temple,
// hell, and the mines for everything else).
RoomSelector ChooseRoomSelector(const Game& game);

// Draws the piece for a marker at the moment the scan meets it; null for a
// character the selector has no piece set for (it is left in place).
using RoomPieceDrawer = const RoomPiece* (*)(char marker, const Game& game);

// Rewrites the chunk markers of a copied template into pieces: scans the cells
// in order, and at each marker the drawer knows writes the piece's rows from
// that cell on, row k at cell + 10 k (so a marker in the last columns carries
// its rows on into the next room row). Cells past the last one are never
// written: a piece that would reach beyond the room is cut off there.
void ExpandRoomChunks(char* buffer, RoomPieceDrawer draw, const Game& game);

// One piece set of a selector: the pieces a marker may become (a marker may
// have two sets, such as an easy and a hard half chosen by the level).
struct RoomPieceSet {
    char marker;
    const char* name;
    std::span<const RoomPiece> pieces;
};

// The catalogue: every template a selector may copy (shared ones included)
// and its piece sets.
std::span<const char* const> RoomTemplatesOf(RoomSelector selector);
std::span<const RoomPieceSet> RoomPieceSetsOf(RoomSelector selector);
// The room kinds the selector has cases of its own for (any other kind gets
// its fallback, mostly a drop room).
std::span<const int32_t> RoomKindsServedBy(RoomSelector selector);
// Whether the selector has a piece set for that marker.
bool SelectorExpands(RoomSelector selector, char marker);

// Told of every template a selector copies, before its markers are expanded:
// the template checks learn from it which room kinds each template serves.
// Null (the default) tells nobody.
using PlacedTemplateWatcher = void (*)(const char* roomTemplate, void* context);
void WatchPlacedTemplates(PlacedTemplateWatcher watcher, void* context);

// Told of every room once its selector has filled the buffer (markers
// expanded), with the room's index: tarvtool prints what each room was
// built from. Null (the default) tells nobody.
using BuiltRoomWatcher = void (*)(int32_t roomIndex, const char* room, void* context);
void WatchBuiltRooms(BuiltRoomWatcher watcher, void* context);

// Whether a character is a tile code the room interpreter knows (or the
// interpreter's skip code '?').
bool IsRoomTileCode(char code);
