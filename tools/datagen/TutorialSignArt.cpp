// The tutorial's sheet, read on two grids: in 512 x 256 cells the signs the
// tutorial rooms stand (weathered boards of three planks, each with a sketch
// of the explorer doing what its room teaches), in 256-pixel cells the two
// cave-wall paintings in ochre beside them (cells 10 and 11, in the board grid
// cell 5, which holds no board).
#include "tools/datagen/TutorialSignArt.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kBoardW = 512.0f, kBoardH = 256.0f;
constexpr float kFloor = 212.0f;  // the top of the sketched ground, in a board
const Color kWood = Rgb(0x8a6036), kBleached = Rgb(0xc9ab7c), kStone = Rgb(0x8c7c66);
const Color kRopeBrown = Rgb(0x8a5a2a);

// A board of three planks nailed on, grained and weathered, with a bleached
// panel the sketch is drawn on.
void Board(Canvas& c, Vec2 o, uint32_t seed) {
    const Vec2 m = o + Vec2{kBoardW / 2, kBoardH / 2};
    RoundBox(c, m, {kBoardW / 2 - 6, kBoardH / 2 - 6}, 10, kWood, 4.0f);
    const Box box{int(o.x) + 10, int(o.y) + 10, int(o.x + kBoardW) - 10, int(o.y + kBoardH) - 10};
    c.Fill(
        box,
        [&](Vec2 p) {
            return SdBox(p, m, {kBoardW / 2 - 10, kBoardH / 2 - 10}, 8);
        },
        [&](Vec2 p, float) {
            const float grain = Fbm(seed, (p.x - o.x) * 0.012f, (p.y - o.y) * 0.16f, 3);
            const float wear = Fbm(seed + 7, (p.x - o.x) * 0.02f, (p.y - o.y) * 0.02f, 3);
            Color wood = Scale(kWood, 0.8f + 0.4f * grain);
            wood = Mix(wood, kBleached, std::clamp((wear - 0.55f) * 2.5f, 0.0f, 0.6f));
            return wood;
        });
    for (float y : {kBoardH / 3, kBoardH * 2 / 3})
        Line(c, o + Vec2{12, y}, o + Vec2{kBoardW - 12, y}, 2.0f, Ink(0.7f));
    for (float x : {30.0f, kBoardW - 30})
        for (float y : {kBoardH / 6, kBoardH / 2, kBoardH * 5 / 6})
            Ball(c, o + Vec2{x, y}, 5.0f, Rgb(0x6a6a70), 1.5f);
    // The panel: scraped paler wood, its edge worn.
    const Vec2 pm = o + Vec2{kBoardW / 2, kBoardH / 2 + 2};
    const Vec2 ph{kBoardW / 2 - 52, kBoardH / 2 - 26};
    c.Fill(
        {int(pm.x - ph.x) - 2, int(pm.y - ph.y) - 2, int(pm.x + ph.x) + 2, int(pm.y + ph.y) + 2},
        [&](Vec2 p) { return SdBox(p, pm, ph, 14) + 6.0f * Fbm(seed + 3, p.x * 0.05f, p.y * 0.05f, 2); },
        [&](Vec2 p, float) {
            const float grain = Fbm(seed + 11, (p.x - o.x) * 0.01f, (p.y - o.y) * 0.2f, 3);
            return WithAlpha(Scale(kBleached, 0.9f + 0.2f * grain), 0.85f);
        });
}

void Ground(Canvas& c, Vec2 o, float from, float to, float top = kFloor) {
    const float bottom = kBoardH - 30;
    RoundBox(c, o + Vec2{(from + to) / 2, (top + bottom) / 2}, {(to - from) / 2, (bottom - top) / 2}, 5,
             kStone, 3.0f);
    for (float x = from + 30; x < to - 20; x += 60)
        Line(c, o + Vec2{x, top + 4}, o + Vec2{x + 8, std::min(bottom - 2, top + 14)}, 1.5f, Ink(0.45f));
}

void Block(Canvas& c, Vec2 centre, float half) {
    RoundBox(c, centre, {half, half}, 4, Lighter(kStone, 0.1f), 3.0f);
    Line(c, centre + Vec2{-half * 0.5f, -half * 0.2f}, centre + Vec2{half * 0.1f, half * 0.4f}, 1.5f,
         Ink(0.4f));
}

// A figure standing on the ground (lift raises it off), its box's left at x.
void Stand(Canvas& c, Vec2 o, Figure f, Pose pose, float x, float size, float lift = 0.0f,
           float floor = kFloor) {
    const char* sheet = f == Figure::Player ? "char_orange.png" : "monsters.png";
    // The sketches leave a margin under the feet: sink the box by it.
    const float feet = size * 0.07f;
    PaintCreature(c, sheet, f, pose, 0, 1, {o.x + x, o.y + floor - size - lift + feet, size, size});
}

