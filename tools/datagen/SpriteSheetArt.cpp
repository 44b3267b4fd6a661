// Character and monster sheets: every placed strip of the sprite layout drawn
// frame by frame into its cells, plus the fixed cells of the character sheets
// (the HUD heart, the supply bundle, the figure the volcano throws out and
// the off-screen marker's faces).
#include <algorithm>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

namespace {

CellArea CellOf(int sheetWidth, int cellWidth, int cellHeight, int cell) {
    const int cols = sheetWidth / cellWidth;
    return {float((cell % cols) * cellWidth), float((cell / cols) * cellHeight), float(cellWidth),
            float(cellHeight)};
}

// The HUD heart in the character's own colours: the shirt's colour inside a
// rim of the hat's, a shade darker, so every player's panel shows whose
// hearts they are.
void Heart(Canvas& c, CellArea a, const Look& look) {
    const float u = a.w / 160.0f;
    auto at = [&](float x, float y) { return Vec2{a.x + x * u, a.y + y * u}; };
    auto heart = [=](Vec2 p) {
        const Vec2 q = {(p.x - a.x) / u - 80, (p.y - a.y) / u - 78};
        const float l = SdCircle(q, {-24, -16}, 30), r = SdCircle(q, {24, -16}, 30);
        const Vec2 tri[3] = {{-52, -2}, {52, -2}, {0, 56}};
        return std::min(std::min(l, r), SdPolygon(q, tri, 3)) * u;
    };
    const Box cell{int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)};
    c.Shape(cell, heart, Darker(look.hatColor, 0.25f), 4 * u, Ink());
    c.Shape(
        cell, [=](Vec2 p) { return heart(p) + 9 * u; }, look.shirt, 0.0f, Ink());
    Dot(c, at(56, 52), 9 * u, Rgb(0xffffff, 0.6f));
}

void Bundle(Canvas& c, CellArea a, Color cloth) {
    const float u = a.w / 80.0f;
    auto at = [&](float x, float y) { return Vec2{a.x + x * u, a.y + y * u}; };
    Oval(c, at(40, 52), {22 * u, 18 * u}, cloth, 1.2f * u);
    Poly(c, {at(30, 36), at(40, 24), at(50, 36)}, Darker(cloth, 0.1f), 1.2f * u);
    Limb(c, at(32, 36), at(48, 36), 2 * u, Rgb(0x8a6a3a), 1.0f * u);
    Limb(c, at(46, 44), at(60, 30), 2 * u, Rgb(0x8a5a30), 1.0f * u);
}

// The character's head, cut from its standing figure painted large: the
// top of the figure down to a little below the chin, centred on its width.
Canvas HeadOf(const std::string& file, int size) {
    const Look look = PlayerLook(file);
    Canvas figure(size * 3, size * 3);
    PaintHumanoid(figure, look, Pose::Stand, 0, 1, {0, 0, float(size * 3), float(size * 3)});
    int top = figure.Height(), left = figure.Width(), right = 0;
    for (int y = 0; y < figure.Height(); ++y)
        for (int x = 0; x < figure.Width(); ++x)
            if (figure.Get(x, y).a > 0.5f) top = std::min(top, y);
    const int band = int(size * 1.05f);
    for (int y = top; y < std::min(figure.Height(), top + band); ++y)
        for (int x = 0; x < figure.Width(); ++x)
            if (figure.Get(x, y).a > 0.5f) left = std::min(left, x), right = std::max(right, x);
    const int cx = (left + right) / 2;
    Canvas head(band, band);
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < band; ++x) head.Set(x, y, figure.Get(cx - band / 2 + x, top - band / 10 + y));
    return head;
}

// The off-screen marker: the face in a round frame (frame 132), the alarmed
// face (133, red, wide-eyed, sweating) and the pointer behind them (134), a
// round bubble whose tail points down at the player (the marker turns it).
void MarkerFaces(Canvas& c, const std::string& file) {
    const Look look = PlayerLook(file);
    const Canvas head = HeadOf(file, 80);
    for (int alarmed = 0; alarmed < 2; ++alarmed) {
        const CellArea a = CellOf(c.Width(), 80, 80, 132 + alarmed);
        const Vec2 m{a.x + 40, a.y + 40};
        c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        if (alarmed) Ball(c, m, 37, Rgb(0xe02020), 3.0f);  // a red warning ring
        Ball(c, m, 34, alarmed ? Rgb(0xffe070) : Lighter(look.shirt, 0.15f), alarmed ? 0.0f : 3.0f);
        // The head, scaled into the circle.
        const float scale = float(head.Width()) / 60.0f;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const Vec2 p{m.x - 30 + x + 0.5f, m.y - 30 + y + 0.5f};
                if (SdCircle(p, m, 31) > 0) continue;
                const Color h = head.Get(int(x * scale), int(y * scale));
                c.Blend(int(p.x), int(p.y), h, h.a);
            }
        if (alarmed) {
            Oval(c, m + Vec2{22, -18}, {4, 6}, Rgb(0x80c8ff), 1.5f);  // a drop of sweat
            Poly(c, {m + Vec2{-30, -36}, m + Vec2{-22, -36}, m + Vec2{-25, -20}}, Rgb(0xffe040), 1.5f);
            Dot(c, m + Vec2{-26, -15}, 2.5f, Rgb(0xffe040));
        }
        c.ResetClip();
    }
    const CellArea a = CellOf(c.Width(), 80, 80, 134);
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    const Vec2 m{a.x + 40, a.y + 34};
    c.Shape(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [=](Vec2 p) {
            const Vec2 tail[3] = {m + Vec2{-16, 18}, m + Vec2{16, 18}, m + Vec2{0, 42}};
            return std::min(SdCircle(p, m, 30), SdPolygon(p, tail, 3));
        },
        Rgb(0xf4f0e4), 3.0f, Ink());
    c.ResetClip();
}

}  // namespace

void PaintSpriteSheet(const TextureFile& file, Canvas& canvas) {
    const Layout& layout = SpriteLayout();
    for (const PlacedStrip& strip : StripsOnSheet(layout, file.name))
        for (int f = 0; f < strip.frames; ++f)
            PaintFigureFrame(canvas, file.name, strip, f,
                             CellOf(file.width, strip.cellWidth, strip.cellHeight, strip.firstCell + f));
    if (file.name.rfind("char_", 0) == 0) {
        const Color shirt = PlayerLook(file.name).shirt;
        // The HUD draws the heart from the skins it addresses at 160 pixels.
        const bool bigGrid = std::any_of(file.grids.begin(), file.grids.end(),
                                         [](const Grid& g) { return g.cellWidth == 160; });
        if (bigGrid) Heart(canvas, CellOf(file.width, 160, 160, 35), PlayerLook(file.name));
        // A dead player's bundle, in that player's colour.
        Bundle(canvas, CellOf(file.width, 80, 80, 136), Lighter(shirt, 0.2f));
        // Thrown out of the volcano at the end of a won run, curled up; the
        // scene spins it. Caught between the tumble's own frames, so it is a
        // pose of its own.
        PaintHumanoid(canvas, PlayerLook(file.name), Pose::Tumble, 1, 6, CellOf(file.width, 80, 80, 135));
        MarkerFaces(canvas, file.name);
    }
}

}  // namespace datagen
