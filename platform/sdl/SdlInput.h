// The real input devices through SDL2: the keyboard state turned into the game's
// key codes, the mouse, and up to four game controllers kept in fixed slots.
// A controller goes into the first empty slot that is probed after it was plugged
// in and stays there until it is pulled out. Only platform/ code includes this.
#pragma once

#include <SDL.h>

#include "platform/Input.h"

namespace platform {

class SdlInput : public Input {
public:
    ~SdlInput() override;

    bool OpenKeyboard() override { return true; }
    bool OpenMouse() override;
    bool ReadKeyboard(uint8_t (&keys)[kKeyCount]) override;
    bool ReadMouse(MouseState& state) override;
    bool ReadPad(int slot, PadState& state) override;

    // The window's event pump hands over the wheel movement it sees.
    void AddWheel(int delta) { wheel += delta; }
    // ... and every key that went down, so that a tap pressed and released
    // between two reads still reads as down once.
    void LatchKeyDown(SDL_Scancode scancode) {
        if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES) latched[scancode] = 1;
    }
    void CloseAll();

    // Adds the controller mapping files that are installed; returns how many were read.
    static int LoadMappingDatabases();

private:
    bool OpenInto(int slot);

    SDL_GameController* slots[kPadSlots] = {};
    int wheel = 0;
    uint8_t latched[SDL_NUM_SCANCODES] = {};  // went down since the last keyboard read
};

// The SDL scancode of a game key code, SDL_SCANCODE_UNKNOWN when no key has it.
SDL_Scancode ScancodeOfKeyCode(int code);

}  // namespace platform
