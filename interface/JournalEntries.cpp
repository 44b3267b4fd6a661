// The journal's entry tables and the building of the eight sections from them.
#include "interface/JournalEntries.h"

#include <cwchar>

#include "game/Game.h"
#include "interface/JournalBook.h"
#include "interface/UserInterface.h"

namespace {

// key tail, description key (null: the usual one), id, picture frame, picture group
constexpr JournalEntryDef kPlaces[] = {
    {L"MINES", nullptr, 300, 0, 24},      {L"JUNGLE", L"IDS_JOURNAL_LUSH_DESC", 301, 1, 24},
    {L"ICE", nullptr, 302, 2, 24},        {L"TEMPLE", nullptr, 303, 3, 24},
    {L"HELL", nullptr, 304, 4, 24},       {L"CASTLE", nullptr, 306, 7, 24},
    {L"MARKET", nullptr, 307, 6, 24},     {L"WORM", nullptr, 308, 5, 24},
    {L"MOTHERSHIP", nullptr, 310, 8, 24}, {L"COG", nullptr, 311, 9, 24},
};

// The picture frame of a monster is its type: the book shows cell type - 1001.
constexpr JournalEntryDef Monster(const wchar_t* tail, int32_t type, int32_t group) {
    // The type serves as both id and picture frame. DrawPage subtracts 1001 from the frame, so the
    // snake uses cell 0 and King Yama, 1056, cell 55.
    return {tail, nullptr, type, type, group};
}
// Rows stand in page order, not in id order. Each type from 1001 to 1056 occurs once, which gives
// every monster its own slot in the save file's kill counters.
constexpr JournalEntryDef kMonsters[] = {
    Monster(L"SNAKE", 1001, 0),       Monster(L"COBRA", 1036, 0),       Monster(L"BAT", 1003, 0),
    Monster(L"SPIDER", 1002, 0),      Monster(L"HANGSPIDER", 1037, 0),  Monster(L"GIANTSPIDER", 1018, 0),
    Monster(L"SKELETON", 1012, 0),    Monster(L"SCORPION", 1029, 0),    Monster(L"CAVEMAN", 1004, 0),
    Monster(L"DAMSEL", 1005, 0),      Monster(L"SHOPKEEPER", 1006, 6),  Monster(L"TUNNELMAN", 1022, 0),
    Monster(L"SCARAB", 1024, 0),      Monster(L"TIKIMAN", 1041, 1),     Monster(L"FROG", 1007, 1),
    Monster(L"FIREFROG", 1021, 1),    Monster(L"GIANTFROG", 1038, 1),   Monster(L"MANTRAP", 1008, 1),
    Monster(L"PIRANHA", 1013, 2),     Monster(L"JAWS", 1023, 2),        Monster(L"BEE", 1032, 1),
    Monster(L"QUEENBEE", 1034, 1),    Monster(L"SNAIL", 1043, 1),       Monster(L"MONKEY", 1015, 1),
    Monster(L"GOLDMONKEY", 1050, 1),  Monster(L"JIANGSHI", 1019, 1),    Monster(L"GREENKNIGHT", 1045, 1),
    Monster(L"BLACKKNIGHT", 1049, 1), Monster(L"VAMPIRE", 1020, 1),     Monster(L"GHOST", 1017, 1),
    Monster(L"CELL", 1035, 20),       Monster(L"WORMEGG", 1046, 20),    Monster(L"WORMBABY", 1047, 20),
    Monster(L"YETI", 1009, 3),        Monster(L"YETIKING", 1025, 3),    Monster(L"MAMMOTH", 1039, 3),
    Monster(L"ALIEN", 1026, 3),       Monster(L"UFO", 1010, 3),         Monster(L"ALIENTANK", 1040, 14),
    Monster(L"ALIENLORD", 1016, 14),  Monster(L"ALIENQUEEN", 1048, 14), Monster(L"HAWKMAN", 1011, 4),
    Monster(L"CROCMAN", 1044, 4),     Monster(L"MAGMAMAN", 1027, 4),    Monster(L"SCORPIONFLY", 1042, 4),
    Monster(L"MUMMY", 1014, 4),       Monster(L"ANUBIS", 1033, 4),      Monster(L"ANUBISII", 1054, 4),
    Monster(L"OLMEC", 1055, 7),       Monster(L"VLAD", 1028, 5),        Monster(L"IMP", 1030, 5),
    Monster(L"DEVIL", 1031, 5),       Monster(L"SUCCUBUS", 1051, 5),    Monster(L"HORSEHEAD", 1052, 5),
    Monster(L"OXFACE", 1053, 5),      Monster(L"KINGYAMA", 1056, 23),
};

// Item n has id 500 + n and picture frame n.
constexpr JournalEntryDef Item(const wchar_t* tail, int32_t n) {
    // All items share background group 6. A null description key makes the text key follow from
    // the name, as for monsters.
    return {tail, nullptr, 500 + n, n, 6};
}
// The numbers run from 0 to 33 without a gap, so here an item's page index, picture frame and id
// minus 500 are all the same.
constexpr JournalEntryDef kItems[] = {
    Item(L"ROPEPILE", 0),       Item(L"BOMBBAG", 1),      Item(L"BOMBBOX", 2),     Item(L"SPECTACLES", 3),
    Item(L"CLIMBINGGLOVES", 4), Item(L"PITCHERSMITT", 5), Item(L"SPRINGSHOES", 6), Item(L"SPIKESHOES", 7),
    Item(L"PASTE", 8),          Item(L"COMPASS", 9),      Item(L"MATTOCK", 10),    Item(L"BOOMERANG", 11),
    Item(L"MACHETE", 12),       Item(L"CRYSKNIFE", 13),   Item(L"WEBGUN", 14),     Item(L"SHOTGUN", 15),
    Item(L"FREEZERAY", 16),     Item(L"LASERGUN", 17),    Item(L"CAMERA", 18),     Item(L"TELEPORTER", 19),
    Item(L"PARACHUTE", 20),     Item(L"CAPE", 21),        Item(L"JETPACK", 22),    Item(L"SHIELD", 23),
    Item(L"ROYALJELLY", 24),    Item(L"IDOL", 25),        Item(L"KAPALA", 26),     Item(L"UDJATEYE", 27),
    Item(L"ANKH", 28),          Item(L"HEDJET", 29),      Item(L"SCEPTRE", 30),    Item(L"BOOKOFDEAD", 31),
    Item(L"VLADSWINGS", 32),    Item(L"VLADSAMULET", 33),
};

// The spiked ball's page comes before the lava's although its id is higher.
constexpr JournalEntryDef kTraps[] = {
    {L"SPIKES", nullptr, 100, 0, 8},     {L"ARROWTRAP", nullptr, 101, 0, 9},
    {L"POWDERKEG", nullptr, 102, 0, 24}, {L"BOULDER", nullptr, 103, 0, 10},
    {L"TIKITRAP", nullptr, 104, 0, 11},  {L"ACID", nullptr, 105, 0, 21},
    {L"SPRING", nullptr, 106, 0, 12},    {L"MINE", nullptr, 107, 0, 13},
    {L"TURRET", nullptr, 108, 0, 22},    {L"FORCEFIELD", nullptr, 109, 0, 15},
    {L"CRUSHTRAP", nullptr, 110, 0, 16}, {L"CEILINGTRAP", nullptr, 111, 0, 17},
    {L"SPIKEBALL", nullptr, 113, 0, 19}, {L"LAVA", nullptr, 112, 0, 18},
};

// The tutorial's notes have no name, only a page of text each.
constexpr JournalEntryDef kNotes[] = {
    {nullptr, L"IDS_JOURNAL_TUTORIAL1", 0, 0, 24},   {nullptr, L"IDS_JOURNAL_TUTORIAL2", 1, 0, 24},
    {nullptr, L"IDS_JOURNAL_TUTORIAL3", 2, 0, 24},   {nullptr, L"IDS_JOURNAL_TUTORIAL4", 3, 0, 24},
    {nullptr, L"IDS_JOURNAL_TUTORIAL5", 4, 0, 24},   {nullptr, L"IDS_JOURNAL_TUTORIAL6", 5, 0, 24},
    {nullptr, L"IDS_JOURNAL_TUTORIAL7", 6, 0, 24},   {nullptr, L"IDS_JOURNAL_TUTORIAL8", 7, 0, 24},
    {nullptr, L"IDS_JOURNAL_TUTORIAL9", 8, 0, 24},   {nullptr, L"IDS_JOURNAL_TUTORIAL10", 9, 0, 24},
    {nullptr, L"IDS_JOURNAL_TUTORIAL11", 10, 0, 24}, {nullptr, L"IDS_JOURNAL_TUTORIAL12", 11, 0, 24},
    {nullptr, L"IDS_JOURNAL_TUTORIAL13", 12, 0, 24}, {nullptr, L"IDS_JOURNAL_TUTORIAL14", 13, 0, 24},
};

// Changing the length of a table stops the build here, as a reminder that other code counts on it:
// DrawPage accepts 56 monster ids and 14 trap ids when it reads the save counters.
static_assert(std::size(kMonsters) == 56 && std::size(kPlaces) == 10 && std::size(kItems) == 34 &&
              std::size(kTraps) == 14 && std::size(kNotes) == 14);
// Monsters are the longest table, so this covers the others too. AddJournalEntry would otherwise
// drop the surplus pages without a word.
static_assert(std::size(kMonsters) <= kJournalSectionCapacity);

// Without a game the key itself is returned and ends up as the visible text. The result may
// therefore point into the caller's string, which has to live until the text has been copied.
const wchar_t* LookUp(const wchar_t* key) {
    return gGame ? gGame->GetString(key) : key;
}

// Copies with truncation to the field, keeping the terminator.
template <size_t N>
void CopyCut(wchar_t (&to)[N], const wchar_t* text) {
    // A null text gives an empty field. At most N - 1 characters are copied, so a field of 4 turns
    // ABCDE into ABC and its terminator.
    size_t i = 0;
    for (; text && text[i] && i + 1 < N; ++i) to[i] = text[i];
    to[i] = 0;
}

}  // namespace

