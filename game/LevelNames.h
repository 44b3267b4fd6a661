// Level numbers and their areas, and the string key of the current level's
// name. The adventure runs through levels 1-20, four to an area: mines 1-4,
// jungle 5-8, ice caves 9-12, temple 13-16 (16 the Olmec level), hell 17-20
// (20 King Yama's). Tile sets, prices, monsters, music and names follow the
// area; every subsystem asks the Game's area tests (IsJungle ...), declared
// with the Game and defined here.
#pragma once

#include <cstdint>

class Game;

constexpr int32_t kLevelsPerArea = 4;
constexpr int32_t kLastLevel = 20;
constexpr int kLevelNameLength = 128;  // wide characters in Game::levelName, terminator included

// 1 mines, 2 jungle, 3 ice caves, 4 temple, 5 hell; 0 outside levels 1-20.
int32_t AreaIndex(int32_t levelNumber);
// The string key naming the Game's current level, or null when it has none:
// the tutorial's names first, then the first special level set (black market,
// haunted castle, mothership, worm, city of gold), then the level number.
const wchar_t* LevelNameKey(const Game& game);
// Copies text into a level name buffer of kLevelNameLength, cut to fit and
// always terminated; null empties it.
void CopyLevelName(wchar_t (&name)[kLevelNameLength], const wchar_t* text);
