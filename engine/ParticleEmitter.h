// One particle effect: up to 1,280 particles born around a point or an entity
// they follow, moved, faded and killed one step at a time. Built by the effect
// presets and the explosion code from an EmitterSettings record and owned by
// the ParticleSystem, which advances and removes it; the scene render draws it
// with Draw (one call per emitter).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/EmitterSettings.h"

class Entity;
struct ParticleTerrain;

// Live particles one emitter draws per call: the vertex room on the stack.
constexpr int kMaxDrawnParticles = 1024;

struct Particle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float w = 0, h = 0;
    float uv[4] = {0, 0, 0, 0};  // left, top, right, bottom of its cell
    float angle = 0;
    float alpha = 0;
    float wobble = 0;
    int32_t frame = 0;
    int32_t age = 0;
    int32_t lifetime = 0;
    int32_t wobbleSign = 1;
    TextureRecord* texture = nullptr;

    bool Alive() const { return age < lifetime; }
};

// One corner of a drawn particle, as the particle pass reads it (36 bytes).
struct ParticleVertex {
    float x, y, z;  // corner offset in pixels, scaled by the particle size
    float u, v;
    float alpha;
    float angle;
    float centreX, centreY;  // pixels: relative to the camera, or screen units
};
static_assert(sizeof(ParticleVertex) == 36);

class ParticleEmitter {
public:
    ParticleEmitter(Entity* attachTo, const EmitterSettings& settings);

    // One step: follow, emit, move every particle, rebirth, kill, box.
    void Update(const ParticleTerrain& terrain);
    // Writes six vertices per drawable live particle around the camera, at most
    // capacity particles; returns the particles written.
    int BuildVertices(float cameraX, float cameraY, ParticleVertex* out, int capacity) const;
    // Draws the live particles in the current pass, one draw call.
    void Draw(float cameraX, float cameraY) const;
    // Live particles (age below lifetime).
    int LiveCount() const;

    std::vector<Particle> particles;  // slots 0..count-1 filled
    int32_t count = 0;
    float emitAccumulator = 0;
    uint8_t emitting = 1;
    uint8_t ambientLayer = 0;
    Entity* attachedTo = nullptr;
    float x = 0, y = 0;
    int32_t maxParticles = 0;
    float emitRate = 0;
    uint8_t continuous = 0;
    float spawnRadius = 0;
    TextureRecord* texture = nullptr;
    int32_t frame = 0;
    float sizeX = 1, sizeY = 1;
    float driftX = 0, accelY = 0;
    float colour[4] = {1, 1, 1, 1};
    float sizeGrowth = 0, gravity = 0, speed = 0, spin = 0, opacity = 0;
    uint8_t fadeOut = 0, fadeIn = 0;
    int32_t lifetime = 50;
    uint8_t killInSolid = 0;
    uint8_t killInLiquid = 0, killOutOfLiquid = 0, screenSpace = 0;
    uint8_t behindEntities = 0;
    uint8_t additive = 0, faceVelocity = 0;
    float wobbleAmplitude = 0, wobbleStep = 0;
    uint8_t symmetricVelocity = 0;
    float maxSpeed = 999;
    uint8_t finished = 0;
    uint8_t latePass = 0;
    uint8_t noSizeJitter = 0;
    float minX = 99999, maxX = -99999, minY = 99999, maxY = -99999;
    uint32_t serial = 0;  // its number among the emitters its ParticleSystem took on, from 1

private:
    void SpawnParticle();
    void RespawnParticle(Particle& p) const;
    void Emit();
};

// On by default: a particle's quad is cut down to the part of its cell about
// the texels that are not clear (the rest would leave the target as it is).
// Off, every particle is drawn over its whole cell (for the tests that compare).
void SetParticleTrimming(bool on);
