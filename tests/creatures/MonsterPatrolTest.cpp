// The walkers on small ASCII levels: turning around at walls and ledges, the
// pause between walks, the boxed-in stand, the stun and its recovery, the
// spotting of players and each walker's charge; and the flyers' steering with
// its wall slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// A floor from column 1 to 7 with a drop to a lower floor beyond it; the walls
// are the border. Walkers stand on row 40 (y 62).
// clang-format off
const std::vector<std::string> kPatrolLedge = {
    "==============",  // row 34
    "=............=",
    "=............=",
    "=............=",
    "=............=",
    "=............=",
    "=..a.....b...=",  // row 40
    "=#######.....=",  // row 41: the ledge's edge is at x 7.5
    "=............=",
    "==============",  // row 43
};
// A long corridor; 'w' marks where a wall may be put.
const std::vector<std::string> kCorridor = {
    "====================",  // row 36
    "=..................=",
    "=..................=",
    "=..................=",
    "=...a..............=",  // row 40
    "====================",  // row 41
};
// clang-format on
constexpr float kWalkerY = 62.0f;

struct Sweep {
    float minX = 1e9f, maxX = -1e9f;
    float minY = 1e9f;
    int turns = 0;
};

class MonsterPatrol : public MonsterWorld {
protected:
    // A walker settled at 'a' and sent walking (or running) to the right.
    EntityMonster* Walker(int32_t type, int32_t state, int32_t turnsAtLedges) {
        EntityMonster* m = Spawn(type, 'a');
        Settle(m);
        m->aiState = state;
        m->counterA = 10000;
        m->counterB = turnsAtLedges;
        m->facingLeft = 0;
        return m;
    }
    // Steps the monster, keeping the extremes of its path and its turns.
    Sweep WatchSteps(EntityMonster* m, int steps) {
        Sweep s;
        uint8_t facing = m->facingLeft;
        for (int i = 0; i < steps; ++i) {
            StepMonster(m);
            s.minX = std::min(s.minX, m->x);
            s.maxX = std::max(s.maxX, m->x);
            s.minY = std::min(s.minY, m->y);
            if (m->facingLeft != facing) ++s.turns;
            facing = m->facingLeft;
        }
        return s;
    }
};

TEST_F(MonsterPatrol, WalkersTurnAtTheWallAndAtTheLedgeByTheirRules) {
    struct Case {
        int32_t type;
        int32_t state;
        int32_t turnsAtLedges;  // counterB
        bool staysOnTheLedge;
    };
    const Case cases[] = {
        {TYPE_HAWKMAN, 1, 0, true},  // the common walk turns at every ledge
        {TYPE_CROCMAN, 1, 0, true},     {TYPE_TIKIMAN, 1, 0, true},
        {TYPE_YETI, 1, 0, true},        {TYPE_CAVEMAN, 1, 1, true},  // a caveman turns when counterB says so
        {TYPE_CAVEMAN, 1, 0, false},                                 // and walks off otherwise
        {TYPE_GREENKNIGHT, 1, 0, true},                              // a green knight turns at every ledge
        {TYPE_CAVEMAN, 5, 1, false},                                 // a runner always runs off
        {TYPE_TIKIMAN, 5, 1, false},
    };
    for (const Case& c : cases) {
        list->Clear();
        Load(kPatrolLedge, 0, 34);
        EntityMonster* m = Walker(c.type, c.state, c.turnsAtLedges);
        const Sweep s = WatchSteps(m, 600);
        if (c.staysOnTheLedge) {
            EXPECT_LT(s.maxX, 7.6f) << c.type << " state " << c.state;
            EXPECT_GT(s.minX, 0.85f) << c.type << " state " << c.state;  // and back from the left wall
            EXPECT_GE(s.turns, 2) << c.type << " state " << c.state;
            EXPECT_NEAR(s.minY, kWalkerY, 1e-3) << c.type << " state " << c.state;
        } else {
            EXPECT_LT(s.minY, kWalkerY - 0.5f) << c.type << " state " << c.state;  // it dropped down
        }
    }
}

