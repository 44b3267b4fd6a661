// The mines' far-background decorations (minesmallbg.png, 256-pixel cells
// drawn 4 x 4 tiles behind the tiles; the camp and the tutorial use it too):
// the pieces scattered over the caves' back wall (0 an old adit shored with
// timber, 1 fossils in the rock's layers, 2 a vein of ore with a pick left in
// it; 3 the spider lair's great web), the way on round the exit door of the
// room after the mines (4: a timbered portal with the jungle's green light
// beyond), the pieces standing on the floor (5 a
// broken mine cart, 6 an explorer's bones), the boulder of the idol's trap
// (7, an entity in play, so not darkened), and the two pictures built of
// four cells each behind an altar: 8, 9, 12 and 13 the carved shrine round
// the idol's altar, 10, 11, 14 and 15 the many-armed goddess over the
// sacrifice altar. A floor piece has its foot at the cell's foot (the floor's
// blocks hide the lowest half tile); the pieces behind the play are darkened
// at the end, since they sit far behind it.
#include "tools/datagen/MinesDecorArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

const Color kRock = Rgb(0x7a6450), kRockDark = Rgb(0x4a3a2c), kRockLight = Rgb(0xa08a70);
const Color kTimber = Rgb(0x7a5432), kIron = Rgb(0x5a5a60), kBone = Rgb(0xe0d6be), kOchre = Rgb(0xb04a2a);

// A cell being painted: drawing units of 256 over the cell's height.
struct Piece {
    Canvas& c;
    CellArea a;
    float u;
    uint32_t seed;
    Vec2 at(float x, float y) const { return {a.x + x * u, a.y + y * u}; }
    float s(float v) const { return v * u; }
};

// Darkens and softens what was painted in a box, so it sits behind the play.
void Subdue(Canvas& c, Box box, float dark) {
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            Color p = c.Get(x, y);
            if (p.a <= 0.0f) continue;
            const float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            p = Scale(Mix(p, Color{grey, grey, grey, p.a}, 0.2f), dark);
            p.a *= 0.94f;
            c.Set(x, y, p);
        }
}

void Paint(Canvas& c, CellArea a, uint32_t seed, const std::function<void(Piece&)>& draw) {
    const Box box{int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)};
    c.SetClip(box);
    Piece p{c, a, a.h / 256.0f, seed};
    draw(p);
    c.ResetClip();
    Subdue(c, box, 0.5f);
}

CellArea Cell(int frame) {
    return {float((frame % 4) * 256), float((frame / 4) * 256), 256, 256};
}

// A shape of rock: outlined, mottled, lit from above with a pale rim.
void Rock(Piece& p, const std::function<float(Vec2)>& sdf, Color base, float scale = 30) {
    const Box box{int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)};
    const float o = p.s(3);
    p.c.Fill(
        box, [&](Vec2 q) { return sdf(q) - o; }, [](Vec2, float) { return Ink(); });
    p.c.Fill(box, sdf, [&](Vec2 q, float d) {
        const float n = Fbm(p.seed, (q.x - p.a.x) / p.s(scale), (q.y - p.a.y) / p.s(scale), 4);
        const float lit = 1.0f - (q.y - p.a.y) / p.a.h;
        Color col = Scale(Mix(Darker(base, 0.3f), Lighter(base, 0.15f), n), 0.8f + 0.35f * lit);
        const float rim = std::exp(std::min(d, 0.0f) / p.s(6));
        return Mix(col, kRockLight, 0.3f * rim * lit);
    });
}

// An irregular round outcrop of rock.
float Outcrop(Vec2 q, Vec2 m, Vec2 r, uint32_t seed) {
    const Vec2 d = q - m;
    const float ang = std::atan2(d.y / r.y, d.x / r.x);
    const float wobble = 1.0f + 0.08f * std::sin(ang * 3 + seed % 7) + 0.05f * std::sin(ang * 7 + seed % 5);
    return (Length(Vec2{d.x / r.x, d.y / r.y}) - wobble) * std::min(r.x, r.y);
}

