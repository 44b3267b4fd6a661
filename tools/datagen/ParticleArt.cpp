// The particle cells of effects.png and effectsbig.png, one painter for each
// cell an effect draws. A particle is drawn small (a quarter of a tile to a
// tile for most), often tinted, spun or stretched along its flight, and many
// are drawn additively: so the cells are soft shapes with alpha edges and no
// hard outline (the heart and the bone, drawn on their own, keep the sprites'
// ink), and a cell that an effect tints is painted near white.
#include "tools/datagen/ParticleArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// A cell in its own units: 64 across whatever its pixel size, (0, 0) at its
// centre, y down.
struct Cell {
    CellArea a;
    float u;
    explicit Cell(CellArea area) : a(area), u(area.w / 64.0f) {}
    Vec2 At(Vec2 q) const { return {a.x + (q.x + 32) * u, a.y + (q.y + 32) * u}; }
    float R(float r) const { return r * u; }
};

// Blends f(q) over every pixel of the cell, q in cell units.
template <class F>
void Pixels(Canvas& c, const Cell& k, F f) {
    for (int y = int(k.a.y); y < int(k.a.y + k.a.h); ++y)
        for (int x = int(k.a.x); x < int(k.a.x + k.a.w); ++x) {
            const Vec2 q{(x + 0.5f - k.a.x) / k.u - 32, (y + 0.5f - k.a.y) / k.u - 32};
            const Color col = f(q);
            if (col.a > 0.001f) c.Blend(x, y, col, 1.0f);
        }
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Cover of a shape at signed distance d, fading in over w units inside it.
float Ramp(float d, float w) {
    return Clamp01(-d / w);
}
float Smooth(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// 1 at the centre of an ellipse turned by angle, 0 on its rim and outside.
float Spindle(Vec2 q, Vec2 r, float angle = 0) {
    const Vec2 p = Rotate(q, -angle);
    return Clamp01(1 - Length(Vec2{p.x / r.x, p.y / r.y}));
}
// A thin ray from the centre, w wide at its root and narrowing to its tip.
float Ray(Vec2 q, float angle, float length, float w) {
    const Vec2 p = Rotate(q, -angle);
    if (p.x < 0 || p.x > length) return 0;
    const float k = p.x / length;
    const float width = w * (1 - k) + 0.4f;
    return Clamp01(1 - std::fabs(p.y) / width) * (1 - 0.6f * k);
}
float Radial(Vec2 q, Vec2 at, float r) {
    const float t = Clamp01(1 - Length(q - at) / r);
    return t * t;
}
std::vector<Vec2> StarPoints(int points, float outer, float inner, float turn, uint32_t seed = 0,
                             float jag = 0) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 ? inner : outer;
        if (jag > 0 && i % 2 == 0) r *= 1 - jag * HashUnit(seed, i);
        const float ang = turn + i * kPi / points;
        pts.push_back({std::cos(ang) * r, std::sin(ang) * r});
    }
    return pts;
}
Color Over(Color top, Color under) {
    const float oa = top.a + under.a * (1 - top.a);
    if (oa <= 0) return {0, 0, 0, 0};
    return {(top.r * top.a + under.r * under.a * (1 - top.a)) / oa,
            (top.g * top.a + under.g * under.a * (1 - top.a)) / oa,
            (top.b * top.a + under.b * under.a * (1 - top.a)) / oa, oa};
}

// A lumpy cloud at q: its cover (0 outside, 1 in its dense middle) and its
// billow (near 1 at the lit top left of each lump, 0 in the folds between
// them). Lumps sit around the centre and melt into each other, the squash
// flattens them, noise roughens the rim without reaching outside the lumps.
struct CloudAt {
    float cover, billow;
};
CloudAt Cloud(Vec2 q, uint32_t seed, int lumps, float spread, float rmin, float rmax, Vec2 squash = {1, 1},
              float rough = 0.3f) {
    const float middle = Clamp01(1 - Length(Vec2{q.x / squash.x, q.y / squash.y}) / (rmax * 1.1f));
    float sum = middle * middle, billow = middle * 0.8f;
    for (int i = 0; i < lumps; ++i) {
        const float ang = i * 2 * kPi / lumps + HashUnit(seed, i) * 0.8f;
        const float dist = spread * (0.45f + 0.55f * HashUnit(seed, i, 1));
        const Vec2 at{std::cos(ang) * dist * squash.x, std::sin(ang) * dist * squash.y};
        const float r = rmin + (rmax - rmin) * HashUnit(seed, i, 2);
        const float t = Clamp01(1 - Length(q - at) / r);
        sum += t * t * 0.9f;
        billow = std::max(billow, Clamp01(1 - Length(q - at + Vec2{0.15f, 0.2f} * r) / (r * 0.95f)));
    }
    float cover = Clamp01(sum * 1.4f);
    if (cover > 0) {
        const float n = Fbm(seed, q.x / 7 + 11, q.y / 7 + 5) - 0.5f;
        cover = Clamp01(cover + n * rough * std::min(1.0f, cover * 4));
        billow = Clamp01(billow + n * 0.3f);
    }
    return {cover, billow};
}
// A cloud painted: its billows lit from the top left, the folds and the
// underside shaded, its rim soft.
void PaintCloud(Canvas& c, const Cell& k, uint32_t seed, int lumps, float spread, float rmin, float rmax,
                Color light, Color shade, float alpha, Vec2 squash = {1, 1}) {
    Pixels(c, k, [&](Vec2 q) {
        const CloudAt at = Cloud(q, seed, lumps, spread, rmin, rmax, squash);
        if (at.cover <= 0) return Color{0, 0, 0, 0};
        const float lit = Clamp01(0.2f + 0.7f * at.billow - q.y / 80);
        Color col = Mix(shade, light, lit);
        col.a = alpha * Smooth(0.0f, 0.5f, at.cover);
        return col;
    });
}

