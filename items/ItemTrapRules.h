// The few services every trap and contraption asks of the rest of the game,
// shared by ItemTraps.cpp, ItemContraptions.cpp and ItemBoulders.cpp: point
// tests against the level, the journal's trap pages, sounds heard at the
// listener and the shop messages.
#pragma once

#include <cstdint>

class Level;

namespace items {

constexpr int32_t kTrapJournalSection = 5;

// The level being played, or null.
Level* CurrentLevel();
// Solid at the point, tile-like entities included; false without a level.
bool SolidAt(float x, float y);
// Marks the trap's journal page as met (with its notification) unless the
// game is in a deathmatch or over; true when it was newly marked.
bool UnlockTrapPage(int32_t entry);
// A sound heard where the listener is, whatever the item's position.
void ListenerSound(const char* name);
// The interface's message with its second line, both string keys; an empty
// second key leaves the line empty.
void ShowShopMessage(const wchar_t* key, const wchar_t* line2Key);

}  // namespace items
