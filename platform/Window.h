// The game's one window and its event queue, in place of the operating system's
// windowing calls. The application shell owns the window; the interface asks it
// for the cursor position and the client size.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz, 0 when unknown
};

struct WindowDesc {
    std::string title;
    int width = 1280;  // client size when windowed, display mode when full screen
    int height = 720;
    bool windowed = true;
    int refreshRate = 0;  // asked of a full-screen mode, 0 any
};

enum class EventType {
    Quit,          // the window was closed or the program asked to end
    Activate,      // param: 0 deactivated, 1 activated, 2 activated by a click
    SetFocus,      // the window received the keyboard focus
    DeviceChange,  // a game pad was plugged in or out
};

struct Event {
    EventType type = EventType::Quit;
    int param = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // Opens the window (and the drawing context of the backend). False on failure.
    virtual bool Open(const WindowDesc& desc) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Changes between windowed and full screen or the size, keeping the window.
    virtual bool Restyle(const WindowDesc& desc) = 0;

    // Takes the next pending event; false when the queue is empty.
    virtual bool PollEvent(Event& event) = 0;

    // Raises (show) or lowers (hide) the cursor display counter and returns its
    // new value; the cursor is visible while the counter is 0 or more.
    virtual int ShowCursor(bool show) = 0;
    virtual void GetClientSize(int& width, int& height) const = 0;
    virtual void GetCursorPosition(int& x, int& y) const = 0;  // client pixels
    virtual bool HasMouse() const = 0;

    // The display modes of the primary display, largest first.
    virtual std::vector<DisplayMode> DisplayModes() const = 0;

    // A modal message box with one OK button; returns when it is closed.
    virtual void ShowMessageBox(const char* caption, const char* text) = 0;

    // Shows the frame drawn into the window's back buffer. False when it failed.
    virtual bool Present() = 0;
    // Fills the back buffer with one colour (the loading frame before the renderer exists).
    virtual void ClearBackBuffer(float r, float g, float b) = 0;
    // Waits for the vertical blank on Present when possible.
    virtual void SetVsync(bool on) = 0;
};

}  // namespace platform
