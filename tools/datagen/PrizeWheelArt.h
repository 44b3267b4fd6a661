// The wheel of the game-show shop. The texture catalogue calls this before
// the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints shopwheel.png; false for another file.
bool PaintPrizeWheel(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
