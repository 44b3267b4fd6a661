#include "game/Prices.h"

#include "game/EntityType.h"
#include "game/Game.h"
#include "game/LevelNames.h"

namespace {

constexpr int32_t kShopBasePrices[kShopBasePriceCount] = {
    2500,   // 500 rope pile
    2500,   // 501 bomb bag
    10000,  // 502 bomb box
    3000,   // 503 spectacles
    8000,   // 504 climbing gloves
    4000,   // 505 pitcher's mitt
    4000,   // 506 spring shoes
    4000,   // 507 spike shoes
    3000,   // 508 paste
    4000,   // 509 compass
    7000,   // 510 mattock
    3000,   // 511 boomerang
    3000,   // 512 machete
    0,      // 513 crysknife
    2000,   // 514 web gun
    15000,  // 515 shotgun
    10000,  // 516 freeze ray
    0,      // 517 laser gun
    5000,   // 518 camera
    10000,  // 519 teleporter
    1000,   // 520 parachute
    12000,  // 521 cape
    20000,  // 522 jetpack
    0,      // 523 shield
    0,      // 524 royal jelly
    5000,   // 525 idol
};

}  // namespace

int32_t ShopItemBasePrice(int32_t index) {
    // Callers pass only goods 500-525; anything else has no table entry.
    if (index < 0 || index >= kShopBasePriceCount) return 0;
    return kShopBasePrices[index];
}

int32_t ScalePriceForLevel(int32_t levelNumber, int32_t price) {
    const int32_t area = AreaIndex(levelNumber);
    if (area <= 1) return price;
    return price + (price / 4) * (area - 1);
}

int32_t ShopPriceForLevel(int32_t levelNumber, int32_t type, int32_t basePrice) {
    if (type == TYPE_ANKH) return basePrice;
    return basePrice + (basePrice / 10) * (levelNumber - 2);
}

int32_t Game::ScalePrice(int32_t price) const {
    if (subState == SUB_TO_TUTORIAL) return price;
    return ScalePriceForLevel(levelNumber, price);
}

int32_t Game::ShopPriceAtBirth(int32_t type, int32_t basePrice) const {
    if (subState == SUB_TO_TUTORIAL) return basePrice;
    return ShopPriceForLevel(levelNumber, type, basePrice);
}
