// The backgrounds of the journal's pages (journalbgs.png, 200-pixel cells): a
// framed view of the place a creature lives in behind its portrait (the mines,
// the jungle, the waters, the ice caves, the temple, hell, a shop, Olmec's
// hall, the mothership, the worm's insides, King Yama's hall), and for every
// trap its own picture, the trap standing in its place: a trap page draws no
// portrait over its background. The cells no page draws stay clear.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr int kCell = 200;

struct Place {
    Color deep, light;  // the far back and the near ground of the view
    Color ground;       // the floor the scene stands on
};

// The places of the creatures' backgrounds and of the traps, by cell.
enum Cell {
    kMines = 0,
    kJungle = 1,
    kWaters = 2,
    kIce = 3,
    kTemple = 4,
    kHell = 5,
    kShop = 6,
    kOlmec = 7,
    kSpikes = 8,
    kArrowTrap = 9,
    kBoulder = 10,
    kTikiTrap = 11,
    kSpring = 12,
    kMine = 13,
    kMothership = 14,
    kForceField = 15,
    kCrushTrap = 16,
    kCeilingTrap = 17,
    kLava = 18,
    kSpikeBall = 19,
    kWorm = 20,
    kAcid = 21,
    kTurret = 22,
    kYama = 23,
    kPowderKeg = 24,
};

Place PlaceOf(int cell) {
    switch (cell) {
        case kJungle:
        case kTikiTrap:
        case kSpring:
            return {Rgb(0x1c3a22), Rgb(0x4e7a3a), Rgb(0x5a4026)};
        case kWaters:
            return {Rgb(0x0e2a48), Rgb(0x3a78a8), Rgb(0x4a4036)};
        case kIce:
        case kMine:
        case kForceField:
            return {Rgb(0x2a4a66), Rgb(0xa8d0e8), Rgb(0xc8e4f4)};
        case kTemple:
        case kOlmec:
        case kCrushTrap:
        case kCeilingTrap:
        case kLava:
            return {Rgb(0x4a3418), Rgb(0xb08a4a), Rgb(0x8a6a3a)};
        case kHell:
        case kYama:
        case kSpikeBall:
            return {Rgb(0x3a0c0a), Rgb(0xa0301c), Rgb(0x4a2a22)};
        case kShop:
            return {Rgb(0x3a2410), Rgb(0x9a6a3a), Rgb(0x6a4424)};
        case kMothership:
        case kTurret:
            return {Rgb(0x1a2230), Rgb(0x6a7a8a), Rgb(0x4a5460)};
        case kWorm:
        case kAcid:
            return {Rgb(0x4a1420), Rgb(0xc06070), Rgb(0x8a3040)};
        default:  // the mines and their traps
            return {Rgb(0x2a1c12), Rgb(0x8a6a4a), Rgb(0x6a4a30)};
    }
}

bool Drawn(int cell) {
    return cell >= 0 && cell <= kPowderKeg;
}

// The framed view: the place's back fading to its ground, under a soft dark rim.
void View(Canvas& c, CellArea a, int cell) {
    const Place p = PlaceOf(cell);
    const Vec2 m{a.x + a.w / 2, a.y + a.h / 2};
    const uint32_t seed = 700u + uint32_t(cell);
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 q) {
            return SdBox(q, m, {a.w / 2 - 4, a.h / 2 - 4}, 18);
        },
        [&](Vec2 q, float d) {
            const float t = std::clamp((q.y - a.y) / a.h, 0.0f, 1.0f);
            const float n = Fbm(seed, q.x / 26, q.y / 26, 4);
            Color col = Mix(p.deep, p.light, 0.25f + 0.6f * t * t);
            col = Mix(Darker(col, 0.25f), Lighter(col, 0.15f), n);
            if (q.y > a.y + a.h * 0.78f) col = Mix(p.ground, Darker(p.ground, 0.3f), n);
            return Mix(Darker(col, 0.6f), col, std::clamp(-d / 22.0f, 0.0f, 1.0f));
        });
}

Vec2 At(CellArea a, float u, float v) {
    return {a.x + a.w * u, a.y + a.h * v};
}

// A stone block of the trap's place, its top-left corner at (u, v), size in cells.
void Block(Canvas& c, CellArea a, float u, float v, float w, float h, Color stone) {
    const Vec2 lo = At(a, u, v), hi = At(a, u + w, v + h);
    RoundBox(c, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 4, stone, 3.0f);
    Line(c, lo + Vec2{8, 8}, Vec2{hi.x - 8, lo.y + 8}, 2.0f, Lighter(stone, 0.3f));
}

