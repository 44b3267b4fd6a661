// tarvtool batches: builds the batches of a sample cave (tiles with
// decorations, back walls, a pool) lit by a few lights, draws the frame as the
// scene does (light sprites, each light's tile shadows, back walls, tiles,
// liquids, the light map over the scene, the composite) on the OpenGL device
// and writes it to a PNG, with the batch counts.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/LightMap.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"
#include "platform/Paths.h"
#include "platform/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/BatchGrid.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Rock tiles, a back wall, a water cell and two decorations, 64 x 64 each.
std::vector<uint8_t> SampleSheet() {
    // The sheet is one row of eight 64 x 64 cells, four bytes to a pixel, row after row from y =
    // 0.
    std::vector<uint8_t> pixels(512 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 512; ++x) {
            // Pixel x = 200 falls in cell 3 at cx = 8, so the cell picks the pattern and cx places
            // the pixel inside it.
            const int cell = x / 64, cx = x % 64;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 512 + static_cast<size_t>(x)) * 4];
            const bool edge = cx < 3 || y < 3 || cx > 60 || y > 60;
            int r = 0, g = 0, b = 0, a = 255;
            if (cell <= 1) {
                // Cell 1 is the same rock with 20 less red. Inside the three-pixel border y ends
                // at 60, so red reaches 170 at most and fits a byte.
                r = edge ? 60 : 140 + y / 2 - cell * 20;
                g = edge ? 40 : 100 + cx / 3;
                b = 60;
            } else if (cell == 3) {
                // A checkerboard of 8-pixel squares, with red going between 70 and 90.
                r = 70 + ((cx / 8 + y / 8) % 2) * 20, g = 60, b = 90;
            } else if (cell == 4 || cell == 5) {
                // Decorations cover only part of their cell: cell 4 has stripes three pixels wide
                // in every seven below row 40, cell 5 has every third 6-pixel strip below row 50.
                // The other pixels keep their colour but get alpha 0.
                const bool on = cell == 4 ? (y > 40 && cx % 7 < 3) : (y > 50 && (cx / 6) % 3 == 0);
                r = cell == 4 ? 60 : 180, g = cell == 4 ? 200 : 180, b = cell == 4 ? 60 : 170;
                a = on ? 255 : 0;
            } else {
                // Cells 2, 6 and 7 all end up here. The sine moves green between 80 and 140, and
                // alpha 210 lets what lies behind show through.
                r = 40, g = 110 + static_cast<int>(30 * std::sin(cx * 0.2)), b = 220, a = 210;
            }
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
            p[3] = static_cast<uint8_t>(a);
        }
    return pixels;
}

}  // namespace

