// The batch rules on the recording device: which cells each builder writes and
// in what order, the vertex counts, the capacities (nothing is ever written past
// a batch), the 16-bit index buffer, the rebuild requests and the draw calls.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Batches.h"
#include "tests/engine/RenderTestSupport.h"
#include "tools/devlib/BatchGrid.h"

namespace {

using platform::CallType;
using platform::PrimitiveType;
using platform::TextureFilter;

// The builders write through the recording device, so the tests read finished vertices straight
// back out of its buffers. The pointers from Vertices and LightVertices lead into that storage and
// are good only as long as it stays in place. Count gives vertices, not quads: a quad adds 4, a
// deform mesh 47 or 48.
class BatchesTest : public testing_support::RenderTest {
protected:
    const BatchVertex* Vertices(platform::BufferId buffer) {
        return reinterpret_cast<const BatchVertex*>(device().buffers.at(buffer).data());
    }
    const LightVertex* LightVertices() {
        return reinterpret_cast<const LightVertex*>(
            device().buffers.at(RenderState::lightSpriteBatch).data());
    }
    int Count(BatchSlot slot) const { return RenderState::batchCounts[slot]; }
};

TEST_F(BatchesTest, IndexBufferFillsOnlyTheQuadsSixteenBitsAddress) {
    FillQuadIndexBuffer();
    const auto& bytes = device().buffers.at(RenderState::indexBuffer);
    // A quad takes six 16-bit indices, hence the 12 bytes.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kIndexBufferQuads) * 12);
    const auto* idx = reinterpret_cast<const uint16_t*>(bytes.data());
    // The corners are written left bottom, left top, right bottom, right top, so the two triangles
    // share the diagonal from corner 1 to corner 2.
    const uint16_t first[6] = {0, 1, 2, 2, 1, 3};
    EXPECT_EQ(std::memcmp(idx, first, sizeof(first)), 0);
    // Quad k uses vertices 4k to 4k + 3. The last quad that 16 bits reach is 16,383: it starts at
    // 4 * 16,383 = 65,532 and its fourth corner is 65,535, the largest uint16_t.
    const int last = kAddressableQuads - 1;
    EXPECT_EQ(idx[6 * last + 5], 65535);
    EXPECT_EQ(idx[6 * last + 0], 65532);
    // Past quad 16,383 the indices would wrap onto the first quads; they stay
    // degenerate instead.
    for (int k = kAddressableQuads; k < kIndexBufferQuads; ++k)
        for (int i = 0; i < 6; ++i) ASSERT_EQ(idx[6 * k + i], 0) << k;
    // back() needs a log with something in it, so this check is fatal. Binding the buffer has to
    // be the last call of the fill.
    ASSERT_FALSE(device().calls.empty());
    EXPECT_EQ(device().calls.back().type, CallType::SetIndices);
    EXPECT_EQ(device().calls.back().object, RenderState::indexBuffer);
}

TEST_F(BatchesTest, TileQuadCornersAndMirroring) {
    BatchTile t;
    // The centre goes down to a whole pixel before the half size is applied. A width of 1 gives 32
    // pixels each side, so 160 to 224; a height of 2 gives 64 each way, so 96 to 224.
    t.x = 3.01f;
    t.y = 2.5f;
    t.width = 1;
    t.height = 2;
    // The order is left, top, right, bottom. Texture v runs down while world y runs up, so the
    // bottom corners get 0.75 and the top ones 0.5.
    const float rect[4] = {0.25f, 0.5f, 0.5f, 0.75f};
    std::memcpy(t.uvRect, rect, sizeof(rect));
    BatchVertex v[4];
    WriteTileQuad(t, v, 3);
    // cx = floor(192.64) = 192, cy = 160: left-bottom, left-top, right-bottom, right-top.
    const BatchVertex expected[4] = {{160, 96, 3, 0.25f, 0.75f},
                                     {160, 224, 3, 0.25f, 0.5f},
                                     {224, 96, 3, 0.5f, 0.75f},
                                     {224, 224, 3, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(v[i].z, expected[i].z) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i].v) << i;
    }
    // Mirroring swaps u between the left and right corners: v[0] now carries 0.5 and v[2] carries
    // 0.25.
    t.facingLeft = 1;
    WriteTileQuad(t, v, 3);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
}

