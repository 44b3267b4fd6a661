// Backgrounds and set pieces: area walls for the far background, and for sheets
// of pieces a prop per cell shaped by the cell (tall cells get pillars, trees
// and statues; wide ones ledges, dunes and banners; square ones arches, doors,
// boulders and idols), all in the palette of the file's area; and the rope
// down the middle of the character room.
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/Palette.h"

namespace datagen {

namespace {

// Paints one texture file's canvas from code alone. PaintScene takes the area, palette and seed
// from the file name, then draws the rope, a whole-canvas wall, or a prop in each empty cell of
// the file's grids. For a cell it sets the clip, builds a Prop and hands it to DrawProp, which
// picks a drawing function by the cell's aspect and a kind number. Those functions share only what
// the Prop carries, and within each of them later strokes cover earlier ones, so their order
// matters. PaintShadowPatches is a separate entry point with its own lobes and noise, and
// CellIsEmpty is the test that decides which cells get a prop.
constexpr float kPi = 3.14159265f;

// A seamless wall of the area's rock over a box.
void Wall(Canvas& c, Box box, const AreaPalette& pal, uint32_t seed, float scale, float brightness) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // The noise period must be a whole number: a box 512 wide at scale 64 gives 8, and fx then
    // runs from 0 to 8. The max keeps it at 1 or more when the box is much narrower than the
    // scale.
    const int period = std::max(1, int(std::lround(w / scale)));
    // The cracks are a coarser noise; both layers span a whole number of their
    // periods across the box, so the wall repeats without a seam.
    const int crackPeriod = std::max(1, int(std::lround(period * 0.7f)));
    const float rows = std::max(1.0f, h / scale);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const float fx = (x - box.x0) / scale, fy = (y - box.y0) / scale;
            // Multiplying by period / rows makes y cover the same period as x. With 512 by 256 at
            // scale 64, rows is 4 and the period 8, so fy from 0 to 4 becomes 0 to 8 and the grain
            // is half as tall as it is wide.
            const float n = TiledFbm(seed, fx, fy * period / rows, period, 5);
            // The distance of the noise from 0.5 is near zero only along the curves where it
            // crosses 0.5, and these thin curves are the cracks. The shifted seed keeps them from
            // following the rock grain.
            const float crack = std::fabs(
                TiledFbm(seed + 3, fx * crackPeriod / period, fy * crackPeriod / rows, crackPeriod, 3) -
                0.5f);
            Color col = Mix(pal.dark, pal.rock, 0.25f + 0.6f * n);
            // The factor 14 sets the crack width: the colour is back to plain rock once the
            // distance reaches about 0.07.
            col = Mix(Darker(pal.dark, 0.3f), col, std::clamp(crack * 14, 0.0f, 1.0f));
            c.Set(x, y, Scale(col, brightness));
        }
}

// What a drawing function needs to paint one cell. It holds the canvas by reference, so it must
// not outlive the canvas, and a copy, such as the one a [=] lambda takes, still refers to the same
// canvas.
struct Prop {
    Canvas& c;
    CellArea a;
    AreaPalette pal;
    uint32_t seed;
    // Turns cell fractions into canvas pixels: (0, 0) is the top left corner and (1, 1) the bottom
    // right, with y growing downwards. Nothing is clamped, so values outside 0 to 1 land outside
    // the cell.
    Vec2 At(float x, float y) const { return {a.x + x * a.w, a.y + y * a.h}; }
    // The shorter side, used for round shapes and line widths so that they keep their proportions
    // in a stretched cell.
    float S() const { return std::min(a.w, a.h); }
};

void Pillar(const Prop& p) {
    // The outline grows with the cell but never drops below one pixel: a shorter side of 100 gives
    // 2.2. The other props size theirs in the same way.
    const float o = 0.012f * p.S() + 1;
    RoundBox(p.c, p.At(0.5f, 0.55f), {p.a.w * 0.22f, p.a.h * 0.42f}, 2, p.pal.rock, o);
    for (int i = 0; i < 4; ++i)
        Line(p.c, p.At(0.38f + 0.08f * i, 0.16f), p.At(0.38f + 0.08f * i, 0.94f), 1.2f,
             WithAlpha(p.pal.dark, 0.6f));
    // The capital and the base come after the shaft and its grooves so that they cover their ends.
    RoundBox(p.c, p.At(0.5f, 0.12f), {p.a.w * 0.3f, p.a.h * 0.04f}, 2, p.pal.light, o);
    RoundBox(p.c, p.At(0.5f, 0.96f), {p.a.w * 0.3f, p.a.h * 0.035f}, 2, p.pal.light, o);
}

