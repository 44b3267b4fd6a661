// The menu screens' own pieces: the two stone frames of the help and options
// backdrop (rock around a clear opening, so the screen behind shows), the pad
// picture of the controls page with a leader from each button toward its
// label, the ink sketches of the places on the profile and in the journal,
// and the character selection's room: a back wall with four doorways, the
// ledges and beams in front of it, the doorway's lit recess, the slatted
// shutter that rolls up when a player joins, the sill under a doorway and the
// picture of a locked character; the title band and the guide bar of the
// menus; the main menu's two stone guardians, the ground before its door and
// the cave walls at the screen's edges; its arch, the round door in its
// frame of five parts, the passage behind it, the dust curtains, the sign on
// its chains and the spears that point at the chosen line.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

const Color kStone = Rgb(0x7a6e60);
const Color kStoneDark = Rgb(0x3a322a);

Color StoneAt(uint32_t seed, float x, float y, float scale, Color base) {
    const float n = Fbm(seed, x / scale, y / scale, 5);
    const float crack = std::fabs(Fbm(seed + 5, x / (scale * 1.6f), y / (scale * 1.6f), 3) - 0.5f);
    Color c = Mix(Darker(base, 0.35f), Lighter(base, 0.12f), n);
    return Mix(Darker(base, 0.6f), c, std::clamp(crack * 12.0f, 0.0f, 1.0f));
}

// Rock over the whole sheet but for a ragged rounded opening in its middle;
// the rim of the opening is lit and outlined.
void PaintStoneFrame(Canvas& c, float openW, float openH, uint32_t seed) {
    const float w = float(c.Width()), h = float(c.Height());
    const Vec2 centre{w * 0.5f, h * 0.5f};
    const Vec2 half{w * openW * 0.5f, h * openH * 0.5f};
    const float round = std::min(half.x, half.y) * 0.35f;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float angle = std::atan2(p.y - centre.y, p.x - centre.x);
            const float ragged = (Fbm(seed + 1, angle * 4.0f + 10.0f, 0.5f, 4) - 0.5f) * w * 0.08f;
            const float d = SdBox(p, centre, half, round) + ragged;
            if (d < -1.0f) continue;
            const float cover = std::clamp(d + 1.0f, 0.0f, 1.0f);
            Color col = StoneAt(seed, p.x, p.y, w * 0.05f, kStone);
            const float rim = std::exp(-d / (w * 0.02f));
            const float lit = std::clamp(0.5f - (p.y - centre.y) / h, 0.0f, 1.0f);
            col = Mix(col, Lighter(kStone, 0.3f), 0.45f * rim * lit);
            col = Darker(col, std::clamp(d / (w * 0.25f), 0.0f, 0.55f));
            if (d < 4.0f) col = Ink();
            c.Blend(x, y, col, cover);
        }
}

// ------------------------------------------------------------- the pad

// Where the controls page puts the labels, in the picture's 0..1 square (the
// picture stands 6.8 wide at screen (11.25, 5.54)).
float LabelV(float screenY) {
    return (screenY - (5.54f - 3.4f)) / 6.8f;
}

void PaintController(Canvas& c) {
    const float s = float(c.Width());
    auto P = [&](float u, float v) { return Vec2{u * s, v * s}; };
    const float o = s * 0.008f + 1.0f;
    const Color body = Rgb(0x4a4e58), bodyLight = Rgb(0x6a707c), trim = Rgb(0x2a2c32);
    // Shoulders and triggers behind the body.
    for (float side : {-1.0f, 1.0f}) {
        const float u = 0.5f + side * 0.3f;
        RoundBox(c, P(u, LabelV(3.13f) + 0.04f), {s * 0.1f, s * 0.055f}, s * 0.04f, trim, o);
        RoundBox(c, P(u, LabelV(4.06f) + 0.03f), {s * 0.13f, s * 0.035f}, s * 0.03f, bodyLight, o);
    }
    // The body with its two grips.
    c.Shape(
        {0, 0, c.Width(), c.Height()},
        [&](Vec2 p) {
            const float core = SdBox(p, P(0.5f, 0.5f), {s * 0.33f, s * 0.12f}, s * 0.1f);
            const float left = SdCircle(p, P(0.25f, 0.6f), s * 0.15f);
            const float right = SdCircle(p, P(0.75f, 0.6f), s * 0.15f);
            const float gripL = SdSegment(p, P(0.25f, 0.6f), P(0.2f, 0.74f), s * 0.1f);
            const float gripR = SdSegment(p, P(0.75f, 0.6f), P(0.8f, 0.74f), s * 0.1f);
            return std::min({core, left, right, gripL, gripR});
        },
        body, o, Ink());
    // Left stick and the cross.
    Ball(c, P(0.27f, LabelV(4.99f) + 0.05f), s * 0.065f, trim, o);
    Ball(c, P(0.27f, LabelV(4.99f) + 0.05f), s * 0.045f, Rgb(0x7a808c), o * 0.6f);
    const Vec2 cross = P(0.38f, 0.62f);
    RoundBox(c, cross, {s * 0.055f, s * 0.018f}, 2, trim, o * 0.7f);
    RoundBox(c, cross, {s * 0.018f, s * 0.055f}, 2, trim, o * 0.7f);
    Ball(c, P(0.62f, 0.64f), s * 0.05f, trim, o);
    Ball(c, P(0.62f, 0.64f), s * 0.034f, Rgb(0x7a808c), o * 0.6f);
    // Face buttons.
    struct Button {
        Vec2 at;
        Color colour;
        float labelY;
    };
    const Button buttons[] = {{P(0.75f, 0.44f), Rgb(0xe0c030), 4.99f},   // Y
                              {P(0.83f, 0.51f), Rgb(0xd03a30), 5.92f},   // B
                              {P(0.75f, 0.58f), Rgb(0x3ab040), 6.85f},   // A
                              {P(0.67f, 0.51f), Rgb(0x3a70d8), 7.78f}};  // X
    // Leaders from each control toward its label, drawn first so the
    // buttons sit on them.
    const Color lead = Rgb(0xe8dcc0, 0.85f);
    auto Leader = [&](Vec2 from, float labelY, bool toRight) {
        const Vec2 edge = P(toRight ? 0.99f : 0.01f, LabelV(labelY));
        const Vec2 bend{from.x + (toRight ? 1 : -1) * std::fabs(edge.y - from.y) * 0.3f, edge.y};
        Line(c, from, bend, s * 0.004f, lead);
        Line(c, bend, edge, s * 0.004f, lead);
        Dot(c, edge, s * 0.008f, lead);
    };
    for (const Button& b : buttons) Leader(b.at, b.labelY, true);
    Leader(P(0.8f, LabelV(4.06f) + 0.03f), 4.06f, true);    // RB
    Leader(P(0.8f, LabelV(3.13f) + 0.04f), 3.13f, true);    // RT
    Leader(P(0.2f, LabelV(4.06f) + 0.03f), 4.06f, false);   // LB
    Leader(P(0.2f, LabelV(3.13f) + 0.04f), 3.13f, false);   // LT
    Leader(P(0.27f, LabelV(4.99f) + 0.05f), 4.99f, false);  // the stick moves
    for (const Button& b : buttons) {
        Ball(c, b.at, s * 0.036f, b.colour, o);
        Dot(c, b.at + Vec2{-s * 0.01f, -s * 0.012f}, s * 0.01f, Rgb(0xffffff, 0.6f));
    }
    // Start and back.
    RoundBox(c, P(0.45f, 0.47f), {s * 0.025f, s * 0.012f}, 3, trim, o * 0.6f);
    RoundBox(c, P(0.55f, 0.47f), {s * 0.025f, s * 0.012f}, 3, trim, o * 0.6f);
    // A sheen along the top of the body.
    Glow(c, P(0.5f, 0.42f), s * 0.22f, Rgb(0xffffff, 0.12f));
}

