// The room plan over many seeds: the path from the entrance room to the exit
// room, the side rooms that become shops, the fixed plans of the special
// levels, the special rooms and the level feelings that announce them.
#include <gtest/gtest.h>

#include <queue>
#include <set>

#include "engine/Random.h"
#include "engine/TextItem.h"
#include "engine/TextureManager.h"
#include "interface/UserInterface.h"
#include "level/RoomPlan.h"
#include "tests/support/AsciiLevel.h"

namespace {

// Plans levels seed by seed and checks the finished grid of room kinds, four rooms to a row, along
// with the entrance, the exit and the message shown to the player. A test first prepares an
// emptied level with a seeded generator, then sets the flags of the special level it wants, and
// only then has the rooms planned. Shop and coffin rooms are placed afterwards, on top of a
// finished plan. Ordinary levels are held to rules that must be true of any seed, fixed layouts to
// exact room values. Counters kept across the seeds show that the rarer rooms did turn up.
constexpr int kSeeds = 400;

class RoomPlanWalk : public AsciiWorld {
protected:
    void SetUp() override {
        AsciiWorld::SetUp();
        testing_support::LinkGeneratedData("Localization");  // the feelings are told in words
        // Felt compares the shown message with the text GetString returns, so the strings have to
        // be loaded before a test plans a level.
        game->LoadStrings();
    }
    // A fresh run at the level, the level emptied, the generator seeded.
    void Prepare(int32_t levelNumber, uint32_t seed) {
        // This sets no special-level flag. A test that wants the black market, the worm or the
        // like sets it after this call and before PlanRooms, and the tutorial likewise replaces
        // the SUB_NORMAL given below.
        game->NewRun(false);
        game->levelNumber = levelNumber;
        game->NewLevel();
        game->subState = SUB_NORMAL;
        if (game->textureManager) game->textureManager->coffinCharacter = -1;
        level->Clear();
        game->userInterface->messageLine1[0] = 0;  // the last seed's feeling
        ListenAgain();
        // Seeded last, so that random draws made by the set-up above cannot shift the draws of the
        // plan.
        SeedRandom(seed);
    }
    // Rooms are numbered along the rows: column 2 of row 3 is 3 * 4 + 2 = 14. The row may go past
    // 3 on the deeper plans, as with the worm's row 11, where column 1 is room 45.
    int32_t Room(int column, int row) const { return level->roomKinds[row * 4 + column]; }
    // The level's feeling is the interface's message of the moment.
    bool Felt(const char* key) const {
        // An empty message line counts as no feeling at all. The key is widened character by
        // character, which is enough for plain ASCII keys like the ones used here.
        const UserInterface* ui = game->userInterface;
        const std::wstring wide(key, key + std::char_traits<char>::length(key));
        return ui && ui->messageLine1[0] && std::wstring(ui->messageLine1) == game->GetString(wide.c_str());
    }

    // A route over the plan from the entrance room to the exit room: sideways
    // between planned rooms of a row, down from a drop room to the room below.
    bool ExitReachable(int rows) const {
        // A breadth-first search over room numbers. A room enters the queue only when it is first
        // inserted into the seen set, so walking back and forth along a row still ends.
        std::set<int> seen;
        std::queue<int> open;
        const int start = level->startRoomRow * 4 + level->startRoomColumn;
        open.push(start);
        seen.insert(start);
        // The entrance room counts as planned whatever its kind, so the walk may also come back
        // through it.
        auto planned = [&](int i) { return i == start || level->roomKinds[i] != ROOM_SIDE; };
        while (!open.empty()) {
            const int i = open.front();
            open.pop();
            const int c = i % 4, r = i / 4;
            if (c == level->exitRoomColumn && r == level->exitRoomRow) return true;
            std::vector<int> next;
            // The column checks keep a sideways step inside its row: rooms 3 and 4 have
            // neighbouring numbers but lie at opposite ends of two rows.
            if (c > 0 && planned(i - 1)) next.push_back(i - 1);
            if (c < 3 && planned(i + 1)) next.push_back(i + 1);
            // The step down asks only that this room is not ROOM_SIDE and that the room below is
            // planned; it does not look for a drop room. That each row has its one drop is checked
            // separately by the test of the walk. There is no step up.
            if (r + 1 < rows && level->roomKinds[i] != ROOM_SIDE && planned(i + 4)) next.push_back(i + 4);
            for (int n : next)
                if (seen.insert(n).second) open.push(n);
        }
        return false;
    }
};

TEST_F(RoomPlanWalk, TheWalkReachesTheExitRoomOnTheBottomRowOnEverySeed) {
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        Prepare(1, seed);
        level->PlanRooms();
        // These are assertions that end the test, because the exit's column is used as an index
        // further down.
        ASSERT_EQ(level->startRoomRow, 0) << seed;
        ASSERT_EQ(level->exitRoomRow, 3) << seed;
        ASSERT_EQ(Room(level->exitRoomColumn, 3), ROOM_PATH) << seed;
        for (int r = 0; r < 3; ++r) {
            int drops = 0, dropColumn = -1;
            for (int c = 0; c < 4; ++c)
                if (Room(c, r) == ROOM_PATH_DROP) ++drops, dropColumn = c;
            // Must stop the test on failure: with no drop found dropColumn is still -1, and the
            // lookup below would read a room of another row.
            ASSERT_EQ(drops, 1) << "seed " << seed << " row " << r;
            const int32_t below = Room(dropColumn, r + 1);
            // Only the drop of row 2 can lead straight into the exit room, which has the plain
            // ROOM_PATH kind asserted above and not a landing kind.
            const bool exitBelow = r + 1 == 3 && dropColumn == level->exitRoomColumn;
            // a room entered from above and left downward at once is a drop room itself
            EXPECT_TRUE(below == ROOM_PATH_LANDING || below == ROOM_PATH_DROP || exitBelow)
                << "seed " << seed << " row " << r;
        }
        EXPECT_TRUE(ExitReachable(4)) << seed;
    }
}

