// Game::CreateEntity and its neighbours on a whole game: every type number, the
// common tail (depth jitter, seed, insertion), rope segments and debris, and the
// birth values as the built entities carry them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "creatures/EntityMonster.h"
#include "engine/AnimationTable.h"
#include "engine/Random.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/EntityFactory.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"

namespace {

// Sets up level 2 with no depth jitter and frees what the tests build outside the entity list.
class FactoryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().levelNumber = 2;
        // CreateEntity takes the jitter off each depth, so starting at zero lets the first entity
        // have its exact table depth.
        game().depthJitter = 0.0f;
    }
    // Deletes the entities held by the test, then the tiles, and only then lets the base class
    // take the game down. Tiles are set to null and the tile-like count to 0 so that nothing later
    // follows a pointer to a deleted entity.
    void TearDown() override {
        for (Entity* e : detached) delete e;
        if (game().level) {
            for (Entity*& tile : game().level->tiles) {
                delete tile;
                tile = nullptr;
            }
            game().level->tileLikeCount = 0;
        }
        GameFixture::TearDown();
    }
    // Made and owned by the test when the list does not take it.
    Entity* Make(float x, float y, int32_t type, bool addToWorld = false) {
        // With addToWorld set, the result is not remembered here, since the list takes it. Tiles
        // and scenery are never listed, so a test that adds one has to delete it or push it to
        // detached itself.
        Entity* e = game().CreateEntity(x, y, type, addToWorld);
        if (e && !addToWorld) detached.push_back(e);
        return e;
    }
    int TextureId(const Entity& e) { return e.texture ? e.texture->id : -1; }
    std::vector<Entity*> detached;
};

// The built counterpart of the sweep over the birth records: the same 331 requests must succeed,
// and a refused one must leave neither a listed entity nor a used jitter step behind.
TEST_F(FactoryTest, SweepOfEveryTypeNumber) {
    EntityList& list = *game().entityList;
    int made = 0;
    for (int32_t type = -3; type <= 9999; ++type) {
        const float jitterBefore = game().depthJitter;
        // Read afresh on each pass, because clearing the list below resets the count.
        const int listedBefore = list.count;
        Entity* e = game().CreateEntity(10.0f, 50.0f, type, true);
        if (!IsFactoryRequest(type)) {
            EXPECT_EQ(e, nullptr) << type;
            EXPECT_EQ(game().depthJitter, jitterBefore) << type;
            EXPECT_EQ(list.count, listedBefore) << type;
            continue;
        }
        ASSERT_NE(e, nullptr) << type;
        ++made;
        const TypeClass c = ClassOfType(type);
        EXPECT_EQ(e->kind, KindOfClass(c)) << type;
        // Floors and backgrounds are the two classes that stay out of the list, so the loop has to
        // delete them itself.
        const bool active = c != TypeClass::Floor && c != TypeClass::Background;
        // Tiles and scenery are never listed, even when asked to be added.
        EXPECT_EQ(list.count, listedBefore + (active ? 1 : 0)) << type;
        if (!active) delete e;
        // Keep the list from filling: the sweep is about making, not keeping.
        if (list.count > 1000) list.Clear();
    }
    EXPECT_EQ(made, 331);
}

TEST_F(FactoryTest, RemappedRequestsStoreAnotherType) {
    EXPECT_EQ(Make(1, 1, TYPE_BLOCK)->type, TYPE_BLOCK_MINES);
    EXPECT_EQ(Make(1, 1, TYPE_LADDER_PLAIN)->type, TYPE_LADDER);
    Entity* keg = Make(1, 1, TYPE_POWDERKEG);
    EXPECT_EQ(keg->type, TYPE_PUSH_BLOCK);
    EXPECT_TRUE(keg->isFragile);
    // The record holds the cell number 55, while the entity holds that cell translated for its
    // texture. Comparing with a bare 55 would test the wrong thing.
    EXPECT_EQ(keg->frame, TileAtlasCell(TextureId(*keg), 55));  // tile sets frame into the atlas
    // The requests that store type 0, given by number here and by name in the catalogue sweep.
    for (int32_t type : {18, 61, 62, 63, 87, 3001}) EXPECT_EQ(Make(1, 1, type)->type, 0) << type;
    game().levelNumber = 18;
    EXPECT_EQ(Make(1, 1, TYPE_BLOCK)->type, TYPE_BLOCK_HELL);
    EXPECT_EQ(TextureId(*Make(1, 1, TYPE_PUSH_BLOCK)), 11);
    // Known to the catalogue as a monster, yet not something that can be requested.
    EXPECT_EQ(game().CreateEntity(1, 1, TYPE_ANUBISII, false), nullptr);
}

