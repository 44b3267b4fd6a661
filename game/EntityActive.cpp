/*
 * Runs one step for anything that moves or can be carried, and supplies the throwing, launching,
 * animation and sound calls around it. Update handles ice and burning first, then takes one of two
 * paths: an entity with a holder is placed relative to it, and a free one goes through gravity,
 * collision and clamping. Both paths run the liquids and timers, the free one at its end and the
 * carried one before it is placed. Carrying is a link with two ends, holder on the item and
 * heldItem or backItem on the carrier, so both ends must be cleared together.
 */
#include "game/EntityActive.h"

#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/DrawCensus.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "level/Level.h"

namespace {

constexpr int32_t kBurnFlamesStart = 99;    // burnTimer value at which the flames attach
constexpr float kLevelFloorY = 46.0f;       // below this an entity has fallen out of the level
constexpr float kResultsDropDepth = 12.0f;  // tiles below the camera that the results screen keeps
constexpr float kRevealedDepth = 14.0f;     // in front of the terrain
// Held items sit one step from the holder's depth and worn items two, so the three get different
// depths.
constexpr float kCarryDepthStep = 0.00001f;
constexpr float kThrowSpeedX = 0.23f;
constexpr float kThrowSpeedY = 0.12f;
constexpr float kPushbackEase = 0.05f;
constexpr float kWallProbeGap = 0.1f;
constexpr int32_t kCritterTypes[] = {TYPE_CRITTER_1059, TYPE_FISH,         TYPE_CRITTER_1063,
                                     TYPE_PENGUIN,      TYPE_CRITTER_1067, TYPE_CRITTER_1068};

// Whips exist only while in use: an owner that loses its hold has them removed instead of dropped.
bool IsWhip(const EntityActive* e) {
    return e->type == TYPE_WHIP || e->type == TYPE_WHIP_ALT;
}

float SignOf(bool facingLeft) {
    return facingLeft ? -1.0f : 1.0f;
}

// A living player who sees through blocks.
bool AnyPlayerSeesEmbedded() {
    if (!gGame) return false;
    for (const PlayerRecord& r : gGame->playerRecords)
        if (r.health > 0 && (r.spectacles || r.udjatEye)) return true;
    return false;
}

// Without a game or level this is false, so callers treat the point as open space.
bool IsSolidPoint(float px, float py) {
    return gGame && gGame->level && gGame->level->IsSolidAt(px, py, true);
}

}  // namespace

EntityActive::EntityActive(float x, float y) : Entity(x, y, kActiveSize, kActiveSize) {
    // The hitbox is lopsided: the feet are 0.625 below y, half of the 1.25 drawn size, while the
    // head is only 0.2 above it.
    hitboxUp = 0.2f;
    hitboxDown = 0.625f;
    hitboxHalfWidth = 0.2f;
    kind = KIND_ACTIVE;
    isSolid = 1;
    castsLight = 1;
    lightColor[0] = 0.9f;
    lightColor[1] = 0.8f;
    lightColor[2] = 0.6f;
    lightRadius = 5.0f;
    uvRect[0] = 0.0f;
    uvRect[1] = 0.0f;
    uvRect[2] = 0.156f;
    uvRect[3] = 0.156f;
}

EntityActive::~EntityActive() {
    // The level lists tile-like entities by pointer, so this one has to leave before its memory
    // goes.
    if (isTileLike && gGame && gGame->level) gGame->level->RemoveTileLikeEntity(this);
    if (loopChannel && gGame && gGame->soundSystem) gGame->soundSystem->GetAudio().Stop(loopChannel);
    loopChannel = platform::Channel{};
}

void EntityActive::OnTouch(EntityActive*) {}
void EntityActive::Die() {}
void EntityActive::BeginCollisionPass() {}
void EntityActive::PrePhysics() {}

// Burning is handled before the split, so carried entities burn too.
void EntityActive::Update() {
    if (frozenTimer > 0) --frozenTimer;
    if (kind == KIND_PLAYER) {
        const auto* player = static_cast<EntityPlayer*>(this);
        // Cleared ahead of UpdateBurning, so a wearer never reaches the step that attaches flames.
        if (player->record && player->record->vladsAmulet) burnTimer = 0;
    }
    UpdateBurning();
    if (holder)
        UpdateCarried();
    else
        UpdateFree();
}

