// The desert outside the caves, seen in the intro and in the endings: its sky,
// the bands of dunes laid side by side along the horizon (desert.png), the palms
// (deserttrees.png), and on desert2.png the far rock formations, the sand
// mounds in front of the players, the skull by the cave mouth, the moon and
// the stars of the night sky.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.0f * kPi;

// sin (pi t) for t in [0, 1], never below zero, so that its powers stay real.
float Arc(float t) {
    return std::max(0.0f, std::sin(kPi * std::clamp(t, 0.0f, 1.0f)));
}

// A band of dunes filling a 1024-wide strip from its crest line down to its
// foot. The crest repeats over the strip's width (the scenes lay the strips
// edge to edge), so every wave has a whole number of periods.
struct Dunes {
    float crest;         // mean crest height, as a fraction of the strip from its top
    float swell;         // height of the waves, same unit
    int waves[3];        // periods over the width
    float phase[3];
    Color sand, shade;   // lit sand and the sand in a dune's shadow
    float ripples;       // strength of the wind ripples (0 for far bands)
};

float CrestAt(const Dunes& d, float u) {
    // Sharpened sines: a dune rises gently and falls off steeply at its crest.
    float v = 0.0f;
    const float weight[3] = {0.6f, 0.28f, 0.12f};
    for (int k = 0; k < 3; ++k) {
        const float s = std::sin(kTau * d.waves[k] * u + d.phase[k]);
        v += weight[k] * (s + 0.25f * std::sin(2.0f * (kTau * d.waves[k] * u + d.phase[k])));
    }
    return d.crest - d.swell * v;
}

void DuneBand(Canvas& c, Box strip, const Dunes& d, uint32_t seed) {
    const float w = float(strip.x1 - strip.x0), h = float(strip.y1 - strip.y0);
    auto crestY = [&](float x) { return strip.y0 + h * CrestAt(d, (x - strip.x0) / w); };
    c.SetClip(strip);
    c.Fill(
        strip, [&](Vec2 p) { return crestY(p.x) - p.y; },
        [&](Vec2 p, float) {
            const float top = crestY(p.x);
            const float slope = (crestY(p.x + 2.0f) - crestY(p.x - 2.0f)) / 4.0f;
            const float below = (p.y - top) / h;
            // Faces turned to the light (the sun low on the left) are bright, the
            // lee sides in shadow; the shading fades deeper into the band.
            const float lit = std::clamp(0.5f - 2.2f * slope, 0.0f, 1.0f);
            const float fade = std::exp(-below * 5.0f);
            Color col = Mix(d.shade, d.sand, 0.35f + 0.65f * (lit * fade + (1.0f - fade) * 0.55f));
            // Wind ripples: thin wavy lines roughly along the slope.
            if (d.ripples > 0) {
                const float n = TiledFbm(seed, (p.x - strip.x0) / 64.0f, p.y / 64.0f, 16, 3);
                const float r = std::sin(p.y * 0.45f - p.x * 0.02f + n * 9.0f);
                if (r > 0.86f) col = Mix(col, d.shade, d.ripples * (r - 0.86f) / 0.14f);
            }
            const float grain = TiledFbm(seed + 7, (p.x - strip.x0) / 12.0f, p.y / 12.0f, 85, 2);
            return Scale(col, 0.94f + 0.1f * grain);
        });
    // The crest line, inked like every outline of the game, thinner far away.
    const float ink = d.ripples > 0 ? 2.2f : 1.4f;
    c.Fill(
        strip, [&](Vec2 p) { return std::fabs(crestY(p.x) - p.y) - ink; },
        [&](Vec2, float) { return Ink(d.ripples > 0 ? 0.9f : 0.55f); });
    c.ResetClip();
}

