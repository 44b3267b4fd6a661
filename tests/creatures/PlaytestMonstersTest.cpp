// The monsters a player meets, played through pad 0 in a whole game: each row
// builds a small room with the monster in it, and from then on the player
// acts with the pad alone. A row holds when what the player is meant to meet
// is there at the end of its script; what was measured is printed per row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/GameState.h"
#include "tests/support/Playtest.h"
#include "tools/devlib/HeardSounds.h"

namespace playtest_monsters {

// A room with a flat floor; 'a' is the player, 'm' the monster's cell.
const std::vector<std::string> kMonsterAhead = {
    "==========================", "=........................=", "=........................=",
    "=........................=", "=........................=", "=........................=",
    "=...........a.m..........=", "==========================",
};
// A perch one block wide, 'k' on it; a shelf as high, seven tiles off, that a
// player walks along until the stop at its end.
const std::vector<std::string> kPerch = {
    "==========================", "=........................=", "=........................=",
    "=........................=", "=........................=", "=..k.....#......a........=",
    "=..#.....################=", "=..#.....################=", "=..#.....################=",
    "==========================",
};

struct Watch {
    EntityActive* monster = nullptr;  // null once it left the world
    HeardSounds heard;
    int startHp = 0;
    float startX = 0;
    int seen = 0, hops = 0;
    bool shatter = false;
};

using Setup = void (*)(Playtest&, Watch&);
using Effect = bool (*)(Playtest&, Watch&, std::string&);

struct Row {
    const char* name;
    const std::vector<std::string>* map;
    Setup setup;
    const char* script;  // player-script letters (tools/devlib/PlayerScript.h)
    Effect effect;       // checked after every step; must hold at the end
};

EntityActive* PutMonster(Playtest& t, Watch& w, int32_t type) {
    w.monster = t.Put('m', type);
    w.startHp = w.monster ? w.monster->hitPoints : 0;
    w.startX = w.monster ? w.monster->x : 0.0f;
    w.heard.Reset(t.game().soundSystem);
    return w.monster;
}

// A freeze ray at the feet and the monster two tiles ahead.
void FreezeRayAnd(Playtest& t, Watch& w, int32_t type) {
    t.Put('a', TYPE_FREEZERAY);
    PutMonster(t, w, type);
}
// clang-format off
void MantrapAndFreezeRay(Playtest& t, Watch& w) { FreezeRayAnd(t, w, TYPE_MANTRAP); }
void MagmaManAndFreezeRay(Playtest& t, Watch& w) {
    FreezeRayAnd(t, w, TYPE_MAGMAMAN);
    w.monster->aiState = 3;    // out of the lava, as King Yama spews one
    w.monster->counterB = 500; // and as long-lived
}
// clang-format on
void KnightOnThePerch(Playtest& t, Watch& w) {
    w.monster = t.Put('k', TYPE_BLACKKNIGHT);
    w.startX = w.monster->x;
    w.heard.Reset(t.game().soundSystem);
}
// A hopping critter at the feet, to be picked up and thrown.
void CritterAtTheFeet(Playtest& t, Watch& w) {
    w.monster = t.Put('a', TYPE_CRITTER_1061);
    w.startX = w.monster->x;
    w.heard.Reset(t.game().soundSystem);
}

// Frozen, then stomped from above: the ice shatters under the boot, the
// monster takes the stomp's hit point and the player bounces off it.
bool StompedInIce(Playtest& t, Watch& w, std::string& m) {
    for (const std::string& name : w.heard.Since(t.game().soundSystem))
        if (name == "newshatter.wav") w.shatter = true;
    const EntityActive* e = w.monster;
    if (e && e->frozenTimer > 0) w.seen = 1;
    const int hp = e ? e->hitPoints : 0;
    EntityPlayer* p = t.Player();
    char text[160];
    std::snprintf(text, sizeof text, "frozen %d, shatter heard %d, monster hp %d -> %d, player hp %d", w.seen,
                  w.shatter ? 1 : 0, w.startHp, hp, p->hitPoints);
    m = text;
    return w.seen && w.shatter && hp < w.startHp && p->hitPoints == 4;
}
// Boxed in on its perch the knight still patrols where it stands, and the
// patrol's look finds a player seven tiles off, level with it: it hunts.
bool KnightHunts(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* k = w.monster;
    EntityPlayer* p = t.Player();
    if (k && k->aiState == 5) w.seen = 1;
    char text[160];
    std::snprintf(text, sizeof text,
                  "player %.2f from the knight, knight state %d, hunted %d, left the perch by %.2f",
                  k ? p->x - k->x : 0.0f, k ? k->aiState : -1, w.seen, k ? k->x - w.startX : 0.0f);
    m = text;
    return w.seen && k && std::fabs(k->x - w.startX) > 0.5f;
}
// Picked up (which stuns it), thrown, and awake again once it hops.
bool CritterWakesWhenItHops(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* c = w.monster;
    EntityPlayer* p = t.Player();
    if (c && p->heldItem == c) w.seen = 1;
    if (c && w.seen && !c->holder && c->aiState == 4 && c->onGround == 0) w.hops = 1;
    char text[160];
    std::snprintf(text, sizeof text, "held %d, hopped %d, stunned now %d", w.seen, w.hops,
                  c ? c->stunned : -1);
    m = text;
    return w.seen && w.hops && c && !c->stunned;
}

// clang-format off
const Row kRows[] = {
    {"FrozenMantrapStomped",    &kMonsterAhead, MantrapAndFreezeRay,  "D*3 DW .*3 W .*10 RS*12 RSJ*16 .*30", StompedInIce},
    {"FrozenMagmaManStomped",   &kMonsterAhead, MagmaManAndFreezeRay, "D*3 DW .*3 W .*10 RS*12 RSJ*16 .*30", StompedInIce},
    {"KnightOnAPerchHunts",     &kPerch,        KnightOnThePerch,     "L*120 .*400",                       KnightHunts},
    {"ThrownCritterHopsAwake",  &kMonsterAhead, CritterAtTheFeet,     "D*3 DW .*3 W .*60 R*30 .*150",     CritterWakesWhenItHops},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class PlaytestMonsters : public Playtest, public testing::WithParamInterface<Row> {};

TEST_P(PlaytestMonsters, ThroughThePad) {
    const Row& row = GetParam();
    ASSERT_TRUE(EnterMap(*row.map)) << "the game reached play";
    Watch watch;
    row.setup(*this, watch);
    ASSERT_NE(watch.monster, nullptr);
    std::string measured;
    const bool held = PlayRow(row.name, row.script, measured, [&](int n) {
        if (watch.monster && !Alive(watch.monster)) watch.monster = nullptr;
        if (std::getenv("PLAYTEST_TRACE")) {
            const EntityPlayer* p = Player();
            const EntityActive* e = watch.monster;
            std::printf(
                "%4d p (%6.2f, %6.2f) v (%6.3f, %6.3f) %-8s | m (%6.2f, %6.2f) state %d hp %d frozen %d "
                "stunned %d\n",
                n, p->x, p->y, p->velocityX, p->velocityY, DescribePlayerFlags(*p).c_str(), e ? e->x : 0.0f,
                e ? e->y : 0.0f, e ? e->aiState : -1, e ? e->hitPoints : 0, e ? e->frozenTimer : 0,
                e ? e->stunned : 0);
        }
        return row.effect(*this, watch, measured);
    });
    EXPECT_TRUE(held) << row.name << ": " << measured;
}

INSTANTIATE_TEST_SUITE_P(Playtest, PlaytestMonsters, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace playtest_monsters
