// Computer players in whole entity-pass steps on small deathmatch maps: they
// walk to what they hunt, climb a ladder to a ledge, throw a rope to a ledge
// they cannot jump to, bomb a stunned player beside them, take a weapon off
// the floor and fire it, run from a lit bomb, get off a ladder to hold their
// place as the last one standing, give up an item they cannot reach; all
// through their own controller record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "interface/UserInterface.h"
#include "tests/creatures/BotWorld.h"

// The maps stay as text grids.
// clang-format off
namespace {

class AIBotBehaviour : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        game->state = STATE_DEATHMATCH;
        // A still quarry would be blasted by the idling rule's targets.
        if (game->userInterface) game->userInterface->dmTargets = 0;
        SeedRandom(11);
    }

    // The map at the top-left of the grid (the arena's corner, which a
    // deathmatch bot's grid covers), a computer player on 'a' and a still
    // human player on 'b'.
    void Arena(const std::vector<std::string>& map) {
        Load(map, 1, 1);
        list->BuildTileLikeBuckets();
        bot = BotAt('a', true, 0);
        quarry = Spawn(At('b').x, At('b').y, 1);
        quarry->input->enabled = 0;
        quarry->facingLeft = 1;
    }

    // The bot goes after the quarry for a long while.
    void Hunt() {
        bot->mode = BOTMODE_HUNT;
        bot->modeTimer = 100000;
        bot->needGoal = 1;
    }

    static float Distance(const Entity& a, const Entity& b) { return std::hypot(a.x - b.x, a.y - b.y); }

    AIBot* bot = nullptr;
    EntityPlayer* quarry = nullptr;
};

TEST_F(AIBotBehaviour, WalksOverAWallToWhatItHunts) {
    Arena({"====================",
           "=..................=",
           "=..................=",
           "=.........#........=",
           "=a........#......b.=",
           "===================="});
    Hunt();
    EntityPlayer* body = bot->owner;
    const int steps = StepUntil([&] { return Distance(*body, *quarry) < 1.2f; }, 900);
    EXPECT_GT(steps, 0) << "from (" << body->x << ", " << body->y << ")";
    EXPECT_EQ(body->bot->ownInput, body->input) << "it drives its body through its own record";
}

TEST_F(AIBotBehaviour, ClimbsALadderToALedgeAbove) {
    Arena({"==============",
           "=............=",
           "=.......b....=",
           "=...#######T.=",
           "=..........H.=",
           "=..........H.=",
           "=a.........H.=",
           "=============="});
    Hunt();
    EntityPlayer* body = bot->owner;
    body->record->ropes = 0;  // the ladder is the only way up
    bool climbed = false;
    const int steps = StepUntil(
        [&] {
            climbed = climbed || body->climbing;
            return body->y >= quarry->y - 0.1f && Distance(*body, *quarry) < 1.5f;
        },
        1500);
    EXPECT_GT(steps, 0) << "at (" << body->x << ", " << body->y << ")";
    EXPECT_TRUE(climbed);
}

TEST_F(AIBotBehaviour, ClimbsDownALadderFromItsTop) {
    Arena({"====================",
           "=..........a.......=",
           "=#########T#########",
           "=.........H........=",
           "=.........H........=",
           "=.........H....b...=",
           "===================="});
    Hunt();
    EntityPlayer* body = bot->owner;
    bool climbed = false;
    const int steps = StepUntil(
        [&] {
            climbed = climbed || body->climbing;
            return Distance(*body, *quarry) < 1.5f;
        },
        900);
    EXPECT_GT(steps, 0) << "at (" << body->x << ", " << body->y << ")";
    EXPECT_TRUE(climbed) << "down the ladder, not stuck on its top";
}

TEST_F(AIBotBehaviour, ThrowsARopeUpToALedgeItCannotJumpTo) {
    Arena({"==============",
           "=............=",
           "=.....b......=",
           "=...######...=",
           "=............=",
           "=............=",
           "=.a..........=",
           "=============="});
    Hunt();
    EntityPlayer* body = bot->owner;
    body->record->ropes = 2;
    const int thrown = StepUntil([&] { return body->record->ropes < 2; }, 300);
    ASSERT_GT(thrown, 0) << "no rope thrown";
    EXPECT_EQ(body->record->ropes, 1) << "one rope is enough";
    const int steps = StepUntil(
        [&] { return body->y >= quarry->y - 0.1f && Distance(*body, *quarry) < 2.5f; }, 1500);
    EXPECT_GT(steps, 0) << "it climbs up: at (" << body->x << ", " << body->y << ")";
}

