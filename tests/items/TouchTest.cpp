/*
 * Checks what happens when one item or body touches another, by calling OnTouch directly instead
 * of waiting for the two to meet in play. The object the method is called on is the one that
 * reacts, and the argument is what touches it, so a contact that changes both sides needs a call
 * in each direction. The outcome often depends on the toucher's speed and on creditedPlayer, which
 * says who sent it flying. Objects are made on the same spot in a plain room, and tests that loop
 * over cases clear the list after each one.
 */
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class TouchTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
};

// A whip swung by a player against a loose rock: knocked only when it lies on
// the ground or another player threw it.
TEST_F(TouchTest, AWhipKnocksALooseItemAwayFromTheWhippingPlayer) {
    struct Case {
        bool onGround;
        int32_t itemCredit;
        bool leftOfPlayer;
        float vx, vy;  // expected; 0, 0 when not knocked
    };
    const Case cases[] = {
        {true, kNoPlayer, false, 0.08f, 0.05f},
        {true, kNoPlayer, true, -0.08f, 0.05f},
        {false, 0, false, 0.0f, 0.0f},    // thrown by the whipping player itself
        {false, 1, false, 0.08f, 0.05f},  // thrown by another player
    };
    for (const Case& c : cases) {
        EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
        EntityItem* whip = Make(TYPE_WHIP, At('a'));
        ASSERT_NE(whip, nullptr);
        Hold(*player, *whip);
        // A held item touches others only with this flag, so setting it stands for the whip being
        // in mid swing. The credit of 0 is the whipping player's number, which the cases compare
        // with the rock's own credit.
        whip->touchesWhenHeld = 1;
        whip->creditedPlayer = 0;
        EntityItem* rock = Make(TYPE_ROCK, At('a').x + (c.leftOfPlayer ? -0.5f : 0.5f), At('a').y);
        rock->onGround = c.onGround;
        rock->creditedPlayer = c.itemCredit;
        rock->velocityX = rock->velocityY = 0.0f;
        // The knock always points away from the player: 0.08 sideways, with the sign of the side
        // the rock lies on, and 0.05 upward.
        rock->OnTouch(whip);
        EXPECT_FLOAT_EQ(rock->velocityX, c.vx) << "ground " << c.onGround << " credit " << c.itemCredit;
        EXPECT_FLOAT_EQ(rock->velocityY, c.vy) << "ground " << c.onGround << " credit " << c.itemCredit;
        // This holds in the cases without a knock too: the touch uses up the rock's turn to be hit
        // even when it does not move it.
        EXPECT_FALSE(rock->canHit) << "struck at most once per cooldown";
        EXPECT_EQ(rock->hitCooldown, 30);
        list->Clear();
    }
}

TEST_F(TouchTest, ACoffinOpensOnlyForSomethingAPlayerSentFlying) {
    for (int32_t credit : {kNoPlayer, 1}) {
        EntityItem* coffin = Make(TYPE_COFFIN, At('a'));
        EntityItem* bomb = Make(TYPE_BOMB, At('a'));
        bomb->velocityX = 0.3f;
        bomb->creditedPlayer = credit;
        coffin->OnTouch(bomb);
        // The bomb has the same speed both times, so the credit alone decides. The flag starts at
        // 1 and drops to 0 once the coffin has been opened.
        EXPECT_EQ(coffin->openable, credit == kNoPlayer ? 1 : 0) << "credit " << credit;
        list->Clear();
    }
}