void Tree(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    Taper(p.c, p.At(0.5f, 1.0f), p.At(0.5f, 0.35f), p.a.w * 0.09f, p.a.w * 0.05f, Rgb(0x6a4a2a), o);
    for (int i = 0; i < 6; ++i) {
        // With y pointing down, -kPi / 2 is straight up. The six branches fan out from there in
        // steps of 0.5 radians, from -1.25 to +1.25.
        const float ang = -kPi / 2 + (i - 2.5f) * 0.5f;
        // The reach is measured in cell widths, so the fan stays within the sides of a tall,
        // narrow cell.
        Taper(p.c, p.At(0.5f, 0.35f),
              p.At(0.5f, 0.35f) + Vec2{std::cos(ang), std::sin(ang)} * (p.a.w * 0.45f), p.a.w * 0.08f,
              p.a.w * 0.02f, Mix(p.pal.accent, Rgb(0x3a7a30), 0.5f), o);
    }
}

void Statue(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    // Built from the ground up: plinth, body, then head, each overlapping the one before, and the
    // glowing eye last.
    RoundBox(p.c, p.At(0.5f, 0.9f), {p.a.w * 0.4f, p.a.h * 0.08f}, 3, p.pal.dark, o);
    RoundBox(p.c, p.At(0.5f, 0.6f), {p.a.w * 0.2f, p.a.h * 0.24f}, p.a.w * 0.08f, p.pal.rock, o);
    Ball(p.c, p.At(0.5f, 0.27f), p.a.w * 0.16f, p.pal.rock, o);
    Dot(p.c, p.At(0.56f, 0.25f), p.a.w * 0.03f, p.pal.glow);
}

void Arch(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    const Vec2 m = p.At(0.5f, 0.6f);
    // The outer ring adds 0.1 of the shorter side, 0.46 in all, so the arch stays just inside the
    // half width of the cell.
    const float r = p.S() * 0.36f;
    p.c.Shape(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            const float outer = std::min(SdCircle(q, m, r + p.S() * 0.1f),
                                         SdBox(q, m + Vec2{0, r * 0.6f}, {r + p.S() * 0.1f, r * 0.6f}));
            // The opening's legs reach 1.4 r below m while the outer ones stop at 1.2 r. That
            // extra length cuts the opening through the bottom edge instead of leaving a sill.
            const float inner = std::min(SdCircle(q, m, r), SdBox(q, m + Vec2{0, r * 0.7f}, {r, r * 0.7f}));
            // Distances are negative inside a shape, so min joins two shapes and max with the
            // negated inner one cuts the opening out of the arch.
            return std::max(outer, -inner);
        },
        p.pal.rock, o, Ink());
    // The same inner shape again, now filled with a nearly opaque dark so that the opening reads
    // as depth. Keep it in step with the inner shape above.
    p.c.Fill(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            return std::min(SdCircle(q, m, r), SdBox(q, m + Vec2{0, r * 0.7f}, {r, r * 0.7f}));
        },
        [=](Vec2, float) { return WithAlpha(Darker(p.pal.dark, 0.5f), 0.9f); });
}

void Door(const Prop& p, bool open) {
    const float o = 0.012f * p.S() + 1;
    RoundBox(p.c, p.At(0.5f, 0.55f), {p.a.w * 0.36f, p.a.h * 0.42f}, p.a.w * 0.05f, p.pal.rock, o);
    // The leaf lies over the larger stone box, which leaves a frame showing around it. An open
    // door is only a dark leaf with a glow on it; a closed one gets three plank lines at 0.38,
    // 0.50 and 0.62 of the width.
    RoundBox(p.c, p.At(0.5f, 0.6f), {p.a.w * 0.26f, p.a.h * 0.36f}, p.a.w * 0.04f,
             open ? Rgb(0x100808) : Rgb(0x7a5a3a), o);
    if (open)
        Glow(p.c, p.At(0.5f, 0.7f), p.S() * 0.25f, WithAlpha(p.pal.glow, 0.4f));
    else
        for (int i = 0; i < 3; ++i)
            Line(p.c, p.At(0.32f + 0.12f * (i + 0.5f), 0.28f), p.At(0.32f + 0.12f * (i + 0.5f), 0.94f), 1.2f,
                 Rgb(0x4a3420));
}

