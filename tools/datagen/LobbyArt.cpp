// The camp's own pictures.
//
// lobbyart.png: the 704 x 256 cell 0 is the carved frieze set over the camp's
// great door, drawn 11 x 4 tiles 0.3 tiles right of the door and resting on
// the door's lintel (so the door's middle is 19 pixels left of the cell's);
// the inside ending puts it over its door too, tinted red in hell, so it is
// drawn in plain stone that takes a tint. The 256-pixel cell 3 is the sign of
// the tutorial's door by the camp's gate, drawn 4 x 4 tiles a tile and a
// quarter over the door's tile, which is not drawn: the floor is 16 pixels
// above the cell's foot and the way in is in the middle of the cell.
//
// lobbyartcolor.png, 320-pixel cells drawn 5 x 5 over the black of the camp's
// start sequence as the player goes down through the great door: the door's
// great eye lit in gold and turquoise (cell 0, in the middle, turning, so
// drawn round), the golden
// idol (cell 1, to the left) and the treasure of gems and gold (cell 2, to
// the right), each in a glow that fades out before the cell's edges, since
// the three overlap. lobbyring.png, drawn 20 x 20 at a fifth of full alpha,
// turning behind them: a wide ring of runes.
#include "tools/datagen/LobbyArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// The stone of the great door's portal, so the frieze reads as its crown.
const Color kPortalStone = Rgb(0x8a8070);
const Color kGroove = Rgb(0x3a3026, 0.9f), kLip = Rgb(0xe0d4b8, 0.45f);

Color StoneAt(uint32_t seed, Vec2 p, float scale, Color base) {
    const float n = Fbm(seed, p.x / scale, p.y / scale, 5);
    const float crack = std::fabs(Fbm(seed + 5, p.x / (scale * 1.6f), p.y / (scale * 1.6f), 3) - 0.5f);
    const Color c = Mix(Darker(base, 0.35f), Lighter(base, 0.12f), n);
    return Mix(Darker(base, 0.6f), c, std::clamp(crack * 12.0f, 0.0f, 1.0f));
}

// A dressed stone body: outlined, textured, the seams the function marks cut
// dark, a lit rim and light falling from above.
void Masonry(Canvas& c, Box box, const std::function<float(Vec2)>& sdf, Color base, uint32_t seed,
             const std::function<bool(Vec2)>& seam) {
    c.Shape(box, sdf, base, 3.5f, Ink());
    c.Fill(
        box, [&](Vec2 p) { return sdf(p) + 3.5f; },
        [&](Vec2 p, float d) {
            Color col = StoneAt(seed, p, 24.0f, base);
            if (seam && seam(p)) col = Darker(col, 0.45f);
            if (d > -6.0f) col = Lighter(col, 0.14f);
            return Scale(col, 1.08f - 0.22f * std::clamp(p.y / 256.0f, 0.0f, 1.0f));
        });
}

// A sign cut into the stone: the groove dark, its lower lip catching the light.
void Cut(const std::function<void(Vec2, Color)>& draw) {
    draw({1.4f, 1.4f}, kLip);
    draw({0.0f, 0.0f}, kGroove);
}

// One of the portal's runes, cut the same way as on the great door.
void Rune(Canvas& c, Vec2 at, int kind) {
    const float w = 1.8f;
    Cut([&](Vec2 o, Color colour) { PortalRune(c, at + o, kind, w, colour); });
}

// ------------------------------------------------------------- the frieze

constexpr float kDoorX = 352.0f - 0.3f * 64.0f;  // the great door's middle in the cell
constexpr float kBandTop = 116.0f, kBandBottom = 232.0f, kBandHalf = 292.0f;
constexpr float kPanelTop = 132.0f, kPanelBottom = 216.0f;

// The carvings of the side panels, the things of the caves below: the
// relief of each is raised from a sunk panel.
enum class Relief { Gem, Snake, Skull, Idol, Bat, Spider };

