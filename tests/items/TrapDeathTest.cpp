// Deaths by trap, each in play on a small map: the player dies of the trap,
// the run keeps the trap's cause of death for the game over screen (its
// verdict line), and the trap's journal page is marked by that first meeting.
#include <functional>
#include <string>

#include "game/DeathCause.h"
#include "interface/GameOverTexts.h"
#include "level/LevelGenerateSupport.h"
#include "tests/items/TrapWorld.h"

namespace {

class TrapDeathTest : public TrapWorld {
protected:
    void TearDown() override {
        for (EntityPlayer*& p : game->players) p = nullptr;
        TrapWorld::TearDown();
    }

public:
    using TrapWorld::At;
    using TrapWorld::Make;
    EntityActive* FirstOfTypeHere(int32_t type) const { return FirstOfType(type); }
};

struct TrapDeath {
    const char* name;
    std::vector<std::string> map;  // 'a' is where the player stands
    // Sets the trap off in the loaded map; the player is already there.
    std::function<void(TrapDeathTest&)> arm;
    const char* controls;  // what the player does meanwhile
    int32_t cause;
    const wchar_t* verdict;
    int32_t page;  // the trap's journal page
};

// clang-format off
const TrapDeath kDeaths[] = {
    {"ceiling trap",
     {"========",
      "=......=",
      "=..c...=",
      "=......=",
      "=..a...=",
      "========"},
     [](TrapDeathTest& t) {
         EntityItem* trap = t.Make(TYPE_CEILINGTRAP, t.At('c'));
         trap->stage = 100;  // set off as the idol's trap sets it off
     },
     ".",
     CAUSE_CEILINGTRAP, L"IDS_GAMEOVER_CRUSHED", 111},
    {"spike ball",
     {"============",
      "=..........=",
      "=..........=",
      "=..........=",
      "=....c.....=",
      "=..........=",
      "=..........=",
      "=....a.....=",
      "============"},
     [](TrapDeathTest& t) {
         levelgen::MakeSpikeBallOnChain(t.At('c').x, t.At('c').y);
         // Its block hangs in a wall in a level: here it is held where it is.
         t.FirstOfTypeHere(TYPE_PUSH_BLOCK)->physicsEnabled = 0;
     },
     ".",
     CAUSE_SPIKEBALL, L"IDS_GAMEOVER_BRAINDAMAGE", 113},
    {"force field",
     {"==========",
      "=........=",
      "=........=",
      "=........=",
      "=...af...=",
      "=====#===="},
     [](TrapDeathTest& t) {
         t.Make(TYPE_FORCEFIELD, t.At('f'))->counterA = 0;
     },
     "R",  // into the beam
     CAUSE_FORCEFIELD, L"IDS_GAMEOVER_DEATH", 109},
    {"powder keg",
     {"==========",
      "=........=",
      "=........=",
      "=...ak...=",
      "=========="},
     [](TrapDeathTest& t) {
         t.Make(TYPE_POWDERKEG, t.At('k'))->counterC = kPowderKegArmed;  // what a blow to it does
     },
     ".",
     CAUSE_POWDERKEG, L"IDS_GAMEOVER_BLOWNUP", 102},
};
// clang-format on

TEST_F(TrapDeathTest, EachTrapDeathLeavesItsCauseForTheGameOverScreenAndMarksItsPage) {
    for (const TrapDeath& d : kDeaths) {
        SCOPED_TRACE(d.name);
        Reload(d.map);
        ForgetJournal();
        game->state = STATE_PLAYING;
        game->deathCause = 0;
        EntityPlayer* player = Spawn(At('a'));
        PlayerRecord* record = player->record;  // the body may be freed by its death
        record->health = 1;
        player->hitPoints = 1;
        PlayStep();
        ASSERT_EQ(game->deathCause, 0) << "nothing has killed it yet";
        d.arm(*this);
        const int died = PlayUntil(
            d.controls, [&] { return record->health <= 0 || game->deathCause != 0; }, 600);
        ASSERT_GT(died, 0) << "the trap never killed the player";
        EXPECT_EQ(game->deathCause, d.cause);
        game->joinedPlayers = 1;
        game->levelNumber = 2;
        EXPECT_EQ(GameOverVerdict(), d.verdict);
        EXPECT_TRUE(TrapPageSeen(d.page));
        EXPECT_TRUE(TrapPageSaved(d.page)) << "and kept for the save";
        EXPECT_EQ(game->userInterface->notificationText, Text(L"IDS_JOURNAL_ENTRY_ADDED"));
    }
}

}  // namespace