// Counts the burn down while the tint climbs from dark back to full colour. With 98 steps left
// shade is 0.02 and the tint about 0.4; with 50 left it is 0.55; at 0 it is 1.
void EntityActive::UpdateBurning() {
    if (burnTimer <= 0 || pendingRemoval) return;
    // Only bodies, webs and things wider than one tile burn; for the rest the fire goes out at
    // once.
    if (!isBody && width <= 1.0f && type != TYPE_WEB) {
        burnTimer = 0;
        return;
    }
    if (burnTimer == kBurnFlamesStart) AttachBurningFlames(this);
    --burnTimer;
    const float t = static_cast<float>(burnTimer);
    const float shade = 1.0f - 0.01f * t;
    const float g = 0.6f * shade * shade + 0.4f;
    tint[0] = tint[1] = tint[2] = g;
    tint[3] = 1.0f;
    // A web fades as it burns: 99 steps take 0.99 off its alpha.
    if (type == TYPE_WEB) alpha -= 0.01f;
}

void EntityActive::UpdateFree() {
    // Carrying and the reveal below both overwrite depth, so each free step starts again from
    // baseDepth.
    depth = baseDepth;
    if (embedded && AnyPlayerSeesEmbedded() && IsSolidPoint(x, y)) {
        depth = kRevealedDepth;
        if (!sparkleShown) {
            SpawnSmallDust(x, y);
            sparkleShown = 1;
        }
    }
    if (gGame) {
        const int32_t state = gGame->state;
        const bool playState = state == STATE_PLAYING || state == STATE_DEATHMATCH || state == STATE_GAMEOVER;
        if (y < kLevelFloorY && !gGame->wormLevel && type != TYPE_PLAYER_GHOST && playState) {
            if (type == TYPE_LEADER_TOKEN) {
                y = kLevelFloorY;
            } else {
                // Needs hitPoints before it is zeroed below; the zero then keeps this shopkeeper
                // from being counted off twice.
                if (type == TYPE_SHOPKEEPER && gGame->shopsAngry && hitPoints > 0 && gGame->entityList)
                    --gGame->entityList->angryShopkeepers;
                // Removal is only flagged here. Physics goes off at once, so the branch below
                // stops the entity in this same step.
                noGravity = 1;
                physicsEnabled = 0;
                pendingRemoval = 1;
                hitPoints = 0;
            }
        }
        if (state == STATE_DEATHMATCH_RESULTS && !isTileLike && gCamera &&
            y < gCamera->y - kResultsDropDepth) {
            noGravity = 1;
            physicsEnabled = 0;
            pendingRemoval = 1;
        }
    }
    if (physicsEnabled) {
        ApplyGravity();
        if (collidesWithLevel) {
            MoveAndCollide(true);
        } else {
            // Passing through everything, it never rests, and a cleared onGround lets gravity act
            // again next step.
            onGround = 0;
            x += velocityX;
            y += velocityY;
        }
        // Clamping follows the move, so a fall at the 0.4 limit gains 0.01, moves 0.41 and is then
        // cut back to 0.4.
        ClampVelocity();
    } else {
        velocityX = 0.0f;
        velocityY = 0.0f;
        // A resting entity is still pushed and carried.
        if (collidesWithLevel) MoveAndCollide(true);
    }
    if (!isTileLike && frozenTimer <= 0) AdvanceAnimation();
    UpdateLiquidAndTimers();
}

