#include "engine/FontGlyphTable.h"

#include <climits>

namespace {

// Reads the description one character at a time, as the layout of the file
// demands, never past its end.
class Cursor {
public:
    Cursor(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}

    bool AtEnd() const { return pos >= size; }
    int Get() { return pos < size ? bytes[pos++] : -1; }

    // Skips past the next '='; false at the end of the file.
    bool SkipPastEquals() {
        while (pos < size)
            if (bytes[pos++] == '=') return true;
        return false;
    }

    // An optionally signed decimal integer, leading blanks skipped; 0 when
    // there is none. Saturates instead of overflowing.
    int32_t Integer() {
        while (pos < size && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
        bool negative = false;
        if (pos < size && (bytes[pos] == '-' || bytes[pos] == '+')) negative = bytes[pos++] == '-';
        int64_t value = 0;
        while (pos < size && bytes[pos] >= '0' && bytes[pos] <= '9') {
            if (value < INT32_MAX) value = value * 10 + (bytes[pos] - '0');
            ++pos;
        }
        if (value > INT32_MAX) value = INT32_MAX;
        return static_cast<int32_t>(negative ? -value : value);
    }

private:
    const uint8_t* bytes;
    size_t size;
    size_t pos = 0;
};

}  // namespace

void FontGlyphTable::Clear() {
    glyphs.clear();
    count = pages = scaleH = scaleW = lineHeight = 0;
}

const FontGlyph* FontGlyphTable::Find(int32_t character) const {
    for (const FontGlyph& glyph : glyphs)
        if (glyph.id == character) return &glyph;
    return nullptr;
}

bool FontGlyphTable::Parse(const uint8_t* bytes, size_t size, std::string& error) {
    Clear();
    Cursor in(bytes, size);
    auto fail = [&](const char* why) {
        Clear();
        error = why;
        return false;
    };

    // 1. The header: line height after the 13th '=', page width after the
    // 15th, height after the 16th, page count after the 17th; the 22nd ends it.
    for (int equals = 1; equals <= 22; ++equals) {
        if (!in.SkipPastEquals()) return fail("the description ends inside its info and common lines");
        switch (equals) {
            case 13:
                lineHeight = in.Integer();
                break;
            case 15:
                scaleW = in.Integer();
                break;
            case 16:
                scaleH = in.Integer();
                break;
            case 17:
                pages = in.Integer();
                break;
            case 22:
                in.Integer();
                break;
            default:
                break;
        }
    }
    if (scaleW <= 0 || scaleH <= 0) return fail("the description gives no page size (scaleW, scaleH)");
    if (pages < 1 || pages > 16) return fail("the description's page count is not 1 to 16");

    // 2. The page lines: past both quotes of every file name, then one more character.
    for (int quotes = 0; quotes < 2 * pages;) {
        const int c = in.Get();
        if (c < 0) return fail("the description ends inside its page lines");
        if (c == '"') ++quotes;
    }
    in.Get();

    // 3. The glyph count.
    if (!in.SkipPastEquals()) return fail("the description has no chars count");
    const int32_t wanted = in.Integer();
    if (wanted < 0) return fail("the description's chars count is negative");
    if (wanted > kMaxFontGlyphs)
        error = "the description has " + std::to_string(wanted) + " glyphs; the first " +
                std::to_string(kMaxFontGlyphs) + " are kept";

    // 4. The glyphs, nine values and the channel each, while the file lasts.
    const int32_t keep = wanted < kMaxFontGlyphs ? wanted : kMaxFontGlyphs;
    glyphs.reserve(static_cast<size_t>(keep));
    while (static_cast<int32_t>(glyphs.size()) < keep && !in.AtEnd()) {
        int32_t values[10] = {};
        int read = 0;
        while (read < 10 && in.SkipPastEquals()) values[read++] = in.Integer();
        // A glyph cut off by the end of the file is left out rather than half
        // read; only the channel, which nothing uses, may be missing.
        if (read < 9) break;
        glyphs.push_back(FontGlyph{values[0], values[1], values[2], values[3], values[4], values[5],
                                   values[6], values[7], values[8]});
    }
    count = static_cast<int32_t>(glyphs.size());
    return true;
}
