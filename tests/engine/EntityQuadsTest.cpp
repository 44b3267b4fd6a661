// The culling, frame, flip, rotation, tint and object-matrix rules of the quad
// routines, checked on the recording device.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EntityQuads.h"
#include "engine/Font.h"
#include "engine/TextureManager.h"
#include "tests/engine/RenderTestSupport.h"

using platform::Matrix;
using platform::TextureFilter;

namespace {

class EntityQuadsTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        sheet = Sheet(512, 256, 64, 64);
        BeginFrame();
        SetSceneTarget(0, 1);
        BeginEffectPass(3);
        device().ClearLog();
    }
    QuadSource Entity() {
        QuadSource e;
        e.texture = sheet;
        e.uvRect[0] = 0.125f;
        e.uvRect[1] = 0.25f;
        e.uvRect[2] = 0.25f;
        e.uvRect[3] = 0.5f;
        return e;
    }
    const platform::RecordedDraw& OnlyDraw() {
        EXPECT_EQ(device().draws.size(), 1u);
        return device().draws.back();
    }
    // Where the object matrix puts a unit-quad point.
    static void Corner(const Matrix& m, float x, float y, float out[3]) { m.TransformPoint(x, y, 0, out); }

    TextureRecord* sheet = nullptr;
};

TEST_F(EntityQuadsTest, ExactCellIsSnappedAndPointSampled) {
    gCamera->x = 0.3f;
    gCamera->y = -0.2f;
    QuadSource e = Entity();
    e.x = 1.0f;
    e.y = 2.0f;
    DrawEntity(e);
    const auto& d = OnlyDraw();
    EXPECT_EQ(d.filter[0], TextureFilter::Point);
    EXPECT_EQ(device().SamplerFilter(0), TextureFilter::Linear);  // restored after the draw
    // p = (0.7 x 64, 2.2 x 64) = (44.8, 140.8) snapped to (43.5, 140.5).
    EXPECT_FLOAT_EQ(d.matObj.m[3][0], 43.5f);
    EXPECT_FLOAT_EQ(d.matObj.m[3][1], 140.5f);
    // No inset.
    EXPECT_FLOAT_EQ(d.tileUVs[0], 0.125f);
    EXPECT_FLOAT_EQ(d.tileUVs[1], 0.25f);
    EXPECT_FLOAT_EQ(d.tileUVs[2], 0.25f);
    EXPECT_FLOAT_EQ(d.tileUVs[3], 0.5f);
}

TEST_F(EntityQuadsTest, ScaledCellIsFilteredWithAHalfTexelInset) {
    QuadSource e = Entity();
    e.width = 1.5f;
    e.x = 0.01f;
    DrawEntity(e);
    const auto& d = OnlyDraw();
    EXPECT_EQ(d.filter[0], TextureFilter::Linear);
    EXPECT_FLOAT_EQ(d.matObj.m[3][0], 0.64f);
    EXPECT_FLOAT_EQ(d.tileUVs[0], 0.125f + 0.5f / 512);
    EXPECT_FLOAT_EQ(d.tileUVs[1], 0.25f + 0.5f / 256);
    EXPECT_FLOAT_EQ(d.tileUVs[2], 0.25f - 0.5f / 512);
    EXPECT_FLOAT_EQ(d.tileUVs[3], 0.5f - 0.5f / 256);
    EXPECT_EQ(device().Count(platform::CallType::SamplerFilter), 0);
}

TEST_F(EntityQuadsTest, MirroredSpriteSwapsTheInsetU) {
    QuadSource e = Entity();
    e.width = 2;
    DrawEntity(e);
    e.facingLeft = 1;
    DrawEntity(e);
    ASSERT_EQ(device().draws.size(), 2u);
    const auto& right = device().draws[0];
    const auto& left = device().draws[1];
    EXPECT_FLOAT_EQ(left.tileUVs[0], right.tileUVs[2]);
    EXPECT_FLOAT_EQ(left.tileUVs[2], right.tileUVs[0]);
    EXPECT_FLOAT_EQ(left.tileUVs[1], right.tileUVs[1]);
}

