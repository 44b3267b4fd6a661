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
#include "tools/datagen/TileCells.h"
#include "tools/datagen/TileLookArt.h"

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

// The area whose palette a tile set is painted in: 0 the mines, 1 the
// jungle, 2 the ice caves, 3 the temple, 4 the city of gold, 5 hell, 10 the
// worm, 15 the mothership; 11 is hell's castle, 12 the hive, 16 the stone
// bricks of the mines' walls and shops. The other sheets (9 pieces, 13 trim,
// 14 the shop, 419 the border, 424 the back walls) colour each piece.
Area AreaOfTileSet(int id) {
    switch (id) {
        case 0:
            return Area::Mine;
        case 1:
            return Area::Lush;
        case 2:
            return Area::Ice;
        case 3:
            return Area::Temple;
        case 4:
            return Area::Gold;
        case 5:
            return Area::Hell;
        case 11:
            return Area::Castle;
        case 10:
            return Area::Worm;
        case 12:
            return Area::Hive;
        case 15:
            return Area::Mothership;
        case 419:  // the border wall round every level: a neutral stone
            return Area::Stone;
        case 424:
            return Area::Castle;
        case 9:
            return Area::Ice;
        case 13:
            return Area::Lush;
        case 14:
            return Area::Ice;
        default:
            return Area::Stone;
    }
}

enum class SurfaceStyle { Rock, Bricks, Panels, Honeycomb, Flesh };

SurfaceStyle StyleOfTileSet(int id) {
    switch (id) {
        case 3:
        case 4:
        case 11:
        case 16:
            return SurfaceStyle::Bricks;
        case 15:
        case 419:
            return SurfaceStyle::Panels;
        case 12:
            return SurfaceStyle::Honeycomb;
        case 10:
            return SurfaceStyle::Flesh;
        default:
            return SurfaceStyle::Rock;
    }
}

SurfaceStyle StyleOfArea(Area area) {
    switch (area) {
        case Area::Temple:
        case Area::Gold:
        case Area::Castle:
        case Area::Stone:
            return SurfaceStyle::Bricks;
        case Area::Mothership:
            return SurfaceStyle::Panels;
        case Area::Hive:
            return SurfaceStyle::Honeycomb;
        default:
            return SurfaceStyle::Rock;
    }
}

// Stone, brick or panel surface of an area, seamless across 64-pixel tiles.
Color Surface(SurfaceStyle style, const AreaPalette& pal, uint32_t seed, float x, float y) {
    const float n = TiledFbm(seed, x / 16.0f, y / 16.0f, 4, 4);
    Color c = Mix(Darker(pal.rock, 0.25f), Lighter(pal.rock, 0.15f), n);
    float joint = 1.0f;
    if (style == SurfaceStyle::Bricks) {
        // Bricks, two courses per tile, offset every other course.
        const float course = std::fmod(y, 32.0f);
        const float off = (int(y / 32.0f) % 2) * 16.0f;
        const float bx = std::fmod(x + off, 32.0f);
        const float d = std::min({course, 32 - course, bx, 32 - bx});
        joint = std::clamp(d / 2.0f, 0.0f, 1.0f);
    } else if (style == SurfaceStyle::Panels) {
        const float px = std::fmod(x, 32.0f), py = std::fmod(y, 32.0f);
        joint = std::clamp(std::min({px, 32 - px, py, 32 - py}) / 1.5f, 0.0f, 1.0f);
        if (std::fabs(px - 5) < 1.5f && std::fabs(py - 5) < 1.5f) c = Lighter(c, 0.4f);
    } else if (style == SurfaceStyle::Honeycomb) {
        const float hx = std::fmod(x, 16.0f) - 8, hy = std::fmod(y + (int(x / 16) % 2) * 8, 16.0f) - 8;
        const float edge = 7.5f - std::max(std::fabs(hx) * 0.9f + std::fabs(hy) * 0.5f, std::fabs(hy));
        joint = std::clamp(edge / 1.2f, 0.0f, 1.0f);
        // Wax cells full of honey: brighter in the middle of each cell.
        c = Mix(c, Lighter(pal.accent, 0.1f), std::clamp(edge / 7.5f, 0.0f, 1.0f) * 0.55f);
    } else if (style == SurfaceStyle::Flesh) {
        // Flesh: soft folds and veins.
        const float fold = std::fabs(TiledFbm(seed + 3, x / 20.0f, y / 20.0f, 3, 3) - 0.5f);
        joint = std::clamp(fold * 14.0f, 0.0f, 1.0f);
        const float vein = std::fabs(TiledFbm(seed + 9, x / 12.0f, y / 12.0f, 5, 2) - 0.5f);
        if (vein < 0.02f) c = Mix(c, pal.accent, 0.6f);
    } else {
        // Rock: cracks where the noise folds.
        const float crack = std::fabs(TiledFbm(seed + 7, x / 24.0f, y / 24.0f, 3, 3) - 0.5f);
        joint = std::clamp(crack * 22.0f, 0.0f, 1.0f);
    }
    return Mix(pal.dark, c, 0.35f + 0.65f * joint);
}

