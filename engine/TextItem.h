// One text on screen: a wide-character string with its anchor, size, font and
// colour, laid out into one GlyphQuad per character. Created by the
// TextRenderer's Add calls and owned by it; callers keep the pointer to change
// the item while it lives (lifetime, alignment, colour) and lay it out again.
#pragma once

#include <cstdint>

#include "engine/GlyphQuad.h"

constexpr int kTextItemCapacity = 1024;  // characters with the terminator
constexpr int kMaxTextItems = 512;
constexpr float kNoWrap = -99.0f;

// ClearTextItem (TextRenderer.h) sets every field back to these values: a
// field added here is added there too.
struct TextItem {
    wchar_t text[kTextItemCapacity] = {};
    GlyphQuad glyphs[kTextItemCapacity];  // one per character, by index
    float x = 0;                          // anchor in screen tiles (20 x 11.25, origin top-left, y downward)
    float y = 0;
    uint8_t leftAligned = 0;      // 1: lines start at x; 0: each line is centred on x
    uint8_t rightAligned = 0;     // 1: each line ends at x (wins over leftAligned)
    float size = 0;               // glyph size in tiles per 64 page pixels
    float wrapWidth = kNoWrap;    // width of the wrapping box in tiles
    int32_t font = 0;             // font slot
    int32_t lifetime = 0;         // steps the item stays; 0 = one frame
    int32_t age = 0;              // steps lived
    uint8_t animated = 0;         // the glyphs run the enter and exit animations
    uint8_t clickableGlyphs = 0;  // its '@' icons get mouse hotspots when drawn
    int32_t playerIndex = 0;      // whose device decides between pad icons and key names
    float alpha = 1;
    float colour[3] = {1, 1, 1};
    // Glyph records from here (or from the text's end, if that lies further)
    // on still hold their defaults: clearing an item clears only the records
    // before it, not all 1,024.
    int32_t glyphExtent = 0;
};