void Spike(Canvas& c, Vec2 base, Vec2 tip, float half, Color metal) {
    const Vec2 d = tip - base;
    const float len = Length(d);
    if (len <= 0) return;
    const Vec2 side{-d.y / len * half, d.x / len * half};
    Poly(c, {base + side, tip, base - side}, metal, 2.0f);
}

void PaintTrap(Canvas& c, CellArea a, int cell) {
    const Color stone = Rgb(0x8a7a66), metal = Rgb(0xc8c8d0), wood = Rgb(0x8a5a2a);
    switch (cell) {
        case kSpikes:  // a row of spikes standing on the floor
            for (int i = 0; i < 5; ++i) {
                const float u = 0.2f + 0.15f * i;
                Spike(c, At(a, u, 0.8f), At(a, u, 0.42f), 11, metal);
            }
            Line(c, At(a, 0.12f, 0.8f), At(a, 0.88f, 0.8f), 4, Darker(metal, 0.4f));
            break;
        case kArrowTrap: {  // a carved block shooting an arrow
            Block(c, a, 0.1f, 0.3f, 0.36f, 0.48f, stone);
            Ball(c, At(a, 0.4f, 0.52f), 8, Ink(), 0);
            Line(c, At(a, 0.5f, 0.52f), At(a, 0.84f, 0.52f), 2.5f, wood);
            Poly(c, {At(a, 0.84f, 0.47f), At(a, 0.93f, 0.52f), At(a, 0.84f, 0.57f)}, metal, 2.0f);
            Poly(c, {At(a, 0.5f, 0.48f), At(a, 0.56f, 0.52f), At(a, 0.5f, 0.56f)}, Rgb(0xe0e0e0), 1.5f);
            for (int i = 0; i < 3; ++i)
                Line(c, At(a, 0.58f + 0.05f * i, 0.45f), At(a, 0.54f + 0.05f * i, 0.45f), 1.5f,
                     Rgb(0xf0f0f0, 0.7f));
            break;
        }
        case kBoulder: {  // a great boulder rolling down on you
            const Vec2 m = At(a, 0.55f, 0.52f);
            Ball(c, m, 56, Rgb(0x9a8a70), 3.5f);
            for (int i = 0; i < 5; ++i) {
                const float ang = 0.9f + 1.2f * i;
                Line(c, m + Vec2{std::cos(ang) * 20, std::sin(ang) * 20},
                     m + Vec2{std::cos(ang) * 44, std::sin(ang) * 44}, 2.0f, Rgb(0x5a4a38));
            }
            for (int i = 0; i < 3; ++i)
                Line(c, At(a, 0.1f, 0.36f + 0.12f * i), At(a, 0.22f, 0.36f + 0.12f * i), 2.5f,
                     Rgb(0xf0e8d0, 0.6f));
            break;
        }
        case kTikiTrap: {  // the tiki post thrusting its spikes sideways
            Block(c, a, 0.32f, 0.18f, 0.34f, 0.62f, Rgb(0x8a6a40));
            Ball(c, At(a, 0.42f, 0.36f), 7, Rgb(0xf0d060), 2.0f);
            Ball(c, At(a, 0.56f, 0.36f), 7, Rgb(0xf0d060), 2.0f);
            RoundBox(c, At(a, 0.49f, 0.52f), {18, 9}, 3, Rgb(0x4a2a14), 2.0f);
            for (int side = -1; side <= 1; side += 2)
                for (int i = 0; i < 2; ++i) {
                    const float v = 0.44f + 0.14f * i, u0 = side < 0 ? 0.32f : 0.66f;
                    Spike(c, At(a, u0, v), At(a, u0 + side * 0.24f, v), 8, metal);
                }
            break;
        }
        case kSpring: {  // a spring pad, its coil pressed and the plate up
            RoundBox(c, At(a, 0.5f, 0.78f), {46, 8}, 3, Rgb(0x6a6a70), 2.5f);
            for (int i = 0; i < 5; ++i) {
                const float v = 0.74f - 0.07f * i;
                Line(c, At(a, 0.38f, v), At(a, 0.62f, v - 0.035f), 4, Rgb(0xd0d0d8));
            }
            RoundBox(c, At(a, 0.5f, 0.38f), {42, 7}, 3, Rgb(0xc03020), 2.5f);
            break;
        }
        case kMine: {  // a mine in the snow, its light blinking
            Oval(c, At(a, 0.5f, 0.74f), {44, 14}, Rgb(0x505058), 3.0f);
            RoundBox(c, At(a, 0.5f, 0.66f), {22, 10}, 4, Rgb(0x6a6a74), 2.5f);
            Ball(c, At(a, 0.5f, 0.58f), 7, Rgb(0xff3020), 2.0f);
            Glow(c, At(a, 0.5f, 0.58f), 30, Rgb(0xff4030, 0.7f));
            break;
        }
        case kForceField: {  // two emitters with the beam between them
            Block(c, a, 0.38f, 0.1f, 0.24f, 0.2f, Rgb(0x7a8a9a));
            Block(c, a, 0.38f, 0.68f, 0.24f, 0.2f, Rgb(0x7a8a9a));
            Glow(c, At(a, 0.5f, 0.49f), 70, Rgb(0x60f0ff, 0.6f));
            for (int i = 0; i < 3; ++i)
                Line(c, At(a, 0.48f + 0.02f * i, 0.3f), At(a, 0.48f + 0.02f * i, 0.68f), 2.0f, Rgb(0xc0ffff));
            break;
        }
        case kCrushTrap: {  // a block of stone with a face, grinding down
            Block(c, a, 0.22f, 0.18f, 0.56f, 0.52f, stone);
            Ball(c, At(a, 0.4f, 0.38f), 9, Ink(), 0);
            Ball(c, At(a, 0.6f, 0.38f), 9, Ink(), 0);
            for (int i = 0; i < 4; ++i)
                RoundBox(c, At(a, 0.34f + 0.1f * i, 0.58f), {6, 9}, 2, Rgb(0xe8e0c8), 1.5f);
            for (int i = 0; i < 3; ++i)
                Line(c, At(a, 0.22f, 0.74f + 0.03f * i), At(a, 0.78f, 0.74f + 0.03f * i), 1.5f,
                     Rgb(0xd8c8a8, 0.6f));
            break;
        }
        case kCeilingTrap: {  // the ceiling coming down on its spikes
            Block(c, a, 0.12f, 0.06f, 0.76f, 0.24f, stone);
            for (int i = 0; i < 5; ++i) {
                const float u = 0.2f + 0.15f * i;
                Spike(c, At(a, u, 0.3f), At(a, u, 0.52f), 10, metal);
            }
            for (float u : {0.16f, 0.84f})
                Line(c, At(a, u, 0.34f), At(a, u, 0.5f), 2.0f, Rgb(0xf0e8d0, 0.6f));
            break;
        }
        case kLava: {  // a pool of lava, bubbling and glowing
            Glow(c, At(a, 0.5f, 0.72f), 110, Rgb(0xff7020, 0.7f));
            c.Fill(
                {int(a.x + 10), int(a.y + a.h * 0.6f), int(a.x + a.w - 10), int(a.y + a.h - 10)},
                [&](Vec2 q) {
                    return SdBox(q, At(a, 0.5f, 0.78f), {a.w * 0.42f, a.h * 0.16f}, 10);
                },
                [&](Vec2 q, float) {
                    const float n = Fbm(731, q.x / 14, q.y / 10, 3);
                    return Mix(Rgb(0xd03010), Rgb(0xffd040), n);
                });
            for (float u : {0.3f, 0.56f, 0.74f}) Ball(c, At(a, u, 0.64f), 8, Rgb(0xffa030), 1.5f);
            break;
        }
        case kSpikeBall: {  // the spiked ball swung on its chain
            const Vec2 pivot = At(a, 0.5f, 0.12f), ball = At(a, 0.62f, 0.6f);
            for (int i = 0; i <= 6; ++i) {
                const float t = i / 6.0f;
                Oval(c, pivot + (ball - pivot) * t, {5, 4}, Rgb(0x9090a0), 1.5f);
            }
            for (int i = 0; i < 8; ++i) {
                const float ang = i * 3.14159f / 4;
                Spike(c, ball, ball + Vec2{std::cos(ang) * 46, std::sin(ang) * 46}, 8, metal);
            }
            Ball(c, ball, 30, Rgb(0x6a6a78), 3.0f);
            break;
        }
        case kAcid: {  // a pool of acid in the worm, steaming
            c.Fill(
                {int(a.x + 10), int(a.y + a.h * 0.6f), int(a.x + a.w - 10), int(a.y + a.h - 10)},
                [&](Vec2 q) {
                    return SdBox(q, At(a, 0.5f, 0.78f), {a.w * 0.42f, a.h * 0.16f}, 10);
                },
                [&](Vec2 q, float) {
                    const float n = Fbm(733, q.x / 14, q.y / 10, 3);
                    return Mix(Rgb(0x40a020), Rgb(0xb0ff40), n);
                });
            for (float u : {0.28f, 0.5f, 0.7f}) Ball(c, At(a, u, 0.6f), 7, Rgb(0xc8ff60), 1.5f);
            for (float u : {0.36f, 0.62f}) Glow(c, At(a, u, 0.44f), 24, Rgb(0xe0ffc0, 0.5f));
            break;
        }
        case kTurret: {  // a turret hanging from the ceiling, firing its bolt
            Block(c, a, 0.3f, 0.04f, 0.4f, 0.14f, Rgb(0x7a8a9a));
            Ball(c, At(a, 0.5f, 0.3f), 24, Rgb(0x8a9aaa), 3.0f);
            Line(c, At(a, 0.5f, 0.3f), At(a, 0.32f, 0.48f), 6, Rgb(0x404854));
            Line(c, At(a, 0.28f, 0.52f), At(a, 0.12f, 0.68f), 3.5f, Rgb(0xff4040));
            Glow(c, At(a, 0.12f, 0.68f), 18, Rgb(0xff8080, 0.8f));
            Ball(c, At(a, 0.54f, 0.28f), 6, Rgb(0xff3030), 1.5f);
            break;
        }
        case kPowderKeg: {  // a powder keg, marked to warn of its blast
            const Vec2 m = At(a, 0.5f, 0.55f);
            RoundBox(c, m, {36, 46}, 14, wood, 3.0f);
            for (float dv : {-30.0f, 30.0f})
                Line(c, m + Vec2{-36, dv}, m + Vec2{36, dv}, 3.0f, Rgb(0x3a3a40));
            Ball(c, m + Vec2{0, -4}, 14, Rgb(0xf0e0c0), 2.0f);
            Ball(c, m + Vec2{-5, -7}, 3, Ink(), 0);
            Ball(c, m + Vec2{5, -7}, 3, Ink(), 0);
            Line(c, m + Vec2{8, -46}, m + Vec2{22, -64}, 2.0f, Rgb(0xe0c080));
            Glow(c, m + Vec2{22, -64}, 14, Rgb(0xffc040, 0.9f));
            break;
        }
        default:
            break;
    }
}

