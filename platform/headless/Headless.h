// The headless backend: no window, a clock that only moves when told, events
// queued by the test, and a record of what the game asked of the window. Used by
// the tests and by the developer tool to run the game without a display.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/NullAudioSink.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/recording/RecordingDevice.h"

namespace platform {

class FakeClock : public Clock {
public:
    static constexpr uint64_t kFrequency = 1'000'000'000;  // nanosecond ticks

    uint64_t Counter() override;
    uint64_t Frequency() override { return kFrequency; }
    void Sleep(int milliseconds) override;

    void Advance(double seconds);
    // Each Counter() call first advances by the next scripted interval, or by
    // autoStep when the script is empty. Lets a test give exact frame times to a
    // loop that reads the counter once per frame.
    void ScriptFrames(const std::vector<double>& seconds);
    void SetAutoStep(double seconds) { autoStep = seconds; }

    uint64_t now = 0;
    double autoStep = 0.0;
    bool sleepAdvances = false;  // a Sleep also moves the counter
    int sleepCalls = 0;
    std::deque<double> script;
};

class HeadlessWindow : public Window {
public:
    bool Open(const WindowDesc& desc) override;
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool Restyle(const WindowDesc& desc) override;
    bool PollEvent(Event& event) override;
    int ShowCursor(bool show) override;
    void GetClientSize(int& width, int& height) const override;
    void GetCursorPosition(int& x, int& y) const override;
    bool HasMouse() const override { return hasMouse; }
    std::vector<DisplayMode> DisplayModes() const override { return modes; }
    void ShowMessageBox(const char* caption, const char* text) override;
    bool Present() override;
    void ClearBackBuffer(float r, float g, float b) override;
    void SetVsync(bool on) override { vsync = on; }

    void PushEvent(EventType type, int param = 0) { events.push_back({type, param}); }

    bool open = false;
    bool failOpen = false;  // makes Open fail, for the start-up failure paths
    WindowDesc desc;
    std::deque<Event> events;
    int cursorCounter = 0;
    int cursorX = 0, cursorY = 0;
    bool hasMouse = false;
    bool vsync = false;
    bool failPresent = false;
    int presents = 0;
    int clears = 0;
    float clearColour[3] = {0, 0, 0};
    std::vector<DisplayMode> modes = {{1920, 1080, 60}, {1280, 720, 60}, {1024, 768, 60}};
    std::vector<std::string> messageBoxes;  // "caption: text"
};

class HeadlessBackend : public Backend {
public:
    Window& GetWindow() override { return window; }
    Clock& GetClock() override { return clock; }
    Input& GetInput() override { return input; }
    Device& GetDevice() override { return device; }
    Audio& GetAudio() override {
        if (!audio) audio = std::make_unique<SoftwareMixer>(audioSink);
        return *audio;
    }
    bool IsHeadless() const override { return true; }

    HeadlessWindow window;
    FakeClock clock;
    ScriptedInput input;
    RecordingDevice device{&window};
    NullAudioSink audioSink;  // what the game played, for the tests to read
    std::unique_ptr<SoftwareMixer> audio;
};

}  // namespace platform
