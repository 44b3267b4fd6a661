// Level::DestroyTile: what takes a destroyed tile's place, and the tile pass
// leaving what DestroyTile put in a cell alone.
#include <gtest/gtest.h>

#include "engine/TextItem.h"
#include "interface/UserInterface.h"
#include "tests/support/AsciiLevel.h"

namespace {

// Null is a valid argument, answered with false, so the tile of an empty cell can be passed
// straight in.
TEST_F(AsciiWorld, DestroyingNothingReportsFalse) {
    EXPECT_FALSE(level->DestroyTile(nullptr));
}

TEST_F(AsciiWorld, APlainBlockLeavesAnEmptyCell) {
    // Load counts rows downwards while tile lookups count y upwards, and the two add up to 102:
    // row 50 is y 52.
    Load({"#"}, 10, 50);
    EXPECT_TRUE(level->DestroyTile(level->GetTileAt(10, 52)));
    EXPECT_EQ(level->GetTileAt(10, 52), nullptr);
}

TEST_F(AsciiWorld, ALadderTopBecomesALadderThenGoes) {
    Load({"T"}, 10, 50);
    Entity* top = level->GetTileAt(10, 52);
    // The first call changes the same object, so the pointer held here stays good for the second
    // call, which empties the cell.
    ASSERT_TRUE(level->DestroyTile(top));
    ASSERT_EQ(level->GetTileAt(10, 52), top) << "changed in place, not deleted";
    EXPECT_EQ(top->type, TYPE_LADDER);
    EXPECT_EQ(top->frame, 2);
    EXPECT_FALSE(top->isPlatform);
    ASSERT_TRUE(level->DestroyTile(top));
    EXPECT_EQ(level->GetTileAt(10, 52), nullptr);
}

TEST_F(AsciiWorld, AHidingBlockRevealsAnInvisibleExitAndPlaysTheSecretOnce) {
    Load({"S"}, 10, 50);
    Entity* block = level->GetTileAt(10, 52);
    // The target is set on the block to show that DestroyTile hands it on to the exit.
    block->doorTarget = 7;
    ASSERT_TRUE(level->DestroyTile(block));
    // The cell is looked up again, because the exit need not be the block's own object.
    const EntityFloor* door = FloorAt(10, 52);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->type, TYPE_EXIT);
    EXPECT_TRUE(door->hidesExit);
    EXPECT_EQ(door->alpha, 0.0f);
    EXPECT_EQ(door->doorTarget, 7);
    // A tile's list index must be that of its cell, also for a tile put in later.
    EXPECT_EQ(door->listIndex, level->CellIndexAt(10, 52));
    EXPECT_TRUE(Heard("secret.wav"));
}

TEST_F(AsciiWorld, ADoorSupportAlwaysLeavesAPlatformPiece) {
    Load({"D-"}, 10, 50);
    ASSERT_TRUE(level->DestroyTile(level->GetTileAt(10, 52)));
    const Entity* replacement = level->GetTileAt(10, 52);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->type, TYPE_FIXED_PLATFORM);
    // The secret sound belongs to a revealed exit, not to every replacement.
    EXPECT_FALSE(Heard("secret.wav"));
    // A type-60 piece that supports nothing disappears normally.
    ASSERT_TRUE(level->DestroyTile(level->GetTileAt(11, 52)));
    EXPECT_EQ(level->GetTileAt(11, 52), nullptr);
}

TEST_F(AsciiWorld, OnALakeLevelOnlyTilesAtOrBelowTheWaterLineTurnToWater) {
    game->levelNumber = 6;
    game->lakeLevel = 1;
    // Column 10, rows 29 and 30: y 73 and 72.
    Load({"#", "#"}, 10, 29);
    // The water line runs between the two blocks: the one at y 73 leaves an empty cell, the one at
    // y 72 turns to water.
    Entity* upper = level->GetTileAt(10, 73);
    Entity* lower = level->GetTileAt(10, 72);
    ASSERT_TRUE(level->DestroyTile(upper));
    EXPECT_EQ(level->GetTileAt(10, 73), nullptr);
    ASSERT_TRUE(level->DestroyTile(lower));
    const EntityFloor* water = FloorAt(10, 72);
    // The block itself becomes the water, so its flags must be turned over from solid terrain to
    // liquid, and it has to join the lights as the newest entry.
    ASSERT_EQ(water, lower);
    EXPECT_EQ(water->type, TYPE_WATER);
    EXPECT_TRUE(water->isLiquid);
    EXPECT_FALSE(water->isSolid);
    EXPECT_FALSE(water->isTerrain);
    EXPECT_TRUE(water->castsLight);
    EXPECT_FLOAT_EQ(water->depth, 12.5f);
    EXPECT_EQ(list->lights[list->lightCount - 1], water);

    // A block its caller broke first, as a blast or a dig does, gives its
    // gold once; one handed over whole is broken here.
    const auto smallNuggets = [&] {
        int n = 0;
        for (int32_t i = 0; i < list->count; ++i)
            n += list->entities[i] && list->entities[i]->type == TYPE_GOLD_NUGGET_SMALL;
        return n;
    };
    // Both rounds must add exactly three nuggets. If DestroyTile broke an already broken block
    // again, the first round would give six.
    for (const bool brokenFirst : {true, false}) {
        SCOPED_TRACE(brokenFirst ? "broken by its caller" : "handed over whole");
        Load({"#"}, 12, 30);
        EntityFloor* gold = FloorAt(12, 72);
        ASSERT_NE(gold, nullptr);
        gold->containedType = TYPE_GOLD_NUGGET_SMALL;
        // Nuggets of the first round are still in the list in the second, so only the difference
        // counts.
        const int before = smallNuggets();
        if (brokenFirst) gold->Break();
        ASSERT_TRUE(level->DestroyTile(gold));
        EXPECT_EQ(smallNuggets() - before, 3) << "three small nuggets, once";
        EXPECT_EQ(FloorAt(12, 72)->type, TYPE_WATER);
    }
}

