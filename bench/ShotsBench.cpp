// Cost of one entity pass with 500 live shots and popups in a closed room:
// venom, pellets, homing shots (seeking a monster), bubbles, arrows, pickup
// popups, freeze shots, turret lasers and flies, all made through the entity
// factory and run by their own behaviours. What dies in a pass is replaced
// outside the timing, so every timed pass has the full 500.
#include <benchmark/benchmark.h>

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

constexpr int32_t kShotTypes[] = {TYPE_VENOM_SHOT,  TYPE_BULLET,       TYPE_HOMING_SHOT,
                                  TYPE_BUBBLE,      TYPE_ARROW,        TYPE_PICKUP_POPUP,
                                  TYPE_FREEZE_SHOT, TYPE_TURRET_LASER, TYPE_FLY};
constexpr int kLiveShots = 500;

class ShotWorld : public BenchWorld {
public:
    ShotWorld() : rng(7) {
        for (int row = 0; row < kLevelRows; ++row)
            for (int column = 0; column < kLevelColumns; ++column)
                if (IsBorder(row, column)) PutBlock(row, column);
        camera.x = 23.0f;
        camera.y = 50.0f;
        // A monster for the homing shots to seek.
        auto* prey = new EntityActive(23.0f, 50.0f);
        prey->kind = KIND_MONSTER;
        prey->type = TYPE_CAVEMAN;
        prey->noGravity = 1;
        game->entityList->Add(prey);
    }
    int Live() const {
        int n = 0;
        const EntityList& list = *game->entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->kind == KIND_ITEM) ++n;
        return n;
    }
    void TopUp() {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int n = Live(); n < kLiveShots; ++n) {
            const int32_t type = kShotTypes[next++ % std::size(kShotTypes)];
            Entity* e = game->CreateEntity(5.0f + unit(rng) * 36.0f, 6.0f + unit(rng) * 90.0f, type, true);
            if (!e || e->kind != KIND_ITEM) continue;
            auto* shot = static_cast<EntityItem*>(e);
            shot->velocityX = (unit(rng) - 0.5f) * 0.4f;
            shot->velocityY = (unit(rng) - 0.5f) * 0.1f;
            if (type == TYPE_HOMING_SHOT) shot->value = 400;
            if (type == TYPE_PICKUP_POPUP) {
                shot->stage = 1;
                shot->homeY = shot->y + 0.5f;
            }
        }
    }
    std::mt19937 rng;
    size_t next = 0;
};

void BM_ShotsAndPopupsPass(benchmark::State& state) {
    ShotWorld world;
    world.TopUp();
    for (auto _ : state) {
        state.PauseTiming();
        world.TopUp();
        state.ResumeTiming();
        world.Pass();
    }
    state.counters["live"] = world.Live();
}
BENCHMARK(BM_ShotsAndPopupsPass)->Unit(benchmark::kMicrosecond);

}  // namespace
