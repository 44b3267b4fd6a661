// Entity and glyph quads drawn by the OpenGL device (offscreen video driver) and
// compared with the golden frames in tests/goldens/. Set TARVOXEN_UPDATE_GOLDENS=1
// to write the goldens anew after an intended change of the look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/EntityQuads.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"
#include "platform/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"

namespace {

// A 256 x 128 sheet of eight 64 x 64 cells: shapes that show which way they
// face, in a colour per cell with a gradient across; cell 5 is fully opaque.
std::vector<uint8_t> MakeQuadSheet() {
    const uint8_t palette[8][3] = {{230, 60, 40},  {60, 200, 70},  {70, 110, 240}, {240, 210, 50},
                                   {200, 120, 60}, {40, 200, 210}, {210, 70, 200}, {250, 250, 250}};
    std::vector<uint8_t> pixels(256 * 128 * 4, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            const int cell = (y / 64) * 4 + x / 64;
            const int cx = x % 64, cy = y % 64;
            const bool shape = cx < 8 || cy < 8 || (cx > 40 && cy > 40 && cx < 56 && cy < 56) || cx == cy;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            if (!shape && cell != 5) continue;
            p[0] = static_cast<uint8_t>(palette[cell][0] * (0.5 + cx / 128.0));
            p[1] = static_cast<uint8_t>(palette[cell][1] * (0.5 + cy / 128.0));
            p[2] = static_cast<uint8_t>(palette[cell][2] * (shape ? 1.0 : 0.4));
            p[3] = 255;
        }
    return pixels;
}

// A 128 x 64 font page of two glyphs, a ring and a bar, each a light fill with a
// dark rim as the font pages are drawn.
std::vector<uint8_t> MakeFontPage() {
    std::vector<uint8_t> pixels(128 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const int cx = x % 64, glyph = x / 64;
            const float d = glyph == 0 ? std::hypot(cx - 31.5f, y - 31.5f) : 0.0f;
            bool fill, rim;
            if (glyph == 0) {
                fill = d > 14 && d < 22;
                rim = !fill && d > 11 && d < 25;
            } else {
                fill = cx > 26 && cx < 37 && y > 8 && y < 56;
                rim = !fill && cx > 23 && cx < 40 && y > 5 && y < 59;
            }
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4];
            if (fill) p[0] = p[1] = p[2] = 255;
            if (fill || rim) p[3] = 255;
        }
    return pixels;
}

class QuadPixelTest : public testing_support::GlSceneTest {
protected:
    void SetUp() override {
        OpenScene("quads");
        if (HasFatalFailure()) return;
        LoadTextures();
    }
    void TearDown() override {
        ReleaseTextures();
        CloseScene();
    }
    void LoadTextures() {
        sheetTexture.width = 256;
        sheetTexture.height = 128;
        sheetTexture.pixels = MakeQuadSheet();
        CreateDeviceTexture(sheetTexture);
        sheet.texture = &sheetTexture;
        sheet.textureWidth = 256;
        sheet.textureHeight = 128;
        sheet.cellWidth = 64;
        sheet.cellHeight = 64;
        pageTexture.width = 128;
        pageTexture.height = 64;
        pageTexture.pixels = MakeFontPage();
        CreateDeviceTexture(pageTexture);
        page.texture = &pageTexture;
        page.textureWidth = 128;
        page.textureHeight = 64;
        page.cellWidth = 64;
        page.cellHeight = 64;
    }
    void ReleaseTextures() {
        ReleaseDeviceTexture(sheetTexture);
        ReleaseDeviceTexture(pageTexture);
    }

    QuadSource Cell(int cell, float x, float y) {
        QuadSource e;
        e.texture = &sheet;
        e.x = x;
        e.y = y;
        e.uvRect[0] = static_cast<float>(cell % 4) * 0.25f;
        e.uvRect[1] = static_cast<float>(cell / 4) * 0.5f;
        e.uvRect[2] = e.uvRect[0] + 0.25f;
        e.uvRect[3] = e.uvRect[1] + 0.5f;
        return e;
    }