// A squared timber between two points, with its grain.
void Timber(Piece& p, Vec2 a, Vec2 b, float half) {
    Limb(p.c, a, b, half, kTimber, p.s(2.5f));
    const Vec2 d = (b - a) * (1.0f / std::max(1.0f, Length(b - a)));
    const Vec2 n{-d.y, d.x};
    for (float k : {-0.45f, 0.1f, 0.55f})
        Line(p.c, a + n * (half * k) + d * p.s(4), b + n * (half * k) - d * p.s(4), p.s(0.8f),
             Darker(kTimber, 0.35f));
}

// ---- The back wall ----------------------------------------------------------

void Adit(Piece& p) {  // an old side tunnel shored with timber, its rails running in
    Rock(
        p,
        [&](Vec2 q) {
            return Outcrop(q, p.at(128, 140), {p.s(118), p.s(110)}, p.seed);
        },
        kRock);
    p.c.Fill(
        BoundsOf(p.at(128, 150), p.at(128, 150), p.s(80)),
        [&](Vec2 q) {
            return std::min(SdBox(q, p.at(128, 176), {p.s(52), p.s(70)}),
                            SdCircle(q, p.at(128, 112), p.s(52)));
        },
        [&](Vec2 q, float) {
            const float side = std::clamp(std::fabs(q.x - p.at(128, 0).x) / p.s(52), 0.0f, 1.0f);
            return Mix(Rgb(0x1c140e), Rgb(0x060404), 0.4f + 0.6f * side);
        });
    // The rails and their sleepers, running away into the dark.
    for (int k = 0; k < 4; ++k) {
        const float y = 236 - 14 * k, half = 44 - 9 * k;
        Line(p.c, p.at(128 - half, y), p.at(128 + half, y), p.s(2.5f - 0.4f * k), Darker(kTimber, 0.3f));
    }
    for (float s : {-1.0f, 1.0f}) Line(p.c, p.at(128 + s * 36, 244), p.at(128 + s * 10, 180), p.s(2), kIron);
    Timber(p, p.at(76, 250), p.at(76, 74), p.s(9));
    Timber(p, p.at(180, 250), p.at(180, 74), p.s(9));
    Timber(p, p.at(58, 66), p.at(198, 66), p.s(10));
    for (float s : {-1.0f, 1.0f}) Timber(p, p.at(128 + s * 52, 96), p.at(128 + s * 28, 74), p.s(5));
    // A lamp long gone out, hung on a nail.
    Line(p.c, p.at(150, 76), p.at(150, 92), p.s(1), Ink());
    RoundBox(p.c, p.at(150, 100), {p.s(6), p.s(8)}, p.s(2), Rgb(0x8a8a70), p.s(2));
    RoundBox(p.c, p.at(150, 91), {p.s(7), p.s(2)}, p.s(1), kIron, p.s(1.5f));
}

