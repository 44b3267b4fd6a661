// What a bot does besides walking: fleeing lit bombs and marked cells,
// blasting its way, throwing what it holds, ropes for what is overhead, bomb
// and weapon attacks along its row, melee, pick-ups and swaps, all decided
// once per think step and pressed on the owner's PlayerInput; and the ghost
// of a dead deathmatch bot.
#include <algorithm>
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

// The pad buttons of the bot's pad map.
constexpr int kWhip = BUTTON_X;
constexpr int kJump = BUTTON_A;
constexpr int kBomb = BUTTON_B;
constexpr int kRope = BUTTON_Y;

float SquaredDistance(const Entity& a, const Entity& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// GetWeaponRank would give the jetpack its default of 5; here it stands level with the laser gun
// and above a crate.
int32_t Rank(int32_t type) {
    return type == TYPE_JETPACK ? 7 : AIBot::GetWeaponRank(type);
}

// Without a level nothing is solid, so the probes below run on to their full length.
bool Solid(float x, float y) {
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}

bool Holds(const EntityActive& e, int32_t type) {
    return e.heldItem && e.heldItem->type == type;
}

bool CarriesCreature(const EntityActive& e) {
    return e.heldItem && (e.heldItem->kind == KIND_MONSTER || e.heldItem->kind == KIND_PLAYER);
}

bool IsCreature(const Entity& e) {
    return e.kind == KIND_PLAYER || e.kind == KIND_MONSTER;
}

int32_t SlotOf(const EntityPlayer& p) {
    return p.record ? p.record->playerIndex : -1;
}

// The slot with the highest score (ties: the lower slot), leaving one slot out.
int32_t LeadingSlot(const int32_t scores[4], int32_t except) {
    // Starting below zero lets a score of 0 win. With scores 2, 5, 5, 1 the result is slot 1, or
    // slot 2 when slot 1 is left out; -1 means no slot qualified.
    int32_t best = -1;
    int32_t bestScore = -1;
    for (int32_t i = 0; i < 4; ++i) {
        if (i == except || scores[i] <= bestScore) continue;
        best = i;
        bestScore = scores[i];
    }
    return best;
}

}  // namespace

// Callers test this before Retreat, so that a bot already on its way out is not given a new anchor
// and goal in each step.
bool AIBot::WanderingToUnreachedGoal() const {
    return mode == BOTMODE_WANDER && waypoint != goalCell;
}

// Makes a new goal and plan due at once. The length of the retreat is left to the caller, which
// sets modeTimer itself where it matters.
void AIBot::Retreat(float anchorX, float anchorY) {
    mode = BOTMODE_WANDER;
    wanderX = anchorX;
    wanderY = anchorY;
    needGoal = 1;
    repathCountdown = 0;
}

// Spares a bot while somebody else, still alive, leads the owner by two points or more. With an
// own score of 1, a leader at 3 spares the candidate and a leader at 2 does not. Human players are
// not spared.
bool AIBot::SparedByRuleA(const EntityPlayer& candidate) const {
    if (!candidate.bot) return false;
    const int32_t slot = SlotOf(candidate);
    const int32_t leader = LeadingSlot(scores, slot);
    if (leader < 0) return false;
    const int32_t own = SlotOf(*owner);
    const int32_t ownScore = own >= 0 && own < 4 ? scores[own] : 0;
    return scores[leader] > ownScore + 1 && gGame->playerRecords[leader].health > 0;
}

// Stricter than rule A, as it asks for no margin: while the leading slot is alive, bots in the
// other slots are left alone. A tie goes to the lower slot.
bool AIBot::SparedByRuleB(const EntityPlayer& candidate) const {
    int32_t leader = 0;
    for (int32_t i = 1; i < 4; ++i)
        if (scores[i] > scores[leader]) leader = i;
    return gGame->playerRecords[leader].health > 0 && candidate.bot && SlotOf(candidate) != leader;
}