TEST_F(EntityQuadsTest, ViewTestKeepsHalfATileBeyondTheEdge) {
    struct Case {
        float dx, dy, width, height;
        bool drawn;
    };
    const Case cases[] = {
        {12.4f, 0, 1, 1, true},   {12.6f, 0, 1, 1, false}, {-12.4f, 0, 1, 1, true},
        {-12.6f, 0, 1, 1, false}, {0, 7.4f, 1, 1, true},   {0, 7.6f, 1, 1, false},
        {0, -7.6f, 1, 1, false},  {13.9f, 0, 4, 1, true},  {14.1f, 0, 4, 1, false},
    };
    gCamera->x = 50;
    gCamera->y = 80;
    for (const Case& c : cases) {
        device().ClearLog();
        QuadSource e = Entity();
        e.x = 50 + c.dx;
        e.y = 80 + c.dy;
        e.width = c.width;
        e.height = c.height;
        DrawEntity(e);
        DrawSprite(e);
        DrawShadowCaster(e, e);
        EXPECT_EQ(device().draws.size(), c.drawn ? 3u : 0u) << c.dx << "," << c.dy << " w" << c.width;
    }
}

TEST_F(EntityQuadsTest, ScrollShiftsByFrameWidths) {
    QuadSource e = Entity();
    e.width = 2;
    e.uvScroll = 0.5f;  // half a 64-pixel frame of a 512-wide sheet
    DrawEntity(e);
    const auto& d = OnlyDraw();
    EXPECT_FLOAT_EQ(d.tileUVs[0], 0.125f + 0.0625f + 0.5f / 512);
    EXPECT_FLOAT_EQ(d.tileUVs[2], 0.25f + 0.0625f - 0.5f / 512);
}

// The three compositions of the object matrix, checked on where they put the
// quad's upper-right corner.
TEST_F(EntityQuadsTest, RotationOrderByKind) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t type;
        float expected[2];
    };
    // width 2, height 1, pivot (0.5, 0), angle 90 degrees, at p = (0, 0).
    // Corner (32, 32):
    //  bomb   Pm R Pp S T: (32-32, 32) -> R -> (-32, 0) -> +32 -> (0, 0) -> S -> (0, 0)
    //  player S Pm R Pp T: (64, 32) -> (32, 32) -> R -> (-32, 32) -> (0, 32)
    //  other  Pm S R Pp T: (0, 32) -> S -> (0, 32) -> R -> (-32, 0) -> (0, 0)
    const Case cases[] = {
        {"bomb", 4, kQuadTypeBomb, {0, 0}},
        {"player", kQuadKindPlayer, 0, {0, 32}},
        {"other", 3, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        device().ClearLog();
        QuadSource e = Entity();
        e.kind = c.kind;
        e.type = c.type;
        e.width = 2;
        e.height = 1;
        e.pivotX = 0.5f;
        e.angle = static_cast<float>(M_PI / 2);
        DrawEntity(e);
        const auto& d = OnlyDraw();
        float out[3];
        Corner(d.matObj, 32, 32, out);
        EXPECT_NEAR(out[0], c.expected[0], 1e-3) << c.name;
        EXPECT_NEAR(out[1], c.expected[1], 1e-3) << c.name;
    }
    // The lower-left corner (-32, -32) tells the player's order from the bomb's:
    //  player: S (-64, -32), Pm (-96, -32), R (32, -96), Pp (64, -96)
    //  bomb:   Pm (-64, -32), R (32, -64), Pp (64, -64), S (128, -64)
    QuadSource turned = Entity();
    turned.width = 2;
    turned.pivotX = 0.5f;
    turned.angle = static_cast<float>(M_PI / 2);
    float out[3];
    turned.kind = kQuadKindPlayer;
    EntityObjectMatrix(turned, 0, 0, 0, 2, 1).TransformPoint(-32, -32, 0, out);
    EXPECT_NEAR(out[0], 64, 1e-3);
    EXPECT_NEAR(out[1], -96, 1e-3);
    turned.kind = kQuadKindItem;
    turned.type = kQuadTypeBomb;
    EntityObjectMatrix(turned, 0, 0, 0, 2, 1).TransformPoint(-32, -32, 0, out);
    EXPECT_NEAR(out[0], 128, 1e-3);
    EXPECT_NEAR(out[1], -64, 1e-3);
}

