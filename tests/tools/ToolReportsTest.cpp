// What the developer tool reports is what the game does: each command of the
// table runs as a user runs it, from a working folder of its own, and what it
// prints or draws is checked against what play gives. The player hears the
// sounds its body makes; a walker's machete swings out in front of it; a type
// is found by its catalogue name; the rules page and the results of any arena
// are reached; the soak reports its stalls and what the think steps took; the
// pictures of the world show no mouse pointer and no black past the level's
// edge. tarvtool level prints the level tarvtool play plays for one seed and
// level, a special level entered there too, and tarvtool world draws that
// level.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/EntityType.h"
#include "platform/PngFile.h"

namespace fs = std::filesystem;

namespace {

// A working folder of its own for each run, gone afterwards.
class ToolSession {
public:
    ToolSession() {
        std::string pattern = (fs::temp_directory_path() / "tarvtool-reports-XXXXXX").string();
        if (mkdtemp(pattern.data())) work = pattern;
    }
    ~ToolSession() {
        std::error_code ec;
        if (!work.empty()) fs::remove_all(work, ec);
    }
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // Runs tarvtool with the arguments; its exit status, what it printed in output.
    int Run(const std::string& args) {
        const fs::path built = fs::path(TARVOXEN_DATA_DIR).parent_path();
        const fs::path log = work / "log.txt";
        const std::string command =
            "cd '" + work.string() + "' && HOME='" + work.string() + "' XDG_DATA_HOME='" + work.string() +
            "' '" + (built / "tarvtool").string() + "' " + args + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path work;
    std::string output;
};

using Check = std::function<testing::AssertionResult(const ToolSession&)>;

testing::AssertionResult Prints(const ToolSession& run, const std::string& text) {
    if (run.output.find(text) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no \"" << text << "\" in:\n" << run.output.substr(0, 3000);
}

// After the machete's swing sound, the blade stands more than half a tile in
// front of the walker (who faces left, toward it) on some step.
testing::AssertionResult SwingsForward(const ToolSession& run) {
    std::istringstream lines(run.output);
    bool swung = false;
    float farthest = 0.0f;
    for (std::string line; std::getline(lines, line);) {
        swung = swung || line.find("knifeattack.wav") != std::string::npos;
        const size_t at = line.find("player ");
        int step = 0;
        float itemX = 0.0f, playerX = 0.0f, playerY = 0.0f;
        if (!swung || at == std::string::npos || std::sscanf(line.c_str(), "%d %f", &step, &itemX) != 2 ||
            std::sscanf(line.c_str() + at, "player %f,%f", &playerX, &playerY) != 2)
            continue;
        farthest = std::max(farthest, playerX - itemX);
    }
    if (swung && farthest > 0.5f) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << (swung ? "" : "no swing; ") << "the blade reached " << farthest << " tiles in front:\n"
           << run.output.substr(0, 6000);
}

// The picture has no mouse pointer (white) at its top left corner, and no
// column or row of it is black from end to end.
testing::AssertionResult WorldPicture(const ToolSession& run, const char* file) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!platform::LoadPng((run.work / file).string(), width, height, rgba) || width <= 0 || height <= 0)
        return testing::AssertionFailure() << "no picture " << file << ":\n" << run.output.substr(0, 2000);
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    auto black = [](const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; };
    int white = 0, blackCorner = 0;
    constexpr int kCorner = 32;
    for (int y = 0; y < kCorner; ++y)
        for (int x = 0; x < kCorner; ++x) {
            const uint8_t* p = at(x, y);
            white += p[0] > 240 && p[1] > 240 && p[2] > 240 ? 1 : 0;
            blackCorner += black(p) ? 1 : 0;
        }
    if (white > 0 || blackCorner == kCorner * kCorner)
        return testing::AssertionFailure() << file << ": a pointer at the corner (" << white << " white, "
                                           << blackCorner << " black pixels)";
    for (int x = 0; x < width; ++x) {
        int y = 0;
        while (y < height && black(at(x, y))) ++y;
        if (y == height) return testing::AssertionFailure() << file << ": column " << x << " is black";
    }
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width && black(at(x, y))) ++x;
        if (x == width) return testing::AssertionFailure() << file << ": row " << y << " is black";
    }
    return testing::AssertionSuccess();
}

struct Report {
    const char* name;
    const char* args;
    int status;  // the exit status expected
    Check check;
};

const std::string kRubble = "type " + std::to_string(TYPE_RUBBLE) + " (TYPE_RUBBLE)";