void Fossils(Piece& p) {  // a slab of layered rock with a shell and a spine in it
    const Vec2 m = p.at(128, 132);
    Rock(
        p,
        [&](Vec2 q) {
            return Outcrop(q, m, {p.s(120), p.s(96)}, p.seed);
        },
        kRock);
    // The layers, each a little darker or paler.
    p.c.Fill(
        BoundsOf(m, m, p.s(124)),
        [&](Vec2 q) {
            return Outcrop(q, m, {p.s(114), p.s(90)}, p.seed);
        },
        [&](Vec2 q, float) {
            const float y = (q.y - p.a.y) / p.u + 8.0f * std::sin((q.x - p.a.x) / p.u * 0.03f);
            const float band = std::fmod(y + 200.0f, 26.0f);
            return band < 2.0f ? WithAlpha(kRockDark, 0.7f)
                               : WithAlpha(int(y / 26.0f) % 2 ? kRockLight : kRockDark, 0.12f);
        });
    // The shell, coiled.
    const Vec2 shell = p.at(90, 120);
    Ball(p.c, shell, p.s(34), Mix(kRock, kBone, 0.35f), p.s(2.5f));
    Vec2 prev = shell + Vec2{p.s(30), 0};
    for (int k = 1; k <= 60; ++k) {
        const float t = k / 60.0f, ang = t * 3.4f * 2 * kPi, r = p.s(30) * (1.0f - 0.9f * t);
        const Vec2 next = shell + Vec2{std::cos(ang) * r, std::sin(ang) * r};
        Line(p.c, prev, next, p.s(1.6f), Darker(kRock, 0.45f));
        if (k % 4 == 0) Line(p.c, next, shell + (next - shell) * 0.75f, p.s(0.9f), Darker(kRock, 0.35f));
        prev = next;
    }
    // A spine and ribs of something long dead.
    for (int k = 0; k < 8; ++k) {
        const Vec2 v = p.at(136 + 12 * k, 150 + 14 * std::sin(k * 0.6f));
        Oval(p.c, v, {p.s(6), p.s(5)}, kBone, p.s(1.5f));
        if (k > 0 && k < 7)
            for (float s : {-1.0f, 1.0f})
                Taper(p.c, v, v + Vec2{p.s(-4), s * p.s(22 - 1.5f * k)}, p.s(2.2f), p.s(1), kBone, p.s(1.2f));
    }
    Ball(p.c, p.at(232, 150), p.s(11), kBone, p.s(2));
    Dot(p.c, p.at(236, 147), p.s(3), Darker(kRockDark, 0.3f));
}

void OreVein(Piece& p) {  // a crack full of glinting ore, a pick left stuck in it
    const Vec2 m = p.at(128, 136);
    Rock(
        p,
        [&](Vec2 q) {
            return Outcrop(q, m, {p.s(116), p.s(104)}, p.seed + 3);
        },
        kRock);
    std::vector<Vec2> vein;
    for (int k = 0; k <= 8; ++k)
        vein.push_back(p.at(40 + 22 * k, 200 - 16 * k + 14 * (HashUnit(p.seed, k) - 0.5f)));
    for (size_t i = 1; i < vein.size(); ++i)
        Limb(p.c, vein[i - 1], vein[i], p.s(7), Rgb(0x3a2c20), p.s(1.5f));
    for (int k = 0; k < 16; ++k) {
        const size_t i = size_t(k) % (vein.size() - 1);
        const Vec2 at = vein[i] + (vein[i + 1] - vein[i]) * HashUnit(p.seed, k, 1) +
                        Vec2{0, p.s(10) * (HashUnit(p.seed, k, 2) - 0.5f)};
        const bool gem = k % 5 == 0;
        Ball(p.c, at, p.s(gem ? 5 : 3.5f), gem ? Rgb(0x40a0e0) : Rgb(0xe8b830), p.s(1.2f));
        Dot(p.c, at + Vec2{-p.s(1), -p.s(1.2f)}, p.s(1.3f), Rgb(0xffffff, 0.8f));
    }
    // The pick in the rock, and a coil of rope on a peg.
    Timber(p, p.at(150, 120), p.at(206, 60), p.s(4));
    Poly(p.c, {p.at(130, 96), p.at(152, 116), p.at(172, 150), p.at(160, 118), p.at(176, 106)}, kIron, p.s(2));
    Ball(p.c, p.at(70, 74), p.s(4), kTimber, p.s(1.5f));
    for (int k = 0; k < 3; ++k)
        p.c.Fill(
            BoundsOf(p.at(70, 96), p.at(70, 96), p.s(30)),
            [&](Vec2 q) {
                return std::fabs(SdEllipse(q, p.at(70, 98 + 3 * k), {p.s(14 - k), p.s(24)})) - p.s(2.2f);
            },
            [&](Vec2, float) { return Mix(Rgb(0x9a7a50), Rgb(0xc8a878), k / 2.0f); });
}

