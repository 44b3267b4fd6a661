/*
 * Computes polygon distances and writes 8-bit RGBA pixels through a clip rectangle. Blend reads
 * the old colour with Get, composites it with straight alpha and stores the result through Set,
 * which clamps and rounds each channel. Gradients go through Blend, while Clear overwrites with
 * Set. SetClip trims its box to the image, so the clip test in the writers also keeps their
 * indices inside the buffer.
 */
#include "tools/datagen/Canvas.h"

namespace datagen {

// Keeps the least squared distance to an edge and takes one root at the end; s flips at each edge
// a sideways ray crosses, so an odd count means inside. Needs at least one point, as v[0] is read
// first.
float SdPolygon(Vec2 p, const Vec2* v, int n) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float dd = Dot(e, e);
        const float h = dd > 0 ? std::clamp(Dot(w, e) / dd, 0.0f, 1.0f) : 0.0f;
        const Vec2 b = w - e * h;
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Canvas::Canvas(int width, int height)
    : width(width), height(height), clip{0, 0, width, height}, pixels(size_t(width) * height * 4, 0) {}

void Canvas::SetClip(Box box) {
    clip = {std::max(0, box.x0), std::max(0, box.y0), std::min(width, box.x1), std::min(height, box.y1)};
}
void Canvas::ResetClip() {
    clip = {0, 0, width, height};
}

Box Canvas::Clip(Box b) const {
    return {std::max(clip.x0, b.x0), std::max(clip.y0, b.y0), std::min(clip.x1, b.x1),
            std::min(clip.y1, b.y1)};
}

Color Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::Set(int x, int y, Color c) {
    if (x < clip.x0 || y < clip.y0 || x >= clip.x1 || y >= clip.y1) return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    p[0] = q(c.r);
    p[1] = q(c.g);
    p[2] = q(c.b);
    p[3] = q(c.a);
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < clip.x0 || y < clip.y0 || x >= clip.x1 || y >= clip.y1) return;
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    const Color d = Get(x, y);
    // Stored colour is not premultiplied, so the sums are divided by oa: half-covered white over
    // opaque black gives oa 1 and grey 0.5.
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    Set(x, y,
        {(c.r * sa + d.r * d.a * (1 - sa)) / oa, (c.g * sa + d.g * d.a * (1 - sa)) / oa,
         (c.b * sa + d.b * d.a * (1 - sa)) / oa, oa});
}

void Canvas::VerticalGradient(Box box, Color top, Color bottom) {
    box = Clip(box);
    const float h = float(std::max(1, box.y1 - box.y0 - 1));
    for (int y = box.y0; y < box.y1; ++y) {
        const Color c = Mix(top, bottom, (y - box.y0) / h);
        for (int x = box.x0; x < box.x1; ++x) Blend(x, y, c, 1.0f);
    }
}

void Canvas::Clear(Color c) {
    for (int y = clip.y0; y < clip.y1; ++y)
        for (int x = clip.x0; x < clip.x1; ++x) Set(x, y, c);
}

}  // namespace datagen
