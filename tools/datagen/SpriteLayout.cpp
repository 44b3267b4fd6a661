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
// A sheet reference is a file plus the cell size it is read with. BuildLayout looks up a texture
// record with exactly this file and size, and stops with an error if a group is to be placed on a
// sheet that has none.
const SheetRef kMonsters2{"monsters2.png", 80, 80};
const SheetRef kMonsters3{"monsters3.png", 80, 80};
const SheetRef kMonsters4{"monsters4.png", 80, 80};
const SheetRef kMonsters5{"monsters5.png", 80, 80};
const SheetRef kBig{"monstersbig.png", 160, 160};
const SheetRef kBig2{"monstersbig2.png", 160, 160};
const SheetRef kBig3{"monstersbig3.png", 160, 160};
// The same file as kBig3 in a finer grid: one 160-pixel cell covers four of these 80-pixel cells.
// Cell numbers of the two grids therefore mean different places, and clashes are found in pixels.
const SheetRef kBig3Small{"monstersbig3.png", 80, 80};
// This file is cut into 320-pixel cells here and 160-pixel cells in kBig4. A cell of this grid
// covers four of the smaller ones.
const SheetRef kBig4Huge{"monstersbig4.png", 320, 320};
const SheetRef kBig4{"monstersbig4.png", 160, 160};
const SheetRef kBig5{"monstersbig5.png", 160, 160};
const SheetRef kBig5Small{"monstersbig5.png", 80, 80};
const SheetRef kBig6{"monstersbig6.png", 160, 160};
const SheetRef kItems{"items.png", 80, 80};
const SheetRef kEffects{"effects.png", 64, 64};
const SheetRef kExplosion{"explosion.jpg", 128, 128};
// The explosion uses this sheet and kExplosion with the same cell numbers, though the cells are 64
// pixels here and 128 there.
const SheetRef kShotgunBlast{"shotgunblast.jpg", 64, 64};

// Chooses the default ending of an animation: a one-shot pose stays on its last frame, and the
// others start over at their first. Builder::Show and Succubus ask it; Loops and Holds override it
// for single animations. A new pose that should play once has to be added here, since the default
// is to repeat.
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
        case P::Turn:
        case P::Arise:
        case P::Collapse:
        case P::Wake:
        case P::Emerge:
        case P::AppearEnd:
        case P::Blink:
        case P::Blow:
        case P::Open:
        case P::Close:
        case P::TurnToLeft:
        case P::TurnFromLeft:
        case P::TurnToRight:
        case P::TurnFromRight:
        case P::TurnLeftRight:
        case P::TurnRightLeft:
        case P::Landing:
        case P::Rest:
        case P::Breath:
        case P::GetUp:
        case P::Call:
        case P::Kiss:
        case P::Drop:
        case P::AfterDrop:
        case P::Shake:
        case P::Swallow:
        case P::Cast:
        case P::Roar:
        case P::Vomit:
        case P::Web:
        case P::Spit:
        case P::GhostBlow:
            return true;
        default:
            return false;
    }
}

// Default number of steps a frame is shown, used where a table row gives no ticks of its own. A
// walk of 6 frames at 5 ticks takes 30 steps for a round. A pose that is not named here gets 8.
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
        case P::BoneSwim:
        case P::BatFly:
            return 4;
        case P::Attack:
        case P::Throw:
        case P::Jump:
        case P::Spit:
        case P::Web:
        case P::Swallow:
        case P::Blow:
            return 4;
        case P::Whip:
        case P::Swing:
            return 3;
        case P::Burst:
        case P::Spin:
            return 2;
        case P::Stunned:
        case P::StunnedAlt:
        case P::Tumble:
        case P::TumbleBack:
        case P::Cheer:
        case P::Dejected:
        case P::Ghost:
        case P::GhostStunned:
        case P::Fuse:
            return 6;
        case P::Turn:
        case P::TurnToLeft:
        case P::TurnFromLeft:
        case P::TurnToRight:
        case P::TurnFromRight:
        case P::TurnLeftRight:
        case P::TurnRightLeft:
            return 5;
        default:
            return 8;
    }
}

// A group's strips and animations written side by side: each animation a
// behaviour plays names the pose it shows and gets frames of its own, unless
// it is declared to show another index's frames (two names for one pose).
class Builder {
public:
    // Starts with the figure and no strips or animations. The sheets are those a strip is drawn on
    // when it names none of its own.
    Builder(AnimationGroup group, Figure figure, std::vector<SheetRef> sheets)
        : g{group, Rig{figure, {}}, {}, std::move(sheets)} {}

    // Adds a strip and the animation that shows it in one call, which keeps the two in step. ticks
    // of -1 takes the pose's default from TicksOf. An empty only means the strip is drawn on the
    // group's own sheets; otherwise it replaces them for this strip.
    Builder& A(int index, Pose pose, int frames, const char* what, int ticks = -1,
               std::vector<SheetRef> only = {}) {
        // The new strip's number is its position in this list. Animations, placed strips and first
        // cells refer to strips by that number, so the order of the calls is part of the data.
        g.rig.strips.push_back({pose, frames, std::move(only)});
        return Show(index, int(g.rig.strips.size()) - 1, what, ticks);
    }
    // An index that shows the frames of another on purpose.
    Builder& Same(int index, int as, const char* what) {
        // The index to copy must already have been declared: if it is not found, nothing is added.
        // The copy takes the strip, ticks and loop as they are now, so a later Loops or Holds on
        // the source does not reach it.
        for (const AnimDef& a : g.anims)
            if (a.index == as) {
                AnimDef d = a;
                d.index = index;
                d.what = what;
                d.sameAs = as;
                // This may move the vector's storage and end the iteration's validity, so the
                // function returns right after it.
                g.anims.push_back(d);
                return *this;
            }
        return *this;
    }
    // The stunned poses of a monster knocked about (lying, tumbling both
    // ways, flung up by a bounce, carried limp), on the given sheets.
    Builder& Stuns(int tumbleFrames = 3, std::vector<SheetRef> only = {}) {
        // Adds five strips at the fixed indices 9 and 13 to 16. With the default of 3 tumble
        // frames they take 1 + 3 + 3 + 1 + 1 = 9 cells; with 2 they take 7, which helps on crowded
        // sheets.
        A(9, P::Stunned, 1, "lying stunned", -1, only);
        A(13, P::Tumble, tumbleFrames, "tumbling stunned through the air the way it faces", -1, only);
        A(14, P::TumbleBack, tumbleFrames, "tumbling stunned through the air backward", -1, only);
        A(15, P::Bounce, 1, "flung up limp by a bounce", -1, only);
        A(16, P::Carried, 1, "limp: carried, riding or falling after a bounce", -1, only);
        return *this;
    }
    // Replaces the ending that IsOneShot chose. It changes animations already in the list, so it
    // has to come after the A call for that index.
    Builder& Loops(int index) { return SetLoop(index, Loop::ToFirst); }
    Builder& Holds(int index) { return SetLoop(index, Loop::HoldLast); }
    // Makes BuildLayout put each strip after the one before it. Without this a later strip may
    // land in a gap at a lower cell than an earlier one.
    Builder& InOrder() {
        g.inOrder = true;
        return *this;
    }
    // Moves the group out, so the builder must not be used again afterwards.
    GroupArt Done() { return std::move(g); }

    // Public because RescueRig adds strips that have no animation yet, and Succubus replaces the
    // whole animation list.
    GroupArt g;

private:
    // Adds an animation for an existing strip. The -1 after the loop mode is the fixed cell: a
    // negative value means the frames come from the strip, and Tool sets a real cell there
    // instead.
    Builder& Show(int index, int strip, const char* what, int ticks) {
        const Pose pose = g.rig.strips[strip].pose;
        g.anims.push_back({index, strip, ticks > 0 ? ticks : TicksOf(pose),
                           IsOneShot(pose) ? Loop::HoldLast : Loop::ToFirst, -1, what});
        return *this;
    }
    Builder& SetLoop(int index, Loop loop) {
        for (AnimDef& a : g.anims)
            if (a.index == index) a.loop = loop;
        return *this;
    }
};

