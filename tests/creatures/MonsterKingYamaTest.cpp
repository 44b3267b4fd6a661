// The bosses on their real levels: a run loaded through the game's own loader
// at the boss's level from a fixed build seed, the player body put where the
// test wants it, and the whole game stepping (entity pass, camera, tiles).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/SoundSystem.h"
#include "game/EntityType.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tests/game/RunFixture.h"
#include "tools/devlib/HeardSounds.h"
#include "tools/devtool/BossFightDriver.h"

namespace {

class BossLevel : public RunFixture {
protected:
    // Loads level n through the loader and plays until the fade-in is over.
    void LoadLevel(int32_t n) {
        StartRun();
        game().levelNumber = n - 1;
        ASSERT_TRUE(StepUntilState(STATE_PLAYING));
        ASSERT_EQ(game().levelNumber, n);
        player = game().players[0];
        ASSERT_NE(player, nullptr);
    }
    EntityMonster* Find(int32_t type, int nth = 0) {
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i) {
            Entity* e = list.entities[i];
            if (e && e->type == type && e->kind == KIND_MONSTER && !e->pendingRemoval && nth-- == 0)
                return static_cast<EntityMonster*>(e);
        }
        return nullptr;
    }
    int Count(int32_t type) {
        int n = 0;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval) ++n;
        return n;
    }
    // The player stands still at (x, y), out of harm's way of the game's
    // damage rules (the tests look at the bosses, not at the player's health).
    void Place(float x, float y) {
        if (!player) return;
        player->x = x;
        player->y = y;
        player->velocityX = player->velocityY = 0.0f;
    }
    void Steps(int n) {
        for (int i = 0; i < n && player; ++i) {
            player->vulnerable = 0;  // nothing of the level takes the scripted player's hearts
            game().Step();
            ui().EaseFadeOverlay();
            if (!boss_fight::IsAlive(game(), player)) {
                ADD_FAILURE() << "the scripted player left the world at step " << game().stepsRun;
                player = nullptr;
            }
        }
    }
    std::set<const Entity*> Bones() {
        std::set<const Entity*> bones;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_BONE) bones.insert(list.entities[i]);
        return bones;
    }
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
    EntityPlayer* player = nullptr;
};

// King Yama's level as the loader builds it from build seed 1 plus 20: the
// head in the wall, the hands below it, linked to each other and the first
// to the head.
class KingYama : public BossLevel {
protected:
    void SetUp() override {
        BossLevel::SetUp();
        LoadLevel(20);
        head = Find(TYPE_KINGYAMA);
        for (int i = 0; i < 2; ++i) {
            EntityMonster* hand = Find(TYPE_KINGYAMA_HAND, i);
            ASSERT_NE(hand, nullptr);
            (hand->counterC == 1 ? right : left) = hand;
        }
        ASSERT_NE(head, nullptr);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        leftHome = left->x;
        rightHome = right->x;
        floorY = left->y;
        // The player waits at the entrance, far below the arena.
        entranceX = player->x;
        entranceY = player->y;
    }
    // Plays out the introduction with the player still at the entrance.
    void PlayIntroduction() {
        ASSERT_TRUE(Until([&] { return left->aiState == 0 && right->aiState == 0; }, 800));

        ASSERT_EQ(game().subState, SUB_NORMAL);
    }
    // The player somewhere in the arena, out of reach of every harm (the tests
    // look at the boss, not at the player's hearts).
    void Stand(float x, float y) {
        Place(x, y);
        if (!player) return;
        player->damageCooldown = 1000;
        player->vulnerable = 0;
        for (EntityMonster* m : {head, left, right})
            if (Alive(m)) m->retargetTimer = 0;  // the parts look again at once
    }
    bool Alive(const EntityMonster* m) {
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] == m) return !m->pendingRemoval;
        return false;
    }
    void Kill(EntityMonster* m) {
        m->TakeDamage(m->hitPoints, 0, 0, 0.0f, 0.0f);
        Steps(1);
    }
    EntityMonster* head = nullptr;
    EntityMonster* left = nullptr;
    EntityMonster* right = nullptr;
    float leftHome = 0, rightHome = 0, floorY = 0, entranceX = 0, entranceY = 0;
};

