/*
 * Checks which string key a Game's level name gets from its substate, its special-level flags and
 * its level number, and how a name is copied into a buffer of fixed length. The naming tests make
 * a Game of their own, set only the fields they need and ask for the key directly, so no level is
 * built. The tutorial substate is looked at before the special flags, and those before the number.
 * A number without a name yields a null key rather than an empty one.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/LevelNames.h"

namespace {

// A null key becomes an empty string, because building a std::wstring from a null pointer is
// undefined. Null and empty look alike here, so the tests that expect no key call LevelNameKey
// itself.
std::wstring KeyOf(const Game& game) {
    const wchar_t* key = LevelNameKey(game);
    return key ? key : L"";
}

TEST(LevelNamesTest, AreaTestsFollowTheLevelNumber) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    for (int32_t level = -2; level <= 23; ++level) {
        game.levelNumber = level;
        const int32_t area = AreaIndex(level);
        // Four levels make an area: level 4 gives 3 / 4 + 1 = 1 and level 5 gives 4 / 4 + 1 = 2.
        // The range check is needed because division truncates towards zero, so level 0 would
        // otherwise land in area 1.
        EXPECT_EQ(area, level >= 1 && level <= 20 ? (level - 1) / 4 + 1 : 0) << level;
        EXPECT_EQ(game.IsJungle(), area == 2) << level;
        EXPECT_EQ(game.IsIceCaves(), area == 3) << level;
        EXPECT_EQ(game.IsTemple(), area == 4) << level;
        EXPECT_EQ(game.IsHell(), area == 5) << level;
    }
    struct Edge {
        int32_t level;
        int32_t area;
    };
    // The borders are written out as plain numbers, so they still hold the code to account if the
    // formula above is mistaken.
    for (const Edge& e :
         {Edge{4, 1}, Edge{5, 2}, Edge{8, 2}, Edge{9, 3}, Edge{16, 4}, Edge{17, 5}, Edge{0, 0}, Edge{21, 0}})
        EXPECT_EQ(AreaIndex(e.level), e.area) << e.level;
}

TEST(LevelNamesTest, EveryAdventureLevelHasItsKey) {
    const wchar_t* expected[20] = {
        L"IDS_LEVEL_1_1",   L"IDS_LEVEL_1_2",  L"IDS_LEVEL_1_3",  L"IDS_LEVEL_1_4", L"IDS_LEVEL_2_1B",
        L"IDS_LEVEL_2_2B",  L"IDS_LEVEL_2_3B", L"IDS_LEVEL_2_4B", L"IDS_LEVEL_3_1", L"IDS_LEVEL_3_2",
        L"IDS_LEVEL_3_3",   L"IDS_LEVEL_3_4",  L"IDS_LEVEL_4_1",  L"IDS_LEVEL_4_2", L"IDS_LEVEL_4_3",
        L"IDS_LEVEL_OLMEC", L"IDS_LEVEL_5_1",  L"IDS_LEVEL_5_2",  L"IDS_LEVEL_5_3", L"IDS_LEVEL_YAMA",
    };
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    for (int32_t level = 1; level <= 20; ++level) {
        game.levelNumber = level;
        EXPECT_EQ(KeyOf(game), expected[level - 1]) << level;
    }
    for (int32_t level : {0, 21, -1, 100}) {
        game.levelNumber = level;
        EXPECT_EQ(LevelNameKey(game), nullptr) << level;
    }
}

TEST(LevelNamesTest, SpecialLevelsNameTheLevelInTheirOrder) {
    struct Case {
        uint8_t market, castle, mothership, worm, gold;
        const wchar_t* key;
    };
    // The first five rows set one flag apiece; the last three set several and show which one wins,
    // such as the worm over the city of gold. Level 14 has a key of its own, so these rows also
    // show that a flag beats the number.
    const Case cases[] = {
        {1, 0, 0, 0, 0, L"IDS_LEVEL_MARKET"},     {0, 1, 0, 0, 0, L"IDS_LEVEL_CASTLE"},
        {0, 0, 1, 0, 0, L"IDS_LEVEL_MOTHERSHIP"}, {0, 0, 0, 1, 0, L"IDS_LEVEL_WORM"},
        {0, 0, 0, 0, 1, L"IDS_LEVEL_COG"},        {1, 0, 0, 0, 1, L"IDS_LEVEL_MARKET"},
        {0, 1, 1, 1, 1, L"IDS_LEVEL_CASTLE"},     {0, 0, 0, 1, 1, L"IDS_LEVEL_WORM"},
    };
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.levelNumber = 14;
    for (const Case& c : cases) {
        game.blackMarket = c.market, game.hauntedCastle = c.castle, game.mothership = c.mothership;
        game.wormLevel = c.worm, game.cityOfGold = c.gold;
        EXPECT_EQ(KeyOf(game), c.key);
    }
    // A special level names itself whatever the number says.
    game.levelNumber = 0;
    // The last row left the worm and gold flags set; the worm's must be cleared here or it could
    // compete with the castle.
    game.wormLevel = 0, game.cityOfGold = 0, game.hauntedCastle = 1;
    EXPECT_EQ(KeyOf(game), L"IDS_LEVEL_CASTLE");
}

TEST(LevelNamesTest, TutorialNamesComeFirstAndStopAtThree) {
    auto gameOwner = std::make_unique<Game>();
    Game& game = *gameOwner;
    game.subState = SUB_TO_TUTORIAL;
    // The market flag stays set throughout, so a null key at 4 or 20 shows that the tutorial falls
    // back neither to the market's key nor to the number's.
    game.blackMarket = 1;
    const wchar_t* expected[3] = {L"IDS_LEVEL_TUTORIAL_1", L"IDS_LEVEL_TUTORIAL_2", L"IDS_LEVEL_TUTORIAL_3"};
    for (int32_t level = 1; level <= 3; ++level) {
        game.levelNumber = level;
        EXPECT_EQ(KeyOf(game), expected[level - 1]);
    }
    for (int32_t level : {0, 4, 20}) {
        game.levelNumber = level;
        EXPECT_EQ(LevelNameKey(game), nullptr) << level;
    }
}

TEST(LevelNamesTest, NameCopyIsCutAndAlwaysTerminated) {
    wchar_t name[kLevelNameLength];
    // The buffer starts without a terminator, so wcslen below stops inside it only if the copy
    // wrote one.
    std::wmemset(name, L'x', kLevelNameLength);
    std::wstring longText(300, L'a');
    CopyLevelName(name, longText.c_str());
    EXPECT_EQ(std::wcslen(name), size_t(kLevelNameLength - 1));
    CopyLevelName(name, L"The Mines");
    EXPECT_STREQ(name, L"The Mines");
    CopyLevelName(name, nullptr);
    EXPECT_STREQ(name, L"");
}

}  // namespace
