// One full tile pass (the three passes the play states run every step) over a
// generated-size grid of 46 x 102 cells: a 3-cell border, cave terrain and a
// pool of water, lava or acid in two rooms of three, with the camera in the
// middle of the level. Measured in an ordinary step and in a step that
// rebuilds the tile batch (where every liquid tile also checks its support).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/Random.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/AsciiMap.h"

namespace {

// The text grid of a generated-looking level.
std::vector<std::string> GeneratedMap() {
    SeedRandom(12);
    std::vector<std::string> rows(kGridRows, std::string(kGridColumns, '.'));
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            const bool border = r < kLevelBorder || r >= kGridRows - kLevelBorder || c < kLevelBorder ||
                                c >= kGridColumns - kLevelBorder;
            if (border)
                rows[r][c] = '=';
            else if (RandomInt(99, 0) < 45)
                rows[r][c] = '#';
        }
    const char liquids[3] = {'W', 'L', 'A'};
    for (int rr = 0; rr < kRoomPlanRows; ++rr)
        for (int cr = 0; cr < kRoomPlanColumns; ++cr) {
            if ((rr * kRoomPlanColumns + cr) % 3 == 2) continue;
            const int top = kLevelBorder + kRoomHeight * rr;
            const int left = kLevelBorder + kRoomWidth * cr;
            const char liquid = liquids[(rr + cr) % 3];
            // A basin: floor and walls of block, three rows of liquid, open above.
            for (int c = left; c < left + kRoomWidth; ++c) rows[top + 7][c] = '#';
            for (int r = top + 2; r <= top + 6; ++r) {
                rows[r][left] = rows[r][left + kRoomWidth - 1] = '#';
                for (int c = left + 1; c < left + kRoomWidth - 1; ++c)
                    rows[r][c] = r >= top + 4 ? liquid : '.';
            }
        }
    return rows;
}

struct World {
    World() {
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        camera = new Camera();
        gCamera = camera;
        game = new Game();
        gGame = game;
        game->entityList = new EntityList();
        game->level = new Level();
        game->level->game = game;
        game->state = STATE_PLAYING;
        game->levelNumber = 2;
        camera->x = 23.0f;
        camera->y = 51.0f;
        ascii_level::Build(*game->level, GeneratedMap());
        for (Entity* tile : game->level->tiles) {
            if (EntityFloor* floor = AsFloorTile(tile)) {
                ++tiles;
                liquids += floor->isLiquid;
            }
        }
        // Let the pools find their surfaces and the first updates run.
        for (int i = 0; i < 30; ++i) {
            game->level->RunTilePasses();
            game->rebuildTileBatch = 0;
        }
    }
    ~World() {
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
    int tiles = 0;
    int liquids = 0;
};

void RunPasses(benchmark::State& state, bool rebuildStep) {
    World world;
    for (auto _ : state) {
        world.game->rebuildTileBatch = rebuildStep ? 1 : 0;
        world.game->level->RunTilePasses();
        // Debris the pass threw is not what is measured.
        if (world.game->entityList->count > 1000) world.game->entityList->Clear();
    }
    state.counters["tiles"] = world.tiles;
    state.counters["liquids"] = world.liquids;
}

void BM_TilePass(benchmark::State& state) {
    RunPasses(state, false);
}
void BM_TilePassRebuildStep(benchmark::State& state) {
    RunPasses(state, true);
}

BENCHMARK(BM_TilePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TilePassRebuildStep)->Unit(benchmark::kMicrosecond);

}  // namespace