TEST_F(KingYama, TheLevelBuilderLinksTheHandsAndTheHead) {
    EXPECT_EQ(left->heldItem, right);
    EXPECT_EQ(right->heldItem, left);
    EXPECT_EQ(left->shooter, head);
    EXPECT_EQ(right->shooter, nullptr);
    EXPECT_TRUE(right->facingLeft);
    EXPECT_NEAR(rightHome - leftHome, 5.4f, 1e-4);
    EXPECT_NEAR(head->x, (leftHome + rightHome) * 0.5f, 1e-4);
    EXPECT_EQ(head->physicsEnabled, 0) << "it sits in the wall";
    EXPECT_TRUE(head->harmless && left->harmless && right->harmless);
}

// The arena as the level builder lays it out on any seed: the head in the
// back wall below its home (22.5, 94), the hands on their floor line y 91.2
// at 19.8 and 25.2, and nothing solid between the head and the level's
// ceiling above it.
TEST_F(BossLevel, KingYamasArenaStandsOnItsFixedPointsOnEverySeed) {
    for (uint32_t seed : {2u, 9u, 23u, 58u, 141u}) {
        StartRun();
        game().fixedBuildSeed = seed;
        game().levelNumber = 19;
        ASSERT_TRUE(StepUntilState(STATE_PLAYING));
        ASSERT_EQ(game().levelNumber, 20);
        const EntityMonster* head = Find(TYPE_KINGYAMA);
        const EntityMonster* first = Find(TYPE_KINGYAMA_HAND, 0);
        const EntityMonster* second = Find(TYPE_KINGYAMA_HAND, 1);
        ASSERT_TRUE(head && first && second) << "seed " << seed;
        const EntityMonster* left = first->counterC == 1 ? second : first;
        const EntityMonster* right = first->counterC == 1 ? first : second;
        EXPECT_NEAR(head->x, 22.5f, 1e-4) << "seed " << seed;
        EXPECT_NEAR(head->y + 0.85f, 94.0f, 1e-4) << "seed " << seed;
        EXPECT_NEAR(left->x, 19.8f, 1e-4) << "seed " << seed;
        EXPECT_NEAR(right->x, 25.2f, 1e-4) << "seed " << seed;
        EXPECT_NEAR(left->y, 91.2f, 1e-4) << "seed " << seed;
        EXPECT_NEAR(right->y, 91.2f, 1e-4) << "seed " << seed;
        const Level& level = *game().level;
        for (float y = 95.0f; y < 99.5f; y += 0.5f)
            for (float dx : {-0.7f, 0.0f, 0.7f})
                EXPECT_FALSE(level.IsSolidAt(22.5f + dx, y, true))
                    << "seed " << seed << " at " << dx << ", " << y;
        EXPECT_TRUE(level.IsSolidAt(22.5f, 100.0f, true)) << "the level's ceiling";
    }
}

TEST_F(KingYama, TheIntroductionGlidesToTheHeadSlamsTheHandsAndStartsTheBossMusic) {
    ASSERT_TRUE(Until([&] { return game().subState == SUB_YAMA_SCENE; }, 200));
    EXPECT_EQ(gCamera->target, head);
    EXPECT_FLOAT_EQ(gCamera->maxStep, 0.2f);
    EXPECT_FLOAT_EQ(game().irisRadius, 2000.0f);
    float highest = floorY;
    bool slammed = false;
    int bones = 0;
    for (int i = 0; i < 400 && left->aiState == 10; ++i) {
        const std::set<const Entity*> before = Bones();
        Steps(1);
        highest = std::max(highest, left->y);
        if (left->counterA >= 302 && !slammed) {
            slammed = true;
            EXPECT_FLOAT_EQ(left->y, floorY) << "it lands on its floor line";
            EXPECT_GE(gCamera->shakeSteps, 1);
        }
        for (const Entity* bone : Bones()) bones += before.count(bone) ? 0 : 1;
        EXPECT_EQ(game().subState == SUB_YAMA_SCENE, left->aiState == 10);
    }
    EXPECT_TRUE(slammed);
    EXPECT_NEAR(highest - floorY, 1.5f, 0.05f) << "101 steps of 0.015 up";
    EXPECT_EQ(bones, 6) << "three bones at each side of the arena";
    EXPECT_EQ(left->aiState, 0);
    EXPECT_EQ(right->aiState, 0);
    EXPECT_EQ(game().subState, SUB_NORMAL);
    EXPECT_NE(gCamera->target, head) << "the camera is handed back";
    EXPECT_STREQ(game().soundSystem->musicSlots[0].name, "A05_boss.ogg");
}

