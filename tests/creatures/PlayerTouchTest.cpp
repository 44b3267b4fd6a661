// What touching does to a player and what a player does to what it touches:
// treasure and pickups, flying objects and who they may hurt, stomps and
// monster contact, the ghost, springs and the kapala.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/AIBot.h"
#include "creatures/EntityMonster.h"
#include "engine/TextureRecord.h"
#include "tests/creatures/PlayerWorld.h"

namespace {

// The player's cell is on the open row just above the floor, with eight free cells to his left and
// nine to his right, so bodies placed a fraction of a tile to either side of him meet no wall.
const std::vector<std::string> kTouchRoom = {
    "====================", "=..................=", "=..................=", "=..................=",
    "=..................=", "=........a.........=", "====================",
};

// Shared base of the plain tests and of the parameterized fixtures below. Tests either run whole
// steps with StepWorld, or run the collision pass and touch pairs alone when movement in between
// would blur the result.
class PlayerTouch : public PlayerWorld {
protected:
    // Loads the room afresh and lets the new player stand for three steps without input, so that
    // he has come to rest before a test places anything on him. He starts with 4 health, 4 bombs
    // and 4 ropes, the numbers the expectations below count from. A test that calls this in a loop
    // has to empty the level and the entity list between rounds.
    EntityPlayer* Ready() {
        Load(kTouchRoom, 0, 40);
        EntityPlayer* p = Spawn(At('a').x, At('a').y);
        Play(".*3");
        return p;
    }
};

TEST_F(PlayerTouch, TreasureIsCollectedOnceItMayBeAndCountsForTheRunTheLevelAndTheGame) {
    EntityPlayer* p = Ready();
    EntityActive* gem = Make(p->x, p->y, TYPE_GEM_1600);
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(gem->isTreasure) << "the factory makes a gem treasure";
    ASSERT_EQ(gem->kind, KIND_ITEM);
    // Stage 2 with expired at 0 puts the gem in the state where a touch does not yet collect it,
    // which the first step below shows by leaving the money at 0.
    static_cast<EntityItem*>(gem)->stage = 2;  // as a gem thrown out of a pot settles
    gem->expired = 0;
    gem->value = 1600;
    // Without speed the gem stays on the player while it waits to become collectable.
    gem->velocityX = gem->velocityY = 0.0f;
    StepWorld();
    EXPECT_EQ(game->money, 0) << "not yet collectable";
    ListenAgain();
    // The exact step of collection is left open: the loop ends as soon as money arrives and gives
    // up after four steps, so a gem that never becomes collectable fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 4 && game->money == 0; ++i) StepWorld();
    EXPECT_EQ(game->money, 1600);
    EXPECT_EQ(p->record->runMoney, 1600);
    EXPECT_EQ(p->record->levelMoney, 1600);
    ASSERT_EQ(p->record->levelLootCount, 1);
    EXPECT_EQ(p->record->levelLoot[0], TYPE_GEM_1600);
    EXPECT_TRUE(Heard("gem4.wav"));
    // Created skips entities marked for removal, so this holds whether the gem has already left
    // the list or is only marked.
    EXPECT_EQ(Created(TYPE_GEM_1600), 0);
    StepWorld();
    EXPECT_EQ(game->money, 1600) << "collected once";
}

// One row of the pickup table: the type to touch and what the record must hold afterwards. Bombs
// and ropes are totals, not gains: a bomb bag adds 3 to the starting 4 and gives 7, a bomb box
// adds 12 and gives 16.
struct PickupCase {
    int32_t type;
    uint8_t PlayerRecord::*flag;  // null: a supply
    int32_t bombs, ropes;         // the record's supplies afterwards (4 and 4 before)
};

class PlayerPickups : public PlayerTouch, public testing::WithParamInterface<PickupCase> {};

TEST_P(PlayerPickups, APickupGoesIntoTheRecordAndIsGone) {
    const PickupCase& c = GetParam();
    EntityPlayer* p = Ready();
    EntityActive* item = Make(p->x, p->y, c.type);
    ASSERT_NE(item, nullptr);
    // A bundle carries its own amounts, bombs in counterA and ropes in counterB. With 2 and 5 the
    // record goes from 4 and 4 to 6 and 9, as the bundle's row expects.
    if (c.type == TYPE_SUPPLY_BUNDLE) {
        item->counterA = 2;
        item->counterB = 5;
    }
    // Made with no settle count, a pile may be collected from its first update on.
    StepWorld();
    StepWorld();
    EXPECT_EQ(p->record->bombs, c.bombs);
    EXPECT_EQ(p->record->ropes, c.ropes);
    // Supply rows have a null member pointer, and reading the record through it would be undefined
    // behaviour, so the flag is checked just for the rows that name one.
    if (c.flag) {
        EXPECT_EQ(p->record->*c.flag, 1);
    }
    EXPECT_EQ(Created(c.type), 0) << "taken from the world";
}

// Each test is named by its type number. GoogleTest refuses duplicate names, so a type can have
// one row here.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPickups,
    testing::Values(PickupCase{TYPE_BOMBBAG, nullptr, 7, 4}, PickupCase{TYPE_BOMBBOX, nullptr, 16, 4},
                    PickupCase{TYPE_ROPEPILE, nullptr, 4, 7}, PickupCase{TYPE_SUPPLY_BUNDLE, nullptr, 6, 9},
                    PickupCase{TYPE_SPECTACLES, &PlayerRecord::spectacles, 4, 4},
                    PickupCase{TYPE_CLIMBINGGLOVES, &PlayerRecord::climbingGloves, 4, 4},
                    PickupCase{TYPE_PITCHERSMITT, &PlayerRecord::pitchersMitt, 4, 4},
                    PickupCase{TYPE_SPRINGSHOES, &PlayerRecord::springShoes, 4, 4},
                    PickupCase{TYPE_SPIKESHOES, &PlayerRecord::spikeShoes, 4, 4},
                    PickupCase{TYPE_PASTE, &PlayerRecord::paste, 4, 4},
                    PickupCase{TYPE_COMPASS, &PlayerRecord::compass, 4, 4},
                    PickupCase{TYPE_CRYSKNIFE, &PlayerRecord::crysknife, 4, 4},
                    PickupCase{TYPE_PARACHUTE, &PlayerRecord::parachute, 4, 4},
                    PickupCase{TYPE_KAPALA, &PlayerRecord::kapala, 4, 4},
                    PickupCase{TYPE_UDJATEYE, &PlayerRecord::udjatEye, 4, 4},
                    PickupCase{TYPE_ANKH, &PlayerRecord::ankh, 4, 4},
                    PickupCase{TYPE_HEDJET, &PlayerRecord::hedjet, 4, 4},
                    PickupCase{TYPE_VLADSAMULET, &PlayerRecord::vladsAmulet, 4, 4}),
    [](const testing::TestParamInfo<PickupCase>& info) { return std::to_string(info.param.type); });

