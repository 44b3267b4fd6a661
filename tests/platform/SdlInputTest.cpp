// The SDL input backend against SDL's own virtual game controllers: the pad
// layout, the stick's y direction, trigger bytes, slots and hot plugging; and the
// key-code table of the keyboard, and taps shorter than a frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/InputManager.h"
#include "game/GameState.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlInput.h"

namespace {

using platform::PadState;
using platform::SdlInput;

// SDL is started and shut down around each test, so no pad or slot carries over from one test to
// the next.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Buttons then go by their place on the pad and not by their printed label. The hint is
        // set before SDL starts looking at controllers.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0)
            << SDL_GetError();
    }
    void TearDown() override {
        // Everything opened is closed before SDL_Quit, since the handles mean nothing afterwards:
        // first the backend's controllers, then the fixture's joysticks, then the virtual devices.
        // Index 0 is detached over and over because the remaining devices move down.
        input.CloseAll();
        for (SDL_Joystick* stick : sticks) SDL_JoystickClose(stick);
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
        SDL_Quit();
    }
    // Plugs in a virtual pad with the full controller layout; returns its handle.
    SDL_Joystick* Plug() {
        // With as many axes and buttons as the controller layout has, the controller constants
        // serve directly as raw indexes in the tests.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                     SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        // The function returns a value, so a fatal ASSERT cannot be used here.
        EXPECT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* stick = SDL_JoystickOpen(device);
        EXPECT_NE(stick, nullptr) << SDL_GetError();
        sticks.push_back(stick);
        SDL_PumpEvents();
        return stick;
    }
    void Unplug(SDL_Joystick* stick) {
        // Device indexes shift as pads come and go, so the pad is found again by its instance id.
        // The handle stays in the sticks list and is closed in TearDown.
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        SDL_PumpEvents();
    }
    PadState Read(int slot, bool expectAnswer = true) {
        // Values set on a virtual pad take effect only at the next update, so reading without this
        // would give the old state.
        SDL_JoystickUpdate();
        PadState state;
        EXPECT_EQ(input.ReadPad(slot, state), expectAnswer) << "slot " << slot;
        return state;
    }

    SdlInput input;
    // Handles opened by Plug, kept even after Unplug, until TearDown closes them.
    std::vector<SDL_Joystick*> sticks;
};

TEST_F(SdlInputTest, ButtonsKeepTheirPlaces) {
    SDL_Joystick* stick = Plug();
    // Lets the backend find and open the pad before any button is pressed.
    Read(0);
    const struct {
        SDL_GameControllerButton button;
        bool PadState::*field;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, &PadState::a},
        {SDL_CONTROLLER_BUTTON_B, &PadState::b},
        {SDL_CONTROLLER_BUTTON_X, &PadState::x},
        {SDL_CONTROLLER_BUTTON_Y, &PadState::y},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, &PadState::leftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, &PadState::rightShoulder},
        {SDL_CONTROLLER_BUTTON_START, &PadState::start},
        {SDL_CONTROLLER_BUTTON_BACK, &PadState::back},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, &PadState::dpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, &PadState::dpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, &PadState::dpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &PadState::dpadRight},
    };
    // Each button is pressed alone and all twelve fields are compared, so a swapped pair or a
    // button that sets two fields is caught.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SDL_JoystickSetVirtualButton(stick, c.button, 1);
        const PadState state = Read(0);
        for (const auto& other : cases)
            EXPECT_EQ(state.*other.field, other.button == c.button) << other.button;
        // Without the release the next case would see two buttons down.
        SDL_JoystickSetVirtualButton(stick, c.button, 0);
    }
}