TEST_F(MonsterPatrol, ARunningCavemanTurnsAtWallsAndKeepsRunning) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Walker(TYPE_CAVEMAN, 5, 0);
    m->counterA = 0;  // a runner never pauses
    const Sweep s = WatchSteps(m, 800);
    EXPECT_EQ(m->aiState, 5);
    EXPECT_GE(s.turns, 2);
    EXPECT_LT(s.minX, 2.0f);
    EXPECT_GT(s.maxX, 17.0f);
    EXPECT_EQ(m->animation, 17);
}

TEST_F(MonsterPatrol, AWalkRunsOutIntoAPauseAndThePauseIntoAWalk) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_HAWKMAN, 'a');
    Settle(m);
    m->aiState = 1;
    m->counterA = 3;
    Run(m, 4);
    EXPECT_EQ(m->aiState, 0);
    EXPECT_GE(m->counterA, 50);
    EXPECT_LE(m->counterA, 100);
    const int32_t pause = m->counterA;
    const float x = m->x;
    Run(m, pause);
    EXPECT_EQ(m->counterA, 0);
    EXPECT_NEAR(m->x, x, 1e-4);  // stood still for the pause
    StepMonster(m);
    EXPECT_EQ(m->aiState, 1);
    EXPECT_GE(m->counterA, 50);
    EXPECT_TRUE(m->counterB == 0 || m->counterB == 1);
}

TEST_F(MonsterPatrol, AWalkerBoxedInStandsFacingAwayFromTheWallThatTouchesIt) {
    // One floor tile with a wall to its left and a drop to its right.
    const std::vector<std::string> nook = {
        "=====",  // row 38
        "=...=",
        "=a..=",  // row 40
        "=#..=",  // row 41
        "=====",
    };
    Load(nook, 0, 38);
    for (int32_t type : {TYPE_HAWKMAN, TYPE_TIKIMAN, TYPE_CROCMAN}) {
        list->Clear();
        EntityMonster* m = Spawn(type, 'a');
        m->facingLeft = 1;
        Settle(m);
        m->aiState = 1;
        Run(m, 30);
        EXPECT_EQ(m->aiState, 0) << type;
        EXPECT_FALSE(m->facingLeft) << type;
        EXPECT_NEAR(m->x, 1.0f, 0.05f) << type;
    }
    // A pausing caveman never starts a walk there.
    list->Clear();
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    Settle(m);
    m->aiState = 0;
    m->counterA = 0;
    Run(m, 30);
    EXPECT_EQ(m->aiState, 0);
    EXPECT_NEAR(m->x, 1.0f, 0.05f);
}

TEST_F(MonsterPatrol, AStunnedWalkerTumblesBouncesAndRecoversWithAPause) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    Settle(m);
    m->stunned = 1;
    m->stunTimer = 5;
    // Airborne: the tumble by the direction of flight, and no countdown.
    m->y += 2.0f;
    m->onGround = 0;
    m->facingLeft = 0;
    m->velocityX = 0.05f;  // the way it faces
    EXPECT_TRUE(m->UpdateStunned());
    EXPECT_EQ(m->animation, 13);
    m->velocityX = -0.05f;
    EXPECT_TRUE(m->UpdateStunned());
    EXPECT_EQ(m->animation, 14);
    m->bounced = 1;
    m->velocityY = -0.1f;
    EXPECT_TRUE(m->UpdateStunned());
    EXPECT_EQ(m->animation, 16);
    m->velocityY = 0.1f;
    EXPECT_TRUE(m->UpdateStunned());
    EXPECT_EQ(m->animation, 15);
    EXPECT_EQ(m->stunTimer, 5);
    // On the ground it lies and counts down, then gets up.
    m->velocityX = m->velocityY = 0.0f;
    Settle(m);
    m->stunTimer = 3;
    m->aiState = 5;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m->UpdateStunned());
        EXPECT_EQ(m->animation, 9);
    }
    EXPECT_TRUE(m->UpdateStunned());
    EXPECT_FALSE(m->stunned);
    EXPECT_FALSE(m->bounced);
    EXPECT_EQ(m->aiState, 0);
    EXPECT_GE(m->counterA, 50);
    EXPECT_LE(m->counterA, 100);
    EXPECT_FALSE(m->UpdateStunned());
}

