// The developer tool run against a played install: a copy of the build's game
// (the tool beside its Data/) with a configuration of its own and a save in
// the player's save folder. Each command of a table runs from a working folder
// of its own; afterwards the install's configuration, its save files and its
// folders are byte for byte and entry for entry as they were, and what the
// command writes by default lands in the working folder. Whatever texts a
// command prints come from the game's text tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/SaveData.h"
#include "game/SaveFile.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry under a folder with its size and last write (links as links).
std::map<std::string, std::string> Listing(const fs::path& root) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::directory_entry& e = *it;
        std::string what = e.is_symlink()     ? "link"
                           : e.is_directory() ? "folder"
                                              : std::to_string(e.file_size());
        if (!e.is_symlink() && !e.is_directory())
            what += " @" + std::to_string(e.last_write_time().time_since_epoch().count());
        entries[fs::relative(e.path(), root).string()] = what;
    }
    return entries;
}

// A configuration nobody would get from the built-in values: full screen
// 1920 x 1080, Italian, low effects, no shadows, the other HUD, 60 Hz.
constexpr const char* kPlayedConfig =
    "Windowed: 0\nScreen_Width: 1920\nScreen_Height: 1080\nLanguage: 3\nFullscreen_Effects: 1\n"
    "Dynamic_Shadows: 0\nPro_HUD: 1\nPreferred_Refresh_Rate: 60\n";

struct ToolRun {
    const char* name;
    const char* args;
    const char* writes;  // the file the command writes in the working folder, or ""
    // {saves} in args stands for the player's save folder.
};

const ToolRun kRuns[] = {
    {"play", "play --steps 600 --every 300", ""},
    {"play_whole_to_the_ending", "play --whole --steps 40000 --every 5000", ""},
    {"ending", "ending", ""},
    {"ending_hell", "ending --hell", ""},
    {"steps_from_start_up", "steps --count 400", ""},
    {"world", "world --level 2", "world.png"},
    {"save_default_into_a_folder_given", "save --default fresh", "fresh/tarvoxen_save.sav"},
    {"item_walked_by", "item --type 107 --player --steps 60", ""},
    {"item_with_a_message", "item --type 188 --counter-a 100 --steps 5", ""},  // the prize wheel's result
    {"create", "create --type 1001", ""},
    {"scene", "scene --name camp --steps 30", ""},
    {"level", "level --level 5 --seed 3", ""},
    {"save_folder", "save --folder {saves}", ""},
};

class ToolInstallTest : public ::testing::TestWithParam<ToolRun> {
protected:
    void SetUp() override {
        const fs::path built = fs::path(TARVOXEN_DATA_DIR).parent_path();
        ASSERT_TRUE(fs::exists(built / "tarvtool")) << "the tool is built beside Data/ in " << built;
        std::string pattern = (fs::temp_directory_path() / "tarvtool-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        install = root / "game";
        work = root / "work";
        saves = root / "share" / "tarvoxen";
        fs::create_directories(install);
        fs::create_directories(work / "saves");
        // The game's files linked (an in-place write would show in their times),
        // the files a game writes copied.
        fs::copy(built / "Data", install / "Data",
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
        fs::copy_file(built / "tarvtool", install / "tarvtool");
        fs::remove(install / "Data" / "config.txt");
        std::ofstream(install / "Data" / "config.txt", std::ios::binary) << kPlayedConfig;

        SaveData played;
        played.SetDefaults();
        played.plays = 7;
        played.wins = 2;
        played.campProgress = 2;
        played.deepestLevel = 11;
        SetSaveFolder(saves.string());
        ASSERT_TRUE(WriteSaveBlock(played));
        played.plays = 8;
        ASSERT_TRUE(WriteSaveBlock(played));  // a .bak beside the .sav
        SetSaveFolder("Data");
        ASSERT_TRUE(fs::exists(saves / "tarvoxen_save.bak"));
        installBefore = Listing(install);
        savesBefore = Listing(saves);
        currentBefore = ReadAll(saves / "tarvoxen_save.sav");
        backupBefore = ReadAll(saves / "tarvoxen_save.bak");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root, install, work, saves;
    std::map<std::string, std::string> installBefore, savesBefore;
    std::string currentBefore, backupBefore;
};

TEST_P(ToolInstallTest, LeavesTheInstallsConfigurationAndSaveAsTheyWere) {
    const ToolRun& run = GetParam();
    const fs::path log = root / "log.txt";
    std::string args = run.args;
    if (const size_t at = args.find("{saves}"); at != std::string::npos) args.replace(at, 7, saves.string());
    const std::string command = "cd '" + work.string() + "' && HOME='" + root.string() + "' XDG_DATA_HOME='" +
                                (root / "share").string() + "' '" + (install / "tarvtool").string() + "' " +
                                args + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadAll(log);
    EXPECT_EQ(status, 0) << run.args << ":\n" << output.substr(0, 4000);
    // The texts the game shows come from its text tables.
    EXPECT_EQ(output.find("STRING_NOT_FOUND"), std::string::npos) << run.args;

    EXPECT_EQ(ReadAll(install / "Data" / "config.txt"), kPlayedConfig) << run.args;
    EXPECT_EQ(ReadAll(saves / "tarvoxen_save.sav"), currentBefore) << run.args << ": the player's save";
    EXPECT_EQ(ReadAll(saves / "tarvoxen_save.bak"), backupBefore) << run.args << ": the player's backup";
    EXPECT_EQ(Listing(install), installBefore) << run.args << ": the install's folders";
    EXPECT_EQ(Listing(saves), savesBefore) << run.args << ": the save folder";
    if (run.writes[0]) {
        EXPECT_TRUE(fs::exists(work / run.writes)) << run.args << " writes where it is run";
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ToolInstallTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
