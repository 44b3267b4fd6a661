// The registration table of every texture record: file, normal map, registered
// size and cell grid. TextureManager::RegisterAll registers it in this order;
// the data generator draws every file of it at its registered size, so the game
// and its art cannot disagree about a sheet's grid.
#pragma once

#include <cstdint>
#include <span>

struct TextureRegistration {
    int32_t id;
    const char* file;        // "" for the one nameless record
    const char* normalFile;  // "" when the record has no normal map (registered as "noN.png")
    int32_t textureWidth;    // registered size in pixels, used for the cell arithmetic
    int32_t textureHeight;
    int32_t cellWidth;  // one sprite cell in pixels; 0 for the font pages (no grid)
    int32_t cellHeight;
};

// The sheets, in registration order, before the font pages.
std::span<const TextureRegistration> BaseTextureRegistrations();
// The font pages (three in use, the other scripts' pages are never bound).
std::span<const TextureRegistration> FontPageRegistrations();
// The extra character skins, registered after the font pages.
std::span<const TextureRegistration> ExtraSkinRegistrations();

constexpr int kTextureRecordCapacity = 256;
constexpr const char* kNoNormalMap = "noN.png";
constexpr const char* kTileSheetFile = "alltiles.png";
constexpr const char* kTileNormalsFile = "alltilesN.jpg";
constexpr const char* kIceTextureFile = "icetile.jpg";
constexpr const char* kShineTextureFile = "shine.jpg";

// The group keys that the state handlers load and unload.
std::span<const char* const> TextureGroupKeys();

// The cell of the shared tile atlas (a 32 x 32 grid of 64-pixel cells) for a
// cell of a tile set: each tile set owns one 8 x 8 block. Ids that are not tile
// sets return cell unchanged.
int TileAtlasCell(int id, int cell);
// The atlas block (0..15) of a tile-set id, or -1 for any other id.
int TileAtlasBlock(int id);
// The tile-set id owning atlas block 0..15.
int TileSetIdOfBlock(int block);
