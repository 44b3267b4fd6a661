// The papers of the interface: the notice strips that slide in from the
// screen's edges, the level tally's title plaque, its scroll's paper and the
// roll it hangs from, the name card scroll of the menus and the pop-up sheet.
// Parchment is painted as the journal's is; the strips keep a straight end
// where they leave the screen and tear at the end that shows.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/InterfaceSheets.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

const Color kGold = Rgb(0xe0b048);
const Color kGoldDark = Rgb(0x8a5a1c);
const Color kEdge = Rgb(0x6a5438);

Box All(const Canvas& c) {
    return {0, 0, c.Width(), c.Height()};
}

Color Parchment(uint32_t seed, Vec2 p, float d) {
    const float g = Fbm(seed, p.x / 20.0f, p.y / 20.0f, 4);
    Color col = Mix(Rgb(0xd8c496), Rgb(0xf4e8c8), g);
    return Darker(col, 0.22f * std::exp((d + 2) / 8.0f));
}

// A torn edge: how far the paper's end wanders at height y.
float Tear(uint32_t seed, float y, float depth) {
    return depth * (Fbm(seed, 0.5f, y / 9.0f, 3) - 0.5f) * 2;
}

// The notice strip: flat at its left end (off the screen's edge; the right
// notice is the same strip mirrored), torn at its right end, the words and
// the picture on its length.
void NoticeBar(Canvas& c) {
    const float top = 8, bottom = 56, end = 480;
    auto sdf = [&](Vec2 p) {
        const float wave = 1.5f * std::sin(p.x * 0.05f);
        const float right = end + Tear(121u, p.y, 14) - p.x;
        return -std::min({p.y - (top + wave), (bottom + wave) - p.y, right, p.x + 40});
    };
    c.Fill(All(c), sdf, [&](Vec2 p, float d) {
        if (d > -2.0f) return kEdge;
        Color col = Parchment(122u, p, d);
        // The strip darkens a little toward its torn end.
        return Darker(col, 0.15f * std::clamp((p.x - 380) / 100.0f, 0.0f, 1.0f));
    });
    // A fold near the torn end and the ink rule along the strip.
    Line(c, {440, 14}, {446, 50}, 1.0f, Rgb(0xa08860, 0.5f));
    Line(c, {12, 48}, {410, 48}, 0.8f, Rgb(0x8a7050, 0.35f));
}

// The level tally's title: a dark plaque with gold trim and rivets, under
// the white title of the level just completed.
void TallyTitle(Canvas& c) {
    auto sdf = [&](Vec2 p) { return SdBox(p, {256, 64}, {248, 54}, 14); };
    c.Fill(All(c), sdf, [&](Vec2 p, float d) {
        const float depth = -d;
        if (depth < 3) return Ink();
        if (depth < 8) return Mix(Lighter(kGold, 0.3f), kGoldDark, (depth - 3) / 5);
        if (depth < 9.5f) return Ink(0.8f);
        const float g = Fbm(123u, p.x / 18.0f, p.y / 18.0f, 3);
        Color col = Mix(Rgb(0x2a2030), Rgb(0x44384c), g);
        return Darker(col, 0.35f * std::exp(-(depth - 9.5f) / 7.0f));
    });
    for (float x : {30.0f, 482.0f})
        for (float y : {34.0f, 94.0f}) {
            Ball(c, {x, y}, 6, kGold, 1.5f);
            Dot(c, {x - 2, y - 2}, 2, Rgb(0xfff0c0));
        }
}

// The tally scroll's paper, unrolled below its roll: parchment with ragged
// sides and faint ledger lines for the rows of faces and icons.
void ScrollPaper(Canvas& c) {
    auto sdf = [&](Vec2 p) {
        const float left = 16 + Tear(124u, p.y, 6), right = 496 + Tear(125u, p.y, 6);
        return -std::min({p.x - left, right - p.x, p.y + 10, 500 - p.y});
    };
    c.Fill(All(c), sdf, [&](Vec2 p, float d) {
        if (d > -2.0f) return kEdge;
        Color col = Parchment(126u, p, d);
        col = Darker(col, 0.25f * std::exp(-p.y / 26.0f));  // the shade under the roll
        return col;
    });
    for (int k = 1; k <= 4; ++k)
        Line(c, {40, 60.0f + k * 70}, {472, 60.0f + k * 70}, 0.9f, Rgb(0x8a7050, 0.3f));
}

