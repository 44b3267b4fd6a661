// The shop sheet of the tile atlas (tile set 14): the wooden back wall of a
// shop with its posts and its shelf, the curtained wall of the damsel's shop,
// the pole under the shop sign, the wares on the shelf, the wanted poster, the
// jungle shrine's carved back, the camp's workbench and trophies, the tunnel's
// scaffold and the signs of the finished levels (area and stage carved in);
// and the hanging signs over the shops (tile set 9).
#include <algorithm>
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

const Color kPlank = Rgb(0x7a5230), kPlankDark = Rgb(0x4e321c), kPlankLight = Rgb(0xa07448);
const Color kVelvet = Rgb(0x8a1e2e), kVelvetDark = Rgb(0x521018), kGold = Rgb(0xe8b838);

// Vertical planks across the whole cell, joined to the cells above and below.
void Planks(Canvas& c, int x0, int y0, uint32_t seed) {
    for (int k = 0; k < 4; ++k) {
        const float left = x0 + 16.0f * k;
        const Color wood = Mix(kPlank, kPlankLight, 0.35f * HashUnit(seed, k));
        c.Fill(
            {int(left), y0, int(left) + 16, y0 + 64}, [&](Vec2) { return -1.0f; },
            [&](Vec2 p, float) {
                const float grain = TiledFbm(seed + k, (p.x - left) / 6.0f, (p.y - y0) / 24.0f, 64, 3);
                return Scale(wood, 0.82f + 0.3f * grain);
            });
        Line(c, {left + 0.5f, float(y0)}, {left + 0.5f, y0 + 64.0f}, 1.0f, kPlankDark);
        // A nail where the plank meets the cross batten.
        Dot(c, {left + 8.0f, y0 + 10.0f + 40.0f * HashUnit(seed, k, 1)}, 1.6f, Rgb(0x3a3a3a));
    }
}

// Heavy velvet hanging in folds, joined above and below.
void Curtain(Canvas& c, int x0, int y0, uint32_t seed) {
    c.Fill(
        {x0, y0, x0 + 64, y0 + 64}, [&](Vec2) { return -1.0f; },
        [&](Vec2 p, float) {
            const float fold =
                0.5f + 0.5f * std::sin((p.x - x0) * 2.0f * 3.14159f / 16.0f + 0.3f * std::sin(p.y * 0.05f));
            return Mix(kVelvetDark, kVelvet,
                       0.25f + 0.75f * fold * (0.9f + 0.1f * HashUnit(seed, int(p.y) / 8)));
        });
}

// A post standing at a shop's side, joined above and below.
void Post(Canvas& c, int x0, int y0, bool left) {
    const float x = left ? x0 + 12.0f : x0 + 52.0f;
    RoundBox(c, {x, y0 + 32.0f}, {10.0f, 33.0f}, 1.0f, kPlankDark, 1.6f);
    Line(c, {x - 4.0f, float(y0)}, {x - 4.0f, y0 + 64.0f}, 1.0f, Darker(kPlankDark, 0.3f));
    Line(c, {x + 4.0f, float(y0)}, {x + 4.0f, y0 + 64.0f}, 1.0f, Lighter(kPlankDark, 0.15f));
}

void Beam(Canvas& c, int x0, int y0, float y) {
    RoundBox(c, {x0 + 32.0f, y0 + y}, {33.0f, 7.0f}, 1.0f, kPlankDark, 1.6f);
    Line(c, {float(x0), y0 + y - 3.0f}, {x0 + 64.0f, y0 + y - 3.0f}, 1.0f, Lighter(kPlankDark, 0.2f));
}

// The shelf board (in the cell a row under the wall's top), the wares stand on
// its upper face, 32 pixels from the cell's top.
void Shelf(Canvas& c, int x0, int y0) {
    RoundBox(c, {x0 + 32.0f, y0 + 35.0f}, {33.0f, 4.0f}, 1.0f, kPlankLight, 1.4f);
    Poly(c, {{x0 + 28.0f, y0 + 39.0f}, {x0 + 36.0f, y0 + 39.0f}, {x0 + 32.0f, y0 + 48.0f}}, kPlankDark, 1.2f);
}

