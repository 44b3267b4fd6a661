// The interface sheets: HUD icons and bars, book pages, paper and stone panels,
// banners, buttons and the deathmatch pieces. The HUD's panels and the headers
// have their own painters (HudArt.cpp); on the other sheets a cell the size of
// an icon gets an icon and larger cells get a plain framed panel of parchment,
// stone or wood.
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/InterfaceSheets.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/Palette.h"

namespace datagen {

namespace {

// Paints one interface sheet onto a canvas, choosing the method by file name. Sheets with fixed
// layouts are drawn first, either here or by a dedicated painter, and each of those paths returns
// early. Whatever remains is filled grid by grid, with small cells going to Icon and larger ones
// to Panel, which colours its surface through Fibre. The canvas is also the record of progress: a
// cell that already holds something is skipped, so the order of the grids decides who owns
// overlapping areas. Seeds come from the file name and cell index, so variation follows those
// alone.
constexpr float kPi = 3.14159265f;

// One material serves a whole sheet. It selects the colours in Fibre, and Paper also gets a wavy
// outline in Panel.
enum class Material { Paper, Stone, Wood, Dark };

// Matches case-sensitive substrings anywhere in the name, and the first group that hits wins: a
// name with both "book" and "shop" is Paper, not Wood. A new keyword can therefore capture sheets
// that now fall through to a later group.
Material MaterialOf(const std::string& n) {
    auto has = [&](const char* s) { return n.find(s) != std::string::npos; };
    if (has("book") || has("paper") || has("scroll") || has("journal") || has("popup") || has("notice") ||
        has("sketch") || has("namecard") || has("shadowpage") || has("tutorialpics") || has("howtoplay"))
        return Material::Paper;
    if (has("dm") || has("leader") || has("ready") || has("yang") || has("error")) return Material::Dark;
    if (has("shop") || has("quill")) return Material::Wood;
    return Material::Stone;
}

Color Fibre(Material m, uint32_t seed, float x, float y) {
    const float n = Fbm(seed, x / 24.0f, y / 24.0f, 4);
    switch (m) {
        case Material::Paper:
            return Mix(Rgb(0xd8c498), Rgb(0xf4e8c8), n);
        case Material::Wood: {
            // The sine runs along y, giving horizontal bands, and the noise shifts its phase so
            // that the bands bend like grain.
            const float grain = 0.5f + 0.5f * std::sin(y * 0.35f + n * 8);
            return Mix(Rgb(0x6a4424), Rgb(0xa0703e), 0.5f * grain + 0.5f * n);
        }
        case Material::Dark:
            return Mix(Rgb(0x1c1a24), Rgb(0x3a3448), n);
        // Stone leaves the switch to reach the final return, which also covers any value without a
        // case.
        case Material::Stone:
            break;
    }
    return Mix(Rgb(0x5a544c), Rgb(0x968e80), n);
}

void Panel(Canvas& c, CellArea a, Material m, uint32_t seed) {
    const float s = std::min(a.w, a.h);
    // Rounding, inset and border follow the shorter side, with limits for extreme sizes. A 200 by
    // 100 cell gets a radius of 12, an inset of 3 and a border of 2.5.
    const float round = std::min(12.0f, s * 0.12f), inset = std::max(1.5f, s * 0.03f);
    const Vec2 centre{a.x + a.w / 2, a.y + a.h / 2}, half{a.w / 2 - inset, a.h / 2 - inset};
    const float border = std::max(1.5f, s * 0.025f);
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) {
            float d = SdBox(p, centre, half, round);
            // The wave moves the edge by at most 1.2 pixels, less than the smallest inset of 1.5,
            // so the outline stays within its cell.
            if (m == Material::Paper) d += 1.2f * std::sin(p.x * 0.21f + p.y * 0.13f);  // torn edge
            return d;
        },
        [&](Vec2 p, float d) {
            Color col = Fibre(m, seed, p.x, p.y);
            // Distance is negative inside the shape. With a border of 2.5, the outer 2.5 pixels
            // are darkened strongly, the next 5 slightly, and the rest keeps the plain surface
            // colour.
            if (d > -border)
                col = Darker(col, 0.55f);
            else if (d > -border * 3)
                col = Darker(col, 0.2f);
            return col;
        });
}

