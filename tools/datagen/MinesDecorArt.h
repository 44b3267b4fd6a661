// The mines' far-background decoration sheet (the other areas' sheets are in
// DecorArt.cpp). The texture catalogue calls this before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints minesmallbg.png; false for another file.
bool PaintMinesDecor(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
