/*
 * Checks where the camera ends up after an update: how it closes in on a target, which bounds each
 * game state sets, and how looking, shaking and the follow speed act on it. The table rows give a
 * fresh camera one context and compare its position after a single update. The later tests mostly
 * keep one camera through several updates, because slack, shake steps and follow speed carry over
 * from call to call. Positions are in tiles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "game/EntityActive.h"
#include "game/GameState.h"

namespace {

// The start fills both the position and the saved position. With hasTarget false, targetX and
// targetY then replace the saved position, so the start is only where the view stood before the
// update.
struct FollowCase {
    const char* name;
    CameraContext context;
    float startX, startY;
    bool hasTarget;
    float targetX, targetY;  // or, without a target, the saved position
    uint8_t lookUp, lookDown;
    float expectX, expectY;
};

CameraContext Playing(int level, bool worm = false, bool lake = false) {
    CameraContext c;
    c.state = STATE_PLAYING;
    c.levelNumber = level;
    c.wormLevel = worm;
    c.lakeLevel = lake;
    return c;
}

CameraContext InState(int32_t state, int32_t sub = SUB_NORMAL, int level = 1) {
    CameraContext c;
    c.state = state;
    c.subState = sub;
    c.levelNumber = level;
    return c;
}

// The camp's left bound depends on these two counts. Camp(0, 0) holds x at 33.5, three plays or
// one shortcut open it to 28.5, and two shortcuts to 9.5.
CameraContext Camp(int plays, int shortcut, int32_t state = STATE_LOBBY, int32_t sub = SUB_NORMAL) {
    CameraContext c = InState(state, sub);
    c.plays = plays;
    c.shortcutProgress = shortcut;
    return c;
}

// Level bounds stay 1/16 of a tile inside the camera's limits: 9.5 + 0.0625 = 9.5625 on the left,
// 35.5 - 0.0625 = 35.4375 on the right and 96.875 - 0.0625 = 96.8125 at the top. In the ten-tile
// rows the window carries the view 6 tiles at once; without it the view moves by the largest step,
// 1. Rows starting at 3, 3 tell states that set a fixed view from states that leave it alone.
const FollowCase kCases[] = {
    // The follow rule.
    {"dead zone", Playing(1), 20, 80, true, 20.02f, 80, 0, 0, 20, 80},
    {"three tiles", Playing(1), 20, 80, true, 23, 80, 0, 0, 20.3759765625f, 80},
    {"ten-tile jump hits the window", Playing(1), 20, 80, true, 30, 80, 0, 0, 26, 80},
    {"boss scene has no window", InState(STATE_PLAYING, SUB_OLMEC_SCENE), 20, 80, true, 30, 80, 0, 0, 21, 80},
    {"look up rises 3.625 at most", Playing(1), 20, 83.625f, true, 20, 80, 1, 0, 20, 83.625f},
    {"look down wins", Playing(1), 20, 80, true, 20, 80, 1, 1, 20, 80 - 0.500976562f},
    // Without a target the saved position is restored, then bounded.
    {"saved position", Playing(1), 0, 0, false, 20, 80, 0, 0, 20, 80},
    {"clamped at the margin", Playing(1), 0, 0, false, 0, 0, 0, 0, 9.5625f, 70.1875f},
    {"mines floor", Playing(3), 0, 0, false, 20, 0, 0, 0, 20, 70.1875f},
    {"level 16", Playing(16), 0, 0, false, 20, 0, 0, 0, 20, 6.1875f},
    {"worm", Playing(6, true), 0, 0, false, 40, 0, 0, 0, 15.4375f, 6.1875f},
    {"jungle lake", Playing(6, false, true), 0, 0, false, 20, 0, 0, 0, 20, 62.1875f},
    {"jungle", Playing(6), 0, 0, false, 20, 0, 0, 0, 20, 70.1875f},
    {"ice caves", Playing(10), 0, 0, false, 20, 0, 0, 0, 20, 54.1875f},
    {"ceiling and right edge", Playing(1), 0, 0, false, 99, 99, 0, 0, 35.4375f, 96.8125f},
    {"main menu is unbounded", InState(STATE_MAINMENU), 0, 0, false, -500, 500, 0, 0, -500, 500},
    {"game over widens the view", InState(STATE_GAMEOVER, SUB_NORMAL, 2), 0, 0, false, 0, 0, 0, 0, 5.5625f,
     64.9375f},
    {"game over right", InState(STATE_GAMEOVER, SUB_NORMAL, 2), 0, 0, false, 99, 99, 0, 0, 46.1875f,
     98.3125f},
    {"tutorial floor", InState(STATE_LEVEL_FADE_IN, SUB_TO_TUTORIAL), 0, 0, false, 20, 0, 0, 0, 20, 70.1875f},
    {"ending inside height", InState(STATE_ENDING_INSIDE), 0, 0, false, 20, 80, 0, 0, 20, 95.5f},
    {"intro", InState(STATE_INTRO), 0, 0, false, -50, 90, 0, 0, -50, 96.5f},
    {"intro right bound", InState(STATE_INTRO), 0, 0, false, 20, 120, 0, 0, 8.9375f, 120},
    // The camp opens to the left as its shortcuts are built; no margin there.
    {"camp first play", Camp(0, 0), 0, 0, false, 20, 80, 0, 0, 33.5f, 96.5f},
    {"camp after three plays", Camp(3, 0), 0, 0, false, 20, 80, 0, 0, 28.5f, 96.5f},
    {"camp first shortcut", Camp(0, 1), 0, 0, false, 20, 80, 0, 0, 28.5f, 96.5f},
    {"camp open", Camp(0, 2), 0, 0, false, 5, 80, 0, 0, 9.5f, 96.5f},
    {"camp right", Camp(0, 2), 0, 0, false, 40, 80, 0, 0, 33.5f, 96.5f},
    {"fading into the camp", Camp(0, 0, STATE_LEVEL_FADE_IN, SUB_TO_LOBBY), 0, 0, false, 20, 80, 0, 0, 33.5f,
     96.5f},
    // Fixed views and frozen states.
    {"tunnel", InState(STATE_TUNNEL), 3, 3, true, 20, 80, 0, 0, 11.5f, 95.5f},
    {"fade into the tunnel", InState(STATE_LEVEL_FADE_IN, SUB_TO_TUNNEL), 3, 3, false, 0, 0, 0, 0, 11.5f,
     95.5f},
    {"fade into the talk", InState(STATE_LEVEL_FADE_IN, SUB_TUNNEL_TALK), 3, 3, false, 0, 0, 0, 0, 11.5f,
     95.5f},
    {"deathmatch", InState(STATE_DEATHMATCH), 3, 3, true, 20, 80, 0, 0, 9.53125f, 96.85f},
    {"paused", InState(STATE_PAUSED), 3, 3, true, 20, 80, 0, 0, 3, 3},
    {"fading out", InState(STATE_LEVEL_FADE_OUT), 3, 3, false, 20, 80, 0, 0, 3, 3},
    {"treasure ending", InState(STATE_ENDING_TREASURE), 3, 3, true, 20, 80, 0, 0, 3, 3},
};

class CameraFollowTest : public testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollowTest, OneUpdate) {
    const FollowCase& c = GetParam();
    Camera camera;
    // The camera keeps a pointer to the target, so the target has to outlive the update.
    EntityActive target(c.targetX, c.targetY);
    camera.x = camera.savedX = c.startX;
    camera.y = camera.savedY = c.startY;
    if (c.hasTarget) {
        camera.target = &target;
    } else {
        camera.savedX = c.targetX;
        camera.savedY = c.targetY;
    }
    // A new camera starts with a magnitude of 100; at 0 no shake can blur the expected position.
    camera.shakeMagnitude = 0;
    camera.lookUp = c.lookUp;
    camera.lookDown = c.lookDown;
    camera.Update(c.context);
    EXPECT_FLOAT_EQ(camera.x, c.expectX);
    EXPECT_FLOAT_EQ(camera.y, c.expectY);
    // An update uses up the look flags, so a look lasts only while they are set again each time.
    // The paused and tunnel states are left out of this check.
    if (c.context.state != STATE_PAUSED && c.context.state != STATE_TUNNEL) {
        EXPECT_EQ(camera.lookUp, 0);
        EXPECT_EQ(camera.lookDown, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFollowTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FollowCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is dropped: "worm" stays as it is and "level 16" becomes
                             // "level16". Two rows whose names differ only in spaces or
                             // punctuation would clash.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace

TEST(CameraTest, StartsWithTheDefaultView) {
    Camera camera;
    EXPECT_EQ(camera.keepInWindow, 6.0f);
    EXPECT_EQ(camera.verticalSlack, 4.0f);
    EXPECT_EQ(camera.minX, 9.5f);
    EXPECT_EQ(camera.maxX, 35.5f);
    EXPECT_EQ(camera.minY, 14.125f);
    EXPECT_EQ(camera.maxY, 96.875f);
    // This magnitude does not shake the view by itself: MaxStepLimitsTheFollow keeps it and still
    // ends at 20.25.
    EXPECT_EQ(camera.shakeMagnitude, 100);
    EXPECT_EQ(camera.maxStep, 1.0f);
}

TEST(CameraTest, SlackGrowsBackAfterALookInSinglePrecision) {
    Camera camera;
    EntityActive target(20, 80);
    camera.x = 20;
    camera.y = 80;
    camera.target = &target;
    camera.lookUp = 1;
    camera.Update(Playing(1));
    EXPECT_EQ(camera.verticalSlack, 2.0f);
    // The look cut the slack to 2, and 2 + 20 * 0.1 should be 4, but float rounding leaves it at
    // 3.999998. That is still below 4, so one more step is added and it rests at 4.099998.
    // Clamping to 4 or adding in double would change these numbers.
    for (int i = 0; i < 20; ++i) camera.Update(Playing(1));
    EXPECT_LT(camera.verticalSlack, 4.0f) << "twenty steps of 0.1 fall just short";
    EXPECT_NEAR(camera.verticalSlack, 3.999998f, 1e-6f);
    camera.Update(Playing(1));
    EXPECT_NEAR(camera.verticalSlack, 4.099998f, 1e-6f);
    camera.Update(Playing(1));
    EXPECT_NEAR(camera.verticalSlack, 4.099998f, 1e-6f) << "it stays above 4";
}

TEST(CameraTest, ShakeIsBoundedTakenOffAndNeverSaved) {
    // A fixed seed makes the random shake the same on each run.
    SeedRandom(1234);
    Camera camera;
    EntityActive target(20, 80);
    camera.x = 20;
    camera.y = 80;
    camera.target = &target;
    camera.shakeSteps = 8;
    camera.shakeMagnitude = 20;
    bool moved = false;
    for (int step = 0; step < 8; ++step) {
        camera.Update(Playing(1));
        // A magnitude of 20 allows 20/100 = 0.2 tiles each way.
        EXPECT_LE(std::fabs(camera.shakeX), 0.2f + 1e-6f);
        EXPECT_LE(std::fabs(camera.shakeY), 0.2f + 1e-6f);
        EXPECT_FLOAT_EQ(camera.x - camera.shakeX, 20.0f) << "only the shake moves the view";
        EXPECT_FLOAT_EQ(camera.savedX, 20.0f) << "the saved position never holds the shake";
        // Without this, a shake that stayed at zero would pass the whole loop.
        moved = moved || camera.shakeX != 0.0f || camera.shakeY != 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(camera.shakeSteps, 0);
    // The steps are used up, and after this update the magnitude is 0 as well and the view is back
    // on its unshaken place.
    camera.Update(Playing(1));
    EXPECT_EQ(camera.shakeMagnitude, 0);
    EXPECT_EQ(camera.shakeX, 0.0f);
    EXPECT_FLOAT_EQ(camera.x, 20.0f);
}

TEST(CameraTest, ShakeIsCutOffAtTheBounds) {
    SeedRandom(99);
    Camera camera;
    // There is no target, so each update starts again from this saved position, and any shake to
    // the left would cross the bound unless it is applied before the clamp.
    camera.savedX = 9.5625f;  // on the left bound
    camera.savedY = 80.0f;
    camera.shakeSteps = 50;
    camera.shakeMagnitude = 100;
    for (int step = 0; step < 50; ++step) {
        camera.Update(Playing(1));
        EXPECT_GE(camera.x, 9.5625f);
    }
}

TEST(CameraTest, FollowSpeedRisesOnlyInTheIntro) {
    Camera camera;
    EntityActive target(5, 90);
    camera.target = &target;
    camera.x = 5;
    camera.y = 96.5f;
    camera.Update(InState(STATE_INTRO));
    EXPECT_FLOAT_EQ(camera.followSpeed, 1.01f);
    // The rise is not the same each time: the first update, from 96.5, added 0.01, while this one,
    // from 98, adds 0.00008. Leaving the intro puts the speed back to 1.
    camera.y = 98.0f;
    camera.Update(InState(STATE_INTRO));
    EXPECT_FLOAT_EQ(camera.followSpeed, 1.01008f);
    camera.Update(Playing(1));
    EXPECT_EQ(camera.followSpeed, 1.0f);
}

TEST(CameraTest, MaxStepLimitsTheFollow) {
    Camera camera;
    EntityActive target(30, 80);
    camera.target = &target;
    camera.keepInWindow = -10.0f;  // no window: the follow alone
    camera.x = 20;
    camera.y = 80;
    // The target is 10 tiles away, far more than one step covers, so the view moves by exactly
    // this limit, from 20 to 20.25.
    camera.maxStep = 0.25f;
    camera.Update(Playing(1));
    EXPECT_FLOAT_EQ(camera.x, 20.25f);
}
