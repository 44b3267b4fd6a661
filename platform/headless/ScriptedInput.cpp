/*
 * Answers input reads from public state arrays that a test edits directly or through scheduled
 * changes. ReadKeyboard drives the schedule: it runs the changes due for the current step, then
 * advances the step number. Mouse and pad reads only see the state as it stands.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>

namespace platform {

bool ScriptedInput::ReadKeyboard(uint8_t (&out)[kKeyCount]) {
    auto due = script.find(keyboardReads);
    if (due != script.end()) {
        // The list is taken out of the map before it runs, so a change may itself call At without
        // disturbing the loop.
        std::vector<Change> changes = std::move(due->second);
        script.erase(due);
        for (Change& change : changes) change(*this);
    }
    ++keyboardReads;
    // Tested after the changes and the count, so a failed read still uses up its step.
    if (failKeyboardRead) return false;
    std::copy(std::begin(keys), std::end(keys), std::begin(out));
    return true;
}

bool ScriptedInput::ReadMouse(MouseState& state) {
    if (failMouseRead) return false;
    state = mouse;
    mouse.x = mouse.y = mouse.wheel = 0;  // movement is reported once
    return true;
}

bool ScriptedInput::ReadPad(int slot, PadState& state) {
    if (slot < 0 || slot >= kPadSlots) return false;
    ++padQueries[slot];
    if (!padPlugged[slot]) return false;
    state = pads[slot];
    return true;
}

void ScriptedInput::SetKey(int code, bool down) {
    if (code < 0 || code >= kKeyCount) return;
    keys[code] = down ? kKeyDownBit : 0;
}

void ScriptedInput::ReleaseAllKeys() {
    std::fill(std::begin(keys), std::end(keys), 0);
}

void ScriptedInput::PlugPad(int slot, const PadState& state) {
    if (slot < 0 || slot >= kPadSlots) return;
    padPlugged[slot] = true;
    pads[slot] = state;
}

void ScriptedInput::UnplugPad(int slot) {
    if (slot < 0 || slot >= kPadSlots) return;
    padPlugged[slot] = false;
}

PadState& ScriptedInput::Pad(int slot) {
    if (slot < 0 || slot >= kPadSlots) return scratch;
    return pads[slot];
}

void ScriptedInput::At(int step, Change change) {
    script[step].push_back(std::move(change));
}

}  // namespace platform