TEST_F(MonsterPatrol, ADeadStunnedBodyNeverRecoversAndACarriedOneSlipsOut) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    Settle(m);
    m->stunned = 1;
    m->stunTimer = 0;
    m->hitPoints = 0;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m->UpdateStunned());
    EXPECT_TRUE(m->stunned);
    m->hitPoints = 3;
    EntityPlayer* p = AddPlayer(0, m->x, m->y);
    p->heldItem = m;
    m->holder = p;
    EXPECT_TRUE(m->UpdateStunned());
    EXPECT_EQ(m->animation, 16);
    EXPECT_FALSE(m->stunned);
    EXPECT_EQ(m->holder, nullptr);
    EXPECT_EQ(p->heldItem, nullptr);
}

// Where a player stands relative to a walker facing right at 'a' (x 4), and
// whether the walker sees him.
struct SpotCase {
    float dx, dy;
    bool wallBetween;
    bool spotted;
};
const SpotCase kSpotCases[] = {
    {0.0f, 0.0f, false, true},    // overlapping it
    {3.0f, 0.0f, false, true},    // ahead
    {5.3f, 0.0f, false, true},    // at the fifth offset
    {6.5f, 0.0f, false, false},   // beyond it
    {-2.0f, 0.0f, false, false},  // behind it
    {3.0f, 0.2f, false, true},    // a little higher
    {3.0f, 0.3f, false, false},   // more than 0.25 above its centre
    {3.0f, 0.0f, true, false},    // behind a wall
};

TEST_F(MonsterPatrol, ACavemanSpotsAPlayerAheadAndCharges) {
    for (const SpotCase& c : kSpotCases) {
        list->Clear();
        std::vector<std::string> map = kCorridor;
        if (c.wallBetween) map[3][6] = '#', map[4][6] = '#';
        Load(map, 0, 36);
        EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
        Settle(m);
        m->aiState = 0;
        m->counterA = 100;
        m->facingLeft = 0;
        EntityPlayer* p = AddPlayer(2, m->x + c.dx, m->y + c.dy);
        p->physicsEnabled = 0;
        StepMonster(m);
        EXPECT_EQ(m->aiState == 5, c.spotted) << c.dx << " " << c.dy << " " << c.wallBetween;
    }
}

TEST_F(MonsterPatrol, TheChargeOfEachWalker) {
    struct Case {
        int32_t type;
        int32_t stateAfter;
        float speedAfterSteps;  // |x| covered per step once charging, roughly
        bool hops;
    };
    const Case cases[] = {
        {TYPE_CAVEMAN, 5, 0.065f, false},  // runs at 0.08 less the ground's friction
        {TYPE_GREENKNIGHT, 5, 0.065f, false}, {TYPE_TIKIMAN, 5, 0.065f, false},
        {TYPE_CROCMAN, 5, 0.1f, true},                                      // hops at 0.1
        {TYPE_HAWKMAN, 5, 0.1f, true},        {TYPE_YETI, 0, 0.0f, false},  // never spots
    };
    for (const Case& c : cases) {
        list->Clear();
        Load(kCorridor, 0, 36);
        EntityMonster* m = Spawn(c.type, 'a');
        Settle(m);
        m->aiState = 0;
        m->counterA = 100;
        m->facingLeft = 0;
        EntityPlayer* p = AddPlayer(0, m->x + 3.0f, m->y);
        p->physicsEnabled = 0;
        StepMonster(m);
        EXPECT_EQ(m->aiState, c.stateAfter) << c.type;
        if (c.stateAfter != 5) continue;
        p->x = 18.0f;  // out of the way
        float highest = m->y;
        const float x0 = m->x;
        for (int i = 0; i < 20; ++i) {
            StepMonster(m);
            highest = std::max(highest, m->y);
        }
        EXPECT_EQ(m->aiState, 5) << c.type;
        EXPECT_NEAR((m->x - x0) / 20.0f, c.speedAfterSteps, 0.02f) << c.type;
        EXPECT_EQ(highest > kWalkerY + 0.3f, c.hops) << c.type;
    }
}

