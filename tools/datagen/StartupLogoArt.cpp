// The makers' emblem (quillbarn.png, 1024 x 256 drawn 16 x 4 units on the
// black of the start-up while the pack loads, fading in and out): a little
// red barn with a writing quill standing in its ink pot beside it, over two
// thin gold rules that fade out toward the sides.
#include "tools/datagen/StartupLogoArt.h"

#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

const Color kBarnRed = Rgb(0xb8382c), kTrim = Rgb(0xf4ecd8), kRoof = Rgb(0x4a3a34), kGold = Rgb(0xe8c060);

void Rules(Canvas& c) {
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 30; ++k) {
            const float t = k / 30.0f, x0 = 512.0f + side * (130.0f + 11.0f * k), x1 = x0 + side * 11.0f;
            Line(c, {x0, 196.0f}, {x1, 196.0f}, 2.0f, WithAlpha(kGold, 0.95f * (1.0f - t)));
            Line(c, {x0, 206.0f}, {x1, 206.0f}, 1.0f, WithAlpha(kGold, 0.6f * (1.0f - t)));
            if (k % 4 == 2) Dot(c, {x0, 201.0f}, 3.0f * (1.0f - t), WithAlpha(kGold, 1.0f - t));
        }
}

// The quill: a long feather slanting up to the right from the ink pot.
void Quill(Canvas& c) {
    const Vec2 nib{616, 214}, top{700, 20};
    const Vec2 d = (top - nib) * (1.0f / Length(top - nib)), n{-d.y, d.x};
    std::vector<Vec2> vane;
    for (int k = 0; k <= 12; ++k) {
        const float t = 0.25f + 0.75f * k / 12.0f;
        vane.push_back(nib + (top - nib) * t + n * (26.0f * std::sin(3.14159f * (t - 0.25f) / 0.75f) + 4.0f));
    }
    for (int k = 12; k >= 0; --k) {
        const float t = 0.25f + 0.75f * k / 12.0f;
        vane.push_back(nib + (top - nib) * t - n * (14.0f * std::sin(3.14159f * (t - 0.25f) / 0.75f) + 3.0f));
    }
    Poly(c, vane, Rgb(0xf0f0f4), 3.0f);
    for (int k = 1; k < 12; ++k) {
        const float t = 0.28f + 0.7f * k / 12.0f;
        const Vec2 at = nib + (top - nib) * t;
        Line(c, at, at + n * 20.0f * std::sin(3.14159f * (t - 0.25f) / 0.75f) + d * 10.0f, 0.9f,
             Rgb(0xb8bcc8));
    }
    Line(c, nib + (top - nib) * 0.2f, top, 2.0f, Rgb(0xc8ccd4));
    Taper(c, nib + (top - nib) * 0.26f, nib, 3.5f, 1.0f, Rgb(0xd8c890), 2.0f);
}

void Barn(Canvas& c) {
    const Vec2 m{512, 150};
    // Walls, a gambrel roof, the hay door and the great door with its cross.
    RoundBox(c, m + Vec2{0, 30}, {70, 50}, 3, kBarnRed, 3.5f);
    for (int k = 0; k < 9; ++k)
        Line(c, m + Vec2{-62.0f + 15.5f * k, -14}, m + Vec2{-62.0f + 15.5f * k, 76}, 1.0f,
             Darker(kBarnRed, 0.25f));
    Poly(c, {m + Vec2{-84, -14}, m + Vec2{-62, -58}, m + Vec2{0, -84}, m + Vec2{62, -58}, m + Vec2{84, -14}},
         kRoof, 3.5f);
    Line(c, m + Vec2{-84, -14}, m + Vec2{84, -14}, 3.0f, kTrim);
    RoundBox(c, m + Vec2{0, -44}, {13, 13}, 1, Rgb(0x2a1a14), 2.5f);
    Line(c, m + Vec2{-13, -44}, m + Vec2{13, -44}, 1.5f, kTrim);
    RoundBox(c, m + Vec2{0, 46}, {30, 34}, 1, kBarnRed, 3.0f);
    c.Fill(
        BoundsOf(m, m, 90),
        [&](Vec2 p) {
            return std::fabs(SdBox(p, m + Vec2{0, 46}, {27, 31})) - 2.5f;
        },
        [](Vec2, float) { return kTrim; });
    Line(c, m + Vec2{-26, 16}, m + Vec2{26, 76}, 2.5f, kTrim);
    Line(c, m + Vec2{26, 16}, m + Vec2{-26, 76}, 2.5f, kTrim);
    // The ink pot the quill stands in, at the barn's foot.
    RoundBox(c, {616, 226}, {20, 14}, 6, Rgb(0x28283a), 3.0f);
    RoundBox(c, {616, 210}, {11, 4}, 1.5f, Rgb(0x3a3a50), 2.0f);
    Dot(c, {610, 222}, 3.0f, Rgb(0x6a6a90));
}

}  // namespace

bool PaintStartupLogo(const TextureFile& file, Canvas& canvas) {
    if (file.name != "quillbarn.png") return false;
    Rules(canvas);
    Glow(canvas, {512, 128}, 150.0f, Rgb(0xffe0a0, 0.18f));
    Quill(canvas);
    Barn(canvas);
    return true;
}

}  // namespace datagen
