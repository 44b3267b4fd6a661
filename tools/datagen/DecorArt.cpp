// The far-background decorations of the areas (the "small background"
// sheets): the big 4 x 4 pieces the level scatters over its back wall, the
// pieces that stand on the floor behind the play, the door decorations, the
// pictures over the altars and the tall pieces of the narrow grids. Each area
// gets its own things: the jungle its roots, great leaves and old stone faces,
// the ice caves their formations and the things frozen in the ice, the temple
// its reliefs, idols and pillars, hell its bones, chains and demon carvings,
// the worm its insides, the mothership its machinery and window and the city
// of gold its golden reliefs. Everything is drawn muted and darkened at the
// end, since it sits far behind the tiles.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// The helpers share out the four tones in a fixed way: face fills bodies, shade is darkened
// further for grooves and hollows, light makes the lit lips and raised trim, and accent is mixed
// in or glows. A new stone therefore needs light clearly brighter and shade clearly darker than
// face, or carved lines vanish into the surface.
struct Stone {
    Color face, shade, light, accent;
};

// A cell being painted: its area on the sheet and a scale from the cell's
// own drawing units (256 units over the cell's height) to pixels.
struct Piece {
    // A Piece holds a reference to the sheet, so it must not outlive the Paint call that builds
    // it.
    Canvas& c;
    CellArea a;
    // Pixels per drawing unit, taken from the height alone: 1 for a 256 pixel cell and 2 for the
    // 512 pixel murals. A cell narrower than it is high keeps 256 units of height and gets fewer
    // units across, such as 128 for the statues.
    float u;
    // Goes into the hash and noise calls together with a loop index and a salt number. The helpers
    // keep no running counter, so two uses of the same seed, index and salt within a piece get the
    // same number.
    uint32_t seed;
    // For positions: adds the cell's corner after scaling. In the cell at (256, 0) with u = 1, the
    // point (128, 128) becomes pixel (384, 128).
    Vec2 at(float x, float y) const { return {a.x + x * u, a.y + y * u}; }
    // For lengths, radii and outline widths: scales without adding the corner. The drawing helpers
    // below differ in what they take, some pixels and some drawing units, so check before wrapping
    // an argument in this; scaling twice shows up only in cells where u is not 1.
    float s(float v) const { return v * u; }
    float W() const { return a.w / u; }  // the cell's width in drawing units
};

// Darkens and softens everything painted in a box, so that the pieces sit
// behind the play: colours toward the shade, alpha a little lowered.
void Subdue(Canvas& c, Box box, float dark, float alpha) {
    // The box is half open, so neighbouring cells do not touch each other's border pixels. The
    // work multiplies what is already on the sheet, so a box handled twice would come out darker
    // twice.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            Color p = c.Get(x, y);
            // Pixels the drawing left empty stay exactly as they are.
            if (p.a <= 0.0f) continue;
            // Colour kept a little: mix with the grey of the same brightness.
            const float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            // The grey carries the pixel's own alpha, so moving a fifth of the way toward it
            // changes the colour without shifting the opacity.
            p = Mix(p, Color{grey, grey, grey, p.a}, 0.2f);
            p = Scale(p, dark);
            p.a *= alpha;
            c.Set(x, y, p);
        }
}

// Frames one drawing: clip to the cell, draw in cell units, lift the clip, then mute the result.
// The callback runs before Paint returns, which is why the callers' lambdas may capture their
// locals by reference. The darkening comes last and so covers glows and flames as well as stone.
void Paint(Canvas& c, CellArea a, uint32_t seed, float dark, const std::function<void(Piece&)>& draw) {
    const Box box{int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)};
    // Many drawings run past their cell on purpose, for example a root from x = -10 to x = 266.
    // Without the clip they would spill into the neighbouring frames.
    c.SetClip(box);
    // A 256 x 512 cell gives u = 2 and is 128 units wide; a 192 x 256 cell gives u = 1 and is 192
    // units wide.
    Piece p{c, a, a.h / 256.0f, seed};
    draw(p);
    c.ResetClip();
    Subdue(c, box, dark, 0.94f);
}

CellArea Cell256(int frame) {
    // Frames run row by row in four columns: frame 9 is column 1 of row 2, at pixel (256, 512).
    return {float((frame % 4) * 256), float((frame / 4) * 256), 256, 256};
}
CellArea Cell128x256(int frame) {
    // The same sheet cut into eight narrow columns. Frame 9 lies at (128, 256), which is the right
    // half of wide frame 4, so the two grids must be shared out by hand when a sheet uses both.
    return {float((frame % 8) * 128), float((frame / 8) * 256), 128, 256};
}

// ---- Carving helpers ------------------------------------------------------

// A line cut into stone: dark in the groove, a lit lip on its lower right.
void Groove(Piece& p, Vec2 a, Vec2 b, float r, const Stone& st) {
    const Vec2 off{p.s(1.6f), p.s(1.6f)};
    // The light line goes down first, shifted 1.6 units right and down, and the dark one covers
    // most of it. What stays visible is a thin sliver, the lip; drawn the other way round the
    // groove would be washed over.
    Line(p.c, a + off, b + off, r, WithAlpha(st.light, 0.55f));
    Line(p.c, a, b, r, Darker(st.shade, 0.35f));
}
void GrooveRing(Piece& p, Vec2 centre, float radius, float r, const Stone& st) {
    const Vec2 off{p.s(1.6f), p.s(1.6f)};
    auto ring = [&](Vec2 at, Color col) {
        // The distance field is negative inside the shape. Taking the absolute distance to the
        // circle and subtracting r leaves a band from radius - r to radius + r: a radius of 52 and
        // r of 4 give a ring from 48 to 56.
        p.c.Fill(
            BoundsOf(at, at, radius + r), [=](Vec2 q) { return std::fabs(Length(q - at) - radius) - r; },
            [=](Vec2, float) { return col; });
    };
    ring(centre + off, WithAlpha(st.light, 0.55f));
    ring(centre, Darker(st.shade, 0.35f));
}

// Cracks wandering over a slab.
void Cracks(Piece& p, Box area, int count, const Stone& st) {
    // The area is in pixels and bounds just the starting point of a crack. Its four steps may
    // wander out of it, and nothing but the cell's clip stops them.
    for (int k = 0; k < count; ++k) {
        Vec2 q{area.x0 + (area.x1 - area.x0) * HashUnit(p.seed, k, 1),
               area.y0 + (area.y1 - area.y0) * HashUnit(p.seed, k, 2)};
        float angle = kPi * 2 * HashUnit(p.seed, k, 3);
        for (int step = 0; step < 4; ++step) {
            // A step is 10 to 18 units long for a hash between 0 and 1. The salts 10 to 13 for
            // lengths and 20 to 23 for turns keep the two choices independent of each other and of
            // the start.
            const Vec2 next = Polar(q, angle, p.s(10 + 8 * HashUnit(p.seed, k, 10 + step)));
            Line(p.c, q, next, p.s(0.9f), Darker(st.shade, 0.4f));
            q = next;
            // Turns by at most 0.7 radians either way, so the crack bends but keeps its general
            // direction.
            angle += (HashUnit(p.seed, k, 20 + step) - 0.5f) * 1.4f;
        }
    }
}

// A stone slab with a bevel, a little weathering and a few cracks.
void Slab(Piece& p, Vec2 centre, Vec2 half, const Stone& st, float round = 6) {
    // centre and half arrive in pixels, while round arrives in drawing units and is scaled here.
    // Callers write p.s(...) for the first two and a plain number for the last.
    RoundBox(p.c, centre, half, p.s(round), st.face, p.s(3));
    const Box in{int(centre.x - half.x), int(centre.y - half.y), int(centre.x + half.x),
                 int(centre.y + half.y)};
    p.c.Fill(
        in,
        [&](Vec2 q) {
            // The stain is held 3 units inside the slab on each side, which keeps it off the
            // outlined edge.
            return SdBox(q, centre, half - Vec2{p.s(3), p.s(3)}, p.s(round));
        },
        [&](Vec2 q, float) {
            // Noise is sampled from the cell's corner in steps of 28 units, so the blotches keep
            // their size in larger cells and do not change when a cell moves on the sheet.
            const float n = Fbm(p.seed, (q.x - p.a.x) / p.s(28), (q.y - p.a.y) / p.s(28), 3);
            // Noise up to 0.5 leaves the stone bare. Above that the stain grows with it: 0.7 gives
            // an alpha of 0.18, and from about 0.89 it stays at the cap of 0.35.
            return WithAlpha(st.shade, std::clamp((n - 0.5f) * 0.9f, 0.0f, 0.35f));
        });
    Cracks(p, in, 2, st);
}

// A face carved in relief: brow, eyes, nose and mouth, in one of the areas'
// manners. The box is the face's extent.
enum class FaceManner { Temple, Jungle, Demon, Ice };

// Draws back to front: horns, headdress or ears first, then the head over their roots, then the
// features. size is a pixel scale for the local coordinates, with the head reaching 0.72 to each
// side, but horns rise to about 1.35 and plumes to about 1.27 above the centre. A size of 56 at y
// = 104 thus needs room up to about y = 33 in the temple manner.
void CarvedFace(Piece& p, Vec2 centre, float size, const Stone& st, FaceManner manner) {
    // Local face coordinates, with y pointing down: for a size of 50, at(0.33, -0.08) lies 16.5
    // pixels right of the centre and 4 above it.
    auto at = [&](float x, float y) { return Vec2{centre.x + x * size, centre.y + y * size}; };
    const float k = size;
    const Color face = manner == FaceManner::Demon ? Mix(st.face, st.accent, 0.25f) : st.face;
    if (manner == FaceManner::Demon) {
        // Horns curling up and out.
        for (int side = -1; side <= 1; side += 2) {
            // side takes the values -1 and 1 and multiplies the x offsets, which mirrors one
            // description onto both halves of the face. The same loop shape is used throughout for
            // paired parts.
            Taper(p.c, at(0.55f * side, -0.55f), at(0.95f * side, -1.05f), 0.16f * k, 0.05f * k, st.light,
                  p.s(2.5f));
            Taper(p.c, at(0.95f * side, -1.05f), at(0.8f * side, -1.35f), 0.06f * k, 0.01f * k, st.light,
                  p.s(2));
        }
    }
    if (manner == FaceManner::Temple) {
        // Headdress: a band with a row of plumes, and round ear spools.
        for (int i = -3; i <= 3; ++i)
            TurnedOval(p.c, at(0.2f * i, -0.95f), {0.1f * k, 0.32f * k}, 0.18f * i,
                       Mix(st.face, st.accent, 0.35f), p.s(2));
        // Painted after the plumes to hide their lower ends; the head painted later covers the
        // band's own lower edge in turn.
        RoundBox(p.c, at(0, -0.68f), {0.8f * k, 0.14f * k}, 0.05f * k, st.light, p.s(2.5f));
        for (int side = -1; side <= 1; side += 2) {
            // The spool's inner edge, at 0.66, lies under the head's edge at 0.72, so it looks
            // attached once the head is drawn.
            Ball(p.c, at(0.86f * side, 0.02f), 0.2f * k, st.face, p.s(2.5f));
            GrooveRing(p, at(0.86f * side, 0.02f), 0.09f * k, p.s(2), st);
        }
    }
    if (manner == FaceManner::Jungle) {
        // Big flat ears.
        for (int side = -1; side <= 1; side += 2)
            Oval(p.c, at(0.78f * side, 0.0f), {0.18f * k, 0.36f * k}, st.face, p.s(2.5f));
    }
    // The head.
    if (manner == FaceManner::Jungle || manner == FaceManner::Ice)
        Oval(p.c, centre, {0.72f * k, 0.86f * k}, face, p.s(3));
    else
        RoundBox(p.c, centre, {0.72f * k, 0.78f * k}, 0.2f * k, face, p.s(3));
    // Brow and eyes.
    Groove(p, at(-0.55f, -0.3f), at(-0.12f, -0.22f), p.s(2.5f), st);
    Groove(p, at(0.55f, -0.3f), at(0.12f, -0.22f), p.s(2.5f), st);
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 eye = at(0.33f * side, -0.08f);
        // A slanted triangle whose inner upper corner sits lower than the outer one, which gives
        // the scowl. The x offsets carry side, so both eyes slope toward the nose.
        if (manner == FaceManner::Demon) {
            Poly(p.c,
                 {eye + Vec2{-0.16f * k * side, -0.05f * k}, eye + Vec2{0.16f * k * side, -0.1f * k},
                  eye + Vec2{0.1f * k * side, 0.07f * k}},
                 Mix(st.accent, Rgb(0x000000), 0.2f), p.s(2));
            Glow(p.c, eye, 0.16f * k, WithAlpha(st.accent, 0.5f));
        } else {
            Oval(p.c, eye, {0.16f * k, 0.08f * k}, Darker(st.shade, 0.3f), p.s(2));
            Dot(p.c, eye + Vec2{0, 0.01f * k}, 0.045f * k, WithAlpha(st.light, 0.6f));
        }
    }
    // Nose.
    Poly(p.c, {at(0, -0.15f), at(-0.14f, 0.26f), at(0.14f, 0.26f)}, Lighter(face, 0.06f), p.s(2));
    // Mouth.
    if (manner == FaceManner::Demon) {
        RoundBox(p.c, at(0, 0.5f), {0.42f * k, 0.12f * k}, 0.04f * k, Darker(st.shade, 0.5f), p.s(2.5f));
        // Seven teeth hang from the mouth's upper edge. The two outermost reach down to 0.62, the
        // mouth's lower edge, and the five between stop at 0.48.
        for (int i = -3; i <= 3; ++i) {
            const float x = 0.11f * i;
            const bool fang = std::abs(i) == 3;
            Poly(p.c, {at(x - 0.05f, 0.39f), at(x + 0.05f, 0.39f), at(x, fang ? 0.62f : 0.48f)}, st.light,
                 p.s(1.2f));
        }
    } else if (manner == FaceManner::Temple) {
        RoundBox(p.c, at(0, 0.5f), {0.3f * k, 0.09f * k}, 0.04f * k, Darker(st.shade, 0.3f), p.s(2.5f));
        for (int i = -2; i <= 2; ++i) Groove(p, at(0.12f * i, 0.44f), at(0.12f * i, 0.56f), p.s(1.2f), st);
    } else {
        Oval(p.c, at(0, 0.5f), {0.28f * k, 0.1f * k}, Darker(st.shade, 0.3f), p.s(2.5f));
    }
}

