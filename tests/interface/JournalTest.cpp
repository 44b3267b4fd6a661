// The journal's contents, its unlocks and their link with the save, and the
// character and arena-pack unlocks.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "engine/StringTable.h"
#include "interface/JournalEntries.h"
#include "interface/JournalUnlocks.h"
#include "tests/game/GameFixture.h"

using JournalTest = GameFixture;

namespace {

// Reads only the first count entries and keeps the table's order, so comparing the result checks
// the length, the ids and the order at once.
std::vector<int32_t> IdsOf(const JournalSection& section) {
    std::vector<int32_t> ids;
    for (int i = 0; i < section.count; ++i) ids.push_back(section.entries[i].id);
    return ids;
}

// A text that starts with this prefix is taken as the sign of a key that was not found. Only its 6
// characters are compared, so whatever follows may differ.
bool IsJournalErrorText(const wchar_t* text) {
    return std::wcsncmp(text, L"ERROR:", 6) == 0;
}

}  // namespace

// The save keeps the flags by entry index, so this order is the file format:
// a reordered table would show every player the wrong pages as known.
TEST_F(JournalTest, TheEntryOrderOfEverySectionIsTheSavedOrder) {
    // The ids skip 305 and 309, so an index cannot be worked out from an id: 306 sits at index 5
    // and 311 at index 9.
    const std::vector<int32_t> places = {300, 301, 302, 303, 304, 306, 307, 308, 310, 311};
    // These 56 ids are not in numeric order. Later tests depend on the positions: 1003 is index 2,
    // 1006 is index 10 and 1056 is index 55.
    const std::vector<int32_t> monsters = {
        1001, 1036, 1003, 1002, 1037, 1018, 1012, 1029, 1004, 1005, 1006, 1022, 1024, 1041,
        1007, 1021, 1038, 1008, 1013, 1023, 1032, 1034, 1043, 1015, 1050, 1019, 1045, 1049,
        1020, 1017, 1035, 1046, 1047, 1009, 1025, 1039, 1026, 1010, 1040, 1016, 1048, 1011,
        1044, 1027, 1042, 1014, 1033, 1054, 1055, 1028, 1030, 1031, 1051, 1052, 1053, 1056};
    // The last two are swapped against their numbers: 113 is index 12 and 112 is index 13.
    const std::vector<int32_t> traps = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113, 112};
    std::vector<int32_t> items, notes;
    // Items and notes run without gaps, so an item's index is its id minus 500 and a note's index
    // is its id.
    for (int n = 0; n < 34; ++n) items.push_back(500 + n);
    for (int n = 0; n < 14; ++n) notes.push_back(n);

    EXPECT_EQ(IdsOf(ui().journalSections[SECTION_PLACES]), places);
    EXPECT_EQ(IdsOf(ui().journalSections[SECTION_MONSTERS]), monsters);
    EXPECT_EQ(IdsOf(ui().journalSections[SECTION_ITEMS]), items);
    EXPECT_EQ(IdsOf(ui().journalSections[SECTION_TRAPS]), traps);
    EXPECT_EQ(IdsOf(ui().journalSections[SECTION_NOTES]), notes);
    EXPECT_EQ(IdsOf(ui().journalSections[SECTION_EMPTY]), std::vector<int32_t>{kEmptyJournalEntryId});
    EXPECT_EQ(ui().journalSections[SECTION_INDEX].count, 0);
    EXPECT_EQ(ui().journalSections[SECTION_STATISTICS].count, 0);

    // The ids alone would not reveal a name attached to the wrong row, so the first three name
    // keys are checked against their positions too.
    const std::vector<std::wstring> firstMonsterKeys = {L"IDS_JOURNAL_SNAKE", L"IDS_JOURNAL_COBRA",
                                                        L"IDS_JOURNAL_BAT"};
    for (size_t i = 0; i < firstMonsterKeys.size(); ++i)
        EXPECT_EQ(JournalNameKey(JournalEntryTable(SECTION_MONSTERS)[i]), firstMonsterKeys[i]);
}

