// The input manager on the scripted input source: pads, the keyboard player, the
// fixed menu keys, bindings and the queries by virtual button.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/InputManager.h"
#include "engine/KeyNames.h"
#include "game/GameState.h"
#include "platform/KeyCodes.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::PadState;

// Fixture that stands in for the game around one InputManager. The game values the manager looks
// at are plain members here, reached through the pointers in link, so a test changes state or
// menuPlayer directly and the manager sees the new value at its next call. The usual course is to
// script devices, call Make, change keys or pads, call Step and then query.
class InputManagerTest : public testing_support::HeadlessTest {
protected:
    // The link has to be filled before the manager is built from it. A second call replaces the
    // manager, so loops that call it for each row start with default bindings, no remembered keys
    // and a pending pad probe. References taken from player() before such a call are no longer
    // valid.
    InputManager& Make() {
        link.state = &state;
        link.previousState = &previousState;
        link.subState = &subState;
        link.irisRadius = &iris;
        link.menuPlayer = &menuPlayer;
        link.remapPlayer = &remapPlayer;
        link.helpPage = &helpPage;
        link.clickableGlyphs = &clickable;
        link.worldSpaceText = &worldText;
        manager = std::make_unique<InputManager>(link);
        return *manager;
    }
    // Returned by reference, so assigning a fresh ScriptedInput to it drops all plugged pads, held
    // keys and scheduled changes at once.
    platform::ScriptedInput& in() { return backend.input; }
    InputManager& im() { return *manager; }
    PlayerInput& player(int p) { return manager->players[p]; }
    // One Update is one game step. Press edges come from comparing a step with the one before it,
    // so a test must step once between changing a key and asking about it.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) manager->Update();
    }
    void HoldKey(int code) { in().SetKey(code, true); }
    void ReleaseKey(int code) { in().SetKey(code, false); }

    int32_t state = STATE_PLAYING;
    int32_t previousState = STATE_TITLE;
    int32_t subState = 0;
    // Above the limit of 1100 that play requires before it polls input, so tests in STATE_PLAYING
    // get input without setting this.
    float iris = 1500.0f;
    int32_t menuPlayer = 0;
    int32_t remapPlayer = 0;
    int32_t helpPage = -1;
    uint8_t clickable = 0;
    uint8_t worldText = 0;
    InputGameLink link;
    std::unique_ptr<InputManager> manager;
};

// --- construction and device kinds -------------------------------------------

TEST_F(InputManagerTest, StartsWithDefaultsAndTheKeyboardPlayerWhenPadZeroIsMissing) {
    Make();
    for (int p = 0; p < kInputPlayers; ++p) {
        EXPECT_EQ(player(p).enabled, 1);
        EXPECT_EQ(player(p).padConnected, 0);
        // With no pads present the keyboard goes to player 0 alone; the others have no device.
        EXPECT_EQ(player(p).deviceKind, p == 0 ? DEVICE_KEYBOARD : DEVICE_NONE) << p;
        EXPECT_EQ(player(p).padMap, kDefaultPlayerPadMap);
        EXPECT_EQ(player(p).keyBindings, kDefaultPlayerKeys);
    }
    // In the order whip, jump, bomb, rope, run, purchase, this maps to the buttons X, A, B, Y,
    // right trigger and right shoulder.
    const int32_t expectedMap[] = {2, 0, 1, 3, 7, 5};
    for (int i = 0; i < kGameActionCount; ++i) EXPECT_EQ(im().defaultPadMap[i], expectedMap[i]);
    EXPECT_EQ(im().probePads, 1);
    EXPECT_EQ(im().keyboardPresent, 1);
    EXPECT_EQ(im().mousePresent, 1);
}

TEST_F(InputManagerTest, PadZeroAtStartMakesPlayerZeroAPadPlayer) {
    // The pad must be plugged before Make, because the constructor already decides between pad and
    // keyboard for player 0.
    in().PlugPad(0);
    Make();
    EXPECT_EQ(player(0).deviceKind, DEVICE_PAD);
    EXPECT_EQ(player(1).deviceKind, DEVICE_NONE);
}

TEST_F(InputManagerTest, MissingDevicesAreNeverRead) {
    in().keyboardAttached = false;
    in().mouseAttached = false;
    Make();
    EXPECT_EQ(im().keyboardPresent, 0);
    EXPECT_EQ(im().mousePresent, 0);
    // The key is held in the source on purpose: with no keyboard attached the manager must not
    // even ask, so the read counter stays at 0.
    HoldKey(keycode::kZ);
    Step();
    EXPECT_EQ(in().keyboardReads, 0);
    EXPECT_FALSE(im().KeyDown(keycode::kZ));
    EXPECT_FALSE(im().IsDown(BUTTON_JUMP, player(0)));
}

TEST_F(InputManagerTest, AFailedKeyboardReadLeavesNoKeyHeld) {
    Make();
    HoldKey(keycode::kZ);
    Step();
    ASSERT_TRUE(im().KeyDown(keycode::kZ));
    // The key is still held in the source, but the read fails. Keeping the last good key state
    // would leave the player jumping until the keyboard answers again.
    in().failKeyboardRead = true;
    Step();
    EXPECT_FALSE(im().KeyDown(keycode::kZ));
}

TEST_F(InputManagerTest, PadsAreAskedOnlyWhenConnectedOrOnAProbe) {
    Make();
    // Counted after Make so that queries made during construction do not matter. From here the
    // count goes up by 1 for the start-up probe, by 0 for the four steps without one, by 1 for the
    // requested probe and by 2 for the last two steps, which makes 4.
    const int before = in().padQueries[1];
    Step();  // the start-up probe
    EXPECT_EQ(in().padQueries[1], before + 1);
    EXPECT_EQ(im().probePads, 0);
    Step(3);
    EXPECT_EQ(in().padQueries[1], before + 1) << "a pad never seen is asked without a device change";

    in().PlugPad(1);
    Step();
    EXPECT_EQ(player(1).padConnected, 0) << "found without a probe";
    im().probePads = 1;  // what the window's device-change notice does
    Step();
    EXPECT_EQ(player(1).padConnected, 1);
    EXPECT_EQ(player(1).deviceKind, DEVICE_PAD);
    Step(2);
    EXPECT_EQ(in().padQueries[1], before + 4) << "a connected pad is asked every step";
}