void PaintTile(Canvas& canvas, int x0, int y0, Area area, SurfaceStyle style, uint8_t sides, uint8_t corners,
               int variant, uint32_t seed) {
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
        Color c = Surface(style, pal, seed, p.x - x0, p.y - y0);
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
            Taper(canvas, {x, b - 1}, {x, b + 1 + 1.5f * HashUnit(seed, i, variant + 9)}, 2.2f, 0.5f,
                  pal.dark, 0.8f);
        }
    // A few variants carry an embedded stone or ore.
    if (variant % 5 == 1) {
        const Vec2 at{x0 + 20 + 24 * HashUnit(seed, variant, 1), y0 + 20 + 24 * HashUnit(seed, variant, 2)};
        Ball(canvas, at, 4.5f, Lighter(pal.rock, 0.25f), 1.2f);
    }
    canvas.ResetClip();
}

// A stone the sprite merge cuts the ground into: the set's own surface,
// a groove on the sides where the stone ends (`seams`) and a bevel inside
// it, lit from above. Frame 16 is rounder, frame 17 split by a crack.
void PaintStone(Canvas& canvas, int x0, int y0, Area area, SurfaceStyle style, uint8_t seams, int frame,
                uint32_t seed) {
    const AreaPalette pal = PaletteOf(area);
    constexpr float kGroove = 2.5f;
    const float l = x0 + ((seams & kLeft) ? kGroove : -12.0f),
                r = x0 + 64 - ((seams & kRight) ? kGroove : -12.0f);
    const float t = y0 + ((seams & kUp) ? kGroove : -12.0f),
                b = y0 + 64 - ((seams & kDown) ? kGroove : -12.0f);
    const Vec2 centre{(l + r) / 2, (t + b) / 2}, half{(r - l) / 2, (b - t) / 2};
    const float round = frame == 16 ? 14.0f : 6.0f;
    // The cells of one stone share a grain that runs on across them; each
    // stone has its own.
    const int stone = frame >= 32                          ? 100 + 2 * ((frame - 32) / 16) + (frame % 8) / 2
                      : frame >= 24                        ? 200 + (frame - 24) / 2
                      : (frame % 8 == 2 || frame % 8 == 3) ? 300 + frame % 8
                                                           : frame;
    seed += 7919u * uint32_t(stone);
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    for (int y = y0; y < y0 + 64; ++y)
        for (int x = x0; x < x0 + 64; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = SdBox(p, centre, half, round);
            Color c = Surface(style, pal, seed, p.x - x0, p.y - y0);
            if (d > 0.0f) {
                c = Mix(c, pal.dark, std::clamp(0.55f + 0.3f * d, 0.0f, 0.85f));
            } else {
                // The bevel: lit along the top and left, shaded along the bottom and right.
                const float lit = std::max((seams & kUp) ? std::exp(-(p.y - t) / 3.0f) : 0.0f,
                                           (seams & kLeft) ? std::exp(-(p.x - l) / 3.0f) : 0.0f);
                const float shade = std::max((seams & kDown) ? std::exp(-(b - p.y) / 3.0f) : 0.0f,
                                             (seams & kRight) ? std::exp(-(r - p.x) / 3.0f) : 0.0f);
                c = Mix(Mix(c, pal.light, 0.4f * lit), pal.dark, 0.4f * shade);
            }
            canvas.Set(x, y, c);
        }
    if (frame == 17) {  // a jagged crack across the stone
        Vec2 prev{x0 + 12.0f, y0 + 48.0f};
        for (int k = 1; k <= 5; ++k) {
            const Vec2 next{x0 + 12.0f + 8.0f * k,
                            y0 + 48.0f - 7.0f * k + 6.0f * (HashUnit(seed, k, 17) - 0.5f)};
            Line(canvas, prev, next, 1.8f, WithAlpha(pal.dark, 0.9f));
            prev = next;
        }
    }
    canvas.ResetClip();
}

// The studs laid over a border tile now and then (frames 52 and 53 of the
// border's sheet), shifted by a tenth or two off its middle.
void BorderStuds(Canvas& canvas, int x0, int y0, Area area, int frame) {
    const AreaPalette pal = PaletteOf(area);
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    if (frame == 52)
        for (int i = 0; i < 3; ++i) Ball(canvas, {x0 + 16 + 16.0f * i, y0 + 32.0f}, 4.0f, pal.light, 1.2f);
    else
        for (int i = 0; i < 2; ++i)
            RoundBox(canvas, {x0 + 22 + 20.0f * i, y0 + 30.0f + 4.0f * i}, {6.0f, 3.0f}, 1.0f, pal.light,
                     1.2f);
    canvas.ResetClip();
}

