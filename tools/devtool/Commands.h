// The developer tool's subcommands. Each lives in its own file and is listed in
// main.cpp's table; all of them use the game's own code on the headless backend
// unless they say otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/devlib/RunStart.h"
#include "tools/devtool/ScratchRoot.h"

class Game;

namespace devtool {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const Args& args);
};

// Parses "--name value" options; returns fallback when absent.
std::string Option(const Args& args, const std::string& name, const std::string& fallback);
bool Flag(const Args& args, const std::string& name);
// A type given by number or by its catalogue name (with or without "TYPE_");
// -1 for a name the catalogue does not hold or a number with text after it.
int32_t TypeFromText(const std::string& text);
// The special level of --worm, --market, --castle, --mothership, --gold,
// --yeti, --lake, --restless and --chest, which level, world and play take alike.
levelgen::LevelFlags SpecialFlags(const Args& args);
// The options whose values are paths; main makes them the user's (UserPath).
constexpr int kPathOptionCount = 12;
extern const char* const kPathOptions[kPathOptionCount];

int RunFrames(const Args& args);
int RunQuads(const Args& args);
int RunTexts(const Args& args);
int RunInput(const Args& args);
int RunSound(const Args& args);
int RunSheet(const Args& args);
int RunBirth(const Args& args);
int RunCreate(const Args& args);
int RunTextLayout(const Args& args);
int RunSteps(const Args& args);
int RunBatches(const Args& args);
int RunEntities(const Args& args);
int RunWorld(const Args& args);
int RunDrop(const Args& args);
int RunItem(const Args& args);
int RunParticles(const Args& args);
int RunUi(const Args& args);
int RunPlay(const Args& args);
int RunSave(const Args& args);
int RunJournal(const Args& args);
int RunRooms(const Args& args);
int RunPlayer(const Args& args);
int RunLevel(const Args& args);
int RunProps(const Args& args);
int RunMonster(const Args& args);
// The --fight form of monster: the boss of that type on its generated level.
int RunFight(const Args& args, int32_t type, int steps);
int RunEnding(const Args& args);
// The scenes of the ending and the game over that RunEnding plays up to.
bool IsEndingScene(const std::string& name);
int RunArena(const Args& args);

// Builds a deathmatch round in arena `index` the way the loader does, with four
// human players on their starts, from a fixed seed; leaves the game in the
// round's state.
void BuildArenaRound(Game& game, int index, uint32_t seed, bool computerPlayers = false);
int RunScene(const Args& args);
int RunBot(const Args& args);

}  // namespace devtool
