// The trim sheet of the tile atlas (tile set 13): small pieces laid on tiles
// and beside them. A piece that sits on a tile's top has its foot where that
// top crosses the cell (the game hangs it a little above or below the tile's
// middle), a piece that hangs from a ceiling starts where the ceiling's face
// crosses the cell. Also the camp's trophies and the tally of its runs.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Where a tile's surface crosses the cell of a piece hung at y + 0.4 from the
// face below a ceiling (pixel 26 from the cell's top), stood at y - 0.4 on a
// floor (pixel 38), or set at y + 0.45 / y + 0.7 on a block's top.
constexpr float kCeiling = 26.0f, kFloorLow = 38.0f, kTopNear = 29.0f, kTopHigh = 45.0f;

const Color kStone = Rgb(0x8a7a68), kBone = Rgb(0xe8e0c8), kGold = Rgb(0xf0c038), kSilver = Rgb(0xc8ccd8);

void Stalactite(Canvas& c, int x0, int y0, Color rock, float len) {
    Poly(
        c,
        {{x0 + 18.0f, y0 + kCeiling - 4}, {x0 + 46.0f, y0 + kCeiling - 4}, {x0 + 34.0f, y0 + kCeiling + len}},
        rock, 1.4f);
    Poly(c,
         {{x0 + 10.0f, y0 + kCeiling - 4},
          {x0 + 22.0f, y0 + kCeiling - 4},
          {x0 + 15.0f, y0 + kCeiling + len * 0.45f}},
         Darker(rock, 0.1f), 1.2f);
}

void Stalagmite(Canvas& c, int x0, int y0, Color rock) {
    Poly(c, {{x0 + 16.0f, y0 + kFloorLow + 4}, {x0 + 30.0f, y0 + 6.0f}, {x0 + 40.0f, y0 + kFloorLow + 4}},
         rock, 1.4f);
    Oval(c, {x0 + 46.0f, y0 + kFloorLow}, {7.0f, 4.5f}, Darker(rock, 0.1f), 1.2f);
}

void Icicles(Canvas& c, int x0, int y0, int variant) {
    const Color ice = Rgb(0xc8ecff, 0.9f);
    const float xs[3] = {16.0f, 32.0f, 46.0f}, ls[3] = {18.0f, 30.0f, 14.0f};
    for (int k = 0; k < 3; ++k) {
        const float x = x0 + xs[k] + (variant ? 4.0f : 0.0f), len = ls[(k + variant) % 3];
        Poly(c, {{x - 5.0f, y0 + kCeiling - 3}, {x + 5.0f, y0 + kCeiling - 3}, {x, y0 + kCeiling + len}}, ice,
             1.2f);
        Line(c, {x - 1.5f, y0 + kCeiling}, {x - 0.5f, y0 + kCeiling + len * 0.6f}, 0.8f, Rgb(0xffffff, 0.8f));
    }
}

void Roots(Canvas& c, int x0, int y0) {
    for (int k = 0; k < 4; ++k) {
        const float x = x0 + 14.0f + 12.0f * k;
        Taper(c, {x, y0 + kCeiling - 3},
              {x + 4.0f * std::sin(float(k) * 1.7f), y0 + kCeiling + 14.0f + 8.0f * (k % 2)}, 2.4f, 0.8f,
              Rgb(0x6a4a2c), 1.0f);
    }
}

// A heap of snow on a block's top (its foot at the given height).
void Snow(Canvas& c, int x0, int y0, float foot, int variant) {
    const float h = 8.0f + 3.0f * variant;
    c.Shape(
        {x0, y0, x0 + 64, y0 + 64},
        [=](Vec2 p) {
            const float crest = y0 + foot - h * (0.6f + 0.4f * std::cos((p.x - x0 - 32.0f) / 40.0f * kPi));
            return std::max(crest - p.y, p.y - (y0 + foot + 2.0f));
        },
        Rgb(0xf4faff), 1.2f, Rgb(0x7890a8), 0.2f);
}

