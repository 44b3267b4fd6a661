// The crawlers and the flyers on small ASCII levels: the snake's and cobra's
// turns, the cobra's one spit per animation, the snail's burst of bubbles, the
// worm egg's hatching and support, the worm baby's rush, the cell's circling
// and fall, the pacing alien; the bat's wake-up, the imp's drop, the UFO's
// fall with its alien, the scorpion fly's lost wings and the scarab's flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kLedge = {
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
// A block hanging in the air with a cell on top of it.
const std::vector<std::string> kBlock = {
    "==========",  // row 34
    "=........=",
    "=...a....=",  // row 36
    "=...##...=",  // row 37
    "=...##...=",
    "=........=",
    "=........=",
    "==========",  // row 41
};
// clang-format on

class MonsterFamilies : public MonsterWorld {
protected:
    // Steps the monster and returns the furthest right it got, its starting point included. Taking
    // the maximum still shows a step over the edge after the monster has turned back. The monster
    // stays where the last step left it.
    float MaxX(EntityMonster* m, int steps) {
        float best = m->x;
        for (int i = 0; i < steps; ++i) {
            StepMonster(m);
            best = std::max(best, m->x);
        }
        return best;
    }
};

TEST_F(MonsterFamilies, SnakesAndWormBabiesTurnAtTheLedgeAndBabiesRushOffItFirst) {
    struct {
        int32_t type;
        int32_t frenzy;  // counterA of a worm baby
        bool staysOnTheLedge;
    } const cases[] = {{TYPE_SNAKE, 0, true}, {TYPE_WORMBABY, 0, true}, {TYPE_WORMBABY, 300, false}};
    for (const auto& c : cases) {
        list->Clear();
        Load(kLedge, 0, 34);
        EntityMonster* m = Spawn(c.type, 'a');
        Settle(m);
        // Direction and counter are set after Settle, so the walk starts from known values
        // whatever the landing did to them.
        m->facingLeft = 0;
        m->counterA = c.frenzy;
        const float reach = MaxX(m, 300);
        // The ledge ends at x 7.5, so a monster whose centre stays below 7.6 has turned there,
        // while one that rushes off goes well past it.
        EXPECT_EQ(reach < 7.6f, c.staysOnTheLedge) << c.type << " frenzy " << c.frenzy << " reach " << reach;
    }
}

TEST_F(MonsterFamilies, ACobraSpitsOneVenomShotOnTheSixthStepOfItsSpit) {
    Load(kLedge, 0, 34);
    EntityMonster* cobra = Spawn(TYPE_COBRA, 'a');
    Settle(cobra);
    cobra->aiState = 5;
    cobra->counterB = 6;
    cobra->facingLeft = 0;
    int spitAt = 0;
    // The loop ends as soon as the cobra leaves state 5, the spit. The count of one shot below
    // therefore covers the whole animation, not just the step on which the shot appeared.
    for (int step = 1; step <= 60 && cobra->aiState == 5; ++step) {
        StepMonster(cobra);
        // Steps count from 1, so 0 can stand for no shot yet, and only the first step with a shot
        // is kept.
        if (!spitAt && CountOfType(TYPE_VENOM_SHOT) == 1) spitAt = step;
    }
    EXPECT_EQ(spitAt, 6);
    EXPECT_EQ(CountOfType(TYPE_VENOM_SHOT), 1);
    EXPECT_EQ(cobra->aiState, 0);
    EXPECT_EQ(cobra->counterA, 0);
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e->type != TYPE_VENOM_SHOT) continue;
        EXPECT_EQ(e->shooterType, TYPE_COBRA);
        EXPECT_FLOAT_EQ(e->velocityX, 0.2f);
    }
}

TEST_F(MonsterFamilies, ACobraTurnsAtALedgeSoonAfterASpitAndSpitsThereLater) {
    // A finished spit leaves counterA at 0, as the test above shows, so a low value means the
    // cobra spat a short while ago. With 5 it turns round at the edge; with 40 it stays facing the
    // drop and enters state 5.
    for (int32_t crawled : {5, 40}) {
        list->Clear();
        Load(kLedge, 0, 34);
        EntityMonster* cobra = Spawn(TYPE_COBRA, 7.0f, 62.0f);
        Settle(cobra);
        cobra->aiState = 0;
        cobra->facingLeft = 0;
        cobra->counterA = crawled;
        // Placed by hand after settling, so that the single step below already meets the edge.
        cobra->x = 6.95f;  // at the edge
        StepMonster(cobra);
        if (crawled <= 20) {
            EXPECT_TRUE(cobra->facingLeft) << crawled;
            EXPECT_EQ(cobra->aiState, 0) << crawled;
        } else {
            EXPECT_FALSE(cobra->facingLeft) << crawled;
            EXPECT_EQ(cobra->aiState, 5) << crawled;
        }
    }
}

