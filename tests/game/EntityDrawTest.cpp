// World entities reach the quad routines with the fields they read: the
// frame, tint and pose of any entity, and a swaying item's strip.
#include <gtest/gtest.h>

#include "game/Entity.h"
#include "game/EntityDraw.h"
#include "items/EntityItem.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

// Opens a frame, a scene target and an effect pass, because the draw calls under test expect to
// run inside one.
class EntityDrawTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        sheet = Sheet(512, 512, 64, 64);
        BeginFrame();
        SetSceneTarget(0, 0);
        BeginEffectPass(3);
        // Drops whatever the set-up itself recorded, so that draws[0] is the entity's own draw.
        device().ClearLog();
    }
    TextureRecord* sheet = nullptr;
};

TEST_F(EntityDrawTest, EntityFieldsReachTheQuad) {
    Entity e(2.0f, 1.0f, 1.5f, 1.0f);
    e.kind = KIND_BACKGROUND;
    e.texture = sheet;
    e.depth = 20;
    e.alpha = 0.5f;
    e.tint[0] = 0.25f;
    e.facingLeft = 1;
    e.uvRect[0] = 0.125f;
    e.uvRect[2] = 0.25f;
    e.uvRect[3] = 0.125f;
    DrawEntity(e);
    ASSERT_EQ(device().draws.size(), 1u);
    const auto& d = device().draws[0];
    // Positions are scaled by 64 per world unit, so (2, 1) becomes (128, 64), while depth passes
    // through unscaled.
    EXPECT_FLOAT_EQ(d.matObj.m[3][0], 128);
    EXPECT_FLOAT_EQ(d.matObj.m[3][1], 64);
    EXPECT_FLOAT_EQ(d.matObj.m[3][2], 20);
    EXPECT_FLOAT_EQ(d.matObj.m[0][0], 1.5f);
    EXPECT_FLOAT_EQ(d.opacity, 0.5f);
    EXPECT_FLOAT_EQ(d.light1Color[0], 0.25f);
    // Facing left, the quad starts at the right edge, uvRect[2], moved inwards by half a texel of
    // the 512-wide sheet.
    EXPECT_FLOAT_EQ(d.tileUVs[0], 0.25f - 0.5f / 512);  // mirrored
}

TEST_F(EntityDrawTest, SwayingItemIsDrawnAsItsStrip) {
    EntityItem rope(0.0f, 0.0f);
    rope.texture = sheet;
    // This flag selects the strip instead of the plain quad.
    rope.sways = 1;
    for (int i = 0; i < kSwayNodes; ++i) rope.swayCurrent[i] = 0.05f * static_cast<float>(i);
    const QuadSource q = QuadSourceOf(rope);
    EXPECT_EQ(q.kind, KIND_ITEM);
    // Node 9 was set to 0.05 * 9, so the nodes arrive in order.
    EXPECT_FLOAT_EQ(q.swayCurrent[9], 0.45f);
    DrawEntity(rope);
    ASSERT_EQ(device().draws.size(), 1u);
    EXPECT_TRUE(device().draws[0].fromUserMemory);
    EXPECT_EQ(device().draws[0].primitiveCount, 34);
}

}  // namespace