TEST_F(EntityQuadsTest, TintIsSetForTheDrawAndResetAfter) {
    QuadSource e = Entity();
    e.tint[0] = 0.5f;
    e.tint[1] = 0.25f;
    e.alpha = 0.75f;
    e.depth = 12;
    DrawEntity(e);
    const auto& d = OnlyDraw();
    EXPECT_FLOAT_EQ(d.light1Color[0], 0.5f);
    EXPECT_FLOAT_EQ(d.light1Color[1], 0.25f);
    EXPECT_FLOAT_EQ(d.opacity, 0.75f);
    EXPECT_FLOAT_EQ(d.matObj.m[3][2], 12);
    EXPECT_FLOAT_EQ(effect().Find("light1_color")->vector[0], 1.0f);
    // An untinted entity leaves light1_color alone after its draw.
    device().ClearLog();
    DrawEntity(Entity());
    EXPECT_EQ(device().ParameterSets("light1_color"), 1);
}

TEST_F(EntityQuadsTest, LiquidsCarryTheirWaves) {
    for (int32_t type : {kQuadTypeWater, kQuadTypeLava, kQuadTypeAcid, 0}) {
        device().ClearLog();
        QuadSource e = Entity();
        e.type = type;
        for (int i = 0; i < 8; ++i) e.waveHeights[i] = 0.01f * static_cast<float>(i);
        DrawEntity(e);
        DrawEntityPlain(e);
        EXPECT_EQ(device().ParameterSets("custom1"), type ? 2 : 0) << type;
        if (type) {
            EXPECT_FLOAT_EQ(effect().Find("custom1")->vector[3], 0.53f);
            EXPECT_FLOAT_EQ(effect().Find("custom2")->vector[0], 0.54f);
        }
    }
}

TEST_F(EntityQuadsTest, ReflectiveTexturesComeWithTheDiffuseTexture) {
    LoadedTexture* normals = Texture(8, 8);
    sheet->normalTexture = normals;
    gGame->textureManager->iceTexture = Texture(4, 4);
    gGame->textureManager->shineTexture = Texture(2, 2);
    QuadSource e = Entity();
    e.reflective = 1;
    DrawEntity(e);
    const auto* reflect = effect().Find("reflect_texture");
    EXPECT_EQ(reflect->texture, RenderState::lightMapTarget);
    EXPECT_EQ(effect().Find("normal2_texture")->texture, DeviceTextureOf(normals));
    EXPECT_EQ(effect().Find("float_texture")->texture, DeviceTextureOf(gGame->textureManager->shineTexture));
    // An ice block on the same sheet wants the ice texture: it is set although
    // the diffuse texture did not change.
    QuadSource ice = e;
    ice.type = kQuadTypeIceBlock;
    DrawEntity(ice);
    EXPECT_EQ(effect().Find("float_texture")->texture, DeviceTextureOf(gGame->textureManager->iceTexture));
    EXPECT_EQ(device().ParameterSets("diffuse_texture"), 1);
    // Backgrounds take the ice only in the ice caves.
    QuadSource back = e;
    back.kind = kQuadKindBackground;
    DrawEntity(back);
    EXPECT_EQ(effect().Find("float_texture")->texture, DeviceTextureOf(gGame->textureManager->shineTexture));
    gGame->levelNumber = 10;  // the ice caves
    DrawEntity(back);
    EXPECT_EQ(effect().Find("float_texture")->texture, DeviceTextureOf(gGame->textureManager->iceTexture));
    // The same reflective entity again sets nothing new.
    const int sets = device().ParameterSets("float_texture");
    DrawEntity(back);
    EXPECT_EQ(device().ParameterSets("float_texture"), sets);
    // The fixture owns these, not the manager.
    gGame->textureManager->iceTexture = nullptr;
    gGame->textureManager->shineTexture = nullptr;
}

