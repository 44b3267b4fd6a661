// What the player's buttons make: the whip's swing, bombs and ropes thrown by
// the stick's direction, picking things up while ducking and throwing them,
// and the camp, where no bomb or rope leaves the hands.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/creatures/PlayerWorld.h"

namespace {

const std::vector<std::string> kActionRoom = {
    "====================", "=..................=", "=..................=", "=..................=",
    "=..................=", "=........a.........=", "====================",
};

class PlayerActions : public PlayerWorld {
protected:
    EntityPlayer* Ready() {
        Load(kActionRoom, 0, 40);
        EntityPlayer* p = Spawn(At('a').x, At('a').y);
        Play(".*3");
        return p;
    }
};

// A pushed block is credited to the player pushing it (by his slot), so that
// what it crushes counts for him.
TEST_F(PlayerActions, APushedBlockIsCreditedToItsPusher) {
    Load(kActionRoom, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y, 1);
    auto* block =
        static_cast<EntityActive*>(game->CreateEntity(At('a').x + 1.6f, At('a').y, TYPE_PUSH_BLOCK, true));
    ASSERT_NE(block, nullptr);
    block->creditedPlayer = kNoPlayer;
    Play(".*10", 1);
    ASSERT_TRUE(block->onGround);
    ASSERT_EQ(p->creditedPlayer, kNoPlayer) << "a player on the ground is credited to nobody";
    const int steps = [&] {
        for (int n = 1; n <= 60; ++n) {
            Play("R", 1);
            if (block->counterA == 1) return n;
        }
        return -1;
    }();
    ASSERT_GT(steps, 0) << "the block never moved";
    EXPECT_EQ(block->creditedPlayer, 1);
}

TEST_F(PlayerActions, AWhipSwingLastsTwentyFourStepsAndTheWhipGoesAtItsEnd) {
    EntityPlayer* p = Ready();
    ListenAgain();
    Play("W");
    ASSERT_NE(p->heldItem, nullptr);
    EXPECT_EQ(p->heldItem->type, TYPE_WHIP);
    EXPECT_TRUE(p->attacking);
    EXPECT_EQ(p->animation, PLAYER_ANIM_WHIP);
    EXPECT_TRUE(Heard("whip.wav"));
    Play(".*22");
    EXPECT_TRUE(p->attacking) << "still swinging on the 23rd step";
    Play(".");
    EXPECT_FALSE(p->attacking);
    EXPECT_EQ(p->heldItem, nullptr);
    EXPECT_EQ(Created(TYPE_WHIP), 0);
}

TEST_F(PlayerActions, TheCrysknifeSlashesInsteadOfTheWhip) {
    EntityPlayer* p = Ready();
    p->record->crysknife = 1;
    ListenAgain();
    Play("W");
    ASSERT_NE(p->heldItem, nullptr);
    EXPECT_EQ(p->heldItem->type, TYPE_WHIP_ALT);
    EXPECT_TRUE(Heard("crysknife.wav"));
}

// The whip and the crysknife as a player meets them: the whip button on the
// pad, the swing played from the generated animation table, and a snake on
// each side of the player, the one behind out of reach of the raised lash.
struct SwingCase {
    const char* name;
    bool crysknife;
    int32_t weapon;
    float reach;  // at least this far in front of the player once it strikes
};

class PlayerSwings : public PlayerActions, public testing::WithParamInterface<SwingCase> {};

TEST_P(PlayerSwings, TheSwingReachesForwardAndKillsTheSnakeInFrontNotTheOneBehind) {
    const SwingCase& c = GetParam();
    EntityPlayer* p = Ready();
    p->record->crysknife = c.crysknife ? 1 : 0;
    EntityActive* front = Make(p->x + 0.9f, p->y, TYPE_SNAKE);
    EntityActive* behind = Make(p->x - 1.6f, p->y, TYPE_SNAKE);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(behind, nullptr);
    // The snakes face away and stand still, so that only the swing meets them.
    front->facingLeft = 0;
    behind->facingLeft = 1;
    const float x0 = p->x;
    Play("W");
    ASSERT_NE(p->heldItem, nullptr);
    ASSERT_EQ(p->heldItem->type, c.weapon);
    // A snake that dies leaves the list and is freed: only one still in it is read.
    auto inList = [](const Entity* e) {
        const EntityList& list = *gGame->entityList;
        for (int i = 0; i < list.count; ++i)
            if (list.entities[i] == e) return true;
        return false;
    };
    float farthest = -9.0f;
    bool frontDied = false, behindDied = false;
    for (int n = 0; n < 24 && p->heldItem; ++n) {
        farthest = std::max(farthest, p->heldItem->x - p->x);
        frontDied = frontDied || !inList(front) || front->hitPoints <= 0;
        behindDied = behindDied || !inList(behind) || behind->hitPoints <= 0;
        if (!frontDied) front->x = x0 + 0.9f;
        if (!behindDied) behind->x = x0 - 1.6f;
        Play(".");
    }
    frontDied = frontDied || !inList(front) || front->hitPoints <= 0;
    behindDied = behindDied || !inList(behind) || behind->hitPoints <= 0;
    EXPECT_GE(farthest, c.reach) << "the weapon never reached forward";
    EXPECT_TRUE(frontDied) << "the snake in front survived the swing";
    EXPECT_FALSE(behindDied) << "the snake behind was struck";
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerSwings,
                         testing::Values(SwingCase{"Whip", false, TYPE_WHIP, 0.5f},
                                         SwingCase{"Crysknife", true, TYPE_WHIP_ALT, 0.7f}),
                         [](const testing::TestParamInfo<SwingCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(PlayerActions, APressWhileSwingingStartsNoSecondSwing) {
    EntityPlayer* p = Ready();
    Play("W . W");
    EXPECT_EQ(Created(TYPE_WHIP), 1);
    EXPECT_EQ(p->attackTimer, 21);
}

struct ThrowCase {
    const char* name;
    const char* script;  // the steps before the throw press, then the press
    bool mitt;
    float velocityX;  // facing right
    float velocityY;
    bool landed;  // thrown at the floor: it has stopped by the end of the step
};

class PlayerBombs : public PlayerActions, public testing::WithParamInterface<ThrowCase> {};

TEST_P(PlayerBombs, ABombLeavesByTheStickAndTheStance) {
    const ThrowCase& c = GetParam();
    EntityPlayer* p = Ready();
    p->record->pitchersMitt = c.mitt ? 1 : 0;
    Play(c.script);
    EXPECT_EQ(p->record->bombs, 3);
    EntityActive* bomb = First(TYPE_BOMB);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->creditedPlayer, 0);
    EXPECT_NEAR(bomb->velocityX, c.velocityX, 1e-4f);
    // The bomb's own first step may already take gravity's share.
    if (c.landed) {
        EXPECT_LE(bomb->velocityY, 0.0f);
    } else {
        EXPECT_NEAR(bomb->velocityY, c.velocityY, 0.011f);
    }
    EXPECT_FALSE(bomb->throwCooldownDone) << "not grab-ready at once";
}

INSTANTIATE_TEST_SUITE_P(Controls, PlayerBombs,
                         testing::Values(ThrowCase{"level", "B", false, 0.23f, 0.15f, false},
                                         ThrowCase{"up", "UB", false, 0.23f, 0.3f, false},
                                         ThrowCase{"downInTheAir", "J*4 dB", false, 0.23f, -0.15f, false},
                                         ThrowCase{"ducking", "D*2 DB", false, 0.15f, -0.075f, true},
                                         ThrowCase{"mitt", "B", true, 0.345f, 0.0f, false},
                                         ThrowCase{"mittUp", "UB", true, 0.345f, 0.3f, false}),
                         [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST_F(PlayerActions, ARopeFliesUpOrIsLaidOverTheEdgeWhenDucking) {
    EntityPlayer* p = Ready();
    ListenAgain();
    Play("O");
    EXPECT_EQ(p->record->ropes, 3);
    EXPECT_TRUE(Heard("ropetoss.wav"));
    EntityActive* rope = First(TYPE_THROWN_ROPE);
    ASSERT_NE(rope, nullptr);
    EXPECT_FLOAT_EQ(rope->x, p->x);
    EXPECT_GT(rope->velocityY, 0.3f);
    rope->pendingRemoval = 1;
    Play("D*3 DO");
    // Laid without speed, the rope takes hold where it lies: its top is one tile ahead.
    EntityActive* top = First(TYPE_ROPE);
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->x, std::floor(p->x + 1.0f + 0.5f));
}

TEST_F(PlayerActions, NoBombOrRopeLeavesTheHandsInTheCampOrWhenNoneAreLeft) {
    EntityPlayer* p = Ready();
    game->state = STATE_LOBBY;
    Play("B . O");
    EXPECT_EQ(p->record->bombs, 4);
    EXPECT_EQ(p->record->ropes, 4);
    EXPECT_EQ(First(TYPE_BOMB), nullptr);
    game->state = STATE_PLAYING;
    p->record->bombs = 0;
    Play("B");
    EXPECT_EQ(First(TYPE_BOMB), nullptr);
    EXPECT_EQ(p->record->bombs, 0);
}

TEST_F(PlayerActions, DuckingAndWhipPicksAnItemUpAndWhipThrowsIt) {
    EntityPlayer* p = Ready();
    EntityActive* bone = Make(p->x + 0.2f, p->y, TYPE_BONE);
    ASSERT_NE(bone, nullptr);
    Play(".*2");
    Play("D*3 DW");
    ASSERT_EQ(p->heldItem, bone) << "the press that picks it up does not also throw it";
    EXPECT_EQ(bone->holder, p);
    Play(".*3");
    EXPECT_EQ(p->heldItem, bone) << "still held";
    Play("W");
    EXPECT_EQ(p->heldItem, nullptr);
    EXPECT_EQ(bone->holder, nullptr);
    EXPECT_GT(bone->velocityX, 0.1f) << "thrown the way the player faces";
}

TEST_F(PlayerActions, AHangingPlayerDropsWhatItHoldsBehindIt) {
    Load({"==========", "=........=", "=........=", "=...a#...=", "=........=", "=........=", "=========="},
         0, 40);
    const float blockX = At('a').x + 1.0f;
    EntityPlayer* p = Spawn(blockX - 0.83f, At('a').y + 0.28f);
    p->velocityY = -0.05f;
    p->grabState = 1;
    Play(".*6");
    ASSERT_TRUE(p->hanging);
    EntityActive* bone = Make(p->x, p->y, TYPE_BONE);
    bone->holder = p;
    p->heldItem = bone;
    ListenAgain();
    Play("W");
    EXPECT_EQ(p->heldItem, nullptr);
    EXPECT_TRUE(Heard("throw_item.wav"));
    EXPECT_LT(bone->velocityX, 0.0f) << "facing right, it drops to the left";
}

}  // namespace
