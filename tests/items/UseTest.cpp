/*
 * Checks what a held item does at the moment its holder uses it: shooting, swinging, opening,
 * flashing, teleporting or being thrown. A test puts an item in the player's hand, sets the stick
 * and the player's state, calls Use once and reads the result from the item, the player, the
 * entity list and the recorded sounds. The world is not stepped in between, so cooldowns do not
 * run down and bodies do not move by themselves. Tests that use several items in a row therefore
 * reset the state and break the link between player and item by hand.
 */
#include <cmath>

#include "engine/SoundSystem.h"
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class UseTest : public ItemWorld {
protected:
    // onGround is set by hand because no collision step runs here to find the floor, and both the
    // mattock and the downward teleport depend on it.
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
        player = MakePlayer(At('a').x, At('a').y);
        player->onGround = 1;
    }
    EntityItem* Give(int32_t type) {
        EntityItem* item = Make(type, At('a'));
        if (item) Hold(*player, *item);
        return item;
    }
    // Tests that change the map clear the level but not the entity list, so this body stays valid
    // across the change.
    EntityPlayer* player = nullptr;
};

// What each held item does when used standing, and when used ducking.
TEST_F(UseTest, UseByTypeStandingAndDucking) {
    struct Case {
        int32_t type;
        int32_t fires;  // the type it makes when used standing; 0 when it is thrown
        bool duckThrows;
    };
    const Case cases[] = {
        {TYPE_SHOTGUN, TYPE_BULLET, true},
        {TYPE_WEBGUN, TYPE_WEB_SHOT, true},
        {TYPE_LASERGUN, TYPE_LASER_SHOT, true},
        {TYPE_FREEZERAY, TYPE_FREEZE_SHOT, true},
        {TYPE_SCEPTRE, TYPE_HOMING_SHOT, true},
        {TYPE_POT, 0, true},
        {TYPE_ROCK, 0, true},
    };
    for (const Case& c : cases) {
        for (bool ducking : {false, true}) {
            player->ducking = ducking;
            EntityItem* item = Give(c.type);
            ASSERT_NE(item, nullptr) << c.type;
            item->Use();
            const bool thrown = item->holder == nullptr;
            // Ducking turns any use into a throw, and an item that fires nothing is thrown either
            // way. For a weapon, the throw must not let off a shot as well.
            if (ducking || c.fires == 0) {
                EXPECT_TRUE(thrown) << "type " << c.type << " ducking " << ducking;
                if (c.fires) {
                    EXPECT_EQ(CountType(c.fires), 0) << "type " << c.type;
                }
            } else {
                EXPECT_FALSE(thrown) << "type " << c.type;
                EXPECT_GE(CountType(c.fires), 1) << "type " << c.type;
                EXPECT_GT(item->cooldown, 0) << "type " << c.type;
            }
            if (item->holder) item->holder = nullptr;
            player->heldItem = nullptr;
            item->pendingRemoval = 1;
            list->RemoveMarked();
            // Marks what the use left behind, such as shots, but spares the player, who serves all
            // the cases. Otherwise shots from one case would be counted in a later one.
            for (int32_t i = 0; i < list->count; ++i)
                if (list->entities[i] != player) list->entities[i]->pendingRemoval = 1;
            list->RemoveMarked();
        }
    }
}

TEST_F(UseTest, AWeaponCoolingDownDoesNothing) {
    EntityItem* gun = Give(TYPE_SHOTGUN);
    gun->cooldown = 5;
    gun->Use();
    EXPECT_EQ(gun->holder, player);
    EXPECT_EQ(CountType(TYPE_BULLET), 0);
}

// In the air the mattock is neither swung nor thrown. The same mattock then works once the player
// stands, which shows that the ground alone made the difference.
TEST_F(UseTest, AMattockInMidAirDoesNothingAtAll) {
    EntityItem* mattock = Give(TYPE_MATTOCK);
    ASSERT_NE(mattock, nullptr);
    player->onGround = 0;
    mattock->Use();
    EXPECT_EQ(mattock->holder, player);
    EXPECT_FALSE(player->attacking);
    player->onGround = 1;
    mattock->Use();
    EXPECT_TRUE(player->attacking);
    EXPECT_EQ(player->attackTimer, 24);
    EXPECT_EQ(mattock->frame, 58);
}

