// The scripts of the decorations and screen props: the step counter and the
// title bats' frames, the parallax projection, the main-menu spikes and door,
// the camp door's timeline, and the screen props' slides, fades and counters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/Menu.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "tests/game/GameFixture.h"

namespace {

// Steps single decorations by hand and compares their public fields with the expected timeline. A
// test takes a prop from the fixture, writes its starting state, calls Update directly or through
// Run, and reads back fields such as phase, slot, alpha and position. The props also react to
// shared state, namely the camera, the game state, the menus and the save data, so a test sets
// what it needs before the first step. Effects outside the prop, such as rubble, are measured by
// counting entities of a type before and after a step.
constexpr int32_t kItemsSheet = 7;  // a sheet with a cell grid

class EntityBackgroundTest : public GameFixture {
protected:
    // A prop the test keeps until it ends.
    EntityBackground& Prop(int32_t type, int32_t layer = 0, float x = 0, float y = 0, float w = 1,
                           float h = 1) {
        // Each prop is a separate heap object, so a reference handed out earlier stays valid when
        // the vector grows; props stored by value would move.
        owned.push_back(std::make_unique<EntityBackground>(x, y, w, h));
        EntityBackground& p = *owned.back();
        p.type = type;
        p.layer = layer;
        return p;
    }
    // A step count of zero or less runs nothing. Callers that pass a difference, such as 80 -
    // leaf.slot, rely on the check after the call to notice that the mark was already passed.
    void Run(EntityBackground& p, int steps) {
        for (int i = 0; i < steps; ++i) p.Update();
    }
    int CountOfType(int32_t type) const {
        int n = 0;
        // Slots below count may be null, so each one is tested before its type is read.
        for (int32_t i = 0; i < gGame->entityList->count; ++i)
            if (gGame->entityList->entities[i] && gGame->entityList->entities[i]->type == type) ++n;
        return n;
    }

