// The monkeys and the mantrap on small ASCII levels through the monster
// frame: what a monkey on a player's back takes, when it lets go, the gold
// monkey's drops, and what bursts out of a mantrap after its digestion.
#include <gtest/gtest.h>

#include <map>

#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kMonkeyRoom = {
    "========================",
    "=......................=",
    "=......................=",
    "=......................=",
    "=..........a...........=",
    "========================",
};
// clang-format on

class MonsterMonkeys : public MonsterWorld {
protected:
    // Tests with a single round use the room loaded here; those that loop over cases or seeds call
    // Reset for each round.
    void SetUp() override {
        MonsterWorld::SetUp();
        Load(kMonkeyRoom, 0, 40);
    }
    // A monkey on the back of a player standing at 'a', its wait over.
    EntityMonster* MonkeyOnBack(EntityPlayer*& player) {
        // The player is handed back through the reference, so the test can set his record and
        // state before the first step. With counterA at zero the monkey acts in that step.
        player = AddPlayer(0, 'a');
        EntityMonster* monkey = Spawn(TYPE_MONKEY, 'a');
        monkey->hanging = 0;
        monkey->attachedTo = player;
        monkey->counterA = 0;
        return monkey;
    }
    // Money, the random seed and the shopkeepers' grudge are not set here; each round sets those
    // it depends on.
    void Reset() {
        list->Clear();
        game->players[0] = nullptr;
        Load(kMonkeyRoom, 0, 40);
    }
};

TEST_F(MonsterMonkeys, AMonkeyOnABusyOrEnteringPlayerJumpsOffWithoutStealing) {
    struct {
        const char* what;
        int32_t busy;
        int32_t animation;
    } const cases[] = {{"busy", 5, 0}, {"entering a door", 0, 21}};
    for (const auto& c : cases) {
        Reset();
        EntityPlayer* p = nullptr;
        EntityMonster* monkey = MonkeyOnBack(p);
        // The wait is put back to 80, so the monkey is not yet due to act and only the player's
        // state can make it jump off. The money and bombs give it something to steal.
        monkey->counterA = 80;
        game->money = 5000;
        p->record->bombs = 4;
        p->counterB = c.busy;
        p->animation = c.animation;
        StepMonster(monkey);
        EXPECT_EQ(monkey->attachedTo, nullptr) << c.what;
        EXPECT_EQ(monkey->aiState, 2) << c.what;
        EXPECT_EQ(game->money, 5000) << c.what;
        EXPECT_EQ(p->record->bombs, 4) << c.what;
        // The knock-down that can take the place of a theft must not happen either.
        EXPECT_FALSE(p->stunned) << c.what;
    }
}

TEST_F(MonsterMonkeys, AMonkeyStealsMoneyOnlyAboveTheScaledPriceAndTheBigNuggetWhenRich) {
    game->levelNumber = 6;  // a deeper area: prices are scaled up
    const int32_t small = game->ScalePrice(100), big = game->ScalePrice(500);
    // Were the prices not scaled, the cases below could not tell the scaled threshold from the
    // plain 100.
    ASSERT_GT(small, 100);
    struct {
        int32_t money;
        int32_t nugget;  // the only nugget it may take; 0: none
    } const cases[] = {{small - 1, 0}, {small, TYPE_GOLD_NUGGET_SMALL}, {big, TYPE_GOLD_NUGGET}};
    for (const auto& c : cases) {
        int takes = 0;
        // What the monkey does is random, so each amount of money is tried with 40 seeds.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Reset();
            // Set again after the reset so that the monkey's prices match the small and big
            // computed above.
            game->levelNumber = 6;
            SeedRandom(seed);
            EntityPlayer* p = nullptr;
            EntityMonster* monkey = MonkeyOnBack(p);
            // With no bombs or ropes to take, money is the only loot.
            p->record->bombs = 0;
            p->record->ropes = 0;
            game->money = c.money;
            StepMonster(monkey);
            const int bigOnes = CountOfType(TYPE_GOLD_NUGGET),
                      smallOnes = CountOfType(TYPE_GOLD_NUGGET_SMALL);
            if (c.nugget == 0) {
                EXPECT_EQ(bigOnes + smallOnes, 0) << "money " << c.money;
                EXPECT_EQ(game->money, c.money);
                continue;
            }
            if (bigOnes + smallOnes == 0) {
                EXPECT_TRUE(p->stunned) << "no theft: the knock-down";
                continue;
            }
            ++takes;
            EXPECT_EQ(CountOfType(c.nugget), 1) << "money " << c.money;
            // Both paying cases hold exactly one price, so a theft must leave 0.
            EXPECT_EQ(game->money, c.money - (c.nugget == TYPE_GOLD_NUGGET ? big : small));
        }
        // More than 20 of the 40 seeds must end in a theft; the case without a nugget has none to
        // count.
        if (c.nugget) {
            EXPECT_GT(takes, 20) << "most visits rob the money";
        }
    }
}

