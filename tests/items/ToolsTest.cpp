/*
 * Tests hand tools in a long hall: blades that strike or cut only during a swing, and a boomerang
 * that flies out, returns and can be lost on the way. The first fixture keeps the holder still and
 * sets its pose directly, so the item's own update is what gets tested. The second plays a real
 * player with key input, to show that the same swing comes out of the controls and hurts a
 * monster. A blade learns of the swing from its holder's animation, and a boomerang remembers its
 * thrower in partner.
 */
#include <cmath>

#include "level/Level.h"
#include "tests/items/ItemWorld.h"
#include "tests/items/TrapWorld.h"

namespace {

// A long hall: 't' is where the thrower stands, 'w' a spot further along.
// clang-format off
const std::vector<std::string> kToolHall = {
    "======================",
    "=....................=",
    "=....................=",
    "=....................=",
    "=....................=",
    "=..t.........w.......=",
    "======================",
};
// clang-format on

class ToolsTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kToolHall, 1, 1);
        camera->x = At('t').x, camera->y = At('t').y;
    }
    // A body that stays where it is put (only the item's code moves things).
    EntityActive* Thrower() {
        EntityActive* body = MakeBody(At('t').x, At('t').y, KIND_MONSTER, TYPE_CAVEMAN);
        body->physicsEnabled = 0;
        body->hitPoints = 2;
        return body;
    }
    // Throws a held boomerang to the right through its use.
    EntityItem* ThrowBoomerang(EntityActive& thrower) {
        EntityItem* b = Make(TYPE_BOOMERANG, thrower.x, thrower.y);
        Hold(thrower, *b);
        Pass();
        b->Use();
        return b;
    }
};

// The hold offsets are the ones a blade must have again once nobody holds it; they differ between
// the two blades.
struct BladeCase {
    int32_t type;
    float looseHoldX, looseHoldY;
};

TEST_F(ToolsTest, ABladeTouchesOnlyWhileItsHolderSwingsIt) {
    for (const BladeCase& c :
         {BladeCase{TYPE_MACHETE, 0.35f, -0.25f}, BladeCase{TYPE_MATTOCK, 0.45f, -0.15f}}) {
        EntityActive* holder = Thrower();
        EntityItem* blade = Make(c.type, holder->x, holder->y);
        ASSERT_NE(blade, nullptr);
        Hold(*holder, *blade);
        // Set to the wrong value on purpose, so the check below proves that the update clears it
        // and not merely that it began clear. The pushback is set to 0.3 further down for the same
        // reason.
        blade->touchesWhenHeld = 1;
        Pass();
        EXPECT_FALSE(blade->touchesWhenHeld) << c.type;
        EXPECT_TRUE(blade->collidesWithLevel) << c.type;

        holder->animation = kAnimWhipPose;
        blade->heldPushback = 0.3f;
        Pass();
        EXPECT_TRUE(blade->touchesWhenHeld) << c.type;
        EXPECT_FALSE(blade->collidesWithLevel) << "the swing sweeps through walls";
        EXPECT_FLOAT_EQ(blade->heldPushback, 0.0f);

        // Both ends of the hold are cut, since holder and item each point at the other. The test
        // leaves the holder's swing pose as it was, so it is the loss of the holder that must stop
        // the touching.
        holder->heldItem = nullptr;
        blade->holder = nullptr;
        Pass();
        EXPECT_FALSE(blade->touchesWhenHeld) << c.type;
        EXPECT_TRUE(blade->collidesWithLevel) << c.type;
        EXPECT_FLOAT_EQ(blade->holdOffsetX, c.looseHoldX) << c.type;
        EXPECT_FLOAT_EQ(blade->holdOffsetY, c.looseHoldY) << c.type;
        list->Clear();
    }
}

TEST_F(ToolsTest, AMacheteCutsAWebOnlyDuringTheSwing) {
    EntityActive* holder = Thrower();
    EntityItem* machete = Make(TYPE_MACHETE, holder->x, holder->y);
    Hold(*holder, *machete);
    EntityItem* web = Make(TYPE_WEB, machete->x, machete->y);
    ASSERT_NE(web, nullptr);
    // The web lies exactly on the machete, so the two are in contact all along and only the pose
    // decides whether it is cut.
    web->x = machete->x;
    web->y = machete->y;
    Pass(3);
    EXPECT_TRUE(Alive(web)) << "a carried machete does not cut";
    holder->animation = kAnimWhipPose;
    Pass(2);
    EXPECT_FALSE(Alive(web));
}

TEST_F(ToolsTest, ABoomerangFliesOutAndComesBackToItsThrower) {
    EntityActive* thrower = Thrower();
    EntityItem* b = ThrowBoomerang(*thrower);
    EXPECT_EQ(b->partner, thrower);
    EXPECT_EQ(b->holder, nullptr);
    float farthest = 0.0f;
    int steps = 0;
    // Ends when the boomerang is back in the thrower's hand; 400 steps is a cutoff for one that
    // never returns.
    while (thrower->heldItem != b && steps < 400) {
        Pass();
        ++steps;
        farthest = std::max(farthest, std::fabs(b->x - thrower->x));
        if (steps == 4) {
            EXPECT_GT(std::fabs(b->angle), 0.0f) << "it spins in flight";
        }
    }
    EXPECT_EQ(thrower->heldItem, b) << "caught after " << steps << " steps";
    EXPECT_GT(farthest, 3.0f);
    EXPECT_EQ(Plays("catch_boomerang.wav"), 1);
    EXPECT_GE(Plays("boomerang_loop.wav"), 1);
    // The spin and the flight counter are checked after one more pass, once the boomerang has been
    // updated in the hand.
    Pass();
    EXPECT_FLOAT_EQ(b->angle, 0.0f);
    EXPECT_EQ(b->counterA, 0);
}

