// A picture of the live text items alone: draws them in the text pass into
// the 1280 x 720 alternate scene target, cleared to a background colour, and
// reads the pixels back. For the developer tool's text pictures and the pixel
// tests; needs the device and the effect created (InitDirect3D, InitScene).
#pragma once

#include <cstdint>
#include <vector>

class TextRenderer;

// False when there is no device or target to draw into.
bool SnapshotTextItems(TextRenderer& renderer, uint32_t backgroundArgb, int& width, int& height,
                       std::vector<uint8_t>& rgba);
