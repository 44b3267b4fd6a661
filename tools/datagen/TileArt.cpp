// The shared tile atlas (16 tile sets of 8 x 8 cells, one area palette each,
// with the join frames the autotiler picks by missing sides and corners), the
// liquids, the reflection textures and the normal maps.
#include <cmath>
#include <cstring>

#include "engine/TextureTable.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/Palette.h"

namespace datagen {

namespace {

// Sides and corners a tile frame leaves open (the autotiler's frame table).
enum : uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
enum : uint8_t { kUL = 1, kUR = 2, kDL = 4, kDR = 8 };

struct Join {
    int8_t frame;
    uint8_t sides;
    uint8_t corners;
};

const Join kJoins[] = {
    {17, 0, kDR},
    {16, 0, kDL},
    {19, 0, kDL | kDR},
    {10, 0, kUR},
    {12, 0, kUR | kDR},
    {60, 0, kUR | kDL},
    {43, 0, kUR | kDL | kDR},
    {9, 0, kUL},
    {20, 0, kUL | kDR},
    {11, 0, kUL | kDL},
    {4, 0, kUL | kDL | kDR},
    {18, 0, kUL | kUR},
    {63, 0, kUL | kUR | kDR},
    {62, 0, kUL | kUR | kDL},
    {33, 0, kUL | kUR | kDL | kDR},
    {41, kDown, kUL | kUR},
    {58, kDown, kUL},
    {59, kDown, kUR},
    {45, kDown, 0},
    {25, kUp, kDL | kDR},
    {48, kUp, kDL},
    {49, kUp, kDR},
    {29, kUp, 0},
    {3, kUp, 0},
    {34, kRight, kUL | kDL},
    {56, kRight, kUL},
    {57, kRight, kDL},
    {38, kRight, 0},
    {32, kLeft, kUR | kDR},
    {50, kLeft, kUR},
    {51, kLeft, kDR},
    {36, kLeft, 0},
    {42, kRight | kDown, kUL},
    {46, kRight | kDown, 0},
    {26, kRight | kUp, kDL},
    {30, kRight | kUp, 0},
    {40, kLeft | kDown, kUR},
    {44, kLeft | kDown, 0},
    {24, kLeft | kUp, kDR},
    {28, kLeft | kUp, 0},
    {27, kUp | kDown, 0},
    {35, kLeft | kRight, 0},
    {39, kRight | kUp | kDown, 0},
    {31, kLeft | kUp | kDown, 0},
    {55, kLeft | kRight | kDown, 0},
    {53, kLeft | kRight | kDown, 0},
    {54, kLeft | kRight | kDown, 0},
    {47, kLeft | kRight | kUp, 0},
    {37, kLeft | kRight | kUp | kDown, 0},
};

Area AreaOfTileSet(int id) {
    switch (id) {
        case 0:
            return Area::Mine;
        case 1:
            return Area::Lush;
        case 2:
            return Area::Stone;
        case 3:
            return Area::Temple;
        case 9:
            return Area::Ice;
        case 4:
            return Area::Gold;
        case 5:
            return Area::Worm;
        case 419:
            return Area::Mothership;
        case 10:
            return Area::Worm;
        case 424:
            return Area::Castle;
        case 11:
            return Area::Hell;
        case 12:
            return Area::Hive;
        case 13:
            return Area::Lush;
        case 14:
            return Area::Ice;
        case 15:
            return Area::Temple;
        case 16:
            return Area::Mine;
    }
    return Area::Stone;
}

// Stone, brick or panel surface of an area, seamless across 64-pixel tiles.
Color Surface(Area area, const AreaPalette& pal, uint32_t seed, float x, float y) {
    const float n = TiledFbm(seed, x / 16.0f, y / 16.0f, 4, 4);
    Color c = Mix(Darker(pal.rock, 0.25f), Lighter(pal.rock, 0.15f), n);
    float joint = 1.0f;
    if (area == Area::Temple || area == Area::Gold || area == Area::Castle || area == Area::Stone) {
        // Bricks, two courses per tile, offset every other course.
        const float course = std::fmod(y, 32.0f);
        const float off = (int(y / 32.0f) % 2) * 16.0f;
        const float bx = std::fmod(x + off, 32.0f);
        const float d = std::min({course, 32 - course, bx, 32 - bx});
        joint = std::clamp(d / 2.0f, 0.0f, 1.0f);
    } else if (area == Area::Mothership) {
        const float px = std::fmod(x, 32.0f), py = std::fmod(y, 32.0f);
        joint = std::clamp(std::min({px, 32 - px, py, 32 - py}) / 1.5f, 0.0f, 1.0f);
        if (std::fabs(px - 5) < 1.5f && std::fabs(py - 5) < 1.5f) c = Lighter(c, 0.4f);
    } else if (area == Area::Hive) {
        const float hx = std::fmod(x, 16.0f) - 8, hy = std::fmod(y + (int(x / 16) % 2) * 8, 16.0f) - 8;
        joint = std::clamp(
            (7.5f - std::max(std::fabs(hx) * 0.9f + std::fabs(hy) * 0.5f, std::fabs(hy))) / 1.5f, 0.0f, 1.0f);
    } else {
        // Rock: cracks where the noise folds.
        const float crack = std::fabs(TiledFbm(seed + 7, x / 24.0f, y / 24.0f, 3, 3) - 0.5f);
        joint = std::clamp(crack * 22.0f, 0.0f, 1.0f);
    }
    return Mix(pal.dark, c, 0.35f + 0.65f * joint);
}

void PaintTile(Canvas& canvas, int x0, int y0, Area area, uint8_t sides, uint8_t corners, int variant,
               uint32_t seed) {
    const AreaPalette pal = PaletteOf(area);
    constexpr float kInset = 5.0f;
    const float l = x0 + ((sides & kLeft) ? kInset : -8.0f),
                r = x0 + 64 - ((sides & kRight) ? kInset : -8.0f);
    const float t = y0 + ((sides & kUp) ? kInset : -8.0f), b = y0 + 64 - ((sides & kDown) ? kInset : -8.0f);
    const Vec2 centre{(l + r) / 2, (t + b) / 2}, half{(r - l) / 2, (b - t) / 2};
    auto sdf = [=](Vec2 p) {
        float d = SdBox(p, centre, half, 6.0f);
        // Open corners cut a notch where both neighbouring sides join.
        const struct {
            uint8_t bit;
            float cx, cy;
        } notches[] = {{kUL, float(x0), float(y0)},
                       {kUR, float(x0 + 64), float(y0)},
                       {kDL, float(x0), float(y0 + 64)},
                       {kDR, float(x0 + 64), float(y0 + 64)}};
        for (const auto& n : notches)
            if (corners & n.bit) d = std::max(d, -SdCircle(p, {n.cx, n.cy}, 9.0f));
        return d;
    };
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    // Outline first, then the body with its surface and lit rims.
    canvas.Fill(
        {x0, y0, x0 + 64, y0 + 64}, [&](Vec2 p) { return sdf(p) - 1.5f; },
        [&](Vec2, float) { return Ink(); });
    canvas.Fill({x0, y0, x0 + 64, y0 + 64}, sdf, [&](Vec2 p, float d) {
        Color c = Surface(area, pal, seed, p.x - x0, p.y - y0);
        const float rim = std::exp(std::min(d, 0.0f) / 5.0f);
        // Light from above: open tops are lit, open bottoms are in shade.
        const float up = (sides & kUp) ? std::exp(-(p.y - t) / 6.0f) : 0.0f;
        const float down = (sides & kDown) ? std::exp(-(b - p.y) / 8.0f) : 0.0f;
        c = Mix(c, pal.light, 0.25f * rim * 0.5f + 0.35f * up);
        c = Mix(c, pal.dark, 0.45f * down);
        return c;
    });
    // Area dressing on open tops: moss, frost, embers, gold trim.
    if (sides & kUp) {
        for (int i = 0; i < 8; ++i) {
            const float x = l + 4 + (r - l - 8) * HashUnit(seed, variant * 31 + i);
            const float len = 2 + 5 * HashUnit(seed, i, variant);
            Line(canvas, {x, t + 1}, {x + 1, t + 1 + len}, 1.6f, WithAlpha(pal.accent, 0.9f));
        }
        Line(canvas, {l + 3, t + 1.5f}, {r - 3, t + 1.5f}, 1.4f, WithAlpha(pal.accent, 0.8f));
    }
    if (sides & kDown)
        for (int i = 0; i < 3; ++i) {
            const float x = l + 8 + (r - l - 16) * HashUnit(seed + 5, variant * 17 + i);
            Taper(canvas, {x, b - 1}, {x, b + 3 + 4 * HashUnit(seed, i, variant + 9)}, 2.2f, 0.5f, pal.dark,
                  1.0f);
        }
    // A few variants carry an embedded stone or ore.
    if (variant % 5 == 1) {
        const Vec2 at{x0 + 20 + 24 * HashUnit(seed, variant, 1), y0 + 20 + 24 * HashUnit(seed, variant, 2)};
        Ball(canvas, at, 4.5f, Lighter(pal.rock, 0.25f), 1.2f);
    }
    canvas.ResetClip();
}

// Frames that tiles show as decorations over their edges, not as blocks:
// tufts and pebbles (5 to 7), the rough seam of an open bottom (13, 14), right
// (15) and left (23) side, studs on the border wall (52) and bones under spikes
// (61). The decoration sits centred on the tile's edge, so the seam runs through
// the middle of the cell.
bool IsDecorationFrame(int frame) {
    switch (frame) {
        case 5:
        case 6:
        case 7:
        case 13:
        case 14:
        case 15:
        case 23:
        case 52:
        case 61:
            return true;
        default:
            return false;
    }
}

void PaintDecoration(Canvas& canvas, int x0, int y0, Area area, int frame, uint32_t seed) {
    const AreaPalette pal = PaletteOf(area);
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    auto rough = [&](bool vertical) {
        // A ragged band of rock along the middle line, with drips below it.
        std::vector<Vec2> pts;
        for (int i = 0; i <= 8; ++i) {
            const float t = i * 8.0f, off = 4 + 5 * HashUnit(seed, frame * 13 + i);
            pts.push_back(vertical ? Vec2{x0 + 32 - off, y0 + t} : Vec2{x0 + t, y0 + 32 - off});
        }
        for (int i = 8; i >= 0; --i) {
            const float t = i * 8.0f, off = 4 + 5 * HashUnit(seed, frame * 17 + i, 1);
            pts.push_back(vertical ? Vec2{x0 + 32 + off, y0 + t} : Vec2{x0 + t, y0 + 32 + off});
        }
        Poly(canvas, pts, Mix(pal.rock, pal.dark, 0.25f), 1.3f);
        if (!vertical)
            for (int i = 0; i < 3 + frame % 2; ++i) {
                const float x = x0 + 8 + 48 * HashUnit(seed, frame, i);
                Taper(canvas, {x, y0 + 38.0f}, {x, y0 + 44 + 10 * HashUnit(seed, i, frame)}, 2.4f, 0.5f,
                      pal.dark, 1.0f);
            }
    };
    switch (frame) {
        case 5:  // a tuft of the area's growth
            for (int i = 0; i < 7; ++i) {
                const float x = x0 + 18 + 4.0f * i;
                Taper(canvas, {x, y0 + 60.0f}, {x + 3 * std::sin(i * 1.7f), y0 + 44 - 8 * HashUnit(seed, i)},
                      2.0f, 0.4f, pal.accent, 1.0f);
            }
            break;
        case 6:  // pebbles
            for (int i = 0; i < 4; ++i)
                Ball(canvas, {x0 + 14 + 12.0f * i, y0 + 56 - 3 * HashUnit(seed, i)},
                     3.5f + 2 * HashUnit(seed, i, 1), Lighter(pal.rock, 0.1f), 1.2f);
            break;
        case 7:  // roots hanging from above
            for (int i = 0; i < 4; ++i) {
                const float x = x0 + 14 + 12.0f * i;
                Taper(canvas, {x, y0 + 0.0f}, {x + 4 * std::sin(i * 2.1f), y0 + 20 + 20 * HashUnit(seed, i)},
                      2.2f, 0.6f, Mix(pal.accent, pal.dark, 0.4f), 1.0f);
            }
            break;
        case 13:
        case 14:
            rough(false);
            break;
        case 15:
        case 23:
            rough(true);
            break;
        case 52:
            for (int i = 0; i < 3; ++i)
                Ball(canvas, {x0 + 16 + 16.0f * i, y0 + 32.0f}, 4.0f, pal.light, 1.2f);
            break;
        case 61:
            Limb(canvas, {x0 + 14.0f, y0 + 34.0f}, {x0 + 50.0f, y0 + 30.0f}, 3, Rgb(0xe8e0cc), 1.2f);
            Ball(canvas, {x0 + 40.0f, y0 + 26.0f}, 7, Rgb(0xe8e0cc), 1.2f);
            Dot(canvas, {x0 + 42.0f, y0 + 25.0f}, 1.8f, Ink());
            break;
        default:
            break;
    }
    canvas.ResetClip();
}

// Spikes: frames 52 to 54 of every area's tile set (52 and 53 in the worm's)
// and the hell castle's 61 are the spikes tile, which stands in the cell over
// a floor. A row of points rises from the cell's bottom edge, steel in the
// caves and bone teeth in the worm, each frame with its own row.
bool IsSpikeFrame(int tileSet, int frame) {
    switch (tileSet) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5:
        case 10:
            return frame >= 52 && frame <= 54;
        case 11:
            return frame == 61;
        default:
            return false;
    }
}

void PaintSpikes(Canvas& canvas, int x0, int y0, Area area, int frame, uint32_t seed) {
    const AreaPalette pal = PaletteOf(area);
    const bool teeth = area == Area::Worm;
    const Color point = teeth ? Rgb(0xe8e0cc) : Mix(Rgb(0xb8bcc6), pal.light, 0.15f);
    const Color shade = Mix(point, Ink(), 0.4f);
    const Color shine = Lighter(point, 0.45f);
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    constexpr int kPoints = 4;
    constexpr float kHalf = 7.5f;
    for (int i = 0; i < kPoints; ++i) {
        const float cx = x0 + 8.0f + 16.0f * i + 3.0f * (HashUnit(seed, frame * 11 + i) - 0.5f);
        const float tip = y0 + 16.0f + 12.0f * HashUnit(seed, frame * 5 + i, 3);
        const float foot = y0 + 62.0f;
        Poly(canvas, {{cx - kHalf, foot}, {cx, tip}, {cx + kHalf, foot}}, point, 1.3f);
        Poly(canvas, {{cx + 0.5f, tip + 4.0f}, {cx + kHalf - 2.0f, foot - 1.0f}, {cx + 1.0f, foot - 1.0f}}, shade,
             0.0f);
        Line(canvas, {cx - 1.0f, tip + 5.0f}, {cx - kHalf * 0.5f, foot - 4.0f}, 0.8f, WithAlpha(shine, 0.8f));
    }
    // The bar they are set in, lying on the floor below.
    RoundBox(canvas, {x0 + 32.0f, y0 + 61.0f}, {30.0f, 2.5f}, 1.5f, Mix(pal.dark, shade, 0.5f), 1.0f);
    canvas.ResetClip();
}

// Ladder pieces: 1 the bottom (rails resting on the floor), 2 the middle, 3
// the top with its cap bar, which is also the one-way platform players stand
// on. Wooden rails everywhere; the gold and hell sets tint them to their area.
bool IsLadderFrame(int tileSet, int frame) {
    // The mothership set is also the border's sheet: its low frames are the
    // border faces and the spawning block, never ladders.
    return frame >= 1 && frame <= 3 && tileSet != 419;
}

// The border's side faces (frames 2 and 10, hell's 54, the mothership's 60)
// hang 0.7 of a cell into the field from the border column beside it: only
// their first 0.3 is the wall's face, ending in a rough edge, and the rest of
// the cell is clear, so a player standing in the field's outer column shows.
bool IsBorderSideFace(int tileSet, int frame) {
    return tileSet == 419 && (frame == 2 || frame == 10 || frame == 54 || frame == 60);
}

void PaintBorderSideFace(Canvas& canvas, int x0, int y0, Area area, uint8_t sides, uint8_t corners, int frame,
                         uint32_t seed) {
    PaintTile(canvas, x0, y0, area, sides, corners, frame, seed);
    for (int y = 0; y < 64; ++y) {
        const int edge = 19 + static_cast<int>(4.0f * HashUnit(seed, frame * 64 + y / 4));
        for (int x = edge; x < 64; ++x) canvas.Set(x0 + x, y0 + y, Color{0, 0, 0, 0});
        const Color rim = canvas.Get(x0 + edge - 1, y0 + y);
        canvas.Set(x0 + edge - 1, y0 + y, Mix(rim, Ink(), 0.6f));
    }
}

// The arena border's trims of the same sheet are laid over the border's inner
// faces: the top row's (3 and 11, hell's 55, the mothership's 61) hang 0.2
// below the border tile's middle (the mothership's 0.1), the bottom row's (4
// and 12, 5 under spikes, hell's 63, the mothership's 62) stand 0.6 above it
// (0.7). Only the part of each that lies over the border is painted, with a
// rough edge along the field: the field's top row keeps the players' hats
// and its bottom row its blocks.
void ClearBorderTrimOverhang(Canvas& canvas, int x0, int y0, int tileSet, int frame, uint32_t seed) {
    if (tileSet != 419) return;
    float from = -1.0f, to = -1.0f;  // the rows of pixels that lie over the field
    switch (frame) {
        case 3:
        case 11:
        case 55:
            from = 64.0f * (0.5f + 0.5f - 0.2f), to = 64.0f;
            break;
        case 61:
            from = 64.0f * (0.5f + 0.5f - 0.1f), to = 64.0f;
            break;
        case 4:
        case 5:
        case 12:
        case 63:
            from = 0.0f, to = 64.0f * (0.5f - 0.5f + 0.6f);
            break;
        case 62:
            from = 0.0f, to = 64.0f * (0.5f - 0.5f + 0.7f);
            break;
        default:
            return;
    }
    const bool top = from > 0.0f;
    for (int x = 0; x < 64; ++x) {
        const int rough = static_cast<int>(3.0f * HashUnit(seed, frame * 64 + x / 4));
        const int y0Clear = top ? static_cast<int>(from) - rough : 0;
        const int y1Clear = top ? 64 : static_cast<int>(to) + rough;
        for (int y = y0Clear; y < y1Clear; ++y) canvas.Set(x0 + x, y0 + y, Color{0, 0, 0, 0});
        const int rim = top ? y0Clear - 1 : y1Clear;
        if (rim < 0 || rim >= 64) continue;
        const Color edge = canvas.Get(x0 + x, y0 + rim);
        if (edge.a > 0.0f) canvas.Set(x0 + x, y0 + rim, Mix(edge, Ink(), 0.6f));
    }
}

void PaintLadder(Canvas& canvas, int x0, int y0, Area area, int frame, uint32_t seed) {
    const AreaPalette pal = PaletteOf(area);
    const Color wood = area == Area::Gold ? pal.accent : area == Area::Hell ? Mix(Rgb(0x6a4a32), pal.glow, 0.2f)
                                                                              : Rgb(0x8a6238);
    const Color shade = Mix(wood, Ink(), 0.35f);
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    const float top = frame == 3 ? 10.0f : 0.0f;
    const float bottom = frame == 1 ? 60.0f : 64.0f;
    for (float x : {14.0f, 50.0f}) {
        Limb(canvas, {x0 + x, y0 + top}, {x0 + x, y0 + bottom}, 3.6f, wood, 1.2f);
        Line(canvas, {x0 + x - 1.2f, y0 + top + 2}, {x0 + x - 1.2f, y0 + bottom - 2}, 0.8f, Lighter(wood, 0.25f));
    }
    for (int i = 0; i < 4; ++i) {
        const float y = y0 + 8.0f + 16.0f * static_cast<float>(i);
        if (y < y0 + top + 4) continue;
        const float sag = 1.5f * HashUnit(seed, frame * 7 + i);
        Limb(canvas, {x0 + 14.0f, y}, {x0 + 50.0f, y + sag}, 2.6f, shade, 1.0f);
    }
    if (frame == 3) Limb(canvas, {x0 + 6.0f, y0 + 8.0f}, {x0 + 58.0f, y0 + 8.0f}, 4.0f, wood, 1.3f);
    canvas.ResetClip();
}

// The sheet of particular pieces (tile set 9) holds, besides the ice block
// and the ice ledge of the ice caves (left in the ice set's look), the tree
// of the jungle's rooms and arenas, the altar, the shop signs, the anchor of a
// spiked ball's chain and the mothership's shuttle platform.
constexpr int kPieceSheet = 9;
// The shop's sheet (tile set 14): its pieces have their own painter.
constexpr int kShopSheet = 14;
// The trim sheet (tile set 13): small pieces laid on and beside tiles.
constexpr int kTrimSheet = 13;

const Color kBark = Rgb(0x6e4c2c), kBarkDark = Rgb(0x44301c), kBarkLight = Rgb(0x9a7448);
const Color kLeaf = Rgb(0x3e8a34), kLeafDark = Rgb(0x2a5e26), kLeafLight = Rgb(0x74c04a);

// A trunk standing through the cell from top to bottom (top and bottom cut
// at the cell's edges), with bark furrows.
void Trunk(Canvas& c, int x0, int y0, float top, float bottom, float half, uint32_t seed) {
    const Vec2 a{x0 + 32.0f, y0 + top}, b{x0 + 32.0f, y0 + bottom};
    RoundBox(c, (a + b) * 0.5f, {half, (bottom - top) * 0.5f}, top > 0.5f ? half * 0.6f : 1.0f, kBark, 1.6f);
    for (int i = 0; i < 4; ++i) {
        const float x = x0 + 32.0f - half + 5.0f + (2.0f * half - 10.0f) * (i + 0.5f) / 4.0f;
        const float y1 = y0 + top + 4.0f + 10.0f * HashUnit(seed, i), y2 = y0 + bottom - 3.0f;
        Line(c, {x, y1}, {x + 1.5f * std::sin(float(i) * 2.3f), y2}, 1.1f, kBarkDark);
    }
    Line(c, {x0 + 32.0f - half + 3.0f, y0 + top + 3.0f}, {x0 + 32.0f - half + 3.0f, y0 + bottom - 2.0f}, 1.3f,
         WithAlpha(kBarkLight, 0.8f));
}

// Where a bough leaves the trunk: a stub of it on both sides out to the
// cell's edges, where the bough's own cell goes on (the frame serves a bough
// on either side, and a stub without one ends there rounded).
void BoughStubs(Canvas& c, int x0, int y0) {
    for (float side : {-1.0f, 1.0f}) {
        Taper(c, {x0 + 32.0f, y0 + 32.0f}, {x0 + 32.0f + side * 33.0f, y0 + 29.0f}, 10.0f, 8.5f, kBark, 1.6f);
        Oval(c, {x0 + 32.0f + side * 12.0f, y0 + 31.0f}, {2.5f, 3.5f}, kBarkDark, 0.0f);
    }
}

// A cluster of leaves around a point, n leaves in a rough fan.
void Leaves(Canvas& c, Vec2 at, float spread, int n, uint32_t seed) {
    for (int i = 0; i < n; ++i) {
        const float ang = 6.2831853f * (float(i) + 0.4f * HashUnit(seed, i)) / float(n);
        const float r = spread * (0.35f + 0.65f * HashUnit(seed, i, 1));
        const Vec2 p = at + Vec2{std::cos(ang) * r, std::sin(ang) * r * 0.7f};
        const Color fill = Mix(kLeafDark, kLeaf, HashUnit(seed, i, 2));
        TurnedOval(c, p, {7.5f, 4.0f}, ang, fill, 1.2f);
        Line(c, p - Vec2{std::cos(ang) * 4.0f, std::sin(ang) * 4.0f}, p + Vec2{std::cos(ang) * 4.0f, std::sin(ang) * 4.0f},
             0.6f, WithAlpha(kLeafLight, 0.8f));
    }
}

// A crown of leaves standing on a trunk's top: a heap of round clumps.
void Crown(Canvas& c, int x0, int y0, float width, uint32_t seed) {
    const float base = y0 + 60.0f;
    for (int i = 0; i < 7; ++i) {
        const float t = float(i) / 6.0f;
        const float x = x0 + 32.0f + (t - 0.5f) * width;
        const float y = base - 12.0f - 22.0f * std::sin(t * 3.14159f) - 6.0f * HashUnit(seed, i);
        Ball(c, {x, y}, 11.0f + 4.0f * HashUnit(seed, i, 1), Mix(kLeafDark, kLeaf, 0.4f + 0.6f * HashUnit(seed, i, 2)),
             1.4f);
    }
    for (int i = 0; i < 6; ++i)
        Dot(c, {x0 + 32.0f + (HashUnit(seed, i, 5) - 0.5f) * width * 0.8f, base - 20.0f - 18.0f * HashUnit(seed, i, 6)},
            2.0f, WithAlpha(kLeafLight, 0.9f));
}

// A bough from the trunk at the cell's left edge out to the right; players
// stand on its top.
void Bough(Canvas& c, int x0, int y0, uint32_t seed) {
    Taper(c, {x0 - 4.0f, y0 + 29.0f}, {x0 + 58.0f, y0 + 26.0f}, 8.5f, 4.5f, kBark, 1.6f);
    Line(c, {x0 + 2.0f, y0 + 24.0f}, {x0 + 54.0f, y0 + 23.0f}, 1.2f, WithAlpha(kBarkLight, 0.8f));
    Taper(c, {x0 + 36.0f, y0 + 30.0f}, {x0 + 48.0f, y0 + 44.0f}, 3.0f, 1.5f, kBark, 1.2f);
    for (int i = 0; i < 3; ++i)
        Line(c, {x0 + 8.0f + 14.0f * i, y0 + 29.0f + 2.0f * HashUnit(seed, i)}, {x0 + 16.0f + 14.0f * i, y0 + 31.0f},
             0.9f, kBarkDark);
}

// A stone altar: frame 14 its left half, 15 its right half, the carved slab
// across both and a bowl of offerings at the seam.
void AltarHalf(Canvas& c, int x0, int y0, bool right, uint32_t seed) {
    const AreaPalette pal = PaletteOf(Area::Temple);
    const float inner = right ? float(x0) - 8.0f : float(x0 + 64) + 8.0f;
    const float outer = right ? float(x0 + 56) : float(x0 + 8);
    const float l = std::min(inner, outer), r = std::max(inner, outer);
    RoundBox(c, {(l + r) * 0.5f, y0 + 20.0f}, {(r - l) * 0.5f, 8.0f}, 3.0f, Lighter(pal.rock, 0.1f), 1.6f);
    const float leg = right ? float(x0 + 40) : float(x0 + 24);
    RoundBox(c, {leg, y0 + 46.0f}, {11.0f, 18.0f}, 2.0f, pal.rock, 1.6f);
    for (int i = 0; i < 3; ++i) {
        const float x = l + 8.0f + (r - l - 16.0f) * (float(i) + 0.5f) / 3.0f;
        Line(c, {x, y0 + 16.0f}, {x, y0 + 24.0f}, 1.0f, WithAlpha(pal.dark, 0.8f));
    }
    Dot(c, {leg, y0 + 44.0f}, 4.0f + HashUnit(seed, right ? 1 : 0), WithAlpha(pal.dark, 0.8f));
    if (right) Oval(c, {x0 + 4.0f, y0 + 10.0f}, {9.0f, 4.0f}, Rgb(0x8a2418), 1.2f);
}

// The small stone end pieces standing beside an altar's or a stone floor's
// open side (frames 10 to 13: right, left, right, left).
void EndCap(Canvas& c, int x0, int y0, bool left) {
    const AreaPalette pal = PaletteOf(Area::Temple);
    const float x = left ? x0 + 20.0f : x0 + 44.0f;
    RoundBox(c, {x, y0 + 38.0f}, {6.0f, 14.0f}, 2.0f, pal.rock, 1.4f);
    Ball(c, {x, y0 + 22.0f}, 5.0f, Lighter(pal.rock, 0.15f), 1.2f);
}

// The iron block a spiked ball's chain hangs from.
void ChainAnchor(Canvas& c, int x0, int y0) {
    const Color iron = Rgb(0x50545c);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {29.0f, 29.0f}, 5.0f, iron, 1.8f);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {21.0f, 21.0f}, 3.0f, Darker(iron, 0.25f), 1.0f);
    for (float dx : {-22.0f, 22.0f})
        for (float dy : {-22.0f, 22.0f}) Ball(c, {x0 + 32.0f + dx, y0 + 32.0f + dy}, 3.0f, Lighter(iron, 0.35f), 1.0f);
    c.Fill({x0, y0, x0 + 64, y0 + 64},
           [=](Vec2 p) { return std::fabs(SdCircle(p, {x0 + 32.0f, y0 + 34.0f}, 10.0f)) - 3.0f; },
           [=](Vec2, float) { return Rgb(0x8a8e96); });
}

