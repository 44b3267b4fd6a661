// The stone head that guards the temple's last level (olmec.png, one
// 512-pixel cell drawn 4 x 4 tiles: it is a solid block, so the head fills
// the cell) and the casing of rock it wakes inside (olmecpieces.png,
// 512-pixel cells drawn 4 x 4 over the head: 0 whole, 1 with its top left
// piece fallen, 2 with both top pieces fallen, 3 once the last pieces have
// fallen: a broken rim of the casing still clinging to the head's foot).
#include "tools/datagen/StoneHeadArt.h"

#include <cmath>
#include <functional>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

const Color kHeadStone = Rgb(0xa89474), kShade = Rgb(0x5a4a38), kLip = Rgb(0xe0d0b0);

// A body of carved stone: outlined, textured, lit from the top left.
void Carved(Canvas& c, Box box, const std::function<float(Vec2)>& sdf, Color base, uint32_t seed,
            float scale) {
    c.Shape(box, sdf, base, 5.0f, Ink());
    c.Fill(
        box, [&](Vec2 p) { return sdf(p) + 5.0f; },
        [&](Vec2 p, float d) {
            const float n = Fbm(seed, p.x / scale, p.y / scale, 5);
            const float lit = std::clamp(1.1f - (p.x + p.y - box.x0 - box.y0) / 900.0f, 0.6f, 1.1f);
            Color col = Scale(Mix(Darker(base, 0.3f), Lighter(base, 0.12f), n), lit);
            if (d > -10.0f) col = Lighter(col, 0.12f);
            return col;
        });
}

// A groove cut into the stone, with a lit lower lip.
void Groove(Canvas& c, Vec2 a, Vec2 b, float r) {
    Line(c, a + Vec2{2.5f, 2.5f}, b + Vec2{2.5f, 2.5f}, r, WithAlpha(kLip, 0.5f));
    Line(c, a, b, r, Darker(kShade, 0.3f));
}

void Head(Canvas& c, uint32_t seed) {
    const Box cell{0, 0, 512, 512};
    c.SetClip(cell);
    // Ear flaps with their spools behind the face.
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 ear{256 + s * 226, 290};
        Carved(
            c, BoundsOf(ear, ear, 70),
            [=](Vec2 p) {
                return SdBox(p, ear, {34, 86}, 20);
            },
            Darker(kHeadStone, 0.08f), seed + 1, 30);
        Ball(c, ear, 22.0f, Lighter(kHeadStone, 0.05f), 3.0f);
        Dot(c, ear, 9.0f, Darker(kShade, 0.2f));
    }
    // The face, broad and square, narrowing a little to the chin.
    Carved(
        c, cell,
        [](Vec2 p) {
            const float taper = std::max(0.0f, p.y - 300.0f) * 0.12f;
            return SdBox(p, {256, 270}, {200 - taper, 236}, 60);
        },
        kHeadStone, seed, 40);
    // The helmet over the brow: a dome with a band of chevrons.
    Carved(
        c, {40, 4, 472, 190},
        [](Vec2 p) {
            return std::max(SdEllipse(p, {256, 150}, {214, 140}), p.y - 170.0f);
        },
        Lighter(kHeadStone, 0.04f), seed + 2, 34);
    Carved(
        c, {36, 130, 476, 196},
        [](Vec2 p) {
            return SdBox(p, {256, 162}, {218, 26}, 8);
        },
        Darker(kHeadStone, 0.05f), seed + 3, 24);
    for (int k = 0; k < 11; ++k) {
        const float x = 76 + 36 * k;
        Groove(c, {x - 12, 150}, {x, 172}, 3.0f);
        Groove(c, {x, 172}, {x + 12, 150}, 3.0f);
    }
    for (int k = 0; k < 5; ++k)
        Groove(c, {140.0f + 58 * k, 40.0f + 6 * std::fabs(k - 2.0f)}, {150.0f + 58 * k, 120}, 3.0f);
    // Heavy brows over deep sockets, the eyes in them glowing faintly.
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 eye{256 + s * 88, 258};
        c.Fill(
            BoundsOf(eye, eye, 70),
            [&](Vec2 p) {
                return SdEllipse(p, eye, {62, 34});
            },
            [&](Vec2, float d) {
                return Mix(Rgb(0x1a120c), Darker(kShade, 0.2f), std::clamp(-d / 20.0f, 0.0f, 1.0f) * 0.3f);
            });
        Oval(c, eye + Vec2{0, 4}, {34, 18}, Rgb(0xd8c8a8), 2.5f);
        Ball(c, eye + Vec2{-s * 4, 6}, 12.0f, Rgb(0x2a1a10), 1.5f);
        Glow(c, eye + Vec2{-s * 4, 6}, 26.0f, Rgb(0xff7020, 0.45f));
        Dot(c, eye + Vec2{-s * 4, 6}, 4.0f, Rgb(0xffc060));
        Carved(
            c, BoundsOf(eye, eye, 90),
            [=](Vec2 p) {
                return SdSegment(p, eye + Vec2{-s * 70, -38}, eye + Vec2{s * 60, -52}, 16.0f);
            },
            Lighter(kHeadStone, 0.06f), seed + 4, 20);
    }
    // The broad flat nose and its nostrils.
    Carved(
        c, {190, 250, 322, 372},
        [](Vec2 p) {
            const Vec2 pts[5] = {{238, 256}, {274, 256}, {312, 352}, {256, 366}, {200, 352}};
            return SdPolygon(p, pts, 5);
        },
        Lighter(kHeadStone, 0.05f), seed + 5, 20);
    for (float s : {-1.0f, 1.0f}) Oval(c, {256 + s * 26, 350}, {13, 7}, Rgb(0x2a1e14), 1.5f);
    // Thick lips, a dark line between them, the corners turned down.
    Oval(c, {256, 436}, {84, 20}, Darker(kHeadStone, 0.12f), 4.0f);
    Oval(c, {256, 406}, {96, 17}, Darker(kHeadStone, 0.05f), 4.0f);
    Line(c, {200, 398}, {312, 398}, 3.0f, WithAlpha(kLip, 0.35f));
    Line(c, {214, 432}, {298, 432}, 3.0f, WithAlpha(kLip, 0.3f));
    Line(c, {168, 421}, {344, 421}, 4.5f, Rgb(0x1e140e));
    for (float s : {-1.0f, 1.0f}) Line(c, {256 + s * 86, 420}, {256 + s * 100, 436}, 4.0f, Rgb(0x1e140e));
    // Cracks and chips of age.
    for (int k = 0; k < 7; ++k) {
        Vec2 q{80 + 352 * HashUnit(seed, k), 190 + 280 * HashUnit(seed, k, 1)};
        float ang = 6.2832f * HashUnit(seed, k, 2);
        for (int step = 0; step < 4; ++step) {
            const Vec2 next = Polar(q, ang, 14 + 12 * HashUnit(seed, k, 10 + step));
            Line(c, q, next, 2.0f, Darker(kShade, 0.35f));
            q = next;
            ang += (HashUnit(seed, k, 20 + step) - 0.5f) * 1.4f;
        }
    }
    c.ResetClip();
}

