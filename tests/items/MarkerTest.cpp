/*
 * Checks the items that mark or accompany something else: price tags, stun stars, a hanging
 * strand, a turret mount, blast target markers and the glints of an ice platform. Most tests tie
 * the item to its owner through partner or attachedTo, call its update method directly, then
 * change the owner or the ceiling and expect the item to follow or go. Direct calls leave a marked
 * item in the list, where it can still be read. The strand's fall runs through whole passes
 * instead, which do remove it.
 */
#include <cmath>

#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class MarkerTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
};

// The counter runs from 2 to 21 in twenty updates, jumps to -2, runs to -21 and begins again at 2,
// a cycle of forty. After 44 updates it stands at 5, so the tag is 0.005 above its middle height.
TEST_F(MarkerTest, APriceTagBobsOverItsGoodAndGoesWhenItIsSold) {
    EntityItem* good = Make(TYPE_ROCK, At('a'));
    good->forSale = 1;
    EntityItem* tag = Make(TYPE_PRICE_TAG, At('a'));
    ASSERT_NE(tag, nullptr);
    tag->partner = good;
    std::vector<int32_t> offsets;
    for (int i = 0; i < 44; ++i) {
        tag->UpdatePriceTag();
        offsets.push_back(tag->counterA);
    }
    EXPECT_EQ(offsets[0], 2);
    EXPECT_EQ(offsets[19], 21);
    EXPECT_EQ(offsets[20], -2);
    EXPECT_EQ(offsets[39], -21);
    EXPECT_EQ(offsets[40], 2);
    EXPECT_FLOAT_EQ(tag->x, good->x);
    EXPECT_NEAR(tag->y, good->y - good->hitboxDown + 1.2f + tag->counterA * 0.001f, 1e-5f);
    good->forSale = 0;
    tag->UpdatePriceTag();
    EXPECT_TRUE(tag->pendingRemoval);
}

TEST_F(MarkerTest, StunStarsGoWithTheStunAndLetNewStarsAppear) {
    // The stars must go in both cases: when the stun ends with the monster alive, and when its hit
    // points reach 0 while stunned is still set.
    for (bool killed : {false, true}) {
        EntityActive* monster = MakeBody(At('a').x, At('a').y);
        monster->stunned = 1;
        monster->stunStarsShown = 1;
        monster->hitPoints = 2;
        monster->facingLeft = 1;
        EntityItem* stars = Make(TYPE_STUN_STARS, At('a'));
        ASSERT_NE(stars, nullptr);
        stars->attachedTo = monster;
        stars->attachOffsetX = 0.2f;
        stars->attachOffsetY = 0.5f;
        stars->UpdateStunStars();
        EXPECT_FALSE(stars->pendingRemoval);
        // The offset is mirrored with the facing, so 0.2 becomes -0.2 for a monster looking left.
        EXPECT_FLOAT_EQ(stars->x, monster->x - 0.2f);
        EXPECT_FLOAT_EQ(stars->y, monster->y + 0.5f);
        if (killed)
            monster->hitPoints = 0;
        else
            monster->stunned = 0;
        stars->UpdateStunStars();
        EXPECT_TRUE(stars->pendingRemoval);
        // The flag on the monster has to be cleared along with the stars, or it would go on saying
        // that they are shown.
        EXPECT_FALSE(monster->stunStarsShown);
        list->Clear();
    }
}

TEST_F(MarkerTest, AStrandSpansToItsCreatureThenFallsAndShrinksAway) {
    EntityActive* spider = MakeBody(At('a').x, At('a').y + 3.0f, KIND_MONSTER, TYPE_HANGSPIDER);
    spider->hanging = 1;
    EntityItem* strand = Make(TYPE_HANGING_STRAND, At('a').x, At('a').y + 4.0f);
    ASSERT_NE(strand, nullptr);
    strand->partner = spider;
    // The strand is stretched between anchor and creature: with the anchor 1 above the spider its
    // height is 1 and its centre lies halfway, at 0.5.
    strand->anchorY = spider->y + 1.0f;
    strand->UpdateHangingStrand();
    EXPECT_FLOAT_EQ(strand->height, 1.0f);
    EXPECT_FLOAT_EQ(strand->y, spider->y + 0.5f);
    spider->hanging = 0;
    int steps = 0;
    // A pass deletes what is marked, so the loop looks the strand up by type and does not read the
    // old pointer again.
    while (CountType(TYPE_HANGING_STRAND) > 0 && steps < 300) {
        Pass();
        ++steps;
    }
    EXPECT_LT(steps, 300) << "it falls and vanishes";
    EXPECT_EQ(CountType(TYPE_HANGING_STRAND), 0);
}

