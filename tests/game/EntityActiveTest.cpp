/*
 * Checks the step that active entities share: frame animation, following a holder, throwing and
 * launching, burning, timers, falling out of the level and landing. The fixtures build on one
 * another: the first supplies a sprite sheet and an animation table, and the carry fixture adds a
 * player who holds an item. Tests write fields directly, run one or more steps and compare the
 * fields afterwards. A carried thing is linked from both sides, by holder on the item and by
 * heldItem or backItem on the player, so a test that changes hands has to keep both up to date.
 */
#include <gtest/gtest.h>

#include "engine/AnimationTable.h"
#include "engine/PlayerInput.h"
#include "game/EntityActive.h"
#include "game/PlayerRecord.h"
#include "tests/game/EntityTestWorld.h"

namespace {

using entity_test::Item;
using entity_test::Monster;
using entity_test::Player;
using entity_test::World;

// Entities point at the sheet and the table instead of copying them, so both live in the fixture,
// and a test may still edit a table entry after attaching it.
class EntityActiveTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        sheet.id = 900;
        // 512 / 64 gives 8 columns and 256 / 64 gives 4 rows, so one cell covers 0.125 by 0.25 of
        // the texture.
        sheet.textureWidth = 512;
        sheet.textureHeight = 256;
        sheet.cellWidth = 64;
        sheet.cellHeight = 64;
        // Animation 2: frames 4..6, 3 steps each, looping to 5. Animation 7
        // runs backwards in the table and so never advances its frame.
        group[2] = {2, 4, 6, 3, 5};
        group[7] = {7, 9, 8, 2, 9};
        // The values are id, first frame, last frame, steps per frame and loop frame: here 0 to 3
        // at 2 steps each, then back to 0.
        group[1] = {1, 0, 3, 2, 0};
    }
    TextureRecord sheet;
    AnimEntry group[kAnimationsPerEntity];
};

TEST_F(EntityActiveTest, ConstructorDefaults) {
    EntityActive e(3, 4);
    EXPECT_EQ(e.kind, KIND_ACTIVE);
    EXPECT_FLOAT_EQ(e.width, 1.25f);
    EXPECT_FLOAT_EQ(e.hitboxUp, 0.2f);
    EXPECT_FLOAT_EQ(e.hitboxDown, 0.625f);
    EXPECT_FLOAT_EQ(e.hitboxHalfWidth, 0.2f);
    EXPECT_EQ(e.isSolid, 1);
    EXPECT_EQ(e.castsLight, 1);
    EXPECT_FLOAT_EQ(e.lightRadius, 5.0f);
    EXPECT_FLOAT_EQ(e.uvRect[2], 0.156f);
    // -99 stands for none, because 0 is a usable animation index.
    EXPECT_EQ(e.animation, -99);
    EXPECT_EQ(e.toucherPlayer, -99);
    EXPECT_EQ(e.shooterType, -99);
    EXPECT_FLOAT_EQ(e.jumpStartX, -1.0f);
}

TEST_F(EntityActiveTest, AnimationStepsLoopsAndReportsDone) {
    EntityItem e(10, 60);
    e.texture = &sheet;
    e.animations = group;
    e.SetAnimation(2);
    EXPECT_EQ(e.animFrame, 4);
    // frame after each tick: 3 steps per frame, past 6 back to the loop frame 5
    const int expected[] = {4, 4, 5, 5, 5, 6, 6, 6, 5, 5, 5, 6};
    // The frame set by SetAnimation counts as the first of its three steps, so frame 4 survives
    // only two calls and the third moves to 5. Frame 6 arrives at step 5, and step 8 runs past it
    // to the loop frame.
    for (int step = 0; step < 12; ++step) {
        e.AdvanceAnimation();
        EXPECT_EQ(e.animFrame, expected[step]) << "step " << step;
        // Done is reported on the step that wraps from 6 to 5, not when frame 6 first appears.
        if (step == 8) {
            EXPECT_TRUE(e.IsAnimationDone(2));
        }
        if (step == 11) {
            EXPECT_FALSE(e.IsAnimationDone(2));  // a new frame clears it
        }
    }
    // The texture rectangle follows the frame: 8 columns, frame 6 is column 6 of row 0.
    EXPECT_FLOAT_EQ(e.uvRect[0], 0.75f);
    EXPECT_FLOAT_EQ(e.uvRect[1], 0.0f);
    // One row of four: 64 / 256.
    EXPECT_FLOAT_EQ(e.uvRect[3], 0.25f);
}

