// The routines the monster families share: straight-line steering of the
// flyers with their wall slide, the walkers' stun, the surroundings probes,
// and the patrol that paces a walker about and makes it charge a player it
// sees.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr int32_t kSlideSwapSteps = 25;
constexpr float kSlideShare = 0.5f;
constexpr float kPatrolSpeed = 0.04f;
constexpr float kScorpionLeapX = 0.18f;
constexpr float kScorpionLeapY = 0.16f;
constexpr int kSpotReach = 5;  // offsets looked along the facing, 0 to 5
constexpr float kSpotAbove = 0.25f;
constexpr int32_t kTikiThrowPause = 100;
constexpr int32_t kAnimThrow = 8;

// Without a game or level this reads as no wall, and GroundAt as no floor, so both walker probes
// then report a ledge on either side.
bool SolidAt(float x, float y) {
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}

// Platforms hold a walker up but never count as walls, so this is kept apart from SolidAt.
bool GroundAt(float x, float y) {
    return gGame && gGame->level && (gGame->level->IsSolidAt(x, y, true) || gGame->level->IsPlatformAt(x, y));
}

bool LiquidAt(float x, float y) {
    return gGame && gGame->level && gGame->level->IsLiquidAt(x, y);
}

// 50 to 100 steps: a draw of 103 gives 103 mod 51 = 1, hence 51.
int32_t PatrolPause() {
    return 50 + static_cast<int32_t>(NextRandom() % 51u);
}

}  // namespace

// A side is blocked by a wall or by a ledge. At x = 10, y = 5 the left wall probes are at 9.5 and
// 9.4 and the floor probe is at (9.4, 4.2).
EntityMonster::Surroundings EntityMonster::ProbeWalker() const {
    Surroundings s;
    s.wallLeft = SolidAt(x - 0.5f, y);
    s.wallRight = SolidAt(x + 0.5f, y);
    s.wallLeft6 = SolidAt(x - 0.6f, y);
    s.wallRight6 = SolidAt(x + 0.6f, y);
    s.groundLeft = GroundAt(x - 0.6f, y - 0.8f);
    s.groundRight = GroundAt(x + 0.6f, y - 0.8f);
    s.blockedLeft = s.wallLeft6 || !s.groundLeft;
    s.blockedRight = s.wallRight6 || !s.groundRight;
    return s;
}

// One wall probe at 0.6 fills both wall fields here, where ProbeWalker keeps a nearer one at 0.5.
EntityMonster::Surroundings EntityMonster::ProbeCrawler() const {
    Surroundings s;
    s.wallLeft = s.wallLeft6 = SolidAt(x - 0.6f, y);
    s.wallRight = s.wallRight6 = SolidAt(x + 0.6f, y);
    s.groundLeft = GroundAt(x - 0.6f, y - 0.8f);
    s.groundRight = GroundAt(x + 0.6f, y - 0.8f);
    s.blockedLeft = s.wallLeft || !s.groundLeft;
    s.blockedRight = s.wallRight || !s.groundRight;
    return s;
}

// Walls on both sides, or on neither, leave the facing as it was.
void EntityMonster::FaceAwayFromWalls(bool wallLeft, bool wallRight) {
    if (wallLeft && !wallRight) facingLeft = 0;
    if (wallRight && !wallLeft) facingLeft = 1;
}