// Wares and trinkets, each standing on the cell's bottom edge.
void Jar(Canvas& c, int x0, int y0, Color clay, float h) {
    const Vec2 base{x0 + 32.0f, y0 + 63.0f};
    Oval(c, base + Vec2{0, -h * 0.42f}, {h * 0.36f, h * 0.42f}, clay, 1.6f);
    RoundBox(c, base + Vec2{0, -h * 0.86f}, {h * 0.16f, h * 0.1f}, 2.0f, Darker(clay, 0.15f), 1.4f);
    Line(c, base + Vec2{-h * 0.3f, -h * 0.45f}, base + Vec2{h * 0.3f, -h * 0.45f}, 1.2f, Darker(clay, 0.3f));
}

void Bottle(Canvas& c, int x0, int y0, Color glass) {
    RoundBox(c, {x0 + 32.0f, y0 + 50.0f}, {9.0f, 13.0f}, 4.0f, glass, 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {3.5f, 7.0f}, 1.0f, glass, 1.4f);
    RoundBox(c, {x0 + 32.0f, y0 + 24.0f}, {4.0f, 2.5f}, 1.0f, Rgb(0x8a6a48), 1.2f);
    Line(c, {x0 + 28.0f, y0 + 42.0f}, {x0 + 28.0f, y0 + 56.0f}, 1.5f, Rgb(0xffffff, 0.5f));
}

void Skull(Canvas& c, int x0, int y0, Color bone) {
    Ball(c, {x0 + 32.0f, y0 + 44.0f}, 14.0f, bone, 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 57.0f}, {8.0f, 5.0f}, 2.0f, bone, 1.4f);
    Dot(c, {x0 + 26.5f, y0 + 45.0f}, 4.0f, Rgb(0x2a1e14));
    Dot(c, {x0 + 37.5f, y0 + 45.0f}, 4.0f, Rgb(0x2a1e14));
    for (int k = 0; k < 3; ++k)
        Line(c, {x0 + 28.0f + 4 * k, y0 + 55.0f}, {x0 + 28.0f + 4 * k, y0 + 60.0f}, 0.8f, Rgb(0x5a4a38));
}

void Books(Canvas& c, int x0, int y0) {
    const Color covers[3] = {Rgb(0x3a5a8a), Rgb(0x8a3a2a), Rgb(0x4a7a3a)};
    for (int k = 0; k < 3; ++k)
        RoundBox(c, {x0 + 22.0f + 10.0f * k, y0 + 50.0f - 2.0f * (k % 2)}, {4.5f, 13.0f + 2.0f * (k % 2)},
                 1.0f, covers[k], 1.2f);
    c.Shape(
        BoundsOf({x0 + 50.0f, y0 + 48.0f}, {x0 + 50.0f, y0 + 48.0f}, 16),
        [=](Vec2 p) {
            return SdBox(Rotate(p - Vec2{x0 + 50.0f, y0 + 51.0f}, 0.35f), {0, 0}, {4.5f, 12.0f}, 1.0f);
        },
        Rgb(0x7a5a2a), 1.2f, Ink());
}

void Idol(Canvas& c, int x0, int y0) {
    RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {12.0f, 5.0f}, 2.0f, kGold, 1.4f);
    RoundBox(c, {x0 + 32.0f, y0 + 42.0f}, {10.0f, 12.0f}, 4.0f, kGold, 1.6f);
    Ball(c, {x0 + 32.0f, y0 + 25.0f}, 9.0f, kGold, 1.6f);
    Dot(c, {x0 + 29.0f, y0 + 24.0f}, 1.8f, Rgb(0xd02030));
    Dot(c, {x0 + 35.0f, y0 + 24.0f}, 1.8f, Rgb(0xd02030));
    Glow(c, {x0 + 28.0f, y0 + 22.0f}, 10.0f, Rgb(0xffffff, 0.5f));
}