// ------------------------------------------------------------- sketches

struct Sketch {
    Canvas& c;
    CellArea a;
    Vec2 At(float u, float v) const { return {a.x + u * a.w, a.y + v * a.h}; }
    float S() const { return std::min(a.w, a.h); }
};

Color SketchInk(float alpha = 0.85f) {
    return Rgb(0x3a2a1a, alpha);
}

void Stroke(const Sketch& k, float u0, float v0, float u1, float v1, float width = 1.6f) {
    Line(k.c, k.At(u0, v0), k.At(u1, v1), width, SketchInk());
}

// A wavering ink line through points.
void Path(const Sketch& k, const std::vector<Vec2>& uv, float width = 1.6f) {
    for (size_t i = 1; i < uv.size(); ++i) Stroke(k, uv[i - 1].x, uv[i - 1].y, uv[i].x, uv[i].y, width);
}

// Cave floors and a ceiling, shared by the underground places.
void CaveSection(const Sketch& k, uint32_t seed) {
    std::vector<Vec2> ceiling, floor;
    for (int i = 0; i <= 10; ++i) {
        const float u = 0.1f + 0.08f * i;
        ceiling.push_back({u, 0.22f + 0.06f * HashUnit(seed, i)});
        floor.push_back({u, 0.8f - 0.06f * HashUnit(seed, i, 1)});
    }
    Path(k, ceiling, 2.0f);
    Path(k, floor, 2.0f);
    // A ledge and a ladder down to the floor.
    Stroke(k, 0.55f, 0.52f, 0.78f, 0.52f, 2.0f);
    Stroke(k, 0.6f, 0.52f, 0.6f, 0.76f);
    Stroke(k, 0.64f, 0.52f, 0.64f, 0.76f);
    for (int r = 0; r < 4; ++r) Stroke(k, 0.6f, 0.57f + r * 0.055f, 0.64f, 0.57f + r * 0.055f, 1.2f);
}

void Motif(const Sketch& k, int index) {
    switch (index) {
        case 0:  // the mines: props under the ceiling, a cart
            CaveSection(k, 11);
            for (float u : {0.22f, 0.42f}) {
                Stroke(k, u, 0.3f, u, 0.76f, 2.0f);
                Stroke(k, u - 0.04f, 0.3f, u + 0.06f, 0.3f, 2.0f);
            }
            Stroke(k, 0.26f, 0.66f, 0.38f, 0.66f);
            Stroke(k, 0.27f, 0.66f, 0.29f, 0.74f);
            Stroke(k, 0.37f, 0.66f, 0.35f, 0.74f);
            Stroke(k, 0.29f, 0.74f, 0.35f, 0.74f);
            break;
        case 1:  // the jungle: trees and hanging vines
            Path(k, {{0.08f, 0.82f}, {0.3f, 0.78f}, {0.55f, 0.82f}, {0.92f, 0.78f}}, 2.0f);
            for (float u : {0.22f, 0.5f, 0.78f}) {
                Stroke(k, u, 0.8f, u, 0.42f, 2.2f);
                for (int b = 0; b < 5; ++b) {
                    const float a = kPi * (0.15f + 0.175f * b);
                    Stroke(k, u, 0.42f, u + 0.09f * std::cos(a), 0.42f - 0.16f * std::sin(a));
                }
            }
            for (float u : {0.35f, 0.64f}) Path(k, {{u, 0.12f}, {u + 0.02f, 0.3f}, {u - 0.01f, 0.5f}});
            break;
        case 2:  // the ice caves: icicles and blocks
            CaveSection(k, 23);
            for (int i = 0; i < 7; ++i) {
                const float u = 0.16f + 0.1f * i;
                Path(k, {{u - 0.025f, 0.26f}, {u, 0.42f + 0.05f * (i % 2)}, {u + 0.025f, 0.26f}});
            }
            Path(k, {{0.2f, 0.8f}, {0.2f, 0.64f}, {0.34f, 0.64f}, {0.34f, 0.8f}});
            break;
        case 3:  // the temple: a stepped pyramid
            for (int step = 0; step < 4; ++step) {
                const float half = 0.36f - 0.08f * step, v = 0.8f - 0.12f * step;
                Path(
                    k,
                    {{0.5f - half, v}, {0.5f - half, v - 0.12f}, {0.5f + half, v - 0.12f}, {0.5f + half, v}});
            }
            Path(k, {{0.46f, 0.32f}, {0.46f, 0.24f}, {0.54f, 0.24f}, {0.54f, 0.32f}});
            Stroke(k, 0.06f, 0.8f, 0.94f, 0.8f, 2.0f);
            break;
        case 4:  // the underworld: flames over a lake of fire
            Path(k, {{0.08f, 0.72f}, {0.3f, 0.76f}, {0.55f, 0.7f}, {0.92f, 0.74f}}, 2.0f);
            for (int i = 0; i < 6; ++i) {
                const float u = 0.14f + 0.14f * i, top = 0.4f + 0.08f * (i % 3);
                Path(k, {{u - 0.04f, 0.72f},
                         {u - 0.02f, top + 0.1f},
                         {u, top},
                         {u + 0.03f, top + 0.12f},
                         {u + 0.04f, 0.72f}});
            }
            break;
        case 5:  // the worm: a round tunnel of flesh
            for (int ring = 0; ring < 3; ++ring) {
                std::vector<Vec2> loop;
                for (int i = 0; i <= 16; ++i) {
                    const float a = i * kPi / 8, r = 0.12f + 0.08f * ring;
                    loop.push_back({0.5f + r * std::cos(a), 0.5f + r * 1.6f * std::sin(a)});
                }
                Path(k, loop);
            }
            break;
        case 8: {  // the mothership in the ice
            CaveSection(k, 31);
            std::vector<Vec2> hull;
            for (int i = 0; i <= 12; ++i) {
                const float a = kPi * i / 12;
                hull.push_back({0.36f + 0.16f * std::cos(a), 0.5f - 0.1f * std::sin(a)});
            }
            Path(k, hull);
            Stroke(k, 0.18f, 0.5f, 0.54f, 0.5f, 2.0f);
            break;
        }
        case 6:  // the black market: tents
            for (float u : {0.28f, 0.62f})
                Path(k, {{u - 0.14f, 0.78f}, {u, 0.42f}, {u + 0.14f, 0.78f}, {u - 0.14f, 0.78f}});
            Stroke(k, 0.06f, 0.78f, 0.94f, 0.78f, 2.0f);
            break;
        case 7:  // the haunted castle
            Path(k,
                 {{0.24f, 0.8f},
                  {0.24f, 0.36f},
                  {0.32f, 0.36f},
                  {0.32f, 0.44f},
                  {0.4f, 0.44f},
                  {0.4f, 0.36f},
                  {0.6f, 0.36f},
                  {0.6f, 0.44f},
                  {0.68f, 0.44f},
                  {0.68f, 0.36f},
                  {0.76f, 0.36f},
                  {0.76f, 0.8f}},
                 2.0f);
            Path(k, {{0.46f, 0.8f}, {0.46f, 0.62f}, {0.54f, 0.62f}, {0.54f, 0.8f}});
            break;
        default: {  // 9, the city of gold: domes and spires
            for (float u : {0.3f, 0.5f, 0.7f}) {
                std::vector<Vec2> dome;
                for (int i = 0; i <= 8; ++i) {
                    const float a = kPi * i / 8;
                    dome.push_back({u + 0.08f * std::cos(a), 0.62f - 0.14f * std::sin(a)});
                }
                Path(k, dome);
                Stroke(k, u, 0.48f, u, 0.36f);
                Stroke(k, u - 0.08f, 0.62f, u - 0.08f, 0.8f);
                Stroke(k, u + 0.08f, 0.62f, u + 0.08f, 0.8f);
            }
            Stroke(k, 0.08f, 0.8f, 0.92f, 0.8f, 2.0f);
            break;
        }
    }
}

