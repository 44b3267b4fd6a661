// The interface sheet (hudelements.png): every cell painted for what the
// drawing code shows with it (the table in CellUses.cpp). Frame boxes are
// painted as one 3 x 3 box cut in nine, so their pieces join at any size;
// the pad glyphs, key caps, cursors, arrows and icons share one palette of
// dark ink outlines, warm gold trim and bevelled fills.
#include <cmath>
#include <string>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/InterfaceSheets.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

// Paints two sheets of interface pictures by working out shapes pixel by pixel and blending them
// into a canvas. PaintWidgetSheet paints the large sheet: first the frame boxes, then one cell at
// a time through a small painter that works in sheet pixels from the cell's centre or corner.
// PaintTutorialButtons reuses the button painters with its own four-column layout. The canvas's
// clip rectangle is shared state, set before a cell painter runs and reset after it, because glows
// and shifted shapes may reach past the cell. Inside a painter the order counts, since later
// shapes cover earlier ones.
constexpr float kPi = 3.14159265f;
// The glyph painters place their shapes with fixed pixel offsets that suit a 64-pixel cell, so
// changing this moves the cells without scaling what is drawn in them.
constexpr int kCell = 64;
constexpr int kColumns = 8;

const Color kGold = Rgb(0xe0b048);
const Color kGoldLight = Rgb(0xffe7a0);
const Color kGoldDark = Rgb(0x8a5a1c);

// Frames count row by row over a sheet 512 pixels wide, so the same number means another place at
// another size. Frame 33 at 64 pixels is column 1, row 4, at (64, 256); frame 26 at 128 pixels is
// column 2, row 6, at (256, 768).
CellArea CellOf(int frame, int size = kCell) {
    const int columns = 512 / size;
    return {float((frame % columns) * size), float((frame / columns) * size), float(size), float(size)};
}

Vec2 Centre(CellArea a) {
    return {a.x + a.w / 2, a.y + a.h / 2};
}

// Draws a text of the bold face into a cell, centred on (cx, cy) in cell
// pixels, with a dark rim of the given width.
void Letters(Canvas& c, CellArea a, const char* text, float pixelHeight, Color fill, float rim,
             Vec2 offset = {}) {
    const int w = int(a.w), h = int(a.h);
    const std::vector<float> mask = TextMask(text, w, h, int(pixelHeight));
    // Reads the mask moved by the offset, so a positive y lowers the text. Places outside the mask
    // count as empty, which the rim search below needs because it probes beyond the cell's edge.
    // The offset is cut to whole pixels: 0.5 would move nothing.
    auto at = [&](int x, int y) {
        x -= int(offset.x), y -= int(offset.y);
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return mask[size_t(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (rim > 0) {
                float ring = 0;
                const int r = int(std::ceil(rim));
                // The rim is the letter grown by a disc: a pixel takes the strongest mask value
                // within rim pixels of it. With rim 1.5, r is 2, but only offsets with a squared
                // length up to 2.25 pass, which leaves the 3 x 3 block around the pixel.
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        if (dx * dx + dy * dy <= rim * rim) ring = std::max(ring, at(x + dx, y + dy));
                c.Blend(int(a.x) + x, int(a.y) + y, Ink(), ring);
            }
            // The fill goes on after the rim, which also lies under the letter itself; the other
            // way round the ink would cover the text.
            c.Blend(int(a.x) + x, int(a.y) + y, fill, at(x, y));
        }
}

// ---------------------------------------------------------------- frame boxes

struct BoxLook {
    Color fill;     // the inside
    Color outline;  // the outer rim
    Color trim;     // the band inside the rim
    // Widths in pixels, counted inwards from the edge in this order. A width of 0 leaves that band
    // out.
    float outlineWidth, trimWidth, innerLine;
    // Corner radius of the whole box, not of a single piece.
    float round;
    float grain;  // strength of the tiled grain inside
};

// The colour of a box pixel at depth d (pixels inside the edge, >= 0) with the
// edge's normal n (pointing out).
Color BoxColour(const BoxLook& look, float d, Vec2 n, Vec2 p, uint32_t seed) {
    const float lit = std::clamp(-(n.x * -0.6f + n.y * -0.8f), -1.0f, 1.0f);  // +1 faces the light
    if (d < look.outlineWidth) return look.outline;
    // From here d is measured from the start of the next band. With the dark box's widths 3, 5 and
    // 2, a depth of 6 leaves 3, inside the trim at t = 0.6; a depth of 9 leaves 6, past the trim,
    // then 1, on the inner line.
    d -= look.outlineWidth;
    if (d < look.trimWidth) {
        const float t = d / std::max(1.0f, look.trimWidth);
        Color trim = Mix(Lighter(look.trim, 0.35f), Darker(look.trim, 0.35f), t);
        return lit > 0 ? Lighter(trim, 0.3f * lit) : Darker(trim, -0.35f * lit);
    }
    d -= look.trimWidth;
    if (d < look.innerLine) return Darker(look.outline, 0.2f);
    Color fill = look.fill;
    if (look.grain > 0) {
        // p is counted from the cell's own corner and the seed is shared, so the pieces of one box
        // all carry the same grain. One cell spans 64 / 16 = 4 noise units.
        const float g = TiledFbm(seed, p.x / 16.0f, p.y / 16.0f, 4, 3);
        fill = Mix(Darker(fill, look.grain), Lighter(fill, look.grain * 0.6f), g);
    }
    // A soft shade just inside the band, so the inside reads sunk.
    const float shade = std::exp(-(d) / 6.0f) * 0.35f;
    return Darker(fill, shade);
}

// One box of columns x rows virtual cells (each 64 pixels), its pieces put on
// the sheet at frames[row][column].
void PaintBoxPieces(Canvas& c, const BoxLook& look, int rows, const int* frames, int columns, uint32_t seed) {
    const float W = float(columns * kCell), H = float(rows * kCell);
    // The edge lies 1.5 pixels inside the virtual box, which leaves room for its soft border
    // before the outer cells end.
    const Vec2 centre{W / 2, H / 2}, half{W / 2 - 1.5f, H / 2 - 1.5f};
    auto sdf = [&](Vec2 v) { return SdBox(v, centre, half, look.round); };
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            const CellArea a = CellOf(frames[r * columns + col]);
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    // The pixel's place in the whole virtual box, not in its cell. Because
                    // distance is taken here, neighbouring pieces agree along their shared edge
                    // wherever they land on the sheet.
                    const Vec2 v{col * kCell + x + 0.5f, r * kCell + y + 0.5f};
                    const float d = sdf(v);
                    // Half a pixel outside the edge the coverage has dropped to 0, so nothing is
                    // left to blend.
                    if (d >= 0.5f) continue;
                    // The normal is the slope of the distance, taken from samples half a pixel to
                    // either side. The small constant added to its length prevents a division by
                    // zero where the slope vanishes, as it can in the middle of the box.
                    const float gx = sdf({v.x + 0.5f, v.y}) - sdf({v.x - 0.5f, v.y});
                    const float gy = sdf({v.x, v.y + 0.5f}) - sdf({v.x, v.y - 0.5f});
                    const float gl = std::sqrt(gx * gx + gy * gy) + 1e-6f;
                    // This colour hides the column index of the same name for the rest of the
                    // block, so anything that needs the column must come before it.
                    const Color col =
                        BoxColour(look, std::max(0.0f, -d), {gx / gl, gy / gl}, {float(x), float(y)}, seed);
                    // Coverage runs from full at half a pixel inside the edge to none at half a
                    // pixel outside, which smooths the outline.
                    c.Blend(int(a.x) + x, int(a.y) + y, col, std::clamp(0.5f - d, 0.0f, 1.0f));
                }
        }
}