// Each creation is placed 0.0001 nearer than the last, so entities of equal depth keep a fixed
// drawing order: the first bomb lies at 18, the second at 17.9999. After about 1000 creations the
// offset goes back to zero.
TEST_F(FactoryTest, DepthJitterSeparatesEqualDepthsAndWraps) {
    Entity* a = Make(0, 0, TYPE_BOMB);
    Entity* b = Make(0, 0, TYPE_BOMB);
    EXPECT_FLOAT_EQ(a->depth, 18.0f);
    EXPECT_NEAR(a->depth - b->depth, 0.0001f, 1e-6f);
    EXPECT_LT(b->depth, a->depth);  // the later one is nearer
    // The base depth is taken after the jitter, so going back to it keeps the entity's place among
    // its equals.
    EXPECT_EQ(b->baseDepth, b->depth);
    EXPECT_EQ(b->seed, static_cast<int32_t>(b->depth * 100000.0f));
    // Run the jitter up to its wrap: the count of creations it takes is what
    // float steps of 0.0001 give.
    int steps = 2;
    // Comparing a float with != works here only because the wrap sets the offset to exactly 0.
    while (game().depthJitter != 0.0f) {
        delete game().CreateEntity(0, 0, TYPE_DECOR_MINES, false);
        ++steps;
        // Ends the loop if the offset never returns to zero.
        ASSERT_LT(steps, 1100);
    }
    EXPECT_NEAR(steps, 1000, 2);
    Entity* first = Make(0, 0, TYPE_BOMB);
    EXPECT_FLOAT_EQ(first->depth, 18.0f);
    // The seed is the depth times 100000, and 18 gives 1800000. Bombs made a full round apart can
    // therefore share a seed.
    EXPECT_EQ(first->seed, 1800000);
}

// Rows count downwards while y grows upwards: row 10 lies at y 92 and row 11 at y 91, so y is 102
// minus the row. The column is x unchanged.
TEST_F(FactoryTest, CellCreationUsesTheCellCentre) {
    Entity* e = game().CreateEntityAtCell(5, 10, TYPE_CHEST, false);
    detached.push_back(e);
    EXPECT_FLOAT_EQ(e->x, 5.0f);
    EXPECT_FLOAT_EQ(e->y, 92.0f);
    Entity* d = game().CreateEntityDetached(3, 4, TYPE_CRATE);
    detached.push_back(d);
    EXPECT_EQ(d->type, TYPE_CRATE);
    // Never given a place in the list, so the index keeps 0. That makes 0 no proof of being
    // listed.
    EXPECT_EQ(d->listIndex, 0);
}

// A frame or value of -1 means not checked; 0 is a real expectation, so the chest must have frame
// cell 0 and value 0.
struct BuiltCase {
    int32_t type;
    int32_t level;
    int32_t texture;
    int32_t frame;
    float up, down, half;
    float depth;
    int32_t value;
};

