// The fixed traps among the items, one routine per type that the item update
// calls after the shared physics: the force-field emitter and its beam, the
// falling block, the ceiling trap, the castle gate, the tiki spike, the spring
// and the land mine. What each does to whoever touches it lies in the touch
// rules (ItemTouch.cpp and the creatures' touch handlers).
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr float kPi = 3.1415927f;

// Force field.
constexpr int32_t kBeamMaxSegments = 99;
constexpr int32_t kPhaseSteps = 120;  // the phase clock's last count; each phase lasts one more step
constexpr int32_t kPhaseBuild = 0;
constexpr int32_t kPhaseOn = 1;
constexpr int32_t kPhaseBeamGone = 2;
constexpr int32_t kPhaseOff = 3;
constexpr int32_t kBeamFlickerSteps = 2;
constexpr int32_t kBeamFrame = 48;
constexpr int32_t kBeamBrightFrame = 50;
constexpr int32_t kForceFieldPage = 109;

// Falling block and ceiling trap.
constexpr int32_t kFallingBlockDelay = 50;  // steps from the touch to the fall
constexpr float kCeilingTrapFallSpeed = 0.02f;
constexpr int32_t kCeilingTrapCrackedStage = 100;  // the idol's trap sets it off with this stage
constexpr int32_t kCeilingTrapCrackedFrame = 100;
constexpr int32_t kCeilingTrapPage = 111;

// Castle gate.
constexpr int32_t kGateDropStart = 100;
constexpr int32_t kGateDropEnd = 120;
constexpr float kGateDropPerStep = 0.1f;
constexpr float kGateBehind = 2.0f;   // tiles the players must be past the gate
constexpr float kGateBelowY = 96.0f;  // the castle's top rows never close it

// Tiki spike.
constexpr int32_t kTikiJabEnd = 10;
constexpr int32_t kTikiWindUpEnd = 30;
constexpr int32_t kTikiThrustSoundStage = 31;
constexpr int32_t kTikiThrustEnd = 40;
constexpr int32_t kTikiRetractStage = 100;
constexpr int32_t kTikiGoneStage = 180;
constexpr float kTikiThrustGain = 0.08f;
constexpr float kTikiThrustTop = 0.3f;
constexpr float kTikiReach = 0.8f;
constexpr float kTikiReachClamp = 0.79f;

// Mine.
constexpr int32_t kMineDelay = -40;  // steps a released mine stays inert
constexpr int32_t kMineFuse = 50;
constexpr int32_t kMineRestFrame = 125;
constexpr int32_t kMineHeldFrame = 126;
constexpr int32_t kMineTimerFirst = 11;
constexpr int32_t kMineTimerLast = 48;
constexpr float kMineSize = 1.25f;
constexpr float kMineFootScale = 0.16f;  // hitboxDown per unit of height

// The pulse of an armed mine for fuse count t: period and frame offset.
struct MinePulse {
    int32_t period;
    int32_t frameOffset;
};

MinePulse MinePulseAt(int32_t t) {
    if (t <= 20) return {0, 0};
    if (t <= 30) return {35, (t % 18) / 6};
    if (t <= 40) return {25, (t % 12) / 4};
    return {15, t % 3};
}

}  // namespace

void EntityItem::RegisterTileLike() {
    Level* level = items::CurrentLevel();
    // A full list leaves the block out of the collisions; it asks again next step.
    if (!isTileLike && level && level->tileLikeCount < kMaxTileLikeEntities) level->AddTileLikeEntity(this);
}

void EntityItem::KeepLoopingSound(const char* name, bool playing) {
    if (!playing) {
        StopLoopSound();
        return;
    }
    if (loopChannel && !loopChannel.IsPlaying()) StopLoopSound();
    if (loopChannel) return;
    loopChannel = PlaySoundLooping(true, name);
}

