// The virtual controller of one player: the pad-button flags of this step and the
// last, the stick, the device that drives it, the pad map of the six game actions
// and the key bindings. The input manager fills the four human records; computer
// players fill their own the same way, so the player code never knows which
// device (or bot) is behind a record. The save block keeps the same words per
// player (seven pad-map words, 22 key codes), which LoadBindings takes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

enum VirtualButton : int32_t {
    BUTTON_A = 0,
    BUTTON_B = 1,
    BUTTON_X = 2,
    BUTTON_Y = 3,
    BUTTON_LB = 4,
    BUTTON_RB = 5,
    BUTTON_LT = 6,  // trigger value above 30
    BUTTON_RT = 7,
    BUTTON_START = 8,  // pause
    BUTTON_BACK = 9,   // journal
    BUTTON_WHIP = 10,  // also throw, fire, pick up
    BUTTON_JUMP = 11,
    BUTTON_BOMB = 12,
    BUTTON_ROPE = 13,
    BUTTON_RUN = 14,
    BUTTON_PURCHASE = 15,     // also doors
    BUTTON_PAUSE_KEY = 16,    // key-binding slot only, never asked
    BUTTON_JOURNAL_KEY = 17,  // key-binding slot only, never asked
    BUTTON_UP = 18,           // stickY > 10
    BUTTON_DOWN = 19,         // stickY < -10
    BUTTON_LEFT = 20,         // stickX < -10
    BUTTON_RIGHT = 21,        // stickX > 10
};

constexpr int32_t kVirtualButtonCount = 22;
constexpr int32_t kPadButtonCount = 8;     // A..RT: what a game action can be mapped onto
constexpr int32_t kGameActionCount = 6;    // whip, jump, bomb, rope, run, purchase
constexpr int32_t kPadMapWords = 7;        // the save keeps a seventh word nobody reads
constexpr int32_t kFirstGameKeySlot = 10;  // slots 10..21 are remappable; 0..9 name the menu keys
constexpr int32_t kStickRange = 32;        // |stick| at full deflection
constexpr int32_t kStickThreshold = 10;    // a direction counts beyond this

enum DeviceKind : int32_t {
    DEVICE_NONE = 0,
    DEVICE_KEYBOARD = 1,
    DEVICE_PAD = 2,
};

// Pad button (0..7) of each game action in the order whip, jump, bomb, rope, run,
// purchase, then the unused seventh word.
using PadMap = std::array<int32_t, kPadMapWords>;
// Key code per virtual button 0..21, -1 for none.
using KeyBindings = std::array<int32_t, kVirtualButtonCount>;

extern const PadMap kDefaultPlayerPadMap;
extern const KeyBindings kDefaultPlayerKeys;

// A pad map (seven words) whose six actions are all pad buttons 0..7.
bool IsValidPadMap(std::span<const int32_t, kPadMapWords> map);
// Key bindings (22 slots) whose every slot is a key code 0..255 or -1.
bool IsValidKeyBindings(std::span<const int32_t, kVirtualButtonCount> keys);

struct PlayerInput {
    uint8_t down[6] = {};         // A, B, X, Y, LB, RB (1 down)
    uint8_t prevDown[6] = {};     // the same in the previous step, or marked seen by a consume
    uint8_t triggerDown[2] = {};  // LT, RT
    uint8_t prevTriggerDown[2] = {};
    uint8_t menuDown[2] = {};  // START, BACK
    uint8_t prevMenuDown[2] = {};
    uint8_t enabled = 1;       // the record drives its player
    uint8_t padConnected = 0;  // the pad of this index answered at the last poll
    int32_t deviceKind = DEVICE_NONE;
    int32_t stickX = 0;  // -32..32, right positive
    int32_t stickY = 0;  // -32..32, up positive
    PadMap padMap = kDefaultPlayerPadMap;
    KeyBindings keyBindings = kDefaultPlayerKeys;

    // The controls screen's reset: key slots 10..21 back to their defaults.
    void SetDefaultKeys();
    // Clears every current and previous flag and the stick.
    void ClearFlags();
};