TEST_F(MonsterPatrol, AScorpionLeapsFromTheGroundOnlyAfterItsCooldown) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_SCORPION, 'a');
    Settle(m);
    m->aiState = 0;
    m->counterA = 100;
    m->counterB = 2;  // still cooling down from a landing
    m->facingLeft = 0;
    EntityPlayer* p = AddPlayer(0, m->x + 2.0f, m->y);
    p->physicsEnabled = 0;
    StepMonster(m);
    StepMonster(m);
    EXPECT_EQ(m->aiState, 0);
    EXPECT_EQ(m->counterB, 0);
    m->PatrolAndSpot(false, false, false, false);
    EXPECT_EQ(m->aiState, 2);
    EXPECT_FLOAT_EQ(m->velocityX, 0.18f);
    EXPECT_FLOAT_EQ(m->velocityY, 0.16f);
    // Airborne it goes to state 4, and on landing back to 0 with the cooldown.
    int guard = 0;
    while (m->aiState != 4 && guard++ < 10) StepMonster(m);
    EXPECT_EQ(m->aiState, 4);
    EXPECT_EQ(m->animation, 2);
    p->x = 18.0f;
    guard = 0;
    while (m->aiState == 4 && guard++ < 200) StepMonster(m);
    // The landing step's patrol already counts one step of the cooldown.
    EXPECT_EQ(m->aiState, 0);
    EXPECT_EQ(m->counterB, 9);
}

TEST_F(MonsterPatrol, AScorpionWithNoHitPointsDiesAndAStunnedOneGetsUpAfterItsStun) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_SCORPION, 'a');
    Settle(m);
    m->stunned = 1;
    m->stunTimer = 2;
    StepMonster(m);
    EXPECT_EQ(m->animation, 9);
    StepMonster(m);
    StepMonster(m);
    EXPECT_EQ(m->animation, 15);
    int guard = 0;
    while (m->stunned && guard++ < 200) StepMonster(m);
    EXPECT_FALSE(m->stunned);
    EXPECT_EQ(m->aiState, 0);
    m->hitPoints = 0;
    StepMonster(m);
    EXPECT_TRUE(m->pendingRemoval);
}

TEST_F(MonsterPatrol, ATikiManWithAnItemUsesItInsteadOfCharging) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_TIKIMAN, 'a');
    Settle(m);
    m->aiState = 0;
    m->counterA = 100;
    m->facingLeft = 0;
    EntityActive* boomerang = Make(TYPE_BOOMERANG, m->x, m->y);
    m->heldItem = boomerang;
    boomerang->holder = m;
    EntityPlayer* p = AddPlayer(0, m->x + 3.0f, m->y);
    p->physicsEnabled = 0;
    StepMonster(m);
    EXPECT_EQ(m->aiState, 4);
    EXPECT_EQ(m->counterA, 100);
    EXPECT_EQ(m->animation, 8);
    EXPECT_EQ(boomerang->shooterType, TYPE_TIKIMAN);
    // Back to walking 100 steps later.
    p->x = 18.0f;
    Run(m, 101);
    EXPECT_EQ(m->aiState, 1);
}

