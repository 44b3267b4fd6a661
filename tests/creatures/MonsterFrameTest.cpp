// The monster's shared update frame: the behaviour table against what the
// factory makes, the target choice, the kill credit, freezing, the boxed-in
// facing, cold breath, stun stars, worm-level acid, the stun pulse and the
// collision-pass step.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// A closed room with a floor at row 41 (tile tops at y 61.5).
const std::vector<std::string> kRoom = {
    "====================",  // row 31
    "=..................=", "=..................=", "=..................=",
    "=..................=", "=..................=", "=..................=",
    "=..................=", "=...a..........b...=", "=..................=",
    "====================",  // row 41
};
constexpr float kFloorY = 61.5f;

// Asks the factory for each id from 1000 to 1100 and collects those that come back as monsters,
// then compares that set with the table in both directions. A monster id outside this range would
// never enter the set, so the range has to grow along with the ids.
TEST_F(MonsterWorld, EveryMonsterTheFactoryMakesHasARowOfTheBehaviourTable) {
    std::set<int32_t> made;
    for (int32_t type = 1000; type <= 1100; ++type) {
        Entity* e = game->CreateEntity(10.0f, 60.0f, type, true);
        // An id the factory does not know may give null, and items come back with another kind;
        // neither belongs in the set.
        if (e && e->kind == KIND_MONSTER) made.insert(type);
    }
    // An empty set would let the loop below pass without checking a single row.
    ASSERT_FALSE(made.empty());
    for (int32_t type : made) {
        const EntityMonster::BehaviourRow* row = EntityMonster::FindBehaviour(type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(std::strncmp(row->routine, "Update", 6), 0) << type;
    }
    // And the table holds nothing the factory does not make as a monster but
    // Anubis II, whose type the summoning portal gives an Anubis.
    int count = 0;
    // BehaviourRows returns the first row and writes the number of rows into count, which bounds
    // the indexing below.
    const EntityMonster::BehaviourRow* rows = EntityMonster::BehaviourRows(count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(rows[i].type == TYPE_ANUBISII || made.count(rows[i].type)) << rows[i].type;
    // The extra one is the Anubis II row. Since each made type was found and each row was
    // accounted for, a type listed twice would show up here as a count that is too high.
    EXPECT_EQ(static_cast<size_t>(count), made.size() + 1);
    // Olmec and the stun stars are items, and have no row.
    EXPECT_EQ(EntityMonster::FindBehaviour(TYPE_OLMEC), nullptr);
    EXPECT_EQ(EntityMonster::FindBehaviour(TYPE_STUN_STARS), nullptr);
}

TEST_F(MonsterWorld, TypesThatShareARoutineRunTheSameOne) {
    const struct {
        int32_t a, b;
    } pairs[] = {{TYPE_CAVEMAN, TYPE_GREENKNIGHT},
                 {TYPE_VAMPIRE, TYPE_VLAD},
                 {TYPE_BEE, TYPE_QUEENBEE},
                 {TYPE_ANUBIS, TYPE_ANUBISII},
                 {TYPE_HORSEHEAD, TYPE_OXFACE},
                 {TYPE_CRITTER_1059, TYPE_CRITTER_1061},
                 {TYPE_CRITTER_1063, TYPE_CRITTER_1068}};
    for (const auto& p : pairs) {
        const auto* a = EntityMonster::FindBehaviour(p.a);
        const auto* b = EntityMonster::FindBehaviour(p.b);
        // The lookup returns null for a type without a row, so both pointers are checked before
        // they are read.
        ASSERT_TRUE(a && b);
        EXPECT_STREQ(a->routine, b->routine) << p.a << " " << p.b;
        // The routine is only a name for the row; comparing behaviour as well catches two rows
        // that carry the same name but run different code.
        EXPECT_EQ(a->behaviour, b->behaviour) << p.a << " " << p.b;
    }
}

TEST_F(MonsterWorld, AMonsterWithoutABuiltRoutineStillRunsTheSharedFrame) {
    Load(kRoom, 0, 31);
    // The bat's family is not in this table yet: it must still fall and live.
    const EntityMonster::BehaviourRow* row = EntityMonster::FindBehaviour(TYPE_DAMSEL);
    ASSERT_NE(row, nullptr);
    EntityMonster* damsel = Spawn(TYPE_DAMSEL, 'a');
    // Lifted by 2 so that the body has to fall: ending with its bottom on the floor line shows
    // that gravity and landing ran.
    damsel->y += 2.0f;
    Settle(damsel);
    EXPECT_NEAR(damsel->Bottom(), kFloorY, 1e-4);
    EXPECT_FALSE(damsel->pendingRemoval);
}

TEST_F(MonsterWorld, TheNearestLivingPlayerBecomesTheTargetForTwoHundredSteps) {
    Load(kRoom, 0, 31);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 10.0f, 63.0f);
    EntityPlayer* far = AddPlayer(0, 2.0f, 63.0f);
    EntityPlayer* nearer = AddPlayer(1, 13.0f, 63.0f);
    // The players stand 8 and 3 away, so the second one wins. The choice also loads the timer that
    // holds off the next search.
    m->FindTarget();
    EXPECT_EQ(m->target, nearer);
    EXPECT_EQ(m->retargetTimer, kRetargetSteps);
    // Kept while the timer runs, even when the other player comes closer.
    far->x = 10.5f;
    // Each call takes one off the timer, and the call that brings it to 0 still does not search.
    // Only the one after that compares distances again, by which time the first player is 0.5 away
    // against 3.
    for (int i = 0; i < kRetargetSteps; ++i) m->FindTarget();
    EXPECT_EQ(m->target, nearer);
    EXPECT_EQ(m->retargetTimer, 0);
    m->FindTarget();
    EXPECT_EQ(m->target, far);
}

TEST_F(MonsterWorld, AtEqualDistanceTheLowerPlayerIndexWins) {
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 10.0f, 63.0f);
    EntityPlayer* p0 = AddPlayer(0, 7.0f, 63.0f);
    AddPlayer(2, 13.0f, 63.0f);
    // Both players are exactly 3 away, so distance cannot decide: a tie must not replace the
    // candidate already found in the lower slot.
    m->FindTarget();
    EXPECT_EQ(m->target, p0);
}

