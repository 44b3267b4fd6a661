/*
 * Compares the shared generator with a local std::mt19937 that gets the same seed and skips 100
 * outputs, so the exact sequence is pinned and not only its spread. The generator is global state,
 * so tests that depend on its outputs seed it first. The bounds tests draw thousands of values
 * instead and check which ones turn up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "engine/Random.h"

TEST(Random, FirstOutputAfterSeedingIsTheHundredAndFirst) {
    for (uint32_t seed : {1u, 5489u, 0xdeadbeefu, 0xffffffffu}) {
        std::mt19937 reference(seed);
        reference.discard(100);
        SeedRandom(seed);
        EXPECT_EQ(NextRandom(), reference()) << "seed " << seed;
        EXPECT_EQ(NextRandom(), reference()) << "seed " << seed;
    }
}

// The replacement seed is the output the next call would have returned, the 101st of seed 77, and
// 100 outputs are skipped again after it.
TEST(Random, SeedZeroUsesAFreshOutputOfTheCurrentSequence) {
    SeedRandom(77);
    std::mt19937 reference(77);
    reference.discard(100);
    const uint32_t replacement = reference();
    SeedRandom(0);
    std::mt19937 expected(replacement);
    expected.discard(100);
    EXPECT_EQ(NextRandom(), expected());
}

TEST(Random, RandomIntStaysWithinInclusiveBounds) {
    SeedRandom(12345);
    struct Case {
        int hi, lo;
    } cases[] = {{5, 5}, {1, 0}, {10, -10}, {-3, -7}, {2147483647, -2147483647 - 1}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = RandomInt(c.hi, c.lo);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // The widest case spans 4294967295, which overflows int, so the difference is taken in 64
        // bits. Only small spans can be expected to show every value in 2000 draws.
        if (static_cast<int64_t>(c.hi) - c.lo <= 20) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.hi << " " << c.lo;
        }
    }
}

// The bounds 9 and 3 include 9 - 3 + 1 = 7 values, hence the remainder by 7.
TEST(Random, RandomIntUsesTheRawRemainder) {
    SeedRandom(999);
    std::mt19937 reference(999);
    reference.discard(100);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomInt(9, 3), 3 + static_cast<int>(reference() % 7u));
}

TEST(Random, RandomSignFollowsTheLowBit) {
    SeedRandom(31337);
    std::mt19937 reference(31337);
    reference.discard(100);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(RandomSign(), (reference() & 1u) ? 1 : -1);
}

TEST(Random, RandomRangeGivesOnlyStepValues) {
    struct Case {
        float min, max, step;
        int values;  // k + 1
    } cases[] = {
        {0.1f, 0.2f, 0.01f, 11}, {-0.2f, 0.2f, 0.01f, 41}, {0.0f, 1.0f, 0.25f, 5}, {2.0f, 2.0f, 0.5f, 1}};
    SeedRandom(4242);
    for (const Case& c : cases) {
        // The cast truncates: a quotient just below 10 gives k = 9 and so 10 values, not 11. The
        // table may therefore be off by one, but the values seen must number exactly k + 1.
        const int k = static_cast<int>((c.max - c.min) / c.step);
        EXPECT_LE(std::abs(k + 1 - c.values), 1) << "k follows float rounding";
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const float v = RandomRange(c.min, c.max, c.step);
            ASSERT_GE(v, c.min - 1e-6f);
            ASSERT_LE(v, c.max + 1e-6f);
            const float steps = (v - c.min) / c.step;
            ASSERT_NEAR(steps, std::round(steps), 1e-3f);
            seen.insert(static_cast<int>(std::round(steps)));
        }
        EXPECT_EQ(static_cast<int>(seen.size()), k + 1);
    }
}

TEST(Random, BadBoundsReturnTheLowerBound) {
    // The upper bound comes first, so this range is reversed: 1 on top, 5 below.
    EXPECT_EQ(RandomInt(1, 5), 5);
    EXPECT_EQ(RandomRange(1.0f, 0.0f, 0.1f), 1.0f);
    EXPECT_EQ(RandomRange(0.0f, 1.0f, 0.0f), 0.0f);
}