// A clear bubble: a faint inside, a brighter rim and a shine at the top left.
void Bubble(Canvas& c, const Cell& k, Color rim, Color inside, float radius) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q);
        const float d = r - radius;
        const float in = Ramp(d, 1.2f);
        Color fill = inside;
        fill.a = inside.a * in * (0.25f + 0.75f * (r / radius) * (r / radius));
        Color edge = rim;
        edge.a = rim.a * Clamp01(1 - std::fabs(d + 1.6f) / 2.2f);
        return Over(edge, fill);
    });
    Pixels(c, k, [&](Vec2 q) {
        // The shine: a small crescent and a dot.
        const float arc = Clamp01(1 - std::fabs(Length(q) - radius * 0.7f) / 1.6f);
        const float ang = std::atan2(q.y, q.x);
        const float side = Clamp01(1 - std::fabs(ang + 2.3f) / 0.55f);
        const float dot = Ramp(Length(q - Vec2{radius * 0.28f, -radius * 0.55f}) - radius * 0.1f, 1.0f);
        return Rgb(0xffffff, std::max(arc * side, dot) * 0.95f);
    });
}

// A streak for a particle that flies along its length: a hot core in a
// softer sheath, both pointed at the ends.
void Streak(Canvas& c, const Cell& k, Vec2 r, Color core, Color sheath) {
    Pixels(c, k, [&](Vec2 q) {
        const float outer = Spindle(q, r);
        const float inner = Spindle(q, {r.x * 0.8f, r.y * 0.42f});
        Color col = Mix(sheath, core, Smooth(0.0f, 0.6f, inner));
        col.a = Clamp01(outer * 2.2f) * (sheath.a + (core.a - sheath.a) * inner);
        return col;
    });
}

// A twinkle: rays from a bright core.
void Twinkle(Canvas& c, const Cell& k, int rays, float length, float width, float turn, Color ray, Color core,
             float coreRadius, float shortRays = 0) {
    Pixels(c, k, [&](Vec2 q) {
        float v = 0;
        for (int i = 0; i < rays; ++i) {
            const bool minor = shortRays > 0 && i % 2 == 1;
            v = std::max(v, Ray(q, turn + i * 2 * kPi / rays, minor ? length * shortRays : length,
                                minor ? width * 0.6f : width));
        }
        const float g = Radial(q, {0, 0}, coreRadius);
        Color col = Mix(ray, core, Clamp01(g * 1.5f));
        col.a = Clamp01(std::max(v * ray.a, g * core.a * 1.4f));
        return col;
    });
}

// A soft star shape with jagged points (impact bursts).
void Burst(Canvas& c, const Cell& k, int points, float outer, float inner, float turn, uint32_t seed,
           float jag, Color rim, Color middle, Color core) {
    const std::vector<Vec2> pts = StarPoints(points, outer, inner, turn, seed, jag);
    Pixels(c, k, [&](Vec2 q) {
        const float d = SdPolygon(q, pts.data(), int(pts.size()));
        const float a = Ramp(d, 2.0f);
        if (a <= 0) return Color{0, 0, 0, 0};
        const float t = Clamp01(Length(q) / outer);
        Color col = t < 0.45f ? Mix(core, middle, t / 0.45f) : Mix(middle, rim, (t - 0.45f) / 0.55f);
        col.a = a * col.a;
        return col;
    });
}

// --- effects.png -------------------------------------------------------------

// 5, a tongue of flame (a burning body's flames): a teardrop pointing up,
// white-yellow at its root, orange, then red toward its tip.
void FlameTongue(Canvas& c, const Cell& k) {
    const float u = k.u;
    const Vec2 root = k.At({0, 14});
    const Color layers[] = {Rgb(0xd02808, 0.85f), Rgb(0xff7010, 0.9f), Rgb(0xffc040), Rgb(0xfff4c0)};
    for (int i = 0; i < 4; ++i) {
        const float s = 1.0f - i * 0.22f;
        c.Fill(
            {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
            [&](Vec2 p) {
                return SdTaper(p, root + Vec2{0, -4 * u * i}, root + Vec2{0, -40 * u * s}, 13 * u * s,
                               1.5f * u);
            },
            [&](Vec2, float d) {
                return WithAlpha(layers[i], layers[i].a * std::clamp(-d / (3 * u), 0.0f, 1.0f));
            });
    }
}

// 6, a ball of fire (torches, tiki torches, the jetpack, the volcano's
// flung lava, the lava's drips): a round flame with a ragged rim, a white-hot
// core, yellow, orange and a red edge that fades out.
void FireBall(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float ang = std::atan2(q.y, q.x);
        const float rim = 24.0f + 2.0f * std::sin(ang * 5.0f + 0.7f) + 1.5f * std::sin(ang * 9.0f);
        const float t = Clamp01(Length(q) / rim);
        if (t >= 1.0f) return Color{0, 0, 0, 0};
        Color col = t < 0.3f    ? Mix(Rgb(0xfffbe8), Rgb(0xffe070), t / 0.3f)
                    : t < 0.65f ? Mix(Rgb(0xffe070), Rgb(0xff8018), (t - 0.3f) / 0.35f)
                                : Mix(Rgb(0xff8018), Rgb(0xc02008), (t - 0.65f) / 0.35f);
        col.a = Clamp01((1.0f - t) * 3.0f);
        return col;
    });
}

// 11, a puff of smoke (also the faint glow over a flame, the dust of a
// broken crate and the smoke a vanishing body leaves): soft lumps of pale
// grey with no hard edge.
void SmokePuff(Canvas& c, const Cell& k, uint32_t seed) {
    Glow(c, k.At({0, 0}), k.R(26), Rgb(0xe8e4dc, 0.8f));
    for (int i = 0; i < 6; ++i) {
        const float ang = i * 2 * kPi / 6 + HashUnit(seed, i);
        Glow(c, k.At(Vec2{std::cos(ang), std::sin(ang)} * 10), k.R(14 + 5 * HashUnit(seed, i + 7)),
             Rgb(0xf4f0e8, 0.7f));
    }
}

// 33, a soft round glow, warm white, densest in its middle but never solid
// there (the glow of a torch, a bubble's shine, a ghost's mist, the light
// over the volcano's crater, where fifty of them pile up).
void SoftGlow(Canvas& c, const Cell& k) {
    Glow(c, k.At({0, 0}), k.R(30.7f), Rgb(0xfff6ea, 0.7f));
    Glow(c, k.At({0, 0}), k.R(16), Rgb(0xffffff, 0.3f));
}

