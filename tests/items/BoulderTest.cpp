// Boulders, spike balls on their arms, and the links of the ball and chain,
// on small maps stepped as the play handler steps a level.
#include <cmath>

#include "game/DeathCause.h"
#include "level/EntityFloor.h"
#include "level/LevelGenerateSupport.h"
#include "tests/items/TrapWorld.h"

namespace {

class BoulderTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        Reload(kRoom);
    }
};

// Steering happens once, in the update where the boulder is found moving upward at stage 0. The
// stage then becomes 1, and that is what keeps later bounces from choosing a direction again.
TEST_F(BoulderTest, OnItsFirstBounceABoulderHeadsForTheFarthestPlayer) {
    struct Player {
        int slot;
        float dx;  // from the boulder, on its row
    };
    struct Case {
        const char* name;
        std::vector<Player> players;
        int32_t state;
        float velocityX;  // after the bounce step
    };
    // The sign of the speed tells which player was picked. With players at -3 and 6 the distance 6
    // wins and the boulder goes right. At -4 and 4 neither is farther, so slot 0 is kept and it
    // goes left. With no player to pick, it goes left as well.
    const Case cases[] = {
        {"one player to the right", {{0, 5.0f}}, STATE_PLAYING, 0.25f},
        {"nobody", {}, STATE_PLAYING, -0.25f},
        {"the farther of two", {{0, -3.0f}, {1, 6.0f}}, STATE_PLAYING, 0.25f},
        {"equally far: the lower slot", {{0, -4.0f}, {1, 4.0f}}, STATE_PLAYING, -0.25f},
        {"slot 0 on the boulder counts for nothing", {{0, 0.0f}, {1, 2.0f}}, STATE_PLAYING, 0.25f},
        {"deathmatch boulders never steer", {{0, 5.0f}}, STATE_DEATHMATCH, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->state = c.state;
        // It starts four units above the marker, clear of the floor, so the upward speed set below
        // is the only sign of a bounce.
        EntityItem* boulder = Make(TYPE_BOULDER, At('a').x, At('a').y + 4.0f);
        for (const Player& p : c.players) {
            EntityPlayer* body = MakePlayer(boulder->x + p.dx, boulder->y, p.slot);
            // With their physics off the players stay at the exact distances the case gives.
            body->physicsEnabled = 0;
            game->players[p.slot] = body;
        }
        boulder->velocityY = 0.1f;  // what the bounce off the floor leaves it
        UpdateOnly(*boulder);
        EXPECT_FLOAT_EQ(boulder->velocityX, c.velocityX);
        EXPECT_EQ(boulder->stage, 1);
        if (c.state == STATE_PLAYING) EXPECT_FLOAT_EQ(boulder->velocityY, -0.2f);
        // It steers once only.
        boulder->velocityY = 0.1f;
        // The second bounce gets the same upward speed as the first. Only the stage differs, so an
        // unchanged sideways speed shows that the stage blocks the steering.
        const float vx = boulder->velocityX;
        UpdateOnly(*boulder);
        EXPECT_NEAR(boulder->velocityX, vx, 1e-3f);
        list->Clear();
    }
    game->state = STATE_PLAYING;
}

TEST_F(BoulderTest, ABoulderAtRestNeverPicksADirection) {
    // Placed on its resting row, the boulder has no fall to bounce from, so the stage stays 0 for
    // all 90 steps even with a player four units away.
    EntityItem* boulder = Make(TYPE_BOULDER, At('a').x, At('a').y);
    Spawn(At('a').x + 4.0f, At('a').y);
    PlayStep(90);
    EXPECT_EQ(boulder->stage, 0);
    EXPECT_FLOAT_EQ(boulder->velocityX, 0.0f);
}

TEST_F(BoulderTest, ADroppedBoulderBouncesRollsAtThePlayerBreaksAWallAndCrushesThePlayer) {
    // clang-format off
    Reload({
        "====================",
        "=..................=",
        "=..o...............=",
        "=..................=",
        "=..................=",
        "=..........#.....a.=",
        "===#================",
        "====================",
    });
    // clang-format on
    EntityItem* boulder = Make(TYPE_BOULDER, At('o'));
    EntityPlayer* player = Spawn(At('a'));
    // In the map the block stands six columns left of the player on the same row, between the
    // player and the place where the boulder lands. The boulder cannot reach the player without
    // breaking it.
    const float wallX = At('a').x - 6.0f, wallY = At('a').y;
    ASSERT_NE(level->GetTileAt(wallX, wallY), nullptr);
    const auto* record = player->record;  // the body is freed once it is crushed
    const int crushed = PlayUntil(
        ".", [&] { return record->health <= 0; }, 400);
    // The wait ends when the record shows no health left. A result that is not positive means the
    // 400 steps ran out first.
    ASSERT_GT(crushed, 0) << "the player is crushed";
    EXPECT_EQ(boulder->stage, 1);
    EXPECT_GT(boulder->velocityX, 0.0f) << "it rolled toward the player";
    EXPECT_LT(boulder->angle, 0.0f) << "turning as it rolls";
    EXPECT_EQ(level->GetTileAt(wallX, wallY), nullptr) << "the block in its way broke";
    EXPECT_EQ(game->deathCause, CAUSE_BOULDER);
    EXPECT_EQ(GameOverVerdict(), L"IDS_GAMEOVER_CRUSHED");
    EXPECT_TRUE(TrapPageSeen(103));
}

// A spike ball on an arm of five links, hung from a block, as the level builds it.
class SpikeBallTest : public BoulderTest {
protected:
    void SetUp() override {
        BoulderTest::SetUp();
        BuildArm();
    }
    // Loads the map afresh, builds the arm and looks up its two ends again. A test may call it
    // repeatedly, but pointers taken from an earlier arm must not be used after that.
    void BuildArm() {
        // clang-format off
        Reload({
            "==============",
            "=............=",
            "=............=",
            "=............=",
            "=............=",
            "=......c.....=",
            "=............=",
            "=............=",
            "=............=",
            "=............=",
            "=.a..........=",
            "==============",
        });
        // clang-format on
        levelgen::MakeSpikeBallOnChain(At('c').x, At('c').y);
        // The map itself holds no push block and no spike ball, so the first of each type found is
        // the one the arm was built with.
        anchor = FirstOfType(TYPE_PUSH_BLOCK);
        anchor->physicsEnabled = 0;  // in a level it hangs in a wall
        ball = static_cast<EntityItem*>(FirstOfType(TYPE_SPIKEBALL));
    }
    // Both point into the world of the latest BuildArm call and do not own what they point at.
    EntityActive* anchor = nullptr;
    EntityItem* ball = nullptr;
};

// Three things are checked in each of 40 steps: the ball stays 3 units from the block, each link
// stays at the distance held in its linkParam, and each link lies at the same angle as the ball.
TEST_F(SpikeBallTest, TheBallAndItsLinksCircleTheBlockInOneStraightArm) {
    ASSERT_NE(ball, nullptr);
    // The ball turns by an amount taken from this value. With 0 it would stand still, and the
    // circling checks would pass without showing anything.
    ASSERT_NE(ball->value, 0);
    for (int n = 0; n < 40; ++n) {
        PlayStep();
        const float bx = ball->x - anchor->x, by = ball->y - anchor->y;
        ASSERT_NEAR(std::sqrt(bx * bx + by * by), 3.0f, 1e-3f) << "step " << n;
        const float ballAngle = std::atan2(by, bx);
        for (int32_t i = 0; i < list->count; ++i) {
            auto* link = dynamic_cast<EntityItem*>(list->entities[i]);
            if (!link || link->type != TYPE_SPIKEBALL_CHAIN) continue;
            const float lx = link->x - anchor->x, ly = link->y - anchor->y;
            EXPECT_NEAR(std::sqrt(lx * lx + ly * ly), link->linkParam, 1e-3f);
            // The remainder folds the difference into half a turn either way. With the link at
            // 3.14 and the ball at -3.14 the plain difference is 6.28, though the two nearly
            // coincide; folded it is about -0.003.
            const float d = std::remainder(std::atan2(ly, lx) - ballAngle, 6.2831855f);
            EXPECT_NEAR(d, 0.0f, 1e-3f) << "the arm stays straight";
        }
    }
    // The value counts hundredths of a radian per step, so a value of 3 turns the arm by 0.03 in
    // one step.
    const float turn = ball->value * 0.01f;
    const float before = ball->auxValue;
    PlayStep();
    EXPECT_NEAR(ball->auxValue - before, turn, 1e-5f);
}

// Removing the block frees the whole arm. The ball goes on as a boulder that starts at stage 1, so
// its first bounce does not pick a player, and the links turn into rubble.
TEST_F(SpikeBallTest, FreedFromItsBlockTheBallRollsOnAsABoulderAndTheLinksBurst) {
    anchor->pendingRemoval = 1;
    PlayStep(2);
    EXPECT_EQ(ball->type, TYPE_BOULDER);
    EXPECT_EQ(ball->stage, 1) << "it never steers";
    EXPECT_TRUE(ball->isTileLike);
    EXPECT_EQ(ball->contactDamage, 0);
    EXPECT_TRUE(TrapPageSeen(113));
    EXPECT_EQ(CountType(TYPE_SPIKEBALL_CHAIN), 0);
    // Five links at two pieces each give 10. The check is a lower bound, so further pieces do not
    // fail it.
    EXPECT_GE(CountType(TYPE_RUBBLE), 10) << "two pieces a link";
    const float y0 = ball->y;
    PlayStep(30);
    EXPECT_LT(ball->y, y0) << "it falls";
}

// One flag covers both outcomes, because exactly one of the two survives: the ball stays and the
// tile goes, or the tile stays and the ball is marked for removal.
TEST_F(SpikeBallTest, AFreedBallInsideABlockBreaksItUnlessTheBlockIsTheBorder) {
    struct Case {
        const char* name;
        int32_t tile;
        bool indestructible;  // as the level build makes its border
        bool ballStays;
    };
    const Case cases[] = {{"an ordinary block", TYPE_BLOCK, false, true},
                          {"the border", TYPE_BORDER_WALL, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has changed or marked its ball, so each case starts with a new arm.
        BuildArm();
        // A ball without a partner counts as freed, which spares the test the removal of the
        // block.
        ball->partner = nullptr;
        // Rounding gives the centre of the cell the ball is in, so the tile is put right on top of
        // the ball.
        const ascii_level::Marker cell = {std::round(ball->x), std::round(ball->y)};
        EntityFloor* tile = PutTile(c.tile, cell);
        ASSERT_NE(tile, nullptr);
        tile->indestructible = c.indestructible ? 1 : 0;
        list->BuildTileLikeBuckets();
        // The update is called directly and no pass follows it, so a ball marked for removal still
        // exists when its mark is read below.
        ball->UpdateSpikeBall();
        EXPECT_EQ(!ball->pendingRemoval, c.ballStays);
        EXPECT_EQ(level->GetTileAt(cell.x, cell.y) == nullptr, c.ballStays);
    }
}

TEST_F(BoulderTest, ChainLinksFreezeWhileTheirPlayerGoesThroughADoor) {
    EntityItem* ball = Make(TYPE_BALL_AND_CHAIN, At('a').x - 2.0f, At('a').y);
    EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
    player->physicsEnabled = 0;
    ball->partner = player;
    EntityItem* link = Make(TYPE_CHAIN_LINK, At('a'));
    link->partner = ball;
    // The link lies at this fraction of the way between ball and player. With the ball at -2 and
    // the player at 0 from the marker, 0.5 puts it at -1. Its height is taken from a point 0.3
    // below the player's centre.
    link->linkParam = 0.5f;
    UpdateOnly(*link);
    EXPECT_NEAR(link->x, At('a').x - 1.0f, 1e-4f) << "half way along";
    EXPECT_NEAR(link->y, 0.5f * (player->y - 0.3f) + 0.5f * ball->y, 1e-4f);
    player->animation = 21;
    // The player moves while the animation holds the link. Once the animation ends, the link
    // catches up in one update: half way between -2 and 1 is -0.5.
    player->x += 1.0f;
    UpdateOnly(*link);
    EXPECT_NEAR(link->x, At('a').x - 1.0f, 1e-4f) << "frozen during the door";
    player->animation = 0;
    UpdateOnly(*link);
    EXPECT_NEAR(link->x, At('a').x - 0.5f, 1e-4f);
    // The link finds the player through the ball, so clearing this one pointer is what leaves it
    // without a player. It also keeps the ball from pointing at the body removed next.
    ball->partner = nullptr;
    player->pendingRemoval = 1;
    list->RemoveMarked();
    game->players[0] = nullptr;
    UpdateOnly(*link);
    EXPECT_EQ(link->type, TYPE_RUBBLE) << "a link without its player falls apart";
}

}  // namespace
