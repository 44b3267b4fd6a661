// Where a wrapped text may break its line: at spaces, between ideographs of
// Chinese and Japanese text (never inside Hangul words), after a hyphen, and
// never where certain punctuation would begin or end a line. Pure functions
// over one fixed table; TextRenderer::LayoutItem asks MayBreakBefore before
// every character of a wrapping item.
#pragma once

#include <cstdint>

// One row of the line-break table (sorted by character).
struct LineBreakEntry {
    uint16_t character;
    uint8_t noStart;  // 1: may not begin a line (closing brackets, small kana, ...)
    uint8_t noEnd;    // 1: may not end a line (opening brackets, currency signs, ...)
};

constexpr int kLineBreakEntries = 145;
extern const LineBreakEntry kLineBreakTable[kLineBreakEntries];

// TAB, CR, SPACE and IDEOGRAPHIC SPACE.
bool IsLineBreakSpace(wchar_t c);
// The may-not-start flag of c, 0 when c is not in the table.
uint8_t LineBreakNoStartFlag(wchar_t c);
// The may-not-end flag of c, 0 when c is not in the table.
uint8_t LineBreakNoEndFlag(wchar_t c);
// Ideographs, kana and full-width forms, but not Hangul.
bool IsNonHangulCjkChar(wchar_t c);
// May a line break before text[position]? text is zero-terminated and position
// lies inside it (the terminator counts as the character after the last).
bool MayBreakBefore(const wchar_t* text, int position);