void Cobweb(Piece& p) {  // the spider lair's great web, strung across the cell
    const Vec2 m = p.at(128, 120);
    const Color thread = Rgb(0xe8e8f0, 0.7f);
    constexpr int kSpokes = 10;
    Vec2 ends[kSpokes];
    for (int k = 0; k < kSpokes; ++k) {
        const float ang = 2 * kPi * k / kSpokes + 0.2f;
        const float r = p.s(120 + 12 * HashUnit(p.seed, k));
        ends[k] = m + Vec2{std::cos(ang) * r, std::sin(ang) * r * 0.95f};
        Line(p.c, m, ends[k], p.s(1.1f), thread);
    }
    for (int ring = 1; ring <= 7; ++ring) {
        const float t = ring / 7.5f;
        for (int k = 0; k < kSpokes; ++k) {
            const Vec2 a = m + (ends[k] - m) * t, b = m + (ends[(k + 1) % kSpokes] - m) * t;
            const Vec2 mid = (a + b) * 0.5f + (m - (a + b) * 0.5f) * 0.12f;  // each strand sags inward
            Line(p.c, a, mid, p.s(0.8f), thread);
            Line(p.c, mid, b, p.s(0.8f), thread);
        }
    }
    // A wrapped thing hangs in it, and its maker above.
    Line(p.c, p.at(170, 120), p.at(176, 150), p.s(0.8f), thread);
    Oval(p.c, p.at(178, 176), {p.s(13), p.s(26)}, Rgb(0xd8d4cc), p.s(2));
    for (int k = 0; k < 6; ++k)
        Line(p.c, p.at(166, 160 + 7 * k), p.at(190, 156 + 7 * k), p.s(0.9f), Rgb(0x9a968e));
    for (float s : {-1.0f, 1.0f})
        for (int k = 0; k < 4; ++k)
            Limb(p.c, p.at(100, 70), p.at(100 + s * (16 + 3 * k), 58 + 8 * k), p.s(1.4f), Rgb(0x2a2026),
                 p.s(0.8f));
    Ball(p.c, p.at(100, 72), p.s(9), Rgb(0x3a2a34), p.s(1.5f));
    Ball(p.c, p.at(100, 60), p.s(5), Rgb(0x3a2a34), p.s(1.2f));
}

// ---- The floor --------------------------------------------------------------

void MineCart(Piece& p) {  // a cart off its rails, still half full of ore
    for (int k = 0; k < 6; ++k)
        RoundBox(p.c, p.at(40 + 36 * k, 248), {p.s(12), p.s(4)}, p.s(1), Darker(kTimber, 0.2f), p.s(1.5f));
    Line(p.c, p.at(10, 242), p.at(246, 242), p.s(2.5f), kIron);
    const float tilt = 0.12f;
    auto at = [&](float x, float y) { return p.at(128, 200) + Rotate(Vec2{p.s(x), p.s(y)}, tilt); };
    for (float x : {-50.0f, 50.0f}) {
        Ball(p.c, at(x, 34), p.s(16), kIron, p.s(2.5f));
        Dot(p.c, at(x, 34), p.s(5), Darker(kIron, 0.4f));
    }
    // The heap of ore over the rim.
    for (int k = 0; k < 9; ++k) {
        const Vec2 q = at(-56 + 14 * k, -34 - 12 * std::sin(kPi * k / 8) - 6 * HashUnit(p.seed, k));
        Ball(p.c, q, p.s(12 + 4 * HashUnit(p.seed, k, 1)), Mix(kRockDark, kRock, HashUnit(p.seed, k, 2)),
             p.s(2));
        if (k % 3 == 1) Dot(p.c, q + Vec2{p.s(3), -p.s(3)}, p.s(2.5f), Rgb(0xe8b830));
    }
    Poly(p.c, {at(-76, -34), at(76, -34), at(62, 26), at(-62, 26)}, Rgb(0x6a5040), p.s(3));
    for (float y : {-22.0f, 14.0f}) Line(p.c, at(-72, y), at(72, y), p.s(2.5f), kIron);
    for (float x : {-40.0f, 0.0f, 40.0f})
        Line(p.c, at(x, -30), at(x * 0.92f, 22), p.s(1), Darker(kTimber, 0.45f));
    // A plank knocked off its side.
    Timber(p, p.at(196, 238), p.at(240, 222), p.s(5));
}