// The mothership's shuttle platform: a steel slab with its running lights.
void ShuttlePlatform(Canvas& c, int x0, int y0) {
    const AreaPalette pal = PaletteOf(Area::Mothership);
    RoundBox(c, {x0 + 32.0f, y0 + 22.0f}, {31.0f, 12.0f}, 4.0f, Lighter(pal.rock, 0.1f), 1.6f);
    Line(c, {x0 + 4.0f, y0 + 13.0f}, {x0 + 60.0f, y0 + 13.0f}, 1.2f, WithAlpha(pal.light, 0.9f));
    for (int i = 0; i < 3; ++i) {
        Glow(c, {x0 + 14.0f + 18.0f * i, y0 + 26.0f}, 7.0f, WithAlpha(pal.glow, 0.8f));
        Dot(c, {x0 + 14.0f + 18.0f * i, y0 + 26.0f}, 2.5f, Lighter(pal.glow, 0.5f));
    }
}

// The back-wall sheet (tile set 424): the pieces laid behind the terrain,
// one band of frames per area, each frame joined on the sides where the
// neighbouring back pieces stand: the level's builder picks frame u for a
// piece with a neighbour only below, u + 1 only above, u + 2 only right,
// u + 3 only left, u + 8 right and below, u + 9 left and below, u + 16 right
// and above, u + 17 left and above, and u + 10, 11, 18, 19 for any other
// neighbourhood, with u 4 in the jungle, 24 in the ice caves, 28 in hell, 40
// in the worm (whose single joins are 52 to 55) and 0 elsewhere (the mines,
// the temple, the city of gold and the hive share that plain stone band); 61
// is the mothership's and 62 the piece behind a block of type 86.
constexpr int kBackWallSheet = 424;

