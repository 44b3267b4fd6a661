/*
 * Steps effect items one update at a time and checks how they grow, fade, change colour, sound and
 * end. The fixture loads a small room and centres the camera on marker 'a', where the tests create
 * their effects. A test first overwrites the birth values it depends on, then calls the item's own
 * update method directly, so a count of calls is a count of that effect's steps. Loops that wait
 * for an effect to end carry a step limit, so one that never ends fails the test instead of
 * hanging it.
 */
#include "tests/items/ItemWorld.h"

namespace {

// The sparks of a summoning portal's pulse, the first of its two emitters.
constexpr EmitterLook kPortalPulse{23, 30, 0.05f};

class EffectsTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
};

// Starting at 0.5 and growing by 0.02 a step, the puff is at 0.80 after 15 steps and 0.82 after
// 16, so touching begins on step 16. The size and the touch flag are set by hand to make that
// count independent of the birth values.
TEST_F(EffectsTest, APuffTouchesOnlyOnceGrownAndLivesSeventySteps) {
    EntityItem* puff = Make(TYPE_PUFF, At('a'));
    ASSERT_NE(puff, nullptr);
    puff->width = puff->height = 0.5f;
    puff->touchesOthers = 0;
    int firstTouching = -1;
    for (int step = 1; step <= 70; ++step) {
        // Checked before the update, so removal has to be flagged by the 70th call itself and by
        // none before it.
        ASSERT_FALSE(puff->pendingRemoval) << step;
        puff->UpdatePuff();
        if (puff->touchesOthers && firstTouching < 0) firstTouching = step;
        if (step < 60) {
            EXPECT_FLOAT_EQ(puff->alpha, 1.0f) << step;
        }
    }
    EXPECT_TRUE(puff->pendingRemoval);
    EXPECT_EQ(firstTouching, 16) << "0.5 + 16 x 0.02 is the first size past 0.8";
}

// The expected height uses the counted steps rather than a fixed life: a ring that lasts 20 steps
// must end 3.0 higher. The range of 19 to 21 leaves one step of slack.
TEST_F(EffectsTest, AHitRingRisesAndFades) {
    EntityItem* ring = Make(TYPE_HIT_RING, At('a'));
    ASSERT_NE(ring, nullptr);
    ring->alpha = 1.0f;
    const float y = ring->y;
    int steps = 0;
    while (!ring->pendingRemoval && steps < 100) {
        ring->UpdateHitRing();
        ++steps;
    }
    EXPECT_GE(steps, 19);
    EXPECT_LE(steps, 21);
    EXPECT_NEAR(ring->y, y + 0.15f * steps, 1e-3f);
}

// The colours swap every second stage: 2 and 6 are green on the next frame, 4 and 8 magenta on the
// birth frame. Odd stages are not checked.
TEST_F(EffectsTest, TheTeleportFlashAlternatesMagentaAndGreen) {
    EntityItem* flash = Make(TYPE_TELEPORT_FLASH, At('a'));
    ASSERT_NE(flash, nullptr);
    const int32_t frame = flash->frame;
    for (int stage = 1; stage <= 8; ++stage) {
        flash->UpdateTeleportFlash();
        if (stage % 4 == 0) {
            EXPECT_EQ(flash->lightColor[0], 1.0f);
            EXPECT_EQ(flash->lightColor[1], 0.0f);
            EXPECT_EQ(flash->frame, frame);
        } else if (stage % 4 == 2) {
            EXPECT_EQ(flash->lightColor[0], 0.0f);
            EXPECT_EQ(flash->lightColor[1], 1.0f);
            EXPECT_EQ(flash->frame, frame + 1);
        }
    }
}

TEST_F(EffectsTest, ABlastWaveGrowsPast2Point5ThenShrinksAway) {
    EntityItem* wave = Make(TYPE_BLAST_WAVE, At('a'));
    ASSERT_NE(wave, nullptr);
    wave->width = wave->height = 0.5f;
    float biggest = 0.0f;
    int steps = 0;
    while (!wave->pendingRemoval && steps < 200) {
        wave->UpdateBlastWave();
        // The peak has to be recorded on the way, because by the time the wave is removed its
        // height is back to 0.1 or less.
        biggest = std::max(biggest, wave->height);
        ++steps;
    }
    EXPECT_TRUE(wave->pendingRemoval);
    EXPECT_GT(biggest, 2.5f);
    EXPECT_LE(wave->height, 0.1f);
    EXPECT_EQ(Plays("queenblast.wav"), 1);
    EXPECT_EQ(Plays("zap.wav"), 1);
}

// levels[i] holds the light after step i + 1. Steps 1 to 3 give 20, step 4 drops to 2, and from
// there it loses 0.1 a step: step 5 gives 1.9 and step 22 about 0.2. The run goes on to step 30 to
// show that the light stays at zero once cleared.
TEST_F(EffectsTest, TheCameraFlashLightsUpAndIsClearedOnItsTwentySixthStep) {
    EntityItem* cam = Make(TYPE_CAMERA, At('a'));
    ASSERT_NE(cam, nullptr);
    cam->stage = 100;
    cam->counterC = -1;
    std::vector<float> levels;
    for (int step = 1; step <= 30; ++step) {
        cam->UpdateCameraFlash();
        levels.push_back(game->flashLight[0]);
    }
    EXPECT_EQ(levels[0], 20.0f);
    EXPECT_EQ(levels[2], 20.0f);
    EXPECT_EQ(levels[3], 2.0f);
    EXPECT_NEAR(levels[4], 1.9f, 1e-5f);
    EXPECT_EQ(levels[25], 0.0f);
    EXPECT_GT(levels[21], 0.0f) << "still fading from 2 by 0.1 a step";
    EXPECT_EQ(cam->counterC, 0);
    for (float v : game->flashLight) EXPECT_EQ(v, 0.0f);
}