void ReliefFigure(Canvas& c, Vec2 m, Relief kind) {
    const Color face = Lighter(kPortalStone, 0.18f), shade = Darker(kPortalStone, 0.2f);
    const Color hole = Rgb(0x2a221a);
    switch (kind) {
        case Relief::Gem:
            Poly(c, {m + Vec2{0, -26}, m + Vec2{18, -6}, m + Vec2{0, 28}, m + Vec2{-18, -6}}, face, 1.6f);
            Line(c, m + Vec2{-18, -6}, m + Vec2{18, -6}, 1.1f, shade);
            Line(c, m + Vec2{-7, -6}, m + Vec2{0, 28}, 1.1f, shade);
            Line(c, m + Vec2{7, -6}, m + Vec2{0, 28}, 1.1f, shade);
            Line(c, m + Vec2{-7, -6}, m + Vec2{0, -26}, 1.1f, shade);
            Line(c, m + Vec2{7, -6}, m + Vec2{0, -26}, 1.1f, shade);
            break;
        case Relief::Snake: {
            Vec2 prev = m + Vec2{10, 30};
            for (int k = 1; k <= 12; ++k) {
                const float t = k / 12.0f;
                const Vec2 next = m + Vec2{12.0f * std::sin(t * 2.4f * kPi + 0.6f), 30.0f - 52.0f * t};
                Limb(c, prev, next, 4.5f - 1.5f * t, face, 1.4f);
                prev = next;
            }
            for (int k = 0; k < 5; ++k)
                Dot(c,
                    m + Vec2{12.0f * std::sin((k + 0.5f) / 5.0f * 2.0f * kPi + 0.6f) * 0.9f,
                             26.0f - 9.0f * k},
                    1.3f, shade);
            Oval(c, prev + Vec2{3, -3}, {7, 5}, face, 1.6f);
            Dot(c, prev + Vec2{5, -5}, 1.4f, hole);
            Line(c, prev + Vec2{9, -3}, prev + Vec2{15, -5}, 0.8f, hole);
            break;
        }
        case Relief::Skull:
            RoundBox(c, m + Vec2{0, 12}, {10, 8}, 3, face, 1.6f);
            Ball(c, m + Vec2{0, -4}, 17, face, 1.6f);
            Oval(c, m + Vec2{-7, -2}, {5, 6}, hole, 0);
            Oval(c, m + Vec2{7, -2}, {5, 6}, hole, 0);
            Poly(c, {m + Vec2{0, 6}, m + Vec2{-3, 11}, m + Vec2{3, 11}}, hole, 0);
            for (int i = -2; i <= 2; ++i)
                Line(c, m + Vec2{i * 3.6f, 15}, m + Vec2{i * 3.6f, 20}, 0.7f, shade);
            Limb(c, m + Vec2{-18, 30}, m + Vec2{18, 22}, 2.6f, face, 1.3f);
            Limb(c, m + Vec2{-18, 22}, m + Vec2{18, 30}, 2.6f, face, 1.3f);
            break;
        case Relief::Idol:
            for (int i = -2; i <= 2; ++i)
                TurnedOval(c, m + Vec2{i * 6.0f, -22}, {3.5f, 9.0f}, 0.2f * i, face, 1.3f);
            RoundBox(c, m + Vec2{0, 2}, {15, 20}, 5, face, 1.6f);
            RoundBox(c, m + Vec2{0, -14}, {17, 4}, 1.5f, Lighter(face, 0.08f), 1.3f);
            Oval(c, m + Vec2{-6, -3}, {4, 2.2f}, hole, 0);
            Oval(c, m + Vec2{6, -3}, {4, 2.2f}, hole, 0);
            Line(c, m + Vec2{0, -2}, m + Vec2{0, 7}, 1.2f, shade);
            RoundBox(c, m + Vec2{0, 13}, {7, 2.2f}, 1, hole, 0);
            RoundBox(c, m + Vec2{0, 27}, {19, 4}, 1.5f, face, 1.3f);
            break;
        case Relief::Bat: {
            for (float s : {-1.0f, 1.0f})
                Poly(c,
                     {m + Vec2{s * 4, -6}, m + Vec2{s * 16, -14}, m + Vec2{s * 26, -6}, m + Vec2{s * 22, 4},
                      m + Vec2{s * 16, 0}, m + Vec2{s * 11, 6}, m + Vec2{s * 6, 2}},
                     face, 1.4f);
            Oval(c, m + Vec2{0, -1}, {6, 9}, face, 1.5f);
            for (float s : {-1.0f, 1.0f})
                Poly(c, {m + Vec2{s * 2, -9}, m + Vec2{s * 6, -16}, m + Vec2{s * 6, -7}}, face, 1.0f);
            Dot(c, m + Vec2{-2.5f, -4}, 1.3f, hole);
            Dot(c, m + Vec2{2.5f, -4}, 1.3f, hole);
            break;
        }
        case Relief::Spider:
            for (float s : {-1.0f, 1.0f})
                for (int k = 0; k < 4; ++k) {
                    const Vec2 hip = m + Vec2{s * 5, -4.0f + 4.0f * k};
                    const Vec2 knee = hip + Vec2{s * 12, -10.0f + 5.0f * k};
                    const Vec2 foot = knee + Vec2{s * 6, 14.0f + 3.0f * k};
                    Limb(c, hip, knee, 1.5f, face, 1.0f);
                    Limb(c, knee, foot, 1.3f, face, 1.0f);
                }
            Ball(c, m + Vec2{0, 6}, 10, face, 1.5f);
            Ball(c, m + Vec2{0, -8}, 6, face, 1.4f);
            Line(c, m + Vec2{0, -28}, m + Vec2{0, -14}, 0.9f, shade);  // its thread
            Dot(c, m + Vec2{-2.5f, -9}, 1.2f, hole);
            Dot(c, m + Vec2{2.5f, -9}, 1.2f, hole);
            break;
    }
}