// The rough casing the head wakes in, as four pieces meeting at its middle.
void Casing(Canvas& c, Vec2 o, int fallen, uint32_t seed) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 512, int(o.y) + 512};
    c.SetClip(cell);
    const Vec2 m = o + Vec2{256, 256};
    // Quarters: top left, top right, bottom left, bottom right; the top ones
    // fall first.
    const Vec2 quarter[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        if (k < fallen) continue;
        const Vec2 q = quarter[k];
        Carved(
            c, cell,
            [&](Vec2 p) {
                const Vec2 d = p - m;
                const float block = SdBox(p, m, {250, 252}, 40);
                // Each piece keeps to its quarter, parted from the others by a jagged seam.
                const float seamX = 6.0f * std::sin(d.y * 0.05f + k),
                            seamY = 6.0f * std::sin(d.x * 0.045f + 2 * k);
                const float side = std::max(-(d.x - seamX) * q.x, -(d.y - seamY) * q.y) + 3.0f;
                return std::max(block + 8.0f * (Fbm(seed + k, p.x / 40.0f, p.y / 40.0f, 3) - 0.5f), side);
            },
            Mix(Rgb(0x8a7a62), Rgb(0x6e6050), 0.3f * k), seed + 10 + k, 28);
        // Pebbles and roots stuck in the rock.
        for (int j = 0; j < 5; ++j) {
            const Vec2 at = m + Vec2{q.x * (40 + 180 * HashUnit(seed, k, j)),
                                     q.y * (40 + 180 * HashUnit(seed, k, j + 9))};
            Ball(c, at, 8 + 8 * HashUnit(seed, k, j + 20), Darker(Rgb(0x8a7a62), 0.2f), 2.5f);
        }
    }
    c.ResetClip();
}

// What is left once the last two pieces have fallen: a jagged rim of the
// casing along the head's foot, cracked through, with pebbles in it.
void CasingCrumbs(Canvas& c, Vec2 o, uint32_t seed) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 512, int(o.y) + 512};
    c.SetClip(cell);
    const Vec2 m = o + Vec2{256, 256};
    for (int k = 0; k < 2; ++k) {
        const float side = k ? 1.0f : -1.0f;
        Carved(
            c, cell,
            [&](Vec2 p) {
                const Vec2 d = p - m;
                const float block = SdBox(p, m, {250, 252}, 40);
                // A ragged top edge low on the cell, higher at the corners.
                const float top = 170.0f + 40.0f * std::fabs(d.x) / 250.0f +
                                  18.0f * std::sin(d.x * 0.07f + k) + 10.0f * std::sin(d.x * 0.19f);
                const float rim = std::max(top - d.y, -(d.x * side) + 4.0f);
                return std::max(block + 8.0f * (Fbm(seed + 7 + k, p.x / 40.0f, p.y / 40.0f, 3) - 0.5f), rim);
            },
            Mix(Rgb(0x8a7a62), Rgb(0x6e6050), 0.3f * (2 + k)), seed + 30 + k, 28);
        for (int j = 0; j < 3; ++j) {
            const Vec2 at =
                m + Vec2{side * (40 + 180 * HashUnit(seed, k, j + 40)), 228 + 14 * HashUnit(seed, k, j)};
            Ball(c, at, 7 + 6 * HashUnit(seed, k, j + 50), Darker(Rgb(0x8a7a62), 0.2f), 2.5f);
        }
    }
    c.ResetClip();
}

}  // namespace

bool PaintStoneHead(const TextureFile& file, Canvas& canvas) {
    const uint32_t seed = SeedOf(file.name.c_str());
    if (file.name == "olmec.png") {
        Head(canvas, seed);
        return true;
    }
    if (file.name == "olmecpieces.png") {
        for (int frame = 0; frame < 3; ++frame)
            Casing(canvas, {float((frame % 2) * 512), float((frame / 2) * 512)}, frame, seed);
        CasingCrumbs(canvas, {512, 512}, seed);
        return true;
    }
    return false;
}

}  // namespace datagen
