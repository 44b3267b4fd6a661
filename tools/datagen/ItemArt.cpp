// The item sheet: treasure, goods, weapons, traps and shots at their fixed
// frames, the animated items and rescue characters of the sprite layout, and
// the cells only the interface draws (the HUD's row, the tally, the notices).
// A cell nothing draws stays clear.
#include <algorithm>
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

namespace {

// Paints the item sheet's 80-unit cells from simple shapes: a whole sheet, one cell found by frame
// number, or a portrait picked by table position. kFixed maps a frame to an Item with a tint and a
// step; PaintItem offers the item to PaintShownItem first and draws it itself if that returns
// false. Ctx carries canvas, cell and scale to the helpers, so drawings are written in cell units
// with y growing downward. A sheet is filled in a fixed order: animated strips, table rows, then
// PaintInterfaceItem for cells still unclaimed. Table and interface drawings are clipped to their
// cell, since several run past its edge on purpose.
constexpr float kPi = 3.14159265f;

// Each name stands for a drawing, not for a cell: several frames can share one and differ by tint
// or step, as the five Coin cells do. Nothing here turns an Item into a number, so the order is
// free. A new name needs a case in PaintShownItem or PaintItem; without one it reaches the default
// there and leaves its cell clear, as Pickup does.
enum class Item {
    Chest,
    Crate,
    Gem,
    GoldBar,
    GoldBars,
    Nugget,
    BigTreasure,
    Idol,
    Lamp,
    Hedjet,
    Rock,
    Blood,
    Venom,
    WebShot,
    Pot,
    Bones,
    Bone,
    BombBag,
    RopePile,
    BombBox,
    Gloves,
    Mitt,
    Camera,
    Parachute,
    Web,
    Ankh,
    Compass,
    SpringShoes,
    SpikeShoes,
    Paste,
    Jetpack,
    Cape,
    Shotgun,
    Bullet,
    WebGun,
    Teleporter,
    Spectacles,
    Sceptre,
    ThrownRope,
    Key,
    LockedChest,
    Udjat,
    OpenParachute,
    Crysknife,
    Shield,
    Amulet,
    Machete,
    Spike,
    UfoShot,
    Pebble,
    Bubble,
    Pointer,
    RoyalJelly,
    JournalPage,
    BookOfDead,
    Dispenser,
    Boomerang,
    Bomb,
    Kapala,
    IceShell,
    FreezeRay,
    LaserGun,
    CeilingTrap,
    CastleGate,
    Spring,
    HitRing,
    Tongue,
    MagmaHusk,
    Token,
    Light,
    SpikeBall,
    SpikeChain,
    WingsItem,
    CrushTrap,
    Flash,
    VolcanoShot,
    BallChain,
    Gust,
    ChainLink,
    Mine,
    Mattock,
    BrokenMattock,
    Heart,
    Torch,
    WallTorch,
    Cocoon,
    HangingLight,
    ForceField,
    TurretMount,
    Strand,
    Snowball,
    SpiderWeb,
    GildedSkull,
    Coin,
    Mystery,
    Eggplant,
    Shadow,
    Pickup,
    OpenChest,
    HomingShot,
    Arrow,
    SpentArrow,
    JetpackBack,
    RopeTop,
    RopeTopOnBlock,
    RopeUnroll,
    RopeMiddle,
    RopeEnd,
    RopeBurning,
    BurntTop,
    FoldedParachute,
    StoneShot,
    Piranha,
    DispenserLower,
    CeilingTrapCracked,
    GateLower,
    Icicle,
    StickyBomb,
    DarkCrushTrap,
    Droplet,
    FallenStrand,
    SilkTuft,
    TokenBack,
    FloorWeb,
    WhiteFigure,
    NewEntryMark,
    ResultsShadow,
    Popup,
    WoundDrop,
    TeleportFlash,
    GoldVein,
    FrozenCaveman,
};

// One row ties a cell to a drawing. Frame numbers must stay unique: PaintItemCell stops at the
// first match, while PaintItemSheet paints each row in turn, so a repeated frame would come out
// differently in the two. Rows need not be sorted by frame (237 follows 120), but moving one
// changes what PaintItemPortrait shows for an index.
struct FixedItem {
    // Counted along the rows from the top left, from 0: on a sheet 16 cells wide, frame 35 is
    // column 3 of row 2. It also goes into the seed, so moving an item to another cell can change
    // its random outline.
    int frame;
    Item item;
    // Zero selects the item's own colour, so plain black cannot be asked for. Droplet and
    // TeleportFlash have no colour to fall back on and need a value here. The gate halves also
    // read it as a switch between two bar colours.
    uint32_t colour;  // tint for gems and the like (0 default)
    // PaintShownItem uses this as an array index without checking it: RopeBurning and Popup take 0
    // to 3, Coin 0 to 4. For Droplet and GoldVein it is just a flag, zero or not. A longer run
    // needs its array extended first.
    int step = 0;     // the frame's place in its run (pulses, unrolling, burning)
};

// Frames the item behaviours and the factory show, by cell.
const FixedItem kFixed[] = {
    {0, Item::Chest, 0},
    {1, Item::Crate, 0},
    {2, Item::GoldVein, 0, 0},
    {3, Item::GoldVein, 0, 1},
    {4, Item::Gem, 0x30d060},
    {5, Item::Gem, 0x3070f0},
    {6, Item::Gem, 0xe02030},
    {7, Item::BigTreasure, 0},
    {8, Item::GoldBar, 0},
    {9, Item::GoldBars, 0},
    {10, Item::OpenChest, 0},
    {11, Item::Nugget, 0},
    {12, Item::Idol, 0},
    {14, Item::HomingShot, 0},
    {15, Item::Lamp, 0},
    {16, Item::Hedjet, 0},
    {17, Item::Rock, 0},
    {18, Item::Blood, 0},
    {19, Item::Venom, 0},
    {20, Item::WebShot, 0},
    {21, Item::Pot, 0},
    {22, Item::Bones, 0},
    {23, Item::Bone, 0},
    {24, Item::BombBag, 0},
    {25, Item::RopePile, 0},
    {26, Item::BombBox, 0},
    {27, Item::Gloves, 0},
    {28, Item::Mitt, 0},
    {29, Item::Camera, 0},
    {30, Item::Parachute, 0},
    {31, Item::Web, 0},
    {32, Item::Ankh, 0},
    {33, Item::Arrow, 0},
    {34, Item::Compass, 0},
    {35, Item::SpringShoes, 0},
    {36, Item::SpikeShoes, 0},
    {37, Item::Paste, 0},
    {38, Item::Jetpack, 0},
    {39, Item::Cape, 0},
    {40, Item::Shotgun, 0},
    {41, Item::Bullet, 0},
    {42, Item::WebGun, 0},
    {43, Item::Teleporter, 0},
    {45, Item::Spectacles, 0},
    {46, Item::JetpackBack, 0},
    {47, Item::Sceptre, 0},
    {48, Item::RopeTop, 0},
    {49, Item::RopeMiddle, 0},
    {50, Item::ThrownRope, 0},
    {51, Item::Key, 0},
    {52, Item::LockedChest, 0},
    {53, Item::Udjat, 0},
    {54, Item::OpenParachute, 0},
    {55, Item::FoldedParachute, 0},
    {56, Item::Crysknife, 0},
    {57, Item::Shield, 0},
    {58, Item::Amulet, 0},
    {61, Item::Machete, 0},
    {62, Item::StoneShot, 0},
    {63, Item::Spike, 0},
    {64, Item::UfoShot, 0},
    {65, Item::Piranha, 0},
    {66, Item::Bubble, 0},
    {67, Item::Pointer, 0},
    {68, Item::RoyalJelly, 0},
    {70, Item::JournalPage, 0},
    {72, Item::BookOfDead, 0},
    {73, Item::RopeUnroll, 0, 0},
    {74, Item::RopeUnroll, 0, 1},
    {75, Item::RopeUnroll, 0, 2},
    {76, Item::RopeUnroll, 0, 3},
    {77, Item::RopeEnd, 0},
    {78, Item::Dispenser, 0},
    {79, Item::Boomerang, 0},
    {80, Item::Bomb, 0, 0},
    {81, Item::Bomb, 0, 1},
    {82, Item::Bomb, 0, 2},
    {83, Item::Kapala, 0},
    {91, Item::IceShell, 0},
    {92, Item::FreezeRay, 0},
    {93, Item::LaserGun, 0},
    {94, Item::DispenserLower, 0},
    {95, Item::SpentArrow, 0},
    {99, Item::CeilingTrap, 0},
    {100, Item::CeilingTrapCracked, 0},
    {101, Item::CastleGate, 0},
    {102, Item::Spring, 0},
    {103, Item::HitRing, 0},
    {104, Item::Tongue, 0},
    {105, Item::MagmaHusk, 0},
    {106, Item::Token, 0},
    {107, Item::Light, 0},
    {109, Item::SpikeBall, 0},
    {110, Item::SpikeChain, 0},
    {111, Item::Icicle, 0},
    {112, Item::StickyBomb, 0, 0},
    {113, Item::StickyBomb, 0, 1},
    {114, Item::StickyBomb, 0, 2},
    {115, Item::CrushTrap, 0},
    {116, Item::DarkCrushTrap, 0},
    {117, Item::GateLower, 0},
    {118, Item::TeleportFlash, 0xff40e0},
    {119, Item::TeleportFlash, 0x40ff60},
    {120, Item::VolcanoShot, 0},
    {237, Item::VolcanoShot, 0xff2a50},  // what the volcano throws out of hell, burning hell's red
    {121, Item::BallChain, 0},
    {122, Item::WoundDrop, 0},
    {123, Item::CrushTrap, 0xf0c030},
    {124, Item::ChainLink, 0},
    {125, Item::Mine, 0, 0},
    {126, Item::Mine, 0, 1},
    {127, Item::Mine, 0, 2},
    {140, Item::Droplet, 0x5ab0f0},
    {141, Item::Droplet, 0xb8d040},
    {142, Item::Droplet, 0xff8a20, 1},
    {143, Item::RopeTopOnBlock, 0},
    {156, Item::FrozenCaveman, 0},
    {159, Item::BurntTop, 0},
    {171, Item::Mattock, 0},
    {172, Item::BrokenMattock, 0},
    {175, Item::GateLower, 0x504060},
    {187, Item::RopeBurning, 0, 0},
    {188, Item::RopeBurning, 0, 1},
    {189, Item::RopeBurning, 0, 2},
    {190, Item::RopeBurning, 0, 3},
    {196, Item::Popup, 0, 0},
    {197, Item::Popup, 0, 1},
    {198, Item::Popup, 0, 2},
    {199, Item::Popup, 0, 3},
    {200, Item::Torch, 0},
    {201, Item::WallTorch, 0},
    {202, Item::Cocoon, 0},
    {203, Item::HangingLight, 0},
    {205, Item::ForceField, 0},
    {206, Item::TurretMount, 0},
    {219, Item::Strand, 0},
    {220, Item::FallenStrand, 0},
    {221, Item::SilkTuft, 0},
    {222, Item::Snowball, 0},
    {223, Item::TokenBack, 0},
    {234, Item::FloorWeb, 0},
    {235, Item::SpiderWeb, 0},
    {236, Item::Spring, 0x90a0b0},
    {239, Item::GildedSkull, 0},
    {240, Item::WhiteFigure, 0},
    {241, Item::Coin, 0, 0},
    {242, Item::Coin, 0, 1},
    {243, Item::Coin, 0, 2},
    {244, Item::Coin, 0, 3},
    {245, Item::Coin, 0, 4},
    {246, Item::Shadow, 0},
    {247, Item::NewEntryMark, 0},
    {250, Item::Mystery, 0x3070f0},
    {251, Item::Mystery, 0x30c060},
    {252, Item::Mystery, 0xe03040},
    {253, Item::ResultsShadow, 0},
    {254, Item::CastleGate, 0x504060},
    {255, Item::Eggplant, 0},
};

const Color kGold = Rgb(0xf0c030);
const Color kWood = Rgb(0x9a6a38);
const Color kMetal = Rgb(0x9aa4b0);

// What a drawing needs to know about its place. Points go through At, which adds the cell's
// corner; lengths and radii go through R, which only scales. Mixing them up still looks right in a
// cell at the canvas origin with a scale of 1 and fails elsewhere. The canvas is held by
// reference, so a Ctx must not outlive it.
struct Ctx {
    Canvas& c;
    CellArea a;
    // Pixels per cell unit: 1 on the sheet, cell.w / 80 for a single cell or portrait. A cell 40
    // pixels wide gives 0.5, which puts the point (40, 40) 20 pixels in from the corner.
    float u;
    Vec2 At(float x, float y) const { return {a.x + x * u, a.y + y * u}; }
    float R(float r) const { return r * u; }
    // The usual outline width. It scales with the cell, so a small portrait keeps the same
    // proportion of ink to shape.
    float O() const { return 1.2f * u; }
};

// A four-pointed glint: eight vertices at 45-degree steps, the even ones at r and the odd ones
// pulled in to 0.35 r. With r = 10 the long points reach 10 units right, down, left and up, and
// the notches between them sit at 3.5. The centre is in cell units; At is applied here, so callers
// must not convert it first.
void Star(const Ctx& k, Vec2 at, float r, Color colour) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const float rr = i % 2 ? r * 0.35f : r;
        pts.push_back(k.At(at.x + std::cos(a) * rr, at.y + std::sin(a) * rr));
    }
    Poly(k.c, pts, colour, 0);
}

