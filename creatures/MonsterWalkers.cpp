// The humanoid walkers that pace the level and rush a player they see:
// cavemen and green knights, tiki men, croc men and hawk men, yetis and
// scorpions, with the scripted cavemen and hawk man of the temple boss's scene
// and the walkers of the treasure ending.
#include "creatures/EntityMonster.h"
#include "engine/Random.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"

namespace {

constexpr float kWalkSpeed = 0.04f;
constexpr float kRunFactor = 2.0f;
constexpr float kHopSpeedX = 0.1f;
constexpr float kHopBaseY = 0.1f;
constexpr float kHopStepY = 0.08f;
constexpr float kCarrierSpeed = -0.015f;  // the treasure ending's walk to the left
constexpr float kWalkOffSpeed = 0.1f;
constexpr int32_t kHoldPoseSteps = 200;
constexpr float kBossRiseToLeave = 4.0f;
constexpr int32_t kScorpionCooldown = 10;
constexpr int32_t kAnimStand = 0;
constexpr int32_t kAnimWalk = 1;
constexpr int32_t kAnimLeap = 2;
constexpr int32_t kAnimHoldHigh = 6;
constexpr int32_t kAnimHoldLow = 7;
constexpr int32_t kAnimSwipe = 8;
constexpr int32_t kAnimLying = 9;
constexpr int32_t kAnimGettingUp = 15;
constexpr int32_t kAnimRun = 17;

int32_t PatrolPause() {
    return 50 + static_cast<int32_t>(NextRandom() % 51u);
}

float ByFacing(const Entity& e, float speed) {
    return e.facingLeft ? -speed : speed;
}

// The walk (WALKER_PATROL) and run (WALKER_CHARGE) of cavemen, green knights and tiki men:
// turns at walls, and at ledges only while counterB says so; a runner never
// pauses. False when it stopped boxed in (the step ends there).
bool WalkOrRun(EntityMonster& m, const EntityMonster::Surroundings& s) {
    const bool running = m.aiState == WALKER_CHARGE;
    if (running) {
        m.SetAnimation(kAnimRun);
        m.counterB = 0;
    } else {
        m.SetAnimation(kAnimWalk);
    }
    if (!m.onGround) {
        if (m.facingLeft ? s.wallLeft : s.wallRight) m.velocityX = 0.0f;
        return true;
    }
    if (!s.groundLeft && !s.groundRight) m.counterB = 0;  // on a pillar it walks off
    if (s.wallLeft6 && s.wallRight6) {
        m.aiState = WALKER_IDLE;
        m.velocityX = 0.0f;
        return false;
    }
    if (m.facingLeft) {
        if (s.wallLeft) {
            m.facingLeft = 0;
            m.counterB = 0;
        } else if (m.counterB == 1 && !s.groundLeft) {
            m.facingLeft = 0;
        }
    } else {
        if (s.wallRight) {
            m.facingLeft = 1;
            m.counterB = 0;
        } else if (m.counterB == 1 && !s.groundRight) {
            m.facingLeft = 1;
        }
    }
    if (m.counterA > 0) {
        --m.counterA;
    } else if (!running) {
        m.aiState = WALKER_IDLE;
        m.counterA = PatrolPause();
    }
    if (!m.riding) m.velocityX = ByFacing(m, running ? kWalkSpeed * kRunFactor : kWalkSpeed);
    return true;
}

// The hopping charge of croc men and hawk men: it lasts until a stun ends it.
void HopCharge(EntityMonster& m, const EntityMonster::Surroundings& s) {
    m.SetAnimation(kAnimWalk);
    if (m.facingLeft && s.wallLeft6)
        m.facingLeft = 0;
    else if (!m.facingLeft && s.wallRight6)
        m.facingLeft = 1;
    if (m.onGround) m.velocityY = kHopBaseY + kHopStepY * static_cast<float>(1u + (NextRandom() & 1u));
    if (!m.riding) m.velocityX = ByFacing(m, kHopSpeedX);
}

}  // namespace

