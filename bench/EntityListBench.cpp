// Cost of one entity pass (touch pairs and updates, then removal and the depth
// sort) with the list full: 1,280 entities spread over a whole 46 x 102 level
// of terrain, each with a small stand-in touch reaction and the shared step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/Camera.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"

namespace {

int64_t gTouches = 0;

// Reacts to a touch the way most items do: a couple of field reads and writes.
class BenchEntity : public EntityItem {
public:
    using EntityItem::EntityItem;
    void OnTouch(EntityActive* other) override {
        ++gTouches;
        toucherPlayer = other->listIndex & 3;
        velocityX += (other->x < x ? 0.001f : -0.001f);
    }
    void Update() override {
        PrePhysics();
        EntityActive::Update();
    }
};

class PassWorld {
public:
    explicit PassWorld(int entityCount) {
        gCamera = &camera;
        game = new Game();
        gGame = game;
        if (!game->entityList) game->entityList = ownedList = new EntityList();
        if (!game->level) game->level = ownedLevel = new Level();
        // The tutorial: the whole height is in play (a play state removes what is below y 46).
        game->state = STATE_TUTORIAL;
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        Level& level = *game->level;
        // Border plus scattered blocks and ledges: about a third of the cells.
        for (int row = 0; row < kLevelRows; ++row) {
            for (int column = 0; column < kLevelColumns; ++column) {
                const bool border =
                    row < 3 || row >= kLevelRows - 3 || column < 3 || column >= kLevelColumns - 3;
                if (!border && unit(rng) > 0.3f) continue;
                auto* tile = new EntityBackground(static_cast<float>(column),
                                                  static_cast<float>(kLevelRows - row), 1.0f, 1.0f);
                tile->kind = KIND_FLOOR;
                tile->isSolid = 1;
                level.tiles[row * kLevelColumns + column] = tile;
            }
        }
        for (int i = 0; i < entityCount;) {
            const float x = 3.5f + unit(rng) * 39.0f;
            const float y = 4.0f + unit(rng) * 95.0f;
            if (level.IsSolidAt(x, y, false)) continue;
            auto* e = new BenchEntity(x, y);
            e->depth = e->baseDepth = unit(rng) * 10.0f;
            game->entityList->Add(e);
            ++i;
        }
    }
    ~PassWorld() {
        game->entityList->Clear();
        for (Entity*& tile : game->level->tiles) {
            delete tile;
            tile = nullptr;
        }
        if (ownedList) game->entityList = nullptr;
        if (ownedLevel) game->level = nullptr;
        delete ownedList;
        delete ownedLevel;
        gGame = nullptr;
        delete game;
        gCamera = nullptr;
    }
    void Pass() {
        EntityList& list = *game->entityList;
        list.PrepareCollisionPass();
        list.UpdateAll();
        list.RemoveMarkedAndSort();
    }

    Camera camera;
    Game* game = nullptr;
    EntityList* ownedList = nullptr;
    Level* ownedLevel = nullptr;
};

void BM_EntityPass(benchmark::State& state) {
    PassWorld world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) world.Pass();  // let them settle on the ground
    gTouches = 0;
    for (auto _ : state) world.Pass();
    state.counters["touches/pass"] = static_cast<double>(gTouches) / static_cast<double>(state.iterations());
    state.counters["entities"] = world.game->entityList->count;
}
BENCHMARK(BM_EntityPass)->Arg(320)->Arg(1280)->Unit(benchmark::kMicrosecond);

// The touch pairs alone, over the buckets of one pass.
void BM_TouchPairs(benchmark::State& state) {
    PassWorld world(1280);
    for (int i = 0; i < 120; ++i) world.Pass();
    EntityList& list = *world.game->entityList;
    for (auto _ : state) {
        list.PrepareCollisionPass();
        list.RunTouchPairs();
    }
}
BENCHMARK(BM_TouchPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
