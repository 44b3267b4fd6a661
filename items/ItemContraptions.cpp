// The prize wheel of the wheel shop with its dispensers, and the heavy things
// that move: the ball chained to a player, the shuttle platform, the push
// block (and the powder keg, a fragile push block) and the crush trap. The item
// update runs each routine after the shared physics; pushing a block is the
// pusher's movement, shoving off a block's sides a touch rule, and breaking
// lives in ItemBreak.cpp.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesPerRadian = 57.29578f;

// Prize wheel.
constexpr float kWheelStopSpeed = 0.002f;   // radians per step at which it settles
constexpr float kWheelSlowdown = 0.9925f;   // the speed kept from one step to the next
constexpr float kWheelClickSpeed = 0.008f;  // slower than this a peg stops the wheel
constexpr int32_t kWheelSpinning = 100;     // counterA while the wheel turns after a purchase
constexpr int32_t kWheelResultCount = 99;   // counterA after the result; counts down to the re-offer
constexpr int32_t kWheelSectorDegrees = 40;
constexpr int32_t kWheelPegHalfWidth = 5;  // degrees either side of a sector's edge
constexpr float kDispenserStep = 0.05f;
constexpr int32_t kPrizeDispenserFrame = 78;  // the dispenser of the pair that drops the prize

// What each of the nine sectors pays; sector 0 raises the dispensers instead.
struct WheelSector {
    int32_t money;
    const wchar_t* message;
    const char* sound;
};
constexpr WheelSector kWheelSectors[] = {
    {0, L"IDS_SHOPMSG_WONPRIZE", "idol_get6.wav"}, {5000, L"IDS_SHOPMSG_WONMONEY", "chaching.wav"},
    {0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav"},       {7500, L"IDS_SHOPMSG_JACKPOT", "chaching.wav"},
    {0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav"},       {5000, L"IDS_SHOPMSG_WONMONEY", "chaching.wav"},
    {0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav"},       {5000, L"IDS_SHOPMSG_WONMONEY", "chaching.wav"},
    {0, L"IDS_SHOPMSG_YOULOST", "uhoh.wav"},
};
constexpr int32_t kWheelSectorCount = static_cast<int32_t>(std::size(kWheelSectors));

// Ball and chain.
constexpr float kChainLength = 3.5f;
constexpr int32_t kCrumbleSteps = 20;

// Shuttle platform.
constexpr float kShuttleSpeed = 0.04f;
constexpr int32_t kShuttleRestSteps = 60;  // it rests one step more than this
constexpr int32_t kShuttleRestFrame = 37;
constexpr int32_t kShuttleUpFrame = 38;
constexpr int32_t kShuttleDownFrame = 39;

// Push block and powder keg.
constexpr int32_t kPushedRight = 1;
constexpr int32_t kPushedLeft = 2;
constexpr int32_t kPowderKegPage = 102;

// Crush trap: the four directions it looks and charges in, in the order it looks.
struct CrushDirection {
    float dx, dy;
};
constexpr CrushDirection kCrushDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // stage 1..4
constexpr int32_t kCrushReach = 5;                                                 // tiles it sees
constexpr float kCrushTopSpeed = 0.2f;
constexpr float kCrushGain = 0.02f;
constexpr int32_t kCrushRestSteps = 100;
constexpr float kCrushProbeScale = 0.9f;
constexpr int32_t kCrushTrapPage = 110;

EntityItem* AsItem(Entity* e) {
    return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
}

// Whole degrees of an angle in radians, truncated.
int32_t WholeDegrees(float radians) {
    return static_cast<int32_t>(radians * kDegreesPerRadian);
}

}  // namespace

void EntityItem::UpdatePrizeWheel() {
    float& speed = auxValue;
    if (std::fabs(speed) > kWheelStopSpeed) {
        angle -= speed;
        speed *= kWheelSlowdown;
    }
    if (std::fabs(speed) <= kWheelStopSpeed && counterA == kWheelSpinning) {
        counterA = kWheelResultCount;
        speed = 0.0f;
        const int32_t d = WholeDegrees(angle);
        // An angle of exactly a full turn lands past the last sector: no result.
        const int32_t sector = d >= 0 ? d / kWheelSectorDegrees : -1;
        if (sector >= 0 && sector < kWheelSectorCount) {
            const WheelSector& paid = kWheelSectors[sector];
            if (gGame) gGame->money += paid.money;
            items::ShowShopMessage(paid.message, nullptr);
            items::ListenerSound(paid.sound);
            Level* level = items::CurrentLevel();
            for (int32_t i = 0; sector == 0 && level && i < level->tileLikeCount; ++i) {
                EntityItem* dispenser = AsItem(level->tileLikeEntities[i]);
                if (dispenser && dispenser->type == TYPE_PRIZE_DISPENSER) dispenser->Use();
            }
        }
    }
    if (counterA > 0 && counterA <= kWheelResultCount && !forSale) {
        if (--counterA == 0 && gGame && gGame->shopkeeperGrudge <= 0) forSale = 1;
    }
    if (angle >= kTwoPi) angle = 0.0f;
    if (angle < 0.0f) angle = kTwoPi;
    // The pegs click against the pointer only while the wheel turns forward.
    if (speed > 0.0f) {
        const int32_t f = std::abs(WholeDegrees(angle) % kWheelSectorDegrees);
        const bool atPeg = f <= kWheelPegHalfWidth || f >= kWheelSectorDegrees - kWheelPegHalfWidth;
        if (!atPeg) {
            stage = 0;
        } else if (stage == 0) {
            stage = 1;
            if (std::fabs(speed) > kWheelClickSpeed) {
                Sound("shopwheel.wav");
                if (EntityItem* pointer = AsItem(partner)) pointer->Use();
            } else {
                // Too slow to pass the peg: it rocks back instead of resting on it.
                speed = -RandomRange(0.002f, 0.005f, 0.0001f);
            }
        }
    }
}

void EntityItem::UpdatePrizeDispenser() {
    if (stage == 1 && auxValue > 0.0f) {
        y += kDispenserStep;
        auxValue -= kDispenserStep;
    } else if (stage == 2) {
        if (auxValue > 0.0f) {
            y -= kDispenserStep;
            auxValue -= kDispenserStep;
        }
        if (auxValue <= 0.0f) {
            stage = 0;
            const int32_t prize = RandomPickupType();
            if (frame == kPrizeDispenserFrame) items::Create(x + static_cast<float>(counterA), y, prize);
        }
    }
}

void EntityItem::UpdateBallAndChain() {
    if (!partner && gGame) partner = gGame->players[0];
    if (!partner) return;
    EntityActive& p = *partner;
    const float dx = p.x - x, dy = p.y - y;
    const float dist = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
    const float chainX = dx * kChainLength / dist;
    const float chainY = dy * kChainLength / dist;
    const float startX = p.x, startY = p.y;
    const bool free = p.counterB <= 0;  // a busy player (a door, a scene) is left alone
    bool pulled = false;
    if (free && std::fabs(p.x - x) > std::fabs(chainX)) {
        p.x = x + chainX;
        p.PushOutOfOverlaps(2);
        p.hanging = p.climbing = 0;
        noGravity = 0;
        pulled = true;
    }
    if (free && std::fabs(p.y - y) > std::fabs(chainY)) {
        if (!p.onGround) {
            p.y = y + chainY;
            p.fallDistance = 0.0f;
        }
        p.hanging = p.climbing = 0;
        p.PushOutOfOverlaps(2);
        noGravity = 0;
        pulled = true;
    }
    if (pulled) {
        velocityX = p.velocityX * 0.5f;
        if (p.stunned && !p.onGround && --p.stunTimer == 0) {
            p.stunned = 0;
            p.bounced = 0;
        }
        if (std::fabs(p.y - y) > std::fabs(chainY)) {
            y = p.y - chainY;
            if (y < p.y && p.onGround) velocityY *= 0.95f;
        }
        if (std::fabs(p.x - x) > std::fabs(chainX)) x = p.x - chainX;
    }
    for (EntityActive* carried : {p.heldItem, p.backItem}) {
        if (!carried) continue;
        carried->x += p.x - startX;
        carried->y += p.y - startY;
    }
    // Hanging from the ball's block, the player's weight breaks it.
    Level* level = items::CurrentLevel();
    if (!level || y <= p.y + 1.0f || p.onGround) return;
    Entity* tile = level->GetTileAt(x, y - 1.0f);
    // The level's border holds: breaking it would open the world to the void.
    if (!tile || !tile->isSolid || tile->indestructible) return;
    if (counterA == 0) counterA = kCrumbleSteps;
    if (counterA > 1) {
        --counterA;
    } else if (counterA == 1) {
        if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
        level->DestroyTile(tile);
        counterA = 0;
    }
}

void EntityItem::UpdateShuttlePlatform() {
    if (stage == 0 && (items::SolidAt(x, y - 1.5f) || items::SolidAt(x, y - 0.75f))) {
        SetFrame(kShuttleRestFrame);
        stage = 1;
    }
    if (stage == 2 && (items::SolidAt(x, y + 1.5f) || items::SolidAt(x, y + 0.75f))) {
        SetFrame(kShuttleRestFrame);
        stage = 3;
    }
    if (stage == 0) {
        velocityY = -kShuttleSpeed;
    } else if (stage == 2) {
        velocityY = kShuttleSpeed;
    } else {
        velocityY = 0.0f;
        if (++counterA > kShuttleRestSteps) {
            counterA = 0;
            if (stage == 1) {
                stage = 2;
                SetFrame(kShuttleUpFrame);
            } else {
                stage = 0;
                SetFrame(kShuttleDownFrame);
            }
        }
    }
}

void EntityItem::UpdatePushBlock() {
    if (counterC == kPowderKegArmed) {
        items::UnlockTrapPage(kPowderKegPage);
        if (gGame) CreateExplosion(*gGame, x, y, creditedPlayer, type);
        Die();
        pendingRemoval = 1;
        return;
    }
    if (loopChannel && (velocityX == 0.0f || !onGround || !loopChannel.IsPlaying())) StopLoopSound();
    if (!loopChannel && std::fabs(velocityX) > 0.0f && onGround) loopChannel = Sound("pushblock.wav");
    velocityX = 0.0f;  // a block moves only while it is pushed

    Level* level = items::CurrentLevel();
    auto holds = [level](float px, float py) {
        return level && (level->IsSolidAt(px, py, true) || level->IsPlatformAt(px, py));
    };
    const bool supported = holds(x - 0.45f, y - 0.6f) || holds(x + 0.45f, y - 0.6f);
    hitboxUp = supported ? 0.5f : 0.495f;

    const float halfWidth = hitboxHalfWidth;
    hitboxHalfWidth = halfWidth - 0.04f;
    const bool landed = FindSolidOverlap(*this, 0.0f, -0.02f) != nullptr;
    hitboxHalfWidth = halfWidth;
    if (landed) {
        if (stage == 1) Sound("blockfall.wav");
        stage = 0;
    } else {
        stage = 1;
    }

    if (supported) return;
    // Going over an edge it drops straight into the column below.
    const float f = std::floor(x);
    if (x - f < 0.1f && counterA == kPushedLeft) {
        x = f;
        onGround = 0;
    } else if (x - f > 0.9f && counterA == kPushedRight) {
        x = f + 1.0f;
        onGround = 0;
    }
}

void EntityItem::UpdateCrushTrap() {
    if (stage == 0 && ticks == 0 && gGame) {
        // The last match wins: the later direction of the later player.
        for (int32_t p = 0; p < kMaxPlayers; ++p) {
            const EntityPlayer* player = gGame->players[p];
            if (!player) continue;
            for (int32_t d = 0; d < 4; ++d) {
                const CrushDirection& dir = kCrushDirections[d];
                if (items::SolidAt(x + dir.dx, y + dir.dy)) continue;
                for (int32_t k = 1; k <= kCrushReach; ++k) {
                    const float kf = static_cast<float>(k);
                    if (!OverlapsWithOffset(*player, *this, dir.dx * kf, dir.dy * kf)) continue;
                    creditedPlayer = p;
                    stage = d + 1;
                    break;
                }
            }
        }
    }
    const float up = hitboxUp, down = hitboxDown, half = hitboxHalfWidth;
    hitboxUp *= kCrushProbeScale;
    hitboxDown *= kCrushProbeScale;
    hitboxHalfWidth *= kCrushProbeScale;
    if (stage >= 1 && stage <= 4) {
        items::UnlockTrapPage(kCrushTrapPage);
        const CrushDirection& dir = kCrushDirections[stage - 1];
        const bool across = dir.dx != 0.0f;
        float& speed = across ? velocityX : velocityY;
        const float sign = dir.dx + dir.dy;
        if (speed * sign < kCrushTopSpeed) speed += kCrushGain * sign;
        if (Entity* b = FindSolidOverlapNoPlatforms(*this, 0.1f * dir.dx, 0.1f * dir.dy)) {
            // Flush against what stopped it, with its full extents.
            if (dir.dx > 0.0f) x = b->x - b->hitboxHalfWidth - half;
            if (dir.dx < 0.0f) x = b->x + b->hitboxHalfWidth + half;
            if (dir.dy > 0.0f) y = b->y - b->hitboxDown - up;
            if (dir.dy < 0.0f) y = b->y + b->hitboxUp + down;
            speed = 0.0f;
            ticks = kCrushRestSteps;
            stage = 0;
            Sound("boulderhit.wav");
            for (int i = 0; i < 2; ++i) {
                SpawnImpactPuff(x, y);
            }
        }
    }
    hitboxUp = up;
    hitboxDown = down;
    hitboxHalfWidth = half;
    if (velocityX == 0.0f && velocityY == 0.0f && ticks > 0) --ticks;
}
