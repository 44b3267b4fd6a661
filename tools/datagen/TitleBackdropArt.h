// The title screen's backdrop and its bats. The texture catalogue calls this
// before the scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints temptitle.jpg and titlebat.png; false for another file.
bool PaintTitleBackdrop(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
