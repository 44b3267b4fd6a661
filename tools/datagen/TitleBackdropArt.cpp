// The title screen's backdrop (temptitle.jpg, 1024 x 512 drawn 22.6 x 11.3
// units behind the logo, the rock layers and the dust rings): a deep cavern,
// far rock spires in layers fading into the dark, stalactites hanging from
// its roof and a shaft of daylight falling through a crack onto a distant
// idol, the one warm light in the middle of the screen under the logo.
//
// titlebat.png, 256-pixel cells: the six frames of the bats' wingbeat as
// they fly left across the title (wings up in 0, down in 3), drawn 2 to 4
// units wide and darkened by their distance.
#include "tools/datagen/TitleBackdropArt.h"

#include <cmath>
#include <vector>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr int kW = 1024, kH = 512;
constexpr float kBeamX = 560.0f;  // where the daylight falls, a little right of the middle

// The far glow the cavern is lit by: strongest at the beam's foot.
float Warmth(float x, float y) {
    const float dx = (x - kBeamX) / 520.0f, dy = (y - 400.0f) / 360.0f;
    return std::exp(-(dx * dx + dy * dy) * 2.2f);
}

void CavernWall(Canvas& c, uint32_t seed) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float n = Fbm(seed, x / 90.0f, y / 70.0f, 5);
            const float crack = std::fabs(Fbm(seed + 3, x / 140.0f, y / 110.0f, 3) - 0.5f);
            Color col = Mix(Rgb(0x120c08), Rgb(0x4a3424), 0.25f + 0.5f * n);
            col = Mix(Rgb(0x0a0604), col, std::clamp(crack * 10.0f, 0.0f, 1.0f));
            col = Mix(col, Mix(col, Rgb(0xc08040), 0.55f), Warmth(x + 0.5f, y + 0.5f));
            c.Set(x, y, col);
        }
}

// A row of rock spires rising from the floor, darker the nearer the row;
// they part round the beam's foot so the idol stays in sight.
void Spires(Canvas& c, uint32_t seed, float base, float height, int count, Color rock, float lit) {
    std::vector<Vec2> peaks;  // x, height
    std::vector<float> widths;
    for (int k = 0; k < count; ++k) {
        const float x = kW * (k + HashUnit(seed, k)) / count;
        const float valley = 1.0f - 0.75f * std::exp(-std::pow((x - kBeamX) / 130.0f, 2.0f));
        peaks.push_back({x, height * (0.35f + 0.65f * HashUnit(seed, k, 1)) * valley});
        widths.push_back(kW / float(count) * (0.6f + 0.7f * HashUnit(seed, k, 2)));
    }
    auto top = [&](float x) {
        float rise = 0.0f;
        for (size_t k = 0; k < peaks.size(); ++k) {
            const float t = std::max(0.0f, 1.0f - std::fabs(x - peaks[k].x) / widths[k]);
            rise = std::max(rise, peaks[k].y * t * t * (1.6f - 0.6f * t));
        }
        return base - 24.0f - rise - 10.0f * Fbm(seed + 2, x / 18.0f, 0.0f, 3);
    };
    c.Fill(
        {0, 0, kW, kH}, [&](Vec2 p) { return top(p.x) - p.y; },
        [&](Vec2 p, float d) {
            const float n = Fbm(seed + 4, p.x / 30.0f, p.y / 30.0f, 4);
            Color col = Scale(rock, 0.8f + 0.4f * n);
            col =
                Mix(col, Lighter(rock, 0.5f), lit * Warmth(p.x, p.y) * std::exp(std::max(d, -40.0f) / 8.0f));
            return col;
        });
}

