// The population passes on small built levels: area-stage chances, block
// tests and decoration adds; diagonal gaps, arrow and crush traps that never
// aim at the entrance, push blocks and powder kegs, the ladder growth, the
// back-wall frames, the coffin character, the arena drop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "level/LevelGenerateSupport.h"
#include "level/RoomPlan.h"
#include "tests/support/AsciiLevel.h"

namespace {

class LevelPasses : public AsciiWorld {
protected:
    // The entrance door tile at a cell, as the room code builds it.
    Entity* PutEntrance(int column, int row) {
        Entity* door = game->CreateEntityAtCell(column, row, TYPE_ENTRANCE, false);
        level->PlaceTile(row * kGridColumns + column, door);
        level->entranceX = door->x;
        level->entranceY = door->y;
        return door;
    }
    // The grid rows the crush traps of level 15 take over 150 seeds on a map
    // loaded at (6, 30), each with its seed; with an entrance, it stands at (5, 30).
    std::vector<std::pair<uint32_t, int>> CrushTrapRows(const std::vector<std::string>& map, bool entrance) {
        std::vector<std::pair<uint32_t, int>> rows;
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            level->Clear();
            list->Clear();
            Load(map, 6, 30);
            if (entrance) PutEntrance(5, 30);
            list->BuildTileLikeBuckets();
            SeedRandom(seed);
            level->PlaceCrushTraps();
            for (int i = 0; i < list->count; ++i)
                if (list->entities[i]->type == TYPE_CRUSHTRAP)
                    rows.emplace_back(seed, GridRowAt(list->entities[i]->y));
        }
        return rows;
    }
    Entity* Tile(int column, int row) const { return level->tiles[row * kGridColumns + column]; }
    static bool IsType(const Entity* e, int32_t type) { return e && e->type == type; }
    int Count(int32_t type) const {
        int n = 0;
        for (int i = 0; i < list->count; ++i) n += list->entities[i]->type == type;
        return n;
    }
    // Keeps the entrance room test away from the map: the plan's entrance is far off.
    void EntranceRoomElsewhere() {
        level->startRoomColumn = 3;
        level->startRoomRow = 3;
    }
};

TEST_F(LevelPasses, RollByAreaStageUsesTheChanceOfTheLevelsPlaceInItsArea) {
    struct Case {
        int32_t level;
        int32_t a, b, c;
        bool always;  // the chance that applies is 1 in 1
    };
    const Case cases[] = {{1, 1, 1000, 1000, true},  {6, 1, 1000, 1000, true}, {3, 1000, 1, 1000, true},
                          {11, 1000, 1, 1000, true}, {4, 1000, 1000, 1, true}, {20, 1000, 1000, 1, true},
                          {16, 1000, 1000, 1, true}, {17, 1, 1000, 1000, true}};
    for (const Case& c : cases) {
        game->levelNumber = c.level;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SeedRandom(seed);
            EXPECT_EQ(level->RollByAreaStage(c.a, c.b, c.c), c.always) << "level " << c.level;
        }
    }
}

TEST_F(LevelPasses, RollByAreaStageWithNoChanceMakesNoDrawOnAnAreasFirstLevels) {
    for (int32_t n : {1, 2, 5, 6, 9, 10, 13, 14, 17, 18}) {
        game->levelNumber = n;
        SeedRandom(9);
        EXPECT_FALSE(level->RollByAreaStage(0, 5, 5));
        const uint32_t next = NextRandom();
        SeedRandom(9);
        EXPECT_EQ(NextRandom(), next) << "level " << n << " drew for a chance of none";
    }
}

TEST_F(LevelPasses, IsBlockClearInFreeAndSolidModes) {
    Load({"....", ".##.", ".#^.", "...."}, 10, 40);
    auto index = [](int c, int r) { return r * kGridColumns + c; };
    EXPECT_TRUE(level->IsBlockClear(index(10, 40), 4, 1, false));
    EXPECT_FALSE(level->IsBlockClear(index(10, 40), 2, 2, false));
    EXPECT_TRUE(level->IsBlockClear(index(11, 41), 2, 1, true));
    EXPECT_FALSE(level->IsBlockClear(index(11, 41), 2, 2, true)) << "spikes never count as filled";
    EXPECT_FALSE(level->IsBlockClear(index(44, 40), 3, 1, false)) << "a block reaching off the grid";
    EXPECT_FALSE(level->IsBlockClear(index(0, 101), 1, 2, false));
    EXPECT_FALSE(level->IsBlockClear(-5, 1, 1, false));
}