TEST_F(MonsterFamilies, ASnailsFirstBubbleIsFollowedByASecondSoon) {
    Load(kLedge, 0, 34);
    EntityMonster* snail = Spawn(TYPE_SNAIL, 'a');
    Settle(snail);
    snail->counterA = 0;
    snail->counterB = 0;
    int firstAt = 0, secondAt = 0;
    // Stops at the second bubble, so later bursts do not matter. Two bubbles on the same step
    // would give a gap of 0 and fail the check below.
    for (int step = 1; step <= 40 && !secondAt; ++step) {
        StepMonster(snail);
        const int bubbles = CountOfType(TYPE_BUBBLE);
        if (bubbles >= 1 && !firstAt) firstAt = step;
        if (bubbles >= 2) secondAt = step;
    }
    ASSERT_GT(firstAt, 0);
    ASSERT_GT(secondAt, 0);
    // 5 to 10 steps of countdown, and the blowing animation between them.
    EXPECT_GE(secondAt - firstAt, 6);
}

TEST_F(MonsterFamilies, AWormEggHatchesForANearTargetAndDiesWithoutItsSupport) {
    // The player stands 2 to the right in both rows and only the height differs: level with the
    // egg it hatches, 2.5 above it does not.
    struct {
        float targetDy;
        bool hatches;
    } const cases[] = {{0.0f, true}, {2.5f, false}};
    for (const auto& c : cases) {
        list->Clear();
        Load(kLedge, 0, 34);
        EntityMonster* egg = Spawn(TYPE_WORMEGG, 3.0f, 62.0f);
        egg->angle = 0.0f;
        EntityPlayer* p = AddPlayer(0, 5.0f, 62.0f + c.targetDy);
        p->physicsEnabled = 0;
        Run(egg, 130);
        // Both checks compare with hatches, so the second row demands that the egg is still there
        // and that no pair of babies has appeared.
        EXPECT_EQ(egg->pendingRemoval != 0, c.hatches) << c.targetDy;
        EXPECT_EQ(CountOfType(TYPE_WORMBABY) == 2, c.hatches) << c.targetDy;
    }
    // On a wall that is gone, the egg dies at once.
    list->Clear();
    Load(kLedge, 0, 34);
    // The place is row 37 of kLedge, column 10, with open air in column 9, so an egg turned to
    // cling to its left has nothing to hold.
    EntityMonster* egg = Spawn(TYPE_WORMEGG, 10.0f, 65.0f);
    egg->angle = 4.712389f;  // on a wall to its left: there is none
    StepMonster(egg);
    EXPECT_TRUE(egg->pendingRemoval);
}