// The whip's lash from the explorer's raised hand (a figure standing at x with
// the given size and lift) curving out to its crack at tip.
Vec2 Lash(Canvas& c, Vec2 o, float x, float size, float lift, Vec2 tip) {
    const Vec2 hand = o + Vec2{x + size * 0.52f, kFloor - lift - size * 0.78f};
    const Vec2 bend = hand + Vec2{(tip.x - hand.x) * 0.5f, -size * 0.25f};
    Vec2 last = hand;
    for (int i = 1; i <= 16; ++i) {
        const float t = float(i) / 16.0f;
        const Vec2 p = hand * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + tip * (t * t);
        Line(c, last, p, 3.2f - 1.6f * t, Rgb(0x5a3414));
        last = p;
    }
    return tip;
}

// A flight path: dots along a parabola from a to b, rising by height.
void Arc(Canvas& c, Vec2 a, Vec2 b, float height, Color ink = Ink(0.6f), float r = 3.5f) {
    for (int i = 1; i < 10; ++i) {
        const float t = float(i) / 10.0f;
        Dot(c, a + (b - a) * t + Vec2{0, -4.0f * height * t * (1.0f - t)}, r, ink);
    }
}

// The strokes of a whip's crack in front of a point.
void Crack(Canvas& c, Vec2 at) {
    for (float a : {-0.6f, 0.0f, 0.6f}) Line(c, Polar(at, a, 14), Polar(at, a, 34), 2.5f, Ink(0.55f));
}

// The bomb in flight, its fuse lit (the item's fuse tip lies at 53, 28 of its 80).
void Bomb(Canvas& c, Vec2 at, float size) {
    PaintItemCell(c, {at.x, at.y, size, size}, 80);
    Glow(c, at + Vec2{53 * size / 80, 28 * size / 80}, size * 0.25f, Rgb(0xffc040, 0.8f));
}

void RockWall(Canvas& c, Vec2 o, float x) {
    Block(c, o + Vec2{x, kFloor - 32}, 32);
    Block(c, o + Vec2{x, kFloor - 96}, 32);
    for (float a : {2.4f, 3.0f, 3.6f})
        Line(c, Polar(o + Vec2{x - 34, kFloor - 64}, a, 8), Polar(o + Vec2{x - 34, kFloor - 64}, a, 26), 2.5f,
             Rgb(0xffa030, 0.8f));
}

// A ledge high at the board's top from x0 to x1, a rope hanging from its lip at x.
void LedgeAndRope(Canvas& c, Vec2 o, float x0, float x1, float rope) {
    RoundBox(c, o + Vec2{(x0 + x1) / 2, 62}, {(x1 - x0) / 2, 14}, 4, kStone, 3.0f);
    const Vec2 top = o + Vec2{rope, 76}, bottom = o + Vec2{rope, kFloor - 4};
    Line(c, top, bottom, 4.0f, kRopeBrown);
    for (float y = top.y + 24; y < bottom.y; y += 36) Dot(c, {top.x, y}, 5.0f, Darker(kRopeBrown, 0.3f));
    Poly(c, {top + Vec2{-10, 2}, top + Vec2{0, -12}, top + Vec2{10, 2}}, Rgb(0x707880), 2.0f);
}

void Sign(Canvas& c, Vec2 o, int sign) {
    switch (sign) {
        case 0:  // jump up on to a ledge
            Ground(c, o, 56, 300);
            Ground(c, o, 300, 456, kFloor - 70);
            Arc(c, o + Vec2{130, kFloor - 8}, o + Vec2{380, kFloor - 78}, 80);
            Stand(c, o, Figure::Player, Pose::Rise, 200, 118, 62);
            for (float y : {-70.0f, -50.0f, -30.0f})
                Line(c, o + Vec2{160, kFloor + y - 40}, o + Vec2{195, kFloor + y - 40}, 2.5f, Ink(0.4f));
            break;
        case 1:  // the whip
            Ground(c, o, 56, 456);
            Stand(c, o, Figure::Player, Pose::Whip, 150, 140);
            Crack(c, Lash(c, o, 150, 140, 0, o + Vec2{340, kFloor - 50}));
            break;
        case 2:  // jump, then whip the snake
            Ground(c, o, 56, 456);
            Arc(c, o + Vec2{80, kFloor - 8}, o + Vec2{250, kFloor - 8}, 90);
            Stand(c, o, Figure::Player, Pose::Whip, 130, 120, 60);
            Stand(c, o, Figure::Snake, Pose::Stand, 330, 96);
            Crack(c, Lash(c, o, 130, 120, 60, o + Vec2{330, kFloor - 36}));
            break;
        case 3:  // a bomb thrown at the rock
            Ground(c, o, 56, 456);
            RockWall(c, o, 420);
            Stand(c, o, Figure::Player, Pose::Throw, 70, 130);
            Arc(c, o + Vec2{180, kFloor - 90}, o + Vec2{370, kFloor - 30}, 60);
            Bomb(c, o + Vec2{240, kFloor - 178}, 76);
            break;
        case 4:  // a rope thrown up to a ledge
            Ground(c, o, 56, 456);
            LedgeAndRope(c, o, 300, 456, 320);
            Arc(c, o + Vec2{230, kFloor - 100}, o + Vec2{316, 70}, 30);
            Stand(c, o, Figure::Player, Pose::Throw, 110, 130);
            break;
        case 6:  // the rope up and a bomb at the rock
            Ground(c, o, 56, 456);
            LedgeAndRope(c, o, 56, 180, 160);
            RockWall(c, o, 420);
            Stand(c, o, Figure::Player, Pose::Throw, 170, 120);
            Arc(c, o + Vec2{270, kFloor - 84}, o + Vec2{375, kFloor - 30}, 40);
            Bomb(c, o + Vec2{286, kFloor - 150}, 64);
            break;
        case 7:  // the whip at a bat
            Ground(c, o, 56, 456);
            Stand(c, o, Figure::Player, Pose::Whip, 110, 140);
            PaintCreature(c, "monsters.png", Figure::Bat, Pose::Fly, 0, 1,
                          {o.x + 310, o.y + kFloor - 160, 100, 100});
            Crack(c, Lash(c, o, 110, 140, 0, o + Vec2{320, kFloor - 110}));
            break;
        default:
            break;
    }
}

