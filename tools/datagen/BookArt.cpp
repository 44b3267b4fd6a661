// The journal book: a leather cover with two parchment pages bowed into the
// spine. The book is drawn 17.6 x 8.8 units centred on the view, so every
// piece below is placed where the screens put their words: the index's
// title plate, the sections' title tab and entry name plates, the game
// over's picture of the grave above the cause of death, and the soft shadow
// the turning page casts. Also the journal as the pick-up hint shows it.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/InterfaceSheets.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

const Color kLeather = Rgb(0x6e3a1e);
const Color kGold = Rgb(0xe0b048);
const Color kGoldDark = Rgb(0x8a5a1c);
const Color kPaper = Rgb(0xeadbb4);
const Color kSepia = Rgb(0x4a3220);  // the ink of the book's drawings

// A point of the screen (units, 20 x 11.25, y down) on the book's texture.
Vec2 OnBook(float ux, float uy, float y0 = 0) {
    return {(ux - 1.2f) * 1024.0f / 17.6f, y0 + (uy - 1.225f) * 512.0f / 8.8f};
}

// ---------------------------------------------------------------- the book

void Cover(Canvas& c, float y0) {
    const Vec2 centre{512, y0 + 256}, half{506, 250};
    auto sdf = [&](Vec2 p) { return SdBox(p, centre, half, 22); };
    c.Fill({0, int(y0), 1024, int(y0 + 512)}, sdf, [&](Vec2 p, float d) {
        if (d > -3.5f) return Ink();
        const float g = Fbm(71u, p.x / 14.0f, p.y / 14.0f, 4);
        Color col = Mix(Darker(kLeather, 0.25f), Lighter(kLeather, 0.12f), g);
        // The spine's darker band and a light along the top edge.
        col = Darker(col, 0.3f * std::exp(-std::fabs(p.x - 512) / 18.0f));
        col = Lighter(col, 0.18f * std::exp((d + 3.5f) / 10.0f) * (p.y < centre.y ? 1.0f : 0.3f));
        return col;
    });
    // The stitches along the cover's rim.
    const float inset = 11;
    for (float x = 40; x < 990; x += 22)
        for (float y : {y0 + inset, y0 + 512 - inset})
            Line(c, {x, y}, {x + 10, y}, 1.4f, Rgb(0xc8a070, 0.85f));
    for (float y = y0 + 40; y < y0 + 480; y += 22)
        for (float x : {inset, 1024 - inset}) Line(c, {x, y}, {x, y + 10}, 1.4f, Rgb(0xc8a070, 0.85f));
    // Brass corners.
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 0; sy < 2; ++sy) {
            const float x = sx ? 1018.0f : 6.0f, y = sy ? y0 + 506 : y0 + 6;
            const float dx = sx ? -1.0f : 1.0f, dy = sy ? -1.0f : 1.0f;
            Poly(c, {{x, y}, {x + dx * 34, y}, {x, y + dy * 34}}, kGold, 2.5f);
            Dot(c, {x + dx * 9, y + dy * 9}, 2.5f, kGoldDark);
        }
}

// How far the page edge sinks at x, deepest at the spine.
float Bow(float x) {
    const float t = std::clamp(1.0f - std::fabs(x - 512) / 480.0f, 0.0f, 1.0f);
    return 10.0f * t * t * t;
}

float PageSdf(Vec2 p, float y0, bool right, float grow = 0) {
    const float cx = right ? 756.0f : 268.0f;
    const Vec2 q{p.x, p.y - Bow(p.x)};
    return SdBox(q, {cx, y0 + 252}, {240 + grow, 222 + grow}, 6);
}

