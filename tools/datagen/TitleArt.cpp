// The title screen's own pieces: the ring of drifting dust that turns over the
// title (drawn twice, 31 and 34 units wide, centred on the top of the screen,
// so only its arcs down the sides show) and the two rock layers that slide into
// place in front of the title picture as it is revealed (the front layer is
// cells 0 and 1 side by side, the back layer cells 2 and 3). Everything else
// of these sheets stays clear, so the picture and the logo show through.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"
#include "tools/datagen/Canvas.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

// A soft ring of dust motes: clear inside and out, densest at 45% of the size.
void PaintDustRing(Canvas& canvas) {
    const float size = float(canvas.Width());
    const Vec2 centre{size * 0.5f, size * 0.5f};
    const float radius = size * 0.45f, band = size * 0.045f;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float r = Length(p - centre);
            const float across = (r - radius) / band;
            const float ring = std::exp(-across * across);
            if (ring < 0.01f) continue;
            const float angle = std::atan2(p.y - centre.y, p.x - centre.x);
            // Streaks along the ring and grains in it.
            const float streak = Fbm(41, angle * 9.0f, r / size * 24.0f, 4);
            const float grain = ValueNoise(43, p.x * 0.35f, p.y * 0.35f);
            const float a =
                ring * std::clamp(streak * 1.4f - 0.25f, 0.0f, 1.0f) * (0.55f + 0.45f * grain) * 0.55f;
            if (a <= 0.01f) continue;
            canvas.Blend(x, y, Rgb(0xcdbb9a), a);
        }
}

// The rock outline of a layer: a ragged ground line that rises into piles at
// both ends and stalagmites along it; 0 at the top of the strip, 1 at its foot.
float RockTop(float u, uint32_t seed, float base, float sides, bool fadeRight) {
    float edge = std::pow(std::abs(u - 0.5f) * 2.0f, 3.0f) * sides;
    // A layer narrower than the screen sinks away at its right end.
    if (fadeRight && u > 0.5f) edge = -std::pow((u - 0.5f) * 2.0f, 2.0f) * (1.0f - base + 0.05f);
    const float ragged = (Fbm(seed, u * 7.0f, 0.5f, 4) - 0.5f) * 0.12f;
    float spikes = 0.0f;
    for (int k = 0; k < 5; ++k) {
        const float at = 0.1f + 0.2f * k + 0.06f * (ValueNoise(seed + 7, float(k), 1.0f) - 0.5f);
        const float w = 0.03f + 0.02f * ValueNoise(seed + 9, float(k), 2.0f);
        const float h = 0.06f + 0.12f * ValueNoise(seed + 11, float(k), 3.0f);
        const float t = std::max(0.0f, 1.0f - std::abs(u - at) / w);
        spikes = std::max(spikes, h * t * t * (3.0f - 2.0f * t));  // rounded stalagmites
    }
    return std::clamp(base - edge - ragged - spikes, 0.02f, 1.0f);
}

void PaintRockStrip(Canvas& canvas, int y0, int height, uint32_t seed, float base, float sides,
                    bool fadeRight, Color rock) {
    const int width = canvas.Width();
    for (int x = 0; x < width; ++x) {
        const float u = (x + 0.5f) / width;
        const float top = RockTop(u, seed, base, sides, fadeRight) * height;
        for (int y = 0; y < height; ++y) {
            const float d = top - (y + 0.5f);  // negative inside the rock
            if (d > 1.0f) continue;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float depth = (y - top) / height;
            const float stone = Fbm(seed + 3, x / 60.0f, (y0 + y) / 60.0f, 4);
            Color c = Scale(rock, 0.75f + 0.5f * stone);
            // A lit rim along the top, darker toward the foot; an outline above it.
            if (depth < 0.015f)
                c = Darker(rock, 0.7f);
            else if (depth < 0.05f)
                c = Lighter(c, 0.18f);
            c = Darker(c, std::clamp(depth * 0.9f, 0.0f, 0.6f));
            canvas.Blend(x, y0 + y, c, coverage);
        }
    }
}

// Front layer: the near rocks, low and dark; back layer: the far rim of the
// cave, higher, with piles up both sides.
void PaintTitleLayers(Canvas& canvas) {
    const int half = canvas.Height() / 2;
    PaintRockStrip(canvas, 0, half, 57, 0.8f, 0.35f, true, Rgb(0x5a4636));
    PaintRockStrip(canvas, half, half, 71, 0.76f, 0.55f, false, Rgb(0x6e5a46));
}

}  // namespace

bool PaintTitleArt(const TextureFile& file, Canvas& canvas) {
    if (PaintDoorArt(file, canvas)) return true;
    if (file.name == "dustring.png") {
        PaintDustRing(canvas);
        return true;
    }
    if (file.name == "titlelayers.png") {
        PaintTitleLayers(canvas);
        return true;
    }
    return false;
}

}  // namespace datagen
