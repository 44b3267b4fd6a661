// The rubble sheet: the pieces that breaking terrain, broken items and dead
// bodies throw, and the fluttering bits, one piece in the middle of each cell
// the game names (rubble turns and is drawn at many sizes, so each piece is a
// loose shape with room around it). A cell nothing throws stays clear.
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/Palette.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct Piece {
    Canvas& c;
    Vec2 m;  // the cell's middle
    uint32_t seed;
    Vec2 At(float x, float y) const { return {m.x + x, m.y + y}; }
};

// A lumpy chunk of a solid: an irregular polygon with a lit edge and a crack.
void Chunk(const Piece& p, Color body, Color dark, Color light, float size, int corners = 7) {
    std::vector<Vec2> pts;
    for (int i = 0; i < corners; ++i) {
        const float a = i * 2 * kPi / corners + HashUnit(p.seed, i) * 0.5f;
        const float r = size * (0.7f + 0.45f * HashUnit(p.seed, i, 1));
        pts.push_back(p.At(std::cos(a) * r, std::sin(a) * r));
    }
    p.c.Shape(
        BoundsOf(p.At(-size * 1.2f, -size * 1.2f), p.At(size * 1.2f, size * 1.2f), 2),
        [&](Vec2 q) { return SdPolygon(q, pts.data(), int(pts.size())); }, body, 2.5f, Ink(), 0.5f);
    Line(p.c, pts[0] * 0.75f + p.m * 0.25f, pts[corners / 2] * 0.6f + p.m * 0.4f, 1.6f, dark);
    Line(p.c, pts[1] * 0.85f + p.m * 0.15f, pts[2] * 0.85f + p.m * 0.15f, 2.0f, WithAlpha(light, 0.8f));
}

void AreaChunk(const Piece& p, Area area, float size = 30) {
    const AreaPalette pal = PaletteOf(area);
    Chunk(p, pal.rock, pal.dark, pal.light, size);
}

// A cut block's piece: square corners and a chisel line.
void CutStone(const Piece& p, Color body) {
    Poly(p.c, {p.At(-28, -20), p.At(24, -26), p.At(30, 18), p.At(-6, 26), p.At(-26, 14)}, body, 2.5f);
    Line(p.c, p.At(-20, -8), p.At(22, -12), 1.6f, Darker(body, 0.35f));
    Line(p.c, p.At(-24, -18), p.At(22, -24), 2.0f, Lighter(body, 0.3f));
}

// A plank or splinter of wood with its grain.
void Plank(const Piece& p, Color wood, float length, float width, float turn) {
    const Vec2 d{std::cos(turn), std::sin(turn)}, n{-d.y, d.x};
    const Vec2 a = p.m - d * length, b = p.m + d * length;
    Poly(p.c, {a - n * width, b - n * width * 0.6f, b + n * width * 0.2f, b + n * width, a + n * width}, wood,
         2.5f);
    for (float t : {-0.4f, 0.1f, 0.5f})
        Line(p.c, a + n * (width * t), b + n * (width * t * 0.7f), 1.0f, Darker(wood, 0.3f));
}

void Spike(const Piece& p, Color metal, float turn, float length) {
    const Vec2 d{std::cos(turn), std::sin(turn)}, n{-d.y, d.x};
    Poly(p.c, {p.m - d * length * 0.5f - n * 9.0f, p.m + d * length, p.m - d * length * 0.5f + n * 9.0f},
         metal, 2.5f);
}

// A soft lump of flesh or pulp, with a wet shine.
void Lump(const Piece& p, Color body, float size) {
    for (int i = 0; i < 4; ++i) {
        const float a = i * 2 * kPi / 4 + HashUnit(p.seed, i);
        Ball(p.c, p.At(std::cos(a) * size * 0.45f, std::sin(a) * size * 0.45f), size * 0.6f, body, 2.5f);
    }
    Dot(p.c, p.At(-size * 0.35f, -size * 0.4f), size * 0.18f, Rgb(0xffffff, 0.6f));
}

void BoneBit(const Piece& p, float length, float turn) {
    const Vec2 d{std::cos(turn), std::sin(turn)}, n{-d.y, d.x};
    const Color bone = Rgb(0xece4d0);
    Limb(p.c, p.m - d * length, p.m + d * length, 6, bone, 2.5f);
    for (float s : {-1.0f, 1.0f}) {
        Ball(p.c, p.m - d * length + n * (s * 6), 7, bone, 2.5f);
        Ball(p.c, p.m + d * length + n * (s * 6), 7, bone, 2.5f);
    }
}

