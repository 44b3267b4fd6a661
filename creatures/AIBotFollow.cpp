// The path follower: turns the planned cells into stick and buttons step by
// step (walk, run, jump gaps, climb, drop, swim) after the pending action has
// had its turn, and the pacing of a bot that holds its place.
#include <cmath>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr int kJump = BUTTON_A;
constexpr int kWhip = BUTTON_X;
constexpr float kArrived = 0.05f;

bool Solid(float x, float y) {
    return gGame->level->IsSolidAt(x, y, true);
}

bool Holds(const EntityActive& e, int32_t type) {
    return e.heldItem && e.heldItem->type == type;
}

}  // namespace

void AIBot::FollowPath() {
    EntityPlayer& me = *owner;
    if (!arena && me.holder) return;

    // The last one standing holds its place where it stands, hangs or climbs.
    if (me.hitPoints > 0 && mode != BOTMODE_HOLD && (me.onGround || me.hanging || me.climbing)) {
        int living = 0;
        for (const PlayerRecord& r : gGame->playerRecords)
            if (r.health > 0) ++living;
        if (living == 1) {
            mode = BOTMODE_HOLD;
            holdTimer = 0;
            holdTurned = 0;
            modeTimer = static_cast<int32_t>(NextRandom() % 41) + 40;
        }
    }
    if (mode == BOTMODE_HOLD) {
        Pace();
        return;
    }
    if (startCell && startCell == goalCell && mode != BOTMODE_WANDER && mode != BOTMODE_FOLLOW) {
        needGoal = 1;
        repathCountdown = 0;
        if (me.climbing) {
            Press(kJump);
            StickY(-kBotStick);
        }
        return;
    }
    if (ExecuteAction()) return;
    Steer();
}

void AIBot::StruggleInWeb() {
    // A spider web lets go only of a body that moves and does not press
    // jump: pressed, the body bobs in the web for good, and a still one (at
    // its path's end, or with its next cell straight above or below) hangs
    // there, since a bot plans again only once it stands, climbs or hangs.
    // The web's hold is known from the last collision pass: this one runs
    // after the thinking.
    if (!owner->wasRiding || !gGame->entityList) return;
    const EntityList& list = *gGame->entityList;
    bool web = false;
    for (int32_t i = 0; i < list.count && !web; ++i) {
        const Entity* e = list.entities[i];
        web = e && e->type == TYPE_SPIDERWEB && OverlapsWithOffset(*e, *owner, 0.0f, 0.0f);
    }
    if (!web) return;
    Release(kJump);
    if (owner->input->stickX == 0) StickX(owner->facingLeft ? -kBotStick : kBotStick);
}

void AIBot::Pace() {
    EntityPlayer& me = *owner;
    const int d = me.facingLeft ? -1 : 1;
    const float fd = static_cast<float>(d);
    if (me.hanging || me.climbing) {
        modeTimer = 0;
        needGoal = 1;
        repathCountdown = 0;
        actionTimer = 0;
        return;
    }
    if (Solid(me.x + 0.8f, me.y) && Solid(me.x - 0.8f, me.y)) {
        ExecuteAction();
        return;
    }
    float nearest = 999999.0f;
    for (const EntityPlayer* p : gGame->players) {
        if (!p || p == owner) continue;
        const float dx = p->x - me.x, dy = p->y - me.y;
        const float d2 = dx * dx + dy * dy;
        if (d2 < nearest) nearest = d2;
    }
    if (nearest < 4.0f) {
        holdTimer = static_cast<int32_t>(NextRandom() % 41) + 20;
        holdTurned = 0;
    }
    if (holdTimer <= 0) {
        const bool ground = Solid(me.x + 0.8f * fd, me.y - 0.8f);
        const bool wall = Solid(me.x + 0.8f * fd, me.y);
        if (ground && !wall) {
            StickX(IsCellAvoided(me.x + 0.4f * fd, me.y) ? 0 : kBotStick * d);
            Run(false);
            if (NextRandom() % 80 == 0) {
                holdTimer = static_cast<int32_t>(NextRandom() % 91) + 30;
                holdTurned = 0;
                StickX(0);
            }
        } else {
            holdTimer = static_cast<int32_t>(NextRandom() % 91) + 30;
            holdTurned = 0;
            StickX(0);
        }
    } else {
        --holdTimer;
        StickX(0);
        if (holdTimer > 0) {
            if (Solid(me.x + 0.8f * fd, me.y)) {
                StickX(-kBotStick * d);
                holdTurned = 1;
            }
        } else if (!holdTurned) {
            StickX(-kBotStick * d);  // turn round
        }
    }
    ExecuteAction();
}

