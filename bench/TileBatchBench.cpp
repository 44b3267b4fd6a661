// The CPU cost of the tile batch of a full 46 x 102 level: one rebuild (every
// cell walked three times, the quads written and uploaded) and one frame's
// draw of it (a pass, the parameters, one indexed draw), on the recording
// device and on OpenGL under the offscreen driver. Arg 1 is the heaviest grid
// (every cell a tile with four decorations, more than the batch holds), arg 0
// a cave as levels have it. Run: tarvbench --benchmark_filter=TileBatch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/BatchGrid.h"

namespace {

// Owns the grids and the global camera for one run but only borrows the backend, which must
// outlive it: the destructor still releases device resources.
class TileScene {
public:
    // Returns false if the window does not open or either init call returns nonzero; the
    // destructor then cleans up a half-built scene.
    bool Open(platform::Backend* backend, bool full) {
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
        gCamera->x = 23;
        gCamera->y = 50;
        // 512 / 64 gives 8 cells a side, so 64 frames on the sheet.
        sheet.textureWidth = sheet.textureHeight = 512;
        sheet.cellWidth = sheet.cellHeight = 64;
        FillSampleCave(front, back, &sheet, full);
        FillQuadIndexBuffer();
        return true;
    }
    // Draws whatever the last BuildTileBatch left in the batch, so that call has to come first.
    void Frame() {
        BeginFrame();
        SetSceneTarget(0, 1);
        BeginEffectPass(kPassTileBatch);
        DrawTileBatch(0);
        EndEffectPass();
    }
    // Device resources go first, while the backend is still installed; the null camera keeps the
    // next scene from seeing a dangling pointer.
    ~TileScene() {
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
    }

    // FillSampleCave takes its address, so it is declared before the grids and destroyed after
    // them.
    TextureRecord sheet;
    BatchGrid front, back;
};

std::unique_ptr<platform::Backend> OpenGlBackend() {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform::CreateSdlBackend();
}

// Drains the driver's queue outside the timing.
void Drain() {
    std::vector<uint8_t> pixels;
    int w, h;
    // Reading a target back has to wait for the work queued on it; the pixels themselves are
    // discarded.
    RenderState::device->ReadPixels(RenderState::lightAccumTarget, w, h, pixels);
}

template <bool kOpenGl>
void BM_TileBatchRebuild(benchmark::State& state) {
    platform::HeadlessBackend headless;
    headless.device.recordCalls = false;
    std::unique_ptr<platform::Backend> gl = kOpenGl ? OpenGlBackend() : nullptr;
    platform::Backend* backend = kOpenGl ? gl.get() : &headless;
    // Only the OpenGL choice can be null here, since the other is the address of a local.
    if (!backend) {
        state.SkipWithError("no SDL video");
        return;
    }
    // Declared after both backends, so it is destroyed before them.
    TileScene scene;
    if (!scene.Open(backend, state.range(0) != 0)) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        BuildTileBatch(scene.front.View());
        if (kOpenGl) {
            // Without the drain, work left from one rebuild could be charged to a later one.
            state.PauseTiming();
            Drain();
            state.ResumeTiming();
        }
    }
    // Four vertices make a quad, so a count of 400 reports 100 quads.
    state.counters["quads"] = RenderState::batchCounts[kBatchTile] / 4;
}

template <bool kOpenGl>
void BM_TileBatchFrame(benchmark::State& state) {
    platform::HeadlessBackend headless;
    headless.device.recordCalls = false;
    std::unique_ptr<platform::Backend> gl = kOpenGl ? OpenGlBackend() : nullptr;
    platform::Backend* backend = kOpenGl ? gl.get() : &headless;
    if (!backend) {
        state.SkipWithError("no SDL video");
        return;
    }
    TileScene scene;
    if (!scene.Open(backend, state.range(0) != 0)) {
        state.SkipWithError("no device");
        return;
    }
    // Built once ahead of the loop, so the timing holds drawing alone.
    BuildTileBatch(scene.front.View());
    for (auto _ : state) {
        // Empties the recording device's log each time, so it cannot grow with the iteration
        // count.
        headless.device.ClearLog();
        scene.Frame();
        if (kOpenGl) {
            state.PauseTiming();
            Drain();
            state.ResumeTiming();
        }
    }
    state.counters["quads"] = RenderState::batchCounts[kBatchTile] / 4;
}

// Name replaces the template's own name and the argument is appended, as in
// TileBatchRebuild/recording/1, so a filter can pick one device and one grid.
BENCHMARK(BM_TileBatchRebuild<false>)
    ->Name("TileBatchRebuild/recording")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileBatchRebuild<true>)
    ->Name("TileBatchRebuild/opengl")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileBatchFrame<false>)
    ->Name("TileBatchFrame/recording")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileBatchFrame<true>)
    ->Name("TileBatchFrame/opengl")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
