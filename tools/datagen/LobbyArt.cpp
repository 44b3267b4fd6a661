// The camp's own pictures.
//
// lobbyart.png: the 704 x 256 cell 0 is the carved frieze set over the camp's
// great door, drawn 11 x 4 tiles 0.3 tiles right of the door and resting on
// the door's lintel (so the door's middle is 19 pixels left of the cell's);
// the inside ending puts it over its door too, tinted red in hell, so it is
// drawn in plain stone that takes a tint. The 256-pixel cell 3 is the
// tutorial's doorway by the camp's gate, drawn 4 x 4 tiles a tile and a
// quarter over its exit tile, which is not drawn: the floor is 16 pixels
// above the cell's foot and the way in is in the middle of the cell.
#include "tools/datagen/LobbyArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/datagen/Brush.h"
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
    c.Fill(box, [&](Vec2 p) { return sdf(p) + 3.5f; },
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
    const float s = 8.0f, w = 1.8f;
    Cut([&](Vec2 o, Color colour) {
        const Vec2 m = at + o;
        switch (kind % 5) {
            case 0:
                Line(c, m + Vec2{0, -s}, m + Vec2{0, s}, w, colour);
                Line(c, m + Vec2{-s * 0.7f, -s * 0.3f}, m + Vec2{s * 0.7f, -s * 0.3f}, w, colour);
                break;
            case 1:
                Line(c, m + Vec2{-s * 0.7f, s}, m + Vec2{0, -s}, w, colour);
                Line(c, m + Vec2{0, -s}, m + Vec2{s * 0.7f, s}, w, colour);
                break;
            case 2:
                Line(c, m + Vec2{-s * 0.6f, -s}, m + Vec2{s * 0.6f, 0}, w, colour);
                Line(c, m + Vec2{s * 0.6f, 0}, m + Vec2{-s * 0.6f, s}, w, colour);
                break;
            case 3:
                c.Fill(BoundsOf(m, m, s + w), [&](Vec2 p) { return std::fabs(SdCircle(p, m, s * 0.7f)) - w; },
                       [&](Vec2, float) { return colour; });
                Dot(c, m, w * 1.2f, colour);
                break;
            default:
                Line(c, m + Vec2{-s * 0.7f, -s}, m + Vec2{-s * 0.7f, s}, w, colour);
                Line(c, m + Vec2{s * 0.7f, -s}, m + Vec2{s * 0.7f, s}, w, colour);
                Line(c, m + Vec2{-s * 0.7f, 0}, m + Vec2{s * 0.7f, 0}, w, colour);
                break;
        }
    });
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
                Dot(c, m + Vec2{12.0f * std::sin((k + 0.5f) / 5.0f * 2.0f * kPi + 0.6f) * 0.9f, 26.0f - 9.0f * k},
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
            for (int i = -2; i <= 2; ++i) Line(c, m + Vec2{i * 3.6f, 15}, m + Vec2{i * 3.6f, 20}, 0.7f, shade);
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
            for (float s : {-1.0f, 1.0f}) Poly(c, {m + Vec2{s * 2, -9}, m + Vec2{s * 6, -16}, m + Vec2{s * 6, -7}}, face, 1.0f);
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
    c.Fill(BoundsOf(m - half, m + half, 1), [&](Vec2 p) { return SdBox(p, m, half, 3.0f); },
           [&](Vec2 p, float d) {
               Color col = Darker(StoneAt(617, p, 18.0f, kPortalStone), 0.18f);
               const float top = p.y - (m.y - half.y), left = p.x - (m.x - half.x);
               if (top < 5.0f || left < 4.0f) col = Darker(col, 0.35f);
               else if (d > -3.0f) col = Lighter(col, 0.15f);
               return col;
           });
}

// A volute rolled up at an end of the band.
void Volute(Canvas& c, Vec2 m, float side) {
    Masonry(c, BoundsOf(m, m, 30), [=](Vec2 p) { return SdCircle(p, m, 28.0f); }, kPortalStone, 619, nullptr);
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
    Masonry(c, {int(dx - kBandHalf - 4), int(kBandTop) - 2, int(dx + kBandHalf + 4), int(kBandBottom) + 2},
            [=](Vec2 p) { return SdBox(p, {dx, (kBandTop + kBandBottom) * 0.5f}, {kBandHalf, (kBandBottom - kBandTop) * 0.5f}, 3); },
            kPortalStone, 625, [=](Vec2 p) { return std::fabs(p.x - dx) > 70.0f && std::fmod(p.y - kBandTop, 58.0f) < 2.0f; });
    Masonry(c, {int(dx - 330), 94, int(dx + 330), 122},
            [=](Vec2 p) { return SdBox(p, {dx, 107.0f}, {326.0f, 11.0f}, 3); }, Lighter(kPortalStone, 0.05f), 627,
            [=](Vec2 p) { return std::fmod(std::fabs(p.x - dx) + 40.0f, 80.0f) < 2.0f; });
    for (float x = dx - 312.0f; x <= dx + 313.0f; x += 16.0f)
        RoundBox(c, {x, 124.0f}, {5.0f, 3.5f}, 1.0f, Darker(kPortalStone, 0.08f), 1.5f);
    Masonry(c, {int(dx - 312), int(kBandBottom) - 2, int(dx + 312), 256},
            [=](Vec2 p) { return SdBox(p, {dx, 243.0f}, {308.0f, 10.5f}, 2); }, Darker(kPortalStone, 0.05f), 629,
            [=](Vec2 p) { return std::fmod(std::fabs(p.x - dx) + 20.0f, 64.0f) < 2.0f; });
    // The crown over the door: a half sun of carved rays round the great
    // sign of the door's slab, standing on the cornice.
    const Vec2 sun{dx, 98.0f};
    Masonry(c, {int(dx - 100), 0, int(dx + 100), 100},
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
    Masonry(c, BoundsOf(eye, eye, 44), [=](Vec2 p) { return SdCircle(p, eye, 40.0f); },
            Lighter(kPortalStone, 0.06f), 623, nullptr);
    Cut([&](Vec2 o, Color colour) {
        c.Fill(BoundsOf(eye + o, eye + o, 31), [&](Vec2 p) { return std::fabs(SdCircle(p, eye + o, 27.0f)) - 2.2f; },
               [&](Vec2, float) { return colour; });
        c.Fill(BoundsOf(eye + o, eye + o, 22), [&](Vec2 p) { return std::fabs(SdEllipse(p, eye + o, {15, 7.5f})) - 1.8f; },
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
                    Line(c, Vec2{bar + g, kPanelTop + 2} + o, Vec2{bar + g, kPanelBottom - 2} + o, 1.6f, colour);
                });
        }
    // Moss grown over the cornice and the sun's foot, and chips knocked off
    // the band's edges.
    for (int i = 0; i < 14; ++i) {
        const float x = dx - 310.0f + 620.0f * HashUnit(631, i);
        if (std::fabs(x - dx) < 96.0f) continue;
        for (int k = 0; k < 3; ++k)
            Ball(c, {x + 7.0f * k - 7.0f, 96.0f - 3.0f * (k == 1) + 2.0f * HashUnit(633, i, k)}, 4.0f + 2.0f * HashUnit(635, i, k),
                 Mix(Rgb(0x3e6a2a), Rgb(0x6a9a3a), HashUnit(637, i, k)), 1.2f);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = dx - 280.0f + 560.0f * HashUnit(641, i), y = kBandBottom - 4.0f;
        Poly(c, {{x, y + 4}, {x + 9, y - 3}, {x + 16, y + 4}}, Darker(kPortalStone, 0.45f), 0);
    }
    c.ResetClip();
}

// ------------------------------------------------------------- the tutorial's doorway

constexpr float kFloor = 240.0f;
const Color kTimber = Rgb(0x7a5432), kCampRock = Rgb(0x7a6450);

// The way in: upright sides under a round head, the camp's floor at its foot.
float DoorwayOpening(Vec2 q) {
    return std::min(SdBox(q, {128.0f, 180.0f}, {44.0f, 60.0f}), SdCircle(q, {128.0f, 122.0f}, 44.0f));
}

void PaintTutorialDoorway(Canvas& c, Vec2 o) {
    const Box cell{int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256};
    c.SetClip(cell);
    auto local = [o](Vec2 p) { return p - o; };
    // Rough stones piled into an arch round the opening.
    for (int k = 0; k < 15; ++k) {
        const float t = k / 14.0f;
        const float ang = kPi * (1.0f + t);
        Vec2 at = Vec2{128.0f, 122.0f} + Vec2{std::cos(ang), std::sin(ang)} * 62.0f;
        if (k < 2 || k > 12) at.y = 122.0f + (k < 2 ? 1 - k : k - 12) * 34.0f;
        const Vec2 p = o + at;
        const float r = 17.0f + 4.0f * HashUnit(651, k);
        Masonry(c, BoundsOf(p, p, r + 2), [=](Vec2 q) {
            const Vec2 d = q - p;
            return Length(d) - r * (1.0f + 0.12f * std::sin(std::atan2(d.y, d.x) * 3.0f + k));
        }, Mix(kCampRock, kPortalStone, HashUnit(653, k)), 655 + k, nullptr);
    }
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 3; ++k) {
            const Vec2 p = o + Vec2{128.0f + side * (62.0f + 4.0f * (k % 2)), 170.0f + 26.0f * k};
            Masonry(c, BoundsOf(p, p, 20), [=](Vec2 q) { return SdBox(q, p, {17.0f, 12.0f}, 5.0f); },
                    Mix(kCampRock, kPortalStone, HashUnit(657, k, int(side))), 659 + k, nullptr);
        }
    // The dark way down, shored with timber, a lamp far inside.
    c.Fill(cell, [&](Vec2 p) { return DoorwayOpening(local(p)) - 1.0f; },
           [&](Vec2 p, float) {
               const Vec2 q = local(p);
               const float side = std::clamp(std::fabs(q.x - 128.0f) / 44.0f, 0.0f, 1.0f);
               return Mix(Rgb(0x2a1e14), Rgb(0x0a0705), 0.45f + 0.55f * side);
           });
    Glow(c, o + Vec2{140.0f, 176.0f}, 30.0f, Rgb(0xffb050, 0.45f));
    Dot(c, o + Vec2{140.0f, 176.0f}, 2.5f, Rgb(0xffe0a0));
    for (float y : {150.0f, 196.0f}) Line(c, o + Vec2{100.0f, y}, o + Vec2{156.0f, y}, 2.0f, Rgb(0x3a2a1a, 0.8f));
    // The timber frame: two posts on the floor, a beam over their heads.
    for (float x : {128.0f - 46.0f, 128.0f + 46.0f})
        Masonry(c, {int(o.x + x - 12), int(o.y + 88), int(o.x + x + 12), int(o.y + kFloor + 2)},
                [=](Vec2 p) { return SdBox(p, o + Vec2{x, (100.0f + kFloor) * 0.5f}, {8.0f, (kFloor - 100.0f) * 0.5f}, 1.5f); },
                kTimber, 661, [=](Vec2 p) { return std::fmod(p.x - o.x + 3.0f * std::sin(p.y * 0.07f), 6.0f) < 0.8f; });
    Masonry(c, {int(o.x + 54), int(o.y + 84), int(o.x + 202), int(o.y + 110)},
            [=](Vec2 p) { return SdBox(p, o + Vec2{128.0f, 97.0f}, {70.0f, 9.0f}, 1.5f); }, kTimber, 663,
            [=](Vec2 p) { return std::fmod(p.y - o.y + 2.0f * std::sin(p.x * 0.05f), 6.0f) < 0.8f; });
    for (float s : {-1.0f, 1.0f}) Dot(c, o + Vec2{128.0f + s * 46.0f, 97.0f}, 2.5f, Rgb(0x505058));
    // A board on the beam with a white arrow painted down into the way in.
    Line(c, o + Vec2{104.0f, 88.0f}, o + Vec2{110.0f, 70.0f}, 1.0f, Ink());
    Line(c, o + Vec2{152.0f, 88.0f}, o + Vec2{146.0f, 70.0f}, 1.0f, Ink());
    RoundBox(c, o + Vec2{128.0f, 62.0f}, {30.0f, 13.0f}, 2.0f, Lighter(kTimber, 0.15f), 2.5f);
    Line(c, o + Vec2{100.0f, 58.0f}, o + Vec2{156.0f, 58.0f}, 0.8f, Darker(kTimber, 0.3f));
    const Color paint = Rgb(0xf0ead8, 0.9f);
    Line(c, o + Vec2{128.0f, 53.0f}, o + Vec2{128.0f, 63.0f}, 2.2f, paint);
    Poly(c, {o + Vec2{120.0f, 62.0f}, o + Vec2{136.0f, 62.0f}, o + Vec2{128.0f, 71.0f}}, paint, 0);
    // A lamp hung on the right post, a coil of rope at the foot of the left.
    Line(c, o + Vec2{174.0f, 120.0f}, o + Vec2{174.0f, 132.0f}, 1.0f, Ink());
    Glow(c, o + Vec2{174.0f, 140.0f}, 30.0f, Rgb(0xffc060, 0.5f));
    RoundBox(c, o + Vec2{174.0f, 140.0f}, {5.0f, 7.0f}, 2.0f, Rgb(0xffe8a0), 1.5f);
    RoundBox(c, o + Vec2{174.0f, 132.0f}, {6.0f, 1.5f}, 0.5f, Rgb(0x404048), 1.0f);
    for (int k = 0; k < 4; ++k) {
        const Vec2 m = o + Vec2{56.0f, 232.0f - 3.5f * k};
        const Vec2 r{14.0f - 1.0f * k, 5.0f};
        c.Fill(BoundsOf(m, m, 16), [&](Vec2 p) { return std::fabs(SdEllipse(p, m, r)) - 3.2f; },
               [&](Vec2, float) { return Ink(); });
        c.Fill(BoundsOf(m, m, 16), [&](Vec2 p) { return std::fabs(SdEllipse(p, m, r)) - 2.0f; },
               [&](Vec2 p, float) { return Mix(Rgb(0xa07848), Rgb(0xd8b080), std::clamp((m.y - p.y) / 6.0f + 0.5f, 0.0f, 1.0f)); });
    }
    c.ResetClip();
}

}  // namespace

bool PaintLobbyArt(const TextureFile& file, Canvas& canvas) {
    if (file.name == "lobbyart.png") {
        PaintFrieze(canvas);
        PaintTutorialDoorway(canvas, {768.0f, 0.0f});
        return true;
    }
    return false;
}

}  // namespace datagen
