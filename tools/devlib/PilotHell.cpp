// The whole-run pilot's fight with King Yama on level 20: see WholeRunPilot.h.
#include <algorithm>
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

// The arena's side ledges stand level with the head, one on each side, out
// of the hands' lunge: the nearest cell under open air in the head's row
// less one, looked for outward from the head.
bool FindLedge(const Level& level, float headX, float headY, float side, float& x, float& y) {
    const float row = std::floor(headY + 0.5f) - 1.0f;
    for (float d = 6.0f; d <= 11.0f; d += 1.0f) {
        const float cx = std::floor(headX + side * d + 0.5f);
        if (level.IsSolidAt(cx, row, false) && !level.IsSolidAt(cx, row + 1.0f, true) &&
            !level.IsSolidAt(cx, row + 2.0f, true)) {
            x = cx;
            y = row + 1.0f;
            return true;
        }
    }
    return false;
}

bool KingYamaPart(int32_t type) {
    return type == TYPE_KINGYAMA || type == TYPE_KINGYAMA_HAND;
}

bool Creature(const Entity* e) {
    const auto* m = dynamic_cast<const EntityActive*>(e);
    return m && m->kind == KIND_MONSTER && !m->pendingRemoval && m->hitPoints > 0 && !KingYamaPart(m->type);
}

}  // namespace

void Pilot::FightYama(Game& g, EntityPlayer& hero, const platform::PadState& last) {
    EntityActive* head = Find(g, TYPE_KINGYAMA);
    if (phase == 0) {
        if (!head || !g.level) return;
        arenaX = head->x;
        float leftX = 0.0f, leftY = 0.0f, rightX = 0.0f, rightY = 0.0f;
        const bool left = FindLedge(*g.level, head->x, head->y, -1.0f, leftX, leftY);
        const bool right = FindLedge(*g.level, head->x, head->y, 1.0f, rightX, rightY);
        if (!left && !right) {
            std::printf("play: no ledge beside King Yama's head at (%.2f, %.2f)\n", head->x, head->y);
            phase = 3;
            return;
        }
        // The left one, unless a creature waits by it (a vampire over it)
        // and none by the right one.
        const bool useRight =
            right && (!left || (DangerAt(g, leftX, leftY, true) && !DangerAt(g, rightX, rightY, true)));
        yamaStandX = useRight ? rightX : leftX;
        arenaY = useRight ? rightY : leftY;
        SetDown(hero, yamaStandX, arenaY);
        std::printf("play: set down on the ledge beside King Yama's head at (%.2f, %.2f)\n", hero.x, hero.y);
        if (EntityItem* gun = dynamic_cast<EntityItem*>(g.CreateEntity(hero.x, hero.y, TYPE_SHOTGUN, true)))
            gun->creditedPlayer = 0;
        phase = 2;
        ticks = 0;
        return;
    }
    if (phase != 2 || hero.hitPoints <= 0) return;
    // Knocked off the ledge: set on it again.
    if (hero.onGround && (std::fabs(hero.y - arenaY) > 0.6f || std::fabs(hero.x - yamaStandX) > 2.5f)) {
        ++replans;
        std::printf("play: knocked off King Yama's ledge at step %d (%.2f, %.2f): back on it\n", steps - 1,
                    hero.x, hero.y);
        SetDown(hero, yamaStandX, arenaY);
        return;
    }
    if (!hero.heldItem || hero.heldItem->type != TYPE_SHOTGUN) {
        // Pick it up: down and the whip button over it.
        if (EntityActive* gun = Find(g, TYPE_SHOTGUN)) {
            if (std::fabs(gun->x - hero.x) > 0.3f) {
                Walk(gun->x - hero.x);
            } else {
                pad.thumbY = -kFull;
                if (hero.ducking) Tap(&platform::PadState::x, last);
            }
        }
        return;
    }
    // What comes at him on the ledge first, then the head.
    EntityActive* target = nullptr;
    float best = 3.0f;
    for (int32_t i = 0; g.entityList && i < g.entityList->count; ++i) {
        auto* m = static_cast<EntityActive*>(g.entityList->entities[i]);
        if (!Creature(m)) continue;
        const float dx = std::fabs(m->x - hero.x), dy = m->y - hero.y;
        if (dx < best && std::fabs(dy) < 0.9f) {
            best = dx;
            target = m;
        }
    }
    if (!target) target = head;
    if (!target) return;
    const float dx = target->x - hero.x, dy = target->y - hero.y;
    const bool facing = (dx < 0.0f) == (hero.facingLeft != 0);
    const auto* gun = static_cast<const EntityItem*>(hero.heldItem);
    // The gun kicks him back from the edge: he leans into it until he
    // stands on his spot again.
    const float back = yamaStandX - hero.x;
    if (!facing && std::fabs(dx) > 0.05f) {
        Walk(dx);
    } else if (std::fabs(dy) < 0.9f && gun->cooldown <= 0) {
        Tap(&platform::PadState::x, last);
        if (pad.x) ++shotsFired;
    } else if (dy > 0.9f && dy < 2.2f && gun->cooldown <= 0 && std::fabs(dx) < 8.0f &&
               (hero.onGround || last.a)) {
        // Higher than he stands: the shot at the top of a held jump.
        pad.a = true;
    } else if (hero.onGround && std::fabs(back) > 0.15f && (back > 0.0f) == (dx > 0.0f)) {
        Walk(back);
    } else if (hero.onGround && std::fabs(back) > 0.3f && gun->cooldown < 40) {
        Walk(back);
    }
}

}  // namespace whole_run