void EntityItem::UpdateForceField() {
    if (counterB == kPhaseBuild) {
        counterB = kPhaseOn;
        EntityItem* last = nullptr;
        for (int32_t i = 0; i < kBeamMaxSegments; ++i) {
            const float cy = y + static_cast<float>(i);
            if (items::SolidAt(x, cy)) {
                if (last) last->stage = 1;
                Sound("forcefield.wav");
                break;
            }
            EntityActive* made = items::Create(x, cy, TYPE_FORCEFIELD_BEAM);
            if (!made || made->kind != KIND_ITEM) continue;
            auto* beam = static_cast<EntityItem*>(made);
            beam->holder = this;  // the segment's link to its emitter
            AttachForceFieldSparks(x, y, beam);
            last = beam;
        }
    }
    if (counterA < kPhaseSteps) {
        ++counterA;
    } else {
        counterB = counterB == kPhaseOff ? kPhaseBuild : counterB + 1;
        counterA = 0;
    }
    if (!pendingRemoval && !items::SolidAt(x, y - 1.0f)) {
        pendingRemoval = 1;
        items::UnlockTrapPage(kForceFieldPage);
    }
}

void EntityItem::UpdateForceFieldBeam() {
    if (counterA < kBeamFlickerSteps) {
        ++counterA;
    } else {
        counterA = 0;
        int32_t f = kBeamFrame + static_cast<int32_t>(NextRandom() & 1u);
        if (NextRandom() % 16u == 0u) f = kBeamBrightFrame;
        SetFrame(f);
        facingLeft = (NextRandom() & 1u) ? 1 : 0;
        angle = (NextRandom() & 1u) ? kPi : 0.0f;
        lightRadius = RandomRange(0.9f, 1.1f, 0.01f);
    }
    if (stage == 1) {
        if (!items::SolidAt(x, y + 1.0f)) {
            // A freed cell above the top: the beam grows into it, one a step.
            EntityActive* made = items::Create(x, y + 1.0f, TYPE_FORCEFIELD_BEAM);
            if (made && made->kind == KIND_ITEM) {
                auto* top = static_cast<EntityItem*>(made);
                top->holder = holder;
                top->stage = 1;
                stage = 0;
                AttachForceFieldSparks(x, y + 1.0f, top);
            }
        } else {
            SpawnShardRing(x, y + 0.5f);
        }
    }
    if (!holder || holder->counterB == kPhaseBeamGone) pendingRemoval = 1;
}

void EntityItem::UpdateFallingBlock() {
    if (stage > 0 && ++value > kFallingBlockDelay) noGravity = 0;
}

void EntityItem::UpdateCeilingTrap() {
    RegisterTileLike();
    if (stage > 0) {
        if (items::SolidAt(x - 0.45f, y - 0.52f) || items::SolidAt(x + 0.45f, y - 0.52f)) {
            if (velocityY < 0.0f) Sound("blockfall.wav");
            velocityY = 0.0f;
            // The grind is the sound of the fall: a trap that lands beside a
            // wall would otherwise grind on for as long as it rests there.
            StopLoopSound();
        } else {
            velocityY = -kCeilingTrapFallSpeed;
            items::UnlockTrapPage(kCeilingTrapPage);
            Level* level = items::CurrentLevel();
            bool rubbing = false;
            for (const float side : {-0.55f, 0.55f}) {
                const Entity* tile = level ? level->GetTileAt(x + side, y) : nullptr;
                const Entity* block = level ? level->FindTileLikeAt(x + side, y) : nullptr;
                if ((tile && tile->isSolid) || (block && block != this && block->type != TYPE_CEILINGTRAP))
                    rubbing = true;
            }
            KeepLoopingSound("pushblock.wav", rubbing && !pendingRemoval && hitPoints > 0);
        }
    }
    if (stage == kCeilingTrapCrackedStage) SetFrame(kCeilingTrapCrackedFrame);
}

void EntityItem::UpdateCastleGate() {
    if (stage == 0 && gGame && gGame->hauntedCastle) {
        for (EntityPlayer* player : gGame->players) {
            if (!player || !player->record || player->record->health <= 0) continue;
            if (x - kGateBehind > player->x && player->y < kGateBelowY) stage = kGateDropStart;
        }
    }
    RegisterTileLike();
    if (stage >= kGateDropStart && stage < kGateDropEnd) {
        y -= kGateDropPerStep;
        if (++stage == kGateDropEnd) Sound("boulderhit.wav");
    }
}

