/*
 * Runs emitters through the system that owns them and checks when they are advanced, frozen,
 * detached and dropped. Add takes over the emitter and already gives it its first step, so a test
 * that counts steps starts at one. Update receives the camera position, moves attached emitters to
 * their entities, skips continuous ones that are out of view and drops the finished ones. A
 * dropped emitter may no longer be read, so the tests then ask only whether its address is still
 * in the table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ParticleSystem.h"
#include "game/Entity.h"
#include "tests/engine/ParticleTestSupport.h"

using particle_test::FakeTerrain;
using particle_test::Plain;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandom(99);
        system.terrain = world.Terrain();
    }
    // The position is set before Add because the first particles are born inside that call. The
    // result is null when the table is full.
    ParticleEmitter* AddAt(const EmitterSettings& s, float x, float y) {
        auto* e = new ParticleEmitter(nullptr, s);
        e->x = x, e->y = y;
        return system.Add(e);
    }
    // Compares addresses without following e, so it may be asked about an emitter that has already
    // been dropped.
    bool Holds(const ParticleEmitter* e) const {
        for (int i = 0; i < system.count; ++i)
            if (system.emitters[i] == e) return true;
        return false;
    }
    FakeTerrain world;
    ParticleSystem system;
};

}  // namespace

TEST_F(ParticleSystemTest, BurstOfThirtyTwoTakesFourStepsAndFinishesAfterItsLifetime) {
    constexpr int kLife = 30;
    ParticleEmitter* e = AddAt(Plain(32, 8, kLife), 0, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 8);  // the first 8 within Add
    const int expected[] = {16, 24, 32, 32};
    for (int want : expected) {
        system.Update(0, 0);
        EXPECT_EQ(e->count, want);
    }
    // The last eight were born in the fourth step (Add counts as the first) and
    // live kLife steps, so they expire in step 4 + kLife - 1.
    for (int step = 6; step < 4 + kLife - 1; ++step) system.Update(0, 0);
    ASSERT_EQ(system.count, 1);
    EXPECT_EQ(e->LiveCount(), 8);
    system.Update(0, 0);
    EXPECT_EQ(system.count, 0);  // finished and dropped at once
}

TEST_F(ParticleSystemTest, FractionalRateAccumulatesThenRebirthsAtMostOnePerStep) {
    EmitterSettings s = Plain(3, 0.25f, 6);
    s.continuous = 1;
    ParticleEmitter* e = AddAt(s, 0, 0);
    // Starts with the count after Add, the first step. At 0.25 a step the sum reaches a whole
    // particle on the fourth, hence three zeros and then a 1.
    std::vector<int> counts{e->count};
    for (int step = 0; step < 15; ++step) {
        system.Update(0, 0);
        counts.push_back(e->count);
    }
    // One new particle on every fourth step until the three slots are full.
    const std::vector<int> want{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    EXPECT_EQ(counts, want);

    // Full: expired particles come back at the same average rate, one a step at most.
    int births = 0;
    for (int step = 0; step < 400; ++step) {
        std::vector<int> ages;
        for (int i = 0; i < e->count; ++i) ages.push_back(e->particles[i].age);
        system.Update(0, 0);
        int reborn = 0;
        // A rebirth shows as an age falling back to 0 in a slot that was older before the step.
        for (int i = 0; i < e->count; ++i) reborn += e->particles[i].age == 0 && ages[i] != 0 ? 1 : 0;
        ASSERT_LE(reborn, 1);
        births += reborn;
    }
    // 400 steps at 0.25 make 100. Three slots with a life of 6 could take 3 / 6 = 0.5 a step, so
    // the rate is the limit here, not the room.
    EXPECT_NEAR(births, 100, 3);
    EXPECT_EQ(system.count, 1);  // continuous: never finished
}

TEST_F(ParticleSystemTest, ContinuousEmitterFinishesOnlyOnceStopped) {
    EmitterSettings s = Plain(5, 1, 10);
    s.continuous = 1;
    ParticleEmitter* e = AddAt(s, 0, 0);
    for (int step = 0; step < 100; ++step) system.Update(0, 0);
    ASSERT_TRUE(Holds(e));
    e->emitting = 0;
    // One step more than the lifetime of 10, so even the youngest particle has expired.
    for (int step = 0; step < 11; ++step) system.Update(0, 0);
    EXPECT_FALSE(Holds(e));
}

TEST_F(ParticleSystemTest, AttachedEmitterFollowsItsEntity) {
    Entity torch(5, 7, 1, 1);
    auto* e = system.Add(new ParticleEmitter(&torch, Plain(100, 1, 1000)));
    EXPECT_FLOAT_EQ(e->x, 5);
    EXPECT_FLOAT_EQ(e->particles[0].x, 5);
    torch.x = 9, torch.y = 3;
    system.Update(0, 0);
    EXPECT_FLOAT_EQ(e->x, 9);
    // The emitter takes over the entity's position before it gives birth, so the new particle
    // already starts at the new place.
    EXPECT_FLOAT_EQ(e->particles[1].x, 9);
    EXPECT_FLOAT_EQ(e->particles[1].y, 3);
    EXPECT_FLOAT_EQ(e->particles[0].x, 5);  // the old one stays where it was born
}

TEST_F(ParticleSystemTest, IdleEntityStopsBirthsButParticlesKeepMoving) {
    Entity lamp(0, 0, 1, 1);
    EmitterSettings s = Plain(100, 1, 1000);
    s.gravity = 0.01f;
    s.continuous = 1;
    auto* e = system.Add(new ParticleEmitter(&lamp, s));
    system.Update(0, 0);
    lamp.emitterActive = 0;
    const float before = e->particles[0].y;
    for (int step = 0; step < 5; ++step) system.Update(0, 0);
    // One birth in Add and one in the first Update; the idle entity allows no more, though the
    // emitter is still continuous.
    EXPECT_EQ(e->count, 2);
    EXPECT_GT(e->particles[0].y, before);
}

TEST_F(ParticleSystemTest, DetachedTorchFlamesStayAndBurnOutWithinOneLifetime) {
    constexpr int kLife = 40;
    Entity torch(3, 3, 1, 1);
    EmitterSettings s = Plain(20, 0.5f, kLife);
    s.continuous = 1;
    auto* flames = system.Add(new ParticleEmitter(&torch, s));
    auto* other = AddAt(s, 0, 0);
    for (int step = 0; step < 100; ++step) system.Update(0, 0);
    // Detaching clears both the link and the continuous flag, so the emitter can finish, whereas
    // RemoveAttachedTo drops emitters at once.
    system.DetachFrom(&torch);
    EXPECT_EQ(flames->attachedTo, nullptr);
    EXPECT_EQ(flames->continuous, 0);
    torch.x = 30;  // the entity moving off no longer drags them
    system.Update(0, 0);
    EXPECT_FLOAT_EQ(flames->x, 3);
    for (int step = 0; step < kLife; ++step) system.Update(0, 0);
    EXPECT_FALSE(Holds(flames));
    EXPECT_TRUE(Holds(other));
}

TEST_F(ParticleSystemTest, RemoveAttachedToDropsOnlyThatEntitysEmitters) {
    Entity fire(0, 0, 1, 1), other(1, 1, 1, 1);
    EmitterSettings s = Plain(4, 1, 100);
    s.continuous = 1;
    system.Add(new ParticleEmitter(&fire, s));
    auto* keep = system.Add(new ParticleEmitter(&other, s));
    // The two emitters of the fire stand apart, at places 0 and 2, so the removal has to cope with
    // entries that shift while it runs.
    system.Add(new ParticleEmitter(&fire, s));
    auto* free = AddAt(s, 0, 0);
    system.RemoveAttachedTo(&fire);
    ASSERT_EQ(system.count, 2);
    EXPECT_TRUE(Holds(keep) && Holds(free));
    system.Remove(keep);
    ASSERT_EQ(system.count, 1);
    EXPECT_EQ(system.emitters[0], free);
    // The table stays packed from index 0, and the place that falls free is set to null.
    EXPECT_EQ(system.emitters[1], nullptr);
    system.Clear();
    EXPECT_EQ(system.count, 0);
}

TEST_F(ParticleSystemTest, CullingAroundTheCamera) {
    // Which emitters are advanced with the camera at (0, 0); each starts with
    // its particles at its point (radius 0 or as given).
    struct Case {
        const char* name;
        float x, y;
        bool continuous, screenSpace;
        // A wide birth area exempts an emitter from culling, but only above 1: a radius of exactly
        // 1 is still culled.
        float radius;
        bool advanced;
    } cases[] = {
        {"continuous in view", 3, 2, true, false, 0, true},
        {"continuous far right", 14, 0, true, false, 0, false},
        {"continuous far left", -14, 0, true, false, 0, false},
        {"continuous far above", 0, 9, true, false, 0, false},
        {"continuous far below", 0, -9, true, false, 0, false},
        {"continuous just past the edge, box overlapping", 10.3f, 0, true, false, 0, true},
        {"one-shot far away", 40, 40, false, false, 0, true},
        {"screen-space far away", 40, 40, true, true, 0, true},
        {"radius exactly 1 far away", 40, 40, true, false, 1.0f, false},
        {"wide ambient far away", 40, 40, true, false, 4.0f, true},
    };
    for (const Case& c : cases) {
        system.Clear();
        EmitterSettings s = Plain(2, 1, 1000);
        s.continuous = c.continuous;
        s.screenSpace = c.screenSpace;
        s.spawnRadius = c.radius;
        ParticleEmitter* e = AddAt(s, c.x, c.y);
        // Read after Add, whose first step runs even out of view; only a change made by Update
        // counts as advancing.
        const int age = e->particles[0].age;
        system.Update(0, 0);
        EXPECT_EQ(e->particles[0].age != age, c.advanced) << c.name;
    }
}

TEST_F(ParticleSystemTest, FrozenOffscreenEmitterResumesWhenTheViewReturns) {
    EmitterSettings s = Plain(2, 1, 1000);
    s.continuous = 1;
    ParticleEmitter* e = AddAt(s, 30, 0);
    system.Update(0, 0);
    system.Update(0, 0);
    // The age of 1 comes from Add; the two updates with the camera at 0 left the emitter frozen.
    EXPECT_EQ(e->particles[0].age, 1);
    // The camera is now 2 away from the emitter. It goes on from where it stopped, without making
    // up for the missed steps.
    system.Update(28, 0);
    EXPECT_EQ(e->particles[0].age, 2);
}

TEST_F(ParticleSystemTest, AttachedEmitterWakesWhenItsEntityEntersTheView) {
    Entity walker(30, 0, 1, 1);
    EmitterSettings s = Plain(2, 0.01f, 1000);  // no particle yet: the box is the point
    s.continuous = 1;
    auto* e = system.Add(new ParticleEmitter(&walker, s));
    walker.x = 2;  // the box is widened to the entity before the cull test
    system.Update(0, 0);
    EXPECT_FLOAT_EQ(e->x, 2);
}

TEST_F(ParticleSystemTest, TableNeverHoldsMoreThan1024Emitters) {
    // So low a rate gives no particles here, and being continuous keeps the empty emitters from
    // finishing, so the table fills up.
    EmitterSettings s = Plain(1, 0.001f, 10);
    s.continuous = 1;
    for (int i = 0; i < kMaxEmitters; ++i) ASSERT_NE(AddAt(s, 0, 0), nullptr);
    EXPECT_EQ(system.count, kMaxEmitters);
    EXPECT_EQ(AddAt(s, 0, 0), nullptr);  // refused and deleted (ASan would see a leak)
    EXPECT_EQ(system.count, kMaxEmitters);
    EXPECT_EQ(system.refusedEmitters, 1);
    // Freeing one place in the middle is enough for the next Add to succeed.
    system.Remove(system.emitters[7]);
    EXPECT_NE(AddAt(s, 0, 0), nullptr);
    EXPECT_EQ(system.count, kMaxEmitters);
    system.FreeAll();
    EXPECT_EQ(system.count, 0);
}
