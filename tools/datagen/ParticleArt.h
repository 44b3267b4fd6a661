// The particle cells of the effect sheets, each painted for the effect that
// draws it: effects.png in 64-pixel cells, effectsbig.png in 128-pixel cells.
#pragma once

#include <cstdint>

#include "tools/datagen/Canvas.h"

namespace datagen {

// Paints cell of effects.png into the area; false for a cell no effect draws.
bool PaintEffectCell(Canvas& c, CellArea a, int cell, uint32_t seed);
// Paints cell of effectsbig.png into the area; false for a cell no effect draws.
bool PaintBigEffectCell(Canvas& c, CellArea a, int cell, uint32_t seed);

}  // namespace datagen