// A cave-wall painting in a 256-pixel cell: a patch of smoothed rock, on it
// the figures daubed in ochre (their sketch taken as a shape, its ink lines
// in a deeper red-brown) and worn away in places.
void Daub(Canvas& c, const Canvas& sketch, Vec2 o, uint32_t seed) {
    const Color ochre = Rgb(0xe08a30), deep = Rgb(0x8a3014);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Color s = sketch.Get(x, y);
            if (s.a <= 0.01f) continue;
            const float light = (s.r + s.g + s.b) / 3.0f;
            const float worn = std::clamp((Fbm(seed, x * 0.06f, y * 0.06f, 3) - 0.25f) * 4.0f, 0.6f, 1.0f);
            c.Blend(int(o.x) + x, int(o.y) + y, Mix(deep, ochre, std::clamp(light * 2.5f, 0.0f, 1.0f)),
                    s.a * worn);
        }
}

void CavePainting(Canvas& c, Vec2 o, int picture) {
    const Vec2 m = o + Vec2{128, 128};
    const uint32_t seed = 0x7c0a + uint32_t(picture);
    c.Fill(
        {int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256},
        [&](Vec2 p) { return SdCircle(p, m, 112) + 14.0f * Fbm(seed, p.x * 0.03f, p.y * 0.03f, 3); },
        [&](Vec2 p, float d) {
            const float n = Fbm(seed + 5, p.x * 0.05f, p.y * 0.05f, 3);
            return Rgb(0x9a8670, std::clamp(-d / 20.0f, 0.0f, 0.7f) * (0.8f + 0.4f * n));
        });
    Canvas sketch(256, 256);
    if (picture == 0) {  // the whip at a snake
        PaintCreature(sketch, "char_orange.png", Figure::Player, Pose::Whip, 0, 1, {0, 26, 180, 180});
        PaintCreature(sketch, "monsters.png", Figure::Snake, Pose::Stand, 0, 1, {150, 120, 96, 96});
        Line(sketch, {96, 68}, {150, 56}, 3.0f, Rgb(0x000000));
        Line(sketch, {150, 56}, {196, 150}, 2.5f, Rgb(0x000000));
        Line(sketch, {20, 208}, {236, 208}, 5.0f, Rgb(0x000000));
    } else {  // a jump up on to a ledge
        PaintCreature(sketch, "char_orange.png", Figure::Player, Pose::Rise, 0, 1, {40, 10, 150, 150});
        Line(sketch, {20, 212}, {140, 212}, 5.0f, Rgb(0x000000));
        Line(sketch, {150, 150}, {236, 150}, 5.0f, Rgb(0x000000));
        Line(sketch, {150, 150}, {150, 212}, 5.0f, Rgb(0x000000));
        Arc(sketch, {30, 204}, {200, 142}, 90, Rgb(0x000000), 5.0f);
    }
    Daub(c, sketch, o, seed);
}

}  // namespace

bool PaintTutorialSigns(const TextureFile& file, Canvas& canvas) {
    if (file.name != "tutorialcave.png") return false;
    for (int sign : {0, 1, 2, 3, 4, 6, 7}) {
        const Vec2 o{float((sign % 2) * 512), float((sign / 2) * 256)};
        canvas.SetClip({int(o.x), int(o.y), int(o.x) + 512, int(o.y) + 256});
        Board(canvas, o, 0x51a0 + uint32_t(sign));
        Sign(canvas, o, sign);
        canvas.ResetClip();
    }
    for (int picture = 0; picture < 2; ++picture) {
        const Vec2 o{float(512 + picture * 256), 512.0f};
        canvas.SetClip({int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256});
        CavePainting(canvas, o, picture);
        canvas.ResetClip();
    }
    return true;
}

}  // namespace datagen
