// A monster's death, seeded: the remains, gore and drops by type, the
// once-only guard, the kill credit, and the boss consequences.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "level/EntityFloor.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

constexpr float kMx = 10.0f;
constexpr float kMy = 70.0f;

using Made = std::map<int32_t, int>;

// The two lists differ in strictness: a type in exactly must appear that many times, one in never
// must be absent, and a type in neither is not checked. A row may leave never out, as TYPE_VLAD
// does.
struct DeathCase {
    int32_t type;
    Made exactly;                     // these types, this many times (others may appear too)
    std::vector<int32_t> never = {};  // and none of these
};

class MonsterDeath : public MonsterWorld {
protected:
    // Kills a fresh monster of the type and returns what its death made.
    Made Kill(int32_t type, const std::function<void(EntityMonster&)>& setup = nullptr) {
        // Clearing first keeps the remains of an earlier kill out of this one. It also empties the
        // list of whatever a test put there, so tests that need a player or a second creature
        // present call Spawn and Die themselves.
        list->Clear();
        EntityMonster* m = Spawn(type, kMx, kMy);
        if (setup) setup(*m);
        // The mark is taken after Spawn and setup, so neither the monster nor anything setup adds
        // is counted among the things its death made.
        const int32_t first = list->count;
        m->Die();
        last = m;
        return TypesMadeSince(first);
    }
    // The monster of the latest Kill, kept so that a test can look at its flags or call Die() on
    // it again. The next Kill clears the list and points this at a new monster.
    EntityMonster* last = nullptr;
};

TEST_F(MonsterDeath, RemainsAndDropsByType) {
    const DeathCase cases[] = {
        {TYPE_CAVEMAN, {{TYPE_BLOOD, 3}, {TYPE_RUBBLE, 7}}},  // blood, 3 gore pieces and 4 bones
        {TYPE_SNAKE, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}},
        {TYPE_SKELETON, {{TYPE_RUBBLE, 4}, {TYPE_BONE, 1}}, {TYPE_BLOOD}},
        {TYPE_MUMMY, {{TYPE_RUBBLE, 14}, {TYPE_FLUTTER_BIT, 8}, {TYPE_GEM_1600, 2}}, {TYPE_BLOOD}},
        {TYPE_MAGMAMAN, {}, {TYPE_BLOOD, TYPE_RUBBLE}},
        {TYPE_SCARAB, {}, {TYPE_BLOOD, TYPE_RUBBLE}},
        {TYPE_VAMPIRE, {{TYPE_RUBBLE, 4}, {TYPE_CAPE, 1}}, {TYPE_BLOOD}},
        {TYPE_VLAD, {{TYPE_VLADSWINGS, 1}}},
        {TYPE_GREENKNIGHT, {{TYPE_BLOOD, 3}, {TYPE_RUBBLE, 5}, {TYPE_CAVEMAN, 1}}},
        {TYPE_ALIENTANK, {{TYPE_RUBBLE, 5}}},
        {TYPE_ALIENLORD, {{TYPE_RUBBLE, 10}}},
        {TYPE_CELL, {{TYPE_RUBBLE, 4}}},
        {TYPE_FIREFROG, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}},
        {TYPE_GIANTSPIDER, {{TYPE_RUBBLE, 6}, {TYPE_PASTE, 1}}},
        {TYPE_QUEENBEE, {{TYPE_RUBBLE, 5}, {TYPE_FLUTTER_BIT, 2}, {TYPE_ROYALJELLY, 1}}},
        {TYPE_JAWS, {{TYPE_RUBBLE, 10}, {TYPE_IDOL, 1}}},
        {TYPE_MANTRAP, {{TYPE_FLUTTER_BIT, 5}, {TYPE_RUBBLE, 4}}},
        {TYPE_SCORPION, {{TYPE_RUBBLE, 4}}},
        {TYPE_SCORPIONFLY, {{TYPE_RUBBLE, 4}}},
        {TYPE_SNAIL, {{TYPE_RUBBLE, 4}}},
        {TYPE_WORMEGG, {{TYPE_RUBBLE, 4}, {TYPE_WORMBABY, 2}}},
        {TYPE_YETIKING, {{TYPE_RUBBLE, 10}, {TYPE_COMPASS, 1}, {TYPE_ROPEPILE, 1}, {TYPE_SPIKESHOES, 1}}},
        {TYPE_HORSEHEAD, {{TYPE_RUBBLE, 10}, {TYPE_BOMBBOX, 1}}},
        {TYPE_OXFACE, {{TYPE_RUBBLE, 10}, {TYPE_BOMBBOX, 1}}},
        {TYPE_KINGYAMA_HAND, {{TYPE_RUBBLE, 5}}},
        {TYPE_TURRET, {{TYPE_RUBBLE, 4}}, {TYPE_BLOOD}},
    };
    for (const DeathCase& c : cases) {
        // Reseeding for each row makes its rolls independent of the rows before it, so rows can be
        // added or moved without changing the results of the others.
        SeedRandom(42);
        const Made made = Kill(c.type);
        // A type that was not made counts as 0 and is reported as a mismatch: a skeleton that left
        // no TYPE_BONE would compare 0 with 1.
        for (const auto& [type, n] : c.exactly) {
            const auto it = made.find(type);
            EXPECT_EQ(it == made.end() ? 0 : it->second, n) << "monster " << c.type << " made type " << type;
        }
        // The map has one entry per type, so count() gives 0 or 1 for absent or present, not the
        // number made.
        for (int32_t type : c.never)
            EXPECT_EQ(made.count(type), 0u) << "monster " << c.type << " made " << type;
        EXPECT_TRUE(last->pendingRemoval) << c.type;
    }
}