void CrystalSkull(Canvas& c, int x0, int y0) {
    Glow(c, {x0 + 32.0f, y0 + 46.0f}, 26.0f, Rgb(0x90e0ff, 0.5f));
    Skull(c, x0, y0, Rgb(0xc8f0ff, 0.85f));
}

void Cobweb(Canvas& c, int x0, int y0, bool right) {
    const Vec2 corner{right ? x0 + 64.0f : float(x0), float(y0)};
    const float dir = right ? -1.0f : 1.0f;
    const Color silk = Rgb(0xf0f0f0, 0.55f);
    for (int k = 0; k < 5; ++k) {
        const float a = (k + 0.5f) / 5.0f * 1.5708f;
        Line(c, corner, corner + Vec2{dir * 44.0f * std::cos(a), 44.0f * std::sin(a)}, 0.6f, silk);
    }
    for (int r = 1; r <= 3; ++r)
        for (int k = 0; k < 5; ++k) {
            const float a0 = (k + 0.5f) / 5.0f * 1.5708f, a1 = (k + 1.5f) / 5.0f * 1.5708f;
            if (k == 4) break;
            const float len = 13.0f * r;
            Line(c, corner + Vec2{dir * len * std::cos(a0), len * std::sin(a0)},
                 corner +
                     Vec2{dir * len * 0.92f * std::cos((a0 + a1) / 2), len * 0.92f * std::sin((a0 + a1) / 2)},
                 0.5f, silk);
            Line(c,
                 corner +
                     Vec2{dir * len * 0.92f * std::cos((a0 + a1) / 2), len * 0.92f * std::sin((a0 + a1) / 2)},
                 corner + Vec2{dir * len * std::cos(a1), len * std::sin(a1)}, 0.5f, silk);
        }
}

// Digits carved as strokes into a board: the segments of each numeral.
void Numeral(Canvas& c, Vec2 at, float h, int digit, Color ink) {
    const float w = h * 0.55f, r = h * 0.09f;
    auto P = [&](float x, float y) { return at + Vec2{x * w, y * h}; };
    switch (digit) {
        case 1:
            Limb(c, P(0.1f, 0.2f), P(0.5f, 0.0f), r, ink, 0.0f);
            Limb(c, P(0.5f, 0.0f), P(0.5f, 1.0f), r, ink, 0.0f);
            break;
        case 2:
            Limb(c, P(0.0f, 0.2f), P(0.5f, 0.0f), r, ink, 0.0f);
            Limb(c, P(0.5f, 0.0f), P(1.0f, 0.25f), r, ink, 0.0f);
            Limb(c, P(1.0f, 0.25f), P(0.0f, 1.0f), r, ink, 0.0f);
            Limb(c, P(0.0f, 1.0f), P(1.0f, 1.0f), r, ink, 0.0f);
            break;
        case 3:
            Limb(c, P(0.0f, 0.0f), P(1.0f, 0.0f), r, ink, 0.0f);
            Limb(c, P(1.0f, 0.0f), P(0.4f, 0.45f), r, ink, 0.0f);
            Limb(c, P(0.4f, 0.45f), P(1.0f, 0.7f), r, ink, 0.0f);
            Limb(c, P(1.0f, 0.7f), P(0.0f, 1.0f), r, ink, 0.0f);
            break;
        case 4:
            Limb(c, P(0.7f, 1.0f), P(0.7f, 0.0f), r, ink, 0.0f);
            Limb(c, P(0.7f, 0.0f), P(0.0f, 0.7f), r, ink, 0.0f);
            Limb(c, P(0.0f, 0.7f), P(1.0f, 0.7f), r, ink, 0.0f);
            break;
        default:  // 5
            Limb(c, P(1.0f, 0.0f), P(0.1f, 0.0f), r, ink, 0.0f);
            Limb(c, P(0.1f, 0.0f), P(0.0f, 0.45f), r, ink, 0.0f);
            Limb(c, P(0.0f, 0.45f), P(0.9f, 0.5f), r, ink, 0.0f);
            Limb(c, P(0.9f, 0.5f), P(0.8f, 1.0f), r, ink, 0.0f);
            Limb(c, P(0.8f, 1.0f), P(0.0f, 0.95f), r, ink, 0.0f);
            break;
    }
}

