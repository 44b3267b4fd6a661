// A shop's counter, filled when the room interpreter meets the goods code 'S':
// four goods in a row drawn from the shop kind's list, a damsel, a hired hand
// or the prize wheel. Every good for sale is marked with its room and gets a
// price tag; the prices themselves come with the goods from the factory.
#include <span>

#include "creatures/EntityPlayer.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "items/EntityItem.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

struct ShopGood {
    int32_t type;
    bool consumable;  // may stand more than once in a row
};

constexpr ShopGood kGeneralGoods[] = {{TYPE_BOMBBAG, true},         {TYPE_ROPEPILE, true},
                                      {TYPE_BOMBBOX, true},         {TYPE_PARACHUTE, false},
                                      {TYPE_CLIMBINGGLOVES, false}, {TYPE_COMPASS, false}};
constexpr ShopGood kSpecialtyGoods[] = {
    {TYPE_BOMBBOX, true},  {TYPE_CLIMBINGGLOVES, false}, {TYPE_COMPASS, false},    {TYPE_JETPACK, false},
    {TYPE_MATTOCK, false}, {TYPE_WEBGUN, false},         {TYPE_SPIKESHOES, false}, {TYPE_TELEPORTER, false},
    {TYPE_CAMERA, false},  {TYPE_FREEZERAY, false}};
constexpr ShopGood kClothingGoods[] = {{TYPE_ROPEPILE, true},     {TYPE_CLIMBINGGLOVES, false},
                                       {TYPE_SPRINGSHOES, false}, {TYPE_PITCHERSMITT, false},
                                       {TYPE_SPIKESHOES, false},  {TYPE_CAPE, false},
                                       {TYPE_SPECTACLES, false}};
constexpr ShopGood kBombGoods[] = {{TYPE_BOMBBAG, true}, {TYPE_BOMBBOX, true}, {TYPE_PASTE, false}};
constexpr ShopGood kWeaponGoods[] = {{TYPE_BOMBBAG, true},     {TYPE_BOMBBAG, true},   {TYPE_WEBGUN, false},
                                     {TYPE_SPIKESHOES, false}, {TYPE_MACHETE, false},  {TYPE_SHOTGUN, false},
                                     {TYPE_BOOMERANG, false},  {TYPE_FREEZERAY, false}};
constexpr ShopGood kTutorialGoods[] = {{TYPE_BOMBBAG, true}, {TYPE_ROPEPILE, true}};

std::span<const ShopGood> GoodsOf(int32_t kind) {
    switch (kind) {
        case SHOP_GENERAL:
            return kGeneralGoods;
        case SHOP_SPECIALTY:
            return kSpecialtyGoods;
        case SHOP_CLOTHING:
            return kClothingGoods;
        case SHOP_BOMBS:
            return kBombGoods;
        case SHOP_WEAPONS:
            return kWeaponGoods;
        case SHOP_TUTORIAL:
            return kTutorialGoods;
        default:
            return {};
    }
}

// The start entry of a row slot, drawn the way each kind draws it.
int StartEntry(int32_t kind, int count) {
    if (kind == SHOP_WEAPONS) return static_cast<int>(NextRandom() & 7u);
    if (kind == SHOP_TUTORIAL) return static_cast<int>(NextRandom() & 1u);
    return static_cast<int>(Draw(count));
}

constexpr int kRowSlots = 4;
constexpr int32_t kMysteryContentsBase = 500;
constexpr int32_t kMysteryContentsRange = 21;
constexpr int32_t kSpecialHirelingCharacter = 17;
constexpr int32_t kSpecialHirelingSprite = 1067;
constexpr int32_t kHiredHandSprite = 90;

// Marks a good as merchandise of the shop room and hangs its price tag on it.
Entity* SellAt(Entity* good, float x, float y, int32_t room) {
    auto* active = dynamic_cast<EntityActive*>(good);
    if (!active) return nullptr;  // nothing was made: no tag hangs in the air
    active->forSale = 1;
    active->shopRoom = room;
    auto* tag = dynamic_cast<EntityItem*>(Add(x, y, TYPE_PRICE_TAG));
    if (tag) tag->partner = active;
    return tag;
}

}  // namespace

Entity* Level::StockShop(float x, float y, int32_t kind) {
    const int32_t room = RoomIndexAt(x, y);
    const bool opensLeft = roomKinds[room] == ROOM_SHOP_LEFT;

    if (kind == SHOP_PRIZEWHEEL) {
        auto* wheel = dynamic_cast<EntityItem*>(Add(x, y + 1.25f, TYPE_PRIZE_WHEEL));
        Entity* pointer = Add(x, y + 3.0f, TYPE_WHEEL_POINTER);
        if (wheel) wheel->partner = dynamic_cast<EntityActive*>(pointer);
        return nullptr;
    }
    if (kind == SHOP_DAMSEL) {
        Entity* damsel = SpawnAtWithOverlap(x, y, TYPE_DAMSEL, true);
        if (damsel && opensLeft) damsel->facingLeft = 1;
        G().damselShopPlaced = 1;
        return SellAt(damsel, x, y, room);
    }
    if (kind == SHOP_HIREDHAND) {
        Game& g = G();
        Entity* hand = nullptr;
        TextureManager* textures = g.textureManager;
        const bool special = g.blackMarket && textures && textures->coffinCharacter == -1 &&
                             g.saveData.charactersUnlocked[kSpecialHirelingCharacter - 4] == 0;
        if (special) {
            textures->coffinCharacter = kSpecialHirelingCharacter;
            textures->LoadLevelTextures(std::span<const int>(), false, g.levelNumber);
            hand = g.SpawnHiredHand(x, y, kSpecialHirelingSprite);
            if (hand) hand->SetLabel(g.GetString(L"IDS_BUY_ZUMMEL"));
        } else {
            hand = g.SpawnHiredHand(x, y, kHiredHandSprite);
        }
        if (hand && opensLeft) hand->facingLeft = 1;
        return SellAt(hand, x, y, room);
    }

    const std::span<const ShopGood> goods = GoodsOf(kind);
    if (goods.empty()) return nullptr;
    const int count = static_cast<int>(goods.size());
    bool chosen[16] = {};
    bool mysteryMade = false;
    Entity* lastTag = nullptr;
    for (int i = 0; i < kRowSlots; ++i) {
        const float sx = x + static_cast<float>(i);
        int entry = StartEntry(kind, count);
        // From the start entry on, wrapping, the first good still allowed in this
        // row; a list always holds a consumable, so one is always found.
        for (int step = 0; step < count; ++step) {
            const int e = (entry + step) % count;
            if (goods[e].consumable || !chosen[e]) {
                entry = e;
                break;
            }
        }
        chosen[entry] = true;
        Entity* good = nullptr;
        if (!mysteryMade && Draw(20) == 0) {
            mysteryMade = true;
            good = SpawnAtWithOverlap(sx, y, TYPE_MYSTERYBOX, true);
            int32_t contents = kMysteryContentsBase + static_cast<int32_t>(Draw(kMysteryContentsRange));
            if (contents == TYPE_CRYSKNIFE) contents = TYPE_CAPE;
            if (contents == TYPE_LASERGUN) contents = TYPE_JETPACK;
            if (auto* box = dynamic_cast<EntityActive*>(good)) box->contentType = contents;
        } else {
            good = SpawnAtWithOverlap(sx, y, goods[entry].type, true);
        }
        lastTag = SellAt(good, sx, y, room);
    }
    return lastTag;
}
