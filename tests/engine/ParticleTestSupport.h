// Shared by the particle tests: a terrain of rectangles the tests fill, settings
// of a plain emitter, and a count of the shared generator's draws.
#pragma once

#include <random>
#include <vector>

#include "engine/EmitterSettings.h"
#include "engine/ParticleTerrain.h"
#include "engine/Random.h"

namespace particle_test {

struct Box {
    float minX, maxX, minY, maxY;
    bool Contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

struct FakeTerrain {
    std::vector<Box> solid;
    std::vector<Box> liquid;

    static bool In(const std::vector<Box>& boxes, float x, float y) {
        for (const Box& b : boxes)
            if (b.Contains(x, y)) return true;
        return false;
    }
    ParticleTerrain Terrain() const {
        ParticleTerrain t;
        t.context = this;
        t.isSolid = [](const void* c, float x, float y) {
            return In(static_cast<const FakeTerrain*>(c)->solid, x, y);
        };
        t.isLiquid = [](const void* c, float x, float y) {
            return In(static_cast<const FakeTerrain*>(c)->liquid, x, y);
        };
        return t;
    }
};

inline EmitterSettings Plain(int max, float rate, int life) {
    EmitterSettings s;
    s.SetDefaults();
    s.maxParticles = max;
    s.emitRate = rate;
    s.lifetime = life;
    s.opacity = 1;
    return s;
}

// Draws of the shared generator since the mark was taken (searches up to limit).
class DrawCounter {
public:
    DrawCounter() : mark(RandomEngine()) {}
    int Count(int limit = 200000) {
        std::mt19937 probe = mark;
        for (int n = 0; n <= limit; ++n) {
            if (probe == RandomEngine()) return n;
            probe();
        }
        return -1;
    }

private:
    std::mt19937 mark;
};

}  // namespace particle_test
