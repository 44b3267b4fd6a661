// The shape of one particle emitter: a value record the effect presets and the
// explosion code fill on the stack (after SetDefaults) and hand to the
// ParticleEmitter constructor, which copies it.
#pragma once

#include <cstdint>

struct TextureRecord;

constexpr int32_t kMaxParticlesPerEmitter = 1280;

struct EmitterSettings {
    int32_t maxParticles = 0;  // clamped to kMaxParticlesPerEmitter by the emitter
    int32_t lifetime = 50;     // particle life in steps
    int32_t frame = 0;         // cell of the texture's grid
    float emitRate = 0.0f;     // new particles per step; below 1 a fraction accumulated
    float spawnRadius = 0.0f;  // half-size of the birth square
    float sizeGrowth = 0.0f;
    float gravity = 0.0f;  // added to vy each step (negative falls)
    float speed = 0.0f;    // initial speed range, thousandths of a tile per step
    float spin = 0.0f;     // radians per step; non-zero also randomises the start angle
    float opacity = 0.0f;  // peak alpha, may exceed 1
    float wobbleAmplitude = 0.0f;
    float wobbleStep = 0.0f;
    float maxSpeed = 999.0f;
    float sizeX = 1.0f, sizeY = 1.0f;
    float driftX = 0.0f;  // horizontal push per step, jittered 0.80..1.20
    float accelY = 0.0f;  // vertical push along vy's sign, jittered 0.80..1.20
    float colour[4] = {1, 1, 1, 1};
    uint8_t fadeOut = 0;
    uint8_t fadeIn = 0;
    uint8_t continuous = 0;
    uint8_t killInSolid = 0;
    uint8_t killInLiquid = 0;
    uint8_t killOutOfLiquid = 0;
    uint8_t screenSpace = 0;
    uint8_t additive = 0;
    uint8_t faceVelocity = 0;
    uint8_t symmetricVelocity = 0;
    TextureRecord* texture = nullptr;

    void SetDefaults() { *this = EmitterSettings(); }
};
