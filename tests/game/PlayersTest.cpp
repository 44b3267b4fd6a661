// Putting the players into a level: positions by state, dead players' bodies,
// deathmatch computer players and the leader token, carried and worn items,
// hired hands; the revival order, the ghost and the run clock.
#include <gtest/gtest.h>

#include "creatures/AIBot.h"
#include "engine/SoundSystem.h"
#include "game/EntityType.h"
#include "items/EntityItem.h"
#include "tests/game/RunFixture.h"

namespace {

// Exercises the step from a run's player records to live entities in a level, then the revival
// queue, the ghost and the run clock. Most tests call Build to start a run and make the scene,
// change records or game fields, call one spawning or timer method, and read the result from
// game().players, the records or the entity list. Order matters: health, leadership, carried items
// and hired hands are written into the records after Build but before SpawnPlayers, which turns
// them into entities. The queue and clamping tests work on plain fields and need no scene.
class Players : public RunFixture {
protected:
    // The state just built, with the slots of the run joined.
    void Build(int32_t state, int humans) {
        // Playing keeps SUB_NORMAL; the deathmatch, the tunnel and the camp each need their own
        // destination, because StartRun is told where the run goes before the scene is built.
        int32_t destination = SUB_NORMAL;
        if (state == STATE_DEATHMATCH) destination = SUB_TO_DEATHMATCH;
        if (state == STATE_TUNNEL) destination = SUB_TO_TUNNEL;
        if (state == STATE_LOBBY) destination = SUB_TO_LOBBY;
        StartRun(humans, destination);
        game().levelNumber = 1;
        game().BuildScene();
        // Set by hand rather than by stepping the game, so the spawning calls that follow see the
        // wanted state without any frames having run.
        game().state = state;
    }
    Level& level() { return *game().level; }
    // Returns the first match in list order, skipping empty entries, and null if there is none. It
    // does not look at pendingRemoval, so an entity waiting to be removed would still be found.
    Entity* FirstOfType(int32_t type) {
        const EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type) return list.entities[i];
        return nullptr;
    }
};

TEST_F(Players, TwoPlayersDropIntoTheCampOneAboveTheOther) {
    Build(STATE_LOBBY, 2);
    game().previousState = STATE_CHARSELECT;
    game().SpawnPlayers();
    for (int n = 0; n < 2; ++n) {
        ASSERT_NE(game().players[n], nullptr);
        // Player 0 starts 10 above the entrance and player 1 at 11, so the two do not overlap
        // while gravity is off.
        EXPECT_FLOAT_EQ(game().players[n]->y, level().entranceY + 10.0f + static_cast<float>(n));
        EXPECT_EQ(game().players[n]->noGravity, 1);
        EXPECT_EQ(game().players[n]->facingLeft, 1);
    }
    EXPECT_EQ(game().playersSpawned, 2);
}

TEST_F(Players, ADeadPlayerLeavesABodyBesideTheEntrance) {
    Build(STATE_PLAYING, 3);
    // Zero health in the record is what makes slot 1 dead. It has to be set before SpawnPlayers,
    // which then leaves players[1] null and puts a body in the level instead.
    game().playerRecords[1].health = 0;
    game().SpawnPlayers();
    EXPECT_NE(game().players[0], nullptr);
    EXPECT_EQ(game().players[1], nullptr);
    EXPECT_NE(game().players[2], nullptr);
    EXPECT_FLOAT_EQ(game().players[0]->x, level().entranceX);
    EXPECT_FLOAT_EQ(game().players[2]->y, level().entranceY);
    auto* body = static_cast<EntityItem*>(FirstOfType(TYPE_PLAYER_GHOST));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->x, level().entranceX - 0.5f);
    EXPECT_FLOAT_EQ(body->y, level().entranceY + 2.0f);
    EXPECT_EQ(body->stage, 1);
    // The two counts differ on purpose: the dead player still counts as joined, giving 3, but only
    // the two living ones were spawned.
    EXPECT_EQ(game().playersSpawned, 2);
    EXPECT_EQ(game().joinedPlayers, 3);
}

