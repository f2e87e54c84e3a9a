#pragma once
// A pixel colour laid out as it repeats over a span of 24-bit pixels, for
// the vector routines that combine a fixed colour with pixel bytes.
#include <cstdint>

namespace blendlib {

// Writes count bytes of the sequence blue, green, red, blue, ... starting
// with the channel `phase` (0 blue, 1 green, 2 red). A vector that starts
// at channel byte k of a row needs phase k mod 3.
inline void FillColourPattern(uint8_t* out, int count, int phase, uint8_t blue, uint8_t green, uint8_t red) {
    const uint8_t channels[3] = {blue, green, red};
    for (int i = 0; i < count; ++i) out[i] = channels[(phase + i) % 3];
}

}  // namespace blendlib