TEST_F(TouchTest, ASpringBouncesOnlyAFreeItemStandingOnTheGround) {
    struct Case {
        bool held;
        bool blockAbove;
        bool onGround;
        bool bounces;
    };
    // The first case meets all the conditions, and each of the others breaks exactly one of them,
    // so a failure points to the condition that was missed.
    const Case cases[] = {
        {false, false, true, true},
        {true, false, true, false},
        {false, true, true, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        // The first case plays the spring sound once and the later ones expect none, so the record
        // has to be emptied for each case.
        Forget();
        EntityItem* spring = Make(TYPE_SPRING, At('a'));
        ASSERT_NE(spring, nullptr);
        EntityItem* pot = Make(TYPE_POT, At('a'));
        // The bounce is scaled by this factor; at 1 the expected speed is the plain 0.3.
        pot->impulseScale = 1.0f;
        pot->onGround = c.onGround;
        EntityPlayer* player = nullptr;
        if (c.held) {
            player = MakePlayer(At('a').x, At('a').y);
            pot->holder = player;
        }
        if (c.blockAbove) pot->y = 101.0f - 1.0f;  // right under the room's ceiling
        pot->velocityY = 0.0f;
        pot->OnTouch(spring);
        if (c.bounces) {
            EXPECT_FLOAT_EQ(pot->velocityY, 0.3f);
            EXPECT_EQ(Plays("spring.wav"), 1);
            EXPECT_EQ(CountType(TYPE_HIT_RING), 1);
        } else {
            EXPECT_FLOAT_EQ(pot->velocityY, 0.0f) << "held " << c.held << " block " << c.blockAbove;
            EXPECT_EQ(Plays("spring.wav"), 0);
        }
        // Only the pot's side of the hold was set, with nothing in the player's hand, so it is
        // undone before the list is cleared.
        pot->holder = nullptr;
        list->Clear();
    }
}

TEST_F(TouchTest, AStruckPotBreaksEvenInAPlayersHands) {
    EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
    EntityItem* pot = Make(TYPE_POT, At('a'));
    Hold(*player, *pot);
    EntityItem* rock = Make(TYPE_ROCK, At('a'));
    rock->velocityX = 0.3f;
    pot->OnTouch(rock);
    EXPECT_TRUE(pot->pendingRemoval);
    // Breaking has to free the hand as well: the pot is only marked here and removed later, and
    // the player must not keep a pointer to it.
    EXPECT_EQ(player->heldItem, nullptr);
    EXPECT_EQ(pot->holder, nullptr);
}

TEST_F(TouchTest, BubblesDoNotBurstEachOther) {
    EntityItem* a = Make(TYPE_BUBBLE, At('a'));
    EntityItem* b = Make(TYPE_BUBBLE, At('a'));
    ASSERT_NE(a, nullptr);
    // The same speed as the rock below, which does burst the bubble, so it is the type of the
    // toucher that makes the difference.
    b->velocityX = 0.3f;
    a->OnTouch(b);
    EXPECT_FALSE(a->pendingRemoval);
    EntityItem* rock = Make(TYPE_ROCK, At('a'));
    rock->velocityX = 0.3f;
    // A touch can switch canHit off for a while, so it is set again to be sure that the rock's
    // touch counts.
    a->canHit = 1;
    a->OnTouch(rock);
    EXPECT_TRUE(a->pendingRemoval);
    EXPECT_EQ(Plays("snail_bubble_burst.wav"), 1);
    // Removal is a separate step after the marking, and it must not play the burst sound a second
    // time.
    list->RemoveMarked();
    EXPECT_EQ(Plays("snail_bubble_burst.wav"), 1) << "the burst is not repeated at removal";
}

TEST_F(TouchTest, AWebSlowsWhatFliesIntoItAndWearsThin) {
    EntityItem* web = Make(TYPE_WEB, At('a'));
    EntityItem* rock = Make(TYPE_ROCK, At('a'));
    rock->velocityX = 0.2f;
    rock->velocityY = -0.1f;
    rock->thrown = 1;
    rock->noGravity = 1;
    // This call changes the rock: the web leaves it a quarter of its speed, 0.2 to 0.05 and -0.1
    // to -0.025, and ends its flight so that it can fall.
    rock->OnTouch(web);
    EXPECT_FLOAT_EQ(rock->velocityX, 0.05f);
    EXPECT_FLOAT_EQ(rock->velocityY, -0.025f);
    EXPECT_TRUE(rock->riding);
    EXPECT_FALSE(rock->thrown);
    EXPECT_FALSE(rock->noGravity);
    const float alpha = web->alpha;
    // The call the other way round wears the web, by 0.01 of its alpha per touch.
    web->OnTouch(rock);
    EXPECT_FLOAT_EQ(web->alpha, alpha - 0.01f);
    // Close to worn out, the web goes at the next touch, even though the rock is now at rest.
    web->alpha = 0.095f;
    rock->velocityX = rock->velocityY = 0.0f;
    web->OnTouch(rock);
    EXPECT_TRUE(web->pendingRemoval);
}

TEST_F(TouchTest, OnlyABombStaysOnAShakingWormTongue) {
    for (int32_t type : {TYPE_BOMB, TYPE_ROCK}) {
        EntityItem* tongue = Make(TYPE_WORM_TONGUE, At('a'));
        ASSERT_NE(tongue, nullptr);
        // A nonzero wobble speed is what makes the tongue count as shaking.
        tongue->wobbleVelX = 0.05f;
        EntityItem* item = Make(type, At('a'));
        item->OnTouch(tongue);
        if (type == TYPE_BOMB) {
            EXPECT_EQ(item->attachedTo, tongue);
            EXPECT_TRUE(item->riding);
        } else {
            EXPECT_EQ(item->attachedTo, nullptr);
            EXPECT_FALSE(item->riding);
            // Anything but a bomb gets a slight downward push instead of a hold, so it drops off
            // the tongue.
            EXPECT_FLOAT_EQ(item->velocityY, -0.01f);
        }
        list->Clear();
    }
}

TEST_F(TouchTest, AShieldTurnsAnArrowAroundAndTakesItsCredit) {
    EntityItem* guard = Make(TYPE_SHIELD_GUARD, At('a'));
    ASSERT_NE(guard, nullptr);
    // The guard faces right and the arrow flies left into it, so the arrow meets the shield from
    // the front.
    guard->facingLeft = 0;
    guard->creditedPlayer = 3;
    EntityItem* arrow = Make(TYPE_ARROW, At('a').x + 0.1f, At('a').y);
    arrow->velocityX = -0.3f;
    arrow->creditedPlayer = kNoPlayer;
    arrow->OnTouch(guard);
    EXPECT_GT(arrow->velocityX, 0.0f);
    // The direction is reversed without loss of speed, and the arrow now counts as sent by player
    // 3, the guard's own credit.
    EXPECT_FLOAT_EQ(arrow->velocityX, 0.3f);
    EXPECT_EQ(arrow->creditedPlayer, 3);
    EXPECT_GT(arrow->x, guard->x);
}

TEST_F(TouchTest, AMineArmsUnderAPlayerButNotUnderTheGhost) {
    EntityItem* mine = Make(TYPE_MINE, At('a'));
    ASSERT_NE(mine, nullptr);
    // The ghost goes first, while the mine is still unarmed, so the same mine can then be used for
    // the player.
    mine->OnTouch(MakeBody(At('a').x, At('a').y, KIND_MONSTER, TYPE_GHOST));
    EXPECT_EQ(mine->counterA, 0);
    mine->OnTouch(MakePlayer(At('a').x, At('a').y));
    EXPECT_EQ(mine->counterA, 1);
    EXPECT_EQ(mine->toucherPlayer, 0);
}

TEST_F(TouchTest, APushBlockShovesWhatPressesIntoItsSide) {
    EntityItem* block = Make(TYPE_PUSH_BLOCK, At('a'));
    ASSERT_NE(block, nullptr);
    EntityActive* body = MakeBody(At('a').x + 0.3f, At('a').y);
    body->velocityX = 0.0f;
    block->OnTouch(body);
    // The body is set just outside the block: the two half widths plus a gap of 0.02. With half
    // widths of 0.5 and 0.4, for example, it would end 0.92 to the right of the block's centre.
    EXPECT_NEAR(body->x, block->x + block->hitboxHalfWidth + body->hitboxHalfWidth + 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(body->velocityX, 0.02f);
    // The same sideways offset but 0.8 higher, so only the height tells standing on the block from
    // pressing its side.
    EntityActive* above = MakeBody(At('a').x + 0.3f, At('a').y + 0.8f);
    const float x = above->x;
    block->OnTouch(above);
    EXPECT_FLOAT_EQ(above->x, x) << "standing on it is not pressing its side";
}

TEST_F(TouchTest, AStrikeArmsAPowderKeg) {
    EntityItem* keg = Make(TYPE_POWDERKEG, At('a'));
    ASSERT_NE(keg, nullptr);
    // A keg is not a type of its own once made: it becomes a push block with isFragile set, so
    // code that looks for kegs has to test both.
    ASSERT_EQ(keg->type, TYPE_PUSH_BLOCK);
    ASSERT_TRUE(keg->isFragile);
    keg->canHit = 1;
    EntityItem* rock = Make(TYPE_ROCK, At('a'));
    // Too slow to count as a strike; the limit lies somewhere between this 0.03 and the 0.05 used
    // next.
    rock->velocityX = 0.03f;
    keg->OnTouch(rock);
    EXPECT_EQ(keg->counterC, 0);
    rock->velocityX = 0.05f;
    keg->OnTouch(rock);
    EXPECT_EQ(keg->counterC, kPowderKegArmed);
}

TEST_F(TouchTest, TorchesLightWallTorchesAndTakeFireFromThem) {
    EntityItem* torch = Make(TYPE_TORCH, At('a'));
    EntityItem* wall = Make(TYPE_WALL_TORCH, At('a'));
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(wall, nullptr);
    torch->counterA = 1;
    wall->counterC = 0;
    torch->OnTouch(wall);
    EXPECT_EQ(wall->counterC, kTorchLitMark);
    // Lighting takes two steps: the touch only leaves a mark, and the wall torch's next update
    // turns it into burning and makes the fire and the three nuggets, once the touch is over.
    UpdateOnly(*wall);
    EXPECT_EQ(wall->counterC, kTorchBurningMark);
    EXPECT_EQ(CountType(TYPE_FIRE), 1);
    EXPECT_EQ(CountType(TYPE_GOLD_NUGGET_SMALL), 3);
    EntityItem* unlit = Make(TYPE_TORCH, At('a'));
    // For a hand torch counterA is 1 when lit and 0 when not, while a wall torch keeps its state
    // in counterC.
    unlit->counterA = 0;
    unlit->OnTouch(wall);
    EXPECT_EQ(unlit->counterA, 1);
    auto* flame = static_cast<EntityItem*>(FirstOfType(TYPE_TORCH_FLAME));
    ASSERT_NE(flame, nullptr);
    // The first torch was lit by setting its counter, not by a touch, so the flame found here must
    // belong to the second one.
    EXPECT_EQ(flame->partner, unlit);
}

TEST_F(TouchTest, ABoomerangReturnsToAFreeHand) {
    for (bool handsFull : {false, true}) {
        EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
        EntityItem* boomerang = Make(TYPE_BOOMERANG, At('a'));
        ASSERT_NE(boomerang, nullptr);
        boomerang->partner = player;
        // Together with the partner link this puts the boomerang in the middle of its flight, as
        // if it were on its way back.
        boomerang->counterA = 8;
        boomerang->touchesWhenHeld = 1;
        if (handsFull) Hold(*player, *Make(TYPE_ROCK, At('a')));
        boomerang->OnTouch(player);
        if (!handsFull) {
            EXPECT_EQ(player->heldItem, boomerang);
            EXPECT_EQ(boomerang->holder, player);
        } else {
            // With no free hand the boomerang gives up its thrower too, so it ends its flight
            // instead of trying again at the next touch.
            EXPECT_EQ(boomerang->holder, nullptr);
            EXPECT_EQ(boomerang->partner, nullptr);
        }
        EXPECT_FALSE(boomerang->touchesWhenHeld);
        list->Clear();
    }
}

}  // namespace
