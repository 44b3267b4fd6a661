// The coffins an explorer is found in (128-pixel cells drawn 2 x 2 tiles,
// standing on the cell's foot): cell 0 shut, cell 1 opened once he has
// stepped out. coffin.png the caves' wooden coffin, bound in iron;
// coffincryo.png the mothership's sleeping pod under frosted glass;
// coffinworm.png the sac the worm has wrapped him in.
#include "tools/datagen/CoffinArt.h"

#include <cmath>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

// The coffin's outline: narrow at head and foot, widest at the shoulders.
std::vector<Vec2> CoffinShape(Vec2 o, float grow) {
    // A negative grow pulls the outline in. At -7 the head edge runs from x 53 to 75 at y 17,
    // while the foot only rises from 126 to 124.6, because its height takes a fifth of grow. The
    // shoulders keep y 40 and move sideways alone.
    return {o + Vec2{46 - grow, 10 - grow},
            o + Vec2{82 + grow, 10 - grow},
            o + Vec2{100 + grow, 40},
            o + Vec2{88 + grow, 126 + grow * 0.2f},
            o + Vec2{40 - grow, 126 + grow * 0.2f},
            o + Vec2{28 - grow, 40}};
}

// The plain wooden outline goes down first for both states. The open coffin then covers it with a
// dark inside and returns early, so grain, bands, cross and latch belong to the shut lid alone.
void WoodenCoffin(Canvas& c, Vec2 o, bool open, uint32_t seed) {
    const Color wood = Rgb(0x6a4428), iron = Rgb(0x5a5a62);
    const std::vector<Vec2> outer = CoffinShape(o, 0);
    Poly(c, outer, wood, 2.5f);
    const Box box{int(o.x), int(o.y), int(o.x) + 128, int(o.y) + 128};
    if (open) {
        // The dark inside, its lid split and leaning against its side.
        const std::vector<Vec2> inner = CoffinShape(o, -7);
        Poly(c, inner, Rgb(0x1a100a), 0);
        // The noise is stretched, 6 pixels across to 20 down, which makes upright streaks. Its
        // value also scales the alpha up to a half, so the dark polygon beneath shows through
        // unevenly.
        c.Fill(
            box, [&](Vec2 p) { return SdPolygon(p, inner.data(), int(inner.size())); },
            [&](Vec2 p, float) {
                return WithAlpha(Rgb(0x3a2418), 0.5f * Fbm(seed, p.x / 6.0f, p.y / 20.0f, 3));
            });
        // Five pale threads fan out across the head end: the first runs from (40,18) to (36,34),
        // the last from (56,18) to (84,34).
        for (int k = 0; k < 5; ++k)
            Line(c, o + Vec2{40.0f + 4.0f * k, 18.0f}, o + Vec2{36.0f + 12.0f * k, 34.0f}, 0.6f,
                 Rgb(0xd8d8e0, 0.6f));
        Poly(c, {o + Vec2{96, 44}, o + Vec2{118, 52}, o + Vec2{112, 126}, o + Vec2{92, 126}},
             Lighter(wood, 0.1f), 2.0f);
        Line(c, o + Vec2{104, 60}, o + Vec2{102, 110}, 2.5f, Darker(wood, 0.4f));
        Line(c, o + Vec2{94, 84}, o + Vec2{114, 86}, 2.5f, Darker(wood, 0.4f));
        Poly(c, {o + Vec2{20, 116}, o + Vec2{34, 110}, o + Vec2{38, 126}, o + Vec2{18, 126}},
             Darker(wood, 0.1f), 1.5f);
        return;
    }
    // Adding 3 to the signed distance shrinks the filled area by 3 pixels, so the grain stays
    // inside the edge that Poly has already drawn.
    c.Fill(
        box, [&](Vec2 p) { return SdPolygon(p, outer.data(), int(outer.size())) + 3.0f; },
        [&](Vec2 p, float d) {
            // Taking the cell's origin off keeps the grain fixed to the coffin. Scales of 4 across
            // and 30 down make it run along the boards.
            const float grain = Fbm(seed, (p.x - o.x) / 4.0f, (p.y - o.y) / 30.0f, 4);
            Color col = Mix(Darker(wood, 0.25f), Lighter(wood, 0.15f), grain);
            // The distance is negative inside and rises to zero at the rim, so this lightens a
            // band about 5 pixels wide along the lid's edge.
            if (d > -5.0f) col = Lighter(col, 0.15f);
            return col;
        });
    // Iron bands with rivets, and a cross carved in the lid.
    for (float y : {36.0f, 104.0f}) {
        // The bands follow the taper of CoffinShape: at y 36 the coffin is about 33.6 wide on each
        // side of x 64, at y 104 about 27. Change these with the outline, or the iron will stick
        // out or fall short.
        const float half = y < 50 ? 34.0f : 26.0f;
        RoundBox(c, o + Vec2{64, y}, {half, 3.5f}, 1.0f, iron, 1.5f);
        for (float s : {-1.0f, 1.0f}) Dot(c, o + Vec2{64 + s * (half - 5), y}, 1.6f, Rgb(0x2a2a30));
    }
    RoundBox(c, o + Vec2{64, 70}, {3.5f, 22}, 1.0f, Darker(wood, 0.45f), 0);
    RoundBox(c, o + Vec2{64, 60}, {14, 3.5f}, 1.0f, Darker(wood, 0.45f), 0);
    Ball(c, o + Vec2{92, 66}, 3.0f, iron, 1.2f);  // the lid's latch
}

