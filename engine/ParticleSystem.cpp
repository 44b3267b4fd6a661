/*
 * Owns a table of particle emitters packed into slots 0 to count-1 and steps them against the
 * level's terrain. Add takes ownership of an emitter, and each step deletes those that report
 * themselves finished. An entity's emitters can be deleted with it or cut loose to play out.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameLinks.h"

namespace {

constexpr float kViewHalfWidth = 10.0f;
constexpr float kViewHalfHeight = 5.625f;
constexpr float kWideEmitterRadius = 1.0f;  // emitters wider than this are never culled

}  // namespace

ParticleSystem::ParticleSystem() : terrain(GameLevelTerrain()) {}

ParticleSystem::~ParticleSystem() {
    FreeAll();
}

// The emitter may already be deleted on return, so callers must go on with the returned pointer,
// null when refused. The first step here gives it particles and a box before any culling test.
ParticleEmitter* ParticleSystem::Add(ParticleEmitter* emitter) {
    if (!emitter) return nullptr;
    if (count >= kMaxEmitters) {
        // A full table drops the newcomer: the effect is lost, nothing else is.
        delete emitter;
        ++refusedEmitters;
        return nullptr;
    }
    emitters[count] = emitter;
    emitter->serial = ++startedEmitters;
    emitter->Update(terrain);
    ++count;
    return emitter;
}

void ParticleSystem::Update() {
    if (gCamera)
        Update(gCamera->x, gCamera->y);
    else
        Update(0.0f, 0.0f);
}

void ParticleSystem::Update(float cameraX, float cameraY) {
    for (int32_t i = 0; i < count; ++i) {
        ParticleEmitter* e = emitters[i];
        // A skipped emitter's box is not rebuilt, so it is stretched to its entity's position;
        // otherwise it would stay frozen after the entity came back into view.
        if (e->attachedTo) {
            const EntityPlace at = PlaceOf(*e->attachedTo);
            e->minX = std::min(e->minX, at.x);
            e->maxX = std::max(e->maxX, at.x);
            e->minY = std::min(e->minY, at.y);
            e->maxY = std::max(e->maxY, at.y);
        }
        // Only continuous emitters may be skipped, since a skipped one does not age and a one-shot
        // would never finish. With the camera at x 50, a box ending below 40 or starting above 60
        // is outside.
        if (e->continuous && !e->screenSpace && e->spawnRadius <= kWideEmitterRadius) {
            const bool outside = e->maxX < cameraX - kViewHalfWidth || e->minX > cameraX + kViewHalfWidth ||
                                 e->maxY < cameraY - kViewHalfHeight || e->minY > cameraY + kViewHalfHeight;
            if (outside) continue;
        }
        e->Update(terrain);
        if (e->finished) RemoveAt(i);  // the emitter moved into slot i waits for the next step
    }
}

// Fills the gap with the last emitter, so slot order is not kept.
void ParticleSystem::RemoveAt(int32_t slot) {
    delete emitters[slot];
    --count;
    emitters[slot] = emitters[count];
    emitters[count] = nullptr;
}

void ParticleSystem::Remove(ParticleEmitter* emitter) {
    for (int32_t i = 0; i < count; ++i)
        if (emitters[i] == emitter) {
            RemoveAt(i);
            return;
        }
}

void ParticleSystem::RemoveAttachedTo(const Entity* entity) {
    if (!entity) return;
    for (int32_t i = 0; i < count;) {
        // The slot is tested again after a removal, as it now holds an unchecked emitter.
        if (emitters[i]->attachedTo == entity)
            RemoveAt(i);
        else
            ++i;
    }
}

void ParticleSystem::DetachFrom(const Entity* entity) {
    if (!entity) return;
    for (int32_t i = 0; i < count; ++i) {
        ParticleEmitter* e = emitters[i];
        if (e->attachedTo != entity) continue;
        e->attachedTo = nullptr;
        // Stops rebirths, so the emitter finishes once its particles die, and exempts it from the
        // off-screen skip.
        e->continuous = 0;
    }
}

void ParticleSystem::Clear() {
    FreeAll();
}

void ParticleSystem::FreeAll() {
    for (int32_t i = 0; i < count; ++i) {
        delete emitters[i];
        emitters[i] = nullptr;
    }
    count = 0;
}
