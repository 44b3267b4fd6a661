/*
 * Checks the three price rules of the game against tables of worked results. One raises a price by
 * area, one raises shop goods by level, and one looks up a base price by index. The first two read
 * the level from a Game object, so each test sets levelNumber before asking for a price. The area
 * rule is also checked as a free function taking the level directly, and both forms must agree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/EntityType.h"
#include "game/Game.h"
#include "game/Prices.h"

namespace {

struct AreaPriceCase {
    int32_t level;
    int32_t price;
    int32_t expected;
};

TEST(PricesTest, AreaScalingAddsAQuarterPerAreaAfterTheMines) {
    // The quarter is cut to a whole number before it is multiplied: 5 at level 17 gives 5 + 4 * 1
    // = 9, not 10, and 3 stays 3. Levels outside 1 to 20 leave the price alone.
    const AreaPriceCase cases[] = {
        {1, 2500, 2500},  {4, 2500, 2500},  {5, 2500, 3125},  {8, 2500, 3125},  {9, 2500, 3750},
        {12, 2500, 3750}, {13, 2500, 4375}, {16, 2500, 4375}, {17, 2500, 5000}, {20, 2500, 5000},
        {21, 2500, 2500}, {0, 2500, 2500},  {-3, 2500, 2500}, {5, 5, 6},        {9, 5, 7},
        {13, 5, 8},       {17, 5, 9},       {17, 3, 3},       {20, 0, 0},       {17, 500, 1000},
    };
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    for (const AreaPriceCase& c : cases) {
        game.levelNumber = c.level;
        EXPECT_EQ(game.ScalePrice(c.price), c.expected) << "level " << c.level << " price " << c.price;
        EXPECT_EQ(ScalePriceForLevel(c.level, c.price), c.expected);
    }
}

TEST(PricesTest, TutorialPricesAreNeverScaled) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.subState = SUB_TO_TUTORIAL;
    for (int32_t level = 1; level <= 20; ++level) {
        game.levelNumber = level;
        EXPECT_EQ(game.ScalePrice(2500), 2500);
        EXPECT_EQ(game.ShopPriceAtBirth(TYPE_JETPACK, 20000), 20000);
    }
}

struct ShopPriceCase {
    int32_t level;
    int32_t type;
    int32_t base;
    int32_t expected;
};

TEST(PricesTest, ShopPriceGrowsByATenthPerLevelFromLevelTwo) {
    // The step counts from level 2, so level 1 is a tenth cheaper: 2500 - 250 = 2250, and level 20
    // gives 2500 + 18 * 250 = 7000. The ankh keeps its price at every level tried.
    const ShopPriceCase cases[] = {
        {1, TYPE_ROPEPILE, 2500, 2250},  {2, TYPE_ROPEPILE, 2500, 2500},  {3, TYPE_ROPEPILE, 2500, 2750},
        {20, TYPE_ROPEPILE, 2500, 7000}, {1, TYPE_JETPACK, 20000, 18000}, {20, TYPE_JETPACK, 20000, 56000},
        {1, TYPE_ANKH, 50000, 50000},    {11, TYPE_ANKH, 50000, 50000},   {20, TYPE_ANKH, 50000, 50000},
        {20, TYPE_CRYSKNIFE, 0, 0},      {1, TYPE_SHIELD, 0, 0},          {7, TYPE_MYSTERYBOX, 8000, 12000},
        {2, TYPE_PARACHUTE, 1000, 1000}, {5, TYPE_PARACHUTE, 1000, 1300}, {20, TYPE_VLADSAMULET, 0, 0},
    };
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    for (const ShopPriceCase& c : cases) {
        game.levelNumber = c.level;
        EXPECT_EQ(game.ShopPriceAtBirth(c.type, c.base), c.expected)
            << "level " << c.level << " type " << c.type;
    }
}

TEST(PricesTest, BaseTableCoversTheGoodsAndNothingElse) {
    const int32_t expected[kShopBasePriceCount] = {2500, 2500,  10000, 3000,  8000,  4000, 4000,  4000,  3000,
                                                   4000, 7000,  3000,  3000,  0,     2000, 15000, 10000, 0,
                                                   5000, 10000, 1000,  12000, 20000, 0,    0,     5000};
    for (int32_t i = 0; i < kShopBasePriceCount; ++i) EXPECT_EQ(ShopItemBasePrice(i), expected[i]) << i;
    // Indices outside the table give 0.
    EXPECT_EQ(ShopItemBasePrice(-1), 0);
    EXPECT_EQ(ShopItemBasePrice(26), 0);
    EXPECT_EQ(ShopItemBasePrice(1000), 0);
}

}  // namespace