void PaintFrameBoxes(Canvas& c) {
    // The dark box: menus, dialogs and hints, with white and gold text on it.
    const BoxLook dark{Rgb(0x2c2232, 0.94f), Ink(), kGold, 3.0f, 5.0f, 2.0f, 14.0f, 0.10f};
    const int darkFrames[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
    PaintBoxPieces(c, dark, 3, darkFrames, 3, 11);
    // The speech box: white inside (frame 33 is also the white of the flashes).
    const BoxLook speech{Rgb(0xffffff), Ink(), Rgb(0xd8d2c8), 3.5f, 0.0f, 0.0f, 18.0f, 0.0f};
    const int speechFrames[9] = {24, 25, 26, 32, 33, 34, 40, 41, 42};
    PaintBoxPieces(c, speech, 3, speechFrames, 3, 12);
    // The field box: a sunk slot for values. Its top and bottom rows make a
    // two-row box; its middle row alone is a one-row field.
    const BoxLook field{Rgb(0x16121c, 0.9f), Ink(), Rgb(0x9a7440), 2.5f, 3.0f, 1.5f, 12.0f, 0.06f};
    const int fieldFrames[6] = {35, 36, 37, 51, 52, 53};
    PaintBoxPieces(c, field, 2, fieldFrames, 3, 13);
    const int fieldRow[3] = {43, 44, 45};
    // Painted as a box of its own, one cell high, so it has rounded corners and a rim at both top
    // and bottom. The look and seed match the two-row box, so the two share one grain.
    PaintBoxPieces(c, field, 1, fieldRow, 3, 13);
    // The speech box's inside must be exactly white for the flashes.
    const CellArea white = CellOf(33);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) c.Set(int(white.x) + x, int(white.y) + y, Rgb(0xffffff));
}

// ---------------------------------------------------------------- glyphs

void PadButton(Canvas& c, CellArea a, const char* letter, Color colour) {
    const Vec2 m = Centre(a);
    // The darker disc sits 2 pixels lower and is 2 larger, so it shows as a thick lower edge under
    // the coloured face.
    Ball(c, m + Vec2{0, 2}, 27, Darker(colour, 0.55f), 2.5f);
    Ball(c, m, 25, colour, 0);
    Glow(c, m + Vec2{-8, -10}, 14, Rgb(0xffffff, 0.45f));
    Letters(c, a, letter, 36, Rgb(0xffffff), 2.0f, {0, 1});
}

