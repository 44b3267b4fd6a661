// What a tile's first decoration sends up when a blast breaks the tile, on
// levels as the generator builds them: the leafy top of a tree and the leaves
// on its top boughs scatter five fluttering leaves; the leaves of a lower
// bough and a gold vein send up none, and the vein, painted as a seam of gold
// on the item sheet, gives its nuggets.
#include <gtest/gtest.h>

#include <string>

#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/EntityType.h"
#include "tests/support/Playtest.h"
#include "tools/datagen/CellUses.h"

namespace tile_break_leaves_test {

constexpr int32_t kPlantSheet = 9;  // the tile set of trees, altars and signs

bool ChainShows(const EntityFloor& tile, int32_t type, int32_t frame) {
    const Entity* first = tile.decorationChain;
    return first && first->type == type && first->texture &&
           first->frame == TileAtlasCell(first->texture->id, frame);
}

struct BreakCase {
    const char* what;
    int32_t level;
    bool (*is)(const EntityFloor&);
    int leaves;        // fluttering bits the break sends up
    int nuggets;       // large nuggets it gives
    int smallNuggets;  // small ones
};

const BreakCase kCases[] = {
    {"a tree's leafy top", 5,
     [](const EntityFloor& t) { return t.type == TYPE_TREE_TRUNK && ChainShows(t, TYPE_TREE_LEAF, 36); }, 5,
     0, 0},
    {"a top bough's leaves", 5,
     [](const EntityFloor& t) { return t.type == TYPE_TREE_BRANCH && ChainShows(t, TYPE_TREE_LEAF, 35); }, 5,
     0, 0},
    {"a lower bough's leaves", 5,
     [](const EntityFloor& t) {
         return t.type == TYPE_TREE_BRANCH && t.decorationChain && !ChainShows(t, TYPE_TREE_LEAF, 35);
     },
     0, 0, 0},
    {"a small gold vein", 1,
     [](const EntityFloor& t) {
         return t.decorationChain && t.decorationChain->type == TYPE_GOLD_VEIN_SMALL;
     },
     0, 0, 3},
    {"a large gold vein", 1,
     [](const EntityFloor& t) {
         return t.decorationChain && t.decorationChain->type == TYPE_GOLD_VEIN_LARGE;
     },
     0, 1, 2},
};

class TileBreakLeaves : public Playtest {};

TEST_F(TileBreakLeaves, ATileBrokenByABlastSendsUpWhatItsFirstDecorationHolds) {
    for (const BreakCase& c : kCases) {
        int broken = 0;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(c.level) + " of seed " +
                         std::to_string(seed));
            ASSERT_TRUE(EnterLevel(c.level, seed));
            Level& level = *game().level;
            for (Entity*& cell : level.tiles) {
                EntityFloor* tile = AsFloorTile(cell);
                if (!tile || tile->indestructible || !c.is(*tile)) continue;
                const Entity* first = tile->decorationChain;
                if (first->type == TYPE_GOLD_VEIN_SMALL || first->type == TYPE_GOLD_VEIN_LARGE) {
                    // The vein is a seam of gold painted on the item sheet.
                    ASSERT_NE(first->texture, nullptr);
                    const datagen::CellUse* use =
                        datagen::FindCellUse(first->texture->file, 80, 80, first->frame);
                    ASSERT_NE(use, nullptr) << first->texture->file << " cell " << first->frame;
                    EXPECT_NE(std::string(use->purpose).find("gold vein"), std::string::npos) << use->purpose;
                }
                const int leaves = CountType(TYPE_FLUTTER_BIT), nuggets = CountType(TYPE_GOLD_NUGGET),
                          small = CountType(TYPE_GOLD_NUGGET_SMALL);
                // As a blast breaks a tile in its reach.
                tile->destroyedByBlast = 1;
                tile->Break();
                level.DestroyTile(tile);
                EXPECT_EQ(CountType(TYPE_FLUTTER_BIT) - leaves, c.leaves);
                EXPECT_EQ(CountType(TYPE_GOLD_NUGGET) - nuggets, c.nuggets);
                EXPECT_EQ(CountType(TYPE_GOLD_NUGGET_SMALL) - small, c.smallNuggets);
                ++broken;
            }
        }
        EXPECT_GT(broken, 0) << c.what << ": the levels hold none";
    }
}

}  // namespace tile_break_leaves_test
