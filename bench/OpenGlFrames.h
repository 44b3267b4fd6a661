// Times a scene's frames on the OpenGL device (offscreen video driver; on a
// machine without a graphics card that is the software rasteriser). The
// scene's Open(backend) and Frame() are used. Skips when there is no video or
// no device; done(state, scene) sets the counters afterwards.
//
// TimeFramesOnOpenGl: the frame's submission; what the device still has to
// draw when the frame returns is drained outside the timing.
// TimeDrawnFramesOnOpenGl: the whole frame, until the device has drawn all of it.
// Both also count the CPU time of every thread of the process a frame
// ("allThreadsCpu", in us): the game thread's and the rasteriser's. On a busy
// machine the wall time rises while the rasteriser's threads wait for a core;
// their CPU time is the work the frame holds, however busy the machine is: on
// two idle cores the frame takes at least allThreadsCpu / 2 of wall time, and
// about that much when the game thread and the rasteriser overlap well.
// TimeFrameSectionsOnOpenGl: the same frame part by part. At every section
// the scene render marks (FrameSection), the device is drained and the wall
// time, this thread's CPU time and the CPU time of all threads since the
// previous mark go to the section that ends, so each part's figure is what the
// device really spent on it; the last ("all cpu") is the part's work, which a
// busy machine does not inflate as it does the wall time. The
// drains cost the overlap of the game thread with the rasteriser's threads, so
// the parts add up to more than the whole frame.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "platform/sdl/SdlBackend.h"

namespace opengl_frames {

inline double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline const char* SectionName(FrameSection s) {
    switch (s) {
        case FrameSection::Start:
            return "frame set-up";
        case FrameSection::CameraLight:
            return "light map: camera light and shadows";
        case FrameSection::LightSprites:
            return "light map: light sprites";
        case FrameSection::ShadowMap:
            return "light map: shadow-caster map";
        case FrameSection::Reflection:
            return "light map: reflection source";
        case FrameSection::BackLayers:
            return "back layers kept";
        case FrameSection::Backdrop:
            return "backdrop";
        case FrameSection::BackWalls:
            return "back walls";
        case FrameSection::FarEntities:
            return "entities behind the tiles";
        case FrameSection::DeepTiles:
            return "tiles: deep list";
        case FrameSection::Particles:
            return "particles";
        case FrameSection::NearEntities:
            return "entities";
        case FrameSection::Liquids:
            return "liquids";
        case FrameSection::Tiles:
            return "tiles: reflective layer, deform batch";
        case FrameSection::TileBatch:
            return "tiles: the tile batch";
        case FrameSection::TileLists:
            return "tiles: reflective list, near decorations";
        case FrameSection::AmbientLight:
            return "full-screen effects: ambient light map";
        case FrameSection::Distortion:
            return "full-screen effects: distortion map";
        case FrameSection::Composite:
            return "full-screen effects: composite";
        case FrameSection::Hud:
            return "HUD and overlays";
        case FrameSection::Present:
            return "final blit and present";
        case FrameSection::End:
            return "after the frame";
    }
    return "?";
}

struct SectionTimes {
    double wall[kFrameSections] = {};
    double cpu[kFrameSections] = {};
    double work[kFrameSections] = {};  // the CPU time of every thread of the process
    int drawCalls[kFrameSections] = {};
    FrameSection current = FrameSection::End;
    double wallMark = 0, cpuMark = 0, workMark = 0;
    int drawMark = 0;
    bool open = false;

