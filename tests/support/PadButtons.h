// The headless pad's control behind each of the input manager's pad button
// codes, for the tests that press a player's or a menu's buttons on it.
#pragma once

#include <cstdint>

#include "engine/PlayerInput.h"
#include "platform/Input.h"

namespace testing_support {

// Holds (down) or lets go of the pad's control for the button code; false for
// a code with no control on the pad (the actions and the key-only slots).
inline bool SetPadButton(platform::PadState& pad, int32_t button, bool down) {
    switch (button) {
        case BUTTON_A:
            pad.a = down;
            return true;
        case BUTTON_B:
            pad.b = down;
            return true;
        case BUTTON_X:
            pad.x = down;
            return true;
        case BUTTON_Y:
            pad.y = down;
            return true;
        case BUTTON_LB:
            pad.leftShoulder = down;
            return true;
        case BUTTON_RB:
            pad.rightShoulder = down;
            return true;
        case BUTTON_LT:
            pad.leftTrigger = down ? 255 : 0;
            return true;
        case BUTTON_RT:
            pad.rightTrigger = down ? 255 : 0;
            return true;
        case BUTTON_START:
            pad.start = down;
            return true;
        case BUTTON_BACK:
            pad.back = down;
            return true;
        case BUTTON_UP:
            pad.dpadUp = down;
            return true;
        case BUTTON_DOWN:
            pad.dpadDown = down;
            return true;
        case BUTTON_LEFT:
            pad.dpadLeft = down;
            return true;
        case BUTTON_RIGHT:
            pad.dpadRight = down;
            return true;
        default:
            return false;
    }
}

}  // namespace testing_support
