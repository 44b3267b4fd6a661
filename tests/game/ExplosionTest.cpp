// Explosions: the tiles destroyed around the centre, the push and damage given
// to what stands within reach, the credit and cause of death of the players it
// kills, the chain of lit bombs, the shared particle budget and the fireball's
// own life.
#include <gtest/gtest.h>

#include <cmath>

#include "creatures/AIBot.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "game/DeathCause.h"
#include "game/EntityExplosion.h"
#include "tests/game/PlayWorld.h"

namespace {

// Rows count downwards while y counts upwards: the centre of row r lies at y = 102 - r, so row 44
// is y 58. The tests write heights in that form to aim at a row.
class Explosion : public PlayWorld {
protected:
    // A block of terrain, rows 40..48 (y 62..54), columns 10..20, inside a border.
    void LoadBlock() {
        // The last two arguments are the column and row of the top left character, so the 13
        // characters of a line cover columns 9..21.
        Load(
            {
                "=============",
                "=###########=",
                "=###########=",
                "=###########=",
                "=###########=",
                "=###########=",
                "=###########=",
                "=###########=",
                "=============",
            },
            9, 40);
    }
    // Tiles lie row by row in one flat array. The column is not checked, so one outside the grid
    // would read a neighbouring row.
    bool TileAt(int column, int row) { return level().tiles[row * kGridColumns + column] != nullptr; }
};

// The offset of 0.1 keeps cells off the exact limit: from 15.0, cells 13 and 17 would both be 2
// away and the result would hang on rounding.
TEST_F(Explosion, DestroysTheTilesWhoseCentresLieWithinReach) {
    LoadBlock();
    // Centre 0.1 right of cell (15, 44): cell 17 is 1.9 away, cell 13 2.1.
    CreateExplosion(game(), 15.1f, 102.0f - 44.0f, -99, EXPLOSION_BOMB);
    struct Case {
        int column, row;
        bool destroyed;
    };
    // Distance is measured in a straight line, not per axis. Cell (16, 45) is about 1.35 away and
    // goes; (17, 45) is about 2.15 away and stays, though neither axis exceeds 1.9. Cell (15, 42)
    // at 2.002 just escapes.
    const Case cases[] = {
        {15, 44, true},  {16, 44, true},  {17, 44, true}, {13, 44, false}, {14, 44, true},
        {15, 42, false}, {15, 46, false}, {16, 45, true}, {16, 43, true},  {17, 45, false},
        {14, 45, true},  {18, 44, false}, {15, 45, true}, {15, 43, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!TileAt(c.column, c.row), c.destroyed) << "cell " << c.column << ", " << c.row;
}

TEST_F(Explosion, TheBorderSurvivesAnyBlast) {
    LoadBlock();
    // The blasts are centred on a border cell, so distance cannot be what saves it. The missing
    // tile at column 10 shows that they did go off.
    for (int i = 0; i < 3; ++i) CreateExplosion(game(), 9.0f, 102.0f - 44.0f, -99, EXPLOSION_BOMB);
    EXPECT_TRUE(TileAt(9, 44));
    EXPECT_TRUE(TileAt(9, 43));
    EXPECT_FALSE(TileAt(10, 44));
}

TEST_F(Explosion, ABlastAtTheGridsEdgeTouchesNoOtherRow) {
    // Cells at the right end of the row above: a blast left of column 0 must
    // not reach them through the flat index.
    Load({"#####"}, 41, 59);
    // Column -1 of row 60 would have the flat index 60 * kGridColumns - 1, which is the last cell
    // of row 59. The columns must therefore be limited before the index is formed.
    CreateExplosion(game(), -0.5f, 102.0f - 60.0f, -99, EXPLOSION_BOMB);
    for (int c = 41; c < 46; ++c) EXPECT_TRUE(TileAt(c, 59)) << c;
}

// The expected values fit (3 - distance) / 9 on each axis, pointing away from the blast, with the
// vertical distance taken from a point 0.8 below the centre. At the centre that gives (3 - 0.8) /
// 9 = 2.2 / 9 upwards; one tile lower it is 0.2 below that point, so -2.8 / 9. A target with no
// horizontal offset is pushed to the right.
TEST_F(Explosion, PushesFromBelowTheCentreAndFadesThreeTilesOut) {
    struct Case {
        float dx, dy;
        float vx, vy;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f / 3.0f, 2.2f / 9.0f},
        {1.0f, 0.0f, 2.0f / 9.0f, 2.2f / 9.0f},
        {-1.0f, 0.0f, -2.0f / 9.0f, 2.2f / 9.0f},
        {0.0f, -1.0f, 1.0f / 3.0f, -2.8f / 9.0f},
    };
    for (const Case& c : cases) {
        EntityMonster* m = AddMonster(20.0f + c.dx, 60.0f + c.dy, TYPE_CAVEMAN, 40);
        CreateExplosion(game(), 20.0f, 60.0f, 2, EXPLOSION_BOMB);
        EXPECT_NEAR(m->velocityX, c.vx, 1e-5f) << c.dx << "," << c.dy;
        EXPECT_NEAR(m->velocityY, c.vy, 1e-5f) << c.dx << "," << c.dy;
        EXPECT_EQ(m->hitPoints, 30);
        EXPECT_EQ(m->stunTimer, 200);
        EXPECT_EQ(m->burnTimer, 100);
        EXPECT_EQ(m->creditedPlayer, 2);
        // Each case removes its monster so that the next blast meets only its own target.
        m->pendingRemoval = 1;
        list().RemoveMarked();
    }
}

// No update runs between the two blasts, so a cooldown started by the first could not have run
// down. Both take 10: 40 - 10 - 10 = 20.
TEST_F(Explosion, AlwaysHurtsEvenDuringTheDamageCooldown) {
    EntityMonster* m = AddMonster(20.0f, 60.0f, TYPE_CAVEMAN, 40);
    CreateExplosion(game(), 20.0f, 60.0f, 0, EXPLOSION_BOMB);
    CreateExplosion(game(), 20.0f, 60.0f, 0, EXPLOSION_BOMB);
    EXPECT_EQ(m->hitPoints, 20);
}

TEST_F(Explosion, LeavesWhatIsOutOfReach) {
    EntityMonster* far = AddMonster(24.5f, 60.0f, TYPE_CAVEMAN, 40);
    CreateExplosion(game(), 20.0f, 60.0f, 0, EXPLOSION_BOMB);
    EXPECT_EQ(far->hitPoints, 40);
    EXPECT_FLOAT_EQ(far->velocityX, 0.0f);
}

struct CauseCase {
    int32_t source;
    int32_t hitPoints;
    int32_t expectCause;
};

class ExplosionCause : public Explosion, public testing::WithParamInterface<CauseCase> {};

// The player stands half a tile below the centre, well within reach. Hit points are not clamped at
// zero: 3 becomes -7. The push is read from savedVelocityX, not from velocityX as for monsters.
TEST_P(ExplosionCause, IsRecordedOnlyForABlastThatKills) {
    const CauseCase& c = GetParam();
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, c.hitPoints);
    CreateExplosion(game(), 20.0f, 60.5f, -99, c.source);
    EXPECT_EQ(game().deathCause, c.expectCause);
    EXPECT_EQ(p->hitPoints, c.hitPoints - kBlastDamage);
    EXPECT_EQ(p->stunned, 1);
    EXPECT_NEAR(p->savedVelocityX, 1.0f / 3.0f, 1e-5f);
}

