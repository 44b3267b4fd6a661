// The journal's portrait sheets: one creature or item per 128-pixel cell on a
// vignette of aged paper, in the order of the bestiary and the item list; the
// item sheet also holds the counts' box, the saving notice and the character
// selection's shadow.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/datagen/Art.h"
#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/InterfaceSheets.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/StoneHeadArt.h"

namespace datagen {

namespace {

// The bestiary in the order of the creature types from the snake (1001): the
// journal's page and the tally's kill icon of a creature draw cell type - 1001.
// The succubus (1051) shows her true shape, Olmec (1055) his stone face;
// past King Yama (1056) come the creatures a kill can count that have no page.
enum class Portrait { Figure, Succubus, Olmec };
struct BestiaryCell {
    Figure figure;
    Portrait portrait = Portrait::Figure;
};
const BestiaryCell kBestiary[] = {
    {Figure::Snake},
    {Figure::Spider},
    {Figure::Bat},
    {Figure::Caveman},
    {Figure::Damsel},
    {Figure::Shopkeeper},
    {Figure::Frog},
    {Figure::Mantrap},
    {Figure::Yeti},
    {Figure::Ufo},
    {Figure::Hawkman},
    {Figure::Skeleton},
    {Figure::Piranha},
    {Figure::Mummy},
    {Figure::Monkey},
    {Figure::AlienLord},
    {Figure::Ghost},
    {Figure::GiantSpider},
    {Figure::Jiangshi},
    {Figure::Vampire},
    {Figure::FireFrog},
    {Figure::TunnelMan},
    {Figure::Jaws},
    {Figure::Scarab},
    {Figure::YetiKing},
    {Figure::Alien},
    {Figure::MagmaMan},
    {Figure::Vlad},
    {Figure::Scorpion},
    {Figure::Imp},
    {Figure::Devil},
    {Figure::Bee},
    {Figure::Anubis},
    {Figure::QueenBee},
    {Figure::Cell},
    {Figure::Cobra},
    {Figure::HangSpider},
    {Figure::GiantFrog},
    {Figure::Mammoth},
    {Figure::AlienTank},
    {Figure::TikiMan},
    {Figure::ScorpionFly},
    {Figure::Snail},
    {Figure::CrocMan},
    {Figure::GreenKnight},
    {Figure::WormEgg},
    {Figure::WormBaby},
    {Figure::AlienQueen},
    {Figure::BlackKnight},
    {Figure::GoldMonkey},
    {Figure::Damsel, Portrait::Succubus},
    {Figure::HorseHead},
    {Figure::OxFace},
    {Figure::Anubis2},
    {Figure::Player, Portrait::Olmec},
    {Figure::KingYama},
    {Figure::KingYamaHand},
    {Figure::Turret},
    {Figure::Critter},
};

Pose PortraitPose(Figure f) {
    switch (f) {
        case Figure::Bat:
        case Figure::Ufo:
        case Figure::Ghost:
        case Figure::Scarab:
        case Figure::Bee:
        case Figure::QueenBee:
        case Figure::Cell:
        case Figure::ScorpionFly:
        case Figure::Imp:
        case Figure::Fly:
            return Pose::Fly;
        case Figure::Piranha:
        case Figure::Fish:
        case Figure::Jaws:
            return Pose::Swim;
        case Figure::HangSpider:
            return Pose::Hang;
        case Figure::AlienQueen:
        case Figure::AlienQueenEye:
        case Figure::KingYamaHand:
        case Figure::WormEgg:
        case Figure::Turret:
            return Pose::Idle;
        default:
            return Pose::Stand;
    }
}

// The stone head as its own sheet paints it, shrunk into the cell.
void OlmecPortrait(Canvas& c, CellArea at) {
    const TextureFile head{"olmec.png", 512, 512, {{512, 512}}, ""};
    Canvas big(head.width, head.height);
    PaintStoneHead(head, big);
    const float scale = float(head.width) / at.w;
    for (int y = 0; y < int(at.h); ++y)
        for (int x = 0; x < int(at.w); ++x) {
            // The mean of the block of the big picture under the pixel.
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = int(y * scale); sy < int((y + 1) * scale); ++sy)
                for (int sx = int(x * scale); sx < int((x + 1) * scale); ++sx, ++n) {
                    const Color p = big.Get(sx, sy);
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            if (a <= 0.0f || n == 0) continue;
            c.Blend(int(at.x) + x, int(at.y) + y, Color{r / a, g / a, b / a, 1.0f}, a / float(n));
        }
}

void Vignette(Canvas& c, CellArea a, uint32_t seed) {
    const Vec2 m{a.x + a.w / 2, a.y + a.h / 2};
    c.Fill(
        {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
        [&](Vec2 p) {
            return SdBox(p, m, {a.w / 2 - 3, a.h / 2 - 3}, 10);
        },
        [&](Vec2 p, float d) {
            const float n = Fbm(seed, p.x / 20, p.y / 20, 3);
            Color col = Mix(Rgb(0xd0b888), Rgb(0xf0e0bc), n);
            return Mix(Darker(col, 0.35f), col, std::clamp(-d / 14.0f, 0.0f, 1.0f));
        });
}

// The item sheet's frame of each item entry, in the order of the item types
// from the rope pile (500) to Vlad's amulet (533): the journal's pictures and
// the deathmatch crate toggles draw frame = type - 500.
constexpr int kItemEntryFrames[] = {25, 24, 26, 45, 27, 28, 35, 36, 37, 34, 171, 79, 61, 56, 42, 40,  92,
                                    93, 29, 43, 30, 39, 38, 57, 68, 12, 83, 53,  32, 16, 47, 72, 111, 58};
constexpr int kCounterBoxFrame = 48, kSavingFrame = 49, kShadowFrame = 50;

void ItemJournalCell(Canvas& c, int cell) {
    const CellArea a{float((cell % 16) * 128), float((cell / 16) * 128), 128, 128};
    const Vec2 m{a.x + 64, a.y + 64};
    c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
    if (cell < int(std::size(kItemEntryFrames))) {
        Vignette(c, a, 500u + uint32_t(cell));
        c.ResetClip();
        PaintItemCell(c, {a.x + 8, a.y + 6, 112, 112}, kItemEntryFrames[cell]);
        return;
    }
    if (cell == kCounterBoxFrame) {  // the box behind a page's counts
        c.Fill(
            {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
            [&](Vec2 p) {
                return SdBox(p, m, {58, 40}, 8);
            },
            [&](Vec2 p, float d) {
                if (d > -3) return Rgb(0x4a3420);
                const float n = Fbm(61u, p.x / 16, p.y / 16, 3);
                return Mix(Rgb(0xe4d2a4), Rgb(0xf4e8c8), n);
            });
    } else if (cell == kSavingFrame) {  // the saving notice: the journal and its quill
        RoundBox(c, m + Vec2{4, 4}, {30, 38}, 4, Rgb(0xe8dcc0), 3.0f);
        RoundBox(c, m, {30, 38}, 5, Rgb(0x7a3e22), 3.5f);
        Line(c, m + Vec2{-20, -36}, m + Vec2{-20, 36}, 3.0f, Rgb(0x4e2414));
        Ball(c, m + Vec2{5, -4}, 12, Rgb(0xe0b048), 2.0f);
        Taper(c, m + Vec2{44, -48}, m + Vec2{14, 14}, 9, 1.5f, Rgb(0xf8f8f0), 2.0f);
    } else if (cell == kShadowFrame) {  // the shadow under a figure of the character selection
        c.Fill(
            {int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
            [&](Vec2 p) {
                return SdEllipse(p, m + Vec2{0, 20}, {50, 14}) - 6;
            },
            [&](Vec2, float d) { return Rgb(0x000000, 0.55f * std::clamp(-d / 12.0f, 0.0f, 1.0f)); });
    }
    c.ResetClip();
}

// The rescue characters past the bestiary, as the settings' choice, the
// journal and the kill icons show them: the male and the dog (with the sloth
// the dog turns into), and the random choice as the three it picks from.
constexpr int kRandomSlothFrame = 59, kSlothFrame = 60, kRandomFrame = 61, kMaleFrame = 62, kDogFrame = 63;

bool RescueCell(Canvas& c, int cell, CellArea a, CellArea inner) {
    auto paint = [&](const char* sheet, CellArea at) {
        c.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        PaintCreature(c, sheet, Figure::Damsel, Pose::Stand, 0, 1, at);
        c.ResetClip();
    };
    switch (cell) {
        case kMaleFrame:
            paint("monsters3.png", inner);
            return true;
        case kDogFrame:
            paint("monstersbig3.png", inner);
            return true;
        case kSlothFrame:
            paint("items.png", inner);
            return true;
        case kRandomFrame:
        case kRandomSlothFrame: {
            const char* sheets[3] = {"monsters.png", "monsters3.png",
                                     cell == kRandomFrame ? "monstersbig3.png" : "items.png"};
            for (int k = 0; k < 3; ++k) paint(sheets[k], {a.x - 22 + 36.0f * k, a.y + 18, 100, 100});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

void PaintJournalSheet(const TextureFile& file, Canvas& canvas) {
    const bool monsters = file.name == "journalmons.png";
    const int cols = file.width / 128, rows = file.height / 128;
    if (!monsters) {
        for (int cell = 0; cell < cols * rows; ++cell) ItemJournalCell(canvas, cell);
        return;
    }
    for (int cell = 0; cell < cols * rows; ++cell) {
        const bool rescue = cell >= kRandomSlothFrame && cell <= kDogFrame;
        if (!rescue && cell >= int(std::size(kBestiary))) continue;  // no creature of that number
        const CellArea a{float((cell % cols) * 128), float((cell / cols) * 128), 128, 128};
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        Vignette(canvas, a, 500u + uint32_t(cell));
        canvas.ResetClip();
        const CellArea inner{a.x + 8, a.y + 6, 112, 112};
        if (RescueCell(canvas, cell, a, inner)) continue;
        const BestiaryCell& b = kBestiary[cell];
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        if (b.portrait == Portrait::Succubus)
            PaintCreature(canvas, "monsters.png", Figure::Damsel, Pose::Attack, 0, 2, inner);
        else if (b.portrait == Portrait::Olmec)
            OlmecPortrait(canvas, inner);
        else
            PaintCreature(canvas, b.figure == Figure::Player ? "char_orange.png" : "monsters.png", b.figure,
                          PortraitPose(b.figure), 0, 1, inner);
        canvas.ResetClip();
    }
}

// The tunnel digger as his dialogue shows him: the whole figure, large, on a
// clear ground, so he stands beside his words over the room.
void PaintTunnelGuy(const TextureFile& file, Canvas& canvas) {
    const float w = float(file.width), h = float(file.height);
    const CellArea figure{w * 0.2f, h * 0.12f, w * 0.6f, h * 0.6f};
    PaintCreature(canvas, "monsters.png", Figure::TunnelMan, PortraitPose(Figure::TunnelMan), 0, 1, figure);
}

// The how-to-play pictures, one a page: the explorer doing what the page
// tells, kept to the left edge of the frame, where the page's words do not
// run, on a clear ground.
namespace {

// Pieces of the tutorial's pictures, in a 512-pixel cell on its card of framed
// parchment (PaintNoteCard): the ground, stone blocks and the
// explorer and the others in the poses the notes tell of.
constexpr float kFloor = 392.0f;  // the top of the ground, in the cell
const Color kStone = Rgb(0x8c7c66), kRopeBrown = Rgb(0x8a5a2a);

void Ground(Canvas& c, Vec2 o, float from, float to) {
    RoundBox(c, o + Vec2{(from + to) / 2, kFloor + 26}, {(to - from) / 2, 26}, 6, kStone, 3.0f);
    for (float x = from + 40; x < to - 20; x += 70)
        Line(c, o + Vec2{x, kFloor + 8}, o + Vec2{x + 14, kFloor + 40}, 1.5f, Ink(0.45f));
}

void Block(Canvas& c, Vec2 centre, float half) {
    RoundBox(c, centre, {half, half}, 5, Lighter(kStone, 0.1f), 3.0f);
    Line(c, centre + Vec2{-half * 0.5f, -half * 0.2f}, centre + Vec2{half * 0.1f, half * 0.4f}, 1.5f,
         Ink(0.4f));
}

// A figure standing on the ground: its box's bottom on the floor line.
void Stand(Canvas& c, Vec2 o, const char* sheet, Figure f, Pose pose, float x, float size,
           float lift = 0.0f) {
    PaintCreature(c, sheet, f, pose, 0, 1, {o.x + x, o.y + kFloor - size - lift, size, size});
}

void Explorer(Canvas& c, Vec2 o, Pose pose, float x, float size = 180.0f, float lift = 0.0f) {
    Stand(c, o, "char_orange.png", Figure::Player, pose, x, size, lift);
}

void Item(Canvas& c, Vec2 o, int frame, float x, float y, float size) {
    PaintItemCell(c, {o.x + x, o.y + y, size, size}, frame);
}

// A flight path: dots along a parabola from a to b, rising by height.
void Arc(Canvas& c, Vec2 a, Vec2 b, float height) {
    for (int i = 1; i < 10; ++i) {
        const float t = float(i) / 10.0f;
        const Vec2 p = a + (b - a) * t + Vec2{0, -4.0f * height * t * (1.0f - t)};
        Dot(c, p, 4.0f, Ink(0.55f));
    }
}

void Rope(Canvas& c, Vec2 top, Vec2 bottom) {
    Line(c, top, bottom, 4.5f, kRopeBrown);
    for (float y = top.y + 30; y < bottom.y; y += 46) Dot(c, {top.x, y}, 6.0f, Darker(kRopeBrown, 0.3f));
    Poly(c, {top + Vec2{-14, 4}, top + Vec2{0, -14}, top + Vec2{14, 4}}, Rgb(0x707880), 2.0f);
}

void Ladder(Canvas& c, Vec2 o, float x, float top) {
    for (float side : {-22.0f, 22.0f})
        Line(c, o + Vec2{x + side, top}, o + Vec2{x + side, kFloor}, 4.0f, kRopeBrown);
    for (float y = top + 20; y < kFloor; y += 34)
        Line(c, o + Vec2{x - 22, y}, o + Vec2{x + 22, y}, 3.5f, kRopeBrown);
}

void Note(Canvas& c, Vec2 o, int note) {
    switch (note) {
        case 0:  // run and jump
            Ground(c, o, 70, 442);
            Arc(c, o + Vec2{110, kFloor - 20}, o + Vec2{410, kFloor - 20}, 230);
            Explorer(c, o, Pose::Rise, 170, 170, 130);
            for (float y : {-120.0f, -90.0f, -60.0f})
                Line(c, o + Vec2{120, kFloor + y - 80}, o + Vec2{165, kFloor + y - 80}, 2.5f, Ink(0.4f));
            break;
        case 1:  // ledges, ladders
            Ground(c, o, 70, 442);
            for (float y : {kFloor - 40, kFloor - 120, kFloor - 200}) Block(c, o + Vec2{402, y}, 40);
            Block(c, o + Vec2{322, kFloor - 200}, 40);
            Ladder(c, o, 120, 150);
            Explorer(c, o, Pose::Hang, 170, 170, 140);
            break;
        case 2:  // the whip
            Ground(c, o, 70, 442);
            Explorer(c, o, Pose::Whip, 90, 190);
            Stand(c, o, "monsters.png", Figure::Snake, Pose::Stand, 300, 120);
            for (float a : {-0.6f, 0.0f, 0.6f})
                Line(c, o + Vec2{300, kFloor - 70} + Polar({0, 0}, 3.1416f + a, 18),
                     o + Vec2{300, kFloor - 70} + Polar({0, 0}, 3.1416f + a, 40), 2.5f, Ink(0.5f));
            break;
        case 3:  // pick up and throw
            Ground(c, o, 70, 442);
            Explorer(c, o, Pose::Throw, 80, 180);
            Arc(c, o + Vec2{220, kFloor - 140}, o + Vec2{420, kFloor - 40}, 90);
            Item(c, o, 14, 250, 100, 140);
            Item(c, o, 21, 320, kFloor - 104, 130);
            break;
        case 4:  // bombs
            Ground(c, o, 70, 442);
            Explorer(c, o, Pose::Crouch, 80, 170);
            // The bomb set down, its fuse lit (the item's fuse tip lies at 53, 28 of its 80).
            Item(c, o, 80, 230, kFloor - 134, 170);
            Glow(c, o + Vec2{230 + 53 * 170 / 80.0f, kFloor - 134 + 28 * 170 / 80.0f}, 34,
                 Rgb(0xffc040, 0.8f));
            break;
        case 5:  // ropes
            Ground(c, o, 70, 442);
            Rope(c, o + Vec2{300, 96}, o + Vec2{300, kFloor});
            Explorer(c, o, Pose::RopeClimb, 210, 180, 110);
            break;
        case 6:  // hearts
            Ground(c, o, 70, 442);
            for (int i = 0; i < 3; ++i) Item(c, o, 196, 120 + i * 96, 90, 84);
            Explorer(c, o, Pose::Stand, 170, 180);
            break;
        case 7:  // an arrow trap emptied with a rock
            Ground(c, o, 70, 442);
            Block(c, o + Vec2{402, kFloor - 40}, 40);
            Block(c, o + Vec2{402, kFloor - 120}, 40);
            // The trap's slot, the arrow it shot at the rock, the rock's flight past it.
            RoundBox(c, o + Vec2{364, kFloor - 120}, {6, 12}, 3, Ink(0.9f), 0);
            Line(c, o + Vec2{250, kFloor - 120}, o + Vec2{330, kFloor - 120}, 3.0f, Rgb(0x5a4a3a));
            Poly(c, {o + Vec2{236, kFloor - 120}, o + Vec2{256, kFloor - 131}, o + Vec2{256, kFloor - 109}},
                 Rgb(0x707880), 2.0f);
            Arc(c, o + Vec2{200, kFloor - 130}, o + Vec2{350, kFloor - 20}, 110);
            Item(c, o, 14, 232, kFloor - 270, 110);
            Explorer(c, o, Pose::Throw, 60, 170);
            break;
        case 8:  // shops
            Ground(c, o, 70, 442);
            RoundBox(c, o + Vec2{256, kFloor - 40}, {70, 40}, 4, Rgb(0xa0703e), 3.0f);
            Item(c, o, 40, 206, kFloor - 150, 100);
            Stand(c, o, "monsters.png", Figure::Shopkeeper, Pose::Stand, 300, 190);
            Explorer(c, o, Pose::Stand, 70, 170);
            break;
        case 9:  // rescue
            Ground(c, o, 70, 442);
            Explorer(c, o, Pose::Walk, 110, 180);
            Stand(c, o, "monsters.png", Figure::Damsel, Pose::Stand, 260, 170);
            Item(c, o, 196, 216, 96, 80);
            break;
        case 10: {  // the journal
            const Vec2 m = o + Vec2{256, 230};
            Poly(c, {m + Vec2{-150, -90}, m + Vec2{0, -70}, m + Vec2{0, 110}, m + Vec2{-150, 90}},
                 Rgb(0xf4e8c8), 3.0f);
            Poly(c, {m + Vec2{150, -90}, m + Vec2{0, -70}, m + Vec2{0, 110}, m + Vec2{150, 90}},
                 Rgb(0xf4e8c8), 3.0f);
            for (int i = 0; i < 6; ++i) {
                const float y = -50.0f + 26.0f * i;
                Line(c, m + Vec2{-130, y}, m + Vec2{-20, y + 14}, 2.0f, Ink(0.45f));
                Line(c, m + Vec2{20, y + 14}, m + Vec2{130, y}, 2.0f, Ink(0.45f));
            }
            Taper(c, m + Vec2{170, -130}, m + Vec2{60, 20}, 9, 1.5f, Rgb(0xf8f8f0), 2.0f);
            break;
        }
        case 11: {  // the camp's doors
            Ground(c, o, 70, 442);
            const Vec2 d = o + Vec2{340, kFloor - 110};
            RoundBox(c, d, {84, 110}, 40, kStone, 3.0f);
            RoundBox(c, d + Vec2{0, 14}, {56, 96}, 34, Rgb(0x201810), 0);
            Explorer(c, o, Pose::EnterDoor, 70, 180);
            break;
        }
        case 12:  // the tunnel digger
            Ground(c, o, 70, 442);
            Stand(c, o, "monsters.png", Figure::TunnelMan, Pose::Stand, 280, 190);
            Item(c, o, 9, 170, kFloor - 100, 130);
            Item(c, o, 11, 200, kFloor - 70, 90);
            Explorer(c, o, Pose::Stand, 40, 170);
            break;
        case 13:  // friends, the ghost and the coffin
            Ground(c, o, 70, 442);
            RoundBox(c, o + Vec2{330, kFloor - 50}, {86, 50}, 8, Rgb(0x7a4a2a), 3.0f);
            Line(c, o + Vec2{330, kFloor - 84}, o + Vec2{330, kFloor - 16}, 4.0f, Rgb(0xe0c080));
            Line(c, o + Vec2{306, kFloor - 60}, o + Vec2{354, kFloor - 60}, 4.0f, Rgb(0xe0c080));
            PaintCreature(c, "monsters.png", Figure::Ghost, Pose::Fly, 0, 1, {o.x + 250, o.y + 90, 150, 150});
            Explorer(c, o, Pose::Wave, 70, 180);
            break;
        default:
            break;
    }
}

}  // namespace

// The tutorial's note pictures, seven a sheet: on each cell's card of framed
// parchment the explorer doing what its note tells (running jumps, ledges and
// ladders, the whip, throwing, bombs, ropes, hearts, an arrow trap, a shop, a
// rescue, the journal, the camp's doors, the tunnel digger, a friend's coffin).
// The how-to-play pages' pictures, a 512-pixel cell each. The page's text
// runs over all but the cell's left edge, so each picture is a column there:
// the explorer on a block of ground, running, whipping a snake, throwing a
// rock, or climbing a rope.
void PaintHowToPlay(const TextureFile& file, Canvas& canvas) {
    const Pose poses[4] = {Pose::Run, Pose::Whip, Pose::Throw, Pose::RopeClimb};
    const int cols = std::max(1, file.width / 512);
    for (int page = 0; page < 4; ++page) {
        const Vec2 o{float((page % cols) * 512), float((page / cols) * 512)};
        canvas.SetClip({int(o.x), int(o.y), int(o.x + 512), int(o.y + 512)});
        Ground(canvas, o, 4, 128);
        switch (page) {
            case 0:  // run and jump: a stone block ahead to jump on
                Block(canvas, o + Vec2{66, 148}, 40);
                for (float y : {-150.0f, -120.0f, -90.0f})
                    Line(canvas, o + Vec2{4, kFloor + y}, o + Vec2{30, kFloor + y}, 2.5f, Ink(0.4f));
                Explorer(canvas, o, Pose::Run, 2, 132);
                break;
            case 1:  // the whip: a snake coiled on the block above
                Block(canvas, o + Vec2{66, 188}, 40);
                Stand(canvas, o, "monsters.png", Figure::Snake, Pose::Stand, 24, 90, kFloor - 148);
                Explorer(canvas, o, Pose::Whip, 2, 132);
                break;
            case 2:  // throwing: the rock's flight up and over
                Arc(canvas, o + Vec2{90, kFloor - 100}, o + Vec2{110, 110}, 30);
                Item(canvas, o, 21, 40, 100, 90);
                Explorer(canvas, o, Pose::Throw, 2, 132);
                break;
            default:  // ropes
                Rope(canvas, o + Vec2{66, 40}, o + Vec2{66, kFloor});
                Explorer(canvas, o, Pose::RopeClimb, 2, 132, 120);
                break;
        }
        canvas.ResetClip();
    }
}

void PaintTutorialPictures(const TextureFile& file, Canvas& canvas) {
    const int first = file.name == "tutorialpics2.png" ? 7 : 0;
    const int cols = std::max(1, file.width / 512);
    for (int cell = 0; cell < 7; ++cell) {
        const Vec2 o{float((cell % cols) * 512), float((cell / cols) * 512)};
        PaintNoteCard(canvas, o);
        canvas.SetClip({int(o.x) + 40, int(o.y) + 40, int(o.x) + 472, int(o.y) + 472});
        Note(canvas, o, first + cell);
        canvas.ResetClip();
    }
}

}  // namespace datagen
