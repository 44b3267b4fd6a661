// The small items that mark or hang on something else: the price tag over a
// shop item, the stars over a stunned creature, the strand a hanging creature
// holds, the turret mount under its ceiling, the spinning target marker that
// announces a blast, and the glints of an ice platform.
#include <cmath>

#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kBobLimit = 20;
constexpr int32_t kFallenStrandFrame = 220;
constexpr int32_t kOuterMarkerFrame = 14;
constexpr int32_t kInnerMarkerFrame = 15;

// Corrects by one turn at most, so the angle must not be further than that outside the range. The
// steps used here are 0.24 or less.
float WrapAngle(float a) {
    if (a < 0.0f) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

}  // namespace

// Follows the item for sale and goes as soon as that item is gone or no longer for sale.
void EntityItem::UpdatePriceTag() {
    if (!partner || !partner->forSale) {
        pendingRemoval = 1;
        return;
    }
    if (counterA == 0) counterA = 1;
    // counterB holds the direction, 1 for down. Past 20 either way the count restarts at 1 on the
    // other side, so the tag stays within 0.021 tiles of its place.
    if (counterA > kBobLimit) {
        counterA = -1;
        counterB = 1;
    } else if (counterA < -kBobLimit) {
        counterA = 1;
        counterB = 0;
    }
    counterA += counterB > 0 ? -1 : 1;
    x = partner->x;
    y = partner->y - partner->hitboxDown + 1.2f + static_cast<float>(counterA) * 0.001f;
}

void EntityItem::UpdateStunStars() {
    if (!attachedTo) {
        pendingRemoval = 1;
        return;
    }
    x = attachedTo->facingLeft ? attachedTo->x - attachOffsetX : attachedTo->x + attachOffsetX;
    y = attachedTo->y + attachOffsetY;
    // The kind is checked before the cast, since only these two are treated as creatures with a
    // stun state.
    if (attachedTo->kind == KIND_PLAYER || attachedTo->kind == KIND_MONSTER) {
        auto* creature = static_cast<EntityActive*>(attachedTo);
        if (!creature->stunned || creature->hitPoints <= 0) {
            pendingRemoval = 1;
            // Cleared together with the stars, so the creature no longer counts as showing them.
            creature->stunStarsShown = 0;
        }
    }
}

void EntityItem::UpdateHangingStrand() {
    if (partner) {
        // The anchor is fixed once, while still unset, and stays put as the creature moves down.
        if (anchorY <= 0.0f) anchorY = partner->y + 0.1f;
        if (partner->hanging) {
            // The strand spans from creature to anchor: with the anchor at 10.1 and the creature
            // at 8 it is 2.1 high, centred at 9.05.
            y = (partner->y + anchorY) * 0.5f;
            height = anchorY - partner->y;
            return;
        }
    }
    SetFrame(kFallenStrandFrame);
    collidesWithLevel = 1;
    noGravity = 0;
    physicsEnabled = 1;
    // Lowering the centre by half of the lost height keeps the bottom on the ground, so the strand
    // collapses from the top.
    if (onGround) {
        height -= 0.4f;
        y -= 0.2f;
        if (height <= 0.1f) pendingRemoval = 1;
    }
    hitboxDown = height * 0.5f;
}

void EntityItem::UpdateTurretMount() {
    Level* level = gGame ? gGame->level : nullptr;
    if (!level || !level->IsSolidAt(x, y + 1.0f, true)) pendingRemoval = 1;
}

// counterB is the clock. Both rings turn slowly until 40, reverse and speed up until 60, then
// shrink and straighten, and are removed at 81.
void EntityItem::UpdateQueenCharge() {
    const int32_t n = ++counterB;
    const bool outer = frame == kOuterMarkerFrame;
    if (frame == kOuterMarkerFrame || frame == kInnerMarkerFrame) {
        if (n < 40)
            angle += outer ? -0.02f : 0.05f;
        else if (n < 60)
            angle += outer ? 0.08f : -0.2f;
        angle = WrapAngle(angle);
    }
    if (outer && n < 60) {
        // The outer ring pulses by three percent a step between about 1.75 and 2.25.
        if (counterA == 0) {
            height *= 1.03f;
            if (height >= 2.25f) counterA = 1;
        } else {
            height *= 0.97f;
            if (height <= 1.75f) counterA = 0;
        }
        width = height;
    }
    if (n >= 61) {
        if (height > 1.8f) {
            height -= 0.04f;
            width -= 0.04f;
        }
        // The window around zero is 0.5 wide and the step 0.24, so the ring cannot jump over it;
        // once at zero it stays there.
        if (angle < 0.25f || angle > kTwoPi - 0.25f)
            angle = 0.0f;
        else
            angle += outer ? -0.24f : 0.24f;
    }
    if (n >= 81 && !pendingRemoval) {
        pendingRemoval = 1;
        // Only the outer ring makes the wave, so a pair of rings gives one blast.
        if (outer) {
            if (EntityActive* wave = items::Create(x, y, TYPE_BLAST_WAVE))
                wave->shooterType = TYPE_ALIENQUEEN;
        }
    }
}

void EntityItem::UpdateIcePlatform() {
    const uint32_t draw = NextRandom();
    // With stage set, two draws in four give a glint, otherwise two in 51. Stage is cleared below,
    // so the higher rate lasts one step unless it is set again.
    const uint32_t chance = stage > 0 ? (draw & 3u) : draw % 51u;
    if (chance <= 1u) {
        const float gx = x + (static_cast<float>(NextRandom() % 3u) - 1.0f) * 0.3f;
        SpawnGlints(gx, y);
    }
    stage = 0;
}
