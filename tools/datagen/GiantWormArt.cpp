// The giant worm (worm.png, 512-pixel cells): its head seen face on as it
// bursts out of the ground toward the player, a round fleshy maw ringed with
// folds. Cell 3 has the mouth puckered shut; the worm opens it through 2 and
// 1 to 0, wide open with rings of teeth down its throat, and shuts it again.
#include "tools/datagen/GiantWormArt.h"

#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
const Color kFlesh = Rgb(0xc87a70), kFold = Rgb(0x8a4048), kTooth = Rgb(0xf0e8d0);

void WormHead(Canvas& c, Vec2 o, float open, uint32_t seed) {
    const Vec2 m = o + Vec2{256, 256};
    const Box cell{int(o.x), int(o.y), int(o.x) + 512, int(o.y) + 512};
    c.SetClip(cell);
    // The body: rings of flesh, each fold a darker band.
    c.Shape(
        cell, [&](Vec2 p) { return Length(p - m) - 236.0f; }, kFlesh, 6.0f, Ink());
    c.Fill(
        cell, [&](Vec2 p) { return Length(p - m) - 230.0f; },
        [&](Vec2 p, float) {
            const Vec2 d = p - m;
            const float r = Length(d), ang = std::atan2(d.y, d.x);
            const float ring = std::fmod(r + 6.0f * std::sin(ang * 7 + seed % 5), 34.0f) / 34.0f;
            const float n = Fbm(seed, p.x / 22.0f, p.y / 22.0f, 4);
            Color col = Mix(Darker(kFlesh, 0.2f), Lighter(kFlesh, 0.15f), n);
            col = Mix(col, kFold, std::pow(1.0f - std::fabs(ring - 0.5f) * 2.0f, 6.0f) * 0.8f);
            // Lit from the top left, darker toward the rim.
            const float lit = 0.5f - 0.5f * (d.x + d.y) / (230.0f * 1.414f);
            return Scale(col, 0.7f + 0.4f * lit - 0.2f * (r / 230.0f) * (r / 230.0f));
        });
    // Veins over the flesh.
    for (int k = 0; k < 10; ++k) {
        float ang = 2 * kPi * (k + HashUnit(seed, k)) / 10.0f;
        Vec2 q = m + Vec2{std::cos(ang), std::sin(ang)} * 120.0f;
        for (int step = 0; step < 5; ++step) {
            const Vec2 next = q + Vec2{std::cos(ang), std::sin(ang)} * 22.0f;
            if (Length(next - m) > 222.0f) break;
            Line(c, q, next, 2.0f, Rgb(0x7a2a3a, 0.7f));
            q = next;
            ang += (HashUnit(seed, k, step) - 0.5f) * 0.8f;
        }
    }
    const float lips = 150.0f;
    if (open <= 0.0f) {
        // Shut: the lips puckered into a knot of folds.
        Ball(c, m, lips * 0.55f, Darker(kFlesh, 0.1f), 4.0f);
        for (int k = 0; k < 9; ++k) {
            const float ang = 2 * kPi * k / 9.0f;
            Line(c, m + Vec2{std::cos(ang), std::sin(ang)} * 8.0f,
                 m + Vec2{std::cos(ang + 0.3f), std::sin(ang + 0.3f)} * lips * 0.55f, 3.0f, kFold);
        }
        Dot(c, m, 8.0f, Rgb(0x2a0a10));
        c.ResetClip();
        return;
    }
    // Open: thick lips round a throat going down into the dark, rings of
    // teeth pointing inward, the outer ring the biggest.
    const float mouth = lips * (0.35f + 0.65f * open);
    c.Shape(
        cell, [&](Vec2 p) { return Length(p - m) - mouth - 26.0f; }, Darker(kFlesh, 0.05f), 4.0f, Ink());
    c.Fill(
        cell, [&](Vec2 p) { return Length(p - m) - mouth; },
        [&](Vec2 p, float) {
            const float r = Length(p - m) / mouth;
            Color col = Mix(Rgb(0x100206), Rgb(0x6a1a28), r * r);
            if (std::fmod(r * 5.0f, 1.0f) < 0.12f) col = Darker(col, 0.4f);  // the throat's rings
            return col;
        });
    for (int ringIndex = 0; ringIndex < 3; ++ringIndex) {
        const float radius = mouth * (1.0f - 0.3f * ringIndex);
        const int teeth = 18 - 4 * ringIndex;
        const float size = (30.0f - 7.0f * ringIndex) * (0.5f + 0.5f * open);
        for (int k = 0; k < teeth; ++k) {
            const float ang = 2 * kPi * (k + 0.5f * ringIndex) / teeth;
            const Vec2 dir{std::cos(ang), std::sin(ang)};
            const Vec2 side{-dir.y, dir.x};
            const Vec2 base = m + dir * radius;
            Poly(c, {base + side * (size * 0.45f), base - side * (size * 0.45f), base - dir * size * 1.4f},
                 Darker(kTooth, 0.15f * ringIndex), 2.0f);
        }
    }
    // Slime hanging from the upper lip.
    for (int k = 0; k < 4; ++k) {
        const float x = (k - 1.5f) * mouth * 0.4f;
        const float top = -std::sqrt(std::max(0.0f, mouth * mouth - x * x)) + 6.0f;
        Taper(c, m + Vec2{x, top}, m + Vec2{x + 2.0f, top + mouth * (0.2f + 0.15f * HashUnit(seed, k, 7))},
              4.0f, 1.5f, Rgb(0xd8e080, 0.75f), 0);
    }
    c.ResetClip();
}

}  // namespace

bool PaintGiantWorm(const TextureFile& file, Canvas& canvas) {
    if (file.name != "worm.png") return false;
    const uint32_t seed = SeedOf(file.name.c_str());
    const float openness[4] = {1.0f, 0.6f, 0.25f, 0.0f};
    for (int frame = 0; frame < 4; ++frame)
        WormHead(canvas, {float((frame % 2) * 512), float((frame / 2) * 512)}, openness[frame], seed);
    return true;
}

}  // namespace datagen
