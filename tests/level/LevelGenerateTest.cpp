// Whole levels from the driver over many seeds, for every area and special
// level: built without a fault, both doors present where the level says and
// joined by open cells, the border whole, the lists within their capacities,
// and the same seed giving the same level twice.
#include <gtest/gtest.h>

#include <queue>
#include <string>
#include <vector>

#include "engine/TextureManager.h"
#include "engine/TextureTable.h"
#include "level/EntityBackground.h"
#include "level/RoomPlan.h"
#include "tests/support/AsciiLevel.h"
#include "tools/devlib/LevelGenerateMap.h"
#include "tools/devlib/LevelGenerateRequest.h"
#include "tools/devlib/LevelReach.h"

namespace {

using levelgen::LevelRequest;

struct AreaCase {
    const char* name;
    LevelRequest request;
    int seeds;
    bool joinsDoors = false;  // the area's rooms are its own (not yet borrowed ones)
};

LevelRequest Request(int32_t level, void (*set)(LevelRequest&) = nullptr) {
    LevelRequest r;
    r.level = level;
    if (set) set(r);
    return r;
}

const AreaCase kAreas[] = {
    {"Mines1", Request(1), 40, true},
    {"Mines2", Request(2), 40, true},
    {"Mines3", Request(3), 40, true},
    {"Mines4", Request(4), 40, true},
    {"DarkMines", Request(3, [](LevelRequest& r) { r.dark = true; }), 10},
    {"LockedChestMines", Request(2, [](LevelRequest& r) { r.lockedChest = true; }), 10},
    {"Tutorial1", Request(1, [](LevelRequest& r) { r.tutorial = true; }), 10},
    {"Tutorial2", Request(2, [](LevelRequest& r) { r.tutorial = true; }), 10},
    {"Tutorial3", Request(3, [](LevelRequest& r) { r.tutorial = true; }), 10},
    {"Jungle5", Request(5), 15},
    {"Jungle7", Request(7), 15},
    {"Market", Request(6, [](LevelRequest& r) { r.market = true; }), 10},
    {"Castle", Request(7, [](LevelRequest& r) { r.castle = true; }), 10},
    {"Lake", Request(6, [](LevelRequest& r) { r.lake = true; }), 10},
    {"Restless", Request(6, [](LevelRequest& r) { r.restless = true; }), 10},
    {"Worm", Request(6, [](LevelRequest& r) { r.worm = true; }), 10},
    {"Ice9", Request(9), 15},
    {"Ice12", Request(12), 10},
    {"Mothership", Request(11, [](LevelRequest& r) { r.mothership = true; }), 10},
    {"Yeti", Request(10, [](LevelRequest& r) { r.yetiCave = true; }), 10},
    {"Temple13", Request(13), 15},
    {"Temple14", Request(14), 10},
    {"Temple15", Request(15), 10},
    {"CityOfGold", Request(15, [](LevelRequest& r) { r.cityOfGold = true; }), 10},
    {"Level16", Request(16), 10},
    {"Hell17", Request(17), 10},
    {"Hell19", Request(19), 10},
    {"Hell20", Request(20), 10},
};

class LevelGenerate : public AsciiWorld, public ::testing::WithParamInterface<AreaCase> {
protected:
    void Generate(LevelRequest request, uint32_t seed) {
        request.seed = seed;
        levelgen::GenerateRequestedLevel(*game, request);
        // The plan may have turned the level into a special one (a lake, a yeti cave).
        const bool ice = game->levelNumber >= 9 && game->levelNumber <= 12;
        rows = 38;
        if (game->wormLevel || game->levelNumber == 16)
            rows = kGridRows;
        else if (game->lakeLevel)
            rows = 46;
        else if (ice)
            rows = 70;
        rightBorder = game->wormLevel ? 23 : 43;
        openBottom = ice && !game->wormLevel;
    }
    int rows = 38;         // grid rows of the bordered area
    int rightBorder = 43;  // first column of the right border
    bool openBottom = false;
    std::vector<std::string> Map(int rows) const { return levelgen::RenderLevelMap(*level, list, rows); }

    // Open cells (no solid tile) join the two points, four ways, within the rows.
    bool Joined(float fromX, float fromY, float toX, float toY, int rows) const {
        const int start = GridIndexAt(fromX, fromY), goal = GridIndexAt(toX, toY);
        if (start == kNoCell || goal == kNoCell) return false;
        std::vector<uint8_t> seen(kGridCells, 0);
        std::queue<int> open;
        open.push(start);
        seen[start] = 1;
        while (!open.empty()) {
            const int i = open.front();
            open.pop();
            if (i == goal) return true;
            const int c = i % kGridColumns, r = i / kGridColumns;
            const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= kGridColumns || n[1] < 0 || n[1] >= rows) continue;
                const int j = n[1] * kGridColumns + n[0];
                const Entity* tile = level->tiles[j];
                if (seen[j] || (tile && tile->isSolid && j != goal)) continue;
                seen[j] = 1;
                open.push(j);
            }
        }
        return false;
    }
};

