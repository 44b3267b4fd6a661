// The interface's badges: the character choice's ready bubble, the ankh's
// flash, glow, broken ankh and heartbeat, the deathmatch's round banner and
// the winner's pennant, the leaderboard's row bar and tabs, the portrait of
// the friend who waits at the ending, the loading ring and the computer
// players' path marks. They share the HUD's ink, plates and gold.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/InterfaceSheets.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

const Color kPlate = Rgb(0x2c2232);
const Color kGold = Rgb(0xe0b048);
const Color kGoldLight = Rgb(0xffe7a0);
const Color kGoldDark = Rgb(0x8a5a1c);

Box All(const Canvas& c) {
    return {0, 0, c.Width(), c.Height()};
}

void In(Canvas& c, CellArea a, auto&& paint) {
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    paint(Vec2{a.x + a.w / 2, a.y + a.h / 2}, a.w / 128.0f);
    c.ResetClip();
}

// A dark plate with a gold band and an ink rim, after any distance field.
template <class Sdf>
void Plate(Canvas& c, Box box, Sdf sdf, Color fill, Color trim, float rim, float band, uint32_t seed) {
    c.Fill(box, sdf, [&](Vec2 p, float d) {
        const float depth = -d;
        if (depth < rim) return Ink();
        if (depth < rim + band) return Mix(Lighter(trim, 0.3f), Darker(trim, 0.3f), (depth - rim) / band);
        const float g = Fbm(seed, p.x / 18.0f, p.y / 18.0f, 3);
        Color col = Mix(Darker(fill, 0.12f), Lighter(fill, 0.1f), g);
        return Darker(col, 0.35f * std::exp(-(depth - rim - band) / 6.0f));
    });
}

// ---------------------------------------------------------------- choice

// The ready bubble beside a character who has chosen: a white round bubble
// whose tail points down-left at the figure (the right column's bubble is
// mirrored); the A button's glyph sits on its middle.
void ReadyBubble(Canvas& c) {
    const Vec2 m{68, 58};
    auto sdf = [&](Vec2 p) {
        const Vec2 tail[3] = {{40, 80}, {62, 92}, {10, 122}};
        return std::min(SdCircle(p, m, 50), SdPolygon(p, tail, 3));
    };
    c.Fill(
        All(c), [&](Vec2 p) { return sdf(p) - 3.5f; }, [](Vec2, float) { return Ink(); });
    c.Fill(All(c), sdf, [&](Vec2 p, float d) {
        Color col = Rgb(0xffffff);
        col = Darker(col, 0.14f * std::clamp((p.y - 40) / 70.0f, 0.0f, 1.0f));
        return Darker(col, 0.12f * std::exp((d + 1) / 5.0f));
    });
    Glow(c, m + Vec2{-20, -24}, 16, Rgb(0xffffff, 0.8f));
}

// ---------------------------------------------------------------- the ankh

std::vector<Vec2> AnkhOutline(Vec2 m, float s) {
    // The cross bar and the stem; the loop is drawn as a ring.
    return {m + Vec2{-6, 2} * s,   m + Vec2{-30, 2} * s, m + Vec2{-30, 16} * s, m + Vec2{-7, 16} * s,
            m + Vec2{-10, 62} * s, m + Vec2{10, 62} * s, m + Vec2{7, 16} * s,   m + Vec2{30, 16} * s,
            m + Vec2{30, 2} * s,   m + Vec2{6, 2} * s};
}

float AnkhSdf(Vec2 p, Vec2 m, float s) {
    const std::vector<Vec2> body = AnkhOutline(m, s);
    const float loop = std::fabs(SdEllipse(p, m + Vec2{0, -24} * s, Vec2{19, 25} * s)) - 7 * s;
    return std::min(SdPolygon(p, body.data(), int(body.size())), loop);
}

void Ankh(Canvas& c, Vec2 m, float s, Color fill) {
    c.Fill(
        BoundsOf(m, m, 70 * s), [&](Vec2 p) { return AnkhSdf(p, m, s) - 3.0f * s; },
        [](Vec2, float) { return Ink(); });
    c.Shape(
        BoundsOf(m, m, 66 * s), [&](Vec2 p) { return AnkhSdf(p, m, s); }, fill, 0, Ink(), 0.45f);
    Dot(c, m + Vec2{-12, -40} * s, 3.5f * s, Rgb(0xffffff, 0.8f));
}

