// The floor-item pass and the per-cell population on small built levels: the
// finds that need corner candidates, the levels that never get a floor
// damsel, the entrance room kept free of monsters, the once-per-level giant
// spider and the mines' coffin rooms.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "level/RoomPlan.h"
#include "tests/support/AsciiLevel.h"

namespace {

class FloorPopulation : public AsciiWorld {
protected:
    int Count(int32_t type) const {
        int n = 0;
        for (int i = 0; i < list->count; ++i) n += list->entities[i]->type == type;
        return n;
    }
    void Fresh(int32_t levelNumber) {
        game->NewRun(false);
        game->levelNumber = levelNumber;
        game->NewLevel();
        level->Clear();
        list->Clear();
        level->startRoomColumn = 3;
        level->startRoomRow = 3;
    }
    // A cave of small nooks: many corner cells under a ceiling, in path rooms.
    void BuildNooks() {
        for (int i = 0; i < 16; ++i) level->roomKinds[i] = ROOM_PATH;
        std::vector<std::string> map;
        for (int band = 0; band < 4; ++band) {
            map.push_back("##########################");
            map.push_back("#.#.#.#.#.#.#.#.#.#.#.#.#.");
            map.push_back("##########################");
        }
        Load(map, 4, 4);
        list->BuildTileLikeBuckets();
    }
};

TEST_F(FloorPopulation, FewerThanTwoCornersMeanNoChestNoKeyNoDamsel) {
    Fresh(3);
    game->lockedChestLevel = 1;
    Load({"#.#", "###"}, 10, 20);  // one corner cell
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        list->Clear();
        game->damselShopPlaced = 0;
        SeedRandom(seed);
        level->PlaceFloorItems(45, 37);
        EXPECT_EQ(Count(TYPE_LOCKED_CHEST), 0);
        EXPECT_EQ(Count(TYPE_KEY), 0);
        EXPECT_EQ(Count(TYPE_DAMSEL), 0);
        EXPECT_FALSE(game->lockedChestPlaced);
    }
}

TEST_F(FloorPopulation, TheLockedChestAndItsKeyNeverShareASpot) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Fresh(3);
        game->lockedChestLevel = 1;
        BuildNooks();
        SeedRandom(seed);
        level->PlaceFloorItems(45, 37);
        ASSERT_EQ(Count(TYPE_LOCKED_CHEST), 1) << seed;
        ASSERT_EQ(Count(TYPE_KEY), 1) << seed;
        EXPECT_EQ(Count(TYPE_DAMSEL), 1) << seed;
        EXPECT_TRUE(game->lockedChestPlaced);
        EXPECT_TRUE(game->damselShopPlaced);
    }
}

// Two corner candidates, one of them in a side room, which the chest leaves
// for the other; the key then takes the side room's candidate, whichever of
// the two was drawn first.
TEST_F(FloorPopulation, WithTwoCandidatesTheKeyTakesTheOneTheChestLeft) {
    const std::vector<std::string> pockets = {
        "###.................###",
        "#.#.................#.#",
        "###.................###",
    };
    constexpr float kLeftX = 5.0f, kRightX = 25.0f, kPocketY = 102.0f - 21.0f;
    for (bool sideOnTheLeft : {true, false}) {
        int placed = 0;
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "side room on the left " << sideOnTheLeft << ", seed " << seed);
            Fresh(3);
            game->lockedChestLevel = 1;
            for (int32_t& kind : level->roomKinds) kind = ROOM_PATH;
            const float sideX = sideOnTheLeft ? kLeftX : kRightX;
            level->roomKinds[level->RoomIndexAt(sideX, kPocketY)] = ROOM_SIDE;
            Load(pockets, 4, 20);
            list->BuildTileLikeBuckets();
            SeedRandom(seed);
            level->PlaceFloorItems(45, 37);
            const Entity* chest = nullptr;
            const Entity* key = nullptr;
            for (int i = 0; i < list->count; ++i) {
                if (list->entities[i]->type == TYPE_LOCKED_CHEST) chest = list->entities[i];
                if (list->entities[i]->type == TYPE_KEY) key = list->entities[i];
            }
            // A pot or a rock may take a pocket before it becomes a candidate.
            if (!game->lockedChestPlaced) {
                EXPECT_EQ(chest, nullptr);
                continue;
            }
            ++placed;
            ASSERT_NE(chest, nullptr);
            ASSERT_NE(key, nullptr) << "a locked chest always has its key";
            EXPECT_NE(std::round(chest->x), sideX) << "the chest stays out of the side room";
            EXPECT_EQ(std::round(key->x), sideX);
            EXPECT_EQ(Count(TYPE_LOCKED_CHEST), 1);
            EXPECT_EQ(Count(TYPE_KEY), 1);
        }
        EXPECT_GT(placed, 12);
    }
}

TEST_F(FloorPopulation, LevelsSixteenAndTwentyGetNoFloorDamselNorSuccubus) {
    for (int32_t n : {16, 20}) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            Fresh(n);
            BuildNooks();
            SeedRandom(seed);
            level->PlaceFloorItems(45, 37);
            EXPECT_EQ(Count(TYPE_DAMSEL), 0) << n;
            EXPECT_EQ(Count(TYPE_SUCCUBUS), 0) << n;
        }
    }
}

TEST_F(FloorPopulation, HellBringsTheSuccubusOnlyWithTheFloorDamsel) {
    int succubi = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Fresh(18);
        BuildNooks();
        SeedRandom(seed);
        level->PlaceFloorItems(45, 37);
        EXPECT_EQ(Count(TYPE_SUCCUBUS), Count(TYPE_DAMSEL));
        succubi += Count(TYPE_SUCCUBUS);
        Fresh(18);
        game->damselShopPlaced = 1;
        BuildNooks();
        SeedRandom(seed);
        level->PlaceFloorItems(45, 37);
        EXPECT_EQ(Count(TYPE_SUCCUBUS), 0);
        EXPECT_EQ(Count(TYPE_DAMSEL), 0);
    }
    EXPECT_GT(succubi, 0);
}

