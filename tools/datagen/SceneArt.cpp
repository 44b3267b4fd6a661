// Backgrounds and set pieces: area walls for the far background, and for sheets
// of pieces a prop per cell shaped by the cell (tall cells get pillars, trees
// and statues; wide ones ledges, dunes and banners; square ones arches, doors,
// boulders and idols), all in the palette of the file's area.
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/Palette.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// A seamless wall of the area's rock over a box.
void Wall(Canvas& c, Box box, const AreaPalette& pal, uint32_t seed, float scale, float brightness) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const int period = std::max(1, int(std::lround(w / scale)));
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const float fx = (x - box.x0) / scale, fy = (y - box.y0) / scale;
            const float n = TiledFbm(seed, fx, fy * period / std::max(1.0f, h / scale), period, 5);
            const float crack =
                std::fabs(TiledFbm(seed + 3, fx * 0.7f, fy * 0.7f, std::max(1, period * 7 / 10), 3) - 0.5f);
            Color col = Mix(pal.dark, pal.rock, 0.25f + 0.6f * n);
            col = Mix(Darker(pal.dark, 0.3f), col, std::clamp(crack * 14, 0.0f, 1.0f));
            c.Set(x, y, Scale(col, brightness));
        }
}

void Sky(Canvas& c, Box box, bool night, uint32_t seed) {
    c.VerticalGradient(box, night ? Rgb(0x0a1030) : Rgb(0x4a80d0), night ? Rgb(0x303a60) : Rgb(0xf0c890));
    if (night)
        for (int i = 0; i < 160; ++i)
            Dot(c,
                {box.x0 + (box.x1 - box.x0) * HashUnit(seed, i),
                 box.y0 + (box.y1 - box.y0) * 0.7f * HashUnit(seed, i, 1)},
                0.6f + 1.4f * HashUnit(seed, i, 2), Rgb(0xffffff, 0.5f + 0.5f * HashUnit(seed, i, 3)));
    else
        Glow(c, {box.x0 + (box.x1 - box.x0) * 0.7f, box.y0 + (box.y1 - box.y0) * 0.35f},
             (box.x1 - box.x0) * 0.2f, Rgb(0xfff4d0, 0.9f));
}

struct Prop {
    Canvas& c;
    CellArea a;
    AreaPalette pal;
    uint32_t seed;
    Vec2 At(float x, float y) const { return {a.x + x * a.w, a.y + y * a.h}; }
    float S() const { return std::min(a.w, a.h); }
};

void Pillar(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    RoundBox(p.c, p.At(0.5f, 0.55f), {p.a.w * 0.22f, p.a.h * 0.42f}, 2, p.pal.rock, o);
    for (int i = 0; i < 4; ++i)
        Line(p.c, p.At(0.38f + 0.08f * i, 0.16f), p.At(0.38f + 0.08f * i, 0.94f), 1.2f,
             WithAlpha(p.pal.dark, 0.6f));
    RoundBox(p.c, p.At(0.5f, 0.12f), {p.a.w * 0.3f, p.a.h * 0.04f}, 2, p.pal.light, o);
    RoundBox(p.c, p.At(0.5f, 0.96f), {p.a.w * 0.3f, p.a.h * 0.035f}, 2, p.pal.light, o);
}

void Tree(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    Taper(p.c, p.At(0.5f, 1.0f), p.At(0.5f, 0.35f), p.a.w * 0.09f, p.a.w * 0.05f, Rgb(0x6a4a2a), o);
    for (int i = 0; i < 6; ++i) {
        const float ang = -kPi / 2 + (i - 2.5f) * 0.5f;
        Taper(p.c, p.At(0.5f, 0.35f),
              p.At(0.5f, 0.35f) + Vec2{std::cos(ang), std::sin(ang)} * (p.a.w * 0.45f), p.a.w * 0.08f,
              p.a.w * 0.02f, Mix(p.pal.accent, Rgb(0x3a7a30), 0.5f), o);
    }
}

void Statue(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    RoundBox(p.c, p.At(0.5f, 0.9f), {p.a.w * 0.4f, p.a.h * 0.08f}, 3, p.pal.dark, o);
    RoundBox(p.c, p.At(0.5f, 0.6f), {p.a.w * 0.2f, p.a.h * 0.24f}, p.a.w * 0.08f, p.pal.rock, o);
    Ball(p.c, p.At(0.5f, 0.27f), p.a.w * 0.16f, p.pal.rock, o);
    Dot(p.c, p.At(0.56f, 0.25f), p.a.w * 0.03f, p.pal.glow);
}