// The flash flies to the view's middle and swells until it whites the screen
// out: a white burst with rays round the ankh's bright shape, no ink, so it
// stays light at any size.
void AnkhFlash(Canvas& c) {
    const Vec2 m{128, 128};
    c.Fill(
        All(c), [&](Vec2 p) { return SdCircle(p, m, 127); },
        [&](Vec2 p, float) {
            const float t = std::clamp(Length(p - m) / 127.0f, 0.0f, 1.0f);
            return Rgb(0xfffbe8, std::pow(1 - t, 1.6f));
        });
    for (int i = 0; i < 16; ++i) {
        const float a = i * kPi / 8 + 0.1f;
        const float len = i % 2 ? 100.0f : 126.0f;
        c.Fill(
            All(c), [&](Vec2 p) { return SdTaper(p, m, Polar(m, a, len), 9, 0.5f); },
            [&](Vec2 p, float) { return Rgb(0xfff4c8, 0.6f * (1 - Length(p - m) / len)); });
    }
    const Vec2 o = m + Vec2{0, -6};
    c.Fill(
        BoundsOf(o, o, 90), [&](Vec2 p) { return AnkhSdf(p, o, 1.3f) - 6; },
        [&](Vec2, float d) { return Rgb(0xffe9a0, std::clamp(-d / 6, 0.0f, 1.0f)); });
    c.Fill(
        BoundsOf(o, o, 90), [&](Vec2 p) { return AnkhSdf(p, o, 1.3f); },
        [](Vec2, float) { return Rgb(0xffffff); });
}

// The glow's sheet (128-pixel cells): 0 the golden ankh in its halo, 1 the
// ankh broken in three, 2 a shard, 3 the reviving beat: a heart in a ring of
// light, turned by the game as it beats.
void BreakAnkh(Canvas& c) {
    In(c, {0, 0, 128, 128}, [&](Vec2 m, float) {
        Glow(c, m, 64, Rgb(0xffe080, 0.8f));
        Ankh(c, m + Vec2{0, -4}, 0.82f, kGold);
    });
    In(c, {128, 0, 128, 128}, [&](Vec2 m, float) {
        Glow(c, m, 60, Rgb(0xffc060, 0.35f));
        // Three pieces pulled apart along two cracks.
        const Vec2 o = m + Vec2{0, -4};
        const float s = 0.82f;
        auto piece = [&](Vec2 shift, float turn, auto&& keep) {
            c.Fill(
                BoundsOf(o, o, 80),
                [&](Vec2 p) {
                    const Vec2 q = o + Rotate(p - o - shift, -turn);
                    return std::max(AnkhSdf(q, o, s) - 3, keep(q));
                },
                [](Vec2, float) { return Ink(); });
            c.Fill(
                BoundsOf(o, o, 80),
                [&](Vec2 p) {
                    const Vec2 q = o + Rotate(p - o - shift, -turn);
                    return std::max(AnkhSdf(q, o, s), keep(q) + 2);
                },
                [&](Vec2, float d) {
                    return Mix(Darker(kGold, 0.25f), kGold, std::clamp(-d / 6, 0.0f, 1.0f));
                });
        };
        auto crackA = [&](Vec2 q) { return (q.y - o.y) - 4 + 0.5f * (q.x - o.x); };  // above this line
        piece({-4, -8}, -0.12f, [&](Vec2 q) { return crackA(q); });
        piece({6, 2}, 0.08f,
              [&](Vec2 q) { return std::max(-crackA(q), (q.y - o.y) - 30 - 0.3f * (q.x - o.x)); });
        piece({0, 12}, -0.05f, [&](Vec2 q) { return -((q.y - o.y) - 30 - 0.3f * (q.x - o.x)); });
        for (int i = 0; i < 6; ++i)
            Dot(c, m + Vec2{-30 + 60 * HashUnit(140, i), 40 + 14 * HashUnit(141, i)}, 2.5f, kGoldLight);
    });
    In(c, {0, 128, 128, 128}, [&](Vec2 m, float) {
        Poly(c, {m + Vec2{-8, -20}, m + Vec2{12, -6}, m + Vec2{4, 22}, m + Vec2{-12, 8}}, kGold, 2.5f);
    });
    In(c, {128, 128, 128, 128}, [&](Vec2 m, float) {
        Glow(c, m, 64, Rgb(0xff8080, 0.6f));
        c.Fill(
            BoundsOf(m, m, 60), [&](Vec2 p) { return std::fabs(SdCircle(p, m, 48)) - 4; },
            [&](Vec2 p, float) {
                const float a = std::atan2(p.y - m.y, p.x - m.x);
                return Rgb(0xfff0d0, 0.45f + 0.45f * std::pow(0.5f + 0.5f * std::sin(a * 4), 2.0f));
            });
        Ball(c, m + Vec2{-11, -6}, 14, Rgb(0xe02838), 2.2f);
        Ball(c, m + Vec2{11, -6}, 14, Rgb(0xe02838), 2.2f);
        Poly(c, {m + Vec2{-24.5f, -1}, m + Vec2{24.5f, -1}, m + Vec2{0, 28}}, Rgb(0xe02838), 2.2f);
        Dot(c, m + Vec2{-11, -6}, 13, Rgb(0xe02838));
        Dot(c, m + Vec2{11, -6}, 13, Rgb(0xe02838));
        Dot(c, m + Vec2{-13, -10}, 4, Rgb(0xffffff, 0.75f));
    });
}