TEST_F(SdlInputTest, StickIsUpPositiveAndTriggersAreBytes) {
    SDL_Joystick* stick = Plug();
    // A virtual pad's trigger axes run over the whole raw range; the controller
    // turns that into released (raw minimum) .. fully pulled (raw maximum).
    const struct {
        // Raw values go in, pad values come out. SDL's y grows downwards, so it is negated: -32768
        // would become 32768, which does not fit 16 bits, and is held at 32767. The 11000 row
        // shows that no dead zone is applied at this level.
        Sint16 x, y, trigger;
        int16_t thumbX, thumbY;
        // The byte is checked within a range to leave room for rounding. A raw trigger of -30000
        // is 2768 above the minimum out of 65535, which is about 11 of 255 and lies within 5 to
        // 15.
        int triggerLow, triggerHigh;
    } cases[] = {
        {0, 0, -32768, 0, 0, 0, 0},
        {32767, -32768, 32767, 32767, 32767, 255, 255},
        {-32768, 32767, 0, -32768, -32767, 120, 135},
        {11000, -11000, -30000, 11000, 11000, 5, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axes " << c.x << "," << c.y << " trigger " << c.trigger);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.trigger);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.trigger);
        const PadState state = Read(0);
        EXPECT_EQ(state.thumbX, c.thumbX);
        EXPECT_EQ(state.thumbY, c.thumbY);
        EXPECT_GE(state.leftTrigger, c.triggerLow);
        EXPECT_LE(state.leftTrigger, c.triggerHigh);
        EXPECT_EQ(state.rightTrigger, state.leftTrigger);
    }
}

TEST_F(SdlInputTest, PadsKeepTheirSlotsAndArePickedUpWhenPlugged) {
    PadState state;
    EXPECT_FALSE(input.ReadPad(0, state)) << "no pad yet";
    // Slots run from 0 to 3; a number on either side is refused, not read.
    EXPECT_FALSE(input.ReadPad(-1, state));
    EXPECT_FALSE(input.ReadPad(4, state));
    SDL_Joystick* first = Plug();
    SDL_Joystick* second = Plug();
    Read(0);
    Read(1);
    // Two pads fill two slots, and the third must stay unanswered.
    Read(2, false);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, 1);
    EXPECT_TRUE(Read(1).y) << "the second pad is in slot 1";
    EXPECT_FALSE(Read(0).y);

    Unplug(first);
    // The emptied slot stops answering, while the second pad is not moved down into it.
    Read(0, false);
    EXPECT_TRUE(Read(1).y) << "pulling one pad out leaves the other in its slot";

    SDL_Joystick* third = Plug();
    SDL_JoystickSetVirtualButton(third, SDL_CONTROLLER_BUTTON_X, 1);
    // The lowest free slot is taken again, so a player who plugs a pad back in returns to the same
    // place.
    EXPECT_TRUE(Read(0).x) << "a new pad takes the free slot";
}

// The whole path on the real backend: a pad plugged in while the game runs sends a
// device change through the window's event pump, is found at the next poll and
// plays; pulled out, its player goes back to the keyboard.
TEST(SdlPadPlayTest, HotPluggedPadPlays) {
    // There is no fixture here: the SDL calls below rely on the backend having started SDL.
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    ASSERT_NE(backend, nullptr);
    platform::Install(backend.get());
    int32_t state = STATE_PLAYING;
    InputGameLink link;
    // The input manager is given the address of this local, which therefore has to outlive it.
    link.state = &state;
    auto input = std::make_unique<InputManager>(link);
    // One frame of the game loop. The events are drained first, so a device change asks for a
    // probe that the Update of the same frame carries out.
    auto step = [&] {
        platform::Event event;
        while (backend->GetWindow().PollEvent(event))
            if (event.type == platform::EventType::DeviceChange) input->probePads = 1;
        input->Update();
    };
    // A frame with no pad, to show that the player starts on the keyboard.
    step();
    ASSERT_EQ(input->players[0].deviceKind, DEVICE_KEYBOARD);

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    // Held before the pad is first polled, so the press must be noticed in the very frame that
    // finds the pad.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    step();
    EXPECT_EQ(input->players[0].deviceKind, DEVICE_PAD);
    // WasPressed holds only for the frame in which the button goes down, so it is checked before
    // the next step.
    EXPECT_TRUE(input->WasPressed(BUTTON_JUMP, input->players[0]));
    // Axes of a freshly opened controller settle at the next update.
    step();
    // Button A gives jump, the fully pulled right trigger gives run, and the stick pushed up gives
    // up.
    EXPECT_TRUE(input->IsDown(BUTTON_JUMP, input->players[0]));
    EXPECT_TRUE(input->IsDown(BUTTON_RUN, input->players[0]));
    EXPECT_TRUE(input->IsDown(BUTTON_UP, input->players[0]));

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    // The pad goes while its button is still held; one frame must both hand the player back to the
    // keyboard and let go of the jump.
    step();
    EXPECT_EQ(input->players[0].padConnected, 0);
    EXPECT_EQ(input->players[0].deviceKind, DEVICE_KEYBOARD);
    EXPECT_FALSE(input->IsDown(BUTTON_JUMP, input->players[0]));

    // The input manager goes first, while the backend is still installed; the backend itself is
    // destroyed last, at the end of the test.
    input.reset();
    platform::Install(nullptr);
}