// A shape filled with the area's rock: noise, light from above, a dark outline.
template <class Sdf>
void RockFill(const Prop& p, Sdf sdf, Color base) {
    const Box box{int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)};
    const float o = 0.012f * p.S() + 1.5f;
    // The shape grown by o is laid down in ink first. The rock then covers all but a ring of that
    // width, which remains as the outline.
    p.c.Fill(
        box, [&](Vec2 q) { return sdf(q) - o; }, [&](Vec2, float) { return Ink(); });
    p.c.Fill(box, sdf, [&](Vec2 q, float d) {
        // The grain is sized as a share of the cell's shorter side, so big and small cells show
        // about the same number of features.
        const float n = Fbm(p.seed, q.x / (p.S() * 0.12f), q.y / (p.S() * 0.12f), 4);
        // Runs from 1 at the top of the cell to 0 at the bottom, and drives both the brightness
        // and the strength of the rim light.
        const float lit = 1.0f - (q.y - p.a.y) / p.a.h;
        Color c = Mix(Darker(base, 0.3f), Lighter(base, 0.15f), n);
        c = Scale(c, 0.75f + 0.4f * lit);
        // The rim is 1 at the edge and falls to about 0.37 at a depth of 4% of the shorter side.
        // The min stops a positive d from pushing it above 1.
        const float rim = std::exp(std::min(d, 0.0f) / (p.S() * 0.04f));
        return Mix(c, p.pal.light, 0.25f * rim * lit);
    });
}

void Boulder(const Prop& p) {
    const Vec2 m = p.At(0.5f, 0.62f);
    const float r = p.S() * 0.34f;
    const uint32_t seed = p.seed;
    RockFill(
        p,
        [=](Vec2 q) {
            const Vec2 d = q - m;
            const float ang = std::atan2(d.y, d.x);
            // The radius swings with the angle in three broad and seven fine waves. Whole
            // multiples of the angle are needed for the outline to close where atan2 jumps from pi
            // to -pi. The seed shifts the broad wave to one of five phases, and the radius stays
            // within 1.16 r.
            return Length(d) - r * (1 + 0.1f * std::sin(ang * 3 + seed % 5) + 0.06f * std::sin(ang * 7));
        },
        p.pal.rock);
}

// Here at is the centre of the cranium and s its radius; the other parts are placed in multiples
// of s. The jaw goes first so that the cranium overlaps its top.
void Skull(const Prop& p, Vec2 at, float s) {
    const float o = 0.01f * p.S() + 1;
    const Color bone = Rgb(0xe8e0cc);
    RoundBox(p.c, at + Vec2{0, s * 0.75f}, {s * 0.55f, s * 0.35f}, s * 0.15f, Darker(bone, 0.08f), o);
    Ball(p.c, at, s, bone, o);
    Oval(p.c, at + Vec2{-s * 0.38f, s * 0.1f}, {s * 0.26f, s * 0.3f}, Rgb(0x241a14), 0);
    Oval(p.c, at + Vec2{s * 0.38f, s * 0.1f}, {s * 0.26f, s * 0.3f}, Rgb(0x241a14), 0);
    Poly(p.c, {at + Vec2{0, s * 0.35f}, at + Vec2{-s * 0.1f, s * 0.55f}, at + Vec2{s * 0.1f, s * 0.55f}},
         Rgb(0x241a14), 0);
    for (int i = -2; i <= 2; ++i)
        Line(p.c, at + Vec2{i * s * 0.18f, s * 0.7f}, at + Vec2{i * s * 0.18f, s * 1.0f}, 0.8f,
             Rgb(0x5a5040));
}

void Skulls(const Prop& p) {
    const float s = p.S() * 0.11f;
    // Drawn from back to front: the long bone, the two lower skulls, then the slightly larger one
    // resting on them.
    Limb(p.c, p.At(0.2f, 0.93f), p.At(0.8f, 0.9f), s * 0.35f, Rgb(0xe0d8c4), 1);
    Skull(p, p.At(0.32f, 0.8f), s);
    Skull(p, p.At(0.68f, 0.8f), s);
    Skull(p, p.At(0.5f, 0.62f), s * 1.1f);
}

