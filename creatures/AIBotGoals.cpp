// What a bot is after: the hired hand's target choice and goal (follow the
// leader, fetch or whip what lies near), the deathmatch bot's mode roll by
// personality and its goal (hunt the leading player, fetch the best loose
// item, wander, roam or hold), and the wander search both kinds share.
#include <cmath>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/JournalUnlocks.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr int32_t kCoffinHiredHand = 17;

float SquaredDistance(const Entity& a, const Entity& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Puts the jetpack on the same scale as the weapons, at 7, so it can be compared with them. Item
// scoring, the armed test and the choice of whom to hunt all go through this scale, so a change
// here shifts all three.
int32_t Rank(int32_t type) {
    return type == TYPE_JETPACK ? 7 : AIBot::GetWeaponRank(type);
}
// Empty hands count as 0, so callers can compare ranks without testing for a held item first.
int32_t HeldRank(const EntityActive& e) {
    return e.heldItem ? Rank(e.heldItem->type) : 0;
}

// A wander or roam probe off the level's grid counts as blocked: the grid's
// queries answer there as for an empty cell, and a goal out there (over the
// arena's ceiling) can never be reached, so a bot would keep failing to plan
// to it.
bool Solid(float x, float y) {
    if (GridIndexAt(x, y) == kNoCell) return true;
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}

float CameraY() {
    return gCamera ? gCamera->y : 0.0f;
}

// Picks out the held items that make a hunting arena bot plan with an approachOffset of 2 instead
// of 0.
bool HoldsRangedWeapon(const EntityActive& e) {
    if (!e.heldItem) return false;
    switch (e.heldItem->type) {
        case TYPE_SHOTGUN:
        case TYPE_WEBGUN:
        case TYPE_LASERGUN:
        case TYPE_FREEZERAY:
        case TYPE_ROCK:
        case TYPE_BOOMERANG:
        case TYPE_CAMERA:
            return true;
        default:
            return false;
    }
}

bool Alive(const EntityPlayer* p) {
    return p && p->hitPoints > 0 && !p->pendingRemoval;
}

}  // namespace

// Gates new choices of target and mode: a body in mid-air keeps its current plan until it stands,
// climbs, hangs or is in liquid. Only an arena bot whose record has a jetpack may choose again in
// the air.
bool AIBot::AbleToMove() const {
    if (owner->onGround || owner->climbing || owner->hanging || owner->IsInLiquid()) return true;
    return arena && owner->record && owner->record->jetpack;
}

// Reads the owner's record without a null test, so the owner must have one. Six bombs or the
// crysknife are enough whatever is in hand; otherwise the held item must be a jetpack or rank at
// least 7.
bool AIBot::Armed() const {
    const PlayerRecord& r = *owner->record;
    if (r.bombs >= 6 || r.crysknife) return true;
    return owner->heldItem && (owner->heldItem->type == TYPE_JETPACK || Rank(owner->heldItem->type) >= 7);
}