// 0 and 60, the trail a flying drop leaves: a round glossy drop, blood red
// behind blood, sick green behind a mummy's vomit.
void Drop(Canvas& c, const Cell& k, Color rim, Color body, Color shine) {
    Pixels(c, k, [&](Vec2 q) {
        const float d = Length(Vec2{q.x, q.y * 0.92f}) - 15;
        const float a = Ramp(d, 2.5f);
        if (a <= 0) return Color{0, 0, 0, 0};
        const float t = Clamp01(Length(q - Vec2{-4, -5}) / 20);
        Color col = Mix(body, rim, t * t);
        col.a = a * 0.95f;
        return col;
    });
    Glow(c, k.At({-5, -6}), k.R(6), shine);
}

// 4, the crown of a splash: drops thrown up in a fan over a mound of foam
// (tinted by the splashes that want blue).
void SplashCrown(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        float v = Clamp01(1 - Length(Vec2{q.x / 22, (q.y - 20) / 8}));
        for (int i = 0; i < 7; ++i) {
            const float ang = -kPi / 2 + (i - 3) * 0.34f + (HashUnit(seed, i) - 0.5f) * 0.15f;
            const float len = 20 + 8 * HashUnit(seed, i, 1) - std::fabs(float(i - 3)) * 2;
            const Vec2 from{0, 18};
            const Vec2 tip = Polar(from, ang, len);
            v = std::max(v, Ramp(SdTaper(q, from, tip, 3.5f, 1.2f), 1.5f) * 0.85f);
            v = std::max(v, Ramp(Length(q - Polar(from, ang, len + 5)) - 2.6f, 1.2f));
        }
        Color col = Mix(Rgb(0xc8e0f4), Rgb(0xffffff), Clamp01((20 - q.y) / 40));
        col.a = Clamp01(v * 1.2f) * 0.95f;
        return col;
    });
}

// 12, the flame of a lamp: a short round flame, blue at its root, a yellow
// body and a white heart, in a warm glow.
void LampFlame(Canvas& c, const Cell& k) {
    Glow(c, k.At({0, 0}), k.R(30), Rgb(0xff9030, 0.45f));
    Pixels(c, k, [&](Vec2 q) {
        const float body = Ramp(SdTaper(q, {0, 10}, {0, -22}, 13, 1.5f), 3.0f);
        const float heart = Ramp(SdTaper(q, {0, 11}, {0, -8}, 7, 1.5f), 3.0f);
        const float root = Radial(q, {0, 20}, 9);
        Color col = Mix(Rgb(0xffa020), Rgb(0xffe890), Clamp01((10 - q.y) / 30));
        col.a = body * 0.95f;
        col = Over(WithAlpha(Rgb(0xfffbe8), heart), col);
        return Over(WithAlpha(Rgb(0x4070ff), root * 0.7f), col);
    });
}

// 24 and 25, the title's torch: the flame a struck match flares into and the
// torch then carries, its two flicker frames leaning and licking apart (the
// screen picks one at random each step and mirrors it at random).
void TorchFlame(Canvas& c, const Cell& k, int flicker) {
    const float lean = flicker ? 5.0f : -3.0f, reach = flicker ? -26.0f : -22.0f;
    Glow(c, k.At({0, 4}), k.R(28), Rgb(0xff8a28, 0.4f));
    Pixels(c, k, [&](Vec2 q) {
        const float sway = lean * Clamp01((16 - q.y) / 40);
        const Vec2 p{q.x - sway, q.y};
        const float body = Ramp(SdTaper(p, {0, 16}, {0, reach}, 14, 1.0f), 3.0f);
        const float heart = Ramp(SdTaper(p, {0, 16}, {0, reach * 0.45f}, 7, 1.0f), 3.0f);
        Color col = Mix(Rgb(0xe03a0a), Rgb(0xffc030), Clamp01((18 - q.y) / 34));
        col.a = body * 0.95f;
        col = Over(WithAlpha(Rgb(0xfff6d0), heart), col);
        // A tongue licking off the side the flame leans to.
        const float tongue =
            Ramp(SdTaper(q, {lean * 1.2f, -4}, {lean * 2.6f, reach - 4}, 4, 0.8f), 2.0f) * 0.9f;
        return Over(WithAlpha(Rgb(0xff9a20), tongue * (1 - body)), col);
    });
}

// 16, the mist round a ghost: a curling wisp of pale blue-white.
void MistWisp(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        float v = 0;
        for (int i = 0; i < 40; ++i) {
            const float s = i / 39.0f;
            const float ang = -0.6f + s * 4.2f;
            const float r = 20 - 13 * s;
            const Vec2 at{std::cos(ang) * r, std::sin(ang) * r * 0.8f};
            v = std::max(v, Radial(q, at, 11 - 5 * s) * (1 - 0.4f * s));
        }
        v *= 0.75f + 0.5f * Fbm(seed, q.x / 6, q.y / 6);
        return Rgb(0xe4ecff, Clamp01(v * 1.6f) * 0.85f);
    });
}

// 17, the ring a spring throws as it launches: a bright pale ring.
void BounceRing(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float d = std::fabs(Length(q) - 22);
        const float ring = Clamp01(1 - d / 4.0f);
        const float haze = Clamp01(1 - d / 10.0f) * 0.35f;
        return Rgb(0xfff6d0, Clamp01(ring * ring * 1.2f + haze));
    });
}

// 19, the buzz round a fly: a faint smudge of dark haze with a few specks.
void FlyHaze(Canvas& c, const Cell& k, uint32_t seed) {
    Glow(c, k.At({0, 0}), k.R(28), Rgb(0x5a6048, 0.8f));
    for (int i = 0; i < 7; ++i) {
        const Vec2 at{(HashUnit(seed, i) - 0.5f) * 32, (HashUnit(seed, i, 1) - 0.5f) * 32};
        Dot(c, k.At(at), k.R(1.6f), Rgb(0x202418, 0.9f));
    }
}

// 21, a teleporter's flash: a violet ring of light round a white heart.
void TeleportBurst(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q);
        const float haze = Radial(q, {0, 0}, 31) * 0.7f;
        const float ring = Clamp01(1 - std::fabs(r - 19) / 5.0f);
        const float core = Radial(q, {0, 0}, 13);
        Color col = Mix(Rgb(0xb050ff), Rgb(0xffd8ff), ring);
        col = Mix(col, Rgb(0xffffff), Clamp01(core * 1.5f));
        col.a = Clamp01(std::max({haze, ring * 0.95f, core}));
        return col;
    });
}

