/*
 * Checks the entity list: adding, removing, sorting, and the pass that buckets entities, lets
 * overlapping pairs touch and then updates them. Spawned entities write each call they receive
 * into a shared log under their own name, and most tests compare that log or the list's slots. A
 * step is PrepareCollisionPass followed by UpdateAll, while marked entities leave only later, in
 * RemoveMarked or RemoveMarkedAndSort. Each entity's listIndex has to match its slot through all
 * of this. The rest covers what the pass does for players and shops, and queries by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "creatures/AIBot.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "interface/UserInterface.h"
#include "tests/game/EntityTestWorld.h"

namespace {

using entity_test::CallLog;
using entity_test::Item;
using entity_test::Monster;
using entity_test::Only;
using entity_test::Player;
using entity_test::World;

class EntityListTest : public World {
protected:
    // Entities that stay put: the pass order is all these tests look at.
    template <typename T>
    T* Still(float x, float y, const std::string& name) {
        T* e = Spawn<T>(x, y, name);
        e->physicsEnabled = 0;
        e->collidesWithLevel = 0;
        return e;
    }
    // The order matters: the first call fills the buckets and saves the players' velocities, and
    // the second reads both.
    void Pass() {
        list->PrepareCollisionPass();
        list->UpdateAll();
    }
};

TEST_F(EntityListTest, AddAppendsAndListsLightSources) {
    auto* a = Still<Item>(1, 1, "a");
    auto* b = Still<Item>(2, 1, "b");
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(a->listIndex, 0);
    EXPECT_EQ(b->listIndex, 1);
    // EntityActive starts as a light source; the stand-in item keeps it.
    EXPECT_EQ(list->lightCount, a->castsLight + b->castsLight);
    // An entity that was no light source has no light entry to remove. After this line neither
    // kind has one, so the next call has to return false.
    EXPECT_TRUE(list->RemoveLight(a) || !a->castsLight);
    EXPECT_FALSE(list->RemoveLight(a));
}

TEST_F(EntityListTest, The1281stEntityIsFatal) {
    for (int i = 0; i < kEntityListCapacity; ++i) list->Add(new EntityItem(10, 60));
    EXPECT_EQ(list->count, 1280);
    auto* extra = new EntityItem(10, 60);
    // The error hook of the tests throws where the game would stop, which lets the test look at
    // the list afterwards.
    try {
        list->Add(extra);
        FAIL() << "no fatal error";
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(e.message, "Error entity overflow.");
    }
    EXPECT_EQ(list->count, 1280);
    // The failed Add did not take the entity over, so it still belongs to the test.
    delete extra;
}

TEST_F(EntityListTest, RemovingMovesTheLastEntryIntoTheFreedSlot) {
    std::vector<Item*> items;
    for (int i = 0; i < 10; ++i) items.push_back(Still<Item>(1.0f + i, 60, "e" + std::to_string(i)));
    EXPECT_TRUE(list->Remove(items[5]));
    EXPECT_EQ(list->count, 9);
    // Entry 9 fills the hole at 5 and its old slot is cleared, so removal costs one move and does
    // not keep the order.
    EXPECT_EQ(list->entities[5], items[9]);
    EXPECT_EQ(items[9]->listIndex, 5);
    EXPECT_EQ(list->entities[9], nullptr);
    for (int i = 0; i < list->count; ++i) EXPECT_EQ(list->entities[i]->listIndex, i);

    // The last one leaves no hole, and the only one leaves an empty list.
    EXPECT_TRUE(list->Remove(items[8]));
    // items[8] was the last entry of nine, so nothing had to move.
    EXPECT_EQ(list->count, 8);
    list->Clear();
    auto* only = Still<Item>(1, 1, "only");
    EXPECT_TRUE(list->Remove(only));
    EXPECT_EQ(list->count, 0);
}

TEST_F(EntityListTest, RemoveOfAnEntityNotInItsSlotDeletesNothing) {
    auto* a = Still<Item>(1, 1, "a");
    EntityItem stray(2, 2);
    // Remove compares the pointer in the slot as well as the index. Trusting the index alone would
    // delete a in place of the stray.
    stray.listIndex = 0;  // names a's slot
    EXPECT_FALSE(list->Remove(&stray));
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(list->entities[0], a);
}

TEST_F(EntityListTest, MarkedEntitiesGoAfterTheHandlerWithDieForAllButMonsters) {
    auto* item = Still<Item>(1, 60, "item");
    auto* monster = Still<Monster>(2, 60, "monster");
    auto* player = Still<Player>(3, 60, "player");
    for (int i = 0; i < 3; ++i) Still<Item>(5.0f + i, 60, "keep");
    item->pendingRemoval = monster->pendingRemoval = player->pendingRemoval = 1;
    Pass();
    EXPECT_EQ(list->count, 6);  // still listed through the whole step
    // Leaves only the calls made by the removal itself in the log.
    log.clear();
    list->RemoveMarkedAndSort();
    EXPECT_EQ(list->count, 3);
    // The monster is deleted like the other two, but without a call to die.
    EXPECT_EQ(Only(log, "die"), (CallLog{"item:die", "player:die"}));
    EXPECT_EQ(Only(log, "delete").size(), 3u);
    EXPECT_EQ(static_cast<Item*>(list->entities[0])->name, "keep");
    EXPECT_EQ(game->particleSystem, nullptr);
}

TEST_F(EntityListTest, EntryMovedIntoAFreedSlotWaitsForTheNextRemoval) {
    auto* first = Still<Item>(1, 60, "first");
    Still<Item>(2, 60, "middle");
    auto* last = Still<Item>(3, 60, "last");
    first->pendingRemoval = last->pendingRemoval = 1;
    // Slot 0 is freed and the last entry moves into it, but the scan goes on to slot 1. A marked
    // entity can therefore outlive one removal, and code that walks the list has to expect marked
    // entries.
    list->RemoveMarked();
    // "last" moved into slot 0 and was not looked at again in this scan.
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->entities[0], last);
    list->RemoveMarked();
    EXPECT_EQ(list->count, 1);
}

// Removal has to clear each pointer to the entity that others hold, since it is deleted right
// after. The links set up here cover holding, partners, attachment, shooters, hanging, a bot's
// target, the camera and its light.
TEST_F(EntityListTest, RemovalForgetsEveryReference) {
    auto* player = Still<Player>(1, 60, "player");
    auto* item = Still<Item>(2, 60, "item");
    auto* other = Still<Item>(3, 60, "other");
    auto* monster = Still<Monster>(4, 60, "monster");
    auto* bot = new AIBot(player);  // the player owns it
    player->bot = bot;
    bot->target = item;
    player->heldItem = item;
    item->holder = player;
    other->partner = item;
    other->attachedTo = item;
    other->shooter = item;
    player->hangEntity = item;
    player->hanging = 1;
    camera->target = item;
    game->cameraLight = item;
    EXPECT_TRUE(list->Remove(item));
    EXPECT_EQ(player->heldItem, nullptr);
    EXPECT_EQ(other->partner, nullptr);
    EXPECT_EQ(other->attachedTo, nullptr);
    EXPECT_EQ(other->shooter, nullptr);
    EXPECT_EQ(player->hangEntity, nullptr);
    // The flag goes together with hangEntity, so that no player is left hanging from nothing.
    EXPECT_EQ(player->hanging, 0);
    EXPECT_EQ(bot->target, nullptr);
    EXPECT_EQ(camera->target, nullptr);
    EXPECT_EQ(game->cameraLight, nullptr);

    monster->target = player;
    monster->heldItem = other;
    other->holder = monster;
    // This also deletes the bot, so bot must not be used below.
    EXPECT_TRUE(list->Remove(player));
    EXPECT_EQ(monster->target, nullptr);
    EXPECT_TRUE(list->Remove(monster));
    EXPECT_EQ(other->holder, nullptr);  // let go by its holder
}

TEST_F(EntityListTest, DepthOrderIsRestoredAndAnOrderedListIsLeftAlone) {
    const float depths[] = {3.0f, 1.0f, 2.0f, 1.0f, 0.5f};
    std::vector<Item*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Still<Item>(1.0f + i, 60, "d" + std::to_string(i)));
        items.back()->depth = depths[i];
    }
    // Two entries share depth 1.0, so the loop checks only that depths never decrease and not
    // which of the two comes first.
    list->RemoveMarkedAndSort();
    for (int i = 0; i < list->count; ++i) {
        EXPECT_EQ(list->entities[i]->listIndex, i);
        if (i) {
            EXPECT_LE(list->entities[i - 1]->depth, list->entities[i]->depth);
        }
    }
    // Equal depths in an ordered list keep their places.
    list->Clear();
    std::vector<Item*> ordered;
    for (int i = 0; i < 4; ++i) {
        ordered.push_back(Still<Item>(1.0f + i, 60, "o" + std::to_string(i)));
        ordered.back()->depth = i < 2 ? 1.0f : 2.0f;
    }
    // False means that nothing had to move.
    EXPECT_FALSE(list->SortByDepth());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->entities[i], ordered[i]);
}

TEST_F(EntityListTest, DecorationsAreSortedAndTheRememberedIndexFollows) {
    EntityBackground a(0, 0, 1, 1), b(0, 0, 1, 1), c(0, 0, 1, 1);
    a.depth = 5.0f;
    b.depth = 1.0f;
    c.depth = 3.0f;
    level->decorations[0] = &a;
    level->decorations[1] = &b;
    level->decorations[2] = &c;
    level->decorationCount = 3;
    level->layoutVariant = 0;  // remembers a
    list->RemoveMarkedAndSort();
    EXPECT_EQ(level->decorations[0], &b);
    EXPECT_EQ(level->decorations[1], &c);
    EXPECT_EQ(level->decorations[2], &a);
    // layoutVariant held slot 0, where a was. Sorting by depth gives b, c, a, so the remembered
    // index has to become 2 to go on naming a.
    EXPECT_EQ(level->layoutVariant, 2);
    EXPECT_EQ(a.listIndex, 2);
    // The decorations are locals of this test, so the level must not keep pointers to them.
    for (Entity*& d : level->decorations) d = nullptr;
    level->decorationCount = 0;
}

TEST_F(EntityListTest, OverlappingPairInNeighbouringCellsTouchesOnceEachWay) {
    // x 3.9 is in bucket column 0, x 4.1 in column 1: both cells see the pair.
    Still<Item>(4.1f, 60, "right");
    Still<Item>(3.9f, 60, "left");
    // Runs twice, because the rule of one touch per pair has to start afresh with each pass.
    for (int step = 0; step < 2; ++step) {
        log.clear();
        Pass();
        EXPECT_EQ(Only(log, "touch"), (CallLog{"left:touch:right", "right:touch:left"})) << "step " << step;
    }
}

// Left alone, the pair would touch: centres 0.3 apart with half-widths of 0.2 overlap by 0.1. Each
// case changes one condition that must silence both directions.
TEST_F(EntityListTest, PairsThatDoNotTouch) {
    struct Case {
        const char* name;
        void (*arrange)(EntityActive& a, EntityActive& b);
    };
    const Case cases[] = {
        {"apart", [](EntityActive&, EntityActive& b) { b.x += 0.5f; }},
        {"a not touching others", [](EntityActive& a, EntityActive&) { a.touchesOthers = 0; }},
        {"b carried by a",
         [](EntityActive& a, EntityActive& b) {
             b.holder = &a;
             b.touchesWhenHeld = 1;  // even then it never touches its holder
         }},
        {"standing on a tile-like block",
         [](EntityActive& a, EntityActive& b) {
             a.isTileLike = 1;
             b.onGround = 1;
             // The boxes still overlap vertically, so it is standing on the block that stops the
             // touch and not distance.
             b.y += 0.3f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->Clear();
        log.clear();
        auto* a = Still<Item>(10, 60, "a");
        auto* b = Still<Item>(10.3f, 60, "b");
        c.arrange(*a, *b);
        Pass();
        EXPECT_TRUE(Only(log, "touch").empty());
    }
}

TEST_F(EntityListTest, CarriedEntityTouchesOnlyWhenItTouchesWhenHeld) {
    // Placed far from the other two, so that the holder takes no part in the touches.
    auto* holder = Still<Player>(20, 60, "holder");
    auto* weapon = Still<Item>(10, 60, "weapon");
    Still<Item>(10.2f, 60, "target");
    weapon->holder = holder;
    Pass();
    EXPECT_TRUE(Only(log, "touch:target").empty());
    weapon->touchesWhenHeld = 1;
    log.clear();
    Pass();
    // The filter keeps only touches received by the target, and the weapon's is the single one.
    EXPECT_EQ(Only(log, "touch:target"), (CallLog{"weapon:touch:target"}));
}

TEST_F(EntityListTest, NoTouchesDuringTheAnkhRevival) {
    Still<Item>(10, 60, "a");
    Still<Item>(10.1f, 60, "b");
    game->subState = SUB_ANKH_REVIVAL;
    Pass();
    EXPECT_TRUE(Only(log, "touch").empty());
}

// Cells are 4 units square, numbered column * 26 + row, with 12 columns. (47.9, 103.9) falls in
// column 11 and row 25, which is 311, and (5, 9) gives 26 + 2 = 28. Division truncates towards
// zero, so -0.1 still lands in column 0, while -4.0 is outside.
TEST_F(EntityListTest, BucketCellsOfTheEdges) {
    struct Case {
        float x, y;
        int cell;
    };
    const Case cases[] = {{-0.1f, 1.0f, 0},  {48.0f, 1.0f, -1},  {47.9f, 103.9f, 11 * 26 + 25},
                          {-4.0f, 1.0f, -1}, {1.0f, 104.0f, -1}, {5.0f, 9.0f, 26 + 2}};
    for (const Case& c : cases) EXPECT_EQ(BucketCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    // Not a number has to be turned away before it is converted to an index.
    EXPECT_EQ(BucketCellAt(std::nanf(""), 1.0f), -1);

    // Outside the grid: never bucketed, never touches.
    Still<Item>(48.0f, 60, "out");
    Still<Item>(48.1f, 60, "out2");
    Pass();
    EXPECT_TRUE(Only(log, "touch").empty());
}

TEST_F(EntityListTest, A129thEntityOfACrowdedCellSkipsTouches) {
    // Four columns 0.1 apart and rows 0.01 apart keep the crowd inside one cell and overlapping.
    for (int i = 0; i < kBucketSize; ++i) Still<Item>(1.0f + (i % 4) * 0.1f, 61.0f + (i / 4) * 0.01f, "c");
    auto* late = Still<Item>(1.0f, 61.0f, "late");
    list->PrepareCollisionPass();
    EXPECT_EQ(list->bucketCounts[BucketCellAt(1.0f, 61.0f)], kBucketSize);
    list->UpdateAll();
    // An entity that found no room neither touches nor is touched, but its update still runs, as
    // the next check shows.
    for (const std::string& touch : Only(log, "touch")) EXPECT_EQ(touch.find("late"), std::string::npos);
    EXPECT_NE(std::find(log.begin(), log.end(), "late:update"), log.end());
    EXPECT_FALSE(Only(log, "touch").empty());
    (void)late;
}

// The list order is m, block, p, rope. The two tile-like items are taken out and updated first,
// keeping their order, so that the others meet blocks that have already moved.
TEST_F(EntityListTest, TileLikeItemsUpdateFirstThenEveryoneInListOrder) {
    Still<Monster>(10, 60, "m");
    auto* block = Still<Item>(30, 60, "block");
    Still<Player>(20, 60, "p");
    auto* rope = Still<Item>(40, 60, "rope");
    block->isTileLike = 1;
    rope->isTileLike = 1;
    // An entity added during the pass updates in the same pass.
    block->onUpdate = [](Item& self) {
        // Adds an entity on the first update only. The lambda captures nothing, so it reaches the
        // list through gGame and the log through self.
        if (self.counterA++ == 0) {
            auto* late = new Item(1, 60, self.log, "added");
            late->physicsEnabled = 0;
            late->collidesWithLevel = 0;
            gGame->entityList->Add(late);
        }
    };
    Pass();
    EXPECT_EQ(Only(log, "update"),
              (CallLog{"block:update", "rope:update", "m:update", "p:update", "added:update"}));
    // Four and not five: the added entity arrived after the begin calls had been made.
    EXPECT_EQ(Only(log, "begin").size(), 4u);
}

TEST_F(EntityListTest, DuringTheAnkhRevivalOnlyTheRevivalEffectsKeepUpdating) {
    auto* block = Still<Item>(30, 60, "block");
    block->isTileLike = 1;
    Still<Monster>(10, 60, "m");
    auto* effect = Still<Item>(20, 60, "effect");
    effect->type = TYPE_ANKH_GLOW;
    game->subState = SUB_ANKH_REVIVAL;
    game->ankhRevivalCountdown = 0;
    Pass();
    // At a countdown of 0 everything stands still except the revival effects, which have to go on
    // for the revival to end.
    EXPECT_EQ(Only(log, "update"), (CallLog{"effect:update"}));
    log.clear();
    game->ankhRevivalCountdown = 3;
    Pass();
    // With the countdown still running, ordinary entities update as well, but tile-like ones do
    // not.
    EXPECT_EQ(Only(log, "update"), (CallLog{"m:update", "effect:update"}));
}

TEST_F(EntityListTest, PlayersGetTheirSavedVelocityBackAfterTheTouches) {
    auto* p = Still<Player>(10, 60, "p");
    auto* hand = Still<Player>(12, 60, "hand");
    // Velocities are saved for the players in game->players and for those who follow them. The
    // hand is reached only through p->follower.
    game->players[0] = p;
    p->follower = hand;
    p->velocityX = 0.1f;
    hand->velocityY = 0.2f;
    list->PrepareCollisionPass();
    EXPECT_FLOAT_EQ(p->savedVelocityX, 0.1f);
    EXPECT_FLOAT_EQ(hand->savedVelocityY, 0.2f);
    // A touch reaction writes the saved velocity, which the pass puts back.
    p->savedVelocityX = -0.3f;
    // A velocity written directly between the two calls is lost, because the saved value
    // overwrites it. Touch code that wants to push a player has to change savedVelocityX or
    // savedVelocityY.
    p->velocityX = 5.0f;
    list->UpdateAll();
    EXPECT_FLOAT_EQ(p->velocityX, -0.3f);
    EXPECT_FLOAT_EQ(hand->velocityY, 0.2f);
    game->players[0] = nullptr;
}

TEST_F(EntityListTest, ComputerPlayersThinkBeforeTheTouches) {
    game->state = STATE_PLAYING;
    game->playerRecords[1].deathmatchScore = 3.0f;
    auto* p = Still<Player>(10, 60, "p");
    auto* bot = new AIBot(p);
    p->bot = bot;
    Pass();
    // The score of 3.0 in the record arrives in the bot's own integer table.
    EXPECT_EQ(bot->scores[1], 3);
}

TEST_F(EntityListTest, SwayingItemsSwapTheirBuffers) {
    auto* vine = Still<Item>(10, 60, "vine");
    vine->sways = 1;
    vine->swayCurrent[0] = 1.0f;
    Pass();
    // The buffers trade places, so the step can write new nodes while it reads the old ones. The
    // 1.0 moves to previous, and current receives the zero that was there.
    EXPECT_FLOAT_EQ(vine->swayPrevious[0], 1.0f);
    EXPECT_FLOAT_EQ(vine->swayCurrent[0], 0.0f);
}

TEST_F(EntityListTest, ADeadPlayerWithAnAnkhStartsTheRevival) {
    auto* p = Still<Player>(10, 60, "p");
    game->players[0] = p;
    game->playerRecords[0].ankh = 1;
    p->pendingRemoval = 1;
    Pass();
    // The mark is taken back within the pass, before a removal could delete the player.
    EXPECT_EQ(p->pendingRemoval, 0);
    EXPECT_EQ(game->subState, SUB_ANKH_REVIVAL);
    EXPECT_EQ(game->ankhRevivalCountdown, 6);
    // The three revival effects at (x, y + 1), the glow linked to the flash and
    // the revival to the glow.
    ASSERT_EQ(list->count, 4);
    // The player keeps slot 0, and the effects follow in the order in which they were added.
    auto* revival = static_cast<EntityItem*>(list->entities[1]);
    auto* glow = static_cast<EntityItem*>(list->entities[2]);
    auto* flash = static_cast<EntityItem*>(list->entities[3]);
    EXPECT_EQ(revival->type, TYPE_ANKH_REVIVAL);
    EXPECT_EQ(glow->type, TYPE_ANKH_GLOW);
    EXPECT_EQ(flash->type, TYPE_ANKH_FLASH);
    EXPECT_EQ(revival->partner, glow);
    EXPECT_EQ(glow->partner, flash);
    EXPECT_FLOAT_EQ(flash->y, 61.0f);
    game->players[0] = nullptr;
}

TEST_F(EntityListTest, ShopsCalmDownOnceWhenEveryHostileShopkeeperIsDead) {
    game->shopsAngry = 1;
    list->angryShopkeepers = 0;
    Pass();
    // Moving from 0 to -1 keeps a later pass from finding 0 and calming the shops again.
    EXPECT_EQ(list->angryShopkeepers, -1);
}

TEST_F(EntityListTest, AngerShopkeepersTurnsThemAndOnlyOnce) {
    auto* keeper = Still<Monster>(10, 60, "keeper");
    keeper->type = TYPE_SHOPKEEPER;
    keeper->hitPoints = 10;
    auto* good = Still<Item>(12, 60, "good");
    good->forSale = 1;
    game->state = STATE_PLAYING;  // a state that shows messages
    AngerShopkeepers(*list, 1);
    EXPECT_EQ(list->angryShopkeepers, 1);
    EXPECT_EQ(keeper->aiState, 5);
    // Goods lose their price once the shopkeepers turn hostile.
    EXPECT_EQ(good->forSale, 0);
    EXPECT_EQ(game->shopsAngry, 1);
    EXPECT_EQ(game->shopkeeperGrudge, 2);
    EXPECT_NE(game->userInterface->messageLine1[0], 0);
    // Emptied so that a second message would show up.
    game->userInterface->messageLine1[0] = 0;

    // Already angry: no message and no change.
    auto* second = Still<Monster>(14, 60, "second");
    second->type = TYPE_SHOPKEEPER;
    second->hitPoints = 10;
    // Set back to zero, so that a keeper wrongly turned by the second call would also show in the
    // count.
    list->angryShopkeepers = 0;
    AngerShopkeepers(*list, 0);
    EXPECT_EQ(second->aiState, 0);
    EXPECT_EQ(game->userInterface->messageLine1[0], 0);
}

TEST_F(EntityListTest, KillAtKillsMonstersAndOtherPlayersButSparesTheImmune) {
    auto* monster = Still<Monster>(10, 60, "monster");
    monster->hitPoints = 3;
    auto* ghost = Still<Monster>(10.2f, 60, "ghost");
    ghost->type = TYPE_GHOST;
    auto* own = Still<Player>(10, 60.1f, "own");
    auto* rival = Still<Player>(9.9f, 60, "rival");
    PlayerRecord ownRecord, rivalRecord;
    ownRecord.playerIndex = 1;
    rivalRecord.playerIndex = 2;
    rivalRecord.health = 4;
    own->record = &ownRecord;
    rival->record = &rivalRecord;
    // The last argument is the player who gets the credit. The player whose record has that index
    // is spared, and so is the ghost.
    EXPECT_TRUE(list->KillAt(10.0f, 60.0f, 1));
    EXPECT_EQ(monster->hitPoints, 0);
    EXPECT_EQ(monster->creditedPlayer, 1);
    // The rival is only marked, with his health at 0, and his own die is left to the removal.
    EXPECT_EQ(Only(log, "die"), (CallLog{"monster:die"}));
    EXPECT_EQ(ghost->hitPoints, 1);
    EXPECT_EQ(own->pendingRemoval, 0);
    EXPECT_EQ(rival->pendingRemoval, 1);
    EXPECT_EQ(rivalRecord.health, 0);
    EXPECT_FALSE(list->KillAt(30.0f, 60.0f, 1));
}

TEST_F(EntityListTest, PointQueriesOverTheList) {
    Still<Item>(10, 60, "a");
    auto* b = Still<Item>(20, 60, "b");
    // The last argument reaches out on each side: 10.7 - 0.5 = 10.2 just touches the item's right
    // edge, and 10.3 misses it.
    EXPECT_TRUE(list->AnyOverlap(10.7f, 60, 0.5f));
    EXPECT_FALSE(list->AnyOverlap(10.8f, 60, 0.5f));
    EXPECT_TRUE(list->RemoveAt(20.2f, 60.2f));
    EXPECT_EQ(list->count, 1);
    // b is already gone, and a is ten units away.
    EXPECT_FALSE(list->RemoveAt(20.0f, 60.0f));
    (void)b;
}

TEST(RandomPickup, DrawsTheTwentyOnePickupsAndNeverTheOthers) {
    SeedRandom(1234);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(RandomPickupType());
    // 500 to 522 is 23 numbers, and leaving out 513 and 517 makes 21. With 2000 draws each type is
    // expected about 95 times, and the seed fixes the outcome.
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen.count(513), 0u);
    EXPECT_EQ(seen.count(517), 0u);
    EXPECT_EQ(*seen.begin(), 500);
    EXPECT_EQ(*seen.rbegin(), 522);
}

}  // namespace