// A soft cloud of round puffs, white with a blue-grey underside.
void Cloud(Canvas& c, CellArea a, uint32_t seed) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float u = a.w / 256.0f;
    struct Puff {
        float x, y, r;
    };
    const Puff puffs[] = {{70, 150, 42}, {112, 118, 54}, {160, 128, 46}, {196, 154, 34}, {128, 162, 40}};
    for (const Puff& q : puffs) {
        const Vec2 at{a.x + q.x * u, a.y + q.y * u};
        c.Shape(BoundsOf(at, at, q.r * u), [=](Vec2 p) { return SdCircle(p, at, q.r * u); },
                Rgb(0xf4f6fb), 2.0f * u, Rgb(0x8c98b4, 0.8f), 0.25f);
    }
    // The flat, shaded base.
    c.Fill(
        {int(a.x), int(a.y + 150 * u), int(a.x + a.w), int(a.y + 200 * u)},
        [&](Vec2 p) {
            float d = 1e9f;
            for (const Puff& q : puffs) d = std::min(d, SdCircle(p, {a.x + q.x * u, a.y + q.y * u}, q.r * u - 3 * u));
            return d;
        },
        [&](Vec2 p, float) {
            const float t = std::clamp((p.y - (a.y + 150 * u)) / (40 * u), 0.0f, 1.0f);
            return Rgb(0xb8c2da, 0.55f * t);
        });
    (void)seed;
    c.ResetClip();
}

// A palm: a trunk bending up from the foot of the cell to a crown of fronds.
struct PalmShape {
    float foot, lean, height;  // foot x (fraction of the cell), lean of the top, height (fraction)
    float scale;               // frond and trunk size
    int fronds;
    uint32_t seed;
};

Vec2 Bezier(Vec2 a, Vec2 b, Vec2 c, float t) {
    const float s = 1.0f - t;
    return a * (s * s) + b * (2 * s * t) + c * (t * t);
}

void Frond(Canvas& c, Vec2 base, float angle, float length, float width, Color leaf, uint32_t seed) {
    // The midrib bends down under its own weight the further it reaches out;
    // the leaflets hang from it on both sides, longest in its middle and
    // swept toward its tip.
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const Vec2 tip = base + dir * (length * 0.85f) + Vec2{0, length * 0.75f * std::fabs(dir.x)};
    const Vec2 mid = base + dir * (length * 0.6f) + Vec2{0, -length * 0.18f};
    const Color shade = Mix(leaf, Rgb(0x2a4a20), 0.25f * HashUnit(seed, 1));
    const int leaflets = 11;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 1; i <= leaflets; ++i) {
            const float t = (i - 0.3f * (side > 0)) / (leaflets + 1);
            const Vec2 p = Bezier(base, mid, tip, t);
            const Vec2 q = Bezier(base, mid, tip, std::min(1.0f, t + 0.02f)) - Bezier(base, mid, tip, t - 0.02f);
            const float l = Length(q) + 1e-6f;
            const Vec2 along = q * (1.0f / l), across{-along.y * side, along.x * side};
            const float reach = width * 2.2f * std::sqrt(Arc(t * 1.1f)) *
                                (0.85f + 0.3f * HashUnit(seed, i, side + 2));
            const Vec2 end = p + (across * 0.62f + along * 0.78f) * reach + Vec2{0, reach * 0.25f};
            Taper(c, p, end, width * 0.26f, width * 0.05f, side > 0 ? shade : Darker(shade, 0.12f),
                  std::max(0.8f, width * 0.1f));
        }
    const int steps = 12;
    for (int i = 0; i < steps; ++i) {
        const float t0 = float(i) / steps, t1 = float(i + 1) / steps;
        Taper(c, Bezier(base, mid, tip, t0), Bezier(base, mid, tip, t1), width * 0.28f * (1 - t0) + 0.6f,
              width * 0.28f * (1 - t1) + 0.6f, Darker(leaf, 0.3f), 0.0f);
    }
}

