// The on-foot search of tools/devlib/LevelReach.h, on small grids: it joins what a
// player who walks, falls, jumps, climbs and swims can join, and nothing more.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"
#include "tests/support/AsciiLevel.h"
#include "tests/support/TestSupport.h"
#include "tools/devlib/LevelGenerateMap.h"
#include "tools/devlib/LevelGenerateRequest.h"
#include "tools/devlib/LevelReach.h"
#include "tools/devlib/LevelReachSweep.h"
#include "tools/devlib/RunStart.h"

namespace {

using levelgen::ReachGrid;

// ---- The search on small grids ---------------------------------------------

// '#' solid, '=' platform, 'H' ladder, 'w' water, 'l' lava, '%' tree trunk, 'F' flesh block, 'S' start,
// 'G' goal, '.' open.
struct GridCase {
    const char* name;
    std::vector<std::string> rows;
    bool reached;
};

ReachGrid GridOf(const std::vector<std::string>& rows, int& sc, int& sr, int& gc, int& gr) {
    ReachGrid grid;
    grid.rows = static_cast<int>(rows.size());
    grid.columns = static_cast<int>(rows[0].size());
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const char ch = rows[r][c];
            uint8_t cell = levelgen::REACH_OPEN;
            if (ch == '#') cell = levelgen::REACH_SOLID;
            if (ch == '=') cell = levelgen::REACH_PLATFORM;
            if (ch == 'H') cell = levelgen::REACH_CLIMB;
            if (ch == 'w') cell = levelgen::REACH_LIQUID;
            if (ch == 'l') cell = levelgen::REACH_DEADLY;
            if (ch == '%') cell = levelgen::REACH_TRUNK;
            if (ch == 'F') cell = levelgen::REACH_FLESH;
            if (ch == 'S') sc = c, sr = r;
            if (ch == 'G') gc = c, gr = r;
            grid.cells.push_back(cell);
        }
    }
    return grid;
}

const GridCase kGridCases[] = {
    {"WalksAlongAFloor", {"#######", "#S...G#", "#######"}, true},
    {"JumpsOntoAStepOfTwo", {"#######", "#....G#", "#...###", "#S.####", "#######"}, true},
    {"CannotJumpAWallOfThree", {"#######", "#...G.#", "#..####", "#..####", "#S.####", "#######"}, false},
    {"JumpsAGapOfThree",
     {"##########", "#........#", "#S.....G.#", "###...####", "###...####", "##########"},
     true},
    {"JumpsLavaFourWide", {"##########", "#........#", "#S....G..#", "##llll####", "##########"}, true},
    {"CannotCrossLavaSixWide",
     {"###########", "#.........#", "#S......G.#", "##llllll###", "###########"},
     false},
    {"ClimbsALadder", {"######", "#..G.#", "#H####", "#H...#", "#H...#", "#HS..#", "######"}, true},
    {"PassesAPlatformFromBelow", {"######", "#....#", "#.G..#", "#====#", "#.S..#", "######"}, true},
    {"StopsUnderASolidCeiling", {"######", "#.G..#", "######", "#....#", "#.S..#", "######"}, false},
    {"SwimsUpAShaft", {"#####", "#.G.#", "#.#.#", "#w###", "#w###", "#w###", "#wS##", "#####"}, true},
    {"ClimbsBesideATreeTrunk", {"#####", "#G..#", "#.%.#", "#.%.#", "#.%.#", "#.%S#", "#####"}, true},
    {"CrawlsThroughAOneCellGap", {"#######", "#S.#..#", "#.....#", "###.#G#", "#######"}, true},
    // Flesh blocks are whipped away by a player walking or stepping up into
    // them; he stands on them but cannot dig down through them or jump into
    // them from below.
    {"WhipsThroughAFleshWall", {"########", "#..F...#", "#S.FF.G#", "########"}, true},
    {"StepsUpIntoFlesh", {"#######", "#.....#", "#..FFG#", "#S.####", "#######"}, true},
    {"StandsOnFleshButCannotDigDown", {"#####", "#S..#", "#FFF#", "#.G.#", "#####"}, false},
    {"CannotJumpIntoFleshOverhead", {"#####", "#.G.#", "#FFF#", "#...#", "#.S.#", "#####"}, false},
};

class ReachGridSearch : public ::testing::TestWithParam<GridCase> {};

