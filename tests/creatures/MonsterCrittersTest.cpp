// The ground creatures that walk by timers, on small ASCII levels through the
// monster frame: the walking critters' pace and rests, a carried critter or
// penguin held still, the penguin's hop and belly slide, the alien's hop and
// its one parachute, the alien tank's bombs, and the mammoth's freeze breath.
#include <gtest/gtest.h>

#include <cmath>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kFloor = {
    "======================",
    "=....................=",
    "=....................=",
    "=....................=",
    "=....................=",
    "=.a.......b..........=",
    "======================",
};
// A shelf two rows below the monster's floor: for "below the tank" cases.
const std::vector<std::string> kShelves = {
    "======================",
    "=....................=",
    "=....................=",
    "=....................=",
    "=...a.....b..........=",
    "=#########...........=",
    "=....................=",
    "=..........c.........=",
    "======================",
};
// clang-format on

class MonsterCritters : public MonsterWorld {
protected:
    // Tests set facing, state and counters after this returns, so the values they write are the
    // ones the next StepMonster starts from.
    EntityMonster* OnFloor(int32_t type, char marker) {
        EntityMonster* m = Spawn(type, marker);
        Settle(m);
        return m;
    }
};

TEST_F(MonsterCritters, AWalkingCritterWalksTwiceAsFastWithAPlayerNear) {
    struct {
        int32_t type;
        bool playerNear;
        float speed;
    } const cases[] = {
        {TYPE_CRITTER_1063, false, 0.04f},
        {TYPE_CRITTER_1063, true, 0.08f},
        {TYPE_CRITTER_1068, false, 0.04f},
        {TYPE_CRITTER_1068, true, 0.08f},
    };
    for (const auto& c : cases) {
        // The cases alternate between no player and a player near, so the slot and the list are
        // emptied first; otherwise the player of one case would still count as near in the next.
        list->Clear();
        game->players[0] = nullptr;
        Load(kFloor, 0, 40);
        EntityMonster* m = OnFloor(c.type, 'b');
        // The player is two tiles to the right while the critter faces left, so nearness has to
        // count behind its back too.
        if (c.playerNear) AddPlayer(0, At('b').x + 2.0f, At('b').y);
        m->facingLeft = 1;
        m->aiState = 0;
        // A countdown of 100 keeps the walk from ending in the single step that is measured; at 1
        // the critter would go to rest instead.
        m->counterA = 100;
        StepMonster(m);
        // The step's ground friction comes off the speed the routine set.
        EXPECT_NEAR(m->velocityX, -c.speed + m->friction, 1e-6f) << c.type << " near " << c.playerNear;
        EXPECT_EQ(m->animation, 1);
    }
}

TEST_F(MonsterCritters, AWalkingCritterTurnsAtAWallAndRestsWhenItsWalkIsOver) {
    Load(kFloor, 0, 40);
    EntityMonster* m = OnFloor(TYPE_CRITTER_1063, 'a');
    m->facingLeft = 1;
    m->aiState = 0;
    // The walk starts at 500 so that it cannot run out within the 200 steps of the loop. A counter
    // of 50 to 100 right after the turn therefore shows that turning set a new one.
    m->counterA = 500;
    int turnedAt = 0;
    for (int step = 1; step <= 200 && !turnedAt; ++step) {
        StepMonster(m);
        if (!m->facingLeft) turnedAt = step;
    }
    ASSERT_GT(turnedAt, 0) << "the wall on its left turned it about";
    EXPECT_EQ(m->aiState, 0);
    EXPECT_GE(m->counterA, 50);
    EXPECT_LE(m->counterA, 100);
    // One step left on the countdown: the next step ends the walk, state 0, and begins the rest,
    // state 5.
    m->counterA = 1;
    StepMonster(m);
    EXPECT_EQ(m->aiState, 5) << "at the end of its walk it rests";
    for (int i = 0; i < 300 && m->aiState == 5; ++i) StepMonster(m);
    EXPECT_EQ(m->aiState, 0);
    // The bound is 99, one below the shortest walk of 100, which leaves room for one count taken
    // in the same step.
    EXPECT_GE(m->counterA, 99) << "the next rest is 100 to 400 steps away";
}