TEST_F(JournalTest, EntriesCarryTheirPicturesAndTexts) {
    const JournalSection& monsters = ui().journalSections[SECTION_MONSTERS];
    for (int i = 0; i < monsters.count; ++i)
        EXPECT_EQ(monsters.entries[i].pictureFrame, monsters.entries[i].id)
            << "a monster's picture is its type";
    EXPECT_EQ(monsters.entries[10].pictureGroup, 6) << "the shopkeeper";
    EXPECT_EQ(monsters.entries[55].pictureGroup, 23) << "King Yama";
    const JournalSection& items = ui().journalSections[SECTION_ITEMS];
    // Item pictures count from 0 while the ids start at 500, so the last item, 533, has frame 33.
    EXPECT_EQ(items.entries[33].pictureFrame, 33);
    EXPECT_EQ(items.entries[33].pictureGroup, 6);
    EXPECT_EQ(ui().journalSections[SECTION_TRAPS].entries[12].pictureGroup, 19) << "the spiked ball";
    // This entry is id 306 at index 5, yet its frame is 7, so a place's picture follows neither
    // its index nor its id.
    EXPECT_EQ(ui().journalSections[SECTION_PLACES].entries[5].pictureFrame, 7) << "the castle's sketch";

    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_PLACES].entries[1].description),
              game().GetString(L"IDS_JOURNAL_LUSH_DESC"));
    // Notes carry no name, only a description. Their text keys count from 1, so entry 13 reads the
    // key ending in 14.
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_NOTES].entries[0].name), L"");
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_NOTES].entries[13].description),
              game().GetString(L"IDS_JOURNAL_TUTORIAL14"));
    const JournalEntry& empty = ui().journalSections[SECTION_EMPTY].entries[0];
    EXPECT_EQ(std::wstring(empty.name), L"Empty");
    EXPECT_EQ(std::wstring(empty.description), L"You have no entries in this section yet");
    // The placeholder counts as seen from the start, without any unlock.
    EXPECT_TRUE(empty.seen);

    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_INDEX].title), L"Index");
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_STATISTICS].title), L"Statistics");
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_NOTES].title), L"Notes");
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_EMPTY].title), L"");
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_TRAPS].title),
              game().GetString(L"IDS_JOURNAL_TRAPS"));

    // Every key of the tables exists in the game's texts.
    for (int s = 0; s < kJournalSectionCount; ++s) {
        const JournalSection& section = ui().journalSections[s];
        EXPECT_FALSE(IsJournalErrorText(section.title)) << s;
        for (int i = 0; i < section.count; ++i) {
            EXPECT_FALSE(IsJournalErrorText(section.entries[i].name)) << s << "/" << i;
            EXPECT_FALSE(IsJournalErrorText(section.entries[i].description)) << s << "/" << i;
        }
    }
}

TEST_F(JournalTest, UnlockingNotifiesOnceAndCopiesTheFlagsIntoTheSave) {
    game().state = STATE_PLAYING;
    ui().notificationText.clear();
    EXPECT_TRUE(ui().UnlockJournalEntry(1003, SECTION_MONSTERS));
    EXPECT_EQ(ui().notificationText, game().GetString(L"IDS_JOURNAL_ENTRY_ADDED"));
    EXPECT_EQ(ui().notificationKind, 0);
    // The id is turned into its position in the section, and the save is written by that position:
    // 1003 is the third monster, index 2.
    EXPECT_EQ(game().saveData.journalKnown[SECTION_MONSTERS][2], 1);
    EXPECT_TRUE(ui().journalSections[SECTION_MONSTERS].entries[2].isNew);
    EXPECT_EQ(ui().journalOpenSection, SECTION_MONSTERS);
    EXPECT_EQ(ui().journalOpenPage, 2);

    ui().notificationText.clear();
    // The saved flag is wiped while the journal still knows the entry. If the second unlock copied
    // the flags again, a 1 would reappear here, so the 0 below proves that it wrote nothing.
    game().saveData.journalKnown[SECTION_MONSTERS][2] = 0;
    EXPECT_FALSE(ui().UnlockJournalEntry(1003, SECTION_MONSTERS));
    EXPECT_TRUE(ui().notificationText.empty()) << "a known entry raises nothing";
    EXPECT_EQ(game().saveData.journalKnown[SECTION_MONSTERS][2], 0) << "and writes no flags";

    // Index 5 of the traps (acid) opens the book on page 4.
    EXPECT_TRUE(ui().UnlockJournalEntry(105, SECTION_TRAPS));
    // The book opens on an even page: index 5 goes down to 4, while index 2 above stayed 2.
    EXPECT_EQ(ui().journalOpenPage, 4);
}

