// The computer player object: when it thinks, its nearby list, its input
// frame, the weapon ranks, what its destruction frees, the path it follows
// from the cell it is really in, the hired hand's joining, and the ghost of a
// dead deathmatch bot.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "items/EntityItem.h"
#include "tests/creatures/BotWorld.h"

namespace {

// Each test starts with markers a, b and c on one floor row, eight columns apart (columns 1, 9 and
// 17 of the map). A bot at a therefore has everything else to its right, and the tests that check
// the stick rely on that.
class AIBotTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        // The bots draw from the game's generator: each test starts it afresh,
        // whatever ran before it in the same process.
        SeedRandom(1);
        Load({"====================", "=..................=", "=..................=", "=a.......b.......c.=",
              "===================="},
             1, 1);
        list->BuildTileLikeBuckets();
    }
};

// Thinking is detected from its side effect: a thinking bot rewrites its input record, while an
// idle one leaves it alone. The marks 17 and BUTTON_A must both survive for a state to count as
// not thinking, and they are set again for each case because a thinking state wipes them.
TEST_F(AIBotTest, ThinksOnlyInPlayTheTunnelAndTheDeathmatch) {
    AIBot* bot = BotAt('a', true);
    Spawn(At('b').x, At('b').y, 1);
    struct Case {
        int32_t state;
        bool thinks;
    };
    const Case cases[] = {{STATE_PLAYING, true},    {STATE_TUNNEL, true},
                          {STATE_DEATHMATCH, true}, {STATE_DEATHMATCH_RESULTS, false},
                          {STATE_LOBBY, false},     {STATE_MAINMENU, false}};
    for (const Case& c : cases) {
        game->state = c.state;
        bot->ownInput->stickX = 17;
        bot->ownInput->down[BUTTON_A] = 1;
        bot->Update();
        EXPECT_EQ(bot->ownInput->stickX == 17 && bot->ownInput->down[BUTTON_A] == 1, !c.thinks)
            << "state " << c.state;
    }
}

TEST_F(AIBotTest, AHiredHandForSaleLooksAroundButPressesNothing) {
    AIBot* hand = BotAt('a', false);
    hand->hiredHand = 1;
    hand->owner->forSale = 1;
    Spawn(At('b').x, At('b').y, 1);
    // Nine is only a mark. A new input frame would reset the stick to 0, so finding 9 after ten
    // updates shows that none of them began one.
    hand->ownInput->stickX = 9;
    for (int i = 0; i < 10; ++i) hand->Update();
    EXPECT_EQ(hand->ownInput->stickX, 9) << "its record is left as it was";
    EXPECT_EQ(hand->nearbyCount, 1) << "it still sees the player";
}

TEST_F(AIBotTest, TheNearbyListHoldsTheFirst128InListOrder) {
    AIBot* bot = BotAt('a', true);
    std::vector<Entity*> crates;
    // The crates rise in steps of 0.01, so all 140 lie within 1.4 tiles of c and distance hardly
    // tells them apart. What decides is their place in the entity list, which follows the order of
    // creation.
    for (int i = 0; i < 140; ++i) crates.push_back(Make(At('c').x, At('c').y + 0.01f * i, TYPE_CRATE));
    bot->ScanNearby();
    EXPECT_EQ(bot->nearbyCount, kBotNearbyCapacity);
    const std::set<Entity*> seen(bot->nearby, bot->nearby + kBotNearbyCapacity);
    EXPECT_TRUE(seen.count(crates[0]));
    // Crates 0 to 126 take 127 of the 128 places. The check stops there, which leaves one place
    // open for some other entity listed before them.
    EXPECT_TRUE(seen.count(crates[126]));
    EXPECT_FALSE(seen.count(crates[139])) << "later entries are not seen";
}

TEST_F(AIBotTest, TheInputFrameKeepsThisStepAsThePreviousOneAndReleasesEverything) {
    AIBot* bot = BotAt('a', true);
    PlayerInput& in = *bot->ownInput;
    in.down[BUTTON_X] = 1;
    // Triggers have their own arrays, indexed from BUTTON_LT, so BUTTON_RT must be shifted before
    // it is used as an index.
    in.triggerDown[BUTTON_RT - BUTTON_LT] = 1;
    in.stickX = in.stickY = 32;
    // The copy into the previous arrays has to come before the clearing. In the other order
    // prevDown would read 0, and a held button would look like a fresh press on the next step.
    bot->BeginInputFrame();
    EXPECT_EQ(in.prevDown[BUTTON_X], 1);
    EXPECT_EQ(in.prevTriggerDown[BUTTON_RT - BUTTON_LT], 1);
    EXPECT_EQ(in.down[BUTTON_X], 0);
    EXPECT_EQ(in.triggerDown[BUTTON_RT - BUTTON_LT], 0);
    EXPECT_EQ(in.stickX, 0);
    EXPECT_EQ(in.stickY, 0);
}