// Calls CollectPickup directly, without stepping the world, so each answer can be tied to the one
// condition changed just before it.
TEST_F(PlayerTouch, PickupsAreRefusedWhileSettlingForSaleOrForAHiredHand) {
    EntityPlayer* p = Ready();
    for (int32_t type : {TYPE_ROPEPILE, TYPE_BOMBBAG, TYPE_BOMBBOX}) {
        EntityActive* pile = Make(p->x, p->y, type);
        pile->expired = 0;
        EXPECT_FALSE(p->CollectPickup(pile)) << "a settling pile of type " << type;
        pile->pendingRemoval = 1;
    }
    EntityActive* bag = Make(p->x, p->y, TYPE_BOMBBAG);
    // The bag is made settled first, so that being for sale is the one reason left to refuse it.
    bag->expired = 1;
    bag->forSale = 1;
    EXPECT_FALSE(p->CollectPickup(bag)) << "goods for sale";
    bag->forSale = 0;
    // The bag is free and settled by now, so the refusal comes from the player having a bot. The
    // arena mark and the deathmatch state together then turn the same call into a success, and the
    // bombs go from 4 to 7.
    p->bot = new AIBot(p);
    EXPECT_FALSE(p->CollectPickup(bag)) << "a hired hand outside the deathmatch";
    p->bot->arena = 1;
    game->state = STATE_DEATHMATCH;
    EXPECT_TRUE(p->CollectPickup(bag)) << "a deathmatch computer player";
    EXPECT_EQ(p->record->bombs, 7);
    EXPECT_FALSE(p->CollectPickup(bag)) << "already taken";
    EXPECT_FALSE(p->CollectPickup(Make(p->x, p->y, TYPE_BONE))) << "not a pickup";
    game->state = STATE_PLAYING;
}