// The creatures of the walking, leaping, swimming, undead, thieving and rescue
// families: what their bodies leave, and the one drop of those that carry one.
TEST_F(MonsterDeath, TheLaterFamiliesLeaveTheirRemainsAndDrops) {
    struct {
        int32_t type;
        Made exactly;
        std::vector<int32_t> never;
        // Left empty, the drop check is skipped. Otherwise the amounts of the listed types are
        // added up and must come to 1.
        std::vector<int32_t> oneOf;  // exactly one of these types is dropped
        bool restless = false;
    } const cases[] = {
        {TYPE_FROG, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}, {}},
        {TYPE_SPIDER, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}, {}},
        {TYPE_ALIEN, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}, {}},
        {TYPE_MONKEY, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}, {}},
        {TYPE_PIRANHA, {{TYPE_BLOOD, 3}}, {TYPE_RUBBLE}, {}},
        {TYPE_PIRANHA, {{TYPE_RUBBLE, 4}}, {TYPE_BLOOD}, {}, true},  // the cemetery's skeletal piranha
        {TYPE_JIANGSHI, {{TYPE_RUBBLE, 4}}, {TYPE_BLOOD, TYPE_BONE}, {}},
        {TYPE_SUCCUBUS, {{TYPE_RUBBLE, 4}}, {TYPE_BLOOD}, {}},
        {TYPE_DEVIL, {{TYPE_BLOOD, 3}, {TYPE_RUBBLE, 7}}, {}, {}},
        {TYPE_DAMSEL, {{TYPE_BLOOD, 3}, {TYPE_RUBBLE, 7}}, {}, {}},
        {TYPE_MAMMOTH, {{TYPE_BLOOD, 3}, {TYPE_RUBBLE, 10}}, {}, {TYPE_FREEZERAY, TYPE_GEM_1200}},
        {TYPE_GIANTFROG, {{TYPE_BLOOD, 3}, {TYPE_RUBBLE, 10}}, {}, {TYPE_SPRINGSHOES, TYPE_GEM_800}},
    };
    for (const auto& c : cases) {
        // The body counts have to hold whatever the random rolls are, so each row runs under four
        // seeds. In the oneOf rows the seeds may pick different drops, but the sum stays 1.
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SeedRandom(seed);
            // Set before Kill, because the same TYPE_PIRANHA leaves blood with the flag off and
            // rubble with it on. Writing it for each row also stops the restless row from
            // affecting the TYPE_JIANGSHI row after it.
            game->restlessDead = c.restless ? 1 : 0;
            const Made made = Kill(c.type);
            for (const auto& [type, n] : c.exactly) {
                const auto it = made.find(type);
                EXPECT_EQ(it == made.end() ? 0 : it->second, n)
                    << "monster " << c.type << " made type " << type;
            }
            for (int32_t type : c.never)
                EXPECT_EQ(made.count(type), 0u) << "monster " << c.type << " made " << type;
            if (!c.oneOf.empty()) {
                int drops = 0;
                // For the mammoth, one TYPE_FREEZERAY and no gem gives 1, which passes; both
                // together would give 2 and neither would give 0.
                for (int32_t type : c.oneOf) drops += made.count(type) ? made.at(type) : 0;
                EXPECT_EQ(drops, 1) << "monster " << c.type;
            }
            EXPECT_TRUE(last->pendingRemoval) << c.type;
        }
    }
    game->restlessDead = 0;
}