// A carved column from y0 to y1 (drawing units) with a capital and a base.
void Column(Piece& p, float x, float y0, float y1, float r, const Stone& st, bool broken = false) {
    // x, y0, y1 and r are drawing units here, not pixels as in Slab. A broken column loses its top
    // 24 units, and the freed space shows the jagged edge in place of a capital.
    const float top = broken ? y0 + 24 : y0;
    RoundBox(p.c, p.at(x, (top + y1) / 2), {p.s(r), p.s((y1 - top) / 2)}, p.s(2), st.face, p.s(3));
    for (int k = -1; k <= 1; ++k)
        Groove(p, p.at(x + k * r * 0.5f, top + 16), p.at(x + k * r * 0.5f, y1 - 16), p.s(1.4f), st);
    if (broken) {
        std::vector<Vec2> jag;
        // Seven points cross the shaft from x - r to x + r, alternating 4 units below and 8 above
        // the shaft's top, which makes three spikes. The two points after the loop lie 10 units
        // down, inside the shaft, so the broken edge overlaps it without a gap.
        for (int k = 0; k <= 6; ++k) jag.push_back(p.at(x - r + k * r / 3, top + (k % 2 ? -8.0f : 4.0f)));
        jag.push_back(p.at(x + r, top + 10));
        jag.push_back(p.at(x - r, top + 10));
        Poly(p.c, jag, st.face, p.s(3));
    } else {
        // Capital and base stick out 10 units beyond the shaft on each side and 2 units beyond y0
        // and y1, so leave that much room when placing a column against a border.
        RoundBox(p.c, p.at(x, y0 + 6), {p.s(r + 10), p.s(8)}, p.s(3), st.light, p.s(3));
        RoundBox(p.c, p.at(x, y0 + 18), {p.s(r + 5), p.s(5)}, p.s(2), st.face, p.s(2.5f));
    }
    RoundBox(p.c, p.at(x, y1 - 6), {p.s(r + 10), p.s(8)}, p.s(3), st.light, p.s(3));
}

// Rows of small carved signs over a box (drawing units).
void Glyphs(Piece& p, float x0, float y0, float x1, float y1, const Stone& st) {
    // Signs sit in the middle of 22 unit squares, and the loops test the centre alone. A strip
    // from 12 to 244 across and 12 to 36 down gets one row of eleven signs, the last centred at x
    // = 243 and reaching 7 units further, past the strip's end.
    const float step = 22;
    int n = 0;
    for (float y = y0 + step / 2; y < y1; y += step)
        for (float x = x0 + step / 2; x < x1; x += step, ++n) {
            // n runs on across the rows but starts at zero in each call. Two strips drawn in one
            // piece therefore begin with the same signs, as the top and bottom rows of the altar
            // mural do.
            const int kind = int(Hash(p.seed, n) % 5);
            const Vec2 c = p.at(x, y);
            const float h = p.s(7);
            switch (kind) {
                case 0:
                    GrooveRing(p, c, h * 0.8f, p.s(1.3f), st);
                    break;
                case 1:
                    Groove(p, c + Vec2{-h, -h}, c + Vec2{h, -h}, p.s(1.3f), st);
                    Groove(p, c + Vec2{0, -h}, c + Vec2{0, h}, p.s(1.3f), st);
                    break;
                case 2:
                    Groove(p, c + Vec2{-h, h}, c + Vec2{0, -h}, p.s(1.3f), st);
                    Groove(p, c + Vec2{0, -h}, c + Vec2{h, h}, p.s(1.3f), st);
                    break;
                case 3:
                    Groove(p, c + Vec2{-h, -h * 0.5f}, c + Vec2{h, -h * 0.5f}, p.s(1.3f), st);
                    Groove(p, c + Vec2{-h, h * 0.5f}, c + Vec2{h, h * 0.5f}, p.s(1.3f), st);
                    Dot(p.c, c + Vec2{0, 0}, p.s(1.8f), Darker(st.shade, 0.35f));
                    break;
                default:
                    Groove(p, c + Vec2{-h, -h}, c + Vec2{h, h}, p.s(1.3f), st);
                    Groove(p, c + Vec2{h, -h}, c + Vec2{-h, h}, p.s(1.3f), st);
                    break;
            }
        }
}

// A squat seated figure carved in the round: big head, hands on the knees.
void SeatedIdol(Piece& p, Vec2 foot, float k, const Stone& st, FaceManner manner) {
    // Coordinates start from the middle of the base and go up with negative y. With k = 96 and the
    // foot at y = 252, a temple headdress ends about 1.89 x 96 = 181 units higher, near y = 71.
    auto at = [&](float x, float y) { return Vec2{foot.x + x * k, foot.y + y * k}; };
    RoundBox(p.c, at(0, -0.12f), {0.9f * k, 0.12f * k}, 0.03f * k, st.shade, p.s(3));
    // Legs folded, body, arms.
    Oval(p.c, at(-0.42f, -0.38f), {0.36f * k, 0.2f * k}, st.face, p.s(3));
    Oval(p.c, at(0.42f, -0.38f), {0.36f * k, 0.2f * k}, st.face, p.s(3));
    // The body covers the inner ends of the folded legs, and the arms and hands follow so that
    // they lie in front of both.
    RoundBox(p.c, at(0, -0.72f), {0.48f * k, 0.36f * k}, 0.16f * k, st.face, p.s(3));
    for (int side = -1; side <= 1; side += 2) {
        Limb(p.c, at(0.5f * side, -0.92f), at(0.58f * side, -0.5f), 0.1f * k, st.face, p.s(2.5f));
        Ball(p.c, at(0.6f * side, -0.44f), 0.11f * k, st.light, p.s(2.5f));
    }
    Groove(p, at(-0.3f, -0.6f), at(0.3f, -0.6f), p.s(1.5f), st);
    // The head comes last: its chin reaches slightly below the top of the body, which stands in
    // for a neck.
    CarvedFace(p, at(0, -1.36f), 0.42f * k, st, manner);
}

// ---- Jungle -----------------------------------------------------------------

const Stone kMossStone{Rgb(0x7c7a62), Rgb(0x45493a), Rgb(0xa8a486), Rgb(0x5a8a3a)};
const Color kLeaf = Rgb(0x3f7a34), kLeafDark = Rgb(0x24502a), kRoot = Rgb(0x6a4a30), kVine = Rgb(0x4a7a30);

// A vine or root hanging in a wavy line from a to b.
void Vine(Piece& p, Vec2 a, Vec2 b, float r, Color col, uint32_t seed, bool leaves) {
    // The strand is built from eight tapering pieces. a, b and r are pixels, and the separate seed
    // lets several vines in one piece sway differently.
    const int steps = 8;
    Vec2 prev = a;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps;
        const Vec2 base = a + (b - a) * t;
        // The sway is sideways only and at most 6 units. The first piece starts exactly at a,
        // since prev is not shifted, but the end may land up to 6 units beside b.
        const float wave = std::sin(t * 7.0f + HashUnit(seed, 1) * 6.0f) * p.s(6);
        const Vec2 q{base.x + wave, base.y};
        // The radius falls from 1.1 r at the start to 0.6 r at the end. The start of a piece uses
        // the previous t, so its width matches the end of the piece before it and no step shows.
        Taper(p.c, prev, q, r * (1.1f - 0.5f * (t - 1.0f / steps)), r * (1.1f - 0.5f * t), col, p.s(2));
        if (leaves && i % 2 == 0) {
            // Leaves grow at nodes 2, 4, 6 and 8, going right, left, right, left. Their size is
            // fixed and does not follow r, so a thick vine does not get bigger leaves.
            const float side = (i / 2) % 2 ? 1.0f : -1.0f;
            TurnedOval(p.c, q + Vec2{side * p.s(8), p.s(2)}, {p.s(8), p.s(4)}, side * 0.5f, kLeaf, p.s(1.5f));
        }
        prev = q;
    }
}

// A great leaf from its stem at base pointing along angle.
void GreatLeaf(Piece& p, Vec2 base, float angle, float length, float width, Color col) {
    // Angles run from the x axis with y pointing down, so -kPi / 2 is straight up and values
    // beyond it lean left.
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    // With its centre at 0.55 of the length and a half length of 0.5, the blade ends at 1.05 times
    // length. The middle vein stops at 0.95 and so stays inside it.
    const Vec2 mid = base + dir * (length * 0.55f);
    TurnedOval(p.c, mid, {length * 0.5f, width}, angle, col, p.s(2.5f));
    Line(p.c, base, base + dir * (length * 0.95f), p.s(1.5f), Darker(col, 0.35f));
    for (int k = 1; k <= 4; ++k) {
        const Vec2 q = base + dir * (length * (0.2f + 0.17f * k));
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 d = Rotate(dir, side * 0.9f);
            // Side veins leave the middle at 0.37, 0.54, 0.71 and 0.88 of the length and shrink
            // from 0.66 to 0.39 of the width, following the blade as it narrows.
            Line(p.c, q, q + d * (width * 0.75f * (1.0f - 0.12f * k)), p.s(1), Darker(col, 0.3f));
        }
    }
}

// Stone first, then the plants over it. The two vines get different seeds so that they do not sway
// in step, and the leaves start in the lower corners with angles that lean inward over the slab.
void JungleFace(Piece& p) {  // an old stone face, overgrown
    Slab(p, p.at(128, 140), {p.s(108), p.s(104)}, kMossStone, 20);
    CarvedFace(p, p.at(128, 138), p.s(82), kMossStone, FaceManner::Jungle);
    Vine(p, p.at(40, 20), p.at(62, 200), p.s(4), kVine, p.seed + 1, true);
    Vine(p, p.at(196, 26), p.at(214, 160), p.s(3.5f), kVine, p.seed + 2, true);
    GreatLeaf(p, p.at(30, 250), -1.1f, p.s(90), p.s(22), kLeaf);
    GreatLeaf(p, p.at(230, 250), -2.1f, p.s(80), p.s(20), kLeafDark);
}

