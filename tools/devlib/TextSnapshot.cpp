/*
 * Draws one whole frame of its own, holding nothing but the renderer's text items, and copies the
 * pixels out before the device goes back to the back buffer.
 */
#include "tools/devlib/TextSnapshot.h"

#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"

bool SnapshotTextItems(TextRenderer& renderer, uint32_t backgroundArgb, int& width, int& height,
                       std::vector<uint8_t>& rgba) {
    platform::Device* device = RenderState::device;
    if (!device || !RenderState::effect || !RenderState::altSceneTarget) return false;
    BeginFrame();
    RenderState::boundStream = 0;
    SetSceneTarget(-1, 0);  // the alternate target, with the sprite layout and the unit quad
    device->Clear(backgroundArgb);
    BeginEffectPass(kPassTextNow);
    renderer.DrawAll();
    EndEffectPass();
    EndFrame();
    const bool read = device->ReadPixels(RenderState::altSceneTarget, width, height, rgba);
    // Done whether or not the read worked, so that later drawing does not land in the alternate
    // target.
    device->SetRenderTarget(RenderState::backBuffer);
    return read;
}