void Stalactites(Canvas& c, uint32_t seed) {
    for (int k = 0; k < 26; ++k) {
        const float x = kW * (k + HashUnit(seed, k)) / 26.0f;
        const float len =
            40.0f + 130.0f * HashUnit(seed, k, 1) * (std::fabs(x - kBeamX) > 140.0f ? 1.0f : 0.4f);
        const float w = 10.0f + 18.0f * HashUnit(seed, k, 2);
        const Color rock = Mix(Rgb(0x1a120c), Rgb(0x3a281c), HashUnit(seed, k, 3));
        Poly(c,
             {{x - w, -4.0f},
              {x + w, -4.0f},
              {x + w * 0.2f, len * 0.7f},
              {x + 1.0f, len},
              {x - w * 0.3f, len * 0.6f}},
             rock, 0);
        Line(c, {x - w * 0.5f, 0.0f}, {x - w * 0.1f, len * 0.6f}, 1.5f,
             WithAlpha(Rgb(0xc08a50), 0.25f * Warmth(x, 200.0f) + 0.05f));
    }
}

// The shaft of daylight from the crack in the roof, with motes in it.
void Daylight(Canvas& c, uint32_t seed) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float t = y / float(kH);
            const float half = 26.0f + 120.0f * t, mid = kBeamX - 60.0f * (1.0f - t);
            const float across = std::fabs(x + 0.5f - mid) / half;
            if (across >= 1.0f) continue;
            const float a = 0.28f * (1.0f - across * across) * (1.0f - 0.45f * t);
            c.Blend(x, y, Rgb(0xfff0c0), a);
        }
    for (int k = 0; k < 40; ++k) {
        const float t = HashUnit(seed, k);
        const float x = kBeamX - 60.0f * (1.0f - t) + (HashUnit(seed, k, 1) - 0.5f) * (40.0f + 200.0f * t);
        Dot(c, {x, t * 430.0f}, 1.0f + 1.5f * HashUnit(seed, k, 2), Rgb(0xfff4d0, 0.5f));
    }
    Glow(c, {kBeamX - 60.0f, 0.0f}, 70.0f, Rgb(0xfff8e0, 0.7f));
}

// The idol far away on its pedestal at the beam's foot.
void DistantIdol(Canvas& c) {
    const Vec2 foot{kBeamX, 372.0f};
    Glow(c, foot + Vec2{0, -24}, 80.0f, Rgb(0xffd070, 0.45f));
    Poly(c, {foot + Vec2{-40, 12}, foot + Vec2{40, 12}, foot + Vec2{28, 0}, foot + Vec2{-28, 0}},
         Rgb(0x5a4432), 1.5f);
    RoundBox(c, foot + Vec2{0, -8}, {14, 9}, 1.5f, Rgb(0x6a5440), 1.5f);
    // The idol: a squat golden head under a crest, two red eyes.
    RoundBox(c, foot + Vec2{0, -25}, {8, 9}, 3, Rgb(0xe8b838), 1.5f);
    Poly(c, {foot + Vec2{-9, -33}, foot + Vec2{0, -42}, foot + Vec2{9, -33}}, Rgb(0xf0c848), 1.2f);
    Dot(c, foot + Vec2{-3, -26}, 1.4f, Rgb(0xc02020));
    Dot(c, foot + Vec2{3, -26}, 1.4f, Rgb(0xc02020));
    Dot(c, foot + Vec2{-4, -31}, 1.8f, Rgb(0xffffff, 0.8f));
}