// A sunk panel in the band: darker inside, shadowed along its top and left.
void SunkPanel(Canvas& c, Vec2 m, Vec2 half) {
    c.Fill(
        BoundsOf(m - half, m + half, 1), [&](Vec2 p) { return SdBox(p, m, half, 3.0f); },
        [&](Vec2 p, float d) {
            Color col = Darker(StoneAt(617, p, 18.0f, kPortalStone), 0.18f);
            const float top = p.y - (m.y - half.y), left = p.x - (m.x - half.x);
            if (top < 5.0f || left < 4.0f)
                col = Darker(col, 0.35f);
            else if (d > -3.0f)
                col = Lighter(col, 0.15f);
            return col;
        });
}

// A volute rolled up at an end of the band.
void Volute(Canvas& c, Vec2 m, float side) {
    Masonry(
        c, BoundsOf(m, m, 30), [=](Vec2 p) { return SdCircle(p, m, 28.0f); }, kPortalStone, 619, nullptr);
    Cut([&](Vec2 o, Color colour) {
        Vec2 prev = m + o + Vec2{side * 22.0f, 0};
        for (int k = 1; k <= 40; ++k) {
            const float t = k / 40.0f, ang = side * t * 3.2f * kPi, r = 22.0f * (1.0f - 0.8f * t);
            const Vec2 next = m + o + Vec2{side * std::cos(ang) * r, -std::sin(ang) * r};
            Line(c, prev, next, 1.8f, colour);
            prev = next;
        }
    });
}