// Icons for small cells, picked by the cell.
void Icon(Canvas& c, CellArea a, int kind, uint32_t seed) {
    // Icons are designed on a 64-unit square centred on the cell, and u scales them to its shorter
    // side: a 32-pixel cell gives 0.5. Offsets passed to at() are in these units, with y growing
    // downwards.
    const float u = std::min(a.w, a.h) / 64.0f;
    const Vec2 m{a.x + a.w / 2, a.y + a.h / 2};
    const float o = 1.4f * u;
    auto at = [&](float x, float y) { return m + Vec2{x * u, y * u}; };
    switch (kind % 12) {
        case 0:  // heart
            Ball(c, at(-9, -5), 12 * u, Rgb(0xe02838), o);
            Ball(c, at(9, -5), 12 * u, Rgb(0xe02838), o);
            Poly(c, {at(-20, 0), at(20, 0), at(0, 22)}, Rgb(0xe02838), 0);
            break;
        case 1:  // bomb
            Ball(c, at(0, 4), 16 * u, Rgb(0x303038), o);
            Limb(c, at(8, -10), at(14, -18), 2 * u, Rgb(0xa08060), 0);
            Glow(c, at(15, -20), 7 * u, Rgb(0xffe060));
            break;
        case 2:  // rope
            // The coils sit at y = 12, 3 and -6, drawn from the bottom up so that each overlaps
            // the one below it.
            for (int i = 0; i < 3; ++i) Oval(c, at(0, 12.0f - i * 9), {18 * u, 6 * u}, Rgb(0xc8a060), o);
            break;
        case 3:  // gold
            Poly(c, {at(-18, 12), at(-12, -2), at(12, -2), at(18, 12)}, Rgb(0xf0c030), o);
            break;
        case 4:  // gem
            Poly(c, {at(-16, -4), at(-8, -14), at(8, -14), at(16, -4), at(0, 18)}, Rgb(0x3070f0), o);
            break;
        case 5:  // clock
            Ball(c, m, 20 * u, Rgb(0xf0e8d0), o);
            Line(c, m, at(0, -13), 1.8f * u, Ink());
            Line(c, m, at(9, 3), 1.8f * u, Ink());
            break;
        case 6:  // skull
            Ball(c, at(0, -2), 17 * u, Rgb(0xece4d0), o);
            Dot(c, at(-6, 0), 4.5f * u, Ink());
            Dot(c, at(6, 0), 4.5f * u, Ink());
            break;
        case 7:  // key
            Ball(c, at(-10, 0), 9 * u, Rgb(0xf0c030), o);
            Limb(c, at(-2, 0), at(20, 0), 3 * u, Rgb(0xf0c030), o);
            break;
        case 8:  // star
        {
            std::vector<Vec2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart alternate between radius 20 and 8. Starting at -90
                // degrees puts the first outer point straight up.
                const float r = (i % 2 ? 8.0f : 20.0f) * u, ang = i * kPi / 5 - kPi / 2;
                pts.push_back(m + Vec2{std::cos(ang) * r, std::sin(ang) * r});
            }
            Poly(c, pts, Rgb(0xfff060), o);
            break;
        }
        case 9:  // button
            // This is the one icon that uses the seed, which sets where its colour falls between
            // green and red.
            Ball(c, m, 20 * u, Mix(Rgb(0x40a040), Rgb(0xd04040), HashUnit(seed, 1)), o);
            Dot(c, at(-6, -6), 5 * u, Rgb(0xffffff, 0.6f));
            break;
        case 10:  // crown
            Poly(c, {at(-18, 12), at(-18, -10), at(-9, 0), at(0, -16), at(9, 0), at(18, -10), at(18, 12)},
                 Rgb(0xf0c030), o);
            break;
        // With kind % 12 this is reached by 11, the one remainder without its own case.
        default:  // shield
            Oval(c, m, {16 * u, 20 * u}, Rgb(0x8090a0), o);
            break;
    }
}

}  // namespace

