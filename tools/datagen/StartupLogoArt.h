// The makers' emblem shown on the black of the start-up. The texture
// catalogue calls this before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints quillbarn.png; false for another file.
bool PaintStartupLogo(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
