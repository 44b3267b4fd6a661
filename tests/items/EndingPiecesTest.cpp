// The ending's moving pieces and the small scenery behaviours: the chest's
// opening and its hold during the dialogue, the hell ending's earlier
// eruption, the treasure's coin bursts, the coins' spin, the rising column,
// the volcano figure's hand-over to the outdoor scene, the drop shadow, the
// liquid streams, the coffin's rattle and the ice shell.
#include <cmath>

#include "engine/TextureManager.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class EndingPieces : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
    // Level 20 selects the hell ending and level 16 the temple one. Tests call this before the
    // first update, since the schedules they check differ between the two.
    void SetHellEnding(bool hell) {
        game->levelNumber = hell ? 20 : 16;
        game->whiteCharacterChosen = 0;
    }
};

// The chest stands 10.5 tiles to the side, just outside the 10 tiles at which its count starts.
// 300 updates would be more than enough to open it if distance did not matter.
TEST_F(EndingPieces, AChestTheViewNeverReachesNeverOpens) {
    EntityItem* chest = Make(TYPE_FINAL_CHEST, camera->x + 10.5f, At('a').y + 1.5f);
    ASSERT_NE(chest, nullptr);
    UpdateOnly(*chest, 300);
    EXPECT_EQ(chest->stage, 0);
    EXPECT_EQ(CountType(TYPE_COIN_FOUNTAIN), 0);
}

// The first update within reach takes the stage to 10, so 90 more bring it to 100, where the
// treasure and the rubble appear.
TEST_F(EndingPieces, TheChestOpensAtOneHundredAndHoldsThroughTheDialogue) {
    SetHellEnding(false);
    EntityItem* chest = Make(TYPE_FINAL_CHEST, camera->x + 5.0f, At('a').y + 1.5f);
    ASSERT_NE(chest, nullptr);
    UpdateOnly(*chest);
    EXPECT_EQ(chest->stage, 10) << "counting starts at 9 once the view is within 10 tiles";
    UpdateOnly(*chest, 90);
    EXPECT_EQ(chest->stage, 100);
    EXPECT_EQ(CountType(TYPE_COIN_FOUNTAIN), 1);
    EXPECT_EQ(CountType(TYPE_RUBBLE), 25);
    const EntityActive* treasure = FirstOfType(TYPE_COIN_FOUNTAIN);
    EXPECT_FLOAT_EQ(treasure->x, chest->x - 1.0f);
    EXPECT_FLOAT_EQ(treasure->velocityY, 0.25f);
    game->subState = SUB_ENDING_DIALOGUE;
    // Without the hold, 50 updates would take the stage to 150. It makes one step to 101 and waits
    // there until the dialogue is over.
    UpdateOnly(*chest, 50);
    EXPECT_EQ(chest->stage, 101);
    game->subState = SUB_NORMAL;
    UpdateOnly(*chest);
    EXPECT_EQ(chest->stage, 102);
    EXPECT_EQ(camera->shakeSteps, 0) << "outside hell the shake comes at 202";
}

// shakeAt and fadeAt are values of the chest's stage, not steps counted from the start of the
// test.
struct EruptionCase {
    bool hell;
    int32_t shakeAt;
    int32_t fadeAt;
};

class ChestTiming : public EndingPieces, public ::testing::WithParamInterface<EruptionCase> {};

TEST_P(ChestTiming, TheShakeAndTheFadeComeOnTheEndingsSchedule) {
    const EruptionCase& c = GetParam();
    SetHellEnding(c.hell);
    EntityItem* chest = Make(TYPE_FINAL_CHEST, camera->x, At('a').y + 1.5f);
    ASSERT_NE(chest, nullptr);
    // Setting the stage just short of an event saves running the whole count. One update then
    // lands on the shake, for example 201 to 202.
    chest->stage = c.shakeAt - 1;
    UpdateOnly(*chest);
    EXPECT_EQ(camera->shakeSteps, 100);
    EXPECT_GE(camera->shakeMagnitude, 5);
    // Two short this time: the first update reaches fadeAt - 1 and must leave the fade alone, the
    // second reaches fadeAt and must start it. That catches a fade that comes one step early.
    chest->stage = c.fadeAt - 2;
    game->userInterface->fadeTarget = 0.0f;
    UpdateOnly(*chest);
    EXPECT_FLOAT_EQ(game->userInterface->fadeTarget, 0.0f);
    UpdateOnly(*chest);
    EXPECT_FLOAT_EQ(game->userInterface->fadeTarget, 1.0f);
    EXPECT_FLOAT_EQ(game->irisRadius, 9999.0f);
}

