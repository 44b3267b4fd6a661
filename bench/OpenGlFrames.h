// Times a scene's frames on the OpenGL device (offscreen video driver): the
// scene's Open(backend) and Frame() are timed for submission only, the driver's
// queue being drained outside the timing after each frame. Skips when there is
// no video or no device; done(state, scene) sets the counters afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Device.h"
#include "platform/sdl/SdlBackend.h"

template <typename Scene, typename Done>
void TimeFramesOnOpenGl(benchmark::State& state, Done done) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) {
        state.SkipWithError("no SDL video");
        return;
    }
    Scene scene;
    if (!scene.Open(backend.get())) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    for (auto _ : state) {
        scene.Frame();
        state.PauseTiming();
        std::vector<uint8_t> pixels;
        int w, h;
        RenderState::device->ReadPixels(RenderState::lightAccumTarget, w, h, pixels);
        state.ResumeTiming();
    }
    done(state, scene);
}
