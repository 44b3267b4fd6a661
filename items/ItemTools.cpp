// Swung tools and the boomerang: the machete and the mattock strike only while
// their holder swings them (the attack animation), and the thrown boomerang
// spins out straight, then steers back toward its thrower, who catches it by
// touch.
#include <cmath>

#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfTurn = 3.14f;
constexpr float kSpinStep = 0.2f;
constexpr int32_t kFreeFlightSteps = 8;  // steps after the throw before it turns home
constexpr float kHomingKeep = 0.97f;     // share of the old velocity kept per step

struct BladeRest {
    int32_t type;
    float holdX, holdY;  // hold offset restored when it lies loose
    bool pushEveryStep;  // the heavy head is pushed out of overlaps every loose step
};
constexpr BladeRest kBlades[] = {
    {TYPE_MACHETE, 0.35f, -0.25f, false},
    {TYPE_MATTOCK, 0.45f, -0.15f, true},
};

}  // namespace

void EntityItem::AngleFromVelocity() {
    if (velocityX == 0.0f && velocityY == 0.0f) return;
    angle = std::atan2(velocityY, velocityX);
    if (facingLeft) angle += kHalfTurn;
}

void EntityItem::LieFlat() {
    // The angle may have spun many turns; only how it lies now counts.
    float a = std::fmod(angle, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    angle = a > 1.57f && a < 4.71f ? kHalfTurn : 0.0f;
}

void EntityItem::UpdateSwungBlade() {
    const BladeRest& rest = type == TYPE_MATTOCK ? kBlades[1] : kBlades[0];
    if (holder) {
        const bool swinging = holder->animation == kAnimWhipPose;
        touchesWhenHeld = swinging ? 1 : 0;
        // The swing sweeps through walls; a blade merely carried stays out of them.
        collidesWithLevel = swinging ? 0 : 1;
        if (swinging) heldPushback = 0.0f;
        return;
    }
    if (!collidesWithLevel || rest.pushEveryStep) {
        collidesWithLevel = 1;
        PushOutOfOverlaps(2);
    }
    touchesWhenHeld = 0;
    if (animation != 0 && animations) {
        SetAnimation(0);
        animDone = 0;
    }
    holdOffsetX = rest.holdX;
    holdOffsetY = rest.holdY;
}

void EntityItem::UpdateMachete() {
    UpdateSwungBlade();
}

void EntityItem::UpdateMattock() {
    UpdateSwungBlade();
}

void EntityItem::UpdateBoomerang() {
    if (embedded) return;
    if (!riding) angle += kSpinStep;

    if (!riding && touchesWhenHeld && !holder && noGravity)
        UpdateGearLoopSound("boomerang_loop.wav");
    else
        StopLoopSound();

    if (riding) {
        // A web or the worm tongue ends the flight: it can no longer be caught in the air.
        if (holder) ReleaseFromHolder();
        noGravity = 0;
        thrown = 0;
        partner = nullptr;
        touchesWhenHeld = 0;
    } else if (holder) {
        touchesWhenHeld = 0;
        velocityX = velocityY = 0.0f;
        counterA = 0;
        angle = 0.0f;
        facingLeft = holder->facingLeft;
        return;
    } else if (!noGravity) {
        touchesWhenHeld = 0;
        partner = nullptr;
        if (onGround)
            LieFlat();
        else
            AngleFromVelocity();
    }

    if (counterA < kFreeFlightSteps) {
        ++counterA;
        return;
    }
    if (!partner) {
        // The thrower is gone: with nobody to steer to, the flight ends and it
        // falls instead of hanging in the air for ever.
        if (noGravity && !riding) {
            noGravity = 0;
            thrown = 0;
            touchesWhenHeld = 0;
        }
        return;
    }
    const float dx = partner->x - x, dy = partner->y - y;
    const float d = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
    const float pullX = dx / d * walkSpeed, pullY = dy / d * walkSpeed;
    if (velocityX == 0.0f && velocityY == 0.0f) {
        velocityX = pullX;
        velocityY = pullY;
    }
    velocityX = velocityX * kHomingKeep + pullX * (1.0f - kHomingKeep);
    velocityY = velocityY * kHomingKeep + pullY * (1.0f - kHomingKeep);
}
