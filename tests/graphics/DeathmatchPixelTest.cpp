// The deathmatch screens as the game draws them on the OpenGL device
// (offscreen driver), each reached from a freshly built game through the real
// states with scripted pads (the same drive as tarvtool arena --screen) and
// drawn by the game's own frame, compared with
// tests/goldens/deathmatch_<name>.png: the arena choice on a locked group, the
// rules page, a round in an arena of each theme, a blast in a round and the
// results after a round, each lit as the game lights it (a round by the light
// that follows the camera). Set TARVOXEN_UPDATE_GOLDENS=1 to write the goldens anew after an
// intended change of a screen, an arena or the art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Config.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "platform/headless/Headless.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/DeathmatchDriver.h"
#include "tools/devtool/EndingDriver.h"

namespace {

struct ScreenCase {
    const char* name;    // of the golden
    const char* screen;  // as DriveToScreen takes it
    int arena;
};

const ScreenCase kCases[] = {
    {"arenaselect_locked", "arenaselect", 0},
    {"arenaselect_ice", "arenaselect-ice", 0},
    {"rules", "rules", 2},
    {"round_mines", "round", 0},         // MINES1: players in the top row, the spike row
    {"round_blast", "blast", 0},         // MINES1: the fire and smoke of a blast at the top right
    {"round_jungle", "round", 11},       // LUSH4
    {"round_jungle_top", "round", 12},   // LUSH5: players in the top row
    {"round_ice", "round", 16},          // ICE1
    {"round_temple", "round", 26},       // TEMPLE3
    {"round_hell", "round", 39},         // HELL8
    {"round_worm", "round", 40},         // SPECIAL1
    {"round_mothership", "round", 46},   // SPECIAL7
    {"round_dark_temple", "round", 52},  // DLC_1_5
    {"round_hive", "round", 69},         // DLC_3_6
    {"round_gold", "round", 71},         // DLC_3_8
    {"results", "results", 1},
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathmatchPixelTest : public testing_support::GlSceneTest,
                            public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        OpenScene("deathmatch pixel test");
        if (HasFatalFailure()) return;
        // A save of its own: what another test saved never changes these screens.
        saves = std::filesystem::temp_directory_path() /
                ("tarvoxen-deathmatch-pixels-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        SetSaveFolder(saves.string());
        scripted.input.PlugPad(0);
        drawn = std::make_unique<ending_drive::ScriptedInputBackend>(*backend, scripted.input);
        platform::Install(drawn.get());
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        // English, as if chosen at start-up: no language choice stands over the menus.
        Config::language = 0;
        gGame->language = 0;
        gGame->userInterface->languageChoiceOpen = 0;
        gGame->LoadStrings();
        menu_screens::LoadStartUpTextures();
        gCamera->x = 10.0f;
        gCamera->y = 6.0f;
        SeedRandom(1);
        gGame->fixedBuildSeed = 1;
    }
    void TearDown() override {
        platform::Install(backend.get());
        CloseScene();
        SetSaveFolder("Data");
        std::filesystem::remove_all(saves);
    }

    std::filesystem::path saves;
    platform::HeadlessBackend scripted;  // only its scripted input is used
    std::unique_ptr<ending_drive::ScriptedInputBackend> drawn;
};

TEST_P(DeathmatchPixelTest, TheScreenAsTheGameDrawsIt) {
    const ScreenCase& c = GetParam();
    ASSERT_TRUE(dm_drive::DriveToScreen(c.screen, c.arena, scripted.input))
        << "the game did not reach " << c.name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(dm_drive::DrawScreenFrame(width, height, rgba));
    testing_support::ExpectGolden("deathmatch_" + std::string(c.name),
                                  testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720),
                                  1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Screens, DeathmatchPixelTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
