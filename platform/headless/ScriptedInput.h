// The scripted input source of the headless backend: key, mouse and pad states
// that a test sets directly or schedules by step, and a count of how often each
// pad slot was asked. A step is one keyboard read (the input manager reads the
// keyboard once per step), so changes scheduled for step n are seen by the n-th
// update, counting from 0.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/Input.h"

namespace platform {

class ScriptedInput : public Input {
public:
    using Change = std::function<void(ScriptedInput&)>;

    bool OpenKeyboard() override { return keyboardAttached; }
    bool OpenMouse() override { return mouseAttached; }
    bool ReadKeyboard(uint8_t (&out)[kKeyCount]) override;
    bool ReadMouse(MouseState& state) override;
    bool ReadPad(int slot, PadState& state) override;

    // Key codes outside 0..255 are ignored, as no key has them.
    void SetKey(int code, bool down);
    void ReleaseAllKeys();
    void PlugPad(int slot, const PadState& state = {});
    void UnplugPad(int slot);
    // The live state of a slot (plugged or not); out-of-range slots give a scratch pad.
    PadState& Pad(int slot);
    // Applies the change just before the keyboard read of that step.
    void At(int step, Change change);

    bool keyboardAttached = true;
    bool mouseAttached = true;
    bool failKeyboardRead = false;
    bool failMouseRead = false;
    uint8_t keys[kKeyCount] = {};
    MouseState mouse;
    bool padPlugged[kPadSlots] = {};
    PadState pads[kPadSlots];
    int padQueries[kPadSlots] = {};  // ReadPad calls per slot
    int keyboardReads = 0;           // the current step number

private:
    std::map<int, std::vector<Change>> script;
    PadState scratch;
};

}  // namespace platform
