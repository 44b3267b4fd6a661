// The stone head that guards the temple's last level and the stone casing
// that falls off it as it wakes. The texture catalogue calls this before the
// scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints olmec.png and olmecpieces.png; false for another file.
bool PaintStoneHead(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
