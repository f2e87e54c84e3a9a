#pragma once
// The per-byte arithmetic every routine of the library implements. The
// group routines of each instruction set must give exactly these bytes.
#include <cstdint>

namespace blendlib {

// d x w + s x (255 - w), divided by 256 by dropping the low byte: w is the
// weight of the destination.
inline uint8_t WeightedByte(uint8_t d, uint8_t s, uint8_t w) {
    return static_cast<uint8_t>((d * w + s * (255 - w)) >> 8);
}

inline uint8_t AddSaturated(uint8_t d, uint8_t v) { return static_cast<uint8_t>(d + v > 255 ? 255 : d + v); }
inline uint8_t SubtractSaturated(uint8_t d, uint8_t v) { return static_cast<uint8_t>(d > v ? d - v : 0); }

// Eight mask bytes of a group, read as one word: all 255 or all 0.
inline bool GroupIsFull(const uint8_t* mask) {
    for (int i = 0; i < 8; ++i)
        if (mask[i] != 255) return false;
    return true;
}
inline bool GroupIsEmpty(const uint8_t* mask) {
    for (int i = 0; i < 8; ++i)
        if (mask[i] != 0) return false;
    return true;
}

}  // namespace blendlib