TEST_F(ToolsTest, ABoomerangWhoseThrowerIsGoneDropsAndLiesFlat) {
    EntityActive* thrower = Thrower();
    EntityItem* b = ThrowBoomerang(*thrower);
    Pass(3);
    // The thrower is removed while the boomerang is in the air. The partner link must be dropped
    // with it, or the boomerang would go on steering toward a body that no longer exists.
    thrower->pendingRemoval = 1;
    Pass(200);
    ASSERT_TRUE(Alive(b));
    EXPECT_EQ(b->partner, nullptr);
    EXPECT_FALSE(b->noGravity);
    EXPECT_TRUE(b->onGround);
    EXPECT_TRUE(b->angle == 0.0f || b->angle == 3.14f) << b->angle;
}

TEST_F(ToolsTest, ABoomerangCaughtInAWebLeavesItsFlight) {
    EntityActive* thrower = Thrower();
    // Two tiles to the right of the thrower, right in the path of the throw.
    EntityItem* web = Make(TYPE_WEB, At('t').x + 2.0f, At('t').y);
    ASSERT_NE(web, nullptr);
    EntityItem* b = ThrowBoomerang(*thrower);
    for (int i = 0; i < 200 && Alive(web) && b->partner; ++i) Pass();
    EXPECT_EQ(b->partner, nullptr);
    EXPECT_FALSE(b->touchesWhenHeld);
    EXPECT_FALSE(b->noGravity);
    // Losing its partner is what ends the flight for good; these passes give it ample time to come
    // back if it still could.
    Pass(200);
    EXPECT_NE(thrower->heldItem, b) << "it cannot be caught in the air any more";
}

TEST_F(ToolsTest, ABoomerangOnTheGroundLiesAtZeroOrAHalfTurn) {
    EntityItem* b = Make(TYPE_BOOMERANG, At('w'));
    ASSERT_NE(b, nullptr);
    struct Lie {
        float before, after;
    };
    // The spin adds 0.2 before the lie is taken; many turns count as one.
    for (const Lie& c : {Lie{0.0f, 0.0f}, Lie{1.2f, 0.0f}, Lie{1.5f, 3.14f}, Lie{4.4f, 3.14f},
                         Lie{4.6f, 0.0f}, Lie{-2.0f, 3.14f}, Lie{3.0f + 6.2831855f * 5.0f, 3.14f}}) {
        b->angle = c.before;
        b->onGround = 1;
        b->noGravity = 0;
        b->velocityX = b->velocityY = 0.0f;
        b->UpdateBoomerang();
        EXPECT_FLOAT_EQ(b->angle, c.after) << c.before;
    }
}

// A player with a blade in hand and a caveman just in front of it, in play.
class SwingTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        Reload(kToolHall);
    }
    // The game's player slots are emptied before the base fixture tears down, so that none is left
    // pointing at a body that goes away with the world.
    void TearDown() override {
        for (EntityPlayer*& p : game->players) p = nullptr;
        TrapWorld::TearDown();
    }
};

TEST_F(SwingTest, ABladeStrikesTheMonsterInFrontOnlyWhenItsHolderSwingsIt) {
    for (int32_t type : {TYPE_MACHETE, TYPE_MATTOCK}) {
        SCOPED_TRACE(type);
        Reload(kToolHall);
        EntityPlayer* player = Spawn(At('t'));
        player->record->isLeader = 1;
        EntityItem* blade = Make(type, player->x, player->y);
        ASSERT_NE(blade, nullptr);
        blade->forSale = 0;
        Hold(*player, *blade);
        Entity* e = game->CreateEntity(player->x + 0.9f, player->y, TYPE_CAVEMAN, true);
        ASSERT_TRUE(e && e->kind == KIND_MONSTER);
        auto* monster = static_cast<EntityActive*>(e);
        // A strike is read as a drop from 20, so the test does not depend on how much damage each
        // blade does.
        monster->hitPoints = 20;
        monster->facingLeft = 0;  // its back to the player: it does not turn on it
        const float mx = monster->x;
        // Puts the monster back after each step, because walking or a knock would carry it out of
        // the blade's reach.
        auto pin = [&] {
            monster->x = mx;
            monster->velocityX = 0.0f;
        };
        for (int i = 0; i < 10; ++i) {
            Play(".");
            pin();
        }
        EXPECT_EQ(monster->hitPoints, 20) << "a carried blade does not strike";
        EXPECT_FALSE(blade->touchesWhenHeld);
        Play("W");
        pin();
        bool swung = false;
        for (int i = 0; i < 20 && monster->hitPoints == 20; ++i) {
            // The pose is read before the step that may land the blow and end the loop, so the
            // check after the loop looks at it once more.
            swung = swung || player->animation == kAnimWhipPose;
            Play(".");
            pin();
        }
        EXPECT_TRUE(swung || player->animation == kAnimWhipPose) << "the use swings it";
        EXPECT_LT(monster->hitPoints, 20) << "the swing strikes";
        EXPECT_EQ(blade->holder, player) << "it stays in hand";
    }
}

}  // namespace