void EntityMonster::UpdateCaveman() {
    if (aiState == CAVEMAN_CARRIER) {
        const bool walking = gGame && (gGame->subState == SUB_CREDITS || gGame->subState == SUB_CREDITS_DONE);
        velocityX = walking ? kCarrierSpeed : 0.0f;
        SetAnimation(kAnimWalk);
        facingLeft = 1;
        return;
    }
    if (UpdateStunned()) return;
    const Surroundings s = ProbeWalker();
    if ((aiState == WALKER_PATROL || aiState == WALKER_CHARGE) && !WalkOrRun(*this, s)) return;
    PatrolAndSpot(s.blockedLeft, s.wallLeft, s.wallRight, s.blockedRight);
    if (aiState == WALKER_SCENE) {
        ++counterC;
        SetAnimation(counterC <= kHoldPoseSteps ? kAnimHoldLow : kAnimHoldHigh);
        facingLeft = 0;
        if (backItem && y + kBossRiseToLeave < backItem->y) {
            backItem = nullptr;
            aiState = WALKER_LEAVE;
        }
        // Holding up the boss, it takes part in no touches.
        touchesOthers = 0;
    } else if (aiState == WALKER_LEAVE) {
        SetAnimation(kAnimWalk);
        velocityX = kWalkOffSpeed;
        touchesOthers = 1;
        if (gGame && gGame->level && x > gGame->level->exitX) pendingRemoval = 1;
    }
}

void EntityMonster::UpdateTikiMan() {
    if (UpdateStunned()) return;
    const Surroundings s = ProbeWalker();
    if (aiState == WALKER_CHARGE && !WalkOrRun(*this, s)) return;
    if (aiState == TIKIMAN_THROWN) {
        // After a throw it waits, then walks on.
        if (IsAnimationDone(kAnimSwipe)) SetAnimation(kAnimStand);
        if (onGround) {
            velocityX = 0.0f;
            if (counterA > 0) {
                --counterA;
            } else {
                aiState = WALKER_PATROL;
                if (!riding) velocityX = ByFacing(*this, kWalkSpeed);
                counterA = PatrolPause();
            }
        }
    }
    PatrolAndSpot(s.blockedLeft, s.wallLeft, s.wallRight, s.blockedRight);
}

void EntityMonster::UpdateCrocMan() {
    if (UpdateStunned()) return;
    const Surroundings s = ProbeWalker();
    if (aiState == WALKER_CHARGE) HopCharge(*this, s);
    PatrolAndSpot(s.blockedLeft, s.wallLeft, s.wallRight, s.blockedRight);
}

void EntityMonster::UpdateHawkMan() {
    if (UpdateStunned()) return;
    const Surroundings s = ProbeWalker();
    if (aiState == WALKER_CHARGE) HopCharge(*this, s);
    if (aiState == WALKER_TOSS) {
        SetAnimation(kAnimSwipe);
        if (IsAnimationDone(kAnimSwipe)) aiState = WALKER_PATROL;
    }
    PatrolAndSpot(s.blockedLeft, s.wallLeft, s.wallRight, s.blockedRight);
    if (aiState != WALKER_SCENE) return;
    facingLeft = 1;
    // The scenery of the boss's scene has begun to collapse: knocked down.
    if (backItem && backItem->frame == 1) {
        TakeDamage(0, 700, 0, -0.26f, 0.11f);
        aiState = WALKER_IDLE;
        backItem = nullptr;
    }
}

void EntityMonster::UpdateYeti() {
    if (UpdateStunned()) return;
    const Surroundings s = ProbeWalker();
    if (aiState == WALKER_TOSS) {
        SetAnimation(kAnimSwipe);
        if (onGround) velocityX = 0.0f;
        if (IsAnimationDone(kAnimSwipe)) {
            aiState = WALKER_IDLE;
            counterA = PatrolPause();
        }
    }
    PatrolAndSpot(s.blockedLeft, s.wallLeft, s.wallRight, s.blockedRight);
}

void EntityMonster::UpdateScorpion() {
    if (hitPoints < 1) {
        Die();
        return;
    }
    if (stunned) {
        if (stunTimer > 0) {
            SetAnimation(kAnimLying);
            --stunTimer;
            return;
        }
        SetAnimation(kAnimGettingUp);
        if (!IsAnimationDone(kAnimGettingUp)) return;
        stunned = 0;
        bounced = 0;
        aiState = WALKER_IDLE;
        counterA = PatrolPause();
        if (holder) {
            if (holder->heldItem == this) holder->heldItem = nullptr;
            holder = nullptr;
        }
        return;
    }
    const Surroundings s = ProbeWalker();
    if (aiState == SCORPION_AIRBORNE) {
        SetAnimation(kAnimLeap);
        if (onGround) {
            aiState = WALKER_IDLE;
            counterB = kScorpionCooldown;
            velocityX = 0.0f;
            velocityY = 0.0f;
        }
    } else if (aiState == SCORPION_LEAP) {
        SetAnimation(kAnimLeap);
        if (!onGround) {
            PlaySound("scorpion.wav");
            aiState = SCORPION_AIRBORNE;
        }
    }
    PatrolAndSpot(s.blockedLeft, s.wallLeft, s.wallRight, s.blockedRight);
}