// Pellet speeds are random within a range, so the test checks bounds, with 1e-5 of slack for
// rounding. The player starts at zero speed facing right, so the whole -0.2 afterwards is the
// kick, directed against the shot.
TEST_F(UseTest, TheShotgunSpreadsSixPelletsAndKicksBack) {
    player->facingLeft = 0;
    EntityItem* gun = Give(TYPE_SHOTGUN);
    gun->creditedPlayer = 0;
    player->velocityX = 0.0f;
    gun->Use();
    int pellets = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityActive*>(list->entities[i]);
        if (e->type != TYPE_BULLET) continue;
        ++pellets;
        EXPECT_GE(e->velocityX, 0.2f - 1e-5f);
        EXPECT_LE(e->velocityX, 0.4f + 1e-5f);
        EXPECT_GE(e->velocityY, -0.025f - 1e-5f);
        EXPECT_LE(e->velocityY, 0.025f + 1e-5f);
        EXPECT_EQ(e->creditedPlayer, 0);
    }
    EXPECT_EQ(pellets, 6);
    EXPECT_FLOAT_EQ(player->velocityX, -0.2f);
    EXPECT_FALSE(player->controllable);
    EXPECT_EQ(player->flinchTimer, 10);
    EXPECT_EQ(gun->cooldown, 50);
}

TEST_F(UseTest, TheWebGunFiresABurstOfThreeThenWaits) {
    EntityItem* gun = Give(TYPE_WEBGUN);
    const float rises[] = {0.05f, 0.1f, 0.02f};
    const int32_t waits[] = {10, 10, 60};
    for (int shot = 0; shot < 3; ++shot) {
        // Nothing counts the cooldown down here, and a weapon that is cooling down ignores its
        // use, so it is cleared before each shot.
        gun->cooldown = 0;
        gun->Use();
        EntityActive* web = nullptr;
        // Searches from the end for the newest shot and skips marked ones, which is why each shot
        // is marked once it has been checked.
        for (int32_t i = list->count - 1; i >= 0 && !web; --i)
            if (list->entities[i]->type == TYPE_WEB_SHOT && !list->entities[i]->pendingRemoval)
                web = static_cast<EntityActive*>(list->entities[i]);
        ASSERT_NE(web, nullptr);
        EXPECT_FLOAT_EQ(web->velocityY, rises[shot]) << "shot " << shot;
        EXPECT_EQ(gun->cooldown, waits[shot]) << "shot " << shot;
        web->pendingRemoval = 1;
    }
    EXPECT_EQ(gun->counterC, 0);
}

TEST_F(UseTest, AHeldContainerOpensWithTheStickUp) {
    EntityItem* crate = Give(TYPE_CRATE);
    inputs[0].stickY = 20;
    crate->Use();
    EXPECT_TRUE(crate->pendingRemoval);
    EXPECT_EQ(player->heldItem, nullptr);
    EXPECT_EQ(Plays("crateopen.wav"), 1);
}

// The player starts in the lowest of four rows whose cells four to eight tiles to the right are
// all solid. The first try is at the player's own height and each further one is a tile higher, so
// the fourth ends 3 tiles up, still inside the blocks, and is accepted all the same.
TEST_F(UseTest, ATeleportIntoAWallTriesFourTimesAndKillsWhatStandsThere) {
    level->Clear();
    Load(
        {
            "==============",
            "=............=",
            "=............=",
            "=............=",
            "=............=",
            "=a...########=",
            "=....########=",
            "=....########=",
            "=....########=",
            "==============",
        },
        1, 1);
    player->x = At('a').x;
    player->y = At('a').y - 3.0f;
    player->facingLeft = 0;
    player->onGround = 1;
    EntityItem* teleporter = Give(TYPE_TELEPORTER);
    ASSERT_NE(teleporter, nullptr);
    teleporter->creditedPlayer = 0;  // picked up by player 0
    const float startY = player->y;
    // A body in each cell the teleport may end in.
    std::vector<EntityActive*> bodies;
    // The teleport ends on a whole x, so bodies stand at the five whole positions it can reach, in
    // the row of the fourth try.
    for (float x = std::floor(At('a').x + 4.0f); x <= At('a').x + 8.0f; x += 1.0f) {
        EntityActive* body = MakeBody(x, At('a').y);
        body->hitPoints = 4;
        bodies.push_back(body);
    }
    teleporter->Use();
    // Four to eight tiles right is inside the blocks at every try; the last try wins.
    EXPECT_NEAR(player->y, startY + 3.0f, 0.01f);
    EXPECT_GE(player->x, At('a').x + 4.0f - 0.01f);
    EXPECT_LE(player->x, At('a').x + 8.0f + 0.01f);
    EXPECT_EQ(player->x, std::floor(player->x));
    int underfoot = 0;
    for (const EntityActive* body : bodies) {
        // Bodies are one tile apart, so the direct neighbours of the landing point fall between
        // the two limits and are left unchecked.
        const float away = std::fabs(body->x - player->x);
        if (away < 0.01f) {
            ++underfoot;
            EXPECT_EQ(body->hitPoints, 0) << "what stood where it ended is killed";
        }
        if (away > 1.5f) EXPECT_EQ(body->hitPoints, 4) << "what stood " << away << " away lives";
    }
    EXPECT_EQ(underfoot, 1);
    EXPECT_EQ(player->hitPoints, 4) << "never the teleporting player";
    EXPECT_EQ(CountType(TYPE_TELEPORT_FLASH), 2);
    EXPECT_EQ(Plays("teleport.wav"), 1);
}