// ---------------------------------------------------------------- deathmatch

// The round's banner, grown out of the middle of the screen as a round
// starts: a red ribbon across a dark plaque, two mattocks crossed over a
// shield.
void RoundBanner(Canvas& c) {
    const std::vector<Vec2> ribbon = {{8, 92},   {70, 92},   {70, 80},   {442, 80},  {442, 92},
                                      {504, 92}, {476, 128}, {504, 164}, {442, 164}, {442, 176},
                                      {70, 176}, {70, 164},  {8, 164},   {36, 128}};
    Plate(
        c, All(c), [&](Vec2 p) { return SdPolygon(p, ribbon.data(), int(ribbon.size())); }, Rgb(0x8a1c24),
        kGold, 3.0f, 4.0f, 150u);
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return SdBox(p, {256, 128}, {150, 104}, 22);
        },
        kPlate, kGold, 3.5f, 6.0f, 151u);
    const Vec2 m{256, 128};
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 a = m + Vec2{s * -70, 70}, b = m + Vec2{s * 62, -66};
        Limb(c, a, b, 6, Rgb(0xa07040), 2.5f);
        const Vec2 dir = (b - a) * (1.0f / Length(b - a)), side{-dir.y, dir.x};
        Poly(c, {b + side * 34 - dir * 10, b + dir * 6, b - side * 30 - dir * 4, b - side * 6 - dir * 14},
             Rgb(0xb8bcc4), 2.5f);
    }
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return std::max(SdBox(p, m + Vec2{0, -16}, {44, 30}, 6), SdCircle(p, m + Vec2{0, -40}, 84));
        },
        [](Vec2, float) { return Ink(); });
    Plate(
        c, All(c),
        [&](Vec2 p) {
            const float top = SdBox(p, m + Vec2{0, -14}, {40, 26}, 4);
            return std::min(top, SdCircle(p, m + Vec2{0, -18}, 52) + std::max(0.0f, m.y - 16 - p.y) * 10);
        },
        Rgb(0x8a1c24), kGold, 3.0f, 5.0f, 152u);
    Plate(
        c, All(c),
        [&](Vec2 p) {
            return std::max(SdCircle(p, m + Vec2{0, -18}, 52), -SdCircle(p, m + Vec2{0, -18}, 40) - 100);
        },
        Rgb(0x8a1c24), kGold, 3.0f, 5.0f, 153u);
    // The skull on the shield.
    const Vec2 k = m + Vec2{0, 0};
    Ball(c, k + Vec2{0, -6}, 20, Rgb(0xe8e0cc), 2.2f);
    RoundBox(c, k + Vec2{0, 12}, {11, 7}, 3, Rgb(0xe8e0cc), 2.2f);
    Dot(c, k + Vec2{-8, -4}, 5.5f, Ink());
    Dot(c, k + Vec2{8, -4}, 5.5f, Ink());
    Poly(c, {k + Vec2{0, 3}, k + Vec2{-3, 8}, k + Vec2{3, 8}}, Ink(), 0);
}

