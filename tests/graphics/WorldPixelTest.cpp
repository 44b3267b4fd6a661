// One whole world frame drawn by the world render passes on the OpenGL device
// (offscreen video driver), compared with tests/goldens/world_frame.png: the
// developer tool's ASCII cave with the game's own tile atlas, water, back walls
// and backdrop, ice of the reflective layer, a tuft, a figure, a crate, a lamp
// behind the tiles and the camera light. Set TARVOXEN_UPDATE_GOLDENS=1 to write the golden anew
// after an intended change of the passes or the art.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/WorldRender.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/WorldFrame.h"

namespace {

class WorldPixelTest : public testing_support::GlSceneTest {
protected:
    void SetUp() override {
        OpenScene("world pixel test");
        if (HasFatalFailure()) return;
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->textureManager->LoadPack();
        gGame->InitScene();
    }
    void TearDown() override { CloseScene(); }
};

TEST_F(WorldPixelTest, CaveFrameMatchesTheGolden) {
    std::vector<uint8_t> pixels;
    {
        world_frame::Scene scene;
        scene.Build(world_frame::DefaultMap());
        int width = 0, height = 0;
        ASSERT_TRUE(scene.Draw(width, height, pixels));
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
        // Every entity of the map is in view (with the backdrop's pieces), and
        // the ice went to its own list.
        EXPECT_GE(gGame->entityList->visibleCount, 5);
        EXPECT_GT(LayerList(TILE_LIST_REFLECTIVE_LAYER).count, 0);
    }
    // The middle of the cave: the ledge with the figure, the pool, the pillar
    // lit by the lamp and the ice with the crate.
    const std::vector<uint8_t> crop =
        testing_support::CropTarget(RenderState::altSceneTarget, 256, 192, 896, 448);
    testing_support::ExpectGolden("world_frame", crop, 896, 448);
}

}  // namespace
