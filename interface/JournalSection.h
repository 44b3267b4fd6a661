// The journal's records: eight sections of up to 64 entries each, embedded in
// the UserInterface (UserInterface::journalSections). Gameplay names an entry by
// its id within a section; the save keeps one known flag per section and entry
// index (SaveData::journalKnown), so an entry's index is both its page in the
// book and its place in the save file.
#pragma once

#include <cstdint>

constexpr int kJournalSectionCount = 8;
constexpr int kJournalSectionCapacity = 64;
constexpr int kJournalTitleLength = 128;         // with the terminator
constexpr int kJournalNameLength = 128;          // with the terminator
constexpr int kJournalDescriptionLength = 1024;  // with the terminator

enum JournalSectionId : int32_t {
    SECTION_INDEX = 0,
    SECTION_STATISTICS = 1,
    SECTION_PLACES = 2,    // ids 300..311
    SECTION_MONSTERS = 3,  // ids 1001..1056, the monster's EntityType
    SECTION_ITEMS = 4,     // ids 500..533, the item's EntityType
    SECTION_TRAPS = 5,     // ids 100..113; a trap's cause of death is its id + 1000
    SECTION_NOTES = 6,     // ids 0..13, the tutorial's notes
    SECTION_EMPTY = 7,     // the one "Empty" page, id -99
};

// The shorter names the gameplay code unlocks its entries by.
constexpr int32_t JOURNAL_PLACES = SECTION_PLACES;
constexpr int32_t JOURNAL_MONSTERS = SECTION_MONSTERS;
constexpr int32_t JOURNAL_ITEMS = SECTION_ITEMS;
constexpr int32_t JOURNAL_TRAPS = SECTION_TRAPS;

constexpr int32_t kEmptyJournalEntryId = -99;

struct JournalEntry {
    wchar_t name[kJournalNameLength] = {};
    wchar_t description[kJournalDescriptionLength] = {};
    int32_t pictureFrame = 0;  // cell of the entry's picture (monsters: their type)
    int32_t id = 0;            // the id gameplay names the entry by
    int32_t pictureGroup = 0;  // cell of the page's background picture
    // The flags belong to the slot, not to the text: a rebuild of the texts after
    // a language change keeps them, since the entries come back in the same order.
    uint8_t seen = 0;   // known; mirrored into SaveData::journalKnown
    uint8_t isNew = 0;  // seen since the journal was last closed
};

struct JournalSection {
    wchar_t title[kJournalTitleLength] = {};
    JournalEntry entries[kJournalSectionCapacity];  // in page order
    int32_t count = 0;                              // entries in use
};
