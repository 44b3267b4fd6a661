// The cells of the tile atlas the game shows, set by set: what each shows
// (its use in the cell-use table) and the kind of picture that is, which the
// tile painters draw it as and the tests hold its cover to. A cell of the
// atlas that is not listed is left clear.
#pragma once

#include <cstdint>
#include <span>

namespace datagen {

enum class TileLook : uint8_t {
    Block,         // terrain joined to its like neighbours: open sides and corners by the frame
    BlockPad,      // a mothership block with an open top: the pad under the room's special object
    PushBlock,     // a loose block that slides when pushed
    PowderKeg,     // a keg of black powder that goes off when it lands hard
    ArrowTrap,     // a block with an arrow slit on its face
    FallingBlock,  // a cracked block that falls when stood on
    Ladder,        // rails and rungs through the whole cell
    LadderBottom,  // the lowest piece, its rails resting on the floor
    LadderTop,     // the top piece with its cap bar, which is also a one-way platform
    Spikes,        // a row of points rising from the floor of the cell
    SpikeBase,     // a thin ledge on a block's top, drawn 0.45 up, under the spikes
    TopGrowth,     // tufts or pebbles standing on a block's top line (drawn 0.45 up)
    SurfaceMark,   // a small mark on a block's face, kept clear of its rim
    TopCap,        // a thin cap on a block's top line (drawn 0.45 up): frost, or the acid's burn
    EdgeLeft,      // the ragged rim hanging on a block's left side (drawn 0.5 left)
    EdgeRight,     // the same on its right side (drawn 0.5 right)
    EdgeBottom,    // the ragged underside with its drips (drawn 0.5 down)
    TikiHead,      // the carved head of a tiki trap, which thrusts a spike out sideways
    TikiBase,      // the post the head stands on
    TikiCap,       // the cap laid on a trap post whose head is gone
    Stone,         // a stone of the ground shown over one or more cells: its seams on the sides `open` names
    PropStanding,  // a piece behind the terrain standing on the floor at the cell's foot
    PropTall,  // a piece behind the terrain two cells tall: `open` kOpenUp for its upper cell, kOpenDown its
               // lower
    PropHanging,  // a piece behind the terrain hanging from the ceiling at the cell's top
    PropSpan,     // a piece behind the terrain spanning the cell from side to side
    Flesh,        // a block of living flesh (frame 60), or the veins laid over one (61)
    Slab,         // a carved stone slab standing on the floor (a pedestal's or a shrine's half)
    Grave,        // a headstone
    Exit,         // a closed door
    Piece,        // a piece of its own, painted by its sheet's painter
};

// Sides and corners a block frame leaves open.
enum : uint8_t { kOpenUp = 1, kOpenDown = 2, kOpenLeft = 4, kOpenRight = 8 };
enum : uint8_t { kOpenUL = 1, kOpenUR = 2, kOpenDL = 4, kOpenDR = 8 };

struct TileCell {
    int16_t set;   // tile-set id
    int8_t frame;  // frame of the set, 0..63
    TileLook look;
    const char* purpose;
    uint8_t open = 0;     // Block: the sides left open
    uint8_t corners = 0;  // Block: the corners left open
};

// Every listed cell, set by set.
std::span<const TileCell> TileCells();
// The cell of a set's frame, or null when no use is listed.
const TileCell* FindTileCell(int set, int frame);

}  // namespace datagen