int RunBatches(const Args& args) {
    const std::string out = UserPath(Option(args, "--out", "batches.png"));
    // The count is held to 0..8: 20 becomes 8, and a negative number or text that is not a number
    // gives no lights at all.
    const int lightCount = std::max(0, std::min(8, std::atoi(Option(args, "--lights", "3").c_str())));
    const float ambient = static_cast<float>(std::atof(Option(args, "--ambient", "0.6").c_str()));
    if (!InScratchRoot()) {
        std::fprintf(stderr, "batches: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // The last argument 0 keeps a driver already set in the environment. It has to be set before
    // SDL starts its video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return 1;
    // The platform gets a bare pointer while the unique_ptr here stays the owner, so each return
    // after this point first installs null.
    platform::Install(backend.get());
    Config::ResetToBuiltIn();
    Config::language = 0;  // no language choice: the game's texts in English
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    platform::WindowDesc desc;
    desc.title = "tarvtool batches";
    if (!backend->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
        std::fprintf(stderr, "batches: no OpenGL device\n");
        platform::Install(nullptr);
        return 1;
    }
    gCamera = new Camera();
    gGame = new Game();
    int status = 0;
    {
        // The sheet and its record live on the stack of this block. Whatever in gGame points at
        // them has to be put back before the block closes.
        LoadedTexture sheetTexture;
        sheetTexture.width = 512;
        sheetTexture.height = 64;
        sheetTexture.pixels = SampleSheet();
        CreateDeviceTexture(sheetTexture);
        TextureRecord sheet;
        sheet.texture = &sheetTexture;
        sheet.textureWidth = 512;
        sheet.textureHeight = 64;
        sheet.cellWidth = sheet.cellHeight = 64;
        gGame->textureManager->tileSheet = &sheetTexture;
        // The liquid's record is borrowed: it takes over the sample sheet but keeps its own id,
        // and the copy in savedWater brings it back afterwards. With no such record the borrowing
        // and the restoring are both skipped.
        TextureRecord* water = gGame->textureManager->FindById(kLiquidTextureId);
        TextureRecord savedWater;
        if (water) {
            savedWater = *water;
            *water = sheet;
            water->id = kLiquidTextureId;
        }

        // A cave the size of the view: 21 x 12 cells.
        BatchGrid front(21, 12), back(21, 12);
        FillSampleCave(front, back, &sheet, false);
        // Cells are stored row by row, so column 5 of row 2 is cell 2 * 21 + 5 = 47, and an empty
        // cell is null. The water tiles get their texture rectangle here, before the batches are
        // built from them.
        for (int c = 0; c < 21; ++c)
            for (int r = 0; r < 12; ++r)
                if (BatchTile* t = const_cast<BatchTile*>(front.View().cells[r * 21 + c]);
                    t && t->type == kBatchTypeWater)
                    FrameRect(sheet, 6, t->uvRect);  // the water cell
        gCamera->x = 10;
        gCamera->y = 6.5f;
        // Sized once and never grown, because the list holds pointers into this vector and a
        // reallocation would leave them dangling.
        std::vector<BatchLight> lights(static_cast<size_t>(lightCount));
        std::vector<const BatchLight*> list;
        const float colours[3][3] = {{1, 0.8f, 0.5f}, {0.5f, 0.7f, 1}, {1, 0.4f, 0.3f}};
        for (int i = 0; i < lightCount; ++i) {
            BatchLight& l = lights[static_cast<size_t>(i)];
            // Three lights stand at x = 3, 7.67 and 12.33, with y going 4, 8, 4.
            l.x = 3 + static_cast<float>(i) * 14.0f / static_cast<float>(std::max(lightCount, 1));
            l.y = 4 + static_cast<float>(i % 2) * 4;
            l.lightRadius = 5;
            for (int k = 0; k < 3; ++k) l.lightColor[k] = colours[i % 3][k];
            list.push_back(&l);
        }
        uint8_t index = 1, tile = 1, background = 1, liquid = 1, lists = 0;
        // The draws below work from the batches made here, so tiles, lights and camera must have
        // their final values by now.
        RebuildBatches({index, tile, background, liquid, lists},
                       {front.View(), back.View(), {list.data(), lightCount}, gCamera->x, gCamera->y});

        gGame->ambientLight[0] = gGame->ambientLight[1] = gGame->ambientLight[2] = ambient;
        gGame->irisRadius = kIrisOpen;
        gGame->screenFade = 0;
        BeginFrame();
        SetAmbientLight();
        SetNormalTarget();
        RenderState::device->SetRenderTarget(RenderState::lightSpriteTarget);
        RenderState::device->Clear(0xff000000u);
        BeginEffectPass(kPassLightSprites);
        DrawLightSprites(0);
        EndEffectPass();
        BeginLightMap(1);
        // Each light has a shadow pass of its own, with its own position, radius and colour. With
        // no lights the loop does nothing, but the light map is still begun and applied.
        for (const BatchLight& l : lights) {
            BeginEffectPass(kPassTileShadows);
            DrawTileShadows(l.x, l.y, l.lightRadius, l.lightColor);
            EndEffectPass();
        }
        SetSceneTarget(0, 1);
        // Back walls go first, then tiles, then the half-transparent liquid, which has to come
        // after what should be seen through it.
        BeginEffectPass(kPassBackground);
        DrawBackgroundBatch();
        EndEffectPass();
        BeginEffectPass(kPassTileBatch);
        DrawTileBatch(0);
        DrawLiquidBatch();
        EndEffectPass();
        ApplyLightMap(kPassShadowMapOver);
        // The composite goes to this target and not to the window, and the pixels are read back
        // from the same target before the frame ends.
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        CompositeScene();
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba);
        EndFrame();
        if (!platform::SavePng(out, width, height, rgba)) {
            std::fprintf(stderr, "batches: cannot write %s\n", out.c_str());
            // A failed write only sets the status, so the clean-up below still runs.
            status = 1;
        } else {
            // Quads have four vertices each, so a count of 400 prints as 100. The flesh count is
            // printed as plain vertices.
            std::printf(
                "tiles %d quads, back walls %d, liquids %d, flesh %d vertices, light sprites %d; %d lights "
                "into %s (%d x %d)\n",
                RenderState::batchCounts[kBatchTile] / 4, RenderState::batchCounts[kBatchBackground] / 4,
                RenderState::batchCounts[kBatchLiquid] / 4, RenderState::batchCounts[kBatchDeform],
                RenderState::batchCounts[kBatchLightSprite] / 4, lightCount, out.c_str(), width, height);
        }
        // Done while gGame still exists and before sheetTexture goes out of scope, or the game's
        // records would point at a dead texture.
        if (water) *water = savedWater;
        gGame->textureManager->tileSheet = nullptr;
        ReleaseDeviceTexture(sheetTexture);
        ReleaseRenderTargets();
    }
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    ReleaseSceneResources(true);
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
