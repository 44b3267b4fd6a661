// The holes torn through the caves (holes.png). The texture catalogue calls
// this before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints holes.png; false for another file.
bool PaintHoles(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
