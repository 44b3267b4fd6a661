// The shared physics against ASCII maps: landing exactly on a floor, bounces,
// fall damage, sliding along a wall, one-way platforms, crushing between
// moving blocks, spikes, shattering and pushing a block.
#include <gtest/gtest.h>

#include "tests/support/AsciiLevel.h"

namespace {

using ascii_level::Drop;
using ascii_level::StepPhysics;

// The floor of these maps is row 41 (centre y 61, top 61.5).
constexpr float kFloorTop = 61.5f;
constexpr float kBodyDown = 0.625f;  // an active entity's hitboxDown

// Meant to be loaded at column 10, row 31. A row's centre is at y = 102 - row, so the last line,
// row 41, lies at 61 and fits kFloorTop; loading it elsewhere would invalidate that constant. The
// side walls stand at x 10 and 20, with inner faces at 10.5 and 19.5.
const std::vector<std::string> kRoom = {
    "=.........=",  // row 31, y 71
    "=.........=", "=.........=", "=.........=", "=.........=", "=.........=",
    "=.........=", "=.........=", "=.........=", "=.........=",
    "===========",  // row 41, y 61
};

TEST_F(AsciiWorld, AFallingBodyLandsExactlyOnTheFloor) {
    Load(kRoom, 10, 31);
    // Starts at a height that is not a whole number of tiles above rest, so the landing has to be
    // corrected to the floor and cannot come out exact by luck.
    EntityActive* body = Drop(*list, 15.0f, 68.3f);
    int steps = 0;
    // The step limit ends the loop if the body never lands; the assertion after it then reports
    // that.
    while (!body->onGround && steps < 200) {
        Step({body});
        ++steps;
    }
    ASSERT_TRUE(body->onGround);
    // 61.5 + 0.625 = 62.125, the centre of a body whose feet touch the floor.
    EXPECT_FLOAT_EQ(body->y, kFloorTop + kBodyDown);
    EXPECT_EQ(body->velocityY, 0.0f);
    EXPECT_FLOAT_EQ(body->x, 15.0f);
    // And it stays there.
    for (int i = 0; i < 10; ++i) Step({body});
    EXPECT_FLOAT_EQ(body->y, kFloorTop + kBodyDown);
}

TEST_F(AsciiWorld, AStunnedBodyBouncesOnlyWhenFasterThanATenth) {
    // At 0.2 the body leaves the floor again at half its speed, reversed. Exactly 0.1 is not fast
    // enough, so the speed drops to zero and the body counts as landed.
    struct {
        float vy;
        float after;
        bool onGround;
    } const cases[] = {{-0.2f, 0.1f, false}, {-0.1f, 0.0f, true}};
    for (const auto& c : cases) {
        Load(kRoom, 10, 31);
        // Only 0.05 above rest, so either speed reaches the floor within the single move.
        EntityActive* body = Drop(*list, 15.0f, kFloorTop + kBodyDown + 0.05f);
        body->stunned = 1;
        body->velocityY = c.vy;
        // Called directly instead of through Step, so that the contact happens at the speed set
        // above.
        body->MoveAndCollide(true);
        EXPECT_FLOAT_EQ(body->velocityY, c.after) << c.vy;
        EXPECT_EQ(body->onGround, c.onGround) << c.vy;
        EXPECT_FLOAT_EQ(body->y, kFloorTop + kBodyDown) << c.vy;
        list->Clear();
    }
}

TEST_F(AsciiWorld, FallDamageByTheDistanceFallen) {
    // The pairs bracket the points where the damage changes: nothing at 3.8, one point from 3.9,
    // two from 6.3, and 99 at 8.5, which takes 4 down to -95.
    struct {
        float fallen;
        int32_t hitPointsAfter;
    } const cases[] = {{3.8f, 4}, {3.9f, 3}, {6.2f, 3}, {6.3f, 2}, {8.4f, 2}, {8.5f, -95}};
    for (const auto& c : cases) {
        Load(kRoom, 10, 31);
        EntityActive* body = Drop(*list, 15.0f, kFloorTop + kBodyDown + 0.05f);
        body->tracksFall = 1;
        body->hitPoints = 4;
        // Set by hand, so the move needs to supply nothing but the contact. At 0.15 the body
        // covers the last 0.05 in one step.
        body->fallDistance = c.fallen;
        body->velocityY = -0.15f;
        body->MoveAndCollide(true);
        EXPECT_EQ(body->hitPoints, c.hitPointsAfter) << c.fallen;
        // The distance is cleared on landing even when it did no harm; otherwise short falls would
        // add up.
        EXPECT_EQ(body->fallDistance, 0.0f) << c.fallen;
        list->Clear();
    }
}

TEST_F(AsciiWorld, ALongDropHurtsAndAShortOneDoesNot) {
    // These are heights dropped, not values of fallDistance, and the two do not match one to one:
    // a drop of 4 tiles costs nothing and one of 9 costs a single point, while a fallDistance of
    // 8.5 in the test above costs 99.
    struct {
        float height;  // tiles above the floor
        int32_t hitPointsAfter;
    } const cases[] = {{4.0f, 4}, {9.0f, 3}};
    for (const auto& c : cases) {
        Load(kRoom, 10, 31);
        EntityActive* body = Drop(*list, 15.0f, kFloorTop + kBodyDown + c.height);
        body->tracksFall = 1;
        body->hitPoints = 4;
        // Waits for the body to be grounded and at rest vertically, since a body may touch the
        // floor and still be moving.
        for (int i = 0; i < 200 && !(body->onGround && body->velocityY == 0.0f); ++i) Step({body});
        EXPECT_EQ(body->hitPoints, c.hitPointsAfter) << c.height;
        list->Clear();
    }
}

TEST_F(AsciiWorld, ABodyThrownAtAWallSlidesDownItAndLands) {
    Load(
        {
            "......#",  // row 35
            "......#", "......#", "......#", "......#", "......#",
            "#######",  // row 41
        },
        10, 35);
    // The wall is the seventh column of a map loaded at column 10, so its centre is at x 16 and
    // its left face half a tile before that.
    const float wallFace = 15.5f;
    EntityActive* body = Drop(*list, 13.0f, 66.0f);
    body->velocityX = 0.12f;
    for (int i = 0; i < 120; ++i) {
        // Hitting the wall can take the speed away, so it is topped up before each step. The first
        // steps keep the faster 0.12.
        body->velocityX = std::max(body->velocityX, 0.05f);  // keep pressing into the wall
        Step({body});
        // Checked on every step, because a body that sank into the wall and was pushed out again
        // would look right at the end.
        ASSERT_LE(body->x + body->hitboxHalfWidth, wallFace + 0.001f) << "step " << i;
    }
    EXPECT_TRUE(body->onGround);
    EXPECT_FLOAT_EQ(body->y, kFloorTop + kBodyDown);
    EXPECT_GT(body->x, wallFace - body->hitboxHalfWidth - 0.1f) << "it ended at the wall";
}

TEST_F(AsciiWorld, AnOrdinaryItemFallsThroughAPlatformAndABodyLandsOnIt) {
    // Kind alone does not decide: the nugget and the rubble are both items, yet the nugget falls
    // through and the rubble lands.
    struct {
        int32_t kind;
        int32_t type;
        bool landsOnPlatform;
    } const cases[] = {{KIND_ITEM, TYPE_GOLD_NUGGET, false},
                       {KIND_MONSTER, TYPE_SNAKE, true},
                       {KIND_ITEM, TYPE_RUBBLE, true}};
    for (const auto& c : cases) {
        Load(
            {
                "=....=",  // row 36, y 66
                "=.--.=",  // row 37, y 65: platform top 65.5
                "=....=", "=....=", "=....=",
                "======",  // row 41
            },
            10, 36);
        // Column 12 is the first of the two platform cells, and the start at 67 lies above the
        // platform's top at 65.5.
        EntityActive* e = Drop(*list, 12.0f, 67.0f, c.kind, c.type);
        for (int i = 0; i < 150; ++i) Step({e});
        // 66.125 on the platform or 62.125 on the floor, each being the surface plus the body's
        // lower half.
        const float expected = c.landsOnPlatform ? 65.5f + kBodyDown : kFloorTop + kBodyDown;
        EXPECT_FLOAT_EQ(e->y, expected) << c.type;
        list->Clear();
    }
}

// A push block of the usual size, registered as tile-like.
EntityActive* PushBlock(EntityList& list, Level& level, float x, float y) {
    // Sized by hand to one tile, so a block resting on the floor has its centre at 61.5 + 0.5 =
    // 62. The level must also be told about it, or bodies would not meet it as a tile. The block
    // stays in the entity list, so callers need not free it.
    EntityActive* block = Drop(list, x, y, KIND_ITEM, TYPE_PUSH_BLOCK);
    block->hitboxUp = block->hitboxDown = block->hitboxHalfWidth = 0.5f;
    block->width = block->height = 1.0f;
    level.AddTileLikeEntity(block);
    return block;
}

TEST_F(AsciiWorld, ABodyBetweenTwoBlocksThatCloseInIsCrushed) {
    Load(kRoom, 10, 31);
    // The inner faces start at 13.5 and 16.5 with the body midway at 15, so both blocks reach it
    // at about the same time and neither just pushes it along.
    EntityActive* left = PushBlock(*list, *level, 13.0f, 62.0f);
    EntityActive* right = PushBlock(*list, *level, 17.0f, 62.0f);
    EntityActive* body = Drop(*list, 15.0f, kFloorTop + kBodyDown);
    body->hitPoints = 4;
    // The listening point is set before the steps, because the sound is played during them.
    HearFrom(body->x, body->y);
    int steps = 0;
    for (; steps < 200 && !body->pendingRemoval; ++steps) {
        // Set anew before each step, so that anything a block lost in the previous step does not
        // stop it closing in.
        left->velocityX = 0.05f;
        right->velocityX = -0.05f;
        Step({left, right, body});
    }
    ASSERT_TRUE(body->pendingRemoval) << "after " << steps << " steps";
    EXPECT_EQ(body->hitPoints, 0);
    EXPECT_TRUE(Heard("crushhit.wav"));
    // The push that crushes must not leave the body lifted or sunk; its height is still that of
    // standing on the floor.
    EXPECT_FLOAT_EQ(body->y, kFloorTop + kBodyDown) << "crushed where it stood before the push";
}

TEST_F(AsciiWorld, ABodyBesideASingleBlockIsPushedAsideNotCrushed) {
    Load(kRoom, 10, 31);
    EntityActive* block = PushBlock(*list, *level, 14.0f, 62.0f);
    EntityActive* body = Drop(*list, 14.8f, kFloorTop + kBodyDown);
    body->hitPoints = 4;
    // Thirty steps of 0.03 move the block 0.9 at most, to 14.9, which leaves the body well short
    // of the right wall's face at 19.5.
    for (int i = 0; i < 30; ++i) {
        block->velocityX = 0.03f;
        Step({block, body});
    }
    EXPECT_FALSE(body->pendingRemoval);
    // The body's left side must be at the block's right side or beyond, with 0.02 allowed for
    // overlap within a step.
    EXPECT_GE(body->x - body->hitboxHalfWidth, block->x + block->hitboxHalfWidth - 0.02f);
}

TEST_F(AsciiWorld, AFallingBodyIsImpaledOnSpikes) {
    Load(
        {
            "=...=",  // row 37
            "=...=",
            "=...=",
            "=.^.=",  // row 40, y 62
            "=====",
        },
        10, 37);
    // Two tiles above the spikes' centre and in their column, already falling at 0.2 when it
    // starts.
    EntityActive* body = Drop(*list, 12.0f, 64.0f);
    body->hitPoints = 4;
    body->isBody = 1;
    body->velocityY = -0.2f;
    HearFrom(body->x, body->y);
    for (int i = 0; i < 20 && body->hitPoints > 0; ++i) Step({body});
    EXPECT_LE(body->hitPoints, 0);
    EXPECT_TRUE(Heard("spike_hit.wav"));
    // Takes world coordinates: column 10 + 2 and row 40, whose centre is at y 62.
    const Entity* spikes = level->GetTileAt(12, 62);
    ASSERT_NE(spikes, nullptr);
    ASSERT_NE(spikes->decorationChain, nullptr) << "the spikes are bloodied";
    EXPECT_EQ(spikes->decorationChain->type, TYPE_BLOODY_SPIKES);
}

TEST_F(AsciiWorld, AFrozenBodyShattersOnlyAboveTwoTenths) {
    // The limit itself does not shatter; the speed has to exceed 0.2. Both speeds meet the right
    // wall in the one move, as the body starts half a tile from its face.
    struct {
        float speed;
        bool shatters;
    } const cases[] = {{0.2f, false}, {0.21f, true}};
    for (const auto& c : cases) {
        Load(kRoom, 10, 31);
        EntityActive* body = Drop(*list, 19.0f, kFloorTop + kBodyDown, KIND_ITEM, TYPE_GOLD_NUGGET);
        body->frozenTimer = 50;
        body->onGround = 1;
        body->velocityX = c.speed;
        body->MoveAndCollide(true);
        EXPECT_EQ(body->pendingRemoval != 0, c.shatters) << c.speed;
        // Shattering must also use up the hit points, so both signs of death agree.
        EXPECT_EQ(body->hitPoints <= 0, c.shatters) << c.speed;
        list->Clear();
    }
}

TEST_F(AsciiWorld, APlayerPushingABlockAgainstAWallStaysAndTheBlockStays) {
    Load(kRoom, 10, 31);
    list->BuildTileLikeBuckets();
    // With a half width of 0.5 the block's right side is at 19.5, flush with the wall, so it has
    // nowhere to go.
    EntityActive* block = PushBlock(*list, *level, 19.0f, 62.0f);  // against the right wall
    block->onGround = 1;
    // A real player body: the push credits the pusher through its record.
    auto* player =
        static_cast<EntityActive*>(game->CreateEntity(18.29f, kFloorTop + kBodyDown, TYPE_PLAYER, true));
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->kind, KIND_PLAYER);
    // The gap of 0.005 is smaller than the 0.05 that the player would move, so this one step is
    // bound to meet the block.
    player->x = block->x - block->hitboxHalfWidth - player->hitboxHalfWidth - 0.005f;  // just touching
    // Uses the player's own hitbox instead of kBodyDown, so the test does not depend on the two
    // being equal.
    player->y = kFloorTop + player->hitboxDown;
    player->onGround = 1;
    player->velocityX = 0.05f;
    // Built again now that the block is registered; the first build was made before the block
    // existed.
    list->BuildTileLikeBuckets();
    const float startX = player->x;
    player->MoveAndCollide(false);
    EXPECT_FLOAT_EQ(player->x, startX);
    EXPECT_EQ(block->velocityX, 0.0f);
    // The pusher is credited even though the block did not move.
    EXPECT_EQ(block->creditedPlayer, player->creditedPlayer);
}

TEST_F(AsciiWorld, ABodyInLavaBurnsAndAFrozenOneInWaterFloats) {
    Load(
        {
            "=W.L=",  // row 39, y 63
            "=W.L=",
            "=====",
        },
        10, 39);
    // Row 40 has its centre at y 62, so both bodies start inside the lower of the two liquid
    // cells, the frozen one in 'W' and the other in 'L'.
    EntityActive* frozen = Drop(*list, 11.0f, 62.0f);
    frozen->frozenTimer = 100;
    // Gravity is applied alone, without a move, so the speeds below are what this call sets for a
    // body inside the liquid.
    frozen->ApplyGravity();
    EXPECT_FLOAT_EQ(frozen->velocityY, 0.002f);
    EntityActive* burning = Drop(*list, 13.0f, 62.0f);
    burning->hitPoints = 4;
    burning->ApplyGravity();
    EXPECT_LE(burning->hitPoints, 0);
    // The hit's knockback (none) replaced the sink speed in the step it burned;
    // from then on the dead body sinks slowly.
    EXPECT_FLOAT_EQ(burning->velocityY, 0.0f);
    burning->ApplyGravity();
    EXPECT_FLOAT_EQ(burning->velocityY, -0.002f);
}

}  // namespace
