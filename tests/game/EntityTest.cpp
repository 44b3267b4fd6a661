/*
 * Checks entities one call at a time: the texture rectangles of sheet frames, constructor
 * defaults, camera range, draw-slot clean-up on deletion, scaling, point tests and labels.
 * EntityBackground serves as the concrete class throughout. The plain tests need only local
 * objects, while those that reach the global game, camera or entity list run on EntityInWorld,
 * whose base builds them before each test. A test that sets one of those pointers to null must put
 * it back before it ends, since tear-down frees the list through the game.
 */
#include <gtest/gtest.h>

#include "engine/TextureTable.h"
#include "game/Entity.h"
#include "tests/game/EntityTestWorld.h"

namespace {

using entity_test::World;

TextureRecord Sheet(int id, int width, int height, int cellWidth, int cellHeight) {
    TextureRecord r;
    r.id = id;
    r.textureWidth = width;
    r.textureHeight = height;
    r.cellWidth = cellWidth;
    r.cellHeight = cellHeight;
    return r;
}

// The expected edges are fractions of the sheet. For 1024x256 with 128x64 cells there are 8
// columns, so frame 13 is column 5, row 1: left 5 * 128 / 1024 = 0.625, top 64 / 256 = 0.25.
struct FrameCase {
    int width, height, cellWidth, cellHeight;
    int frame;
    float left, top, right, bottom;
};

// Square and oblong cells, sheets whose size is not a whole number of cells,
// and frames past the last cell, which wrap into further rows unclamped.
const FrameCase kFrameCases[] = {
    {512, 512, 64, 64, 0, 0.0f, 0.0f, 0.125f, 0.125f},
    {512, 512, 64, 64, 9, 0.125f, 0.125f, 0.25f, 0.25f},
    {512, 512, 64, 64, 63, 0.875f, 0.875f, 1.0f, 1.0f},
    {512, 512, 64, 64, 64, 0.0f, 1.0f, 0.125f, 1.125f},
    {1024, 256, 128, 64, 13, 0.625f, 0.25f, 0.75f, 0.5f},
    {640, 384, 80, 96, 10, 0.25f, 0.25f, 0.375f, 0.5f},
    {600, 200, 128, 100, 5, 0.213333f, 0.5f, 0.426667f, 1.0f},  // 4 whole columns of 4.6875
    {256, 512, 256, 128, 3, 0.0f, 0.75f, 1.0f, 1.0f},
};

TEST(EntityFrames, CellRectanglesOfMultiGridSheets) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " cells " << c.cellWidth << "x"
                                        << c.cellHeight << " frame " << c.frame);
        const TextureRecord r = Sheet(77, c.width, c.height, c.cellWidth, c.cellHeight);
        float uv[4] = {};
        CellTextureRect(r, c.frame, uv);
        EXPECT_NEAR(uv[0], c.left, 1e-5f);
        EXPECT_NEAR(uv[1], c.top, 1e-5f);
        EXPECT_NEAR(uv[2], c.right, 1e-5f);
        EXPECT_NEAR(uv[3], c.bottom, 1e-5f);
    }
}

