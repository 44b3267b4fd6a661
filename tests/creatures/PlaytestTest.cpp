// The playtest table: everything a player does with his own hands and gear,
// played through pad 0 in a whole game, against real targets. Each row sets
// up a small room (or a generated level), may put the item or the monster in
// it, and then leaves the rest to its pad script; the row holds when the
// effect the player is meant to get is there at the end of the script. The
// first step at which it held and what was measured are printed for each row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "game/GameState.h"
#include "tests/support/Playtest.h"
#include "tools/devlib/HeardSounds.h"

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
// A room as wide as the level, for jumps to and fro.
const Map kWideRoom = {{
    "===========================================",
    "=.........................................=",
    "=.........................................=",
    "=.........................................=",
    "=.........................................=",
    "=.........................................=",
    "=....................a....................=",
    "===========================================",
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
// script ran (extremes, counts, flags, the sounds played so far).
struct Watch {
    EntityActive* target[3] = {};  // null once it is gone from the world
    float startX = 0, startY = 0;
    float peak = -1e9f, low = 1e9f, far = 0, level = 0;
    int seen = 0, count = 0, value = 0, step = 0, mark = 0;
    std::vector<float> figures;                                 // one per event the row measures
    std::map<const Entity*, std::pair<float, float>> launched;  // the shots in the world a step ago
    std::map<std::string, int> heard;                           // plays of each sound since the set-up
    platform::Channel voice;                                    // a loop voice the row follows
    int voiceStops = 0, voiceLeft = 0;                          // times it was stopped, or left playing
    HeardSounds listener;
    // Plays of a sound, its numbered variants included ("boulderhit.wav" is
    // also heard as "boulderhit4.wav").
    int Heard(const std::string& name) const {
        const std::string stem = name.substr(0, name.find('.'));
        int n = 0;
        for (const auto& [played, times] : heard) {
            if (played.compare(0, stem.size(), stem) != 0) continue;
            size_t i = stem.size();
            while (i < played.size() && std::isdigit(static_cast<unsigned char>(played[i]))) ++i;
            if (played.compare(i, std::string::npos, name, stem.size(), std::string::npos) == 0) n += times;
        }
        return n;
    }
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

EntityActive* PutAt(Playtest& t, float dx, float dy, int32_t type) {
    const ascii_level::Marker a = t.At('a');
    return static_cast<EntityActive*>(t.game().CreateEntity(a.x + dx, a.y + dy, type, true));
}
void Note(Playtest& t, Watch& w) {
    w.startX = t.Player()->x;
    w.startY = t.Player()->y;
}
// Two snakes lying stunned, one in front and one as far behind, both just
// beyond what the weapon covers where it is raised behind the player: the
// forward reach takes the front one, and a weapon placed on the wrong side,
// or raised too far back, takes the one behind.
void SnakesFrontAndBehind(Playtest& t, Watch& w, float distance) {
    for (int i = 0; i < 2; ++i) {
        EntityActive* snake = PutAt(t, i == 0 ? distance : -distance, 0.0f, TYPE_SNAKE);
        snake->stunned = 1;
        snake->stunTimer = 900;
        w.target[i] = snake;
    }
    Note(t, w);
}
// Until it reaches forward a whip hangs 0.2 behind the player (the
// crysknife's slash 0.4) and reaches 0.5 either side of that, the machete is
// raised 0.3 behind with a reach of 0.45, the mattock 0.3 behind with 0.3; a
// snake reaches 0.3. Each pair stands 0.05 beyond that.
constexpr float kWhipSnakes = 1.05f;
constexpr float kSlashSnakes = 1.25f;
constexpr float kMacheteSnakes = 1.1f;
constexpr float kMattockSnakes = 0.95f;
void WhipSnakes(Playtest& t, Watch& w) {
    SnakesFrontAndBehind(t, w, kWhipSnakes);
}
// The same with a tool to pick up first.
void Tool(Playtest& t, Watch& w, int32_t type, float distance) {
    SnakesFrontAndBehind(t, w, distance);
    w.target[2] = PutAt(t, 0.0f, 0.0f, type);
}
// clang-format off
void WithMachete(Playtest& t, Watch& w) { Tool(t, w, TYPE_MACHETE, kMacheteSnakes); }
void WithMattock(Playtest& t, Watch& w) { Tool(t, w, TYPE_MATTOCK, kMattockSnakes); }
void WithCrysknife(Playtest& t, Watch& w) { Tool(t, w, TYPE_CRYSKNIFE, kSlashSnakes); }
void MattockAlone(Playtest& t, Watch& w);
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
void WithRock(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_ROCK); }
void NoSetup(Playtest& t, Watch& w) { Note(t, w); }
void MattockAlone(Playtest& t, Watch& w) { AtFeet(t, w, TYPE_MATTOCK); }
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
// Four tiles outside the door of the level's shop, on the floor that runs
// in under its sign, with two treasures on the way (the money the purchase
// is paid from); the goods nearest the door inside. This level's shop opens
// to the right (the player walks in leftward), and its first goods are spike
// shoes.
void OutsideTheShop(Playtest& t, Watch& w) {
    Level& level = *t.game().level;
    const Entity* sign = nullptr;
    for (const Entity* tile : level.tiles)
        if (tile && tile->type == TYPE_SHOP_SIGN) sign = tile;
    ASSERT_NE(sign, nullptr) << "the level has a shop";
    const float doorX = sign->x, floorY = sign->y - 1.0f;
    EntityList& list = *t.game().entityList;
    EntityActive* goods = nullptr;
    for (int32_t i = 0; i < list.count; ++i) {
        auto* e = static_cast<EntityActive*>(list.entities[i]);
        if (!e || e->kind != KIND_ITEM || !e->forSale || !e->isPickable || std::fabs(e->y - floorY) > 0.5f ||
            e->x >= doorX)
            continue;
        if (!goods || e->x > goods->x) goods = e;
    }
    ASSERT_NE(goods, nullptr) << "goods inside the door, left of it on the floor under the sign";
    ASSERT_EQ(goods->type, TYPE_SPIKESHOES) << "the goods nearest the door";
    EntityPlayer* p = t.Player();
    p->x = doorX + 4.0f;
    p->y = floorY;
    p->velocityX = p->velocityY = 0.0f;
    p->facingLeft = 1;
    ASSERT_EQ(t.game().money, 0) << "a fresh run has no money";
    for (float dx : {3.0f, 2.0f}) t.game().CreateEntity(doorX + dx, floorY, TYPE_BIG_TREASURE, true);
    w.target[2] = goods;
    w.value = goods->value;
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
bool FrontDiesBehindNot(Watch& w, std::string& m) {
    m = "front snake hp " + Hp(w.target[0]) + ", behind snake hp " + Hp(w.target[1]);
    return Dead(w.target[0]) && !Dead(w.target[1]);
}
// ... with the swing's sound, once, and the sound the tool made when it was
// picked up.
bool Swung(Watch& w, std::string& m, const char* swing, const char* pickup) {
    const bool killed = FrontDiesBehindNot(w, m);
    m += std::string(", ") + swing + " " + std::to_string(w.Heard(swing));
    if (pickup) m += std::string(", ") + pickup + " " + std::to_string(w.Heard(pickup));
    return killed && w.Heard(swing) == 1 && (!pickup || w.Heard(pickup) == 1);
}
// The whip lasts the swing's 24 steps and is gone after it.
bool WhipKills(Playtest& t, Watch& w, std::string& m) {
    const bool swung = Swung(w, m, "whip.wav", nullptr);
    if (t.CountType(TYPE_WHIP) > 0) w.count = w.step;
    m += Format(", whip held until step %.0f", w.count);
    return swung && w.count >= 23 && w.count <= 25;
}
bool SlashKills(Playtest&, Watch& w, std::string& m) {
    return Swung(w, m, "crysknife.wav", nullptr);
}
bool MacheteKills(Playtest&, Watch& w, std::string& m) {
    return Swung(w, m, "knifeattack.wav", "knifepickup.wav");
}
bool MattockKills(Playtest&, Watch& w, std::string& m) {
    return Swung(w, m, "knifeattack.wav", "pickup.wav");
}
// A gun stays in the hands when it fires: the shot, its sound and the kick
// that pushes the holder back from the firing side are what a thrown gun
// never gives. The push is the recoil (held to the body's top speed) less
// what the step's friction took.
bool Fired(Playtest& t, Watch& w, std::string& m, int32_t shot, const char* sound, float recoil) {
    EntityPlayer* p = t.Player();
    recoil = std::min(recoil, p->maxSpeedX);
    const EntityActive* gun = w.target[2];
    if (gun && p->heldItem == gun) w.seen = 1;
    if (w.seen && !(gun && p->heldItem == gun)) w.mark = 1;  // it left the hands
    w.count = std::max(w.count, t.CountType(shot));
    w.low = std::min(w.low, p->velocityX);
    m = Format("held %.0f, let go %.0f, shots %.0f, kick %.3f, ", w.seen, w.mark, w.count, -w.low) + sound +
        " " + std::to_string(w.Heard(sound));
    return w.seen && !w.mark && w.count > 0 && w.Heard(sound) > 0 && -w.low >= recoil * 0.8f &&
           -w.low <= recoil + 1e-4f;
}
// The caveman is hurt or killed by what the gun fired.
bool Hurt(Watch& w, std::string& m) {
    m += ", caveman hp " + std::to_string(w.value) + " -> " + Hp(w.target[0]);
    return !w.target[0] || w.target[0]->hitPoints < w.value;
}
// Six pellets and a blast a shot, a push of 0.2. The pellets spread: each
// flies forward at 0.2 to 0.4 a step (the holder stood still when he fired)
// and rises or sinks at most 0.025, no two of a shot alike in both. Four
// shots give 24 pellets, enough that the spread is seen to fill its range.
bool ShotgunHits(Playtest& t, Watch& w, std::string& m) {
    const bool fired = Fired(t, w, m, TYPE_BULLET, "shotgun.wav", 0.2f);
    if (t.CountType(TYPE_SHOTGUN_BLAST)) w.level = 1;
    EntityList& list = *t.game().entityList;
    // The pellets in the world now; one not there a step ago is new, and its
    // step and velocity are kept (a freed pellet's place may be reused).
    std::map<const Entity*, std::pair<float, float>> now;
    for (int32_t i = 0; i < list.count; ++i) {
        const auto* e = static_cast<const EntityActive*>(list.entities[i]);
        if (!e || e->type != TYPE_BULLET) continue;
        now[e] = {e->velocityX, e->velocityY};
        if (!w.launched.count(e))
            w.figures.insert(w.figures.end(), {static_cast<float>(w.step), e->velocityX, e->velocityY});
    }
    w.launched = now;
    const auto& p = w.figures;
    const size_t pellets = p.size() / 3;
    float slowest = 9.0f, fastest = -9.0f, highest = -9.0f, lowest = 9.0f;
    for (size_t a = 0; a + 2 < p.size(); a += 3) {
        slowest = std::min(slowest, p[a + 1]);
        fastest = std::max(fastest, p[a + 1]);
        highest = std::max(highest, p[a + 2]);
        lowest = std::min(lowest, p[a + 2]);
    }
    // Pellets of one shot share the step they were first seen at: six of
    // them, no two alike in both.
    bool alike = false, sixEach = true;
    for (size_t a = 0; a + 2 < p.size(); a += 3) {
        int shot = 0;
        for (size_t b = 0; b + 2 < p.size(); b += 3) {
            if (p[b] != p[a]) continue;
            ++shot;
            alike = alike || (b > a && p[a + 1] == p[b + 1] && p[a + 2] == p[b + 2]);
        }
        sixEach = sixEach && shot == 6;
    }
    m += Format(", blast %.0f, pellets %.0f, %.3f to %.3f forward", w.level, static_cast<double>(pellets),
                slowest, fastest) +
         Format(", %.4f to %.4f up or down", lowest, highest) + (alike ? ", two alike" : "");
    constexpr float kEps = 1e-4f;
    // 24 draws of the 21 steps each way reach past the middle half of the
    // range on both sides (all inside it: about one seed in 170).
    return fired && Hurt(w, m) && sixEach && w.level > 0 && w.Heard("shotgun.wav") == 4 && pellets == 24 &&
           slowest >= 0.2f - kEps && slowest < 0.245f && fastest <= 0.4f + kEps && fastest > 0.355f &&
           lowest >= -0.025f - kEps && lowest < -0.013f && highest <= 0.025f + kEps && highest > 0.013f &&
           !alike;
}
bool FreezeRayFreezes(Playtest& t, Watch& w, std::string& m) {
    const bool fired = Fired(t, w, m, TYPE_FREEZE_SHOT, "freezeray.wav", 0.2f);
    const EntityActive* c = w.target[0];
    if (c && c->frozenTimer > 0) w.far = std::max(w.far, static_cast<float>(c->frozenTimer));
    m += Format(", caveman frozen for %.0f steps at most, frozen.wav %.0f", w.far, w.Heard("frozen.wav"));
    // Encased for 120 steps (seen after the step that froze it took its
    // first), with the freezing sound once.
    return fired && w.far >= 119 && w.far <= 120 && w.Heard("frozen.wav") == 1;
}
// The laser's kick is the hardest: 0.6 back, as much as the top speed allows.
bool LaserHits(Playtest& t, Watch& w, std::string& m) {
    return Fired(t, w, m, TYPE_LASER_SHOT, "lasergun.wav", 0.6f) && Hurt(w, m);
}
// A web lies over the caveman and holds it.
bool WebGunWebs(Playtest& t, Watch& w, std::string& m) {
    const bool fired = Fired(t, w, m, TYPE_WEB_SHOT, "webshot.wav", 0.15f);
    const EntityActive* c = w.target[0];
    EntityList& list = *t.game().entityList;
    int webs = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        const Entity* e = list.entities[i];
        if (e && c && e->type == TYPE_WEB && std::fabs(e->x - c->x) < 1.0f && std::fabs(e->y - c->y) < 1.0f)
            ++webs;
    }
    if (webs) w.far = 1;
    m += Format(", webs on the caveman %.0f", webs);
    return fired && w.far > 0;
}
// The camera's flash (3 by 2, two tiles ahead) stuns a body for 75 steps.
bool CameraStuns(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const EntityActive* camera = w.target[2];
    const EntityActive* c = w.target[0];
    if (camera && p->heldItem == camera) w.seen = 1;
    if (w.seen && !(camera && p->heldItem == camera)) w.mark = 1;
    if (c && c->stunned) w.far = std::max(w.far, static_cast<float>(c->stunTimer));
    m = Format("held %.0f, let go %.0f, camera.wav %.0f, caveman stunned for %.0f steps at most", w.seen,
               w.mark, w.Heard("camera.wav"), w.far);
    return w.seen && !w.mark && w.Heard("camera.wav") == 1 && w.far >= 70 && w.far <= 75;
}
// The sceptre's homing shot seeks the caveman out.
bool SceptreHits(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const EntityActive* sceptre = w.target[2];
    if (sceptre && p->heldItem == sceptre) w.seen = 1;
    if (w.seen && !(sceptre && p->heldItem == sceptre)) w.mark = 1;
    w.count = std::max(w.count, t.CountType(TYPE_HOMING_SHOT));
    m = Format("held %.0f, let go %.0f, homing shots %.0f, homing2.wav %.0f", w.seen, w.mark, w.count,
               w.Heard("homing2.wav"));
    return w.seen && !w.mark && w.count == 1 && w.Heard("homing2.wav") == 1 && Hurt(w, m);
}
// Thrown out, back in the hands.
bool BoomerangBack(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* b = w.target[2];
    EntityPlayer* p = t.Player();
    if (b && p && b->holder != p) w.far = std::max(w.far, std::fabs(b->x - p->x));
    m = Format("flew %.2f tiles out, boomerang_loop.wav %.0f, ", w.far, w.Heard("boomerang_loop.wav")) +
        (b && p && p->heldItem == b ? "caught" : "not caught");
    return w.far >= 3.0f && b && p->heldItem == b && w.Heard("boomerang_loop.wav") >= 1;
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
// The bomb's fuse: thrown with "throw_item.wav", it ticks from its 41st step
// and goes off in the step its fuse reaches 150.
bool Fuse(Playtest& t, Watch& w, std::string& m) {
    if (!w.seen) {
        EntityList& list = *t.game().entityList;
        for (int32_t i = 0; i < list.count && !w.target[1]; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_BOMB)
                w.target[1] = static_cast<EntityActive*>(list.entities[i]);
        if (w.target[1]) {
            w.seen = 1;
            w.mark = w.step;
        }
    } else if (!w.target[1] && w.value == 0) {
        w.value = w.step - w.mark;  // the steps it was in the world
    }
    m += Format(", bomb lived %.0f steps, throw_item.wav %.0f, bomb_timer.wav %.0f, kaboom.wav %.0f", w.value,
                w.Heard("throw_item.wav"), w.Heard("bomb_timer.wav"), w.Heard("kaboom.wav"));
    return w.value >= 149 && w.value <= 150 && w.Heard("throw_item.wav") == 1 &&
           w.Heard("bomb_timer.wav") >= 1 && w.Heard("kaboom.wav") == 1;
}
bool RockAheadBroken(Playtest& t, Watch& w, std::string& m) {
    const bool blasted = Blasted(t, kRockAhead, m);
    return Fuse(t, w, m) && blasted;
}
bool FloorBroken(Playtest& t, Watch& w, std::string& m) {
    const bool blasted = Blasted(t, kRockFloor, m);
    return Fuse(t, w, m) && blasted;
}
bool WallBroken(Playtest& t, Watch& w, std::string& m) {
    const bool blasted = Blasted(t, kRockBeside, m);
    return Fuse(t, w, m) && blasted;
}
// The mattock strikes the block beside the player on the tenth step before
// the swing ends: the block is dug out, "boulderhit.wav", one dig fewer left.
bool MattockDigs(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const EntityActive* mattock = w.target[2];
    if (mattock && p->heldItem == mattock && !w.seen) {
        w.seen = 1;
        w.value = mattock->counterA;
    }
    const bool dug = !t.TileAt(w.startX + 1.0f, w.startY);
    const int left = mattock ? mattock->counterA : -1;
    m = Format("digs left %.0f -> %.0f, boulderhit.wav %.0f, the block beside ", w.value, left,
               w.Heard("boulderhit.wav")) +
        (dug ? "dug out" : "still there");
    return w.seen && dug && left == w.value - 1 && w.Heard("boulderhit.wav") == 1 && p->heldItem == mattock;
}
// Up a rope of its own.
bool ClimbedRope(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->climbing) w.peak = std::max(w.peak, p->y - w.startY);
    m = Format("climbed %.2f tiles up the rope, ropetoss.wav %.0f", std::max(w.peak, 0.0f),
               w.Heard("ropetoss.wav"));
    return w.peak >= 3.0f && w.Heard("ropetoss.wav") == 1 && t.Record().ropes == 3;
}
bool ClimbedLadder(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->climbing) w.seen = 1;
    w.peak = std::max(w.peak, p->y - w.startY);
    m = Format("climbing seen %.0f, rose %.2f tiles, grab.wav %.0f", w.seen, w.peak, w.Heard("grab.wav"));
    return w.seen && w.peak >= 4.0f && w.Heard("grab.wav") >= 1;
}
// Hangs from the corner of the step, placed beside its top block: 0.13
// above that block's centre (its top less 0.37) and 0.33 out from its side,
// with "grab.wav".
bool GrabbedLedge(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->hanging && !w.seen) {
        w.seen = 1;
        w.peak = p->y - w.startY;
        w.far = p->x;
    }
    const ascii_level::Marker corner =
        ascii_level::CellCentre(Playtest::kMapColumn + 15, Playtest::kMapRow + 5);
    m = w.seen
            ? Format("hung %.2f above the floor, %.2f from the step's side", w.peak, corner.x - 0.5f - w.far)
            : "never hung";
    m += Format(", grab.wav %.0f", w.Heard("grab.wav"));
    return w.seen > 0 && std::fabs(w.peak - 1.13f) < 0.01f &&
           std::fabs(corner.x - 0.5f - w.far - 0.33f) < 0.01f && w.Heard("grab.wav") == 1;
}
// Clings to a flat wall (no corner in reach).
bool ClungToWall(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (p->hanging && !w.seen) {
        w.seen = 1;
        w.peak = p->y - w.startY;
    }
    m = (t.Record().climbingGloves ? std::string("gloves owned, ") : std::string("no gloves, ")) +
        (w.seen ? Format("clung to the wall %.2f above the floor", w.peak) : "never clung") +
        Format(", collect.wav %.0f", w.Heard("collect.wav"));
    return w.seen && w.peak > 1.0f && w.Heard("collect.wav") == 1;
}
// A held jump starts at the jump speed 0.142 times 1.2, times 1.25 more
// with spring shoes, with "jump.wav".
bool JumpPeak(Playtest& t, Watch& w, std::string& m, float at_least, float start) {
    EntityPlayer* p = t.Player();
    w.peak = std::max(w.peak, p->y - w.startY);
    w.far = std::max(w.far, p->velocityY);
    m = Format("peak %.2f tiles, top speed %.4f, jump.wav %.0f", w.peak, w.far, w.Heard("jump.wav"));
    return w.peak >= at_least && std::fabs(w.far - start) < 1e-4f && w.Heard("jump.wav") == 1;
}
bool PlainJump(Playtest& t, Watch& w, std::string& m) {
    return JumpPeak(t, w, m, 1.5f, 0.1704f);
}
bool SpringJump(Playtest& t, Watch& w, std::string& m) {
    return JumpPeak(t, w, m, 2.2f, 0.213f) && t.Record().springShoes;
}
// Jump, then jump again in the air and hold it: the jetpack lifts at 0.1 a
// step (0.09 once the step's gravity took its 0.01) for 100 steps of fuel
// and no more, pressed against the ceiling at the end; landed, it is full
// again and lifts the next flight too.
bool JetpackFlight(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    const EntityActive* jetpack = p->backItem && p->backItem->type == TYPE_JETPACK ? p->backItem : nullptr;
    const auto* flame = jetpack ? static_cast<const EntityItem*>(jetpack)->partner : nullptr;
    const bool firing = flame && !flame->hidden;
    if (firing) {
        w.far = std::max(w.far, p->velocityY);
        w.low = std::min(w.low, p->velocityY);
        ++w.count;
    }
    // The flame's loop voice, read from the mixer: it plays while the flame
    // burns and is stopped once the flame goes out.
    if (firing) {
        if (jetpack->loopChannel.IsPlaying()) w.voice = jetpack->loopChannel;
    } else if (w.voice) {
        if (w.voice.IsPlaying())
            ++w.voiceLeft;
        else
            ++w.voiceStops;
        w.voice = platform::Channel{};
    }
    if (jetpack) w.value = std::max(w.value, jetpack->value);
    // A flight ends on the ground: the fuel used then is 0 again.
    if (jetpack && p->onGround && w.count > 0 && w.mark == 0) {
        w.mark = w.count;
        w.level = static_cast<float>(jetpack->value);
    }
    w.peak = std::max(w.peak, p->y - w.startY);
    m = Format("thrust steps %.0f (first flight %.0f), lift %.4f to %.4f a step, ", w.count, w.mark, w.low,
               w.far) +
        Format("most fuel used %.0f, used after landing %.0f, peak %.2f tiles", w.value, w.level, w.peak) +
        Format(", jetpack_loop.wav %.0f, loop stopped with the flame %.0f, left playing %.0f",
               w.Heard("jetpack_loop.wav"), w.voiceStops, w.voiceLeft);
    // The flame's loop starts with each flight's thrust: twice; the first
    // flight's flame went out when the fuel ran out, and its loop with it.
    return jetpack && w.mark == 100 && w.count > 100 && w.value == 100 && w.level == 0.0f &&
           std::fabs(w.far - 0.09f) < 1e-4f && w.peak > 4.0f && w.Heard("jetpack_loop.wav") == 2 &&
           w.voiceStops >= 1 && w.voiceLeft == 0;
}
// Gear walked over is collected with "collect.wav".
bool SpectaclesLight(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    m = Format("light radius %.2f -> %.2f, collect.wav %.0f", w.value / 100.0, p->lightRadius,
               w.Heard("collect.wav"));
    return t.Record().spectacles && std::fabs(p->lightRadius - 5.0f) < 1e-4f && w.Heard("collect.wav") == 1;
}
bool CompassArrow(Playtest& t, Watch& w, std::string& m) {
    const float blend = t.ui().exitMarkerBlend;
    m = Format("compass %.0f, exit arrow blend %.2f, collect.wav %.0f", t.Record().compass, blend,
               w.Heard("collect.wav"));
    return t.Record().compass && blend > 0.5f && w.Heard("collect.wav") == 1;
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
    m = Format("open-cape sinking steps %.0f, fastest sink %.4f a step, cape.wav %.0f", w.count, w.far,
               w.Heard("cape.wav"));
    return w.count >= 20 && w.far <= 0.0301f && w.Heard("cape.wav") == 1;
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
    // Under the canopy the body only ever sinks once it has opened (with a
    // lift of 0.15); what rises after that is the hop it gives as it folds.
    if (w.low < 0.0f) w.far = std::max(w.far, p->velocityY);
    if (worn && !p->onGround) w.low = std::min(w.low, p->velocityY);
    m = Format("canopy %.0f, fastest fall under it %.4f, landing hop %.4f, hp %.0f", w.seen,
               w.seen ? w.low : 0.0f, w.far, p->hitPoints) +
        Format(", landed %.0f", p->onGround);
    m += Format(", chute.wav %.0f", w.Heard("chute.wav"));
    return w.seen && w.low >= -0.0201f && w.far >= 0.06f && w.far <= 0.0801f && p->hitPoints == 4 &&
           p->onGround && w.Heard("chute.wav") == 1;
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
    // Brought back to the entrance, four heartbeats give back four hit points,
    // and the ankh breaks.
    const float away = p ? std::fabs(p->x - t.game().level->entranceX) : 99.0f;
    m = Format("died %.0f, revival %.0f, hp now %.0f, ankh %.0f", w.seen, w.count, p ? p->hitPoints : -1,
               t.Record().ankh) +
        Format(", heartbeats %.0f, ankhbreak.wav %.0f, %.2f across from the entrance",
               w.Heard("heartbeat.wav"), w.Heard("ankhbreak.wav"), away);
    return w.seen && p && p->hitPoints == 4 && !t.Record().ankh && t.game().subState != SUB_ANKH_REVIVAL &&
           w.Heard("heartbeat.wav") == 4 && w.Heard("ankhbreak.wav") == 1 && away < 0.5f;
}
// Ten jumps, to and fro by the stick: each lands on a cell 4 to 8 tiles off,
// and the far ones come up too.
bool Teleported(Playtest& t, Watch& w, std::string& m) {
    EntityPlayer* p = t.Player();
    if (w.step > 1 && std::fabs(p->x - w.peak) > 2.0f)
        w.figures.push_back(std::fabs(std::round(p->x) - std::round(w.peak)));
    w.peak = p->x;  // where it stood after the step before
    float least = 99.0f, most = 0.0f;
    for (float d : w.figures) {
        least = std::min(least, d);
        most = std::max(most, d);
    }
    m = Format("jumps %.0f, %.0f to %.0f tiles, teleport.wav %.0f", static_cast<double>(w.figures.size()),
               w.figures.empty() ? 0 : least, most, w.Heard("teleport.wav"));
    return w.figures.size() == 10 && least >= 4.0f && most <= 8.0f && most >= 7.0f &&
           w.Heard("teleport.wav") == 10 && p->heldItem == w.target[2];
}
// Walked in under the sign (the bells ring), picked up the money on the way
// and bought the shoes with it: "chaching.wav", the price taken from what
// the run earned, and the shoes are the player's (they leave the shelf for
// the record, as a pickup does).
bool Bought(Playtest& t, Watch& w, std::string& m) {
    const EntityActive* goods = w.target[2];
    EntityPlayer* p = t.Player();
    if (p->onShopThreshold) w.seen = 1;
    if (p->insideShop) w.mark = 1;
    const int32_t earned = t.Record().runMoney;
    m = Format("under the sign %.0f, inside %.0f, shop_bells.wav %.0f, earned %.0f, ", w.seen, w.mark,
               w.Heard("shop_bells.wav"), earned) +
        Format("money %.0f (price %.0f), chaching.wav %.0f, spike shoes owned %.0f", t.game().money, w.value,
               w.Heard("chaching.wav"), t.Record().spikeShoes) +
        (goods ? ", still on the shelf" : "");
    return !goods && w.seen && w.mark && w.Heard("shop_bells.wav") == 1 && earned == 10000 &&
           t.Record().spikeShoes && t.game().money == earned - w.value && w.Heard("chaching.wav") == 1;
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
    m = (Holding(t, w.target[2]) ? "rock in the hands" : "hands empty") +
        Format(", pickup.wav %.0f", w.Heard("pickup.wav"));
    return Holding(t, w.target[2]) && w.Heard("pickup.wav") == 1;
}
// Picked up, then thrown (far, with "throw_item.wav") or dropped at the
// feet (the gentle drop of a ducking player: "item_drop.wav" and no throw
// sound).
bool Flew(Playtest& t, EntityActive* e, Watch& w, std::string& m, float least, float most, bool dropped) {
    EntityPlayer* p = t.Player();
    if (Holding(t, e)) w.seen = 1;
    if (w.seen && e && !Holding(t, e)) w.far = std::max(w.far, std::fabs(e->x - p->x));
    const bool resting = e && e->onGround && !Holding(t, e);
    m = Format("held %.0f, then %.2f tiles from the player", w.seen, w.far) + (resting ? ", resting" : "") +
        Format(", throw_item.wav %.0f, item_drop.wav %.0f", w.Heard("throw_item.wav"),
               w.Heard("item_drop.wav"));
    const bool sounds = dropped ? w.Heard("item_drop.wav") == 1 && w.Heard("throw_item.wav") == 0
                                : w.Heard("throw_item.wav") == 1 && w.Heard("item_drop.wav") == 0;
    return w.seen && resting && w.far >= least && w.far <= most && sounds;
}
bool ThrownFar(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[2], w, m, 3.0f, 99.0f, false);
}
bool DroppedNear(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[2], w, m, 0.0f, 1.2f, true);
}
bool BodyPickedUp(Playtest& t, Watch& w, std::string& m) {
    m = Holding(t, w.target[0]) ? "caveman in the hands" : "hands empty";
    return Holding(t, w.target[0]);
}
bool BodyThrown(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[0], w, m, 3.0f, 99.0f, false);
}
bool BodyDropped(Playtest& t, Watch& w, std::string& m) {
    return Flew(t, w.target[0], w, m, 0.0f, 1.2f, true);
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
    {"WhipFront",              &kPlaytestRoom,        0,  0,  WhipSnakes,            "W .*30",                     WhipKills},
    {"CrysknifeFront",         &kPlaytestRoom,        0,  0,  WithCrysknife,         ".*3 W .*30",                 SlashKills},
    {"MacheteFront",           &kPlaytestRoom,        0,  0,  WithMachete,           "D*3 DW .*3 W .*30",          MacheteKills},
    {"MattockFront",           &kPlaytestRoom,        0,  0,  WithMattock,           "D*3 DW .*3 W .*30",          MattockKills},
    {"MattockDigs",            &kRockBeside,  0,  0,  MattockAlone,          "D*3 DW .*3 W .*30",          MattockDigs},
    {"ShotgunHits",            &kPlaytestRoom,        0,  0,  WithShotgun,           "D*3 DW .*3 W .*55 W .*55 W .*55 W .*40", ShotgunHits},
    {"FreezeRayFreezes",       &kPlaytestRoom,        0,  0,  WithFreezeRay,         "D*3 DW .*3 W .*40",          FreezeRayFreezes},
    {"LaserHits",              &kPlaytestRoom,        0,  0,  WithLaser,             "D*3 DW .*3 W .*40",          LaserHits},
    {"WebGunWebs",             &kPlaytestRoom,        0,  0,  WithWebGun,            "D*3 DW .*3 W .*40",          WebGunWebs},
    {"CameraStuns",            &kPlaytestRoom,        0,  0,  WithCamera,            "D*3 DW .*3 W .*10",          CameraStuns},
    {"SceptreHits",            &kPlaytestRoom,        0,  0,  WithSceptre,           "D*3 DW .*3 W .*120",         SceptreHits},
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
    {"Jetpack",                &kPlaytestRoom,        0,  0,  WithJetpack,           "D*3 DW .*3 J*10 . J*120 .*60 J*10 . J*20", JetpackFlight},
    {"Shield",                 &kTrap,        0,  0,  WithShield,            "D*3 DW .*3 L*40 .*60",       ShieldBlocks},
    {"Ankh",                   &kBunker,      0,  0,  WithAnkh,              ".*3 D*3 DB D*200 .*600",     AnkhRevives},
    {"Teleporter",             &kWideRoom,    0,  0,  WithTeleporter,        "D*3 DW .*3 rW .*5 lW .*5 rW .*5 lW .*5 rW .*5 lW .*5 rW .*5 lW .*5 rW .*5 lW .*5", Teleported},
    {"ShopPurchase",           nullptr,       2,  1,  OutsideTheShop,        "L*90 .*20 P .*10",           Bought},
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
    watch.listener.Reset(game().soundSystem);
    std::string measured;
    const bool held = PlayRow(row.name, row.script, measured, [&](int n) {
        watch.step = n;
        for (const HeardSounds::Played& played : watch.listener.Counted(game().soundSystem))
            watch.heard[played.name] += played.times;
        for (EntityActive*& e : watch.target)
            if (e && !Alive(e)) e = nullptr;
        Trace(*this, watch, static_cast<size_t>(n));
        return row.effect(*this, watch, measured);
    });
    if (std::getenv("PLAYTEST_TRACE"))
        for (const auto& [name, times] : watch.heard) std::printf("  heard %s x%d\n", name.c_str(), times);
    EXPECT_TRUE(held) << row.name << ": " << measured;
}

INSTANTIATE_TEST_SUITE_P(Playtest, PlaytestTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
