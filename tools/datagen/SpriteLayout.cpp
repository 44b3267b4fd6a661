// The placement table: every animation group with its figure, its strips of
// frames, its animations and the sheets it is drawn from. Cells are allocated in
// a fixed order (groups drawn on several sheets first) at the lowest base that is
// free on all of the group's sheets, in pixels, so that grids of different cell
// sizes on one file never overlap, and fixed item frames are kept clear.
#include "tools/datagen/SpriteLayout.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/TextureTable.h"
#include "tools/datagen/CellUses.h"

namespace datagen {

namespace {

using P = Pose;

// Sheets.
const SheetRef kMonsters{"monsters.png", 80, 80};
const SheetRef kMonsters2{"monsters2.png", 80, 80};
const SheetRef kMonsters3{"monsters3.png", 80, 80};
const SheetRef kMonsters4{"monsters4.png", 80, 80};
const SheetRef kMonsters5{"monsters5.png", 80, 80};
const SheetRef kBig{"monstersbig.png", 160, 160};
const SheetRef kBig2{"monstersbig2.png", 160, 160};
const SheetRef kBig3{"monstersbig3.png", 160, 160};
const SheetRef kBig3Small{"monstersbig3.png", 80, 80};
const SheetRef kBig4Huge{"monstersbig4.png", 320, 320};
const SheetRef kBig4{"monstersbig4.png", 160, 160};
const SheetRef kBig5{"monstersbig5.png", 160, 160};
const SheetRef kBig5Small{"monstersbig5.png", 80, 80};
const SheetRef kBig6{"monstersbig6.png", 160, 160};
const SheetRef kItems{"items.png", 80, 80};
const SheetRef kEffects{"effects.png", 64, 64};
const SheetRef kExplosion{"explosion.jpg", 128, 128};
const SheetRef kShotgunBlast{"shotgunblast.jpg", 64, 64};

bool IsOneShot(Pose pose) {
    switch (pose) {
        case P::Throw:
        case P::Attack:
        case P::Whip:
        case P::EnterDoor:
        case P::TurnToHang:
        case P::CrouchDown:
        case P::StandUp:
        case P::StartLookUp:
        case P::StopLookUp:
        case P::Dead:
        case P::Burst:
        case P::Swing:
        case P::Special:
            return true;
        default:
            return false;
    }
}

int TicksOf(Pose pose) {
    switch (pose) {
        case P::Walk:
        case P::Crawl:
        case P::Climb:
        case P::RopeClimb:
        case P::Push:
            return 5;
        case P::Run:
        case P::Fly:
        case P::Flap:
        case P::Swim:
            return 4;
        case P::Attack:
        case P::Throw:
        case P::Jump:
            return 4;
        case P::Whip:
        case P::Swing:
            return 3;
        case P::Burst:
        case P::Spin:
            return 2;
        case P::Stunned:
        case P::Tumble:
        case P::Cheer:
        case P::Dejected:
        case P::Ghost:
            return 6;
        default:
            return 8;
    }
}

// Animation indices of monsters with a shared meaning, and the poses that can
// show them, best first.
struct StandardIndex {
    int index;
    std::vector<Pose> poses;
};
const std::vector<StandardIndex>& StandardIndices() {
    static const std::vector<StandardIndex> kTable = {
        {0, {P::Stand, P::Idle, P::Fly, P::Swim}},
        {1, {P::Walk, P::Run, P::Fly, P::Swim, P::Crawl}},
        {2, {P::Rise, P::Jump, P::Fly}},
        {3, {P::Fall, P::Jump, P::Fly}},
        {4, {P::Special, P::Attack}},
        {5, {P::Special, P::Attack}},
        {6, {P::Crouch, P::Jump, P::Attack}},
        {7, {P::Crawl, P::Walk, P::Special}},
        {8, {P::Throw, P::Attack}},
        {9, {P::Stunned}},
        {10, {P::Dead, P::Stunned}},
        {12, {P::Hang, P::Idle, P::Stand}},
        {13, {P::Tumble, P::Stunned}},
        {14, {P::Tumble, P::Stunned}},
        {15, {P::Stunned}},
        {16, {P::Carried, P::Stunned}},
        {17, {P::Attack, P::Throw}},
        {18, {P::Special, P::Attack}},
        {20, {P::Fly, P::Swim, P::Walk}},
        {21, {P::EnterDoor, P::Special, P::Attack}},
        {27, {P::Special, P::Attack}},
        {28, {P::Attack, P::Special}},
        {29, {P::Special, P::Attack}},
        {33, {P::Special, P::Attack}},
    };
    return kTable;
}

// Animations chosen by pose for every standard index; the rest show strip 0.
std::vector<AnimDef> StandardAnims(const Rig& rig) {
    std::vector<AnimDef> anims;
    for (const StandardIndex& s : StandardIndices()) {
        int chosen = -1;
        for (Pose pose : s.poses) {
            for (size_t i = 0; i < rig.strips.size() && chosen < 0; ++i)
                if (rig.strips[i].pose == pose) chosen = int(i);
            if (chosen >= 0) break;
        }
        if (chosen < 0) continue;
        const Pose pose = rig.strips[chosen].pose;
        anims.push_back({s.index, chosen, TicksOf(pose), IsOneShot(pose) ? Loop::HoldLast : Loop::ToFirst});
    }
    return anims;
}

GroupArt Monster(AnimationGroup group, Figure figure, std::vector<Strip> strips,
                 std::vector<SheetRef> sheets) {
    GroupArt g{group, Rig{figure, std::move(strips)}, {}, std::move(sheets)};
    g.anims = StandardAnims(g.rig);
    return g;
}

// A two-legged walker: stand, walk, jump, fall, stunned, attack, carried.
std::vector<Strip> Walker(int walk = 6, int attack = 3) {
    return {{P::Stand, 1},   {P::Walk, walk},     {P::Jump, 1},   {P::Fall, 1},
            {P::Stunned, 2}, {P::Attack, attack}, {P::Carried, 1}};
}

// The player: indices with a fixed meaning to the player code, in strip order.
GroupArt PlayerGroup() {
    const std::vector<Strip> strips = {
        {P::Stand, 1},      {P::Run, 8},        {P::Rise, 2},      {P::Fall, 2},        {P::ClimbStill, 1},
        {P::Climb, 6},      {P::Crouch, 1},     {P::Crawl, 6},     {P::Throw, 4},       {P::Stunned, 2},
        {P::LookUp, 1},     {P::Hang, 1},       {P::Tumble, 4},    {P::Whip, 6},        {P::Teeter, 4},
        {P::TurnToHang, 5}, {P::RopeStill, 1},  {P::EnterDoor, 4}, {P::Wave, 4},        {P::RopeClimb, 6},
        {P::RopeSlide, 2},  {P::CrouchDown, 3}, {P::StandUp, 3},   {P::StartLookUp, 2}, {P::StopLookUp, 2},
        {P::Push, 6},       {P::Ghost, 4},      {P::Cheer, 4},     {P::Dejected, 4},    {P::Dead, 1},
    };
    GroupArt g{ANIM_PLAYER, Rig{Figure::Player, strips}, {}, {}};
    auto a = [&](int index, int strip, int ticks = -1, int loopOverride = -1) {
        const Pose pose = strips[strip].pose;
        Loop loop = IsOneShot(pose) ? Loop::HoldLast : Loop::ToFirst;
        if (loopOverride >= 0) loop = Loop(loopOverride);
        g.anims.push_back({index, strip, ticks > 0 ? ticks : TicksOf(pose), loop});
    };
    a(0, 0);
    a(1, 1);
    a(2, 2);
    a(3, 3);
    a(4, 4);
    a(5, 5);
    a(6, 6);
    a(7, 7);
    a(8, 8, 3);
    a(9, 9);
    a(10, 29);
    a(11, 10);
    a(12, 11);
    a(13, 12);
    a(14, 12);
    a(15, 12);
    a(16, 12);
    a(17, 13, 3);  // six frames: the whip reaches out from the sixth
    a(18, 14);
    a(19, 15, 3);
    a(20, 16);
    a(21, 17, 6);
    a(22, 18);
    a(23, 19);
    a(24, 20);
    a(25, 21, 3);
    a(26, 22, 3);
    a(27, 23, 3);
    a(28, 24, 3);
    a(29, 25);
    a(30, 26);
    a(31, 26);
    a(32, 27);
    a(33, 28);
    a(34, 26);
    return g;
}

// A swung tool: idle, and the swing in step with the player's whip animation
// (four frames raised behind, the fifth overhead, the sixth reaching forward).
// The holder plays animation 1 of a machete or mattock for the swing; a whip
// lives only for its swing and keeps the animation it is born with, so its
// animation 0 is the swing itself.
GroupArt Swung(AnimationGroup group, Figure figure, bool whip = false) {
    GroupArt g{group, Rig{figure, {{P::Idle, 1}, {P::Swing, 6}}}, {}, {kItems}};
    g.anims = {{0, whip ? 1 : 0, whip ? 3 : 8, whip ? Loop::HoldLast : Loop::ToFirst},
               {1, 1, 3, Loop::HoldLast},
               {17, 1, 3, Loop::HoldLast}};
    return g;
}

// A machete or mattock: at rest (animation 0, which a swing ends in and a
// carried tool starts the next level in) it shows the item sheet's cell it is
// born showing, so that it looks the same before and after a swing.
GroupArt Tool(AnimationGroup group, Figure figure, int restCell) {
    GroupArt g = Swung(group, figure);
    g.anims[0].cell = restCell;
    return g;
}
constexpr int kMacheteCell = 61;
constexpr int kMattockCell = 171;

// A worn cape or wings: animation 3 flaps while falling, 4 hangs at rest.
GroupArt Worn(AnimationGroup group, Figure figure) {
    GroupArt g{group, Rig{figure, {{P::Idle, 1}, {P::Flap, 4}, {P::Fly, 2}}}, {}, {kItems}};
    g.anims = {{0, 0, 8, Loop::ToFirst},
               {1, 2, 4, Loop::ToFirst},
               {2, 1, 4, Loop::ToFirst},
               {3, 1, 4, Loop::ToFirst},
               {4, 0, 8, Loop::ToFirst}};
    return g;
}

// The rescue character and the succubus who dresses as one: the succubus owns
// the cells, on all four sheets a rescue character can be drawn from, and each
// rescue group uses them with the last strip (her true shape) left out.
std::vector<Strip> RescueStrips() {
    return {{P::Stand, 1},   {P::Walk, 6},    {P::Jump, 1},   {P::Fall, 1},      {P::Stunned, 2},
            {P::Carried, 1}, {P::Special, 2}, {P::Crouch, 1}, {P::EnterDoor, 1}, {P::Attack, 2}};
}

GroupArt Rescue(AnimationGroup group, std::vector<SheetRef> sheets, bool succubus) {
    GroupArt g{group, Rig{Figure::Damsel, RescueStrips()}, {}, std::move(sheets)};
    Rig visible = g.rig;
    if (!succubus) visible.strips.pop_back();
    g.anims = StandardAnims(visible);
    if (!succubus) g.sharesCellsOf = ANIM_SUCCUBUS;
    return g;
}

std::vector<GroupArt> BuildGroups() {
    std::vector<GroupArt> g;
    g.push_back(PlayerGroup());
    // Drawn on several sheets: placed first, at cells free on all of them.
    g.push_back(Rescue(ANIM_SUCCUBUS, {kMonsters, kMonsters3, kBig3Small, kItems}, true));
    g.push_back(Rescue(ANIM_DAMSEL, {kMonsters}, false));
    g.push_back(Rescue(ANIM_DAMSEL_MALE, {kMonsters3}, false));
    g.push_back(Rescue(ANIM_DAMSEL_DOG, {kBig3Small}, false));
    g.push_back(Rescue(ANIM_SLOTH, {kItems}, false));
    g.push_back(Monster(ANIM_CRITTER, Figure::Critter, {{P::Stand, 1}, {P::Walk, 3}, {P::Jump, 1}},
                        {kMonsters5, kMonsters, kMonsters2}));
    g.push_back(Monster(ANIM_CRITTER_B, Figure::CritterB, {{P::Stand, 1}, {P::Walk, 3}, {P::Jump, 1}},
                        {kMonsters3, kMonsters5}));
    g.push_back(
        Monster(ANIM_GOLDMONKEY, Figure::GoldMonkey,
                {{P::Stand, 1}, {P::Walk, 4}, {P::Jump, 1}, {P::Hang, 1}, {P::Stunned, 2}, {P::Attack, 2}},
                {kMonsters2, kBig5Small}));
    {
        GroupArt e{ANIM_EXPLOSION, Rig{Figure::Explosion, {{P::Burst, 16}}}, {}, {kExplosion, kShotgunBlast}};
        e.anims = {{0, 0, 2, Loop::HoldLast}};
        g.push_back(e);
    }
    // One sheet each.
    g.push_back(Monster(ANIM_SNAKE, Figure::Snake,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Stunned, 2}, {P::Attack, 3}}, {kMonsters}));
    g.push_back(
        Monster(ANIM_SPIDER, Figure::Spider,
                {{P::Stand, 1}, {P::Hang, 1}, {P::Jump, 2}, {P::Crouch, 1}, {P::Stunned, 2}, {P::Attack, 2}},
                {kMonsters}));
    g.push_back(Monster(ANIM_CAVEMAN, Figure::Caveman, Walker(6, 2), {kMonsters}));
    g.push_back(Monster(ANIM_SHOPKEEPER, Figure::Shopkeeper,
                        {{P::Stand, 1},
                         {P::Walk, 6},
                         {P::Jump, 1},
                         {P::Fall, 1},
                         {P::Stunned, 2},
                         {P::Throw, 2},
                         {P::Attack, 2},
                         {P::Carried, 1}},
                        {kMonsters}));
    g.push_back(Monster(ANIM_SKELETON, Figure::Skeleton,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Stunned, 2}, {P::Special, 3}, {P::Attack, 2}},
                        {kMonsters}));
    g.push_back(Monster(ANIM_BAT, Figure::Bat, {{P::Hang, 1}, {P::Fly, 3}, {P::Stunned, 2}}, {kMonsters3}));
    g.push_back(Monster(ANIM_FROG, Figure::Frog,
                        {{P::Stand, 1}, {P::Jump, 2}, {P::Crouch, 1}, {P::Stunned, 2}}, {kMonsters2}));
    g.push_back(Monster(ANIM_MANTRAP, Figure::Mantrap,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 3}, {P::Stunned, 2}, {P::Special, 2}},
                        {kMonsters2}));
    g.push_back(Monster(ANIM_YETI, Figure::Yeti, Walker(6, 3), {kMonsters2}));
    g.push_back(Monster(ANIM_UFO, Figure::Ufo, {{P::Fly, 4}, {P::Attack, 2}, {P::Stunned, 2}}, {kMonsters2}));
    g.push_back(Monster(ANIM_HAWKMAN, Figure::Hawkman, Walker(6, 3), {kMonsters2}));
    {
        GroupArt f{ANIM_JETPACK_FLAME, Rig{Figure::JetpackFlame, {{P::Burst, 2}}}, {}, {kEffects}};
        f.anims = {{0, 0, 2, Loop::ToFirst}};
        g.push_back(f);
    }
    g.push_back(Monster(ANIM_PIRANHA, Figure::Piranha, {{P::Swim, 3}, {P::Stunned, 1}}, {kMonsters2}));
    {
        // The mummy's vomiting holds its pose for 51 steps: the flies leave on steps 40 to 47.
        GroupArt mummy = Monster(ANIM_MUMMY, Figure::Mummy, Walker(6, 3), {kBig});
        for (AnimDef& a : mummy.anims)
            if (a.index == 17) a.ticks = 17;
        g.push_back(mummy);
    }
    g.push_back(Monster(ANIM_MONKEY, Figure::Monkey,
                        {{P::Stand, 1},
                         {P::Walk, 4},
                         {P::Jump, 1},
                         {P::Hang, 1},
                         {P::Stunned, 2},
                         {P::Attack, 2},
                         {P::Special, 1}},
                        {kMonsters2}));
    g.push_back(Monster(ANIM_ALIENLORD, Figure::AlienLord,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 3}, {P::Stunned, 2}}, {kBig5}));
    g.push_back(Monster(ANIM_GHOST, Figure::Ghost, {{P::Fly, 3}, {P::Attack, 1}}, {kBig5}));
    {
        GroupArt f{ANIM_FLY, Rig{Figure::Fly, {{P::Fly, 2}}}, {}, {kItems}};
        f.anims = {{0, 0, 2, Loop::ToFirst}, {1, 0, 2, Loop::ToFirst}};
        g.push_back(f);
    }
    g.push_back(Monster(
        ANIM_GIANTSPIDER, Figure::GiantSpider,
        {{P::Stand, 1}, {P::Walk, 4}, {P::Hang, 1}, {P::Jump, 2}, {P::Stunned, 2}, {P::Attack, 2}}, {kBig2}));
    g.push_back(Monster(ANIM_JIANGSHI, Figure::Jiangshi, {{P::Stand, 1}, {P::Jump, 3}, {P::Stunned, 2}},
                        {kMonsters3}));
    g.push_back(
        Monster(ANIM_VAMPIRE, Figure::Vampire,
                {{P::Stand, 1}, {P::Walk, 6}, {P::Hang, 1}, {P::Fly, 3}, {P::Stunned, 2}, {P::Attack, 2}},
                {kMonsters3}));
    g.push_back(Monster(ANIM_FIREFROG, Figure::FireFrog,
                        {{P::Stand, 1}, {P::Jump, 2}, {P::Crouch, 1}, {P::Stunned, 2}, {P::Special, 2}},
                        {kMonsters2}));
    g.push_back(Monster(ANIM_TUNNELMAN, Figure::TunnelMan, Walker(6, 3), {kMonsters5}));
    g.push_back(
        Monster(ANIM_JAWS, Figure::Jaws, {{P::Swim, 3}, {P::Attack, 2}, {P::Stunned, 1}}, {kBig4Huge}));
    g.push_back(Monster(ANIM_SCARAB, Figure::Scarab, {{P::Fly, 3}, {P::Stunned, 1}}, {kMonsters3}));
    {
        GroupArt s{ANIM_STUN_STARS, Rig{Figure::StunStars, {{P::Spin, 4}}}, {}, {kMonsters3}};
        s.anims = {{0, 0, 4, Loop::ToFirst}};
        g.push_back(s);
    }
    {
        GroupArt king = Monster(ANIM_YETIKING, Figure::YetiKing,
                                {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 3}, {P::Jump, 1}, {P::Stunned, 2}},
                                {kBig3});
        // The roar is slow: its gusts come 20 steps in, the ice falls after 50.
        for (AnimDef& a : king.anims)
            if (a.index == 17) a.ticks = 18;
        g.push_back(king);
    }
    g.push_back(Monster(ANIM_ALIEN, Figure::Alien,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Jump, 1}, {P::Stunned, 2}, {P::Fly, 1}},
                        {kMonsters3}));
    g.push_back(Monster(ANIM_MAGMAMAN, Figure::MagmaMan,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Stunned, 2}, {P::Special, 2}}, {kMonsters3}));
    g.push_back(
        Monster(ANIM_VLAD, Figure::Vlad,
                {{P::Stand, 1}, {P::Walk, 4}, {P::Hang, 1}, {P::Fly, 3}, {P::Stunned, 2}, {P::Attack, 2}},
                {kMonsters4}));
    g.push_back(Monster(ANIM_SCORPION, Figure::Scorpion,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 2}, {P::Stunned, 2}}, {kMonsters5}));
    g.push_back(Monster(ANIM_IMP, Figure::Imp, {{P::Fly, 3}, {P::Attack, 2}, {P::Stunned, 2}}, {kMonsters4}));
    g.push_back(Monster(ANIM_DEVIL, Figure::Devil, Walker(6, 2), {kMonsters4}));
    g.push_back(Monster(ANIM_BEE, Figure::Bee, {{P::Fly, 3}, {P::Stunned, 1}}, {kMonsters4}));
    g.push_back(Monster(ANIM_ANUBIS, Figure::Anubis,
                        {{P::Stand, 1}, {P::Fly, 2}, {P::Attack, 3}, {P::Stunned, 2}}, {kBig6}));
    g.push_back(Swung(ANIM_WHIP, Figure::Whip, true));
    g.push_back(Tool(ANIM_MACHETE, Figure::Machete, kMacheteCell));
    g.push_back(Tool(ANIM_MATTOCK, Figure::Mattock, kMattockCell));
    g.push_back(Swung(ANIM_WHIP_ALT, Figure::WhipAlt, true));
    g.push_back(
        Monster(ANIM_QUEENBEE, Figure::QueenBee, {{P::Fly, 3}, {P::Attack, 2}, {P::Stunned, 1}}, {kBig5}));
    g.push_back(Monster(ANIM_CELL, Figure::Cell, {{P::Fly, 4}}, {kMonsters4}));
    g.push_back(Monster(ANIM_COBRA, Figure::Cobra,
                        {{P::Stand, 1}, {P::Walk, 2}, {P::Attack, 3}, {P::Stunned, 1}}, {kMonsters4}));
    g.push_back(Monster(ANIM_HANGSPIDER, Figure::HangSpider, {{P::Hang, 2}, {P::Stunned, 1}, {P::Attack, 1}},
                        {kMonsters2}));
    g.push_back(Monster(ANIM_GIANTFROG, Figure::GiantFrog,
                        {{P::Stand, 1}, {P::Jump, 2}, {P::Crouch, 1}, {P::Attack, 3}, {P::Stunned, 2}},
                        {kBig2}));
    g.push_back(Monster(ANIM_MAMMOTH, Figure::Mammoth,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 3}, {P::Stunned, 2}}, {kBig4}));
    g.push_back(Monster(ANIM_ALIENTANK, Figure::AlienTank,
                        {{P::Stand, 1}, {P::Walk, 2}, {P::Attack, 2}, {P::Stunned, 1}}, {kMonsters3}));
    g.push_back(Monster(ANIM_TIKIMAN, Figure::TikiMan, Walker(6, 3), {kMonsters5}));
    g.push_back(Monster(ANIM_SCORPIONFLY, Figure::ScorpionFly, {{P::Fly, 3}, {P::Attack, 2}, {P::Stunned, 1}},
                        {kMonsters2}));
    g.push_back(
        Monster(ANIM_SNAIL, Figure::Snail, {{P::Stand, 1}, {P::Walk, 3}, {P::Stunned, 1}}, {kMonsters5}));
    g.push_back(Monster(ANIM_CROCMAN, Figure::CrocMan, Walker(6, 3), {kMonsters5}));
    g.push_back(Monster(ANIM_GREENKNIGHT, Figure::GreenKnight, Walker(6, 2), {kMonsters5}));
    g.push_back(Monster(ANIM_WORMEGG, Figure::WormEgg, {{P::Idle, 1}, {P::Special, 3}}, {kMonsters4}));
    g.push_back(Monster(ANIM_WORMBABY, Figure::WormBaby,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Hang, 1}, {P::Stunned, 1}, {P::Attack, 2}},
                        {kMonsters4}));
    g.push_back(Monster(ANIM_ANUBIS2, Figure::Anubis2,
                        {{P::Stand, 1}, {P::Fly, 2}, {P::Attack, 3}, {P::Stunned, 2}}, {kBig6}));
    g.push_back(Monster(ANIM_ALIENQUEEN, Figure::AlienQueen, {{P::Idle, 2}, {P::Attack, 2}, {P::Stunned, 1}},
                        {kBig4Huge}));
    g.push_back(Monster(ANIM_BLACKKNIGHT, Figure::BlackKnight, Walker(6, 3), {kMonsters5}));
    g.push_back(Worn(ANIM_CAPE, Figure::Cape));
    g.push_back(Worn(ANIM_VLADSWINGS, Figure::VladsWings));
    {
        GroupArt t{ANIM_TURRET, Rig{Figure::Turret, {{P::Idle, 1}, {P::Attack, 2}}}, {}, {kItems}};
        t.anims = StandardAnims(t.rig);
        g.push_back(t);
    }
    g.push_back(Monster(ANIM_HORSEHEAD, Figure::HorseHead,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 3}, {P::Stunned, 1}}, {kBig4}));
    g.push_back(Monster(ANIM_OXFACE, Figure::OxFace,
                        {{P::Stand, 1}, {P::Walk, 4}, {P::Attack, 3}, {P::Stunned, 1}}, {kBig4}));
    g.push_back(Monster(ANIM_KINGYAMA_HAND, Figure::KingYamaHand,
                        {{P::Idle, 1}, {P::Attack, 2}, {P::Special, 1}}, {kBig4}));
    g.push_back(
        Monster(ANIM_KINGYAMA, Figure::KingYama,
                {{P::Idle, 2}, {P::Rise, 1}, {P::Fall, 1}, {P::Attack, 3}, {P::Special, 2}, {P::Stunned, 1}},
                {kBig6}));
    g.push_back(Monster(ANIM_CUTSCENE_WALKER, Figure::CutsceneWalker, {{P::Stand, 1}, {P::Walk, 6}}, {kBig}));
    g.push_back(
        Monster(ANIM_ALIEN_QUEEN_EYE, Figure::AlienQueenEye, {{P::Idle, 2}, {P::Attack, 1}}, {kMonsters5}));
    g.push_back(Monster(ANIM_FISH, Figure::Fish, {{P::Swim, 3}}, {kMonsters2}));
    g.push_back(
        Monster(ANIM_PENGUIN, Figure::Penguin, {{P::Stand, 1}, {P::Walk, 3}, {P::Jump, 1}}, {kMonsters4}));
    return g;
}

