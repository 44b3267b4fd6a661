// The keyboard, the mouse and four game pads, in place of the operating system's
// input devices. The input manager reads them once per step. Keys are reported
// by the game's own key codes (the codes the bindings and the save file store),
// so a binding means the same key on every backend; pads report the common pad
// layout (A B X Y by position, shoulders, triggers, start, back, d-pad, left stick).
#pragma once

#include <cstdint>

namespace platform {

constexpr int kKeyCount = 256;  // key codes 0..255; bit 7 of a state byte is set while down
constexpr uint8_t kKeyDownBit = 0x80;
constexpr int kPadSlots = 4;
constexpr int kMouseButtons = 8;

// One pad slot read at one moment. A pad keeps its slot while it stays plugged in.
struct PadState {
    bool a = false, b = false, x = false, y = false;
    bool leftShoulder = false, rightShoulder = false;
    bool start = false, back = false;
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
    uint8_t leftTrigger = 0, rightTrigger = 0;  // 0 released .. 255 fully pulled
    int16_t thumbX = 0, thumbY = 0;             // left stick, -32768..32767, right and up positive
};

// Mouse movement since the last read and the button bytes (bit 7 set while down).
struct MouseState {
    int32_t x = 0, y = 0, wheel = 0;
    uint8_t buttons[kMouseButtons] = {};
};

class Input {
public:
    virtual ~Input() = default;

    // Acquire the devices; false when there is none (the game then plays without it).
    virtual bool OpenKeyboard() = 0;
    virtual bool OpenMouse() = 0;

    // Fills the 256 key-state bytes by key code. Codes that name no key stay 0.
    virtual bool ReadKeyboard(uint8_t (&keys)[kKeyCount]) = 0;
    virtual bool ReadMouse(MouseState& state) = 0;
    // False when no pad answers in that slot (slots outside 0..3 never answer).
    virtual bool ReadPad(int slot, PadState& state) = 0;
};

}  // namespace platform
