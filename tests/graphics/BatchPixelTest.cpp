// The batches, the light map and the composite drawn by the OpenGL device
// (offscreen video driver) and compared with the golden frames in
// tests/goldens/: a lit and shadowed tile grid, a liquid surface, the iris and
// the fade, and the page curl at two drag positions. Set
// TARVOXEN_UPDATE_GOLDENS=1 to write the goldens anew after an intended change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/Files.h"
#include "engine/LightMap.h"
#include "engine/LoadedTexture.h"
#include "engine/PageCurlMesh.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "platform/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"
#include "tools/devlib/BatchGrid.h"

namespace {

// A 256 x 128 sheet of eight 64 x 64 cells: two rock tiles, a back wall, a
// water cell, two decorations (a tuft and pebbles), a page and a page back.
std::vector<uint8_t> MakeSheet() {
    std::vector<uint8_t> pixels(256 * 128 * 4, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            const int cell = (y / 64) * 4 + x / 64;
            const int cx = x % 64, cy = y % 64;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            auto set = [&](int r, int g, int b, int a) {
                p[0] = static_cast<uint8_t>(r);
                p[1] = static_cast<uint8_t>(g);
                p[2] = static_cast<uint8_t>(b);
                p[3] = static_cast<uint8_t>(a);
            };
            const bool edge = cx < 3 || cy < 3 || cx > 60 || cy > 60;
            switch (cell) {
                case 0:
                case 1: {
                    const int k = cell == 0 ? 150 : 120;
                    const bool crack = (cx + cy * 2) % 23 == 0;
                    set(edge ? 60 : k + cy, edge ? 40 : k - 30 + cx / 2, edge ? 30 : 70, 255);
                    if (crack) set(50, 40, 30, 255);
                    break;
                }
                case 3:
                    set(70 + (cx / 8 + cy / 8) % 2 * 20, 60, 90, 255);
                    break;
                case 4:
                    if (cy > 32 && std::abs(cx - 32) < (cy - 32) / 2 + 2 && (cx % 6) < 3)
                        set(60, 200, 60, 255);
                    break;
                case 5:
                    if (cy > 48 && ((cx / 6) % 3 == 0)) set(180, 180, 170, 255);
                    break;
                case 6:
                    set(235, 225, 200, 255);
                    if (cy % 10 == 0 && cx > 8 && cx < 56) set(90, 80, 160, 255);
                    if (edge) set(120, 90, 60, 255);
                    break;
                case 7:
                    set(200, 120, 90, 255);
                    if ((cx + cy) % 16 < 2) set(120, 60, 40, 255);
                    break;
                default:
                    break;
            }
        }
    return pixels;
}

// The water sheet: a 128 x 64 texture of two cells, bands of blue that show
// the scroll.
std::vector<uint8_t> MakeWater() {
    std::vector<uint8_t> pixels(128 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4];
            const float wave = std::sin(static_cast<float>(x) * 0.2f + static_cast<float>(y) * 0.1f);
            p[0] = static_cast<uint8_t>(30 + 20 * wave);
            p[1] = static_cast<uint8_t>(90 + 40 * wave + (x >= 64 ? 30 : 0));
            p[2] = static_cast<uint8_t>(200 + 40 * wave);
            p[3] = 200;
        }
    return pixels;
}