void Stalactites(const Prop& p) {
    for (int i = 0; i < 5; ++i) {
        // The roots sit at fixed steps, 0.12 to 0.88 of the width, and only length and width vary.
        // The extra argument 1 draws a second number, so a long one is not bound to be wide as
        // well.
        const float x = 0.12f + 0.19f * i, len = 0.35f + 0.45f * HashUnit(p.seed, i),
                    w = 0.06f + 0.03f * HashUnit(p.seed, i, 1);
        const Vec2 a = p.At(x - w, 0.0f), b = p.At(x + w, 0.0f), tip = p.At(x + 0.02f, len);
        RockFill(
            p,
            [=](Vec2 q) {
                // The corners are rebuilt inside the lambda because SdPolygon is given an array,
                // while a, b and tip are captured by value.
                const Vec2 pts[3] = {a, b, tip};
                return SdPolygon(q, pts, 3);
            },
            p.pal.rock);
    }
}

void Vines(const Prop& p) {
    const float o = 0.008f * p.S() + 1;
    for (int v = 0; v < 3; ++v) {
        Vec2 prev = p.At(0.25f + 0.25f * v, 0.0f);
        const float len = 0.5f + 0.45f * HashUnit(p.seed, v);
        for (int k = 1; k <= 10; ++k) {
            // The sway depends on k and is shifted by v, so the three vines do not bend in step.
            // Each of the ten segments starts where the last one ended.
            const Vec2 next = p.At(0.25f + 0.25f * v + 0.05f * std::sin(k * 0.9f + v), len * k / 10);
            Limb(p.c, prev, next, p.S() * 0.012f, Rgb(0x3a7a28), o);
            // A leaf grows at every second joint, on alternating sides: right at k = 2, 6 and 10,
            // left at 4 and 8, with the tilt mirrored to match.
            if (k % 2 == 0)
                TurnedOval(p.c, next + Vec2{(k % 4 ? 1.0f : -1.0f) * p.S() * 0.04f, 0},
                           {p.S() * 0.045f, p.S() * 0.02f}, k % 4 ? 0.5f : -0.5f, Rgb(0x58a838), o);
            prev = next;
        }
    }
}

void Lantern(const Prop& p) {
    const float o = 0.01f * p.S() + 1;
    Line(p.c, p.At(0.5f, 0.0f), p.At(0.5f, 0.4f), p.S() * 0.01f, Ink());
    // The halo comes before the body so that the light seems to spread from behind it; the two
    // metal caps then cover the body's ends.
    Glow(p.c, p.At(0.5f, 0.55f), p.S() * 0.45f, WithAlpha(p.pal.glow, 0.45f));
    RoundBox(p.c, p.At(0.5f, 0.55f), {p.a.w * 0.1f, p.a.h * 0.14f}, p.S() * 0.03f, Rgb(0xffe8a0, 0.95f), o);
    RoundBox(p.c, p.At(0.5f, 0.4f), {p.a.w * 0.12f, p.a.h * 0.025f}, 1, Rgb(0x404048), o);
    RoundBox(p.c, p.At(0.5f, 0.7f), {p.a.w * 0.12f, p.a.h * 0.025f}, 1, Rgb(0x404048), o);
}

void Carving(const Prop& p) {
    const Vec2 m = p.At(0.5f, 0.55f);
    RockFill(
        p,
        [=](Vec2 q) {
            return SdBox(q, m, {p.a.w * 0.36f, p.a.h * 0.4f}, p.S() * 0.04f);
        },
        p.pal.rock);
    // The marks are painted over the finished slab in a slightly transparent dark, so a little of
    // the rock grain shows through them.
    const Color groove = WithAlpha(p.pal.dark, 0.85f);
    Ball(p.c, p.At(0.5f, 0.38f), p.S() * 0.09f, p.pal.light, 1);
    Dot(p.c, p.At(0.5f, 0.38f), p.S() * 0.04f, groove);
    for (int i = 0; i < 3; ++i)
        Line(p.c, p.At(0.25f, 0.58f + 0.1f * i), p.At(0.75f, 0.58f + 0.1f * i), p.S() * 0.012f, groove);
    for (int i = 0; i < 4; ++i) Dot(p.c, p.At(0.3f + 0.13f * i, 0.86f), p.S() * 0.02f, groove);
}