// The rank depends on the type and needs no bot. Ties exist, shotgun with bomb box at 10 and cape
// with pot at 5, so code comparing ranks must cope with equal values.
TEST_F(AIBotTest, WeaponRanks) {
    struct Case {
        int32_t type, rank;
    };
    for (const Case& c :
         {Case{TYPE_SHOTGUN, 10}, Case{TYPE_BOMBBOX, 10}, Case{TYPE_FREEZERAY, 9}, Case{TYPE_MACHETE, 8},
          Case{TYPE_LASERGUN, 7}, Case{TYPE_CAMERA, 6}, Case{TYPE_CAPE, 5}, Case{TYPE_POT, 5},
          Case{TYPE_WEBGUN, 4}, Case{TYPE_TELEPORTER, 3}})
        EXPECT_EQ(AIBot::GetWeaponRank(c.type), c.rank) << c.type;
}

TEST_F(AIBotTest, DestroyingAHiredHandsBotFreesItsRecordButNotADeathmatchBots) {
    AIBot* bot = BotAt('a', true);
    EntityPlayer* body = bot->owner;
    // The destructor writes to the body, clearing its input pointer, so the bot has to go while
    // its owner still exists. The record here is an element of the game's own array and must not
    // be deleted.
    delete bot;
    body->bot = nullptr;
    EXPECT_EQ(body->record, &game->playerRecords[0]) << "the slot's record stays with the game";
    EXPECT_EQ(body->input, nullptr) << "its own controller record is gone";

    EntityPlayer* handBody = Spawn(At('b').x, At('b').y, 1);
    handBody->record = new PlayerRecord();
    AIBot* hand = MakeBot(handBody, false);
    hand->hiredHand = 1;
    // With hiredHand set and sharedRecord at 0 the bot owns the record and frees it, which is why
    // this body was given one from new instead of an element of the game's array.
    hand->sharedRecord = 0;
    delete hand;
    handBody->bot = nullptr;
    EXPECT_EQ(handBody->record, nullptr);
}

// Each computer player draws its temperament once, as it is made: over a
// round's three bots some share one, and each is the draw it was made with.
TEST_F(AIBotTest, EachBotDrawsItsPersonalityOnceAndTwoMayShareIt) {
    game->state = STATE_DEATHMATCH;
    int shared = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        int32_t draws[3];
        for (int32_t& d : draws) d = static_cast<int32_t>(NextRandom() % 3);
        EntityPlayer* bodies[3] = {Spawn(At('a').x, At('a').y, 0), Spawn(At('b').x, At('b').y, 1),
                                   Spawn(At('c').x, At('c').y, 2)};
        // Seeding again replays the same three numbers for the bots. The bodies are spawned before
        // this, so any draw made while spawning cannot shift the sequence. The match also needs
        // each bot to take exactly one number as it is made: a second draw would give bot 1 the
        // wrong value.
        SeedRandom(seed);
        AIBot* bots[3];
        for (int i = 0; i < 3; ++i) bots[i] = MakeBot(bodies[i], true);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bots[i]->personality, draws[i]) << "seed " << seed << " bot " << i;
        if (bots[0]->personality == bots[1]->personality || bots[0]->personality == bots[2]->personality ||
            bots[1]->personality == bots[2]->personality)
            ++shared;
        // The owner is reached through the bot, so it is marked and unlinked before the bot is
        // deleted. The slots are emptied last, since they would otherwise point at removed bodies
        // in the next seed.
        for (AIBot* bot : bots) {
            bot->owner->pendingRemoval = 1;
            bot->owner->bot = nullptr;
            delete bot;
        }
        list->RemoveMarkedAndSort();
        for (EntityPlayer*& p : game->players) p = nullptr;
    }
    // Three draws of three all differ in 6 of 27 cases, so about 23 of the 30 seeds should share.
    // The bound of 10 lies well below that.
    EXPECT_GT(shared, 10) << "three draws of three share a temperament more often than not";
}

TEST_F(AIBotTest, AKnockedOffBotGoesOnFromTheCellItIsInWithoutALoop) {
    game->state = STATE_DEATHMATCH;
    AIBot* bot = BotAt('a', true);
    EntityPlayer* body = bot->owner;
    body->onGround = 1;
    game->playerRecords[1].health = 4;  // not the last one standing
    const auto goal = At('c');
    PlanTo(*bot, goal.x, goal.y, 10.0f, 96.0f);
    ASSERT_TRUE(bot->goalReached);
    // Walk the waypoint three cells along, then put the body back one cell
    // (into the waypoint's parent), then two cells ahead of the waypoint.
    for (int i = 0; i < 3; ++i) bot->waypoint = bot->waypoint->next;
    // The second offset counts from the waypoint the first round left behind. With the waypoint at
    // column 5, the body goes to 4 and the waypoint follows it there; then 4 + 3 puts the body at
    // 7, two past the original 5.
    for (float dx : {-1.0f, 3.0f}) {
        body->x = static_cast<float>(bot->waypoint->tileX) + dx;
        bot->mode = BOTMODE_HUNT;
        bot->pendingAction = BOTACTION_NONE;
        // Clearing the stick here means the value checked below was set by this round's
        // FollowPath, not left over from the round before.
        bot->BeginInputFrame();
        bot->FollowPath();
        EXPECT_EQ(bot->waypoint, bot->CellAt(body->x, body->y)) << "dx " << dx;
        std::set<const PathCell*> seen;
        const PathCell* c = bot->waypoint;
        // The walk stops at the end of the path or at the first cell met twice. A loop such as 4,
        // 5, 4 therefore leaves c non-null and fails the check instead of hanging the test.
        for (; c && !seen.count(c); c = c->next) seen.insert(c);
        EXPECT_EQ(c, nullptr) << "the path from the waypoint ends, dx " << dx;
        EXPECT_TRUE(seen.count(bot->goalCell)) << "and still reaches the goal, dx " << dx;
        EXPECT_EQ(bot->ownInput->stickX, kBotStick) << "toward the goal";
    }
}

