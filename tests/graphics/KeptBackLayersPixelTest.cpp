// The back layers (the back wall, what hangs on it, the back walls) kept
// between frames in a target anchored to the world, and lit there in one pass.
// Each case walks the camera along a path of frames, with changes to a back
// layer on some of them, once with the layers kept and once drawn anew each
// frame; every frame's scene target must agree to a level of rounding. A
// newly shown strip drawn at the wrong place in the target, a stale layer
// left in it, or a change the keeping missed shows here as a frame that
// disagrees by far more. A reflective back wall is drawn anew through the
// program that reflects, so a program that leaves out the empty mirror and
// draws otherwise shows here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/BackLayers.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/WorldRender.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/support/GlScene.h"
#include "tools/devtool/WorldFrame.h"

namespace {

// Larger than the frame, so the camera can wander over rock and gaps.
const std::vector<std::string> kWideMap = {
    "================================", "=#####......#######...####.....=",
    "=##..........######....###.....=", "=#.....##.......###.....##..#..=",
    "=#....####.........#.....=..##.=", "=....######........##....=.....=",
    "=##..######....#####.....=.....=", "=###..####....######.##..=..#..=",
    "=#.....#......#.....###..=.###.=", "=#..........###......#...=.....=",
    "=##....##.....#####......=.....=", "=###..####....######...###.....=",
    "=#####WWWW#####..#########..####", "================================",
};

enum class Change { None, MoveSprite, HideSprite, HideBackWall, MoveFront, MoveFrontBack };

struct Step {
    int dx, dy;  // frame pixels the camera moves before the frame (y up)
    Change change;
};

struct PathCase {
    const char* name;
    std::vector<Step> steps;
    // Frames drawn through the kept target: not the first, nor one that finds
    // what it keeps changed since the frame before (the frames after keep up
    // to the changed layer, which stays out for a second).
    int keptFrames;
    // No back wall nor back walls: the frame is black but where the sprites
    // are, which are turned and bent, so the lit pass draws only about them.
    bool bare = false;
    // The back wall reflective and faint, as the worm's is, with nothing
    // mirrored: its sheen lies on the frame, not on the world, so it is kept
    // only while the camera stands still.
    bool reflective = false;
    // The back wall reflective while the reflection source mirrors what is in
    // front, as the city of gold's does: the far walk draws it every frame,
    // and the back walls over it with what lies between.
    bool mirrors = false;
};

const PathCase kPaths[] = {
    {"still", {{0, 0, Change::None}, {0, 0, Change::None}, {0, 0, Change::None}}, 2},
    // A few pixels each way, as the camera follows a player.
    {"small_steps",
     {{0, 0, Change::None},
      {3, -5, Change::None},
      {1, 1, Change::None},
      {-7, 2, Change::None},
      {64, 0, Change::None},
      {0, -37, Change::None}},
     5},
    // Farther than part of the frame, and farther than all of it.
    {"long_steps",
     {{0, 0, Change::None}, {900, -500, Change::None}, {-1500, 0, Change::None}, {5, 800, Change::None}},
     3},
    {"a_sprite_moves",
     {{0, 0, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::MoveSprite},
      {0, 0, Change::None},
      {2, 3, Change::None}},
     3},
    {"a_sprite_moves_while_the_camera_does",
     {{0, 0, Change::None},
      {4, 0, Change::None},
      {-6, 2, Change::MoveSprite},
      {3, 3, Change::None},
      {1, 0, Change::None}},
     3},
    {"a_sprite_hides",
     {{0, 0, Change::None}, {1, 0, Change::None}, {0, 0, Change::HideSprite}, {0, 0, Change::None}},
     2},
    {"a_back_wall_goes",
     {{0, 0, Change::None}, {0, 0, Change::None}, {0, 0, Change::HideBackWall}, {-2, 1, Change::None}},
     2},
    // A layer that changes every frame ends what the target keeps: the back
    // wall before it is still kept, and the far walk draws the rest.
    {"a_sprite_moves_every_frame",
     {{0, 0, Change::MoveSprite},
      {0, 0, Change::MoveSprite},
      {1, 0, Change::MoveSprite},
      {0, 0, Change::MoveSprite}},
     2},
    // What hangs before the back walls is kept over them; moving every frame,
    // it leaves the back walls and what is behind them kept.
    {"a_sprite_before_the_back_walls_moves",
     {{0, 0, Change::None},
      {2, 0, Change::None},
      {0, 0, Change::MoveFront},
      {0, -1, Change::None},
      {0, 0, Change::None}},
     3},
    {"bare_wall_turned_and_swaying_sprites",
     {{0, 0, Change::None},
      {0, 0, Change::None},
      {5, -3, Change::None},
      {-40, 20, Change::None},
      {0, 0, Change::MoveSprite},
      {0, 0, Change::None},
      {0, 0, Change::None}},
     5,
     true},
    // A layer that changes now and then, as a face that blinks, stays out of
    // what the target keeps once it has changed: the target is neither drawn
    // anew each time it comes back as it was nor thrown away when it changes
    // again.
    {"a_sprite_blinks",
     {{0, 0, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::MoveFront},
      {1, 0, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::MoveFrontBack},
      {0, -2, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::MoveFront},
      {0, 0, Change::None}},
     8},
    // Kept on the second frame at a place and after; a frame the camera
    // moves draws it anew, and so does the next, as after a sprite moved
    // (after which the back wall is kept without the sprite).
    {"a_reflective_back_wall",
     {{0, 0, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::None},
      {3, 0, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::None},
      {0, 0, Change::MoveSprite},
      {0, 0, Change::None},
      {-1, 2, Change::None}},
     4,
     false,
     true},
    {"a_back_wall_that_mirrors",
     {{0, 0, Change::None}, {0, 0, Change::None}, {2, -1, Change::None}, {0, 0, Change::None}},
     3,
     false,
     false,
     true},
    {"a_sprite_before_the_back_walls_moves_every_frame",
     {{0, 0, Change::MoveFront},
      {3, 0, Change::MoveFront},
      {0, 2, Change::MoveFront},
      {0, 0, Change::MoveFront}},
     2},
};

class KeptBackLayersPixelTest : public testing_support::GlSceneTest,
                                public testing::WithParamInterface<PathCase> {
protected:
    void TearDown() override {
        SetKeptBackLayers(true);
        SetBareReflections(true);
        if (gGame) CloseScene();
    }

    // The scene target of every frame of the path in a scene of its own, the
    // layers kept or not.
    std::vector<std::vector<uint8_t>> Walk(const PathCase& path, bool kept, int* keptFrames = nullptr) {
        OpenScene("kept back layers pixel test");
        if (HasFatalFailure()) return {};
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->textureManager->LoadPack();
        gGame->InitScene();
        std::vector<std::vector<uint8_t>> frames = WalkScene(path, kept, keptFrames);
        CloseScene();
        return frames;
    }

    std::vector<std::vector<uint8_t>> WalkScene(const PathCase& path, bool kept, int* keptFrames) {
        SetKeptBackLayers(kept);
        // Drawn anew, a reflective layer takes the program that reflects.
        SetBareReflections(kept);
        world_frame::Scene scene;
        scene.Build(kWideMap);
        // A large half-clear sprite on the back wall: it blends with what is
        // under it in the kept target.
        auto* sprite = new EntityItem(gCamera->x + 2.3f, gCamera->y - 0.7f);
        sprite->texture = &scene.sheet;
        sprite->width = sprite->height = 5.0f;
        sprite->alpha = 0.6f;
        world_frame::SetCell(*sprite, 7);
        sprite->depth = 28.0f;
        gGame->entityList->Add(sprite);
        // A half-clear sprite hanging before the back walls, behind the tiles.
        auto* front = new EntityItem(gCamera->x - 3.1f, gCamera->y + 0.4f);
        front->texture = &scene.sheet;
        front->width = front->height = 3.0f;
        front->alpha = 0.7f;
        world_frame::SetCell(*front, 7);
        front->depth = 25.5f;
        gGame->entityList->Add(front);
        if (path.reflective) {
            Level& level = *gGame->level;
            for (int i = 0; i < level.decorationCount && i < kMaxDecorations; ++i)
                if (Entity* d = level.decorations[i]; d && d->type == TYPE_BACKDROP) {
                    d->reflective = 1;
                    d->alpha = 0.3f;
                }
        }
        if (path.mirrors) {
            gGame->cityOfGold = 1;
            Level& level = *gGame->level;
            for (int i = 0; i < level.decorationCount && i < kMaxDecorations; ++i)
                if (Entity* d = level.decorations[i]; d && d->type == TYPE_BACKDROP) d->reflective = 1;
        }
        if (path.bare) {
            Level& level = *gGame->level;
            for (int i = 0; i < level.decorationCount && i < kMaxDecorations; ++i)
                if (Entity* d = level.decorations[i]; d && d->type == TYPE_BACKDROP) d->hidden = 1;
            for (int i = 0; i < kGridCells; ++i)
                if (Entity* back = level.backTiles[i]) back->hidden = 1;
            gGame->rebuildBackgroundBatch = 1;
            // Turned about a pivot off its centre, and bent as a swaying strip.
            sprite->angle = 0.6f;
            sprite->pivotX = 1.5f;
            sprite->pivotY = -0.5f;
            front->sways = 1;
            for (int n = 0; n < kSwayNodes; ++n) front->swayCurrent[n] = -0.15f * static_cast<float>(n);
        }
        // A figure in front of the back walls that goes with the camera, as a
        // player does: the back walls are drawn under the first entity
        // shallower than them, so with it in view they always are.
        auto* figure = new EntityItem(gCamera->x, gCamera->y);
        figure->texture = &scene.sheet;
        world_frame::SetCell(*figure, 4);
        figure->depth = 20.0f;
        gGame->entityList->Add(figure);
        gGame->entityList->SortByDepth();
        Level& level = *gGame->level;
        std::vector<std::vector<uint8_t>> frames;
        for (const Step& step : path.steps) {
            gCamera->x += static_cast<float>(step.dx) / 64.0f;
            gCamera->y += static_cast<float>(step.dy) / 64.0f;
            figure->x = gCamera->x;
            figure->y = gCamera->y;
            switch (step.change) {
                case Change::None:
                    break;
                case Change::MoveSprite:
                    sprite->x += 0.5f;
                    break;
                case Change::HideSprite:
                    sprite->hidden = 1;
                    break;
                case Change::MoveFront:
                    front->y += 0.25f;
                    break;
                case Change::MoveFrontBack:
                    front->y -= 0.25f;
                    break;
                case Change::HideBackWall:
                    for (int i = 0; i < kGridCells; ++i)
                        if (Entity* back = level.backTiles[i]; back && !back->hidden) {
                            const float ddx = back->x - gCamera->x, ddy = back->y - gCamera->y;
                            if (ddx * ddx + ddy * ddy < 16) back->hidden = 1;
                        }
                    gGame->rebuildBackgroundBatch = 1;
                    break;
            }
            frames.push_back(testing_support::SceneAfterFrame());
            if (HasFatalFailure()) break;
            if (keptFrames) *keptFrames += KeptBackLayersDrawn();
        }
        return frames;
    }
};

TEST_P(KeptBackLayersPixelTest, EveryFrameIsTheFrameDrawnAnew) {
    const PathCase& path = GetParam();
    const std::vector<std::vector<uint8_t>> drawn = Walk(path, false);
    int keptFrames = 0;
    const std::vector<std::vector<uint8_t>> kept = Walk(path, true, &keptFrames);
    EXPECT_EQ(keptFrames, path.keptFrames);
    ASSERT_EQ(drawn.size(), path.steps.size());
    ASSERT_EQ(kept.size(), drawn.size());
    for (size_t f = 0; f < drawn.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(drawn[f].size(), static_cast<size_t>(kFrameWidth * kFrameHeight * 4));
        ASSERT_EQ(kept[f].size(), drawn[f].size());
        int worst = 0, differing = 0, firstAt = -1;
        for (size_t i = 0; i < drawn[f].size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(drawn[f][i + k] - kept[f][i + k]));
            worst = std::max(worst, d);
            if (d > 0 && firstAt < 0) firstAt = static_cast<int>(i / 4);
            differing += d > 0;
        }
        // Lit once over the layers blended unlit, a pixel may round a level apart:
        // under a faint back wall that covers the frame, a good part of them.
        EXPECT_LE(worst, 2) << "first at column " << firstAt % kFrameWidth << " row "
                            << firstAt / kFrameWidth;
        EXPECT_LE(differing, kFrameWidth * kFrameHeight / (path.reflective ? 3 : 20));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, KeptBackLayersPixelTest, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
