// Stand-in: the interface routines the main loop runs once more before a
// catch-up step, with drawing switched off. The interface replaces it.
#pragma once

class UserInterface {
public:
    void DrawAttractScreens() { ++catchUpCalls; }
    void DrawOverlay() {}
    void EaseCameraZoom() {}
    void EaseFadeOverlay() {}
    void DrawLayer(int, bool) {}
    void DrawMouseCursor() {}

    int catchUpCalls = 0;
};
