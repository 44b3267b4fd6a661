// Plays a whole adventure through the real pad path, as a player who finds
// every exit at once would: each level's exit taken as soon as the player can
// move (set down on its door, then the door button; knocked off it, he is set
// on it again), each room between levels left once its tally has counted, the
// ending's dialogue and credits pressed through. The bosses that keep the last
// doors shut are fought with the pad: Olmec lured down into the lava (its
// first slam let fall only where its pit will leave the player a strip, clear
// of the block under the floor exit; the
// player waits in the strip its pit leaves beside it, so that each hop brings
// it down over its own pit, one row deeper each time; over the last floor he
// climbs a rope thrown up from the strip before it slams; what its slams let
// out of the rock is whipped as it comes), King Yama with a
// shotgun the player picks up on the ledge beside the head, out of his
// hands' reach, and fires at the head (and at whatever comes at him there). On the hell road the player
// carries the book of the dead, which keeps level 16's floor exit open, and leaves by it. One call per step,
// before the step. A player who dies ends the run: its game over is pressed through into the camp's loading
// (`over`); with `Route::revive` the health is topped up every step instead, and the run is no win.
//
// A special road leaves the main road at a special level's own entrance and
// ends once the level after the special one is reached: the black market and
// the haunted castle by their hidden exits in the jungle, opened with a bomb
// dropped beside the block that hides them; the mothership by the door in the
// ice of level 12; the city of gold by level 14's closed door, opened with
// the sceptre in hand (the hedjet worn); the worm by a damsel thrown onto its
// tongue and the worm's mouth it then opens under the player; the yeti cave,
// which has no door of its own, by the main exits until an ice level rolls it.
// Each shortcut the road takes besides the main road's is named in
// `shortcuts` as it is taken. On every road, whatever stands visible on a
// level drawn from a sheet the level's texture groups did not load is named
// in `untextured`.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"

class EntityActive;
class EntityFloor;
class EntityPlayer;
class Game;
class Level;

namespace whole_run {

enum class Special { None, Worm, Castle, Market, Mothership, Gold, Yeti };

// Sets the player down at a point, off any rope or ladder and at rest: the
// pilots' way onto a door or a stand they have found.
void SetDown(EntityPlayer& hero, float x, float y);

struct SpecialName {
    Special special;
    const char* name;
};
inline constexpr SpecialName kSpecialNames[] = {
    {Special::Worm, "worm"},     {Special::Castle, "castle"},
    {Special::Market, "market"}, {Special::Mothership, "mothership"},
    {Special::Gold, "gold"},     {Special::Yeti, "yeti"}};
inline const char* NameOf(Special special) {
    for (const SpecialName& entry : kSpecialNames)
        if (entry.special == special) return entry.name;
    return "none";
}

struct Route {
    bool hell = false;                // through level 16's floor exit and hell to level 20's door
    Special special = Special::None;  // leave the main road for this special level
    // Health topped up every step: the fights' mechanics without their
    // blows (a run that would have died is then no win; the tool says so).
    bool revive = false;
};
class Pilot {
public:
    Pilot(platform::PadState& pad, Route route) : pad(pad), route(route) {}

    // Steps spent on each boss's level until its door opened (0: not met).
    int olmecSteps = 0, yamaSteps = 0;
    int shotsFired = 0;
    // The step at which each state was first reached.
    std::map<int32_t, int> firstSteps;

    // A special road: the level whose entrance was used, the special level
    // and the one after it (0: not reached), and what was done on the way.
    int entranceLevel = 0, specialLevel = 0, afterLevel = 0;
    bool done = false;  // the level after the special one is being played
    // A run that dies: the level and step of the death (0: alive), the
    // game over's step and cause, and whether it was pressed through (the
    // run is then over, on its way to the camp).
    int deathLevel = 0, deathStep = 0, gameOverStep = 0;
    int32_t deathCause = 0;
    bool over = false;
    int replans = 0;   // times the player was knocked off an exit and set back on it
    int revivals = 0;  // steps on which a revived run's health was topped up
    struct Passed {
        int32_t state, level, step;
    };
    std::vector<Passed> road;  // every change of state and level
    std::vector<std::string> shortcuts;
    Special Destination() const { return route.special; }
    // What was seen drawn with a sheet whose file was never loaded (its level,
    // the entity type and the file).
    std::set<std::string> untextured;

    void BeforeStep(Game& g);

private:
    static constexpr int16_t kFull = 32767;
    static constexpr int16_t kTurn = 21000;  // a press that turns him and barely moves him

    static EntityFloor* DoorAt(Level& level, float x, float y);
    static EntityActive* Find(Game& g, int32_t type, int nth = 0);
    // A fresh press needs a step up first.
    void Tap(bool platform::PadState::*button, const platform::PadState& last);
    void Walk(float dx, bool run = false);

    void Play(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last);

    // Set down on the door, then the door button once on the ground; a
    // player knocked off it walks back. Without `wait` it is taken at once,
    // whatever stands by it.
    void TakeTheDoor(EntityPlayer& hero, float x, float y, const platform::PadState& last, bool wait = true);

