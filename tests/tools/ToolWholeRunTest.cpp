// tarvtool play --whole drives a whole run through the pad to each ending:
// the first ending by level 16's door, which opens only once the pad-driven
// player has lured Olmec into the lava, and the hell ending by level 16's
// floor exit and level 20's door, which opens only once the player has shot
// King Yama's head with the pad. The tool runs as a user runs it,
// from a working folder of its own. On every level it reports whatever it saw
// drawn from a sheet that the level's texture groups left unloaded.
//
// play --whole --special leaves the main road at a special level's own
// entrance, plays through the special level and out of its exit into the next
// level: the run must pass the entrance's level, its fade, the room between
// levels, the special level (built as one: its bytes set, its boss or set
// piece standing) and the level after it (the bytes cleared again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

struct Road {
    const char* name;
    const char* args;
    const char* bossLine;  // the door the pilot must have opened, as the tool reports it
    const char* lastLevel;
    bool revived;  // the run is topped up to full health every step
};

// The first ending on the tool's own seed (the README's whole-run command)
// and on two more, and the hell ending, are played as a player may: no death
// on the way, nobody revived.
const Road kRoads[] = {
    {"first_ending", "play --whole --steps 60000 --every 100000", "Olmec's door opened after ", "level 16",
     false},
    // On seed 9 the player lives through Olmec's last slam on a rope.
    {"first_ending_seed_9", "play --whole --seed 9 --steps 60000 --every 100000",
     "Olmec's door opened after ", "level 16", false},
    {"first_ending_seed_14", "play --whole --seed 14 --steps 60000 --every 100000",
     "Olmec's door opened after ", "level 16", false},
    // On seed 13 the floor exit stands under the pit Olmec first made (its
    // block held him over the lava, the player on his rope above him): he
    // is lured one hop further before he digs.
    {"first_ending_seed_13", "play --whole --seed 13 --steps 60000 --every 100000",
     "Olmec's door opened after ", "level 16", false},
    // On seed 19 Olmec goes down while a creature stands by the door: the
    // player hanging on his rope in the pit takes the door at once, rather
    // than wait there for what comes down the pit.
    {"first_ending_seed_19", "play --whole --seed 19 --steps 60000 --every 100000",
     "Olmec's door opened after ", "level 16", false},
    {"hell_ending", "play --whole --hell --seed 2 --steps 80000 --every 100000", "King Yama's after ",
     "level 20", false},
    // On seed 110 a spikeball swings over the door King Yama opens: the
    // player waits until its ball has gone by.
    // On seed 3 a yeti stands on level 9's door, and yetis and a UFO come
    // at the player where he waits for it: he waits a few tiles off the door.
    {"hell_ending_seed_3", "play --whole --hell --seed 3 --steps 80000 --every 100000", "King Yama's after ",
     "level 20", false},
    {"hell_ending_seed_110", "play --whole --hell --seed 110 --steps 80000 --every 100000",
     "King Yama's after ", "level 20", false},
};

int RunTool(const std::string& args, std::string& output) {
    return test_support::RunToolInScratch("tarvtool-road", args, output);
}

class ToolWholeRunTest : public ::testing::TestWithParam<Road> {};

TEST_P(ToolWholeRunTest, ReachesTheEndingThroughThePad) {
    const Road& road = GetParam();
    std::string output;
    const int status = RunTool(road.args, output);
    ASSERT_EQ(status, 0) << output.substr(0, 4000);

    // The run ends back at the main menu, after the ending's scenes.
    EXPECT_NE(output.find("play: MAINMENU after "), std::string::npos) << output.substr(output.size() - 3000);
    for (const char* scene : {"ENDING_INSIDE", "ENDING_VOLCANO", "ENDING_OUTSIDE", "ENDING_TREASURE"})
        EXPECT_NE(output.find(std::string("play: first ") + scene), std::string::npos) << scene;
    // The boss's door was opened by the fight, some steps into its level.
    const size_t at = output.find(road.bossLine);
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::atoi(output.c_str() + at + std::strlen(road.bossLine)), 0) << output.substr(at, 200);
    // Everything on every level of the road was drawn from a loaded sheet.
    const size_t untextured = output.find("play: drawn without its sheet");
    EXPECT_EQ(untextured, std::string::npos) << output.substr(untextured, 200);
    // The ending came from the last level of the road.
    EXPECT_NE(output.find(std::string("ENDING_INSIDE    sub 13  ") + road.lastLevel), std::string::npos);
    // Nobody died on the way, and only a revived run says it was revived.
    EXPECT_EQ(output.find("play: the player died"), std::string::npos) << output.substr(output.size() - 3000);
    EXPECT_EQ(output.find("play: revived on ") != std::string::npos, road.revived);
}