void Chains(const Prop& p) {
    for (int v = 0; v < 2; ++v)
        for (int k = 0; k < 7; ++k) {
            const Vec2 at = p.At(0.35f + 0.3f * v, 0.06f + 0.12f * k);
            p.c.Fill(
                {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
                [=](Vec2 q) {
                    // Taking the absolute distance to the ellipse and subtracting a thickness
                    // leaves only a band around its edge, which makes a hollow link. Odd links are
                    // narrower, as if seen edge-on.
                    return std::fabs(SdEllipse(q, at,
                                               k % 2 ? Vec2{p.S() * 0.02f, p.S() * 0.05f}
                                                     : Vec2{p.S() * 0.035f, p.S() * 0.05f})) -
                           p.S() * 0.01f;
                },
                [](Vec2, float) { return Rgb(0x606068); });
        }
    Glow(p.c, p.At(0.5f, 0.95f), p.S() * 0.3f, WithAlpha(p.pal.glow, 0.4f));
}

void Panel(const Prop& p) {
    RoundBox(p.c, p.At(0.5f, 0.5f), {p.a.w * 0.4f, p.a.h * 0.4f}, p.S() * 0.04f, p.pal.rock,
             0.012f * p.S() + 1);
    for (int i = 0; i < 4; ++i) Dot(p.c, p.At(0.2f + 0.2f * i, 0.2f), p.S() * 0.02f, Rgb(0x303840));
    for (int i = 0; i < 3; ++i) {
        // Each lamp is a wide glow with a small, lighter dot drawn over it as the bulb.
        Glow(p.c, p.At(0.3f + 0.2f * i, 0.6f), p.S() * 0.08f, WithAlpha(p.pal.glow, 0.8f));
        Dot(p.c, p.At(0.3f + 0.2f * i, 0.6f), p.S() * 0.025f, Lighter(p.pal.glow, 0.5f));
    }
}

void Blobs(const Prop& p) {
    for (int i = 0; i < 5; ++i) {
        // Draws 0, 1 and 2 of the same index give x, y and radius, so the three vary
        // independently.
        const Vec2 at = p.At(0.2f + 0.6f * HashUnit(p.seed, i), 0.35f + 0.5f * HashUnit(p.seed, i, 1));
        Ball(p.c, at, p.S() * (0.06f + 0.08f * HashUnit(p.seed, i, 2)), Mix(p.pal.rock, p.pal.accent, 0.4f),
             0.01f * p.S() + 1);
    }
}

void Crystal(const Prop& p) {
    for (int i = 0; i < 4; ++i) {
        // Neighbours stand 0.13 apart but are 0.14 wide at the foot, so they overlap slightly into
        // one cluster. The fixed foot at 0.95 means that only the height varies.
        const float x = 0.3f + 0.13f * i, h = 0.3f + 0.35f * HashUnit(p.seed, i);
        Poly(p.c, {p.At(x - 0.07f, 0.95f), p.At(x, 0.95f - h), p.At(x + 0.07f, 0.95f)},
             Mix(p.pal.glow, p.pal.light, 0.3f * i), 0.01f * p.S() + 1);
    }
    Glow(p.c, p.At(0.5f, 0.7f), p.S() * 0.4f, WithAlpha(p.pal.glow, 0.35f));
}

void Ledge(const Prop& p) {
    const float o = 0.01f * p.S() + 1;
    // The points must go round the outline in order: down the left side first, then along the
    // rough top from left to right, then the two bottom corners. Another order would make the
    // polygon cross itself.
    std::vector<Vec2> pts{p.At(0.0f, 0.55f)};
    for (int i = 0; i <= 8; ++i) pts.push_back(p.At(i / 8.0f, 0.35f + 0.12f * HashUnit(p.seed, i)));
    pts.push_back(p.At(1.0f, 1.0f));
    pts.push_back(p.At(0.0f, 1.0f));
    Poly(p.c, pts, p.pal.rock, o);
    Line(p.c, p.At(0.02f, 0.4f), p.At(0.98f, 0.4f), 0.02f * p.S(), WithAlpha(p.pal.accent, 0.7f));
}

void Dune(const Prop& p) {
    p.c.Fill(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            const float fx = (q.x - p.a.x) / p.a.w;
            // One full sine wave spans the cell, so the crest has the same height at its left and
            // right edges. It moves between 0.30 and 0.60 of the cell height, and the seed picks
            // one of seven phases.
            const float top = p.a.y + p.a.h * (0.45f + 0.15f * std::sin(fx * 2 * kPi + p.seed % 7));
            // Negative below the crest, which counts as inside. It is a vertical distance, not the
            // shortest one to the curve.
            return top - q.y;
        },
        [=](Vec2 q, float) { return Mix(p.pal.light, p.pal.rock, (q.y - p.a.y) / p.a.h); });
}