// A shoulder button (flat bar) or a trigger (taller, rounded on top).
void ShoulderButton(Canvas& c, CellArea a, const char* label, bool trigger, bool left) {
    const Vec2 m = Centre(a);
    const Color body = Rgb(0x4a4a56), light = Rgb(0x8a8a9a);
    if (trigger) {
        // Only the top corners lean, 4 pixels outwards; the base stays put. The left trigger's top
        // runs from -26 to 18 around the centre. For a flat button the side has no effect, and the
        // two differ by label alone.
        const float lean = left ? -4.0f : 4.0f;
        Poly(c, {m + Vec2{-22 + lean, -20}, m + Vec2{22 + lean, -20}, m + Vec2{25, 22}, m + Vec2{-25, 22}},
             body, 2.5f);
        RoundBox(c, m + Vec2{lean * 0.5f, -16}, {20, 6}, 6, light, 0);
    } else {
        RoundBox(c, m + Vec2{0, 2}, {28, 15}, 10, body, 2.5f);
        RoundBox(c, m + Vec2{0, -7}, {24, 4}, 4, light, 0);
    }
    Letters(c, a, label, 24, Rgb(0xffffff), 1.5f, {0, trigger ? 5.0f : 3.0f});
}

void StartButton(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    RoundBox(c, m, {24, 15}, 15, Rgb(0x3c3c48), 2.5f);
    for (int i = -1; i <= 1; ++i)
        Line(c, m + Vec2{-11, i * 6.0f}, m + Vec2{11, i * 6.0f}, 1.8f, Rgb(0xf0f0f0));
}

void JournalGlyph(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    // Drawn first and shifted right and down, so that only a strip of the pages shows from behind
    // the cover.
    RoundBox(c, m + Vec2{3, 2}, {19, 25}, 3, Rgb(0xe8dcc0), 2.0f);  // pages
    RoundBox(c, m, {19, 25}, 4, Rgb(0x7a3e22), 2.5f);               // cover
    Line(c, m + Vec2{-13, -24}, m + Vec2{-13, 24}, 2.0f, Rgb(0x4e2414));
    Ball(c, m + Vec2{3, -2}, 8, kGold, 1.5f);
    Dot(c, m + Vec2{3, -2}, 3, Rgb(0x7a3e22));
}

void LeftStick(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    Ball(c, m, 27, Rgb(0x2a2a32), 2.5f);
    Ball(c, m + Vec2{0, -2}, 19, Rgb(0x6a6a78), 2.0f);
    Ball(c, m + Vec2{0, -3}, 13, Rgb(0x8a8a98), 0);
    Letters(c, a, "L", 24, Rgb(0xffffff), 1.5f, {0, -2});
}

void Arrow(Canvas& c, Vec2 m, float s, float angle, Color fill, float outline) {
    // At angle 0 this arrow points left, while Triangle below points right. The same angle
    // therefore turns the two to opposite sides. Points are scaled and turned about the origin
    // before they move to m.
    std::vector<Vec2> pts = {{-24, 0}, {-2, -20}, {-2, -9}, {22, -9}, {22, 9}, {-2, 9}, {-2, 20}};
    for (Vec2& p : pts) p = m + Rotate(p * s, angle);
    Poly(c, pts, fill, outline);
}

void Triangle(Canvas& c, Vec2 m, float s, float angle, Color fill, float outline) {
    std::vector<Vec2> pts = {{16, 0}, {-10, -15}, {-10, 15}};
    for (Vec2& p : pts) p = m + Rotate(p * s, angle);
    Poly(c, pts, fill, outline);
}

void GoldPile(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    Poly(c, {m + Vec2{-24, 16}, m + Vec2{-16, 2}, m + Vec2{4, 2}, m + Vec2{10, 16}}, kGold, 2.0f);
    Poly(c, {m + Vec2{-6, 20}, m + Vec2{0, 6}, m + Vec2{18, 6}, m + Vec2{25, 20}}, Rgb(0xf0c040), 2.0f);
    Ball(c, m + Vec2{6, -10}, 13, Rgb(0xf4c838), 2.0f);
    Ball(c, m + Vec2{6, -10}, 8, Rgb(0xffdc60), 0);
    // The text is centred in a cell, so the cell itself is moved by (6, -10) to put the sign on
    // the coin's centre. The moved cell reaches over the real one's edges, and the caller's clip
    // cuts off the excess.
    Letters(c, {a.x + 6, a.y - 10, a.w, a.h}, "$", 18, kGoldDark, 0);
    Dot(c, m + Vec2{-14, 6}, 2.5f, Rgb(0xffffff, 0.8f));
}

void NoEntry(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    // A ring is the distance to a circle, made positive, less half the ring's thickness. The dark
    // ring covers radii 14.5 to 27.5 and the red one 16.5 to 25.5, which leaves a 2-pixel dark rim
    // on both sides.
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) { return std::fabs(SdCircle(p, m, 21)) - 6.5f; }, [](Vec2, float) { return Ink(); });
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) { return std::fabs(SdCircle(p, m, 21)) - 4.5f; },
        [](Vec2, float) { return Rgb(0xe02828); });
    Limb(c, m + Vec2{-14, -14}, m + Vec2{14, 14}, 4, Rgb(0xe02828), 2.0f);
}