void Arch(const Prop& p) {
    const float o = 0.012f * p.S() + 1;
    const Vec2 m = p.At(0.5f, 0.6f);
    const float r = p.S() * 0.36f;
    p.c.Shape(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            const float outer = std::min(SdCircle(q, m, r + p.S() * 0.1f),
                                         SdBox(q, m + Vec2{0, r * 0.6f}, {r + p.S() * 0.1f, r * 0.6f}));
            const float inner = std::min(SdCircle(q, m, r), SdBox(q, m + Vec2{0, r * 0.7f}, {r, r * 0.7f}));
            return std::max(outer, -inner);
        },
        p.pal.rock, o, Ink());
    p.c.Fill(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            return std::min(SdCircle(q, m, r), SdBox(q, m + Vec2{0, r * 0.7f}, {r, r * 0.7f}));
        },
        [=](Vec2, float) { return WithAlpha(Darker(p.pal.dark, 0.5f), 0.9f); });
}

void Door(const Prop& p, bool open) {
    const float o = 0.012f * p.S() + 1;
    RoundBox(p.c, p.At(0.5f, 0.55f), {p.a.w * 0.36f, p.a.h * 0.42f}, p.a.w * 0.05f, p.pal.rock, o);
    RoundBox(p.c, p.At(0.5f, 0.6f), {p.a.w * 0.26f, p.a.h * 0.36f}, p.a.w * 0.04f,
             open ? Rgb(0x100808) : Rgb(0x7a5a3a), o);
    if (open)
        Glow(p.c, p.At(0.5f, 0.7f), p.S() * 0.25f, WithAlpha(p.pal.glow, 0.4f));
    else
        for (int i = 0; i < 3; ++i)
            Line(p.c, p.At(0.32f + 0.12f * (i + 0.5f), 0.28f), p.At(0.32f + 0.12f * (i + 0.5f), 0.94f), 1.2f,
                 Rgb(0x4a3420));
}

void Boulder(const Prop& p) {
    const Vec2 m = p.At(0.5f, 0.6f);
    const float r = p.S() * 0.34f;
    const uint32_t seed = p.seed;
    p.c.Shape(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            const Vec2 d = q - m;
            const float ang = std::atan2(d.y, d.x);
            return Length(d) - r * (1 + 0.1f * std::sin(ang * 3 + seed % 5) + 0.06f * std::sin(ang * 7));
        },
        p.pal.rock, 0.012f * p.S() + 1, Ink());
}

void Crystal(const Prop& p) {
    for (int i = 0; i < 4; ++i) {
        const float x = 0.3f + 0.13f * i, h = 0.3f + 0.35f * HashUnit(p.seed, i);
        Poly(p.c, {p.At(x - 0.07f, 0.95f), p.At(x, 0.95f - h), p.At(x + 0.07f, 0.95f)},
             Mix(p.pal.glow, p.pal.light, 0.3f * i), 0.01f * p.S() + 1);
    }
    Glow(p.c, p.At(0.5f, 0.7f), p.S() * 0.4f, WithAlpha(p.pal.glow, 0.35f));
}

void Ledge(const Prop& p) {
    const float o = 0.01f * p.S() + 1;
    std::vector<Vec2> pts{p.At(0.0f, 0.55f)};
    for (int i = 0; i <= 8; ++i) pts.push_back(p.At(i / 8.0f, 0.35f + 0.12f * HashUnit(p.seed, i)));
    pts.push_back(p.At(1.0f, 1.0f));
    pts.push_back(p.At(0.0f, 1.0f));
    Poly(p.c, pts, p.pal.rock, o);
    Line(p.c, p.At(0.02f, 0.4f), p.At(0.98f, 0.4f), 0.02f * p.S(), WithAlpha(p.pal.accent, 0.7f));
}

void Dune(const Prop& p) {
    p.c.Fill(
        {int(p.a.x), int(p.a.y), int(p.a.x + p.a.w), int(p.a.y + p.a.h)},
        [=](Vec2 q) {
            const float fx = (q.x - p.a.x) / p.a.w;
            const float top = p.a.y + p.a.h * (0.45f + 0.15f * std::sin(fx * 2 * kPi + p.seed % 7));
            return top - q.y;
        },
        [=](Vec2 q, float) { return Mix(p.pal.light, p.pal.rock, (q.y - p.a.y) / p.a.h); });
}

void Banner(const Prop& p) {
    RoundBox(p.c, p.At(0.5f, 0.5f), {p.a.w * 0.46f, p.a.h * 0.36f}, p.S() * 0.1f,
             Mix(p.pal.rock, p.pal.light, 0.3f), 0.012f * p.S() + 1);
    RoundBox(p.c, p.At(0.5f, 0.5f), {p.a.w * 0.4f, p.a.h * 0.26f}, p.S() * 0.08f, p.pal.dark, 0);
    for (int i = 0; i < 5; ++i) Ball(p.c, p.At(0.2f + 0.15f * i, 0.5f), p.S() * 0.06f, p.pal.accent, 1);
}