void Banner(const Prop& p) {
    RoundBox(p.c, p.At(0.5f, 0.5f), {p.a.w * 0.46f, p.a.h * 0.36f}, p.S() * 0.1f,
             Mix(p.pal.rock, p.pal.light, 0.3f), 0.012f * p.S() + 1);
    RoundBox(p.c, p.At(0.5f, 0.5f), {p.a.w * 0.4f, p.a.h * 0.26f}, p.S() * 0.08f, p.pal.dark, 0);
    for (int i = 0; i < 5; ++i) Ball(p.c, p.At(0.2f + 0.15f * i, 0.5f), p.S() * 0.06f, p.pal.accent, 1);
}

// The choices for roughly square cells. Several names match the drawing functions, and the scoped
// enum keeps the two apart. A new entry needs a case in DrawPiece, which has no default and would
// draw nothing for it.
enum class Piece {
    Arch,
    Door,
    OpenDoor,
    Boulder,
    Crystal,
    Skulls,
    Stalactites,
    Vines,
    Lantern,
    Carving,
    Chains,
    Panel,
    Blobs
};

void DrawPiece(const Prop& p, Piece piece) {
    switch (piece) {
        case Piece::Arch:
            Arch(p);
            break;
        case Piece::Door:
            Door(p, false);
            break;
        case Piece::OpenDoor:
            Door(p, true);
            break;
        case Piece::Boulder:
            Boulder(p);
            break;
        case Piece::Crystal:
            Crystal(p);
            break;
        case Piece::Skulls:
            Skulls(p);
            break;
        case Piece::Stalactites:
            Stalactites(p);
            break;
        case Piece::Vines:
            Vines(p);
            break;
        case Piece::Lantern:
            Lantern(p);
            break;
        case Piece::Carving:
            Carving(p);
            break;
        case Piece::Chains:
            Chains(p);
            break;
        case Piece::Panel:
            Panel(p);
            break;
        case Piece::Blobs:
            Blobs(p);
            break;
    }
}

// The pieces that belong in each area's caves.
std::vector<Piece> PiecesOf(Area area) {
    using enum Piece;
    // DrawProp takes a remainder by the list's size, so no list may be empty. Naming a piece twice
    // makes it come up more often: Vines fill two of the six places for Lush.
    switch (area) {
        case Area::Mine:
            return {Boulder, Skulls, Lantern, Stalactites, Door, Arch};
        case Area::Lush:
            return {Vines, Boulder, Skulls, Stalactites, Arch, Vines};
        case Area::Ice:
            return {Crystal, Stalactites, Boulder, Crystal, Arch};
        case Area::Temple:
        case Area::Gold:
        case Area::Desert:
            return {Carving, Arch, Skulls, OpenDoor, Carving, Boulder};
        case Area::Hell:
            return {Chains, Skulls, Crystal, Boulder, Carving};
        case Area::Worm:
            return {Blobs, Boulder, Skulls, Blobs};
        case Area::Mothership:
            return {Panel, Lantern, Panel, Door};
        case Area::Castle:
            return {Chains, Lantern, Arch, Skulls, Door};
        default:
            return {Arch, Door, Boulder, Crystal, OpenDoor, Skulls, Carving, Lantern};
    }
}

void DrawProp(const Prop& p, int kind, Area area) {
    // Height over width: 64 by 128 gives 2 and counts as tall, 128 by 64 gives 0.5 and counts as
    // wide, and what lies from 0.7 to 1.4 is treated as square.
    const float aspect = p.a.h / p.a.w;
    if (aspect > 1.4f) {
        if (kind % 3 == 0)
            Pillar(p);
        else if (kind % 3 == 1)
            area == Area::Lush || area == Area::Desert ? Tree(p) : Vines(p);
        else
            Statue(p);
    } else if (aspect < 0.7f) {
        if (kind % 3 == 0)
            Ledge(p);
        else if (kind % 3 == 1)
            Dune(p);
        else
            Banner(p);
    } else {
        const std::vector<Piece> pieces = PiecesOf(area);
        // Kind wraps round the area's list: 7 with the six Mine pieces gives index 1, Skulls. Kind
        // must not be negative, since the cast would turn it into a huge index before the
        // remainder.
        DrawPiece(p, pieces[size_t(kind) % pieces.size()]);
    }
}

bool IsBackdrop(const TextureFile& f) {
    // True when the file has a single grid whose one cell covers the whole image.
    return f.grids.size() == 1 && f.grids[0].cellWidth == f.width && f.grids[0].cellHeight == f.height;
}