void CryoPod(Canvas& c, Vec2 o, bool open, uint32_t seed) {
    const Color metal = Rgb(0x8a96a4), glass = Rgb(0x9adcf0);
    RoundBox(c, o + Vec2{64, 68}, {34, 58}, 14, metal, 2.5f);
    RoundBox(c, o + Vec2{64, 120}, {38, 7}, 2, Darker(metal, 0.2f), 2.0f);
    for (float y : {26.0f, 110.0f}) Line(c, o + Vec2{34, y}, o + Vec2{94, y}, 1.2f, Darker(metal, 0.35f));
    Dot(c, o + Vec2{82, 116}, 2.2f, open ? Rgb(0xe04040) : Rgb(0x40e080));
    Dot(c, o + Vec2{46, 116}, 2.2f, Rgb(0xe0c040));
    const Box box{int(o.x), int(o.y), int(o.x) + 128, int(o.y) + 128};
    // One rounded box, x 42 to 86 and y 28 to 100, serves as the empty inside, the frosted glass
    // and the frame, so the three can't drift apart.
    auto window = [&](Vec2 p) { return SdBox(p, o + Vec2{64, 64}, {22, 36}, 10); };
    if (open) {
        // The glass shattered from its frame, frost in the empty pod.
        c.Fill(box, window, [&](Vec2 p, float) {
            return Mix(Rgb(0x1a2a38), Rgb(0x3a5a70), Fbm(seed, p.x / 8.0f, p.y / 8.0f, 3));
        });
        for (int k = 0; k < 9; ++k) {
            // Nine splinters stand 40 degrees apart on an ellipse of 21 by 34, just inside the
            // window's edge, each with its tip turned towards the middle. The first has its base
            // at (85,64) and its tip at (78,64).
            const float ang = 6.2832f * k / 9.0f;
            const Vec2 base = o + Vec2{64 + 21 * std::cos(ang), 64 + 34 * std::sin(ang)};
            Poly(c, {base, base + Vec2{-std::cos(ang) * 10 + 3, -std::sin(ang) * 12}, base + Vec2{-3, 4}},
                 WithAlpha(glass, 0.85f), 1.0f);
        }
        // Fallen pieces, 24 pixels apart, with their bases on y 126, the line the coffins stand
        // on.
        for (int k = 0; k < 4; ++k)
            Poly(
                c,
                {o + Vec2{16.0f + 24 * k, 126}, o + Vec2{24.0f + 24 * k, 118}, o + Vec2{30.0f + 24 * k, 126}},
                WithAlpha(glass, 0.9f), 1.0f);
        return;
    }
    c.Fill(box, window, [&](Vec2 p, float) {
        const float frost = Fbm(seed, p.x / 10.0f, p.y / 10.0f, 4);
        return Mix(Darker(glass, 0.2f), Rgb(0xf0faff), 0.25f + 0.5f * frost);
    });
    // Someone asleep under the frost, a shadow of head and shoulders.
    Dot(c, o + Vec2{64, 50}, 10.0f, Rgb(0x3a5a70, 0.45f));
    RoundBox(c, o + Vec2{64, 80}, {15, 16}, 6, Rgb(0x3a5a70, 0.4f), 0);
    Line(c, o + Vec2{48, 36}, o + Vec2{56, 30}, 1.6f, Rgb(0xffffff, 0.8f));
    // The absolute distance less 1.5 is a ring 3 pixels wide centred on the window's edge. It
    // comes last so that it covers the border of the frost.
    c.Fill(
        box, [&](Vec2 p) { return std::fabs(window(p)) - 1.5f; }, [](Vec2, float) { return Ink(); });
}