void PaintFrieze(Canvas& c) {
    c.SetClip({0, 0, 704, 256});
    const float dx = kDoorX;
    // The band: the cornice over it with a row of teeth under its lip, the
    // course under it that sits on the lintel, a volute at each end.
    for (float side : {-1.0f, 1.0f}) Volute(c, {dx + side * (kBandHalf + 14.0f), 176.0f}, side);
    Masonry(
        c, {int(dx - kBandHalf - 4), int(kBandTop) - 2, int(dx + kBandHalf + 4), int(kBandBottom) + 2},
        [=](Vec2 p) {
            return SdBox(p, {dx, (kBandTop + kBandBottom) * 0.5f},
                         {kBandHalf, (kBandBottom - kBandTop) * 0.5f}, 3);
        },
        kPortalStone, 625,
        [=](Vec2 p) { return std::fabs(p.x - dx) > 70.0f && std::fmod(p.y - kBandTop, 58.0f) < 2.0f; });
    Masonry(
        c, {int(dx - 330), 94, int(dx + 330), 122},
        [=](Vec2 p) {
            return SdBox(p, {dx, 107.0f}, {326.0f, 11.0f}, 3);
        },
        Lighter(kPortalStone, 0.05f), 627,
        [=](Vec2 p) { return std::fmod(std::fabs(p.x - dx) + 40.0f, 80.0f) < 2.0f; });
    for (float x = dx - 312.0f; x <= dx + 313.0f; x += 16.0f)
        RoundBox(c, {x, 124.0f}, {5.0f, 3.5f}, 1.0f, Darker(kPortalStone, 0.08f), 1.5f);
    Masonry(
        c, {int(dx - 312), int(kBandBottom) - 2, int(dx + 312), 256},
        [=](Vec2 p) {
            return SdBox(p, {dx, 243.0f}, {308.0f, 10.5f}, 2);
        },
        Darker(kPortalStone, 0.05f), 629,
        [=](Vec2 p) { return std::fmod(std::fabs(p.x - dx) + 20.0f, 64.0f) < 2.0f; });
    // The crown over the door: a half sun of carved rays round the great
    // sign of the door's slab, standing on the cornice.
    const Vec2 sun{dx, 98.0f};
    Masonry(
        c, {int(dx - 100), 0, int(dx + 100), 100},
        [=](Vec2 p) { return std::max(SdCircle(p, sun, 92.0f), p.y - 98.0f); }, kPortalStone, 621,
        [=](Vec2 p) {
            const Vec2 d = p - sun;
            const float r = Length(d), ang = std::atan2(d.y, d.x);
            return r > 50.0f && std::fmod(ang + 8.0f * kPi, kPi / 11.0f) < 0.035f;
        });
    for (int k = 0; k < 11; ++k) {
        const float ang = kPi + kPi * (k + 0.5f) / 11.0f;
        Ball(c, sun + Vec2{std::cos(ang), std::sin(ang)} * 80.0f, 4.0f, Lighter(kPortalStone, 0.12f), 1.5f);
    }
    const Vec2 eye = sun + Vec2{0, -30};
    Masonry(
        c, BoundsOf(eye, eye, 44), [=](Vec2 p) { return SdCircle(p, eye, 40.0f); },
        Lighter(kPortalStone, 0.06f), 623, nullptr);
    Cut([&](Vec2 o, Color colour) {
        c.Fill(
            BoundsOf(eye + o, eye + o, 31),
            [&](Vec2 p) { return std::fabs(SdCircle(p, eye + o, 27.0f)) - 2.2f; },
            [&](Vec2, float) { return colour; });
        c.Fill(
            BoundsOf(eye + o, eye + o, 22),
            [&](Vec2 p) {
                return std::fabs(SdEllipse(p, eye + o, {15, 7.5f})) - 1.8f;
            },
            [&](Vec2, float) { return colour; });
        Dot(c, eye + o, 4.0f, colour);
    });
    // The middle panel over the door carries a line of the portal's runes;
    // three panels of the caves' creatures and treasures go out to each side,
    // parted by grooved bars.
    SunkPanel(c, {dx, (kPanelTop + kPanelBottom) * 0.5f}, {62.0f, (kPanelBottom - kPanelTop) * 0.5f});
    for (int i = 0; i < 5; ++i) Rune(c, {dx - 44.0f + 22.0f * i, 160.0f}, (i * 3 + 1) % 5);
    for (int i = 0; i < 5; ++i) Rune(c, {dx - 44.0f + 22.0f * i, 190.0f}, (i * 2 + 3) % 5);
    const Relief left[3] = {Relief::Gem, Relief::Snake, Relief::Skull};
    const Relief right[3] = {Relief::Idol, Relief::Bat, Relief::Spider};
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 3; ++k) {
            const float x = dx + side * (112.0f + 72.0f * k);
            SunkPanel(c, {x, (kPanelTop + kPanelBottom) * 0.5f}, {30.0f, (kPanelBottom - kPanelTop) * 0.5f});
            ReliefFigure(c, {x, 174.0f}, side < 0 ? left[k] : right[k]);
            const float bar = dx + side * (76.0f + 72.0f * k);
            for (float g : {-4.0f, 4.0f})
                Cut([&](Vec2 o, Color colour) {
                    Line(c, Vec2{bar + g, kPanelTop + 2} + o, Vec2{bar + g, kPanelBottom - 2} + o, 1.6f,
                         colour);
                });
        }
    // Moss grown over the cornice and the sun's foot, and chips knocked off
    // the band's edges.
    for (int i = 0; i < 14; ++i) {
        const float x = dx - 310.0f + 620.0f * HashUnit(631, i);
        if (std::fabs(x - dx) < 96.0f) continue;
        for (int k = 0; k < 3; ++k)
            Ball(c, {x + 7.0f * k - 7.0f, 96.0f - 3.0f * (k == 1) + 2.0f * HashUnit(633, i, k)},
                 4.0f + 2.0f * HashUnit(635, i, k), Mix(Rgb(0x3e6a2a), Rgb(0x6a9a3a), HashUnit(637, i, k)),
                 1.2f);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = dx - 280.0f + 560.0f * HashUnit(641, i), y = kBandBottom - 4.0f;
        Poly(c, {{x, y + 4}, {x + 9, y - 3}, {x + 16, y + 4}}, Darker(kPortalStone, 0.45f), 0);
    }
    c.ResetClip();
}

// ------------------------------------------------------------- the tutorial door's sign

constexpr float kFloor = 240.0f;
const Color kTimber = Rgb(0x7a5432), kCampRock = Rgb(0x7a6450), kBleachedWood = Rgb(0xc9ab7c);

// A timber of the sign: grained along its length, outlined, lit on top.
void Timber(Canvas& c, Vec2 centre, Vec2 half, uint32_t seed, bool upright) {
    const Box box = BoundsOf(centre - half, centre + half, 4);
    c.Shape(
        box, [=](Vec2 p) { return SdBox(p, centre, half, 2.0f); }, kTimber, 3.0f, Ink());
    c.Fill(
        box, [=](Vec2 p) { return SdBox(p, centre, half, 2.0f) + 3.0f; },
        [=](Vec2 p, float d) {
            const float along = upright ? p.y : p.x, across = upright ? p.x : p.y;
            const float grain = Fbm(seed, along * 0.02f, across * 0.25f, 3);
            Color wood = Scale(kTimber, 0.78f + 0.4f * grain);
            if (d > -4.0f) wood = Lighter(wood, 0.12f);
            return wood;
        });
}