TEST_F(MonsterWorld, ADeadPlayersChainIsNeverACandidateButAHiredHandOfALivingOneIs) {
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 10.0f, 63.0f);
    EntityPlayer* dead = AddPlayer(0, 9.0f, 63.0f);
    game->playerRecords[0].health = 0;
    AddHiredHand(dead, 10.5f, 63.0f);  // nearest of all, but behind a dead head
    EntityPlayer* alive = AddPlayer(1, 2.0f, 63.0f);
    EntityPlayer* hand = AddHiredHand(alive, 12.0f, 63.0f);
    hand->record->health = 0;  // hired hands are not tested for health
    // Distances are 1 for the dead player, 0.5 for the hand behind him, 8 for the living player
    // and 2 for that player's hand. Dropping the whole dead chain leaves 8 and 2, so the living
    // player's hand is chosen although its own health is 0.
    m->FindTarget();
    EXPECT_EQ(m->target, hand);
}

TEST_F(MonsterWorld, WithNoCandidateTheOldTargetStaysAndTheSearchRunsEveryStep) {
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 10.0f, 63.0f);
    EntityPlayer* p = AddPlayer(0, 12.0f, 63.0f);
    m->FindTarget();
    ASSERT_EQ(m->target, p);
    // Cleared by hand so that the next call searches at once instead of counting down.
    m->retargetTimer = 0;
    game->playerRecords[0].health = 0;
    m->FindTarget();
    EXPECT_EQ(m->target, p);
    // A search that finds nobody does not load the timer, which is why the next call searches
    // again.
    EXPECT_EQ(m->retargetTimer, 0);
    // Removing the player's entity clears the pointer.
    p->pendingRemoval = 1;
    list->RemoveMarked();
    EXPECT_EQ(m->target, nullptr);
}