const Report kReports[] = {
    {"player_hears_its_jump_and_its_landing", "player --script 'R*20 RJ .*60'", 0,
     [](const ToolSession& r) {
         const auto jump = Prints(r, " jump.wav");
         return jump ? Prints(r, " land.wav") : jump;
     }},
    {"item_walker_swings_a_machete_out_in_front",
     "item --type TYPE_MACHETE --player --steps 130 --script "
     "'L*48 .*5 D*4 DW D*3 .*20 W .*40'",
     0, SwingsForward},
    {"create_by_catalogue_name", "create --type TYPE_RUBBLE", 0,
     [](const ToolSession& r) { return Prints(r, kRubble); }},
    {"create_by_name_without_its_prefix", "create --type RUBBLE", 0,
     [](const ToolSession& r) { return Prints(r, kRubble); }},
    {"create_of_an_unknown_name", "create --type TYPE_NO_SUCH_THING", 2,
     [](const ToolSession& r) { return Prints(r, "no type is called TYPE_NO_SUCH_THING"); }},
    {"arena_rules_of_an_arena_locked_on_a_fresh_save", "arena --screen rules --index 40 --png rules.png", 0,
     [](const ToolSession& r) { return Prints(r, "arena rules of arena 40"); }},
    {"arena_results_of_the_first_arena", "arena --screen results --index 0 --png results.png", 0,
     [](const ToolSession& r) { return Prints(r, "arena results of arena 0"); }},
    {"bot_soak_reports_stalls_and_think_steps", "bot --soak --matches 1 --rounds 1 --round-steps 240", 0,
     [](const ToolSession& r) {
         const auto stalls = Prints(r, " stalls (a seat standing within a tile of one spot for 10 s)");
         if (!stalls) return stalls;
         const std::string think = "think steps of the computer players: ";
         const size_t at = r.output.find(think);
         if (at == std::string::npos) return Prints(r, think);
         if (std::atof(r.output.c_str() + at + think.size()) > 0.0) return testing::AssertionSuccess();
         return testing::AssertionFailure() << r.output.substr(at, 200);
     }},
    {"world_of_a_generated_level_at_its_edge", "world --level 5 --seed 4 --out world.png", 0,
     [](const ToolSession& r) { return WorldPicture(r, "world.png"); }},
    {"world_looked_at_past_the_level", "world --level 2 --camera 1,62 --out world.png", 0,
     [](const ToolSession& r) { return WorldPicture(r, "world.png"); }},
    {"world_of_the_map", "world --out world.png", 0,
     [](const ToolSession& r) { return WorldPicture(r, "world.png"); }},
    {"arena_drawn_by_the_world_passes", "arena --index 3 --png arena.png", 0,
     [](const ToolSession& r) { return WorldPicture(r, "arena.png"); }},
    // The level as its first step leaves it: the ice blocks' first update
    // seals cavemen in some of them (the yeti cave is nearly all ice).
    {"world_after_the_tiles_first_update", "world --level 9 --yeti --seed 23 --out world.png", 0,
     [](const ToolSession& r) { return Prints(r, "frozen caveman at ("); }},
    // A spread of a section shows without the index's rows and the last
    // run's summary over it, as the index menu leaves it.
    {"journal_spread_without_the_index_over_it", "ui --screen journal --journal-page 3,48", 0,
     [](const ToolSession& r) {
         const auto page = Prints(r, "\"Stone Colossus\"");
         if (!page) return page;
         if (r.output.find("\"Places\"") == std::string::npos) return testing::AssertionSuccess();
         return testing::AssertionFailure() << "the index's rows are drawn over the spread:\n"
                                            << r.output.substr(0, 3000);
     }},
};

void PrintTo(const Report& r, std::ostream* os) {
    *os << r.name;
}

class ToolReportsTest : public ::testing::TestWithParam<Report> {};

TEST_P(ToolReportsTest, TellsWhatTheGameDoes) {
    const Report& report = GetParam();
    ToolSession run;
    ASSERT_FALSE(run.work.empty());
    ASSERT_EQ(run.Run(report.args), report.status) << report.args << ":\n" << run.output.substr(0, 3000);
    EXPECT_TRUE(report.check(run)) << report.args;
}