// The winner's pennant, let down over the winner's column: a red banner on a
// gold rod, a crown and laurels on it, a swallowtail foot.
void WinnerPennant(Canvas& c) {
    const Vec2 m{128, 128};
    const std::vector<Vec2> cloth = {{58, 30}, {198, 30}, {198, 226}, {128, 190}, {58, 226}};
    Plate(
        c, All(c), [&](Vec2 p) { return SdPolygon(p, cloth.data(), int(cloth.size())); }, Rgb(0x9a2028),
        kGold, 3.0f, 5.0f, 160u);
    Limb(c, {40, 28}, {216, 28}, 7, kGold, 2.5f);
    for (float x : {36.0f, 220.0f}) Ball(c, {x, 28}, 10, kGold, 2.5f);
    // The crown.
    Poly(c,
         {m + Vec2{-38, 16}, m + Vec2{-42, -30}, m + Vec2{-20, -6}, m + Vec2{0, -40}, m + Vec2{20, -6},
          m + Vec2{42, -30}, m + Vec2{38, 16}},
         kGold, 3.0f);
    RoundBox(c, m + Vec2{0, 18}, {40, 7}, 3, kGoldDark, 2.5f);
    for (float x : {-24.0f, 0.0f, 24.0f})
        Ball(c, m + Vec2{x, 18}, 4, Rgb(x == 0 ? 0x3070f0 : 0xe02838), 1.2f);
    for (Vec2 tip : {m + Vec2{-42, -30}, m + Vec2{0, -40}, m + Vec2{42, -30}})
        Ball(c, tip, 5, kGoldLight, 1.8f);
    // Laurels round the crown's foot.
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i) {
            const float a = kPi / 2 + s * (0.5f + i * 0.32f);
            const Vec2 at = Polar(m + Vec2{0, 4}, a, 56);
            TurnedOval(c, at, {9, 4}, a + s * kPi / 2 + s * 0.5f, Rgb(0x6ab04a), 1.6f);
        }
}

// The leaderboard's row bar, tinted per row by the game, so painted pale.
void LeaderBar(Canvas& c) {
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return SdBox(p, {256, 16}, {252, 14}, 8);
        },
        [&](Vec2 p, float d) {
            if (d > -2.5f) return Ink();
            const float t = (p.y - 2) / 28.0f;
            return Mix(Rgb(0xffffff), Rgb(0xb8b8b8), t);
        });
    Line(c, {16, 7}, {496, 7}, 1.5f, Rgb(0xffffff, 0.6f));
}

// The leaderboard's pictures (128 x 48 cells): pale tabs, tinted by the game.
void LeaderTabs(Canvas& c) {
    const int cols = c.Width() / 128, rows = c.Height() / 48;
    for (int cell = 0; cell < cols * rows; ++cell) {
        const Vec2 m{float((cell % cols) * 128 + 64), float((cell / cols) * 48 + 24)};
        c.SetClip({int(m.x - 64), int(m.y - 24), int(m.x + 64), int(m.y + 24)});
        c.Fill(
            All(c),
            [&](Vec2 p) {
                return SdBox(p, m + Vec2{0, 3}, {60, 20}, 10);
            },
            [&](Vec2 p, float d) {
                if (d > -2.5f) return Ink();
                return Mix(Rgb(0xffffff), Rgb(0xbcbcbc), (p.y - m.y + 17) / 40);
            });
        c.ResetClip();
    }
}

// ---------------------------------------------------------------- others