// Spikes stand in the cell over a floor: a row of points rises from the
// cell's bottom edge, steel in the caves and bone teeth in the worm, each
// frame with its own row.
// Where the points of a row of spikes stand: every area's spikes of one row
// share them, so the blood laid over a row finds its points.
constexpr uint32_t kSpikeRowSeed = 5201u;
Vec2 SpikePoint(int row, int i) {
    return {8.0f + 16.0f * i + 3.0f * (HashUnit(kSpikeRowSeed, row * 11 + i) - 0.5f),
            16.0f + 12.0f * HashUnit(kSpikeRowSeed, row * 5 + i, 3)};
}

void PaintSpikes(Canvas& canvas, int x0, int y0, Area area, int frame, uint32_t seed) {
    (void)seed;
    const AreaPalette pal = PaletteOf(area);
    const bool teeth = area == Area::Worm;
    const Color point =
        teeth ? Rgb(0xe8e0cc) : Mix(Rgb(0xb8bcc6), pal.light, area == Area::Castle ? 0.4f : 0.15f);
    const Color shade = Mix(point, Ink(), 0.4f);
    const Color shine = Lighter(point, 0.45f);
    const int row = frame == 61 ? 0 : frame - 52;
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    constexpr int kPoints = 4;
    constexpr float kHalf = 7.5f;
    for (int i = 0; i < kPoints; ++i) {
        const Vec2 at = SpikePoint(row, i);
        const float cx = x0 + at.x, tip = y0 + at.y;
        const float foot = y0 + 62.0f;
        Poly(canvas, {{cx - kHalf, foot}, {cx, tip}, {cx + kHalf, foot}}, point, 1.3f);
        Poly(canvas, {{cx + 0.5f, tip + 4.0f}, {cx + kHalf - 2.0f, foot - 1.0f}, {cx + 1.0f, foot - 1.0f}},
             shade, 0.0f);
        Line(canvas, {cx - 1.0f, tip + 5.0f}, {cx - kHalf * 0.5f, foot - 4.0f}, 0.8f, WithAlpha(shine, 0.8f));
    }
    // The bar they are set in, lying on the floor below.
    RoundBox(canvas, {x0 + 32.0f, y0 + 61.0f}, {30.0f, 2.5f}, 1.5f, Mix(pal.dark, shade, 0.5f), 1.0f);
    canvas.ResetClip();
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
    PaintTile(canvas, x0, y0, area, SurfaceStyle::Panels, sides, corners, frame, seed);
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

// The sheet of particular pieces (tile set 9) holds, besides the ice block
// and the ice ledge of the ice caves (left in the ice set's look), the tree
// of the jungle's rooms and arenas, the altar, the shop signs, the anchor of a
// spiked ball's chain and the mothership's shuttle platform.
constexpr int kPieceSheet = 9;
// The shop's sheet (tile set 14): its pieces have their own painter.
constexpr int kShopSheet = 14;
// The trim sheet (tile set 13): small pieces laid on and beside tiles.
constexpr int kTrimSheet = 13;
// The border's sheet (tile set 419).
constexpr int kBorderSheet = 419;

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
        Line(c, p - Vec2{std::cos(ang) * 4.0f, std::sin(ang) * 4.0f},
             p + Vec2{std::cos(ang) * 4.0f, std::sin(ang) * 4.0f}, 0.6f, WithAlpha(kLeafLight, 0.8f));
    }
}

// A crown of leaves standing on a trunk's top: a heap of round clumps.
void Crown(Canvas& c, int x0, int y0, float width, uint32_t seed) {
    const float base = y0 + 60.0f;
    for (int i = 0; i < 7; ++i) {
        const float t = float(i) / 6.0f;
        const float x = x0 + 32.0f + (t - 0.5f) * width;
        const float y = base - 12.0f - 22.0f * std::sin(t * 3.14159f) - 6.0f * HashUnit(seed, i);
        Ball(c, {x, y}, 11.0f + 4.0f * HashUnit(seed, i, 1),
             Mix(kLeafDark, kLeaf, 0.4f + 0.6f * HashUnit(seed, i, 2)), 1.4f);
    }
    for (int i = 0; i < 6; ++i)
        Dot(c,
            {x0 + 32.0f + (HashUnit(seed, i, 5) - 0.5f) * width * 0.8f,
             base - 20.0f - 18.0f * HashUnit(seed, i, 6)},
            2.0f, WithAlpha(kLeafLight, 0.9f));
}