// What grows on the tops of a jungle haunted by the restless dead: withered
// grass, dead stalks, a skull in the weeds (its foot at the given height).
void Withered(Canvas& c, int x0, int y0, float foot, int variant) {
    const Color straw = Rgb(0x8a7a4a), stalk = Rgb(0x5a4a32);
    for (int k = -3; k <= 3; ++k) {
        const Vec2 base{x0 + 32.0f + 5.0f * k, y0 + foot + 1.0f};
        const float a = -kPi / 2 + 0.35f * k + (variant == 1 ? 0.3f : 0.0f);
        Taper(c, base, Polar(base, a, variant == 1 ? 16.0f : 9.0f + 3.0f * ((k + 3) % 3)), 1.8f, 0.4f,
              variant == 1 ? stalk : straw, 0.9f);
    }
    if (variant == 2) {
        const Vec2 at{x0 + 40.0f, y0 + foot - 5.0f};
        Ball(c, at, 6.0f, kBone, 1.2f);
        Dot(c, at + Vec2{-2.2f, 0.0f}, 1.4f, Rgb(0x201810));
        Dot(c, at + Vec2{2.2f, 0.0f}, 1.4f, Rgb(0x201810));
    }
}

// A lily pad floating on the water's surface near the cell's top.
void LilyPad(Canvas& c, int x0, int y0) {
    c.Shape(
        {x0 + 8, y0 + 2, x0 + 56, y0 + 20},
        [=](Vec2 p) {
            const float pad = SdEllipse(p, {x0 + 32.0f, y0 + 10.0f}, {20.0f, 6.0f});
            const float notch = SdSegment(p, {x0 + 32.0f, y0 + 10.0f}, {x0 + 50.0f, y0 + 8.0f}, 1.5f);
            return std::max(pad, -notch);
        },
        Rgb(0x3e8a34), 1.2f, Rgb(0x1e3e18));
    Dot(c, {x0 + 24.0f, y0 + 6.0f}, 2.5f, Rgb(0xf0a0c0));
}

void Snowman(Canvas& c, int x0, int y0, float foot) {
    Ball(c, {x0 + 32.0f, y0 + foot - 9.0f}, 10.0f, Rgb(0xf4faff), 1.4f);
    Ball(c, {x0 + 32.0f, y0 + foot - 24.0f}, 7.0f, Rgb(0xf4faff), 1.4f);
    Dot(c, {x0 + 29.5f, y0 + foot - 26.0f}, 1.4f, Rgb(0x202020));
    Dot(c, {x0 + 34.5f, y0 + foot - 26.0f}, 1.4f, Rgb(0x202020));
    Poly(c,
         {{x0 + 32.0f, y0 + foot - 24.0f}, {x0 + 40.0f, y0 + foot - 22.5f}, {x0 + 32.0f, y0 + foot - 21.5f}},
         Rgb(0xf08020), 0.6f);
}

// Grass, ferns and flowers standing on a top.
void Growth(Canvas& c, int x0, int y0, float foot, int variant) {
    const Color blade = variant == 2 ? Rgb(0x6a8a3a) : Rgb(0x4e9a3a);
    for (int k = -3; k <= 3; ++k) {
        const float a = -kPi / 2 + 0.25f * k;
        const Vec2 base{x0 + 32.0f + 5.0f * k, y0 + foot + 1.0f};
        Taper(c, base, Polar(base, a, 12.0f + 5.0f * ((k + variant) % 3)), 2.0f, 0.5f, blade, 0.9f);
    }
    if (variant == 1)
        for (int k = 0; k < 2; ++k) {
            const Vec2 bloom{x0 + 22.0f + 20.0f * k, y0 + foot - 15.0f};
            for (int p = 0; p < 5; ++p)
                Dot(c, Polar(bloom, p * 2 * kPi / 5, 3.0f), 2.5f, Rgb(k ? 0xf0e040 : 0xe05080));
            Dot(c, bloom, 1.8f, Rgb(0xfff8d0));
        }
    if (variant == 2) {
        Oval(c, {x0 + 44.0f, y0 + foot - 6.0f}, {7.0f, 4.0f}, Rgb(0xc04030), 1.2f);  // a toadstool
        Limb(c, {x0 + 44.0f, y0 + foot - 4.0f}, {x0 + 44.0f, y0 + foot + 1.0f}, 2.0f, Rgb(0xf0e8d0), 0.8f);
        Dot(c, {x0 + 42.0f, y0 + foot - 7.0f}, 1.3f, Rgb(0xffffff));
    }
}