// Which 16-pixel blocks of a sheet are taken.
class Occupancy {
public:
    Occupancy() = default;
    Occupancy(int width, int height) : w(width / 16), h(height / 16), used(size_t(w) * h, 0) {}
    bool Free(int x, int y, int cw, int ch) const {
        for (int by = y / 16; by < (y + ch) / 16; ++by)
            for (int bx = x / 16; bx < (x + cw) / 16; ++bx)
                if (bx >= w || by >= h || used[size_t(by) * w + bx]) return false;
        return true;
    }
    void Take(int x, int y, int cw, int ch) {
        for (int by = y / 16; by < (y + ch) / 16; ++by)
            for (int bx = x / 16; bx < (x + cw) / 16; ++bx)
                if (bx < w && by < h) used[size_t(by) * w + bx] = 1;
    }

private:
    int w = 0, h = 0;
    std::vector<uint8_t> used;
};

const TextureRegistration* FindRegistration(const char* file, int cw, int ch) {
    for (const TextureRegistration& r : BaseTextureRegistrations())
        if (!std::strcmp(r.file, file) && r.cellWidth == cw && r.cellHeight == ch) return &r;
    for (const TextureRegistration& r : ExtraSkinRegistrations())
        if (!std::strcmp(r.file, file) && r.cellWidth == cw && r.cellHeight == ch) return &r;
    return nullptr;
}

