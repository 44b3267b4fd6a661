// The run statistics and journal counters of the save: the record of a won run
// and of a run ended by death, the journal place of each level, and the kill
// tally. Only single-player runs change the profile statistics; the journal and
// the per-player kill lists are kept in every run.
#include <algorithm>
#include <climits>

#include "game/Game.h"
#include "interface/UserInterface.h"

namespace {

constexpr int32_t kWonRunCause = 1213;  // CAUSE_OLDAGE: how a won run "ends"
constexpr int32_t kMaxRunMoney = 9000000;
constexpr int32_t kNormalWinBonus = 50000;
constexpr int32_t kHardWinBonus = 100000;
constexpr int32_t kFirstTalliedMonster = 1001;
constexpr int32_t kLastTalliedMonster = 1056;
constexpr int32_t kTunnelManEntry = 1022;

bool SinglePlayer(const Game& game) {
    return game.joinedPlayers <= 1;
}

// The profile's counters stop at their ceiling: one more run never wraps a
// count round to a negative one, which the next load would throw away.
void CountUp(int32_t& count) {
    if (count < INT32_MAX) ++count;
}

// A total that left the plausible range is recorded as 1.
int32_t ClampRunMoney(int64_t money) {
    return (money > kMaxRunMoney || money < 0) ? 1 : static_cast<int32_t>(money);
}

// The running mean of the final money. (plays - 1) x average overflows 32 bits
// after a few hundred rich runs, so it is worked out in 64.
void RecordScore(Game& game) {
    SaveData& save = game.saveData;
    if (save.plays <= 1) {
        save.averageScore = game.money;
    } else {
        const int64_t total = static_cast<int64_t>(save.plays - 1) * save.averageScore + game.money;
        save.averageScore = static_cast<int32_t>(total / save.plays);
    }
    save.bestScore = std::max(save.bestScore, game.money);
    // Only real level numbers are kept, so the saved value stays in its range.
    if (game.levelNumber >= 1 && game.levelNumber <= kMaxSavedLevel)
        save.deepestLevel = std::max(save.deepestLevel, game.levelNumber);
}

void RecordEquipment(Game& game) {
    const PlayerRecord& r = game.playerRecords[std::clamp(game.leadPlayer, 0, kMaxPlayers - 1)];
    const uint8_t pieces[kEquipmentRecordBytes] = {
        r.jetpack,     r.cape,      r.vladsWings, r.climbingGloves, r.pitchersMitt, r.springShoes,
        r.compass,     r.parachute, r.spikeShoes, r.spectacles,     r.paste,        r.crysknife,
        r.vladsAmulet, r.kapala,    r.hedjet,     r.ankh,
    };
    for (int i = 0; i < kEquipmentRecordBytes; ++i) game.saveData.lastEquipment[i] = pieces[i] ? 1 : 0;
}

void UnlockEntry(Game& game, int32_t id, int32_t section) {
    if (game.userInterface) game.userInterface->UnlockJournalEntry(id, section);
}

// The journal place of a level: the first rule that matches.
struct PlaceRule {
    int32_t firstLevel, lastLevel;
    uint8_t Game::*specialLevel;  // null: any
    int32_t place;
};
constexpr PlaceRule kPlaceRules[] = {
    {1, 4, nullptr, 300},
    {INT32_MIN, INT32_MAX, &Game::wormLevel, 308},
    {5, 8, &Game::hauntedCastle, 306},
    {5, 8, &Game::blackMarket, 307},
    {5, 8, nullptr, 301},
    {9, 12, &Game::mothership, 310},
    {9, 12, nullptr, 302},
    {13, 16, &Game::cityOfGold, 311},
    {13, 16, nullptr, 303},
    {17, 20, nullptr, 304},
};

// The ending of a run lost on a special level, the first that applies.
struct EndingRule {
    uint8_t Game::*specialLevel;
    int32_t ending;
};
constexpr EndingRule kEndingRules[] = {
    {&Game::wormLevel, 1},  {&Game::blackMarket, 2}, {&Game::hauntedCastle, 3},
    {&Game::mothership, 4}, {&Game::cityOfGold, 5},
};

}  // namespace

void Game::RecordWonRun(bool hardEnding) {
    if (!SinglePlayer(*this)) return;
    SaveData& save = saveData;
    CountUp(save.plays);
    int64_t total = money;
    if (hardEnding) {
        CountUp(save.specialWins);
        save.lastEnding = 9;
        save.lastLevel = 20;
        total += kHardWinBonus;
    } else {
        CountUp(save.wins);
        save.lastEnding = 8;
        save.lastLevel = 16;
        total += kNormalWinBonus;
    }
    money = ClampRunMoney(total);
    ClampRunTime();
    save.lastScore = money;
    save.lastKilledBy = kWonRunCause;
    RecordScore(*this);

    const double ms = runSeconds * 1000.0 + runMinutes * 60000.0 + runMilliseconds;
    const int32_t t = static_cast<int32_t>(std::clamp(ms, 0.0, static_cast<double>(kMaxSavedTimeMs)));
    // A run begun through a camp shortcut has no comparable time.
    if ((t < save.bestTimeMs || save.bestTimeMs <= 0) && runStartLevel == 0) save.bestTimeMs = t;
    RecordEquipment(*this);
}

void Game::RecordEndedRun() {
    if (!SinglePlayer(*this)) return;
    SaveData& save = saveData;
    CountUp(save.plays);
    CountUp(save.deaths);
    save.lastLevel = std::clamp(levelNumber, 0, kMaxSavedLevel);
    save.lastEnding = 0;
    for (const EndingRule& rule : kEndingRules) {
        if (this->*rule.specialLevel) {
            save.lastEnding = rule.ending;
            break;
        }
    }
    money = ClampRunMoney(money);
    save.lastScore = money;
    save.lastKilledBy = deathCause;
    RecordScore(*this);
    RecordEquipment(*this);
}

void Game::AddLevelJournalPlace() {
    for (const PlaceRule& rule : kPlaceRules) {
        if (levelNumber < rule.firstLevel || levelNumber > rule.lastLevel) continue;
        if (rule.specialLevel && !(this->*rule.specialLevel)) continue;
        UnlockEntry(*this, rule.place, SECTION_PLACES);
        break;
    }
    if (levelNumber == 5 && saveData.shortcutProgress == 1)
        UnlockEntry(*this, kTunnelManEntry, SECTION_MONSTERS);
    if (SinglePlayer(*this) && levelNumber <= kMaxSavedLevel)
        saveData.deepestLevel = std::max(saveData.deepestLevel, levelNumber);
    if (wormLevel) saveData.wormVisited = 1;
    if (mothership) saveData.mothershipVisited = 1;
}

void Game::RecordKill(int32_t player, int32_t type) {
    if (player < 0 || player >= kMaxPlayers) return;
    PlayerRecord& record = playerRecords[player];
    if (record.health <= 0) return;
    // A level's list holds 256 kills; later ones still count for the run.
    if (record.levelKillCount < kLevelKillCapacity) record.levelKills[record.levelKillCount++] = type;
    record.kills += 1;
    UnlockEntry(*this, type, SECTION_MONSTERS);
    if (SinglePlayer(*this) && type >= kFirstTalliedMonster && type <= kLastTalliedMonster) {
        int32_t& tally = saveData.kills[type - kFirstTalliedMonster];
        if (tally < kMaxSavedKills) tally += 1;
    }
}
