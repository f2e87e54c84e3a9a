#include "platform/block_scale.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

uint32_t XrgbFromBgr(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
}

// Four pixels from twelve bytes read as three words (little-endian
// order: b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3).
struct FourPixels {
    uint32_t p[4];
};

FourPixels LoadFour(const uint8_t* src) {
    uint32_t w[3];
    std::memcpy(w, src, 12);
    if constexpr (std::endian::native == std::endian::little) {
        return {{w[0] & 0xFFFFFF, w[0] >> 24 | (w[1] & 0xFFFF) << 8, w[1] >> 16 | (w[2] & 0xFF) << 16, w[2] >> 8}};
    } else {
        return {{XrgbFromBgr(src), XrgbFromBgr(src + 3), XrgbFromBgr(src + 6), XrgbFromBgr(src + 9)}};
    }
}

// One enlarged row; the factor is a template argument so that the inner
// store loop unrolls into plain stores.
template <int Scale>
void ExpandBgrRow(const uint8_t* src, int width, uint32_t* dst) {
    int x = 0;
    for (; x + 4 <= width; x += 4, src += 12) {
        const FourPixels four = LoadFour(src);
        for (const uint32_t pixel : four.p)
            for (int k = 0; k < Scale; ++k) *dst++ = pixel;
    }
    for (; x < width; ++x, src += 3) {
        const uint32_t pixel = XrgbFromBgr(src);
        for (int k = 0; k < Scale; ++k) *dst++ = pixel;
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define SSSE3 __attribute__((target("ssse3")))

// Four pixels at a time: one shuffle widens twelve bytes into four words;
// the blocks are the words repeated with unpacks. The loop reads sixteen
// bytes for twelve, so it stops while six pixels remain and the scalar loop
// finishes the row.
template <int Scale>
SSSE3 void ExpandBgrRowSsse3(const uint8_t* src, int width, uint32_t* dst) {
    const __m128i widen = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4, src += 12) {
        const __m128i four = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), widen);
        auto* out = reinterpret_cast<__m128i*>(dst);
        if constexpr (Scale == 1) {
            _mm_storeu_si128(out, four);
        } else if constexpr (Scale == 2) {
            _mm_storeu_si128(out, _mm_unpacklo_epi32(four, four));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(four, four));
        } else if constexpr (Scale == 4) {
            _mm_storeu_si128(out, _mm_shuffle_epi32(four, 0x00));
            _mm_storeu_si128(out + 1, _mm_shuffle_epi32(four, 0x55));
            _mm_storeu_si128(out + 2, _mm_shuffle_epi32(four, 0xAA));
            _mm_storeu_si128(out + 3, _mm_shuffle_epi32(four, 0xFF));
        }
        dst += 4 * Scale;
    }
    ExpandBgrRow<Scale>(src, width - x, dst);
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

void ExpandBgrRowAny(const uint8_t* src, int width, uint32_t* dst, int scale) {
    for (int x = 0; x < width; ++x, src += 3) {
        const uint32_t pixel = XrgbFromBgr(src);
        for (int k = 0; k < scale; ++k) *dst++ = pixel;
    }
}

void ExpandPixelRow(const uint8_t* src, int width, uint32_t* dst, int scale) {
    for (int x = 0; x < width; ++x, src += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, src, 4);
        for (int k = 0; k < scale; ++k) *dst++ = pixel;
    }
}

// Copies the row just built at dst to the scale - 1 rows under it; returns
// the row after the block.
uint8_t* RepeatRow(uint8_t* dst, ptrdiff_t dst_pitch, int width, int scale) {
    const size_t bytes = static_cast<size_t>(width) * scale * 4;
    for (int k = 1; k < scale; ++k) std::memcpy(dst + k * dst_pitch, dst, bytes);
    return dst + scale * dst_pitch;
}

}  // namespace

// Every row through row(src, width, dst), then repeated.
template <typename Row>
void ExpandRows(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst, ptrdiff_t dst_pitch,
                int scale, Row row) {
    if (width <= 0 || height <= 0 || scale <= 0) return;
    for (int y = 0; y < height; ++y, src += src_stride) {
        row(src, width, reinterpret_cast<uint32_t*>(dst));
        dst = RepeatRow(dst, dst_pitch, width, scale);
    }
}

void ExpandBgr24ToXrgb32Scalar(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                               ptrdiff_t dst_pitch, int scale) {
    switch (scale) {
    case 1: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 1, ExpandBgrRow<1>);
    case 2: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 2, ExpandBgrRow<2>);
    case 3: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 3, ExpandBgrRow<3>);
    case 4: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 4, ExpandBgrRow<4>);
    default:
        return ExpandRows(src, src_stride, width, height, dst, dst_pitch, scale,
                          [scale](const uint8_t* s, int w, uint32_t* d) { ExpandBgrRowAny(s, w, d, scale); });
    }
}

void ExpandBgr24ToXrgb32(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                         ptrdiff_t dst_pitch, int scale) {
#if defined(__x86_64__) || defined(__i386__)
    if (HasSsse3()) {
        switch (scale) {
        case 1: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 1, ExpandBgrRowSsse3<1>);
        case 2: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 2, ExpandBgrRowSsse3<2>);
        case 4: return ExpandRows(src, src_stride, width, height, dst, dst_pitch, 4, ExpandBgrRowSsse3<4>);
        default: break;
        }
    }
#endif
    ExpandBgr24ToXrgb32Scalar(src, src_stride, width, height, dst, dst_pitch, scale);
}

void ExpandPixels32(const uint8_t* src, ptrdiff_t src_stride, int width, int height, uint8_t* dst,
                    ptrdiff_t dst_pitch, int scale) {
    ExpandRows(src, src_stride, width, height, dst, dst_pitch, scale,
               [scale](const uint8_t* s, int w, uint32_t* d) { ExpandPixelRow(s, w, d, scale); });
}