void Bomb(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    Ball(c, m + Vec2{-3, 5}, 20, Rgb(0x34343e), 2.5f);
    RoundBox(c, m + Vec2{9, -13}, {6, 5}, 2, Rgb(0x5a5a66), 2.0f);
    Line(c, m + Vec2{12, -17}, m + Vec2{18, -24}, 1.8f, Rgb(0xc09060));
    Glow(c, m + Vec2{19, -25}, 9, Rgb(0xffd040));
    Dot(c, m + Vec2{19, -25}, 2.5f, Rgb(0xffffe0));
    Glow(c, m + Vec2{-10, -3}, 8, Rgb(0xffffff, 0.5f));
}

void Rope(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    const Color rope = Rgb(0xc8a060);
    // Coils are laid from the bottom up, so each one covers the back of the coil below it. The
    // centre height goes from 14 below the middle to 10 above it, and the half width shrinks from
    // 20 to 15.5.
    for (int i = 0; i < 4; ++i) {
        const float y = 14.0f - i * 8.0f, w = 20.0f - i * 1.5f;
        c.Fill(
            {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
            [&](Vec2 p) {
                return std::fabs(SdEllipse(p, m + Vec2{0, y}, {w, 7})) - 3.8f;
            },
            [](Vec2, float) { return Ink(); });
        c.Fill(
            {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
            [&](Vec2 p) {
                return std::fabs(SdEllipse(p, m + Vec2{0, y}, {w, 7})) - 2.2f;
            },
            [&](Vec2 p, float) { return Mix(rope, Darker(rope, 0.3f), 0.5f + 0.5f * std::sin(p.x * 0.9f)); });
    }
    Limb(c, m + Vec2{14, -16}, m + Vec2{20, -26}, 3, rope, 2.0f);
}

void Clock(Canvas& c, CellArea a) {
    // The face sits 3 pixels low to leave room for the knob on top. The knob is drawn before the
    // case, which then covers its base.
    const Vec2 m = Centre(a) + Vec2{0, 3};
    Ball(c, m + Vec2{0, -25}, 5, kGold, 2.0f);
    Ball(c, m, 23, kGold, 2.5f);
    Ball(c, m, 18, Rgb(0xf6f0dc), 1.5f);
    for (int i = 0; i < 12; ++i) {
        const Vec2 d = Polar({0, 0}, i * kPi / 6, 1);
        // Ticks run from radius 14 to 16.5, inside the face's 18. Where i divides by 3, at the
        // four quarters, the tick is thicker.
        Line(c, m + d * 14, m + d * 16.5f, i % 3 ? 0.8f : 1.5f, Ink());
    }
    Line(c, m, m + Vec2{0, -12}, 1.8f, Ink());
    Line(c, m, m + Vec2{8, 3}, 1.8f, Ink());
    Dot(c, m, 2.5f, Rgb(0xc03020));
}

void MenuCursor(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    Poly(c, {m + Vec2{22, 0}, m + Vec2{-14, -18}, m + Vec2{-6, 0}, m + Vec2{-14, 18}}, kGold, 2.5f);
    Poly(c, {m + Vec2{14, -1}, m + Vec2{-8, -12}, m + Vec2{-3, -1}}, kGoldLight, 0);
}

void MousePointer(Canvas& c, CellArea a) {
    // The pointer's tip lies 9 pixels in from the cell's left and top, not in its corner. The
    // other points hang off it, so moving t moves the spot the picture marks.
    const Vec2 t{a.x + 9, a.y + 9};
    Poly(c,
         {t, t + Vec2{0, 38}, t + Vec2{10, 29}, t + Vec2{17, 44}, t + Vec2{24, 41}, t + Vec2{17, 26},
          t + Vec2{29, 26}},
         Rgb(0xfafafa), 2.5f);
}

void Device(Canvas& c, CellArea a, int kind) {
    const Vec2 m = Centre(a);
    if (kind == 0) {  // no device: an empty socket
        c.Fill(
            {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
            [&](Vec2 p) { return std::fabs(SdCircle(p, m, 20)) - 3.0f; },
            [](Vec2, float) { return Rgb(0x8a8a94); });
        Line(c, m + Vec2{-10, 0}, m + Vec2{10, 0}, 3, Rgb(0x8a8a94));
    } else if (kind == 1) {  // keyboard
        RoundBox(c, m, {28, 16}, 4, Rgb(0x50505c), 2.5f);
        // Three rows of keys, the middle one shifted by 3 pixels. The last row stops after 6 - 4 =
        // 2 keys to make way for the long bar drawn next.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 6 - (r == 2 ? 4 : 0); ++k)
                RoundBox(c, m + Vec2{-20 + k * 8.0f + (r == 1 ? 3.0f : 0.0f), -8 + r * 8.0f}, {3, 2.8f}, 1,
                         Rgb(0xe0e0e8), 0);
        RoundBox(c, m + Vec2{-2, 8}, {10, 2.8f}, 1, Rgb(0xe0e0e8), 0);
    } else {  // pad
        const Color body = Rgb(0x50505c);
        Ball(c, m + Vec2{-16, 6}, 12, body, 2.5f);
        Ball(c, m + Vec2{16, 6}, 12, body, 2.5f);
        // The body has no outline and comes after the two grips, so it hides the parts of their
        // rims that it overlaps and the three shapes read as one.
        RoundBox(c, m + Vec2{0, -2}, {24, 12}, 10, body, 0);
        Line(c, m + Vec2{-21, -2}, m + Vec2{-11, -2}, 2.2f, Rgb(0xe0e0e8));
        Line(c, m + Vec2{-16, -7}, m + Vec2{-16, 3}, 2.2f, Rgb(0xe0e0e8));
        Dot(c, m + Vec2{14, -6}, 3, Rgb(0x60d060));
        Dot(c, m + Vec2{20, -1}, 3, Rgb(0xe04040));
        Dot(c, m + Vec2{8, -1}, 3, Rgb(0x4080f0));
        Dot(c, m + Vec2{14, 4}, 3, Rgb(0xf0d040));
    }
}

void PlayerBadge(Canvas& c, CellArea a, int player) {
    // Indexed directly by player, which must be 0 to 3. The number shown is one higher, so player
    // 0 gets "1".
    static const uint32_t kColours[4] = {0xff9308, 0xff3a3a, 0x56d41f, 0x3a78f0};
    const Vec2 m = Centre(a);
    const Color colour = Rgb(kColours[player]);
    Poly(c,
         {m + Vec2{0, -26}, m + Vec2{22, -14}, m + Vec2{22, 12}, m + Vec2{0, 26}, m + Vec2{-22, 12},
          m + Vec2{-22, -14}},
         colour, 2.5f);
    const char text[2] = {char('1' + player), 0};
    Letters(c, a, text, 32, Rgb(0xffffff), 2.0f, {0, 1});
}

// A key cap filling most of the cell (the text renderer stretches it to the
// key name's width).
void KeyCap(Canvas& c, CellArea a, bool sign) {
    const Vec2 m = Centre(a);
    const Color top = sign ? Rgb(0xc8b48c) : Rgb(0xeeeef2), side = sign ? Rgb(0x7a6446) : Rgb(0x9a9aa8);
    RoundBox(c, m + Vec2{0, 2}, {29, 27}, 9, side, 2.5f);
    // The top face sits 3 pixels above the cell's centre. Whatever is put on a cap uses the same
    // -3 shift to stay centred on that face, as ArrowCap and the "K" key do.
    RoundBox(c, m + Vec2{0, -3}, {23, 21}, 7, top, 0);
    if (sign) {
        for (int i = 0; i < 5; ++i)  // chisel marks of a carved stone key
            Dot(c, m + Vec2{-18.0f + i * 9, 16}, 1.5f, Rgb(0x5a4830));
    }
}

void ArrowCap(Canvas& c, CellArea a, bool sign, float angle) {
    KeyCap(c, a, sign);
    Triangle(c, Centre(a) + Vec2{0, -3}, 0.8f, angle, sign ? Rgb(0x3a2a18) : Rgb(0x2a2a34), 0);
}

void Crown(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a) + Vec2{0, 4};
    Poly(c,
         {m + Vec2{-24, 14}, m + Vec2{-26, -14}, m + Vec2{-12, -2}, m + Vec2{0, -20}, m + Vec2{12, -2},
          m + Vec2{26, -14}, m + Vec2{24, 14}},
         kGold, 2.5f);
    RoundBox(c, m + Vec2{0, 11}, {24, 4}, 2, Rgb(0xc89030), 0);
    Dot(c, m + Vec2{0, 4}, 4, Rgb(0xe02838));
    Dot(c, m + Vec2{-13, 6}, 3, Rgb(0x3070f0));
    Dot(c, m + Vec2{13, 6}, 3, Rgb(0x30c060));
    // These tips repeat the crown polygon's three upper points; if the outline changes, they have
    // to change with it.
    for (Vec2 tip : {Vec2{-26, -14}, Vec2{0, -20}, Vec2{26, -14}}) Ball(c, m + tip, 3.5f, kGoldLight, 1.5f);
}

void HighlightCorner(Canvas& c, CellArea a, bool top) {
    // The vertex sits on the cell's centre (the highlighted box's corner) and
    // the arms run right and into the box.
    const Vec2 m = Centre(a);
    // Flips the corner for the lower case: the vertex goes to (-2, 2) and the upright arm runs up
    // to -22 instead of down to 22.
    const float dy = top ? 1.0f : -1.0f;
    // Both arms are drawn dark first, then both in yellow. Finishing one arm before the other
    // would let the second arm's dark edge cut across the first one's yellow at the corner.
    for (int pass = 0; pass < 2; ++pass) {
        const float r = pass ? 3.0f : 5.5f;
        const Color col = pass ? Rgb(0xffd84a) : Ink();
        Line(c, m + Vec2{-2, -2 * dy}, m + Vec2{22, -2 * dy}, r, col);
        Line(c, m + Vec2{-2, -2 * dy}, m + Vec2{-2, 22 * dy}, r, col);
    }
}

void DPad(Canvas& c, CellArea a, bool right) {
    const Vec2 m = Centre(a);
    const Color body = Rgb(0x4a4a56);
    RoundBox(c, m, {26, 9}, 3, body, 2.5f);
    RoundBox(c, m, {9, 26}, 3, body, 2.5f);
    // Covers the rim lines that the upright bar has just drawn across the level one. Its half
    // height of 7 instead of 9 keeps the level bar's own edges in view.
    RoundBox(c, m, {26, 7}, 2, body, 0);
    Triangle(c, m + Vec2{right ? 16.0f : -16.0f, 0}, 0.5f, right ? 0.0f : kPi, Rgb(0xffd84a), 1.5f);
    Triangle(c, m + Vec2{0, -16}, 0.35f, -kPi / 2, Rgb(0x8a8a98), 0);
    Triangle(c, m + Vec2{0, 16}, 0.35f, kPi / 2, Rgb(0x8a8a98), 0);
    Triangle(c, m + Vec2{right ? -16.0f : 16.0f, 0}, 0.35f, right ? kPi : 0.0f, Rgb(0x8a8a98), 0);
}

void CheckBox(Canvas& c, CellArea a, bool on) {
    const Vec2 m = Centre(a);
    RoundBox(c, m, {22, 22}, 5, Rgb(0x16121c), 2.5f);
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) {
            return std::fabs(SdBox(p, m, {19, 19}, 4)) - 2.0f;
        },
        [](Vec2, float) { return kGold; });
    if (on) {
        Limb(c, m + Vec2{-12, 0}, m + Vec2{-3, 10}, 4, Rgb(0x60e060), 2.0f);
        Limb(c, m + Vec2{-3, 10}, m + Vec2{14, -13}, 4, Rgb(0x60e060), 2.0f);
    }
}