// A zero cell size means no grid, and a 128-wide cell on a 64-wide sheet leaves zero whole
// columns. Neither can place a frame, so the caller's values must survive.
TEST(EntityFrames, SheetWithoutGridKeepsItsRectangle) {
    const TextureRecord fontPage = Sheet(300, 512, 512, 0, 0);
    const TextureRecord tooWide = Sheet(301, 64, 64, 128, 64);
    for (const TextureRecord* r : {&fontPage, &tooWide}) {
        float uv[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        CellTextureRect(*r, 5, uv);
        EXPECT_FLOAT_EQ(uv[0], 0.1f);
        EXPECT_FLOAT_EQ(uv[3], 0.4f);
    }
}

TEST(EntityFrames, NewEntityHasConstructorDefaults) {
    // Cell indexes are the position divided by 4 and truncated towards zero, so 9 gives 2. The
    // hitbox starts at 0.5 whatever the size, here 2 by 3.
    EntityBackground e(-0.1f, 9.0f, 2.0f, 3.0f);
    EXPECT_EQ(e.cellColumn, 0);  // trunc(-0.025)
    EXPECT_EQ(e.cellRow, 2);
    EXPECT_EQ(e.creditedPlayer, -99);
    EXPECT_EQ(e.drawSlot, -99);
    EXPECT_EQ(e.isPickable, 1);
    EXPECT_EQ(e.castsShadow, 1);
    EXPECT_EQ(e.emitterActive, 1);
    EXPECT_FLOAT_EQ(e.hitboxUp, 0.5f);
    EXPECT_FLOAT_EQ(e.tint[3], 1.0f);
}

class EntityInWorld : public World {};

// The textures are declared before the entities that point at them, so they outlive them.
TEST_F(EntityInWorld, SetFrameRemapsTileSetsIntoTheAtlasOnlyWhileTheGameExists) {
    TextureRecord tiles = Sheet(TileSetIdOfBlock(5), 2048, 2048, 64, 64);
    TextureRecord sprites = Sheet(900, 512, 512, 64, 64);
    EntityBackground tile(0, 0, 1, 1);
    tile.texture = &tiles;
    tile.SetFrame(9);
    const int atlasCell = TileAtlasCell(tiles.id, 9);
    // If the atlas cell happened to be 9, the next check would pass without any remapping.
    EXPECT_NE(atlasCell, 9);
    EXPECT_EQ(tile.frame, atlasCell);
    float uv[4];
    CellTextureRect(tiles, atlasCell, uv);
    EXPECT_FLOAT_EQ(tile.uvRect[0], uv[0]);
    EXPECT_FLOAT_EQ(tile.uvRect[1], uv[1]);

    EntityBackground sprite(0, 0, 1, 1);
    sprite.texture = &sprites;
    sprite.SetFrame(9);
    EXPECT_EQ(sprite.frame, 9);

    // With no game the frame number is kept as given, even for a tile set.
    gGame = nullptr;
    tile.SetFrame(9);
    EXPECT_EQ(tile.frame, 9);
    gGame = game;
}

TEST_F(EntityInWorld, NearCameraBoundsAreInclusive) {
    camera->x = 20.0f;
    camera->y = 50.0f;
    struct Case {
        float x, y;
        bool near;
    };
    const Case cases[] = {{9.0f, 57.0f, true},
                          {31.0f, 43.0f, true},
                          {8.99f, 50.0f, false},
                          {20.0f, 57.01f, false},
                          {20.0f, 50.0f, true}};
    for (const Case& c : cases) {
        EntityBackground e(c.x, c.y, 1, 1);
        EXPECT_EQ(e.IsNearCamera(), c.near) << c.x << "," << c.y;
    }
}

TEST_F(EntityInWorld, DeletingClearsOnlyItsOwnDrawSlot) {
    auto* drawn = new EntityBackground(1, 1, 1, 1);
    auto* other = new EntityBackground(2, 2, 1, 1);
    drawn->drawSlot = 7;
    list->layerEntities[7] = drawn;
    list->layerEntities[8] = other;
    other->drawSlot = 8;
    delete drawn;
    EXPECT_EQ(list->layerEntities[7], nullptr);
    EXPECT_EQ(list->layerEntities[8], other);

    // A stale slot that now holds another entity is left alone, as is an
    // entity deleted while no list exists.
    auto* stale = new EntityBackground(3, 3, 1, 1);
    // The destructor has to compare the slot's content with itself; trusting drawSlot alone would
    // erase the other entity here.
    stale->drawSlot = 8;
    delete stale;
    EXPECT_EQ(list->layerEntities[8], other);
    EntityList* saved = game->entityList;
    game->entityList = nullptr;
    delete other;
    game->entityList = saved;
    EXPECT_EQ(list->layerEntities[8], other);  // untouched (dangling, but never read here)
    // The entity is already freed, so the slot is emptied before tear-down clears the list.
    list->layerEntities[8] = nullptr;
}

// The hitbox is scaled from its own current values, not derived from the new width: the default
// 0.5 becomes 0.75 although the width is now 3.
TEST(EntityGeometry, ScaleSizeScalesDrawnSizeAndHitbox) {
    EntityBackground e(0, 0, 2.0f, 1.0f);
    e.hitboxUp = 0.25f;
    e.ScaleSize(1.5f);
    EXPECT_FLOAT_EQ(e.width, 3.0f);
    EXPECT_FLOAT_EQ(e.height, 1.5f);
    EXPECT_FLOAT_EQ(e.hitboxUp, 0.375f);
    EXPECT_FLOAT_EQ(e.hitboxDown, 0.75f);
    EXPECT_FLOAT_EQ(e.hitboxHalfWidth, 0.75f);
}

// Edges count as inside, and the third argument widens the box on its sides: with 0.5 it reaches
// 11 x 21, which takes in (10.9, 20.9).
TEST(EntityGeometry, PointTests) {
    EntityBackground e(10.0f, 20.0f, 1, 1);  // hitbox 9.5..10.5 x 19.5..20.5
    EXPECT_TRUE(e.OverlapsPoint(10.5f, 20.5f, 0.0f));
    EXPECT_FALSE(e.OverlapsPoint(10.51f, 20.0f, 0.0f));
    EXPECT_TRUE(e.OverlapsPoint(10.9f, 20.9f, 0.5f));
    EXPECT_TRUE(e.IsPointAboveBottom(10.0f, 99.0f));  // the top is not tested
    EXPECT_FALSE(e.IsPointAboveBottom(10.0f, 19.49f));
    EXPECT_FALSE(e.IsPointAboveBottom(10.6f, 20.0f));
}

TEST(EntityLabel, KeepsAtMost47Characters) {
    EntityBackground e(0, 0, 1, 1);
    const std::wstring longName(60, L'x');
    e.SetLabel(longName.c_str());
    EXPECT_EQ(std::wstring(e.label).size(), 47u);
    // A shorter label must end at its own terminator, with no tail of the long one showing.
    e.SetLabel(L"Bomb");
    EXPECT_EQ(std::wstring(e.label), L"Bomb");
}

}  // namespace