TEST_F(KingYama, ANearPlayerIsLungedAtOrSpewedOnAndTheHandFliesHome) {
    PlayIntroduction();
    Stand(leftHome + 1.0f, floorY - 2.0f);
    bool lunged = false, spewed = false;
    for (int i = 0; i < 3000 && !(lunged && spewed); ++i) {
        const int magma = Count(TYPE_MAGMAMAN);
        Steps(1);
        Stand(leftHome + 1.0f, floorY - 2.0f);
        for (EntityMonster* hand : {left, right}) {
            if (hand->aiState == 5) {
                lunged = true;
                EXPECT_FALSE(hand->harmless) << "a lunge hurts";
                EXPECT_NEAR(std::hypot(hand->velocityX, hand->velocityY), 0.2f, 1e-3);
            }
        }
        if (Count(TYPE_MAGMAMAN) > magma) spewed = true;
    }
    EXPECT_TRUE(lunged);
    EXPECT_TRUE(spewed);
    // Far from the player again, both hands are home within a while.
    Stand(entranceX, entranceY);
    ASSERT_TRUE(Until([&] { return left->aiState == 0 && right->aiState == 0; }, 1500));
    EXPECT_NEAR(left->x, leftHome, 0.05f);
    EXPECT_NEAR(right->x, rightHome, 0.05f);
    EXPECT_NEAR(left->y, floorY, 0.05f);
    EXPECT_TRUE(left->harmless && right->harmless) << "resting hands hurt nobody";
}

TEST_F(KingYama, ASpewLastsAHundredStepsAndMakesAMagmaManEveryTwentyFirst) {
    PlayIntroduction();
    Stand(leftHome + 1.0f, floorY - 2.0f);
    // Per hand: the step each spew began and the steps its magma men came out.
    struct Spew {
        int began = -1;
        bool ended = false;
        std::vector<int> births;
    };
    std::vector<Spew> spews[2];
    std::set<const Entity*> magma;
    EntityList& list = *game().entityList;
    for (int32_t i = 0; i < list.count; ++i)
        if (list.entities[i] && list.entities[i]->type == TYPE_MAGMAMAN) magma.insert(list.entities[i]);
    int32_t was[2] = {left->aiState, right->aiState};
    auto ended = [&] {
        int n = 0;
        for (const auto& hand : spews)
            for (const Spew& spew : hand) n += spew.ended ? 1 : 0;
        return n;
    };
    for (int step = 0; step < 6000 && ended() < 3; ++step) {
        Steps(1);
        Stand(leftHome + 1.0f, floorY - 2.0f);
        EntityMonster* hands[2] = {left, right};
        for (int h = 0; h < 2; ++h) {
            if (hands[h]->aiState == 6 && was[h] != 6) spews[h].push_back(Spew{step, false, {}});
            if (hands[h]->aiState != 6 && was[h] == 6) spews[h].back().ended = true;
            was[h] = hands[h]->aiState;
        }
        for (int32_t i = 0; i < list.count; ++i) {
            const Entity* e = list.entities[i];
            if (!e || e->type != TYPE_MAGMAMAN || !magma.insert(e).second) continue;
            for (int h = 0; h < 2; ++h)
                if (!spews[h].empty() && std::fabs(e->x - hands[h]->x) < 0.3f &&
                    std::fabs(e->y - (hands[h]->y + 0.5f)) < 0.3f)
                    spews[h].back().births.push_back(step);
        }
    }
    int whole = 0;
    for (int h = 0; h < 2; ++h)
        for (const Spew& spew : spews[h]) {
            if (!spew.ended) continue;
            ++whole;
            ASSERT_EQ(spew.births.size(), 4u) << "hand " << h << ", spew from step " << spew.began;
            for (size_t k = 0; k < spew.births.size(); ++k)
                EXPECT_EQ(spew.births[k] - spew.began, 21 * static_cast<int>(k + 1))
                    << "hand " << h << ", magma man " << k;
        }
    EXPECT_GE(whole, 3) << "the near player met three whole spews";
}