// The sign of level n: a board on a stake, "area-stage" carved into it.
void LevelSign(Canvas& c, int x0, int y0, int level) {
    Limb(c, {x0 + 32.0f, y0 + 40.0f}, {x0 + 32.0f, y0 + 64.0f}, 3.5f, kPlankDark, 1.4f);
    RoundBox(c, {x0 + 32.0f, y0 + 28.0f}, {27.0f, 15.0f}, 3.0f, kPlankLight, 1.6f);
    Line(c, {x0 + 8.0f, y0 + 22.0f}, {x0 + 56.0f, y0 + 22.0f}, 0.6f, Darker(kPlankLight, 0.2f));
    const int area = (level - 1) / 4 + 1, stage = (level - 1) % 4 + 1;
    const Color ink = Rgb(0x2a1a0e);
    Numeral(c, {x0 + 12.0f, y0 + 19.0f}, 18.0f, area, ink);
    Limb(c, {x0 + 28.0f, y0 + 29.0f}, {x0 + 35.0f, y0 + 29.0f}, 1.6f, ink, 0.0f);
    Numeral(c, {x0 + 40.0f, y0 + 19.0f}, 18.0f, stage, ink);
}

// The wanted poster, 2 x 2 cells: frame 24 its top left, 25 top right, 32
// and 33 its lower half. The shopkeeper's face is drawn over it apart.
void Poster(Canvas& c, int x0, int y0, bool right, bool lower) {
    const Vec2 centre{right ? x0 + 0.0f : x0 + 64.0f, lower ? y0 + 0.0f : y0 + 64.0f};  // the poster's middle
    c.Shape(
        {x0, y0, x0 + 64, y0 + 64},
        [=](Vec2 p) {
            return SdBox(p, centre, {50.0f, 56.0f}, 3.0f) + 1.0f * std::sin(p.x * 0.4f + p.y * 0.3f);
        },
        Rgb(0xe8d6a8), 2.0f, Ink(), 0.15f);
    if (!lower) {
        // The heading: a row of bold marks over a double rule.
        for (int k = 0; k < 6; ++k) {
            const float x = centre.x - 36.0f + 14.5f * k;
            RoundBox(c, {x, centre.y - 40.0f}, {5.0f, 7.0f}, 1.5f, Rgb(0x3a2414), 0.0f);
        }
        Line(c, centre + Vec2{-40, -28}, centre + Vec2{40, -28}, 1.2f, Rgb(0x3a2414));
        Line(c, centre + Vec2{-40, -25}, centre + Vec2{40, -25}, 0.7f, Rgb(0x3a2414));
        RoundBox(c, centre + Vec2{0, 4}, {26.0f, 24.0f}, 2.0f, Rgb(0xd8c290), 1.2f);  // the face's frame
    } else {
        for (int k = 0; k < 3; ++k)
            Line(c, centre + Vec2{-34, 32.0f + 7 * k}, centre + Vec2{34.0f - 14 * (k == 2), 32.0f + 7 * k},
                 1.0f, Rgb(0x6a5238));
        Dot(c, centre + Vec2{-32, 50}, 3.0f, Rgb(0xb02020));
    }
    // Pinned at its corners.
    const Vec2 pin = centre + Vec2{right ? 44.0f : -44.0f, lower ? 50.0f : -50.0f};
    Ball(c, pin, 3.0f, Rgb(0x9a9aa0), 1.0f);
}

