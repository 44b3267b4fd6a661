// Scripted controls for a player body: a short text of per-step button sets
// that the developer tool and the player tests feed into a PlayerInput, one
// set per step, exactly as a pad poll would fill it.
//
// The text is a list of tokens separated by spaces; each token is a set of
// letters held for one step, or for N steps when followed by "*N":
//   L R U D  the stick fully left, right, up, down (l r u d: half way)
//   J jump   W whip   B bomb   O rope   S run   P purchase   .  nothing
// For example "R*30 RJ R*20 .*10" walks right, jumps while walking, lands and stops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EntityPlayer;
class InputManager;
struct PlayerInput;

constexpr int kMaxScriptSteps = 100000;

struct PlayerScriptStep {
    int32_t stickX = 0;  // -32..32
    int32_t stickY = 0;  // -32..32, up positive
    uint8_t whip = 0, jump = 0, bomb = 0, rope = 0, run = 0, purchase = 0;
};

// Parses the text; false with a reason for an unknown letter, a bad count or
// a script longer than kMaxScriptSteps.
bool ParsePlayerScript(const std::string& text, std::vector<PlayerScriptStep>& out, std::string& error);

// Makes the step's controls current: what was down becomes the previous state,
// then the step's buttons go down through the record's pad map.
void ApplyPlayerScriptStep(const PlayerScriptStep& step, const InputManager& manager, PlayerInput& input);

// The body's state flags in one short word for traces: g ground, p platform,
// h hanging, c climbing, d ducking, s stunned, a attacking, t turning to hang,
// r riding, x dead, plus the held item's type as "+type".
std::string DescribePlayerFlags(const EntityPlayer& player);
