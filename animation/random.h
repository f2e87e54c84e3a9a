#pragma once
// The process-wide pseudo-random source of the framework (random transition
// styles, tile orders). Main thread only. Seeded from the system at the
// first draw; tests fix the sequence with RandomSeed.
#include <cstdint>

// A number in 0..n-1 (0 when n is 0 or less).
int Random(int n);
// Restarts the sequence: the same seed gives the same draws.
void RandomSeed(uint32_t seed);
