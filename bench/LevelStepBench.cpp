// Steps per second of an adventure level in play with its whole population and
// one player, drawing nothing: a real game on the headless backend, the level
// built by the loader from a fixed seed, then Game::Step in the loop. The
// argument is the level (1, 5 and 9: the mines, the jungle and the ice caves).
// Run from the build folder: tarvbench --benchmark_filter=LevelStep.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchTeardown.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/SaveFile.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/EndingDriver.h"

namespace {

constexpr uint32_t kBuildSeed = 1;

class PlayedLevel {
public:
    // The game as the start-up builds it, one player joined, and the loader
    // run to the level; false when the level never comes into play.
    bool Open(int32_t level) {
        platform::EnterDataRoot();
        saves =
            std::filesystem::temp_directory_path() / ("tarvoxen-bench-saves-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saves);
        SetSaveFolder(saves.string());
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        RenderState::deviceLost = 0;
        RenderState::effectFolder = "Data/Shaders";
        backend.input.PlugPad(0);
        gCamera = new Camera();
        gGame = new Game();
        gGame->textureManager->LoadPack();
        gGame->InitScene();
        SeedRandom(1);
        ending_drive::Driver drive(*gGame, backend.input.Pad(0));
        drive.JoinPlayers(1);
        drive.StartRunToDie(kBuildSeed);
        Game& g = *gGame;
        g.levelNumber = level - 1;  // the loader goes on to the next level
        return drive.StepUntil([&] { return g.state == STATE_PLAYING && g.levelNumber == level; }, 600) &&
               g.players[0] != nullptr;
    }
    ~PlayedLevel() {
        delete gGame;
        gGame = nullptr;
        TearDownBenchGame(saves);
    }

    platform::HeadlessBackend backend;
    std::filesystem::path saves;
};

void BM_LevelStep(benchmark::State& state) {
    const auto level = static_cast<int32_t>(state.range(0));
    PlayedLevel played;
    if (!played.Open(level)) return state.SkipWithError("the level never came into play");
    Game& g = *gGame;
    const double population = g.entityList->count;
    int64_t inPlay = 0;
    for (auto _ : state) {
        g.Step();
        // The player stands at the entrance the whole run; what the level's
        // creatures do to him must not end the level under the benchmark.
        if (EntityPlayer* p = g.players[0]) p->hitPoints = 4;
        inPlay += g.state == STATE_PLAYING ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entities"] = population;
    state.counters["entitiesAtEnd"] = g.entityList->count;
    // Share of the timed steps that were steps of the level in play.
    state.counters["inPlay"] = static_cast<double>(inPlay) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelStep)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
