/*
 * Routes a creation request to the terrain, item or creature family, which fills the record, and
 * gives flag bits their printable names. The family's answer, false included, goes back to the
 * caller unchanged.
 */
#include "game/BirthValues.h"

const char* BirthFlagName(int bit) {
    // Entry n names bit n of BirthFlag, so names must stay in bit order: bit 26, FLAG_SNARED,
    // gives "canBeSnared". The array is sized by kBirthFlagCount, so a surplus name does not
    // compile, while a lacking one leaves a null at the end.
    static constexpr const char* kNames[kBirthFlagCount] = {
        "isSolid",
        "isPlatform",
        "reflective",
        "reflectiveLayer",
        "castsShadow",
        "indestructible",
        "keepPlain",
        "keepSprite",
        "isTerrain",
        "isPickable",
        "hidden",
        "isAdditive",
        "isFragile",
        "isRound",
        "noMirror",
        "touchFlag",
        "facingLeft",
        "noGravity",
        "physicsEnabled",
        "touchesOthers",
        "collidesWithLevel",
        "isMetal",
        "isSticky",
        "crushable",
        "breaksWhenCrushed",
        "touchesWhenHeld",
        "canBeSnared",
        "stunned",
        "isTreasure",
        "breakable",
        "hanging",
        "canHit",
        "throwCooldownDone",
        "isTileLike",
        "isBody",
        "stateFlag",
        "whipFlag",
        "vulnerable",
        "forSale",
        "onGround",
        "guardsShop",
        "openable",
        "animated",
        "wornOnBack",
        "sways",
        "isPickupGood",
        "collectedOnPickup",
        "isLiquid",
        "isJiggly",
        "hangsFromAbove",
        "stompable",
        "tile-like list",
    };
    return bit >= 0 && bit < kBirthFlagCount ? kNames[bit] : nullptr;
}

bool ComputeBirthValues(Game& game, int32_t type, const BirthContext& context, BirthValues& out) {
    // Comes first so that ClassOfType is asked only about numbers the factory accepts.
    if (!IsFactoryRequest(type)) return false;
    switch (ClassOfType(type)) {
        case TypeClass::Floor:
        case TypeClass::Background:
            return ComputeTerrainBirth(game, type, context, out);
        case TypeClass::Item:
        case TypeClass::Explosion:
            return ComputeItemBirth(game, type, context, out);
        case TypeClass::Player:
        case TypeClass::Monster:
            return ComputeCreatureBirth(game, type, context, out);
        case TypeClass::None:
            break;
    }
    return false;
}
