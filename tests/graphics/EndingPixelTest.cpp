// The closing tableau of the ending as the game draws it on the OpenGL device
// (offscreen driver): the carriers taking the treasure away behind the players
// while a page of the end credits slides in, compared with
// tests/goldens/ending_credits.png. The game is driven through its own states
// by the developer tool's ending driver. Set TARVOXEN_UPDATE_GOLDENS=1 to write
// the golden anew after an intended change of the scene, the screen or the art.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/App.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "platform/headless/Headless.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/EndingDriver.h"

namespace {

class EndingPixelTest : public testing_support::GlSceneTest {
protected:
    void SetUp() override {
        OpenScene("ending pixel test");
        if (HasFatalFailure()) return;
        scripted.input.PlugPad(0);
        drawn = std::make_unique<ending_drive::ScriptedInputBackend>(*backend, scripted.input);
        platform::Install(drawn.get());
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->language = 0;  // English, as if chosen at start-up
        gGame->LoadStrings();
        RunLoadingStage(0);
        RunLoadingStage(2);
        SeedRandom(1);
        gGame->fixedBuildSeed = 1;
        drive = std::make_unique<ending_drive::Driver>(*gGame, scripted.input.Pad(0));
        drive->JoinPlayers(1);
        drive->skipCredits = false;
    }
    void TearDown() override {
        drive.reset();
        platform::Install(backend.get());
        CloseScene();
    }

    platform::HeadlessBackend scripted;  // only its scripted input is used
    std::unique_ptr<ending_drive::ScriptedInputBackend> drawn;
    std::unique_ptr<ending_drive::Driver> drive;
};

TEST_F(EndingPixelTest, ACreditsPageOverTheClosingTableau) {
    drive->TakeTheLastExit(16, 12345);
    ASSERT_TRUE(drive->StepUntilState(STATE_ENDING_INSIDE, 200));
    // On from the chamber straight to the closing tableau, as the score scroll leaves it.
    gGame->state = STATE_ENDING_TREASURE;
    gGame->subState = SUB_ENTER;
    ASSERT_TRUE(drive->StepUntil(
        [&] { return gGame->userInterface->creditsPage == 1 && gGame->userInterface->creditsTimer > 150; },
        1500));
    // The start-up's intro leaves the frame's own fade clear; this run never saw it.
    gGame->screenFade = 0.0f;
    gGame->RebuildRenderBatches();
    BuildVisibleList();
    BuildLayerLists();
    RenderScene();
    const std::vector<uint8_t> frame =
        testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720);
    testing_support::ExpectGolden("ending_credits", frame, 1280, 720);
}

TEST_F(EndingPixelTest, TheClosingThanksOverTheBlackBackdrop) {
    drive->TakeTheLastExit(16, 12345);
    ASSERT_TRUE(drive->StepUntilState(STATE_ENDING_INSIDE, 200));
    gGame->state = STATE_ENDING_TREASURE;
    gGame->subState = SUB_ENTER;
    UserInterface& ui = *gGame->userInterface;
    ASSERT_TRUE(drive->StepUntil([&] { return ui.creditsPage == 1; }, 1500));
    // On to the last page, which runs to its end; the walkers then walk off
    // and cue the closing line.
    ui.creditsPage = 19;
    ui.creditsTimer = 1;
    ASSERT_TRUE(drive->StepUntil([&] { return gGame->subState == SUB_CREDITS_DONE; }, 600));
    ASSERT_TRUE(drive->StepUntil([&] { return ui.endCreditsTicks >= 660; }, 1500));
    gGame->screenFade = 0.0f;
    gGame->RebuildRenderBatches();
    BuildVisibleList();
    BuildLayerLists();
    RenderScene();
    const std::vector<uint8_t> frame =
        testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720);
    testing_support::ExpectGolden("ending_credits_thanks", frame, 1280, 720);
}

}  // namespace