void PaintInterface(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    const Material mat = MaterialOf(n);
    const uint32_t seed = SeedOf(n.c_str());
    if (n == "testgrid.png") {
        // Squares are 8 pixels wide: the one at (0, 0) has an even sum and is dark, the one at x =
        // 8 is odd and light.
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
                canvas.Set(x, y, ((x / 8 + y / 8) % 2) ? Rgb(0xd0d0d0) : Rgb(0x707070));
        return;
    }
    // Icon grids first: the small cells are the ones addressed one by one (button
    // glyphs, counters), and a panel grid over them then finds its cells drawn.
    if (n == "hudicons.png") {
        // The countdown's digits 0 to 9 are frames 4 to 13 and the exit marker
        // arrow is frame 14.
        for (int digit = 0; digit <= 9; ++digit) {
            // The sheet has eight 64-pixel cells per row. Digit 6 is cell 10, so column 2 of row
            // 1, with its corner at (128, 64).
            const int cell = digit + 4, x0 = (cell % 8) * 64, y0 = (cell / 8) * 64;
            const char text[2] = {char('0' + digit), 0};
            const std::vector<float> mask = TextMask(text, 64, 64, 54);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // The outline is the strongest mask value up to 3 pixels away along either
                    // axis, with samples clamped to the 64 by 64 mask. It must be blended before
                    // the glyph, which then covers its middle and leaves ink only around the
                    // digit.
                    float ring = 0;
                    for (int k = 1; k <= 3; ++k)
                        for (auto [dx, dy] : {std::pair{k, 0}, {-k, 0}, {0, k}, {0, -k}}) {
                            const int sx = std::clamp(x + dx, 0, 63), sy = std::clamp(y + dy, 0, 63);
                            ring = std::max(ring, mask[size_t(sy) * 64 + sx]);
                        }
                    canvas.Blend(x0 + x, y0 + y, Ink(), ring);
                    canvas.Blend(x0 + x, y0 + y, Mix(Rgb(0xfff4c0), Rgb(0xf0a020), y / 64.0f),
                                 mask[size_t(y) * 64 + x]);
                }
        }
        // Frame 14 is column 6 of row 1, so the arrow is centred on (416, 96) and its tip points
        // down to y = 122.
        const float ax = 6 * 64 + 32, ay = 1 * 64 + 32;
        Poly(canvas,
             {{ax, ay + 26},
              {ax - 22, ay - 2},
              {ax - 9, ay - 2},
              {ax - 9, ay - 26},
              {ax + 9, ay - 26},
              {ax + 9, ay - 2},
              {ax + 22, ay - 2}},
             Rgb(0xf0d040), 2.5f);
        // The other cells the game draws: the tally's money and clock; the rest stays empty.
        PaintMarkerIcons(canvas);
        return;
    }
    // The chain stops at the first painter that returns true, so later ones never run for that
    // sheet.
    if (PaintHudSheet(file, canvas) || PaintBookSheet(file, canvas) || PaintPaperSheet(file, canvas) ||
        PaintBadgeSheet(file, canvas))
        return;
    if (n == "tutbuttons.png") {
        PaintTutorialButtons(canvas);
        return;
    }
    // Sorted as a copy because file is const. Grids whose longer cell side is at most 80 come
    // first, and within each group larger cells precede smaller: 64 by 64, then 32 by 32, then 256
    // by 128.
    std::vector<Grid> grids = file.grids;
    std::sort(grids.begin(), grids.end(), [](const Grid& a, const Grid& b) {
        const bool iconA = std::max(a.cellWidth, a.cellHeight) <= 80;
        const bool iconB = std::max(b.cellWidth, b.cellHeight) <= 80;
        if (iconA != iconB) return iconA;
        return a.cellWidth * a.cellHeight > b.cellWidth * b.cellHeight;
    });
    for (const Grid& g : grids) {
        // Integer division drops partial cells: a width of 500 with 64-pixel cells gives 7 columns
        // and leaves 52 pixels unpainted. Cell sizes must not be zero.
        const int cols = file.width / g.cellWidth, rows = file.height / g.cellHeight;
        for (int cell = 0; cell < cols * rows; ++cell) {
            const CellArea a{float((cell % cols) * g.cellWidth), float((cell / cols) * g.cellHeight),
                             float(g.cellWidth), float(g.cellHeight)};
            if (!CellIsEmpty(canvas, int(a.x), int(a.y), int(a.w), int(a.h))) continue;
            // Clipping keeps a drawing from spilling into neighbouring cells, which would then no
            // longer count as empty and would be skipped.
            canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
            if (std::max(g.cellWidth, g.cellHeight) <= 80) {
                // Separate hashes choose the kind and seed the icon, so two cells with the same
                // kind can still differ in colour.
                Icon(canvas, a, int(Hash(seed, cell) % 12), Hash(seed, cell, 1));
            } else {
                Panel(canvas, a, mat, seed + uint32_t(cell));
            }
            canvas.ResetClip();
        }
    }
}

}  // namespace datagen
