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
    // Poses of one creature or a few, each what a behaviour switches to.
    TumbleBack,  // tumbling against the way it faces
    Bounce,      // flung up limp after a bounce
    Turn,        // turning about: the last frame faces the other way
    Pile,        // the skeleton as a heap of bones
    Arise,       // the skeleton's bones pulling together into a standing figure
    Collapse,    // the skeleton falling apart into its heap
    BatHang,     // a vampire asleep as a bat under the ceiling
    BatFly,      // a vampire flying as a bat
    Wake,        // a hanging bat stirring, one eye open
    Emerge,      // rising out of the mouth that spewed it
    Appear,      // the ghost faint, gathering out of the air
    AppearEnd,   // the ghost taking its full shape
    ShotDown,    // the saucer dropping in smoke, its pilot gone
    Fuse,        // the fire frog swelling and glowing before it bursts
    Blink,       // eyes closing and opening
    HatchEarly,  // the worm egg trembling, its shell cracking
    HatchLate,   // the worm egg splitting, the worm showing through
    Blow,        // the snail blowing a bubble
    HoldLow,     // a caveman bracing a great weight on his shoulders
    HoldHigh,    // the same weight pushed up at arm's length
    Eggplant,    // King Yama turned into a purple eggplant
    Open,        // a mouth or hand opening wide
    Close,       // the same closing again
    Slam,        // the hand clenched into a fist
    LookLeft,    // the queen's eye looking to one side
    LookRight,   // and to the other
    TurnToLeft,  // the eye turning from ahead to one side
    TurnFromLeft,
    TurnToRight,
    TurnFromRight,
    TurnLeftRight,
    TurnRightLeft,
    StunnedAlt,    // the second of two stunned strips played in turn
    Landing,       // the magma man landing, squashed and splashing
    Burning,       // the magma man rising through lava or flying out of it
    Rest,          // a critter settling down, eyes shut
    Breath,        // drawing breath and blowing frost
    Slide,         // the penguin's belly slide
    GetUp,         // picking itself up after a stun
    Call,          // calling for help, a hand at the mouth
    Kiss,          // leaning in to kiss
    Ride,          // clinging to a player's back
    Steal,         // rummaging in a player's pack
    Drop,          // the gold monkey squatting to drop a treasure
    AfterDrop,     // the gold monkey straightening up after a drop
    Shake,         // the mantrap shaking itself
    Swallow,       // the mantrap closing over its catch
    Charge,        // the devil charging head down
    Cast,          // raising a staff to cast
    Roar,          // roaring, arms wide
    Vomit,         // the mummy's mouth thrown open
    Web,           // the giant spider spinning a web shot
    Spit,          // spitting venom or a frog
    GhostBlow,     // the dead player's ghost puffing its cheeks to blow
    GhostStunned,  // the dead player's ghost dazed
    Float,         // the eggplant's glinting bob
    BoneSwim,      // the cemetery's skeletal piranha swimming
    None,          // a cell left clear: the index of an animation no behaviour plays
};

struct SheetRef {
    const char* file;
    int cellWidth;  // picks the grid of a file addressed at several cell sizes
    int cellHeight;
};

struct Strip {
    Pose pose;
    int frames;
    // The sheets this strip is painted on, when only some of the group's
    // (King Yama's eggplant is on the sheet the eggplant turns him to).
    std::vector<SheetRef> only = {};
};

enum class Loop { ToFirst, HoldLast };

struct AnimDef {
    int index;  // 0..39 in the group
    int strip;  // index into the rig's strips
    int ticks;  // steps per frame
    Loop loop;
    int cell = -1;          // when set, the one fixed cell it shows instead of the strip
    const char* what = "";  // what the animation shows, as the behaviour that plays it means it
    // Another index of the group whose frames this one shows on purpose (two
    // names for one pose); -1 when the pose has frames of its own.
    int sameAs = -1;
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

struct GroupArt {
    AnimationGroup group;
    Rig rig;
    // Every index a behaviour plays. An index not listed shows a clear cell of
    // the group's own, so a pose the table misses is seen as a gap in play.
    std::vector<AnimDef> anims;
    std::vector<SheetRef> sheets;
    // Groups sharing one set of cells on the same sheets (the succubus wears the
    // rescue character's cells) name the group whose cells they use.
    int sharesCellsOf = -1;
    // Where each strip's first frame sits, set by the placement: a strip's
    // frames are side by side, each strip where it finds room.
    std::vector<int> firstCells = {};
    // Each strip after the one before it (the queen's eye needs its turns
    // after the poses they settle in).
    bool inOrder = false;
};

// One painted run of frames on one sheet.
struct PlacedStrip {
    AnimationGroup group;
    Figure figure;
    Pose pose;
    int firstCell;
    int frames;
    int cellWidth, cellHeight;
    int strip = 0;  // its index in the group's rig
};

struct AnimationEntryData {
    int id, first, last, ticks, loop;
};

struct Layout {
    std::vector<GroupArt> groups;
    // First cell of each group's first strip (-1 for groups not in use).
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
// The strips painted on one file: those an animation of a group drawn from
// the file shows (a clear strip, or one only another sheet's group uses, is
// left off).
std::vector<PlacedStrip> StripsOnSheet(const Layout& layout, const std::string& file);
// The group drawing a placed strip and the groups that share its cells.
const GroupArt* FindGroupArt(const Layout& layout, int group);
// What the cells of a placed strip on a file show: every animation of a group
// drawn from that file that plays the strip, as "group: what" lines joined by
// "; ". Empty when none does.
std::string StripPurpose(const Layout& layout, const std::string& file, const PlacedStrip& strip);
// The name of an animation group, for the purposes.
const char* GroupName(int group);
// Cells on sheets that hold fixed item frames: the layout keeps animations off them.
struct ReservedCell {
    const char* file;
    int cellWidth, cellHeight;
    int cell;
};
const std::vector<ReservedCell>& ReservedCells();

}  // namespace datagen
