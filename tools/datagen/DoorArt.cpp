// The doors of the caves and the camp.
//
// maindoor.png, 256-pixel cells drawn 4 x 4 tiles with the cell's foot on the
// camp's floor and the exit in the middle of it: frame 0 the camp's great door
// standing open (the carved portal round a dark stair down into the caves);
// the first visit lays frames 1 to 6 over it and plays them as the door breaks
// open: 1 the sealed slab in the opening, 2 the first cracks of light (shown
// from the floor up as they spread), 3 the glow from the slab's seams, 4 the
// runes of the portal lit, 5 the halo round the whole door, 6 the slab burst
// wide (again shown from the floor up).
//
// TU_exitdoors.png, 256-pixel cells drawn 3.5 x 3.5 tiles a little below the
// door tile: the frame round every area's doors, the exit in the even cells
// and the entrance in the odd cell after it: mines (0, 1), jungle (2, 3), ice
// caves (4, 5), temple (6, 7, also the castle's entrance and the endings'),
// hell (8, 9), worm (10, 11), mothership (12, 13; 12 also the door in the
// ice), city of gold (14, 15). The door tile's floor is at 62% of the cell;
// what lies below it stands behind the floor's blocks.
//
// The frieze over the great door is the camp's own picture (LobbyArt.cpp).
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

Color Stone(uint32_t seed, Vec2 p, float scale, Color base) {
    const float n = Fbm(seed, p.x / scale, p.y / scale, 5);
    const float crack = std::fabs(Fbm(seed + 5, p.x / (scale * 1.6f), p.y / (scale * 1.6f), 3) - 0.5f);
    Color c = Mix(Darker(base, 0.35f), Lighter(base, 0.12f), n);
    return Mix(Darker(base, 0.6f), c, std::clamp(crack * 12.0f, 0.0f, 1.0f));
}

// A jagged line of points from a to b, each bend pushed aside at random.
std::vector<Vec2> Jagged(uint32_t seed, Vec2 a, Vec2 b, int bends, float spread) {
    std::vector<Vec2> pts{a};
    const Vec2 d = b - a;
    const float len = Length(d);
    const Vec2 side{-d.y / std::max(len, 1.0f), d.x / std::max(len, 1.0f)};
    for (int i = 1; i < bends; ++i) {
        const float t = float(i) / bends;
        pts.push_back(a + d * t + side * ((HashUnit(seed, i) - 0.5f) * 2.0f * spread));
    }
    pts.push_back(b);
    return pts;
}

// Distance to a polyline of segments of radius r.
float SdPath(Vec2 p, const std::vector<Vec2>& pts, float r) {
    float d = 1e9f;
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SdSegment(p, pts[i - 1], pts[i], r));
    return d;
}

// A crack of light: a soft glow round a bright core along a path.
void LightCrack(Canvas& c, Box box, const std::vector<Vec2>& pts, float core, float glow, Color light) {
    c.Fill(
        box, [&](Vec2 p) { return SdPath(p, pts, glow); },
        [&](Vec2 p, float) {
            const float d = SdPath(p, pts, 0.0f);
            const float t = std::clamp(1.0f - d / glow, 0.0f, 1.0f);
            return WithAlpha(light, light.a * t * t * 0.8f);
        });
    c.Fill(
        box, [&](Vec2 p) { return SdPath(p, pts, core); },
        [&](Vec2 p, float) {
            const float d = SdPath(p, pts, 0.0f);
            return Mix(Rgb(0xffffff), light, std::clamp(d / core, 0.0f, 1.0f));
        });
}

// ------------------------------------------------------------- the camp's great door

const Color kDoorLight = Rgb(0x9ad0ff);  // the cold light behind the sealed door
const Color kPortalStone = Rgb(0x8a8070);
const Color kSlabStone = Rgb(0x9a9282);

// The opening of the great door in cell pixels (y down, the floor at 256):
// upright sides under a round head.
float DoorOpening(Vec2 p) {
    const Vec2 head{128.0f, 122.0f};
    const float r = 52.0f;
    const float sides = SdBox(p, {128.0f, 200.0f}, {r, 78.0f});
    return std::min(sides, SdCircle(p, head, r));
}

