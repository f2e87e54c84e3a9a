#include "animation/random.h"

#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

int Random(int n) {
    if (n <= 0) return 0;
    // Scaling a 32-bit draw keeps the result the same on every standard
    // library (distributions are implementation-defined).
    const uint64_t draw = Generator()();
    return static_cast<int>((draw * static_cast<uint64_t>(n)) >> 32);
}

void RandomSeed(uint32_t seed) { Generator().seed(seed); }
