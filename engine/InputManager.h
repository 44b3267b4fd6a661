// The input manager: turns the keyboard, the mouse buttons and up to four game
// pads into the four human PlayerInput records, and answers every input question
// of the game by virtual button (down, pressed this step, consume, glyph, key).
// The Game creates it with its scene objects and updates it once per fixed step
// from the state handlers; the window's device-change notice sets probePads so
// newly plugged pads are found at the next poll.
//
// A player whose pad is missing plays on the keyboard; at most one player is the
// keyboard player. Game actions are not pad buttons of their own: each is mapped
// onto one pad button by the player's pad map and keyboard keys press those
// mapped pad buttons, so every query ends on one of ten pad-button flags or on
// the stick.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/PlayerInput.h"
#include "platform/Input.h"

constexpr int32_t kInputPlayers = 4;
constexpr int32_t kTriggerThreshold = 30;  // trigger values above this press LT / RT
constexpr float kIrisOpenForInput = 1100;  // below it the screen is closing or opening: no input

// What the input manager reads of the game, live at every call: the Game points
// these at its own fields when it creates the manager. A null pointer reads as
// the value in brackets, which is also what the tests start from.
struct InputGameLink {
    const int32_t* state = nullptr;            // Game::state (STATE_TITLE)
    const int32_t* previousState = nullptr;    // Game::previousState (STATE_TITLE)
    const int32_t* subState = nullptr;         // Game::subState (0)
    const float* irisRadius = nullptr;         // Game::irisRadius (1500, fully open)
    const int32_t* menuPlayer = nullptr;       // Game::menuPlayer (0)
    const int32_t* remapPlayer = nullptr;      // UserInterface::remapPlayer (0)
    const int32_t* helpPage = nullptr;         // UserInterface::helpPage (-1)
    const uint8_t* clickableGlyphs = nullptr;  // UserInterface::clickableGlyphs (0)
    const uint8_t* worldSpaceText = nullptr;   // TextRenderer::worldSpaceText (0)
    // The interface's mouse handling after the poll: hover, clicks, then clearing
    // the hotspots. Empty while the interface does not exist.
    std::function<void()> mouseStep;
};

class InputManager {
public:
    explicit InputManager(const InputGameLink& link = {});
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    bool CreateKeyboard();
    bool CreateMouse();
    // Moves the key state to prevKeys and reads the new one. A failed read leaves
    // every key up (no key sticks down while the device is lost) and reports false.
    bool ReadKeyboard();
    void Release();

    // Once per step: devices, then poll or clear by the game state, then the mouse step.
    void Update();
    void Poll();
    // Current and previous A..RB, START, BACK and the stick of all four records;
    // the trigger flags keep their values.
    void ClearAll();

    // Takes the saved pad maps (six words of seven) and key bindings of the four
    // players. A player whose saved pad map or key bindings hold a value out of
    // range (pad buttons 0..7, key codes -1..255) gets the defaults for that part
    // instead; returns false when that happened.
    bool LoadBindings(const int32_t (&padBindings)[kInputPlayers][kPadMapWords],
                      const int32_t (&keyBindings)[kInputPlayers][kVirtualButtonCount]);
    // The other way round, for the settings save; the seventh pad-map word is left as it is.
    void StoreBindings(int32_t (&padBindings)[kInputPlayers][kPadMapWords],
                       int32_t (&keyBindings)[kInputPlayers][kVirtualButtonCount]) const;

    int32_t MapButton(int32_t button, const PlayerInput& player) const;
    bool IsDown(int32_t button, const PlayerInput& player) const;
    bool WasPressed(int32_t button, const PlayerInput& player) const;
    void Consume(int32_t button, PlayerInput& player) const;
    void ConsumeFor(int32_t button, int32_t playerIndex);
    void SetDown(int32_t button, PlayerInput& player) const;
    // The first of players 0..3 that pressed the button; its index goes to playerIndex.
    bool AnyPlayerPressed(int32_t button, int32_t& playerIndex) const;
    // The character standing for the button in the '@' markup of texts.
    char GlyphChar(int32_t button, const PlayerInput& player) const;
    // The icon on the button sheet (0 also for A).
    int32_t ButtonIconIndex(int32_t button, const PlayerInput& player) const;
    // The key code naming the button for the keyboard player in texts; -1 none.
    int32_t KeyForButton(int32_t playerIndex, int32_t button) const;
    // The controls screen's key capture, on the record of the player being edited.
    bool RemapKey(int32_t slot, int32_t code);

    // Key state by key code; codes outside 0..255 are never down.
    bool KeyDown(int32_t code) const;
    bool KeyWentDown(int32_t code) const;  // down now, up in the previous step
    bool InGameplay() const;               // the game state is one of the play states

    PlayerInput players[kInputPlayers];  // record p is pad p, or the keyboard player
    int32_t defaultPadMap[kGameActionCount];
    uint8_t probePads = 1;  // poll all four pads at the next poll
    uint8_t mousePresent = 0;
    uint8_t keyboardPresent = 0;
    uint8_t keys[platform::kKeyCount] = {};      // by key code, bit 7 set while down
    uint8_t prevKeys[platform::kKeyCount] = {};  // the previous step's
    platform::MouseState mouseState;             // buttons 0 (left) and 1 (right), bit 7
    InputGameLink link;

private:
    int32_t State() const;
    int32_t MenuPlayerIndex() const;
    bool HasKeyboardPlayer() const;
    void PollKeyboardPlayer(PlayerInput& player) const;
    void PollMenuKeys(PlayerInput& player) const;

    platform::Input* devices = nullptr;
};

// The button of a glyph character of the text markup, for characters '-' to '}';
// any other character gives fallback.
int32_t GlyphToButton(int32_t character, int32_t fallback);