// A cut gem standing on its point at (40, 56), with a lighter facet on top and a glint. The factor
// s narrows the widths alone: at 0.6 the girdle runs from 31.6 to 48.4, while the heights and the
// glint stay as they are. A caller that wants the whole gem smaller must shrink the Ctx's unit
// too.
void GemShape(const Ctx& k, Color col, float s = 1.0f) {
    Poly(k.c,
         {k.At(40 - 14 * s, 38), k.At(40 - 8 * s, 28), k.At(40 + 8 * s, 28), k.At(40 + 14 * s, 38),
          k.At(40, 56)},
         col, k.O());
    Poly(k.c, {k.At(40 - 8 * s, 28), k.At(40, 38), k.At(40 + 8 * s, 28)}, Lighter(col, 0.35f), 0);
    Star(k, {34, 32}, 4, Rgb(0xffffff, 0.9f));
}

// Declared ahead because the two painters call each other: PaintItem tries PaintShownItem first,
// and the Popup case there comes back to PaintItem for the thing it shows.
void PaintItem(const Ctx& k, Item item, uint32_t tint, int step, uint32_t seed);

// The whole cell, for fills that cover it.
Box CellBox(const Ctx& k) {
    // Truncates to whole pixels just as the clip rectangles in the public functions do, so a fill
    // over this box and the clip around it cover the same pixels.
    return {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)};
}

const Color kRope = Rgb(0xc8a060);
const Color kRopeDark = Rgb(0x8a6432);
const Color kSilk = Rgb(0xf4f4f8, 0.9f);

// A web of five spokes and three rings about a hub at (40, hubY), spun from
// the cell's edge at y = edge, with a thread beyond the hub to y = stem; the
// rings stop short of the hub's far side at y = ringsTo.
void Web(const Ctx& k, float hubY, float edge, float stem, float ringsTo) {
    Canvas& c = k.c;
    // The spokes fan out from the hub to fixed places along the edge line. The outer ones stop at
    // x = 6 and 74, inside the cell.
    for (float x : {6.0f, 22.0f, 40.0f, 58.0f, 74.0f})
        Line(c, k.At(40, hubY), k.At(x, edge), k.R(0.8f), kSilk);
    Line(c, k.At(40, hubY), k.At(40, stem), k.R(0.8f), kSilk);
    const bool up = edge > hubY;  // spun up from the floor: the rings show below ringsTo
    // The rings have radii of 12, 24 and 36 units. Taking the absolute distance to a circle and
    // subtracting 0.7 turns the disc into a band 1.4 units wide.
    for (int r = 1; r <= 3; ++r)
        c.Fill(
            CellBox(k),
            [=](Vec2 p) {
                const float d = std::fabs(SdCircle(p, k.At(40, hubY), k.R(12.0f * r))) - k.R(0.7f);
                // Beyond ringsTo a point is reported as far outside the band, which cuts the ring
                // open there. The floor web has its hub at 34 and ringsTo at 30, so its rings
                // vanish above 30; the ceiling web has them at 46 and 50, so its rings vanish
                // below 50.
                const bool cut = up ? p.y < k.At(0, ringsTo).y : p.y > k.At(0, ringsTo).y;
                return cut ? 1e3f : d;
            },
            [](Vec2, float) { return kSilk; });
}

// A hanging length of twisted rope down the middle of the cell, from y0 to y1
// (a rope piece is one tile: the cell's full height).
void RopeRun(const Ctx& k, float y0, float y1) {
    // An empty or reversed span draws nothing at all, so a caller that computes its end point
    // needs no check of its own.
    if (y1 <= y0) return;
    Limb(k.c, k.At(40, y0), k.At(40, y1), k.R(3.2f), kRope, k.O());
    // Slanted dark strokes every 7 units suggest the twist. They start 3 units in and stop 2
    // before the end; the short run from 50 to 60 on a block gets a single one, at 53.
    for (float y = y0 + 3; y < y1 - 2; y += 7)
        Line(k.c, k.At(37.5f, y), k.At(42.5f, y + 4), k.R(0.8f), kRopeDark);
}

// The grappling hook a thrown rope catches with: the shank with its ring and
// three prongs, the points turned up; at (40, y) the ring.
void Hook(const Ctx& k, float y, bool planted) {
    Canvas& c = k.c;
    const float o = k.O();
    const float dir = planted ? 1.0f : -1.0f;  // planted: the prongs dig down into the floor
    // The sign of dir mirrors the whole hook about its ring, since the other parts are placed from
    // foot. RopeTop puts the ring at 22 and gets a foot at 40; RopeTopOnBlock puts it at 48 and
    // gets 30.
    const float foot = y + dir * -18;
    Limb(c, k.At(40, y), k.At(40, foot), k.R(2.4f), kMetal, o);
    for (int side = -1; side <= 1; side += 2) {
        const float sd = float(side);
        Limb(c, k.At(40, foot), k.At(40 + sd * 10, foot + dir * 4), k.R(2), kMetal, o);
        Limb(c, k.At(40 + sd * 10, foot + dir * 4), k.At(40 + sd * 12, foot - dir * 4), k.R(1.6f), kMetal, o);
    }
    Limb(c, k.At(40, foot), k.At(40, foot + dir * 6), k.R(1.8f), kMetal, o);
    // Drawn last so that the ring lies over the end of the shank.
    c.Fill(
        CellBox(k), [=](Vec2 p) { return std::fabs(SdCircle(p, k.At(40, y), k.R(3.5f))) - k.R(1.2f); },
        [](Vec2, float) { return kMetal; });
}

// A coil of rope (a bundle still to unroll, or a pile at a hook's foot).
void Coil(const Ctx& k, Vec2 at, float r) {
    // Three flattened loops painted from the bottom up, so each lies over the one beneath. For r =
    // 12 their centres are 4.2 below, at and 4.2 above the given point, and their half widths are
    // 12, 10.6 and 9.1.
    for (int i = 0; i < 3; ++i)
        Oval(k.c, k.At(at.x, at.y + (1 - i) * r * 0.35f), {k.R(r * (1.0f - i * 0.12f)), k.R(r * 0.42f)},
             i % 2 ? kRope : Darker(kRope, 0.12f), k.O());
}

// A small flame licking up from a point, with its glow.
void Flame(const Ctx& k, Vec2 at, float size) {
    // Glow, orange tongue and pale core are painted in that order, each smaller than the last, so
    // the hottest colour ends up in front. The given point is near the foot: with size 7 the
    // tongue starts 2.1 units below it and reaches 11.2 above.
    Glow(k.c, k.At(at.x, at.y), k.R(size * 2.2f), Rgb(0xff8020, 0.8f));
    Taper(k.c, k.At(at.x, at.y + size * 0.3f), k.At(at.x, at.y - size * 1.6f), k.R(size * 0.7f), k.R(0.5f),
          Rgb(0xff9a20), 0);
    Taper(k.c, k.At(at.x, at.y + size * 0.2f), k.At(at.x, at.y - size * 0.9f), k.R(size * 0.4f), k.R(0.4f),
          Rgb(0xfff0a0), 0);
}

// A lit bomb: the iron ball resting on the floor line of its hitbox, the
// fuse with its spark, and the glow of the fuse's pulse (step 0 small, 1
// swelling, 2 bright). Sticky bombs are smeared with paste.
void LitBomb(const Ctx& k, int step, bool sticky) {
    Canvas& c = k.c;
    const float o = k.O();
    const Vec2 centre{40, 42};
    // The pulse lies behind the ball, so it has to come first and reach beyond the ball's 11.5
    // units: 20 at step 1 and 27 at step 2. Step 0 has none, and the fuse's spark is its only
    // light.
    if (step > 0)
        Glow(c, k.At(centre.x, centre.y), k.R(step == 1 ? 20 : 27), Rgb(0xff3018, step == 1 ? 0.45f : 0.75f));
    // The iron reddens along with the glow, so the pulse can be read from the ball itself as well.
    const Color iron = step == 2 ? Rgb(0x6a2a24) : step == 1 ? Rgb(0x463034) : Rgb(0x303038);
    Ball(c, k.At(centre.x, centre.y), k.R(11.5f), iron, o);
    Dot(c, k.At(35, 37), k.R(3), Rgb(0xffffff, 0.35f));
    RoundBox(c, k.At(46, 31.5f), {k.R(3), k.R(2)}, k.R(0.8f), Rgb(0x505860), k.R(0.8f));
    Limb(c, k.At(47, 30), k.At(52, 23), k.R(1.3f), Rgb(0xa08060), 0);
    Glow(c, k.At(53, 22), k.R(step == 2 ? 9 : 6), Rgb(0xffe060, 0.95f));
    Dot(c, k.At(53, 22), k.R(1.6f), Rgb(0xffffff));
    // The paste goes on after the ball, the neck and the fuse, so the blobs cover the iron.
    // Everything beneath is shared with the plain bomb, which keeps both kinds in the same place
    // at each step.
    if (sticky) {
        const Color paste = Rgb(0x9ad04a, 0.95f);
        for (Vec2 b : {Vec2{33, 44}, Vec2{44, 47}, Vec2{38, 35}, Vec2{48, 39}})
            Oval(c, k.At(b.x, b.y), {k.R(4.5f), k.R(3.5f)}, paste, k.R(0.8f));
        Taper(c, k.At(36, 50), k.At(35, 57), k.R(2.4f), k.R(1.2f), paste, k.R(0.8f));
        Taper(c, k.At(45, 51), k.At(46, 55), k.R(2), k.R(1.1f), paste, k.R(0.8f));
    }
}

// A stone block of a trap filling its one-tile cell.
void TrapBlock(const Ctx& k, Color stone) {
    // Half sizes of 38 about the centre leave 2 units on each side of the cell, which is where the
    // outline goes.
    RoundBox(k.c, k.At(40, 40), {k.R(38), k.R(38)}, k.R(3), stone, k.O());
    // The joints: one right across the middle and one up from it to the top, so the face reads as
    // two stones resting on a long one.
    Line(k.c, k.At(6, 40), k.At(74, 40), k.R(0.8f), Darker(stone, 0.3f));
    Line(k.c, k.At(40, 6), k.At(40, 40), k.R(0.8f), Darker(stone, 0.3f));
}

// Five spikes 16 units apart, each 8 wide at its base. The argument y is the height of the base;
// the points reach 80, the cell's bottom edge, whatever y is. A larger y therefore makes shorter
// spikes: 70 gives 10 units and 72 gives 8.
void DownSpikes(const Ctx& k, float y) {
    for (int i = 0; i < 5; ++i)
        Poly(k.c, {k.At(8.0f + i * 16, y), k.At(16.0f + i * 16, y), k.At(12.0f + i * 16, 80)}, kMetal,
             k.R(0.6f));
}