class BatchPixelTest : public testing_support::GlSceneTest {
protected:
    void SetUp() override {
        OpenScene("batches");
        if (HasFatalFailure()) return;
        Load(sheetTexture, 256, 128, MakeSheet());
        Load(waterTexture, 128, 64, MakeWater());
        sheet.texture = &sheetTexture;
        sheet.textureWidth = 256;
        sheet.textureHeight = 128;
        sheet.cellWidth = 64;
        sheet.cellHeight = 64;
        gGame->textureManager->tileSheet = &sheetTexture;
        waterRecord = gGame->textureManager->FindById(kLiquidTextureId);
        if (!waterRecord) {
            const int water =
                gGame->textureManager->Register(kLiquidTextureId, "water.png", "", 128, 64, 64, 64);
            ASSERT_GE(water, 0);
            waterRecord = &gGame->textureManager->records[water];
        }
        savedWater = *waterRecord;
        waterRecord->texture = &waterTexture;
        waterRecord->textureWidth = 128;
        waterRecord->textureHeight = 64;
        waterRecord->cellWidth = 64;
        waterRecord->cellHeight = 64;
        FillQuadIndexBuffer();
    }
    void TearDown() override {
        *waterRecord = savedWater;  // the texture is ours, not the manager's
        gGame->textureManager->tileSheet = nullptr;
        ReleaseDeviceTexture(sheetTexture);
        ReleaseDeviceTexture(waterTexture);
        CloseScene();
    }
    static void Load(LoadedTexture& texture, int width, int height, std::vector<uint8_t> pixels) {
        texture.width = width;
        texture.height = height;
        texture.pixels = std::move(pixels);
        CreateDeviceTexture(texture);
    }

    // A small cave of 10 x 5 cells around the camera: a floor, a pillar, a
    // ledge with a tuft and pebbles, back walls, and a pool on the floor.
    void BuildCave() {
        front = std::make_unique<BatchGrid>(10, 5);
        back = std::make_unique<BatchGrid>(10, 5);
        auto cell = [&](BatchGrid& g, int c, int r, int sheetCell) {
            BatchTile* t = g.At(c, r);
            FrameRect(sheet, sheetCell, t->uvRect);
            return t;
        };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 10; ++c) cell(*back, c, r, 3);
        for (int c = 0; c < 10; ++c) cell(*front, c, 4, c % 2)->facingLeft = static_cast<uint8_t>(c % 3 == 0);
        cell(*front, 6, 3, 0);
        cell(*front, 6, 2, 1);
        cell(*front, 2, 1, 0);
        cell(*front, 3, 1, 1);
        for (int s = 0; s < 2; ++s) {
            BatchTile* d = front->Decorate(s == 0 ? 2 : 3, 1, 0);
            FrameRect(sheet, 4 + s, d->uvRect);
            d->y += 1;  // sits on top of its tile
            d->depth = s == 0 ? 14 : 12;
        }
        for (int c = 1; c <= 3; ++c) {
            BatchTile* w = front->At(c, 3);
            w->type = kBatchTypeWater;
            w->texture = waterRecord;
            w->frame = 0;
        }
        // Cell (c, r) is centred on (c, 5 - r): the camera looks at the middle.
        gCamera->x = 4.5f;
        gCamera->y = 3;
        light.x = 4.5f;
        light.y = 3.5f;
        light.lightRadius = 4;
        light.lightColor[0] = 1;
        light.lightColor[1] = 0.85f;
        light.lightColor[2] = 0.6f;
        const BatchLight* lights[1] = {&light};
        uint8_t index = 1, tile = 1, background = 1, liquid = 1, lists = 0;
        RebuildBatches({index, tile, background, liquid, lists},
                       {front->View(), back->View(), {lights, 1}, gCamera->x, gCamera->y});
    }

    // The sheet drawn as one quad over the whole scene target.
    void DrawSheetOverScene() {
        BeginFrame();
        SetSceneTarget(0, 1);
        BeginEffectPass(kPassOverlay);
        SetEffectMatrix(EffectParams::matObj, platform::Matrix::Scaling(20, 11.25f, 0));
        SetEffectVector(EffectParams::tileUVs, 0, 0, 1, 1);
        SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
        SetEffectFloat(EffectParams::opacity, 1);
        SetEffectTexture(EffectParams::diffuse_texture, DeviceTextureOf(&sheetTexture));
        RenderState::effect->CommitChanges();
        RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        EndEffectPass();
        EndFrame();
    }

    // The frame of the cave: light sprites, the shadow map of the light, the
    // back walls, tiles and liquids, then the shadow map over the scene.
    void DrawCaveFrame() {
        gGame->ambientLight[0] = gGame->ambientLight[1] = gGame->ambientLight[2] = 0.35f;
        BeginFrame();
        SetAmbientLight();
        SetNormalTarget();
        RenderState::device->SetRenderTarget(RenderState::lightSpriteTarget);
        RenderState::device->Clear(0xff000000u);
        BeginEffectPass(kPassLightSprites);
        DrawLightSprites(0);
        EndEffectPass();
        BeginLightMap(1);
        BeginEffectPass(kPassTileShadows);
        DrawTileShadows(light.x, light.y, light.lightRadius, light.lightColor);
        EndEffectPass();
        SetSceneTarget(0, 1);
        BeginEffectPass(kPassBackground);
        DrawBackgroundBatch();
        EndEffectPass();
        BeginEffectPass(kPassTileBatch);
        DrawTileBatch(0);
        DrawLiquidBatch();
        EndEffectPass();
        ApplyLightMap(kPassShadowMapOver);
        EndFrame();
    }

    LoadedTexture sheetTexture, waterTexture;
    TextureRecord sheet;
    TextureRecord* waterRecord = nullptr;
    TextureRecord savedWater;
    std::unique_ptr<BatchGrid> front, back;
    BatchLight light;
};

