// The credits table and the three intro lines of the title.
#include <array>
#include <cwchar>

#include "engine/Random.h"
#include "game/Game.h"
#include "interface/CreditsRow.h"
#include "interface/UserInterface.h"

namespace {

// Shared by several rows on different pages, so the heading is repeated on each of those pages.
constexpr const wchar_t* kSpecialThanks = L"IDS_CREDITS_SPECIAL_THANKS";
constexpr const wchar_t* kCaveScouts = L"IDS_CREDITS_WOLDANETESTASSOC";

// role key, literal role, names, names key, page
constexpr std::array<CreditsRowDef, kCreditsRowsFilled> kCreditsTable = {{
    {L"IDS_CREDITS_TARVOXEN", nullptr, nullptr, nullptr, 0},
    {L"IDS_CREDITS_LEAD_DESIGN", nullptr, L"Maren Oskvik", nullptr, 1},
    {L"IDS_CREDITS_DESIGN", nullptr, L"Teodor Vallance*Priya Ramaswell*Jonah Keldermann", nullptr, 1},
    {L"IDS_CREDITS_LEAD_PROGRAMMING", nullptr, L"Hollis Brandvik", nullptr, 2},
    {L"IDS_CREDITS_PROGRAMMING", nullptr, L"Ada Quennell*Ruslan Maddox-Ferreira*Lin Okonkwo", nullptr, 2},
    {L"IDS_CREDITS_LEAD_GRAPHICS", nullptr, L"Saoirse Delacombe", nullptr, 3},
    {L"IDS_CREDITS_ADD_GRAPHICS", nullptr, L"Emil Thornquist*Yara Belmonte", nullptr, 3},
    {L"IDS_CREDITS_MUSIC", nullptr, L"Caspian Rowe", nullptr, 4},
    {L"IDS_CREDITS_SFX", nullptr, L"Caspian Rowe*Noor Haddadin", nullptr, 4},
    {nullptr, L"Audio Engine", L"The Tarvoxen software mixer", nullptr, 4},
    {kSpecialThanks, nullptr, L"Our families*Everyone who played the early builds", nullptr, 5},
    {kSpecialThanks, nullptr, L"The lantern makers of Hollow Street*Mrs. Petra Ilvane", nullptr, 6},
    {kSpecialThanks, nullptr, L"The cave club of Ferrowmoor*Dr. Anselm Grue", nullptr, 7},
    {nullptr, L"Grottowell Publishing", L"Ivo Marchetti-Lund*Beatrix Solheim", nullptr, 8},
    {nullptr, L"Marrowbeck Media", L"Desmond Aluko", nullptr, 8},
    {nullptr, L"Pebblecourt Digital", nullptr, nullptr, 8},
    {nullptr, L"Stalwick & Daughters", nullptr, nullptr, 8},
    {L"IDS_CREDITS_QARN_TEAM", nullptr, nullptr, nullptr, 9},
    {L"IDS_CREDITS_PRODUCER", nullptr, L"Greta Hollenbeck", nullptr, 10},
    {L"IDS_CREDITS_TEST_LEAD", nullptr, L"Oskar Veneman", nullptr, 10},
    {L"IDS_CREDITS_DESIGNDIRECTOR", nullptr, L"Maren Oskvik", nullptr, 10},
    {L"IDS_CREDITS_RELEASE_MGMT", nullptr, L"Tamsin Ashgrove", nullptr, 11},
    {L"IDS_CREDITS_EXEC_PRODUCER", nullptr, L"Bertrand Yelverton", nullptr, 11},
    {L"IDS_CREDITS_DIRECTORQARN", nullptr, L"Ngozi Fairweather", nullptr, 11},
    {L"IDS_CREDITS_BIZDEV", nullptr, L"Leopold Stranraer", nullptr, 12},
    {L"IDS_CREDITS_PORTFOLIODIRECTOR", nullptr, L"Inez Caldera", nullptr, 12},
    {L"IDS_CREDITS_PRODUCTMANAGER", nullptr, L"Wilhelmina Oduya", nullptr, 12},
    {L"IDS_CREDITS_MARKETING", nullptr, L"Rafferty Quill*Selin Arkwright", nullptr, 13},
    {L"IDS_CREDITS_COMMUNITYMANAGER", nullptr, L"Juniper Castellane", nullptr, 13},
    {L"IDS_CREDITS_MILESTONE", nullptr, L"Hamish Ottoline", nullptr, 13},
    {L"IDS_CREDITS_EUROPE_LOC", nullptr,
     L"Amelie Fontrouge*Giacomo Serravalle*Kaspar Lindqvist*Lucia Merindo", nullptr, 14},
    {L"IDS_CREDITS_ASIA_LOC", nullptr, L"Haruto Minegishi*Mei-Lin Sorvaag", nullptr, 14},
    {kSpecialThanks, nullptr, L"The night shift at the Ferrowmoor library", nullptr, 15},
    {nullptr, L"Brindlecombe Testing, Lead", L"Odessa Varrick", nullptr, 16},
    {nullptr, L"Brindlecombe Testing, Assistant Lead", L"Pim Achterberg", nullptr, 16},
    {L"IDS_CREDITS_WOLDANESOFTTEST", nullptr, L"Corin Mabry*Felipa Ostrander*Dmitri Holloway", nullptr, 16},
    {L"IDS_CREDITS_WOLDANESOFTDEV", nullptr, L"Ysolde Kettering*Barnaby Nwosu", nullptr, 16},
    {kCaveScouts, nullptr, L"Aurelio Penhallow*Birgit Sandmoor*Cosmo Achebe*Delphine Wrexham*Eamon Fiorelli",
     nullptr, 17},
    {kCaveScouts, nullptr, L"Farah Lindgren-Obi*Gideon Marlowe*Hester Quaye*Ignatius Brell*Juno Castellanos",
     nullptr, 18},
    {L"IDS_CREDITS_AS_ALWAYS", nullptr, nullptr, L"IDS_CREDITS_THE_PLAYER", 19},
    {L"IDS_CREDITS_THANKS", nullptr, nullptr, nullptr, 20},
}};

// Appends with truncation to the field, keeping the terminator.
template <size_t N>
void AppendText(wchar_t (&to)[N], const wchar_t* text) {
    // A null text leaves the field as it is, which lets table rows omit a role or names. The field
    // must already be terminated, because its current length is measured first.
    if (!text) return;
    size_t at = std::wcslen(to);
    // One place is kept for the terminator. With N = 4, a field holding "ab" takes just the "c" of
    // "cde" and ends as "abc".
    for (; *text && at + 1 < N; ++text) to[at++] = *text;
    to[at] = 0;
}

// Falls back to the key itself while no game exists, so callers still get text to show.
const wchar_t* LookUp(const wchar_t* key) {
    return gGame ? gGame->GetString(key) : key;
}

}  // namespace