TEST_F(JournalTest, UnlocksCountWhereNotificationsAreRefusedButNotInDeathmatchOrGameOver) {
    struct Case {
        int32_t state;
        bool marks;
        bool notifies;
    };
    // Marking and notifying are separate: loading and the tunnel record the entry silently, while
    // deathmatch and game over do neither.
    const Case cases[] = {
        {STATE_PLAYING, true, true}, {STATE_TUTORIAL, true, true},     {STATE_LOADING, true, false},
        {STATE_TUNNEL, true, false}, {STATE_DEATHMATCH, false, false}, {STATE_GAMEOVER, false, false},
    };
    // Each case takes a fresh item, because an entry that is already known returns false in
    // whatever state the game is.
    int32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        game().state = c.state;
        ui().notificationText.clear();
        EXPECT_EQ(ui().UnlockJournalEntry(id, SECTION_ITEMS), c.marks);
        EXPECT_EQ(ui().journalSections[SECTION_ITEMS].entries[id - 500].seen != 0, c.marks);
        EXPECT_EQ(game().saveData.journalKnown[SECTION_ITEMS][id - 500], c.marks ? 1 : 0);
        EXPECT_EQ(!ui().notificationText.empty(), c.notifies);
        ++id;
    }
}

TEST_F(JournalTest, FlagsGoToTheSaveAndComeBackByEntryIndex) {
    game().state = STATE_PLAYING;
    ui().UnlockJournalEntry(311, SECTION_PLACES);
    ui().UnlockJournalEntry(1056, SECTION_MONSTERS);
    // Places has ten entries, so the last slot of its row belongs to none of them. Copying the
    // flags must stop at the count and leave this 1 alone.
    game().saveData.journalKnown[SECTION_PLACES][kJournalSectionCapacity - 1] = 1;  // beyond the count
    game().SyncJournalFlags();
    EXPECT_EQ(game().saveData.journalKnown[SECTION_PLACES][9], 1);
    EXPECT_EQ(game().saveData.journalKnown[SECTION_MONSTERS][55], 1);
    EXPECT_EQ(game().saveData.journalKnown[SECTION_PLACES][kJournalSectionCapacity - 1], 1) << "kept";

    // The save is now made to disagree with the journal in both directions, one known entry
    // cleared and one unknown entry set, so loading has to overwrite seen flags both ways.
    game().saveData.journalKnown[SECTION_MONSTERS][55] = 0;
    game().saveData.journalKnown[SECTION_TRAPS][13] = 1;
    ui().journalSections[SECTION_MONSTERS].entries[55].isNew = 1;
    ui().LoadJournalFlags();
    EXPECT_FALSE(ui().journalSections[SECTION_MONSTERS].entries[55].seen);
    EXPECT_TRUE(ui().journalSections[SECTION_MONSTERS].entries[55].isNew) << "new flags are not the save's";
    EXPECT_TRUE(ui().journalSections[SECTION_TRAPS].entries[13].seen) << "the lava";

    ui().ClearJournalNewFlags();
    // Walks all of each section's entries and not just the first count, so a new flag left behind
    // the used part would be caught too.
    for (const JournalSection& s : ui().journalSections)
        for (const JournalEntry& e : s.entries) EXPECT_FALSE(e.isNew);
}

TEST_F(JournalTest, ALanguageChangeRebuildsTheTextsAndKeepsTheFlags) {
    game().state = STATE_PLAYING;
    ui().UnlockJournalEntry(1001, SECTION_MONSTERS);
    ui().UnlockJournalEntry(113, SECTION_TRAPS);
    // The name is copied into a string of its own, since the rebuild below replaces the text in
    // the entry.
    const std::wstring englishName = ui().journalSections[SECTION_MONSTERS].entries[0].name;

    game().language = 2;
    // The strings of the new language must be loaded before the journal is built, because the
    // entries take their texts from them at that moment.
    game().LoadStrings();
    ui().ClearJournalSections();
    EXPECT_EQ(ui().journalSections[SECTION_MONSTERS].count, 0);
    ui().BuildJournal();
    EXPECT_EQ(std::wstring(ui().journalSections[SECTION_MONSTERS].entries[0].name),
              game().GetString(L"IDS_JOURNAL_SNAKE"));
    // Matching the string table is not enough: that check would also pass if the language had
    // never changed.
    EXPECT_NE(std::wstring(ui().journalSections[SECTION_MONSTERS].entries[0].name), englishName);
    EXPECT_TRUE(ui().journalSections[SECTION_MONSTERS].entries[0].seen);
    EXPECT_TRUE(ui().journalSections[SECTION_TRAPS].entries[12].seen);
    EXPECT_EQ(ui().journalSections[SECTION_MONSTERS].count, 56);

    ui().BuildJournal();
    EXPECT_EQ(ui().journalSections[SECTION_MONSTERS].count, 56) << "building again appends nothing";
}