void AIBot::ChooseTarget() {
    if (owner->leader && gGame->textureManager &&
        gGame->textureManager->coffinCharacter == kCoffinHiredHand &&
        gGame->saveData.charactersUnlocked[kCoffinHiredHand - kFirstUnlockableCharacter] <= 0 &&
        gGame->state != STATE_GAMEOVER)
        UnlockCharacter(kCoffinHiredHand);

    --modeTimer;
    // A leader more than 4 cells away on either axis makes the timer run twice as fast: a timer of
    // 100 lasts 100 calls near the leader but 50 calls far from it.
    if (owner->leader &&
        (std::fabs(owner->x - owner->leader->x) > 4.0f || std::fabs(owner->y - owner->leader->y) > 4.0f))
        --modeTimer;
    // The timer goes on falling while the body cannot move, so an overdue choice is made on the
    // first call in which it can.
    if (modeTimer > 0 || !AbleToMove()) return;

    target = nullptr;
    // About half the choices skip the search and go straight to following. A wandering hand always
    // skips it, so the end of its timer brings it back to its leader.
    if ((NextRandom() & 1u) == 0 && mode != BOTMODE_WANDER) {
        for (int i = 0; i < nearbyCount && nearby[i]; ++i) {
            Entity* e = nearby[i];
            // The cast comes before any look at the kind, so the nearby list must hold nothing but
            // EntityActive objects.
            const auto* a = static_cast<EntityActive*>(e);
            if (a->holder || GivenUp(e)) continue;
            const float d = SquaredDistance(*owner, *e);
            // The limit is squared: 25 means a reach of 5 cells.
            if (d > 25.0f) continue;
            int32_t newMode = -1;
            if (e->kind == KIND_ITEM) {
                const auto* item = static_cast<const EntityItem*>(e);
                // Treasure qualifies even with full hands. Any other item needs empty hands and
                // must be neither a bomb nor something collected on touch.
                if ((!owner->heldItem && !item->collectedOnPickup && e->type != TYPE_BOMB) || a->isTreasure)
                    newMode = BOTMODE_FETCH_WEAPON;
            } else if (e->kind == KIND_MONSTER) {
                if (!a->stunned && a->hitPoints > 0) newMode = BOTMODE_HUNT;
            }
            if (newMode < 0) continue;
            if (!target || d < SquaredDistance(*owner, *target)) target = e;
            approachOffset = 0;
            mode = newMode;
            needGoal = 1;
            repathCountdown = 0;
            modeTimer = static_cast<int32_t>(NextRandom() % 141) + 60;
        }
    }
    // Nothing in this method moves these cells, so the comparison tells whether the plan made
    // before this choice led anywhere.
    const bool planMoves = startCell != goalCell;
    // Only the midpoint is probed, not the whole line: with the owner at x 10 and the target at x
    // 14 in the same row, the one cell tested is at x 12. A target is kept if either this or the
    // earlier test holds.
    const bool clearBetween = target && !Solid((target->x + owner->x) * 0.5f, (target->y + owner->y) * 0.5f);
    if (target && (planMoves || clearBetween)) return;
    target = nullptr;
    approachOffset = 2;
    mode = BOTMODE_FOLLOW;
    needGoal = 1;
    repathCountdown = 0;
    modeTimer = static_cast<int32_t>(NextRandom() % 141) + 60;
}

// Looks for an open cell 3 to 8 columns from an anchor that drifts by up to one cell per axis on
// each call and is kept between calls. The first open cell becomes the goal and clears needGoal;
// if none is found needGoal stays set, which is how the caller tells failure.
void AIBot::WanderSearch() {
    wanderX += static_cast<float>(static_cast<int>(NextRandom() % 3) - 1);
    wanderY += static_cast<float>(static_cast<int>(NextRandom() % 3) - 1);
    // An anchor to the right of the owner is searched leftward first, otherwise rightward, which
    // tends to draw the bot back across its own position.
    int d = wanderX > owner->x ? -1 : 1;
    // Larger y is higher up. An owner more than one cell above the camera's centre line searches
    // rows 1 down to -5, any other searches rows 0 up to 3.
    const bool downward = owner->y > CameraY() + 1.0f;
    bool reversed = false;
    for (int i = 3; i <= 8; ++i) {
        int r = downward ? 1 : 0;
        while (downward ? r >= -5 : r <= 3) {
            const float px = wanderX + static_cast<float>(i * d);
            const float py = wanderY + static_cast<float>(r);
            if (!Solid(px, py)) {
                needGoal = 0;
                approachOffset = 0;
                SetGoalCell(std::floor(wanderX) + static_cast<float>(i * d),
                            std::floor(wanderY) + static_cast<float>(r));
                return;
            }
            // The first blocked probe switches sides for the rest of the search. Going downward
            // with d at 1, a blocked probe at column 3, row 1 is followed by column -3, rows 0 to
            // -5, then column -4 from row 1. The continue skips the row step, so the row set here
            // is really probed.
            if (!reversed) {
                reversed = true;
                d = -d;
                r = downward ? 0 : 2;
                continue;
            }
            r += downward ? -1 : 1;
        }
    }
}

