// The wheel of the game-show shop (shopwheel.png, cell 0 of 256 pixels drawn
// 2.95 tiles wide, turned as it spins under the pointer over it). Its nine
// sectors of 40 degrees hold what each pays when it stops under the pointer:
// the wheel's angle a (in degrees, as the game counts it) picks sector a / 40,
// and a turn by a brings the sector painted a degrees clockwise of the top
// under the pointer. Sector 0 the prize (a gift), the money sectors one gold
// coin, the jackpot three, and the losing ones a skull. Pegs stand on the
// sectors' edges, where the pointer clicks.
#include "tools/datagen/PrizeWheelArt.h"

#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

enum class Pays { Prize, Money, Jackpot, Nothing };
constexpr Pays kSectors[9] = {Pays::Prize, Pays::Money,   Pays::Nothing, Pays::Jackpot, Pays::Nothing,
                              Pays::Money, Pays::Nothing, Pays::Money,   Pays::Nothing};

// A point at a clockwise angle from the top, at a distance from the middle.
Vec2 At(Vec2 m, float degrees, float r) {
    const float a = degrees * kPi / 180.0f;
    return m + Vec2{std::sin(a) * r, -std::cos(a) * r};
}

void Coin(Canvas& c, Vec2 at, float r) {
    Ball(c, at, r, Rgb(0xf0c038), 1.5f);
    Dot(c, at, r * 0.6f, Rgb(0xd8a020));
    Line(c, at + Vec2{0, -r * 0.4f}, at + Vec2{0, r * 0.4f}, 1.2f, Rgb(0xfff0b0));
}

void Skull(Canvas& c, Vec2 at, float r) {
    RoundBox(c, at + Vec2{0, r * 0.7f}, {r * 0.5f, r * 0.35f}, 1.5f, Rgb(0xe0d8c4), 1.2f);
    Ball(c, at, r, Rgb(0xf0e8d4), 1.5f);
    for (float s : {-1.0f, 1.0f}) Dot(c, at + Vec2{s * r * 0.38f, r * 0.1f}, r * 0.28f, Rgb(0x201810));
}

void Gift(Canvas& c, Vec2 at, float r) {
    RoundBox(c, at + Vec2{0, r * 0.2f}, {r * 0.9f, r * 0.7f}, 1.5f, Rgb(0x3a70e0), 1.5f);
    Line(c, at + Vec2{0, -r * 0.5f}, at + Vec2{0, r * 0.9f}, r * 0.18f, Rgb(0xf0d040));
    Line(c, at + Vec2{-r * 0.9f, r * 0.2f}, at + Vec2{r * 0.9f, r * 0.2f}, r * 0.18f, Rgb(0xf0d040));
    for (float s : {-1.0f, 1.0f})
        Oval(c, at + Vec2{s * r * 0.35f, -r * 0.68f}, {r * 0.35f, r * 0.2f}, Rgb(0xf0d040), 1.0f);
}

void Wheel(Canvas& c, uint32_t seed) {
    const Vec2 m{128, 128};
    const float rim = 118.0f, face = 106.0f;
    Ball(c, m, rim, Rgb(0xc89830), 3.0f);
    for (int k = 0; k < 9; ++k) {
        const float from = 40.0f * k, to = from + 40.0f;
        const Color colour = kSectors[k] == Pays::Prize     ? Rgb(0x40b050)
                             : kSectors[k] == Pays::Nothing ? (k % 4 == 2 ? Rgb(0x9a2a2a) : Rgb(0x7a2040))
                             : kSectors[k] == Pays::Jackpot ? Rgb(0xe8a020)
                                                            : Rgb(0x2a80c0);
        c.Fill(
            {0, 0, 256, 256},
            [&](Vec2 p) {
                const Vec2 d = p - m;
                float deg = std::atan2(d.x, -d.y) * 180.0f / kPi;
                if (deg < 0) deg += 360.0f;
                const float inside = std::min(deg - from, to - deg) * kPi / 180.0f * Length(d);
                return std::max(Length(d) - face, -inside);
            },
            [&](Vec2 p, float) {
                const float shade =
                    0.85f + 0.25f * (1.0f - Length(p - m) / face) + 0.1f * Fbm(seed, p.x / 20, p.y / 20, 2);
                return Scale(colour, shade);
            });
        Line(c, m, At(m, from, face), 1.5f, Ink());
        const Vec2 icon = At(m, from + 20.0f, 70.0f);
        switch (kSectors[k]) {
            case Pays::Prize:
                Gift(c, icon, 15.0f);
                break;
            case Pays::Money:
                Coin(c, icon, 12.0f);
                break;
            case Pays::Jackpot:
                Coin(c, At(m, from + 20.0f, 82.0f), 10.0f);
                Coin(c, At(m, from + 12.0f, 60.0f), 10.0f);
                Coin(c, At(m, from + 28.0f, 60.0f), 10.0f);
                break;
            case Pays::Nothing:
                Skull(c, icon, 11.0f);
                break;
        }
        Ball(c, At(m, from, face + 6.0f), 4.5f, Rgb(0xf0f0f0), 1.5f);  // the peg on the edge
    }
    Ball(c, m, 22.0f, Rgb(0xe8c050), 2.5f);
    Ball(c, m, 9.0f, Rgb(0xa07820), 1.5f);
    Dot(c, m + Vec2{-6, -7}, 4.0f, Rgb(0xfff4c0, 0.8f));
}

}  // namespace

bool PaintPrizeWheel(const TextureFile& file, Canvas& canvas) {
    if (file.name != "shopwheel.png") return false;
    canvas.SetClip({0, 0, 256, 256});
    Wheel(canvas, SeedOf(file.name.c_str()));
    canvas.ResetClip();
    return true;
}

}  // namespace datagen
