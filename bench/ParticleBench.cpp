// Cost of the particles of a busy screen: 100 continuous emitters of 500 live
// particles each (50,000 particles) spread over the view, with drift, accel,
// wobble, spin and a solid-tile kill test. One step of the ParticleSystem, the
// vertices of all emitters, and the whole draw (one call per emitter) on the
// recording device and on OpenGL under the offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/OpenGlFrames.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/LoadedTexture.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Builds one fixed grid of emitters, warms it up, and times its stages separately. Only the step
// benchmark moves the particles while timing; the vertex and draw benchmarks leave them as the
// warm-up left them, so each iteration does the same work. ParticleScene adds the device around
// the same emitters, and its Open has to succeed before Frame is called.
constexpr int kEmitters = 100;
constexpr int kParticlesEach = 500;

// A floor of solid cells along y = -5: the kill test has something to find.
bool FloorAt(const void*, float, float y) {
    // The comparison is strict, so y = -5 itself is open; x is ignored and the floor has no ends.
    return y < -5.0f;
}

struct BusyEmitters {
    explicit BusyEmitters(TextureRecord* sheet) {
        // A fixed seed gives every benchmark the same starting particles.
        SeedRandom(7);
        system.terrain.isSolid = FloorAt;
        for (int i = 0; i < kEmitters; ++i) {
            EmitterSettings s;
            s.SetDefaults();
            s.texture = sheet;
            // The 512 pixel sheet holds 8 x 8 cells of 64, so frames run from 0 to 63 and emitter
            // 64 starts again at frame 0.
            s.frame = i % 64;
            s.maxParticles = kParticlesEach;
            s.emitRate = 2;
            // 250 steps of life at a rate of 2 come to 500, the cap set in maxParticles; change
            // one of the three and the emitter may no longer sit at its cap.
            s.lifetime = kParticlesEach / 2;
            s.continuous = 1;
            s.sizeX = s.sizeY = 0.3f;
            s.sizeGrowth = 0.001f;
            s.speed = 20;
            s.spawnRadius = 0.5f;
            s.gravity = 0.00005f;
            s.opacity = 1;
            s.fadeOut = 1;
            s.driftX = 0.0001f;
            s.accelY = 0.00002f;
            s.spin = 0.05f;
            s.wobbleAmplitude = 0.002f;
            s.wobbleStep = 0.0001f;
            s.killInSolid = 1;
            // Every fourth emitter is additive, 25 of the 100, so both particle passes have work.
            s.additive = i % 4 == 0;
            auto* e = new ParticleEmitter(nullptr, s);
            // Ten columns from x = -9 to 9, two apart, and ten rows from y = -4.5 to 4.5, one
            // apart. Emitter 37 stands at x = 5, y = -1.5. The lowest row is half a unit above the
            // floor, within reach of the kill test.
            e->x = static_cast<float>(i % 10) * 2 - 9;
            e->y = static_cast<float>(i / 10) - 4.5f;
            system.Add(e);
        }
        // 500 steps are two full lifetimes, so the timing does not start on emitters that are
        // still filling up.
        for (int step = 0; step < kParticlesEach; ++step) system.Update(0, 0);  // full and in flow
    }
    int Live() const {
        int live = 0;
        for (int i = 0; i < system.count; ++i) live += system.emitters[i]->LiveCount();
        return live;
    }
    ParticleSystem system;
};

void BM_ParticlesStep(benchmark::State& state) {
    // Stepping runs with no sheet and no device; only the vertex and draw benchmarks supply a
    // sheet.
    BusyEmitters busy(nullptr);
    for (auto _ : state) {
        busy.system.Update(0, 0);
        benchmark::DoNotOptimize(busy.system.emitters[0]->minX);
    }
    state.counters["live"] = busy.Live();
    // Counts the nominal 50,000 particles a step; the live counter shows how many there really
    // were at the end.
    state.SetItemsProcessed(state.iterations() * kEmitters * kParticlesEach);
}
BENCHMARK(BM_ParticlesStep)->Unit(benchmark::kMicrosecond);

