// The Level's point and room queries on and just outside the grid's edges,
// the tile-like list and the bucket scan, and what Clear leaves.
#include <gtest/gtest.h>

#include "tests/support/AsciiLevel.h"

namespace {

// One point and the cell index it must give. The string in why is streamed into each check, so a
// failing row of the table names its own rule.
struct PointCase {
    float x, y;
    int expectedIndex;  // kNoCell outside
    const char* why;
};

const PointCase kPointCases[] = {
    {0.0f, 102.0f, 0, "top-left cell"},
    {45.0f, 1.0f, 101 * 46 + 45, "bottom-right cell"},
    {46.0f, 1.0f, kNoCell, "one column right of the last cell"},
    {45.49f, 1.0f, 101 * 46 + 45, "inside the last cell's right half"},
    {45.5f, 50.0f, kNoCell, "the right edge belongs to the column beyond the grid"},
    {-0.6f, 50.0f, kNoCell, "left of column 0 is outside, not the row above's last cell"},
    {-0.5f, 50.0f, 52 * 46 + 0, "the left edge of column 0 is inside"},
    {10.0f, 102.6f, kNoCell, "above row 0"},
    {10.0f, 0.49f, kNoCell, "below row 101"},
    {10.0f, 50.5f, 52 * 46 + 10, "a row boundary belongs to the lower cell"},
    {10.5f, 50.0f, 52 * 46 + 11, "a column boundary belongs to the right cell"},
};

// GoogleTest builds a fresh fixture for each table row, so the blocks one case places are not
// there for the next.
class PointQueries : public AsciiWorld, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointQueries, IndexAndAnswersForEmptyAndFilledCells) {
    const PointCase& c = GetParam();
    // Checked before this test places any tile: the index comes from the point alone, not from
    // what the cell holds.
    EXPECT_EQ(level->CellIndexAt(c.x, c.y), c.expectedIndex) << c.why;
    // Fill every cell with a solid block: the queries answer "solid" exactly
    // where the index is valid, and "empty" outside.
    for (int i = 0; i < kGridCells; ++i) {
        // The index runs along a row first, so the remainder is the column and the quotient the
        // row.
        const ascii_level::Marker centre = ascii_level::CellCentre(i % kGridColumns, i / kGridColumns);
        level->PlaceTile(i, game->CreateEntity(centre.x, centre.y, TYPE_BLOCK, false));
    }
    const bool inside = c.expectedIndex != kNoCell;
    EXPECT_EQ(level->GetTileAt(c.x, c.y) != nullptr, inside) << c.why;
    EXPECT_EQ(level->IsSolidAt(c.x, c.y, true), inside) << c.why;
    EXPECT_EQ(level->IsTileTypeAt(c.x, c.y, TYPE_BLOCK_MINES), inside) << c.why;
    // Outside the grid the expected tile is null, so there is no listIndex to read. Inside, every
    // cell holds a block, and only listIndex tells the right one from a neighbour.
    if (inside) {
        EXPECT_EQ(level->GetTileAt(c.x, c.y)->listIndex, c.expectedIndex) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(GridEdges, PointQueries, ::testing::ValuesIn(kPointCases));

TEST_F(AsciiWorld, CellQueriesOutsideTheIndexRangeAnswerEmpty) {
    // The picture's first character lands on column 44, row 101, so the two characters fill the
    // grid's last two cells, 4690 and 4691.
    Load({"#I"}, 44, 101);
    EXPECT_TRUE(level->IsSolidCell(101 * 46 + 44));
    EXPECT_TRUE(level->IsIceBlockCell(101 * 46 + 45));
    // kGridCells is the first index past the end, directly after the filled ice cell, and the last
    // value lies a whole row further on.
    for (int index : {-1, kNoCell, kGridCells, kGridCells + 46}) {
        EXPECT_FALSE(level->IsSolidCell(index));
        EXPECT_FALSE(level->IsIceBlockCell(index));
        EXPECT_EQ(level->TileAtIndex(index), nullptr);
    }
}

TEST_F(AsciiWorld, KindOfTileQueries) {
    Load(
        {
            "WLA",
            "HT-",
        },
        10, 50);
    // A row's centre is at y = 102 - row: the picture's first line, row 50, is at 52 and its
    // second, row 51, at 51.
    const float y0 = 52.0f, y1 = 51.0f;
    EXPECT_TRUE(level->IsLiquidAt(10, y0));
    EXPECT_TRUE(level->IsLiquidAt(11, y0));
    EXPECT_TRUE(level->IsLiquidAt(12, y0));
    // Column 13 is just past the picture's three columns.
    EXPECT_FALSE(level->IsLiquidAt(13, y0));
    EXPECT_FALSE(level->IsSolidAt(10, y0, true));
    // ClimbableAt answers with a code: 1 for a climbable tile, 0 for nothing, and 2 for a rope in
    // the tests further down. The middle tile of this line is both climbable and a platform; its
    // neighbours are one or the other.
    EXPECT_EQ(level->ClimbableAt(10, y1), 1);
    EXPECT_EQ(level->ClimbableAt(11, y1), 1);
    EXPECT_EQ(level->ClimbableAt(12, y1), 0);
    EXPECT_TRUE(level->IsPlatformAt(11, y1));
    EXPECT_TRUE(level->IsPlatformAt(12, y1));
    EXPECT_FALSE(level->IsPlatformAt(10, y1));
}

struct RoomCase {
    float x, y;
    int expected;
    const char* why;
};

// Rooms are 10 cells wide and 8 high, four to a row, starting at x = 3, y = 99. Only the finished
// index is clamped, not the column: x = 0, y = 50 gives row 6, column -1, so 6 * 4 - 1 = 23. The
// point (20, 3) gives 12 * 4 + 1 = 49, which is cut to 47.
const RoomCase kRoomCases[] = {
    {3.0f, 99.0f, 0, "first cell of room 0"},
    {12.0f, 92.0f, 0, "last cell of room 0"},
    {13.0f, 99.0f, 1, "first cell of room 1"},
    {40.0f, 101.0f, 0, "the top border clamps to 0 whatever the column"},
    {20.0f, 3.0f, 47, "below the plan clamps to 47"},
    {0.0f, 50.0f, 23, "the left border is room column -1 of row 6: the last room of row 5"},
    {42.0f, 4.0f, 47, "the last room"},
};

class RoomQueries : public AsciiWorld, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomQueries, RoomIndexClampsIntoThePlan) {
    const RoomCase& c = GetParam();
    EXPECT_EQ(level->RoomIndexAt(c.x, c.y), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(RoomPlan, RoomQueries, ::testing::ValuesIn(kRoomCases));

TEST_F(AsciiWorld, ShopRoomsByKindAndTheTutorialShop) {
    // Kinds 100 to 108 give the shop kind as kind - 100, and those from 10000 as kind - 10100, so
    // 10103 gives 3 and 10000 gives -100. Kinds 4 and 5 are shops without a shop kind, so -1 alone
    // does not mean "no shop".
    struct {
        int32_t kind;
        bool shop;
        int32_t shopKind;
    } const cases[] = {
        {0, false, -1},   {4, true, -1},     {5, true, -1},       {100, true, 0},   {108, true, 8},
        {109, false, -1}, {9999, false, -1}, {10000, true, -100}, {10103, true, 3},
    };
    for (const auto& c : cases) {
        level->roomKinds[5] = c.kind;  // room column 1, row 1
        const float x = 15.0f, y = 90.0f;
        // The kind was written straight into slot 5, so the checks below mean something only if
        // the point falls in that room.
        ASSERT_EQ(level->RoomIndexAt(x, y), 5);
        EXPECT_EQ(level->IsShopRoomAt(x, y), c.shop) << c.kind;
        EXPECT_EQ(level->ShopKindAt(x, y), c.shopKind) << c.kind;
        // The same place as a cell: y = 90 is row 102 - 90 = 12.
        EXPECT_EQ(level->IsShopRoomAtTile(15, 12), c.shop) << c.kind;
    }
    // Room 7 holds (35, 90): column 3 of row 1. With kind 0 it is no shop by itself, so the answer
    // below comes from the tutorial state and level 3; changing only the level number takes it
    // away.
    level->roomKinds[7] = 0;
    game->subState = SUB_TO_TUTORIAL;
    game->levelNumber = 3;
    EXPECT_TRUE(level->IsShopRoomAt(35.0f, 90.0f));
    game->levelNumber = 2;
    EXPECT_FALSE(level->IsShopRoomAt(35.0f, 90.0f));
}

TEST_F(AsciiWorld, AreaPredicatesFollowTheLevelNumber) {
    // Levels 5 and 8 are both ends of the jungle, with 4 just before it. Levels 0, 4 and 21 belong
    // to none of the four areas.
    struct {
        int32_t level;
        bool jungle, ice, temple, hell;
    } const cases[] = {{0, 0, 0, 0, 0}, {4, 0, 0, 0, 0},  {5, 1, 0, 0, 0},  {8, 1, 0, 0, 0},
                       {9, 0, 1, 0, 0}, {13, 0, 0, 1, 0}, {17, 0, 0, 0, 1}, {21, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        game->levelNumber = c.level;
        EXPECT_EQ(level->IsJungle(), c.jungle) << c.level;
        EXPECT_EQ(level->IsIceCaves(), c.ice) << c.level;
        EXPECT_EQ(level->IsTemple(), c.temple) << c.level;
        EXPECT_EQ(level->IsHell(), c.hell) << c.level;
    }
}

TEST_F(AsciiWorld, SnapToCellFloorsTheVerticalToBelowThePoint) {
    // The height returned is one below the centre of the point's cell: 50.2 lies in the cell
    // centred on 50 and gives 49, while 50.7 lies in the one centred on 51 and gives 50. Outside
    // the grid, x gains 0.5 and y loses 0.5.
    struct {
        float x, y, outX, outY;
    } const cases[] = {
        {10.2f, 50.2f, 10.0f, 49.0f},
        {10.2f, 50.7f, 10.0f, 50.0f},
        {-3.0f, 50.0f, -2.5f, 49.5f},  // outside: shifted, not snapped
    };
    for (const auto& c : cases) {
        // Reset for each case, so a call that wrote nothing could not pass on the previous answer.
        float x = 0, y = 0;
        level->SnapToCell(c.x, c.y, x, y);
        EXPECT_FLOAT_EQ(x, c.outX);
        EXPECT_FLOAT_EQ(y, c.outY);
    }
}

// A tile-like entity of the given type, registered and bucketed.
EntityActive* AddTileLike(EntityList& list, Level& level, float x, float y, int32_t type) {
    EntityActive* e = ascii_level::Drop(list, x, y, KIND_ITEM, type);
    // Half a cell each way makes the entity cover one cell, edge to edge; the edge checks at 20.5
    // and 20.51 depend on it.
    e->hitboxUp = e->hitboxDown = e->hitboxHalfWidth = 0.5f;
    level.AddTileLikeEntity(e);
    return e;
}

TEST_F(AsciiWorld, TileLikeEntitiesBlockOnlyWhenAsked) {
    EntityActive* block = AddTileLike(*list, *level, 20.0f, 60.0f, TYPE_PUSH_BLOCK);
    EntityActive* rope = AddTileLike(*list, *level, 24.0f, 60.0f, TYPE_ROPE);
    // Built after both entities are added, so that the buckets hold them when the queries run.
    list->BuildTileLikeBuckets();
    EXPECT_TRUE(block->isTileLike);
    EXPECT_FALSE(level->IsSolidAt(20.0f, 60.0f, false));
    EXPECT_TRUE(level->IsSolidAt(20.0f, 60.0f, true));
    EXPECT_TRUE(level->IsBlockedAt(20.5f, 60.5f)) << "containment includes the edges";
    EXPECT_FALSE(level->IsBlockedAt(20.51f, 60.0f));
    EXPECT_FALSE(level->IsSolidAt(24.0f, 60.0f, true)) << "a rope never blocks";
    EXPECT_EQ(level->FindRopeAt(24.0f, 60.0f), rope);
    EXPECT_EQ(level->FindTileLikeAt(24.0f, 60.0f), nullptr);
    // The point query does return the push block that the rectangle query below passes over.
    EXPECT_EQ(level->FindTileLikeAt(20.0f, 60.0f), block);
    EXPECT_EQ(level->FindTileLikeInRect(20.0f, 60.0f, 1.0f, 1.0f), nullptr) << "push blocks are left out";
    EXPECT_EQ(level->ClimbableAt(24.0f, 60.0f), 2);
}

TEST_F(AsciiWorld, ARopeBeatsALadderInTheSameSpot) {
    // Row 42 is y = 102 - 42 = 60, so the ladder and the rope share a cell. The ladder alone would
    // give 1.
    Load({"H"}, 30, 42);
    AddTileLike(*list, *level, 30.0f, 60.0f, TYPE_ROPE);
    list->BuildTileLikeBuckets();
    EXPECT_EQ(level->ClimbableAt(30.0f, 60.0f), 2);
}

TEST_F(AsciiWorld, TheTileLikeListFillsTo720AndRemovesByMovingTheLast) {
    std::vector<EntityActive*> added;
    // One more than the list holds, so that the last add meets a full list.
    for (int i = 0; i < kMaxTileLikeEntities + 1; ++i) {
        auto* e = new EntityActive(1.0f, 1.0f);
        added.push_back(e);
        level->AddTileLikeEntity(e);
    }
    EXPECT_EQ(level->tileLikeCount, kMaxTileLikeEntities);
    EXPECT_FALSE(added.back()->isTileLike) << "a full list refuses silently";
    // The last entry moves into the freed slot 3 and its old slot becomes null. The list stays
    // without gaps, but its order changes.
    level->RemoveTileLikeEntity(added[3]);
    EXPECT_EQ(level->tileLikeCount, kMaxTileLikeEntities - 1);
    EXPECT_EQ(level->tileLikeEntities[3], added[kMaxTileLikeEntities - 1]);
    EXPECT_EQ(level->tileLikeEntities[kMaxTileLikeEntities - 1], nullptr);
    added[3]->isTileLike = 0;  // already out of the list
    // These entities were made with new and belong to the test. Nothing else here lowers the count
    // from 719 to 0, so destroying a listed entity must also take it off the list.
    for (EntityActive* e : added) delete e;
    EXPECT_EQ(level->tileLikeCount, 0);
}

TEST_F(AsciiWorld, ClearEmptiesGridsAndDecorationsButKeepsTheTileLikeList) {
    Load({"##", "WW"}, 5, 5);
    level->decorations[0] = new EntityFloor(1, 1);
    level->decorationCount = 1;
    level->roomKinds[3] = 7;
    // altExitX and exitX are both set because Clear treats them differently: the first goes back
    // to 0, the second keeps its value.
    level->altExitX = 4;
    level->exitX = 9;
    EntityActive* block = AddTileLike(*list, *level, 20.0f, 60.0f, TYPE_PUSH_BLOCK);
    level->Clear();
    for (Entity* tile : level->tiles) ASSERT_EQ(tile, nullptr);
    EXPECT_EQ(level->decorations[0], nullptr);
    EXPECT_EQ(level->decorationCount, 0);
    EXPECT_EQ(level->roomKinds[3], 0);
    EXPECT_EQ(level->altExitX, 0.0f);
    EXPECT_EQ(level->exitX, 9.0f);
    EXPECT_EQ(level->tileLikeCount, 1);
    EXPECT_EQ(level->tileLikeEntities[0], block);
}

TEST_F(AsciiWorld, DecorationsAreFoundWithTheirMargin) {
    auto* d = new EntityFloor(10.0f, 10.0f);
    // Put straight into slot 7 without raising decorationCount, so the lookup must not depend on
    // this test having counted it.
    level->decorations[7] = d;
    // With a margin of 0.1, a point 0.6 from the centre is found and one at 0.7 is not, which fits
    // a half width of 0.5 widened by the margin.
    EXPECT_TRUE(level->IsDecorationAt(10.6f, 10.0f, 0.1f));
    EXPECT_FALSE(level->IsDecorationAt(10.7f, 10.0f, 0.1f));
}

}  // namespace
