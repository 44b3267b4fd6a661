/*
 * Maps a level number to its area and to the string key of its name, and fills the Game's name
 * buffer from that key. SetLevelName empties the buffer, asks LevelNameKey for a key, looks it up
 * and copies the text in. The area tests and the name tables count levels from 1, so numbers are
 * range-checked before they index a table.
 */
#include "game/LevelNames.h"

#include "game/Game.h"

namespace {

constexpr const wchar_t* kTutorialNameKeys[3] = {
    L"IDS_LEVEL_TUTORIAL_1",
    L"IDS_LEVEL_TUTORIAL_2",
    L"IDS_LEVEL_TUTORIAL_3",
};

// Levels 1-20 in order. The jungle's keys carry a B.
constexpr const wchar_t* kLevelNameKeys[kLastLevel] = {
    L"IDS_LEVEL_1_1",   L"IDS_LEVEL_1_2",  L"IDS_LEVEL_1_3",  L"IDS_LEVEL_1_4", L"IDS_LEVEL_2_1B",
    L"IDS_LEVEL_2_2B",  L"IDS_LEVEL_2_3B", L"IDS_LEVEL_2_4B", L"IDS_LEVEL_3_1", L"IDS_LEVEL_3_2",
    L"IDS_LEVEL_3_3",   L"IDS_LEVEL_3_4",  L"IDS_LEVEL_4_1",  L"IDS_LEVEL_4_2", L"IDS_LEVEL_4_3",
    L"IDS_LEVEL_OLMEC", L"IDS_LEVEL_5_1",  L"IDS_LEVEL_5_2",  L"IDS_LEVEL_5_3", L"IDS_LEVEL_YAMA",
};

bool InLevels(int32_t levelNumber, int32_t first, int32_t last) {
    return levelNumber >= first && levelNumber <= last;
}

}  // namespace

// Level 8 gives 7 / 4 + 1 = 2 and level 9 gives 8 / 4 + 1 = 3; without the -1 each area's last
// level would fall into the next.
int32_t AreaIndex(int32_t levelNumber) {
    if (!InLevels(levelNumber, 1, kLastLevel)) return 0;
    return (levelNumber - 1) / kLevelsPerArea + 1;
}

const wchar_t* LevelNameKey(const Game& game) {
    if (game.subState == SUB_TO_TUTORIAL) {
        if (!InLevels(game.levelNumber, 1, 3)) return nullptr;
        return kTutorialNameKeys[game.levelNumber - 1];
    }
    // The order decides when two are set at once: the market wins over all.
    if (game.blackMarket) return L"IDS_LEVEL_MARKET";
    if (game.hauntedCastle) return L"IDS_LEVEL_CASTLE";
    if (game.mothership) return L"IDS_LEVEL_MOTHERSHIP";
    if (game.wormLevel) return L"IDS_LEVEL_WORM";
    if (game.cityOfGold) return L"IDS_LEVEL_COG";
    if (!InLevels(game.levelNumber, 1, kLastLevel)) return nullptr;
    return kLevelNameKeys[game.levelNumber - 1];
}

// At most 127 characters are copied, which leaves room for the terminator written at the end.
void CopyLevelName(wchar_t (&name)[kLevelNameLength], const wchar_t* text) {
    int i = 0;
    if (text)
        for (; i < kLevelNameLength - 1 && text[i]; ++i) name[i] = text[i];
    name[i] = L'\0';
}

void Game::SetLevelName() {
    // Emptied first, so a level without a key does not keep the previous level's name.
    CopyLevelName(levelName, nullptr);
    const wchar_t* key = LevelNameKey(*this);
    // A missing key shows the string table's own error text, as every lookup does.
    if (key) CopyLevelName(levelName, GetString(key));
}

bool Game::IsJungle() const {
    return InLevels(levelNumber, 5, 8);
}
bool Game::IsIceCaves() const {
    return InLevels(levelNumber, 9, 12);
}
bool Game::IsTemple() const {
    return InLevels(levelNumber, 13, 16);
}
bool Game::IsHell() const {
    return InLevels(levelNumber, 17, 20);
}