TEST_F(LevelPasses, TryAddDecorationTestsTheOverlapBeforeItDrawsAndStopsAtTheCap) {
    ASSERT_TRUE(level->TryAddDecoration(1, 10, 50, 4, 4, TYPE_BG_DECOR, 0, -1, false));
    SeedRandom(4);
    const uint32_t expected = NextRandom();
    SeedRandom(4);
    EXPECT_FALSE(level->TryAddDecoration(1, 10.5f, 50, 4, 4, TYPE_BG_DECOR, 0, -1, false));
    EXPECT_EQ(NextRandom(), expected) << "the overlap test comes before the draw";
    EXPECT_TRUE(level->TryAddDecoration(1, 10.5f, 50, 4, 4, TYPE_BG_DECOR, 0, 26.0f, true));
    EXPECT_FLOAT_EQ(level->decorations[level->decorationCount - 1]->depth, 26.0f);
    EXPECT_FALSE(level->TryAddDecoration(0, 30, 50, 1, 1, TYPE_BG_DECOR, 0, -1, true));
    while (level->decorationCount < kMaxDecorations)
        ASSERT_TRUE(level->TryAddDecoration(1, 30, 50, 1, 1, TYPE_TREE_CANOPY, 0, -1, true));
    EXPECT_FALSE(level->TryAddDecoration(1, 30, 50, 1, 1, TYPE_TREE_CANOPY, 0, -1, true));
    EXPECT_EQ(level->decorationCount, kMaxDecorations);
}

TEST_F(LevelPasses, FillDiagonalGapsClosesOneSideOfEachDiagonal) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        level->Clear();
        Load({"#.", ".#"}, 20, 50);
        SeedRandom(seed);
        level->FillDiagonalGaps();
        const bool right = Tile(21, 50) != nullptr, below = Tile(20, 51) != nullptr;
        EXPECT_TRUE(right != below) << seed;
    }
}

// A fill on top of a step two rows tall would make it a wall no jump
// climbs, and one in a cell whose two open sides meet nowhere else would cut
// the way through it: such a diagonal is filled on its other side, on every
// draw.
TEST_F(LevelPasses, FillDiagonalGapsNeverMakeAWallOrCutAWay) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        int filledColumn, filledRow;  // the cell filled
        int openColumn, openRow;      // the cell over the step, left open
    };
    const Case cases[] = {
        {"the step on the right", {"#.", ".#", ".#"}, 20, 51, 21, 50},
        {"the step on the left", {".#", "#.", "#."}, 21, 51, 20, 50},
        {"the end of a crawl under a corner", {"#...", "..#.", ".#..", "...."}, 22, 52, 21, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            level->Clear();
            Load(c.map, 20, 50);
            SeedRandom(seed);
            level->FillDiagonalGaps();
            EXPECT_NE(Tile(c.filledColumn, c.filledRow), nullptr) << seed;
            EXPECT_EQ(Tile(c.openColumn, c.openRow), nullptr) << seed;
        }
    }
}

TEST_F(LevelPasses, FillDiagonalGapsLeavesShopCellsOpen) {
    // Room (1, 1) is a built shop; the diagonal's open cells lie in it.
    level->roomKinds[5] = ROOM_SHOP_BUILT_RIGHT;
    Load({"#.", ".#"}, 20, 13);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        level->FillDiagonalGaps();
        EXPECT_EQ(Tile(21, 13), nullptr);
        EXPECT_EQ(Tile(20, 14), nullptr);
    }
}

// The cells of the arrow traps the pass made, in scan order.
std::vector<int> ArrowTraps(const Level& level) {
    std::vector<int> traps;
    for (int i = 0; i < kGridCells; ++i)
        if (level.tiles[i] && level.tiles[i]->type == TYPE_ARROWTRAP) traps.push_back(i);
    return traps;
}