void JungleRoots(Piece& p) {  // a tangle of roots hanging from above
    // Roots start at y = -4, above the cell, so the clip hides their upper ends. The index and
    // salts set place, length, lean and thickness separately.
    for (int k = 0; k < 7; ++k) {
        const float x = 24 + 34 * k + 10 * HashUnit(p.seed, k);
        const float len = 120 + 110 * HashUnit(p.seed, k, 2);
        Vine(p, p.at(x, -4), p.at(x + 20 * (HashUnit(p.seed, k, 3) - 0.5f), len),
             p.s(5 + 3 * HashUnit(p.seed, k, 4)), k % 2 ? kRoot : Darker(kRoot, 0.15f), p.seed + k, false);
    }
    // The thick root they come from.
    Taper(p.c, p.at(-10, 10), p.at(140, 24), p.s(18), p.s(12), kRoot, p.s(3));
    // Continues the first half from the shared point (140, 24) with the same radius of 12. Both
    // halves leave the cell at the sides, and being drawn after the thin roots they cover where
    // those begin.
    Taper(p.c, p.at(140, 24), p.at(266, 6), p.s(12), p.s(16), kRoot, p.s(3));
    for (int k = 0; k < 4; ++k)
        Vine(p, p.at(50 + 50 * k, 20), p.at(58 + 50 * k, 110 + 30 * (k % 2)), p.s(2.2f), kVine,
             p.seed + 20 + k, true);
}

void JungleLeaves(Piece& p) {  // a clump of great leaves
    const Vec2 root = p.at(128, 250);
    const float angles[] = {-2.7f, -2.3f, -1.9f, -1.5f, -1.15f, -0.8f, -0.45f};
    // The angles fan from left to right and later leaves overlap earlier ones. The longest blade,
    // 210 units, ends 1.05 x 210 = 220 units from a root at y = 250, so even one pointing nearly
    // straight up stays in the cell.
    for (int k = 0; k < 7; ++k)
        GreatLeaf(p, root, angles[k], p.s(150 + 60 * HashUnit(p.seed, k)),
                  p.s(30 + 8 * HashUnit(p.seed, k, 1)), k % 2 ? kLeaf : kLeafDark);
}

void JungleLog(Piece& p) {  // a fallen carved stone, mushrooms and ferns
    Slab(p, p.at(128, 190), {p.s(112), p.s(50)}, kMossStone, 10);
    Glyphs(p, 30, 152, 226, 226, kMossStone);
    // A moss patch with an uneven upper edge, laid over the slab's top edge at y = 140 so that the
    // straight line of the stone is broken.
    Poly(p.c,
         {p.at(24, 142), p.at(70, 120), p.at(130, 132), p.at(176, 118), p.at(232, 140), p.at(232, 152),
          p.at(24, 152)},
         Mix(kMossStone.accent, kLeafDark, 0.4f), p.s(2.5f));
    for (int k = 0; k < 4; ++k) {
        const Vec2 m = p.at(54 + 46 * k, 124 - 6 * (k % 2));
        Limb(p.c, m, m + Vec2{0, p.s(-16)}, p.s(3), Rgb(0xcfc0a0), p.s(2));
        p.c.Shape(
            BoundsOf(m, m, p.s(20)),
            [=](Vec2 q) {
                // max of two distances keeps what lies in both shapes. Here it keeps the part of
                // the ellipse above the stem's top, which gives the cap a flat underside.
                return std::max(SdEllipse(q, m + Vec2{0, p.s(-16)}, {p.s(14), p.s(10)}),
                                q.y - (m.y - p.s(16)));
            },
            Rgb(0xa05a3a), p.s(2), Ink());
    }
    GreatLeaf(p, p.at(10, 250), -0.9f, p.s(80), p.s(18), kLeaf);
    GreatLeaf(p, p.at(250, 250), -2.3f, p.s(70), p.s(16), kLeaf);
}

void JungleFern(Piece& p) {  // a fern bush growing on the floor (stands on the cell's foot)
    const Vec2 root = p.at(128, 254);
    for (int k = 0; k < 9; ++k) {
        // Nine fronds spread evenly from 0.25 radians above the left horizon to 0.25 above the
        // right one; k = 4 points straight up.
        const float angle = -kPi + 0.25f + k * (kPi - 0.5f) / 8.0f;
        // The sine makes the middle frond longest, 110 units against 80 at the sides, before up to
        // 15 random units are added.
        const float len = p.s(80 + 30 * std::sin(kPi * k / 8.0f) + 15 * HashUnit(p.seed, k));
        const Vec2 tip = Polar(root, angle, len);
        Line(p.c, root, tip, p.s(2), kLeafDark);
        for (int j = 1; j <= 6; ++j) {
            const Vec2 q = root + (tip - root) * (j / 7.0f);
            for (int side = -1; side <= 1; side += 2)
                TurnedOval(p.c, q + Rotate(Vec2{std::cos(angle), std::sin(angle)}, side * 1.1f) * p.s(8 - j),
                           {p.s(15 - 1.6f * j), p.s(5)}, angle + side * 1.1f, k % 2 ? kLeaf : kLeafDark,
                           p.s(1.2f));
        }
    }
}

void JungleStump(Piece& p) {  // a small idol on a mossy stump
    RoundBox(p.c, p.at(128, 232), {p.s(70), p.s(22)}, p.s(10), kRoot, p.s(3));
    // The foot is set 4 units below the stump's upper edge, so the figure rests in the wood and
    // does not float over it.
    SeatedIdol(p, p.at(128, 214), p.s(72), kMossStone, FaceManner::Jungle);
    Vine(p, p.at(70, 110), p.at(80, 230), p.s(2.5f), kVine, p.seed, true);
    // Drawn last, the bush stands in front of stump and idol. It uses this piece's seed, so its
    // fronds differ from those in the frame that holds the bush alone.
    JungleFern(p);
}

// A vine hanging straight down the whole cell: the swaying strand is drawn
// as a bending strip of this picture, so it runs from the top to the foot.
void JungleStrand(Piece& p) {
    const int nodes = 12;
    for (int k = 0; k < nodes; ++k) {
        // Pieces are stretched 4 units at both ends. That closes the joints and carries the strand
        // past the top and foot of the cell, where the clip cuts it off flush.
        const float y0 = 256.0f * k / nodes - 4, y1 = 256.0f * (k + 1) / nodes + 4;
        // The end of one piece and the start of the next use the same sine value, which keeps the
        // bends joined. A change to one of the two expressions must be made in the other as well.
        const float x0 = 128 + 6 * std::sin(k * 1.3f), x1 = 128 + 6 * std::sin((k + 1) * 1.3f);
        Limb(p.c, p.at(x0, y0), p.at(x1, y1), p.s(9), k % 2 ? kVine : Darker(kVine, 0.12f), p.s(2.5f));
        const float side = k % 2 ? 1.0f : -1.0f;
        TurnedOval(p.c, p.at(x1 + side * 20, y1 - 6), {p.s(16), p.s(7)}, side * 0.6f, kLeaf, p.s(2));
    }
}

void JungleCastleArt(Piece& p) {  // the haunted castle's old portrait in a carved frame
    const Stone wood{Rgb(0x6a4a32), Rgb(0x3a2618), Rgb(0x9a7448), Rgb(0x8a2a2a)};
    RoundBox(p.c, p.at(128, 128), {p.s(86), p.s(110)}, p.s(8), wood.face, p.s(3));
    // The dark canvas is 18 units smaller than the wood on each side, and that margin is what
    // shows as the frame.
    RoundBox(p.c, p.at(128, 128), {p.s(68), p.s(92)}, p.s(4), Rgb(0x2a2a30), p.s(2.5f));
    // A pale sitter in dark clothes.
    Oval(p.c, p.at(128, 196), {p.s(52), p.s(40)}, Rgb(0x30242a), p.s(2));
    Oval(p.c, p.at(128, 110), {p.s(28), p.s(34)}, Rgb(0xb8b0a0), p.s(2));
    Dot(p.c, p.at(118, 106), p.s(4), Rgb(0x3a1010));
    Dot(p.c, p.at(138, 106), p.s(4), Rgb(0x3a1010));
    for (float x : {128 - 56.0f, 128 + 56.0f}) {
        Ball(p.c, p.at(x, 128 - 82), p.s(8), wood.light, p.s(2));
        Ball(p.c, p.at(x, 128 + 82), p.s(8), wood.light, p.s(2));
    }
    // Crosses the left side of the frame, so it has to follow the frame and the sitter.
    Vine(p, p.at(60, 10), p.at(48, 170), p.s(2.5f), kVine, p.seed, false);
}

void JungleCastleAltar(Piece& p) {  // a carved tomb front behind the castle's altar
    const Stone grey{Rgb(0x6e6a70), Rgb(0x3c3a42), Rgb(0x9a96a0), Rgb(0x6a2a3a)};
    Slab(p, p.at(128, 150), {p.s(100), p.s(92)}, grey, 40);
    // A carved wreath around an old crest.
    GrooveRing(p, p.at(128, 140), p.s(52), p.s(4), grey);
    // Twelve leaves stand 30 degrees apart on the grooved ring. Adding a quarter turn to the angle
    // lays them along the ring instead of pointing outward.
    for (int k = 0; k < 12; ++k)
        TurnedOval(p.c, Polar(p.at(128, 140), k * kPi / 6, p.s(52)), {p.s(12), p.s(5)}, k * kPi / 6 + kPi / 2,
                   grey.light, p.s(1.5f));
    RoundBox(p.c, p.at(128, 140), {p.s(24), p.s(30)}, p.s(10), grey.face, p.s(2.5f));
    Groove(p, p.at(128, 118), p.at(128, 162), p.s(2), grey);
    Glyphs(p, 40, 214, 216, 238, grey);
    // The columns are centred 14 units inside the slab's sides and come last, so they cover its
    // edges and the ends of the row of signs.
    for (int side = -1; side <= 1; side += 2) Column(p, 128 + side * 86, 60, 246, 9, grey);
}

void JungleSpout(Piece& p) {  // a carved head spilling water (the waterfall's source, the door's ornament)
    Slab(p, p.at(128, 92), {p.s(92), p.s(80)}, kMossStone, 30);
    CarvedFace(p, p.at(128, 90), p.s(62), kMossStone, FaceManner::Jungle);
    const Color water = Rgb(0x6aa8c8, 0.85f);
    p.c.Fill(
        {int(p.at(104, 0).x), int(p.at(0, 130).y), int(p.at(152, 0).x), int(p.a.y + p.a.h)},
        [&](Vec2 q) {
            // The sheet of water widens as it falls. The drop is divided by p.u to get back to
            // drawing units before p.s scales the sum; at the foot the half width is 12 + 0.06 x
            // 126 = 19.6 units, inside the 24 allowed by the fill box.
            return std::fabs(q.x - p.at(128, 0).x) - p.s(12 + 0.06f * (q.y - p.at(0, 130).y) / p.u);
        },
        [&](Vec2 q, float) {
            // The sine over x makes upright stripes. The noise added to its phase depends on the
            // height alone, so whole rows shift together and the stripes waver on their way down.
            const float streak =
                0.5f + 0.5f * std::sin((q.x - p.a.x) / p.s(3) + Fbm(p.seed, 0, (q.y - p.a.y) / p.s(20)));
            return Mix(water, Rgb(0xd8f0ff, 0.9f), 0.4f * streak);
        });
    Vine(p, p.at(46, 14), p.at(40, 190), p.s(3), kVine, p.seed + 3, true);
    Vine(p, p.at(210, 20), p.at(222, 150), p.s(3), kVine, p.seed + 4, true);
    GreatLeaf(p, p.at(40, 250), -1.2f, p.s(80), p.s(18), kLeaf);
    GreatLeaf(p, p.at(220, 250), -2.0f, p.s(80), p.s(18), kLeafDark);
}

