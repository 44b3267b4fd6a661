// The layers behind the tiles (the backdrop, its shadow patches, the far
// decorations and the back walls) are drawn only where the tiles and back walls
// drawn after them leave pixels shown. Each case draws one world frame twice on
// the OpenGL device, whole and with that culling, and the two scene targets
// must agree (to the bit with a flat backdrop, see below): a pixel the culling wrongly took for hidden shows
// the wrong colour here (a tile's transparent edge or hole, a mirrored tile, a tile cut by the frame's edge,
// a camera between the frame's pixels, a gap in the terrain where the backdrop shows, a far sprite's clear
// texels next to its opaque ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/EntityQuads.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/BackLayers.h"
#include "game/EntityDraw.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/WorldRender.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/support/GlScene.h"
#include "tools/devtool/WorldFrame.h"

namespace {

// Larger than the frame, so tiles are cut by all four of its edges.
const std::vector<std::string> kCullGapMap = {
    "==========================", "=#####......#######...####", "=##..........######....###",
    "=#.....##.......###.....##", "=#....####.........#.....=", "=....######........##....=",
    "=##..######....#####.....=", "=###..####....######.##..=", "=#.....#......#.....###..=",
    "=#..........###......#...=", "=##....##.....#####......=", "=###..####....######...###",
    "=#####WWWW#####..#########", "==========================",
};

const std::vector<std::string> kCullEmptyMap = {
    "....................", "....................", "....................",
    "....................", "....................",
};

struct CullCase {
    const char* name;
    const std::vector<std::string>* map;  // null: the default cave
    float cameraDx, cameraDy;             // tiles from the map's middle
    bool mirrorTiles;                     // every other front tile drawn facing left
    bool holedTiles;                      // every third front tile shows a cell with holes
    bool hidesSomething;                  // the front tiles must hide some blocks
    // The backdrop one flat colour, so the frames must agree to the bit: its
    // repeated picture, drawn in parts, may come out a level apart on a few
    // pixels, as each part interpolates its texture coordinates anew.
    bool flatBackdrop;
};

// A cell of the tile sheet that is mostly opaque but has transparent texels,
// placed so that its mirror image hides other pixels than it does: the cell
// with the most texels whose mirror twin differs in opacity. -1 if none.
int HoledCell(const LoadedTexture& sheet) {
    int best = -1, bestUneven = 0;
    const int columns = sheet.width / 64, rows = sheet.height / 64;
    for (int cell = 0; cell < columns * rows; ++cell) {
        const int x0 = cell % columns * 64, y0 = cell / columns * 64;
        auto opaque = [&](int x, int y) {
            return sheet.pixels[(static_cast<size_t>(y0 + y) * static_cast<size_t>(sheet.width) +
                                 static_cast<size_t>(x0 + x)) *
                                    4 +
                                3] == 255;
        };
        int solid = 0, uneven = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                solid += opaque(x, y);
                uneven += opaque(x, y) != opaque(63 - x, y);
            }
        if (solid >= 64 * 64 / 2 && solid <= 64 * 64 * 19 / 20 && uneven > bestUneven) {
            best = cell;
            bestUneven = uneven;
        }
    }
    return best;
}

const CullCase kCullCases[] = {
    {"cave", nullptr, 0, 0, false, false, true, false},
    // Between whole frame pixels: the scene snaps the camera to 1/64 of a tile.
    {"camera_between_pixels", nullptr, 0.3717f, -0.2291f, false, false, true, true},
    // Tiles cut by the frame's edges on all four sides.
    {"tiles_cut_by_the_frame", &kCullGapMap, 0.55f, 0.48f, false, false, true, false},
    {"tiles_cut_by_the_frame_flat_backdrop", &kCullGapMap, 0.55f, 0.48f, false, false, true, true},
    {"tiles_with_holes", &kCullGapMap, -0.61f, 0.13f, false, true, true, true},
    {"mirrored_tiles_with_holes", &kCullGapMap, -0.61f, 0.13f, true, true, true, true},
    {"no_tiles", &kCullEmptyMap, 0, 0, false, false, false, true},
};

class FarCullingPixelTest : public testing_support::GlSceneTest,
                            public testing::WithParamInterface<CullCase> {
protected:
    void SetUp() override {
        OpenScene("far culling pixel test");
        if (HasFatalFailure()) return;
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->textureManager->LoadPack();
        gGame->InitScene();
        // The far walk itself draws the back layers here, as on a frame that
        // finds one changed: kept, they would be drawn through their target.
        SetKeptBackLayers(false);
    }
    void TearDown() override {
        SetKeptBackLayers(true);
        SetFarCulling(true);
        SetOpaqueFarQuads(true);
        SetOpaqueTiles(true);
        CloseScene();
    }

    // The scene target after one frame, the liquid scroll put back so that
    // the next frame draws the same water.
    std::vector<uint8_t> Frame(bool culled) {
        SetFarCulling(culled);
        return testing_support::SceneAfterFrame();
    }
};

