// The giant worm on a jungle level the generator builds from a fixed seed: a
// damsel that lands on the tongue wakes it, the worm bursts out under the
// player who rides the tongue and swallows him, and the level fades out; past
// the room between levels the next level is the worm's belly with its walls of
// flesh.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "game/EntityExplosion.h"
#include "game/GameState.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/items/LevelRun.h"

namespace {

class WormLevel : public LevelRun {};

TEST_F(WormLevel, TheTongueTakesAPlayerIntoTheWormLevel) {
    ASSERT_TRUE(StartAtLevel(5, 1));
    auto* tongue = static_cast<EntityItem*>(First(TYPE_WORM_TONGUE));
    ASSERT_NE(tongue, nullptr) << "the level lays the worm's tongue";
    Play(".*5");
    EXPECT_EQ(tongue->stage, 0) << "asleep";
    // The player stands on the tongue; a damsel lands on it.
    EntityPlayer* p = Player();
    p->x = tongue->x - 0.4f;
    p->y = tongue->y + 0.2f;
    p->velocityX = p->velocityY = 0.0f;
    game().CreateEntity(tongue->x + 0.45f, tongue->y + 1.5f, TYPE_DAMSEL, true);
    ASSERT_GT(PlayUntil(
                  ".", [&] { return tongue->stage > 0; }, 120),
              0)
        << "the damsel wakes it";
    EXPECT_EQ(p->attachedTo, tongue) << "the player rides the tongue";
    ASSERT_GT(PlayUntil(
                  ".", [&] { return First(TYPE_GIANT_WORM) != nullptr; }, 320),
              0)
        << "the eruption";
    auto* worm = static_cast<EntityItem*>(First(TYPE_GIANT_WORM));
    ASSERT_GT(PlayUntil(
                  ".", [&] { return worm->stage >= 19; }, 100),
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
    EXPECT_EQ(game().levelNumber, 6);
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

}  // namespace