    std::vector<std::unique_ptr<EntityBackground>> owned;
};

TEST_F(EntityBackgroundTest, StepCounterWrapsAt100AndABatHoldsEachOfItsSixFramesFourSteps) {
    EntityBackground& bat = Prop(428);
    bat.texture = gGame->textureManager->FindById(kItemsSheet);
    ASSERT_NE(bat.texture, nullptr);
    bat.SetTextureMode(2);
    bat.x = gCamera->x + 30;  // far right, so it never leaves the screen in this run
    std::vector<int> frames, counters;
    // 120 steps go past the wrap at 100. Index i holds the state after step i + 1.
    for (int i = 0; i < 120; ++i) {
        bat.Update();
        frames.push_back(bat.frame);
        counters.push_back(bat.stepCounter);
    }
    // After 99 steps the counter reads 99; the hundredth step brings it to 0, not 100.
    EXPECT_EQ(counters[98], 99);
    EXPECT_EQ(counters[99], 0);
    EXPECT_EQ(counters[100], 1);
    // The frame changes where the counter is a multiple of 4, wrapping 5 -> 0.
    for (size_t i = 1; i < 100; ++i) {
        // With a counter of 4 the frame moves on by one, and with 5, 6 and 7 it repeats the
        // previous one. The wrap to 0 is also a multiple of 4, so the rhythm goes on across it.
        const int expected = counters[i] % 4 == 0 ? (frames[i - 1] + 1) % 6 : frames[i - 1];
        EXPECT_EQ(frames[i], expected) << "step " << i;
    }
}

TEST_F(EntityBackgroundTest, FrameIsTakenOnlyInTheIndexedTextureMode) {
    EntityBackground& p = Prop(10);
    p.texture = gGame->textureManager->FindById(kItemsSheet);
    // The mode has not been set to 2 yet, so the call must leave the frame at 0 although a texture
    // is present.
    p.SetFrameIfIndexed(5);
    EXPECT_EQ(p.frame, 0);
    p.SetTextureMode(2);
    p.SetFrameIfIndexed(5);
    EXPECT_EQ(p.frame, 5);
}

TEST_F(EntityBackgroundTest, ParallaxScalesAroundTheCameraByDepthAndZoom) {
    // The scales follow depth / (depth + zoom): 1 / (1 + 1) is 0.5 and 2 / (2 - 1) is 2. Where the
    // sum is zero or negative, as with zoom -1 and -3 at depth 1, a huge positive scale of 1e6 is
    // expected instead of a division by zero or a mirrored prop.
    struct Case {
        float depth, zoom, scale;
    } cases[] = {{1, 0, 1}, {1, 1, 0.5f}, {2, -1, 2}, {1, -1, 1e6f}, {1, -3, 1e6f}};
    for (const Case& c : cases) {
        gCamera->x = 10;
        gCamera->y = 20;
        gCamera->zoom = c.zoom;
        EntityBackground& p = Prop(10, 0, 12, 19, 2, 4);
        p.parallaxDepth = c.depth;
        p.ApplyParallax();
        const float s = c.scale;
        // x and y are overwritten by the projection, so the position before scaling has to survive
        // in these two fields.
        EXPECT_FLOAT_EQ(p.unprojectedX, 12);
        EXPECT_FLOAT_EQ(p.unprojectedY, 19);
        EXPECT_FLOAT_EQ(p.width, 2 * s) << c.depth << " " << c.zoom;
        // The offset from the camera is what scales. The prop is 2 right of the camera and 1 below
        // it, so a scale of 0.5 gives x 11 and y 19.5.
        EXPECT_FLOAT_EQ(p.x, 10 + 2 * s);
        EXPECT_FLOAT_EQ(p.y, 20 - 1 * s);
    }
    // The last case left the zoom at -3.
    gCamera->zoom = 0;
}

TEST_F(EntityBackgroundTest, MainMenuRowPicksTheSpikeThatThrusts) {
    ASSERT_NE(ui().mainMenu, nullptr);
    ui().currentMenu = ui().mainMenu;
    ui().mainMenu->alpha = 1;
    // Row 6 shares slot 5 with row 5, and row 7 moves slot 6, so the slot equals the row only up
    // to 5.
    struct Case {
        int selected;
        int thrustingSlot;
    } cases[] = {{0, 0}, {4, 4}, {5, 5}, {6, 5}, {7, 6}};
    for (const Case& c : cases) {
        ui().mainMenu->selected = c.selected;
        for (int slot = 0; slot <= 6; ++slot) {
            // A fresh spike at x 2 for each pair means one step is enough to tell a thrust from a
            // spike at rest.
            EntityBackground& spike = Prop(437, 0, 2, 5);
            spike.slot = slot;
            spike.Update();
            EXPECT_EQ(spike.x > 2, slot == c.thrustingSlot) << "row " << c.selected << " slot " << slot;
            EXPECT_EQ(spike.alpha, slot == c.thrustingSlot ? 1.0f : 0.0f);
        }
    }
    // A thrust stops at its mark; with the menu fading it withdraws to k + 2.
    ui().mainMenu->selected = 0;
    EntityBackground& spike = Prop(437, 0, 2, 5);
    Run(spike, 20);
    EXPECT_FLOAT_EQ(spike.x, 9.5f);
    ui().mainMenu->alpha = 0.5f;
    Run(spike, 30);
    EXPECT_FLOAT_EQ(spike.x, 2);
    EXPECT_EQ(spike.alpha, 0.0f);
}

TEST_F(EntityBackgroundTest, MainMenuDoorLeafTurnsFromPiToZeroAndShakesTheCameraOnlyNearby) {
    struct Case {
        float offsetY;
        int shake;
    } cases[] = {{0, 140}, {8, 0}};
    for (const Case& c : cases) {
        game().state = STATE_MAINMENU;
        // The case before may have left its 140 shake steps here, which would hide a missing or an
        // unwanted shake.
        gCamera->shakeSteps = 0;
        EntityBackground& leaf = Prop(404, 0, gCamera->x, gCamera->y + c.offsetY);
        Run(leaf, 44);
        EXPECT_FLOAT_EQ(leaf.angle, 3.1415927f);
        float last = leaf.angle;
        for (int i = 0; i < 35; ++i) {
            leaf.Update();
            // Equal angles are allowed, since only turning back would be wrong.
            EXPECT_LE(leaf.angle, last);
            last = leaf.angle;
        }
        EXPECT_EQ(leaf.angle, 0.0f);
        // slot counts the leaf's steps, so this runs just up to the step at which the shake is
        // checked.
        Run(leaf, 80 - leaf.slot);
        ASSERT_EQ(leaf.slot, 80);
        EXPECT_EQ(gCamera->shakeSteps, c.shake) << c.offsetY;
    }
}

TEST_F(EntityBackgroundTest, CampDoorWaitsForItsSignalThenOpensOnceAtStep476) {
    EntityBackground& door = Prop(422, 21, gCamera->x, gCamera->y, 4, 0.2f);
    door.texture = gGame->textureManager->FindById(kItemsSheet);
    // With slot still 0 the door ignores its steps and phase does not start counting.
    Run(door, 10);
    EXPECT_EQ(door.phase, 0);
    EXPECT_EQ(CountOfType(TYPE_RUBBLE), 0);

    door.slot = 1;
    Run(door, 100);
    EXPECT_EQ(CountOfType(TYPE_RUBBLE), 0);
    door.Update();  // step 101: the first crumb
    EXPECT_EQ(CountOfType(TYPE_RUBBLE), 1);
    Run(door, 9);  // step 110: ten more at once
    // The 20 fits one crumb in each of steps 101 to 110 plus the ten extra. The height grows from
    // 0.2 by ten steps of 0.2 to 2.2.
    EXPECT_EQ(CountOfType(TYPE_RUBBLE), 20);
    EXPECT_NEAR(door.height, 2.2f, 1e-4f);  // the crack opens 0.2 a step

    game().saveData.campProgress = 1;
    // phase is 110 here, so 365 steps run and stop one short of the opening, where the progress
    // must still be 1.
    Run(door, 475 - door.phase);
    EXPECT_EQ(game().saveData.campProgress, 1);
    EXPECT_NEAR(door.height, 4.0f, 0.2f);
    const int rubbleBefore = CountOfType(TYPE_RUBBLE);
    door.Update();
    EXPECT_EQ(door.phase, 476);
    EXPECT_EQ(door.slot, 5);
    EXPECT_EQ(game().saveData.campProgress, 2);
    EXPECT_EQ(CountOfType(TYPE_RUBBLE), rubbleBefore + 30);  // the glowing pieces
    // Further steps must neither move the phase on nor throw the glowing pieces again.
    Run(door, 20);
    EXPECT_EQ(door.phase, 476);
    EXPECT_EQ(CountOfType(TYPE_RUBBLE), rubbleBefore + 30);
}

TEST_F(EntityBackgroundTest, NameScrollKeepsItsOffsetWithinTheScroll) {
    game().state = STATE_PLAYING;
    EntityBackground& scroll = Prop(410, LAYER_NAME_SCROLL);
    scroll.phase = 1;
    scroll.param = 8;
    Run(scroll, 20);
    // The exact comparison shows that the slide is clamped at its end; summed float steps could
    // otherwise miss 0 or run past it.
    EXPECT_EQ(scroll.param, 0.0f);
    EXPECT_EQ(scroll.alpha, 1.0f);
    scroll.phase = 0;
    Run(scroll, 20);
    EXPECT_EQ(scroll.param, 8.0f);
    scroll.phase = 1;
    Run(scroll, 3);
    // Phase 2 is a reset, not a slide: one step restores the offset 8 and phase 0 and hides the
    // scroll.
    scroll.phase = 2;
    scroll.Update();
    EXPECT_EQ(scroll.param, 8.0f);
    EXPECT_EQ(scroll.phase, 0);
    EXPECT_EQ(scroll.alpha, 0.0f);
}

TEST_F(EntityBackgroundTest, WinnerMarkerSettlesExactlyAndHidesWithoutAWinner) {
    EntityBackground& marker = Prop(448);
    game().deathmatchWinner = 2;
    Run(marker, 60);
    EXPECT_EQ(marker.baseY, 2.15f);
    // For winner 2 this is 2 * 4.4 + 3 = 11.8.
    EXPECT_FLOAT_EQ(marker.baseX, 2 * 4.4f + 3);
    EXPECT_EQ(marker.alpha, 1.0f);
    game().deathmatchWinner = -1;
    marker.Update();
    EXPECT_EQ(marker.baseY, -4.0f);
    EXPECT_EQ(marker.alpha, 0.0f);
}

TEST_F(EntityBackgroundTest, DeathmatchBannerCountsTo150AndFadesFrom90) {
    game().state = STATE_DEATHMATCH;
    EntityBackground& banner = Prop(446);
    std::vector<int> slots;
    std::vector<float> alphas;
    for (int i = 0; i < 400; ++i) {
        banner.Update();
        slots.push_back(banner.slot);
        alphas.push_back(banner.alpha);
    }
    EXPECT_EQ(slots.back(), 150);
    for (size_t i = 1; i < slots.size(); ++i) {
        // Slots 90 to 99 are left unchecked because the fade happens there.
        if (slots[i] < 90) EXPECT_EQ(alphas[i], 1.0f) << "slot " << slots[i];
        if (slots[i] >= 100) EXPECT_EQ(alphas[i], 0.0f) << "slot " << slots[i];
    }
}

TEST_F(EntityBackgroundTest, SavingIconStaysShown80StepsOrFadesAtOnceOnRequest) {
    game().state = STATE_PLAYING;
    EntityBackground& icon = Prop(10, LAYER_SAVING);
    icon.alpha = 0;
    icon.phase = 1;
    icon.Update();
    // Phase 1 is the request to show; the first step takes it and moves to 2.
    EXPECT_EQ(icon.phase, 2);
    icon.phase = 0;
    // Shown for 80 steps in all, counting the one that started it...
    for (int i = 1; i < 80; ++i) {
        icon.Update();
        // The icon starts at alpha 0, so the first steps are left to the fade-in.
        if (i >= 5) EXPECT_EQ(icon.alpha, 1.0f) << "step " << i;
    }
    // ...then fading out by 0.1 a step.
    icon.Update();
    EXPECT_FLOAT_EQ(icon.alpha, 0.9f);
    // Nine steps would bring 0.9 to 0; the extra ones check that alpha stops there.
    Run(icon, 12);
    EXPECT_EQ(icon.alpha, 0.0f);

    icon.phase = 1;
    Run(icon, 6);
    EXPECT_EQ(icon.alpha, 1.0f);
    // Phase 99 cuts the 80 steps short, and the same update already takes the first 0.1 off.
    icon.phase = 99;
    icon.Update();
    EXPECT_FLOAT_EQ(icon.alpha, 0.9f);
}

TEST_F(EntityBackgroundTest, MessageBoxGrowsFromItsLeftEnd) {
    game().state = STATE_PLAYING;
    EntityBackground& box = Prop(80, 0, 0, 0, 0, 1.25f);
    box.alpha = 0;
    box.phase = 1;
    for (int i = 0; i < 20; ++i) {
        box.Update();
        // The box is placed by its centre, so x has to move right by half of what the width gains.
        // At width 4 the centre is at camera x - 6, and at the full 16 it is on the camera.
        EXPECT_FLOAT_EQ(box.x - box.width / 2, gCamera->x - 8) << "step " << i;
    }
    EXPECT_EQ(box.width, 16.0f);
    EXPECT_NEAR(box.alpha, 0.9f, 1e-5f);
    // Outside the world states it hides.
    game().state = STATE_MAINMENU;
    Run(box, 12);
    EXPECT_EQ(box.phase, 2);
    EXPECT_EQ(box.width, 0.0f);
}

TEST_F(EntityBackgroundTest, CharacterSelectBubbleIsHiddenOutsideTheScreen) {
    game().state = STATE_PLAYING;
    EntityBackground& bubble = Prop(442);
    // The bubble starts shown, so the single step has something to hide.
    bubble.phase = 1;
    bubble.alpha = 1;
    bubble.Update();
    EXPECT_EQ(bubble.phase, 0);
    EXPECT_EQ(bubble.alpha, 0.0f);
}

TEST_F(EntityBackgroundTest, ResetToBasePutsTheTallyPaperAndTitleScrollAtRest) {
    EntityBackground& paper = Prop(417, LAYER_LEVEL_SCROLL, 3, 4, 8, 8);
    paper.x = 9;
    paper.phase = 3;
    paper.creditedPlayer = 55;
    paper.ResetToBase();
    EXPECT_EQ(paper.x, 15.0f);
    EXPECT_EQ(paper.height, 0.1f);
    EXPECT_EQ(paper.creditedPlayer, 0);
    EXPECT_EQ(paper.phase, 0);

    EntityBackground& scroll = Prop(407, 0, 3, 4, 6, 1);
    // For this prop param holds the resting y: the reset copies 2.5 into both y and baseY,
    // replacing the 4 it was built with.
    scroll.param = 2.5f;
    scroll.ResetToBase();
    EXPECT_EQ(scroll.y, 2.5f);
    EXPECT_EQ(scroll.baseY, 2.5f);
    EXPECT_EQ(scroll.height, 4.0f);
    EXPECT_EQ(scroll.uvRect[1], 0.0f);
    EXPECT_EQ(scroll.uvRect[3], 1.0f);
}

}  // namespace