TEST_F(LevelPasses, AnArrowTrapAimedAtTheEntranceEndsThePassAndKeepsTheEarlierTraps) {
    // Candidates above and below a corridor whose left end is the entrance; the
    // block at (12, 20) is the only one whose line of fire reaches it.
    const std::vector<std::string> map = {
        "..##..##..##..##..##..##..##",
        "......######################",
        "############################",
        "..##..##..##..##..##..##..##",
    };
    EntranceRoomElsewhere();
    constexpr int kAimed = 20 * kGridColumns + 12;
    int cut = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        level->Clear();
        Load(map, 6, 19);
        SeedRandom(seed);
        level->PlaceArrowTraps();
        const std::vector<int> open = ArrowTraps(*level);  // without a door in the corridor
        level->Clear();
        Load(map, 6, 19);
        PutEntrance(6, 20);
        SeedRandom(seed);
        level->PlaceArrowTraps();
        const std::vector<int> withDoor = ArrowTraps(*level);
        std::vector<int> expected;
        bool aimed = false;
        for (int cell : open) {
            if (cell == kAimed) {
                aimed = true;
                break;
            }
            expected.push_back(cell);
        }
        cut += aimed;
        EXPECT_EQ(withDoor, aimed ? expected : open) << "seed " << seed;
    }
    EXPECT_GT(cut, 0) << "no seed aimed a trap at the entrance";
}

TEST_F(LevelPasses, NoCrushTrapSeesTheEntranceFirst) {
    game->levelNumber = 15;
    EntranceRoomElsewhere();
    int elsewhere = 0;
    for (auto [seed, row] :
         CrushTrapRows({"..........", "##########", "..........", "..........", "##########"}, true)) {
        EXPECT_NE(row, 30) << "a crush block in the entrance's corridor, seed " << seed;
        elsewhere += row == 33;
    }
    EXPECT_GT(elsewhere, 0);
}

// A sleeping crush trap is a block a player gets past over its top: in a
// corridor one cell high it would seal the corridor, so it goes only where
// the cell over it and the cells over the floor beside it are open.
TEST_F(LevelPasses, NoCrushTrapStandsInAGapOneHigh) {
    game->levelNumber = 15;
    EntranceRoomElsewhere();
    int onTop = 0;
    // Row 30 is open above; row 32 is a corridor one high between solid rows.
    for (auto [seed, row] : CrushTrapRows({"..........", "##########", "..........", "##########"}, false)) {
        EXPECT_NE(row, 32) << "a crush block sealing the low corridor, seed " << seed;
        onTop += row == 30;
    }
    EXPECT_GT(onTop, 0);
}

TEST_F(LevelPasses, OnlyTheFirstLevelTurnsSomePushBlocksIntoPowderKegs) {
    const std::vector<std::string> map = {"####################", "####################",
                                          "####################"};
    EntranceRoomElsewhere();
    for (int32_t n : {1, 2, 3, 4}) {
        game->levelNumber = n;
        int blocks = 0, kegs = 0;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            level->Clear();
            list->Clear();
            Load(map, 5, 30);
            SeedRandom(seed);
            level->PlacePushBlocks();
            for (int i = 0; i < list->count; ++i) {
                const Entity* e = list->entities[i];
                if (e->type != TYPE_PUSH_BLOCK) continue;
                ++blocks;
                kegs += e->isFragile;
                // The block it replaced has left the grid.
                EXPECT_EQ(level->GetTileAt(e->x, e->y), nullptr);
            }
        }
        EXPECT_GT(blocks, 20) << "level " << n;
        if (n == 1) {
            EXPECT_GT(kegs, 0);
            EXPECT_LT(kegs * 4, blocks);
        } else {
            EXPECT_EQ(kegs, 0) << "level " << n;
        }
    }
}