void SpeechTail(Canvas& c, CellArea a) {
    // The top joins the speech box's bottom edge: the tail's outline stops
    // there and its white runs into the box.
    const Vec2 o{a.x, a.y};
    Poly(c, {o + Vec2{18, 0}, o + Vec2{46, 0}, o + Vec2{10, 58}}, Rgb(0xffffff), 3.5f);
    // Only the top 14 rows are painted white again. The patch starts 2 pixels above the cell, so
    // that no outline is left along the top row where the tail meets the box.
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + 14)},
        [&](Vec2 p) {
            return SdPolygon(
                p,
                std::vector<Vec2>{o + Vec2{20, -2}, o + Vec2{44, -2}, o + Vec2{36, 14}, o + Vec2{17, 14}}
                    .data(),
                4);
        },
        [](Vec2, float) { return Rgb(0xffffff); });
}

void Slider(Canvas& c, int frame, int part) {
    const CellArea a = CellOf(frame);
    // The track is one groove over the three parts: the ends round off.
    const float x0 = part == 0 ? 30.0f : -10.0f, x1 = part == 2 ? 34.0f : 74.0f;
    const Vec2 centre{a.x + (x0 + x1) / 2, a.y + 32}, half{(x1 - x0) / 2, 8};
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) { return SdBox(p, centre, half, 8); }, [](Vec2, float) { return Ink(); });
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) {
            return SdBox(p, centre, {half.x - 2.5f, 5.5f}, 5.5f);
        },
        [&](Vec2 p, float) { return Mix(Rgb(0x100c14), Rgb(0x3a3040), (p.y - a.y - 26) / 12.0f); });
    if (part == 1) {  // a notch in the middle of each step
        Line(c, Vec2{a.x + 32, a.y + 22}, Vec2{a.x + 32, a.y + 26}, 1.2f, Rgb(0x9a7440));
        Line(c, Vec2{a.x + 32, a.y + 38}, Vec2{a.x + 32, a.y + 42}, 1.2f, Rgb(0x9a7440));
    }
}