TEST_F(Players, ComputerPlayersFillADeathmatch) {
    Build(STATE_DEATHMATCH, 1);
    ui().dmBots = 1;
    game().SpawnPlayers();
    for (int n = 0; n < kMaxPlayers; ++n) {
        ASSERT_NE(game().players[n], nullptr) << n;
        // Slot 0 is the one human and has no bot; slots 1 to 3 are filled by computer players,
        // which count as spawned but not as joined.
        EXPECT_EQ(game().players[n]->bot != nullptr, n > 0) << n;
        EXPECT_EQ(game().players[n]->hitPoints, ui().dmLife) << n;
    }
    EXPECT_EQ(game().players[1]->input, game().players[1]->bot->ownInput);
    EXPECT_EQ(game().joinedPlayers, 1);
    EXPECT_EQ(game().playersSpawned, 4);
    Entity* token = FirstOfType(TYPE_LEADER_TOKEN);
    ASSERT_NE(token, nullptr);
    // The token exists even with a single human but stays hidden; with two humans it is shown, as
    // the leader test below checks.
    EXPECT_EQ(token->hidden, 1);
    EXPECT_EQ(ui().charSlots[3].bot, 1);
}

TEST_F(Players, DeathmatchCornersSwapInPairsAndTheRightSideFacesLeft) {
    Build(STATE_DEATHMATCH, 4);
    for (int n = 0; n < kMaxPlayers; ++n) {
        EntityPlayer* p = game().SpawnPlayer(n, true, true);
        ASSERT_NE(p, nullptr);
        // Slots 0, 1, 2, 3 take starts 2, 3, 0, 1. The odd slots therefore land on the odd starts,
        // and those are the ones that face left.
        const int start = (n + 2) % 4;
        EXPECT_FLOAT_EQ(p->x, level().arenaStarts[start][0]);
        EXPECT_FLOAT_EQ(p->y, level().arenaStarts[start][1]);
        EXPECT_EQ(p->facingLeft, n % 2 == 1);
    }
}

TEST_F(Players, TheTunnelLinesThePlayersUp) {
    Build(STATE_TUNNEL, 3);
    // SpawnPlayers would also run the leader's first step.
    const float ex = level().entranceX;
    // Players stand one unit apart with slot 0 foremost: offsets from the entrance are +1.5, +0.5
    // and -0.5.
    const float expected[3] = {ex - 0.5f + 2.0f, ex - 0.5f + 1.0f, ex - 0.5f};
    for (int n = 0; n < 3; ++n) {
        EntityPlayer* p = game().SpawnPlayer(n, false, false);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->x, expected[n]) << n;
        EXPECT_FLOAT_EQ(p->y, level().entranceY) << n;
    }
}

TEST_F(Players, TheLeaderCarriesTheTokenAndTheCamera) {
    Build(STATE_PLAYING, 2);
    // Leadership is given to slot 1 because slot 0 could pass by default: the lead, primary and
    // menu player and the camera target must all follow the record.
    game().playerRecords[1].isLeader = 1;
    game().SpawnPlayers();
    EXPECT_EQ(game().leadPlayer, 1);
    EXPECT_EQ(game().primaryPlayer, 1);
    EXPECT_EQ(game().menuPlayer, 1);
    EXPECT_EQ(gCamera->target, game().players[1]);
    auto* token = static_cast<EntityActive*>(FirstOfType(TYPE_LEADER_TOKEN));
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->attachedTo, game().players[1]);
    EXPECT_EQ(token->hidden, 0) << "shown with two humans";
}

TEST_F(Players, ItemsComeBackInTheHandsAndOnTheBack) {
    Build(STATE_PLAYING, 1);
    PlayerRecord& r = game().playerRecords[0];
    r.heldItemType = TYPE_MATTOCK;
    // The counter travels with the item type: the 7 stored here must come back as counterA of the
    // new mattock.
    r.heldItemCounter = 7;
    r.jetpack = 1;
    game().SpawnPlayers();
    EntityPlayer* p = game().players[0];
    ASSERT_NE(p->heldItem, nullptr);
    EXPECT_EQ(p->heldItem->type, TYPE_MATTOCK);
    EXPECT_EQ(p->heldItem->counterA, 7);
    EXPECT_EQ(p->heldItem->holder, p);
    EXPECT_EQ(p->heldItem->creditedPlayer, 0);
    ASSERT_NE(p->backItem, nullptr);
    EXPECT_EQ(p->backItem->type, TYPE_JETPACK);
    EXPECT_EQ(static_cast<EntityItem*>(p->backItem)->wornOnBack, 1);
    EXPECT_FLOAT_EQ(p->backItem->holdOffsetX, 0.5f);
}

