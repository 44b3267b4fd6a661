// The giant worm. Its tongue lies sparkling in the ground and springs back
// when pushed; a damsel who touches it wakes the worm: the ground rumbles and
// shakes, a hole opens and the worm bursts out, eats the ground around it,
// opens and shuts its mouth (what it touches then is swallowed) and sinks
// away. A living player it swallowed is carried to the worm level, whose
// walls are flesh blocks that grow back after they are destroyed.
#include <cmath>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "items/EntityItem.h"
#include "items/ItemSetPieces.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

// The tongue.
constexpr float kTonguePull = 0.1f;  // the spring's pull toward its rest point
constexpr float kTongueDamping = 0.9f;
constexpr int32_t kRumbleStage = 200;
constexpr int32_t kShakeStage = 210;
constexpr int32_t kBlastStage = 290;
constexpr int32_t kEruptionStage = 300;
constexpr int32_t kHoleFrameIce = 2;
constexpr float kHoleSize = 4.0f;
constexpr int32_t kEruptionRubble = 10;
constexpr int32_t kEruptionRubbleFrame = 4;

// The worm.
constexpr float kWormFullHeight = 5.8f;
constexpr float kWormGrowth = 0.2f;
constexpr float kWormGoneHeight = 2.0f;
constexpr int kBiteReach = 3;  // cells each way of its own cell
constexpr float kBiteRadiusSquared = 6.25f;
constexpr int32_t kWormSwallowStage = 18;  // the mouth shuts on what touches it
constexpr int32_t kMouthCloseLast = 20;    // after this stage it sinks
constexpr int32_t kVanishRubble = 20;
constexpr int32_t kSwallowFadeStep = 100;

// The flesh block.
constexpr int32_t kFleshRegrowSteps = 20;  // counterA 20 .. 0: growing back, solid
constexpr int32_t kFleshBurstCount = 199;  // the first step after a destruction
constexpr int32_t kFleshRubbleFrame = 18;

// The worm's touch box is the square it is drawn in, grown and shrunk with it:
// its round mouth takes what the player sees inside it, not only what lies at
// its centre.
void FitTouchBoxToSize(EntityItem& worm) {
    worm.hitboxUp = worm.hitboxDown = worm.height * 0.5f;
    worm.hitboxHalfWidth = worm.width * 0.5f;
}

bool JungleLevel() {
    return gGame && gGame->levelNumber >= 5 && gGame->levelNumber <= 8;
}

}  // namespace

void EntityItem::UpdateWormTongue() {
    if (homeX == 0.0f && homeY == 0.0f) {
        homeX = x;
        homeY = y;
    }
    // 1. The spring.
    if (wobbleVelX != 0.0f) x += wobbleVelX;
    if (wobbleVelY != 0.0f) y += wobbleVelY;
    wobbleVelX = (wobbleVelX - (x - homeX) * kTonguePull) * kTongueDamping;
    wobbleVelY = (wobbleVelY - (y - homeY) * kTonguePull) * kTongueDamping;

    // 2. The eruption once a damsel has woken it.
    bool erupting = false;
    if (stage > 0) {
        ++stage;
        if (stage == kRumbleStage) Sound("bouldercoming.wav");
        if (stage == kShakeStage) {
            items::ShakeCamera(150, 5);
        }
        if (stage == kBlastStage) {
            Sound("kaboom.wav");
            items::ListenerSound("kaboombass.wav");
        }
        if (stage == kEruptionStage) {
            erupting = true;
            const int32_t n = gGame ? gGame->levelNumber : 0;
            items::AddHoleBackdrop(homeX, homeY, kHoleSize, n >= 9 && n <= 12 ? kHoleFrameIce : 0);
            for (int i = 0; i < kEruptionRubble; ++i)
                items::BurstRubbleDiagonal(homeX, homeY, kEruptionRubbleFrame, 101, 100);
            Sound("kaboom.wav");
            items::ListenerSound("kaboombass.wav");
            Sound("worm_eats.wav");
            items::Create(homeX, homeY, TYPE_GIANT_WORM);
        }
    }
    // 3. It glints, asleep or awake.
    if (!erupting && NextRandom() % 9 < 2) {
        const float gx = x + RandomRange(-0.5f, 0.5f, 0.01f);
        const float gy = y - 0.25f + RandomRange(-0.5f, 0.5f, 0.01f);
        SpawnGlints(gx, gy);
    }
}

