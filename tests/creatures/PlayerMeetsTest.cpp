// What a player meets in a whole game played through pad 0: a stunned or dead
// body brakes on the floor it lands on, a croc man that teleports onto the
// player is the cause of his death, a powder keg struck with the whip or a
// machete goes off, a rope pile a monkey threw off settles for its full time,
// and a block blown up under a lake's surface gives its gold once and turns
// into the lake's water.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "engine/TextureTable.h"
#include "game/DeathCause.h"
#include "game/EntityExplosion.h"
#include "game/Game.h"
#include "tests/support/Playtest.h"

namespace {

// A ledge high over a long floor: the fall from it stuns a player.
const std::vector<std::string> kHighLedge = {
    "==========================", "=a.......................=", "=####....................=",
    "=........................=", "=........................=", "=........................=",
    "=........................=", "=........................=", "=........................=",
    "=........................=", "=........................=", "==========================",
};

class PlayerMeets : public Playtest {
protected:
    // Plays the script; false when it does not parse.
    bool Play(const std::string& script) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        if (!ParsePlayerScript(script, steps, error)) return false;
        for (const PlayerScriptStep& s : steps) StepWith(s);
        return true;
    }
    int Explosions() {
        int n = 0;
        for (int32_t i = 0; i < game().entityList->count; ++i)
            if (game().entityList->entities[i] && game().entityList->entities[i]->kind == KIND_EXPLOSION) ++n;
        return n;
    }
};

// The ledge map with a drop of `rows` empty rows under the ledge.
std::vector<std::string> HighLedgeOver(int rows) {
    std::vector<std::string> map = {kHighLedge[0], kHighLedge[1], kHighLedge[2]};
    for (int i = 0; i < rows; ++i) map.push_back(kHighLedge[3]);
    map.push_back(kHighLedge.back());
    return map;
}

struct LandingCase {
    const char* name;
    int rows;   // the drop under the ledge
    bool dies;  // the fall kills (else it only stuns)
};
const LandingCase kLandings[] = {
    {"stunned", 9, false},
    {"dead", 30, true},
};

}  // namespace

// A body that lands stunned or dead after a run off a ledge stops within a
// tile of where it came down; without ground friction it slid on for tiles,
// a corpse to the far wall.
TEST_F(PlayerMeets, ABodyThatLandsStunnedOrDeadBrakesOnTheFloor) {
    for (const LandingCase& c : kLandings) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EnterMap(HighLedgeOver(c.rows)));
        EntityPlayer* p = Player();
        const float floorY = p->y - 2.0f - static_cast<float>(c.rows);
        // Running off the ledge, then the pad at rest.
        const int landed = PlayUntil(
            "SR", [&] { return p->stunned && p->onGround && p->y < floorY + 1.5f; }, 300);
        ASSERT_GT(landed, 0) << "never landed stunned: at (" << p->x << ", " << p->y << ")";
        EXPECT_EQ(p->hitPoints <= 0, c.dies) << "hit points " << p->hitPoints;
        // What it slides along the floor afterwards (a hop off the landing's
        // knock is flight, not slide).
        float slid = 0.0f, lastX = p->x;
        bool wasOnGround = true;
        PlayUntil(
            ".",
            [&] {
                if (wasOnGround && p->onGround) slid += std::fabs(p->x - lastX);
                wasOnGround = p->onGround;
                lastX = p->x;
                return false;
            },
            90);
        EXPECT_LT(slid, 1.0f) << "slid " << slid << " tiles along the floor, to x " << p->x;
        EXPECT_NEAR(p->velocityX, 0.0f, 1e-6f) << "at rest";
    }
}

// The croc man hit by the player's rock jumps four to eight tiles ahead and
// kills what it lands on; landing on the player it is his cause of death.
TEST_F(PlayerMeets, ACrocManTeleportingOntoThePlayerIsHisCauseOfDeath) {
    // The player stands on a step: the croc man on the floor below never
    // spots him (he stands too high), and its jump onto his column lands on
    // the first free cell over the step, where he stands.
    ASSERT_TRUE(EnterMap({
        "==========================",
        "=........................=",
        "=........................=",
        "=...........a............=",
        "=..........###...........=",
        "==========================",
    }));
    bool killed = false;
    for (uint32_t seed = 1; seed <= 30 && !killed; ++seed) {
        SeedRandom(seed);
        EntityPlayer* p = Player();
        ASSERT_NE(p, nullptr);
        EntityActive* croc = Put('a', TYPE_CROCMAN);
        croc->x += 7.0f;
        croc->y -= 1.0f;
        croc->facingLeft = 1;
        Put('a', TYPE_ROCK);
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript("D*3 DW .*3 W .*50", steps, error)) << error;
        for (const PlayerScriptStep& s : steps) {
            const float crocX = croc->x;
            StepWith(s);
            if (std::fabs(croc->x - crocX) < 2.0f) continue;
            // The step of the teleport.
            if (game().playerRecords[0].health <= 0) {
                killed = true;
                EXPECT_EQ(game().deathCause, CAUSE_CROCMAN) << "seed " << seed;
            }
            break;
        }
        if (!killed) croc->pendingRemoval = 1;
    }
    EXPECT_TRUE(killed) << "no throw made the croc man land on the player";
}

