// The giant worm on the jungle and ice caves levels the generator builds: a
// damsel dropped on the tongue wakes it; the player, set on the ground under
// the tongue, jumps with the pad into the worm as it bursts out; its mouth
// swallows him and the level fades out; past the room between levels the next
// level is the worm's belly with its walls of flesh.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "game/EntityExplosion.h"
#include "game/GameState.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/items/LevelRun.h"

namespace {

// How far under the worm's centre a player may stand for his jump to reach
// into it: its full height is 5.8, and the jump rises over a tile.
constexpr float kJumpUnder = 4.0f;

struct WormRoad {
    const char* area;
    int32_t level;
    uint32_t seed;
};

class WormLevel : public LevelRun, public ::testing::WithParamInterface<WormRoad> {};

TEST_P(WormLevel, APlayerWhoJumpsIntoTheWormIsCarriedToTheWormLevel) {
    const WormRoad& road = GetParam();
    ASSERT_TRUE(StartAtLevel(road.level, road.seed));
    auto* tongue = static_cast<EntityItem*>(First(TYPE_WORM_TONGUE));
    ASSERT_NE(tongue, nullptr) << "the level lays the worm's tongue";
    Play(".*5");
    EXPECT_EQ(tongue->stage, 0) << "asleep";
    const float tongueX = tongue->x, tongueY = tongue->y;
    // The player on the ground under the tongue; a damsel lands on it.
    const Level& level = *game().level;
    float floorY = tongueY - 1.0f;
    while (floorY > tongueY - 6.0f && !level.IsSolidAt(tongueX, floorY, true)) floorY -= 1.0f;
    EntityPlayer* p = Player();
    p->x = tongueX;
    p->y = std::floor(floorY + 0.5f) + 0.5f + p->hitboxDown;
    p->velocityX = p->velocityY = 0.0f;
    ASSERT_LE(tongueY - p->y, kJumpUnder) << "he stands within a jump of the worm";
    game().CreateEntity(tongueX, tongueY + 0.9f, TYPE_DAMSEL, true);
    ASSERT_GT(PlayUntil(
                  ".", [&] { return tongue->stage > 0; }, 120),
              0)
        << "the damsel wakes it";
    ASSERT_GT(PlayUntil(
                  ".", [&] { return First(TYPE_GIANT_WORM) != nullptr; }, 320),
              0)
        << "the eruption";
    auto* worm = static_cast<EntityItem*>(First(TYPE_GIANT_WORM));
    EXPECT_FLOAT_EQ(worm->x, tongueX);
    // As it nears its full height the player jumps up into it and holds the jump.
    ASSERT_GT(PlayUntil(
                  ".", [&] { return worm->height >= 5.3f; }, 40),
              0);
    ASSERT_TRUE(p->onGround) << "he waits on the ground";
    ASSERT_GT(PlayUntil(
                  "J", [&] { return worm->stage >= 19; }, 60),
              0);
    EXPECT_EQ(p->alpha, 0.0f) << "swallowed";
    EXPECT_GT(worm->value, 0);
    ASSERT_GT(PlayUntil(
                  ".", [&] { return game().state == STATE_LEVEL_FADE_OUT; }, 120),
              0);
    EXPECT_EQ(game().subState, SUB_TO_WORM);
    // Through the room between levels into the worm's belly.
    ASSERT_TRUE(StepUntilState(STATE_TUNNEL, 400));
    EXPECT_TRUE(game().wormLevel);
    game().state = STATE_LEVEL_FADE_OUT;  // what the room's exit writes
    game().subState = SUB_NORMAL;
    ASSERT_TRUE(
        StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }, 400));
    EXPECT_TRUE(game().wormLevel);
    EXPECT_EQ(game().levelNumber, road.level + 1);
    ASSERT_GT(Count(TYPE_FLESH_BLOCK), 0) << "walls of flesh";
    ASSERT_NE(Player(), nullptr);
    EXPECT_GT(Player()->hitPoints, 0);
    // A blast opens the flesh; it grows back.
    auto* flesh = static_cast<EntityItem*>(First(TYPE_FLESH_BLOCK));
    ASSERT_TRUE(flesh->isSolid);
    CreateExplosion(game(), flesh->x, flesh->y, kNoPlayer, TYPE_BOMB);
    Play(".");
    EXPECT_FALSE(flesh->isSolid);
    Play(".*179");
    EXPECT_TRUE(flesh->isSolid) << "growing back over its last 20 steps";
    Play(".*20");
    EXPECT_FLOAT_EQ(flesh->width, 1.0f);
}

// Levels whose tongue hangs over ground the worm's bite eats, with the player
// left alone under it while the worm comes.
const WormRoad kRoads[] = {{"jungle", 5, 4},     {"jungle", 5, 5},     {"jungle", 5, 7},
                           {"jungle", 5, 10},    {"jungle", 5, 13},    {"jungle", 5, 20},
                           {"ice_caves", 9, 17}, {"ice_caves", 9, 23}, {"ice_caves", 9, 27},
                           {"ice_caves", 9, 33}, {"ice_caves", 9, 34}, {"ice_caves", 9, 36}};

std::string RoadName(const ::testing::TestParamInfo<WormRoad>& info) {
    return std::string(info.param.area) + "_seed_" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WormLevel, ::testing::ValuesIn(kRoads), RoadName);

}  // namespace