TEST_F(JournalTest, AddingCutsLongTextsAndStopsAtTheSectionsCapacity) {
    const std::wstring longName(300, L'n');
    const std::wstring longText(3000, L'd');
    // The index section starts empty, so the first added entry is sure to land at position 0.
    JournalSection& index = ui().journalSections[SECTION_INDEX];
    ui().AddJournalEntry(SECTION_INDEX, longName.c_str(), longText.c_str(), 1, 77, 2);
    // The lengths are found by wcslen, so a cut text must still end in a null character to pass.
    EXPECT_EQ(std::wcslen(index.entries[0].name), 127u);
    EXPECT_EQ(std::wcslen(index.entries[0].description), 1023u);
    // One entry is already there, so the loop starts at 1; it tries three more than the section
    // can hold, and these must be dropped.
    for (int i = 1; i < kJournalSectionCapacity + 3; ++i)
        ui().AddJournalEntry(SECTION_INDEX, L"x", L"y", 0, i, 0);
    EXPECT_EQ(index.count, kJournalSectionCapacity);
    // The counts are noted first so that a section number just past the end or just below 0 can be
    // shown to change none of the sections.
    int counts[kJournalSectionCount];
    for (int s = 0; s < kJournalSectionCount; ++s) counts[s] = ui().journalSections[s].count;
    ui().AddJournalEntry(kJournalSectionCount, L"x", L"y", 0, 1, 0);
    ui().AddJournalEntry(-1, L"x", L"y", 0, 1, 0);
    for (int s = 0; s < kJournalSectionCount; ++s)
        EXPECT_EQ(ui().journalSections[s].count, counts[s]) << "no such section: nothing added";
}

TEST_F(JournalTest, HiddenCharactersUnlockOnceAndOnlyFourToNineteen) {
    game().state = STATE_PLAYING;
    struct Case {
        int32_t character;
        bool opens;
    };
    // The values 3 and 20 lie just outside the accepted range, and 4 and 19 are its ends. The
    // second 4 relies on the first having opened that character, so the order matters.
    const Case cases[] = {{3, false}, {20, false}, {-1, false}, {4, true}, {4, false}, {19, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        ui().notificationText.clear();
        EXPECT_EQ(UnlockCharacter(c.character), c.opens);
        EXPECT_EQ(!ui().notificationText.empty(), c.opens);
        if (c.opens) {
            // The save holds only the hidden characters, so character 4 is stored at index 0 and
            // 19 at index 15.
            EXPECT_EQ(game().saveData.charactersUnlocked[c.character - 4], 1);
            EXPECT_EQ(ui().notificationKind, 1);
        }
    }
    int opened = 0;
    for (int32_t flag : game().saveData.charactersUnlocked) opened += flag;
    // Exactly two flags, those of 4 and 19, may be set; a higher sum would mean that a refused or
    // repeated unlock wrote something.
    EXPECT_EQ(opened, 2);
}

TEST_F(JournalTest, BossKillsOpenTheirArenaPackOnceAndOnlyInPlay) {
    struct Case {
        int32_t state;
        int32_t type;
        int32_t notice;  // -1 none
    };
    // The order of the cases matters. The deathmatch kill comes first and must not be recorded, or
    // the first kill in play would give no notice; the third case then repeats the kill and stays
    // silent.
    const Case cases[] = {
        {STATE_DEATHMATCH, 1023, -1}, {STATE_PLAYING, 1023, 0}, {STATE_PLAYING, 1023, -1},
        {STATE_PLAYING, 1025, 1},     {STATE_PLAYING, 1048, 2}, {STATE_PLAYING, 1001, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game().state = c.state;
        // Resetting the notice to none keeps the previous case's value from passing as a new one.
        ui().arenaUnlockNotice = -1;
        ui().NoteArenaMonster(c.type);
        EXPECT_EQ(ui().arenaUnlockNotice, c.notice);
    }
    // The first boss was reported twice in play but its entry is still 1, so it works as a flag
    // and not as a tally.
    EXPECT_EQ(game().saveData.bossesKilled[0], 1);
    EXPECT_EQ(game().saveData.bossesKilled[1], 1);
    EXPECT_EQ(game().saveData.bossesKilled[2], 1);
}