    void DrawEntityFrame() {
        BeginFrame();
        SetSceneTarget(0, 1);
        RenderState::device->Clear(0xff404040u);
        BeginEffectPass(6);
        DrawEntity(Cell(0, -4, 1));  // pixel-exact
        QuadSource mirrored = Cell(0, -2.5f, 1);
        mirrored.facingLeft = 1;
        DrawEntity(mirrored);
        QuadSource rotated = Cell(1, -1, 1);
        rotated.width = 1.5f;
        rotated.angle = 0.5236f;
        DrawEntity(rotated);
        QuadSource tinted = Cell(2, 0.5f, 1);
        tinted.tint[1] = 0.4f;
        tinted.tint[2] = 0.4f;
        DrawEntity(tinted);
        QuadSource faded = Cell(3, 2, 1);
        faded.alpha = 0.5f;
        DrawEntity(faded);
        QuadSource player = Cell(6, 3.5f, 1);
        player.kind = kQuadKindPlayer;
        player.angle = 0.785f;
        player.pivotX = 0.25f;
        DrawEntity(player);
        QuadSource bomb = Cell(7, -3.5f, -1);
        bomb.type = kQuadTypeBomb;
        bomb.width = 1.5f;
        bomb.angle = -0.6f;
        bomb.pivotY = -0.25f;
        DrawEntity(bomb);
        QuadSource rope = Cell(4, -1.5f, -1);
        rope.kind = kQuadKindItem;
        rope.sways = 1;
        rope.height = 1.5f;
        for (int i = 0; i < 10; ++i) rope.swayCurrent[i] = 0.04f * static_cast<float>(i * i) / 9.0f;
        DrawEntity(rope);
        QuadSource scrolled = Cell(1, 0.25f, -1);
        scrolled.uvScroll = 0.5f;
        scrolled.height = 1.25f;
        DrawEntity(scrolled);
        QuadSource flippedTurned = Cell(2, 2, -1);
        flippedTurned.facingLeft = 1;
        flippedTurned.angle = 1.2f;
        flippedTurned.tint[0] = 0.3f;
        DrawEntity(flippedTurned);
        EndEffectPass();
        EndFrame();
    }

    void DrawGlyphFrame() {
        gGame->ambientLight[0] = gGame->ambientLight[1] = 0.5f;
        gGame->ambientLight[2] = 1.0f;
        BeginFrame();
        SetAmbientLight();
        SetEffectTexture(EffectParams::shadow_texture, RenderState::lightAccumTarget);
        SetSceneTarget(0, 1);
        RenderState::device->Clear(0xff405060u);
        // A lit entity under a blue ambient light.
        BeginEffectPass(4);
        DrawEntity(Cell(5, 3, 0));
        EndEffectPass();
        BeginEffectPass(1);
        struct GlyphCase {
            int glyph;
            float x, y, scale;
            int outline;
            float tint[3];
        };
        const GlyphCase glyphs[] = {
            {0, 10.2f, 6.0f, 1.0f, 1, {1, 1, 1}},        {0, 11.2f, 6.0f, 1.0f, 0, {1, 1, 1}},
            {1, 12.0f, 6.0f, 1.0f, 1, {1, 0.8f, 0.2f}},  {1, 12.6f, 6.0f, 0.5f, 0, {0.3f, 0.9f, 1}},
            {0, 13.2f, 6.5f, 0.75f, 1, {1, 0.3f, 0.3f}},
        };
        for (const GlyphCase& g : glyphs) {
            Font font;
            font.texture = &page;
            font.x = g.x;
            font.y = g.y;
            font.scale = g.scale;
            font.outline = g.outline;
            font.yOffset = 16;
            for (int i = 0; i < 3; ++i) font.tint[i] = g.tint[i];
            font.uv[0] = 0.5f * static_cast<float>(g.glyph);
            font.uv[1] = 0;
            font.uv[2] = font.uv[0] + 0.5f;
            font.uv[3] = 1;
            DrawGlyph(font);
        }
        EndEffectPass();
        EndFrame();
    }

    LoadedTexture sheetTexture, pageTexture;
    TextureRecord sheet, page;
};

TEST_F(QuadPixelTest, EntityQuadsMatchTheGolden) {
    DrawEntityFrame();
    testing_support::ExpectGolden(
        "entity_quads", testing_support::CropTarget(RenderState::sceneTarget, 320, 232, 640, 256), 640, 256);
}