TEST_F(Players, HiredHandsFollowInAChain) {
    Build(STATE_PLAYING, 2);
    PlayerRecord& r = game().playerRecords[1];
    r.hiredHandCount = 2;
    // The item index is the hand's place in the chain, so index 1 equips the second hand.
    r.hiredHandItems[1] = TYPE_MATTOCK;
    game().playerRecords[0].hiredHandCount = 1;
    game().SpawnPlayers();
    EntityPlayer* p = game().players[1];
    ASSERT_NE(p, nullptr);
    EntityPlayer* first = p->follower;
    ASSERT_NE(first, nullptr);
    EntityPlayer* second = first->follower;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->leader, p);
    EXPECT_EQ(second->leader, first);
    ASSERT_NE(first->bot, nullptr);
    EXPECT_EQ(first->bot->hiredHand, 1);
    // Player 0 below with one hand: D = 10 + 7.
    EXPECT_EQ(first->counterA, 35 - 17);
    EXPECT_EQ(second->counterA, 35 - 17 - 5);
    EXPECT_EQ(p->counterA, 40 - 17);
    ASSERT_NE(second->heldItem, nullptr);
    EXPECT_EQ(second->heldItem->counterA, 15);
    // A hired hand has a record of its own whose index is -1, so it cannot be taken for one of the
    // player slots.
    EXPECT_EQ(first->record->playerIndex, -1);
    EXPECT_EQ(first->hitPoints, 4);
    EXPECT_GT(first->depth, p->depth);
}

TEST_F(Players, AHiredHandCountPastItsArraysIsCut) {
    Build(STATE_PLAYING, 1);
    game().playerRecords[0].hiredHandCount = 40;
    game().SpawnPlayers();
    int hands = 0;
    // The limit of 100 ends the walk even if the follower chain loops back on itself; the count
    // would then fail the comparison instead of hanging the test.
    for (EntityPlayer* h = game().players[0]->follower; h && hands < 100; h = h->follower) ++hands;
    EXPECT_EQ(hands, kMaxHiredHands);
}

TEST_F(Players, AHiredHandIsForSaleAtTheScaledPrice) {
    Build(STATE_PLAYING, 1);
    game().levelNumber = 6;
    EntityPlayer* hand = game().SpawnHiredHand(10.0f, 60.0f, 90);
    ASSERT_NE(hand, nullptr);
    // The price depends on the level, so the expectation goes through ScalePrice with level 6
    // already set rather than using a fixed number.
    EXPECT_EQ(hand->value, game().ScalePrice(8000));
    EXPECT_NE(hand->label[0], L'\0');
    EXPECT_EQ(hand->bot->sharedRecord, 0);
    EXPECT_EQ(hand->input, hand->bot->ownInput);
    EXPECT_EQ(hand->input->padMap[0], BUTTON_X);
}

TEST_F(Players, TheRevivalQueueTakesTheFirstFinisher) {
    // A place of -1 means not queued. Popping returns the slot with place 0, resets it to -1 and
    // moves the others up by one: {-1, 1, 0, 2} becomes {-1, 0, -1, 1}. The next pops give slots 1
    // and 3, and an empty queue gives -1.
    const int32_t places[kMaxPlayers] = {-1, 1, 0, 2};
    for (int i = 0; i < kMaxPlayers; ++i) game().playerRecords[i].finishPlace = places[i];
    EXPECT_EQ(game().PopRevivalQueue(), 2);
    EXPECT_EQ(game().playerRecords[2].finishPlace, -1);
    EXPECT_EQ(game().playerRecords[1].finishPlace, 0);
    EXPECT_EQ(game().playerRecords[3].finishPlace, 1);
    EXPECT_EQ(game().playerRecords[0].finishPlace, -1);
    EXPECT_EQ(game().PopRevivalQueue(), 1);
    EXPECT_EQ(game().PopRevivalQueue(), 3);
    EXPECT_EQ(game().PopRevivalQueue(), -1);
}

TEST_F(Players, TheGhostComesFromTheFarSide) {
    struct Case {
        float playerX;
        float ghostX;
    };
    // The switch lies at x = 23, midway between -5 and 51. A player at 22.9 gets the ghost at -5
    // and one at 40 gets it at 51, which is the nearer side in both cases; the exact midpoint goes
    // to 51.
    for (const Case& c : {Case{22.9f, -5.0f}, Case{23.0f, 51.0f}, Case{40.0f, 51.0f}}) {
        Build(STATE_PLAYING, 1);
        game().SpawnPlayers();
        game().players[0]->x = c.playerX;
        game().SpawnGhost();
        Entity* ghost = FirstOfType(TYPE_GHOST);
        ASSERT_NE(ghost, nullptr);
        EXPECT_FLOAT_EQ(ghost->x, c.ghostX) << c.playerX;
        EXPECT_FLOAT_EQ(ghost->y, game().players[0]->y);
        EXPECT_EQ(game().ghostSpawned, 1);
        // Emptying the list keeps this round's ghost from being the one FirstOfType finds in the
        // next round.
        game().entityList->Clear();
    }
}

