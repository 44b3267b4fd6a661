// quads: draws a texture's frames as entity quads with the game's renderer
// (OpenGL on the offscreen driver) into a 1280 x 720 PNG, frame by frame in
// rows, each cell at its own size (pixel for pixel) or smaller when they do
// not fit; --mirror and --angle show the flip and rotation rules on them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/EntityQuads.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Shows sprite frames through the draw calls the game itself uses, so the picture reflects how the
// renderer treats texture coordinates, flip and angle. RunQuads checks the options, brings up
// backend, device and textures, and opens one overlay pass; DrawFrames fills it with a quad per
// frame, and the pixels are read back and saved. The camera, the scene target and the installed
// backend are global, so they are set up before the first draw and taken down at the end. Lengths
// are in units of 64 pixels, which makes the frame 20 x 11.25 units.
constexpr float kQuadTilePixels = 64.0f;

// The frames of a record laid out in rows across the frame, left to right and
// top to bottom, with a small gap; the scale shrinks until they all fit.
void DrawFrames(const TextureRecord& record, int first, int count, bool mirror, float angle) {
    const int columns = record.textureWidth / record.cellWidth;
    const float cellW = static_cast<float>(record.cellWidth) / kQuadTilePixels;
    const float cellH = static_cast<float>(record.cellHeight) / kQuadTilePixels;
    float scale = 1.0f;
    // The gap of 0.125 units (8 pixels) does not shrink with the cells, so the rows are counted
    // anew at each scale. With 150 cells of 80 x 80, scale 1 gives 14 per row and 11 rows, 15.1
    // units high; two shrinks later, at 0.81, 17 per row and 9 rows take 10.2 units and fit.
    for (;;) {
        const float w = cellW * scale + 0.125f, h = cellH * scale + 0.125f;
        // A cell wider than the frame would give 0 per row, and perRow is a divisor below.
        const int perRow = std::max(1, static_cast<int>(20.0f / w));
        const int rows = (count + perRow - 1) / perRow;
        // The lower bound on the scale ends the loop when there are too many frames for the fixed
        // gaps alone to fit.
        if (rows * h <= 11.25f || scale < 0.05f) break;
        scale *= 0.9f;
    }
    const float stepX = cellW * scale + 0.125f, stepY = cellH * scale + 0.125f;
    const int perRow = std::max(1, static_cast<int>(20.0f / stepX));
    for (int i = 0; i < count; ++i) {
        const int frame = first + i;
        QuadSource e;
        e.texture = &record;
        e.width = cellW * scale;
        e.height = cellH * scale;
        // The half step turns the cell's left edge into the quad's centre; x runs from -10 to 10
        // and y from 5.625 down to -5.625.
        e.x = -10.0f + stepX * static_cast<float>(i % perRow) + stepX / 2;
        e.y = 5.625f - stepY * static_cast<float>(i / perRow) - stepY / 2;
        // Frames are numbered row by row: in a texture of 12 columns, frame 17 is column 5 of row
        // 1.
        e.uvRect[0] = static_cast<float>((frame % columns) * record.cellWidth) /
                      static_cast<float>(record.textureWidth);
        e.uvRect[1] = static_cast<float>((frame / columns) * record.cellHeight) /
                      static_cast<float>(record.textureHeight);
        e.uvRect[2] =
            e.uvRect[0] + static_cast<float>(record.cellWidth) / static_cast<float>(record.textureWidth);
        e.uvRect[3] =
            e.uvRect[1] + static_cast<float>(record.cellHeight) / static_cast<float>(record.textureHeight);
        e.facingLeft = mirror ? 1 : 0;
        e.angle = angle;
        DrawEntity(e);
    }
}

}  // namespace

int RunQuads(const Args& args) {
    const std::string idText = Option(args, "--id", "");
    const std::string out = UserPath(Option(args, "--out", "quads.png"));
    if (idText.empty()) {
        std::fprintf(stderr, "quads: --id N names the texture record to draw\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "quads: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return 1;
    platform::Install(backend.get());
    Config::ResetToBuiltIn();
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    platform::WindowDesc desc;
    desc.title = "tarvtool quads";
    if (!backend->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
        std::fprintf(stderr, "quads: no OpenGL device\n");
        // The backend is destroyed on return, so the global pointer to it is cleared first.
        platform::Install(nullptr);
        return 1;
    }
    gCamera = new Camera();
    int status = 0;
    {
        // The inner scope destroys the textures while the device and the backend still exist.
        TextureManager textures;
        textures.RegisterAll();
        textures.LoadPack();
        TextureRecord* record = textures.FindById(std::atoi(idText.c_str()));
        if (!record || record->cellWidth <= 0 || record->cellHeight <= 0 || record->textureWidth <= 0) {
            std::fprintf(stderr, "quads: no texture record %s with a cell grid\n", idText.c_str());
            status = 1;
        } else {
            textures.LoadFile(record->file);
            const int cells =
                (record->textureWidth / record->cellWidth) * (record->textureHeight / record->cellHeight);
            const int first = std::max(0, std::atoi(Option(args, "--first", "0").c_str()));
            // The count is cut to what is left after first: with 144 cells and --first 140 the
            // default draws 4. A first past the end makes it negative, and the picture is then
            // saved with the background alone.
            const int count = std::min(
                cells - first, std::atoi(Option(args, "--count", std::to_string(cells).c_str()).c_str()));
            const bool mirror = Flag(args, "--mirror");
            const float angle =
                static_cast<float>(std::atof(Option(args, "--angle", "0").c_str()) * M_PI / 180.0);
            BeginFrame();
            SetSceneTarget(0, 1);
            RenderState::device->Clear(0xff303030u);
            BeginEffectPass(kPassOverlay);
            if (count > 0) DrawFrames(*record, first, count, mirror, angle);
            EndEffectPass();
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            RenderState::device->ReadPixels(RenderState::sceneTarget, width, height, rgba);
            EndFrame();
            // A failed write only sets the status, so the teardown below still runs.
            if (!platform::SavePng(out, width, height, rgba)) {
                std::fprintf(stderr, "quads: cannot write %s\n", out.c_str());
                status = 1;
            } else {
                std::printf("%s: %d of %d frames of %d x %d from %s into %s (%d x %d)\n", idText.c_str(),
                            std::max(count, 0), cells, record->cellWidth, record->cellHeight, record->file,
                            out.c_str(), width, height);
            }
        }
        ReleaseRenderTargets();
    }
    delete gCamera;
    gCamera = nullptr;
    ReleaseSceneResources(true);
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
