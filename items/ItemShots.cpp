// Shots and projectiles: small flying items that live until they hit
// something (venom, arrows and the carried torch, the turret's laser, freeze
// shots, pellets and flies, the snail's bubble), and the three that steer or
// change themselves every step (the UFO's falling shot, the laser gun's wave
// shot and the sceptre's homing shot). What they do to what they touch is the
// touched side's touch code and the item touch rules; their remains come from
// the item's Die.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr int32_t kVenomHarmlessUpdates = 3;  // a point-blank shot touches nothing this long
constexpr int32_t kFreezeShotSteps = 16;
constexpr int32_t kFreezeFrameA = 43;  // the freeze shot flickers between these two
constexpr float kTorchHeldTilt = 0.35f;
constexpr float kBubbleFullSize = 1.0f;
constexpr float kBubbleDangerSize = 0.8f;
constexpr float kUfoSink = 0.05f;
constexpr int32_t kLaserFirstFrame = 51, kLaserLastFrame = 53;
constexpr float kFarAway = 9999999.0f;

// The drag of a number toward 0 by step, never past it.
float Toward0(float v, float step) {
    return v > 0.0f ? std::max(0.0f, v - step) : std::min(0.0f, v + step);
}

// The velocity the steering shots blend toward: the unit vector to the target times speed.
void SteerToward(EntityActive& shot, const Entity& target, float speed, float keep, float take) {
    const float dx = target.x - shot.x, dy = target.y - shot.y;
    const float d = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
    const float wx = dx / d * speed, wy = dy / d * speed;
    if (shot.velocityX == 0.0f && shot.velocityY == 0.0f) {
        shot.velocityX = wx;
        shot.velocityY = wy;
    }
    shot.velocityX = shot.velocityX * keep + wx * take;
    shot.velocityY = shot.velocityY * keep + wy * take;
}

float DistanceSquared(const Entity& a, const Entity& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// What a player's homing shot seeks: monsters, but never the ghost, the magma
// man or a critter.
bool HomingPrey(const Entity& e) {
    if (e.kind != KIND_MONSTER || e.pendingRemoval) return false;
    if (e.type == TYPE_GHOST || e.type == TYPE_MAGMAMAN) return false;
    return !static_cast<const EntityActive&>(e).IsCritter();
}

}  // namespace

void EntityItem::UpdateVenomShot() {
    ++counterB;
    touchesOthers = counterB > kVenomHarmlessUpdates ? 1 : 0;
    hidden = 0;
    blinkTimer = 0;
    AngleFromVelocity();
    if (FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f)) pendingRemoval = 1;
}

void EntityItem::UpdateTurretLaser() {
    AngleFromVelocity();
    if (FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f)) pendingRemoval = 1;
}

void EntityItem::UpdateArrow() {
    if (riding) return;
    if (holder) {
        angle = type == TYPE_TORCH ? (facingLeft ? -kTorchHeldTilt : kTorchHeldTilt) : 0.0f;
        return;
    }
    if (velocityX != 0.0f || velocityY != 0.0f)
        AngleFromVelocity();
    else if (onGround)
        LieFlat();
}

void EntityItem::UpdateFreezeShot() {
    if (NextRandom() % 3u == 0u) SetFrame(kFreezeFrameA + static_cast<int32_t>(NextRandom() & 1u));
    if (++counterA >= kFreezeShotSteps) pendingRemoval = 1;
}

void EntityItem::UpdateBullet() {
    Level* level = gGame ? gGame->level : nullptr;
    if (!level || !level->IsSolidAt(x, y, true)) return;
    SpawnSmallPuff(x, y);
    pendingRemoval = 1;
}

void EntityItem::UpdateBubble() {
    if (height < kBubbleFullSize) height += 0.02f;
    if (width < kBubbleFullSize) width += 0.02f;
    if (velocityY < 0.02f && std::fabs(velocityX) <= 0.01f) velocityY += 0.002f;
    if (velocityY > 0.0f && NextRandom() % 21u == 0u) velocityX += RandomRange(-0.01f, 0.01f, 0.001f);
    if (std::fabs(velocityX) > 0.01f && velocityY == 0.0f)
        velocityX = Toward0(velocityX, 0.004f);
    else if (std::fabs(velocityX) > 0.001f && velocityY != 0.0f)
        velocityX = Toward0(velocityX, 0.0002f);
    else
        velocityX = 0.0f;
    if (height > kBubbleDangerSize || width > kBubbleDangerSize) {
        touchesOthers = 1;
        breaksWhenCrushed = 1;
        touchesWhenHeld = 1;
        contactDamage = 1;
    }
    hitboxUp = hitboxDown = height / 3.0f;
    hitboxHalfWidth = width / 3.0f;
    if (FindSolidOverlap(*this, 0.0f, velocityY)) pendingRemoval = 1;
}

void EntityItem::UpdateUfoShot() {
    width = height = 0.75f + static_cast<float>(NextRandom() % 51u) * 0.01f;
    y -= kUfoSink;
    Level* level = gGame ? gGame->level : nullptr;
    if (!level) return;
    // The left side is looked at first; a ladder there lets it pass whatever lies right.
    Entity* tile = level->GetTileAt(x - 0.3f, y - 0.25f);
    if (!tile) tile = level->GetTileAt(x + 0.3f, y - 0.25f);
    if (!tile || !tile->isSolid) return;
    if (!tile->indestructible) {
        if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
        level->DestroyTile(tile);
    }
    pendingRemoval = 1;
    Sound("alienexplosion.wav");
}

void EntityItem::UpdateLaserShot() {
    alpha = 1.0f;
    const float wave = 0.15f * std::sin(2.0f * x);
    y = static_cast<float>(counterA) * 0.01f + (counterB != 0 ? -wave : wave);
    if (++stage > 2) {
        stage = 0;
        const int32_t next = frame + 1;
        SetFrame(next > kLaserLastFrame || next < kLaserFirstFrame ? kLaserFirstFrame : next);
    }
    if (!attachedTo) pendingRemoval = 1;
    if (counterC >= 1) {
        pendingRemoval = 1;
        if (gGame) CreateExplosion(*gGame, x, y, creditedPlayer, 0);
    }
}

void EntityItem::UpdateHomingShot() {
    if (--value < 1 && !pendingRemoval) {
        SpawnBoneBurst(x, y);
        pendingRemoval = 1;
    }
    if (counterC > 1) --counterC;
    angle += 0.2f;
    width = height =
        static_cast<float>(NextRandom() % 101u) * 0.01f + 0.5f / static_cast<float>(std::max(1, counterC));
    if (cooldown > 0) return;
    if (!partner && gGame) {
        float best = kFarAway;
        EntityActive* target = nullptr;
        if (counterA < 1) {
            EntityList* list = gGame->entityList;
            for (int32_t i = 0; list && i < list->count; ++i) {
                Entity* e = list->entities[i];
                if (!e || !HomingPrey(*e)) continue;
                const float d = DistanceSquared(*this, *e);
                if (d < best) {
                    best = d;
                    target = static_cast<EntityActive*>(e);
                }
            }
        } else {
            for (EntityPlayer* p : gGame->players) {
                if (!p) continue;
                const float d = DistanceSquared(*this, *p);
                if (d < best) {
                    best = d;
                    target = p;
                }
            }
        }
        partner = target;
    }
    if (partner) SteerToward(*this, *partner, walkSpeed, 0.95f, 0.03f);
}