// The frames added for what the behaviours show: false for another item.
bool PaintShownItem(const Ctx& k, Item item, uint32_t tint, int step, uint32_t seed) {
    Canvas& c = k.c;
    const float o = k.O();
    // Cases that finish return true, and that ends the matter for PaintItem too. An item given a
    // case here is drawn by this one even if PaintItem's switch names it as well, so this is the
    // place to change its look.
    switch (item) {
        case Item::OpenChest:  // the lid thrown back, the inside empty and dark
            RoundBox(c, k.At(40, 50), {k.R(20), k.R(13)}, k.R(2), kWood, o);
            // The dark opening is painted over the box and before the lid and the gold bands, so
            // it stays inside the box's rim.
            RoundBox(c, k.At(40, 40), {k.R(17), k.R(3)}, k.R(1), Rgb(0x2a1808), 0);
            Poly(c, {k.At(21, 38), k.At(59, 38), k.At(62, 22), k.At(24, 18)}, Lighter(kWood, 0.1f), o);
            Limb(c, k.At(23, 28), k.At(61, 30), k.R(1.4f), kGold, 0);
            for (float x : {24.0f, 56.0f}) Limb(c, k.At(x, 42), k.At(x, 62), k.R(1.6f), kGold, 0);
            return true;
        case Item::HomingShot:  // a magenta orb of magic with a swirl about it
            Glow(c, k.At(40, 40), k.R(30), Rgb(0xff30c0, 0.75f));
            Ball(c, k.At(40, 40), k.R(9), Rgb(0xff70e0), k.R(0.8f));
            Dot(c, k.At(37, 37), k.R(4), Rgb(0xffffff, 0.9f));
            // Three strokes a third of a turn apart. Each runs from radius 14 to radius 20 while
            // turning a further 1.2 radians, and that slant is what makes it read as a swirl
            // instead of as rays.
            for (int i = 0; i < 3; ++i) {
                const float a = i * 2 * kPi / 3;
                Line(c, k.At(40 + std::cos(a) * 14, 40 + std::sin(a) * 14),
                     k.At(40 + std::cos(a + 1.2f) * 20, 40 + std::sin(a + 1.2f) * 20), k.R(1.2f),
                     Rgb(0xffc0f8, 0.9f));
            }
            return true;
        case Item::Arrow:  // flying right: the head on the right, the fletching behind
            Limb(c, k.At(10, 44), k.At(64, 44), k.R(1.8f), kWood, o);
            Poly(c, {k.At(62, 38), k.At(77, 44), k.At(62, 50)}, kMetal, o);
            for (float dy : {-1.0f, 1.0f})
                Poly(c, {k.At(6, 44 + dy * 7), k.At(20, 44), k.At(10, 44)}, Rgb(0xe8e0d0), k.R(0.8f));
            return true;
        case Item::SpentArrow:  // its head broken off and the shaft snapped
            Limb(c, k.At(14, 47), k.At(44, 45), k.R(1.8f), kWood, o);
            Limb(c, k.At(48, 48), k.At(64, 44), k.R(1.8f), Darker(kWood, 0.15f), o);
            for (float dy : {-1.0f, 1.0f})
                Poly(c, {k.At(10, 47 + dy * 6), k.At(22, 46.5f), k.At(14, 47)}, Rgb(0xc8c0b0), k.R(0.8f));
            Line(c, k.At(64, 44), k.At(67, 42), k.R(1), Rgb(0xd8b888));
            return true;
        case Item::JetpackBack:  // seen from behind on a climbing player: tanks, frame and nozzles
            RoundBox(c, k.At(40, 44), {k.R(15), k.R(17)}, k.R(3), Rgb(0x606a74), o);
            for (float x : {32.0f, 48.0f}) {
                RoundBox(c, k.At(x, 43), {k.R(6.5f), k.R(15)}, k.R(6), Rgb(0xd0d8e0), o);
                Poly(c, {k.At(x - 4, 58), k.At(x + 4, 58), k.At(x + 5, 66), k.At(x - 5, 66)}, Rgb(0x505860),
                     k.R(0.8f));
            }
            Limb(c, k.At(26, 38), k.At(54, 38), k.R(1.8f), Rgb(0x403830), 0);
            return true;
        case Item::RopeTop:  // the hook caught above, the rope hanging down to the cell below
            // Runs to 82, past the cell's bottom edge, so the rope's end is clipped away and it
            // meets the piece in the cell below with no outline across the join.
            RopeRun(k, 20, 82);
            Hook(k, 22, false);
            return true;
        case Item::RopeTopOnBlock:  // the hook on a solid with no room below: the rope piled at it
            // The hook comes first, the coil lies over its lower part, and the short run from 50
            // to 60 goes on last to join the two.
            Hook(k, 48, true);
            Coil(k, {46, 64}, 12);
            RopeRun(k, 50, 60);
            return true;
        case Item::RopeUnroll: {  // the bundle drops as it unrolls
            // Both the length let out and the size of the bundle follow from step. Steps 0 to 3
            // end the rope at 18, 34, 50 and 66, with the bundle centred 4 units lower and its
            // radius going down from 9 to 6.
            const float end = 18.0f + 16.0f * step;
            RopeRun(k, -4, end);
            Coil(k, {40, end + 4}, 9.0f - step);
            return true;
        }
        case Item::RopeMiddle:
            // Overruns the cell by 4 units at both ends. The clip removes the ends with their
            // outline, so stacked pieces look like one rope.
            RopeRun(k, -4, 84);
            return true;
        case Item::RopeEnd:  // the end, knotted with a frayed tassel
            RopeRun(k, -4, 64);
            Ball(c, k.At(40, 66), k.R(4.5f), kRope, o);
            for (float dx : {-3.0f, 0.0f, 3.0f})
                Line(c, k.At(40 + dx * 0.5f, 69), k.At(40 + dx, 76), k.R(0.9f), kRope);
            return true;
        case Item::RopeBurning: {  // the foot burns away upward: 72, 48, 24, 8 pixels down
            // Chosen by step with no bounds check, so it needs one entry for each RopeBurning row
            // of the table.
            static const float kFoot[] = {72, 48, 24, 8};
            const float foot = kFoot[step];
            RopeRun(k, -4, foot);
            // The last 8 units above the flame are charred, laid over the rope with a slightly
            // smaller radius. At step 3 the foot is at 8, which chars from 0 to 8; the limit of -4
            // stops the char from starting above the rope's own top if a foot is ever set below 4.
            Limb(c, k.At(40, std::max(-4.0f, foot - 8)), k.At(40, foot), k.R(3.0f), Rgb(0x3a2418), 0);
            Flame(k, {40, foot}, 7);
            return true;
        }
        case Item::BurntTop:  // the hook with a charred stub, smoking
            // The rope and the hook sit just where RopeTop has them, at 20 and 22, so the hook
            // does not jump when one frame replaces the other. The ember, the smoke and the hook
            // follow the charred stub so that they lie over it.
            RopeRun(k, 20, 36);
            Limb(c, k.At(40, 34), k.At(40, 42), k.R(3.0f), Rgb(0x2a1c14), k.R(0.8f));
            Dot(c, k.At(40, 43), k.R(1.8f), Rgb(0xff7020));
            Glow(c, k.At(44, 50), k.R(10), Rgb(0x807870, 0.6f));
            Hook(k, 22, false);
            return true;
        case Item::FoldedParachute:  // the canopy collapsed into a limp hanging cloth, cords trailing
            Poly(c,
                 {k.At(27, 28), k.At(33, 20), k.At(47, 20), k.At(53, 28), k.At(52, 40), k.At(47, 47),
                  k.At(44, 42), k.At(40, 49), k.At(36, 42), k.At(33, 47), k.At(28, 40)},
                 Rgb(0xe8e8d8), o);
            for (float x : {34.0f, 40.0f, 46.0f})
                Line(c, k.At(40 + (x - 40) * 0.4f, 22), k.At(x, 44), k.R(0.8f), Rgb(0xb0b0a0));
            for (float x : {33.0f, 40.0f, 47.0f}) Line(c, k.At(x, 46), k.At(40, 70), k.R(0.7f), Ink());
            return true;
        case Item::StoneShot: {  // a jagged chip of stone
            std::vector<Vec2> pts;
            // Seven corners alternate between a base of 14 and one of 8, each scaled by a hash of
            // the seed and the corner. As seven is odd, the last and the first corner are both
            // long ones, which keeps the chip from looking like a regular star.
            for (int i = 0; i < 7; ++i) {
                const float a = i * 2 * kPi / 7;
                const float r = (i % 2 ? 8.0f : 14.0f) * (0.85f + 0.3f * HashUnit(seed, i));
                pts.push_back(k.At(40 + std::cos(a) * r, 40 + std::sin(a) * r));
            }
            Poly(c, pts, Rgb(0x8a8278), o);
            return true;
        }
        case Item::Piranha:  // a fish left out of the water, on its side
            Poly(c, {k.At(58, 44), k.At(70, 36), k.At(68, 46), k.At(70, 54)}, Rgb(0x6a7a70), o);
            Oval(c, k.At(42, 45), {k.R(18), k.R(9)}, Rgb(0x7a8a80), o);
            Oval(c, k.At(40, 49), {k.R(13), k.R(4)}, Rgb(0xd04830), 0);
            for (int i = 0; i < 3; ++i)
                Poly(c, {k.At(25.0f + i * 3, 47), k.At(27.0f + i * 3, 47), k.At(26.0f + i * 3, 43)},
                     Rgb(0xf4f0e0), 0);
            Dot(c, k.At(31, 41), k.R(2.2f), Rgb(0xffffff));
            Dot(c, k.At(31, 41), k.R(1.1f), Ink());
            return true;
        case Item::Icicle:  // a spike of ice pointing down
            Poly(c, {k.At(28, 14), k.At(52, 14), k.At(42, 66), k.At(38, 66)}, Rgb(0xc0e8ff, 0.85f), o);
            Line(c, k.At(34, 18), k.At(39, 56), k.R(1.4f), Rgb(0xffffff, 0.8f));
            return true;
        case Item::Bomb:
        case Item::StickyBomb:
            // One drawing serves both kinds; the flag adds the paste and changes nothing else.
            LitBomb(k, step, item == Item::StickyBomb);
            return true;
        case Item::Mine: {  // a flat mine on the floor; its lamp pulses 0, 1, 2
            Oval(c, k.At(40, 50), {k.R(17), k.R(4.5f)}, Rgb(0x404850), o);
            Oval(c, k.At(40, 46), {k.R(12), k.R(6)}, Rgb(0x5a6470), o);
            for (float x : {30.0f, 50.0f}) Dot(c, k.At(x, 49), k.R(1.4f), Rgb(0x9aa4b0));
            // The lamp's colour and the halo below follow step together: dark with no halo at 0, a
            // halo of 12 units at 1 and one of 20 at 2. The lamp itself is painted after the halo
            // so that it stays sharp.
            const Color lamp = step == 0 ? Rgb(0x902020) : step == 1 ? Rgb(0xe03030) : Rgb(0xff8070);
            if (step > 0) Glow(c, k.At(40, 41), k.R(step == 1 ? 12 : 20), Rgb(0xff2020, 0.8f));
            Ball(c, k.At(40, 41), k.R(3.2f), lamp, k.R(0.8f));
            return true;
        }
        case Item::Spike:  // the tiki spike thrusting right out of its trap (mirrored to thrust left)
            // The shaft starts at x = 2, by the cell's left edge, and the head is painted over its
            // right end, hiding the joint at 26 to 30.
            Limb(c, k.At(2, 40), k.At(30, 40), k.R(4.5f), Rgb(0x8a6a40), o);
            Poly(c, {k.At(26, 32), k.At(78, 40), k.At(26, 48)}, Rgb(0xb0b4b8), o);
            Line(c, k.At(30, 38), k.At(70, 40), k.R(0.8f), Rgb(0xffffff, 0.6f));
            return true;
        case Item::Dispenser:  // the upper box: the prize drops from its chute
            TrapBlock(k, Rgb(0x8a7a60));
            RoundBox(c, k.At(40, 66), {k.R(14), k.R(7)}, k.R(2), Rgb(0x201810), k.R(0.8f));
            Poly(c, {k.At(34, 28), k.At(46, 28), k.At(40, 38)}, kGold, k.R(0.8f));
            return true;
        case Item::DispenserLower:  // the lower box: a coin slot and a grille
            TrapBlock(k, Rgb(0x8a7a60));
            RoundBox(c, k.At(40, 22), {k.R(10), k.R(2)}, k.R(1), Rgb(0x201810), 0);
            for (int i = 0; i < 4; ++i)
                Line(c, k.At(24.0f + i * 10, 44), k.At(24.0f + i * 10, 66), k.R(1.4f), Rgb(0x403424));
            return true;
        case Item::CeilingTrap:
        case Item::CeilingTrapCracked:
            // Both states share the block and the spikes, so cracking changes nothing but the
            // lines laid on top.
            TrapBlock(k, Rgb(0x7a7068));
            DownSpikes(k, 70);
            if (item == Item::CeilingTrapCracked) {
                // Pairs of end points in cell units. The segments meet in shared points such as
                // (34, 30) and (60, 22); moving one of those means changing it in each pair that
                // uses it, or the crack falls apart into loose strokes.
                static const Vec2 kCracks[][2] = {{{10, 12}, {34, 30}},
                                                  {{34, 30}, {30, 52}},
                                                  {{34, 30}, {60, 22}},
                                                  {{60, 22}, {70, 48}},
                                                  {{30, 52}, {52, 62}}};
                for (const auto& l : kCracks)
                    Line(c, k.At(l[0].x, l[0].y), k.At(l[1].x, l[1].y), k.R(1.3f), Rgb(0x201810));
            }
            return true;
        case Item::CastleGate:   // the gate's upper half: its lintel and the bars going down
        case Item::GateLower: {  // the lower half: the bars end in points
            const Color frame = tint ? Rgb(tint) : Rgb(0x7a7068);
            // In the lower half the tint is a switch and no more: any value but zero picks this
            // darker bar, and the tinted frame colour shows just in the upper half's lintel.
            const Color bar = tint ? Rgb(0x2a2430) : Rgb(0x303038);
            if (item == Item::CastleGate) {
                RoundBox(c, k.At(40, 12), {k.R(38), k.R(10)}, k.R(2), frame, o);
                // The bars stand at x = 14, 31, 48 and 65 in both halves and run past the shared
                // cell edge, to 84 here and from -4 below. The clip trims the ends, so the two
                // cells join into unbroken bars; change the spacing in both places or in neither.
                for (int i = 0; i < 4; ++i)
                    Limb(c, k.At(14.0f + i * 17, 20), k.At(14.0f + i * 17, 84), k.R(3), bar, o);
                Limb(c, k.At(4, 52), k.At(76, 52), k.R(2.5f), bar, o);
            } else {
                for (int i = 0; i < 4; ++i) {
                    Limb(c, k.At(14.0f + i * 17, -4), k.At(14.0f + i * 17, 66), k.R(3), bar, o);
                    Poly(c, {k.At(9.0f + i * 17, 64), k.At(19.0f + i * 17, 64), k.At(14.0f + i * 17, 78)},
                         kMetal, o);
                }
                Limb(c, k.At(4, 30), k.At(76, 30), k.R(2.5f), bar, o);
            }
            return true;
        }
        case Item::DarkCrushTrap:  // a crush block in the dark, with the sconce its torch burns in
            TrapBlock(k, Rgb(0x4a4440));
            // The same base line as CrushTrap uses, so the spikes are 8 units long on both.
            DownSpikes(k, 72);
            RoundBox(c, k.At(40, 10), {k.R(9), k.R(3)}, k.R(1), Rgb(0x303038), k.R(0.8f));
            Poly(c, {k.At(33, 8), k.At(47, 8), k.At(43, 14), k.At(37, 14)}, Rgb(0x505860), k.R(0.8f));
            Glow(c, k.At(40, 30), k.R(30), Rgb(0xffa040, 0.35f));
            return true;
        case Item::Droplet: {  // a falling drop; lava's glows
            // There is no fallback colour, so a table row with tint 0 would give a black drop.
            const Color body = Rgb(tint);
            // A step other than zero marks the drop that gives off light; it is a flag here, not a
            // place in a run.
            if (step) Glow(c, k.At(40, 44), k.R(18), WithAlpha(body, 0.7f));
            Taper(c, k.At(40, 30), k.At(40, 46), k.R(1.2f), k.R(7), WithAlpha(body, 0.92f), k.R(0.9f));
            Dot(c, k.At(37, 45), k.R(2), Rgb(0xffffff, 0.8f));
            return true;
        }
        case Item::FallenStrand:  // a spider's strand lying crumpled
            // Three flattened loops, each 5 units further right, 2 higher and 3 narrower than the
            // one before, overlap into a tangle. Each is a band 1.6 units wide, made as the rings
            // in Web are.
            for (int i = 0; i < 3; ++i)
                c.Fill(
                    CellBox(k),
                    [=](Vec2 p) {
                        return std::fabs(SdEllipse(p, k.At(36.0f + i * 5, 58.0f - i * 2),
                                                   {k.R(14.0f - i * 3), k.R(4)})) -
                               k.R(0.8f);
                    },
                    [](Vec2, float) { return kSilk; });
            Line(c, k.At(50, 58), k.At(66, 62), k.R(0.9f), kSilk);
            return true;
        case Item::SilkTuft:  // silk clinging to the ceiling where a spider hangs from
            // Seven threads fan out from one point at the ceiling. Their ends lie at 24 - 2|i|, so
            // the middle one hangs to 24 and the outermost pair to 18, which rounds off the tuft's
            // lower edge.
            for (int i = -3; i <= 3; ++i)
                Line(c, k.At(40, 2), k.At(40 + i * 7.0f, 18 + std::abs(i) * -2.0f + 6), k.R(0.8f), kSilk);
            Oval(c, k.At(40, 6), {k.R(14), k.R(5)}, Rgb(0xf0f0f4, 0.75f), 0);
            return true;
        case Item::FloorWeb:  // a web spun up from the floor
            // The hub is at 34 and the spokes run down to 78. An edge below the hub is what tells
            // Web that this one grows from the floor.
            Web(k, 34, 78, 14, 30);
            return true;
        case Item::SpiderWeb:  // a web spun down from the ceiling
            Web(k, 46, 2, 66, 50);
            return true;
        case Item::TokenBack:  // the leader's token seen from behind, on its cord
            Line(c, k.At(30, 24), k.At(40, 32), k.R(1), Rgb(0x803020));
            Line(c, k.At(50, 24), k.At(40, 32), k.R(1), Rgb(0x803020));
            Ball(c, k.At(40, 44), k.R(14), Darker(kGold, 0.15f), o);
            Ball(c, k.At(40, 44), k.R(9), Darker(kGold, 0.3f), k.R(0.8f));
            return true;
        case Item::WhiteFigure: {  // the white explorer's little figure riding on the treasure
            const Color cloth = Rgb(0xe8e8e4), shade = Rgb(0xb8b8b4);
            Limb(c, k.At(35, 54), k.At(34, 68), k.R(3.2f), shade, o);
            Limb(c, k.At(45, 54), k.At(46, 68), k.R(3.2f), shade, o);
            RoundBox(c, k.At(40, 46), {k.R(9), k.R(10)}, k.R(4), cloth, o);
            Limb(c, k.At(32, 42), k.At(27, 54), k.R(2.6f), cloth, o);
            Limb(c, k.At(48, 42), k.At(54, 32), k.R(2.6f), cloth, o);
            Ball(c, k.At(40, 28), k.R(8), Rgb(0xf0d8c0), o);
            Oval(c, k.At(40, 22), {k.R(13), k.R(3)}, cloth, o);
            RoundBox(c, k.At(40, 18), {k.R(7), k.R(5)}, k.R(3), cloth, o);
            Dot(c, k.At(43, 28), k.R(1.3f), Ink());
            return true;
        }
        case Item::NewEntryMark:  // a red seal with an exclamation mark: a page not yet read
        {
            std::vector<Vec2> pts;
            // Twenty-four corners, alternately 25 and 19 units out, give the seal twelve teeth.
            for (int i = 0; i < 24; ++i) {
                const float a = i * kPi / 12, r = i % 2 ? 19.0f : 25.0f;
                pts.push_back(k.At(40 + std::cos(a) * r, 40 + std::sin(a) * r));
            }
            Poly(c, pts, Rgb(0xd02030), o);
        }
            Limb(c, k.At(40, 28), k.At(40, 44), k.R(2.8f), Rgb(0xfff4e0), 0);
            Dot(c, k.At(40, 52), k.R(3), Rgb(0xfff4e0));
            return true;
        case Item::Shadow:
            Oval(c, k.At(40, 66), {k.R(22), k.R(6)}, Rgb(0x000000, 0.45f), 0);
            return true;
        case Item::ResultsShadow:  // the wider, darker shadow under a player on the results floor
            Oval(c, k.At(40, 68), {k.R(30), k.R(7)}, Rgb(0x000000, 0.7f), 0);
            return true;
        case Item::Popup: {  // the collected thing rising in a burst of light
            Glow(c, k.At(40, 44), k.R(36), Rgb(0xfff4b0, 0.55f));
            // Indexed by step. Each entry must be an item that PaintShownItem leaves to PaintItem,
            // as these four are; a Popup in the list would call itself without end.
            static const Item kShown[] = {Item::Heart, Item::BombBag, Item::BombBox, Item::RopePile};
            // Painted after the glow so that the thing stands in front of it. Tint and step are
            // passed as 0, because this case's step has already been used to choose the item.
            PaintItem(k, kShown[step], 0, 0, seed);
            return true;
        }
        case Item::WoundDrop:  // a drop of blood flung out of a wound, drawn out by its speed
            Taper(c, k.At(40, 24), k.At(40, 50), k.R(1), k.R(6), Rgb(0xc01820), o);
            Dot(c, k.At(38, 48), k.R(1.6f), Rgb(0xffffff, 0.6f));
            return true;
        case Item::TeleportFlash: {  // a ring of sparks, alternating magenta and green
            const Color col = Rgb(tint);
            Glow(c, k.At(40, 40), k.R(34), WithAlpha(col, 0.6f));
            c.Fill(
                CellBox(k), [=](Vec2 p) { return std::fabs(SdCircle(p, k.At(40, 40), k.R(22))) - k.R(2.5f); },
                [=](Vec2, float) { return WithAlpha(Lighter(col, 0.4f), 0.9f); });
            // Eight stars sit on the ring's own radius of 22, so each one straddles the band
            // painted just before.
            for (int i = 0; i < 8; ++i) {
                const float a = i * kPi / 4 + (tint & 1 ? kPi / 8 : 0);
                Star(k, {40 + std::cos(a) * 22, 40 + std::sin(a) * 22}, 5, Rgb(0xffffff));
            }
            return true;
        }
        case Item::WebShot:  // a ball of sticky silk flying, its strands trailing behind
            // Five threads lead back from the ball to x = 12, spread from y = 28 to 52. They come
            // before the ball, which hides the point where they meet.
            for (int i = -2; i <= 2; ++i) Line(c, k.At(40, 40), k.At(12, 40 + i * 6.0f), k.R(0.8f), kSilk);
            Ball(c, k.At(44, 40), k.R(10), Rgb(0xf0f0f4, 0.9f), k.R(0.9f));
            // Three short strokes wind outward across the ball, from radius 4 to radius 8, and
            // give it a wound look.
            for (float a : {0.6f, 2.2f, 4.0f})
                Line(c, k.At(44 + std::cos(a) * 4, 40 + std::sin(a) * 4),
                     k.At(44 + std::cos(a + 1.4f) * 8, 40 + std::sin(a + 1.4f) * 8), k.R(0.8f),
                     Rgb(0xc8c8d0));
            return true;
        case Item::ChainLink:  // one big oval link of the ball's chain
            // The absolute distance less 3 makes a band 6 units wide along the ellipse. Shape inks
            // the edge of that band, so the link gets an outline on its inside as well as its
            // outside.
            c.Shape(
                CellBox(k),
                [=](Vec2 p) {
                    return std::fabs(SdEllipse(p, k.At(40, 40), {k.R(18), k.R(10)})) - k.R(3);
                },
                kMetal, k.R(1), Ink());
            return true;
        case Item::WallTorch:  // a torch held out from the wall in an iron bracket
            Limb(c, k.At(22, 62), k.At(36, 52), k.R(2.2f), Rgb(0x3a3a40), o);
            Limb(c, k.At(22, 50), k.At(22, 70), k.R(2.6f), Rgb(0x3a3a40), o);
            Limb(c, k.At(34, 62), k.At(44, 36), k.R(3), kWood, o);
            Glow(c, k.At(45, 28), k.R(20), Rgb(0xff9020, 0.8f));
            Taper(c, k.At(45, 34), k.At(46, 18), k.R(6), k.R(1), Rgb(0xffd060), 0);
            return true;
        case Item::GoldVein: {  // gold showing in a block's face: a thin seam, or a rich one
            // A crooked seam across the face with a branch off it, and rough
            // nuggets set along it, each sunk in the rock with a dark rim.
            const int bits = step ? 6 : 3;
            // The seam is kept in cell units and goes through At when it is drawn, because the
            // fork and the nuggets below are worked out from the same points. It climbs from (14,
            // 56) to (66, 24), and the hash shifts each point up or down.
            std::vector<Vec2> seam;
            for (int i = 0; i <= 5; ++i)
                seam.push_back({14 + 10.4f * i, 56 - 6.4f * i + (HashUnit(seed, i, 2) - 0.5f) * 12});
            const Color deep = Darker(kGold, 0.45f);
            // Starts at 1 because each pass joins a point to the one before it.
            for (size_t i = 1; i < seam.size(); ++i)
                Line(c, k.At(seam[i - 1].x, seam[i - 1].y), k.At(seam[i].x, seam[i].y),
                     k.R(step ? 2.0f : 1.3f), deep);
            // The side branch leaves from the third point, so the seam must keep at least three.
            const Vec2 fork = seam[2];
            Line(c, k.At(fork.x, fork.y), k.At(fork.x + 8, fork.y + 14), k.R(1.1f), deep);
            for (int i = 0; i < bits; ++i) {
                // Spaces the nuggets evenly along the seam's five segments. With three of them t
                // is 0.83, 2.5 and 4.17; for 2.5 the segment is 2 and the remainder 0.5, so the
                // nugget sits halfway between points 2 and 3.
                const float t = (i + 0.5f) / bits * 5;
                // Held to 4 so that s0 + 1 never passes the last of the six points, even if the
                // spacing above is changed and t reaches 5.
                const int s0 = std::min(4, static_cast<int>(t));
                const Vec2 at = seam[s0] + (seam[s0 + 1] - seam[s0]) * (t - s0);
                // The last argument keeps the hash draws apart: 2 for the seam, 3 for the size, 4
                // for the turn and 5 to 10 for the corners. A new random trait needs a number of
                // its own, or it will vary in step with one of these.
                const float r = (step ? 5.5f : 4.5f) + 1.5f * HashUnit(seed, i, 3);
                std::vector<Vec2> rock;
                for (int v = 0; v < 6; ++v) {
                    const float a = v * kPi / 3 + HashUnit(seed, i, 4) * 0.8f;
                    const float rr = r * (0.75f + 0.35f * HashUnit(seed, i, 5 + v));
                    rock.push_back(k.At(at.x + std::cos(a) * rr, at.y + std::sin(a) * rr * 0.8f));
                }
                Poly(c, rock, kGold, k.R(1.0f));
                Dot(c, k.At(at.x - r * 0.3f, at.y - r * 0.3f), k.R(r * 0.28f), Rgb(0xfff4c0, 0.9f));
            }
            return true;
        }
        case Item::FrozenCaveman: {  // a caveman caught in the ice, curled up, pale with frost
            const Color skin = Rgb(0xa8b8c8), hair = Rgb(0x4a5a70), fur = Rgb(0x7a8aa0);
            RoundBox(c, k.At(40, 48), {k.R(13), k.R(14)}, k.R(6), fur, o);
            Limb(c, k.At(30, 44), k.At(24, 60), k.R(3.5f), skin, o);
            Limb(c, k.At(50, 44), k.At(58, 34), k.R(3.5f), skin, o);
            Limb(c, k.At(58, 34), k.At(62, 20), k.R(4.5f), Rgb(0x6a7080), o);  // the club raised
            Limb(c, k.At(34, 60), k.At(32, 70), k.R(3.5f), skin, o);
            Limb(c, k.At(46, 60), k.At(50, 70), k.R(3.5f), skin, o);
            Ball(c, k.At(38, 30), k.R(9), skin, o);
            Oval(c, k.At(36, 24), {k.R(10), k.R(5)}, hair, 0);
            Dot(c, k.At(41, 30), k.R(1.4f), Ink());
            // The pale glow goes on last and covers the whole figure, which is what puts him
            // behind frost.
            Glow(c, k.At(40, 44), k.R(34), Rgb(0xd8f0ff, 0.35f));
            return true;
        }
        case Item::Coin: {  // the spin: face, turning, edge on, turning back, back
            // Half widths by step; the height stays at 15, so the coin seems to turn about its
            // upright axis. Steps 1 and 3 have the same width and are told apart by the darker
            // gold from step 3 on, when the back is showing.
            static const float kWide[] = {15, 9, 3.5f, 9, 15};
            Oval(c, k.At(40, 40), {k.R(kWide[step]), k.R(15)}, step >= 3 ? Darker(kGold, 0.12f) : kGold, o);
            if (step == 0) Star(k, {40, 40}, 6, Rgb(0xfff8d0));
            if (step == 4) Oval(c, k.At(40, 40), {k.R(9), k.R(9)}, Darker(kGold, 0.3f), k.R(0.8f));
            return true;
        }
        default:
            return false;
    }
}