void AIBot::ChooseFollowerGoal() {
    // Without a request for a new goal, the stored coordinates are set again, so a moving target
    // or leader is only looked up afresh once needGoal is raised.
    if (!needGoal) {
        approachOffset = 0;
        SetGoalCell(static_cast<float>(goalX), static_cast<float>(goalY));
        return;
    }
    if (mode != BOTMODE_HUNT && mode != BOTMODE_FETCH_WEAPON) target = nullptr;
    if ((mode == BOTMODE_HUNT || mode == BOTMODE_FETCH_WEAPON) && target) {
        needGoal = 0;
        SetGoalCell(target->x, target->y);
    } else {
        if (!target && mode != BOTMODE_WANDER) {
            mode = BOTMODE_FOLLOW;
            approachOffset = 2;
        }
        if (mode == BOTMODE_FOLLOW) {
            approachOffset = 2;
            needGoal = 0;
            EntityPlayer* leader = owner->leader;
            if (leader && leader->hitPoints > 0) {
                SetGoalCell(leader->x, leader->y);
            } else if (owner->hitPoints <= 0 || owner->pendingRemoval) {
                approachOffset = 0;
                SetGoalCell(owner->x, owner->y);
            } else {
                EntityPlayer* join = nullptr;
                bool anyAlive = false;
                for (EntityPlayer* p : gGame->players) {
                    if (!Alive(p)) continue;
                    anyAlive = true;
                    // Only a player without a follower can be joined, so newcomers attach at the
                    // tail and a chain never branches.
                    if (!join && !p->follower && p != owner) join = p;
                }
                // The second search covers nearby players, and only for a hand that never had a
                // leader or has lost the link. A candidate must itself follow someone or have a
                // record with a player index, so two unattached hands do not pair up.
                if (!join && anyAlive && !leader) {
                    for (int i = 0; i < nearbyCount && nearby[i]; ++i) {
                        if (nearby[i]->kind != KIND_PLAYER) continue;
                        auto* p = static_cast<EntityPlayer*>(nearby[i]);
                        if (p->follower || !Alive(p) || p == owner) continue;
                        if (p->leader || (p->record && p->record->playerIndex >= 0)) {
                            join = p;
                            break;
                        }
                    }
                }
                if (join) {
                    // The old leader's link is cleared only if it still points here; it may have
                    // gained another follower since.
                    if (leader && leader->follower == owner) leader->follower = nullptr;
                    join->follower = owner;
                    owner->leader = join;
                    EntityPlayer* head = join;
                    // Walks up to the front of the chain, whose record counts the hands: joining
                    // C, led by B, led by A, ends at A. The test against join and the limit of 64
                    // hops keep a ring of leaders from looping forever.
                    for (int hops = 0; head->leader && head->leader != join && hops < 64; ++hops)
                        head = head->leader;
                    PlayerRecord* headRecord = head->record;
                    // A chain keeps as many hired hands as the record can carry;
                    // a further one follows but is not carried to the next level.
                    if (headRecord && headRecord->playerIndex >= 0 &&
                        headRecord->hiredHandCount < kMaxHiredHands && headRecord->hiredHandCount >= 0) {
                        // The count doubles as the index of the next free slot, so the sprite must
                        // be written before the count goes up.
                        headRecord->hiredHandSprites[headRecord->hiredHandCount] =
                            owner->texture ? owner->texture->id : kDefaultHiredHandSprite;
                        ++headRecord->hiredHandCount;
                    }
                    SetGoalCell(join->x, join->y);
                } else {
                    approachOffset = 0;
                    SetGoalCell(owner->x, owner->y);
                }
            }
        } else if (mode == BOTMODE_WANDER) {
            WanderSearch();
            if (!needGoal) return;
        }
    }
    if (goalCell == waypoint) mode = BOTMODE_HOLD;
}

