/*
 * Fires shots and related items in a small walled hall and checks how they fly, whom they hit and
 * what ends them. A test makes an item, sets its fields by hand, then either runs whole passes, in
 * which physics and contacts also act, or calls one update by itself to study that step alone.
 * Speeds are in tiles per step and y grows upward. The fields counterA, counterB, counterC and
 * value mean something different for each item type, so a test sets just the ones its type reads.
 */
#include <cmath>

#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

// A hall with a wall piece at its right: 's' is where the shots start, 'm'
// where a target stands in their way.
// clang-format off
const std::vector<std::string> kRange = {
    "================",
    "=..............=",
    "=..............=",
    "=.s.....m.....#=",
    "=.............#=",
    "================",
};
// clang-format on

class ShotsTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRange, 1, 1);
        camera->x = At('s').x, camera->y = At('s').y;
    }
    // Returns null when the item cannot be made, so callers assert on the result before they touch
    // its fields. The shot starts at 's'; tests that need another place move it afterwards.
    EntityItem* Fire(int32_t type, float vx, float vy = 0.0f) {
        EntityItem* shot = Make(type, At('s'));
        if (!shot) return nullptr;
        shot->velocityX = vx;
        shot->velocityY = vy;
        return shot;
    }
    // Counts the passes the item lives through, but gives up at the limit, so a result equal to
    // the limit normally means that it never ended.
    int PassesUntilGone(EntityItem* item, int limit) {
        int n = 0;
        while (Alive(item) && n < limit) {
            Pass();
            ++n;
        }
        return n;
    }
};

TEST_F(ShotsTest, EachShotFliesUntilItMeetsTheWall) {
    // 'm' is in column 8 and the '#' in column 14, so their centres are 6 tiles apart; half a tile
    // less gives the face. From 's' that is 11.5 tiles, or about 39 steps at 0.3, well inside the
    // limit of 200.
    const float wallX = At('m').x + 6.0f - 0.5f;  // the left face of the '#' column
    for (int32_t type : {TYPE_VENOM_SHOT, TYPE_TURRET_LASER, TYPE_BULLET, TYPE_FLY}) {
        EntityItem* shot = Fire(type, 0.3f);
        ASSERT_NE(shot, nullptr) << type;
        shot->noGravity = 1;
        shot->collidesWithLevel = 0;  // it must stop by its own test, not the physics
        shot->canBeSnared = 0;
        float lastX = shot->x;
        const int n = PassesUntilGone(shot, 200);
        if (Alive(shot)) lastX = shot->x;
        EXPECT_LT(n, 200) << "type " << type << " never stopped";
        EXPECT_GT(n, 10) << "type " << type << " stopped before it flew";
        EXPECT_LT(lastX, wallX + 1.0f) << type;
        list->Clear();
    }
}

TEST_F(ShotsTest, AFreezeShotBreaksOnAWallAndALaserChargeBlowsUpThere) {
    const float wallX = At('m').x + 6.0f - 0.5f;  // the left face of the '#' column
    struct Case {
        int32_t type;
        bool blast;
    };
    for (const Case& c : {Case{TYPE_FREEZE_SHOT, false}, Case{TYPE_LASER_SHOT, true}}) {
        SCOPED_TRACE(c.type);
        EntityItem* shot = Fire(c.type, 0.3f);
        ASSERT_NE(shot, nullptr);
        // Starting 1.5 tiles short of the face, a shot at 0.3 per step needs about five passes.
        // That is why an end before the tenth pass can be put down to the wall.
        shot->x = wallX - 1.5f;
        shot->counterA = static_cast<int32_t>(shot->y) * 100;  // the laser gun's wave line
        // A laser charge without a link ends by itself, so the shot is linked to itself to keep it
        // going until the wall.
        shot->attachedTo = shot;
        Forget();
        const int n = PassesUntilGone(shot, 40);
        EXPECT_LT(n, 10) << "it ends at the wall, not by its clock";
        EXPECT_EQ(!Blasts().empty(), c.blast);
        if (c.blast) {
            EXPECT_EQ(BoulderHits(), 1) << "the wall arms it";
        }
        list->Clear();
    }
}

