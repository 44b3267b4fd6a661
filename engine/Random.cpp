#include "engine/Random.h"

#include <cmath>

std::mt19937& RandomEngine() {
    static std::mt19937 engine;  // default seed 5489 until the shell reseeds it
    return engine;
}

uint32_t NextRandom() {
    return static_cast<uint32_t>(RandomEngine()());
}

void SeedRandom(uint32_t seed) {
    if (seed == 0) seed = NextRandom();
    RandomEngine().seed(seed);
    RandomEngine().discard(100);
}

int RandomInt(int hi, int lo) {
    if (hi < lo) return lo;
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    // A span of 0 means the full 32-bit range: every output is already in range.
    const uint32_t draw = NextRandom();
    return static_cast<int>(static_cast<uint32_t>(lo) + (span == 0 ? draw : draw % span));
}

int RandomSign() {
    return (NextRandom() & 1u) ? 1 : -1;
}

float RandomRange(float min, float max, float step) {
    if (!(step > 0.0f) || !(max >= min)) return min;
    const int k = static_cast<int>((max - min) / step);
    const uint32_t pick = NextRandom() % static_cast<uint32_t>(k + 1);
    return min + step * static_cast<float>(pick);
}
