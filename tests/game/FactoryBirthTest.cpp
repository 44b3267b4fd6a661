// Birth values of a sample of types of every class, as the factory works them
// out for a given state of the game.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Random.h"
#include "game/BirthValues.h"
#include "game/Game.h"
#include "game/Prices.h"

namespace {

// Compared with exact !=, which holds because both sides come from this same literal. No row can
// expect a real -999.
constexpr float kAny = -999.0f;  // not checked
// Does double duty: it marks a column to skip, and it is the fallback when a birth leaves its
// value empty, so a row that expects 0 or more fails instead of passing by accident.
constexpr int32_t kAnyInt = -999;

// One request in one level, with what its birth record must hold. Texture and depth are checked in
// every row; the other numbers can be skipped with kAny or kAnyInt, and a flag mask of 0 asks for
// nothing.
struct BirthCase {
    const char* what;
    int32_t type;
    int32_t level;
    int32_t texture;
    // An empty frame in the record reads as 0, so a row that expects 0 passes whether the birth
    // set frame 0 or set none.
    int32_t frame;
    // An empty hitbox side reads as -1. The 0 expected below "floor 55" therefore has to be a
    // stored 0 and not a side left out.
    float up, down, half;
    float depth;
    // Only the listed bits are looked at. Other bits may be set without failing the row.
    uint64_t on;   // must be set
    uint64_t off;  // must be cleared
    int32_t value;
};

// The same type appears at several levels where the level changes the outcome: a gold bar is worth
// 500 on level 3, 625 on level 6 and 1000 on level 17, and a droplet has frame 140 in the mines
// but 142 in hell. When a level rule changes, look for all rows of the type.
const BirthCase kCases[] = {
    // Terrain.
    {"mines block", TYPE_BLOCK, 2, 0, 8, kAny, kAny, kAny, 16, FLAG_SOLID | FLAG_TERRAIN, 0, kAnyInt},
    {"exit in the temple", TYPE_EXIT, 14, 3, 63, kAny, kAny, kAny, 26, FLAG_KEEP_PLAIN,
     FLAG_SOLID | FLAG_CASTS_SHADOW, kAnyInt},
    {"exit in hell", TYPE_EXIT, 18, 11, 63, kAny, kAny, kAny, 26, 0, FLAG_SOLID, kAnyInt},
    {"hell ladder", TYPE_LADDER, 19, 5, 2, kAny, kAny, kAny, 24, FLAG_HANGS_FROM_ABOVE | FLAG_REFLECTIVE,
     FLAG_SOLID, kAnyInt},
    {"ladder top", TYPE_LADDER_TOP, 1, 0, 3, kAny, kAny, kAny, 24, FLAG_PLATFORM | FLAG_KEEP_PLAIN,
     FLAG_SOLID, kAnyInt},
    {"plain ladder", TYPE_LADDER_PLAIN, 10, 0, 2, kAny, kAny, kAny, 24, 0, FLAG_SOLID, kAnyInt},
    {"water", TYPE_WATER, 5, 406, 0, kAny, kAny, kAny, 17, FLAG_LIQUID, FLAG_SOLID | FLAG_CASTS_SHADOW,
     kAnyInt},
    {"floor 55", TYPE_FLOOR_55, 1, 9, 0, kAny, 0, kAny, 16, FLAG_SOLID | FLAG_REFLECTIVE, 0, kAnyInt},
    {"one-way piece", TYPE_FIXED_PLATFORM, 1, 9, 8, kAny, kAny, kAny, 24, FLAG_PLATFORM | FLAG_INDESTRUCTIBLE,
     FLAG_SOLID, kAnyInt},
    {"hell floor 15", TYPE_FLOOR_15, 17, 5, 62, kAny, kAny, kAny, 16, FLAG_SOLID | FLAG_KEEP_PLAIN, 0,
     kAnyInt},
    // Scenery.
    {"mines backdrop", TYPE_BACKDROP, 1, 201, kAnyInt, kAny, kAny, kAny, 30, 0, 0, kAnyInt},
    {"hell backdrop", TYPE_BACKDROP, 20, 241, kAnyInt, kAny, kAny, kAny, 30, 0, 0, kAnyInt},
    {"tutorial button", TYPE_TUTORIAL_BUTTON, 1, 270, kAnyInt, kAny, kAny, kAny, 24.99f, 0, 0, kAnyInt},
    {"ice backwall", TYPE_BACKWALL, 10, 9, kAnyInt, kAny, kAny, kAny, 27.5f, 0, 0, kAnyInt},
    // Items.
    {"rope pile on level 1", TYPE_ROPEPILE, 1, 7, 25, 0.3f, 0.3f, 0.2f, 22, FLAG_PICKUP_GOOD | FLAG_COLLECTED,
     FLAG_SOLID, 2250},
    {"jetpack on level 20", TYPE_JETPACK, 20, 7, 38, 0.4f, 0.4f, 0.3f, 23, FLAG_WORN_ON_BACK | FLAG_METAL,
     FLAG_SOLID, 56000},
    {"ankh on level 13", TYPE_ANKH, 13, 7, 32, 0.4f, 0.4f, 0.2f, 22, FLAG_REFLECTIVE | FLAG_COLLECTED, 0,
     50000},
    {"crysknife", TYPE_CRYSKNIFE, 9, 7, 56, 0.2f, 0.2f, 0.4f, 22, FLAG_COLLECTED, 0, 0},
    {"gold bar in the mines", TYPE_GOLD_BAR, 3, 7, 8, 0.1f, 0.1f, 0.2f, 21, FLAG_TREASURE | FLAG_REFLECTIVE,
     FLAG_PICKABLE | FLAG_SOLID, 500},
    {"gold bar in the jungle", TYPE_GOLD_BAR, 6, 7, 8, kAny, kAny, kAny, 21, 0, 0, 625},
    {"gold bar in hell", TYPE_GOLD_BAR, 17, 7, 8, kAny, kAny, kAny, 21, 0, 0, 1000},
    {"gilded skull in hell", TYPE_GILDED_SKULL, 17, 7, 239, 0.25f, 0.25f, 0.25f, 22,
     FLAG_FRAGILE | FLAG_TREASURE, 0, 5000},
    {"idol", TYPE_IDOL, 4, 7, 12, 0.36f, 0.38f, 0.2f, 22, FLAG_SOLID | FLAG_METAL | FLAG_STUNNED, 0, kAnyInt},
    {"bullet", TYPE_BULLET, 4, 7, 41, 0.1f, 0.1f, 0.2f, 22, FLAG_TOUCH_FLAG | FLAG_NO_GRAVITY,
     FLAG_SNARED | FLAG_PICKABLE | FLAG_LEVEL_COLLISION, kAnyInt},
    {"fly is snared again", TYPE_FLY, 4, 7, 0, 0.1f, 0.1f, 0.2f, 22, FLAG_SNARED, FLAG_PICKABLE, kAnyInt},
    {"hell push block", TYPE_PUSH_BLOCK, 18, 11, 0, 0.495f, 0.5f, 0.5f, 17,
     FLAG_REGISTER_TILE_LIKE | FLAG_BREAKABLE, FLAG_INDESTRUCTIBLE | FLAG_CRUSHABLE, kAnyInt},
    {"powder keg", TYPE_POWDERKEG, 2, 0, 55, kAny, kAny, kAny, 17, FLAG_FRAGILE, 0, kAnyInt},
    {"boulder", TYPE_BOULDER, 2, 202, 7, 0.575f, 0.75f, 0.575f, 23.5f, FLAG_ROUND | FLAG_INDESTRUCTIBLE,
     FLAG_CRUSHABLE | FLAG_SNARED, kAnyInt},
    {"prize wheel", TYPE_PRIZE_WHEEL, 2, 437, 0, 1.075f, 2.0f, 1.075f, 25, FLAG_FOR_SALE | FLAG_ROUND,
     FLAG_PHYSICS, 2500},
    {"hanging light", TYPE_HANGING_LIGHT, 2, 7, 203, 0.3f, 0.3f, 0.2f, 22, FLAG_HANGING | FLAG_FRAGILE,
     FLAG_PICKABLE | FLAG_PHYSICS, 0},
    {"shotgun blast", TYPE_SHOTGUN_BLAST, 2, 304, kAnyInt, kAny, kAny, kAny, 11, 0, FLAG_TOUCHES | FLAG_SOLID,
     kAnyInt},
    {"Olmec", TYPE_OLMEC, 16, 408, 0, 1.5f, 2.0f, 1.75f, 23.5f, FLAG_REGISTER_TILE_LIKE | FLAG_REFLECTIVE,
     FLAG_SNARED, kAnyInt},
    {"droplet in hell", TYPE_DROPLET, 18, 7, 142, 0.4f, 0.4f, 0.4f, 25, FLAG_LEVEL_COLLISION, FLAG_SOLID,
     kAnyInt},
    {"droplet in the mines", TYPE_DROPLET, 2, 7, 140, kAny, kAny, kAny, 25, 0, 0, kAnyInt},
    {"HUD sprite", TYPE_HUD_SPRITE, 2, 402, 0, kAny, kAny, kAny, 10, 0, FLAG_SOLID, kAnyInt},
    // Player and monsters.
    {"player", TYPE_PLAYER, 2, 50, kAnyInt, 0.2f, 0.5f, 0.3f, 19, 0, 0, kAnyInt},
    {"snake", TYPE_SNAKE, 2, 6, kAnyInt, 0.4f, 0.4f, 0.3f, 20, 0, FLAG_PICKABLE, kAnyInt},
    {"mummy", TYPE_MUMMY, 14, 407, kAnyInt, 0.8f, 0.9f, 0.7f, 20.2f, 0, FLAG_STOMPABLE, kAnyInt},
    {"jaws", TYPE_JAWS, 7, 418, kAnyInt, 1.0f, 1.0f, 1.8f, 20.4f, FLAG_NO_GRAVITY, 0, kAnyInt},
    {"penguin", TYPE_PENGUIN, 10, 426, kAnyInt, 0.15f, 0.15f, 0.15f, 23.5f, FLAG_ON_GROUND | FLAG_STATE_FLAG,
     FLAG_STOMPABLE, kAnyInt},
    {"critter 1061 keeps depth 20", TYPE_CRITTER_1061, 2, 6, kAnyInt, kAny, kAny, kAny, 20,
     FLAG_INDESTRUCTIBLE, FLAG_STOMPABLE, kAnyInt},
    {"King Yama", TYPE_KINGYAMA, 20, 429, kAnyInt, 0.7f, 0.7f, 0.7f, 25, FLAG_STATE_FLAG,
     FLAG_CASTS_SHADOW | FLAG_PHYSICS, kAnyInt},
    {"turret", TYPE_TURRET, 11, 7, kAnyInt, 0.35f, 0.35f, 0.35f, 22, FLAG_METAL, FLAG_PHYSICS, kAnyInt},
    {"damsel", TYPE_DAMSEL, 2, 6, kAnyInt, 0.2f, 0.5f, 0.4f, 20, FLAG_BODY | FLAG_STATE_FLAG, 0, 2500},
    {"magma man", TYPE_MAGMAMAN, 18, 410, kAnyInt, 0.2f, 0.4f, 0.4f, 20, FLAG_INDESTRUCTIBLE, FLAG_VULNERABLE,
     kAnyInt},
    {"ghost", TYPE_GHOST, 5, 423, kAnyInt, 0.8f, 0.9f, 0.6f, 12, FLAG_ADDITIVE | FLAG_INDESTRUCTIBLE,
     FLAG_CAN_HIT | FLAG_LEVEL_COLLISION, kAnyInt},
    {"anubis", TYPE_ANUBIS, 14, 429, kAnyInt, 0.8f, 1.0f, 0.7f, 20, FLAG_NO_GRAVITY, FLAG_STOMPABLE, kAnyInt},
};

// Runs each row through ComputeBirthValues alone; no entity is built. An ASSERT that fails ends
// the whole test, so the rows after it are not tried, while a failed EXPECT lets the loop go on.
// The trace adds the row's name to the failure message.
TEST(FactoryBirthTest, SampleOfEveryClass) {
    for (const BirthCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new game for each row, because a birth can write to the game (a damsel's birth sets
        // damselKind) and must not colour the next row.
        auto gameOwner = std::make_unique<Game>();
        Game& game = *gameOwner;
        game.levelNumber = c.level;
        // Reseeding in the loop keeps a row's draws independent of the rows before it, so rows can
        // be added or moved freely.
        SeedRandom(5);
        BirthValues v;
        ASSERT_TRUE(ComputeBirthValues(game, c.type, BirthContext{}, v));
        // Must be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(v.texture.has_value());
        EXPECT_EQ(*v.texture, c.texture);
        if (c.frame != kAnyInt) {
            EXPECT_EQ(v.frame.value_or(0), c.frame);
        }
        if (c.up != kAny) {
            EXPECT_FLOAT_EQ(v.hitboxUp.value_or(-1), c.up);
        }
        if (c.down != kAny) {
            EXPECT_FLOAT_EQ(v.hitboxDown.value_or(-1), c.down);
        }
        if (c.half != kAny) {
            EXPECT_FLOAT_EQ(v.hitboxHalfWidth.value_or(-1), c.half);
        }
        // There is no skip value for depth. A birth that sets none reads as -1 and fails, since
        // every expected depth is positive.
        EXPECT_FLOAT_EQ(v.depth.value_or(-1), c.depth);
        // Masking with the expected bits first means that all of them must be present. With a mask
        // of 0 this is 0 == 0 and passes.
        EXPECT_EQ(v.on & c.on, c.on);
        // A bit counts as cleared only when the birth names it in the off mask; merely being
        // absent from the on mask is not enough.
        EXPECT_EQ(v.off & c.off, c.off);
        if (c.value != kAnyInt) {
            EXPECT_EQ(v.value.value_or(kAnyInt), c.value);
        }
    }
}

// Shorthand for the tests below. It returns a value, and gtest's ASSERT macros work only in
// functions returning void, so a refusal is recorded with EXPECT and the record still comes back.
// Callers dereference its optionals directly, so ask only for fields that the type fills. The game
// is not const because a birth may change it.
BirthValues Birth(Game& game, int32_t type, const BirthContext& context = {}) {
    BirthValues v;
    EXPECT_TRUE(ComputeBirthValues(game, type, context, v));
    return v;
}

// Level 7 alone does not make the worm block; wormLevel does, and it wins over the level number.
// The record's type differs from the one requested.
TEST(FactoryBirthTest, WormBlockIsJigglyAndSeeThrough) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 7;
    game.wormLevel = 1;
    const BirthValues v = Birth(game, TYPE_BLOCK);
    EXPECT_EQ(v.type, TYPE_WORM_BLOCK);
    EXPECT_TRUE(v.on & FLAG_JIGGLY);
    EXPECT_FLOAT_EQ(*v.alpha, 0.25f);
}

// Both requests use the same game and level, so the context alone makes the difference: texture 11
// with frame 61 inside the room, texture 5 with a frame from 52 to 54 outside.
TEST(FactoryBirthTest, SpikesInTheVladRoomsAlwaysShowFrame61) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 19;
    BirthContext inRoom;
    inRoom.inVladRoom = true;
    // The frame outside is drawn at random, so one birth would prove little. No seed is set, and
    // none is needed, since the bounds hold for whatever is drawn.
    for (int i = 0; i < 20; ++i) {
        const BirthValues v = Birth(game, TYPE_SPIKES, inRoom);
        EXPECT_EQ(*v.texture, 11);
        EXPECT_EQ(*v.frame, 61);
        const BirthValues outside = Birth(game, TYPE_SPIKES);
        EXPECT_EQ(*outside.texture, 5);
        EXPECT_GE(*outside.frame, 52);
        EXPECT_LE(*outside.frame, 54);
    }
}

