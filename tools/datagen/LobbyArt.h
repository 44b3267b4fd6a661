// The camp's own pictures: the carved frieze over the great door and the
// tutorial's doorway (lobbyart.png), the pictures of the camp's start
// sequence (lobbyartcolor.png) and the ring of runes turning behind them
// (lobbyring.png). The texture catalogue calls this before the
// scene painters.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// Paints the file if it is one of the camp's pictures; false for another file.
bool PaintLobbyArt(const TextureFile& file, Canvas& canvas);

}  // namespace datagen
