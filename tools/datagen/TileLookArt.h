// The pictures of the tile atlas that are no joined terrain block: the pieces
// a block puts on its sides, traps, ladders, doors and loose blocks, each in
// its area's palette. Cells are 64 pixels; the pieces drawn off a block's
// middle (a top at y + 0.45, a side at x +- 0.5) are drawn where that block's
// face crosses their cell.
#pragma once

#include <cstdint>

#include "tools/datagen/Canvas.h"
#include "tools/datagen/Palette.h"
#include "tools/datagen/TileCells.h"

namespace datagen {

// The row of pixels where the top of the block under a piece drawn 0.45 up
// crosses the piece's cell.
constexpr float kBlockTopLine = 64.0f * 0.45f;

// Paints a listed cell of a look other than Block and Piece; false when the
// look has no painter here.
bool PaintTileLook(Canvas& canvas, int x0, int y0, const TileCell& cell, Area area, uint32_t seed);

}  // namespace datagen
