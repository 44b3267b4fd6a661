// Stand-in: the registry of textures that the start-up load calls into. The
// texture pack reader replaces it.
#pragma once

struct LoadedTexture;

class TextureManager {
public:
    void LoadPack() { ++packLoads; }
    void LoadGroup(const char*) { ++groupLoads; }
    void LoadFile(const char*) { ++fileLoads; }
    void ReleaseAll() { ++releases; }
    void ReloadAfterReset() { ++reloads; }

    int packLoads = 0;
    int groupLoads = 0;
    int fileLoads = 0;
    int releases = 0;
    LoadedTexture* iceTexture = nullptr;
    LoadedTexture* shineTexture = nullptr;
    int reloads = 0;
};
