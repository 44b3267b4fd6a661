// The fixed traps in play: force fields, falling blocks, ceiling traps, the
// castle gate, tiki spikes, springs and mines, on small maps stepped as the
// play handler steps a level.
#include <algorithm>
#include <cmath>

#include "game/DeathCause.h"
#include "level/EntityFloor.h"
#include "tests/items/TrapWorld.h"

namespace {

// clang-format off
// A force field under a ceiling block three cells up, on a floor block that can break.
const std::vector<std::string> kForceFieldRoom = {
    "==========",
    "=....#...=",
    "=........=",
    "=........=",
    "=.a..f...=",
    "=====#====",
};
// clang-format on

class TrapTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        Load(kRoom, 1, 40);
        camera->x = At('a').x, camera->y = At('a').y;
    }
    // Skips segments already marked for removal and sorts the rest by height, because their order
    // in the list is no guide to their position. Index 0 is then the segment in the emitter's cell
    // and the last index is the top one. A step can remove segments, so tests call this again
    // after stepping.
    std::vector<EntityItem*> Beams() const {
        std::vector<EntityItem*> beams;
        for (int32_t i = 0; i < list->count; ++i) {
            Entity* e = list->entities[i];
            if (e && e->type == TYPE_FORCEFIELD_BEAM && !e->pendingRemoval)
                beams.push_back(static_cast<EntityItem*>(e));
        }
        std::sort(beams.begin(), beams.end(),
                  [](const EntityItem* a, const EntityItem* b) { return a->y < b->y; });
        return beams;
    }
    EntityItem* ForceField() {
        EntityItem* field = Make(TYPE_FORCEFIELD, At('f'));
        field->counterA = 0;  // the clock starts at the beginning of its first phase
        return field;
    }
};

// The emitter is in the fifth map row and the hanging block in the second, which leaves three free
// rows counting the emitter's own, hence three segments. Once the block is broken the second row
// is free too and the count becomes four; the border in the first row ends the growth. Stage 1
// marks the top segment and has to move up with it.
TEST_F(TrapTest, AForceFieldBuildsItsBeamToTheCeilingAndGrowsIntoACellThatOpens) {
    Reload(kForceFieldRoom);
    EntityItem* field = ForceField();
    PlayStep();
    std::vector<EntityItem*> beams = Beams();
    ASSERT_EQ(beams.size(), 3u) << "from its own cell up to the block three cells above";
    EXPECT_FLOAT_EQ(beams[0]->y, field->y) << "the lowest segment is in the emitter's cell";
    EXPECT_EQ(beams[2]->stage, 1) << "the top segment";
    EXPECT_EQ(beams[0]->stage, 0);
    EXPECT_EQ(beams[0]->holder, field);
    EXPECT_EQ(Plays("forcefield.wav"), 1);
    BreakTileAt(field->x, field->y + 3.0f);
    PlayStep();
    beams = Beams();
    ASSERT_EQ(beams.size(), 4u) << "one cell a step into the freed cell, up to the border";
    EXPECT_EQ(beams[3]->stage, 1);
    EXPECT_EQ(beams[2]->stage, 0);
    PlayStep(3);
    EXPECT_EQ(Beams().size(), 4u) << "the border above stops it";
}

// Follows one clock from on to off and back to on. counterB tells the phase: 1 while the beam
// stands, 2 and 3 while it is away, 0 for the single step that rebuilds it. Each check relies on
// the steps played before it, so extra steps in the middle can push a later check into another
// phase.
TEST_F(TrapTest, AForceFieldPulsesAndHurtsOnlyWhileItsBeamIsOn) {
    Reload(kForceFieldRoom);
    EntityItem* field = ForceField();
    EntityPlayer* player = Spawn(At('a'));
    PlayStep();
    ASSERT_EQ(Beams().size(), 3u);
    Play("R*60");
    EXPECT_LT(player->x, field->x) << "the beam turns the player back";
    EXPECT_LT(player->hitPoints, 4) << "and hurts";
    EXPECT_TRUE(TrapPageSeen(109));
    // The beam goes in the field's 121st step and stays away two phases.
    const int off = PlayUntil(
        ".", [&] { return Beams().empty(); }, 200);
    ASSERT_GT(off, 0);
    EXPECT_EQ(field->counterB, 2);
    // A stunned player could not walk, and one still invulnerable would pass unharmed even through
    // a live beam, so both states have to run out first. The check after the wait makes sure that
    // it did not outlast the off phases.
    PlayUntil(
        ".", [&] { return !player->stunned && player->onGround && player->vulnerable; }, 200);
    ASSERT_EQ(field->counterB == 2 || field->counterB == 3, true) << "still off";
    player->hitPoints = 4;
    const int passed = PlayUntil(
        "R", [&] { return player->x > field->x + 1.5f; }, 150);
    EXPECT_GT(passed, 0) << "an off field lets the player walk through";
    EXPECT_EQ(player->hitPoints, 4) << "and does no harm";
    // Phase 3 then the one-step phase 0 that builds the beam again.
    const int back = PlayUntil(
        ".", [&] { return !Beams().empty(); }, 400);
    EXPECT_GT(back, 0);
    EXPECT_EQ(field->counterB, 1);
}