TEST_P(FarCullingPixelTest, CulledFrameIsTheWholeFrame) {
    const CullCase& c = GetParam();
    world_frame::Scene scene;
    scene.Build(c.map ? *c.map : world_frame::DefaultMap());
    const LoadedTexture* sheet = gGame->textureManager->tileSheet;
    ASSERT_NE(sheet, nullptr);
    const int holed = c.holedTiles ? HoledCell(*sheet) : -1;
    if (c.holedTiles) {
        ASSERT_GE(holed, 0) << "no cell of the tile sheet has holes";
    }
    Level& level = *gGame->level;
    int n = 0;
    for (int i = 0; i < kGridCells; ++i) {
        Entity* t = level.tiles[i];
        if (!t) continue;
        ++n;
        if (c.mirrorTiles && n % 2 == 0) t->facingLeft = 1;
        if (holed >= 0 && n % 3 == 0 && t->texture) {
            t->frame = holed;
            FrameRect(*t->texture, holed, t->uvRect);
            // The backdrop shows through the holes, with no back wall between.
            if (Entity* back = level.backTiles[i]) back->hidden = 1;
        }
    }
    gGame->rebuildTileBatch = 1;
    gGame->rebuildBackgroundBatch = 1;
    if (c.flatBackdrop) {
        int flattened = 0;
        for (int i = 0; i < level.decorationCount && i < kMaxDecorations; ++i)
            if (Entity* d = level.decorations[i]; d && d->type == TYPE_BACKDROP) {
                for (float& uv : d->uvRect) uv = 0.5f;
                ++flattened;
            }
        ASSERT_GT(flattened, 0);
    }
    // A large sprite far back with hard edges, magnified, so a block taken for
    // clear where the filter still reads one of its opaque texels shows.
    auto* far = new EntityItem(gCamera->x + 2.3f, gCamera->y - 0.7f);
    far->texture = &scene.sheet;
    far->width = far->height = 5.0f;
    world_frame::SetCell(*far, 7);
    far->depth = 28.0f;
    gGame->entityList->Add(far);
    gGame->entityList->SortByDepth();
    const float startX = gCamera->x + c.cameraDx, startY = gCamera->y + c.cameraDy;
    // The tiles' edges at every place within a block of the cover, where a
    // pixel too many taken for hidden would hide a whole block.
    for (int phase = 0; phase < kCoverBlock; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        gCamera->x = startX + static_cast<float>(phase) / 64.0f;
        gCamera->y = startY - static_cast<float>(phase * 3 % kCoverBlock) / 64.0f;
        // A first frame builds the batches and the lists for this camera, as
        // the frame before a player's does.
        Frame(false);

        const std::vector<uint8_t> whole = Frame(false);
        const std::vector<uint8_t> culled = Frame(true);
        ASSERT_EQ(whole.size(), culled.size());
        int differing = 0, byOne = 0, worst = 0, firstAt = -1;
        for (size_t i = 0; i < whole.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(whole[i + k] - culled[i + k]));
            if (d > (c.flatBackdrop ? 0 : 1) && firstAt < 0) firstAt = static_cast<int>(i / 4);
            differing += d > (c.flatBackdrop ? 0 : 1);
            byOne += d == 1;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(differing, 0) << "worst by " << worst << ", first at column " << firstAt % kFrameWidth
                                << " row " << firstAt / kFrameWidth;
        EXPECT_LE(byOne, kFrameWidth * kFrameHeight / 1000);

        // The check means something only where the tiles hide part of the frame.
        const float keptX = gCamera->x, keptY = gCamera->y;
        gCamera->x = std::floor(keptX * 64.0f) / 64.0f - 1.0f / 128.0f;
        gCamera->y = std::floor(keptY * 64.0f) / 64.0f + 1.0f / 128.0f;
        static ScreenCover cover;
        ASSERT_TRUE(BeginCover(cover));
        AddTileBatchCover(cover);
        gCamera->x = keptX;
        gCamera->y = keptY;
        int hidden = 0;
        for (int by = 0; by < kCoverBlocksY; ++by)
            for (int bx = 0; bx < kCoverBlocksX; ++bx) hidden += cover.BlockHidden(bx, by);
        if (c.hidesSomething)
            EXPECT_GT(hidden, 100);
        else
            EXPECT_EQ(hidden, 0);
    }
}