TEST_F(MonsterCritters, ACarriedCritterOrPenguinIsHeldStillAndStartsAgainWhenDropped) {
    for (int32_t type : {TYPE_CRITTER_1063, TYPE_CRITTER_1068, TYPE_PENGUIN}) {
        list->Clear();
        Load(kFloor, 0, 40);
        EntityMonster* m = OnFloor(type, 'b');
        EntityPlayer* carrier = AddPlayer(0, 'b');
        // State 1, counter 3 and speed 0.1 all differ from the held values 0, 10 and 0, so the
        // checks below pass only if the step writes them.
        m->aiState = 1;
        m->counterA = 3;
        m->velocityX = 0.1f;
        m->holder = carrier;
        carrier->heldItem = m;
        StepMonster(m);
        EXPECT_EQ(m->aiState, 0) << type;
        EXPECT_EQ(m->counterA, 10) << type;
        EXPECT_EQ(m->animation, 0) << type;
        EXPECT_FLOAT_EQ(m->velocityX, 0.0f) << type;
        // Both ends of the carrying link are undone, so neither refers to the other when the next
        // type clears the list.
        carrier->heldItem = nullptr;
        m->holder = nullptr;
    }
}

TEST_F(MonsterCritters, APenguinHopsWhenItsWaddleIsOverAndSlidesToAStop) {
    Load(kFloor, 0, 40);
    EntityMonster* p = OnFloor(TYPE_PENGUIN, 'b');
    p->facingLeft = 0;
    // The waddle, state 1, is on its last count, so one step must start the hop, state 2. The hop
    // then leads to the slide, state 3, and back to standing, state 0.
    p->aiState = 1;
    p->counterA = 1;
    StepMonster(p);
    EXPECT_EQ(p->aiState, 2);
    bool slid = false;
    for (int i = 0; i < 300 && p->aiState != 0; ++i) {
        // The state is read before and after the step, so the animation is checked only in steps
        // that both begin and end in the slide, not in the one that enters or leaves it.
        const bool sliding = p->aiState == 3;
        StepMonster(p);
        if (sliding && p->aiState == 3) {
            slid = true;
            EXPECT_EQ(p->animation, 3);
        }
    }
    EXPECT_TRUE(slid) << "the hop ends in a belly slide";
    EXPECT_EQ(p->aiState, 0);
    EXPECT_FLOAT_EQ(p->velocityX, 0.0f);
    EXPECT_GT(p->x, At('b').x + 0.3f) << "the hop and the slide carried it forward";
}

TEST_F(MonsterCritters, AnAlienReleasedBySaucerOpensItsParachuteOnce) {
    Load(kFloor, 0, 40);
    EntityMonster* alien = Spawn(TYPE_ALIEN, At('b').x, At('b').y + 3.0f);
    // The test marks the alien as released by a saucer through this counter; the hop test below
    // leaves it alone.
    alien->counterA = 1;
    alien->velocityY = 0.3f;  // thrown up out of the wreck
    int openedAt = 0;
    for (int step = 1; step <= 120; ++step) {
        StepMonster(alien);
        if (!openedAt && CountOfType(TYPE_PARACHUTE_OPEN) == 1) {
            openedAt = step;
            // It was launched at 0.3 and must have slowed to about 0.15 by the step that opens the
            // parachute; the small margin absorbs rounding.
            EXPECT_LT(alien->velocityY, 0.15f + 1e-4f);
        }
    }
    EXPECT_GT(openedAt, 1) << "not while it still rises fast";
    EXPECT_EQ(CountOfType(TYPE_PARACHUTE_OPEN), 1);
    for (int32_t i = 0; i < list->count; ++i) {
        Entity* e = list->entities[i];
        if (e && e->type == TYPE_PARACHUTE_OPEN) {
            EXPECT_EQ(static_cast<EntityItem*>(e)->partner, alien);
        }
    }
}

TEST_F(MonsterCritters, AnAlienPausesThirtyStepsThenHopsEveryTwoHundred) {
    Load(kFloor, 0, 40);
    EntityMonster* alien = OnFloor(TYPE_ALIEN, 'b');
    alien->counterB = 0;
    int pauseSteps = 0, hopAt = 0;
    for (int step = 1; step <= 260 && !hopAt; ++step) {
        StepMonster(alien);
        // The counter runs up from 0, and the values 171 to 200 are the pause: 30 steps on the
        // ground. The hop follows on step 201, seen as an upward speed above 0.1.
        if (alien->counterB > 170 && alien->counterB <= 200 && alien->onGround) {
            ++pauseSteps;
            EXPECT_FLOAT_EQ(alien->velocityX, 0.0f) << "standing still before the hop";
        }
        if (alien->velocityY > 0.1f) hopAt = step;
    }
    EXPECT_EQ(pauseSteps, 30);
    EXPECT_EQ(hopAt, 201);
}

