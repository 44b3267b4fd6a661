// The dead player's ghost. When a player dies while others play on, the body
// leaves a ghost bound to that player's slot; the dead player flies it with
// their own pad inside the view and can blow gusts, pulse, stretch and spin.
// Once the player lives again the ghost flies home to the new body and
// vanishes; in the room between areas it drifts out through the exit, and on
// the deathmatch podium it slows.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kAnimFloat = 30, kAnimBlow = 31, kAnimStunned = 34;
constexpr float kGhostTopSpeed = 0.075f;
constexpr int32_t kStickDeadZone = 20;
constexpr float kStickPush = 0.0001f;
constexpr float kCoastDrag = 0.001f;
constexpr float kCoastStop = 0.003f;
constexpr int32_t kGustStep = 8;       // of the blow clock: the gust leaves
constexpr int32_t kBlowRecharge = 64;  // the blow clock runs to this before a new blow
constexpr int32_t kBounceStart = 100;
constexpr int32_t kStretchStart = 240;
constexpr int32_t kDustCharacter = 19;  // this character's ghost sheds dust
constexpr float kRestSize = 1.25f;
constexpr float kViewHalfWidth = 9.5f, kViewHalfHeight = 5.0f;

// The wobble after the stretch: by band of the pulse clock, how each tenth
// step changes width and height (per unit of the clock's last digit).
struct WobbleBand {
    int32_t from, to;
    float widthPer, heightPer;
};
constexpr WobbleBand kWobble[] = {
    {131, 140, 0.008f, -0.007f}, {123, 130, -0.006f, 0.007f}, {116, 122, 0.006f, -0.005f},
    {111, 115, -0.004f, 0.005f}, {101, 110, 0.0f, 0.001f},
};

float Coast(float v) {
    v = v > 0.0f ? v - kCoastDrag : v < 0.0f ? v + kCoastDrag : 0.0f;
    return std::fabs(v) < kCoastStop ? 0.0f : v;
}

// One axis of the pad: pushed beyond the dead zone it accelerates, else it coasts.
float Steer(float v, int32_t stick) {
    if (stick < -kStickDeadZone) return std::max(-kGhostTopSpeed, v + static_cast<float>(stick) * kStickPush);
    if (stick > kStickDeadZone) return std::min(kGhostTopSpeed, v + static_cast<float>(stick) * kStickPush);
    return Coast(v);
}

}  // namespace

void EntityItem::PulseGhost() {
    const int32_t v = counterC;
    if (v >= 141) {
        counterC = v - 1;
        width -= 0.001f;
        height += 0.006f;
    } else if (v >= 101) {
        const int32_t a = v % 10;
        if (a == 0) {
            width = height = kRestSize;
        } else {
            for (const WobbleBand& band : kWobble) {
                if (v < band.from || v > band.to) continue;
                width += band.widthPer * static_cast<float>(a);
                height += band.heightPer * static_cast<float>(a);
                break;
            }
        }
        counterC = v - 1 <= kBounceStart ? 0 : v - 1;
    } else if (v >= 1) {
        const int32_t a = v % 20;
        if (a == 0) {
            width = height = kRestSize;
        } else {
            width += 0.0016f * static_cast<float>(a);
            height += 0.0016f * static_cast<float>(a);
        }
        counterC = v - 1;
    } else {
        width = height = kRestSize;
    }
}