// The first two cases bracket the limit: a blast takes 10, so 10 hit points leave 0 and record a
// cause, while 11 leave 1 and record none. The others kill and pair each source with its own
// cause.
INSTANTIATE_TEST_SUITE_P(Explosion, ExplosionCause,
                         testing::Values(CauseCase{EXPLOSION_BOMB, 10, CAUSE_EXPLOSION},
                                         CauseCase{EXPLOSION_BOMB, 11, CAUSE_NONE},
                                         CauseCase{EXPLOSION_POWDERKEG, 3, CAUSE_POWDERKEG},
                                         CauseCase{EXPLOSION_MINE, 1, CAUSE_MINE},
                                         CauseCase{EXPLOSION_FIREFROG, 5, CAUSE_FIREFROG}));

TEST_F(Explosion, TheFirstCauseOfARunIsKept) {
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    SetDeathCause(p, CAUSE_SPIKES);
    SetDeathCause(p, CAUSE_LAVA);
    EXPECT_EQ(game().deathCause, CAUSE_SPIKES);
}

TEST_F(Explosion, AComputerPlayerRecordsNoCause) {
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    // Having a bot attached is what marks the player as computer-controlled.
    p->bot = new AIBot(p);
    SetDeathCause(p, CAUSE_SPIKES);
    EXPECT_EQ(game().deathCause, CAUSE_NONE);
}

TEST_F(Explosion, ATrapCauseUnlocksItsJournalEntry) {
    JournalSection& traps = ui().journalSections[JOURNAL_TRAPS];
    traps.count = 1;
    traps.entries[0] = JournalEntry{};
    // Journal ids of traps are the death causes less a fixed offset, so the entry must be built
    // with the same shift to be found.
    traps.entries[0].id = CAUSE_MINE - kTrapCauseOffset;
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    SetDeathCause(p, CAUSE_MINE);
    EXPECT_EQ(traps.entries[0].seen, 1);
}

// The neighbour does not explode inside the call; its ticks are set to kBombChainFuse instead. It
// also takes over the first blast's owner, so credit follows the chain.
TEST_F(Explosion, ANeighbouringLitBombGoesOffNext) {
    auto* bomb = static_cast<EntityItem*>(Make(21.0f, 60.0f, TYPE_BOMB));
    ASSERT_NE(bomb, nullptr);
    CreateExplosion(game(), 20.0f, 60.0f, 1, EXPLOSION_BOMB);
    EXPECT_EQ(bomb->ticks, kBombChainFuse);
    EXPECT_EQ(bomb->creditedPlayer, 1);
}