// The two pages, with the edges of the pages under them along the outer
// sides and the foot.
void Pages(Canvas& c, float y0, uint32_t seed) {
    for (int right = 0; right < 2; ++right) {
        const float dir = right ? 1.0f : -1.0f;
        for (int k = 3; k >= 1; --k) {
            const Vec2 shift{dir * 3.0f * k, 2.5f * k};
            c.Fill(
                {0, int(y0), 1024, int(y0 + 512)}, [&](Vec2 p) { return PageSdf(p - shift, y0, right); },
                [&](Vec2, float d) { return d > -1.2f ? Rgb(0x6a5438) : Darker(kPaper, 0.12f + 0.04f * k); });
        }
        c.Fill(
            {0, int(y0), 1024, int(y0 + 512)}, [&](Vec2 p) { return PageSdf(p, y0, right); },
            [&](Vec2 p, float d) {
                if (d > -1.5f) return Rgb(0x6a5438);
                const float g = Fbm(seed + right, p.x / 22.0f, p.y / 22.0f, 4);
                Color col = Mix(Rgb(0xdcc898), Rgb(0xf6ecce), g);
                // The fold into the spine, and a little age at the rims.
                const float gutter = std::fabs(p.x - 512);
                col = Darker(col, 0.38f * std::exp(-gutter / 26.0f) + 0.1f * std::exp(-gutter / 90.0f));
                col = Darker(col, 0.12f * std::exp((d + 1.5f) / 9.0f));
                // Foxing: a few faint spots.
                const float spot = Fbm(seed + 9, p.x / 6.0f, p.y / 6.0f, 2);
                if (spot > 0.78f) col = Mix(col, Rgb(0xc8a870), (spot - 0.78f) * 2.0f);
                return col;
            });
    }
}

// A dark leather plate with gold trim, for white words on a page.
void TitlePlate(Canvas& c, Vec2 centre, Vec2 half, uint32_t seed) {
    auto sdf = [&](Vec2 p) { return SdBox(p, centre, half, half.y * 0.6f); };
    c.Fill(BoundsOf(centre - half, centre + half, 2), sdf, [&](Vec2 p, float d) {
        if (d > -2.5f) return Ink();
        if (d > -5.5f) return d > -4 ? Lighter(kGold, 0.2f) : kGoldDark;
        const float g = Fbm(seed, p.x / 12.0f, p.y / 12.0f, 3);
        return Mix(Rgb(0x3a2418), Rgb(0x5a3422), g);
    });
    for (float sx : {-1.0f, 1.0f})
        Poly(c,
             {centre + Vec2{sx * (half.x + 2), -half.y * 0.55f}, centre + Vec2{sx * (half.x + 16), 0},
              centre + Vec2{sx * (half.x + 2), half.y * 0.55f}},
             kGold, 2.0f);
}

// An ink flourish: a rule with a diamond at its middle.
void Rule(Canvas& c, Vec2 centre, float half) {
    Line(c, centre + Vec2{-half, 0}, centre + Vec2{-8, 0}, 1.3f, WithAlpha(kSepia, 0.75f));
    Line(c, centre + Vec2{8, 0}, centre + Vec2{half, 0}, 1.3f, WithAlpha(kSepia, 0.75f));
    Poly(c, {centre + Vec2{0, -5}, centre + Vec2{6, 0}, centre + Vec2{0, 5}, centre + Vec2{-6, 0}},
         WithAlpha(kSepia, 0.85f), 0);
    for (float sx : {-1.0f, 1.0f}) Dot(c, centre + Vec2{sx * (half + 5), 0}, 2.2f, WithAlpha(kSepia, 0.75f));
}

// ---------------------------------------------------------------- the grave

// A wobbly ink stroke from a to b.
void Stroke(Canvas& c, Vec2 a, Vec2 b, float w, uint32_t seed, float alpha = 0.9f) {
    const int n = 6;
    Vec2 prev = a;
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / n;
        Vec2 q = a + (b - a) * t;
        if (i < n) q = q + Vec2{HashUnit(seed, i) * 2 - 1, HashUnit(seed, i, 1) * 2 - 1} * 1.2f;
        Line(c, prev, q, w, WithAlpha(kSepia, alpha));
        prev = q;
    }
}