TEST_P(ReachGridSearch, JoinsWhatAPlayerCanJoin) {
    const GridCase& c = GetParam();
    int sc = -1, sr = -1, gc = -1, gr = -1;
    const ReachGrid grid = GridOf(c.rows, sc, sr, gc, gr);
    const levelgen::ReachResult result = levelgen::SearchReach(grid, sc, sr, gc, gr);
    EXPECT_EQ(result.reached, c.reached);
    if (!result.reached) {
        EXPECT_GE(result.stopColumn, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, ReachGridSearch, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReachGridSearchEdges, AStartOrGoalOffTheGridReachesNothing) {
    ReachGrid grid;
    grid.columns = 3;
    grid.rows = 3;
    grid.cells.assign(9, levelgen::REACH_OPEN);
    EXPECT_FALSE(levelgen::SearchReach(grid, -1, 0, 1, 1).reached);
    EXPECT_FALSE(levelgen::SearchReach(grid, 1, 1, 3, 1).reached);
    EXPECT_TRUE(levelgen::SearchReach(grid, 1, 1, 1, 1).reached);
}

// ---- The grid of a built level --------------------------------------------

EntityActive* AddTileLike(Level& level, EntityList& list, int column, int row, int32_t type) {
    EntityActive* e = ascii_level::Drop(list, static_cast<float>(column), 102.0f - row, KIND_ITEM, type);
    e->hitboxUp = e->hitboxDown = e->hitboxHalfWidth = 0.5f;
    level.AddTileLikeEntity(e);
    return e;
}

// A shuttle platform carries the player up and down the column it travels,
// from its cell to the solid cells above and below; a flesh block is its own
// kind of cell; a push block is solid.
TEST_F(AsciiWorld, AShuttleMakesItsColumnAClimbAndFleshAndPushBlocksKeepTheirKinds) {
    Load({"######", "#....#", "#....#", "#....#", "#....#", "######"}, 10, 10);
    AddTileLike(*level, *list, 11, 13, TYPE_SHUTTLE_PLATFORM);
    AddTileLike(*level, *list, 13, 12, TYPE_FLESH_BLOCK);
    AddTileLike(*level, *list, 14, 14, TYPE_PUSH_BLOCK);
    list->BuildTileLikeBuckets();
    const levelgen::ReachGrid grid = levelgen::ReachGridOfLevel(*level);
    for (int row = 11; row <= 14; ++row) EXPECT_EQ(grid.At(11, row), levelgen::REACH_CLIMB) << row;
    EXPECT_EQ(grid.At(11, 10), levelgen::REACH_SOLID);
    EXPECT_EQ(grid.At(11, 15), levelgen::REACH_SOLID);
    EXPECT_EQ(grid.At(12, 13), levelgen::REACH_OPEN);
    EXPECT_EQ(grid.At(13, 12), levelgen::REACH_FLESH);
    EXPECT_EQ(grid.At(14, 14), levelgen::REACH_SOLID);
    // Up the shuttle's column from the floor to a ledge beside its top.
    EXPECT_TRUE(levelgen::SearchReach(grid, 11, 14, 12, 11).reached);
}

// ---- Whole levels ----------------------------------------------------------

// The game builds its levels with the particle emitters in place (hell's
// ambient emitters take draws as they are added); the fixture's game has none
// of its own, so these sweeps lend it a set.
class EmittersInPlace {
public:
    explicit EmittersInPlace(Game& game) : game_(game) {
        if (!game_.particleSystem) game_.particleSystem = owned_ = new ParticleSystem();
    }
    ~EmittersInPlace() {
        if (!owned_) return;
        owned_->FreeAll();
        delete owned_;
        game_.particleSystem = nullptr;
    }

private:
    Game& game_;
    ParticleSystem* owned_ = nullptr;
};

// Every area, special level and tutorial level from a run of seeds: the exit
// can be reached on foot from the entrance. The tutorial's second level
// teaches the rope on its high ledge: on foot it stops there, but its cells
// join the doors. Each area is a test of its own, so that they run side by
// side. Under the sanitizers a level builds some fourteen times slower:
// there the sweep takes the first 30 seeds only.
#if defined(__SANITIZE_ADDRESS__)
#define TARVOXEN_SWEEP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOXEN_SWEEP_SANITIZED 1
#endif
#endif
#ifdef TARVOXEN_SWEEP_SANITIZED
constexpr uint32_t kSweepSeeds = 30;
#else
constexpr uint32_t kSweepSeeds = 200;
#endif

// A game past its start-up load, as tarvtool level makes one, on which the
// sweep starts a run for each seed; or, for one level, a fresh one made and
// run to that level as tarvtool level --seed makes it.
class LoadedGame : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (const char* data : {"Textures", "Sounds", "Animations", "Localization"})
            testing_support::LinkGeneratedData(data);
        MakeGame(levelgen::RunStart{});
    }
    void TearDown() override {
        DropGame();
        Config::ResetToBuiltIn();
        HeadlessTest::TearDown();
    }
    void MakeGame(const levelgen::RunStart& start) {
        DropGame();
        Config::ResetToBuiltIn();
        Config::language = 0;
        levelgen::MakeSeededGame(start.seed);
        levelgen::HandRunToLoader(*gGame, start);
    }
    void DropGame() {
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
    }
    // The level tarvtool level --seed prints for the area and seed, in a game
    // of its own: the run's start-up and loader, or for a dark level (which
    // the loader draws for itself) the one generation.
    void BuildAsPrinted(const levelgen::ReachArea& area, uint32_t seed) {
        levelgen::RunStart start;
        start.seed = seed;
        start.firstLevel = area.request.level;
        start.tutorial = area.request.tutorial;
        start.special = area.request;
        if (area.request.dark) {
            DropGame();
            Config::ResetToBuiltIn();
            Config::language = 0;
            gCamera = new Camera();
            gGame = new Game();
            gGame->textureManager->LoadPack();
            gGame->InitScene();
            levelgen::LevelRequest request = area.request;
            request.seed = seed;
            levelgen::GenerateRequestedLevel(*gGame, request);
            return;
        }
        MakeGame(start);
        ASSERT_TRUE(levelgen::StepLoaderToLevel(*gGame));
    }
    // The built level as text, every row, with its doors and what it holds.
    static std::vector<std::string> Printed() {
        const Level& level = *gGame->level;
        std::vector<std::string> lines = levelgen::RenderLevelMap(level, gGame->entityList, kGridRows);
        char doors[160];
        std::snprintf(doors, sizeof doors, "entrance (%g, %g) exit (%g, %g), %d entities",
                      double(level.entranceX), double(level.entranceY), double(level.exitX),
                      double(level.exitY), gGame->entityList->count);
        lines.emplace_back(doors);
        return lines;
    }
};