// A bough from the trunk at the cell's left edge out to the right; players
// stand on its top.
void Bough(Canvas& c, int x0, int y0, uint32_t seed) {
    Taper(c, {x0 - 4.0f, y0 + 29.0f}, {x0 + 58.0f, y0 + 26.0f}, 8.5f, 4.5f, kBark, 1.6f);
    Line(c, {x0 + 2.0f, y0 + 24.0f}, {x0 + 54.0f, y0 + 23.0f}, 1.2f, WithAlpha(kBarkLight, 0.8f));
    Taper(c, {x0 + 36.0f, y0 + 30.0f}, {x0 + 48.0f, y0 + 44.0f}, 3.0f, 1.5f, kBark, 1.2f);
    for (int i = 0; i < 3; ++i)
        Line(c, {x0 + 8.0f + 14.0f * i, y0 + 29.0f + 2.0f * HashUnit(seed, i)},
             {x0 + 16.0f + 14.0f * i, y0 + 31.0f}, 0.9f, kBarkDark);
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
void EndCap(Canvas& c, int x0, int y0, bool left, bool altar) {
    const AreaPalette pal = PaletteOf(Area::Temple);
    const float x = left ? x0 + 20.0f : x0 + 44.0f;
    RoundBox(c, {x, y0 + 38.0f}, {6.0f, 14.0f}, 2.0f, pal.rock, 1.4f);
    if (altar)  // a small horned finial, the altar's
        Poly(c,
             {{x - 6.0f, y0 + 24.0f},
              {x - 8.0f, y0 + 12.0f},
              {x, y0 + 20.0f},
              {x + 8.0f, y0 + 12.0f},
              {x + 6.0f, y0 + 24.0f}},
             Rgb(0x8a2418), 1.2f);
    else
        Ball(c, {x, y0 + 22.0f}, 5.0f, Lighter(pal.rock, 0.15f), 1.2f);
}

// The iron block a spiked ball's chain hangs from.
void ChainAnchor(Canvas& c, int x0, int y0) {
    const Color iron = Rgb(0x50545c);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {29.0f, 29.0f}, 5.0f, iron, 1.8f);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {21.0f, 21.0f}, 3.0f, Darker(iron, 0.25f), 1.0f);
    for (float dx : {-22.0f, 22.0f})
        for (float dy : {-22.0f, 22.0f})
            Ball(c, {x0 + 32.0f + dx, y0 + 32.0f + dy}, 3.0f, Lighter(iron, 0.35f), 1.0f);
    c.Fill(
        {x0, y0, x0 + 64, y0 + 64},
        [=](Vec2 p) {
            return std::fabs(SdCircle(p, {x0 + 32.0f, y0 + 34.0f}, 10.0f)) - 3.0f;
        },
        [=](Vec2, float) { return Rgb(0x8a8e96); });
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
    const float l = x0 + ((f.joined & kLeft) ? -8.0f : 3.0f),
                r = x0 + 64 - ((f.joined & kRight) ? -8.0f : 3.0f);
    const float t = y0 + ((f.joined & kUp) ? -8.0f : 3.0f), b = y0 + 64 - ((f.joined & kDown) ? -8.0f : 3.0f);
    const Vec2 centre{(l + r) / 2, (t + b) / 2}, half{(r - l) / 2, (b - t) / 2};
    canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
    canvas.Fill(
        {x0, y0, x0 + 64, y0 + 64}, [&](Vec2 p) { return SdBox(p, centre, half, 10.0f); },
        [&](Vec2 p, float d) {
            Color c =
                Surface(StyleOfArea(f.area), pal, seed + 77u + uint32_t(frame) * 13u, p.x - x0, p.y - y0);
            c = Mix(c, pal.dark, 0.45f);
            const float rim = std::exp(std::min(d, 0.0f) / 4.0f);
            return Mix(c, Darker(pal.dark, 0.4f), 0.5f * rim);
        });
    canvas.ResetClip();
}

