// tarvtool play --whole drives a whole run through the pad to each ending:
// the first ending by level 16's door, which opens only once the pad-driven
// player has lured Olmec into the lava, and the hell ending by level 16's
// floor exit and level 20's door, which opens only once the player has shot
// King Yama's hands and head with the pad. The tool runs as a user runs it,
// from a working folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Road {
    const char* name;
    const char* args;
    const char* bossLine;  // the door the pilot must have opened, as the tool reports it
    const char* lastLevel;
};

const Road kRoads[] = {
    {"first_ending", "play --whole --seed 2 --steps 60000 --every 100000", "Olmec's door opened after ", "level 16"},
    {"hell_ending", "play --whole --hell --seed 2 --steps 80000 --every 100000", "King Yama's after ", "level 20"},
};

class ToolWholeRunTest : public ::testing::TestWithParam<Road> {};

TEST_P(ToolWholeRunTest, ReachesTheEndingThroughThePad) {
    const Road& road = GetParam();
    const fs::path built = fs::path(TARVOXEN_DATA_DIR).parent_path();
    std::string pattern = (fs::temp_directory_path() / "tarvtool-road-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path work = pattern;
    const fs::path log = work / "log.txt";
    const std::string command = "cd '" + work.string() + "' && HOME='" + work.string() + "' XDG_DATA_HOME='" +
                                work.string() + "' '" + (built / "tarvtool").string() + "' " + road.args + " > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(work);
    ASSERT_EQ(status, 0) << output.substr(0, 4000);

    // The run ends back at the main menu, after the ending's scenes.
    EXPECT_NE(output.find("play: MAINMENU after "), std::string::npos) << output.substr(output.size() - 3000);
    for (const char* scene : {"ENDING_INSIDE", "ENDING_VOLCANO", "ENDING_OUTSIDE", "ENDING_TREASURE"})
        EXPECT_NE(output.find(std::string("play: first ") + scene), std::string::npos) << scene;
    // The boss's door was opened by the fight, some steps into its level.
    const size_t at = output.find(road.bossLine);
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::atoi(output.c_str() + at + std::strlen(road.bossLine)), 0) << output.substr(at, 200);
    // The ending came from the last level of the road.
    EXPECT_NE(output.find(std::string("ENDING_INSIDE    sub 13  ") + road.lastLevel), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Roads, ToolWholeRunTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
