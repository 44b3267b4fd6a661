/*
 * Gives the save block its fresh contents, recognises a damaged block, and checks or repairs its
 * values against fixed ranges. ReadSaveFileOver copies a file's bytes over a block, asks
 * IsDamaged, then runs MendSaveData and finally FindSaveDataFault, whose null answer is part of
 * what makes a file count as whole. MendSaveData and FindSaveDataFault each list the ranges
 * themselves, so a changed range or a new field has to go into both. Control bindings are checked
 * but not mended here.
 */
#include "game/SaveData.h"

#include <cstdint>
#include <cstring>

#include "engine/PlayerInput.h"

void SaveData::SetDefaults() {
    // Clears the seventh pad word of each player too, which the loop below leaves alone; the block
    // is written and compared byte for byte, so no byte may stay indeterminate.
    std::memset(this, 0, sizeof(*this));
    lastKilledBy = -1;
    musicVolume = kFreshMusicPercent;
    sfxVolume = 100;
    brightness = 50;
    damselSetting = 0;
    for (int p = 0; p < kSavePlayers; ++p) {
        chosenCharacters[p] = p;
        for (int a = 0; a < 6; ++a) padBindings[p][a] = kDefaultPadBindings[a];
        for (int k = 0; k < kSaveKeySlots; ++k) keyBindings[p][k] = kDefaultKeyBindings[k];
    }
}

// A block of nothing but zeros would pass every range in MendSaveData, so this test has to come
// before mending. One nonzero word among the four is enough to pass: the defaults 2, 0, 1, 3 do.
bool SaveData::IsDamaged() const {
    return padBindings[0][0] == 0 && padBindings[0][1] == 0 && padBindings[0][2] == 0 &&
           padBindings[0][3] == 0;
}

namespace {

bool InRange(int32_t value, int32_t lo, int32_t hi) {
    return value >= lo && value <= hi;
}

// The array length is deduced from the argument, so resizing a field in SaveData needs no change
// here.
template <size_t N>
bool AllInRange(const int32_t (&values)[N], int32_t lo, int32_t hi) {
    for (int32_t v : values)
        if (!InRange(v, lo, hi)) return false;
    return true;
}

}  // namespace

// Each array element counts separately, and ReadSaveFileOver refuses a file once the count exceeds
// kMaxMendedSaveValues: 16 bad kill counts are mended, 17 make the file unusable. When nothing is
// mended, *first is left unwritten, so the caller sets it beforehand.
int MendSaveData(SaveData& d, const char** first) {
    int mended = 0;
    auto note = [&](const char* what) {
        // The count rises even when first is null; only the call that finds it at 0 stores a name.
        if (mended++ == 0 && first) *first = what;
    };
    // A value out of its range says nothing about the one that was there: it
    // takes the value of a fresh installation. A flag so damaged is not set,
    // so no journal entry or character is gained from stray bytes.
    auto mend = [&](int32_t& v, int32_t lo, int32_t hi, int32_t fallback, const char* what) {
        if (InRange(v, lo, hi)) return;
        v = fallback;
        note(what);
    };
    // The lower bound doubles as the fallback, so this suits only arrays whose fresh value is lo.
    // A kill count of 12000 becomes 0, not 9999.
    auto mendAll = [&](auto& values, int32_t lo, int32_t hi, const char* what) {
        for (int32_t& v : values) mend(v, lo, hi, lo, what);
    };
    SaveData defaults;
    defaults.SetDefaults();

    // With INT32_MAX as the upper bound only negative values are out of range.
    mend(d.plays, 0, INT32_MAX, 0, "plays");
    mend(d.deaths, 0, INT32_MAX, 0, "deaths");
    mend(d.wins, 0, INT32_MAX, 0, "wins");
    mend(d.specialWins, 0, INT32_MAX, 0, "special wins");
    mend(d.deepestLevel, 0, kMaxSavedLevel, 0, "deepest level");
    mend(d.wormVisited, 0, 1, 0, "worm visited");
    mend(d.mothershipVisited, 0, 1, 0, "mothership visited");
    mend(d.bestScore, 0, kMaxSavedScore, 0, "best score");
    mend(d.bestTimeMs, 0, kMaxSavedTimeMs, 0, "best time");
    mend(d.averageScore, 0, kMaxSavedScore, 0, "average score");
    mend(d.lastLevel, 0, kMaxSavedLevel, 0, "last level");
    mend(d.lastEnding, 0, kMaxLastEnding, 0, "last ending");
    mend(d.lastScore, 0, kMaxSavedScore, 0, "last score");
    mend(d.lastKilledBy, -1, kMaxDeathCause, defaults.lastKilledBy, "last cause of death");
    // These are unsigned bytes, which mend cannot bind as int32_t&, and only values above 1 can be
    // wrong.
    for (uint8_t& piece : d.lastEquipment) {
        if (piece <= 1) continue;
        piece = 0;
        note("last equipment");
    }
    mend(d.campProgress, 0, kMaxCampProgress, 0, "camp progress");
    mend(d.shortcutProgress, 0, kMaxShortcutProgress, 0, "shortcut progress");
    mend(d.shortcutPaymentsLeft, 0, kMaxShortcutPayments, 0, "shortcut payments");
    for (auto& section : d.journalKnown) mendAll(section, 0, 1, "journal flags");
    mendAll(d.charactersUnlocked, 0, 1, "unlocked characters");
    mendAll(d.kills, 0, kMaxSavedKills, "kills");
    mendAll(d.killedBy, 0, INT32_MAX, "deaths by monster");
    mendAll(d.trapKilledBy, 0, INT32_MAX, "deaths by trap");
    mend(d.musicVolume, 0, kMaxSavedPercent, defaults.musicVolume, "music volume");
    mend(d.sfxVolume, 0, kMaxSavedPercent, defaults.sfxVolume, "effects volume");
    mend(d.damselSetting, 0, kMaxDamselSetting, defaults.damselSetting, "damsel setting");
    mend(d.brightness, 0, kMaxSavedPercent, defaults.brightness, "brightness");
    mendAll(d.bossesKilled, 0, 1, "bosses killed");
    // The fallback differs by player, so mendAll would not do: a bad value for index 2 becomes 2,
    // not 0.
    for (int p = 0; p < kSavePlayers; ++p)
        mend(d.chosenCharacters[p], 0, kMaxSavedCharacter, defaults.chosenCharacters[p], "chosen characters");
    mendAll(d.invertRun, 0, 1, "invert run");
    return mended;
}

