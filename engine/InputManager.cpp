/*
 * Turns the keyboard and the pads into per-player button states, once per step. Update reads the
 * devices and then either polls them or clears the states while the screen changes. Poll first
 * moves the down marks into the previous-step marks, so that WasPressed can compare two steps.
 * Reading, setting and consuming a button go through MapButton, so they agree on the remapped
 * slot. The game's own state is read through the pointers in link, with a fallback where one is
 * null.
 */
#include "engine/InputManager.h"

#include <algorithm>

#include "engine/GameStates.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

namespace {

// Sub-states the poll decision looks at.
constexpr int32_t kSubToLobby = 18;
constexpr int32_t kSubToTutorial = 22;
constexpr int32_t kSubLeave = 28;
constexpr int32_t kHelpHowToPlay = 0;

// In these states a keyboard player uses its own bindings and only pad players' pads are read;
// elsewhere the fixed menu keys apply and each answering pad counts.
constexpr int32_t kGameplayStates[] = {
    STATE_PLAYING,    STATE_LEVEL_FADE_IN, STATE_LEVEL_FADE_OUT,  STATE_TUNNEL,
    STATE_CHARSELECT, STATE_ENDING_INSIDE, STATE_LOBBY,           STATE_DEATHMATCH,
    STATE_TUTORIAL,   STATE_GAMEOVER,      STATE_ENDING_TREASURE,
};

// The fixed menu keys outside play: each presses its button in the step it goes down.
struct MenuKey {
    int32_t code;
    int32_t button;
};
// Escape stands here twice, so one press sets both B and START.
constexpr MenuKey kMenuKeys[] = {
    {keycode::kZ, BUTTON_A},      {keycode::kEnter, BUTTON_A},  {keycode::kX, BUTTON_B},
    {keycode::kEscape, BUTTON_B}, {keycode::kR, BUTTON_X},      {keycode::kA, BUTTON_Y},
    {keycode::kLeft, BUTTON_LB},  {keycode::kRight, BUTTON_RB}, {keycode::kEscape, BUTTON_START},
    {keycode::kTab, BUTTON_BACK},
};

// The keyboard player's held actions, in the order they are read in play.
constexpr int32_t kActionReadOrder[] = {BUTTON_JUMP, BUTTON_BOMB, BUTTON_WHIP, BUTTON_ROPE, BUTTON_PURCHASE};

struct Glyph {
    char character;
    int32_t button;
};
// Button to glyph character, and back for the text renderer. LEFT and RIGHT also
// answer to '<' and '>', START to '=' and BACK to '-'.
constexpr Glyph kGlyphs[] = {
    {'A', BUTTON_A},  {'B', BUTTON_B},    {'X', BUTTON_X},    {'Y', BUTTON_Y},
    {'{', BUTTON_LB}, {'}', BUTTON_RB},   {'[', BUTTON_LT},   {']', BUTTON_RT},
    {'U', BUTTON_UP}, {'D', BUTTON_DOWN}, {'L', BUTTON_LEFT}, {'R', BUTTON_RIGHT},
};
// Searched only by GlyphToButton, after the main table. GlyphChar does not look here, so START and
// BACK give it a blank.
constexpr Glyph kGlyphAliases[] = {
    {'-', BUTTON_BACK}, {'<', BUTTON_LEFT}, {'=', BUTTON_START}, {'>', BUTTON_RIGHT}};

// Icon on the button sheet per pad button 0..7.
constexpr int32_t kButtonIcons[kPadButtonCount] = {0, 1, 2, 3, 6, 7, 4, 5};

bool StickDirection(int32_t button, const PlayerInput& player) {
    switch (button) {
        case BUTTON_UP:
            return player.stickY > kStickThreshold;
        case BUTTON_DOWN:
            return player.stickY < -kStickThreshold;
        case BUTTON_LEFT:
            return player.stickX < -kStickThreshold;
        case BUTTON_RIGHT:
            return player.stickX > kStickThreshold;
        default:
            return false;
    }
}

// The pad reports thumb positions of +-32768; the game's stick runs +-32, so a
// thumb must be 11,000 out before it counts as a direction.
int32_t StickFromThumb(int16_t thumb) {
    // Integer division rounds toward zero: 999 gives 0, 11,000 gives 11 and -32768 gives -32.
    return thumb / 1000;
}

// Sets a button down as a fresh press. The keyboard player's hold rule has
// already marked its unheld bomb key as seen in this step; a press must clear
// that mark or it reads as held.
void PressOnce(const InputManager& input, int32_t button, PlayerInput& player) {
    // SetDown maps the button itself; the mapping is repeated below to find the previous-step mark
    // that belongs to the same slot.
    input.SetDown(button, player);
    const int32_t b = input.MapButton(button, player);
    if (b >= BUTTON_A && b <= BUTTON_RB)
        player.prevDown[b] = 0;
    else if (b == BUTTON_LT || b == BUTTON_RT)
        player.prevTriggerDown[b - BUTTON_LT] = 0;
    else if (b == BUTTON_START || b == BUTTON_BACK)
        player.prevMenuDown[b - BUTTON_START] = 0;
}

}  // namespace