TEST_F(BatchesTest, LiquidQuadIsNudgedAndInsetByHalfATexel) {
    TextureRecord* sheet = Sheet(256, 128, 64, 64);
    BatchTile t;
    t.x = 1;
    t.y = 1;
    // The inset is measured in texels, so the builder needs the size of the sheet and the cell
    // must have a texture.
    t.texture = sheet;
    const float rect[4] = {0, 0, 0.25f, 0.5f};
    std::memcpy(t.uvRect, rect, sizeof(rect));
    BatchVertex v[4];
    WriteLiquidQuad(t, v);
    // The centre at 64 moves 1/128 of a pixel left and as much up, then 32 comes off for the left
    // bottom corner. The uv edges move inward by half a texel, 0.5/256 across and 0.5/128 down,
    // which keeps linear filtering from blending in the neighbouring frame.
    EXPECT_FLOAT_EQ(v[0].x, 64 - 1.0f / 128 - 32);
    EXPECT_FLOAT_EQ(v[0].y, 64 + 1.0f / 128 - 32);
    EXPECT_FLOAT_EQ(v[0].z, 0);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f / 256);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f - 0.5f / 128);
    EXPECT_FLOAT_EQ(v[3].u, 0.25f - 0.5f / 256);
    EXPECT_FLOAT_EQ(v[3].v, 0.5f / 128);
}

// Which front tiles (and their decorations) the tile batch takes, and in which
// order: tiles first, then far decorations, then near ones.
TEST_F(BatchesTest, TileBatchTakesTilesThenFarThenNearDecorations) {
    // Each row changes one property of an otherwise plain tile. The two results are separate
    // because a jiggly tile leaves this batch, its body being drawn by the deform mesh, while its
    // decorations stay.
    struct Case {
        const char* what;
        int32_t type;
        uint8_t hidden, reflective, reflectiveLayer, jiggly;
        float depth;
        bool tileDrawn;
        bool decorationsDrawn;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 0, 0, true, true},
        {"water", kBatchTypeWater, 0, 0, 0, 0, 0, false, false},
        {"lava", kBatchTypeLava, 0, 0, 0, 0, 0, false, false},
        {"acid", kBatchTypeAcid, 0, 0, 0, 0, 0, false, false},
        {"ice", kBatchTypeIceBlock, 0, 0, 0, 0, 0, false, false},
        {"hidden", 0, 1, 0, 0, 0, 0, false, false},
        {"reflective", 0, 0, 1, 0, 0, 0, false, false},
        {"reflective layer", 0, 0, 0, 1, 0, 0, false, false},
        {"jiggly", 0, 0, 0, 0, 1, 0, false, true},
        {"depth 16", 0, 0, 0, 0, 0, 16, true, true},
        {"depth 17", 0, 0, 0, 0, 0, 17, false, false},
    };
    for (const Case& c : cases) {
        BatchGrid grid(4, 1);
        BatchTile* t = grid.At(1, 0);
        t->type = c.type;
        t->hidden = c.hidden;
        t->reflective = c.reflective;
        t->reflectiveLayer = c.reflectiveLayer;
        t->jiggly = c.jiggly;
        t->depth = c.depth;
        // The left edge of uvRect serves as a label: it comes out as u of the first corner of the
        // quad, so reading that corner tells which cell or decoration a quad came from.
        t->uvRect[0] = 0.1f;
        const float decorationDepths[4] = {12, 14, 17, 13};  // near, far, too far, near
        for (int s = 0; s < 4; ++s) {
            BatchTile* d = grid.Decorate(1, 0, s);
            d->depth = decorationDepths[s];
            d->uvRect[0] = 0.2f + 0.1f * static_cast<float>(s);
        }
        // A second plain tile shows that tiles come before any decoration.
        grid.At(3, 0)->uvRect[0] = 0.9f;
        ASSERT_TRUE(BuildTileBatch(grid.View()));
        std::vector<float> order;
        for (int q = 0; q < Count(kBatchTile) / 4; ++q)
            order.push_back(Vertices(RenderState::tileBatch)[4 * q].u);
        std::vector<float> expected;
        if (c.tileDrawn) expected.push_back(0.1f);
        expected.push_back(0.9f);
        // The slots carry 0.2, 0.3, 0.4 and 0.5. The far one (depth 14) comes first with 0.3, then
        // the near ones (12 and 13) in slot order with 0.2 and 0.5; 0.4 is missing because its
        // depth is 17.
        if (c.decorationsDrawn) expected.insert(expected.end(), {0.3f, 0.2f, 0.5f});
        // Fatal, because the loop below indexes expected by the size of order.
        ASSERT_EQ(order.size(), expected.size()) << c.what;
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_FLOAT_EQ(order[i], expected[i]) << c.what << " " << i;
        // Front tiles are written at z 3; the background batch uses 5.
        EXPECT_FLOAT_EQ(Vertices(RenderState::tileBatch)[0].z, 3) << c.what;
    }
}

