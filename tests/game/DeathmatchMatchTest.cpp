// A whole deathmatch of four human players through the game's real states,
// handlers, interface frames and InputManager, every press from a scripted
// pad: from the main menu into the arena choice, the rules, the character
// selection, three rounds in three arenas, the results after each and the
// match winner, and back to the main menu.
#include <gtest/gtest.h>

#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/TextRenderer.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/DeathmatchDriver.h"

namespace {

namespace ms = menu_screens;

class DeathmatchMatchTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ms::stateTrace = &trace;
        game().fixedBuildSeed = 7;
    }
    void TearDown() override {
        ms::stateTrace = nullptr;
        GameFixture::TearDown();
    }
    std::vector<int32_t> trace;
};

TEST_F(DeathmatchMatchTest, FourPlayersPlayThreeArenasToAWinnerAndLeave) {
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    trace.clear();
    ASSERT_TRUE(dm_drive::MainMenuToArenaSelect(backend.input));
    ASSERT_TRUE(dm_drive::ChooseArena(backend.input, 1));
    ASSERT_TRUE(dm_drive::SetRulesAndGoOn(backend.input, 2, 1));
    EXPECT_EQ(ui().dmWins, 2);
    EXPECT_EQ(ui().dmLife, 1);
    ASSERT_TRUE(dm_drive::JoinAndStart(backend.input, 4));
    EXPECT_EQ(game().subState, SUB_TO_DEATHMATCH) << "the character selection hands over to a round";

    struct Round {
        int arena;
        int winner;
    };
    const Round rounds[] = {{1, 0}, {3, 2}, {6, 0}};
    std::vector<int> arenasBuilt;
    for (size_t r = 0; r < std::size(rounds); ++r) {
        if (r > 0) ASSERT_TRUE(dm_drive::NextRoundIn(backend.input, rounds[r].arena)) << "round " << r + 1;
        ASSERT_TRUE(dm_drive::WaitForTheFight()) << "round " << r + 1;
        arenasBuilt.push_back(game().arenaIndex);
        for (int p = 0; p < kMaxPlayers; ++p) {
            ASSERT_NE(game().players[p], nullptr) << "round " << r + 1 << " player " << p;
            EXPECT_EQ(game().players[p]->bot, nullptr) << "no computer players";
            EXPECT_EQ(game().players[p]->hitPoints, 1) << "the rules' hearts";
        }
        ASSERT_TRUE(dm_drive::WinRoundWithABomb(backend.input, rounds[r].winner)) << "round " << r + 1;
        EXPECT_EQ(game().deathmatchWinner, rounds[r].winner) << "round " << r + 1;
        ASSERT_TRUE(dm_drive::WaitForTheGuide()) << "round " << r + 1;
        EXPECT_EQ(game().deathmatchRoundsPlayed, static_cast<int32_t>(r + 1));
    }
    EXPECT_EQ(arenasBuilt, (std::vector<int>{1, 3, 6}));
    const float expected[kMaxPlayers] = {2.0f, 0.0f, 1.0f, 0.0f};
    for (int p = 0; p < kMaxPlayers; ++p) EXPECT_EQ(game().playerRecords[p].deathmatchScore, expected[p]) << p;
    EXPECT_EQ(ui().resultsPhase, 3) << "the match winner's boulders have fallen";
    const std::wstring title = game().GetString(L"IDS_DM_PLAYER_1_WINS");
    bool titleShown = false;
    for (int i = 0; i < game().textRenderer->itemCount; ++i)
        titleShown = titleShown || title == game().textRenderer->items[i]->text;
    EXPECT_TRUE(titleShown) << "the results name the match winner";

    ASSERT_TRUE(dm_drive::LeaveForTheMainMenu(backend.input));
    EXPECT_EQ(ui().currentMenu, ui().mainMenu);

    // The loader hands the built arena to the round, whose first step opens the iris.
    const std::vector<int32_t> round = {STATE_LOADING, STATE_DEATHMATCH, STATE_LEVEL_FADE_IN, STATE_DEATHMATCH,
                                        STATE_DEATHMATCH_RESULTS};
    std::vector<int32_t> expectedTrace = {STATE_MAINMENU, STATE_ARENA_SELECT, STATE_DEATHMATCH_SETUP,
                                          STATE_CHARSELECT};
    for (int r = 0; r < 3; ++r) {
        if (r > 0) expectedTrace.push_back(STATE_ARENA_SELECT);
        expectedTrace.insert(expectedTrace.end(), round.begin(), round.end());
    }
    expectedTrace.push_back(STATE_MAINMENU);
    EXPECT_EQ(trace, expectedTrace);
}

}  // namespace
