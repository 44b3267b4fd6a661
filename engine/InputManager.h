// Stand-in: the input manager's pad re-probe flag, which the window's
// device-change notice sets. The input layer replaces it.
#pragma once

#include <cstdint>

class InputManager {
public:
    uint8_t reprobePads = 0;  // probe the pads again at the next poll
};
