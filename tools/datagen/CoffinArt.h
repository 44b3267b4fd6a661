// The coffins an explorer is found in. The texture catalogue calls this
// before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints coffin.png, coffincryo.png and coffinworm.png; false for another file.
bool PaintCoffins(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