// The portal: the opening grown into jambs, a lintel across their heads, a
// plinth under each jamb; negative inside the stone.
float DoorPortal(Vec2 p) {
    const float body = DoorOpening(p) - 34.0f;
    const float lintel = SdBox(p, {128.0f, 50.0f}, {104.0f, 20.0f}, 4.0f);
    const float plinths = std::min(SdBox(p, {68.0f, 240.0f}, {34.0f, 18.0f}, 3.0f),
                                   SdBox(p, {188.0f, 240.0f}, {34.0f, 18.0f}, 3.0f));
    const float stone = std::min({body, lintel, plinths, SdBox(p, {128.0f, 180.0f}, {86.0f, 76.0f})});
    return std::max(stone, -DoorOpening(p));
}

// Where the runes are carved on the portal: three rows down each jamb and a
// row along the lintel.
std::vector<std::pair<Vec2, int>> PortalRunes() {
    std::vector<std::pair<Vec2, int>> runes;
    for (int i = 0; i < 5; ++i) {
        runes.push_back({{60.0f, 104.0f + 26.0f * i}, i});
        runes.push_back({{196.0f, 104.0f + 26.0f * i}, i + 5});
    }
    int kind = 0;
    for (float x : {70.0f, 96.0f, 160.0f, 186.0f}) runes.push_back({{x, 50.0f}, kind++ == 2 ? 4 : kind});
    return runes;
}

}  // namespace

// One rune: a few strokes of a small carved sign.
void PortalRune(Canvas& c, Vec2 at, int kind, float width, Color colour) {
    const float s = 8.0f;
    switch (kind % 5) {
        case 0:
            Line(c, at + Vec2{0, -s}, at + Vec2{0, s}, width, colour);
            Line(c, at + Vec2{-s * 0.7f, -s * 0.3f}, at + Vec2{s * 0.7f, -s * 0.3f}, width, colour);
            break;
        case 1:
            Line(c, at + Vec2{-s * 0.7f, s}, at + Vec2{0, -s}, width, colour);
            Line(c, at + Vec2{0, -s}, at + Vec2{s * 0.7f, s}, width, colour);
            break;
        case 2:
            Line(c, at + Vec2{-s * 0.6f, -s}, at + Vec2{s * 0.6f, 0}, width, colour);
            Line(c, at + Vec2{s * 0.6f, 0}, at + Vec2{-s * 0.6f, s}, width, colour);
            break;
        case 3:
            c.Fill(
                BoundsOf(at, at, s + width),
                [&](Vec2 p) { return std::fabs(SdCircle(p, at, s * 0.7f)) - width; },
                [&](Vec2, float) { return colour; });
            Dot(c, at, width * 1.2f, colour);
            break;
        default:
            Line(c, at + Vec2{-s * 0.7f, -s}, at + Vec2{-s * 0.7f, s}, width, colour);
            Line(c, at + Vec2{s * 0.7f, -s}, at + Vec2{s * 0.7f, s}, width, colour);
            Line(c, at + Vec2{-s * 0.7f, 0}, at + Vec2{s * 0.7f, 0}, width, colour);
            break;
    }
}