// Follows values from the birth record into the finished entity. After the rows come fields that
// the rows have no column for, such as the animation group and width.
TEST_F(FactoryTest, BuiltEntitiesCarryTheirBirthValues) {
    const BuiltCase cases[] = {
        {TYPE_BLOCK, 6, 1, 8, 0.5f, 0.5f, 0.5f, 16, -1},
        {TYPE_ENTRANCE, 1, 0, 62, 0.5f, 0.5f, 0.5f, 26, -1},
        {TYPE_ROPEPILE, 3, 7, 25, 0.3f, 0.3f, 0.2f, 22, 2750},
        {TYPE_GOLD_BAR, 17, 7, 8, 0.1f, 0.1f, 0.2f, 21, 1000},
        {TYPE_CHEST, 1, 7, 0, 0.36f, 0.36f, 0.3f, 23, 0},
        {TYPE_SNAKE, 1, 6, -1, 0.4f, 0.4f, 0.3f, 20, 0},
        {TYPE_MUMMY, 14, 407, -1, 0.8f, 0.9f, 0.7f, 20.2f, 0},
        {TYPE_PLAYER, 1, 50, -1, 0.2f, 0.5f, 0.3f, 19, 0},
        {TYPE_SHOTGUN_BLAST, 1, 304, -1, 1.6f, 1.6f, 1.6f, 11, 0},
    };
    for (const BuiltCase& c : cases) {
        SCOPED_TRACE(c.type);
        game().levelNumber = c.level;
        // Without this reset the second row would already lie 0.0001 off its table depth, too far
        // for EXPECT_FLOAT_EQ.
        game().depthJitter = 0.0f;
        Entity* e = Make(2, 2, c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(TextureId(*e), c.texture);
        if (c.frame >= 0) {
            EXPECT_EQ(e->frame, TileAtlasCell(c.texture, c.frame));
        }
        EXPECT_FLOAT_EQ(e->hitboxUp, c.up);
        EXPECT_FLOAT_EQ(e->hitboxDown, c.down);
        EXPECT_FLOAT_EQ(e->hitboxHalfWidth, c.half);
        EXPECT_FLOAT_EQ(e->depth, c.depth);
        // The test also guards the cast: the block and the entrance are tiles, not active
        // entities, and carry -1 for that reason.
        if (c.value >= 0) {
            EXPECT_EQ(static_cast<EntityActive*>(e)->value, c.value);
        }
    }
    auto* snake = static_cast<EntityMonster*>(Make(2, 2, TYPE_SNAKE));
    EXPECT_EQ(snake->animations, game().animationTable->Group(1));
    EXPECT_EQ(snake->animation, 0);
    EXPECT_FALSE(snake->isPickable);
    auto* mummy = static_cast<EntityMonster*>(Make(2, 2, TYPE_MUMMY));
    EXPECT_FLOAT_EQ(mummy->width, 2.0f);
    EXPECT_FALSE(mummy->stompable);
    auto* nugget = Make(2, 2, TYPE_GOLD_NUGGET_SMALL);
    EXPECT_FLOAT_EQ(nugget->width, 0.625f);
    EXPECT_FLOAT_EQ(nugget->hitboxUp, 0.1f);
}

TEST_F(FactoryTest, LitTilesJoinTheLightListAtOnce) {
    const int before = game().entityList->lightCount;
    Entity* lava = Make(4, 4, TYPE_LAVA, true);  // a tile: never in the list itself
    // Tiles do not go into the entity list, so the test has to take ownership although it asked
    // for the lava to be added.
    detached.push_back(lava);
    EXPECT_TRUE(lava->castsLight);
    EXPECT_FLOAT_EQ(lava->lightRadius, 1.25f);
    // The light list is separate from the entity list, and a lit tile enters it during creation.
    EXPECT_EQ(game().entityList->lightCount, before + 1);
    auto* floor = static_cast<EntityFloor*>(lava);
    EXPECT_TRUE(floor->isLiquid);
    // The two timers are drawn, so only their ranges can be checked.
    EXPECT_LE(floor->timer, 0);
    EXPECT_GE(floor->spawnTimer, 300);
    EXPECT_LE(floor->spawnTimer, 3000);
}

// Registration happens even for an entity that is not added to the world. At capacity the entity
// is still returned, but with isTileLike false, so the flag can be relied on to mean that it is in
// the array.
TEST_F(FactoryTest, TileLikeItemsRegisterUntilTheListIsFull) {
    Level& level = *game().level;
    auto* block = static_cast<EntityActive*>(Make(6, 6, TYPE_PUSH_BLOCK));
    EXPECT_TRUE(block->isTileLike);
    EXPECT_EQ(level.tileLikeCount, 1);
    // Only the count is raised; the slots behind it hold nothing real. It has to go back to 0
    // before anything walks the array.
    level.tileLikeCount = kTileLikeCapacity;
    auto* late = static_cast<EntityActive*>(Make(7, 6, TYPE_BOULDER));
    EXPECT_FALSE(late->isTileLike);  // made, but not registered
    EXPECT_EQ(level.tileLikeCount, kTileLikeCapacity);
    level.tileLikeCount = 0;
}

// One request yields two entities: the trap, which the test holds, and its fire, which goes into
// the list by itself.
TEST_F(FactoryTest, DarkCrushTrapCarriesATorchFire) {
    game().darkLevel = 1;
    const int before = game().entityList->count;
    auto* trap = static_cast<EntityActive*>(Make(8, 8, TYPE_CRUSHTRAP));
    EXPECT_EQ(trap->frame, 116);
    ASSERT_EQ(game().entityList->count, before + 1);
    // The old count is the index of the first entity added since, which is the fire.
    auto* fire = static_cast<EntityActive*>(game().entityList->entities[before]);
    EXPECT_EQ(fire->type, TYPE_TORCH_FIRE);
    EXPECT_EQ(fire->attachedTo, trap);
    // The fire is made inside the trap's body, so it takes the jitter first.
    EXPECT_FLOAT_EQ(fire->depth, 12.5f);
    // The fire took offset 0 and the trap the next step, 0.0001. Making the fire after the trap's
    // own depth is set would swap the two.
    EXPECT_NEAR(trap->depth, 16.0f - 0.0001f, 1e-5f);
    game().level->tileLikeCount = 0;
}

// Segments are snapped to whole cells, and CreateRopeSegment returns only success, so each piece
// is fetched from the tile-like array in the order of making. The steps depend on one another:
// later pieces are laid over earlier ones.
TEST_F(FactoryTest, RopeSegments) {
    Level& level = *game().level;
    // A solid block at cell (3, 11), that is x 3, y 91.
    auto* block = new EntityFloor(3, 91);
    // Tiles are stored row by row, so the index is row times columns plus column. TearDown deletes
    // the block from this array.
    level.tiles[11 * kLevelColumns + 3] = block;
    // The point rounds to (3, 91), the block's own cell, so nothing is made or registered.
    EXPECT_FALSE(game().CreateRopeSegment(3.2f, 90.8f, false, 3));
    EXPECT_EQ(level.tileLikeCount, 0);

    // Here 3.4 and 89.6 round to (3, 90), the free cell under the block. The last argument ends up
    // in the piece's stage.
    ASSERT_TRUE(game().CreateRopeSegment(3.4f, 89.6f, true, 3));
    auto* top = static_cast<EntityItem*>(level.tileLikeEntities[0]);
    EXPECT_FLOAT_EQ(top->x, 3.0f);
    EXPECT_FLOAT_EQ(top->y, 90.0f);
    EXPECT_EQ(top->frame, 48);  // the block is above it, not below
    EXPECT_TRUE(top->isTileLike);
    EXPECT_EQ(top->stage, 3);
    // Unlike entities made by CreateEntity, a segment gets no seed from its depth.
    EXPECT_EQ(top->seed, 0);

    ASSERT_TRUE(game().CreateRopeSegment(3.0f, 92.0f, true, 1));
    EXPECT_EQ(level.tileLikeEntities[1]->frame, 143);  // right above the block

    ASSERT_TRUE(game().CreateRopeSegment(3.0f, 89.0f, false, 2));
    auto* piece = static_cast<EntityItem*>(level.tileLikeEntities[2]);
    EXPECT_EQ(piece->frame, 49);
    EXPECT_EQ(piece->counterA, 0);  // top pieces are passed over
    // The creation has already moved the offset on by 0.0001, so one step is taken back to get the
    // one this piece used.
    EXPECT_NEAR(piece->depth, 24.0f - (game().depthJitter - 0.0001f), 1e-5f);
    // A piece laid into a rope's end piece turns that end into a plain piece.
    piece->SetFrame(77);
    // Rounds to (3, 89), the cell of the piece above. With 1 piece still to come, the old end
    // becomes a plain piece with frame 49, and the new one counts 1 where the first had 0.
    ASSERT_TRUE(game().CreateRopeSegment(3.3f, 88.8f, false, 1));
    auto* next = static_cast<EntityItem*>(level.tileLikeEntities[3]);
    EXPECT_EQ(next->counterA, 1);
    EXPECT_EQ(piece->frame, 49);
    // With no pieces left the end piece stays as it is.
    next->SetFrame(77);
    // The last argument is 0 this time, and that alone keeps frame 77.
    ASSERT_TRUE(game().CreateRopeSegment(3.0f, 89.0f, false, 0));
    EXPECT_EQ(next->frame, 77);
    level.tileLikeCount = 0;
}

// Speeds are random, so 200 pieces are tried against their limits: upward between 0.1 and 0.2,
// sideways at most 0.07 either way. The bounds leave 0.0001 for float rounding.
TEST_F(FactoryTest, DebrisAlwaysStartsUpward) {
    for (int i = 0; i < 200; ++i) {
        // Every third piece passes -1 and its frame is left unchecked; the others ask for frame 4
        // and must get it.
        EntityActive* d = SpawnDebris(TYPE_RUBBLE, i % 3 == 0 ? -1 : 4, 5, 5, 50, 40, 0.5f, 0.4f);
        ASSERT_NE(d, nullptr);
        EXPECT_GE(d->velocityY, 0.0999f);
        EXPECT_LE(d->velocityY, 0.2001f);
        EXPECT_GE(d->velocityX, -0.0701f);
        EXPECT_LE(d->velocityX, 0.0701f);
        EXPECT_FLOAT_EQ(d->height, 0.5f);
        // Half of the 0.4 passed as the last argument.
        EXPECT_FLOAT_EQ(d->hitboxHalfWidth, 0.2f);
        EXPECT_FLOAT_EQ(d->hitboxUp, 0.2f);
        if (i % 3 != 0) {
            EXPECT_EQ(d->frame, 4);
        }
        if (game().entityList->count > 1000) game().entityList->Clear();
    }
    // Type 6 is refused by the factory, and the null has to come through to the caller.
    EXPECT_EQ(SpawnDebris(6, 0, 0, 0, 10, 10, 1, 1), nullptr);
}

TEST_F(FactoryTest, GoodsAreLabelledWithTheirShopText) {
    Entity* rope = Make(1, 1, TYPE_ROPEPILE);
    // The label is the looked-up text of the buy key, not the key itself.
    EXPECT_STREQ(rope->label, game().GetString(L"IDS_BUY_ITEM_ROPEPILE"));
    // Keeps the comparison above from passing on two empty strings.
    EXPECT_NE(rope->label[0], L'\0');
}

}  // namespace