// A two-legged walker: standing, walking, and the stunned poses.
Builder Walker(AnimationGroup group, Figure figure, SheetRef sheet, int walk = 6) {
    // The walker's strips are 0 for standing and 1 for walking; what the caller chains on starts
    // at strip 2. Callers pass 4 as walk for a shorter cycle, which at 5 ticks a frame takes 20
    // steps instead of 30.
    Builder b(group, figure, {sheet});
    b.A(0, P::Stand, 1, "standing").A(1, P::Walk, walk, "walking");
    return b;
}

// The player: indices with a fixed meaning to the player code.
GroupArt PlayerGroup() {
    // The sheet list starts empty because the player is drawn on every skin; BuildLayout fills it
    // in before it places anything. Index 10 has no row below, so GroupEntries points it at the
    // clear cell.
    Builder b(ANIM_PLAYER, Figure::Player, {});
    b.A(0, P::Stand, 1, "standing")
        .A(1, P::Run, 8, "running")
        .A(2, P::Rise, 2, "rising in a jump")
        .A(3, P::Fall, 2, "falling")
        .A(4, P::ClimbStill, 1, "holding still on a ladder")
        .A(5, P::Climb, 6, "climbing a ladder")
        .A(6, P::Crouch, 1, "crouching")
        .A(7, P::Crawl, 6, "crawling")
        .A(8, P::Throw, 4, "throwing", 3)
        .A(9, P::Stunned, 2, "lying stunned")
        .A(11, P::LookUp, 1, "looking up")
        .A(12, P::Hang, 1, "hanging from a ledge")
        .A(13, P::Tumble, 4, "tumbling stunned toward the side it faces")
        .A(14, P::TumbleBack, 4, "tumbling stunned away from the side it faces")
        .A(15, P::Bounce, 2, "tumbling up after a bounce")
        .A(16, P::Carried, 2, "limp, falling after a bounce")
        .A(17, P::Whip, 6, "swinging the whip or a held tool", 3)  // reaches out from the sixth frame
        .A(18, P::Teeter, 4, "teetering on a ledge")
        .A(19, P::TurnToHang, 5, "turning to hang from a ledge", 3)
        .A(20, P::RopeStill, 1, "holding still on a rope")
        .A(21, P::EnterDoor, 4, "going through a door", 6)
        .A(22, P::Wave, 4, "chosen at the character select: waving")
        .A(23, P::RopeClimb, 6, "climbing a rope")
        .A(24, P::RopeSlide, 2, "sliding down a rope")
        .A(25, P::CrouchDown, 3, "crouching down", 3)
        .A(26, P::StandUp, 3, "standing up", 3)
        .A(27, P::StartLookUp, 2, "starting to look up", 3)
        .A(28, P::StopLookUp, 2, "ending the look up", 3)
        .A(29, P::Push, 6, "pushing a block")
        .A(30, P::Ghost, 4, "the dead player's ghost floating")
        .A(31, P::GhostBlow, 2, "the ghost blowing", 12)
        .A(32, P::Cheer, 4, "cheering")
        .A(33, P::Dejected, 4, "dejected")
        .A(34, P::GhostStunned, 2, "the ghost stunned");
    return b.Done();
}

// A swung tool: idle, and the swing in step with the player's whip animation
// (four frames raised behind, the fifth overhead, the sixth reaching forward).
// The holder plays animation 1 of a machete or mattock for the swing; a whip
// lives only for its swing and keeps the animation it is born with, so its
// animation 0 is the swing itself.
GroupArt Swung(AnimationGroup group, Figure figure, bool whip = false) {
    // Strip 0 is the resting pose with one frame, strip 1 the swing with six. The rows are written
    // out here rather than built with A, because several animations show the same strip.
    GroupArt g{group, Rig{figure, {{P::Idle, 1}, {P::Swing, 6}}}, {}, {kItems}};
    // A row holds the index, strip, ticks, loop, fixed cell, description and, optionally, the
    // index whose frames it repeats. The swing lasts 6 x 3 = 18 steps, the same as the player's
    // animation 17, so the frames or ticks of one cannot change without the other.
    g.anims = {{0, whip ? 1 : 0, whip ? 3 : 8, whip ? Loop::HoldLast : Loop::ToFirst, -1,
                whip ? "the swing" : "at rest"},
               {1, 1, 3, Loop::HoldLast, -1, "the swing"},
               {17, 1, 3, Loop::HoldLast, -1, "the swing", 1}};
    return g;
}

// A machete or mattock: at rest (animation 0, which a swing ends in and a
// carried tool starts the next level in) it shows the item sheet's cell it is
// born showing, so that it looks the same before and after a swing.
GroupArt Tool(AnimationGroup group, Figure figure, int restCell) {
    GroupArt g = Swung(group, figure);
    // Relies on animation 0 being the first row that Swung writes. A fixed cell wins over the
    // strip in GroupEntries, so the animation begins and ends on restCell. The idle strip still
    // gets a cell, but StripPurpose finds no animation showing it.
    g.anims[0].cell = restCell;
    return g;
}
// Absolute cell numbers in the 80-pixel grid of the item sheet. They are not relative to the
// group's base, so they stay put when the layout shifts.
constexpr int kMacheteCell = 61;
constexpr int kMattockCell = 171;

// A worn cape or wings: animation 3 flaps while falling, 4 hangs at rest.
GroupArt Worn(AnimationGroup group, Figure figure) {
    // Strip 0 is the idle pose, strip 1 the flap and strip 2 the spread wings.
    GroupArt g{group, Rig{figure, {{P::Idle, 1}, {P::Flap, 4}, {P::Fly, 2}}}, {}, {kItems}};
    // The second number of a row is its strip, not its index: animation 1 shows strip 2, while 2
    // and 3 both show strip 1. The trailing 3 and 0 name the animation whose frames are repeated.
    // A flap takes 4 frames x 4 ticks = 16 steps.
    g.anims = {{0, 0, 8, Loop::ToFirst, -1, "at rest"},
               {1, 2, 4, Loop::ToFirst, -1, "spread"},
               {2, 1, 4, Loop::ToFirst, -1, "worn", 3},
               {3, 1, 4, Loop::ToFirst, -1, "flapping while falling"},
               {4, 0, 8, Loop::ToFirst, -1, "hanging at rest", 0}};
    return g;
}

// The rescue character and the succubus who dresses as one. The succubus owns
// the cells: the rescue character's poses on the four sheets a rescue
// character is drawn from, her true shape on the sheet she turns to when she
// unmasks, and the stunned poses on all five. Each rescue group plays the
// same cells with its own animations.
const std::vector<SheetRef>& RescueSheets() {
    // The rescue strips need the same cell numbers free on all four of these files, so the fullest
    // one decides where they can go. Adding a sheet here narrows the choice for every strip that
    // uses the list.
    static const std::vector<SheetRef> kSheets = {kMonsters, kMonsters3, kBig3Small, kItems};
    return kSheets;
}

// Builds the strip list that Succubus and the rescue groups share. Strips 0 to 4 are the rescue
// poses, 5 to 9 the stunned poses and 10 to 13 the true shape. The stunned strips name no sheets
// of their own, so they follow the list passed in, which for the succubus is all five.
Builder RescueRig(AnimationGroup group, Figure figure, std::vector<SheetRef> sheets) {
    const std::vector<SheetRef> rescue = RescueSheets();
    const std::vector<SheetRef> trueShape = {kMonsters4};
    Builder b(group, figure, std::move(sheets));
    // The rescue sheets share these cells with the item sheet, which keeps
    // few free: four frames of walk and two of each tumble.
    b.A(0, P::Stand, 1, "waiting", -1, rescue)
        .A(1, P::Walk, 4, "walking", -1, rescue)
        .A(8, P::Call, 2, "calling for help", -1, rescue)
        .A(17, P::Kiss, 2, "kissing the player who brought her", -1, rescue)
        .A(21, P::EnterDoor, 2, "going through the exit door", -1, rescue)
        .Stuns(2);
    // The true shape.
    b.g.rig.strips.push_back({P::Walk, 4, trueShape});
    // The true-shape strips are added without animations, since no rescue character plays them.
    // Succubus gives them indices of their own.
    b.g.rig.strips.push_back({P::Jump, 1, trueShape});
    b.g.rig.strips.push_back({P::Idle, 1, trueShape});
    b.g.rig.strips.push_back({P::Ride, 2, trueShape});
    return b;
}

