// The playtest table: everything a player does with his own hands and gear,
// played through pad 0 in a whole game, against real targets. Each row sets
// up a small room (or a generated level), may put the item or the monster in
// it, and then leaves the rest to its pad script; the row holds when the
// effect the player is meant to get is there at the end of the script. The
// first step at which it held and what was measured are printed for each row.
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

namespace {

// A small room: its ASCII rows, and whether the level it stands in is dark
// (the players are made for the level they spawn in).
struct Map {
    std::vector<std::string> rows;
    bool dark = false;
};

// A closed room with a flat floor; 'a' stands on it in the middle.
const Map kPlaytestRoom = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=...........a............=",
    "==========================",
}};
// A tall room, for what flies and climbs.
const Map kPlaytestHall = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=...........a............=",
    "==========================",
}};
// Rock ahead at a throw's length.
const Map kRockAhead = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=.................####...=",
    "=.................####...=",
    "=.........a.......####...=",
    "==========================",
}};
// Rock under the feet.
const Map kRockFloor = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=...........a............=",
    "=.........######.........=",
    "==========================",
}};
// Rock right beside the player.
const Map kRockBeside = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=.............###........=",
    "=.............###........=",
    "=............a###........=",
    "==========================",
}};
// A step two blocks high ahead.
const Map kStep = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=..............####......=",
    "=...........a..####......=",
    "==========================",
}};
// A wall from floor to ceiling ahead, with no corner to catch.
const Map kWall = {{
    "==========================",
    "=.............############",
    "=.............############",
    "=.............############",
    "=.............############",
    "=.............############",
    "=.............############",
    "=.............############",
    "=............a############",
    "==========================",
}};
// A ladder up to a platform.
const Map kPlaytestLadder = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=..............T.........=",
    "=..............H.........=",
    "=..............H.........=",
    "=..............H.........=",
    "=..............H.........=",
    "=...........a..H.........=",
    "==========================",
}};
// A low passage.
const Map kPassage = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=..............########..=",
    "=...........a............=",
    "==========================",
}};
// A pit four tiles wide: a walking jump falls in, a running one clears it.
const Map kPit = {{
    "======================================",
    "=....................................=",
    "=....................................=",
    "=....................................=",
    "=....................................=",
    "=....................................=",
    "=..a.................................=",
    "=###############....#################=",
    "=###############....#################=",
    "=###############....#################=",
    "======================================",
}};
// A high shelf over a deep drop.
const Map kDrop = {{
    "==========================",
    "=........................=",
    "=..a.....................=",
    "=#####...................=",
    "=#####...................=",
    "=#####...................=",
    "=#####...................=",
    "=#####...................=",
    "=#####...................=",
    "=#####...................=",
    "=#####...................=",
    "=........................=",
    "==========================",
}};
// An arrow trap facing the player down a corridor.
const Map kTrap = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=..>........a............=",
    "==========================",
}};
// A room on thick rock, for a bomb at the feet that must leave a floor.
const Map kBunker = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=...........a............=",
    "=........................=",
    "##########################",
    "##########################",
    "##########################",
    "==========================",
}};
// The plain room on a dark level.
const Map kDarkRoom = {kPlaytestRoom.rows, true};
// A room with its exit door.
const Map kExit = {{
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=........................=",
    "=.........a...X..........=",
    "==========================",
}};

// The row's own scratch: what it put in the world, and what it saw while the
// script ran (extremes, counts, flags).
struct Watch {
    EntityActive* target[3] = {};  // null once it is gone from the world
    float startX = 0, startY = 0;
    float peak = -1e9f, low = 1e9f, far = 0;
    int seen = 0, count = 0, value = 0;
};

using Setup = void (*)(Playtest&, Watch&);
using Effect = bool (*)(Playtest&, Watch&, std::string&);

