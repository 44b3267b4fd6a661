// The whole-run pilot's look around a spot before it is set down there: see
// WholeRunPilot.h.
#include <cmath>
#include <cstdio>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tools/devlib/WholeRunPilot.h"

namespace whole_run {

namespace {

constexpr int32_t kSpikeDrawsBack = 100;  // a tiki spike's stage from which it draws back
constexpr float kBallReach = 1.3f;        // the ball's centre from the player's middle where it strikes him
// How long a door is waited for: then only while something stands on it,
// and at last it is taken all the same.
constexpr int kDoorWaitSteps = 200, kDoorWaitLongest = 400;
// A player this near the door is within what waits by it already: he takes it.
constexpr float kAtTheDoor = 2.0f;

// A creature whose touch hurts, as the player's touch rules count one (a
// magma man burns stunned or not).
bool Hurts(const EntityActive& m) {
    if (m.kind != KIND_MONSTER || m.pendingRemoval || m.hitPoints <= 0 || m.harmless || m.IsCritter() ||
        m.type == TYPE_SHOPKEEPER || m.type == TYPE_DAMSEL)
        return false;
    return !m.stunned || m.type == TYPE_MAGMAMAN;
}

// Whether the spikeball's ball passes within reach of (x, y) in the next
// `steps` steps, its turn followed as it orbits its centre.
bool BallComes(const EntityItem& ball, float x, float y, int steps) {
    const Entity* centre = ball.partner;
    if (!centre) return false;
    const float radius = std::hypot(ball.x - centre->x, ball.y - centre->y);
    if (std::fabs(std::hypot(x - centre->x, y - centre->y) - radius) > kBallReach) return false;
    const float turn = float(ball.value) * 0.01f;
    float a = std::atan2(ball.y - centre->y, ball.x - centre->x);
    for (int k = 0; k <= steps; ++k, a += turn)
        if (std::hypot(centre->x + radius * std::cos(a) - x, centre->y + radius * std::sin(a) - y) <
            kBallReach)
            return true;
    return false;
}

}  // namespace

const char* Pilot::DangerAt(const Game& g, float x, float y, bool stay, bool near) {
    const Level* level = g.level;
    // A tiki trap in his row beside him thrusts its spike into the cell
    // next to it: a door is left before the thrust comes, a spot he works on is not.
    if (stay && level)
        for (float side : {-1.0f, 1.0f}) {
            const Entity* tile = level->GetTileAt(x + side, y);
            if (tile && tile->type == TYPE_TIKITRAP) return "a tiki trap";
        }
    // A door is left two steps after he is set down on it: what stands on
    // it or runs at it then strikes him, what comes from farther off is too
    // late. A spot he works on is kept clear by more.
    const float reachX = stay ? 2.5f : near ? 0.9f : 1.6f, below = stay ? -1.6f : -1.0f;
    const float above = stay ? 1.6f : 1.2f, aboveFlying = stay ? 3.0f : 2.0f;
    for (int32_t i = 0; g.entityList && i < g.entityList->count; ++i) {
        const auto* e = dynamic_cast<const EntityActive*>(g.entityList->entities[i]);
        if (!e || e->pendingRemoval) continue;
        const float dx = std::fabs(e->x - x), dy = e->y - y;
        if (Hurts(*e) && dx < reachX && dy > below && dy < (e->noGravity ? aboveFlying : above))
            return "a creature";
        // A spike drawing back is gone before the next one can thrust.
        if (e->type == TYPE_TIKI_SPIKE && e->kind == KIND_ITEM &&
            static_cast<const EntityItem&>(*e).stage < kSpikeDrawsBack && dx < 1.6f && std::fabs(dy) < 0.6f)
            return "a tiki trap's spike";
        // A shopkeeper standing on the spot tosses whoever lands on him.
        if (e->type == TYPE_SHOPKEEPER && e->kind == KIND_MONSTER && e->hitPoints > 0 && dx < 0.9f &&
            std::fabs(dy) < 1.0f)
            return "a shopkeeper";
        if (e->type == TYPE_SPIKEBALL && e->kind == KIND_ITEM &&
            BallComes(static_cast<const EntityItem&>(*e), x, y, stay ? 400 : 40))
            return "a spikeball's swing";
        if ((e->type == TYPE_BOMB || e->type == TYPE_MINE) && !e->holder && dx < 2.5f &&
            std::fabs(dy) < 2.5f) {
            const auto& item = static_cast<const EntityItem&>(*e);
            if (e->type == TYPE_BOMB || item.ticks > 0) return "a bomb or a mine";
        }
    }
    return nullptr;
}

bool Pilot::WaitForTheDoor(const EntityPlayer& hero, float x, float y) {
    if (!game || doorWait >= kDoorWaitLongest || std::hypot(hero.x - x, hero.y - y) < kAtTheDoor)
        return false;
    const char* what = DangerAt(*game, x, y, false, doorWait >= kDoorWaitSteps);
    if (!what) {
        if (doorWaiting) std::printf("play: the door is clear at step %d\n", steps - 1);
        doorWaiting = false;
        return false;
    }
    ++doorWait;
    if (!doorWaiting)
        std::printf("play: the door on level %d waited for at step %d (%s by it at (%.2f, %.2f))\n", levelOn,
                    steps - 1, what, x, y);
    doorWaiting = true;
    return true;
}

}  // namespace whole_run
