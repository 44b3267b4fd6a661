// One character of a font description: where it lies on the page and how far
// it moves the pen, all in page pixels. Read by FontGlyphTable, used by the
// text layout.
#pragma once

#include <cstdint>

struct FontGlyph {
    int32_t id = 0;  // character code
    int32_t x = 0;   // top-left on the page
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;  // from the pen to the glyph's left edge
    int32_t yoffset = 0;  // from the line top to the glyph's top edge
    int32_t xadvance = 0;
    int32_t page = 0;
};
