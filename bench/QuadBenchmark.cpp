// The CPU cost of submitting one frame of 3,000 entity quads through the
// renderer (frame begin, a pass, the quads with their parameters and texture
// cache, pass end), on the recording device and on OpenGL under the offscreen
// driver. Run from the build folder: tarvbench --benchmark_filter=Quads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/OpenGlFrames.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/EntityQuads.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Submits the same list of entities every frame, so the timing covers submission alone and not the
// building of the list. Open creates the device resources and fills the list once; Frame only
// reads it. Entities point at records and records at textures, all held in the scene, so the scene
// must stay in place once opened.
constexpr int kQuads = 3000;
constexpr int kSheets = 6;

// The device resources, six sheets and 3,000 entities spread over the view in
// runs of a few on the same sheet, as a depth-sorted world list has them.
class QuadScene {
public:
    bool Open(platform::Backend* backend) {
        platform::EnterDataRoot();
        platform::Install(backend);
        Config::ResetToBuiltIn();
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        platform::WindowDesc desc;
        desc.title = "bench";
        if (!backend->GetWindow().Open(desc)) return false;
        RenderState::drawEnabled = 1;
        RenderState::deviceLost = 0;
        RenderState::effectFolder = "Data/Shaders";
        if (InitDirect3D() != 0 || InitScene() != 0) return false;
        gCamera = new Camera();
        std::vector<uint8_t> pixels(512 * 512 * 4, 200);
        for (int i = 0; i < kSheets; ++i) {
            textures[i].width = textures[i].height = 512;
            textures[i].pixels = pixels;
            CreateDeviceTexture(textures[i]);
            records[i].texture = &textures[i];
            records[i].textureWidth = records[i].textureHeight = 512;
            records[i].cellWidth = records[i].cellHeight = 64;
        }
        uint32_t seed = 12345;
        auto next = [&seed] {
            // A small generator of its own, wrapping at 32 bits, keeps the layout the same in
            // every run. The top 24 bits divided by 2^24 give a float from 0 up to but not
            // including 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < kQuads; ++i) {
            // The reference holds for this round only, since the next emplace_back may move the
            // vector's storage.
            QuadSource& e = entities.emplace_back();
            // Four entities in a row share a sheet: 0 to 3 use sheet 0, 4 to 7 sheet 1, and 24 is
            // back at sheet 0. This sets how often the texture changes, 750 runs in all.
            e.texture = &records[(i / 4) % kSheets];
            e.x = next() * 20 - 10;
            e.y = next() * 11 - 5.5f;
            e.width = e.height = (i % 3 == 0) ? 1.0f : 1.25f;  // some pixel-exact, some filtered
            // The periods 3, 5, 7 and 11 share no factor, so every mix of size, turn, kind and
            // tint comes up within 1,155 entities.
            e.angle = (i % 5 == 0) ? next() : 0.0f;
            e.facingLeft = i % 2;
            e.kind = i % 7 == 0 ? kQuadKindPlayer : 3;
            const int cell = i % 64;
            // Cell 13 is column 5, row 1, which gives the rectangle 0.625, 0.125 to 0.75, 0.25.
            e.uvRect[0] = static_cast<float>(cell % 8) / 8;
            e.uvRect[1] = static_cast<float>(cell / 8) / 8;
            e.uvRect[2] = e.uvRect[0] + 0.125f;
            e.uvRect[3] = e.uvRect[1] + 0.125f;
            if (i % 11 == 0) e.tint[1] = 0.5f;
        }
        return true;
    }
    void Frame() {
        BeginFrame();
        SetSceneTarget(0, 1);
        BeginEffectPass(kPassNear);
        for (const QuadSource& e : entities) DrawEntity(e);
        EndEffectPass();
    }
    // Textures, targets and scene resources are released while the backend is still installed.
    ~QuadScene() {
        for (LoadedTexture& t : textures) ReleaseDeviceTexture(t);
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
    }

    LoadedTexture textures[kSheets];
    TextureRecord records[kSheets];
    std::vector<QuadSource> entities;
};

void BM_QuadsRecording(benchmark::State& state) {
    // Has to outlive the scene, whose destructor releases resources on this device; locals are
    // destroyed in reverse order.
    platform::HeadlessBackend backend;
    backend.device.recordCalls = false;
    QuadScene scene;
    if (!scene.Open(&backend)) {
        state.SkipWithError("no recording device");
        return;
    }
    for (auto _ : state) {
        // Without this the log would pile up over the iterations and the draws counter would not
        // be that of one frame.
        backend.device.ClearLog();
        scene.Frame();
        benchmark::DoNotOptimize(backend.device.draws.data());
    }
    state.counters["draws"] = static_cast<double>(backend.device.draws.size());
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_QuadsRecording)->Unit(benchmark::kMicrosecond);

void BM_QuadsOpenGL(benchmark::State& state) {
    // The device is drained with the timer paused, so the rate is entities submitted a second, not
    // entities drawn.
    TimeFramesOnOpenGl<QuadScene>(
        state, [](benchmark::State& s, QuadScene&) { s.SetItemsProcessed(s.iterations() * kQuads); });
}
BENCHMARK(BM_QuadsOpenGL)->Unit(benchmark::kMicrosecond);

}  // namespace