TEST_F(RoomPlanWalk, SpecialRoomsAndTheirFeelingsComeTogetherOnTheMinesLevels) {
    int snakePits = 0, spiderLairs = 0, vaults = 0;
    for (uint32_t seed = 1; seed <= 2 * kSeeds; ++seed) {
        // Spreads the seeds over levels 2 to 4: seed 1 gives level 3, seed 2 level 4 and seed 3
        // level 2.
        const int32_t n = 2 + static_cast<int32_t>(seed % 3);
        Prepare(n, seed);
        level->PlanRooms();
        bool pit = false, spider = false;
        int vaultRooms = 0;
        for (int i = 0; i < 16; ++i) {
            const int32_t k = level->roomKinds[i];
            // Kinds are recognised by range here and for the spider lair, so each group has to
            // stay contiguous in the enumeration, with these names at its ends.
            pit = pit || (k >= ROOM_SNAKEPIT_TOP && k <= ROOM_SNAKEPIT_BOTTOM);
            spider = spider || (k >= ROOM_SPIDER_LEFT && k <= ROOM_SPIDER_DROP_RIGHT);
            vaultRooms += k == ROOM_VAULT;
        }
        // Comparing for equality checks both directions: a pit without its message fails, and so
        // does the message without a pit.
        EXPECT_EQ(pit, Felt("IDS_LEVELFEELING_SNAKEPIT")) << seed;
        EXPECT_EQ(spider, Felt("IDS_LEVELFEELING_SPIDER")) << seed;
        EXPECT_EQ(spider, game->spiderLair != 0) << seed;
        EXPECT_FALSE(pit && spider) << "a spider lair never joins a snake pit, seed " << seed;
        if (spider) {
            EXPECT_GE(n, 3) << seed;
            // Its rooms are closed at the top: the path never comes down into them.
            for (int i = 4; i < 16; ++i)
                if (level->roomKinds[i] >= ROOM_SPIDER_LEFT && level->roomKinds[i] <= ROOM_SPIDER_DROP_RIGHT)
                    EXPECT_NE(level->roomKinds[i - 4], ROOM_PATH_DROP) << "seed " << seed << " room " << i;
        }
        EXPECT_LE(vaultRooms, 1) << seed;
        EXPECT_EQ(vaultRooms == 1, game->vaultPlaced != 0) << seed;
        if (pit) {
            int column = -1;
            for (int c = 0; c < 4; ++c)
                if (Room(c, 0) == ROOM_SNAKEPIT_TOP) column = c;
            // Guards the lookups below against column -1 when a pit has no top in row 0.
            ASSERT_GE(column, 0) << seed;
            EXPECT_NE(column, level->startRoomColumn) << seed;
            // In column 0 the pit ends on row 2; elsewhere it reaches row 3.
            EXPECT_EQ(Room(column, column == 0 ? 2 : 3), ROOM_SNAKEPIT_BOTTOM) << seed;
            if (column == 0) {
                EXPECT_NE(Room(0, 3), ROOM_SNAKEPIT_BOTTOM) << seed;
            }
        }
        EXPECT_EQ(level->exitRoomRow, 3) << seed;
        // Totals for the checks after the loop. Without them a planner that never placed these
        // rooms would pass, since most checks above apply only when one is present.
        snakePits += pit;
        spiderLairs += spider;
        vaults += vaultRooms;
    }
    // About 1 in 10 and 1 in 12: both appear over this many seeds.
    EXPECT_GT(snakePits, 0);
    EXPECT_GT(spiderLairs, 0);
    EXPECT_GT(vaults, 0);
}

