// The journal's portrait sheets: one creature or item per 128-pixel cell on a
// vignette of aged paper, in the order of the bestiary and the item list.
#include <cmath>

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

}  // namespace

void PaintJournalSheet(const TextureFile& file, Canvas& canvas) {
    const bool monsters = file.name == "journalmons.png";
    const int cols = file.width / 128, rows = file.height / 128;
    for (int cell = 0; cell < cols * rows; ++cell) {
        const CellArea a{float((cell % cols) * 128), float((cell / cols) * 128), 128, 128};
        canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
        Vignette(canvas, a, 500u + uint32_t(cell));
        canvas.ResetClip();
        const CellArea inner{a.x + 8, a.y + 6, 112, 112};
        if (monsters) {
            const int count = int(sizeof kBestiary / sizeof kBestiary[0]);
            const Figure f = kBestiary[cell % count];
            const std::string sheet = f == Figure::Player ? "char_orange.png" : "monsters.png";
            canvas.SetClip({int(a.x), int(a.y), int(a.x + a.w), int(a.y + a.h)});
            PaintCreature(canvas, sheet, f, PortraitPose(f), 0, 1, inner);
            canvas.ResetClip();
        } else {
            PaintItemPortrait(canvas, inner, cell);
        }
    }
}

}  // namespace datagen
