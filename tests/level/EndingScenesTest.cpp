// The ending's scenes as their builders leave them: the chamber's grid with
// the pieces that only a hell ending places, and the three tableaux around the
// camera (the volcano's figures one per survivor, the carriers behind the
// followers, the hell ending's stars, clouds, tints and white figure).
#include <gtest/gtest.h>

#include <vector>

#include "engine/TextureManager.h"
#include "game/EntityType.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/LevelContext.h"
#include "tests/support/AsciiLevel.h"

namespace {

class EndingScenes : public AsciiWorld {
protected:
    // Collects from the entity list in list order, which the tests use when they index the result.
    // Empty slots are skipped.
    std::vector<Entity*> Active(int32_t type) const {
        std::vector<Entity*> out;
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type) out.push_back(list->entities[i]);
        return out;
    }
    // The same for the level's decorations, whose first decorationCount entries are taken to be
    // non-null.
    std::vector<Entity*> Pieces(int32_t type) const {
        std::vector<Entity*> out;
        for (int i = 0; i < level->decorationCount; ++i)
            if (level->decorations[i]->type == type) out.push_back(level->decorations[i]);
        return out;
    }
    // The decoration at a point (the door frame and the wall art are born
    // without a type of their own).
    Entity* DecorationAt(float x, float y) const {
        // The coordinates are compared exactly, so a caller must write the value as the same float
        // arithmetic, such as 94.0f - 0.08f. The first match wins, and null means nothing stands
        // there.
        for (int i = 0; i < level->decorationCount; ++i)
            if (level->decorations[i]->x == x && level->decorations[i]->y == y) return level->decorations[i];
        return nullptr;
    }
    // Takes the column first and then the row, and returns null for an empty cell, so the tests
    // assert before they dereference. No bounds are checked.
    Entity* Cell(int column, int row) const { return level->tiles[row * kGridColumns + column]; }
    // Player slots 0..n-1 ready and alive; the others out.
    void Players(int n, int leader = 0) {
        // Goes through every slot, not just the first n, so that nothing is left over from earlier
        // settings. Character i is given to slot i, which lets a test name a skin by its slot
        // number. The leader must be below n to be alive.
        for (int i = 0; i < kMaxPlayers; ++i) {
            game->userInterface->charSlots[i].ready = i < n ? 1 : 0;
            game->userInterface->charSlots[i].character = i;
            game->playerRecords[i].health = i < n ? 4 : 0;
            game->playerRecords[i].isLeader = i == leader ? 1 : 0;
        }
    }
};

// What the chamber's save- and flag-dependent cells place: the level number
// (a hell ending is 17..20; the state builds every other ending as level 1).
struct InsideCase {
    // Set on the game before the build, because the builder picks its pieces by it.
    int32_t level;
    int32_t wallType;   // a "2" cell
    int ladders;        // "a", "b" and "c" cells
    int32_t doorFrame;  // the door frame at "9"
    int32_t glowFrame;  // the 6 x 6 decoration left of the door
    float artRed;       // the "Z" wall art's tint
};

class EndingInside : public EndingScenes, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(EndingInside, TheGridPlacesWhatTheEndingAsks) {
    const InsideCase& c = GetParam();
    // The level number has to be in place before the scene is built; the expected pieces in the
    // case depend on it.
    game->levelNumber = c.level;
    level->BuildEndingInsideScene();

    ASSERT_NE(Cell(0, 2), nullptr);
    EXPECT_EQ(Cell(0, 2)->type, c.wallType);
    ASSERT_NE(Cell(2, 11), nullptr);
    EXPECT_EQ(Cell(2, 11)->type, TYPE_LAVA);
    ASSERT_NE(Cell(4, 0), nullptr);
    EXPECT_TRUE(Cell(4, 0)->isSolid) << "a '1' is the area's block";

    int ladders = 0;
    for (int i = 0; i < kGridCells; ++i)
        if (level->tiles[i] && level->tiles[i]->type == TYPE_LADDER) {
            ++ladders;
            // A tile's listIndex must equal the cell it occupies, or code that goes from the
            // entity back to its cell would reach the wrong one.
            EXPECT_EQ(level->tiles[i]->listIndex, i);
        }
    EXPECT_EQ(ladders, c.ladders);
    // With no ladders expected, as for level 1, the two cells read here may be empty and must not
    // be dereferenced.
    if (c.ladders > 0) {
        EXPECT_EQ(Cell(39, 2)->frame, levelctx::AtlasCell(Cell(39, 2), 3)) << "an 'a' ladder";
        EXPECT_EQ(Cell(39, 3)->frame, levelctx::AtlasCell(Cell(39, 3), 1)) << "a 'c' ladder";
    }

