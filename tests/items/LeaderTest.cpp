/*
 * Checks the leader token, the pickup popup and the journal pickup by stepping single items in a
 * closed room and reading what they leave in the game, the camera and the player records. A test
 * puts players in their slots, ties the token to one through attachedTo, and runs the token's
 * update alone with UpdateOnly, so the bodies themselves are not stepped. State therefore changes
 * just where the test or the item writes it. Slots in game->players must be emptied before their
 * bodies go, in TearDown or where a test clears the list between turns.
 */
#include <cmath>

#include "game/EffectPresets.h"
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class LeaderTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
    // The slots hold plain pointers to the bodies in the list, so they are emptied before the base
    // takes the world down.
    void TearDown() override {
        for (EntityPlayer*& p : game->players) p = nullptr;
        ItemWorld::TearDown();
    }
    // The body is entered twice, in the list by MakePlayer and in the game's slot here. dx counts
    // from the marker, where Token puts the token, and hp 0 gives a player who is dead from the
    // start.
    EntityPlayer* Player(int slot, float dx, int hp = 4) {
        EntityPlayer* p = MakePlayer(At('a').x + dx, At('a').y, slot);
        p->hitPoints = hp;
        p->width = p->height = 1.25f;
        game->players[slot] = p;
        return p;
    }
    EntityItem* Token() { return Make(TYPE_LEADER_TOKEN, At('a')); }
};

TEST_F(LeaderTest, TheCarrierWearsTheTokenOnItsBackAndLeads) {
    struct Pose {
        bool left, ducking;
        float dx, dy;
    };
    // The back is on the side away from the facing: -0.5 when looking right, 0.5 when looking
    // left. Ducking lowers the token by 0.2, from 0.375 to 0.175.
    for (const Pose& pose : {Pose{false, false, -0.5f, 0.375f}, Pose{true, false, 0.5f, 0.375f},
                             Pose{false, true, -0.5f, 0.175f}}) {
        EntityPlayer* leader = Player(1, 0.0f);
        leader->facingLeft = pose.left;
        leader->ducking = pose.ducking;
        EntityItem* token = Token();
        token->attachedTo = leader;
        UpdateOnly(*token);
        EXPECT_NEAR(token->x, leader->x + pose.dx, 1e-4f) << pose.left << pose.ducking;
        EXPECT_NEAR(token->y, leader->y + pose.dy, 1e-4f) << pose.left << pose.ducking;
        EXPECT_EQ(token->facingLeft, pose.left);
        EXPECT_GT(token->depth, leader->depth) << "drawn behind its carrier";
        EXPECT_TRUE(leader->record->isLeader);
        EXPECT_EQ(game->leadPlayer, 1);
        EXPECT_EQ(game->menuPlayer, 1);
        EXPECT_EQ(camera->target, leader);
        // The camera and the slot let go of the leader before the list is cleared, or the next
        // pose would start with pointers to a body that is gone.
        camera->target = nullptr;
        game->players[1] = nullptr;
        list->Clear();
    }
}

TEST_F(LeaderTest, WhenTheLeaderDiesTheTokenFloatsToTheNearestLivingPlayer) {
    EntityPlayer* leader = Player(0, 0.0f);
    EntityPlayer* far = Player(1, 4.0f);
    EntityPlayer* near = Player(2, -2.0f);
    EntityItem* token = Token();
    token->attachedTo = leader;
    UpdateOnly(*token);
    leader->hitPoints = 0;
    UpdateOnly(*token);
    EXPECT_EQ(token->attachedTo, nullptr);
    EXPECT_FALSE(leader->record->isLeader);
    // The choice of a new carrier is read one update after the release. The candidates stand 2 and
    // 4 tiles from the dead leader, on opposite sides.
    UpdateOnly(*token);
    EXPECT_EQ(token->partner, near);
    const float before = std::fabs(token->x - near->x);
    UpdateOnly(*token, 10);
    EXPECT_LT(std::fabs(token->x - near->x), before);
    EXPECT_TRUE(token->touchesOthers) << "it can be taken by touch now";
    // The touch is called directly, so the test does not depend on the token reaching the player
    // within those ten updates.
    token->OnTouch(near);
    EXPECT_EQ(token->attachedTo, near);
    (void)far;
}

