// The progress unlocks that report through the interface's notification line
// besides the journal entries (UserInterface::UnlockJournalEntry): the hidden
// characters. Called by a computer player's target choice, an opened coffin and
// the ending; the save itself is written later at the game's save points.
#pragma once

#include <cstdint>

constexpr int32_t kFirstUnlockableCharacter = 4;
constexpr int32_t kLastUnlockableCharacter = 19;

// Opens character 4..19 when it is still locked, with the notification and
// "char_unlock.wav"; true when it was opened now. Any other character, or one
// already open, does nothing.
bool UnlockCharacter(int32_t character);