void Palm(Canvas& c, CellArea a, const PalmShape& s) {
    const Vec2 foot{a.x + a.w * s.foot, a.y + a.h};
    const Vec2 top{a.x + a.w * (s.foot + s.lean), a.y + a.h * (1.0f - s.height)};
    const Vec2 bend{(foot.x + top.x) * 0.5f - a.w * s.lean * 0.6f, (foot.y + top.y) * 0.5f};
    const float thick = a.w * 0.055f * s.scale;
    // The trunk in rings, each a little narrower than the one under it.
    const int rings = 14;
    for (int i = 0; i < rings; ++i) {
        const float t0 = float(i) / rings, t1 = float(i + 1) / rings;
        const Vec2 p0 = Bezier(foot, bend, top, t0), p1 = Bezier(foot, bend, top, t1);
        const float r0 = thick * (1.0f - 0.45f * t0), r1 = thick * (1.0f - 0.45f * t1);
        Taper(c, p0, p1, r0, r1, Mix(Rgb(0x8a6238), Rgb(0x6a4626), 0.5f * HashUnit(s.seed, i)), 1.6f);
    }
    // Fronds: a few hanging low behind, the rest spread over them.
    const Color leaf = Mix(Rgb(0x4e8a36), Rgb(0x6eae48), HashUnit(s.seed, 2));
    const float len = a.w * 0.46f * s.scale;
    for (int i = 0; i < s.fronds; ++i) {
        const float f = (i + 0.5f) / s.fronds;
        const float angle = kPi * (0.9f + 1.2f * f) + 0.15f * (HashUnit(s.seed, 10 + i) - 0.5f);  // left, over, right
        const float reach = len * (0.75f + 0.35f * HashUnit(s.seed, 20 + i));
        Frond(c, top, angle, reach, a.w * 0.05f * s.scale, i % 2 ? leaf : Darker(leaf, 0.12f), s.seed + i);
    }
    // Two fronds drooping down at the sides, and the dates under the crown.
    Frond(c, top, kPi * 0.92f, len * 0.9f, a.w * 0.045f * s.scale, Darker(leaf, 0.2f), s.seed + 40);
    Frond(c, top, kPi * 0.08f, len * 0.9f, a.w * 0.045f * s.scale, Darker(leaf, 0.2f), s.seed + 41);
    for (int k = 0; k < 3; ++k)
        Ball(c, top + Vec2{(k - 1) * thick * 0.7f, thick * 0.6f + (k == 1) * thick * 0.3f}, thick * 0.38f,
             Rgb(0x8a4a20), 1.0f);
}

// A low clump of dry grass.
void Tuft(Canvas& c, Vec2 at, float size, Color grass) {
    for (int k = -3; k <= 3; ++k) {
        const float ang = -kPi / 2 + k * 0.28f;
        Taper(c, at, Polar(at, ang, size * (1.0f - 0.1f * std::abs(k))), size * 0.08f, size * 0.02f,
              k % 2 ? grass : Darker(grass, 0.15f), 1.0f);
    }
}

// Far rock formations: sandstone hills with flat tops, striped by their layers.
void Formation(Canvas& c, CellArea a, int kind) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float W = a.w, H = a.h;
    auto P = [&](float x, float y) { return Vec2{a.x + x * W, a.y + y * H}; };
    std::vector<std::vector<Vec2>> shapes;
    switch (kind) {
        case 0:  // a broad mesa
            shapes.push_back({P(0.04f, 1.0f), P(0.14f, 0.55f), P(0.2f, 0.3f), P(0.62f, 0.28f), P(0.7f, 0.5f),
                              P(0.8f, 0.62f), P(0.96f, 1.0f)});
            break;
        case 1:  // a tall butte beside a low one
            shapes.push_back({P(0.5f, 1.0f), P(0.56f, 0.55f), P(0.62f, 0.5f), P(0.86f, 0.5f), P(0.9f, 0.62f),
                              P(0.98f, 1.0f)});
            shapes.push_back({P(0.06f, 1.0f), P(0.16f, 0.28f), P(0.2f, 0.14f), P(0.38f, 0.14f), P(0.42f, 0.3f),
                              P(0.56f, 1.0f)});
            break;
        case 2:  // a natural arch
            shapes.push_back({P(0.04f, 1.0f), P(0.1f, 0.4f), P(0.18f, 0.28f), P(0.8f, 0.3f), P(0.9f, 0.45f),
                              P(0.97f, 1.0f), P(0.72f, 1.0f), P(0.7f, 0.66f), P(0.6f, 0.52f), P(0.46f, 0.5f),
                              P(0.36f, 0.6f), P(0.32f, 1.0f)});
            break;
        default:  // a row of spires
            shapes.push_back({P(0.02f, 1.0f), P(0.1f, 0.5f), P(0.16f, 0.22f), P(0.22f, 0.2f), P(0.26f, 0.5f),
                              P(0.34f, 0.42f), P(0.38f, 0.36f), P(0.46f, 0.4f), P(0.5f, 0.62f), P(0.6f, 0.1f),
                              P(0.66f, 0.08f), P(0.72f, 0.44f), P(0.82f, 0.56f), P(0.98f, 1.0f)});
            break;
    }
    const Color rock = Rgb(0xc88456), dark = Rgb(0x8a4e32);
    for (const auto& pts : shapes) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        const Box b{int(x0) - 3, int(y0) - 3, int(x1) + 3, int(y1) + 3};
        auto sdf = [&](Vec2 p) { return SdPolygon(p, pts.data(), int(pts.size())); };
        c.Fill(b, [&](Vec2 p) { return sdf(p) - 2.0f; }, [&](Vec2, float) { return Ink(0.8f); });
        c.Fill(b, sdf, [&](Vec2 p, float d) {
            // Layers of rock, a lit left face and the shadowed right one.
            const float band = 0.5f + 0.5f * std::sin((p.y - a.y) / H * 38.0f + 2.0f * ValueNoise(kind, p.x / 40.0f, 0));
            const float gx = sdf(Vec2{p.x + 1, p.y}) - sdf(Vec2{p.x - 1, p.y});
            const float rim = std::exp(std::min(d, 0.0f) / 14.0f);
            Color col = Mix(rock, dark, 0.18f * band);
            if (gx > 0.3f) col = Mix(col, dark, 0.45f * rim);
            if (gx < -0.3f) col = Mix(col, Rgb(0xf0b07a), 0.35f * rim);
            const float foot = std::clamp(((p.y - a.y) / H - 0.7f) / 0.3f, 0.0f, 1.0f);
            return Mix(col, Rgb(0xd8aa78), 0.5f * foot);  // sand blown up against the foot
        });
    }
    c.ResetClip();
}

