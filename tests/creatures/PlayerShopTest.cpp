// Buying and stealing: the leader's purchase of what it holds, the present
// that replaces bought goods when several play, the no-money message, the
// bells at a shop's threshold, and goods carried out of their shop.
#include <gtest/gtest.h>

#include "level/RoomKind.h"
#include "tests/creatures/PlayerWorld.h"

namespace {

const std::vector<std::string> kPlayerShop = {
    "====================", "=..................=", "=..................=", "=..................=",
    "=..................=", "=....a.............=", "====================",
};

class PlayerShop : public PlayerWorld {
protected:
    EntityPlayer* Ready() {
        Load(kPlayerShop, 0, 40);
        EntityPlayer* p = Spawn(At('a').x, At('a').y);
        room = level->RoomIndexAt(p->x, p->y);
        level->roomKinds[room] = ROOM_SHOP_BUILT_LEFT;  // entered walking right
        Play(".*2");
        return p;
    }
    // Goods for sale in the player's hands.
    EntityActive* Goods(EntityPlayer* p, int32_t type, int32_t price) {
        EntityActive* goods = Make(p->x, p->y, type);
        goods->forSale = 1;
        goods->value = price;
        goods->shopRoom = room;
        goods->holder = p;
        p->heldItem = goods;
        return goods;
    }
    std::wstring Line1() const { return game->userInterface->messageLine1; }
    int32_t room = 0;
};

TEST_F(PlayerShop, TheLeaderBuysWhatItHoldsWhenItHasTheMoney) {
    EntityPlayer* p = Ready();
    EntityActive* goods = Goods(p, TYPE_MATTOCK, 5000);
    game->money = 4000;
    ListenAgain();
    Play("P");
    EXPECT_EQ(Line1(), Text(L"IDS_SHOPMSG_NOMONEY"));
    EXPECT_TRUE(Heard("uhoh.wav"));
    EXPECT_TRUE(goods->forSale);
    EXPECT_EQ(game->money, 4000);

    game->money = 6000;
    Play(". P");
    EXPECT_EQ(game->money, 1000);
    EXPECT_FALSE(goods->forSale);
    EXPECT_EQ(p->heldItem, goods);
    EXPECT_EQ(Line1(), Text(L"IDS_SHOPMSG_THANKYOU"));
    EXPECT_TRUE(Heard("chaching.wav"));
}

TEST_F(PlayerShop, WithSeveralPlayersBoughtGoodsBecomeAPresent) {
    EntityPlayer* p = Ready();
    game->joinedPlayers = 2;
    EntityActive* goods = Goods(p, TYPE_MATTOCK, 5000);
    game->money = 5000;
    Play("P");
    EXPECT_EQ(game->money, 0);
    ASSERT_NE(p->heldItem, nullptr);
    EXPECT_EQ(p->heldItem->type, TYPE_MYSTERYBOX);
    EXPECT_EQ(p->heldItem->contentType, TYPE_MATTOCK);
    EXPECT_EQ(Line1(), Text(L"IDS_SHOPMSG_THANKSWRAP"));
    // The goods are gone from the list, or about to go.
    bool listed = false;
    for (int32_t i = 0; i < game->entityList->count; ++i)
        listed = listed || game->entityList->entities[i] == goods;
    EXPECT_TRUE(!listed || goods->pendingRemoval);
}

TEST_F(PlayerShop, NobodyButTheLeaderBuysAndNothingIsSoldOnceTheShopsAreAngry) {
    struct Case {
        const char* name;
        bool leader;
        bool angry;
    };
    for (const Case& c : {Case{"notLeader", false, false}, Case{"angry", true, true}}) {
        SCOPED_TRACE(c.name);
        EntityPlayer* p = Ready();
        p->record->isLeader = c.leader ? 1 : 0;
        game->shopsAngry = c.angry ? 1 : 0;
        Goods(p, TYPE_MATTOCK, 100);
        game->money = 1000;
        Play("P");
        EXPECT_EQ(game->money, 1000);
        p->pendingRemoval = 1;
        StepWorld();
        level->Clear();
        list->Clear();
        game->shopsAngry = 0;
    }
}

TEST_F(PlayerShop, GoodsCarriedOutOfTheirShopAreStolenAndTheShopsTurnAngry) {
    EntityPlayer* p = Ready();
    EntityActive* goods = Goods(p, TYPE_MATTOCK, 100);
    goods->shopRoom = room + 1;  // the shop it belongs to is another room
    Play(".");
    EXPECT_FALSE(goods->forSale);
    EXPECT_EQ(game->shopsAngry, 1);
}

TEST_F(PlayerShop, CrossingTheShopsThresholdRingsTheBellsEachWay) {
    EntityPlayer* p = Ready();
    // The shop's sign hangs over the player's head, from the block above it.
    Entity* block = game->CreateEntity(p->x, p->y + 2.0f, TYPE_BLOCK, false);
    block->firstUpdate = 0;
    level->PlaceTile(level->CellIndexAt(p->x, p->y + 2.0f), block);
    Entity* sign = game->CreateEntity(p->x, p->y + 1.0f, TYPE_SHOP_SIGN, false);
    ASSERT_NE(sign, nullptr);
    sign->firstUpdate = 0;  // built scenes start with their one-time work done
    level->PlaceTile(level->CellIndexAt(p->x, p->y + 1.0f), sign);
    ListenAgain();
    Play(".*3");
    EXPECT_EQ(p->onShopThreshold, 1);
    EXPECT_FALSE(Heard("shop_bells.wav")) << "standing under the sign changes nothing";
    Play("R*30");
    EXPECT_EQ(p->insideShop, 1) << "walked in, to the right";
    EXPECT_TRUE(Heard("shop_bells.wav"));
    ListenAgain();
    Play("L*60");
    EXPECT_EQ(p->insideShop, 0) << "walked out";
    EXPECT_TRUE(Heard("shop_bells.wav")) << "the bells ring again on the way out";
}

// A damsel standing in her shop sells a kiss: a heart for the kiss price,
// and she stays for sale; carried, she is bought outright at the higher price.
TEST_F(PlayerShop, ADamselInHerShopSellsAKissForAHeartAndIsBoughtWhenCarried) {
    game->levelNumber = 6;  // an area beyond the first: the prices are scaled
    EntityPlayer* p = Ready();
    EntityActive* d = Make(p->x + 0.3f, p->y, TYPE_DAMSEL);
    ASSERT_NE(d, nullptr);
    d->forSale = 1;
    d->shopRoom = room;
    const int32_t kiss = game->ScalePrice(8000);
    game->money = kiss + 100;
    Play(".*2");
    ASSERT_EQ(d->value, kiss);
    const int32_t health = p->record->health;
    ListenAgain();
    Play("P");
    EXPECT_EQ(game->money, 100);
    EXPECT_EQ(p->record->health, health + 1);
    EXPECT_EQ(p->hitPoints, health + 1);
    EXPECT_EQ(d->aiState, 5) << "the kiss";
    EXPECT_TRUE(d->forSale) << "she stays for sale";
    EXPECT_EQ(Line1(), Text(d->counterC == 2 ? L"IDS_SHOPMSG_SLURP" : L"IDS_SHOPMSG_SMOOCH"));
    EXPECT_TRUE(Heard(d->counterC == 2 ? "lick.wav" : "kiss.wav"));
    Play(". P");
    EXPECT_EQ(p->record->health, health + 1) << "no second kiss without the money";
    EXPECT_EQ(Line1(), Text(L"IDS_SHOPMSG_NOMONEY"));
    // Carried, she is the damsel offer.
    for (int i = 0; i < 200 && d->aiState == 5; ++i) Play(".");
    d->holder = p;
    p->heldItem = d;
    game->money = game->ScalePrice(12000);
    Play(".");
    ASSERT_EQ(d->value, game->ScalePrice(12000));
    Play("P");
    EXPECT_EQ(game->money, 0);
    EXPECT_FALSE(d->forSale);
    EXPECT_EQ(Line1(), Text(L"IDS_SHOPMSG_INLOVE"));
}

}  // namespace
