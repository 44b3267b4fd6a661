// The light-giving items: hanging lamps, the light that follows the camera,
// free flames, and the three fires of torches (on a stand, on a lit wall
// torch, at the tip of a carried torch). Each sets its light radius and
// flicker every step; the fires keep a crackling loop that fades in.
#include <cmath>

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr const char* kFireLoop = "tikifire.wav";
constexpr float kFireFalloff = 1.5f;
constexpr float kFireSoundDy = -3.0f;

float Hundredths(uint32_t mod, float step) {
    return static_cast<float>(NextRandom() % mod) * step;
}

Level* CurrentLevel() {
    return gGame ? gGame->level : nullptr;
}

void RemoveEmitters(const Entity& e) {
    if (gGame && gGame->particleSystem) gGame->particleSystem->RemoveAttachedTo(&e);
}

bool Doused(const Entity* tile) {
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA || tile->type == TYPE_ACID);
}

}  // namespace

void EntityItem::UpdateLamp() {
    const float base = gGame && gGame->darkLevel ? 5.75f : 2.0f;
    lightRadius = base + Hundredths(51, 0.01f);
    Level* level = CurrentLevel();
    // Its ceiling gone, the lamp falls and may hit what is below.
    if (level && !level->IsSolidAt(x, y + 1.0f, true)) {
        noGravity = 0;
        touchesOthers = 1;
    }
}

void EntityItem::UpdateCameraLight() {
    for (int i = 0; i < 3; ++i) tint[i] = lightColor[i] * 14.0f;
    if (stage == 1 && gCamera) {
        x = gCamera->x;
        y = gCamera->y;
    }
}

void EntityItem::UpdateFlame() {
    lightRadius = 5.0f + Hundredths(101, 0.01f);
    width = height = 0.35f + Hundredths(76, 0.005f);
    Level* level = CurrentLevel();
    if (level && level->IsLiquidAt(x, y) && level->IsLiquidAt(x, y + 0.5f) && !pendingRemoval) {
        RemoveEmitters(*this);
        Die();
        pendingRemoval = 1;
    }
}

void EntityItem::UpdateTorchFire() {
    UpdateLoopSound(kFireLoop, kFireFalloff, kFireSoundDy);
    lightRadius = 1.2f + Hundredths(101, 0.002f);
    width = height = 0.35f + Hundredths(6, 0.005f);
    facingLeft = NextRandom() & 1u;
    if (counterA < 0) return;
    if (attachedTo) {
        x = attachedTo->x;
        y = attachedTo->y;
        return;
    }
    Level* level = CurrentLevel();
    const Entity* stand = level ? level->GetTileAt(x, y) : nullptr;
    if (!stand || !stand->isSolid) {
        RemoveEmitters(*this);
        pendingRemoval = 1;
    }
}

void EntityItem::UpdateWallTorchFlame() {
    UpdateLoopSound(kFireLoop, kFireFalloff, kFireSoundDy);
    width = height = 0.5f + Hundredths(6, 0.05f);
    facingLeft = NextRandom() & 1u;
}

void EntityItem::UpdateTorchFlame() {
    UpdateLoopSound(kFireLoop, kFireFalloff, kFireSoundDy);
    if (partner) {
        const float a = partner->facingLeft ? -0.25f : 0.25f;
        const float t = partner->angle;
        x = partner->x + a * std::cos(t) - 0.05f * std::sin(t);
        y = partner->y + a * std::sin(t) + 0.05f * std::cos(t) + 0.1f;
        depth = partner->depth - 0.001f;
    } else {
        pendingRemoval = 1;
    }
    Level* level = CurrentLevel();
    if (level && Doused(level->GetTileAt(x, y))) {
        if (partner) partner->counterA = 0;
        pendingRemoval = 1;
    }
    width = height = 0.5f + Hundredths(6, 0.05f);
    facingLeft = NextRandom() & 1u;
}