TEST_F(EntityActiveTest, SettingTheSameAnimationAgainDoesNotRestartIt) {
    EntityItem e(10, 60);
    e.texture = &sheet;
    e.animations = group;
    e.SetAnimation(2);
    // Four calls leave the animation on frame 5, so a restart would be visible as frame 4.
    for (int i = 0; i < 4; ++i) e.AdvanceAnimation();
    const int frame = e.animFrame;
    const int ticks = e.animTicks;
    e.SetAnimation(2);
    EXPECT_EQ(e.animFrame, frame);
    EXPECT_EQ(e.animTicks, ticks);
    // A different one starts at its first frame, keeping the tick count.
    e.SetAnimation(1);
    EXPECT_EQ(e.animFrame, 0);
    EXPECT_EQ(e.animTicks, ticks);
}

TEST_F(EntityActiveTest, AnimationIndexWrapsAndBadIndexesReadNothing) {
    EntityItem e(10, 60);
    e.animations = group;
    // Written straight to the field, because the wrap under test belongs to AdvanceAnimation,
    // which also stores the reduced index back.
    e.animation = 41;
    e.animFrame = 0;
    e.AdvanceAnimation();
    EXPECT_EQ(e.animation, 1);
    // No animation (-99) has nothing to advance and no entry is read.
    e.animation = -99;
    e.animFrame = -99;
    e.animTicks = 0;
    e.AdvanceAnimation();
    EXPECT_EQ(e.animFrame, -99);
    EXPECT_EQ(e.animTicks, 0);
    // A reversed range keeps its frame.
    e.SetAnimation(7);
    // At 2 steps per frame, six calls would change a normal animation's frame about three times.
    for (int i = 0; i < 6; ++i) e.AdvanceAnimation();
    EXPECT_EQ(e.animFrame, 9);
}

TEST_F(EntityActiveTest, RunningPlayerAnimatesFasterAndLedgeTurnLowersHim) {
    EntityPlayer p(10, 60);
    p.animations = group;
    p.SetAnimation(1);  // 2 steps per frame
    p.walkSpeed = 0.1f;
    p.moveSpeed = 0.115f;  // bonus floor(1.5) = 1: a new frame every step
    // The bonus of 1 is taken off the 2 steps per frame, which leaves one step for each frame: 1
    // after this call, 2 after the next.
    p.AdvanceAnimation();
    EXPECT_EQ(p.animFrame, 1);
    p.AdvanceAnimation();
    EXPECT_EQ(p.animFrame, 2);

    // One step per frame, and looping to the last frame holds the pose once the turn is over. The
    // entry has to be in place before SetAnimation reads its first frame.
    group[kAnimLedgeTurn] = {kAnimLedgeTurn, 0, 5, 1, 5};
    p.SetAnimation(kAnimLedgeTurn);
    const float y = p.y;
    p.AdvanceAnimation();
    EXPECT_NEAR(p.y, y - 0.12f, 1e-5f);
    EntityItem rope(10, 61);
    // While he hangs from an entity, the drop of 0.12 goes into hangOffsetY, and y stays where the
    // first step left it.
    p.hangEntity = &rope;
    p.AdvanceAnimation();
    EXPECT_NEAR(p.y, y - 0.12f, 1e-5f);
    EXPECT_NEAR(p.hangOffsetY, 0.12f, 1e-5f);
}

// A player holding an item at (10, 60) facing right.
class CarryTest : public EntityActiveTest {
protected:
    // The base set-up has to run first, since game and the spawning helper are used right after
    // it.
    void SetUp() override {
        EntityActiveTest::SetUp();
        game->state = STATE_PLAYING;
        player = Spawn<Player>(10, 60, "player");
        player->input = &input;
        player->depth = 5.0f;
        item = Spawn<Item>(0, 0, "item");
        item->holdOffsetX = 0.35f;
        item->holdOffsetY = -0.05f;
        Hold(item);
    }
    // Sets both halves of the link. It does not release what the player held before, so that item
    // keeps naming him as its holder until the test clears it.
    void Hold(EntityActive* e) {
        e->holder = player;
        player->heldItem = e;
    }
    // The qualified name runs EntityActive's own step even where Item overrides Update, so only
    // the shared behaviour is measured.
    void Step() { item->EntityActive::Update(); }

