// The computer player's path search on small ASCII maps: the path it links
// around and over walls, up ladders and over gaps it can jump, none when the
// goal is sealed off, blasting only for a deathmatch bot with bombs, the goal
// cell's fallbacks, and the search's limits.
#include <gtest/gtest.h>

#include <set>

#include "tests/creatures/BotWorld.h"

// The maps stay as text grids.
// clang-format off
namespace {

class AIBotPath : public BotWorld {
protected:
    // Builds the map at column 1, row 1, puts a bot on 'a' and plans to 'b'
    // with the grid centred on the map's middle.
    AIBot& PlanOnMap(const std::vector<std::string>& map, bool arena = false, int bombs = 0) {
        Load(map, 1, 1);
        list->BuildTileLikeBuckets();
        AIBot* bot = BotAt('a', arena);
        bot->owner->record->bombs = bombs;
        bot->owner->onGround = 1;
        const auto goal = At('b');
        const float cx = static_cast<float>(mapColumn + mapColumns / 2);
        const float cy = static_cast<float>(kGridRows - (mapRow + mapRows / 2));
        PlanTo(*bot, goal.x, goal.y, cx, cy);
        return *bot;
    }

    // Costs along the linked path never fall: every step costs 0 or more.
    static void ExpectCostsRise(const AIBot& bot) {
        int32_t last = -1;
        for (const PathCell* c : PathOf(bot)) {
            EXPECT_GE(c->g, last) << "cell " << c->gx << "," << c->gy;
            last = c->g;
        }
    }
};

struct PathCase {
    const char* name;
    std::vector<std::string> map;
    std::vector<std::string> path;  // the map with the path drawn in '*'
};

TEST_F(AIBotPath, FindsTheShortestWayOverWallsUpLaddersAndOverGaps) {
    const PathCase cases[] = {
        {"over a wall two high and a running drop from its top to the goal",
         {"..................",
          "..................",
          "........#.........",
          ".a......#.....b...",
          "##################"},
         {"..................",
          "........*.........",
          "........#.........",
          ".*******#.....*...",
          "##################"}},
        {"up the ladder to a ledge it cannot jump to",
         {"..............",
          ".......b......",
          "....#####T....",
          ".........H....",
          ".........H....",
          ".a.......H....",
          "##############"},
         {"..............",
          ".......**.....",
          "....#####T....",
          ".........H....",
          ".........H....",
          ".******..H....",
          "##############"}},
        {"over a gap it can jump, never down onto the spikes",
         {"..................",
          "..................",
          ".a.............b..",
          "#######...########",
          "#######^^^########",
          "##################"},
         {"..................",
          "..................",
          ".******...******..",
          "#######...########",
          "#######^^^########",
          "##################"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        level->Clear();
        list->Clear();
        AIBot& bot = PlanOnMap(c.map);
        EXPECT_TRUE(bot.goalReached);
        ASSERT_NE(bot.goalCell, nullptr);
        const auto path = PathOf(bot);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), bot.goalCell) << "the linked path ends at the goal";
        EXPECT_EQ(Joined(MapWithPath(bot)), Joined(c.path));
        ExpectCostsRise(bot);
        for (const PathCell* cell : path) EXPECT_NE(cell->type, CELL_SPIKES);
    }
}

// A body knocked off its start cell takes the start's place in the path, with
// no parent: the one the search gave that cell may lie further along the
// path, and at the next knock the splice would link that cell back to the
// new one and the path would run round in a loop.
TEST_F(AIBotPath, ABodyKnockedOffItsStartCellTwiceKeepsAPathThatEnds) {
    game->state = STATE_DEATHMATCH;
    game->playerRecords[1].health = 4;  // not the last one standing
    AIBot& bot = PlanOnMap({"..................",
                            "..................",
                            "......##....##....",
                            ".a..............b.",
                            "##################"},
                           true);
    ASSERT_TRUE(bot.goalReached);
    const std::vector<const PathCell*> cells = PathOf(bot);
    const std::set<const PathCell*> path(cells.begin(), cells.end());
    // Knocked up onto a block the search reached from a path cell past the
    // start, then up again into the cell above it.
    PathCell* first = nullptr;
    for (int gx = 0; gx < kBotGridColumns && !first; ++gx)
        for (int gy = 0; gy + 1 < kBotGridRows && !first; ++gy) {
            PathCell* c = bot.Cell(gx, gy);
            if (!path.count(c) && c->parent && c->parent != bot.startCell && path.count(c->parent)) first = c;
        }
    ASSERT_NE(first, nullptr) << Joined(MapWithPath(bot));
    PathCell* second = bot.Cell(first->gx, first->gy + 1);
    ASSERT_FALSE(path.count(second));
    EntityPlayer& body = *bot.owner;
    for (const PathCell* at : {first, second}) {
        body.x = static_cast<float>(at->tileX);
        body.y = static_cast<float>(at->tileY);
        bot.mode = BOTMODE_HUNT;
        bot.pendingAction = BOTACTION_NONE;
        bot.BeginInputFrame();
        bot.FollowPath();
        ASSERT_EQ(bot.waypoint, at);
        std::set<const PathCell*> seen;
        const PathCell* c = bot.waypoint;
        for (; c && !seen.count(c); c = c->next) seen.insert(c);
        EXPECT_EQ(c, nullptr) << "the path from the waypoint ends, knocked to " << at->gx << "," << at->gy;
        EXPECT_TRUE(seen.count(bot.goalCell)) << "and still reaches the goal";
    }
}

TEST_F(AIBotPath, ASealedGoalHasNoPathAndTheSearchRunsDry) {
    AIBot& bot = PlanOnMap({"..............",
                            "........====..",
                            ".a......=b.=..",
                            "........====..",
                            "##############"});
    EXPECT_FALSE(bot.goalReached);
    ASSERT_NE(bot.goalCell, nullptr) << "the goal cell inside the box is standable";
    EXPECT_EQ(bot.openCount, 0) << "the search ended because nothing was left to expand";
    EXPECT_GT(bot.closedCount, 0);
    EXPECT_EQ(bot.startCell->next, nullptr) << "no path is linked";
    EXPECT_EQ(bot.goalCell->parent, nullptr);
    // A hired hand that cannot reach its goal goes back to following.
    EXPECT_EQ(bot.mode, BOTMODE_FOLLOW);
    EXPECT_EQ(bot.approachOffset, 2);
    EXPECT_EQ(bot.modeTimer, 60);
    EXPECT_EQ(bot.needGoal, 1);
}

TEST_F(AIBotPath, OnlyADeathmatchBotWithBombsPlansThroughBlocks) {
    struct Case {
        char wall;
        bool arena;
        int bombs;
        int32_t mode;
        bool path;
    };
    const Case cases[] = {
        {'#', true, 2, BOTMODE_HUNT, true},    // blasts its way in
        {'#', true, 0, BOTMODE_HUNT, false},   // no bombs
        {'#', true, 2, BOTMODE_WANDER, false}, // wandering never blasts
        {'#', false, 2, BOTMODE_HUNT, false},  // a hired hand never does
        {'=', true, 2, BOTMODE_HUNT, false},   // the border wall cannot be blasted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.wall) + (c.arena ? " arena" : " hand") + " bombs " +
                     std::to_string(c.bombs) + " mode " + std::to_string(c.mode));
        level->Clear();
        list->Clear();
        const std::string top = std::string("........") + std::string(4, c.wall) + "..";
        const std::string mid = std::string(".a......") + c.wall + "b." + c.wall + "..";
        Load({"..............", top, mid, top, "##############"}, 1, 1);
        list->BuildTileLikeBuckets();
        AIBot* bot = BotAt('a', c.arena);
        bot->owner->record->bombs = c.bombs;
        bot->mode = c.mode;
        const auto goal = At('b');
        PlanTo(*bot, goal.x, goal.y, 8.0f, static_cast<float>(kGridRows - 3));
        EXPECT_EQ(bot->goalReached != 0, c.path);
        if (c.path) {
            bool blasts = false;
            for (const PathCell* cell : PathOf(*bot)) blasts = blasts || cell->bombable;
            EXPECT_TRUE(blasts) << "the path runs through a block";
            EXPECT_GE(bot->goalCell->g, kBotBlastCost);
        }
    }
}