// 22, glitter: a few golden specks, the biggest a little cross of light
// (treasure picked up, a revealed item, the gold city's shine).
void Glitter(Canvas& c, const Cell& k) {
    const Vec2 specks[] = {{-4, -3}, {13, 9}, {-13, 12}, {10, -14}};
    const float sizes[] = {1.0f, 0.55f, 0.45f, 0.4f};
    Pixels(c, k, [&](Vec2 q) {
        float v = 0, core = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = q - specks[i];
            const float s = sizes[i];
            float rays = 0;
            for (int r = 0; r < 4; ++r) rays = std::max(rays, Ray(p, r * kPi / 2, 16 * s, 2.4f * s));
            v = std::max(v, rays);
            core = std::max(core, Radial(p, {0, 0}, 7 * s));
        }
        Color col = Mix(Rgb(0xffc838), Rgb(0xfffbe0), Clamp01(core * 1.6f));
        col.a = Clamp01(std::max(v, core * 1.3f));
        return col;
    });
}

// 26, a bright spark (a rocket's flight, the character room's sparkles): a
// white point in a warm glow with a thin cross of light.
void BrightSpark(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float glow = Radial(q, {0, 0}, 24) * 0.8f;
        const float core = Ramp(Length(q) - 4.5f, 2.0f);
        float flare = 0;
        for (int r = 0; r < 4; ++r) flare = std::max(flare, Ray(q, r * kPi / 2, 30, 1.6f) * 0.8f);
        Color col = Mix(Rgb(0xffd890), Rgb(0xffffff), Clamp01(std::max(core, flare)));
        col.a = Clamp01(std::max({glow, core, flare}));
        return col;
    });
}

// 27 to 29, the stone head's burning blast in its three flickers (the blast
// shows 27 + a draw mod 3 each step): a ragged ball of fire throwing tongues
// outward, turned and reshaped from flicker to flicker. Small, the same cells
// are the fire flecks of a sacrifice, the shards of the blast's own end and
// the bits of a shot bursting.
void BurningBlast(Canvas& c, const Cell& k, int flicker) {
    const float turn = flicker * 2.1f;
    Pixels(c, k, [&](Vec2 q) {
        const float ang = std::atan2(q.y, q.x) + turn;
        const float lick = std::pow(0.5f + 0.5f * std::sin(ang * 5.0f + flicker * 1.3f), 3.0f);
        const float rim = 15.0f + 13.0f * lick + 2.0f * std::sin(ang * 11.0f + flicker);
        const float t = Clamp01(Length(q) / rim);
        if (t >= 1.0f) return Color{0, 0, 0, 0};
        Color col = t < 0.35f  ? Mix(Rgb(0xfffbe0), Rgb(0xffd850), t / 0.35f)
                    : t < 0.7f ? Mix(Rgb(0xffd850), Rgb(0xff7010), (t - 0.35f) / 0.35f)
                               : Mix(Rgb(0xff7010), Rgb(0xb01808), (t - 0.7f) / 0.3f);
        col.a = Clamp01((1.0f - t) * 3.5f);
        return col;
    });
}

// 30, the heart that pops off the HUD when a life is gained: a round red
// heart with the sprites' outline and a shine.
void Heart(Canvas& c, const Cell& k) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 64; ++i) {
        const float t = i * 2 * kPi / 64;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        pts.push_back(k.At({x * 1.45f, (y - 3) * 1.45f}));
    }
    Poly(c, pts, Rgb(0xe02838), k.R(2.2f));
    Glow(c, k.At({-11, -10}), k.R(9), Rgb(0xffc0c0, 0.9f));
    Dot(c, k.At({-12, -11}), k.R(2.6f), Rgb(0xffffff, 0.95f));
}

// 35, the dust thrown off a hit that did no harm: a ring of small puffs.
void PuffRing(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        float v = Radial(q, {0, 0}, 16) * 0.4f;
        for (int i = 0; i < 8; ++i) {
            const float ang = i * kPi / 4 + HashUnit(seed, i) * 0.3f;
            const Vec2 at{std::cos(ang) * 18, std::sin(ang) * 16};
            v = std::max(v, Clamp01(1 - Length(q - at) / (7.5f + 2 * HashUnit(seed, i, 1))));
        }
        Color col = Mix(Rgb(0xb8b0a4), Rgb(0xf8f6f0), Clamp01(0.6f - q.y / 40));
        col.a = Smooth(0.0f, 0.45f, v) * 0.95f;
        return col;
    });
}

// 36, a bright drop (a melting ice ledge's drip, the worm's slime, a tear):
// a round bead of light, drawn along its fall.
void BrightDrop(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float outer = Spindle(q, {28, 15});
        const float core = Spindle(q - Vec2{-4, -3}, {13, 6});
        Color col = Mix(Rgb(0x9cd4ff), Rgb(0xffffff), Clamp01(core * 1.5f));
        col.a = Clamp01(outer * 2.0f) * 0.95f;
        return col;
    });
}

// 37, the flash of a hit: a soft white glow with four faint broad rays.
void HitFlash(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        float rays = 0;
        for (int r = 0; r < 4; ++r) rays = std::max(rays, Ray(q, kPi / 4 + r * kPi / 2, 31, 7) * 0.45f);
        const float glow = Radial(q, {0, 0}, 28);
        return Rgb(0xfff8e8, Clamp01(std::max(rays, glow)));
    });
}

// 40, a snowflake (frost on a frozen body, an ice block's specks, the freeze
// ray's puff, the shine of a journal page to pick up): six branched arms.
void Snowflake(Canvas& c, const Cell& k) {
    Glow(c, k.At({0, 0}), k.R(26), Rgb(0xb8e4ff, 0.55f));
    const Color ice = Rgb(0xf0faff, 0.95f);
    for (int i = 0; i < 6; ++i) {
        const float ang = -kPi / 2 + i * kPi / 3;
        const Vec2 o{0, 0};
        Line(c, k.At(o), k.At(Polar(o, ang, 26)), k.R(1.9f), ice);
        for (float at : {11.0f, 18.0f}) {
            const Vec2 b = Polar(o, ang, at);
            const float len = at < 15 ? 7.0f : 5.0f;
            Line(c, k.At(b), k.At(Polar(b, ang - kPi / 3, len)), k.R(1.4f), ice);
            Line(c, k.At(b), k.At(Polar(b, ang + kPi / 3, len)), k.R(1.4f), ice);
        }
    }
    Dot(c, k.At({0, 0}), k.R(4), Rgb(0xffffff));
}

