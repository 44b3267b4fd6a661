/*
 * Empties two groups of a PlayerRecord in place: the level's kill and loot lists with their
 * counts, and the equipment bytes; health, money and supplies stay.
 */
#include "game/PlayerRecord.h"

#include <algorithm>
#include <iterator>

void PlayerRecord::ClearLevelLists() {
    std::fill(std::begin(levelKills), std::end(levelKills), 0);
    std::fill(std::begin(levelLoot), std::end(levelLoot), 0);
    levelKillCount = 0;
    levelLootCount = 0;
}

void PlayerRecord::ClearEquipment() {
    compass = parachute = jetpack = climbingGloves = pitchersMitt = springShoes = 0;
    spikeShoes = spectacles = kapala = hedjet = udjatEye = bookOfDead = 0;
    ankh = paste = cape = vladsWings = crysknife = vladsAmulet = 0;
}