// Calls FindTarget directly on bodies in open space; no room is loaded because nothing here is
// stepped.
TEST_F(MonsterWorld, FiltersOfCalmShopkeepersAndHangingMonsters) {
    struct Case {
        int32_t type;
        bool hanging;
        int32_t aiState;
        float dx, dy;  // candidate offset from the monster
        bool holdsGoods;
        bool chosen;
    };
    // Y grows upward, so a negative dy is a player below the monster. The hanging rows come in
    // pairs around a limit: the spider accepts 0.3 to the side but not 0.5, the giant spider 0.9
    // but not 1.1, and the bat a drop of 0.3 but not 0.1. The spider that does not hang takes a
    // player above and to the side, so the limits apply only while hanging.
    const Case cases[] = {
        {TYPE_SHOPKEEPER, false, SHOPKEEPER_IDLE, 1.0f, 0.0f, false, false},
        {TYPE_SHOPKEEPER, false, SHOPKEEPER_FOLLOW, 1.0f, 0.0f, true, true},
        {TYPE_SHOPKEEPER, false, SHOPKEEPER_HOSTILE, 1.0f, 0.0f, false, true},
        {TYPE_SPIDER, true, 0, 0.3f, -3.0f, false, true},
        {TYPE_SPIDER, true, 0, 0.5f, -3.0f, false, false},
        {TYPE_SPIDER, true, 0, 0.0f, 1.0f, false, false},
        {TYPE_SPIDER, false, 0, 3.0f, 3.0f, false, true},
        {TYPE_GIANTSPIDER, true, 0, 0.9f, -3.0f, false, true},
        {TYPE_GIANTSPIDER, true, 0, 1.1f, -3.0f, false, false},
        {TYPE_BAT, true, 0, 4.0f, -0.3f, false, true},
        {TYPE_BAT, true, 0, 4.0f, -0.1f, false, false},
        {TYPE_VLAD, true, 0, 4.0f, -0.1f, false, false},
        {TYPE_MONKEY, true, 0, 0.0f, 0.5f, false, false},
        {TYPE_MONKEY, true, 0, 3.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        // Removes the previous case's monster and player, so that the new player is the only
        // candidate.
        list->Clear();
        EntityMonster* m = Spawn(c.type, 10.0f, 70.0f);
        m->hanging = c.hanging;
        m->aiState = c.aiState;
        EntityPlayer* p = AddPlayer(0, 10.0f + c.dx, 70.0f + c.dy);
        if (c.holdsGoods) {
            EntityActive* goods = Make(TYPE_SHOTGUN, p->x, p->y);
            // The item is marked for sale and linked both ways, as the player's held item and with
            // the player as its holder, to stand for unpaid goods in hand.
            goods->forSale = 1;
            p->heldItem = goods;
            goods->holder = p;
        }
        m->FindTarget();
        EXPECT_EQ(m->target == p, c.chosen) << c.type << " dx " << c.dx << " dy " << c.dy;
    }
}

TEST_F(MonsterWorld, AFrozenMonsterRunsNoBehaviourAndKeepsItsCredit) {
    Load(kRoom, 0, 31);
    EntityMonster* m = Spawn(TYPE_SNAKE, 'a');
    Settle(m);
    // Clears any crawling speed left over from settling; otherwise a frozen snake could still show
    // a speed that its behaviour did not set in this step.
    m->velocityX = 0.0f;
    m->creditedPlayer = 2;
    m->frozenTimer = 50;
    AddPlayer(0, 12.0f, 63.0f);
    StepMonster(m);
    EXPECT_EQ(m->creditedPlayer, 2);
    EXPECT_EQ(m->velocityX, 0.0f);  // a snake would crawl
    EXPECT_NE(m->target, nullptr);  // but it still looks for a target
    EXPECT_EQ(m->frozenTimer, 49);  // and the shared timers run
    m->frozenTimer = 0;
    StepMonster(m);
    EXPECT_EQ(m->creditedPlayer, kNoPlayer);  // settled on the ground: the credit expires
    EXPECT_NE(m->velocityX, 0.0f);
}

// Each case changes one condition against a plain standing caveman, whose credit is lost in a
// single step. The damsel is neither stunned nor airborne: its type alone keeps the credit.
TEST_F(MonsterWorld, TheCreditStaysOnlyWhileStunnedCarriedOrAirborne) {
    Load(kRoom, 0, 31);
    struct {
        bool stunned, airborne, damsel;
        bool keeps;
    } const cases[] = {{false, false, false, false},
                       {true, false, false, true},
                       {false, true, false, true},
                       {false, false, true, true}};
    for (const auto& c : cases) {
        list->Clear();
        EntityMonster* m = Spawn(c.damsel ? TYPE_DAMSEL : TYPE_CAVEMAN, 'a');
        Settle(m);
        m->creditedPlayer = 1;
        m->stunned = c.stunned;
        m->stunTimer = c.stunned ? 100 : 0;
        // Settling left the body standing, so the ground flag is cleared together with the lift.
        // Three units up is enough to stay in the air through the one step.
        if (c.airborne) m->y += 3.0f, m->onGround = 0;
        StepMonster(m);
        EXPECT_EQ(m->creditedPlayer == 1, c.keeps) << c.stunned << c.airborne << c.damsel;
    }
}

TEST_F(MonsterWorld, AKillIsCreditedOnceWhicheverComesFirst) {
    Load(kRoom, 0, 31);
    AddPlayer(1, 15.0f, 63.0f);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    m->y += 3.0f;  // airborne, so the credit is kept
    m->creditedPlayer = 1;
    m->hitPoints = 0;
    // The frame sees the hit points at 0, credits the player and sets killCounted. Die then finds
    // the flag set and adds nothing, so kills stays at 1.
    StepMonster(m);
    EXPECT_TRUE(m->killCounted);
    EXPECT_EQ(game->playerRecords[1].kills, 1);
    m->Die();
    EXPECT_EQ(game->playerRecords[1].kills, 1);
    EXPECT_EQ(game->playerRecords[1].levelKills[0], TYPE_CAVEMAN);
}

TEST_F(MonsterWorld, AnUncreditedDeathIsCountedAndNeverCreditedLater) {
    Load(kRoom, 0, 31);
    AddPlayer(0, 15.0f, 63.0f);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    m->hitPoints = 0;
    StepMonster(m);
    EXPECT_TRUE(m->killCounted);
    // Index 0 is a real player, not the empty value, so only killCounted, already set by the first
    // step, keeps this late credit from being paid.
    m->creditedPlayer = 0;
    StepMonster(m);
    m->Die();
    EXPECT_EQ(game->playerRecords[0].kills, 0);
}

TEST_F(MonsterWorld, CrittersAndMagmaMenAreNeverCreditedByTheFrame) {
    Load(kRoom, 0, 31);
    AddPlayer(0, 15.0f, 63.0f);
    for (int32_t type : {TYPE_CRITTER_1063, TYPE_MAGMAMAN}) {
        EntityMonster* m = Spawn(type, 'a');
        // Lifted so the credit cannot expire on the ground first; with a credited player and no
        // hit points left, the type is the only reason for no kill.
        m->y += 3.0f;
        m->creditedPlayer = 0;
        m->hitPoints = 0;
        StepMonster(m);
        EXPECT_FALSE(m->killCounted) << type;
    }
    EXPECT_EQ(game->playerRecords[0].kills, 0);
}

TEST_F(MonsterWorld, WalledInOnBothSidesAMonsterKeepsItsFacing) {
    const std::vector<std::string> slot = {
        "=====",  // row 39
        "==a==",  // row 40
        "=====",  // row 41
    };
    Load(slot, 0, 39);
    // A worm baby turns at a wall ahead of it; here the wall behind it holds it.
    EntityMonster* m = Spawn(TYPE_WORMBABY, 'a');
    m->facingLeft = 1;
    // Five is odd on purpose for the check: a body that turned on each step would end up facing
    // the other way, while an even number of turns would hide the fault.
    for (int i = 0; i < 5; ++i) StepMonster(m);
    EXPECT_TRUE(m->facingLeft);
    m->facingLeft = 0;
    for (int i = 0; i < 5; ++i) StepMonster(m);
    EXPECT_FALSE(m->facingLeft);
}

TEST_F(MonsterWorld, ColdBreathEveryHundredAndTwentyOneStepsOfStandingStill) {
    Load(kRoom, 0, 31);
    game->levelNumber = 10;
    EntityMonster* yeti = Spawn(TYPE_YETI, 'a');
    EntityMonster* snake = Spawn(TYPE_SNAKE, 'b');
    Settle(yeti);
    yeti->breathTimer = 0;
    yeti->aiState = 0;
    // The wait must outlast the 121 steps counted here, since the breath is tied to standing
    // still.
    yeti->counterA = 1000;  // stands still a long time
    for (int i = 0; i < 120; ++i) StepMonster(yeti);
    EXPECT_EQ(yeti->breathTimer, 120);
    StepMonster(yeti);
    EXPECT_EQ(yeti->breathTimer, 0);  // the puff
    StepMonster(snake);
    EXPECT_EQ(snake->breathTimer, 90);
    // Outside the ice caves the count stays.
    game->levelNumber = 3;
    // The count is 0 at this point, just after the puff, so ten more steps of counting would be
    // plain to see.
    const int32_t before = yeti->breathTimer;
    Run(yeti, 10);
    EXPECT_EQ(yeti->breathTimer, before);
}

TEST_F(MonsterWorld, AStunnedBodyGetsOneSetOfStunStars) {
    Load(kRoom, 0, 31);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    Settle(m);
    m->stunned = 1;
    m->stunTimer = 100;
    const int before = CountOfType(TYPE_STUN_STARS);
    StepMonster(m);
    StepMonster(m);
    // Two stunned steps give one set: stunStarsShown records that the stars exist and keeps the
    // second step from making more.
    EXPECT_EQ(CountOfType(TYPE_STUN_STARS), before + 1);
    EXPECT_TRUE(m->stunStarsShown);
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e->type != TYPE_STUN_STARS) continue;
        EXPECT_EQ(e->attachedTo, m);
        EXPECT_FLOAT_EQ(e->attachOffsetY, 0.4f);
    }
    // Not for a body that is not one.
    EntityMonster* snake = Spawn(TYPE_SNAKE, 'b');
    snake->stunned = 1;
    snake->stunTimer = 100;
    StepMonster(snake);
    EXPECT_FALSE(snake->stunStarsShown);
}