struct Row {
    const char* name;
    const Map* map;       // null: the generated level below
    int32_t levelNumber;  // a generated level and its seed
    uint32_t seed;
    Setup setup;
    const char* script;  // player-script letters (tools/devlib/PlayerScript.h)
    Effect effect;       // checked after every step; must hold at the end
};

std::string Format(const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// --- set-ups -------------------------------------------------------------------

constexpr float kSnakeDistance = 1.22f;

EntityActive* PutAt(Playtest& t, float dx, float dy, int32_t type) {
    const ascii_level::Marker a = t.At('a');
    return static_cast<EntityActive*>(t.game().CreateEntity(a.x + dx, a.y + dy, type, true));
}
void Note(Playtest& t, Watch& w) {
    w.startX = t.Player()->x;
    w.startY = t.Player()->y;
}
// Two snakes lying stunned, one in front and one as far behind: out of reach
// of a weapon raised behind the player, in reach of one swung forward.
void SnakesFrontAndBehind(Playtest& t, Watch& w) {
    for (int i = 0; i < 2; ++i) {
        EntityActive* snake = PutAt(t, i == 0 ? kSnakeDistance : -kSnakeDistance, 0.0f, TYPE_SNAKE);
        snake->stunned = 1;
        snake->stunTimer = 900;
        w.target[i] = snake;
    }
    Note(t, w);
}
// The same with a tool to pick up first.
void Tool(Playtest& t, Watch& w, int32_t type) {
    SnakesFrontAndBehind(t, w);
    w.target[2] = PutAt(t, 0.0f, 0.0f, type);
}
// clang-format off
void WithMachete(Playtest& t, Watch& w) { Tool(t, w, TYPE_MACHETE); }
void WithMattock(Playtest& t, Watch& w) { Tool(t, w, TYPE_MATTOCK); }
void WithCrysknife(Playtest& t, Watch& w) { Tool(t, w, TYPE_CRYSKNIFE); }
// clang-format on
// A gun at the feet and a caveman five tiles ahead, facing away.
void Gun(Playtest& t, Watch& w, int32_t type, float distance = 5.0f) {
    w.target[0] = PutAt(t, distance, 0.0f, TYPE_CAVEMAN);
    w.target[0]->facingLeft = 0;
    w.target[2] = PutAt(t, 0.0f, 0.0f, type);
    w.value = w.target[0]->hitPoints;
    Note(t, w);
}
// clang-format off
void WithShotgun(Playtest& t, Watch& w) { Gun(t, w, TYPE_SHOTGUN); }
void WithFreezeRay(Playtest& t, Watch& w) { Gun(t, w, TYPE_FREEZERAY, 2.5f); }
void WithLaser(Playtest& t, Watch& w) { Gun(t, w, TYPE_LASERGUN); }
void WithWebGun(Playtest& t, Watch& w) { Gun(t, w, TYPE_WEBGUN, 3.0f); }
void WithCamera(Playtest& t, Watch& w) { Gun(t, w, TYPE_CAMERA, 2.0f); }
void WithSceptre(Playtest& t, Watch& w) { Gun(t, w, TYPE_SCEPTRE); }
// clang-format on
void AtFeet(Playtest& t, Watch& w, int32_t type) {
    w.target[2] = PutAt(t, 0.0f, 0.0f, type);
    Note(t, w);
}
// clang-format off
void WithBoomerang(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_BOOMERANG); }
void WithGloves(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_CLIMBINGGLOVES); }
void WithSpringShoes(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_SPRINGSHOES); }
void WithCape(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_CAPE); }
void WithParachute(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_PARACHUTE); }
void WithJetpack(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_JETPACK); }
void WithShield(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_SHIELD); }
void WithAnkh(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_ANKH); }
void WithTeleporter(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_TELEPORTER); }
void WithRock(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_ITEM_112); }
void NoSetup(Playtest& t, Watch& w) { Note(t, w); }
// clang-format on
// The spectacles two tiles ahead (on a dark level).
void SpectaclesInTheDark(Playtest& t, Watch& w) {
    w.target[2] = PutAt(t, 2.0f, 0.0f, TYPE_SPECTACLES);
    w.value = static_cast<int>(t.Player()->lightRadius * 100);
    Note(t, w);
}
void CompassAhead(Playtest& t, Watch& w) {
    w.target[2] = PutAt(t, 2.0f, 0.0f, TYPE_COMPASS);
    Note(t, w);
}
// A caveman knocked out cold beside the player (as a whip or a rock leaves one).
void StunnedCaveman(Playtest& t, Watch& w) {
    EntityActive* body = PutAt(t, 0.4f, 0.0f, TYPE_CAVEMAN);
    body->stunned = 1;
    body->stunTimer = 600;
    w.target[0] = body;
    Note(t, w);
}
// A damsel lying stunned beside the player, as a carried one is.
void StunnedDamsel(Playtest& t, Watch& w) {
    EntityActive* damsel = PutAt(t, 0.4f, 0.0f, TYPE_DAMSEL);
    damsel->stunned = 1;
    damsel->stunTimer = 600;
    w.target[0] = damsel;
    Note(t, w);
}
// The leader moved in front of the first goods of the level's shop, with the money for them.
void AtTheShopCounter(Playtest& t, Watch& w) {
    EntityList& list = *t.game().entityList;
    EntityActive* goods = nullptr;
    // Goods that stay in the hands when bought, before anything else.
    for (int pass = 0; pass < 2 && !goods; ++pass)
        for (int32_t i = 0; i < list.count && !goods; ++i) {
            Entity* e = list.entities[i];
            if (!e || e->kind != KIND_ITEM || !static_cast<EntityActive*>(e)->forSale || !e->isPickable)
                continue;
            const bool kept =
                e->type == TYPE_MATTOCK || e->type == TYPE_MACHETE || e->type == TYPE_BOOMERANG ||
                (e->type >= TYPE_WEBGUN && e->type <= TYPE_TELEPORTER) || e->type == TYPE_SHIELD;
            if (kept || pass == 1) goods = static_cast<EntityActive*>(e);
        }
    ASSERT_NE(goods, nullptr) << "the level has goods for sale";
    EntityPlayer* p = t.Player();
    p->x = goods->x;
    p->y = goods->y;
    p->velocityX = p->velocityY = 0.0f;
    t.game().money = goods->value + 1000;
    w.target[2] = goods;
    w.value = goods->value;
    w.count = t.game().money;
    Note(t, w);
}