// The cracking ice platform: a slab of clear ice that cracks more with each
// stage (0 whole to 7 about to give way).
void IcePlatform(Canvas& c, int x0, int y0, int stage, uint32_t seed) {
    const Color ice = Rgb(0xa8d8f4, 0.92f), rim = Rgb(0xe8f8ff);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {31.0f, 31.0f}, 4.0f, ice, 1.4f);
    Line(c, {x0 + 6.0f, y0 + 5.0f}, {x0 + 58.0f, y0 + 5.0f}, 1.4f, WithAlpha(rim, 0.9f));
    Line(c, {x0 + 10.0f, y0 + 14.0f}, {x0 + 22.0f, y0 + 44.0f}, 1.0f, WithAlpha(rim, 0.6f));
    const Color crack = Rgb(0x2a5878);
    for (int k = 0; k < stage; ++k) {
        Vec2 p{x0 + 8.0f + 48.0f * HashUnit(seed, k), y0 + 2.0f};
        for (int j = 0; j < 4; ++j) {
            const Vec2 q{p.x + 14.0f * (HashUnit(seed, k, j) - 0.5f), p.y + 15.0f};
            Line(c, p, q, 0.8f + 0.12f * stage, crack);
            p = q;
        }
    }
    if (stage >= 6)  // chips breaking away at the edges
        for (int k = 0; k < stage - 4; ++k)
            Poly(c,
                 {{x0 + 4.0f + 18.0f * k, y0 + 62.0f},
                  {x0 + 12.0f + 18.0f * k, y0 + 52.0f},
                  {x0 + 18.0f + 18.0f * k, y0 + 62.0f}},
                 Rgb(0x3a6a88), 0.6f);
}

// The iron-bound slab left under a door when its block is destroyed.
void DoorSlab(Canvas& c, int x0, int y0) {
    const AreaPalette pal = PaletteOf(Area::Stone);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {31.0f, 31.0f}, 3.0f, pal.rock, 1.6f);
    for (float y : {12.0f, 52.0f})
        RoundBox(c, {x0 + 32.0f, y0 + y}, {31.0f, 3.0f}, 1.0f, Rgb(0x50545c), 1.0f);
    for (float x : {10.0f, 54.0f}) Dot(c, {x0 + x, y0 + 32.0f}, 2.5f, Rgb(0x8a8e96));
}

// A block of ice with a glint.
void IceBlock(Canvas& c, int x0, int y0) {
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {31.0f, 31.0f}, 5.0f, Rgb(0x8ac8ee, 0.9f), 1.4f);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {22.0f, 22.0f}, 4.0f, Rgb(0xb8e4fa, 0.9f), 0.0f);
    Line(c, {x0 + 12.0f, y0 + 12.0f}, {x0 + 26.0f, y0 + 12.0f}, 1.6f, Rgb(0xffffff, 0.9f));
    Line(c, {x0 + 12.0f, y0 + 12.0f}, {x0 + 12.0f, y0 + 24.0f}, 1.6f, Rgb(0xffffff, 0.9f));
}

// The shuttle's steel slab with running lights: dim at rest, thrusters
// burning under it on the way up, lights flashing on the way down.
void ShuttlePlatform(Canvas& c, int x0, int y0, int frame) {
    const AreaPalette pal = PaletteOf(Area::Mothership);
    if (frame == 38)
        for (float x : {16.0f, 48.0f}) {
            Glow(c, {x0 + x, y0 + 42.0f}, 10.0f, Rgb(0x60e0ff, 0.8f));
            Poly(c, {{x0 + x - 5.0f, y0 + 34.0f}, {x0 + x + 5.0f, y0 + 34.0f}, {x0 + x, y0 + 54.0f}},
                 Rgb(0xc0f8ff, 0.9f), 0.0f);
        }
    RoundBox(c, {x0 + 32.0f, y0 + 22.0f}, {31.0f, 12.0f}, 4.0f, Lighter(pal.rock, 0.1f), 1.6f);
    Line(c, {x0 + 4.0f, y0 + 13.0f}, {x0 + 60.0f, y0 + 13.0f}, 1.2f, WithAlpha(pal.light, 0.9f));
    const Color light = frame == 37 ? Darker(pal.glow, 0.5f) : frame == 39 ? Rgb(0xffa040) : pal.glow;
    for (int i = 0; i < 3; ++i) {
        if (frame != 37) Glow(c, {x0 + 14.0f + 18.0f * i, y0 + 26.0f}, 7.0f, WithAlpha(light, 0.8f));
        Dot(c, {x0 + 14.0f + 18.0f * i, y0 + 26.0f}, 2.5f, Lighter(light, 0.3f));
    }
    const float dir = frame == 38 ? -1.0f : frame == 39 ? 1.0f : 0.0f;  // an arrow on the slab's side
    if (dir != 0.0f)
        Poly(c,
             {{x0 + 28.0f, y0 + 22.0f - 3.0f * dir},
              {x0 + 36.0f, y0 + 22.0f - 3.0f * dir},
              {x0 + 32.0f, y0 + 22.0f + 4.0f * dir}},
             Ink(), 0.0f);
}