// 42, the spirit that rises when the dead are called up: a violet wisp of
// flame with a pale heart.
void SpiritWisp(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        const float bend = 4 * std::sin((q.y + 20) / 9);
        const Vec2 p{q.x - bend * Clamp01((14 - q.y) / 40), q.y};
        const float outer = Ramp(SdTaper(p, {0, 12}, {0, -26}, 16, 2), 14.0f);
        const float inner = Ramp(SdTaper(p, {0, 12}, {0, -12}, 7, 2), 6.0f);
        const float n = 0.7f + 0.6f * Fbm(seed, q.x / 6, q.y / 6);
        Color col = Mix(Rgb(0x9030e0), Rgb(0xffc8ff), inner);
        col.a = Clamp01(outer * n) * 0.75f;
        return col;
    });
}

// 43 and 44, the freeze ray's shot (it flickers between the two): an icy blue
// ball with crystal spikes, a white heart.
void FreezeShot(Canvas& c, const Cell& k, float turn) {
    Pixels(c, k, [&](Vec2 q) {
        float spikes = 0;
        for (int i = 0; i < 6; ++i) spikes = std::max(spikes, Ray(q, turn + i * kPi / 3, 29, 5));
        for (int i = 0; i < 6; ++i)
            spikes = std::max(spikes, Ray(q, turn + kPi / 6 + i * kPi / 3, 18, 3) * 0.8f);
        const float glow = Radial(q, {0, 0}, 26);
        const float core = Ramp(Length(q) - 8, 4.0f);
        Color col = Mix(Rgb(0x3890ff), Rgb(0xd8f4ff), Clamp01(spikes + glow * 0.6f));
        col = Mix(col, Rgb(0xffffff), core);
        col.a = Clamp01(std::max({spikes, glow * 1.1f, core}));
        return col;
    });
}

// 45, a bit of bone flung off by the dead: a small white bone with knobbed
// ends and the sprites' outline.
void BoneBit(Canvas& c, const Cell& k) {
    const Vec2 a = k.At({-14, 7}), b = k.At({14, -7});
    const Vec2 side = Rotate(Vec2{0, 1}, std::atan2(b.y - a.y, b.x - a.x)) * k.R(4.2f);
    const float knob = k.R(5.6f), shaft = k.R(3.8f);
    const auto sdf = [=](Vec2 p) {
        float d = SdSegment(p, a, b, shaft);
        for (Vec2 end : {a, b})
            d = std::min({d, SdCircle(p, end + side, knob), SdCircle(p, end - side, knob)});
        return d;
    };
    c.Shape({int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)}, sdf, Rgb(0xeee2c4), k.R(1.6f),
            Ink());
}

// 48 to 50, a force field's beam, one tile of a column (49 flickers with 48,
// 50 is its bright flash): a violet band round a crackling white line, seamless
// from the cell's top to its bottom.
void BeamTile(Canvas& c, const Cell& k, float phase, float bright) {
    const float w = 2 * kPi / 64;
    Pixels(c, k, [&](Vec2 q) {
        const float off = 4.5f * std::sin(q.y * w * 2 + phase) + 2.5f * std::sin(q.y * w * 5 + phase * 2.3f);
        const float off2 = 3.5f * std::sin(q.y * w * 3 + phase * 1.7f + 2);
        const float line = Clamp01(1 - std::fabs(q.x - off) / (1.6f + bright));
        const float line2 = Clamp01(1 - std::fabs(q.x - off2) / 1.2f) * 0.6f;
        const float band = std::exp(-std::fabs(q.x) / (7 + 4 * bright)) * (0.55f + 0.3f * bright);
        const float hot = std::max(line, line2);
        Color col = Mix(Rgb(0xa040ff), Rgb(0xfff0ff), hot);
        col.a = Clamp01(std::max(hot, band));
        return col;
    });
}

// 51 to 53, the laser's shot as it pulses: a green bolt with a white core and
// rings of light running along it.
void LaserBolt(Canvas& c, const Cell& k, int frame) {
    const float len = 24 + 3 * frame;
    Pixels(c, k, [&](Vec2 q) {
        const float sheath = Spindle(q, {len + 6, 11});
        const float core = Spindle(q, {len, 3.2f});
        float rings = 0;
        for (int i = -1; i <= 1; ++i) {
            const float x = i * 14.0f + frame * 4.7f - 4.7f;
            rings = std::max(rings, Clamp01(1 - Length(Vec2{(q.x - x) / 2.2f, q.y / 9})) * 0.8f);
        }
        rings *= Clamp01(sheath * 3);
        Color col = Mix(Rgb(0x30e040), Rgb(0xe8ffe0), Clamp01(core * 2 + rings * 0.6f));
        col.a = Clamp01(std::max({sheath * 1.3f, core * 2, rings}));
        return col;
    });
}

// 56, glass breaking: a white flash with jagged cracks running out of it and
// bits of shard round it.
void Shatter(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        float v = Radial(q, {0, 0}, 14);
        for (int i = 0; i < 8; ++i) {
            const float ang = i * kPi / 4 + HashUnit(seed, i) * 0.5f;
            const Vec2 mid = Polar({0, 0}, ang + (HashUnit(seed, i, 1) - 0.5f) * 0.6f, 14);
            const Vec2 tip = Polar({0, 0}, ang, 27 + 3 * HashUnit(seed, i, 2));
            const float d = std::min(SdSegment(q, {0, 0}, mid, 0.9f), SdSegment(q, mid, tip, 0.6f));
            v = std::max(v, Ramp(d, 1.0f) * 0.95f);
            const Vec2 bit = Polar({0, 0}, ang + kPi / 8, 20 + 6 * HashUnit(seed, i, 3));
            const Vec2 tri[] = {bit + Vec2{-2.5f, 2}, bit + Vec2{0, -3}, bit + Vec2{3, 1.5f}};
            v = std::max(v, Ramp(SdPolygon(q, tri, 3), 1.0f) * 0.9f);
        }
        Color col = Mix(Rgb(0xb0e0ff), Rgb(0xffffff), Clamp01(Radial(q, {0, 0}, 20) * 2));
        col.a = Clamp01(v);
        return col;
    });
}