// Both events come 100 stages earlier in hell: 102 and 200 against 202 and 300.
INSTANTIATE_TEST_SUITE_P(Endings, ChestTiming,
                         ::testing::Values(EruptionCase{false, 202, 300}, EruptionCase{true, 102, 200}));

// Two landings with two bursts each make four bursts, so 32 coins means 8 to a burst. The third
// update after each landing shows that no third burst follows. The temple runs first because the
// coins are not removed between rounds, and its count of 0 leaves nothing behind to add to the
// hell count.
TEST_F(EndingPieces, TheTreasureThrowsTwoBurstsPerLandingOnlyInHell) {
    for (const bool hell : {false, true}) {
        SetHellEnding(hell);
        EntityItem* treasure = Make(TYPE_COIN_FOUNTAIN, At('a').x, At('a').y + 3.0f);
        ASSERT_NE(treasure, nullptr);
        for (int bounce = 0; bounce < 2; ++bounce) {
            // A landing is recognised by a fall remembered in auxValue and no vertical speed now.
            // Both are set by hand, as no physics runs between these direct calls.
            treasure->auxValue = -0.2f;  // falling in the step before
            treasure->velocityY = 0.0f;  // on the ground now
            treasure->UpdateCoinFountain();
            treasure->UpdateCoinFountain();
            treasure->UpdateCoinFountain();
        }
        EXPECT_EQ(CountType(TYPE_GOLD_COIN), hell ? 32 : 0) << (hell ? "hell" : "temple");
        treasure->pendingRemoval = 1;
        Pass();
    }
}

// The treasure must lie still on the ground for 100 updates: 99 leave the line at 7 and the next
// one moves it to 8.
TEST_F(EndingPieces, TheTreasureAtRestCutsTheDialogueToItsClosingLines) {
    game->state = STATE_ENDING_INSIDE;
    game->subState = SUB_ENDING_DIALOGUE;
    game->userInterface->yangLine = 7;
    EntityItem* treasure = Make(TYPE_COIN_FOUNTAIN, At('a').x, At('a').y);
    ASSERT_NE(treasure, nullptr);
    treasure->onGround = 1;
    treasure->velocityX = 0.0f;
    for (int i = 0; i < 99; ++i) treasure->UpdateCoinFountain();
    EXPECT_EQ(game->userInterface->yangLine, 7);
    treasure->UpdateCoinFountain();
    EXPECT_EQ(game->userInterface->yangLine, 8);
}

// The spin runs through frames 241 to 245 and wraps, so 245 is followed by 241.
TEST_F(EndingPieces, ACoinSpinsThroughFiveFramesAndRestsOnTheGround) {
    EntityItem* coin = Make(TYPE_GOLD_COIN, At('a').x, At('a').y + 4.0f);
    ASSERT_NE(coin, nullptr);
    coin->onGround = 0;
    coin->SetFrame(244);
    coin->UpdateGoldCoin();
    coin->UpdateGoldCoin();
    EXPECT_EQ(coin->frame, 244) << "the first two steps keep the birth frame";
    coin->UpdateGoldCoin();
    EXPECT_EQ(coin->frame, 245);
    coin->UpdateGoldCoin();
    EXPECT_EQ(coin->frame, 241);
    // Landing jumps straight to the rest frame 243 instead of the next spin frame, 242. Off the
    // ground the spin carries on from there, to 244.
    coin->onGround = 1;
    coin->UpdateGoldCoin();
    EXPECT_EQ(coin->frame, 243);
    coin->onGround = 0;
    coin->UpdateGoldCoin();
    EXPECT_EQ(coin->frame, 244) << "it spins again off the ground";
}