struct CellRect {
    int x, y, w, h;
    bool inside;
};
CellRect RectOf(const TextureRegistration& r, int cell) {
    const int cols = r.textureWidth / r.cellWidth, rows = r.textureHeight / r.cellHeight;
    const int col = cell % cols, row = cell / cols;
    return {col * r.cellWidth, row * r.cellHeight, r.cellWidth, r.cellHeight, cell >= 0 && row < rows};
}

int TotalFrames(const Rig& rig) {
    int n = 0;
    for (const Strip& s : rig.strips) n += s.frames;
    return n;
}

Layout BuildLayout() {
    Layout layout;
    std::fill(std::begin(layout.base), std::end(layout.base), -1);
    layout.groups = BuildGroups();

    // The player's sheets are every character skin.
    std::vector<SheetRef> skins;
    for (const TextureRegistration& r : BaseTextureRegistrations())
        if (!std::strncmp(r.file, "char_", 5) && r.cellWidth == 80) skins.push_back({r.file, 80, 80});
    for (const TextureRegistration& r : ExtraSkinRegistrations())
        if (r.cellWidth == 80) skins.push_back({r.file, 80, 80});
    layout.groups[0].sheets = skins;

    std::map<std::string, Occupancy> occupancy;
    auto sheetOccupancy = [&](const char* file) -> Occupancy& {
        auto it = occupancy.find(file);
        if (it != occupancy.end()) return it->second;
        for (const TextureRegistration& r : BaseTextureRegistrations())
            if (!std::strcmp(r.file, file))
                return occupancy[file] = Occupancy(r.textureWidth, r.textureHeight);
        for (const TextureRegistration& r : ExtraSkinRegistrations())
            if (!std::strcmp(r.file, file))
                return occupancy[file] = Occupancy(r.textureWidth, r.textureHeight);
        return occupancy[file];
    };
    for (const ReservedCell& c : ReservedCells()) {
        const TextureRegistration* r = FindRegistration(c.file, c.cellWidth, c.cellHeight);
        if (!r) continue;
        const CellRect rect = RectOf(*r, c.cell);
        sheetOccupancy(c.file).Take(rect.x, rect.y, rect.w, rect.h);
    }

    for (const GroupArt& g : layout.groups) {
        if (g.sharesCellsOf >= 0) continue;
        const int total = TotalFrames(g.rig);
        std::vector<const TextureRegistration*> regs;
        for (const SheetRef& s : g.sheets) {
            const TextureRegistration* r = FindRegistration(s.file, s.cellWidth, s.cellHeight);
            if (!r) {
                layout.error = std::string("group ") + std::to_string(g.group) + ": no record " + s.file;
                return layout;
            }
            regs.push_back(r);
        }
        // The lowest cell from which n cells are free on every sheet of the group.
        auto firstFree = [&](int n) {
            for (int candidate = 0; candidate < 4096; ++candidate) {
                bool fits = true;
                for (size_t s = 0; s < regs.size() && fits; ++s) {
                    Occupancy& occ = sheetOccupancy(g.sheets[s].file);
                    for (int f = 0; f < n && fits; ++f) {
                        const CellRect rect = RectOf(*regs[s], candidate + f);
                        fits = rect.inside && occ.Free(rect.x, rect.y, rect.w, rect.h);
                    }
                }
                if (fits) return candidate;
            }
            return -1;
        };
        auto take = [&](int first, int n) {
            for (size_t s = 0; s < regs.size(); ++s) {
                Occupancy& occ = sheetOccupancy(g.sheets[s].file);
                for (int f = 0; f < n; ++f) {
                    const CellRect rect = RectOf(*regs[s], first + f);
                    occ.Take(rect.x, rect.y, rect.w, rect.h);
                }
            }
        };
        std::vector<int>& starts = layout.stripCells[g.group];
        const int base = firstFree(total);
        if (base >= 0) {
            take(base, total);
            int cell = base;
            for (const Strip& strip : g.rig.strips) {
                starts.push_back(cell);
                cell += strip.frames;
            }
        } else {
            // The group's sheets keep no run long enough between the fixed
            // cells: each strip goes to the first place that holds it.
            for (const Strip& strip : g.rig.strips) {
                const int first = firstFree(strip.frames);
                if (first < 0) {
                    layout.error = "group " + std::to_string(g.group) + " does not fit its sheets";
                    return layout;
                }
                take(first, strip.frames);
                starts.push_back(first);
            }
        }
        layout.base[g.group] = starts.front();
        for (size_t s = 0; s < regs.size(); ++s)
            for (size_t k = 0; k < g.rig.strips.size(); ++k) {
                const Strip& strip = g.rig.strips[k];
                layout.placed.push_back(
                    {g.sheets[s].file, PlacedStrip{g.group, g.rig.figure, strip.pose, starts[k], strip.frames,
                                                   g.sheets[s].cellWidth, g.sheets[s].cellHeight}});
            }
    }
    for (const GroupArt& g : layout.groups)
        if (g.sharesCellsOf >= 0) {
            layout.base[g.group] = layout.base[g.sharesCellsOf];
            layout.stripCells[g.group] = layout.stripCells[g.sharesCellsOf];
        }
    return layout;
}

}  // namespace

