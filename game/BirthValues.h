// The values an entity is born with, as the entity factory gives them: one
// record per creation, worked out from the type's row of the birth tables
// (BirthTerrain.cpp, BirthItems.cpp, BirthCreatures.cpp) and the state of the
// Game (area, special levels, dark level, damsel settings), with the type's
// random draws made in their fixed order. Game::CreateEntity builds the class
// and then applies the record; the tests and the developer tool read records
// without building anything.
//
// A field left empty (an empty optional, a zero bit in both flag words) keeps
// what the class constructor set.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/EntityType.h"

class Game;

// Byte flags of the entity classes that births set or clear. The names are the
// fields they stand for; FLAG_REGISTER_TILE_LIKE is not a field but the request
// to put the entity into the level's tile-like list.
enum BirthFlag : uint64_t {
    // Entity
    FLAG_SOLID = 1ull << 0,
    FLAG_PLATFORM = 1ull << 1,
    FLAG_REFLECTIVE = 1ull << 2,
    FLAG_REFLECTIVE_LAYER = 1ull << 3,
    FLAG_CASTS_SHADOW = 1ull << 4,
    FLAG_INDESTRUCTIBLE = 1ull << 5,
    FLAG_KEEP_PLAIN = 1ull << 6,
    FLAG_KEEP_SPRITE = 1ull << 7,
    FLAG_TERRAIN = 1ull << 8,
    FLAG_PICKABLE = 1ull << 9,
    FLAG_HIDDEN = 1ull << 10,
    FLAG_ADDITIVE = 1ull << 11,
    FLAG_FRAGILE = 1ull << 12,
    FLAG_ROUND = 1ull << 13,
    FLAG_NO_MIRROR = 1ull << 14,
    FLAG_TOUCH_FLAG = 1ull << 15,
    FLAG_FACING_LEFT = 1ull << 16,
    // EntityActive
    FLAG_NO_GRAVITY = 1ull << 17,
    FLAG_PHYSICS = 1ull << 18,
    FLAG_TOUCHES = 1ull << 19,
    FLAG_LEVEL_COLLISION = 1ull << 20,
    FLAG_METAL = 1ull << 21,
    FLAG_STICKY = 1ull << 22,
    FLAG_CRUSHABLE = 1ull << 23,
    FLAG_BREAKS_WHEN_CRUSHED = 1ull << 24,
    FLAG_TOUCHES_WHEN_HELD = 1ull << 25,
    FLAG_SNARED = 1ull << 26,  // canBeSnared
    FLAG_STUNNED = 1ull << 27,
    FLAG_TREASURE = 1ull << 28,
    FLAG_BREAKABLE = 1ull << 29,
    FLAG_HANGING = 1ull << 30,
    FLAG_CAN_HIT = 1ull << 31,
    FLAG_THROW_COOLDOWN_DONE = 1ull << 32,
    FLAG_TILE_LIKE = 1ull << 33,  // isTileLike
    FLAG_BODY = 1ull << 34,
    FLAG_STATE_FLAG = 1ull << 35,
    FLAG_WHIP_FLAG = 1ull << 36,
    FLAG_VULNERABLE = 1ull << 37,
    FLAG_FOR_SALE = 1ull << 38,
    FLAG_ON_GROUND = 1ull << 39,
    FLAG_GUARDS_SHOP = 1ull << 40,
    // EntityItem
    FLAG_OPENABLE = 1ull << 41,
    FLAG_ANIMATED = 1ull << 42,
    FLAG_WORN_ON_BACK = 1ull << 43,
    FLAG_SWAYS = 1ull << 44,
    FLAG_PICKUP_GOOD = 1ull << 45,
    FLAG_COLLECTED = 1ull << 46,  // collectedOnPickup
    // EntityFloor
    FLAG_LIQUID = 1ull << 47,
    FLAG_JIGGLY = 1ull << 48,
    FLAG_HANGS_FROM_ABOVE = 1ull << 49,
    // EntityMonster
    FLAG_STOMPABLE = 1ull << 50,
    // Not a field: register with Level::AddTileLikeEntity.
    FLAG_REGISTER_TILE_LIKE = 1ull << 51,
};
constexpr int kBirthFlagCount = 52;

// The flag's field name, for dumps; null past the last flag.
const char* BirthFlagName(int bit);

// How the class is built before the row's values are applied.
enum class BirthMaker : uint8_t {
    None,           // the type makes nothing
    Floor,          // EntityFloor(x, y)
    Background,     // EntityBackground(x, y, width, height)
    Item,           // EntityItem(x, y), fields one by one
    PlainItem,      // EntityItem(x, y), not snared and not pickable unless the row says
    ShopItem,       // EntityItem(x, y), texture 7 and depth 22 unless the row says, shop price
    Treasure,       // EntityItem(x, y) as a shop item, but treasure worth its base scaled by area
    Monster,        // EntityMonster(x, y) from a monster row (MakeMonsterValues)
    MonsterByHand,  // EntityMonster(x, y), fields one by one
    Player,         // EntityPlayer(x, y)
    Explosion,      // EntityExplosion(x, y)
};

