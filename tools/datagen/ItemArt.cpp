// The item sheet: treasure, goods, weapons, traps and shots at their fixed
// frames, the animated items and rescue characters of the sprite layout, the
// cells only the interface draws (the HUD's row, the tally, the notices), and
// assorted loot in every other cell.
#include <cmath>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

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
};

struct FixedItem {
    int frame;
    Item item;
    uint32_t colour;  // tint for gems and the like (0 default)
};

// Frames the item behaviours and the factory show, by cell.
const FixedItem kFixed[] = {
    {0, Item::Chest, 0},
    {1, Item::Crate, 0},
    {4, Item::Gem, 0x30d060},
    {5, Item::Gem, 0x3070f0},
    {6, Item::Gem, 0xe02030},
    {7, Item::BigTreasure, 0},
    {8, Item::GoldBar, 0},
    {9, Item::GoldBars, 0},
    {11, Item::Nugget, 0},
    {12, Item::Idol, 0},
    {14, Item::Rock, 0},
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
    {47, Item::Sceptre, 0},
    {50, Item::ThrownRope, 0},
    {51, Item::Key, 0},
    {52, Item::LockedChest, 0},
    {53, Item::Udjat, 0},
    {54, Item::OpenParachute, 0},
    {55, Item::BombBox, 0},
    {56, Item::Crysknife, 0},
    {57, Item::Shield, 0},
    {58, Item::Amulet, 0},
    {61, Item::Machete, 0},
    {62, Item::Pebble, 0},
    {63, Item::Spike, 0},
    {64, Item::UfoShot, 0},
    {65, Item::Pebble, 0},
    {66, Item::Bubble, 0},
    {67, Item::Pointer, 0},
    {68, Item::RoyalJelly, 0},
    {70, Item::JournalPage, 0},
    {72, Item::BookOfDead, 0},
    {78, Item::Dispenser, 0},
    {79, Item::Boomerang, 0},
    {80, Item::Bomb, 0},
    {83, Item::Kapala, 0},
    {91, Item::IceShell, 0},
    {92, Item::FreezeRay, 0},
    {93, Item::LaserGun, 0},
    {99, Item::CeilingTrap, 0},
    {101, Item::CastleGate, 0},
    {102, Item::Spring, 0},
    {103, Item::HitRing, 0},
    {104, Item::Tongue, 0},
    {105, Item::MagmaHusk, 0},
    {106, Item::Token, 0},
    {107, Item::Light, 0},
    {109, Item::SpikeBall, 0},
    {110, Item::SpikeChain, 0},
    {111, Item::WingsItem, 0},
    {115, Item::CrushTrap, 0},
    {118, Item::Flash, 0},
    {120, Item::VolcanoShot, 0},
    {121, Item::BallChain, 0},
    {122, Item::Gust, 0},
    {123, Item::CrushTrap, 0xf0c030},
    {124, Item::ChainLink, 0},
    {125, Item::Mine, 0},
    {171, Item::Mattock, 0},
    {172, Item::BrokenMattock, 0},
    {196, Item::Heart, 0},
    {197, Item::BombBag, 0},
    {198, Item::BombBox, 0},
    {199, Item::RopePile, 0},
    {200, Item::Torch, 0},
    {201, Item::WallTorch, 0},
    {202, Item::Cocoon, 0},
    {203, Item::HangingLight, 0},
    {205, Item::ForceField, 0},
    {206, Item::TurretMount, 0},
    {219, Item::Strand, 0},
    {221, Item::Pebble, 0},
    {222, Item::Snowball, 0},
    {235, Item::SpiderWeb, 0},
    {236, Item::Spring, 0x90a0b0},
    {239, Item::GildedSkull, 0},
    {240, Item::Shadow, 0},
    {241, Item::Coin, 0},
    {242, Item::Coin, 0},
    {243, Item::Coin, 0},
    {244, Item::Coin, 0},
    {245, Item::Coin, 0},
    {246, Item::Shadow, 0},
    {250, Item::Mystery, 0x3070f0},
    {251, Item::Mystery, 0x30c060},
    {252, Item::Mystery, 0xe03040},
    {254, Item::CastleGate, 0x504060},
    {255, Item::Eggplant, 0},
};

const Color kGold = Rgb(0xf0c030);
const Color kWood = Rgb(0x9a6a38);
const Color kMetal = Rgb(0x9aa4b0);

struct Ctx {
    Canvas& c;
    CellArea a;
    float u;
    Vec2 At(float x, float y) const { return {a.x + x * u, a.y + y * u}; }
    float R(float r) const { return r * u; }
    float O() const { return 1.2f * u; }
};

void Star(const Ctx& k, Vec2 at, float r, Color colour) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const float rr = i % 2 ? r * 0.35f : r;
        pts.push_back(k.At(at.x + std::cos(a) * rr, at.y + std::sin(a) * rr));
    }
    Poly(k.c, pts, colour, 0);
}

