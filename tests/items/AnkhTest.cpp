/*
 * Kills players who carry an ankh and checks how the revival leaves their bodies, records and
 * surroundings. The fixture puts the level entrance three units left of marker a, so a revived
 * player must have moved to be found there. A test sets up owners as body, record and player slot
 * together, steps whole entity passes until the revival sub-state has ended, and then reads hit
 * points, positions, effect counts and sounds.
 */
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class AnkhTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y + 2.0f;
        level->entranceX = At('a').x - 3.0f;
        level->entranceY = At('a').y;
    }
    void TearDown() override {
        // Owner stores bare pointers in these slots, so they are emptied before the base tear-down
        // runs and none still points at a body of this test.
        for (EntityPlayer*& p : game->players) p = nullptr;
        ItemWorld::TearDown();
    }
    // The hit points go to both the body and its record, since the tests read both and they have
    // to agree from the start. An hp of 0 makes the owner dead before the first pass.
    EntityPlayer* Owner(int slot, float dx, bool ankh, int hp) {
        EntityPlayer* p = MakePlayer(At('a').x + dx, At('a').y, slot);
        p->hitPoints = hp;
        game->playerRecords[slot].ankh = ankh;
        game->playerRecords[slot].joined = 1;
        game->playerRecords[slot].health = hp;
        game->players[slot] = p;
        return p;
    }
    // The whole revival: the entity pass runs only its three effects until the sub-state ends.
    int RunRevival() {
        Pass();  // the entity pass sees the dead owner and starts the revival
        EXPECT_EQ(game->subState, SUB_ANKH_REVIVAL);
        int steps = 0;
        // Waiting for the revival entity as well as the sub-state matters because either may end
        // first. The cap of 1000 turns an endless revival into a failed check instead of a hang.
        while ((game->subState == SUB_ANKH_REVIVAL || CountType(TYPE_ANKH_REVIVAL) > 0) && steps < 1000) {
            Pass();
            ++steps;
        }
        return steps;
    }
};

TEST_F(AnkhTest, AnAnkhOwnerComesBackAtTheEntranceWithFourHitPointsAndNoAnkh) {
    EntityPlayer* owner = Owner(0, 0.0f, true, 0);
    owner->stunned = 1;
    const int steps = RunRevival();
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(game->subState, SUB_NORMAL);
    EXPECT_EQ(owner->hitPoints, 4);
    EXPECT_EQ(game->playerRecords[0].health, 4);
    EXPECT_FALSE(game->playerRecords[0].ankh) << "the fourth beat uses it up";
    EXPECT_FLOAT_EQ(owner->x, level->entranceX);
    EXPECT_NEAR(owner->y, level->entranceY, 0.2f);
    EXPECT_FALSE(owner->stunned);
    EXPECT_EQ(Plays("heartbeat.wav"), 4);
    EXPECT_EQ(Plays("ankhbreak.wav"), 1);
    EXPECT_EQ(Plays("ankhflash.wav"), 1);
    EXPECT_EQ(CountType(TYPE_ANKH_FLASH) + CountType(TYPE_ANKH_REVIVAL), 0);
}

TEST_F(AnkhTest, TheAnkhRevivesOnlyOnce) {
    EntityPlayer* owner = Owner(0, 0.0f, true, 0);
    RunRevival();
    ASSERT_EQ(owner->hitPoints, 4);
    for (int n = 0; n < 300 && CountType(TYPE_ANKH_GLOW) > 0; ++n) Pass();  // the glow fades out
    // Killed again with the ankh used up: no second revival.
    owner->hitPoints = 0;
    game->playerRecords[0].health = 0;
    Pass(5);  // the body may be freed here: only the record is read from now on
    EXPECT_NE(game->subState, SUB_ANKH_REVIVAL);
    EXPECT_EQ(CountType(TYPE_ANKH_FLASH) + CountType(TYPE_ANKH_GLOW) + CountType(TYPE_ANKH_REVIVAL), 0);
    EXPECT_EQ(game->playerRecords[0].health, 0) << "it stays dead";
}

// The count runs over both owners in turn: beat one gives counts 1 and 2, beat two gives 3 and 4.
// Each owner therefore gets two hit points. The second starts with 3 and still ends with 2, so the
// revival replaces the old hit points and does not add to them.
TEST_F(AnkhTest, TwoAnkhOwnersShareTheBeatCountSoEachLeavesWithTwoAndTheFirstKeepsItsAnkh) {
    EntityPlayer* first = Owner(0, 0.0f, true, 0);
    EntityPlayer* second = Owner(1, 2.0f, true, 3);
    RunRevival();
    EXPECT_EQ(game->subState, SUB_NORMAL);
    for (EntityPlayer* p : {first, second}) {
        EXPECT_EQ(p->hitPoints, 2) << p->record->playerIndex;
        EXPECT_EQ(p->record->health, 2) << p->record->playerIndex;
    }
    EXPECT_TRUE(game->playerRecords[0].ankh) << "counted first and third, it never reaches the fourth count";
    EXPECT_FALSE(game->playerRecords[1].ankh) << "the fourth count is the second owner's";
    EXPECT_EQ(Plays("heartbeat.wav"), 4) << "two beats, heard once for each owner";
    EXPECT_EQ(Plays("ankhbreak.wav"), 1);
}

TEST_F(AnkhTest, InALevelWithTheIceChamberThePlayersReturnToItsDoorUnderAHedjet) {
    game->kind15RoomPlaced = 1;
    // This exit lies three units right of the marker and the entrance three units left, so the
    // final x tells which of the two was used.
    level->altExitX = At('a').x + 3.0f;
    level->altExitY = At('a').y;
    EntityPlayer* owner = Owner(0, 0.0f, true, 0);
    owner->frozenTimer = 50;
    RunRevival();
    EXPECT_FLOAT_EQ(owner->x, level->altExitX);
    EXPECT_FALSE(game->kind15RoomPlaced);
    EXPECT_EQ(owner->frozenTimer, 0);
    EXPECT_TRUE(game->playerRecords[0].hedjet) << "the hedjet made over the door falls on the player";
    EXPECT_EQ(CountType(TYPE_HEDJET), 0) << "one only, and it was picked up";
    EXPECT_EQ(Plays("secret.wav"), 1);
}

}  // namespace
