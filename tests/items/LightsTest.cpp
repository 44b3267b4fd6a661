/*
 * Checks the fires, flames and lamps by calling their own update methods directly, without a whole
 * entity pass. Each test places an item, updates it once to see it settled, then changes one thing
 * around it, such as the camera, the water, the torch or the tile that bears it, and updates
 * again. Because no pass runs, an item that goes out is just marked through pendingRemoval and can
 * still be read. Tests that need another map clear the level first, as SetUp has already loaded
 * the closed room.
 */
#include <cmath>

#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class LightsTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
};

// The level rises by 0.02 an update, and the first update counts although its volume is still 0:
// after 1 + 38 updates it is 39 * 0.02 = 0.78, and the fortieth brings it to 0.8, where it stops.
TEST_F(LightsTest, AFireLoopFadesInToItsFullLevel) {
    EntityItem* fire = Make(TYPE_FIRE, At('a'));
    ASSERT_NE(fire, nullptr);
    fire->auxValue = 0.0f;
    fire->UpdateWallTorchFlame();
    ASSERT_TRUE(fire->loopChannel) << "the loop starts";
    EXPECT_EQ(Plays("tikifire.wav"), 1);
    EXPECT_EQ(fire->loopChannel.GetVolume(), 0.0f) << "it starts from silence";
    for (int i = 0; i < 38; ++i) fire->UpdateWallTorchFlame();
    EXPECT_NEAR(fire->auxValue, 0.78f, 1e-4f);
    fire->UpdateWallTorchFlame();
    EXPECT_NEAR(fire->auxValue, 0.8f, 1e-4f) << "forty steps of fade";
    for (int i = 0; i < 5; ++i) fire->UpdateWallTorchFlame();
    EXPECT_NEAR(fire->auxValue, 0.8f, 1e-4f) << "it stays at its full level";
    EXPECT_NEAR(fire->loopChannel.GetVolume(), 0.8f, 0.03f);
    EXPECT_EQ(Plays("tikifire.wav"), 1) << "one voice while it plays";
    // A width of 0 shows that the update sets the size afresh, between 0.5 and 0.75, and does not
    // scale the old one.
    fire->width = 0.0f;
    fire->UpdateWallTorchFlame();
    EXPECT_GE(fire->width, 0.5f);
    EXPECT_LE(fire->width, 0.75f + 1e-5f);
    EXPECT_FLOAT_EQ(fire->height, fire->width);
}

TEST_F(LightsTest, AFarFireIsSilent) {
    EntityItem* fire = Make(TYPE_FIRE, At('a'));
    // The fade starts at its full level and the first update runs with the camera on the fire, so
    // the silence that follows comes from the 19 tiles of distance alone.
    fire->auxValue = 0.8f;
    fire->UpdateWallTorchFlame();
    camera->x = fire->x + 19.0f;
    fire->UpdateWallTorchFlame();
    EXPECT_EQ(fire->loopChannel.GetVolume(), 0.0f);
}

// The surface flame sits 0.3 above its cell's centre; half a tile more is 0.8, past the cell's
// upper edge at 0.5, so that point lies in the row of air and the flame lives.
TEST_F(LightsTest, AFlameGoesOutOnlyUnderLiquidAboveItsCellToo) {
    level->Clear();
    Load(
        {
            "======",
            "=....=",
            "=....=",
            "=WaWW=",
            "=WWWW=",
            "======",
        },
        1, 1);
    // Just under the surface: water at its cell, air half a tile above.
    EntityItem* surface = Make(TYPE_FLAME, At('a').x + 1.0f, At('a').y + 0.3f);
    ASSERT_NE(surface, nullptr);
    EntityItem* deep = Make(TYPE_FLAME, At('a').x, At('a').y - 1.0f);
    surface->UpdateFlame();
    deep->UpdateFlame();
    EXPECT_GE(surface->lightRadius, 5.0f);
    EXPECT_LE(surface->lightRadius, 6.0f + 1e-5f);
    EXPECT_FALSE(surface->pendingRemoval);
    EXPECT_TRUE(deep->pendingRemoval);
}