// --- effects -------------------------------------------------------------------

bool Dead(const EntityActive* e) {
    return !e || e->hitPoints <= 0;
}
std::string Hp(const EntityActive* e) {
    return e ? std::to_string(e->hitPoints) : std::string("gone");
}

// The snake in front is killed, the one behind keeps its hit point.
bool FrontDiesBehindNot(Playtest&, Watch& w, std::string& m) {
    m = "front snake hp " + Hp(w.target[0]) + ", behind snake hp " + Hp(w.target[1]);
    return Dead(w.target[0]) && !Dead(w.target[1]);
}
// The caveman is hurt or killed by what the gun fired.
bool TargetHurt(Playtest&, Watch& w, std::string& m) {
    m = "caveman hp " + std::to_string(w.value) + " -> " + Hp(w.target[0]);
    return !w.target[0] || w.target[0]->hitPoints < w.value;
}
bool TargetFrozen(Playtest&, Watch& w, std::string& m) {
    const EntityActive* c = w.target[0];
    if (c && c->frozenTimer > 0) w.seen = std::max(w.seen, c->frozenTimer);
    m = Format("caveman frozen for %.0f steps at most", w.seen);
    return w.seen > 0;
}
bool TargetStunned(Playtest&, Watch& w, std::string& m) {
    const EntityActive* c = w.target[0];
    if (c && c->stunned) w.seen = 1;
    m = std::string("caveman ") + (w.seen ? "stunned" : "never stunned") + ", hp " + Hp(c);
    return w.seen > 0;
}
// A web lies over the caveman and holds it.
bool TargetWebbed(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* c = w.target[0];
    EntityList& list = *t.game().entityList;
    int webs = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        const Entity* e = list.entities[i];
        if (e && c && e->type == TYPE_WEB && std::fabs(e->x - c->x) < 1.0f && std::fabs(e->y - c->y) < 1.0f)
            ++webs;
    }
    if (webs) w.seen = 1;
    m = Format("webs on the caveman %.0f", webs) + (c ? Format(" (caveman at %.2f)", c->x - w.startX) : "");
    return w.seen > 0;
}
// Thrown out, back in the hands.
bool BoomerangBack(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* b = w.target[2];
    EntityPlayer* p = t.Player();
    if (b && p && b->holder != p) w.far = std::max(w.far, std::fabs(b->x - p->x));
    m = Format("flew %.2f tiles out, ", w.far) + (b && p && p->heldItem == b ? "caught" : "not caught");
    return w.far >= 3.0f && b && p->heldItem == b;
}
int BlocksIn(Playtest& t, const Map& map, char block) {
    int n = 0;
    for (size_t r = 0; r < map.rows.size(); ++r)
        for (size_t c = 0; c < map.rows[r].size(); ++c) {
            if (map.rows[r][c] != block) continue;
            const ascii_level::Marker at = ascii_level::CellCentre(Playtest::kMapColumn + static_cast<int>(c),
                                                                   Playtest::kMapRow + static_cast<int>(r));
            if (t.TileAt(at.x, at.y)) ++n;
        }
    return n;
}
bool Blasted(Playtest& t, const Map& map, std::string& m) {
    int before = 0;
    for (const std::string& r : map.rows) before += static_cast<int>(std::count(r.begin(), r.end(), '#'));
    const int left = BlocksIn(t, map, '#');
    m = Format("rock blocks %.0f -> %.0f", before, left);
    return left < before;
}
bool RockAheadBroken(Playtest& t, Watch&, std::string& m) {
    return Blasted(t, kRockAhead, m);
}
bool FloorBroken(Playtest& t, Watch&, std::string& m) {
    return Blasted(t, kRockFloor, m);
}
bool WallBroken(Playtest& t, Watch&, std::string& m) {
    return Blasted(t, kRockBeside, m);
}
// Up a rope of its own.
bool ClimbedRope(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->climbing) w.peak = std::max(w.peak, p->y - w.startY);
    m = Format("climbed %.2f tiles up the rope", std::max(w.peak, 0.0f));
    return w.peak >= 3.0f;
}
bool ClimbedLadder(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->climbing) w.seen = 1;
    w.peak = std::max(w.peak, p->y - w.startY);
    m = Format("climbing seen %.0f, rose %.2f tiles", w.seen, w.peak);
    return w.seen && w.peak >= 4.0f;
}
// Hangs from the corner of the step.
bool GrabbedLedge(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->hanging && !w.seen) {
        w.seen = 1;
        w.peak = p->y - w.startY;
    }
    m = w.seen ? Format("hung %.2f above the floor", w.peak) : "never hung";
    return w.seen > 0;
}
// Clings to a flat wall (no corner in reach).
bool ClungToWall(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->hanging && !w.seen) {
        w.seen = 1;
        w.peak = p->y - w.startY;
    }
    m = (t.Record().climbingGloves ? std::string("gloves owned, ") : std::string("no gloves, ")) +
        (w.seen ? Format("clung to the wall %.2f above the floor", w.peak) : "never clung");
    return w.seen && w.peak > 1.0f;
}
bool JumpPeak(Playtest& t, Watch& w, std::string& m, float at_least) {
    EntityPlayer* p = t.Player();
    w.peak = std::max(w.peak, p->y - w.startY);
    w.far = std::max(w.far, p->velocityY);
    m = Format("peak %.2f tiles, top speed %.4f", w.peak, w.far);
    return w.peak >= at_least;
}
bool PlainJump(Playtest& t, Watch& w, std::string& m) {
    return JumpPeak(t, w, m, 1.5f);
}
bool SpringJump(Playtest& t, Watch& w, std::string& m) {
    return JumpPeak(t, w, m, 2.2f) && t.Record().springShoes;
}
bool JetpackFlight(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const bool worn = p->backItem && p->backItem->type == TYPE_JETPACK;
    return JumpPeak(t, w, m, 5.0f) && worn;
}
bool SpectaclesLight(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    m = Format("light radius %.2f -> %.2f", w.value / 100.0, p->lightRadius);
    return t.Record().spectacles && std::fabs(p->lightRadius - 5.0f) < 1e-4f;
}
bool CompassArrow(Playtest& t, Watch&, std::string& m) {
    const float blend = t.ui().exitMarkerBlend;
    m = Format("compass %.0f, exit arrow blend %.2f", t.Record().compass, blend);
    return t.Record().compass && blend > 0.5f;
}
// The cape opens in the air and holds the fall: the controls set the fall at
// 0.02 and the step's gravity comes on top, so it sinks 0.03 a step (a free
// fall reaches 0.4).
bool CapeGlide(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const bool open =
        p->backItem && p->backItem->type == TYPE_CAPE && static_cast<EntityItem*>(p->backItem)->stage == 1;
    const float sink = w.peak - p->y;  // w.peak keeps the last step's height
    if (open && !p->onGround && sink > 0.0f) {
        ++w.count;
        w.far = std::max(w.far, sink);
    }
    w.peak = p->y;
    m = Format("open-cape sinking steps %.0f, fastest sink %.4f a step", w.count, w.far);
    return w.count >= 20 && w.far <= 0.0301f;
}
// A long fall with the parachute: it opens, the fall is slow, no damage.
bool ParachuteLanding(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    EntityList& list = *t.game().entityList;
    bool worn = false;
    for (int32_t i = 0; i < list.count; ++i) {
        const Entity* e = list.entities[i];
        worn =
            worn || (e && e->type == TYPE_PARACHUTE_OPEN && static_cast<const EntityItem*>(e)->partner == p);
    }
    if (worn) w.seen = 1;
    if (worn && !p->onGround) w.low = std::min(w.low, p->velocityY);
    m = Format("canopy %.0f, fastest fall under it %.4f, hp %.0f, landed %.0f", w.seen, w.seen ? w.low : 0.0f,
               p->hitPoints, p->onGround);
    return w.seen && w.low >= -0.0201f && p->hitPoints == 4 && p->onGround;
}
// An arrow from the trap meets the shield, not the player.
bool ShieldBlocks(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    w.count = std::max(w.count, t.CountType(TYPE_ARROW) + t.CountType(TYPE_SPENT_ARROW));
    const bool guard = t.CountType(TYPE_SHIELD_GUARD) > 0;
    m = Format("arrows %.0f, guard %.0f, player hp %.0f", w.count, guard, p->hitPoints);
    return w.count > 0 && guard && p->hitPoints == 4;
}
// Killed by his own bomb, revived by the ankh.
bool AnkhRevives(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p && p->hitPoints <= 0) w.seen = 1;
    if (t.game().subState == SUB_ANKH_REVIVAL) w.count = 1;
    m = Format("died %.0f, revival %.0f, hp now %.0f, ankh %.0f", w.seen, w.count, p ? p->hitPoints : -1,
               t.Record().ankh);
    return w.seen && p && p->hitPoints > 0 && !t.Record().ankh && t.game().subState != SUB_ANKH_REVIVAL;
}
bool Teleported(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const float moved = p->x - w.startX;
    m = Format("moved %.2f tiles across", moved);
    return moved >= 4.0f && moved <= 8.0f;
}
bool Bought(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* goods = w.target[2];
    EntityPlayer* p = t.Player();
    m = Format("money %.0f -> %.0f (price %.0f), ", w.count, t.game().money, w.value) +
        (goods && p->heldItem == goods ? "held" : "not held") + (goods && !goods->forSale ? ", paid" : "");
    return goods && !goods->forSale && p->heldItem == goods && t.game().money == w.count - w.value;
}
bool DamselOut(Playtest& t, Watch& w, std::string& m) {
    const PlayerRecord& r = t.Record();
    if (t.game().state == STATE_LEVEL_FADE_OUT || t.game().state == STATE_TUNNEL) w.seen = 1;
    m = Format("rescues %.0f, level left %.0f, state %.0f", r.rescuesDelivered, w.seen, t.game().state);
    return r.rescuesDelivered == 1 && w.seen;
}
bool Holding(Playtest& t, const EntityActive* e) {
    return e && t.Player()->heldItem == e;
}
bool PickedUp(Playtest& t, Watch& w, std::string& m) {
    m = Holding(t, w.target[2]) ? "rock in the hands" : "hands empty";
    return Holding(t, w.target[2]);
}
// Picked up, then thrown (far) or dropped (at the feet).
bool Flew(Playtest& t, EntityActive* e, Watch& w, std::string& m, float least, float most) {
    EntityPlayer* p = t.Player();
    if (Holding(t, e)) w.seen = 1;
    if (w.seen && e && !Holding(t, e)) w.far = std::max(w.far, std::fabs(e->x - p->x));
    const bool resting = e && e->onGround && !Holding(t, e);
    m = Format("held %.0f, then %.2f tiles from the player", w.seen, w.far) + (resting ? ", resting" : "");
    return w.seen && resting && w.far >= least && w.far <= most;
}
bool ThrownFar(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[2], w, m, 3.0f, 99.0f);
}
bool DroppedNear(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[2], w, m, 0.0f, 1.2f);
}
bool BodyPickedUp(Playtest& t, Watch& w, std::string& m) {
    m = Holding(t, w.target[0]) ? "caveman in the hands" : "hands empty";
    return Holding(t, w.target[0]);
}
bool BodyThrown(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[0], w, m, 3.0f, 99.0f);
}
bool BodyDropped(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[0], w, m, 0.0f, 1.2f);
}
bool Crawled(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->animation == PLAYER_ANIM_CRAWL) ++w.count;
    w.far = std::max(w.far, std::fabs(p->velocityX));
    const float moved = p->x - w.startX;
    m = Format("crawl-pose steps %.0f, moved %.2f, top speed %.4f (crawl limit %.4f)", w.count, moved, w.far,
               p->crawlSpeed);
    return w.count > 10 && moved >= 2.0f && w.far <= p->crawlSpeed + 1e-4f;
}
// Over the pit with a running start.
bool OverThePit(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    w.low = std::min(w.low, p->y - w.startY);
    const float far = p->x - w.startX;
    m = Format("ran and jumped %.2f tiles, lowest %.2f", far, w.low);
    return p->onGround && far > 19.0f && w.low > -0.5f;
}

