// Gear that a creature holds or wears and that keeps a companion item beside
// it: the shield with the guard that deflects from its front, the open
// parachute that slows its wearer's fall, and the jetpack with its exhaust
// flame. The player's step opens the parachute, the player's controls engage
// and fire the jetpack (they count its fuel and show its flame); these keep the
// companions in place and in step.
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"

namespace {

constexpr float kGuardReach = 0.3f;   // the guard stands this far in front of the shield
constexpr float kCanopyAbove = 0.5f;  // the open canopy over its wearer
constexpr float kSlowFall = -0.02f;   // the fastest a wearer sinks under the canopy
constexpr float kLandingHop = 0.08f;
constexpr float kFlameBelowBirth = 0.5f;  // where the flame is first made
constexpr float kFlameBelow = 0.75f;

EntityItem* ItemOf(Entity* e) {
    return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
}

bool InTunnel() {
    return gGame && gGame->state == STATE_TUNNEL;
}

}  // namespace

void EntityItem::UpdateShield() {
    if (holder && !partner && !InTunnel()) {
        if (EntityItem* guard = ItemOf(items::Create(x, y, TYPE_SHIELD_GUARD))) {
            guard->partner = this;
            partner = guard;
        }
        return;
    }
    if (partner && (!holder || InTunnel())) {
        if (EntityItem* guard = ItemOf(partner)) guard->partner = nullptr;
        partner = nullptr;
    }
}

void EntityItem::UpdateShieldGuard() {
    velocityX = velocityY = 0.0f;
    if (!partner) {
        pendingRemoval = 1;
        return;
    }
    creditedPlayer = partner->creditedPlayer;
    y = partner->y;
    facingLeft = partner->facingLeft;
    x = facingLeft ? partner->x - kGuardReach : partner->x + kGuardReach;
}

void EntityItem::FoldCanopy() {
    SetFrame(frame + 1);
    noGravity = 0;
    collidesWithLevel = 1;
    isPickable = 0;
}

void EntityItem::UpdateOpenParachute() {
    if (EntityActive* wearer = partner) {
        x = wearer->x;
        y = wearer->y + kCanopyAbove;
        if (wearer->velocityY < kSlowFall) wearer->velocityY = kSlowFall;
        wearer->fallDistance = 0.0f;
        const EntityItem* back = ItemOf(wearer->backItem);
        const bool jetting = back && back->type == TYPE_JETPACK && back->stage == 1;
        if (wearer->onGround || wearer->climbing || wearer->hanging || jetting) {
            FoldCanopy();
            if (wearer->onGround) wearer->velocityY = kLandingHop;
            partner = nullptr;
        }
        return;
    }
    if (noGravity) FoldCanopy();
}

void EntityItem::UpdateJetpack() {
    if (!partner) {
        if (EntityItem* flame = ItemOf(items::Create(x, y - kFlameBelowBirth, TYPE_JETPACK_FLAME))) {
            flame->hidden = 1;
            flame->castsLight = 0;
            flame->emitterActive = 0;
            AttachJetpackExhaust(flame);
            partner = flame;
        }
        return;
    }
    EntityActive& flame = *partner;
    if (flame.animation != 0 && flame.animations) flame.SetAnimation(0);
    flame.x = x;
    flame.y = y - kFlameBelow;
    if (!holder) {
        flame.hidden = 1;
        stage = 0;
        // Merchandise keeps its price in the same field.
        if (!forSale) value = 0;
        isPickable = 1;
    }
    if (!flame.hidden)
        UpdateGearLoopSound("jetpack_loop.wav");
    else if (loopChannel)
        StopLoopSound();
    flame.castsLight = flame.hidden ? 0 : 1;
    flame.emitterActive = flame.hidden ? 0 : 1;
    flame.facingLeft = facingLeft;
}
