// One whole level generation as the loader runs it (the level and the entity
// list emptied, the generator seeded, Level::Generate and the backdrop), for
// a level of each area and for the tutorial; a new seed every iteration.
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "level/Level.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/LevelGenerateRequest.h"

namespace {

// Times level generation on a full game held by a World, which installs the headless backend first
// and then publishes the camera and game through the globals. Generate keeps one World for its
// whole loop, so each generation starts on what the previous one left, and the entity and
// decoration totals are averaged afterwards. The destructor empties the level and the list while
// both still exist, and uninstalls the backend while that member is still alive.
struct World {
    World() {
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        camera = new Camera();
        gCamera = camera;
        game = new Game();
        gGame = game;
        // Either object is made only when the Game constructor left its pointer null.
        if (!game->entityList) game->entityList = new EntityList();
        if (!game->level) game->level = new Level();
        game->level->game = game;
    }
    ~World() {
        game->level->Clear();
        game->entityList->Clear();
        delete game->level;
        game->level = nullptr;
        delete game->entityList;
        game->entityList = nullptr;
        gGame = nullptr;
        delete game;
        gCamera = nullptr;
        delete camera;
        platform::Install(nullptr);
    }
    platform::HeadlessBackend backend;
    Camera* camera = nullptr;
    Game* game = nullptr;
};

void Generate(benchmark::State& state, levelgen::LevelRequest request) {
    World world;
    uint32_t seed = 1;
    int64_t entities = 0, decorations = 0, levels = 0;
    for (auto _ : state) {
        // The seed restarts at 1 in each call, so runs of equal length build the same levels.
        request.seed = seed++;
        levelgen::GenerateRequestedLevel(*world.game, request);
        entities += world.game->entityList->count;
        decorations += world.game->level->decorationCount;
        ++levels;
    }
    // Averaged because each seed gives its own population; levels equals the iterations run.
    state.counters["entities"] = static_cast<double>(entities) / static_cast<double>(levels);
    state.counters["decorations"] = static_cast<double>(decorations) / static_cast<double>(levels);
}

void BM_GenerateLevel(benchmark::State& state) {
    levelgen::LevelRequest request;
    request.level = static_cast<int32_t>(state.range(0));
    Generate(state, request);
}
void BM_GenerateTutorial(benchmark::State& state) {
    levelgen::LevelRequest request;
    // The tutorial flag goes with level 1 here, and the request is otherwise left at its defaults.
    request.level = 1;
    request.tutorial = true;
    Generate(state, request);
}

BENCHMARK(BM_GenerateLevel)->Arg(1)->Arg(3)->Arg(6)->Arg(10)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateTutorial)->Unit(benchmark::kMillisecond);

}  // namespace