// Sets depth, timers, position and wall correction in that order. Gravity and MoveAndCollide play
// no part while there is a holder.
void EntityActive::UpdateCarried() {
    EntityActive* h = holder;
    // Credit follows the present carrier, and a carrier that is no player clears it.
    creditedPlayer = kNoPlayer;
    if (h->kind == KIND_PLAYER) {
        const auto* player = static_cast<EntityPlayer*>(h);
        if (player->record) creditedPlayer = player->record->playerIndex;
    }
    const bool isHeld = h->heldItem == this;
    const bool isBack = h->backItem == this;
    if (h->attacking && !isBack)
        depth = h->depth + kCarryDepthStep;
    else if (isHeld)
        depth = h->depth - kCarryDepthStep;

    UpdateLiquidAndTimers();
    // Checked again because the call above may have removed the item or broken the link, and
    // placing it would drag it back.
    if (pendingRemoval || !holder) return;

    if (isHeld) {
        facingLeft = h->facingLeft;
        x = h->facingLeft ? h->x - holdOffsetX : h->x + holdOffsetX;
        // With hitboxDown 0.625 on the holder and 0.3 on the item, y is 0.325 below the holder's,
        // which puts both bottoms level.
        if (h->ducking && !h->attacking)
            y = h->y - h->hitboxDown + hitboxDown;  // rests on the floor
        else
            y = h->y + holdOffsetY;
    }
    if (isBack) {
        hidden = h->hidden;
        castsShadow = h->castsShadow;
        alpha = h->alpha;
        isPickable = 0;
        facingLeft = h->animation == kAnimLedgeTurn ? !h->facingLeft : h->facingLeft;
        if (!h->climbing && h->animation != kAnimClimbBack) {
            // Half the hold offset, on the side away from the facing, puts it behind the wearer's
            // back.
            x = facingLeft ? h->x + 0.5f * holdOffsetX : h->x - 0.5f * holdOffsetX;
            depth = h->depth + 2.0f * kCarryDepthStep;
        } else {
            // A climber shows its back, so the worn item is centred and drawn in front.
            x = h->x;
            depth = h->depth - 2.0f * kCarryDepthStep;
        }
        y = h->y + holdOffsetY + 0.2f;
    }
    if (noMirror) facingLeft = 0;

    // Leaving here skips the easing below, so heldPushback keeps its full size for as long as the
    // wall is in the way.
    if (collidesWithLevel && KeepCarriedOutOfWalls()) {
        if (kind == KIND_MONSTER) AdvanceAnimation();
        return;
    }
    // Slides the item back out to its normal offset once the wall is gone: a pushback of 0.15
    // takes about three steps.
    if (isHeld && heldPushback != 0.0f) {
        x = h->facingLeft ? h->x - holdOffsetX + heldPushback : h->x + holdOffsetX - heldPushback;
        heldPushback -= kPushbackEase;
        if (heldPushback < 0.0f) heldPushback = 0.0f;
    }
    if (kind == KIND_MONSTER) AdvanceAnimation();
}

// Probes ahead of the item first, then below and above it at the corrected x. Only the probe ahead
// decides the result.
bool EntityActive::KeepCarriedOutOfWalls() {
    auto blocking = [](Entity* e) { return e && e->isSolid && !e->isPlatform; };
    const float probeX =
        facingLeft ? x - hitboxHalfWidth - kWallProbeGap : x + hitboxHalfWidth + kWallProbeGap;
    Entity* wall = FindSolidAtPoint(probeX, y);
    const bool blocked = blocking(wall);
    if (blocked) {
        const float oldX = x;
        // Facing right, a wall at x 10 with half width 0.5 and an item with 0.2 give 10 - 0.5 -
        // 0.2 - 0.1 = 9.2.
        x = facingLeft ? wall->x + wall->hitboxHalfWidth + hitboxHalfWidth + kWallProbeGap
                       : wall->x - wall->hitboxHalfWidth - hitboxHalfWidth - kWallProbeGap;
        heldPushback = std::fabs(x - oldX);
    }
    if (Entity* floor = FindSolidAtPoint(x, y - hitboxDown); blocking(floor)) y = floor->Top() + hitboxDown;
    if (Entity* ceiling = FindSolidAtPoint(x, y + hitboxUp); blocking(ceiling))
        y = ceiling->Bottom() - hitboxUp;
    return blocked;
}

void EntityActive::UpdateLiquidAndTimers() {
    UpdateLiquids();
    UpdateTimers();
}

void EntityActive::UpdateTimers() {
    if (splashCooldown > 0) --splashCooldown;
    if (blinkTimer > 0) {
        // Toggles on multiples of four, so a timer of 20 flips at 20, 16, 12, 8 and 4. The end
        // forces the entity visible whatever the parity.
        if (blinkTimer % 4 == 0) hidden = !hidden;
        if (--blinkTimer == 0) hidden = 0;
    }
    if (flinchTimer <= 0) {
        controllable = 1;
    } else if (stunned) {
        // While stunned the flinch mirrors stunTimer, so touching the ground does not give control
        // back early as it does below.
        flinchTimer = stunTimer;
    } else {
        --flinchTimer;
        if (onGround) {
            flinchTimer = 0;
            controllable = 1;
        }
    }
    // The flag returns one step after the count reaches 0: a cooldown of 2 runs 1, 0, then
    // vulnerable.
    if (damageCooldown > 0)
        --damageCooldown;
    else
        vulnerable = 1;
    if (throwCooldown > 0)
        --throwCooldown;
    else
        throwCooldownDone = 1;
    // The count stops at 9, so a value of 12 blocks hits for three steps and canHit returns on the
    // fourth.
    if (hitCooldown >= 10)
        --hitCooldown;
    else
        canHit = 1;
    if (decorationChain) {
        decorationChain->x = x;
        decorationChain->y = y + 0.5f;
    }
}

