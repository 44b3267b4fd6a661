// Marking journal entries seen, the link between the seen flags and the save
// data, and the character and arena-pack unlocks.
#include "interface/JournalUnlocks.h"

#include "engine/Camera.h"
#include "engine/SoundSystem.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

// False covers a bad section, an unknown id and an entry already seen alike. Seen slots are
// skipped rather than ending the search, so of two slots with one id a second call would mark the
// second.
bool UserInterface::MarkJournalEntry(int32_t id, int32_t section, bool markNew) {
    if (section < 0 || section >= kJournalSectionCount) return false;
    JournalSection& s = journalSections[section];
    for (int i = 0; i < s.count && i < kJournalSectionCapacity; ++i) {
        JournalEntry& entry = s.entries[i];
        if (entry.id != id || entry.seen) continue;
        entry.seen = 1;
        if (markNew) entry.isNew = 1;
        journalOpenSection = section;
        // Clearing the lowest bit turns entry 5 into page 4 and leaves 4 as it is.
        journalOpenPage = i & ~1;  // the book opens on the even page of the spread
        return true;
    }
    return false;
}

bool UserInterface::UnlockJournalEntry(int32_t id, int32_t section) {
    // Refused before anything is marked, so the entry stays unseen and a later call can still
    // unlock it.
    if (gGame && (gGame->state == STATE_DEATHMATCH || gGame->state == STATE_GAMEOVER)) return false;
    if (!MarkJournalEntry(id, section, true)) return false;
    // Where notifications are refused the entry still counts and is still saved.
    ShowNotification(gGame ? gGame->GetString(L"IDS_JOURNAL_ENTRY_ADDED") : L"", 0);
    if (gGame) gGame->SyncJournalFlags();
    return true;
}

void UserInterface::LoadJournalFlags() {
    if (!gGame) return;
    for (int s = 0; s < kJournalSectionCount; ++s) {
        JournalSection& section = journalSections[s];
        // A saved value other than 1 counts as unseen; isNew is left as it was.
        for (int i = 0; i < section.count && i < kJournalSectionCapacity; ++i)
            section.entries[i].seen = gGame->saveData.journalKnown[s][i] == 1 ? 1 : 0;
    }
}

void UserInterface::ClearJournalNewFlags() {
    for (JournalSection& section : journalSections)
        for (JournalEntry& entry : section.entries) entry.isNew = 0;
}

void UserInterface::NoteArenaMonster(int32_t monsterType) {
    if (!gGame || gGame->state != STATE_PLAYING) return;
    constexpr int32_t kArenaBosses[kBossSlots] = {TYPE_JAWS, TYPE_YETIKING, TYPE_ALIENQUEEN};
    // The boss's place in the array is also its index in bossesKilled and the notice value:
    // TYPE_YETIKING gives 1. A repeated kill returns before the notice is set again.
    for (int32_t pack = 0; pack < kBossSlots; ++pack) {
        if (monsterType != kArenaBosses[pack]) continue;
        int32_t& killed = gGame->saveData.bossesKilled[pack];
        if (killed != 0) return;
        killed = 1;
        arenaUnlockNotice = pack;
        return;
    }
}

bool UnlockCharacter(int32_t character) {
    if (!gGame) return false;
    if (character < kFirstUnlockableCharacter || character > kLastUnlockableCharacter) return false;
    // Character 4 maps to index 0 and 19 to index 15, so the range check has to come first.
    int32_t& unlocked = gGame->saveData.charactersUnlocked[character - kFirstUnlockableCharacter];
    if (unlocked > 0) return false;
    unlocked = 1;
    // The unlock already stands here; without an interface, sound system or camera it still
    // returns true.
    if (gGame->userInterface)
        gGame->userInterface->ShowNotification(gGame->GetString(L"IDS_CHARACTER_UNLOCKED"), 1);
    if (gGame->soundSystem && gCamera)
        gGame->soundSystem->PlaySoundAt("char_unlock.wav", gCamera->x, gCamera->y);
    return true;
}