// A little of each creature's place in front of its view.
void PaintPlace(Canvas& c, CellArea a, int cell) {
    const Place p = PlaceOf(cell);
    switch (cell) {
        case kJungle:
            for (float u : {0.12f, 0.86f})
                Line(c, At(a, u, 0.06f), At(a, u + 0.02f, 0.7f), 3.0f, Rgb(0x2e5a22));
            break;
        case kWaters:
            for (int i = 0; i < 3; ++i)
                Ball(c, At(a, 0.2f + 0.3f * i, 0.3f + 0.12f * (i % 2)), 6, Rgb(0x9ad0f0, 0.7f), 1.0f);
            break;
        case kIce:
            for (int i = 0; i < 5; ++i)
                Spike(c, At(a, 0.14f + 0.18f * i, 0.06f), At(a, 0.14f + 0.18f * i, 0.2f + 0.05f * (i % 2)), 6,
                      Rgb(0xe0f4ff));
            break;
        case kHell:
        case kYama:
            for (float u : {0.2f, 0.8f}) Glow(c, At(a, u, 0.7f), 40, Rgb(0xff6020, 0.6f));
            break;
        case kShop:
            Line(c, At(a, 0.1f, 0.3f), At(a, 0.9f, 0.3f), 3.0f, Darker(p.ground, 0.3f));
            break;
        case kOlmec:
            for (float u : {0.14f, 0.86f}) RoundBox(c, At(a, u, 0.5f), {10, 60}, 3, Rgb(0xc0a060), 2.0f);
            break;
        case kMothership:
            for (int i = 0; i < 4; ++i) Ball(c, At(a, 0.2f + 0.2f * i, 0.16f), 4, Rgb(0x80ff90), 0);
            break;
        case kWorm:
            for (float u : {0.2f, 0.5f, 0.8f}) Oval(c, At(a, u, 0.2f), {18, 8}, Rgb(0xd07080), 1.5f);
            break;
        default:
            break;
    }
}

}  // namespace

void PaintJournalBackgrounds(const TextureFile& file, Canvas& canvas) {
    const int cols = file.width / kCell, rows = file.height / kCell;
    for (int cell = 0; cell < cols * rows; ++cell) {
        if (!Drawn(cell)) continue;
        const CellArea a{float((cell % cols) * kCell), float((cell / cols) * kCell), float(kCell),
                         float(kCell)};
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        View(canvas, a, cell);
        PaintPlace(canvas, a, cell);
        PaintTrap(canvas, a, cell);
        canvas.ResetClip();
    }
}

}  // namespace datagen
