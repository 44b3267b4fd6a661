// The HUD's panels and the headers of menus, the pause and the dialog, each
// painted for where the drawing code puts its numbers, icons and texts: the
// player panel with its heart place and bomb and rope icons beside the counts,
// the money box, the price bubble, the title banner, the pause crest, the
// dialog's crest and base rail, the professional HUD's bars, the marker
// sheet's money and clock, and the arena minimap's pieces. They share the
// interface sheet's palette.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

const Color kPlate = Rgb(0x2c2232);
const Color kPlateLight = Rgb(0x44384c);
const Color kGold = Rgb(0xe0b048);
const Color kGoldLight = Rgb(0xffe7a0);
const Color kGoldDark = Rgb(0x8a5a1c);

Box All(const Canvas& c) {
    return {0, 0, c.Width(), c.Height()};
}

// A plate: dark inside with a soft top light, a gold band and an ink rim,
// following any distance field.
template <class Sdf>
void Plate(Canvas& c, Box box, Sdf sdf, Color fill, Color trim, float rim, float band, uint32_t seed) {
    c.Fill(box, sdf, [&](Vec2 p, float d) {
        const float depth = -d;
        if (depth < rim) return Ink();
        if (depth < rim + band) {
            const float gx = sdf({p.x + 1, p.y}) - sdf({p.x - 1, p.y});
            const float gy = sdf({p.x, p.y + 1}) - sdf({p.x, p.y - 1});
            const float gl = std::sqrt(gx * gx + gy * gy) + 1e-6f;
            const float lit = -(gx * -0.6f + gy * -0.8f) / gl;
            const float t = (depth - rim) / band;
            Color col = Mix(Lighter(trim, 0.3f), Darker(trim, 0.3f), t);
            return lit > 0 ? Lighter(col, 0.3f * lit) : Darker(col, -0.35f * lit);
        }
        const float g = Fbm(seed, p.x / 20.0f, p.y / 20.0f, 3);
        Color col = Mix(Darker(fill, 0.1f), Lighter(fill, 0.08f), g);
        return Darker(col, 0.35f * std::exp(-(depth - rim - band) / 6.0f));
    });
}

void BombIcon(Canvas& c, Vec2 m, float s) {
    Ball(c, m + Vec2{-2 * s, 3 * s}, 15 * s, Rgb(0x34343e), 2.0f * s);
    RoundBox(c, m + Vec2{7 * s, -10 * s}, {4.5f * s, 4 * s}, 1.5f * s, Rgb(0x5a5a66), 1.6f * s);
    Line(c, m + Vec2{9 * s, -13 * s}, m + Vec2{14 * s, -19 * s}, 1.4f * s, Rgb(0xc09060));
    Glow(c, m + Vec2{15 * s, -20 * s}, 7 * s, Rgb(0xffd040));
    Dot(c, m + Vec2{15 * s, -20 * s}, 2 * s, Rgb(0xffffe0));
    Glow(c, m + Vec2{-8 * s, -3 * s}, 6 * s, Rgb(0xffffff, 0.5f));
}

void RopeIcon(Canvas& c, Vec2 m, float s) {
    const Color rope = Rgb(0xc8a060);
    const Box box = BoundsOf(m, m, 26 * s);
    for (int i = 0; i < 4; ++i) {
        const float y = (11.0f - i * 6.5f) * s, w = (16.0f - i * 1.2f) * s;
        c.Fill(
            box,
            [&](Vec2 p) {
                return std::fabs(SdEllipse(p, m + Vec2{0, y}, {w, 5.5f * s})) - 3.2f * s;
            },
            [](Vec2, float) { return Ink(); });
        c.Fill(
            box,
            [&](Vec2 p) {
                return std::fabs(SdEllipse(p, m + Vec2{0, y}, {w, 5.5f * s})) - 1.8f * s;
            },
            [&](Vec2 p, float) {
                return Mix(rope, Darker(rope, 0.3f), 0.5f + 0.5f * std::sin(p.x * 0.9f / s));
            });
    }
    Limb(c, m + Vec2{11 * s, -12 * s}, m + Vec2{16 * s, -20 * s}, 2.4f * s, rope, 1.6f * s);
}

void GoldIcon(Canvas& c, Vec2 m, float s) {
    Poly(c,
         {m + Vec2{-20 * s, 13 * s}, m + Vec2{-13 * s, 1 * s}, m + Vec2{3 * s, 1 * s},
          m + Vec2{8 * s, 13 * s}},
         kGold, 1.8f * s);
    Poly(
        c,
        {m + Vec2{-4 * s, 16 * s}, m + Vec2{1 * s, 5 * s}, m + Vec2{15 * s, 5 * s}, m + Vec2{21 * s, 16 * s}},
        Rgb(0xf0c040), 1.8f * s);
    Ball(c, m + Vec2{5 * s, -8 * s}, 10 * s, Rgb(0xf4c838), 1.8f * s);
    Ball(c, m + Vec2{5 * s, -8 * s}, 6 * s, Rgb(0xffdc60), 0);
    Dot(c, m + Vec2{-11 * s, 5 * s}, 2 * s, Rgb(0xffffff, 0.8f));
}