TEST_F(MonsterMonkeys, APlayerWithPasteLosesAStickyLitBombToAMonkey) {
    int bombs = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Reset();
        SeedRandom(seed);
        EntityPlayer* p = nullptr;
        EntityMonster* monkey = MonkeyOnBack(p);
        // Without money or ropes, the two bombs are all there is to steal.
        game->money = 0;
        p->record->bombs = 2;
        p->record->ropes = 0;
        p->record->paste = 1;
        StepMonster(monkey);
        // On some seeds the monkey takes nothing; these are skipped, and the count after the loop
        // requires a bomb on more than half of the 30.
        if (CountOfType(TYPE_BOMB) == 0) continue;
        ++bombs;
        EXPECT_EQ(p->record->bombs, 1);
        for (int32_t i = 0; i < list->count; ++i) {
            auto* e = static_cast<EntityActive*>(list->entities[i]);
            if (e && e->type == TYPE_BOMB) {
                EXPECT_TRUE(e->isSticky);
            }
        }
    }
    EXPECT_GT(bombs, 15);
}

TEST_F(MonsterMonkeys, AMonkeyCannotBeHurtForTwentyStepsAfterJumpingOff) {
    EntityPlayer* p = nullptr;
    EntityMonster* monkey = MonkeyOnBack(p);
    // Whatever the monkey does in the step that follows, it must have left the player's back by
    // the end of it.
    game->money = 0;
    StepMonster(monkey);
    ASSERT_EQ(monkey->attachedTo, nullptr);
    int untouchable = 0;
    // The flag is read before each step, so the count is the number of steps after the jump until
    // it clears. The cap of 50 ends the loop if it never does.
    while (monkey->indestructible && untouchable < 50) {
        StepMonster(monkey);
        ++untouchable;
    }
    EXPECT_EQ(untouchable, 20);
}

TEST_F(MonsterMonkeys, AGoldMonkeysEarlyDropsAreCheapAndItsLateOnesMostlyTheBigNugget) {
    std::map<int32_t, int> early, late;
    // counterC is the number of treasures dropped so far, so 0 leads to the first drop and 30 to
    // the thirty-first.
    for (int32_t dropped : {0, 30}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Reset();
            SeedRandom(seed);
            EntityMonster* gold = Spawn(TYPE_GOLDMONKEY, 'a');
            Settle(gold);
            gold->counterB = 0;
            gold->counterC = dropped;
            gold->aiState = 5;
            // Taken before any step, so that only what the drop itself adds to the list is
            // counted.
            const int32_t first = list->count;
            // Stepping ends as soon as counterC changes, which gives one drop for each seed.
            for (int i = 0; i < 200 && gold->counterC == dropped; ++i) StepMonster(gold);
            ASSERT_EQ(gold->counterC, dropped + 1);
            // A dropped of 0 counts as false and goes to early, 30 goes to late.
            for (const auto& [type, n] : TypesMadeSince(first)) (dropped ? late : early)[type] += n;
        }
    }
    EXPECT_EQ(early[TYPE_GOLD_NUGGET_SMALL], 20) << "the first drop is the cheapest";
    // The big nugget must make up more than half of the 20 late drops. A cheaper type that never
    // fell reads as 0 from the map.
    EXPECT_GT(late[TYPE_GOLD_NUGGET], 10);
    for (int32_t cheaper : {TYPE_GOLD_NUGGET_SMALL, TYPE_TREASURE_200, TYPE_TREASURE_300, TYPE_TREASURE_400})
        EXPECT_LT(late[cheaper], late[TYPE_GOLD_NUGGET]) << cheaper;
}