// A mound of sand close to the viewer, dotted with grass and stones.
void Mound(Canvas& c, CellArea a, int kind) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float W = a.w, H = a.h;
    auto crest = [&](float x) {
        const float u = (x - a.x) / W;
        const float hump = kind == 0 ? std::pow(Arc(u), 0.8f) : 0.75f * std::pow(Arc(u), 1.2f) +
                                                                                  0.25f * std::pow(Arc(u * 1.6f), 2.0f);
        return a.y + H * (0.95f - 0.6f * hump);
    };
    c.Fill(
        {int(a.x), int(a.y), int(a.x + W), int(a.y + H)}, [&](Vec2 p) { return crest(p.x) - p.y; },
        [&](Vec2 p, float) {
            const float below = (p.y - crest(p.x)) / H;
            const float slope = (crest(p.x + 2) - crest(p.x - 2)) / 4.0f;
            const float lit = std::clamp(0.5f - 1.5f * slope, 0.0f, 1.0f);
            Color col = Mix(Rgb(0xa87444), Rgb(0xe6b878), lit * std::exp(-below * 4.0f) + 0.2f);
            const float grain = Fbm(kind + 31, p.x / 10.0f, p.y / 10.0f, 2);
            return Scale(col, 0.92f + 0.12f * grain);
        });
    c.Fill(
        {int(a.x), int(a.y), int(a.x + W), int(a.y + H)},
        [&](Vec2 p) { return std::fabs(crest(p.x) - p.y) - 2.5f; }, [&](Vec2, float) { return Ink(); });
    for (int k = 0; k < 6; ++k) {
        const float x = a.x + W * (0.12f + 0.76f * HashUnit(70 + kind, k));
        const float y = crest(x) + 6.0f;
        if (k % 3 == 2)
            Oval(c, {x, y + 4.0f}, {9.0f + 6.0f * HashUnit(80 + kind, k), 6.0f}, Rgb(0x9a8a78), 1.5f);
        else
            Tuft(c, {x, y}, 26.0f + 18.0f * HashUnit(90 + kind, k), Rgb(0x8a9a48));
    }
    c.ResetClip();
}

// The skull of a horned beast half sunk in the sand by the cave mouth.
void HornedSkull(Canvas& c, CellArea a) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float u = a.w / 256.0f;
    auto at = [&](float x, float y) { return Vec2{a.x + x * u, a.y + y * u}; };
    const Color bone = Rgb(0xeee4cc), shade = Rgb(0xb8a888);
    Oval(c, at(128, 236), {110 * u, 16 * u}, Rgb(0xc89a64, 0.9f), 0.0f);  // the sand heaped at its foot
    Taper(c, at(92, 150), at(40, 120), 12 * u, 6 * u, bone, 3 * u);
    Taper(c, at(40, 120), at(30, 80), 6 * u, 2 * u, bone, 3 * u);
    Taper(c, at(164, 150), at(216, 120), 12 * u, 6 * u, bone, 3 * u);
    Taper(c, at(216, 120), at(226, 80), 6 * u, 2 * u, bone, 3 * u);
    c.Shape(
        BoundsOf(at(128, 180), at(128, 180), 70 * u),
        [=](Vec2 p) {
            const Vec2 head[6] = {at(84, 140), at(172, 140), at(160, 200), at(146, 232), at(110, 232), at(96, 200)};
            return SdPolygon(p, head, 6) - 6 * u;
        },
        bone, 3 * u, Ink());
    Oval(c, at(108, 168), {13 * u, 10 * u}, Rgb(0x2a2018), 0.0f);
    Oval(c, at(148, 168), {13 * u, 10 * u}, Rgb(0x2a2018), 0.0f);
    Oval(c, at(120, 214), {4 * u, 6 * u}, shade, 0.0f);
    Oval(c, at(136, 214), {4 * u, 6 * u}, shade, 0.0f);
    Line(c, at(128, 146), at(128, 160), 1.5f * u, shade);
    c.ResetClip();
}