// A column of machinery behind the terrain, four cells tall (43 its foot up
// to 46 its top), and the mothership's wall panel behind it (47).
void MachineColumn(Canvas& c, int x0, int y0, int frame) {
    const AreaPalette pal = PaletteOf(Area::Mothership);
    if (frame == 47) {
        RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {33.0f, 33.0f}, 0.0f, Darker(pal.rock, 0.35f), 0.0f);
        RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {26.0f, 26.0f}, 2.0f, Darker(pal.rock, 0.25f), 1.0f);
        for (float y : {18.0f, 32.0f, 46.0f})
            Line(c, {x0 + 12.0f, y0 + y}, {x0 + 52.0f, y0 + y}, 0.8f, pal.dark);
        return;
    }
    const float top = frame == 46 ? 18.0f : -2.0f, bottom = frame == 43 ? 56.0f : 66.0f;
    RoundBox(c, {x0 + 32.0f, y0 + (top + bottom) / 2}, {14.0f, (bottom - top) / 2}, 2.0f, pal.rock, 1.4f);
    if (frame == 43) RoundBox(c, {x0 + 32.0f, y0 + 58.0f}, {22.0f, 6.0f}, 2.0f, Darker(pal.rock, 0.2f), 1.4f);
    if (frame == 46) RoundBox(c, {x0 + 32.0f, y0 + 16.0f}, {20.0f, 5.0f}, 2.0f, Darker(pal.rock, 0.2f), 1.4f);
    if (frame == 45)
        for (int k = 0; k < 4; ++k)
            Line(c, {x0 + 22.0f, y0 + 28.0f + 3.0f * k}, {x0 + 42.0f, y0 + 28.0f + 3.0f * k}, 0.8f, pal.dark);
    for (int k = 0; k < 2; ++k) {
        const float y = y0 + 20.0f + 24.0f * k;
        if (y < y0 + top + 6 || y > y0 + bottom - 6) continue;
        Glow(c, {x0 + 32.0f, y}, 5.0f, WithAlpha(pal.glow, 0.8f));
        Dot(c, {x0 + 32.0f, y}, 2.0f, Lighter(pal.glow, 0.4f));
    }
}

// Blood over the points of a row of spikes (the worm's teeth, the castle's
// iron), laid on the spikes' own cell: smears down the points and a pool at
// their foot.
void BloodOnSpikes(Canvas& c, int x0, int y0, int row, bool teeth, uint32_t seed) {
    const Color blood = Rgb(0xa80c10, 0.95f), dark = Rgb(0x600408);
    (void)seed;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = SpikePoint(row, i);
        const float cx = x0 + at.x, tip = y0 + at.y;
        Poly(c,
             {{cx - 3.0f, tip + 8.0f},
              {cx, tip},
              {cx + 3.0f, tip + 8.0f},
              {cx + 4.0f, tip + 20.0f},
              {cx - 2.0f, tip + 26.0f}},
             blood, 0.0f);
        if (i % 2 == 0) Dot(c, {cx + 1.0f, tip + 30.0f}, 2.0f, blood);
    }
    RoundBox(c, {x0 + 32.0f, y0 + 60.0f}, {26.0f, 3.0f}, 2.0f, teeth ? Rgb(0x8a1420) : dark, 0.0f);
    if (seed != 0)  // the castle's: blood run thick over the bar
        for (int i = 0; i < 5; ++i) Dot(c, {x0 + 8.0f + 12.0f * i, y0 + 57.0f}, 3.0f, dark);
}

// The shaft of the column that rises in the ending: carved stone courses,
// the first under the head banded in gold.
void RisingStone(Canvas& c, int x0, int y0, bool first) {
    const AreaPalette pal = PaletteOf(Area::Temple);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {31.0f, 33.0f}, 1.0f, pal.rock, 1.6f);
    for (float y : {16.0f, 48.0f}) Line(c, {x0 + 2.0f, y0 + y}, {x0 + 62.0f, y0 + y}, 1.0f, pal.dark);
    RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {14.0f, 10.0f}, 2.0f, Lighter(pal.rock, 0.15f), 1.2f);
    if (first) RoundBox(c, {x0 + 32.0f, y0 + 5.0f}, {31.0f, 4.0f}, 1.0f, pal.accent, 1.2f);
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
                Taper(canvas, {x0 + 32.0f + side * 8.0f, y0 + 40.0f}, {x0 + 32.0f + side * 30.0f, y0 + 63.0f},
                      8.0f, 3.0f, kBark, 1.6f);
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
            EndCap(canvas, x0, y0, frame % 2 == 0, frame >= 12);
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
        case 37:
        case 38:
        case 39:
            ShuttlePlatform(canvas, x0, y0, frame);
            break;
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            IcePlatform(canvas, x0, y0, frame, s);
            break;
        case 8:
            DoorSlab(canvas, x0, y0);
            break;
        case 30:
            IceBlock(canvas, x0, y0);
            break;
        case 43:
        case 44:
        case 45:
        case 46:
        case 47:
            MachineColumn(canvas, x0, y0, frame);
            break;
        case 54:
        case 55:
            BloodOnSpikes(canvas, x0, y0, frame - 54, true, 0);
            break;
        case 59:
        case 60:
        case 61:
            BloodOnSpikes(canvas, x0, y0, frame - 59, false, 0);
            break;
        case 62:
            BloodOnSpikes(canvas, x0, y0, 0, false, 1);
            break;
        case 31:
        case 63:
            RisingStone(canvas, x0, y0, frame == 63);
            break;
        default:
            painted = false;
            break;
    }
    canvas.ResetClip();
    return painted;
}