void GemShape(const Ctx& k, Color col, float s = 1.0f) {
    Poly(k.c,
         {k.At(40 - 14 * s, 38), k.At(40 - 8 * s, 28), k.At(40 + 8 * s, 28), k.At(40 + 14 * s, 38),
          k.At(40, 56)},
         col, k.O());
    Poly(k.c, {k.At(40 - 8 * s, 28), k.At(40, 38), k.At(40 + 8 * s, 28)}, Lighter(col, 0.35f), 0);
    Star(k, {34, 32}, 4, Rgb(0xffffff, 0.9f));
}

void PaintItem(const Ctx& k, Item item, uint32_t tint, uint32_t seed) {
    Canvas& c = k.c;
    const float o = k.O();
    switch (item) {
        case Item::Chest:
        case Item::LockedChest:
            RoundBox(c, k.At(40, 50), {k.R(20), k.R(13)}, k.R(2), kWood, o);
            RoundBox(c, k.At(40, 36), {k.R(20), k.R(6)}, k.R(4), Lighter(kWood, 0.1f), o);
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
                const float x = item == Item::GoldBars ? 30.0f + 12 * (b % 2) + (b == 2 ? 6 : 0) : 40;
                const float y = item == Item::GoldBars ? 58.0f - (b == 2 ? 10 : 0) : 54;
                Poly(c, {k.At(x - 12, y), k.At(x - 8, y - 9), k.At(x + 8, y - 9), k.At(x + 12, y)}, kGold, o);
            }
            break;
        case Item::Nugget:
        case Item::Pebble:
        case Item::Rock: {
            const Color col = item == Item::Nugget ? kGold : Rgb(0x8a8278);
            c.Shape(
                {int(k.a.x), int(k.a.y), int(k.a.x + k.a.w), int(k.a.y + k.a.h)},
                [=](Vec2 p) {
                    const Vec2 d = p - k.At(40, 52);
                    const float a = std::atan2(d.y, d.x);
                    return Length(d) -
                           k.R(10) * (1 + 0.18f * std::sin(a * 3 + seed % 7) + 0.1f * std::sin(a * 5));
                },
                col, o, Ink());
            if (item == Item::Nugget) Star(k, {36, 48}, 3, Rgb(0xffffff));
            break;
        }
        case Item::BigTreasure:
            Oval(c, k.At(40, 56), {k.R(24), k.R(10)}, kGold, o);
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
        case Item::Web:
        case Item::SpiderWeb: {
            const Color silk = Rgb(0xf4f4f8, 0.9f);
            for (int s = 0; s < 8; ++s) {
                const float a = s * kPi / 4;
                Line(c, k.At(40, 40), k.At(40 + std::cos(a) * 30, 40 + std::sin(a) * 30), k.R(0.8f), silk);
            }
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
            const Color col = item == Item::Bullet    ? Rgb(0xfff0a0)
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
            Oval(c, k.At(40, 44), {k.R(18), k.R(9)}, Rgb(0xf4ecd8), o);
            Ball(c, k.At(40, 44), k.R(6), Rgb(0x3060c0), k.R(0.8f));
            Limb(c, k.At(36, 54), k.At(32, 66), k.R(1.8f), Rgb(0x3060c0), 0);
            break;
        case Item::Crysknife:
        case Item::Machete:
            Limb(c, k.At(22, 58), k.At(32, 52), k.R(3), Rgb(0x4a2a14), o);
            Poly(c, {k.At(30, 50), k.At(62, 30), k.At(58, 40), k.At(34, 56)},
                 item == Item::Crysknife ? Rgb(0xe8f0ff) : Rgb(0xd0d8e0), o);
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
        case Item::Spike:
        case Item::Tongue:
            Poly(c, {k.At(32, 64), k.At(40, 20), k.At(48, 64)}, item == Item::Spike ? kMetal : Rgb(0xe06080),
                 o);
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
        case Item::Dispenser:
        case Item::TurretMount:
        case Item::CeilingTrap:
        case Item::CrushTrap:
        case Item::CastleGate: {
            const Color stone = tint ? Rgb(tint) : (item == Item::Dispenser ? Rgb(0x8a7a60) : Rgb(0x7a7068));
            RoundBox(c, k.At(40, 40), {k.R(38), k.R(38)}, k.R(3), stone, o);
            if (item == Item::CeilingTrap || item == Item::CrushTrap)
                for (int i = 0; i < 5; ++i)
                    Poly(c, {k.At(8.0f + i * 16, 72), k.At(16.0f + i * 16, 72), k.At(12.0f + i * 16, 80)},
                         kMetal, k.R(0.6f));
            if (item == Item::CastleGate)
                for (int i = 0; i < 4; ++i)
                    Limb(c, k.At(14.0f + i * 17, 4), k.At(14.0f + i * 17, 76), k.R(2.5f), Rgb(0x303038), 0);
            if (item == Item::Dispenser)
                RoundBox(c, k.At(40, 62), {k.R(12), k.R(4)}, k.R(1), Rgb(0x201810), 0);
            if (item == Item::TurretMount) Ball(c, k.At(40, 40), k.R(10), kMetal, o);
            break;
        }
        case Item::Boomerang:
            Limb(c, k.At(24, 56), k.At(40, 32), k.R(4), kWood, o);
            Limb(c, k.At(40, 32), k.At(58, 54), k.R(4), kWood, o);
            break;
        case Item::Bomb:
        case Item::Mine:
            if (item == Item::Bomb) {
                Ball(c, k.At(40, 50), k.R(13), Rgb(0x303038), o);
                Limb(c, k.At(46, 38), k.At(52, 30), k.R(1.5f), Rgb(0xa08060), 0);
                Glow(c, k.At(53, 28), k.R(6), Rgb(0xffe060, 0.9f));
            } else {
                Oval(c, k.At(40, 56), {k.R(16), k.R(7)}, Rgb(0x505860), o);
                Dot(c, k.At(40, 52), k.R(3), Rgb(0xff3030));
            }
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
                Line(c, k.At(40, 0), k.At(40, 80), k.R(1.2f), Rgb(0xf0f0f0, 0.8f));
            } else {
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
            if (item == Item::Mattock)
                Taper(c, k.At(36, 20), k.At(66, 36), k.R(4), k.R(1.5f), kMetal, o);
            else
                Taper(c, k.At(46, 26), k.At(60, 34), k.R(4), k.R(1.5f), kMetal, o);
            break;
        case Item::Heart:
            Ball(c, k.At(33, 38), k.R(10), Rgb(0xe02838), o);
            Ball(c, k.At(47, 38), k.R(10), Rgb(0xe02838), o);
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
        case Item::Coin:
            Oval(c, k.At(40, 48), {k.R(8.0f - (seed % 5)), k.R(8)}, kGold, o);
            break;
        case Item::Mystery:
            RoundBox(c, k.At(40, 48), {k.R(18), k.R(16)}, k.R(3), tint ? Rgb(tint) : Rgb(0x3070f0), o);
            Limb(c, k.At(36, 40), k.At(44, 36), k.R(2.4f), Rgb(0xffffff), 0);
            Dot(c, k.At(40, 56), k.R(2.4f), Rgb(0xffffff));
            break;
        case Item::Shadow:
            Oval(c, k.At(40, 66), {k.R(22), k.R(6)}, Rgb(0x000000, 0.45f), 0);
            break;
        case Item::Pickup:
            break;
    }
}

