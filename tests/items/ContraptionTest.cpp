// The prize wheel with its dispensers, and the heavy moving things: the ball
// chained to a player, the shuttle platform, the push block and powder keg,
// and the crush trap, on small maps stepped as the play handler steps a level.
#include <algorithm>
#include <cmath>

#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/DeathCause.h"
#include "game/EntityList.h"
#include "level/EntityFloor.h"
#include "level/RoomKind.h"
#include "tests/items/TrapWorld.h"

namespace {

// Radians in one degree: the wheel tests state angles in degrees, while the wheel keeps its angle
// in radians.
constexpr float kDegree = 0.017453292f;

// Starts each test in the plain room. Tests that need a gap, a shaft or a wall call Reload with
// their own map and make their entities afterwards.
class ContraptionTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        Reload(kRoom);
    }
};

// The wheel of a shop with its pointer and a pair of dispensers beside it.
class WheelTest : public ContraptionTest {
protected:
    // The base set-up must run first, since the marker and the room come from the map it loads.
    // Both dispensers stand three tiles left of the wheel, one tile apart in height.
    void SetUp() override {
        ContraptionTest::SetUp();
        const ascii_level::Marker at = At('a');
        // Its goods stay in the shop: the room is one.
        level->roomKinds[level->RoomIndexAt(at.x, at.y)] = ROOM_SHOP_RIGHT;
        wheel = Make(TYPE_PRIZE_WHEEL, at.x, at.y + 1.25f);
        pointer = Make(TYPE_WHEEL_POINTER, at.x, at.y + 3.0f);
        // The wheel reaches its pointer through this link; the spin test relies on it to see the
        // pointer flicked.
        wheel->partner = pointer;
        lower = Make(TYPE_PRIZE_DISPENSER, at.x - 3.0f, at.y);
        upper = Make(TYPE_PRIZE_DISPENSER, at.x - 3.0f, at.y + 1.0f);
        // Gives the upper dispenser another picture than the lower one, so that at most one of the
        // pair can show the prize that was won.
        upper->SetFrame(upper->frame + 16);
        // With no money to start with, the amount read after a result is the prize itself.
        game->money = 0;
    }
    // The wheel settles at once on the given angle, as if it had just slowed down.
    void SettleAt(float radians) {
        // Puts the wheel by hand into the state of a sold spin: not for sale, counterA at the 100
        // it holds while turning, and a speed so low that a single update ends the spin. Only the
        // wheel is updated, so raised dispensers get their new stage here but do not move yet.
        wheel->forSale = 0;
        wheel->counterA = 100;
        wheel->auxValue = 0.001f;
        wheel->angle = radians;
        UpdateOnly(*wheel);
    }
    // Counts the entities with types 500 to 522, both ends included. Empty slots of the list and
    // entities already marked for removal are passed over, so a pickup is counted only while it
    // really lies there.
    int Pickups() const {
        int n = 0;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (e && e->type >= 500 && e->type <= 522 && !e->pendingRemoval) ++n;
        }
        return n;
    }
    EntityItem* wheel = nullptr;
    EntityItem* pointer = nullptr;
    EntityItem* lower = nullptr;
    EntityItem* upper = nullptr;
};