// The whole table. Scripts: D duck, W whip/use, J jump, B bomb, O rope, S run,
// P purchase, L R U stick; "*N" holds for N steps.
// clang-format off
const Row kRows[] = {
    {"WhipFront",              &kPlaytestRoom,        0,  0,  SnakesFrontAndBehind,  "W .*30",                     FrontDiesBehindNot},
    {"CrysknifeFront",         &kPlaytestRoom,        0,  0,  WithCrysknife,         ".*3 W .*30",                 FrontDiesBehindNot},
    {"MacheteFront",           &kPlaytestRoom,        0,  0,  WithMachete,           "D*3 DW .*3 W .*30",          FrontDiesBehindNot},
    {"MattockFront",           &kPlaytestRoom,        0,  0,  WithMattock,           "D*3 DW .*3 W .*30",          FrontDiesBehindNot},
    {"ShotgunHits",            &kPlaytestRoom,        0,  0,  WithShotgun,           "D*3 DW .*3 W .*40",          TargetHurt},
    {"FreezeRayFreezes",       &kPlaytestRoom,        0,  0,  WithFreezeRay,         "D*3 DW .*3 W .*40",          TargetFrozen},
    {"LaserHits",              &kPlaytestRoom,        0,  0,  WithLaser,             "D*3 DW .*3 W .*40",          TargetHurt},
    {"WebGunWebs",             &kPlaytestRoom,        0,  0,  WithWebGun,            "D*3 DW .*3 W .*40",          TargetWebbed},
    {"CameraStuns",            &kPlaytestRoom,        0,  0,  WithCamera,            "D*3 DW .*3 W .*10",          TargetStunned},
    {"SceptreHits",            &kPlaytestRoom,        0,  0,  WithSceptre,           "D*3 DW .*3 W .*120",         TargetHurt},
    {"BoomerangThrownCaught",  &kPlaytestRoom,        0,  0,  WithBoomerang,         "D*3 DW .*3 W .*150",         BoomerangBack},
    {"BombThrown",             &kRockAhead,   0,  0,  NoSetup,               "B L*40 .*200",               RockAheadBroken},
    {"BombDropped",            &kRockFloor,   0,  0,  NoSetup,               "D*3 DB L*60 .*200",          FloorBroken},
    {"BombPlacedByWall",       &kRockBeside,  0,  0,  NoSetup,               "D*3 DB L*60 .*200",          WallBroken},
    {"RopeThrownAndClimbed",   &kPlaytestHall,        0,  0,  NoSetup,               "O .*30 U*120",               ClimbedRope},
    {"ClimbingGloves",         &kWall,        0,  0,  WithGloves,            "R*10 RJ*30 .*30",            ClungToWall},
    {"Jump",                   &kPlaytestHall,        0,  0,  NoSetup,               "J*60",                       PlainJump},
    {"SpringShoes",            &kPlaytestHall,        0,  0,  WithSpringShoes,       ".*3 J*60",                   SpringJump},
    {"Spectacles",             &kDarkRoom,    0,  0,  SpectaclesInTheDark,   "R*30 .*5",                   SpectaclesLight},
    {"Compass",                &kExit,        0,  0,  CompassAhead,          "R*30 .*40",                  CompassArrow},
    {"Cape",                   &kPlaytestHall,        0,  0,  WithCape,              "D*3 DW .*3 J*20 . J .*200",  CapeGlide},
    {"Parachute",              &kDrop,        0,  0,  WithParachute,         ".*3 R*60 .*300",             ParachuteLanding},
    {"Jetpack",                &kPlaytestHall,        0,  0,  WithJetpack,           "D*3 DW .*3 J*10 . J*80",     JetpackFlight},
    {"Shield",                 &kTrap,        0,  0,  WithShield,            "D*3 DW .*3 L*40 .*60",       ShieldBlocks},
    {"Ankh",                   &kBunker,      0,  0,  WithAnkh,              ".*3 D*3 DB D*200 .*600",     AnkhRevives},
    {"Teleporter",             &kPlaytestRoom,        0,  0,  WithTeleporter,        "D*3 DW .*3 W .*5",           Teleported},
    {"ShopPurchase",           nullptr,       2,  1,  AtTheShopCounter,      ".*2 P .*5",                  Bought},
    {"DamselCarriedOut",       &kExit,        0,  0,  StunnedDamsel,         "D*3 DW R*68 P .*80",         DamselOut},
    {"ItemPickedUp",           &kPlaytestRoom,        0,  0,  WithRock,              "D*3 DW .*10",                PickedUp},
    {"ItemThrown",             &kPlaytestRoom,        0,  0,  WithRock,              "D*3 DW .*3 W .*80",          ThrownFar},
    {"ItemDropped",            &kPlaytestRoom,        0,  0,  WithRock,              "D*3 DW .*3 D*3 DW .*60",     DroppedNear},
    {"BodyPickedUp",           &kPlaytestRoom,        0,  0,  StunnedCaveman,        "D*3 DW .*10",                BodyPickedUp},
    {"BodyThrown",             &kPlaytestRoom,        0,  0,  StunnedCaveman,        "D*3 DW .*3 W .*80",          BodyThrown},
    {"BodyDropped",            &kPlaytestRoom,        0,  0,  StunnedCaveman,        "D*3 DW .*3 D*3 DW .*60",     BodyDropped},
    {"LedgeGrab",              &kStep,        0,  0,  NoSetup,               "R*16 RJ*20 R*30",            GrabbedLedge},
    {"Ladder",                 &kPlaytestLadder,      0,  0,  NoSetup,               "RU*80 U*100",                ClimbedLadder},
    {"Crawl",                  &kPassage,     0,  0,  NoSetup,               "D*5 DR*120",                 Crawled},
    {"RunJump",                &kPit,         0,  0,  NoSetup,               "RS*82 RSJ*30 RS*60 .*30",    OverThePit},
};
// clang-format on