// Rolls a new mode when the timer runs out, or at once when a bot that is not wandering already
// stands in its goal cell. The timer drops by 1 per call while goalReached is set and the goal
// lies elsewhere, otherwise by 2 when wandering and by 3 in other modes: 90 lasts 90, 45 or 30
// calls.
void AIBot::ChooseArenaMode() {
    --modeTimer;
    if (!AbleToMove()) return;
    if (modeTimer > 0) {
        if (startCell && startCell == goalCell && mode != BOTMODE_WANDER) {
            // roll now
        } else if (goalReached && startCell != goalCell) {
            return;
        } else {
            modeTimer -= mode == BOTMODE_WANDER ? 1 : 2;
            return;
        }
    }
    needGoal = 1;
    repathCountdown = 0;
    modeTimer = static_cast<int32_t>(NextRandom() % 41) + 80;
    // A roll from 1 to 10, so each step in the tables below is worth about a tenth.
    const int e = static_cast<int>(NextRandom() % 10) + 1;
    // The passive choice depends on height: more than 2 cells above the camera the bot holds its
    // place, lower down it roams, and roaming looks for goals above it.
    const int32_t r = owner->y - 2.0f > CameraY() ? BOTMODE_HOLD : BOTMODE_ROAM;
    const bool armed = Armed();
    int32_t next = BOTMODE_HUNT;
    switch (personality) {
        // Armed, about 90% hunt; unarmed, 10% passive, 50% fetch and 40% hunt.
        case 0:
            if (armed)
                next = e <= 9 ? BOTMODE_HUNT : r;
            else
                next = e == 1 ? r : e <= 6 ? BOTMODE_FETCH_WEAPON : BOTMODE_HUNT;
            break;
        // Armed, about 80% hunt, with roam and hold at 10% each whatever the height; unarmed, 20%
        // passive, 70% fetch and 10% hunt.
        case 1:
            if (armed)
                next = e <= 8 ? BOTMODE_HUNT : e == 9 ? BOTMODE_ROAM : BOTMODE_HOLD;
            else
                next = e <= 2 ? r : e <= 9 ? BOTMODE_FETCH_WEAPON : BOTMODE_HUNT;
            break;
        // The most passive table: armed, about 70% hunt; unarmed, 60% passive and 20% each for
        // fetch and hunt.
        default:
            if (armed)
                next = e <= 7 ? BOTMODE_HUNT : r;
            else
                next = e <= 6 ? r : e <= 8 ? BOTMODE_FETCH_WEAPON : BOTMODE_HUNT;
            break;
    }
    if (next == BOTMODE_HOLD) {
        // Pace gives up at once when the body hangs or climbs, so a hold rolled there is swapped
        // for a fetch or a hunt.
        if (owner->hanging || owner->climbing) {
            next = (NextRandom() & 1u) ? BOTMODE_FETCH_WEAPON : BOTMODE_HUNT;
        } else {
            holdTimer = 0;
            holdTurned = 0;
            modeTimer = static_cast<int32_t>(NextRandom() % 81) + 40;
        }
    }
    mode = next;
}