// The journal's sketch of each place by its cell: the five areas, the worm,
// the black market, the haunted castle, the mothership and the city of gold.
// No other cell is drawn.
constexpr int kPlaceSketches = 10;

void PaintLevelSketches(const TextureFile& file, Canvas& c) {
    PaintInterface(file, c);  // the parchment cards
    const Grid& g = file.grids.front();
    const int cols = file.width / g.cellWidth, rows = file.height / g.cellHeight;
    for (int cell = 0; cell < cols * rows; ++cell) {
        const CellArea a{float((cell % cols) * g.cellWidth), float((cell / cols) * g.cellHeight),
                         float(g.cellWidth), float(g.cellHeight)};
        if (cell >= kPlaceSketches) {
            for (int y = int(a.y); y < int(a.y + a.h); ++y)
                for (int x = int(a.x); x < int(a.x + a.w); ++x) c.Set(x, y, Color{0, 0, 0, 0});
            continue;
        }
        c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        Motif(Sketch{c, a}, cell);
        c.ResetClip();
    }
}

// ------------------------------------------------------------- character selection

// The doorways of the room, in screen units (20 x 11.25, y down) of the
// 20 x 12 layers centred on the menu camera: each slot's anchor, where its
// figure stands. A doorway's floor is just under the standing figure's feet.
struct Doorway {
    float x, y;
};
constexpr Doorway kDoorways[] = {{4.75f, 4.35f}, {14.4f, 4.6f}, {4.85f, 8.02f}, {14.5f, 8.02f}};
constexpr float kDoorHalfW = 1.3f, kDoorFloor = 0.95f, kDoorTop = 1.85f;

// The arch of a doorway (negative inside), in layer units.
float DoorwaySdf(Vec2 p, const Doorway& d) {
    const float archY = d.y - kDoorTop + kDoorHalfW;
    const float box =
        SdBox(p, {d.x, (archY + d.y + kDoorFloor) * 0.5f}, {kDoorHalfW, (d.y + kDoorFloor - archY) * 0.5f});
    return std::min(box, SdCircle(p, {d.x, archY}, kDoorHalfW));
}

// The ledge in front of a doorway: its top is the doorway's floor.
float LedgeSdf(Vec2 p, const Doorway& d) {
    return SdBox(p, {d.x, d.y + kDoorFloor + 0.2f}, {2.2f, 0.2f}, 0.06f);
}

float NearestDoorway(Vec2 p) {
    float d = 1e9f;
    for (const Doorway& w : kDoorways) d = std::min(d, DoorwaySdf(p, w));
    return d;
}

// Paints one 1024-pixel cell of the room sheet that a layer of layerW x layerH
// units shows, pixel by pixel from a function of the layer point: the colour
// and coverage of the piece there (coverage 0 leaves it clear).
template <class Piece>
void PaintLayerCell(Canvas& c, int cellX, int cellY, int size, float layerW, float layerH, Piece piece) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The layer is centred on the screen's middle (10, 5.625 + 0.3).
            const Vec2 p{10.0f + ((x + 0.5f) / size - 0.5f) * layerW,
                         5.925f + ((y + 0.5f) / size - 0.5f) * layerH};
            float cover = 0.0f;
            const Color col = piece(p, cover);
            if (cover > 0.0f) c.Blend(cellX + x, cellY + y, col, std::min(cover, 1.0f));
        }
}

// Coverage of a shape's edge from its distance in layer units at a scale of
// about 51 pixels a unit.
float Edge(float d) {
    return std::clamp(0.5f - d * 51.0f, 0.0f, 1.0f);
}

void PaintCharSelectRoom(Canvas& c) {
    const int size = 1024;
    const Color brick = Rgb(0x6a5e50);
    // Frame 3, the back wall: dressed stone blocks, four arched doorways cut
    // through it and a dark shaft down the middle where the figures drop.
    PaintLayerCell(c, size, size, size, 20.0f, 12.0f, [&](Vec2 p, float& cover) {
        const float door = NearestDoorway(p);
        if (door < -0.02f) return Color{};
        const float row = std::floor(p.y / 0.75f);
        const float joinX = std::fabs(std::fmod(p.x + (int(row) % 2) * 0.7f + 100.0f, 1.4f) - 0.7f);
        const float joinY = std::fabs(std::fmod(p.y + 100.0f, 0.75f) - 0.375f);
        Color col = StoneAt(217, p.x * 51, p.y * 51, 40.0f, brick);
        if (joinX > 0.66f || joinY > 0.35f) col = Darker(col, 0.45f);
        const float shaft = std::fabs(p.x - 10.0f) - 0.9f;
        if (shaft < 0.0f) col = Mix(Rgb(0x0c0806), col, 0.15f);
        // Soot around each doorway and its outline.
        col = Darker(col, 0.35f * std::exp(-std::max(door, 0.0f) * 3.0f));
        if (door < 0.08f) col = Ink();
        cover = std::clamp((door + 0.02f) * 51.0f + 0.5f, 0.0f, 1.0f);
        return col;
    });
    // Frame 2, the upper storey: a beam over the upper doorways (the rolled-up
    // shutters sit behind it) and the ledges the upper figures stand on.
    PaintLayerCell(c, 0, size, size, 20.0f, 12.0f, [&](Vec2 p, float& cover) {
        const float beam = SdBox(p, {10.0f, 2.55f}, {9.6f, 0.38f}, 0.08f);
        const float ledges = std::min(LedgeSdf(p, kDoorways[0]), LedgeSdf(p, kDoorways[1]));
        const float d = std::min(beam, ledges);
        cover = Edge(d);
        if (cover <= 0.0f) return Color{};
        Color col = StoneAt(219, p.x * 51, p.y * 51, 30.0f, Rgb(0x8a7a64));
        if (d > -0.05f)
            col = Ink();
        else if (d > -0.1f)
            col = Lighter(col, 0.2f);
        return col;
    });
    // Frame 1, the front (23.5 x 14.1): the beam between the storeys, the floor
    // ledges of the lower doorways and rough rock closing the room's sides.
    PaintLayerCell(c, size, 0, size, 23.5f, 14.1f, [&](Vec2 p, float& cover) {
        const float beam = SdBox(p, {10.0f, 6.2f}, {9.8f, 0.3f}, 0.08f);
        const float ledges = std::min(LedgeSdf(p, kDoorways[2]), LedgeSdf(p, kDoorways[3]));
        const float rag = (Fbm(227, p.y * 0.9f, 0.5f, 4) - 0.5f) * 0.8f;
        const float sides = std::min(p.x - (-0.6f + rag), (20.6f + rag) - p.x);  // positive inside the room
        const float top = (Fbm(229, p.x * 0.7f, 1.5f, 4) - 0.5f) * 0.5f + 0.55f - p.y;
        const float rock = std::max(-sides, top) < 0 ? std::min(sides, -top) : -std::max(-sides, top);
        const float d = std::min({beam, ledges, rock});
        cover = Edge(d);
        if (cover <= 0.0f) return Color{};
        Color col = d == rock ? StoneAt(231, p.x * 51, p.y * 51, 60.0f, Rgb(0x4a4036))
                              : StoneAt(233, p.x * 51, p.y * 51, 30.0f, Rgb(0x8a7a64));
        if (d > -0.05f)
            col = Ink();
        else if (d > -0.1f)
            col = Lighter(col, 0.18f);
        return col;
    });
    // The 160-pixel cell 0: a locked character, a dark figure under a padlock.
    const CellArea locked{0, 0, 160, 160};
    Ball(c, {80, 46}, 22, Rgb(0x1c1a20), 3);
    RoundBox(c, {80, 108}, {26, 36}, 12, Rgb(0x1c1a20), 3);
    RoundBox(c, {80, 98}, {18, 14}, 4, Rgb(0xc8a040), 3);
    c.Shape(
        {50, 60, 110, 100},
        [](Vec2 p) {
            return std::fabs(SdCircle(p, {80, 84}, 12)) - 3.0f + std::max(0.0f, p.y - 86) * 10;
        },
        Rgb(0xb0b4bc), 2, Ink());
    Dot(c, {80, 98}, 4, Ink());
    (void)locked;
    // The 320 x 160 cell 6: the sill under a doorway, a worn stone step along
    // the foot of the cell.
    RoundBox(c, {160, 160 + 146}, {130, 12}, 5, Rgb(0x8a7a64), 3);
    Line(c, {44, 160 + 138}, {276, 160 + 138}, 1.5f, Rgb(0xb8a88c));
}