void SliderKnob(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    RoundBox(c, m, {11, 20}, 5, kGold, 2.5f);
    Line(c, m + Vec2{0, -12}, m + Vec2{0, 12}, 1.5f, kGoldDark);
    Glow(c, m + Vec2{-4, -10}, 8, Rgb(0xffffff, 0.5f));
}

void MessageBanner(Canvas& c) {
    // Takes the first seven cells of row 7, frames 56 to 62. The loops stay inside that area, so
    // it needs no clip and leaves frame 63 alone.
    const CellArea a{0, 7 * 64, 448, 64};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 448; ++x) {
            const float u = (x + 0.5f) / 448.0f;
            // Rises from 0 to 1 over the outer 12 percent at either end, about 54 pixels. The
            // plate smooths this value while the gold rules use it as it is: 0.5 gives an alpha of
            // 0.425 for the plate and 0.475 for the rules.
            const float ends = std::clamp(std::min(u, 1 - u) / 0.12f, 0.0f, 1.0f);
            const float v = (y + 0.5f) / 64.0f;
            Color col = Mix(Rgb(0x241c2a), Rgb(0x120e16), v);
            col.a = 0.85f * ends * ends * (3 - 2 * ends);
            const bool rule = (y >= 5 && y < 8) || (y >= 56 && y < 59);
            if (rule) col = WithAlpha(Mix(kGoldDark, kGold, 0.6f), ends * 0.95f);
            c.Blend(int(a.x) + x, int(a.y) + y, col, 1.0f);
        }
}

// ---------------------------------------------------------------- flags