TEST_F(RoomPlanWalk, AShopRoomStandsBesideThePathAndNeverOnADoorRoom) {
    int shops = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        Prepare(2, seed);
        level->PlanRooms();
        // Works on the plan just made, so it must follow PlanRooms.
        level->PlaceShopRoom();
        for (int i = 0; i < 16; ++i) {
            const int32_t k = level->roomKinds[i];
            if (k != ROOM_SHOP_RIGHT && k != ROOM_SHOP_LEFT) continue;
            ++shops;
            const int c = i % 4, r = i / 4;
            EXPECT_FALSE(c == level->startRoomColumn && r == level->startRoomRow) << seed;
            EXPECT_FALSE(c == level->exitRoomColumn && r == level->exitRoomRow) << seed;
            if (k == ROOM_SHOP_RIGHT) {
                // Keeps the neighbour in the same row: for a shop in room 7, room 8 would be the
                // first room of the next row. The left-hand case guards column 0 in the same way.
                ASSERT_LT(c, 3) << seed;
                EXPECT_TRUE(IsPathKind(level->roomKinds[i + 1])) << seed;
            } else {
                ASSERT_GT(c, 0) << seed;
                EXPECT_TRUE(IsPathKind(level->roomKinds[i - 1])) << seed;
            }
        }
    }
    // Counts shop rooms over all seeds: more than 200 are wanted from 400 plans.
    EXPECT_GT(shops, kSeeds / 2);
}

TEST_F(RoomPlanWalk, ACoffinRoomIsLeftOutWhenSeveralPlayersPlay) {
    Prepare(3, 11);
    level->PlanRooms();
    game->joinedPlayers = 2;
    int32_t before[16];
    std::copy(level->roomKinds, level->roomKinds + 16, before);
    level->PlaceCoffinRoom();
    EXPECT_TRUE(std::equal(before, before + 16, level->roomKinds));
    // The same plan is tried again with one player. That it now gains a coffin room shows there
    // was a place for one, so the unchanged plan above was due to the player count.
    game->joinedPlayers = 1;
    level->PlaceCoffinRoom();
    int coffins = 0;
    for (int i = 0; i < 16; ++i)
        coffins +=
            level->roomKinds[i] == ROOM_COFFIN_SIDE_RIGHT || level->roomKinds[i] == ROOM_COFFIN_SIDE_LEFT;
    EXPECT_EQ(coffins, 1);
}

// One level whose plan does not depend on the seed. The flags function runs between Prepare and
// PlanRooms, rows are listed from the top, and a null feeling means that no message is checked.
struct FixedPlanCase {
    const char* name;
    int32_t level;
    void (*flags)(Game&);
    int32_t rows[4][4];
    int startColumn, startRow, exitColumn, exitRow;
    const char* feeling;
};

// Kinds are written as plain numbers, so renumbering the enumeration fails here as well. The doors
// follow as start column, start row, exit column, exit row: level 20 starts in column 1 of row 3,
// room 13, and its exit is in column 1 of row 1, room 5.
const FixedPlanCase kFixedPlans[] = {
    {"black market",
     6,
     [](Game& g) { g.blackMarket = 1; },
     {{2, 4, 4, 2}, {2, 4, 4, 2}, {2, 4, 5, 4}, {3, 1, 1, 3}},
     0,
     0,
     3,
     3,
     "IDS_LEVELFEELING_MARKET"},
    {"level 20",
     20,
     [](Game&) {},
     {{49, 50, 51, 52}, {55, 53, 54, 58}, {55, 56, 57, 58}, {59, 60, 61, 62}},
     1,
     3,
     1,
     1,
     nullptr},
};

class FixedPlans : public RoomPlanWalk, public ::testing::WithParamInterface<FixedPlanCase> {};