    // The player keeps a pointer to this, so a test steers him by writing stickY here before the
    // step or throw.
    PlayerInput input;
    Player* player = nullptr;
    Item* item = nullptr;
};

// The hold offset is added to the holder's position, 10 + 0.35 and 60 - 0.05, and its x part
// changes sign when he faces left, giving 9.65. A slightly smaller depth than the holder's draws
// the item in front of him.
TEST_F(CarryTest, HeldItemFollowsTheHolderAndRestsOnTheFloorWhileHeDucks) {
    Step();
    EXPECT_FLOAT_EQ(item->x, 10.35f);
    EXPECT_FLOAT_EQ(item->y, 59.95f);
    EXPECT_FLOAT_EQ(item->depth, 5.0f - 0.00001f);
    player->facingLeft = 1;
    player->ducking = 1;
    Step();
    EXPECT_EQ(item->facingLeft, 1);
    EXPECT_FLOAT_EQ(item->x, 9.65f);
    // Ducking replaces the vertical offset: the two bottoms are lined up, whatever the heights of
    // the hitboxes.
    EXPECT_FLOAT_EQ(item->Bottom(), player->Bottom());
    player->attacking = 1;  // attacking: drawn behind, held up again
    Step();
    EXPECT_FLOAT_EQ(item->depth, 5.0f + 0.00001f);
    EXPECT_FLOAT_EQ(item->y, 59.95f);
}

TEST_F(CarryTest, CarriedItemCreditsTheHoldingPlayer) {
    PlayerRecord record;
    record.playerIndex = 2;
    player->record = &record;
    Step();
    EXPECT_EQ(item->creditedPlayer, 2);
    // A holder without a record has no player index to credit, so the credit given a step earlier
    // is taken back to none.
    player->record = nullptr;
    Step();
    EXPECT_EQ(item->creditedPlayer, -99);
}

TEST_F(CarryTest, ItemPushedBackFromAWallEasesBackToItsHoldOffset) {
    // A wall whose left face is at x 10.5: the item's right edge would be at 10.55.
    Entity* wall = PlaceTile(11.0f, 60.0f);
    ASSERT_FLOAT_EQ(wall->Left(), 10.5f);
    Step();
    // The item is set against the wall with a gap of 0.1 beyond its half-width of 0.2, at x 10.2.
    // The pushback is what that costs against the wanted 10.35, so 0.15.
    EXPECT_NEAR(item->x, 10.5f - 0.2f - 0.1f, 1e-5f);
    EXPECT_NEAR(item->heldPushback, 0.15f, 1e-5f);
    // The slot has to be cleared along with the tile, or the next step's collision query would
    // read freed memory.
    delete level->tiles[GridIndexAt(11.0f, 60.0f)];
    level->tiles[GridIndexAt(11.0f, 60.0f)] = nullptr;
    // The pushback shrinks by 0.05 a step, but only after it has been applied, so the first step
    // without the wall still shows the full 0.15.
    const float expected[] = {10.35f - 0.15f, 10.35f - 0.10f, 10.35f - 0.05f};
    for (float x : expected) {
        Step();
        EXPECT_NEAR(item->x, x, 1e-5f);
    }
    // More steps than the remaining pushback needs, to show that it stops at exactly zero and does
    // not swing past the hold offset.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_FLOAT_EQ(item->heldPushback, 0.0f);
    EXPECT_NEAR(item->x, 10.35f, 1e-5f);
}

TEST_F(CarryTest, BackItemSitsBehindTheHolder) {
    // Moves the item from hand to back. Its holder link from the set-up stays, and the step tells
    // the two cases apart by which of the player's pointers names the item.
    player->heldItem = nullptr;
    player->backItem = item;
    item->holdOffsetX = 0.4f;
    player->hidden = 1;
    Step();
    EXPECT_FLOAT_EQ(item->x, 10.0f - 0.2f);
    EXPECT_FLOAT_EQ(item->depth, 5.0f + 0.00002f);
    // A back item rides 0.2 higher than a held one: 60 - 0.05 + 0.2 = 60.15.
    EXPECT_FLOAT_EQ(item->y, 60.0f - 0.05f + 0.2f);
    EXPECT_EQ(item->hidden, 1);
    EXPECT_EQ(item->isPickable, 0);
    // On a climb the back is towards the viewer, so the item is centred on him and its depth
    // offset changes sign to bring it in front.
    player->climbing = 1;
    Step();
    EXPECT_FLOAT_EQ(item->x, 10.0f);
    EXPECT_FLOAT_EQ(item->depth, 5.0f - 0.00002f);
}