void Flag(Canvas& c, CellArea a, int language) {
    // A waving cloth on a dark rim: x, y are flag coordinates 0..1.
    const float fx = a.x + 10, fy = a.y + 22, fw = 108, fh = 84;
    auto paint = [&](float u, float v) -> Color {
        switch (language) {
            case 0: {  // English: the crosses on blue
                const float du = (u - 0.5f) * fw, dv = (v - 0.5f) * fh;
                // The distance in pixels from a diagonal that runs through the cloth's corners,
                // found by dividing by the diagonal's length; diagB does the same for the other
                // one.
                const float diagA = std::fabs(du * fh - dv * fw) / std::sqrt(fw * fw + fh * fh);
                const float diagB = std::fabs(du * fh + dv * fw) / std::sqrt(fw * fw + fh * fh);
                const float diag = std::min(diagA, diagB);
                // Narrow bands are tested before the wider ones around them, and the upright cross
                // before the diagonals it covers. At du = 30, dv = 20 both cross tests fail and
                // diag is about 2.6, just past the red, so the pixel is white.
                if (std::fabs(du) < 6 || std::fabs(dv) < 6) return Rgb(0xc8102e);
                if (std::fabs(du) < 11 || std::fabs(dv) < 11) return Rgb(0xffffff);
                if (diag < 2.5f) return Rgb(0xc8102e);
                if (diag < 8.0f) return Rgb(0xffffff);
                return Rgb(0x012169);
            }
            case 1:  // German
                return v < 1 / 3.0f ? Rgb(0x141414) : v < 2 / 3.0f ? Rgb(0xdd0000) : Rgb(0xffce00);
            case 2:  // Italian
                return u < 1 / 3.0f ? Rgb(0x009246) : u < 2 / 3.0f ? Rgb(0xf4f5f0) : Rgb(0xce2b37);
            case 3:  // French
                return u < 1 / 3.0f ? Rgb(0x0055a4) : u < 2 / 3.0f ? Rgb(0xf4f5f0) : Rgb(0xef4135);
            default:  // Spanish
                return v < 0.25f || v >= 0.75f ? Rgb(0xc60b1e) : Rgb(0xffc400);
        }
    };
    auto wave = [&](float u) { return 3.5f * std::sin(u * 2 * kPi * 1.2f); };
    for (int y = int(a.y); y < int(a.y + a.h); ++y)
        for (int x = int(a.x); x < int(a.x + a.w); ++x) {
            const float u = (x + 0.5f - fx) / fw;
            // Subtracting the wave moves each column of the cloth up or down as a whole, so the
            // stripes and crosses bend with its edge.
            const float v = (y + 0.5f - fy - wave(u)) / fh;
            // Distance outside the cloth, in pixels.
            const float dx = std::max(-u * fw, (u - 1) * fw), dy = std::max(-v * fh, (v - 1) * fh);
            // Negative inside the cloth, positive outside. The rim covers the pixels from -0.5 to
            // 3.5 and fades over the last one.
            const float d = std::max(dx, dy);
            if (d > 3.5f) continue;
            if (d > -0.5f) {
                c.Blend(x, y, Ink(), std::clamp(3.5f - d, 0.0f, 1.0f));
                continue;
            }
            Color col = paint(std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
            // The cosine follows the slope of the sine in wave, so light and dark stay in step
            // with the folds. Change the wave count in both places together.
            const float shade = std::cos(u * 2 * kPi * 1.2f);  // the folds catch the light
            col = shade > 0 ? Lighter(col, 0.12f * shade) : Darker(col, -0.18f * shade);
            c.Blend(x, y, col, 1.0f);
        }
}

void RowPlate(Canvas& c, CellArea a) {
    const Vec2 m = Centre(a);
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) {
            return SdBox(p, m, {60, 40}, 12);
        },
        [&](Vec2 p, float d) {
            // The distance is negative inside, so the plate is layered from the edge in: 3 pixels
            // of ink, 4 of gold, then the dark fill.
            if (d > -3) return Ink();
            if (d > -7) return Mix(kGold, kGoldDark, (p.y - a.y) / a.h);
            return Mix(Rgb(0x3a3044), Rgb(0x241c2c), (p.y - a.y) / a.h);
        });
}

}  // namespace