TEST_F(KingYama, TheRamStrikesTheLevelsCeilingAndItsBonesFallOnThePlayer) {
    PlayIntroduction();
    head->hitPoints = 20;  // the face-off
    // A player up on the exit's side, outside the arena and above its floor:
    // the head dips and rams the ceiling, and bones rain on the player.
    const float px = 9.0f, py = 97.0f;
    Stand(px, py);
    ASSERT_TRUE(Until(
        [&] {
            Stand(px, py);
            return head->aiState == 7;
        },
        1500))
        << "the head rams";
    EXPECT_GT(head->y + head->hitboxUp, 99.3f) << "it stops at the level's ceiling, not under a shelf";
    std::set<const Entity*> seen = Bones();
    float lowest = 999.0f;
    std::vector<const Entity*> rain;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        Stand(px, py);
        for (const Entity* bone : Bones())
            if (seen.insert(bone).second) {
                rain.push_back(bone);
                EXPECT_NEAR(bone->y, 99.2f, 0.2f) << "bones appear under the ceiling";
            }
        for (const Entity* bone : rain)
            if (Bones().count(bone)) lowest = std::min(lowest, bone->y);
    }
    ASSERT_EQ(rain.size(), 3u);
    EXPECT_LT(lowest, py + 0.5f) << "the bones come down to the player";
}

TEST_F(KingYama, AFarPlayerLevelWithTheHandsGetsTheSlamTogetherAndOneRainOfBones) {
    PlayIntroduction();
    // Beside the arena, more than 6 away from both hands and not below them.
    const float px = rightHome + 7.0f, py = floorY;
    Stand(px, py);
    ASSERT_TRUE(Until(
        [&] {
            Stand(px, py);
            return left->aiState == 8 && right->aiState == 8;
        },
        400));
    std::set<const Entity*> seen = Bones();
    std::vector<float> boneX;
    bool bothSlammed = false;
    for (int i = 0; i < 400 && !(left->aiState == 0 && right->aiState == 0 && bothSlammed); ++i) {
        Steps(1);
        Stand(px, py);
        if (left->aiState == 9 || right->aiState == 9) bothSlammed = true;
        for (const Entity* bone : Bones())
            if (seen.insert(bone).second) boneX.push_back(bone->x);
    }
    const int bones = static_cast<int>(boneX.size());
    EXPECT_TRUE(bothSlammed);
    EXPECT_EQ(left->aiState, 0);
    EXPECT_EQ(right->aiState, 0);
    EXPECT_FLOAT_EQ(left->y, floorY) << "the slam ends on the floor line";
    EXPECT_FLOAT_EQ(right->y, floorY);
    ASSERT_EQ(bones, 3) << "only the first hand down drops bones";
    std::sort(boneX.begin(), boneX.end());
    EXPECT_NEAR(boneX[0], px - 1.0f, 0.2f);
    EXPECT_NEAR(boneX[2], px + 1.0f, 0.2f);
}

