// The save survives the process being killed at any moment: a child process
// writes saves in a loop and is killed with SIGKILL at random times; after each
// kill the game's own loader finds a whole save, the one before or the one
// being written, never none and never a mix of two. The tests kill it 20
// times; TARVOXEN_SAVE_KILLS=100 makes the longer run and its figures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "game/SaveData.h"
#include "game/SaveFile.h"
#include "tests/game/GameFixture.h"

namespace {

class SaveKillTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        folder = std::filesystem::absolute("kill-saves");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetSaveFolder(folder.string());
    }
    void TearDown() override {
        SetSaveFolder("Data");
        std::filesystem::remove_all(folder);
        GameFixture::TearDown();
    }
    // A block whose fields agree with each other: a save torn between two
    // writes shows fields of different generations.
    static SaveData Generation(int32_t n) {
        SaveData block;
        block.SetDefaults();
        block.plays = n;
        block.wins = n;
        block.deaths = n;
        block.bestTimeMs = n * 7;
        return block;
    }
    std::filesystem::path folder;
};

int KillsAsked() {
    const char* asked = std::getenv("TARVOXEN_SAVE_KILLS");
    const int kills = asked ? std::atoi(asked) : 0;
    return kills > 0 ? kills : 20;
}

TEST_F(SaveKillTest, AKilledWriterAlwaysLeavesAWholeSaveBehind) {
    ASSERT_TRUE(WriteSaveBlock(Generation(1)));
    std::mt19937 random(20261215);
    int32_t firstOfRound = 2;
    const int kills = KillsAsked();
    std::array<int, 3> foundIn{};  // the current file, the backup, the one being written
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int32_t start = firstOfRound;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = start;; ++n) WriteSaveBlock(Generation(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        game().saveData = SaveData{};
        game().saveData.SetDefaults();
        game().saveUnwritten = 0;
        const SaveSource source = LoadSave();
        ASSERT_NE(source, SaveSource::NONE) << "no save left";
        ASSERT_TRUE(source == SaveSource::CURRENT || source == SaveSource::BACKUP ||
                    source == SaveSource::WRITING);
        ++foundIn[static_cast<int>(source)];
        const SaveData& loaded = game().saveData;
        EXPECT_EQ(loaded.wins, loaded.plays) << "a torn save";
        EXPECT_EQ(loaded.deaths, loaded.plays) << "a torn save";
        EXPECT_EQ(loaded.bestTimeMs, loaded.plays * 7) << "a torn save";
        EXPECT_GE(loaded.plays, 1);
        // The next writer goes on from what was found.
        firstOfRound = std::max(firstOfRound, loaded.plays + 1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%d kills in %.1f s: whole saves found in the current file %d, the backup %d, the one being "
        "written %d; %d saves written and kept\n",
        kills, seconds, foundIn[0], foundIn[1], foundIn[2], firstOfRound - 2);
}

}  // namespace
