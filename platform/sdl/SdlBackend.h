// The real backend: an SDL2 window with an OpenGL 3.3 core context, SDL's event
// queue and performance counter. Only platform/ code includes this header.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/gl/GlDevice.h"
#include "platform/sdl/SdlInput.h"

namespace platform {

class SdlWindow : public Window {
public:
    ~SdlWindow() override;
    bool Open(const WindowDesc& desc) override;
    void Close() override;
    bool IsOpen() const override { return window != nullptr; }
    bool Restyle(const WindowDesc& desc) override;
    bool PollEvent(Event& event) override;
    int ShowCursor(bool show) override;
    void GetClientSize(int& width, int& height) const override;
    void GetCursorPosition(int& x, int& y) const override;
    bool HasMouse() const override { return true; }
    std::vector<DisplayMode> DisplayModes() const override;
    void ShowMessageBox(const char* caption, const char* text) override;
    bool Present() override;
    void ClearBackBuffer(float r, float g, float b) override;
    void SetVsync(bool on) override;

    SDL_Window* NativeWindow() const { return window; }
    SDL_GLContext NativeContext() const { return context; }

    SdlInput* input = nullptr;  // receives the wheel movement and key presses the event pump sees

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int cursorCounter = 0;
};

class SdlClock : public Clock {
public:
    uint64_t Counter() override { return SDL_GetPerformanceCounter(); }
    uint64_t Frequency() override { return SDL_GetPerformanceFrequency(); }
    void Sleep(int milliseconds) override { SDL_Delay(static_cast<Uint32>(milliseconds)); }
};

class SdlBackend : public Backend {
public:
    SdlBackend() { window.input = &input; }
    ~SdlBackend() override;
    Window& GetWindow() override { return window; }
    Clock& GetClock() override { return clock; }
    Input& GetInput() override { return input; }
    Device& GetDevice() override { return device; }
    Audio& GetAudio() override;
    bool IsHeadless() const override { return false; }

    SdlWindow window;
    SdlClock clock;
    SdlInput input;
    GlDevice device{window};
    std::unique_ptr<Audio> audio;  // on the device, or silent without one
};

}  // namespace platform
