// The credits table as built, its content rules, its rebuild in another
// language, and the draws of the intro lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/Random.h"
#include "interface/CreditsRow.h"
#include "tests/game/GameFixture.h"

using CreditsTest = GameFixture;

namespace {

// Compares just the first six characters, so whatever follows the prefix doesn't matter; an empty
// or shorter text ends the comparison at its terminator and counts as no error.
bool IsErrorText(const wchar_t* text) {
    return std::wcsncmp(text, L"ERROR:", 6) == 0;
}

}  // namespace

TEST_F(CreditsTest, FortyOneRowsOverTwentyOnePagesInOrder) {
    ASSERT_EQ(ui().creditsRowCount, kCreditsRowsFilled);
    int rowsOnPage[kCreditsPageCount] = {};
    int32_t lastPage = 0;
    for (int r = 0; r < ui().creditsRowCount; ++r) {
        const CreditsRow& row = ui().credits[r];
        SCOPED_TRACE(r);
        // Both bounds on the page are asserts because row.page indexes rowsOnPage right after
        // them; lastPage starts at 0, so the first bound also rejects a negative page on row 0.
        ASSERT_GE(row.page, lastPage) << "pages never go back";
        ASSERT_LT(row.page, kCreditsPageCount);
        lastPage = row.page;
        ++rowsOnPage[row.page];
        EXPECT_NE(row.role[0], 0) << "every row has its role line";
        EXPECT_FALSE(IsErrorText(row.role));
        EXPECT_FALSE(IsErrorText(row.names));
    }
    // The order check alone would let a page be skipped, so each page must also own at least one
    // row.
    for (int page = 0; page < kCreditsPageCount; ++page) EXPECT_GT(rowsOnPage[page], 0) << "page " << page;
    for (int r = kCreditsRowsFilled; r < kCreditsRowCapacity; ++r) {
        EXPECT_EQ(ui().credits[r].role[0], 0) << r;
        EXPECT_EQ(ui().credits[r].names[0], 0) << r;
    }
    // The pages the screens are written around.
    const int32_t pages[] = {0,  1,  1,  2,  2,  3,  3,  4,  4,  4,  5,  6,  7,  8,
                             8,  8,  8,  9,  10, 10, 10, 11, 11, 11, 12, 12, 12, 13,
                             13, 13, 14, 14, 15, 16, 16, 16, 16, 17, 18, 19, 20};
    for (int r = 0; r < kCreditsRowsFilled; ++r) EXPECT_EQ(ui().credits[r].page, pages[r]) << r;
}

TEST_F(CreditsTest, NamesAreWholeAndSeparatedOnePerLine) {
    // Rows that stand alone: the title, two partner firms, the testing team's
    // heading and the closing thanks.
    const int rowsWithoutNames[] = {0, 15, 16, 17, 40};
    for (int r = 0; r < ui().creditsRowCount; ++r) {
        SCOPED_TRACE(r);
        const std::wstring names = ui().credits[r].names;
        const bool alone = std::find(std::begin(rowsWithoutNames), std::end(rowsWithoutNames), r) !=
                           std::end(rowsWithoutNames);
        // Checks the emptiness both ways: a listed row that gains names fails just as an unlisted
        // row that loses them.
        EXPECT_EQ(names.empty(), alone);
        // front() and back() are undefined on an empty string, so rows without names have to leave
        // before them.
        if (names.empty()) continue;
        EXPECT_NE(names.front(), kCreditsNameSeparator);
        EXPECT_NE(names.back(), kCreditsNameSeparator);
        EXPECT_EQ(names.find(L"**"), std::wstring::npos) << "no empty name between separators";
        EXPECT_LT(names.size(), static_cast<size_t>(kCreditsNamesLength));
    }
    EXPECT_EQ(std::wstring(ui().credits[39].names), game().GetString(L"IDS_CREDITS_THE_PLAYER"));
    EXPECT_EQ(std::wstring(ui().credits[9].role), L"Audio Engine");
    EXPECT_EQ(std::wstring(ui().credits[0].role), game().GetString(L"IDS_CREDITS_TARVOXEN"));
}

