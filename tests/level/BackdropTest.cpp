// The backdrop of a built scene and the sprite merge of its blocks: the back
// wall, the hive arena's wall alone, the shadow patches on their lattice, a
// full decoration list; joined frames only between blocks of one type and
// never below the merge's last row.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "level/EntityBackground.h"
#include "tests/support/AsciiLevel.h"

namespace {

class Backdrop : public AsciiWorld {
protected:
    // Adds the comparison itself, 1 for a match and 0 otherwise. It relies on the first
    // decorationCount entries being non-null.
    int Count(int32_t type) const {
        int n = 0;
        for (int i = 0; i < level->decorationCount; ++i) n += level->decorations[i]->type == type;
        return n;
    }
};

TEST_F(Backdrop, ALevelGetsItsTiledBackWallAndAtMostTwentyShadowPatchesOnDistinctSpots) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Clearing drops the previous round's decorations, so the counts below belong to one
        // build. Seeding just before the build makes a failure repeatable from the seed in its
        // message.
        level->Clear();
        SeedRandom(seed);
        level->BuildBackdrop();
        ASSERT_EQ(Count(TYPE_BACKDROP), 1);
        // The back wall must be the first decoration. The cast gives null for an entity of another
        // class, which the next line turns into a clean stop.
        auto* wall = dynamic_cast<EntityBackground*>(level->decorations[0]);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->textureMode, 1);
        EXPECT_FLOAT_EQ(wall->width, 49.0f);
        EXPECT_FLOAT_EQ(wall->height, 105.0f);
        std::set<std::pair<float, float>> spots;
        for (int i = 0; i < level->decorationCount; ++i) {
            const Entity* d = level->decorations[i];
            if (d->type != TYPE_BG_SHADOW) continue;
            // insert reports false in second when the pair is already in the set. Positions are
            // compared exactly, and because repeats fail here, the set's size below is the number
            // of patches.
            EXPECT_TRUE(spots.insert({d->x, d->y}).second) << "a patch repeats its spot, seed " << seed;
        }
        EXPECT_LE(spots.size(), 20u);
        EXPECT_GT(spots.size(), 0u);
    }
}

TEST_F(Backdrop, AHiveArenaGetsOnlyItsWall) {
    game->subState = SUB_TO_DEATHMATCH;
    // Group 2, arena 3: the index is eight per group plus the place within it, here 19. The theme
    // is written to that same slot on the next line, so the two must change together.
    game->arenaIndex = 8 * 2 + 3;
    level->arenaGroups[2].arenas[3].theme = 7;
    level->BuildBackdrop();
    ASSERT_EQ(level->decorationCount, 1);
    ASSERT_NE(game->textureManager, nullptr);
    EXPECT_EQ(level->decorations[0]->texture, game->textureManager->FindById(247));
}

TEST_F(Backdrop, AFullDecorationListTakesNothingMore) {
    // The filler is of another type than the back wall, so the zero count at the end proves that
    // the wall itself was turned away.
    while (level->decorationCount < kMaxDecorations)
        ASSERT_TRUE(level->TryAddDecoration(1, 5, 5, 1, 1, TYPE_TREE_CANOPY, 0, -1, true));
    level->BuildBackdrop();
    EXPECT_EQ(level->decorationCount, kMaxDecorations);
    EXPECT_EQ(Count(TYPE_BACKDROP), 0);
}

class SpriteMerge : public AsciiWorld {};

TEST_F(SpriteMerge, BlocksOfDifferentTypesAreNeverJoined) {
    // Ice blocks beside area blocks, in a checkerboard of the two.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        level->Clear();
        Load({"#I#I#I", "I#I#I#", "#I#I#I", "I#I#I#"}, 10, 10);
        for (Entity* tile : level->tiles)
            if (tile) tile->isTerrain = 1;
        SeedRandom(seed);
        // The window, rows 3 to 35 and columns 3 to 43, takes in the whole map, so the blocks stay
        // unjoined because of their types and not because of their position.
        level->MergeTileSprites(false, 3, 35, 3, 43);
        for (Entity* tile : level->tiles) {
            if (!tile) continue;
            // These are atlas cells for joined pieces. AtlasCell translates each for the tile at
            // hand, so ice and area blocks are each compared with their own version.
            for (int32_t joined : {24, 25, 26, 27, 10, 11, 18, 19, 32, 33, 40, 41})
                EXPECT_NE(tile->frame, levelctx::AtlasCell(tile, joined)) << "seed " << seed;
        }
    }
}

TEST_F(SpriteMerge, RowsBelowTheLastMergedRowKeepTheirFrames) {
    // Rows 40 and 41 are passed as part of the window below, which spans the whole grid, so the
    // limit on rows has to come from the merge itself.
    Load({"######", "######"}, 10, 40);
    std::vector<int32_t> before;
    for (Entity* tile : level->tiles)
        if (tile) before.push_back(tile->frame);
    // The map is not reloaded between seeds, so a change made by any of the five merges would
    // normally still show in the single comparison at the end.
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        level->MergeTileSprites(true, 0, kGridRows, 0, kGridColumns);
    }
    std::vector<int32_t> after;
    for (Entity* tile : level->tiles)
        if (tile) after.push_back(tile->frame);
    EXPECT_EQ(after, before);
}

TEST_F(SpriteMerge, JoinsSameTypeBlocksInsideTheWindow) {
    // Summed over ten seeds because joining depends on the random rolls; a single changed frame in
    // any round is enough.
    int changed = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        level->Clear();
        Load({"######", "######", "######"}, 10, 10);
        std::vector<int32_t> before;
        for (Entity* tile : level->tiles)
            if (tile) before.push_back(tile->frame);
        SeedRandom(seed);
        level->MergeTileSprites(false, 3, 35, 3, 43);
        // Steps through the saved frames in the same grid order, once per occupied cell. This
        // holds only while the merge neither adds nor removes tiles.
        int i = 0;
        for (Entity* tile : level->tiles)
            if (tile) changed += tile->frame != before[i++];
    }
    EXPECT_GT(changed, 0);
}

}  // namespace
