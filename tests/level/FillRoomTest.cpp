// The room interpreter code by code: one code in an otherwise open room over
// a floor, and what it makes in the grid, the entity list and the decoration
// list; then the rules of the whole room (skipped cells, '3' rewrites, doors).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "items/EntityItem.h"
#include "level/RoomPlan.h"
#include "tests/support/AsciiLevel.h"

namespace {

// Room (1, 1) of the plan; the code stands at template cell (4, 3) over a floor row.
constexpr int kX0 = 13, kY0 = 11, kRoomIndex = 5;
// Eight rows of ten codes make a room, so this cell is character 3 * 10 + 4 = 34 of the string,
// and the floor row below it is characters 40 to 49.
constexpr int kCodeColumn = 4, kCodeRow = 3;
// This comes to column 13 + 4 = 17 and row 11 + 3 = 14 of the level grid, which is world y 102 -
// 14 = 88.
constexpr int kCellColumn = kX0 + kCodeColumn, kCellRow = kY0 + kCodeRow;

// A view of the filled level for the checks. It holds references only, so it must not outlive the
// level and the list; the tests build it as a temporary.
struct Built {
    Level& level;
    EntityList& list;
    Entity* Tile(int dc = 0, int dr = 0) const {
        // The offsets count from the code's own cell. Rows grow downwards, so dr = -1 is the cell
        // above. The index is not checked against the grid, so offsets have to stay near the room.
        return level.tiles[(kCellRow + dr) * kGridColumns + kCellColumn + dc];
    }
    // Entities of that type anywhere in the list.
    int Count(int32_t type) const {
        int n = 0;
        // Entries are read without a null test, so this is meant for a list that has just been
        // filled and has no gaps.
        for (int i = 0; i < list.count; ++i) n += list.entities[i]->type == type;
        return n;
    }
    // Returns the first match in list order. Null means either that there is no such entity or
    // that the match is not an EntityActive, so callers assert on the result before they read it.
    EntityActive* First(int32_t type) const {
        for (int i = 0; i < list.count; ++i)
            if (list.entities[i]->type == type) return dynamic_cast<EntityActive*>(list.entities[i]);
        return nullptr;
    }
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters and digits. setup may be null; when given, it runs after the defaults are restored
// and before the room is filled. check runs once for each seed.
struct CodeCase {
    const char* name;
    char code;
    int32_t levelNumber;
    std::function<void(Game&, Level&)> setup;
    std::function<void(const Built&)> check;
};

// An empty cell simply gives false, so a check can pass a cell without testing it for null first.
bool IsType(const Entity* t, int32_t type) {
    return t && t->type == type;
}

// Goes by the flags, not the type, so a check need not know which type of block the area uses.
bool IsBlock(const Entity* t) {
    return t && t->isSolid && t->isTerrain;
}

// Each row runs with three seeds, so a check may only demand what holds for any roll. '2', for
// example, accepts an empty cell as well as a plain block. Several codes appear more than once
// because the level number, the sub state or a flag changes what they make.
const CodeCase kCodes[] = {
    {"BlockInTheMines", '1', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsBlock(b.Tile())); }},
    {"SometimesBlock", '2', 1, nullptr,
     [](const Built& b) { EXPECT_TRUE(!b.Tile() || b.Tile()->keepPlain); }},
    {"WaterInTheMines", 'w', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_WATER)); }},
    {"LavaInTheTemple", 'w', 14, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_LAVA)); }},
    {"AcidInTheWorm", 'w', 6, [](Game& g, Level&) { g.wormLevel = 1; },
     [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_ACID)); }},
    {"JawsInTheWater", 'J', 6, nullptr,
     [](const Built& b) {
         // The fish is an entity in the list while the water is a tile in the grid, so both have
         // to be looked up.
         EXPECT_TRUE(IsType(b.Tile(), TYPE_WATER));
         EXPECT_EQ(b.Count(TYPE_JAWS), 1);
     }},
    {"Ladder", 'L', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_LADDER)); }},
    {"ForcefieldInTheIce", 'L', 10, nullptr,
     [](const Built& b) {
         // The same code as the ladder. On level 10 it makes an entity and leaves the grid cell
         // empty.
         EXPECT_EQ(b.Tile(), nullptr);
         EXPECT_EQ(b.Count(TYPE_FORCEFIELD), 1);
     }},
    {"PlainLadder", 'G', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_LADDER)); }},
    {"LadderTop", 'P', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_LADDER_TOP)); }},
    {"LadderToExtend", 'Q', 1, nullptr,
     [](const Built& b) {
         ASSERT_TRUE(IsType(b.Tile(), TYPE_LADDER));
         // The type is the same as a plain ladder's; only the mark in timer tells that this one is
         // still to be extended.
         EXPECT_EQ(AsFloorTile(b.Tile())->timer, kLadderExtendMark);
     }},
    {"Spikes", 's', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_SPIKES)); }},
    {"Floor40", 'B', 1, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_FLOOR_40)); }},
    {"ShopProperty", '.', 1, nullptr,
     [](const Built& b) {
         ASSERT_NE(AsFloorTile(b.Tile()), nullptr);
         EXPECT_TRUE(AsFloorTile(b.Tile())->isShopProperty);
     }},
    {"StoneInTheMines", 'v', 1, nullptr,
     [](const Built& b) {
         ASSERT_TRUE(IsType(b.Tile(), TYPE_FLOOR_86));
         EXPECT_TRUE(b.Tile()->keepPlain);
     }},
    {"PushBlock", '4', 1, nullptr,
     [](const Built& b) {
         // A push block moves, so it belongs to the entity list and its cell stays empty.
         EXPECT_EQ(b.Tile(), nullptr);
         EXPECT_EQ(b.Count(TYPE_PUSH_BLOCK), 1);
     }},
    {"FallingBlock", 'f', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_FALLING_BLOCK), 1); }},
    {"Spring", '~', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_SPRING), 1); }},
    {"TutorialSnakeNeverCobra", 'N', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) {
         // Both counts are needed: a cobra made in addition to the snake would pass the first
         // check alone.
         EXPECT_EQ(b.Count(TYPE_SNAKE), 1);
         EXPECT_EQ(b.Count(TYPE_COBRA), 0);
     }},
    {"VampireOutsideTheTutorial", 'u', 1, nullptr,
     [](const Built& b) { EXPECT_EQ(b.Count(TYPE_VAMPIRE), 1); }},
    {"BatInTheTutorial", 'u', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) { EXPECT_EQ(b.Count(TYPE_BAT), 1); }},
    {"ScorpionInTheMines", ':', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_SCORPION), 1); }},
    {"GiantSpiderWithWebs", 'X', 2, nullptr,
     [](const Built& b) {
         EXPECT_EQ(b.Count(TYPE_GIANTSPIDER), 1);
         EXPECT_EQ(b.Count(TYPE_WEB), 2);
     }},
    {"TutorialDamselFacesLeft", 'D', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) {
         ASSERT_NE(b.First(TYPE_DAMSEL), nullptr);
         EXPECT_TRUE(b.First(TYPE_DAMSEL)->facingLeft);
     }},
    {"CastleGateInItsBlock", 'D', 1, nullptr,
     [](const Built& b) {
         // In the tutorial this code gives a damsel; here the gate comes together with a solid
         // block in the same cell.
         EXPECT_TRUE(IsBlock(b.Tile()));
         EXPECT_EQ(b.Count(TYPE_CASTLE_GATE), 1);
     }},
    {"VaultChestHoldsTheVaultValue", 'E', 3, [](Game&, Level& l) { l.roomKinds[kRoomIndex] = ROOM_VAULT; },
     [](const Built& b) {
         // setup marks room 5 as a vault, and that is the room index passed to the fill, so the
         // chest's value depends on the two matching.
         ASSERT_NE(b.First(TYPE_CHEST), nullptr);
         EXPECT_EQ(b.First(TYPE_CHEST)->value, 1);
     }},
    {"TutorialGoldBar", 'E', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) { EXPECT_EQ(b.Count(TYPE_GOLD_BAR), 1); }},
    {"Gem", 'R', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_GEM_1600), 1); }},
    {"GemSealedInABlock", 'y', 1, nullptr,
     [](const Built& b) {
         // The gem and the block share one cell: the tile is in the grid, the gem in the list.
         EXPECT_TRUE(IsBlock(b.Tile()));
         EXPECT_TRUE(b.Tile()->keepPlain);
         EXPECT_EQ(b.Count(TYPE_GEM_1600), 1);
     }},
    {"MattockSealedInABlock", 'M', 1, nullptr,
     [](const Built& b) {
         EXPECT_TRUE(b.Tile() && b.Tile()->keepPlain);
         EXPECT_EQ(b.Count(TYPE_MATTOCK), 1);
     }},
    {"JetpackSealedInTheIce", 'M', 10, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_JETPACK), 1); }},
    {"AnkhForSale", 'a', 1, nullptr,
     [](const Built& b) {
         EntityActive* ankh = b.First(TYPE_ANKH);
         ASSERT_NE(ankh, nullptr);
         EXPECT_TRUE(ankh->forSale);
         // The item takes over the index of the room being filled, which ties it to its shop.
         EXPECT_EQ(ankh->shopRoom, kRoomIndex);
     }},
    {"TutorialPot", 'a', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) { EXPECT_EQ(b.Count(TYPE_POT), 1); }},
    {"Idol", 'I', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_IDOL), 1); }},
    {"TikiTrapOnLevel20", 'I', 20, nullptr,
     [](const Built& b) {
         // The trap is two cells tall: the code's own cell and the one above it.
         EXPECT_TRUE(IsType(b.Tile(), TYPE_TIKITRAP));
         EXPECT_TRUE(IsType(b.Tile(0, -1), TYPE_TIKITRAP));
     }},
    {"PowderKegInTheMines", '#', 1, nullptr,
     [](const Built& b) {
         // The factory makes a push block that shatters.
         EntityActive* keg = b.First(TYPE_PUSH_BLOCK);
         ASSERT_NE(keg, nullptr);
         EXPECT_TRUE(keg->isFragile);
     }},
    {"BookOfTheDeadElsewhere", '#', 14, nullptr,
     [](const Built& b) { EXPECT_EQ(b.Count(TYPE_BOOKOFDEAD), 1); }},
    {"CeilingTrap", 'C', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_CEILINGTRAP), 1); }},
    {"CoffinHoldsAHiredHandWithoutACoffinCharacter", 'g', 3, nullptr,
     [](const Built& b) {
         EntityActive* coffin = b.First(TYPE_COFFIN);
         ASSERT_NE(coffin, nullptr);
         // The test body sets the coffin character to -1 before the fill, which is what leads to
         // the hired hand. coffinPlaced is cleared there too, so a set flag comes from this fill.
         EXPECT_EQ(coffin->value, 90);
         EXPECT_TRUE(gGame->coffinPlaced);
     }},
    {"ShopSign", 'k', 1, [](Game&, Level& l) { l.shopKind = SHOP_BOMBS; },
     [](const Built& b) {
         ASSERT_TRUE(IsType(b.Tile(), TYPE_SHOP_SIGN));
         EXPECT_TRUE(AsFloorTile(b.Tile())->isShopProperty);
         // The sign is a tile plus one decoration, and the decoration list was cleared beforehand.
         EXPECT_EQ(b.level.decorationCount, 1);
     }},
    {"Lamp", 'l', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_LAMP), 1); }},
    {"ShopFloor", 'b', 1, nullptr,
     [](const Built& b) {
         ASSERT_TRUE(IsType(b.Tile(), TYPE_FLOOR_86));
         EXPECT_TRUE(AsFloorTile(b.Tile())->isShopProperty);
     }},
    {"WantedPosterComesDownWithoutAGrudge", 'W', 1, nullptr,
     [](const Built& b) { EXPECT_EQ(b.level.decorationCount, 0); }},
    {"WantedPosterStaysWithAGrudge", 'W', 1, [](Game& g, Level&) { g.shopkeeperGrudge = 1; },
     [](const Built& b) { EXPECT_EQ(b.level.decorationCount, 5); }},
    {"WalledShopkeeper", '|', 1, nullptr,
     [](const Built& b) {
         // The code's cell is the top-left corner of a 4 by 4 square. Of its 16 cells the 12 on
         // the border are temple blocks, which leaves a 2 by 2 space inside for the shopkeeper.
         int rim = 0;
         for (int dc = 0; dc < 4; ++dc)
             for (int dr = 0; dr < 4; ++dr) rim += IsType(b.Tile(dc, dr), TYPE_BLOCK_TEMPLE);
         EXPECT_EQ(rim, 12);
         ASSERT_NE(b.First(TYPE_SHOPKEEPER), nullptr);
         EXPECT_EQ(b.First(TYPE_SHOPKEEPER)->aiState, 9);
     }},
    {"SpikedBallOnItsChain", '*', 1, nullptr,
     [](const Built& b) {
         EXPECT_EQ(b.Count(TYPE_SPIKEBALL), 1);
         EXPECT_EQ(b.Count(TYPE_SPIKEBALL_CHAIN), 5);
     }},
    {"TutorialChest", 'z', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) { EXPECT_EQ(b.Count(TYPE_CHEST), 1); }},
    {"TutorialCrateOfThree", 'e', 1, [](Game& g, Level&) { g.subState = SUB_TO_TUTORIAL; },
     [](const Built& b) {
         ASSERT_NE(b.First(TYPE_CRATE), nullptr);
         EXPECT_EQ(b.First(TYPE_CRATE)->value, 3);
     }},
    {"GraveInTheJungle", 'h', 6, nullptr, [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_GRAVE)); }},
    {"AltarPairWithItsPicture", 'x', 1, nullptr,
     [](const Built& b) {
         EXPECT_TRUE(IsType(b.Tile(), TYPE_ALTAR));
         // The code stands for two tiles and fills the cell to its right as well, before that
         // cell's own code is read.
         EXPECT_TRUE(IsType(b.Tile(1, 0), TYPE_ALTAR));
         EXPECT_EQ(b.level.decorationCount, 4);
     }},
    {"FloorPairWithItsPicture", 'A', 1, nullptr,
     [](const Built& b) {
         EXPECT_TRUE(IsType(b.Tile(), TYPE_FLOOR_15));
         EXPECT_TRUE(IsType(b.Tile(1, 0), TYPE_FLOOR_15));
         EXPECT_EQ(b.level.decorationCount, 4);
     }},
    {"TreeInTheJungle", 'T', 6, nullptr,
     [](const Built& b) { EXPECT_TRUE(IsType(b.Tile(), TYPE_TREE_TRUNK)); }},
    {"DoorInTheIce", 'T', 10, nullptr,
     [](const Built& b) {
         // The code that plants a tree on level 6 makes a door here, and hidesExit sets it apart
         // from the plain exit.
         ASSERT_TRUE(IsType(b.Tile(), TYPE_EXIT));
         EXPECT_TRUE(AsFloorTile(b.Tile())->hidesExit);
     }},
    {"IndestructibleBlock", 'm', 1, nullptr,
     [](const Built& b) {
         ASSERT_NE(b.Tile(), nullptr);
         EXPECT_TRUE(b.Tile()->indestructible);
     }},
    {"IcePlatform", '-', 1, nullptr, [](const Built& b) { EXPECT_EQ(b.Count(TYPE_ICE_PLATFORM), 1); }},
    {"DamselAndIdolOutsideTheIce", ';', 1, nullptr,
     [](const Built& b) {
         // One code makes two entities, so both are counted.
         EXPECT_EQ(b.Count(TYPE_DAMSEL), 1);
         EXPECT_EQ(b.Count(TYPE_IDOL), 1);
     }},
    {"UnknownCodeDoesNothing", 'j', 1, nullptr,
     [](const Built& b) {
         EXPECT_EQ(b.Tile(), nullptr);
         // The floor row is filled in this room too. That the lists are empty shows that, on this
         // level, the counts in the other rows come from the code and not from the floor.
         EXPECT_EQ(b.list.count, 0);
         EXPECT_EQ(b.level.decorationCount, 0);
     }},
};