// One throw: the Throw argument, stick, stance and impulse scale going in, and the velocities
// expected for a holder who faces right and stands still.
struct ThrowCase {
    const char* name;
    bool special;
    int stickY;
    bool ducking;
    float impulse;
    float vx, vy;
    bool flat;  // noGravity and thrown
};

// The plain throw is 0.23 by 0.12, scaled by the impulse, so 0.5 gives 0.115 by 0.06. A line drive
// is 1.5 times as fast, 0.345, and flies level, or at 45 degrees with the stick up. A drop while
// ducking uses small speeds of its own, and only its horizontal part depends on the impulse.
const ThrowCase kThrows[] = {
    {"normal", false, 0, false, 1.0f, 0.23f, 0.12f, false},
    {"light", false, 0, false, 0.5f, 0.115f, 0.06f, false},
    {"stick up doubles", false, 25, false, 1.0f, 0.23f, 0.24f, false},
    {"stick down reverses", false, -20, false, 1.0f, 0.23f, -0.12f, false},
    {"gentle drop", false, -20, true, 1.0f, 0.06f, 0.02f, false},
    {"gentle drop light", false, -20, true, 0.5f, 0.04f, 0.02f, false},
    {"line drive", true, 0, false, 1.0f, 0.345f, 0.0f, true},
    {"line drive up", true, 25, false, 1.0f, 0.345f, 0.345f, true},
    {"mitt lob", true, -11, false, 1.0f, 0.23f, 0.12f, false},
};

TEST_F(CarryTest, ThrowVelocities) {
    for (const ThrowCase& c : kThrows) {
        SCOPED_TRACE(c.name);
        item->impulseScale = c.impulse;
        // One item serves all rows, and a line drive leaves both flags set, which would spoil the
        // next row.
        item->noGravity = item->thrown = 0;
        input.stickY = c.stickY;
        player->ducking = c.ducking;
        // Throw clears the links on both sides, so the item has to be picked up again for each
        // row.
        Hold(item);
        item->Throw(c.special);
        EXPECT_NEAR(item->velocityX, c.vx, 1e-5f);
        EXPECT_NEAR(item->velocityY, c.vy, 1e-5f);
        EXPECT_EQ(item->noGravity && item->thrown, c.flat);
        EXPECT_EQ(item->holder, nullptr);
        EXPECT_EQ(player->heldItem, nullptr);
        EXPECT_EQ(item->throwCooldownDone, 0);
        // A light item, at an impulse of 0.5 or less, waits 8 and others 3.
        EXPECT_EQ(item->throwCooldown, c.impulse <= 0.5f ? 8 : 3);
    }
}

TEST_F(CarryTest, ThrowGoesLowUnderACeilingAndAddsTheHoldersSpeed) {
    PlaceTile(10.8f, 60.8f);
    player->velocityX = 0.05f;
    player->velocityY = 0.01f;
    item->Throw(false);
    // With a tile overhead the throw is flattened: 1.2 times the forward speed and a lift of 0.03
    // instead of 0.12. The holder's velocity counts twice, so the results are 0.376 and 0.05.
    EXPECT_NEAR(item->velocityX, 0.23f * 1.2f + 0.05f + 0.05f, 1e-5f);
    EXPECT_NEAR(item->velocityY, 0.03f + 0.01f + 0.01f, 1e-5f);
}

TEST_F(CarryTest, ThrowFacingLeftGoesLeft) {
    player->facingLeft = 1;
    item->Throw(false);
    EXPECT_NEAR(item->velocityX, -0.23f, 1e-5f);
}