// The keyboard goes to the first player whose connected pad goes missing, and
// only while nobody else has it.
TEST_F(InputManagerTest, KeyboardPlayerTakesTheFirstMissingPad) {
    for (int p = 0; p < kInputPlayers; ++p) in().PlugPad(p);
    Make();
    // The first step carries the start-up probe, so all four players are on pads before the first
    // one is pulled out.
    Step();
    for (int p = 0; p < kInputPlayers; ++p) ASSERT_EQ(player(p).deviceKind, DEVICE_PAD) << p;

    in().UnplugPad(2);
    Step();
    EXPECT_EQ(player(2).deviceKind, DEVICE_KEYBOARD);
    EXPECT_EQ(player(2).padConnected, 0);

    in().UnplugPad(0);
    Step();
    // Player 2 already holds the keyboard, so player 0 stays a pad player without a connected pad
    // and therefore has no input.
    EXPECT_EQ(player(0).deviceKind, DEVICE_PAD) << "a second keyboard player";
    EXPECT_EQ(player(0).padConnected, 0);

    // The unplugged pad player has no input at all, the keyboard player plays on the keys.
    HoldKey(keycode::kZ);
    // Pad 0 is unplugged but its record says A is held; the manager has to go by the failed answer
    // and not by this leftover content.
    in().Pad(0).a = true;
    Step();
    EXPECT_FALSE(im().IsDown(BUTTON_JUMP, player(0)));
    EXPECT_TRUE(im().IsDown(BUTTON_JUMP, player(2)));

    // Plugged in again, the pad is found at the next probe and its player plays on it.
    in().PlugPad(2);
    in().Pad(2).a = true;
    im().probePads = 1;
    Step();
    // The returned pad takes player 2 off the keyboard again. Nothing else in the test changes
    // deviceKind by hand, so this comes from the probe.
    EXPECT_EQ(player(2).deviceKind, DEVICE_PAD);
    EXPECT_TRUE(im().IsDown(BUTTON_A, player(2)));
}

// --- press edges and consume ---------------------------------------------------

struct PadButtonCase {
    // One pad button and the way to press it. The lambdas capture nothing, so they convert to
    // plain function pointers and the table can be a constant.
    int32_t button;
    void (*press)(PadState&);
};

// The right trigger uses 31, the smallest value that counts as pressed, while the left one uses
// the full 255.
const PadButtonCase kPadButtons[] = {
    {BUTTON_A, [](PadState& s) { s.a = true; }},
    {BUTTON_B, [](PadState& s) { s.b = true; }},
    {BUTTON_X, [](PadState& s) { s.x = true; }},
    {BUTTON_Y, [](PadState& s) { s.y = true; }},
    {BUTTON_LB, [](PadState& s) { s.leftShoulder = true; }},
    {BUTTON_RB, [](PadState& s) { s.rightShoulder = true; }},
    {BUTTON_LT, [](PadState& s) { s.leftTrigger = 255; }},
    {BUTTON_RT, [](PadState& s) { s.rightTrigger = 31; }},
    {BUTTON_START, [](PadState& s) { s.start = true; }},
    {BUTTON_BACK, [](PadState& s) { s.back = true; }},
};

TEST_F(InputManagerTest, PadButtonsGiveOnePressEdgeWhileHeld) {
    // Play and menus handle the devices differently, so the same edge rules are checked in both.
    for (int32_t gameState : {STATE_PLAYING, STATE_TITLE}) {
        for (const PadButtonCase& c : kPadButtons) {
            SCOPED_TRACE(testing::Message() << "state " << gameState << " button " << c.button);
            state = gameState;
            in() = platform::ScriptedInput{};
            in().PlugPad(0);
            Make();
            // The first step after the reset is step 0 and sees nothing pressed. It gives the edge
            // test a released state to compare with, and the steps scheduled below count on from
            // it.
            Step();
            EXPECT_FALSE(im().IsDown(c.button, player(0)));
            // Pressed at step 1, held through step 2, released at step 3.
            in().At(1, [&](platform::ScriptedInput& s) { c.press(s.Pad(0)); });
            in().At(3, [](platform::ScriptedInput& s) { s.Pad(0) = PadState{}; });
            Step();
            EXPECT_TRUE(im().IsDown(c.button, player(0)));
            EXPECT_TRUE(im().WasPressed(c.button, player(0)));
            Step();
            EXPECT_TRUE(im().IsDown(c.button, player(0)));
            EXPECT_FALSE(im().WasPressed(c.button, player(0)));
            Step();
            EXPECT_FALSE(im().IsDown(c.button, player(0)));
            EXPECT_FALSE(im().WasPressed(c.button, player(0)));
        }
    }
}

TEST_F(InputManagerTest, ConsumeRemovesThePressForTheRestOfTheStep) {
    for (const PadButtonCase& c : kPadButtons) {
        SCOPED_TRACE(c.button);
        in() = platform::ScriptedInput{};
        in().PlugPad(0);
        Make();
        c.press(in().Pad(0));
        Step();
        ASSERT_TRUE(im().WasPressed(c.button, player(0)));
        // Consume takes away the press edge but not the held state, so code that acts on presses
        // stops reacting while code that asks for a held button goes on.
        im().Consume(c.button, player(0));
        EXPECT_FALSE(im().WasPressed(c.button, player(0)));
        EXPECT_TRUE(im().IsDown(c.button, player(0))) << "a consumed button is still down";
    }
}

TEST_F(InputManagerTest, ConsumingStartAlsoConsumesB) {
    in().PlugPad(0);
    Make();
    in().Pad(0).start = true;
    in().Pad(0).b = true;
    Step();
    // Outside play the Esc key presses both Start and B for the menu player. If consuming Start
    // left B pressed, one key could open something and go back in the same step.
    im().Consume(BUTTON_START, player(0));
    EXPECT_FALSE(im().WasPressed(BUTTON_START, player(0)));
    EXPECT_FALSE(im().WasPressed(BUTTON_B, player(0)));
}

TEST_F(InputManagerTest, ConsumeForTakesStartAndBackFromEveryPlayer) {
    for (int p = 0; p < kInputPlayers; ++p) in().PlugPad(p);
    Make();
    for (int p = 0; p < kInputPlayers; ++p) {
        in().Pad(p).start = true;
        in().Pad(p).back = true;
        in().Pad(p).a = true;
    }
    Step();
    // Start is a shared menu button, so naming player 1 still clears it for all four players,
    // whereas A is cleared for player 1 only. Back is untouched until its own call below.
    im().ConsumeFor(BUTTON_START, 1);
    im().ConsumeFor(BUTTON_A, 1);
    for (int p = 0; p < kInputPlayers; ++p) {
        EXPECT_FALSE(im().WasPressed(BUTTON_START, player(p))) << p;
        EXPECT_TRUE(im().WasPressed(BUTTON_BACK, player(p))) << p;
        EXPECT_EQ(im().WasPressed(BUTTON_A, player(p)), p != 1) << p;
    }
    im().ConsumeFor(BUTTON_BACK, 7);  // an index past the players still consumes the menu buttons
    for (int p = 0; p < kInputPlayers; ++p) EXPECT_FALSE(im().WasPressed(BUTTON_BACK, player(p))) << p;
}

TEST_F(InputManagerTest, AnyPlayerPressedNamesTheFirstPlayer) {
    for (int p = 0; p < kInputPlayers; ++p) in().PlugPad(p);
    Make();
    in().Pad(2).y = true;
    // Two players press in the same step, so the result shows that the lowest index is reported.
    in().Pad(3).y = true;
    Step();
    int32_t who = -1;
    EXPECT_TRUE(im().AnyPlayerPressed(BUTTON_Y, who));
    EXPECT_EQ(who, 2);
    who = -1;
    EXPECT_FALSE(im().AnyPlayerPressed(BUTTON_X, who));
    // When nobody pressed the button, the output keeps the caller's value; it must not be read
    // after a false result.
    EXPECT_EQ(who, -1);
}