// The distance is random, so each direction runs with ten fixed seeds and is checked against a
// range. Facing right, a neutral or ignored stick gives dx from 4 to 8, while left gives -8 to -4.
// The marker has at least eight free cells above it and to either side, so no wall disturbs those
// jumps.
TEST_F(UseTest, TeleportsByStick) {
    struct Case {
        int32_t stickX, stickY;
        bool onGround;
        float dxMin, dxMax, dyMin, dyMax;
    };
    const Case cases[] = {
        {0, 20, true, 0, 0, 4, 8},      // up
        {0, -20, false, 0, 0, -9, -5},  // down while in the air
        {0, -20, true, 4, 8, 0, 0},     // down while standing: sideways as usual
        {-20, 0, true, -8, -4, 0, 0},   // left against the facing
    };
    level->Clear();
    Load(
        {
            "==============================",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=..............a.............=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "=............................=",
            "==============================",
        },
        1, 1);
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SeedRandom(seed);
            player->x = At('a').x;
            player->y = At('a').y;
            player->facingLeft = 0;
            player->ducking = 0;
            player->onGround = c.onGround;
            inputs[0].stickX = c.stickX;
            inputs[0].stickY = c.stickY;
            EntityItem* teleporter = Give(TYPE_TELEPORTER);
            teleporter->Use();
            const float dx = player->x - At('a').x, dy = player->y - At('a').y;
            EXPECT_GE(dx, c.dxMin - 0.01f) << c.stickX << "," << c.stickY;
            EXPECT_LE(dx, c.dxMax + 0.01f) << c.stickX << "," << c.stickY;
            EXPECT_GE(dy, c.dyMin - 0.01f) << c.stickX << "," << c.stickY;
            EXPECT_LE(dy, c.dyMax + 0.01f) << c.stickX << "," << c.stickY;
            player->heldItem = nullptr;
            teleporter->holder = nullptr;
            teleporter->pendingRemoval = 1;
        }
    }
}

// The start is close to the top right corner of the allowed area. From y = 100 an upward jump of 4
// to 8 tiles would end between 104 and 108, above the limit of 101, so the arena's bounds have to
// come into play for each seed.
TEST_F(UseTest, ATeleportInADeathmatchArenaStaysInsideIt) {
    game->state = STATE_DEATHMATCH;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        player->x = 17.0f;
        player->y = 100.0f;
        player->facingLeft = 0;
        inputs[0].stickY = 20;
        EntityItem* teleporter = Give(TYPE_TELEPORTER);
        teleporter->Use();
        EXPECT_GE(player->x, 1.0f);
        EXPECT_LE(player->x, 18.0f);
        EXPECT_GE(player->y, 92.0f);
        EXPECT_LE(player->y, 101.0f);
        player->heldItem = nullptr;
        teleporter->holder = nullptr;
    }
}

