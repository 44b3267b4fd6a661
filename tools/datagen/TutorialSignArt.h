// The tutorial's signs and cave-wall paintings (tutorialcave.png). The texture
// catalogue calls this before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints tutorialcave.png; false for another file.
bool PaintTutorialSigns(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