// The wheel has nine sectors of 40 degrees, numbered from 0 by dividing the whole degrees by 40.
// Each case stops inside another sector: 20 is in sector 0, the prize, 150 gives 150 / 40 = 3, the
// jackpot, and 359 gives 8, the last one.
TEST_F(WheelTest, TheWheelPaysByTheSectorItStopsIn) {
    struct Case {
        float degrees;
        int32_t money;
        const wchar_t* message;
        const char* sound;
        bool raisesDispensers;
    };
    const Case cases[] = {
        {20, 0, L"IDS_SHOPMSG_WONPRIZE", "idol_get6.wav", true},
        {60, 5000, L"IDS_SHOPMSG_WONMONEY", "chaching.wav", false},
        {100, 0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav", false},
        {150, 7500, L"IDS_SHOPMSG_JACKPOT", "chaching.wav", false},
        {190, 0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav", false},
        {210, 5000, L"IDS_SHOPMSG_WONMONEY", "chaching.wav", false},
        {260, 0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav", false},
        {300, 5000, L"IDS_SHOPMSG_WONMONEY", "chaching.wav", false},
        {359, 0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        game->money = 0;
        // The winning case leaves both dispensers at stage 1, and they are not updated here, so
        // without this reset the cases after it would seem to raise them too.
        lower->stage = upper->stage = 0;
        Forget();
        SettleAt(c.degrees * kDegree);
        // One update does both things: it leaves the spinning value 100 for the result and already
        // takes the first step of the wait, so 98 is left.
        EXPECT_EQ(wheel->counterA, 98) << "the result, then the count to the re-offer";
        EXPECT_EQ(game->money, c.money);
        EXPECT_EQ(MessageLine1(), Text(c.message));
        EXPECT_EQ(Plays(c.sound), 1);
        EXPECT_EQ(lower->stage == 1 && upper->stage == 1, c.raisesDispensers);
    }
    // A full turn lands past the last sector: no result at all.
    game->money = 0;
    // The plays of the last case must be forgotten, or its losing sound would be counted below.
    // 360 / 40 gives 9, one more than the last sector's number 8.
    Forget();
    SettleAt(6.2831855f);
    EXPECT_EQ(game->money, 0);
    EXPECT_EQ(Plays("uhoh.wav") + Plays("chaching.wav") + Plays("idol_get6.wav"), 0);
}

// SettleAt leaves counterA at 98. The 97 updates bring it to 1 and the next to 0, which with the
// settling update makes 99 steps. Only at that point does the grudge decide whether the wheel goes
// back on sale.
TEST_F(WheelTest, TheWheelIsOfferedAgainAfterItsResultUnlessAShopkeeperBearsAGrudge) {
    for (int32_t grudge : {0, 1}) {
        SCOPED_TRACE(grudge);
        game->shopkeeperGrudge = grudge;
        SettleAt(60 * kDegree);
        UpdateOnly(*wheel, 97);
        EXPECT_FALSE(wheel->forSale) << "not before its 99 steps";
        UpdateOnly(*wheel);
        EXPECT_EQ(wheel->forSale, grudge == 0 ? 1 : 0);
    }
}

TEST_F(WheelTest, ABoughtSpinClicksThePointerSlowsDownAndPaysWhereItStops) {
    // Use takes no money itself, as the losing sectors expect exactly this sum to be left. What is
    // above 10000 at the end is therefore the prize.
    game->money = 10000;
    wheel->Use();  // what buying a spin does
    EXPECT_FALSE(wheel->forSale);
    const float speed0 = wheel->auxValue;
    EXPECT_GE(speed0, 0.25f);
    EXPECT_LE(speed0, 0.35f);
    float pointerSwing = 0.0f;
    int steps = 0;
    // counterA stays at 100 for as long as the wheel turns and leaves it with the result. The
    // limit of 2000 steps turns a wheel that never stops into a failed test instead of an endless
    // loop.
    while (wheel->counterA == 100 && steps < 2000) {
        PlayStep();
        // Keeps the widest swing seen, because the pointer's angle at the end of the spin need not
        // be the one a click gave it.
        pointerSwing = std::max(pointerSwing, pointer->angle);
        ++steps;
    }
    ASSERT_LT(steps, 2000) << "it stops";
    EXPECT_GT(Plays("shopwheel.wav"), 5) << "its pegs click past the pointer";
    EXPECT_NEAR(pointerSwing, 0.4f, 1e-4f) << "each click flicks the pointer";
    // Radians become degrees, the cast drops the fraction, and the integer division gives the
    // sector. An angle of 2.7 is 154.7 degrees, cut to 154, and 154 / 40 is sector 3.
    const int32_t sector = static_cast<int32_t>(wheel->angle * 57.29578f) / 40;
    const int32_t won = game->money - 10000;
    if (sector == 3)
        EXPECT_EQ(won, 7500);
    else if (sector == 1 || sector == 5 || sector == 7)
        EXPECT_EQ(won, 5000);
    else
        EXPECT_EQ(won, 0);
}

// Buys the spin through the player's own controls instead of calling Use, so the price, the
// message and the leader's right to buy all take part.
TEST_F(WheelTest, TheLeaderBuysASpinAtTheWheelAndItStaysForSaleAfterItsResult) {
    EntityPlayer* player = Spawn(wheel->x, At('a').y);
    player->record->isLeader = 1;
    const int32_t price = wheel->value;
    ASSERT_GT(price, 0);
    ASSERT_TRUE(wheel->forSale);
    // Exactly 100 more than the price, so a remainder of 100 proves that the spin was charged once
    // and in full.
    game->money = price + 100;
    Play(". .");  // standing at it, the wheel knows its toucher
    Play("P .");  // one press, let go
    EXPECT_EQ(game->money, 100) << "the spin is paid";
    EXPECT_EQ(MessageLine1(), Text(L"IDS_SHOPMSG_GOODLUCK"));
    EXPECT_EQ(wheel->counterA, 100) << "it spins";
    // The bound is lower than the 0.25 a fresh spin starts with, since the wheel may have slowed a
    // little by the end of the two played steps.
    EXPECT_GE(wheel->auxValue, 0.2f);
    int steps = 0;
    while (wheel->counterA == 100 && steps < 2000) {
        PlayStep();
        ++steps;
    }
    ASSERT_LT(steps, 2000);
    const int32_t sector = static_cast<int32_t>(wheel->angle * 57.29578f) / 40;
    // The prizes by sector number: 7500 in sector 3, 5000 in 1, 5 and 7, and no money in the
    // others. Sector 0 pays in goods, so it too adds nothing here.
    const int32_t paid[] = {0, 5000, 0, 7500, 0, 5000, 0, 5000, 0};
    ASSERT_GE(sector, 0);
    ASSERT_LT(sector, 9);
    EXPECT_EQ(game->money, 100 + paid[sector]);
    // The result leaves 98 steps of waiting, so 100 steps are enough for the wheel to be offered
    // again.
    PlayStep(100);
    EXPECT_TRUE(wheel->forSale) << "offered again";
    EXPECT_EQ(wheel->value, price) << "at the same price";
}

// The wheel turns toward smaller angles, so from 50 degrees the next peg is the one at 45. At
// 0.007 radians, about 0.4 degrees a step, it gets there in a dozen steps or so but lacks the
// speed to push past.
TEST_F(WheelTest, ASlowWheelThatReachesAPegRocksBackWithoutClicking) {
    wheel->forSale = 0;
    wheel->counterA = 100;
    wheel->angle = 50 * kDegree;  // between pegs
    wheel->auxValue = 0.007f;     // too slow to pass the next one
    float lowest = wheel->angle;
    int steps = 0;
    while (wheel->counterA == 100 && steps < 500) {
        UpdateOnly(*wheel);
        // The smallest angle is the turning point. A resting angle above it shows that the wheel
        // went back, which its final position alone could not tell.
        lowest = std::min(lowest, wheel->angle);
        ++steps;
    }
    ASSERT_LT(steps, 500);
    EXPECT_EQ(Plays("shopwheel.wav"), 0);
    EXPECT_GE(lowest / kDegree, 44.0f) << "it never passes the peg at 45 degrees";
    EXPECT_GT(wheel->angle, lowest) << "it turned back";
    // Between the peg at 45 degrees and the start at 50 the wheel is in sector 1, from 40 up to
    // 80, which pays 5000.
    EXPECT_EQ(game->money, 5000) << "and pays for the sector it rests in";
}

// Follows the dispensers through a whole round: stage 1 after the win lifts them, the next spin
// sets stage 2, and once they are down they are back at stage 0. The prize comes out on the way
// down, so nothing may lie about before the second spin.
TEST_F(WheelTest, WinningRaisesTheDispensersAndTheNextSpinDropsThePrize) {
    const float y0 = lower->y;
    SettleAt(20 * kDegree);
    // Whole level steps are needed here, because SettleAt updates the wheel alone. 25 steps are
    // enough for the tile's height, and the dispensers then stay up.
    PlayStep(25);
    EXPECT_NEAR(lower->y, y0 + 1.0f, 1e-3f) << "they rise a tile";
    EXPECT_NEAR(upper->y, y0 + 2.0f, 1e-3f);
    EXPECT_EQ(Pickups(), 0);
    wheel->Use();
    EXPECT_EQ(lower->stage, 2) << "a spin lowers raised dispensers";
    EXPECT_EQ(lower->counterA, -1) << "they drop toward their side of the wheel";
    PlayStep(25);
    EXPECT_NEAR(lower->y, y0, 1e-3f);
    EXPECT_EQ(lower->stage, 0);
    EXPECT_EQ(Pickups(), 1) << "only the dispenser showing the prize drops one";
}

TEST_F(ContraptionTest, TheBallAndChainHoldsItsPlayerAtTheChainsLength) {
    struct Case {
        const char* name;
        float dx, dy;  // player from the ball
        bool onGround;
        float playerX, playerY, ballY;  // expected, from the ball's first position
    };
    // The factor that shortens the offset (5, 1) to the chain's 3.5: its length is the root of 26,
    // about 5.099, so the factor is about 0.686 and the offset becomes (3.43, 0.69).
    const float l = 3.5f / std::sqrt(26.0f);  // the chain's length over the distance of (5, 1)
    // Sideways it is the player who gives way in each case. On the ground its height stays at 1
    // and the ball is lifted by 1 - 0.686 = 0.314 to close the rest; in the air the ball stays and
    // the player is pulled down to 0.686.
    const Case cases[] = {
        {"exactly the chain's length", 3.5f, 0.0f, true, 3.5f, 0.0f, 0.0f},
        {"farther, on the ground", 5.0f, 1.0f, true, 5.0f * l, 1.0f, 1.0f - l},
        {"farther, in the air", 5.0f, 1.0f, false, 5.0f * l, l, 0.0f},
    };
    const ascii_level::Marker at = At('a');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityItem* ball = Make(TYPE_BALL_AND_CHAIN, at.x - 4.0f, at.y + 3.0f);
        // Gravity and physics are off for the ball, and physics for the player below, so that the
        // chain is the only thing that can move either of them.
        ball->noGravity = 1;
        ball->physicsEnabled = 0;
        EntityPlayer* player = MakePlayer(ball->x + c.dx, ball->y + c.dy);
        player->physicsEnabled = 0;
        player->onGround = c.onGround ? 1 : 0;
        player->fallDistance = 2.0f;
        ball->partner = player;
        // The update may move the ball as well, so results are measured from where it stood
        // before.
        const float bx = ball->x, by = ball->y;
        UpdateOnly(*ball);
        EXPECT_NEAR(player->x - bx, c.playerX, 1e-4f);
        EXPECT_NEAR(player->y - by, c.playerY, 1e-4f);
        EXPECT_NEAR(ball->y - by, c.ballY, 1e-4f);
        EXPECT_NEAR(ball->x, bx, 1e-4f);
        // A chain that catches its player in the air also ends the fall, so the 2.0 fallen so far
        // is wiped out.
        if (!c.onGround) EXPECT_EQ(player->fallDistance, 0.0f);
        list->Clear();
    }
}

TEST_F(ContraptionTest, APlayerHangingBelowTheBallBreaksItsBlockInTheTwentiethStep) {
    // clang-format off
    Reload({
        "==========",
        "=........=",
        "=..#.....=",
        "=........=",
        "=........=",
        "=.a......=",
        "==========",
    });
    // clang-format on
    const float blockX = At('a').x + 1.0f, blockY = At('a').y + 3.0f;
    ASSERT_NE(level->GetTileAt(blockX, blockY), nullptr);
    // Half a tile up from the block's centre is its top, and 0.28 more brings the ball's centre to
    // where it lies on it. The player hangs two tiles lower, one tile to the side.
    EntityItem* ball = Make(TYPE_BALL_AND_CHAIN, blockX, blockY + 0.5f + 0.28f);  // resting on the block
    EntityPlayer* player = MakePlayer(blockX + 1.0f, blockY - 2.0f);
    player->physicsEnabled = 0;
    player->hanging = 1;
    ball->partner = player;
    // The count runs only while the player is off the ground, and landing pauses it without
    // starting it over: 10 steps, then 5 that do not count, then 9 make 19, and one more is the
    // twentieth.
    UpdateOnly(*ball, 10);
    player->onGround = 1;  // it lands for a while: the count waits
    UpdateOnly(*ball, 5);
    EXPECT_EQ(ball->counterA, 10);
    player->onGround = 0;
    UpdateOnly(*ball, 9);
    EXPECT_NE(level->GetTileAt(blockX, blockY), nullptr) << "holds for nineteen steps";
    UpdateOnly(*ball);
    EXPECT_EQ(level->GetTileAt(blockX, blockY), nullptr) << "gives way in the twentieth";
    // The count starts afresh once the block is gone, so the next block would again take its full
    // time.
    EXPECT_EQ(ball->counterA, 0);
}

TEST_F(ContraptionTest, TheChainedPlayerDragsTheBallAndTheLinksHangBetweenThem) {
    // clang-format off
    Reload({
        "==========================",
        "=........................=",
        "=........................=",
        "=.a......................=",
        "==========================",
    });
    // clang-format on
    level->entranceX = At('a').x;
    // The player is spawned at the level's entrance, so the entrance is moved to the marker, which
    // leaves a long free floor to its right.
    level->entranceY = At('a').y;
    game->playerRecords[0].health = 4;
    game->kaliAngerCount = 2;  // the goddess is angry: the spawn chains a ball to the player
    EntityPlayer* player = game->SpawnPlayer(0, false, false);
    ASSERT_NE(player, nullptr);
    auto* ball = static_cast<EntityItem*>(FirstOfType(TYPE_BALL_AND_CHAIN));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->partner, player);
    EXPECT_EQ(CountType(TYPE_CHAIN_LINK), 14);
    const float ball0 = ball->x;
    float farthest = 0.0f;
    for (int n = 0; n < 150; ++n) {
        // One step to the right at a time, so that the distance is checked after each step and a
        // short overstretch cannot slip by unseen.
        Play("R");
        const float dx = player->x - ball->x, dy = player->y - ball->y;
        farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
    }
    EXPECT_GT(ball->x, ball0 + 1.0f) << "the heavy ball is dragged along, slowly";
    EXPECT_LT(farthest, 3.5f + 0.2f) << "never farther than the chain";
    for (int32_t i = 0; i < list->count; ++i) {
        auto* link = dynamic_cast<EntityItem*>(list->entities[i]);
        if (!link || link->type != TYPE_CHAIN_LINK) continue;
        // The link's share of the way from the player to the ball: 0 is at the player and 1 at the
        // ball. With 0.25 it hangs a quarter of the way out, give or take 0.3 for its swing.
        const float k = link->linkParam;
        EXPECT_NEAR(link->x, k * ball->x + (1.0f - k) * player->x, 0.3f) << "link " << k;
    }
    // Through a door the ball goes and the links vanish one by one: what the
    // player's door walk does to every ball and link.
    ball->counterC = 1;
    ball->pendingRemoval = 1;
    for (int32_t i = 0; i < list->count; ++i)
        if (list->entities[i] && list->entities[i]->type == TYPE_CHAIN_LINK)
            static_cast<EntityActive*>(list->entities[i])->counterA = 1;
    // The ball is gone after two steps while all the links are still there. 26 more steps, 28 in
    // all, leave one link, and the 29th step takes it.
    PlayStep(2);
    EXPECT_EQ(CountType(TYPE_BALL_AND_CHAIN), 0);
    EXPECT_EQ(CountType(TYPE_CHAIN_LINK), 14);
    PlayStep(26);
    EXPECT_EQ(CountType(TYPE_CHAIN_LINK), 1) << "the link nearest the player goes last";
    PlayStep();
    EXPECT_EQ(CountType(TYPE_CHAIN_LINK), 0);
}

TEST_F(ContraptionTest, AShuttlePlatformRestsRisesRestsAndFallsCarryingAPlayer) {
    // clang-format off
    Reload({
        "=======",
        "=.....=",
        "=.....=",
        "=.....=",
        "=.....=",
        "=.....=",
        "=.....=",
        "=.....=",
        "=..a..=",
        "=======",
    });
    // clang-format on
    EntityItem* shuttle = Make(TYPE_SHUTTLE_PLATFORM, At('a'));
    const float y0 = shuttle->y;
    PlayStep();
    // Its frames are cells of its tile sheet.
    auto cell = [&](int32_t frame) { return TileAtlasCell(shuttle->texture->id, frame); };
    EXPECT_EQ(shuttle->stage, 1) << "on the floor it rests";
    EXPECT_EQ(shuttle->frame, cell(37));
    EntityPlayer* player = Spawn(shuttle->x, shuttle->y + 1.0f);
    // One step has already been played, so 59 more make 60 and the platform still rests; the step
    // after them is the 61st.
    PlayStep(59);
    EXPECT_EQ(shuttle->stage, 1);
    PlayStep();
    EXPECT_EQ(shuttle->stage, 2) << "61 steps of rest";
    EXPECT_EQ(shuttle->frame, cell(38));
    // The rider's height over the platform is taken before it moves. If it stays the same later,
    // the player was carried and neither left behind nor thrown off.
    const float rider = player->y - shuttle->y;
    PlayStep(60);
    // The step that ends the rest sets the speed that the next one moves by.
    EXPECT_NEAR(shuttle->y, y0 + 59 * 0.04f, 0.01f) << "it rises at its speed";
    EXPECT_NEAR(player->y - shuttle->y, rider, 0.05f) << "the player rides on it";
    const int top = PlayUntil(
        ".", [&] { return shuttle->stage == 3; }, 200);
    ASSERT_GT(top, 0) << "it stops under the ceiling";
    // The rest at the top is as long as the one on the floor.
    PlayStep(61);
    EXPECT_EQ(shuttle->stage, 0);
    EXPECT_EQ(shuttle->frame, cell(39));
    const float high = shuttle->y;
    PlayStep(20);
    EXPECT_LT(shuttle->y, high - 0.5f) << "and comes down again";
    EXPECT_NEAR(player->y - shuttle->y, rider, 0.1f);
}

// The gap is one tile wide and two deep, two columns right of the block's start. The block must
// reach its column exactly and drop without catching on an edge.
TEST_F(ContraptionTest, APushedBlockSlidesOnlyWhilePushedAndDropsStraightIntoAGap) {
    // clang-format off
    Reload({
        "==========",
        "=........=",
        "=........=",
        "=.a.b....=",
        "=#####.###",
        "=#####.###",
        "==========",
    });
    // clang-format on
    EntityItem* block = Make(TYPE_PUSH_BLOCK, At('b'));
    EntityPlayer* player = Spawn(At('a'));
    Play(".*5");
    const float x0 = block->x;
    const int pushed = PlayUntil(
        "R", [&] { return block->x > x0 + 0.3f; }, 120);
    ASSERT_GT(pushed, 0) << "the walk pushes it";
    EXPECT_GE(Plays("pushblock.wav"), 1) << "it scrapes along";
    // The block gets ten steps to come to rest after the push; the twenty steps after them must
    // not move it at all.
    Play(".*10");
    const float pushedTo = block->x;
    Play(".*20");
    EXPECT_FLOAT_EQ(block->x, pushedTo) << "it stops with the push";
    // A drop of more than 1.5 of the two tiles counts as fallen in; the wait after it lets the
    // block land.
    const int fell = PlayUntil(
        "R", [&] { return block->y < At('b').y - 1.5f; }, 200);
    ASSERT_GT(fell, 0) << "pushed over the edge it falls";
    Play(".*30");
    EXPECT_FLOAT_EQ(block->x, At('b').x + 2.0f) << "straight down the gap's column";
    EXPECT_NEAR(block->y, At('b').y - 2.0f, 0.02f) << "to the gap's floor";
    EXPECT_EQ(Plays("blockfall.wav"), 1);
    EXPECT_EQ(block->stage, 0);
    EXPECT_EQ(player->hitPoints, 4);
}

TEST_F(ContraptionTest, AnArmedPowderKegBlowsUpInItsNextUpdate) {
    struct Case {
        const char* name;
        int32_t state;
        bool pageMet;
    };
    const Case cases[] = {{"adventure", STATE_PLAYING, true}, {"deathmatch", STATE_DEATHMATCH, false}};
    // The keg behaves alike in both states, and only the journal differs: page 102 is noted in the
    // adventure but not in the deathmatch. World and journal are reset for each case, so that the
    // first one's page cannot show up in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(kRoom);
        ForgetJournal();
        game->state = c.state;
        EntityItem* keg = Make(TYPE_POWDERKEG, At('a'));
        ASSERT_TRUE(keg->isFragile);
        PlayStep(5);
        EXPECT_TRUE(Alive(keg)) << "a keg left alone waits";
        // Arms the keg by hand, in place of whatever would set it off in play. The blast must come
        // in the very next step.
        keg->counterC = kPowderKegArmed;
        PlayStep();
        EXPECT_FALSE(Alive(keg));
        int blasts = 0;
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->kind == KIND_EXPLOSION) ++blasts;
        EXPECT_GE(blasts, 1);
        EXPECT_EQ(TrapPageSeen(102), c.pageMet);
    }
}