// One frame of a bat flying left, its wings at an elevation from 1 (up) to
// -1 (down), drawn in a little on the upstroke.
void Bat(Canvas& c, Vec2 m, float lift, bool rising) {
    const Color skin = Rgb(0x4a3a46), membrane = Rgb(0x5e4856), bone = Rgb(0x2e2430);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 shoulder = m + Vec2{side * 10.0f, -4.0f};
        const float reach =
            (side < 0 ? 1.0f : 0.92f) * (rising ? 0.78f : 1.0f);  // the far wing a little shorter
        const Vec2 wrist = shoulder + Vec2{side * 44.0f * reach, -lift * 40.0f - 8.0f};
        const Vec2 tip = wrist + Vec2{side * 52.0f * reach, -lift * 34.0f + 16.0f};
        const Vec2 fingers[3] = {tip, wrist + Vec2{side * 40.0f * reach, 30.0f + 16.0f * lift},
                                 wrist + Vec2{side * 10.0f, 42.0f + 6.0f * lift}};
        // The membrane, scalloped between the fingers along its trailing edge.
        std::vector<Vec2> edge{shoulder, wrist, fingers[0]};
        const Vec2 ends[4] = {fingers[0], fingers[1], fingers[2], shoulder + Vec2{0, 18.0f}};
        for (int k = 0; k < 3; ++k) {
            const Vec2 a = ends[k], b = ends[k + 1];
            const Vec2 mid = (a + b) * 0.5f, toward = (wrist - mid) * 0.22f;
            edge.push_back(mid + toward);
            edge.push_back(b);
        }
        Poly(c, edge, membrane, 3.0f);
        Limb(c, shoulder, wrist, 3.0f, bone, 0);
        for (const Vec2& f : fingers) Line(c, wrist, f, 1.6f, bone);
        Poly(c, {wrist + Vec2{-3, -2}, wrist + Vec2{side * 2 - 1, -9}, wrist + Vec2{3, -2}}, bone,
             0);  // the thumb's claw
    }
    // The body and the head, turned to fly left, ears up.
    Oval(c, m + Vec2{2, 6}, {16.0f, 22.0f}, skin, 3.0f);
    Ball(c, m + Vec2{-10, -16}, 13.0f, skin, 3.0f);
    for (float dx : {-18.0f, -6.0f})
        Poly(c, {m + Vec2{dx - 5, -22}, m + Vec2{dx - 2, -40}, m + Vec2{dx + 5, -24}}, skin, 2.5f);
    Poly(c, {m + Vec2{-22, -14}, m + Vec2{-32, -11}, m + Vec2{-22, -8}}, skin, 2.0f);  // the snout
    Dot(c, m + Vec2{-16, -18}, 2.8f, Rgb(0xe04030));
    Dot(c, m + Vec2{-17, -19}, 1.0f, Rgb(0xffd0c0));
    Poly(c, {m + Vec2{-20, -8}, m + Vec2{-18, -3}, m + Vec2{-16, -8}}, Rgb(0xf0ece0), 0);  // a fang
    for (float dx : {-4.0f, 8.0f})
        Line(c, m + Vec2{dx, 26}, m + Vec2{dx + 4, 36}, 2.0f, bone);  // feet tucked
}

void PaintBats(Canvas& c) {
    for (int frame = 0; frame < 6; ++frame) {
        const Vec2 o{float((frame % 4) * 256), float((frame / 4) * 256)};
        c.SetClip({int(o.x), int(o.y), int(o.x) + 256, int(o.y) + 256});
        Bat(c, o + Vec2{128, 136}, std::cos(2 * 3.14159265f * frame / 6.0f), frame > 3);
        c.ResetClip();
    }
}

}  // namespace

bool PaintTitleBackdrop(const TextureFile& file, Canvas& canvas) {
    if (file.name == "titlebat.png") {
        PaintBats(canvas);
        return true;
    }
    if (file.name != "temptitle.jpg") return false;
    const uint32_t seed = SeedOf(file.name.c_str());
    CavernWall(canvas, seed);
    Stalactites(canvas, seed + 10);
    Spires(canvas, seed + 20, 400.0f, 200.0f, 11, Rgb(0x3a2a1e), 0.45f);
    Daylight(canvas, seed + 30);
    DistantIdol(canvas);
    Spires(canvas, seed + 40, 470.0f, 170.0f, 14, Rgb(0x241a12), 0.3f);
    Spires(canvas, seed + 50, 530.0f, 150.0f, 18, Rgb(0x140e0a), 0.15f);
    return true;
}

}  // namespace datagen