// charselectdoor.png: cell 0 the doorway's recess behind the figure (dark,
// lit by a lamp inside), cell 1 the slatted shutter that rolls up into the top
// of the doorway (its foot, the part that stays in view, is an iron bar).
void PaintCharSelectDoor(Canvas& c) {
    const float s = float(c.Height());
    c.Shape(
        {0, 0, int(s), int(s)},
        [&](Vec2 p) {
            return SdBox(p, {s * 0.5f, s * 0.5f}, {s * 0.37f, s * 0.45f}, s * 0.1f);
        },
        Rgb(0x1a120c), 3, Ink());
    Glow(c, {s * 0.5f, s * 0.42f}, s * 0.36f, Rgb(0xffb050, 0.45f));
    Glow(c, {s * 0.5f, s * 0.3f}, s * 0.08f, Rgb(0xfff0c0, 0.9f));
    RoundBox(c, {s * 0.5f, s * 0.9f}, {s * 0.37f, s * 0.04f}, 3, Rgb(0x3a2c20), 2);
    const float x0 = s + s * 0.12f, x1 = 2 * s - s * 0.12f;
    for (int slat = 0; slat < 9; ++slat) {
        const float y = s * (0.04f + 0.095f * slat);
        RoundBox(c, {(x0 + x1) * 0.5f, y + s * 0.045f}, {(x1 - x0) * 0.5f, s * 0.042f}, 3,
                 Mix(Rgb(0x7a5432), Rgb(0x5a3c22), HashUnit(218, slat)), 2.5f);
        Line(c, {x0 + 8, y + s * 0.07f}, {x1 - 8, y + s * 0.07f}, 1.2f, Rgb(0x2a1a10, 0.6f));
    }
    RoundBox(c, {(x0 + x1) * 0.5f, s * 0.93f}, {(x1 - x0) * 0.5f + 4, s * 0.05f}, 4, Rgb(0x5a5c64), 3);
    for (float u : {0.3f, 0.7f}) Dot(c, {x0 + (x1 - x0) * u, s * 0.93f}, 5, Rgb(0xb0b4bc));
}

// ------------------------------------------------- the menus' two bars

// charselectbars.png, two 1024 x 128 cells drawn 2 tiles high. Cell 0, the
// title band across the top of the screen (17.6 wide, its top edge just above
// the screen): a carved stone lintel whose plain face, low in the cell where
// the title stands, is bound in bronze at its ends. Cell 1, the bar along the
// foot of the screen (16 wide): a stone sill with one long dark groove the
// guide texts sit in, nothing in the groove that a text could cover.
void PaintMenuBars(Canvas& c) {
    const float w = float(c.Width());
    const Color bronze = Rgb(0xa8803c), bronzeDark = Rgb(0x5a4020);
    // The band's lintel, a little higher than the cell's middle as the title is.
    const float bandTop = 0.0f, bandY = bandTop + 70.0f;
    c.SetClip({0, int(bandTop), c.Width(), int(bandTop) + 128});
    c.Shape(
        {8, int(bandTop) + 4, c.Width() - 8, int(bandTop) + 124},
        [&](Vec2 p) {
            // The face swells a little toward its middle, like a worked stone.
            const float swell = 6.0f * std::sin(std::clamp(p.x / w, 0.0f, 1.0f) * kPi);
            return SdBox(p, {w * 0.5f, bandY}, {w * 0.5f - 14.0f, 46.0f + swell}, 16.0f);
        },
        kStone, 3.0f, Ink());
    c.Fill(
        {0, int(bandTop), c.Width(), int(bandTop) + 128},
        [&](Vec2 p) {
            return SdBox(p, {w * 0.5f, bandY}, {w * 0.5f - 18.0f, 42.0f}, 13.0f);
        },
        [&](Vec2 p, float d) {
            Color col = StoneAt(219, p.x, p.y, 40.0f, kStone);
            // A worn face: lighter toward the top edge, a carved rule under it.
            col = Mix(col, Lighter(kStone, 0.25f),
                      std::clamp((bandY - 20.0f - p.y) / 30.0f, 0.0f, 1.0f) * 0.4f);
            if (std::fabs(p.y - (bandY + 30.0f)) < 1.5f && std::fabs(p.x - w * 0.5f) < w * 0.42f)
                col = Darker(col, 0.35f);
            if (d > -4.0f) col = Lighter(col, 0.15f);
            return col;
        });
    for (float x : {34.0f, w - 34.0f}) {
        RoundBox(c, {x, bandY}, {22.0f, 48.0f}, 6.0f, bronze, 2.5f);
        for (float y : {bandY - 28.0f, bandY, bandY + 28.0f})
            Ball(c, {x, y}, 6.0f, Lighter(bronze, 0.3f), 1.5f);
        Line(c, {x - 18.0f, bandY - 46.0f}, {x - 18.0f, bandY + 46.0f}, 1.5f, bronzeDark);
    }
    c.ResetClip();

    // The sill: a bevelled stone bar and its groove, where the guides stand.
    const float sillTop = 128.0f, sillY = sillTop + 60.0f;
    c.SetClip({0, int(sillTop), c.Width(), int(sillTop) + 128});
    c.Shape(
        {6, int(sillTop) + 2, c.Width() - 6, int(sillTop) + 126},
        [&](Vec2 p) {
            return SdBox(p, {w * 0.5f, sillY + 4.0f}, {w * 0.5f - 10.0f, 58.0f}, 18.0f);
        },
        kStone, 3.0f, Ink());
    c.Fill(
        {0, int(sillTop), c.Width(), int(sillTop) + 128},
        [&](Vec2 p) {
            return SdBox(p, {w * 0.5f, sillY + 4.0f}, {w * 0.5f - 14.0f, 54.0f}, 15.0f);
        },
        [&](Vec2 p, float d) {
            Color col = StoneAt(221, p.x, p.y, 40.0f, kStone);
            if (d > -5.0f && p.y < sillY) col = Lighter(col, 0.2f);
            return col;
        });
    c.Shape(
        {40, int(sillY) - 40, c.Width() - 40, int(sillY) + 40},
        [&](Vec2 p) {
            return SdBox(p, {w * 0.5f, sillY}, {w * 0.5f - 52.0f, 28.0f}, 12.0f);
        },
        kStoneDark, 2.0f, Ink(), -0.4f);
    c.Fill(
        {0, int(sillTop), c.Width(), int(sillTop) + 128},
        [&](Vec2 p) {
            return SdBox(p, {w * 0.5f, sillY}, {w * 0.5f - 56.0f, 24.0f}, 10.0f);
        },
        [&](Vec2 p, float) {
            // The groove's floor, darkest at its top where the lip shades it.
            const Color deep = Rgb(0x221c18);
            return Mix(deep, Darker(kStoneDark, 0.25f),
                       std::clamp((p.y - (sillY - 24.0f)) / 48.0f, 0.0f, 1.0f));
        });
    // Bronze caps on the sill's two ends, outside the groove.
    for (float x : {24.0f, w - 24.0f}) {
        RoundBox(c, {x, sillY + 4.0f}, {12.0f, 40.0f}, 5.0f, bronze, 2.0f);
        Ball(c, {x, sillY - 10.0f}, 4.5f, Lighter(bronze, 0.3f), 1.2f);
        Ball(c, {x, sillY + 26.0f}, 4.5f, Lighter(bronze, 0.3f), 1.2f);
    }
    c.ResetClip();
}