TEST_F(QuadPixelTest, GlyphQuadsMatchTheGolden) {
    DrawGlyphFrame();
    testing_support::ExpectGolden(
        "glyph_quads", testing_support::CropTarget(RenderState::sceneTarget, 640, 320, 320, 160), 320, 160);
}

// A large quad drawn with the cells of its picture whose texels are all clear
// left out gives the frame drawing it whole gives, to the bit: upright and
// mirrored, stretched, off whole pixels, in the lit and the overlay pass, over
// a frame that is not one colour. A turned quad is drawn whole once for each
// rectangle of the frame where it shows a texel that is not clear, the
// scissor keeping each draw there: tinted, faded, reaching past the frame.
TEST_F(QuadPixelTest, AQuadWithItsClearCellsLeftOutIsTheWholeQuad) {
    struct Case {
        float width, height, angle, x, y;
        bool mirrored;
        int pass;
        float tint[4] = {1, 1, 1, 1};
        float alpha = 1;
    };
    const Case cases[] = {{8, 6, 0, 0, 0, false, kPassNear},
                          {8, 6, 0, 0.3f, -0.2f, true, kPassNear},
                          {9, 9, 0, -1.1f, 0.7f, true, kPassOverlay},
                          {4, 4, 0, 2.01f, -1.37f, true, kPassOverlay},
                          {19, 11, 0, 0.013f, 0.4f, false, kPassNear},
                          {5, 7, 0, -3, 1.2f, false, kPassOverlay},
                          {19, 11, -0.15f, 0, 0, false, kPassNear},
                          {30, 30, 0.61f, 0.37f, 5.2f, true, kPassNear, {0.78f, 0.59f, 0.2f, 1}, 0.88f},
                          {17, 17, -1.07f, 0.01f, 1.99f, false, kPassOverlay, {1, 1, 1, 1}, 0.75f},
                          {4.4f, 7.5f, -0.314f, -2.09f, 3.99f, false, kPassNear, {1, 1, 1, 0.5f}, 0.27f}};
    gCamera->x = gCamera->y = 0;
    for (float& c : gGame->ambientLight) c = 1;
    int draws = 0;
    auto frame = [&](const Case& c, bool leftOut) {
        BeginFrame();
        SetSceneTarget(0, 1);
        // Under the quad, the opaque cell over the whole frame.
        SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
        SetEffectTexture(EffectParams::shadow_texture, RenderState::lightAccumTarget);
        BeginEffectPass(kPassOverlay);
        QuadSource under = Cell(5, 0, 0);
        under.width = 20;
        under.height = 11.25f;
        DrawEntity(under);
        EndEffectPass();
        BeginEffectPass(c.pass);
        QuadSource quad = Cell(0, c.x, c.y);
        quad.width = c.width;
        quad.height = c.height;
        quad.angle = c.angle;
        quad.facingLeft = c.mirrored ? 1 : 0;
        std::memcpy(quad.tint, c.tint, sizeof quad.tint);
        quad.alpha = c.alpha;
        const int before = RenderState::device->DrawCalls();
        if (leftOut)
            DrawEntityClearLeftOut(quad);
        else
            DrawEntity(quad);
        draws = RenderState::device->DrawCalls() - before;
        EndEffectPass();
        EndFrame();
        return testing_support::CropTarget(RenderState::sceneTarget, 0, 0, 1280, 720);
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> whole = frame(c, false), parts = frame(c, true);
        size_t differ = 0;
        int most = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            differ += whole[i] != parts[i];
            most = std::max(most, std::abs(whole[i] - parts[i]));
        }
        EXPECT_EQ(differ, 0u) << c.width << " x " << c.height << " at " << c.angle << " most " << most;
        // The turned quad was cut: drawn in more than one part.
        if (c.angle != 0) EXPECT_GT(draws, 1) << c.width << " x " << c.height << " at " << c.angle;
    }
}

