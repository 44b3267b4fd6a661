// PNG and JPEG encoding of painted canvases into memory, for the texture pack.
// Used by the texture module and by the developer tool's contact sheets.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

class Canvas;

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);
std::vector<uint8_t> EncodePng(const Canvas& canvas);
// JPEG has no alpha: the canvas is flattened on black first.
std::vector<uint8_t> EncodeJpg(const Canvas& canvas, int quality = 90);

}  // namespace datagen
