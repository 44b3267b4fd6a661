// The damsel and the succubus on small ASCII levels: the price tag, theft
// from the shop, the cries, walking through the exit on her own and being
// carried there (counted, the rescuer's heart, the journal entry), and the
// succubus's disguise, unmasking and ride. Also a rescue in a real run: carried
// through the exit of a generated level, the room between levels that follows
// gives her rescuer his heart and her kiss.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EntityType.h"
#include "interface/JournalSection.h"
#include "tests/creatures/MonsterWorld.h"
#include "tests/creatures/PlayerWorld.h"
#include "tests/game/RunFixture.h"

namespace {

// clang-format off
const std::vector<std::string> kExitRoom = {
    "====================",
    "=..................=",
    "=..................=",
    "=..a.........X.....=",
    "====================",
};
// clang-format on

constexpr int32_t kShopKind = 4;  // a shop room not yet built up

// Searches the section entry by entry. An id the section does not hold gives false just like an
// unseen entry, so a false result does not prove that the page exists.
bool Seen(UserInterface& ui, int32_t section, int32_t id) {
    const JournalSection& s = ui.journalSections[section];
    for (int i = 0; i < s.count; ++i)
        if (s.entries[i].id == id) return s.entries[i].seen != 0;
    return false;
}

class MonsterDamsel : public MonsterWorld {
protected:
    // The order matters: the base fixture makes the game, the localization data is linked before
    // the strings are loaded, and the journal is built last. The label tests then compare against
    // the same string table the game uses.
    void SetUp() override {
        MonsterWorld::SetUp();
        testing_support::LinkGeneratedData("Localization");
        game->LoadStrings();
        game->userInterface->BuildJournal();
    }
    EntityMonster* OnFloor(int32_t type, char marker) {
        EntityMonster* m = Spawn(type, marker);
        Settle(m);
        return m;
    }
    std::wstring Text(const wchar_t* key) { return game->GetString(key); }
};

TEST_F(MonsterDamsel, HerPriceTagOffersAKissInTheShopAndHerselfWhenCarried) {
    // The price grows with the level number; at level 6 the scaled price is already above the base
    // of 8000, which the check below relies on.
    game->levelNumber = 6;
    Load(kExitRoom, 0, 40);
    EntityMonster* d = OnFloor(TYPE_DAMSEL, 'a');
    // The ASCII level has no shop, so the room she stands in is declared one. This must follow
    // Load, because the room is looked up in the loaded level.
    level->roomKinds[level->RoomIndexAt(d->x, d->y)] = kShopKind;
    d->forSale = 1;
    StepMonster(d);
    EXPECT_EQ(std::wstring(d->label), Text(L"IDS_BUY_KISS"));
    EXPECT_EQ(d->value, game->ScalePrice(8000));
    EXPECT_GT(d->value, 8000) << "the price follows the area";
    EntityPlayer* p = AddPlayer(0, 'a');
    // Being held is what changes the offer: the same damsel in the same shop room now sells
    // herself at a base of 12000 instead of a kiss at 8000.
    d->holder = p;
    p->heldItem = d;
    StepMonster(d);
    EXPECT_EQ(std::wstring(d->label), Text(L"IDS_BUY_DAMSEL"));
    EXPECT_EQ(d->value, game->ScalePrice(12000));
    // Strictly less, so the terminating zero fits in the label as well.
    EXPECT_LT(std::wcslen(d->label), static_cast<size_t>(kEntityLabelLength));
}

TEST_F(MonsterDamsel, ADamselForSaleCarriedOutOfTheShopAngersEveryShopkeeper) {
    Load(kExitRoom, 0, 40);
    EntityMonster* d = OnFloor(TYPE_DAMSEL, 'a');
    level->roomKinds[level->RoomIndexAt(d->x, d->y)] = kShopKind;
    EntityMonster* keeper = OnFloor(TYPE_SHOPKEEPER, 'a');
    d->forSale = 1;
    // A first step inside the shop serves as the control: it must leave the keeper peaceful, so
    // the anger seen later comes from the change of room.
    StepMonster(d);
    EXPECT_NE(keeper->aiState, SHOPKEEPER_HOSTILE) << "inside the shop she is merchandise";
    // She is not moved; the room around her stops being a shop, which to her step is the same as
    // having left it.
    level->roomKinds[level->RoomIndexAt(d->x, d->y)] = 0;  // carried out of it
    StepMonster(d);
    EXPECT_EQ(keeper->aiState, SHOPKEEPER_HOSTILE);
    EXPECT_FALSE(d->forSale);
    EXPECT_EQ(std::wstring(game->userInterface->messageLine1), Text(L"IDS_SHOPMSG_THIEF"));
}

TEST_F(MonsterDamsel, ADamselCriesEvery400StepsOnlyInNormalPlay) {
    struct {
        int32_t subState;
        bool cries;
    } const cases[] = {{SUB_NORMAL, true}, {SUB_YAMA_SCENE, false}};
    for (const auto& c : cases) {
        list->Clear();
        Load(kExitRoom, 0, 40);
        EntityMonster* d = OnFloor(TYPE_DAMSEL, 'a');
        // Starting the counter at 0 makes the cry fall exactly on step 400. In the scene case
        // criedAt must still be 0 after all 450 steps.
        d->counterA = 0;
        game->subState = c.subState;
        int criedAt = 0;
        for (int step = 1; step <= 450 && !criedAt; ++step) {
            StepMonster(d);
            if (d->aiState == 6) criedAt = step;
        }
        EXPECT_EQ(criedAt, c.cries ? 400 : 0) << c.subState;
        // The same game object serves the next case and must not keep the scene's substate.
        game->subState = SUB_NORMAL;
    }
}

TEST_F(MonsterDamsel, AThrownDamselGetsUpWalksThroughTheOpenExitAndIsRescued) {
    Load(kExitRoom, 0, 40);
    AddPlayer(1, 'a');
    // With slot 0 dead, the credit has to go to slot 1. A rescue credited to the first slot
    // regardless of health would fail the checks on both records below.
    game->playerRecords[0].health = 0;  // the first living player is slot 1
    EntityMonster* d = OnFloor(TYPE_DAMSEL, 'a');
    d->stunned = 1;
    d->stunTimer = 5;
    d->facingLeft = 0;
    int steps = 0;
    // counterB stays 0 until she enters the door. She is stunned for 5 steps, gets up and walks
    // right, and the step that reaches the door sets it to 51.
    while (d->counterB == 0 && steps < 600) {
        StepMonster(d);
        ++steps;
    }
    ASSERT_EQ(d->counterB, 51) << "she reached the door on her own";
    EXPECT_EQ(d->aiState, 1);
    EXPECT_FALSE(d->touchesOthers);
    int walk = 0, fade = 0;
    while (!d->pendingRemoval && walk + fade < 200) {
        StepMonster(d);
        // Animation 21 is the fade into the door; steps before it belong to the walk to the door's
        // middle. At 0.01 a step, 50 steps cover at most half a tile.
        if (d->animation == 21)
            ++fade;
        else
            ++walk;
    }
    EXPECT_LE(walk, 50) << "a short walk to the middle of the door at 0.01 a step";
    EXPECT_EQ(fade, 51) << "50 steps of fading, then the step that counts her";
    EXPECT_LT(d->tint[0], 0.1f) << "faded to black";
    // The bound comes to 0.8, that is 1.25 less 0.45.
    EXPECT_LT(d->width, 1.25f - 0.45f) << "and shrunk";
    EXPECT_EQ(game->damselsRescued, 1);
    EXPECT_TRUE(game->damselDeliveredThisLevel);
    EXPECT_EQ(d->creditedPlayer, 1);
    EXPECT_TRUE(game->playerRecords[1].damselDelivered);
    EXPECT_FALSE(game->playerRecords[0].damselDelivered);
    EXPECT_TRUE(Seen(*game->userInterface, JOURNAL_MONSTERS, TYPE_DAMSEL));
}

TEST_F(MonsterDamsel, APosingSuccubusCriesAsADamselUntilAPlayerWalksIntoHerSight) {
    Load(kExitRoom, 0, 40);
    EntityMonster* s = OnFloor(TYPE_SUCCUBUS, 'a');
    s->facingLeft = 0;
    // Three tiles to her left while she faces right: the player is near but out of her sight, so
    // she keeps posing through 250 steps, long enough for a cry at 200.
    EntityPlayer* p = AddPlayer(0, s->x - 3.0f, s->y);  // behind her
    TextureRecord* disguise = s->texture;
    bool cried = false;
    for (int i = 0; i < 250; ++i) {
        StepMonster(s);
        cried = cried || s->aiState == 6;
        EXPECT_FALSE(s->loopChannel) << "a posing succubus has no voice of her own";
    }
    EXPECT_TRUE(cried) << "she cries every 200 steps";
    EXPECT_EQ(s->texture, disguise);
    s->stunned = 1;
    s->stunTimer = 100;
    // She may have been left in the middle of a cry, state 6, so the pose is restored before the
    // check that a stun keeps her in state 0.
    s->aiState = 0;
    p->x = s->x + 3.0f;
    StepMonster(s);
    EXPECT_EQ(s->aiState, 0) << "never unmasks while stunned";
    // The player has not moved since the stunned step, so the stun alone held her back and a
    // single step now unmasks her.
    s->stunned = 0;
    StepMonster(s);
    EXPECT_EQ(s->aiState, 5);
    // Without a texture manager there is no texture to compare, and the change of state is the
    // whole check.
    if (game->textureManager) {
        ASSERT_NE(s->texture, nullptr);
        EXPECT_EQ(s->texture->id, 426) << "her true form";
    }
    // States 0 and 6 belong to the disguise, posing and crying. 600 steps are three times her cry
    // interval, so a return to the pose would show.
    for (int i = 0; i < 600; ++i) {
        StepMonster(s);
        EXPECT_NE(s->aiState, 0) << "once unmasked she never poses again";
        EXPECT_NE(s->aiState, 6);
    }
}

TEST_F(MonsterDamsel, ASuccubusOnAPlayersBackKnocksHimDownUnlessHeIsBusyOrEntering) {
    struct {
        const char* what;
        int32_t busy, animation;
        bool knocked;
    } const cases[] = {{"standing", 0, 0, true}, {"busy", 4, 0, false}, {"entering", 0, 21, false}};
    // In all three cases she lets go and leaps off; a busy or entering player differs only in
    // staying on his feet.
    for (const auto& c : cases) {
        list->Clear();
        Load(kExitRoom, 0, 40);
        EntityPlayer* p = AddPlayer(0, 'a');
        EntityMonster* s = Spawn(TYPE_SUCCUBUS, 'a');
        s->aiState = 5;
        s->attachedTo = p;
        // The ride is nearly over, so she lets go within the five steps allowed below.
        s->counterA = 3;
        // He faces left, so the leap must go right: facingLeft cleared and a positive speed.
        p->facingLeft = 1;
        p->counterB = c.busy;
        p->animation = c.animation;
        for (int i = 0; i < 5 && s->attachedTo; ++i) StepMonster(s);
        EXPECT_EQ(s->attachedTo, nullptr) << c.what;
        EXPECT_EQ(p->stunned != 0, c.knocked) << c.what;
        if (c.knocked) {
            EXPECT_EQ(p->stunTimer, 200);
        }
        EXPECT_EQ(s->aiState, 2) << c.what;
        EXPECT_FALSE(s->facingLeft) << "she leaps away from his face";
        EXPECT_GT(s->velocityX, 0.0f);
        EXPECT_TRUE(s->indestructible) << c.what;
    }
}

class DamselDelivery : public PlayerWorld {};

TEST_F(DamselDelivery, ADamselCarriedToTheExitIsCountedAndHealsHerRescuer) {
    // This fixture does not share MonsterDamsel's SetUp, so the journal has to be built here
    // before Seen can find her entry.
    game->userInterface->BuildJournal();
    Load(kExitRoom, 0, 40);
    const auto door = At('a');
    // Marker 'a' is in column 3 and the door in column 13 of the same row, hence the 10.
    EntityPlayer* p = Spawn(door.x + 10.0f, door.y);  // at the exit door 'X'
    auto* d = static_cast<EntityMonster*>(Make(p->x, p->y, TYPE_DAMSEL));
    // A long stun keeps her from getting up by herself, so it is the carrying that brings her
    // through the door.
    d->stunned = 1;
    d->stunTimer = 100;
    d->holder = p;
    p->heldItem = d;
    Play(".");
    EXPECT_EQ(p->heldItem, nullptr) << "at the open door she leaves his hands";
    EXPECT_GT(d->counterB, 0);
    // Her walk inside the door takes at most 50 steps and the fade 51, so 120 is enough.
    PlayUntil(
        ".", [&] { return game->damselsRescued > 0; }, 120);
    EXPECT_EQ(game->damselsRescued, 1);
    EXPECT_EQ(p->record->rescuesDelivered, 1);
    EXPECT_TRUE(p->record->damselDelivered);
    EXPECT_TRUE(Seen(*game->userInterface, JOURNAL_MONSTERS, TYPE_DAMSEL));
    Play(".");
    EXPECT_EQ(Created(TYPE_DAMSEL), 0) << "she is gone through the door";
    // The room between levels gives her rescuer a heart.
    const int32_t health = p->record->health;
    // The states are set by hand to enter the room between levels, without playing its fade. His
    // health is read just before, so the gain of one can only come from there.
    game->state = STATE_TUNNEL;
    game->subState = SUB_TO_TUNNEL;
    Play(".");
    EXPECT_EQ(p->record->health, health + 1);
}

// A real run: level 1 as the generator builds it, the player carrying a
// damsel onto its exit door and taking the door with the pad, the game's own
// fade-out into the room between levels.
class DamselRescueRun : public RunFixture {
protected:
    platform::PadState& Pad() { return backend.input.Pad(0); }
    EntityPlayer* Hero() { return game().players[0]; }
    // Finds the first damsel not already marked for removal, or null if there is none.
    EntityMonster* RescueIn(EntityList& list) {
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_DAMSEL &&
                !list.entities[i]->pendingRemoval)
                return static_cast<EntityMonster*>(list.entities[i]);
        return nullptr;
    }
};