// What the other cells show: loot of the caves, chosen by the cell.
Item LooseItem(uint32_t h) {
    static const Item kLoose[] = {Item::Gem,   Item::Nugget,  Item::Rock,   Item::Bone,
                                  Item::Pot,   Item::Coin,    Item::Pebble, Item::Crate,
                                  Item::Chest, Item::Mystery, Item::Idol,   Item::Key};
    return kLoose[h % (sizeof kLoose / sizeof kLoose[0])];
}

// The cells the HUD, the level tally and the notices draw that no item
// behaviour shows in the world: the cursed idol, the eye's blink, the back
// items of the HUD's row, the kapala filling with blood, the book of the
// dead turning its pages, the tally's gilded skull and scarab, and the
// journal notice's page. Returns false for another frame.
bool PaintInterfaceItem(const Ctx& k, int frame) {
    Canvas& c = k.c;
    const float o = k.O();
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
        Oval(c, k.At(40, 42), {k.R(18), k.R(7)}, Rgb(0x3060c0), o);
        Limb(c, k.At(24, 46), k.At(56, 46), k.R(1.6f), Rgb(0x1a2a50), 0);
        Limb(c, k.At(36, 54), k.At(32, 66), k.R(1.8f), Rgb(0x3060c0), 0);
        return true;
    }
    if (frame == 193) {  // the cape on the HUD: spread, with its clasp
        Poly(c, {k.At(28, 20), k.At(52, 20), k.At(66, 66), k.At(52, 60), k.At(40, 68), k.At(28, 60), k.At(14, 66)},
             Rgb(0xc01c2c), o);
        Poly(c, {k.At(34, 24), k.At(46, 24), k.At(52, 58), k.At(40, 62), k.At(28, 58)}, Rgb(0x801020), 0);
        Ball(c, k.At(40, 22), k.R(5), kGold, o);
        return true;
    }
    if (frame == 194) {  // Vlad's wings on the HUD: bat wings with their ribs
        for (int side = -1; side <= 1; side += 2) {
            const float sd = float(side);
            Poly(c,
                 {k.At(40, 36), k.At(40 + sd * 12, 22), k.At(40 + sd * 34, 18), k.At(40 + sd * 32, 34),
                  k.At(40 + sd * 26, 42), k.At(40 + sd * 18, 40), k.At(40 + sd * 10, 50)},
                 Rgb(0x2a1c30), o);
            for (float t : {0.35f, 0.65f, 0.9f})
                Line(c, k.At(40 + sd * 4, 38), k.At(40 + sd * 34 * t, 18 + 24 * t), k.R(0.9f), Rgb(0x6a4a70));
        }
        Ball(c, k.At(40, 38), k.R(5), Rgb(0x3a2a40), o);
        return true;
    }
    if (frame >= 84 && frame <= 90) {  // the kapala filling: 1..7 drops of 8
        const float fill = float(frame - 83) / 8.0f;
        Ball(c, k.At(40, 46), k.R(15), Rgb(0xe8e0c8), o);
        Dot(c, k.At(34, 50), k.R(3), Rgb(0x3a3028));
        Dot(c, k.At(46, 50), k.R(3), Rgb(0x3a3028));
        Oval(c, k.At(40, 36), {k.R(13), k.R(5)}, Rgb(0x5a1010), k.R(0.8f));
        Oval(c, k.At(40, 36), {k.R(12 * fill + 1), k.R(4 * fill + 0.5f)}, Rgb(0xd01828), 0);
        return true;
    }
    if (frame >= 230 && frame <= 233) {  // the book of the dead, a page turning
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
        const Vec2 tip = k.At(40 + std::cos(a) * 24, 42 - std::sin(a) * 18);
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
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i)
                Line(c, k.At(40 + side * 12.0f, 40.0f + i * 8), k.At(40 + side * 20.0f, 36.0f + i * 10), k.R(1.2f),
                     Ink());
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

