// Olmec's introduction as the game draws it on the OpenGL device (offscreen
// driver): level 16 built from a fixed seed, the camera resting on the stone
// head while the second piece flies off it to the right and its court waits
// by the entrance, compared with tests/goldens/olmec_intro.png. Set
// TARVOXEN_UPDATE_GOLDENS=1 to write the golden anew after an intended change
// of the scene, the passes or the art.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/WorldRender.h"
#include "items/EntityItem.h"
#include "platform/headless/Headless.h"
#include "tests/support/DrivenScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/EndingDriver.h"

namespace {

class OlmecPixelTest : public testing_support::DrivenSceneTest {
protected:
    void SetUp() override { OpenDriven("olmec pixel test", nullptr); }
    void TearDown() override { CloseDriven(); }
    const EntityItem* Intro() const {
        const EntityList& list = *gGame->entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_OLMEC_INTRO)
                return static_cast<const EntityItem*>(list.entities[i]);
        return nullptr;
    }
};

TEST_F(OlmecPixelTest, TheSecondPieceFliesOffTheStoneHead) {
    // Every step drawn, as the main loop draws them.
    drive->runFrames = false;
    drive->onStep = [](const Game&) {
        gGame->AdvanceTimers(1.0 / 60.0);
        DrawGameFrame();
    };
    gGame->screenFade = 0.0f;  // the start-up's intro leaves the frame's own fade clear
    gGame->levelNumber = 15;
    drive->StartRunToDie(1);
    ASSERT_TRUE(drive->StepUntil(
        [&] { return gGame->levelNumber == 16 && Intro() && Intro()->counterA >= 330; }, 800));
    EXPECT_EQ(gGame->subState, SUB_OLMEC_SCENE);
    ASSERT_NE(gCamera->target, nullptr);
    EXPECT_EQ(gCamera->target->type, TYPE_OLMEC);
    ExpectSceneGolden("olmec_intro");
}

}  // namespace