TEST_F(MonsterDeath, TheDeathSoundByType) {
    EXPECT_STREQ(EntityMonster::DeathSound(TYPE_CAVEMAN), "splat.wav");
    EXPECT_STREQ(EntityMonster::DeathSound(TYPE_MAGMAMAN), "splat.wav");
    for (int32_t bones : {TYPE_SKELETON, TYPE_JIANGSHI, TYPE_VAMPIRE})
        EXPECT_STREQ(EntityMonster::DeathSound(bones), "bone_shatter.wav");
    EXPECT_STREQ(EntityMonster::DeathSound(TYPE_GREENKNIGHT), "armor_break.wav");
    // No death sound is named for these two. For the UFO, the check below asks for an explosion
    // among the things its death makes.
    for (int32_t blows : {TYPE_UFO, TYPE_TURRET}) EXPECT_EQ(EntityMonster::DeathSound(blows), nullptr);
    EXPECT_EQ(Kill(TYPE_UFO).count(TYPE_EXPLOSION), 1u);
}

TEST_F(MonsterDeath, TheManInsideTheGreenKnightIsStunned) {
    Kill(TYPE_GREENKNIGHT);
    // The TYPE_GREENKNIGHT row of the table above holds that exactly one caveman comes out; here
    // his state is checked, with an upward velocity as he leaves the armour.
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e->type != TYPE_CAVEMAN) continue;
        EXPECT_TRUE(e->stunned);
        EXPECT_EQ(e->stunTimer, 200);
        EXPECT_GT(e->velocityY, 0.0f);
    }
}

TEST_F(MonsterDeath, AWormEggHatchesTwoBabiesRushingBothWays) {
    Kill(TYPE_WORMEGG);
    int left = 0, right = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e->type != TYPE_WORMBABY) continue;
        // The same counter that sends a worm baby over a ledge in MonsterFamiliesTest.cpp, so the
        // babies hatch already rushing.
        EXPECT_EQ(e->counterA, 50);
        (e->facingLeft ? left : right) += 1;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(MonsterDeath, RareDropsComeAtTheirRates) {
    struct {
        int32_t monster, rare, common;
        int in;  // 1 in this many
    } const cases[] = {{TYPE_MAMMOTH, TYPE_FREEZERAY, TYPE_GEM_1200, 10},
                       {TYPE_GIANTFROG, TYPE_SPRINGSHOES, TYPE_GEM_800, 3}};
    constexpr int kDeaths = 300;
    for (const auto& c : cases) {
        // Seeded once per monster, not once per kill: reseeding inside the loop would repeat the
        // same roll 300 times.
        SeedRandom(7);
        int rare = 0, common = 0;
        for (int i = 0; i < kDeaths; ++i) {
            const Made made = Kill(c.monster);
            rare += made.count(c.rare) ? made.at(c.rare) : 0;
            common += made.count(c.common) ? made.at(c.common) : 0;
        }
        // The two drops replace each other, so together they must add up to the number of deaths.
        EXPECT_EQ(rare + common, kDeaths) << c.monster;
        const double expected = static_cast<double>(kDeaths) / c.in;
        // The bounds are loose enough for chance. The mammoth expects 300 / 10 = 30 rare drops and
        // passes with 16 to 47; the giant frog expects 300 / 3 = 100 and passes with 51 to 159.
        EXPECT_GT(rare, expected * 0.5) << c.monster;
        EXPECT_LT(rare, expected * 1.6) << c.monster;
    }
}