TEST_F(Players, AGhostWithNobodyPresentComesAtTheEntrance) {
    Build(STATE_PLAYING, 1);
    // SpawnPlayers is left out on purpose: with no player to take a height from, the ghost uses
    // the entrance's.
    game().SpawnGhost();
    Entity* ghost = FirstOfType(TYPE_GHOST);
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->y, level().entranceY);
}

TEST_F(Players, ABusyPlayerHoldsThePause) {
    Build(STATE_PLAYING, 1);
    game().SpawnPlayers();
    EXPECT_FALSE(game().AnyPlayerBusy());
    // A positive counterB alone makes the player busy; nothing else about the player changes
    // between the two checks.
    game().players[0]->counterB = 3;
    EXPECT_TRUE(game().AnyPlayerBusy());
}

TEST_F(Players, TheRunClockFollowsTheFramesAndStopsAt99Minutes) {
    Build(STATE_PLAYING, 1);
    game().SpawnPlayers();
    game().irisRadius = kIrisOpen;
    game().runSeconds = 59;
    game().runMilliseconds = 999.0;
    // The argument is in seconds, so 0.001 adds the one missing millisecond: 999 becomes 1000,
    // which carries into second 60 and on into minute 1. The small tolerance below allows for
    // rounding in the floating-point sum.
    game().AdvanceTimers(0.001);
    EXPECT_EQ(game().runMinutes, 1);
    EXPECT_EQ(game().runSeconds, 0);
    EXPECT_NEAR(game().runMilliseconds, 0.0, 1e-6);
    EXPECT_EQ(game().levelSeconds, 0);
    game().runMinutes = 98;
    game().runSeconds = 59;
    // Two seconds on 98:59 would be 99:01, but the clock stops at 99:00 and drops the rest; a
    // further 30 seconds change nothing.
    game().AdvanceTimers(2.0);
    EXPECT_EQ(game().runMinutes, 99);
    EXPECT_EQ(game().runSeconds, 0);
    game().AdvanceTimers(30.0);
    EXPECT_EQ(game().runMinutes, 99);
    EXPECT_EQ(game().runSeconds, 0);
}

TEST_F(Players, TheRunClockWaitsForTheIrisAndThePlayers) {
    Build(STATE_PLAYING, 1);
    game().irisRadius = kIrisOpen;
    game().AdvanceTimers(1.0);
    EXPECT_EQ(game().runSeconds, 0) << "nobody present";
    game().SpawnPlayers();
    // Exactly 1000 is the edge case: the iris has to be above it, not merely at it, before time
    // counts.
    game().irisRadius = 1000.0f;
    game().AdvanceTimers(1.0);
    EXPECT_EQ(game().runSeconds, 0) << "iris not yet above 1000";
    game().irisRadius = kIrisOpen;
    game().AdvanceTimers(1.0);
    EXPECT_EQ(game().runSeconds, 1);
    game().state = STATE_TUNNEL;
    game().AdvanceTimers(1.0);
    // The tunnel adds nothing, so the second counted while playing is still the only one.
    EXPECT_EQ(game().runSeconds, 1);
}

TEST_F(Players, AWonRunOutsideTheRecordableSpanBecomes99Minutes) {
    struct Case {
        int32_t minutes, seconds;
        int32_t expectMinutes, expectSeconds;
    };
    // Both ends are inclusive: 1:30 and 99:00 stay as they are. A run of 1:29 is not raised to
    // 1:30 but becomes 99:00, the same value a run of 99:01 is cut to.
    for (const Case& c : {Case{1, 29, 99, 0}, Case{1, 30, 1, 30}, Case{45, 0, 45, 0}, Case{99, 0, 99, 0},
                          Case{99, 1, 99, 0}}) {
        game().runMinutes = c.minutes;
        game().runSeconds = c.seconds;
        game().ClampRunTime();
        EXPECT_EQ(game().runMinutes, c.expectMinutes) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(game().runSeconds, c.expectSeconds) << c.minutes << ":" << c.seconds;
    }
}

}  // namespace