void EntityItem::UpdateTikiSpike() {
    const float x0 = auxX;  // where it stood at the start of the step, before the physics moved it
    const float forward = facingLeft ? -1.0f : 1.0f;
    if (!linkedEntity) pendingRemoval = 1;
    if (stage >= 0 && stage < kTikiJabEnd) {
        counterA = 1;
        x += 0.01f * forward;
        ++stage;
    } else if (stage >= kTikiJabEnd && stage < kTikiWindUpEnd) {
        x -= 0.01f * forward;
        ++stage;
    } else if (stage >= kTikiWindUpEnd && stage < kTikiRetractStage) {
        touchesWhenHeld = 1;
        if (++stage == kTikiThrustSoundStage) Sound("tikispike.wav");
        if (stage < kTikiThrustEnd && counterB == 0) {
            if (std::fabs(velocityX) < kTikiThrustTop) velocityX += kTikiThrustGain * forward;
            ++counterA;
        } else {
            stage = kTikiRetractStage;
            x -= 0.01f * forward;
            velocityX = 0.0f;
        }
    } else {
        touchesWhenHeld = 0;
        x -= 0.02f * forward;
        if (++stage >= kTikiGoneStage) {
            pendingRemoval = 1;
            if (linkedEntity && linkedEntity->linkedEntity == this) linkedEntity->linkedEntity = nullptr;
            linkedEntity = nullptr;
        }
    }
    // It never reaches farther than its arm, never stands behind its block,
    // and a wall ahead stops the thrust where the step began.
    if (std::fabs(x - homeX) > kTikiReach) {
        x = homeX + (x > homeX ? kTikiReachClamp : -kTikiReachClamp);
        touchesWhenHeld = 0;
    }
    const float ahead = facingLeft ? x - hitboxHalfWidth - 0.01f : x + hitboxHalfWidth + 0.01f;
    if (items::SolidAt(ahead, y)) {
        if (stage < kTikiRetractStage) {
            x = x0;
            stage = kTikiRetractStage;
            Sound("metal_clank.wav");
        }
        velocityX = 0.0f;
    }
    x = facingLeft ? std::min(x, homeX) : std::max(x, homeX);
}

void EntityItem::UpdateSpring() {
    Level* level = items::CurrentLevel();
    const Entity* below = level ? level->GetTileAt(x, y - 1.0f) : nullptr;
    if (!below || !below->isSolid) pendingRemoval = 1;
}

void EntityItem::UpdateMine() {
    KeepLoopingSound("mine_timer.wav", ticks >= kMineTimerFirst && ticks <= kMineTimerLast);
    if (holder) {
        width = height = kMineSize;
        counterA = kMineDelay;
        SetAnimationFrame(kMineHeldFrame);
        ticks = 0;
        return;
    }
    if (counterA < -1) {
        ++counterA;
    } else if (counterA == -1) {
        counterA = 0;
        SetAnimationFrame(kMineRestFrame);
    }
    if (counterA <= 0) return;
    const int32_t t = ++ticks;
    const MinePulse pulse = MinePulseAt(t);
    if (t > 20 && t < kMineFuse) {
        const float p = static_cast<float>(pulse.period);
        const float s = (static_cast<float>(t % pulse.period) - p / 2.0f) / p * 0.8f;
        height = kMineSize + s;
        width = kMineSize - s;
        // The mine swells and squashes on the ground: its foot stays put.
        const float down = height * kMineFootScale;
        y += down - hitboxDown;
        hitboxDown = down;
    }
    SetAnimationFrame(kMineRestFrame + pulse.frameOffset);
    if (t == kMineFuse && !pendingRemoval) {
        if (gGame) CreateExplosion(*gGame, x, y, creditedPlayer, EXPLOSION_MINE);
        pendingRemoval = 1;
    }
}