InputManager::InputManager(const InputGameLink& gameLink) : link(gameLink) {
    std::copy(kDefaultPlayerPadMap.begin(), kDefaultPlayerPadMap.begin() + kGameActionCount, defaultPadMap);
    for (PlayerInput& player : players) player = PlayerInput{};
    // Must be set before CreateKeyboard and CreateMouse, which fail on a null pointer.
    devices = &platform::Current().GetInput();
    platform::PadState pad;
    // Only whether the pad answers matters here; its reading is thrown away.
    players[0].deviceKind = devices->ReadPad(0, pad) ? DEVICE_PAD : DEVICE_KEYBOARD;
    keyboardPresent = CreateKeyboard() ? 1 : 0;
    mousePresent = CreateMouse() ? 1 : 0;
}

InputManager::~InputManager() {
    Release();
}

bool InputManager::CreateKeyboard() {
    return devices && devices->OpenKeyboard();
}

bool InputManager::CreateMouse() {
    return devices && devices->OpenMouse();
}

bool InputManager::ReadKeyboard() {
    // The old keys are saved even when the read then fails, so KeyWentDown compares against the
    // step before.
    std::copy(std::begin(keys), std::end(keys), std::begin(prevKeys));
    if (devices && devices->ReadKeyboard(keys)) return true;
    // A failed read counts as no key held; otherwise the last held keys would stay down.
    std::fill(std::begin(keys), std::end(keys), 0);
    return false;
}

void InputManager::Release() {
    keyboardPresent = 0;
    mousePresent = 0;
    // Nothing is closed through the pointer here; it is only forgotten, and later pad reads then
    // count as unanswered.
    devices = nullptr;
}

int32_t InputManager::State() const {
    // Without a linked state the title is assumed, which is not a gameplay state, so the fixed
    // menu keys apply.
    return link.state ? *link.state : STATE_TITLE;
}

int32_t InputManager::MenuPlayerIndex() const {
    const int32_t index = link.menuPlayer ? *link.menuPlayer : 0;
    // The result indexes players directly, so an out-of-range menu player is pulled to the nearest
    // valid one.
    return std::clamp(index, 0, kInputPlayers - 1);
}

bool InputManager::InGameplay() const {
    const int32_t state = State();
    return std::find(std::begin(kGameplayStates), std::end(kGameplayStates), state) !=
           std::end(kGameplayStates);
}

bool InputManager::KeyDown(int32_t code) const {
    // The range check lets a binding without a real key, or a damaged code, simply read as not
    // held.
    return code >= 0 && code < platform::kKeyCount && (keys[code] & platform::kKeyDownBit);
}

bool InputManager::KeyWentDown(int32_t code) const {
    // KeyDown comes first because it also proves that code is a valid index into prevKeys.
    return KeyDown(code) && !(prevKeys[code] & platform::kKeyDownBit);
}

bool InputManager::HasKeyboardPlayer() const {
    for (const PlayerInput& player : players)
        if (player.deviceKind == DEVICE_KEYBOARD) return true;
    return false;
}

void InputManager::Update() {
    if (keyboardPresent) ReadKeyboard();
    if (mousePresent && !(devices && devices->ReadMouse(mouseState))) mouseState = {};

    const int32_t state = State();
    const int32_t subState = link.subState ? *link.subState : 0;
    const int32_t previousState = link.previousState ? *link.previousState : STATE_TITLE;
    const float iris = link.irisRadius ? *link.irisRadius : 1500.0f;
    // Input is dropped while a level loads or fades, while the lobby is being left, or when the
    // iris is not above kIrisOpenForInput. The second test below lets polling go on regardless on
    // the way to the tutorial, and from the tutorial to the lobby.
    const bool changing = state == STATE_LOADING || state == STATE_LEVEL_FADE_IN ||
                          state == STATE_LEVEL_FADE_OUT || (state == STATE_LOBBY && subState == kSubLeave);
    if (!changing && iris > kIrisOpenForInput)
        Poll();
    else if ((subState == kSubToLobby && previousState == STATE_TUTORIAL) || subState == kSubToTutorial)
        Poll();
    else
        ClearAll();

    // Runs after the buttons are settled, and also in steps where they were cleared.
    if (link.mouseStep) link.mouseStep();
}