namespace {

// Frame 0: the portal round the open way down.
void GreatDoorOpen(Canvas& c, Vec2 o) {
    auto local = [&](Vec2 p) { return p - o; };
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    // The way in: dark, a stair going down into the rock, rings of rock round it.
    c.Fill(
        cell, [&](Vec2 p) { return DoorOpening(local(p)) - 1.0f; },
        [&](Vec2 p, float) {
            const Vec2 q = local(p);
            const float depth = std::clamp((q.y - 70.0f) / 186.0f, 0.0f, 1.0f);
            Color col = Mix(Rgb(0x241c16), Rgb(0x0a0806), 0.6f + 0.4f * (1.0f - depth));
            // Steps down toward the middle, each darker than the one before.
            if (q.y > 170.0f) {
                const float step = std::floor((q.y - 170.0f) / 17.0f);
                const float inStep = std::fmod(q.y - 170.0f, 17.0f);
                col = Mix(Rgb(0x0c0a08), Rgb(0x4a3e32), 0.2f + 0.16f * step);
                if (inStep < 3.0f) col = Lighter(col, 0.15f);
                col = Darker(col, std::clamp(std::fabs(q.x - 128.0f) / 60.0f, 0.0f, 1.0f) * 0.5f);
            }
            // The side walls of the passage close in.
            const float wall = std::clamp(1.0f - std::fabs(q.x - 128.0f) / 52.0f, 0.0f, 1.0f);
            return Darker(col, 0.5f * (1.0f - wall));
        });
    Glow(c, o + Vec2{128.0f, 150.0f}, 46.0f, Rgb(0x6a8aa8, 0.35f));
    // The portal's stone.
    c.Shape(
        cell, [&](Vec2 p) { return DoorPortal(local(p)); }, kPortalStone, 4.0f, Ink());
    c.Fill(
        cell, [&](Vec2 p) { return DoorPortal(local(p)) + 4.0f; },
        [&](Vec2 p, float d) {
            const Vec2 q = local(p);
            Color col = Stone(611, q, 26.0f, kPortalStone);
            // Courses of squared blocks, the voussoirs round the head.
            const Vec2 h = q - Vec2{128.0f, 122.0f};
            bool seam;
            if (q.y < 122.0f && Length(h) < 92.0f) {
                const float ang = std::atan2(h.y, h.x);
                seam = std::fmod(ang + 7.0f * kPi, kPi / 7.0f) < 0.03f;
            } else {
                const int course = int(q.y / 28.0f);
                seam = std::fmod(q.y, 28.0f) < 2.5f ||
                       std::fmod(std::fabs(q.x - 128.0f) + (course % 2 ? 14.0f : 0.0f), 30.0f) < 2.5f;
            }
            if (seam && q.y > 30.0f) col = Darker(col, 0.45f);
            if (d > -6.0f) col = Lighter(col, 0.15f);
            // The rim round the opening is in shadow.
            const float rim = DoorOpening(q);
            col = Darker(col, 0.4f * std::exp(-std::max(rim, 0.0f) / 8.0f));
            return col;
        });
    // Carved runes, dark; the keystone over the head.
    for (const auto& [at, kind] : PortalRunes()) PortalRune(c, o + at, kind, 1.8f, Rgb(0x3a3026, 0.9f));
    Poly(c,
         {o + Vec2{112.0f, 60.0f}, o + Vec2{144.0f, 60.0f}, o + Vec2{138.0f, 90.0f}, o + Vec2{118.0f, 90.0f}},
         Lighter(kPortalStone, 0.1f), 3.0f);
    Ball(c, o + Vec2{128.0f, 74.0f}, 6.0f, Rgb(0x2a2018), 2.0f);
    // Pieces of the broken slab at the foot of the jambs.
    Poly(c,
         {o + Vec2{80.0f, 256.0f}, o + Vec2{84.0f, 236.0f}, o + Vec2{100.0f, 230.0f},
          o + Vec2{106.0f, 256.0f}},
         kSlabStone, 3.0f);
    Poly(c,
         {o + Vec2{150.0f, 256.0f}, o + Vec2{160.0f, 240.0f}, o + Vec2{176.0f, 244.0f},
          o + Vec2{178.0f, 256.0f}},
         Darker(kSlabStone, 0.1f), 3.0f);
}

// Frame 1: the sealed slab in the opening, with the great sign carved on it.
void GreatDoorSlab(Canvas& c, Vec2 o) {
    auto local = [&](Vec2 p) { return p - o; };
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    c.Shape(
        cell, [&](Vec2 p) { return DoorOpening(local(p)) + 1.0f; }, kSlabStone, 3.0f, Ink());
    c.Fill(
        cell, [&](Vec2 p) { return DoorOpening(local(p)) + 4.0f; },
        [&](Vec2 p, float d) {
            const Vec2 q = local(p);
            Color col = Stone(613, q, 22.0f, kSlabStone);
            if (d > -8.0f) col = Darker(col, 0.25f);  // the slab's chamfered edge
            // A carved ring with a sunken eye in it.
            const float ring = std::fabs(Length(q - Vec2{128.0f, 150.0f}) - 32.0f);
            if (ring < 2.5f) col = Darker(col, 0.45f);
            const float eye = SdEllipse(q, {128.0f, 150.0f}, {18.0f, 9.0f});
            if (std::fabs(eye) < 2.0f) col = Darker(col, 0.5f);
            if (Length(q - Vec2{128.0f, 150.0f}) < 5.0f) col = Darker(col, 0.55f);
            // Grooves running down from the ring, and a row of notches.
            if (q.y > 184.0f && std::fabs(std::fabs(q.x - 128.0f) - 16.0f) < 1.5f) col = Darker(col, 0.4f);
            if (q.y > 96.0f && q.y < 102.0f && std::fmod(q.x, 12.0f) < 5.0f) col = Darker(col, 0.35f);
            return col;
        });
}

// The cracks of light in the slab: from the floor up through the ring.
std::vector<std::vector<Vec2>> SlabCracks(uint32_t seed, bool wide) {
    std::vector<std::vector<Vec2>> cracks;
    const float spread = wide ? 12.0f : 7.0f;
    cracks.push_back(Jagged(seed, {124.0f, 256.0f}, {132.0f, 80.0f}, 9, spread));
    cracks.push_back(Jagged(seed + 1, {126.0f, 214.0f}, {86.0f, 150.0f}, 5, spread));
    cracks.push_back(Jagged(seed + 2, {130.0f, 176.0f}, {172.0f, 120.0f}, 5, spread));
    if (wide) {
        cracks.push_back(Jagged(seed + 3, {100.0f, 256.0f}, {92.0f, 190.0f}, 4, spread));
        cracks.push_back(Jagged(seed + 4, {160.0f, 256.0f}, {176.0f, 200.0f}, 4, spread));
        cracks.push_back(Jagged(seed + 5, {132.0f, 120.0f}, {100.0f, 84.0f}, 4, spread));
    }
    return cracks;
}

// Frames 2 and 6: the cracks, narrow or burst wide, kept inside the opening.
void GreatDoorCracks(Canvas& c, Vec2 o, bool wide) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    c.SetClip({cell.x0, cell.y0, cell.x1, cell.y1 - 1});
    for (auto pts : SlabCracks(wide ? 631 : 621, wide)) {
        for (Vec2& p : pts) p = p + o;
        LightCrack(c, cell, pts, wide ? 4.5f : 2.0f, wide ? 26.0f : 14.0f, WithAlpha(kDoorLight, 0.9f));
    }
    if (wide) {
        // The ring burst from the inside, its eye a blinding light.
        Glow(c, o + Vec2{128.0f, 150.0f}, 60.0f, Rgb(0xd8f0ff, 0.9f));
        Dot(c, o + Vec2{128.0f, 150.0f}, 12.0f, Rgb(0xffffff));
    }
    c.ResetClip();
}