TEST_F(CreditsTest, ALanguageChangeTranslatesTheRolesAndKeepsTheLiteralsAndNames) {
    CreditsRow english[kCreditsRowCapacity];
    // BuildCredits refills ui().credits in place, so the rows of the first language must be copied
    // before it runs.
    std::copy(std::begin(ui().credits), std::end(ui().credits), english);
    game().language = 1;
    // The order matters: the language is chosen, its strings are loaded, and then the rows are
    // built from them.
    game().LoadStrings();
    ui().BuildCredits();
    ASSERT_EQ(ui().creditsRowCount, kCreditsRowsFilled);
    int translated = 0;
    const auto table = CreditsTable();
    for (int r = 0; r < kCreditsRowsFilled; ++r) {
        SCOPED_TRACE(r);
        const CreditsRowDef& def = table[r];
        const CreditsRow& row = ui().credits[r];
        if (def.roleKey) {
            EXPECT_EQ(std::wstring(row.role), game().GetString(def.roleKey));
            // Adds one when the new text differs from the old. A role may read the same in both
            // languages, so the total is held against a floor and not against the number of keyed
            // rows.
            translated += std::wstring(row.role) != english[r].role;
        } else {
            EXPECT_EQ(std::wstring(row.role), english[r].role) << "a literal role stays";
        }
        if (!def.namesKey) {
            EXPECT_EQ(std::wstring(row.names), english[r].names) << "names stay";
        }
    }
    EXPECT_GT(translated, 20) << "the role lines are in the new language";
    EXPECT_EQ(std::wstring(ui().credits[39].names), game().GetString(L"IDS_CREDITS_THE_PLAYER"));
}

TEST_F(CreditsTest, EachIntroLineIsItsOwnDrawAndKeepsItsLength) {
    for (uint32_t seed : {1u, 7u, 12345u, 999999u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        uint32_t draws[3];
        // The three draws are taken in advance and the generator is seeded again, so
        // ChooseIntroLines has to meet the same numbers. An extra draw before or between the lines
        // would shift the sequence.
        for (uint32_t& d : draws) d = NextRandom();
        SeedRandom(seed);
        ui().ChooseIntroLines();
        for (int line = 0; line < 3; ++line) {
            // The low three bits give 0 to 7 and the added one makes that 1 to 8: a draw of 13 has
            // low bits 5 and picks variant 6.
            const int variant = static_cast<int>(draws[line] & 7) + 1;
            EXPECT_EQ(ui().introLineChoice[line], variant);
            wchar_t key[32];
            std::swprintf(key, 32, L"IDS_INTRO%d_%d", line + 1, variant);
            const std::wstring text = game().GetString(key);
            // The first line may hold 127 characters, the other two 100; substr leaves a shorter
            // text whole.
            const size_t limit = line == 0 ? 127 : 100;
            EXPECT_EQ(std::wstring(ui().introLines[line]), text.substr(0, limit));
        }
    }
}

TEST_F(CreditsTest, LongIntroTextsAreCutToTheirLines) {
    // A string table whose intro texts are all too long.
    const std::wstring longText(400, L'w');
    for (StringEntry& entry : game().stringTable) {
        if (std::wcsncmp(entry.key, L"IDS_INTRO", 9) != 0) continue;
        // The copy stops one element short and leaves the buffer's last element as it was, since
        // wcsncpy adds no terminator when it cuts a text.
        std::wcsncpy(entry.value, longText.c_str(), std::size(entry.value) - 1);
    }
    ui().ChooseIntroLines();
    EXPECT_EQ(std::wcslen(ui().introLines[0]), 127u);
    EXPECT_EQ(std::wcslen(ui().introLines[1]), 100u);
    EXPECT_EQ(std::wcslen(ui().introLines[2]), 100u);
}