TEST_P(FixedPlans, LayTheirRoomsAndDoors) {
    const FixedPlanCase& c = GetParam();
    // Twenty seeds must all give the same rooms and doors; on level 20 only the layout variant may
    // differ, between 1 and 2.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Prepare(c.level, seed);
        c.flags(*game);
        level->PlanRooms();
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(Room(col, r), c.rows[r][col]) << c.name << " " << seed;
        EXPECT_EQ(level->startRoomColumn, c.startColumn) << c.name;
        EXPECT_EQ(level->startRoomRow, c.startRow) << c.name;
        EXPECT_EQ(level->exitRoomColumn, c.exitColumn) << c.name;
        EXPECT_EQ(level->exitRoomRow, c.exitRow) << c.name;
        if (c.feeling) {
            EXPECT_TRUE(Felt(c.feeling)) << c.name;
        }
        if (c.level == 20) {
            EXPECT_TRUE(level->layoutVariant == 1 || level->layoutVariant == 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FixedPlans, ::testing::ValuesIn(kFixedPlans), [](const auto& info) {
    // GoogleTest requires unique names within a suite, so a further case that is not level 20
    // needs a name of its own here.
    return std::string(info.param.level == 20 ? "Level20" : "Market");
});

TEST_F(RoomPlanWalk, TheTutorialPlansItsSixteenRooms) {
    Prepare(1, 4);
    game->subState = SUB_TO_TUTORIAL;
    level->PlanRooms();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(level->roomKinds[i], ROOM_TUTORIAL_FIRST + i);
}

TEST_F(RoomPlanWalk, TheMothershipTurnsThePlanUpsideDown) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Prepare(11, seed);
        game->mothership = 1;
        level->PlanRooms();
        EXPECT_EQ(level->startRoomRow, 3) << seed;
        EXPECT_EQ(level->exitRoomRow, 0) << seed;
        int tops = 0;
        // Exactly one room of the top row, where the exit lies, must be the mothership's top.
        for (int c = 0; c < 4; ++c) tops += Room(c, 0) == ROOM_MOTHERSHIP_TOP;
        EXPECT_EQ(tops, 1) << seed;
    }
}

TEST_F(RoomPlanWalk, TheWormLevelRunsTwelveRowsDown) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Prepare(6, seed);
        game->wormLevel = 1;
        level->PlanRooms();
        EXPECT_EQ(level->exitRoomColumn, 0);
        EXPECT_EQ(level->exitRoomRow, 11);
        EXPECT_EQ(level->startRoomRow, 0);
        EXPECT_LE(level->startRoomColumn, 1);
        EXPECT_EQ(Room(0, 5), ROOM_WORM_POOL_LEFT);
        EXPECT_EQ(Room(1, 5), ROOM_WORM_POOL_RIGHT);
        int flesh = 0;
        // Runs over the whole array, so the entries outside the worm's two columns must not be
        // ROOM_SIDE either.
        for (int32_t k : level->roomKinds) {
            EXPECT_NE(k, ROOM_SIDE) << seed;
            flesh += k == ROOM_WORM_FLESH;
        }
        EXPECT_TRUE(flesh == 1 || flesh == 2) << seed;
        // Every row but the pools' keeps a way down (a drop room, or the flesh room that took one's place).
        for (int r = 0; r < 12; ++r) {
            // Row 5 holds the two pool rooms checked above, which are neither drop nor flesh
            // rooms.
            if (r == 5) continue;
            int down = 0;
            for (int c = 0; c < 2; ++c) down += Room(c, r) == ROOM_PATH_DROP || Room(c, r) == ROOM_WORM_FLESH;
            EXPECT_GE(down, 1) << "seed " << seed << " row " << r;
        }
    }
}

TEST_F(RoomPlanWalk, ALakeFillsTheBottomRowsAndKeepsItsJawsAwayFromTheExitColumn) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Prepare(6, seed);
        game->lakeLevel = 1;
        level->PlanRooms();
        int jaws = 0;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(Room(c, 3), ROOM_LAKE_SURFACE);
            // The lake adds a fifth row, rooms 16 to 19, below the usual four. Exactly one of them
            // holds the jaws.
            const int32_t k = Room(c, 4);
            EXPECT_TRUE(k == ROOM_LAKE_DEEP || k == ROOM_LAKE_JAWS);
            if (k == ROOM_LAKE_JAWS) {
                ++jaws;
                EXPECT_NE(c, level->exitRoomColumn) << seed;
            }
        }
        EXPECT_EQ(jaws, 1) << seed;
        EXPECT_TRUE(Felt("IDS_LEVELFEELING_LAKE"));
    }
}

TEST_F(RoomPlanWalk, TheHauntedCastleAlwaysHoldsItsCoffinRoomAndFeeling) {
    Prepare(7, 9);
    // Set after Prepare, like the other special flags. One seed is tried, and the coffin room has
    // to come from PlanRooms itself, as PlaceCoffinRoom is not called.
    game->hauntedCastle = 1;
    level->PlanRooms();
    EXPECT_EQ(level->roomKinds[0], ROOM_COFFIN_PATH);
    EXPECT_EQ(level->startRoomColumn, 3);
    EXPECT_EQ(level->exitRoomColumn, 0);
    EXPECT_TRUE(Felt("IDS_LEVELFEELING_CASTLE"));
    EXPECT_GE(level->decorationCount, 1);  // the castle's backdrop panel
}

}  // namespace
