// Every boss on twelve seeds of its own level, left alone: the player is held
// unharmed far from it, and the whole game steps for half a minute. A
// boss is beaten by players, never by its room: no force field, trap, drop,
// liquid or neighbour of the level may take its hit points, free it or kill
// it. Each step reads the hit points of every part of the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/BossFightDriver.h"

namespace {

using levelgen::LevelRequest;

constexpr uint32_t kSeeds = 12;
constexpr int kSteps = 1800;    // half a minute, long enough for five force-field cycles
constexpr float kNear = 20.0f;  // beyond the reach of every boss that watches for a player

struct AloneBoss {
    const char* name;
    std::vector<int32_t> parts;  // every entity of these types is watched
    int32_t level;
    void (*flags)(LevelRequest&);
};

const AloneBoss kBosses[] = {
    {"alien_queen",
     {TYPE_ALIENQUEEN, TYPE_ALIEN_QUEEN_EYE},
     11,
     [](LevelRequest& r) { r.mothership = true; }},
    {"horsehead_and_oxface", {TYPE_HORSEHEAD, TYPE_OXFACE}, 20, nullptr},
    {"olmec", {TYPE_OLMEC}, 16, nullptr},
    {"jaws", {TYPE_JAWS}, 6, [](LevelRequest& r) { r.lake = true; }},
    {"vlad", {TYPE_VLAD}, 17, nullptr},
    {"king_yama", {TYPE_KINGYAMA, TYPE_KINGYAMA_HAND}, 20, nullptr},
    {"yeti_king", {TYPE_YETIKING}, 10, [](LevelRequest& r) { r.yetiCave = true; }},
    {"anubis", {TYPE_ANUBIS}, 13, nullptr},
    {"black_knight", {TYPE_BLACKKNIGHT}, 7, [](LevelRequest& r) { r.castle = true; }},
    {"turret", {TYPE_TURRET}, 11, [](LevelRequest& r) { r.mothership = true; }},
};

struct Watched {
    EntityActive* part;
    int32_t type;
    int32_t hitPoints;  // at the start
    float x, y;         // where it stood in the last step it was seen
};

class BossAlone : public GameFixture, public testing::WithParamInterface<AloneBoss> {
protected:
    std::vector<Watched> Parts(const AloneBoss& boss) {
        std::vector<Watched> parts;
        const EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i) {
            Entity* e = list.entities[i];
            if (!e || e->pendingRemoval) continue;
            for (int32_t type : boss.parts)
                if (e->type == type) {
                    auto* active = static_cast<EntityActive*>(e);
                    parts.push_back({active, type, active->hitPoints, active->x, active->y});
                }
        }
        return parts;
    }
    // The open spot on solid ground, out of any liquid and clear of the
    // moving blocks that crush what stands beside them, farthest from every
    // part of the boss (inside the border), where the player is held.
    void FarSpot(const std::vector<Watched>& parts, float& x, float& y) {
        const Level& level = *game().level;
        const EntityList& list = *game().entityList;
        auto byMovingBlock = [&](float cx, float cy) {
            for (int32_t i = 0; i < list.count; ++i) {
                const auto* e = dynamic_cast<const EntityActive*>(list.entities[i]);
                if (e && e->isTileLike && std::hypot(e->x - cx, e->y - cy) < 3.0f) return true;
            }
            return false;
        };
        float best = -1.0f;
        for (int r = 4; r < kGridRows - 4; ++r)
            for (int c = 4; c < kGridColumns - 4; ++c) {
                const float cx = static_cast<float>(c), cy = static_cast<float>(102 - r);
                if (level.IsSolidAt(cx, cy, true) || level.IsSolidAt(cx, cy + 1.0f, true) ||
                    !level.IsSolidAt(cx, cy - 1.0f, true) || level.IsLiquidAt(cx, cy) ||
                    byMovingBlock(cx, cy))
                    continue;
                float nearest = 1e9f;
                for (const Watched& w : parts) nearest = std::min(nearest, std::hypot(cx - w.x, cy - w.y));
                if (nearest > best) best = nearest, x = cx, y = cy;
            }
    }
    // What stands within three tiles of the part, to tell what hurt it.
    std::string Around(const Entity& part) {
        std::string near;
        const EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i) {
            const Entity* e = list.entities[i];
            if (!e || e == &part || std::hypot(e->x - part.x, e->y - part.y) > 3.0f) continue;
            near += " " + std::to_string(e->type);
        }
        const Entity* tile = game().level->GetTileAt(part.x, part.y - 1.0f);
        return near + (tile ? "; tile below " + std::to_string(tile->type) : "; nothing below");
    }
};

TEST_P(BossAlone, KeepsItsHitPointsWithNoPlayerNear) {
    const AloneBoss& boss = GetParam();
    uint32_t met = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        LevelRequest request;
        request.level = boss.level;
        request.seed = seed;
        if (boss.flags) boss.flags(request);
        EntityPlayer* player = boss_fight::BuildLevel(game(), request);
        ASSERT_NE(player, nullptr) << "seed " << seed;
        std::vector<Watched> parts = Parts(boss);
        if (parts.empty()) continue;  // the level left it out on this seed
        ++met;
        // The player waits at the entrance, or on the ground farthest from the
        // boss when the entrance lies near it (level 20's guards).
        float px = player->x, py = player->y;
        for (const Watched& w : parts)
            if (std::hypot(w.x - px, w.y - py) < kNear) {
                FarSpot(parts, px, py);
                break;
            }
        std::string fault;
        for (int step = 1; step <= kSteps && fault.empty(); ++step) {
            player->x = px;
            player->y = py;
            player->velocityX = player->velocityY = 0.0f;
            player->vulnerable = 0;
            game().Step();
            ui().EaseFadeOverlay();
            ASSERT_TRUE(boss_fight::IsAlive(game(), player))
                << "seed " << seed << ": the player held at (" << px << ", " << py
                << ") left the world at step " << step;
            for (Watched& w : parts) {
                // A part that left the world is not read again: it may be deleted.
                if (!boss_fight::IsAlive(game(), w.part)) {
                    fault = "type " + std::to_string(w.type) + " left the world at step " +
                            std::to_string(step) + ", last seen at (" + std::to_string(w.x) + ", " +
                            std::to_string(w.y) + ")";
                    break;
                }
                if (w.part->hitPoints != w.hitPoints) {
                    fault = "type " + std::to_string(w.type) + " fell to " +
                            std::to_string(w.part->hitPoints) + " of " + std::to_string(w.hitPoints) +
                            " hit points at step " + std::to_string(step) + ", at (" +
                            std::to_string(w.part->x) + ", " + std::to_string(w.part->y) +
                            "); near it:" + Around(*w.part);
                    break;
                }
                w.x = w.part->x;
                w.y = w.part->y;
            }
        }
        EXPECT_EQ(fault, "") << boss.name << " seed " << seed << ", the player held at (" << px << ", " << py
                             << ")";
    }
    EXPECT_GE(met, kSeeds / 2) << boss.name << " stands on too few of the seeds";
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossAlone, testing::ValuesIn(kBosses),
                         [](const testing::TestParamInfo<AloneBoss>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