// movesAt is the stage at which the piece first moves.
struct RiserCase {
    bool hell;
    int32_t type;
    int32_t movesAt;
};

class Riser : public EndingPieces, public ::testing::WithParamInterface<RiserCase> {};

// Starts two short of the moving stage. For riser A in the temple: 548 goes to 549 without moving,
// the dialogue holds it at 549, and the update after the dialogue reaches 550 and lifts it by 0.2.
TEST_P(Riser, TheColumnRisesOnItsStep) {
    const RiserCase& c = GetParam();
    SetHellEnding(c.hell);
    EntityItem* piece = Make(c.type, At('a').x, At('a').y);
    ASSERT_NE(piece, nullptr);
    piece->noGravity = 1;
    piece->stage = c.movesAt - 2;
    const float y0 = piece->y;
    c.type == TYPE_ENDING_RISER_A ? piece->UpdateEndingRiserA() : piece->UpdateEndingRiserB();
    EXPECT_FLOAT_EQ(piece->y, y0);
    game->subState = SUB_ENDING_DIALOGUE;
    c.type == TYPE_ENDING_RISER_A ? piece->UpdateEndingRiserA() : piece->UpdateEndingRiserB();
    EXPECT_EQ(piece->stage, c.movesAt - 1) << "the dialogue holds the count";
    game->subState = SUB_NORMAL;
    c.type == TYPE_ENDING_RISER_A ? piece->UpdateEndingRiserA() : piece->UpdateEndingRiserB();
    EXPECT_NEAR(piece->y, y0 + 0.2f, 1e-5f);
}

// In both endings riser B starts 10 stages before riser A, and in hell each starts 140 stages
// earlier than in the temple.
INSTANTIATE_TEST_SUITE_P(Endings, Riser,
                         ::testing::Values(RiserCase{false, TYPE_ENDING_RISER_A, 550},
                                           RiserCase{false, TYPE_ENDING_RISER_B, 540},
                                           RiserCase{true, TYPE_ENDING_RISER_A, 410},
                                           RiserCase{true, TYPE_ENDING_RISER_B, 400}));

// The update from stage 1 is the launch: the figure is shown, gravity takes hold and it flies up
// at 0.25. The next 300 updates keep the volcano state, and the one after them switches the game
// state, the sub-state and the scroll offset together.
TEST_F(EndingPieces, AVolcanoFigureMovesTheGameOutside301StepsAfterItsLaunch) {
    game->state = STATE_ENDING_VOLCANO;
    EntityItem* figure = Make(TYPE_VOLCANO_SHOT, At('a').x, At('a').y + 3.0f);
    ASSERT_NE(figure, nullptr);
    figure->stage = 1;
    figure->UpdateVolcanoShot();
    EXPECT_FALSE(figure->hidden);
    EXPECT_FALSE(figure->noGravity);
    EXPECT_FLOAT_EQ(figure->velocityY, 0.25f);
    for (int i = 0; i < 300; ++i) figure->UpdateVolcanoShot();
    EXPECT_EQ(game->state, STATE_ENDING_VOLCANO);
    figure->UpdateVolcanoShot();
    EXPECT_EQ(game->state, STATE_ENDING_OUTSIDE);
    EXPECT_EQ(game->subState, SUB_TO_ENDING);
    EXPECT_FLOAT_EQ(game->userInterface->endingScrollOffset, 30.0f);
}

TEST_F(EndingPieces, AFigureStopsOutOfSightBelowTheView) {
    EntityItem* figure = Make(TYPE_VOLCANO_SHOT, camera->x, camera->y - 6.0f);
    ASSERT_NE(figure, nullptr);
    // Stage 50 is well past the launch, so the update handles a figure already in flight and does
    // not launch it again.
    figure->stage = 50;
    figure->noGravity = 0;
    figure->velocityY = -0.3f;
    figure->UpdateVolcanoShot();
    EXPECT_TRUE(figure->noGravity);
    EXPECT_FLOAT_EQ(figure->velocityY, 0.0f);
}