// The span refers to a constant table that lasts as long as the program, so callers may keep it.
std::span<const JournalEntryDef> JournalEntryTable(int32_t section) {
    switch (section) {
        case SECTION_PLACES:
            return kPlaces;
        case SECTION_MONSTERS:
            return kMonsters;
        case SECTION_ITEMS:
            return kItems;
        case SECTION_TRAPS:
            return kTraps;
        case SECTION_NOTES:
            return kNotes;
        default:
            // An empty span lets a caller loop over any section number without checking it first.
            return {};
    }
}

// Null means that the title isn't translated and JournalLiteralTitle supplies it, which is how
// BuildJournal chooses between the two.
const wchar_t* JournalTitleKey(int32_t section) {
    switch (section) {
        case SECTION_PLACES:
            return L"IDS_JOURNAL_PLACES";
        case SECTION_MONSTERS:
            return L"IDS_JOURNAL_MONSTERS";
        case SECTION_ITEMS:
            return L"IDS_JOURNAL_ITEMS";
        case SECTION_TRAPS:
            return L"IDS_JOURNAL_TRAPS";
        default:
            return nullptr;
    }
}

const wchar_t* JournalLiteralTitle(int32_t section) {
    switch (section) {
        case SECTION_INDEX:
            return L"Index";
        case SECTION_STATISTICS:
            return L"Statistics";
        case SECTION_NOTES:
            return L"Notes";
        default:
            return L"";
    }
}

