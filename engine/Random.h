// The one random generator of the whole game: a 32-bit Mersenne Twister. Every
// chance roll of level generation, gameplay, particles and sound variants draws
// from it, so the order of calls decides the sequence.
#pragma once

#include <cstdint>
#include <random>

std::mt19937& RandomEngine();

uint32_t NextRandom();
// Seeds with seed (0 is replaced by one fresh output first), then discards 100 outputs.
void SeedRandom(uint32_t seed);
// lo..hi inclusive. The upper bound comes first.
int RandomInt(int hi, int lo);
// +1 or -1 by the low bit of one output.
int RandomSign();
// One of min, min + step, ... up to the largest value not past max.
float RandomRange(float min, float max, float step);
