/*
 * Paints single 64 by 64 cells of the tile atlas, in canvas pixels with y growing downward.
 * PaintTileLook, the one function visible outside, takes the area's palette, mixes the frame into
 * the seed, clips the canvas to the cell and hands over to the painter for the cell's look. The
 * painters keep no state of their own: they lay shapes on the canvas back to front, so the order
 * of calls decides what covers what. Variation comes from HashUnit on the seed and small keys, not
 * from a running generator. Many shapes run past the cell on purpose and need the clip to cut them
 * flush.
 */
#include "tools/datagen/TileLookArt.h"

#include <cmath>
#include <vector>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Fixed colours, shared by painters whose material does not follow the area's palette.
const Color kWood = Rgb(0x8a6238), kWoodDark = Rgb(0x5a3e22), kIron = Rgb(0x50545c);
// Gold leaf takes the place of the usual wood, stone or metal when the area is Gold; bone serves
// skulls, teeth and horns alike.
const Color kGoldLeaf = Rgb(0xf0c038), kBone = Rgb(0xe8e0c8);

// Growth and grit standing on the top line: blades, pebbles or a sprig.
void TopGrowth(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal, int variant, uint32_t seed) {
    // One pixel below the top line, so the growth is rooted in the line rather than resting on it.
    // Heights are subtracted from here because y grows downward.
    const float foot = y0 + kBlockTopLine + 1.0f;
    const Color blade = area == Area::Ice ? Rgb(0xe8f6ff) : area == Area::Hell ? Rgb(0x3a1a14) : pal.accent;
    const Color grit = area == Area::Hell ? Rgb(0xff7a30) : Lighter(pal.rock, 0.12f);
    // Four areas draw their own growth here and return; the others leave the switch and get the
    // blades and pebbles below.
    switch (area) {
        case Area::Worm:  // knots of sinew
            // Knots at x 16, 32 and 48. The parity of k + variant lifts some of them by 2 pixels,
            // so variant 0 raises the middle knot and variant 1 the two outer ones.
            for (int k = 0; k < 3; ++k)
                Oval(c, {x0 + 16.0f + 16.0f * k, foot - 3.0f - 2.0f * ((k + variant) % 2)}, {6.0f, 4.0f},
                     Mix(pal.accent, pal.light, 0.3f * HashUnit(seed, k, variant)), 1.0f);
            return;
        case Area::Mothership:  // rivet plates
            // The plate steps 12 pixels right with each variant, its centre at 20, 32 or 44; the
            // rivets below keep 5 pixels to either side of that centre.
            RoundBox(c, {x0 + 20.0f + 12.0f * variant, foot - 2.5f}, {9.0f, 2.5f}, 1.0f, pal.light, 1.0f);
            Dot(c, {x0 + 15.0f + 12.0f * variant, foot - 2.5f}, 1.2f, pal.dark);
            Dot(c, {x0 + 25.0f + 12.0f * variant, foot - 2.5f}, 1.2f, pal.dark);
            return;
        case Area::Hive:  // drops of honey
            // Two drops for variant 0 and four for variant 2, whose last one sits at x 60 and with
            // its radius of 4 just reaches the cell's edge at 64.
            for (int k = 0; k < 2 + variant; ++k)
                Oval(c, {x0 + 18.0f + 14.0f * k, foot - 3.5f}, {4.0f, 3.5f}, Rgb(0xf0b020), 1.0f);
            return;
        case Area::Gold:  // nuggets and a small ornament
            for (int k = 0; k < 3; ++k)
                Ball(c, {x0 + 16.0f + 15.0f * k + 4.0f * variant, foot - 3.0f},
                     3.0f + 1.5f * HashUnit(seed, k, variant), kGoldLeaf, 1.0f);
            return;
        default:
            break;
    }
    // Variant 0 is blades alone, variant 1 pebbles alone, and variant 2 a mix with four blades on
    // the right and two pebbles on the left. In Hell variant 2 drops its blades and keeps the
    // pebbles.
    if (variant == 0 || (variant == 2 && area != Area::Hell)) {
        const int blades = variant == 0 ? 7 : 4;
        for (int k = 0; k < blades; ++k) {
            // Variant 0 spreads its blades from x 16 to 46; variant 2 starts at 34, to the right
            // of its two pebbles.
            const float x = x0 + (variant == 0 ? 16.0f : 34.0f) + 5.0f * k;
            const float len = 6.0f + 7.0f * HashUnit(seed, k, variant);
            // The tip leans at most 3 pixels either way. The lean comes from k and variant, not
            // from the seed, so the seed changes the lengths alone.
            Taper(c, {x, foot}, {x + 3.0f * std::sin(k * 1.7f + variant), foot - len}, 1.8f, 0.4f, blade,
                  0.9f);
        }
    }
    if (variant >= 1)
        for (int k = 0; k < (variant == 1 ? 4 : 2); ++k) {
            // The last key (7, 8, 9) keeps the draws for place, size and tint apart; sharing one
            // key would tie a pebble's size to its position.
            const float x = x0 + 14.0f + 11.0f * k + 3.0f * HashUnit(seed, k, 7);
            const float r = 3.0f + 1.5f * HashUnit(seed, k, 8);
            // The centre is lifted by 0.7 r while the half height is 0.75 r, so the pebble dips
            // slightly under the foot line and does not seem to float.
            Oval(c, {x, foot - r * 0.7f}, {r, r * 0.75f}, Mix(grit, pal.light, 0.2f * HashUnit(seed, k, 9)),
                 1.0f);
            if (area == Area::Hell) Glow(c, {x, foot - r * 0.7f}, r + 2.0f, WithAlpha(pal.glow, 0.5f));
        }
}

// A small mark on a block's face, inside the middle of the cell so that the
// shift the game gives it never reaches the block's rim.
void SurfaceMark(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal, int frame, uint32_t seed) {
    const Vec2 mid{x0 + 32.0f, y0 + 32.0f};
    // Frames from 37 up are frost whatever the area is: 37 a star of six arms, 38 one of eight, 39
    // loose specks. A frame above 39 would draw nothing here.
    if (frame >= 37) {  // frost on the face in the cold
        const Color frost = Rgb(0xf4faff, 0.9f);
        const int arms = frame == 37 ? 6 : frame == 38 ? 8 : 0;
        for (int k = 0; k < arms; ++k) {
            // The arms share the full turn evenly: 60 degrees apart for six, 45 for eight. With no
            // arms the loop does not run, so there is no division by zero.
            const float a = k * 2.0f * kPi / arms;
            Line(c, mid, Polar(mid, a, 9.0f), 1.1f, frost);
            // A twig leaves each arm 5 pixels out, turned 0.6 radians to one side, which gives the
            // star its crystal shape.
            Line(c, Polar(mid, a, 5.0f), Polar(Polar(mid, a, 5.0f), a + 0.6f, 3.5f), 0.8f, frost);
        }
        // For hash values from 0 to 1 the specks stay within 13 pixels of the middle sideways and
        // 12 up or down, well clear of the rim.
        if (frame == 39)
            for (int k = 0; k < 18; ++k)
                Dot(c,
                    {mid.x + 26.0f * (HashUnit(seed, k) - 0.5f),
                     mid.y + 24.0f * (HashUnit(seed, k, 1) - 0.5f)},
                    1.8f + HashUnit(seed, k, 2), frost);
        return;
    }
    // Below 37 the remainder of the frame picks the mark: 33 gives a crack, 34 a set stone, 35 a
    // fossil. The area changes the colours alone.
    switch (frame % 3) {
        case 0: {  // a crack
            std::vector<Vec2> pts;
            // The points step evenly from x 22 to 42 and their heights vary between 24 and 40, so
            // the crack never doubles back on itself.
            for (int k = 0; k < 5; ++k)
                pts.push_back({x0 + 22.0f + 5.0f * k, y0 + 24.0f + 16.0f * HashUnit(seed, k, frame)});
            for (size_t k = 1; k < pts.size(); ++k)
                Line(c, pts[k - 1], pts[k], 2.2f, WithAlpha(pal.dark, 0.95f));
            // The two side cracks start at the third and fourth points and so rely on the loop
            // above having made at least four.
            Line(c, pts[2], {pts[2].x + 3.0f, pts[2].y + 8.0f}, 1.3f, WithAlpha(pal.dark, 0.85f));
            Line(c, pts[3], {pts[3].x + 2.0f, pts[3].y - 7.0f}, 1.1f, WithAlpha(pal.dark, 0.8f));
            break;
        }
        case 1: {  // a stone set in the face
            const Color stone = area == Area::Ice ? Rgb(0x9ab8d0) : Mix(pal.rock, pal.light, 0.45f);
            Oval(c, mid, {7.0f, 5.5f}, stone, 1.2f);
            Line(c, {mid.x - 3.0f, mid.y - 2.5f}, {mid.x + 1.0f, mid.y - 3.5f}, 0.8f,
                 WithAlpha(Rgb(0xffffff), 0.5f));
            break;
        }
        default: {  // a fossil shell
            const Color bone = Mix(kBone, pal.rock, 0.35f);
            // Taking the absolute distance to a circle of radius 10 and subtracting 2.2 leaves a
            // ring from radius 7.8 to 12.2. The box reaches 14 pixels from the middle, so it does
            // not cut the ring.
            c.Fill(
                {x0 + 18, y0 + 18, x0 + 46, y0 + 46},
                [=](Vec2 p) { return std::fabs(SdCircle(p, mid, 10.0f)) - 2.2f; },
                [=](Vec2, float) { return bone; });
            for (int k = 0; k < 6; ++k) {
                // The ribs start straight up and go round clockwise in steps of 0.5 radians. Six
                // of them cover 2.5 radians, so they fan over part of the shell rather than all of
                // it.
                const float a = -kPi / 2 + k * 0.5f;
                Line(c, mid, Polar(mid, a, 10.0f), 1.0f, bone);
            }
            break;
        }
    }
}