void AIBot::ChooseArenaGoal() {
    if (!needGoal) {
        SetGoalCell(static_cast<float>(goalX), static_cast<float>(goalY));
        return;
    }
    target = nullptr;
    if (mode == BOTMODE_FETCH_WEAPON) {
        float bestScore = 0.0f;
        const int32_t held = HeldRank(*owner);
        for (int i = 0; i < nearbyCount && nearby[i]; ++i) {
            Entity* e = nearby[i];
            if (e->kind != KIND_ITEM) continue;
            const auto* item = static_cast<const EntityItem*>(e);
            if (item->holder || GivenUp(e)) continue;
            const int32_t rank = Rank(e->type);
            // With something in hand, a replacement must rank at least two higher: holding rank 3,
            // a 4 is passed over and a 5 is considered. Items collected on touch are exempt, as
            // they need no free hand.
            if (owner->heldItem && !item->collectedOnPickup && rank <= held + 1) continue;
            // The lowest score wins, and rank shortens the distance: a jetpack 6 cells away scores
            // 36 * 0.3 = 10.8 and beats a rank 0 item 4 cells away, which scores 16.
            const float score = SquaredDistance(*owner, *e) * (1.0f - 0.1f * static_cast<float>(rank));
            if (!target || score < bestScore) {
                target = e;
                bestScore = score;
            }
        }
        if (!target) {
            modeTimer = 160;
            needGoal = 0;
            // The hunt test comes after this one, so a bot that turns to hunting here picks its
            // player in the same call.
            mode = NextRandom() % 3 == 0 ? BOTMODE_WANDER : BOTMODE_HUNT;
        }
    }
    if (mode == BOTMODE_HUNT) {
        float best = 0.0f;
        EntityPlayer* choice = nullptr;
        const int32_t ownRank = HeldRank(*owner);
        for (int i = 0; i < nearbyCount && nearby[i]; ++i) {
            if (nearby[i]->kind != KIND_PLAYER) continue;
            auto* p = static_cast<EntityPlayer*>(nearby[i]);
            if (p->holder || p->hitPoints <= 0 || !p->record) continue;
            const float score = p->record->deathmatchScore;
            // Starting from 0, this passes over players with a negative score. Equal scores go on,
            // so a tie can still replace the earlier choice.
            if (score < best) continue;
            if (choice) {
                // Once somebody is chosen, a later player with an equal or better score takes over
                // only about 70% of the time, and a bot about 47% (0.7 * 2/3), so the leader is
                // favoured but not certain and humans are preferred.
                if (static_cast<int>(NextRandom() % 10) + 1 > 7) continue;
                if (p->bot && NextRandom() % 3 == 0) continue;
            }
            // Players who hold something more than one rank better are left alone: with rank 3 in
            // hand, a holder of rank 4 is hunted and one of rank 5 is not.
            if (ownRank + 1 >= HeldRank(*p)) {
                choice = p;
                best = score;
            }
        }
        target = choice;
        approachOffset = HoldsRangedWeapon(*owner) ? 2 : 0;
    }
    if (target) {
        SetGoalCell(target->x, target->y);
        return;
    }
    switch (mode) {
        case BOTMODE_WANDER:
            WanderSearch();
            break;
        case BOTMODE_ROAM: {
            // Unlike wandering, roaming takes its anchor afresh from the owner each time, then
            // searches up to 7 columns aside and 6 rows down to 1 above it, so the highest open
            // cell in a column wins.
            wanderX = owner->x + static_cast<float>(static_cast<int>(NextRandom() % 3) - 1);
            wanderY = owner->y + static_cast<float>(static_cast<int>(NextRandom() % 3) - 1);
            int h = (NextRandom() & 1u) ? -1 : 1;
            bool reversed = false;
            for (int k = 1 + static_cast<int>(NextRandom() & 1u); k <= 7; ++k) {
                for (int n = 6; n >= 1; --n) {
                    const float px = wanderX + static_cast<float>(k * h);
                    const float py = wanderY + static_cast<float>(n);
                    if (!Solid(px, py)) {
                        needGoal = 0;
                        approachOffset = 0;
                        SetGoalCell(std::floor(wanderX) + static_cast<float>(k * h),
                                    std::floor(wanderY) + static_cast<float>(n));
                        return;
                    }
                    // As in WanderSearch, the first blocked probe changes sides for good: after
                    // column 1, row 6 come column -1, rows 5 to 1, then column -2 from row 6.
                    if (!reversed) {
                        reversed = true;
                        h = -h;
                        n = 6;  // the loop's step takes it to row 5
                    }
                }
            }
            break;
        }
        case BOTMODE_HOLD:
            // Only the stored coordinates change, cut toward zero; no goal cell is set and
            // needGoal stays raised.
            goalX = static_cast<int32_t>(owner->x);
            goalY = static_cast<int32_t>(owner->y);
            break;
        // Reached by a hunt or fetch without a target: the bot carries on to the last stored goal.
        default:
            needGoal = 0;
            SetGoalCell(static_cast<float>(goalX), static_cast<float>(goalY));
            break;
    }
}
