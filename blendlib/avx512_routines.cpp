// The masked group routines with 512-bit vectors and byte permutes (chosen
// at load time when the processor has AVX-512 BW and VBMI); the other
// routines are the AVX2 ones. Eight 8-pixel groups form a block of 64
// pixels, 192 bytes: three 64-byte vectors of channel bytes and one of mask
// bytes. A block whose groups do not all go the same way (blended, skipped
// when all 255, copied when all 0), and the groups after the last whole
// block of a row, go to the AVX2 routine of the same name, so the shortcuts
// fall exactly on the 8-pixel groups as everywhere else.
#if defined(__SSE2__)
#include <immintrin.h>

#include "blendlib/colour_pattern.h"
#include "blendlib/routines.h"

#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace blendlib {

namespace {

constexpr int kGroupBytes = 24;
constexpr int kBlockGroups = 8;
constexpr int kBlockPixels = kBlockGroups * 8;
constexpr int kBlockBytes = kBlockGroups * kGroupBytes;
constexpr int kPrefetchAhead = 2;  // blocks: far enough to hide the fetch from the outer caches

// Byte permutes that turn the mask and its complement (255 - w) into the
// weight pairs of the multiply-add. Channel byte k belongs to pixel k / 3;
// the pixel bytes are interleaved with the source bytes lane by lane (bytes
// 0..7 of each 16-byte lane to the low pair vector, 8..15 to the high one),
// so word j of pair vector (v, half) weighs channel byte 64 v + 16 (j / 8) +
// 8 half + j mod 8: its low byte picks w from the mask (index < 64), its
// high byte 255 - w from the complement (index + 64).
struct PermuteTables {
    alignas(64) uint8_t pairs[3][2][64];
};

constexpr PermuteTables MakePermuteTables() {
    PermuteTables t{};
    for (int v = 0; v < 3; ++v)
        for (int half = 0; half < 2; ++half)
            for (int j = 0; j < 32; ++j) {
                const int pixel = (64 * v + 16 * (j / 8) + 8 * half + j % 8) / 3;
                t.pairs[v][half][2 * j] = static_cast<uint8_t>(pixel);
                t.pairs[v][half][2 * j + 1] = static_cast<uint8_t>(pixel + 64);
            }
    return t;
}

constexpr PermuteTables kPermutes = MakePermuteTables();

// Loads and stores of the first bytes of a vector; whole vectors go without
// a mask, since masked stores are slow on some processors.
AVX512 inline __m512i LoadFirst(const uint8_t* p, __mmask64 bytes) {
    return bytes == ~__mmask64{0} ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(bytes, p);
}
AVX512 inline void StoreFirst(uint8_t* p, __mmask64 bytes, __m512i v) {
    if (bytes == ~__mmask64{0})
        _mm512_storeu_si512(p, v);
    else
        _mm512_mask_storeu_epi8(p, bytes, v);
}

// The load and store mask of the first `count` bytes of a vector (none when
// count is 0 or less).
inline __mmask64 FirstBytes(int count) {
    return count >= 64 ? ~__mmask64{0} : count <= 0 ? 0 : (__mmask64{1} << count) - 1;
}

// Asks for the cache lines of a later block, which may lie past the row's
// end (a prefetch never faults).
inline void Prefetch(const uint8_t* p, int lines) {
    for (int k = 0; k < lines; ++k) _mm_prefetch(reinterpret_cast<const char*>(p + 64 * k), _MM_HINT_T0);
}

// (d x w + s x (255 - w)) >> 8 as in the AVX2 routines: pixels go into the
// multiply-add as signed d - 128 and s - 128, so each sum lies in
// -32640..32385, and adding 128 x 255 back modulo 2^16 restores the exact
// 0..65025.
AVX512 inline __m512i BlendPairs64(__m512i d, __m512i s, __m512i pairsLow, __m512i pairsHigh) {
    const __m512i flip = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i bias = _mm512_set1_epi16(128 * 255);
    const __m512i df = _mm512_xor_si512(d, flip), sf = _mm512_xor_si512(s, flip);
    __m512i low = _mm512_maddubs_epi16(pairsLow, _mm512_unpacklo_epi8(df, sf));
    __m512i high = _mm512_maddubs_epi16(pairsHigh, _mm512_unpackhi_epi8(df, sf));
    low = _mm512_srli_epi16(_mm512_add_epi16(low, bias), 8);
    high = _mm512_srli_epi16(_mm512_add_epi16(high, bias), 8);
    return _mm512_packus_epi16(low, high);
}

// The source pixels of a masked routine: a bitmap row...
struct PixelSource {
    const uint8_t* p;
    int32_t skip;
    AVX512 __m512i Block(int k, __mmask64 bytes) const { return LoadFirst(p + 64 * k, bytes); }
    void Prefetch(int ahead) const { blendlib::Prefetch(p + ahead, 3); }
    void Advance(int bytes) { p += bytes; }
    void NextRow() { p += skip; }
};

// ...or one colour everywhere. The 64-byte vectors of a block start at
// channel bytes 0, 64 and 128, that is at blue, green and red.
struct ColourSource {
    __m512i block[3];
    AVX512 ColourSource(uint8_t blue, uint8_t green, uint8_t red) {
        alignas(64) uint8_t bytes[64];
        for (int k = 0; k < 3; ++k) {
            FillColourPattern(bytes, 64, (64 * k) % 3, blue, green, red);
            block[k] = _mm512_load_si512(bytes);
        }
    }
    AVX512 __m512i Block(int k, __mmask64) const { return block[k]; }
    void Prefetch(int) const {}
    void Advance(int) {}
    void NextRow() {}
};

struct MaskWeight {
    AVX512 __m512i operator()(__m512i m) const { return m; }
};
struct RaisedWeight {
    uint8_t alpha;
    AVX512 __m512i operator()(__m512i m) const { return _mm512_adds_epu8(m, _mm512_set1_epi8(static_cast<char>(alpha))); }
};
struct LoweredWeight {
    uint8_t alpha;
    AVX512 __m512i operator()(__m512i m) const { return _mm512_subs_epu8(m, _mm512_set1_epi8(static_cast<char>(alpha))); }
};

// The common walk of the masked routines. Fallback(source, dst, mask,
// groups) does groups of one row with the AVX2 routine; kSkipFull and
// kCopyEmpty name the shortcuts the routine has. Blocks whose groups all
// take the same shortcut (the inside and outside of a shape) are done here.
template <bool kSkipFull, bool kCopyEmpty, class Source, class Weight, class Fallback>
AVX512 void MaskedGroups(Source source, uint8_t* dst, const uint8_t* mask, int32_t dstSkip, int32_t maskSkip,
                         int32_t groups, int32_t rows, Weight weight, Fallback fallback) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t g = groups; g > 0; g -= kBlockGroups) {
            const int n = g < kBlockGroups ? g : kBlockGroups;  // groups in this block
            const __mmask8 groupLanes = static_cast<__mmask8>((1u << n) - 1);
            const __m512i m = LoadFirst(mask, FirstBytes(n * 8));
            const __mmask8 full = kSkipFull ? _mm512_mask_cmpeq_epi64_mask(groupLanes, m, _mm512_set1_epi8(-1)) : 0;
            const __mmask8 empty = kCopyEmpty ? _mm512_mask_cmpeq_epi64_mask(groupLanes, m, _mm512_setzero_si512()) : 0;
            if ((full | empty) == 0) {
                Prefetch(dst + kPrefetchAhead * kBlockBytes, 3);
                source.Prefetch(kPrefetchAhead * kBlockBytes);
                Prefetch(mask + kPrefetchAhead * kBlockPixels, 1);
                const __m512i w = weight(m);
                const __m512i rest = _mm512_xor_si512(w, _mm512_set1_epi8(-1));  // 255 - w
                for (int k = 0; k < 3; ++k) {
                    const __mmask64 bytes = FirstBytes(n * kGroupBytes - 64 * k);
                    const __m512i low = _mm512_permutex2var_epi8(w, _mm512_load_si512(kPermutes.pairs[k][0]), rest);
                    const __m512i high = _mm512_permutex2var_epi8(w, _mm512_load_si512(kPermutes.pairs[k][1]), rest);
                    const __m512i d = LoadFirst(dst + 64 * k, bytes);
                    StoreFirst(dst + 64 * k, bytes, BlendPairs64(d, source.Block(k, bytes), low, high));
                }
            } else if (full == groupLanes) {
            } else if (empty == groupLanes) {
                for (int k = 0; k < 3; ++k) {
                    const __mmask64 bytes = FirstBytes(n * kGroupBytes - 64 * k);
                    StoreFirst(dst + 64 * k, bytes, source.Block(k, bytes));
                }
            } else {
                fallback(source, dst, mask, n);
            }
            source.Advance(n * kGroupBytes);
            dst += n * kGroupBytes;
            mask += n * 8;
        }
        source.NextRow();
        dst += dstSkip;
        mask += maskSkip;
    }
}

