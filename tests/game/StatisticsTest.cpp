// The run statistics in the save: won and lost runs, the running average, the
// best time, the journal place of each level and the kill tally.
#include "game/DeathCause.h"
#include "game/Game.h"
#include "game/SaveData.h"
#include "game/SaveFile.h"
#include "tests/game/GameFixture.h"

// Checks what the run recorders leave behind in the profile, the journal and the player records.
// No level is played: a test sets the game's fields by hand, calls RecordWonRun, RecordEndedRun,
// RecordKill or AddLevelJournalPlace, then reads the result back through save(), Seen or a player
// record. The recorders build on what the profile already holds, so tests that expect exact totals
// call SetDefaults first, and those that loop over cases reset inside the loop. SetUp's single
// joined player matters as well, because run results and kills reach the profile only in a
// one-player run.
class StatisticsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().state = STATE_PLAYING;
        game().joinedPlayers = 1;
        // RecordKill ignores a player whose health is 0, so player 0 needs some before his kills
        // count.
        game().playerRecords[0].health = 4;
    }
    SaveData& save() { return game().saveData; }
    // Searches by entry id, not by position. An id that the section does not hold reads as not
    // seen, just like an entry still locked.
    bool Seen(int32_t section, int32_t id) {
        const JournalSection& s = ui().journalSections[section];
        for (int i = 0; i < s.count; ++i)
            if (s.entries[i].id == id) return s.entries[i].seen != 0;
        return false;
    }
    // Sets the three parts the best time is added up from: 10, 30 and 250.75 give 600000 + 30000 +
    // 250 = 630250 ms, with the fraction dropped.
    void RunClock(int32_t minutes, int32_t seconds, double ms) {
        game().runMinutes = minutes;
        game().runSeconds = seconds;
        game().runMilliseconds = ms;
    }
};

// One won run and what it must record. The expected last level belongs to the ending, not to the
// level set: the hard row on level 18 still records 20, while deepestLevel keeps 18.
struct WonRunCase {
    bool hard;
    int32_t level;
    int32_t money;
    int32_t score;  // recorded after the bonus and the clamp
    int32_t ending;
    int32_t lastLevel;
};

// The bonus is 50,000 for a normal win and 100,000 for a hard one. A sum out of range becomes 1,
// not the nearest limit: 8,960,000 + 50,000 = 9,010,000 is over the top, and -200,000 + 100,000 is
// still below zero, so both record 1.
TEST_F(StatisticsTest, AWonRunPaysItsBonusThenRecordsTheScore) {
    const WonRunCase cases[] = {
        {false, 16, 12000, 62000, 8, 16},
        {true, 20, 12000, 112000, 9, 20},
        {false, 16, 8960000, 1, 8, 16},  // over 9,000,000 with the bonus
        {true, 18, -200000, 1, 9, 20},   // still negative with the bonus
    };
    for (const WonRunCase& c : cases) {
        SCOPED_TRACE(c.money);
        // Starting from a fresh profile makes each row a first run, which is why last, best and
        // average score must all be equal.
        save().SetDefaults();
        game().levelNumber = c.level;
        game().money = c.money;
        RunClock(20, 0, 0.0);
        game().RecordWonRun(c.hard);
        EXPECT_EQ(game().money, c.score);
        EXPECT_EQ(save().lastScore, c.score);
        EXPECT_EQ(save().bestScore, c.score);
        EXPECT_EQ(save().averageScore, c.score) << "the first run is its own average";
        EXPECT_EQ(save().plays, 1);
        EXPECT_EQ(save().wins, c.hard ? 0 : 1);
        EXPECT_EQ(save().specialWins, c.hard ? 1 : 0);
        EXPECT_EQ(save().deaths, 0);
        EXPECT_EQ(save().lastEnding, c.ending);
        EXPECT_EQ(save().lastLevel, c.lastLevel);
        EXPECT_EQ(save().lastKilledBy, 1213);
        EXPECT_EQ(save().deepestLevel, c.level);
    }
}

TEST_F(StatisticsTest, TheAverageIsTheMeanOfAllRunsWithoutOverflow) {
    save().SetDefaults();
    game().levelNumber = 3;
    game().money = 1000;
    game().RecordEndedRun();
    game().money = 2001;
    game().RecordEndedRun();
    // 3001 / 2 is 1500.5, and the integer mean drops the half.
    EXPECT_EQ(save().averageScore, 1500) << "integer mean of 1000 and 2001";
    EXPECT_EQ(save().bestScore, 2001);

    // 999 runs of 8,000,000 then one of 9,000,000: the product overflows 32 bits.
    save().plays = 999;
    // Count and average together stand for the earlier runs, as the mean is rebuilt from them: 999
    // * 8,000,000 + 9,000,000 = 8,001,000,000, which needs 64 bits, and divided by 1000 gives
    // 8,001,000.
    save().averageScore = 8000000;
    game().money = 9000000;
    game().RecordEndedRun();
    EXPECT_EQ(save().plays, 1000);
    EXPECT_EQ(save().averageScore, 8001000);
}

