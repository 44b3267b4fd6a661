// Renders the three fonts (see Fonts.h).
//
// Each glyph is rendered anti-aliased, then grown by the rim: the page keeps a
// white fill inside a black ring, both in its alpha, so that the text pass can
// show the outline or, with the outline off, only the fill. The description's
// yoffset is measured from the top of the line box (line height from the face),
// which the game centres on the item's y.
#include "tools/datagen/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/DdsImage.h"

namespace datagen {

const FontRecipe kFontRecipes[3] = {
    {"fontmain", "DejaVuSans-Bold.ttf", 44, 3, 512, 512},
    {"fontkid", "DejaVuSerif-Bold.ttf", 32, 1, 512, 256},
    {"fonthud", "DejaVuSans-Bold.ttf", 40, 4, 512, 512},
};

namespace {

constexpr int kSpacing = 1;  // empty pixels between packed cells

struct GlyphImage {
    int id = 0;
    int width = 0;  // of the cell, rim included
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    std::vector<uint8_t> fill;  // coverage, width x height
    std::vector<uint8_t> ring;  // coverage of fill grown by the rim
    int x = 0;                  // place on the page
    int y = 0;
};

std::vector<int> CharacterSet() {
    std::vector<int> ids;
    for (int c = 32; c <= 126; ++c) ids.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c) ids.push_back(c);
    return ids;
}

// Coverage of the disc of radius r around each pixel: a max filter with a soft
// edge, so the ring is as smooth as the glyph.
std::vector<uint8_t> GrowCoverage(const std::vector<uint8_t>& fill, int width, int height, int r) {
    if (r <= 0) return fill;
    std::vector<uint8_t> out(fill.size(), 0);
    const float radius = static_cast<float>(r);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float best = 0;
            for (int dy = -r - 1; dy <= r + 1; ++dy)
                for (int dx = -r - 1; dx <= r + 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    const float weight = std::clamp(
                        radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, weight * fill[static_cast<size_t>(sy * width + sx)]);
                }
            out[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(std::lround(best));
        }
    return out;
}

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

// Shelf packing, tallest first, in character order within equal heights so
// the page is the same on every run.
bool Pack(std::vector<GlyphImage>& glyphs, int pageWidth, int pageHeight, int& usedHeight) {
    std::vector<GlyphImage*> order;
    for (GlyphImage& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const GlyphImage* a, const GlyphImage* b) { return a->height > b->height; });
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (GlyphImage* g : order) {
        if (g->width == 0 || g->height == 0) continue;
        if (x + g->width + kSpacing > pageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        if (g->width + 2 * kSpacing > pageWidth || y + g->height + kSpacing > pageHeight) return false;
        g->x = x;
        g->y = y;
        x += g->width + kSpacing;
        shelf = std::max(shelf, g->height);
    }
    usedHeight = y + shelf + kSpacing;
    return true;
}

}  // namespace