// A thin cap on the top line: snow and frost (ice caves), or the acid's burn
// on the worm's flesh.
void TopCap(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal, int variant, uint32_t seed) {
    const float line = y0 + kBlockTopLine;
    // The worm's cap is acid; any other area gets snow.
    const bool acid = area == Area::Worm;
    const Color body = acid ? Rgb(0x9adf50, 0.9f) : Rgb(0xf4faff);
    const Color shade = acid ? Rgb(0x4a7a20) : Rgb(0x8ab0d0);
    // The cap's full height over the top line: 4, 6 or 8 pixels for variants 0, 1 and 2.
    const float rise = 4.0f + 2.0f * variant;
    // The larger of two distances keeps what lies inside both limits: under the wavy crest and
    // above a straight edge 4 pixels below the top line.
    c.Shape(
        {x0, y0, x0 + 64, y0 + 64},
        [=](Vec2 p) {
            // The factor in brackets runs from 0.4 to 1, so the cap never thins to nothing: with
            // variant 2 it stands between 3.2 and 8 pixels high. One wave is about 30 pixels long.
            const float crest = line - rise * (0.7f + 0.3f * std::sin((p.x - x0) * 0.21f + variant * 1.3f));
            return std::max(crest - p.y, p.y - (line + 4.0f));
        },
        body, 1.0f, shade, 0.25f);
    // The acid gets bright drops along its line and returns, so neither icicles nor snow sparkles
    // reach the worm's flesh.
    if (acid) {
        for (int k = 0; k < 5; ++k)
            Dot(c, {x0 + 8.0f + 12.0f * k + 4.0f * HashUnit(seed, k), line - 1.0f}, 1.6f, Rgb(0xd8ff90));
        return;
    }
    // Only the third cap bears icicles.
    if (variant == 2)
        for (int k = 0; k < 4; ++k) {
            // The icicles start 3 pixels under the line, inside the cap's lower edge at 4, so they
            // grow out of it with no gap. Their tips end between 6.5 and 10 pixels below the line.
            const float x = x0 + 10.0f + 14.0f * k + 3.0f * HashUnit(seed, k);
            const float len = 3.5f + 3.5f * HashUnit(seed, k, 1);  // kept above the face below
            Poly(c, {{x - 2.5f, line + 3.0f}, {x + 2.5f, line + 3.0f}, {x, line + 3.0f + len}},
                 Rgb(0xd8f0ff, 0.9f), 0.8f);
        }
    for (int k = 0; k < 6; ++k)
        Dot(c, {x0 + 6.0f + 10.0f * k + 3.0f * HashUnit(seed, k, 4), line - 1.0f}, 0.9f, Rgb(0xffffff));
    (void)pal;
}

// The ragged rim of a block's open side, centred on the cell's middle line,
// with drips hanging from an underside.
void Edge(Canvas& c, int x0, int y0, const AreaPalette& pal, TileLook look, int frame, uint32_t seed,
          bool burnt) {
    // Left and right rims are built in the same way and differ by their frame's hash; the
    // underside swaps the roles of x and y.
    const bool vertical = look != TileLook::EdgeBottom;
    std::vector<Vec2> pts;
    // The outline goes down one side of the middle line and comes back up the other, so the
    // polygon closes without crossing itself. Nine points at steps of 8 run from 0 to 64, taking
    // the rim to both ends of the cell.
    for (int i = 0; i <= 8; ++i) {
        // Each side stands 4 to 9 pixels off the middle line, which keeps the rim between 8 and 18
        // pixels thick.
        const float t = i * 8.0f, off = 4 + 5 * HashUnit(seed, frame * 13 + i);
        pts.push_back(vertical ? Vec2{x0 + 32 - off, y0 + t} : Vec2{x0 + t, y0 + 32 - off});
    }
    // This has to run backwards: in forward order the polygon would twist over itself. The other
    // hash keys keep the two sides from mirroring each other.
    for (int i = 8; i >= 0; --i) {
        const float t = i * 8.0f, off = 4 + 5 * HashUnit(seed, frame * 17 + i, 1);
        pts.push_back(vertical ? Vec2{x0 + 32 + off, y0 + t} : Vec2{x0 + t, y0 + 32 + off});
    }
    const Color rim = burnt ? Rgb(0x80b040) : Mix(pal.rock, pal.dark, 0.25f);
    Poly(c, pts, rim, 1.3f);
    // Drips belong to undersides alone: three for an even frame, four for an odd one.
    if (!vertical)
        for (int i = 0; i < 3 + frame % 2; ++i) {
            // Drips keep at least 8 pixels from the cell's sides and end between 44 and 54 pixels
            // down.
            const float x = x0 + 8 + 48 * HashUnit(seed, frame, i);
            Taper(c, {x, y0 + 38.0f}, {x, y0 + 44 + 10 * HashUnit(seed, i, frame)}, 2.4f, 0.5f,
                  burnt ? Rgb(0xb0f060) : pal.dark, 1.0f);
        }
}

// A thin ledge along the top line that the spikes' bar rests in: it reaches
// only a few pixels over the spikes' cell.
void SpikeBase(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal, bool worn, uint32_t seed) {
    const float line = y0 + kBlockTopLine;
    const Color stone = area == Area::Worm ? Mix(pal.rock, pal.accent, 0.4f) : Mix(pal.rock, pal.dark, 0.15f);
    // With a half width of 33 about the middle, the ledge runs one pixel past the cell on both
    // sides. The clip cuts the ends off, so ledges side by side join without an upright line
    // between them. It covers 2.5 pixels above the top line to 6.5 below.
    RoundBox(c, {x0 + 32.0f, line + 2.0f}, {33.0f, 4.5f}, 1.5f, stone, 1.2f);
    // A highlight one pixel under the ledge's upper edge, running the cell's full width so that it
    // carries on into the next ledge.
    Line(c, {float(x0), line - 1.5f}, {x0 + 64.0f, line - 1.5f}, 0.9f, WithAlpha(pal.light, 0.7f));
    for (int k = 0; k < 4; ++k) {
        const float x = x0 + 8.0f + 16.0f * k;
        Dot(c, {x, line + 2.0f}, 1.3f, WithAlpha(pal.dark, 0.9f));
    }
    if (worn)
        for (int k = 0; k < 3; ++k) {
            // The base place moves on by 12 with k and the hash adds up to 20, so the wear falls
            // between x 12 and 56 and two marks may overlap.
            const float x = x0 + 12.0f + 20.0f * HashUnit(seed, k, 3) + 12.0f * k;
            Poly(c, {{x - 3.0f, line - 2.5f}, {x + 3.0f, line - 2.5f}, {x, line + 1.5f}}, Color{0, 0, 0, 0},
                 0.0f);
            Line(c, {x - 2.0f, line + 1.0f}, {x + 1.0f, line + 5.0f}, 0.8f, WithAlpha(pal.dark, 0.9f));
        }
}

