/*
 * Answers whether a wrapped line may break before a given character. MayBreakBefore looks at that
 * character and its neighbours, and the first test that fits settles the answer. The punctuation
 * flags it asks for last come from a binary search of a sorted constant table. Nothing is stored
 * between calls, so they can come in any order.
 */
#include "engine/LineBreak.h"

// Rows must stay in ascending order of character, because FindEntry halves its range by comparing
// them. A new row also needs kLineBreakEntries raised. A row may set both flags: the apostrophe
// 0x0027 can neither begin nor end a line.
const LineBreakEntry kLineBreakTable[kLineBreakEntries] = {
    {0x0021, 1, 0}, {0x0024, 0, 1}, {0x0025, 1, 0}, {0x0027, 1, 1}, {0x0028, 0, 1}, {0x0029, 1, 0},
    {0x002C, 1, 0}, {0x002E, 1, 0}, {0x002F, 1, 1}, {0x003A, 1, 0}, {0x003B, 1, 0}, {0x003F, 1, 0},
    {0x005B, 0, 1}, {0x005C, 0, 1}, {0x005D, 1, 0}, {0x007B, 0, 1}, {0x007D, 1, 0}, {0x00A2, 1, 0},
    {0x00A3, 0, 1}, {0x00A5, 0, 1}, {0x00A7, 0, 1}, {0x00A8, 1, 0}, {0x00A9, 1, 0}, {0x00AE, 1, 0},
    {0x00B0, 1, 0}, {0x00B7, 1, 1}, {0x02C7, 1, 0}, {0x02C9, 1, 0}, {0x2013, 1, 0}, {0x2014, 1, 0},
    {0x2015, 1, 0}, {0x2016, 1, 0}, {0x2018, 0, 1}, {0x2019, 1, 0}, {0x201C, 0, 1}, {0x201D, 1, 0},
    {0x2022, 1, 0}, {0x2025, 1, 0}, {0x2026, 1, 0}, {0x2027, 1, 0}, {0x2032, 1, 0}, {0x2033, 1, 0},
    {0x2035, 0, 1}, {0x2103, 1, 0}, {0x2122, 1, 0}, {0x2236, 1, 0}, {0x2574, 1, 0}, {0x266F, 0, 1},
    {0x3001, 1, 0}, {0x3002, 1, 0}, {0x3003, 1, 0}, {0x3005, 1, 0}, {0x3008, 0, 1}, {0x3009, 1, 0},
    {0x300A, 0, 1}, {0x300B, 1, 0}, {0x300C, 0, 1}, {0x300D, 1, 0}, {0x300E, 0, 1}, {0x300F, 1, 0},
    {0x3010, 0, 1}, {0x3011, 1, 0}, {0x3012, 0, 1}, {0x3014, 0, 1}, {0x3015, 1, 0}, {0x3016, 0, 1},
    {0x3017, 1, 0}, {0x301D, 0, 1}, {0x301E, 1, 0}, {0x301F, 1, 0}, {0x3041, 1, 0}, {0x3043, 1, 0},
    {0x3045, 1, 0}, {0x3047, 1, 0}, {0x3049, 1, 0}, {0x3063, 1, 0}, {0x3083, 1, 0}, {0x3085, 1, 0},
    {0x3087, 1, 0}, {0x308E, 1, 0}, {0x3099, 1, 0}, {0x309A, 1, 0}, {0x309B, 1, 0}, {0x309C, 1, 0},
    {0x309D, 1, 0}, {0x309E, 1, 0}, {0x30A1, 1, 0}, {0x30A3, 1, 0}, {0x30A5, 1, 0}, {0x30A7, 1, 0},
    {0x30A9, 1, 0}, {0x30C3, 1, 0}, {0x30E3, 1, 0}, {0x30E5, 1, 0}, {0x30E7, 1, 0}, {0x30EE, 1, 0},
    {0x30F5, 1, 0}, {0x30F6, 1, 0}, {0x30FB, 1, 0}, {0x30FC, 1, 0}, {0x30FD, 1, 0}, {0x30FE, 1, 0},
    {0xFE30, 1, 0}, {0xFE50, 1, 0}, {0xFE51, 1, 0}, {0xFE52, 1, 0}, {0xFE54, 1, 0}, {0xFE55, 1, 0},
    {0xFE56, 1, 0}, {0xFE57, 1, 0}, {0xFE59, 0, 1}, {0xFE5A, 1, 0}, {0xFE5B, 0, 1}, {0xFE5C, 1, 0},
    {0xFE5D, 0, 1}, {0xFE5E, 1, 0}, {0xFF01, 1, 0}, {0xFF02, 1, 0}, {0xFF04, 0, 1}, {0xFF05, 1, 0},
    {0xFF07, 1, 0}, {0xFF08, 0, 1}, {0xFF09, 1, 0}, {0xFF0C, 1, 0}, {0xFF0E, 1, 0}, {0xFF1A, 1, 0},
    {0xFF1B, 1, 0}, {0xFF1F, 1, 0}, {0xFF20, 0, 1}, {0xFF3B, 0, 1}, {0xFF3D, 1, 0}, {0xFF40, 1, 0},
    {0xFF5B, 0, 1}, {0xFF5C, 1, 0}, {0xFF5D, 1, 0}, {0xFF5E, 1, 0}, {0xFF61, 1, 0}, {0xFF64, 1, 0},
    {0xFF70, 1, 0}, {0xFF9E, 1, 0}, {0xFF9F, 1, 0}, {0xFFE0, 1, 1}, {0xFFE1, 0, 1}, {0xFFE5, 0, 1},
    {0xFFE6, 0, 1},
};