// A run whose player dies ends at its game over, pressed through into the
// camp's loading, long before its step limit: the tool does not idle there,
// and the death is reported, not counted as a way on. The tool's kill is a
// blow as the game deals one, so it takes on the level as on the door's walk
// (the player of seed 1 is walking into level 1's door at step 100).
class ToolWholeRunDeathTest : public ::testing::TestWithParam<int> {};

TEST_P(ToolWholeRunDeathTest, TheGameOverIsPressedThrough) {
    std::string output;
    const std::string args =
        "play --whole --kill-at " + std::to_string(GetParam()) + " --steps 60000 --every 100000";
    ASSERT_EQ(RunTool(args, output), 0) << output.substr(0, 4000);
    const std::string tail = output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    EXPECT_NE(output.find("play: the player died on level 1 at step "), std::string::npos) << tail;
    EXPECT_NE(output.find("play: game over at step "), std::string::npos) << tail;
    const std::string left = "play: the game over was pressed through at step ";
    const size_t at = output.find(left);
    ASSERT_NE(at, std::string::npos) << tail;
    EXPECT_LT(std::atoi(output.c_str() + at + left.size()), 2000) << output.substr(at, 200);
    EXPECT_NE(output.find("play: LOADING after "), std::string::npos) << tail;
    EXPECT_EQ(output.find("play: first TUNNEL"), std::string::npos) << tail;
    EXPECT_EQ(output.find("play: first ENDING_INSIDE"), std::string::npos) << tail;
}

INSTANTIATE_TEST_SUITE_P(KillSteps, ToolWholeRunDeathTest, ::testing::Values(90, 100));

