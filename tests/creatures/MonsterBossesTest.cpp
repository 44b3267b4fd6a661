// Anubis, the alien lord and queen with her eye, the yeti king, horsehead and
// oxface, and the turret, each on a level the game's generator builds from a
// fixed seed (the request of tarvtool level): the player body is put where the
// test wants it and the whole game steps (entity pass, camera, tiles).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "game/EntityType.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/BossFightDriver.h"

namespace {

using levelgen::LevelRequest;

LevelRequest Request(int32_t level, uint32_t seed, void (*set)(LevelRequest&) = nullptr) {
    LevelRequest r;
    r.level = level;
    r.seed = seed;
    if (set) set(r);
    return r;
}

class BossLevels : public GameFixture {
protected:
    // Builds the level and finds its first monster of the type.
    EntityMonster* Build(const LevelRequest& request, int32_t type) {
        player = boss_fight::BuildLevel(game(), request);
        EXPECT_NE(player, nullptr);
        EntityMonster* m = boss_fight::FindMonster(game(), type);
        EXPECT_NE(m, nullptr) << "no " << type << " on level " << request.level << " seed " << request.seed;
        return m;
    }
    // The player held still at (x, y), unharmed by anything of the level.
    void Stand(float x, float y) {
        if (!player) return;
        player->x = x;
        player->y = y;
        player->velocityX = player->velocityY = 0.0f;
        player->vulnerable = 0;
    }
    void Steps(int n, const std::function<void()>& each = nullptr) {
        for (int i = 0; i < n && player; ++i) {
            player->vulnerable = 0;
            game().Step();
            ui().EaseFadeOverlay();
            if (!Alive(player)) {
                ADD_FAILURE() << "the scripted player left the world at step " << game().stepsRun;
                player = nullptr;
                return;
            }
            if (each) each();
        }
    }
    // Entities of the type made from now on are collected by Made().
    void Watch(int32_t type) {
        watched = type;
        seen = Of(type);
    }
    std::vector<EntityActive*> Made() {
        std::vector<EntityActive*> made;
        for (const Entity* e : Of(watched))
            if (seen.insert(e).second) made.push_back(static_cast<EntityActive*>(const_cast<Entity*>(e)));
        return made;
    }
    std::set<const Entity*> Of(int32_t type) {
        std::set<const Entity*> of;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval)
                of.insert(list.entities[i]);
        return of;
    }
    bool Alive(const Entity* e) { return boss_fight::IsAlive(game(), e); }
    // The nearest x from m.x + from onward (away from m) where a player fits at y.
    float OpenSpot(const Entity& m, float from, float y) {
        const float side = from < 0.0f ? -1.0f : 1.0f;
        for (float d = std::fabs(from); d < 8.0f; d += 0.5f) {
            const float x = m.x + side * d;
            bool open = true;
            for (float ox : {-0.35f, 0.35f})
                for (float oy : {-0.45f, 0.0f, 0.45f})
                    open = open && !game().level->IsSolidAt(x + ox, y + oy, true);
            if (open) return x;
        }
        ADD_FAILURE() << "no room for the player beside the monster";
        return m.x + from;
    }
    static float Distance(const Entity& a, const Entity& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Whether a player's body fits at (x, y), inside the level's side walls.
    bool Fits(float x, float y) {
        if (x < 2.0f || x > 44.0f) return false;
        for (float ox : {-0.35f, 0.35f})
            for (float oy : {-0.45f, 0.0f, 0.45f})
                if (game().level->IsSolidAt(x + ox, y + oy, true)) return false;
        return true;
    }
    // Level 13 of the first seed whose Anubis hovers in the open: a player
    // fits two and six tiles to his left and somewhere on his row eleven
    // tiles off or more (farX: he neither casts at it nor steers toward it),
    // and he has two tiles of room to back away to his right.
    EntityMonster* AnubisInTheOpen(float& farX) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            player = boss_fight::BuildLevel(game(), Request(13, seed));
            EntityMonster* anubis = player ? boss_fight::FindMonster(game(), TYPE_ANUBIS) : nullptr;
            if (!anubis) continue;
            const float ax = anubis->x, ay = anubis->y;
            bool open = Fits(ax - 2.0f, ay) && Fits(ax - 6.0f, ay);
            for (float d = 0.5f; d <= 2.0f; d += 0.5f) open = open && Fits(ax + d, ay);
            farX = -1.0f;
            for (float d = 12.0f; open && farX < 0.0f && d < 40.0f; d += 1.0f)
                for (float x : {ax - d, ax + d})
                    if (farX < 0.0f && Fits(x, ay)) farX = x;
            if (open && farX >= 0.0f) return anubis;
        }
        ADD_FAILURE() << "no level 13 of seeds 1-40 has Anubis in the open";
        return nullptr;
    }

    EntityPlayer* player = nullptr;
    int32_t watched = 0;
    std::set<const Entity*> seen;
};

