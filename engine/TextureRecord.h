// One registered sprite sheet: a texture id with its file, normal map, registered
// size and cell grid. Owned by the TextureManager; entities point at records.
#pragma once

#include <cstdint>

struct LoadedTexture;

struct TextureRecord {
    int32_t id = -1;            // -1 for a free record
    char file[128] = {};        // in the pack or in "Data/Textures/"
    char normalFile[128] = {};  // "noN.png" when the record has none
    LoadedTexture* texture = nullptr;
    LoadedTexture* normalTexture = nullptr;
    int32_t textureWidth = 0;  // as registered, not read from the file
    int32_t textureHeight = 0;
    int32_t cellWidth = 0;  // one sprite cell in pixels: frames are this grid's cells
    int32_t cellHeight = 0;
    uint8_t loaded = 0;  // the file is wanted loaded (kept across a device reset)
    uint8_t shared = 0;  // while releasing: the texture belongs to an earlier record
};
