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
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

// The bestiary in the order of the creature types.
const Figure kBestiary[] = {
    Figure::Snake,        Figure::Spider,     Figure::Bat,
    Figure::Caveman,      Figure::Damsel,     Figure::Shopkeeper,
    Figure::Frog,         Figure::Mantrap,    Figure::Yeti,
    Figure::Ufo,          Figure::Hawkman,    Figure::Skeleton,
    Figure::Piranha,      Figure::Mummy,      Figure::Monkey,
    Figure::AlienLord,    Figure::Ghost,      Figure::GiantSpider,
    Figure::Jiangshi,     Figure::Vampire,    Figure::FireFrog,
    Figure::TunnelMan,    Figure::Jaws,       Figure::Scarab,
    Figure::YetiKing,     Figure::Alien,      Figure::MagmaMan,
    Figure::Vlad,         Figure::Scorpion,   Figure::Imp,
    Figure::Devil,        Figure::Bee,        Figure::Anubis,
    Figure::QueenBee,     Figure::Cell,       Figure::Cobra,
    Figure::HangSpider,   Figure::GiantFrog,  Figure::Mammoth,
    Figure::AlienTank,    Figure::TikiMan,    Figure::ScorpionFly,
    Figure::Snail,        Figure::CrocMan,    Figure::GreenKnight,
    Figure::WormEgg,      Figure::WormBaby,   Figure::AlienQueen,
    Figure::BlackKnight,  Figure::GoldMonkey, Figure::HorseHead,
    Figure::OxFace,       Figure::KingYama,   Figure::Anubis2,
    Figure::Penguin,      Figure::Fish,       Figure::Critter,
    Figure::CritterB,     Figure::Turret,     Figure::AlienQueenEye,
    Figure::KingYamaHand, Figure::Player,     Figure::CutsceneWalker,
    Figure::Fly,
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
constexpr int kItemEntryFrames[] = {25, 24, 26, 45, 27, 28, 35, 36, 37, 34,  171, 79,  61, 56, 42, 40, 92,
                                    93, 29, 43, 30, 39, 38, 57, 68, 12, 83, 53, 32, 16, 47, 72, 111, 58};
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
        c.Fill({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
               [&](Vec2 p) { return SdBox(p, m, {58, 40}, 8); },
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
        c.Fill({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)},
               [&](Vec2 p) { return SdEllipse(p, m + Vec2{0, 20}, {50, 14}) - 6; },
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
            for (int k = 0; k < 3; ++k)
                paint(sheets[k], {a.x - 22 + 36.0f * k, a.y + 18, 100, 100});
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
        const CellArea a{float((cell % cols) * 128), float((cell / cols) * 128), 128, 128};
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        Vignette(canvas, a, 500u + uint32_t(cell));
        canvas.ResetClip();
        const CellArea inner{a.x + 8, a.y + 6, 112, 112};
        if (RescueCell(canvas, cell, a, inner)) continue;
        const int count = int(sizeof kBestiary / sizeof kBestiary[0]);
        const Figure f = kBestiary[cell % count];
        const std::string sheet = f == Figure::Player ? "char_orange.png" : "monsters.png";
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        PaintCreature(canvas, sheet, f, PortraitPose(f), 0, 1, inner);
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
void PaintHowToPlay(const TextureFile& file, Canvas& canvas) {
    const Pose poses[4] = {Pose::Run, Pose::Whip, Pose::Throw, Pose::RopeClimb};
    const int cols = std::max(1, file.width / 512);
    for (int page = 0; page < 4; ++page) {
        const float x0 = float((page % cols) * 512), y0 = float((page / cols) * 512);
        canvas.SetClip({int(x0), int(y0), int(x0 + 512), int(y0 + 512)});
        PaintCreature(canvas, "char_orange.png", Figure::Player, poses[page], 1, 4, {x0 + 2, y0 + 150, 132, 200});
        canvas.ResetClip();
    }
}

}  // namespace datagen

