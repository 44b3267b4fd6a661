// Short-lived visual items that grow, spin, fade and remove themselves: the
// puff, the hit ring, the teleport flash, the blast wave, the queen's pulse;
// the summoning portal that brings out the second Anubis; and the camera's
// screen flash.
#include <algorithm>

#include "engine/ParticleSystem.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"

namespace {

constexpr int32_t kPuffFadeFrom = 60;
constexpr int32_t kPuffLife = 70;
constexpr int32_t kPortalWaited = 99;  // ticks of a portal that waited through a boss scene
constexpr int32_t kAnubisAt = 60;
constexpr int32_t kFlashFull = 100;
constexpr int32_t kFlashStep = 4;

// Changes the drawn size only; the hitbox keeps its extents, so a caller that needs them to match
// must set them itself.
void Grow(Entity& e, float by) {
    e.width += by;
    e.height += by;
}

void RemoveEmitters(const Entity& e) {
    if (gGame && gGame->particleSystem) gGame->particleSystem->RemoveAttachedTo(&e);
}

bool InBossScene() {
    return gGame && (gGame->subState == SUB_OLMEC_SCENE || gGame->subState == SUB_YAMA_SCENE);
}

}  // namespace

// counterA is the age. The puff starts touching others only once it is larger than 0.8, and its
// hitbox reaches two thirds of its size each way from the centre, so 1.0 at the full size of 1.5.
void EntityItem::UpdatePuff() {
    if (height < 1.5f) height += 0.02f;
    if (width < 1.5f) width += 0.02f;
    velocityX *= 0.98f;
    if (height > 0.8f || width > 0.8f) touchesOthers = 1;
    ++counterA;
    hitboxUp = hitboxDown = height * 2.0f / 3.0f;
    hitboxHalfWidth = width * 2.0f / 3.0f;
    if (counterA >= kPuffFadeFrom) alpha -= 0.1f;
    if (counterA >= kPuffLife) pendingRemoval = 1;
}

// Rises at full strength for ten steps, then loses a tenth of its alpha per step, lasting about
// twenty steps in all from full alpha.
void EntityItem::UpdateHitRing() {
    y += 0.15f;
    if (++stage > 10) {
        alpha -= 0.1f;
        lightRadius -= 0.2f;
    }
    if (alpha <= 0.0f) pendingRemoval = 1;
}

void EntityItem::UpdateTeleportFlash() {
    Grow(*this, 0.02f);
    ++stage;
    // Swaps between two neighbouring frames every two steps. From stage 0 the step forward comes
    // at 2 and the step back at 4, so the frame it was given must be the lower of the pair.
    if (stage % 4 == 0) {
        SetFrame(frame - 1);
        lightColor[0] = 1.0f, lightColor[1] = 0.0f, lightColor[2] = 1.0f;
    } else if (stage % 4 == 2) {
        SetFrame(frame + 1);
        lightColor[0] = 0.0f, lightColor[1] = 1.0f, lightColor[2] = 0.0f;
    }
    if (stage > 10) {
        alpha -= 0.1f;
        lightRadius = std::max(0.0f, lightRadius - 0.2f);
    }
    if (alpha <= 0.0f) pendingRemoval = 1;
}

// counterB makes the flash and sounds happen once, and counterA marks the shrinking half. From a
// height of 1.0 the wave passes 2.5 on the sixth step, then shrinks by a fifth per step and is
// removed sixteen steps later.
void EntityItem::UpdateBlastWave() {
    if (counterB == 0) {
        counterB = 1;
        SpawnZapFlash(x, y);
        Sound("zap.wav");
        Sound("queenblast.wav");
    }
    const float f = counterA ? 0.8f : 1.2f;
    width *= f;
    height *= f;
    hitboxHalfWidth *= f;
    hitboxUp *= f;
    hitboxDown *= f;
    lightRadius = 2.0f * height;
    angle += 0.1f;
    if (!counterA && height > 2.5f) counterA = 1;
    if (counterA && height <= 0.1f) pendingRemoval = 1;
}

