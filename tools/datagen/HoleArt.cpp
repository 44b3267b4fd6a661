// The holes torn through the caves (holes.png, 320-pixel cells): 0 the hole
// the worm bursts through the back wall (drawn 4 x 4 tiles where it comes
// out), 2 the same hole in the ice caves, 1 the hole in the ceiling the
// idol's boulder falls from (4.5 x 4.5 tiles over the idol). Each is a
// ragged dark opening with a broken rim and cracks running out into the
// rock, fading to nothing before the cell's edges, since it lies over the
// back wall.
#include "tools/datagen/HoleArt.h"

#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct HoleLook {
    Color rim, dark;
    float radius;  // of the opening, in pixels
    bool ice;
};

// The opening's edge: a circle broken into jagged teeth.
float Opening(Vec2 q, Vec2 m, float r, uint32_t seed) {
    const Vec2 d = q - m;
    const float ang = std::atan2(d.y, d.x) + kPi;
    const int teeth = 17;
    const float k = ang / (2 * kPi) * teeth;
    const int i = int(k) % teeth;
    const float t = k - std::floor(k);
    const float a = HashUnit(seed, i), b = HashUnit(seed, (i + 1) % teeth);
    const float jag = (a + (b - a) * t) * 0.22f + 0.08f * std::fabs(t - 0.5f);
    return Length(d) - r * (0.86f + jag);
}

void Hole(Canvas& c, Vec2 o, const HoleLook& look, uint32_t seed) {
    const Vec2 m = o + Vec2{160, 160};
    const Box cell{int(o.x), int(o.y), int(o.x) + 320, int(o.y) + 320};
    c.SetClip(cell);
    // Cracks running out into the rock round it.
    for (int k = 0; k < 9; ++k) {
        float ang = 2 * kPi * (k + HashUnit(seed, k, 1)) / 9.0f;
        Vec2 q = m + Vec2{std::cos(ang), std::sin(ang)} * look.radius * 0.9f;
        float width = 3.0f;
        for (int step = 0; step < 5; ++step) {
            const Vec2 next = Polar(q, ang, 12.0f + 10.0f * HashUnit(seed, k, 10 + step));
            if (Length(next - m) > 150.0f) break;
            Line(c, q, next, width, Rgb(0x120c08, 0.8f));
            if (look.ice)
                Line(c, q + Vec2{1.5f, 1.5f}, next + Vec2{1.5f, 1.5f}, width * 0.4f, Rgb(0xe0f6ff, 0.6f));
            q = next;
            ang += (HashUnit(seed, k, 20 + step) - 0.5f) * 1.2f;
            width *= 0.75f;
        }
    }
    // The broken rim: rock pushed out round the opening, its lip lit.
    c.Fill(
        cell, [&](Vec2 q) { return Opening(q, m, look.radius * 1.3f, seed + 7); },
        [&](Vec2 q, float d) {
            const float n = Fbm(seed, q.x / 14.0f, q.y / 14.0f, 4);
            Color col = Mix(Darker(look.rim, 0.35f), look.rim, n);
            const float fade = std::clamp(-d / 18.0f, 0.0f, 1.0f);
            return WithAlpha(col, fade * 0.9f);
        });
    c.Fill(
        cell, [&](Vec2 q) { return Opening(q, m, look.radius, seed) - 4.0f; },
        [](Vec2, float) { return Ink(); });
    // The dark beyond, deepest in its middle.
    c.Fill(
        cell, [&](Vec2 q) { return Opening(q, m, look.radius, seed); },
        [&](Vec2 q, float) {
            const float r = Length(q - m) / look.radius;
            return Mix(look.dark, Rgb(0x020202), std::clamp(1.0f - r, 0.0f, 1.0f));
        });
    // Lumps of broken rock caught on the rim.
    for (int k = 0; k < 7; ++k) {
        const float ang = 2 * kPi * HashUnit(seed, k, 40);
        const Vec2 at =
            m + Vec2{std::cos(ang), std::sin(ang)} * look.radius * (0.95f + 0.1f * HashUnit(seed, k, 41));
        Ball(c, at, 6.0f + 6.0f * HashUnit(seed, k, 42), Mix(look.rim, Rgb(0xffffff), look.ice ? 0.3f : 0.0f),
             2.0f);
    }
    if (look.ice)
        for (int k = 0; k < 4; ++k) {
            const float x =
                m.x - look.radius * 0.7f + look.radius * 1.1f * (k + HashUnit(seed, k, 51)) / 4.0f;
            const float top =
                m.y - std::sqrt(std::max(0.0f, look.radius * look.radius - (x - m.x) * (x - m.x))) * 0.9f;
            Poly(c, {{x - 3.5f, top}, {x + 3.5f, top}, {x + 1, top + 8 + 12 * HashUnit(seed, k, 50)}},
                 Rgb(0xd0f0ff, 0.95f), 1.2f);
        }
    c.ResetClip();
}

}  // namespace

bool PaintHoles(const TextureFile& file, Canvas& canvas) {
    if (file.name != "holes.png") return false;
    const uint32_t seed = SeedOf(file.name.c_str());
    Hole(canvas, {0, 0}, {Rgb(0x7a6450), Rgb(0x1a120c), 96.0f, false}, seed);
    Hole(canvas, {320, 0}, {Rgb(0x6a5848), Rgb(0x140e0a), 104.0f, false}, seed + 1);
    Hole(canvas, {640, 0}, {Rgb(0x8ab8d8), Rgb(0x0c1a2a), 96.0f, true}, seed + 2);
    return true;
}

}  // namespace datagen