    EXPECT_FLOAT_EQ(level->entranceX, 5.0f);
    EXPECT_FLOAT_EQ(level->entranceY, 94.0f);
    // The frame hangs 0.08 below the entrance point, so it is looked up at that offset and not at
    // the entrance itself.
    const Entity* door = DecorationAt(5.0f, 94.0f - 0.08f);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->frame, c.doorFrame);
    const std::vector<Entity*> glow = Pieces(TYPE_BG_DECOR);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0]->frame, c.glowFrame);
    EXPECT_FLOAT_EQ(glow[0]->x, 3.0f);
    EXPECT_FLOAT_EQ(glow[0]->width, 6.0f);
    const Entity* art = DecorationAt(35.0f, 97.0f);
    ASSERT_NE(art, nullptr);
    EXPECT_FLOAT_EQ(art->tint[0], c.artRed);

    // Six rising columns, each a head over 23 pieces, the first of them framed.
    EXPECT_EQ(Active(TYPE_ENDING_RISER_A).size(), 6u);
    const std::vector<Entity*> pieces = Active(TYPE_ENDING_RISER_B);
    // Six columns of 23 pieces make 138; the heads have a type of their own and were counted
    // above.
    ASSERT_EQ(pieces.size(), 6u * 23u);
    // Index 0 is the first piece placed, three units below 93. It alone is compared with atlas
    // cell 63, and its neighbour must show something else.
    EXPECT_FLOAT_EQ(pieces[0]->y, 93.0f - 3.0f);
    EXPECT_EQ(pieces[0]->frame, levelctx::AtlasCell(pieces[0], 63));
    EXPECT_NE(pieces[1]->frame, pieces[0]->frame);
}

// Level 1 stands for the endings outside hell. 17 and 20 are the two ends of the hell range and
// must give identical results, which would expose a bound that is off by one.
INSTANTIATE_TEST_SUITE_P(Levels, EndingInside,
                         ::testing::Values(InsideCase{1, TYPE_BLOCK_TEMPLE, 0, 7, 9, 1.0f},
                                           InsideCase{17, TYPE_FLOOR_74, 11, 9, 6, 0.9f},
                                           InsideCase{20, TYPE_FLOOR_74, 11, 9, 6, 0.9f}));

TEST_F(EndingScenes, TheVolcanoThrowsOneFigurePerSurvivorTenStepsApart) {
    // The pack is loaded first because the test compares the figures' textures, which are looked
    // up by id.
    game->textureManager->LoadPack();
    Players(3);
    // Leaves slots 0 and 2 alive, so a builder that counted slots instead of survivors would show
    // up in the stages and in the skin below.
    game->playerRecords[1].health = 0;  // dead: no figure, no gap
    gCamera->x = 20.0f;
    gCamera->y = 50.0f;
    game->levelNumber = 16;
    level->BuildEndingVolcanoScene();
    const std::vector<Entity*> figures = Active(TYPE_VOLCANO_SHOT);
    ASSERT_EQ(figures.size(), 3u);
    // The two survivors take 80 and 90, with no step spent on the dead slot. The third figure, at
    // 200, comes on top of the survivors.
    const int32_t stages[] = {80, 90, 200};
    for (size_t i = 0; i < figures.size(); ++i) {
        auto* figure = static_cast<EntityItem*>(figures[i]);
        EXPECT_EQ(figure->stage, stages[i]);
        // Four units right of the camera's x of 20, the same for each figure; what sets them apart
        // is their stage.
        EXPECT_FLOAT_EQ(figure->x, 24.0f);
        EXPECT_TRUE(figure->hidden);
    }
    // The second figure wears the skin of slot 2, not of slot 1, so the dead player is passed over
    // in the looks as well as in the timing.
    EXPECT_EQ(figures[1]->texture, game->textureManager->FindById(game->textureManager->skinIds[2]));
    EXPECT_TRUE(Active(TYPE_ENDING_STAR).empty());
    for (Entity* sky : Pieces(TYPE_BG_DESERT_SKY))
        EXPECT_FLOAT_EQ(sky->tint[0], 1.0f) << "no tint outside hell";
}

TEST_F(EndingScenes, TheHellVolcanoAddsTheWhiteCharacterAndTheStars) {
    game->textureManager->LoadPack();
    Players(1);
    game->levelNumber = 20;
    game->whiteCharacterChosen = 0;
    level->BuildEndingVolcanoScene();
    const std::vector<Entity*> figures = Active(TYPE_VOLCANO_SHOT);
    // One survivor, the extra figure that the other endings also have, and the white character,
    // who comes last.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(static_cast<EntityItem*>(figures[2])->stage, 210);
    EXPECT_EQ(figures[2]->texture, game->textureManager->FindById(54));
    EXPECT_EQ(Active(TYPE_ENDING_STAR).size(), 20u);
    for (Entity* sky : Pieces(TYPE_BG_DESERT_SKY)) EXPECT_FLOAT_EQ(sky->tint[0], 1.2f);
}

