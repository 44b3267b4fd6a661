/*
 * Steps single bombs through their fuse and checks what they show, sound and do at set points of
 * it. The tests write the tick count directly to start just before the point of interest, then use
 * whole passes where movement and removal count, or one update of the bomb where they would
 * disturb the result. The last tests cover what surrounds a bomb: a shop, a holder, a block it
 * sticks to and a body that carries it.
 */
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

constexpr int32_t kShopRoomKind = 5;

class BombTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x;
        camera->y = At('a').y;
    }
};

TEST_F(BombTest, ExplodesOnceInTheStepTheFuseReaches150) {
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    bomb->creditedPlayer = 2;
    // The loop stops one step short of the full fuse, so that the single pass after it must be the
    // one that explodes.
    for (int step = 1; step < kBombFuseSteps; ++step) {
        Pass();
        ASSERT_TRUE(Blasts().empty()) << "step " << step;
        ASSERT_TRUE(Alive(bomb));
    }
    EXPECT_EQ(bomb->ticks, kBombFuseSteps - 1);
    Pass();
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(CountType(TYPE_BOMB), 0);
    EXPECT_NEAR(Blasts()[0]->x, At('a').x, 0.01f);
}

TEST_F(BombTest, TicksAudiblyOnlyBetweenSteps41And139) {
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    bool heardBefore = false, heardAfter = false, heardDuring = true;
    for (int step = 1; step < kBombFuseSteps; ++step) {
        // The fuse is read before the pass because the pass advances it. Read afterwards, both
        // ends of the window would be off by one.
        const int32_t t = bomb->ticks;  // the fuse as this step's sound rule sees it
        Pass();
        const bool playing = static_cast<bool>(bomb->loopChannel);
        if (t <= 40) heardBefore |= playing;
        if (t >= 140) heardAfter |= playing;
        // This one is joined with and, the other two with or: a single silent step inside the
        // window fails the test, as does a single audible one outside it.
        if (t > 40 && t < 140) heardDuring &= playing;
    }
    EXPECT_FALSE(heardBefore);
    EXPECT_TRUE(heardDuring);
    EXPECT_FALSE(heardAfter);
    EXPECT_EQ(Plays("bomb_timer.wav"), 1) << "one voice, kept for the whole window";
    EXPECT_LE(bomb->auxValue, kLoopFadeTop + 0.02f);
    EXPECT_GT(bomb->auxValue, 0.7f);
}

TEST_F(BombTest, PulseFramesByFuse) {
    struct Case {
        int32_t ticks;  // before the step
        int32_t frame;  // after it
    };
    // The frame follows from the fuse after the step, in periods that shorten from 18 to 12 to 3
    // steps. From 50 the fuse becomes 51, 51 % 18 is 15, 15 / 6 is 2, and the frame is 82. From
    // 100 it becomes 101, 101 % 12 is 5, 5 / 4 is 1, and the frame is 81. From 148, 149 % 3 is 2
    // and gives 82.
    const Case cases[] = {{0, 80},
                          {49, 80},
                          {50, 80 + (51 % 18) / 6},
                          {99, 80 + (100 % 18) / 6},
                          {100, 80 + (101 % 12) / 4},
                          {124, 80 + (125 % 12) / 4},
                          {125, 80 + 126 % 3},
                          {148, 80 + 149 % 3}};
    for (const Case& c : cases) {
        EntityItem* bomb = Make(TYPE_BOMB, At('a'));
        bomb->ticks = c.ticks;
        UpdateOnly(*bomb);
        EXPECT_EQ(bomb->animFrame, c.frame) << "fuse " << c.ticks;
        bomb->isSticky = 1;
        // The first update has advanced the fuse, so it is set back to have the sticky bomb judged
        // at the same point.
        bomb->ticks = c.ticks;
        UpdateOnly(*bomb);
        EXPECT_EQ(bomb->animFrame, c.frame + 32) << "sticky, fuse " << c.ticks;
        bomb->pendingRemoval = 1;
        list->RemoveMarked();
    }
}

