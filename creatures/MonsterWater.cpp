// The creatures that live in liquid: the piranha that patrols its pool and
// darts at a swimmer, the harmless fish, and Jaws, the great fish that lurks
// near the bottom and lunges at players. Their chase is the flyers' steering
// with water as the only open space, so none of them ever leaves its pool by
// its own doing; the piranha and the fish die once they are out of it.
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/MonsterProbes.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"

using namespace monster_probes;

namespace {

constexpr float kSurfaceDepth = 0.7f;  // how far below the surface a swimmer keeps
constexpr int32_t kPiranhaFlip = 25;
constexpr int32_t kJawsFlip = 50;
constexpr int32_t kRecoverWait = 50;
constexpr float kPiranhaPatrol = 0.04f;
constexpr float kPiranhaSlow = 0.02f;
constexpr float kPiranhaRise = -0.02f;
constexpr float kPiranhaChase2 = 36.0f;
constexpr float kFishPatrol = 0.02f;
constexpr float kFishSlow = 0.01f;
constexpr float kFishRise = -0.01f;
constexpr float kJawsSink = -0.005f;
constexpr float kJawsFloor = 5.0f;
constexpr float kJawsWakeBelow = 72.0f;
constexpr float kJawsHuntBelow = 22.0f;
constexpr float kJawsLunge2 = 25.0f;
constexpr float kJawsLungeSpeed = 0.2f;
constexpr float kJawsHuntSpeed = 0.08f;
constexpr int32_t kJawsLungeSteps = 40;
constexpr int32_t kJawsLungeEnds = 20;
constexpr float kBubbleBurstSize = 1.5f;
constexpr int kBubbleBurstCount = 50;
constexpr int32_t kAnimSkeletalSwim = 1;

bool InLiquid(const Entity& m) {
    const Entity* tile = TileAt(m.x, m.y);
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA || tile->type == TYPE_ACID);
}

// Air counts as a wall: the horizontal move into it and a rise to within 0.7
// of the surface are both blocked.
void KeepInWater(EntityActive& m, int32_t flip) {
    if (FindSolidOverlap(m, m.velocityX, 0.0f) || !LiquidAt(m.x + m.velocityX, m.y)) {
        SlideAlongWall(m.velocityX, m.velocityY, m.counterA, m.counterB, flip);
    } else if (FindSolidOverlap(m, 0.0f, m.velocityY) || !LiquidAt(m.x, m.y + m.velocityY + kSurfaceDepth)) {
        SlideAlongWall(m.velocityY, m.velocityX, m.counterA, m.counterB, flip);
    } else {
        m.counterA = 0;
        m.counterB = 0;
    }
}

void SteerThroughWater(EntityMonster& m, int32_t flip) {
    if (m.target) {
        const float dx = m.target->x - m.x;
        const float dy = m.target->y - m.y;
        const float length = std::fmax(std::sqrt(dx * dx + dy * dy), 0.0001f);
        m.velocityX = dx / length * m.walkSpeed;
        m.velocityY = dy / length * m.walkSpeed;
    }
    KeepInWater(m, flip);
}

// The patrol of the piranha and the fish: back and forth below the surface.
void Patrol(EntityMonster& m, float probe, float speed, float rise) {
    const bool wallLeft = SolidAt(m.x - probe, m.y);
    const bool wallRight = SolidAt(m.x + probe, m.y);
    if (m.facingLeft && wallLeft)
        m.facingLeft = 0;
    else if (!m.facingLeft && wallRight)
        m.facingLeft = 1;
    if (!m.riding) {
        m.velocityY = LiquidAt(m.x, m.y + kSurfaceDepth) ? 0.0f : rise;
        m.velocityX = ByFacing(m, speed);
    }
    if (wallLeft && wallRight) {
        m.velocityX = 0.0f;
        m.facingLeft = 0;
    }
}

void StillWhileRiding(EntityActive& m) {
    if (!m.riding) return;
    m.velocityX = 0.0f;
    m.velocityY = 0.0f;
}

}  // namespace

void EntityMonster::UpdatePiranha() {
    if (!InLiquid(*this)) {
        Die();
        CreateActive(x, y, TYPE_STRANDED_PIRANHA);
        return;
    }
    if (stunned) {
        velocityX = 0.0f;
        velocityY = 0.0f;
        if (stunTimer > 0) {
            --stunTimer;
            return;
        }
        stunned = 0;
        counterA = kRecoverWait;
        return;
    }
    if (aiState == SWIMMER_PATROL || aiState == SWIMMER_SLOW) {
        Patrol(*this, 0.6f, aiState == SWIMMER_PATROL ? kPiranhaPatrol : kPiranhaSlow, kPiranhaRise);
        if (counterA > 0)
            --counterA;
        else if (target && target->IsInLiquid() && TargetDistance2() < kPiranhaChase2)
            aiState = SWIMMER_HUNT;
    } else if (aiState == SWIMMER_HUNT) {
        if (target) {
            SteerThroughWater(*this, kPiranhaFlip);
            FaceVelocity(*this);
            if (!target->IsInLiquid()) aiState = SWIMMER_PATROL;
        }
        if (!LiquidAt(x, y + kSurfaceDepth) && velocityY > 0.0f) velocityY = -velocityY;
    }
    SetAnimation(gGame && gGame->restlessDead ? kAnimSkeletalSwim : kAnimStand);
    StillWhileRiding(*this);
}

void EntityMonster::UpdateFish() {
    if (!InLiquid(*this)) {
        Die();
        return;
    }
    if (aiState == SWIMMER_PATROL || aiState == SWIMMER_SLOW)
        Patrol(*this, 0.4f, aiState == SWIMMER_PATROL ? kFishPatrol : kFishSlow, kFishRise);
    SetAnimation(kAnimStand);
}

void EntityMonster::UpdateJaws() {
    if (stunned) {
        velocityX = 0.0f;
        velocityY = 0.0f;
        if (stunTimer > 0) --stunTimer;
        if (stunTimer < 1) {
            stunned = 0;
            counterA = kRecoverWait;
        }
        return;
    }
    if (target && animation == kAnimStand && TargetBehind(*this)) SetAnimation(kAnimTurn);
    if (IsAnimationDone(kAnimTurn)) {
        SetAnimation(kAnimStand);
        TurnAbout(*this);
    }
    if (aiState == SWIMMER_PATROL) {
        velocityX = 0.0f;
        if (!riding) velocityY = y > kJawsFloor ? kJawsSink : 0.0f;
        if (target && target->y < kJawsWakeBelow) aiState = SWIMMER_HUNT;
    } else if (aiState == SWIMMER_HUNT) {
        if (counterC > 0) --counterC;
        if (target) {
            if (TargetDistance2() <= kJawsLunge2 && counterC < 1) {
                walkSpeed = kJawsLungeSpeed;
                counterC = kJawsLungeSteps;
                AttachLiquidBubbles(this, kBubbleBurstSize, kBubbleBurstCount);
            }
            if (counterC <= kJawsLungeEnds) walkSpeed = kJawsHuntSpeed;
        }
        SteerThroughWater(*this, kJawsFlip);
        if (target && target->y >= kJawsHuntBelow) aiState = SWIMMER_PATROL;
    }
    StillWhileRiding(*this);
}
