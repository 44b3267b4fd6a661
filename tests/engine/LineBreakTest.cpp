/*
 * Puts strings and single characters to the line-breaking rules and compares the answers with
 * tables of expected values. MayBreakBefore is asked about a position within a text, while the two
 * flag lookups and IsNonHangulCjkChar are asked about one character. A further test walks the
 * engine's own table, because the lookups rely on its order and on the flags stored there.
 */
#include <gtest/gtest.h>

#include "engine/LineBreak.h"

namespace {

// The position is the index of the character that would open the new line: in "well-known" index 5
// is the 'k', so a break there leaves the hyphen at the end of the old line.
struct BreakCase {
    const wchar_t* text;
    int position;
    bool mayBreak;
    const char* why;
};

// The answer can depend on the character after the position too. In "a !" and "a (b" index 1 is
// the same space, but the '!' behind it refuses the break and the bracket allows it.
const BreakCase kBreakCases[] = {
    {L"a b", 0, false, "the first character never allows a break"},
    {L"a b", 1, true, "before a space"},
    {L"a b", 2, false, "inside a word, after the space"},
    {L"ab", 1, false, "between two letters"},
    {L"well-known", 5, true, "after a hyphen"},
    {L"well-known", 4, false, "before the hyphen"},
    {L"a !", 1, false, "a space before a character that may not start a line"},
    {L"a (b", 1, true, "a space before an opening bracket"},
    {L"a (b", 3, false, "after an opening bracket"},
    {L"say \"hi\" now", 5, false, "right after an opening quote"},
    {L"say \"hi\" now", 7, false, "a closing quote followed by a space"},
    {L"say \"hi\" now", 8, true, "the space after the closing quote"},
    {L"\u65e5\u672c\u8a9e", 1, true, "between two kanji"},
    {L"\u65e5\u672c\u3002", 2, false, "before the ideographic full stop"},
    {L"\u300c\u65e5\u672c", 1, false, "after the left corner bracket"},
    {L"\u3042\u3041", 1, false, "before a small kana"},
    {L"\uD55C\uAD6D\uC5B4 \uB9D0", 1, false, "inside a Hangul word"},
    {L"\uD55C\uAD6D\uC5B4 \uB9D0", 3, true, "at a space of a Korean sentence"},
    {L"a\u3000b", 1, true, "before an ideographic space"},
    {L"x$5", 1, false, "between letters and a currency sign"},
    {L"\u65e5$\u672c", 2, false, "after a currency sign, even next to a kanji"},
    {L"\u65e5'\u672c", 1, false, "before an apostrophe, which may neither start nor end a line"},
    {L"\u65e5'\u672c", 2, false, "after an apostrophe"},
    {L"a", 1, false, "at the terminator after a letter"},
};

TEST(LineBreakTest, MayBreakBeforeFollowsTheRules) {
    for (const BreakCase& c : kBreakCases) EXPECT_EQ(MayBreakBefore(c.text, c.position), c.mayBreak) << c.why;
}

TEST(LineBreakTest, TableIsSortedAndHoldsEveryFlaggedCharacter) {
    int noStart = 0, noEnd = 0, both = 0;
    for (int i = 0; i < kLineBreakEntries; ++i) {
        // The strict comparison rules out duplicates as well as disorder; the binary search needs
        // sorted keys.
        if (i > 0) {
            EXPECT_LT(kLineBreakTable[i - 1].character, kLineBreakTable[i].character) << i;
        }
        const LineBreakEntry& e = kLineBreakTable[i];
        // Characters with both flags are counted apart, so 109 + 4 = 113 entries refuse to start a
        // line and 32 + 4 = 36 refuse to end one.
        if (e.noStart && e.noEnd)
            ++both;
        else if (e.noStart)
            ++noStart;
        else if (e.noEnd)
            ++noEnd;
        // Every entry is found by the binary search.
        EXPECT_EQ(LineBreakNoStartFlag(static_cast<wchar_t>(e.character)), e.noStart) << e.character;
        EXPECT_EQ(LineBreakNoEndFlag(static_cast<wchar_t>(e.character)), e.noEnd) << e.character;
    }
    EXPECT_EQ(noStart, 109);
    EXPECT_EQ(noEnd, 32);
    EXPECT_EQ(both, 4);
}

struct FlagCase {
    wchar_t c;
    uint8_t noStart;
    uint8_t noEnd;
    bool cjk;
};

// The Hangul rows (0xAC00, 0x1100, 0x3131) must not count as CJK here, and 0xFFFF and 0x0000 probe
// both ends of the 16-bit range.
const FlagCase kFlagCases[] = {
    {L'a', 0, 0, false},   {L'!', 1, 0, false},   {L'(', 0, 1, false},   {L'/', 1, 1, false},
    {0x3002, 1, 0, true},  {0x300C, 0, 1, true},  {0x65E5, 0, 0, true},  {0xAC00, 0, 0, false},
    {0x1100, 0, 0, false}, {0x3131, 0, 0, false}, {0xF900, 0, 0, true},  {0xFF01, 1, 0, true},
    {0xFFDC, 0, 0, true},  {0xFFE0, 1, 1, false}, {0xFFFF, 0, 0, false}, {0x0000, 0, 0, false},
};

TEST(LineBreakTest, FlagsAndScriptsOfSingleCharacters) {
    for (const FlagCase& c : kFlagCases) {
        EXPECT_EQ(LineBreakNoStartFlag(c.c), c.noStart) << std::hex << static_cast<int>(c.c);
        EXPECT_EQ(LineBreakNoEndFlag(c.c), c.noEnd) << std::hex << static_cast<int>(c.c);
        EXPECT_EQ(IsNonHangulCjkChar(c.c), c.cjk) << std::hex << static_cast<int>(c.c);
    }
}

}  // namespace