// The haunted castle's guard is met on every castle level, his shield in hand.
TEST_F(BossLevels, EveryHauntedCastleHasItsBlackKnightWithHisShield) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        boss_fight::BuildLevel(game(), Request(7, seed, [](LevelRequest& r) { r.castle = true; }));
        const EntityMonster* knight = boss_fight::FindMonster(game(), TYPE_BLACKKNIGHT);
        ASSERT_NE(knight, nullptr) << "no black knight in the castle of seed " << seed;
        ASSERT_NE(knight->heldItem, nullptr) << "seed " << seed;
        EXPECT_EQ(knight->heldItem->type, TYPE_SHIELD) << "seed " << seed;
        EXPECT_EQ(knight->heldItem->holder, knight) << "seed " << seed;
    }
}

// Anubis hovering in the open, a player six tiles from him.
TEST_F(BossLevels, AnubisCastsHomingShotsEveryFiftyStepsAtAPlayerWithinEight) {
    float farX = 0.0f;
    EntityMonster* anubis = AnubisInTheOpen(farX);
    ASSERT_NE(anubis, nullptr);
    const float ax = anubis->x, ay = anubis->y;
    Stand(ax - 6.0f, ay);
    Watch(TYPE_HOMING_SHOT);
    std::vector<uint32_t> castAt;
    Steps(400, [&] {
        Stand(ax - 6.0f, ay);
        for (EntityActive* shot : Made()) {
            castAt.push_back(game().stepsRun);
            EXPECT_EQ(shot->shooterType, TYPE_ANUBIS);
            EXPECT_EQ(shot->counterA, 1) << "an enemy's shot seeks players";
            EXPECT_NEAR(shot->x, anubis->x, 0.5f);
        }
    });
    ASSERT_GE(castAt.size(), 3u);
    for (size_t i = 1; i < castAt.size(); ++i)
        EXPECT_GE(castAt[i] - castAt[i - 1], 50u) << "a pause of 50 steps after each cast";
    // Out of reach, he never casts.
    Stand(farX, ay);
    Made();
    Steps(200, [&] { Stand(farX, ay); });
    EXPECT_TRUE(Made().empty());
}

// With a player two cells from him he backs away.
TEST_F(BossLevels, AnubisBacksAwayFromAClosePlayerAndLeavesHisSceptre) {
    float farX = 0.0f;
    EntityMonster* anubis = AnubisInTheOpen(farX);
    ASSERT_NE(anubis, nullptr);
    const float px = anubis->x - 2.0f, py = anubis->y;
    Stand(px, py);
    const float before = Distance(*anubis, *player);
    float farthest = before;
    Steps(40, [&] {
        Stand(px, py);
        if (Alive(anubis)) farthest = std::max(farthest, Distance(*anubis, *player));
    });
    ASSERT_TRUE(Alive(anubis)) << "nothing of the level kills him while he backs away";
    EXPECT_GT(farthest, before + 0.3f) << "a plain Anubis keeps away";
    Watch(TYPE_SCEPTRE);
    anubis->TakeDamage(anubis->hitPoints, 0, 0, 0.0f, 0.0f);
    EXPECT_FALSE(Alive(anubis));
    EXPECT_EQ(Made().size(), 1u) << "his death leaves the sceptre";
}

TEST_F(BossLevels, AnubisTwoFadesInThroughTheWallsAndRaisesRedSkeletonsAroundThePlayer) {
    EntityMonster* anubis = Build(Request(13, 5), TYPE_ANUBIS);
    ASSERT_NE(anubis, nullptr);
    // The book of the dead has been picked up: the portal's Anubis.
    game().anubisPortalPending = 1;
    const float ax = anubis->x, ay = anubis->y;
    auto* second = static_cast<EntityMonster*>(game().CreateEntity(ax, ay, TYPE_ANUBIS, true));
    ASSERT_NE(second, nullptr);
    second->type = TYPE_ANUBISII;
    for (float& c : second->tint) c = 0.0f;
    second->alpha = 0.0f;
    EXPECT_EQ(second->touchesOthers, 0);
    Stand(ax - 3.0f, ay);
    int steps = 0;
    while (second->alpha < 1.0f && steps < 100) {
        Steps(1, [&] { Stand(ax - 3.0f, ay); });
        ++steps;
        if (second->alpha < 1.0f) {
            EXPECT_EQ(second->touchesOthers, 0) << "no touching while fading in";
        }
    }
    EXPECT_NEAR(steps, 50, 1) << "0.02 a step";
    EXPECT_EQ(second->touchesOthers, 0) << "the step the fade ends still ends early";
    Steps(1);
    EXPECT_EQ(second->touchesOthers, 1);
    EXPECT_EQ(second->collidesWithLevel, 0) << "he moves through walls";
    // The first Anubis, made before the book, behaves as Anubis II too (read
    // now: the player's stomps may end him in the steps that follow).
    ASSERT_TRUE(Alive(anubis));
    EXPECT_EQ(anubis->collidesWithLevel, 0);
    // He casts: skeletons rise from the floor around him, red and glowing.
    Watch(TYPE_SKELETON);
    // Each skeleton is looked at in the step it rises: a later step may
    // already have broken it and freed it.
    int raised = 0;
    Steps(300, [&] {
        Stand(ax - 3.0f, ay);
        for (EntityActive* s : Made()) {
            ++raised;
            EXPECT_EQ(s->tint[0], 1.0f);
            EXPECT_EQ(s->tint[1], 0.0f);
            EXPECT_TRUE(s->castsLight);
            EXPECT_FALSE(game().level->IsSolidAt(s->x, s->y, false)) << "never inside a block";
        }
    });
    EXPECT_GT(raised, 0);
}