TEST_F(LevelPasses, ChainBallsHangFiveLinksEach) {
    game->levelNumber = 18;
    EntranceRoomElsewhere();
    level->entranceX = level->entranceY = -100.0f;
    int balls = 0, links = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        level->Clear();
        list->Clear();
        Load({"####################", "####################"}, 5, 30);
        SeedRandom(seed);
        level->PlaceChainBalls();
        balls += Count(TYPE_SPIKEBALL);
        links += Count(TYPE_SPIKEBALL_CHAIN);
    }
    EXPECT_GT(balls, 0);
    EXPECT_EQ(links, 5 * balls);
}

TEST_F(LevelPasses, TikiTrapsNeverStandBesideTheEntrance) {
    game->levelNumber = 8;
    EntranceRoomElsewhere();
    int traps = 0;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        level->Clear();
        Load({"..............", "..............", "..............", "##############"}, 5, 40);
        PutEntrance(10, 42);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->PlaceTikiTraps(45, 60);
        for (int c = 5; c < 19; ++c) {
            if (!IsType(Tile(c, 42), TYPE_TIKITRAP)) continue;
            ++traps;
            EXPECT_NE(c, 9) << seed;
            EXPECT_NE(c, 11) << seed;
        }
    }
    EXPECT_GT(traps, 0);
}

// A tiki trap is two cells tall; standing on the edge of a step it would rise
// three over the floor beside the step, a wall no jump clears. A trap goes
// only where the floor on both sides is as high as its own: on the flat floor,
// on the step's top, in the step's own edge block, never on the step's edge.
TEST_F(LevelPasses, TikiTrapsStandOnlyWhereBothSidesCanJumpThem) {
    game->levelNumber = 8;
    EntranceRoomElsewhere();
    std::set<std::pair<int, int>> bases;  // (column, row) of each trap's base
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        level->Clear();
        // Columns 5..10 stand on row 43 (at row 42); columns 11..18 are a step
        // whose top block is row 42 (stand at row 41).
        Load({"..............", "..............", "..............", "......########", "##############"}, 5,
             39);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->PlaceTikiTraps(45, 60);
        for (int c = 5; c < 19; ++c)
            for (int r = 40; r <= 43; ++r)
                if (IsType(Tile(c, r), TYPE_TIKITRAP) && IsType(Tile(c, r - 1), TYPE_TIKITRAP))
                    bases.insert({c, r});
    }
    EXPECT_FALSE(bases.count({11, 41})) << "on the step's edge, three over the floor beside it";
    EXPECT_TRUE(bases.count({11, 42})) << "the step's edge block itself, two over the floor beside it";
    EXPECT_TRUE(bases.count({10, 42})) << "at the step's foot, as high as the step";
    EXPECT_TRUE(bases.count({14, 41})) << "on the step's top";
}

// Nor beside a ceiling lower than the two cells a jump over it needs: a block
// hanging one over the floor beside the trap would leave a gap one high that
// the trap's top shuts.
TEST_F(LevelPasses, TikiTrapsNeverStandUnderACeilingBesideThem) {
    game->levelNumber = 8;
    EntranceRoomElsewhere();
    std::set<int> columns;  // of the traps based on row 42
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        level->Clear();
        // The floor is row 43; a block hangs at column 9, row 41.
        Load({"..............", "..............", "....#.........", "..............", "##############"}, 5,
             39);
        list->BuildTileLikeBuckets();
        SeedRandom(seed);
        level->PlaceTikiTraps(45, 60);
        for (int c = 5; c < 19; ++c)
            if (IsType(Tile(c, 42), TYPE_TIKITRAP) && IsType(Tile(c, 41), TYPE_TIKITRAP)) columns.insert(c);
    }
    EXPECT_FALSE(columns.count(8)) << "left of the hanging block";
    EXPECT_FALSE(columns.count(10)) << "right of the hanging block";
    EXPECT_TRUE(columns.count(13)) << "on the open floor";
}