TEST_P(LevelGenerate, BuildsAWholeLevelOnEverySeed) {
    const AreaCase& area = GetParam();
    int joined = 0;
    for (uint32_t seed = 1; seed <= static_cast<uint32_t>(area.seeds); ++seed) {
        SCOPED_TRACE(std::string(area.name) + " seed " + std::to_string(seed));
        Generate(area.request, seed);
        // Level 20's entrance stands half a cell right of its cell's centre, on
        // the cell's edge: look a little left of the point.
        const Entity* entrance = level->GetTileAt(level->entranceX - 0.25f, level->entranceY);
        const Entity* exit = level->GetTileAt(level->exitX, level->exitY);
        ASSERT_NE(entrance, nullptr);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(entrance->type, TYPE_ENTRANCE);
        EXPECT_EQ(exit->type, TYPE_EXIT);
        // A player stands in a door only on the floor beneath it.
        EXPECT_NE(FloorAt(level->exitX, level->exitY - 1.0f), nullptr) << "the exit floats";
        if (level->altExitY > 0.0f)
            EXPECT_NE(FloorAt(level->altExitX, level->altExitY - 1.0f), nullptr) << "the second exit floats";
        EXPECT_LE(list->count, kEntityListCapacity);
        EXPECT_LE(level->decorationCount, kMaxDecorations);
        // The back wall and every tiled panel repeat their picture once per
        // cell-size / 64 tiles.
        int tiled = 0;
        for (int i = 0; i < level->decorationCount; ++i) {
            const auto* d = dynamic_cast<const EntityBackground*>(level->decorations[i]);
            if (!d || d->textureMode != 1) continue;
            ++tiled;
            ASSERT_NE(d->texture, nullptr) << "a tiled piece of type " << d->type << " has no texture";
            EXPECT_FLOAT_EQ(d->uvRect[0], 0.0f);
            EXPECT_FLOAT_EQ(d->uvRect[1], 0.0f);
            EXPECT_FLOAT_EQ(d->uvRect[2], d->width / static_cast<float>(d->texture->cellWidth / 64))
                << d->type;
            EXPECT_FLOAT_EQ(d->uvRect[3], d->height / static_cast<float>(d->texture->cellHeight / 64))
                << d->type;
        }
        EXPECT_GE(tiled, 1) << "no back wall";
        EXPECT_LE(level->tileLikeCount, kMaxTileLikeEntities);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                const bool side = c < 3 || (c >= rightBorder && c < rightBorder + 3);
                const bool top = r < 3;
                const bool bottom = r >= rows - 3 && !openBottom;
                if (!side && !top && !bottom) continue;
                const Entity* wall = level->tiles[r * kGridColumns + c];
                ASSERT_TRUE(wall && wall->type == TYPE_BORDER_WALL && wall->indestructible)
                    << "cell " << c << "," << r << " holds " << (wall ? wall->type : -1);
            }
        }
        // A few rooms of the library need a bomb or a rope to pass; most levels
        // of the mines join their doors with open cells alone.
        if (area.joinsDoors && Joined(level->entranceX, level->entranceY, level->exitX, level->exitY, rows))
            ++joined;
    }
    if (area.joinsDoors) {
        EXPECT_GE(joined * 4, area.seeds * 3)
            << area.name << ": only " << joined << " of " << area.seeds << " levels join their doors";
    }
}

TEST_P(LevelGenerate, TheSameSeedGivesTheSameLevel) {
    const AreaCase& area = GetParam();
    for (uint32_t seed : {3u, 77u}) {
        Generate(area.request, seed);
        const std::vector<std::string> first = Map(kGridRows);
        const int entities = list->count, decorations = level->decorationCount;
        std::vector<int32_t> kinds(level->roomKinds, level->roomKinds + kRoomCount);
        Generate(area.request, seed);
        EXPECT_EQ(Map(kGridRows), first) << area.name << " seed " << seed;
        EXPECT_EQ(list->count, entities) << area.name;
        EXPECT_EQ(level->decorationCount, decorations) << area.name;
        EXPECT_EQ(std::vector<int32_t>(level->roomKinds, level->roomKinds + kRoomCount), kinds) << area.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, LevelGenerate, ::testing::ValuesIn(kAreas),
                         [](const auto& info) { return std::string(info.param.name); });

class LevelGenerateRules : public LevelGenerate {};

TEST_F(LevelGenerateRules, TheDoorsStandOnSupportBlocks) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Generate(Request(2), seed);
        const EntityFloor* underEntrance = FloorAt(level->entranceX, level->entranceY - 1.0f);
        const EntityFloor* underExit = FloorAt(level->exitX, level->exitY - 1.0f);
        ASSERT_NE(underEntrance, nullptr) << seed;
        EXPECT_TRUE(underEntrance->isDoorSupport) << seed;
        ASSERT_NE(underExit, nullptr) << seed;
        EXPECT_TRUE(underExit->isDoorSupport) << seed;
    }
}