TEST_F(EndingScenes, TheCarriersStandBehindTheFollowersOfTheLeader) {
    // Slot 2 leads, which leaves three followers in slots 0, 1 and 3, and the leader is
    // deliberately not the first slot.
    Players(4, 2);
    gCamera->x = 10.0f;
    gCamera->y = 60.0f;
    game->levelNumber = 16;
    level->BuildEndingTreasureScene();
    const std::vector<Entity*> carriers = Active(TYPE_CAVEMAN);
    ASSERT_EQ(carriers.size(), 2u);
    EXPECT_FLOAT_EQ(carriers[0]->x, 10.0f + 18.5f);
    EXPECT_FLOAT_EQ(carriers[1]->x, 10.0f + 19.5f);
    EXPECT_EQ(static_cast<EntityActive*>(carriers[0])->aiState, 12);
    const std::vector<Entity*> treasure = Active(TYPE_COIN_FOUNTAIN);
    ASSERT_EQ(treasure.size(), 1u);
    // Halfway between the carriers at 28.5 and 29.5, so it hangs between the two.
    EXPECT_FLOAT_EQ(treasure[0]->x, 10.0f + 19.0f);
    EXPECT_FLOAT_EQ(treasure[0]->y, 60.0f - 2.25f);
    // The treasure is tied to the second carrier, the one on the right, so the order in which the
    // carriers are created matters.
    EXPECT_EQ(static_cast<EntityItem*>(treasure[0])->partner, carriers[1]);
    // Being in the entity list is not enough for a tile-like entity; the level keeps a separate
    // list, and this looks for the same object there.
    bool listed = false;
    for (int i = 0; i < level->tileLikeCount; ++i)
        listed = listed || level->tileLikeEntities[i] == treasure[0];
    EXPECT_TRUE(listed) << "the treasure collides like a tile";
    // A shadow for the walker, each carrier and the treasure.
    EXPECT_EQ(Active(TYPE_SHADOW).size(), 4u);
    EXPECT_TRUE(Active(TYPE_ENDING_CLOUD).empty());
    EXPECT_FLOAT_EQ(level->entranceX, 6.0f);
    EXPECT_FLOAT_EQ(level->entranceY, 70.0f);
}

TEST_F(EndingScenes, TheHellTableauxAreTintedAndClouded) {
    // A lone player has no followers, yet the treasure must still be built.
    Players(1);
    game->levelNumber = 18;
    level->BuildEndingTreasureScene();
    EXPECT_EQ(Active(TYPE_ENDING_CLOUD).size(), 4u);
    EXPECT_EQ(Active(TYPE_WHITE_FIGURE).size(), 1u);
    ASSERT_EQ(Active(TYPE_COIN_FOUNTAIN).size(), 1u);
    EXPECT_FLOAT_EQ(Active(TYPE_COIN_FOUNTAIN)[0]->tint[2], 0.9f);
    for (Entity* dune : Pieces(TYPE_BG_DESERT)) EXPECT_LT(dune->tint[0], 1.0f);
}

TEST_F(EndingScenes, TheOutsideFloorIsHiddenAndTheTreasureFallsFromAbove) {
    Players(1);
    gCamera->x = 10.0f;
    gCamera->y = 60.0f;
    game->levelNumber = 16;
    level->BuildEndingOutsideScene();
    const std::vector<Entity*> floor = Active(TYPE_PUSH_BLOCK);
    ASSERT_EQ(floor.size(), 20u);
    for (Entity* block : floor) {
        EXPECT_TRUE(block->hidden);
        // The blocks are a row of hidden footing, and without this flag they would be open to
        // gravity like other active entities.
        EXPECT_TRUE(static_cast<EntityActive*>(block)->noGravity);
        EXPECT_FLOAT_EQ(block->y, 55.0f);
    }
    ASSERT_EQ(Active(TYPE_COIN_FOUNTAIN).size(), 1u);
    // 40 above the camera's y of 60, while the floor lies 5 below it, so the treasure starts out
    // far over the scene.
    EXPECT_FLOAT_EQ(Active(TYPE_COIN_FOUNTAIN)[0]->y, 100.0f);
    EXPECT_TRUE(Active(TYPE_WHITE_FIGURE).empty());
    // Every backdrop piece is in the list with its scroll slot.
    for (Entity* tree : Pieces(TYPE_BG_DESERT_TREES)) {
        const int32_t slot = static_cast<EntityBackground*>(tree)->slot;
        EXPECT_TRUE(slot == 3 || slot == 5 || slot == 6) << slot;
    }
    // Thirteen pieces in sets of six, four and three; the slot check above allows three values.
    EXPECT_EQ(Pieces(TYPE_BG_DESERT_TREES).size(), 6u + 4u + 3u);
}

TEST_F(EndingScenes, AFullDecorationListSkipsThePiecesThatNeedRoom) {
    Players(1);
    // Leaves room for five, fewer than the scene wants to add, so the list fills up in the middle
    // of the build.
    while (level->decorationCount < kMaxDecorations - 5)
        level->AppendDecoration(game->CreateEntityDetached(0.0f, 0.0f, TYPE_BG_DECOR));
    level->BuildEndingOutsideScene();
    // The count must stop exactly at the limit: the free places are used and the surplus pieces
    // are dropped without an overrun.
    EXPECT_EQ(level->decorationCount, kMaxDecorations);
}

}  // namespace
