/*
 * Lets start-up and shutdown succeed without a device; the calls do nothing.
 */
#include "engine/Device.h"

uint8_t RenderState::drawEnabled = 1;
uint8_t RenderState::deviceLost = 0;

int32_t InitDirect3D() { return 0; }
int32_t InitScene() { return 0; }
void ReleaseRenderTargets() {}
void ReleaseSceneResources(bool) {}
