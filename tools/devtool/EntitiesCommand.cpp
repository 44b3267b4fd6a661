// entities: fills a level-sized world with N entities on a seeded generator,
// runs the entity pass for a number of steps and prints what the pass did:
// the bucket grid's occupancy, the touch pairs in the order they were handled
// and the update order of the first entities (tile-like items first).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "tools/devtool/Commands.h"

namespace devtool {
namespace {

struct PassLog {
    // One entry per OnTouch call, the entity being called first and the one passed in second, so a
    // pair that is told on both sides shows up twice, as (3, 7) and (7, 3).
    std::vector<std::pair<int, int>> touches;  // entity numbers, in call order
    std::vector<int> updates;
};
// Points at RunEntities' local log while the steps run and is null otherwise; the hooks below test
// it before writing.
PassLog* gLog = nullptr;

// A numbered item that notes its touches and updates.
class ShownEntity : public EntityItem {
public:
    ShownEntity(float x, float y, int number) : EntityItem(x, y), number(number) {}
    void OnTouch(EntityActive* other) override {
        // The cast holds because RunEntities puts nothing but ShownEntity objects in the entity
        // list; the solid tiles go into level.tiles instead. Another type added to that list would
        // break it here and in the lookup by number.
        if (gLog) gLog->touches.emplace_back(number, static_cast<ShownEntity*>(other)->number);
    }
    void Update() override {
        if (gLog) gLog->updates.push_back(number);
        // Calls EntityActive's update directly, passing over any that EntityItem has.
        EntityActive::Update();
    }
    int number;
};

void PrintBuckets(const EntityList& list) {
    std::printf("touch buckets (rows 25..0 top to bottom, columns 0..11; '.' empty, 9 = nine or more):\n");
    for (int row = kBucketRows - 1; row >= 0; --row) {
        std::printf("  %2d ", row);
        for (int column = 0; column < kBucketColumns; ++column) {
            // Buckets lie column by column: with the 26 rows of the heading, column 2, row 5 is
            // index 2 * 26 + 5 = 57.
            const int n = list.bucketCounts[column * kBucketRows + row];
            std::printf("%c", n == 0 ? '.' : n > 9 ? '9' : static_cast<char>('0' + n));
        }
        int tileLike = 0;
        for (int column = 0; column < kBucketColumns; ++column)
            tileLike += list.tileLikeCounts[column * kBucketRows + row];
        std::printf("   tile-like %d\n", tileLike);
    }
}

}  // namespace

int RunEntities(const Args& args) {
    const int count = std::atoi(Option(args, "--count", "200").c_str());
    const int steps = std::atoi(Option(args, "--steps", "1").c_str());
    const int tileLikeEvery = std::atoi(Option(args, "--tile-like-every", "10").c_str());
    const unsigned seed = static_cast<unsigned>(std::atoi(Option(args, "--seed", "1").c_str()));
    // A negative number wraps to a huge size_t, which lists everything, as the loops also stop at
    // the log's end.
    const size_t shown = static_cast<size_t>(std::atoi(Option(args, "--show", "24").c_str()));
    if (count < 0 || count > kEntityListCapacity || steps < 1) {
        std::fprintf(stderr, "entities: --count 0..%d and --steps 1 or more\n", kEntityListCapacity);
        return 2;
    }

    Camera camera;
    gCamera = &camera;
    auto* game = new Game();
    gGame = game;
    // Created here if the Game came without one; a non-null owned pointer marks what this function
    // must delete at the end.
    EntityList* ownedList = game->entityList ? nullptr : (game->entityList = new EntityList());
    Level* ownedLevel = game->level ? nullptr : (game->level = new Level());
    game->state = STATE_TUTORIAL;  // the whole height of the grid is in play
    Level& level = *game->level;
    EntityList& list = *game->entityList;

    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int tiles = 0;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            // Border tiles short-circuit the test below and draw no random number. Adding or
            // moving a draw changes the rest of the world for the same seed.
            const bool border = row < 3 || row >= kLevelRows - 3 || column < 3 || column >= kLevelColumns - 3;
            if (!border && unit(rng) > 0.25f) continue;
            // Row 0 gets the highest y: with 102 rows it sits at y 102 and row 101 at y 1.
            auto* tile =
                new EntityBackground(static_cast<float>(column), static_cast<float>(kLevelRows - row), 1, 1);
            tile->kind = KIND_FLOOR;
            tile->isSolid = 1;
            level.tiles[row * kLevelColumns + column] = tile;
            ++tiles;
        }
    }
    // No increment in the header: a point in solid ground is drawn again under the same i, so
    // numbers run from 0 to count - 1 without gaps.
    for (int i = 0; i < count;) {
        const float x = 3.5f + unit(rng) * 39.0f;
        const float y = 4.0f + unit(rng) * 95.0f;
        if (level.IsSolidAt(x, y, false)) continue;
        auto* e = new ShownEntity(x, y, i);
        e->depth = e->baseDepth = unit(rng) * 10.0f;
        list.Add(e);
        // With 10, entities 0, 10, 20 and so on are registered; testing for zero first also keeps
        // the modulo from dividing by it.
        if (tileLikeEvery > 0 && i % tileLikeEvery == 0) level.AddTileLikeEntity(e);
        ++i;
    }
    std::printf("world: 46 x 102 grid, %d solid tiles, %d entities, %d tile-like, seed %u\n", tiles,
                list.count, level.tileLikeCount, seed);

    PassLog log;
    gLog = &log;
    for (int step = 1; step <= steps; ++step) {
        // Emptied at each step, so the printout covers the last step alone.
        log = PassLog{};
        list.PrepareCollisionPass();
        list.UpdateAll();
        list.RemoveMarkedAndSort();
        if (step < steps) continue;
        std::printf("step %d:\n", step);
        PrintBuckets(list);
        // Halving assumes two calls per pair: 6 calls give 3 pairs.
        std::printf("touch calls: %zu (%zu pairs)\n", log.touches.size(), log.touches.size() / 2);
        for (size_t i = 0; i < log.touches.size() && i < shown; ++i)
            std::printf("  #%d touches #%d\n", log.touches[i].first, log.touches[i].second);
        std::printf("updates: %zu; first %zu in order:", log.updates.size(),
                    std::min(shown, log.updates.size()));
        for (size_t i = 0; i < log.updates.size() && i < shown; ++i) {
            const Entity* e = nullptr;
            // Searched by number because list positions need not match numbers after sorting; an
            // entity no longer listed leaves e null and prints without the mark.
            for (int k = 0; k < list.count && !e; ++k)
                if (static_cast<ShownEntity*>(list.entities[k])->number == log.updates[i])
                    e = list.entities[k];
            std::printf(" #%d%s", log.updates[i],
                        e && static_cast<const EntityActive*>(e)->isTileLike ? "(T)" : "");
        }
        std::printf("\n");
    }
    gLog = nullptr;

    list.Clear();
    // Nulled as they go, so the level holds no dangling tiles when it is deleted below.
    for (Entity*& tile : level.tiles) {
        delete tile;
        tile = nullptr;
    }
    // Detached before the deletes, so the Game's destructor cannot meet pointers to freed objects.
    if (ownedList) game->entityList = nullptr;
    if (ownedLevel) game->level = nullptr;
    delete ownedList;
    delete ownedLevel;
    gGame = nullptr;
    delete game;
    gCamera = nullptr;
    return 0;
}

}  // namespace devtool
