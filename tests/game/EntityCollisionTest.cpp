/*
 * Checks the queries that find what blocks a moving entity or covers a point, over the level's
 * tiles and the tile-like entities. Tiles are found through the level grid, tile-like entities
 * through buckets that must be rebuilt after each change and before the next query. Small
 * hand-placed scenes pin down the edge cases of platforms, touching edges, grid borders and round
 * movers. A seeded random scene then compares the queries with a plain scan over everything.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/CollisionQueries.h"
#include "tests/game/EntityTestWorld.h"

namespace {

using entity_test::World;

class CollisionTest : public World {
protected:
    // Makes a 1 by 1 block and registers it with both the entity list and the level. It becomes
    // visible to the queries only after BuildTileLikeBuckets, which is left to the caller so that
    // many can be added first.
    EntityItem* TileLike(float x, float y, int32_t type = 121) {
        auto* e = new EntityItem(x, y);
        e->type = type;
        e->hitboxHalfWidth = 0.5f;
        e->hitboxUp = 0.5f;
        e->hitboxDown = 0.5f;
        list->Add(e);
        level->AddTileLikeEntity(e);
        return e;
    }
    // Kept out of the entity list. Its default hitbox reaches 0.2 to each side, 0.2 up and 0.625
    // down.
    EntityItem mover{10.0f, 60.0f};
};

TEST_F(CollisionTest, MoverStandingExactlyOnAPlatformIsBlockedGoingDown) {
    Entity* platform = PlaceTile(10, 59, true);  // top at 59.5
    mover.y = platform->Top() + mover.hitboxDown;
    // A platform blocks when the mover's bottom, before the offset is applied, is at or above its
    // top. Here both are 59.5, so equality has to count, and 0.001 lower the mover passes through.
    EXPECT_EQ(FindSolidOverlap(mover, 0.0f, -0.1f), platform);
    EXPECT_EQ(FindSolidOverlapNoPlatforms(mover, 0.0f, -0.1f), nullptr);
    mover.y -= 0.001f;
    EXPECT_EQ(FindSolidOverlap(mover, 0.0f, -0.1f), nullptr);
}

TEST_F(CollisionTest, TouchingEdgesOverlapAndTheEnlargementReachesAWall) {
    Entity* wall = PlaceTile(11, 60);                // left face at 10.5
    mover.x = wall->Left() - mover.hitboxHalfWidth;  // resting exactly beside it
    EXPECT_EQ(FindSolidOverlap(mover, 0.0f, 0.0f), wall);
    mover.x -= 0.0001f;  // within the 0.1 % enlargement of the 0.2 half-width
    EXPECT_TRUE(OverlapsWithOffset(*wall, mover, 0.0f, 0.0f));
    // Now 0.0011 away, beyond the 0.0002 that the enlargement adds, so only an offset towards the
    // wall makes them meet again.
    mover.x -= 0.001f;
    EXPECT_FALSE(OverlapsWithOffset(*wall, mover, 0.0f, 0.0f));
    EXPECT_TRUE(OverlapsWithOffset(*wall, mover, 0.01f, 0.0f));
}

TEST_F(CollisionTest, RopeSegmentsNeverBlockAndTheMoverNeverBlocksItself) {
    TileLike(10.0f, 60.0f, kTypeRopeSegment);
    list->BuildTileLikeBuckets();
    EXPECT_EQ(FindSolidOverlap(mover, 0, 0), nullptr);
    EXPECT_EQ(FindSolidAtPoint(10.0f, 60.0f), nullptr);
    EntityItem* block = TileLike(10.0f, 60.0f);
    list->BuildTileLikeBuckets();
    EXPECT_EQ(FindSolidOverlap(mover, 0, 0), block);
    // The block lies exactly on itself and on the rope segment, and neither may be reported.
    EXPECT_EQ(FindSolidOverlap(*block, 0, 0), nullptr);
    EXPECT_EQ(FindSolidAtPoint(10.4f, 60.4f), block);
}

TEST_F(CollisionTest, QueriesAtTheGridsEdgesSeeOnlyWhatIsInside) {
    Entity* last = PlaceTile(45, 1);  // index 4,691
    // Rows run from the top down and hold 46 cells, so column 45 of row 101 is 46 * 101 + 45 =
    // 4,691.
    ASSERT_EQ(level->tiles[4691], last);
    mover.x = 45.3f;
    mover.y = 1.6f;
    EXPECT_EQ(FindSolidOverlap(mover, 0.0f, -0.2f), last);
    mover.x = 46.5f;  // beyond the last column: nothing aliases the next row
    EXPECT_EQ(FindSolidOverlap(mover, 0.0f, 0.0f), nullptr);
    // A point left of the grid is outside, not the last cell of the row above.
    PlaceTile(45, 51);
    // Without a column check, column -1 in the row of y 50 would give the index of column 45 in
    // the row of y 51, where a tile now stands.
    EXPECT_EQ(FindSolidAtPoint(-0.6f, 50.0f), nullptr);
    EXPECT_EQ(FindSolidAtPoint(45.0f, 51.0f), level->tiles[GridIndexAt(45, 51)]);
}

TEST_F(CollisionTest, PlatformPointsCountFromTheirMiddleUp) {
    Entity* platform = PlaceTile(10, 59, true);
    // A point exactly at the platform's y still counts.
    EXPECT_EQ(FindSolidAtPoint(10.0f, platform->y), platform);
    EXPECT_EQ(FindSolidAtPoint(10.0f, platform->y - 0.01f), nullptr);
}

TEST_F(CollisionTest, RoundMoversUseTheCircleTest) {
    Entity* wall = PlaceTile(11, 60);  // 10.5..11.5
    mover.isRound = 1;
    mover.hitboxDown = 0.25f;  // radius 0.5
    mover.x = 10.0f;
    mover.y = 60.0f;
    EXPECT_EQ(FindSolidOverlap(mover, 0.0f, 0.0f), nullptr);  // 0.5 away: not closer than the radius
    // The offset brings the centre to 0.49 from the wall, under the radius.
    EXPECT_EQ(FindSolidOverlap(mover, 0.01f, 0.0f), wall);
    // Corner: nearest point (10.5, 60.5) from (10.1, 60.9) is 0.566 away.
    EXPECT_FALSE(CircleOverlapsBox(*wall, mover, 0.1f, 0.9f));
    // From (10.2, 60.7) the corner is 0.36 away, so the circle reaches it.
    EXPECT_TRUE(CircleOverlapsBox(*wall, mover, 0.2f, 0.7f));
}

TEST_F(CollisionTest, TileLikeBucketKeepsItsCapacityAndDropsBeyond) {
    // The bound is inclusive, so this adds one block more than a bucket holds, all close enough
    // together to share a cell.
    for (int i = 0; i <= kTileLikeBucketSize; ++i) TileLike(1.0f + 0.05f * i, 61.0f);
    list->BuildTileLikeBuckets();
    EXPECT_EQ(list->tileLikeCounts[BucketCellAt(1.0f, 61.0f)], kTileLikeBucketSize);
}

// Random boxes on a seeded generator: the bucketed queries must agree with a
// brute-force overlap test over every tile and tile-like entity.
TEST_F(CollisionTest, BucketQueriesAgreeWithBruteForceOnRandomBoxes) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<float> fx(1.0f, 44.0f), fy(2.0f, 100.0f), unit(0.0f, 1.0f);
    for (int i = 0; i < 900; ++i) {
        Entity* t = PlaceTile(fx(rng), fy(rng), unit(rng) < 0.2f);
        t->hitboxUp = 0.5f;
    }
    std::vector<EntityItem*> blocks;
    for (int i = 0; i < 300; ++i) {
        // About one in five is a rope segment, which both sides of the comparison have to ignore.
        EntityItem* b = TileLike(fx(rng), fy(rng), unit(rng) < 0.2f ? kTypeRopeSegment : 121);
        b->hitboxHalfWidth = 0.2f + 0.5f * unit(rng);
        b->hitboxUp = 0.2f + 0.5f * unit(rng);
        b->hitboxDown = 0.2f + 0.5f * unit(rng);
        blocks.push_back(b);
    }
    // Built once all blocks are in place, since the queries see only what was bucketed.
    list->BuildTileLikeBuckets();

    // The platform rule uses the mover's bottom without dy, as the query does: what matters is
    // where the mover comes from, not where it is going.
    auto bruteOverlap = [&](const EntityActive& m, float dx, float dy, bool platforms) {
        for (Entity* tile : level->tiles) {
            if (!tile) continue;
            const bool counts = platforms
                                    ? (tile->isPlatform ? m.Bottom() >= tile->Top() : tile->isSolid != 0)
                                    : (tile->isSolid && !tile->isPlatform);
            if (counts && OverlapsWithOffset(*tile, m, dx, dy)) return true;
        }
        for (EntityItem* b : blocks)
            if (b != &m && b->type != kTypeRopeSegment && OverlapsWithOffset(*b, m, dx, dy)) return true;
        return false;
    };
    auto brutePoint = [&](float px, float py) {
        for (Entity* tile : level->tiles) {
            if (!tile || !(tile->isSolid || tile->isPlatform)) continue;
            // The platform's lower half is left out. With a hitboxDown of 0.5 the limit is the
            // tile's own y.
            if (tile->isPlatform && py < tile->y + 0.5f - tile->hitboxDown) continue;
            if (tile->OverlapsPoint(px, py, 0.0f)) return true;
        }
        for (EntityItem* b : blocks)
            if (b->type != kTypeRopeSegment && b->OverlapsPoint(px, py, 0.0f)) return true;
        return false;
    };

    int hits = 0;
    for (int i = 0; i < 1200; ++i) {
        EntityItem m(fx(rng), fy(rng));
        m.hitboxHalfWidth = 0.1f + 0.5f * unit(rng);
        m.hitboxUp = 0.1f + 0.5f * unit(rng);
        m.hitboxDown = 0.1f + 0.5f * unit(rng);
        // Offsets run from -0.4 to 0.4, so they can carry the mover into a neighbouring cell.
        const float dx = (unit(rng) - 0.5f) * 0.8f;
        const float dy = (unit(rng) - 0.5f) * 0.8f;
        for (bool platforms : {true, false}) {
            Entity* found = platforms ? FindSolidOverlap(m, dx, dy) : FindSolidOverlapNoPlatforms(m, dx, dy);
            // Only found or not found is compared, because several boxes may overlap and the two
            // searches may meet them in a different order. The box returned is checked separately
            // below.
            ASSERT_EQ(found != nullptr, bruteOverlap(m, dx, dy, platforms))
                << "mover " << i << " at " << m.x << "," << m.y << " by " << dx << "," << dy;
            if (found) {
                EXPECT_TRUE(OverlapsWithOffset(*found, m, dx, dy));
                ++hits;
            }
        }
        const float px = fx(rng), py = fy(rng);
        Entity* atPoint = FindSolidAtPoint(px, py);
        ASSERT_EQ(atPoint != nullptr, brutePoint(px, py)) << "point " << px << "," << py;
        if (atPoint) {
            EXPECT_TRUE(atPoint->OverlapsPoint(px, py, 0.0f));
        }
    }
    EXPECT_GT(hits, 150);  // the sample really exercises both answers
}

}  // namespace
