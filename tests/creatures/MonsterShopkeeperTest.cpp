// The shopkeeper, the black knight and the tunnel man on small ASCII levels:
// following a player with the goods, carrying rules, the stun's end by the
// shops' mood, the hunt's jumps and firing, the grudge keeper's gun, the
// pacing keeper and the knight's hostile recovery.
#include <gtest/gtest.h>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kShop = {
    "======================",  // row 35
    "=....................=",
    "=....................=",
    "=....................=",
    "=....................=",
    "=...a.........#......=",  // row 40
    "======================",  // row 41
};
// clang-format on

class MonsterShopkeeper : public MonsterWorld {
protected:
    // The state is written last, after Spawn and Settle, so it replaces whatever state those two
    // left behind. A test that checks the state a keeper is born with has to call Spawn directly
    // instead.
    EntityMonster* Keeper(int32_t state) {
        EntityMonster* k = Spawn(TYPE_SHOPKEEPER, 'a');
        Settle(k);
        k->aiState = state;
        return k;
    }
    // Takes player slot 0 with physics switched off, so that the distance to the keeper stays what
    // the test sets and neither falling nor walls disturb it.
    EntityPlayer* StillPlayer(float x, float y) {
        EntityPlayer* p = AddPlayer(0, x, y);
        p->physicsEnabled = 0;
        return p;
    }
};

TEST_F(MonsterShopkeeper, HeFollowsAPlayerCarryingHisGoodsOnceTheyAreTwoApart) {
    Load(kShop, 0, 35);
    EntityMonster* k = Keeper(SHOPKEEPER_IDLE);
    EntityPlayer* p = StillPlayer(k->x + 1.5f, k->y);
    EntityActive* goods = Make(TYPE_SHOTGUN, p->x, p->y);
    goods->forSale = 1;
    // The goods carry the room the keeper stands in, which ties them to his shop. Being for sale
    // and lying in a player's hands are the other two conditions set up here.
    goods->shopRoom = level->RoomIndexAt(k->x, k->y);
    p->heldItem = goods;
    goods->holder = p;
    StepMonster(k);
    EXPECT_EQ(k->aiState, SHOPKEEPER_IDLE);  // within 2: not yet
    // The distance grows from 1.5 to 4, past the limit of 2. The retarget timer is cleared as
    // well, so that the step does not have to wait for it before looking at the player again.
    p->x = k->x + 4.0f;
    k->retargetTimer = 0;
    StepMonster(k);
    StepMonster(k);
    EXPECT_EQ(k->aiState, SHOPKEEPER_FOLLOW);
    EXPECT_FALSE(k->facingLeft);
    EXPECT_GT(k->velocityX, 0.0f);
    // Put down, the goods no longer draw him.
    p->heldItem = nullptr;
    // Carrying is a link with two ends, the player's heldItem and the item's holder. Both are
    // cleared, or one side would still count as carrying.
    goods->holder = nullptr;
    StepMonster(k);
    EXPECT_EQ(k->aiState, SHOPKEEPER_IDLE);
}

TEST_F(MonsterShopkeeper, ACalmKeeperCannotBeCarriedAndAStunnedOneGetsUpByTheShopsMood) {
    Load(kShop, 0, 35);
    for (bool angry : {false, true}) {
        list->Clear();
        // The mood is set before the keeper is made, so both his spawning and his later steps see
        // it. The whole scene then runs once for calm shops and once for angry ones.
        game->shopsAngry = angry;
        EntityMonster* k = Keeper(SHOPKEEPER_IDLE);
        EntityPlayer* p = StillPlayer(k->x, k->y);
        p->heldItem = k;
        k->holder = p;
        k->isPickable = 1;
        StepMonster(k);
        EXPECT_EQ(k->holder, nullptr) << angry;  // he slips out of the hands
        EXPECT_EQ(p->heldItem, nullptr) << angry;
        StepMonster(k);
        EXPECT_FALSE(k->isPickable) << angry;
        k->stunned = 1;
        // A stun of 2 outlasts the first step, where isPickable is checked while he still lies
        // there: it follows the shops' mood. The three further steps run the stun out, and the
        // mood then picks hostile or idle.
        k->stunTimer = 2;
        StepMonster(k);
        EXPECT_EQ(k->isPickable != 0, angry) << angry;
        Run(k, 3);
        EXPECT_FALSE(k->stunned) << angry;
        EXPECT_EQ(k->aiState, angry ? SHOPKEEPER_HOSTILE : SHOPKEEPER_IDLE) << angry;
    }
}