void HeartIcon(Canvas& c, Vec2 m, float s) {
    Ball(c, m + Vec2{-6 * s, -4 * s}, 8 * s, Rgb(0xe02838), 1.8f * s);
    Ball(c, m + Vec2{6 * s, -4 * s}, 8 * s, Rgb(0xe02838), 1.8f * s);
    Poly(c, {m + Vec2{-13.5f * s, -1 * s}, m + Vec2{13.5f * s, -1 * s}, m + Vec2{0, 14 * s}}, Rgb(0xe02838),
         1.8f * s);
    Dot(c, m + Vec2{-6 * s, -4 * s}, 7.5f * s, Rgb(0xe02838));
    Dot(c, m + Vec2{6 * s, -4 * s}, 7.5f * s, Rgb(0xe02838));
    Dot(c, m + Vec2{-7 * s, -6 * s}, 2.5f * s, Rgb(0xffffff, 0.7f));
}

void ClockIcon(Canvas& c, Vec2 m, float s) {
    Ball(c, m, 13 * s, kGold, 1.8f * s);
    Ball(c, m, 10 * s, Rgb(0xf6f0dc), 1.0f * s);
    Line(c, m, m + Vec2{0, -7 * s}, 1.3f * s, Ink());
    Line(c, m, m + Vec2{5 * s, 2 * s}, 1.3f * s, Ink());
}

void SkullIcon(Canvas& c, Vec2 m, float s) {
    Ball(c, m + Vec2{0, -4 * s}, 20 * s, Rgb(0xb8b0a0), 2.2f * s);
    RoundBox(c, m + Vec2{0, 14 * s}, {10 * s, 7 * s}, 3 * s, Rgb(0xb8b0a0), 2.2f * s);
    Dot(c, m + Vec2{-8 * s, -2 * s}, 5.5f * s, Ink());
    Dot(c, m + Vec2{8 * s, -2 * s}, 5.5f * s, Ink());
    Poly(c, {m + Vec2{0, 5 * s}, m + Vec2{-3 * s, 10 * s}, m + Vec2{3 * s, 10 * s}}, Ink(), 0);
    for (int i = -1; i <= 1; ++i)
        Line(c, m + Vec2{i * 5.0f * s, 12 * s}, m + Vec2{i * 5.0f * s, 20 * s}, 1.2f * s, Ink());
}

void DoorIcon(Canvas& c, Vec2 m, float s) {
    c.Fill(
        BoundsOf(m, m, 16 * s),
        [&](Vec2 p) {
            return std::min(SdBox(p, m + Vec2{0, 4 * s}, {9 * s, 9 * s}),
                            SdCircle(p, m + Vec2{0, -4 * s}, 9 * s));
        },
        [&](Vec2, float d) { return d > -2 * s ? Ink() : Rgb(0x6a4424); });
    Dot(c, m + Vec2{4 * s, 4 * s}, 1.6f * s, kGold);
}

// ---------------------------------------------------------------- the sheets

void PlayerHud(Canvas& c) {
    for (int dead = 0; dead < 2; ++dead) {
        const float y0 = dead * 128.0f;
        // Inside the 4.4 units to the next player's panel (the heart sits on the left end).
        const Vec2 centre{252, y0 + 64}, half{194, 40};
        const Color fill = dead ? Rgb(0x3a3a3e) : kPlate, trim = dead ? Rgb(0x7a7670) : kGold;
        Plate(
            c, {0, int(y0), 512, int(y0 + 128)}, [&](Vec2 p) { return SdBox(p, centre, half, 18); }, fill,
            trim, 3.0f, 5.0f, 31u + dead);
        if (!dead) {
            // The bomb and rope icons follow their counts (at 169 and 312).
            BombIcon(c, {252, y0 + 56}, 1.35f);
            RopeIcon(c, {396, y0 + 58}, 1.3f);
        } else {
            // The dead panel: a skull where the heart stood, cracks over the plate.
            SkullIcon(c, {96, y0 + 62}, 1.5f);
            for (int k = 0; k < 3; ++k) {
                Vec2 p{190.0f + k * 90, y0 + 30};
                for (int s = 0; s < 4; ++s) {
                    const Vec2 q = p + Vec2{8.0f - 16.0f * HashUnit(41, k, s), 14};
                    Line(c, p, q, 1.2f, Rgb(0x18181c));
                    p = q;
                }
            }
        }
    }
}

void MoneyHud(Canvas& c) {
    // Flush with the screen's left edge; the count starts at 174.
    const Vec2 centre{170, 64}, half{220, 40};
    Plate(
        c, All(c), [&](Vec2 p) { return SdBox(p, centre, half, 18); }, kPlate, kGold, 3.0f, 5.0f, 33u);
    GoldIcon(c, {110, 62}, 1.5f);
}