// desert2.png's night pieces along the sheet's foot: the 256 x 256 cell 15
// holds the moon the intro hangs in its sky (drawn four times over itself, the
// bigger copies faint and turning, so its haloes and streaks shimmer), the
// 128 x 128 cells 48, 49, 56 and 57 the stars of the ending's night sky.
void NightPieces(Canvas& c) {
    const Vec2 moon{896.0f, 896.0f};
    c.SetClip({768, 768, 1024, 1024});
    Glow(c, moon, 127.0f, Rgb(0xd8e0ff, 0.55f));
    for (int k = 0; k < 10; ++k) {
        // Faint streaks of light of uneven length around the disc.
        const float a = k * 2.0f * kPi / 10.0f + 0.3f * HashUnit(238, k);
        const float len = 70.0f + 50.0f * HashUnit(239, k);
        Taper(c, Polar(moon, a, 30.0f), Polar(moon, a, len), 5.0f, 0.5f, Rgb(0xf0f0ff, 0.35f), 0.0f);
    }
    Ball(c, moon, 44.0f, Rgb(0xf4f0e0), 0.0f);
    for (int k = 0; k < 5; ++k)
        Dot(c, {moon.x - 22.0f + 44.0f * HashUnit(240, k), moon.y - 22.0f + 44.0f * HashUnit(241, k)},
            4.0f + 7.0f * HashUnit(242, k), Rgb(0xc8c4b8, 0.8f));
    Glow(c, moon + Vec2{-12.0f, -14.0f}, 26.0f, Rgb(0xffffff, 0.6f));
    c.ResetClip();
    const Vec2 stars[] = {{64, 832}, {192, 832}, {64, 960}, {192, 960}};  // cells 48, 49, 56, 57
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = stars[i];
        c.SetClip({int(at.x) - 64, int(at.y) - 64, int(at.x) + 64, int(at.y) + 64});
        Glow(c, at, 60.0f, Rgb(i < 2 ? 0xc8d8ff : 0xffe8c0, 0.6f));
        const int points = i % 2 ? 6 : 4;
        for (int k = 0; k < points; ++k)
            Taper(c, at, Polar(at, k * 2.0f * kPi / points, k % 2 && points == 6 ? 34.0f : 54.0f), 6.0f, 0.5f,
                  Rgb(0xffffff, 0.9f), 0.0f);
        Dot(c, at, 9.0f, Rgb(0xffffff));
        c.ResetClip();
    }
}

// The sky over the desert. The endings show its lower part (the piece is
// much taller than the view), so the blue deepens only toward the top and
// the sun hangs low, over a warm, pale horizon. At night (hell's ending) it
// is a dark blue full of stars.
void Sky(Canvas& c, Box box, bool night, uint32_t seed) {
    const float h = float(box.y1 - box.y0), w = float(box.x1 - box.x0);
    struct Stop {
        float at;
        Color colour;
    };
    const Stop day[4] = {{0.0f, Rgb(0x2c5cb8)}, {0.5f, Rgb(0x5e9ade)}, {0.78f, Rgb(0xa8d0ee)}, {1.0f, Rgb(0xf6dcae)}};
    const Stop dark[3] = {{0.0f, Rgb(0x060a22)}, {0.7f, Rgb(0x1a2450)}, {1.0f, Rgb(0x3a3a66)}};
    const Stop* stops = night ? dark : day;
    const int count = night ? 3 : 4;
    for (int y = box.y0; y < box.y1; ++y) {
        const float t = (y - box.y0 + 0.5f) / h;
        int k = 0;
        while (k + 2 < count && t > stops[k + 1].at) ++k;
        const float f = std::clamp((t - stops[k].at) / (stops[k + 1].at - stops[k].at), 0.0f, 1.0f);
        const Color col = Mix(stops[k].colour, stops[k + 1].colour, f * f * (3 - 2 * f));
        for (int x = box.x0; x < box.x1; ++x) c.Set(x, y, col);
    }
    if (night) {
        for (int i = 0; i < 220; ++i)
            Dot(c, {box.x0 + w * HashUnit(seed, i), box.y0 + h * 0.85f * HashUnit(seed, i, 1)},
                0.6f + 1.6f * HashUnit(seed, i, 2), Rgb(0xffffff, 0.4f + 0.6f * HashUnit(seed, i, 3)));
        return;
    }
    const Vec2 sun{box.x0 + w * 0.7f, box.y0 + h * 0.8f};
    Glow(c, sun, w * 0.3f, Rgb(0xfff0c8, 0.55f));
    Glow(c, sun, w * 0.08f, Rgb(0xffffff, 0.9f));
    Dot(c, sun, w * 0.03f, Rgb(0xfffbea));
}

}  // namespace