// The rules stand in order of urgency, and the first that settles the step returns. The choice is
// left in pendingAction for ExecuteAction to press. Rules above the plain actionTimer test act
// even while that timer runs; those below it wait.
void AIBot::DecideAction() {
    EntityPlayer& me = *owner;
    PlayerRecord& record = *me.record;
    if (actionTimer > 0) --actionTimer;

    // Lit bombs: flee, or take one off the floor and throw it away.
    for (int i = 0; i < nearbyCount && nearby[i]; ++i) {
        Entity* e = nearby[i];
        if (e->type != TYPE_BOMB || e->kind != KIND_ITEM) continue;
        const auto* bomb = static_cast<const EntityItem*>(e);
        const float d = SquaredDistance(me, *e);
        // Distances are squared, so 6.0 is about 2.4 tiles and 0.4 about 0.63. Empty hands closer
        // than that fall through to the pick-up rule instead of fleeing.
        if (d <= 6.0f && (me.heldItem || d >= 0.4f)) {
            pendingAction = BOTACTION_NONE;
            if (!WanderingToUnreachedGoal()) {
                // Gives 40 to 120 steps. The line after this block can lengthen it: a bomb at tick
                // 100 asks for at least 70.
                if (modeTimer <= 80) modeTimer = static_cast<int32_t>(NextRandom() % 81) + 40;
                Retreat(e->x, e->y);
            }
            // It wanders until twenty steps after the blast.
            modeTimer = std::max(modeTimer, 170 - bomb->ticks);
            return;
        }
        // After placing a bomb the timer starts at 60, so the bot leaves its own bomb alone until
        // the timer is down to 10. A bomb credited to someone else can be grabbed as soon as its
        // ticks pass 40.
        if (!me.heldItem && d < 0.4f && bomb->ticks > 40 &&
            (actionTimer <= 10 || bomb->creditedPlayer != record.playerIndex)) {
            pendingAction = BOTACTION_PICK_UP;
            actionTimer = 5;
            return;
        }
    }

    // The cell it stands on is marked dangerous.
    if (waypoint && (waypoint == startCell || waypoint == goalCell) && waypoint->avoid) {
        pendingAction = BOTACTION_NONE;
        if (!WanderingToUnreachedGoal()) Retreat(me.x, me.y);
        modeTimer = 120;
        actionTimer = 20;
        return;
    }

    // The plan's next cell is a block: bomb it.
    if (arena && me.onGround && record.bombs > 0 && mode != BOTMODE_WANDER && startCell && startCell->next &&
        startCell->next->bombable) {
        const PathCell& block = *startCell->next;
        const float dx = static_cast<float>(block.tileX) - me.x, dy = static_cast<float>(block.tileY) - me.y;
        // The squared limit of 1.5 is about 1.22 tiles, which takes in a block straight beside the
        // bot but not a diagonal one seen from a cell's centre.
        if (dx * dx + dy * dy < 1.5f) {
            // The owner's column as a fraction, comparable with gx. In the arena originX is 10, so
            // x 12.3 gives 12.3 and a block in column 13 lies to the right.
            const float fx = me.x - std::floor(originX + 0.5f) + kBotGridHalfColumns;
            StickX(static_cast<float>(block.gx) < fx ? -kBotStick : kBotStick);
            StickY(-kBotStick);
            pendingAction = BOTACTION_PLACE_BOMB;
            // Written out instead of calling Retreat, because needGoal must stay 0 here: the
            // current goal is kept until the bomb is down. The wander mode also stops this rule
            // from firing again in the next step.
            mode = BOTMODE_WANDER;
            wanderX = me.x;
            wanderY = me.y;
            modeTimer = 160;
            needGoal = 0;
            return;
        }
    }

    // A lit bomb in the hands is thrown.
    if (Holds(me, TYPE_BOMB)) {
        pendingAction = BOTACTION_ATTACK;
        Retreat(me.x, me.y);
        return;
    }

    // Turned off below when the bot holds something to shoot or throw, which also switches off the
    // close blows in the nearby loop.
    bool melee = true;
    // Runs before the weapon check so that a rope chosen here keeps that check from replacing it
    // in this step.
    CheckOverheadThreat();

    if (arena) {
        // True for 10 of the 101 values, about one step in ten. The weapon check is skipped in
        // such a step even if there are no bombs.
        if (NextRandom() % 101 > 90) {
            if (record.bombs > 0) {
                CheckBombAttack();
                if (pendingAction == BOTACTION_THROW_BOMB || pendingAction == BOTACTION_PLACE_BOMB) return;
            }
        } else if (me.heldItem && pendingAction == BOTACTION_NONE) {
            const int32_t held = me.heldItem->type;
            const bool ranged = held == TYPE_SHOTGUN || held == TYPE_WEBGUN || held == TYPE_LASERGUN ||
                                held == TYPE_FREEZERAY || held == TYPE_ROCK || held == TYPE_BOOMERANG ||
                                held == TYPE_CAMERA || held == TYPE_BOMB;
            if (ranged || CarriesCreature(me)) {
                melee = false;
                CheckWeaponAttack();
                if (pendingAction != BOTACTION_NONE) return;
            }
        }
    }

    if (actionTimer > 0) return;

    // Adjacent players.
    if (arena && !Holds(me, TYPE_LASERGUN)) {
        for (EntityPlayer* p : gGame->players) {
            if (!p || p == owner || p->hitPoints <= 0) continue;
            // With empty hands and no crysknife a stunned player is passed over.
            if (!me.heldItem && !record.crysknife && p->stunned) continue;
            if (SparedByRuleA(*p)) continue;
            if (SquaredDistance(me, *p) < 1.0f) {
                pendingAction = BOTACTION_ATTACK;
                actionTimer = 5;
                return;
            }
        }
    }

    // A retreating bot does not stop for loot or for monsters; what follows is for the other
    // modes.
    if (mode == BOTMODE_WANDER) return;

    // The hired hand has come to the end of its plan, and its target is within about 1.4 tiles.
    if (hiredHand && mode == BOTMODE_HUNT && startCell == goalCell && target &&
        SquaredDistance(me, *target) < 2.0f) {
        pendingAction = BOTACTION_ATTACK;
        actionTimer = 20;
        return;
    }

    // The order of the list decides, not the distance: the first entity that meets a rule ends the
    // step.
    for (int i = 0; i < nearbyCount && nearby[i]; ++i) {
        Entity* e = nearby[i];
        const auto* a = static_cast<const EntityActive*>(e);
        const float d = SquaredDistance(me, *e);
        const bool item = e->kind == KIND_ITEM;
        // The blow breaks it open, and the queued pick-up then takes what lies there.
        if ((e->type == TYPE_CRATE || e->type == TYPE_POT) && item && melee && d <= 0.25f) {
            pendingAction = BOTACTION_ATTACK_THEN_PICK_UP;
            actionTimer = 10;
            return;
        }
        if (item && !me.heldItem && e->isPickable && d <= 0.25f && e->type != TYPE_BOMB &&
            (e->type != TYPE_JETPACK || !record.jetpack)) {
            pendingAction = BOTACTION_PICK_UP;
            actionTimer = 10;
            return;
        }
        // There is no distance test: a listed item of rank 8 or more is worth a detour from
        // wherever the bot is. Full hands are accepted for the crysknife alone, and items just
        // given up are left out.
        if (arena && item && e->type != TYPE_JETPACK && Rank(e->type) >= 8 && !GivenUp(e) &&
            (!me.heldItem || (e->type == TYPE_CRYSKNIFE && !record.crysknife)) &&
            mode != BOTMODE_FETCH_WEAPON) {
            mode = BOTMODE_FETCH_WEAPON;
            pendingAction = BOTACTION_NONE;
            modeTimer = 180;
            needGoal = 1;
            return;
        }
        if (item && d <= 0.75f && me.heldItem && Rank(me.heldItem->type) < Rank(e->type)) {
            pendingAction = BOTACTION_DROP_ITEM;
            actionTimer = 10;
            return;
        }
        // The bot stands on an item that is no better than what it holds, so it looks for another
        // goal instead of staying.
        if (item && d <= 0.25f && me.heldItem) {
            needGoal = 1;
            repathCountdown = 0;
            return;
        }
        if (e->kind == KIND_PLAYER && a->hitPoints > 0 && !a->stunned && melee && d <= 1.0f && !hiredHand) {
            if (SparedByRuleB(*static_cast<const EntityPlayer*>(e))) return;
            pendingAction = BOTACTION_ATTACK;
            actionTimer = 20;
            return;
        }
        if (e->kind == KIND_MONSTER && !a->stunned && d <= 1.0f && melee && !a->harmless) {
            pendingAction = BOTACTION_ATTACK;
            actionTimer = 10;
            return;
        }
        // A stunned player between 1 and about 1.7 tiles away gets a bomb instead of a blow.
        if (e->kind == KIND_PLAYER && a->stunned && a->hitPoints > 0 && d >= 1.0f && d <= 3.0f &&
            !hiredHand && arena && record.bombs > 0) {
            if (SparedByRuleB(*static_cast<const EntityPlayer*>(e))) return;
            StickX(me.x > e->x ? -kBotStick : kBotStick);
            pendingAction = BOTACTION_PLACE_BOMB;
            actionTimer = 20;
            return;
        }
    }
}