// Frame 3: the glow that leaks from the slab's seams and its carved sign.
void GreatDoorSeamGlow(Canvas& c, Vec2 o) {
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Vec2 q{x + 0.5f, y + 0.5f};
            const float seam = std::fabs(DoorOpening(q));
            const float ring = std::fabs(Length(q - Vec2{128.0f, 150.0f}) - 32.0f);
            const float eye = std::fabs(SdEllipse(q, {128.0f, 150.0f}, {18.0f, 9.0f}));
            const float a = std::max({0.85f * std::exp(-seam / 6.0f), 0.8f * std::exp(-ring / 4.0f),
                                      0.9f * std::exp(-eye / 3.5f)});
            if (a < 0.01f || q.y > 256.0f) continue;
            c.Blend(int(o.x) + x, int(o.y) + y,
                    Mix(kDoorLight, Rgb(0xffffff), std::clamp(a - 0.4f, 0.0f, 1.0f)), a);
        }
}

// Frame 4: the portal's runes lit.
void GreatDoorRunes(Canvas& c, Vec2 o) {
    for (const auto& [at, kind] : PortalRunes()) {
        Glow(c, o + at, 16.0f, WithAlpha(kDoorLight, 0.7f));
        PortalRune(c, o + at, kind, 2.2f, Rgb(0xe8f6ff));
    }
    Glow(c, o + Vec2{128.0f, 74.0f}, 18.0f, WithAlpha(kDoorLight, 0.9f));
    Dot(c, o + Vec2{128.0f, 74.0f}, 5.0f, Rgb(0xffffff));
}

// Frame 5: the halo over the whole door, with faint rays from its middle.
void GreatDoorHalo(Canvas& c, Vec2 o) {
    const Vec2 m{128.0f, 150.0f};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Vec2 q{x + 0.5f, y + 0.5f};
            const Vec2 d = q - m;
            const float r = Length(d) / 128.0f;
            if (r >= 1.0f) continue;
            const float ang = std::atan2(d.y, d.x);
            const float rays = 0.5f + 0.5f * std::pow(std::fabs(std::sin(ang * 6.0f + 0.4f)), 8.0f);
            const float fall = (1.0f - r) * (1.0f - r);
            const float a = std::clamp(fall * (0.35f + 0.45f * rays), 0.0f, 1.0f);
            c.Blend(int(o.x) + x, int(o.y) + y, kDoorLight, a);
        }
}

