// The light-map and composite routines on the recording device: the targets
// and their clear values, the composite's pass and parameters, the final
// blit's size and filtering.
#include <gtest/gtest.h>

#include "engine/Batches.h"
#include "engine/LightMap.h"
#include "engine/ParticleEmitter.h"
#include "game/Entity.h"
#include "game/GameState.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using platform::CallType;
using platform::TextureFilter;

class LightMapTest : public testing_support::RenderTest {
protected:
    // The last clear: its target and colour.
    std::pair<uint32_t, uint32_t> LastClear() {
        uint32_t target = 0;
        for (const auto& call : device().calls) {
            if (call.type == CallType::SetTarget) target = call.object;
            if (call.type == CallType::Clear) return {target, call.object};
        }
        return {~0u, 0};
    }
};

TEST_F(LightMapTest, ClearValues) {
    struct Case {
        int routine;  // 0 light map, 1 accumulation
        float level;
        uint32_t colour;
    };
    const Case cases[] = {
        {0, 0.0f, 0x00000000u}, {0, 0.5f, 0x00000000u},  {0, 1.0f, 0x00ffffffu}, {0, 1.9f, 0x00ffffffu},
        {0, 2.0f, 0x00fefefeu}, {0, -1.0f, 0x00010101u}, {1, 0.0f, 0xff000000u}, {1, 0.5f, 0xff7f7f7fu},
        {1, 1.0f, 0xffffffffu}, {1, 0.25f, 0xff3f3f3fu}, {1, 2.0f, 0xfffefefeu},
    };
    for (const Case& c : cases) {
        device().ClearLog();
        if (c.routine == 0)
            BeginLightMap(c.level);
        else
            ClearLightAccum(c.level);
        const auto [target, colour] = LastClear();
        EXPECT_EQ(target, c.routine == 0 ? RenderState::lightMapTarget : RenderState::lightAccumTarget);
        EXPECT_EQ(colour, c.colour) << c.routine << " " << c.level;
    }
    device().ClearLog();
    SetNormalTarget();
    EXPECT_EQ(LastClear().first, RenderState::normalTarget);
    EXPECT_EQ(LastClear().second, 0xff8080ffu);
}

// The light sprites leave the normal map unread only while it is flat
// everywhere: cleared and not drawn into since, in the frame of its clear or,
// in the next one, as that frame's composite found it.
TEST_F(LightMapTest, LightSpritesReadTheNormalMapUnlessItIsFlat) {
    struct Case {
        const char* what;
        bool drawnInto;  // something is drawn into the map after its clear
        bool composed;   // the frame of the clear ends in the composite
        int framesOn;    // frames begun since the clear's
        bool madeAnew;   // the targets are made again before the light sprites
        bool flat;
    };
    const Case cases[] = {
        {"just cleared", false, false, 0, false, true},
        {"drawn into", true, true, 0, false, false},
        {"the next frame", false, true, 1, false, true},
        {"the next frame, drawn into", true, true, 1, false, false},
        {"the next frame, no composite", false, false, 1, false, false},
        {"two frames on", false, true, 2, false, false},
        {"the next frame, the targets made anew", false, true, 1, true, false},
    };
    for (const Case& c : cases) {
        BeginFrame();
        SetNormalTarget();
        if (c.drawnInto) {
            BeginEffectPass(kPassLiquidNormals);
            RenderState::effect->CommitChanges();
            RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
            EndEffectPass();
        }
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        if (c.composed) CompositeScene();
        for (int f = 0; f < c.framesOn; ++f) BeginFrame();
        if (c.madeAnew) NoteLightTargetsMade();
        RenderState::device->SetRenderTarget(RenderState::lightSpriteTarget);
        for (int pass : {kPassLightSprites, kPassLightSpritesToAccum})
            EXPECT_EQ(LightSpritesPass(pass), c.flat ? kPassLightSpritesFlat : pass) << c.what;
    }
}

TEST_F(LightMapTest, CompositeUsesThePlainPassOnlyWithTheIrisOpenAndNoFade) {
    struct Case {
        float iris, fade;
        int pass;
    };
    const Case cases[] = {{1500, 0, kPassCompositePlain},
                          {1600, -1, kPassCompositePlain},
                          {1499, 0, kPassComposite},
                          {1500, 0.01f, kPassComposite},
                          {100, 0.5f, kPassComposite}};
    for (const Case& c : cases) {
        gGame->irisRadius = c.iris;
        gGame->screenFade = c.fade;
        device().ClearLog();
        BeginFrame();
        CompositeScene();
        ASSERT_EQ(device().draws.size(), 1u);
        const auto& d = device().draws[0];
        EXPECT_EQ(d.pass, c.pass) << c.iris << " " << c.fade;
        EXPECT_EQ(d.diffuse, RenderState::sceneTarget);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(d.filter[s], TextureFilter::Point);
        EXPECT_FLOAT_EQ(d.tileUVs[0], 0.000390625f);
        EXPECT_FLOAT_EQ(d.tileUVs[3], 1.000694444f);
        const auto* custom1 = effect().Find("custom1");
        EXPECT_FLOAT_EQ(custom1->vector[2], c.iris);
        EXPECT_FLOAT_EQ(custom1->vector[3], c.fade);
    }
}

