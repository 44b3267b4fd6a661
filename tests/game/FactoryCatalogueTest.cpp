// The type catalogue and the birth records over every type number: what the
// factory accepts, which class and maker each type gets, and what it stores.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/Random.h"
#include "game/BirthValues.h"
#include "game/EntityType.h"
#include "game/Game.h"

namespace {

// Requests that make nothing, as ranges (both ends included).
struct Range {
    int32_t first, last;
};
// The expected refusals, kept apart from the factory's own rule so that the two check each other.
// They cover 9669 of the numbers 0 to 9999, which leaves the 331 accepted ones counted in the
// sweeps; a new type needs its gap here and a new count there.
constexpr Range kNothingRanges[] = {
    {6, 6},     {8, 8},       {20, 20},     {29, 29},     {47, 47},     {52, 52},     {58, 58},
    {73, 73},   {80, 80},     {119, 119},   {128, 141},   {143, 152},   {155, 155},   {185, 186},
    {191, 191}, {199, 202},   {205, 205},   {208, 209},   {254, 300},   {308, 444},   {446, 499},
    {534, 999}, {1054, 1054}, {1069, 1999}, {2002, 2999}, {3006, 9093}, {9096, 9096}, {9099, 9999},
};

// Both ends count, so 141 makes nothing, 142 falls in a gap and is accepted, and 143 is refused
// again. The list stops at 9999, so a larger number would wrongly look accepted; the sweeps end
// there too.
bool MakesNothing(int32_t type) {
    if (type < 0) return true;
    for (const Range& r : kNothingRanges)
        if (type >= r.first && type <= r.last) return true;
    return false;
}

// Answers only for classes with a single maker. Items and monsters have several, and the sweep
// handles them before it gets here; asking for them would give None.
BirthMaker ExpectedMakerFamily(TypeClass c) {
    switch (c) {
        case TypeClass::Floor:
            return BirthMaker::Floor;
        case TypeClass::Background:
            return BirthMaker::Background;
        case TypeClass::Player:
            return BirthMaker::Player;
        case TypeClass::Explosion:
            return BirthMaker::Explosion;
        default:
            return BirthMaker::None;
    }
}

// Being in the catalogue is not the same as being a valid request: the class counts add up to 337,
// while 331 numbers are accepted. TYPE_ANUBISII, for one, has a class but CreateEntity refuses it.
TEST(FactoryCatalogueTest, CatalogueIsSortedUniqueAndComplete) {
    int counts[7] = {};
    for (int i = 0; i < kCatalogueSize; ++i) {
        if (i > 0) {
            // Strictly less, so this checks order and uniqueness at once.
            EXPECT_LT(kEntityCatalogue[i - 1].type, kEntityCatalogue[i].type);
        }
        // Compares addresses, not contents: the lookup has to land on this very entry.
        EXPECT_EQ(FindCatalogueEntry(kEntityCatalogue[i].type), &kEntityCatalogue[i]);
        ++counts[static_cast<int>(kEntityCatalogue[i].typeClass)];
    }
    EXPECT_EQ(counts[static_cast<int>(TypeClass::Floor)], 59);
    EXPECT_EQ(counts[static_cast<int>(TypeClass::Background)], 37);
    EXPECT_EQ(counts[static_cast<int>(TypeClass::Item)], 172);
    EXPECT_EQ(counts[static_cast<int>(TypeClass::Monster)], 66);
    EXPECT_EQ(counts[static_cast<int>(TypeClass::Player)], 1);
    EXPECT_EQ(counts[static_cast<int>(TypeClass::Explosion)], 2);
    EXPECT_EQ(ClassOfType(TYPE_OLMEC), TypeClass::Item);
    EXPECT_EQ(ClassOfType(TYPE_STUN_STARS), TypeClass::Item);
    EXPECT_EQ(ClassOfType(TYPE_ANUBISII), TypeClass::Monster);
    EXPECT_STREQ(FindCatalogueEntry(212)->name, "TYPE_PLAYER_GHOST");
    // These numbers are what an entity carries in its kind field. No class here maps to 1, so the
    // kinds cannot be used as a dense index.
    EXPECT_EQ(KindOfClass(TypeClass::Floor), 0);
    EXPECT_EQ(KindOfClass(TypeClass::Player), 2);
    EXPECT_EQ(KindOfClass(TypeClass::Monster), 3);
    EXPECT_EQ(KindOfClass(TypeClass::Item), 4);
    EXPECT_EQ(KindOfClass(TypeClass::Background), 5);
    EXPECT_EQ(KindOfClass(TypeClass::Explosion), 6);
    EXPECT_EQ(KindOfClass(TypeClass::None), -1);
}

// Every number 0-9999 (and a few negative ones), in the mines and in each
// special setting that changes what a request stores.
// A type's first numbered name still finds it, and names the number it finds:
// a slip in the table would send an old command line to another type.
TEST(FactoryCatalogueTest, NumberedFirstNamesFindTheirOwnNumber) {
    for (const NumberedName& old : kNumberedNames) {
        const std::string name = old.name;
        // Takes the digits after the last underscore: "TYPE_ITEM_112" gives "112". Every name in
        // the table must end that way, because std::stoi throws on text without a leading number.
        const std::string number = name.substr(name.find_last_of('_') + 1);
        EXPECT_EQ(FindTypeByName(old.name), std::stoi(number)) << name;
        // Checks the table's own number as well, so a wrong row is caught even if the lookup by
        // name goes another way.
        EXPECT_EQ(FindCatalogueEntry(old.type)->type, std::stoi(number)) << name;
    }
    EXPECT_EQ(FindTypeByName("TYPE_RUBBLE"), TYPE_RUBBLE);
    EXPECT_EQ(FindTypeByName("TYPE_ITEM_112"), TYPE_ROCK);
    // An unknown name gives -1, which the factory refuses as a request.
    EXPECT_EQ(FindTypeByName("TYPE_NOTHING"), -1);
}

// One game and one seed serve the whole run, so each birth sees the state that earlier ones left.
// Only rules that hold regardless of the draws are checked.
TEST(FactoryCatalogueTest, SweepOfEveryTypeNumber) {
    SeedRandom(77);
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 2;
    int accepted = 0;
    for (int32_t type = -5; type <= 9999; ++type) {
        EXPECT_EQ(IsFactoryRequest(type), !MakesNothing(type)) << type;
        BirthValues v;
        // A marker that no birth stores, to show whether a refused request touched the record.
        v.type = -12345;
        const bool made = ComputeBirthValues(game, type, BirthContext{}, v);
        // An ASSERT, so that a disagreement stops the run at the first wrong number and the code
        // below never reads an unfilled record.
        ASSERT_EQ(made, !MakesNothing(type)) << type;
        if (!made) {
            EXPECT_EQ(v.type, -12345) << "a refused request leaves the record alone: " << type;
            continue;
        }
        ++accepted;
        const TypeClass c = ClassOfType(type);
        switch (c) {
            case TypeClass::Item:
                EXPECT_TRUE(v.maker == BirthMaker::Item || v.maker == BirthMaker::PlainItem ||
                            v.maker == BirthMaker::ShopItem || v.maker == BirthMaker::Treasure)
                    << type;
                break;
            case TypeClass::Monster:
                EXPECT_TRUE(v.maker == BirthMaker::Monster || v.maker == BirthMaker::MonsterByHand) << type;
                break;
            default:
                EXPECT_EQ(v.maker, ExpectedMakerFamily(c)) << type;
        }
        EXPECT_TRUE(v.depth.has_value()) << type;
        // What is stored: the request itself but for the remapped and typeless requests.
        switch (type) {
            // The game is on level 2, hence the mines block; other areas are covered by the block
            // test below.
            case TYPE_BLOCK:
                EXPECT_EQ(v.type, TYPE_BLOCK_MINES);
                break;
            case TYPE_LADDER_PLAIN:
                EXPECT_EQ(v.type, TYPE_LADDER);
                break;
            // After the birth a keg and a push block share one type. The fragile flag is what
            // still marks the keg.
            case TYPE_POWDERKEG:
                EXPECT_EQ(v.type, TYPE_PUSH_BLOCK);
                EXPECT_TRUE(v.on & FLAG_FRAGILE);
                break;
            // These six store type 0, so the requested number cannot be read back from the record.
            case TYPE_BG_PROP:
            case TYPE_BG_MAIN_DOOR:
            case TYPE_DOOR_FRAME:
            case TYPE_BG_LOBBY_ART:
            case TYPE_BG_LOBBY_ART_2:
            case TYPE_BG_TROPHY:
                EXPECT_EQ(v.type, 0) << type;
                break;
            default:
                EXPECT_EQ(v.type, type);
        }
        // With no bit in both masks, the result is the same whichever mask is applied first.
        EXPECT_EQ(v.on & v.off, 0u) << "a flag both set and cleared: " << type;
    }
    EXPECT_EQ(accepted, 331);
}

// A setting of level and area flags, with the texture and type that a plain block request must
// turn into there.
struct BlockCase {
    const char* where;
    int32_t level;
    uint8_t worm, mothership, gold;
    int32_t texture;
    int32_t stored;
};

// The flags outrank the level number: level 6 gives the jungle block with texture 1, but with the
// worm flag it gives the worm block with texture 10. Level 0, the camp, falls back to the mines.
TEST(FactoryCatalogueTest, BlockRequestStoresTheAreaBlock) {
    const BlockCase cases[] = {
        {"mines", 3, 0, 0, 0, 0, TYPE_BLOCK_MINES},    {"jungle", 6, 0, 0, 0, 1, TYPE_BLOCK_JUNGLE},
        {"worm", 6, 1, 0, 0, 10, TYPE_WORM_BLOCK},     {"mothership", 11, 0, 1, 0, 15, TYPE_MOTHERSHIP_BLOCK},
        {"ice", 10, 0, 0, 0, 2, TYPE_BLOCK_ICE},       {"gold", 16, 0, 0, 1, 4, TYPE_BLOCK_COG},
        {"temple", 14, 0, 0, 0, 3, TYPE_BLOCK_TEMPLE}, {"hell", 18, 0, 0, 0, 5, TYPE_BLOCK_HELL},
        {"camp", 0, 0, 0, 0, 0, TYPE_BLOCK_MINES},
    };
    for (const BlockCase& c : cases) {
        auto gameOwner = std::make_unique<Game>();
        Game& game = *gameOwner;
        game.levelNumber = c.level, game.wormLevel = c.worm, game.mothership = c.mothership,
        game.cityOfGold = c.gold;
        BirthValues v;
        ASSERT_TRUE(ComputeBirthValues(game, TYPE_BLOCK, BirthContext{}, v));
        EXPECT_EQ(v.type, c.stored) << c.where;
        EXPECT_EQ(*v.texture, c.texture) << c.where;
        // TYPE_BLOCK exists only as a request. Code that looks at stored types has to test for the
        // area blocks.
        EXPECT_NE(v.type, TYPE_BLOCK) << c.where;
    }
}

// The same request in the same state draws the same values from the same seed:
// the draws happen in one fixed order.
TEST(FactoryCatalogueTest, DrawOrderIsFixed) {
    for (int32_t type :
         {TYPE_LAVA, TYPE_ENDING_STAR, TYPE_MYSTERYBOX, TYPE_PACING_ALIEN, TYPE_DAMSEL, TYPE_RUBBLE}) {
        // Two games, because the first birth may change its game and the second has to start from
        // the same state.
        auto aOwner = std::make_unique<Game>(), bOwner = std::make_unique<Game>();
        Game &a = *aOwner, &b = *bOwner;
        // The random setting, so that the damsel's kind is open to a draw.
        a.damselSetting = b.damselSetting = 3;
        BirthValues va, vb;
        SeedRandom(1234);
        ASSERT_TRUE(ComputeBirthValues(a, type, BirthContext{}, va));
        // The next number of the stream shows where the birth left it. If the second birth ends at
        // the same number, both used equally many draws.
        const uint32_t afterA = NextRandom();
        SeedRandom(1234);
        ASSERT_TRUE(ComputeBirthValues(b, type, BirthContext{}, vb));
        EXPECT_EQ(NextRandom(), afterA) << type;
        // Whole optionals are compared, so a field left empty in both records counts as equal.
        EXPECT_EQ(va.frame, vb.frame) << type;
        EXPECT_EQ(va.width, vb.width) << type;
        EXPECT_EQ(va.alpha, vb.alpha) << type;
        EXPECT_EQ(va.counterC, vb.counterC) << type;
        EXPECT_EQ(va.floorTimer, vb.floorTimer) << type;
    }
}

// How many draws a birth makes moves every later roll of the level.
TEST(FactoryCatalogueTest, DrawCountsPerType) {
    struct Case {
        int32_t type;
        int32_t level;
        int draws;
    };
    const Case cases[] = {
        {TYPE_BLOCK, 2, 0},     {TYPE_SPIKES, 2, 1},   {TYPE_LAVA, 2, 2},         {TYPE_ACID, 2, 1},
        {TYPE_TREE_LEAF, 2, 1}, {TYPE_ENTRANCE, 2, 0}, {TYPE_ENDING_STAR, 2, 4},  {TYPE_MYSTERYBOX, 2, 1},
        {TYPE_SNAKE, 2, 0},     {TYPE_BAT, 2, 1},      {TYPE_PACING_ALIEN, 2, 2}, {TYPE_DAMSEL, 2, 1},
        {TYPE_LADDER, 6, 1},    {TYPE_LADDER, 2, 0},   {TYPE_RUBBLE, 2, 1},       {TYPE_GOLD_BAR, 2, 0},
    };
    for (const Case& c : cases) {
        auto gameOwner = std::make_unique<Game>();
        Game& game = *gameOwner;
        game.levelNumber = c.level;
        SeedRandom(99);
        BirthValues v;
        ASSERT_TRUE(ComputeBirthValues(game, c.type, BirthContext{}, v));
        const uint32_t next = NextRandom();
        SeedRandom(99);
        // Replays the stream by hand. For lava, two numbers are thrown away, and the third must
        // equal the one that followed the birth.
        for (int i = 0; i < c.draws; ++i) NextRandom();
        EXPECT_EQ(NextRandom(), next) << "type " << c.type;
    }
}

}  // namespace