// The inner blocks a set shows besides its plain one: the temple's carved
// face (0) and glyph (1), the mothership's hatch (0), vents (1) and lights
// (2), the jungle's carved stone (47).
void CarveBlock(Canvas& c, int x0, int y0, Area area, int frame) {
    const AreaPalette pal = PaletteOf(area);
    const Color cut = WithAlpha(pal.dark, 0.85f), lit = WithAlpha(pal.light, 0.7f);
    c.SetClip({x0, y0, x0 + 64, y0 + 64});
    if (area == Area::Mothership) {
        if (frame == 0) {
            RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {16.0f, 16.0f}, 3.0f, Darker(pal.rock, 0.15f), 1.2f);
            Line(c, {x0 + 20.0f, y0 + 32.0f}, {x0 + 44.0f, y0 + 32.0f}, 1.0f, cut);
        } else if (frame == 1) {
            for (int k = 0; k < 5; ++k)
                Line(c, {x0 + 16.0f, y0 + 20.0f + 6.0f * k}, {x0 + 48.0f, y0 + 20.0f + 6.0f * k}, 1.2f, cut);
        } else {
            for (int k = 0; k < 3; ++k) {
                Glow(c, {x0 + 18.0f + 14.0f * k, y0 + 32.0f}, 5.0f, WithAlpha(pal.glow, 0.8f));
                Dot(c, {x0 + 18.0f + 14.0f * k, y0 + 32.0f}, 2.0f, Lighter(pal.glow, 0.4f));
            }
        }
    } else if (frame == 0) {  // a carved face
        RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {18.0f, 20.0f}, 4.0f, Color{0, 0, 0, 0}, 0.0f);
        Line(c, {x0 + 16.0f, y0 + 14.0f}, {x0 + 48.0f, y0 + 14.0f}, 1.2f, cut);
        for (float dx : {-8.0f, 8.0f}) Oval(c, {x0 + 32.0f + dx, y0 + 26.0f}, {4.0f, 3.0f}, cut, 0.0f);
        Line(c, {x0 + 32.0f, y0 + 28.0f}, {x0 + 32.0f, y0 + 38.0f}, 1.2f, cut);
        Line(c, {x0 + 22.0f, y0 + 44.0f}, {x0 + 42.0f, y0 + 44.0f}, 1.6f, cut);
        Line(c, {x0 + 16.0f, y0 + 15.5f}, {x0 + 48.0f, y0 + 15.5f}, 0.8f, lit);
    } else {  // a glyph
        c.Fill(
            {x0 + 12, y0 + 12, x0 + 52, y0 + 52},
            [=](Vec2 p) {
                return std::fabs(SdCircle(p, {x0 + 32.0f, y0 + 32.0f}, 12.0f)) - 1.2f;
            },
            [=](Vec2, float) { return cut; });
        Line(c, {x0 + 32.0f, y0 + 20.0f}, {x0 + 32.0f, y0 + 44.0f}, 1.2f, cut);
        Line(c, {x0 + 20.0f, y0 + 32.0f}, {x0 + 44.0f, y0 + 32.0f}, 1.2f, cut);
        if (frame == 47) RoundBox(c, {x0 + 32.0f, y0 + 32.0f}, {26.0f, 26.0f}, 2.0f, Color{0, 0, 0, 0}, 1.0f);
    }
    c.ResetClip();
}