// 57 to 59, confetti (red, yellow, blue): a little curled strip of paper,
// lighter on its upper face.
void Confetti(Canvas& c, const Cell& k, Color paper, float turn) {
    Pixels(c, k, [&](Vec2 q) {
        Vec2 p = Rotate(q, -turn);
        p.y += 0.025f * p.x * p.x - 3;
        const float d = SdBox(p, {0, 0}, {15, 6}, 1.5f);
        const float a = Ramp(d, 1.2f);
        if (a <= 0) return Color{0, 0, 0, 0};
        Color col = p.y < 0 ? Lighter(paper, 0.35f) : Darker(paper, 0.1f);
        col.a = a;
        return col;
    });
}

// --- effectsbig.png ----------------------------------------------------------

// 0, the mist that creeps over a haunted level: a wide low bank of pale grey,
// thinning out in wisps.
void MistBank(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        const float shape = Clamp01(1 - Length(Vec2{q.x / 31, q.y / 19}));
        const float n = Fbm(seed, q.x / 10, q.y / 5);
        const float v = Clamp01(shape * 1.8f * (0.45f + 0.9f * n) - 0.15f);
        return Rgb(0xdcdee6, Smooth(0.0f, 0.8f, v) * 0.95f);
    });
}

// 1, what rises from a sacrifice: a crimson flame of light with a hot heart.
void SacrificeFlame(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        const float sway = 3 * std::sin(q.y / 7);
        const Vec2 p{q.x - sway * Clamp01((10 - q.y) / 40), q.y};
        const float outer = Ramp(SdTaper(p, {0, 12}, {0, -26}, 17, 3), 9.0f);
        const float inner = Ramp(SdTaper(p, {0, 12}, {0, -8}, 8, 2), 6.0f);
        const float n = 0.85f + 0.3f * Fbm(seed, q.x / 6, q.y / 8);
        Color col = Mix(Rgb(0xc01020), Rgb(0xff8060), inner);
        col = Mix(col, Rgb(0xffe0c8), inner * inner);
        col.a = Clamp01(outer * n);
        return col;
    });
}

// 2, snow falling on an icy level: flakes of several sizes scattered over the
// cell, each a soft white bead.
void Snowfall(Canvas& c, const Cell& k, uint32_t seed) {
    for (int i = 0; i < 14; ++i) {
        const Vec2 at{(HashUnit(seed, i) - 0.5f) * 50, (HashUnit(seed, i, 1) - 0.5f) * 50};
        const float r = 1.1f + 1.9f * HashUnit(seed, i, 2) * HashUnit(seed, i, 3);
        Glow(c, k.At(at), k.R(r * 2.4f), Rgb(0xffffff, 0.5f));
        Dot(c, k.At(at), k.R(r), Rgb(0xf4faff, 0.9f));
    }
}

// 3, a camera's flash: a wide white glow, densest in its middle.
void CameraFlash(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float t = Clamp01(1 - Length(q) / 31);
        return Rgb(0xffffff, Clamp01(std::pow(t, 1.4f) * 1.3f));
    });
}

// 6, the volcano's eruption: a billow of glowing ash, orange in its heart,
// red and dim at its ragged rim (drawn additively, growing as it rises).
void AshBillow(Canvas& c, const Cell& k, uint32_t seed) {
    // Hundreds of these pile up additively in the column, so each is dim and
    // holds almost no blue: the pile glows orange to yellow, never white.
    Pixels(c, k, [&](Vec2 q) {
        const CloudAt at = Cloud(q, seed, 9, 15, 8, 13, {1, 1}, 0.4f);
        if (at.cover <= 0) return Color{0, 0, 0, 0};
        const float heat = Clamp01(at.billow * 0.8f + Radial(q, {0, 2}, 26) * 0.6f);
        Color col = Mix(Rgb(0x2a0802), Rgb(0x8a2808), Smooth(0.0f, 0.7f, heat));
        col = Mix(col, Rgb(0xb05010), Smooth(0.6f, 1.0f, heat) * 0.8f);
        col.a = Smooth(0.0f, 0.7f, at.cover) * 0.4f;
        return col;
    });
}

// 7, the alien queen's pulse: a violet ring wound with spiral arms.
void QueenPulse(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q), ang = std::atan2(q.y, q.x);
        const float ring = Clamp01(1 - std::fabs(r - 24) / 3.5f);
        const float arms =
            Clamp01(std::cos(ang * 3 - r * 0.28f) * 1.6f - 0.6f) * Clamp01(1 - std::fabs(r - 15) / 10);
        const float core = Radial(q, {0, 0}, 12);
        Color col = Mix(Rgb(0x8020d0), Rgb(0xf0c0ff), std::max(ring, core));
        col.a = Clamp01(std::max({ring, arms * 0.8f, core, Radial(q, {0, 0}, 30) * 0.35f}));
        return col;
    });
}

// 8, sand blown over the desert: a streaky haze of warm sand.
void SandHaze(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        const float shape = Clamp01(1 - Length(Vec2{q.x / 31, q.y / 22}));
        const float n = Fbm(seed, q.x / 14, q.y / 3.5f);
        return Rgb(0xe8c888, Clamp01(shape * 2 * n - 0.1f) * 0.9f);
    });
}

// 10, a summoning portal: a red vortex turning round a bright eye.
void Vortex(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q), ang = std::atan2(q.y, q.x);
        const float swirl = std::cos(ang * 4 + std::log(r + 1) * 5.5f);
        const float body = Clamp01(1 - r / 30);
        const float arms = Clamp01(swirl * 0.5f + 0.5f) * body;
        const float eye = Radial(q, {0, 0}, 9);
        Color col = Mix(Rgb(0x600820), Rgb(0xff4050), arms);
        col = Mix(col, Rgb(0xffe0e0), eye);
        col.a = Clamp01(std::max(body * body * 0.6f + arms * 0.5f, eye));
        return col;
    });
}

// 11, the alien queen's blast: a ring of crackling light round a glowing
// centre.
void BlastRing(Canvas& c, const Cell& k, uint32_t seed) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q), ang = std::atan2(q.y, q.x);
        const float wobble = 2.5f * (Fbm(seed, std::cos(ang) * 3 + 5, std::sin(ang) * 3 + 5) - 0.5f) * 2;
        const float ring = Clamp01(1 - std::fabs(r - 23 - wobble) / 3.0f);
        const float halo = Clamp01(1 - std::fabs(r - 23) / 9.0f) * 0.5f;
        const float inside = Radial(q, {0, 0}, 22) * 0.5f;
        Color col = Mix(Rgb(0x50b0ff), Rgb(0xf0fcff), ring);
        col.a = Clamp01(std::max({ring, halo, inside}));
        return col;
    });
}