// The sign that marks the tutorial's door by the camp's gate: a weathered
// board of three planks nailed across two posts planted in a heap of stones,
// its scraped panel sketched with the explorer cracking his whip at a snake,
// and under it a plank with an arrow painted down at the spot where the way
// in is (its door is not drawn). Drawn 4 x 4 tiles a tile and a quarter over
// the door, so the floor is 16 pixels above the cell's foot.
void PaintTutorialDoorSign(Canvas& c, Vec2 o) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    c.SetClip(cell);
    // The posts, sunk into the floor.
    for (float x : {54.0f, 202.0f}) Timber(c, o + Vec2{x, 146.0f}, {8.0f, 100.0f}, 671 + uint32_t(x), true);
    // The board: three planks, a bleached panel on them.
    for (int k = 0; k < 3; ++k)
        Timber(c, o + Vec2{128.0f + 2.0f * (k - 1), 62.0f + 32.0f * k}, {92.0f, 15.0f}, 681 + k, false);
    const Vec2 pm = o + Vec2{128.0f, 94.0f};
    const Vec2 ph{70.0f, 36.0f};
    c.Fill(
        BoundsOf(pm - ph, pm + ph, 4),
        [&](Vec2 p) { return SdBox(p, pm, ph, 8) + 3.0f * Fbm(691, p.x * 0.08f, p.y * 0.08f, 2); },
        [&](Vec2 p, float) {
            const float grain = Fbm(693, (p.x - o.x) * 0.02f, (p.y - o.y) * 0.3f, 3);
            return WithAlpha(Scale(kBleachedWood, 0.9f + 0.2f * grain), 0.9f);
        });
    for (float x : {46.0f, 210.0f})
        for (int k = 0; k < 3; ++k) Ball(c, o + Vec2{x, 62.0f + 32.0f * k}, 3.0f, Rgb(0x6a6a70), 1.2f);
    // The sketch: the explorer on a line of ground, his lash cracking at a snake.
    const float ground = 122.0f;
    Line(c, o + Vec2{66.0f, ground}, o + Vec2{190.0f, ground}, 2.0f, Ink(0.55f));
    PaintCreature(c, "char_orange.png", Figure::Player, Pose::Whip, 0, 1,
                  {o.x + 62.0f, o.y + ground - 58.0f, 62, 62});
    PaintCreature(c, "monsters.png", Figure::Snake, Pose::Stand, 0, 1,
                  {o.x + 142.0f, o.y + ground - 42.0f, 46, 46});
    const Vec2 hand = o + Vec2{96.0f, ground - 44.0f}, tip = o + Vec2{146.0f, ground - 18.0f};
    Vec2 last = hand;
    for (int i = 1; i <= 12; ++i) {
        const float t = float(i) / 12.0f;
        const Vec2 bend = hand + Vec2{(tip.x - hand.x) * 0.5f, -14.0f};
        const Vec2 p = hand * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + tip * (t * t);
        Line(c, last, p, 2.0f - 1.0f * t, Rgb(0x5a3414));
        last = p;
    }
    for (float a : {-0.6f, 0.0f, 0.6f}) Line(c, Polar(tip, a, 6), Polar(tip, a, 14), 1.6f, Ink(0.55f));
    // The plank under the board, its arrow pointing down at the way in.
    Timber(c, o + Vec2{128.0f, 170.0f}, {26.0f, 18.0f}, 697, true);
    const Color paint = Rgb(0xf0ead8, 0.92f);
    Line(c, o + Vec2{128.0f, 158.0f}, o + Vec2{128.0f, 174.0f}, 3.0f, paint);
    Poly(c, {o + Vec2{117.0f, 172.0f}, o + Vec2{139.0f, 172.0f}, o + Vec2{128.0f, 184.0f}}, paint, 0);
    for (float y : {157.0f, 183.0f}) Ball(c, o + Vec2{128.0f, y}, 2.0f, Rgb(0x6a6a70), 1.0f);
    Line(c, o + Vec2{102.0f, 170.0f}, o + Vec2{62.0f, 170.0f}, 2.0f, Darker(kTimber, 0.2f));
    Line(c, o + Vec2{154.0f, 170.0f}, o + Vec2{194.0f, 170.0f}, 2.0f, Darker(kTimber, 0.2f));
    // Stones heaped round the posts' feet on the floor.
    for (int k = 0; k < 8; ++k) {
        const float side = k < 4 ? 54.0f : 202.0f;
        const Vec2 p = o + Vec2{side + (k % 4 - 1.5f) * 11.0f, kFloor - 6.0f - (k % 2) * 8.0f};
        const float r = 8.0f + 3.0f * HashUnit(701, k);
        Masonry(
            c, BoundsOf(p, p, r + 2),
            [=](Vec2 q) {
                const Vec2 d = q - p;
                return Length(d) - r * (1.0f + 0.12f * std::sin(std::atan2(d.y, d.x) * 3.0f + k));
            },
            Mix(kCampRock, kPortalStone, HashUnit(703, k)), 705 + k, nullptr);
    }
    c.ResetClip();
}

// ------------------------------------------------------------- the start sequence

