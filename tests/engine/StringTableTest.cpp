/*
 * These tests load string files, made of alternating key and value lines, into a table of entries
 * and check what lookups return, including the fixed error texts for missing and empty strings.
 * The fixture tests mostly parse text held in memory, clearing the table and the collected
 * warnings before each parse, while one test goes through real files to check that a reload
 * replaces the earlier content. Further tests cover the choice of file by language number and the
 * narrowing of wide text. The last test reads the generated files of each language and looks up
 * the keys of a separate list in them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/StringTable.h"

namespace {

class StringTableTest : public ::testing::Test {
protected:
    // Clearing first lets one test parse many files in turn without finding keys or warnings of an
    // earlier one. The parser gets a pointer and a byte count, and the string need only live until
    // the call returns.
    void Parse(const std::string& file) {
        ClearStringTable(table.get());
        warnings.clear();
        ParseStringTable(table.get(), reinterpret_cast<const uint8_t*>(file.data()), file.size(), &warnings);
    }
    const wchar_t* Get(const wchar_t* key) { return LookUpString(table.get(), key); }

    std::unique_ptr<StringEntry[]> table = std::make_unique<StringEntry[]>(kStringTableSize);
    std::string warnings;
};

// The file text is a C string that becomes a std::string when passed to Parse, so a case cannot
// contain a zero byte. Keys and expected values are wide because lookups work on wide text, while
// files hold bytes.
struct LookupCase {
    const char* file;
    const wchar_t* key;
    const wchar_t* expected;
    const char* why;
};

const LookupCase kLookupCases[] = {
    {"IDS_A\nHello\nIDS_B\nWorld\n", L"IDS_B", L"World", "a plain pair"},
    {"IDS_A\nHello\n", L"IDS_C", L"ERROR: STRING_NOT_FOUND", "a missing key"},
    {"IDS_A\n\nIDS_B\nx\n", L"IDS_A", L"ERROR: FOUND_STRING_IS_EMPTY", "an empty value"},
    {"IDS_A\nHello\nIDS_ODD\n", L"IDS_ODD", L"ERROR: FOUND_STRING_IS_EMPTY", "an odd number of lines"},
    {"IDS_A\nfirst\nIDS_A\nsecond\n", L"IDS_A", L"first", "the first of two equal keys wins"},
    {"IDS_A\nno final newline", L"IDS_A", L"no final newline", "a file ending without a newline"},
    {"IDS_A\nHello\n", L"ids_a", L"ERROR: STRING_NOT_FOUND", "keys are case-sensitive"},
    {"IDS_A\r\nWindows line\r\n", L"IDS_A", L"Windows line", "carriage returns belong to the line break"},
    {"IDS_A\nHello\n", L"", L"ERROR: STRING_NOT_FOUND", "the empty key names no entry"},
    {"IDS_E\n\xe9t\xe9 \xbf\n", L"IDS_E", L"\u00e9t\u00e9 \u00bf", "bytes are Latin-1 characters"},
    {"", L"IDS_A", L"ERROR: STRING_NOT_FOUND", "an empty file"},
};

TEST_F(StringTableTest, LookupsGiveTheValueOrTheErrorTexts) {
    for (const LookupCase& c : kLookupCases) {
        Parse(c.file);
        EXPECT_STREQ(Get(c.key), c.expected) << c.why;
    }
}

// A key keeps 63 characters and a value 1023, and the rest of the line must be skipped. If the 17
// characters left over from the 80 were read as a line of their own, keys and values would swap
// places from there on.
TEST_F(StringTableTest, OverlongLinesAreCutWithoutShiftingLaterPairs) {
    const std::string longKey(80, 'K');
    const std::string longValue(1500, 'v');
    Parse(longKey + "\nvalue of long key\nIDS_LONG\n" + longValue + "\nIDS_AFTER\nstill here\n");
    EXPECT_STREQ(Get(L"IDS_AFTER"), L"still here");
    EXPECT_EQ(std::wstring(Get(L"IDS_LONG")), std::wstring(1023, L'v'));
    EXPECT_STREQ(Get(std::wstring(63, L'K').c_str()), L"value of long key");
    EXPECT_NE(warnings.find("line 1: key too long"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("line 4: value too long"), std::string::npos) << warnings;
}

// This is the boundary of the cut: 63 characters are stored whole and give no warning.
TEST_F(StringTableTest, KeysOfSixtyThreeCharactersFitExactly) {
    const std::string key(63, 'K');
    Parse(key + "\nfits\nIDS_NEXT\nnext\n");
    EXPECT_STREQ(Get(std::wstring(63, L'K').c_str()), L"fits");
    EXPECT_STREQ(Get(L"IDS_NEXT"), L"next");
    EXPECT_TRUE(warnings.empty()) << warnings;
}

TEST_F(StringTableTest, ReadingStopsAfterTheTableIsFull) {
    std::string file;
    // Ten pairs more than fit are written. Numbering starts at 0, so with 2048 entries K2047 is
    // the last one stored and K2048 the first one dropped; both literals below depend on that
    // table size.
    for (int i = 0; i < kStringTableSize + 10; ++i)
        file += "K" + std::to_string(i) + "\nv" + std::to_string(i) + "\n";
    Parse(file);
    EXPECT_STREQ(Get(L"K2047"), L"v2047");
    EXPECT_STREQ(Get(L"K2048"), L"ERROR: STRING_NOT_FOUND");
}

TEST_F(StringTableTest, ASecondLoadLeavesNoKeyOfTheFirstBehind) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tarvoxen-strings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(folder / "long.pct", std::ios::binary) << "IDS_A\na\nIDS_B\nb\nIDS_C\nc\n";
    std::ofstream(folder / "short.pct", std::ios::binary) << "IDS_A\nA\n";
    ASSERT_TRUE(ReadStringFile(table.get(), (folder / "long.pct").string()));
    EXPECT_STREQ(Get(L"IDS_C"), L"c");
    // The table is not cleared here on purpose: ReadStringFile has to do it, or IDS_C from the
    // longer file would still be found.
    ASSERT_TRUE(ReadStringFile(table.get(), (folder / "short.pct").string()));
    EXPECT_STREQ(Get(L"IDS_A"), L"A");
    EXPECT_STREQ(Get(L"IDS_C"), L"ERROR: STRING_NOT_FOUND");
    // A missing file leaves the table empty.
    EXPECT_FALSE(ReadStringFile(table.get(), (folder / "missing.pct").string()));
    EXPECT_STREQ(Get(L"IDS_A"), L"ERROR: STRING_NOT_FOUND");
    std::filesystem::remove_all(folder);
}

// Numbers 0 to 4 are in range, so -1 and 5 test just outside both ends and give a null pointer
// rather than a default file.
TEST(StringFileTest, LanguagesNameTheirFiles) {
    EXPECT_STREQ(StringFileOfLanguage(0), "Data/Localization/strings.pct");
    EXPECT_STREQ(StringFileOfLanguage(3), "Data/Localization/german.pct");
    EXPECT_EQ(StringFileOfLanguage(-1), nullptr);
    EXPECT_EQ(StringFileOfLanguage(5), nullptr);
}

TEST(StringFileTest, NarrowTextIsLatinOneAndBounded) {
    char buffer[kNarrowBufferSize];
    // The accented letter is U+00E9 and fits in one byte as E9, whereas U+65E5 lies above FF and
    // becomes a question mark.
    EXPECT_STREQ(NarrowText(L"caf\u00e9 \u65e5", buffer), "caf\xe9 ?");
    const std::wstring longText(5000, L'x');
    // One byte of the buffer is kept for the terminating zero, so the text is cut one short of its
    // size.
    EXPECT_EQ(std::string(NarrowText(longText.c_str(), buffer)).size(), kNarrowBufferSize - 1);
}

// The generated string files, read by the game's own reader: every key the
// game looks up has a text in every language.
TEST(GeneratedStringsTest, EveryKeyHasATextInEveryLanguage) {
    std::ifstream keyFile(std::string(TARVOXEN_SOURCE_DIR) + "/tools/datagen/texts/keys.txt");
    ASSERT_TRUE(keyFile) << "keys.txt";
    std::vector<std::wstring> keys;
    for (std::string line; std::getline(keyFile, line);)
        if (!line.empty()) keys.emplace_back(line.begin(), line.end());
    // A truncated key list would let the loops below pass while checking almost nothing.
    ASSERT_GT(keys.size(), 1000u);
    auto table = std::make_unique<StringEntry[]>(kStringTableSize);
    for (int language = 0; language < kStringFileCount; ++language) {
        const std::string file = StringFileOfLanguage(language);
        // "Data/Localization/german.pct" becomes "/Localization/german.pct", whose leading slash
        // joins it to the data directory.
        const std::string path = std::string(TARVOXEN_DATA_DIR) + file.substr(4);  // without "Data"
        std::string warnings;
        ASSERT_TRUE(ReadStringFile(table.get(), path, &warnings)) << path;
        EXPECT_TRUE(warnings.empty()) << path << ": " << warnings;
        for (const std::wstring& key : keys) {
            // Copying into a std::wstring makes the comparisons below compare text, not addresses.
            const std::wstring value = LookUpString(table.get(), key.c_str());
            EXPECT_NE(value, kStringNotFound) << path;
            EXPECT_NE(value, kStringEmpty) << path;
        }
    }
    // The loop leaves the last language in the table, so the file of language 0 is loaded again
    // before its wording is checked.
    ASSERT_TRUE(ReadStringFile(table.get(), std::string(TARVOXEN_DATA_DIR) + "/Localization/strings.pct"));
    EXPECT_STREQ(LookUpString(table.get(), L"IDS_ANY_KEY"), L"Press a key...");
}

}  // namespace