struct BackWallFrame {
    Area area;
    uint8_t joined;  // sides joined to a neighbour (kUp, kDown, kLeft, kRight)
};

BackWallFrame BackWallFrameOf(int frame) {
    const uint8_t kAll = kUp | kDown | kLeft | kRight;
    if (frame == 60) return {Area::Temple, kAll};
    if (frame == 61) return {Area::Mothership, kAll};
    if (frame == 62) return {Area::Stone, kAll};
    if (frame >= 52 && frame <= 55) {
        static const uint8_t kSingle[4] = {kDown, kUp, kRight, kLeft};
        return {Area::Worm, kSingle[frame - 52]};
    }
    Area area = Area::Stone;
    int u = 0;
    if (frame >= 48 && frame < 60) {
        area = Area::Worm, u = 40;
    } else {
        const int column = frame % 8, row = frame / 8;
        const bool highBand = row >= 3;
        if (column < 4)
            area = highBand ? Area::Ice : Area::Stone, u = highBand ? 24 : 0;
        else
            area = highBand ? Area::Hell : Area::Lush, u = highBand ? 28 : 4;
    }
    switch (frame - u) {
        case 0:
            return {area, kDown};
        case 1:
            return {area, kUp};
        case 2:
            return {area, kRight};
        case 3:
            return {area, kLeft};
        case 8:
            return {area, uint8_t(kRight | kDown)};
        case 9:
            return {area, uint8_t(kLeft | kDown)};
        case 16:
            return {area, uint8_t(kRight | kUp)};
        case 17:
            return {area, uint8_t(kLeft | kUp)};
        default:
            return {area, uint8_t(kUp | kDown | kLeft | kRight)};
    }
}