// The jungle shrine's carved back: a face in the middle (19), its wings (17, 18).
void ShrineBack(Canvas& c, int x0, int y0, int part) {
    const Color stone = Rgb(0x6a7058), deep = Rgb(0x3e4434);
    if (part == 19) {
        RoundBox(c, {x0 + 32.0f, y0 + 34.0f}, {28.0f, 30.0f}, 8.0f, stone, 1.6f);
        Oval(c, {x0 + 21.0f, y0 + 28.0f}, {7.0f, 5.0f}, deep, 1.0f);
        Oval(c, {x0 + 43.0f, y0 + 28.0f}, {7.0f, 5.0f}, deep, 1.0f);
        Poly(c, {{x0 + 32.0f, y0 + 30.0f}, {x0 + 27.0f, y0 + 44.0f}, {x0 + 37.0f, y0 + 44.0f}},
             Darker(stone, 0.1f), 1.0f);
        RoundBox(c, {x0 + 32.0f, y0 + 53.0f}, {13.0f, 4.0f}, 2.0f, deep, 1.0f);
        Line(c, {x0 + 10.0f, y0 + 14.0f}, {x0 + 54.0f, y0 + 14.0f}, 1.5f, deep);
    } else {
        const bool left = part == 17;
        const float x = left ? x0 + 40.0f : x0 + 24.0f;
        RoundBox(c, {x, y0 + 40.0f}, {20.0f, 24.0f}, 6.0f, stone, 1.6f);
        for (int k = 0; k < 3; ++k)
            Line(c, {x - 14.0f, y0 + 26.0f + 12.0f * k}, {x + 14.0f, y0 + 30.0f + 12.0f * k}, 1.3f, deep);
        Limb(c, {left ? x0 + 62.0f : x0 + 2.0f, y0 + 18.0f}, {x, y0 + 18.0f}, 3.0f, Darker(stone, 0.1f),
             1.2f);
    }
}

// The camp's workbench with its tools.
void Workbench(Canvas& c, int x0, int y0) {
    for (float x : {12.0f, 52.0f})
        Limb(c, {x0 + x, y0 + 40.0f}, {x0 + x, y0 + 63.0f}, 3.0f, kPlankDark, 1.4f);
    RoundBox(c, {x0 + 32.0f, y0 + 38.0f}, {30.0f, 5.0f}, 1.0f, kPlankLight, 1.6f);
    Limb(c, {x0 + 16.0f, y0 + 30.0f}, {x0 + 30.0f, y0 + 16.0f}, 2.0f, kPlank, 1.2f);  // a pick's haft
    Poly(c,
         {{x0 + 24.0f, y0 + 12.0f},
          {x0 + 40.0f, y0 + 20.0f},
          {x0 + 36.0f, y0 + 22.0f},
          {x0 + 22.0f, y0 + 16.0f}},
         Rgb(0x9aa0a8), 1.2f);
    RoundBox(c, {x0 + 46.0f, y0 + 29.0f}, {8.0f, 4.0f}, 1.0f, Rgb(0x707078), 1.2f);  // a block of iron
}

// The tunnel's scaffold beside its ladder: a plank on brackets (40 to 42) and a
// lantern hung at its end (43).
void Scaffold(Canvas& c, int x0, int y0, int part) {
    if (part == 43) {
        Line(c, {x0 + 32.0f, float(y0)}, {x0 + 32.0f, y0 + 22.0f}, 1.0f, Rgb(0x404048));
        Glow(c, {x0 + 32.0f, y0 + 36.0f}, 26.0f, Rgb(0xffc860, 0.5f));
        RoundBox(c, {x0 + 32.0f, y0 + 36.0f}, {8.0f, 11.0f}, 3.0f, Rgb(0xffd878), 1.4f);
        RoundBox(c, {x0 + 32.0f, y0 + 24.0f}, {9.0f, 2.5f}, 1.0f, Rgb(0x505058), 1.2f);
        RoundBox(c, {x0 + 32.0f, y0 + 48.0f}, {9.0f, 2.5f}, 1.0f, Rgb(0x505058), 1.2f);
        return;
    }
    RoundBox(c, {x0 + 32.0f, y0 + 52.0f}, {33.0f, 6.0f}, 1.0f, kPlankLight, 1.6f);
    if (part != 41)
        Limb(c, {x0 + 32.0f, y0 + 58.0f}, {x0 + (part == 40 ? 8.0f : 56.0f), y0 + 64.0f}, 2.5f, kPlankDark,
             1.2f);
    if (part == 41) {
        // A coil of rope and a pick left on the plank.
        Oval(c, {x0 + 22.0f, y0 + 40.0f}, {11.0f, 7.0f}, Rgb(0xb89858), 1.4f);
        Oval(c, {x0 + 22.0f, y0 + 40.0f}, {5.0f, 3.0f}, Rgb(0x8a6a38), 0.0f);
        Limb(c, {x0 + 40.0f, y0 + 46.0f}, {x0 + 54.0f, y0 + 24.0f}, 2.0f, kPlank, 1.2f);
    }
}