TEST_F(FloorPopulation, TheEntranceRoomGetsNoMonsters) {
    // A cave floor over the top row of rooms, the entrance room in column 1.
    // (The pass reckons a room's last grid row to the room below.)
    std::vector<std::string> map(7, std::string(40, '.'));
    map.push_back(std::string(40, '#'));
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Fresh(4);
        level->startRoomColumn = 1;
        level->startRoomRow = 0;
        Load(map, 3, 3);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->DecorateAndPopulate(1, 38, 46);
        for (int i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            const int column = GridColumnAt(e->x), row = GridRowAt(e->y);
            if (e->kind == KIND_MONSTER && row <= 9) {
                EXPECT_FALSE(column >= 13 && column <= 22)
                    << "seed " << seed << " type " << e->type << " at " << e->x << "," << e->y;
            }
        }
    }
}

TEST_F(FloorPopulation, TheMinesHaveAtMostOneGiantSpiderALevel) {
    // Wide ceilings with room for many spiders.
    std::vector<std::string> map;
    for (int band = 0; band < 4; ++band) {
        map.push_back(std::string(40, '#'));
        for (int r = 0; r < 5; ++r) map.push_back(std::string(40, '.'));
    }
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Fresh(4);
        Load(map, 3, 3);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->DecorateAndPopulate(1, 38, 46);
        EXPECT_LE(Count(TYPE_GIANTSPIDER), 1) << seed;
    }
}

TEST_F(FloorPopulation, AMinesCoffinRoomIsLeftBareWhileTheNextRoomIsPopulated) {
    std::vector<std::string> map(7, std::string(20, '.'));
    map.push_back(std::string(20, '#'));
    int nextRoom = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Fresh(3);
        level->roomKinds[4] = ROOM_COFFIN_SIDE_RIGHT;  // room (0, 1)
        Load(map, 3, 11);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->DecorateAndPopulate(1, 38, 46);
        for (int i = 0; i < list->count; ++i) {
            const int column = GridColumnAt(list->entities[i]->x), row = GridRowAt(list->entities[i]->y);
            if (row < 11 || row > 17) continue;
            EXPECT_GT(column, 12) << "seed " << seed << " type " << list->entities[i]->type;
            nextRoom += column > 12 && column <= 22;
        }
    }
    EXPECT_GT(nextRoom, 0);
}

// Jungle passages one tile high get their floor monsters: the floor-cell
// roll does not wait on the ceiling's.
TEST_F(FloorPopulation, JunglePassagesOneTileHighGetFloorMonsters) {
    std::vector<std::string> map;
    for (int band = 0; band < 6; ++band) {
        map.push_back(std::string(40, '#'));
        map.push_back(std::string(40, '.'));
    }
    map.push_back(std::string(40, '#'));
    int underCeiling = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Fresh(5);
        Load(map, 3, 12);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->DecorateAndPopulate(1, 38, 46);
        for (int i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (e->kind != KIND_MONSTER) continue;
            const bool ceiling = level->IsSolidAt(e->x, e->y + 1.0f, false);
            const bool floor = level->IsSolidAt(e->x, e->y - 1.0f, false);
            underCeiling += ceiling && floor;
        }
    }
    EXPECT_GT(underCeiling, 20) << "floor monsters in passages one tile high over 30 levels";
}

// A shaft between two walls, open above on one side, gets its piece on every
// temple level.
TEST_F(FloorPopulation, TempleShaftsGetTheirPieceOnEveryTempleLevel) {
    // Shafts one tile wide down from an open hall.
    std::vector<std::string> map = {std::string(40, '.'), std::string(40, '.')};
    for (int r = 0; r < 5; ++r) map.push_back("#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.##");
    map.push_back(std::string(40, '#'));
    for (int32_t n : {13, 14, 15, 16}) {
        SCOPED_TRACE(n);
        int pieces = 0;
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            Fresh(n);
            Load(map, 3, 12);
            list->BuildTileLikeBuckets();
            SeedRandom(seed);
            level->DecorateAndPopulate(1, 38, 46);
            for (int32_t i = 0; i < level->decorationCount && i < kMaxDecorations; ++i) {
                const Entity* d = level->decorations[i];
                if (!d || d->type != TYPE_TREE_CANOPY) continue;
                const int column = GridColumnAt(d->x), row = GridRowAt(d->y);
                // The top cell of a shaft: row 14, an odd column of the map.
                pieces += row == 14 && column >= 3 && (column - 3) % 2 == 1;
            }
        }
        EXPECT_GT(pieces, 0);
    }
}

}  // namespace

namespace {

class TunnelPopulation : public FloorPopulation {};

TEST_F(TunnelPopulation, TheTunnelRoomGetsTheCrittersOfTheAreaLeftBehind) {
    struct Case {
        int32_t level;
        int32_t critter;
    };
    for (const Case& c : {Case{2, TYPE_CRITTER_1063}, Case{6, TYPE_CRITTER_1059}, Case{10, TYPE_PENGUIN}}) {
        int critters = 0;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Fresh(c.level);
            Load({".........", ".........", "#########"}, 7, 8);
            SeedRandom(seed);
            level->DecorateTunnel();
            critters += Count(c.critter);
            for (int i = 0; i < list->count; ++i) EXPECT_EQ(list->entities[i]->type, c.critter) << c.level;
        }
        EXPECT_GT(critters, 0) << "level " << c.level;
    }
}

}  // namespace