// gtest prints a row by its name.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// With PLAYTEST_TRACE set, every step of a row is printed: the player and the
// row's targets.
void Trace(Playtest& t, const Watch& w, size_t n) {
    if (!std::getenv("PLAYTEST_TRACE")) return;
    const EntityPlayer* p = t.Player();
    std::printf("%4zu p (%6.2f, %6.2f) v (%6.3f, %6.3f) %-8s %s anim %2d frame %3d hp %d", n, p->x, p->y,
                p->velocityX, p->velocityY, DescribePlayerFlags(*p).c_str(), p->facingLeft ? "<" : ">",
                p->animation, p->animFrame, p->hitPoints);
    if (const EntityActive* h = p->heldItem)
        std::printf(" held %d at %+.2f anim %d frame %d", h->type, h->x - p->x, h->animation, h->animFrame);
    for (const EntityActive* e : w.target)
        if (e)
            std::printf(" | %d (%6.2f, %6.2f) hp %d anim %d frame %d", e->type, e->x, e->y, e->hitPoints,
                        e->animation, e->animFrame);
    if (const char* type = std::getenv("PLAYTEST_TYPE")) {
        EntityList& list = *t.game().entityList;
        for (int32_t i = 0; i < list.count; ++i) {
            const auto* e = static_cast<const EntityActive*>(list.entities[i]);
            if (e && e->type == std::atoi(type))
                std::printf(" | %d (%6.2f, %6.2f) v (%5.2f, %5.2f)%s", e->type, e->x, e->y, e->velocityX,
                            e->velocityY, e->pendingRemoval ? " removed" : "");
        }
    }
    std::printf("\n");
}

