/*
 * Starts SDL and implements the window, its event pump and the teardown of the whole backend.
 * CreateSdlBackend has to run first, since the window and the pads build on an initialised SDL.
 * Opening the window also creates the OpenGL context and makes it current, which the swap interval
 * and clearing calls depend on. PollEvent turns SDL events into the game's own and hands wheel
 * movement and key presses to SdlInput, which holds them until its next read.
 */
#include "platform/sdl/SdlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
        return nullptr;
    }
    // Face buttons are read by position (bottom A, right B, left X, top Y), also on
    // pads whose labels are printed the other way round.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Pads are optional: a machine without the subsystem still plays on the keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        SdlInput::LoadMappingDatabases();
    else
        std::fprintf(stderr, "game pads unavailable: %s\n", SDL_GetError());
    return std::make_unique<SdlBackend>();
}

// The order matters: pads, GL device and audio are released while SDL still runs, and the device
// goes before the window because Close deletes the GL context. The members' own destructors run
// after SDL_Quit; those of the window and the input then find only null handles and do nothing.
SdlBackend::~SdlBackend() {
    input.CloseAll();
    device.Destroy();
    audio.reset();
    window.Close();
    SDL_Quit();
}

// The sound device is opened on the first call, not at start-up, and the same object is returned
// from then on.
Audio& SdlBackend::GetAudio() {
    if (!audio) audio = OpenDeviceAudio();
    return *audio;
}

SdlWindow::~SdlWindow() {
    Close();
}

namespace {

// Looks through the first display's modes for an exact size. The first match is kept, and a later
// one replaces it only when its refresh rate is the one asked for. With 144 and 60 Hz listed in
// that order, asking for 60 gives 60, while asking for 75 or 0 gives 144. When nothing matches,
// out is left untouched.
bool FindMode(int width, int height, int refresh, SDL_DisplayMode& out) {
    const int count = SDL_GetNumDisplayModes(0);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w != width || mode.h != height) continue;
        if (!found || (refresh > 0 && mode.refresh_rate == refresh)) {
            out = mode;
            found = true;
        }
    }
    return found;
}

}  // namespace

namespace {

// The back buffer the frame is copied onto: 8 bits a colour, no depth or
// stencil buffer (nothing is depth-tested) and no multisampling. A driver
// without a graphics card draws into such a buffer by its fast path; with a
// depth buffer attached every pixel goes the slow, general way. Where the
// display offers no such buffer, whatever it offers (the plain choice).
void AskForWindowBuffer(bool plain) {
    // Attributes outlive a failed attempt, so without the reset the plain try would still ask for
    // the sizes set by the first one. They must be set before the window is created, because SDL
    // picks the pixel format then.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (plain) return;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

bool SdlWindow::Open(const WindowDesc& desc) {
    if (window) return Restyle(desc);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!desc.windowed) flags |= SDL_WINDOW_FULLSCREEN;
    // Two attempts: the exact buffer first, then the plain one. The loop ends with both window and
    // context set, or with window null.
    for (bool plain : {false, true}) {
        AskForWindowBuffer(plain);
        window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  desc.width, desc.height, flags);
        if (!window) {
            std::fprintf(stderr, "window: %s\n", SDL_GetError());
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) break;
        std::fprintf(stderr, "OpenGL 3.3 context: %s\n", SDL_GetError());
        // The pixel format belongs to the window, so a new attempt needs a new window. Clearing
        // the pointer also lets the check after the loop see the failure.
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window) return false;
    if (!desc.windowed) {
        SDL_DisplayMode mode;
        if (FindMode(desc.width, desc.height, desc.refreshRate, mode))
            SDL_SetWindowDisplayMode(window, &mode);
    }
    SDL_GL_MakeCurrent(window, context);
    SetVsync(true);
    return true;
}

void SdlWindow::Close() {
    // The context goes before the window it was made for. Nulling both makes a second Close
    // harmless, and the destructor relies on that.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

// Changes size and mode on the existing window, so the GL context and everything in it survive.
// The title is not touched.
bool SdlWindow::Restyle(const WindowDesc& desc) {
    if (!window) return false;
    if (desc.windowed) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, desc.width, desc.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_DisplayMode mode;
        // The mode is set before the switch so that going fullscreen uses it. Without a match the
        // switch still happens, with the mode SDL chooses.
        if (FindMode(desc.width, desc.height, desc.refreshRate, mode))
            SDL_SetWindowDisplayMode(window, &mode);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    }
    return true;
}

// Takes events off the queue until one has a meaning for the game, and returns false once the
// queue is empty. Wheel and key events are consumed here without being returned. SDL_PollEvent
// also refreshes the keyboard and mouse state that SdlInput reads, so a caller should drain the
// queue before reading input.
bool SdlWindow::PollEvent(Event& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                event = {EventType::Quit, 0};
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    event = {EventType::Activate, 1};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    event = {EventType::Activate, 0};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_TAKE_FOCUS) {
                    event = {EventType::SetFocus, 0};
                    return true;
                }
                break;
            case SDL_MOUSEWHEEL:
                if (input) input->AddWheel(e.wheel.y);
                break;
            case SDL_KEYDOWN:
                // A held key already shows in the live keyboard state. Latching its repeats could
                // make it read as down once more after its release.
                if (input && !e.key.repeat) input->LatchKeyDown(e.key.keysym.scancode);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_JOYDEVICEADDED:
            case SDL_JOYDEVICEREMOVED:
                // SDL reports a game controller as a joystick too, so plugging in one pad can
                // return DeviceChange more than once.
                event = {EventType::DeviceChange, 0};
                return true;
            default:
                break;
        }
    }
    return false;
}

// Calls are counted, and the cursor shows while the count is zero or more. From 0, two hides and
// one show leave -1, so it stays hidden until one more show.
int SdlWindow::ShowCursor(bool show) {
    cursorCounter += show ? 1 : -1;
    SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCounter;
}

void SdlWindow::GetClientSize(int& width, int& height) const {
    width = height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
}

void SdlWindow::GetCursorPosition(int& x, int& y) const {
    SDL_GetMouseState(&x, &y);
    // Mouse coordinates come in window points; the client size is in pixels.
    if (window) {
        int pw, ph, ww, wh;
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // Multiplying before dividing keeps the fraction: at 1000 points and 1500 pixels, 333
            // becomes 499, while dividing first would leave it at 333.
            x = x * pw / ww;
            y = y * ph / wh;
        }
    }
}

// Lists the first display's modes unfiltered, so one size can appear several times with different
// refresh rates.
std::vector<DisplayMode> SdlWindow::DisplayModes() const {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

void SdlWindow::ShowMessageBox(const char* caption, const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window);
}

bool SdlWindow::Present() {
    if (!window) return false;
    SDL_GL_SwapWindow(window);
    return true;
}

void SdlWindow::ClearBackBuffer(float r, float g, float b) {
    if (!context) return;
    // Framebuffer 0 is the window's own buffer. The binding and the viewport stay changed
    // afterwards, so later drawing to another target must set both again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int w, h;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void SdlWindow::SetVsync(bool on) {
    // Adaptive vsync first; plain vsync where the driver has no adaptive mode.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace platform