// ------------------------------------------------- the doorway's guardians

// One stone guardian in the 512 x 768 cell at (0, 0), 73 pixels a tile: it
// stands on a plinth at the cell's foot, a little toward the doorway on its
// right, robed, its hands folded on its chest, a staff on the door side and a
// fan of carved feathers over its mask; its eyes keep a faint ember.
void PaintGuardian(Canvas& c) {
    const float cx = 290.0f;
    const Color stone = Rgb(0x8e8270), stoneLight = Rgb(0xaa9e8a), stoneDeep = Rgb(0x5e5448);
    c.SetClip({0, 0, 512, 768});
    // The plinth and its cap.
    RoundBox(c, {cx, 712.0f}, {176.0f, 56.0f}, 10.0f, stoneDeep, 4.0f);
    RoundBox(c, {cx, 648.0f}, {192.0f, 16.0f}, 5.0f, stoneLight, 3.5f);
    // The staff behind the body, on the door side.
    Limb(c, {cx + 118.0f, 118.0f}, {cx + 118.0f, 630.0f}, 11.0f, Rgb(0x6a5a46), 3.0f);
    c.Shape(
        BoundsOf({cx + 118.0f, 60.0f}, {cx + 118.0f, 130.0f}, 30.0f),
        [&](Vec2 p) {
            const Vec2 pts[] = {
                {cx + 118.0f, 52.0f}, {cx + 142.0f, 112.0f}, {cx + 118.0f, 134.0f}, {cx + 94.0f, 112.0f}};
            return SdPolygon(p, pts, 4);
        },
        stoneLight, 3.0f, Ink());
    // The robe, wider at its hem, with its folds.
    const std::vector<Vec2> robe{
        {cx - 92.0f, 300.0f}, {cx + 92.0f, 300.0f}, {cx + 128.0f, 634.0f}, {cx - 128.0f, 634.0f}};
    Poly(c, robe, stone, 4.0f);
    for (int i = -2; i <= 2; ++i)
        Line(c, {cx + i * 30.0f, 470.0f}, {cx + i * 40.0f, 628.0f}, 2.0f, WithAlpha(stoneDeep, 0.8f));
    RoundBox(c, {cx, 462.0f}, {104.0f, 12.0f}, 4.0f, stoneDeep, 2.5f);  // the belt
    // The arms folded over the chest and the hands on each other.
    Limb(c, {cx - 86.0f, 322.0f}, {cx - 70.0f, 420.0f}, 30.0f, stone, 3.0f);
    Limb(c, {cx + 86.0f, 322.0f}, {cx + 70.0f, 420.0f}, 30.0f, stone, 3.0f);
    Limb(c, {cx - 70.0f, 420.0f}, {cx + 20.0f, 404.0f}, 26.0f, stoneLight, 3.0f);
    Limb(c, {cx + 70.0f, 420.0f}, {cx - 10.0f, 430.0f}, 26.0f, stoneLight, 3.0f);
    // The collar, the mask and the fan of feathers over it.
    RoundBox(c, {cx, 300.0f}, {108.0f, 20.0f}, 8.0f, stoneLight, 3.0f);
    for (int k = 0; k < 7; ++k) {
        const float a = -kPi / 2 + (k - 3) * 0.28f;
        Taper(c, {cx, 200.0f}, Polar({cx, 200.0f}, a, 170.0f), 14.0f, 30.0f, k % 2 ? stone : stoneLight,
              3.0f);
    }
    RoundBox(c, {cx, 222.0f}, {68.0f, 76.0f}, 22.0f, stoneLight, 4.0f);
    RoundBox(c, {cx, 246.0f}, {12.0f, 26.0f}, 5.0f, stone, 2.0f);           // the nose
    Line(c, {cx - 30.0f, 280.0f}, {cx + 30.0f, 280.0f}, 3.0f, Ink(0.85f));  // the mouth
    for (float side : {-1.0f, 1.0f}) {
        Oval(c, {cx + side * 30.0f, 208.0f}, {20.0f, 10.0f}, Rgb(0x1a120c), 2.0f);
        Glow(c, {cx + side * 30.0f, 208.0f}, 18.0f, Rgb(0xffa040, 0.8f));
        Dot(c, {cx + side * 30.0f, 208.0f}, 4.0f, Rgb(0xffd080));
    }
    c.ResetClip();
    // Weather the stone: grain and cracks over everything but the outlines and
    // the embers of the eyes.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 512; ++x) {
            const Color col = c.Get(x, y);
            if (col.a < 0.02f) continue;
            const float lum = 0.3f * col.r + 0.59f * col.g + 0.11f * col.b;
            if (lum < 0.15f || col.r > col.b + 0.3f) continue;
            const float grain = Fbm(502, x / 26.0f, y / 26.0f, 4);
            Color weathered = Scale(col, 0.84f + 0.3f * grain);
            if (std::fabs(Fbm(503, x / 90.0f, y / 90.0f, 3) - 0.5f) < 0.01f)
                weathered = Darker(weathered, 0.3f);
            weathered.a = col.a;
            c.Set(x, y, weathered);
        }
}

// mainmenu_cavesides.png, two 256 x 768 cells drawn 6 x 12 tiles at the
// screen's two edges, the nearest layer of the scene: the cave's own rock
// closing in from the side, its ragged inner edge caught by the doorway's
// glow, the rest of the cell open. Cell 0 is the left wall, cell 1 the right
// (the left one mirrored).
void PaintCaveSides(Canvas& c) {
    const float w = 256.0f, h = 768.0f;
    for (int y = 0; y < int(h); ++y) {
        const float v = (y + 0.5f) / h;
        // The inner edge, in cell pixels from the outer side: deep bays and
        // bulges, reaching furthest in at the top and the foot.
        const float edge = w * (0.3f + 0.12f * std::pow(std::fabs(v - 0.45f) * 2.0f, 2.0f) +
                                0.16f * (Fbm(505, v * 5.0f, 0.5f, 4) - 0.5f));
        for (int x = 0; x < int(w); ++x) {
            const float d = (x + 0.5f) - edge;  // negative inside the rock
            if (d > 1.0f) continue;
            Color col = StoneAt(505, float(x), float(y), 34.0f, Rgb(0x3c3026));
            col = Darker(col, std::clamp(-d / (w * 0.35f), 0.0f, 0.6f));
            const float rim = std::exp(d / 10.0f);
            col = Mix(col, Rgb(0x9a7448), 0.55f * rim);
            if (d > -4.0f) col = Ink();
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            c.Blend(x, y, col, cover);
            c.Blend(511 - x, y, col, cover);
        }
    }
}

