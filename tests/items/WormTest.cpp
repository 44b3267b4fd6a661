// The giant worm: its tongue springs back to its rest point and sparkles; a
// damsel who touches it starts the 300-step eruption that makes the worm; the
// worm grows, bites the ground within 2.5 tiles (never the border), opens and
// shuts its mouth, sinks away and, when it swallowed a living player, fades
// the level out toward the worm level 100 steps later. The worm level's flesh
// blocks vanish when destroyed and grow back. Small maps stepped as the play
// handler steps a level; what the worm does is read from the world, the
// mixer and the particle system.
#include <cmath>

#include "game/EntityExplosion.h"
#include "game/GameState.h"
#include "level/EntityFloor.h"
#include "tests/items/TrapWorld.h"

namespace {

constexpr int32_t kFleshRubbleFrame = 18;       // the bits a destroyed flesh block sheds
constexpr int32_t kEruptionRubbleFrame = 4;     // the ground the worm bursts out of
constexpr int32_t kJungleWormRubbleFrame = 54;  // the earth a jungle worm sheds as it sinks

// clang-format off
// A cave of solid rock around an open pocket 'w' where the worm comes up; 'b' is
// next to the border wall.
const std::vector<std::string> kRock = {
    "================",
    "=##############=",
    "=##############=",
    "=######...#####=",
    "=######.w.#####=",
    "=######...#####=",
    "=##############=",
    "=b#############=",
    "=##############=",
    "================",
};
// A floor with a tongue spot 't' and room for a damsel to fall onto it.
const std::vector<std::string> kTongueRoom = {
    "==============",
    "=............=",
    "=............=",
    "=............=",
    "=............=",
    "=.p......t...=",
    "=####.....####",
    "=####.....####",
    "=############=",
    "==============",
};
// An open hall around the worm's point 'w', room for things off its centre.
const std::vector<std::string> kOpenHall = {
    "================",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=.......w......=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "================",
};
// A corridor closed by flesh 'f' that the player 'p' walks into.
const std::vector<std::string> kFleshCorridor = {
    "=##########=",
    "=..........=",
    "=.p...f....=",
    "=##########=",
    "============",
};
// clang-format on

class WormTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        game->levelNumber = 6;
        Reload(kRock);
        camera->x = At('w').x, camera->y = At('w').y;
    }
    bool TileAt(float x, float y) const { return level->GetTileAt(x, y) != nullptr; }
    // The worm grown to its full height and bitten, at the point.
    EntityItem* Worm(float x, float y) {
        EntityItem* worm = Make(TYPE_GIANT_WORM, x, y);
        PlayUntil(
            ".", [&] { return worm->stage > 0; }, 100);
        return worm;
    }
};

TEST_F(WormTest, TheTongueSpringsBackToItsRestPointAndSparkles) {
    EntityItem* tongue = Make(TYPE_WORM_TONGUE, At('w'));
    PlayStep();
    EXPECT_FLOAT_EQ(tongue->homeX, At('w').x);
    EXPECT_FLOAT_EQ(tongue->homeY, At('w').y);
    tongue->wobbleVelX = 0.3f;
    tongue->wobbleVelY = -0.2f;
    PlayStep();
    EXPECT_NEAR(tongue->x, At('w').x + 0.3f, 1e-4f) << "the spring moves it first";
    float widest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        PlayStep();
        widest = std::max(widest, std::fabs(tongue->x - At('w').x));
    }
    EXPECT_LT(widest, 1.5f);
    PlayStep(200);
    EXPECT_NEAR(tongue->x, At('w').x, 0.01f) << "and it settles back";
    EXPECT_NEAR(tongue->y, At('w').y, 0.01f);
    EXPECT_EQ(tongue->stage, 0) << "still asleep";
    EXPECT_GT(Started(kGlints), 20) << "it sparkles about 2 steps in 9";
    EXPECT_LT(Started(kGlints), 90);
}