// The cave spans frame pixels -320..320 by -160..160 around the camera (tile
// centres from -4.5 to 4.5 and -2 to 2 tiles, half a tile more to each side).
TEST_F(BatchPixelTest, LitTileGridWithShadowsMatchesTheGolden) {
    BuildCave();
    EXPECT_EQ(RenderState::batchCounts[kBatchTile], 4 * (10 + 4 + 2));
    EXPECT_EQ(RenderState::batchCounts[kBatchLiquid], 4 * 3);
    DrawCaveFrame();
    testing_support::ExpectGolden(
        "batch_cave", testing_support::CropTarget(RenderState::sceneTarget, 320, 200, 640, 320), 640, 320);
}

// The pool alone, its texture scrolled by 400 draws.
TEST_F(BatchPixelTest, LiquidSurfaceMatchesTheGolden) {
    BuildCave();
    SetLiquidScroll(0.2f);
    gGame->ambientLight[0] = gGame->ambientLight[1] = gGame->ambientLight[2] = 1;
    BeginFrame();
    SetAmbientLight();
    RenderState::device->SetRenderTarget(RenderState::lightSpriteTarget);
    RenderState::device->Clear(0xff000000u);
    SetSceneTarget(0, 1);
    RenderState::device->Clear(0xff202020u);
    BeginEffectPass(kPassTileBatch);
    DrawLiquidBatch();
    EndEffectPass();
    EndFrame();
    // Cells 1..3 of row 3: x from -256 to -32, y from -64 to 0 in frame pixels.
    testing_support::ExpectGolden(
        "batch_liquid", testing_support::CropTarget(RenderState::sceneTarget, 376, 352, 256, 96), 256, 96);
}

// The cave composed through the post pass: the iris closing around the
// camera's target, then the iris open with the screen half faded.
TEST_F(BatchPixelTest, CompositeWithIrisAndFadeMatchesTheGolden) {
    BuildCave();
    DrawCaveFrame();
    Entity target(5.5f, 2.5f, 1, 1);
    gCamera->target = &target;
    std::vector<uint8_t> frames;
    struct Case {
        float iris, fade;
    };
    for (const Case& c : {Case{120, 0}, Case{1500, 0.5f}}) {
        gGame->irisRadius = c.iris;
        gGame->screenFade = c.fade;
        BeginFrame();
        SetNormalTarget();
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        CompositeScene();
        EndFrame();
        const std::vector<uint8_t> part =
            testing_support::CropTarget(RenderState::altSceneTarget, 480, 280, 320, 160);
        frames.insert(frames.end(), part.begin(), part.end());
    }
    gCamera->target = nullptr;
    testing_support::ExpectGolden("batch_composite", frames, 320, 320);
}

