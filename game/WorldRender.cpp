#include "game/WorldRender.h"

#include "engine/Config.h"
#include "engine/Device.h"
#include "engine/Renderer.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

namespace {

// Scales a composed 1280 x 720 target onto the back buffer: the full width,
// the height by the aspect ratio, point-sampled when shown pixel for pixel.
// Stands in for the light-map Part's PresentScene until it lands.
void BlitToBackBuffer(platform::TextureId source) {
    if (!RenderState::CanDraw()) return;
    platform::Device& device = *RenderState::device;
    device.SetRenderTarget(RenderState::backBuffer);
    device.Clear(0xff000000u);
    BeginEffectPass(kPassOverlay);
    device.SetVertexLayout(RenderState::declPosUv);
    BindStream(RenderState::unitQuad, 20);
    const float height = static_cast<float>(Config::screenWidth) / static_cast<float>(Config::screenHeight) *
                         0.5625f * 11.25f;
    SetEffectMatrix(EffectParams::matObj, platform::Matrix::Scaling(20, height, 0));
    SetEffectVector(EffectParams::tileUVs, 0.5f / 1280, 0.5f / 720, 1 + 0.5f / 1280, 1 + 0.5f / 720);
    SetEffectFloat(EffectParams::opacity, 1);
    SetEffectTexture(EffectParams::diffuse_texture, source);
    RenderState::boundTexture = 0;
    const bool exact = Config::screenWidth == 1280;
    for (int s = 0; s < 3 && exact; ++s) device.SetSamplerFilter(s, platform::TextureFilter::Point);
    RenderState::effect->CommitChanges();
    device.DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
    for (int s = 0; s < 3 && exact; ++s) device.SetSamplerFilter(s, platform::TextureFilter::Linear);
    EndEffectPass();
}

}  // namespace

void IntroLogoStep(int) {}

void RenderLoadingFrame(int) {
    BeginFrame();
    if (RenderState::CanDraw()) {
        RenderState::device->SetRenderTarget(RenderState::backBuffer);
        RenderState::device->Clear(0xff000000u);
    }
    SetSceneTarget(1, 1);
    // The logo layer of the interface is drawn here once it exists.
    BeginEffectPass(kPassOverlay);
    EndEffectPass();
    BlitToBackBuffer(RenderState::sceneTarget);
    EndFrame();
}

void BuildVisibleList() {}
void BuildLayerLists() {}

void RenderScene() {
    if (RenderState::deviceLost) return;
    BeginFrame();
    SetSceneTarget(0, 1);
    // The interface's frame operations run once per drawn frame, so its fades
    // and zooms move even before the world is drawn.
    if (gGame && gGame->userInterface && RenderState::drawEnabled) {
        UserInterface& ui = *gGame->userInterface;
        BeginEffectPass(kPassNear);
        ui.DrawAttractScreens();
        EndEffectPass();
        ui.EaseCameraZoom();
        ui.EaseFadeOverlay();
        BeginEffectPass(kPassOverlay);
        ui.DrawOverlay();
        ui.DrawLayer(LAYER_SAVING, false);
        ui.DrawBrightnessOverlay(true);
        EndEffectPass();
        BeginEffectPass(kPassOverlay);
        ui.DrawMouseCursor();
        EndEffectPass();
    }
    BlitToBackBuffer(RenderState::sceneTarget);
    EndFrame();
}