// Strip numbers of the true shape in RescueRig: five rescue strips and five stunned strips come
// first, so these begin at 10. A strip added or removed before them shifts these numbers.
constexpr int kRescueTrueWalk = 10, kRescueTrueLeap = 11, kRescueTrueWait = 12, kRescueTrueRide = 13;

// Builds the shared rig with the rescue animations, then picks from them, renumbers them and adds
// her own. The strips stay as they are; only the list of animations is replaced.
GroupArt Succubus() {
    // A copy of the four rescue sheets, extended by the sheet of the true shape, so the shared
    // list keeps its four entries.
    std::vector<SheetRef> sheets = RescueSheets();
    sheets.push_back(kMonsters4);
    Builder b = RescueRig(ANIM_SUCCUBUS, Figure::Damsel, sheets);
    GroupArt& g = b.g;
    std::vector<AnimDef> anims;
    // Copies a rescue animation with its strip, ticks and loop to a new index and description. It
    // reads g.anims, so it has to run before that list is replaced.
    auto take = [&](int rescueIndex, int index, const char* what) {
        for (const AnimDef& a : g.anims)
            if (a.index == rescueIndex) {
                AnimDef d = a;
                d.index = index;
                d.what = what;
                anims.push_back(d);
            }
    };
    // Adds an animation for a strip given by number, with the pose's default ticks and ending, as
    // Builder::Show would. It goes into the new list instead of the group's.
    auto own = [&](int index, int strip, const char* what) {
        const Pose pose = g.rig.strips[strip].pose;
        anims.push_back(
            {index, strip, TicksOf(pose), IsOneShot(pose) ? Loop::HoldLast : Loop::ToFirst, -1, what});
    };
    take(0, 0, "posing as the rescue character: standing");
    // The call for help moves from index 8 to 18. Index 17, the kiss of the rescue characters, is
    // not taken over, because here it is the ride on a player's back.
    take(8, 18, "posing as the rescue character: calling for help");
    // The stunned poses keep their indices. The empty description marks them for the loop below,
    // which copies the text from the rescue row of the same index.
    for (int index : {9, 13, 14, 15, 16}) take(index, index, "");
    for (AnimDef& a : anims)
        for (const AnimDef& r : g.anims)
            if (r.index == a.index && !*a.what) a.what = r.what;
    own(1, kRescueTrueWalk, "unmasked: walking");
    own(2, kRescueTrueLeap, "unmasked: leaping at a player");
    own(6, kRescueTrueWait, "unmasked: waiting to leap");
    own(17, kRescueTrueRide, "unmasked: riding a player's back");
    // From here on only her own animations remain. The walk, kiss and door strips stay in the rig
    // because the rescue groups play them. The Same calls below look up 0 and 18 in this new list,
    // so they must follow it.
    g.anims = anims;
    // The poses as the male, dog and sloth rescue characters are the same
    // frames on those characters' sheets.
    b.Same(19, 0, "posing as the rescue character: standing (as the man)")
        .Same(21, 0, "posing as the rescue character: standing (as the dog)")
        .Same(23, 0, "posing as the rescue character: standing (as the sloth)")
        .Same(20, 18, "posing as the rescue character: calling (as the man)")
        .Same(22, 18, "posing as the rescue character: calling (as the dog)")
        .Same(24, 18, "posing as the rescue character: calling (as the sloth)");
    return b.Done();
}

// A rescue group for one sheet. Its animations name strips by number, and those numbers hold for
// the succubus's cells because RescueRig builds both.
GroupArt Rescue(AnimationGroup group, SheetRef sheet) {
    GroupArt g = RescueRig(group, Figure::Damsel, {sheet}).Done();
    // Tells BuildLayout not to place this group. It takes over the owner's strips, including the
    // clear cell, and later the owner's base and first cells.
    g.sharesCellsOf = ANIM_SUCCUBUS;
    return g;
}