// The mothership, seed 1: the queen at (8, 97) with her eye on her.
TEST_F(BossLevels, TheAlienQueenMarksAPlayerWithinTwelveAndHerEyeFollowsHim) {
    EntityMonster* queen =
        Build(Request(11, 1, [](LevelRequest& r) { r.mothership = true; }), TYPE_ALIENQUEEN);
    ASSERT_NE(queen, nullptr);
    EntityMonster* eye = boss_fight::FindMonster(game(), TYPE_ALIEN_QUEEN_EYE);
    ASSERT_NE(eye, nullptr);
    const float qx = queen->x, qy = queen->y;
    // Beyond 12 the clock runs; the first step within 12 after 100 marks him.
    Stand(qx + 14.0f, qy);
    Steps(150, [&] { Stand(qx + 14.0f, qy); });
    EXPECT_GT(queen->counterA, 100);
    Watch(TYPE_BLAST_CHARGE);
    Stand(qx + 5.0f, qy);
    Steps(1);
    const std::vector<EntityActive*> marks = Made();
    ASSERT_EQ(marks.size(), 2u) << "the inner and the outer marker";
    for (EntityActive* mark : marks) {
        EXPECT_NEAR(mark->x, qx + 5.0f, 0.3f);
        EXPECT_NEAR(mark->y, qy, 0.3f);
    }
    EXPECT_TRUE(marks[0]->frame == 15 || marks[1]->frame == 15);
    EXPECT_EQ(queen->counterA, 0);
    // The eye turns to the player on its right and settles looking right.
    Steps(120, [&] { Stand(qx + 5.0f, qy); });
    EXPECT_EQ(eye->animation, 2);
    Steps(120, [&] { Stand(qx + 0.5f, qy - 3.0f); });
    EXPECT_EQ(eye->animation, 0) << "a player straight below: it looks ahead";
    // Nothing of her room has touched her: her hit points are whole.
    EXPECT_EQ(queen->hitPoints, 20);
    // Bombs dropped on her, one after another, each take their share of her
    // hit points until she dies; her death leaves her body and takes the eye.
    int bombs = 0;
    for (int32_t before = queen->hitPoints; queen->hitPoints > 0 && bombs < 10; before = queen->hitPoints) {
        Stand(qx + 14.0f, qy);
        ASSERT_NE(game().CreateEntity(qx, qy + 0.5f, TYPE_BOMB, true), nullptr);
        ++bombs;
        // The blast, then her blink after it.
        Steps(300, [&] { Stand(qx + 14.0f, qy); });
        EXPECT_LT(queen->hitPoints, before) << "bomb " << bombs << " did not hurt her";
    }
    EXPECT_LE(queen->hitPoints, 0) << "ten bombs did not kill her";
    EXPECT_GT(bombs, 1) << "one bomb takes only part of her 20 hit points";
    EXPECT_TRUE(Alive(queen));
    EXPECT_TRUE(queen->harmless);
    EXPECT_FALSE(Alive(eye));
}

// King Yama's level, seed 1: horsehead at (6, 71), oxface at (39, 71).
TEST_F(BossLevels, HorseheadAndOxfaceHoldStillWhileKingYamaIsIntroduced) {
    EntityMonster* horse = Build(Request(20, 1), TYPE_HORSEHEAD);
    ASSERT_NE(horse, nullptr);
    EntityMonster* ox = boss_fight::FindMonster(game(), TYPE_OXFACE);
    ASSERT_NE(ox, nullptr);
    EXPECT_FALSE(horse->facingLeft);
    EXPECT_TRUE(ox->facingLeft);
    Steps(30);
    game().subState = SUB_YAMA_SCENE;
    const float hx = horse->x;
    const int32_t state = horse->aiState, counter = horse->counterA;
    Steps(200, [&] { game().subState = SUB_YAMA_SCENE; });
    EXPECT_FLOAT_EQ(horse->x, hx);
    EXPECT_EQ(horse->aiState, state);
    EXPECT_EQ(horse->counterA, counter);
    game().subState = SUB_NORMAL;
    Watch(TYPE_BOMBBOX);
    ox->TakeDamage(ox->hitPoints, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(Made().size(), 1u) << "oxface leaves a bomb box";
}

}  // namespace
