#include "game/WorldRender.h"

#include "engine/Device.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "platform/Platform.h"

void IntroLogoStep(int) {}

void RenderLoadingFrame(int) {
    platform::Window& window = platform::Current().GetWindow();
    window.ClearBackBuffer(0.05f, 0.04f, 0.06f);
    window.Present();
}

void BuildVisibleList() {}
void BuildLayerLists() {}

void RenderScene() {
    platform::Window& window = platform::Current().GetWindow();
    window.ClearBackBuffer(0.08f, 0.06f, 0.05f);
    // The interface's frame operations run once per drawn frame, so its fades
    // and zooms move even before the world is drawn.
    if (gGame && gGame->userInterface && RenderState::drawEnabled) {
        UserInterface& ui = *gGame->userInterface;
        ui.DrawAttractScreens();
        ui.EaseCameraZoom();
        ui.EaseFadeOverlay();
        ui.DrawOverlay();
        ui.DrawLayer(LAYER_SAVING, false);
        ui.DrawBrightnessOverlay(true);
        ui.DrawMouseCursor();
    }
    window.Present();
}