// After MendSaveData has run, only the control bindings can still fail here, so a file with bad
// bindings alone is reported as MENDED rather than WHOLE.
const char* FindSaveDataFault(const SaveData& d) {
    if (d.IsDamaged()) return "player 0's pad bindings are all 0 (damaged block)";

    struct Check {
        int32_t value, lo, hi;
        const char* what;
    };
    const Check checks[] = {
        {d.plays, 0, INT32_MAX, "plays"},
        {d.deaths, 0, INT32_MAX, "deaths"},
        {d.wins, 0, INT32_MAX, "wins"},
        {d.specialWins, 0, INT32_MAX, "special wins"},
        {d.deepestLevel, 0, kMaxSavedLevel, "deepest level"},
        {d.wormVisited, 0, 1, "worm visited"},
        {d.mothershipVisited, 0, 1, "mothership visited"},
        {d.bestScore, 0, kMaxSavedScore, "best score"},
        {d.bestTimeMs, 0, kMaxSavedTimeMs, "best time"},
        {d.averageScore, 0, kMaxSavedScore, "average score"},
        {d.lastLevel, 0, kMaxSavedLevel, "last level"},
        {d.lastEnding, 0, kMaxLastEnding, "last ending"},
        {d.lastScore, 0, kMaxSavedScore, "last score"},
        {d.lastKilledBy, -1, kMaxDeathCause, "last cause of death"},
        {d.campProgress, 0, kMaxCampProgress, "camp progress"},
        {d.shortcutProgress, 0, kMaxShortcutProgress, "shortcut progress"},
        {d.shortcutPaymentsLeft, 0, kMaxShortcutPayments, "shortcut payments"},
        {d.musicVolume, 0, kMaxSavedPercent, "music volume"},
        {d.sfxVolume, 0, kMaxSavedPercent, "effects volume"},
        {d.damselSetting, 0, kMaxDamselSetting, "damsel setting"},
        {d.brightness, 0, kMaxSavedPercent, "brightness"},
    };
    // Single values are tested before the arrays, so the name returned follows this order of
    // checks, not the order of fields in the block.
    for (const Check& c : checks)
        if (!InRange(c.value, c.lo, c.hi)) return c.what;

    for (uint8_t piece : d.lastEquipment)
        if (piece > 1) return "last equipment";
    // Damaged controls make the file less than whole too; used all the same
    // (no whole file there), they give that player the defaults (ApplySaveData).
    for (int p = 0; p < kSavePlayers; ++p) {
        if (!IsValidPadMap(d.padBindings[p])) return "pad bindings";
        if (!IsValidKeyBindings(d.keyBindings[p])) return "key bindings";
    }
    for (const auto& section : d.journalKnown)
        if (!AllInRange(section, 0, 1)) return "journal flags";
    if (!AllInRange(d.charactersUnlocked, 0, 1)) return "unlocked characters";
    if (!AllInRange(d.kills, 0, kMaxSavedKills)) return "kills";
    if (!AllInRange(d.killedBy, 0, INT32_MAX)) return "deaths by monster";
    if (!AllInRange(d.trapKilledBy, 0, INT32_MAX)) return "deaths by trap";
    if (!AllInRange(d.bossesKilled, 0, 1)) return "bosses killed";
    if (!AllInRange(d.chosenCharacters, 0, kMaxSavedCharacter)) return "chosen characters";
    if (!AllInRange(d.invertRun, 0, 1)) return "invert run";
    return nullptr;
}