TEST_F(UseTest, TheCameraFlashDazzlesWhatIsInFrontOfIt) {
    player->facingLeft = 0;
    EntityItem* camera = Give(TYPE_CAMERA);
    ASSERT_NE(camera, nullptr);
    camera->creditedPlayer = 0;
    EntityActive* bat = MakeBody(camera->x + 2.0f, camera->y, KIND_MONSTER, TYPE_BAT);
    EntityActive* snake = MakeBody(camera->x + 2.5f, camera->y, KIND_MONSTER, TYPE_SNAKE);
    EntityActive* caveman = MakeBody(camera->x + 1.5f, camera->y, KIND_MONSTER, TYPE_CAVEMAN);
    EntityActive* behind = MakeBody(camera->x - 2.0f, camera->y, KIND_MONSTER, TYPE_SNAKE);
    // All four start with 2 points, so the bat's 0 comes from the flash. The snake and the caveman
    // are dazzled for 75 instead, each in its own field.
    bat->hitPoints = snake->hitPoints = caveman->hitPoints = behind->hitPoints = 2;
    camera->Use();
    EXPECT_EQ(bat->hitPoints, 0);
    EXPECT_EQ(bat->creditedPlayer, 0);
    EXPECT_TRUE(snake->stunned);
    EXPECT_EQ(snake->stunTimer, 75);
    EXPECT_EQ(caveman->counterA, 75);
    EXPECT_EQ(caveman->creditedPlayer, 0);
    EXPECT_FALSE(behind->stunned);
    EXPECT_EQ(camera->cooldown, 50);
    EXPECT_EQ(camera->stage, 100);
    EXPECT_EQ(camera->counterC, -1);
}

// The thrown flag is set here without a pitcher's mitt, whereas a rock needs the mitt for it.
TEST_F(UseTest, ABoomerangFliesStraightAndRemembersItsThrower) {
    EntityItem* boomerang = Give(TYPE_BOOMERANG);
    ASSERT_NE(boomerang, nullptr);
    boomerang->Use();
    EXPECT_EQ(boomerang->holder, nullptr);
    EXPECT_EQ(boomerang->partner, player);
    EXPECT_TRUE(boomerang->touchesWhenHeld);
    EXPECT_TRUE(boomerang->thrown) << "a straight throw";
}

TEST_F(UseTest, APitchersMittThrowsStraight) {
    for (bool mitt : {false, true}) {
        game->playerRecords[0].pitchersMitt = mitt;
        EntityItem* rock = Give(TYPE_ROCK);
        rock->Use();
        EXPECT_EQ(rock->thrown, mitt ? 1 : 0);
        EXPECT_EQ(player->animation, 8);
        rock->pendingRemoval = 1;
        // Cleared so that the second throw has to set the animation again for its check to pass.
        player->animation = kNoAnimation;
    }
}

}  // namespace

namespace {

constexpr int32_t kUseShopRoomKind = 5;

// The leader teleporting out of a calm shop takes the shop music away with him,
// and teleporting into one brings it.
TEST_F(UseTest, ALeaderTeleportingOutOfAShopTakesTheShopMusicAway) {
    level->Clear();
    Load(
        {
            "==============================",
            "=............................=",
            "=..............a.............=",
            "=............................=",
            "==============================",
        },
        1, 1);
    SoundSystem& sound = *game->soundSystem;
    game->playerRecords[0].isLeader = 1;
    // Only the landing point matters: every room is a shop, or none is.
    for (bool leavesShop : {true, false}) {
        for (int r = 0; r < kRoomCount; ++r) level->roomKinds[r] = leavesShop ? 0 : kUseShopRoomKind;
        sound.musicSlots[1].level = leavesShop ? 0.5f : 0.0f;
        // Both fade flags start at zero in each pass, so a fade begun by the first teleport cannot
        // pass for one begun by the second.
        sound.musicSlots[1].fadingOut = sound.musicSlots[1].fadingIn = 0;
        // Gives the player the state opposite to the landing room's, so each teleport crosses a
        // shop's border. Leaving goes from 1 to 0 and fades the music out; entering goes from 0 to
        // 1 and fades it in.
        player->insideShop = leavesShop;
        player->x = At('a').x;
        player->y = At('a').y;
        EntityItem* teleporter = Give(TYPE_TELEPORTER);
        teleporter->Use();
        EXPECT_EQ(player->insideShop, leavesShop ? 0 : 1);
        EXPECT_EQ(sound.musicSlots[1].fadingOut, leavesShop ? 1 : 0);
        EXPECT_EQ(sound.musicSlots[1].fadingIn, leavesShop ? 0 : 1);
        player->heldItem = nullptr;
        teleporter->holder = nullptr;
    }
}

}  // namespace