// The whip and a held machete strike with touchesWhenHeld set: either arms a
// powder keg, which goes off in its next update instead of only crumbling.
TEST_F(PlayerMeets, APowderKegStruckWithTheWhipOrAMacheteGoesOff) {
    struct Case {
        const char* name;
        int32_t tool;  // 0: the bare whip
        const char* script;
    } const cases[] = {
        {"whip", 0, "W .*20"},
        {"machete", TYPE_MACHETE, "D*3 DW .*3 W .*20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EnterMap({
            "==========================",
            "=........................=",
            "=........................=",
            "=...........a............=",
            "==========================",
        }));
        EntityActive* keg = Put('a', TYPE_POWDERKEG);
        keg->x += 1.2f;
        if (c.tool) Put('a', c.tool);
        Play(".*5");
        ASSERT_TRUE(Alive(keg)) << "a keg left alone waits";
        int blasts = 0;
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript(c.script, steps, error)) << error;
        for (const PlayerScriptStep& s : steps) {
            StepWith(s);
            blasts = std::max(blasts, Explosions());
        }
        EXPECT_FALSE(Alive(keg));
        EXPECT_GE(blasts, 1) << "the keg crumbled without a blast";
    }
}

// A rope pile a monkey threw off the player's back cannot be taken back for
// the fifty steps the thief gives it: it counts down once per step.
TEST_F(PlayerMeets, ARopePileAMonkeyStoleSettlesForItsFullTime) {
    ASSERT_TRUE(EnterMap({
        "==========================",
        "=........................=",
        "=........................=",
        "=...........a............=",
        "==========================",
    }));
    EntityPlayer* p = Player();
    PlayerRecord& r = Record();
    game().money = 0;
    bool stolen = false;
    for (uint32_t seed = 1; seed <= 20 && !stolen; ++seed) {
        SeedRandom(seed);
        r.bombs = 0;
        r.ropes = 4;
        p->stunned = 0;
        p->stunTimer = 0;
        auto* monkey = static_cast<EntityMonster*>(Put('a', TYPE_MONKEY));
        monkey->hanging = 0;
        monkey->attachedTo = p;
        monkey->counterA = 0;
        Play(".*2");
        stolen = r.ropes == 1;
        monkey->pendingRemoval = 1;
        if (!stolen) Play(".*200");  // knocked down: up again before the next visit
    }
    ASSERT_TRUE(stolen) << "no visit robbed the ropes";
    EntityActive* pile = nullptr;
    for (int32_t i = 0; i < game().entityList->count; ++i) {
        Entity* e = game().entityList->entities[i];
        if (e && e->type == TYPE_ROPEPILE && !e->pendingRemoval) pile = static_cast<EntityActive*>(e);
    }
    ASSERT_NE(pile, nullptr);
    // The pile flew off behind him: he turns, walks onto it and waits there.
    const int reached = PlayUntil(
        "L", [&] { return std::fabs(p->x - pile->x) < 0.2f || r.ropes == 4; }, 120);
    ASSERT_GT(reached, 0) << "never reached the pile at (" << pile->x << ", " << pile->y << "); he is at ("
                          << p->x << ", " << p->y << ") stunned " << int(p->stunned);
    const int waited = PlayUntil(
        ".", [&] { return r.ropes == 4; }, 120);
    ASSERT_GE(waited, 0) << "never took the pile back";
    const int back = reached + std::max(waited, 0);
    EXPECT_GE(back, 47) << "taken back " << back << " steps after the theft";
    EXPECT_LE(back, 60);
}