TEST_F(TrapTest, AForceFieldGoesWithItsBlockAndItsBeamTheStepAfter) {
    struct Case {
        const char* name;
        int32_t state;
        bool pageMet;
    };
    const Case cases[] = {{"adventure", STATE_PLAYING, true}, {"deathmatch", STATE_DEATHMATCH, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(kForceFieldRoom);
        // The journal outlives Reload, so without this the page met in the adventure case would
        // still count as seen in the deathmatch case.
        ForgetJournal();
        game->state = c.state;
        EntityItem* field = ForceField();
        PlayStep();
        ASSERT_EQ(Beams().size(), 3u);
        BreakTileAt(field->x, field->y - 1.0f);
        PlayStep();
        EXPECT_EQ(CountType(TYPE_FORCEFIELD), 0) << "removed at the end of that step";
        EXPECT_EQ(Beams().size(), 3u);
        PlayStep();
        EXPECT_EQ(Beams().size(), 0u) << "the segments follow in the next step";
        EXPECT_EQ(TrapPageSeen(109), c.pageMet);
    }
}

// Setting stage by hand stands in for the touch, so the delay is counted from a known step.
// Gravity stays off through step 50 and comes on in step 51. The eighty steps before that outlast
// the delay, so a block that counted down untouched would already have dropped.
TEST_F(TrapTest, AFallingBlockHangsFiftyStepsAfterItIsSetOffThenFalls) {
    EntityItem* block = Make(TYPE_FALLING_BLOCK, At('a').x, At('a').y + 4.0f);
    const float y0 = block->y;
    PlayStep(80);
    EXPECT_FLOAT_EQ(block->y, y0) << "untouched, it stays";
    block->stage = 1;  // what a player's touch does
    PlayStep(50);
    EXPECT_FLOAT_EQ(block->y, y0) << "it waits fifty steps";
    EXPECT_TRUE(block->noGravity);
    PlayStep();
    EXPECT_FALSE(block->noGravity);
    PlayStep(10);
    EXPECT_LT(block->y, y0) << "then falls";
}

// Without an offset the trap hangs over column 3, counted from 0, which is free down to the floor
// and runs beside the blocks in column 4. Shifted by 0.5 it straddles both columns and its right
// corner rests on the upper block. The frame changes in both cases, but the fall needs both lower
// corners free.
TEST_F(TrapTest, ACeilingTrapFallsOnceTriggeredUnlessOneCornerStillRests) {
    // clang-format off
    const std::vector<std::string> map = {
        "========",
        "=......=",
        "=..c...=",
        "=...#..=",
        "=.a.#..=",
        "========",
    };
    // clang-format on
    struct Case {
        const char* name;
        float offsetX;  // from the cell centre; half a cell puts one corner over the block
        bool falls;
    };
    const Case cases[] = {{"both corners over the gap", 0.0f, true}, {"one corner on a block", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(map);
        ForgetJournal();
        Forget();
        EntityItem* trap = Make(TYPE_CEILINGTRAP, At('c').x + c.offsetX, At('c').y);
        PlayStep();
        EXPECT_TRUE(trap->isTileLike) << "it joins the tile-like list itself";
        const float y0 = trap->y;
        PlayStep(30);
        EXPECT_FLOAT_EQ(trap->y, y0) << "untriggered it hangs";
        trap->stage = 100;  // the idol's trap sets every ceiling trap off this way
        PlayStep(200);
        EXPECT_EQ(trap->frame, 100) << "the cracked face";
        if (c.falls) {
            const float floorTop = At('a').y - 0.5f;
            EXPECT_NEAR(trap->y - trap->hitboxDown, floorTop, 0.03f) << "it comes to rest on the floor";
            EXPECT_EQ(Plays("blockfall.wav"), 1) << "one landing";
            EXPECT_GE(Plays("pushblock.wav"), 1) << "it grinds past the block beside it";
            EXPECT_TRUE(TrapPageSeen(111));
        } else {
            EXPECT_FLOAT_EQ(trap->y, y0);
            EXPECT_EQ(Plays("blockfall.wav"), 0);
            EXPECT_FALSE(TrapPageSeen(111));
        }
        EXPECT_FALSE(trap->loopChannel) << "no grinding once it rests, even beside a block";
    }
}

// The first case meets all the conditions and each later one breaks a single one of them: the
// castle, a living player, the distance past the gate, or the height. At -2.5 the gate drops and
// at -2.0 it does not, so two tiles exactly are not enough.
TEST_F(TrapTest, TheCastleGateDropsTwoTilesBehindALivingPlayerInTheHauntedCastle) {
    struct Case {
        const char* name;
        bool haunted;
        int32_t health;
        float playerDx;  // from the gate
        float playerY;   // 0: the gate's own height
        bool drops;
    };
    const Case cases[] = {
        {"past it in the castle", true, 4, -2.5f, 0.0f, true},
        {"outside the castle", false, 4, -2.5f, 0.0f, false},
        {"a dead player", true, 0, -2.5f, 0.0f, false},
        {"only two tiles past", true, 4, -2.0f, 0.0f, false},
        {"in the top rows", true, 4, -2.5f, 96.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        game->hauntedCastle = c.haunted ? 1 : 0;
        EntityItem* gate = Make(TYPE_CASTLE_GATE, At('a').x + 3.0f, At('a').y + 4.0f);
        EntityPlayer* player = MakePlayer(gate->x + c.playerDx, c.playerY > 0.0f ? c.playerY : gate->y);
        player->record->health = c.health;
        game->players[0] = player;
        const float y0 = gate->y;
        // The gate alone is updated, so the player neither falls nor walks off. These 19 updates
        // stop just short of the hit; the 11 after them make 30 in all, by which time the gate has
        // gone down its two tiles.
        UpdateOnly(*gate, 19);
        if (c.drops) {
            EXPECT_EQ(BoulderHits(), 0) << "not before the 20th step";
        }
        UpdateOnly(*gate, 11);
        EXPECT_NEAR(gate->y, c.drops ? y0 - 2.0f : y0, 1e-4f);
        EXPECT_EQ(BoulderHits(), c.drops ? 1 : 0);
        EXPECT_TRUE(gate->isTileLike);
        // The slot is emptied before the list is cleared, so it is not left pointing at a body
        // from an earlier case.
        game->players[0] = nullptr;
        list->Clear();
    }
}

class TikiTest : public TrapTest {
protected:
    // A tiki trap block at 'k' on the floor; the spike it makes is linked to it.
    void SetUp() override {
        // The base puts up its own room and Reload then replaces it. The trap block comes last
        // because Reload clears the level's tiles.
        TrapTest::SetUp();
        // clang-format off
        Reload({
            "============",
            "=..........=",
            "=..........=",
            "=..k...a...=",
            "============",
        });
        // clang-format on
        block = PutTile(TYPE_TIKITRAP, At('k'));
    }
    EntityItem* Spike() const { return static_cast<EntityItem*>(FirstOfType(TYPE_TIKI_SPIKE)); }
    EntityFloor* block = nullptr;
};

// Counting from the step after the spike appears, it winds up through step 30, thrusts from 31,
// starts back at 40 when stage reaches 100, and goes at 40 + 80 = 120. At three tiles the player
// is inside the four-tile trigger range but beyond the reach of 0.79, so the block stays set off
// without hurting anyone.
TEST_F(TikiTest, ASpikeJabsThrustsWithdrawsAndComesAgainWhileAPlayerStaysInReach) {
    EntityPlayer* player = Spawn(At('k').x + 3.0f, At('k').y);
    PlayStep();
    EntityItem* spike = Spike();
    ASSERT_NE(spike, nullptr) << "a player on its row within four tiles sets it off";
    EXPECT_EQ(block->linkedEntity, spike);
    EXPECT_FALSE(spike->facingLeft) << "toward the player";
    const float home = spike->homeX;
    float reach = 0.0f;
    float lastX = home;  // the spike is freed once it is removed
    int soundAt = -1, retractAt = -1, goneAt = -1;
    for (int n = 1; n <= 200 && goneAt < 0; ++n) {
        PlayStep();
        // Compares the pointer before anything is read through it, because the step just played
        // may have removed the spike and put a new one in its place.
        if (Spike() != spike) {
            goneAt = n;
            break;
        }
        lastX = spike->x;
        reach = std::max(reach, spike->x - home);
        if (soundAt < 0 && Plays("tikispike.wav") > 0) soundAt = n;
        if (retractAt < 0 && spike->stage >= 100) retractAt = n;
        EXPECT_GE(spike->x, home) << "never behind its block, step " << n;
    }
    EXPECT_EQ(soundAt, 31) << "the thrust follows a thirty-step wind-up";
    EXPECT_EQ(retractAt, 40) << "and lasts ten steps at most";
    EXPECT_NEAR(reach, 0.79f, 1e-4f) << "held within its arm's length";
    EXPECT_EQ(goneAt, 120) << "removed when its eighty-step retraction ends";
    EXPECT_NEAR(lastX, home, 1e-4f) << "back home by then";
    EXPECT_EQ(Plays("tikispike.wav"), 1);
    EXPECT_EQ(player->hitPoints, 4) << "three tiles away is out of its reach";
    EXPECT_NE(Spike(), nullptr) << "the block thrusts again at once";
}

// No player is there to set the block off, so the spike is made directly and linked both ways by
// hand. Sixty steps cover the thirty-step wind-up and the thrust, yet end before an eighty-step
// retraction could, so the spike can still be read after the loop.
TEST_F(TikiTest, ASpikeThatMeetsAWallClanksOnceAndWithdraws) {
    EntityItem* wall = Make(TYPE_PUSH_BLOCK, At('k').x + 1.8f, At('k').y);
    EntityItem* spike = Make(TYPE_TIKI_SPIKE, At('k'));
    spike->linkedEntity = block;
    block->linkedEntity = spike;
    const float wallLeft = wall->x - wall->hitboxHalfWidth;
    float reach = 0.0f;
    int clankAt = -1;
    for (int n = 1; n <= 60; ++n) {
        PlayStep();
        reach = std::max(reach, spike->x - spike->homeX);
        EXPECT_LE(spike->x + spike->hitboxHalfWidth, wallLeft) << "it never enters the wall, step " << n;
        if (clankAt < 0 && Plays("metal_clank.wav") > 0) clankAt = n;
    }
    EXPECT_GT(clankAt, 30) << "during the thrust";
    EXPECT_EQ(Plays("metal_clank.wav"), 1);
    EXPECT_LT(reach, 0.79f) << "stopped short of its full reach";
    EXPECT_GE(spike->stage, 100) << "withdrawing";
}

TEST_F(TikiTest, ASpikeKillsAPlayerBesideItsBlockAsATikiTrapDeath) {
    EntityPlayer* player = Spawn(At('k').x + 1.0f, At('k').y);
    // Health is kept both on the body and in the player's record, so both are set to one point to
    // make the first hit deadly.
    player->hitPoints = 1;
    player->record->health = 1;
    PlayUntil(
        ".", [&] { return player->hitPoints <= 0; }, 80);
    EXPECT_LE(player->hitPoints, 0);
    EXPECT_EQ(game->deathCause, CAUSE_TIKITRAP);
    EXPECT_EQ(GameOverVerdict(), L"IDS_GAMEOVER_IMPALED");
    EXPECT_TRUE(TrapPageSeen(104));
}

// The player drops from three tiles up. The loop tracks the lowest height until the upward speed
// passes 0.2 and the highest one after that, so the climb of over two tiles is measured from the
// bounce, not from the start of the fall.
TEST_F(TrapTest, ASpringLaunchesAPlayerThatLandsOnItAndGoesWithItsBlock) {
    // clang-format off
    Reload({
        "========",
        "=......=",
        "=......=",
        "=......=",
        "=......=",
        "=......=",
        "=..s...=",
        "===#====",
    });
    // clang-format on
    EntityItem* spring = Make(TYPE_SPRING, At('s').x, At('s').y - 0.15f);
    EntityPlayer* player = Spawn(At('s').x, At('s').y + 3.0f);
    float lowest = player->y, highestAfter = -1.0f;
    bool bounced = false;
    for (int n = 0; n < 90; ++n) {
        PlayStep();
        if (!bounced) {
            lowest = std::min(lowest, player->y);
            bounced = player->velocityY > 0.2f;
        } else {
            highestAfter = std::max(highestAfter, player->y);
        }
    }
    ASSERT_TRUE(bounced) << "it throws the player up";
    EXPECT_GT(highestAfter, lowest + 2.0f);
    EXPECT_TRUE(TrapPageSeen(106));
    EXPECT_TRUE(Alive(spring));
    BreakTileAt(At('s').x, At('s').y - 1.0f);
    PlayStep();
    EXPECT_FALSE(Alive(spring)) << "a spring without its block goes";
}

TEST_F(TrapTest, AMineArmsUnderAPlayerBeepsAndBlowsUpFiftyStepsLater) {
    EntityItem* mine = Make(TYPE_MINE, At('a').x, At('a').y - 0.3f);
    EntityPlayer* player = Spawn(At('a').x + 3.0f, At('a').y);
    player->hitPoints = 1;
    player->record->health = 1;
    PlayStep(20);
    EXPECT_EQ(mine->counterA, 0) << "idle until something steps on it";
    player->x = mine->x;
    PlayStep();
    ASSERT_GT(mine->counterA, 0) << "armed";
    EXPECT_TRUE(TrapPageSeen(107));
    const auto* record = player->record;  // the body is freed in the blast
    int beepFrom = -1;
    float height = 0.0f;
    for (int n = 1; n < 50 && Alive(mine); ++n) {
        PlayStep();
        // The step may have removed the mine, so this check comes before ticks and height are
        // read. Both are copied out because the mine is gone by the time they are checked.
        if (!Alive(mine)) break;
        if (beepFrom < 0 && Plays("mine_timer.wav") > 0) beepFrom = mine->ticks;
        height = mine->height;
    }
    // The loop starts in the update that finds the fuse at 11, which then counts it on.
    EXPECT_EQ(beepFrom, 12) << "the timer sounds from the eleventh step of the fuse";
    EXPECT_GT(height, 0.0f);
    PlayStep(2);
    EXPECT_EQ(CountType(TYPE_MINE), 0) << "gone in its explosion";
    EXPECT_LE(record->health, 0);
    EXPECT_EQ(game->deathCause, CAUSE_MINE);
    EXPECT_EQ(GameOverVerdict(), L"IDS_GAMEOVER_BLOWNUP");
}

// counterA carries the state: above 0 the mine is armed, at 0 idle, below 0 inert. The pickup sets
// it to -40 and each update after the release adds one, so 39 updates leave it at -1 and the
// fortieth brings it to 0.
TEST_F(TrapTest, AMinePickedUpDuringItsFuseIsDisarmedAndStaysInertFortyStepsAfterRelease) {
    EntityItem* mine = Make(TYPE_MINE, At('a').x, At('a').y - 0.3f);
    EntityPlayer* holder = MakePlayer(At('a').x, At('a').y);
    holder->physicsEnabled = 0;
    mine->counterA = 1;
    UpdateOnly(*mine, 30);
    ASSERT_EQ(mine->ticks, 30);
    Hold(*holder, *mine);
    UpdateOnly(*mine);
    EXPECT_EQ(mine->ticks, 0) << "disarmed at once";
    EXPECT_EQ(mine->counterA, -40);
    EXPECT_EQ(mine->animFrame, 126);
    mine->holder = nullptr;
    holder->heldItem = nullptr;
    UpdateOnly(*mine, 39);
    EXPECT_LT(mine->counterA, 0) << "inert";
    UpdateOnly(*mine, 1);
    EXPECT_EQ(mine->counterA, 0) << "idle again after forty steps";
    EXPECT_EQ(mine->animFrame, 125);
    // Sixty updates outlast the fifty-step fuse, so a mine that had armed itself again would have
    // blown up by now.
    UpdateOnly(*mine, 60);
    EXPECT_EQ(mine->ticks, 0) << "it must be touched again to arm";
    EXPECT_FALSE(mine->pendingRemoval);
}

}  // namespace
