// Stand-in until the particle system lands: the emitter owner as the Game and
// its handlers call it. The particle issue replaces it.
#pragma once

class Entity;

class ParticleSystem {
public:
    void Update() { ++updates; }
    void Clear() {}
    void FreeAll() {}
    // Every emitter attached to the entity is left where it is and runs out.
    void DetachFrom(Entity*) { ++detaches; }

    int updates = 0;  // stand-in bookkeeping
    int detaches = 0;
};