TEST_F(MonsterWorld, OnTheWormLevelALiquidCostsAHitPointEvery151Steps) {
    const std::vector<std::string> pool = {
        "=======",  // row 38
        "=WWaWW=",  // row 39
        "=WWWWW=",  // row 40
        "=======",  // row 41
    };
    Load(pool, 0, 38);
    game->wormLevel = 1;
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    EntityMonster* cell = Spawn(TYPE_CELL, 'a');
    const int32_t hp = m->hitPoints;
    for (int i = 0; i < 150; ++i) {
        // Put back one tile below the marker, inside the lower row of liquid, before each step;
        // otherwise the body could drift out and the acid count would not run through.
        m->x = At('a').x, m->y = At('a').y - 1.0f;  // held in the liquid
        StepMonster(m);
    }
    EXPECT_EQ(m->hitPoints, hp);
    EXPECT_EQ(m->acidTimer, 150);
    m->x = At('a').x, m->y = At('a').y - 1.0f;
    // Step 151: the count has passed 150, so one hit point goes, the count starts over and the
    // flinch begins.
    StepMonster(m);
    EXPECT_EQ(m->hitPoints, hp - 1);
    EXPECT_EQ(m->acidTimer, 0);
    EXPECT_EQ(m->flinchTimer, 40);
    StepMonster(cell);
    EXPECT_EQ(cell->acidTimer, 0);
}