void PaintMainDoor(Canvas& c) {
    auto cell = [](int k) { return Vec2{float((k % 2) * 256), float((k / 2) * 256)}; };
    // Each cell keeps its last row clear, so the filtering of the cell below
    // picks up nothing of this one (the floor hides that row anyway).
    auto clip = [&](int k) {
        c.SetClip({int(cell(k).x), int(cell(k).y), int(cell(k).x) + 256, int(cell(k).y) + 255});
    };
    clip(0), GreatDoorOpen(c, cell(0));
    clip(1), GreatDoorSlab(c, cell(1));
    GreatDoorCracks(c, cell(2), false);
    clip(3), GreatDoorSeamGlow(c, cell(3));
    clip(4), GreatDoorRunes(c, cell(4));
    clip(5), GreatDoorHalo(c, cell(5));
    GreatDoorCracks(c, cell(6), true);
    c.ResetClip();
}

// ------------------------------------------------------------- the door frames

// The door tile's place in a frame cell: its floor, the middle of its column.
constexpr float kFloor = 158.7f, kMidX = 128.0f;

enum class FrameStyle { Timber, Mossy, Ice, Temple, Hell, Flesh, Metal, Gold };

struct FrameLook {
    FrameStyle style;
    Color stone, inside;
    uint32_t seed;
};

const FrameLook kFrameLooks[] = {
    {FrameStyle::Timber, Rgb(0x8a6038), Rgb(0x120c08), 701},
    {FrameStyle::Mossy, Rgb(0x6e7a5a), Rgb(0x0e120a), 703},
    {FrameStyle::Ice, Rgb(0xa8d8f0), Rgb(0x0c1a2a), 705},
    {FrameStyle::Temple, Rgb(0xb89868), Rgb(0x140e08), 707},
    {FrameStyle::Hell, Rgb(0x5a3a36), Rgb(0x1a0604), 709},
    {FrameStyle::Flesh, Rgb(0xc87a78), Rgb(0x2a0a0c), 711},
    {FrameStyle::Metal, Rgb(0x7c8894), Rgb(0x0a0e14), 713},
    {FrameStyle::Gold, Rgb(0xd8b040), Rgb(0x181006), 715},
};

// The opening of an arched frame: upright sides up to 100, a round head.
float ArchOpening(Vec2 q) {
    return std::min(SdBox(q, {kMidX, (100.0f + kFloor) * 0.5f}, {42.0f, (kFloor - 100.0f) * 0.5f}),
                    SdCircle(q, {kMidX, 100.0f}, 42.0f));
}
float SquareOpening(Vec2 q) {
    return SdBox(q, {kMidX, (62.0f + kFloor) * 0.5f}, {42.0f, (kFloor - 62.0f) * 0.5f});
}

// The dark way through the door, lit a little from the far side at an
// entrance (the way the explorer came from).
template <class Opening>
void DoorWay(Canvas& c, Vec2 o, Opening opening, const FrameLook& look, bool entrance) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    c.Fill(
        cell, [&](Vec2 p) { return opening(p - o) - 1.0f; },
        [&](Vec2 p, float) {
            const Vec2 q = p - o;
            const float side = std::clamp(std::fabs(q.x - kMidX) / 42.0f, 0.0f, 1.0f);
            Color col = Darker(look.inside, 0.5f * side);
            if (entrance)
                col = Mix(col, Lighter(look.inside, 0.25f), 0.5f * (1.0f - side) * (q.y - 60.0f) / 100.0f);
            return col;
        });
}

// A frame's body filled with its material and outlined.
template <class Body, class Material>
void FrameBody(Canvas& c, Vec2 o, Body body, Material material) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    c.Shape(
        cell, [&](Vec2 p) { return body(p - o); }, Rgb(0x808080), 3.5f, Ink());
    c.Fill(
        cell, [&](Vec2 p) { return body(p - o) + 3.5f; },
        [&](Vec2 p, float d) { return material(p - o, d); });
}

