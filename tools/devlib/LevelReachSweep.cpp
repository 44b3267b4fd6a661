/*
 * Sweeps runs of seeds through the level builder and sorts each built level by two searches: one
 * on foot, and, where that fails, one that ignores gravity. For a sealed level it then looks for a
 * single kind of obstacle to blame, by opening that kind's cells in a copy of the grid and
 * searching again. The tables of areas and causes are fixed data; the level under test lives in
 * the Game passed in, and each load replaces it.
 */
#include "tools/devlib/LevelReachSweep.h"

#include <cmath>
#include <initializer_list>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"

namespace levelgen {

namespace {

LevelRequest At(int32_t level) {
    LevelRequest request;
    request.level = level;
    return request;
}

// The flags are set after the level number, on a request that otherwise keeps its defaults.
template <typename Set>
LevelRequest With(int32_t level, Set set) {
    LevelRequest request = At(level);
    set(request);
    return request;
}

// A third value of true sets ropeLesson; entries without one leave it false.
const ReachArea kAreas[] = {
    {"mines 1", At(1)},
    {"mines 2", At(2)},
    {"mines 3", At(3)},
    {"mines 4", At(4)},
    {"dark mines 3", With(3, [](LevelRequest& r) { r.dark = true; })},
    {"jungle 5", At(5)},
    {"jungle 6", At(6)},
    {"jungle 7", At(7)},
    {"jungle 8", At(8)},
    {"restless dead 6", With(6, [](LevelRequest& r) { r.restless = true; })},
    {"lake 6", With(6, [](LevelRequest& r) { r.lake = true; })},
    {"black market 7", With(7, [](LevelRequest& r) { r.market = true; })},
    {"haunted castle 7", With(7, [](LevelRequest& r) { r.castle = true; })},
    {"worm 6", With(6, [](LevelRequest& r) { r.worm = true; })},
    {"ice caves 9", At(9)},
    {"ice caves 10", At(10)},
    {"ice caves 11", At(11)},
    {"ice caves 12", At(12)},
    {"yeti cave 10", With(10, [](LevelRequest& r) { r.yetiCave = true; })},
    {"mothership 11", With(11, [](LevelRequest& r) { r.mothership = true; })},
    {"worm 10", With(10, [](LevelRequest& r) { r.worm = true; })},
    {"temple 13", At(13)},
    {"temple 14", At(14)},
    {"temple 15", At(15)},
    {"city of gold 15", With(15, [](LevelRequest& r) { r.cityOfGold = true; })},
    {"level 16", At(16)},
    {"hell 17", At(17)},
    {"hell 18", At(18)},
    {"hell 19", At(19)},
    {"level 20", At(20)},
    {"tutorial 1", With(1, [](LevelRequest& r) { r.tutorial = true; })},
    {"tutorial 2", With(2, [](LevelRequest& r) { r.tutorial = true; }), true},
    {"tutorial 3", With(3, [](LevelRequest& r) { r.tutorial = true; })},
};

struct Cause {
    const char* name;
    std::initializer_list<int32_t> types;
};

// Order matters: the first kind that opens the way is the one named, even if a later one would
// too.
const Cause kCauses[] = {
    {"tiki traps", {TYPE_TIKITRAP}},          {"push blocks", {TYPE_PUSH_BLOCK}},
    {"crush traps", {TYPE_CRUSHTRAP}},        {"arrow traps", {TYPE_ARROWTRAP}},
    {"falling blocks", {TYPE_FALLING_BLOCK}}, {"altars", {TYPE_ALTAR, TYPE_FLOOR_15}},
};

}  // namespace

std::span<const ReachArea> ReachSweepAreas() {
    return kAreas;
}

const char* SealCause(const Level& level) {
    const ReachGrid grid = ReachGridOfLevel(level);
    int fromColumn = 0, fromRow = 0, toColumn = 0, toRow = 0;
    DoorCells(level, fromColumn, fromRow, toColumn, toRow);
    const EntityList* list = level.game ? level.game->entityList : nullptr;
    for (const Cause& cause : kCauses) {
        // A fresh copy for each cause, so kinds are tried singly: a path blocked by both a push
        // block and an arrow trap yields null.
        ReachGrid opened = grid;
        auto open = [&](const Entity* e, int index) {
            if (!e) return;
            for (int32_t type : cause.types)
                if (e->type == type) opened.cells[index] = REACH_OPEN;
        };
        // A kind may stand in the tile array or in the entity list, so both are looked through.
        for (int i = 0; i < kGridCells; ++i) open(level.tiles[i], i);
        for (int i = 0; list && i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (!e) continue;
            const int index = GridIndexAt(e->x, e->y);
            // A position off the grid has no cell to open.
            if (index != kNoCell) open(e, index);
        }
        if (SearchReach(opened, fromColumn, fromRow, toColumn, toRow).reached) return cause.name;
    }
    return nullptr;
}

ReachSweep SweepReach(Game& game, const ReachArea& area, uint32_t firstSeed, int count,
                      const std::function<void(const SealedLevel&)>& onSealed) {
    ReachSweep sweep;
    for (int i = 0; i < count; ++i) {
        LevelRequest request = area.request;
        // First seed 10 with count 3 gives 10, 11 and 12; the unsigned sum wraps to 0 past the
        // largest seed.
        request.seed = firstSeed + static_cast<uint32_t>(i);
        // A failed load ends the whole sweep, so built can be less than count.
        if (!LoadRequestedLevel(game, request)) break;
        ++sweep.built;
        const ReachResult result = SearchLevelReach(*game.level);
        if (result.reached) continue;
        const bool walled = !SearchLevelOpenReach(*game.level).reached;
        if (area.ropeLesson && !walled) {
            ++sweep.roped;
            continue;
        }
        ++sweep.sealed;
        if (walled) ++sweep.walled;
        // The cause costs up to six more searches, so it is sought only when someone listens, and
        // before the next load replaces the level.
        if (onSealed) onSealed({request.seed, result, walled, SealCause(*game.level)});
    }
    return sweep;
}

}  // namespace levelgen