// --- the stick -----------------------------------------------------------------

struct StickCase {
    // A raw thumb position with optional d-pad buttons, and the directions and stick values
    // expected from it. The stick is the thumb divided by 1000 with the fraction dropped, so 10999
    // gives 10 and -10999 gives -10. A direction counts from 11000 on either side, and positive Y
    // is up. The d-pad fields default to false, so rows name them only as far as needed.
    int16_t thumbX, thumbY;
    bool up, down, left, right;
    int32_t stickX, stickY;
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
};

// The d-pad replaces just the axis it is pressed on. With the thumb at 20000, -20000 and d-pad up,
// Y becomes 32 and reads as up, while X keeps the thumb's 20 and reads as right.
const StickCase kStickCases[] = {
    {0, 0, false, false, false, false, 0, 0},
    {10999, 0, false, false, false, false, 10, 0},
    {11000, 0, false, false, false, true, 11, 0},
    {-10999, 0, false, false, false, false, -10, 0},
    {-11000, 0, false, false, true, false, -11, 0},
    {0, 10999, false, false, false, false, 0, 10},
    {0, 11000, true, false, false, false, 0, 11},
    {0, -11000, false, true, false, false, 0, -11},
    {32767, -32768, false, true, false, true, 32, -32},
    {999, -999, false, false, false, false, 0, 0},
    // The d-pad overrides the thumb; up beats down and left beats right.
    {20000, -20000, true, false, false, true, 20, 32, true},
    {0, 0, true, false, false, false, 0, 32, true, true},
    {15000, 0, false, false, true, false, -32, 0, false, false, true, true},
    {-15000, 0, false, false, false, true, 32, 0, false, false, false, true},
    {0, 15000, false, true, false, false, 0, -32, false, true},
};

TEST_F(InputManagerTest, StickThresholds) {
    in().PlugPad(0);
    Make();
    for (const StickCase& c : kStickCases) {
        SCOPED_TRACE(testing::Message() << "thumb " << c.thumbX << "," << c.thumbY);
        PadState& pad = in().Pad(0);
        // One manager serves all rows, so the pad is emptied first; otherwise a d-pad button from
        // an earlier row would override the thumb of this one.
        pad = PadState{};
        pad.thumbX = c.thumbX;
        pad.thumbY = c.thumbY;
        pad.dpadUp = c.dpadUp;
        pad.dpadDown = c.dpadDown;
        pad.dpadLeft = c.dpadLeft;
        pad.dpadRight = c.dpadRight;
        Step();
        EXPECT_EQ(player(0).stickX, c.stickX);
        EXPECT_EQ(player(0).stickY, c.stickY);
        EXPECT_EQ(im().IsDown(BUTTON_UP, player(0)), c.up);
        EXPECT_EQ(im().IsDown(BUTTON_DOWN, player(0)), c.down);
        EXPECT_EQ(im().IsDown(BUTTON_LEFT, player(0)), c.left);
        EXPECT_EQ(im().IsDown(BUTTON_RIGHT, player(0)), c.right);
        // Directions have no edge: pressed whenever they are down.
        EXPECT_EQ(im().WasPressed(BUTTON_RIGHT, player(0)), c.right);
    }
}

TEST_F(InputManagerTest, TriggersCountAboveThirty) {
    in().PlugPad(0);
    Make();
    const struct {
        uint8_t value;
        bool down;
    } cases[] = {{0, false}, {30, false}, {31, true}, {255, true}};
    for (const auto& c : cases) {
        in().Pad(0).leftTrigger = c.value;
        in().Pad(0).rightTrigger = c.value;
        Step();
        EXPECT_EQ(im().IsDown(BUTTON_LT, player(0)), c.down) << int(c.value);
        EXPECT_EQ(im().IsDown(BUTTON_RT, player(0)), c.down) << int(c.value);
    }
}

// --- game actions through the pad map -------------------------------------------

TEST_F(InputManagerTest, GameActionsFollowThePadMap) {
    // Each action with the pad button that drives it by default. The inner loop presses one button
    // at a time and expects the action from that button alone.
    const struct {
        int32_t action;
        int32_t defaultButton;
    } actions[] = {{BUTTON_WHIP, BUTTON_X}, {BUTTON_JUMP, BUTTON_A}, {BUTTON_BOMB, BUTTON_B},
                   {BUTTON_ROPE, BUTTON_Y}, {BUTTON_RUN, BUTTON_RT}, {BUTTON_PURCHASE, BUTTON_RB}};
    for (const auto& a : actions) {
        for (const PadButtonCase& c : kPadButtons) {
            // Start and Back lie past the right trigger and are skipped, because a pad map entry
            // can name just the eight buttons up to it.
            if (c.button > BUTTON_RT) continue;
            SCOPED_TRACE(testing::Message() << "action " << a.action << " pad button " << c.button);
            in() = platform::ScriptedInput{};
            in().PlugPad(0);
            Make();
            c.press(in().Pad(0));
            Step();
            EXPECT_EQ(im().IsDown(a.action, player(0)), c.button == a.defaultButton);
            EXPECT_EQ(im().WasPressed(a.action, player(0)), c.button == a.defaultButton);

            // The same pad with the action moved onto this button.
            player(0).padMap[a.action - BUTTON_WHIP] = c.button;
            // No step lies between the change of the map and this query, so the map is applied
            // when the question is asked and not when the pad is read. The index into padMap is
            // the action minus BUTTON_WHIP.
            EXPECT_TRUE(im().IsDown(a.action, player(0)));
            EXPECT_EQ(im().MapButton(a.action, player(0)), c.button);
        }
    }
}

// One call of MapButton: game state, device kind and button in, resulting pad button out. For a
// keyboard player in play, a pad button is first turned into the action it has by default and then
// into the button this player uses for it. X is whip by default and whip lies on A, so X gives A;
// the left shoulder has no default action and stays itself.
struct MapCase {
    int32_t state;
    int32_t device;
    int32_t button;
    int32_t expected;
};

// Whip on A, jump on X, the other actions as by default.
const MapCase kMapCases[] = {
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_WHIP, BUTTON_A},
    {STATE_TITLE, DEVICE_KEYBOARD, BUTTON_WHIP, BUTTON_A},
    {STATE_PLAYING, DEVICE_PAD, BUTTON_JUMP, BUTTON_X},
    // The keyboard player's pad buttons in play follow its actions: X is whip by default.
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_X, BUTTON_A},
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_A, BUTTON_X},
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_B, BUTTON_B},
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_LB, BUTTON_LB},
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_START, BUTTON_START},
    {STATE_PLAYING, DEVICE_PAD, BUTTON_X, BUTTON_X},
    {STATE_TITLE, DEVICE_KEYBOARD, BUTTON_X, BUTTON_X},
    {STATE_CHARSELECT, DEVICE_KEYBOARD, BUTTON_A, BUTTON_X},
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_UP, BUTTON_UP},
    {STATE_PLAYING, DEVICE_KEYBOARD, BUTTON_PAUSE_KEY, BUTTON_PAUSE_KEY},
    {STATE_PLAYING, DEVICE_KEYBOARD, 99, 99},
};

