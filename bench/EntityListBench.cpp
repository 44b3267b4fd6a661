// Cost of one entity pass (touch pairs and updates, then removal and the depth
// sort) with the list full: 1,280 entities spread over a whole 46 x 102 level
// of terrain, each with a small stand-in touch reaction and the shared step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/BenchWorld.h"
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

class PassWorld : public BenchWorld {
public:
    explicit PassWorld(int entityCount) {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        Level& level = *game->level;
        // Border plus scattered blocks and ledges: about a third of the cells.
        for (int row = 0; row < kLevelRows; ++row) {
            for (int column = 0; column < kLevelColumns; ++column) {
                if (!IsBorder(row, column) && unit(rng) > 0.3f) continue;
                PutBlock(row, column);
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
