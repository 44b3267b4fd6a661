// A player's life and its ways out of a level: health and the corpse, the
// abyss, the finish places and the drops of a multiplayer death, the chain of
// hired hands, the exit door's walk-in and the destination it picks, the idol
// and the goods for sale at the door, and the deathmatch idling rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "level/RoomKind.h"
#include "tests/creatures/PlayerWorld.h"

namespace {

// The door X is in column 12 and the player's marker 'a' in column 5 of the same row, which is
// where the 7 in DoorX comes from.
const std::vector<std::string> kLifeRoom = {
    "====================", "=..................=", "=..................=", "=..................=",
    "=..................=", "=....a......X......=", "====================",
};

class PlayerLife : public PlayerWorld {
protected:
    // Spawns a player index tiles to the right of 'a' and gives him two idle steps to settle. The
    // map is loaded on the first call alone, so a second player joins the first in the same room
    // and a loop can call this again for each case.
    EntityPlayer* Ready(int index = 0) {
        if (!loaded) Load(kLifeRoom, 0, 40);
        loaded = true;
        EntityPlayer* p = Spawn(At('a').x + static_cast<float>(index), At('a').y, index);
        Play(".*2");
        return p;
    }
    // The exit door's centre.
    float DoorX() const { return At('a').x + 7.0f; }
    // A test that clears the level itself must set this back to false, or Ready would spawn into
    // an empty level.
    bool loaded = false;
};

TEST_F(PlayerLife, APlayerWithoutHitPointsIsAStunnedCorpseThatLetsGoOfItsBackItem) {
    EntityPlayer* p = Ready();
    EntityActive* cape = Make(p->x, p->y, TYPE_CAPE);
    // Wearing an item is a link in both directions plus a flag in the record. All three are set by
    // hand here, and the death has to undo all three.
    cape->holder = p;
    p->backItem = cape;
    p->record->cape = 1;
    // Just the body's hit points are set to zero; the record's health has to follow during the
    // step.
    p->hitPoints = 0;
    Play(".");
    EXPECT_EQ(p->record->health, 0);
    EXPECT_TRUE(p->stunned);
    EXPECT_EQ(p->backItem, nullptr);
    EXPECT_EQ(cape->holder, nullptr);
    EXPECT_EQ(p->record->cape, 0);
    EXPECT_EQ(p->pendingRemoval, 0) << "the corpse stays in the world";
    const float x = p->x;
    // Ten steps of walking and a jump press go to the corpse, which must ignore them.
    Play("R*10 J");
    EXPECT_FLOAT_EQ(p->x, x) << "a corpse does not walk";
    EXPECT_LE(p->velocityY, 0.0f) << "nor jump";
}

TEST_F(PlayerLife, FallingBelowTheLevelKillsWithTheAbyssOnlyAsTheFirstCause) {
    struct Case {
        int32_t causeBefore;
        bool worm;
        int32_t hitPoints;
        int32_t cause;
    };
    // With no cause yet the fall records 1208, an earlier 1101 is kept, and in the worm level the
    // player keeps his 4 hit points and no cause is written.
    const Case cases[] = {{0, false, 0, 1208}, {1101, false, 0, 1101}, {0, true, 4, 0}};
    for (const Case& c : cases) {
        EntityPlayer* p = Ready();
        game->deathCause = c.causeBefore;
        game->wormLevel = c.worm ? 1 : 0;
        p->y = 45.0f;
        // With physics and gravity off the body stays where it was put, so its height is what
        // decides the outcome.
        p->physicsEnabled = 0;
        p->noGravity = 1;
        Play(".");
        EXPECT_EQ(p->hitPoints, c.hitPoints);
        EXPECT_EQ(game->deathCause, c.cause);
        // The body is taken out of the world before the next case spawns a new player into the
        // same slot.
        p->pendingRemoval = 1;
        StepWorld();
    }
    game->wormLevel = 0;
}

// Places count up from 0 in the order of the Die calls, and a second Die on the same body must not
// hand out another.
TEST_F(PlayerLife, TheFirstToDieFinishesFirstAndADeathTwiceKeepsItsPlace) {
    EntityPlayer* a = Ready(0);
    EntityPlayer* b = Ready(1);
    b->Die();
    a->Die();
    EXPECT_EQ(b->record->finishPlace, 0);
    EXPECT_EQ(a->record->finishPlace, 1);
    b->Die();
    EXPECT_EQ(b->record->finishPlace, 0);
    // The place is set back to -1, meaning none, so that a place given in spite of the ankh would
    // show.
    a->record->finishPlace = -1;
    a->record->ankh = 1;
    a->Die();
    EXPECT_EQ(a->record->finishPlace, -1) << "the ankh's owner gets no place";
}

// The second player matters by being there: with two players spawned the death counts as
// multiplayer and leaves drops and a ghost.
TEST_F(PlayerLife, AMultiplayerDeathScattersEachEquipmentFlagOnceAndABundleOfSupplies) {
    EntityPlayer* p = Ready(0);
    Ready(1);
    ASSERT_EQ(game->playersSpawned, 2);
    p->record->compass = 1;
    p->record->paste = 1;
    p->record->bombs = 2;
    p->record->ropes = 0;
    p->Die();
    // The second call must add nothing. The record keeps its compass flag, so that flag cannot be
    // what tells the two deaths apart.
    p->Die();
    EXPECT_EQ(Created(TYPE_COMPASS), 1);
    EXPECT_EQ(Created(TYPE_PASTE), 1);
    EXPECT_EQ(Created(TYPE_PLAYER_GHOST), 1);
    ASSERT_EQ(Created(TYPE_SUPPLY_BUNDLE), 1);
    // The bundle's counter equals the 2 bombs the player had; a rope count of 0 does not stop the
    // bundle from being made.
    EXPECT_EQ(First(TYPE_SUPPLY_BUNDLE)->counterA, 2);
    EXPECT_GE(First(TYPE_COMPASS)->velocityX, 0.0f) << "thrown to the right";
    EXPECT_EQ(p->record->compass, 1) << "the record keeps its flags";
}

TEST_F(PlayerLife, NothingIsDroppedAloneWithTheAnkhOrWithoutSupplies) {
    struct Case {
        const char* name;
        bool second;
        bool ankh;
        bool ghostsOff;
        int ghosts;
        int drops;
    };
    // Alone or with the ankh a death leaves nothing. Without bombs and ropes the ghost and the
    // compass still come but no bundle, and a deathmatch with ghosts switched off still drops the
    // compass.
    const Case cases[] = {
        {"alone", false, false, false, 0, 0},
        {"ankh", true, true, false, 0, 0},
        {"noSupplies", true, false, false, 1, 1},
        {"deathmatchWithoutGhosts", true, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty world: Ready loads the map again, and the slots and the
        // spawn count are reset, since players left over from one case would make the next one
        // look like multiplayer.
        loaded = false;
        level->Clear();
        list->Clear();
        for (EntityPlayer*& slot : game->players) slot = nullptr;
        game->playersSpawned = 0;
        EntityPlayer* p = Ready(0);
        if (c.second) Ready(1);
        p->record->ankh = c.ankh ? 1 : 0;
        p->record->compass = 1;
        p->record->bombs = p->record->ropes = 0;
        if (c.ghostsOff) {
            // Set after Ready, so that spawning and settling still run as ordinary play.
            game->state = STATE_DEATHMATCH;
            game->userInterface->dmGhosts = 0;
        }
        p->Die();
        EXPECT_EQ(Created(TYPE_PLAYER_GHOST), c.ghosts);
        EXPECT_EQ(Created(TYPE_COMPASS), c.drops);
        EXPECT_EQ(Created(TYPE_SUPPLY_BUNDLE), 0);
        // The state and the ghost option go back to their usual values, because the next case uses
        // the same game object.
        game->state = STATE_PLAYING;
        game->userInterface->dmGhosts = 1;
    }
}

// The chain is head, middle, tail. When the middle dies its neighbours must be joined to each
// other, its own links cleared and the head's count taken from 2 to 1.
TEST_F(PlayerLife, AHiredHandLeavingTheMiddleOfAChainLinksItHeadToTail) {
    EntityPlayer* head = Ready(0);
    auto* middle = static_cast<EntityPlayer*>(game->CreateEntity(head->x - 1, head->y, TYPE_PLAYER, true));
    auto* tail = static_cast<EntityPlayer*>(game->CreateEntity(head->x - 2, head->y, TYPE_PLAYER, true));
    // These records live on the test's stack while the bodies point at them, which is why both
    // hands are removed from the world before the test ends.
    PlayerRecord hand1, hand2;
    // An index of -1 marks a record that belongs to no player slot.
    hand1.playerIndex = hand2.playerIndex = -1;
    middle->record = &hand1;
    tail->record = &hand2;
    head->follower = middle;
    middle->leader = head;
    middle->follower = tail;
    tail->leader = middle;
    // Linking the bodies by hand does not count them, so the number has to be set to match the
    // chain.
    head->record->hiredHandCount = 2;

    middle->Die();
    EXPECT_EQ(head->follower, tail);
    EXPECT_EQ(tail->leader, head);
    EXPECT_EQ(middle->leader, nullptr);
    EXPECT_EQ(middle->follower, nullptr);
    EXPECT_EQ(head->record->hiredHandCount, 1);
    // With its links already gone, a second death finds no chain to leave, and the count stays at
    // 1.
    middle->Die();
    EXPECT_EQ(head->record->hiredHandCount, 1) << "leaving is done once";

    // The head's death cuts the link on both sides but leaves the count in its record as it was.
    head->Die();
    EXPECT_EQ(tail->leader, nullptr) << "the hand heads a chain of its own";
    EXPECT_EQ(head->follower, nullptr);
    EXPECT_EQ(head->record->hiredHandCount, 1);
    middle->pendingRemoval = 1;
    tail->pendingRemoval = 1;
    StepWorld();
}

// The camera and the player slot both hold plain pointers to the body, so both must be null once
// the step has removed it.
TEST_F(PlayerLife, DestroyingTheFollowedBodyLeavesTheCameraWithoutATarget) {
    EntityPlayer* p = Ready();
    camera->target = p;
    p->pendingRemoval = 1;
    StepWorld();
    EXPECT_EQ(camera->target, nullptr);
    EXPECT_EQ(game->players[0], nullptr);
}

TEST_F(PlayerLife, ThePurchasePressAtTheDoorWalksThePlayerInAndTheLevelIsLeftOnce) {
    EntityPlayer* p = Ready();
    // A start 0.2 left of the centre makes the walk about 20 steps long at 0.01 a step.
    p->x = DoorX() - 0.2f;
    Play(".*2");
    Play("P");
    // The press loads the sequence counter and takes the player out of contact with others; the
    // walk comes before the shrinking.
    ASSERT_EQ(p->counterB, kDoorSequenceSteps);
    EXPECT_FALSE(p->touchesOthers);
    // The walk to the door's centre, 0.01 a step.
    const float before = p->x;
    Play(".");
    EXPECT_NEAR(p->x - before, 0.01f, 1e-5f);
    int walk = 1;
    // The loop ends within 0.01 of the centre, so it may stop a step or so short of 20, and the
    // check below asks for 18. The limit of 100 ends it if the player never arrives.
    while (std::fabs(p->x - DoorX()) > 0.01f && walk < 100) {
        Play(".");
        ++walk;
    }
    EXPECT_GE(walk, 18);
    // Fifty steps of shrinking, then the level is left.
    ListenAgain();
    Play(".");
    EXPECT_EQ(p->animation, PLAYER_ANIM_ENTER_DOOR);
    EXPECT_TRUE(Heard("intodoor.wav"));
    // With the step before, this makes 49, which leaves the counter at 2. The next step brings it
    // to 1, and the step that finds it at 1 leaves the level.
    Play(".*48");
    EXPECT_EQ(game->state, STATE_PLAYING);
    EXPECT_EQ(p->counterB, 2);
    // The player fades out as a whole, not into a black figure.
    EXPECT_LT(p->tint[3], 0.5f);
    EXPECT_NEAR(p->tint[3], p->tint[0], 1e-4f);
    Play(".");
    EXPECT_EQ(p->counterB, 1);
    Play(".");
    EXPECT_EQ(game->state, STATE_LEVEL_FADE_OUT);
    EXPECT_EQ(game->subState, SUB_TO_TUNNEL);
    // The body has lost 0.5 of its width of 1.25 on the way in.
    EXPECT_NEAR(p->width, 1.25f - 0.5f, 1e-4f);
    Play(".*5");
    EXPECT_EQ(game->subState, SUB_TO_TUNNEL) << "the destination holds while the step repeats";
}

// One door and the game state it is used in, followed by the state and sub-state expected after
// the step. The field special goes into the door's hidesExit.
struct LeaveCase {
    const char* name;
    int32_t state;
    int32_t levelNumber;
    int32_t subState;
    int32_t doorTarget;
    bool special;
    int32_t expectState;
    int32_t expectSub;
    uint8_t Game::*flag;  // a special level's byte that must be set, or null
};

class PlayerLeave : public PlayerLife, public testing::WithParamInterface<LeaveCase> {};

TEST_P(PlayerLeave, TheDoorChoosesTheNextStateByLevelSubStateAndDestination) {
    const LeaveCase& c = GetParam();
    EntityPlayer* p = Ready();
    EntityFloor* door = FloorAt(DoorX(), p->y);
    ASSERT_NE(door, nullptr);
    door->doorTarget = c.doorTarget;
    door->hidesExit = c.special ? 1 : 0;
    // The state is changed after Ready, so that the player has spawned and settled in ordinary
    // play before the door is tried.
    game->state = c.state;
    game->levelNumber = c.levelNumber;
    game->subState = c.subState;
    p->x = DoorX();
    // A counter of 1 together with the door animation is the last step of the walk-in, so a single
    // world step makes the choice without playing the whole sequence.
    p->counterB = 1;
    p->SetAnimation(PLAYER_ANIM_ENTER_DOOR);
    StepWorld();
    EXPECT_EQ(game->state, c.expectState);
    EXPECT_EQ(game->subState, c.expectSub);
    if (c.flag) {
        EXPECT_EQ(game->*c.flag, 1);
    }
}

// The castle and the market are both special doors on level 6 and differ by the door target, 6
// against 0. Level 16 leads to the ending unless its door is special, which leads on to the tunnel
// instead. In the tunnel itself the step changes neither state nor sub-state.
INSTANTIATE_TEST_SUITE_P(Doors, PlayerLeave,
                         testing::Values(LeaveCase{"normal", STATE_PLAYING, 3, SUB_NORMAL, 0, false,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUNNEL, nullptr},
                                         LeaveCase{"level16", STATE_PLAYING, 16, SUB_NORMAL, 0, false,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_ENDING, nullptr},
                                         LeaveCase{"level16Special", STATE_PLAYING, 16, SUB_NORMAL, 0, true,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUNNEL, nullptr},
                                         LeaveCase{"level20", STATE_PLAYING, 20, SUB_NORMAL, 0, false,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_ENDING, nullptr},
                                         LeaveCase{"castle", STATE_PLAYING, 6, SUB_NORMAL, 6, true,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUNNEL, &Game::hauntedCastle},
                                         LeaveCase{"market", STATE_PLAYING, 6, SUB_NORMAL, 0, true,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUNNEL, &Game::blackMarket},
                                         LeaveCase{"mothership", STATE_PLAYING, 10, SUB_NORMAL, 0, true,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUNNEL, &Game::mothership},
                                         LeaveCase{"cityOfGold", STATE_PLAYING, 14, SUB_NORMAL, 0, true,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUNNEL, &Game::cityOfGold},
                                         LeaveCase{"tutorialEarly", STATE_TUTORIAL, 2, SUB_TO_TUTORIAL, 0,
                                                   false, STATE_LEVEL_FADE_OUT, SUB_TO_TUTORIAL, nullptr},
                                         LeaveCase{"campTutorialDoor", STATE_LOBBY, 0, SUB_TO_LOBBY, 1, false,
                                                   STATE_LEVEL_FADE_OUT, SUB_TO_TUTORIAL, nullptr},
                                         LeaveCase{"campShortcut", STATE_LOBBY, 0, SUB_TO_LOBBY, 3, false,
                                                   STATE_LEVEL_FADE_OUT, SUB_NORMAL, nullptr},
                                         LeaveCase{"tunnel", STATE_TUNNEL, 4, SUB_TO_TUNNEL, 0, false,
                                                   STATE_TUNNEL, SUB_TO_TUNNEL, nullptr}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// Tutorial level 3 leads to the camp, where level 2 in the table above stays in the tutorial.
// Leaving by it also raises the camp progress from 0 to 1 and remembers the tutorial as the
// previous state.
TEST_F(PlayerLife, TheLastTutorialDoorStartsARunAndLeadsToTheCamp) {
    EntityPlayer* p = Ready();
    game->state = STATE_TUTORIAL;
    game->levelNumber = 3;
    game->subState = SUB_TO_TUTORIAL;
    game->saveData.campProgress = 0;
    p->x = DoorX();
    p->counterB = 1;
    p->SetAnimation(PLAYER_ANIM_ENTER_DOOR);
    StepWorld();
    EXPECT_EQ(game->state, STATE_LEVEL_FADE_OUT);
    EXPECT_EQ(game->subState, SUB_TO_LOBBY);
    EXPECT_EQ(game->previousState, STATE_TUTORIAL);
    EXPECT_EQ(game->saveData.campProgress, 1);
}

TEST_F(PlayerLife, ACampShortcutDoorStartsTheRunAtItsArea) {
    EntityPlayer* p = Ready();
    // Target 3 is the same shortcut as in the table; here the level it sets is checked, 8 both as
    // the current level and as the start of the run.
    FloorAt(DoorX(), p->y)->doorTarget = 3;
    game->state = STATE_LOBBY;
    game->subState = SUB_TO_LOBBY;
    p->x = DoorX();
    p->counterB = 1;
    p->SetAnimation(PLAYER_ANIM_ENTER_DOOR);
    StepWorld();
    EXPECT_EQ(game->levelNumber, 8);
    EXPECT_EQ(game->runStartLevel, 8);
    EXPECT_EQ(game->previousState, STATE_LOBBY);
}

// A player standing at an open exit is shown the button that takes him in,
// 0.8 above the door; a player away from the door or above its step, and a
// closed door, show nothing.
TEST_F(PlayerLife, ThePurchaseButtonShowsAboveAnOpenDoorForAHumanStandingAtIt) {
    EntityPlayer* p = Ready();
    // The play world builds no interface scene; the glyph needs only the text
    // renderer, which the game then owns.
    if (!game->textRenderer) game->textRenderer = new TextRenderer();
    EntityFloor* door = FloorAt(DoorX(), p->y);
    ASSERT_NE(door, nullptr);
    // The character is looked up for this player's own input, since the button shown depends on
    // what he plays with.
    const wchar_t button = game->inputManager->GlyphChar(BUTTON_PURCHASE, *p->input);
    // The settled height is kept, because the cases move the player and each offset has to start
    // from the floor.
    const float standY = p->y;
    struct Case {
        const char* name;
        float dx, dy;
        bool open;
        bool shown;
    };
    const Case cases[] = {
        {"at the open door", 0.0f, 0.0f, true, true},   {"at its edge", -0.4f, 0.0f, true, true},
        {"three tiles away", -3.0f, 0.0f, true, false}, {"above its step", 0.0f, 0.3f, true, false},
        {"a closed door", 0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text left from the case before would otherwise be found again and pass for this case's
        // button.
        game->textRenderer->DeleteAll();
        door->doorOpen = c.open ? 1 : 0;
        p->x = DoorX() + c.dx;
        p->y = standY + c.dy;
        // The player is moved by hand, so any speed left from the last case is removed before the
        // step.
        p->velocityX = p->velocityY = 0.0f;
        Play(".");
        const TextItem* glyph = nullptr;
        for (int i = 0; i < game->textRenderer->itemCount; ++i) {
            const TextItem* item = game->textRenderer->items[i];
            // The button is written as an '@' followed by its glyph character, and those two
            // characters identify it among the other text items.
            if (item->text[0] == L'@' && item->text[1] == button) glyph = item;
        }
        EXPECT_EQ(glyph != nullptr, c.shown);
        // The cases that show nothing end here, as there is no item whose place could be checked.
        if (!glyph) continue;
        EXPECT_EQ(glyph->playerIndex, 0);
        // Drawn on screen 0.8 above the door's centre.
        EXPECT_FLOAT_EQ(glyph->y, gCamera->y + 5.625f - (door->y + 0.8f));
    }
}

TEST_F(PlayerLife, TheGoldenIdolIsCashedInAtTheDoorWithoutAPress) {
    struct Case {
        int32_t levelNumber;
        int32_t value;
    };
    // The values fit 5000 times the area, with four levels to an area: level 6 is in the second
    // and gives 10000, level 18 in the fifth and gives 25000.
    for (const Case& c : {Case{1, 5000}, Case{6, 10000}, Case{10, 15000}, Case{14, 20000}, Case{18, 25000}}) {
        EntityPlayer* p = Ready();
        game->levelNumber = c.levelNumber;
        // Money and loot are reset because the cases share one game and one record; the idol must
        // be the first entry of the loot list.
        game->money = 0;
        p->record->levelLootCount = 0;
        EntityActive* idol = Make(p->x, p->y, TYPE_IDOL);
        ASSERT_NE(idol, nullptr);
        idol->holder = p;
        p->heldItem = idol;
        p->x = DoorX();
        // An idle step with no button pressed: standing at the door with the idol is enough.
        Play(".");
        EXPECT_EQ(game->money, c.value) << "level " << c.levelNumber;
        EXPECT_EQ(p->heldItem, nullptr);
        EXPECT_EQ(p->counterB, 0) << "the player itself stays out";
        ASSERT_GE(p->record->levelLootCount, 1);
        EXPECT_EQ(p->record->levelLoot[0], TYPE_IDOL);
        p->pendingRemoval = 1;
        StepWorld();
    }
}

TEST_F(PlayerLife, GoodsForSaleStayInTheHandsAndAreNotCarriedOver) {
    EntityPlayer* p = Ready();
    EntityActive* goods = Make(p->x, p->y, TYPE_MATTOCK);
    goods->holder = p;
    goods->forSale = 1;
    // The goods belong to the room the door is in, and that room is made a shop, so the player
    // tries to leave while still inside it.
    goods->shopRoom = level->RoomIndexAt(DoorX(), p->y);
    level->roomKinds[goods->shopRoom] = ROOM_SHOP_BUILT_LEFT;  // the door of a shop's own room
    p->heldItem = goods;
    // A value that is not zero beforehand shows that the door clears the field, and that it was
    // not just empty all along.
    p->record->heldItemType = 77;
    p->x = DoorX();
    // One idle step at the door comes first, then the purchase press that starts the walk-in.
    Play(". P");
    ASSERT_EQ(p->counterB, kDoorSequenceSteps);
    EXPECT_EQ(p->heldItem, goods);
    EXPECT_EQ(p->record->heldItemType, 0);
}

TEST_F(PlayerLife, AHeldItemIsCarriedOverButAWhipIsNot) {
    EntityPlayer* p = Ready();
    EntityActive* mattock = Make(p->x, p->y, TYPE_MATTOCK);
    mattock->holder = p;
    // The item's counter has to travel with its type, so it gets a value that can be recognised in
    // the record.
    mattock->counterA = 3;
    p->heldItem = mattock;
    p->x = DoorX();
    Play(". P");
    EXPECT_EQ(p->record->heldItemType, TYPE_MATTOCK);
    EXPECT_EQ(p->record->heldItemCounter, 3);
}

TEST_F(PlayerLife, ADeathmatchPlayerStandingStillGetsBlastChargesWhenTargetsAreOn) {
    EntityPlayer* p = Ready();
    game->state = STATE_DEATHMATCH;
    game->userInterface->dmTargets = 1;
    // The idle rule measures from this anchor, so it is put where the player stands and the count
    // starts at zero.
    p->idleAnchorX = p->x;
    p->idleAnchorY = p->y;
    p->idleSteps = 0;
    // Nothing may appear through step 179. Step 180 makes two charges at once and sets the count
    // back to zero, so the wait starts over.
    Play(".*179");
    EXPECT_EQ(Created(TYPE_BLAST_CHARGE), 0);
    Play(".");
    EXPECT_EQ(Created(TYPE_BLAST_CHARGE), 2);
    EXPECT_EQ(p->idleSteps, 0);
}

}  // namespace