// A round hole in the wall ringed with teeth: where the great worm broke through.
void WormHole(Piece& p, Color rim, Color flesh) {
    const Vec2 c = p.at(128, 128);
    // Nested ovals from the outside in: the rim, the flesh over it, then the dark gullet. Each
    // layer hides the middle of the one before, so their order cannot be changed.
    Oval(p.c, c, {p.s(112), p.s(100)}, rim, p.s(3));
    Oval(p.c, c, {p.s(86), p.s(76)}, flesh, p.s(3));
    p.c.Fill(
        BoundsOf(c, c, p.s(80)),
        [&](Vec2 q) {
            return SdEllipse(q, c, {p.s(62), p.s(54)});
        },
        [&](Vec2 q, float) {
            const float t = std::clamp(Length(q - c) / p.s(60), 0.0f, 1.0f);
            // Squaring t keeps the gullet nearly black over most of its depth and lets the flesh
            // tone rise close to the edge: halfway out, a quarter of it is mixed in.
            return Mix(Rgb(0x100608), Darker(flesh, 0.5f), t * t);
        });
    for (int k = 0; k < 14; ++k) {
        const float angle = k * 2 * kPi / 14;
        // Teeth are triangles pointing inward. Their bases lie on an ellipse of 72 by 64 units and
        // their tips on one of 52 by 46, so they straddle the gullet's edge at 62 by 54; side runs
        // along the rim and gives them width.
        const Vec2 base = c + Vec2{std::cos(angle) * p.s(72), std::sin(angle) * p.s(64)};
        const Vec2 tip = c + Vec2{std::cos(angle) * p.s(52), std::sin(angle) * p.s(46)};
        const Vec2 side{-std::sin(angle) * p.s(7), std::cos(angle) * p.s(7)};
        Poly(p.c, {base + side, base - side, tip}, Rgb(0xe0d6b8), p.s(1.5f));
    }
}

void Doorway(Piece& p, const Stone& st, bool vines) {  // a carved arch around a way through
    Slab(p, p.at(128, 140), {p.s(110), p.s(112)}, st, 12);
    const Vec2 c = p.at(128, 150);
    p.c.Shape(
        BoundsOf(c, c, p.s(100)),
        [=](Vec2 q) {
            // min of two distances joins the shapes. The circle's centre and the top of the box
            // are both at y = 120 and both reach 66 units sideways, so the straight sides run into
            // the arch without a corner. The opening is painted dark, not cut out as transparent.
            return std::min(SdCircle(q, c - Vec2{0, p.s(30)}, p.s(66)),
                            SdBox(q, c + Vec2{0, p.s(40)}, {p.s(66), p.s(70)}));
        },
        Darker(st.shade, 0.55f), p.s(3), Ink());
    // Nine grooves fan over the upper half of the arch, from left through the top to right. They
    // start 68 units from the centre, just outside the opening's 66, and read as joints between
    // stones.
    for (int k = 0; k < 9; ++k) {
        const float angle = kPi + k * kPi / 8;
        const Vec2 a = Polar(c - Vec2{0, p.s(30)}, angle, p.s(68)),
                   b = Polar(c - Vec2{0, p.s(30)}, angle, p.s(94));
        Groove(p, a, b, p.s(1.5f), st);
    }
    if (vines) {
        Vine(p, p.at(30, 10), p.at(36, 200), p.s(3), kVine, p.seed + 5, true);
        Vine(p, p.at(226, 10), p.at(218, 180), p.s(3), kVine, p.seed + 6, true);
    }
}

// A picture of four cells (512 x 512) over an altar: the area's deity.
void AltarMural(Canvas& c, CellArea a, uint32_t seed, const Stone& st, FaceManner manner, float dark) {
    // Everything is laid out in the same 256 units as a small cell, but u is 2 here. Outline
    // widths are given smaller than in the small pieces because p.s doubles them.
    Paint(c, a, seed, dark, [&](Piece& p) {
        // p.u covers 256 units over the 512 pixels.
        Slab(p, p.at(128, 128), {p.s(124), p.s(124)}, st, 16);
        Glyphs(p, 12, 12, 244, 36, st);
        Glyphs(p, 12, 220, 244, 244, st);
        // Arms raised at the sides.
        for (int side = -1; side <= 1; side += 2) {
            // The upper arm starts 40 units from the middle, inside the body's half width of 46,
            // so the body drawn later hides the shoulder. Forearm and hand continue from the
            // shared elbow.
            Limb(p.c, p.at(128 + 40 * side, 176), p.at(128 + 92 * side, 132), p.s(12), st.face, p.s(1.5f));
            Limb(p.c, p.at(128 + 92 * side, 132), p.at(128 + 100 * side, 70), p.s(10), st.face, p.s(1.5f));
            Ball(p.c, p.at(128 + 100 * side, 62), p.s(12), st.light, p.s(1.5f));
        }
        RoundBox(p.c, p.at(128, 190), {p.s(46), p.s(26)}, p.s(10), st.face, p.s(1.5f));
        CarvedFace(p, p.at(128, 118), p.s(52), st, manner);
        if (manner == FaceManner::Demon) Glow(p.c, p.at(128, 118), p.s(90), Rgb(0xff4010, 0.25f));
    });
}

void PaintJungle(Canvas& c) {
    const float dark = 0.45f;
    // Derived from the sheet's name, with the frame number usually added per piece. Moving a call
    // up or down in the list therefore leaves the pictures as they are.
    const uint32_t seed = SeedOf("lushsmallbg.png");
    Paint(c, Cell256(0), seed + 0, dark, JungleFace);
    Paint(c, Cell256(1), seed + 1, dark, JungleRoots);
    Paint(c, Cell256(2), seed + 2, dark, JungleLeaves);
    Paint(c, Cell256(3), seed + 3, dark, JungleLog);
    Paint(c, Cell256(4), seed + 4, dark, JungleCastleAltar);
    Paint(c, Cell256(5), seed + 5, dark, JungleFern);
    Paint(c, Cell256(6), seed + 6, dark, JungleStump);
    Paint(c, Cell256(7), seed + 7, dark, JungleStrand);
    Paint(c, Cell256(8), seed + 8, dark, JungleCastleArt);
    Paint(c, Cell256(9), seed + 9, dark, JungleSpout);
    Paint(c, Cell256(12), seed + 12, dark, [](Piece& p) { WormHole(p, kMossStone.face, Rgb(0x8a4a4a)); });
    Paint(c, Cell256(13), seed + 13, dark, [](Piece& p) { Doorway(p, kMossStone, true); });
    // A mural at (512, 512) covers wide frames 10, 11, 14 and 15. Those must stay free of single
    // pieces, or the two drawings would be mixed and darkened twice.
    AltarMural(c, {512, 512, 512, 512}, seed + 10, kMossStone, FaceManner::Jungle, dark);
}

// ---- Ice caves --------------------------------------------------------------

const Stone kIce{Rgb(0x9cc8e4), Rgb(0x4a78a8), Rgb(0xe4f4ff), Rgb(0x5ad0ff)};

// A shard of ice from its foot along angle.
void Shard(Piece& p, Vec2 foot, float angle, float length, float width) {
    // d points along the shard and n across it; the corners below are sums of the two, so the
    // shape turns as a whole with the angle.
    const Vec2 d{std::cos(angle), std::sin(angle)}, n{-d.y, d.x};
    const Vec2 tip = foot + d * length;
    // Five corners: full width at the foot, four fifths of it at three quarters of the length,
    // then the tip. The fill tone is hashed from the whole pixels of the length, so shards of
    // different lengths tend to differ in shade.
    Poly(p.c,
         {foot + n * width, foot + d * (length * 0.75f) + n * (width * 0.8f), tip,
          foot + d * (length * 0.75f) - n * (width * 0.8f), foot - n * width},
         Mix(kIce.face, kIce.shade, 0.2f * HashUnit(p.seed, int(length))), p.s(2.5f));
    Line(p.c, foot + n * (width * 0.3f), tip - d * (length * 0.12f) + n * (width * 0.1f), p.s(2),
         WithAlpha(kIce.light, 0.7f));
}

void IceCrystals(Piece& p) {  // a cluster of crystals growing out of the rock
    RoundBox(p.c, p.at(128, 240), {p.s(100), p.s(20)}, p.s(10), Rgb(0x50607a), p.s(3));
    const float angles[] = {-2.5f, -2.0f, -1.7f, -1.45f, -1.15f, -0.85f};
    // The sine makes the cluster tallest in the middle: about 133 units for the outer crystals and
    // 197 for the two central ones. The rock is drawn first so that their feet stand in front of
    // it.
    for (int k = 0; k < 6; ++k)
        Shard(p, p.at(70 + 22 * k, 236), angles[k], p.s(110 + 90 * std::sin(kPi * (k + 0.5f) / 6)),
              p.s(16 + 6 * (k % 2)));
}

void Icicles(Piece& p) {  // a curtain of icicles under a frozen ledge
    // Wider than the cell by 4 units on each side, so the ledge has no visible ends.
    RoundBox(p.c, p.at(128, 18), {p.s(132), p.s(24)}, p.s(12), kIce.shade, p.s(3));
    // An icicle at the border is at most 135 units long and the middle one at most 220. Starting
    // at y = 30, the longest ends at 250, just above the foot of the cell.
    for (int k = 0; k < 11; ++k) {
        const float x = 10 + 23.5f * k,
                    len = 50 + 170 * HashUnit(p.seed, k) * (0.5f + 0.5f * std::sin(kPi * k / 10));
        Shard(p, p.at(x, 30), kPi / 2, p.s(len), p.s(8 + 3 * HashUnit(p.seed, k, 1)));
    }
}

// A block of clear ice with something frozen inside it (drawn by inside).
void IceBlock(Piece& p, Vec2 centre, Vec2 half, const std::function<void()>& inside) {
    RoundBox(p.c, centre, half, p.s(14), Mix(kIce.face, kIce.shade, 0.35f), p.s(3));
    // Must run between the block and the veil, since that order is what puts the content under the
    // ice. The callback is not clipped to the block, so the caller has to choose a size that fits.
    inside();
    // The ice over it: a pale veil, glints and cracks.
    p.c.Fill(
        BoundsOf(centre - half, centre + half, 1),
        [&](Vec2 q) {
            return SdBox(q, centre, half - Vec2{p.s(4), p.s(4)}, p.s(12));
        },
        [&](Vec2 q, float) {
            // t goes from -1 at the upper left corner to 1 at the lower right, so the veil's alpha
            // rises from 0.16 to 0.40 across the block.
            const float t = (q.x - centre.x + q.y - centre.y) / (half.x + half.y);
            return WithAlpha(kIce.light, 0.28f + 0.12f * t);
        });
    Line(p.c, centre + Vec2{-half.x * 0.7f, -half.y * 0.75f}, centre + Vec2{-half.x * 0.2f, -half.y * 0.75f},
         p.s(3), WithAlpha(Rgb(0xffffff), 0.7f));
    Line(p.c, centre + Vec2{-half.x * 0.78f, -half.y * 0.6f}, centre + Vec2{-half.x * 0.78f, -half.y * 0.1f},
         p.s(3), WithAlpha(Rgb(0xffffff), 0.6f));
    Cracks(p,
           {int(centre.x - half.x), int(centre.y - half.y), int(centre.x + half.x), int(centre.y + half.y)},
           3, kIce);
}