// The game over's picture on the left page, drawn in the book's ink with a
// light wash: a headstone on a fresh mound, the explorer's hat hung on it, a
// shovel left in the earth, a few bones and grass, under a night sky.
void GravePicture(Canvas& c, Vec2 m) {
    const float w = 150, h = 104;  // half the picture's frame
    // The wash of the night sky and the hill.
    c.Fill(
        BoundsOf(m - Vec2{w, h}, m + Vec2{w, h}, 2),
        [&](Vec2 p) {
            return SdBox(p, m, {w, h}, 6);
        },
        [&](Vec2 p, float) {
            const float t = (p.y - (m.y - h)) / (2 * h);
            return Mix(Rgb(0x6a7a90, 0.35f), Rgb(0xc8b088, 0.15f), t);
        });
    const float ground = m.y + 58;
    // The hill line and the mound.
    c.Fill(
        BoundsOf(m - Vec2{w, h}, m + Vec2{w, h}, 2),
        [&](Vec2 p) {
            const float hill = ground - 6 * std::sin((p.x - m.x) / 60.0f) - 4;
            return std::max(SdBox(p, m, {w, h}, 6), hill - p.y);
        },
        [&](Vec2 p, float) {
            const float g = Fbm(77u, p.x / 10.0f, p.y / 10.0f, 3);
            return Mix(Rgb(0x8a6a40, 0.45f), Rgb(0x6a4e2e, 0.55f), g);
        });
    Oval(c, m + Vec2{6, 64}, {84, 20}, Rgb(0x7a5a36), 0);
    c.Fill(
        BoundsOf(m + Vec2{6, 64}, m + Vec2{6, 64}, 90),
        [&](Vec2 p) {
            return std::max(SdEllipse(p, m + Vec2{6, 64}, {84, 20}), m.y + 56 - p.y);
        },
        [&](Vec2 p, float) { return Rgb(0x5a3e24, 0.5f + 0.3f * Fbm(78u, p.x / 8, p.y / 8, 2)); });
    // The moon and a few stars.
    Ball(c, m + Vec2{-104, -64}, 17, Rgb(0xf4ecd0), 1.6f);
    Dot(c, m + Vec2{-97, -68}, 14, Rgb(0xd8ccb0, 0.9f));
    for (int i = 0; i < 9; ++i) {
        const Vec2 s = m + Vec2{-60 + HashUnit(79, i) * 200, -92 + HashUnit(79, i, 1) * 60};
        Line(c, s + Vec2{-3, 0}, s + Vec2{3, 0}, 0.8f, WithAlpha(kSepia, 0.7f));
        Line(c, s + Vec2{0, -3}, s + Vec2{0, 3}, 0.8f, WithAlpha(kSepia, 0.7f));
    }
    // The headstone with its carved skull and cracks.
    const Vec2 stone = m + Vec2{6, 10};
    c.Fill(
        BoundsOf(stone, stone, 70),
        [&](Vec2 p) {
            return std::min(SdBox(p, stone + Vec2{0, 16}, {34, 38}, 3),
                            SdCircle(p, stone + Vec2{0, -16}, 34));
        },
        [&](Vec2 p, float d) {
            if (d > -2.5f) return kSepia;
            const float g = Fbm(80u, p.x / 9.0f, p.y / 9.0f, 3);
            Color col = Mix(Rgb(0x9a9488), Rgb(0xc8c2b4), g);
            return p.x > stone.x + 18 ? Darker(col, 0.18f) : col;
        });
    Ball(c, stone + Vec2{0, -12}, 12, Rgb(0xe8e2d2), 1.5f);
    RoundBox(c, stone + Vec2{0, 2}, {6, 5}, 2, Rgb(0xe8e2d2), 1.5f);
    Dot(c, stone + Vec2{-4.5f, -12}, 3.2f, kSepia);
    Dot(c, stone + Vec2{4.5f, -12}, 3.2f, kSepia);
    for (float sx : {-1.0f, 1.0f})
        Stroke(c, stone + Vec2{sx * 16, 18}, stone + Vec2{-sx * 16, 36}, 2.0f, 81u + int(sx + 1));
    Stroke(c, stone + Vec2{22, -40}, stone + Vec2{14, -20}, 1.0f, 83u, 0.7f);
    Stroke(c, stone + Vec2{14, -20}, stone + Vec2{20, -6}, 1.0f, 84u, 0.7f);
    // The hat hung on the stone's shoulder.
    const Vec2 hat = stone + Vec2{-22, -44};
    Oval(c, hat + Vec2{0, 8}, {26, 6}, Rgb(0xb88848), 1.8f);
    c.Fill(
        BoundsOf(hat, hat, 30),
        [&](Vec2 p) {
            return std::max(SdEllipse(p, hat + Vec2{0, 6}, {17, 17}), p.y - (hat.y + 7));
        },
        [&](Vec2 p, float d) {
            return d > -1.8f ? kSepia : Mix(Rgb(0xd0a050), Rgb(0xa87838), (p.x - hat.x + 17) / 34);
        });
    Line(c, hat + Vec2{-16, 2}, hat + Vec2{16, 2}, 2.0f, Rgb(0x6a4424));
    // The shovel, stuck in the mound.
    const Vec2 grip = m + Vec2{78, -6};
    Limb(c, grip, grip + Vec2{14, 58}, 2.8f, Rgb(0xa07848), 1.5f);
    Line(c, grip + Vec2{-8, -1}, grip + Vec2{8, 1}, 2.4f, kSepia);
    Poly(c,
         {grip + Vec2{6, 54}, grip + Vec2{24, 50}, grip + Vec2{30, 76}, grip + Vec2{16, 84},
          grip + Vec2{8, 70}},
         Rgb(0x9aa0a8), 1.8f);
    // Bones and grass.
    const Vec2 bone = m + Vec2{-72, 64};
    Limb(c, bone, bone + Vec2{26, -4}, 2.6f, Rgb(0xf0e8d4), 1.3f);
    for (Vec2 end : {bone, bone + Vec2{26, -4}})
        for (float s : {-1.0f, 1.0f}) Ball(c, end + Vec2{0, s * 3}, 3.2f, Rgb(0xf0e8d4), 1.2f);
    for (int i = 0; i < 14; ++i) {
        const float x = m.x - w + 12 + i * 21 + HashUnit(85, i) * 8;
        const float y = ground - 6 * std::sin((x - m.x) / 60.0f) - 3;
        for (int b = -1; b <= 1; ++b)
            Stroke(c, {x, y}, {x + b * 5 + 1, y - 9 - 4 * HashUnit(86, i, b)}, 0.9f, 87u + i);
    }
    // The drawn frame round the picture, with a sketched double line.
    for (float g : {0.0f, 5.0f}) {
        const float hw = w + g, hh = h + g;
        Stroke(c, m + Vec2{-hw, -hh}, m + Vec2{hw, -hh}, g ? 1.0f : 2.0f, 90u + int(g));
        Stroke(c, m + Vec2{hw, -hh}, m + Vec2{hw, hh}, g ? 1.0f : 2.0f, 91u + int(g));
        Stroke(c, m + Vec2{hw, hh}, m + Vec2{-hw, hh}, g ? 1.0f : 2.0f, 92u + int(g));
        Stroke(c, m + Vec2{-hw, hh}, m + Vec2{-hw, -hh}, g ? 1.0f : 2.0f, 93u + int(g));
    }
}

