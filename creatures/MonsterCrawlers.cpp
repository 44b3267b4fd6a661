// The creatures that creep along the ground or along any surface: the snake,
// the spitting cobra, the bubble-blowing snail, the worm egg and its worm
// babies, the cell that circles blocks on the worm level, and the pacing alien
// of the mothership background.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"

namespace {

// Advances each creature by one step, using aiState and the integers counterA, counterB and
// counterC, whose meaning differs from creature to creature. A step generally deals with a running
// bite, spit, blow or pause first and returns early, then looks at the surroundings, settles the
// facing, and sets speed and animation from it. Facing has to be settled before ByFacing is
// called, because that helper turns it into the sign of the velocity. Movement is expressed as
// velocity; x is written directly just to line a creature up with a tile. Shots and bubbles go
// through CreateActive, whose result may be null.
constexpr float kCrawlSpeed = 0.04f;
constexpr float kSnailSpeed = 0.03f;
constexpr float kFrenzySpeed = 0.06f;
constexpr float kCellSpeed = 0.055f;  // the cell's own constant; its walk speed is not used
constexpr int32_t kCobraSpitEvery = 100;
constexpr int32_t kCobraLedgeTurnSteps = 20;
constexpr int32_t kCobraSpitDelay = 6;
constexpr int32_t kSnailRest = 100;
constexpr int32_t kEggHatchSteps = 120;
constexpr int32_t kEggSecondStage = 60;
// Compared with a squared distance, so 36 means the target is within 6 units.
constexpr float kEggWakeDistance2 = 36.0f;
constexpr int32_t kCellToughness = 10;
constexpr int32_t kCellPause = 60;
constexpr int32_t kPacingSteps = 30;
constexpr int32_t kAnimRest = 0;
constexpr int32_t kAnimCrawl = 1;
constexpr int32_t kAnimAirborne = 3;
constexpr int32_t kAnimBite = 17;
constexpr int32_t kAnimSpit = 29;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kThreeHalfPi = 4.712389f;

Level* TheLevel() {
    return gGame ? gGame->level : nullptr;
}

// With no game or no level nothing counts as solid, so callers see open space; the worm egg would
// then take its surface as gone.
bool SolidAt(float x, float y) {
    Level* level = TheLevel();
    return level && level->IsSolidAt(x, y, true);
}

Entity* TileAt(float x, float y) {
    Level* level = TheLevel();
    return level ? level->GetTileAt(x, y) : nullptr;
}

float ByFacing(const Entity& e, float speed) {
    return e.facingLeft ? -speed : speed;
}

// Turns back from a blocked side (a wall or a ledge) it is facing.
void TurnAtBlocked(Entity& e, const EntityMonster::Surroundings& s) {
    if (e.facingLeft && s.blockedLeft)
        e.facingLeft = 0;
    else if (!e.facingLeft && s.blockedRight)
        e.facingLeft = 1;
}

// The bite of snakes and cobras (set by the player's touch): once per bite.
void Bite(EntityMonster& m) {
    // The animation doubles as the "already started" flag: the sound plays on the first step only,
    // because later steps find the bite animation already set.
    if (m.animation != kAnimBite) {
        m.PlaySound("snakebite.wav");
        m.SetAnimation(kAnimBite);
    }
    m.velocityX = 0.0f;
    if (m.IsAnimationDone(kAnimBite)) m.aiState = CRAWLER_CRAWL;
}

// Returns null when there is no game, when creation fails, or when the new entity is a floor or
// background. The kind check has to come before the cast, since those kinds are not treated as
// EntityActive here.
EntityActive* CreateActive(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    if (!e || e->kind == KIND_FLOOR || e->kind == KIND_BACKGROUND) return nullptr;
    return static_cast<EntityActive*>(e);
}

}  // namespace

void EntityMonster::UpdateSnake() {
    // The bite is tested before the stun, so a snake with hit points left finishes its bite first;
    // the cobra tests them in the opposite order.
    if (aiState == SNAKE_BITE && hitPoints > 0) {
        Bite(*this);
        return;
    }
    if (UpdatePlainStun()) return;
    const Surroundings s = ProbeCrawler();
    // With both sides blocked, turning would just flip the snake every step, so it stands still
    // instead.
    if (s.blockedLeft && s.blockedRight) {
        FaceAwayFromWalls(s.wallLeft, s.wallRight);
        velocityX = 0.0f;
        SetAnimation(kAnimRest);
        return;
    }
    TurnAtBlocked(*this, s);
    if (!riding) velocityX = ByFacing(*this, kCrawlSpeed);
    SetAnimation(kAnimCrawl);
}

