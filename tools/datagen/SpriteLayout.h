// Where every animated figure's frames sit on its sprite sheets, and the
// animation table made from the same placement: a group's entries point at the
// cells that the sheet painters fill, on every sheet the group is drawn from.
// Used by the animation module (the table) and the sheet painters (the cells).
#pragma once

#include <string>
#include <vector>

#include "engine/AnimationGroups.h"

namespace datagen {

// What a run of frames shows; the figure painters pose each frame from it.
enum class Pose {
    Stand,
    Walk,
    Run,
    Rise,
    Fall,
    ClimbStill,
    Climb,
    Crouch,
    Crawl,
    Throw,
    Stunned,
    LookUp,
    Hang,
    Tumble,
    Whip,
    Teeter,
    TurnToHang,
    RopeStill,
    EnterDoor,
    Wave,
    RopeClimb,
    RopeSlide,
    CrouchDown,
    StandUp,
    StartLookUp,
    StopLookUp,
    Push,
    Ghost,
    Cheer,
    Dejected,
    Attack,
    Carried,
    Fly,
    Swim,
    Jump,
    Special,
    Dead,
    Idle,
    Swing,
    Flap,
    Burst,
    Spin,
};

struct Strip {
    Pose pose;
    int frames;
};

enum class Loop { ToFirst, HoldLast };

struct AnimDef {
    int index;  // 0..39 in the group
    int strip;  // index into the rig's strips
    int ticks;  // steps per frame
    Loop loop;
    int cell = -1;  // when set, the one fixed cell it shows instead of the strip
};

// The painter family of a figure and its strips of frames.
enum class Figure {
    Player,
    Caveman,
    Shopkeeper,
    Damsel,
    Skeleton,
    Yeti,
    Hawkman,
    Jiangshi,
    Vampire,
    MagmaMan,
    Vlad,
    Devil,
    TikiMan,
    CrocMan,
    GreenKnight,
    BlackKnight,
    TunnelMan,
    Mummy,
    AlienLord,
    Anubis,
    Anubis2,
    KingYama,
    HorseHead,
    OxFace,
    YetiKing,
    Alien,
    Monkey,
    GoldMonkey,
    Imp,
    Snake,
    Cobra,
    Spider,
    GiantSpider,
    HangSpider,
    Bat,
    Frog,
    FireFrog,
    GiantFrog,
    Piranha,
    Fish,
    Jaws,
    Mantrap,
    Ufo,
    Scarab,
    StunStars,
    AlienTank,
    Bee,
    QueenBee,
    Cell,
    WormEgg,
    WormBaby,
    Snail,
    Scorpion,
    ScorpionFly,
    Penguin,
    Critter,
    CritterB,
    Mammoth,
    KingYamaHand,
    Ghost,
    AlienQueen,
    AlienQueenEye,
    Fly,
    Whip,
    WhipAlt,
    Machete,
    Mattock,
    Cape,
    VladsWings,
    Turret,
    Explosion,
    JetpackFlame,
    CutsceneWalker,
};

struct Rig {
    Figure figure;
    std::vector<Strip> strips;
};

struct SheetRef {
    const char* file;
    int cellWidth;  // picks the grid of a file addressed at several cell sizes
    int cellHeight;
};

struct GroupArt {
    AnimationGroup group;
    Rig rig;
    std::vector<AnimDef> anims;  // indices not listed show the first strip
    std::vector<SheetRef> sheets;
    // Groups sharing one set of cells on the same sheets (the succubus wears the
    // rescue character's cells) name the group whose cells they use.
    int sharesCellsOf = -1;
};

// One painted run of frames on one sheet.
struct PlacedStrip {
    AnimationGroup group;
    Figure figure;
    Pose pose;
    int firstCell;
    int frames;
    int cellWidth, cellHeight;
};

struct AnimationEntryData {
    int id, first, last, ticks, loop;
};

struct Layout {
    std::vector<GroupArt> groups;
    // Base cell of each group (-1 for groups not in use).
    int base[kAnimationGroupCapacity];
    // The first cell of each strip of each group: the strips follow each other
    // from the base, or, for a group that finds no run of free cells long
    // enough on all its sheets, each strip sits in the first run that holds it.
    std::vector<int> stripCells[kAnimationGroupCapacity];
    // Every strip painted on a sheet, by file.
    std::vector<std::pair<std::string, PlacedStrip>> placed;
    std::string error;  // set when the cells do not fit
};

// The placement of every group, computed once (deterministic).
const Layout& SpriteLayout();
// The 40 entries of a group in the table (all defined for groups in use).
std::vector<AnimationEntryData> GroupEntries(const Layout& layout, int group);
// The strips painted on one file.
std::vector<PlacedStrip> StripsOnSheet(const Layout& layout, const std::string& file);
// Cells on sheets that hold fixed item frames: the layout keeps animations off them.
struct ReservedCell {
    const char* file;
    int cellWidth, cellHeight;
    int cell;
};
const std::vector<ReservedCell>& ReservedCells();

}  // namespace datagen