// ---------------------------------------------------------------- the sheets

void Book(Canvas& c, float y0, uint32_t seed) {
    Cover(c, y0);
    Pages(c, y0, seed);
}

void BookIndex(Canvas& c) {
    // Frame 0: the index, its title ("Journal", white) on a plate over the
    // right page; frame 1: the book under an open section.
    Book(c, 0, 101);
    TitlePlate(c, OnBook(13.42f, 2.72f), {128, 27}, 102);
    Rule(c, OnBook(13.42f, 7.1f), 110);
    Book(c, 512, 103);
}

void BookPages(Canvas& c) {
    // The open pages alone: the turning page shows them.
    Pages(c, 0, 104);
}

void BookEntries(Canvas& c) {
    // Over the pages of the places, monsters, items and traps: the tab of the
    // section's white title across the top of the spine, and on each page the
    // plate of the entry's white name.
    TitlePlate(c, OnBook(10.0f, 1.95f), {150, 22}, 105);
    for (float o : {0.0f, 6.85f}) TitlePlate(c, OnBook(o + 6.65f, 6.42f), {140, 19}, 106 + uint32_t(o));
}

void BookGameOver(Canvas& c) {
    Book(c, 0, 107);
    // The left page: the grave over the verdict and its words.
    GravePicture(c, OnBook(6.65f, 3.65f));
    Rule(c, OnBook(6.65f, 6.62f), 120);
    // The right page: a rule under the title and the statistics' ledger lines.
    Rule(c, OnBook(13.4f, 3.1f), 130);
    for (int k = 0; k < 6; ++k) {
        const float y = 3.65f + k * 0.65f + 0.27f;
        Line(c, OnBook(11.3f, y), OnBook(16.2f, y), 0.8f, Rgb(0x8a7050, 0.4f));
    }
    Rule(c, OnBook(13.4f, 7.45f), 110);
}