class AreaSweep : public LoadedGame, public ::testing::WithParamInterface<levelgen::ReachArea> {};

TEST_P(AreaSweep, IsFinishedOnFootOverASweepOfSeeds) {
    const levelgen::ReachArea& area = GetParam();
    Game* game = gGame;
    const bool ropeLesson = area.ropeLesson;
    std::string seeds;
    int openSealed = 0;
    const levelgen::ReachSweep sweep =
        levelgen::SweepReach(*game, area, 1, kSweepSeeds, [&](const levelgen::SealedLevel& sealed) {
            seeds += " " + std::to_string(sealed.seed);
            if (sealed.walled) ++openSealed;
        });
    EXPECT_EQ(sweep.built, static_cast<int>(kSweepSeeds)) << area.name;
    if (ropeLesson) {
        EXPECT_EQ(openSealed, 0) << area.name << " seeds" << seeds;
        EXPECT_EQ(sweep.sealed, 0) << area.name << ": walled in seeds" << seeds;
        EXPECT_EQ(sweep.sealed + sweep.roped, static_cast<int>(kSweepSeeds))
            << area.name << " is no rope lesson";
    } else {
        EXPECT_EQ(sweep.sealed, 0) << area.name << ": sealed seeds" << seeds;
    }
}

// The sweep's area of that name, or null.
const levelgen::ReachArea* AreaNamed(const char* name) {
    for (const levelgen::ReachArea& a : levelgen::ReachSweepAreas())
        if (std::string(a.name) == name) return &a;
    return nullptr;
}

// Levels that were once sealed, each by the pass that closed it: they are
// finished on foot. Their seeds seed the generator itself, as the sweep built
// its levels when they were found (not through a run's loader).
struct OnceSealed {
    const char* area;
    uint32_t seed;
    const char* what;
};