// The order of the groups decides the cells, since each takes the lowest that are still free. The
// player has to come first because BuildLayout addresses it as groups[0]. Moving, adding or
// resizing a group can shift the groups after it that use the same sheets.
std::vector<GroupArt> BuildGroups() {
    std::vector<GroupArt> g;
    g.push_back(PlayerGroup());
    // Drawn on several sheets: placed first, at cells free on all of them.
    g.push_back(Succubus());
    // The four groups below play the same cells, each from a different file, so the art must be
    // painted at the same numbers on all four.
    g.push_back(Rescue(ANIM_DAMSEL, kMonsters));
    g.push_back(Rescue(ANIM_DAMSEL_MALE, kMonsters3));
    g.push_back(Rescue(ANIM_DAMSEL_DOG, kBig3Small));
    g.push_back(Rescue(ANIM_SLOTH, kItems));
    g.push_back(Builder(ANIM_CRITTER, Figure::Critter, {kMonsters5, kMonsters, kMonsters2})
                    .A(0, P::Stand, 1, "sitting still, or held")
                    .A(2, P::Jump, 2, "hopping")
                    .Done());
    g.push_back(Builder(ANIM_CRITTER_B, Figure::CritterB, {kMonsters3, kMonsters5})
                    .A(0, P::Stand, 1, "standing, or held")
                    .A(1, P::Walk, 3, "walking")
                    .A(17, P::Rest, 3, "settling down to rest")
                    .A(20, P::Turn, 3, "turning about")
                    .Done());
    // The second sheet is the 80-pixel grid of a file that also holds 160-pixel cells for larger
    // monsters. Being placed first, this group takes its cells before those do.
    g.push_back(Builder(ANIM_GOLDMONKEY, Figure::GoldMonkey, {kMonsters2, kBig5Small})
                    .A(0, P::Stand, 1, "sitting")
                    .A(2, P::Jump, 1, "leaping")
                    .A(17, P::Drop, 2, "squatting to drop a treasure")
                    .A(6, P::AfterDrop, 2, "straightening up after a drop")
                    .Done());
    {
        // Sixteen frames at 2 ticks, so the blast lasts 32 steps and then holds its last frame.
        // The strip needs sixteen free cells in a row, with the same numbers on both sheets.
        GroupArt e{ANIM_EXPLOSION, Rig{Figure::Explosion, {{P::Burst, 16}}}, {}, {kExplosion, kShotgunBlast}};
        e.anims = {{0, 0, 2, Loop::HoldLast, -1, "the blast"}};
        g.push_back(e);
    }
    // One sheet each.
    g.push_back(Builder(ANIM_SNAKE, Figure::Snake, {kMonsters})
                    .A(0, P::Stand, 1, "coiled at rest")
                    .A(1, P::Walk, 4, "slithering")
                    .A(17, P::Attack, 3, "biting")
                    .Done());
    // Index 0 is declared through Same after index 1, because Same copies a row that already
    // exists.
    g.push_back(Builder(ANIM_SPIDER, Figure::Spider, {kMonsters})
                    .A(12, P::Hang, 1, "hanging under the ceiling")
                    .A(1, P::Crouch, 1, "crouched on the ground, about to leap")
                    .Same(0, 1, "on the ground")
                    .A(2, P::Jump, 2, "leaping")
                    .A(3, P::Fall, 1, "dropping from the ceiling")
                    .Done());
    g.push_back(Walker(ANIM_CAVEMAN, Figure::Caveman, kMonsters)
                    .A(17, P::Run, 6, "running at a player")
                    .A(7, P::HoldLow, 1, "holding the stone head up on his shoulders")
                    .A(6, P::HoldHigh, 1, "holding the stone head up at arm's length")
                    .Stuns()
                    .Done());
    g.push_back(Walker(ANIM_SHOPKEEPER, Figure::Shopkeeper, kMonsters)
                    .A(8, P::Shake, 2, "shaking his fist after a player ran into him")
                    .Stuns()
                    .Done());
    g.push_back(Builder(ANIM_SKELETON, Figure::Skeleton, {kMonsters})
                    .A(0, P::Pile, 1, "a heap of bones")
                    .A(2, P::Arise, 4, "rising out of its bones")
                    .A(1, P::Walk, 4, "walking")
                    .A(20, P::Turn, 3, "turning about")
                    .A(3, P::Collapse, 3, "collapsing back into bones")
                    .Done());
    // Stirring is given 4 ticks a frame in place of the default 8, so its two frames take 8 steps.
    g.push_back(Builder(ANIM_BAT, Figure::Bat, {kMonsters3})
                    .A(12, P::Hang, 1, "asleep, hanging under the ceiling")
                    .A(6, P::Wake, 2, "stirring in its sleep", 4)
                    .A(1, P::Fly, 3, "flying")
                    .Same(0, 1, "flying")
                    .Done());
    g.push_back(Builder(ANIM_FROG, Figure::Frog, {kMonsters2})
                    .A(0, P::Stand, 1, "sitting")
                    .A(2, P::Jump, 2, "leaping")
                    .Done());
    // With two frames for each tumble the stunned poses take 7 cells instead of 9.
    g.push_back(Builder(ANIM_MANTRAP, Figure::Mantrap, {kMonsters2})
                    .A(0, P::Stand, 1, "standing, jaws open")
                    .A(1, P::Walk, 4, "shuffling along")
                    .A(17, P::Swallow, 3, "snapping shut over its catch")
                    .A(18, P::Shake, 2, "shaking itself")
                    .Stuns(2)
                    .Done());
    g.push_back(
        Walker(ANIM_YETI, Figure::Yeti, kMonsters2).A(8, P::Attack, 3, "swiping at a player").Stuns().Done());
    g.push_back(Builder(ANIM_UFO, Figure::Ufo, {kMonsters2})
                    .A(1, P::Fly, 4, "patrolling")
                    .Same(0, 1, "hovering")
                    .A(17, P::Attack, 2, "firing its beam down")
                    .A(3, P::ShotDown, 2, "shot down, falling in smoke, its pilot gone")
                    .Done());
    g.push_back(Walker(ANIM_HAWKMAN, Figure::Hawkman, kMonsters2)
                    .A(8, P::Attack, 3, "thrusting its spear")
                    .Stuns()
                    .Done());
    {
        // Written by hand because Builder would make a Burst hold its last frame, while the flame
        // has to keep flickering. Its two frames at 2 ticks repeat every 4 steps.
        GroupArt f{ANIM_JETPACK_FLAME, Rig{Figure::JetpackFlame, {{P::Burst, 2}}}, {}, {kEffects}};
        f.anims = {{0, 0, 2, Loop::ToFirst, -1, "the flame"}};
        g.push_back(f);
    }
    g.push_back(Builder(ANIM_PIRANHA, Figure::Piranha, {kMonsters2})
                    .A(0, P::Swim, 3, "swimming")
                    .A(1, P::BoneSwim, 3, "swimming as a fish skeleton (the cemetery level)")
                    .Done());
    {
        // The mummy's vomiting holds its pose for 51 steps: the flies leave on steps 40 to 47.
        g.push_back(Walker(ANIM_MUMMY, Figure::Mummy, kBig, 6)
                        .A(17, P::Vomit, 3, "vomiting flies", 17)
                        .A(20, P::Turn, 3, "turning about")
                        .Done());
    }
    g.push_back(Builder(ANIM_MONKEY, Figure::Monkey, {kMonsters2})
                    .A(12, P::Hang, 1, "hanging from a vine")
                    .A(0, P::Stand, 1, "sitting")
                    .A(2, P::Jump, 1, "leaping")
                    .A(17, P::Steal, 2, "riding a player's back, rummaging in his pack")
                    .Done());
    // Cast is a one-shot pose by default. Here it is the floating animation 0, so Loops makes it
    // repeat.
    g.push_back(Builder(ANIM_ALIENLORD, Figure::AlienLord, {kBig5})
                    .A(0, P::Cast, 2, "floating, staff raised")
                    .Loops(0)
                    .Done());
    // Animation 27 repeats its faint frames for as long as it is shown, whereas 28 plays once and
    // stays on the last frame.
    g.push_back(Builder(ANIM_GHOST, Figure::Ghost, {kBig5})
                    .A(0, P::Fly, 3, "floating")
                    .A(20, P::Turn, 3, "turning about")
                    .A(27, P::Appear, 2, "faint, appearing out of the air")
                    .A(28, P::AppearEnd, 3, "taking its full shape")
                    .Done());
    {
        // Index 1 shows the frames of index 0, as its last number says. The 2 ticks are half the
        // default for a Fly pose.
        GroupArt f{ANIM_FLY, Rig{Figure::Fly, {{P::Fly, 2}}}, {}, {kItems}};
        f.anims = {{0, 0, 2, Loop::ToFirst, -1, "buzzing"}, {1, 0, 2, Loop::ToFirst, -1, "buzzing", 0}};
        g.push_back(f);
    }
    g.push_back(Builder(ANIM_GIANTSPIDER, Figure::GiantSpider, {kBig2})
                    .A(12, P::Hang, 1, "hanging under the ceiling")
                    .A(0, P::Stand, 1, "crouched on the ground")
                    .A(1, P::Crawl, 4, "crawling under a ceiling")
                    .A(2, P::Jump, 2, "leaping")
                    .A(3, P::Fall, 1, "dropping from the ceiling")
                    .A(17, P::Web, 3, "spinning a web shot")
                    .A(8, P::Throw, 2, "after the web shot")
                    .Done());
    g.push_back(Builder(ANIM_JIANGSHI, Figure::Jiangshi, {kMonsters3})
                    .A(0, P::Stand, 1, "standing stiff")
                    .A(2, P::Jump, 3, "hopping")
                    .Done());
    g.push_back(Builder(ANIM_VAMPIRE, Figure::Vampire, {kMonsters3})
                    .A(12, P::BatHang, 1, "asleep as a bat under the ceiling")
                    .A(17, P::BatFly, 3, "flying as a bat")
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 6, "walking")
                    .A(2, P::Jump, 1, "leaping")
                    .Stuns()
                    .Done());
    // Fuse is not a one-shot pose, so the swelling repeats, one round taking 3 frames x 6 ticks =
    // 18 steps.
    g.push_back(Builder(ANIM_FIREFROG, Figure::FireFrog, {kMonsters2})
                    .A(0, P::Stand, 1, "sitting")
                    .A(2, P::Jump, 2, "leaping")
                    .A(9, P::Fuse, 3, "killed: swelling and glowing before it bursts")
                    .Done());
    g.push_back(Builder(ANIM_TUNNELMAN, Figure::TunnelMan, {kMonsters5})
                    .A(0, P::Stand, 1, "standing")
                    .Stuns()
                    .Done());
    // These 320-pixel cells lie on the file that also carries the 160-pixel mammoth, guards and
    // hand. Those come later in the list and are fitted around these cells.
    g.push_back(Builder(ANIM_JAWS, Figure::Jaws, {kBig4Huge})
                    .A(0, P::Swim, 3, "swimming")
                    .A(20, P::Turn, 3, "turning about")
                    .Done());
    g.push_back(Builder(ANIM_SCARAB, Figure::Scarab, {kMonsters3}).A(0, P::Fly, 3, "flying, glowing").Done());
    {
        // Given 4 ticks a frame, twice the default of a Spin pose, so a round of the four frames
        // takes 16 steps.
        GroupArt s{ANIM_STUN_STARS, Rig{Figure::StunStars, {{P::Spin, 4}}}, {}, {kMonsters3}};
        s.anims = {{0, 0, 4, Loop::ToFirst, -1, "stars circling a stunned head"}};
        g.push_back(s);
    }
    // The roar is slow: its gusts come 20 steps in, the ice falls after 50.
    g.push_back(Builder(ANIM_YETIKING, Figure::YetiKing, {kBig3})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 4, "walking")
                    .A(17, P::Roar, 3, "roaring", 18)
                    .Done());
    g.push_back(Builder(ANIM_ALIEN, Figure::Alien, {kMonsters3})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 4, "walking")
                    .Done());
    g.push_back(Builder(ANIM_MAGMAMAN, Figure::MagmaMan, {kMonsters3})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 4, "walking")
                    .A(3, P::Burning, 3, "rising through lava and flying out of it")
                    .A(2, P::Landing, 2, "landing in a splash", 2)  // a quick splash: he walks on soon
                    .Done());
    g.push_back(Builder(ANIM_VLAD, Figure::Vlad, {kMonsters4})
                    .A(12, P::BatHang, 1, "asleep as a bat under the ceiling")
                    .A(17, P::BatFly, 3, "flying as a bat")
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 4, "walking")
                    .A(2, P::Jump, 1, "leaping")
                    .Stuns()
                    .Done());
    // Does not use Stuns: index 15 is getting up here, while Stuns would make it the bounce.
    g.push_back(Builder(ANIM_SCORPION, Figure::Scorpion, {kMonsters5})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 4, "walking")
                    .A(2, P::Jump, 1, "leaping")
                    .A(9, P::Stunned, 2, "lying stunned")
                    .A(15, P::GetUp, 2, "getting up after a stun")
                    .Done());
    g.push_back(Builder(ANIM_IMP, Figure::Imp, {kMonsters4})
                    .A(0, P::Fly, 3, "hovering")
                    .A(1, P::Flap, 3, "flying along, wings beating")
                    .A(2, P::Emerge, 2, "coming out of King Yama's mouth")
                    .A(20, P::Turn, 3, "turning about")
                    .Done());
    g.push_back(Walker(ANIM_DEVIL, Figure::Devil, kMonsters4)
                    .A(2, P::Jump, 1, "jumping")
                    .A(17, P::Charge, 2, "charging head down")
                    .Stuns()
                    .Done());
    g.push_back(Builder(ANIM_BEE, Figure::Bee, {kMonsters4}).A(0, P::Fly, 3, "flying").Done());
    g.push_back(Builder(ANIM_ANUBIS, Figure::Anubis, {kBig6})
                    .A(0, P::Stand, 2, "floating")
                    .A(17, P::Cast, 3, "casting")
                    .Done());
    // The whip plays its swing as animation 0, which the last argument asks for. The machete and
    // mattock below show a fixed cell there instead.
    g.push_back(Swung(ANIM_WHIP, Figure::Whip, true));
    g.push_back(Tool(ANIM_MACHETE, Figure::Machete, kMacheteCell));
    g.push_back(Tool(ANIM_MATTOCK, Figure::Mattock, kMattockCell));
    g.push_back(Swung(ANIM_WHIP_ALT, Figure::WhipAlt, true));
    g.push_back(Builder(ANIM_QUEENBEE, Figure::QueenBee, {kBig5}).A(0, P::Fly, 3, "flying").Done());
    g.push_back(Builder(ANIM_CELL, Figure::Cell, {kMonsters4}).A(0, P::Fly, 4, "drifting, wobbling").Done());
    g.push_back(Builder(ANIM_COBRA, Figure::Cobra, {kMonsters4})
                    .A(0, P::Stand, 1, "raised, hood spread")
                    .A(1, P::Walk, 2, "slithering")
                    .A(17, P::Attack, 3, "biting")
                    .A(29, P::Spit, 3, "spitting venom")
                    .Done());
    g.push_back(Builder(ANIM_HANGSPIDER, Figure::HangSpider, {kMonsters2})
                    .A(12, P::Hang, 2, "hanging from its thread")
                    .A(1, P::Crouch, 1, "crouched on the ground, about to leap")
                    .Same(0, 1, "on the ground")
                    .A(2, P::Jump, 2, "leaping")
                    .A(3, P::Fall, 1, "falling")
                    .Done());
    g.push_back(Builder(ANIM_GIANTFROG, Figure::GiantFrog, {kBig2})
                    .A(0, P::Stand, 1, "sitting")
                    .A(1, P::Blink, 2, "blinking")
                    .A(6, P::Crouch, 2, "crouching to leap")
                    .A(2, P::Jump, 2, "leaping")
                    .A(17, P::Spit, 3, "spitting out a frog")
                    .A(20, P::Turn, 3, "turning about")
                    .Done());
    g.push_back(Builder(ANIM_MAMMOTH, Figure::Mammoth, {kBig4})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 4, "walking")
                    .A(17, P::Breath, 3, "blowing its freezing breath")
                    .A(20, P::Turn, 3, "turning about")
                    .Done());
    g.push_back(Builder(ANIM_ALIENTANK, Figure::AlienTank, {kMonsters3})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 2, "rolling")
                    .A(20, P::Turn, 2, "turning about")
                    .Done());
    g.push_back(Walker(ANIM_TIKIMAN, Figure::TikiMan, kMonsters5, 4)
                    .A(17, P::Run, 4, "running at a player")
                    .A(8, P::Throw, 3, "throwing")
                    .Stuns()
                    .Done());
    // The flying and the walking form are one group, so losing the wings changes the animation and
    // not the group.
    g.push_back(Builder(ANIM_SCORPIONFLY, Figure::ScorpionFly, {kMonsters2})
                    .A(3, P::Fly, 3, "flying on its wings")
                    .A(20, P::Turn, 3, "turning about in flight")
                    .A(0, P::Stand, 1, "its wings lost: standing")
                    .A(1, P::Walk, 4, "its wings lost: walking")
                    .A(2, P::Jump, 1, "its wings lost: leaping")
                    .A(9, P::Stunned, 2, "stunned, its wings torn off")
                    .Done());
    g.push_back(Builder(ANIM_SNAIL, Figure::Snail, {kMonsters5})
                    .A(0, P::Stand, 1, "resting")
                    .A(1, P::Walk, 3, "crawling")
                    .A(17, P::Blow, 3, "blowing a bubble")
                    .Done());
    g.push_back(Walker(ANIM_CROCMAN, Figure::CrocMan, kMonsters5, 4).Stuns().Done());
    g.push_back(Walker(ANIM_GREENKNIGHT, Figure::GreenKnight, kMonsters5, 4)
                    .A(17, P::Run, 4, "running at a player")
                    .Stuns()
                    .Done());
    g.push_back(Builder(ANIM_WORMEGG, Figure::WormEgg, {kMonsters4})
                    .A(0, P::Idle, 1, "lying still")
                    .A(1, P::HatchEarly, 2, "trembling, its shell cracking")
                    .A(2, P::HatchLate, 2, "splitting open, the worm showing through")
                    .Done());
    // The crawl is index 0 here, not 1 as for most walkers; index 12 repeats its frames.
    g.push_back(Builder(ANIM_WORMBABY, Figure::WormBaby, {kMonsters4})
                    .A(0, P::Walk, 4, "crawling")
                    .Same(12, 0, "just hatched")
                    .A(3, P::Fall, 1, "in the air")
                    .Done());
    g.push_back(Builder(ANIM_ANUBIS2, Figure::Anubis2, {kBig6})
                    .A(0, P::Stand, 2, "floating")
                    .A(17, P::Cast, 3, "casting")
                    .Done());
    g.push_back(Builder(ANIM_ALIENQUEEN, Figure::AlienQueen, {kBig4Huge})
                    .A(0, P::Idle, 2, "pulsing")
                    .A(9, P::Dead, 1, "dead, a lasting body")
                    .Done());
    g.push_back(Walker(ANIM_BLACKKNIGHT, Figure::BlackKnight, kMonsters5, 4).Stuns().Done());
    g.push_back(Worn(ANIM_CAPE, Figure::Cape));
    g.push_back(Worn(ANIM_VLADSWINGS, Figure::VladsWings));
    {
        GroupArt t{ANIM_TURRET, Rig{Figure::Turret, {{P::Idle, 1}, {P::Attack, 2}}}, {}, {kItems}};
        t.anims = {{0, 0, 8, Loop::ToFirst, -1, "idle"}};
        g.push_back(t);
    }
    // Both guards get the same animations but different figures, and each is placed as a group
    // with cells of its own on the same sheet.
    for (AnimationGroup guard : {ANIM_HORSEHEAD, ANIM_OXFACE})
        g.push_back(Builder(guard, guard == ANIM_HORSEHEAD ? Figure::HorseHead : Figure::OxFace, {kBig4})
                        .A(0, P::Stand, 1, "standing")
                        .A(1, P::Walk, 4, "walking")
                        .A(20, P::Turn, 3, "turning about")
                        .A(2, P::Crouch, 2, "crouching to jump, or landing")
                        .A(3, P::Fall, 1, "in the air")
                        .A(8, P::Throw, 2, "throwing a bomb")
                        .A(17, P::Shake, 2, "shaking a fist after the throw")
                        .Done());
    g.push_back(Builder(ANIM_KINGYAMA_HAND, Figure::KingYamaHand, {kBig4})
                    .A(0, P::Idle, 1, "open, resting")
                    // Eight steps each: the spews and the trip home wait on them.
                    .A(2, P::Open, 2, "winding up a spew", 4)
                    .A(3, P::Close, 2, "closing after a spew", 4)
                    .Done());
    // The eggplant strip names kBig as its sheet, while the other strips are drawn on kBig6. Its
    // cells therefore need to be free on kBig alone, but the clear cell has to be free on both
    // files.
    g.push_back(Builder(ANIM_KINGYAMA, Figure::KingYama, {kBig6})
                    .A(0, P::Idle, 2, "glaring")
                    .A(2, P::Open, 3, "opening his mouth: summoning, breaking out, reeling")
                    .A(3, P::Close, 3, "closing his mouth")
                    .A(33, P::Eggplant, 2, "turned into an eggplant", -1, {kBig})
                    .Done());
    g.push_back(Builder(ANIM_CUTSCENE_WALKER, Figure::CutsceneWalker, {kBig})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 6, "walking")
                    .Done());
    // The eye's turns come after the three poses they settle in: a turn that
    // has played out is switched to its pose without a restart, and a frame
    // past the pose's last goes round to its first.
    g.push_back(Builder(ANIM_ALIEN_QUEEN_EYE, Figure::AlienQueenEye, {kMonsters5})
                    .A(0, P::Idle, 2, "looking ahead")
                    .A(1, P::LookLeft, 1, "looking left")
                    .A(2, P::LookRight, 1, "looking right")
                    .A(3, P::TurnToLeft, 2, "turning from ahead to left")
                    .A(4, P::TurnFromLeft, 2, "turning from left to ahead")
                    .A(5, P::TurnToRight, 2, "turning from ahead to right")
                    .A(6, P::TurnFromRight, 2, "turning from right to ahead")
                    .A(7, P::TurnLeftRight, 3, "turning from left to right")
                    .A(8, P::TurnRightLeft, 3, "turning from right to left")
                    .A(9, P::Stunned, 2, "stunned, rolling")
                    .A(10, P::StunnedAlt, 2, "stunned, squeezed shut")
                    .Holds(9)
                    .Holds(10)
                    .InOrder()
                    .Done());
    g.push_back(Builder(ANIM_FISH, Figure::Fish, {kMonsters2}).A(0, P::Swim, 3, "swimming").Done());
    g.push_back(Builder(ANIM_PENGUIN, Figure::Penguin, {kMonsters4})
                    .A(0, P::Stand, 1, "standing")
                    .A(1, P::Walk, 3, "waddling")
                    .A(2, P::Jump, 1, "hopping")
                    .A(3, P::Slide, 1, "sliding on its belly")
                    .Done());
    return g;
}