// Ties two fields of the record together: content 1 shows frame 250, content 2 shows 251 and
// content 3 shows 252. Changing either the numbering or the frames alone breaks the pair.
TEST(FactoryBirthTest, MysteryBoxFrameTellsItsContent) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 3;
    // Indexed by the content itself, so slot 0 stays unused.
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        const BirthValues v = Birth(game, TYPE_MYSTERYBOX);
        // These two are ASSERTs because the number is used as an index into the array below.
        ASSERT_GE(*v.counterC, 1);
        ASSERT_LE(*v.counterC, 3);
        EXPECT_EQ(*v.frame, 249 + *v.counterC);
        seen[*v.counterC] = true;
    }
    // With 200 births, equally likely contents would leave one out with a chance of about 1 in
    // 10^34, so a miss here means that a content cannot be drawn.
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

// The level number stays 6 throughout; only the two area flags change. That shows the flags, and
// not the number, choose between texture 443 without gravity and texture 442 with it.
TEST(FactoryBirthTest, CoffinFloatsInTheWormLevel) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 6;
    game.wormLevel = 1;
    BirthValues v = Birth(game, TYPE_COFFIN);
    EXPECT_EQ(*v.texture, 443);
    EXPECT_TRUE(v.on & FLAG_NO_GRAVITY);
    EXPECT_TRUE(v.off & FLAG_PHYSICS);
    game.wormLevel = 0, game.mothership = 1;
    // The whole record is replaced, so no flag bit from the worm birth is left over for the checks
    // below.
    v = Birth(game, TYPE_COFFIN);
    EXPECT_EQ(*v.texture, 442);
    EXPECT_FALSE(v.on & FLAG_NO_GRAVITY);
}