void InputManager::Poll() {
    const bool gameplay = InGameplay();
    for (int p = 0; p < kInputPlayers; ++p) {
        PlayerInput& player = players[p];
        platform::PadState pad;
        // A pad never seen is not asked until a device change was noticed.
        const bool answered = (player.padConnected || probePads) && devices && devices->ReadPad(p, pad);

        // The order matters: the last step's marks are saved before they are wiped, or WasPressed
        // would take each held button for a new press.
        std::copy(std::begin(player.down), std::end(player.down), std::begin(player.prevDown));
        std::copy(std::begin(player.triggerDown), std::end(player.triggerDown),
                  std::begin(player.prevTriggerDown));
        std::copy(std::begin(player.menuDown), std::end(player.menuDown), std::begin(player.prevMenuDown));
        std::fill(std::begin(player.down), std::end(player.down), 0);
        std::fill(std::begin(player.triggerDown), std::end(player.triggerDown), 0);
        std::fill(std::begin(player.menuDown), std::end(player.menuDown), 0);
        player.stickX = player.stickY = 0;
        // Taken before the flag is reset, because the changes of device below depend on the moment
        // a pad appears or goes.
        const bool wasConnected = player.padConnected != 0;
        player.padConnected = 0;

        if (!answered) {
            // A player who loses the pad gets the keyboard only if nobody has it yet. As
            // padConnected is now 0, this is decided once, in the step of the loss.
            if (wasConnected && player.deviceKind == DEVICE_PAD && !HasKeyboardPlayer())
                player.deviceKind = DEVICE_KEYBOARD;
        } else {
            player.padConnected = 1;
            // Only a newly answering pad takes the player over; one that was already connected
            // leaves a keyboard player as it is.
            if (!wasConnected) player.deviceKind = DEVICE_PAD;
            // In menus every answering pad is read, in play only the pad players.
            if (!gameplay || player.deviceKind == DEVICE_PAD) {
                if (pad.thumbY != 0) player.stickY = StickFromThumb(pad.thumbY);
                if (pad.thumbX != 0) player.stickX = StickFromThumb(pad.thumbX);
                // The D-pad is read after the thumb and overrides it on its axis. With opposite
                // directions held, up and left win.
                if (pad.dpadUp)
                    player.stickY = kStickRange;
                else if (pad.dpadDown)
                    player.stickY = -kStickRange;
                if (pad.dpadLeft)
                    player.stickX = -kStickRange;
                else if (pad.dpadRight)
                    player.stickX = kStickRange;
                // Listed in the order of BUTTON_A to BUTTON_RB, since down is indexed by the
                // button code.
                const bool buttons[6] = {pad.a, pad.b, pad.x, pad.y, pad.leftShoulder, pad.rightShoulder};
                for (int i = 0; i < 6; ++i) player.down[i] = buttons[i] ? 1 : 0;
                player.menuDown[0] = pad.start ? 1 : 0;
                player.menuDown[1] = pad.back ? 1 : 0;
                player.triggerDown[0] = pad.leftTrigger > kTriggerThreshold ? 1 : 0;
                player.triggerDown[1] = pad.rightTrigger > kTriggerThreshold ? 1 : 0;
            }
        }

        // Comes after the wipe above, so the keys are the only source of a keyboard player's state
        // in play.
        if (gameplay && player.deviceKind == DEVICE_KEYBOARD) PollKeyboardPlayer(player);
    }
    // One notice of a device change buys a single round of asking the pads not yet seen.
    probePads = 0;

    if (!keyboardPresent) return;
    PlayerInput& menu = players[MenuPlayerIndex()];
    if (gameplay) {
        // Esc and Tab pause and open the journal for whoever has the menu, pad or not.
        if (KeyWentDown(keycode::kEscape)) SetDown(BUTTON_START, menu);
        if (KeyWentDown(keycode::kTab)) SetDown(BUTTON_BACK, menu);
        // In the character selection Escape also presses a button for each player, on top of START
        // for the menu player.
        if (State() == STATE_CHARSELECT && KeyWentDown(keycode::kEscape)) {
            for (PlayerInput& player : players)
                PressOnce(*this, player.deviceKind == DEVICE_KEYBOARD ? BUTTON_BOMB : BUTTON_B, player);
        }
    } else {
        PollMenuKeys(menu);
    }
}

