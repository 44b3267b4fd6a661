#include "engine/PlayerInput.h"

#include "platform/KeyCodes.h"

// Whip X, jump A, bomb B, rope Y, run RT, purchase RB.
const PadMap kDefaultPlayerPadMap = {BUTTON_X, BUTTON_A, BUTTON_B, BUTTON_Y, BUTTON_RT, BUTTON_RB, 0};

const KeyBindings kDefaultPlayerKeys = {
    keycode::kZ,          // A
    keycode::kEscape,     // B
    keycode::kR,          // X
    keycode::kA,          // Y
    keycode::kLeft,       // LB
    keycode::kRight,      // RB
    keycode::kNone,       // LT
    keycode::kNone,       // RT
    keycode::kEscape,     // START
    keycode::kTab,        // BACK
    keycode::kX,          // whip
    keycode::kZ,          // jump
    keycode::kS,          // bomb
    keycode::kA,          // rope
    keycode::kLeftShift,  // run
    keycode::kSpace,      // purchase
    keycode::kEscape,     // pause key
    keycode::kTab,        // journal key
    keycode::kUp,        keycode::kDown, keycode::kLeft, keycode::kRight,
};

bool IsValidPadMap(std::span<const int32_t, kPadMapWords> map) {
    for (int i = 0; i < kGameActionCount; ++i)
        if (map[i] < 0 || map[i] >= kPadButtonCount) return false;
    return true;
}

bool IsValidKeyBindings(std::span<const int32_t, kVirtualButtonCount> keys) {
    for (int32_t code : keys)
        if (code < -1 || code > 255) return false;
    return true;
}

void PlayerInput::SetDefaultKeys() {
    for (int slot = kFirstGameKeySlot; slot < kVirtualButtonCount; ++slot)
        keyBindings[slot] = kDefaultPlayerKeys[slot];
}

void PlayerInput::ClearFlags() {
    for (int i = 0; i < 6; ++i) down[i] = prevDown[i] = 0;
    for (int i = 0; i < 2; ++i) triggerDown[i] = prevTriggerDown[i] = menuDown[i] = prevMenuDown[i] = 0;
    stickX = stickY = 0;
}