void TimberFrame(Canvas& c, Vec2 o, const FrameLook& look, bool entrance) {
    DoorWay(c, o, SquareOpening, look, entrance);
    auto wood = [&](Vec2 q, float d, bool across) {
        const float grain =
            Fbm(look.seed, across ? q.x / 40.0f : q.x / 3.0f, across ? q.y / 3.0f : q.y / 40.0f, 4);
        Color col = Mix(Darker(look.stone, 0.3f), Lighter(look.stone, 0.12f), grain);
        if (d > -4.0f) col = Lighter(col, 0.12f);
        return col;
    };
    // The posts, standing on the floor; the beam across their heads.
    for (float x : {kMidX - 54.0f, kMidX + 54.0f})
        FrameBody(
            c, o,
            [&](Vec2 q) {
                return SdBox(q, {x, 112.0f}, {12.0f, 54.0f}, 2.0f);
            },
            [&](Vec2 q, float d) { return wood(q, d, false); });
    FrameBody(
        c, o,
        [&](Vec2 q) {
            return SdBox(q, {kMidX, 56.0f}, {80.0f, 12.0f}, 2.0f);
        },
        [&](Vec2 q, float d) { return wood(q, d, true); });
    // Braces in the corners and the bolts through the beam.
    for (float s : {-1.0f, 1.0f}) {
        Limb(c, o + Vec2{kMidX + s * 44.0f, 88.0f}, o + Vec2{kMidX + s * 20.0f, 68.0f}, 4.0f,
             Darker(look.stone, 0.1f), 2.5f);
        Ball(c, o + Vec2{kMidX + s * 54.0f, 56.0f}, 3.5f, Rgb(0x6a6a70), 1.5f);
    }
    if (!entrance) {
        // The exit's lamp hangs from the beam.
        Line(c, o + Vec2{kMidX + 30.0f, 68.0f}, o + Vec2{kMidX + 30.0f, 80.0f}, 1.2f, Ink());
        Glow(c, o + Vec2{kMidX + 30.0f, 88.0f}, 26.0f, Rgb(0xffc060, 0.5f));
        RoundBox(c, o + Vec2{kMidX + 30.0f, 88.0f}, {5.0f, 7.0f}, 2.0f, Rgb(0xffe8a0), 1.5f);
    } else {
        // The entrance's beam carries a worn board.
        RoundBox(c, o + Vec2{kMidX, 34.0f}, {22.0f, 9.0f}, 2.0f, Lighter(look.stone, 0.15f), 2.5f);
        Line(c, o + Vec2{kMidX - 14.0f, 34.0f}, o + Vec2{kMidX + 14.0f, 34.0f}, 1.2f,
             Darker(look.stone, 0.5f));
    }
}

// The arched frames: jambs round the opening, a lintel over the head.
float ArchBody(Vec2 q, float thick) {
    const float body = std::min(ArchOpening(q) - thick, SdBox(q, {kMidX, 44.0f + thick * 0.3f},
                                                              {42.0f + thick + 12.0f, 12.0f}, 3.0f));
    const float plinths =
        std::min(SdBox(q, {kMidX - 42.0f - thick * 0.5f, kFloor - 8.0f}, {thick * 0.5f + 6.0f, 9.0f}, 2.0f),
                 SdBox(q, {kMidX + 42.0f + thick * 0.5f, kFloor - 8.0f}, {thick * 0.5f + 6.0f, 9.0f}, 2.0f));
    const float cut = std::max(std::min(body, plinths), q.y - kFloor - 10.0f);
    return std::max(cut, -ArchOpening(q));
}