// 12, the glow of an explosion or a zap: a soft warm white light.
void BlastGlow(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float t = Clamp01(1 - Length(q) / 31);
        Color col = Mix(Rgb(0xffc070), Rgb(0xfffbf0), t);
        col.a = Clamp01(t * t * 1.2f);
        return col;
    });
}

// 14 and 15, the alien queen's aim on her prey (14 the outer mark, 15 the
// inner): a red ring with four barbs pointing in, and a smaller ring of three
// arcs round a dot.
void AimOuter(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q);
        float d = std::fabs(r - 25) - 2.2f;
        for (int i = 0; i < 4; ++i) {
            const float ang = i * kPi / 2;
            const Vec2 tip = Polar({0, 0}, ang, 15), l = Polar({0, 0}, ang - 0.2f, 25),
                       rr = Polar({0, 0}, ang + 0.2f, 25);
            const Vec2 tri[] = {tip, l, rr};
            d = std::min(d, SdPolygon(q, tri, 3));
        }
        const float a = Ramp(d, 1.3f);
        const float halo = Clamp01(1 - std::fabs(r - 25) / 7) * 0.35f;
        Color col = Mix(Rgb(0xff3020), Rgb(0xffb090), Clamp01(-d / 3));
        col.a = Clamp01(std::max(a, halo));
        return col;
    });
}
void AimInner(Canvas& c, const Cell& k) {
    Pixels(c, k, [&](Vec2 q) {
        const float r = Length(q), ang = std::atan2(q.y, q.x);
        const float gap = std::fabs(std::fmod(ang + 2 * kPi, 2 * kPi / 3) - kPi / 3);
        float d = gap < 0.32f ? 1e3f : std::fabs(r - 14) - 1.8f;
        d = std::min(d, r - 3.5f);
        const float a = Ramp(d, 1.2f);
        Color col = Mix(Rgb(0xff4030), Rgb(0xffd0b0), Clamp01(-d / 2.5f));
        col.a = Clamp01(std::max(a, Radial(q, {0, 0}, 8) * 0.6f));
        return col;
    });
}

}  // namespace