class PlaytestTable : public Playtest, public testing::WithParamInterface<Row> {};

TEST_P(PlaytestTable, ThroughThePad) {
    const Row& row = GetParam();
    ASSERT_TRUE(row.map ? EnterMap(row.map->rows, row.map->dark) : EnterLevel(row.levelNumber, row.seed))
        << "the game reached play";
    Watch watch;
    row.setup(*this, watch);
    if (HasFatalFailure()) return;
    std::vector<PlayerScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParsePlayerScript(row.script, steps, error)) << error;
    std::string measured;
    int first = -1;
    bool held = false;
    for (size_t n = 0; n < steps.size(); ++n) {
        StepWith(steps[n]);
        for (EntityActive*& e : watch.target)
            if (e && !Alive(e)) e = nullptr;
        ASSERT_NE(Player(), nullptr) << "step " << n + 1;
        Trace(*this, watch, n + 1);
        held = row.effect(*this, watch, measured);
        if (held && first < 0) first = static_cast<int>(n) + 1;
    }
    std::printf("[ playtest ] %-22s %s; first held at step %d of %zu\n", row.name, measured.c_str(), first,
                steps.size());
    EXPECT_TRUE(held) << row.name << ": " << measured;
}

INSTANTIATE_TEST_SUITE_P(Playtest, PlaytestTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