// Looks up one tile at a time, four at most, and stops at the first solid one, since nothing
// beyond it could be reached by a rope.
void AIBot::CheckOverheadThreat() {
    EntityPlayer& me = *owner;
    if (ropeCooldown > 0) --ropeCooldown;
    for (int i = 1; i <= 4; ++i) {
        const float fi = static_cast<float>(i);
        if (Solid(me.x, me.y + fi)) break;
        // By the third tile the shaft above is known to be open. The goal must be more than two
        // rows up: from row 5, row 8 calls for a rope and row 7 does not. An existing climbable
        // tile makes the rope needless.
        if (i == 3 && startCell && waypoint && goalCell && waypoint->gy < goalCell->gy - 2 &&
            ropeCooldown <= 0 && gGame->level->ClimbableAt(me.x, me.y + 2.0f) == 0 && me.velocityY <= 0.0f) {
            pendingAction = BOTACTION_THROW_ROPE;
            // Also blocks the creature rule below, so one step cannot ask for two ropes.
            ropeCooldown = 120;
        }
        for (int k = 0; k < nearbyCount && nearby[k]; ++k) {
            const Entity* e = nearby[k];
            if (!IsCreature(*e) || !OverlapsWithOffset(*e, me, 0.0f, fi)) continue;
            const auto* a = static_cast<const EntityActive*>(e);
            if (a->hitPoints <= 0 || (e->kind == KIND_MONSTER && e->height > 1.75f)) continue;
            const int32_t n = std::clamp(me.record->ropes, 0, 10);
            // With n ropes, n of the n + 6 outcomes throw one: none at 0 ropes, 10 in 16 at ten or
            // more. A bot short of ropes saves them.
            if (ropeCooldown <= 0 && static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(n + 6)) >= 6) {
                pendingAction = BOTACTION_THROW_ROPE;
                ropeCooldown = 120;
            }
        }
    }
}