TEST_F(AsciiWorld, LevelsOnceSealedAreFinishedOnFoot) {
    const EmittersInPlace emitters(*game);
    const OnceSealed cases[] = {
        {"mines 3", 6982, "a diagonal gap filled on top of a two-row step, making a wall no jump climbs"},
        {"ice caves 9", 6260, "a list room's block at its edge column over the middle rows"},
        {"ice caves 10", 20192, "a list room's block at its edge column over the middle rows"},
        {"ice caves 10", 30284, "a list room's block at its edge column over the middle rows"},
        {"ice caves 12", 20196, "a list room's block at its edge column over the middle rows"},
        {"ice caves 9", 101519, "a list room's obstacle piece at its edge column"},
        {"ice caves 10", 6031, "the ice chamber's walls across a room of the path"},
        {"jungle 6", 30636, "a hive's top that took the path's landing room"},
        {"jungle 8", 30562, "a hive's top that took the path's landing room"},
        {"jungle 8", 30603,
         "a hive's bottom that took the path's landing room, by a hut drop walled at its edges"},
        {"jungle 8", 6415, "the hut drop room's walls down its edge columns"},
        {"jungle 5", 6149, "a lake surface closed under a hive's top the path drops through"},
        {"mines 3", 101838, "a diagonal gap filled at the end of a crawl whose corner is solid"},
        {"mines 4", 201302,
         "the spider lair's right half blocked at its edge over the floor, under its ledge"},
        {"mines 4", 206491,
         "the spider lair's right half blocked at its edge over the floor, under its ledge"},
        {"ice caves 11", 202989, "a list room's left wall leaving a slot of one row, beside falling blocks"},
        {"ice caves 12", 203722, "a list room's left wall leaving a slot of one row, beside a higher floor"},
        {"ice caves 12", 203824, "an ice band five columns from a floorless room's first stepping stone"},
        {"ice caves 9", 208455, "the alien ship over the path's drop into the exit's row"},
        {"yeti cave 10", 208601, "a drop room's obstacle pieces down its edge column"},
        {"yeti cave 10", 5467, "a drop room's obstacle pieces down its edge column"},
        {"jungle 8", 406471, "a landing's obstacle cutting a gap of five in its floor under stepping stones"},
        {"jungle 8", 903114, "a landing's obstacle cutting a gap of five in its floor under stepping stones"},
        {"ice caves 9", 403484, "a pillar room's obstacle piece over its open end, across the jump onto it"},
        {"ice caves 9", 902697, "a pillar room's obstacle piece over its open end, where a drop falls by it"},
        {"ice caves 12", 404906, "a diagonal gap filled over a room's edge floor, not in the air under it"},
        {"ice caves 9", 1305831,
         "the second pillar room's gap with no ledge at its edge, by stepping stones"},
        {"ice caves 12", 1309639,
         "an exit's door pit walled at its edge, by a list room's wall over its edge"},
        {"ice caves 12", 1700262,
         "an exit's door pit walled at its edge, by a list room's wall over its edge"},
        {"ice caves 12", 1703283,
         "an exit's door pit walled at its edge, by a list room's wall over its edge"},
    };
    for (const OnceSealed& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " seed " + std::to_string(c.seed) + ": " + c.what);
        const levelgen::ReachArea* area = AreaNamed(c.area);
        ASSERT_NE(area, nullptr);
        levelgen::LevelRequest request = area->request;
        request.seed = c.seed;
        levelgen::GenerateRequestedLevel(*game, request);
        const levelgen::ReachResult result = levelgen::SearchLevelReach(*game->level);
        EXPECT_TRUE(result.reached) << "the search stops at cell (" << result.stopColumn << ", "
                                    << result.stopRow << ") in room " << result.stopRoom;
    }
}