// A stored best of 0 means no time yet, so it must not count as the fastest. A run has to start at
// level 0 to qualify, and a clock outside its limits is recorded as 99 minutes, 99 * 60000 =
// 5,940,000 ms, rather than thrown away.
TEST_F(StatisticsTest, TheBestTimeCountsOnlyFullRunsAndFasterOnes) {
    struct Case {
        int32_t startLevel;
        int32_t best;
        int32_t minutes, seconds;
        double ms;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 0, 10, 30, 250.75, 630250},      // no best yet
        {0, 700000, 10, 30, 250.0, 630250},  // faster
        {0, 600000, 10, 30, 250.0, 600000},  // slower: kept
        {5, 0, 10, 30, 250.0, 0},            // begun through a camp shortcut
        {0, 0, 1, 0, 0.0, 5940000},          // under 1:30: the clock reads 99:00.000
        {0, 0, 120, 0, 0.0, 5940000},        // over 99:00
    };
    for (const Case& c : cases) {
        // Joins minutes and start level into one number, so the shortcut row shows as 1005. The
        // first three rows all show 1000 and differ only in their expected time.
        SCOPED_TRACE(c.minutes * 100 + c.startLevel);
        save().SetDefaults();
        save().bestTimeMs = c.best;
        game().runStartLevel = c.startLevel;
        game().levelNumber = 16;
        game().money = 0;
        RunClock(c.minutes, c.seconds, c.ms);
        game().RecordWonRun(false);
        EXPECT_EQ(save().bestTimeMs, c.expected);
        EXPECT_EQ(FindSaveDataFault(save()), nullptr);
    }
}

TEST_F(StatisticsTest, ARunLostOnASpecialLevelRecordsThatLevelsEnding) {
    struct Case {
        // A pointer to the member lets the table name which special byte to set. Null stands for
        // an ordinary level, whose ending is 0.
        uint8_t Game::*flag;
        int32_t ending;
    };
    const Case cases[] = {
        {&Game::wormLevel, 1},  {&Game::blackMarket, 2}, {&Game::hauntedCastle, 3},
        {&Game::mothership, 4}, {&Game::cityOfGold, 5},  {nullptr, 0},
    };
    // In priority order: each case also sets every later special byte, so only
    // the first match may decide.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.ending);
        save().SetDefaults();
        // Bytes left from the row before would rank higher than this row's own and decide the
        // ending.
        game().wormLevel = game().blackMarket = game().hauntedCastle = game().mothership = game().cityOfGold =
            0;
        // For the third row this sets hauntedCastle, mothership and cityOfGold, and ending 3 shows
        // that hauntedCastle wins over the other two.
        for (size_t j = i; j < std::size(cases); ++j)
            if (cases[j].flag) game().*cases[j].flag = 1;
        game().levelNumber = 7;
        game().money = 4321;
        game().deathCause = 1003;
        game().RecordEndedRun();
        EXPECT_EQ(save().lastEnding, c.ending);
        EXPECT_EQ(save().plays, 1);
        EXPECT_EQ(save().deaths, 1);
        EXPECT_EQ(save().lastLevel, 7);
        EXPECT_EQ(save().lastScore, 4321);
        EXPECT_EQ(save().lastKilledBy, 1003);
        EXPECT_EQ(game().money, 4321) << "no bonus for a lost run";
    }
    save().SetDefaults();
    game().deathCause = 0;
    game().RecordEndedRun();
    EXPECT_EQ(save().lastKilledBy, 0) << "a death without a cause";
    EXPECT_EQ(save().bestTimeMs, 0) << "a lost run sets no time";
}