void ShopBubble(Canvas& c) {
    // The price bubble over goods: name on top, price below, the buy glyph at
    // the top-left corner, the tail pointing down at the goods.
    const Vec2 centre{128, 54}, half{118, 46};
    auto sdf = [&](Vec2 p) {
        const Vec2 tail[3] = {{112, 96}, {144, 96}, {128, 124}};
        return std::min(SdBox(p, centre, half, 16), SdPolygon(p, tail, 3));
    };
    c.Fill(All(c), sdf, [&](Vec2 p, float d) {
        if (d > -3) return Ink();
        const float g = Fbm(35u, p.x / 18.0f, p.y / 18.0f, 3);
        Color col = Mix(Rgb(0xe6d4a8), Rgb(0xfaf0d4), g);
        return Darker(col, 0.25f * std::exp((d + 3) / 5.0f));
    });
    Line(c, {40, 64}, {216, 64}, 1.0f, Rgb(0xb89c68, 0.8f));  // a rule between the name and the price
}

void TitleBanner(Canvas& c) {
    // A ribbon with notched ends behind a menu's title.
    const std::vector<Vec2> ribbon = {{6, 28},   {60, 28},  {60, 18},   {452, 18},  {452, 28},
                                      {506, 28}, {480, 64}, {506, 100}, {452, 100}, {452, 110},
                                      {60, 110}, {60, 100}, {6, 100},   {32, 64}};
    Plate(
        c, All(c), [&](Vec2 p) { return SdPolygon(p, ribbon.data(), int(ribbon.size())); }, Rgb(0x6a1c24),
        kGold, 3.0f, 4.0f, 36u);
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {256, 64}, {188, 40}, 8);
        },
        kPlate, kGold, 3.0f, 5.0f, 37u);
}

void PauseCrest(Canvas& c) {
    // An arch with a gold sun mask over a plaque; the title sits on the plaque.
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {256, 190}, {236, 44}, 14);
        },
        kPlate, kGold, 3.0f, 5.0f, 38u);
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return std::max(SdCircle(p, {256, 150}, 118), p.y - 150.0f);
        },
        kPlateLight, kGold, 3.0f, 5.0f, 39u);
    // The mask.
    const Vec2 m{256, 92};
    for (int i = 0; i < 16; ++i) {
        const float a = i * kPi / 8;
        Poly(c, {Polar(m, a - 0.12f, 30), Polar(m, a, 50), Polar(m, a + 0.12f, 30)},
             i % 2 ? kGoldDark : kGold, 2.0f);
    }
    Ball(c, m, 32, kGold, 2.5f);
    Ball(c, m, 24, Rgb(0xf0c860), 0);
    Oval(c, m + Vec2{-10, -4}, {6, 3.5f}, Ink(), 0);
    Oval(c, m + Vec2{10, -4}, {6, 3.5f}, Ink(), 0);
    Line(c, m + Vec2{-8, 12}, m + Vec2{8, 12}, 2.0f, Ink());
    Glow(c, m + Vec2{-10, -14}, 12, Rgb(0xffffff, 0.4f));
}

// The dialog's pieces are drawn 12 units wide on 1024 pixels but 4 units tall
// on 192 (and 1.33 on 64): circles are painted as squat ellipses so they show
// round.
constexpr float kDialogSquash = 48.0f / 85.333f;

void DialogCrest(Canvas& c) {
    c.SetClip({0, 0, 1024, 192});
    // The rail along the dialog box's top edge (at 108 pixels).
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {512, 108}, {460, 10}, 5);
        },
        kPlate, kGold, 2.5f, 3.5f, 40u);
    for (float x : {52.0f, 972.0f})
        Plate(
            c, All(c),
            [&](Vec2 p) {
                return SdEllipse(p, {x, 108}, {20, 20 * kDialogSquash * 1.6f});
            },
            kGold, kGoldDark, 2.5f, 3.0f, 41u);
    // The medallion with the warning mark.
    const Vec2 m{512, 62};
    for (int side = -1; side <= 1; side += 2) {  // gold wings from the medallion down to the rail
        auto at = [&](float t) { return Vec2{512 + side * (86 + 300 * t), 70 + 28 * std::pow(t, 1.4f)}; };
        auto wing = [&](Vec2 p) {
            float d = 1e9f;
            for (int k = 0; k < 8; ++k) {
                const float t0 = k / 8.0f, t1 = (k + 1) / 8.0f;
                const Vec2 q{p.x, m.y + (p.y - m.y) / kDialogSquash};
                const Vec2 a = at(t0), b = at(t1);
                d = std::min(d, SdTaper(q, {a.x, m.y + (a.y - m.y) / kDialogSquash},
                                        {b.x, m.y + (b.y - m.y) / kDialogSquash}, 16 * (1 - t0) + 3,
                                        16 * (1 - t1) + 3));
            }
            return d * kDialogSquash;
        };
        Plate(c, All(c), wing, kGoldDark, kGold, 2.0f, 3.0f, 43u);
    }
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdEllipse(p, m, {92, 92 * kDialogSquash});
        },
        kPlate, kGold, 3.0f, 7.0f, 42u);
    Poly(c, {m + Vec2{0, -36}, m + Vec2{44, 30}, m + Vec2{-44, 30}}, Rgb(0xf0c030), 3.0f);
    RoundBox(c, m + Vec2{0, -2}, {5, 14}, 3, Ink(), 0);
    RoundBox(c, m + Vec2{0, 20}, {5, 4}, 2, Ink(), 0);
    c.ResetClip();
}