// A screen faded out or an iris closed to nothing composes a black frame over
// any scene, and a wrong target or colour of the clear that stands for it shows.
TEST_F(BatchPixelTest, CompositeFadedOutOrClosedIsBlack) {
    BuildCave();
    DrawCaveFrame();
    struct Case {
        float iris, fade;
    };
    for (const Case& c : {Case{1500, 1}, Case{-500, 0}, Case{0, 0.5f}}) {
        gGame->irisRadius = c.iris;
        gGame->screenFade = c.fade;
        BeginFrame();
        SetNormalTarget();
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        RenderState::device->Clear(0xff00ff00u);
        CompositeScene();
        EndFrame();
        int w = 0, h = 0;
        std::vector<uint8_t> frame;
        ASSERT_TRUE(RenderState::device->ReadPixels(RenderState::altSceneTarget, w, h, frame));
        size_t off = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
            off += frame[i] != 0 || frame[i + 1] != 0 || frame[i + 2] != 0 || frame[i + 3] != 255;
        EXPECT_EQ(off, 0u) << c.iris << " " << c.fade;
    }
}

// With the iris open, no fade and a distortion map left flat, the composite
// is the scene as it is: the frame the device copies is the frame the post
// pass draws when something has gone into the map (here a quad far outside
// it, which bends nothing). So it is with an iris short of open that reaches
// no pixel of the frame (the menus' 1200, about the camera or a target off
// it); one that reaches into the frame is drawn. The final blit at the
// frame's size is a copy too.
TEST_F(BatchPixelTest, CompositeOverAFlatMapIsTheSceneAsItIs) {
    BuildCave();
    DrawCaveFrame();
    // The sheet over the whole scene, so that an iris shows wherever it closes.
    DrawSheetOverScene();
    Entity target(0, 0, 1, 1);
    struct Case {
        float iris, targetX, targetY;  // the target in tiles from the camera, or none at 0, 0
        bool scene;                    // the composite is the scene as it is
    };
    const Case cases[] = {{kIrisOpen, 0, 0, true},
                          {1200, 0, 0, true},
                          {1200, 5, -3, true},
                          {1200, 9, 0, false},
                          {730, 0, 0, false}};
    gGame->screenFade = 0;
    std::vector<uint8_t> frames[2];
    for (const Case& c : cases) {
        gGame->irisRadius = c.iris;
        target.x = gCamera->x + c.targetX;
        target.y = gCamera->y + c.targetY;
        gCamera->target = c.targetX != 0 || c.targetY != 0 ? &target : nullptr;
        for (int drawn = 0; drawn < 2; ++drawn) {
            BeginFrame();
            SetNormalTarget();
            if (drawn) {
                BeginEffectPass(kPassOverlay);
                SetEffectMatrix(EffectParams::matObj, platform::Matrix::Translation(5000, 5000, 0));
                SetEffectVector(EffectParams::tileUVs, 0, 0, 1, 1);
                RenderState::effect->CommitChanges();
                RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
                EndEffectPass();
            }
            RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
            RenderState::device->Clear(0xff00ff00u);
            const int draws = RenderState::device->DrawCalls();
            CompositeScene();
            EXPECT_EQ(RenderState::device->DrawCalls() - draws, c.scene ? drawn : 1)
                << "the composite at iris " << c.iris << " was not drawn as expected";
            EndFrame();
            int w = 0, h = 0;
            ASSERT_TRUE(RenderState::device->ReadPixels(RenderState::altSceneTarget, w, h, frames[drawn]));
        }
        int w = 0, h = 0;
        std::vector<uint8_t> scene;
        ASSERT_TRUE(RenderState::device->ReadPixels(RenderState::sceneTarget, w, h, scene));
        EXPECT_EQ(frames[0] == scene, c.scene) << "iris " << c.iris << ": the copy is not the scene";
        EXPECT_EQ(frames[1] == scene, c.scene)
            << "iris " << c.iris << ": the drawn composite over a flat map is not the scene";
    }
    gCamera->target = nullptr;
    // A window of the frame's own size shows the composed frame texel for texel.
    BeginFrame();
    RenderState::device->SetRenderTarget(RenderState::backBuffer);
    RenderState::device->Clear(0xff000000u);
    BeginEffectPass(kPassOverlay);
    PresentScene(true);
    EndEffectPass();
    std::vector<uint8_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(RenderState::device->ReadPixels(RenderState::backBuffer, w, h, shown));
    EXPECT_TRUE(shown == frames[0]) << "the window does not show the composed frame as it is";
    EndFrame();
}

