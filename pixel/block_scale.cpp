/*
 * Enlarges a picture by a whole-number factor into 32-bit pixels, each source pixel becoming a
 * scale by scale block. ExpandBgr24ToXrgb32 packs 3-byte pixels into words with a zero top byte,
 * while ExpandPixels32 copies 4-byte pixels unchanged. For each source row one destination row is
 * built, then RepeatRow copies it to the scale - 1 rows below. So dst must hold height * scale
 * rows of at least width * scale * 4 bytes each, dst_pitch apart.
 */
#include "pixel/block_scale.h"

#include <cstring>

namespace {

uint32_t XrgbFromBgr(const uint8_t* p) {
    // p[0] becomes the low byte and the top byte stays zero: bytes 0x10, 0x20, 0x30 give
    // 0x00302010.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
}

// One enlarged row; the factor is a template argument so that the inner
// store loop unrolls into plain stores.
template <int Scale>
void ExpandBgrRow(const uint8_t* src, int width, uint32_t* dst) {
    for (int x = 0; x < width; ++x, src += 3) {
        const uint32_t pixel = XrgbFromBgr(src);
        for (int k = 0; k < Scale; ++k) *dst++ = pixel;
    }
}

void ExpandBgrRowAny(const uint8_t* src, int width, uint32_t* dst, int scale) {
    for (int x = 0; x < width; ++x, src += 3) {
        const uint32_t pixel = XrgbFromBgr(src);
        for (int k = 0; k < scale; ++k) *dst++ = pixel;
    }
}

void ExpandPixelRow(const uint8_t* src, int width, uint32_t* dst, int scale) {
    for (int x = 0; x < width; ++x, src += 4) {
        uint32_t pixel;
        // Copied byte by byte into a word, so src needs no 4-byte alignment.
        std::memcpy(&pixel, src, 4);
        for (int k = 0; k < scale; ++k) *dst++ = pixel;
    }
}

// Copies the row just built at dst to the scale - 1 rows under it; returns
// the row after the block.
uint8_t* RepeatRow(uint8_t* dst, ptrdiff_t dst_pitch, int width, int scale) {
    const size_t bytes = static_cast<size_t>(width) * scale * 4;
    // For scale 3 the row at dst goes to dst + pitch and dst + 2 * pitch, and the result is dst +
    // 3 * pitch.
    for (int k = 1; k < scale; ++k) std::memcpy(dst + k * dst_pitch, dst, bytes);
    return dst + scale * dst_pitch;
}

}  // namespace

void ExpandBgr24ToXrgb32(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                         ptrdiff_t dst_pitch, int scale) {
    // A zero or negative size or factor writes nothing.
    if (width <= 0 || height <= 0 || scale <= 0) return;
    for (int y = 0; y < height; ++y, src += src_stride) {
        auto* row = reinterpret_cast<uint32_t*>(dst);
        // Factors 1 to 4 use the unrolled forms and larger ones use the run-time loop; both give
        // the same pixels.
        switch (scale) {
        case 1: ExpandBgrRow<1>(src, width, row); break;
        case 2: ExpandBgrRow<2>(src, width, row); break;
        case 3: ExpandBgrRow<3>(src, width, row); break;
        case 4: ExpandBgrRow<4>(src, width, row); break;
        default: ExpandBgrRowAny(src, width, row, scale); break;
        }
        dst = RepeatRow(dst, dst_pitch, width, scale);
    }
}

void ExpandPixels32(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                    ptrdiff_t dst_pitch, int scale) {
    if (width <= 0 || height <= 0 || scale <= 0) return;
    for (int y = 0; y < height; ++y, src += src_stride) {
        ExpandPixelRow(src, width, reinterpret_cast<uint32_t*>(dst), scale);
        dst = RepeatRow(dst, dst_pitch, width, scale);
    }
}