void PaintItemPortrait(Canvas& canvas, CellArea cell, int index) {
    const int count = int(sizeof kFixed / sizeof kFixed[0]);
    const FixedItem& fixed = kFixed[((index % count) + count) % count];
    canvas.SetClip({int(cell.x), int(cell.y), int(cell.x + cell.w), int(cell.y + cell.h)});
    PaintItem(Ctx{canvas, cell, cell.w / 80.0f}, fixed.item, fixed.colour, Hash(77u, index));
    canvas.ResetClip();
}

void PaintItemCell(Canvas& canvas, CellArea cell, int frame) {
    for (const FixedItem& fixed : kFixed) {
        if (fixed.frame != frame) continue;
        canvas.SetClip({int(cell.x), int(cell.y), int(cell.x + cell.w), int(cell.y + cell.h)});
        PaintItem(Ctx{canvas, cell, cell.w / 80.0f}, fixed.item, fixed.colour, Hash(77u, frame));
        canvas.ResetClip();
        return;
    }
}

void PaintItemSheet(const TextureFile& file, Canvas& canvas) {
    const int cols = file.width / 80, rows = file.height / 80;
    std::vector<int> taken(size_t(cols) * rows, 0);
    auto area = [&](int cell) {
        return CellArea{float((cell % cols) * 80), float((cell / cols) * 80), 80, 80};
    };
    for (const PlacedStrip& strip : StripsOnSheet(SpriteLayout(), file.name))
        for (int f = 0; f < strip.frames; ++f) {
            PaintFigureFrame(canvas, file.name, strip, f, area(strip.firstCell + f));
            taken[strip.firstCell + f] = 1;
        }
    const uint32_t seed = SeedOf(file.name.c_str());
    for (const FixedItem& fixed : kFixed) {
        const CellArea a = area(fixed.frame);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        PaintItem(Ctx{canvas, a, 1.0f}, fixed.item, fixed.colour, Hash(seed, fixed.frame));
        canvas.ResetClip();
        taken[fixed.frame] = 1;
    }
    for (int cell = 0; cell < cols * rows; ++cell) {
        if (taken[cell]) continue;
        const CellArea a = area(cell);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        taken[cell] = PaintInterfaceItem(Ctx{canvas, a, 1.0f}, cell) ? 1 : 0;
        canvas.ResetClip();
    }
    static const uint32_t kGemColours[] = {0x30d060, 0x3070f0, 0xe02030, 0xc040e0, 0xf0a020};
    for (int cell = 0; cell < cols * rows; ++cell) {
        if (taken[cell]) continue;
        const CellArea a = area(cell);
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        const uint32_t h = Hash(seed, cell);
        PaintItem(Ctx{canvas, a, 1.0f}, LooseItem(h), kGemColours[(h >> 8) % 5], h);
        canvas.ResetClip();
    }
}

}  // namespace datagen
