// The live particle emitters of the scene, 1,024 at most: added by the effect
// presets and the explosion code, advanced once per step by the play and menu
// state handlers (continuous emitters out of view wait), drawn by the scene
// render, and dropped when finished, when their entity goes or when the scene
// is cleared. Kept at Game::particleSystem.
#pragma once

#include <cstdint>

#include "engine/ParticleEmitter.h"
#include "engine/ParticleTerrain.h"

class Entity;

constexpr int32_t kMaxEmitters = 1024;

class ParticleSystem {
public:
    ParticleSystem();
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Takes ownership and advances the emitter once at once, so a burst shows
    // in the frame of its step. Returns the emitter, or null when all 1,024
    // slots are taken (the emitter is then deleted).
    ParticleEmitter* Add(ParticleEmitter* emitter);
    // One step of every emitter, culled around the camera at (cameraX, cameraY).
    void Update(float cameraX, float cameraY);
    // The same around the global camera (the view centre 0, 0 without one).
    void Update();
    void Remove(ParticleEmitter* emitter);
    void RemoveAttachedTo(const Entity* entity);
    // The emitters stay where they are and stop being continuous, so their
    // particles run out.
    void DetachFrom(const Entity* entity);
    void Clear();
    void FreeAll();

    ParticleEmitter* emitters[kMaxEmitters] = {};
    int32_t count = 0;
    // What kill tests ask of the world; the default asks gGame's level.
    ParticleTerrain terrain;
    int32_t refusedEmitters = 0;   // Adds turned away because the table was full
    uint32_t startedEmitters = 0;  // Adds taken on; the latest emitter's serial

private:
    void RemoveAt(int32_t slot);
};