TEST_F(EffectsTest, APortalWaitsThroughABossSceneThenSummonsAnubis) {
    game->levelNumber = 16;
    EntityItem* portal = Make(TYPE_SUMMONING_PORTAL, At('a'));
    ASSERT_NE(portal, nullptr);
    portal->width = portal->height = 0.0f;
    portal->alpha = 0.0f;
    game->subState = SUB_OLMEC_SCENE;
    for (int i = 0; i < 10; ++i) portal->UpdateSummoningPortal();
    EXPECT_EQ(portal->height, 0.0f) << "it holds still";
    EXPECT_EQ(portal->alpha, 0.0f);
    // The wait sets ticks to 99 however long it lasts; ten steps were run here.
    EXPECT_EQ(portal->ticks, 99);
    game->subState = SUB_NORMAL;
    int steps = 0;
    while (portal->height < 0.5f && steps < 100) {
        portal->UpdateSummoningPortal();
        ++steps;
    }
    EXPECT_EQ(Plays("anubisII_appear.wav"), 0) << "no sound while growing in";
    int pulses = 0;
    // counterA leaves zero with the third pulse and so marks the start of the 60-step wait for
    // Anubis. The step limit is shared with the growing loop above.
    while (portal->counterA == 0 && steps < 400) {
        portal->UpdateSummoningPortal();
        ++steps;
        pulses = Started(kPortalPulse);
    }
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(Plays("anubisII_appear.wav"), 1) << "it waited through the scene, so it is heard";
    // 59 steps without Anubis, then one more that brings him, which pins the delay to exactly 60.
    for (int i = 1; i < 60; ++i) portal->UpdateSummoningPortal();
    EXPECT_EQ(CountType(TYPE_ANUBISII), 0);
    portal->UpdateSummoningPortal();
    EntityActive* anubis = FirstOfType(TYPE_ANUBISII);
    ASSERT_NE(anubis, nullptr) << "out exactly 60 steps after the third pulse";
    EXPECT_EQ(anubis->alpha, 0.0f);
    EXPECT_TRUE(game->anubisPortalPending);
    steps = 0;
    while (!portal->pendingRemoval && steps < 300) {
        portal->UpdateSummoningPortal();
        ++steps;
    }
    EXPECT_TRUE(portal->pendingRemoval);
}

// Size 1.0 puts the portal past its silent growth, so the silence in level 20 can only come from
// the level. The same portal sounds on its next step in level 7, because the level number is read
// during the update and not kept from birth.
TEST_F(EffectsTest, APortalInABossLevelThatNeverWaitedIsSilent) {
    game->levelNumber = 20;
    EntityItem* portal = Make(TYPE_SUMMONING_PORTAL, At('a'));
    portal->width = portal->height = 1.0f;
    for (int i = 0; i < 50; ++i) portal->UpdateSummoningPortal();
    EXPECT_EQ(Plays("anubisII_appear.wav"), 0);
    game->levelNumber = 7;
    portal->UpdateSummoningPortal();
    EXPECT_EQ(Plays("anubisII_appear.wav"), 1);
}

// Stage 1 together with a partner makes a portal the companion layer. It takes its size from the
// partner on its update, 2.5 wide for a main portal of 2.0, and is removed on the first update
// without one.
TEST_F(EffectsTest, APortalsCompanionLayerFollowsItsMainPortal) {
    EntityItem* main = Make(TYPE_SUMMONING_PORTAL, At('a'));
    EntityItem* layer = Make(TYPE_SUMMONING_PORTAL, At('a'));
    layer->stage = 1;
    layer->partner = main;
    main->width = main->height = 2.0f;
    layer->UpdateSummoningPortal();
    EXPECT_FLOAT_EQ(layer->width, 2.5f);
    EXPECT_FLOAT_EQ(layer->alpha, 0.4f);
    EXPECT_TRUE(layer->isAdditive);
    layer->partner = nullptr;
    layer->UpdateSummoningPortal();
    EXPECT_TRUE(layer->pendingRemoval);
}

// Only the lifetime is pinned, at 60 to 80 steps from size zero; the sizes in between are left
// free.
TEST_F(EffectsTest, TheQueenPulseGrowsInSwellsAndShrinksAway) {
    EntityItem* pulse = Make(TYPE_QUEEN_PULSE, At('a'));
    ASSERT_NE(pulse, nullptr);
    pulse->width = pulse->height = 0.0f;
    int steps = 0;
    while (!pulse->pendingRemoval && steps < 300) {
        pulse->UpdateQueenPulse();
        ++steps;
    }
    EXPECT_TRUE(pulse->pendingRemoval);
    EXPECT_GE(steps, 60);
    EXPECT_LE(steps, 80);
}

}  // namespace
