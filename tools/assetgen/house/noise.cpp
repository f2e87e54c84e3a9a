/*
 * Turns integer coordinates into well-mixed 32-bit hashes and builds smooth noise from them.
 * ValueNoise hashes the lattice corners around a point to values in [0, 1) and blends them with
 * smoothstep weights. FractalNoise sums octaves of it and divides by the total weight. Nothing
 * keeps state between calls.
 */
#include "tools/assetgen/house/noise.h"

#include <cmath>

namespace house {

namespace {

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Smoothstep: 0 at 0, 1 at 1 and flat at both ends, so neighbouring cells join without a crease.
double Smooth(double t) { return t * t * (3 - 2 * t); }
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
// Going through int32_t gives negative cells their own unsigned values: floor(-0.3) = -1 becomes
// 0xFFFFFFFF.
uint32_t Cell(double v) { return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v))); }

}  // namespace

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t h = Mix(a + 0x9e3779b9U);
    h = Mix(h ^ (b + 0x85ebca6bU));
    h = Mix(h ^ (c + 0xc2b2ae35U));
    return Mix(h ^ (d + 0x27d4eb2fU));
}

double HashUnit(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Keeps the top 24 bits and scales by 2^-24, so the largest result is (2^24 - 1) / 2^24, just
    // below 1.
    return (Hash(a, b, c, d) >> 8) * (1.0 / 16777216.0);
}

double ValueNoise(double x, double y, uint32_t seed) {
    const uint32_t ix = Cell(x), iy = Cell(y);
    const double fx = Smooth(x - std::floor(x)), fy = Smooth(y - std::floor(y));
    const double a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
    const double c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
    return Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
}

double ValueNoise(double x, double y, double z, uint32_t seed) {
    const uint32_t ix = Cell(x), iy = Cell(y), iz = Cell(z);
    const double fx = Smooth(x - std::floor(x)), fy = Smooth(y - std::floor(y)), fz = Smooth(z - std::floor(z));
    double layer[2];
    for (int k = 0; k < 2; ++k) {
        const double a = HashUnit(ix, iy, iz + k, seed), b = HashUnit(ix + 1, iy, iz + k, seed);
        const double c = HashUnit(ix, iy + 1, iz + k, seed), d = HashUnit(ix + 1, iy + 1, iz + k, seed);
        layer[k] = Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
    }
    return Lerp(layer[0], layer[1], fz);
}

double FractalNoise(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, and amplitudes halve: with three octaves the weight is 1
        // + 0.5 + 0.25 = 1.75.
        sum += amplitude * ValueNoise(x, y, seed + 101U * static_cast<uint32_t>(i));
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / weight;
}

}  // namespace house