TEST_F(EntityQuadsTest, SwayingItemIsABentStrip) {
    QuadSource rope = Entity();
    rope.kind = kQuadKindItem;
    rope.sways = 1;
    rope.height = 2;
    for (int i = 0; i < 10; ++i) rope.swayCurrent[i] = 0.1f * static_cast<float>(i);
    rope.tint[2] = 0.5f;
    DrawEntity(rope);
    const auto& d = OnlyDraw();
    EXPECT_TRUE(d.fromUserMemory);
    EXPECT_EQ(d.primitive, platform::PrimitiveType::TriangleStrip);
    EXPECT_EQ(d.primitiveCount, 34);
    ASSERT_EQ(d.vertices.size(), 36u * 5);
    // Vertex 2 is the right point of row 0, vertex 5 the left point of row 1 (pair 1 starts at 4).
    EXPECT_FLOAT_EQ(d.vertices[2 * 5 + 0], 32.0f);
    EXPECT_FLOAT_EQ(d.vertices[2 * 5 + 3], 1.0f);
    EXPECT_FLOAT_EQ(d.vertices[5 * 5 + 0], 0.2f * 64 - 32);
    EXPECT_FLOAT_EQ(d.vertices[5 * 5 + 1], -32.0f + 64.0f * 2 / 9);
    EXPECT_FLOAT_EQ(d.vertices[5 * 5 + 4], 2.0f / 9);
    EXPECT_FLOAT_EQ(d.vertices[35 * 5 + 1], 32.0f);
    EXPECT_FLOAT_EQ(d.light1Color[2], 0.5f);
    EXPECT_EQ(RenderState::boundStream, 0u);
    EXPECT_FLOAT_EQ(effect().Find("light1_color")->vector[2], 1.0f);
    // Its own view test: the height counts whole (|dy| - height + 1 > 7).
    device().ClearLog();
    rope.y = 7.9f;
    DrawEntity(rope);
    EXPECT_EQ(device().draws.size(), 1u);
    device().ClearLog();
    rope.y = 8.1f;
    DrawEntity(rope);
    EXPECT_TRUE(device().draws.empty());
}

TEST_F(EntityQuadsTest, PlainAndSpriteQuadsDoNotRotate) {
    QuadSource e = Entity();
    e.angle = 1.0f;
    e.width = 2;
    e.x = 1;
    DrawEntityPlain(e);
    DrawSprite(e);
    ASSERT_EQ(device().draws.size(), 2u);
    for (const auto& d : device().draws) {
        EXPECT_FLOAT_EQ(d.matObj.m[0][0], 2);
        EXPECT_FLOAT_EQ(d.matObj.m[0][1], 0);
        EXPECT_FLOAT_EQ(d.matObj.m[3][0], 64);
    }
    // The plain quad's view test looks at the centre only.
    device().ClearLog();
    e.x = 12.5f;
    DrawEntityPlain(e);
    EXPECT_TRUE(device().draws.empty());
}

