// The desert outside the caves, seen in the intro and in the endings: its sky,
// the bands of dunes laid side by side along the horizon (desert.png), the palms
// (deserttrees.png), and on desert2.png the far rock formations, the sand
// mounds in front of the players, the skull by the cave mouth, the moon and
// the stars of the night sky; and the ending's volcano, final chest and treasure.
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
    float crest;   // mean crest height, as a fraction of the strip from its top
    float swell;   // height of the waves, same unit
    int waves[3];  // periods over the width
    float phase[3];
    Color sand, shade;  // lit sand and the sand in a dune's shadow
    float ripples;      // strength of the wind ripples (0 for far bands)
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
        c.Shape(
            BoundsOf(at, at, q.r * u), [=](Vec2 p) { return SdCircle(p, at, q.r * u); }, Rgb(0xf4f6fb),
            2.0f * u, Rgb(0x8c98b4, 0.8f), 0.25f);
    }
    // The flat, shaded base.
    c.Fill(
        {int(a.x), int(a.y + 150 * u), int(a.x + a.w), int(a.y + 200 * u)},
        [&](Vec2 p) {
            float d = 1e9f;
            for (const Puff& q : puffs)
                d = std::min(d, SdCircle(p, {a.x + q.x * u, a.y + q.y * u}, q.r * u - 3 * u));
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
            const Vec2 q =
                Bezier(base, mid, tip, std::min(1.0f, t + 0.02f)) - Bezier(base, mid, tip, t - 0.02f);
            const float l = Length(q) + 1e-6f;
            const Vec2 along = q * (1.0f / l), across{-along.y * side, along.x * side};
            const float reach =
                width * 2.2f * std::sqrt(Arc(t * 1.1f)) * (0.85f + 0.3f * HashUnit(seed, i, side + 2));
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
        const float angle =
            kPi * (0.9f + 1.2f * f) + 0.15f * (HashUnit(s.seed, 10 + i) - 0.5f);  // left, over, right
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
            shapes.push_back({P(0.06f, 1.0f), P(0.16f, 0.28f), P(0.2f, 0.14f), P(0.38f, 0.14f),
                              P(0.42f, 0.3f), P(0.56f, 1.0f)});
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
        for (Vec2 p : pts)
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        const Box b{int(x0) - 3, int(y0) - 3, int(x1) + 3, int(y1) + 3};
        auto sdf = [&](Vec2 p) { return SdPolygon(p, pts.data(), int(pts.size())); };
        c.Fill(
            b, [&](Vec2 p) { return sdf(p) - 2.0f; }, [&](Vec2, float) { return Ink(0.8f); });
        c.Fill(b, sdf, [&](Vec2 p, float d) {
            // Layers of rock, a lit left face and the shadowed right one.
            const float band =
                0.5f + 0.5f * std::sin((p.y - a.y) / H * 38.0f + 2.0f * ValueNoise(kind, p.x / 40.0f, 0));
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
        const float hump = kind == 0 ? std::pow(Arc(u), 0.8f)
                                     : 0.75f * std::pow(Arc(u), 1.2f) + 0.25f * std::pow(Arc(u * 1.6f), 2.0f);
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
            const Vec2 head[6] = {at(84, 140),  at(172, 140), at(160, 200),
                                  at(146, 232), at(110, 232), at(96, 200)};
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
    const Stop day[4] = {
        {0.0f, Rgb(0x2c5cb8)}, {0.5f, Rgb(0x5e9ade)}, {0.78f, Rgb(0xa8d0ee)}, {1.0f, Rgb(0xf6dcae)}};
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

// The volcano that throws the winners out of the caves: a dark cone whose
// crater lies at the middle of the cell (the eruption and the thrown figures
// start there), glowing lava at its lip and running down its flanks. In hell
// (frame 1) the rock is redder and the lava wider.
void Volcano(Canvas& c, CellArea a, bool hell) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float W = a.w, H = a.h;
    auto P = [&](float x, float y) { return Vec2{a.x + x * W, a.y + y * H}; };
    const std::vector<Vec2> cone = {P(-0.05f, 1.02f), P(0.12f, 0.86f), P(0.3f, 0.62f), P(0.4f, 0.52f),
                                    P(0.44f, 0.5f),   P(0.5f, 0.515f), P(0.56f, 0.5f), P(0.61f, 0.53f),
                                    P(0.7f, 0.63f),   P(0.88f, 0.86f), P(1.05f, 1.02f)};
    const Color rock = hell ? Rgb(0x5a2a24) : Rgb(0x5a4a44), dark = hell ? Rgb(0x2a1010) : Rgb(0x2e2624);
    const Color lava = hell ? Rgb(0xff5a1a) : Rgb(0xff8a24), hot = Rgb(0xffe070);
    auto sdf = [&](Vec2 p) { return SdPolygon(p, cone.data(), int(cone.size())); };
    const Box all{int(a.x), int(a.y), int(a.x + W), int(a.y + H)};
    c.Fill(
        all, [&](Vec2 p) { return sdf(p) - 3.0f; }, [&](Vec2, float) { return Ink(); });
    c.Fill(all, sdf, [&](Vec2 p, float) {
        // Lit from the left, ridged by old flows, darker toward the foot.
        const float u = (p.x - a.x) / W, v = (p.y - a.y) / H;
        const float ridge = 0.5f + 0.5f * std::sin((u - 0.5f) / std::max(0.05f, v - 0.45f) * 18.0f +
                                                   3.0f * ValueNoise(7, p.x / 30.0f, p.y / 30.0f));
        Color col = Mix(rock, dark, 0.25f + 0.35f * std::clamp((u - 0.45f) * 2.0f, 0.0f, 1.0f));
        col = Mix(col, dark, 0.25f * ridge);
        col = Mix(col, Lighter(rock, 0.15f), 0.3f * std::clamp((0.45f - u) * 2.5f, 0.0f, 1.0f));
        return Scale(col,
                     0.9f + 0.15f * Fbm(9, p.x / 14.0f, p.y / 14.0f, 3) - 0.15f * std::max(0.0f, v - 0.8f));
    });
    // Lava streams from the lip down the flanks, each a tapering glowing line.
    const int streams = hell ? 5 : 3;
    for (int k = 0; k < streams; ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        Vec2 p = P(0.5f + side * (0.02f + 0.025f * k), 0.52f);
        float r = W * (hell ? 0.018f : 0.014f);
        for (int i = 0; i < 12; ++i) {
            const Vec2 q = p + Vec2{side * W * (0.018f + 0.01f * HashUnit(60 + k, i)), H * 0.035f};
            Taper(c, p, q, r, r * 0.9f, lava, 0.0f);
            Line(c, p, q, r * 0.35f, WithAlpha(hot, 0.8f));
            p = q;
            r *= 0.9f;
        }
    }
    // The crater's glowing lip and its smoke-stained rim.
    Glow(c, P(0.5f, 0.515f), W * 0.16f, WithAlpha(lava, 0.65f));
    Oval(c, P(0.5f, 0.512f), {W * 0.07f, H * 0.018f}, lava, 2.0f);
    Oval(c, P(0.5f, 0.51f), {W * 0.045f, H * 0.008f}, hot, 0.0f);
    c.ResetClip();
}

// A ring of gold with a stone set in it, for the treasure's jewels.
void Jewel(Canvas& c, Vec2 at, float r, Color stone) {
    Ball(c, at, r * 1.35f, Rgb(0xe8b830), 1.5f);
    Ball(c, at, r, stone, 1.0f);
    Dot(c, at + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.3f, Rgb(0xffffff, 0.8f));
}

// The final chest (frame 1 shut, frame 0 burst open) and the treasure it
// holds (frame 2, the urn of gold the winners carry home; frame 3 the same
// urn from hell, blackened and burning red).
void FinalChest(Canvas& c, CellArea a, bool open) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float u = a.w / 256.0f;
    auto at = [&](float x, float y) { return Vec2{a.x + x * u, a.y + y * u}; };
    const Color wood = Rgb(0x7a3e1e), gold = Rgb(0xe8b030), dark = Rgb(0x3a1a0c);
    if (open) {
        // The lid thrown back against the wall behind, its inside dark.
        RoundBox(c, at(128, 70), {82 * u, 34 * u}, 10 * u, Darker(wood, 0.3f), 3 * u);
        RoundBox(c, at(128, 70), {70 * u, 22 * u}, 6 * u, dark, 0.0f);
        for (float x : {58.0f, 198.0f}) RoundBox(c, at(x, 70), {10 * u, 34 * u}, 3 * u, gold, 2 * u);
    }
    // The box, banded with gold, on clawed gold feet.
    for (float x : {62.0f, 194.0f}) Ball(c, at(x, 244), 12 * u, gold, 2 * u);
    RoundBox(c, at(128, 188), {86 * u, 54 * u}, 8 * u, wood, 3 * u);
    for (int k = 0; k < 6; ++k)
        Line(c, at(48, 150 + 14 * k), at(208, 150 + 14 * k), 0.8f * u, Darker(wood, 0.25f));
    for (float x : {58.0f, 198.0f, 128.0f}) RoundBox(c, at(x, 188), {10 * u, 54 * u}, 3 * u, gold, 2 * u);
    RoundBox(c, at(128, 140), {88 * u, 8 * u}, 3 * u, gold, 2 * u);
    if (open) {
        Glow(c, at(128, 128), 110 * u, Rgb(0xffe890, 0.8f));
        for (int k = 0; k < 7; ++k)
            Ball(c, at(70 + 19 * k, 132 - 6 * (k % 2)), 10 * u, Rgb(0xf8c838), 1.5f * u);
    } else {
        // The domed lid and its lock.
        c.Shape(
            BoundsOf(at(128, 110), at(128, 110), 90 * u),
            [=](Vec2 p) {
                return std::max(SdEllipse(p, at(128, 134), {86 * u, 52 * u}), p.y - at(0, 134).y);
            },
            wood, 3 * u, Ink());
        for (float x : {58.0f, 198.0f, 128.0f})
            Limb(c, at(x, 88 + std::fabs(x - 128) * 0.35f), at(x, 134), 9 * u, gold, 2 * u);
        RoundBox(c, at(128, 150), {18 * u, 20 * u}, 4 * u, gold, 2 * u);
        Dot(c, at(128, 146), 5 * u, dark);
        Limb(c, at(128, 148), at(128, 160), 2.5f * u, dark, 0.0f);
        Jewel(c, at(128, 104), 8 * u, Rgb(0xd02040));
    }
    c.ResetClip();
}

void Treasure(Canvas& c, CellArea a, bool hell) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const float u = a.w / 256.0f;
    auto at = [&](float x, float y) { return Vec2{a.x + x * u, a.y + y * u}; };
    const Color gold = hell ? Rgb(0x8a6a3a) : Rgb(0xf0b830), deep = hell ? Rgb(0x4a2a1a) : Rgb(0xb07818);
    if (hell) Glow(c, at(128, 180), 120 * u, Rgb(0xff3010, 0.55f));
    // The urn: a round belly, a narrow neck and a flared lip, two handles.
    Limb(c, at(78, 150), at(70, 190), 9 * u, deep, 2.5f * u);
    Limb(c, at(178, 150), at(186, 190), 9 * u, deep, 2.5f * u);
    c.Shape(
        BoundsOf(at(128, 190), at(128, 190), 72 * u),
        [=](Vec2 p) {
            const float belly = SdEllipse(p, at(128, 200), {58 * u, 50 * u});
            const float neck = SdBox(p, at(128, 140), {30 * u, 20 * u}, 4 * u);
            return std::min(belly, neck);
        },
        gold, 3 * u, Ink());
    RoundBox(c, at(128, 124), {44 * u, 8 * u}, 4 * u, Lighter(gold, 0.1f), 3 * u);
    RoundBox(c, at(128, 250), {34 * u, 6 * u}, 3 * u, deep, 2.5f * u);
    Line(c, at(76, 200), at(180, 200), 3 * u, deep);
    for (int k = 0; k < 3; ++k)
        Jewel(c, at(96 + 32 * k, 200), 7 * u, hell ? Rgb(0x401010) : Rgb(k == 1 ? 0xd02040 : 0x2090e0));
    if (hell) {
        // A skull where the middle jewel would be.
        Ball(c, at(128, 176), 14 * u, Rgb(0xd8ccb0), 2 * u);
        Dot(c, at(122, 174), 3.5f * u, Rgb(0x200808));
        Dot(c, at(134, 174), 3.5f * u, Rgb(0x200808));
    }
    // Gold heaped over the lip: coins, a crown and gems.
    const Color coin = hell ? Rgb(0xa07838) : Rgb(0xf8d048);
    for (int k = 0; k < 9; ++k) {
        const float x = 92 + 9 * k, y = 112 - 10 * std::sin(kPi * k / 8.0f);
        Oval(c, at(x, y), {9 * u, 6 * u}, k % 3 ? coin : Darker(coin, 0.1f), 1.5f * u);
    }
    Poly(c, {at(104, 96), at(106, 74), at(116, 86), at(128, 68), at(140, 86), at(150, 74), at(152, 96)},
         hell ? Rgb(0x6a4a2a) : Rgb(0xf8c030), 2 * u);
    Jewel(c, at(128, 86), 5 * u, hell ? Rgb(0xff4020) : Rgb(0x30c060));
    for (int k = 0; k < 6; ++k)
        Dot(c, at(88 + 16 * k, 150 + 40 * HashUnit(77, k)), 2.5f * u, Rgb(0xffffff, hell ? 0.3f : 0.85f));
    c.ResetClip();
}

}  // namespace

