/*
 * Runs the game's frame drawing on a headless backend so that a census has draws to record.
 * OpenDrawing must succeed first; until then, and after CloseDrawing, DrawFrame and FrameAfterStep
 * do nothing. The backend is borrowed, so it has to outlive the drawing.
 */
#include "tools/devlib/CensusDrawing.h"

#include "app/App.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "platform/headless/Headless.h"

namespace census {

namespace {

platform::HeadlessBackend* gCensusBackend = nullptr;
int gFrameEvery = 1, gStepsSinceFrame = 0;
int32_t gFrameState = -1;

}  // namespace

bool OpenDrawing(platform::HeadlessBackend& backend) {
    platform::WindowDesc desc;
    desc.title = "tarvtool census";
    if (!backend.window.Open(desc)) return false;
    RenderState::drawEnabled = 1;
    RenderState::deviceLost = 0;
    if (InitDirect3D() != 0 || InitScene() != 0) return false;
    gCensusBackend = &backend;
    gFrameEvery = 1;
    gStepsSinceFrame = 0;
    // Differs from any state but -1, so the first step normally draws whatever interval is set.
    gFrameState = -1;
    return true;
}

void CloseDrawing() {
    ReleaseRenderTargets();
    ReleaseSceneResources(true);
    RenderState::drawEnabled = 0;
    gCensusBackend = nullptr;
}

bool DrawingOpen() {
    return gCensusBackend != nullptr;
}

void DrawFrame() {
    if (!gCensusBackend) return;
    DrawGameFrame();
    gCensusBackend->device.ClearLog();
}

void SetFrameEvery(int k) {
    gFrameEvery = k < 1 ? 1 : k;
}

bool FrameAfterStep() {
    if (!gCensusBackend || !gGame) return false;
    // A frame the fade covers whole shows nothing of what it draws under it
    // (the screens switch their sheets there); it runs undrawn.
    const UserInterface* ui = gGame->userInterface;
    // Leaving before the counter means a covered step is not counted, and a state change under the
    // fade still forces a frame once it thins.
    if (ui && ui->fadeOverlay && ui->fadeOverlay->alpha >= 1.0f) return false;
    // With an interval of 3, two steps pass undrawn and the third draws; a change of state draws
    // at once and restarts the count.
    if (++gStepsSinceFrame < gFrameEvery && gGame->state == gFrameState) return false;
    gStepsSinceFrame = 0;
    gFrameState = gGame->state;
    DrawFrame();
    return true;
}

}  // namespace census