const Color kGold = Rgb(0xf0c040), kTurquoise = Rgb(0x28b8a8), kRuby = Rgb(0xd82838),
            kSapphire = Rgb(0x3068e0);

// A shape in polished gold: lit from the top left, a bright sheen across it.
void GoldShape(Canvas& c, Box box, const std::function<float(Vec2)>& sdf, Color base, Vec2 light) {
    c.Shape(box, sdf, base, 2.5f, Ink());
    c.Fill(
        box, [&](Vec2 p) { return sdf(p) + 2.5f; },
        [&](Vec2 p, float d) {
            const float t = std::clamp(Length(p - light) / 90.0f, 0.0f, 1.0f);
            Color col = Mix(Lighter(base, 0.55f), Darker(base, 0.35f), t);
            if (d > -4.0f) col = Darker(col, 0.15f);
            return col;
        });
}

void Gem(Canvas& c, Vec2 at, float r, Color colour) {
    Poly(c, {at + Vec2{0, -r}, at + Vec2{r, 0}, at + Vec2{0, r}, at + Vec2{-r, 0}}, colour, 1.5f);
    Poly(
        c,
        {at + Vec2{0, -r * 0.55f}, at + Vec2{r * 0.55f, 0}, at + Vec2{0, r * 0.2f}, at + Vec2{-r * 0.55f, 0}},
        Lighter(colour, 0.35f), 0);
    Dot(c, at + Vec2{-r * 0.25f, -r * 0.3f}, r * 0.16f, Rgb(0xffffff, 0.9f));
}

// A soft halo round the picture and a few twinkles in it.
void Halo(Canvas& c, Vec2 m, Color colour, uint32_t seed) {
    Glow(c, m, 150.0f, WithAlpha(colour, 0.55f));
    for (int k = 0; k < 7; ++k) {
        const float ang = 2 * kPi * HashUnit(seed, k), r = 80.0f + 55.0f * HashUnit(seed, k, 1);
        const Vec2 at = m + Vec2{std::cos(ang), std::sin(ang)} * r;
        const float s = 4.0f + 4.0f * HashUnit(seed, k, 2);
        Line(c, at + Vec2{-s, 0}, at + Vec2{s, 0}, 1.0f, Rgb(0xffffff, 0.8f));
        Line(c, at + Vec2{0, -s}, at + Vec2{0, s}, 1.0f, Rgb(0xffffff, 0.8f));
        Glow(c, at, s * 1.6f, Rgb(0xfff4d0, 0.6f));
    }
}

// Cell 0: the door's great eye in its sun, lit.
void LitEye(Canvas& c, Vec2 m) {
    Halo(c, m, Rgb(0xffc060), 671);
    for (int k = 0; k < 16; ++k) {
        const float ang = kPi * 2 * k / 16.0f;
        const Vec2 dir{std::cos(ang), std::sin(ang)};
        Taper(c, m + dir * 70.0f, m + dir * (k % 2 ? 118.0f : 136.0f), 10.0f, 1.5f,
              k % 2 ? kTurquoise : kGold, 2.0f);
    }
    GoldShape(
        c, BoundsOf(m, m, 84), [=](Vec2 p) { return SdCircle(p, m, 80.0f); }, kGold, m + Vec2{-40, -44});
    c.Fill(
        BoundsOf(m, m, 64), [=](Vec2 p) { return SdCircle(p, m, 62.0f); },
        [=](Vec2 p, float) {
            return Mix(Lighter(kTurquoise, 0.2f), Darker(kTurquoise, 0.45f),
                       std::clamp((p.y - m.y + 60.0f) / 120.0f, 0.0f, 1.0f));
        });
    c.Fill(
        BoundsOf(m, m, 64), [=](Vec2 p) { return std::fabs(SdCircle(p, m, 62.0f)) - 1.5f; },
        [](Vec2, float) { return Ink(); });
    for (int k = 0; k < 12; ++k) {
        const float ang = kPi * 2 * (k + 0.5f) / 12.0f;
        Gem(c, m + Vec2{std::cos(ang), std::sin(ang)} * 71.0f, 6.0f, k % 2 ? kRuby : kSapphire);
    }
    // The picture turns as it shows, so the eye is round: a ring of gold
    // runes round a glowing ruby pupil.
    for (int k = 0; k < 8; ++k) {
        const float ang = kPi * 2 * k / 8.0f;
        const Vec2 dir{std::cos(ang), std::sin(ang)}, side{-dir.y, dir.x};
        const Vec2 at = m + dir * 44.0f;
        Line(c, at - dir * 7.0f, at + dir * 7.0f, 2.2f, Lighter(kGold, 0.2f));
        Line(c, at - side * 5.0f, at + side * 5.0f + dir * (k % 2 ? 5.0f : -5.0f), 2.2f,
             Lighter(kGold, 0.2f));
    }
    Ball(c, m, 26.0f, Rgb(0xf8f4e8), 2.0f);
    Ball(c, m, 18.0f, Rgb(0x3090d0), 1.5f);
    Dot(c, m, 12.0f, Rgb(0x1a4a80));
    Glow(c, m, 16.0f, Rgb(0xff5040, 0.8f));
    Dot(c, m, 7.0f, Rgb(0x200808));
    Dot(c, m + Vec2{-6, -7}, 4.0f, Rgb(0xffffff));
}

