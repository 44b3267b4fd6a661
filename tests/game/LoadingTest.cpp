// The loader's level advance over the level sequence with its special-level
// pairs, the random arena, the dark-level roll and the texture groups by
// destination.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityType.h"
#include "tests/game/RunFixture.h"

namespace {

class Loading : public RunFixture {
protected:
    // Empties both the tiles and the entities, so that torches from one seed's level are not
    // counted in the next.
    void Clear() {
        game().level->Clear();
        game().entityList->Clear();
    }
    // Torches held up at the entrance door (generation may place others).
    int CountTorches() {
        // Slots in the list may be null and are skipped. The position, 0.4 below the entrance's y,
        // is compared with a tolerance because it is a computed float.
        int n = 0;
        const EntityList& list = *game().entityList;
        const Level& level = *game().level;
        for (int32_t i = 0; i < list.count; ++i) {
            const Entity* e = list.entities[i];
            if (e && e->type == TYPE_TORCH && std::fabs(e->x - level.entranceX) < 0.01f &&
                std::fabs(e->y - (level.entranceY - 0.4f)) < 0.01f)
                ++n;
        }
        return n;
    }
};

// The flags of the special levels before an advance and what the advance leaves.
struct Flags {
    // The rows below fill these members by position and leave out trailing zeros, so {7} is level
    // 7 with no flag set. A member added anywhere but at the end would shift the values of the
    // existing rows.
    int32_t level = 0;
    uint8_t blackMarket = 0, blackMarketEntered = 0;
    uint8_t castle = 0, castleEntered = 0;
    uint8_t gold = 0, goldEntered = 0;
    uint8_t mothership = 0, mothershipEntered = 0;
    uint8_t worm = 0, wormEntered = 0, wormLeft = 0;
};

// The description serves as failure message and also as the test's name, so two rows must not
// share one, even after its punctuation is replaced.
struct AdvanceCase {
    const char* what;
    Flags before;
    Flags after;
};

// Each special level has a flag and an entered mark. Using the entrance sets the mark, and leaving
// clears both. The number normally rises by one, with two exceptions: leaving the worm goes from 7
// to 9 and sets wormLeft, and the mothership rows that start on 12 end on 11, whether it is being
// entered or left.
const AdvanceCase kAdvances[] = {
    {"an ordinary level", {3}, {4}},
    {"the black market entrance used", {6, 1, 0}, {7, 1, 1}},
    {"leaving the black market", {7, 1, 1}, {8, 0, 0}},
    {"the haunted castle entrance used", {5, 0, 0, 1, 0}, {6, 0, 0, 1, 1}},
    {"leaving the haunted castle", {6, 0, 0, 1, 1}, {7}},
    {"the city of gold entrance used", {14, 0, 0, 0, 0, 1, 0}, {15, 0, 0, 0, 0, 1, 1}},
    {"leaving the city of gold", {15, 0, 0, 0, 0, 1, 1}, {16}},
    {"the mothership entrance used", {10, 0, 0, 0, 0, 0, 0, 1, 0}, {11, 0, 0, 0, 0, 0, 0, 1, 1}},
    {"leaving the mothership on level 12", {12, 0, 0, 0, 0, 0, 0, 1, 1}, {11}},
    {"the mothership used on level 12 comes back to 11",
     {12, 0, 0, 0, 0, 0, 0, 1, 0},
     {11, 0, 0, 0, 0, 0, 0, 1, 1}},
    {"the worm entered", {6, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
    {"leaving the worm skips a level",
     {7, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
     {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"the first level of a run", {0}, {1}},
};

class LevelAdvance : public Loading, public testing::WithParamInterface<AdvanceCase> {};

// All twelve fields are set before the advance and compared after it, so a row also fails if the
// advance touches a pair it has no business with.
TEST_P(LevelAdvance, StepsTheLevelAndTheEntrancePairs) {
    const AdvanceCase& c = GetParam();
    Game& g = game();
    const Flags& b = c.before;
    g.levelNumber = b.level;
    g.blackMarket = b.blackMarket, g.blackMarketEntered = b.blackMarketEntered;
    g.hauntedCastle = b.castle, g.hauntedCastleEntered = b.castleEntered;
    g.cityOfGold = b.gold, g.cityOfGoldEntered = b.goldEntered;
    g.mothership = b.mothership, g.mothershipEntered = b.mothershipEntered;
    g.wormLevel = b.worm, g.wormEntered = b.wormEntered, g.wormLeft = b.wormLeft;
    g.AdvanceLevel();
    const Flags& a = c.after;
    EXPECT_EQ(g.levelNumber, a.level) << c.what;
    EXPECT_EQ(g.blackMarket, a.blackMarket) << c.what;
    EXPECT_EQ(g.blackMarketEntered, a.blackMarketEntered) << c.what;
    EXPECT_EQ(g.hauntedCastle, a.castle) << c.what;
    EXPECT_EQ(g.hauntedCastleEntered, a.castleEntered) << c.what;
    EXPECT_EQ(g.cityOfGold, a.gold) << c.what;
    EXPECT_EQ(g.cityOfGoldEntered, a.goldEntered) << c.what;
    EXPECT_EQ(g.mothership, a.mothership) << c.what;
    EXPECT_EQ(g.mothershipEntered, a.mothershipEntered) << c.what;
    EXPECT_EQ(g.wormLevel, a.worm) << c.what;
    EXPECT_EQ(g.wormEntered, a.wormEntered) << c.what;
    EXPECT_EQ(g.wormLeft, a.wormLeft) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Loading, LevelAdvance, testing::ValuesIn(kAdvances), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    // GoogleTest does not accept spaces in a test name, so "an ordinary level" becomes
    // an_ordinary_level. The cast above matters because isalnum is undefined for negative char
    // values.
    return name;
});

TEST_F(Loading, VisitsToTheWormAndTheMothershipAreSaved) {
    game().levelNumber = 6;
    game().wormLevel = 1;
    game().AdvanceLevel();
    EXPECT_EQ(game().saveData.wormVisited, 1);
    // The worm's flags from the first advance still stand here; only the record of the visit is
    // checked, not the level number that results.
    game().levelNumber = 10;
    game().mothership = 1;
    game().AdvanceLevel();
    EXPECT_EQ(game().saveData.mothershipVisited, 1);
}

TEST_F(Loading, AWholeRunWalksTheLevelsOneByOne) {
    StartRun();
    for (int expected = 1; expected <= 20; ++expected) {
        // The state is put back to loading by hand, without going through an exit, so no special
        // entrance is used and the number should rise by exactly one each round.
        game().state = STATE_LOADING;
        game().subState = SUB_NORMAL;
        game().playerRecords[0].health = 4;  // whatever the last level did to the body
        ASSERT_TRUE(StepUntilState(STATE_PLAYING, 5));
        EXPECT_EQ(game().levelNumber, expected);
        EXPECT_EQ(game().playersSpawned, 1) << expected;
    }
}

TEST_F(Loading, TheWormDestinationGoesThroughTheTunnel) {
    StartRun();
    game().levelNumber = 6;
    game().subState = SUB_TO_WORM;
    // The first step only turns the destination into the tunnel and sets the worm flag; the second
    // one changes the state.
    game().Step();
    EXPECT_EQ(game().subState, SUB_TO_TUNNEL);
    EXPECT_EQ(game().wormLevel, 1);
    game().Step();
    EXPECT_EQ(game().state, STATE_TUNNEL);
    EXPECT_EQ(game().levelNumber, 6) << "only ordinary levels advance the number";
}

TEST_F(Loading, ARandomArenaIsAlwaysAnEnabledOne) {
    Level& level = *game().level;
    for (ArenaGroup& group : level.arenaGroups)
        for (ArenaDef& arena : group.arenas) arena.enabled = 0;
    // With nothing enabled the pick must report failure, since drawing until an enabled arena
    // turns up would never end.
    EXPECT_FALSE(game().PickRandomArena()) << "none enabled: no endless draw";
    level.arenaGroups[3].arenas[5].enabled = 1;
    level.arenaGroups[7].arenas[0].enabled = 1;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(game().PickRandomArena());
        // The index counts eight arenas to a group: group 3, arena 5 is 3 * 8 + 5 = 29, and group
        // 7, arena 0 is 56.
        EXPECT_TRUE(game().arenaIndex == 29 || game().arenaIndex == 56) << game().arenaIndex;
    }
}

TEST_F(Loading, AnArenasThemeSetsTheLevelAndItsSpecialFlag) {
    struct Case {
        int32_t theme = 0;
        int32_t level = 0;
        bool worm = false, mothership = false, gold = false;
    };
    // A theme leads to the first level of an area: 1, 5, 9, 13 or 17. Themes 101 and 4 both give
    // level 5, and only the worm flag tells them apart; the mothership and the city of gold
    // likewise share 9 and 13 with plain themes.
    for (const Case& c : {Case{0, 1}, Case{101, 5}, Case{2, 9}, Case{3, 13}, Case{4, 5, true},
                          Case{5, 9, false, true}, Case{6, 17}, Case{8, 13, false, false, true}}) {
        // The flags are cleared for each row, or one set by an earlier theme could pass for this
        // one's. Index 10 is 1 * 8 + 2, the arena whose theme is set below.
        game().wormLevel = game().mothership = game().cityOfGold = 0;
        game().arenaIndex = 10;
        game().level->arenaGroups[1].arenas[2].theme = c.theme;
        game().ApplyArenaTheme();
        EXPECT_EQ(game().levelNumber, c.level) << c.theme;
        EXPECT_EQ(game().wormLevel != 0, c.worm) << c.theme;
        EXPECT_EQ(game().mothership != 0, c.mothership) << c.theme;
        EXPECT_EQ(game().cityOfGold != 0, c.gold) << c.theme;
    }
}

TEST_F(Loading, TheDarkLevelRollNeverFiresWhereItMayNot) {
    struct Case {
        int32_t level;
        int32_t lastLevelMs;
        bool usedAlready;
    };
    // Level 1, 16 and above, the ice caves, a short last level, once per half.
    for (const Case& c : {Case{1, 60000, false}, Case{16, 60000, false}, Case{18, 60000, false},
                          Case{10, 60000, false}, Case{3, 19999, false}, Case{7, 60000, true}}) {
        // The roll is random, so one quiet build proves little; each condition is tried with 24
        // seeds. Seeding right before the build makes a failure repeatable from the seed in its
        // message.
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            Clear();
            game().levelNumber = c.level;
            game().lockedChestPlaced = 1;
            game().darkLevelUsed = c.usedAlready;
            game().lastLevelTimeMs = c.lastLevelMs;
            SeedRandom(seed);
            game().BuildAdventureLevel();
            EXPECT_EQ(game().darkLevel, 0) << c.level << " seed " << seed;
        }
    }
}

TEST_F(Loading, TheDarkLevelRollFiresSomewhereOnAllowedLevels) {
    int dark = 0;
    for (uint32_t seed = 1; seed <= 120 && dark == 0; ++seed) {
        Clear();
        // A dark level already used blocks the roll, so the mark is cleared before each try. The
        // search ends at the first dark level, and the test sets no odds beyond one in 120 seeds.
        game().darkLevelUsed = 0;
        game().levelNumber = 6;
        game().lockedChestPlaced = 1;
        game().lastLevelTimeMs = 60000;
        SeedRandom(seed);
        game().BuildAdventureLevel();
        if (game().darkLevel) {
            ++dark;
            EXPECT_EQ(game().darkLevelUsed, 1);
            EXPECT_EQ(CountTorches(), 1);
        }
    }
    EXPECT_GT(dark, 0);
}

TEST_F(Loading, DeathmatchArenasAreLoadedWithTheirGroups) {
    StartRun(1, SUB_TO_DEATHMATCH);
    game().Step();
    const TextureRecord* any = nullptr;
    for (const TextureRecord& r : game().textureManager->records)
        if (r.loaded) any = &r;
    EXPECT_NE(any, nullptr);
    // One step has finished the loading, but the state changes only on the next.
    EXPECT_EQ(game().loadProgress, 4);
    game().Step();
    EXPECT_EQ(game().state, STATE_DEATHMATCH);
}

}  // namespace
