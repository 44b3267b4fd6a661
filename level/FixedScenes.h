// What the builders of the fixed scenes share (the intro cave, the camp and
// the room between levels): the scene grids as text, and the small placing
// verbs every builder speaks (a decoration with its extras, an appended
// detached piece, a door frame, a plant group). Only the fixed-scene files
// and their tests include it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Entity;
class Level;

namespace fixedscenes {

// One scene grid: rows of equal length, row 0 at the top. Cell (c, r) is the
// level grid's cell of the same column and row.
using Grid = std::span<const std::string_view>;

extern const std::string_view kIntroGrid[12];
extern const std::string_view kLobbyGrid[12];
// The five grids of the room between levels, A to E.
extern const std::string_view kTunnelGrids[5][14];

// Which of the five grids (0 = A .. 4 = E) the room between levels takes for
// the level just finished and the game's special-level flags.
int ChooseTunnelGrid();

// A decoration through the level's own add (chance 1 in chance, overlap test
// off), the new entry or null when the list was full or the roll failed; the
// depth is written only when given (>= 0).
Entity* Decorate(Level& level, float x, float y, int32_t type, int32_t frame, float width = 1.0f,
                 float height = 1.0f, float depth = -1.0f, int32_t chance = 1);
// A detached entity appended at the end of the decoration list, frame-indexed
// with that frame (frame < 0 keeps the factory's frame); null when the list is
// full (the entity is then not kept).
Entity* AppendPiece(Level& level, float x, float y, int32_t type, int32_t frame);
// The frame of a door (type 62) just below the door's cell centre.
Entity* AppendDoorFrame(Level& level, float x, float y, int32_t frame);
// The bush or canopy group of a scene: two leaves, a crown, a stem and
// sometimes a flower, by type and five depths.
void PlantGroup(Level& level, float x, float y, int32_t type, const float (&depths)[5]);

}  // namespace fixedscenes