AVX512 void AlphaGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                        int32_t maskSkip, int32_t groups, int32_t rows) {
    MaskedGroups<true, true>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows, MaskWeight{},
                             [](const PixelSource& s, uint8_t* d, const uint8_t* m, int32_t n) {
                                 kAvx2Routines.alpha(s.p, d, m, 0, 0, 0, n, 1);
                             });
}

AVX512 void AlphaPlusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                            int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    MaskedGroups<true, false>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows,
                              RaisedWeight{alpha}, [alpha](const PixelSource& s, uint8_t* d, const uint8_t* m, int32_t n) {
                                  kAvx2Routines.alphaPlus(s.p, d, m, 0, 0, 0, n, 1, alpha);
                              });
}

AVX512 void AlphaMinusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                             int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    MaskedGroups<false, true>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows,
                              LoweredWeight{alpha}, [alpha](const PixelSource& s, uint8_t* d, const uint8_t* m, int32_t n) {
                                  kAvx2Routines.alphaMinus(s.p, d, m, 0, 0, 0, n, 1, alpha);
                              });
}

AVX512 void WatermarkGroups(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip, int32_t groups,
                            int32_t rows, uint8_t red, uint8_t green, uint8_t blue) {
    MaskedGroups<true, false>(ColourSource(blue, green, red), dst, mask, dstSkip, maskSkip, groups, rows,
                              MaskWeight{}, [=](const ColourSource&, uint8_t* d, const uint8_t* m, int32_t n) {
                                  kAvx2Routines.watermark(m, d, 0, 0, n, 1, red, green, blue);
                              });
}

}  // namespace

// Filled when the library is loaded, after the AVX2 table it borrows from
// (a constant initialised at compile time).
const RoutineSet kAvx512Routines = {
    "avx512",         kAvx2Routines.alphaSimple, AlphaGroups,          AlphaPlusGroups,
    AlphaMinusGroups, WatermarkGroups,           kAvx2Routines.invert, kAvx2Routines.additionPlus,
    kAvx2Routines.additionMinus, kAvx2Routines.additionRgb,
};

}  // namespace blendlib
#endif
