/*
 * Turns a seed and grid coordinates into repeatable pseudo-random values and blends them into
 * smooth noise. Lattice interpolates between hashed values at the four grid corners around a
 * point, and the Fbm functions sum it at rising frequency and falling weight. No state is kept, so
 * results depend on the arguments alone.
 */
#include "tools/datagen/Noise.h"

#include <cmath>

namespace datagen {

uint32_t Hash(uint32_t seed, int32_t x, int32_t y) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float HashUnit(uint32_t seed, int32_t x, int32_t y) {
    // The shift leaves 24 bits, which a float holds exactly, so the largest result stays just
    // below 1.
    return (Hash(seed, x, y) >> 8) * (1.0f / 16777216.0f);
}

namespace {
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

float Lattice(uint32_t seed, float x, float y, int period) {
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = int(fx), y0 = int(fy), x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0) {
        // The second modulo handles negative cells: with period 8, -1 % 8 is -1, and adding 8
        // gives 7.
        x0 = ((x0 % period) + period) % period;
        y0 = ((y0 % period) + period) % period;
        x1 = ((x1 % period) + period) % period;
        y1 = ((y1 % period) + period) % period;
    }
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = HashUnit(seed, x0, y0), b = HashUnit(seed, x1, y0);
    const float c = HashUnit(seed, x0, y1), d = HashUnit(seed, x1, y1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}
}  // namespace

float ValueNoise(uint32_t seed, float x, float y) {
    return Lattice(seed, x, y, 0);
}
float TiledNoise(uint32_t seed, float x, float y, int period) {
    return Lattice(seed, x, y, period);
}

float Fbm(uint32_t seed, float x, float y, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(seed + uint32_t(i) * 101u, x, y) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

float TiledFbm(uint32_t seed, float x, float y, int period, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += TiledNoise(seed + uint32_t(i) * 101u, x, y, period) * amp;
        norm += amp;
        // Coordinates and period must double together: x = 8 at period 8 becomes 16 at period 16,
        // which still wraps to cell 0.
        x *= 2;
        y *= 2;
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

uint32_t SeedOf(const char* name) {
    uint32_t h = 2166136261u;
    // The cast keeps seeds equal whether char is signed or not.
    for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    return h;
}

}  // namespace datagen