const std::vector<ReservedCell>& ReservedCells() {
    static const std::vector<ReservedCell> kCells = [] {
        std::vector<ReservedCell> cells;
        // The item sheet's cells that items, traps, shots and the interface
        // show by number: the cell-use table's rows for that sheet.
        std::vector<CellUse> items;
        AddItemCellUses(items);
        for (const CellUse& u : items)
            if (!std::strcmp(u.file, "items.png")) cells.push_back({"items.png", 80, 80, u.frame});
        // Particle frames of the effect sheet.
        static const int kEffectFrames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14,
                                            15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29,
                                            30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                            43, 45, 46, 48, 51, 54, 55, 56, 57, 60, 61, 62, 63};
        for (int f : kEffectFrames) cells.push_back({"effects.png", 64, 64, f});
        // Every skin: the off-screen marker's face, alarmed face and pointer
        // (80-pixel cells 132 to 134), the supply bundle (80-pixel cell 136)
        // and the HUD heart (160-pixel cell 35).
        auto skin = [&](const char* file) {
            for (int f : {132, 133, 134}) cells.push_back({file, 80, 80, f});
            cells.push_back({file, 80, 80, 136});
            cells.push_back({file, 160, 160, 35});
        };
        for (const TextureRegistration& r : BaseTextureRegistrations())
            if (!std::strncmp(r.file, "char_", 5) && r.cellWidth == 80) skin(r.file);
        for (const TextureRegistration& r : ExtraSkinRegistrations())
            if (r.cellWidth == 80) skin(r.file);
        return cells;
    }();
    return kCells;
}