void EntityActive::AdvanceAnimation() {
    if (!animations) return;
    // An index of 45 wraps to 5; a negative one stays negative and is caught below.
    animation %= kAnimationsPerEntity;
    // "No animation" (-99) and other negative indexes would read before the
    // group; such an entity simply has nothing to advance.
    if (animation < 0) return;
    ++animTicks;
    int32_t bonus = 0;
    EntityPlayer* player = kind == KIND_PLAYER ? static_cast<EntityPlayer*>(this) : nullptr;
    if (player) {
        // Running faster than a walk shortens each frame: a moveSpeed of 0.155 over a walkSpeed of
        // 0.1 takes 5 ticks off.
        if (animation == kAnimRunning && std::fabs(moveSpeed) > walkSpeed)
            bonus = static_cast<int32_t>(std::floor((std::fabs(moveSpeed) - walkSpeed) * 100.0f));
        if (animation == kAnimWhipPose && animDone && riding) SetAnimation(kAnimStanding);
    }
    const AnimEntry& entry = animations[animation];
    if (animTicks < entry.ticksPerFrame - bonus) return;
    animTicks = 0;
    if (entry.firstFrame <= entry.lastFrame) ++animFrame;
    // animDone is set only on the wrap below, so it stays up for one frame's duration and then
    // drops here.
    animDone = 0;
    // The turn lowers the player by 0.12 per frame. On a hangEntity the offset changes instead of
    // y, so the player keeps following it.
    if (player && animation == kAnimLedgeTurn) {
        if (player->hangEntity)
            player->hangOffsetY += 0.12f;
        else
            y -= 0.12f;
    }
    if (animFrame > entry.lastFrame) {
        animFrame = entry.loopFrame;
        animDone = 1;
    }
    SetAnimationFrame(animFrame);
}

void EntityActive::SetAnimationFrame(int32_t newFrame) {
    animFrame = newFrame;
    if (texture) CellTextureRect(*texture, newFrame, uvRect);
}

bool EntityActive::SwingStillBehind() const {
    if (!animations || animation < 0) return false;
    return animFrame < animations[animation % kAnimationsPerEntity].firstFrame + kSwingForwardFrame;
}

// Asking for the current animation returns early, so behaviours can call this every step without
// restarting it.
void EntityActive::SetAnimation(int32_t index) {
    if (index == animation) return;
    animation = index;
    animDone = 0;
    if (!animations) return;
    const int32_t slot = index % kAnimationsPerEntity;
    if (slot < 0) return;
    if (gDrawCensus && gGame && gGame->animationTable) {
        // The group number comes from where the pointer lies in the table. Groups outside the
        // table are not reported.
        const AnimEntry* first = &gGame->animationTable->entries[0][0];
        const AnimEntry* end = first + kAnimationGroupCapacity * kAnimationsPerGroup;
        if (animations >= first && animations < end)
            gDrawCensus->AnimationShown(static_cast<int>((animations - first) / kAnimationsPerGroup), slot);
    }
    SetAnimationFrame(animations[slot].firstFrame);
}

platform::Channel EntityActive::PlaySoundLooping(bool loop, const char* name) {
    if (!gGame || !gGame->soundSystem) return {};
    float soundX = x;
    if (gCamera && soundX == gCamera->x) soundX += 0.01f;  // a sound dead centre would have no side
    return gGame->soundSystem->PlaySound(name, soundX, y, loop);
}

platform::Channel EntityActive::PlaySound(const char* name) {
    return PlaySoundLooping(false, name);
}

bool EntityActive::IsCritter() const {
    for (int32_t t : kCritterTypes)
        if (type == t) return true;
    return false;
}