// Groups whose sheets are the item or effect sheets: their animations are
// items' and every index they have is listed, so they keep no clear cell.
bool KeepsClearCell(const GroupArt& g) {
    // One item, effect or explosion sheet in the list settles the answer for the whole group. The
    // succubus is the exception: the item sheet is among her sheets, yet the indices she leaves
    // unlisted need a clear cell. strcmp gives 0 for equal names, hence the negations.
    for (const SheetRef& s : g.sheets)
        if (!std::strcmp(s.file, "items.png") || !std::strcmp(s.file, "effects.png") ||
            !std::strcmp(s.file, "explosion.jpg") || !std::strcmp(s.file, "shotgunblast.jpg"))
            return g.group == ANIM_SUCCUBUS;
    return true;
}

// Which 16-pixel blocks of a sheet are taken.
class Occupancy {
public:
    // An Occupancy without a size has no blocks, so Free rejects any cell. The map in BuildLayout
    // needs this constructor to create its entries.
    Occupancy() = default;
    // Sixteen pixels divide every cell size in the sheet table: 64, 80, 128, 160 and 320. Grids of
    // different sizes on one file can thus be compared exactly. A cell size that is not a multiple
    // of 16 would be rounded to the wrong blocks.
    Occupancy(int width, int height) : w(width / 16), h(height / 16), used(size_t(w) * h, 0) {}
    // Takes a rectangle in pixels. An 80-pixel cell at x 80, y 0 covers block columns 5 to 9 and
    // rows 0 to 4, and all 25 must be free. Blocks past the right or bottom edge count as taken.
    bool Free(int x, int y, int cw, int ch) const {
        for (int by = y / 16; by < (y + ch) / 16; ++by)
            for (int bx = x / 16; bx < (x + cw) / 16; ++bx)
                if (bx >= w || by >= h || used[size_t(by) * w + bx]) return false;
        return true;
    }
    // Marks blocks without asking whether they were free, so a cell reserved twice or through two
    // grids does no harm. Parts outside the sheet are ignored.
    void Take(int x, int y, int cw, int ch) {
        for (int by = y / 16; by < (y + ch) / 16; ++by)
            for (int bx = x / 16; bx < (x + cw) / 16; ++bx)
                if (bx < w && by < h) used[size_t(by) * w + bx] = 1;
    }

private:
    // The constructor sizes used from w and h. Members are initialized in the order they are
    // declared, so these two have to stay above it.
    int w = 0, h = 0;
    std::vector<uint8_t> used;
};