// The effect presets some births start (attached to the new entity).
enum class BirthEffect : uint8_t {
    None,
    FlyCloud,
    PuffTrail,
    FlameEmitters,
    RopeFireEmitters,
    TikiFireEmitters,
    RingEmitters,
    TorchFlameEmitters,
    FinalPickupEmitters,
    GhostMist,
};

struct BirthLight {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    float radius = 0.0f;
};

struct BirthValues {
    int32_t type = 0;  // the stored Entity::type (the request's, but for 0, 57, 235 and the typeless scenery)
    BirthMaker maker = BirthMaker::None;
    std::optional<int32_t> texture = {};  // texture registry id
    std::optional<int32_t> frame = {};    // through Entity::SetFrame
    std::optional<float> width = {}, height = {};
    std::optional<float> hitboxUp = {}, hitboxDown = {}, hitboxHalfWidth = {};
    std::optional<float> depth = {};        // before the factory's depth jitter
    uint64_t on = 0;                        // BirthFlag bits set
    uint64_t off = 0;                       // BirthFlag bits cleared
    std::optional<BirthLight> light = {};   // castsLight on with this colour and radius
    std::optional<int32_t> animGroup = {};  // EntityActive::animations = that AnimationTable group
    std::optional<int32_t> animation = {};  // EntityActive::SetAnimation at birth
    std::optional<int32_t> contactDamage = {};
    std::optional<int32_t> hitPoints = {};
    std::optional<float> impulseScale = {};
    std::optional<int32_t> sacrificeValue = {};
    std::optional<float> holdX = {}, holdY = {};
    std::optional<float> friction = {}, baseFriction = {};
    std::optional<float> walkSpeed = {};
    std::optional<float> alpha = {};
    std::optional<float> angle = {};
    std::optional<int32_t> value = {};
    std::optional<int32_t> counterA = {}, counterB = {}, counterC = {}, counterD = {};
    std::optional<int32_t> aiState = {};
    std::optional<float> auxValue = {};
    std::optional<int32_t> throwCooldown = {};
    std::optional<float> velocityX = {};
    std::optional<std::array<float, 4>> tint = {};
    std::optional<int32_t> floorTimer = {};      // EntityFloor::timer
    std::optional<int32_t> spawnTimer = {};      // EntityFloor::spawnTimer
    std::optional<int32_t> frameField = {};      // Entity::frame alone, no texture rectangle taken
    std::optional<int32_t> frameIfIndexed = {};  // EntityBackground::SetFrameIfIndexed
    std::optional<float> pivotX = {}, pivotY = {};
    float scaleSize = 0.0f;             // Entity::ScaleSize factor applied last; 0 none
    int32_t basePrice = 0;              // shop and treasure makers: the base they price from
    const char* labelKey = nullptr;     // looked up and stored in Entity::label
    const char* buyLabelKey = nullptr;  // then looked up and set through Entity::SetLabel
    BirthEffect effect = BirthEffect::None;
    bool homeAtPosition = false;  // EntityItem::homeX/homeY = the birth point
    bool holderIsSelf = false;    // EntityActive::holder = the entity itself
    bool makeTorchFire = false;   // a TYPE_TORCH_FIRE attached to it, added to the world
    bool addToLightList = false;  // a lit tile goes into the EntityList's light list at once
};

// What a birth reads besides the Game.
struct BirthContext {
    float x = 0.0f, y = 0.0f;
    bool inVladRoom = false;       // the cell lies in a ROOM_VLAD_TOP or ROOM_VLAD_BOTTOM room
    int32_t leadSkinTexture = 50;  // texture id of the lead player's character skin
};

// Works out the birth of a request. False (and out untouched) when the factory
// makes nothing for that number. Draws from the shared generator in the type's
// order, and may update the Game's per-level damsel bytes as a damsel's birth does.
bool ComputeBirthValues(Game& game, int32_t type, const BirthContext& context, BirthValues& out);

// The families, each in its own file.
bool ComputeTerrainBirth(Game& game, int32_t type, const BirthContext& context, BirthValues& out);
bool ComputeItemBirth(Game& game, int32_t type, const BirthContext& context, BirthValues& out);
bool ComputeCreatureBirth(Game& game, int32_t type, const BirthContext& context, BirthValues& out);

// The area tile set of terrain: worm 10, jungle 1, mothership 15, ice caves 2,
// temple with the city of gold 4, temple 3, hell 5, otherwise the mines' 0.
int32_t AreaTileSet(const Game& game);
