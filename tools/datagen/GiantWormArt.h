// The giant worm that bursts out of the ground. The texture catalogue calls
// this before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints worm.png; false for another file.
bool PaintGiantWorm(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