TEST_F(CarryTest, ThrownPlayerIsStunnedAndDropsWhatHeHolds) {
    auto* hand = Spawn<Player>(0, 0, "hand");
    auto* whip = Spawn<Item>(0, 0, "whip");
    whip->type = 109;
    hand->heldItem = whip;
    whip->holder = hand;
    Hold(hand);
    player->heldItem = hand;
    // The set-up's item still names the player as its holder, although his hand now holds someone
    // else.
    item->holder = nullptr;
    hand->Throw(false);
    EXPECT_EQ(hand->stunned, 1);
    EXPECT_EQ(hand->stunTimer, 30);
    EXPECT_EQ(hand->controllable, 0);
    EXPECT_EQ(hand->flinchTimer, 30);
    // This type of item is marked for removal when its holder is thrown, besides being let go.
    EXPECT_EQ(whip->pendingRemoval, 1);
    EXPECT_EQ(hand->heldItem, nullptr);
    EXPECT_EQ(whip->holder, nullptr);
}

TEST_F(CarryTest, ThrownCritterIsMarked) {
    // One of the types that IsCritter accepts.
    item->type = 1062;
    item->Throw(false);
    EXPECT_EQ(item->counterC, 9999);
}

TEST_F(CarryTest, LaunchReleasesTheHeldItemAndStunsWhenBothSpeedsAreSet) {
    player->SetPositionAndLaunch(20, 70, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(player->x, 20.0f);
    EXPECT_EQ(player->vulnerable, 0);
    EXPECT_EQ(player->damageCooldown, 2);
    EXPECT_EQ(item->holder, nullptr);
    // The dropped item gets half of the launch velocity: 0.2 / 2 and 0.3 / 2.
    EXPECT_FLOAT_EQ(item->velocityX, 0.1f);
    EXPECT_FLOAT_EQ(item->velocityY, 0.15f);
    EXPECT_EQ(player->stunTimer, 100);
    EXPECT_EQ(player->wallHitDamage, 1);
    auto* other = Spawn<Player>(0, 0, "other");
    // With no vertical speed the launch only moves him and does not stun.
    other->SetPositionAndLaunch(5, 70, 0.2f, 0.0f);
    EXPECT_EQ(other->stunned, 0);
}

class SharedStepTest : public EntityActiveTest {};

// Fire goes out within one step unless the entity is a body, is wider than 1.0 or has type 115.
// The width test is strict, so 1.0 goes out and 1.01 burns on.
TEST_F(SharedStepTest, OnlyBodiesWideThingsAndWebsKeepBurning) {
    struct Case {
        const char* name;
        float width;
        uint8_t body;
        int32_t type;
        bool burns;
    };
    const Case cases[] = {{"small item", 1.0f, 0, 500, false},
                          {"wide item", 1.01f, 0, 500, true},
                          {"body", 0.5f, 1, 1001, true},
                          {"web", 0.5f, 0, 115, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityItem e(10, 60);
        e.width = c.width;
        e.isBody = c.body;
        e.type = c.type;
        // Without physics and level collision the entity stays put, and the step changes only what
        // is being looked at.
        e.physicsEnabled = 0;
        e.collidesWithLevel = 0;
        e.burnTimer = 50;
        e.EntityActive::Update();
        EXPECT_EQ(e.burnTimer, c.burns ? 49 : 0);
        if (c.burns) {
            EXPECT_NEAR(e.tint[0], 0.6f * 0.51f * 0.51f + 0.4f, 1e-5f);
        }
        if (c.type == 115) {
            EXPECT_NEAR(e.alpha, 0.99f, 1e-5f);
        }
    }
}

// The limit lies at y 46, so 45.99 is just below it. Type 171 is put back on the limit instead of
// being removed, and in the main menu nothing is removed.
TEST_F(SharedStepTest, FallingOutOfTheLevelRemovesExceptOnTheWormLevel) {
    game->state = STATE_PLAYING;
    EntityItem e(10, 45.99f);
    e.physicsEnabled = 0;
    e.collidesWithLevel = 0;
    e.EntityActive::Update();
    EXPECT_EQ(e.pendingRemoval, 1);
    EXPECT_EQ(e.hitPoints, 0);

    game->wormLevel = 1;
    EntityItem worm(10, 45.99f);
    worm.physicsEnabled = 0;
    worm.collidesWithLevel = 0;
    worm.EntityActive::Update();
    EXPECT_EQ(worm.pendingRemoval, 0);
    game->wormLevel = 0;

    EntityItem token(10, 30.0f);
    token.type = 171;
    token.physicsEnabled = 0;
    token.collidesWithLevel = 0;
    token.EntityActive::Update();
    EXPECT_EQ(token.pendingRemoval, 0);
    EXPECT_FLOAT_EQ(token.y, 46.0f);

    game->state = STATE_MAINMENU;
    EntityItem menu(10, 30.0f);
    menu.physicsEnabled = 0;
    menu.collidesWithLevel = 0;
    menu.EntityActive::Update();
    EXPECT_EQ(menu.pendingRemoval, 0);
}

TEST_F(SharedStepTest, FallingHostileShopkeeperLeavesTheAngryCount) {
    game->state = STATE_PLAYING;
    game->shopsAngry = 1;
    list->angryShopkeepers = 2;
    EntityMonster keeper(10, 40.0f);
    keeper.type = 1006;
    keeper.hitPoints = 3;
    keeper.EntityActive::Update();
    // The fall counts as the loss of one hostile shopkeeper, so the count goes from 2 to 1.
    EXPECT_EQ(list->angryShopkeepers, 1);
}

TEST_F(SharedStepTest, TimersRunOutAndRestoreTheirFlags) {
    EntityItem e(10, 60);
    e.physicsEnabled = 0;
    e.collidesWithLevel = 0;
    e.blinkTimer = 8;
    e.damageCooldown = 2;
    e.vulnerable = 0;
    e.hitCooldown = 11;
    e.canHit = 0;
    e.flinchTimer = 3;
    e.controllable = 0;
    std::vector<int> hidden;
    for (int i = 0; i < 8; ++i) {
        e.EntityActive::Update();
        hidden.push_back(e.hidden);
    }
    // Toggled when the timer is 8 and 4, cleared at 0.
    EXPECT_EQ(hidden, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(e.vulnerable, 1);
    EXPECT_EQ(e.canHit, 1);
    // Eight steps took only 2 off the 11: the countdown stops at 9, where canHit has come back.
    EXPECT_EQ(e.hitCooldown, 9);
    EXPECT_EQ(e.controllable, 1);
}

TEST_F(SharedStepTest, FlinchEndsAtOnceOnTheGroundAndHoldsWhileStunned) {
    EntityItem e(10, 60);
    e.physicsEnabled = 0;
    e.collidesWithLevel = 0;
    e.flinchTimer = 20;
    e.stunned = 1;
    e.stunTimer = 12;
    e.controllable = 0;
    e.UpdateTimers();
    // While stunned, the flinch is tied to the stun and takes over its 12 steps, even though 20
    // were left.
    EXPECT_EQ(e.flinchTimer, 12);
    e.stunned = 0;
    e.onGround = 1;
    e.UpdateTimers();
    EXPECT_EQ(e.flinchTimer, 0);
    EXPECT_EQ(e.controllable, 1);
}

TEST_F(SharedStepTest, FreeEntityFallsAndLandsOnATile) {
    PlaceTile(10, 55);  // top at 55.5
    EntityItem e(10, 58);
    e.baseDepth = 3.0f;
    // The bottom starts at 58 - 0.625 = 57.375, so there are 1.875 units to fall, and 60 steps
    // leave time to settle.
    for (int i = 0; i < 60; ++i) e.EntityActive::Update();
    EXPECT_EQ(e.onGround, 1);
    EXPECT_NEAR(e.Bottom(), 55.5f, 0.05f);
    // With no holder to follow, depth is taken from baseDepth.
    EXPECT_FLOAT_EQ(e.depth, 3.0f);
}

TEST_F(SharedStepTest, OverlapsRectAndCritters) {
    EntityItem e(10, 60);  // hitbox 9.8..10.2 x 59.375..60.2
    // The rectangle is given by its centre and full size, so its left edge is 10.7 - 0.5 = 10.2,
    // exactly on the hitbox. Touching edges count as an overlap, and 10.71 already misses.
    EXPECT_TRUE(e.OverlapsRect(10.7f, 60.0f, 1.0f, 1.0f));
    EXPECT_FALSE(e.OverlapsRect(10.71f, 60.0f, 1.0f, 1.0f));
    EXPECT_TRUE(e.OverlapsRect(10.0f, 58.875f, 1.0f, 1.0f));
    for (int32_t t : {1059, 1062, 1063, 1064, 1067, 1068}) {
        e.type = t;
        EXPECT_TRUE(e.IsCritter());
    }
    e.type = 1060;
    EXPECT_FALSE(e.IsCritter());
}

}  // namespace