TEST_F(MonsterFamilies, ACellCirclesItsBlockAndFallsWhenTheBlockGoes) {
    Load(kBlock, 0, 34);
    EntityMonster* cell = Spawn(TYPE_CELL, 'a');
    // The extra 0.001 leaves a hair of space, so the cell starts just clear of the block instead
    // of overlapping it.
    cell->y = 65.5f + cell->hitboxDown + 0.001f;  // resting on the block's top
    // The block fills columns 4 and 5 and rows 37 and 38, which are x 4 and 5 and y 65 and 64;
    // their middle is (4.5, 64.5) and the top face is at 65.5.
    const float cx = 4.5f, cy = 64.5f;            // the block's centre
    float maxDistance = 0.0f;
    bool left = false, right = false, above = false, below = false;
    for (int i = 0; i < 400; ++i) {
        StepMonster(cell);
        // The larger of the two axis distances is used, not the straight line, so that corners do
        // not count as straying: 1.4 out on both axes measures 1.4, not about 1.98.
        maxDistance = std::max(maxDistance, std::max(std::fabs(cell->x - cx), std::fabs(cell->y - cy)));
        // The block reaches 1.0 from its centre, so each flag means the cell's own centre has been
        // beyond that face.
        left |= cell->x < cx - 1.0f;
        right |= cell->x > cx + 1.0f;
        above |= cell->y > cy + 1.0f;
        below |= cell->y < cy - 1.0f;
    }
    EXPECT_TRUE(left && right && above && below);  // all the way round
    EXPECT_LT(maxDistance, 1.6f);                  // and never away from it
    // A hit only pauses it.
    cell->hitPoints = 3;
    const float x = cell->x, y = cell->y;
    StepMonster(cell);
    // One step after the hit the points are back at 10, the pause is running in counterC, and the
    // position has not changed.
    EXPECT_EQ(cell->hitPoints, 10);
    EXPECT_EQ(cell->counterC, 59);
    EXPECT_FLOAT_EQ(cell->x, x);
    EXPECT_FLOAT_EQ(cell->y, y);
    // The block goes: it falls and clings to the floor.
    for (int row = 37; row <= 38; ++row)
        for (int column = 4; column <= 5; ++column)
            level->DestroyTile(level->TileAtIndex(row * kGridColumns + column));
    // Ends the pause left by the hit, so that the cell reacts to the missing block straight away.
    cell->counterC = 0;
    bool fell = false;
    // Waiting for fell as well keeps a counterA of 3 left from circling the block from ending the
    // loop before the cell has dropped.
    for (int i = 0; i < 100 && !(fell && cell->counterA == 3); ++i) {
        StepMonster(cell);
        fell |= cell->counterA == 5 && !cell->noGravity;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(cell->counterA, 3);  // it clings to the floor it landed on
    EXPECT_TRUE(cell->noGravity);
    // The floor is row 41, with its top at y 61.5, so this places the cell within one tile of the
    // floor and not where the block used to be.
    EXPECT_LT(cell->y, 62.5f);
}

TEST_F(MonsterFamilies, ThePacingAlienWalks31StepsEachWay) {
    EntityMonster* alien = Spawn(TYPE_PACING_ALIEN, 10.0f, 70.0f);
    alien->walkSpeed = 0.05f;
    alien->facingLeft = 0;
    int stepsRight = 0;
    // The update is called directly, so one pass is one step of the walk. The count includes the
    // call that turns the alien, and the limit of 100 ends the loop if it never does.
    while (!alien->facingLeft && stepsRight < 100) {
        alien->UpdatePacingAlien();
        ++stepsRight;
    }
    EXPECT_EQ(stepsRight, 31);
    int stepsLeft = 0;
    while (alien->facingLeft && stepsLeft < 100) {
        alien->UpdatePacingAlien();
        ++stepsLeft;
    }
    EXPECT_EQ(stepsLeft, 31);
}

TEST_F(MonsterFamilies, ABatWakesForAPlayerBelowItOrWhenItsCeilingGoes) {
    const std::vector<std::string> cave = {
        "==========",  // row 34
        "=........=",  // row 35
        "=..a.....=",  // row 36
        "=........=", "=........=", "=........=", "=........=",
        "==========",  // row 41
    };
    struct {
        float dx, dy;
        bool ceiling;
        bool wakes;
    } const cases[] = {{0.5f, -3.0f, true, true},
                       {0.5f, 0.0f, true, false},
                       {7.0f, -3.0f, true, false},
                       {0.0f, 0.0f, false, true}};
    for (const auto& c : cases) {
        list->Clear();
        // The level is cleared along with the list, so that the last row does not inherit the
        // ceiling block of the rows before it.
        level->Clear();
        std::vector<std::string> map = cave;
        // Row 35, column 3: the cell directly above the bat's own in row 36.
        if (c.ceiling) map[1][3] = '#';
        Load(map, 0, 34);
        EntityMonster* bat = Spawn(TYPE_BAT, 'a');
        EntityPlayer* p = AddPlayer(0, bat->x + c.dx, bat->y + c.dy);
        p->physicsEnabled = 0;
        StepMonster(bat);
        EXPECT_EQ(!bat->hanging, c.wakes) << c.dx << " " << c.dy << " " << c.ceiling;
        if (c.wakes) {
            EXPECT_EQ(bat->aiState, 5);
        }
    }
}

TEST_F(MonsterFamilies, AnImpDropsItsLoadOnlyOnAPlayerRightBelowIt) {
    struct {
        float dx;
        int32_t sub;
        bool drops;
    } const cases[] = {{0.5f, SUB_NORMAL, true}, {1.5f, SUB_NORMAL, false}, {0.5f, SUB_YAMA_SCENE, false}};
    // The player is 4 below the imp in all three rows. Half a tile to the side still counts as
    // right below, 1.5 does not, and in SUB_YAMA_SCENE the load is kept even when the player is in
    // place.
    for (const auto& c : cases) {
        list->Clear();
        game->subState = c.sub;
        EntityMonster* imp = Spawn(TYPE_IMP, 10.0f, 75.0f);
        imp->aiState = 0;
        EntityActive* load = Make(TYPE_POT, 10.0f, 75.0f);
        imp->heldItem = load;
        load->holder = imp;
        EntityPlayer* p = AddPlayer(0, 10.0f + c.dx, 71.0f);
        p->physicsEnabled = 0;
        StepMonster(imp);
        EXPECT_EQ(imp->heldItem == nullptr, c.drops) << c.dx << " " << c.sub;
        if (c.drops) {
            EXPECT_EQ(load->holder, nullptr);
            // The dropped load carries the imp's type as its shooter, although nobody holds it any
            // more.
            EXPECT_EQ(load->shooterType, TYPE_IMP);
        }
    }
    game->subState = SUB_NORMAL;
}

TEST_F(MonsterFamilies, AShotDownUfoReleasesOneAlienAndDiesOnLanding) {
    Load(kLedge, 0, 34);
    EntityMonster* ufo = Spawn(TYPE_UFO, 4.0f, 66.0f);
    ufo->hitPoints = 0;
    int alienAt = 0;
    // Runs on until the landing removes the UFO, not just until the alien appears, so the count of
    // 1 below also rules out a second alien on the way down.
    for (int step = 1; step <= 300 && !ufo->pendingRemoval; ++step) {
        StepMonster(ufo);
        if (!alienAt && CountOfType(TYPE_ALIEN) == 1) alienAt = step;
    }
    EXPECT_EQ(CountOfType(TYPE_ALIEN), 1);
    EXPECT_EQ(alienAt, 31);  // the first step turns it to falling, then 30 steps
    EXPECT_TRUE(ufo->pendingRemoval);
}

TEST_F(MonsterFamilies, AStunnedScorpionFlyLosesItsWingsForGood) {
    Load(kLedge, 0, 34);
    EntityMonster* fly = Spawn(TYPE_SCORPIONFLY, 4.0f, 66.0f);
    ASSERT_TRUE(fly->noGravity);
    fly->stunned = 1;
    // The stun is far shorter than the 200 steps run below, so by then the fly has recovered and
    // gravity must still be on. The wings go on the first stunned step.
    fly->stunTimer = 3;
    StepMonster(fly);
    EXPECT_FALSE(fly->noGravity);
    Run(fly, 200);
    EXPECT_FALSE(fly->stunned);
    EXPECT_TRUE(fly->onGround);
    EXPECT_FALSE(fly->noGravity);
}

TEST_F(MonsterFamilies, AScarabFleesOnlyFromATargetBelowIt) {
    struct {
        float dy;
        bool flees;
    } const cases[] = {{-2.0f, true}, {0.0f, false}, {2.0f, false}};
    for (const auto& c : cases) {
        list->Clear();
        EntityMonster* scarab = Spawn(TYPE_SCARAB, 10.0f, 75.0f);
        // With the counter at 0 the scarab is due for a new course, and the call must leave at
        // least 20 in it whether it flees or not.
        scarab->counterA = 0;
        scarab->velocityX = scarab->velocityY = 0.0f;
        EntityPlayer* p = AddPlayer(0, 10.0f, 75.0f + c.dy);
        scarab->target = p;
        // Keeps the scarab on the target given here instead of looking for another during the
        // call.
        scarab->retargetTimer = 100;
        scarab->UpdateScarab();
        if (c.flees) {
            // The target is straight below, so away from it is straight up: the full walkSpeed
            // goes into velocityY and nothing into velocityX.
            EXPECT_FLOAT_EQ(scarab->velocityY, scarab->walkSpeed) << c.dy;
            EXPECT_NEAR(scarab->velocityX, 0.0f, 1e-6) << c.dy;
        } else {
            EXPECT_LE(std::fabs(scarab->velocityX), scarab->walkSpeed + 1e-6f) << c.dy;
        }
        EXPECT_GE(scarab->counterA, 20) << c.dy;
    }
}

}  // namespace