INSTANTIATE_TEST_SUITE_P(Commands, ToolReportsTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// One seed and level (and the flag of a special level entered there): what
// tarvtool level prints (the entrance and the entities built) and what tarvtool
// play starts on (the player at the entrance, the entities of the first step
// in play).
struct SeededLevel {
    unsigned seed;
    int level;
    const char* special = "";  // a flag of level, world and play, or none
};

void PrintTo(const SeededLevel& s, std::ostream* os) {
    *os << "seed " << s.seed << " level " << s.level << (*s.special ? " " : "") << s.special;
}

// The level tarvtool level printed is the special level of the flag: its
// "special:" line names it ("--gold" a level printed with "special: gold").
testing::AssertionResult IsSpecial(const std::string& output, const std::string& flag) {
    if (flag.empty()) return testing::AssertionSuccess();
    const size_t at = output.find("\nspecial:");
    const std::string line =
        at == std::string::npos ? "" : output.substr(at + 1, output.find('\n', at + 1) - at - 1);
    if ((line + " ").find(" " + flag.substr(2) + " ") != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not the level of " << flag << ": \"" << line << "\"\n"
                                       << output.substr(0, 300);
}

std::string SeededArgs(const SeededLevel& s) {
    return " --seed " + std::to_string(s.seed) + " --level " + std::to_string(s.level) +
           (*s.special ? " " : "") + s.special;
}

const SeededLevel kSeededLevels[] = {{21, 2},
                                     {34, 4},
                                     {8, 7},
                                     {13, 12},
                                     {27, 15},
                                     {6, 19},
                                     // The special levels, each entered as a run enters it.
                                     {41, 6, "--castle"},
                                     {12, 7, "--market"},
                                     {17, 7, "--worm"},
                                     {29, 11, "--mothership"},
                                     {52, 15, "--gold"},
                                     {33, 10, "--yeti"},
                                     {46, 6, "--lake"},
                                     {39, 7, "--restless"},
                                     {43, 3, "--chest"}};

// The entrance and the entities of a level as tarvtool level prints them.
testing::AssertionResult LevelEntrance(const std::string& output, float& x, float& y, int& entities) {
    const size_t entrance = output.find("entrance room (");
    if (entrance == std::string::npos) return testing::AssertionFailure() << output.substr(0, 500);
    if (std::sscanf(output.c_str() + output.find(" at (", entrance), " at (%f, %f)", &x, &y) != 2)
        return testing::AssertionFailure() << output.substr(entrance, 200);
    const size_t listed = output.find("\nentities ");
    if (listed == std::string::npos || std::sscanf(output.c_str() + listed, "\nentities %d", &entities) != 1)
        return testing::AssertionFailure() << "no entity count";
    return testing::AssertionSuccess();
}

class ToolLevelAsPlayedTest : public ::testing::TestWithParam<SeededLevel> {};

TEST_P(ToolLevelAsPlayedTest, LevelPrintsTheLevelPlayPlays) {
    const SeededLevel& s = GetParam();
    const std::string seeded = SeededArgs(s);
    ToolSession level, play;
    ASSERT_EQ(level.Run("level" + seeded), 0) << level.output.substr(0, 2000);
    ASSERT_EQ(play.Run("play --steps 3 --every 1" + seeded), 0) << play.output.substr(0, 2000);

    float entranceX = 0, entranceY = 0;
    int built = -1;
    ASSERT_TRUE(LevelEntrance(level.output, entranceX, entranceY, built));
    EXPECT_TRUE(IsSpecial(level.output, s.special));

    // The step that built the level, as play prints it.
    const size_t playing = play.output.find(" PLAYING ");
    ASSERT_NE(playing, std::string::npos) << play.output;
    const std::string line = play.output.substr(playing, play.output.find('\n', playing) - playing);
    int listed = -1;
    float playerX = 0, playerY = 0;
    ASSERT_NE(line.find("entities"), std::string::npos) << line;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("entities"), "entities %d", &listed), 1) << line;
    ASSERT_NE(line.find("p0 ("), std::string::npos) << line;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("p0 ("), "p0 ( %f, %f)", &playerX, &playerY), 2) << line;
    EXPECT_EQ(listed, built) << line << "\n" << level.output.substr(0, 200);
    EXPECT_FLOAT_EQ(playerX, entranceX) << line;
    EXPECT_FLOAT_EQ(playerY, entranceY) << line;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ToolLevelAsPlayedTest, ::testing::ValuesIn(kSeededLevels));

}  // namespace

// tarvtool world draws the level that tarvtool level prints (and play plays),
// a special one too: both start the run through the game's loader.
const SeededLevel kWorldLevels[] = {
    {21, 2}, {13, 12}, {41, 6, "--castle"}, {17, 7, "--worm"}, {29, 11, "--mothership"}, {46, 6, "--lake"}};

class ToolWorldAsLevelTest : public ::testing::TestWithParam<SeededLevel> {};

TEST_P(ToolWorldAsLevelTest, WorldDrawsTheLevelLevelPrints) {
    const SeededLevel& s = GetParam();
    const std::string seeded = SeededArgs(s);
    ToolSession level, world;
    ASSERT_EQ(level.Run("level" + seeded), 0) << level.output.substr(0, 2000);
    ASSERT_EQ(world.Run("world --out world.png" + seeded), 0) << world.output.substr(0, 2000);
    float entranceX = 0, entranceY = 0;
    int built = -1;
    ASSERT_TRUE(LevelEntrance(level.output, entranceX, entranceY, built));

    const size_t drawn = world.output.find("world: level ");
    ASSERT_NE(drawn, std::string::npos) << world.output.substr(0, 2000);
    const std::string line = world.output.substr(drawn, world.output.find('\n', drawn) - drawn);
    float x = 0, y = 0;
    int entities = -1;
    ASSERT_NE(line.find("entrance at ("), std::string::npos) << line;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("entrance at ("), "entrance at (%f, %f), %d entities", &x,
                          &y, &entities),
              3)
        << line;
    EXPECT_FLOAT_EQ(x, entranceX) << line << "\n" << level.output.substr(0, 200);
    EXPECT_FLOAT_EQ(y, entranceY) << line;
    EXPECT_EQ(entities, built) << line << "\n" << level.output.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ToolWorldAsLevelTest, ::testing::ValuesIn(kWorldLevels));
