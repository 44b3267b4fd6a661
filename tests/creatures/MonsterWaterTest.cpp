// The water creatures on small ASCII pools through the monster frame: the
// piranha's patrol, chase and stranding, the fish, and Jaws' lunges.
#include <gtest/gtest.h>

#include <cmath>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kWaterPool = {
    "==================",
    "=................=",
    "=..d.............=",
    "=###WWWWWWWWWWW###",
    "=###WWWWWWWWWWW###",
    "=###WWWWaWWWWWW###",
    "=###WWWWWWWWWcW###",
    "=###WWWWWWWWWWW###",
    "==================",
};
// Eight rows of water, with four below the ceiling of air above 'j', so a player can swim well
// above Jaws and still be in the pool.
const std::vector<std::string> kDeepPool = {
    "======================",
    "=....................=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "=WWWWWWWWWjWWWWWWWWWW=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "=WWWWWWWWWWWWWWWWWWWW=",
    "======================",
};
// clang-format on

class MonsterWater : public MonsterWorld {
protected:
    // Loads the map and fills the marker cells inside its pools with water.
    void LoadPool(const std::vector<std::string>& map, int row0, const char* wet) {
        // A marker letter stands where a W would be, so its cell loads without water. Every marker
        // inside a pool has to be named in wet, while 'd' on the bank is left out.
        Load(map, 0, row0);
        for (const char* c = wet; *c; ++c) {
            const auto at = At(*c);
            Entity* water = game->CreateEntity(at.x, at.y, TYPE_WATER, false);
            // A failed ASSERT returns from this helper alone; the test that called it runs on.
            ASSERT_NE(water, nullptr);
            level->PlaceTile(level->CellIndexAt(at.x, at.y), water);
        }
    }
};

TEST_F(MonsterWater, OutOfTheWaterAPiranhaDiesAndLeavesItsBodyAndAFishDies) {
    struct {
        int32_t type;
        int bodies;
    } const cases[] = {{TYPE_PIRANHA, 1}, {TYPE_FISH, 0}};
    for (const auto& c : cases) {
        // Emptying the list first keeps the previous case's stranded body out of this case's
        // count.
        list->Clear();
        LoadPool(kWaterPool, 40, "ac");
        EntityMonster* m = Spawn(c.type, 'd');
        StepMonster(m);
        EXPECT_TRUE(m->pendingRemoval) << c.type;
        EXPECT_EQ(CountOfType(TYPE_STRANDED_PIRANHA), c.bodies) << c.type;
    }
}

TEST_F(MonsterWater, APiranhaChasesOnlyASwimmerAndGivesUpWhenHeLeavesTheWater) {
    LoadPool(kWaterPool, 40, "ac");
    EntityMonster* fish = Spawn(TYPE_PIRANHA, 'a');
    // counterA is the wait before a chase. At zero, nothing but the player's place on the bank
    // holds the piranha back.
    fish->counterA = 0;
    EntityPlayer* p = AddPlayer(0, 'd');  // on the bank
    for (int i = 0; i < 50; ++i) {
        StepMonster(fish);
        EXPECT_NE(fish->aiState, 5) << "a player on the bank is not chased";
    }
    p->x = At('c').x;
    p->y = At('c').y;
    // With the timer at zero the piranha looks for a target on this very step instead of some
    // steps later.
    fish->retargetTimer = 0;
    StepMonster(fish);
    EXPECT_EQ(fish->aiState, 5);
    p->x = At('d').x;
    p->y = At('d').y;
    StepMonster(fish);
    EXPECT_EQ(fish->aiState, 0) << "it gives up at once";
}