TEST_F(MonsterCritters, AnAlienTankBombsOnlyAPlayerInFrontAndNotFarBelow) {
    struct {
        const char* what;
        char player;
        float dx;
        int bombs;
    } const cases[] = {
        {"in front", 'b', 0.0f, 1},
        {"behind", 'a', -2.0f, 0},
        {"three below, in front", 'c', -4.0f, 0},
    };
    // The tank stands at column 5 facing right. The player is at column 10 in the first case, at
    // column 2 behind it in the second, and at column 7 but three rows lower in the third.
    for (const auto& c : cases) {
        list->Clear();
        game->players[0] = nullptr;
        Load(kShelves, 0, 40);
        EntityMonster* tank = OnFloor(TYPE_ALIENTANK, 'a');
        tank->x += 1.0f;
        tank->facingLeft = 0;
        tank->aiState = 0;
        // After a shot the tank waits out what is left of this countdown, so 80 keeps it in state
        // 5 through the five steps below. A counterB of 0 means no cooldown holds the first shot
        // back.
        tank->counterA = 80;
        tank->counterB = 0;
        AddPlayer(0, At(c.player).x + c.dx, At(c.player).y);
        for (int i = 0; i < 5; ++i) StepMonster(tank);
        EXPECT_EQ(CountOfType(TYPE_BOMB), c.bombs) << c.what;
        if (c.bombs == 0) continue;
        EXPECT_EQ(tank->aiState, 5) << "waits after the shot";
        for (int32_t i = 0; i < list->count; ++i) {
            auto* e = static_cast<EntityActive*>(list->entities[i]);
            if (!e || e->type != TYPE_BOMB) continue;
            EXPECT_EQ(e->shooterType, TYPE_ALIENTANK);
            EXPECT_GT(e->velocityX, 0.0f) << "thrown the way it faces";
        }
    }
}

TEST_F(MonsterCritters, AnAlienTankWaitsOutItsWalkThenCoolsDownOnlyWhilePatrolling) {
    Load(kShelves, 0, 40);
    EntityMonster* tank = OnFloor(TYPE_ALIENTANK, 'a');
    tank->facingLeft = 0;
    tank->aiState = 0;
    tank->counterA = 40;
    tank->counterB = 0;
    AddPlayer(0, At('b').x - 1.0f, At('b').y);
    StepMonster(tank);
    ASSERT_EQ(CountOfType(TYPE_BOMB), 1);
    ASSERT_EQ(tank->aiState, 5);
    int waited = 0;
    // The step that leaves state 5 is counted in waited but skips the cooldown check, since
    // patrolling may resume there. The limit of 100 ends the loop if the tank never stops waiting.
    while (tank->aiState == 5 && waited < 100) {
        StepMonster(tank);
        ++waited;
        if (tank->aiState == 5) {
            EXPECT_EQ(tank->counterB, 150) << "no cooldown while it waits";
        }
    }
    // The countdown was 40 and the step that fired took one, which leaves 39 steps of waiting.
    EXPECT_EQ(waited, 39) << "the remainder of its walk countdown";
    EXPECT_EQ(tank->counterA, 200);
}

TEST_F(MonsterCritters, AMammothBreathesOneFreezeShotTenStepsIntoEachBreath) {
    Load(kFloor, 0, 40);
    // OnFloor is not used here, so counterC is still that of a new mammoth and the first step is
    // the one that starts the breath.
    EntityMonster* m = Spawn(TYPE_MAMMOTH, At('b').x, At('b').y + 0.5f);
    m->facingLeft = 1;
    ASSERT_EQ(m->counterC, 0) << "a new mammoth breathes as soon as it can walk";
    StepMonster(m);
    ASSERT_EQ(m->aiState, 5);
    int shotAt = 0;
    for (int step = 1; step <= 200 && m->aiState == 5; ++step) {
        // The step that started the breath lies before this loop, so a shotAt of 10 is the tenth
        // step after it.
        StepMonster(m);
        if (!shotAt && CountOfType(TYPE_FREEZE_SHOT) == 1) shotAt = step;
    }
    EXPECT_EQ(shotAt, 10);
    EXPECT_EQ(CountOfType(TYPE_FREEZE_SHOT), 1) << "one per breath";
    EXPECT_EQ(m->aiState, 0);
    // The breath leaves a pause of 80 to 100 in counterC, where the new mammoth had 0.
    EXPECT_GE(m->counterC, 80);
    EXPECT_LE(m->counterC, 100);
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e && e->type == TYPE_FREEZE_SHOT) {
            EXPECT_LT(e->x, m->x) << "breathed the way it faces";
        }
    }
}

}  // namespace