// The canvas must be at least 512 x 1024, as the last cell painted, the row plate, ends there.
void PaintWidgetSheet(const TextureFile& file, Canvas& canvas) {
    (void)file;
    PaintFrameBoxes(canvas);
    // Clips to one 64-pixel cell for the time of the painter, so that a glow or a moved shape
    // cannot mark a neighbour. The frame boxes and the banner go without it, as their own loops
    // keep to their cells.
    auto in = [&](int frame, auto&& paint) {
        const CellArea a = CellOf(frame);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        paint(a);
        canvas.ResetClip();
    };
    in(3, [&](CellArea a) { PadButton(canvas, a, "A", Rgb(0x3cb44a)); });
    in(4, [&](CellArea a) { PadButton(canvas, a, "B", Rgb(0xd83a30)); });
    in(11, [&](CellArea a) { PadButton(canvas, a, "X", Rgb(0x3a7ae0)); });
    in(12, [&](CellArea a) { PadButton(canvas, a, "Y", Rgb(0xe8b828)); });
    in(5, [&](CellArea a) { StartButton(canvas, a); });
    in(6, [&](CellArea a) { ShoulderButton(canvas, a, "LB", false, true); });
    in(7, [&](CellArea a) { ShoulderButton(canvas, a, "RB", false, false); });
    in(14, [&](CellArea a) { ShoulderButton(canvas, a, "LT", true, true); });
    in(15, [&](CellArea a) { ShoulderButton(canvas, a, "RT", true, false); });
    in(13, [&](CellArea a) { JournalGlyph(canvas, a); });
    in(19, [&](CellArea a) { MenuCursor(canvas, a); });
    in(20, [&](CellArea a) { LeftStick(canvas, a); });
    in(21, [&](CellArea a) { Arrow(canvas, Centre(a), 1.1f, kPi, kGold, 2.5f); });  // points right
    in(22, [&](CellArea a) { GoldPile(canvas, a); });
    in(23, [&](CellArea a) { NoEntry(canvas, a); });
    for (int part = 0; part < 3; ++part) in(28 + part, [&](CellArea) { Slider(canvas, 28 + part, part); });
    in(31, [&](CellArea a) { SliderKnob(canvas, a); });
    in(48, [&](CellArea a) { SpeechTail(canvas, a); });
    in(49, [&](CellArea a) { Bomb(canvas, a); });
    in(50, [&](CellArea a) { Rope(canvas, a); });
    in(55, [&](CellArea a) { Clock(canvas, a); });
    MessageBanner(canvas);
    in(63, [&](CellArea a) {
        // A constant distance of -10 counts as deep inside the shape for the whole cell, which
        // gives solid black with no soft edge.
        canvas.Fill(
            {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)}, [](Vec2) { return -10.0f; },
            [](Vec2, float) { return Rgb(0x000000); });
    });
    in(64, [&](CellArea a) { MousePointer(canvas, a); });
    for (int k = 0; k < 3; ++k) in(65 + k, [&](CellArea a) { Device(canvas, a, k); });
    for (int p = 0; p < 4; ++p) in(68 + p, [&](CellArea a) { PlayerBadge(canvas, a, p); });
    in(72, [&](CellArea a) { Triangle(canvas, Centre(a), 1.0f, 0, Rgb(0xffd84a), 2.5f); });
    in(73, [&](CellArea a) { KeyCap(canvas, a, false); });
    in(77, [&](CellArea a) { KeyCap(canvas, a, true); });
    in(74, [&](CellArea a) {
        KeyCap(canvas, a, false);
        Letters(canvas, a, "K", 28, Rgb(0x2a2a34), 0, {0, -3});
    });
    in(76, [&](CellArea a) { Crown(canvas, a); });
    in(78, [&](CellArea a) { HighlightCorner(canvas, a, true); });
    in(79, [&](CellArea a) { HighlightCorner(canvas, a, false); });
    const float kCapAngles[4] = {kPi, 0, -kPi / 2, kPi / 2};  // left, right, up, down
    for (int k = 0; k < 4; ++k) {
        in(80 + k, [&](CellArea a) { ArrowCap(canvas, a, false, kCapAngles[k]); });
        in(84 + k, [&](CellArea a) { ArrowCap(canvas, a, true, kCapAngles[k]); });
    }
    in(91, [&](CellArea a) { DPad(canvas, a, false); });
    in(92, [&](CellArea a) { DPad(canvas, a, true); });
    in(93, [&](CellArea a) { CheckBox(canvas, a, false); });
    in(94, [&](CellArea a) { CheckBox(canvas, a, true); });
    // The 128-pixel cells: the five flags of the language choice (English,
    // German, Italian, French, Spanish at 26..30) and the controls' row plate.
    for (int k = 0; k < 5; ++k) {
        // Large cells are numbered in their own grid of four a row. Number 24 starts at y = 768,
        // where the small cells end after frame 95, so a large number below 24 would paint over
        // the small ones.
        const CellArea a = CellOf(26 + k, 128);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        Flag(canvas, a, k);
        canvas.ResetClip();
    }
    const CellArea plate = CellOf(31, 128);
    canvas.SetClip({int(plate.x), int(plate.y), int(plate.x + plate.w), int(plate.y + plate.h)});
    RowPlate(canvas, plate);
    canvas.ResetClip();
}

// The tutorial's sign prompts (tutbuttons.png, four 64-pixel cells a row):
// the pad's buttons in the order the input's icon index gives them, A, B, X,
// Y, the triggers and the shoulders, drawn as the interface sheet draws them.
void PaintTutorialButtons(Canvas& canvas) {
    auto in = [&](int frame, auto&& paint) {
        // CellOf counts eight 64-pixel cells a row, so the four-column place is worked out here.
        // The eight cells fill 256 x 128 pixels, and frame 5 lands at (64, 64).
        const CellArea a{float((frame % 4) * kCell), float((frame / 4) * kCell), float(kCell), float(kCell)};
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        paint(a);
        canvas.ResetClip();
    };
    in(0, [&](CellArea a) { PadButton(canvas, a, "A", Rgb(0x3cb44a)); });
    in(1, [&](CellArea a) { PadButton(canvas, a, "B", Rgb(0xd83a30)); });
    in(2, [&](CellArea a) { PadButton(canvas, a, "X", Rgb(0x3a7ae0)); });
    in(3, [&](CellArea a) { PadButton(canvas, a, "Y", Rgb(0xe8b828)); });
    in(4, [&](CellArea a) { ShoulderButton(canvas, a, "LT", true, true); });
    in(5, [&](CellArea a) { ShoulderButton(canvas, a, "RT", true, false); });
    in(6, [&](CellArea a) { ShoulderButton(canvas, a, "LB", false, true); });
    in(7, [&](CellArea a) { ShoulderButton(canvas, a, "RB", false, false); });
}

}  // namespace datagen