// The second book is still accepted, so it is the portal count staying at 2, instead of reaching
// 4, that shows the pair is opened once. No step runs in between, so portals cannot come or go by
// themselves.
TEST_F(PlayerTouch, ASecondBookOfTheDeadOpensNoSecondPairOfPortals) {
    EntityPlayer* p = Ready();
    EXPECT_TRUE(p->CollectPickup(Make(p->x, p->y, TYPE_BOOKOFDEAD)));
    EXPECT_EQ(Created(TYPE_SUMMONING_PORTAL), 2);
    EXPECT_EQ(game->anubisPortalPending, 1);
    EXPECT_EQ(std::wstring(game->userInterface->messageLine1), Text(L"IDS_ANUBIS_WARNING"));
    EXPECT_TRUE(p->CollectPickup(Make(p->x, p->y, TYPE_BOOKOFDEAD)));
    EXPECT_EQ(Created(TYPE_SUMMONING_PORTAL), 2);
}

// One row about who may be hit by a flying object. The player under test has index 0, so credited
// 0 means his own throw, 1 another player's, and kNoPlayer nobody's.
struct FlyingCase {
    const char* name;
    int32_t credited;  // the player the object is credited to
    bool grabReady;
    bool hurts;
};

class PlayerFlyingObjects : public PlayerTouch, public testing::WithParamInterface<FlyingCase> {};