// Level 20's entrance stands half a cell right of its cell's centre; it is the
// tile of its code's own cell, and the checks that look for it there find it:
// the level keeps one entrance, and the search from it starts in that cell.
TEST_F(LevelGenerateRules, LevelTwentyKeepsOneEntranceInItsCodesCell) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Generate(Request(20), seed);
        std::vector<int> entrances;
        for (int i = 0; i < kGridCells; ++i)
            if (level->tiles[i] && level->tiles[i]->type == TYPE_ENTRANCE) entrances.push_back(i);
        ASSERT_EQ(entrances.size(), 1u) << "seed " << seed;
        const int cell = DoorCellIndexAt(level->entranceX, level->entranceY);
        EXPECT_EQ(cell, entrances[0]) << "seed " << seed;
        EXPECT_FLOAT_EQ(level->entranceX, static_cast<float>(cell % kGridColumns) + 0.5f) << "seed " << seed;
        int column = 0, row = 0, exitColumn = 0, exitRow = 0;
        levelgen::DoorCells(*level, column, row, exitColumn, exitRow);
        EXPECT_EQ(row * kGridColumns + column, entrances[0]) << "seed " << seed;
    }
}

TEST(DoorCell, APointHalfACellRightOfTheCentreIsStillTheDoorsCell) {
    const float y = 102.0f - 30.0f;
    EXPECT_EQ(DoorCellIndexAt(22.0f, y), 30 * kGridColumns + 22);
    EXPECT_EQ(DoorCellIndexAt(22.5f, y), 30 * kGridColumns + 22);
    EXPECT_EQ(DoorCellIndexAt(21.6f, y), 30 * kGridColumns + 22);
    EXPECT_EQ(DoorCellIndexAt(-3.0f, y), kNoCell);
}

TEST_F(LevelGenerateRules, LevelTwoAlwaysHasAShopRoomWhenASideRoomFits) {
    int built = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Generate(Request(2), seed);
        for (int32_t kind : level->roomKinds)
            built += (kind >= ROOM_SHOP_BUILT_LEFT &&
                      kind <= ROOM_SHOP_BUILT_LEFT + static_cast<int32_t>(SHOP_TUTORIAL)) ||
                     kind >= ROOM_SHOP_BUILT_RIGHT;
        for (int32_t kind : level->roomKinds) {
            EXPECT_NE(kind, ROOM_SHOP_RIGHT) << "an unbuilt shop is left in the plan";
            EXPECT_NE(kind, ROOM_SHOP_LEFT) << "an unbuilt shop is left in the plan";
        }
    }
    EXPECT_GE(built, 25);
}

TEST_F(LevelGenerateRules, ASeventhLevelHidesAnExitInTheJungleOncePerRun) {
    Generate(Request(7), 5);
    EXPECT_TRUE(game->jungleHiddenDoorPlaced);
    EXPECT_NE(level->altExitX, 0.0f);
    const EntityFloor* hiding = FloorAt(level->altExitX, level->altExitY);
    ASSERT_NE(hiding, nullptr);
    EXPECT_TRUE(hiding->hidesExit);
    EXPECT_TRUE(hiding->keepPlain);
}

// The border's inner faces: the side columns hang the side-face strip (the
// decoration's own frame) into the field, the top and bottom rows the seam
// that runs along a row, so no row of tabs stands over the bottom row of the
// level or shows through a liquid there.
TEST_F(LevelGenerateRules, TheBorderFacesFollowTheirSide) {
    // Frames of the border's sheet, as cells of the tile atlas.
    const int32_t kSideFace = TileAtlasCell(419, 2), kRowFace = TileAtlasCell(419, 13);
    const struct {
        const char* name;
        LevelRequest request;
    } kLevels[] = {
        {"mines", Request(1)},
        {"lake", Request(6, [](LevelRequest& r) { r.lake = true; })},
        {"hell", Request(20)},
    };
    for (const auto& l : kLevels) {
        SCOPED_TRACE(l.name);
        Generate(l.request, 4);
        auto face = [&](int c, int r) -> const Entity* {
            const Entity* wall = level->tiles[r * kGridColumns + c];
            return wall && wall->type == TYPE_BORDER_WALL ? wall->decorationSlots[0] : nullptr;
        };
        for (int c = 3; c < rightBorder; ++c)
            for (int r : {2, rows - 3}) {
                const Entity* f = face(c, r);
                ASSERT_NE(f, nullptr) << "cell " << c << "," << r;
                EXPECT_EQ(f->type, TYPE_BORDER_WALL_ALT);
                EXPECT_EQ(f->frame, kRowFace) << "cell " << c << "," << r;
            }
        for (int r = 3; r <= rows - 4; ++r)
            for (int c : {2, rightBorder}) {
                const Entity* f = face(c, r);
                ASSERT_NE(f, nullptr) << "cell " << c << "," << r;
                EXPECT_EQ(f->frame, kSideFace) << "cell " << c << "," << r;
            }
    }
}

TEST_F(LevelGenerateRules, TheTutorialHasNoFloorItems) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Generate(Request(1, [](LevelRequest& r) { r.tutorial = true; }), seed);
        for (int i = 0; i < list->count; ++i) {
            EXPECT_NE(list->entities[i]->type, TYPE_SKELETON);
            EXPECT_NE(list->entities[i]->type, TYPE_WEB);
        }
    }
}

}  // namespace
