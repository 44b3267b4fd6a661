// Drawing strokes on top of the canvas: outlined limbs, balls, boxes, polygons
// and soft glows, all in pixel coordinates. The figure, item and scene painters
// build their drawings from these.
#pragma once

#include <initializer_list>
#include <vector>

#include "tools/datagen/Canvas.h"

namespace datagen {

// The outline colour of every sprite: a dark warm brown rather than black.
inline Color Ink(float a = 1.0f) {
    return Rgb(0x1e1410, a);
}

inline void Limb(Canvas& c, Vec2 a, Vec2 b, float r, Color fill, float outline) {
    c.Shape(
        BoundsOf(a, b, r), [=](Vec2 p) { return SdSegment(p, a, b, r); }, fill, outline, Ink());
}
inline void Taper(Canvas& c, Vec2 a, Vec2 b, float ra, float rb, Color fill, float outline) {
    c.Shape(
        BoundsOf(a, b, std::max(ra, rb)), [=](Vec2 p) { return SdTaper(p, a, b, ra, rb); }, fill, outline,
        Ink());
}
inline void Ball(Canvas& c, Vec2 at, float r, Color fill, float outline) {
    c.Shape(
        BoundsOf(at, at, r), [=](Vec2 p) { return SdCircle(p, at, r); }, fill, outline, Ink());
}
inline void Oval(Canvas& c, Vec2 at, Vec2 r, Color fill, float outline) {
    c.Shape(
        BoundsOf(at, at, std::max(r.x, r.y)), [=](Vec2 p) { return SdEllipse(p, at, r); }, fill, outline,
        Ink());
}
// An ellipse turned by angle.
inline void TurnedOval(Canvas& c, Vec2 at, Vec2 r, float angle, Color fill, float outline) {
    c.Shape(
        BoundsOf(at, at, std::max(r.x, r.y)),
        [=](Vec2 p) {
            return SdEllipse(Rotate(p - at, -angle), Vec2{0, 0}, r);
        },
        fill, outline, Ink());
}
inline void RoundBox(Canvas& c, Vec2 centre, Vec2 half, float round, Color fill, float outline) {
    c.Shape(
        BoundsOf(centre - half, centre + half, 1), [=](Vec2 p) { return SdBox(p, centre, half, round); },
        fill, outline, Ink());
}
inline void Poly(Canvas& c, std::vector<Vec2> pts, Color fill, float outline) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    c.Shape(
        BoundsOf({x0, y0}, {x1, y1}, 1), [pts](Vec2 p) { return SdPolygon(p, pts.data(), int(pts.size())); },
        fill, outline, Ink());
}
// A flat dot without outline or shading (eyes, highlights, sparks).
inline void Dot(Canvas& c, Vec2 at, float r, Color fill) {
    c.Fill(
        BoundsOf(at, at, r), [=](Vec2 p) { return SdCircle(p, at, r); }, [=](Vec2, float) { return fill; });
}
inline void Line(Canvas& c, Vec2 a, Vec2 b, float r, Color fill) {
    c.Fill(
        BoundsOf(a, b, r), [=](Vec2 p) { return SdSegment(p, a, b, r); }, [=](Vec2, float) { return fill; });
}
// A soft radial glow (for light, fire and magic), strongest at the centre.
inline void Glow(Canvas& c, Vec2 at, float r, Color colour) {
    c.Fill(
        BoundsOf(at, at, r), [=](Vec2 p) { return SdCircle(p, at, r); },
        [=](Vec2 p, float) {
            const float t = std::clamp(1.0f - Length(p - at) / r, 0.0f, 1.0f);
            return WithAlpha(colour, colour.a * t * t);
        });
}

}  // namespace datagen
