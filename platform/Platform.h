// Our own layer in place of the operating system, graphics, sound and input
// interfaces. A Backend bundles one implementation of each service: the real one
// (SDL2 window and events, OpenGL, audio device, pads) for play, and a headless
// one (no window, a fake clock, scripted events and input, silent output) for tests and the
// developer tool. Game code reaches the installed backend through Current().
#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual Window& GetWindow() = 0;
    virtual Clock& GetClock() = 0;
    virtual Input& GetInput() = 0;
    // The graphics device: OpenGL on the real backend, a recording device headless.
    virtual Device& GetDevice() = 0;
    // Made on first use: the sound device, or a silent mixer when none opens.
    virtual Audio& GetAudio() = 0;
    virtual bool IsHeadless() const = 0;
};

// The real backend: SDL2 video, events and timer. Null when SDL cannot start.
std::unique_ptr<Backend> CreateSdlBackend();

// Installs the backend the game uses; the caller keeps it alive.
void Install(Backend* backend);
Backend& Current();
bool IsInstalled();

}  // namespace platform