// The rope hung down the middle of the character room between the players'
// halves: three twisted strands, frayed a little, over the whole strip.
void Rope(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    // The rope takes up 68% of the width, and the margin on each side leaves room for the frayed
    // fibres.
    const float mid = w * 0.5f, half = w * 0.34f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float across = (x + 0.5f - mid) / half;
            if (std::fabs(across) >= 1.0f) continue;
            // The strands run round the rope: a slanted stripe, shaded as a cylinder.
            const float twist = std::fmod(y + 0.5f + across * half * 1.2f + 1000.0f, 18.0f) / 18.0f;
            // Falls from 1 at the ends of a stripe to 0 in its middle, so the dark crease below is
            // the narrow band around twist 0.5, about two rows high.
            const float groove = std::fabs(twist - 0.5f) * 2.0f;
            // The height of a unit cylinder at this point. The skip above keeps the square root's
            // argument positive.
            const float round = std::sqrt(1.0f - across * across);
            Color col = Mix(Rgb(0x8a6a40), Rgb(0xd8b880), 0.35f + 0.55f * groove);
            col = Scale(col, 0.45f + 0.6f * round - 0.15f * across);
            if (groove < 0.12f) col = Darker(col, 0.45f);
            // The distance to the rope's side in pixels, capped at 1, so only the outermost pixel
            // is softened.
            const float edge = std::clamp((1.0f - std::fabs(across)) * half, 0.0f, 1.0f);
            c.Blend(x, y, std::fabs(across) > 0.86f ? Ink() : col, edge);
        }
    for (int k = 0; k < 40; ++k) {
        // The fixed seed 611 puts the fibres in the same places on every run; odd and even k
        // alternate between the right and left side.
        const float y = h * HashUnit(611, k), side = k % 2 ? 1.0f : -1.0f;
        Line(c, {mid + side * half * 0.8f, y}, {mid + side * (half + 3.0f), y + 5.0f}, 0.5f,
             Rgb(0xc8a870, 0.8f));
    }
}

}  // namespace

void PaintScene(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    // The rope has fixed colours of its own, so it is handled before any area or palette is looked
    // up.
    if (n == "csrope.png") {
        Rope(canvas);
        return;
    }
    const Area area = AreaOfFile(n);
    const AreaPalette pal = PaletteOf(area);
    const uint32_t seed = SeedOf(n.c_str());
    const Box all{0, 0, file.width, file.height};
    if (IsBackdrop(file) && (n.find("bg") != std::string::npos || n == "temptitle.jpg" ||
                             n == "genericmenu.jpg" || n == "deathmatchmenu.jpg")) {
        // One noise step is an eighth of the width but at least 32 pixels: 512 gives 64, while 200
        // gives 32 instead of 25. Names with "bg" right before the dot come out a little darker.
        Wall(canvas, all, pal, seed, std::max(32.0f, file.width / 8.0f),
             n.find("bg.") != std::string::npos ? 0.8f : 0.9f);
        if (n == "temptitle.jpg" || n == "genericmenu.jpg" || n == "deathmatchmenu.jpg") {
            // The glow has to come before the arch, which then stands in front of it in the middle
            // half of the picture.
            Glow(canvas, {file.width * 0.5f, file.height * 0.55f}, file.width * 0.45f, Rgb(0xffc070, 0.35f));
            Prop p{canvas,
                   {file.width * 0.25f, file.height * 0.2f, file.width * 0.5f, file.height * 0.8f},
                   pal,
                   seed};
            Arch(p);
        }
        return;
    }
    // Sheets of pieces: each grid's cells get a prop, the largest cells first so
    // smaller grids draw over them where the grids share pixels.
    std::vector<Grid> grids = file.grids;
    // Sorts a copy, as the file is const. Grids with equal cell areas may end up in either order.
    std::sort(grids.begin(), grids.end(), [](const Grid& a, const Grid& b) {
        return a.cellWidth * a.cellHeight > b.cellWidth * b.cellHeight;
    });
    for (const Grid& g : grids) {
        // Whole cells only: a leftover strip at the right or bottom is not visited. Cell sizes
        // must not be zero, as they are divisors here.
        const int cols = file.width / g.cellWidth, rows = file.height / g.cellHeight;
        for (int cell = 0; cell < cols * rows; ++cell) {
            // Cells are numbered row by row: with four columns, cell 6 is column 2 of row 1.
            const CellArea a{float((cell % cols) * g.cellWidth), float((cell / cols) * g.cellHeight),
                             float(g.cellWidth), float(g.cellHeight)};
            // Cells that already hold visible pixels are left as they are.
            if (!CellIsEmpty(canvas, int(a.x), int(a.y), int(a.w), int(a.h))) continue;
            // Glows and leaves can reach past the cell. Without the clip they would mark a
            // neighbour, which CellIsEmpty could then take for a filled cell. It must be reset
            // before the next cell is drawn.
            canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
            if (g.cellWidth == file.width && g.cellHeight == file.height) {
                // A cell as large as the sheet would leave its prop on a bare canvas, so the wall
                // is painted behind it first.
                Wall(canvas, {0, 0, file.width, file.height}, pal, seed, std::max(32.0f, file.width / 6.0f),
                     0.85f);
                Prop p{canvas, a, pal, seed};
                DrawProp(p, int(Hash(seed, cell) % 6), area);
            } else {
                Prop p{canvas, a, pal, Hash(seed, cell)};
                // The remainder binds before the sum, so the sheet gets one starting offset of 0
                // to 2 and neighbouring cells step through the kinds in turn. The seed is hashed
                // per cell, so two props of the same kind still differ.
                DrawProp(p, int(cell + Hash(seed, 0) % 3), area);
            }
            canvas.ResetClip();
        }
    }
}

