// input: opens a small window on the real backend and prints the live PlayerInput
// of every player once per step, to check the keyboard and real pads by hand.
// Pads plugged in or out while it runs are picked up as in the game.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/InputManager.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Drains the window's events, updates an InputManager and turns each player's input into a line of
// text, at most about sixty times a second. The manager is linked to locals of RunInput that stand
// for the game's state, so no Game is created, and those locals have to outlive it. Describe looks
// names up in this table by virtual button number, so its order has to follow that numbering.
const char* const kButtonNames[kVirtualButtonCount] = {
    "A",    "B",    "X",    "Y",   "LB",       "RB", "LT", "RT", "START", "BACK", "WHIP",
    "JUMP", "BOMB", "ROPE", "RUN", "PURCHASE", "",   "",   "UP", "DOWN",  "LEFT", "RIGHT",
};

const char* DeviceName(int32_t kind) {
    switch (kind) {
        case DEVICE_KEYBOARD:
            return "keyboard";
        case DEVICE_PAD:
            return "pad";
        default:
            return "none";
    }
}

std::string Describe(const InputManager& input, const PlayerInput& player) {
    std::string held, pressed;
    for (int32_t b = 0; b < kVirtualButtonCount; ++b) {
        if (b == BUTTON_PAUSE_KEY || b == BUTTON_JOURNAL_KEY) continue;
        if (input.IsDown(b, player)) held += std::string(held.empty() ? "" : ",") + kButtonNames[b];
        // Directions, from BUTTON_UP on, can show up under held but are left out of pressed.
        if (b < BUTTON_UP && input.WasPressed(b, player))
            pressed += std::string(pressed.empty() ? "" : ",") + kButtonNames[b];
    }
    char line[512];
    // A dash stands for an empty list, so both columns always have text; anything beyond the
    // buffer is cut off.
    std::snprintf(line, sizeof line, "%-8s pad=%d stick=(%3d,%3d) held=%s pressed=%s",
                  DeviceName(player.deviceKind), player.padConnected, player.stickX, player.stickY,
                  held.empty() ? "-" : held.c_str(), pressed.empty() ? "-" : pressed.c_str());
    return line;
}

}  // namespace

int RunInput(const Args& args) {
    const int steps = std::atoi(Option(args, "--steps", "0").c_str());
    int32_t state = std::atoi(Option(args, "--state", std::to_string(STATE_PLAYING)).c_str());
    const bool changesOnly = Flag(args, "--changes");

    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return 1;
    platform::Install(backend.get());
    platform::Window& window = backend->GetWindow();
    platform::WindowDesc desc;
    desc.title = "Tarvoxen input check";
    desc.width = 480;
    desc.height = 270;
    if (!window.Open(desc)) {
        std::fprintf(stderr, "input: no window (the events need one)\n");
        platform::Install(nullptr);
        return 1;
    }

    int32_t previousState = state, subState = 0, menuPlayer = 0;
    float iris = 1500.0f;
    InputGameLink link;
    link.state = &state;
    link.previousState = &previousState;
    link.subState = &subState;
    link.irisRadius = &iris;
    link.menuPlayer = &menuPlayer;
    auto input = std::make_unique<InputManager>(link);
    std::printf("state %d (%s); keyboard %s, mouse %s; close the window to stop\n", state,
                input->InGameplay() ? "play" : "menu", input->keyboardPresent ? "yes" : "no",
                input->mousePresent ? "yes" : "no");

    platform::Clock& clock = backend->GetClock();
    const double frequency = static_cast<double>(clock.Frequency());
    std::string last[kInputPlayers];
    bool running = true;
    // A --steps of zero or less, the default, runs until the window is closed. A quit event still
    // lets the current step finish and print.
    for (int step = 0; running && (steps <= 0 || step < steps); ++step) {
        const uint64_t start = clock.Counter();
        platform::Event event;
        while (window.PollEvent(event)) {
            if (event.type == platform::EventType::Quit) running = false;
            if (event.type == platform::EventType::DeviceChange) {
                // Set before the Update call below, so the request is already in place for this
                // same step.
                input->probePads = 1;
                std::printf("step %d: device change\n", step);
            }
        }
        input->Update();
        for (int p = 0; p < kInputPlayers; ++p) {
            const std::string now = Describe(*input, input->players[p]);
            // The remembered lines start empty and Describe never returns an empty one, so the
            // first step prints every player even with --changes.
            if (!changesOnly || now != last[p]) std::printf("step %6d p%d %s\n", step, p, now.c_str());
            last[p] = now;
        }
        std::fflush(stdout);
        window.ClearBackBuffer(0.1f, 0.1f, 0.12f);
        window.Present();
        const double spent = static_cast<double>(clock.Counter() - start) / frequency;
        // Sleeps for what is left of a sixtieth of a second, in whole milliseconds: 4 ms spent
        // leaves 12.67, so it sleeps 12. A step that ran over is not made up for later.
        if (spent < 1.0 / 60.0) clock.Sleep(static_cast<int>((1.0 / 60.0 - spent) * 1000.0));
    }
    // Destroyed here by hand, because at the end of the scope it would go only after the window
    // was closed and the backend taken out.
    input.reset();
    window.Close();
    platform::Install(nullptr);
    return 0;
}

}  // namespace devtool
