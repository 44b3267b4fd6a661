// The title logo: the game's name set in a bold face with FreeType, then carved:
// a gold gradient, a dark outline, a bevel from the letters' distance field and
// a drop shadow. Without the font the plate is drawn alone.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

// An absolute path: where FreeType can't open it, TextMask returns an all-zero mask and PaintLogo
// adds nothing to the plate.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

// Coverage (0..1) of the text, centred in a w x h mask.
std::vector<float> TextMask(const char* text, int w, int h, int pixelHeight) {
    std::vector<float> mask(size_t(w) * h, 0.0f);
    FT_Library library;
    if (FT_Init_FreeType(&library)) return mask;
    FT_Face face;
    if (FT_New_Face(library, kFontPath, 0, &face)) {
        FT_Done_FreeType(library);
        return mask;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight));
    int width = 0;
    // A measuring pass sums the advances so the pen can start centred. They are 26.6 fixed point,
    // so >> 6 leaves whole pixels.
    for (const char* p = text; *p; ++p)
        if (!FT_Load_Char(face, FT_ULong(uint8_t(*p)), FT_LOAD_DEFAULT))
            width += int(face->glyph->advance.x >> 6);
    int penX = (w - width) / 2;
    const int baseline = h / 2 + int(face->size->metrics.ascender >> 6) / 2 - pixelHeight / 10;
    // The byte goes through uint8_t because a signed char above 127 would turn into a huge code.
    for (const char* p = text; *p; ++p) {
        if (FT_Load_Char(face, FT_ULong(uint8_t(*p)), FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned y = 0; y < g->bitmap.rows; ++y)
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                // bitmap_top counts upward from the baseline while y runs down, hence the
                // subtraction.
                const int px = penX + g->bitmap_left + int(x), py = baseline - g->bitmap_top + int(y);
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                // Taking the maximum keeps a glyph's empty corner from erasing its neighbour where
                // their boxes overlap.
                mask[size_t(py) * w + px] =
                    std::max(mask[size_t(py) * w + px], g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.0f);
            }
        penX += int(g->advance.x >> 6) + pixelHeight / 24;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return mask;
}

namespace {

// Distance inside the mask (in pixels, capped), by a two-pass chamfer.
std::vector<float> Inside(const std::vector<float>& mask, int w, int h, float cap) {
    std::vector<float> d(mask.size());
    // Pixels at half coverage or less are the zero seeds; the rest start at the cap, which the
    // passes only lower.
    for (size_t i = 0; i < d.size(); ++i) d[i] = mask[i] > 0.5f ? cap : 0.0f;
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x) {
            float& v = d[size_t(y) * w + x];
            v = std::min({v, d[size_t(y - 1) * w + x] + 1, d[size_t(y) * w + x - 1] + 1,
                          d[size_t(y - 1) * w + x - 1] + 1.41f});
        }
    // The first pass saw only edges above and to the left; this one brings in those below and to
    // the right. Across a stroke five pixels wide, 1 2 3 4 5 becomes 1 2 3 2 1.
    for (int y = h - 2; y >= 0; --y)
        for (int x = w - 2; x >= 0; --x) {
            float& v = d[size_t(y) * w + x];
            v = std::min({v, d[size_t(y + 1) * w + x] + 1, d[size_t(y) * w + x + 1] + 1,
                          d[size_t(y + 1) * w + x + 1] + 1.41f});
        }
    return d;
}

}  // namespace

void PaintLogo(const TextureFile& file, Canvas& canvas) {
    const int w = file.width, h = file.height;
    // A stone plate behind the letters.
    RoundBox(canvas, {w / 2.0f, h / 2.0f}, {w * 0.47f, h * 0.36f}, 30, Rgb(0x6a5a48), 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = canvas.Get(x, y);
            // Leaves the clear surroundings of the plate untouched.
            if (c.a < 0.5f) continue;
            const float n = Fbm(91u, x / 40.0f, y / 40.0f, 4);
            canvas.Set(x, y, Scale(c, 0.8f + 0.35f * n));
        }
    const std::vector<float> mask = TextMask("TARVOXEN", w, h, int(h * 0.52f));
    const std::vector<float> inside = Inside(mask, w, h, 12.0f);
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return mask[size_t(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Shadow and outline from the mask grown down-right and around.
            float grown = 0, shadow = 0;
            for (int k = 1; k <= 5; ++k)
                grown = std::max({grown, at(x - k, y), at(x + k, y), at(x, y - k), at(x, y + k)});
            // Looking up and to the left for letters makes the shadow fall down and to the right.
            // It is blended first, so the outline and then the gold cover it.
            for (int k = 6; k <= 12; k += 2) shadow = std::max(shadow, at(x - k, y - k));
            if (shadow > 0) canvas.Blend(x, y, Rgb(0x000000, 0.5f), shadow);
            if (grown > 0) canvas.Blend(x, y, Rgb(0x2a1808), grown);
            const float m = mask[size_t(y) * w + x];
            if (m <= 0) continue;
            // The divisor must equal the cap given to Inside, so that depth stays within 0 to 1.
            const float depth = inside[size_t(y) * w + x] / 12.0f;
            // Negative on edges facing up-left, positive on those facing down-right, zero on the
            // flat middle.
            const float light =
                (inside[size_t(std::max(0, y - 1)) * w + std::max(0, x - 1)] - inside[size_t(y) * w + x]);
            Color gold = Mix(Rgb(0xfff0a0), Rgb(0xc07818), float(y) / h);
            // With depth 1/12, a left edge (light -1) scales by about 1.03 and a right edge (light
            // 1) by 0.53; the flat middle at full depth gets 1.1.
            gold = Scale(gold, 0.75f + 0.35f * depth - 0.25f * light);
            canvas.Blend(x, y, gold, m);
        }
}

}  // namespace datagen