void DialogBase(Canvas& c) {
    c.SetClip({0, 192, 1024, 256});
    // The rail along the box's bottom edge (32 pixels into the strip).
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {512, 224}, {470, 11}, 5);
        },
        kPlate, kGold, 2.5f, 3.5f, 44u);
    for (float x : {42.0f, 982.0f})
        Plate(
            c, All(c),
            [&](Vec2 p) {
                return SdEllipse(p, {x, 224}, {22, 22 * kDialogSquash * 1.6f});
            },
            kGold, kGoldDark, 2.5f, 3.0f, 45u);
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdEllipse(p, {512, 224}, {40, 40 * kDialogSquash});
        },
        Rgb(0x8a1c2a), kGold, 2.5f, 4.0f, 46u);
    c.ResetClip();
}

// The professional HUD: slim bars in 256 x 32 rows (the player's bar is tinted
// by the character's colour, so it is painted pale), the money and level bars
// in 160 x 32 cells, the equipment icons in 32-pixel cells.
void ProBar(Canvas& c, int y0, int width, Color fill) {
    const Vec2 centre{width / 2.0f, y0 + 16.0f}, half{width / 2.0f - 2, 13};
    c.SetClip({0, y0, width, y0 + 32});
    c.Fill(
        All(c), [&](Vec2 p) { return SdBox(p, centre, half, 10); },
        [&](Vec2 p, float d) {
            if (d > -2.5f) return Ink();
            const float t = (p.y - y0 - 3) / 26.0f;
            return Mix(Lighter(fill, 0.25f), Darker(fill, 0.25f), t);
        });
    c.ResetClip();
}

void ProHud(Canvas& c) {
    ProBar(c, 0, 256, Rgb(0xe8e8e8));  // frame 0: tinted per character
    ProBar(c, 32, 256, kPlate);        // frame 1: the times
    ClockIcon(c, {16, 48}, 0.9f);
    ProBar(c, 64, 160, kPlate);  // 160 x 32 frame 2: the money
    GoldIcon(c, {16, 81}, 0.55f);
    // Frame 4: over the tinted bar, the rim's shine and the count icons (the
    // counts are centred at 43, 108 and 185).
    c.SetClip({0, 128, 256, 160});
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return std::fabs(SdBox(p, {128, 144}, {126, 13}, 10)) - 1.5f;
        },
        [](Vec2, float) { return Ink(); });
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return SdBox(p, {128, 137}, {118, 3}, 3);
        },
        [](Vec2, float) { return Rgb(0xffffff, 0.35f); });
    HeartIcon(c, {22, 144}, 0.7f);
    BombIcon(c, {86, 146}, 0.62f);
    RopeIcon(c, {160, 146}, 0.58f);
    c.ResetClip();
    ProBar(c, 160, 160, kPlate);  // 160 x 32 frame 5: the level
    DoorIcon(c, {18, 176}, 0.8f);
    // The equipment icons, each the item of the items sheet it stands for.
    const int kIcons[][2] = {{21, 45}, {22, 37}, {23, 16}, {24, 34}, {25, 27}, {26, 28},
                             {27, 30}, {28, 36}, {29, 35}, {30, 58}, {31, 56}};
    for (const auto& [frame, item] : kIcons) {
        const CellArea a{float((frame % 8) * 32), float((frame / 8) * 32), 32, 32};
        PaintItemCell(c, a, item);
    }
}

void MarkerIcons(Canvas& c) {
    // Frame 0: the HUD icon sprite's first frame, a gold star.
    c.SetClip({0, 0, 64, 64});
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) star.push_back(Polar({32, 33}, i * kPi / 5 - kPi / 2, i % 2 ? 9.0f : 22.0f));
    Poly(c, star, kGold, 2.5f);
    // Frame 3: the money of the level tally; frame 15: its clock.
    c.SetClip({192, 0, 256, 64});
    GoldIcon(c, {224, 33}, 1.25f);
    c.SetClip({448, 64, 512, 128});
    const Vec2 m{480, 98};
    Ball(c, m + Vec2{0, -24}, 4.5f, kGold, 2.0f);
    Ball(c, m, 22, kGold, 2.5f);
    Ball(c, m, 17, Rgb(0xf6f0dc), 1.5f);
    for (int i = 0; i < 12; ++i) {
        const Vec2 d = Polar({0, 0}, i * kPi / 6, 1);
        Line(c, m + d * 13, m + d * 15.5f, i % 3 ? 0.8f : 1.5f, Ink());
    }
    Line(c, m, m + Vec2{0, -11}, 1.8f, Ink());
    Line(c, m, m + Vec2{7, 3}, 1.8f, Ink());
    c.ResetClip();
}

