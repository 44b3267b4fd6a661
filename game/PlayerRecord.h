// The persistent record of one player slot (Game::playerRecords) or of one hired
// hand: hit points, supplies, equipment, money and the level's kills and loot.
// It outlives the player entity between levels; the player code, the damage and
// explosion code, the HUD and the level-complete tally all read and write it.
#pragma once

#include <cstdint>

constexpr int kMaxHiredHands = 8;
constexpr int kLevelKillCapacity = 256;
constexpr int kLevelLootCapacity = 1024;
constexpr int32_t kDefaultHiredHandSprite = 90;

struct PlayerRecord {
    int32_t health = 0;       // hit points kept between levels; 0 or less is dead
    int32_t shownHealth = 0;  // the value the HUD shows
    int32_t runMoney = 0;     // treasure collected in the run
    int32_t levelMoney = 0;   // treasure collected in the level
    int32_t bombs = 0;
    int32_t ropes = 0;
    int32_t playerIndex = 0;   // 0..3; -1 for a hired hand
    int32_t finishPlace = -1;  // order of death in the round, -1 alive
    int32_t hiredHandCount = 0;
    int32_t hiredHandSprites[kMaxHiredHands] = {};  // texture id of each hired hand
    int32_t hiredHandItems[kMaxHiredHands] = {};    // EntityType each holds, 0 none
    int32_t deathmatchCarry = 0;   // kept by the deathmatch reset; the character select reads it
    float deathmatchScore = 0.0f;  // rounds won
    float heartScale = 1.0f;       // HUD heart pulse, 1.0 at rest

    // Equipment owned (jetpack, cape and wings are worn on the back).
    uint8_t compass = 0;
    uint8_t parachute = 0;
    uint8_t jetpack = 0;
    uint8_t climbingGloves = 0;
    uint8_t pitchersMitt = 0;
    uint8_t springShoes = 0;
    uint8_t spikeShoes = 0;
    uint8_t spectacles = 0;
    uint8_t kapala = 0;
    uint8_t hedjet = 0;
    uint8_t udjatEye = 0;
    uint8_t bookOfDead = 0;
    uint8_t ankh = 0;
    uint8_t paste = 0;
    uint8_t cape = 0;
    uint8_t vladsWings = 0;
    uint8_t crysknife = 0;
    uint8_t vladsAmulet = 0;

    uint8_t isLeader = 0;  // carries the leader token; only the leader buys
    int32_t kapalaBlood = 0;
    int32_t heldItemType = 0;                     // the item held when the level ended, recreated at the next
    int32_t heldItemCounter = 0;                  // and its use count
    int32_t kills = 0;                            // monsters killed in the run
    int32_t rescuesDelivered = 0;                 // written only by the player code
    int32_t levelKills[kLevelKillCapacity] = {};  // EntityType of each monster killed in the level
    int32_t levelKillCount = 0;
    int32_t levelLoot[kLevelLootCapacity] = {};  // each treasure collected in the level
    int32_t levelLootCount = 0;
    uint8_t damselDelivered = 0;  // brought a rescue character to the exit in this level
    uint8_t joined = 0;           // the slot is in the game

    // Empties the level's kill and loot lists.
    void ClearLevelLists();
    // Equipment bytes all 0.
    void ClearEquipment();
};