// mainmenu_statuesanddirt.png: the two guardians that flank the doorway (the
// 512 x 768 cells 0 and 1, the right one the left one mirrored so both face
// the door) and, in the 1024 x 256 cell 3 under them, the ground in front of
// the door (16 x 4 tiles, its top edge about 1.1 tiles under the cell's top,
// rising toward both ends where the guardians stand).
void PaintStatuesAndDirt(Canvas& c) {
    PaintGuardian(c);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 512; ++x) c.Set(1023 - x, y, c.Get(x, y));
    const float top = 768.0f;
    c.SetClip({0, int(top), 1024, 1024});
    c.Fill(
        {0, int(top), 1024, 1024},
        [&](Vec2 p) {
            const float u = p.x / 1024.0f;
            const float rise = 30.0f * std::pow(std::fabs(u - 0.5f) * 2.0f, 2.0f);
            const float lumps = (Fbm(504, p.x / 90.0f, 0.5f, 4) - 0.5f) * 26.0f;
            return (top + 72.0f - rise + lumps) - p.y;
        },
        [&](Vec2 p, float d) {
            const float depth = std::clamp(-d / 120.0f, 0.0f, 1.0f);
            Color col = Mix(Rgb(0x7a6246), Rgb(0x3a2c20), depth);
            col = Mix(col, Darker(col, 0.4f), Fbm(505, p.x / 14.0f, p.y / 14.0f, 3) * 0.6f);
            if (d > -5.0f)
                col = Ink();
            else if (d > -12.0f)
                col = Lighter(col, 0.2f);
            return col;
        });
    for (int k = 0; k < 40; ++k) {
        const float x = 20.0f + HashUnit(506, k) * 984.0f;
        const float y = top + 96.0f + HashUnit(507, k) * 140.0f;
        const float r = 5.0f + HashUnit(508, k) * 11.0f;
        Oval(c, {x, y}, {r * 1.3f, r}, Mix(Rgb(0x8a7a66), Rgb(0x5a4c3e), HashUnit(509, k)), 2.0f);
    }
    c.ResetClip();
}

// ------------------------------------------------- the main menu's doorway

// The doorway's pieces share one place: the world tile (wx, wy) of the scene,
// y up, and its 64 pixels a tile. The round door stands at (10, 6) in a stone
// frame of five parts (its box from 6.7 to 13.3 across and 2.1 to 9.4 up, the
// door's round hole cut into it); each part is cut from the frame by the
// bearing from the door's middle that the part slides away along.
constexpr float kDoorX = 10.0f, kDoorY = 6.0f, kDoorHole = 2.3f, kDoorLeaf = 2.22f;

struct DoorPart {
    float x, y;      // where the part's 5 x 5 tile cell is centred in the scene
    float from, to;  // its bearing from the door's middle, radians
};

// The parts in the cell order of mainmenu_doorandrocks.png: 0 the upper left
// (it rises), 1 the upper right (slides right), 2 the sill under the door (it
// sinks with the door), 3 the lower left (slides left), 4 the lower right
// (sinks). Cell 5 is the door itself.
constexpr DoorPart kDoorParts[] = {{8.5f, 8.5f, 1.40f, 2.97f},
                                   {12.05f, 7.65f, -0.03f, 1.40f},
                                   {10.05f, 4.4f, 4.28f, 5.15f},
                                   {8.1f, 4.45f, 2.97f, 4.28f},
                                   {11.65f, 4.45f, 5.15f, 6.25f}};

// The frame's distance field in tiles, negative inside the part: the box less
// the hole, within the part's bearings, with a narrow seam at each side.
float DoorPartDistance(Vec2 w, const DoorPart& part) {
    const Vec2 d = w - Vec2{kDoorX, kDoorY};
    const float box = SdBox(w, {10.0f, 5.75f}, {3.3f, 3.65f}, 0.25f);
    const float hole = kDoorHole - Length(d);
    float a = std::atan2(d.y, d.x);
    const float mid = 0.5f * (part.from + part.to), half = 0.5f * (part.to - part.from);
    float off = a - mid;
    while (off > kPi) off -= 2 * kPi;
    while (off < -kPi) off += 2 * kPi;
    const float r = Length(d);
    const float side =
        std::fabs(off) < kPi / 2 + half ? r * std::sin(std::min(std::fabs(off) - half, kPi / 2)) : r;
    return std::max({box, hole, side + 0.04f});
}

Color WorkedStone(uint32_t seed, Vec2 p, float d, Color base) {
    Color col = StoneAt(seed, p.x, p.y, 36.0f, base);
    if (d > -6.0f) col = Lighter(col, 0.18f);  // the worn arris
    return col;
}

// mainmenu_doorandrocks.png, 320 x 320 cells drawn 5 x 5 tiles: the five
// parts of the frame (cells 0 to 4, which close around the door), the round
// door (cell 5, a carved stone wheel with a glaring face: the scene starts it
// upside down and turns it upright before the door opens) and three curtains
// of falling dust (cells 6 to 8, drawn faint and leaning in front of it).
void PaintDoorAndRocks(Canvas& c) {
    const Color frameStone = Rgb(0x8a7c68), wheelStone = Rgb(0x9a8c74);
    for (int k = 0; k < 5; ++k) {
        const DoorPart& part = kDoorParts[k];
        const float cx = float((k % 3) * 320), cy = float((k / 3) * 320);
        auto world = [&](Vec2 p) {
            return Vec2{part.x + (p.x - cx - 160.0f) / 64.0f, part.y - (p.y - cy - 160.0f) / 64.0f};
        };
        auto sdf = [&](Vec2 p) { return DoorPartDistance(world(p), part) * 64.0f; };
        const Box cell{int(cx), int(cy), int(cx) + 320, int(cy) + 320};
        c.SetClip(cell);
        c.Shape(cell, sdf, frameStone, 4.0f, Ink());
        c.Fill(
            cell, [&](Vec2 p) { return sdf(p) + 4.0f; },
            [&](Vec2 p, float d) {
                const Vec2 w = world(p);
                Color col = WorkedStone(510 + k, {w.x * 64.0f, w.y * 64.0f}, d, frameStone);
                // The rim of the hole is shadowed; rows of carved notches run around it.
                const float r = Length(w - Vec2{kDoorX, kDoorY});
                if (r < kDoorHole + 0.22f) col = Darker(col, 0.35f);
                const float ang = std::atan2(w.y - kDoorY, w.x - kDoorX);
                if (r > kDoorHole + 0.45f && r < kDoorHole + 0.62f && std::fmod(ang + 7.0f, 0.26f) < 0.1f)
                    col = Darker(col, 0.45f);
                return col;
            });
        c.ResetClip();
    }

    // Cell 5: the door wheel, centred in its cell.
    {
        const Vec2 m{800.0f, 480.0f};
        const float r = kDoorLeaf * 64.0f;
        c.SetClip({640, 320, 960, 640});
        Ball(c, m, r, wheelStone, 4.0f);
        c.Fill(
            BoundsOf(m, m, r), [&](Vec2 p) { return SdCircle(p, m, r - 4.0f); },
            [&](Vec2 p, float d) {
                Color col = WorkedStone(516, p, d, wheelStone);
                const float q = Length(p - m);
                if (std::fabs(q - (r - 18.0f)) < 3.0f) col = Darker(col, 0.4f);  // the carved rim
                if (q > r - 15.0f) col = Lighter(col, 0.08f);
                // Rays between the rim and the face.
                const float ang = std::atan2(p.y - m.y, p.x - m.x);
                if (q > 84.0f && q < r - 24.0f && std::fmod(ang + 7.0f, kPi / 8) < 0.05f)
                    col = Darker(col, 0.4f);
                return col;
            });
        // The face: a raised round, brows, hollow eyes, the nose and a bared mouth.
        Ball(c, m, 80.0f, Lighter(wheelStone, 0.08f), 3.0f);
        for (float s : {-1.0f, 1.0f}) {
            Poly(c, {m + Vec2{s * 10.0f, -30.0f}, m + Vec2{s * 56.0f, -42.0f}, m + Vec2{s * 50.0f, -28.0f}},
                 Darker(wheelStone, 0.2f), 2.5f);
            Oval(c, m + Vec2{s * 30.0f, -14.0f}, {15.0f, 10.0f}, Rgb(0x22180f), 2.5f);
            Dot(c, m + Vec2{s * 30.0f, -14.0f}, 4.0f, Rgb(0xd8a050));
        }
        Poly(c, {m + Vec2{0.0f, -12.0f}, m + Vec2{-12.0f, 18.0f}, m + Vec2{12.0f, 18.0f}},
             Darker(wheelStone, 0.1f), 2.5f);
        RoundBox(c, m + Vec2{0.0f, 44.0f}, {38.0f, 14.0f}, 6.0f, Rgb(0x2a1e14), 2.5f);
        for (int t = -3; t <= 3; ++t)
            Line(c, m + Vec2{t * 10.0f, 31.0f}, m + Vec2{t * 10.0f, 57.0f}, 1.5f,
                 WithAlpha(Lighter(wheelStone, 0.2f), 0.9f));
        c.ResetClip();
    }

    // Cells 6 to 8: curtains of dust, a soft band brightest in its middle and
    // fading out at both ends, with motes in it.
    for (int k = 0; k < 3; ++k) {
        const float x0 = float(k * 320), y0 = 640.0f;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x) {
                const float u = (x + 0.5f) / 320.0f, v = (y + 0.5f) / 320.0f;
                const float across = std::pow(std::sin(u * kPi), 2.0f);
                const float along = std::sin(v * kPi);
                const float streak = 0.65f + 0.35f * Fbm(520 + k, u * 9.0f, v * 1.5f, 3);
                c.Set(int(x0) + x, int(y0) + y,
                      Rgb(0xf0dcb0, std::clamp(across * along * streak, 0.0f, 1.0f)));
            }
        for (int i = 0; i < 30; ++i)
            Dot(c, {x0 + 60.0f + 200.0f * HashUnit(523 + k, i), y0 + 20.0f + 280.0f * HashUnit(526 + k, i)},
                1.5f + 2.0f * HashUnit(529 + k, i), Rgb(0xfff4d8));
    }
}