// A heavy block that slides when pushed: dressed stone with a sunk panel.
void PushBlock(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal) {
    // There is no seed here, so push blocks of one area look alike.
    const Color face = area == Area::Gold ? kGoldLeaf : Mix(pal.rock, pal.light, 0.15f);
    // The half size of 30.5 leaves 1.5 pixels clear on every side, unlike the terrain pieces that
    // run over the cell's edge to join up.
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {30.5f, 30.5f}, 4.0f, face, 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {20.0f, 20.0f}, 2.0f, Darker(face, 0.18f), 1.0f);
    Line(c, {x0 + 5.0f, y0 + 4.5f}, {x0 + 59.0f, y0 + 4.5f}, 1.2f, WithAlpha(Lighter(face, 0.4f), 0.9f));
    // Studs at 21 pixels from the middle, just outside the corners of the sunk panel, whose half
    // size is 20.
    for (float dx : {-21.0f, 21.0f})
        for (float dy : {-21.0f, 21.0f})
            Dot(c, {x0 + 32.0f + dx, y0 + 32.0f + dy}, 2.2f, Darker(face, 0.45f));
}

// A keg of black powder: staves, iron hoops, a fuse and a warning mark.
void PowderKeg(Canvas& c, int x0, int y0) {
    c.Shape(
        {x0 + 4, y0 + 6, x0 + 60, y0 + 63},
        [=](Vec2 p) {
            // The cosine is 1 at the keg's middle and close to 0 at its ends, so the half width
            // goes from 26 in the middle to about 22 at top and bottom. At its widest the keg
            // spans x 6 to 58, inside the shape's box of 4 to 60.
            const float bulge = 4.0f * std::cos((p.y - (y0 + 35.0f)) / 28.0f * kPi * 0.5f);
            return SdBox(p, {x0 + 32.0f, y0 + 35.0f}, {22.0f + bulge, 27.0f}, 3.0f);
        },
        Rgb(0x9a5a2a), 1.6f, Ink());
    for (float x : {18.0f, 27.0f, 37.0f, 46.0f})
        Line(c, {x0 + x, y0 + 10.0f}, {x0 + x, y0 + 60.0f}, 0.7f, kWoodDark);
    // The hoops lie 21 pixels above and below the middle, where the bulge is about 1.5. The keg is
    // then some 47 pixels wide, and a hoop from 9 to 55 just fits within it.
    for (float y : {14.0f, 56.0f}) Line(c, {x0 + 9.0f, y0 + y}, {x0 + 55.0f, y0 + y}, 2.2f, kIron);
    // Drawn after the staves and hoops so that the mark covers the stave lines behind it.
    Ball(c, {x0 + 32.0f, y0 + 35.0f}, 10.0f, Rgb(0xd02818), 1.2f);
    // A skull on the red mark: it goes off.
    Ball(c, {x0 + 32.0f, y0 + 33.0f}, 5.0f, kBone, 0.8f);
    Dot(c, {x0 + 30.0f, y0 + 33.0f}, 1.3f, Ink());
    Dot(c, {x0 + 34.0f, y0 + 33.0f}, 1.3f, Ink());
    RoundBox(c, {x0 + 32.0f, y0 + 39.0f}, {3.0f, 1.5f}, 0.5f, kBone, 0.6f);
    // The fuse leaves the keg's top at y 8, and the glow sits by its tip. The glow reaches past
    // the cell's top, where the clip trims it.
    Taper(c, {x0 + 32.0f, y0 + 8.0f}, {x0 + 40.0f, y0 + 1.5f}, 1.6f, 1.0f, Rgb(0x303030), 0.6f);
    Glow(c, {x0 + 41.0f, y0 + 2.0f}, 3.5f, Rgb(0xffc040, 0.8f));
}

// A block with a carved face and the arrow slit it shoots from (facing right;
// the game mirrors it for a trap facing left).
void ArrowTrap(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal) {
    const Color face = area == Area::Gold ? kGoldLeaf : Mix(pal.rock, pal.dark, 0.1f);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {31.0f, 31.0f}, 3.0f, face, 1.6f);
    // The panel sits 2 pixels left of the middle, which leaves a wider margin on the side of the
    // slit.
    RoundBox(c, {x0 + 30.0f, y0 + 32.0f}, {19.0f, 19.0f}, 2.0f, Lighter(face, 0.12f), 1.2f);
    Oval(c, {x0 + 23.0f, y0 + 27.0f}, {4.0f, 3.0f}, Darker(face, 0.5f), 0.8f);
    Oval(c, {x0 + 37.0f, y0 + 27.0f}, {4.0f, 3.0f}, Darker(face, 0.5f), 0.8f);
    // From x 40, inside the panel, to exactly 64, and with no outline, so no line closes the
    // opening at the block's edge.
    RoundBox(c, {x0 + 52.0f, y0 + 38.0f}, {12.0f, 3.0f}, 1.0f, Rgb(0x140c08),
             0.0f);  // the slit to the right edge
    Poly(c, {{x0 + 44.0f, y0 + 38.0f}, {x0 + 49.0f, y0 + 35.5f}, {x0 + 49.0f, y0 + 40.5f}}, Rgb(0xb0b4bc),
         0.6f);
}

// A block that falls when stood on: split by cracks, a chip gone.
void FallingBlock(Canvas& c, int x0, int y0, const AreaPalette& pal, uint32_t seed) {
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {30.5f, 30.5f}, 5.0f, pal.rock, 1.6f);
    Line(c, {x0 + 6.0f, y0 + 6.0f}, {x0 + 58.0f, y0 + 6.0f}, 1.2f, WithAlpha(pal.light, 0.8f));
    Vec2 p{x0 + 30.0f, y0 + 2.0f};
    // The main crack walks down in six joined pieces, 10 pixels at a time, to y 60, wandering
    // between x 22 and 42. Each piece begins where the last one ended.
    for (int k = 0; k < 6; ++k) {
        const Vec2 q{x0 + 22.0f + 20.0f * HashUnit(seed, k), y0 + 10.0f * (k + 1)};
        Line(c, p, q, 1.4f, pal.dark);
        p = q;
    }
    Line(c, {x0 + 2.0f, y0 + 36.0f}, {x0 + 24.0f, y0 + 30.0f}, 1.2f, pal.dark);
    Line(c, {x0 + 62.0f, y0 + 20.0f}, {x0 + 40.0f, y0 + 26.0f}, 1.2f, pal.dark);
}

// Draws all three ladder pieces as one ladder, cut short at the top or bottom by the look. The
// area picks the material, and the seed touches the rungs' sag and the leaves' colour alone.
void Ladder(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal, TileLook look, int frame,
            uint32_t seed) {
    Color wood = kWood;
    if (area == Area::Gold) wood = kGoldLeaf;
    if (area == Area::Hell) wood = Rgb(0x4a3a34);  // charred wood bound in iron
    if (area == Area::Worm) wood = Mix(pal.accent, pal.light, 0.2f);
    if (area == Area::Lush) wood = Rgb(0x7a5a30);
    const Color shade = Mix(wood, Ink(), 0.35f);
    // The top piece starts its rails at 10, behind the cap bar, which lies at y 8 with a radius of
    // 4. The other pieces run from the very edge so that rails meet across stacked cells.
    const float top = look == TileLook::LadderTop ? 10.0f : 0.0f;
    const float bottom = look == TileLook::LadderBottom ? 56.0f : 64.0f;
    for (float x : {14.0f, 50.0f}) {
        Limb(c, {x0 + x, y0 + top}, {x0 + x, y0 + bottom}, 3.6f, wood, 1.2f);
        Line(c, {x0 + x - 1.2f, y0 + top + 2}, {x0 + x - 1.2f, y0 + bottom - 2}, 0.8f, Lighter(wood, 0.25f));
    }
    // Rungs at 8, 24, 40 and 56. The next cell's first rung is again 16 below this one's last, so
    // the spacing holds all the way down a ladder.
    for (int i = 0; i < 4; ++i) {
        const float y = y0 + 8.0f + 16.0f * static_cast<float>(i);
        // Skips a rung that would lie at or over the rails' start: in the top piece the rung at 8
        // is less than 14 and gives way to the cap bar. In the other pieces no rung is skipped.
        if (y < y0 + top + 4) continue;
        // The right end hangs up to 1.5 pixels lower than the left; the iron dots below use the
        // same sag to stay on the rung's ends.
        const float sag = 1.5f * HashUnit(seed, frame * 7 + i);
        Limb(c, {x0 + 14.0f, y}, {x0 + 50.0f, y + sag}, 2.6f, shade, 1.0f);
        if (area == Area::Hell) {
            Dot(c, {x0 + 14.0f, y}, 2.0f, kIron);
            Dot(c, {x0 + 50.0f, y + sag}, 2.0f, kIron);
        }
    }
    // Drawn after the rails and rungs so that the bar covers the rails' upper ends.
    if (look == TileLook::LadderTop)
        Limb(c, {x0 + 6.0f, y0 + 8.0f}, {x0 + 58.0f, y0 + 8.0f}, 4.0f, wood, 1.3f);
    if (frame == 31 || (area == Area::Lush && look == TileLook::LadderTop))  // vines wound round the rails
        for (int i = 0; i < 9; ++i) {
            const float y = y0 + 4.0f + 7.0f * i;
            // Leaves stay 6 pixels away from the rails' ends. On a middle piece this drops those
            // at 4 and 60 and leaves seven, from 11 to 53.
            if (y < y0 + top + 6.0f || y > y0 + bottom - 6.0f) continue;
            // Even leaves go on the left rail and odd ones on the right; the shift and tilt below
            // change sign with them, so the leaves lean inward.
            const float x = x0 + (i % 2 ? 50.0f : 14.0f);
            TurnedOval(c, {x + (i % 2 ? -3.0f : 3.0f), y}, {4.5f, 2.2f}, i % 2 ? 0.6f : -0.6f,
                       Mix(Rgb(0x3e8a34), Rgb(0x74c04a), HashUnit(seed, i)), 0.8f);
        }
}