// Finds the record with this file and exactly this cell size, looking through the base table
// before the extra skins. Returns null if there is none, so a caller must test the result or have
// checked the sheet earlier.
const TextureRegistration* FindRegistration(const char* file, int cw, int ch) {
    for (const TextureRegistration& r : BaseTextureRegistrations())
        if (!std::strcmp(r.file, file) && r.cellWidth == cw && r.cellHeight == ch) return &r;
    for (const TextureRegistration& r : ExtraSkinRegistrations())
        if (!std::strcmp(r.file, file) && r.cellWidth == cw && r.cellHeight == ch) return &r;
    return nullptr;
}

struct CellRect {
    int x, y, w, h;
    // False if the cell number is negative or lies below the last row. x and y are filled in
    // regardless, so they mean something only when this is true.
    bool inside;
};
// Cells are numbered left to right, then down. On a texture 800 pixels wide with 80-pixel cells
// there are 10 columns, so cell 23 is column 3, row 2, at x 240, y 160.
CellRect RectOf(const TextureRegistration& r, int cell) {
    const int cols = r.textureWidth / r.cellWidth, rows = r.textureHeight / r.cellHeight;
    const int col = cell % cols, row = cell / cols;
    return {col * r.cellWidth, row * r.cellHeight, r.cellWidth, r.cellHeight, cell >= 0 && row < rows};
}