void InputManager::PollKeyboardPlayer(PlayerInput& player) const {
    // A held key reads as down but is pressed only in its first step.
    auto holdAction = [&](int32_t action) {
        const int32_t key = player.keyBindings[action];
        if (KeyDown(key)) SetDown(action, player);
        // In a key's first step its previous mark is 0 and WasPressed accepts it; afterwards this
        // sets the mark to 1. It also covers a key held through steps that ClearAll wiped: down
        // was 0 there, but the key did not go down now, so it is no new press.
        if (!KeyWentDown(key)) Consume(action, player);
    };
    for (int32_t action : kActionReadOrder) holdAction(action);
    // Pause and journal are set only in the step the key goes down, so they need no hold rule.
    if (KeyWentDown(player.keyBindings[BUTTON_PAUSE_KEY])) SetDown(BUTTON_START, player);
    if (KeyWentDown(player.keyBindings[BUTTON_JOURNAL_KEY])) SetDown(BUTTON_BACK, player);
    holdAction(BUTTON_RUN);

    if (KeyDown(player.keyBindings[BUTTON_UP]))
        player.stickY = kStickRange;
    else if (KeyDown(player.keyBindings[BUTTON_DOWN]))
        player.stickY = -kStickRange;
    // As on the D-pad, left wins over right when both are held, and up over down; the menu keys
    // decide the other way round.
    if (KeyDown(player.keyBindings[BUTTON_LEFT]))
        player.stickX = -kStickRange;
    else if (KeyDown(player.keyBindings[BUTTON_RIGHT]))
        player.stickX = kStickRange;
}

void InputManager::PollMenuKeys(PlayerInput& player) const {
    for (const MenuKey& key : kMenuKeys)
        if (KeyWentDown(key.code)) SetDown(key.button, player);
    // Down wins over up here, and right over left.
    if (KeyDown(keycode::kUp)) player.stickY = kStickRange;
    if (KeyDown(keycode::kDown)) player.stickY = -kStickRange;
    // The same arrows press LB and RB once through kMenuKeys, while the stick stays out for as
    // long as they are held.
    if (KeyDown(keycode::kLeft)) player.stickX = -kStickRange;
    if (KeyDown(keycode::kRight)) player.stickX = kStickRange;
}

void InputManager::ClearAll() {
    for (PlayerInput& player : players) {
        std::fill(std::begin(player.down), std::end(player.down), 0);
        // With both marks at 0, a pad button still held when polling resumes counts as pressed in
        // that first step.
        std::fill(std::begin(player.prevDown), std::end(player.prevDown), 0);
        std::fill(std::begin(player.menuDown), std::end(player.menuDown), 0);
        std::fill(std::begin(player.prevMenuDown), std::end(player.prevMenuDown), 0);
        player.stickX = player.stickY = 0;
    }
}

bool InputManager::LoadBindings(const int32_t (&padBindings)[kInputPlayers][kPadMapWords],
                                const int32_t (&keyBindings)[kInputPlayers][kVirtualButtonCount]) {
    // Pad map and keys are checked separately for each player, so one bad set falls back to its
    // defaults without costing the other. False tells the caller that at least one set was
    // replaced.
    bool allValid = true;
    for (int k = 0; k < kInputPlayers; ++k) {
        PlayerInput& player = players[k];
        const bool padsValid = IsValidPadMap(padBindings[k]);
        const bool keysValid = IsValidKeyBindings(keyBindings[k]);
        const int32_t* pads = padsValid ? padBindings[k] : kDefaultPlayerPadMap.data();
        std::copy(pads, pads + kGameActionCount, player.padMap.begin());
        const int32_t* keys = keysValid ? keyBindings[k] : kDefaultPlayerKeys.data();
        std::copy(keys, keys + kVirtualButtonCount, player.keyBindings.begin());
        allValid = allValid && padsValid && keysValid;
    }
    return allValid;
}

