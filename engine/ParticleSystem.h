// Stand-in until the particle system lands: the emitter owner as the Game and
// its handlers call it. The particle issue replaces it.
#pragma once

class ParticleSystem {
public:
    void Update() { ++updates; }
    void Clear() {}
    void FreeAll() {}

    int updates = 0;  // stand-in bookkeeping
};