// Builds the groups, gives the player its sheets, marks the reserved cells, adds the clear cells,
// then places the strips group by group. The steps depend on this order. On failure it returns
// early with error set and the later groups unplaced.
Layout BuildLayout() {
    Layout layout;
    // A base of -1 means not placed; GroupEntries returns no entries for such a group.
    std::fill(std::begin(layout.base), std::end(layout.base), -1);
    layout.groups = BuildGroups();

    // The player's sheets are every character skin.
    std::vector<SheetRef> skins;
    // A skin file can be registered in more than one cell size. Taking the 80-pixel records alone
    // keeps its other grids out of the list.
    for (const TextureRegistration& r : BaseTextureRegistrations())
        if (!std::strncmp(r.file, "char_", 5) && r.cellWidth == 80) skins.push_back({r.file, 80, 80});
    for (const TextureRegistration& r : ExtraSkinRegistrations())
        if (r.cellWidth == 80) skins.push_back({r.file, 80, 80});
    // Has to happen before the clear cells and the placement, which both read the group's sheets.
    layout.groups[0].sheets = skins;

    // Kept by file name and not by grid, so that two grids of one file mark the same blocks.
    std::map<std::string, Occupancy> occupancy;
    // Returns the map of a file, created at first use with the texture size of the first record
    // that names it. References into a std::map stay valid when other files are added.
    auto sheetOccupancy = [&](const char* file) -> Occupancy& {
        auto it = occupancy.find(file);
        if (it != occupancy.end()) return it->second;
        for (const TextureRegistration& r : BaseTextureRegistrations())
            if (!std::strcmp(r.file, file))
                return occupancy[file] = Occupancy(r.textureWidth, r.textureHeight);
        for (const TextureRegistration& r : ExtraSkinRegistrations())
            if (!std::strcmp(r.file, file))
                return occupancy[file] = Occupancy(r.textureWidth, r.textureHeight);
        // A file without a record gets an empty map, in which nothing fits.
        return occupancy[file];
    };
    // Done before any strip is placed, because placement looks just at what is already taken.
    for (const ReservedCell& c : ReservedCells()) {
        const TextureRegistration* r = FindRegistration(c.file, c.cellWidth, c.cellHeight);
        // A reserved cell whose grid is not registered has no known position and is passed over.
        if (!r) continue;
        const CellRect rect = RectOf(*r, c.cell);
        sheetOccupancy(c.file).Take(rect.x, rect.y, rect.w, rect.h);
    }

    // The clear cell is clear on every sheet the group is drawn from.
    for (GroupArt& g : layout.groups) {
        if (g.sharesCellsOf >= 0 || !KeepsClearCell(g)) continue;
        // Collects the group's sheets and those that single strips name, without repeating a file.
        // For King Yama this gives two: his own sheet and the one with the eggplant.
        std::vector<SheetRef> all = g.sheets;
        for (const Strip& strip : g.rig.strips)
            for (const SheetRef& s : strip.only)
                if (std::none_of(all.begin(), all.end(),
                                 [&](const SheetRef& a) { return !std::strcmp(a.file, s.file); }))
                    all.push_back(s);
        // The clear cell is one strip of one frame at the end of the list, so the numbers of the
        // strips before it do not change. When no sheet was added, its list stays empty and the
        // group's own sheets apply.
        g.rig.strips.push_back({P::None, 1, all.size() > g.sheets.size() ? all : std::vector<SheetRef>{}});
    }
    // The groups that share another's cells play its rig: the clear cell too.
    for (GroupArt& g : layout.groups)
        if (g.sharesCellsOf >= 0)
            for (const GroupArt& owner : layout.groups)
                if (owner.group == g.sharesCellsOf) g.rig.strips = owner.rig.strips;

    // By now the groups that share cells have their owner's strips. The loop takes the groups in
    // table order, which is what makes the result repeatable.
    for (size_t gi = 0; gi < layout.groups.size(); ++gi) {
        const GroupArt& g = layout.groups[gi];
        if (g.sharesCellsOf >= 0) continue;
        // A strip's own sheet list replaces the group's; an empty one falls back to it.
        auto sheetsOf = [&](const Strip& strip) -> const std::vector<SheetRef>& {
            return strip.only.empty() ? g.sheets : strip.only;
        };
        auto registration = [&](const SheetRef& s) {
            return FindRegistration(s.file, s.cellWidth, s.cellHeight);
        };
        // Checks all sheets of the group first, because stripFits and the marking below use the
        // record without testing for null.
        for (const Strip& strip : g.rig.strips)
            for (const SheetRef& s : sheetsOf(strip))
                if (!registration(s)) {
                    layout.error = std::string("group ") + std::to_string(g.group) + ": no record " + s.file;
                    return layout;
                }
        // Each strip at the lowest cell where its frames are free on all of its
        // sheets (after the strip before it, for a group that needs them in order).
        // A strip drawn on a sheet shared with items or effects goes only into
        // a run of free cells at least kSharedRun long: the short gaps between
        // the cells the items and effects show by number are theirs, while
        // the sheet has such runs.
        constexpr int kSharedRun = 6;
        // Tests whether a strip can start at a cell number on all of its sheets at once. The
        // number is the same everywhere, but each sheet turns it into pixels through its own grid.
        // keepGaps asks for the longer run on shared sheets.
        auto stripFits = [&](const Strip& strip, int candidate, bool keepGaps) {
            bool fits = true;
            for (const SheetRef& s : sheetsOf(strip)) {
                // strncmp is nonzero when the prefix differs, so a sheet counts as shared if its
                // name begins neither with "char_" nor with "monsters".
                const bool shared = std::strncmp(s.file, "char_", 5) && std::strncmp(s.file, "monsters", 8);
                // A strip of 2 frames on the item sheet needs 6 free cells in a row here but takes
                // just 2 of them later. The next strip may use the rest if the run is still long
                // enough. A strip of more than 6 frames asks for its own length.
                const int span = shared && keepGaps ? std::max(strip.frames, kSharedRun) : strip.frames;
                for (int f = 0; f < span && fits; ++f) {
                    const CellRect rect = RectOf(*registration(s), candidate + f);
                    fits = rect.inside && sheetOccupancy(s.file).Free(rect.x, rect.y, rect.w, rect.h);
                }
            }
            return fits;
        };
        // First cell of each strip, in strip order, so that a strip number can be used as the
        // index.
        std::vector<int> firsts;
        // Stays at 0 unless the group wants its strips in order, so each strip is searched for
        // from the start of the sheets.
        int cursor = 0;
        for (size_t i = 0; i < g.rig.strips.size(); ++i) {
            const Strip& strip = g.rig.strips[i];
            int first = -1;
            // The search ends at the first number that fits, which is the lowest. The second pass
            // runs just when this one found nothing, and gives up the rule about short gaps.
            for (int candidate = cursor; candidate < 4096 && first < 0; ++candidate)
                if (stripFits(strip, candidate, true)) first = candidate;
            // A sheet too full for that takes the strip in the first gap it fits.
            for (int candidate = cursor; candidate < 4096 && first < 0; ++candidate)
                if (stripFits(strip, candidate, false)) first = candidate;
            if (first < 0) {
                layout.error = "group " + std::to_string(g.group) + " does not fit its sheets (strip " +
                               std::to_string(i) + ", after cell " + std::to_string(cursor) + ")";
                return layout;
            }
            // The cells are marked on every sheet of the strip before the next strip is searched
            // for; otherwise that one would find the same cells free.
            for (const SheetRef& s : sheetsOf(strip)) {
                for (int f = 0; f < strip.frames; ++f) {
                    const CellRect rect = RectOf(*registration(s), first + f);
                    sheetOccupancy(s.file).Take(rect.x, rect.y, rect.w, rect.h);
                }
                // Records the strip once for each sheet, with the cell size of that sheet, so that
                // StripsOnSheet can pick out what belongs on one file.
                layout.placed.push_back(
                    {s.file, PlacedStrip{g.group, g.rig.figure, strip.pose, first, strip.frames, s.cellWidth,
                                         s.cellHeight, int(i)}});
            }
            firsts.push_back(first);
            // With a first cell of 40 and 2 frames the next strip is searched for from 42. It may
            // start later, since the cells have to be free.
            if (g.inOrder) cursor = first + strip.frames;
        }
        // The base is where the first strip begins, which need not be the group's lowest cell: a
        // later, shorter strip can fit into a gap before it.
        layout.base[g.group] = firsts.front();
        layout.stripCells[g.group] = firsts;
        // The groups that share these cells get the list too, because GroupEntries reads it from
        // the group it is asked about.
        for (GroupArt& owner : layout.groups)
            if (owner.group == g.group || owner.sharesCellsOf == g.group) owner.firstCells = firsts;
    }
    // Runs after all groups are placed, so a sharing group may stand before or after its owner in
    // the table.
    for (const GroupArt& g : layout.groups)
        if (g.sharesCellsOf >= 0) {
            layout.base[g.group] = layout.base[g.sharesCellsOf];
            layout.stripCells[g.group] = layout.stripCells[g.sharesCellsOf];
        }
    return layout;
}

}  // namespace