void EntityItem::WormBite() {
    Level* level = items::CurrentLevel();
    if (!level) return;
    const int column = static_cast<int>(std::floor(x + 0.5f));
    const int row = kGridRows - static_cast<int>(std::floor(y + 0.5f));
    for (int r = row - kBiteReach; r <= row + kBiteReach; ++r) {
        for (int c = column - kBiteReach; c <= column + kBiteReach; ++c) {
            if (r < 0 || r >= kGridRows || c < 0 || c >= kGridColumns) continue;
            Entity* tile = level->tiles[r * kGridColumns + c];
            if (!tile || (!tile->isSolid && !tile->isPlatform) || tile->indestructible) continue;
            const float dx = tile->x - x, dy = tile->y - y;
            if (dx * dx + dy * dy >= kBiteRadiusSquared) continue;
            tile->destroyedByBlast = 1;
            items::BreakAndRemoveTile(tile);
        }
    }
}

void EntityItem::UpdateGiantWorm() {
    // 1. It grows out of the ground, then bites.
    if (stage == 0) {
        if (height < kWormFullHeight) {
            height += kWormGrowth;
            width += kWormGrowth;
            FitTouchBoxToSize(*this);
        }
        if (height >= kWormFullHeight) {
            stage = 1;
            WormBite();
        }
    } else {
        // 2. The bite clock.
        ++stage;
    }
    // 3. The mouth opens and shuts again; at 18 it swallows what touches it.
    if (stage == 2 || stage == 4 || stage == 6) SetFrame(frame - 1);
    if (stage == 16 || stage == kWormSwallowStage || stage == kMouthCloseLast) SetFrame(frame + 1);
    const int32_t rubbleFrame = JungleLevel() ? 54 : 55;
    // 4. It sinks back.
    if (stage > kMouthCloseLast && height > kWormGoneHeight) {
        height -= kWormGrowth;
        width -= kWormGrowth;
        FitTouchBoxToSize(*this);
        items::BurstRubbleDiagonal(x, y, rubbleFrame, 101, 100);
    }
    // 5. Gone; it stays, unseen, while its swallow clock runs.
    if (stage > 0 && height <= kWormGoneHeight && alpha > 0.0f) {
        alpha = 0.0f;
        castsShadow = 0;
        touchesOthers = 0;
        collidesWithLevel = 0;
        for (int i = 0; i < kVanishRubble; ++i) items::BurstRubbleDiagonal(x, y, rubbleFrame, 101, 100);
    }
    // 6. A swallowed player goes to the worm level.
    if (value > 0) {
        ++value;
        if (value == kSwallowFadeStep && gGame) {
            gGame->state = STATE_LEVEL_FADE_OUT;
            gGame->subState = SUB_TO_WORM;
            if (gGame->soundSystem) gGame->soundSystem->FadeOutAllMusic();
        }
    }
}

void EntityItem::UpdateFleshBlock() {
    if (counterA > 0) --counterA;
    if (counterA <= kFleshRegrowSteps) {
        isSolid = 1;
        width = height = 1.0f - static_cast<float>(counterA) * 0.05f;
        hitboxUp = hitboxDown = hitboxHalfWidth = width * 0.5f;
        if (counterA == kFleshRegrowSteps) Sound("worm_block_regen.wav");
    } else {
        isSolid = 0;
        width = height = 0.0f;
        hitboxUp = hitboxDown = hitboxHalfWidth = -1.0f;
    }
    if (counterA == kFleshBurstCount) {
        Sound("worm_block_destroy.wav");
        for (int i = 0; i < 4; ++i) items::BurstRubble(x, y, kFleshRubbleFrame, 51, 50);
    }
}
