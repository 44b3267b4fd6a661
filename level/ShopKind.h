// What a level's shops sell: the value of Level::shopKind, drawn by
// Level::Build, read by the room template selectors (which shop template a
// shop room gets) and by the shop stocking of the 'S' code.
#pragma once

#include <cstdint>

enum ShopKind : int32_t {
    SHOP_GENERAL = 0,
    SHOP_SPECIALTY = 1,
    SHOP_CLOTHING = 2,
    SHOP_BOMBS = 3,
    SHOP_WEAPONS = 4,
    SHOP_DAMSEL = 5,
    SHOP_HIREDHAND = 6,
    SHOP_PRIZEWHEEL = 7,
    SHOP_TUTORIAL = 8,  // the tutorial's counter: bombs and ropes only
};