// The arena minimap's pieces (32-pixel cells), drawn pale: the preview tints
// them with the arena's theme. Pieces of several cells are drawn over their
// whole block.
void MinimapPieces(Canvas& c) {
    auto box = [](int frame, int w = 1, int h = 1) {
        return CellArea{float((frame % 8) * 32), float((frame / 8) * 32), float(32 * w), float(32 * h)};
    };
    auto in = [&](CellArea a, auto&& paint) {
        c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        paint(Vec2{a.x + a.w / 2, a.y + a.h / 2}, a);
        c.ResetClip();
    };
    const Color pale = Rgb(0xf4f0ea), shade = Rgb(0xb8b0a8), dark = Rgb(0x5a544e);
    auto block = [&](Vec2 m, Color fill) {
        RoundBox(c, m, {14, 14}, 2, fill, 1.5f);
        Line(c, m + Vec2{-12, -12}, m + Vec2{12, -12}, 1.0f, Rgb(0xffffff, 0.7f));
    };
    in(box(0), [&](Vec2 m, CellArea) { block(m, pale); });  // terrain
    in(box(1), [&](Vec2 m, CellArea) {                      // push block
        block(m, shade);
        Line(c, m + Vec2{-8, -8}, m + Vec2{8, 8}, 1.5f, dark);
        Line(c, m + Vec2{8, -8}, m + Vec2{-8, 8}, 1.5f, dark);
    });
    in(box(2), [&](Vec2 m, CellArea) {  // crate
        RoundBox(c, m, {11, 10}, 1, Rgb(0xe8d0a0), 1.5f);
        Line(c, m + Vec2{-9, -8}, m + Vec2{9, 8}, 1.2f, dark);
    });
    in(box(3), [&](Vec2 m, CellArea) {  // a player's start
        c.Fill(
            {int(m.x - 16), int(m.y - 16), int(m.x + 16), int(m.y + 16)},
            [&](Vec2 p) {
                return std::min(SdBox(p, m + Vec2{0, 5}, {9, 10}), SdCircle(p, m + Vec2{0, -4}, 9));
            },
            [&](Vec2, float d) { return d > -1.5f ? Ink() : Rgb(0x3a3028); });
    });
    in(box(4), [&](Vec2 m, CellArea) {  // spikes
        for (int k = -1; k <= 1; ++k)
            Poly(c, {m + Vec2{k * 10.0f - 5, 14}, m + Vec2{k * 10.0f, -8}, m + Vec2{k * 10.0f + 5, 14}}, pale,
                 1.2f);
    });
    in(box(5), [&](Vec2 m, CellArea a) {  // liquid
        c.Fill(
            {int(a.x), int(a.y), int(a.x + 32), int(a.y + 32)},
            [&](Vec2 p) {
                return SdBox(p, m + Vec2{0, 2}, {16, 14});
            },
            [&](Vec2 p, float) {
                return WithAlpha(Mix(Rgb(0xd8e8ff), Rgb(0x9ab8e0), (p.y - a.y) / 32), 0.9f);
            });
        Line(c, m + Vec2{-14, -11}, m + Vec2{14, -11}, 1.2f, Rgb(0xffffff));
    });
    auto ladder = [&](Vec2 m, Color rail) {
        Line(c, m + Vec2{-7, -16}, m + Vec2{-7, 16}, 1.8f, rail);
        Line(c, m + Vec2{7, -16}, m + Vec2{7, 16}, 1.8f, rail);
        for (int k = 0; k < 4; ++k)
            Line(c, m + Vec2{-7, -12.0f + k * 8}, m + Vec2{7, -12.0f + k * 8}, 1.4f, rail);
    };
    in(box(6), [&](Vec2 m, CellArea) { ladder(m, pale); });  // ladder
    in(box(14), [&](Vec2 m, CellArea) {                      // vines
        for (int k = -1; k <= 1; k += 2)
            Line(c, m + Vec2{k * 5.0f, -16}, m + Vec2{k * 3.0f, 16}, 2.0f, Rgb(0xd8f0c8));
        for (int k = 0; k < 3; ++k)
            Oval(c, m + Vec2{k % 2 ? 6.0f : -6.0f, -9.0f + k * 8}, {4, 2.5f}, Rgb(0xd8f0c8), 0.8f);
    });
    in(box(22), [&](Vec2 m, CellArea) {  // chain
        for (int k = 0; k < 4; ++k)
            c.Fill(
                {int(m.x - 16), int(m.y - 16), int(m.x + 16), int(m.y + 16)},
                [&](Vec2 p) {
                    return std::fabs(SdEllipse(p, m + Vec2{0, -12.0f + k * 8}, {4, 5})) - 1.3f;
                },
                [&](Vec2, float) { return pale; });
    });
    in(box(23), [&](Vec2 m, CellArea) { ladder(m, Rgb(0xf0c8c0)); });  // the worm's ladder
    in(box(7), [&](Vec2 m, CellArea) {                                 // tiki head
        RoundBox(c, m, {11, 14}, 3, shade, 1.5f);
        Dot(c, m + Vec2{-5, -3}, 2.5f, Ink());
        Dot(c, m + Vec2{5, -3}, 2.5f, Ink());
        Line(c, m + Vec2{-6, 7}, m + Vec2{6, 7}, 1.5f, Ink());
    });
    in(box(15), [&](Vec2 m, CellArea) { RoundBox(c, m, {10, 16}, 2, shade, 1.5f); });  // tiki post
    in(box(8), [&](Vec2 m, CellArea) {                                                 // spring
        for (int k = 0; k < 3; ++k)
            Line(c, m + Vec2{-9, 8.0f - k * 6}, m + Vec2{9, 5.0f - k * 6}, 1.8f, pale);
        RoundBox(c, m + Vec2{0, 13}, {11, 2.5f}, 1, shade, 1.0f);
    });
    in(box(9), [&](Vec2 m, CellArea) {  // ice
        RoundBox(c, m, {14, 14}, 2, Rgb(0xe0f0ff), 1.5f);
        Line(c, m + Vec2{-8, -6}, m + Vec2{2, -10}, 1.2f, Rgb(0xffffff));
    });
    in(box(10), [&](Vec2 m, CellArea) { Ball(c, m, 8, Rgb(0xffe8a0), 1.5f); });  // a pickup
    in(box(11), [&](Vec2 m, CellArea) {                                          // falling block
        block(m, shade);
        for (int k = -1; k <= 1; ++k) Line(c, m + Vec2{k * 6.0f, 4}, m + Vec2{k * 6.0f, 11}, 1.2f, dark);
    });
    in(box(12), [&](Vec2 m, CellArea) { RoundBox(c, m, {6, 16}, 1, Rgb(0xe0c8a8), 1.5f); });  // tree trunk
    in(box(13), [&](Vec2 m, CellArea) { Ball(c, m, 14, Rgb(0xd8f0c8), 1.5f); });              // tree top
    in(box(16, 2, 1), [&](Vec2 m, CellArea) {                                                 // giant spider
        for (int s = -1; s <= 1; s += 2)
            for (int k = 0; k < 3; ++k)
                Line(c, m + Vec2{s * 6.0f, 2}, m + Vec2{s * (16.0f + k * 5), 12.0f - k * 7}, 1.6f, Ink());
        Ball(c, m, 11, shade, 1.5f);
        Dot(c, m + Vec2{-4, -2}, 2, Rgb(0xff4040));
        Dot(c, m + Vec2{4, -2}, 2, Rgb(0xff4040));
    });
    in(box(18, 2, 2), [&](Vec2 m, CellArea) {  // boulder
        Ball(c, m, 28, shade, 2.0f);
        Line(c, m + Vec2{-12, -8}, m + Vec2{4, -14}, 1.5f, dark);
        Line(c, m + Vec2{6, 6}, m + Vec2{16, 14}, 1.5f, dark);
    });
    in(box(20), [&](Vec2 m, CellArea) {  // force field
        RoundBox(c, m + Vec2{0, -12}, {8, 3}, 1, shade, 1.2f);
        Glow(c, m + Vec2{0, 4}, 12, Rgb(0xc0e8ff));
        Line(c, m + Vec2{0, -8}, m + Vec2{0, 16}, 2.0f, Rgb(0xe8f8ff));
    });
    in(box(21), [&](Vec2 m, CellArea) {  // spike ball on its chain
        Line(c, m + Vec2{0, -16}, m + Vec2{0, 0}, 1.2f, shade);
        for (int k = 0; k < 8; ++k)
            Line(c, m + Vec2{0, 6}, Polar(m + Vec2{0, 6}, k * kPi / 4, 10), 1.5f, Ink());
        Ball(c, m + Vec2{0, 6}, 7, shade, 1.5f);
    });
    in(box(24), [&](Vec2 m, CellArea) {  // empty: a faint square so the grid reads
        c.Fill(
            {int(m.x - 16), int(m.y - 16), int(m.x + 16), int(m.y + 16)},
            [&](Vec2 p) {
                return SdBox(p, m, {15, 15}, 2);
            },
            [&](Vec2, float) { return Rgb(0xffffff, 0.16f); });
    });
    in(box(25), [&](Vec2 m, CellArea) {  // mine
        Oval(c, m + Vec2{0, 6}, {12, 6}, shade, 1.5f);
        Dot(c, m + Vec2{0, 3}, 3, Rgb(0xff4040));
    });
    in(box(28), [&](Vec2 m, CellArea) {  // crush trap
        block(m, shade);
        Line(c, m + Vec2{-8, -4}, m + Vec2{8, -4}, 2.0f, dark);
        Line(c, m + Vec2{-8, 4}, m + Vec2{8, 4}, 2.0f, dark);
    });
    in(box(29), [&](Vec2 m, CellArea) {  // flesh block
        RoundBox(c, m, {14, 14}, 6, Rgb(0xf8d0c8), 1.5f);
        Dot(c, m + Vec2{-4, -3}, 3, Rgb(0xe0a0a0));
        Dot(c, m + Vec2{5, 4}, 2.5f, Rgb(0xe0a0a0));
    });
    in(box(30), [&](Vec2 m, CellArea) {  // turret
        Ball(c, m + Vec2{0, -2}, 9, shade, 1.5f);
        Line(c, m + Vec2{0, 4}, m + Vec2{0, 14}, 2.5f, dark);
        Dot(c, m + Vec2{0, -2}, 3, Rgb(0xff4040));
    });
    in(box(31), [&](Vec2 m, CellArea) {
        RoundBox(c, m + Vec2{0, -8}, {15, 4}, 2, pale, 1.5f);
    });                                  // moving platform
    in(box(32), [&](Vec2 m, CellArea) {  // jetpack
        RoundBox(c, m + Vec2{-5, 0}, {4, 10}, 3, pale, 1.2f);
        RoundBox(c, m + Vec2{5, 0}, {4, 10}, 3, pale, 1.2f);
        Poly(c, {m + Vec2{-8, 11}, m + Vec2{-2, 11}, m + Vec2{-5, 16}}, Rgb(0xffc060), 0);
        Poly(c, {m + Vec2{2, 11}, m + Vec2{8, 11}, m + Vec2{5, 16}}, Rgb(0xffc060), 0);
    });
    in(box(33), [&](Vec2 m, CellArea) {  // powder keg
        RoundBox(c, m, {10, 13}, 4, Rgb(0xe8c8a0), 1.5f);
        Line(c, m + Vec2{-10, -5}, m + Vec2{10, -5}, 1.2f, dark);
        Line(c, m + Vec2{-10, 5}, m + Vec2{10, 5}, 1.2f, dark);
    });
    in(box(34, 4, 3), [&](Vec2 m, CellArea) {  // the alien queen
        Oval(c, m + Vec2{0, 4}, {58, 40}, Rgb(0xe8d8f0), 2.5f);
        Oval(c, m + Vec2{0, -6}, {22, 16}, Rgb(0xfff8ff), 2.0f);
        Ball(c, m + Vec2{0, -6}, 8, Rgb(0xff6060), 1.5f);
        for (int k = -2; k <= 2; ++k)
            Line(c, m + Vec2{k * 18.0f, 34}, m + Vec2{k * 20.0f, 46}, 3.0f, Rgb(0xd8c8e0));
    });
    in(box(38, 2, 4), [&](Vec2 m, CellArea) {  // the altar under its arch
        for (int side = -1; side <= 1; side += 2)
            RoundBox(c, m + Vec2{side * 24.0f, 10}, {6, 38}, 2, shade, 1.5f);
        c.Fill(
            {int(m.x - 32), int(m.y - 64), int(m.x + 32), int(m.y + 64)},
            [&](Vec2 p) {
                return std::max(std::fabs(SdCircle(p, m + Vec2{0, -26}, 26)) - 5, p.y - (m.y - 26));
            },
            [&](Vec2, float d) { return d > -1.2f ? Ink() : shade; });
        RoundBox(c, m + Vec2{0, 40}, {14, 8}, 2, Rgb(0xfff0b0), 1.5f);
        RoundBox(c, m + Vec2{0, 54}, {30, 8}, 2, pale, 1.8f);
    });
    in(box(40), [&](Vec2 m, CellArea) {  // mattock
        Line(c, m + Vec2{-8, 12}, m + Vec2{6, -8}, 2.0f, Rgb(0xe0c8a8));
        Poly(c, {m + Vec2{-4, -12}, m + Vec2{14, -4}, m + Vec2{8, -12}}, pale, 1.2f);
    });
    in(box(41), [&](Vec2 m, CellArea) {  // wooden floor
        RoundBox(c, m + Vec2{0, -6}, {15, 6}, 1, Rgb(0xe8d0a8), 1.5f);
        Line(c, m + Vec2{-5, -11}, m + Vec2{-5, -1}, 1.0f, dark);
        Line(c, m + Vec2{6, -11}, m + Vec2{6, -1}, 1.0f, dark);
    });
    in(box(48, 2, 2), [&](Vec2 m, CellArea) {  // mammoth
        Oval(c, m + Vec2{2, -2}, {26, 18}, shade, 2.0f);
        for (int k = 0; k < 4; ++k) RoundBox(c, m + Vec2{-16.0f + k * 10, 20}, {3.5f, 8}, 1, shade, 1.2f);
        Line(c, m + Vec2{-22, -4}, m + Vec2{-28, 14}, 3.0f, shade);
        Poly(c, {m + Vec2{-20, 2}, m + Vec2{-14, 8}, m + Vec2{-30, 10}}, pale, 1.2f);
    });
    in(box(58), [&](Vec2 m, CellArea) {  // ceiling trap
        block(m + Vec2{0, -4}, shade);
        for (int k = -1; k <= 1; ++k)
            Poly(c, {m + Vec2{k * 9.0f - 4, 10}, m + Vec2{k * 9.0f, 16}, m + Vec2{k * 9.0f + 4, 10}}, pale,
                 1.0f);
    });
    in(box(59), [&](Vec2 m, CellArea) {  // idol
        RoundBox(c, m + Vec2{0, 2}, {8, 11}, 3, Rgb(0xfff0b0), 1.5f);
        Dot(c, m + Vec2{-3, 0}, 1.5f, Ink());
        Dot(c, m + Vec2{3, 0}, 1.5f, Ink());
    });
    in(box(60), [&](Vec2 m, CellArea) {
        RoundBox(c, m + Vec2{0, -9}, {15, 4}, 2, Rgb(0xe0f0ff), 1.5f);
    });  // ice platform
}

