// The whole-run pilot's look around a spot before it is set down there: see
// WholeRunPilot.h.
#include <cmath>
#include <cstdio>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tools/devlib/WholeRunPilot.h"

namespace whole_run {

namespace {

constexpr int32_t kSpikeDrawsBack = 100;                    // a tiki spike's stage from which it draws back
constexpr float kSpikeThrust = 0.8f, kSpikeMargin = 0.15f;  // a tiki spike's thrust past its trap
constexpr float kBallReach = 1.3f;  // the ball's centre from the player's middle where it strikes him
// How long a door is waited for: then only while something stands on it,
// and at last it is taken all the same.
constexpr int kDoorWaitSteps = 200, kDoorWaitLongest = 400;
// A player this near the door is within what waits by it already: he takes it.
constexpr float kAtTheDoor = 2.0f;
// Where he waits instead when the spot he waits on is not safe: this many
// tiles from the door, and moved at most so often a level.
constexpr float kWaitNearest = 3.0f, kWaitFarthest = 6.0f;
constexpr int kWaitMovesMost = 3;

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
        if (Hurts(*e) && dx < reachX && dy > below && dy < (e->noGravity ? aboveFlying : above)) {
            const CatalogueEntry* entry = FindCatalogueEntry(e->type);
            return entry ? entry->name : "a creature";
        }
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

bool Pilot::WaitForTheDoor(EntityPlayer& hero, float x, float y) {
    if (!game || doorWait >= kDoorWaitLongest || std::hypot(hero.x - x, hero.y - y) < kAtTheDoor)
        return false;
    // Waiting is for his own good only while he stands safe: hurt where he
    // waits, or with something about to reach him there, he waits on a
    // floor a few tiles from the door instead (what stands on it may come
    // to him there and leave it), or, with no such floor, takes the door.
    const char* here = doorWaiting ? DangerAt(*game, hero.x, hero.y, false) : nullptr;
    if (doorWaiting && (hero.hitPoints < waitHealth || here)) {
        waitHealth = hero.hitPoints;
        float sx = 0.0f, sy = 0.0f;
        if (waitMoves < kWaitMovesMost && FindWaitSpot(x, y, sx, sy)) {
            ++waitMoves;
            SetDown(hero, sx, sy);
            std::printf(
                "play: set down to wait at (%.2f, %.2f) on level %d at step %d (%s where he waited)\n", sx,
                sy, levelOn, steps - 1, here ? here : "hurt");
        } else {
            std::printf("play: the wait for the door on level %d given up at step %d (%s where he waits)\n",
                        levelOn, steps - 1, here ? here : "hurt");
            doorWait = kDoorWaitLongest;
            doorWaiting = false;
            return false;
        }
    }
    const char* what = DangerAt(*game, x, y, false, doorWait >= kDoorWaitSteps);
    if (!what) {
        if (doorWaiting) std::printf("play: the door is clear at step %d\n", steps - 1);
        doorWaiting = false;
        return false;
    }
    ++doorWait;
    if (!doorWaiting) waitHealth = hero.hitPoints;
    if (!doorWaiting)
        std::printf("play: the door on level %d waited for at step %d (%s by it at (%.2f, %.2f))\n", levelOn,
                    steps - 1, what, x, y);
    doorWaiting = true;
    return true;
}

bool Pilot::FindWaitSpot(float x, float y, float& sx, float& sy) const {
    const Level* level = game ? game->level : nullptr;
    if (!level) return false;
    // The nearest open cell on a floor a few tiles to either side of the
    // door, in its row or a little above or below, with nothing about to
    // reach it.
    float best = 99.0f;
    for (float dy : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f})
        for (float dx = kWaitNearest; dx <= kWaitFarthest; dx += 1.0f)
            for (float side : {-1.0f, 1.0f}) {
                const float cx = std::floor(x + side * dx + 0.5f), cy = std::floor(y + dy + 0.5f);
                const float d = dx + std::fabs(dy);
                if (d >= best || !Open(*level, cx, cy) || !Open(*level, cx, cy + 1.0f) ||
                    !Floor(*level, cx, cy) || DangerAt(*game, cx, cy, false))
                    continue;
                best = d;
                sx = cx;
                sy = cy;
            }
    return best < 99.0f;
}

bool Pilot::DodgeTheSpike(const EntityPlayer& hero, const platform::PadState& last) {
    // The spikes about to thrust at him, and the side each leaves him.
    float away = 0.0f;
    bool both = false;
    for (int32_t i = 0; game && game->entityList && i < game->entityList->count; ++i) {
        const auto* spike = dynamic_cast<const EntityItem*>(game->entityList->entities[i]);
        if (!spike || spike->type != TYPE_TIKI_SPIKE || spike->pendingRemoval || !spike->linkedEntity ||
            spike->stage >= kSpikeDrawsBack || std::fabs(spike->homeY - hero.y) > 0.7f)
            continue;
        // It hurts only thrusting toward him, and its far edge goes no
        // farther than 0.8 past its trap; one a step farther off is met by
        // a step away from another.
        const float dx = hero.x - spike->homeX;
        const bool toward = (dx < 0.0f) == (spike->facingLeft != 0);
        const float reach = kSpikeThrust + spike->hitboxHalfWidth + hero.hitboxHalfWidth + kSpikeMargin;
        if (!toward || std::fabs(dx) >= reach + 1.0f) continue;
        const float side = dx < 0.0f ? -1.0f : 1.0f;
        if (std::fabs(dx) < reach) {
            both = both || (away != 0.0f && away != side);
            away = away == 0.0f ? side : away;
        } else if (away == 0.0f || away == -side) {
            both = true;
        }
    }
    if (away == 0.0f) {
        dodging = false;
        return false;
    }
    if (!dodging)
        std::printf("play: a tiki spike dodged on level %d at step %d%s\n", levelOn, steps - 1,
                    both ? " (by a jump, spikes on both sides)" : "");
    dodging = true;
    if (both) {
        // Between two traps: over the thrust, the jump held.
        pad.a = !hero.onGround || !last.a;
        return true;
    }
    Walk(away, true);
    return true;
}

}  // namespace whole_run