void BookProfile(Canvas& c) {
    Book(c, 0, 108);
    Rule(c, OnBook(6.6f, 3.1f), 120);
    Rule(c, OnBook(6.6f, 6.1f), 120);
    Rule(c, OnBook(13.4f, 6.1f), 110);
}

// The turning page's shadow: a soft dark band, faded at its ends.
void PageShadow(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float u = (x + 0.5f) / c.Width(), v = (y + 0.5f) / c.Height();
            const float across = std::pow(std::sin(kPi * u), 2.0f);
            const float along = std::clamp(std::min(v, 1 - v) / 0.12f, 0.0f, 1.0f);
            c.Set(x, y, Rgb(0x000000, 0.5f * across * along));
        }
}

// The journal as the pick-up hint shows it: the closed book, its clasp and
// the quill across it.
void ClosedJournal(Canvas& c) {
    const Vec2 m{256, 262};
    // The pages' edge beside the cover, then the cover.
    RoundBox(c, m + Vec2{16, 12}, {160, 196}, 14, Rgb(0xeadcb8), 4.0f);
    for (int k = 0; k < 6; ++k)
        Line(c, m + Vec2{176 - 2.0f, -170.0f + k * 3}, m + Vec2{176 - 2.0f, 200}, 0.8f, Rgb(0xb8a078));
    for (int k = 1; k < 8; ++k)
        Line(c, m + Vec2{-140, 208.0f - k * 0.1f}, m + Vec2{172, 208}, 0.6f, Rgb(0xb8a078, 0.6f));
    c.Fill(
        {0, 0, 512, 512},
        [&](Vec2 p) {
            return SdBox(p, m, {160, 200}, 16);
        },
        [&](Vec2 p, float d) {
            if (d > -5) return Ink();
            const float g = Fbm(111u, p.x / 14, p.y / 14, 4);
            Color col = Mix(Darker(kLeather, 0.2f), Lighter(kLeather, 0.15f), g);
            if (p.x < m.x - 120) col = Darker(col, 0.25f);  // the spine
            return Lighter(col, 0.2f * std::exp((d + 5) / 12.0f) * (p.y < m.y ? 1.0f : 0.2f));
        });
    Line(c, m + Vec2{-120, -196}, m + Vec2{-120, 196}, 3.0f, Rgb(0x3a1c0e));
    for (float y = -170; y < 180; y += 20)
        Line(c, m + Vec2{-100, y}, m + Vec2{-100, y + 10}, 1.5f, Rgb(0xc8a070));
    for (float y = -170; y < 180; y += 20)
        Line(c, m + Vec2{144, y}, m + Vec2{144, y + 10}, 1.5f, Rgb(0xc8a070));
    // The embossed mark on the cover: a sun in a ring.
    c.Fill(
        {0, 0, 512, 512},
        [&](Vec2 p) {
            return std::fabs(SdCircle(p, m + Vec2{10, -30}, 62)) - 4;
        },
        [](Vec2, float) { return Rgb(0x3e1e0e, 0.8f); });
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        Line(c, Polar(m + Vec2{10, -30}, a, 26), Polar(m + Vec2{10, -30}, a, 48), 3.0f, Rgb(0x3e1e0e, 0.8f));
    }
    Ball(c, m + Vec2{10, -30}, 20, Rgb(0x5a2e16), 0);
    // The strap and its gold clasp.
    RoundBox(c, m + Vec2{150, 40}, {40, 22}, 6, Rgb(0x4a2412), 3.0f);
    RoundBox(c, m + Vec2{170, 40}, {18, 26}, 6, kGold, 3.0f);
    Ball(c, m + Vec2{170, 40}, 7, kGoldDark, 1.5f);
    // The quill.
    const Vec2 tip = m + Vec2{-60, 206}, top = m + Vec2{176, -126};
    c.Fill(
        {0, 0, 512, 512},
        [&](Vec2 p) {
            const Vec2 ab = top - tip, ap = p - tip;
            const float t = std::clamp(Dot(ap, ab) / Dot(ab, ab), 0.0f, 1.0f);
            const float r = t < 0.3f ? 2 : 2 + 17 * std::sin(kPi * (t - 0.3f) / 0.7f);
            return Length(ap - ab * t) - r;
        },
        [&](Vec2 p, float d) {
            if (d > -3) return Ink();
            const float side = (p - tip).x * -(top - tip).y + (p - tip).y * (top - tip).x;
            return side > 0 ? Rgb(0xf8f6ee) : Rgb(0xd8d6ce);
        });
    Line(c, tip, top, 1.6f, Rgb(0x8a8478));
    Poly(c, {tip + Vec2{-4, 8}, tip + Vec2{6, -4}, tip + Vec2{14, 4}}, Rgb(0x2a2020), 1.5f);
}

}  // namespace

