// Shop counters by shop kind: the goods each kind may sell, consumables that
// may repeat and goods that may not, at most one mystery box a row and what it
// may hold, the merchandise marks and price tags; the damsel, hired-hand and
// prize-wheel shops.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "engine/TextureRecord.h"
#include "items/EntityItem.h"
#include "level/RoomPlan.h"
#include "tests/support/AsciiLevel.h"

namespace {

// The goods are the whole stock of a kind, and each of them must turn up over the seeds. The
// consumables are the part of it that may stand in a row twice. Mystery boxes belong to neither
// list, since the test judges them apart.
struct ShopStockCase {
    int32_t kind;
    std::vector<int32_t> goods;
    std::vector<int32_t> consumables;
};

// The table binds both ways: a good sold but not listed fails, and so does one listed but never
// sold. The tutorial shop has two goods for four slots, so both must be consumables.
const ShopStockCase kShops[] = {
    {SHOP_GENERAL,
     {TYPE_BOMBBAG, TYPE_ROPEPILE, TYPE_BOMBBOX, TYPE_PARACHUTE, TYPE_CLIMBINGGLOVES, TYPE_COMPASS},
     {TYPE_BOMBBAG, TYPE_ROPEPILE, TYPE_BOMBBOX}},
    {SHOP_SPECIALTY,
     {TYPE_BOMBBOX, TYPE_CLIMBINGGLOVES, TYPE_COMPASS, TYPE_JETPACK, TYPE_MATTOCK, TYPE_WEBGUN,
      TYPE_SPIKESHOES, TYPE_TELEPORTER, TYPE_CAMERA, TYPE_FREEZERAY},
     {TYPE_BOMBBOX}},
    {SHOP_CLOTHING,
     {TYPE_ROPEPILE, TYPE_CLIMBINGGLOVES, TYPE_SPRINGSHOES, TYPE_PITCHERSMITT, TYPE_SPIKESHOES, TYPE_CAPE,
      TYPE_SPECTACLES},
     {TYPE_ROPEPILE}},
    {SHOP_BOMBS, {TYPE_BOMBBAG, TYPE_BOMBBOX, TYPE_PASTE}, {TYPE_BOMBBAG, TYPE_BOMBBOX}},
    {SHOP_WEAPONS,
     {TYPE_BOMBBAG, TYPE_WEBGUN, TYPE_SPIKESHOES, TYPE_MACHETE, TYPE_SHOTGUN, TYPE_BOOMERANG, TYPE_FREEZERAY},
     {TYPE_BOMBBAG}},
    {SHOP_TUTORIAL, {TYPE_BOMBBAG, TYPE_ROPEPILE}, {TYPE_BOMBBAG, TYPE_ROPEPILE}},
};

// AsciiWorld is already a test fixture, so the parameter comes from WithParamInterface, which adds
// no second Test base.
class ShopStock : public AsciiWorld, public ::testing::WithParamInterface<ShopStockCase> {
protected:
    // A shop room's floor with its counter row one cell above.
    void BuildCounter() {
        level->roomKinds[1] = ROOM_SHOP_BUILT_RIGHT;
        // The floor covers columns 14 to 21 of row 10; the counter marker is column 15 of row 9.
        Load({"########"}, 14, 10);
        counter = ascii_level::CellCentre(15, 9);
    }
    // What stands at each of the row's four slots, price tags apart.
    std::vector<EntityActive*> Row() const {
        // The cast drops list entries that are not active entities. The pointers come in list
        // order, and are to be used before the next Clear.
        std::vector<EntityActive*> row;
        for (int i = 0; i < list->count; ++i) {
            auto* e = dynamic_cast<EntityActive*>(list->entities[i]);
            if (e && e->type != TYPE_PRICE_TAG) row.push_back(e);
        }
        return row;
    }
    int Tags() const {
        int tags = 0;
        for (int i = 0; i < list->count; ++i) tags += list->entities[i]->type == TYPE_PRICE_TAG;
        return tags;
    }
    // Needed before each stocking, because Row and Tags count everything in the list, whichever
    // call put it there.
    void Clear() { list->Clear(); }
    ascii_level::Marker counter{};
};

TEST_P(ShopStock, FourGoodsOfTheKindWithTagsAndAtMostOneMysteryBox) {
    const ShopStockCase& c = GetParam();
    BuildCounter();
    std::set<int32_t> seen;
    int mysteryRows = 0;
    // The rules for a row are checked at every seed. Whether all goods and a mystery box appear
    // can only be judged over the whole run, so cutting the number of seeds may fail the last two
    // checks.
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        Clear();
        SeedRandom(seed);
        Entity* lastTag = level->StockShop(counter.x, counter.y, c.kind);
        const std::vector<EntityActive*> row = Row();
        ASSERT_EQ(row.size(), 4u) << "kind " << c.kind << " seed " << seed;
        EXPECT_EQ(Tags(), 4);
        EXPECT_NE(lastTag, nullptr);
        int boxes = 0;
        std::vector<int32_t> once;
        for (EntityActive* good : row) {
            EXPECT_TRUE(good->forSale);
            EXPECT_EQ(good->shopRoom, level->RoomIndexAt(counter.x, counter.y));
            // A box has its contents checked and then skips the lists, so it counts neither as a
            // good seen nor as a repeat. Both ends of the content range are allowed, and two types
            // are refused by name.
            if (good->type == TYPE_MYSTERYBOX) {
                ++boxes;
                EXPECT_GE(good->contentType, 500);
                EXPECT_LE(good->contentType, TYPE_JETPACK);
                EXPECT_NE(good->contentType, TYPE_CRYSKNIFE);
                EXPECT_NE(good->contentType, TYPE_LASERGUN);
                continue;
            }
            seen.insert(good->type);
            EXPECT_NE(std::find(c.goods.begin(), c.goods.end(), good->type), c.goods.end())
                << "kind " << c.kind << " sells " << good->type;
            // In a general shop two bomb bags pass, while a second compass is found in the once
            // list and fails.
            if (std::find(c.consumables.begin(), c.consumables.end(), good->type) == c.consumables.end()) {
                EXPECT_EQ(std::find(once.begin(), once.end(), good->type), once.end())
                    << "kind " << c.kind << " repeats " << good->type;
                once.push_back(good->type);
            }
        }
        EXPECT_LE(boxes, 1);
        mysteryRows += boxes;
        // Every tag hangs on one of the row's goods.
        for (int i = 0; i < list->count; ++i) {
            // The tag's partner is compared by address, so it must be an entity of this very row,
            // not just one of the same type.
            auto* tag = dynamic_cast<EntityItem*>(list->entities[i]);
            if (!tag || tag->type != TYPE_PRICE_TAG) continue;
            EXPECT_NE(std::find(row.begin(), row.end(), tag->partner), row.end());
        }
    }
    // Comparing sizes is enough, because each type seen was already looked up in the goods.
    EXPECT_EQ(seen.size(), std::set<int32_t>(c.goods.begin(), c.goods.end()).size()) << "kind " << c.kind;
    EXPECT_GT(mysteryRows, 0);
}

