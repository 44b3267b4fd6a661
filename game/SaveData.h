// The block of progress and options that outlives the program: statistics, the
// journal, unlocked characters, control bindings, volumes and the camp's
// progress. It lives inside the Game (Game::saveData) and the save file is this
// block written out byte for byte, so its layout is the file format: every
// field sits at a fixed offset, all integers 32-bit little-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/Files.h"  // kSaveDataSize, the size SaveFile writes

constexpr int kSavePlayers = 4;
constexpr int kSavePadWords = 7;   // six actions; the seventh word is kept but never read
constexpr int kSaveKeySlots = 22;  // one per VirtualButton 0..21
constexpr int kJournalSections = 8;
constexpr int kJournalEntriesPerSection = 64;
constexpr int kUnlockableCharacters = 16;  // characters 4..19
constexpr int kMonsterTypeSlots = 56;      // monster types 1001..1056
constexpr int kTrapCauseSlots = 14;        // trap causes 1100..1113
constexpr int kBossSlots = 3;              // bosses of types 1023, 1025, 1048
constexpr int kEquipmentRecordBytes = 16;
// A fresh installation's music volume in percent: a point below the sound
// system's own default (kDefaultMusicVolume).
constexpr int32_t kFreshMusicPercent = 75;

struct SaveData {
    int32_t plays;         // runs ended or won
    int32_t deaths;        // runs ended by death
    int32_t wins;          // normal wins
    int32_t specialWins;   // wins through the hell ending
    int32_t deepestLevel;  // highest level number reached
    int32_t wormVisited;
    int32_t mothershipVisited;
    int32_t bestScore;     // highest final money
    int32_t bestTimeMs;    // fastest won run, 0 none
    int32_t averageScore;  // running mean of the final money
    int32_t lastLevel;     // last run: level reached
    int32_t lastEnding;    // last run: 8 win, 9 special win; deaths 1..5 by special level, 0 other
    int32_t lastScore;     // last run: final money
    int32_t lastKilledBy;  // last run: the DeathCause, -1 after a reset
    // Last run, one byte per piece of the lead player: jetpack, cape, Vlad's wings,
    // climbing gloves, pitcher's mitt, spring shoes, compass, parachute, spike
    // shoes, spectacles, paste, crysknife, Vlad's amulet, kapala, hedjet, ankh.
    uint8_t lastEquipment[kEquipmentRecordBytes];
    // Pad button 0..7 of whip, jump, bomb, rope, run, purchase per player.
    int32_t padBindings[kSavePlayers][kSavePadWords];
    // Key code per VirtualButton per player, -1 none.
    int32_t keyBindings[kSavePlayers][kSaveKeySlots];
    int32_t campProgress;                                               // 0 first visit, 1, 2
    int32_t shortcutProgress;                                           // camp shortcut stage 0..6
    int32_t shortcutPaymentsLeft;                                       // payments still owed at that stage
    int32_t journalKnown[kJournalSections][kJournalEntriesPerSection];  // 1 known
    int32_t charactersUnlocked[kUnlockableCharacters];                  // index character - 4
    int32_t kills[kMonsterTypeSlots];
    int32_t killedBy[kMonsterTypeSlots];
    int32_t trapKilledBy[kTrapCauseSlots];
    int32_t musicVolume;    // percent
    int32_t sfxVolume;      // percent
    int32_t damselSetting;  // 0 female, 1 male, 2 dog, 3 random
    int32_t brightness;     // percent
    int32_t bossesKilled[kBossSlots];
    int32_t chosenCharacters[kSavePlayers];
    int32_t invertRun[kSavePlayers];

    // Every byte 0, then the defaults of a fresh installation (volumes 75 and 100,
    // brightness 50, characters 0..3, the default bindings). The last-game fields
    // other than lastKilledBy stay 0.
    void SetDefaults();
    // The mark of a damaged block: player 0's whip, jump, bomb and rope pad
    // buttons all 0, which no save has (the default whip button is 2).
    bool IsDamaged() const;
};

