// frames: runs the application shell headless through start-up and the countdown,
// then N main-loop passes with given frame times, printing each pass.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/App.h"
#include "engine/Config.h"
#include "game/Game.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/Commands.h"

namespace devtool {

// Starts the shell, runs its countdown and calls MainLoopPass repeatedly, all on a headless
// backend whose clock this command controls. The backend is a local that the platform layer points
// to, so it is installed before AppStartup and taken out only after AppShutdown. Each pass fills a
// FrameReport, which becomes one row of the table.
int RunFrames(const Args& args) {
    if (!InScratchRoot()) {
        std::fprintf(stderr, "frames: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    const int count = std::atoi(Option(args, "--count", "10").c_str());
    std::vector<double> frameTimes;
    std::stringstream list(Option(args, "--dts", ""));
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) frameTimes.push_back(std::atof(item.c_str()));
    const double dt = std::atof(Option(args, "--dt", "0.0166667").c_str());

    platform::HeadlessBackend backend;
    platform::Install(&backend);
    AppStartup();
    backend.clock.SetAutoStep(1.0 / 60.0);
    RunCountdown();
    std::printf("countdown done: game state %d, frame timer %.4f s\n", gGame->state,
                FrameTimer::totalSeconds);
    std::printf("%6s %6s %12s %6s\n", "frame", "steps", "accumulator", "drawn");
    backend.clock.SetAutoStep(0.0);
    for (int frame = 0; frame < count; ++frame) {
        // A --dts list shorter than the run repeats: 0.01,0.03 over four frames gives 0.01, 0.03,
        // 0.01, 0.03.
        const double t = frameTimes.empty() ? dt : frameTimes[frame % frameTimes.size()];
        backend.clock.ScriptFrames({t});
        FrameReport report;
        // A false return ends the run without a row for that pass, but the shutdown below still
        // happens.
        if (!MainLoopPass(&report)) break;
        std::printf("%6d %6d %12.6f %6s\n", frame, report.steps, report.accumulator,
                    report.drawn ? "yes" : "no");
    }
    AppShutdown();
    platform::Install(nullptr);
    return 0;
}

}  // namespace devtool
