// The lit bomb: its fuse, the ticking voice, the pulse, sticking to what it
// hits, and the explosion.
#include <cmath>

#include "engine/Camera.h"
#include "engine/SoundSystem.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/ShopAnger.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr int32_t kTickStart = 40;  // the ticking is heard strictly between these
constexpr int32_t kTickEnd = 140;
constexpr int32_t kSparksAt = 100;
constexpr int32_t kPlainFrame = 80;
constexpr int32_t kStickyFrame = 112;
constexpr float kSpinStep = 0.2f;
constexpr float kStuckDepthStep = 0.001f;

struct PulseBand {
    int32_t above, upTo;  // fuse values t with above < t <= upTo
    int32_t period;
    int32_t (*offset)(int32_t t);
};

constexpr PulseBand kPulseBands[] = {
    {50, 100, 35, [](int32_t t) { return (t % 18) / 6; }},
    {100, 125, 25, [](int32_t t) { return (t % 12) / 4; }},
    {125, 150, 15, [](int32_t t) { return t % 3; }},
};

}  // namespace

void EntityItem::UpdateBomb() {
    Level* level = gGame ? gGame->level : nullptr;

    // 1. The ticking voice.
    if (ticks > kTickStart && ticks < kTickEnd) {
        if (loopChannel && !loopChannel.IsPlaying()) StopLoopSound();
        if (!loopChannel) {
            loopChannel = PlaySoundLooping(true, "bomb_timer.wav");
            auxValue = kLoopFadeStart;
        } else if (gCamera) {
            const float d = std::max(std::fabs(x - gCamera->x), std::fabs(y - gCamera->y));
            const float sfx = gGame->soundSystem ? gGame->soundSystem->sfxVolume : 1.0f;
            loopChannel.SetVolume(std::max(0.0f, (28.0f - 1.5f * d) / 28.0f * sfx * auxValue));
            if (auxValue < kLoopFadeTop) auxValue += 0.02f;
            loopChannel.SetPan((x - gCamera->x) * 0.02f);
        }
    } else if (loopChannel) {
        StopLoopSound();
    }

    // 2. A lit bomb in a shop is terrorism, whoever brought it.
    if (level && level->IsShopRoomAt(x, y) && gGame->entityList)
        AngerShopkeepers(*gGame->entityList, ANGER_TERRORIST);

    // 3. The fuse.
    ++ticks;
    if (ticks == kSparksAt) {
        AttachFuseSparks(this);
    }

    // 4. The pulse: the bottom stays where it is while the bomb swells.
    const int32_t t = ticks;
    int32_t offset = 0;
    int32_t period = 0;
    for (const PulseBand& band : kPulseBands) {
        if (t > band.above && t <= band.upTo) {
            offset = band.offset(t);
            period = band.period;
        }
    }
    if (t > 50 && t < kBombFuseSteps && period > 0) {
        const float g = (static_cast<float>(t % period) - static_cast<float>(period) / 2.0f) /
                        static_cast<float>(period) * 0.8f;
        height = 1.25f + g;
        width = 1.25f - g;
        const float newDown = height * 0.16f;
        y += newDown - hitboxDown;
        hitboxDown = newDown;
    }

    // 5. Frame.
    SetAnimationFrame((isSticky ? kStickyFrame : kPlainFrame) + offset);

    // 6. Spin in flight.
    if (!onGround && !noGravity && !attachedTo && !holder) {
        angle += kSpinStep;
        pivotX = pivotY = 0.0f;
    }

    // 7. The blast.
    if (t >= kBombFuseSteps) {
        if (gGame) CreateExplosion(*gGame, x, y, creditedPlayer, TYPE_BOMB);
        pendingRemoval = 1;
    }

    // 8. A glued bomb lets go of a tile that is gone.
    if (holder) {
        attachedTo = nullptr;
        stuckToTile = 0;
    }
    if (stuckToTile && level) {
        // A destroyed tile has already let go of the bomb.
        Entity* tile = attachedTo ? level->GetTileAt(x - attachOffsetX, y - attachOffsetY) : nullptr;
        if (!tile || !tile->isSolid) {
            attachedTo = nullptr;
            stuckToTile = 0;
        }
    }

    // 9 and 10. Riding what it sticks to.
    if (attachedTo && attachedTo->type != TYPE_WORM_TONGUE) {
        noGravity = 1;
        collidesWithLevel = 0;
        velocityX = velocityY = 0.0f;
        x = attachedTo->x + attachOffsetX;
        y = attachedTo->y + attachOffsetY;
        if (attachedTo->kind == KIND_MONSTER || attachedTo->kind == KIND_PLAYER ||
            attachedTo->kind == KIND_ITEM) {
            depth = attachedTo->depth - kStuckDepthStep;
            const auto* carrier = static_cast<const EntityActive*>(attachedTo);
            // Carried into a wall, the bomb goes off at once.
            if (level && level->IsSolidAt(x, y, true) && carrier->collidesWithLevel && !holder)
                ticks = kBombFuseSteps;
        } else if (level && level->FindTileLikeAt(x, y)) {
            ticks = kBombFuseSteps;
        }
    } else {
        if (!thrown) noGravity = 0;
        collidesWithLevel = 1;
        if (!holder) depth = baseDepth;
    }
}
