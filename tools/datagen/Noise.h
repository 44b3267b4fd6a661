// Deterministic noise for the painter: an integer hash of (seed, x, y) and
// smooth value noise built on it. The same seed always draws the same texture,
// on any thread.
#pragma once

#include <cstdint>

namespace datagen {

uint32_t Hash(uint32_t seed, int32_t x, int32_t y = 0);
// A value in [0, 1) from the hash.
float HashUnit(uint32_t seed, int32_t x, int32_t y = 0);
// Smooth value noise in [0, 1) with one lattice step per unit.
float ValueNoise(uint32_t seed, float x, float y);
// Sum of octaves of value noise, in [0, 1).
float Fbm(uint32_t seed, float x, float y, int octaves = 4);
// Value noise that repeats every period units (for tiling textures).
float TiledNoise(uint32_t seed, float x, float y, int period);
float TiledFbm(uint32_t seed, float x, float y, int period, int octaves = 4);
// Seed of a name (file names, creature names).
uint32_t SeedOf(const char* name);

}  // namespace datagen