// The first value of the block that is out of its range (or the damage mark,
// or a player's controls), as a short description; null when every value is
// in range.
const char* FindSaveDataFault(const SaveData& data);

// Puts each value that is out of its range back into it, field by field, so
// that one odd value never costs the rest of the progress: a value out of
// range takes the value of a fresh installation, and a flag out of range is
// cleared (stray bytes never unlock an entry or a character). The controls
// are left to the input manager, which gives a damaged player block the
// defaults. Used only on a file read when no whole one is there. Returns how
// many values were mended and names the first in *first.
int MendSaveData(SaveData& data, const char** first = nullptr);

// The ranges the game keeps its saved values in; a loaded value outside is mended.
constexpr int32_t kMaxSavedLevel = 20;
constexpr int32_t kMaxSavedScore = 9000000;   // the run's money is recorded as 1 above this
constexpr int32_t kMaxSavedTimeMs = 5940999;  // 99:00.999, the run clock's ceiling
constexpr int32_t kMaxSavedKills = 9999;
constexpr int32_t kMaxSavedCharacter = 19;
constexpr int32_t kMaxSavedPercent = 100;
constexpr int32_t kMaxDamselSetting = 3;
constexpr int32_t kMaxCampProgress = 2;
constexpr int32_t kMaxShortcutProgress = 6;
constexpr int32_t kMaxShortcutPayments = 3;
constexpr int32_t kMaxLastEnding = 9;
constexpr int32_t kMaxDeathCause = 99999;  // a bullet whose shooter is not recorded

// The block is the file: its size and every offset are fixed.
static_assert(sizeof(SaveData) == kSaveDataSize && kSaveDataSize == 3224);
static_assert(std::endian::native == std::endian::little, "the save file is little-endian");
static_assert(offsetof(SaveData, lastKilledBy) == 52);
static_assert(offsetof(SaveData, lastEquipment) == 56);
static_assert(offsetof(SaveData, padBindings) == 72);
static_assert(offsetof(SaveData, keyBindings) == 184);
static_assert(offsetof(SaveData, campProgress) == 536);
static_assert(offsetof(SaveData, shortcutProgress) == 540);
static_assert(offsetof(SaveData, shortcutPaymentsLeft) == 544);
static_assert(offsetof(SaveData, journalKnown) == 548);
static_assert(offsetof(SaveData, charactersUnlocked) == 2596);
static_assert(offsetof(SaveData, kills) == 2660);
static_assert(offsetof(SaveData, killedBy) == 2884);
static_assert(offsetof(SaveData, trapKilledBy) == 3108);
static_assert(offsetof(SaveData, musicVolume) == 3164);
static_assert(offsetof(SaveData, sfxVolume) == 3168);
static_assert(offsetof(SaveData, damselSetting) == 3172);
static_assert(offsetof(SaveData, brightness) == 3176);
static_assert(offsetof(SaveData, bossesKilled) == 3180);
static_assert(offsetof(SaveData, chosenCharacters) == 3192);
static_assert(offsetof(SaveData, invertRun) == 3208);

// The default pad button of each action (whip X, jump A, bomb B, rope Y, run RT,
// purchase RB) and the default key codes of the 22 virtual buttons (Z, Esc, R, A,
// Left, Right, none, none, Esc, Tab, X, Z, S, A, left Shift, Space, Esc, Tab, Up,
// Down, Left, Right).
inline constexpr int32_t kDefaultPadBindings[6] = {2, 0, 1, 3, 7, 5};
inline constexpr int32_t kDefaultKeyBindings[kSaveKeySlots] = {0x2C, 0x01, 0x13, 0x1E, 0xCB, 0xCD, -1,   -1,
                                                               0x01, 0x0F, 0x2D, 0x2C, 0x1F, 0x1E, 0x2A, 0x39,
                                                               0x01, 0x0F, 0xC8, 0xD0, 0xCB, 0xCD};
