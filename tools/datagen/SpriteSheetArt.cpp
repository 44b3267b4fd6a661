// Character and monster sheets: every placed strip of the sprite layout drawn
// frame by frame into its cells, plus the fixed cells of the character sheets
// (the HUD heart and the supply bundle).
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

void Heart(Canvas& c, CellArea a, Color colour) {
    const float u = a.w / 160.0f;
    auto at = [&](float x, float y) { return Vec2{a.x + x * u, a.y + y * u}; };
    c.Shape(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [=](Vec2 p) {
            const Vec2 q = {(p.x - a.x) / u - 80, (p.y - a.y) / u - 78};
            const float l = SdCircle(q, {-24, -16}, 30), r = SdCircle(q, {24, -16}, 30);
            const Vec2 tri[3] = {{-52, -2}, {52, -2}, {0, 56}};
            return std::min(std::min(l, r), SdPolygon(q, tri, 3)) * u;
        },
        colour, 4 * u, Ink());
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

}  // namespace

void PaintSpriteSheet(const TextureFile& file, Canvas& canvas) {
    const Layout& layout = SpriteLayout();
    for (const PlacedStrip& strip : StripsOnSheet(layout, file.name))
        for (int f = 0; f < strip.frames; ++f)
            PaintFigureFrame(canvas, file.name, strip, f,
                             CellOf(file.width, strip.cellWidth, strip.cellHeight, strip.firstCell + f));
    if (file.name.rfind("char_", 0) == 0) {
        const Color shirt = PlayerLook(file.name).shirt;
        Heart(canvas, CellOf(file.width, 160, 160, 35), Rgb(0xe02838));
        Bundle(canvas, CellOf(file.width, 80, 80, 136), Lighter(shirt, 0.2f));
    }
}

}  // namespace datagen