// A back piece: the area's rock set back in the shade, rounded off on the
// sides that no neighbour joins, with the seams of its stones.
void PaintBackWallPiece(Canvas& canvas, int x0, int y0, int frame, uint32_t seed) {
    const BackWallFrame f = BackWallFrameOf(frame);
    const AreaPalette pal = PaletteOf(f.area);
    const float l = x0 + ((f.joined & kLeft) ? -8.0f : 3.0f), r = x0 + 64 - ((f.joined & kRight) ? -8.0f : 3.0f);
    const float t = y0 + ((f.joined & kUp) ? -8.0f : 3.0f), b = y0 + 64 - ((f.joined & kDown) ? -8.0f : 3.0f);
    const Vec2 centre{(l + r) / 2, (t + b) / 2}, half{(r - l) / 2, (b - t) / 2};
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    canvas.Fill({x0, y0, x0 + 64, y0 + 64}, [&](Vec2 p) { return SdBox(p, centre, half, 10.0f); },
                [&](Vec2 p, float d) {
                    Color c = Surface(f.area, pal, seed + 77u, p.x - x0, p.y - y0);
                    c = Mix(c, pal.dark, 0.45f);
                    const float rim = std::exp(std::min(d, 0.0f) / 4.0f);
                    return Mix(c, Darker(pal.dark, 0.4f), 0.5f * rim);
                });
    canvas.ResetClip();
}