// The heaviest grid: every one of the 4,692 cells with four decorations is
// 23,460 quads against a batch of 11,520.
TEST_F(BatchesTest, TileBatchStopsAtItsCapacity) {
    BatchGrid front, back;
    FillSampleCave(front, back, nullptr, true);
    // Taken before the build to compare with afterwards: the builder has to stop at the capacity,
    // not get itself a larger buffer. The 4,692 tiles leave 11,520 - 4,692 = 6,828 places for
    // decorations.
    const size_t bytes = device().buffers.at(RenderState::tileBatch).size();
    ASSERT_TRUE(BuildTileBatch(front.View()));
    EXPECT_EQ(Count(kBatchTile), 4 * kTileBatchQuads);
    EXPECT_EQ(device().buffers.at(RenderState::tileBatch).size(), bytes);
    // The tiles themselves all made it in; the batch ends among the far decorations.
    EXPECT_FLOAT_EQ(Vertices(RenderState::tileBatch)[4 * (kBatchGridCells - 1)].y, 1 * 64 - 32);
}

TEST_F(BatchesTest, BackgroundBatchSkipsLiquidsAndHiddenAndStopsAtItsCapacity) {
    // A cell exists only once At has been called for it. Here that makes one plain tile, one lava
    // and one hidden tile, and only the first becomes a quad.
    BatchGrid back(3, 1);
    back.At(0, 0);
    back.At(1, 0)->type = kBatchTypeLava;
    back.At(2, 0)->hidden = 1;
    ASSERT_TRUE(BuildBackgroundBatch(back.View()));
    EXPECT_EQ(Count(kBatchBackground), 4);
    EXPECT_FLOAT_EQ(Vertices(RenderState::backgroundBatch)[0].z, 5);

    // The cave fills both grids; the front one is not built into a batch here.
    BatchGrid full, unused;
    FillSampleCave(unused, full, nullptr, true);
    ASSERT_TRUE(BuildBackgroundBatch(full.View()));
    EXPECT_EQ(Count(kBatchBackground), 4 * kBackgroundBatchQuads);
}

