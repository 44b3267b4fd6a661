// Particle sprites, explosions, the shotgun blast and the door burst. Explosions
// and the jetpack flame come from the sprite layout; the particle cells of
// effects.png and effectsbig.png are painted for their effects (ParticleArt);
// a free cell of another sheet gets a particle of the kind its cell number
// picks (sparks, puffs, drops, stars, rings, bubbles, embers, leaves).
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/ParticleArt.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Sizes are written for a cell 64 units wide and scaled by u: in a 128-pixel cell the soft light's
// radius of 28 units becomes 56 pixels. Only the width counts, so in a cell lower than it is wide
// a shape can reach past the top and bottom.
void Particle(Canvas& c, CellArea a, int kind, uint32_t seed) {
    const float u = a.w / 64.0f;
    const Vec2 m{a.x + a.w / 2, a.y + a.h / 2};
    static const uint32_t kTints[] = {0xffffff, 0xffe080, 0xff8030, 0x80c0ff,
                                      0xa0ff80, 0xff60a0, 0xc0a080, 0x808080};
    const Color tint = Rgb(kTints[seed % 8]);
    switch (kind % 10) {
        case 0:
            Glow(c, m, 28 * u, tint);
            break;  // soft light
        case 1: {   // spark
            // Four lines through the centre, 45 degrees apart, give eight rays. The level and
            // upright ones (even i) are twice as wide as the diagonals.
            for (int i = 0; i < 4; ++i) {
                const float ang = i * kPi / 4;
                Line(c, m - Vec2{std::cos(ang), std::sin(ang)} * (24 * u),
                     m + Vec2{std::cos(ang), std::sin(ang)} * (24 * u), (i % 2 ? 1.0f : 2.0f) * u,
                     WithAlpha(tint, 0.9f));
            }
            Glow(c, m, 14 * u, Rgb(0xffffff));
            break;
        }
        case 2:  // smoke puff
            for (int i = 0; i < 5; ++i) {
                // The puffs sit 72 degrees apart, each moved off its place by a hash. At 9 units
                // out with a radius of 18 they overlap into one cloud.
                const float ang = i * 2 * kPi / 5 + HashUnit(seed, i);
                Glow(c, m + Vec2{std::cos(ang), std::sin(ang)} * (9 * u), 18 * u, Rgb(0xb0a898, 0.7f));
            }
            break;
        case 3:  // drop
            Taper(c, m + Vec2{0, -16 * u}, m + Vec2{0, 6 * u}, 2 * u, 10 * u, WithAlpha(tint, 0.9f), 0);
            Dot(c, m + Vec2{-3 * u, 2 * u}, 2.5f * u, Rgb(0xffffff, 0.8f));
            break;
        case 4: {  // star
            std::vector<Vec2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten corners in steps of 36 degrees alternate between radius 24 and 9, which
                // makes five points. Starting at -kPi / 2 puts the first one straight up, as y
                // grows downwards.
                const float r = (i % 2 ? 9.0f : 24.0f) * u, ang = i * kPi / 5 - kPi / 2;
                pts.push_back(m + Vec2{std::cos(ang) * r, std::sin(ang) * r});
            }
            c.Fill(
                {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
                [&](Vec2 p) { return SdPolygon(p, pts.data(), int(pts.size())); },
                [&](Vec2, float) { return tint; });
            break;
        }
        case 5:  // ring
            // The absolute distance to the circle less 3 units is negative only between radius 19
            // and 25, which leaves a band. The bubble uses the same method with a thinner wall.
            c.Fill(
                {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
                [&](Vec2 p) { return std::fabs(SdCircle(p, m, 22 * u)) - 3 * u; },
                [&](Vec2, float) { return WithAlpha(tint, 0.8f); });
            break;
        case 6:  // bubble
            c.Fill(
                {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
                [&](Vec2 p) { return std::fabs(SdCircle(p, m, 18 * u)) - 1.5f * u; },
                [&](Vec2, float) { return Rgb(0xe0f4ff, 0.9f); });
            Dot(c, m + Vec2{-6 * u, -6 * u}, 3 * u, Rgb(0xffffff));
            break;
        case 7:  // ember
            Glow(c, m, 20 * u, Rgb(0xff6010, 0.9f));
            Dot(c, m, 5 * u, Rgb(0xfff0a0));
            break;
        case 8:  // leaf or chip
            TurnedOval(c, m, {14 * u, 6 * u}, HashUnit(seed, 1) * kPi, Mix(Rgb(0x50a040), tint, 0.3f),
                       1.2f * u);
            break;
        default:  // dust mote
            Dot(c, m, 8 * u, WithAlpha(tint, 0.8f));
            Glow(c, m, 20 * u, WithAlpha(tint, 0.4f));
            break;
    }
}

}  // namespace

// Strips from the layout are painted first and their cells marked in taken, so the last loop fills
// only what is left. That loop takes its cell size from the file's first grid, so there must be
// one, with a width and height above zero.
void PaintEffects(const TextureFile& file, Canvas& canvas) {
    // The length test comes first because size() - 4 would wrap round on a shorter name. JPEG has
    // no alpha channel, so such a sheet starts from black instead of transparent.
    const bool jpeg = file.name.size() > 4 && file.name.compare(file.name.size() - 4, 4, ".jpg") == 0;
    if (jpeg) canvas.Clear(Rgb(0x000000));
    std::vector<char> taken;
    const Grid grid = file.grids.front();
    const int cols = file.width / grid.cellWidth, rows = file.height / grid.cellHeight;
    taken.assign(size_t(cols) * rows, 0);
    for (const PlacedStrip& strip : StripsOnSheet(SpriteLayout(), file.name))
        for (int f = 0; f < strip.frames; ++f) {
            const int cell = strip.firstCell + f;
            const CellArea a{float((cell % cols) * strip.cellWidth), float((cell / cols) * strip.cellHeight),
                             float(strip.cellWidth), float(strip.cellHeight)};
            PaintFigureFrame(canvas, file.name, strip, f, a);
            // A strip may run past the cells counted from the first grid; such a frame is painted
            // but has no entry to mark.
            if (cell < int(taken.size())) taken[cell] = 1;
        }
    if (file.name == "doorburst.png") {
        const Vec2 m{256, 256};
        for (int i = 0; i < 24; ++i) {
            const float ang = i * 2 * kPi / 24;
            Taper(canvas, m, m + Vec2{std::cos(ang), std::sin(ang)} * (160 + 80 * HashUnit(5, i)), 16, 1,
                  Rgb(0xffe8a0, 0.7f), 0);
        }
        Glow(canvas, m, 220, Rgb(0xfff4d0));
        // Returning here keeps the loop below from painting particles over the burst.
        return;
    }
    const uint32_t seed = SeedOf(file.name.c_str());
    for (int cell = 0; cell < cols * rows; ++cell) {
        if (taken[cell]) continue;
        const CellArea a{float((cell % cols) * grid.cellWidth), float((cell / cols) * grid.cellHeight),
                         float(grid.cellWidth), float(grid.cellHeight)};
        // The clip keeps a shape that is larger than its cell out of the neighbouring cells. It
        // must be reset after each cell, or later drawing would stay confined to this one.
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        // The two particle sheets hold only the cells the effects draw.
        if (file.name == "effects.png")
            PaintEffectCell(canvas, a, cell, Hash(seed, cell, 1));
        else if (file.name == "effectsbig.png")
            PaintBigEffectCell(canvas, a, cell, Hash(seed, cell, 1));
        else
            Particle(canvas, a, int(Hash(seed, cell) % 10), Hash(seed, cell, 1));
        canvas.ResetClip();
    }
}

}  // namespace datagen