// Searches up to eight tiles in the facing direction and stops at a wall. Low monsters are passed
// over, the reverse of the rope rule, which passes over tall ones.
void AIBot::CheckBombAttack() {
    EntityPlayer& me = *owner;
    const int d = me.facingLeft ? -1 : 1;
    for (int i = 1; i <= 8; ++i) {
        const float dx = static_cast<float>(i * d);
        if (Solid(me.x + dx, me.y)) break;
        for (int k = 0; k < nearbyCount && nearby[k]; ++k) {
            const Entity* e = nearby[k];
            if (!IsCreature(*e) || !OverlapsWithOffset(*e, me, dx, 0.0f)) continue;
            const auto* a = static_cast<const EntityActive*>(e);
            if (a->hitPoints <= 0 || (e->kind == KIND_MONSTER && e->height < 1.75f)) continue;
            if (e->kind == KIND_PLAYER && SparedByRuleA(*static_cast<const EntityPlayer*>(e))) continue;
            // The chance is n in n + 11 and grows with the stock. Four bombs give 4 in 15 for
            // personality 0 and 2 in 13 for the others; a result of zero or less means no bomb, so
            // those others keep their last two.
            const int32_t n = std::min(me.record->bombs, 12) - (personality != 0 ? 2 : 0);
            if (static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(std::max(n + 11, 1))) >= 11) {
                actionTimer = 20;
                // An even choice between throwing and placing.
                pendingAction = (NextRandom() & 3u) <= 1 ? BOTACTION_THROW_BOMB : BOTACTION_PLACE_BOMB;
                return;
            }
        }
    }
}

