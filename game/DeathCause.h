// What ended a run: the code kept in Game::deathCause (0 at the start of every
// run) and copied into the save as the last killer, which the game-over and
// profile screens turn into texts. Monster causes are the monster's own type
// number (1001..1057); trap causes are the trap's journal entry plus 1000.
// SetDeathCause is the one writer; the damage code of every subsystem calls it.
#pragma once

#include <cstdint>

class EntityActive;

enum DeathCause : int32_t {
    CAUSE_NONE = 0,
    CAUSE_SNAKE = 1001,
    CAUSE_SHOPKEEPER = 1006,
    CAUSE_FIREFROG = 1021,
    CAUSE_CROCMAN = 1044,
    CAUSE_BLACKKNIGHT = 1049,
    CAUSE_OLMEC = 1055,
    CAUSE_KINGYAMA = 1056,
    CAUSE_KINGYAMA_HAND = 1057,
    CAUSE_SPIKES = 1100,
    CAUSE_ARROWTRAP = 1101,
    CAUSE_POWDERKEG = 1102,
    CAUSE_BOULDER = 1103,
    CAUSE_TIKITRAP = 1104,
    CAUSE_ACID = 1105,
    CAUSE_SPRING = 1106,
    CAUSE_MINE = 1107,
    CAUSE_TURRET = 1108,
    CAUSE_FORCEFIELD = 1109,
    CAUSE_CRUSHTRAP = 1110,
    CAUSE_CEILINGTRAP = 1111,
    CAUSE_LAVA = 1112,
    CAUSE_SPIKEBALL = 1113,
    CAUSE_BRAINDAMAGE = 1200,
    CAUSE_LONGFALL = 1201,
    CAUSE_EXPLOSION = 1202,
    CAUSE_CRUSHED = 1206,
    CAUSE_SHATTERED = 1207,
    CAUSE_ABYSS = 1208,
    CAUSE_BLASTED = 1210,
    CAUSE_SLAMMED = 1211,
    CAUSE_OLDAGE = 1213,
    CAUSE_SACRIFICED = 1214,
    CAUSE_SHOPKEEPER_SHOT = 1215,
    CAUSE_SCEPTRE_SHOT = 1216,
    CAUSE_BULLET = 99999,
};

constexpr int32_t kFirstMonsterCause = 1001;
constexpr int32_t kLastJournalMonsterCause = 1056;
constexpr int32_t kFirstTrapCause = 1100;
constexpr int32_t kLastTrapCause = 1113;
constexpr int32_t kTrapCauseOffset = 1000;  // trap cause - this = the trap's journal entry

// Keeps the first cause of the run: only while Game::deathCause is 0, only for
// an existing player that no computer controller drives. A monster or trap
// cause also unlocks its journal entry. Anything that is not a player (a
// monster, an item) is ignored.
void SetDeathCause(EntityActive* victim, int32_t code);