namespace {

class LevelNameTest : public GameFixture {};

// Goes through the order in which names are chosen: the city of gold wins over level 16, a number
// such as 21 gives an empty name, and the tutorial has its own names by level.
TEST_F(LevelNameTest, SetLevelNameWritesTheLocalisedName) {
    Game& g = game();
    g.levelNumber = 16;
    g.SetLevelName();
    EXPECT_STREQ(g.levelName, g.GetString(L"IDS_LEVEL_OLMEC"));
    EXPECT_NE(g.levelName[0], L'\0');
    const std::wstring missing = g.GetString(L"IDS_NO_SUCH_KEY");
    EXPECT_NE(std::wstring(g.levelName), missing);  // a real name, not the lookup's error text
    g.cityOfGold = 1;
    g.SetLevelName();
    EXPECT_STREQ(g.levelName, g.GetString(L"IDS_LEVEL_COG"));
    // Cleared first, so that the empty name below comes from the level number alone.
    g.cityOfGold = 0;
    g.levelNumber = 21;
    g.SetLevelName();
    EXPECT_STREQ(g.levelName, L"");
    g.subState = SUB_TO_TUTORIAL;
    g.levelNumber = 2;
    g.SetLevelName();
    EXPECT_STREQ(g.levelName, g.GetString(L"IDS_LEVEL_TUTORIAL_2"));
}

}  // namespace
