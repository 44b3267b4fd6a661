// The game over screen's verdict and paragraph for the run that ended, and the
// ending's screens: the dialogue's lines and the A that advances them, the
// score scroll's count by the largest step that fits, its time line, and the
// credits pages of the help screen.
#include <gtest/gtest.h>

#include <string>

#include "game/DeathCause.h"
#include "game/EntityType.h"
#include "interface/GameOverTexts.h"
#include "tests/interface/InterfaceFixture.h"

namespace {

// The inputs cover what the two keys are chosen from: number of players, level, cause, runs
// played, roll and worm level. The label appears in a failure, as the keys alone wouldn't tell
// which run was meant.
struct GameOverCase {
    const char* what;
    int32_t players;
    int32_t level;
    int32_t cause;
    int32_t plays;
    int32_t roll;
    bool worm;
    const wchar_t* verdict;
    const wchar_t* description;
};

class GameOverTexts : public InterfaceTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverTexts, TheRunGetsItsVerdictAndParagraph) {
    const GameOverCase& c = GetParam();
    Game& g = *gGame;
    g.joinedPlayers = c.players;
    g.levelNumber = c.level;
    g.deathCause = c.cause;
    g.saveData.plays = c.plays;
    g.gameOverTextRoll = c.roll;
    // Each field the choice reads is set for every case, including the zeros, so that no case
    // leans on the fixture's defaults.
    g.wormLevel = c.worm ? 1 : 0;
    EXPECT_STREQ(game_over::VerdictKey(g), c.verdict) << c.what;
    EXPECT_STREQ(game_over::DescriptionKey(g), c.description) << c.what;
}

// The cases fix which rule wins. At level 8 the area's end beats the snake. The roll picks between
// two snake texts: 1 gives the first and 3 the second. With more than one player the cause and the
// run count stop mattering: the group in hell died to a snake on run 1 and still gets the group's
// own verdict and paragraph.
INSTANTIATE_TEST_SUITE_P(
    Runs, GameOverTexts,
    ::testing::Values(GameOverCase{"no cause", 1, 3, 0, 2, 0, false, L"IDS_GAMEOVER_DEATH",
                                   L"IDS_GAMEOVERDESC_DIED"},
                      GameOverCase{"a snake, low roll", 1, 2, CAUSE_SNAKE, 2, 1, false,
                                   L"IDS_GAMEOVER_SNAKEBITE", L"IDS_GAMEOVERDESC_SNAKE1"},
                      GameOverCase{"a cobra, high roll", 1, 6, TYPE_COBRA, 2, 3, false,
                                   L"IDS_GAMEOVER_POISONED", L"IDS_GAMEOVERDESC_SNAKE2"},
                      GameOverCase{"the spiked ball's type", 1, 6, TYPE_SPIKEBALL, 3, 0, false,
                                   L"IDS_GAMEOVER_BRAINDAMAGE", L"IDS_GAMEOVERDESC_BRAINDAMAGE"},
                      GameOverCase{"a hand of the king", 1, 19, CAUSE_KINGYAMA_HAND, 3, 0, false,
                                   L"IDS_GAMEOVER_BEATENUP", L"IDS_GAMEOVERDESC_DIED"},
                      GameOverCase{"area end beats the cause", 1, 8, CAUSE_SNAKE, 3, 0, false,
                                   L"IDS_GAMEOVER_SOCLOSE", L"IDS_GAMEOVERDESC_LUSHEND"},
                      GameOverCase{"the first run", 1, 4, CAUSE_LAVA, 1, 0, false, L"IDS_GAMEOVER_SOCLOSE",
                                   L"IDS_GAMEOVERDESC_YANG"},
                      GameOverCase{"the tenth run", 1, 5, CAUSE_LAVA, 10, 0, false, L"IDS_GAMEOVER_BURNEDUP",
                                   L"IDS_GAMEOVERDESC_TOUGH"},
                      GameOverCase{"in the worm", 1, 6, TYPE_BAT, 4, 0, true, L"IDS_GAMEOVER_BITTEN",
                                   L"IDS_GAMEOVERDESC_WORM"},
                      GameOverCase{"at the temple's boss", 1, 16, CAUSE_OLMEC, 4, 0, false,
                                   L"IDS_GAMEOVER_CRUSHED", L"IDS_GAMEOVERDESC_OLMEC"},
                      GameOverCase{"a group in hell", 2, 18, CAUSE_SNAKE, 1, 0, false,
                                   L"IDS_GAMEOVER_AMAZING", L"IDS_GAMEOVERDESC_MULTIHELL"},
                      GameOverCase{"a group in the mines", 3, 4, CAUSE_LAVA, 10, 0, false,
                                   L"IDS_GAMEOVER_OHDEAR", L"IDS_GAMEOVERDESC_MULTIMINES"},
                      GameOverCase{"a group in the ice", 4, 9, 0, 5, 0, false, L"IDS_GAMEOVER_NOTBAD",
                                   L"IDS_GAMEOVERDESC_MULTIICE"}));