void Bones(Piece& p) {  // what is left of an explorer: bones, his helmet and his pick
    Timber(p, p.at(40, 240), p.at(112, 200), p.s(4));
    Poly(p.c, {p.at(100, 188), p.at(118, 196), p.at(138, 222), p.at(124, 200), p.at(136, 188)}, kIron,
         p.s(2));
    const Vec2 bones[][2] = {{{120, 236}, {200, 226}},
                             {{140, 244}, {214, 248}},
                             {{96, 246}, {150, 230}},
                             {{176, 236}, {230, 214}}};
    for (const auto& b : bones) {
        const Vec2 a = p.at(b[0].x, b[0].y), e = p.at(b[1].x, b[1].y);
        Limb(p.c, a, e, p.s(4), kBone, p.s(2));
        Ball(p.c, a, p.s(6), kBone, p.s(1.5f));
        Ball(p.c, e, p.s(6), kBone, p.s(1.5f));
    }
    for (int k = 0; k < 4; ++k)
        Limb(p.c, p.at(180, 200 + 6 * k), p.at(214, 196 + 8 * k), p.s(2.5f), Darker(kBone, 0.08f), p.s(1.2f));
    // The skull, still in its helmet, the lamp on it dark.
    const Vec2 skull = p.at(150, 206);
    RoundBox(p.c, skull + Vec2{0, p.s(16)}, {p.s(12), p.s(8)}, p.s(3), Darker(kBone, 0.06f), p.s(2));
    Ball(p.c, skull, p.s(20), kBone, p.s(2));
    for (float s : {-1.0f, 1.0f})
        Oval(p.c, skull + Vec2{s * p.s(8), p.s(3)}, {p.s(6), p.s(7)}, Rgb(0x2a2018), 0);
    Poly(p.c, {skull + Vec2{0, p.s(10)}, skull + Vec2{-p.s(3), p.s(15)}, skull + Vec2{p.s(3), p.s(15)}},
         Rgb(0x2a2018), 0);
    p.c.Shape(
        BoundsOf(skull, skull, p.s(30)),
        [&](Vec2 q) {
            return std::max(SdCircle(q, skull + Vec2{0, p.s(2)}, p.s(24)), q.y - (skull.y - p.s(4)));
        },
        Rgb(0xc8a030), p.s(2.5f), Ink());
    RoundBox(p.c, skull + Vec2{0, -p.s(4)}, {p.s(30), p.s(4)}, p.s(2), Rgb(0xb08a28), p.s(2));
    Ball(p.c, skull + Vec2{0, -p.s(16)}, p.s(6), Rgb(0x9a9a88), p.s(1.5f));
}

// ---- The boulder ------------------------------------------------------------

// The boulder the idol's trap lets fall, drawn 1.95 tiles wide and turned as
// it rolls: a round rock filling the cell, not darkened, since it is in play.
void Boulder(Canvas& c, CellArea a, uint32_t seed) {
    const Vec2 m{a.x + 128.0f, a.y + 128.0f};
    const Box box{int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)};
    c.SetClip(box);
    auto shape = [=](Vec2 q) {
        const Vec2 d = q - m;
        const float ang = std::atan2(d.y, d.x);
        return Length(d) - 104.0f * (1.0f + 0.03f * std::sin(ang * 5 + 1.0f) + 0.02f * std::sin(ang * 9));
    };
    c.Fill(
        box, [&](Vec2 q) { return shape(q) - 5.0f; }, [](Vec2, float) { return Ink(); });
    c.Fill(box, shape, [&](Vec2 q, float d) {
        const float n = Fbm(seed, (q.x - a.x) / 34.0f, (q.y - a.y) / 34.0f, 5);
        const float r = Length(q - m) / 104.0f;
        Color col = Mix(Darker(kRock, 0.25f), Lighter(kRock, 0.2f), n);
        col = Scale(col, 1.05f - 0.3f * r * r);  // round: darker toward the rim all round
        if (d > -6.0f) col = Darker(col, 0.2f);
        return col;
    });
    // Cracks and chips over its face.
    for (int k = 0; k < 5; ++k) {
        Vec2 q = m + Vec2{(HashUnit(seed, k) - 0.5f) * 120.0f, (HashUnit(seed, k, 1) - 0.5f) * 120.0f};
        float ang = 2 * kPi * HashUnit(seed, k, 2);
        for (int step = 0; step < 4; ++step) {
            const Vec2 next = Polar(q, ang, 12.0f + 8.0f * HashUnit(seed, k, 10 + step));
            if (Length(next - m) < 96.0f) Line(c, q, next, 1.4f, Darker(kRockDark, 0.35f));
            q = next;
            ang += (HashUnit(seed, k, 20 + step) - 0.5f) * 1.3f;
        }
    }
    for (int k = 0; k < 7; ++k) {
        const Vec2 at =
            m + Polar(Vec2{0, 0}, 2 * kPi * HashUnit(seed, k, 30), 20.0f + 66.0f * HashUnit(seed, k, 31));
        Oval(c, at, {7.0f + 5.0f * HashUnit(seed, k, 32), 5.0f}, Darker(kRock, 0.3f), 0);
        Dot(c, at + Vec2{-2.0f, -2.0f}, 2.5f, WithAlpha(kRockLight, 0.6f));
    }
    c.ResetClip();
}