// A gold digit with a dark rim, centred in a square cell.
void Digit(Canvas& c, int x0, int y0, int size, int digit) {
    const char text[2] = {char('0' + digit), 0};
    const std::vector<float> mask = TextMask(text, size, size, int(size * 0.84f));
    const int rim = std::max(2, size / 20);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float ring = 0;
            for (int k = 1; k <= rim; ++k)
                for (auto [dx, dy] :
                     {std::pair{k, 0}, {-k, 0}, {0, k}, {0, -k}, {k, k}, {-k, -k}, {k, -k}, {-k, k}}) {
                    const int sx = std::clamp(x + dx, 0, size - 1), sy = std::clamp(y + dy, 0, size - 1);
                    ring = std::max(ring, mask[size_t(sy) * size + sx]);
                }
            c.Blend(x0 + x, y0 + y, Ink(), ring);
            c.Blend(x0 + x, y0 + y, Mix(Rgb(0xfff4c0), Rgb(0xf0a020), float(y) / size),
                    mask[size_t(y) * size + x]);
        }
}

// The deathmatch results: the score's digits (frames 0 to 9, ones and tens)
// that ride on each player's column.
void ScoreDigits(Canvas& c) {
    for (int d = 0; d <= 9; ++d) Digit(c, (d % 3) * 80, (d / 3) * 80, 80, d);
}