void InputManager::StoreBindings(int32_t (&padBindings)[kInputPlayers][kPadMapWords],
                                 int32_t (&keyBindings)[kInputPlayers][kVirtualButtonCount]) const {
    for (int k = 0; k < kInputPlayers; ++k) {
        // Only the first kGameActionCount words are written; any further words of padBindings keep
        // what the caller had in them.
        std::copy(players[k].padMap.begin(), players[k].padMap.begin() + kGameActionCount, padBindings[k]);
        std::copy(players[k].keyBindings.begin(), players[k].keyBindings.end(), keyBindings[k]);
    }
}

int32_t InputManager::MapButton(int32_t button, const PlayerInput& player) const {
    // The action codes from WHIP to PURCHASE are consecutive, so the distance from BUTTON_WHIP is
    // the index into padMap.
    if (button >= BUTTON_WHIP && button <= BUTTON_PURCHASE) return player.padMap[button - BUTTON_WHIP];
    // The keyboard player's menu keys in play follow its remapped actions.
    if (button >= BUTTON_A && button <= BUTTON_BACK && player.deviceKind == DEVICE_KEYBOARD && InGameplay()) {
        // Reads the default map backwards: if the asked button is defaultPadMap[2] and the player
        // moved action 2 to RB, the answer is RB. A button that is no action's default passes
        // through unchanged.
        for (int i = 0; i < kGameActionCount; ++i)
            if (button == defaultPadMap[i]) return player.padMap[i];
    }
    return button;
}

bool InputManager::IsDown(int32_t button, const PlayerInput& player) const {
    const int32_t b = MapButton(button, player);
    if (b >= BUTTON_A && b <= BUTTON_RB) return player.down[b] != 0;
    if (b == BUTTON_LT || b == BUTTON_RT) return player.triggerDown[b - BUTTON_LT] != 0;
    if (b == BUTTON_START || b == BUTTON_BACK) return player.menuDown[b - BUTTON_START] != 0;
    // What is left is a direction, read from the stick; an unknown code gives false.
    return StickDirection(b, player);
}

bool InputManager::WasPressed(int32_t button, const PlayerInput& player) const {
    const int32_t b = MapButton(button, player);
    if (b >= BUTTON_A && b <= BUTTON_RB) return player.down[b] && !player.prevDown[b];
    if (b == BUTTON_LT || b == BUTTON_RT)
        return player.triggerDown[b - BUTTON_LT] && !player.prevTriggerDown[b - BUTTON_LT];
    if (b == BUTTON_START || b == BUTTON_BACK)
        return player.menuDown[b - BUTTON_START] && !player.prevMenuDown[b - BUTTON_START];
    // Directions keep no previous mark, so one reads as pressed in each step it is held.
    return StickDirection(b, player);
}

// Silences WasPressed for the rest of the step by marking the button as already held. The down
// mark stays, so IsDown still answers true; directions have no mark to set and are left alone.
void InputManager::Consume(int32_t button, PlayerInput& player) const {
    const int32_t b = MapButton(button, player);
    if (b >= BUTTON_A && b <= BUTTON_RB) {
        player.prevDown[b] = 1;
    } else if (b == BUTTON_LT || b == BUTTON_RT) {
        player.prevTriggerDown[b - BUTTON_LT] = 1;
    } else if (b == BUTTON_START) {
        // The pause that opens a menu must not also count as the menu's back button.
        player.prevMenuDown[0] = 1;
        player.prevDown[BUTTON_B] = 1;
    } else if (b == BUTTON_BACK) {
        player.prevMenuDown[1] = 1;
    }
}

void InputManager::ConsumeFor(int32_t button, int32_t playerIndex) {
    if (playerIndex >= 0 && playerIndex < kInputPlayers) Consume(button, players[playerIndex]);
    // START and BACK are taken from each player, because Poll can set them on the menu player and
    // PollKeyboardPlayer on another in the same step.
    if (button == BUTTON_START || button == BUTTON_BACK)
        for (PlayerInput& player : players) Consume(button, player);
}

// Leaves the previous mark alone, so the button counts as pressed only if it was up in the last
// step and not consumed. Directions are ignored.
void InputManager::SetDown(int32_t button, PlayerInput& player) const {
    const int32_t b = MapButton(button, player);
    if (b >= BUTTON_A && b <= BUTTON_RB)
        player.down[b] = 1;
    else if (b == BUTTON_LT || b == BUTTON_RT)
        player.triggerDown[b - BUTTON_LT] = 1;
    else if (b == BUTTON_START || b == BUTTON_BACK)
        player.menuDown[b - BUTTON_START] = 1;
}