TEST_F(SdlInputTest, InstalledMappingFileIsLoaded) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarvoxen-pads-" + std::to_string(::getpid()) + ".txt");
    const char* guid = "03000000ee7a0000d00d000001000000";
    {
        // The inner block closes the stream, so the whole text is on disk before it is loaded.
        std::ofstream out(file);
        // The comment line and the broken last line must not keep the good mapping between them
        // from loading. SDL takes a mapping only on the platform it names.
        out << "# pads made for this test\n"
            << guid
            << ",Cave Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftshoulder:b4,rightshoulder:b5,"
               "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,lefttrigger:a2,righttrigger:"
               "a5,"
               "platform:Linux,\n"
            << "this line is not a mapping\n";
    }
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", file.c_str(), 1);
    // At least one and not exactly one, so mappings counted from elsewhere do no harm.
    EXPECT_GE(SdlInput::LoadMappingDatabases(), 1);
    // Cleared at once, so that later tests in this process do not load the file.
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    // SDL hands back a string of its own allocation, which the caller releases with SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Cave Test Pad"), std::string::npos);
    SDL_free(mapping);
    std::filesystem::remove(file);
}

TEST(SdlKeyTableTest, KeyCodesNameDistinctKeys) {
    // Codes are key positions: 2 is the 1 key and 11 is the 0 key. The last five rows have no key,
    // and -1 and 256 show that codes outside the table are answered as unknown too.
    const struct {
        int code;
        SDL_Scancode scancode;
    } cases[] = {{keycode::kEscape, SDL_SCANCODE_ESCAPE},
                 {keycode::kTab, SDL_SCANCODE_TAB},
                 {keycode::kEnter, SDL_SCANCODE_RETURN},
                 {keycode::kZ, SDL_SCANCODE_Z},
                 {keycode::kX, SDL_SCANCODE_X},
                 {keycode::kA, SDL_SCANCODE_A},
                 {keycode::kS, SDL_SCANCODE_S},
                 {keycode::kR, SDL_SCANCODE_R},
                 {keycode::kSpace, SDL_SCANCODE_SPACE},
                 {keycode::kLeftShift, SDL_SCANCODE_LSHIFT},
                 {keycode::kUp, SDL_SCANCODE_UP},
                 {keycode::kDown, SDL_SCANCODE_DOWN},
                 {keycode::kLeft, SDL_SCANCODE_LEFT},
                 {keycode::kRight, SDL_SCANCODE_RIGHT},
                 {2, SDL_SCANCODE_1},
                 {11, SDL_SCANCODE_0},
                 {59, SDL_SCANCODE_F1},
                 {88, SDL_SCANCODE_F12},
                 {156, SDL_SCANCODE_KP_ENTER},
                 {157, SDL_SCANCODE_RCTRL},
                 {0, SDL_SCANCODE_UNKNOWN},
                 {84, SDL_SCANCODE_UNKNOWN},
                 {255, SDL_SCANCODE_UNKNOWN},
                 {-1, SDL_SCANCODE_UNKNOWN},
                 {256, SDL_SCANCODE_UNKNOWN}};
    for (const auto& c : cases) EXPECT_EQ(platform::ScancodeOfKeyCode(c.code), c.scancode) << c.code;

    std::set<SDL_Scancode> seen;
    for (int code = 0; code < platform::kKeyCount; ++code) {
        const SDL_Scancode scancode = platform::ScancodeOfKeyCode(code);
        // Many codes may have no key, so unknown is left out of the check for duplicates.
        if (scancode == SDL_SCANCODE_UNKNOWN) continue;
        // The insert reports false when an earlier code already gave this key, which would make
        // two codes read as one.
        EXPECT_TRUE(seen.insert(scancode).second) << "code " << code << " shares its key";
    }
}

}  // namespace

// A key pressed and released between two frames leaves the keyboard state up;
// the pump's key-down event still makes it read as down in the next read, once.
TEST(SdlKeyTapTest, ATapBetweenTwoReadsReadsAsDownOnce) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlInput input;
    platform::SdlWindow window;
    // The window passes key-down events on to this input, so without the link the tap would be
    // lost.
    window.input = &input;
    uint8_t keys[platform::kKeyCount] = {};
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.scancode = SDL_SCANCODE_RETURN;
    // A pushed event does not change SDL's own keyboard state, which is just how a key already
    // released looks.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event repeat = down;
    repeat.key.keysym.scancode = SDL_SCANCODE_Z;
    repeat.key.repeat = 1;  // a held key's repeats are not fresh presses
    ASSERT_EQ(SDL_PushEvent(&repeat), 1);
    platform::Event event;
    // The body is empty because polling is what delivers the events to the input.
    while (window.PollEvent(event)) {
    }
    ASSERT_TRUE(input.ReadKeyboard(keys));
    EXPECT_TRUE(keys[keycode::kEnter] & platform::kKeyDownBit);
    EXPECT_FALSE(keys[keycode::kZ] & platform::kKeyDownBit);
    // No event comes between the two reads, so the first read must have used up the tap.
    ASSERT_TRUE(input.ReadKeyboard(keys));
    EXPECT_FALSE(keys[keycode::kEnter] & platform::kKeyDownBit) << "the tap is over";
    SDL_Quit();
}