// The back wall's texels are all opaque and it is drawn at full opacity, so it
// is written over the frame without blending; blended with an alpha of 1 it
// gives the same pixels, whole or in the parts the culling leaves. So it does
// reflective, mirroring the reflection source, as the city of gold's is.
TEST_P(FarCullingPixelTest, OpaqueFarQuadsDrawTheFrameBlendingDraws) {
    const CullCase& c = GetParam();
    world_frame::Scene scene;
    scene.Build(c.map ? *c.map : world_frame::DefaultMap());
    Level& level = *gGame->level;
    gCamera->x += c.cameraDx;
    gCamera->y += c.cameraDy;
    for (bool mirrors : {false, true}) {
        SCOPED_TRACE(mirrors ? "a back wall that mirrors" : "a plain back wall");
        gGame->cityOfGold = mirrors;
        int opaque = 0;
        for (int i = 0; i < level.decorationCount && i < kMaxDecorations; ++i)
            if (Entity* d = level.decorations[i]; d && d->type == TYPE_BACKDROP) {
                d->reflective = mirrors;
                const QuadSource quad = QuadSourceOf(*d);
                opaque += mirrors ? DrawsOpaqueReflective(quad) : DrawsOpaque(quad);
            }
        ASSERT_GT(opaque, 0) << "the back wall is not drawn as opaque, so this checks nothing";
        for (bool culled : {false, true}) {
            SCOPED_TRACE(culled ? "culled" : "whole");
            Frame(culled);
            SetOpaqueFarQuads(false);
            const std::vector<uint8_t> blended = Frame(culled);
            SetOpaqueFarQuads(true);
            const std::vector<uint8_t> written = Frame(culled);
            ASSERT_EQ(blended.size(), written.size());
            int differing = 0, worst = 0;
            for (size_t i = 0; i < blended.size(); ++i) {
                differing += blended[i] != written[i];
                worst = std::max(worst, std::abs(blended[i] - written[i]));
            }
            EXPECT_EQ(differing, 0) << "by up to " << worst;
        }
    }
}

// The grid's tiles whose texels are all opaque are written over the frame
// before the rest of the tile batch; blended in the batch's order with an
// alpha of 1 they give the same pixels. A tile drawn wider than its cell
// reaches the next one, which must then keep its place after it.
TEST_P(FarCullingPixelTest, OpaqueTilesDrawTheFrameBlendingDraws) {
    const CullCase& c = GetParam();
    world_frame::Scene scene;
    scene.Build(c.map ? *c.map : world_frame::DefaultMap());
    const LoadedTexture* sheet = gGame->textureManager->tileSheet;
    ASSERT_NE(sheet, nullptr);
    const int holed = c.holedTiles ? HoledCell(*sheet) : -1;
    Level& level = *gGame->level;
    gCamera->x += c.cameraDx;
    gCamera->y += c.cameraDy;
    int n = 0;
    bool widened = false;
    for (int i = 0; i < kGridCells; ++i) {
        Entity* t = level.tiles[i];
        if (!t) continue;
        ++n;
        if (c.mirrorTiles && n % 2 == 0) t->facingLeft = 1;
        if (holed >= 0 && n % 3 == 0 && t->texture) {
            t->frame = holed;
            FrameRect(*t->texture, holed, t->uvRect);
        }
        // One tile in view, with a tile after it, drawn two cells wide.
        const Entity* next = i + 1 < kGridCells ? level.tiles[i + 1] : nullptr;
        if (!widened && next && std::fabs(t->x - gCamera->x) < 6 && std::fabs(t->y - gCamera->y) < 3) {
            t->width = 2.0f;
            widened = true;
        }
    }
    if (c.hidesSomething) {
        ASSERT_TRUE(widened);
    }
    gGame->rebuildTileBatch = 1;
    Frame(true);
    SetOpaqueTiles(false);
    const std::vector<uint8_t> blended = Frame(true);
    EXPECT_EQ(OpaqueTileQuadsDrawn(), 0);
    SetOpaqueTiles(true);
    const std::vector<uint8_t> written = Frame(true);
    if (c.hidesSomething)
        EXPECT_GT(OpaqueTileQuadsDrawn(), 20) << "no tile was written over the frame, so this checks nothing";
    ASSERT_EQ(blended.size(), written.size());
    int differing = 0, worst = 0, firstAt = -1;
    for (size_t i = 0; i < blended.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(blended[i + k] - written[i + k]));
        if (d > 0 && firstAt < 0) firstAt = static_cast<int>(i / 4);
        differing += d > 0;
        worst = std::max(worst, d);
    }
    EXPECT_EQ(differing, 0) << "worst by " << worst << ", first at column " << firstAt % kFrameWidth
                            << " row " << firstAt / kFrameWidth;
}

INSTANTIATE_TEST_SUITE_P(Frames, FarCullingPixelTest, testing::ValuesIn(kCullCases),
                         [](const testing::TestParamInfo<CullCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
