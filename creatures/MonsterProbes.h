// Small helpers the monster families share: point probes of the level (solid,
// ground, liquid), the turn and pause draws every family uses, creation of a
// world entity, the knock-down a rider deals, and a looping voice that fades
// in and follows the camera. Only the behaviour files include it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"

namespace monster_probes {

constexpr int32_t kAnimStand = 0;
constexpr int32_t kAnimWalk = 1;
constexpr int32_t kAnimLeap = 2;
constexpr int32_t kAnimStunned = 9;
constexpr int32_t kAnimHang = 12;
constexpr int32_t kAnimAct = 17;  // the family's action: rest, breath, bite, theft, kiss
constexpr int32_t kAnimTurn = 20;
constexpr int32_t kAnimThroughDoor = 21;
constexpr float kLoopFadeReach = 28.0f;  // tiles from the camera at which a loop is silent
constexpr float kLoopFadeStep = 0.02f;
constexpr float kLoopFadeTop = 0.8f;
constexpr float kLoopPanScale = 0.02f;

inline Level* TheLevel() {
    return gGame ? gGame->level : nullptr;
}

// Tile-like entities count as solid.
inline bool SolidAt(float x, float y) {
    Level* level = TheLevel();
    return level && level->IsSolidAt(x, y, true);
}

// Terrain only.
inline bool TerrainAt(float x, float y) {
    Level* level = TheLevel();
    return level && level->IsSolidAt(x, y, false);
}

inline bool GroundAt(float x, float y) {
    Level* level = TheLevel();
    return level && (level->IsSolidAt(x, y, true) || level->IsPlatformAt(x, y));
}

inline bool LiquidAt(float x, float y) {
    Level* level = TheLevel();
    return level && level->IsLiquidAt(x, y);
}

inline Entity* TileAt(float x, float y) {
    Level* level = TheLevel();
    return level ? level->GetTileAt(x, y) : nullptr;
}

inline bool InSubState(int32_t sub) {
    return gGame && gGame->subState == sub;
}

inline uint32_t Draw() {
    return NextRandom();
}

// base + (draw mod spread).
inline int32_t Wait(int32_t base, uint32_t spread) {
    return base + static_cast<int32_t>(NextRandom() % spread);
}

inline int32_t Pause() {
    return Wait(50, 51u);
}

inline float ByFacing(const Entity& e, float speed) {
    return e.facingLeft ? -speed : speed;
}

inline void TurnAbout(Entity& e) {
    e.facingLeft = e.facingLeft ? 0 : 1;
}

inline void FaceVelocity(EntityActive& m) {
    if (m.velocityX < 0.0f) m.facingLeft = 1;
    if (m.velocityX > 0.0f) m.facingLeft = 0;
}

// The target lies behind a monster: to its right while it faces left, to its
// left while it faces right.
inline bool TargetBehind(const EntityMonster& m) {
    if (!m.target) return false;
    return m.facingLeft ? m.target->x > m.x : m.target->x < m.x;
}

// Faces the target and returns the speed toward it (right without a target).
inline float FaceTarget(EntityMonster& m, float speed) {
    const bool left = m.target && m.x > m.target->x;
    m.facingLeft = left ? 1 : 0;
    return left ? -speed : speed;
}

// The turn of states that end with a turn about once animation 20 is over;
// true when it finished this step.
inline bool FinishTurn(EntityMonster& m) {
    m.SetAnimation(kAnimTurn);
    if (!m.IsAnimationDone(kAnimTurn)) return false;
    TurnAbout(m);
    return true;
}

inline EntityActive* CreateActive(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    if (!e || e->kind == KIND_FLOOR || e->kind == KIND_BACKGROUND) return nullptr;
    return static_cast<EntityActive*>(e);
}

inline bool ChannelPlaying(const platform::Channel& c) {
    return c && c.IsPlaying();
}

inline void StopChannel(platform::Channel& c) {
    if (c) c.Stop();
    c = platform::Channel{};
}

// A looping voice that fades in (auxValue is its fade) and follows the camera;
// falloff scales how fast it fades with the distance.
inline void MixLoopChannel(EntityActive& m, float falloff) {
    if (!m.loopChannel || !gGame || !gGame->soundSystem || !gCamera) return;
    const float d = std::max(std::fabs(m.x - gCamera->x), std::fabs(m.y - gCamera->y));
    const float volume =
        (kLoopFadeReach - falloff * d) / kLoopFadeReach * gGame->soundSystem->sfxVolume * m.auxValue;
    m.loopChannel.SetVolume(std::max(volume, 0.0f));
    m.loopChannel.SetPan((m.x - gCamera->x) * kLoopPanScale);
    if (m.auxValue < kLoopFadeTop) m.auxValue += kLoopFadeStep;
}

constexpr float kSlideShare = 0.5f;
constexpr int kSightReach = 5;  // offsets looked along, 0 to 5

// The wall slide of a steered swimmer or flyer whose move along one axis is
// blocked: it slides along the other axis one way (direction 1 or 2) for flip
// steps, then the other way.
inline void SlideAlongWall(float& blocked, float& free, int32_t& direction, int32_t& count, int32_t flip) {
    if (direction == 0) direction = 1 + static_cast<int32_t>(NextRandom() & 1u);
    if (direction == 1)
        free += blocked * kSlideShare;
    else
        free -= blocked * kSlideShare;
    if (++count >= flip) {
        count = 0;
        direction = direction == 1 ? 2 : 1;
    }
    blocked = 0.0f;
}

// A player in line of sight along the facing, up to five tiles, behind no
// solid; no height condition.
inline bool SeesAhead(const EntityActive& m, const Entity& player) {
    for (int j = 0; j <= kSightReach; ++j) {
        const float d = m.facingLeft ? -static_cast<float>(j) : static_cast<float>(j);
        if (FindSolidOverlap(m, d, 0.01f)) return false;
        if (OverlapsWithOffset(player, m, d, 0.0f)) return true;
    }
    return false;
}

// A player straight above, up to five tiles, behind no solid.
inline bool SeesAbove(const EntityActive& m, const Entity& player) {
    for (int j = 0; j <= kSightReach; ++j) {
        const float dy = static_cast<float>(j) + 0.01f;
        if (FindSolidOverlap(m, 0.0f, dy)) return false;
        if (OverlapsWithOffset(player, m, 0.0f, dy)) return true;
    }
    return false;
}

constexpr int32_t kKnockDownSteps = 200;
constexpr float kRiderJumpUp = 0.22f;
constexpr float kRiderJumpX = 0.12f;
constexpr int32_t kRiderUntouchable = 20;

// The player a monkey or a succubus rides, or null.
inline EntityPlayer* RiddenPlayer(const EntityActive& m) {
    return m.attachedTo && m.attachedTo->kind == KIND_PLAYER ? static_cast<EntityPlayer*>(m.attachedTo)
                                                             : nullptr;
}

// A rider sits 0.1 behind the player's back, facing as he does.
inline void SitOnRider(EntityActive& m, const EntityPlayer& player) {
    m.SetAnimation(kAnimAct);
    m.noGravity = 1;
    m.collidesWithLevel = 0;
    m.velocityX = 0.0f;
    m.velocityY = 0.0f;
    m.facingLeft = player.facingLeft;
    m.x = player.facingLeft ? player.x + 0.1f : player.x - 0.1f;
    m.y = player.y;
}

// A ridden player who is busy or going through a door shakes the rider off.
inline bool RiderMustLetGo(const EntityPlayer& player) {
    return player.counterB > 0 || player.animation == kAnimThroughDoor;
}

// The rider throws the player down: what he holds flies off, and he lies
// stunned and without control for 200 steps.
inline void KnockRiderDown(const EntityActive& m, EntityPlayer& player) {
    if (EntityActive* held = player.heldItem) {
        held->velocityX = ByFacing(m, 0.1f);
        held->velocityY = 0.1f;
        held->holder = nullptr;
        player.heldItem = nullptr;
    }
    player.velocityY = 0.1f;
    player.stunned = 1;
    player.stunTimer = kKnockDownSteps;
    player.flinchTimer = kKnockDownSteps;
    player.controllable = 0;
    player.velocityX = ByFacing(m, 0.05f);
    player.hanging = 0;
    player.climbing = 0;
}

// Off the player's back, away from his face; it cannot be hurt for 20 steps.
inline void JumpOffRider(EntityActive& m, const EntityPlayer& player) {
    m.attachedTo = nullptr;
    m.indestructible = 1;
    m.counterB = kRiderUntouchable;
    m.aiState = MONKEY_LEAP;
    m.velocityY = kRiderJumpUp;
    m.facingLeft = player.facingLeft ? 0 : 1;
    m.velocityX = ByFacing(m, kRiderJumpX);
}

// The tumbling pose of a stunned creature in the air.
inline void TumblePose(EntityActive& m) {
    if (m.bounced)
        m.SetAnimation(m.velocityY < 0.0f ? 16 : 15);
    else
        m.SetAnimation((m.velocityX < 0.0f) == (m.facingLeft != 0) ? 13 : 14);
}

// The looping voice of a rider or a revealed succubus: stopped once it ends
// or when stop is asked, else started or mixed.
inline void KeepLoopVoice(EntityActive& m, bool stop, const char* name) {
    if (m.loopChannel && (stop || !ChannelPlaying(m.loopChannel))) StopChannel(m.loopChannel);
    if (stop) return;
    if (!m.loopChannel)
        m.loopChannel = m.PlaySoundLooping(true, name);
    else
        MixLoopChannel(m, 1.0f);
}

}  // namespace monster_probes