    // Olmec hops after the nearest player and hovers over him when he is
    // lower and within two tiles, then slams the row under it away. Its pit is
    // wider than it is: the player waits in the spare strip beside it, so that
    // it rises, comes within reach over its own pit and slams it one row
    // deeper, the player's strip with it, until the last row gives way over
    // the lava.
    void FightOlmec(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last);
    static bool LastFloorUnder(const Level& level, const EntityPlayer& hero);
    bool WhipWhatComes(Game& g, EntityPlayer& hero, const platform::PadState& last,
                       const EntityActive& olmec);
    // Before its first slam of the fight: kept hopping toward him until it
    // rests on the floor where its pit will leave him room; false once the
    // pit's routine takes over.
    bool LureOlmec(const Level& level, const EntityPlayer& hero, const EntityActive& olmec);
    static constexpr float kArenaFloor = 75.5f;  // the top of level 16's floor
    static constexpr float kArenaLeft = 4.5f;    // the leftmost place to wait on it
    // Presses toward a point so that he comes to rest on it, braking
    // against his own speed.
    void StopAt(const EntityPlayer& hero, float x);
    static bool OverTheLiquid(const Level& level, const EntityPlayer& hero, float from = 0.5f);

    // King Yama: a shotgun picked up on the ledge level with the head, and
    // the head shot from there, in the wall and once it has left it.
    void FightYama(Game& g, EntityPlayer& hero, const platform::PadState& last);

    // What would reach a player set down at (x, y) soon: a creature beside
    // it, a spikeball's swing, a bomb or mine about to go off, and for a
    // spot he stays on a while (`stay`) a tiki trap beside it; `near`: only
    // a creature on the spot itself. Null if nothing.
    static const char* DangerAt(const Game& g, float x, float y, bool stay, bool near = false);
    // True while the door at (x, y) is waited for (for a while at most, and
    // not by a player beside it already): he is set down on it once nothing
    // is about to reach it.
    bool WaitForTheDoor(EntityPlayer& hero, float x, float y);
    // True while a tiki spike about to thrust reaches where he stands: he
    // runs out of its reach (it thrusts 0.8 from its trap into the next
    // cell), whatever he was doing there.
    bool DodgeTheSpike(const EntityPlayer& hero, const platform::PadState& last);
    // A floor a few tiles from the door at (x, y) to wait on, safe from what
    // is about to reach it.
    bool FindWaitSpot(float x, float y, float& sx, float& sy) const;

    // --- The special roads ---

    // Every visible entity and decoration drawn from a sheet that the level's
    // texture groups did not load (it would draw as a dark square).
    void LookForUnloadedSheets(const Game& g);

    void Shortcut(const std::string& what);
    bool InTheSpecialLevel(const Game& g) const;
    static int CountOf(const Game& g, int32_t type);
    static int TilesOf(const Level& level, int32_t type);
    // The level as it is entered: its special bytes, and the set pieces and
    // area blocks the special levels are built of.
    void ArriveOnLevel(const Game& g);

    // Where this level's entrance to the special level stands, if it has one.
    bool FindTheEntrance(Game& g, Level& level);

    // True while this step is the special entrance's.
    bool TakeTheSpecialEntrance(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last);
    static bool Open(const Level& level, float x, float y);
    static bool Floor(const Level& level, float x, float y);

    // A bomb dropped beside the block, or over it where it lies buried (the
    // castle's lies under the grave's vault, a few blasts deep), the player
    // walking off before it goes up; the door the blast leaves is then taken.
    void OpenWithBomb(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last);

    // Down and the whip button over the thing at his feet, until it is in
    // his hands (the next stage) or the try is given up.
    void PickUp(const EntityPlayer& hero, int32_t type, const platform::PadState& last);

    // The hedjet worn and the sceptre picked up on level 14's closed door:
    // the door opens, and is taken.
    void OpenWithSceptre(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last);

    // A damsel thrown onto the worm's tongue wakes the worm; the player waits
    // under the tongue and jumps into the worm's mouth as it opens (it comes
    // up where the tongue hung, and eats the tongue).
    void FeedTheWorm(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last);

    platform::PadState& pad;
    Route route;
    const Game* game = nullptr;  // the game of this step
    int doorWait = 0;            // steps this level's doors were waited for
    bool doorWaiting = false;
    int waitHealth = 0;  // his health as the door's wait began
    int waitMoves = 0;   // times he was set down elsewhere to wait
    bool dodging = false;
    int steps = 0;
    int32_t levelOn = -1;
    int levelSteps = 0;
    int phase = 0;
    float arenaX = 0.0f, arenaY = 0.0f;  // King Yama's head column and the height the player stands at
    float yamaStandX = 0.0f;             // the ledge beside the head the player shoots from
    bool roped = false;                  // a rope thrown for Olmec's last slam, and its column
    float ropeX = 0.0f;
    float stripX = 0.0f;  // where the player waits beside Olmec in its pit
    int olmecStage = 0;   // 0 luring it, 1 closing in for its first slam, 2 in its pit
    int ticks = 0;
    // The special entrance: -1 none on this level, 0 not looked for yet, then
    // the stage of its routine; where it stands; the side the player keeps to.
    int special = 0, specialTicks = 0, tries = 0;
    float entryX = 0.0f, entryY = 0.0f, away = 1.0f;
    // How the damsel is thrown onto the worm's tongue.
    static constexpr int kThrowPlain = 0, kThrowUp = 1, kThrowJumping = 2;
    int throwKind = kThrowPlain;
    float standX = 0.0f, standY = 0.0f;
    int32_t previousLevel = 0;
    bool described = false;
};

}  // namespace whole_run