// A crush trap at 'c' with a corridor to its right that ends in a wall.
class CrushTest : public ContraptionTest {
protected:
    void SetUp() override {
        ContraptionTest::SetUp();
        // clang-format off
        Reload({
            "==========",
            "=........=",
            "=........=",
            "=.c..a#..=",
            "==========",
        });
        // clang-format on
        trap = Make(TYPE_CRUSHTRAP, At('c'));
    }
    EntityItem* trap = nullptr;
};

TEST_F(CrushTest, ACrushTrapChargesAtAPlayerAndCrushesItAgainstTheWall) {
    EntityPlayer* player = Spawn(At('a'));
    auto* record = player->record;  // the body is freed once it is crushed
    record->health = 4;
    // The trap sees the player three tiles to its right and sets off by itself; the player just
    // stands there.
    const int crushed = PlayUntil(
        ".", [&] { return record->health <= 0; }, 120);
    ASSERT_GT(crushed, 0) << "the player is crushed";
    EXPECT_EQ(game->deathCause, CAUSE_CRUSHTRAP);
    EXPECT_EQ(GameOverVerdict(), L"IDS_GAMEOVER_CRUSHED");
    EXPECT_TRUE(TrapPageSeen(110));
    // The player dies before the trap has come to a stop, so the test goes on until the trap's
    // rest has begun.
    PlayUntil(
        ".", [&] { return trap->ticks > 0; }, 60);
    // The wall is in the column right of the marker, so the trap ends up in the very cell where
    // the player stood.
    EXPECT_FLOAT_EQ(trap->x, At('a').x) << "it stops flush against the wall";
    EXPECT_EQ(trap->stage, 0);
    EXPECT_EQ(BoulderHits(), 1);
}