// A cell drawn at its own size is its texels, one for one: the half-pixel snap,
// the point filter and the row order all have to agree for this.
TEST_F(QuadPixelTest, ExactCellShowsItsTexelsOneForOne) {
    BeginFrame();
    SetSceneTarget(0, 1);
    BeginEffectPass(6);
    DrawEntity(Cell(5, 0, 0));
    EndEffectPass();
    EndFrame();
    // p = (-0.5, 0.5): the quad covers frame columns 608..671 and rows 328..391.
    const std::vector<uint8_t> drawn =
        testing_support::CropTarget(RenderState::sceneTarget, 608, 328, 64, 64);
    const std::vector<uint8_t> source = MakeQuadSheet();
    int mismatches = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c)
                mismatches += drawn[static_cast<size_t>((y * 64 + x) * 4 + c)] !=
                              source[(static_cast<size_t>(64 + y) * 256 + static_cast<size_t>(64 + x)) * 4 +
                                     static_cast<size_t>(c)];
    EXPECT_EQ(mismatches, 0);
    if (mismatches) platform::SavePng("/tmp/exact-actual.png", 64, 64, drawn);
}

// The quad routines leave out a quad faded to nothing in the passes that fade
// it away: there the effect's own shader, given that quad, has to leave the
// frame as it was, with the alpha test on and off. The shadow-entity pass,
// which draws its silhouette whatever the opacity, shows the quad is drawn.
TEST_F(QuadPixelTest, QuadFadedToNothingLeavesTheFrameAsItWasInThePassesThatLeaveItOut) {
    // The frame's middle after a clear, and the opaque cell 5 at the given
    // opacity over 256 x 256 pixels of it, drawn by the pass as it is.
    auto frame = [&](int pass, float opacity, bool alphaTest, bool drawn) {
        BeginFrame();
        SetSceneTarget(0, 1);
        RenderState::device->Clear(0xff8090a0u);
        RenderState::device->SetAlphaTest(alphaTest, 2);
        SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
        SetEffectTexture(EffectParams::shadow_texture, RenderState::lightAccumTarget);
        BeginEffectPass(pass);
        SetEffectMatrix(EffectParams::matObj, platform::Matrix::Scaling(4, 4, 0));
        SetEffectVector(EffectParams::tileUVs, 0.25f, 0.5f, 0.5f, 1.0f);
        SetEffectFloat(EffectParams::opacity, opacity);
        SetEffectTexture(EffectParams::diffuse_texture, DeviceTextureOf(&sheetTexture));
        BindStream(RenderState::unitQuad, 20);
        if (drawn) RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        EndEffectPass();
        EndFrame();
        return testing_support::CropTarget(RenderState::sceneTarget, 512, 232, 256, 256);
    };
    const std::vector<uint8_t> background = frame(kPassOverlay, 1, true, false);
    auto changed = [&](const std::vector<uint8_t>& pixels) {
        int bytes = 0;
        for (size_t i = 0; i < pixels.size(); ++i) bytes += pixels[i] != background[i];
        return bytes;
    };
    EXPECT_GT(changed(frame(kPassShadowEntities, 0, true, true)), 0);
    EXPECT_GT(changed(frame(kPassOverlay, 0.5f, true, true)), 0);
    int passesLeftOut = 0;
    for (int pass = 1; pass <= 30; ++pass) {
        if (!QuadFadesWithOpacity(pass)) continue;
        ASSERT_TRUE(RenderState::effect->HasPass(pass)) << pass;
        ++passesLeftOut;
        for (bool alphaTest : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "pass " << pass << (alphaTest ? ", alpha test on" : ", alpha test off"));
            EXPECT_EQ(changed(frame(pass, 0, alphaTest, true)), 0);
            EXPECT_EQ(changed(frame(pass, -0.5f, alphaTest, true)), 0);
        }
    }
    EXPECT_GT(passesLeftOut, 0);
}

TEST_F(QuadPixelTest, DrawingWorksAfterADisplayModeChange) {
    Config::screenWidth = 1024;
    Config::screenHeight = 768;
    ReleaseTextures();
    const int texturesBefore = gGame->textureManager->texturesCreated;
    ResetDevice();
    EXPECT_EQ(RenderState::device->LiveObjects(),
              21 + gGame->textureManager->texturesCreated - texturesBefore);
    int w = 0, h = 0;
    backend->GetWindow().GetClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    LoadTextures();
    DrawEntityFrame();
    testing_support::ExpectGolden(
        "entity_quads", testing_support::CropTarget(RenderState::sceneTarget, 320, 232, 640, 256), 640, 256);
}

}  // namespace