// Hanging jungle growth over a shop's posts (26 to 28) and the post itself (16).
void Hanging(Canvas& c, int x0, int y0, int part, uint32_t seed) {
    if (part == 16) {
        RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {9.0f, 33.0f}, 1.0f, kPlank, 1.6f);
        for (int k = 0; k < 3; ++k)
            Limb(c, {x0 + 23.0f, y0 + 10.0f + 20.0f * k}, {x0 + 41.0f, y0 + 16.0f + 20.0f * k}, 1.8f,
                 Rgb(0x4a6a2a), 1.0f);
        return;
    }
    const int strands = 3 + part % 2;
    for (int k = 0; k < strands; ++k) {
        const float x = x0 + 12.0f + 40.0f * (k + 0.5f) / strands;
        const float len = 30.0f + 26.0f * HashUnit(seed, part, k);
        Taper(c, {x, float(y0)}, {x + 3.0f * std::sin(float(k)), y0 + len}, 2.2f, 1.0f, Rgb(0x3e7a2e), 1.0f);
        for (int l = 0; l < 3; ++l)
            TurnedOval(c, {x + (l % 2 ? 4.0f : -4.0f), y0 + 8.0f + len * l / 3.0f}, {5.0f, 2.5f},
                       l % 2 ? 0.6f : -0.6f, Rgb(0x5aa040), 0.8f);
    }
    if (part == 28) Skull(c, x0, y0 - 10, Rgb(0xe0d8c0));
}

}  // namespace