// Builds the velocity from the holder's facing, stick and surroundings, then breaks the link. Does
// nothing without a holder.
void EntityActive::Throw(bool special) {
    EntityActive* h = holder;
    if (!h) return;
    const float s = SignOf(h->facingLeft);
    if (IsCritter()) counterC = kThrownCritterMark;

    const PlayerInput* in = h->input;
    if (!special) {
        velocityX = kThrowSpeedX * s * impulseScale;
        velocityY = kThrowSpeedY * impulseScale;
    } else {
        velocityX = kThrowSpeedX * s;
        if (in && in->stickY < -10) {
            velocityY = kThrowSpeedY * impulseScale;
        } else {  // a flat line drive
            // Flies level at 0.23 * 1.5 = 0.345 until a hit ends the flight.
            noGravity = 1;
            thrown = 1;
            velocityX *= 1.5f;
            velocityY = 0.0f;
        }
    }

    bool gentleDrop = false;
    // Stick down mirrors the arc, and a flat drive turns into a downward diagonal. From a crouch
    // the item is just set down ahead.
    if (in && in->stickY < -12) {
        velocityY = velocityY == 0.0f ? -std::fabs(velocityX) : -velocityY;
        if (h->ducking) {
            gentleDrop = true;
            velocityX = s * (impulseScale < 0.75f ? 0.04f : 0.06f);
            velocityY = 0.02f;
            noGravity = 0;
            thrown = 0;
            touchesWhenHeld = 0;
            PlaySound("item_drop.wav");
        }
    } else if (in && in->stickY > 20) {
        velocityY = velocityY == 0.0f ? std::fabs(velocityX) : velocityY * 2.0f;
    } else if (IsSolidPoint(h->x + 0.8f * s, h->y + 0.8f)) {
        // No room above the holder's hands: the throw goes low.
        velocityX = velocityX * 1.2f + h->velocityX;
        if (!special) velocityY = 0.03f + h->velocityY;
    }

    if (kind != KIND_PLAYER) {
        // A velocityY of 0 marks a level flight, which must not pick up the holder's vertical
        // motion.
        if (!h->ducking && velocityY != 0.0f) {
            velocityX += h->velocityX;
            velocityY += h->velocityY;
        }
    } else if (frozenTimer <= 0) {
        // A thrown player has no control for 30 steps, unless it is frozen.
        stunned = 1;
        stunTimer = 30;
        controllable = 0;
        flinchTimer = 30;
    }

    // Whatever the thrown entity was carrying is let go first, so no chain of holders flies along.
    if (EntityActive* own = heldItem) {
        if (IsWhip(own)) {
            own->pendingRemoval = 1;
        } else {
            own->velocityX = SignOf(facingLeft) * 0.1f;
            own->velocityY = 0.1f;
        }
        own->holder = nullptr;
        heldItem = nullptr;
    }

    throwCooldownDone = 0;
    throwCooldown = impulseScale <= 0.5f ? 8 : 3;
    h->heldItem = nullptr;
    // A holder backing away could slow a special throw: 0.23 - 0.1 leaves 0.13, which is raised to
    // 0.23 again.
    if (special && !h->ducking && velocityX * s < kThrowSpeedX) velocityX = kThrowSpeedX * s;
    holder = nullptr;
    // ApplyGravity skips anything on the ground, so the flag has to drop for the arc to start.
    onGround = 0;
    if (!gentleDrop) PlaySound("throw_item.wav");
}

void EntityActive::SetPositionAndLaunch(float newX, float newY, float vx, float vy) {
    x = newX;
    y = newY;
    velocityX = vx;
    velocityY = vy;
    // Gives two steps of protection at the new place.
    vulnerable = 0;
    damageCooldown = 2;
    if (EntityActive* own = heldItem) {
        if (IsWhip(own)) {
            own->pendingRemoval = 1;
        } else {
            own->velocityX = vx * 0.5f;
            own->velocityY = vy * 0.5f;
        }
        own->holder = nullptr;
        heldItem = nullptr;
    }
    // Only a launch with both components nonzero stuns; otherwise the entity is moved and keeps
    // its control.
    if (vx != 0.0f && vy != 0.0f) {
        hanging = 0;
        climbing = 0;
        stunned = 1;
        stunTimer = 100;
        controllable = 0;
        flinchTimer = 100;
        wallHitDamage = 1;
    }
}

// Edges that merely touch count as overlapping.
bool EntityActive::OverlapsRect(float cx, float cy, float rectWidth, float rectHeight) const {
    const float hw = rectWidth * 0.5f;
    const float hh = rectHeight * 0.5f;
    return Left() <= cx + hw && Right() >= cx - hw && Bottom() <= cy + hh && Top() >= cy - hh;
}