TEST_F(DamselRescueRun, ADamselCarriedThroughTheExitIsCountedAndHerRescuerGetsAHeartAndAKiss) {
    StartRun();
    // The run is ready once the level is being played and the iris is fully open; the next wait
    // lasts until the hero obeys the player and stands on the ground.
    ASSERT_TRUE(
        StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }, 900));
    EntityPlayer* hero = Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(StepUntil([&] { return hero->controllable && !hero->scripted && hero->onGround; }, 900));
    Level& level = *game().level;
    EntityList& list = *game().entityList;
    // Her page must be unseen at the start, or the check at the door would prove nothing.
    ASSERT_FALSE(Seen(ui(), JOURNAL_MONSTERS, TYPE_DAMSEL));
    const int32_t health = hero->record->health;
    // Carried as a player carries her: stunned, in his hands, on the exit door.
    for (int32_t i = 0; i < list.count; ++i)  // the level's own damsel stays out of the count
        if (list.entities[i] && list.entities[i]->type == TYPE_DAMSEL) list.entities[i]->pendingRemoval = 1;
    hero->x = level.exitX;
    hero->y = level.exitY;
    hero->velocityX = hero->velocityY = 0.0f;
    auto* d = static_cast<EntityMonster*>(game().CreateEntity(hero->x, hero->y, TYPE_DAMSEL, true));
    ASSERT_NE(d, nullptr);
    d->stunned = 1;
    d->stunTimer = 100;
    d->holder = hero;
    hero->heldItem = d;
    ASSERT_TRUE(StepUntil([&] { return hero->heldItem == nullptr; }, 30)) << "the open door takes her in";
    EXPECT_GT(d->counterB, 0);
    // The delivery is credited as soon as the door takes her from his hands, while damselsRescued
    // rises later, when her fade has ended.
    EXPECT_EQ(hero->record->rescuesDelivered, 1);
    // The player takes the door himself on a press of the door button.
    ASSERT_TRUE(StepUntil([&] { return hero->onGround != 0; }, 60));
    // The button is held for a single step, so the door gets one press. He has to be on the ground
    // first, hence the wait above.
    Pad().rightShoulder = true;
    game().Step();
    Pad().rightShoulder = false;
    ASSERT_TRUE(StepUntil([&] { return hero->counterB > 0; }, 20)) << "he enters the door";
    ASSERT_TRUE(StepUntil([&] { return game().damselsRescued > 0; }, 120));
    EXPECT_EQ(game().damselsRescued, 1);
    EXPECT_TRUE(game().damselDeliveredThisLevel);
    EXPECT_TRUE(game().playerRecords[0].damselDelivered) << "the rescue is his";
    EXPECT_TRUE(Seen(ui(), JOURNAL_MONSTERS, TYPE_DAMSEL)) << "her journal page, marked at the door";
    ASSERT_TRUE(StepUntilState(STATE_TUNNEL, 600));
    // The room between levels shows her, gives him his heart and, at x 13, her kiss.
    hero = Hero();
    // The hero and the entity list are fetched again after the change of state instead of reusing
    // the pointers taken on the level.
    ASSERT_NE(hero, nullptr);
    EntityMonster* rescued = RescueIn(*game().entityList);
    ASSERT_NE(rescued, nullptr) << "the delivered damsel waits in the room";
    ASSERT_TRUE(StepUntil([&] { return hero->record->health == health + 1; }, 60));
    EXPECT_EQ(hero->hitPoints, health + 1);
    HeardSounds listener;
    // The listener starts from this point, so sounds of the level and the door cannot pass for the
    // kiss.
    listener.Reset(game().soundSystem);
    bool kissed = false, heard = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Both flags latch, because the kissing state and its sound may each be gone by the
            // step that ends the wait. That step is the one where the kiss has begun and his
            // damselDelivered flag is cleared again.
            kissed = kissed || rescued->aiState == 5;
            for (const std::string& s : listener.Since(game().soundSystem))
                heard = heard || s == (rescued->counterC == 2 ? "lick.wav" : "kiss.wav");
            return kissed && !hero->record->damselDelivered;
        },
        900));
    EXPECT_TRUE(heard);
    EXPECT_GE(hero->x, 13.0f);
    // Compared with the health read on the level before the rescue: the kiss must not add a second
    // heart to the one already given.
    EXPECT_EQ(hero->record->health, health + 1) << "one heart, once";
    EXPECT_EQ(game().damselsRescued, 1);
}

}  // namespace