// ---- The pictures behind the altars (512 pixels, four cells) ----------------

// A carved slab with a frame of glyphs.
void Slab(Piece& p, Box area) {
    const Vec2 m = p.at((area.x0 + area.x1) * 0.5f, (area.y0 + area.y1) * 0.5f);
    const Vec2 half{p.s((area.x1 - area.x0) * 0.5f), p.s((area.y1 - area.y0) * 0.5f)};
    Rock(
        p, [&](Vec2 q) { return SdBox(q, m, half, p.s(8)); }, Mix(kRock, kRockLight, 0.3f), 24);
    p.c.Fill(
        BoundsOf(m - half, m + half, 1),
        [&](Vec2 q) {
            return std::fabs(SdBox(q, m, half - Vec2{p.s(16), p.s(16)}, p.s(4))) - p.s(1.5f);
        },
        [](Vec2, float) { return WithAlpha(kRockDark, 0.9f); });
    for (int k = 0; k < 24; ++k) {
        const float t = (k + 0.5f) / 24.0f;
        for (float y : {float(area.y0) + 8.0f, float(area.y1) - 8.0f}) {
            const Vec2 at = p.at(area.x0 + 14 + (area.x1 - area.x0 - 28) * t, y);
            if (k % 3 == 0)
                Dot(p.c, at, p.s(2.5f), kRockDark);
            else
                Line(p.c, at - Vec2{p.s(3), p.s(3)}, at + Vec2{p.s(3), p.s(3) * (k % 2 ? 1 : -1)}, p.s(1.2f),
                     kRockDark);
        }
    }
}

