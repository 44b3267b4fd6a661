// Every sprite sheet of the game, by texture id: the 256 texture records
// registered at start-up, the texture pack (alltex.wad and its text index that
// puts each file in a named group), and the loading and unloading of textures by
// file and by group as the state handlers move between screens and areas. Owned
// by the Game; entities keep pointers to its records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/LoadedTexture.h"
#include "engine/PackEntry.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"

constexpr int kCharacterCount = 20;
// The tutorial dresses every player as this explorer, whoever was chosen.
constexpr int kTutorialCharacter = 4;
constexpr int kPlayerSlots = 4;

class TextureManager {
public:
    TextureManager();
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Appends a record; an empty normalFile is stored as "noN.png". Returns its
    // index, or -1 (with a message) once all 256 records are taken.
    int Register(int id, const char* file, const char* normalFile, int textureWidth, int textureHeight,
                 int cellWidth, int cellHeight);
    // The registration table, then the font pages, then the extra skins.
    void RegisterAll();
    void RegisterFontPages();
    void InitSkinIds();

    // The first record with that id, or null.
    TextureRecord* FindById(int id);

    // Reads the pack whole (fatal "Error loading texture pack." when it cannot)
    // and, on the first read, its index. A missing index leaves the index empty,
    // so every texture is then read from Data/Textures/; a damaged one is fatal.
    void LoadPack();
    void LoadFile(const char* name);
    void UnloadFile(const char* name);
    void LoadGroup(const char* group);
    void UnloadGroup(const char* group);

    // The skins wanted for the next level: the characters of the joined and
    // ready character-select slots (all four on the way to a deathmatch), the
    // coffin's character, and on the way to the ending the character of the
    // ending scene (4 on levels 17 to 20, else 7).
    void LoadLevelTextures(std::span<const int> slotCharacters, bool toEnding, int levelNumber);
    // Swaps the loaded skin of every player slot whose choice changed.
    void SyncPlayerSkins(const int (&choices)[kPlayerSlots]);
    void SwapSkin(int newCharacter, int oldCharacter);

    // Before a device reset and in the destructor: releases every texture once,
    // keeping TextureRecord::loaded so that ReloadAfterReset brings back exactly
    // the files that were loaded.
    void ReleaseAll();
    void ReloadAfterReset();

    // Creates a texture from the pack entry of that name or from
    // Data/Textures/<name> (fatal "Error loading texture." when neither exists).
    // Returns null when the file cannot be decoded.
    LoadedTexture* LoadTexture(const char* name, bool keepFormat);
    static void ReleaseTexture(LoadedTexture* texture);

    // Parses an index text into entries. False with a reason for an index the
    // table cannot hold or that points outside a pack of packSize bytes.
    static bool ParsePackIndex(const char* text, size_t size, size_t packSize,
                               std::vector<PackEntry>& entries, std::string& error);
    const PackEntry* FindPackEntry(const char* name) const;

    TextureRecord records[kTextureRecordCapacity];
    int32_t recordCount = 0;
    LoadedTexture* tileSheet = nullptr;
    LoadedTexture* tileNormals = nullptr;
    LoadedTexture* iceTexture = nullptr;
    LoadedTexture* shineTexture = nullptr;
    std::vector<uint8_t> packData;
    int32_t packSize = 0;  // 0 until the first read
    uint8_t packLoaded = 0;
    std::vector<PackEntry> packEntries;  // in file order, at most 256
    int32_t skinIds[kCharacterCount] = {};
    int32_t playerSkins[kPlayerSlots] = {-1, -1, -1, -1};
    int32_t coffinCharacter = -1;

    // The folder that holds Textures/ (tests point it at the generated data).
    std::string dataFolder = "Data";
    // Called after every group entry whose index is a multiple of 3 while set: the
    // loading screen draws a progress frame there.
    std::function<void()> groupProgress;
    // Textures created so far, and device resets seen (ReleaseAll and
    // ReloadAfterReset calls), for tests and the developer tool.
    int texturesCreated = 0;
    int releases = 0;
    int reloads = 0;

private:
    TextureRecord* FindByFile(const char* name);
};
