/*
 * Checks how display and option settings travel between Data/config.txt and the static Config
 * values, in both directions. Reading takes values by their position in the text, puts defaults in
 * place of unusable ones and fits a full-screen size to the modes the window backend lists.
 * Writing stores eight pairs by way of a temporary file. Config outlives a single test, so the
 * fixture resets it first, and a test must set its modes and files before it calls ReadConfig.
 * File failures arrive as FatalErrorException, whose message is compared.
 */
#include <gtest/gtest.h>

#include "engine/Config.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

class ConfigTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Without this, values left by an earlier test would show through wherever a case expects
        // a default, as "Empty" does with 1280, 720, -1, 2, 1, 0, 0.
        Config::ResetToBuiltIn();
    }
    ScratchFolder folder;
};

TEST_F(ConfigTest, MissingFileWritesTheDefaultFourPairs) {
    ReadConfig();
    EXPECT_EQ(ReadText("Data/config.txt"),
              "Windowed:\n1\nScreen_Width:\n1280\nScreen_Height:\n720\nLanguage:\n-1\n");
    // The new file says windowed, but this run keeps the built-in full screen.
    EXPECT_EQ(Config::windowed, 0);
    EXPECT_EQ(Config::screenWidth, 1280);
    EXPECT_EQ(Config::screenHeight, 720);
}

TEST_F(ConfigTest, MissingFileWithout720pModeFallsBackTo1080p) {
    // With only 1920x1080 listed, the default 1280x720 cannot be used full screen, so the larger
    // size is taken even though no file was there to read.
    backend.window.modes = {{1920, 1080, 60}};
    ReadConfig();
    EXPECT_EQ(Config::windowed, 0);
    EXPECT_EQ(Config::screenWidth, 1920);
    EXPECT_EQ(Config::screenHeight, 1080);
}

TEST_F(ConfigTest, UnwritableFolderIsFatal) {
    // With its folder gone the default file cannot be created, which must end in a fatal error and
    // not in a silent run on defaults.
    std::filesystem::remove_all("Data");
    try {
        ReadConfig();
        FAIL() << "no fatal error";
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(e.message, "Error generating config data.");
    }
}

// The numbers are the Config values expected after parsing the text, not the numbers written in
// it.
struct ParseCase {
    const char* name;
    const char* text;
    int windowed, width, height, language, effects, shadows, proHud, refresh;
};

class ConfigParse : public ConfigTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ConfigParse, ValuesByPosition) {
    const ParseCase& c = GetParam();
    // The parser is called directly, with no file involved, so these cases test only how text
    // becomes values.
    ParseConfigText(c.text);
    EXPECT_EQ(Config::windowed, c.windowed);
    EXPECT_EQ(Config::screenWidth, c.width);
    EXPECT_EQ(Config::screenHeight, c.height);
    EXPECT_EQ(Config::language, c.language);
    EXPECT_EQ(Config::fullscreenEffects, c.effects);
    EXPECT_EQ(Config::dynamicShadows, c.shadows);
    EXPECT_EQ(Config::proHud, c.proHud);
    EXPECT_EQ(Config::preferredRefreshRate, c.refresh);
}