TEST_F(MonsterPatrol, TheCavemenHoldingUpTheBossWalkOffAndVanishPastTheExit) {
    Load(kCorridor, 0, 36);
    level->exitX = 10.0f;
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    Settle(m);
    EntityActive* boss = Make(TYPE_POT, m->x, m->y + 2.0f);
    boss->physicsEnabled = 0;
    m->aiState = 10;
    m->backItem = boss;
    StepMonster(m);
    EXPECT_FALSE(m->touchesOthers);
    EXPECT_EQ(m->animation, 7);
    boss->y = m->y + 4.5f;  // the boss has risen
    StepMonster(m);
    EXPECT_EQ(m->aiState, 11);
    EXPECT_EQ(m->backItem, nullptr);
    Run(m, 200);
    EXPECT_TRUE(m->touchesOthers);
    EXPECT_TRUE(m->pendingRemoval);
    EXPECT_GT(m->x, 10.0f);
}

TEST_F(MonsterPatrol, TheTreasureEndingCavemanWalksLeftOnlyDuringTheCredits) {
    Load(kCorridor, 0, 36);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    m->aiState = CAVEMAN_CARRIER;
    m->UpdateCaveman();
    EXPECT_EQ(m->velocityX, 0.0f);
    EXPECT_TRUE(m->facingLeft);
    game->subState = SUB_CREDITS;
    m->UpdateCaveman();
    EXPECT_FLOAT_EQ(m->velocityX, -0.015f);
    EXPECT_EQ(m->animation, 1);
}

// The flyers' steering, on a bat (its own routine is not needed for this).
TEST_F(MonsterPatrol, AFlyerSteersStraightAtItsTargetAndSlidesAlongAWall) {
    // clang-format off
    const std::vector<std::string> room = {
        "==========",  // row 30
        "=........=",
        "=........=",
        "=...#....=",
        "=...#....=",
        "=...#....=",  // row 35
        "=...#....=",
        "=...#....=",
        "=...#....=",
        "=..WWWW..=",
        "==========",  // row 40
    };
    // clang-format on
    Load(room, 0, 30);
    EntityMonster* bat = Spawn(TYPE_BAT, 2.0f, 67.0f);
    bat->hanging = 0;
    bat->walkSpeed = 0.05f;
    EntityPlayer* p = AddPlayer(0, 2.0f, 70.0f);
    bat->target = p;
    bat->SteerTowardTarget();
    EXPECT_NEAR(bat->velocityX, 0.0f, 1e-6);
    EXPECT_NEAR(bat->velocityY, 0.05f, 1e-6);
    // Against the column to its right it slides one way for 25 steps, then the other.
    bat->x = 3.25f;
    bat->y = 66.0f;
    p->x = 8.0f;
    p->y = 66.0f;
    list->BuildTileLikeBuckets();
    bat->SteerTowardTarget();
    EXPECT_EQ(bat->velocityX, 0.0f);
    const int32_t first = bat->counterA;
    EXPECT_TRUE(first == 1 || first == 2);
    const float firstSlide = bat->velocityY;
    EXPECT_NE(firstSlide, 0.0f);
    for (int i = 1; i < 25; ++i) bat->SteerTowardTarget();
    EXPECT_NE(bat->counterA, first);
    EXPECT_EQ(bat->counterB, 0);
    bat->SteerTowardTarget();
    EXPECT_LT(bat->velocityY * firstSlide, 0.0f);
    // Free again, the slide is forgotten.
    bat->x = 6.0f;
    bat->SteerTowardTarget();
    EXPECT_EQ(bat->counterA, 0);
    EXPECT_EQ(bat->counterB, 0);
    // Heading down over water it turns up; without a target the velocity stays.
    bat->target = nullptr;
    bat->x = 5.0f;
    bat->y = 63.1f;
    bat->velocityX = 0.0f;
    bat->velocityY = -0.04f;
    bat->SteerTowardTarget();
    EXPECT_FLOAT_EQ(bat->velocityY, 0.04f);
    bat->riding = 1;
    bat->SteerTowardTarget();
    EXPECT_EQ(bat->velocityY, 0.0f);
}

}  // namespace