// A normal map bent only where draws said they reach is composed as the
// copied scene with only that rectangle drawn bent: the same frame, to the
// bit, as the whole frame drawn bent, for a bumpy quad inside the frame,
// one over its corner and one reaching out of it; a draw into the map that
// said nothing has the whole frame drawn.
TEST_F(BatchPixelTest, ACompositeBentInPartIsTheWholeFramesComposite) {
    BuildCave();
    // The sheet over the whole scene, so that a bend shows wherever it is.
    DrawSheetOverScene();
    gGame->irisRadius = kIrisOpen;
    gGame->screenFade = 0;
    struct Quad {
        float x, y, sx, sy;  // the unit quad's place and scale, frame pixels about the camera
    };
    const Quad quads[] = {{100, 40, 3, 2}, {-600, 330, 2, 1.5f}, {560, -300, 4, 3}};
    auto compose = [&](const Quad& q, bool noted, int& draws) {
        BeginFrame();
        SetNormalTarget();
        BeginEffectPass(kPassOverlay);
        SetEffectMatrix(EffectParams::matObj, platform::Matrix::Scaling(q.sx, q.sy, 0) *
                                                  platform::Matrix::Translation(q.x, q.y, 0));
        SetEffectVector(EffectParams::tileUVs, 0, 0, 1, 1);
        SetEffectTexture(EffectParams::diffuse_texture, DeviceTextureOf(&sheetTexture));
        RenderState::effect->CommitChanges();
        RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        EndEffectPass();
        if (noted) NoteNormalMapReach(q.x - 32 * q.sx, q.y - 32 * q.sy, q.x + 32 * q.sx, q.y + 32 * q.sy);
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        RenderState::device->Clear(0xff00ff00u);
        const int before = RenderState::device->DrawCalls();
        CompositeScene();
        draws = RenderState::device->DrawCalls() - before;
        EndFrame();
        std::vector<uint8_t> frame;
        int w = 0, h = 0;
        EXPECT_TRUE(RenderState::device->ReadPixels(RenderState::altSceneTarget, w, h, frame));
        return frame;
    };
    std::vector<uint8_t> scene;
    int w = 0, h = 0;
    ASSERT_TRUE(RenderState::device->ReadPixels(RenderState::sceneTarget, w, h, scene));
    for (const Quad& q : quads) {
        int wholeDraws = 0, partDraws = 0;
        const std::vector<uint8_t> whole = compose(q, false, wholeDraws);
        const std::vector<uint8_t> part = compose(q, true, partDraws);
        EXPECT_EQ(wholeDraws, 1);
        EXPECT_EQ(partDraws, 1);
        EXPECT_TRUE(whole != scene) << "the quad at " << q.x << " bends nothing";
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != part[i];
        EXPECT_EQ(differ, 0u) << "the quad at " << q.x << ", " << q.y;
    }
}