TEST_F(InputManagerTest, MapButton) {
    Make();
    // A separate record that is not one of the manager's players, so the mapping may depend on the
    // record passed in and on the game state, but not on a player index.
    PlayerInput record;
    record.padMap[0] = BUTTON_A;
    record.padMap[1] = BUTTON_X;
    for (const MapCase& c : kMapCases) {
        state = c.state;
        record.deviceKind = c.device;
        EXPECT_EQ(im().MapButton(c.button, record), c.expected)
            << "state " << c.state << " device " << c.device << " button " << c.button;
    }
}

// --- the keyboard player in play -------------------------------------------------

TEST_F(InputManagerTest, HeldActionKeysAreDownEveryStepButPressedOnce) {
    // The default key of each action. A held key keeps IsDown true, but WasPressed is true in the
    // first step alone, as with pad buttons.
    const struct {
        int32_t action;
        int32_t key;
    } cases[] = {{BUTTON_WHIP, keycode::kX},        {BUTTON_JUMP, keycode::kZ},
                 {BUTTON_BOMB, keycode::kS},        {BUTTON_ROPE, keycode::kA},
                 {BUTTON_RUN, keycode::kLeftShift}, {BUTTON_PURCHASE, keycode::kSpace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        in() = platform::ScriptedInput{};
        Make();
        // A step without keys comes first, so the next one sees the key go from up to down.
        Step();
        HoldKey(c.key);
        Step();
        EXPECT_TRUE(im().IsDown(c.action, player(0)));
        EXPECT_TRUE(im().WasPressed(c.action, player(0)));
        for (int i = 0; i < 3; ++i) {
            Step();
            EXPECT_TRUE(im().IsDown(c.action, player(0)));
            EXPECT_FALSE(im().WasPressed(c.action, player(0)));
        }
        ReleaseKey(c.key);
        Step();
        EXPECT_FALSE(im().IsDown(c.action, player(0)));
    }
}

TEST_F(InputManagerTest, PauseAndJournalKeysPressOnlyInTheStepTheyGoDown) {
    Make();
    Step();
    HoldKey(keycode::kEscape);
    HoldKey(keycode::kTab);
    Step();
    EXPECT_TRUE(im().WasPressed(BUTTON_START, player(0)));
    EXPECT_TRUE(im().WasPressed(BUTTON_BACK, player(0)));
    Step();
    // Both keys are still held here. Unlike the action keys, pause and journal set their buttons
    // only on the key's edge, so even IsDown is false in the second step.
    EXPECT_FALSE(im().IsDown(BUTTON_START, player(0)));
    EXPECT_FALSE(im().IsDown(BUTTON_BACK, player(0)));
}

TEST_F(InputManagerTest, DirectionKeysSetTheStickUpAndLeftWinning) {
    Make();
    const struct {
        // A second key of 0 means that the row holds one key; the loop below skips it.
        int keys[2];
        int32_t stickX, stickY;
    } cases[] = {
        {{keycode::kUp, 0}, 0, 32},
        {{keycode::kDown, 0}, 0, -32},
        {{keycode::kUp, keycode::kDown}, 0, 32},
        {{keycode::kLeft, 0}, -32, 0},
        {{keycode::kRight, 0}, 32, 0},
        {{keycode::kLeft, keycode::kRight}, -32, 0},
    };
    for (const auto& c : cases) {
        in().ReleaseAllKeys();
        for (int key : c.keys)
            if (key) HoldKey(key);
        Step();
        // The keys give the full deflection of 32 that a pad's d-pad also gives. With both keys of
        // an axis held, up beats down and left beats right; the menu arrows decide the other way
        // round.
        EXPECT_EQ(player(0).stickX, c.stickX);
        EXPECT_EQ(player(0).stickY, c.stickY);
    }
}

TEST_F(InputManagerTest, KeyboardPlaysOnlyForTheKeyboardPlayerInPlay) {
    in().PlugPad(1);
    Make();
    Step();
    // Player 1 must really be on a pad before the keys are pressed, or the checks that the keys do
    // not reach this player would mean nothing.
    ASSERT_EQ(player(1).deviceKind, DEVICE_PAD);
    HoldKey(keycode::kZ);
    HoldKey(keycode::kUp);
    Step();
    EXPECT_TRUE(im().IsDown(BUTTON_JUMP, player(0)));
    EXPECT_FALSE(im().IsDown(BUTTON_JUMP, player(1)));
    EXPECT_EQ(player(1).stickY, 0);
}

// In play a pad is read only for pad players; in menus every answering pad is read.
TEST_F(InputManagerTest, KeyboardPlayersPadIsReadOnlyInMenus) {
    Make();
    Step();
    // The kinds are set by hand to reach a mix that normal play reaches by unplugging. The probe
    // then finds pad 1 newly answering and makes player 1 a pad player again.
    player(1).deviceKind = DEVICE_KEYBOARD;  // as after its pad was pulled out
    player(0).deviceKind = DEVICE_PAD;
    in().PlugPad(1);
    in().Pad(1).a = true;
    im().probePads = 1;
    Step();
    EXPECT_EQ(player(1).deviceKind, DEVICE_PAD)
        << "an answering pad that was not connected makes a pad player";

    // The pad counts as connected by now, so the next step does not change the kind back, and the
    // keyboard player's pad is ignored in play although its A is held.
    player(1).deviceKind = DEVICE_KEYBOARD;
    Step();
    EXPECT_FALSE(im().IsDown(BUTTON_A, player(1)));
    // The same pad with the same held button is read as soon as the state is a menu state.
    state = STATE_TITLE;
    Step();
    EXPECT_TRUE(im().IsDown(BUTTON_A, player(1)));
}

// --- remapped keys -------------------------------------------------------------------

TEST_F(InputManagerTest, RemappedKeysDriveTheirActions) {
    Make();
    player(0).keyBindings[BUTTON_JUMP] = keycode::kC;
    // Written straight into the bindings, without the swap that RemapKey does, so A now serves two
    // slots. Both must react, because each slot looks up its own key.
    player(0).keyBindings[BUTTON_LEFT] = keycode::kA;
    Step();
    HoldKey(keycode::kZ);
    Step();
    EXPECT_FALSE(im().IsDown(BUTTON_JUMP, player(0))) << "the old jump key";
    HoldKey(keycode::kC);
    HoldKey(keycode::kA);
    Step();
    EXPECT_TRUE(im().WasPressed(BUTTON_JUMP, player(0)));
    EXPECT_TRUE(im().IsDown(BUTTON_LEFT, player(0)));
    EXPECT_TRUE(im().IsDown(BUTTON_ROPE, player(0))) << "A is also still the rope key";
}

TEST_F(InputManagerTest, RemapKeySwapsWithTheSlotThatHeldTheKey) {
    // RemapKey has no player argument; remapPlayer names the player whose bindings it edits.
    remapPlayer = 2;
    Make();
    EXPECT_TRUE(im().RemapKey(BUTTON_JUMP, keycode::kS));
    EXPECT_EQ(player(2).keyBindings[BUTTON_JUMP], keycode::kS);
    // Bomb held S until now and receives Z, the key jump gives up, so no action is left without a
    // key.
    EXPECT_EQ(player(2).keyBindings[BUTTON_BOMB], keycode::kZ);
    EXPECT_EQ(player(0).keyBindings, kDefaultPlayerKeys) << "only the edited player changes";

    // Left and right share keys with menu slots 4 and 5; those stay as they are.
    EXPECT_TRUE(im().RemapKey(BUTTON_WHIP, keycode::kLeft));
    // Whip held X at this point, so the left slot gets X in exchange for its arrow key.
    EXPECT_EQ(player(2).keyBindings[BUTTON_LEFT], keycode::kX);
    EXPECT_EQ(player(2).keyBindings[BUTTON_LB], keycode::kLeft);
}

TEST_F(InputManagerTest, RemapKeyRefusals) {
    in().PlugPad(0);
    Make();
    const struct {
        // The rows cover the reasons for a refusal. Esc and Tab cannot be given to an action,
        // slots 0 and BUTTON_BACK are not open to remapping, 22 and -1 lie just outside the 22
        // slots, and the remaining codes lie outside 0 to 255.
        int32_t slot, code;
    } cases[] = {{BUTTON_JUMP, keycode::kEscape},
                 {BUTTON_JUMP, keycode::kTab},
                 {BUTTON_BACK, keycode::kC},
                 {0, keycode::kC},
                 {22, keycode::kC},
                 {-1, keycode::kC},
                 {BUTTON_JUMP, 256},
                 {BUTTON_JUMP, -1},
                 {BUTTON_JUMP, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " code " << c.code);
        in().Pad(0).a = true;
        in().Pad(0).b = true;
        // A and B are pressed, released and pressed again so that the step just before RemapKey
        // carries a fresh edge for both. Without that edge the two checks for consumed presses
        // would pass by themselves.
        Step();
        in().Pad(0) = PadState{};
        Step();
        in().Pad(0).a = true;
        in().Pad(0).b = true;
        Step();
        EXPECT_FALSE(im().RemapKey(c.slot, c.code));
        // A refused call must leave the whole table as it was, not just the slot that was asked
        // for.
        EXPECT_EQ(player(0).keyBindings, kDefaultPlayerKeys);
        EXPECT_FALSE(im().WasPressed(BUTTON_A, player(0))) << "A is consumed either way";
        EXPECT_FALSE(im().WasPressed(BUTTON_B, player(0))) << "B is consumed either way";
        in().Pad(0) = PadState{};
        Step();
    }
}

TEST_F(InputManagerTest, SetDefaultKeysResetsOnlyTheGameKeys) {
    Make();
    // 77 is a marker that shows which slots were written. The menu slots below kFirstGameKeySlot
    // must still hold it afterwards, and the game slots must hold their defaults.
    for (int32_t& code : player(1).keyBindings) code = 77;
    player(1).SetDefaultKeys();
    for (int slot = 0; slot < kVirtualButtonCount; ++slot)
        EXPECT_EQ(player(1).keyBindings[slot], slot < kFirstGameKeySlot ? 77 : kDefaultPlayerKeys[slot])
            << slot;
}

// --- bindings from the save, and values out of range -----------------------------------

// The save block's words: seven pad-map words and 22 key codes per player.
struct SavedBindings {
    // Indexed by player first and word second. The pad map has one word more than there are game
    // actions, and that last word takes no part in loading or storing.
    int32_t pads[kInputPlayers][kPadMapWords];
    int32_t keys[kInputPlayers][kVirtualButtonCount];

    // Starts from valid defaults for all players, so a test changes the words it cares about and a
    // refused load can be blamed on those.
    SavedBindings() {
        for (int k = 0; k < kInputPlayers; ++k) {
            std::copy(kDefaultPlayerPadMap.begin(), kDefaultPlayerPadMap.end(), pads[k]);
            std::copy(kDefaultPlayerKeys.begin(), kDefaultPlayerKeys.end(), keys[k]);
        }
    }
};

TEST_F(InputManagerTest, LoadAndStoreBindingsRoundTrip) {
    Make();
    SavedBindings saved;
    for (int k = 0; k < kInputPlayers; ++k) {
        // Word 0 differs between players, which exposes mixed-up rows. 1234 is no pad button, but
        // it sits in the unread seventh word and so must not make the load fail.
        const int32_t pads[kPadMapWords] = {k, 1, 2, 3, 4, 5, 1234};
        std::copy(std::begin(pads), std::end(pads), saved.pads[k]);
        saved.keys[k][BUTTON_JUMP] = 100 + k;
    }
    EXPECT_TRUE(im().LoadBindings(saved.pads, saved.keys));
    for (int k = 0; k < kInputPlayers; ++k) {
        EXPECT_EQ(player(k).padMap[0], k);
        EXPECT_EQ(player(k).padMap[6], kDefaultPlayerPadMap[6]) << "the seventh word is not read";
        EXPECT_EQ(player(k).keyBindings[BUTTON_JUMP], 100 + k);
    }
    SavedBindings out;
    // -5 in all words shows which ones StoreBindings writes.
    for (auto& words : out.pads) std::fill(std::begin(words), std::end(words), -5);
    im().StoreBindings(out.pads, out.keys);
    for (int k = 0; k < kInputPlayers; ++k) {
        for (int i = 0; i < kGameActionCount; ++i) EXPECT_EQ(out.pads[k][i], saved.pads[k][i]);
        EXPECT_EQ(out.pads[k][6], -5) << "the seventh word is left as it is";
        for (int slot = 0; slot < kVirtualButtonCount; ++slot)
            EXPECT_EQ(out.keys[k][slot], saved.keys[k][slot]);
    }
}

// A key code outside 0 to 255 and the slot it is put in. The code also serves as a bad pad map
// value. No row uses -1, because the default bindings themselves hold it.
struct BadBindingCase {
    int32_t slot;
    int32_t code;
};

const BadBindingCase kBadBindings[] = {
    {BUTTON_JUMP, 256},    {BUTTON_JUMP, 300},      {BUTTON_JUMP, -2}, {BUTTON_WHIP, INT_MAX},
    {BUTTON_RUN, INT_MIN}, {BUTTON_PAUSE_KEY, 511}, {BUTTON_UP, 1000}, {BUTTON_RIGHT, -100000},
};

TEST_F(InputManagerTest, DamagedSavedBindingsFallBackToTheDefaultsForThatPlayer) {
    Make();
    for (const BadBindingCase& c : kBadBindings) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " code " << c.code);
        SavedBindings saved;
        for (int k = 0; k < kInputPlayers; ++k) {
            saved.pads[k][0] = BUTTON_A;
            saved.pads[k][1] = BUTTON_X;
            // Each player gets a binding that differs from the defaults, so the test can tell a
            // player who was reset from one who was loaded.
            saved.keys[k][BUTTON_BOMB] = keycode::kC;
        }
        saved.keys[1][c.slot] = c.code;
        // The bad key goes to player 1 and the bad pad button to player 3, so the two tables are
        // checked separately while players 0 and 2 stay valid.
        saved.pads[3][2] = c.code;  // a pad button that does not exist
        EXPECT_FALSE(im().LoadBindings(saved.pads, saved.keys));
        // One bad code resets the whole key table, so player 1 also loses the valid bomb key C.
        // The false result therefore means that something was replaced, not that nothing was
        // loaded.
        EXPECT_EQ(player(1).keyBindings, kDefaultPlayerKeys);
        EXPECT_EQ(player(0).keyBindings[BUTTON_BOMB], keycode::kC) << "the other players keep theirs";
        EXPECT_EQ(player(3).padMap, kDefaultPlayerPadMap);
        EXPECT_EQ(player(2).padMap[0], BUTTON_A);
    }
}