TEST_F(BombTest, SwellsWithItsBottomKeptInPlace) {
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    // A bomb still falling would move its bottom edge by itself and hide what the swelling does.
    Pass(10);  // settle on the floor
    const float bottom = bomb->Bottom();
    bomb->ticks = 60;
    for (int i = 0; i < 30; ++i) {
        UpdateOnly(*bomb);
        ASSERT_NEAR(bomb->Bottom(), bottom, 0.02f) << "fuse " << bomb->ticks;
    }
    // Without this check a bomb that never changed its size would pass the loop above. The sum
    // below shows that what the height gains the width loses, so the two keep adding up to 2.5.
    EXPECT_NE(bomb->height, 1.25f);
    EXPECT_NEAR(bomb->height + bomb->width, 2.5f, 1e-4f);
}

TEST_F(BombTest, SparksAttachAtFuse100) {
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    // The first update brings the fuse to 99 and the second to 100, which puts the step without
    // sparks and the step with them side by side.
    bomb->ticks = 98;
    UpdateOnly(*bomb);
    EXPECT_EQ(EmittersOn(bomb), 0);
    UpdateOnly(*bomb);
    const int sparks = EmittersOn(bomb);
    EXPECT_GT(sparks, 0);
    UpdateOnly(*bomb);
    EXPECT_EQ(EmittersOn(bomb), sparks) << "attached once";
}

TEST_F(BombTest, ABombInAShopAngersTheShopkeepersAtOnce) {
    level->roomKinds[level->RoomIndexAt(At('a').x, At('a').y)] = kShopRoomKind;
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    ASSERT_FALSE(game->shopsAngry);
    UpdateOnly(*bomb);
    EXPECT_TRUE(game->shopsAngry);
}

TEST_F(BombTest, AHeldBombExplodesInTheHands) {
    EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    Hold(*player, *bomb);
    bomb->ticks = kBombFuseSteps - 1;
    UpdateOnly(*bomb);
    EXPECT_EQ(Blasts().size(), 1u);
    EXPECT_TRUE(bomb->pendingRemoval);
}

TEST_F(BombTest, AStickyBombOnABlockFallsWhenTheBlockIsDestroyed) {
    // SetUp has already loaded the plain room, so it is cleared before the map with the hanging
    // block takes its place.
    level->Clear();
    Load(
        {
            "============",
            "=..........=",
            "=....#.....=",
            "=....b.....=",
            "=..........=",
            "=..........=",
            "=..........=",
            "=..........=",
            "=..........=",
            "============",
        },
        1, 1);
    Entity* block = level->GetTileAt(At('b').x, At('b').y + 1.0f);
    ASSERT_NE(block, nullptr);
    EntityItem* bomb = Make(TYPE_BOMB, At('b'));
    bomb->isSticky = 1;
    bomb->velocityY = 0.3f;  // thrown up into the block's underside
    Pass(3);
    ASSERT_EQ(bomb->attachedTo, block);
    ASSERT_TRUE(bomb->stuckToTile);
    // The height is taken once the bomb is stuck and serves twice: it must hold for five passes
    // under the block, and be left by more than 0.1 after the block is gone.
    const float stuckY = bomb->y;
    Pass(5);
    EXPECT_NEAR(bomb->y, stuckY, 1e-4f) << "glued, it stays";
    level->DestroyTile(block);
    Pass(10);
    EXPECT_EQ(bomb->attachedTo, nullptr);
    EXPECT_FALSE(bomb->stuckToTile);
    EXPECT_LT(bomb->y, stuckY - 0.1f);
}

TEST_F(BombTest, AStickyBombCarriedIntoAWallGoesOffAtOnce) {
    EntityActive* monster = MakeBody(At('a').x, At('a').y);
    EntityItem* bomb = Make(TYPE_BOMB, At('a'));
    bomb->attachedTo = monster;
    bomb->attachOffsetX = 0.3f;
    bomb->ticks = 10;
    UpdateOnly(*bomb);
    EXPECT_EQ(bomb->ticks, 11) << "in the open it keeps its fuse";
    // The bomb rides at the body's x plus its offset, here 1.3 - 0.6 = 0.7, which lies in the
    // border wall while the body itself stands beside it.
    monster->x = 1.0f + 0.3f;  // runs into the border wall, the bomb inside it
    bomb->attachOffsetX = -0.6f;
    UpdateOnly(*bomb);
    // The wall does not explode the bomb directly. It sets the fuse to its full length, and the
    // blast comes in the following update.
    EXPECT_EQ(bomb->ticks, kBombFuseSteps);
    UpdateOnly(*bomb);
    EXPECT_EQ(Blasts().size(), 1u);
}

}  // namespace
