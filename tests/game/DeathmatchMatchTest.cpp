// A whole deathmatch of four human players through the game's real states,
// handlers, interface frames and InputManager, every press from a scripted
// pad: from the main menu into the arena choice, the rules, the character
// selection, three rounds in three arenas, the results after each and the
// match winner, and back to the main menu. Each step is driven as the main
// loop drives it, its frame's clocks first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/TextRenderer.h"
#include "game/SaveFile.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/DeathmatchDriver.h"

namespace {

namespace ms = menu_screens;

class DeathmatchMatchTest : public GameFixture {
protected:
    void SetUp() override {
        // What the title reads and what a match's unlocks write go to a
        // scratch save folder, never the player's.
        saves = std::filesystem::temp_directory_path() /
                ("tarvoxen-dm-match-" + std::to_string(::getpid()) + "-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        SetSaveFolder(saves.string());
        GameFixture::SetUp();
        ms::stateTrace = &trace;
        game().fixedBuildSeed = 7;
    }
    void TearDown() override {
        ms::stateTrace = nullptr;
        GameFixture::TearDown();
        // Back to the scratch Data/ every test of the program saves into: an
        // empty override would be the player's own save folder.
        SetSaveFolder("Data");
        std::error_code ec;
        std::filesystem::remove_all(saves, ec);
    }
    std::vector<int32_t> trace;
    std::filesystem::path saves;
};

// In the mothership's bottom hall (SPECIAL7) the third and fourth starts
// share one floor three cells apart: a bomb thrown from one at the other, by
// the pad alone, strikes the fourth player down (one heart) with the bomb
// still on it, and the thrower walks off from the blast.
bool KillTheFourthWithAThrownBomb(platform::ScriptedInput& input, dm_drive::BotMatchLog& log) {
    Game& game = *gGame;
    EntityPlayer* thrower = game.players[2];
    EntityPlayer* target = game.players[3];
    if (!thrower || !target || target->x < thrower->x) return false;
    log.Observe();
    dm_drive::Tap(input, 2, dm_drive::kRight, 0);  // face it
    log.Observe();
    dm_drive::Tap(input, 2, dm_drive::kB, 0);  // and throw
    log.Observe();
    input.Pad(2).dpadLeft = true;
    bool dead = false;
    for (int i = 0; i < 400 && !dead; ++i) {
        dm_drive::Step();
        log.Observe();
        dead = game.players[3] && game.players[3]->hitPoints <= 0;
    }
    input.Pad(2) = platform::PadState{};
    return dead;
}

TEST_F(DeathmatchMatchTest, FourPlayersPlayThreeArenasToAWinnerAndLeave) {
    game().saveData.mothershipVisited = 1;  // the mothership's arenas are open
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
        bool thrownBomb;  // the third player kills the fourth first
    };
    const Round rounds[] = {{1, 0, false}, {3, 2, false}, {46, 0, true}};
    std::vector<int> arenasBuilt;
    dm_drive::BotMatchLog log;
    for (size_t r = 0; r < std::size(rounds); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        if (r > 0) {
            ASSERT_TRUE(dm_drive::NextRoundIn(backend.input, rounds[r].arena));
        }
        ASSERT_TRUE(dm_drive::WaitForTheFight());
        arenasBuilt.push_back(game().arenaIndex);
        for (int p = 0; p < kMaxPlayers; ++p) {
            ASSERT_NE(game().players[p], nullptr) << "player " << p;
            EXPECT_EQ(game().players[p]->bot, nullptr) << "no computer players";
            EXPECT_EQ(game().players[p]->hitPoints, 1) << "the rules' hearts";
        }
        const int killsBefore[kMaxPlayers] = {log.kills[0], log.kills[1], log.kills[2], log.kills[3]};
        if (rounds[r].thrownBomb) {
            ASSERT_TRUE(KillTheFourthWithAThrownBomb(backend.input, log));
            EXPECT_EQ(log.kills[2], killsBefore[2] + 1) << "the thrower's kill";
            EXPECT_GT(game().players[2]->hitPoints, 0);
        }
        ASSERT_TRUE(dm_drive::WinRoundWithABomb(backend.input, rounds[r].winner, [&] { log.Observe(); }));
        EXPECT_EQ(game().deathmatchWinner, rounds[r].winner);
        const int winnerKills = rounds[r].thrownBomb ? 2 : 3;
        EXPECT_EQ(log.kills[rounds[r].winner], killsBefore[rounds[r].winner] + winnerKills)
            << "the winner's bomb took the others";
        ASSERT_TRUE(dm_drive::WaitForTheGuide());
        EXPECT_EQ(game().deathmatchRoundsPlayed, static_cast<int32_t>(r + 1));
    }
    EXPECT_EQ(arenasBuilt, (std::vector<int>{1, 3, 46}));
    EXPECT_EQ(log.unclaimedDeaths, 0) << "every death was someone's kill";
    const float expected[kMaxPlayers] = {2.0f, 0.0f, 1.0f, 0.0f};
    for (int p = 0; p < kMaxPlayers; ++p)
        EXPECT_EQ(game().playerRecords[p].deathmatchScore, expected[p]) << p;
    EXPECT_EQ(ui().resultsPhase, 3) << "the match winner's boulders have fallen";
    const std::wstring title = game().GetString(L"IDS_DM_PLAYER_1_WINS");
    bool titleShown = false;
    for (int i = 0; i < game().textRenderer->itemCount; ++i)
        titleShown = titleShown || title == game().textRenderer->items[i]->text;
    EXPECT_TRUE(titleShown) << "the results name the match winner";