class EndingScreens : public InterfaceTest {
protected:
    // Compares whole texts, not parts, so a number is found only where an item consists of exactly
    // that number. Null slots in the list are skipped.
    bool HasText(const std::wstring& text) const {
        TextRenderer* texts = gGame->textRenderer;
        for (int32_t i = 0; i < texts->itemCount; ++i)
            if (texts->items[i] && text == texts->items[i]->text) return true;
        return false;
    }
};

TEST_F(EndingScreens, TheGameOverScreenShowsTheStatisticsOfTheRun) {
    Game& g = *gGame;
    g.state = STATE_GAMEOVER;
    g.levelNumber = 7;
    g.money = 4321;
    g.playerRecords[0].kills = 3;
    g.playerRecords[2].kills = 4;
    g.saveData.deaths = 12;
    gGame->userInterface->DrawGameOver();
    EXPECT_TRUE(HasText(L"4321"));
    EXPECT_TRUE(HasText(L"7")) << "the kills of all four records";
    EXPECT_TRUE(HasText(L"12"));
    EXPECT_TRUE(HasText(g.GetString(L"IDS_GUIDE_QUICKRESTART")));
    // Without this the guide from the first draw would still be in the list, and the check that
    // saving hides it would fail.
    gGame->textRenderer->DeleteAll();
    gGame->userInterface->savingIndicator = 1;
    gGame->userInterface->DrawGameOver();
    EXPECT_TRUE(HasText(g.GetString(L"IDS_MSG_SAVING")));
    EXPECT_FALSE(HasText(g.GetString(L"IDS_GUIDE_QUICKRESTART")));
}

TEST_F(EndingScreens, TheScrollCountsByTheLargestStepThatFits) {
    Game& g = *gGame;
    UserInterface& ui = *g.userInterface;
    g.state = STATE_ENDING_OUTSIDE;
    g.levelNumber = 16;
    g.money = 1234567;
    ui.endingScrollOffset = 0.0f;
    ui.endingTallyTicks = 0;
    ui.endingMoneyShown = 0;
    int32_t tallyAt100 = 0;
    int steps = 0;
    // The number shown climbs towards 1184567, the money less the bonus. Four steps of 50000 bring
    // that gap under a million, to 984567, and 45 steps of 20000 leave 84567. At ten frames each,
    // these 49 steps alone take 490 draws. The limit of 20000 ends a count that never finishes.
    while (ui.endingTallyTicks < 300 && steps < 20000) {
        ui.DrawEndingScroll();
        if (ui.endingTallyTicks == 100) tallyAt100 = g.money;
        // Nothing else clears the texts in this loop, so they would pile up over hundreds of
        // draws.
        gGame->textRenderer->DeleteAll();
        ++steps;
    }
    EXPECT_EQ(tallyAt100, 1234567 - 50000) << "the bonus is held back while counting";
    EXPECT_EQ(g.money, 1234567);
    EXPECT_EQ(ui.endingMoneyShown, 1234567);
    // From 0: 50000 steps while a million is left (four), 20000s down to a
    // gap below 100000, 5000s, 500s, then the rest at once; ten frames each.
    EXPECT_GT(steps, 300 + 10 * 40);
    // Drawn once more because the loop deleted the texts of its last pass.
    ui.DrawEndingScroll();
    EXPECT_TRUE(HasText(L"$1234567"));
}