// The roll the paper hangs from: the rolled paper with wooden knobs at its
// ends.
void ScrollRoll(Canvas& c) {
    const float cy = 64, r = 30;
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return SdBox(p, {256, cy}, {210, r}, 10);
        },
        [&](Vec2 p, float d) {
            if (d > -2.5f) return Ink();
            const float t = (p.y - (cy - r)) / (2 * r);  // 0 top .. 1 bottom
            const float shade = 0.55f + 0.45f * std::sin(3.14159f * std::clamp(t * 0.9f + 0.05f, 0.0f, 1.0f));
            const float g = Fbm(127u, p.x / 18.0f, p.y / 6.0f, 3);
            Color col = Mix(Rgb(0xc8b084), Rgb(0xf4e6c2), g);
            col = Scale(col, 0.6f + 0.45f * shade);
            return col;
        });
    // The paper's last turn.
    Line(c, {52, cy + 12}, {460, cy + 12}, 1.2f, Rgb(0x8a7050, 0.6f));
    for (float sx : {-1.0f, 1.0f}) {
        const Vec2 m{256 + sx * 222, cy};
        RoundBox(c, m, {14, 40}, 6, Rgb(0x7a4a24), 2.5f);
        Ball(c, m + Vec2{sx * 24, 0}, 17, Rgb(0x8a5a2c), 2.5f);
        Dot(c, m + Vec2{sx * 24 - 5, -6}, 5, Rgb(0xc89060, 0.7f));
        for (float y : {-24.0f, 24.0f}) Line(c, m + Vec2{-12, y}, m + Vec2{12, y}, 1.5f, kGold);
    }
}

// The menus' name card: a scroll unrolled from the screen's left edge, its
// roll at the right end.
void NameCardScroll(Canvas& c) {
    const float top = 22, bottom = 106;
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return -std::min({p.y - top, bottom - p.y, 460 - p.x, p.x + 20});
        },
        [&](Vec2 p, float d) {
            if (d > -2.0f) return kEdge;
            return Parchment(128u, p, d);
        });
    Line(c, {16, bottom - 14}, {440, bottom - 14}, 0.8f, Rgb(0x8a7050, 0.35f));
    // The roll: a cylinder standing at the paper's end.
    c.Fill(
        All(c),
        [&](Vec2 p) {
            return SdBox(p, {468, 64}, {24, 54}, 10);
        },
        [&](Vec2 p, float d) {
            if (d > -2.5f) return Ink();
            const float t = (p.x - 444) / 48.0f;
            const float g = Fbm(129u, p.x / 6.0f, p.y / 18.0f, 3);
            return Scale(Mix(Rgb(0xc8b084), Rgb(0xf4e6c2), g),
                         0.65f + 0.45f * std::sin(3.14159f * std::clamp(t, 0.0f, 1.0f)));
        });
    for (float y : {6.0f, 122.0f}) {
        RoundBox(c, {468, y}, {16, 6}, 3, Rgb(0x7a4a24), 2.0f);
    }
}

// The pop-up sheet (320-pixel cells): a square of parchment with ragged
// edges, for any message laid over it.
void PopupPaper(Canvas& c) {
    const int cols = c.Width() / 320, rows = c.Height() / 320;
    for (int cell = 0; cell < cols * rows; ++cell) {
        const float x0 = float((cell % cols) * 320), y0 = float((cell / cols) * 320);
        c.SetClip({int(x0), int(y0), int(x0 + 320), int(y0 + 320)});
        const uint32_t seed = 130u + uint32_t(cell);
        c.Fill(
            {int(x0), int(y0), int(x0 + 320), int(y0 + 320)},
            [&](Vec2 p) {
                const float l = x0 + 14 + Tear(seed, p.y, 5), r = x0 + 306 + Tear(seed + 1, p.y, 5);
                const float t = y0 + 14 + Tear(seed + 2, p.x, 5), b = y0 + 306 + Tear(seed + 3, p.x, 5);
                return -std::min({p.x - l, r - p.x, p.y - t, b - p.y});
            },
            [&](Vec2 p, float d) { return d > -2.0f ? kEdge : Parchment(seed, p, d); });
        c.ResetClip();
    }
}

}  // namespace

bool PaintPaperSheet(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    if (n == "noticebar.png")
        NoticeBar(canvas);
    else if (n == "tunneltitle.png")
        TallyTitle(canvas);
    else if (n == "scrollpaper.png")
        ScrollPaper(canvas);
    else if (n == "scrollroll.png")
        ScrollRoll(canvas);
    else if (n == "namecardscroll.png")
        NameCardScroll(canvas);
    else if (n == "popuppaper.png")
        PopupPaper(canvas);
    else
        return false;
    return true;
}

}  // namespace datagen