// A tiki trap's carved head: round eyes, a grin, and a spike port on each side
// the spike thrusts out of.
void TikiHead(Canvas& c, int x0, int y0, Area area) {
    const bool gold = area == Area::Gold;
    const Color face = gold ? kGoldLeaf : Rgb(0x8a5a30);
    const Color carve = gold ? Rgb(0x9a6a10) : Rgb(0x4a2c16);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {28.0f, 31.0f}, 8.0f, face, 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 6.0f}, {30.0f, 5.0f}, 2.0f, Lighter(face, 0.15f), 1.2f);  // brow band
    for (float dx : {-11.0f, 11.0f}) {
        Ball(c, {x0 + 32.0f + dx, y0 + 22.0f}, 6.5f, Rgb(0xf0e8d0), 1.2f);
        Ball(c, {x0 + 32.0f + dx, y0 + 22.0f}, 3.0f, Rgb(0x200c06), 0.0f);
    }
    Poly(c, {{x0 + 28.0f, y0 + 27.0f}, {x0 + 36.0f, y0 + 27.0f}, {x0 + 32.0f, y0 + 36.0f}}, carve,
         0.8f);                                                                       // nose
    RoundBox(c, {x0 + 32.0f, y0 + 46.0f}, {15.0f, 6.0f}, 3.0f, Rgb(0x200c06), 1.0f);  // mouth
    // Five teeth from x 20.5 to 43.7, hung from the upper lip. With half their width added they
    // span about 18 to 46, inside the mouth's 17 to 47.
    for (int k = 0; k < 5; ++k) {
        const float x = x0 + 20.5f + 5.8f * k;
        Poly(c, {{x - 2.4f, y0 + 40.5f}, {x + 2.4f, y0 + 40.5f}, {x, y0 + 45.0f}}, kBone, 0.5f);
    }
    // The ports at the head's sides, a spike's point showing in each.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying by side mirrors the port: the centres lie at x 5 and 59, on the head's rim,
        // and the point reaches 4 pixels outward from there, to x 1 or 63.
        const float x = x0 + 32.0f + side * 27.0f;
        Oval(c, {x, y0 + 33.0f}, {4.0f, 5.5f}, Rgb(0x140806), 0.8f);
        Poly(c, {{x - side * 2.0f, y0 + 30.5f}, {x - side * 2.0f, y0 + 35.5f}, {x + side * 4.0f, y0 + 33.0f}},
             Rgb(0xc8ccd4), 0.6f);
    }
}

// The post a tiki head stands on: a carved pillar through the cell.
void TikiBase(Canvas& c, int x0, int y0, Area area) {
    const bool gold = area == Area::Gold;
    const Color wood = gold ? kGoldLeaf : Rgb(0x7a4e2a);
    const Color band = gold ? Rgb(0xc09020) : Rgb(0x5a3418);
    // The post is half a pixel taller than the cell at both ends, so the clip removes its end
    // outlines and it runs unbroken into the cells above and below.
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {22.0f, 32.5f}, 2.0f, wood, 1.6f);
    for (float y : {10.0f, 32.0f, 54.0f}) RoundBox(c, {x0 + 32.0f, y0 + y}, {25.0f, 4.0f}, 1.5f, band, 1.2f);
    // The carved diamonds sit halfway between the bands: 21 lies between 10 and 32, and 43 between
    // 32 and 54.
    for (float y : {21.0f, 43.0f})
        Poly(c,
             {{x0 + 22.0f, y0 + y},
              {x0 + 32.0f, y0 + y - 5.0f},
              {x0 + 42.0f, y0 + y},
              {x0 + 32.0f, y0 + y + 5.0f}},
             Darker(wood, 0.25f), 0.8f);
}

// The cap laid on a post whose head is gone, on the post's top line.
void TikiCap(Canvas& c, int x0, int y0, Area area) {
    const bool gold = area == Area::Gold;
    // These are the post's own colours from TikiBase; change the two together or the cap will no
    // longer match its post.
    const Color wood = gold ? kGoldLeaf : Rgb(0x7a4e2a);
    const float line = y0 + kBlockTopLine;
    RoundBox(c, {x0 + 32.0f, line - 2.0f}, {26.0f, 5.0f}, 2.5f, wood, 1.4f);
    // The peak begins at 7 pixels above the line, which is the cap's upper edge, and rises to 14.
    Poly(c, {{x0 + 20.0f, line - 7.0f}, {x0 + 32.0f, line - 14.0f}, {x0 + 44.0f, line - 7.0f}},
         Darker(wood, 0.15f), 1.2f);
}

// Half of a stone slab: closed on its outer side, cut straight where the
// other half joins it.
void Slab(Canvas& c, int x0, int y0, const AreaPalette& pal, bool left) {
    // The closed side stops 3 pixels inside the cell, while the joining side runs 8 pixels past
    // it. The clip cuts that side straight and takes its rounded corner and outline away, so the
    // two halves meet as one slab.
    const float l = left ? x0 + 3.0f : x0 - 8.0f, r = left ? x0 + 72.0f : x0 + 61.0f;
    RoundBox(c, {(l + r) * 0.5f, y0 + 34.0f}, {(r - l) * 0.5f, 29.5f}, 3.0f, Mix(pal.rock, pal.light, 0.2f),
             1.6f);
    // The top course stands out one pixel farther than the body at the closed side.
    RoundBox(c, {(l + r) * 0.5f, y0 + 8.0f}, {(r - l) * 0.5f + 1.0f, 5.0f}, 2.0f, Lighter(pal.rock, 0.3f),
             1.4f);
    for (int k = 0; k < 3; ++k) {
        const float x = (left ? x0 + 16.0f : x0 + 10.0f) + 14.0f * k;
        Line(c, {x, y0 + 22.0f}, {x, y0 + 56.0f}, 1.0f, WithAlpha(pal.dark, 0.7f));
    }
}

// An upright headstone with a carved cross on a small mound. A dug grave has bare earth instead of
// grass, a crack in the stone and loose clods at its foot.
void Grave(Canvas& c, int x0, int y0, bool dug, uint32_t seed) {
    const Color stone = Rgb(0x8a8a86);
    // The mound comes first so that the stone stands in front of it.
    Oval(c, {x0 + 32.0f, y0 + 60.0f}, {28.0f, 6.0f}, dug ? Rgb(0x5a3e26) : Rgb(0x4a6a30), 1.2f);
    c.Shape(
        {x0 + 12, y0 + 4, x0 + 52, y0 + 62},
        [=](Vec2 p) {
            // The smaller of the two distances joins a box and a circle. The box's half width
            // equals the circle's radius of 17, so the straight sides run into the rounded top
            // without a step.
            return std::min(SdBox(p, {x0 + 32.0f, y0 + 38.0f}, {17.0f, 20.0f}, 1.0f),
                            SdCircle(p, {x0 + 32.0f, y0 + 20.0f}, 17.0f));
        },
        stone, 1.6f, Ink());
    Line(c, {x0 + 32.0f, y0 + 16.0f}, {x0 + 32.0f, y0 + 40.0f}, 2.0f, Darker(stone, 0.4f));
    Line(c, {x0 + 24.0f, y0 + 24.0f}, {x0 + 40.0f, y0 + 24.0f}, 2.0f, Darker(stone, 0.4f));
    if (dug) {
        Line(c, {x0 + 40.0f, y0 + 8.0f}, {x0 + 36.0f, y0 + 30.0f}, 1.0f, Ink());
        for (int k = 0; k < 4; ++k)
            Ball(c, {x0 + 12.0f + 13.0f * k, y0 + 56.0f - 3.0f * HashUnit(seed, k)}, 3.0f, Rgb(0x6a4a2e),
                 1.0f);
    }
}