TEST_P(PlayerFlyingObjects, AThrownObjectHurtsItsThrowerOnlyOnceItIsGrabReady) {
    const FlyingCase& c = GetParam();
    EntityPlayer* p = Ready();
    // The bone starts 0.3 to the left and flies right at 0.3 a step without gravity, so it meets
    // the player within the single step that is run.
    EntityActive* bone = Make(p->x - 0.3f, p->y, TYPE_BONE);
    bone->velocityX = 0.3f;
    bone->velocityY = 0.0f;
    bone->noGravity = 1;
    bone->creditedPlayer = c.credited;
    bone->throwCooldownDone = c.grabReady ? 1 : 0;
    // The cooldown and its done mark are set to agree. Twenty steps are far more than the one
    // played, so a bone that is not ready cannot become ready during the test.
    bone->throwCooldown = c.grabReady ? 0 : 20;
    bone->contactDamage = 1;
    StepWorld();
    // The bone's contact damage is 1, so a hit takes the player from 4 to 3.
    EXPECT_EQ(p->hitPoints, c.hurts ? 3 : 4);
    if (c.hurts) {
        EXPECT_EQ(p->canHit, 0) << "not hittable for a while";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerFlyingObjects,
                         testing::Values(FlyingCase{"ownNotReady", 0, false, false},
                                         FlyingCase{"ownReady", 0, true, true},
                                         FlyingCase{"othersNotReady", 1, false, true},
                                         FlyingCase{"nobodys", kNoPlayer, true, true}),
                         [](const testing::TestParamInfo<FlyingCase>& info) { return info.param.name; });

// One row of the bounce table; bounce is the upward speed expected after the stomp. Spring shoes
// multiply it by 1.25 in both pairs of rows: 0.16 becomes 0.2, and with jump 0.22 becomes 0.275.
struct StompCase {
    const char* name;
    const char* control;
    bool springShoes;
    float bounce;
};

class PlayerStomps : public PlayerTouch, public testing::WithParamInterface<StompCase> {};

TEST_P(PlayerStomps, StompingAMonsterBouncesByTheJumpButtonAndTheShoes) {
    const StompCase& c = GetParam();
    EntityPlayer* p = Ready();
    p->record->springShoes = c.springShoes ? 1 : 0;
    auto* snake = static_cast<EntityActive*>(game->CreateEntity(p->x, p->y, TYPE_SNAKE, true));
    ASSERT_NE(snake, nullptr);
    const int32_t hp = snake->hitPoints;
    // Lifts the player 0.4 above the snake, falling and off the ground, so that the touch counts
    // as a stomp and not as a side contact.
    p->y = snake->y + 0.4f;
    p->velocityY = -0.2f;
    p->onGround = 0;
    // An empty set of controls goes in first, so the row's control does not mix with input left
    // from earlier steps.
    ApplyPlayerScriptStep({}, *game->inputManager, *p->input);
    std::vector<PlayerScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParsePlayerScript(c.control, steps, error));
    // The first parsed step alone is applied, so a row's control must be a single step without a
    // repeat count.
    ApplyPlayerScriptStep(steps[0], *game->inputManager, *p->input);
    // The collision pass is prepared after the player was moved, so it sees his new place.
    // UpdateAll is left out, so gravity and the snake's own movement cannot change the speeds
    // before the touch. The bounce is therefore read from savedVelocityY.
    list->PrepareCollisionPass();
    list->RunTouchPairs();
    EXPECT_NEAR(p->savedVelocityY, c.bounce, 1e-5f);
    EXPECT_EQ(snake->creditedPlayer, 0);
    EXPECT_LT(snake->hitPoints, hp) << "a snake is hurt by a stomp";
    EXPECT_FLOAT_EQ(p->fallDistance, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerStomps,
                         testing::Values(StompCase{"plain", ".", false, 0.16f},
                                         StompCase{"jumpHeld", "J", false, 0.22f},
                                         StompCase{"springShoes", ".", true, 0.2f},
                                         StompCase{"springShoesJump", "J", true, 0.275f}),
                         [](const testing::TestParamInfo<StompCase>& info) { return info.param.name; });

TEST_F(PlayerTouch, SpikeShoesAndALongFallMakeAStompHurtMore) {
    struct Case {
        bool spikeShoes;
        float fallen;
        int32_t damage;
    };
    for (const Case& c : {Case{false, 0.0f, 1}, Case{true, 0.0f, 3}, Case{false, 6.3f, 99}}) {
        EntityPlayer* p = Ready();
        // Written in both directions because the player record outlives the body: Spawn resets
        // health, bombs and ropes but not the shoes, so the spiked round would otherwise carry
        // over into the long-fall round.
        p->record->spikeShoes = c.spikeShoes ? 1 : 0;
        auto* snake = static_cast<EntityActive*>(game->CreateEntity(p->x, p->y, TYPE_SNAKE, true));
        // High enough that even the 99 of the long fall leaves the snake alive at 101, so the
        // exact damage can be read in each round.
        snake->hitPoints = 200;
        snake->vulnerable = 1;
        p->y = snake->y + 0.4f;
        p->velocityY = -0.2f;
        p->fallDistance = c.fallen;
        p->onGround = 0;
        list->PrepareCollisionPass();
        list->RunTouchPairs();
        EXPECT_EQ(snake->hitPoints, 200 - c.damage);
        // Empties the world for the next round and drops the game's pointer to the body that went
        // with it, before Ready spawns another.
        level->Clear();
        list->Clear();
        game->players[0] = nullptr;
    }
}

// One row of monster contact. The last field is the player's hit points after the touch, from 4
// before it.
struct ShieldCase {
    const char* name;
    bool shield;
    bool facingMonster;
    int32_t hitPoints;
};

class PlayerContact : public PlayerTouch, public testing::WithParamInterface<ShieldCase> {};

TEST_P(PlayerContact, AMonsterTouchHurtsUnlessAShieldFacesIt) {
    const ShieldCase& c = GetParam();
    EntityPlayer* p = Ready();
    auto* snake = static_cast<EntityActive*>(game->CreateEntity(p->x + 0.4f, p->y, TYPE_SNAKE, true));
    ASSERT_NE(snake, nullptr);
    snake->contactDamage = 1;
    // The snake stands to the player's right, so facing right is facing the monster.
    p->facingLeft = c.facingMonster ? 0 : 1;
    if (c.shield) {
        EntityActive* shield = Make(p->x, p->y, TYPE_SHIELD);
        // Holding is a link in both directions: the item names its holder and the player names the
        // item.
        shield->holder = p;
        p->heldItem = shield;
    }
    list->PrepareCollisionPass();
    list->RunTouchPairs();
    EXPECT_EQ(p->hitPoints, c.hitPoints);
    // Just the rows where he was hurt expect a knock; the snake is on his right, so the push is to
    // the left, a negative speed.
    if (c.hitPoints < 4) {
        EXPECT_LT(p->savedVelocityX, 0.0f) << "knocked away from the monster";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerContact,
                         testing::Values(ShieldCase{"noShield", false, true, 3},
                                         ShieldCase{"shieldTowardIt", true, true, 4},
                                         ShieldCase{"shieldAway", true, false, 3}),
                         [](const testing::TestParamInfo<ShieldCase>& info) { return info.param.name; });

// The yeti, the hawk man and the shopkeeper start their toss on a stunned
// player too.
TEST_F(PlayerTouch, TheTossersStartTheirTossOnAStunnedPlayerToo) {
    for (int32_t type : {TYPE_YETI, TYPE_HAWKMAN, TYPE_SHOPKEEPER}) {
        {
            EntityPlayer* p = Ready();
            p->stunned = 1;
            auto* m = static_cast<EntityActive*>(game->CreateEntity(p->x + 0.4f, p->y, type, true));
            ASSERT_NE(m, nullptr);
            // The creature starts awake and in state 0, so the state 6 expected below can come
            // from the touch alone.
            m->stunned = 0;
            m->aiState = 0;
            if (type == TYPE_SHOPKEEPER) {
                // A calm shopkeeper is born harmless and lets shoppers be; an
                // angry one is not.
                EXPECT_TRUE(m->harmless);
                list->PrepareCollisionPass();
                list->RunTouchPairs();
                EXPECT_EQ(m->aiState, 0);
                // The first pass showed that a harmless shopkeeper stays in state 0 on contact.
                // Clearing the mark by hand stands in for his anger, and the pass below, shared
                // with the other two types, must then start the toss.
                m->harmless = 0;
            }
            list->PrepareCollisionPass();
            list->RunTouchPairs();
            EXPECT_EQ(m->aiState, 6) << "type " << type;
            level->Clear();
            list->Clear();
            game->players[0] = nullptr;
        }
    }
}

TEST_F(PlayerTouch, TheGhostTakesThePlayerAtOnce) {
    EntityPlayer* p = Ready();
    Entity* ghost = game->CreateEntity(p->x, p->y, TYPE_GHOST, true);
    ASSERT_NE(ghost, nullptr);
    // Given a value beforehand so that its return to 0 below shows the ghost's touch clearing it.
    p->record->heldItemType = TYPE_MATTOCK;
    list->PrepareCollisionPass();
    list->RunTouchPairs();
    EXPECT_EQ(p->hitPoints, 0);
    // The touch marks the player but does not delete him. Removal belongs to a full StepWorld,
    // which is not run here, so his fields can still be read.
    EXPECT_EQ(p->pendingRemoval, 1);
    EXPECT_EQ(p->record->heldItemType, 0);
    EXPECT_EQ(game->deathCause, 1017);
}

TEST_F(PlayerTouch, ASpringThrowsAStandingPlayerUp) {
    EntityPlayer* p = Ready();
    // Placed 0.3 below the player's centre, so the two overlap while he is standing at rest.
    EntityActive* spring = Make(p->x, p->y - 0.3f, TYPE_SPRING);
    ASSERT_NE(spring, nullptr);
    ListenAgain();
    list->PrepareCollisionPass();
    list->RunTouchPairs();
    EXPECT_NEAR(p->savedVelocityY, 0.3f, 1e-6f);
    EXPECT_EQ(p->onGround, 0);
    EXPECT_TRUE(Heard("spring.wav"));
}

TEST_F(PlayerTouch, EightDropsOfBloodInTheKapalaGiveAHeart) {
    EntityPlayer* p = Ready();
    p->record->kapala = 1;
    for (int n = 0; n < 8; ++n) {
        auto* drop = static_cast<EntityItem*>(Make(p->x, p->y, TYPE_BLOOD));
        ASSERT_NE(drop, nullptr);
        drop->ticks = 6;
        // The touch is handed over directly, so each drop counts once. The eighth empties the
        // count back to 0 and raises health from 4 to 5, in the body and in the record alike.
        p->OnTouch(drop);
        EXPECT_EQ(drop->pendingRemoval, 1);
    }
    EXPECT_EQ(p->record->kapalaBlood, 0);
    EXPECT_EQ(p->hitPoints, 5);
    EXPECT_EQ(p->record->health, 5);
}

// What each creature of the walking, leaping, swimming, undead, thieving and
// rescue families does to a player standing beside it, through the touch pass.
enum class TouchDoes { Nothing, Hurts, Burns, Rides, Swallows };

// One row per creature. Leaving out the last field keeps the state the factory gave it; the
// piranha and skeleton rows set their own.
struct FamilyTouchCase {
    const char* name;
    int32_t type;
    TouchDoes does;
    int32_t aiState = -1;  // set before the touch when not -1
};

class PlayerFamilyTouch : public PlayerTouch, public testing::WithParamInterface<FamilyTouchCase> {};

TEST_P(PlayerFamilyTouch, WhatTheCreatureDoesToAPlayerItTouches) {
    const FamilyTouchCase& c = GetParam();
    EntityPlayer* p = Ready();
    // The cast is not checked at run time, so a type added to the table must be one the factory
    // builds as an EntityMonster. The creature stands 0.4 to the player's right, which the
    // knockback and facing checks rely on.
    auto* m = static_cast<EntityMonster*>(game->CreateEntity(p->x + 0.4f, p->y, c.type, true));
    ASSERT_NE(m, nullptr);
    m->hanging = 0;
    if (c.aiState >= 0) m->aiState = c.aiState;
    // Read before the touch, so the expected loss is the damage the creature brought into it.
    const int32_t damage = m->contactDamage;
    list->PrepareCollisionPass();
    list->RunTouchPairs();
    switch (c.does) {
        case TouchDoes::Nothing:
            EXPECT_EQ(p->hitPoints, 4);
            EXPECT_EQ(m->attachedTo, nullptr);
            break;
        case TouchDoes::Hurts:
        case TouchDoes::Burns:
            // With a damage of 0 the next check would pass without any hit, so the row stops here.
            // Damage of 4 or more is expected to end at 0 hit points, not below.
            ASSERT_GE(damage, 1);
            EXPECT_EQ(p->hitPoints, std::max(0, 4 - damage));
            EXPECT_EQ(p->flinchTimer, 40);
            EXPECT_LT(p->savedVelocityX, 0.0f) << "knocked away from the creature on his right";
            // Compares two truths, so it tests both kinds of row: a burning creature must set the
            // timer to at least 100, and one that merely hurts must leave it lower.
            EXPECT_EQ(p->burnTimer >= 100, c.does == TouchDoes::Burns);
            if (c.type != TYPE_PIRANHA) {
                EXPECT_TRUE(m->facingLeft) << "it turns to face him";
            }
            break;
        case TouchDoes::Rides:
            EXPECT_EQ(p->hitPoints, 4) << "a rider robs or knocks down later, it does not bite";
            EXPECT_EQ(m->attachedTo, p);
            EXPECT_GE(m->counterA, 50);
            EXPECT_LE(m->counterA, 100);
            // The texture can be looked at just when the world has a texture manager; without one
            // this check is skipped and the rest of the row still counts.
            if (c.type == TYPE_SUCCUBUS && game->textureManager) {
                ASSERT_NE(m->texture, nullptr);
                EXPECT_EQ(m->texture->id, 426) << "her true form shows";
            }
            break;
        case TouchDoes::Swallows:
            EXPECT_TRUE(p->pendingRemoval);
            EXPECT_EQ(p->hitPoints, 0);
            // The cause of death recorded is the creature's own type number.
            EXPECT_EQ(game->deathCause, TYPE_MANTRAP);
            EXPECT_EQ(m->aiState, 5);
            break;
    }
    // Comes on top of the Hurts checks above: the row starts the piranha in state 5, and the bite
    // must move it to state 4 with 60 in counterA.
    if (c.type == TYPE_PIRANHA && c.aiState == 5) {
        EXPECT_EQ(m->aiState, 4) << "after a bite a chasing piranha swims off slowly";
        EXPECT_EQ(m->counterA, 60);
    }
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Families, PlayerFamilyTouch,
    testing::Values(FamilyTouchCase{"Critter1063", TYPE_CRITTER_1063, TouchDoes::Nothing},
                    FamilyTouchCase{"Critter1068", TYPE_CRITTER_1068, TouchDoes::Nothing},
                    FamilyTouchCase{"Penguin", TYPE_PENGUIN, TouchDoes::Nothing},
                    FamilyTouchCase{"Alien", TYPE_ALIEN, TouchDoes::Hurts},
                    FamilyTouchCase{"AlienTank", TYPE_ALIENTANK, TouchDoes::Hurts},
                    FamilyTouchCase{"Mammoth", TYPE_MAMMOTH, TouchDoes::Hurts},
                    FamilyTouchCase{"Frog", TYPE_FROG, TouchDoes::Hurts},
                    FamilyTouchCase{"FireFrog", TYPE_FIREFROG, TouchDoes::Hurts},
                    FamilyTouchCase{"GiantFrog", TYPE_GIANTFROG, TouchDoes::Hurts},
                    FamilyTouchCase{"Critter1059", TYPE_CRITTER_1059, TouchDoes::Nothing},
                    FamilyTouchCase{"Critter1061", TYPE_CRITTER_1061, TouchDoes::Nothing},
                    FamilyTouchCase{"Critter1067", TYPE_CRITTER_1067, TouchDoes::Nothing},
                    FamilyTouchCase{"Jiangshi", TYPE_JIANGSHI, TouchDoes::Hurts},
                    FamilyTouchCase{"Spider", TYPE_SPIDER, TouchDoes::Hurts},
                    FamilyTouchCase{"HangSpider", TYPE_HANGSPIDER, TouchDoes::Hurts},
                    FamilyTouchCase{"GiantSpider", TYPE_GIANTSPIDER, TouchDoes::Hurts},
                    FamilyTouchCase{"PiranhaChasing", TYPE_PIRANHA, TouchDoes::Hurts, 5},
                    FamilyTouchCase{"Jaws", TYPE_JAWS, TouchDoes::Hurts},
                    FamilyTouchCase{"SkeletonBones", TYPE_SKELETON, TouchDoes::Hurts, 0},
                    FamilyTouchCase{"Mummy", TYPE_MUMMY, TouchDoes::Hurts},
                    FamilyTouchCase{"Vampire", TYPE_VAMPIRE, TouchDoes::Hurts},
                    FamilyTouchCase{"Vlad", TYPE_VLAD, TouchDoes::Hurts},
                    FamilyTouchCase{"MagmaMan", TYPE_MAGMAMAN, TouchDoes::Burns},
                    FamilyTouchCase{"Devil", TYPE_DEVIL, TouchDoes::Hurts},
                    FamilyTouchCase{"Monkey", TYPE_MONKEY, TouchDoes::Rides},
                    FamilyTouchCase{"Mantrap", TYPE_MANTRAP, TouchDoes::Swallows},
                    FamilyTouchCase{"Damsel", TYPE_DAMSEL, TouchDoes::Nothing},
                    FamilyTouchCase{"Succubus", TYPE_SUCCUBUS, TouchDoes::Rides}),
    [](const testing::TestParamInfo<FamilyTouchCase>& info) { return std::string(info.param.name); });

}  // namespace
