// The steps that move the player without its controls: turning over a ledge
// to hang from it, the walk through the room between levels, the intro walk,
// and the purchase-button hint at the camp's sign.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/creatures/PlayerWorld.h"

namespace {

// The ledge covers columns 1 to 4 and 'a' is in column 3, so a crawl to the right has one more
// cell to cross before the drop. The floor lies three cells below the ledge's top, which leaves
// room to hang clear of it.
const std::vector<std::string> kScriptedLedge = {
    "==============", "=............=", "=............=", "=..a.........=",
    "=####........=", "=####........=", "=####........=", "==============",
};

const std::vector<std::string> kScriptedHall = {
    "==============================", "=............................=", "=............................=",
    "=.a..........................=", "==============================",
};

class PlayerScripted : public PlayerWorld {};

TEST_F(PlayerScripted, CrawlingOverALedgeTurnsThePlayerToHangFromIt) {
    Load(kScriptedLedge, 0, 40);
    const float edge = At('a').x + 1.5f;  // the ledge's right side
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    const float standY = p->y;
    Play(".*2 D*3");
    // Right and down are held together so that he is still ducking when he reaches the edge; the
    // predicate stops the script in the step the turn begins.
    const int crawl = PlayUntil(
        "RD", [&] { return p->ledgeDrop != 0; }, 200);
    ASSERT_GT(crawl, 0) << "a ducking player at the edge starts to turn";
    // Right is let go here: the turn runs on without it, and the 30 steps also show that the hang
    // holds once reached.
    Play("D*30");
    EXPECT_TRUE(p->hanging);
    EXPECT_FALSE(p->ledgeDrop);
    EXPECT_TRUE(p->facingLeft) << "turned to face the ledge";
    EXPECT_EQ(p->animation, PLAYER_ANIM_HANG);
    // The turn lowers the body 0.12 with each frame of its five.
    EXPECT_NEAR(p->y, standY - 0.6f, 1e-4f);
    EXPECT_GT(p->x, edge) << "beside the ledge, over the drop";
    EXPECT_LT(p->x, edge + 0.4f);
}

TEST_F(PlayerScripted, TheRoomBetweenLevelsWaitsThenWalksToItsFarDoor) {
    Load(kScriptedHall, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    game->state = STATE_TUNNEL;
    game->subState = SUB_TO_TUNNEL;
    const float x0 = p->x;
    // Right is held through the whole wait, so any control that still got through would move him
    // off x0.
    Play("R*40");
    EXPECT_FLOAT_EQ(p->x, x0) << "waits 40 steps, whatever the controls say";
    EXPECT_EQ(p->scripted, 1);
    Play(".*10");
    EXPECT_NEAR(p->x - x0, 10 * 0.1f, 1e-4f) << "then walks at 0.1";
    EXPECT_EQ(p->animation, PLAYER_ANIM_WALK);
}

TEST_F(PlayerScripted, TheRescueDelivererGetsAHeartAndTheKissHalfWay) {
    Load(kScriptedHall, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    game->state = STATE_TUNNEL;
    game->subState = SUB_TO_TUNNEL;
    // Two flags with different lifetimes: the game's is cleared in the first step, along with the
    // heart, while the record's lasts until the kiss.
    game->damselDeliveredThisLevel = 1;
    p->record->damselDelivered = 1;
    Play(".");
    EXPECT_EQ(p->record->health, 5);
    EXPECT_EQ(p->hitPoints, 5);
    EXPECT_EQ(game->damselDeliveredThisLevel, 0);
    // At 0.1 a step, 400 steps cover the 40 of waiting and 36 tiles of walking, more than the
    // hall's 30 columns.
    const int steps = PlayUntil(
        ".", [&] { return game->subState == 17; }, 400);
    ASSERT_GT(steps, 0);
    EXPECT_GE(p->x, 13.0f);
    Play(".");
    EXPECT_EQ(p->record->damselDelivered, 0) << "kissed";
}

TEST_F(PlayerScripted, TheIntroWalkEndsAtTheTitle) {
    Load(kScriptedHall, 0, 40);
    EntityPlayer* p = Spawn(20.0f, At('a').y);
    game->state = STATE_INTRO;
    game->userInterface->introTicks = 300;
    Play(".");
    EXPECT_NEAR(p->velocityX, 0.05f, 1e-6f);
    EXPECT_EQ(camera->target, p);
    // The step count is not kept; if the 100 steps run out first, the subState check below fails.
    PlayUntil(
        ".", [&] { return game->subState == SUB_TO_TITLE; }, 100);
    EXPECT_EQ(game->subState, SUB_TO_TITLE);
    EXPECT_FLOAT_EQ(p->velocityX, 0.0f);
}

TEST_F(PlayerScripted, TheCampSignsHintTogglesOnAPressOnlyWhenFullyShownOrHidden) {
    Load(kScriptedHall, 0, 40);
    EntityPlayer* p = Spawn(At('a').x, At('a').y);
    Entity* sign = game->CreateEntity(p->x, p->y, TYPE_CAMP_SIGN, false);
    ASSERT_NE(sign, nullptr);
    // Not solid, so the sign can share the player's cell without blocking him.
    sign->isSolid = 0;
    level->PlaceTile(level->CellIndexAt(p->x, p->y), sign);
    game->saveData.shortcutProgress = 0;
    UserInterface& ui = *game->userInterface;
    ui.hintAlpha = 0.0f;
    // The idle step before P makes it a fresh press each time, not a button still held.
    Play(". P");
    EXPECT_EQ(std::wstring(ui.hintText), Text(L"IDS_SIGN_CONSTRUCTION"));
    EXPECT_EQ(ui.hintOwner, 0);
    ui.hintAlpha = 0.5f;  // fading in
    Play(". P");
    EXPECT_EQ(std::wstring(ui.hintText), Text(L"IDS_SIGN_CONSTRUCTION"))
        << "a press while it fades does nothing";
    ui.hintAlpha = 1.0f;
    Play(". P");
    EXPECT_EQ(ui.hintText[0], 0);
    EXPECT_EQ(ui.hintOwner, -1);
}

}  // namespace