void WormSac(Canvas& c, Vec2 o, bool open, uint32_t seed) {
    const Color flesh = Rgb(0xc07868), vein = Rgb(0x8a3440);
    const Box box{int(o.x), int(o.y), int(o.x) + 128, int(o.y) + 128};
    // Distance to an ellipse of 38 by 56, scaled by 40 to be roughly in pixels, with five soft
    // lobes of 5 percent. At 38 pixels right of the middle it gives 40 - 40 * 1.042, about -1.7,
    // so just inside. The lobe count must stay whole, or a seam shows on the left where atan2
    // jumps.
    auto sac = [&](Vec2 p) {
        const Vec2 d = p - (o + Vec2{64, 70});
        const float ang = std::atan2(d.y, d.x);
        return Length(Vec2{d.x / 38.0f, d.y / 56.0f}) * 40.0f -
               40.0f * (1.0f + 0.05f * std::sin(ang * 5 + 1));
    };
    c.Shape(box, sac, flesh, 2.5f, Ink());
    c.Fill(
        box, [&](Vec2 p) { return sac(p) + 3.0f; },
        [&](Vec2 p, float d) {
            const float n = Fbm(seed, p.x / 9.0f, p.y / 9.0f, 4);
            Color col = Mix(Darker(flesh, 0.25f), Lighter(flesh, 0.2f), n);
            if (d > -6.0f) col = Darker(col, 0.15f);
            return col;
        });
    if (open) {
        // Burst down its front, slime hanging from the torn edges.
        Poly(c,
             {o + Vec2{64, 26}, o + Vec2{84, 50}, o + Vec2{88, 96}, o + Vec2{72, 120}, o + Vec2{56, 120},
              o + Vec2{40, 92}, o + Vec2{46, 46}},
             Rgb(0x3a1018), 2.0f);
        // The middle strand starts highest, at y 40; those at x 50 and 78 start 14 * 0.8 = 11.2
        // lower, following the torn edge.
        for (float x : {50.0f, 64.0f, 78.0f})
            Taper(c, o + Vec2{x, 40.0f + std::fabs(x - 64) * 0.8f},
                  o + Vec2{x + 1, 62.0f + std::fabs(x - 64)}, 2.5f, 1.0f, Rgb(0xd8e070, 0.8f), 0);
        return;
    }
    for (int k = 0; k < 5; ++k) {
        Vec2 prev = o + Vec2{40.0f + 12.0f * k, 24.0f + 6.0f * std::fabs(k - 2.0f)};
        for (int j = 1; j <= 5; ++j) {
            // Each step goes 18 down and up to 4 to either side. The hash depends on seed, vein
            // and step, so a vein comes out the same on each run.
            const Vec2 next = prev + Vec2{4.0f * (HashUnit(seed, k, j) - 0.5f) * 2, 18.0f};
            Line(c, prev, next, 1.2f, vein);
            prev = next;
        }
    }
    // The shape of the one inside, pressing at the skin.
    Dot(c, o + Vec2{64, 50}, 11.0f, Rgb(0x6a2a30, 0.45f));
    RoundBox(c, o + Vec2{64, 84}, {17, 20}, 7, Rgb(0x6a2a30, 0.35f), 0);
    for (float s : {-1.0f, 1.0f}) Ball(c, o + Vec2{64 + s * 36, 122}, 8.0f, Darker(flesh, 0.15f), 2.0f);
}

}  // namespace

bool PaintCoffins(const TextureFile& file, Canvas& canvas) {
    void (*paint)(Canvas&, Vec2, bool, uint32_t) = nullptr;
    if (file.name == "coffin.png")
        paint = WoodenCoffin;
    else if (file.name == "coffincryo.png")
        paint = CryoPod;
    else if (file.name == "coffinworm.png")
        paint = WormSac;
    // An unknown name leaves the canvas untouched, so the caller can go on to other painters.
    if (!paint) return false;
    const uint32_t seed = SeedOf(file.name.c_str());
    for (int cell = 0; cell < 2; ++cell) {
        // Each cell is clipped to its own 128 pixels, so a wide outline or a leaning lid can't
        // spill into the neighbour.
        canvas.SetClip({cell * 128, 0, cell * 128 + 128, 128});
        paint(canvas, {cell * 128.0f, 0.0f}, cell == 1, seed);
    }
    canvas.ResetClip();
    return true;
}

}  // namespace datagen