TEST_F(ShotsTest, AVenomShotTouchesNothingInItsFirstThreeUpdates) {
    EntityItem* venom = Fire(TYPE_VENOM_SHOT, 0.0f);
    ASSERT_NE(venom, nullptr);
    std::vector<int> touches;
    // The shot stands still, so the count of updates is the only thing that changes: the fourth is
    // the first to switch touching on.
    for (int i = 0; i < 5; ++i) {
        UpdateOnly(*venom);
        touches.push_back(venom->touchesOthers);
    }
    EXPECT_EQ(touches, (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_FALSE(venom->hidden);
}

TEST_F(ShotsTest, AFlyingArrowPointsAlongItsPathAndLiesFlatOnLanding) {
    for (bool left : {false, true}) {
        EntityItem* arrow = Fire(TYPE_ARROW, left ? -0.2f : 0.2f, 0.1f);
        ASSERT_NE(arrow, nullptr);
        // Moved to the middle of the hall, the arrow has free tiles on both sides for either
        // direction.
        arrow->x = At('m').x;
        arrow->facingLeft = left;
        arrow->UpdateArrow();
        // For the right-hand arrow this is atan2(0.1, 0.2), about 0.464; for the left-hand one
        // about 2.678 + 3.14 = 5.818. The half turn must be 3.14 and not a closer pi, because the
        // difference of 0.0016 is larger than the tolerance.
        const float expected = std::atan2(0.1f, left ? -0.2f : 0.2f) + (left ? 3.14f : 0.0f);
        EXPECT_NEAR(arrow->angle, expected, 1e-5f);
        Pass(150);
        ASSERT_TRUE(Alive(arrow));
        EXPECT_TRUE(arrow->onGround);
        EXPECT_TRUE(arrow->angle == 0.0f || arrow->angle == 3.14f) << arrow->angle;
        list->Clear();
    }
}

TEST_F(ShotsTest, AHeldTorchTiltsTowardWhereItsHolderFaces) {
    EntityActive* holder = MakeBody(At('m').x, At('m').y);
    holder->physicsEnabled = 0;
    for (bool left : {false, true}) {
        EntityItem* torch = Make(TYPE_TORCH, At('m'));
        ASSERT_NE(torch, nullptr);
        holder->facingLeft = left;
        Hold(*holder, *torch);
        torch->UpdateArrow();
        EXPECT_FLOAT_EQ(torch->angle, left ? -0.35f : 0.35f);
        // One holder serves both rounds, so its hand is emptied before the torch is marked and
        // removed; otherwise it would still point at the old torch when the next one is given to
        // it.
        holder->heldItem = nullptr;
        torch->pendingRemoval = 1;
        Pass();
    }
}

TEST_F(ShotsTest, AFreezeShotThatHitsNothingLastsSixteenSteps) {
    EntityItem* shot = Fire(TYPE_FREEZE_SHOT, 0.0f);
    ASSERT_NE(shot, nullptr);
    // Without speed or gravity the shot stays in open air, so only its own clock can end it. The
    // limit of 100 just keeps a failure from looping on.
    shot->noGravity = 1;
    EXPECT_EQ(PassesUntilGone(shot, 100), 16);
}

TEST_F(ShotsTest, AFreezeShotFreezesThePlayerItReaches) {
    EntityPlayer* player = MakePlayer(At('m').x, At('m').y);
    player->onGround = 1;
    EntityItem* shot = Fire(TYPE_FREEZE_SHOT, 0.0f);
    ASSERT_NE(shot, nullptr);
    shot->x = player->x;
    shot->y = player->y;
    Pass();
    EXPECT_GT(player->frozenTimer, 0);
    EXPECT_FALSE(Alive(shot));
}

TEST_F(ShotsTest, ABubbleRisesGrowsAndTurnsDangerous) {
    EntityItem* bubble = Fire(TYPE_BUBBLE, 0.0f);
    ASSERT_NE(bubble, nullptr);
    // Half a tile lower gives the bubble more room to rise, so it is still alive when its growth
    // is checked.
    bubble->y -= 0.5f;
    const float startY = bubble->y;
    for (int i = 0; i < 32 && Alive(bubble); ++i) Pass();
    ASSERT_TRUE(Alive(bubble));
    EXPECT_GT(bubble->y, startY);
    EXPECT_GT(bubble->width, 0.8f);
    EXPECT_TRUE(bubble->touchesOthers);
    EXPECT_EQ(bubble->contactDamage, 1);
    // The top of the hitbox follows the growing height: a bubble 0.9 high reaches 0.3 above its
    // centre.
    EXPECT_NEAR(bubble->hitboxUp, bubble->height / 3.0f, 1e-5f);
    for (int i = 0; i < 300 && Alive(bubble); ++i) Pass();
    EXPECT_FALSE(Alive(bubble)) << "it pops against the ceiling";
}

TEST_F(ShotsTest, ABubbleUnderALowCeilingPopsAsItRisesIntoIt) {
    EntityItem* bubble = Fire(TYPE_BUBBLE, 0.0f);
    ASSERT_NE(bubble, nullptr);
    const float ceiling = At('s').y + 2.5f;  // the bottom of the border row above
    // Puts the top of the hitbox 0.05 under the ceiling. The bubble grows while it rises, so both
    // movements use up this gap and the check has to include hitboxUp, not y alone.
    bubble->y = ceiling - bubble->hitboxUp - 0.05f;
    int updates = 0;
    while (!bubble->pendingRemoval && updates < 60) {
        UpdateOnly(*bubble);
        ++updates;
        if (!bubble->pendingRemoval) {
            EXPECT_LE(bubble->y + bubble->hitboxUp, ceiling + 1e-4f) << "it bulged into the block";
        }
    }
    EXPECT_TRUE(bubble->pendingRemoval) << "it would sit under the ceiling for ever";
    EXPECT_LT(updates, 12);
}

struct UfoCase {
    const char* name;
    std::vector<std::string> map;  // 'u' is where the shot starts
    bool destroys;                 // the block under the shot goes
    bool stops;                    // the shot ends on the first row it meets
};

TEST_F(ShotsTest, AUfoShotBlastsTheFirstSolidTileUnderItsLeftSide) {
    // clang-format off
    const UfoCase cases[] = {
        {"block", {"=====", "=.u.=", "=.#.=", "====="}, true, true},
        {"border", {"=====", "=.u.=", "=====", "====="}, false, true},
        {"ladder left, block right", {"=====", "=.u.=", "=H#.=", "=H..=", "====="}, false, false},
    };
    // clang-format on
    for (const UfoCase& c : cases) {
        // The fixture has already loaded the hall, and each case brings its own map, so the old
        // tiles, items and recorded sounds go before the next map is loaded.
        level->Clear();
        list->Clear();
        Forget();
        Load(c.map, 1, 1);
        const ascii_level::Marker u = At('u');
        // Its left probe looks into the column left of 'u', its right probe under 'u'.
        EntityItem* shot = Make(TYPE_UFO_SHOT, u.x - 0.5f, u.y);
        ASSERT_NE(shot, nullptr) << c.name;
        // Kept only to compare addresses: a blasted tile shows as a different pointer at the same
        // spot, and the old one is not followed.
        Entity* below = level->GetTileAt(u.x, u.y - 1.0f);
        // In the ladder case the left probe meets a ladder while the right one has a block under
        // it, and the shot must still be going after these twelve updates. Whether that block
        // survives is not checked.
        for (int i = 0; i < 12 && Alive(shot); ++i) UpdateOnly(*shot);
        EXPECT_EQ(shot->pendingRemoval != 0, c.stops) << c.name;
        if (c.destroys) {
            EXPECT_NE(level->GetTileAt(u.x, u.y - 1.0f), below) << c.name;
        } else if (c.stops) {
            EXPECT_EQ(level->GetTileAt(u.x, u.y - 1.0f), below) << c.name;
        }
        if (c.stops) {
            EXPECT_GE(Plays("alienexplosion.wav"), 1) << c.name;
        }
    }
}

TEST_F(ShotsTest, ALaserShotWavesCyclesItsFramesAndEndsWithoutItsLink) {
    EntityItem* shot = Fire(TYPE_LASER_SHOT, 0.0f);
    ASSERT_NE(shot, nullptr);
    shot->attachedTo = shot;
    // The middle line of the wave is stored in hundredths of a tile, so a height of 2.5 becomes
    // 250 and the update multiplies it by 0.01 again.
    shot->counterA = static_cast<int32_t>(At('s').y * 100.0f);
    std::vector<int32_t> frames;
    for (int i = 0; i < 9; ++i) {
        shot->UpdateLaserShot();
        frames.push_back(shot->frame);
    }
    EXPECT_NEAR(shot->y, shot->counterA * 0.01f + 0.15f * std::sin(2.0f * shot->x), 1e-5f);
    // A new frame every third step, 51 to 53 and round again.
    EXPECT_EQ(frames[1], 51);
    EXPECT_EQ(frames[2], 52);
    EXPECT_EQ(frames[5], 53);
    EXPECT_EQ(frames[8], 51);
    // With counterB set the wave is mirrored: the same sine is subtracted from the middle line
    // instead of added.
    shot->counterB = 1;
    shot->UpdateLaserShot();
    EXPECT_NEAR(shot->y, shot->counterA * 0.01f - 0.15f * std::sin(2.0f * shot->x), 1e-5f);
    EXPECT_FALSE(shot->pendingRemoval);
    shot->attachedTo = nullptr;
    shot->UpdateLaserShot();
    EXPECT_TRUE(shot->pendingRemoval);
}

TEST_F(ShotsTest, AnArmedLaserShotExplodes) {
    EntityItem* shot = Fire(TYPE_LASER_SHOT, 0.0f);
    ASSERT_NE(shot, nullptr);
    shot->attachedTo = shot;
    // A nonzero counterC is what arms the charge, so the very next update explodes it, with no
    // wall needed.
    shot->counterC = 1;
    shot->creditedPlayer = 2;
    shot->UpdateLaserShot();
    EXPECT_TRUE(shot->pendingRemoval);
    EXPECT_EQ(CountType(TYPE_EXPLOSION), 1) << "one blast";
}

TEST_F(ShotsTest, APlayersHomingShotIgnoresGhostsAndCritters) {
    MakeBody(At('m').x, At('m').y, KIND_MONSTER, TYPE_GHOST);
    MakeBody(At('m').x, At('m').y - 1.0f, KIND_MONSTER, TYPE_MAGMAMAN);
    MakeBody(At('m').x + 1.0f, At('m').y, KIND_MONSTER, TYPE_FISH);
    EntityItem* shot = Fire(TYPE_HOMING_SHOT, 0.05f);
    ASSERT_NE(shot, nullptr);
    // The value is the shot's life in updates; a large one keeps it from bursting during the loop.
    // A counterA of 0 makes it a player's shot, which looks for monsters.
    shot->value = 1000;
    shot->counterA = 0;
    for (int i = 0; i < 20; ++i) shot->UpdateHomingShot();
    EXPECT_EQ(shot->partner, nullptr);
    EXPECT_FLOAT_EQ(shot->velocityX, 0.05f) << "it flies straight";
    // The caveman stands as near as the ignored monsters did, so taking it at once shows that they
    // were passed over for their type and not for their distance.
    EntityActive* caveman = MakeBody(At('m').x, At('m').y + 1.0f, KIND_MONSTER, TYPE_CAVEMAN);
    shot->UpdateHomingShot();
    EXPECT_EQ(shot->partner, caveman);
}

TEST_F(ShotsTest, AHomingShotSettlesAtSixTenthsOfItsSpeedTowardItsTarget) {
    // The target is far away and level with the shot, so the direction stays horizontal through
    // all 300 updates: even at the final speed the shot would cover only 0.36 tiles.
    EntityPlayer* player = MakePlayer(At('s').x + 60.0f, At('s').y);
    game->players[0] = player;
    EntityItem* shot = Fire(TYPE_HOMING_SHOT, 0.0f);
    ASSERT_NE(shot, nullptr);
    shot->value = 1000;
    shot->counterA = 1;  // an enemy's shot seeks a player
    shot->cooldown = 0;
    shot->walkSpeed = 0.002f;
    for (int i = 0; i < 300; ++i) shot->UpdateHomingShot();
    EXPECT_EQ(shot->partner, player);
    // The speed settles at 0.6 * 0.002 = 0.0012 rather than at the full walkSpeed.
    EXPECT_NEAR(shot->velocityX, 0.6f * 0.002f, 0.00005f);
    EXPECT_NEAR(shot->velocityY, 0.0f, 0.00005f);
    game->players[0] = nullptr;
}

TEST_F(ShotsTest, AHomingShotBurstsWhenItsLifeRunsOut) {
    EntityItem* shot = Fire(TYPE_HOMING_SHOT, 0.0f);
    ASSERT_NE(shot, nullptr);
    // The update counts both fields down together: after two calls value is 1 and counterC has
    // gone from 5 to 3, and the third call brings value to 0 and bursts the shot.
    shot->value = 3;
    shot->counterC = 5;
    for (int i = 0; i < 2; ++i) shot->UpdateHomingShot();
    EXPECT_FALSE(shot->pendingRemoval);
    EXPECT_EQ(shot->counterC, 3);
    shot->UpdateHomingShot();
    EXPECT_TRUE(shot->pendingRemoval);
    EXPECT_EQ(EmittersLike([] { SpawnBoneBurst(0.0f, 0.0f); }).size(), 1u);
}

}  // namespace
