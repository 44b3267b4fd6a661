// The generated animation table, read through the game's own loader, against
// what the game code needs of the animations it plays by number: how many
// frames an animation has where the code waits for a frame of it, whether it
// holds its last frame or loops, and how long it lasts where a behaviour
// times itself by it. One row per animation the code reads that way.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Files.h"

namespace {

const std::string kData = TARVOXEN_DATA_DIR;

enum class Ends { Any, HoldsLast, Loops };

struct AnimationUse {
    const char* what;
    int group;
    int index;
    int minFrames;
    int maxFrames;  // 0: no limit
    Ends ends;
    int minSteps;  // the animation lasts at least this many steps (0: any)
    int maxSteps;  // and at most this many (0: any)
};

// Frames 0..5 of a swing: the weapon reaches forward from the sixth frame on.
constexpr int kSwingFrames = 6;
constexpr int kSwingSteps = 24;  // the whip button's swing

const AnimationUse kUses[] = {
    // The swing: the player's arm and the weapon in it play in step, and the
    // weapon reaches forward from its sixth frame before the 24 steps are over.
    {"the player's whip pose", ANIM_PLAYER, PLAYER_ANIM_WHIP, kSwingFrames, 0, Ends::HoldsLast, 0,
     kSwingSteps},
    {"the whip keeps the animation it is born with", ANIM_WHIP, 0, kSwingFrames, 0, Ends::HoldsLast, 0,
     kSwingSteps},
    {"so does the crysknife's slash", ANIM_WHIP_ALT, 0, kSwingFrames, 0, Ends::HoldsLast, 0, kSwingSteps},
    {"the machete swings in animation 1", ANIM_MACHETE, 1, kSwingFrames, 0, Ends::HoldsLast, 0, kSwingSteps},
    {"the mattock swings in animation 1", ANIM_MATTOCK, 1, kSwingFrames, 0, Ends::HoldsLast, 0, kSwingSteps},
    // The player's poses that the code ends when they finish.
    {"the throw", ANIM_PLAYER, PLAYER_ANIM_THROW, 2, 0, Ends::HoldsLast, 0, 0},
    {"the turn to hang lowers the body 0.12 a frame, 0.6 in all", ANIM_PLAYER, PLAYER_ANIM_TURN_TO_HANG, 5, 5,
     Ends::HoldsLast, 0, 0},
    {"crouching down", ANIM_PLAYER, PLAYER_ANIM_CROUCH_DOWN, 2, 0, Ends::HoldsLast, 0, 0},
    {"standing up", ANIM_PLAYER, PLAYER_ANIM_STAND_UP, 2, 0, Ends::HoldsLast, 0, 0},
    {"starting to look up", ANIM_PLAYER, PLAYER_ANIM_LOOK_UP_START, 2, 0, Ends::HoldsLast, 0, 0},
    {"ending the look up", ANIM_PLAYER, PLAYER_ANIM_LOOK_UP_END, 2, 0, Ends::HoldsLast, 0, 0},
    {"running", ANIM_PLAYER, PLAYER_ANIM_WALK, 2, 0, Ends::Loops, 0, 0},
    {"climbing a ladder", ANIM_PLAYER, PLAYER_ANIM_LADDER_CLIMB, 2, 0, Ends::Loops, 0, 0},
    // Sounds on a frame of a flapping animation: its second frame.
    {"Vlad's wings flap (the flap sounds on the second frame)", ANIM_VLADSWINGS, 3, 2, 0, Ends::Loops, 0, 0},
    {"the imp hovers", ANIM_IMP, 0, 2, 0, Ends::Loops, 0, 0},
    {"the imp flies", ANIM_IMP, 1, 2, 0, Ends::Loops, 0, 0},
    // Timed by their animation.
    {"the explosion lights up on its third frame and goes past its last", ANIM_EXPLOSION, 0, 4, 0, Ends::Any,
     0, 0},
    {"the mummy's flies leave on steps 40 to 47 of its vomiting", ANIM_MUMMY, 17, 2, 0, Ends::HoldsLast, 48,
     0},
    {"the yeti king's ice falls 50 steps into its roar", ANIM_YETIKING, 17, 2, 0, Ends::HoldsLast, 51, 0},
    {"the cobra spits on the sixth step of its spit", ANIM_COBRA, 29, 2, 0, Ends::HoldsLast, 7, 0},
    {"the mammoth's freeze shot leaves on the tenth step of its breath", ANIM_MAMMOTH, 17, 2, 0,
     Ends::HoldsLast, 11, 0},
    // Poses a behaviour waits out before it moves on: each holds its last
    // frame, or the step it ends on would flash its first.
    {"the skeleton rises before it walks", ANIM_SKELETON, 2, 2, 0, Ends::HoldsLast, 0, 0},
    {"the skeleton collapses into its heap", ANIM_SKELETON, 3, 2, 0, Ends::HoldsLast, 0, 0},
    {"the scorpion gets up after its stun", ANIM_SCORPION, 15, 2, 0, Ends::HoldsLast, 0, 0},
    {"the magma man lands before he walks", ANIM_MAGMAMAN, 2, 2, 0, Ends::HoldsLast, 0, 0},
    {"King Yama's hand winds up before it spews", ANIM_KINGYAMA_HAND, 2, 2, 0, Ends::HoldsLast, 0, 0},
    {"King Yama's hand closes before it flies home", ANIM_KINGYAMA_HAND, 3, 2, 0, Ends::HoldsLast, 0, 0},
    {"the ghost's gust leaves on the eighth step of its blow, which must last past it", ANIM_PLAYER, 31, 2, 0,
     Ends::HoldsLast, 24, 0},
    {"the ghost takes its shape before it floats", ANIM_GHOST, 28, 2, 0, Ends::HoldsLast, 0, 0},
    {"the fire frog's fuse loops while it burns down", ANIM_FIREFROG, 9, 2, 0, Ends::Loops, 0, 0},
};

class AnimationUses : public testing::TestWithParam<AnimationUse> {
protected:
    static void SetUpTestSuite() {
        SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
        table = new AnimationTable;
        table->Load(kData + "/Animations/allanimations.wad");
    }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
        SetFatalErrorHandler(nullptr);
    }
    static AnimationTable* table;
};
AnimationTable* AnimationUses::table = nullptr;