// The hanging sign over a shop's door: a board on two chains with the
// emblem of what the shop sells.
void PaintShopSign(Canvas& c, int x0, int y0, int kind) {
    for (float x : {14.0f, 50.0f}) Line(c, {x0 + x, y0 + 0.0f}, {x0 + x, y0 + 20.0f}, 1.2f, Rgb(0x606068));
    RoundBox(c, {x0 + 32.0f, y0 + 38.0f}, {29.0f, 19.0f}, 4.0f, kPlankLight, 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 38.0f}, {23.0f, 13.0f}, 3.0f, kPlankDark, 0.0f);
    const Vec2 m{x0 + 32.0f, y0 + 38.0f};
    switch (kind) {
        case 0:  // general goods: a sack of money
            Ball(c, m + Vec2{0, 3}, 9.0f, Rgb(0xc8a468), 1.2f);
            Poly(c, {m + Vec2{-5, -6}, m + Vec2{0, -12}, m + Vec2{5, -6}}, Rgb(0xb08c50), 1.0f);
            Dot(c, m + Vec2{0, 3}, 3.5f, kGold);
            break;
        case 1:  // rare goods: a cut gem
            Poly(c, {m + Vec2{-10, -3}, m + Vec2{-5, -9}, m + Vec2{5, -9}, m + Vec2{10, -3}, m + Vec2{0, 10}},
                 Rgb(0x40b8e8), 1.2f);
            Line(c, m + Vec2{-10, -3}, m + Vec2{10, -3}, 0.8f, Rgb(0xffffff, 0.7f));
            break;
        case 2:  // clothing: a hat
            Oval(c, m + Vec2{0, 5}, {13.0f, 3.5f}, Rgb(0x8a5a2a), 1.2f);
            RoundBox(c, m + Vec2{0, -2}, {7.0f, 7.0f}, 3.0f, Rgb(0x8a5a2a), 1.2f);
            Line(c, m + Vec2{-7, 2}, m + Vec2{7, 2}, 1.5f, Rgb(0xc03020));
            break;
        case 3:  // bombs
            Ball(c, m + Vec2{-1, 2}, 8.5f, Rgb(0x303038), 1.2f);
            Limb(c, m + Vec2{4, -5}, m + Vec2{8, -11}, 1.2f, Rgb(0xc8a060), 0.0f);
            Dot(c, m + Vec2{9, -12}, 2.5f, Rgb(0xffc040));
            break;
        case 4:  // weapons: two crossed blades
            Limb(c, m + Vec2{-10, 9}, m + Vec2{9, -10}, 2.0f, Rgb(0xc8ccd4), 1.0f);
            Limb(c, m + Vec2{10, 9}, m + Vec2{-9, -10}, 2.0f, Rgb(0xc8ccd4), 1.0f);
            Limb(c, m + Vec2{-8, 4}, m + Vec2{-3, 9}, 1.6f, kGold, 0.8f);
            Limb(c, m + Vec2{8, 4}, m + Vec2{3, 9}, 1.6f, kGold, 0.8f);
            break;
        case 5:  // the damsel's: a heart
            Ball(c, m + Vec2{-4.5f, -2}, 5.5f, Rgb(0xe03048), 0.0f);
            Ball(c, m + Vec2{4.5f, -2}, 5.5f, Rgb(0xe03048), 0.0f);
            Poly(c, {m + Vec2{-9.5f, 0}, m + Vec2{9.5f, 0}, m + Vec2{0, 10}}, Rgb(0xe03048), 0.0f);
            break;
        case 6:  // hired hands: a helmet
            c.Shape(
                BoundsOf(m, m, 12),
                [=](Vec2 p) {
                    return std::max(SdCircle(p, m + Vec2{0, 4}, 10.0f), p.y - (m.y + 4));
                },
                Rgb(0xe8c040), 1.2f, Ink());
            Line(c, m + Vec2{-12, 4}, m + Vec2{12, 4}, 1.5f, Rgb(0xa88020));
            Dot(c, m + Vec2{0, -1}, 2.5f, Rgb(0xfff0a0));
            break;
        default:  // the prize wheel (and any other): a wheel
            Ball(c, m, 10.0f, Rgb(0xe8d8a8), 1.2f);
            for (int k = 0; k < 4; ++k) {
                const float a = k * 3.14159f / 4.0f;
                Line(c, m + Vec2{-9 * std::cos(a), -9 * std::sin(a)},
                     m + Vec2{9 * std::cos(a), 9 * std::sin(a)}, 1.0f, Rgb(0xb03020));
            }
            Dot(c, m, 2.5f, kGold);
            break;
    }
}