// Levels that were once sealed as a run enters them, by the seed of the run
// (tarvtool level --seed): they are finished on foot.
TEST_F(LoadedGame, LevelsOnceSealedAsARunEntersThemAreFinishedOnFoot) {
    const OnceSealed cases[] = {
        {"city of gold 15", 6, "a coffin's drop room laid over the entrance room, which keeps its floor"},
        {"city of gold 15", 9, "a coffin's drop room laid over the entrance room, which keeps its floor"},
        {"city of gold 15", 13, "a coffin's drop room laid over the entrance room, which keeps its floor"},
        {"city of gold 15", 19, "a coffin's drop room laid over the entrance room, which keeps its floor"},
        {"ice caves 12", 2106309,
         "the second pillar room's ledge in its edge column, filled under, over a roof"},
        {"ice caves 10", 2609492,
         "the second pillar room's ledge in its edge column, filled under, over a roof"},
        {"ice caves 12", 2108424,
         "two rooms of three ice pieces side by side, five columns from stone to stone"},
    };
    for (const OnceSealed& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " seed " + std::to_string(c.seed) + ": " + c.what);
        const levelgen::ReachArea* area = AreaNamed(c.area);
        ASSERT_NE(area, nullptr);
        const levelgen::ReachSweep sweep = levelgen::SweepReach(*gGame, *area, c.seed, 1);
        EXPECT_EQ(sweep.built, 1);
        EXPECT_EQ(sweep.sealed, 0);
    }
}

// The sweep builds each seed's level as tarvtool level --seed prints it, so a
// sealed seed it names can be printed and drawn: here the sweep, on one game
// that built other levels before, against a game of its own for each level.
// Special levels, the tutorial and a dark level (generated directly) too.
struct SweptSeed {
    const char* area;
    uint32_t seed;
};

TEST_F(LoadedGame, TheSweepBuildsTheLevelTarvtoolLevelPrints) {
    const SweptSeed cases[] = {
        {"mines 2", 9},          {"mines 3", 7},  {"jungle 6", 31},       {"ice caves 12", 1309639},
        {"temple 14", 5},        {"hell 19", 12}, {"level 16", 3},        {"black market 7", 4},
        {"haunted castle 7", 9}, {"worm 6", 2},   {"mothership 11", 6},   {"city of gold 15", 8},
        {"yeti cave 10", 5467},  {"lake 6", 11},  {"restless dead 6", 3}, {"tutorial 2", 1},
        {"dark mines 3", 6},
    };
    std::vector<std::vector<std::string>> swept;
    for (const SweptSeed& c : cases) {
        const levelgen::ReachArea* area = AreaNamed(c.area);
        ASSERT_NE(area, nullptr) << c.area;
        // The level before it, of another seed, leaves its run behind.
        levelgen::SweepReach(*gGame, *area, c.seed + 1, 1);
        const levelgen::ReachSweep sweep = levelgen::SweepReach(*gGame, *area, c.seed, 1);
        ASSERT_EQ(sweep.built, 1) << c.area;
        swept.push_back(Printed());
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].area) + " seed " + std::to_string(cases[i].seed));
        BuildAsPrinted(*AreaNamed(cases[i].area), cases[i].seed);
        const std::vector<std::string> printed = Printed();
        ASSERT_EQ(swept[i].size(), printed.size());
        int differing = 0;
        for (size_t r = 0; r < printed.size(); ++r) {
            if (swept[i][r] == printed[r]) continue;
            if (differing++ < 3)
                ADD_FAILURE() << "row " << r << ": swept  " << swept[i][r] << "\n       printed "
                              << printed[r];
        }
        EXPECT_EQ(differing, 0);
    }
}

// "ice caves 9" -> "ice_caves_9"
std::string AreaTestName(const ::testing::TestParamInfo<levelgen::ReachArea>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryArea, AreaSweep, ::testing::ValuesIn(levelgen::ReachSweepAreas()),
                         AreaTestName);

// A seed builds the same level whatever was built before it: the emitters of
// the last level (hell's ambient ones take draws while they are added) do
// not carry over into the next build, as the loader clears them too.
TEST_F(AsciiWorld, ASeedBuildsTheSameLevelAfterOtherLevels) {
    const EmittersInPlace emitters(*game);
    levelgen::LevelRequest twenty;
    twenty.level = 20;
    twenty.seed = 2;
    levelgen::GenerateRequestedLevel(*game, twenty);
    const std::vector<std::string> fresh = levelgen::RenderLevelMap(*game->level, game->entityList, 38);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        levelgen::LevelRequest hell;
        hell.level = 19;
        hell.seed = seed;
        levelgen::GenerateRequestedLevel(*game, hell);
    }
    levelgen::GenerateRequestedLevel(*game, twenty);
    EXPECT_EQ(levelgen::RenderLevelMap(*game->level, game->entityList, 38), fresh);
}

}  // namespace