// A composite that is black all over is a clear of its target, not a draw;
// an iris open by a pixel or a fade short of full still draws.
TEST_F(LightMapTest, CompositeBlackAllOverIsAClear) {
    struct Case {
        float iris, fade;
        bool black;
    };
    const Case cases[] = {{-500, 1, true},     {0, 0, true},  {1500, 1, true},      {1500, 2, true},
                          {-0.0f, 0.5f, true}, {1, 0, false}, {1500, 0.99f, false}, {120, 0.5f, false}};
    for (const Case& c : cases) {
        gGame->irisRadius = c.iris;
        gGame->screenFade = c.fade;
        BeginFrame();
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        device().ClearLog();
        CompositeScene();
        EXPECT_EQ(CompositeIsBlack(c.iris, c.fade), c.black) << c.iris << " " << c.fade;
        EXPECT_EQ(device().draws.size(), c.black ? 0u : 1u) << c.iris << " " << c.fade;
        // LastClear's target is 0 for a clear of the target selected before the log began.
        const auto [target, colour] = LastClear();
        EXPECT_EQ(target, c.black ? 0u : ~0u) << c.iris << " " << c.fade;
        if (c.black) EXPECT_EQ(colour, 0xff000000u) << c.iris << " " << c.fade;
        EXPECT_EQ(RenderState::device->RenderTarget(), RenderState::altSceneTarget);
    }
}

TEST_F(LightMapTest, IrisCentresOnTheCameraTargetOutsideDeathmatch) {
    Entity target(12, 9, 1, 1);
    gCamera->x = 10;
    gCamera->y = 10;
    gCamera->target = &target;
    struct Case {
        int32_t state, subState;
        float tx, ty;
    };
    const Case cases[] = {{STATE_LANGUAGE_SELECT, SUB_NORMAL, 128, -64},
                          {STATE_DEATHMATCH, SUB_NORMAL, 0, 0},
                          {STATE_LANGUAGE_SELECT, SUB_TO_DEATHMATCH, 0, 0}};
    for (const Case& c : cases) {
        gGame->state = c.state;
        gGame->subState = c.subState;
        BeginFrame();
        CompositeScene();
        const auto* custom1 = effect().Find("custom1");
        EXPECT_FLOAT_EQ(custom1->vector[0], c.tx) << c.state;
        EXPECT_FLOAT_EQ(custom1->vector[1], c.ty) << c.state;
    }
    gCamera->target = nullptr;
}

TEST_F(LightMapTest, FinalBlitIsPixelExactOnlyAtTheFramesOwnWidth) {
    struct Case {
        int width, height;
        float frameHeight;
        TextureFilter filter;
    };
    const Case cases[] = {{1280, 720, 11.25f, TextureFilter::Point},
                          {1920, 1080, 11.25f, TextureFilter::Linear},
                          {1280, 1024, 7.91015625f, TextureFilter::Point},
                          {2560, 1080, 15.0f, TextureFilter::Linear}};
    for (const Case& c : cases) {
        Config::screenWidth = c.width;
        Config::screenHeight = c.height;
        device().ClearLog();
        BeginFrame();
        BeginEffectPass(kPassOverlay);
        PresentScene(true);
        EndEffectPass();
        ASSERT_EQ(device().draws.size(), 1u);
        const auto& d = device().draws[0];
        EXPECT_NEAR(d.matObj.m[1][1], c.frameHeight, 0.01) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(d.matObj.m[0][0], 20);
        EXPECT_EQ(d.filter[0], c.filter) << c.width;
        EXPECT_EQ(d.diffuse, RenderState::altSceneTarget);
        EXPECT_EQ(device().SamplerFilter(0), TextureFilter::Linear);
    }
    EXPECT_FLOAT_EQ(PresentHeight(0, 0), 11.25f);
}

TEST_F(LightMapTest, LightQuadTakesTheLightOrKeepsTheLastOne) {
    gCamera->x = 5;
    gCamera->y = 5;
    BatchLight light;
    light.x = 6;
    light.y = 4;
    light.lightRadius = 3;
    light.lightColor[0] = 0.5f;
    BeginFrame();
    BeginEffectPass(kPassLightToAccum);
    DrawLightQuad(&light);
    DrawLightQuad(nullptr);
    EndEffectPass();
    ASSERT_EQ(device().draws.size(), 2u);
    for (const auto& d : device().draws) {
        EXPECT_FLOAT_EQ(d.light1Color[0], 0.5f);
        EXPECT_FLOAT_EQ(d.light1Color[3], 3);
        EXPECT_EQ(d.diffuse, RenderState::lightMapTarget);
        EXPECT_FLOAT_EQ(d.matObj.m[3][2], 8);
    }
    const auto* pos = effect().Find("light1_pos");
    EXPECT_FLOAT_EQ(pos->vector[0], 64);
    EXPECT_FLOAT_EQ(pos->vector[1], -64);
}