// The treasure a blast shakes out of a chest is swept by the same blast: it
// flies with the chest's push and is credited to the bomb's owner.
TEST_F(Explosion, PushesWhatItShakesOutOfAChest) {
    auto* chest = static_cast<EntityItem*>(Make(20.5f, 60.0f, TYPE_CHEST));
    ASSERT_NE(chest, nullptr);
    // New entities are appended to the list, so everything from this index on was made by the
    // blast.
    const int before = list().count;
    CreateExplosion(game(), 20.0f, 60.0f, 1, EXPLOSION_BOMB);
    int treasure = 0;
    for (int i = before; i < list().count; ++i) {
        auto* e = dynamic_cast<EntityItem*>(list().entities[i]);
        // Leaves out rubble and whatever does not both touch others and collide with the level, so
        // that only treasure is counted.
        if (!e || e == chest || e->type == TYPE_RUBBLE || !e->touchesOthers || !e->collidesWithLevel)
            continue;
        ++treasure;
        EXPECT_FLOAT_EQ(e->velocityX, chest->velocityX) << "type " << e->type;
        EXPECT_FLOAT_EQ(e->velocityY, chest->velocityY) << "type " << e->type;
        EXPECT_EQ(e->creditedPlayer, 1);
    }
    EXPECT_GE(treasure, 3) << "a chest holds three or four pieces";
}

TEST_F(Explosion, ArmsAPowderKegAndShakesTheCamera) {
    // A powder keg is made as a fragile push block, so its type differs from the one asked for.
    auto* keg = static_cast<EntityActive*>(Make(20.5f, 60.0f, TYPE_POWDERKEG));
    ASSERT_NE(keg, nullptr);
    ASSERT_EQ(keg->type, TYPE_PUSH_BLOCK);
    ASSERT_TRUE(keg->isFragile);
    // Both start values differ from the expected 8 and 20, so the blast must write each of them.
    gCamera->shakeSteps = 0;
    gCamera->shakeMagnitude = 3;
    CreateExplosion(game(), 20.0f, 60.0f, -99, EXPLOSION_BOMB);
    EXPECT_EQ(keg->counterC, kArmedKegMark);
    EXPECT_EQ(keg->pendingRemoval, 0);
    EXPECT_EQ(gCamera->shakeSteps, 8);
    EXPECT_EQ(gCamera->shakeMagnitude, 20);
}

// The item lies at the very centre, where a loose one would be pushed, while its holder is five
// tiles away and out of reach. Only the holder link can spare it.
TEST_F(Explosion, ACarriedItemIsSpared) {
    EntityPlayer* p = AddPlayer(25.0f, 60.0f, 0, 40);
    auto* item = static_cast<EntityActive*>(Make(20.0f, 60.0f, TYPE_ROPEPILE));
    item->holder = p;
    p->heldItem = item;
    CreateExplosion(game(), 20.0f, 60.0f, -99, EXPLOSION_BOMB);
    EXPECT_EQ(item->holder, p);
    EXPECT_FLOAT_EQ(item->velocityX, 0.0f);
}

TEST_F(Explosion, ExplosionsInQuickSuccessionShareOneSetOfParticles) {
    ParticleSystem& particles = *game().particleSystem;
    particles.Clear();
    // Leftover heat or particles would alter the counts, so both start from zero. The second blast
    // still raises the heat but adds nothing to the five particles.
    game().explosionHeat = 0;
    CreateExplosion(game(), 20.0f, 60.0f, -99, EXPLOSION_BOMB);
    const int32_t first = particles.count;
    EXPECT_EQ(first, 5);
    CreateExplosion(game(), 22.0f, 60.0f, -99, EXPLOSION_BOMB);
    EXPECT_EQ(game().explosionHeat, 6);
    EXPECT_EQ(particles.count, first);
}

TEST_F(Explosion, TheFireballAnimatesFadesAndGoes) {
    EntityExplosion* e = CreateExplosion(game(), 20.0f, 60.0f, -99, EXPLOSION_BOMB);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->animations, nullptr);
    EXPECT_EQ(e->kind, KIND_EXPLOSION);
    EXPECT_EQ(e->touchesOthers, 0);
    int steps = 0;
    float lastRed = e->lightColor[0];
    // The step limit makes a fireball that never ends fail the test instead of hanging it. Update
    // only marks the entity for removal, so it can still be read after the loop.
    while (!e->pendingRemoval && steps < 600) {
        e->Update();
        // Red may rise as far as 1, but once above 1 it can only fall.
        EXPECT_LE(e->lightColor[0], std::max(lastRed, 1.0f));
        EXPECT_GE(e->lightColor[0], 0.0f);
        lastRed = e->lightColor[0];
        ++steps;
    }
    EXPECT_EQ(e->pendingRemoval, 1);
    EXPECT_LT(steps, 600);
    EXPECT_FLOAT_EQ(e->width, 0.0f);
}

}  // namespace