TEST_F(AIBotPath, TheOpenListNeverOverflowsOnAWideOpenWindow) {
    // A jetpack flies in every direction, so every cell of an empty window
    // is reached; the goal is sealed in, so the search visits them all and
    // ends when nothing is left open.
    Load({"....", "====", "=b.=", "===="}, 8, 44);
    list->BuildTileLikeBuckets();
    EntityPlayer* body = Spawn(12.0f, static_cast<float>(kGridRows - 50));
    AIBot* flyer = MakeBot(body, false);
    body->record->jetpack = 1;
    const auto goal = At('b');
    PlanTo(*flyer, goal.x, goal.y, body->x, body->y);
    EXPECT_FALSE(flyer->goalReached);
    EXPECT_EQ(flyer->openCount, 0);
    int entered = 0, sealed = 0;
    for (const PathCell& c : flyer->cells) {
        if (c.list == flyer->closedList) ++entered;
        if (c.noEntry) ++sealed;
    }
    EXPECT_EQ(sealed, 10);
    EXPECT_EQ(flyer->closedCount, entered);
    EXPECT_EQ(entered, kBotGridCells - sealed - 2) << "all but the walls and the two cells they enclose";
}

TEST_F(AIBotPath, AGoalInAWallOrOutsideTheWindowBecomesTheNearestStandableCell) {
    Load({"....................",
          "....................",
          ".a........#####......",
          "#####################"},
         1, 1);
    list->BuildTileLikeBuckets();
    AIBot* bot = BotAt('a', false);
    const float originX = 11.0f, originY = static_cast<float>(kGridRows - 3);
    bot->originX = originX;
    bot->originY = originY;
    bot->ResetGrid();
    bot->ClassifyCells();

    // Inside the wall: the nearest free cell over solid ground, the last of
    // equally near ones in the scan (columns, then rows).
    bot->SetGoalCell(13.0f, static_cast<float>(kGridRows - 3));
    ASSERT_NE(bot->goalCell, nullptr);
    EXPECT_EQ(bot->goalCell->tileX, 13);
    EXPECT_EQ(bot->goalCell->tileY, kGridRows - 2) << "on top of the wall";

    // Far to the right: clamped to the window's edge column first.
    bot->SetGoalCell(60.0f, static_cast<float>(kGridRows - 3));
    EXPECT_EQ(bot->goalCell->gx, kBotGridColumns - 1);
    EXPECT_EQ(bot->goalX, 21);
}

TEST_F(AIBotPath, AStepIntoFleshCostsTheSameWhicheverWayItGoes) {
    Load({"......", ".a....", "######"}, 1, 1);
    list->BuildTileLikeBuckets();
    AIBot* bot = BotAt('a', false);
    bot->ResetGrid();
    bot->ClassifyCells();
    for (int side : {-1, 1}) {
        PathCell* from = bot->Cell(10, 8);
        PathCell* flesh = bot->Cell(10 + side, 8);
        bot->goalCell = bot->Cell(0, 0);
        bot->goalReached = 0;
        from->g = 100;
        flesh->fleshBlock = 1;
        flesh->type = CELL_SOLID;
        flesh->list = nullptr;
        flesh->g = kBotUnreached;
        EXPECT_TRUE(bot->TryStep(from, side, 10, 0));
        EXPECT_EQ(flesh->g, 115) << "side " << side;
    }
}

}  // namespace
// clang-format on