// Alpha falls in a straight line from 0.5 at no gap to 0 at 3 tiles: a gap of 1.5 gives 0.25. At 4
// tiles it stays at 0 instead of going negative. For a figure 1 wide, the shadow's width is twice
// its alpha.
TEST_F(EndingPieces, AShadowFadesWithTheGapUnderItsFigure) {
    const float floorTop = At('a').y - 0.5f;
    struct Gap {
        float gap;
        float alpha;
    };
    for (const Gap g : {Gap{0.0f, 0.5f}, Gap{1.5f, 0.25f}, Gap{3.0f, 0.0f}, Gap{4.0f, 0.0f}}) {
        // With hitboxDown at 0.5 the figure's feet are half a tile under its centre, so this
        // height leaves exactly the wanted gap above the floor.
        EntityActive* figure = MakeBody(At('a').x, floorTop + g.gap + 0.5f);
        figure->hitboxDown = 0.5f;
        figure->width = 1.0f;
        // Made far from the figure, so the height checked below can only come from the update
        // placing the shadow on the floor.
        EntityItem* shadow = Make(TYPE_SHADOW, 0.0f, 102.0f);
        ASSERT_NE(shadow, nullptr);
        shadow->partner = figure;
        shadow->UpdateShadow();
        EXPECT_NEAR(shadow->alpha, g.alpha, 1e-5f) << "gap " << g.gap;
        EXPECT_NEAR(shadow->width, 2.0f * g.alpha, 1e-5f);
        EXPECT_FLOAT_EQ(shadow->y, floorTop);
        // Both leave the list before the next gap is tried, so one figure and one shadow exist at
        // a time.
        figure->pendingRemoval = shadow->pendingRemoval = 1;
        Pass();
    }
    EntityItem* lonely = Make(TYPE_SHADOW, 0.0f, 102.0f);
    ASSERT_NE(lonely, nullptr);
    lonely->UpdateShadow();
    EXPECT_FLOAT_EQ(lonely->alpha, 0.0f) << "no partner, no shadow";
}

// dropBelow is how far under the stream's own centre a droplet is created; it differs between
// areas.
struct StreamCase {
    int32_t level;
    bool cityOfGold;
    float dropBelow;
    const char* sound;
};

class Stream : public EndingPieces, public ::testing::WithParamInterface<StreamCase> {};

// Droplets come on steps 4 and 8 and none on steps 1 to 3. The sound is started once over all
// eight steps, not once for each droplet.
TEST_P(Stream, AStreamPoursEveryFourthStepWithItsAreasSound) {
    const StreamCase& c = GetParam();
    game->levelNumber = c.level;
    game->cityOfGold = c.cityOfGold ? 1 : 0;
    EntityItem* stream = Make(TYPE_LIQUID_STREAM, At('a').x, At('a').y + 5.0f);
    ASSERT_NE(stream, nullptr);
    for (int i = 0; i < 3; ++i) stream->UpdateLiquidStream();
    EXPECT_EQ(CountType(TYPE_DROPLET), 0);
    stream->UpdateLiquidStream();
    ASSERT_EQ(CountType(TYPE_DROPLET), 1);
    EXPECT_NEAR(FirstOfType(TYPE_DROPLET)->y, stream->y - c.dropBelow, 1e-5f);
    for (int i = 0; i < 4; ++i) stream->UpdateLiquidStream();
    EXPECT_EQ(CountType(TYPE_DROPLET), 2);
    EXPECT_EQ(Plays(c.sound), 1);
}

// Level 14 is run with cityOfGold set and has its own drop height, 0.6 against 1.4 in level 13. Of
// the four cases only level 5 uses the water sound.
INSTANTIATE_TEST_SUITE_P(Areas, Stream,
                         ::testing::Values(StreamCase{5, false, 0.0f, "waterstream.wav"},
                                           StreamCase{13, false, 1.4f, "lavastream.wav"},
                                           StreamCase{14, true, 0.6f, "lavastream.wav"},
                                           StreamCase{18, false, 0.0f, "lavastream.wav"}));

