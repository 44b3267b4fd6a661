/*
 * Turns a control text into a list of steps and plays them into a player's input record, one step
 * per call. The parser gathers a token's letters into a single step, then appends it as often as
 * its count asks. Applying a step first moves the record's current buttons into the previous ones,
 * so steps must be applied once each and in order. A separate helper condenses a body's state for
 * traces.
 */
#include "tools/devlib/PlayerScript.h"

#include <cctype>
#include <cstdlib>

#include "creatures/EntityPlayer.h"
#include "engine/InputManager.h"
#include "engine/PlayerInput.h"

namespace {

// Letters add to the step built so far, and a later one on the same stick axis replaces the
// earlier: "LR" ends up right, while "RU" is a diagonal.
bool AddLetter(char c, PlayerScriptStep& step) {
    switch (c) {
        case 'L':
            step.stickX = -kStickRange;
            return true;
        case 'R':
            step.stickX = kStickRange;
            return true;
        case 'U':
            step.stickY = kStickRange;
            return true;
        case 'D':
            step.stickY = -kStickRange;
            return true;
        case 'l':
            step.stickX = -kStickRange / 2;
            return true;
        case 'r':
            step.stickX = kStickRange / 2;
            return true;
        case 'u':
            step.stickY = kStickRange / 2;
            return true;
        case 'd':
            step.stickY = -kStickRange / 2;
            return true;
        case 'J':
            step.jump = 1;
            return true;
        case 'W':
            step.whip = 1;
            return true;
        case 'B':
            step.bomb = 1;
            return true;
        case 'O':
            step.rope = 1;
            return true;
        case 'S':
            step.run = 1;
            return true;
        case 'P':
            step.purchase = 1;
            return true;
        case '.':
            return true;
        default:
            return false;
    }
}

}  // namespace

// The old contents of out are dropped. On failure it still holds the steps of the tokens before
// the bad one, so read it only after true.
bool ParsePlayerScript(const std::string& text, std::vector<PlayerScriptStep>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        PlayerScriptStep step;
        size_t start = i;
        while (i < text.size() && text[i] != '*' && !std::isspace(static_cast<unsigned char>(text[i]))) {
            if (!AddLetter(text[i], step)) {
                error = std::string("unknown control '") + text[i] + "' at " + std::to_string(i);
                return false;
            }
            ++i;
        }
        // Only a token that starts with '*' leaves i unmoved: "R *3" fails here at offset 2.
        if (i == start) {
            error = "a count without controls at " + std::to_string(i);
            return false;
        }
        long count = 1;
        if (i < text.size() && text[i] == '*') {
            ++i;
            size_t digits = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            // Six digits at most keep the value within 999999, so the sum below cannot overflow a
            // long. Leading zeros count too: "R*0000001" is refused.
            if (digits == i || i - digits > 6) {
                error = "a bad count at " + std::to_string(digits);
                return false;
            }
            count = std::strtol(text.substr(digits, i - digits).c_str(), nullptr, 10);
        }
        if (count < 1 || static_cast<long>(out.size()) + count > kMaxScriptSteps) {
            error = "the script must hold 1.." + std::to_string(kMaxScriptSteps) + " steps";
            return false;
        }
        out.insert(out.end(), static_cast<size_t>(count), step);
    }
    return true;
}

void ApplyPlayerScriptStep(const PlayerScriptStep& step, const InputManager& manager, PlayerInput& input) {
    // This copy must precede the clearing below, or the previous state would read as all released.
    for (int b = 0; b < 6; ++b) input.prevDown[b] = input.down[b];
    for (int t = 0; t < 2; ++t) input.prevTriggerDown[t] = input.triggerDown[t];
    // SetDown is called only for held controls, so buttons released in this step have to be
    // cleared here.
    for (uint8_t& d : input.down) d = 0;
    for (uint8_t& t : input.triggerDown) t = 0;
    input.stickX = step.stickX;
    input.stickY = step.stickY;
    const struct {
        uint8_t held;
        int32_t button;
    } actions[] = {{step.whip, BUTTON_WHIP}, {step.jump, BUTTON_JUMP}, {step.bomb, BUTTON_BOMB},
                   {step.rope, BUTTON_ROPE}, {step.run, BUTTON_RUN},   {step.purchase, BUTTON_PURCHASE}};
    for (const auto& a : actions)
        if (a.held) manager.SetDown(a.button, input);
}

std::string DescribePlayerFlags(const EntityPlayer& p) {
    std::string s;
    if (p.onGround) s += 'g';
    if (p.onPlatform) s += 'p';
    if (p.hanging) s += 'h';
    if (p.climbing) s += 'c';
    if (p.ducking) s += 'd';
    if (p.stunned) s += 's';
    if (p.attacking) s += 'a';
    if (p.ledgeDrop) s += 't';
    if (p.riding) s += 'r';
    if (p.hitPoints <= 0) s += 'x';
    // The dash goes in before the item suffix: a body without flags holding type 5 reads "-+5".
    if (s.empty()) s = "-";
    if (p.heldItem) s += "+" + std::to_string(p.heldItem->type);
    return s;
}