// Hell's closed door: iron plates in a horned frame.
void ClosedDoor(Canvas& c, int x0, int y0) {
    const Color iron = Rgb(0x3a3236);
    // The frame goes down first and the iron plates are laid over it, leaving a red border 6
    // pixels wide at the sides.
    RoundBox(c, {x0 + 32.0f, y0 + 34.0f}, {26.0f, 30.0f}, 10.0f, Rgb(0x5a1a14), 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 37.0f}, {20.0f, 26.0f}, 8.0f, iron, 1.4f);
    Line(c, {x0 + 32.0f, y0 + 14.0f}, {x0 + 32.0f, y0 + 63.0f}, 1.2f, Ink());
    for (float y : {24.0f, 40.0f, 56.0f})
        Line(c, {x0 + 13.0f, y0 + y}, {x0 + 51.0f, y0 + y}, 1.4f, Rgb(0x6a6068));
    for (float side : {-1.0f, 1.0f})
        Taper(c, {x0 + 32.0f + side * 20.0f, y0 + 10.0f}, {x0 + 32.0f + side * 29.0f, y0 + 1.0f}, 3.5f, 0.8f,
              kBone, 1.0f);
    Ball(c, {x0 + 38.0f, y0 + 42.0f}, 2.5f, Rgb(0xc0a040), 0.8f);
}

// The mothership's pad block: a panel with an open, lit top.
void BlockPad(Canvas& c, int x0, int y0, const AreaPalette& pal) {
    // The panel runs past the cell at the left, right and bottom, so the clip leaves it an outline
    // along the top alone, where the pad is open.
    RoundBox(c, {x0 + 32.0f, y0 + 38.0f}, {33.0f, 28.0f}, 2.0f, pal.rock, 1.6f);
    RoundBox(c, {x0 + 32.0f, y0 + 12.0f}, {29.0f, 3.5f}, 1.5f, pal.light, 1.2f);
    // Lamps at x 11, 25, 39 and 53, even about the middle. The glow goes first so that the bright
    // core stays on top of it.
    for (int k = 0; k < 4; ++k) {
        Glow(c, {x0 + 11.0f + 14.0f * k, y0 + 12.0f}, 4.0f, WithAlpha(pal.glow, 0.8f));
        Dot(c, {x0 + 11.0f + 14.0f * k, y0 + 12.0f}, 1.5f, Lighter(pal.glow, 0.5f));
    }
    Line(c, {x0 + 4.0f, y0 + 30.0f}, {x0 + 60.0f, y0 + 30.0f}, 1.0f, pal.dark);
}