    ASSERT_TRUE(dm_drive::LeaveForTheMainMenu(backend.input));
    EXPECT_EQ(ui().currentMenu, ui().mainMenu);

    // The loader hands the built arena to the round, whose first step opens the iris.
    const std::vector<int32_t> round = {STATE_LOADING, STATE_DEATHMATCH, STATE_LEVEL_FADE_IN,
                                        STATE_DEATHMATCH, STATE_DEATHMATCH_RESULTS};
    std::vector<int32_t> expectedTrace = {STATE_MAINMENU, STATE_ARENA_SELECT, STATE_DEATHMATCH_SETUP,
                                          STATE_CHARSELECT};
    for (int r = 0; r < 3; ++r) {
        if (r > 0) expectedTrace.push_back(STATE_ARENA_SELECT);
        expectedTrace.insert(expectedTrace.end(), round.begin(), round.end());
    }
    expectedTrace.push_back(STATE_MAINMENU);
    EXPECT_EQ(trace, expectedTrace);
}

// One human against three computer players: every round (and every results
// podium) puts a bot into each empty seat, with its own controller record,
// and the bots act through it. The human wins each round when the others fall.
TEST_F(DeathmatchMatchTest, ComputerPlayersFillTheEmptySeatsInEveryRound) {
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    ASSERT_TRUE(dm_drive::MainMenuToArenaSelect(backend.input));
    ASSERT_TRUE(dm_drive::ChooseArena(backend.input, 1));
    ASSERT_TRUE(dm_drive::SetRulesAndGoOn(backend.input, 3, 4, true));
    EXPECT_EQ(ui().dmBots, 1);
    ASSERT_TRUE(dm_drive::JoinAndStart(backend.input, 1));

    const int arenas[] = {1, 3, 6};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        if (r > 0) {
            ASSERT_TRUE(dm_drive::NextRoundIn(backend.input, arenas[r]));
        }
        ASSERT_TRUE(dm_drive::WaitForTheFight());
        ASSERT_NE(game().players[0], nullptr);
        EXPECT_EQ(game().players[0]->bot, nullptr) << "the human";
        EXPECT_EQ(game().players[0]->input, &game().inputManager->players[0]);
        bool acted[kMaxPlayers] = {};
        float startX[kMaxPlayers] = {}, startY[kMaxPlayers] = {};
        for (int p = 1; p < kMaxPlayers; ++p) {
            EntityPlayer* bot = game().players[p];
            ASSERT_NE(bot, nullptr) << "seat " << p;
            ASSERT_NE(bot->bot, nullptr) << "seat " << p << " is a computer player";
            EXPECT_EQ(bot->input, bot->bot->ownInput) << "seat " << p << " reads its bot's record";
            EXPECT_EQ(bot->bot->arena, 1);
            startX[p] = bot->x;
            startY[p] = bot->y;
        }
        for (int step = 0; step < 120; ++step) {
            dm_drive::Step();
            for (int p = 1; p < kMaxPlayers; ++p) {
                const EntityPlayer* bot = game().players[p];
                if (!bot || !bot->input) continue;
                const PlayerInput& in = *bot->input;
                acted[p] = acted[p] || in.stickX != 0 || in.stickY != 0 || in.down[BUTTON_A] ||
                           in.down[BUTTON_X] || bot->x != startX[p] || bot->y != startY[p];
            }
        }
        for (int p = 1; p < kMaxPlayers; ++p) EXPECT_TRUE(acted[p]) << "seat " << p << " moved or pressed";
        game().players[0]->hitPoints = 99;  // whatever the bots did, the human wins this round
        for (int p = 1; p < kMaxPlayers; ++p)
            if (EntityPlayer* bot = game().players[p]; bot && bot->hitPoints > 0)
                bot->TakeDamage(99, 0, 0, 0.0f, 0.0f);
        ASSERT_TRUE(dm_drive::StepUntil([] { return gGame->state == STATE_DEATHMATCH_RESULTS; }, 900));
        ASSERT_TRUE(dm_drive::WaitForTheGuide());
        EXPECT_EQ(game().deathmatchWinner, 0);
        for (int p = 1; p < kMaxPlayers; ++p) {
            ASSERT_NE(game().players[p], nullptr) << "seat " << p << " on the podium";
            EXPECT_NE(game().players[p]->bot, nullptr) << "seat " << p << " on the podium";
        }
    }
    EXPECT_EQ(game().playerRecords[0].deathmatchScore, 3.0f);
    ASSERT_TRUE(dm_drive::LeaveForTheMainMenu(backend.input));
}