// A shaggy tusked beast curled up (frozen in a block).
void FrozenBeast(Piece& p, Vec2 c, float k) {
    const Color fur = Rgb(0x7a5a40);
    // c is the middle of the body and k its pixel scale. The head looks right, and with the tusk
    // the beast reaches about 1.25 k to that side but just 0.9 k to the left, so centring it needs
    // a shift to the left.
    Oval(p.c, c, {0.9f * k, 0.62f * k}, fur, p.s(2.5f));
    Oval(p.c, c + Vec2{0.78f * k, -0.18f * k}, {0.42f * k, 0.38f * k}, Darker(fur, 0.1f), p.s(2.5f));
    for (float x : {-0.55f, -0.15f, 0.3f})
        Limb(p.c, c + Vec2{x * k, 0.4f * k}, c + Vec2{x * k, 0.78f * k}, 0.14f * k, Darker(fur, 0.15f),
             p.s(2));
    Taper(p.c, c + Vec2{1.0f * k, 0.0f}, c + Vec2{1.1f * k, 0.6f * k}, 0.09f * k, 0.04f * k,
          Darker(fur, 0.2f), p.s(2));
    p.c.Fill(
        BoundsOf(c, c, 1.6f * k),
        [=](Vec2 q) {
            return std::fabs(SdCircle(q, c + Vec2{0.82f * k, 0.22f * k}, 0.38f * k)) - 0.05f * k +
                   std::max(0.0f, c.y + 0.2f * k - q.y);
        },
        [=](Vec2, float) { return Rgb(0xf0e8d0); });
    Dot(p.c, c + Vec2{0.86f * k, -0.3f * k}, 0.05f * k, Rgb(0x101010));
}

void FrozenSkeleton(Piece& p, Vec2 c, float k) {
    const Color bone = Rgb(0xd8d0b8);
    // The figure spans from about -1.02 k to 0.95 k around c. With k = 90 and c at y = 130 that is
    // y = 38 to 215, inside the block that encloses it.
    Ball(p.c, c + Vec2{0, -0.8f * k}, 0.22f * k, bone, p.s(2));
    Dot(p.c, c + Vec2{-0.08f * k, -0.82f * k}, 0.05f * k, Rgb(0x202020));
    Dot(p.c, c + Vec2{0.08f * k, -0.82f * k}, 0.05f * k, Rgb(0x202020));
    Limb(p.c, c + Vec2{0, -0.55f * k}, c + Vec2{0, 0.2f * k}, 0.05f * k, bone, p.s(1.5f));
    for (int i = 0; i < 4; ++i)
        Limb(p.c, c + Vec2{-0.22f * k, (-0.45f + 0.13f * i) * k},
             c + Vec2{0.22f * k, (-0.45f + 0.13f * i) * k}, 0.03f * k, bone, p.s(1.2f));
    for (int side = -1; side <= 1; side += 2) {
        Limb(p.c, c + Vec2{0.2f * side * k, -0.5f * k}, c + Vec2{0.55f * side * k, -0.95f * k}, 0.04f * k,
             bone, p.s(1.2f));
        Limb(p.c, c + Vec2{0.1f * side * k, 0.2f * k}, c + Vec2{0.3f * side * k, 0.9f * k}, 0.045f * k, bone,
             p.s(1.2f));
    }
}

void IceArch(Piece& p) {  // an arch of ice over a way through
    const Stone st{Mix(kIce.face, kIce.shade, 0.3f), kIce.shade, kIce.light, kIce.accent};
    Doorway(p, st, false);
    // Icicles of 30 to 70 units hang over the upper part of the arch. The seed changes their
    // lengths, so the two frames that use this arch do not match exactly.
    for (int k = 0; k < 7; ++k)
        Shard(p, p.at(30 + 33 * k, 28), kPi / 2, p.s(30 + 40 * HashUnit(p.seed, k)), p.s(7));
}

void IceSpires(Piece& p) {  // spires of ice rising from the floor
    const float angles[] = {-1.9f, -1.62f, -1.5f, -1.3f};
    for (int k = 0; k < 4; ++k)
        Shard(p, p.at(60 + 45 * k, 254), angles[k], p.s(140 + 80 * HashUnit(p.seed, k)), p.s(20));
    // Drawn after the spires to cover their feet at y = 254 and tie them to the floor.
    RoundBox(p.c, p.at(128, 250), {p.s(110), p.s(10)}, p.s(6), kIce.shade, p.s(2.5f));
}

void IceGlint(Piece& p, bool sparkle) {  // the soft light deep inside an ice block
    const Vec2 c = p.at(128, 128);
    Glow(p.c, c, p.s(124), WithAlpha(Mix(kIce.accent, kIce.light, 0.5f), 0.55f));
    Glow(p.c, c, p.s(60), WithAlpha(kIce.light, 0.45f));
    if (sparkle) {
        // Four lines through the centre, 45 degrees apart, make eight rays. The level and upright
        // ones reach 76 units and the diagonal ones 40.
        for (int k = 0; k < 4; ++k) {
            const float angle = k * kPi / 4;
            const float len = p.s(k % 2 ? 40 : 76);
            p.c.Fill(
                BoundsOf(c, c, len),
                [=](Vec2 q) {
                    // Subtracting up to 3 units near the centre, and nothing at distance len,
                    // turns the thin line into a ray that narrows to a point.
                    return SdTaper(q, Polar(c, angle, len), Polar(c, angle + kPi, len), 0.5f, 0.5f) -
                           3.0f * (1.0f - Length(q - c) / len) * p.u;
                },
                [=](Vec2 q, float) {
                    // The ray also fades from 0.6 to nothing at its end; max keeps pixels beyond
                    // that distance from getting a negative alpha.
                    return WithAlpha(Rgb(0xffffff), 0.6f * std::max(0.0f, 1.0f - Length(q - c) / len));
                });
        }
    }
}

// The ice chamber's wall: 3 x 4 pieces of 64 pixels with a great frozen
// beast across them (each piece falls away on its own when the ice breaks).
void IceChamber(Canvas& c, float dark) {
    // Takes the left 192 pixels of wide frame 8, a frame PaintIce leaves free. With u = 1 the
    // drawing is 192 units wide, so the middle is x = 96 and not 128.
    Paint(c, {0, 512, 192, 256}, SeedOf("icechamber"), dark, [](Piece& p) {
        // A constant distance of -1 counts as inside everywhere, so the ice fills the rectangle to
        // its borders and no piece has an empty edge when it falls.
        p.c.Fill(
            {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)}, [](Vec2) { return -1.0f; },
            [&](Vec2 q, float) {
                const float n = Fbm(p.seed, (q.x - p.a.x) / 40, (q.y - p.a.y) / 40, 3);
                return Mix(Mix(kIce.face, kIce.shade, 0.45f), kIce.light, 0.3f * n);
            });
        FrozenBeast(p, p.at(90, 140), p.s(62));
        Cracks(p, {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)}, 5, kIce);
        // Faint lines on the multiples of 64 mark where the pieces part. They must stay in step
        // with the 64 pixel cut.
        for (int k = 1; k < 3; ++k)
            Line(p.c, p.at(64 * k, 0), p.at(64 * k, 256), p.s(0.6f), WithAlpha(kIce.light, 0.25f));
        for (int k = 1; k < 4; ++k)
            Line(p.c, p.at(0, 64 * k), p.at(192, 64 * k), p.s(0.6f), WithAlpha(kIce.light, 0.25f));
    });
}

void PaintIce(Canvas& c) {
    const float dark = 0.6f;
    const uint32_t seed = SeedOf("icesmallbg.png");
    Paint(c, Cell256(0), seed + 0, dark, IceCrystals);
    Paint(c, Cell256(1), seed + 1, dark, Icicles);
    Paint(c, Cell256(2), seed + 2, dark, [](Piece& p) {
        // The inner lambda draws through the outer p by reference. That holds because IceBlock
        // calls it at once and does not keep it.
        IceBlock(p, p.at(128, 134), {p.s(116), p.s(100)}, [&] { FrozenBeast(p, p.at(118, 130), p.s(66)); });
    });
    Paint(c, Cell256(3), seed + 3, dark, [](Piece& p) {
        IceBlock(p, p.at(128, 128), {p.s(90), p.s(116)}, [&] { FrozenSkeleton(p, p.at(128, 130), p.s(90)); });
    });
    // The glows inside the ice blocks: soft light, lighter than the rest.
    Paint(c, Cell256(5), seed + 5, 0.8f, [](Piece& p) { IceGlint(p, false); });
    // The glows use 0.8 in place of the sheet's 0.6, so they lose less brightness to the final
    // darkening.
    Paint(c, Cell256(6), seed + 6, 0.8f, [](Piece& p) { IceGlint(p, true); });
    Paint(c, Cell256(7), seed + 7, dark, IceSpires);
    Paint(c, Cell256(9), seed + 9, dark, IceArch);
    Paint(c, Cell256(12), seed + 12, dark, [](Piece& p) { WormHole(p, kIce.shade, Rgb(0x8a4a5a)); });
    Paint(c, Cell256(13), seed + 13, dark, IceArch);
    AltarMural(c, {512, 512, 512, 512}, seed + 10,
               {Mix(kIce.face, kIce.shade, 0.3f), kIce.shade, kIce.light, kIce.accent}, FaceManner::Ice,
               dark);
    IceChamber(c, dark);
}

// ---- Temple and city of gold --------------------------------------------------

const Stone kTempleStone{Rgb(0x9a8462), Rgb(0x54442e), Rgb(0xc8b08a), Rgb(0x3a8a78)};
const Stone kGold{Rgb(0xd8a830), Rgb(0x7a5416), Rgb(0xfce080), Rgb(0xc03020)};

void ReliefPanel(Piece& p, const Stone& st) {  // a slab carved with a face and rows of signs
    Slab(p, p.at(128, 128), {p.s(116), p.s(116)}, st, 6);
    // This smoother field covers the slab's stains and cracks in the middle and leaves a 16 unit
    // border of weathered stone around it.
    RoundBox(p.c, p.at(128, 128), {p.s(100), p.s(100)}, p.s(4), Darker(st.face, 0.08f), p.s(2));
    Glyphs(p, 30, 190, 226, 226, st);
    CarvedFace(p, p.at(128, 104), p.s(56), st, FaceManner::Temple);
}

void PillarPair(Piece& p, const Stone& st) {  // two pillars under a lintel
    Column(p, 60, 40, 250, 18, st);
    // About half of all seeds break the right pillar. The seed is fixed by sheet and frame, so a
    // given frame comes out the same on each run.
    Column(p, 196, 40, 250, 18, st, HashUnit(p.seed, 1) < 0.5f);
    // The lintel covers the capitals. Over a broken pillar its lower edge at y = 52 stays 4 units
    // above the highest spikes at y = 56, so the gap can be seen.
    RoundBox(p.c, p.at(128, 34), {p.s(118), p.s(18)}, p.s(3), st.face, p.s(3));
    Glyphs(p, 14, 22, 242, 46, st);
}

void SunDisc(Piece& p, const Stone& st) {  // a great carved disc with rays and a face
    const Vec2 c = p.at(128, 128);
    for (int k = 0; k < 16; ++k) {
        const float angle = k * kPi / 8;
        // The rays start 84 units out, inside the disc's radius of 92, so the disc drawn after
        // them hides their bases and leaves the points up to 124.
        Poly(p.c,
             {Polar(c, angle - 0.12f, p.s(84)), Polar(c, angle, p.s(124)), Polar(c, angle + 0.12f, p.s(84))},
             st.light, p.s(2.5f));
    }
    Ball(p.c, c, p.s(92), st.face, p.s(3));
    GrooveRing(p, c, p.s(78), p.s(2), st);
    for (int k = 0; k < 24; ++k) Dot(p.c, Polar(c, k * kPi / 12, p.s(84)), p.s(2.5f), Darker(st.shade, 0.2f));
    // Set 8 units low because the headdress makes the face taller above its centre than below.
    // With a size of 44 the plumes stay inside the ring at 78.
    CarvedFace(p, c + Vec2{0, p.s(8)}, p.s(44), st, FaceManner::Temple);
}