// Draws one item in the cell that k describes and leaves setting the clip to the caller. The seed
// shapes just the irregular things, such as rocks and gold veins; the others ignore it.
void PaintItem(const Ctx& k, Item item, uint32_t tint, int step, uint32_t seed) {
    // The other painter gets the first say. What it accepts is finished, so the switch below never
    // adds anything to it.
    if (PaintShownItem(k, item, tint, step, seed)) return;
    Canvas& c = k.c;
    const float o = k.O();
    switch (item) {
        case Item::Chest:
        case Item::LockedChest:
            RoundBox(c, k.At(40, 50), {k.R(20), k.R(13)}, k.R(2), kWood, o);
            RoundBox(c, k.At(40, 36), {k.R(20), k.R(6)}, k.R(4), Lighter(kWood, 0.1f), o);
            // The bands are laid over the box and the lid, and the lock over the bands, so this
            // order has to stay.
            for (float x : {24.0f, 56.0f}) Limb(c, k.At(x, 32), k.At(x, 62), k.R(1.6f), kGold, 0);
            RoundBox(c, k.At(40, 44), {k.R(4), k.R(5)}, k.R(1),
                     item == Item::LockedChest ? Rgb(0xc0c8d0) : kGold, o);
            break;
        case Item::Crate:
            RoundBox(c, k.At(40, 48), {k.R(20), k.R(18)}, k.R(2), Rgb(0xb08040), o);
            Limb(c, k.At(24, 34), k.At(56, 62), k.R(2.4f), Rgb(0x8a6030), 0);
            Limb(c, k.At(24, 62), k.At(56, 34), k.R(2.4f), Rgb(0x8a6030), 0);
            break;
        case Item::Gem:
            GemShape(k, tint ? Rgb(tint) : Rgb(0x30d060));
            break;
        case Item::GoldBar:
        case Item::GoldBars:
            for (int b = 0; b < (item == Item::GoldBars ? 3 : 1); ++b) {
                // Two bars side by side at x = 30 and 42 with their feet at 58, then a third
                // between them at 36 and 10 units higher. The third is painted last and so rests
                // on the other two. A single bar stands at 40, with its foot at 54.
                const float x = item == Item::GoldBars ? 30.0f + 12 * (b % 2) + (b == 2 ? 6 : 0) : 40;
                const float y = item == Item::GoldBars ? 58.0f - (b == 2 ? 10 : 0) : 54;
                Poly(c, {k.At(x - 12, y), k.At(x - 8, y - 9), k.At(x + 8, y - 9), k.At(x + 12, y)}, kGold, o);
            }
            break;
        case Item::Nugget:
        case Item::Pebble:
        case Item::Rock: {
            const Color col = item == Item::Nugget ? kGold : Rgb(0x8a8278);
            // An uneven lump: a circle of 10 units whose radius swings with the angle, staying
            // between 7.2 and 12.8. The seed turns the three large bulges by 0 to 6 radians, which
            // is how one formula gives different stones.
            c.Shape(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) {
                    const Vec2 d = p - k.At(40, 52);
                    const float a = std::atan2(d.y, d.x);
                    // The multipliers 3 and 5 must stay whole numbers. The angle jumps from pi to
                    // -pi on the left side, and only a whole number of waves per turn matches up
                    // there; a fraction would leave a notch in the outline.
                    return Length(d) -
                           k.R(10) * (1 + 0.18f * std::sin(a * 3 + seed % 7) + 0.1f * std::sin(a * 5));
                },
                col, o, Ink());
            if (item == Item::Nugget) Star(k, {36, 48}, 3, Rgb(0xffffff));
            break;
        }
        case Item::BigTreasure:
            Oval(c, k.At(40, 56), {k.R(24), k.R(10)}, kGold, o);
            // GemShape draws at fixed cell coordinates, so each gem is given a Ctx of its own with
            // a shifted corner and a smaller unit. Odd gems are red and set 4 units lower, even
            // ones are blue.
            for (int i = 0; i < 5; ++i)
                GemShape(
                    Ctx{c, {k.a.x + (i - 2) * 8 * k.u, k.a.y + (i % 2) * 4 * k.u, k.a.w, k.a.h}, k.u * 0.6f},
                    Rgb(i % 2 ? 0xe02030 : 0x3070f0), 0.6f);
            break;
        case Item::Idol:
        case Item::GildedSkull:
            if (item == Item::Idol) {
                RoundBox(c, k.At(40, 52), {k.R(11), k.R(14)}, k.R(5), kGold, o);
                Dot(c, k.At(36, 46), k.R(2), Rgb(0x602010));
                Dot(c, k.At(44, 46), k.R(2), Rgb(0x602010));
                Limb(c, k.At(35, 56), k.At(45, 56), k.R(1.2f), Rgb(0x803010), 0);
            } else {
                Ball(c, k.At(40, 48), k.R(13), kGold, o);
                Dot(c, k.At(35, 48), k.R(3.5f), Rgb(0x402008));
                Dot(c, k.At(45, 48), k.R(3.5f), Rgb(0x402008));
            }
            break;
        case Item::Lamp:
        case Item::HangingLight:
        case Item::Light:
            // The halo comes first so that a lamp's body stays crisp in front of it. A plain Light
            // is this halo and nothing else.
            Glow(c, k.At(40, 46), k.R(30), Rgb(0xffe090, 0.6f));
            if (item != Item::Light) {
                if (item == Item::HangingLight) Line(c, k.At(40, 0), k.At(40, 34), k.R(1), Ink());
                RoundBox(c, k.At(40, 46), {k.R(8), k.R(11)}, k.R(3), Rgb(0xffe8a0, 0.9f), o);
                RoundBox(c, k.At(40, 34), {k.R(9), k.R(2)}, k.R(1), kMetal, o);
            }
            break;
        case Item::Hedjet:
            Poly(c, {k.At(28, 60), k.At(32, 30), k.At(40, 20), k.At(48, 30), k.At(52, 60)}, Rgb(0xf0ece0), o);
            Ball(c, k.At(40, 20), k.R(4), Rgb(0xe0d8c8), o);
            Limb(c, k.At(28, 58), k.At(52, 58), k.R(2.5f), kGold, 0);
            break;
        case Item::Blood:
        case Item::Venom:
            Taper(c, k.At(40, 36), k.At(40, 50), k.R(1.5f), k.R(7),
                  item == Item::Blood ? Rgb(0xb01018) : Rgb(0x70d030), o);
            break;
        case Item::WebShot:
        case Item::Web: {
            const Color silk = Rgb(0xf4f4f8, 0.9f);
            for (int s = 0; s < 8; ++s) {
                const float a = s * kPi / 4;
                Line(c, k.At(40, 40), k.At(40 + std::cos(a) * 30, 40 + std::sin(a) * 30), k.R(0.8f), silk);
            }
            // Rings of 9, 18 and 27 units, all within the 30 units of the spokes, so each thread
            // ends a little outside the last ring.
            for (int r = 1; r <= 3; ++r)
                c.Fill(
                    {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                    [=](Vec2 p) { return std::fabs(SdCircle(p, k.At(40, 40), k.R(9.0f * r))) - k.R(0.7f); },
                    [=](Vec2, float) { return silk; });
            break;
        }
        case Item::Pot:
        case Item::Eggplant:
            if (item == Item::Pot) {
                Oval(c, k.At(40, 52), {k.R(15), k.R(14)}, Rgb(0xb06a40), o);
                RoundBox(c, k.At(40, 36), {k.R(8), k.R(4)}, k.R(2), Rgb(0xa05a30), o);
                Limb(c, k.At(27, 50), k.At(53, 50), k.R(1.5f), Rgb(0x703a20), 0);
            } else {
                Oval(c, k.At(40, 52), {k.R(11), k.R(15)}, Rgb(0x6a2a80), o);
                Poly(c, {k.At(32, 38), k.At(40, 32), k.At(48, 38), k.At(40, 42)}, Rgb(0x40a040), o);
            }
            break;
        case Item::Bones:
            for (int i = 0; i < 3; ++i)
                Limb(c, k.At(22.0f + i * 6, 64.0f - i * 3), k.At(48.0f + i * 4, 58.0f + i * 2), k.R(2.5f),
                     Rgb(0xece4d0), o);
            Ball(c, k.At(54, 52), k.R(9), Rgb(0xece4d0), o);
            Dot(c, k.At(56, 51), k.R(2.2f), Ink());
            break;
        case Item::Bone:
            Limb(c, k.At(28, 54), k.At(52, 46), k.R(3), Rgb(0xece4d0), o);
            for (Vec2 e : {Vec2{27, 51}, Vec2{27, 57}, Vec2{53, 43}, Vec2{53, 49}})
                Ball(c, k.At(e.x, e.y), k.R(3.5f), Rgb(0xece4d0), o);
            break;
        case Item::BombBag:
            Oval(c, k.At(40, 52), {k.R(16), k.R(13)}, Rgb(0x8a6a40), o);
            Ball(c, k.At(34, 38), k.R(6), Rgb(0x303038), o);
            Ball(c, k.At(46, 38), k.R(6), Rgb(0x303038), o);
            break;
        case Item::BombBox:
            RoundBox(c, k.At(40, 50), {k.R(20), k.R(14)}, k.R(2), Rgb(0xa07040), o);
            for (int i = 0; i < 4; ++i) Ball(c, k.At(26.0f + i * 9, 34), k.R(5), Rgb(0x303038), o);
            break;
        case Item::RopePile:
        case Item::ThrownRope:
            // Four loops climb 6 units at a time from 58 to 40 while their half widths shrink from
            // 16 to 10. The alternating shades keep the loops apart; a thrown rope adds the
            // straight end rising from the top one.
            for (int r = 0; r < 4; ++r)
                Oval(c, k.At(40, 58.0f - r * 6), {k.R(16.0f - r * 2), k.R(5)},
                     r % 2 ? Rgb(0xc8a060) : Rgb(0xb89050), o);
            if (item == Item::ThrownRope) Limb(c, k.At(40, 36), k.At(40, 14), k.R(2), Rgb(0xc8a060), o);
            break;
        case Item::Gloves:
        case Item::Mitt: {
            const Color col = item == Item::Gloves ? Rgb(0x8a5a30) : Rgb(0xc04030);
            RoundBox(c, k.At(40, 50), {k.R(13), k.R(15)}, k.R(6), col, o);
            Limb(c, k.At(54, 48), k.At(60, 40), k.R(4), col, o);
            break;
        }
        case Item::Camera:
            RoundBox(c, k.At(40, 48), {k.R(18), k.R(12)}, k.R(3), Rgb(0x303840), o);
            Ball(c, k.At(40, 48), k.R(8), Rgb(0x6080a0), o);
            Dot(c, k.At(37, 45), k.R(2), Rgb(0xffffff));
            break;
        case Item::Parachute:
            RoundBox(c, k.At(40, 48), {k.R(13), k.R(16)}, k.R(4), Rgb(0xe0d8c0), o);
            Limb(c, k.At(28, 40), k.At(52, 40), k.R(2), Rgb(0x8a6a40), 0);
            break;
        case Item::OpenParachute:
            c.Shape(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) { return std::max(SdCircle(p, k.At(40, 40), k.R(30)), k.At(0, 40).y - p.y); },
                Rgb(0xf0f0e0), o, Ink());
            for (float x : {14.0f, 40.0f, 66.0f}) Line(c, k.At(x, 40), k.At(40, 70), k.R(0.7f), Ink());
            break;
        case Item::Ankh:
        case Item::Amulet:
            if (item == Item::Ankh) {
                // The loop is made in two fills, since Fill draws no outline: first a band
                // reaching 3.5 units to each side in ink, then one of 2.5 in gold over it. One
                // unit of ink remains along both edges. The gold fill has to come second.
                c.Fill(
                    {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                    [=](Vec2 p) {
                        return std::fabs(SdEllipse(p, k.At(40, 30), {k.R(8), k.R(10)})) - k.R(3.5f);
                    },
                    [=](Vec2, float) { return Ink(); });
                c.Fill(
                    {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                    [=](Vec2 p) {
                        return std::fabs(SdEllipse(p, k.At(40, 30), {k.R(8), k.R(10)})) - k.R(2.5f);
                    },
                    [=](Vec2, float) { return kGold; });
                // Starts at 40, the bottom of the loop's centre line (30 + 10), so the shaft grows
                // out of the loop with no gap.
                Limb(c, k.At(40, 40), k.At(40, 66), k.R(3), kGold, o);
                Limb(c, k.At(26, 44), k.At(54, 44), k.R(3), kGold, o);
            } else {
                Line(c, k.At(26, 20), k.At(40, 40), k.R(0.8f), kGold);
                Line(c, k.At(54, 20), k.At(40, 40), k.R(0.8f), kGold);
                Ball(c, k.At(40, 48), k.R(10), Rgb(0xc01020), o);
                Star(k, {36, 44}, 3, Rgb(0xffffff));
            }
            break;
        case Item::Compass:
            Ball(c, k.At(40, 46), k.R(16), kGold, o);
            Ball(c, k.At(40, 46), k.R(12), Rgb(0xf4ecd8), o);
            Poly(c, {k.At(40, 36), k.At(44, 46), k.At(36, 46)}, Rgb(0xd02020), 0);
            Poly(c, {k.At(40, 56), k.At(44, 46), k.At(36, 46)}, Rgb(0x303030), 0);
            break;
        case Item::SpringShoes:
        case Item::SpikeShoes:
            RoundBox(c, k.At(40, 48), {k.R(16), k.R(8)}, k.R(5), Rgb(0x8a4a20), o);
            // The else belongs to this if; the unbraced loop between them is one statement. Adding
            // a second statement to either branch calls for braces.
            if (item == Item::SpringShoes)
                for (int i = 0; i < 3; ++i)
                    Oval(c, k.At(40, 60.0f + i * 4), {k.R(8), k.R(2)}, kMetal, k.R(0.8f));
            else
                for (int i = 0; i < 5; ++i)
                    Poly(c, {k.At(26.0f + i * 7, 56), k.At(30.0f + i * 7, 56), k.At(28.0f + i * 7, 64)},
                         kMetal, k.R(0.6f));
            break;
        case Item::Paste:
            RoundBox(c, k.At(40, 48), {k.R(8), k.R(16)}, k.R(3), Rgb(0x40a0d0), o);
            RoundBox(c, k.At(40, 30), {k.R(4), k.R(3)}, k.R(1), Rgb(0xe0e0e0), o);
            break;
        case Item::Jetpack:
            for (float x : {32.0f, 48.0f})
                RoundBox(c, k.At(x, 46), {k.R(7), k.R(16)}, k.R(6), Rgb(0xd0d8e0), o);
            for (float x : {32.0f, 48.0f})
                Poly(c, {k.At(x - 4, 62), k.At(x + 4, 62), k.At(x, 70)}, Rgb(0x606870), k.R(0.8f));
            break;
        case Item::Cape:
            Poly(c, {k.At(32, 24), k.At(48, 24), k.At(58, 66), k.At(22, 66)}, Rgb(0xb01828), o);
            break;
        case Item::WingsItem:
            for (int s = -1; s <= 1; s += 2)
                Poly(c,
                     {k.At(40, 40), k.At(40 + s * 30.0f, 24), k.At(40 + s * 28.0f, 46),
                      k.At(40 + s * 12.0f, 50)},
                     Rgb(0x5a2040), o);
            break;
        case Item::Shotgun:
        case Item::WebGun:
        case Item::FreezeRay:
        case Item::LaserGun: {
            const Color body = item == Item::Shotgun     ? Rgb(0x505860)
                               : item == Item::WebGun    ? Rgb(0x70a060)
                               : item == Item::FreezeRay ? Rgb(0x60a0e0)
                                                         : Rgb(0xd04040);
            RoundBox(c, k.At(26, 52), {k.R(8), k.R(5)}, k.R(2),
                     item == Item::Shotgun ? kWood : Darker(body, 0.3f), o);
            Limb(c, k.At(30, 46), k.At(64, 44), k.R(3), body, o);
            if (item != Item::Shotgun) Ball(c, k.At(64, 44), k.R(4), Lighter(body, 0.4f), o);
            break;
        }
        case Item::Bullet:
        case Item::UfoShot:
        case Item::VolcanoShot: {
            // A tint from the table wins over the item's own colour. That is how the volcano's
            // shot has two looks, orange with tint 0 and hell's red with its own.
            const Color col = tint                    ? Rgb(tint)
                              : item == Item::Bullet  ? Rgb(0xfff0a0)
                              : item == Item::UfoShot ? Rgb(0x80ff80)
                                                      : Rgb(0xff8020);
            Glow(c, k.At(40, 40), k.R(16), WithAlpha(col, 0.7f));
            Ball(c, k.At(40, 40), k.R(5), Lighter(col, 0.5f), 0);
            break;
        }
        case Item::Teleporter:
            RoundBox(c, k.At(40, 48), {k.R(10), k.R(16)}, k.R(3), kMetal, o);
            Ball(c, k.At(40, 40), k.R(5), Rgb(0x40e0ff), o);
            Glow(c, k.At(40, 40), k.R(10), Rgb(0x80f0ff, 0.7f));
            break;
        case Item::Spectacles:
            for (float x : {30.0f, 50.0f}) {
                // The ring is a bare band of ink with no outline. The half-clear lens of 6.5 units
                // then covers the opening, whose edge lies at 8 - 1.6 = 6.4.
                c.Fill(
                    {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                    [=](Vec2 p) { return std::fabs(SdCircle(p, k.At(x, 46), k.R(8))) - k.R(1.6f); },
                    [=](Vec2, float) { return Ink(); });
                Dot(c, k.At(x, 46), k.R(6.5f), Rgb(0xc0e0ff, 0.6f));
            }
            Limb(c, k.At(37, 44), k.At(43, 44), k.R(1.2f), Ink(), 0);
            break;
        case Item::Sceptre:
            Limb(c, k.At(30, 64), k.At(50, 24), k.R(2.5f), kGold, o);
            Ball(c, k.At(51, 22), k.R(6), Rgb(0x3070f0), o);
            break;
        case Item::Key:
            Ball(c, k.At(30, 44), k.R(8), kGold, o);
            Dot(c, k.At(30, 44), k.R(3), Rgb(0x000000, 0.0f));
            Limb(c, k.At(36, 44), k.At(60, 44), k.R(2.5f), kGold, o);
            Limb(c, k.At(54, 44), k.At(54, 52), k.R(2), kGold, o);
            break;
        case Item::Udjat:
            // The eye's white and the mark under it use the same numbers as the blinking eye,
            // frame 69 in PaintInterfaceItem. Keep the two alike, or the eye will shift when it
            // blinks.
            Oval(c, k.At(40, 44), {k.R(18), k.R(9)}, Rgb(0xf4ecd8), o);
            Ball(c, k.At(40, 44), k.R(6), Rgb(0x3060c0), k.R(0.8f));
            Limb(c, k.At(36, 54), k.At(32, 66), k.R(1.8f), Rgb(0x3060c0), 0);
            break;
        case Item::Machete:
            Limb(c, k.At(22, 58), k.At(32, 52), k.R(3), Rgb(0x4a2a14), o);
            Poly(c, {k.At(30, 50), k.At(62, 30), k.At(58, 40), k.At(34, 56)}, Rgb(0xd0d8e0), o);
            break;
        case Item::Crysknife:  // a curved milky blade on a bone grip
            Limb(c, k.At(22, 60), k.At(31, 53), k.R(3), Rgb(0xece4d0), o);
            Poly(c, {k.At(30, 50), k.At(44, 36), k.At(60, 28), k.At(56, 36), k.At(44, 48), k.At(34, 56)},
                 Rgb(0xf0f4ff), o);
            Line(c, k.At(34, 50), k.At(54, 33), k.R(0.8f), Rgb(0xa8c8e8));
            break;
        case Item::Shield:
            c.Shape(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) {
                    return SdEllipse(p, k.At(40, 44), {k.R(16), k.R(20)});
                },
                kMetal, o, Ink());
            Ball(c, k.At(40, 44), k.R(5), kGold, o);
            break;
        case Item::Tongue:
            Poly(c, {k.At(32, 64), k.At(40, 20), k.At(48, 64)}, Rgb(0xe06080), o);
            break;
        case Item::Bubble:
            c.Fill(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) { return std::fabs(SdCircle(p, k.At(40, 40), k.R(12))) - k.R(1.2f); },
                [](Vec2, float) { return Rgb(0xd0f0ff, 0.9f); });
            Dot(c, k.At(35, 35), k.R(2.5f), Rgb(0xffffff));
            break;
        case Item::Pointer:
            Poly(c, {k.At(30, 20), k.At(50, 20), k.At(40, 60)}, Rgb(0xd02020), o);
            break;
        case Item::RoyalJelly:
            Oval(c, k.At(40, 50), {k.R(14), k.R(10)}, Rgb(0xf8d840, 0.9f), o);
            Dot(c, k.At(35, 46), k.R(3), Rgb(0xffffff, 0.8f));
            break;
        case Item::JournalPage:
        case Item::BookOfDead:
            RoundBox(c, k.At(40, 46), {k.R(16), k.R(20)}, k.R(2),
                     item == Item::BookOfDead ? Rgb(0x6a3a2a) : Rgb(0xf0e4c0), o);
            if (item == Item::BookOfDead) {
                Ball(c, k.At(40, 44), k.R(6), Rgb(0xece4d0), k.R(0.8f));
            } else {
                for (int i = 0; i < 4; ++i)
                    Line(c, k.At(30, 36.0f + i * 6), k.At(50, 36.0f + i * 6), k.R(0.8f), Rgb(0x806040));
            }
            break;
        case Item::TurretMount:
        case Item::CrushTrap: {
            const Color stone = tint ? Rgb(tint) : Rgb(0x7a7068);
            RoundBox(c, k.At(40, 40), {k.R(38), k.R(38)}, k.R(3), stone, o);
            // Meets the bottom edge of the cell like the other traps' spikes. The turret mount
            // shares just the block and gets a metal ball in its centre instead.
            if (item == Item::CrushTrap) DownSpikes(k, 72);
            if (item == Item::TurretMount) Ball(c, k.At(40, 40), k.R(10), kMetal, o);
            break;
        }
        case Item::Boomerang:
            Limb(c, k.At(24, 56), k.At(40, 32), k.R(4), kWood, o);
            Limb(c, k.At(40, 32), k.At(58, 54), k.R(4), kWood, o);
            break;
        case Item::Kapala:
            Ball(c, k.At(40, 44), k.R(14), Rgb(0xe8e0c8), o);
            Oval(c, k.At(40, 40), {k.R(11), k.R(4)}, Rgb(0xb01018), 0);
            break;
        case Item::IceShell:
            c.Shape(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) {
                    return SdBox(p, k.At(40, 40), {k.R(32), k.R(32)}, k.R(6));
                },
                Rgb(0xb0e0ff, 0.6f), o, Ink(0.5f));
            break;
        case Item::Spring:
            // Coils from the bottom up, at 70, 64, 58 and 52, with the plate at 46 painted
            // afterwards so that it rests on the top one.
            for (int i = 0; i < 4; ++i)
                Oval(c, k.At(40, 70.0f - i * 6), {k.R(12), k.R(3)}, tint ? Rgb(tint) : kMetal, k.R(0.8f));
            RoundBox(c, k.At(40, 46), {k.R(16), k.R(3)}, k.R(1), Rgb(0x706860), o);
            break;
        case Item::HitRing:
        case Item::Flash:
        case Item::Gust: {
            const Color col = item == Item::HitRing ? Rgb(0xffffff)
                              : item == Item::Flash ? Rgb(0x80f0ff)
                                                    : Rgb(0xe0f0ff, 0.7f);
            c.Fill(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) { return std::fabs(SdCircle(p, k.At(40, 40), k.R(24))) - k.R(3); },
                [=](Vec2, float) { return WithAlpha(col, 0.8f); });
            break;
        }
        case Item::MagmaHusk:
            Oval(c, k.At(40, 54), {k.R(16), k.R(10)}, Rgb(0x302018), o);
            Glow(c, k.At(40, 54), k.R(12), Rgb(0xff6010, 0.6f));
            break;
        case Item::Token:
            Ball(c, k.At(40, 40), k.R(16), kGold, o);
            Star(k, {40, 40}, 10, Rgb(0xfff8d0));
            break;
        case Item::SpikeBall:
            // Each spike spans 0.3 radians to either side of its direction, with its base at
            // radius 14 and its point at 26. The ball painted afterwards has a radius of 15 and
            // covers the bases, so the spikes seem to grow out of it.
            for (int i = 0; i < 8; ++i) {
                const float a = i * kPi / 4;
                Poly(c,
                     {k.At(40 + std::cos(a - 0.3f) * 14, 40 + std::sin(a - 0.3f) * 14),
                      k.At(40 + std::cos(a) * 26, 40 + std::sin(a) * 26),
                      k.At(40 + std::cos(a + 0.3f) * 14, 40 + std::sin(a + 0.3f) * 14)},
                     kMetal, k.R(0.8f));
            }
            Ball(c, k.At(40, 40), k.R(15), Rgb(0x505860), o);
            break;
        case Item::SpikeChain:
        case Item::ChainLink:
        case Item::Strand:
            if (item == Item::Strand) {
                // Runs the full height of the cell, from 0 to 80, so strands in cells above one
                // another join up.
                Line(c, k.At(40, 0), k.At(40, 80), k.R(1.8f), Rgb(0xf0f0f0, 0.85f));
            } else {
                // Links centred at 20, 40 and 60 with a half height of 10, so neighbours meet at
                // 30 and 50. The band's width makes them overlap a little, and the chain looks
                // joined.
                for (int i = 0; i < 3; ++i)
                    c.Fill(
                        {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                        [=](Vec2 p) {
                            return std::fabs(SdEllipse(p, k.At(40, 20.0f + i * 20), {k.R(6), k.R(10)})) -
                                   k.R(1.6f);
                        },
                        [=](Vec2, float) { return kMetal; });
            }
            break;
        case Item::BallChain:
            Ball(c, k.At(40, 44), k.R(16), Rgb(0x404850), o);
            Dot(c, k.At(34, 38), k.R(4), Rgb(0xffffff, 0.4f));
            break;
        case Item::Mattock:
        case Item::BrokenMattock:
            Limb(c, k.At(24, 64), k.At(50, 30), k.R(2.5f), kWood, o);
            // Both kinds share the handle. The whole one's head spans 30 units across, from x = 36
            // to 66; the broken one keeps a stub from 46 to 60.
            if (item == Item::Mattock)
                Taper(c, k.At(36, 20), k.At(66, 36), k.R(4), k.R(1.5f), kMetal, o);
            else
                Taper(c, k.At(46, 26), k.At(60, 34), k.R(4), k.R(1.5f), kMetal, o);
            break;
        case Item::Heart:
            Ball(c, k.At(33, 38), k.R(10), Rgb(0xe02838), o);
            Ball(c, k.At(47, 38), k.R(10), Rgb(0xe02838), o);
            // As wide as the two lobes together: 33 - 10 = 23 and 47 + 10 = 57. It has no outline
            // of its own and is painted last, so it covers the lobes' ink within it and the three
            // shapes merge into one heart.
            Poly(c, {k.At(23, 42), k.At(57, 42), k.At(40, 62)}, Rgb(0xe02838), 0);
            break;
        case Item::Torch:
        case Item::WallTorch:
            Limb(c, k.At(40, 66), k.At(40, 36), k.R(3), kWood, o);
            Glow(c, k.At(40, 28), k.R(20), Rgb(0xff9020, 0.8f));
            Taper(c, k.At(40, 34), k.At(40, 18), k.R(6), k.R(1), Rgb(0xffd060), 0);
            break;
        case Item::Cocoon:
            Line(c, k.At(40, 0), k.At(40, 24), k.R(1), Rgb(0xf0f0f0));
            Oval(c, k.At(40, 44), {k.R(12), k.R(22)}, Rgb(0xe8e0d0), o);
            break;
        case Item::ForceField:
            RoundBox(c, k.At(40, 12), {k.R(16), k.R(10)}, k.R(2), Rgb(0x606a78), o);
            Glow(c, k.At(40, 18), k.R(10), Rgb(0xc080ff, 0.8f));
            break;
        case Item::Snowball:
            Ball(c, k.At(40, 48), k.R(12), Rgb(0xf4f8ff), o);
            break;
        case Item::Mystery:
            RoundBox(c, k.At(40, 48), {k.R(18), k.R(16)}, k.R(3), tint ? Rgb(tint) : Rgb(0x3070f0), o);
            Limb(c, k.At(36, 40), k.At(44, 36), k.R(2.4f), Rgb(0xffffff), 0);
            Dot(c, k.At(40, 56), k.R(2.4f), Rgb(0xffffff));
            break;
        default:  // the items PaintShownItem draws, and the empty pickup
            break;
    }
}

