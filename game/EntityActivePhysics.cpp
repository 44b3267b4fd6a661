// Stand-in for the shared movement of active entities until the physics land:
// plain gravity, ground friction, the speed limits and an axis-by-axis move
// that stops at whatever FindSolidOverlap reports. Enough for entities to fall,
// rest on tiles and push against walls; landing effects, bounces, wall-hit
// damage, crushing, spikes and the special movers come with the real physics,
// which replace this file.
#include <algorithm>
#include <cmath>

#include "game/CollisionQueries.h"
#include "game/EntityActive.h"

namespace {
constexpr float kGravity = 0.01f;
constexpr int32_t kFreezeSteps = 120;
}  // namespace

void EntityActive::ApplyGravity() {
    if (hanging || climbing || velocityY >= 0.0f) fallDistance = 0.0f;
    if (!onGround && !hanging && !climbing && !riding && (!noGravity || frozenTimer > 0))
        velocityY -= kGravity;
    if (onGround)
        velocityX = std::fabs(velocityX) > friction ? velocityX - std::copysign(friction, velocityX) : 0.0f;
    if (tracksFall && !onGround && !stunned && velocityY < 0.0f) fallDistance += 0.1f;
}

void EntityActive::ClampVelocity() {
    if (noGravity) return;
    velocityX = std::clamp(velocityX, -maxSpeedX, maxSpeedX);
    if (climbing)
        velocityY = std::clamp(velocityY, -maxClimbSpeedY, maxClimbSpeedY);
    else
        velocityY = std::clamp(velocityY, -maxSpeedY, maxSpeedY);
}

void EntityActive::MoveAndCollide(bool) {
    if (velocityX != 0.0f) {
        if (FindSolidOverlap(*this, velocityX, 0.0f))
            velocityX = 0.0f;
        else
            x += velocityX;
    }
    onGround = FindSolidOverlap(*this, 0.0f, -0.01f) != nullptr && velocityY <= 0.0f;
    if (velocityY != 0.0f) {
        if (FindSolidOverlap(*this, 0.0f, velocityY)) {
            if (velocityY < 0.0f) onGround = 1;
            velocityY = 0.0f;
        } else {
            y += velocityY;
        }
    }
}

void EntityActive::MoveBy(float dx, float dy) {
    const float vx = velocityX;
    const float vy = velocityY;
    velocityX = dx;
    velocityY = dy;
    MoveAndCollide(false);
    velocityX = vx;
    velocityY = vy;
}

void EntityActive::PushOutOfOverlaps(int) {}
bool EntityActive::ApplyFallDamage() {
    return false;
}
void EntityActive::ResolveCrush(float, float) {}
void EntityActive::Freeze() {
    frozenTimer = kFreezeSteps;
}
bool EntityActive::IsInLiquid() const {
    return false;
}
bool EntityActive::IsStuckOnSpikes() const {
    return false;
}
bool EntityActive::CheckSpikes() {
    return false;
}
void EntityActive::UpdateLiquids() {
    wasInLiquid = IsInLiquid();
}