// A record filled by other code (a computer player, a damaged block) may hold any
// value: no key code outside 0..255 reads the key state, and no pad-map value
// outside 0..7 reads a flag. Every key is held for two steps so that a read past
// the key array would find bits set.
TEST_F(InputManagerTest, BindingValuesOutOfRangeNeverReadOutsideTheKeys) {
    Make();
    for (const BadBindingCase& c : kBadBindings) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " code " << c.code);
        player(0).keyBindings = kDefaultPlayerKeys;
        // All game slots get the bad code, so the actions and directions below are each looked up
        // through it.
        for (int32_t slot = kFirstGameKeySlot; slot < kVirtualButtonCount; ++slot)
            player(0).keyBindings[slot] = c.code;
        for (int code = 0; code < platform::kKeyCount; ++code) HoldKey(code);
        Step(2);
        EXPECT_FALSE(im().KeyDown(c.code));
        EXPECT_FALSE(im().KeyWentDown(c.code));
        for (int32_t action = BUTTON_WHIP; action <= BUTTON_PURCHASE; ++action)
            EXPECT_FALSE(im().IsDown(action, player(0))) << action;
        EXPECT_EQ(player(0).stickX, 0);
        EXPECT_EQ(player(0).stickY, 0);
        // KeyForButton may hand the bad code on, so the name lookup has to accept whatever comes
        // and answer with an empty name.
        EXPECT_EQ(GetKeyName(im().KeyForButton(0, BUTTON_JUMP)), L"");
        in().ReleaseAllKeys();
        Step();
    }

    PlayerInput bot;
    // 8 and 9 lie just past the last pad button 7, and 22 just past the last virtual button. These
    // catch a limit that is off by one or taken from the wrong table.
    for (int32_t value : {8, 9, 22, -1, INT_MAX, INT_MIN}) {
        bot.padMap.fill(value);
        for (int32_t action = BUTTON_WHIP; action <= BUTTON_PURCHASE; ++action) {
            // SetDown and Consume find their flag through the map, so a value that names no button
            // must make them write nothing. The icon lookup falls back to 0.
            im().SetDown(action, bot);
            im().Consume(action, bot);
            EXPECT_EQ(im().ButtonIconIndex(action, bot), 0);
        }
    }
}