// The cells that strips must keep off, as file, grid and cell number. The list is built at the
// first call and kept. BuildLayout marks them before it places anything, so a number added here
// can shift groups on that sheet.
const std::vector<ReservedCell>& ReservedCells() {
    static const std::vector<ReservedCell> kCells = [] {
        std::vector<ReservedCell> cells;
        // The item sheet's cells that items, traps, shots and the interface
        // show by number: the cell-use table's rows for that sheet.
        std::vector<CellUse> items;
        // The table is asked for all item cell uses, and the rows for other files are dropped in
        // the loop below.
        AddItemCellUses(items);
        for (const CellUse& u : items)
            if (!std::strcmp(u.file, "items.png")) cells.push_back({"items.png", 80, 80, u.frame});
        // Particle frames of the effect sheet.
        static const int kEffectFrames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14, 15,
                                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                            30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                                            45, 46, 48, 51, 54, 55, 56, 57, 60, 61, 62, 63};
        // Below 64 the numbers left out are 9, 10, 44, 47, 49, 50, 52, 53, 58 and 59, so no gap is
        // longer than two cells. If the sheet ends there, the two-frame jetpack flame finds no run
        // of six, and the second pass puts it at 9 and 10.
        for (int f : kEffectFrames) cells.push_back({"effects.png", 64, 64, f});
        // Every skin: the off-screen marker's face, alarmed face and pointer
        // (80-pixel cells 132 to 134), the figure the volcano throws out
        // (135), the supply bundle (136) and the HUD heart (160-pixel cell 35).
        auto skin = [&](const char* file) {
            for (int f : {132, 133, 134, 135, 136}) cells.push_back({file, 80, 80, f});
            // The heart is given in the 160-pixel grid of the same file. Both grids are marked in
            // one map, so the player's 80-pixel strips keep clear of it.
            cells.push_back({file, 160, 160, 35});
        };
        // The same tests as BuildLayout uses to collect the player's sheets, so a skin the player
        // is drawn on also has these cells reserved. The two places have to change together.
        for (const TextureRegistration& r : BaseTextureRegistrations())
            if (!std::strncmp(r.file, "char_", 5) && r.cellWidth == 80) skin(r.file);
        for (const TextureRegistration& r : ExtraSkinRegistrations())
            if (r.cellWidth == 80) skin(r.file);
        return cells;
    }();
    return kCells;
}

// Built once, at the first call, and shared from then on. A failed layout is returned as well, so
// a caller has to look at its error text.
const Layout& SpriteLayout() {
    static const Layout kLayout = BuildLayout();
    return kLayout;
}

// Turns a group's rows into one entry for each animation index: first cell, last cell, ticks, and
// the cell to go on with after the last. The result is empty for a group that is unknown or was
// not placed.
std::vector<AnimationEntryData> GroupEntries(const Layout& layout, int group) {
    std::vector<AnimationEntryData> entries;
    const GroupArt* art = nullptr;
    for (const GroupArt& g : layout.groups)
        if (g.group == group) art = &g;
    // The group is looked up first, so a number that is not in the table is never used as an index
    // into base.
    if (!art || layout.base[group] < 0) return entries;
    const std::vector<int>& stripStart = art->firstCells;
    // Strip 0 stands in for the clear cell in groups that have none, so an index without a row
    // shows their first strip there.
    int clear = 0;
    for (size_t i = 0; i < art->rig.strips.size(); ++i)
        if (art->rig.strips[i].pose == P::None) clear = int(i);
    for (int index = 0; index < kAnimationsPerGroup; ++index) {
        // The entry of an index no row describes: the clear strip, repeating. A row with this
        // index replaces it as a whole; if there were several, the last would count.
        AnimDef def{index, clear, TicksOf(art->rig.strips[0].pose), Loop::ToFirst};
        for (const AnimDef& a : art->anims)
            if (a.index == index) def = a;
        // A strip of 3 frames starting at cell 20 gives 20 to 22. A fixed cell such as the
        // machete's 61 gives 61 for both ends and leaves the strip aside.
        const int first = def.cell >= 0 ? def.cell : stripStart[def.strip];
        const int last = def.cell >= 0 ? def.cell : first + art->rig.strips[def.strip].frames - 1;
        // The last value is where playback goes on after the last frame. For cells 20 to 22 it is
        // 22 if the animation holds its end and 20 if it repeats.
        entries.push_back({index, first, last, def.ticks, def.loop == Loop::HoldLast ? last : first});
    }
    return entries;
}

// Returns null if the layout has no such group. The pointer leads into the layout passed in and
// lasts no longer than that.
const GroupArt* FindGroupArt(const Layout& layout, int group) {
    for (const GroupArt& g : layout.groups)
        if (g.group == group) return &g;
    return nullptr;
}

// Describes what a placed strip is for on one file, by listing the animations that show it,
// including those of groups sharing the cells. An empty result means that no animation shows the
// strip from this file.
std::string StripPurpose(const Layout& layout, const std::string& file, const PlacedStrip& strip) {
    std::string purpose;
    for (const GroupArt& g : layout.groups) {
        if (g.group != strip.group && g.sharesCellsOf != strip.group) continue;
        // The group draws the strip from this file when the file is one of its
        // sheets and one the strip is painted on (the group that owns the
        // cells paints a strip on its own sheets, or on those it names).
        auto has = [&](const std::vector<SheetRef>& sheets) {
            // file is a std::string, so this compares the text of the names and not the pointers.
            return std::any_of(sheets.begin(), sheets.end(),
                               [&](const SheetRef& s) { return file == s.file; });
        };
        // The strip number also holds for sharing groups, because BuildLayout gave them a copy of
        // the owner's strips.
        const std::vector<SheetRef>& only = g.rig.strips[strip.strip].only;
        // A sharing group needs the file among its own sheets and, if the strip names sheets,
        // among those too. The sloth on items.png thus counts for the walk, but not for the
        // succubus's true shape, which is painted on monsters4.png.
        const bool drawnHere = g.sharesCellsOf >= 0 ? has(g.sheets) && (only.empty() || has(only))
                                                    : has(only.empty() ? g.sheets : only);
        if (!drawnHere) continue;
        for (const AnimDef& a : g.anims) {
            // An animation with a fixed cell does not show its strip, so it says nothing about the
            // strip's purpose.
            if (a.strip != strip.strip || a.cell >= 0) continue;
            if (!purpose.empty()) purpose += "; ";
            // Gives text such as "snake 17: biting"; further uses follow after a semicolon.
            purpose += std::string(GroupName(g.group)) + " " + std::to_string(a.index) + ": " + a.what;
        }
    }
    return purpose;
}

// The strips to be painted on one file, in the order they were placed. Clear cells are left out,
// and so are strips that no animation shows from this file, though both keep their cells in the
// layout.
std::vector<PlacedStrip> StripsOnSheet(const Layout& layout, const std::string& file) {
    std::vector<PlacedStrip> strips;
    for (const auto& [name, strip] : layout.placed)
        if (name == file && strip.pose != P::None && !StripPurpose(layout, file, strip).empty())
            strips.push_back(strip);
    return strips;
}

const char* GroupName(int group) {
    // Indexed by the group number, so the names have to follow the order of the ANIM_ values. A
    // group inserted in the middle needs its name at the same position.
    static const char* const kNames[ANIM_GROUPS_IN_USE] = {
        "player",
        "snake",
        "explosion",
        "spider",
        "bat",
        "caveman",
        "damsel",
        "shopkeeper",
        "frog",
        "mantrap",
        "yeti",
        "UFO",
        "hawk man",
        "jetpack flame",
        "skeleton",
        "piranha",
        "mummy",
        "monkey",
        "alien lord",
        "ghost",
        "fly",
        "giant spider",
        "jiangshi",
        "vampire",
        "fire frog",
        "tunnel man",
        "giant fish",
        "scarab",
        "stun stars",
        "yeti king",
        "alien",
        "magma man",
        "Vlad",
        "scorpion",
        "imp",
        "devil",
        "bee",
        "Anubis",
        "whip",
        "machete",
        "mattock",
        "queen bee",
        "cell",
        "cobra",
        "hanging spider",
        "giant frog",
        "mammoth",
        "alien tank",
        "tiki man",
        "scorpion fly",
        "snail",
        "croc man",
        "green knight",
        "worm egg",
        "worm baby",
        "Anubis II",
        "alien queen",
        "black knight",
        "gold monkey",
        "crysknife",
        "succubus",
        "cape",
        "Vlad's wings",
        "turret",
        "horsehead",
        "oxface",
        "male rescue",
        "King Yama's hand",
        "King Yama",
        "dog rescue",
        "critter",
        "walker",
        "queen's eye",
        "fish",
        "small critter",
        "penguin",
        "sloth rescue",
    };
    // The range is tested before the table is read, so -1 or a number past the groups in use gives
    // "?".
    return group >= 0 && group < ANIM_GROUPS_IN_USE ? kNames[group] : "?";
}

}  // namespace datagen