void Pebbles(Canvas& c, int x0, int y0, float foot, Color rock, uint32_t seed) {
    for (int k = 0; k < 4; ++k)
        Oval(c, {x0 + 14.0f + 12.0f * k + 4.0f * HashUnit(seed, k), y0 + foot - 2.0f},
             {4.0f + 3.0f * HashUnit(seed, k, 1), 3.0f + 1.5f * HashUnit(seed, k, 2)},
             Mix(rock, Rgb(0xffffff), 0.15f * HashUnit(seed, k, 3)), 1.0f);
}

// Ornaments set on the temple's blocks: an urn, a small idol, a bowl of fire.
void TempleOrnament(Canvas& c, int x0, int y0, int variant, bool gold) {
    const float foot = y0 + kTopNear;
    const Color stone = gold ? kGold : Rgb(0xb8a070);
    switch (variant) {
        case 0:
            Oval(c, {x0 + 32.0f, foot - 9.0f}, {8.0f, 9.0f}, gold ? kGold : Rgb(0xa86a3a), 1.4f);
            RoundBox(c, {x0 + 32.0f, foot - 19.0f}, {4.0f, 2.5f}, 1.0f, gold ? kGold : Rgb(0x8a5430), 1.2f);
            break;
        case 1:
            RoundBox(c, {x0 + 32.0f, foot - 3.0f}, {8.0f, 3.0f}, 1.0f, stone, 1.2f);
            RoundBox(c, {x0 + 32.0f, foot - 13.0f}, {5.0f, 8.0f}, 2.0f, stone, 1.4f);
            Ball(c, {x0 + 32.0f, foot - 24.0f}, 5.5f, stone, 1.4f);
            break;
        default:
            Poly(c,
                 {{x0 + 22.0f, foot - 10.0f},
                  {x0 + 42.0f, foot - 10.0f},
                  {x0 + 36.0f, foot},
                  {x0 + 28.0f, foot}},
                 stone, 1.4f);
            Glow(c, {x0 + 32.0f, foot - 14.0f}, 10.0f, Rgb(0xffa030, 0.7f));
            Poly(c, {{x0 + 27.0f, foot - 10.0f}, {x0 + 32.0f, foot - 22.0f}, {x0 + 37.0f, foot - 10.0f}},
                 Rgb(0xffb040), 0.0f);
            break;
    }
}

// Cracks and loose rubble on a top (what Olmec's weight leaves, and wear).
void Rubble(Canvas& c, int x0, int y0, int variant) {
    const float foot = y0 + kTopNear;
    for (int k = 0; k < 3 + variant; ++k)
        Poly(c,
             {{x0 + 12.0f + 13.0f * k, foot + 1.0f},
              {x0 + 16.0f + 13.0f * k, foot - 6.0f - 2.0f * (k % 2)},
              {x0 + 22.0f + 13.0f * k, foot + 1.0f}},
             Rgb(0x9a8a70), 1.0f);
}

