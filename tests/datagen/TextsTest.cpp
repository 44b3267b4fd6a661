// The text module must refuse any table that would give the game a missing,
// mangled or cut text, and must write exactly the key/value line pairs the
// game's string reader expects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tools/datagen/Texts.h"

namespace datagen {
namespace {

const std::string kHeader = "key\ten\tfr\tit\tde\tes\n";

// The defaults repeat the column names, so a case spells out just the column it cares about, and
// an output value such as "fr" shows which column it came from. Nothing is escaped: a tab inside
// an argument becomes one more column, which TooManyColumns relies on.
std::string Row(const std::string& key, const std::string& en, const std::string& fr = "fr",
                const std::string& it = "it", const std::string& de = "de", const std::string& es = "es") {
    return key + "\t" + en + "\t" + fr + "\t" + it + "\t" + de + "\t" + es + "\n";
}

// The piece may be several bytes long, such as a two-byte UTF-8 character, which the
// count-and-char constructor of std::string cannot repeat.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Two general keys, one journal key; the journal table is absent unless a case adds it.
TextSources SmallSources(const std::string& generalRows) {
    TextSources sources;
    // The list must be sorted. IDS_LEVEL_1_1 lives in general.tsv along with the HUD keys, so a
    // complete general table needs three rows.
    sources.keys = "IDS_HUD_A\nIDS_HUD_B\nIDS_JOURNAL_BAT\nIDS_LEVEL_1_1\n";
    // The starred line gives 10 bytes to keys that begin with IDS_LEVEL_, and the plain line gives
    // 12 to one key. IDS_HUD_A matches neither, so only the general limit of 1023 bytes applies to
    // it.
    sources.limits = "# comment\nIDS_LEVEL_* 10\nIDS_HUD_B 12\n";
    sources.tables.push_back({"general.tsv", kHeader + generalRows});
    return sources;
}

const std::string kGoodGeneral = Row("IDS_HUD_A", "Bombs", "Bombes", "Bombe", "Bomben", "Bombas") +
                                 Row("IDS_HUD_B", "@X Whip") + Row("IDS_LEVEL_1_1", "Mines 1");

struct BadCase {
    // This becomes the end of the generated test's name, so it must be unique and hold just
    // letters, digits and underscores.
    const char* name;
    std::string general;
    std::string extraFile;     // a second table's name, or empty
    std::string extraContent;  // its content
    std::string expected;      // a part of the error message
};

class TextsBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(TextsBadInput, FailsNamingTheProblem) {
    const BadCase& c = GetParam();
    TextSources sources = SmallSources(c.general);
    if (!c.extraFile.empty()) sources.tables.push_back({c.extraFile, c.extraContent});
    StringFiles files;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_FALSE(BuildStringFiles(sources, files, notes, error));
    // A substring is enough, so a case can leave out the file and line when they are not its
    // point.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "error was: " << error;
}

// Some cases also lack rows, such as DuplicateInOneFile with no IDS_LEVEL_1_1; the row's own fault
// must still be in the error. The byte cases follow UTF-8: C5 93 decodes to U+0153, past Latin-1's
// last character U+00FF; a lone E9 announces three bytes and gets one; C1 81 spends two bytes on
// U+0041, which fits in one. Limits are inclusive, so each length case goes exactly one byte over:
// 11 against 10, 13 against 12, 1024 against 1023.
const BadCase kBadCases[] = {
    {"MissingLanguageValue",
     Row("IDS_HUD_A", "Bombs", "") + Row("IDS_HUD_B", "x") + Row("IDS_LEVEL_1_1", "y"), "", "",
     "general.tsv:2: key IDS_HUD_A: fr: no text"},
    {"MissingRow", Row("IDS_HUD_A", "Bombs") + Row("IDS_LEVEL_1_1", "y"), "", "",
     "general.tsv: key IDS_HUD_B has no row"},
    {"MissingRowOfPresentFamily", kGoodGeneral, "journal.tsv", kHeader,
     "journal.tsv: key IDS_JOURNAL_BAT has no row"},
    {"UnknownKey", kGoodGeneral + Row("IDS_NOT_A_KEY", "x"), "", "",
     "general.tsv:5: key IDS_NOT_A_KEY is not in keys.txt"},
    {"KeyInWrongFamily",
     Row("IDS_HUD_A", "a") + Row("IDS_HUD_B", "b") + Row("IDS_JOURNAL_BAT", "Bat") +
         Row("IDS_LEVEL_1_1", "c"),
     "", "", "key IDS_JOURNAL_BAT belongs in journal.tsv"},
    {"DuplicateInOneFile", Row("IDS_HUD_A", "a") + Row("IDS_HUD_A", "a") + Row("IDS_HUD_B", "b"), "", "",
     "general.tsv:3: key IDS_HUD_A already has a row at general.tsv:2"},
    {"OutOfOrder", Row("IDS_HUD_B", "b") + Row("IDS_HUD_A", "a") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "key IDS_HUD_A is out of order"},
    {"OutsideLatin1",
     Row("IDS_HUD_A", "Bombs", "C\xC5\x93ur") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "key IDS_HUD_A: fr: character U+0153"},
    {"EuroSign", Row("IDS_HUD_A", "5 \xE2\x82\xAC") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "",
     "", "en: character U+20AC"},
    {"BrokenUtf8", Row("IDS_HUD_A", "caf\xE9") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "en: truncated UTF-8"},
    {"OverlongUtf8", Row("IDS_HUD_A", "\xC1\x81") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "overlong UTF-8"},
    {"ControlCharacter", Row("IDS_HUD_A", "a\rb") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "control character U+000D"},
    {"OverPatternLimit",
     Row("IDS_HUD_A", "a") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c", "12345678901"), "", "",
     "key IDS_LEVEL_1_1: fr: text is 11 bytes, the limit is 10"},
    // "\xC3\xA9" is one Latin-1 byte: 12 of them fit a 12-byte limit, 13 do not.
    {"OverExactLimitCountsLatin1Bytes",
     Row("IDS_HUD_A", "a") + Row("IDS_HUD_B", "b", "b", "b", Repeat("\xC3\xA9", 12), Repeat("\xC3\xA9", 13)) +
         Row("IDS_LEVEL_1_1", "c"),
     "", "", "key IDS_HUD_B: es: text is 13 bytes, the limit is 12"},
    {"OverGameLimit",
     Row("IDS_HUD_A", std::string(1024, 'a')) + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "en: text is 1024 bytes, the limit is 1023"},
    {"TooFewColumns", "IDS_HUD_A\tBombs\tBombes\n", "", "", "general.tsv:2: malformed row"},
    {"TooManyColumns", Row("IDS_HUD_A", "a\tb"), "", "", "general.tsv:2: malformed row"},
    {"BadButtonIcon", Row("IDS_HUD_A", "Press @Z") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "",
     "", "'@Z' is not a button icon"},
    {"TrailingAt", Row("IDS_HUD_A", "Press @") + Row("IDS_HUD_B", "b") + Row("IDS_LEVEL_1_1", "c"), "", "",
     "'@' at the end"},
    {"UnknownTable", kGoodGeneral, "misc.tsv", kHeader, "misc.tsv: not a text table"},
    {"SameTableTwice", kGoodGeneral, "general.tsv", kHeader, "general.tsv: given twice"},
};

// The lambda names each test after its case instead of its index, so a failure can be found in the
// table directly.
INSTANTIATE_TEST_SUITE_P(Cases, TextsBadInput, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(Texts, BadHeaderIsRefused) {
    TextSources sources = SmallSources("");
    // The good rows stay below the shortened header, so the header is the only fault.
    sources.tables[0].content = "key\ten\tfr\n" + kGoodGeneral;
    StringFiles files;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_FALSE(BuildStringFiles(sources, files, notes, error));
    EXPECT_NE(error.find("general.tsv:1: the first line must be the header"), std::string::npos) << error;
}

TEST(Texts, UnsortedKeyListIsRefused) {
    TextSources sources = SmallSources(kGoodGeneral);
    // IDS_HUD_A sorts before IDS_HUD_B, so the fault is on the second line of the key list, and
    // the error must name keys.txt although the table itself is good.
    sources.keys = "IDS_HUD_B\nIDS_HUD_A\n";
    StringFiles files;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_FALSE(BuildStringFiles(sources, files, notes, error));
    EXPECT_NE(error.find("keys.txt:2: key IDS_HUD_A is out of order"), std::string::npos) << error;
}

// In UTF-8, C3 A9 becomes the single byte E9, C3 B6 C3 9F becomes F6 DF, and C2 A1 becomes A1. The
// literals are split after such bytes because a hex escape takes in every hex digit that follows,
// so the "e" or "B" of the next piece would otherwise join the escape.
TEST(Texts, SmallTableRoundTripsToPctBytes) {
    // Accents become single Latin-1 bytes; markup passes through untouched.
    const std::string general = Row("IDS_HUD_A", "Bombs", "Bomb\xC3\xA9s", "Bombe",
                                    "Gr\xC3\xB6\xC3\x9F"
                                    "e",
                                    "\xC2\xA1"
                                    "Bomba!") +
                                Row("IDS_HUD_B", "@X Whip*#Hi#") + Row("IDS_LEVEL_1_1", "Mines 1");
    TextSources sources = SmallSources(general);
    StringFiles files;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(BuildStringFiles(sources, files, notes, error)) << error;
    // Each key line is followed by its value line, in key order, with no header and with a newline
    // after the last value.
    EXPECT_EQ(files[0], "IDS_HUD_A\nBombs\nIDS_HUD_B\n@X Whip*#Hi#\nIDS_LEVEL_1_1\nMines 1\n");
    EXPECT_EQ(files[1], "IDS_HUD_A\nBomb\xE9s\nIDS_HUD_B\nfr\nIDS_LEVEL_1_1\nfr\n");
    EXPECT_EQ(files[3],
              "IDS_HUD_A\nGr\xF6\xDF"
              "e\nIDS_HUD_B\nde\nIDS_LEVEL_1_1\nde\n");
    EXPECT_EQ(files[4],
              "IDS_HUD_A\n\xA1"
              "Bomba!\nIDS_HUD_B\nes\nIDS_LEVEL_1_1\nes\n");
    // The journal table is not there: its key is left out and said so.
    ASSERT_EQ(notes.size(), 1u);
    // A table that is absent gives a note and the build succeeds, while one that is present with
    // only its header fails, as MissingRowOfPresentFamily shows.
    EXPECT_NE(notes[0].find("journal.tsv is not written yet: its 1 keys"), std::string::npos) << notes[0];
}

TEST(Texts, FileWithoutFinalNewlineAndLimitAtBoundary) {
    // Both limits are met exactly: 12 bytes for IDS_HUD_B and 10 for IDS_LEVEL_1_1. The last row
    // is written by hand because Row would end it with a newline.
    TextSources sources = SmallSources(Row("IDS_HUD_A", "a") + Row("IDS_HUD_B", std::string(12, 'b')) +
                                       "IDS_LEVEL_1_1\t1234567890\tfr\tit\tde\tes");
    sources.tables.push_back({"journal.tsv", kHeader + Row("IDS_JOURNAL_BAT", "Bat")});
    StringFiles files;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(BuildStringFiles(sources, files, notes, error)) << error;
    EXPECT_TRUE(notes.empty());
    // The journal key stands between the general ones: output follows the sorted key list across
    // tables, not the order in which the tables were added.
    EXPECT_EQ(files[2], "IDS_HUD_A\nit\nIDS_HUD_B\nit\nIDS_JOURNAL_BAT\nit\nIDS_LEVEL_1_1\nit\n");
}

// A table still being written may lack keys while it is listed as unfinished;
// any other fault in it still fails, and taking it off the list makes it strict.
TEST(Texts, UnfinishedTableMayLackKeysOnly) {
    // The same sources are changed step by step below, so each step starts from what the one
    // before left; tables.back() is the journal table throughout.
    TextSources sources = SmallSources(kGoodGeneral);
    sources.tables.push_back({"journal.tsv", kHeader});
    // The list takes comment lines, like the limits do.
    sources.unfinished = "# still writing\njournal.tsv\n";
    StringFiles files;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(BuildStringFiles(sources, files, notes, error)) << error;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("journal.tsv is unfinished: 1 of its keys"), std::string::npos) << notes[0];

    // E2 80 A6 is U+2026, outside Latin-1. The table is still listed as unfinished here, so the
    // listing excuses missing rows but not bad text.
    sources.tables.back().content = kHeader + Row("IDS_JOURNAL_BAT", "Bat\xE2\x80\xA6");
    EXPECT_FALSE(BuildStringFiles(sources, files, notes, error));
    EXPECT_NE(error.find("IDS_JOURNAL_BAT: en: character U+2026"), std::string::npos) << error;

    sources.tables.back().content = kHeader;
    // No shop.tsv is among the sources, but it is a known table name; notes.tsv further down is
    // not, and is refused.
    sources.unfinished = "journal.tsv\nshop.tsv\n";
    EXPECT_TRUE(BuildStringFiles(sources, files, notes, error))
        << error;  // an absent table may be listed too
    // The journal table is unchanged from the step above, so taking it off the list is all that
    // turns success into failure.
    sources.unfinished = "";
    EXPECT_FALSE(BuildStringFiles(sources, files, notes, error));
    EXPECT_NE(error.find("journal.tsv: key IDS_JOURNAL_BAT has no row"), std::string::npos) << error;

    sources.unfinished = "notes.tsv\n";
    EXPECT_FALSE(BuildStringFiles(sources, files, notes, error));
    EXPECT_NE(error.find("unfinished.txt:1: 'notes.tsv' is not a text table"), std::string::npos) << error;
}

// The real tables of the game, as shipped: every check passes and every
// written file holds one key line and one value line per present key.
TEST(Texts, GameTablesBuild) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap from writing into each other's folder.
    const fs::path out = fs::temp_directory_path() / ("tarvoxen_texts_" + std::to_string(::getpid()));
    Options options;
    options.sourceDir = std::string(TARVOXEN_SOURCE_DIR) + "/tools/datagen";
    options.outDir = out.string();
    std::string error;
    ASSERT_TRUE(WriteTexts(options, error)) << error;

    std::ifstream keyFile(options.sourceDir + "/texts/keys.txt");
    std::set<std::string> keys;
    for (std::string key; std::getline(keyFile, key);) keys.insert(key);
    for (const char* name : kStringFileNames) {
        // Binary mode keeps the bytes as written, so no line-end translation can hide a stray
        // carriage return.
        std::ifstream in(out / "Localization" / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string key, value;
        size_t pairs = 0;
        // Each turn reads two lines, a key and then its value, so a file with an odd number of
        // lines fails on the missing value.
        while (std::getline(in, key)) {
            ASSERT_TRUE(std::getline(in, value)) << name << ": " << key << " has no value line";
            // Only membership is checked, not that every key is present, because keys of absent or
            // unfinished tables are left out of the output.
            EXPECT_TRUE(keys.count(key)) << name << ": " << key;
            EXPECT_FALSE(value.empty()) << name << ": " << key;
            ++pairs;
        }
        // An empty file would skip the loop and pass every check inside it.
        EXPECT_GT(pairs, 0u) << name;
    }
    fs::remove_all(out);
}

}  // namespace
}  // namespace datagen