void PaintNoteCard(Canvas& c, Vec2 o) {
    const Vec2 m = o + Vec2{256, 256};
    c.Fill(
        {int(o.x), int(o.y), int(o.x + 512), int(o.y + 512)},
        [&](Vec2 p) {
            return SdBox(p, m, {226, 226}, 10);
        },
        [&](Vec2 p, float d) {
            if (d > -2.0f) return Rgb(0x6a5438);
            const float g = Fbm(112u, p.x / 22.0f, p.y / 22.0f, 4);
            Color col = Mix(Rgb(0xe2d0a4), Rgb(0xf8eed2), g);
            return Darker(col, 0.25f * std::exp((d + 2) / 14.0f));
        });
    for (float g : {0.0f, 7.0f}) {
        const float hw = 214 - g, hh = 214 - g;
        const float w = g ? 1.2f : 2.4f;
        Stroke(c, m + Vec2{-hw, -hh}, m + Vec2{hw, -hh}, w, 113u + int(g));
        Stroke(c, m + Vec2{hw, -hh}, m + Vec2{hw, hh}, w, 114u + int(g));
        Stroke(c, m + Vec2{hw, hh}, m + Vec2{-hw, hh}, w, 115u + int(g));
        Stroke(c, m + Vec2{-hw, hh}, m + Vec2{-hw, -hh}, w, 116u + int(g));
    }
}

bool PaintBookSheet(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "book.png")
        BookIndex(canvas);
    else if (n == "bookpages.png")
        BookPages(canvas);
    else if (n == "bookentries.png")
        BookEntries(canvas);
    else if (n == "bookgameover.png")
        BookGameOver(canvas);
    else if (n == "bookprofile.png")
        BookProfile(canvas);
    else if (n == "shadowpage.png")
        PageShadow(canvas);
    else if (n == "journal.png")
        ClosedJournal(canvas);
    else
        return false;
    return true;
}

}  // namespace datagen