std::wstring JournalNameKey(const JournalEntryDef& def) {
    // The tail SNAKE gives IDS_JOURNAL_SNAKE. The null test is needed because a null pointer must
    // not be appended to a wstring.
    return def.keyTail ? std::wstring(L"IDS_JOURNAL_") + def.keyTail : std::wstring();
}

std::wstring JournalDescriptionKey(const JournalEntryDef& def) {
    // MINES has no key of its own and gets IDS_JOURNAL_MINES_DESC, while JUNGLE names
    // IDS_JOURNAL_LUSH_DESC. An entry without a name must bring its own key, or only the suffix
    // would be left.
    return def.descriptionKey ? std::wstring(def.descriptionKey) : JournalNameKey(def) + L"_DESC";
}

// Resets texts, ids and pictures in every slot, not just those in use, so nothing old remains
// behind a shorter section. The seen and new flags are left alone on purpose.
void UserInterface::ClearJournalSections() {
    for (JournalSection& section : journalSections) {
        section.title[0] = 0;
        section.count = 0;
        for (JournalEntry& entry : section.entries) {
            entry.name[0] = 0;
            entry.description[0] = 0;
            entry.pictureFrame = entry.id = entry.pictureGroup = 0;
        }
    }
}

// Appends to the section, so the order of the calls decides the page numbers. The texts are
// copied, and the caller's strings may go away afterwards.
void UserInterface::AddJournalEntry(int32_t section, const wchar_t* name, const wchar_t* description,
                                    int32_t pictureFrame, int32_t id, int32_t pictureGroup) {
    // An unknown section number is ignored without any sign to the caller.
    if (section < 0 || section >= kJournalSectionCount) return;
    JournalSection& s = journalSections[section];
    if (s.count >= kJournalSectionCapacity) return;  // a full section takes no more pages
    // Only the fields below are written. The slot's seen and new flags stay and now apply to
    // whichever entry lands here, which is why the table order matters.
    JournalEntry& entry = s.entries[s.count++];
    CopyCut(entry.name, name);
    CopyCut(entry.description, description);
    entry.pictureFrame = pictureFrame;
    entry.id = id;
    entry.pictureGroup = pictureGroup;
}