// Alternates crawling and spitting. counterA counts the steps since the last spit and triggers the
// next one at 100, while counterB times the venom inside the spit animation. Stun comes first,
// then bite, then spit, and crawling is what remains.
void EntityMonster::UpdateCobra() {
    if (UpdatePlainStun()) return;
    if (aiState == COBRA_BITE && hitPoints > 0) {
        Bite(*this);
        return;
    }
    const Surroundings s = ProbeCrawler();
    const bool boxedIn = s.blockedLeft && s.blockedRight;
    if (aiState == COBRA_SPIT && hitPoints > 0) {
        SetAnimation(kAnimSpit);
        velocityX = 0.0f;
        if (!IsAnimationDone(kAnimSpit)) {
            // counterB starts at 6, so the venom leaves on the sixth step of the spit state. The
            // -1 set afterwards fails both tests, which stops a second shot while the animation
            // runs on.
            if (counterB > 0) --counterB;
            if (counterB == 0) {
                counterB = -1;  // one spit per spit animation
                if (EntityActive* venom = CreateActive(x, y + 0.15f, TYPE_VENOM_SHOT)) {
                    venom->shooterType = TYPE_COBRA;
                    venom->velocityX = ByFacing(*this, 0.2f);
                    venom->velocityY = 0.05f;
                    venom->x += ByFacing(*this, 0.35f);
                }
            }
            return;
        }
        // The count restarts when the animation ends, not when the venom leaves. Turning here
        // takes the cobra away from a ledge it had stopped at to spit; left facing it, it would
        // meet the same ledge on its next crawling step.
        counterA = 0;
        aiState = CRAWLER_CRAWL;
        if (!boxedIn) TurnAtBlocked(*this, s);
        return;
    }
    // There is no return here: this step still ends in the crawl animation, and the spit branch
    // takes over on the next one. Boxed-in steps count too, so a trapped cobra keeps spitting.
    if (++counterA >= kCobraSpitEvery) {
        aiState = COBRA_SPIT;
        counterB = kCobraSpitDelay;
    }
    if (boxedIn) {
        FaceAwayFromWalls(s.wallLeft, s.wallRight);
        velocityX = 0.0f;
        SetAnimation(kAnimRest);
        // Places the cobra one unit right of the tile found on its left: a tile at x 3 puts it at
        // x 4.
        if (Entity* wall = TileAt(x - 0.6f, y)) x = wall->x + 1.0f;
        return;
    }
    if (aiState == CRAWLER_CRAWL) {
        // At a ledge soon after a spit it turns; later it stops there and spits.
        const bool wall = facingLeft ? s.wallLeft : s.wallRight;
        // The blocked flags cover walls as well as ledges, so the wall has to be tested first;
        // reaching the second branch then means a drop.
        const bool ledge = facingLeft ? s.blockedLeft : s.blockedRight;
        if (wall) {
            facingLeft = !facingLeft;
        } else if (ledge) {
            if (counterA <= kCobraLedgeTurnSteps) {
                facingLeft = !facingLeft;
            } else {
                aiState = COBRA_SPIT;
                counterB = kCobraSpitDelay;
            }
        }
        if (!riding) velocityX = ByFacing(*this, kCrawlSpeed);
    }
    SetAnimation(kAnimCrawl);
}

// Runs two timers side by side: counterC keeps the snail resting, counterA counts down to the next
// bubble. counterB holds how many bubbles the current burst has had. A blow sets counterC to 100,
// so the snail stays put through the short gaps inside a burst and crawls again in the long gap
// after it.
void EntityMonster::UpdateSnail() {
    if (aiState == SNAIL_BLOW && hitPoints > 0) {
        SetAnimation(kAnimBite);
        velocityX = 0.0f;
        if (IsAnimationDone(kAnimBite)) aiState = SNAIL_AFTER_BLOW;
        return;
    }
    const Surroundings s = ProbeCrawler();
    const bool boxedIn = s.blockedLeft && s.blockedRight;
    if (boxedIn) {
        FaceAwayFromWalls(s.wallLeft, s.wallRight);
        velocityX = 0.0f;
        SetAnimation(kAnimRest);
        // Refilled on each boxed-in step, which forces the resting branch below; once freed, the
        // snail still rests for 99 more steps.
        counterC = kSnailRest;
    }
    if (counterC < 1) {
        TurnAtBlocked(*this, s);
        if (!riding) velocityX = ByFacing(*this, kSnailSpeed);
        if (!boxedIn) SetAnimation(kAnimCrawl);
    } else {
        SetAnimation(kAnimRest);
        --counterC;
        velocityX = 0.0f;
    }
    // Reached while resting as well as while crawling, so the wait for the next bubble runs on in
    // both.
    if (counterA >= 1) {
        --counterA;
        return;
    }
    if (animation == kAnimBite) return;
    SetAnimation(kAnimBite);
    aiState = SNAIL_BLOW;
    if (EntityActive* bubble = CreateActive(x, y, TYPE_BUBBLE)) {
        bubble->shooterType = TYPE_SNAIL;
        PlaySound("snail_bubble.wav");
        const float speed = RandomRange(0.08f, 0.15f, 0.001f);
        bubble->velocityX = facingLeft ? -speed : speed;
        // The 0.7 offset towards the facing side applies to this effect; the bubble entity was
        // created at the snail's own position.
        SpawnBubbleAt(facingLeft ? bubble->x - 0.7f : bubble->x + 0.7f, bubble->y);
    }
    // Bubbles come in bursts: each one more in the burst is less likely.
    ++counterB;
    // With counterB at 1 the remainder is always 0, so a second bubble always follows the first.
    // After the second the chance to go on is 1 in 2, after the third 1 in 3. Going on waits 5 to
    // 10 steps; ending the burst waits 200 to 300 and clears the count.
    if (NextRandom() % static_cast<uint32_t>(counterB) == 0) {
        counterA = 5 + static_cast<int32_t>(NextRandom() % 6u);
    } else {
        counterA = 200 + static_cast<int32_t>(NextRandom() % 101u);
        counterB = 0;
    }
    counterC = kSnailRest;
}