void Shard(const Piece& p, Color body, Color shine, float size) {
    Poly(p.c,
         {p.At(-size * 0.3f, -size), p.At(size * 0.5f, -size * 0.2f), p.At(size * 0.2f, size),
          p.At(-size * 0.5f, size * 0.3f)},
         body, 2.5f);
    Line(p.c, p.At(-size * 0.2f, -size * 0.7f), p.At(size * 0.05f, size * 0.6f), 2.0f, shine);
}

// A horn or claw: a curved taper.
void Horn(const Piece& p, Color body, float size) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 6; ++i) {
        const float t = i / 6.0f, a = -kPi * 0.75f + t * kPi * 0.6f;
        pts.push_back(p.At(std::cos(a) * size, std::sin(a) * size + size * 0.5f));
    }
    for (int i = 6; i >= 0; --i) {
        const float t = i / 6.0f, a = -kPi * 0.75f + t * kPi * 0.6f, w = 1.0f - 0.7f * t;
        pts.push_back(p.At(std::cos(a) * (size - 14 * w), std::sin(a) * (size - 14 * w) + size * 0.5f));
    }
    Poly(p.c, pts, body, 2.5f);
}

void Silk(const Piece& p, int strands) {
    for (int i = 0; i < strands; ++i) {
        const float a = i * kPi / strands + HashUnit(p.seed, i) * 0.4f;
        Line(p.c, p.At(-std::cos(a) * 34, -std::sin(a) * 30), p.At(std::cos(a) * 34, std::sin(a) * 30), 1.1f,
             Rgb(0xf4f4f8, 0.9f));
    }
    p.c.Fill(
        BoundsOf(p.m, p.m, 22), [&](Vec2 q) { return std::fabs(SdCircle(q, p.m, 16)) - 0.9f; },
        [](Vec2, float) { return Rgb(0xf4f4f8, 0.85f); });
}