void Statue(Piece& p, const Stone& st, int kind) {  // a tall piece of 128 x 256 (drawing width 128)
    // Coordinates run 0 to 128 across, with the middle at x = 64, and this base is shared by the
    // three kinds.
    RoundBox(p.c, p.at(64, 238), {p.s(56), p.s(16)}, p.s(3), st.shade, p.s(3));
    if (kind == 0) {  // a standing guardian with a staff
        // The staff comes before the arm, so that the hand at (100, 150) closes over it.
        Limb(p.c, p.at(102, 40), p.at(102, 224), p.s(4), st.light, p.s(2));
        RoundBox(p.c, p.at(64, 170), {p.s(30), p.s(54)}, p.s(10), st.face, p.s(3));
        Limb(p.c, p.at(86, 130), p.at(100, 150), p.s(8), st.face, p.s(2.5f));
        Limb(p.c, p.at(42, 130), p.at(46, 190), p.s(8), st.face, p.s(2.5f));
        for (int i = 0; i < 3; ++i) Groove(p, p.at(40, 180 + 12 * i), p.at(88, 180 + 12 * i), p.s(1.2f), st);
        CarvedFace(p, p.at(64, 86), p.s(30), st, FaceManner::Temple);
    } else if (kind == 1) {  // an obelisk carved with signs
        Poly(p.c, {p.at(34, 224), p.at(44, 40), p.at(64, 14), p.at(84, 40), p.at(94, 224)}, st.face, p.s(3));
        // The strip has room for two signs side by side, at x = 57 and 79, and is kept narrow so
        // that they fit between the sloping sides.
        Glyphs(p, 46, 50, 84, 214, st);
    } else {  // a tall urn on a plinth
        RoundBox(p.c, p.at(64, 206), {p.s(34), p.s(18)}, p.s(3), st.face, p.s(3));
        p.c.Shape(
            BoundsOf(p.at(64, 120), p.at(64, 120), p.s(70)),
            [&](Vec2 q) {
                // Belly and neck are joined with min into one shape, so a single outline runs
                // around both and no line crosses where they meet.
                return std::min(SdEllipse(q, p.at(64, 136), {p.s(46), p.s(50)}),
                                SdBox(q, p.at(64, 80), {p.s(22), p.s(26)}, p.s(4)));
            },
            st.light, p.s(3), Ink());
        RoundBox(p.c, p.at(64, 56), {p.s(32), p.s(6)}, p.s(3), st.face, p.s(2.5f));
        Groove(p, p.at(24, 136), p.at(104, 136), p.s(2), st);
        Glyphs(p, 30, 144, 98, 170, st);
    }
}

