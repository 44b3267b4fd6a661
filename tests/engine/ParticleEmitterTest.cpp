/*
 * Steps a single emitter with Update and reads its particle slots back to check birth, motion,
 * fading, death and the vertices built for drawing. Settings come from Plain(capacity, births per
 * step, lifetime), and a test then changes the fields it is about. Births happen inside Update,
 * and new particles are moved in that same step, so position and flags have to be set on the
 * emitter before the first call. Random numbers are reseeded for each test, yet most checks use
 * bounds, so that they hold for other seeds too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ParticleEmitter.h"
#include "engine/TextureRecord.h"
#include "game/Entity.h"
#include "tests/engine/ParticleTestSupport.h"

using particle_test::DrawCounter;
using particle_test::FakeTerrain;
using particle_test::Plain;

namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { SeedRandom(2024); }
    // Must stay declared before terrain, which is initialised from it. The tests add water and
    // rock to it later, and terrain has to see those boxes.
    FakeTerrain world;
    ParticleTerrain terrain = world.Terrain();
};

// Tells whether v is a multiple of 0.001. The rounding and tolerance are needed because a value
// such as 0.023f is not exact in binary.
bool WholeThousandths(float v) {
    return std::fabs(v * 1000.0f - std::round(v * 1000.0f)) < 1e-3f;
}

}  // namespace

TEST_F(ParticleEmitterTest, NonSymmetricSpeedEightyFansUpward) {
    // 40 steps of 20 births give 800 particles, below the capacity of 1280, and none reaches its
    // lifetime of 100, so each birth velocity is still there to check.
    EmitterSettings s = Plain(1280, 20, 100);
    s.speed = 80;
    ParticleEmitter e(nullptr, s);
    for (int step = 0; step < 40; ++step) e.Update(terrain);
    ASSERT_EQ(e.count, 800);
    for (const Particle& p : e.particles) {
        // No gravity, drift or accel: the birth velocity is unchanged.
        ASSERT_GE(p.vy, 0.020f - 1e-6f);
        ASSERT_LE(p.vy, 0.080f + 1e-6f);
        ASSERT_GE(p.vx, -0.040f - 1e-6f);
        ASSERT_LE(p.vx, 0.040f + 1e-6f);
        ASSERT_TRUE(WholeThousandths(p.vx) && WholeThousandths(p.vy));
    }
}

TEST_F(ParticleEmitterTest, SymmetricSpreadsEveryWayAndSpeedBelowOneGivesNone) {
    // The bounds follow whole-number division of the speed, in thousandths. A speed of 80 gives vx
    // up to 80 / 2 = 40 and vy from 80 / 4 = 20, while 3 gives 3 / 2 = 1 and 3 / 4 = 0. Speeds
    // that truncate to 0 give no motion at all.
    struct Case {
        float speed;
        bool symmetric;
        float vyMin, vyMax, vxBound;
    } cases[] = {{80, true, -0.080f, 0.080f, 0.080f},
                 {0.5f, false, 0, 0, 0},
                 {-0.001f, false, 0, 0, 0},
                 {3, false, 0.0f, 0.003f, 0.001f}};
    for (const Case& c : cases) {
        EmitterSettings s = Plain(500, 10, 100);
        s.speed = c.speed;
        s.symmetricVelocity = c.symmetric;
        ParticleEmitter e(nullptr, s);
        for (int step = 0; step < 50; ++step) e.Update(terrain);
        bool sawNegativeVy = false;
        for (const Particle& p : e.particles) {
            ASSERT_GE(p.vy, c.vyMin - 1e-6f) << c.speed;
            ASSERT_LE(p.vy, c.vyMax + 1e-6f) << c.speed;
            ASSERT_LE(std::fabs(p.vx), c.vxBound + 1e-6f) << c.speed;
            sawNegativeVy |= p.vy < 0;
        }
        // Checked both ways: among 500 symmetric particles some must go down, and without symmetry
        // none may.
        EXPECT_EQ(sawNegativeVy, c.symmetric) << c.speed;
    }
}

TEST_F(ParticleEmitterTest, BirthSquareAndSizeJitterAreInHundredths) {
    EmitterSettings s = Plain(1000, 25, 100);
    s.spawnRadius = 0.5f;
    s.sizeX = 1.0f;
    s.sizeY = 2.0f;
    ParticleEmitter e(nullptr, s);
    e.x = 10, e.y = 20;
    for (int step = 0; step < 40; ++step) e.Update(terrain);
    float widest = 0;
    for (const Particle& p : e.particles) {
        // x and y are bounded separately because the birth area is a square, not a circle.
        ASSERT_LE(std::fabs(p.x - 10), 0.5f + 1e-4f);
        ASSERT_LE(std::fabs(p.y - 20), 0.5f + 1e-4f);
        const float j = p.w - 1.0f;
        ASSERT_LE(std::fabs(j), 0.25f + 1e-5f);
        // A jitter of 0.13 gives 1.13 by 2.13, so the difference stays 2 - 1 = 1.
        ASSERT_NEAR(p.h - p.w, 1.0f, 1e-5f);  // one jitter for both axes
        ASSERT_NEAR(j * 100, std::round(j * 100), 1e-3f);
        widest = std::max(widest, std::fabs(j));
    }
    // Without this a jitter stuck at 0 would pass the bounds above.
    EXPECT_GT(widest, 0.2f);

    ParticleEmitter exact(nullptr, s);
    exact.noSizeJitter = 1;
    for (int step = 0; step < 5; ++step) exact.Update(terrain);
    for (const Particle& p : exact.particles) EXPECT_TRUE(p.w == 1.0f && p.h == 2.0f);
}

TEST_F(ParticleEmitterTest, EachBirthAndEachMoveDrawsTheStatedNumberOfTimes) {
    // jitter, x, y, vy, vx, the wobble sign, and the start angle with spin;
    // then every particle's step draws the drift and accel jitters.
    struct Case {
        float spin;
        bool noJitter;
        int birthDraws;
    } cases[] = {{0, false, 6}, {0.1f, false, 7}, {0, true, 5}, {0.1f, true, 6}};
    for (const Case& c : cases) {
        EmitterSettings s = Plain(10, 3, 100);
        s.spin = c.spin;
        ParticleEmitter e(nullptr, s);
        e.noSizeJitter = c.noJitter;
        DrawCounter first;
        e.Update(terrain);
        // New particles are moved in their first step too. For the first case that is 3 * 6 + 3 *
        // 2 = 24 draws, and in the second step, with six particles to move, 3 * 6 + 6 * 2 = 30.
        EXPECT_EQ(first.Count(), 3 * c.birthDraws + 3 * 2) << c.spin << c.noJitter;
        DrawCounter second;
        e.Update(terrain);
        EXPECT_EQ(second.Count(), 3 * c.birthDraws + 6 * 2) << c.spin << c.noJitter;
    }
}

TEST_F(ParticleEmitterTest, AlphaEnvelopes) {
    // Lifetime 10, opacity 2: alpha after 3 and after 8 steps.
    struct Case {
        bool fadeOut, fadeIn;
        float at3, at8;
    } cases[] = {{true, false, 2.0f, 0.8f},
                 {true, true, 1.2f, 0.8f},
                 {false, false, 2.0f, 2.0f},
                 {false, true, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EmitterSettings s = Plain(1, 1, 10);
        s.opacity = 2;
        s.fadeOut = c.fadeOut;
        s.fadeIn = c.fadeIn;
        ParticleEmitter e(nullptr, s);
        for (int step = 0; step < 3; ++step) e.Update(terrain);
        EXPECT_NEAR(e.particles[0].alpha, c.at3, 1e-5f) << c.fadeOut << c.fadeIn;
        for (int step = 3; step < 8; ++step) e.Update(terrain);
        EXPECT_NEAR(e.particles[0].alpha, c.at8, 1e-5f) << c.fadeOut << c.fadeIn;
    }
}

TEST_F(ParticleEmitterTest, StoppedEmitterFadesAndDropsContinuity) {
    EmitterSettings s = Plain(4, 1, 1000);
    s.continuous = 1;
    s.opacity = 0.05f;
    ParticleEmitter e(nullptr, s);
    e.Update(terrain);
    e.emitting = 0;
    for (int step = 0; step < 10; ++step) e.Update(terrain);
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.continuous, 0);
    // The fade may end slightly below 0 because its last step can overshoot, but it must not keep
    // falling through the remaining steps.
    EXPECT_LE(e.opacity, 0.0f);
    EXPECT_GT(e.opacity, -0.011f);
}

TEST_F(ParticleEmitterTest, GravityDriftAccelAndMaxSpeed) {
    EmitterSettings s = Plain(1, 1, 100);
    s.gravity = -0.01f;
    s.maxSpeed = 0.05f;
    s.driftX = 0.01f;
    ParticleEmitter e(nullptr, s);
    for (int step = 0; step < 20; ++step) e.Update(terrain);
    const Particle& p = e.particles[0];
    // Unbounded, 20 steps of gravity would reach -0.2. The drift adds at least 20 * 0.008 = 0.16,
    // so it meets the bound as well.
    EXPECT_FLOAT_EQ(p.vy, -0.05f);  // held at the bound
    EXPECT_FLOAT_EQ(p.vx, 0.05f);   // drift 0.008..0.012 a step, also bound

    EmitterSettings up = Plain(1, 1, 100);
    up.accelY = 0.001f;
    up.speed = 40;  // vy starts positive: accel pushes along it
    ParticleEmitter a(nullptr, up);
    a.Update(terrain);
    // Taken after the first step, so that only the ten following steps are measured. Each adds
    // 0.001 give or take a fifth.
    const float before = a.particles[0].vy;
    for (int step = 0; step < 10; ++step) a.Update(terrain);
    EXPECT_GE(a.particles[0].vy - before, 10 * 0.0008f - 1e-5f);
    EXPECT_LE(a.particles[0].vy - before, 10 * 0.0012f + 1e-5f);
}

TEST_F(ParticleEmitterTest, WobbleSwingsBetweenItsBounds) {
    EmitterSettings s = Plain(1, 1, 2000);
    s.wobbleAmplitude = 0.01f;
    s.wobbleStep = 0.001f;
    ParticleEmitter e(nullptr, s);
    float lowest = 0, highest = 0;
    int turns = 0;
    for (int step = 0; step < 400; ++step) {
        // Read before Update, which may flip it. The 0 stands for no particle yet and keeps the
        // birth from being counted as a turn.
        const int sign = e.particles.empty() ? 0 : e.particles[0].wobbleSign;
        e.Update(terrain);
        turns += sign != 0 && sign != e.particles[0].wobbleSign ? 1 : 0;
        lowest = std::min(lowest, e.particles[0].vx);
        highest = std::max(highest, e.particles[0].vx);
    }
    // The term keeps pushing until the bound is passed, so the speed overshoots
    // it, but it swings back and forth rather than running away.
    EXPECT_GE(highest, 0.01f);
    EXPECT_LE(lowest, -0.01f);
    EXPECT_GE(turns, 6);
    EXPECT_LT(highest, 1.0f);
    EXPECT_GT(lowest, -1.0f);
}

TEST_F(ParticleEmitterTest, FacingMotionPointsAgainstIt) {
    struct Case {
        float vx, vy, angle;
    } cases[] = {{0.05f, 0, 0}, {0, 0.05f, -1.5707963f}, {-0.05f, 0, 0}, {0.03f, 0.04f, -2.2142975f}};
    for (const Case& c : cases) {
        EmitterSettings s = Plain(1, 1, 100);
        s.faceVelocity = 1;
        ParticleEmitter e(nullptr, s);
        e.Update(terrain);
        // The particle has to exist before its velocity can be set by hand; the next Update then
        // works out the angle from it.
        e.particles[0].vx = c.vx;
        e.particles[0].vy = c.vy;
        e.Update(terrain);
        EXPECT_NEAR(e.particles[0].angle, c.angle, 1e-4f) << c.vx << "," << c.vy;
    }
}

TEST_F(ParticleEmitterTest, CellRectangleOfTheFrame) {
    TextureRecord sheet;
    sheet.textureWidth = 512, sheet.textureHeight = 256;
    sheet.cellWidth = 64, sheet.cellHeight = 64;
    EmitterSettings s = Plain(1, 1, 100);
    s.texture = &sheet;
    s.frame = 11;  // 8 columns: column 3, row 1
    ParticleEmitter e(nullptr, s);
    e.Update(terrain);
    // Holds the two lower edges first, then the two upper ones, as fractions of the sheet. Column
    // 3 spans 3 * 64 = 192 to 256 of 512, row 1 spans 64 to 128 of 256.
    const float* uv = e.particles[0].uv;
    EXPECT_FLOAT_EQ(uv[0], 192.0f / 512);
    EXPECT_FLOAT_EQ(uv[1], 64.0f / 256);
    EXPECT_FLOAT_EQ(uv[2], 256.0f / 512);
    EXPECT_FLOAT_EQ(uv[3], 128.0f / 256);
}

TEST_F(ParticleEmitterTest, KillTestsAskTheTerrain) {
    // A box is given as x from, x to, y from, y to, with y growing upward.
    world.liquid.push_back({-10, 10, -10, 0});  // water up to y 0
    world.solid.push_back({50, 60, -10, 10});
    struct Case {
        const char* name;
        float x, y;
        // A pointer to member lets each row switch on just the one kill flag it tests.
        uint8_t EmitterSettings::*flag;
        bool survives;
    } cases[] = {
        {"bubble deep in water", 0, -2, &EmitterSettings::killOutOfLiquid, true},
        {"bubble whose top leaves the water", 0, -0.5f, &EmitterSettings::killOutOfLiquid, false},
        {"spark under the surface", 0, -1, &EmitterSettings::killInLiquid, false},
        {"spark in the air", 0, 5, &EmitterSettings::killInLiquid, true},
        {"dust in rock", 55, 0, &EmitterSettings::killInSolid, false},
        {"dust in the air", 40, 0, &EmitterSettings::killInSolid, true},
    };
    for (const Case& c : cases) {
        EmitterSettings s = Plain(1, 1, 100);
        s.*c.flag = 1;
        ParticleEmitter e(nullptr, s);
        e.x = c.x, e.y = c.y;
        e.Update(terrain);
        EXPECT_EQ(e.particles[0].Alive(), c.survives) << c.name;
        // The emitter has a single slot and is not continuous, so losing its particle finishes it
        // within the same step.
        EXPECT_EQ(e.finished != 0, !c.survives) << c.name;
    }
}

TEST_F(ParticleEmitterTest, RisingBubbleDiesAsItLeavesTheWater) {
    world.liquid.push_back({-10, 10, -10, 0});
    EmitterSettings s = Plain(1, 1, 1000);
    s.killOutOfLiquid = 1;
    s.gravity = 0.01f;  // rises
    ParticleEmitter e(nullptr, s);
    e.y = -3;
    int steps = 0;
    float lastAliveY = e.y;
    while (e.particles.empty() || e.particles[0].Alive()) {
        // Keeps the last height at which the bubble lived, so that its death is pinned to the very
        // step in which y + 0.6 passes the surface.
        if (!e.particles.empty()) lastAliveY = e.particles[0].y;
        e.Update(terrain);
        ASSERT_LT(++steps, 100);
    }
    EXPECT_GT(e.particles[0].y + 0.6f, 0.0f);
    EXPECT_LE(lastAliveY + 0.6f, 0.0f);
    // Starting at -3 the bubble has 2.4 to climb, so an early death would mean that it never rose.
    EXPECT_GT(steps, 5);
}

TEST_F(ParticleEmitterTest, CapacityIsClampedTo1280) {
    EmitterSettings s = Plain(5000, 100, 1000);
    ParticleEmitter e(nullptr, s);
    EXPECT_EQ(e.maxParticles, kMaxParticlesPerEmitter);
    // Asks for 20 * 100 = 2000 births, more than there are slots, and the lifetime of 1000 lets
    // none expire meanwhile.
    for (int step = 0; step < 20; ++step) e.Update(terrain);
    EXPECT_EQ(e.count, kMaxParticlesPerEmitter);
    EXPECT_EQ(e.particles.size(), static_cast<size_t>(kMaxParticlesPerEmitter));
    // A caller raising the field later still cannot push past the slots.
    e.maxParticles = 100000;
    e.Update(terrain);
    EXPECT_EQ(e.count, kMaxParticlesPerEmitter);
    // A negative capacity becomes 0 rather than a huge size.
    EXPECT_EQ(ParticleEmitter(nullptr, Plain(-4, 1, 10)).maxParticles, 0);
}

TEST_F(ParticleEmitterTest, DrawWritesAtMostTheVertexRoom) {
    EmitterSettings s = Plain(1280, 1280, 100);
    s.sizeX = s.sizeY = 0.1f;
    ParticleEmitter e(nullptr, s);
    e.Update(terrain);
    ASSERT_EQ(e.LiveCount(), 1280);
    // Six vertices for each quad, plus one spare quad whose last vertex serves as a guard against
    // writing too far.
    std::vector<ParticleVertex> room(kMaxDrawnParticles * 6 + 6);
    const ParticleVertex sentinel{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    room.back() = sentinel;
    // The caller claims room for 5000, so the function's own limit has to hold; the next call
    // shows that a smaller limit from the caller counts as well.
    EXPECT_EQ(e.BuildVertices(0, 0, room.data(), 5000), kMaxDrawnParticles);
    EXPECT_EQ(room.back().z, -1.0f);  // nothing past the room
    EXPECT_EQ(e.BuildVertices(0, 0, room.data(), 10), 10);
}

TEST_F(ParticleEmitterTest, DrawnQuadsAreCulledAroundTheCamera) {
    EmitterSettings s = Plain(1, 1, 100);
    s.sizeX = s.sizeY = 0.5f;
    ParticleEmitter e(nullptr, s);
    e.noSizeJitter = 1;
    e.x = 3, e.y = 2;
    e.Update(terrain);
    ParticleVertex v[6];
    ASSERT_EQ(e.BuildVertices(0, 0, v, 1), 1);
    // A tile is 64 pixels, so the half-tile quad is 32 wide and its corners lie 16 from the
    // centre.
    EXPECT_FLOAT_EQ(v[0].centreX, 3 * 64.0f);  // relative to the camera, in pixels
    EXPECT_FLOAT_EQ(v[0].centreY, 2 * 64.0f);
    EXPECT_FLOAT_EQ(v[0].x, -16.0f);  // left-bottom corner of a half-tile quad
    EXPECT_FLOAT_EQ(v[0].y, -16.0f);
    EXPECT_FLOAT_EQ(v[5].x, 16.0f);  // right-top
    EXPECT_FLOAT_EQ(v[5].y, 16.0f);
    EXPECT_FLOAT_EQ(v[0].z, 5.0f);
    EXPECT_EQ(e.BuildVertices(14, 0, v, 1), 0);     // past the left edge
    EXPECT_EQ(e.BuildVertices(0, -8.5f, v, 1), 0);  // above the view
    e.screenSpace = 1;
    // In screen space the camera plays no part: the quad is neither culled nor shifted, even at
    // (100, 100).
    EXPECT_EQ(e.BuildVertices(100, 100, v, 1), 1);
    EXPECT_FLOAT_EQ(v[0].centreX, 3 * 64.0f);
}