// Paints a frame of the piece sheet that is a piece of its own; false for
// the frames left in the ice set's look.
bool PaintPiece(Canvas& canvas, int x0, int y0, int frame, uint32_t seed) {
    const uint32_t s = seed + uint32_t(frame) * 7919u;
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    bool painted = true;
    switch (frame) {
        case 48:  // the trunk
            Trunk(canvas, x0, y0, -4.0f, 68.0f, 16.0f, s);
            break;
        case 40:  // the trunk where a bough leaves it
        case 32:  // and where two do
            BoughStubs(canvas, x0, y0);
            Trunk(canvas, x0, y0, -4.0f, 68.0f, 16.0f, s);
            break;
        case 24:  // the trunk's top
            Trunk(canvas, x0, y0, 10.0f, 68.0f, 14.0f, s);
            break;
        case 56:  // the trunk's foot with its roots
            for (float side : {-1.0f, 1.0f})
                Taper(canvas, {x0 + 32.0f + side * 8.0f, y0 + 40.0f}, {x0 + 32.0f + side * 30.0f, y0 + 63.0f}, 8.0f,
                      3.0f, kBark, 1.6f);
            Trunk(canvas, x0, y0, -4.0f, 64.0f, 17.0f, s);
            break;
        case 25:  // a bough
            Bough(canvas, x0, y0, s);
            break;
        case 36:  // the crown on the trunk's top
        case 27:
            Crown(canvas, x0, y0, frame == 36 ? 36.0f : 30.0f, s);
            break;
        case 35:  // the leaves at the end of a top bough
            Leaves(canvas, {x0 + 40.0f, y0 + 24.0f}, 20.0f, 11, s);
            break;
        case 34:  // leaves along a bough
        case 42:
        case 50:
        case 58:
            Leaves(canvas, {x0 + 34.0f + 6.0f * HashUnit(s, 1), y0 + 20.0f}, 16.0f, 7 + frame % 3, s);
            break;
        case 26:  // leaves sprouting from the trunk
        case 28:
        case 33:
        case 41:
        case 49:
        case 57:
            Leaves(canvas, {x0 + 32.0f, y0 + 30.0f + 4.0f * HashUnit(s, 2)}, 14.0f, 5 + frame % 3, s);
            break;
        case 14:
        case 15:
            AltarHalf(canvas, x0, y0, frame == 15, s);
            break;
        case 10:
        case 11:
        case 12:
        case 13:
            EndCap(canvas, x0, y0, frame % 2 == 0);
            break;
        case 9:
            ChainAnchor(canvas, x0, y0);
            break;
        case 16:  // the shop signs, one per shop kind
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
            PaintShopSign(canvas, x0, y0, frame - 16);
            break;
        case 39:
            ShuttlePlatform(canvas, x0, y0);
            break;
        default:
            painted = false;
            break;
    }
    canvas.ResetClip();
    return painted;
}

}  // namespace

