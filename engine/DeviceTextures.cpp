/*
 * Keeps the device's integer texture handle in the pointer field deviceTexture, so null reads back
 * as 0, and fills or clears that field on creation and release.
 */
#include "engine/DeviceTextures.h"

#include <cstdint>
#include <cstdio>

#include "engine/DdsImage.h"
#include "engine/DeviceResources.h"
#include "engine/LoadedTexture.h"

platform::TextureId DeviceTextureOf(const LoadedTexture* texture) {
    if (!texture) return 0;
    return static_cast<platform::TextureId>(reinterpret_cast<uintptr_t>(texture->deviceTexture));
}

void CreateDeviceTexture(LoadedTexture& texture) {
    // A texture that already has a handle is left alone, so a repeated call cannot overwrite and
    // lose it.
    if (!RenderState::device || texture.deviceTexture) return;
    const uint8_t* pixels = texture.pixels.data();
    int width = texture.width;
    int height = texture.height;
    // Declared out here because pixels points into it until CreateTexture.
    std::vector<uint8_t> decoded;
    if (texture.keepFormat) {
        // Pages kept in their file's own format are read here, once per device.
        std::string error;
        if (!DecodeDds(texture.fileBytes.data(), texture.fileBytes.size(), width, height, decoded, error)) {
            std::fprintf(stderr, "texture %s: %s\n", texture.file.c_str(), error.c_str());
            return;
        }
        pixels = decoded.data();
    } else {
        // Negative sizes count as 0 before the cast; 2 x 2 needs 16 bytes.
        const size_t bytes =
            static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4;
        if (bytes == 0 || texture.pixels.size() < bytes) return;
    }
    const platform::TextureId id = RenderState::device->CreateTexture(width, height, pixels);
    texture.deviceTexture = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

void ReleaseDeviceTexture(LoadedTexture& texture) {
    const platform::TextureId id = DeviceTextureOf(&texture);
    if (id && RenderState::device) RenderState::device->ReleaseTexture(id);
    // Forgetting the binding makes the next quad set its texture even if this id is given out
    // again.
    if (RenderState::boundTexture == id) RenderState::boundTexture = 0;
    texture.deviceTexture = nullptr;
}