TEST_F(WormTest, ADamselOnTheTongueWakesTheWormThreeHundredStepsLater) {
    struct Case {
        const char* name;
        int32_t levelNumber;
        int32_t holeFrame;
    };
    const Case cases[] = {{"jungle", 5, 0}, {"ice caves", 9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->levelNumber = c.levelNumber;
        Reload(kTongueRoom);
        camera->x = At('t').x, camera->y = At('t').y;
        EntityItem* tongue = Make(TYPE_WORM_TONGUE, At('t'));
        PlayStep();
        EntityActive* damsel =
            static_cast<EntityActive*>(game->CreateEntity(At('t').x, At('t').y + 2.0f, TYPE_DAMSEL, true));
        ASSERT_NE(damsel, nullptr);
        const int woke = PlayUntil(
            ".", [&] { return tongue->stage > 0; }, 120);
        ASSERT_GT(woke, 0) << "the damsel lands on the tongue";
        const int decorations = level->decorationCount;
        ListenAgain();
        camera->shakeSteps = 0;
        PlayUntil(
            ".", [&] { return tongue->stage == 199; }, 300);
        EXPECT_EQ(Plays("bouldercoming.wav"), 0);
        PlayStep();
        EXPECT_EQ(Plays("bouldercoming.wav"), 1) << "at 200";
        PlayUntil(
            ".", [&] { return tongue->stage == 210; }, 20);
        EXPECT_GE(camera->shakeSteps, 140) << "the shake at 210";
        PlayUntil(
            ".", [&] { return tongue->stage == 290; }, 100);
        EXPECT_EQ(Plays("kaboom.wav"), 1);
        EXPECT_EQ(Plays("kaboombass.wav"), 1);
        EXPECT_EQ(CountType(TYPE_GIANT_WORM), 0);
        PlayUntil(
            ".", [&] { return tongue->stage == 299; }, 20);
        ListenAgain();
        const std::set<const Entity*> before = Listed();
        UpdateOnly(*tongue);  // the tongue's own step, before any piece moves or splits
        ASSERT_EQ(tongue->stage, 300);
        ASSERT_EQ(CountType(TYPE_GIANT_WORM), 1);
        const EntityActive* worm = FirstOfType(TYPE_GIANT_WORM);
        ASSERT_NE(worm, nullptr);
        EXPECT_FLOAT_EQ(worm->x, tongue->homeX);
        EXPECT_FLOAT_EQ(worm->y, tongue->homeY);
        EXPECT_EQ(RubbleMade(before, kEruptionRubbleFrame, tongue->homeX, tongue->homeY, 1.6f), 10);
        EXPECT_EQ(Plays("worm_eats.wav"), 1);
        EXPECT_EQ(Plays("kaboom.wav"), 1);
        EXPECT_EQ(Started(kGlints), 0) << "no sparkle in the step of the eruption";
        ASSERT_EQ(level->decorationCount, decorations + 1);
        EXPECT_EQ(level->decorations[decorations]->frame, c.holeFrame);
        EXPECT_FLOAT_EQ(level->decorations[decorations]->width, 4.0f);
        PlayStep(100);
        EXPECT_EQ(CountType(TYPE_GIANT_WORM), 1) << "one worm only";
    }
}

TEST_F(WormTest, TheWormBitesTheGroundWithinTwoAndAHalfTilesButNeverTheBorder) {
    // Off the cell's centre by 0.4: the cell two right lies 2.4 away, the cell three left 2.6.
    const float wx = At('w').x - 0.4f, wy = At('w').y;
    ASSERT_TRUE(TileAt(At('w').x + 2.0f, wy));
    ASSERT_TRUE(TileAt(At('w').x - 3.0f, wy));
    EntityItem* worm = Worm(wx, wy);
    ASSERT_EQ(worm->stage, 1);
    EXPECT_GE(worm->height, 5.8f);
    EXPECT_FALSE(TileAt(At('w').x + 2.0f, wy)) << "2.4 tiles away: eaten";
    EXPECT_TRUE(TileAt(At('w').x - 3.0f, wy)) << "2.6 tiles away: stays";
    EXPECT_TRUE(TileAt(At('w').x + 2.0f, wy + 2.0f)) << "sqrt(2.4^2 + 4) is out of reach";
    // Beside the border: the rock goes, the wall stays.
    Make(TYPE_GIANT_WORM, At('b').x, At('b').y);
    PlayStep(30);
    EXPECT_FALSE(TileAt(At('b').x, At('b').y + 1.0f));
    EXPECT_TRUE(TileAt(At('b').x - 1.0f, At('b').y)) << "the border wall";
    EXPECT_TRUE(TileAt(At('b').x, At('b').y - 2.0f)) << "the border wall below";
}

TEST_F(WormTest, TheWormOpensAndShutsItsMouthThenSinksAwayUnseen) {
    EntityItem* worm = Worm(At('w').x, At('w').y);
    const int32_t shut = worm->frame;
    struct Mouth {
        int32_t stage, frameOffset;
    };
    const Mouth mouth[] = {{2, -1}, {4, -2}, {6, -3}, {15, -3}, {16, -2}, {18, -1}, {20, 0}};
    for (const Mouth& m : mouth) {
        PlayUntil(
            ".", [&] { return worm->stage >= m.stage; }, 30);
        EXPECT_EQ(worm->frame, shut + m.frameOffset) << "stage " << m.stage;
    }
    const float full = worm->height;
    const std::set<const Entity*> before = Listed();
    PlayStep();
    EXPECT_NEAR(worm->height, full - 0.2f, 1e-4f);
    EXPECT_EQ(RubbleMade(before, kJungleWormRubbleFrame), 1) << "one piece per step while it sinks";
    const int gone = PlayUntil(
        ".", [&] { return worm->alpha == 0.0f; }, 60);
    ASSERT_GT(gone, 0);
    EXPECT_LE(worm->height, 2.0f);
    EXPECT_EQ(worm->touchesOthers, 0);
    EXPECT_EQ(worm->collidesWithLevel, 0);
    PlayStep(50);
    EXPECT_TRUE(Alive(worm)) << "it stays in the list, unseen";
    EXPECT_EQ(game->state, STATE_PLAYING) << "nobody was swallowed";
}

TEST_F(WormTest, ASwallowedLivingPlayerIsCarriedToTheWormLevel) {
    struct Case {
        const char* name;
        bool player, alive;
        bool fades;
    };
    const Case cases[] = {{"living player", true, true, true},
                          {"dead player", true, false, false},
                          {"damsel alone", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(kRock);
        game->state = STATE_PLAYING;
        game->subState = SUB_NORMAL;
        EntityItem* worm = Make(TYPE_GIANT_WORM, At('w').x, At('w').y);
        PlayUntil(
            ".", [&] { return worm->stage == 17; }, 100);
        EntityPlayer* p = nullptr;
        if (c.player) {
            p = Spawn(worm->x, worm->y);
            if (!c.alive) p->hitPoints = 0;
        } else {
            game->CreateEntity(worm->x, worm->y, TYPE_DAMSEL, true);
        }
        PlayStep(2);
        if (p) {
            EXPECT_EQ(p->alpha, 0.0f) << "swallowed";
            EXPECT_EQ(p->touchesOthers, 0);
        } else {
            EXPECT_EQ(CountType(TYPE_DAMSEL), 0) << "swallowed too";
        }
        EXPECT_EQ(worm->value > 0, c.fades);
        PlayUntil(
            ".", [&] { return worm->value == 99; }, 150);
        EXPECT_EQ(game->state, STATE_PLAYING);
        PlayStep();
        EXPECT_EQ(game->state, c.fades ? STATE_LEVEL_FADE_OUT : STATE_PLAYING);
        EXPECT_EQ(game->subState, c.fades ? SUB_TO_WORM : SUB_NORMAL);
        game->state = STATE_PLAYING;
        game->subState = SUB_NORMAL;
        game->players[0] = nullptr;
    }
}

// The mouth takes what lies inside the worm as it is drawn, a square of its
// full height: a player or a monster at its shutting (stage 18), an item at
// stage 10; what lies past its edge stays.
TEST_F(WormTest, ItsMouthTakesWhatLiesInsideItsPicture) {
    enum class Kind { Player, Monster, Item };
    struct Case {
        const char* name;
        Kind kind;
        float dx, dy;  // from the worm's centre, in tiles
        bool swallowed;
    };
    const Case cases[] = {
        {"a player at its centre", Kind::Player, 0.0f, 0.0f, true},
        {"a player two tiles to its side", Kind::Player, 2.0f, 0.0f, true},
        {"a player low at its left", Kind::Player, -2.4f, -2.2f, true},
        {"a player over its top", Kind::Player, 0.5f, 2.6f, true},
        {"a player beside it", Kind::Player, 3.6f, 0.0f, false},
        {"a player under it", Kind::Player, 0.0f, -3.7f, false},
        {"a caveman at its side", Kind::Monster, -2.2f, 0.5f, true},
        {"a caveman beside it", Kind::Monster, -3.8f, 0.5f, false},
        {"a rock at its side", Kind::Item, 2.3f, 1.0f, true},
        {"a rock beside it", Kind::Item, 3.7f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(kOpenHall);
        game->state = STATE_PLAYING;
        game->subState = SUB_NORMAL;
        game->players[0] = nullptr;
        EntityItem* worm = Make(TYPE_GIANT_WORM, At('w'));
        const int32_t before = c.kind == Kind::Item ? 9 : 17;
        PlayUntil(
            ".", [&] { return worm->stage == before; }, 100);
        ASSERT_EQ(worm->stage, before);
        EXPECT_NEAR(worm->hitboxHalfWidth, worm->width * 0.5f, 1e-5f) << "its box is its picture";
        const float x = worm->x + c.dx, y = worm->y + c.dy;
        EntityActive* thing = nullptr;
        if (c.kind == Kind::Player) {
            thing = Spawn(x, y);
        } else {
            thing = static_cast<EntityActive*>(
                game->CreateEntity(x, y, c.kind == Kind::Monster ? TYPE_CAVEMAN : TYPE_ROCK, true));
        }
        ASSERT_NE(thing, nullptr);
        thing->noGravity = 1;  // held where the row puts it while the mouth shuts
        PlayStep(2);
        if (c.kind == Kind::Player) {
            EXPECT_EQ(thing->alpha == 0.0f, c.swallowed);
            EXPECT_EQ(worm->value > 0, c.swallowed)
                << "a swallowed player starts the clock to the worm level";
        } else {
            EXPECT_EQ(!Alive(thing), c.swallowed);
        }
    }
    game->players[0] = nullptr;
}

TEST_F(WormTest, AFleshBlockVanishesWhenDestroyedAndGrowsBack) {
    Reload(kFleshCorridor);
    EntityItem* flesh = Make(TYPE_FLESH_BLOCK, At('f'));
    PlayStep();
    EXPECT_EQ(flesh->isSolid, 1);
    EXPECT_FLOAT_EQ(flesh->width, 1.0f);
    EXPECT_FLOAT_EQ(flesh->hitboxHalfWidth, 0.5f);
    EntityPlayer* p = Spawn(At('p'));
    EXPECT_LT(PlayUntil(
                  "R", [&] { return p->x > flesh->x; }, 90),
              0)
        << "a whole block stops the player";
    ListenAgain();
    // A blast destroys it.
    CreateExplosion(*game, flesh->x, flesh->y + 1.0f, kNoPlayer, TYPE_BOMB);
    EXPECT_EQ(flesh->counterA, 200);
    const std::set<const Entity*> before = Listed();
    PlayStep();
    EXPECT_EQ(flesh->counterA, 199);
    EXPECT_EQ(flesh->isSolid, 0);
    EXPECT_FLOAT_EQ(flesh->width, 0.0f);
    EXPECT_FLOAT_EQ(flesh->hitboxHalfWidth, -1.0f) << "nothing can overlap it";
    EXPECT_EQ(Plays("worm_block_destroy.wav"), 1);
    EXPECT_EQ(RubbleMade(before, kFleshRubbleFrame, flesh->x, flesh->y, 0.6f), 4);
    p->hitPoints = 4;
    p->stunned = 0;
    const int passed = PlayUntil(
        "R", [&] { return p->x > flesh->x + 1.0f; }, 120);
    EXPECT_GT(passed, 0) << "the player walks through the empty cell";
    // It grows back over its last 20 steps.
    PlayUntil(
        ".", [&] { return flesh->counterA == 21; }, 200);
    EXPECT_EQ(flesh->isSolid, 0);
    EXPECT_EQ(Plays("worm_block_regen.wav"), 0);
    PlayStep();
    EXPECT_EQ(flesh->counterA, 20);
    EXPECT_EQ(flesh->isSolid, 1);
    EXPECT_NEAR(flesh->width, 0.0f, 1e-5f);
    EXPECT_EQ(Plays("worm_block_regen.wav"), 1);
    PlayStep(10);
    EXPECT_NEAR(flesh->width, 0.5f, 1e-5f);
    EXPECT_NEAR(flesh->hitboxUp, 0.25f, 1e-5f);
    // Destroyed again while it regrows: empty at once, the clock from the top.
    CreateExplosion(*game, flesh->x, flesh->y + 1.0f, kNoPlayer, TYPE_BOMB);
    PlayStep();
    EXPECT_EQ(flesh->counterA, 199);
    EXPECT_EQ(flesh->isSolid, 0);
    EXPECT_EQ(Plays("worm_block_destroy.wav"), 2);
    PlayStep(199);
    EXPECT_EQ(flesh->counterA, 0);
    EXPECT_FLOAT_EQ(flesh->width, 1.0f);
    EXPECT_EQ(flesh->isSolid, 1);
}

TEST_F(WormTest, SomethingThrownIntoAFleshBlockDestroysIt) {
    Reload(kFleshCorridor);
    EntityItem* flesh = Make(TYPE_FLESH_BLOCK, At('f'));
    PlayStep();
    EntityItem* bone = Make(TYPE_BONE, At('f').x - 2.0f, At('f').y);
    bone->velocityX = 0.3f;
    bone->velocityY = 0.0f;
    const int struck = PlayUntil(
        ".", [&] { return flesh->counterA > 0; }, 30);
    ASSERT_GT(struck, 0) << "the bone hits it";
    PlayStep();
    EXPECT_GE(flesh->counterA, 198);
    EXPECT_EQ(flesh->isSolid, 0) << "gone at its next update";
}

}  // namespace