// Test names must differ, so a kind can have only one row in the table.
INSTANTIATE_TEST_SUITE_P(Kinds, ShopStock, ::testing::ValuesIn(kShops),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// These tests run without a parameter and must not call GetParam.
class ShopStockSingles : public ShopStock {};

TEST_F(ShopStockSingles, ADamselShopSellsOneDamselAndMarksTheLevel) {
    BuildCounter();
    // This has to follow BuildCounter, which sets the room to the right-hand kind; the damsel is
    // then expected to face left.
    level->roomKinds[1] = ROOM_SHOP_LEFT;
    SeedRandom(3);
    level->StockShop(counter.x, counter.y, SHOP_DAMSEL);
    const std::vector<EntityActive*> row = Row();
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->type, TYPE_DAMSEL);
    EXPECT_TRUE(row[0]->forSale);
    EXPECT_TRUE(row[0]->facingLeft);
    EXPECT_EQ(Tags(), 1);
    EXPECT_TRUE(game->damselShopPlaced);
}

TEST_F(ShopStockSingles, ThePrizeWheelStandsWithItsPointerAndNoTag) {
    BuildCounter();
    SeedRandom(3);
    EXPECT_EQ(level->StockShop(counter.x, counter.y, SHOP_PRIZEWHEEL), nullptr);
    const std::vector<EntityActive*> row = Row();
    ASSERT_EQ(row.size(), 2u);
    // The wheel may come first or second in the list. If neither is a wheel, the type check below
    // fails.
    auto* wheel = dynamic_cast<EntityItem*>(row[0]->type == TYPE_PRIZE_WHEEL ? row[0] : row[1]);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->type, TYPE_PRIZE_WHEEL);
    ASSERT_NE(wheel->partner, nullptr);
    EXPECT_EQ(wheel->partner->type, TYPE_WHEEL_POINTER);
    EXPECT_EQ(Tags(), 0);
}

TEST_F(ShopStockSingles, AHiredHandShopSellsOneHand) {
    BuildCounter();
    SeedRandom(3);
    level->StockShop(counter.x, counter.y, SHOP_HIREDHAND);
    int hands = 0;
    for (int i = 0; i < list->count; ++i) {
        const Entity* e = list->entities[i];
        // Hands are counted over the whole list by kind and texture, with null entries and missing
        // textures skipped.
        hands += e && e->kind == KIND_PLAYER && e->texture && e->texture->id == 90;
    }
    EXPECT_EQ(hands, 1);
    // A tag only ever hangs on a hand that was made.
    EXPECT_EQ(Tags(), static_cast<int>(Row().size()));
}

}  // namespace