namespace {

// The wall slide of a flyer whose move along one axis is blocked: it slides
// along the other axis in one direction for 25 steps, then the other way.
void SlideAlongWall(EntityActive& m, float& blockedAxis, float& freeAxis) {
    // counterA is the slide's direction, 0 meaning no slide under way, and counterB its steps. The
    // first blocked step draws 1 or 2 at random.
    if (m.counterA == 0) m.counterA = 1 + static_cast<int32_t>(NextRandom() & 1u);
    // Direction 1 follows the sign of the blocked speed: 0.04 blocked adds 0.02 to the free axis,
    // -0.04 takes 0.02 away.
    if (m.counterA == 1)
        freeAxis += blockedAxis * kSlideShare;
    else
        freeAxis -= blockedAxis * kSlideShare;
    if (++m.counterB >= kSlideSwapSteps) {
        m.counterB = 0;
        m.counterA = m.counterA == 1 ? 2 : 1;
    }
    // Cleared last, since the share above is taken from it.
    blockedAxis = 0.0f;
}

void SteerToward(EntityMonster& m, float tx, float ty, bool throughWalls) {
    const float dx = tx - m.x;
    const float dy = ty - m.y;
    // The floor on the length avoids a division by zero on top of the goal, where the velocity
    // becomes 0. With dx 3, dy 4 and walkSpeed 0.05 the result is 0.03 and 0.04.
    const float length = std::fmax(std::sqrt(dx * dx + dy * dy), 0.0001f);
    m.velocityX = dx / length * m.walkSpeed;
    m.velocityY = dy / length * m.walkSpeed;
    if (throughWalls) return;
    // The vertical way is tested only when the horizontal one is free, so in a corner the sideways
    // speed is the one given up.
    if (FindSolidOverlap(m, m.velocityX, 0.0f)) {
        SlideAlongWall(m, m.velocityX, m.velocityY);
    } else if (FindSolidOverlap(m, 0.0f, m.velocityY)) {
        SlideAlongWall(m, m.velocityY, m.velocityX);
    } else {
        // A clear way ends the slide, so the next wall draws a new direction.
        m.counterA = 0;
        m.counterB = 0;
    }
}

// A flyer never dives into water, lava or acid; a rider leaves the moving to
// its platform.
void FinishSteering(EntityMonster& m) {
    // Runs after the slide, which may itself have added downward speed.
    if (LiquidAt(m.x, m.y - 0.25f) && m.velocityY < 0.0f) m.velocityY = -m.velocityY;
    if (m.riding) {
        m.velocityX = 0.0f;
        m.velocityY = 0.0f;
    }
}

}  // namespace

void EntityMonster::SteerTowardTarget() {
    if (target) {
        // This type passes through walls and returns before FinishSteering, so neither the liquid
        // rule nor the riding rule applies to it.
        SteerToward(*this, target->x, target->y, type == TYPE_ANUBISII);
        if (type == TYPE_ANUBISII) return;
    } else {
        if (type == TYPE_ANUBISII) return;
        // Without a target the velocity stays, but the wall slide still applies.
        if (FindSolidOverlap(*this, velocityX, 0.0f)) {
            SlideAlongWall(*this, velocityX, velocityY);
        } else if (FindSolidOverlap(*this, 0.0f, velocityY)) {
            SlideAlongWall(*this, velocityY, velocityX);
        } else {
            counterA = 0;
            counterB = 0;
        }
    }
    FinishSteering(*this);
}

// Home is the point kept in (auxX, auxY): the hell boss's head keeps its place
// in the wall there.
void EntityMonster::SteerTowardHome() {
    SteerToward(*this, auxX, auxY, false);
    FinishSteering(*this);
}

// True means the stun took up this step, and that includes the step on which it ends.
bool EntityMonster::UpdateStunned() {
    if (!stunned) return false;
    if (!onGround && !holder && !riding) {
        if (bounced)
            SetAnimation(velocityY < 0.0f ? 16 : 15);
        else
            SetAnimation((velocityX < 0.0f) == (facingLeft != 0) ? 13 : 14);
        return true;  // an airborne stun does not count down
    }
    SetAnimation(holder || riding ? 16 : 9);
    // The dead never reach the countdown and so stay stunned.
    if (hitPoints <= 0) return true;
    if (stunTimer > 0) {
        --stunTimer;
        return true;
    }
    stunned = 0;
    bounced = 0;
    aiState = MONSTER_REST;
    // The new countdown makes a walker stand for a while before PatrolAndSpot sets it walking
    // again.
    counterA = PatrolPause();
    if (holder) {
        // It slips out of the carrier's hands.
        if (holder->heldItem == this) holder->heldItem = nullptr;
        holder = nullptr;
    }
    return true;
}

// Unlike UpdateStunned, this sets no pose, ignores hit points, keeps aiState and returns false on
// the step the stun ends.
bool EntityMonster::UpdatePlainStun() {
    if (!stunned) return false;
    velocityX = 0.0f;
    if (stunTimer > 0) {
        --stunTimer;
        return true;
    }
    stunned = 0;
    return false;
}

// Looks ahead one tile at a time. At each offset the wall test comes first, so a player overlapped
// only from the wall's offset onward stays unseen.
bool EntityMonster::SpotsPlayer(const EntityActive& player) const {
    for (int j = 0; j <= kSpotReach; ++j) {
        const float d = facingLeft ? -static_cast<float>(j) : static_cast<float>(j);
        if (FindSolidOverlap(*this, d, 0.01f)) return false;  // a wall hides him
        // The height limit works upward only: for a monster at y = 5 a player at 5.25 is seen and
        // one at 5.3 is not.
        if (OverlapsWithOffset(player, *this, d, 0.0f) && player.y - kSpotAbove <= y) return true;
    }
    return false;
}