void BM_ParticlesVertices(benchmark::State& state) {
    TextureRecord sheet;
    sheet.textureWidth = sheet.textureHeight = 512;
    sheet.cellWidth = sheet.cellHeight = 64;
    BusyEmitters busy(&sheet);
    // Six vertices a quad, two triangles. The room fits one emitter at its largest, and each
    // emitter overwrites the one before.
    std::vector<ParticleVertex> room(kMaxDrawnParticles * 6);
    int quads = 0;
    for (auto _ : state) {
        // Reset each iteration, so that after the loop it holds the quads of one pass over the
        // emitters, not a running total.
        quads = 0;
        for (int i = 0; i < busy.system.count; ++i)
            quads += busy.system.emitters[i]->BuildVertices(0, 0, room.data(), kMaxDrawnParticles);
        benchmark::DoNotOptimize(room.data());
    }
    state.counters["quads"] = quads;
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_ParticlesVertices)->Unit(benchmark::kMicrosecond);

// The device, its effect and one sheet; Frame draws every emitter in the
// particle pass or, for the additive ones, the additive particle pass.
class ParticleScene {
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
        // InitScene runs only if InitDirect3D returned 0; both report success as 0.
        if (InitDirect3D() != 0 || InitScene() != 0) return false;
        gCamera = new Camera();
        texture.width = texture.height = 512;
        texture.pixels.assign(512 * 512 * 4, 200);
        CreateDeviceTexture(texture);
        sheet.texture = &texture;
        sheet.textureWidth = sheet.textureHeight = 512;
        sheet.cellWidth = sheet.cellHeight = 64;
        busy = std::make_unique<BusyEmitters>(&sheet);
        return true;
    }
    void Frame() {
        BeginFrame();
        SetSceneTarget(0, 1);
        // Each pass walks the whole list and the test below picks its share, so an emitter is
        // drawn exactly once: emitter 0 in the additive pass, emitter 1 in the plain one.
        for (int pass : {kPassParticles, kPassAdditiveParticles}) {
            BeginEffectPass(pass);
            for (int i = 0; i < busy->system.count; ++i) {
                const ParticleEmitter& e = *busy->system.emitters[i];
                if ((e.additive != 0) == (pass == kPassAdditiveParticles)) e.Draw(0, 0);
            }
            EndEffectPass();
        }
    }
    ~ParticleScene() {
        // The emitters go first because their settings point at the sheet, and the backend is
        // uninstalled last because the releases before it concern its device.
        busy.reset();
        ReleaseDeviceTexture(texture);
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
    }

    LoadedTexture texture;
    TextureRecord sheet;
    std::unique_ptr<BusyEmitters> busy;
};

void BM_ParticlesDrawRecording(benchmark::State& state) {
    // Declared before the scene so that it is destroyed after it; the scene's destructor still
    // releases device resources.
    platform::HeadlessBackend backend;
    backend.device.recordCalls = false;
    ParticleScene scene;
    if (!scene.Open(&backend)) {
        state.SkipWithError("no recording device");
        return;
    }
    for (auto _ : state) {
        // Emptied before each frame, so the log does not grow and the draws counter below reports
        // a single frame.
        backend.device.ClearLog();
        scene.Frame();
        benchmark::DoNotOptimize(backend.device.draws.data());
    }
    state.counters["draws"] = static_cast<double>(backend.device.draws.size());
    state.counters["live"] = scene.busy->Live();
}
BENCHMARK(BM_ParticlesDrawRecording)->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawOpenGL(benchmark::State& state) {
    TimeFramesOnOpenGl<ParticleScene>(
        state, [](benchmark::State& s, ParticleScene& scene) { s.counters["live"] = scene.busy->Live(); });
}
BENCHMARK(BM_ParticlesDrawOpenGL)->Unit(benchmark::kMicrosecond);

}  // namespace