// counterA at 100 makes the next update start a rattle, which also throws an ordinary coffin up at
// 0.06. The worm's coffin is told apart by its texture, id 443, so the textures are loaded before
// it is looked up.
TEST_F(EndingPieces, ACoffinRattlesAndHopsButTheWormsOnlyRattles) {
    for (const bool worm : {false, true}) {
        EntityItem* coffin = Make(TYPE_COFFIN, At('a').x, At('a').y);
        ASSERT_NE(coffin, nullptr);
        if (worm) {
            game->textureManager->LoadPack();
            coffin->texture = game->textureManager->FindById(443);
            ASSERT_NE(coffin->texture, nullptr);
        }
        coffin->velocityY = 0.0f;
        coffin->counterA = 100;
        coffin->UpdateCoffin();
        EXPECT_FLOAT_EQ(coffin->velocityY, worm ? 0.0f : 0.06f);
        float widest = 0.0f, lowest = 0.0f;
        // Twenty updates cover a whole rattle: the angle swings to 0.08 on both sides and ends at
        // 0. The extremes are collected because the final angle alone would not show that it
        // moved.
        for (int i = 0; i < 20; ++i) {
            coffin->UpdateCoffin();
            widest = std::fmax(widest, coffin->angle);
            lowest = std::fmin(lowest, coffin->angle);
        }
        EXPECT_NEAR(widest, 0.08f, 1e-5f);
        EXPECT_NEAR(lowest, -0.08f, 1e-5f);
        EXPECT_NEAR(coffin->angle, 0.0f, 1e-5f) << "it comes back to rest";
        coffin->stage = 1;
        coffin->counterA = 100;
        coffin->velocityY = 0.0f;
        coffin->UpdateCoffin();
        EXPECT_FLOAT_EQ(coffin->velocityY, 0.0f) << "an opened coffin is still";
        coffin->pendingRemoval = 1;
        Pass();
    }
}

// A shell depends on its creature in two ways, and each is tested alone: first the creature thaws
// but stays, then it leaves while still frozen.
TEST_F(EndingPieces, AnIceShellShattersWhenItsCreatureThawsOrIsGone) {
    EntityActive* creature = MakeBody(At('a').x, At('a').y);
    creature->frozenTimer = 2;
    creature->velocityX = -0.1f;
    EntityItem* shell = Make(TYPE_ICE_SHELL, creature->x, creature->y);
    ASSERT_NE(shell, nullptr);
    shell->attachedTo = creature;
    shell->UpdateIceShell();
    // The creature's leftward speed of -0.1 gives the shell -1 here. The shell's depth is kept
    // 0.001 below the creature's.
    EXPECT_EQ(shell->counterA, -1);
    EXPECT_FLOAT_EQ(shell->depth, creature->depth - 0.001f);
    EXPECT_FALSE(shell->pendingRemoval);
    creature->frozenTimer = 0;
    creature->angle = 0.5f;
    shell->UpdateIceShell();
    EXPECT_TRUE(shell->pendingRemoval);
    // Shattering also straightens the creature, which was tilted to 0.5 just before.
    EXPECT_FLOAT_EQ(creature->angle, 0.0f);

    EntityItem* orphan = Make(TYPE_ICE_SHELL, creature->x, creature->y);
    orphan->attachedTo = creature;
    // The creature is frozen again with plenty of time left, so a thaw cannot be what breaks this
    // second shell.
    creature->frozenTimer = 50;
    creature->pendingRemoval = 1;
    Pass();  // the creature leaves; the list clears the link
    ASSERT_TRUE(Alive(orphan));
    EXPECT_EQ(orphan->attachedTo, nullptr);
    orphan->UpdateIceShell();
    EXPECT_TRUE(orphan->pendingRemoval);
}

}  // namespace