TEST_F(AsciiWorld, TheTilePassKeepsWhatDestroyTilePutInTheCell) {
    // A hiding block marked for removal: the walk breaks and destroys it, and
    // the exit DestroyTile put there must survive the walk.
    Load({"S", "#"}, 10, 50);
    level->GetTileAt(10, 52)->pendingRemoval = 1;
    level->RunTilePasses();
    const Entity* door = level->GetTileAt(10, 52);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->type, TYPE_EXIT);
    // And a ladder top marked for removal stays as a ladder, no longer marked.
    Load({"T", "#"}, 12, 50);
    level->GetTileAt(12, 52)->pendingRemoval = 1;
    level->RunTilePasses();
    const Entity* ladder = level->GetTileAt(12, 52);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->type, TYPE_LADDER);
    // A mark left standing would make the next pass destroy the ladder, which is what the second
    // walk below checks.
    EXPECT_FALSE(ladder->pendingRemoval);
    level->RunTilePasses();
    EXPECT_EQ(level->GetTileAt(12, 52), ladder);
}

TEST_F(AsciiWorld, ABrokenBlockThrowsRubbleAndItsContents) {
    Load({"#"}, 10, 50);
    auto* block = FloorAt(10, 52);
    block->containedType = TYPE_GOLD_NUGGET;
    // Break alone throws the contents: a large nugget comes with two small ones, whereas a block
    // holding the small type gives three small ones. It also asks for the tile batch to be
    // rebuilt.
    block->Break();
    int rubble = 0, nuggets = 0, small = 0;
    for (int i = 0; i < list->count; ++i) {
        const Entity* e = list->entities[i];
        rubble += e->type == TYPE_RUBBLE;
        nuggets += e->type == TYPE_GOLD_NUGGET;
        small += e->type == TYPE_GOLD_NUGGET_SMALL;
    }
    EXPECT_EQ(rubble, 4);
    EXPECT_EQ(nuggets, 1);
    EXPECT_EQ(small, 2);
    EXPECT_TRUE(game->rebuildTileBatch);
}

TEST_F(AsciiWorld, TheFirstAltarAngersOnceAndTheSecondHasNoEffect) {
    Load({"##"}, 10, 50);
    for (Entity* tile : {level->GetTileAt(10, 52), level->GetTileAt(11, 52)}) {
        // Plain blocks are turned into altars by their type alone, which is enough for Break to
        // treat them so.
        tile->type = TYPE_ALTAR;
    }
    // Breaking the first altar takes 16 from the favour, 20 to 4. What is left still earns the
    // pleased message, and no spiders come.
    game->kaliFavour = 20;
    FloorAt(10, 52)->Break();
    EXPECT_EQ(game->kaliFavour, 4);
    ASSERT_NE(game->userInterface, nullptr);
    EXPECT_EQ(std::wstring(game->userInterface->messageLine2), game->GetString(L"IDS_KALI_STILL_PLEASED"));
    EXPECT_TRUE(Heard("angry_kali.wav"));
    int spiders = 0;
    for (int i = 0; i < list->count; ++i) spiders += list->entities[i]->type == TYPE_SPIDER;
    EXPECT_EQ(spiders, 0);
    // Forgets the sounds heard so far; otherwise the first altar's anger would be taken for the
    // second's.
    ListenAgain();
    FloorAt(11, 52)->Break();
    EXPECT_EQ(game->kaliFavour, 4);
    EXPECT_FALSE(Heard("angry_kali.wav"));
}

}  // namespace
