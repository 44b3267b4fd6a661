// The display names of the game's key codes, shown by the controls screen and by
// texts that name the keyboard player's keys. The names are the game's own (not
// the system's), so they read the same on every keyboard layout.
#pragma once

#include <cstdint>
#include <string>

constexpr size_t kKeyNameCapacity = 64;  // characters, the longest name the texts make room for

// The name of a key code; empty for codes without a name and codes outside 1..237.
std::wstring GetKeyName(int32_t code);
// How many key codes have a name.
int CountNamedKeys();