INSTANTIATE_TEST_SUITE_P(Roads, ToolWholeRunTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The boss fight tool meets Olmec on his own level without being told it, and
// says that a hit is not dealt to him rather than listing what it made.
TEST(ToolOlmecFightTest, MetOnLevelSixteenAndNotHurtByAHit) {
    std::string output;
    ASSERT_EQ(RunTool("monster --fight --type TYPE_OLMEC --seed 3 --steps 20 --hit-at 10:5", output), 0)
        << output.substr(0, 2000);
    EXPECT_NE(output.find("fight: OLMEC on level 16 seed 3"), std::string::npos) << output.substr(0, 2000);
    EXPECT_NE(output.find("-- Olmec cannot be hurt: no hit dealt"), std::string::npos)
        << output.substr(0, 2000);
    EXPECT_EQ(output.find("the boss takes"), std::string::npos);
    EXPECT_NE(output.find("OLMEC 1->1; not in the lava, the exit door shut"), std::string::npos)
        << output.substr(output.size() > 500 ? output.size() - 500 : 0);
}

// A player held in Olmec's floor is crushed on the first step, --safe or not:
// the tool says so and where the ground is open above, rather than tracing a
// fight without him; held on the floor he lives.
TEST(ToolOlmecFightTest, APlayerHeldInTheRockIsReported) {
    std::string output;
    EXPECT_NE(RunTool("monster --fight --type TYPE_OLMEC --seed 3 --steps 5 --px 19 --py 75 --safe", output),
              0)
        << output.substr(0, 2000);
    EXPECT_NE(
        output.find("the player held at (19.00, 75.00) was crushed on the first step: the point lies in "
                    "solid ground (open from (19.00, 76.00) up)"),
        std::string::npos)
        << output.substr(0, 2000);
    ASSERT_EQ(RunTool("monster --fight --type TYPE_OLMEC --seed 3 --steps 5 --px 19 --py 76 --safe", output),
              0)
        << output.substr(0, 2000);
    EXPECT_EQ(output.find("(gone)"), std::string::npos) << output.substr(0, 2000);
}

struct SpecialRoad {
    const char* name;  // as --special takes it
    const char* args;
    int entrance, special, after;  // the levels: the entrance's, the special one, the one after it
    const char* flag;              // the special level's byte, as the tool prints a level's
    const char* piece;             // its boss, set piece or area blocks
    int least;                     // how many of them at least (the market: its many shops)
    const char* opened;            // what the tool prints once the entrance has been used
    // A road whose seed is found rather than named: args carry no seed, and
    // the first seed from 1 on whose short run (probe) prints `fits` is taken.
    const char* probe = nullptr;
    const char* fits = nullptr;
    const char* label = nullptr;  // the test's name, where the road has more than one row
};

// Seeds chosen so that the entrance stands where the road passes (found by
// running the tool over seeds 1 to 40): seed 1 has the jungle's hidden block
// on level 7, the door in the ice on level 12 (every run's level 12 has it)
// and the sceptre's door on level 14; seed 22 the cemetery over the castle's
// block on level 5; seed 23 rolls level 9 as the yeti cave. The worm's road
// takes the first seed on which the worm's tongue on level 5 takes the
// player in (the pilot's way in misses the mouth on many seeds).
// clang-format off
const SpecialRoad kSpecialRoads[] = {
    {"worm",       "play --whole --special worm --steps 12000 --every 100000",                 5,  6,  8, " worm",       "worm_tiles ",   1, "play: the worm swallowed the player",
     "play --whole --special worm --steps 3000 --every 100000", "play: the worm swallowed the player at step "},
    // On seed 101 level 5's tongue hangs four tiles over the floor, out of
    // a throw's reach from the ground: she is thrown from the top of a jump.
    {"worm",       "play --whole --special worm --seed 101 --steps 12000 --every 100000",      5,  6,  8, " worm",       "worm_tiles ",   1, "play: the worm swallowed the player", nullptr, nullptr, "worm_seed_101"},
    {"castle",     "play --whole --special castle --seed 22 --steps 12000 --every 100000",     5,  6,  7, " castle",     "castle_altar ", 1, "play: the block is blown open"},
    {"market",     "play --whole --special market --seed 1 --steps 12000 --every 100000",      7,  8,  9, " market",     "shopkeeper ",   5, "play: the block is blown open"},
    // Seed 106's block lies in a floor open on both sides: a bomb set down
    // over it rolls off, so the bomb is set down beside it.
    {"market",     "play --whole --special market --seed 106 --steps 12000 --every 100000",    5,  6,  7, " market",     "shopkeeper ",   5, "play: the block is blown open", nullptr, nullptr, "market_seed_106"},
    // On seed 108 the player walks off the bomb into a tiki trap's reach:
    // he runs out of it as its spike winds up.
    {"market",     "play --whole --special market --seed 108 --steps 12000 --every 100000",    5,  6,  7, " market",     "shopkeeper ",   5, "play: the block is blown open", nullptr, nullptr, "market_seed_108"},
    {"mothership", "play --whole --special mothership --seed 1 --steps 12000 --every 100000", 12, 11, 12, " mothership", "alien_queen ",  1, "play: the mothership's entrance on level 12"},
    {"gold",       "play --whole --special gold --seed 1 --steps 12000 --every 100000",       14, 15, 16, " gold",       "gold_tiles ",   1, "play: the sceptre opened the door"},
    {"yeti",       "play --whole --special yeti --seed 23 --steps 12000 --every 100000",       8,  9, 10, " yeti",       "yeti_king ",    1, "play: the yeti level is level 9"},
};
// clang-format on

// The line the tool printed on entering a level, the last time before `before`.
std::string LevelLine(const std::string& output, int level, size_t before) {
    const std::string head = "play: level " + std::to_string(level) + " entered at step ";
    const size_t at = before == std::string::npos ? std::string::npos : output.rfind(head, before);
    if (at == std::string::npos) return "";
    return output.substr(at, output.find('\n', at) - at);
}

class ToolSpecialLevelTest : public ::testing::TestWithParam<SpecialRoad> {};

TEST_P(ToolSpecialLevelTest, EnteredByItsOwnEntranceAndLeftByItsExit) {
    const SpecialRoad& road = GetParam();
    std::string output;
    std::string args = road.args;
    if (road.fits) {
        uint32_t seed = 0;
        for (uint32_t s = 1; s <= 40 && !seed; ++s) {
            std::string probed;
            if (RunTool(std::string(road.probe) + " --seed " + std::to_string(s), probed) == 0 &&
                probed.find(road.fits) != std::string::npos)
                seed = s;
        }
        ASSERT_NE(seed, 0u) << "no seed of 1 to 40 prints \"" << road.fits << "\"";
        args += " --seed " + std::to_string(seed);
    }
    const int status = RunTool(args, output);
    ASSERT_EQ(status, 0) << output.substr(0, 4000);
    const std::string tail = output.substr(output.size() > 4000 ? output.size() - 4000 : 0);

    const std::string summary = std::string("play: special ") + road.name + ": entrance on level " +
                                std::to_string(road.entrance) + ", special level " +
                                std::to_string(road.special) + ", left into level " +
                                std::to_string(road.after) + "\n";
    EXPECT_NE(output.find(summary), std::string::npos) << tail;
    EXPECT_NE(output.find(road.opened), std::string::npos) << tail;

    // The special level was built as one, and the next one as an ordinary level.
    const std::string inside = LevelLine(
        output, road.special, output.find(std::string("play: the ") + road.name + " level is level"));
    ASSERT_FALSE(inside.empty()) << tail;
    const std::string flags = inside.substr(0, inside.find(';'));
    EXPECT_NE(flags.find(road.flag), std::string::npos) << inside;
    const size_t piece = inside.find(road.piece, inside.find(';'));
    ASSERT_NE(piece, std::string::npos) << inside;
    EXPECT_GE(std::atoi(inside.c_str() + piece + std::strlen(road.piece)), road.least) << inside;
    const std::string after = LevelLine(output, road.after, output.find("play: special "));
    ASSERT_FALSE(after.empty()) << tail;
    EXPECT_EQ(after.substr(0, after.find(';')).find(road.flag), std::string::npos) << after;

    // The entrance's level, the special level and the next drew everything
    // they hold (the worm bursting out of the jungle, the mothership's
    // decorations) from sheets their texture groups loaded.
    const size_t untextured = output.find("play: drawn without its sheet");
    EXPECT_EQ(untextured, std::string::npos) << output.substr(untextured, 200);

    // The states passed, in order: out of the entrance's level, through the
    // room between levels, into the special level and out of it into the next.
    const size_t at = output.find("play: road ");
    ASSERT_NE(at, std::string::npos) << tail;
    const std::string passed = output.substr(at, output.find('\n', at) - at) + " ";
    const auto in = [](const char* state, int level) { return state + std::to_string(level) + " "; };
    size_t from = 0;
    for (const std::string& state :
         {in("PLAYING ", road.entrance), in("LEVEL_FADE_OUT ", road.entrance), std::string("TUNNEL "),
          in("PLAYING ", road.special), in("LEVEL_FADE_OUT ", road.special), in("PLAYING ", road.after)}) {
        const size_t next = passed.find(state, from);
        ASSERT_NE(next, std::string::npos) << state << " after column " << from << " of " << passed;
        from = next + state.size();
    }
}

INSTANTIATE_TEST_SUITE_P(SpecialLevels, ToolSpecialLevelTest, ::testing::ValuesIn(kSpecialRoads),
                         [](const auto& info) {
                             return std::string(info.param.label ? info.param.label : info.param.name);
                         });

}  // namespace