// --- the fixed menu keys and Esc / Tab ---------------------------------------------

TEST_F(InputManagerTest, FixedMenuKeysPressTheMenuPlayersButtonsOutsidePlay) {
    state = STATE_MAINMENU;
    // Player 2 has neither pad nor keyboard here. The fixed keys must still reach this player and
    // must not reach player 0, although player 0 is the keyboard player.
    menuPlayer = 2;
    // Esc appears twice because one press gives both B and Start, and both Z and Enter give A.
    const struct {
        int32_t code;
        int32_t button;
    } cases[] = {{keycode::kZ, BUTTON_A},      {keycode::kEnter, BUTTON_A},  {keycode::kX, BUTTON_B},
                 {keycode::kEscape, BUTTON_B}, {keycode::kR, BUTTON_X},      {keycode::kA, BUTTON_Y},
                 {keycode::kLeft, BUTTON_LB},  {keycode::kRight, BUTTON_RB}, {keycode::kEscape, BUTTON_START},
                 {keycode::kTab, BUTTON_BACK}};
    Make();
    player(0).keyBindings[BUTTON_JUMP] = keycode::kC;  // bindings play no part in menus
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.code << " button " << c.button);
        in().ReleaseAllKeys();
        // This step with no key held lets the next one see a new edge, even when two rows use the
        // same key.
        Step();
        HoldKey(c.code);
        Step();
        EXPECT_TRUE(im().WasPressed(c.button, player(2)));
        EXPECT_FALSE(im().IsDown(c.button, player(0)));
        Step();
        EXPECT_FALSE(im().IsDown(c.button, player(2))) << "only in the step the key goes down";
    }
    in().ReleaseAllKeys();
    HoldKey(keycode::kC);
    Step();
    // C is the jump key of player 0, but menus know just the fixed keys, so it does nothing here.
    EXPECT_FALSE(im().IsDown(BUTTON_A, player(0)));
}

TEST_F(InputManagerTest, MenuArrowsSetTheStickDownAndRightWinning) {
    state = STATE_PAUSED;
    Make();
    HoldKey(keycode::kUp);
    HoldKey(keycode::kDown);
    HoldKey(keycode::kLeft);
    HoldKey(keycode::kRight);
    Step();
    // All four arrows are held. In menus down and right win, the opposite of play, where up and
    // left win.
    EXPECT_EQ(player(0).stickY, -32);
    EXPECT_EQ(player(0).stickX, 32);
    // The arrows follow the held key, while the fixed button keys act only in the step they go
    // down.
    Step();
    EXPECT_EQ(player(0).stickY, -32) << "held arrows keep steering";
}

TEST_F(InputManagerTest, EscInPlayPausesTheMenuPlayerAndTheKeyboardPlayer) {
    in().PlugPad(1);
    // The menu player is on a pad and the keyboard player is someone else, so Esc has to press
    // Start for both: once as the menu player's fixed key and once through the keyboard player's
    // own pause binding.
    menuPlayer = 1;
    Make();
    Step();
    HoldKey(keycode::kEscape);
    Step();
    EXPECT_TRUE(im().WasPressed(BUTTON_START, player(1))) << "the menu player on a pad";
    EXPECT_TRUE(im().WasPressed(BUTTON_START, player(0))) << "the keyboard player's pause key";
}