// The many-armed goddess over the sacrifice altar: arms fanned round her
// head, a third eye, a necklace of skulls, red ochre in the grooves.
void Goddess(Piece& p) {
    Slab(p, {16, 12, 240, 250});
    const Color face = Mix(kRock, kRockLight, 0.55f);
    const Vec2 head = p.at(128, 92);
    for (int k = 0; k < 4; ++k)
        for (float s : {-1.0f, 1.0f}) {
            const float ang = -kPi / 2 + s * (0.55f + 0.42f * k);
            const Vec2 shoulder = p.at(128 + s * 20, 150);
            const Vec2 elbow = shoulder + Vec2{std::cos(ang), std::sin(ang)} * p.s(44);
            const Vec2 hand = elbow + Vec2{std::cos(ang - s * 0.5f), std::sin(ang - s * 0.5f)} * p.s(34);
            Limb(p.c, shoulder, elbow, p.s(6), face, p.s(1.5f));
            Limb(p.c, elbow, hand, p.s(5), face, p.s(1.5f));
            Ball(p.c, hand, p.s(7), face, p.s(1.5f));
            if (k == 1)
                Line(p.c, hand, hand + Vec2{std::cos(ang), std::sin(ang)} * p.s(22), p.s(2),
                     kIron);  // a blade
        }
    Poly(p.c, {p.at(98, 134), p.at(158, 134), p.at(144, 184), p.at(170, 238), p.at(86, 238), p.at(112, 184)},
         face, p.s(2));
    for (int k = 0; k < 4; ++k)
        Line(p.c, p.at(112 + 11 * k - 2, 196), p.at(98 + 20 * k, 234), p.s(1.2f), WithAlpha(kRockDark, 0.8f));
    Ball(p.c, head, p.s(30), face, p.s(2));
    // Crown, eyes, the third eye, tongue out.
    for (int i = -2; i <= 2; ++i)
        Poly(p.c,
             {p.at(128 + 12 * i - 6, 66), p.at(128 + 12 * i, 44 - 6 * (i == 0)), p.at(128 + 12 * i + 6, 66)},
             face, p.s(1.5f));
    for (float s : {-1.0f, 1.0f}) {
        Oval(p.c, p.at(128 + s * 11, 92), {p.s(7), p.s(4)}, kRockDark, p.s(1));
        Dot(p.c, p.at(128 + s * 11, 92), p.s(2), WithAlpha(kOchre, 0.9f));
    }
    Oval(p.c, p.at(128, 76), {p.s(4), p.s(6)}, kOchre, p.s(1));
    RoundBox(p.c, p.at(128, 110), {p.s(10), p.s(3)}, p.s(2), kRockDark, 0);
    Poly(p.c, {p.at(122, 110), p.at(134, 110), p.at(128, 128)}, kOchre, p.s(1.2f));
    for (int i = -3; i <= 3; ++i) {
        const Vec2 at = p.at(128 + 9 * i, 146 + 0.8f * i * i);
        Ball(p.c, at, p.s(4.5f), kBone, p.s(1));
        Dot(p.c, at + Vec2{-p.s(1.5f), 0}, p.s(1), kRockDark);
        Dot(p.c, at + Vec2{p.s(1.5f), 0}, p.s(1), kRockDark);
    }
    Glow(p.c, p.at(128, 230), p.s(70), Rgb(0xc03020, 0.3f));  // old blood on the foot of the slab
}

// The shrine round the idol's altar: a stepped niche where the idol sits,
// serpent columns at its sides and a sun over it.
void Shrine(Piece& p) {
    Slab(p, {24, 20, 232, 256});
    const Color face = Mix(kRock, kRockLight, 0.45f);
    // The niche, dark, with stepped jambs.
    for (int k = 2; k >= 0; --k)
        RoundBox(p.c, p.at(128, 200 - 6 * k), {p.s(48 + 10 * k), p.s(60 + 6 * k)}, p.s(4),
                 k ? Darker(face, 0.1f * k) : Rgb(0x241a12), p.s(2));
    // A serpent up each side, its head over the niche.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 prev = p.at(128 + s * 92, 250);
        for (int k = 1; k <= 14; ++k) {
            const float t = k / 14.0f;
            const Vec2 next = p.at(128 + s * (92 + 10 * std::sin(t * 3 * kPi)), 250 - 170 * t);
            Limb(p.c, prev, next, p.s(9 - 3 * t), face, p.s(1.5f));
            prev = next;
        }
        Oval(p.c, prev + Vec2{-s * p.s(8), -p.s(4)}, {p.s(14), p.s(9)}, face, p.s(1.5f));
        Dot(p.c, prev + Vec2{-s * p.s(10), -p.s(7)}, p.s(2), kRockDark);
        Line(p.c, prev + Vec2{-s * p.s(20), -p.s(2)}, prev + Vec2{-s * p.s(28), p.s(2)}, p.s(1.2f), kOchre);
    }
    // The sun over the niche.
    const Vec2 sun = p.at(128, 70);
    for (int k = 0; k < 12; ++k) {
        const float ang = 2 * kPi * k / 12.0f;
        Taper(p.c, sun + Vec2{std::cos(ang), std::sin(ang)} * p.s(22),
              sun + Vec2{std::cos(ang), std::sin(ang)} * p.s(40), p.s(6), p.s(1), face, p.s(1.2f));
    }
    Ball(p.c, sun, p.s(24), face, p.s(2));
    Ball(p.c, sun, p.s(14), Mix(face, Rgb(0xe8b830), 0.35f), p.s(1.5f));
    Dot(p.c, sun, p.s(4), kRockDark);
}

}  // namespace