TEST_F(StatisticsTest, TheLeadPlayersEquipmentIsRecordedInItsOrder) {
    save().SetDefaults();
    // The lead player is deliberately not player 0, so a recorder that always read the first
    // record would miss these items and pick up the jetpack instead.
    game().leadPlayer = 2;
    PlayerRecord& r = game().playerRecords[2];
    // Begins with no equipment, so that only the four recorded items set below can turn a byte to
    // 1.
    r.ClearEquipment();
    r.cape = 1;                           // byte 1
    r.springShoes = 1;                    // byte 5
    r.crysknife = 1;                      // byte 11
    r.ankh = 1;                           // byte 15
    r.udjatEye = 1;                       // not recorded
    r.bookOfDead = 1;                     // not recorded
    game().playerRecords[0].jetpack = 1;  // not the lead player
    game().RecordEndedRun();
    const uint8_t expected[kEquipmentRecordBytes] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < kEquipmentRecordBytes; ++i) EXPECT_EQ(save().lastEquipment[i], expected[i]) << i;
}

TEST_F(StatisticsTest, RunsWithMorePlayersLeaveTheProfileAlone) {
    save().SetDefaults();
    // A copy, not a reference, so it keeps the old values whatever the recorders write.
    const SaveData before = save();
    game().joinedPlayers = 2;
    game().levelNumber = 10;
    game().money = 5000;
    game().mothership = 1;
    game().RecordWonRun(true);
    game().RecordEndedRun();
    game().RecordKill(0, 1001);
    EXPECT_EQ(save().plays, before.plays);
    EXPECT_EQ(save().wins + save().specialWins + save().deaths, 0);
    EXPECT_EQ(save().bestScore, 0);
    EXPECT_EQ(save().bestTimeMs, 0);
    EXPECT_EQ(save().kills[0], 0);
    EXPECT_EQ(game().money, 5000) << "not even the bonus";
    EXPECT_EQ(game().playerRecords[0].levelKillCount, 1) << "the player's own list still counts";

    // The mothership byte set above is still on, and level 10 lies in the area where it counts, so
    // this unlocks place 310. The deepest level still stays at 0 with two players.
    game().AddLevelJournalPlace();
    EXPECT_EQ(save().mothershipVisited, 1) << "visits count in every run";
    EXPECT_EQ(save().deepestLevel, 0);
    EXPECT_TRUE(Seen(SECTION_PLACES, 310));
}