// Hatching begins when the target is within 6 units and less than 2 units above the egg, and it
// does not stop if the target leaves. counterA then counts to 120, switching animation after 60,
// and the egg dies at the end. An egg whose supporting surface is gone dies at once, hatching or
// not.
void EntityMonster::UpdateWormEgg() {
    if (target && target->y < y + 2.0f && TargetDistance2() < kEggWakeDistance2) aiState = WORMEGG_HATCHING;
    if (aiState == WORMEGG_HATCHING) {
        SetAnimation(counterA <= kEggSecondStage ? 1 : 2);
        if (counterA < kEggHatchSteps) ++counterA;
        if (counterA >= kEggHatchSteps) {
            Die();
            return;
        }
    } else {
        SetAnimation(kAnimRest);
    }
    // The surface the egg sits on, by its angle: floor, ceiling, wall left or right.
    float sx = x, sy = y - 1.0f;
    // Angles are compared with a tolerance because they are floats; an angle matching none of the
    // three leaves the floor point chosen above.
    if (std::fabs(angle - kPi) < 0.01f)
        sy = y + 1.0f, sx = x;
    else if (std::fabs(angle - kThreeHalfPi) < 0.01f)
        sx = x - 1.0f, sy = y;
    else if (std::fabs(angle - kHalfPi) < 0.01f)
        sx = x + 1.0f, sy = y;
    if (!SolidAt(sx, sy)) Die();
}

void EntityMonster::UpdateWormBaby() {
    const Surroundings s = ProbeCrawler();
    if (counterA > 0) --counterA;
    // counterA is a frenzy timer that is only run down here. A target lower than one unit above
    // the worm also causes frenzy, at any distance.
    const bool frenzy = counterA > 0 || (target && target->y < y + 1.0f);
    if (frenzy) {
        // Rushing, it turns only at walls and drops off ledges.
        if (onGround) {
            if (facingLeft && s.wallLeft)
                facingLeft = 0;
            else if (!facingLeft && s.wallRight)
                facingLeft = 1;
        }
        if (!riding) velocityX = ByFacing(*this, kFrenzySpeed);
    } else {
        TurnAtBlocked(*this, s);
        if (!riding) velocityX = ByFacing(*this, kCrawlSpeed);
        if (s.blockedLeft && s.blockedRight) {
            velocityX = 0.0f;
            facingLeft = s.wallLeft ? 0 : 1;
            // Centres the worm on the tile beneath it while it waits on a spot with no way out.
            if (Entity* below = TileAt(x, y - 0.6f)) x = below->x;
        }
    }
    // Applies in both moods: it cancels the speed the frenzy branch has just set when walls stand
    // on both sides.
    if (s.wallLeft && s.wallRight) {
        velocityX = 0.0f;
        if (Entity* wall = TileAt(x - 0.6f, y)) x = wall->x + 1.0f;
    }
    SetAnimation(onGround ? kAnimRest : kAnimAirborne);
}