// Lines are taken in pairs and only the second of a pair counts, so misspelt keys still work.
// Windowed and shadows turn any nonzero number here into 1 (5 and 7 do), while Pro HUD accepts
// only 1, so 2 gives 0. A bad value falls back alone: "800px" leaves the width at 1280 while the
// height still becomes 600. Language 9, effects -1 and rate -60 give -1, 2 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigParse,
    ::testing::Values(
        ParseCase{"ThreePairs", "Windowed:\n1\nScreen_Width:\n1000\nScreen_Height:\n700\n", 1, 1000, 700, -1,
                  2, 1, 0, 0},
        ParseCase{
            "AllEight",
            "Windowed:\n0\nScreen_Width:\n1920\nScreen_Height:\n1080\nLanguage:\n3\nFullscreen_Effects:\n1\n"
            "Dynamic_Shadows:\n0\nPro_HUD:\n1\nPreferred_Refresh_Rate:\n144\n",
            0, 1920, 1080, 3, 1, 0, 1, 144},
        ParseCase{"ProHudOnlyOnOne", "W:\n1\nA:\n800\nB:\n600\nL:\n0\nE:\n2\nS:\n7\nP:\n2\n", 1, 800, 600, 0,
                  2, 1, 0, 0},
        ParseCase{"MisspeltKeys", "Windowd\n5\nWidht\n1024\nHieght\n768\nLang\n4\n", 1, 1024, 768, 4, 2, 1, 0,
                  0},
        ParseCase{"KeyWithoutValueAtEnd", "W:\n1\nA:\n800\nB:\n600\nLanguage:\n", 1, 800, 600, -1, 2, 1, 0,
                  0},
        ParseCase{"Garbage", "\x01\x02 garbage \xff\xfe", 0, 1280, 720, -1, 2, 1, 0, 0},
        ParseCase{"Empty", "", 0, 1280, 720, -1, 2, 1, 0, 0},
        ParseCase{"ZeroAndNegativeSizes", "W:\n1\nA:\n0\nB:\n-720\n", 1, 1280, 720, -1, 2, 1, 0, 0},
        ParseCase{"HugeSizes", "W:\n1\nA:\n99999999999\nB:\n2147483647\n", 1, 1280, 720, -1, 2, 1, 0, 0},
        ParseCase{"OutOfRangeOptions", "W:\n1\nA:\n800\nB:\n600\nL:\n9\nE:\n-1\nS:\n1\nP:\n1\nR:\n-60\n", 1,
                  800, 600, -1, 2, 1, 1, 0},
        ParseCase{"NumberWithJunk", "W:\n1\nA:\n800px\nB:\n600\n", 1, 1280, 600, -1, 2, 1, 0, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The first three numbers go into the file, modes is what the display offers, and the expect
// fields are what Config must hold after reading.
struct ModeCase {
    const char* name;
    int windowed, width, height;
    std::vector<platform::DisplayMode> modes;
    int expectWindowed, expectWidth, expectHeight;
};

class ConfigModes : public ConfigTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ConfigModes, FullScreenFallbackChain) {
    const ModeCase& c = GetParam();
    backend.window.modes = c.modes;
    WriteText("Data/config.txt", "Windowed:\n" + std::to_string(c.windowed) + "\nScreen_Width:\n" +
                                     std::to_string(c.width) + "\nScreen_Height:\n" +
                                     std::to_string(c.height) + "\nLanguage:\n0\n");
    ReadConfig();
    EXPECT_EQ(Config::windowed, c.expectWindowed);
    EXPECT_EQ(Config::screenWidth, c.expectWidth);
    EXPECT_EQ(Config::screenHeight, c.expectHeight);
}

const std::vector<platform::DisplayMode> kBothModes = {{1920, 1080, 60}, {1280, 720, 60}};

// A windowed size is kept without a matching mode. In full screen a listed size is kept, otherwise
// 1280x720 is tried and then 1920x1080. If neither is listed, as with only 800x600, the game
// switches to a window of 1280x720.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigModes,
    ::testing::Values(ModeCase{"WindowAnySize", 1, 1000, 700, kBothModes, 1, 1000, 700},
                      ModeCase{"FullScreenKnownMode", 0, 1920, 1080, kBothModes, 0, 1920, 1080},
                      ModeCase{"UnknownFallsTo720p", 0, 1000, 700, kBothModes, 0, 1280, 720},
                      ModeCase{"UnknownFallsTo1080p", 0, 1000, 700, {{1920, 1080, 60}}, 0, 1920, 1080},
                      ModeCase{"NoModeOpensAWindow", 0, 1000, 700, {{800, 600, 60}}, 1, 1280, 720}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, WriteConfigStoresAllEightPairsAndReadsBack) {
    Config::windowed = 1;
    Config::screenWidth = 1600;
    Config::screenHeight = 900;
    Config::preferredRefreshRate = 75;
    // The four arguments are language, effects, shadows and Pro HUD, in that order. The window
    // mode, size and refresh rate are taken from Config, which is why they are set above.
    WriteConfig({2, 1, 0, 1});
    EXPECT_EQ(ReadText("Data/config.txt"),
              "Windowed:\n1\nScreen_Width:\n1600\nScreen_Height:\n900\nLanguage:\n2\nFullscreen_Effects:\n1\n"
              "Dynamic_Shadows:\n0\nPro_HUD:\n1\nPreferred_Refresh_Rate:\n75\n");
    // Clearing Config first proves that the values below come from the file; otherwise 1600 and 75
    // would still be there from the lines above.
    Config::ResetToBuiltIn();
    ReadConfig();
    EXPECT_EQ(Config::screenWidth, 1600);
    EXPECT_EQ(Config::language, 2);
    EXPECT_EQ(Config::proHud, 1);
    EXPECT_EQ(Config::preferredRefreshRate, 75);
}

TEST_F(ConfigTest, FailedRewriteKeepsTheOldFile) {
    WriteText("Data/config.txt", "Windowed:\n1\nScreen_Width:\n800\nScreen_Height:\n600\n");
    std::filesystem::create_directories("Data/config.txt.new");  // the temporary file cannot be made
    try {
        WriteConfig({0, 2, 1, 0});
        FAIL() << "no fatal error";
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(e.message, "Error saving config data.");
    }
    // The old text must survive whole, so the existing file may not be touched until the temporary
    // one has been written.
    EXPECT_EQ(ReadText("Data/config.txt"), "Windowed:\n1\nScreen_Width:\n800\nScreen_Height:\n600\n");
}