// A piece behind the terrain, in the area's colours: its kind by the look,
// its picture by the frame.
void Prop(Canvas& c, int x0, int y0, Area area, const AreaPalette& pal, const TileCell& cell, uint32_t seed) {
    // In each look below the tests run in order and the first match wins, with area and frame
    // tests mixed. A Lush standing piece is a bush even at frame 18, which elsewhere means skulls,
    // so moving a branch can change pictures far from it.
    const int f = cell.frame;
    const Color stone = Mix(pal.rock, pal.dark, 0.25f), light = Mix(pal.rock, pal.light, 0.3f);
    const bool gold = area == Area::Gold;
    const Color metal = gold ? kGoldLeaf : area == Area::Hell ? Rgb(0x4a4044) : Rgb(0x8a8a90);
    switch (cell.look) {
        case TileLook::PropStanding: {
            // Standing pieces are measured up from this line, one pixel above the cell's foot.
            const float floor = y0 + 63.0f;
            if (area == Area::Lush) {  // a bush with flowers
                for (int k = 0; k < 5; ++k)
                    Ball(c, {x0 + 16.0f + 8.0f * k, floor - 10.0f - 6.0f * (k % 2)}, 9.0f,
                         Mix(Rgb(0x2a5e26), Rgb(0x3e8a34), HashUnit(seed, k)), 1.2f);
                for (int k = 0; k < 3; ++k)
                    Dot(c, {x0 + 20.0f + 12.0f * k, floor - 18.0f}, 2.5f, Rgb(0xe05080));
            } else if (f == 30 && area == Area::Mine) {  // mushrooms
                for (int k = 0; k < 3; ++k) {
                    const float x = x0 + 18.0f + 14.0f * k, h = 10.0f + 6.0f * (k % 2);
                    Limb(c, {x, floor}, {x, floor - h}, 2.2f, Rgb(0xe8dcc0), 1.0f);
                    Oval(c, {x, floor - h}, {7.0f, 4.0f}, Rgb(0xb05a30), 1.2f);
                }
            } else if (area == Area::Hell && f == 46) {  // a column's foot
                // The shaft drawn after this starts 2 pixels above the cell, so it is cut flush at
                // the top, and its lower end overlaps the foot.
                RoundBox(c, {x0 + 32.0f, floor - 12.0f}, {18.0f, 12.0f}, 2.0f, stone, 1.4f);
                RoundBox(c, {x0 + 32.0f, y0 + 20.0f}, {12.0f, 22.0f}, 1.0f, light, 1.2f);
            } else if (area == Area::Hell || f == 18 || f == 31) {  // skulls, rocks and bones
                // Skulls in the heap: four in Hell, six for frame 18, two for frame 31.
                const int n = area == Area::Hell ? 4 : f == 18 ? 6 : 2;
                for (int k = 0; k < n; ++k) {
                    // Stacks the skulls three, two, one: the first row at x 20, 32 and 44, the
                    // second at 26 and 38, the last at 32. A smaller count just stops early, so
                    // four skulls make a full row with one on top.
                    const int row = k < 3 ? 0 : k < 5 ? 1 : 2;
                    const float x = x0 + 20.0f + 12.0f * (k - (row == 0 ? 0 : row == 1 ? 3 : 5)) + 6.0f * row;
                    // Rows rise by 11 pixels while a skull is 14 across, so the upper ones settle
                    // into the gaps of those below.
                    const Vec2 at{x, floor - 7.0f - 11.0f * row};
                    Ball(c, at, 7.0f, kBone, 1.2f);
                    Dot(c, at + Vec2{-2.5f, 0.5f}, 1.6f, Ink());
                    Dot(c, at + Vec2{2.5f, 0.5f}, 1.6f, Ink());
                }
                // With two skulls the right side of the heap is free, and the rocks fill it at x
                // 46 and 54.
                if (f == 31 && area == Area::Mine)
                    for (int k = 0; k < 2; ++k)
                        Oval(c, {x0 + 46.0f + 8.0f * k, floor - 4.0f}, {5.0f, 4.0f}, stone, 1.0f);
                if (area == Area::Hell)
                    Glow(c, {x0 + 32.0f, floor - 14.0f}, 10.0f, WithAlpha(pal.glow, 0.4f));
            } else if (f == 19 || f == 51) {  // an idol
                RoundBox(c, {x0 + 32.0f, floor - 16.0f}, {10.0f, 16.0f}, 4.0f, gold ? kGoldLeaf : light,
                         1.4f);
                Dot(c, {x0 + 28.0f, floor - 22.0f}, 2.0f, Ink());
                Dot(c, {x0 + 36.0f, floor - 22.0f}, 2.0f, Ink());
            } else if (f == 50) {  // a heap of treasure
                // The sine goes from 0 through its crest near k 3 and 4, which heaps the coins up
                // by almost 5 pixels in the middle.
                for (int k = 0; k < 7; ++k)
                    Ball(c, {x0 + 14.0f + 6.0f * k, floor - 4.0f - 5.0f * std::sin(k * 0.45f)}, 5.0f,
                         kGoldLeaf, 1.0f);
            } else {  // an urn
                // The fallback for any standing piece not matched above.
                c.Shape(
                    {x0 + 14, y0 + 24, x0 + 50, y0 + 64},
                    [=](Vec2 p) {
                        return SdEllipse(p, {x0 + 32.0f, floor - 16.0f}, {14.0f, 16.0f});
                    },
                    gold ? kGoldLeaf : Rgb(0xa0603a), 1.4f, Ink());
                RoundBox(c, {x0 + 32.0f, floor - 33.0f}, {8.0f, 3.0f}, 1.0f, gold ? kGoldLeaf : Rgb(0x80482a),
                         1.2f);
            }
            break;
        }
        case TileLook::PropTall: {
            // The two halves are painted by separate calls, so whatever crosses the border between
            // them must have the same place and width in both branches.
            const bool upper = cell.open & kOpenUp;
            if (area == Area::Lush) {  // a tall fern
                Limb(c, {x0 + 32.0f, upper ? y0 + 10.0f : y0 - 2.0f}, {x0 + 32.0f, y0 + 66.0f}, 2.0f,
                     Rgb(0x3e6a26), 1.0f);
                for (int k = 0; k < 4; ++k) {
                    const float y = y0 + (upper ? 16.0f : 6.0f) + 13.0f * k;
                    TurnedOval(c, {x0 + 22.0f, y}, {11.0f, 4.0f}, 0.5f, Rgb(0x3e8a34), 1.0f);
                    TurnedOval(c, {x0 + 42.0f, y + 4.0f}, {11.0f, 4.0f}, -0.5f, Rgb(0x4e9a3a), 1.0f);
                }
            } else if (area == Area::Mine) {  // a stalagmite
                // The upper half's base and the lower half's top edge both run from x 22 to 42, so
                // the sloping sides meet at the border.
                if (upper)
                    Poly(c, {{x0 + 22.0f, y0 + 64.0f}, {x0 + 31.0f, y0 + 6.0f}, {x0 + 42.0f, y0 + 64.0f}},
                         stone, 1.4f);
                else
                    Poly(c,
                         {{x0 + 12.0f, y0 + 63.0f},
                          {x0 + 22.0f, y0 + 0.0f},
                          {x0 + 42.0f, y0 + 0.0f},
                          {x0 + 52.0f, y0 + 63.0f}},
                         stone, 1.4f);
            } else if (area == Area::Hell && (f == 31 || f == 39)) {  // a castle banner
                // The cloth covers x 14 to 50 in both halves. The upper one runs past the cell's
                // foot, and the lower one carries it on to two tails, with a notch cut up to y 20.
                if (upper) {
                    Limb(c, {x0 + 6.0f, y0 + 12.0f}, {x0 + 58.0f, y0 + 12.0f}, 2.5f, metal, 1.0f);
                    RoundBox(c, {x0 + 32.0f, y0 + 40.0f}, {18.0f, 26.0f}, 1.0f, Rgb(0x7a1418), 1.4f);
                    Ball(c, {x0 + 32.0f, y0 + 40.0f}, 7.0f, Rgb(0xc0a040), 1.0f);
                } else {
                    Poly(c,
                         {{x0 + 14.0f, y0 + 0.0f},
                          {x0 + 50.0f, y0 + 0.0f},
                          {x0 + 50.0f, y0 + 30.0f},
                          {x0 + 32.0f, y0 + 20.0f},
                          {x0 + 14.0f, y0 + 30.0f}},
                         Rgb(0x7a1418), 1.4f);
                }
            } else if (area == Area::Hell) {  // a pillar of bones
                for (int k = 0; k < 4; ++k) {
                    // Bones at 8, 24, 40 and 56 keep a pitch of 16 over the border between the
                    // cells.
                    const float y = y0 + 8.0f + 16.0f * k;
                    // The pillar's top bone is replaced by a skull, in the upper cell alone.
                    if (upper && k == 0) {
                        Ball(c, {x0 + 32.0f, y + 6.0f}, 9.0f, kBone, 1.2f);
                        continue;
                    }
                    // The other foot (36) ends in a skull fallen against it.
                    if (f == 36 && k == 3) {
                        Ball(c, {x0 + 32.0f, y + 2.0f}, 8.0f, kBone, 1.2f);
                        Dot(c, {x0 + 29.0f, y + 2.0f}, 1.8f, Ink());
                        Dot(c, {x0 + 35.0f, y + 2.0f}, 1.8f, Ink());
                        continue;
                    }
                    Limb(c, {x0 + 20.0f, y}, {x0 + 44.0f, y + 6.0f}, 3.5f, kBone, 1.0f);
                }
            } else {  // a statue or a brazier of the temple
                const Color body = gold ? kGoldLeaf : light;
                // Frames 1 and 9 are the brazier, any other frame here a statue. The brazier's
                // stem runs 2 pixels over the border from both sides with the same radius, which
                // hides the seam.
                if (f == 1 || f == 9) {
                    if (upper) {
                        Oval(c, {x0 + 32.0f, y0 + 50.0f}, {16.0f, 7.0f}, metal, 1.4f);
                        Glow(c, {x0 + 32.0f, y0 + 38.0f}, 12.0f, Rgb(0xff9030, 0.8f));
                        Poly(c,
                             {{x0 + 24.0f, y0 + 48.0f}, {x0 + 32.0f, y0 + 24.0f}, {x0 + 40.0f, y0 + 48.0f}},
                             Rgb(0xffb040), 0.8f);
                        Limb(c, {x0 + 32.0f, y0 + 56.0f}, {x0 + 32.0f, y0 + 66.0f}, 4.0f, metal, 1.2f);
                    } else {
                        Limb(c, {x0 + 32.0f, y0 - 2.0f}, {x0 + 32.0f, y0 + 50.0f}, 4.0f, metal, 1.2f);
                        RoundBox(c, {x0 + 32.0f, y0 + 56.0f}, {14.0f, 7.0f}, 2.0f, metal, 1.2f);
                    }
                } else if (upper) {
                    Ball(c, {x0 + 32.0f, y0 + 26.0f}, 12.0f, body, 1.4f);
                    RoundBox(c, {x0 + 32.0f, y0 + 54.0f}, {14.0f, 14.0f}, 4.0f, body, 1.4f);
                    Dot(c, {x0 + 28.0f, y0 + 25.0f}, 2.0f, Ink());
                    Dot(c, {x0 + 36.0f, y0 + 25.0f}, 2.0f, Ink());
                } else {
                    RoundBox(c, {x0 + 32.0f, y0 + 22.0f}, {14.0f, 24.0f}, 3.0f, body, 1.4f);
                    RoundBox(c, {x0 + 32.0f, y0 + 56.0f}, {20.0f, 8.0f}, 2.0f, Darker(body, 0.2f), 1.4f);
                }
            }
            break;
        }
        case TileLook::PropHanging: {
            if (area == Area::Ice && (f == 45 || f == 46 || f == 62 || f == 63)) {
                // The hall draws its left and its right piece apart, so each
                // is whole in its cell; the cobwebs' threads meet the next
                // cell's at the ceiling.
                const Box box{x0, y0, x0 + 64, y0 + 64};
                const Vec2 o{float(x0), float(y0)};
                if (f == 45 || f == 46) {  // a torn banner, or a pennant, on its rod
                    // Corner points in order round the cloth: the banner has a ragged lower edge,
                    // the pennant narrows to one point at y 58.
                    const std::vector<Vec2> cloth =
                        f == 45 ? std::vector<Vec2>{o + Vec2{14, 6},  o + Vec2{50, 6},  o + Vec2{50, 48},
                                                    o + Vec2{43, 42}, o + Vec2{37, 56}, o + Vec2{30, 44},
                                                    o + Vec2{22, 54}, o + Vec2{14, 46}}
                                : std::vector<Vec2>{o + Vec2{18, 6}, o + Vec2{46, 6}, o + Vec2{44, 30},
                                                    o + Vec2{32, 58}, o + Vec2{20, 30}};
                    // The functions passed here hold cloth by reference, so they must be done with
                    // it before this block ends.
                    c.Shape(
                        box, [&](Vec2 p) { return SdPolygon(p, cloth.data(), int(cloth.size())); },
                        f == 45 ? Rgb(0x6a1a22) : Rgb(0x2a3a5a), 1.4f, Ink());
                    c.Fill(
                        box,
                        [&](Vec2 p) {
                            return std::fabs(SdPolygon(p, cloth.data(), int(cloth.size())) + 4.0f) - 1.0f;
                        },
                        [](Vec2, float) { return Rgb(0xc8a040, 0.9f); });
                    // The rod goes last so that it covers the cloth's upper edge.
                    c.Fill(
                        box,
                        [&](Vec2 p) {
                            return SdSegment(p, o + Vec2{8, 5}, o + Vec2{56, 5}, 2.2f);
                        },
                        [](Vec2, float) { return Rgb(0x5a4a3a); });
                } else {  // cobwebs draped from the ceiling, spun out of one corner
                    // Frame 62 spins from the upper left corner, frame 63 from the upper right.
                    const Vec2 corner = o + Vec2{f == 62 ? 0.0f : 64.0f, 0.0f};
                    // All threads are gathered into one distance and filled once. Drawn one by
                    // one, the partly clear colour would build up wherever two threads cross.
                    c.Fill(
                        box,
                        [&](Vec2 p) {
                            float d = 1e9f;
                            for (int k = 0; k < 3; ++k) {
                                const float t = (p.x - o.x) / 64.0f;
                                // The sine is 0 at both sides of the cell, so all three threads
                                // reach the edge at y 2 and meet those of the next cell. In the
                                // middle they sag by 7, 15 and 23 pixels.
                                const float y = o.y + 2.0f + (7.0f + 8.0f * k) * std::sin(3.14159265f * t);
                                d = std::min(d, std::fabs(p.y - y) - 0.6f);
                            }
                            for (int k = 0; k < 4; ++k) {
                                const float a = 0.2f + 0.38f * k;
                                // The sign turns the threads to the right for frame 62 and to the
                                // left for 63, so they point into the cell from either corner.
                                const Vec2 end = corner + Vec2{(f == 62 ? 1.0f : -1.0f) * 44.0f * std::cos(a),
                                                               44.0f * std::sin(a)};
                                d = std::min(d, SdSegment(p, corner, end, 0.6f));
                            }
                            return d;
                        },
                        [](Vec2, float) { return Rgb(0xe4e4ec, 0.85f); });
                }
            } else if (f == 38) {  // a cobweb in a corner
                const Vec2 corner{float(x0), float(y0)};
                // Five spokes at steps of 0.39 radians span 1.56, about a quarter turn: from along
                // the ceiling to straight down the wall. The chords below join neighbouring
                // spokes, four to a ring.
                for (int k = 0; k < 5; ++k)
                    Line(c, corner, corner + Vec2{60.0f * std::cos(k * 0.39f), 60.0f * std::sin(k * 0.39f)},
                         0.7f, Rgb(0xe8e8f0, 0.8f));
                for (float r : {16.0f, 30.0f, 44.0f})
                    for (int k = 0; k < 4; ++k)
                        Line(c, corner + Vec2{r * std::cos(k * 0.39f), r * std::sin(k * 0.39f)},
                             corner + Vec2{r * std::cos((k + 1) * 0.39f), r * std::sin((k + 1) * 0.39f)},
                             0.6f, Rgb(0xe8e8f0, 0.8f));
            } else if (area == Area::Hell) {  // chains
                // Links are 10 pixels apart and 10 tall, so they touch. The right chain hangs 4
                // pixels lower, which keeps the two from lining up.
                for (float x : {22.0f, 42.0f})
                    for (int k = 0; k < 5; ++k)
                        Oval(c, {x0 + x, y0 + 4.0f + 10.0f * k + (x > 30 ? 4.0f : 0.0f)}, {3.0f, 5.0f}, metal,
                             1.0f);
            } else if (f == 16 || f == 48) {  // a lamp on a chain
                Line(c, {x0 + 32.0f, float(y0)}, {x0 + 32.0f, y0 + 26.0f}, 1.2f, metal);
                RoundBox(c, {x0 + 32.0f, y0 + 34.0f}, {8.0f, 9.0f}, 3.0f, metal, 1.2f);
                Glow(c, {x0 + 32.0f, y0 + 35.0f}, 8.0f, Rgb(0xffc060, 0.9f));
            } else if (f == 60) {  // vines over a room's edge
                for (int k = 0; k < 4; ++k) {
                    const float x = x0 + 10.0f + 14.0f * k;
                    Taper(c, {x, float(y0)}, {x + 3.0f, y0 + 30.0f + 24.0f * HashUnit(seed, k)}, 2.0f, 1.0f,
                          Rgb(0x3e7a2e), 0.9f);
                    Oval(c, {x + 4.0f, y0 + 20.0f + 8.0f * k}, {5.0f, 2.5f}, Rgb(0x4e9a3a), 0.8f);
                }
            } else {  // roots
                // Roots that go on into the cell below run out through the
                // bottom edge; the cell under them takes them in at its top,
                // where they left off, and ends them in tips.
                const Color root = area == Area::Lush ? Rgb(0x6a4a2c) : Mix(pal.dark, Rgb(0x6a4a2c), 0.5f);
                const bool goesOn = cell.open & kOpenDown;
                // Tested before goesOn below, so frame 36 ends its roots whatever its open sides
                // say.
                const bool ends = f == 36;
                for (int k = 0; k < 5; ++k) {
                    // The sway must depend on k alone. The cell above and the one below are
                    // painted with different seeds, and a root leaves the first at x + sway with
                    // the radius of 1.7 at which the second takes it up; a hash here would break
                    // the roots at the border.
                    const float x = x0 + 8.0f + 12.0f * k, sway = 4.0f * std::sin(k * 1.9f);
                    if (ends)
                        Taper(c, {x + sway, float(y0) - 1.0f},
                              {x + sway - 3.0f * std::sin(k * 1.3f), y0 + 14.0f + 36.0f * HashUnit(seed, k)},
                              1.7f, 0.5f, root, 1.0f);
                    else if (goesOn)
                        Taper(c, {x, float(y0)}, {x + sway, y0 + 65.0f}, 2.6f, 1.7f, root, 1.0f);
                    else
                        Taper(c, {x, float(y0)}, {x + sway, y0 + 28.0f + 26.0f * HashUnit(seed, k)}, 2.6f,
                              0.6f, root, 1.0f);
                }
            }
            break;
        }
        case TileLook::PropSpan: {
            if (f == 46 && area == Area::Mine) {  // a wooden beam
                // A half width of 33 takes the beam past both sides of the cell, so a row of them
                // reads as one long beam.
                RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {33.0f, 8.0f}, 1.0f, kWood, 1.4f);
                Line(c, {float(x0), y0 + 28.0f}, {x0 + 64.0f, y0 + 28.0f}, 0.8f, kWoodDark);
            } else if (f == 39 || f == 47) {  // an arch, or the dark behind a walled cell
                // Covers the whole cell with no outline, so neighbouring cells of it merge into
                // one dark field.
                RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {33.0f, 33.0f}, 0.0f, Darker(pal.dark, 0.3f), 0.0f);
                // A ring 6 pixels wide about the middle of the cell's foot: its upper half makes
                // the arch and the lower half falls outside the box.
                if (f == 39)
                    c.Fill(
                        {x0, y0, x0 + 64, y0 + 64},
                        [=](Vec2 p) {
                            return std::fabs(SdCircle(p, {x0 + 32.0f, y0 + 64.0f}, 28.0f)) - 3.0f;
                        },
                        [=](Vec2, float) { return light; });
            } else {  // a pillar: one course of dressed stone
                // Hell's frame 44 is the slimmer pillar, 22 pixels wide against 32. Both run past
                // the cell's top and bottom so that stacked courses join.
                const float half = f == 44 && area == Area::Hell ? 11.0f : 16.0f;
                RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {half, 33.0f}, 0.0f, light, 1.4f);
                Line(c, {x0 + 32.0f - half, y0 + 32.0f}, {x0 + 32.0f + half, y0 + 32.0f}, 1.0f, pal.dark);
                Line(c, {x0 + 38.0f - half, y0 + 2.0f}, {x0 + 38.0f - half, y0 + 62.0f}, 0.8f,
                     WithAlpha(pal.light, 0.6f));
                if (f == 45)  // with its capital and its base against the bricks
                    for (float y : {4.0f, 60.0f})
                        RoundBox(c, {x0 + 32.0f, y0 + y}, {22.0f, 4.0f}, 1.0f, stone, 1.2f);
                // With the seam at 32 drawn above, these two divide the cell into courses. They
                // are drawn from 16 to 48, the width of the broader pillar.
                if (f == 38)
                    for (float y : {16.0f, 48.0f})
                        Line(c, {x0 + 16.0f, y0 + y}, {x0 + 48.0f, y0 + y}, 0.8f, pal.dark);
            }
            break;
        }
        default:
            break;
    }
}