bool PaintDesert(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "desertsky.jpg" || n == "desertskynight.jpg") {
        Sky(canvas, {0, 0, file.width, file.height}, n == "desertskynight.jpg", SeedOf(n.c_str()));
        return true;
    }
    if (n == "volcano.png") {
        Volcano(canvas, {0, 0, 512, 512}, false);
        Volcano(canvas, {512, 0, 512, 512}, true);
        return true;
    }
    if (n == "finaltreasure.png") {
        FinalChest(canvas, {0, 0, 256, 256}, true);
        FinalChest(canvas, {256, 0, 256, 256}, false);
        Treasure(canvas, {0, 256, 256, 256}, false);
        Treasure(canvas, {256, 256, 256, 256}, true);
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
        const PalmShape singles[4] = {{0.45f, 0.1f, 0.7f, 1.0f, 6, 11},
                                      {0.55f, -0.14f, 0.68f, 1.0f, 7, 12},
                                      {0.5f, 0.04f, 0.56f, 1.1f, 6, 13},
                                      {0.4f, 0.2f, 0.72f, 0.95f, 7, 14}};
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
        for (int f = 0; f < 4; ++f)
            Formation(canvas, {float((f % 2) * 512), float((f / 2) * 256), 512, 256}, f);
        Mound(canvas, {0, 512, 512, 256}, 0);
        Mound(canvas, {512, 512, 512, 256}, 1);
        HornedSkull(canvas, {256, 768, 256, 256});
        return true;
    }
    return false;
}

}  // namespace datagen