// mainmenu_arch.png, one 1024 x 512 picture drawn 16 x 8 tiles from 2 to 18
// across and 4.25 to 12.25 up: the carved stone arch around the door, its
// jambs of squared blocks, the ring of wedge stones over the opening and a
// keystone with a carved eye; the opening is left clear down to the ground,
// its edge lit by the dust light from the door.
void PaintMainMenuArch(Canvas& c) {
    const Color stone = Rgb(0x84766a);
    const Vec2 spring{512.0f, 250.0f};  // where the opening's curve springs from
    auto outer = [&](Vec2 p) {
        const float body = SdBox(p, {512.0f, 400.0f}, {350.0f, 150.0f}, 0.0f);
        const float crown = SdEllipse(p, {512.0f, 262.0f}, {350.0f, 250.0f});
        return std::min(body, crown);
    };
    auto opening = [&](Vec2 p) {
        const float jambs = SdBox(p, {512.0f, 420.0f}, {212.0f, 170.0f}, 0.0f);
        const float curve = SdEllipse(p, spring, {212.0f, 78.0f});
        return std::min(jambs, curve);
    };
    auto arch = [&](Vec2 p) { return std::max(outer(p), -opening(p)); };
    c.Shape({0, 0, 1024, 512}, arch, stone, 5.0f, Ink());
    c.Fill(
        {0, 0, 1024, 512}, [&](Vec2 p) { return arch(p) + 5.0f; },
        [&](Vec2 p, float d) {
            Color col = StoneAt(530, p.x, p.y, 40.0f, stone);
            const Vec2 q = p - spring;
            const float inner = opening(p);  // how far out from the opening
            bool seam = false;
            if (p.y < spring.y + 10.0f || Length(Vec2{q.x, q.y * 2.7f}) < 420.0f) {
                // Wedge stones around the curve: seams along the bearings.
                const float ang = std::atan2(q.y, q.x);
                seam = std::fmod(ang + 7.0f * kPi, kPi / 9.0f) < 0.012f;
            } else {
                // The jambs' squared blocks, each course offset from the last.
                const int course = int(p.y / 64.0f);
                const float shift = course % 2 ? 40.0f : 0.0f;
                seam =
                    std::fmod(p.y, 64.0f) < 3.0f || std::fmod(std::fabs(p.x - 512.0f) + shift, 80.0f) < 3.0f;
            }
            if (seam) col = Darker(col, 0.5f);
            // Light from the door on the opening's edge, shade toward the outer edge.
            col = Mix(col, Rgb(0xc8a070), 0.4f * std::exp(-std::max(inner, 0.0f) / 18.0f));
            col = Darker(col, std::clamp((d + 60.0f) / 60.0f, 0.0f, 1.0f) * 0.25f);
            return col;
        });
    // The keystone over the crown, proud of the wall, with its carved eye.
    const Vec2 key{512.0f, 132.0f};
    Poly(c,
         {key + Vec2{-52.0f, -92.0f}, key + Vec2{52.0f, -92.0f}, key + Vec2{34.0f, 46.0f},
          key + Vec2{-34.0f, 46.0f}},
         Lighter(stone, 0.12f), 4.0f);
    Oval(c, key + Vec2{0.0f, -26.0f}, {30.0f, 15.0f}, Darker(stone, 0.45f), 3.0f);
    Ball(c, key + Vec2{0.0f, -26.0f}, 9.0f, Rgb(0x2a1c10), 2.0f);
    Glow(c, key + Vec2{0.0f, -26.0f}, 12.0f, Rgb(0xffb050, 0.7f));
    Line(c, key + Vec2{-26.0f, 6.0f}, key + Vec2{26.0f, 6.0f}, 2.0f, Darker(stone, 0.5f));
    Line(c, key + Vec2{-20.0f, 20.0f}, key + Vec2{20.0f, 20.0f}, 2.0f, Darker(stone, 0.5f));
}

// mainmenu_doorback.png, one 512 x 512 picture drawn 8.2 x 8 tiles behind the
// door: the passage beyond it, a tunnel of rough rock running away from the
// doorway into the dark, lit from the cave at its mouth and by a faint warm
// glow from deep inside; it shows as the frame's parts slide away. It is kept
// dark so that it reads as an opening and the menu's words stand out on it.
void PaintDoorBack(Canvas& c) {
    const Vec2 far{256.0f, 290.0f};  // where the tunnel runs out of sight
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const Vec2 q{p.x - far.x, p.y - far.y};
            // The tunnel's cross-section: an arch, flatter at the floor.
            const float ax = std::fabs(q.x), ay = q.y > 0.0f ? q.y * 1.6f : -q.y * 1.1f;
            const float r = std::pow(std::pow(ax, 3.0f) + std::pow(ay, 3.0f), 1.0f / 3.0f) + 1.0f;
            // Tunnel coordinates: around the section, and how far in (1 / r).
            const float around = std::atan2(q.y, q.x) / (2.0f * kPi) * 512.0f;
            const float in = 9000.0f / r;
            Color col = StoneAt(541, around * 1.5f, in, 26.0f, Rgb(0x4a3e32));
            // Light from the cave behind the player falls off quickly inside.
            const float lit = std::clamp((r - 40.0f) / 260.0f, 0.0f, 1.0f);
            col = Darker(col, 0.92f - 0.62f * std::pow(lit, 0.8f));
            // The floor of the passage is a little lighter where light lands.
            if (q.y > 0.0f && ay > ax) col = Lighter(col, 0.05f * lit);
            // The far end: black, with a faint warm glow from below.
            const float deep = std::clamp(1.0f - r / 120.0f, 0.0f, 1.0f);
            col = Mix(col, Rgb(0x0c0806), std::pow(deep, 0.7f));
            const float glow = std::exp(-Length(Vec2{q.x, (q.y - 24.0f) * 1.4f}) / 38.0f);
            col = Mix(col, Rgb(0xb06024), 0.3f * glow);
            c.Set(x, y, col);
        }
}

