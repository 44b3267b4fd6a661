// Prices and treasure worth: the base prices of the shop goods, the area
// scaling of a price and the level scaling of a shop price. The entity factory
// prices goods and treasure with them at birth; damsels, hired hands, the
// monkey's loot and the interface's price displays scale their own bases
// through Game::ScalePrice.
#pragma once

#include <cstdint>

constexpr int kShopBasePriceCount = 26;  // goods 500 (rope pile) to 525 (idol)

// Base price of good 500 + index for index 0..25; 0 for any other index.
int32_t ShopItemBasePrice(int32_t index);
// Area scaling by level number alone: +1/4 (truncated) of the price per area
// after the mines; levels outside 1-20 leave it unchanged.
int32_t ScalePriceForLevel(int32_t levelNumber, int32_t price);
// Shop price on that level: base + (base / 10) x (level - 2), so level 2 sells
// at the base and level 1 a tenth below it. The ankh never changes.
int32_t ShopPriceForLevel(int32_t levelNumber, int32_t type, int32_t basePrice);