bool PaintShopPiece(Canvas& c, int x0, int y0, int frame) {
    const uint32_t seed = 1400u + uint32_t(frame);
    switch (frame) {
        case 0:  // the wall's foot: planks over a skirting board
            Planks(c, x0, y0, seed);
            RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {33.0f, 6.0f}, 1.0f, kPlankDark, 1.4f);
            break;
        case 1:
            Planks(c, x0, y0, seed);
            break;
        case 2:  // the row the wares stand in: the shelf across it
            Planks(c, x0, y0, seed);
            Shelf(c, x0, y0);
            break;
        case 3:  // the wall's top, under the roof beam
            Planks(c, x0, y0, seed);
            Beam(c, x0, y0, 10.0f);
            break;
        case 4:
            Curtain(c, x0, y0, seed);
            RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {33.0f, 6.0f}, 1.0f, kVelvetDark, 1.4f);
            break;
        case 5:
            Curtain(c, x0, y0, seed);
            break;
        case 6:
            Curtain(c, x0, y0, seed);
            Line(c, {float(x0), y0 + 20.0f}, {x0 + 64.0f, y0 + 20.0f}, 2.0f, kGold);  // a gold cord
            for (int k = 0; k < 4; ++k) Dot(c, {x0 + 8.0f + 16.0f * k, y0 + 24.0f}, 2.5f, kGold);
            break;
        case 7:  // a web in a low corner of the shop
            Cobweb(c, x0, y0, true);
            break;
        case 8:
        case 9:
            Planks(c, x0, y0, seed);
            Post(c, x0, y0, frame == 8);
            break;
        case 10:  // the pole under the shop sign, beside its middle (left of the cell for 10)
        case 11: {
            const float x = frame == 10 ? x0 + 7.0f : x0 + 57.0f;
            Limb(c, {x, y0 - 2.0f}, {x, y0 + 64.0f}, 3.5f, kPlankDark, 1.4f);
            Line(c, {x - 1.5f, float(y0)}, {x - 1.5f, y0 + 64.0f}, 0.8f, Lighter(kPlankDark, 0.2f));
            break;
        }
        case 12:
        case 13:
        case 14:
        case 15:
            Curtain(c, x0, y0, seed);
            Post(c, x0, y0, false);
            if (frame == 15) Beam(c, x0, y0, 10.0f);
            break;
        case 20:
        case 21:
        case 22:
            Curtain(c, x0, y0, seed);
            Post(c, x0, y0, true);
            break;
        case 16:
        case 26:
        case 27:
        case 28:
            Hanging(c, x0, y0, frame, seed);
            break;
        case 17:
        case 18:
        case 19:
            ShrineBack(c, x0, y0, frame);
            break;
        case 23:
            Workbench(c, x0, y0);
            break;
        case 24:
        case 25:
        case 32:
        case 33:
            Poster(c, x0, y0, frame == 25 || frame == 33, frame >= 32);
            break;
        case 29:
            Idol(c, x0, y0);
            break;
        case 30:
            CrystalSkull(c, x0, y0);
            break;
        case 31:  // a jewelled goblet, the rarest ware
            Poly(c,
                 {{x0 + 20.0f, y0 + 34.0f},
                  {x0 + 44.0f, y0 + 34.0f},
                  {x0 + 38.0f, y0 + 48.0f},
                  {x0 + 26.0f, y0 + 48.0f}},
                 kGold, 1.4f);
            Limb(c, {x0 + 32.0f, y0 + 48.0f}, {x0 + 32.0f, y0 + 58.0f}, 2.5f, kGold, 1.2f);
            RoundBox(c, {x0 + 32.0f, y0 + 60.0f}, {9.0f, 2.5f}, 1.0f, kGold, 1.2f);
            Ball(c, {x0 + 32.0f, y0 + 40.0f}, 3.0f, Rgb(0xd02040), 0.8f);
            break;
        case 34:
            Jar(c, x0, y0, Rgb(0xb0603a), 30.0f);
            break;
        case 35:
            Bottle(c, x0, y0, Rgb(0x4a9a6a, 0.9f));
            break;
        case 36:
            Books(c, x0, y0);
            break;
        case 37:
            Skull(c, x0, y0, Rgb(0xe8e0c8));
            break;
        case 38:  // a heap of skulls
            Skull(c, x0 - 12, y0 + 2, Rgb(0xdcd4bc));
            Skull(c, x0 + 12, y0 + 2, Rgb(0xe4dcc4));
            Skull(c, x0, y0 - 16, Rgb(0xece4cc));
            break;
        case 39:
            Cobweb(c, x0, y0, false);
            break;
        case 40:
        case 41:
        case 42:
        case 43:
            Scaffold(c, x0, y0, frame);
            break;
        default:
            if (frame >= 44 && frame <= 63) {
                LevelSign(c, x0, y0, frame - 43);
                break;
            }
            return false;
    }
    return true;
}

}  // namespace datagen