TEST_F(MarkerTest, ATurretMountGoesWithItsCeiling) {
    level->Clear();
    Load(
        {
            "=======",
            "=..#..=",
            "=..a..=",
            "=.....=",
            "=======",
        },
        1, 1);
    EntityItem* mount = Make(TYPE_TURRET_MOUNT, At('a'));
    ASSERT_NE(mount, nullptr);
    list->BuildTileLikeBuckets();
    mount->UpdateTurretMount();
    EXPECT_FALSE(mount->pendingRemoval);
    level->DestroyTile(level->GetTileAt(At('a').x, At('a').y + 1.0f));
    mount->UpdateTurretMount();
    EXPECT_TRUE(mount->pendingRemoval);
}

// Both markers have the same type; the frame tells them apart, 14 for the outer and 15 for the
// inner. They spin until update 60, are straight by update 80, and go on update 81.
TEST_F(MarkerTest, TargetMarkersSpinApartEndStraightAndOnlyTheOuterReleasesTheBlast) {
    EntityItem* outer = Make(TYPE_BLAST_CHARGE, At('a'));
    EntityItem* inner = Make(TYPE_BLAST_CHARGE, At('a'));
    ASSERT_NE(outer, nullptr);
    outer->SetFrame(14);
    inner->SetFrame(15);
    outer->width = outer->height = inner->width = inner->height = 2.0f;
    outer->UpdateQueenCharge();
    inner->UpdateQueenCharge();
    // One step back from 0 would be -0.02, but the angle is kept in the range of a full turn and
    // wraps to 6.2831855 - 0.02.
    EXPECT_NEAR(outer->angle, 6.2831855f - 0.02f, 1e-4f) << "the outer turns back";
    EXPECT_NEAR(inner->angle, 0.05f, 1e-5f);
    for (int n = 2; n <= 60; ++n) {
        outer->UpdateQueenCharge();
        inner->UpdateQueenCharge();
        EXPECT_FLOAT_EQ(inner->height, 2.0f) << "the inner keeps its size, step " << n;
        EXPECT_GE(outer->height, 1.7f);
        EXPECT_LE(outer->height, 2.35f);
        EXPECT_FLOAT_EQ(outer->width, outer->height);
    }
    for (int n = 61; n <= 80; ++n) {
        outer->UpdateQueenCharge();
        inner->UpdateQueenCharge();
    }
    EXPECT_EQ(outer->angle, 0.0f);
    EXPECT_EQ(inner->angle, 0.0f);
    EXPECT_LE(inner->height, 1.8f + 1e-4f);
    EXPECT_FALSE(outer->pendingRemoval);
    outer->UpdateQueenCharge();
    inner->UpdateQueenCharge();
    EXPECT_TRUE(outer->pendingRemoval);
    EXPECT_TRUE(inner->pendingRemoval);
    // Two markers end on the same update, yet they leave a single wave between them, credited to
    // the queen.
    EXPECT_EQ(CountType(TYPE_BLAST_WAVE), 1);
    EntityActive* wave = FirstOfType(TYPE_BLAST_WAVE);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->shooterType, TYPE_ALIENQUEEN);
}

TEST_F(MarkerTest, AnIcePlatformGlintsMoreWhileStoodOn) {
    EntityItem* ice = Make(TYPE_ICE_PLATFORM, At('a'));
    ASSERT_NE(ice, nullptr);
    // EmittersLike does not compare positions, so the preset may run at (0, 0) and still match
    // glints made at the platform.
    auto glints = [&] { return static_cast<int>(EmittersLike([] { SpawnGlints(0.0f, 0.0f); }).size()); };
    int idle = 0, stood = 0;
    for (int i = 0; i < 2000; ++i) {
        Forget();
        ice->UpdateIcePlatform();
        idle += glints();
    }
    for (int i = 0; i < 2000; ++i) {
        Forget();
        // The update sets stage back to 0, so standing on the ice has to be signalled anew before
        // every update.
        ice->stage = 1;
        ice->UpdateIcePlatform();
        stood += glints();
        EXPECT_EQ(ice->stage, 0);
    }
    // The averages are glints per update: 2/51 is about 78 in 2000 idle updates, against about
    // 1000 when stood on. The fixed seed from SetUp keeps both counts repeatable.
    EXPECT_NEAR(idle / 2000.0, 2.0 / 51.0, 0.02);
    EXPECT_NEAR(stood / 2000.0, 0.5, 0.05);
}

}  // namespace
