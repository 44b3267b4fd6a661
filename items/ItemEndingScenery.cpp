// Small behaviours of scenery and containers: the walker who leads the
// closing tableau and cues the credits, the twinkling stars of the hell
// ending, the liquid streams that pour from the walls, the rattling closed
// coffin, and the ice shell that holds a frozen creature until it thaws.
#include <cmath>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"

namespace {

constexpr float kWalkerSpeed = -0.015f;
constexpr int32_t kCreditsCue = 500;
constexpr int32_t kDropEvery = 4;
constexpr int32_t kWormCoffinTexture = 443;  // "coffinworm.png": it rattles but never hops
constexpr int32_t kCoffinRattleEvery = 100;
constexpr float kRattleStep = 0.04f;
constexpr float kRattleSwing = 0.08f;
constexpr uint32_t kFrostChance = 31;

}  // namespace

void EntityItem::UpdateCutsceneWalker() {
    if (!gGame) return;
    const int32_t sub = gGame->subState;
    velocityX = (sub == SUB_CREDITS || sub == SUB_CREDITS_DONE) ? kWalkerSpeed : 0.0f;
    if (!gCamera) return;
    if (sub == SUB_CREDITS && gCamera->x + 1.0f >= x) {
        gGame->subState = SUB_NORMAL;  // the walk-in is over: the credit pages start
    } else if (sub == SUB_CREDITS_DONE && stage == 0 && gCamera->x - 9.0f >= x) {
        stage = 1;
        if (gGame->userInterface) gGame->userInterface->endCreditsTicks = kCreditsCue;  // the closing texts
    }
}

void EntityItem::UpdateEndingStar() {
    if (counterA == 0) {
        if (alpha > 0.8f) {
            alpha -= 0.01f;
        } else {
            alpha = 0.8f;
            counterA = 1;
        }
    } else {
        if (alpha < 1.0f) {
            alpha += 0.01f;
        } else {
            alpha = 1.0f;
            counterA = 0;
        }
    }
}

void EntityItem::UpdateLiquidStream() {
    const int32_t level = gGame ? gGame->levelNumber : 0;
    if (++stage >= kDropEvery && gGame) {
        stage = 0;
        float dropY = y;
        if (gGame->cityOfGold)
            dropY -= 0.6f;
        else if (level >= 13 && level <= 16)
            dropY -= 1.4f;
        Entity* made = gGame->CreateEntity(x, dropY, TYPE_DROPLET, true);
        if (made && made->kind == KIND_ITEM) {
            auto* drop = static_cast<EntityItem*>(made);
            drop->height = 0.5f;
            drop->width = RandomRange(0.15f, 0.35f, 0.001f);
            drop->facingLeft = NextRandom() % 2 == 0 ? 1 : 0;
            drop->stage = 1;
            drop->hitboxUp = drop->hitboxDown = drop->hitboxHalfWidth = 0.1f;
            drop->depth = drop->baseDepth = 24.5f;
            drop->tint[0] = drop->tint[1] = drop->tint[2] = 0.0f;
            drop->tint[3] = 1.0f;
            drop->lightRadius = 0.6f;
        }
    }
    UpdateLoopSound(level >= 13 && level <= 20 ? "lavastream.wav" : "waterstream.wav", 1.0f, -3.0f);
}

void EntityItem::UpdateCoffin() {
    if (stage != 0) return;  // opened: it lies still
    if (++counterA > kCoffinRattleEvery) {
        counterA = 0;
        counterB = 1;
        if (!texture || texture->id != kWormCoffinTexture) velocityY = 0.06f;
    }
    if (counterB == 1) {
        angle += kRattleStep;
        if (angle >= kRattleSwing) counterB = 2;
    } else if (counterB == 2) {
        angle -= kRattleStep;
        if (angle <= -kRattleSwing) counterB = 0;
    } else if (angle < 0.0f) {
        angle = std::fmin(0.0f, angle + kRattleStep);
    }
}

void EntityItem::UpdateIceShell() {
    if (NextRandom() % kFrostChance == 0) SpawnFrostSpecks(x, y);
    auto* creature = attachedTo && attachedTo->kind >= KIND_ACTIVE && attachedTo->kind != KIND_BACKGROUND
                         ? static_cast<EntityActive*>(attachedTo)
                         : nullptr;
    if (creature) {
        depth = creature->depth - 0.001f;
        if (creature->velocityX < 0.0f)
            counterA = -1;
        else if (creature->velocityX > 0.0f)
            counterA = 1;
        else if (creature->velocityY == 0.0f)
            counterA = 0;
        if (creature->frozenTimer > 0) return;
        if (creature->type == TYPE_MAGMAMAN) creature->Die();
        SpawnHitBurst(x, y, this);
        SpawnFrostSpecks(x, y);
        creature->angle = 0.0f;
        pendingRemoval = 1;
        return;
    }
    // The creature is gone (removed, or never there): the shell shatters.
    SpawnHitBurst(x, y, this);
    SpawnFrostSpecks(x, y);
    pendingRemoval = 1;
}