TEST_F(LeaderTest, TheTokenStaysOnTheBodyWhenNobodyLives) {
    EntityPlayer* leader = Player(0, 0.0f);
    Player(1, 3.0f, 0);
    EntityItem* token = Token();
    token->attachedTo = leader;
    leader->hitPoints = 0;
    UpdateOnly(*token, 3);
    EXPECT_EQ(token->attachedTo, leader);
    EXPECT_FALSE(token->pendingRemoval);
}

TEST_F(LeaderTest, AFreeTokenWaitsForADeadAnkhOwnerAndVanishesWithoutOne) {
    for (bool ankh : {true, false}) {
        EntityPlayer* dead = Player(0, 2.0f, 0);
        dead->record->ankh = ankh;
        EntityItem* token = Token();
        UpdateOnly(*token);
        if (ankh) {
            EXPECT_EQ(token->partner, dead);
            EXPECT_FALSE(token->pendingRemoval);
            EXPECT_FLOAT_EQ(token->velocityX, 0.0f) << "it waits for the revival";
        } else {
            EXPECT_TRUE(token->pendingRemoval);
            EXPECT_EQ(Plays("vanish.wav"), 1);
        }
        // The record belongs to the game and not to the body, so clearing the list would leave the
        // ankh set.
        dead->record->ankh = 0;
        game->players[0] = nullptr;
        list->Clear();
    }
}

TEST_F(LeaderTest, APickupPopupRisesSettlesFlaresAndGoesAtStageOneHundredTen) {
    SpawnPickupPopup(At('a').x, At('a').y);
    auto* popup = static_cast<EntityItem*>(FirstOfType(TYPE_PICKUP_POPUP));
    ASSERT_NE(popup, nullptr);
    const float startWidth = popup->width;
    float highest = popup->y, widest = popup->width;
    int updates = 0;
    int32_t lastStage = 0;
    // UpdateOnly does not sweep the list, so the popup can still be read after it is marked. The
    // limit of 400 ends the loop if it never goes.
    while (!popup->pendingRemoval && updates < 400) {
        UpdateOnly(*popup);
        ++updates;
        highest = std::max(highest, popup->y);
        widest = std::max(widest, popup->width);
        lastStage = popup->stage;
    }
    EXPECT_TRUE(popup->pendingRemoval);
    EXPECT_EQ(lastStage, 110);
    EXPECT_NEAR(highest, popup->homeY + 0.5f, 1e-4f);
    EXPECT_GT(widest, startWidth * 1.1f) << "it grows before it fades";
    EXPECT_LE(popup->alpha, 0.0f);
    EXPECT_EQ(Plays("vanish.wav"), 1);
}

TEST_F(LeaderTest, TheCampJournalOpensTheTutorialPageWhenItsRiseEnds) {
    EntityItem* journal = Make(TYPE_JOURNAL_PICKUP, At('a'));
    ASSERT_NE(journal, nullptr);
    game->state = STATE_LOBBY;
    UpdateOnly(*journal, 5);
    EXPECT_EQ(game->state, STATE_LOBBY) << "untouched it waits";
    // The rise is set up by hand: stage 1, no gravity and a home 1.5 above the journal.
    journal->stage = 1;
    journal->homeY = journal->y + 1.5f;
    journal->noGravity = 1;
    int updates = 0;
    while (!journal->pendingRemoval && updates < 600) {
        UpdateOnly(*journal);
        ++updates;
        EXPECT_FALSE(journal->canHit);
    }
    EXPECT_EQ(game->state, STATE_PAUSED);
    EXPECT_EQ(game->subState, SUB_TUTORIAL_PAGE);
    EXPECT_EQ(game->previousState, STATE_LOBBY);
}

}  // namespace