void AIBot::CheckWeaponAttack() {
    EntityPlayer& me = *owner;
    if (!me.heldItem) return;
    const int32_t weapon = me.heldItem->type;
    for (int d : {-1, 1}) {
        for (int r = -1; r <= 1; ++r) {
            // The bot's own row is searched each time, the rows above and below with a chance of 2
            // in 10 each, so it does not react to everything off its line.
            if (r != 0 && NextRandom() % 10 >= 2) continue;
            for (int k = 1; k <= 10; ++k) {
                const float dx = static_cast<float>(k * d), dy = static_cast<float>(r);
                // Ends this row alone; the other rows and the other side are still searched.
                if (Solid(me.x + dx, me.y + dy)) break;
                for (int n = 0; n < nearbyCount && nearby[n]; ++n) {
                    const Entity* e = nearby[n];
                    if (!OverlapsWithOffset(*e, me, dx, dy)) continue;
                    const auto* a = static_cast<const EntityActive*>(e);
                    const bool crate = e->kind == KIND_ITEM && e->type == TYPE_CRATE;
                    bool isTarget = crate || (IsCreature(*e) && a->hitPoints > 0 && !a->stunned);
                    if (e->kind == KIND_PLAYER && SparedByRuleA(*static_cast<const EntityPlayer*>(e)))
                        isTarget = false;
                    // The limits below follow the weapon: the laser gun needs two tiles or more,
                    // the camera reaches three, the rock and the freeze ray four. The web gun and
                    // the camera are not spent on crates.
                    bool inReach = isTarget;
                    if (weapon == TYPE_LASERGUN && k < 2) inReach = false;
                    if (weapon == TYPE_CAMERA && k > 3) inReach = false;
                    if ((weapon == TYPE_ROCK || weapon == TYPE_FREEZERAY) && k > 4) inReach = false;
                    if ((weapon == TYPE_WEBGUN || weapon == TYPE_CAMERA) && crate) inReach = false;
                    if (inReach) {
                        // The body is turned directly as well as by the stick, because
                        // ExecuteAction reads facingLeft to find the wall in front.
                        me.facingLeft = d == -1 ? 1 : 0;
                        StickX(kBotStick * d);
                        pendingAction = BOTACTION_ATTACK;
                        actionTimer = 20;
                        return;
                    }
                    // This player was not a target for the held weapon but has one that reaches
                    // the bot, so the bot backs off and does not attack.
                    if (e->kind == KIND_PLAYER && (Holds(*a, TYPE_SHOTGUN) || Holds(*a, TYPE_LASERGUN) ||
                                                   (Holds(*a, TYPE_FREEZERAY) && k <= 4))) {
                        pendingAction = BOTACTION_NONE;
                        if (!WanderingToUnreachedGoal()) Retreat(me.x, me.y);
                        modeTimer = 120;
                        return;
                    }
                }
            }
        }
    }
}