// Covers two ways to a damsel's kind: kept from the game when the random setting meets the tunnel,
// and written to the game when the setting is fixed.
TEST(FactoryBirthTest, DamselKindAndSloth) {
    // Random setting in the tunnel keeps the level's earlier kind.
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.damselSetting = 3;
    game.damselKind = 1;
    game.state = STATE_TUNNEL;
    // Repeated so that a fresh roll, if one were made, would have ten chances to give a kind other
    // than 1.
    for (int i = 0; i < 10; ++i) {
        const BirthValues v = Birth(game, TYPE_DAMSEL);
        EXPECT_EQ(*v.counterC, 1);
        EXPECT_EQ(*v.texture, 410);
        EXPECT_EQ(*v.animGroup, 66);
    }
    // A dog shown as the sloth once the byte is set, and the succubus dressed alike.
    auto dogsOwner = std::make_unique<Game>();
    Game& dogs = *dogsOwner;
    dogs.damselSetting = 2;
    dogs.slothDamsel = 1;
    BirthValues v = Birth(dogs, TYPE_DAMSEL);
    EXPECT_EQ(*v.texture, 7);
    EXPECT_EQ(*v.animGroup, 76);
    // The game started with no kind chosen here; the birth itself stored the setting's 2. This is
    // the side effect that makes a shared game carry state from one birth to the next.
    EXPECT_EQ(dogs.damselKind, 2);
    EXPECT_EQ(*Birth(dogs, TYPE_SUCCUBUS).texture, 7);
    // Same game and same setting, so the byte alone moves the look from texture 7 and group 76 to
    // texture 447 and group 69.
    dogs.slothDamsel = 0;
    v = Birth(dogs, TYPE_DAMSEL);
    EXPECT_EQ(*v.texture, 447);
    EXPECT_EQ(*v.animGroup, 69);
    EXPECT_EQ(*Birth(dogs, TYPE_SUCCUBUS).texture, 447);
}