std::span<const CreditsRowDef> CreditsTable() {
    // The span points at the constant table, which lasts for the whole program; nothing is copied.
    return kCreditsTable;
}

// Turns the constant table into the filled rows, resolving the text keys through LookUp. It can be
// run again to rebuild them, for instance with other strings loaded. The * between names is copied
// as it stands.
void UserInterface::BuildCredits() {
    // Needed because AppendText adds to what is there; without the reset a second build would
    // repeat every role and name.
    for (CreditsRow& row : credits) row = CreditsRow{};
    int32_t n = 0;
    for (const CreditsRowDef& def : kCreditsTable) {
        CreditsRow& row = credits[n++];
        // A key wins over literal text. If both are null the field stays empty, as with the names
        // of a row that is only a heading.
        AppendText(row.role, def.roleKey ? LookUp(def.roleKey) : def.roleText);
        AppendText(row.names, def.namesKey ? LookUp(def.namesKey) : def.names);
        row.page = def.page;
    }
    // Readers need this count, since it marks where the filled rows end.
    creditsRowCount = n;
}

// Picks one of eight variants for each of the three lines, independently of each other, and copies
// its text into introLines. The choice is kept in introLineChoice.
void UserInterface::ChooseIntroLines() {
    // The first line has the whole field; the later two are kept shorter so they
    // fit beside the title's art.
    constexpr size_t kLineLimits[3] = {127, 100, 100};
    for (int line = 0; line < 3; ++line) {
        introLines[line][0] = 0;
        // The low three bits give 0..7, and adding one gives 1..8. A random value of 13 has low
        // bits 5 and picks variant 6.
        const int n = static_cast<int>(NextRandom() & 7) + 1;
        introLineChoice[line] = n;
        wchar_t key[32];
        // For the second line and variant 6 this builds IDS_INTRO2_6. Line numbers in the keys
        // start at 1, and the longest key is far below the 32 characters available.
        std::swprintf(key, 32, L"IDS_INTRO%d_%d", line + 1, n);
        const wchar_t* text = LookUp(key);
        size_t i = 0;
        // Longer text is cut at the limit. The terminator then lands at index 127 or 100, so the
        // first field needs at least 128 characters.
        for (; text[i] && i < kLineLimits[line]; ++i) introLines[line][i] = text[i];
        introLines[line][i] = 0;
    }
}