// Cell 1: the golden idol, its eyes two rubies.
void GoldenIdol(Canvas& c, Vec2 m) {
    Halo(c, m, Rgb(0xffb040), 673);
    const Color plumes[5] = {kTurquoise, kRuby, Rgb(0x40b040), kRuby, kTurquoise};
    for (int i = -2; i <= 2; ++i)
        TurnedOval(c, m + Vec2{i * 26.0f, -70.0f + std::abs(i) * 8.0f}, {12.0f, 36.0f}, 0.22f * i,
                   plumes[i + 2], 2.0f);
    for (float s : {-1.0f, 1.0f}) {
        GoldShape(
            c, BoundsOf(m, m, 120),
            [=](Vec2 p) {
                return SdCircle(p, m + Vec2{s * 64, 0}, 17.0f);
            },
            kGold, m + Vec2{s * 64 - 8, -8});
        Gem(c, m + Vec2{s * 64, 0}, 7.0f, kTurquoise);
    }
    GoldShape(
        c, BoundsOf(m, m, 100),
        [=](Vec2 p) {
            return SdBox(p, m + Vec2{0, 8}, {52, 64}, 16);
        },
        kGold, m + Vec2{-30, -40});
    GoldShape(
        c, BoundsOf(m, m, 100),
        [=](Vec2 p) {
            return SdBox(p, m + Vec2{0, -50}, {62, 12}, 4);
        },
        Lighter(kGold, 0.1f), m + Vec2{-40, -56});
    for (int i = -2; i <= 2; ++i) Gem(c, m + Vec2{i * 22.0f, -50.0f}, 6.0f, i % 2 ? kSapphire : kTurquoise);
    // Brow, ruby eyes, the nose and a broad mouth.
    for (float s : {-1.0f, 1.0f}) {
        Line(c, m + Vec2{s * 36, -24}, m + Vec2{s * 10, -18}, 2.5f, Darker(kGold, 0.5f));
        Oval(c, m + Vec2{s * 22, -4}, {13, 8}, Darker(kGold, 0.55f), 1.5f);
        Gem(c, m + Vec2{s * 22, -4}, 8.0f, kRuby);
        Glow(c, m + Vec2{s * 22, -4}, 18.0f, Rgb(0xff4040, 0.5f));
    }
    Poly(c, {m + Vec2{0, -12}, m + Vec2{-11, 20}, m + Vec2{11, 20}}, Lighter(kGold, 0.2f), 2.0f);
    RoundBox(c, m + Vec2{0, 42}, {26, 8}, 3, Darker(kGold, 0.6f), 2.0f);
    for (int i = -2; i <= 2; ++i)
        Line(c, m + Vec2{i * 9.0f, 35}, m + Vec2{i * 9.0f, 49}, 1.5f, Lighter(kGold, 0.3f));
}