// Over a castle brick: cracks, a ring of iron, or a skull set into the wall.
void CastleMark(Canvas& c, int x0, int y0, int kind) {
    const Color dark = Rgb(0x2a2420, 0.8f);
    if (kind == 53) {
        Line(c, {x0 + 20.0f, y0 + 14.0f}, {x0 + 30.0f, y0 + 30.0f}, 1.0f, dark);
        Line(c, {x0 + 30.0f, y0 + 30.0f}, {x0 + 26.0f, y0 + 44.0f}, 1.0f, dark);
        Line(c, {x0 + 30.0f, y0 + 30.0f}, {x0 + 42.0f, y0 + 36.0f}, 0.8f, dark);
    } else if (kind == 54) {
        RoundBox(c, {x0 + 32.0f, y0 + 22.0f}, {4.0f, 3.0f}, 1.0f, Rgb(0x505058), 1.2f);
        c.Shape(
            BoundsOf({x0 + 32.0f, y0 + 34.0f}, {x0 + 32.0f, y0 + 34.0f}, 11),
            [=](Vec2 p) {
                return std::fabs(SdCircle(p, {x0 + 32.0f, y0 + 33.0f}, 8.0f)) - 2.0f;
            },
            Rgb(0x606068), 1.0f, Ink());
    } else {
        Ball(c, {x0 + 32.0f, y0 + 30.0f}, 10.0f, kBone, 1.4f);
        Dot(c, {x0 + 28.0f, y0 + 31.0f}, 3.0f, Rgb(0x201810));
        Dot(c, {x0 + 36.0f, y0 + 31.0f}, 3.0f, Rgb(0x201810));
        RoundBox(c, {x0 + 32.0f, y0 + 40.0f}, {5.0f, 3.0f}, 1.0f, kBone, 1.0f);
    }
}

// The camp's trophies, standing on the ledge over the main door.
void Cup(Canvas& c, int x0, int y0, Color metal) {
    RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {12.0f, 4.0f}, 1.0f, Darker(metal, 0.25f), 1.4f);
    RoundBox(c, {x0 + 32.0f, y0 + 50.0f}, {3.5f, 6.0f}, 1.0f, metal, 1.2f);
    c.Shape(
        BoundsOf({x0 + 32.0f, y0 + 30.0f}, {x0 + 32.0f, y0 + 30.0f}, 18),
        [=](Vec2 p) {
            return std::max(SdEllipse(p, {x0 + 32.0f, y0 + 28.0f}, {15.0f, 17.0f}), y0 + 26.0f - p.y);
        },
        metal, 1.6f, Ink());
    for (float side : {-1.0f, 1.0f})
        c.Shape(
            BoundsOf({x0 + 32.0f + side * 17.0f, y0 + 34.0f}, {x0 + 32.0f + side * 17.0f, y0 + 34.0f}, 9),
            [=](Vec2 p) {
                return std::fabs(SdCircle(p, {x0 + 32.0f + side * 15.0f, y0 + 34.0f}, 6.0f)) - 1.8f;
            },
            metal, 1.0f, Ink());
    Glow(c, {x0 + 26.0f, y0 + 32.0f}, 8.0f, Rgb(0xffffff, 0.6f));
}

void Stopwatch(Canvas& c, int x0, int y0) {
    RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {12.0f, 4.0f}, 1.0f, Rgb(0x6a4a2a), 1.4f);
    Ball(c, {x0 + 32.0f, y0 + 38.0f}, 15.0f, kSilver, 1.6f);
    Ball(c, {x0 + 32.0f, y0 + 38.0f}, 11.0f, Rgb(0xf8f4e8), 0.8f);
    RoundBox(c, {x0 + 32.0f, y0 + 20.0f}, {3.0f, 3.0f}, 1.0f, kSilver, 1.2f);
    Limb(c, {x0 + 32.0f, y0 + 38.0f}, {x0 + 32.0f, y0 + 30.0f}, 1.2f, Rgb(0x202020), 0.0f);
    Limb(c, {x0 + 32.0f, y0 + 38.0f}, {x0 + 38.0f, y0 + 40.0f}, 1.2f, Rgb(0xc02020), 0.0f);
}

void StarIdol(Canvas& c, int x0, int y0) {
    RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {12.0f, 4.0f}, 1.0f, Rgb(0x6a4a2a), 1.4f);
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k)
        star.push_back(Polar({x0 + 32.0f, y0 + 34.0f}, -kPi / 2 + k * kPi / 5, k % 2 ? 8.0f : 18.0f));
    Poly(c, star, kGold, 1.6f);
    Dot(c, {x0 + 32.0f, y0 + 34.0f}, 4.0f, Rgb(0xe03040));
    Glow(c, {x0 + 32.0f, y0 + 34.0f}, 24.0f, Rgb(0xfff0a0, 0.4f));
}