// A room may stand a monster on its floor (a city of gold's mummy) before the
// traps are laid. A trap built into its cells would crush it in the first
// step: it is set on the trap's top instead, and the traps fall exactly as
// they do without it.
TEST_F(LevelPasses, ATikiTrapLiftsAMonsterTheRoomStoodWhereItIsBuilt) {
    game->levelNumber = 15;
    EntranceRoomElsewhere();
    std::set<std::pair<uint32_t, int>> traps[2];  // (seed, column) of each trap, with and without the mummy
    int lifted = 0;
    for (int withMummy = 0; withMummy < 2; ++withMummy) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            level->Clear();
            list->Clear();
            // Two floor rows (43 and 44) under open rows; the mummy stands at
            // column 8 on the floor block of row 43.
            Load({"..............", "..............", "..............", "##############", "##############"},
                 5, 40);
            EntityActive* m = nullptr;
            if (withMummy) {
                m = static_cast<EntityActive*>(
                    game->CreateEntity(8.0f, levelgen::CellY(42), TYPE_MUMMY, true));
                ASSERT_NE(m, nullptr);
                m->y = levelgen::CellY(43) + 0.5f + m->hitboxDown + 0.01f;  // on the floor
            }
            list->BuildTileLikeBuckets();
            SeedRandom(seed);
            level->PlaceTikiTraps(45, 60);
            for (int c = 5; c < 19; ++c)
                if (IsType(Tile(c, 42), TYPE_TIKITRAP) || IsType(Tile(c, 43), TYPE_TIKITRAP))
                    traps[withMummy].insert({seed, c});
            if (!m) continue;
            if (m->y > levelgen::CellY(42) + 1.0f) ++lifted;
            for (float ox : {-m->hitboxHalfWidth, 0.0f, m->hitboxHalfWidth})
                for (float oy : {-m->hitboxDown, 0.0f, m->hitboxUp})
                    EXPECT_FALSE(level->IsSolidAt(m->x + ox, m->y + oy, false))
                        << "seed " << seed << ": the mummy is buried at (" << m->x + ox << ", " << m->y + oy
                        << ")";
        }
    }
    EXPECT_GT(lifted, 0) << "no trap was built where the mummy stood";
    EXPECT_EQ(traps[1], traps[0]) << "the traps fall as they do without the mummy";
}

struct LadderCase {
    const char* name;
    int row;        // the marked ladder's row
    int floorRow;   // the floor under it; -1 none
    int bottomRow;  // where the ladder ends
};

TEST_F(LevelPasses, MarkedLaddersGrowDownToOneCellAboveTheirFloor) {
    const LadderCase cases[] = {
        {"two cells above the floor", 40, 43, 41},
        {"right above the floor", 40, 41, 40},
        {"far above the floor", 40, 50, 48},
        {"at the grid's last rows", 97, -1, 100},
    };
    for (const LadderCase& c : cases) {
        level->Clear();
        auto* ladder = AsFloorTile(game->CreateEntityAtCell(20, c.row, TYPE_LADDER, false));
        ASSERT_NE(ladder, nullptr);
        ladder->timer = kLadderExtendMark;
        level->PlaceTile(c.row * kGridColumns + 20, ladder);
        if (c.floorRow >= 0) Load({"#"}, 20, c.floorRow);
        level->ExtendLadders();
        for (int r = c.row; r <= c.bottomRow; ++r)
            EXPECT_TRUE(IsType(Tile(20, r), TYPE_LADDER)) << c.name << " row " << r;
        if (c.bottomRow + 1 < kGridRows && c.bottomRow + 1 != c.floorRow) {
            EXPECT_EQ(Tile(20, c.bottomRow + 1), nullptr) << c.name;
        }
        const Entity* bottom = Tile(20, c.bottomRow);
        ASSERT_NE(bottom, nullptr) << c.name;
        EXPECT_EQ(bottom->frame, levelctx::AtlasCell(bottom, 1)) << c.name;
    }
}

