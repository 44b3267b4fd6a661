// Levels as a player first sees them, drawn every step through the game's own
// frame (DrawGameFrame, as the main loop draws) on the OpenGL device
// (offscreen driver): the first level at its entrance, a level of the ice
// caves and a dark level lit only by the torch at its entrance and the
// player's own light, each from a fixed build seed, compared with
// tests/goldens/level_<name>.png. Nothing here lights the frame by hand.
// Set TARVOXEN_UPDATE_GOLDENS=1 to write the goldens anew after an intended
// change of the passes, the levels or the art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "platform/headless/Headless.h"
#include "tests/support/DrivenScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/EndingDriver.h"

namespace {

struct LevelCase {
    const char* name;
    int32_t level;      // the level the loader builds
    uint32_t seed;      // the build seed
    bool dark = false;  // the level must come out dark (a long last level makes it possible)
};

const LevelCase kLevelFrameCases[] = {
    {"first_entrance", 1, 1},
    {"ice_caves", 9, 1},
    {"dark_with_lamp", 2, 12, true},
};

class LevelFramesPixelTest : public testing_support::DrivenSceneTest,
                             public testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        OpenDriven("level frames pixel test", "tarvoxen-level-frames");
        if (HasFatalFailure()) return;
        // A run started here never passed the intro, whose own fade leaves
        // the frame's fade clear.
        gGame->screenFade = 0.0f;
    }
    void TearDown() override { CloseDriven(); }

    // Loads the level from the seed and plays until its iris has opened and
    // the level's name has been shown a while, drawing every step.
    bool Reach(int32_t level, uint32_t seed) {
        Game& g = *gGame;
        drive->StartRunToDie(seed);
        g.levelNumber = level - 1;  // the loader goes on to the next level
        if (!drive->StepUntil([&] { return g.state == STATE_PLAYING && g.levelNumber == level; }, 600))
            return false;
        for (int i = 0; i < 150 && g.state != STATE_PLAYING; ++i) drive->Step();
        return drive->StepUntil(
            [&] {
                DrawGameFrame();
                return g.state == STATE_PLAYING && g.irisRadius >= kIrisOpen && ++framesAfterOpen >= 60;
            },
            400);
    }

    int framesAfterOpen = 0;
};

TEST_P(LevelFramesPixelTest, TheLevelAsAPlayerSeesIt) {
    const LevelCase& c = GetParam();
    Game& g = *gGame;
    uint32_t seed = c.seed;
    if (c.dark) {
        // A dark level needs the last level to have taken 20 seconds and one
        // roll in twelve; the case's seed is the first from 1 whose roll comes
        // up, and a change of the draws moves on to the next that does.
        bool found = false;
        for (seed = c.seed; seed < c.seed + 200 && !found; ++seed) {
            g.lastLevelTimeMs = 60000;
            // What a try left behind would make the next one a special level.
            g.darkLevelUsed = g.lockedChestLevel = g.lockedChestPlaced = 0;
            framesAfterOpen = 0;
            ASSERT_TRUE(Reach(c.level, seed)) << "seed " << seed;
            found = g.darkLevel != 0;
        }
        ASSERT_TRUE(found) << "no seed of 200 builds a dark level " << c.level;
        EXPECT_EQ(seed - 1, c.seed) << "the dark level now comes from another seed";
        EXPECT_EQ(g.cameraLight, nullptr) << "a dark level has no light following the camera";
    } else {
        ASSERT_TRUE(Reach(c.level, seed));
        ASSERT_EQ(g.darkLevel, 0);
        ASSERT_NE(g.cameraLight, nullptr);
    }
    ASSERT_NE(g.players[0], nullptr);
    DrawGameFrame();
    ExpectSceneGolden(std::string("level_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFramesPixelTest, testing::ValuesIn(kLevelFrameCases),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