TEST_F(KingYama, OneDeadHandMakesTheHeadSummonImpsTheLastStartsTheFaceOff) {
    PlayIntroduction();
    Kill(left);
    EXPECT_EQ(head->aiState, 1);
    EXPECT_EQ(right->heldItem, nullptr) << "the other hand lets go of its partner";
    // The head summons only with a player within 6; the imp clock holds otherwise.
    const int imps = Count(TYPE_IMP);  // the level's own
    Stand(entranceX, entranceY);
    Steps(300);
    EXPECT_EQ(head->value, 0);
    EXPECT_EQ(Count(TYPE_IMP), imps);
    Stand(head->x, head->y - 4.0f);
    ASSERT_TRUE(Until(
        [&] {
            Stand(head->x, head->y - 4.0f);
            return Count(TYPE_IMP) > imps;
        },
        600));
    EXPECT_EQ(head->value, 1);
    EXPECT_EQ(head->physicsEnabled, 0);
    // The last hand dies: the face-off at once.
    Kill(right);
    EXPECT_EQ(head->physicsEnabled, 1);
    EXPECT_FLOAT_EQ(head->depth, 20.2f) << "it comes out in front of the wall";
    EXPECT_TRUE(head->castsShadow);
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Stand(entranceX, entranceY);
    }
    EXPECT_FALSE(head->harmless);
    EXPECT_LE(head->tint[1], 0.5f) << "it has turned red";
    EXPECT_NE(head->aiState, 2) << "it has broken out";
}

TEST_F(KingYama, TheHeadComesOutAtTwentyHitPointsAndItsDeathUnsealsTheExit) {
    PlayIntroduction();
    EXPECT_FALSE(game().level->exitX == 0.0f && game().level->exitY == 0.0f);
    EntityFloor* door = AsFloorTile(game().level->GetTileAt(game().level->exitX, game().level->exitY));
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->doorOpen) << "sealed while the king lives";
    head->hitPoints = 20;
    Stand(head->x, head->y - 4.0f);
    Steps(1);
    EXPECT_EQ(head->physicsEnabled, 1);
    EXPECT_EQ(head->aiState, 2) << "the face-off's first step ran in the same update";
    EXPECT_EQ(head->counterA, 99);
    // It roams, spews and rams; magma men come out of it.
    int magma = 0;
    for (int i = 0; i < 600; ++i) {
        const int before = Count(TYPE_MAGMAMAN);
        Steps(1);
        Stand(rightHome + 1.0f, floorY - 2.0f);
        magma += std::max(0, Count(TYPE_MAGMAMAN) - before);
    }
    EXPECT_GE(magma, 2);
    Kill(head);
    EXPECT_TRUE(door->doorOpen);
    EXPECT_EQ(left->value == 667 || left->value == 666, true);
    Stand(entranceX, entranceY);
    Steps(600);
    for (EntityMonster* hand : {left, right}) {
        EXPECT_EQ(hand->value, 667) << "a hand rests for good once the head is dead";
        EXPECT_EQ(hand->aiState, 0);
    }
    EXPECT_NEAR(left->x, leftHome, 0.05f);
    Stand(leftHome, floorY - 2.0f);
    Steps(300);
    EXPECT_EQ(left->aiState, 0) << "even a near player no longer wakes it";
}

TEST_F(KingYama, ACameraFlashBringsTheHeadOutOrMakesItReel) {
    PlayIntroduction();
    // The player two to the left of the head, facing it, flashes a camera.
    auto flash = [&] {
        Stand(head->x - 2.0f, head->y);
        player->facingLeft = 0;
        auto* camera = static_cast<EntityItem*>(game().CreateEntity(player->x, player->y, TYPE_CAMERA, true));
        ASSERT_NE(camera, nullptr);
        camera->holder = player;
        player->heldItem = camera;
        camera->Use();
        player->heldItem = nullptr;
        camera->holder = nullptr;
        camera->pendingRemoval = 1;
    };
    flash();
    EXPECT_EQ(head->physicsEnabled, 1);
    EXPECT_EQ(head->aiState, 2);
    Stand(entranceX, entranceY);
    Steps(150);
    ASSERT_NE(head->aiState, 2);
    const int32_t shake = gCamera->shakeSteps;
    flash();
    EXPECT_EQ(head->aiState, 3) << "in the face-off a flash makes it reel";
    EXPECT_EQ(head->counterA, 75);
    EXPECT_GE(gCamera->shakeSteps, shake + 50);
}

}  // namespace
