#include "game/WorldRender.h"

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
    window.Present();
}