void Skulls(const Prop& p) {
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = p.At(0.25f + 0.12f * i + 0.06f * (i % 2), 0.85f - 0.12f * (i % 2));
        Ball(p.c, at, p.S() * 0.09f, Rgb(0xe8e0cc), 0.01f * p.S() + 1);
        Dot(p.c, at + Vec2{p.S() * 0.03f, 0}, p.S() * 0.025f, Ink());
    }
}

void DrawProp(const Prop& p, int kind) {
    const float aspect = p.a.h / p.a.w;
    if (aspect > 1.4f) {
        if (kind % 3 == 0)
            Pillar(p);
        else if (kind % 3 == 1)
            Tree(p);
        else
            Statue(p);
    } else if (aspect < 0.7f) {
        if (kind % 3 == 0)
            Ledge(p);
        else if (kind % 3 == 1)
            Dune(p);
        else
            Banner(p);
    } else {
        switch (kind % 6) {
            case 0:
                Arch(p);
                break;
            case 1:
                Door(p, false);
                break;
            case 2:
                Boulder(p);
                break;
            case 3:
                Crystal(p);
                break;
            case 4:
                Door(p, true);
                break;
            default:
                Skulls(p);
                break;
        }
    }
}

bool IsBackdrop(const TextureFile& f) {
    return f.grids.size() == 1 && f.grids[0].cellWidth == f.width && f.grids[0].cellHeight == f.height;
}

}  // namespace

void PaintScene(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    const Area area = AreaOfFile(n);
    const AreaPalette pal = PaletteOf(area);
    const uint32_t seed = SeedOf(n.c_str());
    const Box all{0, 0, file.width, file.height};
    if (n == "desertsky.jpg" || n == "desertskynight.jpg") {
        Sky(canvas, all, n == "desertskynight.jpg", seed);
        return;
    }
    if (IsBackdrop(file) && (n.find("bg") != std::string::npos || n == "temptitle.jpg" ||
                             n == "genericmenu.jpg" || n == "deathmatchmenu.jpg")) {
        Wall(canvas, all, pal, seed, std::max(32.0f, file.width / 8.0f),
             n.find("bg.") != std::string::npos ? 0.8f : 0.9f);
        if (n == "temptitle.jpg" || n == "genericmenu.jpg" || n == "deathmatchmenu.jpg") {
            Glow(canvas, {file.width * 0.5f, file.height * 0.55f}, file.width * 0.45f, Rgb(0xffc070, 0.35f));
            Prop p{canvas,
                   {file.width * 0.25f, file.height * 0.2f, file.width * 0.5f, file.height * 0.8f},
                   pal,
                   seed};
            Arch(p);
        }
        return;
    }
    // Sheets of pieces: each grid's cells get a prop, the largest cells first so
    // smaller grids draw over them where the grids share pixels.
    std::vector<Grid> grids = file.grids;
    std::sort(grids.begin(), grids.end(), [](const Grid& a, const Grid& b) {
        return a.cellWidth * a.cellHeight > b.cellWidth * b.cellHeight;
    });
    for (const Grid& g : grids) {
        const int cols = file.width / g.cellWidth, rows = file.height / g.cellHeight;
        for (int cell = 0; cell < cols * rows; ++cell) {
            const CellArea a{float((cell % cols) * g.cellWidth), float((cell / cols) * g.cellHeight),
                             float(g.cellWidth), float(g.cellHeight)};
            if (!CellIsEmpty(canvas, int(a.x), int(a.y), int(a.w), int(a.h))) continue;
            canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
            if (g.cellWidth == file.width && g.cellHeight == file.height) {
                Wall(canvas, {0, 0, file.width, file.height}, pal, seed, std::max(32.0f, file.width / 6.0f),
                     0.85f);
                Prop p{canvas, a, pal, seed};
                DrawProp(p, int(Hash(seed, cell) % 6));
            } else {
                Prop p{canvas, a, pal, Hash(seed, cell)};
                DrawProp(p, int(Hash(seed, cell, 3) % 6));
            }
            canvas.ResetClip();
        }
    }
}

bool CellIsEmpty(const Canvas& canvas, int x, int y, int w, int h) {
    const std::vector<uint8_t>& px = canvas.Pixels();
    for (int yy = std::max(0, y); yy < std::min(canvas.Height(), y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(canvas.Width(), x + w); ++xx)
            if (px[(size_t(yy) * canvas.Width() + xx) * 4 + 3] > 8) return false;
    return true;
}

}  // namespace datagen