// A light's map goes into the accumulation only where the light reaches, and
// the accumulation comes out as with the map laid over the whole frame: for a
// light about the camera, one by the frame's corner, one half out of the frame
// and one outside it.
TEST_F(BatchPixelTest, ALightAddsItsMapOnlyWhereItReaches) {
    struct Case {
        float x, y, radius;
    };
    const Case cases[] = {
        {23.0f, 50.0f, 6.0f}, {13.6f, 55.2f, 3.0f}, {33.5f, 44.9f, 8.0f}, {50.0f, 50.0f, 2.0f}};
    gCamera->x = 23.0f;
    gCamera->y = 50.0f;
    const platform::Matrix wholeFrame = platform::Matrix::Scaling(20, 11.25f, 0);
    for (const Case& c : cases) {
        BatchLight light;
        light.x = c.x;
        light.y = c.y;
        light.lightRadius = c.radius;
        light.lightColor[0] = 0.9f;
        light.lightColor[1] = 0.6f;
        light.lightColor[2] = 0.3f;
        std::vector<uint8_t> accumulated[2], cleared;
        for (int whole = 0; whole < 2; ++whole) {
            BeginFrame();
            // A map with something to see in it: the sheet over the whole light map.
            RenderState::device->SetRenderTarget(RenderState::lightMapTarget);
            RenderState::device->SetVertexLayout(RenderState::declPosUv);
            RenderState::device->Clear(0xff404040u);
            BeginEffectPass(kPassOverlay);
            SetEffectMatrix(EffectParams::matObj, wholeFrame);
            SetEffectVector(EffectParams::tileUVs, 0, 0, 1, 1);
            SetEffectFloat(EffectParams::opacity, 1);
            SetEffectTexture(EffectParams::diffuse_texture, DeviceTextureOf(&sheetTexture));
            BindStream(RenderState::unitQuad, 20);
            RenderState::effect->CommitChanges();
            RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
            EndEffectPass();
            ClearLightAccum(0.1f);
            int w = 0, h = 0;
            if (!whole) {
                ASSERT_TRUE(RenderState::device->ReadPixels(RenderState::lightAccumTarget, w, h, cleared));
            }
            SetLightAccumTarget();
            BeginEffectPass(kPassLightToAccum);
            if (!whole) {
                DrawLightQuad(&light);
            } else {
                SetEffectVector(EffectParams::light1_color, 0.9f, 0.6f, 0.3f, c.radius);
                SetEffectVector(EffectParams::light1_pos, (c.x - 23.0f) * 64, (c.y - 50.0f) * 64, 0, 0);
                SetEffectMatrix(EffectParams::matObj, wholeFrame * platform::Matrix::Translation(0, 0, 8));
                SetEffectVector(EffectParams::tileUVs, 0, 0, 1, 1);
                SetEffectTexture(EffectParams::diffuse_texture, RenderState::lightMapTarget);
                BindStream(RenderState::unitQuad, 20);
                RenderState::effect->CommitChanges();
                RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
            }
            EndEffectPass();
            EndFrame();
            ASSERT_TRUE(
                RenderState::device->ReadPixels(RenderState::lightAccumTarget, w, h, accumulated[whole]));
        }
        ASSERT_EQ(accumulated[0].size(), accumulated[1].size());
        int off = 0, lit = 0;
        for (size_t i = 0; i < accumulated[0].size(); ++i) {
            off += std::abs(accumulated[0][i] - accumulated[1][i]) > 1;
            lit += accumulated[1][i] != cleared[i];
        }
        EXPECT_EQ(off, 0) << "light at " << c.x << ", " << c.y;
        // Only the light outside the frame adds nothing.
        EXPECT_EQ(lit > 0, c.x < 40.0f) << "light at " << c.x << ", " << c.y;
    }
}