// The flesh of hell's living blocks: a pulsing lump, or the veins laid over it.
void Flesh(Canvas& c, int x0, int y0, bool veins, uint32_t seed) {
    const Color meat = Rgb(0xa03040), vein = Rgb(0x5a0a20);
    // The lump fills almost the whole cell, while the veins are lines with no ground of their own,
    // so what lies beneath shows between them.
    if (!veins) {
        RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {31.0f, 31.0f}, 10.0f, meat, 1.6f);
        for (int k = 0; k < 4; ++k)
            Oval(c, {x0 + 18.0f + 28.0f * HashUnit(seed, k), y0 + 18.0f + 28.0f * HashUnit(seed, k, 1)},
                 {6.0f, 4.0f}, Lighter(meat, 0.2f), 0.8f);
        return;
    }
    Vec2 p{x0 + 4.0f, y0 + 20.0f};
    // Six joined pieces, 11 pixels across each, take the vein from x 4 to 70, past the right edge
    // where the clip ends it. Odd steps send a short branch downward.
    for (int k = 0; k < 6; ++k) {
        const Vec2 q{x0 + 4.0f + 11.0f * (k + 1), y0 + 14.0f + 36.0f * HashUnit(seed, k)};
        Line(c, p, q, 1.6f, vein);
        if (k % 2) Line(c, q, {q.x + 4.0f, q.y + 12.0f}, 1.0f, vein);
        p = q;
    }
}

}  // namespace

