/*
 * Checks what items do in their own update: stacks that split, countdowns, marks that change, and
 * a pickup freed from its block. Most tests place an item at cell 'a', set its fields to a known
 * start, call UpdateOnly and read the fields back. The embedded pickup is stepped with Pass
 * instead, since it has to wake and then fall.
 */
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

constexpr int32_t kFrameShopRoomKind = 5;

class ItemFrameTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
};

TEST_F(ItemFrameTest, GoldBarsSplitOnlyWhenPushed) {
    struct Case {
        float vx, vy;
        bool splits;
    };
    // A speed of 0.01 on either axis leaves the stack whole, while 0.02 sideways or 0.05 upward
    // splits it, so a push along one axis is enough.
    const Case cases[] = {{0.0f, 0.0f, false},
                          {0.01f, 0.0f, false},
                          {0.0f, -0.01f, false},
                          {0.02f, 0.0f, true},
                          {0.0f, 0.05f, true}};
    for (const Case& c : cases) {
        EntityItem* stack = Make(TYPE_GOLD_BARS, At('a'));
        ASSERT_NE(stack, nullptr);
        // Floating free, so the shared physics keeps the speed as given.
        stack->noGravity = 1;
        stack->collidesWithLevel = 0;
        stack->velocityX = c.vx;
        stack->velocityY = c.vy;
        list->BuildTileLikeBuckets();
        stack->Update();
        EXPECT_EQ(stack->pendingRemoval, c.splits ? 1 : 0) << c.vx << "," << c.vy;
        EXPECT_EQ(CountType(TYPE_GOLD_BAR), c.splits ? 3 : 0);
        if (c.splits) {
            for (int32_t i = 0; i < list->count; ++i) {
                auto* bar = static_cast<EntityActive*>(list->entities[i]);
                if (bar->type != TYPE_GOLD_BAR) continue;
                // The stack is only marked for removal, so it can still be read here; each bar
                // must carry its speed.
                EXPECT_FLOAT_EQ(bar->velocityX, stack->velocityX);
                EXPECT_FLOAT_EQ(bar->velocityY, stack->velocityY);
            }
        }
        // Without this the three bars of one split would still be listed, and the next split would
        // count six.
        list->Clear();
    }
}

TEST_F(ItemFrameTest, ABoneHardensAfterTwentySteps) {
    EntityItem* bone = Make(TYPE_BONE, At('a'));
    bone->isFragile = 0;
    bone->counterA = 0;
    for (int step = 1; step <= 20; ++step) {
        UpdateOnly(*bone);
        ASSERT_FALSE(bone->isFragile) << "step " << step;
    }
    // The twenty-first update is the first to make it fragile, counting from a counterA of 0.
    UpdateOnly(*bone);
    EXPECT_TRUE(bone->isFragile);
}

TEST_F(ItemFrameTest, CarryingShopGoodsOutOfTheShopAngersTheShopkeepersAtOnce) {
    const int inside = level->RoomIndexAt(At('a').x, At('a').y);
    // The good never moves: the room around it becomes a shop and then stops being one, so only
    // the room's kind differs between the two updates.
    level->roomKinds[inside] = kFrameShopRoomKind;
    EntityItem* good = Make(TYPE_ROCK, At('a'));
    good->forSale = 1;
    UpdateOnly(*good);
    EXPECT_FALSE(game->shopsAngry);
    level->roomKinds[inside] = 0;  // as if carried across the border
    UpdateOnly(*good);
    EXPECT_TRUE(game->shopsAngry);
}

TEST_F(ItemFrameTest, ADroppedCapeRestsAndADroppedWhipVanishes) {
    EntityItem* cape = Make(TYPE_CAPE, At('a'));
    EntityItem* whip = Make(TYPE_WHIP, At('a'));
    ASSERT_NE(cape, nullptr);
    ASSERT_NE(whip, nullptr);
    // Both fields start at values the update has to change, so the checks cannot pass by default.
    cape->isPickable = 0;
    cape->stage = 3;
    UpdateOnly(*cape);
    UpdateOnly(*whip);
    EXPECT_EQ(cape->animation, 4);
    EXPECT_EQ(cape->stage, 0);
    EXPECT_TRUE(cape->isPickable);
    EXPECT_TRUE(whip->pendingRemoval);
}

TEST_F(ItemFrameTest, AnEmbeddedPickupSleepsUntilItsBlockIsGone) {
    level->Clear();
    Load(
        {
            "======",
            "=....=",
            "=.#..=",
            "=....=",
            "=....=",
            "======",
        },
        1, 1);
    const auto cell = ascii_level::CellCentre(3, 3);
    EntityItem* bag = Make(TYPE_BOMBBAG, cell.x, cell.y);
    bag->EmbedInBlock();
    Pass(10);
    EXPECT_FLOAT_EQ(bag->y, cell.y);
    EXPECT_TRUE(bag->embedded);
    level->DestroyTile(level->GetTileAt(cell.x, cell.y));
    // One pass is enough to wake the bag and give it back its physics and gravity; the five after
    // it let it fall.
    Pass();
    EXPECT_FALSE(bag->embedded);
    EXPECT_TRUE(bag->physicsEnabled);
    EXPECT_TRUE(bag->touchesOthers);
    EXPECT_TRUE(bag->collidesWithLevel);
    EXPECT_FALSE(bag->noGravity);
    Pass(5);
    EXPECT_LT(bag->y, cell.y);
}

TEST_F(ItemFrameTest, ATreasureCountsDownBeforeItCanBeCollected) {
    EntityItem* gem = Make(TYPE_GEM_800, At('a'));
    ASSERT_TRUE(gem->isTreasure);
    // A count of 3 lasts three updates, and the fourth sets expired.
    gem->stage = 3;
    for (int step = 0; step < 3; ++step) {
        UpdateOnly(*gem);
        EXPECT_FALSE(gem->expired);
    }
    UpdateOnly(*gem);
    EXPECT_TRUE(gem->expired);
}

TEST_F(ItemFrameTest, AWallTorchLitByATorchLightsInItsNextUpdate) {
    EntityItem* torch = Make(TYPE_WALL_TORCH, At('a'));
    // Set by hand in place of another torch. The update moves it on to the burning mark, and the
    // next update plays no second sound.
    torch->counterC = kTorchLitMark;
    UpdateOnly(*torch);
    EXPECT_EQ(torch->counterC, kTorchBurningMark);
    EXPECT_FLOAT_EQ(torch->lightRadius, 5.75f);
    EXPECT_EQ(Plays("torchlightshort.wav"), 1);
    UpdateOnly(*torch);
    EXPECT_EQ(Plays("torchlightshort.wav"), 1) << "lit once";
}

TEST_F(ItemFrameTest, ACooldownCountsDownToZero) {
    EntityItem* gun = Make(TYPE_SHOTGUN, At('a'));
    gun->cooldown = 2;
    // One update more than the cooldown, to show that it stops at 0 and does not reach -1.
    UpdateOnly(*gun, 3);
    EXPECT_EQ(gun->cooldown, 0);
}

TEST_F(ItemFrameTest, TheCollisionPassForgetsWhoTouchedAndWhatRode) {
    EntityItem* rock = Make(TYPE_ROCK, At('a'));
    rock->riding = 1;
    rock->toucherPlayer = 2;
    // The old riding value is kept in wasRiding before riding is cleared for the new pass.
    rock->BeginCollisionPass();
    EXPECT_TRUE(rock->wasRiding);
    EXPECT_FALSE(rock->riding);
    EXPECT_EQ(rock->toucherPlayer, kNoPlayer);
}

}  // namespace