// Paints the piece a cell is named for; false for a cell nothing throws.
bool PaintPiece(const Piece& p, int cell) {
    Canvas& c = p.c;
    switch (cell) {
        case 0:
            AreaChunk(p, Area::Mine);
            return true;
        case 8:
            AreaChunk(p, Area::Lush);
            Oval(c, p.At(-6, -20), {14, 5}, PaletteOf(Area::Lush).accent, 1.5f);  // moss on it
            return true;
        case 11:
            AreaChunk(p, Area::Ice);
            return true;
        case 10:
            CutStone(p, PaletteOf(Area::Temple).rock);
            return true;
        case 34:
            AreaChunk(p, Area::Hell);
            Dot(c, p.At(6, 4), 4, PaletteOf(Area::Hell).accent);
            return true;
        case 1:
            CutStone(p, Rgb(0x8a8478));
            return true;
        case 4:  // the rock round a hole torn open, with the dark of the hole on it
            AreaChunk(p, Area::Mine, 34);
            Oval(c, p.At(4, 6), {12, 8}, Rgb(0x1a100a), 0);
            return true;
        case 6:
            Spike(p, Rgb(0x9aa4b0), -0.9f, 30);
            return true;
        case 12:
            Plank(p, Rgb(0x6a4426), 30, 11, 0.4f);
            return true;
        case 13:  // a twig with two leaves
            Limb(c, p.At(-28, 14), p.At(26, -10), 3.5f, Rgb(0x6a4426), 2);
            TurnedOval(c, p.At(-4, -8), {14, 6}, -0.9f, Rgb(0x4a9a3a), 2);
            TurnedOval(c, p.At(14, 8), {13, 6}, 0.6f, Rgb(0x3a8a30), 2);
            return true;
        case 14:
            Shard(p, Rgb(0xc0e8ff, 0.85f), Rgb(0xffffff, 0.9f), 30);
            return true;
        case 15:  // a piece of a carved tiki face: an eye's groove
            CutStone(p, Rgb(0x8a6a48));
            Oval(c, p.At(2, 4), {9, 5}, Rgb(0x3a2414), 0);
            return true;
        case 44:
            CutStone(p, PaletteOf(Area::Gold).rock);
            Oval(c, p.At(2, 4), {9, 5}, PaletteOf(Area::Gold).dark, 0);
            return true;
        case 32:  // a bent plate with rivets
            Poly(c, {p.At(-30, -16), p.At(26, -24), p.At(30, 12), p.At(-24, 22)},
                 PaletteOf(Area::Mothership).rock, 2.5f);
            for (Vec2 r : {Vec2{-22, -10}, Vec2{18, -16}, Vec2{20, 6}, Vec2{-16, 14}})
                Dot(c, p.At(r.x, r.y), 2.5f, Rgb(0xd0d8e0));
            Line(c, p.At(-26, -12), p.At(22, -20), 1.5f, PaletteOf(Area::Mothership).accent);
            return true;
        case 35:  // a piece of hell's dark brick
            CutStone(p, Rgb(0x4a2a2a));
            return true;
        case 36:
            Lump(p, PaletteOf(Area::Worm).rock, 26);
            return true;
        case 43:  // a gold block's piece, polished
            CutStone(p, PaletteOf(Area::Gold).rock);
            Dot(c, p.At(-10, -8), 4, Rgb(0xffffff, 0.8f));
            return true;
        case 39:  // the stone head's carved stone: grey-green with a carved line
            AreaChunk(p, Area::Stone, 34);
            Line(c, p.At(-20, 6), p.At(18, 2), 3, Rgb(0x3a4a30));
            return true;
        case 54:  // earth with a root in it
            Chunk(p, Rgb(0x5a4028), Rgb(0x2a1a10), Rgb(0x8a6a48), 28);
            Line(c, p.At(-22, 4), p.At(20, -6), 2, Rgb(0x9a7a50));
            return true;
        case 55:  // packed snow and ice
            Chunk(p, Rgb(0xdceaf4), Rgb(0x7a9ab0), Rgb(0xffffff), 28);
            return true;
        case 2:  // a curved shard of fired clay with its rim
            Poly(c, {p.At(-28, -10), p.At(-8, -24), p.At(22, -18), p.At(28, 4), p.At(6, 18), p.At(-20, 12)},
                 Rgb(0xb06a40), 2.5f);
            Line(c, p.At(-24, -12), p.At(20, -16), 3, Rgb(0xd08a58));
            return true;
        case 7:
            Plank(p, Rgb(0xb08040), 32, 8, -0.5f);
            return true;
        case 16:  // two links of iron chain
            for (int i = 0; i < 2; ++i) {
                const Vec2 at = p.At(-12.0f + i * 24, -6.0f + i * 12);
                const float turn = i ? 1.1f : 0.3f;
                c.Shape(
                    BoundsOf(at, at, 20),
                    [=](Vec2 q) {
                        return std::fabs(SdEllipse(Rotate(q - at, -turn), {0, 0}, {16, 9})) - 3.5f;
                    },
                    Rgb(0x8a929c), 1.5f, Ink());
            }
            return true;
        case 33:  // a charred rung of a hell ladder, its iron rivets still in it
            Plank(p, Rgb(0x4a3a34), 30, 6, -0.4f);
            for (float s : {-1.0f, 1.0f})
                Dot(c, p.At(s * 22 * std::cos(-0.4f), s * 22 * std::sin(-0.4f)), 3.0f, Rgb(0x505860));
            return true;
        case 17:
            Plank(p, Rgb(0x6a4a2a), 32, 9, 0.3f);
            Dot(c, p.At(18, 2), 2.5f, Rgb(0x505860));  // a nail
            return true;
        case 40:  // a piece of lantern glass with its brass rim
            Shard(p, Rgb(0xfff0b0, 0.6f), Rgb(0xffffff, 0.9f), 24);
            Line(c, p.At(-12, -22), p.At(14, -10), 3, Rgb(0xc0a050));
            return true;
        case 42:
            Silk(p, 5);
            Oval(c, p.m, {12, 16}, Rgb(0xe8e0d0, 0.8f), 1.5f);
            return true;
        case 9:  // a husk charred in lava, its cracks still glowing
            Chunk(p, Rgb(0x2a2420), Rgb(0xff6010), Rgb(0x5a4a40), 30);
            Glow(c, p.m, 20, Rgb(0xff6010, 0.5f));
            return true;
        case 45:
            Plank(p, Rgb(0x8a5a2a), 34, 10, -0.2f);
            return true;
        case 46:
            Plank(p, Rgb(0x7a4a22), 26, 14, 0.6f);
            for (float t : {-12.0f, 0.0f, 12.0f}) Dot(c, p.At(t * 0.8f, t * 0.6f), 3, Rgb(0xf0c030));
            return true;
        case 47:  // a bent iron band
            c.Shape(
                BoundsOf(p.m, p.m, 36),
                [&](Vec2 q) {
                    return std::max(std::fabs(SdCircle(q, p.At(0, 24), 30)) - 4, q.y - (p.m.y + 8));
                },
                Rgb(0x5a6068), 1.5f, Ink());
            return true;
        case 48:  // a dark crust, grey so that a tint colours it
            Chunk(p, Rgb(0x8a8a8a), Rgb(0x3a3a3a), Rgb(0xd0d0d0), 28);
            return true;
        case 58:  // a pale rounded lump; the breaking thing's tint colours it
            Lump(p, Rgb(0xf0f0f0), 24);
            return true;
        case 59:
            Silk(p, 4);
            return true;
        case 62:  // a torn piece of paper, white so that the present's tint colours it
            Poly(c, {p.At(-26, -18), p.At(22, -24), p.At(16, -6), p.At(28, 16), p.At(-10, 24), p.At(-20, 6)},
                 Rgb(0xf4f4f4), 2);
            Line(c, p.At(-20, -10), p.At(20, -14), 1.5f, Rgb(0xc8c8c8));
            return true;
        case 22:
            Lump(p, Rgb(0xb01a20), 24);
            return true;
        case 3:
            BoneBit(p, 20, 0.5f);
            return true;
        case 5:  // splinters of bone
            for (int i = 0; i < 3; ++i) {
                const float a = i * 1.2f + 0.3f;
                const Vec2 d{std::cos(a), std::sin(a)};
                Taper(c, p.m - d * 22.0f + Vec2{0, i * 8.0f - 8}, p.m + d * 18.0f + Vec2{0, i * 8.0f - 8}, 4,
                      1.5f, Rgb(0xece4d0), 2);
            }
            return true;
        case 18:
            Lump(p, Rgb(0xd07080), 24);
            Line(c, p.At(-14, 4), p.At(12, 10), 2, Rgb(0x8a2a3a));  // a vein
            return true;
        case 20:
            Lump(p, Rgb(0x6ab040), 22);
            return true;
        case 21:  // a piece of a snail's coiled shell
            Shard(p, Rgb(0xc09a60), Rgb(0xf0d8a8), 26);
            Line(c, p.At(-10, -14), p.At(12, 10), 2, Rgb(0x7a5a30));
            return true;
        case 23:  // a tuft of shaggy fur
            for (int i = 0; i < 7; ++i) {
                const float a = -kPi / 2 + (i - 3) * 0.28f;
                Taper(c, p.At(0, 18), p.At(std::cos(a) * 34, 18 + std::sin(a) * 38), 6, 1.5f,
                      i % 2 ? Rgb(0x8a6a4a) : Rgb(0x9a7a56), 1.5f);
            }
            return true;
        case 24:
            Lump(p, Rgb(0x5a9a3a), 22);
            for (Vec2 s : {Vec2{6, 2}, Vec2{-8, 10}}) Dot(c, p.At(s.x, s.y), 3, Rgb(0x2a5a1a));  // spots
            return true;
        case 26:
            Lump(p, Rgb(0x9a60c0), 22);
            Dot(c, p.At(8, 6), 4, Rgb(0x60e0a0));
            return true;
        case 27:  // a scorpion's pincer
            Horn(p, Rgb(0x3a3030), 30);
            Horn(Piece{c, p.At(4, 10), p.seed}, Rgb(0x4a3a3a), 20);
            return true;
        case 28:  // a scorpion's tail piece with the sting
            Limb(c, p.At(-24, 16), p.At(8, -6), 7, Rgb(0x3a3030), 2.5f);
            Poly(c, {p.At(4, -12), p.At(28, -20), p.At(12, 2)}, Rgb(0x6a2a20), 2);
            return true;
        case 29:  // a piece of a shell with a wing's vein on it
            Shard(p, Rgb(0x4a5a3a), Rgb(0x9ab080), 26);
            return true;
        case 30:  // a torn translucent membrane
            Poly(c, {p.At(-26, -14), p.At(0, -26), p.At(26, -10), p.At(16, 18), p.At(-18, 20)},
                 Rgb(0xe8d8b0, 0.75f), 2);
            Line(c, p.At(-14, -6), p.At(14, 8), 1.5f, Rgb(0xb09a70));
            return true;
        case 37:  // fish scales and a tooth
            for (int i = 0; i < 3; ++i)
                Oval(c, p.At(-14.0f + i * 12, 4.0f - i * 4), {9, 7}, Rgb(0x6a8aa0), 1.5f);
            Poly(c, {p.At(8, 10), p.At(22, 10), p.At(15, 30)}, Rgb(0xf4f0e0), 2);
            return true;
        case 38:  // a plate of green armour with a rivet
            Poly(c, {p.At(-28, -12), p.At(0, -24), p.At(28, -12), p.At(22, 16), p.At(-22, 16)}, Rgb(0x4a7a4a),
                 2.5f);
            Line(c, p.At(-22, -8), p.At(22, -8), 2, Rgb(0x8ac08a));
            Dot(c, p.At(0, 4), 3, Rgb(0xc0c8d0));
            return true;
        case 49:
            Horn(p, Rgb(0xd8c8a8), 32);
            return true;
        case 50:
            Horn(p, Rgb(0x8a7a60), 32);
            Line(c, p.At(-16, -14), p.At(-8, -22), 2, Rgb(0xc0b090));
            return true;
        case 51:  // a shard of the judge's painted mask
            Shard(p, Rgb(0xc03030), Rgb(0xf0d040), 30);
            return true;
        case 52:  // a piece of the judge's crown
            Poly(c,
                 {p.At(-28, 16), p.At(-22, -14), p.At(-10, 4), p.At(0, -22), p.At(10, 4), p.At(22, -14),
                  p.At(28, 16)},
                 Rgb(0xe0b030), 2.5f);
            Dot(c, p.At(0, 8), 4, Rgb(0x3070f0));
            return true;
        case 53:  // a stone finger of the judge's hand
            Limb(c, p.At(-24, 12), p.At(20, -10), 11, Rgb(0x8a6a5a), 2.5f);
            Oval(c, p.At(22, -11), {6, 5}, Rgb(0xe8d8c8), 1.5f);  // the nail
            return true;
        case 56:  // a jointed leg
            Limb(c, p.At(-28, 18), p.At(-2, -14), 5, Rgb(0x3a2a30), 2.5f);
            Limb(c, p.At(-2, -14), p.At(28, 10), 4, Rgb(0x3a2a30), 2.5f);
            return true;
        case 57:
            Shard(p, Rgb(0x4a3040), Rgb(0x8a6a80), 26);
            return true;
        case 60:  // a striped piece of a bee's shell
            Shard(p, Rgb(0xe0b020), Rgb(0xfff0a0), 26);
            Line(c, p.At(-14, -4), p.At(14, 4), 5, Rgb(0x2a2010));
            return true;
        case 19:  // a green leaf with its midrib
            TurnedOval(c, p.m, {30, 13}, 0.5f, Rgb(0x4a9a3a), 2);
            Line(c, p.At(-24, -12), p.At(24, 12), 1.5f, Rgb(0x2a6a20));
            return true;
        case 25:  // a strip of linen wrapping
            Poly(c, {p.At(-32, -6), p.At(30, -14), p.At(32, -4), p.At(-30, 6)}, Rgb(0xd8ccb0), 2);
            Line(c, p.At(-28, 0), p.At(28, -8), 1, Rgb(0xa89a80));
            return true;
        case 41:
            Silk(p, 3);
            return true;
        case 61:  // a bee's clear wing with its veins
            TurnedOval(c, p.m, {30, 14}, -0.3f, Rgb(0xe8f4ff, 0.6f), 1.5f);
            Line(c, p.At(-26, 8), p.At(26, -8), 1, Rgb(0x8aa0b0));
            Line(c, p.At(-10, 4), p.At(12, -12), 1, Rgb(0x8aa0b0));
            return true;
        case 63:  // a curled ribbon, white so that its tint colours it
            for (int i = 0; i < 3; ++i)
                TurnedOval(c, p.At(-18.0f + i * 18, (i % 2) * 10.0f - 5), {11, 5}, i * 0.8f - 0.8f,
                           Rgb(0xf4f4f4), 2);
            return true;
        default:
            return false;
    }
}

}  // namespace

void PaintRubbleSheet(const TextureFile& file, Canvas& canvas) {
    const int cols = file.width / 128;
    for (int cell = 0; cell < cols * (file.height / 128); ++cell) {
        const float x0 = float((cell % cols) * 128), y0 = float((cell / cols) * 128);
        canvas.SetClip({int(x0), int(y0), int(x0 + 128), int(y0 + 128)});
        PaintPiece(Piece{canvas, {x0 + 64, y0 + 64}, 300u + uint32_t(cell)}, cell);
        canvas.ResetClip();
    }
}

}  // namespace datagen