// A grudge of 2 starts the shopkeeper in state 8 without the two guarding flags; a grudge of 0
// starts him in state 0 with both. The flags and the state have to change together.
TEST(FactoryBirthTest, ShopkeeperWithAGrudgePatrols) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.shopkeeperGrudge = 2;
    BirthValues v = Birth(game, TYPE_SHOPKEEPER);
    EXPECT_EQ(*v.aiState, 8);
    EXPECT_FLOAT_EQ(*v.auxValue, -99.0f);
    EXPECT_FALSE(v.on & FLAG_STATE_FLAG);
    EXPECT_FALSE(v.on & FLAG_GUARDS_SHOP);
    game.shopkeeperGrudge = 0;
    v = Birth(game, TYPE_SHOPKEEPER);
    EXPECT_EQ(*v.aiState, 0);
    EXPECT_TRUE(v.on & FLAG_STATE_FLAG);
    EXPECT_TRUE(v.on & FLAG_GUARDS_SHOP);
}

// The steps build on each other: darkLevel stays 1 once set, so the trap and the portal are also
// births of a dark level. The ghost has no light at all in a lit level, while the lamp has one in
// both and only its radius grows, from 2 to 6.25.
TEST(FactoryBirthTest, LightsThatDependOnTheLevel) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 5;
    EXPECT_FALSE(Birth(game, TYPE_GHOST).light.has_value());
    EXPECT_FALSE(Birth(game, TYPE_ANUBIS).light.has_value());
    EXPECT_FLOAT_EQ(Birth(game, TYPE_LAMP).light->radius, 2.0f);
    game.darkLevel = 1;
    EXPECT_FLOAT_EQ(Birth(game, TYPE_GHOST).light->radius, 2.0f);
    EXPECT_FLOAT_EQ(Birth(game, TYPE_LAMP).light->radius, 6.25f);
    const BirthValues trap = Birth(game, TYPE_CRUSHTRAP);
    // The record only asks for the fire. It is the creation of the entity that makes it.
    EXPECT_TRUE(trap.makeTorchFire);
    EXPECT_EQ(*trap.frame, 116);
    // A pending portal turns the same request into another look: depth 12 in place of the 20
    // Anubis has in the table above, with its own light and no touching.
    game.anubisPortalPending = 1;
    const BirthValues portal = Birth(game, TYPE_ANUBIS);
    EXPECT_FLOAT_EQ(portal.light->r, 0.2f);
    EXPECT_FLOAT_EQ(*portal.depth, 12.0f);
    EXPECT_EQ(*portal.animGroup, 55);
    EXPECT_TRUE(portal.off & FLAG_TOUCHES);
}