bool PaintEffectCell(Canvas& c, CellArea area, int cell, uint32_t seed) {
    const Cell k(area);
    switch (cell) {
        case 0:
            Drop(c, k, Rgb(0x6a0608), Rgb(0xc81820), Rgb(0xff9090, 0.9f));
            return true;
        case 60:
            Drop(c, k, Rgb(0x4a5410), Rgb(0x9aa830), Rgb(0xe8f0a0, 0.9f));
            return true;
        case 1:  // the dust a hard landing or a falling boulder raises: a big tan-grey cloud
            PaintCloud(c, k, seed, 8, 15, 9, 15, Rgb(0xe2d8c6), Rgb(0x9a8c78), 0.9f);
            return true;
        case 2:  // a speck of spray (a splash, the snow off a frosted floor)
            Pixels(c, k, [&](Vec2 q) {
                const float a = Ramp(Length(q) - 13, 4.0f);
                return Mix(Rgb(0xdcecfa, a * 0.95f), Rgb(0xffffff, a * 0.95f), Radial(q, {-4, -4}, 10));
            });
            return true;
        case 3:
            Bubble(c, k, Rgb(0xe0f4ff, 0.95f), Rgb(0x90c8f0, 0.35f), 21);
            return true;
        case 47:  // a bubble in the worm's juices
            Bubble(c, k, Rgb(0xffd0c0, 0.95f), Rgb(0xd05048, 0.4f), 21);
            return true;
        case 4:
            SplashCrown(c, k, seed);
            return true;
        case 5:
            FlameTongue(c, k);
            return true;
        case 6:
            FireBall(c, k);
            return true;
        case 7:  // a pale twinkle (glowing rubble's trail, the points of light round a ghost)
            Twinkle(c, k, 4, 18, 2.4f, 0, Rgb(0xd8ecff, 0.6f), Rgb(0xf4faff, 0.9f), 15);
            return true;
        case 11:
            SmokePuff(c, k, seed);
            return true;
        case 12:
            LampFlame(c, k);
            return true;
        case 13:  // an ember flying from a flame, or a spark of a spell
            Streak(c, k, {17, 10}, Rgb(0xfff4c0), Rgb(0xff7818, 0.85f));
            return true;
        case 14:  // the smoke over a lamp's flame: dense dark grey (drawn very faint)
            PaintCloud(c, k, seed, 6, 12, 10, 15, Rgb(0x6a625c), Rgb(0x38322e), 0.95f);
            return true;
        case 15:  // a drop or a mote (water, lava bubbles, floating dust; tinted brown for mud)
            Pixels(c, k, [&](Vec2 q) {
                const float a = Ramp(Length(q) - 18, 9.0f);
                Color col = Mix(Rgb(0xd4d0cc), Rgb(0xfcfaf6), Clamp01(0.7f - (q.x + q.y) / 40));
                col = Mix(col, Rgb(0xffffff), Radial(q, {-6, -6}, 8));
                col.a = a * 0.85f;
                return col;
            });
            return true;
        case 16:
            MistWisp(c, k, seed);
            return true;
        case 17:
            BounceRing(c, k);
            return true;
        case 18:  // a small cyan twinkle (a spring's ring, a teleporter, a shot breaking)
            Twinkle(c, k, 4, 28, 3.2f, 0, Rgb(0x90fff0, 0.95f), Rgb(0xf0ffff), 11);
            return true;
        case 19:
            FlyHaze(c, k, seed);
            return true;
        case 20:  // a star of light (sacrifice, teleporter, force field): white, a yellow heart
            Twinkle(c, k, 8, 30, 4.5f, -kPi / 2, Rgb(0xfff4c0, 0.95f), Rgb(0xffffff), 13, 0.5f);
            return true;
        case 21:
            TeleportBurst(c, k);
            return true;
        case 22:
            Glitter(c, k);
            return true;
        case 23:  // a spark flying from a blow or a blast
            Streak(c, k, {29, 4}, Rgb(0xffffff), Rgb(0xffc040, 0.9f));
            return true;
        case 24:
        case 25:
            TorchFlame(c, k, cell - 24);
            return true;
        case 26:
            BrightSpark(c, k);
            return true;
        case 27:
        case 28:
        case 29:
            BurningBlast(c, k, cell - 27);
            return true;
        case 30:
            Heart(c, k);
            return true;
        case 31:  // a white streak (shards, splinters, the turret's bolt; tinted for fireworks)
            Streak(c, k, {29, 4.5f}, Rgb(0xffffff), Rgb(0xdce6f4, 0.85f));
            return true;
        case 32:  // the heat that glows in hell's air: a wide faint orange light
            Pixels(c, k, [&](Vec2 q) {
                const float t = Clamp01(1 - Length(q) / 31);
                return Rgb(0xff7a38, t * t * 0.7f);
            });
            return true;
        case 33:
            SoftGlow(c, k);
            return true;
        case 34:  // the sparkle over the HUD's money: a golden four-pointed twinkle
            Twinkle(c, k, 4, 30, 4.0f, 0, Rgb(0xffd840, 0.95f), Rgb(0xfffbe8), 12);
            return true;
        case 35:
            PuffRing(c, k, seed);
            return true;
        case 36:
            BrightDrop(c, k);
            return true;
        case 37:
            HitFlash(c, k);
            return true;
        case 38:  // a hot spark squeezed out of a crushed thing
            Streak(c, k, {27, 2.6f}, Rgb(0xfff0a0), Rgb(0xff5020, 0.9f));
            return true;
        case 39:  // snow thrown off a snowball
            Pixels(c, k, [&](Vec2 q) {
                const float v = Spindle(q, {24, 6}) * (0.7f + 0.6f * Fbm(seed, q.x / 4, q.y / 3));
                return Rgb(0xeaf6ff, Clamp01(v * 2.2f) * 0.95f);
            });
            return true;
        case 40:
            Snowflake(c, k);
            return true;
        case 41:  // the burst of a blow that hurt: an eight-pointed white-yellow star
            Burst(c, k, 8, 29, 13, -kPi / 2, seed, 0.25f, Rgb(0xffb030, 0.9f), Rgb(0xfff090), Rgb(0xffffff));
            return true;
        case 42:
            SpiritWisp(c, k, seed);
            return true;
        case 43:
            FreezeShot(c, k, 0);
            return true;
        case 44:
            FreezeShot(c, k, kPi / 6);
            return true;
        case 45:
            BoneBit(c, k);
            return true;
        case 46:  // the steam over acid: a pale green wisp of vapour
            PaintCloud(c, k, seed, 5, 11, 8, 13, Rgb(0xd8ffc8), Rgb(0x88c070), 0.8f, {0.9f, 1.1f});
            return true;
        case 48:
            BeamTile(c, k, 0.0f, 0.0f);
            return true;
        case 49:
            BeamTile(c, k, 2.1f, 0.0f);
            return true;
        case 50:
            BeamTile(c, k, 4.0f, 1.0f);
            return true;
        case 51:
        case 52:
        case 53:
            LaserBolt(c, k, cell - 51);
            return true;
        case 54:  // the cold glow the freeze ray's shot trails
            Pixels(c, k, [&](Vec2 q) {
                const float t = Clamp01(1 - Length(q) / 31);
                // Many pile up where the shot flew: dim and blue, so the pile
                // stays a cold blue light.
                return Mix(Rgb(0x2050c0, t * t * 0.25f), Rgb(0x80c4ff, t * t * 0.25f), t);
            });
            return true;
        case 55:  // the stars of a blow to the stone head: twelve uneven points
            Burst(c, k, 12, 30, 12, 0.2f, seed, 0.4f, Rgb(0xff8020, 0.9f), Rgb(0xffe060), Rgb(0xffffff));
            return true;
        case 56:
            Shatter(c, k, seed);
            return true;
        case 57:
            Confetti(c, k, Rgb(0xff3860), 0.5f);
            return true;
        case 58:
            Confetti(c, k, Rgb(0xffd830), -0.8f);
            return true;
        case 59:
            Confetti(c, k, Rgb(0x3890ff), 1.9f);
            return true;
        case 61:  // the burst of a stomp that hurt: a six-pointed orange-red star
            Burst(c, k, 6, 27, 14, -kPi / 2, seed, 0.15f, Rgb(0xe03020, 0.9f), Rgb(0xff9040), Rgb(0xfff0c0));
            return true;
        case 62:  // a small puff of dust (a bounce, a cold breath, an arrow's trap, a bullet's hit)
            PaintCloud(c, k, seed, 5, 10, 9, 13, Rgb(0xf0ece6), Rgb(0xa8a49c), 0.9f);
            return true;
        case 63:  // the dust a harmless stomp pushes out to both sides
            PaintCloud(c, k, seed, 6, 16, 7, 11, Rgb(0xeae6de), Rgb(0x9c968c), 0.9f, {1.3f, 0.55f});
            return true;
        default:
            return false;
    }
}

bool PaintBigEffectCell(Canvas& c, CellArea area, int cell, uint32_t seed) {
    const Cell k(area);
    switch (cell) {
        case 0:
            MistBank(c, k, seed);
            return true;
        case 1:
            SacrificeFlame(c, k, seed);
            return true;
        case 2:
            Snowfall(c, k, seed);
            return true;
        case 3:
            CameraFlash(c, k);
            return true;
        case 4:  // the dust a giant hand's slam throws up, heavier toward the ground
            PaintCloud(c, k, seed, 9, 17, 8, 13, Rgb(0xd4c4a8), Rgb(0x807058), 0.9f, {1.25f, 0.75f});
            return true;
        case 6:
            AshBillow(c, k, seed);
            return true;
        case 7:
            QueenPulse(c, k);
            return true;
        case 8:
            SandHaze(c, k, seed);
            return true;
        case 10:
            Vortex(c, k);
            return true;
        case 11:
            BlastRing(c, k, seed);
            return true;
        case 12:
            BlastGlow(c, k);
            return true;
        case 13:  // the smoke drifting through hell: a dark billowing cloud
            PaintCloud(c, k, seed, 9, 15, 10, 15, Rgb(0x7a6a64), Rgb(0x3a2e2c), 0.85f, {1.15f, 0.85f});
            return true;
        case 14:
            AimOuter(c, k);
            return true;
        case 15:
            AimInner(c, k);
            return true;
        default:
            return false;
    }
}

}  // namespace datagen