TEST_F(EntityQuadsTest, ShadowCasterForOneLight) {
    QuadSource e = Entity();
    e.facingLeft = 1;
    e.x = 2;
    e.angle = 0.5f;
    QuadSource light;
    light.x = 3;
    light.y = -1;
    light.lightColor[0] = 1;
    light.lightColor[1] = 0.5f;
    light.lightRadius = 6;
    DrawShadowCaster(e, light);
    const auto& d = OnlyDraw();
    EXPECT_FLOAT_EQ(d.matObj.m[3][2], 8);
    EXPECT_FLOAT_EQ(d.opacity, 0);
    EXPECT_FLOAT_EQ(d.light1Color[1], 0.5f);
    EXPECT_FLOAT_EQ(d.light1Color[3], 6);
    const float* pos = effect().Find("light1_pos")->vector;
    EXPECT_FLOAT_EQ(pos[0], 192);
    EXPECT_FLOAT_EQ(pos[1], -64);
    // Facing left: (u1 + hx, v0 + hy, u0 - hx, v1 - hy).
    EXPECT_FLOAT_EQ(d.tileUVs[0], 0.25f + 0.5f / 512);
    EXPECT_FLOAT_EQ(d.tileUVs[2], 0.125f - 0.5f / 512);
    // Scaled by the size plus a tenth, rotated like DrawEntity.
    const Matrix expected = EntityObjectMatrix(e, 128, 0, 8, 1.1f, 1.1f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(d.matObj.m[i][j], expected.m[i][j]);
    const Matrix rot = Matrix::RotationZ(0.5f);
    EXPECT_FLOAT_EQ(effect().Find("matRot")->matrix.m[0][1], rot.m[0][1]);
}

TEST_F(EntityQuadsTest, GlyphMovesToItsCentreAndRestoresTheOutline) {
    Font kid;
    kid.texture = sheet;
    kid.x = 1;
    kid.y = 2;
    kid.scale = 0.5f;
    kid.quadScale[0] = 0.5f;
    kid.quadScale[1] = 1;
    kid.yOffset = 32;
    kid.outline = 0;
    kid.tint[0] = 1;
    kid.tint[1] = 0.5f;
    kid.alpha = 0.8f;
    for (int i = 0; i < 4; ++i) kid.uv[i] = 0.1f * static_cast<float>(i + 1);
    DrawGlyph(kid);
    // x += 0.25 / 2; y += 0.5 / 2 - 32 x 0.5 / 128.
    EXPECT_FLOAT_EQ(kid.x, 1.125f);
    EXPECT_FLOAT_EQ(kid.y, 2.125f);
    const auto& d = OnlyDraw();
    EXPECT_EQ(d.outline, 0);
    EXPECT_FLOAT_EQ(d.opacity, 0.8f);
    EXPECT_FLOAT_EQ(d.light1Color[1], 0.5f);
    EXPECT_FLOAT_EQ(d.light1Color[3], 1);
    EXPECT_FLOAT_EQ(d.tileUVs[3], 0.4f);
    EXPECT_FLOAT_EQ(d.matObj.m[0][0], 0.25f);
    EXPECT_FLOAT_EQ(d.matObj.m[1][1], 0.5f);
    EXPECT_FLOAT_EQ(d.matObj.m[3][0], (1.125f - 10) * 64);
    EXPECT_FLOAT_EQ(d.matObj.m[3][1], (5.625f - 2.125f) * 64);
    EXPECT_EQ(effect().Find("outline")->integer, 1);
    EXPECT_FLOAT_EQ(effect().Find("light1_color")->vector[1], 1);
    // The next glyph of another font is drawn with its outline.
    Font main;
    main.texture = sheet;
    DrawGlyph(main);
    EXPECT_EQ(device().draws.back().outline, 1);
}

// A quad scaled to no alpha is left out only in a pass whose shader fades it
// away; the shadow-entity pass draws a silhouette whatever the opacity.
TEST_F(EntityQuadsTest, QuadsFadedToNothingAreLeftOutWhereThePassFadesThem) {
    struct Case {
        int pass;
        float alpha, tintAlpha;
        bool entityDrawn, spriteDrawn;  // a sprite is drawn in the pass's own white
    };
    const Case cases[] = {
        {kPassOverlay, 0.0f, 1.0f, false, false},      {kPassOverlay, -0.25f, 1.0f, false, false},
        {kPassOverlay, 1.0f, 0.0f, false, true},       {kPassOverlay, -1.0f, -1.0f, true, false},
        {kPassOverlay, 0.01f, 1.0f, true, true},       {kPassNear, 0.0f, 1.0f, false, false},
        {kPassFar, 0.0f, 1.0f, false, false},          {kPassAdditive, 0.0f, 1.0f, false, false},
        {kPassShadowEntities, 0.0f, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pass " << c.pass << " alpha " << c.alpha << " tint " << c.tintAlpha);
        BeginEffectPass(c.pass);
        device().ClearLog();
        QuadSource e = Entity();
        e.alpha = c.alpha;
        e.tint[3] = c.tintAlpha;
        DrawEntity(e);
        EXPECT_EQ(device().draws.size(), c.entityDrawn ? 1u : 0u);
        device().ClearLog();
        DrawSprite(e);
        EXPECT_EQ(device().draws.size(), c.spriteDrawn ? 1u : 0u);
    }
}

// A glyph faded out is not drawn, but the text still moves on past it.
TEST_F(EntityQuadsTest, FadedGlyphMovesOnWithoutADraw) {
    BeginEffectPass(kPassTextNow);
    device().ClearLog();
    Font font;
    font.texture = sheet;
    font.x = 1;
    font.alpha = 0;
    DrawGlyph(font);
    EXPECT_TRUE(device().draws.empty());
    EXPECT_FLOAT_EQ(font.x, 1.5f);
    font.alpha = 0.5f;
    DrawGlyph(font);
    EXPECT_EQ(device().draws.size(), 1u);
}

TEST_F(EntityQuadsTest, EntityWithoutARecordIsNotDrawn) {
    QuadSource e = Entity();
    e.texture = nullptr;
    DrawEntity(e);
    DrawSprite(e);
    EXPECT_TRUE(device().draws.empty());
}

}  // namespace

// Only a quad that replaces every pixel it covers may be drawn without
// blending: all of its texture opaque, at full opacity, not reflective.
TEST_F(EntityQuadsTest, DrawnOpaqueOnlyWhereBlendingWouldReplaceThePixels) {
    struct Case {
        const char* name;
        void (*change)(QuadSource& e, LoadedTexture& texture);
        bool opaque;
    };
    const Case cases[] = {
        {"opaque texels at full opacity", [](QuadSource&, LoadedTexture&) {}, true},
        {"tinted colour", [](QuadSource& e, LoadedTexture&) { e.tint[0] = 0.5f; }, true},
        {"one texel not quite opaque",
         [](QuadSource&, LoadedTexture& t) { t.pixels[(5 * 512 + 300) * 4 + 3] = 254; }, false},
        {"faded", [](QuadSource& e, LoadedTexture&) { e.alpha = 0.99f; }, false},
        {"tint with alpha", [](QuadSource& e, LoadedTexture&) { e.tint[3] = 0.5f; }, false},
        {"reflective", [](QuadSource& e, LoadedTexture&) { e.reflective = 1; }, false},
        {"of the reflective layer", [](QuadSource& e, LoadedTexture&) { e.reflectiveLayer = 1; }, false},
        {"its pixels not kept", [](QuadSource&, LoadedTexture& t) { t.pixels.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadSource e = Entity();
        e.texture = Sheet(512, 256, 64, 64);  // a texture of its own: what is known of one is kept
        c.change(e, *e.texture->texture);
        EXPECT_EQ(DrawsOpaque(e), c.opaque);
    }
    QuadSource none = Entity();
    none.texture = nullptr;
    EXPECT_FALSE(DrawsOpaque(none));
}
