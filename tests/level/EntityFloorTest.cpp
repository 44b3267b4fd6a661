// EntityFloor's behaviour in the tile passes: autotile frames, liquids that
// level out, drain and settle, tiles that lose their support, the jiggle of
// flesh blocks and the arrow trap's trigger.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/AsciiLevel.h"

namespace {

// Checks floor tiles on small maps drawn as text. Load places a map at a grid column and row,
// where row r lies at world y 102 - r, so a map loaded at row 40 has its top line at y 62. A test
// then updates one tile, calls a tile method, or runs the tile passes, and compares the map read
// back or the tile's fields. The rebuildTileBatch flag is shared with the passes: it makes a step
// a rebuild step, and PlayStep clears it afterwards. The autotile cases are a table of shapes run
// through one parameterized test.
struct AutotileCase {
    std::vector<std::string> map;  // 'x' marks the block under test (itself a block)
    int32_t expected;
    const char* shape;
};

const AutotileCase kAutotileCases[] = {
    {{"...", ".x.", "..."}, 37, "alone"},
    {{"...", "#x#", "..."}, 27, "middle of a row"},
    {{"###", "#x#", "###"}, 8, "surrounded: frame kept"},
    {{".##", "#x#", "###"}, 9, "up-left corner open"},
    {{"##.", "#x#", "###"}, 10, "up-right corner open"},
    {{".#.", "#x#", ".#."}, 33, "all four corners open"},
    {{"...", "#x#", "###"}, 29, "top edge"},
    {{"...", ".x#", ".##"}, 28, "top-left outer corner"},
    {{"###", "#x#", "..."}, 45, "bottom edge"},
    {{".#.", ".x.", ".#."}, 35, "middle of a column"},
    {{"...", ".x.", ".#."}, 47, "top of a column"},
    {{"...", "#x.", "..."}, 39, "right end of a row"},
};

class AutotileFrames : public AsciiWorld, public ::testing::WithParamInterface<AutotileCase> {};

TEST_P(AutotileFrames, FirstUpdatePicksTheFrameOfTheShape) {
    const AutotileCase& c = GetParam();
    std::vector<std::string> map = c.map;
    // The mark only shows a reader which block is tested; in the loaded level it must be a block
    // like the others.
    for (std::string& row : map)
        for (char& ch : row)
            if (ch == 'x') ch = '#';
    Load(map, 20, 40);
    for (Entity* tile : level->tiles) {
        if (!tile) continue;
        tile->keepSprite = 1;
        tile->firstUpdate = 1;
        // Frame 8 is also what the surrounded case expects, so that case shows that the update
        // left the frame alone.
        tile->SetFrame(8);
    }
    // The map starts at column 20, row 40, so its middle cell is column 21, row 41, which is y 61.
    EntityFloor* centre = FloorAt(21, 61);
    ASSERT_NE(centre, nullptr);
    centre->Update();
    EXPECT_EQ(centre->frame, levelctx::AtlasCell(centre, c.expected)) << c.shape;
    EXPECT_FALSE(centre->firstUpdate);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AutotileFrames, ::testing::ValuesIn(kAutotileCases));

TEST(AutotileTable, ACornerCountsOnlyBetweenPresentSides) {
    // Up missing: the up-left corner is ignored, the down corners are not.
    uint8_t missing[8] = {};
    missing[SIDE_UP] = 1;
    missing[SIDE_UP_LEFT] = 1;
    // 29 is also the top edge's frame in the table above, so the flagged up-left corner changed
    // nothing.
    EXPECT_EQ(EntityFloor::AutotileFrame(missing, 8, TYPE_BLOCK_MINES, false), 29);
    missing[SIDE_DOWN_LEFT] = 1;
    EXPECT_EQ(EntityFloor::AutotileFrame(missing, 8, TYPE_BLOCK_MINES, false), 48);
    missing[SIDE_DOWN_RIGHT] = 1;
    EXPECT_EQ(EntityFloor::AutotileFrame(missing, 8, TYPE_BLOCK_MINES, false), 25);
    uint8_t pad[8] = {};
    pad[SIDE_UP] = 1;
    EXPECT_EQ(EntityFloor::AutotileFrame(pad, 8, TYPE_MOTHERSHIP_BLOCK, true), 3);
}

// One play step as the frame sees it: the batch rebuild clears the request
// once the step is drawn.
void PlayStep(Game& game, Level& level) {
    // The flag is cleared after the passes, not before, so that a request set by the caller still
    // reaches them.
    level.RunTilePasses();
    game.rebuildTileBatch = 0;
}

TEST_F(AsciiWorld, ATallerColumnOfWaterLevelsOutWithItsNeighbours) {
    Load(
        {
            "#W..#",
            "#WWW#",
            "#####",
        },
        10, 40);
    game->rebuildTileBatch = 0;
    for (int i = 0; i < 4; ++i) PlayStep(*game, *level);
    // Four water tiles become three: the one on top is gone, and the row below now shows its
    // surface as 'w'.
    EXPECT_EQ(Map(), (std::vector<std::string>{"#...#", "#www#", "#####"}));
}

TEST_F(AsciiWorld, WaterWithoutAFloorDrainsInARebuildStep) {
    Load(
        {
            "#WWW#",
            "#W#.#",
            "#####",
        },
        10, 40);
    game->rebuildTileBatch = 1;
    PlayStep(*game, *level);
    for (int i = 0; i < 3; ++i) {
        // PlayStep clears the flag, so it has to be set again for each step that should drain.
        game->rebuildTileBatch = 1;
        PlayStep(*game, *level);
    }
    // The right tile has nothing under it and goes, and with it the row it
    // held up; the tile walled in below stays and shows the surface.
    EXPECT_EQ(Map(), (std::vector<std::string>{"#...#", "#w#.#", "#####"}));
}

TEST_F(AsciiWorld, LakeWaterAtOrBelowTheWaterLineNeverDrains) {
    game->levelNumber = 6;
    game->lakeLevel = 1;
    // The tile has no floor and no walls, so only the lake rule can keep it in a rebuild step.
    Load({"W"}, 10, 30);  // y 72, nothing around it
    game->rebuildTileBatch = 1;
    level->RunTilePasses();
    EXPECT_NE(level->GetTileAt(10, 72), nullptr);
}

TEST_F(AsciiWorld, SurfaceWavesStayBoundedAndSettle) {
    Load(
        {
            "#WWWWW#",
            "#######",
        },
        10, 40);
    game->rebuildTileBatch = 0;
    PlayStep(*game, *level);  // surface frames
    EntityFloor* middle = FloorAt(13, 62);
    ASSERT_TRUE(middle && middle->frame == levelctx::AtlasCell(middle, kWaterSurfaceFrame));
    middle->DisturbLiquid(3, 0.4f);
    // Takes the largest height, up or down, over the whole surface from column 11 to 15, so a wave
    // that has left the middle tile still counts.
    auto maxHeight = [&] {
        float m = 0.0f;
        for (int c = 11; c <= 15; ++c)
            for (float h : FloorAt(static_cast<float>(c), 62)->waveHeights) m = std::max(m, std::fabs(h));
        return m;
    };
    float peak = 0.0f;
    for (int step = 0; step < 1500; ++step) {
        PlayStep(*game, *level);
        const float m = maxHeight();
        // The limit lies just above the 0.4 push, so a wave that feeds itself stops the test at
        // the step where it grows.
        ASSERT_LE(m, 0.5f) << "step " << step;
        peak = std::max(peak, m);
        middle->timer = 0;  // keep the surface's own bubbles out of the measure
    }
    // Without this lower bound, a disturbance that did nothing would pass the settling check.
    EXPECT_GT(peak, 0.1f) << "the wave spread";
    EXPECT_LT(maxHeight(), 0.01f) << "and died down";
}

TEST_F(AsciiWorld, DisturbanceSpillsIntoTheNeighbourAtTheEdgeColumns) {
    Load({"WW"}, 10, 40);
    EntityFloor* left = FloorAt(10, 62);
    EntityFloor* right = FloorAt(11, 62);
    // Column 7 is the tile's last. The push goes in full to it and to the next column, which is
    // column 0 of the right tile, and a third of it, 0.1, reaches the column on either side of
    // that pair.
    left->DisturbLiquid(7, 0.3f);
    EXPECT_FLOAT_EQ(left->waveHeights[7], 0.3f);
    EXPECT_FLOAT_EQ(left->waveHeights[6], 0.1f);
    EXPECT_FLOAT_EQ(right->waveHeights[0], 0.3f);
    EXPECT_FLOAT_EQ(right->waveHeights[1], 0.1f);
    left->DisturbLiquid(8, 1.0f);  // columns past 7 are ignored
    EXPECT_FLOAT_EQ(left->waveHeights[7], 0.3f);
}

TEST_F(AsciiWorld, TilesThatLoseTheirSupportCollapse) {
    Load(
        {
            "^.^",
            "#..",
        },
        10, 40);
    // The left spikes stand on a block and stay; the right ones have an empty cell below and go in
    // one step.
    PlayStep(*game, *level);
    EXPECT_EQ(Map(), (std::vector<std::string>{"^..", "#.."}));
    int rubble = 0;
    for (int i = 0; i < list->count; ++i)
        rubble += list->entities[i] && list->entities[i]->type == TYPE_RUBBLE;
    EXPECT_GE(rubble, 4) << "the collapsed spikes left rubble";
}

TEST_F(AsciiWorld, AJiggleOfPointFourReachesTheNeighboursAtHalfAndStops) {
    Load({"FFFF"}, 10, 40);
    // The jiggle depends on the distance to the camera, so the camera is put beside the tiles
    // first.
    camera->x = 11.0f;
    camera->y = 62.0f;
    FloorAt(10, 62)->Jiggle(0.4f);
    EXPECT_FLOAT_EQ(FloorAt(10, 62)->jiggleGrids[0][2][2], 0.4f);
    EXPECT_FLOAT_EQ(FloorAt(10, 62)->jiggleGrids[2][2][2], 0.4f);
    EXPECT_FLOAT_EQ(FloorAt(11, 62)->jiggleGrids[0][2][2], 0.2f);
    // The neighbour got half of 0.4. Another halving would give 0.1 here, but the spread ends
    // before this tile.
    EXPECT_FLOAT_EQ(FloorAt(12, 62)->jiggleGrids[0][2][2], 0.0f);
    // Far from the camera nothing jiggles.
    camera->x = 40.0f;
    FloorAt(13, 62)->Jiggle(0.4f);
    EXPECT_FLOAT_EQ(FloorAt(13, 62)->jiggleGrids[0][2][2], 0.0f);
}

TEST_F(AsciiWorld, ArrowTrapFiresForMoversAndRopesInItsBoxOnly) {
    struct {
        float vx;
        int32_t type;
        bool fires;
    } const cases[] = {{0.0f, TYPE_GOLD_NUGGET, false},
                       {0.05f, TYPE_GOLD_NUGGET, true},
                       {0.0f, TYPE_ROPE, true},
                       {0.05f, TYPE_RUBBLE, false}};
    for (const auto& c : cases) {
        // Loading again gives each case a trap that has not been triggered.
        Load({">..#"}, 10, 40);  // n = 2: the box spans x 9.5 .. 12.5
        EntityFloor* trap = FloorAt(10, 62);
        EntityActive* e = ascii_level::Drop(*list, 12.0f, 62.0f, KIND_ITEM, c.type);
        e->velocityX = c.vx;
        trap->Update();
        EXPECT_EQ(trap->triggered, c.fires ? 1 : 0) << c.type << " " << c.vx;
        // An item left behind would still be in the box for the next case.
        list->Clear();
    }
}

TEST_F(AsciiWorld, AnArrowTrapAgainstAWallWatchesOnlyItsOwnCell) {
    Load({">#"}, 10, 40);
    EntityFloor* trap = FloorAt(10, 62);
    // With the wall next to it the box ends at x 10.5. The item's left edge is at 10.6 - 0.05 =
    // 10.55, just outside; moved to 10.3 it is within.
    EntityActive* far = ascii_level::Drop(*list, 10.6f, 62.0f, KIND_ITEM, TYPE_GOLD_NUGGET);
    far->hitboxHalfWidth = 0.05f;
    far->velocityX = 0.1f;
    trap->Update();
    EXPECT_EQ(trap->triggered, 0) << "outside the half-tile box";
    far->x = 10.3f;
    trap->Update();
    EXPECT_EQ(trap->triggered, 1);
}

}  // namespace
