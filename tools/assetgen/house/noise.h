#pragma once
// Deterministic hashing and value noise: every "random" choice of the
// renderer is a pure function of its inputs, so renders repeat bit for bit
// whatever the thread count.
#include <cstdint>

namespace house {

uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
// A hash turned into a double in [0, 1).
double HashUnit(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);

// Smooth value noise in [0, 1) with features of unit size; seed picks an
// independent pattern.
double ValueNoise(double x, double y, uint32_t seed);
double ValueNoise(double x, double y, double z, uint32_t seed);
// A few octaves of ValueNoise, still in [0, 1).
double FractalNoise(double x, double y, uint32_t seed, int octaves = 3);

}  // namespace house