// Cell 2: the treasure: a great gem over a heap of gold and smaller stones.
void Treasure(Canvas& c, Vec2 m, uint32_t seed) {
    Halo(c, m, Rgb(0x80e0ff), 675);
    for (int k = 0; k < 22; ++k) {
        const float x = (HashUnit(seed, k) - 0.5f) * 170.0f * (1.0f - 0.3f * (k % 3));
        const float y = 70.0f - 40.0f * (1.0f - std::fabs(x) / 90.0f) * HashUnit(seed, k, 1) + 6.0f * (k % 3);
        const Vec2 at = m + Vec2{x, y};
        GoldShape(
            c, BoundsOf(at, at, 16),
            [=](Vec2 p) {
                return SdEllipse(p, at, {14.0f, 9.0f});
            },
            kGold, at + Vec2{-5, -5});
        Line(c, at + Vec2{-6, 0}, at + Vec2{6, 0}, 1.2f, Darker(kGold, 0.35f));
    }
    const Color small[4] = {kRuby, kSapphire, Rgb(0x30c050), kRuby};
    for (int k = 0; k < 6; ++k) {
        const Vec2 at = m + Vec2{-80.0f + 32.0f * k, 58.0f - 18.0f * std::sin(k * 0.6f + 0.5f)};
        Gem(c, at, 9.0f + 3.0f * HashUnit(seed, k, 3), small[k % 4]);
    }
    // The great gem: a cut emerald, its facets lit from the top left.
    const Color emerald = Rgb(0x28c070);
    const Vec2 g = m + Vec2{0, -18};
    const Vec2 crown[6] = {g + Vec2{-58, -14}, g + Vec2{-34, -50}, g + Vec2{34, -50},
                           g + Vec2{58, -14},  g + Vec2{0, 66},    g + Vec2{-58, -14}};
    Poly(c, {crown[0], crown[1], crown[2], crown[3], crown[4]}, emerald, 3.0f);
    Poly(c, {g + Vec2{-34, -50}, g + Vec2{34, -50}, g + Vec2{20, -14}, g + Vec2{-20, -14}},
         Lighter(emerald, 0.35f), 0);
    Poly(c, {g + Vec2{-58, -14}, g + Vec2{-20, -14}, g + Vec2{0, 66}}, Lighter(emerald, 0.15f), 0);
    Poly(c, {g + Vec2{58, -14}, g + Vec2{20, -14}, g + Vec2{0, 66}}, Darker(emerald, 0.3f), 0);
    for (const auto& [a, b] :
         {std::pair{g + Vec2{-58, -14}, g + Vec2{58, -14}}, std::pair{g + Vec2{-20, -14}, g + Vec2{0, 66}},
          std::pair{g + Vec2{20, -14}, g + Vec2{0, 66}}, std::pair{g + Vec2{-34, -50}, g + Vec2{-20, -14}},
          std::pair{g + Vec2{34, -50}, g + Vec2{20, -14}}})
        Line(c, a, b, 1.0f, Darker(emerald, 0.45f));
    Poly(c, {g + Vec2{-26, -44}, g + Vec2{-10, -44}, g + Vec2{-22, -20}}, Rgb(0xffffff, 0.75f), 0);
    Glow(c, g + Vec2{-18, -32}, 26.0f, Rgb(0xffffff, 0.6f));
}

void PaintStartPictures(Canvas& c) {
    const auto cell = [](int k) { return Vec2{k * 320.0f + 160.0f, 160.0f}; };
    for (int k = 0; k < 3; ++k) {
        c.SetClip({k * 320, 0, k * 320 + 320, 320});
        if (k == 0) LitEye(c, cell(0));
        if (k == 1) GoldenIdol(c, cell(1) + Vec2{0, 8});
        if (k == 2) Treasure(c, cell(2), 677);
    }
    c.ResetClip();
}

// The ring of runes that turns behind the pictures.
void PaintStartRing(Canvas& c) {
    const Vec2 m{256.0f, 256.0f};
    const Color light = Rgb(0xfff0c8);
    for (float r : {236.0f, 196.0f, 150.0f})
        c.Fill(
            {0, 0, 512, 512}, [=](Vec2 p) { return std::fabs(SdCircle(p, m, r)) - (r > 200 ? 3.0f : 2.0f); },
            [=](Vec2, float) { return light; });
    for (int k = 0; k < 24; ++k) {
        const float ang = 2 * kPi * k / 24.0f;
        const Vec2 dir{std::cos(ang), std::sin(ang)};
        const Vec2 at = m + dir * 216.0f;
        // Each rune turned to face the middle, drawn in light.
        const Vec2 up = dir * -1.0f, side{-dir.y, dir.x};
        const float s = 10.0f;
        auto L = [&](float x0, float y0, float x1, float y1) {
            Line(c, at + side * (x0 * s) + up * (y0 * s), at + side * (x1 * s) + up * (y1 * s), 2.2f, light);
        };
        switch (k % 5) {
            case 0:
                L(0, -1, 0, 1), L(-0.7f, 0.3f, 0.7f, 0.3f);
                break;
            case 1:
                L(-0.7f, -1, 0, 1), L(0, 1, 0.7f, -1);
                break;
            case 2:
                L(-0.6f, 1, 0.6f, 0), L(0.6f, 0, -0.6f, -1);
                break;
            case 3:
                L(-0.7f, -1, 0.7f, -1), L(0.7f, -1, 0.7f, 1), L(-0.7f, 1, 0.7f, 1);
                break;
            default:
                L(-0.7f, -1, -0.7f, 1), L(0.7f, -1, 0.7f, 1), L(-0.7f, 0, 0.7f, 0);
                break;
        }
        Line(c, m + dir * 150.0f, m + dir * (k % 2 ? 172.0f : 192.0f), 1.6f, WithAlpha(light, 0.8f));
    }
}

}  // namespace

bool PaintLobbyArt(const TextureFile& file, Canvas& canvas) {
    if (file.name == "lobbyart.png") {
        PaintFrieze(canvas);
        PaintTutorialDoorSign(canvas, {768.0f, 0.0f});
        return true;
    }
    if (file.name == "lobbyartcolor.png") {
        PaintStartPictures(canvas);
        return true;
    }
    if (file.name == "lobbyring.png") {
        PaintStartRing(canvas);
        return true;
    }
    return false;
}

}  // namespace datagen