// Keeps the cell hugging solid blocks. counterA names the side the surface is on (1 above, 2
// right, 3 below, 4 left), with 0 for not yet chosen and 5 for falling; counterB is the direction
// of travel. At +1 it goes right under a block, up its right side, left along the top and down its
// left side; -1 reverses that.
void EntityMonster::UpdateCell() {
    SetAnimation(kAnimRest);
    if (UpdatePlainStun()) return;
    // A hit only pauses it; a blow that kills it outright (marked) is final.
    if (hitPoints < kCellToughness && !pendingRemoval) {
        // The refill means the death test at the end is met only by a cell already marked for
        // removal. Hits during a pause do not lengthen it.
        hitPoints = kCellToughness;
        if (counterC == 0) counterC = kCellPause;
    }
    // A falling cell is not held in the air; its remaining pause is kept and served after it
    // lands.
    if (counterC >= 1 && counterA != 5) {
        velocityX = 0.0f;
        velocityY = 0.0f;
        --counterC;
        return;
    }
    if (counterA == 0) {
        // Later tests overwrite earlier ones, so with several solid neighbours the left wall wins.
        if (SolidAt(x, y + 1.0f)) counterA = 1;
        if (SolidAt(x + 1.0f, y)) counterA = 2;
        if (SolidAt(x, y - 1.0f)) counterA = 3;
        if (SolidAt(x - 1.0f, y)) counterA = 4;
        counterB = (NextRandom() & 1u) != 0 ? 1 : -1;
    }
    const float sp = kCellSpeed;
    const float d = static_cast<float>(counterB) * sp;
    const float e = -d;
    const bool forward = counterB > 0;
    auto blocked = [this](float dx, float dy) { return FindSolidOverlap(*this, dx, dy) != nullptr; };
    float vx = velocityX, vy = velocityY;
    switch (counterA) {
        case 1:  // ceiling above
            // Each case follows one pattern. If the way ahead is blocked, the cell turns along the
            // obstacle, which becomes its new surface. Otherwise it goes ahead, and if its old
            // surface is no longer within one step it turns around the outer corner. Moving right
            // under a ceiling that ends, it goes up with the block now on its left, so counterA
            // becomes 4.
            if (blocked(d, 0.0f)) {
                vx = 0.0f, vy = -sp, counterA = forward ? 2 : 4;
            } else {
                vx = d, vy = 0.0f;
                if (!blocked(0.0f, sp)) vx = 0.0f, vy = sp, counterA = forward ? 4 : 2;
            }
            break;
        case 3:  // floor below
            if (blocked(e, 0.0f)) {
                vx = 0.0f, vy = sp, counterA = forward ? 4 : 2;
            } else {
                vx = e, vy = 0.0f;
                if (!blocked(0.0f, -sp)) vx = 0.0f, vy = -sp, counterA = forward ? 2 : 4;
            }
            break;
        case 2:  // wall to the right
            if (blocked(0.0f, e)) {
                vx = -sp, vy = 0.0f, counterA = forward ? 3 : 1;
            } else {
                vx = 0.0f, vy = e;
                if (!blocked(sp, 0.0f)) vx = sp, vy = 0.0f, counterA = forward ? 1 : 3;
            }
            break;
        case 4:  // wall to the left
            if (blocked(0.0f, d)) {
                vx = sp, vy = 0.0f, counterA = forward ? 1 : 3;
            } else {
                vx = 0.0f, vy = d;
                if (!blocked(-sp, 0.0f)) vx = -sp, vy = 0.0f, counterA = forward ? 3 : 1;
            }
            break;
        default:
            break;
    }
    // A falling cell keeps the velocity it has, so gravity can act on it.
    if (!riding && counterA != 5) {
        velocityX = vx;
        velocityY = vy;
    }
    // The diagonal probes matter at outer corners, where the cell has just passed an edge and
    // touches nothing straight on. Their reach of 0.06 exceeds the 0.055 step; with a shorter
    // reach the cell could drop off while rounding a corner.
    const bool anySurface = blocked(0.0f, 0.1f) || blocked(0.0f, -0.1f) || blocked(0.1f, 0.0f) ||
                            blocked(-0.1f, 0.0f) || blocked(0.06f, 0.06f) || blocked(0.06f, -0.06f) ||
                            blocked(-0.06f, 0.06f) || blocked(-0.06f, -0.06f);
    if (!anySurface) {
        counterA = 5;  // its block is gone: it falls
        noGravity = 0;
    }
    // Ground within 0.25 below catches the cell and switches gravity off again; the floor case
    // replaces the falling velocity on the next step.
    if (counterA == 5 && blocked(0.0f, -0.25f)) {
        counterA = 3;
        noGravity = 1;
    }
    if (hitPoints < 1) {
        velocityX = 0.0f;
        Die();
    }
}

void EntityMonster::UpdatePacingAlien() {
    SetAnimation(kAnimRest);
    if (facingLeft) {
        --counterA;
        velocityX = -walkSpeed;
        // Counting from 0, the limit is passed on the 31st step, so each leg lasts 31 steps in
        // either direction. Walls and ledges play no part.
        if (counterA < -kPacingSteps) {
            facingLeft = 0;
            counterA = 0;
        }
    } else {
        velocityX = walkSpeed;
        ++counterA;
        if (counterA > kPacingSteps) {
            facingLeft = 1;
            counterA = 0;
        }
    }
}