void EntityItem::UpdateQueenPulse() {
    if (gGame && gGame->subState == SUB_OLMEC_SCENE) return;
    if (alpha < 1.0f) alpha += 0.2f;
    lightRadius = height * 1.25f;
    if (stage != 0) return;
    angle += 0.18f;
    if (height < 0.5f && counterA == 0) {
        Grow(*this, 0.05f);
        return;
    }
    // Latched so that shrinking below 0.5 at the end does not start the opening growth again. The
    // pulse then jumps by four steps of 0.3, from about 0.5 to 1.7, holds, and closes after
    // counterB passes 50.
    counterA = 1;
    ++counterB;
    if (counterB == 50) RemoveEmitters(*this);
    if (counterB >= 2 && counterB <= 5) Grow(*this, 0.3f);
    if (counterB > 50) {
        Grow(*this, -0.15f);
        if (height <= 0.0f) pendingRemoval = 1;
    }
}

void EntityItem::UpdateSummoningPortal() {
    if (InBossScene()) {
        // Remembers that the portal was held back by a scene; the sound test at the end reads this
        // mark.
        ticks = kPortalWaited;
        return;
    }
    if (alpha < 1.0f) alpha += 0.2f;
    lightRadius = height * 1.25f;
    // A portal with a stage other than 0 is a faint additive halo kept a quarter larger than its
    // partner, and it goes when the partner is gone.
    if (stage != 0) {
        if (!partner) {
            pendingRemoval = 1;
            return;
        }
        isAdditive = 1;
        angle -= 0.03f;
        alpha = 0.4f;
        width = partner->width * 1.25f;
        height = partner->height * 1.25f;
    } else {
        angle += 0.06f;
        if (height < 0.5f && counterA == 0) {
            Grow(*this, 0.05f);
            // Returning here also skips the loop sound, which therefore starts only once the
            // portal has opened to 0.5.
            return;
        }
        if (counterA == 0) {
            // Each pulse lasts 20 steps, ten growing and ten shrinking, for a net gain of 0.1.
            // After three pulses the portal is about 0.8 in size and counterA starts the
            // summoning.
            Grow(*this, counterB < 10 ? 0.025f : -0.015f);
            if (++counterB >= 20) {
                counterB = 0;
                ++counterC;
                SpawnPortalAppearEffect(this);
                if (counterC > 2) {
                    counterA = 1;
                    counterB = counterC = 0;
                }
            }
        } else {
            ++counterB;
            if (counterB == 100) RemoveEmitters(*this);
            if (counterB >= 31 && counterB <= 44) Grow(*this, 0.1f);
            if (counterB == kAnubisAt && gGame) {
                gGame->anubisPortalPending = 1;
                if (EntityActive* anubis = items::Create(x, y, TYPE_ANUBIS)) {
                    // Created as TYPE_ANUBIS and retyped afterwards, so Create works from the
                    // first type. It starts black and fully transparent.
                    anubis->type = TYPE_ANUBISII;
                    for (float& c : anubis->tint) c = 0.0f;
                    anubis->alpha = 0.0f;
                }
            }
            if (counterB > 100) {
                Grow(*this, -0.15f);
                if (height <= 0.0f) pendingRemoval = 1;
            }
        }
    }
    // In the boss levels the summons is heard only after it waited through the boss's scene.
    const bool bossLevel = gGame && (gGame->levelNumber == 16 || gGame->levelNumber == 20);
    // The loopChannel test keeps a sound that has already started being updated.
    if (!bossLevel || ticks == kPortalWaited || loopChannel) UpdateLoopSound("anubisII_appear.wav", 1.0f);
}

// Runs only while counterC is -1, counting stage down by 4. From 100 the light is 20.0, drops to
// 2.0 at 88, fades by 0.1 per step and is cleared at 0, where counterC ends it. The stage must
// start as a multiple of 4, or the count steps over 88 and 0.
void EntityItem::UpdateCameraFlash() {
    if (counterC != -1 || !gGame) return;
    float* light = gGame->flashLight;
    const int32_t s = stage;
    if (s >= kFlashFull) {
        std::fill(light, light + 3, 20.0f);
    } else if (s == 88) {
        std::fill(light, light + 3, 2.0f);
    } else if (s > 0 && s <= 84) {
        for (int i = 0; i < 3; ++i) light[i] = std::max(0.0f, light[i] - 0.1f);
    } else if (s == 0) {
        std::fill(light, light + 3, 0.0f);
        counterC = 0;
    }
    stage -= kFlashStep;
}
