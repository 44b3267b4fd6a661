/*
 * Finds the cell of a fixed-grid font page that shows a character and stores its corners as
 * fractions of the page.
 */
#include "engine/Font.h"

#include "engine/TextureRecord.h"

void Font::SelectGlyph(int32_t character, Font& font) {
    font.glyph = character - 16;
    font.uv[0] = font.uv[1] = font.uv[2] = font.uv[3] = 0;
    const TextureRecord* page = font.texture;
    // A page at least one cell wide gives one column or more, so the divisions by columns below
    // cannot hit zero.
    if (!page || page->cellWidth <= 0 || page->cellHeight <= 0 || page->textureWidth < page->cellWidth ||
        page->textureHeight <= 0 || font.glyph < 0)
        return;
    const int columns = page->textureWidth / page->cellWidth;
    const float width = static_cast<float>(page->textureWidth);
    const float height = static_cast<float>(page->textureHeight);
    // On a page 256 wide with 16-pixel cells there are 16 columns: glyph 17 is column 1, row 1,
    // and u starts at 16 / 256 = 0.0625.
    font.uv[0] = static_cast<float>((font.glyph % columns) * page->cellWidth) / width;
    font.uv[1] = static_cast<float>((font.glyph / columns) * page->cellHeight) / height;
    font.uv[2] = font.uv[0] + static_cast<float>(page->cellWidth) / width;
    font.uv[3] = font.uv[1] + static_cast<float>(page->cellHeight) / height;
}
