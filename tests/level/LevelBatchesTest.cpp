// The level's grids as the batch builders see them: every placed tile, its
// decorations, a flesh block's jiggle grids and the lights.
#include <gtest/gtest.h>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelBatches.h"

namespace {

// An entity list holding one lamp, left before the lamp is destroyed.
class LevelBatchesTest : public testing::Test {
protected:
    LevelBatchesTest() {
        lamp.castsLight = 1;
        lamp.lightRadius = 3;
        list.lights[0] = &lamp;
        list.lightCount = 1;
    }
    ~LevelBatchesTest() override {
        list.lights[0] = nullptr;
        list.lightCount = 0;
    }
    Entity lamp{2, 2, 1, 1};
    EntityList list;
};

TEST_F(LevelBatchesTest, CopiesTilesDecorationsJiggleAndLights) {
    Level level;
    EntityFloor rock(3, 4), flesh(5, 6), decoration(3, 4.5f), wall(1, 1);
    rock.uvRect[2] = 0.25f;
    rock.facingLeft = 1;
    rock.decorationSlots[2] = &decoration;
    decoration.depth = 12;
    flesh.isJiggly = 1;
    flesh.jiggleGrids[0][1][2] = 0.5f;
    flesh.jiggleGrids[2][1][2] = -0.25f;
    level.tiles[10] = &rock;
    level.tiles[11] = &flesh;
    level.backTiles[7] = &wall;

    LevelBatches batches;
    batches.Gather(level, &list);
    const BatchScene scene = batches.Scene(1, 2);
    ASSERT_EQ(scene.front.count, kGridCells);
    const BatchTile* r = scene.front.cells[10];
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->x, 3);
    EXPECT_FLOAT_EQ(r->uvRect[2], 0.25f);
    EXPECT_EQ(r->facingLeft, 1);
    ASSERT_NE(r->decorationSlots[2], nullptr);
    EXPECT_FLOAT_EQ(r->decorationSlots[2]->depth, 12);
    EXPECT_EQ(r->decorationSlots[0], nullptr);
    const BatchTile* f = scene.front.cells[11];
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->jiggly, 1);
    EXPECT_FLOAT_EQ(f->jiggleX[1 * 5 + 2], 0.5f);
    EXPECT_FLOAT_EQ(f->jiggleY[1 * 5 + 2], -0.25f);
    EXPECT_EQ(scene.front.cells[12], nullptr);
    EXPECT_NE(scene.back.cells[7], nullptr);
    ASSERT_EQ(scene.lights.count, 1);
    EXPECT_FLOAT_EQ(scene.lights.lights[0]->lightRadius, 3);
    EXPECT_FLOAT_EQ(scene.cameraX, 1);
    // The level owns its cells: leave them before it is destroyed.
    level.tiles[10] = level.tiles[11] = level.backTiles[7] = nullptr;
    rock.decorationSlots[2] = nullptr;
}

// A frame that rebuilds neither the tile nor the background batch needs of the
// grids only what the liquid and deform batches read every frame: the liquids
// and the flesh blocks, and the lights.
TEST_F(LevelBatchesTest, WithoutTheGridsOnlyLiquidsFleshAndLightsAreCopied) {
    Level level;
    EntityFloor rock(3, 4), flesh(5, 6), wall(1, 1), water(7, 8);
    flesh.isJiggly = 1;
    flesh.jiggleGrids[0][1][2] = 0.5f;
    water.type = TYPE_WATER;
    level.tiles[10] = &rock;
    level.tiles[11] = &flesh;
    level.tiles[12] = &water;
    level.backTiles[7] = &wall;

    LevelBatches batches;
    batches.Gather(level, &list, true);
    batches.Gather(level, &list, false);
    const BatchScene scene = batches.Scene(1, 2);
    ASSERT_EQ(scene.front.count, kGridCells);
    EXPECT_EQ(scene.front.cells[10], nullptr) << "the rock of the frame before is left out";
    ASSERT_NE(scene.front.cells[11], nullptr);
    EXPECT_EQ(scene.front.cells[11]->jiggly, 1);
    EXPECT_FLOAT_EQ(scene.front.cells[11]->jiggleX[1 * 5 + 2], 0.5f);
    EXPECT_FLOAT_EQ(scene.front.cells[11]->x, 5);
    ASSERT_NE(scene.front.cells[12], nullptr);
    EXPECT_EQ(scene.front.cells[12]->type, TYPE_WATER);
    EXPECT_EQ(scene.back.cells[7], nullptr);
    EXPECT_EQ(scene.lights.count, 1);
    level.tiles[10] = level.tiles[11] = level.tiles[12] = level.backTiles[7] = nullptr;
}

}  // namespace
