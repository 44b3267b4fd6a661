// The palette of each area of the caves and of the screens around them, shared
// by the tile, background and interface painters so that an area's tiles, walls
// and props agree.
#pragma once

#include <string>

#include "tools/datagen/Canvas.h"

namespace datagen {

struct AreaPalette {
    Color rock;    // the body of solid blocks
    Color dark;    // cracks, joints and the far wall
    Color light;   // lit edges
    Color accent;  // moss, frost, gold or embers on exposed tops
    Color glow;    // light sources of the area
};

enum class Area { Mine, Lush, Ice, Temple, Hell, Worm, Gold, Mothership, Hive, Castle, Desert, Stone, Menu };

AreaPalette PaletteOf(Area area);
// The area a file's name belongs to (menu screens and the hub get the stone palette).
Area AreaOfFile(const std::string& name);

}  // namespace datagen