namespace {

const LineBreakEntry* FindEntry(wchar_t c) {
    int lo = 0;
    int hi = kLineBreakEntries - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const wchar_t entry = static_cast<wchar_t>(kLineBreakTable[mid].character);
        if (entry == c) return &kLineBreakTable[mid];
        if (entry < c)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // A character without a row carries no restriction, so both flag functions turn this null into
    // 0.
    return nullptr;
}

}  // namespace

bool IsLineBreakSpace(wchar_t c) {
    return c == 0x0009 || c == 0x000D || c == 0x0020 || c == 0x3000;
}

uint8_t LineBreakNoStartFlag(wchar_t c) {
    const LineBreakEntry* entry = FindEntry(c);
    return entry ? entry->noStart : 0;
}

uint8_t LineBreakNoEndFlag(wchar_t c) {
    const LineBreakEntry* entry = FindEntry(c);
    return entry ? entry->noEnd : 0;
}

bool IsNonHangulCjkChar(wchar_t c) {
    // These Hangul blocks must be ruled out first: 0x3130 to 0x318F and 0xAC00 to 0xD7A3 lie
    // inside the wide range accepted below.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7A3))
        return false;
    return (c >= 0x3000 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFDC);
}

bool MayBreakBefore(const wchar_t* text, int position) {
    // This also keeps text[position - 1] from reading before the string.
    if (position <= 0) return false;
    const wchar_t c = text[position];
    const wchar_t prev = text[position - 1];
    // At the terminator nothing further may be read, so the next character counts as 0.
    const wchar_t next = c ? text[position + 1] : 0;
    // A space stays with punctuation that may not begin a line: in "a )" there is no break at
    // position 1.
    if (IsLineBreakSpace(c) && LineBreakNoStartFlag(next)) return false;
    // Keep an opening quote with the word it opens, and a closing one with the word it closes.
    if (position >= 2 && IsLineBreakSpace(text[position - 2]) && prev == L'"' && !IsLineBreakSpace(c))
        return false;
    if (!IsLineBreakSpace(prev) && c == L'"' && IsLineBreakSpace(next)) return false;
    // Past this test, c is a space, c or prev is an ideograph or kana, or prev is a hyphen. So
    // "well-known" can break before the k but not inside "well".
    if (!IsLineBreakSpace(c) && !IsNonHangulCjkChar(c) && !IsNonHangulCjkChar(prev) && prev != L'-')
        return false;
    return !LineBreakNoStartFlag(c) && !LineBreakNoEndFlag(prev);
}