// Returns true when an action took the step. It returns false when there was nothing to do, after
// a struggle, and while a pick-up still waits for the ground.
bool AIBot::ExecuteAction() {
    EntityPlayer& me = *owner;
    const int d = me.facingLeft ? -1 : 1;
    const float fd = static_cast<float>(d);

    if (me.holder && actionTimer <= 0) {
        Press(kJump);  // struggle free
        // DecideAction counts this down, so jump is pressed in every second step and is up in
        // between.
        actionTimer = 2;
        return false;
    }
    // Turns away from a wall that would catch the blow or throw, provided the other side is open.
    // Placing a bomb is exempt, as a block in front may be what it is meant for.
    if (Solid(me.x + fd, me.y) && !Solid(me.x - fd, me.y) && pendingAction != BOTACTION_NONE &&
        pendingAction != BOTACTION_PLACE_BOMB)
        StickX(-kBotStick * d);
    // The margin of one avoids swaps for a small gain: rank 6 yields to 8 but not to 7. The target
    // must lie within 2.5 tiles of the held item.
    if (me.onGround && me.heldItem && target && actionTimer <= 0 &&
        Rank(me.heldItem->type) + 1 < Rank(target->type) && SquaredDistance(*target, *me.heldItem) <= 6.25f) {
        Release(kJump);
        StickY(-kBotStick);
        Press(kWhip);  // put it down for the better one
        actionTimer = 2;
        return true;
    }
    // Replaces whatever was pending: a carried creature is thrown as soon as the timer allows.
    if (CarriesCreature(me) && actionTimer <= 0) pendingAction = BOTACTION_ATTACK;
    if (Holds(me, TYPE_CRATE) && actionTimer <= 0) {
        Release(kJump);
        StickY(kBotStick);
        Press(kWhip);  // open it
        actionTimer = 2;
        return true;
    }

    switch (pendingAction) {
        case BOTACTION_ATTACK:
            Press(kWhip);
            if (Holds(me, TYPE_CAMERA)) {
                if (me.record->bombs > 0) {
                    pendingAction = BOTACTION_PLACE_BOMB;  // flash, then bomb
                    // Must be above zero, or the end of this method would wipe the bomb just
                    // queued.
                    actionTimer = 10;
                } else if ((NextRandom() & 3u) == 0) {
                    Retreat(me.x, me.y);
                }
            } else {
                pendingAction = BOTACTION_NONE;
                actionTimer = 5;
                // Lets the bot choose a new mode or target right after the blow.
                modeTimer = 0;
            }
            break;
        case BOTACTION_ATTACK_THEN_PICK_UP:
            Press(kWhip);
            pendingAction = BOTACTION_PICK_UP;
            modeTimer = 240;
            // Keeps the queued pick-up alive past the end of this method and holds back new
            // decisions for a moment.
            actionTimer = 2;
            break;
        case BOTACTION_PICK_UP:
            // Something is in the hands already, so the pick-up is over. The whip and the
            // crysknife do not count, since they are held just while a blow lasts.
            if (me.heldItem && me.heldItem->type != TYPE_WHIP && me.heldItem->type != TYPE_CRYSKNIFE) {
                pendingAction = BOTACTION_NONE;
                needGoal = 1;
                repathCountdown = 0;
                modeTimer = 0;
                break;
            }
            // Taking an item needs firm ground. The action stays pending while the bot lets go and
            // falls.
            if (me.climbing || me.hanging) {
                StickY(-kBotStick);
                Hold(kJump);  // let go
                return false;
            }
            if (!me.onGround) return false;
            StickY(-kBotStick);
            Press(kWhip);
            // The pending action stays set: the next call finds full hands and ends it, or presses
            // again until the timer has run out.
            if (!me.heldItem) {
                needGoal = 1;
                repathCountdown = 0;
                modeTimer = 0;
                break;
            }
            // A whip or crysknife blow is still running.
            modeTimer += 2;
            // Makes up for the waiting time, so the mode does not run out before the item is
            // taken.
            actionTimer = 2;
            return true;
        case BOTACTION_PLACE_BOMB:
            // The stick is centred sideways and held down so that the bomb is set at the feet; the
            // throw below pushes it sideways instead.
            Stick(0, -kBotStick);
            Press(kBomb);
            Run(false);
            pendingAction = BOTACTION_NONE;
            modeTimer = 320;
            // Keeps the lower rules of DecideAction quiet while the bot gets clear, and holds back
            // the pick-up of its own bomb.
            actionTimer = 60;
            if (!WanderingToUnreachedGoal()) Retreat(me.x, me.y);
            break;
        case BOTACTION_THROW_BOMB:
            Press(kBomb);
            StickX(me.facingLeft ? -kBotStick : kBotStick);
            pendingAction = BOTACTION_NONE;
            needGoal = 1;
            repathCountdown = 0;
            modeTimer = 180;
            actionTimer = 40;
            break;
        case BOTACTION_THROW_ROPE:
            Press(kRope);
            // No timer is set here: CheckOverheadThreat started ropeCooldown when it chose the
            // rope.
            pendingAction = BOTACTION_NONE;
            break;
        case BOTACTION_DROP_ITEM:
            Release(kJump);
            StickY(-kBotStick);
            Press(kWhip);
            // With the hands empty, the new goal can be the better item that led to the drop.
            mode = BOTMODE_FETCH_WEAPON;
            needGoal = 1;
            repathCountdown = 0;
            modeTimer = 180;
            actionTimer = 20;
            pendingAction = BOTACTION_NONE;
            break;
        default:
            return false;
    }
    // Drops an action whose time has run out, so that a camera flash or a failed pick-up is not
    // repeated for ever.
    if (actionTimer <= 0) {
        pendingAction = BOTACTION_NONE;
        actionTimer = 2;
    }
    return true;
}