void ArchFrame(Canvas& c, Vec2 o, const FrameLook& look, bool entrance) {
    DoorWay(c, o, ArchOpening, look, entrance);
    const float thick = look.style == FrameStyle::Flesh ? 30.0f : 24.0f;
    FrameBody(
        c, o, [&](Vec2 q) { return ArchBody(q, thick); },
        [&](Vec2 q, float d) {
            Color col = Stone(look.seed, q, 18.0f, look.stone);
            const float rim = ArchOpening(q);
            switch (look.style) {
                case FrameStyle::Ice:
                    col = Mix(look.stone, Rgb(0xf0fbff), 0.3f * Fbm(look.seed, q.x / 12.0f, q.y / 30.0f, 3));
                    if (std::fmod(q.x + q.y * 0.6f, 37.0f) < 2.0f)
                        col = Lighter(col, 0.4f);  // streaks of shine
                    break;
                case FrameStyle::Flesh: {
                    const float n = Fbm(look.seed, q.x / 10.0f, q.y / 10.0f, 3);
                    col = Mix(Darker(look.stone, 0.25f), Lighter(look.stone, 0.15f), n);
                    if (std::fabs(std::fmod(Length(q - Vec2{kMidX, 100.0f}) + 200.0f, 12.0f) - 6.0f) < 1.0f)
                        col = Darker(col, 0.2f);  // folds round the mouth
                    break;
                }
                case FrameStyle::Metal: {
                    col = Mix(Darker(look.stone, 0.2f), Lighter(look.stone, 0.1f),
                              std::clamp((200.0f - q.y) / 200.0f, 0.0f, 1.0f));
                    if (std::fmod(q.y, 30.0f) < 1.5f) col = Darker(col, 0.4f);  // plate seams
                    break;
                }
                case FrameStyle::Gold: {
                    const float sheen = 0.5f + 0.5f * std::sin((q.x - q.y) * 0.05f);
                    col = Mix(Darker(look.stone, 0.3f), Lighter(look.stone, 0.35f),
                              sheen * 0.7f + 0.3f * Fbm(look.seed, q.x / 8.0f, q.y / 8.0f, 2));
                    break;
                }
                default: {
                    // Squared blocks; the head's stones run round it.
                    const Vec2 h = q - Vec2{kMidX, 100.0f};
                    bool seam;
                    if (q.y < 100.0f && Length(h) < 42.0f + thick)
                        seam = std::fmod(std::atan2(h.y, h.x) + 7.0f * kPi, kPi / 5.0f) < 0.04f;
                    else
                        seam = std::fmod(q.y, 22.0f) < 2.0f ||
                               std::fmod(q.x + (int(q.y / 22.0f) % 2) * 11.0f, 26.0f) < 1.8f;
                    if (seam) col = Darker(col, 0.45f);
                    break;
                }
            }
            if (d > -4.0f) col = Lighter(col, 0.15f);
            col = Darker(col, 0.35f * std::exp(-std::max(rim, 0.0f) / 6.0f));
            return col;
        });
    const Vec2 key = o + Vec2{kMidX, 50.0f};
    switch (look.style) {
        case FrameStyle::Mossy:
            // Moss over the lintel and vines hanging down the jambs.
            for (int i = 0; i < 9; ++i)
                Ball(c, o + Vec2{kMidX - 64.0f + 16.0f * i, 34.0f + 4.0f * HashUnit(look.seed, i)},
                     7.0f + 3.0f * HashUnit(look.seed, i, 1),
                     Mix(Rgb(0x3a7a2a), Rgb(0x5aa03a), HashUnit(look.seed, i, 2)), 2.0f);
            for (float x : {kMidX - 60.0f, kMidX + 58.0f, kMidX - 20.0f}) {
                const float len = x == kMidX - 20.0f ? 40.0f : 80.0f + 20.0f * HashUnit(look.seed, int(x));
                Vec2 prev = o + Vec2{x, 40.0f};
                for (int k = 1; k <= 8; ++k) {
                    const Vec2 next = o + Vec2{x + 4.0f * std::sin(k * 1.3f + x), 40.0f + len * k / 8.0f};
                    Limb(c, prev, next, 1.8f, Rgb(0x2e6a22), 1.0f);
                    if (k % 2 == 0)
                        TurnedOval(c, next + Vec2{k % 4 ? 5.0f : -5.0f, 0.0f}, {5.0f, 2.5f},
                                   k % 4 ? 0.5f : -0.5f, Rgb(0x58a838), 1.0f);
                    prev = next;
                }
            }
            if (!entrance) Ball(c, key, 9.0f, Rgb(0xd8cc9a), 2.5f);  // a carved face in the keystone
            break;
        case FrameStyle::Ice:
            // Icicles from the head of the arch and the lintel.
            for (int i = 0; i < 7; ++i) {
                const float x = kMidX - 48.0f + 16.0f * i, len = 10.0f + 16.0f * HashUnit(look.seed, i);
                Poly(c,
                     {o + Vec2{x - 4.0f, 52.0f}, o + Vec2{x + 4.0f, 52.0f}, o + Vec2{x + 0.5f, 52.0f + len}},
                     Rgb(0xdaf2ff), 1.5f);
            }
            Glow(c, key, 20.0f, Rgb(0xc8f0ff, entrance ? 0.4f : 0.7f));
            break;
        case FrameStyle::Temple:
            // A stepped cap over the lintel and a carved eye; the exit gets a gold band.
            RoundBox(c, o + Vec2{kMidX, 28.0f}, {58.0f, 6.0f}, 1.5f, Lighter(look.stone, 0.1f), 2.5f);
            RoundBox(c, o + Vec2{kMidX, 19.0f}, {36.0f, 5.0f}, 1.5f, Lighter(look.stone, 0.15f), 2.5f);
            Oval(c, key, {12.0f, 6.0f}, Darker(look.stone, 0.4f), 2.0f);
            Dot(c, key, 3.5f, Ink());
            if (!entrance)
                Line(c, o + Vec2{kMidX - 62.0f, 58.0f}, o + Vec2{kMidX + 62.0f, 58.0f}, 2.0f, Rgb(0xe0b840));
            break;
        case FrameStyle::Hell: {
            // Skulls along the lintel, embers glowing up from the threshold.
            for (int i = -2; i <= 2; ++i) {
                const Vec2 at = o + Vec2{kMidX + i * 22.0f, 40.0f};
                Ball(c, at, 8.0f, Rgb(0xd8ccb0), 2.0f);
                Dot(c, at + Vec2{-3.0f, 0.5f}, 2.2f, entrance ? Ink() : Rgb(0xff5020));
                Dot(c, at + Vec2{3.0f, 0.5f}, 2.2f, entrance ? Ink() : Rgb(0xff5020));
            }
            Glow(c, o + Vec2{kMidX, kFloor - 10.0f}, 44.0f, Rgb(0xff4010, 0.45f));
            break;
        }
        case FrameStyle::Flesh:
            // Teeth round the mouth.
            for (int i = 0; i < 11; ++i) {
                const float a = kPi + kPi * (i + 0.5f) / 11.0f;
                const Vec2 base = o + Vec2{kMidX, 100.0f} + Vec2{std::cos(a), std::sin(a)} * 44.0f;
                const Vec2 tip = o + Vec2{kMidX, 100.0f} + Vec2{std::cos(a), std::sin(a)} * 33.0f;
                Taper(c, base, tip, 4.0f, 0.8f, Rgb(0xf0e8d0), 1.2f);
            }
            for (float s : {-1.0f, 1.0f})
                for (int i = 0; i < 3; ++i) {
                    const Vec2 base = o + Vec2{kMidX + s * 44.0f, 110.0f + 18.0f * i};
                    Taper(c, base, base + Vec2{-s * 10.0f, 2.0f}, 4.0f, 0.8f, Rgb(0xf0e8d0), 1.2f);
                }
            break;
        case FrameStyle::Metal:
            // Rivets down the jambs and a light strip over the head.
            for (float s : {-1.0f, 1.0f})
                for (int i = 0; i < 5; ++i)
                    Dot(c, o + Vec2{kMidX + s * 56.0f, 70.0f + 18.0f * i}, 2.5f, Rgb(0x3a4048));
            RoundBox(c, o + Vec2{kMidX, 44.0f}, {30.0f, 4.0f}, 2.0f, entrance ? Rgb(0x40e0a0) : Rgb(0xe04040),
                     1.5f);
            Glow(c, o + Vec2{kMidX, 44.0f}, 36.0f, entrance ? Rgb(0x40e0a0, 0.5f) : Rgb(0xff5050, 0.5f));
            break;
        case FrameStyle::Gold:
            // Gems set in the lintel.
            for (int i = -2; i <= 2; ++i)
                Ball(c, o + Vec2{kMidX + i * 20.0f, 44.0f}, 5.0f, i % 2 ? Rgb(0x30b060) : Rgb(0xd03040),
                     1.5f);
            Glow(c, key, 26.0f, Rgb(0xfff0b0, 0.4f));
            break;
        default:
            break;
    }
}

void PaintDoorFrames(Canvas& c) {
    for (int frame = 0; frame < 16; ++frame) {
        const Vec2 o{float((frame % 4) * 256), float((frame / 4) * 256)};
        const FrameLook& look = kFrameLooks[frame / 2];
        const bool entrance = frame % 2 == 1;
        c.SetClip({int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256});
        if (look.style == FrameStyle::Timber)
            TimberFrame(c, o, look, entrance);
        else
            ArchFrame(c, o, look, entrance);
        c.ResetClip();
    }
}

}  // namespace

bool PaintDoorArt(const TextureFile& file, Canvas& canvas) {
    if (file.name == "maindoor.png") {
        PaintMainDoor(canvas);
        return true;
    }
    if (file.name == "TU_exitdoors.png") {
        PaintDoorFrames(canvas);
        return true;
    }
    return false;
}

}  // namespace datagen
