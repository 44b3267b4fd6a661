// Stand-in: the view centre and zoom. The camera replaces it.
#pragma once

struct Camera {
    float x = 0.0f;
    float y = 0.0f;
    float zoom = 1.0f;
};

extern Camera* gCamera;