TEST_F(MonsterDeath, ASecondDeathLeavesNothingMore) {
    Kill(TYPE_YETIKING);
    const int32_t before = list->count;
    // Die() is called on the same monster, since Kill would clear the list and spawn a fresh one.
    // The yeti king suits this because his first death makes many things, and a repeat would show
    // in the count.
    last->Die();
    EXPECT_EQ(list->count, before);
}

TEST_F(MonsterDeath, TheKillIsCreditedToThePlayerButNeverForCrittersOrSummonedSkeletons) {
    AddPlayer(1, 2.0f, kMy);
    // killsAfter is a running total, as the record is not reset between rows: the caveman makes it
    // 1, the critter and the summoned skeleton leave it at 1, and the ordinary skeleton makes it
    // 2. The order of the rows therefore matters.
    struct {
        int32_t type;
        bool summoned;
        int32_t killsAfter;
    } const cases[] = {{TYPE_CAVEMAN, false, 1},
                       {TYPE_CRITTER_1063, false, 1},
                       {TYPE_SKELETON, true, 1},
                       {TYPE_SKELETON, false, 2}};
    for (const auto& c : cases) {
        EntityMonster* m = Spawn(c.type, kMx, kMy);
        m->creditedPlayer = 1;
        // This flag is what marks a skeleton as summoned, so it has to be set before Die() decides
        // on the credit.
        m->castsLight = c.summoned;
        m->Die();
        EXPECT_EQ(game->playerRecords[1].kills, c.killsAfter) << c.type;
    }
}

TEST_F(MonsterDeath, ASummonedSkeletonLeavesNoSkull) {
    // The setup runs between Spawn and Die. An ordinary skeleton leaves 4 rubble and 1 bone by the
    // table above; with the flag set the rubble stays at 4 and the bone is gone.
    const Made made = Kill(TYPE_SKELETON, [](EntityMonster& m) { m.castsLight = 1; });
    EXPECT_EQ(made.count(TYPE_BONE), 0u);
    EXPECT_EQ(made.at(TYPE_RUBBLE), 4);
}

TEST_F(MonsterDeath, AnAnubisLeavesHisSceptreUnlessThePortalWaits) {
    EXPECT_EQ(Kill(TYPE_ANUBIS).count(TYPE_SCEPTRE), 1u);
    // Kill clears the list but leaves this flag on the game alone, so it still holds when the
    // second Anubis dies.
    game->anubisPortalPending = 1;
    EXPECT_EQ(Kill(TYPE_ANUBIS).count(TYPE_SCEPTRE), 0u);
}

TEST_F(MonsterDeath, TheAlienQueenStaysAsAHarmlessBody) {
    // The eye is made before the mark is taken, so it is not counted as remains. It has to be in
    // the list when the queen dies, because her death is expected to remove it.
    EntityActive* eye = Make(TYPE_ALIEN_QUEEN_EYE, kMx, kMy + 0.1f);
    EntityMonster* queen = Spawn(TYPE_ALIENQUEEN, kMx, kMy);
    const int32_t first = list->count;
    queen->Die();
    const Made made = TypesMadeSince(first);
    EXPECT_EQ(made.at(TYPE_RUBBLE), 20);
    EXPECT_FALSE(queen->pendingRemoval);
    EXPECT_TRUE(queen->indestructible);
    EXPECT_TRUE(queen->harmless);
    EXPECT_FALSE(queen->touchesOthers);
    EXPECT_FLOAT_EQ(queen->depth, 23.5f);
    EXPECT_EQ(queen->animation, 9);
    EXPECT_TRUE(eye->pendingRemoval);
    // A later death of the body bleeds again but brings no second load of
    // gore and gems.
    const int32_t after = list->count;
    queen->Die();
    const Made again = TypesMadeSince(after);
    EXPECT_EQ(again.count(TYPE_RUBBLE), 0u);
    EXPECT_EQ(again.count(TYPE_GEM_800) + again.count(TYPE_GEM_1200) + again.count(TYPE_GEM_1600), 0u);
}

