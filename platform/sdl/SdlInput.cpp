/*
 * Reads the keyboard, mouse and game controllers through SDL and turns them into the game's own
 * state structures. Keyboard reads combine SDL's live state with the key presses latched by the
 * window's event pump, and mouse reads combine relative motion with the wheel total gathered the
 * same way; both use up what was gathered. Pads are opened on demand: ReadPad drops a detached
 * controller and asks OpenInto to fill the empty slot. Mapping files should be loaded before pads
 * are probed, because they decide which joysticks SDL accepts as game controllers.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Pairs a game key code, which is also the index into the array ReadKeyboard fills, with the SDL
// scancode of the same physical key. A code added to the table must therefore stay below
// kKeyCount.
struct KeyScancode {
    int code;
    SDL_Scancode scancode;
};

// Every key code that names a key on a PC keyboard. Codes not listed are never down.
constexpr KeyScancode kKeyScancodes[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {86, SDL_SCANCODE_NONUSBACKSLASH},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {100, SDL_SCANCODE_F13},
    {101, SDL_SCANCODE_F14},
    {102, SDL_SCANCODE_F15},
    {112, SDL_SCANCODE_INTERNATIONAL2},
    {115, SDL_SCANCODE_INTERNATIONAL1},
    {121, SDL_SCANCODE_INTERNATIONAL4},
    {123, SDL_SCANCODE_INTERNATIONAL5},
    {125, SDL_SCANCODE_INTERNATIONAL3},
    {141, SDL_SCANCODE_KP_EQUALS},
    {144, SDL_SCANCODE_AUDIOPREV},
    {149, SDL_SCANCODE_STOP},
    {153, SDL_SCANCODE_AUDIONEXT},
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {160, SDL_SCANCODE_AUDIOMUTE},
    {161, SDL_SCANCODE_CALCULATOR},
    {162, SDL_SCANCODE_AUDIOPLAY},
    {164, SDL_SCANCODE_AUDIOSTOP},
    {174, SDL_SCANCODE_VOLUMEDOWN},
    {176, SDL_SCANCODE_VOLUMEUP},
    {178, SDL_SCANCODE_AC_HOME},
    {179, SDL_SCANCODE_KP_COMMA},
    {181, SDL_SCANCODE_KP_DIVIDE},
    {183, SDL_SCANCODE_PRINTSCREEN},
    {184, SDL_SCANCODE_RALT},
    {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
    {219, SDL_SCANCODE_LGUI},
    {220, SDL_SCANCODE_RGUI},
    {221, SDL_SCANCODE_APPLICATION},
    {222, SDL_SCANCODE_POWER},
    {223, SDL_SCANCODE_SLEEP},
    {229, SDL_SCANCODE_AC_SEARCH},
    {230, SDL_SCANCODE_AC_BOOKMARKS},
    {231, SDL_SCANCODE_AC_REFRESH},
    {232, SDL_SCANCODE_AC_STOP},
    {233, SDL_SCANCODE_AC_FORWARD},
    {234, SDL_SCANCODE_AC_BACK},
    {235, SDL_SCANCODE_COMPUTER},
    {236, SDL_SCANCODE_MAIL},
    {237, SDL_SCANCODE_MEDIASELECT},
};

bool Held(SDL_GameController* pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0;
}

// Scales a trigger axis to 0..255. Negative values are clamped to 0, since they would wrap in the
// unsigned byte. The division rounds down: 32767 gives 255, 16384 gives 127, and anything up to
// 128 gives 0.
uint8_t TriggerByte(Sint16 axis) {
    const int v = std::clamp<int>(axis, 0, 32767);
    return static_cast<uint8_t>(v * 255 / 32767);
}

}  // namespace

// Searches the table from the start, which is fine for single lookups. Code 30 gives
// SDL_SCANCODE_A; code 84 is not listed and gives SDL_SCANCODE_UNKNOWN.
SDL_Scancode ScancodeOfKeyCode(int code) {
    for (const KeyScancode& k : kKeyScancodes)
        if (k.code == code) return k.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

SdlInput::~SdlInput() {
    CloseAll();
}

// Closes every open pad. The loop variable is a reference to the slot, so the slot itself becomes
// null; that makes repeated calls harmless, such as the backend's call followed by the
// destructor's. A later ReadPad would open pads again.
void SdlInput::CloseAll() {
    for (SDL_GameController*& pad : slots) {
        if (pad) SDL_GameControllerClose(pad);
        pad = nullptr;
    }
}

bool SdlInput::OpenMouse() {
    return true;
}

// Rebuilds the whole array on each call, so keys released since the last read go back to 0. If SDL
// gives no state, the array is all zero and the latches are kept for the next read.
bool SdlInput::ReadKeyboard(uint8_t (&keys)[kKeyCount]) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    std::fill(std::begin(keys), std::end(keys), 0);
    if (!state) return false;
    // Either source is enough. If Space is tapped and released between two reads, its live state
    // is 0 but its latch is 1, so keys[57] reads as down now and as up on the next read. The count
    // check keeps the lookup inside SDL's array.
    for (const KeyScancode& k : kKeyScancodes)
        if ((k.scancode < count && state[k.scancode]) || latched[k.scancode]) keys[k.code] = kKeyDownBit;
    // Latches are cleared only after they have been used, so each press is reported by one read. A
    // key that is still held goes on reading as down through the live state.
    std::fill(std::begin(latched), std::end(latched), 0);
    return true;
}

// Motion and wheel are amounts since the previous read, and reading resets both. A second call in
// the same step would therefore see almost no movement, so one caller should read and share the
// result.
bool SdlInput::ReadMouse(MouseState& state) {
    int dx = 0, dy = 0;
    const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
    state = {};
    state.x = dx;
    state.y = dy;
    state.wheel = wheel;
    wheel = 0;
    // Button 0 is the left button and 1 the right one, as the interface expects.
    const int order[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2};
    // SDL numbers the middle button 2 and the right one 3, so its bits can't be copied straight
    // across. The order array puts right at index 1 and middle at index 2; both side buttons
    // follow at 3 and 4.
    for (int i = 0; i < 5; ++i)
        if (buttons & SDL_BUTTON(order[i])) state.buttons[i] = kKeyDownBit;
    return true;
}

// Opens the first controller that no slot holds yet. The slot must be in range and empty, because
// its old pointer is overwritten without being closed. On failure the slot stays null.
bool SdlInput::OpenInto(int slot) {
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        if (!SDL_IsGameController(device)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        bool taken = false;
        for (SDL_GameController* pad : slots)
            if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) taken = true;
        if (taken) continue;
        slots[slot] = SDL_GameControllerOpen(device);
        if (slots[slot]) {
            std::fprintf(stderr, "pad %d: %s\n", slot, SDL_GameControllerName(slots[slot]));
            return true;
        }
    }
    return false;
}

// Returns false without touching state when the slot number is out of range or no pad can be
// found, so the caller must not rely on state then. Reading an empty slot goes through the device
// list again on each call, which is how a newly plugged pad is picked up.
bool SdlInput::ReadPad(int slot, PadState& state) {
    if (slot < 0 || slot >= kPadSlots) return false;
    SDL_GameController*& pad = slots[slot];
    // A pulled-out pad is closed and its slot emptied first, so the same call can already put
    // another unclaimed controller there.
    if (pad && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    if (!pad && !OpenInto(slot)) return false;

    state.a = Held(pad, SDL_CONTROLLER_BUTTON_A);
    state.b = Held(pad, SDL_CONTROLLER_BUTTON_B);
    state.x = Held(pad, SDL_CONTROLLER_BUTTON_X);
    state.y = Held(pad, SDL_CONTROLLER_BUTTON_Y);
    state.leftShoulder = Held(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.rightShoulder = Held(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    state.start = Held(pad, SDL_CONTROLLER_BUTTON_START);
    state.back = Held(pad, SDL_CONTROLLER_BUTTON_BACK);
    state.dpadUp = Held(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.dpadDown = Held(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.dpadLeft = Held(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.dpadRight = Held(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumbX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    // The controller reports y growing downward; the game's stick is up positive.
    const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // Negating the lowest value, -32768, gives 32768, which doesn't fit in 16 bits. Working in int
    // and clamping to 32767 keeps a stick pushed fully up from wrapping round to fully down.
    state.thumbY = static_cast<int16_t>(std::clamp(-y, -32768, 32767));
    return true;
}

// Tries each known place in turn and reads every file it can open, not just the first. The
// controller subsystem should be running by then, as it is in CreateSdlBackend. At most five of
// the six entries are filled, because XDG_DATA_HOME and HOME exclude each other; another
// unconditional path would use up the last one.
int SdlInput::LoadMappingDatabases() {
    std::string candidates[6];
    int n = 0;
    if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE")) candidates[n++] = file;
    // This path is relative, so it is found only when the working directory holds the Data folder.
    candidates[n++] = "Data/gamecontrollerdb.txt";
    if (const char* data = std::getenv("XDG_DATA_HOME"))
        candidates[n++] = std::string(data) + "/tarvoxen/gamecontrollerdb.txt";
    else if (const char* home = std::getenv("HOME"))
        candidates[n++] = std::string(home) + "/.local/share/tarvoxen/gamecontrollerdb.txt";
    candidates[n++] = "/usr/local/share/sdl2/gamecontrollerdb.txt";
    candidates[n++] = "/usr/share/sdl2/gamecontrollerdb.txt";
    int loaded = 0;
    for (int i = 0; i < n; ++i) {
        SDL_RWops* file = SDL_RWFromFile(candidates[i].c_str(), "rb");
        // A missing file is normal and is skipped without a message.
        if (!file) continue;
        // The 1 makes SDL close the file itself, also on failure, so no path here closes it. A
        // readable file that adds 0 mappings still counts as loaded.
        const int added = SDL_GameControllerAddMappingsFromRW(file, 1);
        if (added < 0) {
            std::fprintf(stderr, "pad mappings %s: %s\n", candidates[i].c_str(), SDL_GetError());
            continue;
        }
        std::fprintf(stderr, "pad mappings: %d from %s\n", added, candidates[i].c_str());
        ++loaded;
    }
    return loaded;
}

}  // namespace platform