// On a lake level a block at or below the surface that a bomb blows up gives
// its gold once and becomes water drawn from the lake's own sheet.
TEST_F(PlayerMeets, ABlockBlownUpUnderTheLakeGivesItsGoldOnceAndBecomesWater) {
    // The room stands low in the grid, below the lake's surface line.
    std::vector<std::string> map(30, "==========================");
    map.push_back("==========================");
    map.push_back("=........................=");
    map.push_back("=........................=");
    map.push_back("=...........a............=");
    map.push_back("=.........#######........=");
    map.push_back("==========================");
    ASSERT_TRUE(EnterMap(map));
    game().levelNumber = 5;
    game().lakeLevel = 1;
    EntityPlayer* p = Player();
    const float blockY = p->y - 1.0f;
    ASSERT_LE(blockY, 72.0f);
    // Gold sealed in the block under the player, as the ore roll seals it.
    EntityFloor* block = TileAt(p->x, blockY);
    ASSERT_NE(block, nullptr);
    block->containedType = TYPE_GOLD_NUGGET;
    const float blockX = block->x;
    const int bigBefore = CountType(TYPE_GOLD_NUGGET), smallBefore = CountType(TYPE_GOLD_NUGGET_SMALL);
    // A bomb set down at his feet, and away from it; the gold is counted in
    // the step the block turns to water.
    int big = -1, small = -1;
    std::vector<PlayerScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParsePlayerScript("D*3 DB L*60 .*200", steps, error)) << error;
    for (const PlayerScriptStep& s : steps) {
        StepWith(s);
        const EntityFloor* now = TileAt(blockX, blockY);
        if (big < 0 && now && now->type == TYPE_WATER) {
            big = CountType(TYPE_GOLD_NUGGET) - bigBefore;
            small = CountType(TYPE_GOLD_NUGGET_SMALL) - smallBefore;
        }
    }
    EntityFloor* water = TileAt(blockX, blockY);
    ASSERT_NE(water, nullptr) << "the block is gone without water in its place";
    EXPECT_EQ(water->type, TYPE_WATER);
    ASSERT_NE(water->texture, nullptr);
    EXPECT_EQ(water->texture->id, 406) << "the lake's water, not the block's sheet";
    EXPECT_EQ(big, 1) << "one large nugget";
    EXPECT_EQ(small, 2) << "and two small ones";
}

// A fire's loop starts silent in the step its voice starts and rises to its
// full level over forty steps: never a step at the full positional level
// first, which clicks each time a torch comes into being.
TEST_F(PlayerMeets, AFireLoopStartsSilentAndFadesInOverFortySteps) {
    struct Case {
        const char* name;
        int32_t type;
        bool carried;  // a torch's flame, on the torch it burns on
    } const cases[] = {
        {"wall torch flame", TYPE_FIRE, false},
        {"torch flame", TYPE_TORCH_FLAME, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EnterMap({
            "==========================",
            "=........................=",
            "=........................=",
            "=...........a.b..........=",
            "==========================",
        }));
        ASSERT_NE(game().soundSystem, nullptr);
        game().soundSystem->StopAllMusic();  // the fire alone in what is heard
        for (int i = 0; i < 60; ++i) StepWith(PlayerScriptStep{});
        auto* fire = static_cast<EntityItem*>(Put('b', c.type));
        if (c.carried) {
            auto* torch = static_cast<EntityItem*>(Put('b', TYPE_TORCH));
            torch->counterA = 1;
            fire->partner = torch;
            torch->partner = fire;
        }
        ASSERT_FALSE(fire->loopChannel) << "no voice before its first update";
        int started = -1;
        std::vector<float> levels;
        std::vector<double> heard;  // what the mixer rendered, step by step
        for (int step = 0; step < 60 && Alive(fire); ++step) {
            StepWith(PlayerScriptStep{});
            double energy = 0.0;
            for (float v : backend.audioSink.last) energy += static_cast<double>(v) * v;
            heard.push_back(energy);
            if (!fire->loopChannel) continue;
            if (started < 0) started = step;
            levels.push_back(fire->loopChannel.GetVolume());
        }
        ASSERT_GE(started, 0) << "the loop never started";
        EXPECT_LT(heard[started], 1e-6) << "the mixer renders the fire's first step silent";
        EXPECT_GT(heard[started + 40], 1e-3) << "and then it is heard";
        ASSERT_GE(levels.size(), 45u);
        EXPECT_LT(levels[0], 0.001f) << "the first step is silent, not " << levels[0];
        for (size_t i = 1; i < 40; ++i) EXPECT_GE(levels[i], levels[i - 1]) << "rising at step " << i;
        EXPECT_GT(levels[40], 0.5f) << "near its full level after forty steps";
        EXPECT_NEAR(levels[44], levels[40], 0.001f) << "and there it stays";
    }
}