// Fills one room from a string of codes. The codes go through a writable buffer because the
// interpreter rewrites some of them in place, and tests can read the result there afterwards.
class FillRoomCodes : public AsciiWorld, public ::testing::WithParamInterface<CodeCase> {
protected:
    void Fill(const char* codes) {
        std::strncpy(buffer, codes, 80);
        // strncpy adds no terminator when the source has 80 characters or more, so the last byte
        // is set by hand.
        buffer[80] = '\0';
        level->FillRoomFromCodes(kDoorNone, kX0, kY0, kRoomIndex, buffer);
    }
    // An open room with a floor row under the code's row and the code in it.
    static std::string RoomWith(char code) {
        std::string room(80, '0');
        // The floor goes in the row below the code, so things that need ground have it at each
        // column.
        for (int c = 0; c < 10; ++c) room[(kCodeRow + 1) * 10 + c] = '1';
        room[kCodeRow * 10 + kCodeColumn] = code;
        return room;
    }
    char buffer[81] = {};
};

TEST_P(FillRoomCodes, MakesWhatTheCodeStandsFor) {
    const CodeCase& c = GetParam();
    // Three fixed seeds give codes with a random part several rolls while keeping failures
    // repeatable.
    for (uint32_t seed : {1u, 2u, 3u}) {
        // Both containers are emptied for each seed, or the counts would include the previous
        // room's entities.
        level->Clear();
        list->Clear();
        game->levelNumber = c.levelNumber;
        game->subState = SUB_NORMAL;
        game->wormLevel = 0;
        game->shopkeeperGrudge = 0;
        game->coffinPlaced = 0;
        if (game->textureManager) game->textureManager->coffinCharacter = -1;
        // Runs after the defaults above so that its values win, whereas fields it leaves alone do
        // not carry over from the previous seed.
        if (c.setup) c.setup(*game, *level);
        // Seeding comes last before the fill, so nothing done during the setup can shift the
        // random numbers it draws.
        SeedRandom(seed);
        const std::string room = RoomWith(c.code);
        Fill(room.c_str());
        // The floor row took its blocks, whatever the code made.
        EXPECT_TRUE(level->tiles[(kCellRow + 1) * kGridColumns + kX0] != nullptr) << c.name;
        c.check(Built{*level, *list});
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, FillRoomCodes, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// Reuses the fill helpers for plain TEST_F tests. These have no parameter, so GetParam must not be
// called in them.
class FillRoomRules : public FillRoomCodes {};

TEST_F(FillRoomRules, AnOpenRoomStaysEmpty) {
    Fill(std::string(80, '0').c_str());
    for (Entity* tile : level->tiles) EXPECT_EQ(tile, nullptr);
    EXPECT_EQ(list->count, 0);
}

TEST_F(FillRoomRules, ACellFilledByAnEarlierCodeIsSkippedWhateverItsCode) {
    // 'A' puts its second tile in the cell to its right, which holds a 'w'.
    std::string room(80, '0');
    // Character 30 is the first cell of row 3 and 31 the one to its right. Codes are read from
    // left to right, so the second tile is already there when the 'w' comes up.
    room[30] = 'A';
    room[31] = 'w';
    Fill(room.c_str());
    // Had the 'w' been carried out, this cell would hold water.
    EXPECT_TRUE(IsType(level->tiles[(kY0 + 3) * kGridColumns + kX0 + 1], TYPE_FLOOR_15));
}

TEST_F(FillRoomRules, ThreesBecomeBlocksOrTheAreasLiquidAboutHalfTheTime) {
    int blocks = 0, liquids = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        level->Clear();
        SeedRandom(seed);
        Fill(std::string(80, '3').c_str());
        for (int i = 0; i < 80; ++i) {
            // The buffer is read after the fill and shows which of the two codes each '3' was
            // turned into.
            EXPECT_TRUE(buffer[i] == '1' || buffer[i] == 'w');
            // Turns the string index into a grid cell: i = 37 is row 3, column 7 of the room.
            const Entity* tile = level->tiles[(kY0 + i / 10) * kGridColumns + kX0 + i % 10];
            ASSERT_NE(tile, nullptr);
            if (tile->type == TYPE_WATER)
                ++liquids;
            else
                ++blocks;
        }
    }
    // 20 seeds of 80 cells make 1600. An even split is about 800 each, and 600 leaves room for
    // chance.
    EXPECT_GT(blocks, 600);
    EXPECT_GT(liquids, 600);
}

TEST_F(FillRoomRules, ADoorInTheTopRowOfRoomsIsTheEntranceAndLowerDownTheExit) {
    std::string room = RoomWith('9');
    std::strcpy(buffer, room.c_str());
    // Rooms are 8 rows high and the first starts at grid row 3. Room 1 is therefore in the top
    // row, while row 27 with room 13 is three rooms further down.
    level->FillRoomFromCodes(kDoorEntrance, kX0, 3, 1, buffer);
    const Entity* entrance = level->tiles[(3 + kCodeRow) * kGridColumns + kCellColumn];
    ASSERT_TRUE(IsType(entrance, TYPE_ENTRANCE));
    EXPECT_EQ(level->entranceX, entrance->x);
    EXPECT_EQ(level->entranceY, entrance->y);
    EXPECT_EQ(entrance->alpha, 0.0f);
    // The fill may have rewritten the buffer, so the codes are copied in again. The level is not
    // cleared in between, which is why the decoration count below covers both doors.
    std::strcpy(buffer, room.c_str());
    level->FillRoomFromCodes(kDoorExit, kX0, 27, 13, buffer);
    const Entity* exit = level->tiles[(27 + kCodeRow) * kGridColumns + kCellColumn];
    ASSERT_TRUE(IsType(exit, TYPE_EXIT));
    EXPECT_EQ(level->exitX, exit->x);
    EXPECT_EQ(level->exitY, exit->y);
    // Each door has its frame; level 1's entrance also has its start gift beside it.
    EXPECT_EQ(level->decorationCount, 2);
    EXPECT_GE(list->count, 1);
}

TEST_F(FillRoomRules, LevelTwentysEntranceStandsHalfACellRightButInItsOwnCell) {
    game->levelNumber = 20;
    std::string room = RoomWith('9');
    room[kCodeRow * 10 + kCodeColumn + 1] = '1';  // the code beside the door still builds
    std::strcpy(buffer, room.c_str());
    level->FillRoomFromCodes(kDoorEntrance, kX0, 27, 13, buffer);
    const int row = 27 + kCodeRow;
    // The entrance is looked up by its whole cell, column 17, although its x is 17.5.
    const Entity* entrance = level->tiles[row * kGridColumns + kCellColumn];
    ASSERT_TRUE(IsType(entrance, TYPE_ENTRANCE));
    EXPECT_FLOAT_EQ(entrance->x, kCellColumn + 0.5f);
    EXPECT_EQ(level->entranceX, entrance->x);
    // The half-cell shift must not claim the neighbouring cell, or the block coded there would be
    // skipped as already filled.
    EXPECT_TRUE(IsBlock(level->tiles[row * kGridColumns + kCellColumn + 1]));
}

TEST_F(FillRoomRules, OnlyTheWormIceAndGoldDoorFramesAreReflective) {
    // Levels 6, 10 and 14 each appear twice, once plain and once with a flag set, so the flag
    // alone has to change the result.
    struct Case {
        const char* area;
        int32_t levelNumber;
        std::function<void(Game&)> setup;
        bool reflective;
    };
    const Case cases[] = {
        {"mines", 2, nullptr, false},
        {"jungle", 6, nullptr, false},
        {"worm", 6, [](Game& g) { g.wormLevel = 1; }, true},
        {"ice caves", 10, nullptr, true},
        {"mothership", 10, [](Game& g) { g.mothership = 1; }, false},
        {"temple", 14, nullptr, false},
        {"city of gold", 14, [](Game& g) { g.cityOfGold = 1; }, true},
        {"hell", 18, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        level->Clear();
        list->Clear();
        game->levelNumber = c.levelNumber;
        // The flags set by an earlier case would otherwise turn later levels into the wrong area.
        game->wormLevel = game->mothership = game->cityOfGold = 0;
        if (c.setup) c.setup(*game);
        std::strcpy(buffer, RoomWith('9').c_str());
        level->FillRoomFromCodes(kDoorExit, kX0, 19, 9, buffer);
        // The door's frame is the first decoration its code makes.
        ASSERT_GE(level->decorationCount, 1);
        const Entity* frame = level->decorations[0];
        EXPECT_EQ(frame->reflective != 0, c.reflective);
    }
}

TEST_F(FillRoomRules, TheShopkeeperFacesTheShopsOpenSide) {
    std::string room = RoomWith('K');
    // Only the cell to the right changes between the two halves, and the left one stays open. Open
    // on the right makes the keeper face right; a block there turns him left.
    room[kCodeRow * 10 + kCodeColumn + 1] = '0';
    Fill(room.c_str());
    EntityActive* keeper = Built{*level, *list}.First(TYPE_SHOPKEEPER);
    ASSERT_NE(keeper, nullptr);
    EXPECT_FALSE(keeper->facingLeft);
    level->Clear();
    list->Clear();
    room[kCodeRow * 10 + kCodeColumn + 1] = '1';
    Fill(room.c_str());
    keeper = Built{*level, *list}.First(TYPE_SHOPKEEPER);
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->facingLeft);
}

TEST_F(FillRoomRules, ASpawnNeverLandsOnAnOccupiedSpot) {
    // The dropped entity is at the centre of the cell, x 17 and y 102 - 14 = 88, exactly where the
    // spawn would go.
    ascii_level::Drop(*list, kCellColumn, 102 - kCellRow);
    const int before = list->count;
    EXPECT_EQ(level->SpawnAtTile(TYPE_SNAKE, kCellColumn, kCellRow), nullptr);
    EXPECT_EQ(list->count, before);
    // The same spot is accepted when the overlap is allowed explicitly, so the refusal above came
    // from the entity in the way.
    EXPECT_NE(level->SpawnAtTileWithOverlap(true, TYPE_SNAKE, kCellColumn, kCellRow), nullptr);
}

TEST_F(FillRoomRules, ASpawnedMonsterStandsOnItsFloorAndFacesAwayFromAWall) {
    // Puts a wall at column 16, the snake's cell at 17 and a floor in row 15.
    Load({"#..", "###"}, kCellColumn - 1, kCellRow);
    Entity* snake = level->SpawnAtTile(TYPE_SNAKE, kCellColumn, kCellRow);
    ASSERT_NE(snake, nullptr);
    // The floor block's centre is at y 87 and its top at 87.5, which equals 102 - 14 - 0.5. The
    // lower edge of the hitbox has to rest there, whatever the snake's height.
    EXPECT_FLOAT_EQ(snake->y - snake->hitboxDown, 102.0f - kCellRow - 0.5f);
    // The wall is on the left, so facing away from it means facing right.
    EXPECT_FALSE(snake->facingLeft);
}

}  // namespace