void AIBot::SteerGhost() {
    if (!gGame->entityList || gGame->state != STATE_DEATHMATCH) return;
    const EntityList& list = *gGame->entityList;
    const Entity* ghost = nullptr;
    for (int32_t i = 0; i < list.count; ++i) {
        const Entity* e = list.entities[i];
        if (e && e->type == TYPE_PLAYER_GHOST && e->kind == KIND_ITEM &&
            static_cast<const EntityItem*>(e)->stage == owner->record->playerIndex)
            ghost = e;
    }
    if (!ghost) return;

    // The target is kept while it is a player with hit points of 0 or more; anything else is let
    // go and chosen anew.
    if (target && !(target->kind == KIND_PLAYER && static_cast<EntityActive*>(target)->hitPoints >= 0))
        target = nullptr;
    if (!target) {
        int32_t best = -1;
        for (EntityPlayer* p : gGame->players) {
            if (!p || p->hitPoints <= 0 || !p->record) continue;
            const int32_t slot = p->record->playerIndex;
            const int32_t score = slot >= 0 && slot < 4 ? scores[slot] : -1;
            // The highest score wins, and a tie goes to the player met first. A body without a
            // valid slot scores -1 and is not chosen.
            if (score > best) {
                best = score;
                target = p;
            }
        }
    }
    if (!target) return;

    PlayerInput& in = *owner->input;
    // Sideways the ghost stops within 1.75 tiles of its target, while in height it keeps closing
    // in.
    if (target->x - 1.75f > ghost->x)
        in.stickX = kBotStick;
    else if (target->x + 1.75f < ghost->x)
        in.stickX = -kBotStick;
    if (target->y > ghost->y)
        in.stickY = kBotStick;
    else if (target->y < ghost->y)
        in.stickY = -kBotStick;
    // Close enough to strike: it presses the button and turns if the target is behind it.
    if (std::fabs(target->y - ghost->y) <= 0.25f && std::fabs(target->x - ghost->x) <= 1.75f) {
        Press(kWhip);
        const bool facesAway = ghost->facingLeft ? target->x > ghost->x : target->x < ghost->x;
        if (facesAway) in.stickX = target->x > ghost->x ? kBotStick : -kBotStick;
    } else if (NextRandom() % 120 == 0) {
        // Out of range it still presses about once in 120 steps, roughly every two seconds.
        Press(kWhip);
    }
}