// A narrow carved head pouring a stream (128 wide).
void Spout(Piece& p, const Stone& st, Color liquid, Color bright, FaceManner manner) {
    RoundBox(p.c, p.at(64, 60), {p.s(50), p.s(52)}, p.s(10), st.face, p.s(3));
    // A demon's horns rise higher than a temple headdress for the same size, so that face is
    // smaller and sits lower: its horns end near y = 66 - 1.35 x 30 = 25, well inside the cell.
    CarvedFace(p, p.at(64, manner == FaceManner::Demon ? 66 : 56), p.s(manner == FaceManner::Demon ? 30 : 34),
               st, manner);
    p.c.Fill(
        {int(p.a.x), int(p.at(0, 84).y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [&](Vec2 q) { return std::fabs(q.x - p.at(64, 0).x) - p.s(9 + 0.05f * (q.y - p.at(0, 84).y) / p.u); },
        [&](Vec2 q, float) {
            const float streak = 0.5f + 0.5f * std::sin((q.x - p.a.x) / p.s(2.5f) +
                                                        3 * Fbm(p.seed, 0, (q.y - p.a.y) / p.s(18)));
            return Mix(liquid, bright, 0.5f * streak);
        });
    Glow(p.c, p.at(64, 200), p.s(60), WithAlpha(bright, 0.35f));
}

void TempleGate(Piece& p, const Stone& st) {  // a stepped gateway with a carved lintel
    // From the bottom step upward, each one is 12 units higher and 16 shorter on both sides. A
    // step is 16 units thick, so it overlaps the one below by 4.
    for (int k = 0; k < 3; ++k)
        RoundBox(p.c, p.at(128, 240 - 12 * k), {p.s(120 - 16 * k), p.s(8)}, p.s(2), st.face, p.s(2.5f));
    Column(p, 36, 30, 216, 18, st);
    Column(p, 220, 30, 216, 18, st);
    // Lintel, signs and face follow the columns in this order: the beam hides the capitals, and
    // the small face covers the signs in the middle.
    RoundBox(p.c, p.at(128, 30), {p.s(124), p.s(24)}, p.s(3), st.face, p.s(3));
    Glyphs(p, 10, 12, 246, 50, st);
    CarvedFace(p, p.at(128, 30), p.s(20), st, FaceManner::Temple);
}

void TempleSerpent(Piece& p, const Stone& st) {  // a carved serpent coiling down a post
    Column(p, 70, 20, 250, 22, st);
    std::vector<Vec2> body;
    // Seventeen points climb from y = 230 to y = 60 while x swings 40 units to both sides over one
    // and a half waves.
    for (int k = 0; k <= 16; ++k) {
        const float t = k / 16.0f;
        body.push_back(p.at(70 + 40 * std::sin(t * 3 * kPi), 230 - 170 * t));
    }
    // The body thins from about 12 units at the bottom to 8 at the top. k starts at 1 because a
    // limb joins a point to the one before it.
    for (size_t k = 1; k < body.size(); ++k)
        Limb(p.c, body[k - 1], body[k], p.s(12 - 4 * k / 16.0f), Mix(st.face, st.accent, 0.4f), p.s(2.5f));
    // The head reaching out from the top.
    Oval(p.c, p.at(150, 56), {p.s(44), p.s(28)}, Mix(st.face, st.accent, 0.4f), p.s(3));
    Oval(p.c, p.at(150, 70), {p.s(34), p.s(10)}, Darker(st.shade, 0.4f), p.s(2));
    Dot(p.c, p.at(160, 46), p.s(5), Darker(st.shade, 0.5f));
    for (int k = 0; k < 4; ++k)
        Poly(p.c, {p.at(124 + 14 * k, 64), p.at(132 + 14 * k, 64), p.at(128 + 14 * k, 74)}, st.light, p.s(1));
}

void TempleBrazier(Piece& p, const Stone& st) {  // a low stone altar block with two braziers
    Slab(p, p.at(128, 214), {p.s(96), p.s(40)}, st, 4);
    Glyphs(p, 40, 186, 216, 242, st);
    for (int side = -1; side <= 1; side += 2) {
        const float x = 128 + 74 * side;
        Limb(p.c, p.at(x, 170), p.at(x, 110), p.s(7), st.face, p.s(2.5f));
        p.c.Shape(
            BoundsOf(p.at(x, 100), p.at(x, 100), p.s(30)),
            [&](Vec2 q) {
                // The second term is negative below y = 96, so max keeps the lower half of the
                // ellipse and leaves a bowl with a flat rim. The mushroom caps use the opposite
                // sign.
                return std::max(SdEllipse(q, p.at(x, 96), {p.s(26), p.s(20)}), p.at(0, 96).y - q.y);
            },
            st.light, p.s(2.5f), Ink());
        Glow(p.c, p.at(x, 80), p.s(36), Rgb(0xff9a30, 0.55f));
        // The flame's two lower corners lie on the rim's line at y = 96. It is painted after the
        // glow so that it stays crisp.
        Poly(p.c, {p.at(x - 14, 96), p.at(x - 6, 60), p.at(x, 76), p.at(x + 8, 54), p.at(x + 14, 96)},
             Rgb(0xf08a28), p.s(1.5f));
    }
}

void PaintTemple(Canvas& c) {
    const float dark = 0.42f;
    const uint32_t seed = SeedOf("templesmallbg.png");
    const Stone& st = kTempleStone;
    Paint(c, Cell256(0), seed + 0, dark, [&](Piece& p) { ReliefPanel(p, st); });
    Paint(c, Cell256(1), seed + 1, dark,
          [&](Piece& p) { SeatedIdol(p, p.at(128, 252), p.s(96), st, FaceManner::Temple); });
    Paint(c, Cell256(2), seed + 2, dark, [&](Piece& p) { PillarPair(p, st); });
    Paint(c, Cell256(5), seed + 5, dark, [&](Piece& p) { SunDisc(p, st); });
    Paint(c, Cell256(6), seed + 6, dark,
          [&](Piece& p) { SeatedIdol(p, p.at(128, 252), p.s(86), st, FaceManner::Temple); });
    Paint(c, Cell256(7), seed + 7, dark, [&](Piece& p) { TempleBrazier(p, st); });
    Paint(c, Cell256(8), seed + 8, dark, [&](Piece& p) { TempleSerpent(p, st); });
    Paint(c, Cell256(9), seed + 9, dark, [&](Piece& p) { TempleGate(p, st); });
    // The golden gate out of the city of gold, behind the entrance of the
    // room between levels that follows it (drawn large and shining).
    Paint(c, Cell256(12), seed + 12, dark, [&](Piece& p) {
        Glow(p.c, p.at(128, 150), p.s(110), Rgb(0xffd860, 0.35f));
        Doorway(p, kGold, false);
    });
    Paint(c, Cell256(13), seed + 13, dark, [&](Piece& p) { Doorway(p, st, false); });
    AltarMural(c, {512, 512, 512, 512}, seed + 10, st, FaceManner::Temple, dark);
    // The narrow grid: the stream's spout (6) and the statues on the floor (7 to 9).
    Paint(c, Cell128x256(6), seed + 20, dark,
          [&](Piece& p) { Spout(p, st, Rgb(0xe04a10), Rgb(0xffc040), FaceManner::Temple); });
    // Narrow frames 6 and 7 fill wide frame 3, and 8 and 9 fill wide frame 4, which is why the
    // wide calls above skip those two. k chooses both the frame and the kind of statue.
    for (int k = 0; k < 3; ++k)
        Paint(c, Cell128x256(7 + k), seed + 21 + k, dark, [&](Piece& p) { Statue(p, st, k); });
}

// ---- Hell -------------------------------------------------------------------

const Stone kHellStone{Rgb(0x6a4038), Rgb(0x2e1a18), Rgb(0x9a6850), Rgb(0xff5a18)};
const Color kBone = Rgb(0xc0b294);

void Skull(Piece& p, Vec2 c, float r, float angle = 0) {
    TurnedOval(p.c, c, {r, r * 0.9f}, angle, kBone, p.s(2));
    // The angle moves the jaw, eyes and nose around the centre, but the jaw's own box stays
    // upright. This passes unnoticed for the tilts used here, at most 0.15 radians.
    RoundBox(p.c, c + Rotate({0, r * 0.8f}, angle), {r * 0.5f, r * 0.3f}, r * 0.1f, Darker(kBone, 0.08f),
             p.s(2));
    for (int side = -1; side <= 1; side += 2)
        Dot(p.c, c + Rotate({side * r * 0.38f, r * 0.05f}, angle), r * 0.24f, Rgb(0x1a0c0a));
    Dot(p.c, c + Rotate({0, r * 0.45f}, angle), r * 0.1f, Rgb(0x1a0c0a));
}
void BoneStick(Piece& p, Vec2 a, Vec2 b, float r) {
    Limb(p.c, a, b, r * 0.55f, kBone, p.s(2));
    for (Vec2 e : {a, b}) {
        // The tiny addend avoids a division by zero when both ends coincide; the direction is then
        // zero and the knobs fall on the same spot.
        const Vec2 d = (b - a) * (1.0f / (Length(b - a) + 1e-6f));
        const Vec2 n{-d.y, d.x};
        Ball(p.c, e + n * (r * 0.5f), r * 0.6f, kBone, p.s(2));
        Ball(p.c, e - n * (r * 0.5f), r * 0.6f, kBone, p.s(2));
    }
}

void HellBones(Piece& p) {  // bones and skulls walled into the rock
    Slab(p, p.at(128, 140), {p.s(112), p.s(100)}, kHellStone, 40);
    for (int k = 0; k < 7; ++k) {
        const Vec2 a = p.at(40 + 176 * HashUnit(p.seed, k), 60 + 150 * HashUnit(p.seed, k, 1));
        BoneStick(p, a, Polar(a, kPi * 2 * HashUnit(p.seed, k, 2), p.s(50)), p.s(8));
    }
    // Positions in drawing units, chosen by hand so that the skulls spread over the slab. They are
    // painted over the random bones, and the loop's count of six has to match this list.
    const Vec2 skulls[] = {{70, 110}, {128, 90}, {186, 116}, {98, 170}, {160, 176}, {128, 224}};
    for (int k = 0; k < 6; ++k)
        Skull(p, p.at(skulls[k].x, skulls[k].y), p.s(22), 0.3f * (HashUnit(p.seed, k, 5) - 0.5f));
}

void Chain(Piece& p, Vec2 a, Vec2 b, float link, Color metal) {
    const float len = Length(b - a);
    // Divides by the chain's length without a guard, so a and b must differ.
    const Vec2 d = (b - a) * (1.0f / len);
    // Whole links only, 1.6 link apart, with the rest left bare at the end. A chain 150 units long
    // with link 12 gets int(150 / 19.2) = 7 links and stops about 13 units short of b.
    const int n = int(len / (link * 1.6f));
    for (int k = 0; k < n; ++k) {
        const Vec2 c = a + d * (link * 0.8f + k * link * 1.6f);
        const float angle = std::atan2(d.y, d.x);
        // Even links face the viewer as rings, odd ones are seen edge on as bars. Turning the
        // point by -angle lines the ring up with the chain.
        if (k % 2 == 0) {
            p.c.Shape(
                BoundsOf(c, c, link),
                [=](Vec2 q) {
                    return std::fabs(SdEllipse(Rotate(q - c, -angle), {0, 0}, {link, link * 0.55f})) -
                           link * 0.16f;
                },
                metal, p.s(1.5f), Ink());
        } else {
            // The box cannot turn, so its half sizes are blended from the direction: an upright
            // chain gives 0.2 link across and 0.9 along, and a level one swaps them.
            RoundBox(p.c, c,
                     {link * 0.2f * std::fabs(d.y) + link * 0.9f * std::fabs(d.x),
                      link * 0.2f * std::fabs(d.x) + link * 0.9f * std::fabs(d.y)},
                     link * 0.2f, Darker(metal, 0.2f), p.s(1.5f));
        }
    }
}

void HellChains(Piece& p) {  // chains hanging from rings, a shackle and a hook
    const Color iron = Rgb(0x6a6470);
    Chain(p, p.at(50, 0), p.at(60, 220), p.s(11), iron);
    Chain(p, p.at(130, 0), p.at(126, 150), p.s(12), iron);
    Chain(p, p.at(206, 0), p.at(200, 196), p.s(11), iron);
    // A hook, a shackle and a skull hung on them.
    p.c.Shape(
        BoundsOf(p.at(126, 176), p.at(126, 176), p.s(30)),
        [&](Vec2 q) {
            // The second term removes what lies left of x = 110 from the ring around x = 126,
            // which opens it into a hook.
            return std::max(std::fabs(SdCircle(q, p.at(126, 176), p.s(20))) - p.s(4),
                            -(q.x - p.at(110, 0).x));
        },
        iron, p.s(2), Ink());
    RoundBox(p.c, p.at(60, 230), {p.s(18), p.s(10)}, p.s(6), Darker(iron, 0.2f), p.s(2));
    Skull(p, p.at(200, 214), p.s(20));
}

void DemonCarving(Piece& p) {
    Slab(p, p.at(128, 140), {p.s(114), p.s(108)}, kHellStone, 14);
    // Lies between slab and face, so the light seems to come from behind the carving and does not
    // tint it.
    Glow(p.c, p.at(128, 140), p.s(100), WithAlpha(kHellStone.accent, 0.2f));
    CarvedFace(p, p.at(128, 146), p.s(62), kHellStone, FaceManner::Demon);
}

void GothicWindow(Canvas& c, uint32_t seed,
                  float dark) {  // frames 3 (top) and 7 (bottom): a tall window of red glass
    // Takes the last column's upper two wide frames in one cell, so the glass runs across their
    // border without a seam.
    Paint(c, {768, 0, 256, 512}, seed, dark, [](Piece& p) {
        // Drawing units: 128 x 256 over the 256 x 512 pixels.
        const Stone st = kHellStone;
        const Vec2 top = p.at(64, 60);
        p.c.Shape(
            {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
            [&](Vec2 q) {
                return std::min(SdCircle(q, top, p.s(56)), SdBox(q, p.at(64, 160), {p.s(56), p.s(92)}));
            },
            st.face, p.s(2.5f), Ink());
        p.c.Fill(
            {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
            [&](Vec2 q) {
                return std::min(SdCircle(q, top, p.s(44)), SdBox(q, p.at(64, 160), {p.s(44), p.s(84)}));
            },
            [&](Vec2 q, float) {
                // Truncating to whole steps of 12 by 14 units gives all pixels of a pane the same
                // hash, hence one flat tint per pane.
                const float n = HashUnit(p.seed, int((q.x - p.a.x) / p.s(12)), int((q.y - p.a.y) / p.s(14)));
                return Mix(Rgb(0x7a1010), Rgb(0xd05020), n * 0.6f);
            });
        // The leading of the glass.
        Line(p.c, p.at(64, 16), p.at(64, 244), p.s(2), Ink());
        for (int k = 0; k < 8; ++k)
            Line(p.c, p.at(20, 70 + 22 * k), p.at(108, 70 + 22 * k), p.s(1.5f), Ink());
        GrooveRing(p, top, p.s(24), p.s(2), st);
        RoundBox(p.c, p.at(64, 250), {p.s(62), p.s(6)}, p.s(2), st.light, p.s(2));
    });
}

void HellBrazier(Piece& p) {  // a bowl of fire on a pile of skulls (stands on the floor)
    // The lower row of skulls goes first and the two upper ones sit over its gaps. The stand,
    // bowl, glow and flames follow from back to front.
    for (int k = 0; k < 5; ++k) Skull(p, p.at(68 + 30 * k, 236 - 6 * (k % 2)), p.s(17));
    Skull(p, p.at(98, 208), p.s(17));
    Skull(p, p.at(158, 208), p.s(17));
    Limb(p.c, p.at(128, 196), p.at(128, 150), p.s(10), kHellStone.face, p.s(2.5f));
    p.c.Shape(
        BoundsOf(p.at(128, 140), p.at(128, 140), p.s(60)),
        [&](Vec2 q) {
            return std::max(SdEllipse(q, p.at(128, 130), {p.s(56), p.s(26)}), p.at(0, 130).y - q.y);
        },
        kHellStone.light, p.s(3), Ink());
    Glow(p.c, p.at(128, 100), p.s(80), Rgb(0xff5010, 0.5f));
    Poly(p.c,
         {p.at(84, 132), p.at(96, 80), p.at(112, 104), p.at(128, 46), p.at(144, 100), p.at(160, 76),
          p.at(172, 132)},
         Rgb(0xe84a10), p.s(2));
    // A smaller, brighter flame inside the first makes the hot core; it has to come second to be
    // seen.
    Poly(p.c, {p.at(104, 132), p.at(116, 100), p.at(128, 80), p.at(140, 104), p.at(152, 132)}, Rgb(0xffb030),
         p.s(1.5f));
}

void HellGate(Piece& p) {  // a horned gateway around the way in
    Doorway(p, kHellStone, false);
    for (int side = -1; side <= 1; side += 2) {
        // The tips end above the cell at y = -2 and are cut slightly by the clip.
        Taper(p.c, p.at(128 + 80 * side, 40), p.at(128 + 122 * side, -2), p.s(14), p.s(4), kHellStone.light,
              p.s(2.5f));
        Skull(p, p.at(128 + 96 * side, 200), p.s(16));
    }
    Skull(p, p.at(128, 26), p.s(18));
}

void Throne(Canvas& c, uint32_t seed,
            float dark) {  // 512 x 512: the great demon carving behind the judge's seat
    Paint(c, {0, 512, 512, 512}, seed, dark, [](Piece& p) {
        Slab(p, p.at(128, 132), {p.s(122), p.s(120)}, kHellStone, 24);
        Glow(p.c, p.at(128, 110), p.s(120), Rgb(0xff3010, 0.3f));
        for (int side = -1; side <= 1; side += 2) {
            Column(p, 128 + 100 * side, 30, 248, 10, kHellStone);
            // The chains slant inward and end behind the carved face, which is drawn after them
            // and covers part of their lower ends.
            Chain(p, p.at(128 + 84 * side, 20), p.at(128 + 48 * side, 120), p.s(6), Rgb(0x5a5460));
        }
        CarvedFace(p, p.at(128, 110), p.s(66), kHellStone, FaceManner::Demon);
        for (int k = 0; k < 7; ++k) Skull(p, p.at(44 + 28 * k, 232), p.s(12));
    });
}

void VladBanner(Piece& p) {  // 128 x 256: a tall banner with a bat sign behind the lord's seat
    const Color cloth = Rgb(0x6a1018);
    Limb(p.c, p.at(8, 14), p.at(120, 14), p.s(5), Rgb(0x4a3a30), p.s(2));
    // The point at (64, 208), 28 units above the two lower corners, cuts the notch in the banner's
    // foot.
    Poly(p.c, {p.at(16, 14), p.at(112, 14), p.at(112, 236), p.at(64, 208), p.at(16, 236)}, cloth, p.s(2.5f));
    Line(p.c, p.at(24, 30), p.at(104, 30), p.s(2), Rgb(0xc09040));
    const Vec2 c = p.at(64, 110);
    // The outline lists the right wing from top to bottom and then the left wing back up with
    // mirrored x. Moving a point on one side needs the same move on the other.
    Poly(p.c,
         {c + Vec2{0, p.s(-14)}, c + Vec2{p.s(14), p.s(-24)}, c + Vec2{p.s(40), p.s(-20)},
          c + Vec2{p.s(30), p.s(-4)}, c + Vec2{p.s(34), p.s(10)}, c + Vec2{p.s(14), p.s(4)},
          c + Vec2{0, p.s(20)}, c + Vec2{p.s(-14), p.s(4)}, c + Vec2{p.s(-34), p.s(10)},
          c + Vec2{p.s(-30), p.s(-4)}, c + Vec2{p.s(-40), p.s(-20)}, c + Vec2{p.s(-14), p.s(-24)}},
         Rgb(0x201014), p.s(2));
}

void PaintHell(Canvas& c) {
    const float dark = 0.45f;
    const uint32_t seed = SeedOf("hellsmallbg.png");
    Paint(c, Cell256(0), seed + 0, dark, HellBones);
    Paint(c, Cell256(1), seed + 1, dark, HellChains);
    Paint(c, Cell256(2), seed + 2, dark, DemonCarving);
    Paint(c, Cell256(5), seed + 5, dark, HellBrazier);
    Paint(c, Cell256(6), seed + 6, dark, HellGate);
    // The window takes wide frames 3 and 7, the narrow pieces frame 4, the throne frames 8, 9, 12
    // and 13, and the mural 10, 11, 14 and 15. With the five single pieces the sheet is full.
    GothicWindow(c, seed + 3, dark);
    // The narrow grid: the lord's banner (8) and the lava's spout (9).
    Paint(c, Cell128x256(8), seed + 18, dark, VladBanner);
    Paint(c, Cell128x256(9), seed + 19, dark,
          [](Piece& p) { Spout(p, kHellStone, Rgb(0xd03a08), Rgb(0xffb030), FaceManner::Demon); });
    Throne(c, seed + 40, dark);
    AltarMural(c, {512, 512, 512, 512}, seed + 10, kHellStone, FaceManner::Demon, dark);
}

// ---- The worm, the mothership, the city of gold ------------------------------

const Color kFlesh = Rgb(0xb05a60), kFleshDark = Rgb(0x6a2a3a), kVein = Rgb(0x5a2a6a);

void FleshFolds(Piece& p, int kind) {  // the worm's insides
    if (kind == 0) {                   // ribbed folds
        for (int k = 0; k < 5; ++k)
            TurnedOval(p.c, p.at(128, 40 + 44 * k), {p.s(118 - 10 * std::abs(k - 2)), p.s(22)},
                       0.08f * (k - 2), k % 2 ? kFlesh : Darker(kFlesh, 0.12f), p.s(3));
    } else if (kind == 1) {  // veins branching
        Oval(p.c, p.at(128, 128), {p.s(116), p.s(108)}, Darker(kFlesh, 0.1f), p.s(3));
        // Declared as std::function because the lambda has to call itself by name. It captures
        // branch by reference, which is valid since the calls end before this scope does.
        std::function<void(Vec2, float, float, int)> branch = [&](Vec2 a, float angle, float len, int depth) {
            const Vec2 b = Polar(a, angle, len);
            Taper(p.c, a, b, p.s(2.0f + depth * 1.6f), p.s(1.2f + depth), kVein, p.s(1.5f));
            // Depth 0 draws its piece and stops. A start at depth 3 thus makes 1 + 2 + 4 + 8 = 15
            // pieces, each generation 0.7 times as long as the last, and a start at depth 2 makes
            // 7.
            if (depth > 0) {
                branch(b, angle - 0.5f, len * 0.7f, depth - 1);
                branch(b, angle + 0.45f, len * 0.7f, depth - 1);
            }
        };
        branch(p.at(40, 220), -0.9f, p.s(70), 3);
        branch(p.at(220, 40), 2.3f, p.s(60), 2);
    } else if (kind == 2) {  // a cluster of sacs
        for (int k = 0; k < 9; ++k) {
            // Centres stay between 50 and 206 and radii between 26 and 48, so even the largest sac
            // at the limit ends at 254, inside the cell.
            const Vec2 c = p.at(50 + 156 * HashUnit(p.seed, k), 50 + 156 * HashUnit(p.seed, k, 1));
            const float r = p.s(26 + 22 * HashUnit(p.seed, k, 2));
            Ball(p.c, c, r, Mix(kFlesh, Rgb(0xd8a070), 0.4f), p.s(2.5f));
            Dot(p.c, c + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.2f, Rgb(0xffffff, 0.45f));
        }
    } else {  // a fleshy pucker with teeth-like ridges
        const Vec2 c = p.at(128, 128);
        Ball(p.c, c, p.s(110), kFlesh, p.s(3));
        // The outer end of each ridge is turned 0.2 radians from the inner one, which gives the
        // pucker its twist. The temporary stone supplies just light and shade, the two tones
        // Groove reads.
        for (int k = 0; k < 10; ++k)
            Groove(p, Polar(c, k * kPi / 5, p.s(28)), Polar(c, k * kPi / 5 + 0.2f, p.s(96)), p.s(3),
                   {kFlesh, kFleshDark, Lighter(kFlesh, 0.3f), kVein});
        // Covers the inner ends of the ridges, which begin 28 units from the centre.
        Ball(p.c, c, p.s(26), kFleshDark, p.s(2.5f));
    }
}

void WormGlow(Piece& p) {  // the worm's gullet seen from its mouth: rings of flesh lit from inside
    const Vec2 c = p.at(128, 128);
    // Ovals shrink by about 22 units a step and grow paler, so they must be painted from the
    // largest to the smallest.
    for (int k = 0; k < 5; ++k)
        Oval(p.c, c, {p.s(124 - 22 * k), p.s(118 - 21 * k)}, Mix(kFlesh, Rgb(0xf0a080), 0.15f * k),
             p.s(2.5f));
    Glow(p.c, c, p.s(90), Rgb(0xffd0a0, 0.6f));
}

const Stone kHull{Rgb(0x7a8494), Rgb(0x3c4450), Rgb(0xb0bac8), Rgb(0x40e070)};

void ShipMachine(Piece& p, int kind) {  // the mothership's pipes and panels
    Slab(p, p.at(128, 128), {p.s(112), p.s(112)}, kHull, 8);
    // k % 2 picks the column and k / 2 the row, which places one bolt near each corner.
    for (int k = 0; k < 4; ++k)
        Dot(p.c, p.at(kind ? 28 + 200 * (k % 2) : 30 + 196 * (k % 2), 28 + 200 * (k / 2)), p.s(4),
            Darker(kHull.shade, 0.3f));
    if (kind == 0) {
        for (int k = 0; k < 3; ++k)
            Limb(p.c, p.at(40 + 88 * k, 26), p.at(40 + 88 * k, 230), p.s(10),
                 Mix(kHull.face, kHull.light, 0.4f), p.s(2.5f));
        // The lamps stand between the first two pipes, at x = 40 and 128. The glow after them is
        // centred on the middle lamp at y = 122.
        for (int k = 0; k < 5; ++k) Dot(p.c, p.at(84, 50 + 36 * k), p.s(5), WithAlpha(kHull.accent, 0.9f));
        Glow(p.c, p.at(84, 122), p.s(60), WithAlpha(kHull.accent, 0.25f));
    } else {
        RoundBox(p.c, p.at(128, 96), {p.s(70), p.s(44)}, p.s(8), Darker(kHull.shade, 0.3f), p.s(2.5f));
        // Bars of random length start at x = 70 and end between 100 and 160, so they stay within
        // the dark screen, which spans 58 to 198.
        for (int k = 0; k < 6; ++k)
            Line(p.c, p.at(70, 70 + 10 * k), p.at(70 + 30 + 60 * HashUnit(p.seed, k), 70 + 10 * k), p.s(2),
                 WithAlpha(kHull.accent, 0.8f));
        for (int k = 0; k < 5; ++k) Groove(p, p.at(50 + 38 * k, 170), p.at(50 + 38 * k, 226), p.s(4), kHull);
    }
}

void ShipWindow(Piece& p, bool front) {
    const Vec2 c = p.at(128, 128);
    if (!front) {  // the view: deep space, stars and a ringed planet
        // The view has a radius of 96, while the frame's ring covers 94 to 122. The overlap of 2
        // units hides the edge of the view when both are shown at the same place.
        p.c.Fill(
            BoundsOf(c, c, p.s(100)), [&](Vec2 q) { return SdCircle(q, c, p.s(96)); },
            [&](Vec2 q, float) { return Mix(Rgb(0x101830), Rgb(0x04060c), Length(q - c) / p.s(96)); });
        for (int k = 0; k < 40; ++k) {
            // The square root spreads the stars evenly over the disc. With the plain hash as
            // radius they would crowd toward the centre.
            const Vec2 s =
                Polar(c, 2 * kPi * HashUnit(p.seed, k), p.s(90) * std::sqrt(HashUnit(p.seed, k, 1)));
            Dot(p.c, s, p.s(1 + 1.5f * HashUnit(p.seed, k, 2)), Rgb(0xffffff, 0.8f));
        }
        Ball(p.c, p.at(160, 150), p.s(30), Rgb(0x6a8ab0), p.s(2));
        p.c.Fill(
            BoundsOf(p.at(160, 150), p.at(160, 150), p.s(60)),
            [&](Vec2 q) {
                // The point is turned by 0.3 radians about the planet's centre before the ellipse
                // is measured, which tilts the ring. It is painted after the planet, so both its
                // halves cross in front.
                return std::fabs(SdEllipse(Rotate(q - p.at(160, 150), 0.3f), {0, 0}, {p.s(54), p.s(12)})) -
                       p.s(2);
            },
            [&](Vec2, float) { return Rgb(0xc0b090); });
    } else {  // the frame and the glass: the middle stays clear
        p.c.Shape(
            BoundsOf(c, c, p.s(124)), [&](Vec2 q) { return std::fabs(SdCircle(q, c, p.s(108))) - p.s(14); },
            kHull.face, p.s(3), Ink());
        for (int k = 0; k < 8; ++k)
            Ball(p.c, Polar(c, k * kPi / 4, p.s(108)), p.s(5), kHull.light, p.s(1.5f));
        // Two faint streaks are all that is painted on the glass; the rest of the opening stays
        // transparent, so whatever is drawn behind the frame shows through.
        Line(p.c, p.at(70, 90), p.at(104, 56), p.s(4), Rgb(0xffffff, 0.35f));
        Line(p.c, p.at(72, 112), p.at(126, 58), p.s(2.5f), Rgb(0xffffff, 0.25f));
    }
}

void GoldSpout(Piece& p) {  // a golden head pouring a stream of gold (4 x 4)
    Slab(p, p.at(128, 84), {p.s(84), p.s(72)}, kGold, 20);
    CarvedFace(p, p.at(128, 80), p.s(54), kGold, FaceManner::Temple);
    p.c.Fill(
        {int(p.at(100, 0).x), int(p.at(0, 120).y), int(p.at(156, 0).x), int(p.a.y + p.a.h)},
        [&](Vec2 q) { return std::fabs(q.x - p.at(128, 0).x) - p.s(12); },
        [&](Vec2 q, float) {
            // The stripes depend on x alone and the sides are parallel, so the gold falls
            // straight, without the wavering of the water in JungleSpout.
            return Mix(Rgb(0xf0c040), Rgb(0xfff0a0), 0.5f + 0.5f * std::sin((q.x - p.a.x) / p.s(3)));
        });
}

void PaintWormAndGold(Canvas& c) {
    const float dark = 0.48f;
    // One seed base serves the three areas on this sheet. The sixteen wide frames are all taken,
    // so another piece would have to replace one of these.
    const uint32_t seed = SeedOf("wormsmallbg.png");
    // The worm's insides (0 to 3) and its gullet (4).
    for (int k = 0; k < 4; ++k) Paint(c, Cell256(k), seed + k, dark, [k](Piece& p) { FleshFolds(p, k); });
    Paint(c, Cell256(4), seed + 4, dark, WormGlow);
    // The mothership's machinery (5, 6) and window (15 behind the pacing alien, 14 before it).
    Paint(c, Cell256(5), seed + 5, dark, [](Piece& p) { ShipMachine(p, 0); });
    Paint(c, Cell256(6), seed + 6, dark, [](Piece& p) { ShipMachine(p, 1); });
    // The door's ornament (9) of the city of gold, of the mothership and of the worm.
    Paint(c, Cell256(9), seed + 9, 0.66f, [](Piece& p) { TempleGate(p, kGold); });
    Paint(c, Cell256(15), seed + 15, dark, [](Piece& p) { ShipWindow(p, false); });
    Paint(c, Cell256(14), seed + 14, 0.6f, [](Piece& p) { ShipWindow(p, true); });
    // The city of gold: its stream (7), reliefs (8, 10, 13), idol (11) and sun disc (12).
    const float gold = 0.66f;
    // The golden pieces keep 0.66 of their brightness against 0.48 for the flesh and the
    // machinery, so the gold still reads as gold.
    Paint(c, Cell256(7), seed + 7, gold, GoldSpout);
    Paint(c, Cell256(8), seed + 8, gold, [](Piece& p) { ReliefPanel(p, kGold); });
    // The same panel as frame 8 with another seed, so the signs and the weathering differ while
    // the layout stays.
    Paint(c, Cell256(10), seed + 10, gold, [](Piece& p) { ReliefPanel(p, kGold); });
    Paint(c, Cell256(11), seed + 11, gold,
          [](Piece& p) { SeatedIdol(p, p.at(128, 252), p.s(90), kGold, FaceManner::Temple); });
    Paint(c, Cell256(12), seed + 12, gold, [](Piece& p) { SunDisc(p, kGold); });
    Paint(c, Cell256(13), seed + 13, gold, [](Piece& p) { PillarPair(p, kGold); });
}

}  // namespace

// Matches the exact file name and reports whether this group of painters handles it; for another
// name the canvas is left untouched. The cells reach pixel 1024 in both directions and nothing
// here checks the canvas against that, so it has to be at least that large. The painters repeat
// their sheet's name for the seed, so renaming a sheet here alone does not change its pictures.
bool PaintDecorSheet(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "lushsmallbg.png") {
        PaintJungle(canvas);
    } else if (n == "icesmallbg.png") {
        PaintIce(canvas);
    } else if (n == "templesmallbg.png") {
        PaintTemple(canvas);
    } else if (n == "hellsmallbg.png") {
        PaintHell(canvas);
    } else if (n == "wormsmallbg.png") {
        PaintWormAndGold(canvas);
    } else {
        return false;
    }
    return true;
}

}  // namespace datagen