TEST_F(BatchesTest, LiquidBatchDrawsTheNextFrameNearTheCameraExceptFramesNineAndEleven) {
    TextureRecord* sheet = Sheet(256, 256, 64, 64);
    struct Case {
        int32_t type;
        int frame;
        float x, y;
        uint8_t hidden;
        bool drawn;
    };
    // The batch shows frame + 1, so cells at 8 and 10 vanish (their next frames are 9 and 11)
    // while a cell at 9 is drawn as 10. The window about the camera includes its edges: 12 across
    // and 7 up or down are in, 12.5 and 7.5 are out.
    const Case cases[] = {
        {kBatchTypeWater, 0, 0, 0, 0, true},      {kBatchTypeLava, 3, 12, 7, 0, true},
        {kBatchTypeAcid, 5, -12, -7, 0, true},    {kBatchTypeWater, 8, 0, 0, 0, false},
        {kBatchTypeWater, 10, 0, 0, 0, false},    {kBatchTypeWater, 9, 0, 0, 0, true},
        {kBatchTypeWater, 0, 12.5f, 0, 0, false}, {kBatchTypeWater, 0, 0, 7.5f, 0, false},
        {kBatchTypeWater, 0, 0, 0, 1, false},     {0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        BatchTile t;
        t.type = c.type;
        t.frame = c.frame;
        t.x = 10 + c.x;
        t.y = 20 + c.y;
        t.hidden = c.hidden;
        t.texture = sheet;
        const BatchTile* cells[1] = {&t};
        ASSERT_TRUE(BuildLiquidBatch({cells, 1}, 10, 20));
        EXPECT_EQ(Count(kBatchLiquid), c.drawn ? 4 : 0) << c.type << " frame " << c.frame;
        if (!c.drawn) continue;
        float rect[4];
        // Vertex 1 is the left top corner, so it carries rect[0] and rect[1] of the next frame,
        // each moved in by half a texel of the 256 x 256 sheet.
        FrameRect(*sheet, c.frame + 1, rect);
        EXPECT_FLOAT_EQ(Vertices(RenderState::liquidBatch)[1].u, rect[0] + 0.5f / 256);
        EXPECT_FLOAT_EQ(Vertices(RenderState::liquidBatch)[1].v, rect[1] + 0.5f / 256);
        EXPECT_EQ(t.frame, c.frame);  // the cell keeps its frame
    }
}

// The 12 x 7 window holds at most 375 cells of a grid, but nothing in the view
// promises grid places: more candidates than the batch holds stop at its end.
TEST_F(BatchesTest, LiquidBatchStopsAtItsCapacity) {
    BatchTile water;
    water.type = kBatchTypeWater;
    // This is the same cell 400 times over. The builder does not look for duplicates, so each
    // entry counts as a candidate. In a real grid the window spans 25 columns by 15 rows, which
    // gives the 375.
    std::vector<const BatchTile*> cells(400, &water);
    ASSERT_TRUE(BuildLiquidBatch({cells.data(), 400}, 0, 0));
    EXPECT_EQ(Count(kBatchLiquid), 4 * kLiquidBatchQuads);
}

TEST_F(BatchesTest, DeformMeshIsOneStripOfBandsJoinedByCopies) {
    // One frame is 64/256 = 0.25 wide and 64/128 = 0.5 high in uv; the expected u and v below are
    // built on these two sizes.
    TextureRecord* sheet = Sheet(256, 128, 64, 64);
    // Displacements are indexed by column * 5 + row and measured in half cells of 32 pixels. Only
    // point (1, 2) is moved: 0.25 * 32 = 8 to the right and 0.5 * 32 = 16 down.
    float jx[kJigglePoints] = {}, jy[kJigglePoints] = {};
    jx[1 * 5 + 2] = 0.25f;  // column 1, row 2
    jy[1 * 5 + 2] = -0.5f;
    BatchTile t;
    t.x = 2;
    t.y = 1;
    t.jiggly = 1;
    t.texture = sheet;
    t.jiggleX = jx;
    t.jiggleY = jy;
    t.uvRect[0] = 0.25f;
    t.uvRect[1] = 0.5f;
    BatchVertex first[kDeformMeshVertices], later[kDeformMeshVertices];
    // A band is a leading copy, five pairs and a trailing copy, 12 vertices, and four bands make
    // 48. The copies form triangles without area, which let a single strip jump from band to band
    // and from block to block. The first mesh has nothing before it to join, so it goes without
    // its leading copy and has 47.
    ASSERT_EQ(BuildDeformMesh(t, first, true), kDeformFirstMeshVertices);
    ASSERT_EQ(BuildDeformMesh(t, later, false), kDeformMeshVertices);
    // The later mesh leads with a copy of point (0, 0); otherwise the two agree.
    EXPECT_EQ(std::memcmp(&later[1], &first[0], sizeof(BatchVertex) * kDeformFirstMeshVertices), 0);
    EXPECT_EQ(std::memcmp(&later[0], &later[1], sizeof(BatchVertex)), 0);
    // This is the cell's centre in pixels with the nudge the liquid quads have, 1/128 left and up.
    const float ox = 128 - 1.0f / 128, oy = 64 + 1.0f / 128;
    // Point (0, 0), the bottom-left corner: u0 and the cell's lower edge.
    EXPECT_FLOAT_EQ(first[0].x, -32 + ox);
    EXPECT_FLOAT_EQ(first[0].y, -32 + oy);
    EXPECT_FLOAT_EQ(first[0].u, 0.25f);
    EXPECT_FLOAT_EQ(first[0].v, 1.0f);
    // Band 1 (rows 1 and 2) of the later mesh starts at 12 with the copy of
    // (0, 1); its pairs are (i, 1), (i, 2): point (1, 2) is at 12 + 1 + 3.
    const BatchVertex& p12 = later[12 + 1 + 3];
    // Points lie 16 pixels apart, counted from the corner at -32. Point (1, 2) rests at (-16, 0)
    // from the centre and ends at (-8, -16). The displacement moves the position only: u and v
    // stay those of the resting point, 0.3125 and 0.75.
    EXPECT_FLOAT_EQ(p12.x, 16 - 32 + 0.25f * 32 + ox);
    EXPECT_FLOAT_EQ(p12.y, 32 - 32 - 0.5f * 32 + oy);
    EXPECT_FLOAT_EQ(p12.u, 0.25f + 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(p12.v, 0.5f + 0.5f * 0.5f);
    // Each band ends with a copy of its last point, (4, j + 1).
    EXPECT_EQ(std::memcmp(&later[11], &later[10], sizeof(BatchVertex)), 0);
}

TEST_F(BatchesTest, DeformBatchCountsAndCapacity) {
    BatchGrid none(4, 1);
    none.At(0, 0);
    // Without a jiggly block the build still succeeds, with a count of 0, and the draw must then
    // issue no call at all.
    ASSERT_TRUE(BuildDeformBatch(none.View(), 0, 0));
    EXPECT_EQ(Count(kBatchDeform), 0);
    device().ClearLog();
    BeginFrame();
    BeginEffectPass(kPassDeform);
    DrawDeformBatch();
    EndEffectPass();
    EXPECT_TRUE(device().draws.empty());

    BatchGrid two(4, 1);
    two.At(0, 0)->jiggly = 1;
    two.At(1, 0)->jiggly = 1;
    two.At(2, 0)->jiggly = 1;
    two.At(2, 0)->hidden = 1;
    ASSERT_TRUE(BuildDeformBatch(two.View(), 0, 1));
    // The hidden block makes no mesh. The other two give 47 for the first and 48 for the second,
    // 95 in all.
    EXPECT_EQ(Count(kBatchDeform), 47 + 48);

    // More jiggly blocks near the camera than the 18,000 vertices hold: the
    // batch ends with the last whole mesh that fits.
    BatchTile block;
    block.jiggly = 1;
    std::vector<const BatchTile*> many(400, &block);
    ASSERT_TRUE(BuildDeformBatch({many.data(), 400}, 0, 0));
    // These are 375 meshes with 17,999 vertices. One more would need 18,047, so a single vertex of
    // the 18,000 stays free.
    EXPECT_EQ(Count(kBatchDeform), 47 + 48 * 374);
    EXPECT_LE(Count(kBatchDeform), kDeformBatchVertices);
}

TEST_F(BatchesTest, LightSpriteQuadsCarryTheirCentreAndColour) {
    BatchLight follow;
    follow.type = kBatchTypeLight;
    follow.stage = 1;
    follow.x = 11;
    follow.y = 21;
    follow.lightRadius = 2;
    follow.lightColor[0] = 1;
    follow.lightColor[1] = 0.5f;
    follow.lightColor[2] = 0.25f;
    // Each copy differs from follow in one field, so each result has one cause: the type puts
    // torch at z 1 instead of 0, castsLight drops dark, and x decides the last two.
    BatchLight torch = follow;
    torch.type = 0;
    BatchLight dark = follow;
    dark.castsLight = 0;
    BatchLight farAway = follow;
    farAway.x = 10 + 13.5f;  // 13.5 - 2 + 1 > 12
    BatchLight justIn = follow;
    justIn.x = 10 + 13;  // 13 - 2 + 1 = 12
    const BatchLight* lights[] = {&follow, &torch, &dark, &farAway, &justIn};
    ASSERT_TRUE(BuildLightSpriteBatch({lights, 5}, 10, 20));
    // follow, torch and justIn remain, three quads of four vertices.
    ASSERT_EQ(Count(kBatchLightSprite), 12);
    const LightVertex* v = LightVertices();
    // Positions are relative to the camera at (10, 20): (11 - 10) * 64 = 64 is the centre, and a
    // radius of 2 reaches 128 pixels each way, so the quad runs from -64 to 192.
    EXPECT_FLOAT_EQ(v[0].x, 64 - 128);
    EXPECT_FLOAT_EQ(v[0].y, 64 - 128);
    EXPECT_FLOAT_EQ(v[3].x, 64 + 128);
    EXPECT_FLOAT_EQ(v[0].z, 0);
    EXPECT_FLOAT_EQ(v[4].z, 1);
    // All four corners carry the same centre in u and v, the same colour, and the radius in tiles
    // in a. Equal values at the corners stay constant when interpolated across the quad.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].u, 64);
        EXPECT_FLOAT_EQ(v[i].v, 64);
        EXPECT_FLOAT_EQ(v[i].r, 1);
        EXPECT_FLOAT_EQ(v[i].g, 0.5f);
        EXPECT_FLOAT_EQ(v[i].b, 0.25f);
        EXPECT_FLOAT_EQ(v[i].a, 2);
    }
}

TEST_F(BatchesTest, LightSpriteBatchStopsAtItsCapacity) {
    // The vector gets its full size at once because the list keeps pointers into it; growing it
    // while they are collected could leave them dangling.
    std::vector<BatchLight> lights(700);
    std::vector<const BatchLight*> list;
    for (BatchLight& l : lights) {
        l.lightRadius = 1;
        list.push_back(&l);
    }
    ASSERT_TRUE(BuildLightSpriteBatch({list.data(), static_cast<int>(list.size())}, 0, 0));
    EXPECT_EQ(Count(kBatchLightSprite), 4 * kLightSpriteQuads);
}

TEST_F(BatchesTest, AFailedLockLeavesEveryBatchAsItWas) {
    BatchGrid front(3, 1), back(3, 1);
    front.At(0, 0);
    front.At(1, 0)->type = kBatchTypeWater;
    front.At(2, 0)->jiggly = 1;
    back.At(0, 0);
    BatchLight light;
    light.lightRadius = 1;
    const BatchLight* lights[] = {&light};
    // RebuildBatches changes these bytes through the struct it is given: a tile request of 1 goes
    // to 0 only once the batch has been built.
    uint8_t index = 1, tile = 1, background = 1, liquid = 1, lists = 0;
    const BatchScene scene{front.View(), back.View(), {lights, 1}, 0, 0};
    RebuildBatches({index, tile, background, liquid, lists}, scene);
    // The order must match the BatchSlot values, because the loop below compares slot s with
    // before[s].
    const int before[kBatchSlots] = {Count(kBatchTile), Count(kBatchBackground), Count(kBatchLiquid),
                                     Count(kBatchDeform), Count(kBatchLightSprite)};
    EXPECT_EQ(before[kBatchTile], 4);
    EXPECT_EQ(before[kBatchLiquid], 4);
    EXPECT_EQ(before[kBatchDeform], 47);
    // The view in scene refers to the live grid, so later rebuilds see this cell gone. It held the
    // only tile the tile batch takes, so a build that went through would give 0 instead of 4, as
    // the last rebuild does.
    front.Empty(0, 0);
    device().failLocks = true;
    tile = background = 1;
    RebuildBatches({index, tile, background, liquid, lists}, scene);
    for (int s = 0; s < kBatchSlots; ++s) EXPECT_EQ(RenderState::batchCounts[s], before[s]) << s;
    // The requests stay for the next frame.
    EXPECT_EQ(tile, 1);
    EXPECT_EQ(background, 1);
    device().failLocks = false;
    RebuildBatches({index, tile, background, liquid, lists}, scene);
    EXPECT_EQ(Count(kBatchTile), 0);
    EXPECT_EQ(tile, 0);
}

TEST_F(BatchesTest, RebuildConsumesTheRequestsInTheGamesOrder) {
    struct Case {
        uint8_t index, tile, background, liquid;
        int indexLocks, tileLocks, backgroundLocks, liquidLocks;
        uint8_t listsAfter, liquidAfter;
    };
    // The tile batch comes before the liquids, so in the third row its request for them is met
    // within the same call: liquid came in as 0 and its buffer is still locked once. In the last
    // row both ask, and it remains one lock.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 1, 0, 1, 1, 1},  // a new tile batch asks for the lists and the liquids
        {0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 1},  // liquids are rebuilt every frame once asked for
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    BatchGrid front(2, 1), back(2, 1);
    const BatchScene scene{front.View(), back.View(), {}, 0, 0};
    for (const Case& c : cases) {
        uint8_t index = c.index, tile = c.tile, background = c.background, liquid = c.liquid, lists = 0;
        device().ClearLog();
        RebuildBatches({index, tile, background, liquid, lists}, scene);
        // The lock log shows which batches were built, as a build locks its buffer once.
        auto locks = [&](platform::BufferId b) {
            int n = 0;
            for (const auto& call : device().calls) n += call.type == CallType::Lock && call.object == b;
            return n;
        };
        EXPECT_EQ(locks(RenderState::indexBuffer), c.indexLocks);
        EXPECT_EQ(locks(RenderState::tileBatch), c.tileLocks);
        EXPECT_EQ(locks(RenderState::backgroundBatch), c.backgroundLocks);
        EXPECT_EQ(locks(RenderState::liquidBatch), c.liquidLocks);
        // The light and deform batches have no request byte. They are rebuilt on each of these
        // calls, even though the scene has no lights.
        EXPECT_EQ(locks(RenderState::lightSpriteBatch), 1);
        EXPECT_EQ(locks(RenderState::deformBatch), 1);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(tile, 0);
        EXPECT_EQ(background, 0);
        EXPECT_EQ(liquid, c.liquidAfter);
        EXPECT_EQ(lists, c.listsAfter);
    }
    // Nothing at all while the device is lost.
    uint8_t index = 1, tile = 1, background = 1, liquid = 1, lists = 0;
    // While the device is lost nothing is locked and the tile request is kept, so it can be met
    // once the device is back.
    RenderState::deviceLost = 1;
    device().ClearLog();
    RebuildBatches({index, tile, background, liquid, lists}, scene);
    EXPECT_EQ(device().Count(CallType::Lock), 0);
    EXPECT_EQ(tile, 1);
    // The flag is shared state, not a member of this test, so it is put back.
    RenderState::deviceLost = 0;
}

TEST_F(BatchesTest, TileBatchDrawIsOneCallOfItsQuadsInViewWithPointFiltering) {
    // The camera is in tiles and the shader's value in pixels: 2 * 64 = 128 and 3 * 64 = 192.
    gCamera->x = 2;
    gCamera->y = 3;
    BatchGrid grid(3, 1);
    grid.At(0, 0);
    grid.At(2, 0);
    ASSERT_TRUE(BuildTileBatch(grid.View()));
    FillQuadIndexBuffer();
    // The mode decides whether normal_texture is the light sprite target (0) or not (1). The other
    // checks hold for both.
    for (int mode : {0, 1}) {
        device().ClearLog();
        BeginFrame();
        BeginEffectPass(kPassTileBatch);
        DrawTileBatch(mode);
        EndEffectPass();
        ASSERT_EQ(device().draws.size(), 1u);
        const auto& d = device().draws[0];
        // The quads in view are copied into plain memory and drawn from there, not from the vertex
        // buffer. Two quads make four triangles.
        EXPECT_TRUE(d.fromUserMemory);
        EXPECT_EQ(d.primitiveCount, 4);
        EXPECT_EQ(d.pass, kPassTileBatch);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(d.filter[s], TextureFilter::Point);
        // Point filtering lasts for this draw alone; afterwards the samplers are linear again for
        // whatever is drawn next.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(device().SamplerFilter(s), TextureFilter::Linear);
        EXPECT_FLOAT_EQ(d.opacity, 1);
        const auto* camera = effect().Find("theCamera");
        EXPECT_FLOAT_EQ(camera->vector[0], 128);
        EXPECT_FLOAT_EQ(camera->vector[1], 192);
        const auto* normal = effect().Find("normal_texture");
        if (mode == 0)
            EXPECT_EQ(normal->texture, RenderState::lightSpriteTarget);
        else
            EXPECT_NE(normal->texture, RenderState::lightSpriteTarget);
    }
}

// A batch quad is drawn when any of it reaches into the frame (1280 x 720 about
// the camera, and a pixel more each way for the shader's half-pixel shift).
TEST(PickQuadsInViewTest, KeepsTheQuadsThatReachIntoTheFrameInTheirOrder) {
    struct Case {
        const char* name;
        float left, bottom, size;  // world pixels, the camera at (1000, 2000)
        bool kept;
    };
    // Half the frame plus the extra pixel is 641 across and 361 up or down, so the limits are 359
    // to 1641 and 1639 to 2361. Touching a limit counts as in: 1641 is kept, 1642 is not. The last
    // quad has no corner inside the frame, so testing corners alone would lose it.
    const Case cases[] = {
        {"in the middle", 990, 1990, 64, true},
        {"over the left edge", 1000 - 640 - 32, 2000, 64, true},
        {"a pixel past the left edge", 1000 - 641 - 64 - 0.5f, 2000, 64, false},
        {"touching the right edge's pixel", 1000 + 641, 2000, 64, true},
        {"past the right edge", 1000 + 642, 2000, 64, false},
        {"past the top", 1000, 2000 + 362, 64, false},
        {"over the bottom", 1000, 2000 - 360 - 40, 64, true},
        {"past the bottom", 1000, 2000 - 361 - 64 - 1, 64, false},
        {"larger than the frame", 0, 0, 4000, true},
    };
    std::vector<BatchVertex> quads;
    for (const Case& c : cases) {
        const float l = c.left, b = c.bottom, r = c.left + c.size, t = c.bottom + c.size;
        // In the order the batch writes a tile: left bottom, left top, right bottom, right top.
        for (const BatchVertex& v : {BatchVertex{l, b, 0, 0, 1}, BatchVertex{l, t, 0, 0, 0},
                                     BatchVertex{r, b, 0, 1, 1}, BatchVertex{r, t, 0, 1, 0}})
            quads.push_back(v);
    }
    std::vector<BatchVertex> picked;
    // The second argument counts quads, not vertices.
    PickQuadsInView(quads.data(), static_cast<int>(std::size(cases)), 1000, 2000, picked);
    size_t at = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (!cases[i].kept) continue;
        // Fatal, so that the reads below never run past the end of picked.
        ASSERT_LE(at + 6, picked.size());
        // As the index buffer makes the quad's two triangles.
        const BatchVertex* q = &quads[4 * i];
        int k = 0;
        for (int corner : {0, 1, 2, 2, 1, 3}) {
            EXPECT_EQ(picked[at + k].x, q[corner].x);
            EXPECT_EQ(picked[at + k].y, q[corner].y);
            EXPECT_EQ(picked[at + k].u, q[corner].u);
            ++k;
        }
        at += 6;
    }
    // Five quads are kept, so 5 * 6 = 30 vertices; anything more came from a quad that should have
    // been dropped.
    EXPECT_EQ(picked.size(), at) << "a quad out of view was kept";
}