// The portal round the room's exit door after the last mines level: heavy
// timbers set in the rock, a lamp lit beside them, and the way on glowing
// green with the jungle it leads to, roots hanging in over the lintel.
void WayOn(Piece& p) {
    Rock(
        p,
        [&](Vec2 q) {
            return Outcrop(q, p.at(128, 134), {p.s(122), p.s(118)}, p.seed);
        },
        kRockDark);
    const Vec2 mouth = p.at(128, 150);
    p.c.Fill(
        BoundsOf(mouth, mouth, p.s(86)),
        [&](Vec2 q) {
            return SdBox(q, p.at(128, 160), {p.s(64), p.s(84)}, p.s(10));
        },
        [&](Vec2 q, float d) {
            const float depth = std::clamp(-d / p.s(40), 0.0f, 1.0f);
            return Mix(Rgb(0x14200e), Rgb(0x5aa040), 0.25f + 0.6f * depth * (1.0f - (q.y - p.a.y) / p.a.h));
        });
    Glow(p.c, p.at(128, 150), p.s(70), Rgb(0x8ae070, 0.35f));
    // Leaves of the jungle seen through it.
    for (int k = 0; k < 7; ++k) {
        const Vec2 at = p.at(86 + 84 * HashUnit(p.seed, k, 1), 100 + 120 * HashUnit(p.seed, k, 2));
        TurnedOval(p.c, at, {p.s(12), p.s(5)}, HashUnit(p.seed, k, 3) * kPi, Rgb(0x3a7a2a, 0.8f), p.s(1));
    }
    Timber(p, p.at(60, 250), p.at(60, 70), p.s(11));
    Timber(p, p.at(196, 250), p.at(196, 70), p.s(11));
    Timber(p, p.at(40, 62), p.at(216, 62), p.s(12));
    for (int k = 0; k < 5; ++k) {  // roots hanging in over the lintel
        const float x = 78 + 25 * k;
        Line(p.c, p.at(x, 70), p.at(x + 6 * std::sin(k * 1.7f), 96 + 14 * HashUnit(p.seed, k, 4)), p.s(2),
             Rgb(0x5a4a2a));
    }
    // A lamp hung on the post, lit.
    Line(p.c, p.at(222, 80), p.at(222, 100), p.s(1), Ink());
    Glow(p.c, p.at(222, 112), p.s(26), Rgb(0xffc060, 0.5f));
    RoundBox(p.c, p.at(222, 112), {p.s(7), p.s(9)}, p.s(2), Rgb(0xffe08a), p.s(2));
    RoundBox(p.c, p.at(222, 102), {p.s(8), p.s(2)}, p.s(1), kIron, p.s(1.5f));
}

bool PaintMinesDecor(const TextureFile& file, Canvas& canvas) {
    if (file.name != "minesmallbg.png") return false;
    const uint32_t seed = SeedOf("minesmallbg.png");
    Paint(canvas, Cell(0), seed + 0, Adit);
    Paint(canvas, Cell(1), seed + 1, Fossils);
    Paint(canvas, Cell(2), seed + 2, OreVein);
    Paint(canvas, Cell(3), seed + 3, Cobweb);
    Paint(canvas, Cell(4), seed + 4, WayOn);
    Paint(canvas, Cell(5), seed + 5, MineCart);
    Paint(canvas, Cell(6), seed + 6, Bones);
    Boulder(canvas, Cell(7), seed + 7);
    Paint(canvas, {0, 512, 512, 512}, seed + 8, Shrine);
    Paint(canvas, {512, 512, 512, 512}, seed + 10, Goddess);
    return true;
}

}  // namespace datagen