TEST_F(MonsterDeath, AMantrapThatAteACalmShopkeeperLowersTheAngryCount) {
    // Kill clears the list after this is set, and the count survives that: the second case still
    // finds 2 at the end. The sign of the mantrap's counterB decides, with 1006 taking one off and
    // -1006 taking none.
    list->angryShopkeepers = 2;
    Kill(TYPE_MANTRAP, [](EntityMonster& m) { m.counterB = 1006; });
    EXPECT_EQ(list->angryShopkeepers, 1);
    list->angryShopkeepers = 2;
    Kill(TYPE_MANTRAP, [](EntityMonster& m) { m.counterB = -1006; });
    EXPECT_EQ(list->angryShopkeepers, 2);
}

TEST_F(MonsterDeath, TheHellBossUnsealsTheExitAndFreesItsHands) {
    const std::vector<std::string> room = {
        "=====",  // row 38
        "=...=",
        "=.D.=",  // row 40: a door's support block stands in for the exit tile
        "=====",
    };
    Load(room, 0, 38);
    // The exit must lie on the D of the map: column 2 gives x 2, and row 40 gives y 62.
    level->exitX = 2.0f;
    level->exitY = 62.0f;
    Entity* exitTile = level->GetTileAt(level->exitX, level->exitY);
    ASSERT_NE(exitTile, nullptr);
    EntityFloor* door = AsFloorTile(exitTile);
    ASSERT_NE(door, nullptr);
    // Closed by hand first, so that an open door afterwards can only come from the head's death.
    door->doorOpen = 0;
    // The hand is in the list before the head dies, since the head's death has to find it there
    // and change its value.
    EntityMonster* hand = Spawn(TYPE_KINGYAMA_HAND, kMx, kMy);
    EntityMonster* head = Spawn(TYPE_KINGYAMA, kMx, kMy + 3.0f);
    head->Die();
    EXPECT_TRUE(door->doorOpen);
    EXPECT_TRUE(door->hidden);
    EXPECT_EQ(door->alpha, 0.0f);
    EXPECT_EQ(hand->value, 666);
}

TEST_F(MonsterDeath, WithTwoHellBossHandsLeftTheHeadDrawsBack) {
    EntityMonster* head = Spawn(TYPE_KINGYAMA, kMx, kMy + 3.0f);
    EntityMonster* dying = Spawn(TYPE_KINGYAMA_HAND, kMx - 2.7f, kMy);
    EntityMonster* other = Spawn(TYPE_KINGYAMA_HAND, kMx + 2.7f, kMy);
    EntityActive* held = Make(TYPE_POT, other->x, other->y);
    // Holding is recorded on both sides, in heldItem and in holder, and the checks below want both
    // cleared, so that neither is left pointing at the other.
    other->heldItem = held;
    held->holder = other;
    // The starting states, 8 here and 3 for the head, differ from the 4 and 1 expected later, so
    // the checks can pass only if the other hand's death changed them.
    other->aiState = 8;
    head->physicsEnabled = 0;
    head->aiState = 3;
    dying->Die();
    EXPECT_EQ(head->aiState, 1);
    EXPECT_EQ(head->counterA, 200);
    EXPECT_EQ(other->heldItem, nullptr);
    EXPECT_EQ(held->holder, nullptr);
    EXPECT_EQ(other->aiState, 4);
    EXPECT_FLOAT_EQ(other->walkSpeed, 0.03f);
}

}  // namespace