TEST_F(InputManagerTest, EscInCharacterSelectPressesEveryPlayersBackButton) {
    state = STATE_CHARSELECT;
    in().PlugPad(1);
    in().PlugPad(2);
    Make();
    Step();
    // Index 2 of the pad map is the bomb. Esc must press the button that carries it for this
    // player, which is now the left shoulder, while the others still have it on B. Player 3 has no
    // device and is included too.
    player(0).padMap[2] = BUTTON_LB;  // the keyboard player's bomb moved
    HoldKey(keycode::kEscape);
    Step();
    // A press, not only a held button: the screen acts on presses.
    EXPECT_TRUE(im().WasPressed(BUTTON_BOMB, player(0)));
    EXPECT_TRUE(im().WasPressed(BUTTON_LB, player(0)));
    for (int p = 1; p < kInputPlayers; ++p) EXPECT_TRUE(im().WasPressed(BUTTON_B, player(p))) << p;
    Step();  // Esc still held
    EXPECT_FALSE(im().IsDown(BUTTON_BOMB, player(0))) << "only in the step Esc goes down";
    for (int p = 1; p < kInputPlayers; ++p) EXPECT_FALSE(im().WasPressed(BUTTON_B, player(p))) << p;
}

// --- when the poll runs ---------------------------------------------------------------

TEST_F(InputManagerTest, PollOrClearByStateAndIris) {
    // In play, polling needs an iris radius above 1100, so 1101 polls and 1100 does not. Loading
    // and the fades do not poll, with the two exceptions in the rows with sub-states 18 and 22.
    // For 18 the previous state decides: STATE_TUTORIAL polls and STATE_PLAYING does not. The main
    // menu and the lobby poll, but the lobby stops in sub-state 28.
    const struct {
        int32_t state, subState, previousState;
        float iris;
        bool polls;
    } cases[] = {
        {STATE_PLAYING, 0, STATE_TITLE, 1500, true},
        {STATE_PLAYING, 0, STATE_TITLE, 1101, true},
        {STATE_PLAYING, 0, STATE_TITLE, 1100, false},
        {STATE_LOADING, 0, STATE_TITLE, 1500, false},
        {STATE_LEVEL_FADE_IN, 0, STATE_TITLE, 1500, false},
        {STATE_LEVEL_FADE_OUT, 0, STATE_TITLE, 1500, false},
        {STATE_LOBBY, 28, STATE_TITLE, 1500, false},
        {STATE_LOBBY, 0, STATE_TITLE, 1500, true},
        {STATE_LEVEL_FADE_OUT, 18, STATE_TUTORIAL, 0, true},
        {STATE_LEVEL_FADE_OUT, 18, STATE_PLAYING, 0, false},
        {STATE_LEVEL_FADE_IN, 22, STATE_TITLE, -500, true},
        {STATE_MAINMENU, 0, STATE_TITLE, 1500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << c.state << " sub " << c.subState << " iris " << c.iris);
        in() = platform::ScriptedInput{};
        in().PlugPad(0);
        // Each row first makes one polled step in play with A, the trigger and the stick active,
        // so that a later clear has something to remove.
        state = STATE_PLAYING;
        iris = 1500;
        subState = 0;
        Make();
        in().Pad(0).a = true;
        in().Pad(0).rightTrigger = 200;
        in().Pad(0).thumbX = 20000;
        Step();
        ASSERT_TRUE(im().IsDown(BUTTON_A, player(0)));
        // A is swapped for B before the second step. A polled step shows B, a cleared one shows
        // neither, and A must be gone in both cases; seeing A again would mean that the old flags
        // were kept.
        in().Pad(0).a = false;
        in().Pad(0).b = true;
        state = c.state;
        subState = c.subState;
        previousState = c.previousState;
        iris = c.iris;
        Step();
        EXPECT_EQ(im().IsDown(BUTTON_B, player(0)), c.polls);
        EXPECT_FALSE(im().IsDown(BUTTON_A, player(0)));
        // 20000 / 1000 = 20 when the pad is read, and 0 after a clear.
        EXPECT_EQ(player(0).stickX, c.polls ? 20 : 0);
        EXPECT_TRUE(im().IsDown(BUTTON_RT, player(0))) << "triggers survive a clear";
    }
}

TEST_F(InputManagerTest, UpdateRunsTheMouseStepAfterThePoll) {
    Make();
    int calls = 0;
    // The callback is set on the manager's own link after construction, so Update has to look it
    // up at each step.
    im().link.mouseStep = [&] { ++calls; };
    in().mouse.buttons[1] = platform::kKeyDownBit;
    in().mouse.x = 5;
    Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(im().mouseState.buttons[1], platform::kKeyDownBit);
    // The first step takes the movement of 5 and the second finds none, so x is 0 again. The
    // button is a held state and stays set through both steps.
    EXPECT_EQ(im().mouseState.x, 0) << "movement is reported once";
    in().failMouseRead = true;
    Step();
    EXPECT_EQ(im().mouseState.buttons[1], 0) << "a lost mouse holds no button";
}

// --- glyphs, icons and key names for texts ------------------------------------------------