TEST_F(AIBotTest, AHiredHandJoinsTheFirstFreePlayerAndTheChainKeepsAtMostEightHands) {
    game->state = STATE_PLAYING;
    EntityPlayer* human = Spawn(At('b').x, At('b').y, 0);
    for (int full : {0, 1}) {
        EntityPlayer* body = Spawn(At('a').x, At('a').y, 2);
        body->record = new PlayerRecord();
        body->record->playerIndex = -1;
        body->record->health = 4;
        AIBot* hand = MakeBot(body, false);
        hand->hiredHand = 1;
        hand->sharedRecord = 0;
        game->players[2] = nullptr;  // a hired hand has no slot
        // In the second round this still points at the body removed at the end of the first.
        human->follower = nullptr;
        // In the full round the hand is still linked as follower and leader; only the count stays
        // at kMaxHiredHands.
        human->record->hiredHandCount = full ? kMaxHiredHands : 0;
        hand->mode = BOTMODE_FOLLOW;
        hand->needGoal = 1;
        hand->originX = body->x;
        hand->originY = body->y;
        hand->ScanNearby();
        hand->ChooseFollowerGoal();
        EXPECT_EQ(body->leader, human);
        EXPECT_EQ(human->follower, body);
        EXPECT_EQ(human->record->hiredHandCount, full ? kMaxHiredHands : 1)
            << "never past the record's arrays";
        ASSERT_NE(hand->goalCell, nullptr);
        body->pendingRemoval = 1;
        list->RemoveMarkedAndSort();
    }
}

TEST_F(AIBotTest, AWanderGoalIsNeverTakenAboveTheLevel) {
    AIBot* bot = BotAt('a', true);
    camera->y = bot->owner->y;  // low on the screen: the search looks upward
    bot->originX = kArenaGridOriginX;
    bot->originY = kArenaGridOriginY;
    // The grid is laid around the origin, so originX and originY are set before it is reset and
    // its cells are classified.
    bot->ResetGrid();
    bot->ClassifyCells();
    bot->mode = BOTMODE_WANDER;
    bot->needGoal = 1;
    bot->wanderX = bot->owner->x;
    bot->wanderY = static_cast<float>(kGridRows) + 2.0f;  // over the top row of the grid
    bot->WanderSearch();
    // A failed search leaves needGoal at 1, and the second search below starts from that same
    // request with only wanderY changed.
    EXPECT_EQ(bot->needGoal, 1) << "no goal out there; goal row " << bot->goalY;
    bot->wanderY = bot->owner->y;
    bot->WanderSearch();
    EXPECT_EQ(bot->needGoal, 0) << "a goal inside the arena";
    EXPECT_LE(bot->goalY, kGridRows);
}

TEST_F(AIBotTest, ADeadBotsGhostHuntsTheLeaderAndItsWhipPressStays) {
    game->state = STATE_DEATHMATCH;
    AIBot* bot = BotAt('a', true);
    EntityPlayer* body = bot->owner;
    EntityPlayer* leader = Spawn(At('b').x, At('b').y, 1);
    game->playerRecords[1].deathmatchScore = 2.0f;
    Spawn(At('c').x, At('c').y, 2);
    // The bot is never handed the ghost, so Update has to find it among the entities by itself.
    auto* ghost = static_cast<EntityItem*>(Make(leader->x - 1.0f, leader->y, TYPE_PLAYER_GHOST));
    ASSERT_NE(ghost, nullptr);
    ghost->stage = 0;
    ghost->facingLeft = 1;  // facing away from the leader
    body->hitPoints = -1;
    bot->Update();
    EXPECT_EQ(bot->target, leader) << "the living player with the best score";
    EXPECT_EQ(bot->ownInput->down[BUTTON_X], 1);
    EXPECT_EQ(bot->ownInput->prevDown[BUTTON_X], 0) << "a fresh press";
    EXPECT_EQ(bot->ownInput->stickX, kBotStick) << "turned toward the leader";
    ghost->x = leader->x - 5.0f;  // out of reach: nothing new is pressed, the old press stays
    // These updates must not begin a new input frame: that would move the press into prevDown and
    // clear down, reversing both values checked below.
    for (int i = 0; i < 5; ++i) bot->Update();
    EXPECT_EQ(bot->ownInput->down[BUTTON_X], 1);
    EXPECT_EQ(bot->ownInput->prevDown[BUTTON_X], 0);
    EXPECT_EQ(bot->ownInput->stickX, kBotStick);
}

}  // namespace
