// The drawing state of one text glyph: where it goes, its size, its cell on the
// font page and how it is tinted. The text renderer keeps one per font slot
// (and a scratch copy while laying out) and fills it glyph by glyph; DrawGlyph
// draws it.
#pragma once

#include <cstdint>

struct TextureRecord;

struct Font {
    float x = 0;  // glyph position in screen tiles, top-left origin, y downward
    float y = 0;
    int32_t glyph = 0;           // cell index for fixed-grid pages: character - 16
    int32_t yOffset = 0;         // the description's line height; raises the glyph by yOffset x scale / 128
    float scale = 1;             // glyph size in tiles per 64 pixels of the page
    float charWidths[256] = {};  // per-character widths for TextRenderer::MeasureWrapped
    float alpha = 1;
    int32_t outline = 1;  // 1 = drawn with its outline
    float tint[3] = {0, 0, 0};
    TextureRecord* texture = nullptr;  // the page
    float uv[4] = {0, 0, 0, 0};        // left u, top v, right u, bottom v
    float quadScale[2] = {1, 1};       // glyph width and height in units of 64 pixels

    // Fixed-grid pages (cells of the page record's cell size, from character
    // 16 on): sets glyph and uv of font for the character. A page without a
    // record or a cell grid leaves the uv empty.
    static void SelectGlyph(int32_t character, Font& font);
};