// The trap looks at the players in order and a later match replaces an earlier one. Player 1 to
// the right would send it off with stage 1, but player 2 above it is looked at last and gives
// stage 3.
TEST_F(CrushTest, TheLaterPlayersMatchWinsAndAHitRestsItAHundredSteps) {
    EntityPlayer* right = MakePlayer(trap->x + 3.0f, trap->y, 0);
    EntityPlayer* above = MakePlayer(trap->x, trap->y + 2.0f, 1);
    // Without physics both players stay where they were put, even the one in mid-air, and so stay
    // in line with the trap.
    right->physicsEnabled = above->physicsEnabled = 0;
    game->players[0] = right;
    game->players[1] = above;
    UpdateOnly(*trap);
    EXPECT_EQ(trap->stage, 3) << "up, toward player 2";
    EXPECT_EQ(trap->creditedPlayer, 1);
    // Blocked at once: it rests, then watches again.
    Reload({
        "=======",
        "=.....=",
        "=.c#..=",
        "=======",
    });
    trap = Make(TYPE_CRUSHTRAP, At('c'));
    EntityPlayer* left = MakePlayer(trap->x - 1.0f, trap->y, 0);
    left->physicsEnabled = 0;
    // Both slots are set again, so that no player of the first map is left for the new trap to
    // look at.
    game->players[0] = left;
    game->players[1] = nullptr;
    // Stage 1 is the charge to the right, straight into the block beside the trap. The first
    // update therefore ends in a hit and begins the rest.
    trap->stage = 1;
    Forget();
    UpdateOnly(*trap);
    EXPECT_EQ(BoulderHits(), 1) << "the step it started";
    EXPECT_EQ(trap->stage, 0);
    // After 99 updates the trap still ignores the player next to it; the hundredth looks again and
    // starts it to the left, stage 2.
    UpdateOnly(*trap, 99);
    EXPECT_EQ(trap->stage, 0) << "resting";
    UpdateOnly(*trap);
    EXPECT_EQ(trap->stage, 2) << "then it sees the player to its left";
}

}  // namespace