// Over a flat normal map the light sprites' pass that leaves the map unread
// lights both targets as the passes that read it do, to the bit: at both
// strengths the frame draws them with, for lights about the camera, by the
// frame's edge, overlapping (to past white at the stronger) and out of the frame.
TEST_F(BatchPixelTest, LightSpritesOverAFlatMapNeedNotReadIt) {
    BuildCave();
    BatchLight lights[4];
    const float places[4][4] = {
        {4.5f, 3.5f, 4, 1}, {-4.0f, 7.0f, 3, 0.4f}, {5.5f, 2.5f, 20, 0.175f}, {40, 3, 2, 1}};
    const BatchLight* list[4];
    for (int i = 0; i < 4; ++i) {
        lights[i].x = places[i][0];
        lights[i].y = places[i][1];
        lights[i].lightRadius = places[i][2];
        lights[i].lightColor[0] = places[i][3];
        lights[i].lightColor[1] = places[i][3] * 0.8f;
        lights[i].lightColor[2] = 0.3f;
        list[i] = &lights[i];
    }
    uint8_t index = 1, tile = 1, background = 1, liquid = 1, lists = 0;
    RebuildBatches({index, tile, background, liquid, lists},
                   {front->View(), back->View(), {list, 4}, gCamera->x, gCamera->y});
    struct Case {
        int pass;
        platform::TextureId target;
        uint32_t clear;
        float opacityOffset;
    };
    const Case cases[] = {
        {kPassLightSpritesToAccum, RenderState::lightAccumTarget, 0xff302010u, -0.5f},
        {kPassLightSprites, RenderState::lightSpriteTarget, 0xff000000u, 0.75f},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> lit[2];
        for (int unread = 0; unread < 2; ++unread) {
            BeginFrame();
            SetNormalTarget();
            RenderState::device->SetRenderTarget(c.target);
            RenderState::device->Clear(c.clear);
            BeginEffectPass(unread ? kPassLightSpritesFlat : c.pass);
            DrawLightSprites(c.opacityOffset);
            EndEffectPass();
            EndFrame();
            int w = 0, h = 0;
            ASSERT_TRUE(RenderState::device->ReadPixels(c.target, w, h, lit[unread]));
        }
        ASSERT_EQ(lit[0].size(), lit[1].size());
        int off = 0, white = 0, unlit = 0;
        for (size_t i = 0; i < lit[0].size(); i += 4) {
            off += std::memcmp(&lit[0][i], &lit[1][i], 4) != 0;
            white += lit[0][i] == 255;
            unlit += lit[0][i] == ((c.clear >> 16) & 0xff);
        }
        EXPECT_EQ(off, 0) << "pass " << c.pass;
        EXPECT_LT(unlit, static_cast<int>(lit[0].size() / 8))
            << "pass " << c.pass << ": most of the target is lit";
        if (c.opacityOffset > 0) EXPECT_GT(white, 0) << "pass " << c.pass << ": the lights reach past white";
    }
}

// The journal's page held at two places of a drag.
TEST_F(BatchPixelTest, PageCurlAtTwoDragPositionsMatchesTheGolden) {
    const float params[kPageCurlParams] = {0,     -100, 160,   200,  0.5f, 0.5f, 0.25f, 0.5f,
                                           0.75f, 0.5f, 0.25f, 0.5f, 0,    0,    0.5f,  1};
    std::unique_ptr<PageCurlMesh> mesh(PageCurlMesh::Create(params));
    mesh->frontTexture = mesh->backTexture = DeviceTextureOf(&sheetTexture);
    mesh->shadowTexture = DeviceTextureOf(&waterTexture);
    std::vector<uint8_t> frames;
    mesh->dragging = 1;
    for (float drag : {48.0f, 56.0f}) {  // progress 0.3, then 0.65
        mesh->dragDelta = -drag;
        mesh->Step();
        BeginFrame();
        SetSceneTarget(0, 1);
        RenderState::device->Clear(0xff303840u);
        BeginEffectPass(kPassOverlay);
        mesh->Draw();
        EndEffectPass();
        EndFrame();
        const std::vector<uint8_t> part =
            testing_support::CropTarget(RenderState::sceneTarget, 440, 240, 400, 240);
        frames.insert(frames.end(), part.begin(), part.end());
    }
    EXPECT_NEAR(mesh->progress, 0.65f, 1e-5);
    testing_support::ExpectGolden("batch_page_curl", frames, 400, 480);
}

}  // namespace