// The lowest player index wins when several press at once; playerIndex is untouched when nobody
// does.
bool InputManager::AnyPlayerPressed(int32_t button, int32_t& playerIndex) const {
    for (int p = 0; p < kInputPlayers; ++p) {
        if (WasPressed(button, players[p])) {
            playerIndex = p;
            return true;
        }
    }
    return false;
}

char InputManager::GlyphChar(int32_t button, const PlayerInput& player) const {
    const int32_t b = MapButton(button, player);
    for (const Glyph& glyph : kGlyphs)
        if (glyph.button == b) return glyph.character;
    return ' ';
}

int32_t InputManager::ButtonIconIndex(int32_t button, const PlayerInput& player) const {
    const int32_t b = MapButton(button, player);
    // Button 4 gives icon 6. A code outside the pad buttons gives 0, which is also the icon of
    // button 0.
    return b >= 0 && b < kPadButtonCount ? kButtonIcons[b] : 0;
}

// Finds the key to show for a pad button in a prompt, roughly MapButton in reverse: button to
// action, action to key slot, slot to the bound key.
int32_t InputManager::KeyForButton(int32_t playerIndex, int32_t button) const {
    if (playerIndex < 0 || playerIndex >= kInputPlayers) return keycode::kNone;
    const PlayerInput& player = players[playerIndex];
    const int32_t state = State();
    const bool howToPlay = state == STATE_HELPNOPTIONS && link.helpPage && *link.helpPage == kHelpHowToPlay &&
                           !(link.clickableGlyphs && *link.clickableGlyphs);
    int32_t slot = button;
    // The character selection is a gameplay state, so without this branch B could be turned into
    // an action's key.
    if (state == STATE_CHARSELECT && button == BUTTON_B) {
        slot = BUTTON_B;
    } else if (InGameplay() || howToPlay) {
        // Turn the pad button back into the action the keyboard player presses for it.
        const bool worldPrompts = link.worldSpaceText && *link.worldSpaceText;
        int32_t action = -1;
        // Compared with the player's own map even when the other actions are looked up in the
        // default one.
        if (player.padMap[kGameActionCount - 1] == button) {
            action = kGameActionCount - 1;  // purchase wins over any other action on the same button
        } else {
            for (int i = 0; i < kGameActionCount && action < 0; ++i)
                if ((worldPrompts ? player.padMap[i] : defaultPadMap[i]) == button) action = i;
        }
        if (action >= 0)
            slot = BUTTON_WHIP + action;
        else if (button == BUTTON_START)
            slot = BUTTON_PAUSE_KEY;
        else if (button == BUTTON_BACK)
            slot = BUTTON_JOURNAL_KEY;
    }
    // A button that matched no action still serves as its own slot, so the range is checked before
    // the lookup.
    if (slot < 0 || slot >= kVirtualButtonCount) return keycode::kNone;
    return player.keyBindings[slot];
}

bool InputManager::RemapKey(int32_t slot, int32_t code) {
    PlayerInput& menu = players[MenuPlayerIndex()];
    // Done before the checks, so that even a refused key, such as Z or X, does not also confirm or
    // leave the menu in this step.
    Consume(BUTTON_A, menu);
    Consume(BUTTON_B, menu);
    // Poll reads these two as START and BACK in play whatever the bindings say, so they cannot
    // carry an action.
    if (code == keycode::kEscape || code == keycode::kTab) return false;
    if (slot < kFirstGameKeySlot || slot >= kVirtualButtonCount) return false;
    if (code < 0 || code >= platform::kKeyCount) return false;
    const int32_t index = std::clamp(link.remapPlayer ? *link.remapPlayer : 0, 0, kInputPlayers - 1);
    PlayerInput& player = players[index];
    const int32_t old = player.keyBindings[slot];
    // Swaps rather than duplicates: with jump on Z and bomb on X, giving X to jump moves bomb to
    // Z. Slots below kFirstGameKeySlot are not searched.
    for (int s = kFirstGameKeySlot; s < kVirtualButtonCount; ++s)
        if (player.keyBindings[s] == code) player.keyBindings[s] = old;
    player.keyBindings[slot] = code;
    return true;
}

int32_t GlyphToButton(int32_t character, int32_t fallback) {
    // '-' and '}' are the lowest and highest characters in the two tables; a new glyph outside
    // that range needs this test widened.
    if (character < '-' || character > '}') return fallback;
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == character) return glyph.button;
    for (const Glyph& glyph : kGlyphAliases)
        if (glyph.character == character) return glyph.button;
    return fallback;
}