bool BuildFont(const FontRecipe& recipe, BuiltFont& font, std::string& error) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary)) {
        error = "FreeType cannot start";
        return false;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
    const std::string facePath = std::string(kFontFaceFolder) + recipe.faceFile;
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), facePath.c_str(), 0, &rawFace)) {
        error = "cannot read the face " + facePath + " (Debian package fonts-dejavu-core)";
        return false;
    }
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(recipe.pixelSize))) {
        error = "cannot size the face " + facePath;
        return false;
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    const int pad = recipe.rim;

    std::vector<GlyphImage> glyphs;
    for (int id : CharacterSet()) {
        if (FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(id)) == 0 && id != 0xA0) continue;
        if (FT_Load_Char(face.get(), static_cast<FT_ULong>(id), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
            error = "cannot render character " + std::to_string(id);
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        GlyphImage g;
        g.id = id;
        g.xadvance = static_cast<int>(std::lround(slot->advance.x / 64.0));
        if (bitmap.width > 0 && bitmap.rows > 0) {
            const int bw = static_cast<int>(bitmap.width), bh = static_cast<int>(bitmap.rows);
            g.width = bw + 2 * pad;
            g.height = bh + 2 * pad;
            g.xoffset = slot->bitmap_left - pad;
            g.yoffset = ascender - slot->bitmap_top - pad;
            g.fill.assign(static_cast<size_t>(g.width * g.height), 0);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    g.fill[static_cast<size_t>((y + pad) * g.width + x + pad)] =
                        bitmap.buffer[y * bitmap.pitch + x];
            g.ring = GrowCoverage(g.fill, g.width, g.height, recipe.rim);
        }
        glyphs.push_back(std::move(g));
    }

    int usedHeight = 0;
    if (!Pack(glyphs, recipe.pageWidth, recipe.pageHeight, usedHeight)) {
        error = std::string(recipe.name) + ": the glyphs do not fit a " + std::to_string(recipe.pageWidth) +
                " x " + std::to_string(recipe.pageHeight) + " page";
        return false;
    }

    font.pageWidth = recipe.pageWidth;
    font.pageHeight = recipe.pageHeight;
    font.pageRgba.assign(static_cast<size_t>(recipe.pageWidth * recipe.pageHeight * 4), 0);
    // Empty texels stay white with no coverage, so filtering at a glyph's edge
    // never darkens the fill of a font drawn without its outline.
    for (size_t i = 0; i < font.pageRgba.size(); i += 4)
        font.pageRgba[i] = font.pageRgba[i + 1] = font.pageRgba[i + 2] = 255;
    for (const GlyphImage& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const size_t src = static_cast<size_t>(y * g.width + x);
                const int fill = g.fill[src];
                const int alpha = std::max<int>(fill, g.ring[src]);
                uint8_t* texel =
                    &font.pageRgba[static_cast<size_t>(((g.y + y) * recipe.pageWidth + g.x + x) * 4)];
                const uint8_t grey = alpha ? static_cast<uint8_t>(fill * 255 / alpha) : 255;
                texel[0] = texel[1] = texel[2] = grey;
                texel[3] = static_cast<uint8_t>(alpha);
            }

    // The layout of the description is fixed: twelve pairs on the info line and
    // ten on the common line, or the game reads the wrong numbers.
    char line[512];
    std::string& d = font.description;
    d.clear();
    std::snprintf(
        line, sizeof line,
        "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
        "padding=%d,%d,%d,%d spacing=%d,%d outline=%d\n",
        face->family_name, recipe.pixelSize, pad, pad, pad, pad, kSpacing, kSpacing, recipe.rim);
    d += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
                  "greenChnl=0 blueChnl=0\n",
                  lineHeight, ascender, recipe.pageWidth, recipe.pageHeight);
    d += line;
    std::snprintf(line, sizeof line, "page id=0 file=\"%s_0.dds\"\n", recipe.name);
    d += line;
    std::snprintf(line, sizeof line, "chars count=%d\n", static_cast<int>(glyphs.size()));
    d += line;
    for (const GlyphImage& g : glyphs) {
        std::snprintf(
            line, sizeof line,
            "char id=%-5d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
            "page=0  chnl=15\n",
            g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
        d += line;
    }
    font.glyphCount = static_cast<int>(glyphs.size());
    font.usedHeight = usedHeight;
    return true;
}

bool BuildFontPages(std::vector<std::pair<std::string, std::vector<uint8_t>>>& pages, std::string& error) {
    for (const FontRecipe& recipe : kFontRecipes) {
        BuiltFont font;
        if (!BuildFont(recipe, font, error)) return false;
        pages.push_back(
            {FontPageFile(recipe), EncodeDds(font.pageWidth, font.pageHeight, font.pageRgba.data())});
    }
    return true;
}

std::string FontPageFile(const FontRecipe& recipe) {
    return std::string(recipe.name) + "_0.dds";
}

bool WriteFonts(const Options& options, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(options.outDir) / "Textures";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const FontRecipe& recipe : kFontRecipes) {
        BuiltFont font;
        if (!BuildFont(recipe, font, error)) return false;
        const fs::path fnt = folder / (std::string(recipe.name) + ".fnt");
        if (!WriteFileIfChanged(fnt.string(), font.description, error)) return false;
        // The pages live in the pack (group FONTS); a loose page left by an
        // older data folder would hide a page missing from the pack.
        fs::remove(folder / FontPageFile(recipe), ec);
    }
    return true;
}

}  // namespace datagen