TEST_F(MonsterWorld, TheStunPulseSwellsTheWidthInTheLastSixtySteps) {
    Load(kRoom, 0, 31);
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 'a');
    Settle(m);
    m->stunned = 1;
    m->stunTimer = 59;  // counted down to 58 by the stun before the pulse
    StepMonster(m);
    // The width follows the last digit of the timer: 58 leaves 8, giving 1.25 + 8 * 0.0035 =
    // 1.278. One step already shows all eight parts, so the swelling is worked out afresh and not
    // added up from step to step.
    EXPECT_NEAR(m->width, 1.25f + 8 * 0.0035f, 1e-5);
    m->stunTimer = 51;  // 50 after the countdown: a multiple of 10 snaps back
    StepMonster(m);
    EXPECT_FLOAT_EQ(m->width, 1.25f);
}

TEST_F(MonsterWorld, TheCollisionPassPutsAnAttachedMonsterOnItsCarrier) {
    EntityMonster* m = Spawn(TYPE_CAVEMAN, 10.0f, 70.0f);
    EntityActive* block = Make(TYPE_POT, 20.0f, 80.0f);
    m->attachedTo = block;
    m->attachOffsetX = 0.5f;
    m->attachOffsetY = 1.0f;
    m->riding = 1;
    m->toucherPlayer = 2;
    // The pass sets the position to the carrier's plus the offsets, 20 + 0.5 and 80 + 1. It also
    // moves riding into wasRiding and clears it, so whatever carries the body has to set riding
    // again after each pass.
    m->BeginCollisionPass();
    EXPECT_FLOAT_EQ(m->x, 20.5f);
    EXPECT_FLOAT_EQ(m->y, 81.0f);
    EXPECT_TRUE(m->wasRiding);
    EXPECT_FALSE(m->riding);
    EXPECT_EQ(m->toucherPlayer, kNoPlayer);
}