// The cells the HUD, the level tally and the notices draw that no item
// behaviour shows in the world: the cursed idol, the eye's blink, the back
// items of the HUD's row, the kapala filling with blood, the book of the
// dead turning its pages, the tally's gilded skull and scarab, and the
// journal notice's page. Returns false for another frame.
bool PaintInterfaceItem(const Ctx& k, int frame) {
    Canvas& c = k.c;
    const float o = k.O();
    // These tests compare raw frame numbers, none of which has a row in kFixed. Giving one a row
    // would make PaintItemSheet count the cell as taken, and the drawing here would no longer
    // appear on the sheet.
    if (frame == 13) {  // the idol when the dead are restless (also the arenas notice)
        Glow(c, k.At(40, 48), k.R(30), Rgb(0x8040c0, 0.6f));
        RoundBox(c, k.At(40, 52), {k.R(12), k.R(15)}, k.R(5), Rgb(0x9a8030), o);
        RoundBox(c, k.At(40, 40), {k.R(15), k.R(4)}, k.R(2), Rgb(0x7a6020), o);
        Dot(c, k.At(35, 48), k.R(2.6f), Rgb(0xff3020));
        Dot(c, k.At(45, 48), k.R(2.6f), Rgb(0xff3020));
        Limb(c, k.At(34, 58), k.At(46, 58), k.R(1.4f), Rgb(0x3a2010), 0);
        return true;
    }
    if (frame == 69) {  // the udjat eye, blinking: the lid shut
        Oval(c, k.At(40, 44), {k.R(18), k.R(9)}, Rgb(0xf4ecd8), o);
        // The blue lid covers most of the white, then the dark lash line closes it. Outline and
        // mark repeat the numbers of the open Udjat so that the two frames line up.
        Oval(c, k.At(40, 42), {k.R(18), k.R(7)}, Rgb(0x3060c0), o);
        Limb(c, k.At(24, 46), k.At(56, 46), k.R(1.6f), Rgb(0x1a2a50), 0);
        Limb(c, k.At(36, 54), k.At(32, 66), k.R(1.8f), Rgb(0x3060c0), 0);
        return true;
    }
    if (frame == 193) {  // the cape on the HUD: spread, with its clasp
        Poly(c,
             {k.At(28, 20), k.At(52, 20), k.At(66, 66), k.At(52, 60), k.At(40, 68), k.At(28, 60),
              k.At(14, 66)},
             Rgb(0xc01c2c), o);
        Poly(c, {k.At(34, 24), k.At(46, 24), k.At(52, 58), k.At(40, 62), k.At(28, 58)}, Rgb(0x801020), 0);
        Ball(c, k.At(40, 22), k.R(5), kGold, o);
        return true;
    }
    if (frame == 194) {  // Vlad's wings on the HUD: bat wings with their ribs
        // One wing is drawn twice, with sd turning the horizontal offsets to the left and then to
        // the right. The body is painted after the loop to cover the place where the wings meet.
        for (int side = -1; side <= 1; side += 2) {
            const float sd = float(side);
            Poly(c,
                 {k.At(40, 36), k.At(40 + sd * 12, 22), k.At(40 + sd * 34, 18), k.At(40 + sd * 32, 34),
                  k.At(40 + sd * 26, 42), k.At(40 + sd * 18, 40), k.At(40 + sd * 10, 50)},
                 Rgb(0x2a1c30), o);
            // Each rib starts near the body and ends at a point given by t, further out and lower
            // as t grows: on the right, 0.35 ends at about (52, 26) and 0.9 at about (71, 40).
            for (float t : {0.35f, 0.65f, 0.9f})
                Line(c, k.At(40 + sd * 4, 38), k.At(40 + sd * 34 * t, 18 + 24 * t), k.R(0.9f), Rgb(0x6a4a70));
        }
        Ball(c, k.At(40, 38), k.R(5), Rgb(0x3a2a40), o);
        return true;
    }
    if (frame >= 84 && frame <= 90) {  // the kapala filling: 1..7 drops of 8
        // Frame 84 gives 1/8 and frame 90 gives 7/8. The pool's half width is 12 * fill + 1, so it
        // grows from 2.5 to 11.5 units and stays within the 13-unit rim; the added constants keep
        // the first drop large enough to see.
        const float fill = float(frame - 83) / 8.0f;
        Ball(c, k.At(40, 46), k.R(15), Rgb(0xe8e0c8), o);
        Dot(c, k.At(34, 50), k.R(3), Rgb(0x3a3028));
        Dot(c, k.At(46, 50), k.R(3), Rgb(0x3a3028));
        Oval(c, k.At(40, 36), {k.R(13), k.R(5)}, Rgb(0x5a1010), k.R(0.8f));
        Oval(c, k.At(40, 36), {k.R(12 * fill + 1), k.R(4 * fill + 0.5f)}, Rgb(0xd01828), 0);
        return true;
    }
    if (frame >= 230 && frame <= 233) {  // the book of the dead, a page turning
        // Which of the four stages of the turn this is, 0 to 3. The cover, both pages and their
        // lines are the same in all four, so nothing but the turning page moves.
        const int p = frame - 230;
        RoundBox(c, k.At(40, 50), {k.R(26), k.R(14)}, k.R(2), Rgb(0x5a2a1a), o);
        Poly(c, {k.At(16, 38), k.At(40, 42), k.At(40, 60), k.At(16, 58)}, Rgb(0xeee2c0), o);
        Poly(c, {k.At(64, 38), k.At(40, 42), k.At(40, 60), k.At(64, 58)}, Rgb(0xeee2c0), o);
        for (int i = 0; i < 3; ++i) {
            Line(c, k.At(20, 44.0f + i * 4), k.At(36, 47.0f + i * 4), k.R(0.6f), Rgb(0x806040));
            Line(c, k.At(44, 47.0f + i * 4), k.At(60, 44.0f + i * 4), k.R(0.6f), Rgb(0x806040));
        }
        // The turning page: its free edge sweeps from right to left.
        const float a = kPi * (0.12f + 0.25f * p);
        // Swings from about x = 62 at stage 0 to 18 at stage 3 around the spine at 40, and rises
        // highest in the middle stages. The minus sign lifts the edge, because y grows downward.
        const Vec2 tip = k.At(40 + std::cos(a) * 24, 42 - std::sin(a) * 18);
        // The tip is already in pixels, so the lower corner adds a scaled length to it; sending it
        // through At again would apply the corner and the scale twice. The page is painted over
        // the two lying ones.
        Poly(c, {k.At(40, 42), tip, Vec2{tip.x, tip.y + k.R(18)}, k.At(40, 60)}, Rgb(0xf8f0d8), o);
        Ball(c, k.At(28, 30), k.R(5), Rgb(0xece4d0), o);  // the skull on the cover's clasp
        Dot(c, k.At(26, 30), k.R(1.3f), Ink());
        Dot(c, k.At(30, 30), k.R(1.3f), Ink());
        return true;
    }
    if (frame == 238) {  // the tally's gilded skull
        Glow(c, k.At(40, 46), k.R(26), Rgb(0xffe070, 0.5f));
        Ball(c, k.At(40, 44), k.R(14), kGold, o);
        RoundBox(c, k.At(40, 58), {k.R(7), k.R(5)}, k.R(2), kGold, o);
        Dot(c, k.At(35, 45), k.R(3.8f), Rgb(0x402008));
        Dot(c, k.At(45, 45), k.R(3.8f), Rgb(0x402008));
        Star(k, {30, 34}, 5, Rgb(0xffffff, 0.9f));
        return true;
    }
    if (frame == 249) {  // the scarab
        Oval(c, k.At(40, 48), {k.R(13), k.R(16)}, Rgb(0x2a8a9a), o);
        Oval(c, k.At(40, 30), {k.R(8), k.R(5)}, Rgb(0x1a5a6a), o);
        Line(c, k.At(40, 34), k.At(40, 63), k.R(1.0f), Rgb(0x0a3038));
        // Three legs on each side, set 8 units apart at the body and 10 at the feet, so they splay
        // outward.
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i)
                Line(c, k.At(40 + side * 12.0f, 40.0f + i * 8), k.At(40 + side * 20.0f, 36.0f + i * 10),
                     k.R(1.2f), Ink());
        Glow(c, k.At(35, 42), k.R(7), Rgb(0xffffff, 0.45f));
        return true;
    }
    if (frame == 71) {  // the journal notice: a page and its quill
        Poly(c, {k.At(22, 22), k.At(54, 20), k.At(58, 62), k.At(24, 64)}, Rgb(0xf2e6c4), o);
        for (int i = 0; i < 5; ++i)
            Line(c, k.At(28, 30.0f + i * 6), k.At(50, 29.0f + i * 6), k.R(0.7f), Rgb(0x8a6a40));
        Taper(c, k.At(64, 14), k.At(44, 52), k.R(5), k.R(0.8f), Rgb(0xf8f8f0), k.R(0.9f));
        Line(c, k.At(62, 17), k.At(45, 50), k.R(0.6f), Rgb(0xa0a0a0));
        return true;
    }
    return false;
}

}  // namespace