TEST_F(InputManagerTest, GlyphsAndIcons) {
    state = STATE_TITLE;
    Make();
    // The glyph character and icon index for each virtual button under the default map. Actions
    // are mapped first, so whip gives the 'X' and icon 2 of its pad button. Icon 0 belongs to A
    // but is also the answer for buttons without an icon, so it cannot be used to test whether one
    // exists.
    const struct {
        int32_t button;
        char glyph;
        int32_t icon;
    } cases[] = {
        {BUTTON_A, 'A', 0},         {BUTTON_B, 'B', 1},    {BUTTON_X, 'X', 2},    {BUTTON_Y, 'Y', 3},
        {BUTTON_LB, '{', 6},        {BUTTON_RB, '}', 7},   {BUTTON_LT, '[', 4},   {BUTTON_RT, ']', 5},
        {BUTTON_START, ' ', 0},     {BUTTON_BACK, ' ', 0}, {BUTTON_WHIP, 'X', 2}, {BUTTON_JUMP, 'A', 0},
        {BUTTON_BOMB, 'B', 1},      {BUTTON_ROPE, 'Y', 3}, {BUTTON_RUN, ']', 5},  {BUTTON_PURCHASE, '}', 7},
        {BUTTON_UP, 'U', 0},        {BUTTON_DOWN, 'D', 0}, {BUTTON_LEFT, 'L', 0}, {BUTTON_RIGHT, 'R', 0},
        {BUTTON_PAUSE_KEY, ' ', 0}, {-3, ' ', 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(im().GlyphChar(c.button, player(0)), c.glyph) << c.button;
        EXPECT_EQ(im().ButtonIconIndex(c.button, player(0)), c.icon) << c.button;
    }
    // The keyboard player's remapped whip shows the glyph of its mapped pad button.
    state = STATE_PLAYING;
    player(0).padMap[0] = BUTTON_LT;
    // Whip now maps to the left trigger, so its glyph changes from 'X' to '['.
    EXPECT_EQ(im().GlyphChar(BUTTON_WHIP, player(0)), '[');
}

TEST(GlyphToButtonTest, Characters) {
    // The second argument of GlyphToButton is the value returned for an unknown character, and -7
    // stands out because it is no button. The match is case-sensitive, so 'A' is a button and 'a'
    // is not. Several characters may share one button, as '<' and 'L' do.
    const struct {
        int32_t character;
        int32_t button;
    } cases[] = {{'-', BUTTON_BACK},  {'<', BUTTON_LEFT},
                 {'=', BUTTON_START}, {'>', BUTTON_RIGHT},
                 {'A', BUTTON_A},     {'B', BUTTON_B},
                 {'D', BUTTON_DOWN},  {'L', BUTTON_LEFT},
                 {'R', BUTTON_RIGHT}, {'U', BUTTON_UP},
                 {'X', BUTTON_X},     {'Y', BUTTON_Y},
                 {'[', BUTTON_LT},    {']', BUTTON_RT},
                 {'{', BUTTON_LB},    {'}', BUTTON_RB},
                 {'C', -7},           {'a', -7},
                 {'.', -7},           {',', -7},
                 {'~', -7},           {0, -7},
                 {0x263A, -7}};
    for (const auto& c : cases) EXPECT_EQ(GlyphToButton(c.character, -7), c.button) << c.character;
}

TEST_F(InputManagerTest, KeyForButtonNamesTheKeyboardPlayersKeys) {
    Make();
    // Whip gets both a new key and a new pad button, so the rows can tell three ways of looking up
    // a key apart: by the button's own slot, by the default layout and by the player's own map.
    player(0).keyBindings[BUTTON_WHIP] = keycode::kC;
    player(0).padMap[0] = BUTTON_LT;  // whip on the left trigger
    // In play, X is whip in the default layout, so it names whip's key C even though whip has
    // moved to the left trigger. World text goes by the player's own map instead: the left trigger
    // gives C, and X, which carries no action there, falls back to the menu key R. Button 40 has
    // no slot and gives -1.
    const struct {
        int32_t state;
        int32_t helpPage;
        uint8_t clickable, world;
        int32_t button;
        int32_t key;
    } cases[] = {
        // Menus: the slot is the button itself (the fixed menu keys).
        {STATE_TITLE, -1, 0, 0, BUTTON_A, keycode::kZ},
        {STATE_TITLE, -1, 0, 0, BUTTON_X, keycode::kR},
        {STATE_TITLE, -1, 0, 0, BUTTON_START, keycode::kEscape},
        {STATE_TITLE, -1, 0, 0, BUTTON_WHIP, keycode::kC},
        // Play: the pad button turns back into its action by the default layout.
        {STATE_PLAYING, -1, 0, 0, BUTTON_X, keycode::kC},
        {STATE_PLAYING, -1, 0, 0, BUTTON_A, keycode::kZ},
        {STATE_PLAYING, -1, 0, 0, BUTTON_B, keycode::kS},
        {STATE_PLAYING, -1, 0, 0, BUTTON_RT, keycode::kLeftShift},
        {STATE_PLAYING, -1, 0, 0, BUTTON_RB, keycode::kSpace},
        {STATE_PLAYING, -1, 0, 0, BUTTON_START, keycode::kEscape},
        {STATE_PLAYING, -1, 0, 0, BUTTON_BACK, keycode::kTab},
        {STATE_PLAYING, -1, 0, 0, BUTTON_UP, keycode::kUp},
        // World prompts compare against the player's own map.
        {STATE_PLAYING, -1, 0, 1, BUTTON_LT, keycode::kC},
        {STATE_PLAYING, -1, 0, 1, BUTTON_X, keycode::kR},  // no action there: the menu key
        // The how-to-play page names game keys too, unless its texts are clickable.
        {STATE_HELPNOPTIONS, 0, 0, 0, BUTTON_X, keycode::kC},
        {STATE_HELPNOPTIONS, 0, 1, 0, BUTTON_X, keycode::kR},
        {STATE_HELPNOPTIONS, 1, 0, 0, BUTTON_X, keycode::kR},
        // Character selection: B is the menu B key.
        {STATE_CHARSELECT, -1, 0, 0, BUTTON_B, keycode::kEscape},
        {STATE_CHARSELECT, -1, 0, 0, BUTTON_A, keycode::kZ},
        {STATE_PLAYING, -1, 0, 0, 40, -1},
    };
    for (const auto& c : cases) {
        state = c.state;
        helpPage = c.helpPage;
        clickable = c.clickable;
        worldText = c.world;
        EXPECT_EQ(im().KeyForButton(0, c.button), c.key) << "state " << c.state << " button " << c.button;
    }
    // 4 is one past the last player index and -1 one before the first; both give -1, the same
    // answer as for an unknown button.
    EXPECT_EQ(im().KeyForButton(4, BUTTON_A), -1);
    EXPECT_EQ(im().KeyForButton(-1, BUTTON_A), -1);
}

TEST_F(InputManagerTest, PurchaseWinsTheKeyNameOfItsButton) {
    state = STATE_PLAYING;
    Make();
    // Whip still lies on X as well, so two actions claim the button and the prompt has to choose
    // one. The purchase key Space must win over whip's X key.
    player(0).padMap[5] = BUTTON_X;  // purchase on X, where the default whip is
    EXPECT_EQ(im().KeyForButton(0, BUTTON_X), keycode::kSpace);
}

TEST(KeyNamesTest, Names) {
    // Codes with no name give an empty string, whether they are gaps inside the table such as 84
    // or values outside it such as 256 and INT_MIN. Different codes may share a name, as 83 and
    // 126 do.
    const struct {
        int32_t code;
        const wchar_t* name;
    } cases[] = {{1, L"Esc"},      {2, L"1"},      {11, L"0"},      {15, L"Tab"},   {16, L"Q"},
                 {29, L"L. Ctrl"}, {43, L"\\"},    {44, L"Z"},      {55, L"*"},     {68, L"F10"},
                 {83, L"Num ."},   {86, L"< > |"}, {126, L"Num ."}, {200, L"Up"},   {237, L"Media Sel."},
                 {0, L""},         {84, L""},      {85, L""},       {152, L""},     {238, L""},
                 {255, L""},       {-1, L""},      {256, L""},      {INT_MIN, L""}, {INT_MAX, L""}};
    for (const auto& c : cases) EXPECT_EQ(GetKeyName(c.code), c.name) << c.code;
    // The total catches an entry added or lost among the codes that are not listed above.
    EXPECT_EQ(CountNamedKeys(), 144);
    // Runs from one below to one above the valid range, so the length limit also holds for codes
    // that are refused.
    for (int code = -1; code <= 256; ++code) EXPECT_LE(GetKeyName(code).size(), kKeyNameCapacity);
}

TEST(KeyNamesTest, EveryDefaultBindingHasAName) {
    for (int32_t code : kDefaultPlayerKeys) {
        // -1 in the default table marks a slot without a key, so there is no name to ask for.
        if (code != -1) {
            EXPECT_FALSE(GetKeyName(code).empty()) << code;
        }
    }
}

}  // namespace
