/*
 * Runs the effect presets inside a game fixture and checks what they leave behind. The presets are
 * handed no particle system, so the tests read the result from the fixture's emitter table, or
 * from the entity list where a preset makes an entity. A test starts from an emptied table and a
 * fixed random seed, and loops clear the table between cases so that index 0 is again the first
 * emitter of the case. One large table covers the settings of many presets; the later tests cover
 * size limits, random choices, placement, culling, a full table and water.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ParticleSystem.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/game/GameFixture.h"

using particle_test::DrawCounter;

namespace {

// Shared start for the tests below. The accessors go through game() at each call and keep no
// pointer of their own.
class EffectPresetsTest : public GameFixture {
protected:
    // The base SetUp must come first, since particles() reaches the system through the game it
    // prepares. Clearing makes emitter indexes count from 0, and the fixed seed gives each test
    // the same run of random numbers whatever ran before it.
    void SetUp() override {
        GameFixture::SetUp();
        particles().Clear();
        SeedRandom(31337);
    }
    ParticleSystem& particles() { return *game().particleSystem; }
    // The newest emitter, as new ones go at the end of the table. Needs count to be at least 1:
    // with an empty table the index would be -1.
    ParticleEmitter& Last() { return *particles().emitters[particles().count - 1]; }
};

// Letters for the flags of an emitter, in a fixed order.
std::string Flags(const ParticleEmitter& e) {
    // Letters are added in the order of the table, not of the alphabet, so an expected string must
    // keep the order O I C S L U X A F Y B P M J T. An additive, symmetric emitter that fades out
    // and dies in solids gives "OSAY".
    std::string f;
    const std::pair<char, uint8_t> bits[] = {
        {'O', e.fadeOut},           {'I', e.fadeIn},         {'C', e.continuous},
        {'S', e.killInSolid},       {'L', e.killInLiquid},   {'U', e.killOutOfLiquid},
        {'X', e.screenSpace},       {'A', e.additive},       {'F', e.faceVelocity},
        {'Y', e.symmetricVelocity}, {'B', e.behindEntities}, {'P', e.latePass},
        {'M', e.ambientLayer},      {'J', e.noSizeJitter},   {'T', e.attachedTo != nullptr}};
    for (const auto& [letter, on] : bits)
        if (on) f += letter;
    return f;
}

}  // namespace

// A sample of the presets: how many emitters each makes, how many draws of the
// shared generator it takes (-1: not counted here), and the settings of one of
// its emitters. Flags: O fade-out, I fade-in, C continuous, S dies in solids,
// L dies in liquid, U dies out of liquid, X screen-space, A additive, F faces
// motion, Y symmetric, B behind entities, P late pass, M ambient layer, J no
// size jitter, T attached to the entity.
TEST_F(EffectPresetsTest, SampleOfPresetsWithTheirSettingsAndDraws) {
    // The rows capture these by reference, so they must outlive the loop. The first is exactly 1.3
    // on both sides and gets the small hit burst; the second passes 1.3 in height alone and gets
    // the big one.
    Entity small(5, 5, 1.3f, 1.3f), tall(5, 5, 1.0f, 1.4f), walker(5, 5, 1, 1);
    struct Row {
        const char* name;
        std::function<void()> run;
        int emitters;
        // Sums are left written out where the count is built from parts: 4 + 15 * 8 is 124 for the
        // firework and 4 * 8 * 3 + 9 is 105 for the shatter burst.
        int draws;
        int which;  // emitter of the preset checked below
        int sheet, frame, max;
        float rate;
        int life;
        // A negative sizeX, sizeY or speed means "not checked", used for the firework, whose size
        // and speed are drawn at random. Growth, gravity and the rest can be truly negative or are
        // fixed, so they are compared in every row.
        float sizeX, sizeY, growth, speed, radius, gravity, opacity, spin;
        const char* flags;
    } rows[] = {
        {"SpawnHitBurst small", [&] { SpawnHitBurst(4, 4, &small); }, 3, 57, 2, 302, 37, 10, 1, 15, 0.65f,
         0.65f, -0.02f, 30, 0.2f, 0, 0.15f, 0.1f, "OSAY"},
        {"SpawnHitBurst big", [&] { SpawnHitBurst(4, 4, &tall); }, 3, 57, 0, 302, 23, 12, 4, 20, 0.6f, 0.6f,
         -0.02f, 120, 0, -0.004f, 1.5f, 0, "OFYT"},
        {"SpawnImpactDust", [] { SpawnImpactDust(3, 3); }, 1, 64, 0, 302, 2, 32, 8, 30, 0.1f, 0.1f, -0.004f,
         80, 0.2f, -0.006f, 0.5f, 0, "OSL"},
        {"SpawnSplashDroplets", [] { SpawnSplashDroplets(3, 3); }, 1, 64, 0, 302, 15, 24, 8, 40, 0.6f, 0.6f,
         -0.01f, 120, 0, -0.004f, 1, 0, "OSL"},
        {"SpawnTintedSplash", [] { SpawnTintedSplash(3, 3); }, 2, 80, 1, 302, 4, 8, 2, 8, 0.2f, 0.2f, 0.05f,
         10, 0.15f, 0.002f, 0.5f, 0, "OB"},
        {"SpawnSpringPuff", [] { SpawnSpringPuff(3, 3); }, 1, 7, 0, 302, 41, 1, 1, 10, 0.25f, 0.25f, 0.1f, 0,
         0, 0, 1, 0, "OJ"},
        {"SpawnSinglePuff flag 0", [] { SpawnSinglePuff(3, 3, false); }, 1, 7, 0, 302, 63, 1, 1, 10, 0.25f,
         0.25f, 0.1f, 0, 0, 0, 1, 0, "OJ"},
        {"SpawnSinglePuff flag 1", [] { SpawnSinglePuff(3, 3, true); }, 1, 7, 0, 302, 61, 1, 1, 10, 0.25f,
         0.25f, 0.1f, 0, 0, 0, 1, 0, "OJ"},
        {"SpawnFlashAt", [] { SpawnFlashAt(3, 3); }, 1, 7, 0, 303, 3, 1, 1, 40, 3, 2, 0, 0, 0, 0, 1, 0,
         "OIJ"},
        {"SpawnZapFlash", [] { SpawnZapFlash(3, 3); }, 2, 17, 0, 303, 12, 1, 1, 20, 0.2f, 0.2f, 0.25f, 0, 0,
         0, 3, 0, "OP"},
        {"SpawnHomingFlash", [] { SpawnHomingFlash(3, 3); }, 2, 17, 1, 7, 14, 1, 1, 10, 0.1f, 0.1f, 0.2f, 0,
         0, 0, 1, 0.05f, "OA"},
        {"SpawnColdBreath", [&] { SpawnColdBreath(&walker); }, 1, 8, 0, 302, 62, 10, 1, 45, 0.15f, 0.15f,
         0.02f, 0, 0.1f, 0.0001f, 0.05f, 0.1f, "OBJ"},
        {"AttachLiquidBubbles", [&] { AttachLiquidBubbles(&walker, 0.3f, 5); }, 1, 8, 0, 302, 3, 5, 1, 160,
         0.1f, 0.1f, 0, 2, 0.3f, 0.001f, 0.5f, 0, "OUT"},
        {"SpawnFloorSparkle", [] { SpawnFloorSparkle(3, 3); }, 1, 16, 0, 7, 66, 10, 2, 60, 0.1f, 0.1f,
         -0.004f, 10, 0.3f, 0.0005f, 1, 0, "OSLA"},
        {"SpawnBoneBurst", [] { SpawnBoneBurst(3, 3); }, 2, 27, 1, 7, 14, 12, 2, 40, 0.4f, 0.4f, -0.02f, 15,
         0.35f, 0, 1.5f, 0.4f, "OY"},
        {"SpawnMoneySparkle", [] { SpawnMoneySparkle(3, 3); }, 1, 9, 0, 302, 34, 10, 1, 15, 0.35f, 0.35f,
         -0.02f, 15, 0.2f, 0, 4, 0.1f, "OXA"},
        {"SpawnFireworkBurst", [] { SpawnFireworkBurst(3, 3); }, 1, 4 + 15 * 8, 0, 302, 31, 150, 15, 50, -1,
         -1, -0.02f, -1, 0, -0.002f, 1.5f, 0, "OFYB"},
        {"SpawnShatterBurst", [] { SpawnShatterBurst(3, 3); }, 4, 4 * 8 * 3 + 9, 3, 302, 56, 1, 1, 10, 1.5f,
         1.5f, 0.08f, 0, 0, 0, 1, 0.2f, "O"},
        {"AttachTorchFlameEmitters", [&] { AttachTorchFlameEmitters(&walker); }, 2, -1, 1, 302, 6, 25, 0.5f,
         50, 0.5f, 0.5f, -0.003f, 10, 0.1f, 0.0002f, 0.8f, 0, "OCBT"},
        {"SpawnAmbientColumn", [] { SpawnAmbientColumn(4); }, 1, -1, 0, 303, 2, 200, 0.1f, 1400, 2, 2, 0, 0,
         2, -0.0001f, 1, 0, "CM"},
        {"SpawnAmbientMotes", [] { SpawnAmbientMotes(8, 64); }, 2, -1, 1, 302, 32, 10, 0.04f, 200, 7, 7, 0, 0,
         5, 0.0001f, 0.25f, 0, "OICAPM"},
    };
    // The generator is not seeded again between rows, so a row's random values depend on the rows
    // before it. Expected settings must therefore be ones that do not hang on a draw.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        particles().Clear();
        // Made anew for each row, after the clearing and right before the preset, so that the
        // count belongs to this preset alone.
        DrawCounter draws;
        r.run();
        if (r.draws >= 0) {
            EXPECT_EQ(draws.Count(), r.draws);
        }
        // Must stop the test on a mismatch, because the next line indexes the table with r.which,
        // which is valid only if the preset made all its emitters.
        ASSERT_EQ(particles().count, r.emitters);
        const ParticleEmitter& e = *particles().emitters[r.which];
        ASSERT_NE(e.texture, nullptr);
        EXPECT_EQ(e.texture->id, r.sheet);
        EXPECT_EQ(e.frame, r.frame);
        EXPECT_EQ(e.maxParticles, r.max);
        EXPECT_FLOAT_EQ(e.emitRate, r.rate);
        EXPECT_EQ(e.lifetime, r.life);
        if (r.sizeX >= 0) {
            EXPECT_FLOAT_EQ(e.sizeX, r.sizeX);
        }
        if (r.sizeY >= 0) {
            EXPECT_FLOAT_EQ(e.sizeY, r.sizeY);
        }
        EXPECT_FLOAT_EQ(e.sizeGrowth, r.growth);
        if (r.speed >= 0) {
            EXPECT_FLOAT_EQ(e.speed, r.speed);
        }
        EXPECT_FLOAT_EQ(e.spawnRadius, r.radius);
        EXPECT_FLOAT_EQ(e.gravity, r.gravity);
        EXPECT_FLOAT_EQ(e.opacity, r.opacity);
        EXPECT_FLOAT_EQ(e.spin, r.spin);
        EXPECT_EQ(Flags(e), r.flags);
    }
}

TEST_F(EffectPresetsTest, HitBurstCountsATargetAsBigOnlyPastOnePointThree) {
    // The first case sits on the limit and stays small. The other two pass it on one side only, by
    // height and then by width, which shows that either side is enough to make a target big.
    struct Case {
        float w, h;
        int life;
        float size;
    } cases[] = {{1.3f, 1.3f, 15, 0.35f}, {1.0f, 1.4f, 20, 0.6f}, {1.31f, 0.5f, 20, 0.6f}};
    for (const Case& c : cases) {
        particles().Clear();
        Entity target(0, 0, c.w, c.h);
        SpawnHitBurst(0, 0, &target);
        ASSERT_EQ(particles().count, 3);
        EXPECT_EQ(particles().emitters[0]->lifetime, c.life) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(particles().emitters[0]->sizeX, c.size) << c.w << "x" << c.h;
        // The last emitter stays free even for a big target, although the first one is then
        // attached to it (the T in the big row of the table above).
        EXPECT_EQ(particles().emitters[2]->attachedTo, nullptr);
    }
}

TEST_F(EffectPresetsTest, FireworkColourFollowsItsDraws) {
    // The same four draws taken ahead on a copy of the generator say what the
    // burst must be; run seeds until white (k 6) and (1, 1, c) (k 3) were seen.
    bool sawWhite = false, sawYellowish = false;
    // The bound of 200 ends the search if a colour never turns up; the check after the loop then
    // fails instead of the test running on.
    for (uint32_t seed = 1; seed < 200 && !(sawWhite && sawYellowish); ++seed) {
        particles().Clear();
        SeedRandom(seed);
        // Saved after seeding and before the trial draws. Putting it back below makes the burst
        // meet the very numbers that were just read.
        const std::mt19937 saved = RandomEngine();
        // These four draws must keep the order and ranges of the preset: size, speed, colour
        // choice, colour part. The last is taken whatever k is; swapping or dropping one would
        // shift all that follow and compare the burst with the wrong numbers.
        const float size = RandomRange(0.2f, 0.35f, 0.01f);
        const float speed = RandomRange(50, 90, 0.01f);
        const uint32_t k = NextRandom() % 7;
        const float c = RandomRange(0.25f, 0.5f, 0.01f);
        RandomEngine() = saved;
        SpawnFireworkBurst(0, 0);
        const ParticleEmitter& e = Last();
        EXPECT_FLOAT_EQ(e.sizeX, size);
        EXPECT_FLOAT_EQ(e.speed, speed);
        const float* rgb = e.colour;
        if (k == 6) {
            sawWhite = true;
            EXPECT_TRUE(rgb[0] == 1 && rgb[1] == 1 && rgb[2] == 1);
        }
        // Other values of k, which runs from 0 to 6, have only their size, speed and alpha
        // checked.
        if (k == 3) {
            sawYellowish = true;
            EXPECT_TRUE(rgb[0] == 1 && rgb[1] == 1 && rgb[2] == c);
        }
        EXPECT_GE(c, 0.25f);
        EXPECT_LE(c, 0.5f);
        EXPECT_EQ(e.colour[3], 1.0f);
    }
    EXPECT_TRUE(sawWhite && sawYellowish);
}

// Tallies maxParticles over 60 rounds, since the number is random. Glints must show both 1 and 2,
// and specks 1, 2 and 3, with no emitter made for zero particles.
TEST_F(EffectPresetsTest, GlintsAndSpecksDrawTheirCount) {
    int glints[3] = {}, specks[4] = {};
    for (int i = 0; i < 60; ++i) {
        particles().Clear();
        SpawnGlints(0, 0);
        // The clamp keeps the index inside the array: zero or less lands in the first slot, and
        // anything above the top lands in the last.
        ++glints[std::clamp(Last().maxParticles, 0, 2)];
        particles().Clear();
        SpawnFrostSpecks(0, 0);
        ++specks[std::clamp(Last().maxParticles, 0, 3)];
        // No clearing is needed before this one, as Last() already points past the frost emitter.
        // Frost and dust share one tally.
        SpawnDustSpecks(0, 0);
        ++specks[std::clamp(Last().maxParticles, 0, 3)];
    }
    EXPECT_EQ(glints[0], 0);
    EXPECT_GT(glints[1], 0);
    EXPECT_GT(glints[2], 0);
    EXPECT_EQ(specks[0], 0);
    EXPECT_TRUE(specks[1] > 0 && specks[2] > 0 && specks[3] > 0);
}

TEST_F(EffectPresetsTest, ColdBreathStandsBeforeTheMouth) {
    // Offsets are from the entity's centre. A yeti at (10, 20) facing left breathes at (9.9,
    // 19.99); turning it round flips the sign of dx and drift but leaves dy alone. Type 0 has its
    // breath lower, at 19.96.
    struct Case {
        int32_t type;
        bool left;
        float dx, dy, drift;
    } cases[] = {{TYPE_YETI, false, 0.1f, -0.01f, 0.0008f},
                 {TYPE_YETI, true, -0.1f, -0.01f, -0.0008f},
                 {0, true, -0.1f, -0.04f, -0.0008f}};
    for (const Case& c : cases) {
        particles().Clear();
        Entity e(10, 20, 1, 1);
        e.type = c.type;
        e.facingLeft = c.left;
        SpawnColdBreath(&e);
        EXPECT_FLOAT_EQ(Last().x, 10 + c.dx);
        EXPECT_FLOAT_EQ(Last().y, 20 + c.dy);
        EXPECT_FLOAT_EQ(Last().driftX, c.drift);
        // The entity only gives the starting place; the breath does not follow it afterwards.
        EXPECT_EQ(Last().attachedTo, nullptr);
    }
}

TEST_F(EffectPresetsTest, LevelAmbienceIsWideAndNeverCulled) {
    SpawnLevelAmbientGrid();
    EXPECT_EQ(particles().count, 61);
    particles().Clear();
    SpawnLevelAmbientRow();
    ASSERT_EQ(particles().count, 23);
    for (int i = 0; i < 23; ++i) {
        // The row runs from x 0 to x 44 in steps of 2.
        EXPECT_FLOAT_EQ(particles().emitters[i]->x, 2.0f * i);
        EXPECT_FLOAT_EQ(particles().emitters[i]->y, 104);
    }
    // Added on top of the row without clearing, so the loop below covers row, mist and clouds
    // together.
    SpawnAmbientMist(true);
    SpawnAmbientClouds();
    for (int i = 0; i < particles().count; ++i) {
        const ParticleEmitter& e = *particles().emitters[i];
        EXPECT_TRUE(e.ambientLayer && e.continuous);
        EXPECT_GT(e.spawnRadius, 1.0f);
    }
    // Far from the camera they still move.
    const int age = particles().emitters[0]->particles[0].age;
    particles().Update(-500, -500);
    EXPECT_NE(particles().emitters[0]->particles[0].age, age);
}

TEST_F(EffectPresetsTest, PrewarmedAmbienceIsAlreadyInFlow) {
    SpawnAmbientMist(false);
    // Copied out as a number because the table is cleared before the second mist is made.
    const int cold = Last().count;
    particles().Clear();
    SpawnAmbientMist(true);
    EXPECT_EQ(cold, 0);
    // 0.1 x 501 is 50.1; the range from 49 to 51 leaves room for rounding in the summed rate.
    EXPECT_GE(Last().count, 49);  // 0.1 a step over 501 steps
    EXPECT_LE(Last().count, 51);
}

TEST_F(EffectPresetsTest, TooManyEffectsFillTheTableAndStop) {
    for (int i = 0; i < 20; ++i) SpawnLevelAmbientGrid();
    EXPECT_EQ(particles().count, kMaxEmitters);
    // Twenty grids ask for 1220 emitters. Each one that finds no room is counted, so accepted and
    // refused add up to 1220.
    EXPECT_EQ(particles().refusedEmitters, 20 * 61 - kMaxEmitters);
    SpawnHitBurst(0, 0, nullptr);  // no target: nothing
    EXPECT_EQ(particles().count, kMaxEmitters);
}

TEST_F(EffectPresetsTest, MenuSparklesAreReturnedForTheCaller) {
    ParticleEmitter* sparkles = SpawnMenuSparkles(2, 3);
    ASSERT_NE(sparkles, nullptr);
    // The caller gets the emitter in the table itself, not a copy, which is why the write to
    // emitting below takes effect.
    EXPECT_EQ(sparkles, &Last());
    sparkles->emitting = 0;
    // Updating at the sparkles' own position keeps them near the camera. The pointer must not be
    // used after this loop, since the emitter has left the table.
    for (int i = 0; i < 200 && particles().count; ++i) particles().Update(2, 3);
    EXPECT_EQ(particles().count, 0);  // stopped, it fades and finishes
}

TEST_F(EffectPresetsTest, BloodDropsAreEntitiesWithTrails) {
    SpawnBloodDrops(3, 6, 7);
    ASSERT_EQ(particles().count, 3);
    for (int i = 0; i < 3; ++i) {
        const ParticleEmitter& e = *particles().emitters[i];
        ASSERT_NE(e.attachedTo, nullptr);
        EXPECT_EQ(e.attachedTo->type, TYPE_BLOOD);
        const auto* drop = static_cast<const EntityActive*>(e.attachedTo);
        // Drops start upwards, y growing towards the top, while sideways they may go either way.
        // The 1e-6 allows for float rounding at the ends of the range.
        EXPECT_GE(drop->velocityY, 0.10f - 1e-6f);
        EXPECT_LE(drop->velocityY, 0.20f + 1e-6f);
        EXPECT_LE(std::fabs(drop->velocityX), 0.20f + 1e-6f);
        EXPECT_EQ(e.frame, 0);
    }
    // Every drop needs a body of its own; with a shared one the trails would lie on top of each
    // other.
    EXPECT_NE(particles().emitters[0]->attachedTo, particles().emitters[1]->attachedTo);
}

TEST_F(EffectPresetsTest, PickupPopupShowsWhatWasTaken) {
    struct Case {
        int32_t type;
        int32_t frame;
    } cases[] = {{TYPE_BOMBBAG, 197}, {TYPE_BOMBBOX, 198}, {TYPE_ROPEPILE, 199}};
    EntityList& list = *game().entityList;
    for (const Case& c : cases) {
        Entity item(4, 5, 1, 1);
        item.type = c.type;
        // Read again for each case, because popups from earlier cases are still in the list.
        const int before = list.count;
        SpawnPickupPopupFor(&item, 5);
        EXPECT_EQ(particles().count, 0);  // no particles, an entity
        ASSERT_EQ(list.count, before + 1);
        Entity* popup = list.entities[list.count - 1];
        // Has to hold before the cast below, which is valid only for an entity of the item class.
        ASSERT_EQ(popup->type, TYPE_PICKUP_POPUP);
        const auto* p = static_cast<const EntityItem*>(popup);
        EXPECT_EQ(p->frame, c.frame);
        EXPECT_EQ(p->stage, 1);
        EXPECT_FLOAT_EQ(p->homeX, 4);
        EXPECT_FLOAT_EQ(p->homeY, 5 + 1.15f);
    }
    const int before = list.count;
    // Without an item to look at, the popup gets frame 196, the one just before the three above.
    SpawnPickupPopup(1, 2);
    ASSERT_EQ(list.count, before + 1);
    EXPECT_EQ(list.entities[list.count - 1]->frame, 196);
}

TEST_F(EffectPresetsTest, BubblesAskTheGamesLevelForWater) {
    // One water cell under (10, 50): a bubble deep in it lives, one at the
    // surface (its probe 0.6 above is out) is lost at once; a splash over it dies.
    Level& level = *game().level;
    const int cell = level.CellIndexAt(10, 50);
    // Guards the write to tiles below, as kNoCell is not a usable index.
    ASSERT_NE(cell, kNoCell);
    Entity water(10, 50, 1, 1);
    water.type = TYPE_WATER;
    level.tiles[cell] = &water;
    Entity deep(10, 49.8f, 1, 1), surface(10, 50.3f, 1, 1);
    // Radius 0 and a maximum of 1 put a single bubble exactly at the entity. The probe for the
    // deep one is at 49.8 + 0.6 = 50.4, still in the water cell; for the other it is at 50.3 + 0.6
    // = 50.9, above it. No Update is called, so the loss already shows when the call returns.
    AttachLiquidBubbles(&deep, 0, 1);
    AttachLiquidBubbles(&surface, 0, 1);
    ASSERT_EQ(particles().count, 2);
    EXPECT_EQ(particles().emitters[0]->LiveCount(), 1);
    EXPECT_EQ(particles().emitters[1]->LiveCount(), 0);
    // The level holds the address of a local entity, so the cell is emptied before that entity
    // goes out of scope.
    level.tiles[cell] = nullptr;
}
