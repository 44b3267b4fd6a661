// The census of drawn cells over the game as it plays: tarvtool draws the
// frames headless with --cells while a run goes through every area to each
// ending (and through hell), through each special level by its own entrance,
// into the tutorial and the camp, through the fixed scenes and the endings,
// the menu screens and every spread of the journal, and deathmatch rounds in
// all 72 arenas; the renderer records every (sheet, cell) it draws. Every cell
// drawn must be one the cell-use table names, painted on its sheet, and drawn
// while the group that holds its sheet is loaded; every animation shown must
// be one the table names. The runs draw only every few steps and cut the
// deathmatch rounds short, so that the whole census stays a matter of
// seconds on each shard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "tests/support/ToolRun.h"

namespace fs = std::filesystem;

namespace cell_census_test {

struct CensusRun {
    const char* name;
    const char* args;
    int least;            // cells drawn at the least: the run got to draw what it is for
    const char* reached;  // what the run prints once it got where it goes (null: nothing to wait for)
    // A run whose seed is found rather than named: the first seed from 1 on
    // whose short run (probe) prints `reached` is taken.
    const char* probe = nullptr;
    int firstArena = -1, arenas = 0;  // a deathmatch run: the arenas its rounds must have been fought in
    // Cells the run must draw, "FILE WxH frame N" each, split by '|': the
    // pictures a run is for that only its own road comes by.
    const char* sees = nullptr;
};

// clang-format off
// The roads are those the whole-run test plays: the first ending on the
// tool's own seed and the hell road.
const CensusRun kRuns[] = {
    {"road_to_first_ending", "play --whole --steps 60000 --every 100000 --cells --cells-every 8", 600, "play: MAINMENU after "},
    {"road_through_hell",    "play --whole --hell --seed 2 --steps 80000 --every 100000 --cells --cells-every 8", 800, "play: MAINMENU after "},
    {"special_worm",       "play --whole --special worm --steps 12000 --every 100000 --cells --cells-every 8", 300, "play: the worm swallowed the player",
     "play --whole --special worm --steps 3000 --every 100000"},
    {"special_castle",     "play --whole --special castle --seed 22 --steps 12000 --every 100000 --cells --cells-every 8", 300, "play: the block is blown open"},
    {"special_market",     "play --whole --special market --seed 1 --steps 12000 --every 100000 --cells --cells-every 8", 300, "play: the block is blown open"},
    {"special_mothership", "play --whole --special mothership --seed 1 --steps 12000 --every 100000 --cells --cells-every 8", 300, "play: the mothership's entrance on level 12"},
    {"special_gold",       "play --whole --special gold --seed 1 --steps 12000 --every 100000 --cells --cells-every 8", 300, "play: the sceptre opened the door"},
    // The yeti cave's blocks are nearly all ice, and one in 60 holds a frozen caveman.
    {"special_yeti",       "play --whole --special yeti --seed 23 --steps 12000 --every 100000 --cells --cells-every 8", 300, "play: the yeti level is level 9",
     nullptr, -1, 0, "items.png 80x80 frame 156"},
    // The whole tutorial with the pad: every level's note pages turned, its
    // signs read and its exit taken, then the camp's pages on the way back.
    {"tutorial", "play --tutorial --whole --steps 8000 --every 100000 --cells --cells-every 4", 200,
     "play: back in the camp from tutorial level 3", nullptr, -1, 0,
     "tutorialcave.png 512x256 frame 6|tutorialcave.png 512x256 frame 7|tutorialcave.png 256x256 frame 11|"
     "tutorialpics2.png 512x512 frame 2|tutorialpics2.png 512x512 frame 6"},
    {"camp",     "play --camp --steps 1500 --every 500 --cells --cells-every 4", 60, " LOBBY "},
    {"scene_intro",  "scene --name intro --steps 600 --cells", 30, nullptr},
    {"scene_camp",   "scene --name camp --steps 600 --cells", 60, nullptr},
    // Once the tutorial was offered: its door by the camp's gate, and the door's sign.
    {"scene_camp_tutorial_door", "scene --name camp --camp-progress 2 --steps 600 --cells", 60, nullptr,
     nullptr, -1, 0, "lobbyart.png 256x256 frame 3"},
    {"scene_tunnel", "scene --name tunnel --level 4 --steps 600 --cells", 60, nullptr},
    {"endings",      "ending --cells", 120, " MAINMENU "},
    {"endings_hell", "ending --hell --cells", 120, " MAINMENU "},
    {"game_over",    "ending --death --cells", 80, nullptr},
    {"menu_language",       "ui --screen language --cells", 3, nullptr},
    {"menu_keys",           "ui --screen keys --cells", 40, nullptr},
    {"menu_howtoplay",      "ui --screen howtoplay --cells", 40, nullptr},
    {"menu_settings",       "ui --screen settings --cells", 40, nullptr},
    {"menu_graphics",       "ui --screen graphics --cells", 40, nullptr},
    {"menu_profile",        "ui --screen profile --cells", 30, nullptr},
    {"menu_charselect",     "ui --screen charselect --cells", 40, nullptr},
    {"menu_level_dialog",   "ui --screen level-dialog --cells", 60, nullptr},
    {"menu_level_hud",      "ui --screen level-hud --cells", 60, nullptr},
    {"menu_tutorial_pages", "ui --screen tutorial-pages --cells", 60, nullptr},
    {"menu_overlays",       "ui --screen hud --players 4 --pro --cells", 3, nullptr},
    {"menu_dialog",         "ui --screen dialog --cells", 10, nullptr},
    {"menu_help",           "ui --screen help --cells", 10, nullptr},
    {"menu_message",        "ui --screen message --cells", 5, nullptr},
    {"menu_arenaselect",    "ui --screen arenaselect --players 2 --cells", 5, nullptr},
    {"menu_crates",         "ui --screen crates --cells", 10, nullptr},
    {"journal_every_spread", "ui --screen journal --cells", 150, nullptr},
    // Every arena, a quarter of them to a run: whole matches through the
    // menus, the rounds' starts and results, each fight cut short.
    {"deathmatch_arenas_0_17",  "bot --soak --matches 4 --rounds 18 --from-arena 0 --wins 9 --round-steps 90 --cells --cells-every 12", 300, nullptr, nullptr, 0, 18},
    {"deathmatch_arenas_18_35", "bot --soak --matches 4 --rounds 18 --from-arena 18 --wins 9 --round-steps 90 --cells --cells-every 12", 300, nullptr, nullptr, 18, 18},
    {"deathmatch_arenas_36_53", "bot --soak --matches 4 --rounds 18 --from-arena 36 --wins 9 --round-steps 90 --cells --cells-every 12", 300, nullptr, nullptr, 36, 18},
    {"deathmatch_arenas_54_71", "bot --soak --matches 4 --rounds 18 --from-arena 54 --wins 9 --round-steps 90 --cells --cells-every 12", 300, nullptr, nullptr, 54, 18},
};
// clang-format on

int RunTool(const std::string& args, std::string& output) {
    return test_support::RunToolInScratch("tarvtool-census", args, output);
}

// The count a summary line gives before `tail` ("700 cells drawn, 0 without
// a use"), and the count of the ones without a use; false when it is missing.
bool Summary(const std::string& output, const std::string& tail, int& drawn, int& without) {
    const std::regex line("(\\d+) " + tail + ", (\\d+) without a use");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return false;
    drawn = std::stoi(m[1]);
    without = std::stoi(m[2]);
    return true;
}

// Every line the census printed for a cell or an animation without a use.
std::string Faults(const std::string& output) {
    std::string faults;
    size_t at = 0;
    while (at < output.size()) {
        const size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("cell ", 0) == 0 || line.rfind("animation ", 0) == 0) faults += line + "\n";
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return faults;
}

// A failing run is named by its row, not its bytes.
void PrintTo(const CensusRun& run, std::ostream* os) {
    *os << run.name;
}

class CellCensusTest : public ::testing::TestWithParam<CensusRun> {};

TEST_P(CellCensusTest, EveryCellDrawnIsOneTheTableNamesPaintedAndLoaded) {
    const CensusRun& run = GetParam();
    std::string args = run.args;
    if (run.probe) {
        uint32_t seed = 0;
        for (uint32_t s = 1; s <= 40 && !seed; ++s) {
            std::string probed;
            if (RunTool(std::string(run.probe) + " --seed " + std::to_string(s), probed) == 0 &&
                probed.find(run.reached) != std::string::npos)
                seed = s;
        }
        ASSERT_NE(seed, 0u) << "no seed of 1 to 40 prints \"" << run.reached << "\"";
        args += " --seed " + std::to_string(seed);
    }
    if (run.sees) args += " --cells-list";
    std::string output;
    const int status = RunTool(args, output);
    const std::string tail = output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    ASSERT_EQ(status, 0) << tail;
    if (run.reached) EXPECT_NE(output.find(run.reached), std::string::npos) << tail;
    for (int a = run.firstArena; a >= 0 && a < run.firstArena + run.arenas; ++a) {
        EXPECT_NE(output.find(": arena " + std::to_string(a) + ", winner"), std::string::npos)
            << "no round was fought in arena " << a << "\n"
            << tail;
    }

    int cells = 0, cellsWithout = 0, animations = 0, animationsWithout = 0;
    ASSERT_TRUE(Summary(output, "cells drawn", cells, cellsWithout)) << tail;
    ASSERT_TRUE(Summary(output, "animations shown", animations, animationsWithout)) << tail;
    EXPECT_GE(cells, run.least) << "the run drew too little to be its census";
    EXPECT_EQ(cellsWithout, 0) << Faults(output);
    EXPECT_EQ(animationsWithout, 0) << Faults(output);
    std::string sought = run.sees ? run.sees : "";
    for (size_t at = 0; !sought.empty() && at != std::string::npos;) {
        const size_t bar = sought.find('|', at);
        const std::string cell = sought.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        EXPECT_NE(output.find("drawn " + cell + ":"), std::string::npos) << "the run never drew " << cell;
        at = bar == std::string::npos ? bar : bar + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CellCensusTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace cell_census_test