    // Drains the device and books what the section that ends has cost.
    void Mark(FrameSection begun) {
        RenderState::device->Finish();
        const double wallNow = Seconds(CLOCK_MONOTONIC), cpuNow = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const double workNow = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const int drawNow = RenderState::device->DrawCalls();
        if (open) {
            const int s = static_cast<int>(current);
            wall[s] += wallNow - wallMark;
            cpu[s] += cpuNow - cpuMark;
            work[s] += workNow - workMark;
            drawCalls[s] += drawNow - drawMark;
        }
        current = begun;
        open = begun != FrameSection::End;
        // The booking itself is left out of the next section.
        wallMark = Seconds(CLOCK_MONOTONIC);
        cpuMark = Seconds(CLOCK_THREAD_CPUTIME_ID);
        workMark = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        drawMark = drawNow;
    }
};

// The wall time and all threads' CPU time of the last timed loop of frames, in seconds.
inline double gLoopWall = 0, gLoopCpu = 0;

// The game's 1280 x 720 window on the backend's device, with the renderer's
// targets and scene resources, as the shell opens them at start.
inline bool OpenFrameDevice(platform::Backend& on) {
    Config::ResetToBuiltIn();
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    platform::WindowDesc desc;
    if (!on.GetWindow().Open(desc)) return false;
    RenderState::drawEnabled = 1;
    RenderState::deviceLost = 0;
    RenderState::effectFolder = "Data/Shaders";
    return InitDirect3D() == 0 && InitScene() == 0;
}

inline SectionTimes* gTimes = nullptr;
inline void WatchSection(FrameSection begun) {
    if (gTimes) gTimes->Mark(begun);
}

// Prints the sections, costliest first, per frame.
inline void PrintSections(const char* title, const SectionTimes& t, int64_t frames) {
    if (frames <= 0) return;
    std::vector<int> order;
    double wallSum = 0, cpuSum = 0, workSum = 0;
    for (int s = 0; s < kFrameSections; ++s) {
        if (t.wall[s] <= 0 && t.drawCalls[s] == 0) continue;
        order.push_back(s);
        wallSum += t.wall[s];
        cpuSum += t.cpu[s];
        workSum += t.work[s];
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return t.wall[a] > t.wall[b]; });
    const double n = static_cast<double>(frames);
    std::printf("\n%s: %lld frames, each part drained (ms a frame)\n", title, static_cast<long long>(frames));
    std::printf("  %-42s %8s %8s %8s %6s %6s\n", "part", "wall", "cpu", "all cpu", "calls", "share");
    for (int s : order)
        std::printf("  %-42s %8.3f %8.3f %8.3f %6.0f %5.1f%%\n", SectionName(static_cast<FrameSection>(s)),
                    t.wall[s] / n * 1e3, t.cpu[s] / n * 1e3, t.work[s] / n * 1e3, t.drawCalls[s] / n,
                    wallSum > 0 ? 100.0 * t.wall[s] / wallSum : 0.0);
    std::printf("  %-42s %8.3f %8.3f %8.3f\n\n", "sum of the parts", wallSum / n * 1e3, cpuSum / n * 1e3,
                workSum / n * 1e3);
    std::fflush(stdout);
}

// Counts the process's CPU time from construction to Book, per iteration.
class AllThreadsCpu {
public:
    AllThreadsCpu() : start(Seconds(CLOCK_PROCESS_CPUTIME_ID)) {}
    double Since() const { return Seconds(CLOCK_PROCESS_CPUTIME_ID) - start; }
    void Book(benchmark::State& state) const {
        state.counters["allThreadsCpu"] = benchmark::Counter(
            (Seconds(CLOCK_PROCESS_CPUTIME_ID) - start) * 1e6, benchmark::Counter::kAvgIterations);
    }

private:
    double start;
};

template <typename Scene>
std::unique_ptr<platform::Backend> OpenOnOpenGl(benchmark::State& state, Scene& scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) {
        state.SkipWithError("no SDL video");
        return nullptr;
    }
    if (!scene.Open(backend.get())) {
        state.SkipWithError("no OpenGL device");
        return nullptr;
    }
    // Nothing of the opening frame is left for the first timed one.
    RenderState::device->Finish();
    return backend;
}

}  // namespace opengl_frames

template <typename Scene, typename Done>
void TimeFramesOnOpenGl(benchmark::State& state, Done done) {
    auto scene = std::make_unique<Scene>();
    std::unique_ptr<platform::Backend> backend = opengl_frames::OpenOnOpenGl(state, *scene);
    if (!backend) return;
    for (auto _ : state) {
        scene->Frame();
        state.PauseTiming();
        RenderState::device->Finish();
        state.ResumeTiming();
    }
    done(state, *scene);
    scene.reset();
}

namespace opengl_frames {

// The timed loop of drawn frames, each until the device has drawn all of it,
// with the loop's wall and all threads' CPU time kept and booked.
template <typename Scene>
void RunDrawnFrames(benchmark::State& state, Scene& scene) {
    const AllThreadsCpu cpu;
    const double wall = Seconds(CLOCK_MONOTONIC);
    for (auto _ : state) {
        scene.Frame();
        RenderState::device->Finish();
    }
    gLoopWall = Seconds(CLOCK_MONOTONIC) - wall;
    gLoopCpu = cpu.Since();
    cpu.Book(state);
}

}  // namespace opengl_frames

template <typename Scene, typename Done>
void TimeDrawnFramesOnOpenGl(benchmark::State& state, Done done) {
    auto scene = std::make_unique<Scene>();
    std::unique_ptr<platform::Backend> backend = opengl_frames::OpenOnOpenGl(state, *scene);
    if (!backend) return;
    opengl_frames::RunDrawnFrames(state, *scene);
    done(state, *scene);
    scene.reset();
}

template <typename Scene, typename Done>
void TimeFrameSectionsOnOpenGl(benchmark::State& state, const char* title, Done done) {
    auto scene = std::make_unique<Scene>();
    std::unique_ptr<platform::Backend> backend = opengl_frames::OpenOnOpenGl(state, *scene);
    if (!backend) return;
    opengl_frames::SectionTimes times;
    opengl_frames::gTimes = &times;
    gFrameSectionWatcher = opengl_frames::WatchSection;
    opengl_frames::RunDrawnFrames(state, *scene);
    gFrameSectionWatcher = nullptr;
    opengl_frames::gTimes = nullptr;
    opengl_frames::PrintSections(title, times, state.iterations());
    done(state, *scene);
    scene.reset();
}