TEST_F(LevelPasses, BackWallsBackEveryBlockAndTakeTheirFramesFromTheirNeighbours) {
    game->levelNumber = 13;  // no scattered extra pieces on temple levels
    Load({"###", "...", ".#."}, 10, 30);
    level->BuildBackWalls();
    for (int c = 10; c <= 12; ++c) EXPECT_NE(level->backTiles[30 * kGridColumns + c], nullptr);
    EXPECT_EQ(level->backTiles[31 * kGridColumns + 10], nullptr);
    const Entity* left = level->backTiles[30 * kGridColumns + 10];
    const Entity* right = level->backTiles[30 * kGridColumns + 12];
    EXPECT_EQ(left->frame, levelctx::AtlasCell(left, 2)) << "only a right neighbour";
    EXPECT_EQ(right->frame, levelctx::AtlasCell(right, 3)) << "only a left neighbour";
    const Entity* alone = level->backTiles[32 * kGridColumns + 11];
    ASSERT_NE(alone, nullptr);
    bool plain = false;
    for (int32_t f : {10, 11, 18, 19}) plain = plain || alone->frame == levelctx::AtlasCell(alone, f);
    EXPECT_TRUE(plain);
}

TEST_F(LevelPasses, TheCoffinCharacterOfASpecialLevelUnlessItIsUnlocked) {
    ASSERT_NE(game->textureManager, nullptr);
    struct Case {
        void (*set)(Game&);
        int32_t level, character;
    };
    const Case cases[] = {{[](Game& g) { g.hauntedCastle = 1; }, 7, 9},
                          {[](Game& g) { g.wormLevel = 1; }, 6, 5},
                          {[](Game& g) { g.spiderLair = 1; }, 3, 13},
                          {[](Game& g) { g.lakeLevel = 1; }, 6, 15},
                          {[](Game& g) { g.yetiCave = 1; }, 10, 12},
                          {[](Game& g) { g.mothership = 1; }, 11, 18},
                          {[](Game&) {}, 16, 14}};
    for (const Case& c : cases) {
        for (bool unlocked : {false, true}) {
            game->NewRun(false);
            game->levelNumber = c.level;
            game->NewLevel();
            c.set(*game);
            game->saveData.charactersUnlocked[c.character - 4] = unlocked;
            game->textureManager->coffinCharacter = -1;
            level->ChooseCoffinCharacter();
            EXPECT_EQ(game->textureManager->coffinCharacter, unlocked ? -1 : c.character) << c.character;
            game->saveData.charactersUnlocked[c.character - 4] = 0;
        }
    }
    // Several players: no coffin.
    game->NewRun(false);
    game->levelNumber = 7;
    game->NewLevel();
    game->hauntedCastle = 1;
    game->joinedPlayers = 2;
    game->textureManager->coffinCharacter = -1;
    level->ChooseCoffinCharacter();
    EXPECT_EQ(game->textureManager->coffinCharacter, -1);
    game->joinedPlayers = 1;
}

TEST_F(LevelPasses, TheMinesRollForACoffinOnlyAsTheFirstOfTheFourIsLocked) {
    ASSERT_NE(game->textureManager, nullptr);
    game->levelNumber = 2;
    int set = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        game->textureManager->coffinCharacter = -1;
        SeedRandom(seed);
        level->ChooseCoffinCharacter();
        const int32_t ch = game->textureManager->coffinCharacter;
        EXPECT_TRUE(ch == -1 || ch == 6 || ch == 8 || ch == 10 || ch == 11) << ch;
        set += ch != -1;
    }
    EXPECT_GT(set, 0);
    EXPECT_LT(set, 40);  // about 1 in 51
    for (int32_t ch : {6, 8, 10, 11}) game->saveData.charactersUnlocked[ch - 4] = 1;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        game->textureManager->coffinCharacter = -1;
        SeedRandom(seed);
        level->ChooseCoffinCharacter();
        EXPECT_EQ(game->textureManager->coffinCharacter, -1);
    }
    for (int32_t ch : {6, 8, 10, 11}) game->saveData.charactersUnlocked[ch - 4] = 0;
}

TEST_F(LevelPasses, AnArenaDropNeedsAFloorCell) {
    level->SpawnArenaDrop();
    EXPECT_EQ(list->count, 0);
    Load({"................", "################"}, 2, 5);
    SeedRandom(2);
    level->SpawnArenaDrop();
    ASSERT_EQ(Count(TYPE_CRATE), 1);
    for (int i = 0; i < list->count; ++i) {
        if (list->entities[i]->type == TYPE_CRATE) {
            EXPECT_EQ(static_cast<EntityActive*>(list->entities[i])->value, 1);
        }
    }
}

}  // namespace
