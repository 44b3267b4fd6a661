// The painter of the data generator: an RGBA image with anti-aliased shape fills
// (signed distance functions), gradients, outlines and bevel shading. Every
// texture of Data/ is drawn on one of these and then encoded.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace datagen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Color Rgb(uint32_t hex, float a = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}
inline Color Mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Color Scale(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Color Lighter(Color c, float t) {
    return Mix(c, Color{1, 1, 1, c.a}, t);
}
inline Color Darker(Color c, float t) {
    return Mix(c, Color{0, 0, 0, c.a}, t);
}

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// The point at distance length from p in direction angle (0 = right, y down).
inline Vec2 Polar(Vec2 p, float angle, float length) {
    return {p.x + std::cos(angle) * length, p.y + std::sin(angle) * length};
}

// Signed distances in pixels (negative inside).
inline float SdCircle(Vec2 p, Vec2 c, float r) {
    return Length(p - c) - r;
}
inline float SdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float dd = Dot(ba, ba);
    const float h = dd > 0 ? std::clamp(Dot(pa, ba) / dd, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - r;
}
// A segment whose radius changes from ra at a to rb at b.
inline float SdTaper(Vec2 p, Vec2 a, Vec2 b, float ra, float rb) {
    const Vec2 pa = p - a, ba = b - a;
    const float dd = Dot(ba, ba);
    const float h = dd > 0 ? std::clamp(Dot(pa, ba) / dd, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - (ra + (rb - ra) * h);
}
inline float SdBox(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    const float dx = std::fabs(p.x - c.x) - half.x + round, dy = std::fabs(p.y - c.y) - half.y + round;
    const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - round;
}
inline float SdEllipse(Vec2 p, Vec2 c, Vec2 r) {
    // Scaled circle distance: exact enough for anti-aliasing at sprite sizes.
    const float k = std::min(r.x, r.y);
    const Vec2 q = {(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    return (Length(q) - 1.0f) * k;
}
// Convex or concave polygon (even-odd), points in order.
float SdPolygon(Vec2 p, const Vec2* points, int count);

// A sprite cell on the canvas: its top-left corner and size in pixels.
struct CellArea {
    float x, y, w, h;
};

struct Box {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    std::vector<uint8_t>& Pixels() { return pixels; }

    // Clip rectangle for every fill (a sprite cell while its figure is drawn).
    void SetClip(Box box);
    void ResetClip();

    Color Get(int x, int y) const;
    void Set(int x, int y, Color c);
    // Source-over blend of c with the given coverage.
    void Blend(int x, int y, Color c, float coverage);

    // Fills the pixels where sdf < 0 over the box with the colour paint(x, y, d)
    // returns; edges are anti-aliased over one pixel.
    template <class Sdf, class Paint>
    void Fill(Box box, Sdf sdf, Paint paint) {
        box = Clip(box);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                const float d = sdf(p);
                if (d >= 0.5f) continue;
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                Blend(x, y, paint(p, d), coverage);
            }
    }

    // A shape with a dark outline of the given width and bevel shading from a
    // light at the top left: brighter rims facing the light, darker ones away.
    template <class Sdf>
    void Shape(Box box, Sdf sdf, Color fill, float outline, Color ink, float bevel = 0.35f) {
        const float grow = outline + 1.0f;
        Box big{box.x0 - int(grow) - 1, box.y0 - int(grow) - 1, box.x1 + int(grow) + 1,
                box.y1 + int(grow) + 1};
        if (outline > 0)
            Fill(
                big, [&](Vec2 p) { return sdf(p) - outline; }, [&](Vec2, float) { return ink; });
        const float depth = std::max(2.0f, 0.22f * std::min(box.x1 - box.x0, box.y1 - box.y0));
        Fill(box, sdf, [&](Vec2 p, float d) {
            const float gx = sdf(Vec2{p.x + 1, p.y}) - sdf(Vec2{p.x - 1, p.y});
            const float gy = sdf(Vec2{p.x, p.y + 1}) - sdf(Vec2{p.x, p.y - 1});
            const float gl = std::sqrt(gx * gx + gy * gy) + 1e-6f;
            const float facing = -(gx * -0.6f + gy * -0.8f) / gl;  // +1 rim faces away from light
            const float rim = std::exp(std::min(d, 0.0f) / depth);
            float k = 1.0f - bevel * facing * rim;
            // A soft highlight a little inside the lit rim.
            return Scale(fill, k);
        });
    }

    // Vertical gradient over a box.
    void VerticalGradient(Box box, Color top, Color bottom);
    // Fills the whole canvas (inside the clip) with a colour.
    void Clear(Color c);

private:
    Box Clip(Box b) const;

    int width, height;
    Box clip;
    std::vector<uint8_t> pixels;
};

// The bounding box of a circle or segment, grown by a margin.
inline Box BoundsOf(Vec2 a, Vec2 b, float r) {
    return {int(std::floor(std::min(a.x, b.x) - r - 2)), int(std::floor(std::min(a.y, b.y) - r - 2)),
            int(std::ceil(std::max(a.x, b.x) + r + 2)), int(std::ceil(std::max(a.y, b.y) + r + 2))};
}

}  // namespace datagen