bool PaintDesert(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "desertsky.jpg" || n == "desertskynight.jpg") {
        Sky(canvas, {0, 0, file.width, file.height}, n == "desertskynight.jpg", SeedOf(n.c_str()));
        return true;
    }
    if (n == "desert.png") {
        // Row 0: clouds (the 256 x 256 cells); rows 1 to 3: the far, middle and
        // near bands of dunes (the 1024 x 256 frames 1, 2, 3). The near band is
        // the ground the players walk on in the ending, so it is the flattest.
        for (int k = 0; k < 4; ++k) Cloud(canvas, {256.0f * k, 0, 256, 256}, 500 + k);
        const Dunes far{0.34f, 0.12f, {2, 5, 9}, {0.4f, 1.9f, 0.2f}, Rgb(0xe4c8a4), Rgb(0xbc9e86), 0.0f};
        const Dunes mid{0.36f, 0.14f, {3, 4, 11}, {2.1f, 0.5f, 1.2f}, Rgb(0xecc28a), Rgb(0xb88c64), 0.25f};
        const Dunes near{0.34f, 0.07f, {2, 6, 13}, {1.0f, 2.6f, 0.7f}, Rgb(0xf2c27e), Rgb(0xb07c4c), 0.45f};
        DuneBand(canvas, {0, 256, 1024, 512}, far, 601);
        DuneBand(canvas, {0, 512, 1024, 768}, mid, 602);
        DuneBand(canvas, {0, 768, 1024, 1024}, near, 603);
        return true;
    }
    if (n == "deserttrees.png") {
        // 256 x 512 cells: single palms in 0 to 3, clumps of palms in 4 to 7.
        const PalmShape singles[4] = {{0.45f, 0.1f, 0.7f, 1.0f, 6, 11}, {0.55f, -0.14f, 0.68f, 1.0f, 7, 12},
                                      {0.5f, 0.04f, 0.56f, 1.1f, 6, 13}, {0.4f, 0.2f, 0.72f, 0.95f, 7, 14}};
        for (int cell = 0; cell < 8; ++cell) {
            const CellArea a{float((cell % 4) * 256), float((cell / 4) * 512), 256, 512};
            canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
            if (cell < 4) {
                Palm(canvas, a, singles[cell]);
            } else {
                const uint32_t s = 30 + cell;
                Palm(canvas, a, {0.36f, -0.06f, 0.6f, 0.6f, 6, s});
                Palm(canvas, a, {0.6f, 0.06f, 0.76f, 0.66f, 7, s + 3});
                if (cell % 2) Palm(canvas, a, {0.48f, 0.02f, 0.44f, 0.55f, 6, s + 6});
                for (int k = 0; k < 3; ++k)
                    Tuft(canvas, {a.x + a.w * (0.25f + 0.25f * k), a.y + a.h - 4}, 40.0f, Rgb(0x7a9440));
            }
            canvas.ResetClip();
        }
        return true;
    }
    if (n == "desert2.png") {
        NightPieces(canvas);
        for (int f = 0; f < 4; ++f) Formation(canvas, {float((f % 2) * 512), float((f / 2) * 256), 512, 256}, f);
        Mound(canvas, {0, 512, 512, 256}, 0);
        Mound(canvas, {512, 512, 512, 256}, 1);
        HornedSkull(canvas, {256, 768, 256, 256});
        return true;
    }
    return false;
}

}  // namespace datagen