// Without a special byte the place moves on every four levels: 4 gives 300, 8 gives 301, 17 gives
// 304. A special byte counts only in its own area, so wormLevel gives 308 on level 6 but is passed
// over on level 4, and mothership is passed over on 16. Levels 0 and 21 lie outside the range and
// unlock nothing.
TEST_F(StatisticsTest, EachLevelUnlocksItsPlaceByTheFirstMatchingRule) {
    struct Case {
        int32_t level;
        uint8_t Game::*flag;
        int32_t place;  // -1 none
    };
    const Case cases[] = {
        {1, nullptr, 300},
        {4, &Game::wormLevel, 300},
        {6, &Game::wormLevel, 308},
        {6, &Game::hauntedCastle, 306},
        {7, &Game::blackMarket, 307},
        {8, nullptr, 301},
        {9, &Game::mothership, 310},
        {12, nullptr, 302},
        {14, &Game::cityOfGold, 311},
        {16, &Game::mothership, 303},
        {17, nullptr, 304},
        {20, &Game::cityOfGold, 304},
        {0, nullptr, -1},
        {21, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Entries stay seen once unlocked, so they are cleared before each row to let the sum
        // below count this row's unlock alone.
        for (JournalEntry& e : ui().journalSections[SECTION_PLACES].entries) e.seen = 0;
        game().wormLevel = game().blackMarket = game().hauntedCastle = game().mothership = game().cityOfGold =
            0;
        if (c.flag) game().*c.flag = 1;
        game().levelNumber = c.level;
        game().AddLevelJournalPlace();
        int seen = 0;
        for (const JournalEntry& e : ui().journalSections[SECTION_PLACES].entries) seen += e.seen;
        // A sum of 1 also shows that a special place replaces the area's usual one instead of
        // being added to it.
        EXPECT_EQ(seen, c.place < 0 ? 0 : 1);
        if (c.place >= 0) {
            EXPECT_TRUE(Seen(SECTION_PLACES, c.place));
        }
    }
}

TEST_F(StatisticsTest, TheFifthLevelIntroducesTheTunnelManOnceTheShortcutBegins) {
    save().SetDefaults();
    game().levelNumber = 5;
    game().AddLevelJournalPlace();
    EXPECT_FALSE(Seen(SECTION_MONSTERS, 1022));
    // The level is the same as in the call before, so the shortcut progress alone makes the
    // difference.
    save().shortcutProgress = 1;
    game().AddLevelJournalPlace();
    EXPECT_TRUE(Seen(SECTION_MONSTERS, 1022));
    EXPECT_EQ(save().deepestLevel, 5);
    game().wormLevel = 1;
    game().AddLevelJournalPlace();
    EXPECT_EQ(save().wormVisited, 1);
}

TEST_F(StatisticsTest, KillsFillTheLevelListTheJournalAndTheTally) {
    save().SetDefaults();
    PlayerRecord& r = game().playerRecords[1];
    // SetUp gives health to player 0 only, and a kill by player 1 would be dropped without this.
    r.health = 2;
    r.ClearLevelLists();
    r.kills = 0;
    game().RecordKill(1, 1003);
    game().RecordKill(1, 1060);  // a critter: journal and list, no tally slot
    EXPECT_EQ(r.levelKillCount, 2);
    EXPECT_EQ(r.levelKills[0], 1003);
    EXPECT_EQ(r.levelKills[1], 1060);
    EXPECT_EQ(r.kills, 2);
    // Tally slots count from id 1001, so 1003 lands in slot 2.
    EXPECT_EQ(save().kills[1003 - 1001], 1);
    EXPECT_TRUE(Seen(SECTION_MONSTERS, 1003));
    EXPECT_EQ(save().journalKnown[SECTION_MONSTERS][2], 1) << "the bat's page is index 2";

    save().kills[1056 - 1001] = 9999;
    game().RecordKill(1, 1056);
    EXPECT_EQ(save().kills[1056 - 1001], 9999) << "the tally stops at 9999";

    r.health = 0;
    game().RecordKill(1, 1003);
    EXPECT_EQ(r.kills, 3) << "a dead player's kill is not recorded";
    EXPECT_EQ(save().kills[1003 - 1001], 1);
    // Indexes on both sides of the valid range must be turned away before any record is touched.
    game().RecordKill(4, 1003);
    game().RecordKill(-1, 1003);
    EXPECT_EQ(save().kills[1003 - 1001], 1) << "no such player";
}

TEST_F(StatisticsTest, TheLevelListStopsAtItsCapacityButTheRunStillCounts) {
    PlayerRecord& r = game().playerRecords[0];
    r.ClearLevelLists();
    r.kills = 0;
    // Clears the last slot, so the value found there afterwards must come from this loop.
    r.levelKills[kLevelKillCapacity - 1] = 0;
    // The ids cycle through 1001, 1002 and 1003, so slot i should hold 1001 + i % 3. The five
    // kills past the end must neither overwrite the last slot nor write beyond it, yet they still
    // add to the run's total.
    for (int i = 0; i < kLevelKillCapacity + 5; ++i) game().RecordKill(0, 1001 + i % 3);
    EXPECT_EQ(r.levelKillCount, kLevelKillCapacity);
    EXPECT_EQ(r.levelKills[kLevelKillCapacity - 1], 1001 + (kLevelKillCapacity - 1) % 3);
    EXPECT_EQ(r.kills, kLevelKillCapacity + 5);
    EXPECT_EQ(r.levelLootCount, 0) << "the list next to it is untouched";
}

// The profile's counters stop at their ceiling: a run more never wraps one
// round to a negative count, so the save the run writes stays whole and the
// next load keeps them.
TEST_F(StatisticsTest, CountersAtTheirCeilingStayThereAndTheSaveKeepsThem) {
    struct Case {
        const char* name;
        bool won;
        bool hard;
    } const cases[] = {{"lost", false, false}, {"won", true, false}, {"won the hard way", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().SetDefaults();
        // One more than INT32_MAX would wrap to a negative count. All four start at the ceiling,
        // so whichever ones a run raises are put to the test.
        save().plays = save().deaths = save().wins = save().specialWins = INT32_MAX;
        game().levelNumber = c.hard ? 20 : 16;
        game().money = 1000;
        game().deathCause = CAUSE_SNAKE;
        if (c.won)
            game().RecordWonRun(c.hard);
        else
            game().RecordEndedRun();
        EXPECT_EQ(save().plays, INT32_MAX);
        EXPECT_EQ(save().deaths, INT32_MAX);
        EXPECT_EQ(save().wins, INT32_MAX);
        EXPECT_EQ(save().specialWins, INT32_MAX);
        EXPECT_EQ(FindSaveDataFault(save()), nullptr) << "every value in range";
        ASSERT_TRUE(SaveAll());
        // Wipes the profile in memory between saving and loading, so the counts checked below can
        // only have come from the file.
        ResetSaveData(false);
        EXPECT_EQ(LoadSave(), SaveSource::CURRENT);
        EXPECT_EQ(save().plays, INT32_MAX) << "kept, not reset";
        EXPECT_EQ(save().deaths, INT32_MAX);
    }
}