void PaintTileAtlas(Canvas& canvas) {
    for (int block = 0; block < 16; ++block) {
        const int id = TileSetIdOfBlock(block);
        const Area area = AreaOfTileSet(id);
        const uint32_t seed = 1000u + uint32_t(id);
        for (int frame = 0; frame < 64; ++frame) {
            const int cell = TileAtlasCell(id, frame);
            const int x0 = (cell % 32) * 64, y0 = (cell / 32) * 64;
            uint8_t sides = 0, corners = 0;
            for (const Join& j : kJoins)
                if (j.frame == frame) {
                    sides = j.sides;
                    corners = j.corners;
                }
            if (id == kPieceSheet && PaintPiece(canvas, x0, y0, frame, seed)) continue;
            if (id == kTrimSheet) {
                canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
                const bool painted = PaintTrimPiece(canvas, x0, y0, frame);
                canvas.ResetClip();
                if (painted) continue;
            }
            if (id == kShopSheet) {
                canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
                PaintShopPiece(canvas, x0, y0, frame);  // a frame the shop does not use stays empty
                canvas.ResetClip();
                continue;
            }
            if (id == kBackWallSheet) {
                PaintBackWallPiece(canvas, x0, y0, frame, seed);
                continue;
            }
            if (IsSpikeFrame(id, frame))
                PaintSpikes(canvas, x0, y0, area, frame, seed);
            else if (IsBorderSideFace(id, frame))
                PaintBorderSideFace(canvas, x0, y0, area, sides, corners, frame, seed);
            else if (IsLadderFrame(id, frame))
                PaintLadder(canvas, x0, y0, area, frame, seed);
            else if (IsDecorationFrame(frame))
                PaintDecoration(canvas, x0, y0, area, frame, seed);
            else
                PaintTile(canvas, x0, y0, area, sides, corners, frame, seed);
            ClearBorderTrimOverhang(canvas, x0, y0, id, frame, seed);
        }
    }
}