TEST_F(MonsterMonkeys, AGoldMonkeyOnlyLeapsOnceItHasDropped31Treasures) {
    EntityMonster* gold = Spawn(TYPE_GOLDMONKEY, 'a');
    Settle(gold);
    gold->counterB = 0;
    // This is one past the last value that still gives a drop: in the test above, 30 leads to one
    // and leaves 31.
    gold->counterC = 31;
    gold->aiState = 0;
    gold->counterA = 0;
    AddPlayer(0, gold->x + 2.0f, gold->y);
    // Ten times the 200 steps within which a drop is expected in the test above.
    for (int i = 0; i < 2000; ++i) StepMonster(gold);
    EXPECT_EQ(gold->counterC, 31);
    EXPECT_EQ(CountOfType(TYPE_GOLD_NUGGET) + CountOfType(TYPE_GOLD_NUGGET_SMALL), 0);
}

// Each trap starts in state 5 with the swallowed type in counterB. It must let nothing out until
// the step that marks it for removal, and then exactly one entity.
TEST_F(MonsterMonkeys, WhatAMantrapSwallowedBurstsOutWhenItStandsAfterItsDigestion) {
    struct {
        const char* what;
        int32_t swallowed;
        int32_t grudge;
        int32_t comesOut;
        // The state the creature must come out in; -1 skips that check, since the fire frog comes
        // out as an explosion. The negated shopkeeper type still comes out as the plain type.
        int32_t state;
    } const cases[] = {
        {"a calm shopkeeper, no grudge", TYPE_SHOPKEEPER, 0, TYPE_SHOPKEEPER, SHOPKEEPER_PATROL},
        {"a shopkeeper, shops bear a grudge", -TYPE_SHOPKEEPER, 2, TYPE_SHOPKEEPER, SHOPKEEPER_HOSTILE},
        {"a black knight", TYPE_BLACKKNIGHT, 0, TYPE_BLACKKNIGHT, 5},
        {"a fire frog", TYPE_FIREFROG, 0, TYPE_EXPLOSION, -1},
    };
    for (const auto& c : cases) {
        Reset();
        EntityMonster* trap = Spawn(TYPE_MANTRAP, 'a');
        Settle(trap);
        // Turned left on purpose, so that the creature's facing can be compared with it at the
        // end.
        trap->facingLeft = 1;
        trap->aiState = 5;
        trap->counterB = c.swallowed;
        game->shopkeeperGrudge = c.grudge;
        int steps = 0;
        while (!trap->pendingRemoval && steps < 600) {
            StepMonster(trap);
            ++steps;
            // The step that removes the trap is also the one that releases its contents, so the
            // count must be 0 only before it.
            if (!trap->pendingRemoval) {
                EXPECT_EQ(CountOfType(c.comesOut), 0) << c.what;
            }
        }
        EXPECT_GT(steps, 150) << c.what << ": it digests first";
        // In the second case the grudge must still be 2 after a hostile shopkeeper has come out.
        EXPECT_EQ(game->shopkeeperGrudge, c.grudge) << "the grudge is restored";
        EXPECT_EQ(CountOfType(c.comesOut), 1) << c.what;
        if (c.state < 0) continue;
        for (int32_t i = 0; i < list->count; ++i) {
            auto* e = static_cast<EntityActive*>(list->entities[i]);
            if (!e || e->type != c.comesOut) continue;
            EXPECT_EQ(e->aiState, c.state) << c.what;
            EXPECT_TRUE(e->facingLeft) << c.what << " faces as the mantrap did";
        }
    }
}

}  // namespace