// A piece of the border's sheet (tile set 419): the border wall, the faces
// and trims laid over its inner side, the studs.
void PaintBorderPiece(Canvas& canvas, int x0, int y0, int frame, uint32_t seed) {
    const Area area = AreaOfTileSet(kBorderSheet);
    uint8_t sides = 0, corners = 0;
    for (const Join& j : kJoins)
        if (j.frame == frame) sides = j.sides, corners = j.corners;
    if (IsBorderSideFace(kBorderSheet, frame)) {
        PaintBorderSideFace(canvas, x0, y0, area, sides, corners, frame, seed);
        return;
    }
    if (frame == 52 || frame == 53) {
        BorderStuds(canvas, x0, y0, area, frame);
        return;
    }
    if (frame == 13) {
        // A stone lip along the border's rows: 0.6 above the bottom row's
        // middle it lies on the floor's top edge (the worm's ledge under
        // spikes too); 0.2 under the top row's middle it runs along that
        // row's face just above its lower edge.
        const AreaPalette pal = PaletteOf(area);
        canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
        RoundBox(canvas, {x0 + 32.0f, y0 + 39.0f}, {34.0f, 5.0f}, 1.5f, Mix(pal.rock, pal.light, 0.2f), 1.2f);
        Line(canvas, {float(x0), y0 + 35.5f}, {x0 + 64.0f, y0 + 35.5f}, 1.2f, WithAlpha(pal.light, 0.8f));
        Line(canvas, {float(x0), y0 + 43.0f}, {x0 + 64.0f, y0 + 43.0f}, 1.4f, WithAlpha(pal.dark, 0.8f));
        for (int k = 0; k < 2; ++k) Dot(canvas, {x0 + 16.0f + 32.0f * k, y0 + 39.0f}, 1.6f, pal.dark);
        canvas.ResetClip();
        return;
    }
    PaintTile(canvas, x0, y0, area, SurfaceStyle::Panels, sides, corners, frame, seed);
    ClearBorderTrimOverhang(canvas, x0, y0, kBorderSheet, frame, seed);
}

// The roots that spread from a tree trunk's foot to the ground beside it
// (frame 60 on its left, 61 on its right): drawn 0.55 beside the trunk and
// 0.1 down, so the trunk's side crosses the cell near its far edge and the
// ground lies 0.4 below the cell's middle.
void TreeFootRoots(Canvas& c, int x0, int y0, bool right, uint32_t seed) {
    const float ground = y0 + 32.0f + 0.4f * 64.0f;
    auto mx = [&](float x) { return right ? x0 + 64.0f - x : x0 + x; };
    for (int k = 0; k < 3; ++k) {
        const Vec2 from{mx(62.0f), y0 + 30.0f + 9.0f * k};
        const Vec2 to{mx(10.0f + 14.0f * k + 4.0f * HashUnit(seed, k)), ground - 1.0f};
        Taper(c, from, to, 6.0f - k, 1.5f, kBark, 1.4f);
        Line(c, from + Vec2{0, -2.0f}, to + Vec2{0, -1.0f}, 0.8f, WithAlpha(kBarkLight, 0.7f));
    }
    for (int k = 0; k < 4; ++k)
        Oval(c, {mx(12.0f + 12.0f * k), ground + 1.0f}, {5.0f, 2.0f}, Rgb(0x4e3a24), 0.8f);
}

// A listed piece of an area's own set that is not a block, a trap or a rim.
void PaintAreaPiece(Canvas& canvas, int x0, int y0, int set, int frame, uint32_t seed) {
    if (set == 2 && (frame == 60 || frame == 61)) TreeFootRoots(canvas, x0, y0, frame == 61, seed + frame);
}

}  // namespace

void PaintTileAtlas(Canvas& canvas) {
    for (const TileCell& cell : TileCells()) {
        const int id = cell.set, frame = cell.frame;
        const Area area = AreaOfTileSet(id);
        const uint32_t seed = 1000u + uint32_t(id);
        const int atlas = TileAtlasCell(id, frame);
        const int x0 = (atlas % 32) * 64, y0 = (atlas / 32) * 64;
        if (cell.look == TileLook::Block) {
            PaintTile(canvas, x0, y0, area, StyleOfTileSet(id), cell.open, cell.corners, frame, seed);
            if (frame != 8 && cell.open == 0 && cell.corners == 0) CarveBlock(canvas, x0, y0, area, frame);
            continue;
        }
        if (cell.look == TileLook::Stone) {
            PaintStone(canvas, x0, y0, area, StyleOfTileSet(id), cell.open, frame, seed);
            continue;
        }
        if (cell.look == TileLook::Spikes) {
            PaintSpikes(canvas, x0, y0, area, frame, seed);
            continue;
        }
        if (cell.look != TileLook::Piece) {
            PaintTileLook(canvas, x0, y0, cell, area, seed);
            continue;
        }
        canvas.SetClip({x0, y0, x0 + 64, y0 + 64});
        switch (id) {
            case kPieceSheet:
                PaintPiece(canvas, x0, y0, frame, seed);
                break;
            case kTrimSheet:
                PaintTrimPiece(canvas, x0, y0, frame);
                break;
            case kShopSheet:
                PaintShopPiece(canvas, x0, y0, frame);
                break;
            case kBackWallSheet:
                PaintBackWallPiece(canvas, x0, y0, frame, seed);
                break;
            case kBorderSheet:
                PaintBorderPiece(canvas, x0, y0, frame, seed);
                break;
            default:
                PaintAreaPiece(canvas, x0, y0, id, frame, seed);
                break;
        }
        canvas.ResetClip();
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