// mainmenu_chainsign.png: the menu's sign board (384 x 128 cells 0 and 2 of
// the board grid, drawn 6 x 2 tiles: a plank of boards bound with iron, its
// face left plain for the menu's heading) and the chain it hangs from (the
// 128 x 256 cell 3, drawn 2 x 4 tiles over the sign's ends, its links from
// the cell's top down to the board's middle).
void PaintChainSign(Canvas& c) {
    const Color wood = Rgb(0x8a5a32), iron = Rgb(0x5a5a60);
    for (int k : {0, 2}) {
        const float y0 = float(k * 128);
        c.SetClip({0, int(y0), 384, int(y0) + 128});
        RoundBox(c, {192.0f, y0 + 66.0f}, {180.0f, 52.0f}, 8.0f, wood, 4.0f);
        c.Fill(
            {0, int(y0), 384, int(y0) + 128},
            [&](Vec2 p) {
                return SdBox(p, {192.0f, y0 + 66.0f}, {176.0f, 48.0f}, 6.0f);
            },
            [&](Vec2 p, float d) {
                Color col =
                    Mix(Darker(wood, 0.25f), Lighter(wood, 0.12f), Fbm(550 + k, p.x / 90.0f, p.y / 6.0f, 4));
                if (std::fabs(p.y - (y0 + 66.0f)) < 1.5f) col = Darker(col, 0.45f);  // between the boards
                if (d > -5.0f) col = Darker(col, 0.2f);
                return col;
            });
        // Iron bands at the ends where the chains hold it, with their nails.
        for (float x : {64.0f, 320.0f}) {
            RoundBox(c, {x, y0 + 66.0f}, {14.0f, 50.0f}, 3.0f, iron, 2.5f);
            for (float dy : {-30.0f, 0.0f, 30.0f}) Dot(c, {x, y0 + 66.0f + dy}, 3.5f, Rgb(0xa0a0a8));
        }
        c.ResetClip();
    }
    // The chain: oval links turned alternately, the last one through the band.
    c.SetClip({384, 0, 512, 256});
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{448.0f, 12.0f + i * 20.0f};
        if (i % 2 == 0)
            c.Shape(
                BoundsOf(at, at, 14.0f),
                [=](Vec2 p) {
                    return std::fabs(SdEllipse(p, at, {8.0f, 13.0f})) - 2.5f;
                },
                iron, 2.0f, Ink());
        else
            RoundBox(c, at, {3.0f, 13.0f}, 2.5f, Lighter(iron, 0.15f), 2.0f);
    }
    c.ResetClip();
}

// mainmenu_menuspear.png: the spear that points at the chosen line (the
// 512 x 64 cell 0, drawn 8 x 1 tiles, its head at the cell's right end: the
// scene mirrors the spears of the right side) and, in the 64 x 64 cells 8 to
// 15, the charm that swings under the spear's head: red feathers on a bound
// cord (8), blue ones (9) and now and then a small skull (10), a tooth (11),
// a bone (12), a shell (13), a bead string (14) or a green feather (15).
void PaintMenuSpear(Canvas& c) {
    c.SetClip({0, 0, 512, 64});
    Limb(c, {8.0f, 32.0f}, {420.0f, 32.0f}, 5.0f, Rgb(0x8a6238), 2.5f);
    for (float x : {60.0f, 200.0f, 400.0f}) RoundBox(c, {x, 32.0f}, {9.0f, 7.5f}, 2.0f, Rgb(0xc8a868), 2.0f);
    Poly(c, {{404.0f, 32.0f}, {440.0f, 14.0f}, {508.0f, 32.0f}, {440.0f, 50.0f}}, Rgb(0xb8b0a0), 3.0f);
    Line(c, {420.0f, 32.0f}, {500.0f, 32.0f}, 1.5f, Rgb(0x6a645a));
    c.ResetClip();
    for (int k = 8; k <= 15; ++k) {
        const float x0 = float((k % 8) * 64), y0 = 64.0f;
        const Vec2 top{x0 + 32.0f, y0 + 6.0f};
        c.SetClip({int(x0), int(y0), int(x0) + 64, int(y0) + 64});
        Line(c, top, top + Vec2{0.0f, 18.0f}, 1.5f, Ink());
        RoundBox(c, top + Vec2{0.0f, 4.0f}, {5.0f, 4.0f}, 1.5f, Rgb(0xc8a868), 1.5f);
        const Vec2 hang = top + Vec2{0.0f, 20.0f};
        if (k == 8 || k == 9 || k == 15) {
            const Color f = Rgb(k == 8 ? 0xd03828 : k == 9 ? 0x3060c0 : 0x40a040);
            for (int i = -1; i <= 1; ++i)
                TurnedOval(c, hang + Vec2{i * 7.0f, 16.0f}, {6.0f, 17.0f}, i * 0.25f,
                           i ? f : Lighter(f, 0.2f), 1.5f);
        } else if (k == 10) {
            Ball(c, hang + Vec2{0.0f, 12.0f}, 12.0f, Rgb(0xe8e0c8), 2.0f);
            for (float s : {-1.0f, 1.0f}) Dot(c, hang + Vec2{s * 5.0f, 11.0f}, 3.0f, Ink());
            RoundBox(c, hang + Vec2{0.0f, 24.0f}, {6.0f, 4.0f}, 1.5f, Rgb(0xe8e0c8), 1.5f);
        } else if (k == 11) {
            Taper(c, hang + Vec2{0.0f, 2.0f}, hang + Vec2{0.0f, 30.0f}, 8.0f, 2.0f, Rgb(0xf0ead8), 2.0f);
        } else if (k == 12) {
            Limb(c, hang + Vec2{0.0f, 6.0f}, hang + Vec2{0.0f, 30.0f}, 3.5f, Rgb(0xe8e0c8), 1.5f);
            for (float s : {-1.0f, 1.0f}) {
                Ball(c, hang + Vec2{s * 4.0f, 5.0f}, 4.5f, Rgb(0xe8e0c8), 1.5f);
                Ball(c, hang + Vec2{s * 4.0f, 31.0f}, 4.5f, Rgb(0xe8e0c8), 1.5f);
            }
        } else if (k == 13) {
            Oval(c, hang + Vec2{0.0f, 14.0f}, {11.0f, 13.0f}, Rgb(0xf0c8a8), 2.0f);
            for (int i = -2; i <= 2; ++i)
                Line(c, hang + Vec2{0.0f, 3.0f}, hang + Vec2{i * 4.5f, 24.0f}, 1.0f, Rgb(0xa07858));
        } else {
            for (int i = 0; i < 5; ++i)
                Ball(c, hang + Vec2{0.0f, 3.0f + i * 7.0f}, 3.5f, Rgb(i % 2 ? 0x40a0c0 : 0xe0c040), 1.2f);
        }
        c.ResetClip();
    }
}

}  // namespace

bool PaintMenuArt(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "stoneframe1.png") {
        PaintStoneFrame(canvas, 0.78f, 0.78f, 226);
    } else if (n == "stoneframe2.png") {
        PaintStoneFrame(canvas, 0.64f, 0.64f, 227);
    } else if (n == "controller.png") {
        PaintController(canvas);
    } else if (n == "levelsketch.png") {
        PaintLevelSketches(file, canvas);
    } else if (n == "charselectbg.png") {
        PaintCharSelectRoom(canvas);
    } else if (n == "charselectdoor.png") {
        PaintCharSelectDoor(canvas);
    } else if (n == "charselectbars.png") {
        PaintMenuBars(canvas);
    } else if (n == "mainmenu_statuesanddirt.png") {
        PaintStatuesAndDirt(canvas);
    } else if (n == "mainmenu_cavesides.png") {
        PaintCaveSides(canvas);
    } else if (n == "mainmenu_doorandrocks.png") {
        PaintDoorAndRocks(canvas);
    } else if (n == "mainmenu_arch.png") {
        PaintMainMenuArch(canvas);
    } else if (n == "mainmenu_doorback.png") {
        PaintDoorBack(canvas);
    } else if (n == "mainmenu_chainsign.png") {
        PaintChainSign(canvas);
    } else if (n == "mainmenu_menuspear.png") {
        PaintMenuSpear(canvas);
    } else {
        return false;
    }
    return true;
}

}  // namespace datagen
