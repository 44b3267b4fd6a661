/*
 * Stands in for a real clock and window, so code that needs both can run without a display. Time
 * is a tick count that moves in Counter, Advance and, when enabled, Sleep. The window opens
 * nothing: it answers from public fields that a test fills in, and counts or stores what is asked
 * of it.
 */
#include "platform/headless/Headless.h"

#include <cmath>

namespace platform {

namespace {
// Rounds to the nearest tick instead of truncating: 1/60 s becomes 16,666,667 ticks, not
// 16,666,666.
uint64_t ToTicks(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds * static_cast<double>(FakeClock::kFrequency)));
}
}  // namespace

uint64_t FakeClock::Counter() {
    // The step is added before the value is returned, so the first reading already includes the
    // first scripted interval.
    if (!script.empty()) {
        now += ToTicks(script.front());
        script.pop_front();
    } else if (autoStep > 0.0) {
        now += ToTicks(autoStep);
    }
    return now;
}

void FakeClock::Sleep(int milliseconds) {
    ++sleepCalls;
    if (sleepAdvances && milliseconds > 0) now += ToTicks(milliseconds / 1000.0);
}

void FakeClock::Advance(double seconds) {
    now += ToTicks(seconds);
}

void FakeClock::ScriptFrames(const std::vector<double>& seconds) {
    script.insert(script.end(), seconds.begin(), seconds.end());
}

bool HeadlessWindow::Open(const WindowDesc& d) {
    if (failOpen) return false;
    desc = d;
    open = true;
    return true;
}

bool HeadlessWindow::Restyle(const WindowDesc& d) {
    if (!open) return false;
    desc = d;
    return true;
}

bool HeadlessWindow::PollEvent(Event& event) {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

int HeadlessWindow::ShowCursor(bool show) {
    cursorCounter += show ? 1 : -1;
    return cursorCounter;
}

void HeadlessWindow::GetClientSize(int& width, int& height) const {
    width = desc.width;
    height = desc.height;
}

void HeadlessWindow::GetCursorPosition(int& x, int& y) const {
    x = cursorX;
    y = cursorY;
}

void HeadlessWindow::ShowMessageBox(const char* caption, const char* text) {
    messageBoxes.push_back(std::string(caption) + ": " + text);
}

bool HeadlessWindow::Present() {
    // Failed presents are counted too.
    ++presents;
    return !failPresent;
}

void HeadlessWindow::ClearBackBuffer(float r, float g, float b) {
    ++clears;
    clearColour[0] = r;
    clearColour[1] = g;
    clearColour[2] = b;
}

}  // namespace platform