// Shows a table row by its place, not by frame number, so any index gives a picture: it wraps
// round at both ends, and -1 is the last row. The interface's own cells and the animated strips
// are not in the table and do not turn up here.
void PaintItemPortrait(Canvas& canvas, CellArea cell, int index) {
    const int count = int(sizeof kFixed / sizeof kFixed[0]);
    // The remainder of a negative number is negative or zero in C++, so the count is added and the
    // remainder taken again to get a valid place.
    const FixedItem& fixed = kFixed[((index % count) + count) % count];
    // The scale is taken from the cell's width alone, so cells are expected to be square; in a
    // lower one the bottom of the drawing would be clipped off.
    canvas.SetClip({int(cell.x), int(cell.y), int(cell.x + cell.w), int(cell.y + cell.h)});
    // The seed uses the index as given, before wrapping. Two indexes that wrap to the same row
    // show the same item, but a rock or a gold vein may differ in shape.
    PaintItem(Ctx{canvas, cell, cell.w / 80.0f}, fixed.item, fixed.colour, fixed.step, Hash(77u, index));
    canvas.ResetClip();
}

// Draws one frame at whatever size the cell has. A frame with no row in kFixed, such as 13 or 69,
// leaves the canvas untouched and reports nothing, so a caller cannot tell.
void PaintItemCell(Canvas& canvas, CellArea cell, int frame) {
    for (const FixedItem& fixed : kFixed) {
        if (fixed.frame != frame) continue;
        canvas.SetClip({int(cell.x), int(cell.y), int(cell.x + cell.w), int(cell.y + cell.h)});
        // The seed starts from a constant here and from the file's name in PaintItemSheet, so an
        // irregular item can have a different outline in the two.
        PaintItem(Ctx{canvas, cell, cell.w / 80.0f}, fixed.item, fixed.colour, fixed.step, Hash(77u, frame));
        canvas.ResetClip();
        return;
    }
}

