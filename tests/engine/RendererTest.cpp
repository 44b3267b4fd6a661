// The frame protocol, passes, parameters and caches of the renderer core, on the
// recording device.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/EntityQuads.h"
#include "engine/Font.h"
#include "tests/engine/RenderTestSupport.h"

using platform::CallType;

namespace {

class RendererTest : public testing_support::RenderTest {
protected:
    // A quad source with 0.25 in the last two places of its texture rectangle, which is 64 / 256:
    // the share a 64 pixel cell has of a 256 pixel sheet.
    QuadSource Entity(TextureRecord* record) {
        QuadSource e;
        e.texture = record;
        e.uvRect[2] = 0.25f;
        e.uvRect[3] = 0.25f;
        return e;
    }
};

TEST_F(RendererTest, FrameSetsAlphaTestAndProjection) {
    BeginFrame();
    EXPECT_EQ(device().Count(CallType::BeginScene), 1);
    ASSERT_GE(EffectParams::matWVP, 0);
    EXPECT_GE(EffectParams::shadow_texture, 0);
    const auto* wvp = effect().Find("matWVP");
    // A byte compare shows that the projection reaches the effect unchanged, with no transpose on
    // the way.
    EXPECT_EQ(std::memcmp(&wvp->matrix, &RenderState::projection, sizeof(platform::Matrix)), 0);
    BeginEffectPass(6);
    // The alpha test state is read from a recorded draw, so the test issues one on the device
    // itself.
    RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
    EndEffectPass();
    EndFrame();
    ASSERT_EQ(device().draws.size(), 1u);
    EXPECT_TRUE(device().draws[0].alphaTest);
    EXPECT_EQ(device().draws[0].alphaReference, 2);
    EXPECT_EQ(device().Count(CallType::Present), 1);
    EXPECT_EQ(RenderState::deviceLost, 0);
}

TEST_F(RendererTest, PassBeginRecordsThePassAndResetsTintAndCache) {
    BeginFrame();
    // Plants a stale texture and a half-bright tint, so that the resets to 0 and 1 by the pass
    // begin can be seen.
    RenderState::boundTexture = 9;
    SetEffectVector(EffectParams::light1_color, 0.5f, 0.5f, 0.5f, 0.5f);
    BeginEffectPass(4);
    EXPECT_EQ(gGame->currentPass, 4);
    EXPECT_EQ(RenderState::boundTexture, 0u);
    EXPECT_FLOAT_EQ(effect().Find("light1_color")->vector[0], 1.0f);
    EndEffectPass();

    RenderState::drawEnabled = 0;
    // With drawing off, neither the begin nor the end may add a call to the log, and the pass
    // number stays at 4.
    const size_t calls = device().calls.size();
    BeginEffectPass(7);
    EndEffectPass();
    EXPECT_EQ(gGame->currentPass, 4);  // unchanged while drawing is off
    EXPECT_EQ(device().calls.size(), calls);
}

TEST_F(RendererTest, SameTextureIsSetOnceUntilAPassBegins) {
    TextureRecord* sheet = Sheet(256, 256, 64, 64);
    TextureRecord* other = Sheet(128, 128, 64, 64);
    BeginFrame();
    SetSceneTarget(0, 1);
    BeginEffectPass(3);
    DrawEntity(Entity(sheet));
    DrawEntity(Entity(sheet));
    // The second draw finds its texture already bound, so two draws give one parameter set.
    EXPECT_EQ(device().ParameterSets("diffuse_texture"), 1);
    DrawEntity(Entity(other));
    EXPECT_EQ(device().ParameterSets("diffuse_texture"), 2);
    EndEffectPass();
    BeginEffectPass(3);
    DrawEntity(Entity(other));
    // The texture is the one drawn last, yet it is set again: beginning a pass clears the
    // remembered texture, so the count goes from 2 to 3.
    EXPECT_EQ(device().ParameterSets("diffuse_texture"), 3);
    EndEffectPass();
    EndFrame();
    ASSERT_EQ(device().draws.size(), 4u);
    EXPECT_EQ(device().draws[0].diffuse, DeviceTextureOf(sheet->texture));
    // Draws 0 and 1 use the first sheet, draws 2 and 3 the other one.
    EXPECT_EQ(device().draws[2].diffuse, DeviceTextureOf(other->texture));
}

TEST_F(RendererTest, StreamIsBoundOnlyWhenItChanges) {
    TextureRecord* sheet = Sheet(256, 256, 64, 64);
    BeginFrame();
    SetSceneTarget(0, 0);
    BeginEffectPass(3);
    DrawEntity(Entity(sheet));
    DrawEntity(Entity(sheet));
    // The first quad binds the unit quad buffer and the second finds it bound.
    EXPECT_EQ(device().Count(CallType::SetStream), 1);
    QuadSource rope = Entity(sheet);
    rope.kind = kQuadKindItem;
    rope.sways = 1;
    DrawEntity(rope);  // drawn from user memory: stream 0 is unbound
    // The remembered stream has to become 0 here. If it still named the unit quad, the next plain
    // quad would skip its bind and draw with no buffer on stream 0.
    EXPECT_EQ(RenderState::boundStream, 0u);
    DrawEntity(Entity(sheet));
    EXPECT_EQ(RenderState::boundStream, RenderState::unitQuad);
    EndEffectPass();
    EndFrame();
    ASSERT_EQ(device().draws.size(), 4u);
    EXPECT_EQ(device().draws[3].stream, RenderState::unitQuad);
}

TEST_F(RendererTest, SceneTargetSelection) {
    struct Case {
        // The colour picks both target and clear value: 0 clears the scene target to opaque black,
        // 1 clears it to opaque white, and -1 clears the alternative target to black. With clear
        // at 0 the target is still selected but keeps its contents.
        int colour, clear;
        platform::TextureId* target;
        int clears;
        uint32_t colourValue;
    };
    const Case cases[] = {
        {0, 1, &RenderState::sceneTarget, 1, 0xff000000u},
        {1, 1, &RenderState::sceneTarget, 1, 0xffffffffu},
        {-1, 1, &RenderState::altSceneTarget, 1, 0xff000000u},
        {0, 0, &RenderState::sceneTarget, 0, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the clears counted belong to this selection alone.
        device().ClearLog();
        SetSceneTarget(c.colour, c.clear);
        EXPECT_EQ(device().RenderTarget(), *c.target) << c.colour;
        EXPECT_EQ(device().Count(CallType::Clear), c.clears) << c.colour;
        if (c.clears) {
            for (const auto& call : device().calls)
                if (call.type == CallType::Clear) EXPECT_EQ(call.object, c.colourValue) << c.colour;
        }
    }
}

// The sum is taken per channel, as in 0.25 + 0.5 = 0.75 for red. Green gets no flash value here,
// so the test relies on a new Game starting it at 0. The fourth component is 1 whatever the lights
// are.
TEST_F(RendererTest, AmbientLightIsAmbientPlusFlash) {
    gGame->ambientLight[0] = 0.25f;
    gGame->ambientLight[1] = 0.5f;
    gGame->ambientLight[2] = 0.0f;
    gGame->flashLight[0] = 0.5f;
    gGame->flashLight[2] = 1.0f;
    BeginFrame();
    SetAmbientLight();
    const float* v = effect().Find("lightamb_color")->vector;
    EXPECT_FLOAT_EQ(v[0], 0.75f);
    EXPECT_FLOAT_EQ(v[1], 0.5f);
    EXPECT_FLOAT_EQ(v[2], 1.0f);
    EXPECT_FLOAT_EQ(v[3], 1.0f);
}

TEST_F(RendererTest, LostPresentStopsAllDrawing) {
    TextureRecord* sheet = Sheet(256, 256, 64, 64);
    // The loss is reported by the present at the end of the first frame. That frame still runs;
    // the flag it sets silences the whole second frame.
    device().presentResult = platform::DeviceResult::DeviceLost;
    BeginFrame();
    EndFrame();
    EXPECT_EQ(RenderState::deviceLost, 1);
    device().ClearLog();
    BeginFrame();
    SetSceneTarget(0, 1);
    BeginEffectPass(3);
    DrawEntity(Entity(sheet));
    EndEffectPass();
    EndFrame();
    EXPECT_TRUE(device().calls.empty());
    EXPECT_TRUE(device().draws.empty());
}

// Every quad routine draws nothing, and touches nothing, while drawing is off or
// the device is lost.
TEST_F(RendererTest, NothingIsDrawnWhileDrawingIsOffOrTheDeviceIsLost) {
    TextureRecord* sheet = Sheet(256, 256, 64, 64);
    BeginFrame();
    SetSceneTarget(0, 1);
    BeginEffectPass(3);
    // The routines capture by reference and run three times: with drawing off, with the device
    // lost, and then unblocked.
    const std::function<void()> routines[] = {
        [&] { DrawEntity(Entity(sheet)); },
        [&] {
            QuadSource rope = Entity(sheet);
            rope.kind = kQuadKindItem;
            rope.sways = 1;
            DrawEntity(rope);
        },
        [&] { DrawEntityPlain(Entity(sheet)); },
        [&] { DrawSprite(Entity(sheet)); },
        [&] { DrawShadowCaster(Entity(sheet), Entity(sheet)); },
        [&] {
            Font font;
            font.texture = sheet;
            DrawGlyph(font);
            // The check is conditional because the same routine also runs in the unblocked round,
            // where the font position may advance.
            if (!RenderState::CanDraw()) EXPECT_EQ(font.x, 0.0f);  // not moved either
        },
        [&] { BeginEffectPass(5); },
        [&] { SetSceneTarget(1, 1); },
    };
    for (int blocked = 0; blocked < 2; ++blocked) {
        // Round 0 turns drawing off with the device present, round 1 does the reverse, so each
        // flag has to block drawing by itself.
        RenderState::drawEnabled = blocked == 0 ? 0 : 1;
        RenderState::deviceLost = blocked == 1 ? 1 : 0;
        for (const auto& routine : routines) {
            device().ClearLog();
            routine();
            EXPECT_TRUE(device().calls.empty());
            EXPECT_TRUE(device().draws.empty());
        }
    }
    RenderState::drawEnabled = 1;
    RenderState::deviceLost = 0;
    // The control round: each routine must log a call once nothing blocks it, or the empty logs
    // above would prove nothing.
    for (const auto& routine : routines) {
        device().ClearLog();
        routine();
        EXPECT_FALSE(device().calls.empty());
    }
}

}  // namespace
