// Stand-in for the renderer's device: the shell's start-up, present and shutdown
// calls, and the two flags the main loop reads. The graphics layer replaces it.
#pragma once

#include <cstdint>

struct RenderState {
    static uint8_t drawEnabled;  // while 0 every draw routine returns at once
    static uint8_t deviceLost;   // set by a failed present
};

int32_t InitDirect3D();
int32_t InitScene();
void ReleaseRenderTargets();
void ReleaseSceneResources(bool releaseDevice);