// The shadow-caster map is multiplied over the accumulation unless it is
// still the white it was cleared to in this frame: a caster drawn into it, a
// map cleared to another level or in an earlier frame is drawn.
TEST_F(LightMapTest, AShadowMapLeftWhiteIsNotMultipliedOverTheAccumulation) {
    struct Case {
        const char* what;
        float level;       // the map's clear
        bool casterDrawn;  // a draw into the map after its clear
        int framesOn;      // frames begun since the clear
        int pass;
        bool drawn;
    };
    const Case cases[] = {
        {"white, nothing drawn", 1.0f, false, 0, kPassShadowMapToAccum, false},
        {"a caster drawn", 1.0f, true, 0, kPassShadowMapToAccum, true},
        {"cleared black", 0.0f, false, 0, kPassShadowMapToAccum, true},
        {"cleared grey", 2.0f, false, 0, kPassShadowMapToAccum, true},
        {"cleared a frame before", 1.0f, false, 1, kPassShadowMapToAccum, true},
        {"another pass", 1.0f, false, 0, kPassLightToAccum, true},
    };
    for (const Case& c : cases) {
        BeginFrame();
        BeginLightMap(c.level);
        if (c.casterDrawn) {
            BeginEffectPass(kPassShadowEntities);
            RenderState::effect->CommitChanges();
            RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
            EndEffectPass();
        }
        for (int f = 0; f < c.framesOn; ++f) BeginFrame();
        RenderState::device->SetRenderTarget(RenderState::lightAccumTarget);
        device().ClearLog();
        BeginEffectPass(c.pass);
        DrawLightQuad(nullptr);
        EndEffectPass();
        EXPECT_EQ(device().draws.size(), c.drawn ? 1u : 0u) << c.what;
    }
}

// Particles drawn into the normal map say where they reach: the part of the
// frame the composite bends holds every corner of their quads, however they
// are turned; a draw into the map that says nothing leaves the whole frame
// to be bent, and a map not drawn into since its clear has no such part.
TEST_F(LightMapTest, ParticlesInTheNormalMapBendOnlyWhereTheyReach) {
    particle_test::FakeTerrain world;
    const ParticleTerrain terrain = world.Terrain();
    EmitterSettings settings = particle_test::Plain(40, 40, 100);
    settings.sizeX = settings.sizeY = 0.6f;
    ParticleEmitter e(nullptr, settings);
    e.x = 2.5f, e.y = -1.5f;
    for (int i = 0; i < 5; ++i) e.Update(terrain);
    for (int i = 0; i < e.count; ++i) e.particles[i].angle = 0.3f * static_cast<float>(i);
    gCamera->x = gCamera->y = 0;
    int x = 0, y = 0, width = 0, height = 0;
    BeginFrame();
    SetNormalTarget();
    EXPECT_FALSE(NormalMapBentRect(x, y, width, height)) << "nothing drawn";
    BeginEffectPass(kPassLateAdditive);
    e.Draw(0, 0);
    EndEffectPass();
    ASSERT_TRUE(NormalMapBentRect(x, y, width, height));
    std::vector<ParticleVertex> v(static_cast<size_t>(e.count) * 6);
    const int quads = e.BuildVertices(0, 0, v.data(), e.count);
    ASSERT_GT(quads, 3);
    for (int i = 0; i < quads * 6; ++i) {
        const float c = std::cos(v[i].angle), s = std::sin(v[i].angle);
        const float px = 640 + v[i].centreX + v[i].x * c - v[i].y * s;
        const float py = 360 - (v[i].centreY + v[i].x * s + v[i].y * c);
        EXPECT_TRUE(px >= x && px <= x + width && py >= y && py <= y + height)
            << "corner " << i << " at " << px << ", " << py;
    }
    EXPECT_LT(width, 640) << "the part is not the whole frame";
    // A draw that says nothing.
    BeginEffectPass(kPassLiquidNormals);
    RenderState::effect->CommitChanges();
    RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
    EndEffectPass();
    EXPECT_FALSE(NormalMapBentRect(x, y, width, height));
}

TEST_F(LightMapTest, ApplyLightMapDrawsWithoutAlphaTestIntoTheScene) {
    BeginFrame();
    ApplyLightMap(kPassLightMapAfterParticles);
    ASSERT_EQ(device().draws.size(), 1u);
    const auto& d = device().draws[0];
    EXPECT_EQ(d.target, RenderState::sceneTarget);
    EXPECT_FALSE(d.alphaTest);
    EXPECT_EQ(d.pass, kPassLightMapAfterParticles);
    EXPECT_EQ(d.diffuse, RenderState::lightMapTarget);
    bool alphaBackOn = false;
    for (const auto& call : device().calls)
        if (call.type == CallType::AlphaTest) alphaBackOn = call.value >= 0;
    EXPECT_TRUE(alphaBackOn);
}

}  // namespace