// The tally of runs scratched into the camp's wall: a few strokes after five
// runs (frame 2), two bundles of five after ten (3), and a full block of
// bundles (4), which the camp repeats over the wall as the runs add up.
void Tally(Canvas& c, int x0, int y0, int frame) {
    const Color scratch = Rgb(0xe8d8b8, 0.75f), shadow = Rgb(0x20140c, 0.6f);
    auto stroke = [&](Vec2 a, Vec2 b) {
        Line(c, a + Vec2{1.0f, 1.0f}, b + Vec2{1.0f, 1.0f}, 1.6f, shadow);
        Line(c, a, b, 1.3f, scratch);
    };
    auto bundle = [&](float x, float y, int strokes) {
        for (int k = 0; k < std::min(strokes, 4); ++k)
            stroke({x + 4.0f * k, y}, {x + 4.0f * k + 1.0f, y + 14.0f});
        if (strokes >= 5) stroke({x - 3.0f, y + 11.0f}, {x + 16.0f, y + 3.0f});
    };
    if (frame == 2) {
        bundle(24.0f + x0, 24.0f + y0, 4);
    } else if (frame == 3) {
        bundle(14.0f + x0, 24.0f + y0, 5);
        bundle(36.0f + x0, 24.0f + y0, 5);
    } else {
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 2; ++k) bundle(x0 + 12.0f + 24.0f * k, y0 + 8.0f + 17.0f * row, 5);
    }
}

// Side caps of the ledge tiles: a rounded stone end turned left or right.
void SideCap(Canvas& c, int x0, int y0, bool right) {
    const float x = right ? x0 + 8.0f : x0 + 56.0f;
    Oval(c, {x, y0 + 32.0f}, {10.0f, 22.0f}, kStone, 1.4f);
}

}  // namespace

bool PaintTrimPiece(Canvas& c, int x0, int y0, int frame) {
    const uint32_t seed = 1300u + uint32_t(frame);
    switch (frame) {
        case 2:
        case 3:
        case 4:
            Tally(c, x0, y0, frame);
            break;
        case 5:
        case 6:
        case 7:
            TempleOrnament(c, x0, y0, frame - 5, false);
            break;
        case 28:
            TempleOrnament(c, x0, y0, 1, true);
            break;
        case 10:
        case 11:
        case 12:
            Growth(c, x0, y0, 63.0f, frame - 10);
            break;
        case 13:
        case 14:
            Rubble(c, x0, y0, frame - 13);
            break;
        case 15:  // the tutorial's reward at its last room: a small silver cup
            Cup(c, x0, y0, kSilver);
            break;
        case 25:
            Cup(c, x0, y0, kGold);
            break;
        case 26:
            StarIdol(c, x0, y0);
            break;
        case 27:
            Stopwatch(c, x0, y0);
            break;
        case 29:
        case 30:
        case 31:
            Withered(c, x0, y0, kTopHigh, frame - 29);
            break;
        case 35:
        case 36:
            SideCap(c, x0, y0, frame == 36);
            break;
        case 37:
        case 38:
        case 39:
            Growth(c, x0, y0, kTopNear, frame - 37);
            break;
        case 43:
            Snowman(c, x0, y0, kTopHigh);
            break;
        case 44:
            Snow(c, x0, y0, kTopHigh, 2);
            break;
        case 45:
        case 46:
        case 47:
            Pebbles(c, x0, y0, kTopNear, Rgb(0x8a8070), seed);
            break;
        case 53:
        case 54:
        case 55:
            CastleMark(c, x0, y0, frame);
            break;
        case 56:
            Stalactite(c, x0, y0, Rgb(0x8a6a4a), 26.0f);
            break;
        case 57:
            Stalagmite(c, x0, y0, Rgb(0x8a6a4a));
            break;
        case 58:
            Roots(c, x0, y0);
            break;
        case 60:
            LilyPad(c, x0, y0);
            break;
        case 61:
        case 62:
            Icicles(c, x0, y0, frame - 61);
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace datagen