// Fills the sheet in three passes. The table is painted without a look at taken, so a row naming a
// strip's cell would land on top of the figure; the interface pass does look and fills nothing but
// free cells.
void PaintItemSheet(const TextureFile& file, Canvas& canvas) {
    // Whole cells only: pixels left over at the right or the bottom stay unpainted. A width of
    // 1300 gives 16 columns and 20 spare pixels.
    const int cols = file.width / 80, rows = file.height / 80;
    // One flag per cell, indexed directly by frame. The table goes up to 255, so the sheet needs
    // at least 256 cells, and the strips' cells must fit in it as well.
    std::vector<int> taken(size_t(cols) * rows, 0);
    // Turns a cell number into its pixel square, row by row. A strip that passes the last column
    // therefore continues at the start of the next row.
    auto area = [&](int cell) {
        return CellArea{float((cell % cols) * 80), float((cell / cols) * 80), 80, 80};
    };
    // A strip takes consecutive cells from firstCell on, one for each frame, and marks them so
    // that the last pass leaves them alone.
    for (const PlacedStrip& strip : StripsOnSheet(SpriteLayout(), file.name))
        for (int f = 0; f < strip.frames; ++f) {
            PaintFigureFrame(canvas, file.name, strip, f, area(strip.firstCell + f));
            taken[strip.firstCell + f] = 1;
        }
    const uint32_t seed = SeedOf(file.name.c_str());
    // The clip is set afresh around each item, because ropes, gate bars and glows reach past their
    // cell and would otherwise mark the neighbours.
    for (const FixedItem& fixed : kFixed) {
        const CellArea a = area(fixed.frame);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        PaintItem(Ctx{canvas, a, 1.0f}, fixed.item, fixed.colour, fixed.step, Hash(seed, fixed.frame));
        canvas.ResetClip();
        taken[fixed.frame] = 1;
    }
    // Every free cell is offered, and PaintInterfaceItem ignores the numbers it does not know. Its
    // result is not needed: a cell it turns down simply stays clear.
    for (int cell = 0; cell < cols * rows; ++cell) {
        if (taken[cell]) continue;
        const CellArea a = area(cell);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        PaintInterfaceItem(Ctx{canvas, a, 1.0f}, cell);
        canvas.ResetClip();
    }
}

}  // namespace datagen