// Can be called again at any time to rebuild the texts, for instance with other strings: it
// clears, sets the titles, replaces the book and then fills the sections. It also works without a
// game, showing keys as texts.
void UserInterface::BuildJournal() {
    // Building twice would append every entry again; clearing first keeps the
    // seen and new flags, which belong to the slots.
    ClearJournalSections();
    for (int s = 0; s < kJournalSectionCount; ++s) {
        const wchar_t* key = JournalTitleKey(s);
        CopyCut(journalSections[s].title, key ? LookUp(key) : JournalLiteralTitle(s));
    }

    // The interface owns the book, so pointers to the old one are invalid after this. Deleting
    // null on the first call does nothing.
    delete journalBook;
    journalBook = new JournalBook();
    // A turn still waiting was meant for the old book and must not start in the new one.
    journalTurnRequest = 0;

    AddJournalEntry(SECTION_EMPTY, kEmptyJournalName, kEmptyJournalDescription, 0, kEmptyJournalEntryId, 24);
    // The entry is added first, so that its id is in the section by the time it is marked.
    MarkJournalEntry(kEmptyJournalEntryId, SECTION_EMPTY, false);

    // Each section counts its own pages, so the order of the sections here doesn't affect any page
    // number.
    for (int32_t section : kJournalBuildOrder) {
        for (const JournalEntryDef& def : JournalEntryTable(section)) {
            // Both keys are kept in named strings because LookUp may return the key itself, which
            // has to stay valid until AddJournalEntry has copied it.
            const std::wstring nameKey = JournalNameKey(def);
            const std::wstring descriptionKey = JournalDescriptionKey(def);
            // Notes have no key tail, so their name isn't looked up.
            AddJournalEntry(section, def.keyTail ? LookUp(nameKey.c_str()) : L"",
                            LookUp(descriptionKey.c_str()), def.pictureFrame, def.id, def.pictureGroup);
        }
    }
}