void PaintTileExtras(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == kNoNormalMap) {
        canvas.Clear(Color{0.5f, 0.5f, 1.0f, 1.0f});
        return;
    }
    if (n == kIceTextureFile || n == kShineTextureFile) {
        const bool ice = n == kIceTextureFile;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x) {
                const float f = TiledFbm(ice ? 11u : 12u, x / 32.0f, y / 32.0f, 8, 4);
                const float streak = 0.5f + 0.5f * std::sin((x + y) * 0.05f + f * 6);
                Color c = ice ? Mix(Rgb(0x5a8ab0), Rgb(0xe8f8ff), 0.35f * f + 0.45f * streak)
                              : Mix(Rgb(0x202020), Rgb(0xffffff), std::pow(streak, 6.0f) * 0.8f + 0.2f * f);
                canvas.Set(x, y, c);
            }
        return;
    }
    if (n == "water.png" || n == "acid.png") {
        // Frames 0 and 2 are the bodies of the two liquids of the sheet, 8 and 10
        // their surfaces; a liquid scrolls sideways into the next cell, so every
        // cell repeats every 64 pixels and its right neighbour shows the same.
        const bool water = n == "water.png";
        const Color kinds[2][2] = {
            {water ? Rgb(0x2a6ab0, 0.78f) : Rgb(0x50c030, 0.82f), water ? Rgb(0x60b0f0) : Rgb(0xb0ff70)},
            {water ? Rgb(0xe05010, 0.95f) : Rgb(0x60d040, 0.82f), water ? Rgb(0xffd040) : Rgb(0xd0ff90)}};
        for (int cell = 0; cell < 16; ++cell) {
            const int x0 = (cell % 4) * 64, y0 = (cell / 4) * 64;
            const int liquid = (cell % 4) / 2;  // columns 0-1 the first liquid, 2-3 the second
            const bool surface = (cell / 4) % 2 == 0 ? (cell / 4 == 2) : false;
            const Color body = kinds[liquid][0], shine = kinds[liquid][1];
            const bool lava = water && liquid == 1;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const float wave = 7 + 2.5f * std::sin(x * 2 * 3.14159f / 64.0f) +
                                       1.2f * std::sin(x * 6 * 3.14159f / 64.0f);
                    if (surface && y < wave - 1) continue;
                    const float edge = surface ? std::clamp(wave - y, 0.0f, 1.0f) : 0.0f;
                    const float n2 = TiledFbm(lava ? 33u : 21u, x / 16.0f, y / 16.0f, 4, 3);
                    const float crest = surface ? std::exp(-(y - wave) / 3.0f) : 0.0f;
                    Color c = Mix(body, WithAlpha(shine, body.a), 0.25f * n2 + 0.6f * crest);
                    if (lava) c = Mix(c, Rgb(0x801808), 0.35f * (1 - n2));
                    canvas.Set(x0 + x, y0 + y, WithAlpha(c, c.a * (1 - edge)));
                }
        }
        return;
    }
}

void PaintNormalMap(const Canvas& colour, Canvas& normals, float strength) {
    const int w = colour.Width(), h = colour.Height();
    auto height = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const Color c = colour.Get(x, y);
        return c.a * (0.6f + 0.4f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (height(x + 1, y) - height(x - 1, y)) * strength;
            const float dy = (height(x, y + 1) - height(x, y - 1)) * strength;
            const float len = std::sqrt(dx * dx + dy * dy + 1);
            normals.Set(x, y, {0.5f - 0.5f * dx / len, 0.5f - 0.5f * dy / len, 0.5f + 0.5f / len, 1.0f});
        }
}

}  // namespace datagen