// The column a player's score raises on the results screen: a capital on top
// of a fluted shaft, pale stone so it reads over the dark backdrop.
void ResultColumn(Canvas& c) {
    const Color stone = Rgb(0xc8bca8);
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return SdBox(p, {128, 300}, {86, 214}, 4);
        },
        [&](Vec2 p, float d) {
            if (d > -4) return Ink();
            const float flute = 0.5f + 0.5f * std::cos((p.x - 42) / 172.0f * 5 * 2 * kPi);
            const float g = Fbm(47u, p.x / 24, p.y / 24, 3);
            Color col = Mix(Darker(stone, 0.25f), Lighter(stone, 0.1f), 0.6f * flute + 0.4f * g);
            return p.x < 60 ? Lighter(col, 0.1f) : p.x > 196 ? Darker(col, 0.15f) : col;
        });
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {128, 70}, {118, 26}, 6);
        },
        Lighter(stone, 0.05f), kGold, 4.0f, 5.0f, 48u);
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {128, 30}, {104, 18}, 6);
        },
        stone, kGoldDark, 4.0f, 3.0f, 49u);
}

}  // namespace

bool PaintHudSheet(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "playerhud.png")
        PlayerHud(canvas);
    else if (n == "moneyhud.png")
        MoneyHud(canvas);
    else if (n == "shopbox.png")
        ShopBubble(canvas);
    else if (n == "menuheader.png")
        TitleBanner(canvas);
    else if (n == "pauseheader.png")
        PauseCrest(canvas);
    else if (n == "errordec.png") {
        DialogCrest(canvas);
        DialogBase(canvas);
    } else if (n == "playerhudPRO.png")
        ProHud(canvas);
    else if (n == "dmicons.png")
        MinimapPieces(canvas);
    else if (n == "dmscore.png")
        ScoreDigits(canvas);
    else if (n == "stonepillar.png")
        ResultColumn(canvas);
    else
        return false;
    return true;
}

void PaintMarkerIcons(Canvas& canvas) {
    MarkerIcons(canvas);
}

}  // namespace datagen