// The first half moves the walker between standing and pacing, with counterA as the countdown of
// both. The second half looks for players in either state, so a standing walker can attack too.
void EntityMonster::PatrolAndSpot(bool blockedLeft, bool wallLeft, bool wallRight, bool blockedRight) {
    if (aiState == WALKER_IDLE) {
        SetAnimation(0);
        if (blockedLeft && blockedRight) {
            FaceAwayFromWalls(wallLeft, wallRight);
            velocityX = 0.0f;
            Entity* wall = gGame && gGame->level ? gGame->level->GetTileAt(x - 0.5f, y) : nullptr;
            // Liquids are tiles as well, but must not push the walker. Beside another tile at x =
            // 4 it is set to x = 5, flush against it.
            if (wall && wall->type != TYPE_WATER && wall->type != TYPE_LAVA && wall->type != TYPE_ACID)
                x = wall->x + 1.0f;
        } else if (onGround) {
            velocityX = 0.0f;
            if (counterA > 0) {
                --counterA;
            } else if (!(wallLeft && wallRight)) {
                aiState = WALKER_PATROL;
                if (!riding) velocityX = facingLeft ? -kPatrolSpeed : kPatrolSpeed;
                counterA = PatrolPause();
                // Three draws in four give 1. For a scorpion that uses up the leap check further
                // down in this same call.
                counterB = (NextRandom() & 3u) != 0 ? 1 : 0;
            }
        }
    } else if (aiState == WALKER_PATROL && type != TYPE_CAVEMAN) {
        SetAnimation(1);
        if (facingLeft && blockedLeft)
            facingLeft = 0;
        else if (!facingLeft && blockedRight)
            facingLeft = 1;
        if (!riding) velocityX = facingLeft ? -kPatrolSpeed : kPatrolSpeed;
        // Boxed in, the speed just set is taken back and the walker stands.
        if (blockedLeft && blockedRight) {
            FaceAwayFromWalls(wallLeft, wallRight);
            aiState = WALKER_IDLE;
            velocityX = 0.0f;
        }
        if (onGround) {
            if (counterA > 0) {
                --counterA;
            } else {
                aiState = WALKER_IDLE;
                counterA = PatrolPause();
            }
        }
    }

    // Only the two patrol states look for players, so an attack already begun is not restarted. A
    // yeti gets the patrol alone.
    if (type == TYPE_YETI || stunned || (aiState != WALKER_IDLE && aiState != WALKER_PATROL)) return;
    bool spotted = false;
    if (gGame) {
        for (int i = 0; i < kMaxPlayers; ++i) {
            const EntityPlayer* p = gGame->players[i];
            if (!p || !SpotsPlayer(*p)) continue;
            creditedPlayer = i;  // a later player also spotted overwrites it
            spotted = true;
        }
    }
    if (type == TYPE_SCORPION) {
        // While this delay runs a spotted player triggers no leap, though creditedPlayer has
        // already been updated.
        if (counterB > 0) {
            --counterB;
            return;
        }
        if (spotted && onGround) {
            aiState = SCORPION_LEAP;
            // A riding scorpion changes state but gets no leap speed.
            if (!riding) {
                velocityY = kScorpionLeapY;
                velocityX = facingLeft ? -kScorpionLeapX : kScorpionLeapX;
            }
        }
        return;
    }
    if (!spotted) return;
    if (type == TYPE_TIKIMAN && heldItem && heldItem->kind == KIND_ITEM) {
        auto* item = static_cast<EntityItem*>(heldItem);
        // The thrower's type and position are put on the item before Use, so that they are in
        // place when it acts.
        item->shooterType = TYPE_TIKIMAN;
        item->x = x;
        item->y = y;
        item->Use();
        // This state is outside the two that spot players, so the throw is not repeated on the
        // next step. A tiki man with no item in hand charges instead.
        aiState = TIKIMAN_THROWN;
        counterA = kTikiThrowPause;
        SetAnimation(kAnimThrow);
        return;
    }
    static const char* const kGrunts[] = {"grunt01.wav", "grunt02.wav", "grunt03.wav",
                                          "grunt04.wav", "grunt05.wav", "grunt06.wav"};
    PlaySound(kGrunts[NextRandom() % 6u]);
    // Leaving the patrol states also keeps the grunt to one per charge.
    aiState = WALKER_CHARGE;
}
