// The glyph table of one font slot, read from a font description (a text file
// of key=value pairs in the common bitmap-font layout: an info line of twelve
// pairs, a common line of ten, the page lines, a chars count and one char line
// per glyph). TextRenderer::ReadFontFile fills it; the layout looks glyphs up.
//
// The reader is positional, as the game's fonts have always been read: it
// counts '=' signs and takes the numbers after particular ones, so the info and
// common lines must have exactly their twelve and ten pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/FontGlyph.h"

constexpr int kMaxFontGlyphs = 8192;

struct FontGlyphTable {
    std::vector<FontGlyph> glyphs;  // in the order of the file, at most kMaxFontGlyphs
    int32_t count = 0;              // glyphs.size()
    int32_t pages = 0;
    int32_t scaleH = 0;  // page height in pixels
    int32_t scaleW = 0;  // page width in pixels
    int32_t lineHeight = 0;

    // Empties the table (a font without glyphs).
    void Clear();
    // The first glyph of that character (a linear search), or null.
    const FontGlyph* Find(int32_t character) const;
    // Reads a description. A description this reader cannot use (no page size,
    // an impossible page or glyph count, a file that ends inside its header)
    // leaves the table empty and says why in error; false. A description of
    // more than kMaxFontGlyphs glyphs keeps the first kMaxFontGlyphs and says so
    // in error, true.
    bool Parse(const uint8_t* bytes, size_t size, std::string& error);
};