TEST_P(AnimationUses, TheGeneratedAnimationIsWhatTheCodeReads) {
    const AnimationUse& u = GetParam();
    const AnimEntry& e = table->Entry(u.group, u.index);
    ASSERT_EQ(e.id, u.index) << u.what << ": not in the file";
    const int frames = e.lastFrame - e.firstFrame + 1;
    EXPECT_GE(frames, u.minFrames) << u.what;
    if (u.maxFrames) {
        EXPECT_LE(frames, u.maxFrames) << u.what;
    }
    if (u.ends == Ends::HoldsLast) {
        EXPECT_EQ(e.loopFrame, e.lastFrame) << u.what << ": should hold its last frame";
    }
    if (u.ends == Ends::Loops) {
        EXPECT_EQ(e.loopFrame, e.firstFrame) << u.what << ": should loop";
    }
    const int steps = frames * e.ticksPerFrame;
    if (u.minSteps) {
        EXPECT_GE(steps, u.minSteps) << u.what;
    }
    if (u.maxSteps) {
        EXPECT_LE(steps, u.maxSteps) << u.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, AnimationUses, testing::ValuesIn(kUses),
                         [](const testing::TestParamInfo<AnimationUse>& i) {
                             std::string name;
                             for (const char* c = i.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name.substr(0, 60) + "_" + std::to_string(i.index);
                         });

// The weapon and the arm that swings it go frame for frame.
TEST(AnimationUsesSwing, WeaponsSwingInStepWithTheArm) {
    SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
    AnimationTable table;
    table.Load(kData + "/Animations/allanimations.wad");
    const AnimEntry& arm = table.Entry(ANIM_PLAYER, PLAYER_ANIM_WHIP);
    const struct {
        int group, index;
    } swings[] = {{ANIM_WHIP, 0}, {ANIM_WHIP_ALT, 0}, {ANIM_MACHETE, 1}, {ANIM_MATTOCK, 1}};
    for (const auto& s : swings)
        EXPECT_EQ(table.Entry(s.group, s.index).ticksPerFrame, arm.ticksPerFrame)
            << s.group << "/" << s.index;
    SetFatalErrorHandler(nullptr);
}

}  // namespace