void EntityItem::UpdatePlayerGhost() {
    if (!gGame || stage < 0 || stage >= kMaxPlayers) {
        // A ghost bound to no slot has nobody to fly it.
        pendingRemoval = 1;
        return;
    }
    if (stunned) {
        velocityX = velocityY = 0.0f;
        if (animation != kAnimStunned) SetAnimation(kAnimStunned);
        if (stunTimer > 0) --stunTimer;
        if (stunTimer <= 0) stunned = 0;
        return;
    }
    if (animation != kAnimFloat && animation != kAnimBlow) SetAnimation(kAnimFloat);
    maxSpeedX = maxSpeedY = kGhostTopSpeed;
    const UserInterface* ui = gGame->userInterface;
    if (ui && ui->charSlots[stage].character == kDustCharacter && NextRandom() % 11u == 0u) {
        SpawnDustSpecks(x, y);
    }

    const PlayerRecord& record = gGame->playerRecords[stage];
    EntityPlayer* player = gGame->players[stage];
    const int32_t state = gGame->state;
    const bool special = state == STATE_TUNNEL || state == STATE_DEATHMATCH_RESULTS;
    float& spin = auxValue;
    if (record.health < 1 && !special) {
        if (animation == kAnimBlow && animDone) SetAnimation(kAnimFloat);
        if (spin > 0.0f && spin < kTwoPi) {
            spin += 0.3f;
            angle = facingLeft ? spin : -spin;
        } else if (spin >= kTwoPi) {
            spin = 0.0f;
            angle = 0.0f;
        }
        PulseGhost();
        const PlayerInput* pad = player && player->input ? player->input
                                 : gGame->inputManager   ? &gGame->inputManager->players[stage]
                                                         : nullptr;
        if (animation == kAnimBlow) {
            if (counterB == kGustStep) {
                const float side = facingLeft ? -1.0f : 1.0f;
                if (EntityActive* gust = items::Create(x + side * 0.5f, y - 0.2f, TYPE_GUST)) {
                    gust->facingLeft = facingLeft;
                    gust->velocityX = side * 0.35f;
                }
            }
        } else if (pad) {
            const bool spinning = spin != 0.0f;
            if (!spinning && pad->stickX < -kStickDeadZone) facingLeft = 1;
            if (!spinning && pad->stickX > kStickDeadZone) facingLeft = 0;
            velocityX = Steer(velocityX, pad->stickX);
            velocityY = Steer(velocityY, pad->stickY);
            const InputManager* in = gGame->inputManager;
            if (in && in->WasPressed(BUTTON_WHIP, *pad) && (counterB == 0 || counterB > kBlowRecharge) &&
                !spinning) {
                SetAnimation(kAnimBlow);
                counterB = 1;
            }
            if (in && in->WasPressed(BUTTON_JUMP, *pad) && (counterC == 0 || counterC > kBounceStart))
                counterC = kBounceStart;
            if (in && in->WasPressed(BUTTON_BOMB, *pad) && counterC == 0) counterC = kStretchStart;
            if (in && in->WasPressed(BUTTON_ROPE, *pad) && !spinning) spin = 0.1f;
        }
        if (counterB >= 1 && counterB <= kBlowRecharge) ++counterB;
    } else if (state == STATE_TUNNEL) {
        velocityX = kGhostTopSpeed;
        if (gGame->level && x >= gGame->level->exitX && !pendingRemoval) {
            SpawnHitBurst(x, y, this);
            pendingRemoval = 1;
        }
    } else if (state == STATE_DEATHMATCH_RESULTS) {
        velocityY *= 0.95f;
    } else if (player && !player->pendingRemoval && player->hitPoints > 0) {
        SetAnimation(kAnimFloat);
        const float dx = player->x - x, dy = player->y - y;
        const float d = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
        const float wx = dx / d * walkSpeed, wy = dy / d * walkSpeed;
        if (velocityX == 0.0f && velocityY == 0.0f) {
            velocityX = wx;
            velocityY = wy;
        }
        velocityX = wx * 0.1f + velocityX * 0.9f;
        velocityY = wy * 0.1f + velocityY * 0.9f;
        alpha = std::min(std::fabs(dx) + std::fabs(dy), 4.0f) * 0.25f;
        width = height = alpha * kRestSize;
        if (std::fabs(dx) < 0.1f && std::fabs(dy) < 0.1f) {
            pendingRemoval = 1;
            player->deathHandled = 0;  // a later death leaves a new ghost
        }
    }

    if (!gCamera) return;
    if (homeX >= 0.0f) {
        x = std::clamp(x, gCamera->x - kViewHalfWidth, gCamera->x + kViewHalfWidth);
        y = std::clamp(y, gCamera->y - kViewHalfHeight, gCamera->y + kViewHalfHeight);
    }
    homeX = gCamera->x;
    homeY = gCamera->y;
}
