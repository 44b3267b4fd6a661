// The player's movement under scripted controls on small ASCII levels:
// jumping, walking and running, the ground grace, crawling, ledge grabs and
// climbing, with the numbers the controls fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/creatures/PlayerWorld.h"

namespace {

// A flat room; 'a' stands on the floor.
const std::vector<std::string> kMovementRoom = {
    "==============", "=............=", "=............=",
    "=............=", "=.....a......=", "==============",
};

// A ledge at the left; 'a' stands on it facing the drop.
const std::vector<std::string> kMovementLedge = {
    "==============", "=............=", "=............=", "=..a.........=",
    "=####........=", "=####........=", "=####........=", "==============",
};

// The rise of a standing jump held to its top, from the first speed 1.2 x 0.142
// losing 0.01 per step: 18 rising steps.
constexpr float kJumpHeight = 1.5372f;
constexpr float kSpringJumpHeight = 2.376f;  // 0.213 falling by 0.01: 22 rising steps

class PlayerMovement : public PlayerWorld {};

// A jump out of a spider web sounds like tearing free of it; out of a plain
// web, and off the floor, it is an ordinary jump. A web holds the player
// without attaching him, so the sound follows what held him in this pass.
TEST_F(PlayerMovement, AJumpOutOfASpiderWebPlaysTheWebSound) {
    Load(kMovementRoom, 0, 40);
    struct Case {
        const char* name;
        int32_t web;  // 0: none, a jump off the floor
        const char* sound;
    };
    const Case cases[] = {
        {"spider web", TYPE_SPIDERWEB, "worm_tounge_wiggle.wav"},
        {"plain web", TYPE_WEB, "jump.wav"},
        {"the floor", 0, "jump.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A spider web hangs from the ceiling (it falls apart without it): the
        // cell under the room's top.
        const float y = c.web ? At('a').y + 3.0f : At('a').y;
        EntityPlayer* p = Spawn(At('a').x, y);
        EntityActive* snare = nullptr;
        if (c.web) {
            snare = Make(p->x, p->y, c.web);
            ASSERT_NE(snare, nullptr);
            snare->noGravity = 1;
            snare->physicsEnabled = 0;
        }
        Play(".*3");
        if (c.web) {
            ASSERT_TRUE(p->riding) << "held by the web";
            EXPECT_NEAR(p->y, y, 0.2f) << "hanging in it, not fallen through";
        }
        ListenAgain();
        Play("J");
        EXPECT_GT(p->velocityY, 0.0f) << "the jump started";
        EXPECT_TRUE(Heard(c.sound));
        const char* other = std::string(c.sound) == "jump.wav" ? "worm_tounge_wiggle.wav" : "jump.wav";
        EXPECT_FALSE(Heard(other));
        p->pendingRemoval = 1;
        if (snare) snare->pendingRemoval = 1;
        Play(".");
        game->players[0] = nullptr;
    }
}

TEST_F(PlayerMovement, AHeldJumpStartsAtTheFixedSpeedAndRisesToItsFullHeight) {
    struct Case {
        const char* name;
        bool springShoes;
        float firstSpeed;
        float height;
    };
    const Case cases[] = {
        {"plain", false, 0.1704f, kJumpHeight},
        {"spring shoes", true, 0.213f, kSpringJumpHeight},
    };
    Load(kMovementRoom, 0, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityPlayer* p = Spawn(At('a').x, At('a').y);
        p->record->springShoes = c.springShoes ? 1 : 0;
        Play(".*3");
        ASSERT_TRUE(p->onGround);
        const float groundY = p->y;
        ListenAgain();
        Play("J");
        EXPECT_NEAR(p->velocityY, c.firstSpeed, 1e-5f);
        EXPECT_TRUE(Heard("jump.wav"));
        float top = p->y;
        for (int n = 0; n < 120 && !(p->onGround && p->velocityY == 0.0f && n > 2); ++n) {
            Play("J");
            top = std::max(top, p->y);
        }
        EXPECT_NEAR(top - groundY, c.height, 2e-3f);
        EXPECT_NEAR(p->y, groundY, 1e-4f) << "lands back on the floor";
        p->pendingRemoval = 1;
        StepWorld();
    }
}

TEST_F(PlayerMovement, ReleasingJumpEarlyCutsTheRise) {
    Load(kMovementRoom, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    Play(".*3");
    const float groundY = p->y;
    Play("J*3");
    const float before = p->velocityY;
    Play(".");
    // Released: the damping runs on the new speed before gravity takes its share.
    EXPECT_NEAR(p->velocityY, before * 0.8f - 0.01f, 1e-5f);
    float top = p->y;
    for (int n = 0; n < 60; ++n) {
        Play(".");
        top = std::max(top, p->y);
    }
    EXPECT_LT(top - groundY, kJumpHeight - 0.5f);
    EXPECT_GT(top - groundY, 0.2f);
}

struct SpeedCase {
    const char* name;
    const char* script;
    bool autoRun;
    float limit;
};

class PlayerSpeed : public PlayerWorld, public testing::WithParamInterface<SpeedCase> {};

TEST_P(PlayerSpeed, SidewaysSpeedStaysWithinItsLimitAndComesClose) {
    const SpeedCase& c = GetParam();
    Load(kMovementRoom, 0, 40);
    game->saveData.invertRun[0] = c.autoRun ? 1 : 0;
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    Play(".*2");
    float top = 0.0f;
    for (int n = 0; n < 40; ++n) {
        Play(c.script);
        top = std::max(top, std::fabs(p->velocityX));
    }
    EXPECT_LE(top, c.limit + 1e-6f);
    EXPECT_GT(top, c.limit - 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Controls, PlayerSpeed,
                         testing::Values(SpeedCase{"walk", "R", false, 0.09f},
                                         SpeedCase{"run", "RS", false, 0.18f},
                                         SpeedCase{"autoRunRuns", "R", true, 0.18f},
                                         SpeedCase{"autoRunWalksWithTheButton", "RS", true, 0.09f},
                                         SpeedCase{"crawl", "RD", false, 0.05f},
                                         SpeedCase{"walkLeft", "L", false, 0.09f}),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

TEST_F(PlayerMovement, CrawlingDucksAndShowsTheCrawlPose) {
    Load(kMovementRoom, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    Play(".*2 RD*10");
    EXPECT_TRUE(p->ducking);
    EXPECT_EQ(p->animation, PLAYER_ANIM_CRAWL);
    EXPECT_FLOAT_EQ(p->hitboxUp, 0.0f);
    Play(".*2");
    EXPECT_FALSE(p->ducking);
    EXPECT_FLOAT_EQ(p->hitboxUp, 0.2f);
}

// The jump pressed k steps after the step that walks off the ledge.
class PlayerGroundGrace : public PlayerWorld, public testing::WithParamInterface<int> {};

TEST_P(PlayerGroundGrace, AJumpJustAfterWalkingOffALedgeStillJumps) {
    const int k = GetParam();
    Load(kMovementLedge, 0, 40);
    // How many steps walking right take the player off the ledge.
    EntityPlayer* probe = Spawn(At('a').x, At('a').y);
    Play(".*2");
    const int off = PlayUntil("R", [&] { return !probe->onGround; });
    ASSERT_GT(off, 0);
    probe->pendingRemoval = 1;
    StepWorld();

    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    Play(".*2");
    Play("R*" + std::to_string(off + k - 1));
    ListenAgain();
    Play("RJ");
    const bool jumped = Heard("jump.wav");
    EXPECT_EQ(jumped, k < 4) << "the grace lasts the four steps that start at the edge";
    if (jumped) {
        EXPECT_GT(p->velocityY, 0.15f);
        EXPECT_EQ(p->groundGrace, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(StepsAfterTheEdge, PlayerGroundGrace, testing::Range(0, 6));

// A block with free space above it; 'a' is beside it, 'b' the cell above the
// player's head, where a block is put for the second case.
const std::vector<std::string> kLedgeCorner = {
    "==========", "=........=", "=...b....=", "=...a#...=", "=........=", "=........=", "==========",
};

TEST_F(PlayerMovement, AFallingPlayerGrabsALedgeCornerUnlessItsHeadIsBlocked) {
    Load(kLedgeCorner, 0, 40);
    const float blockX = At('a').x + 1.0f;
    const float blockY = At('a').y;
    EntityPlayer* p = Spawn(blockX - 0.83f, blockY + 0.28f);
    p->velocityY = -0.05f;
    p->grabState = 1;
    ListenAgain();
    Play(".*6");
    EXPECT_TRUE(p->hanging);
    EXPECT_EQ(p->animation, PLAYER_ANIM_HANG);
    EXPECT_NEAR(p->x, blockX - (0.5f + 0.33f), 1e-4f);
    EXPECT_NEAR(p->y, blockY + 0.5f - 0.37f, 1e-4f);
    EXPECT_TRUE(Heard("grab.wav"));
    Play(".*30");
    EXPECT_TRUE(p->hanging) << "a hang holds";
    EXPECT_NEAR(p->y, blockY + 0.13f, 1e-4f);

    // Jumping from the hang lets go and rises; gravity already takes its share
    // in the step of the jump, as the body is no longer hanging.
    Play("J");
    EXPECT_FALSE(p->hanging);
    EXPECT_NEAR(p->velocityY, 0.142f * 1.2f - 0.01f, 1e-5f);
}

TEST_F(PlayerMovement, ABlockAboveTheHeadLetsTheFallingPlayerPass) {
    std::vector<std::string> map = kLedgeCorner;
    map[2][4] = '#';
    Load(map, 0, 40);
    const float blockX = At('a').x + 1.0f;
    const float blockY = At('a').y;
    EntityPlayer* p = Spawn(blockX - 0.83f, blockY + 0.28f);
    p->velocityY = -0.05f;
    p->grabState = 1;
    Play(".*40");
    EXPECT_FALSE(p->hanging);
    EXPECT_TRUE(p->onGround);
    EXPECT_LT(p->y, blockY - 1.0f);
}

TEST_F(PlayerMovement, DroppingFromAHangWaitsBeforeItCanGrabAgain) {
    Load(kLedgeCorner, 0, 40);
    const float blockX = At('a').x + 1.0f;
    const float blockY = At('a').y;
    EntityPlayer* p = Spawn(blockX - 0.83f, blockY + 0.28f);
    p->velocityY = -0.05f;
    p->grabState = 1;
    Play(".*6");
    ASSERT_TRUE(p->hanging);
    Play("DJ");
    EXPECT_FALSE(p->hanging);
    EXPECT_EQ(p->regrabDelay, 19) << "20 steps, one already counted";
    EXPECT_EQ(p->grabState, 0);
}

// A ladder from the floor up three cells; 'a' stands at its foot.
const std::vector<std::string> kLadder = {
    "==========", "=...a....=", "=...H....=", "=...H....=", "=...H....=", "==========",
};

TEST_F(PlayerMovement, UpOnALadderGrabsItAndClimbsToItsTop) {
    Load(kLadder, 0, 40);
    const float ladderX = At('a').x;
    EntityPlayer* p = Spawn(ladderX + 0.2f, At('a').y - 3.0f);
    Play(".*2");
    ListenAgain();
    Play("U");
    EXPECT_TRUE(p->climbing);
    EXPECT_FLOAT_EQ(p->x, ladderX) << "snapped to the ladder's column";
    EXPECT_TRUE(Heard("grab.wav"));
    const float startY = p->y;
    Play("U*10");
    EXPECT_GT(p->y, startY + 0.3f);
    EXPECT_EQ(p->animation, PLAYER_ANIM_LADDER_CLIMB);
    Play(".");
    EXPECT_TRUE(p->climbing);
    EXPECT_EQ(p->animation, PLAYER_ANIM_LADDER_HOLD);
    EXPECT_FLOAT_EQ(p->velocityY, 0.0f);
    // At the top the climb stops where the ladder does; up does not lift the player off it.
    Play("U*120");
    EXPECT_TRUE(p->climbing);
    EXPECT_FLOAT_EQ(p->velocityY, 0.0f);
    const float topRung = At('a').y - 1.0f;
    EXPECT_LT(p->y + 0.25f, topRung + 0.5f + 0.05f);
    EXPECT_GT(p->y, topRung - 0.3f);
}

// Down on a ladder's top (a one-way platform) climbs down the ladder below it.
TEST_F(PlayerMovement, DownOnALadderTopClimbsDownTheLadder) {
    Load({"==========", "=...a....=", "===T=====", "=..H.....=", "=..H.....=", "=..H..b..=", "=========="}, 0,
         40);
    const float ladderX = At('a').x - 1.0f;
    EntityPlayer* p = Spawn(ladderX, At('a').y);
    Play(".*3");
    ASSERT_TRUE(p->onGround) << "standing on the ladder top";
    const float topY = p->y;
    Play("D");
    EXPECT_TRUE(p->climbing);
    EXPECT_FALSE(p->onGround);
    Play("D*40");
    EXPECT_TRUE(p->climbing || p->onGround);
    EXPECT_LT(p->y, topY - 1.0f) << "it went down the ladder";
    EXPECT_FLOAT_EQ(p->x, ladderX);
    EXPECT_GT(p->y, At('b').y - 0.2f) << "climbing, not fallen through";
}

TEST_F(PlayerMovement, AJumpOffALadderMayNotRegrabTheSameColumnAtOnce) {
    Load(kLadder, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y - 3.0f);
    Play(".*2 U U*8");
    ASSERT_TRUE(p->climbing);
    Play("J");
    EXPECT_FALSE(p->climbing);
    EXPECT_EQ(p->grabState, 0);
    Play("U*3");
    EXPECT_FALSE(p->climbing) << "the column just left";
}

}  // namespace
