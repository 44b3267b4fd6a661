// The journal's fixed contents: every entry of every section, in page order,
// with its string keys, id and pictures. UserInterface::BuildJournal builds the
// sections from these tables; the developer tool lists them. The order is part
// of the save file (SaveData::journalKnown is kept by entry index), so entries
// are only ever appended, never reordered.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "interface/JournalSection.h"

struct JournalEntryDef {
    const wchar_t* keyTail;         // name key = L"IDS_JOURNAL_" + tail; null: no name (the notes)
    const wchar_t* descriptionKey;  // null: the name key + L"_DESC"
    int32_t id;
    int32_t pictureFrame;
    int32_t pictureGroup;
};

// The entries of one section in page order; empty for the index, statistics and
// out-of-range sections. The empty section's one entry has literal texts and is
// not listed here (see kEmptyJournalName).
std::span<const JournalEntryDef> JournalEntryTable(int32_t section);

// The order in which BuildJournal fills the sections after the empty one.
inline constexpr int32_t kJournalBuildOrder[] = {SECTION_MONSTERS, SECTION_PLACES, SECTION_ITEMS,
                                                 SECTION_TRAPS, SECTION_NOTES};

// The title's string key of sections 2..5; literal titles for the others.
const wchar_t* JournalTitleKey(int32_t section);
const wchar_t* JournalLiteralTitle(int32_t section);

constexpr const wchar_t* kEmptyJournalName = L"Empty";
constexpr const wchar_t* kEmptyJournalDescription = L"You have no entries in this section yet";

// The keys of one entry.
std::wstring JournalNameKey(const JournalEntryDef& def);
std::wstring JournalDescriptionKey(const JournalEntryDef& def);

// The string key that tells what a cause of death (DeathCause) was: the
// journal name of a monster or trap, a text of its own for the other causes,
// "IDS_GAMEOVER_UNKNOWN" for causes nobody is told of and any other code.
std::wstring KilledByTextKey(int32_t cause);