// Returns false and draws nothing for looks without a painter here: Block, Spikes, Stone and
// Piece. The caller has to see to those.
bool PaintTileLook(Canvas& canvas, int x0, int y0, const TileCell& cell, Area area, uint32_t seed) {
    const AreaPalette pal = PaletteOf(area);
    // Moves the seed on by 7919 for each frame, so frames of one set draw different hash values.
    // The set is not mixed in: two sets given the same seed share their values at the same frame.
    // Unsigned arithmetic wraps without harm.
    const uint32_t s = seed + uint32_t(cell.frame) * 7919u;
    // Must come before any painter runs, since several draw beyond the cell and would otherwise
    // spill into its neighbours in the atlas.
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    bool painted = true;
    switch (cell.look) {
        // Frames 5, 6 and 7 become variants 0, 1 and 2.
        case TileLook::TopGrowth:
            TopGrowth(canvas, x0, y0, area, pal, cell.frame - 5, s);
            break;
        case TileLook::SurfaceMark:
            SurfaceMark(canvas, x0, y0, area, pal, cell.frame, s);
            break;
        // The worm's caps take the plain remainder of the frame, so frame 25 gives variant 1. For
        // the others the added 3 keeps frames 26 to 28 from giving a negative variant.
        case TileLook::TopCap:
            // The ice caves' three caps are frames 29 to 31: thin, thicker, with icicles.
            TopCap(canvas, x0, y0, area, pal, area == Area::Worm ? cell.frame % 3 : (cell.frame - 29 + 3) % 3,
                   s);
            break;
        case TileLook::EdgeLeft:
        case TileLook::EdgeRight:
        case TileLook::EdgeBottom:
            // On the worm, frames 21 and 22 are the rims burnt by acid, drawn green instead of in
            // the rock's colour.
            Edge(canvas, x0, y0, pal, cell.look, cell.frame, s,
                 area == Area::Worm && (cell.frame == 21 || cell.frame == 22));
            break;
        case TileLook::SpikeBase:
            // Frame 12 is the worn ledge. The plank lines for frame 61 come after it, as the ledge
            // would cover them.
            SpikeBase(canvas, x0, y0, area, pal, cell.frame == 12, s);
            if (cell.frame == 61)  // the first levels' spikes are set in a plank
                for (float x : {12.0f, 32.0f, 52.0f})
                    Line(canvas, {x0 + x, y0 + kBlockTopLine - 2.0f}, {x0 + x, y0 + kBlockTopLine + 5.0f},
                         0.9f, kWoodDark);
            break;
        case TileLook::PushBlock:
            PushBlock(canvas, x0, y0, area, pal);
            break;
        case TileLook::PowderKeg:
            PowderKeg(canvas, x0, y0);
            break;
        case TileLook::ArrowTrap:
            ArrowTrap(canvas, x0, y0, area, pal);
            break;
        case TileLook::FallingBlock:
            FallingBlock(canvas, x0, y0, pal, s);
            break;
        case TileLook::Ladder:
        case TileLook::LadderBottom:
        case TileLook::LadderTop:
            Ladder(canvas, x0, y0, area, pal, cell.look, cell.frame, s);
            break;
        case TileLook::TikiHead:
            TikiHead(canvas, x0, y0, area);
            break;
        case TileLook::TikiBase:
            TikiBase(canvas, x0, y0, area);
            break;
        case TileLook::TikiCap:
            TikiCap(canvas, x0, y0, area);
            break;
        case TileLook::Slab:
            // Even frames are the left half of a slab, odd ones the right.
            Slab(canvas, x0, y0, pal, cell.frame % 2 == 0);
            break;
        case TileLook::Grave:
            // Frame 46 is painted here because it shares nothing with the upright stone's shape;
            // frame 44 is the dug grave, and any other frame a whole one.
            if (cell.frame == 46) {  // toppled: the stone lying on its mound
                Oval(canvas, {x0 + 32.0f, y0 + 60.0f}, {28.0f, 6.0f}, Rgb(0x5a3e26), 1.2f);
                RoundBox(canvas, {x0 + 30.0f, y0 + 48.0f}, {22.0f, 9.0f}, 6.0f, Rgb(0x8a8a86), 1.6f);
                Line(canvas, {x0 + 14.0f, y0 + 48.0f}, {x0 + 40.0f, y0 + 48.0f}, 2.0f, Rgb(0x4a4a48));
            } else {
                Grave(canvas, x0, y0, cell.frame == 44, s);
            }
            break;
        case TileLook::Exit:
            // Set 3 has doors of its own: frame 3 is the trapdoor and its other frames the stone
            // door. Exits of any other set get the iron door.
            if (cell.set == 3 && cell.frame == 3) {  // a trapdoor in the floor
                RoundBox(canvas, {x0 + 32.0f, y0 + 52.0f}, {28.0f, 10.0f}, 2.0f, Rgb(0x6a4a2a), 1.6f);
                for (float x : {14.0f, 50.0f})
                    RoundBox(canvas, {x0 + x, y0 + 52.0f}, {4.0f, 8.0f}, 1.0f, kIron, 1.0f);
                Ball(canvas, {x0 + 32.0f, y0 + 52.0f}, 3.0f, Rgb(0xc0a040), 1.0f);
            } else if (cell.set == 3) {  // a stone door in the wall, its seam gilded
                RoundBox(canvas, {x0 + 32.0f, y0 + 34.0f}, {24.0f, 30.0f}, 3.0f,
                         Mix(pal.rock, pal.light, 0.2f), 1.6f);
                Line(canvas, {x0 + 32.0f, y0 + 6.0f}, {x0 + 32.0f, y0 + 63.0f}, 1.4f, Rgb(0xe8c040));
            } else {
                ClosedDoor(canvas, x0, y0);
            }
            break;
        case TileLook::BlockPad:
            BlockPad(canvas, x0, y0, pal);
            break;
        case TileLook::PropStanding:
        case TileLook::PropTall:
        case TileLook::PropHanging:
        case TileLook::PropSpan: {
            // Set 13 holds the props of two areas, Gold from frame 32 up and Temple below, so the
            // area passed in is set aside for it. The palette is looked up again to match; passing
            // pal would paint one area's pieces in another's colours.
            const Area of = cell.set == 13 ? (cell.frame >= 32 ? Area::Gold : Area::Temple) : area;
            Prop(canvas, x0, y0, of, PaletteOf(of), cell, s);
            break;
        }
        case TileLook::Flesh:
            Flesh(canvas, x0, y0, cell.frame == 61, s);
            break;
        // Clears the flag instead of returning, so that control still reaches the clip reset
        // below.
        default:
            painted = false;
            break;
    }
    // Reached on every path, painted or not; a clip left in place would cut off whatever is drawn
    // next outside this cell.
    canvas.ResetClip();
    return painted;
}

}  // namespace datagen