TEST_F(LightsTest, ACarriedTorchDippedInWaterLosesItsFlame) {
    level->Clear();
    Load(
        {
            "======",
            "=.a..=",
            "=WWWW=",
            "=WWWW=",
            "======",
        },
        1, 1);
    EntityItem* torch = Make(TYPE_TORCH, At('a'));
    ASSERT_NE(torch, nullptr);
    torch->counterA = 1;
    EntityItem* flame = Make(TYPE_TORCH_FLAME, At('a'));
    ASSERT_NE(flame, nullptr);
    flame->partner = torch;
    flame->UpdateTorchFlame();
    EXPECT_FALSE(flame->pendingRemoval);
    EXPECT_NEAR(flame->x, torch->x + 0.25f, 1e-5f);
    EXPECT_NEAR(flame->y, torch->y + 0.05f + 0.1f, 1e-5f);
    EXPECT_EQ(torch->counterA, 1);
    // One tile down, the flame comes to 1 - 0.15 = 0.85 below the marker, inside the water row
    // that spans 0.5 to 1.5 below it. Its update then also clears the torch's counterA.
    torch->y = At('a').y - 1.0f;  // dipped
    flame->UpdateTorchFlame();
    EXPECT_TRUE(flame->pendingRemoval);
    EXPECT_EQ(torch->counterA, 0);
}

// The tip is (0.25, 0.05) from the torch. Facing left mirrors it to (-0.25, 0.05), and the quarter
// turn makes that (-0.05, -0.25). The 0.1 lift is added after the turn, so it stays upright
// whatever the angle.
TEST_F(LightsTest, ATorchFlameSitsAtTheTipAndTurnsWithTheTorch) {
    EntityItem* torch = Make(TYPE_TORCH, At('a'));
    EntityItem* flame = Make(TYPE_TORCH_FLAME, At('a'));
    flame->partner = torch;
    torch->facingLeft = 1;
    torch->angle = 1.5707964f;
    flame->UpdateTorchFlame();
    EXPECT_NEAR(flame->x, torch->x - 0.05f, 1e-4f);
    EXPECT_NEAR(flame->y, torch->y - 0.25f + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(flame->depth, torch->depth - 0.001f);
    flame->partner = nullptr;
    flame->UpdateTorchFlame();
    EXPECT_TRUE(flame->pendingRemoval);
}

TEST_F(LightsTest, ALampFallsWhenItsCeilingIsGone) {
    level->Clear();
    Load(
        {
            "======",
            "=.#..=",
            "=.a..=",
            "=....=",
            "======",
        },
        1, 1);
    EntityItem* lamp = Make(TYPE_LAMP, At('a'));
    ASSERT_NE(lamp, nullptr);
    lamp->noGravity = 1;
    lamp->touchesOthers = 0;
    // UpdateOnly would build these buckets itself; a direct call to UpdateLamp needs them built by
    // hand.
    list->BuildTileLikeBuckets();
    lamp->UpdateLamp();
    EXPECT_TRUE(lamp->noGravity);
    EXPECT_GE(lamp->lightRadius, 2.0f);
    EXPECT_LE(lamp->lightRadius, 2.5f + 1e-5f);
    level->DestroyTile(level->GetTileAt(At('a').x, At('a').y + 1.0f));
    game->darkLevel = 1;
    lamp->UpdateLamp();
    EXPECT_FALSE(lamp->noGravity);
    EXPECT_TRUE(lamp->touchesOthers);
    EXPECT_GE(lamp->lightRadius, 5.75f);
}

TEST_F(LightsTest, ATorchFireFollowsItsStandAndGoesWithIt) {
    level->Clear();
    Load(
        {
            "======",
            "=....=",
            "=.#..=",
            "=....=",
            "======",
        },
        1, 1);
    // With the map's corner loaded at (1, 1), cell (3, 3) is the '#' that serves as the stand.
    const auto cell = ascii_level::CellCentre(3, 3);
    EntityItem* fire = Make(TYPE_TORCH_FIRE, cell.x, cell.y);
    ASSERT_NE(fire, nullptr);
    fire->UpdateTorchFire();
    EXPECT_FALSE(fire->pendingRemoval);
    level->DestroyTile(level->GetTileAt(cell.x, cell.y));
    fire->UpdateTorchFire();
    EXPECT_TRUE(fire->pendingRemoval);
    // The cell is empty by now, so this second fire lasts through its carrier alone. The carrier
    // stands one tile higher, which shows that the fire moves to it.
    EntityActive* carrier = MakeBody(cell.x, cell.y + 1.0f);
    EntityItem* carried = Make(TYPE_TORCH_FIRE, cell.x, cell.y);
    carried->attachedTo = carrier;
    carried->UpdateTorchFire();
    EXPECT_FALSE(carried->pendingRemoval);
    EXPECT_FLOAT_EQ(carried->y, carrier->y);
}

}  // namespace