// The shadow patches a built level scatters over its far wall: each cell a
// soft, irregular darkening that fades out well before the cell's edges, so
// the patches overlap without seams and show no shape of their own.
void PaintShadowPatches(const TextureFile& file, Canvas& canvas) {
    // Cells are squares as high as the file, laid out in one row: a file of 512 by 128 holds four.
    const int size = file.height;
    const uint32_t seed = SeedOf(file.name.c_str());
    for (int cell = 0; cell < file.width / size; ++cell) {
        const float x0 = float(cell * size), half = size * 0.5f;
        // A few overlapping soft lobes, each its own ellipse.
        struct Lobe {
            // Centre and radii in pixels from the cell's own corner, not the sheet's.
            float cx, cy, rx, ry;
        };
        std::vector<Lobe> lobes;
        for (int i = 0; i < 4; ++i) {
            // Each cell has 16 hash slots and uses four, so no two lobes share a number. More than
            // 16 lobes would run into the next cell's.
            const uint32_t h = Hash(seed, cell * 16 + i);
            lobes.push_back(
                {half + (HashUnit(h, 1) - 0.5f) * size * 0.25f, half + (HashUnit(h, 2) - 0.5f) * size * 0.25f,
                 size * (0.18f + 0.14f * HashUnit(h, 3)), size * (0.14f + 0.12f * HashUnit(h, 4))});
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float shade = 0.0f;
                for (const Lobe& l : lobes) {
                    const float dx = (x + 0.5f - l.cx) / l.rx, dy = (y + 0.5f - l.cy) / l.ry;
                    // Taking the strongest lobe, not the sum, keeps overlaps from turning into
                    // dark spots. At one radius from its centre a lobe has dropped to about 0.2.
                    shade = std::max(shade, std::exp(-(dx * dx + dy * dy) * 1.6f));
                }
                const float rx = (x + 0.5f - half) / half, ry = (y + 0.5f - half) / half;
                // Falls from 1 at the centre to 0 on the circle that touches the cell's sides. The
                // corners lie beyond it and would go negative without the clamp.
                const float edge = std::clamp(1.0f - (rx * rx + ry * ry), 0.0f, 1.0f);
                const float n = TiledFbm(seed + uint32_t(cell), x / 32.0f, y / 32.0f, size / 32, 3);
                const float a = 0.55f * shade * edge * (0.75f + 0.5f * n);
                canvas.Set(int(x0) + x, y, Color{0.02f, 0.015f, 0.01f, std::clamp(a, 0.0f, 1.0f)});
            }
    }
}

bool CellIsEmpty(const Canvas& canvas, int x, int y, int w, int h) {
    const std::vector<uint8_t>& px = canvas.Pixels();
    // The rectangle is cut to the canvas, so one lying wholly outside has no pixels to test and
    // counts as empty.
    for (int yy = std::max(0, y); yy < std::min(canvas.Height(), y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(canvas.Width(), x + w); ++xx)
            if (px[(size_t(yy) * canvas.Width() + xx) * 4 + 3] > 8) return false;
    return true;
}

}  // namespace datagen