TEST_F(BatchesTest, LiquidScrollWrapsToZeroOnTheCallAfterTwoThousand) {
    SetLiquidScroll(0);
    // Each call moves the scroll on by 1/2000 = 0.0005. The sum of 2,000 float additions is not
    // exact, hence the tolerance. The wrap comes on the call after 1.0 is reached, not on the one
    // that reaches it.
    for (int i = 0; i < 2000; ++i) DrawLiquidBatch();
    EXPECT_NEAR(LiquidScroll(), 1.0f, 1e-6);
    DrawLiquidBatch();
    EXPECT_FLOAT_EQ(LiquidScroll(), 0);
}

TEST_F(BatchesTest, IndexedStripDrawsCountMinusTwoTrianglesAndRebindsTheQuadIndices) {
    // 20 bytes hold the five floats of a BatchVertex. In a strip each index after the first two
    // adds a triangle, so 229 indices give 227.
    const platform::BufferId vb = device().CreateVertexBuffer(121 * 20);
    const platform::BufferId ib = device().CreateIndexBuffer(229 * 2);
    device().ClearLog();
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    DrawIndexedStrip(229, vb, ib, RenderState::pageTarget);
    EndEffectPass();
    ASSERT_EQ(device().draws.size(), 1u);
    const auto& d = device().draws[0];
    EXPECT_EQ(d.primitive, PrimitiveType::TriangleStrip);
    EXPECT_EQ(d.primitiveCount, 227);
    EXPECT_EQ(d.stream, vb);
    EXPECT_EQ(d.diffuse, RenderState::pageTarget);
    EXPECT_FLOAT_EQ(d.tileUVs[3], -1);
    EXPECT_FLOAT_EQ(d.matObj.m[3][0], -0.5f);
    EXPECT_FLOAT_EQ(d.matObj.m[3][1], 0.5f);
    // The strip binds indices of its own, while the quad batches share RenderState::indexBuffer.
    // The last binding in the log must be the shared one, or the next quad draw would read the
    // strip's indices.
    int lastIndices = -1;
    for (const auto& call : device().calls)
        if (call.type == CallType::SetIndices) lastIndices = static_cast<int>(call.object);
    EXPECT_EQ(lastIndices, static_cast<int>(RenderState::indexBuffer));
    // The draw does not take over the buffers; the test made them and releases them.
    device().ReleaseBuffer(vb);
    device().ReleaseBuffer(ib);
}

}  // namespace