// Four computer players fight a short match from a fixed seed through the
// real rounds, arenas and results to a match winner. None of them stands in
// one place for ten seconds while a round is fought, and they kill each
// other. (tarvtool bot --soak plays the long match.)
TEST_F(DeathmatchMatchTest, FourComputerPlayersFightAMatchToAWinner) {
    game().fixedBuildSeed = 3;
    SeedRandom(3);
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    dm_drive::BotMatchLog log;
    ASSERT_TRUE(dm_drive::PlayComputerMatch(backend.input, 2, 2, {1, 3, 6, 0, 2}, 60 * 60 * 3, log))
        << "after " << log.rounds << " rounds";
    EXPECT_GE(log.rounds, 2);
    EXPECT_GE(std::set<int>(log.arenas.begin(), log.arenas.end()).size(), 2u) << "several arenas";
    int champions = 0, kills = 0;
    for (int p = 0; p < kMaxPlayers; ++p) {
        if (game().playerRecords[p].deathmatchScore == 2.0f) ++champions;
        kills += log.kills[p];
        EXPECT_LT(log.longestStill[p], dm_drive::BotMatchLog::kStuckSteps) << "seat " << p;
    }
    EXPECT_EQ(champions, 1) << "one match winner";
    EXPECT_GT(kills, 0);
    EXPECT_EQ(game().state, STATE_MAINMENU);
}

// A match of four computer players under the rules page's own rules (first
// to four wins, four hearts, ghosts, targets, every item in the crates), its
// steps driven as the main loop drives them, so the run clock runs: crates
// drop into its rounds once the clock is past 25 s, and none before.
TEST_F(DeathmatchMatchTest, CratesDropIntoAMatchOnceTheRunClockIsPast25Seconds) {
    game().fixedBuildSeed = 8;
    SeedRandom(8);
    ASSERT_TRUE(ms::EnterTitle(true));
    ASSERT_TRUE(ms::TitleToMainMenu(backend.input));
    const dm_drive::MatchRules rules = dm_drive::RulesOnThePage();
    dm_drive::BotMatchLog log;
    ASSERT_TRUE(dm_drive::PlayComputerMatch(backend.input, rules, {1, 3, 6, 0, 2, 4, 5, 7}, 60 * 60 * 5, log))
        << "after " << log.rounds << " rounds";
    EXPECT_EQ(
        dm_drive::RulesText(),
        "first to 4 wins, 4 hearts, 4 bombs, 4 ropes, computer players on, ghosts on, targets on, 18 of 18 "
        "items in the crates");
    ASSERT_GT(log.steps, 60 * 60) << "a minute of fighting";
    int crates = 0;
    for (int c : log.crates) crates += c;
    EXPECT_GT(crates, 0) << "crates dropped";
    EXPECT_GT(log.earliestCrateSeconds, 25.0) << "none before the run clock was past 25 s";
}

}  // namespace
