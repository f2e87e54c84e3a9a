#pragma once
// Nearest-neighbour enlargement by a whole factor: every source pixel becomes
// a scale x scale block of identical pixels, so a picture shown larger stays
// crisp and its colours stay exact.
#include <cstddef>
#include <cstdint>

// Widens a rectangle of 24-bit pixels (bytes blue, green, red) into 32-bit
// words 0x00RRGGBB, each pixel as a scale x scale block. src points at the
// rectangle's top-left pixel, src_stride bytes from one row to the next (may
// be negative for bottom-up pictures); dst points at the top-left of the
// enlarged rectangle, dst_pitch bytes (a multiple of 4) from one row to the
// next. Each enlarged row is built once and copied scale - 1 times.
void ExpandBgr24ToXrgb32(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                         ptrdiff_t dst_pitch, int scale);

// The same with the portable loop only; the vector path (SSSE3, chosen at
// run time) gives identical words.
void ExpandBgr24ToXrgb32Scalar(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                               ptrdiff_t dst_pitch, int scale);

// Enlarges a rectangle of 32-bit pixels (any byte order) the same way.
void ExpandPixels32(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                    ptrdiff_t dst_pitch, int scale);