TEST_F(MonsterShopkeeper, AGrudgeKeeperStartsArmedAndTurnsOnAPlayerWithinSix) {
    Load(kShop, 0, 35);
    // The grudge must be set before Spawn, because the patrol state is expected before a single
    // step has run. The shotgun arrives with the first step.
    game->shopkeeperGrudge = 2;
    EntityMonster* k = Spawn(TYPE_SHOPKEEPER, 'a');
    EXPECT_EQ(k->aiState, SHOPKEEPER_PATROL);
    StepMonster(k);
    ASSERT_NE(k->heldItem, nullptr);
    EXPECT_EQ(k->heldItem->type, TYPE_SHOTGUN);
    EXPECT_EQ(k->heldItem->holder, k);
    StillPlayer(k->x + 10.0f, k->y);
    k->retargetTimer = 0;
    StepMonster(k);
    EXPECT_NE(k->aiState, SHOPKEEPER_HOSTILE);
    // The two distances lie on either side of six: at 10 he stays as he is, at 5 he turns hostile.
    // Each check clears the retarget timer first.
    game->players[0]->x = k->x + 5.0f;
    k->retargetTimer = 0;
    StepMonster(k);
    EXPECT_EQ(k->aiState, SHOPKEEPER_HOSTILE);
}

TEST_F(MonsterShopkeeper, AHuntingKeeperJumpsTheWallAheadUnlessTheTargetIsCloseAndLevel) {
    struct {
        float targetDx;
        bool jumps;
    } const cases[] = {{12.0f, true}, {6.0f, false}};
    // With the keeper at 12.5, the targets stand at 24.5 and 18.5, both at his own height and both
    // beyond the block. Only the distance differs, so it alone decides the jump.
    for (const auto& c : cases) {
        list->Clear();
        Load(kShop, 0, 35);
        EntityMonster* k = Keeper(SHOPKEEPER_HOSTILE);
        k->x = 12.5f;  // the block at x 14 is 1.5 ahead
        k->facingLeft = 0;
        k->counterB = 50;
        StillPlayer(k->x + c.targetDx, k->y);
        k->retargetTimer = 0;
        list->angryShopkeepers = 1;
        StepMonster(k);
        EXPECT_EQ(k->velocityY > 0.1f, c.jumps) << c.targetDx;
    }
}

TEST_F(MonsterShopkeeper, ThePacingKeeperNeverAttacksByHimself) {
    Load(kShop, 0, 35);
    EntityMonster* k = Keeper(SHOPKEEPER_PACE);
    // The player stands one unit away, well inside the six at which a grudge keeper attacks, and
    // 100 steps still leave the state unchanged.
    StillPlayer(k->x + 1.0f, k->y);
    Run(k, 100);
    EXPECT_EQ(k->aiState, SHOPKEEPER_PACE);
}

TEST_F(MonsterShopkeeper, TheBlackKnightAlwaysGetsUpHunting) {
    Load(kShop, 0, 35);
    EntityMonster* knight = Spawn(TYPE_BLACKKNIGHT, 'a');
    Settle(knight);
    StepMonster(knight);
    EXPECT_TRUE(knight->aiState == 7 || knight->aiState == 8);  // waiting or patrolling, never idle
    knight->stunned = 1;
    // Four steps outlast the stun of 2. The knight comes out of it in state 5 without any shop
    // mood being set, unlike the keeper.
    knight->stunTimer = 2;
    Run(knight, 4);
    EXPECT_FALSE(knight->stunned);
    EXPECT_EQ(knight->aiState, 5);
}

TEST_F(MonsterShopkeeper, TheTunnelManRemembersBeingHitAndRecovers) {
    Load(kShop, 0, 35);
    EntityMonster* man = Spawn(TYPE_TUNNELMAN, 'a');
    Settle(man);
    man->stunned = 1;
    man->stunTimer = 3;
    StepMonster(man);
    // One stunned step is enough to set counterC and the lying animation 9. After five more steps
    // the stun of 3 is over and the animation is back at 0, but counterC keeps its 1: that is the
    // memory.
    EXPECT_EQ(man->counterC, 1);
    EXPECT_EQ(man->animation, 9);
    Run(man, 5);
    EXPECT_FALSE(man->stunned);
    EXPECT_EQ(man->animation, 0);
    EXPECT_EQ(man->counterC, 1);
}

}  // namespace