TEST_F(MonsterWater, AChasingPiranhaOrJawsNeverLeavesTheWater) {
    struct {
        int32_t type;
        char start;
    } const cases[] = {{TYPE_PIRANHA, 'a'}, {TYPE_JAWS, 'j'}};
    for (const auto& c : cases) {
        list->Clear();
        // Clearing the list does not empty the player slot, and the pool is loaded and the fish
        // spawned before AddPlayer fills it again.
        game->players[0] = nullptr;
        const auto& map = c.type == TYPE_JAWS ? kDeepPool : kWaterPool;
        LoadPool(map, 88,
                 c.type == TYPE_JAWS ? "j" : "ac");  // deep in the level, where Jaws hunts all the time
        EntityMonster* fish = Spawn(c.type, c.start);
        // A swimmer just under the surface: the chase steers up at him.
        EntityPlayer* p = AddPlayer(0, fish->x + 3.0f, At(c.start).y + (c.type == TYPE_JAWS ? 3.9f : 1.9f));
        ASSERT_TRUE(p->IsInLiquid());
        fish->aiState = 5;
        for (int i = 0; i < 400; ++i) {
            StepMonster(fish);
            ASSERT_TRUE(level->IsLiquidAt(fish->x, fish->y)) << c.type << " step " << i;
            // Jaws has to keep chasing through all 400 steps; the piranha may drop the chase, as
            // long as it stays in the water.
            EXPECT_TRUE(fish->aiState == 5 || c.type == TYPE_PIRANHA) << c.type;
        }
    }
}

TEST_F(MonsterWater, AStunnedPiranhaWaitsFiftyStepsAfterItRecovers) {
    LoadPool(kWaterPool, 40, "ac");
    EntityMonster* fish = Spawn(TYPE_PIRANHA, 'a');
    AddPlayer(0, 'c');
    fish->stunned = 1;
    fish->stunTimer = 10;
    // The stun of 10 is over by the eleventh step, which also leaves the wait of 50 in counterA.
    for (int i = 0; i < 11; ++i) {
        StepMonster(fish);
        EXPECT_FLOAT_EQ(fish->velocityX, 0.0f);
    }
    EXPECT_FALSE(fish->stunned);
    EXPECT_EQ(fish->counterA, 50);
    int chasedAt = 0;
    // Zero means no chase yet, and the first chase ends the loop. The wait uses up steps 1 to 50,
    // so the chase begins on step 51.
    for (int step = 1; step <= 60 && !chasedAt; ++step) {
        StepMonster(fish);
        if (fish->aiState == 5) chasedAt = step;
    }
    EXPECT_EQ(chasedAt, 51);
}

TEST_F(MonsterWater, JawsLungesForTwentyStepsThenHuntsAndNeedsFortyForTheNext) {
    LoadPool(kDeepPool, 88, "j");
    EntityMonster* jaws = Spawn(TYPE_JAWS, 'j');
    AddPlayer(0, jaws->x + 3.0f, jaws->y);
    jaws->aiState = 5;
    std::vector<float> speeds;
    // speeds[i] is the speed after step i + 1: 0 to 19 are the lunge, 20 to 39 the plain hunt, and
    // 40 opens the second lunge.
    for (int i = 0; i < 45; ++i) {
        StepMonster(jaws);
        speeds.push_back(jaws->walkSpeed);
    }
    for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(speeds[i], 0.2f) << "step " << i + 1;
    for (int i = 20; i < 40; ++i) EXPECT_FLOAT_EQ(speeds[i], 0.08f) << "step " << i + 1;
    EXPECT_FLOAT_EQ(speeds[40], 0.2f) << "the next lunge comes 40 steps after the first";
}

TEST_F(MonsterWater, JawsHuntsOnlyEveryOtherStepWhileItsTargetIsHighInTheLevel) {
    struct {
        int row;
        bool alternates;
    } const cases[] = {{88, false}, {40, true}};
    for (const auto& c : cases) {
        list->Clear();
        game->players[0] = nullptr;
        LoadPool(kDeepPool, c.row, "j");
        EntityMonster* jaws = Spawn(TYPE_JAWS, 'j');
        AddPlayer(0, jaws->x + 6.0f, jaws->y);
        // One uncounted step lets Jaws notice the player, so that the state compared below is
        // already that of the hunt.
        StepMonster(jaws);
        int hunting = 0;
        for (int i = 0; i < 20; ++i) {
            const bool was = jaws->aiState == 5;
            StepMonster(jaws);
            hunting += jaws->aiState == 5;
            if (c.alternates) {
                EXPECT_NE(jaws->aiState == 5, was) << "row " << c.row;
            }
        }
        // Strict alternation gives 10 hunting steps out of 20 whichever kind of step comes first.
        EXPECT_EQ(hunting, c.alternates ? 10 : 20) << "row " << c.row;
    }
}

}  // namespace