const Layout& SpriteLayout() {
    static const Layout kLayout = BuildLayout();
    return kLayout;
}

std::vector<AnimationEntryData> GroupEntries(const Layout& layout, int group) {
    std::vector<AnimationEntryData> entries;
    const GroupArt* art = nullptr;
    for (const GroupArt& g : layout.groups)
        if (g.group == group) art = &g;
    if (!art || layout.base[group] < 0) return entries;
    const std::vector<int>& stripStart = layout.stripCells[group];
    for (int index = 0; index < kAnimationsPerGroup; ++index) {
        AnimDef def{index, 0, TicksOf(art->rig.strips[0].pose), Loop::ToFirst};
        for (const AnimDef& a : art->anims)
            if (a.index == index) def = a;
        const int first = def.cell >= 0 ? def.cell : stripStart[def.strip];
        const int last = def.cell >= 0 ? def.cell : first + art->rig.strips[def.strip].frames - 1;
        entries.push_back({index, first, last, def.ticks, def.loop == Loop::HoldLast ? last : first});
    }
    return entries;
}

std::vector<PlacedStrip> StripsOnSheet(const Layout& layout, const std::string& file) {
    std::vector<PlacedStrip> strips;
    for (const auto& [name, strip] : layout.placed)
        if (name == file) strips.push_back(strip);
    return strips;
}

}  // namespace datagen