// The friend who waits at the ending, head and shoulders in the dialogue's
// box: 0 as the talk begins, 1 astonished once the rumbling starts.
void FriendPortrait(Canvas& c) {
    Look look;
    look.skin = Rgb(0xe8b888);
    look.shirt = Rgb(0x3a7a5a);
    look.pants = Rgb(0x5a4030);
    look.hair = Rgb(0xe8e4dc);
    look.hat = Hat::Turban;
    look.hatColor = Rgb(0xe8dcc0);
    look.beard = true;
    for (int f = 0; f < 2; ++f) {
        const CellArea cell{f * 128.0f, 0, 128, 128};
        c.SetClip({int(cell.x), 0, int(cell.x + 128), 128});
        c.Fill(
            {int(cell.x), 0, int(cell.x + 128), 128},
            [&](Vec2 p) {
                return SdBox(p, {cell.x + 64, 64}, {60, 60}, 10);
            },
            [&](Vec2 p, float d) {
                if (d > -3) return Ink();
                return Mix(Rgb(0xf0e4c4), Rgb(0xd8c49a), (p.y) / 128.0f);
            });
        PaintHumanoid(c, look, Pose::Idle, 0, 1, {cell.x - 22, 12, 172, 172});
        if (f == 1) {  // astonished: the mark above the head and the sweat drops
            const Vec2 m{cell.x + 100, 26};
            RoundBox(c, m, {5, 13}, 4, Rgb(0xffd040), 2.0f);
            Ball(c, m + Vec2{0, 22}, 5, Rgb(0xffd040), 2.0f);
            for (float s : {-1.0f, 1.0f}) Oval(c, {cell.x + 64 + s * 40, 52}, {3, 5}, Rgb(0x80c0ff), 1.2f);
        }
        c.ResetClip();
    }
}

// The loading ring: eight stones round a ring, brightening toward the head
// of the turn, so the spin reads.
void LoadRing(Canvas& c) {
    const Vec2 m{128, 128};
    c.Fill(
        All(c), [&](Vec2 p) { return std::fabs(SdCircle(p, m, 92)) - 5; },
        [](Vec2, float) { return Rgb(0xffffff, 0.25f); });
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const float t = float(i) / 7.0f;
        Ball(c, Polar(m, a, 92), 12 + 10 * t, Mix(Rgb(0x8a8070), Rgb(0xfff0c0), t), 2.5f);
    }
}

// The computer players' path marks (16-pixel cells): a dot, and arrows
// for the four ways a path goes, in a few colours.
void PathMarks(Canvas& c) {
    const int cols = c.Width() / 16, rows = c.Height() / 16;
    const Color colours[4] = {Rgb(0x50d050), Rgb(0xf0d040), Rgb(0xf06040), Rgb(0x60a0f0)};
    for (int cell = 0; cell < cols * rows; ++cell) {
        const Vec2 m{float((cell % cols) * 16 + 8), float((cell / cols) * 16 + 8)};
        c.SetClip({int(m.x - 8), int(m.y - 8), int(m.x + 8), int(m.y + 8)});
        const Color col = colours[(cell / 5) % 4];
        const int kind = cell % 5;
        if (kind == 0) {
            Ball(c, m, 4, col, 1.2f);
        } else {
            const float a = (kind - 1) * kPi / 2;
            Poly(c, {Polar(m, a, 6), Polar(m, a + 2.4f, 5.5f), Polar(m, a - 2.4f, 5.5f)}, col, 1.0f);
        }
        c.ResetClip();
    }
}

}  // namespace

bool PaintBadgeSheet(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "readybubble.png")
        ReadyBubble(canvas);
    else if (n == "ankh.png")
        AnkhFlash(canvas);
    else if (n == "breakankh.png")
        BreakAnkh(canvas);
    else if (n == "dmsplash.png")
        RoundBanner(canvas);
    else if (n == "dmbanner.png")
        WinnerPennant(canvas);
    else if (n == "leaderbar.png")
        LeaderBar(canvas);
    else if (n == "TU_leaderpics.png")
        LeaderTabs(canvas);
    else if (n == "yangpic.png")
        FriendPortrait(canvas);
    else if (n == "loadring.png")
        LoadRing(canvas);
    else if (n == "ai.png")
        PathMarks(canvas);
    else
        return false;
    return true;
}

}  // namespace datagen
