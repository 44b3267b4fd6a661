// The one door of every hit: who takes damage, stun, the invulnerability blink
// and cooldown, the kill result, shields, the shopkeeper and giant spider stun
// limits, frozen bodies, the croc man's teleport and the point queries.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "tests/game/PlayWorld.h"

namespace {

// A monster body that counts its deaths instead of running a behaviour.
class CountingMonster : public EntityMonster {
public:
    using EntityMonster::EntityMonster;
    // The base Die is not called, so after a killing hit the body shows just what TakeDamage
    // itself did to it, and the tests can tell a kill that went through Die from one that did not.
    void Die() override { ++deaths; }
    int deaths = 0;
};

class Damage : public PlayWorld {
protected:
    // The type is set after construction, so this one class can stand in for any monster type that
    // TakeDamage branches on. Fields not set here keep their constructor values. The body is
    // handed to the list and not deleted here.
    CountingMonster* AddCounting(float x, float y, int32_t type, int32_t hitPoints) {
        auto* m = new CountingMonster(x, y);
        m->type = type;
        m->isBody = 1;
        m->hitPoints = hitPoints;
        list().Add(m);
        return m;
    }
    int BloodDrops() { return CountType(TYPE_BLOOD); }
};

// One row of the hit table: the body, then the three TakeDamage arguments, then what must hold
// afterwards. Two expectations are conditional: the stun timer is compared when a stun is
// expected, the cooldown when no kill is.
struct HitCase {
    const char* what;
    int32_t type;
    int32_t hitPoints;
    int32_t damage, stun, invulnerable;
    bool expectKill;
    int32_t expectHitPoints;
    bool expectStunned;
    // Ignored when expectStunned is false, so the 0 in the plain hit row states nothing about the
    // timer.
    int32_t expectStunTimer;
    int32_t expectCooldown;  // damageCooldown after the hit
    // Follows the invulnerability argument alone: a stun of 90 with invulnerability 40 gives a
    // blink of 40 but a cooldown of 90.
    int32_t expectBlink;
    int expectDeaths;  // Die calls
    bool expectBlood;
};

// The rows fix the cooldown rule. Without invulnerability it is 10, even for a stun of 100; with
// it, the larger of stun and invulnerability counts, so 30 and 80 give 80, and 90 and 40 give 90.
// Two rows straddle the kill threshold: 99 damage takes 4 hit points to -95 without calling Die,
// 100 takes them to -96 and calls it once. A kill also leaves the body stunned, although both rows
// pass a stun of 0. A body already at 0 still loses a point but reports no new kill.
const HitCase kHits[] = {
    {"stun without damage", TYPE_SNAKE, 4, 0, 100, 0, false, 4, true, 100, 10, 0, 0, false},
    {"a plain hit", TYPE_SNAKE, 4, 1, 0, 0, false, 3, false, 0, 10, 0, 0, true},
    {"a stunning hit", TYPE_CAVEMAN, 4, 1, 60, 0, false, 3, true, 60, 10, 0, 0, true},
    {"damage 99 only takes the hit points", TYPE_CAVEMAN, 4, 99, 0, 0, true, -95, true, 0, 0, 0, 0, true},
    {"damage 100 kills through Die", TYPE_CAVEMAN, 4, 100, 0, 0, true, -96, true, 0, 0, 0, 1, false},
    {"invulnerability blinks and outlasts the stun", TYPE_CAVEMAN, 4, 1, 30, 80, false, 3, true, 30, 80, 80,
     0, true},
    {"the stun outlasts the invulnerability", TYPE_CAVEMAN, 4, 1, 90, 40, false, 3, true, 90, 90, 40, 0,
     true},
    {"a shopkeeper's stun stops at 60", TYPE_SHOPKEEPER, 20, 1, 200, 0, false, 19, true, 60, 10, 0, 0, true},
    {"a giant spider's stun stops at 5", TYPE_GIANTSPIDER, 20, 1, 200, 0, false, 19, true, 5, 10, 0, 0, true},
    {"a bloodless skeleton never bleeds", TYPE_SKELETON, 4, 1, 30, 0, false, 3, true, 30, 10, 0, 0, false},
    {"an already dead body", TYPE_CAVEMAN, 0, 1, 30, 0, false, -1, true, 30, 10, 0, 0, false},
};

class HitTable : public Damage, public testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, StunCooldownAndResult) {
    const HitCase& c = GetParam();
    CountingMonster* m = AddCounting(20.0f, 60.0f, c.type, c.hitPoints);
    // Counted over the whole world, so the count has to be taken before the hit; the check at the
    // end compares against it.
    const int bloodBefore = BloodDrops();
    const bool killed = m->TakeDamage(c.damage, c.stun, c.invulnerable, 0.0f, 0.0f);
    EXPECT_EQ(killed, c.expectKill) << c.what;
    EXPECT_EQ(m->hitPoints, c.expectHitPoints) << c.what;
    EXPECT_EQ(m->stunned != 0, c.expectStunned) << c.what;
    if (c.expectStunned) {
        EXPECT_EQ(m->stunTimer, c.expectStunTimer) << c.what;
    }
    // A killing hit is exempt from the cooldown checks, so the 0 in those rows' cooldown column is
    // a filler.
    if (!c.expectKill) {
        EXPECT_EQ(m->vulnerable, 0) << c.what;
        EXPECT_EQ(m->damageCooldown, c.expectCooldown) << c.what;
    }
    EXPECT_EQ(m->blinkTimer, c.expectBlink) << c.what;
    EXPECT_EQ(m->deaths, c.expectDeaths) << c.what;
    EXPECT_EQ(BloodDrops() > bloodBefore, c.expectBlood) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Damage, HitTable, testing::ValuesIn(kHits), [](const auto& info) {
    std::string name = info.param.what;
    // GoogleTest accepts only letters, digits and underscores in parameter names, and they must be
    // unique, so two descriptions may not differ in punctuation alone. The cast keeps a negative
    // char out of isalnum, where it would be undefined behaviour.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(Damage, OneAttackOverSeveralStepsHurtsOnce) {
    CountingMonster* m = AddCounting(20.0f, 60.0f, TYPE_SNAKE, 4);
    // The first call takes 4 hit points to 3 and starts the cooldown of 10. The next four calls
    // fall inside it and are refused.
    for (int step = 0; step < 5; ++step) {
        m->TakeDamage(1, 0, 0, 0.0f, 0.0f);
        m->UpdateTimers();
    }
    EXPECT_EQ(m->hitPoints, 3);
    // With the five updates above this makes 15, enough to run out the cooldown of 10 and make the
    // body vulnerable again.
    for (int step = 0; step < 10; ++step) m->UpdateTimers();
    EXPECT_EQ(m->vulnerable, 1);
    m->TakeDamage(1, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(m->hitPoints, 2);
}

TEST_F(Damage, KnockbackIsScaledAndClearsHangingAndClimbing) {
    CountingMonster* m = AddCounting(20.0f, 60.0f, TYPE_CAVEMAN, 4);
    // Half scale turns the knock of 0.2 and 0.1 into velocities of 0.1 and 0.05.
    m->impulseScale = 0.5f;
    m->hanging = m->climbing = m->ducking = 1;
    m->TakeDamage(1, 0, 0, 0.2f, 0.1f);
    EXPECT_FLOAT_EQ(m->velocityX, 0.1f);
    EXPECT_FLOAT_EQ(m->velocityY, 0.05f);
    EXPECT_EQ(m->hanging + m->climbing + m->ducking, 0);
}

TEST_F(Damage, ACellIsNotThrownBack) {
    CountingMonster* m = AddCounting(20.0f, 60.0f, TYPE_CELL, 4);
    m->isBody = 0;
    m->TakeDamage(1, 0, 0, 0.3f, 0.3f);
    EXPECT_FLOAT_EQ(m->velocityX, 0.0f);
    EXPECT_EQ(m->hitPoints, 3);
}

TEST_F(Damage, NothingHappensWhileNotVulnerable) {
    CountingMonster* m = AddCounting(20.0f, 60.0f, TYPE_CAVEMAN, 4);
    m->vulnerable = 0;
    // Each argument would leave a trace if it got through: 100 damage would kill, the stun would
    // set the flag and the knock would move the body.
    EXPECT_FALSE(m->TakeDamage(100, 100, 0, 0.5f, 0.5f));
    EXPECT_EQ(m->hitPoints, 4);
    EXPECT_EQ(m->stunned, 0);
    EXPECT_FLOAT_EQ(m->velocityX, 0.0f);
}

TEST_F(Damage, AHeldShieldBlocksOnlyFromTheFacedSide) {
    struct Case {
        bool facingLeft;
        float knockX;
        bool blocked;
    };
    // A negative knock pushes left, so the blow came from the right. The shield blocks it when the
    // player faces right, and the mirrored pair checks the other side.
    for (const Case& c : {Case{false, -0.1f, true}, Case{false, 0.1f, false}, Case{true, 0.1f, true},
                          Case{true, -0.1f, false}}) {
        EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
        p->facingLeft = c.facingLeft;
        auto* shield = static_cast<EntityActive*>(Make(20.0f, 60.0f, TYPE_SHIELD));
        ASSERT_NE(shield, nullptr);
        p->heldItem = shield;
        shield->holder = p;
        p->TakeDamage(1, 0, 0, c.knockX, 0.0f);
        EXPECT_EQ(p->hitPoints, c.blocked ? 4 : 3) << "facing left " << c.facingLeft << " knock " << c.knockX;
        // Both ends of the hold are cleared before the removal, so neither entity is left pointing
        // at a removed one, and the next case starts with a new player and shield.
        p->heldItem = nullptr;
        shield->holder = nullptr;
        shield->pendingRemoval = p->pendingRemoval = 1;
        list().RemoveMarked();
    }
}

TEST_F(Damage, AFrozenBodyAlwaysShatters) {
    CountingMonster* m = AddCounting(20.0f, 60.0f, TYPE_YETI, 40);
    m->frozenTimer = 50;
    // One point of damage against 40 hit points would not kill by itself; the frozen state makes
    // it a kill.
    EXPECT_TRUE(m->TakeDamage(1, 0, 0, 0.0f, 0.0f));
    EXPECT_LE(m->hitPoints, 0);
    EXPECT_EQ(m->frozenTimer, 0);
    EXPECT_GE(m->deaths, 1);
}

TEST_F(Damage, AFrozenPlayerIsMarkedForRemoval) {
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    p->frozenTimer = 10;
    EXPECT_TRUE(p->TakeDamage(1, 0, 0, 0.0f, 0.0f));
    EXPECT_EQ(p->pendingRemoval, 1);
}

TEST_F(Damage, TheCampHurtsNobody) {
    game().state = STATE_LOBBY;
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    p->TakeDamage(3, 20, 0, 0.1f, 0.0f);
    EXPECT_EQ(p->hitPoints, 4);
    EXPECT_EQ(p->stunned, 1) << "the hit still stuns";
}

TEST_F(Damage, AStunnedBodyDropsItsItemAndAWhipVanishes) {
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    auto* whip = static_cast<EntityActive*>(Make(20.0f, 60.0f, TYPE_WHIP));
    auto* rock = static_cast<EntityActive*>(Make(20.0f, 60.0f, TYPE_ROPEPILE));
    ASSERT_TRUE(whip && rock);
    p->heldItem = whip;
    whip->holder = p;
    p->TakeDamage(1, 50, 0, 0.0f, 0.0f);
    EXPECT_EQ(p->heldItem, nullptr);
    EXPECT_EQ(whip->pendingRemoval, 1);

    // The first hit left the player stunned and in its cooldown, so both are reset or the second
    // hit would be refused. Facing left makes the dropped item fly with a negative sideways speed.
    p->stunned = 0;
    p->vulnerable = 1;
    p->facingLeft = 1;
    p->heldItem = rock;
    rock->holder = p;
    p->TakeDamage(1, 50, 0, 0.0f, 0.0f);
    EXPECT_EQ(rock->holder, nullptr);
    EXPECT_EQ(rock->pendingRemoval, 0);
    EXPECT_FLOAT_EQ(rock->velocityX, -0.1f);
    EXPECT_FLOAT_EQ(rock->velocityY, 0.1f);
}

TEST_F(Damage, AHitLetsGoOfTheHolder) {
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    CountingMonster* m = AddCounting(20.0f, 60.0f, TYPE_MONKEY, 4);
    // The monster is the held thing here, and it is the one hit; the link must be broken at both
    // ends.
    p->heldItem = m;
    m->holder = p;
    m->TakeDamage(1, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(m->holder, nullptr);
    EXPECT_EQ(p->heldItem, nullptr);
}

TEST_F(Damage, AKilledShopkeeperDropsFourNuggets) {
    CountingMonster* s = AddCounting(20.0f, 60.0f, TYPE_SHOPKEEPER, 2);
    list().angryShopkeepers = 1;
    EXPECT_TRUE(s->TakeDamage(5, 0, 0, 0.0f, 0.0f));
    EXPECT_EQ(CountType(TYPE_GOLD_NUGGET), 4);
    EXPECT_EQ(list().angryShopkeepers, 0);
    EXPECT_EQ(s->counterC, 99);
}

TEST_F(Damage, AHangingSpiderDrops) {
    CountingMonster* s = AddCounting(20.0f, 60.0f, TYPE_SPIDER, 2);
    s->hanging = s->noGravity = 1;
    // No damage is needed: a stun alone brings the spider down.
    s->TakeDamage(0, 10, 0, 0.0f, 0.0f);
    EXPECT_EQ(s->hanging, 0);
    EXPECT_EQ(s->noGravity, 0);
    EXPECT_EQ(s->aiState, 3);
    // The counter is checked as a range, 50 to 100, not as one exact value.
    EXPECT_GE(s->counterA, 50);
    EXPECT_LE(s->counterA, 100);
}

TEST_F(Damage, ACrocManIsNeverHurtAndTeleportsAhead) {
    // Everything solid: the croc lands k tiles ahead and three tiles up.
    // The ice caves are the full height of the grid, so no clamp interferes.
    game().levelNumber = 9;
    std::vector<std::string> rows(40, std::string(46, '#'));
    Load(rows, 0, 40);
    for (bool left : {false, true}) {
        CountingMonster* croc = AddCounting(20.0f, 50.0f, TYPE_CROCMAN, 4);
        croc->facingLeft = left;
        EXPECT_FALSE(croc->TakeDamage(10, 100, 0, 0.2f, 0.0f));
        EXPECT_EQ(croc->hitPoints, 4);
        // The jump is 4 to 8 tiles in the faced direction, so from x 20 the croc lands between 24
        // and 28, or between 12 and 16 when facing left. Three tiles up takes y from 50 to 53.
        const float jump = croc->x - 20.0f;
        EXPECT_GE(std::fabs(jump), 4.0f);
        EXPECT_LE(std::fabs(jump), 8.0f);
        EXPECT_EQ(jump < 0.0f, left);
        EXPECT_FLOAT_EQ(croc->y, 53.0f);
        EXPECT_EQ(croc->aiState, 5);
    }
}

TEST_F(Damage, ACrocManStaysInsideTheLevel) {
    // The start is one tile from the right limit of 44 and half a tile from the top limit of 100;
    // three tiles up without a clamp would give 102.5.
    CountingMonster* croc = AddCounting(43.0f, 99.5f, TYPE_CROCMAN, 4);
    croc->TakeDamage(1, 0, 0, 0.0f, 0.0f);
    EXPECT_LE(croc->x, 44.0f);
    EXPECT_LE(croc->y, 100.0f);
    game().state = STATE_DEATHMATCH;
    croc->x = 17.0f;
    croc->y = 95.0f;
    croc->TakeDamage(1, 0, 0, 0.0f, 0.0f);
    EXPECT_LE(croc->x, 18.0f);
    EXPECT_GE(croc->y, 92.0f);
}

// A hit mummy sheds one piece of rubble with the rubble's own draws (its
// birth angle, then the debris' upward speed, sideways speed and facing) and
// the two of its offset, x first: no more, so the shared generator's later
// draws stay where they were.
TEST_F(Damage, AMummyShedsOnePieceOfRubbleWithItsDrawsAlone) {
    CountingMonster* mummy = AddCounting(20.0f, 60.0f, TYPE_MUMMY, 10);
    for (uint32_t seed : {3u, 77u, 1234u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        uint32_t draws[7];
        // Records the first seven draws of the seed. Seeding again before the hit replays them, so
        // draws 0 to 5 are the rubble's and draw 6 must be the next one after it.
        for (uint32_t& d : draws) d = NextRandom();
        const int before = CountType(TYPE_RUBBLE);
        // The previous seed's hit left the mummy in its cooldown, which would make this one do
        // nothing. Three hits of 1 leave it at 7 of 10 hit points.
        mummy->vulnerable = 1;
        mummy->damageCooldown = 0;
        mummy->controllable = 0;  // no "hit.wav", whose pitch takes a draw of its own
        SeedRandom(seed);
        mummy->TakeDamage(1, 0, 0, 0.0f, 0.0f);
        const uint32_t next = NextRandom();
        ASSERT_EQ(CountType(TYPE_RUBBLE), before + 1);
        const EntityActive* piece = nullptr;
        // There is no break, so the last match is kept: pieces from earlier seeds are still in the
        // list.
        for (int i = 0; i < list().count; ++i)
            if (list().entities[i]->type == TYPE_RUBBLE)
                piece = static_cast<EntityActive*>(list().entities[i]);
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->velocityY, static_cast<float>(draws[1] % 11 + 10) * 0.01f);
        // The remainder runs from 0 to 100, giving an offset of -0.5 to 0.5; a remainder of 75
        // puts the piece at 20.25.
        EXPECT_FLOAT_EQ(piece->x, 20.0f + (-0.5f + 0.01f * static_cast<float>(draws[4] % 101)));
        EXPECT_FLOAT_EQ(piece->y, 60.0f + (-0.5f + 0.01f * static_cast<float>(draws[5] % 101)));
        EXPECT_EQ(next, draws[6]) << "the hit took the rubble's six draws and no more";
        EXPECT_EQ(BloodDrops(), 0) << "a mummy does not bleed";
    }
}

TEST_F(Damage, BloodlessAndCritterTypes) {
    struct Case {
        int32_t type;
        bool restless;
        bool bloodless;
        bool critter;
    };
    const Case cases[] = {
        {TYPE_SKELETON, false, true, false}, {TYPE_MUMMY, false, true, false},
        {TYPE_TURRET, false, true, false},   {TYPE_PIRANHA, false, false, false},
        {TYPE_PIRANHA, true, true, false},   {TYPE_SNAKE, false, false, false},
        {TYPE_FISH, false, false, true},     {TYPE_PENGUIN, false, false, true},
    };
    for (const Case& c : cases) {
        // Set again for every case, since the piranha's answer depends on it: it bleeds normally
        // and is bloodless when the flag is on.
        game().restlessDead = c.restless;
        CountingMonster* m = AddCounting(20.0f, 60.0f, c.type, 1);
        EXPECT_EQ(m->IsBloodless(), c.bloodless) << c.type;
        EXPECT_EQ(m->IsCritter(), c.critter) << c.type;
    }
}

TEST_F(Damage, TheSolidPointQueryReadsTheGrid) {
    Load({"#-H"}, 10, 50);  // row 50 is y 52
    EXPECT_TRUE(IsSolidTerrainAt(10.0f, 52.0f));
    EXPECT_FALSE(IsSolidTerrainAt(11.0f, 52.0f)) << "a platform is not solid";
    EXPECT_FALSE(IsSolidTerrainAt(12.0f, 52.0f)) << "nor a ladder";
    // Column 13 lies just past the three loaded characters.
    EXPECT_FALSE(IsSolidTerrainAt(13.0f, 52.0f));
}

}  // namespace