TEST_F(EndingScreens, TheTimeLineShowsThreeMillisecondDigits) {
    Game& g = *gGame;
    UserInterface& ui = *g.userInterface;
    g.state = STATE_ENDING_OUTSIDE;
    g.runMinutes = 12;
    g.runSeconds = 5;
    // Seconds are padded to two digits and milliseconds to three, so 5 and 7 read 05.007; without
    // the zeros the time would look like 5.7 seconds.
    g.runMilliseconds = 7.0;
    ui.endingScrollOffset = 0.0f;
    ui.endingTallyTicks = 399;
    // Shown and real money are equal, so there is nothing left to count and a single draw at this
    // late tick puts up the time line.
    ui.endingMoneyShown = g.money = 0;
    ui.DrawEndingScroll();
    EXPECT_TRUE(HasText(L"12:05.007"));
}

TEST_F(EndingScreens, TheDialogueBoxShowsItsLineHidesForTheInterludeAndEnds) {
    Game& g = *gGame;
    UserInterface& ui = *g.userInterface;
    g.state = STATE_ENDING_INSIDE;
    g.subState = SUB_ENDING_DIALOGUE;
    ui.yangLine = 5;
    ui.yangBoxAlpha = 0.0f;
    // The box fades in over several draws, and twelve are enough to go from 0 to 1. The exact 1
    // also shows that the alpha stops there instead of running past it.
    for (int i = 0; i < 12; ++i) ui.DrawYangEnding();
    EXPECT_FLOAT_EQ(ui.yangBoxAlpha, 1.0f);
    EXPECT_TRUE(HasText(g.GetString(L"IDS_ENDING_YANG_NOWORDS")));
    gGame->textRenderer->DeleteAll();
    ui.yangLine = 7;
    for (int i = 0; i < 12; ++i) ui.DrawYangEnding();
    EXPECT_FLOAT_EQ(ui.yangBoxAlpha, 0.0f) << "the interlude hides the box";
    EXPECT_EQ(ui.yangLine, 7);
    EXPECT_EQ(g.subState, SUB_ENDING_DIALOGUE) << "only the last line ends the dialogue";
    ui.yangLine = 9;
    ui.DrawYangEnding();
    EXPECT_EQ(g.subState, SUB_NORMAL);
    EXPECT_EQ(ui.yangLine, 0);
}

TEST_F(EndingScreens, TheHelpCreditsWrapPastTheLastPage) {
    UserInterface& ui = *gGame->userInterface;
    ui.creditsPage = 19;
    ui.creditsTimer = 0;
    ui.helpPageAlpha = 0.0f;
    ui.DrawCreditsPage();
    // Row 39 is the single row the table puts on page 19.
    EXPECT_TRUE(HasText(ui.credits[39].role)) << "page 19's row";
    // Enough draws for the pages to turn by themselves past the last one, 20. The wrap leads to
    // page 1 and not to 0, the same page an out-of-range number falls back to below.
    for (int i = 0; i < 400; ++i) ui.DrawCreditsPage();
    EXPECT_EQ(ui.creditsPage, 1);
    ui.creditsPage = 99;  // out of range: back to the first page, no read past the table
    ui.creditsTimer = 0;
    ui.DrawCreditsPage();
    EXPECT_EQ(ui.creditsPage, 1);
}

}  // namespace
