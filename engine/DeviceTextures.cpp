#include "engine/DeviceTextures.h"

#include <cstdint>

#include "engine/Device.h"
#include "engine/LoadedTexture.h"

platform::TextureId DeviceTextureOf(const LoadedTexture* texture) {
    if (!texture) return 0;
    return static_cast<platform::TextureId>(reinterpret_cast<uintptr_t>(texture->deviceTexture));
}

void CreateDeviceTexture(LoadedTexture& texture) {
    if (!RenderState::device || texture.deviceTexture) return;
    if (texture.width <= 0 || texture.height <= 0) return;
    const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
    if (texture.pixels.size() < bytes) return;
    const platform::TextureId id = RenderState::device->CreateTexture(texture.width, texture.height, texture.pixels.data());
    texture.deviceTexture = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

void ReleaseDeviceTexture(LoadedTexture& texture) {
    const platform::TextureId id = DeviceTextureOf(&texture);
    if (id && RenderState::device) RenderState::device->ReleaseTexture(id);
    if (RenderState::boundTexture == id) RenderState::boundTexture = 0;
    texture.deviceTexture = nullptr;
}
