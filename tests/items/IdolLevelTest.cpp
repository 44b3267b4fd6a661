// The idol on altars the level generator builds from fixed seeds: it rests
// where the builder put it, and a player who picks it up springs the trap of
// the area (the mines' boulder, the jungle's altar floor, the temple's
// ceiling traps).
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tests/items/LevelRun.h"

namespace {

class IdolLevel : public LevelRun {
protected:
    // Player 0 stands beside the idol (on its left, or its right), facing it,
    // ducks and picks it up.
    testing::AssertionResult LiftIdol(EntityItem& idol, bool fromRight = false) {
        EntityPlayer* p = Player();
        if (!p) return testing::AssertionFailure() << "no player";
        p->x = fromRight ? idol.x + 0.3f : idol.x - 0.3f;
        p->y = idol.y + 0.2f;
        p->velocityX = p->velocityY = 0.0f;
        p->facingLeft = fromRight ? 1 : 0;
        // The level's creatures may wander by; none of them knocks the lifter off.
        p->vulnerable = 0;
        p->damageCooldown = 100;
        Play(".*20 D*3 DW D");
        if (p->heldItem == &idol) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the player at (" << p->x << ", " << p->y << ") with " << p->hitPoints
               << " hit points does not hold the idol at (" << idol.x << ", " << idol.y << ")";
    }
    int CeilingTraps(int32_t stageAtLeast) {
        int n = 0;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i) {
            Entity* e = list.entities[i];
            if (e && e->type == TYPE_CEILINGTRAP && static_cast<EntityItem*>(e)->stage >= stageAtLeast) ++n;
        }
        return n;
    }
};

TEST_F(IdolLevel, InTheMinesTheLiftedIdolBringsTheBoulderDown) {
    ASSERT_TRUE(StartAtLevel(3, 4));
    auto* idol = static_cast<EntityItem*>(First(TYPE_IDOL));
    ASSERT_NE(idol, nullptr);
    Play(".*30");
    EXPECT_EQ(idol->stage, 0) << "the idol rests where the builder put it";
    const float homeX = idol->homeX, homeY = idol->homeY;
    ASSERT_TRUE(LiftIdol(*idol));
    EXPECT_EQ(idol->stage, 1);
    Play(".*159");
    EXPECT_EQ(Count(TYPE_BOULDER), 0);
    Play(".");
    const EntityActive* boulder = First(TYPE_BOULDER);
    ASSERT_NE(boulder, nullptr) << "161 steps after the lift";
    EXPECT_NEAR(boulder->x, homeX, 0.5f);
    EXPECT_NEAR(boulder->y, homeY + 5.0f, 0.6f);
    EXPECT_EQ(idol->stage, -99);
}

TEST_F(IdolLevel, InTheJungleTheAltarFloorGivesWay) {
    ASSERT_TRUE(StartAtLevel(6, 3));
    ASSERT_FALSE(game().restlessDead);
    ASSERT_FALSE(game().lakeLevel);
    auto* idol = static_cast<EntityItem*>(First(TYPE_IDOL));
    ASSERT_NE(idol, nullptr);
    Play(".*30");
    EXPECT_EQ(idol->stage, 0);
    Level& level = *game().level;
    const float homeX = idol->homeX, homeY = idol->homeY;
    ASSERT_TRUE(LiftIdol(*idol));
    Play(".*30");
    for (float dx : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
        const Entity* tile = level.GetTileAt(homeX + dx, homeY - 1.0f);
        EXPECT_TRUE(!tile || !tile->isSolid) << dx;
    }
}

TEST_F(IdolLevel, InTheTempleTheLiftedIdolDropsTheCeilingTraps) {
    ASSERT_TRUE(StartAtLevel(13, 3));
    auto* idol = static_cast<EntityItem*>(First(TYPE_IDOL));
    ASSERT_NE(idol, nullptr);
    Play(".*30");
    EXPECT_EQ(idol->stage, 0);
    const int traps = CeilingTraps(0);
    ASSERT_GT(traps, 0) << "the temple's altar room hangs its traps";
    // A damsel, whom a player carries as readily as the idol, waits on its left.
    ASSERT_TRUE(LiftIdol(*idol, true));
    EXPECT_EQ(CeilingTraps(100), traps);
}

}  // namespace
