// A texture as the TextureManager holds it: the file as stored (PNG, JPEG or
// DDS), its size read from the file's header, the RGBA pixels once decoded, and
// the device's texture object. The graphics layer creates and releases device
// textures through the two hooks below (decoding the pixels there with
// DecodeTexturePixels); until it installs them, textures live on the CPU side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LoadedTexture {
    std::string file;   // name it was loaded under
    int32_t width = 0;  // from the file, not the registration
    int32_t height = 0;
    std::vector<uint8_t> fileBytes;  // the file as stored
    std::vector<uint8_t> pixels;     // RGBA, rows top to bottom, once decoded (font pages from their DDS)
    bool keepFormat = false;         // font pages: DDS files, read by DecodeDds
    void* deviceTexture = nullptr;   // the graphics layer's object, or null
};

// Installed by the graphics layer. create is called once for every texture the
// manager creates and may set deviceTexture (and drop pixels and fileBytes once
// uploaded); release is called once just before the texture is
// deleted.
struct TextureDeviceHooks {
    void (*create)(LoadedTexture& texture) = nullptr;
    void (*release)(LoadedTexture& texture) = nullptr;
};

// Decodes fileBytes into pixels (once). False for a file kept in its own format
// or one that cannot be decoded.
bool DecodeTexturePixels(LoadedTexture& texture);

void SetTextureDeviceHooks(const TextureDeviceHooks& hooks);
const TextureDeviceHooks& GetTextureDeviceHooks();