TEST_F(MonsterWorld, TheWormsTongueLetsGoOfAMonsterThatNoLongerOverlapsIt) {
    auto* tongue = static_cast<EntityItem*>(Make(TYPE_WORM_TONGUE, 10.0f, 70.0f));
    EntityMonster* damsel = Spawn(TYPE_DAMSEL, 10.0f, 70.0f);
    damsel->attachedTo = tongue;
    tongue->stage = 3;
    damsel->BeginCollisionPass();
    // Unlike the pot above, an overlapping tongue leaves riding set after the pass.
    EXPECT_TRUE(damsel->riding);
    EXPECT_EQ(damsel->attachedTo, tongue);
    tongue->x = 30.0f;
    damsel->attachOffsetX = 0.0f;
    damsel->x = 10.0f;
    // The tongue is now 20 away. The overlap has to be judged from the damsel's own place: carried
    // first with an offset of 0, it would arrive at x 30 and seem to be held still. Letting go
    // also resets the tongue's stage.
    damsel->BeginCollisionPass();
    EXPECT_EQ(damsel->attachedTo, nullptr);
    EXPECT_FALSE(damsel->riding);
    EXPECT_EQ(tongue->stage, 0);
}

TEST_F(MonsterWorld, RidingSlowsTheSpeedLimitsAndFreeMonstersGetTheirsBack) {
    Load(kRoom, 0, 31);
    EntityMonster* m = Spawn(TYPE_SNAKE, 'a');
    Settle(m);
    m->riding = 1;
    StepMonster(m);  // the collision pass clears riding; set it again as a platform would
    m->riding = 1;
    m->maxSpeedX = 0.4f;
    // Update is called on its own because a full step would begin with the collision pass and
    // clear riding before the limit is worked out.
    m->Update();
    EXPECT_FLOAT_EQ(m->maxSpeedX, 0.38f);
    m->riding = 0;
    m->Update();
    // The limit had dropped to 0.38, so getting 0.4 back shows that it is restored from the
    // monster's own value and not from what the riding step left in maxSpeedX.
    EXPECT_FLOAT_EQ(m->maxSpeedX, 0.4f);
}

}  // namespace