// Each step changes one condition from the case that faces left, which is why the level goes back
// to 3 before the state becomes the lobby.
TEST(FactoryBirthTest, PlayerFacesLeftWhilePlayingButNotOnTheOlmecLevel) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.state = STATE_PLAYING;
    game.levelNumber = 3;
    EXPECT_TRUE(Birth(game, TYPE_PLAYER).on & FLAG_FACING_LEFT);
    game.levelNumber = 16;
    EXPECT_FALSE(Birth(game, TYPE_PLAYER).on & FLAG_FACING_LEFT);
    game.levelNumber = 3;
    game.state = STATE_LOBBY;
    EXPECT_FALSE(Birth(game, TYPE_PLAYER).on & FLAG_FACING_LEFT);
}

// The level matters here. Values of goods move with it, the rope pile being 2250 on level 1 and
// 2750 on level 3, and this test compares with the plain base price, which is what level 2 gives.
TEST(FactoryBirthTest, GoodsCarryTheirLabelKeys) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 2;
    const BirthValues rope = Birth(game, TYPE_ROPEPILE);
    EXPECT_STREQ(rope.labelKey, "IDS_JOURNAL_ROPEPILE");
    EXPECT_STREQ(rope.buyLabelKey, "IDS_BUY_ITEM_ROPEPILE");
    for (int32_t type = 500; type <= 533; ++type) {
        // These two numbers lie inside the range but are not held to the rules for shop goods
        // checked here.
        if (type == TYPE_ROYALJELLY || type == TYPE_IDOL) continue;
        const BirthValues v = Birth(game, type);
        EXPECT_EQ(v.maker, BirthMaker::ShopItem) << type;
        EXPECT_TRUE(v.on & FLAG_PICKUP_GOOD) << type;
        EXPECT_NE(v.buyLabelKey, nullptr) << type;
        // The ankh has its fixed price and is tested first. Otherwise types up to 525 index the
        // price list from 500, so 512 reads entry 12, and 526 to 533 are worth 0.
        const int32_t expected = type == TYPE_ANKH ? 50000 : type <= 525 ? ShopItemBasePrice(type - 500) : 0;
        EXPECT_EQ(*v.value, expected) << type;
    }
}

}  // namespace