void AIBot::Steer() {
    EntityPlayer& me = *owner;
    const float column0 = std::floor(originX + 0.5f);
    const float row0 = std::floor(originY + 0.5f);
    const float fx = me.x - column0 + kBotGridHalfColumns;
    const float fy = me.y - row0 + kBotGridHalfRows;
    const bool standing = me.onGround || me.hanging || me.climbing;

    // The path always continues from the cell the owner is really in. When
    // that cell lies further along the path (it jumped or fell past cells),
    // the path goes on from there: linking it in after the waypoint would
    // close the path into a loop. (The follower only ever looks one cell
    // ahead, but the next plan and the trace walk the links.)
    PathCell* q = CellAt(me.x, me.y);
    bool ahead = false;
    if (waypoint && waypoint->next && q != waypoint->next && q != waypoint) {
        int hops = 0;
        for (const PathCell* c = waypoint->next; c && hops < kBotGridCells && !ahead; c = c->next, ++hops)
            ahead = c == q;
    }
    if (ahead) {
        waypoint = q;
    } else if (waypoint && waypoint->next && q != waypoint->next && q != waypoint) {
        q->next = waypoint->next;
        // The cell takes the waypoint's place, parent and all. Knocked off the
        // start cell, it has no parent either: the one the search gave it may
        // lie further along the path, and the next splice would link that
        // cell back to this one and close the path into a loop. Back in the
        // cell it came from, that cell keeps its own parent: as its own
        // parent it would become its own next cell.
        if (waypoint->parent != q) {
            q->parent = waypoint->parent;
            if (q->parent) q->parent->next = q;
        }
        waypoint = q;
    }
    auto stop = [&] {
        Run(false);
        Release(kJump);
        Stick(0, 0);
    };
    if (!waypoint || !waypoint->next) {
        stop();
        return;
    }
    PathCell* w = waypoint;
    PathCell* n = w->next;
    if (n->avoid) {
        if (!w->avoid && standing) {
            stop();
            return;
        }
        if (w->avoid && w->parent) n = w->parent;  // back off
    }
    const PathCell* g = goalCell;
    auto sG = [&] { return g ? std::fabs(fx - g->gx) + std::fabs(fy - g->gy) : 0.0f; };
    if (std::fabs(fx - n->gx) < kArrived && std::fabs(fy - n->gy) < kArrived) {
        waypoint = w = n;
        n = n->next;
        if (!n) return;
        if (sG() <= kArrived) {
            waypoint = w = n;
            n = n->next;
            if (!n) return;
        }
    }
    if (n->bombable) return;  // the action rules place the bomb

    const PathCell* c = w->next ? w->next : n;
    bool edgeRules = false;
    int side = 0;
    if (fx < w->gx && n->gx > w->gx) {
        StickX(kBotStick);
    } else if (fx > w->gx && n->gx < w->gx) {
        StickX(-kBotStick);
    } else if (c->gx > fx && sG() > kArrived && std::fabs(fx - n->gx) > kArrived) {
        StickX(kBotStick);
        edgeRules = true;
        side = 1;
    } else if (c->gx < fx && sG() > kArrived && std::fabs(fx - n->gx) > kArrived) {
        StickX(-kBotStick);
        edgeRules = true;
        side = -1;
    } else {
        StickX(n->gx > fx + 0.25f ? kBotStick : n->gx < fx - 0.25f ? -kBotStick : 0);
    }
    if (edgeRules) {
        if (me.hanging || me.climbing) {
            Run(true);
            Press(kJump);
            const bool lower = n->gy < w->gy && std::abs(n->gx - w->gx) <= 1;
            const bool level =
                n->gy == w->gy && std::abs(n->gx - w->gx) <= 1 && CellTypeAt(w, 0, -1) == CELL_SOLID;
            if (lower || level) StickY(-kBotStick);
            return;
        }
        if (me.onGround && CellTypeAt(w, side, -1) == CELL_SPIKES) {
            StickY(-kBotStick);
            return;
        }
    }

    // Tree trunks are climbed by walking into them.
    const Level& level = *gGame->level;
    if (level.IsTileTypeAt(me.x + 1.0f, me.y, TYPE_TREE_TRUNK) && me.velocityY <= 0.0f)
        StickX(kBotStick);
    else if (level.IsTileTypeAt(me.x - 1.0f, me.y, TYPE_TREE_TRUNK) && me.velocityY <= 0.0f)
        StickX(-kBotStick);

    Run((g && std::fabs(fx - g->gx) > 0.5f) || std::fabs(fx - n->gx) > 0.5f);

    const float nx = static_cast<float>(n->gx), ny = static_cast<float>(n->gy);
    const bool airborne = !me.climbing && !me.onGround;
    if (me.hanging && ny < fy) {
        Press(kJump);
        StickY(-kBotStick);  // drop
    } else if (me.hanging && ny > fy) {
        Press(kJump);
    } else if (me.climbing && ny < fy &&
               !((n->climbable && std::fabs(fx - nx) <= 0.25f) ||
                 (fy - ny > 1.75f && CellTypeAt(w, 0, -1) == CELL_CLIMBABLE) ||
                 (n->climbable && CellTypeAt(n, 0, -1) != CELL_SOLID))) {
        Run(true);
        Press(kJump);
        StickY(-kBotStick);  // jump off downward
    } else if (me.climbing && ny > fy && ny - fy <= 1.75f &&
               (std::fabs(fx - nx) > 0.25f || n->type != CELL_CLIMBABLE)) {
        Run(true);
        Press(kJump);
        StickY(0);
    } else if (airborne && me.velocityY > 0.0f && std::fabs(fx - nx) > 0.15f) {
        Run(true);
        Hold(kJump);
        me.input->prevDown[kJump] = 1;  // the jump goes on; no new press
        StickY(0);
    } else if (c->fleshBlock) {
        Press(kWhip);
        if (n->gy > w->gy) Press(kJump);
        if (Holds(me, TYPE_WEBGUN) || Holds(me, TYPE_LASERGUN) || Holds(me, TYPE_SHIELD) ||
            Holds(me, TYPE_CAMERA))
            StickY(-kBotStick);
    } else if (level.ClimbableAt(me.x, me.y + 0.25f) != 0 && n->gy > w->gy && !me.hanging) {
        Release(kJump);
        StickY(kBotStick);  // climb up
    } else if (level.ClimbableAt(me.x, me.y - 0.5f) != 0 && n->gy < w->gy && !me.hanging) {
        // Down the ladder or rope below: a climber climbs on down and a body
        // in the air grabs it with up; one standing on its top climbs down
        // onto it with down (up would only make it look up there, and it
        // would stand on the top for good).
        Release(kJump);
        StickY(me.climbing || me.onGround ? -kBotStick : kBotStick);
    } else if (me.onPlatform && !me.climbing && n->gy < w->gy) {
        StickY(-kBotStick);
        Press(kJump);  // drop through
    } else if (std::fabs(fx - nx) > 1.5f && std::fabs(fy - ny) < std::fabs(fx - nx) - 0.5f) {
        // A gap wider than it is high. The jump is taken off the ground's
        // edge, as the body steps off it (the ground's grace still lets it
        // jump): one from further back falls short, and one from under a
        // block over the edge strikes it and drops into the gap. Against a
        // wall it jumps where it stands.
        const float ahead = nx > fx ? 1.0f : -1.0f;
        const bool wall = Solid(me.x + ahead * (me.hitboxHalfWidth + 0.1f), me.y);
        Run(true);
        if (me.onGround && !wall)
            Release(kJump);
        else
            Press(kJump);
        StickY(0);
    } else {
        if (ny > fy && sG() > 0.8f)
            Press(kJump);
        else
            Release(kJump);
        StickY(0);
    }

    if (me.onGround && w->type == CELL_SPRING) Release(kJump);
    if (me.backItem && me.backItem->type == TYPE_CAPE && me.backItem->kind == KIND_ITEM &&
        static_cast<const EntityItem*>(me.backItem)->stage == 1)
        Release(kJump);  // a press would fold the open cape
}
