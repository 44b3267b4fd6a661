// The device side of the texture manager's textures: creates the device texture
// of every LoadedTexture from its pixels (or, for pages kept in their file
// format, from the file) and releases it again. Installed as the texture
// manager's device hooks at start-up; the quad routines read the handle back.
#pragma once

#include "platform/Device.h"

struct LoadedTexture;

// The device texture of a loaded texture, 0 when it has none.
platform::TextureId DeviceTextureOf(const LoadedTexture* texture);

// Creates the texture on the device (nothing while there is no device); the
// handle goes into LoadedTexture::deviceTexture.
void CreateDeviceTexture(LoadedTexture& texture);
void ReleaseDeviceTexture(LoadedTexture& texture);