// A wide gap over lava on the lava levels: the jump is taken at the ground's
// edge, so that it neither falls short from further back nor strikes a block
// over the edge. Each map's gap is one the body clears with a running jump
// from the edge; before, the bot jumped from the middle of its cell.
TEST_F(AIBotBehaviour, JumpsAWideGapFromTheEdgeAndClearsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
    };
    const Case cases[] = {
        {"four columns of lava, a block over the edge",
         {"====================",
          "=..................=",
          "=..................=",
          "=....#.............=",
          "=a.........b.......=",
          "======....==========",
          "======LLLL==========",
          "===================="}},
        {"three columns of lava and a step up, the plan's jump six columns from the landing",
         {"====================",
          "=..................=",
          "=..................=",
          "=.........b........=",
          "=.a......##########=",
          "======LLL##########=",
          "======LLL##########=",
          "===================="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->Clear();
        list->Clear();
        for (EntityPlayer*& slot : game->players) slot = nullptr;
        game->levelNumber = 13;  // its liquid is lava
        Arena(c.map);
        Hunt();
        EntityPlayer* body = bot->owner;
        const int steps = StepUntil(
            [&] { return body->hitPoints <= 0 || (body->onGround && Distance(*body, *quarry) < 1.5f); }, 600);
        EXPECT_GT(steps, 0) << "at (" << body->x << ", " << body->y << ")";
        EXPECT_GT(body->hitPoints, 0) << "it died at (" << body->x << ", " << body->y << ")";
    }
}

// A spider web lets go only of a body that moves and does not press jump. A
// bot caught in one on its way over a gap (the web hangs from the block above)
// lets go of the button and moves until the web drops it; before, it bobbed
// there pressing jump, or hung still at the end of its path.
TEST_F(AIBotBehaviour, LetsGoOfJumpToGetOutOfASpiderWeb) {
    Arena({"====================",
           "=..................=",
           "=.....#............=",
           "=..................=",
           "=.....a........b...=",
           "=======....=========",
           "=======....=========",
           "===================="});
    Hunt();
    EntityPlayer* body = bot->owner;
    body->record->ropes = 0;
    ASSERT_GT(StepUntil([&] { return bot->waypoint && bot->waypoint->next; }, 60), 0) << "a plan over the gap";
    // Caught on its way: the web under the block, the body held in it.
    body->x = At('a').x;
    body->y = At('a').y + 1.0f;
    body->velocityX = body->velocityY = 0.0f;
    auto* web = static_cast<EntityActive*>(game->CreateEntity(body->x, body->y, TYPE_SPIDERWEB, true));
    ASSERT_NE(web, nullptr);
    web->noGravity = 1;
    web->physicsEnabled = 0;
    list->BuildTileLikeBuckets();
    bool caught = false;
    int heldSteps = 0, longestHold = 0;
    StepUntil(
        [&] {
            const bool held = body->ridingSpiderWeb != 0;
            caught = caught || held;
            heldSteps = held ? heldSteps + 1 : 0;
            longestHold = std::max(longestHold, heldSteps);
            return false;
        },
        600);
    EXPECT_TRUE(caught);
    EXPECT_LT(longestHold, 120) << "it hangs in the web for two seconds or more";
}

TEST_F(AIBotBehaviour, DropsABombBesideAStunnedPlayerAndRunsFromIt) {
    Arena({"====================",
           "=..................=",
           "=..................=",
           "=........ab........=",
           "===================="});
    quarry->stunned = 1;
    quarry->stunTimer = 1000;
    quarry->hitPoints = 99;
    EntityPlayer* body = bot->owner;
    const int32_t bombs = body->record->bombs;
    const int steps = StepUntil([&] { return Created(TYPE_BOMB) > 0; }, 60);
    ASSERT_GT(steps, 0) << "no bomb";
    EXPECT_EQ(body->record->bombs, bombs - 1);
    const EntityActive* bomb = First(TYPE_BOMB);
    ASSERT_NE(bomb, nullptr);
    EXPECT_LT(std::fabs(bomb->x - quarry->x), 2.5f) << "dropped beside the stunned player";
    EXPECT_EQ(bot->mode, BOTMODE_WANDER) << "and it retreats";
    const float bombX = bomb->x;
    StepUntil([&] { return false; }, 100);
    EXPECT_GT(std::fabs(body->x - bombX), 2.5f) << "out of the blast";
}

TEST_F(AIBotBehaviour, TakesAWeaponOffTheFloorAndFiresIt) {
    Arena({"====================",
           "=..................=",
           "=..................=",
           "=a...s..........b..=",
           "===================="});
    EntityActive* gun = Make(At('s').x, At('s').y, TYPE_SHOTGUN);
    ASSERT_NE(gun, nullptr);
    quarry->hitPoints = 99;
    EntityPlayer* body = bot->owner;
    const int picked = StepUntil([&] { return body->heldItem == gun; }, 600);
    ASSERT_GT(picked, 0) << "the bot never took the shotgun; at (" << body->x << ", " << body->y << ")";
    const int fired = StepUntil([&] { return Created(TYPE_SHOTGUN_BLAST) > 0 || quarry->hitPoints < 99; }, 600);
    EXPECT_GT(fired, 0) << "the bot never fired";
}

TEST_F(AIBotBehaviour, RunsFromALitBomb) {
    Arena({"======================",
           "=....................=",
           "=....................=",
           "=b........a..........=",
           "======================"});
    EntityPlayer* body = bot->owner;
    body->heldItem = nullptr;
    auto* bomb = static_cast<EntityItem*>(Make(body->x + 1.3f, body->y, TYPE_BOMB));
    ASSERT_NE(bomb, nullptr);
    bomb->ticks = 20;
    const float bombX = bomb->x;
    StepWorld();
    EXPECT_EQ(bot->mode, BOTMODE_WANDER) << "it flees";
    // Until that bomb goes off (the bot may light one of its own later).
    ASSERT_GT(StepUntil([&] { return Created(TYPE_EXPLOSION) > 0; }, 200), 0) << "the bomb never went off";
    for (int i = 0; i < 5; ++i) StepWorld();
    EXPECT_GT(std::fabs(body->x - bombX), 2.5f) << "it got away from the bomb";
    EXPECT_GT(body->hitPoints, 0);
}

TEST_F(AIBotBehaviour, TheLastOneStandingHoldsItsPlaceOnTheLadderAndPacesOnTheGround) {
    struct Case {
        const char* name;
        bool onLadder;  // the quarry dies while the bot is half way up the ladder
    } const cases[] = {{"on the ladder", true}, {"on the ground", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->Clear();
        level->Clear();
        for (EntityPlayer*& p : game->players) p = nullptr;
        for (PlayerRecord& r : game->playerRecords) r.health = 0;
        Arena({"==============",
               "=............=",
               "=.......b....=",
               "=...#######T.=",
               "=..........H.=",
               "=..........H.=",
               "=..........H.=",
               "=..........H.=",
               "=a.........H.=",
               "=============="});
        Hunt();
        EntityPlayer* body = bot->owner;
        body->record->ropes = 0;  // the ladder is the only way up
        const float ledgeY = quarry->y;
        if (c.onLadder) {
            const int onLadder = StepUntil([&] { return body->climbing && body->y > ledgeY - 3.5f; }, 900);
            ASSERT_GT(onLadder, 0) << "it never climbed: at (" << body->x << ", " << body->y << ")";
        } else {
            StepWorld();
            ASSERT_TRUE(body->onGround);
        }
        // The quarry dies: the bot is the last one standing.
        quarry->hitPoints = 0;
        game->playerRecords[1].health = 0;
        StepWorld();
        EXPECT_EQ(bot->mode, BOTMODE_HOLD) << "it holds at once, wherever it is";
        const float x0 = body->x, y0 = body->y;
        float farthest = 0.0f, lowest = y0;
        StepUntil([&] {
            farthest = std::max(farthest, std::fabs(body->x - x0));
            lowest = std::min(lowest, body->y);
            return false;
        }, 400);
        if (c.onLadder) {
            EXPECT_TRUE(body->climbing) << "it stays on the ladder";
            EXPECT_NEAR(body->y, y0, 0.3f) << "neither up nor down";
        } else {
            EXPECT_FALSE(body->climbing);
            EXPECT_GT(farthest, 0.5f) << "it walks while it holds its place";
            EXPECT_NEAR(lowest, y0, 0.05f) << "on its floor";
        }
    }
}

TEST_F(AIBotBehaviour, GivesUpAnItemItCannotStandBesideAndGoesForThePlayer) {
    // The boomerang lies on the left edge of the block the bot stands on, over
    // a pit: the nearest cell the bot can stand on is its own, from which the
    // item is out of its pick-up reach.
    Arena({"======================",
           "=....................=",
           "=....................=",
           "=....................=",
           "=b.........a.........=",
           "=######....##########=",
           "=####################=",
           "======================"});
    EntityPlayer* body = bot->owner;
    quarry->hitPoints = 99;
    body->heldItem = nullptr;
    const float edge = At('a').x - 0.5f;
    EntityActive* boomerang = Make(edge - 0.115f, At('a').y, TYPE_BOOMERANG);
    ASSERT_NE(boomerang, nullptr);
    boomerang->y = At('a').y - 0.5f + boomerang->hitboxDown;  // resting on the edge
    ASSERT_GT(boomerang->Right(), edge) << "it rests on the block";
    ASSERT_LT(boomerang->x, edge) << "over the pit";
    bot->personality = 1;
    bot->mode = BOTMODE_FETCH_WEAPON;
    bot->needGoal = 1;
    bot->modeTimer = 0;
    // Left alone it would choose the boomerang again at every plan and turn
    // back to it from every other goal; it gives it up and goes for the player.
    const int reached = StepUntil([&] { return Distance(*body, *quarry) < 1.5f; }, 600);
    EXPECT_GT(reached, 0) << "still going for the boomerang at (" << body->x << ", " << body->y << "), mode "
                          << bot->mode;
    EXPECT_NE(body->heldItem, boomerang) << "it never had it";
}

TEST_F(AIBotBehaviour, APickupCollectedOnTheWayToAWeaponMakesItChooseAgainAtOnce) {
    // A bomb bag lies between the bot and the shotgun it fetches.
    Arena({"======================",
           "=....................=",
           "=....................=",
           "=a....g.......s....b.=",
           "======================"});
    EntityActive* bag = Make(At('g').x, At('g').y, TYPE_BOMBBAG);
    ASSERT_NE(bag, nullptr);
    EntityActive* gun = Make(At('s').x, At('s').y, TYPE_SHOTGUN);
    ASSERT_NE(gun, nullptr);
    quarry->hitPoints = 99;
    EntityPlayer* body = bot->owner;
    // It holds a rock, so it walks over the bag (which it collects as it
    // touches it) rather than stopping to pick it up.
    EntityActive* rock = Make(At('a').x, At('a').y, TYPE_ROCK);
    ASSERT_NE(rock, nullptr);
    ASSERT_GT(StepUntil([&] { return body->heldItem == rock; }, 100), 0) << "the bot never took the rock";
    // The bag settles before the bot sets off.
    ASSERT_GT(StepUntil([&] { return bag->expired != 0; }, 200), 0) << "the bag never settled";
    bot->personality = 1;
    bot->mode = BOTMODE_FETCH_WEAPON;
    bot->modeTimer = 100000;  // left alone it would fetch for a long while
    bot->needGoal = 1;
    bot->repathCountdown = 0;
    const int32_t bombs = body->record->bombs;
    const int collected = StepUntil([&] { return body->record->bombs > bombs; }, 600);
    ASSERT_GT(collected, 0) << "the bot never took the bag; at (" << body->x << ", " << body->y << ")";
    EXPECT_EQ(body->record->bombs, bombs + 3);
    // The next think step chooses a mode afresh: a new timer, not the long one.
    StepWorld();
    EXPECT_LT(bot->modeTimer, 1000) << "mode " << bot->mode;
}

}  // namespace
// clang-format on
