// The group routines with AVX2 (chosen at load time when the processor has
// it). Four 8-pixel groups form a block of 32 pixels, 96 bytes: three 32-byte
// vectors of channel bytes and one 32-byte vector of mask bytes. A block in
// which some group takes a shortcut (all 255 skipped, all 0 copied) is done
// group by group, so the shortcuts fall exactly on the 8-pixel groups.
#if defined(__SSE2__)
#include <immintrin.h>

#include <cstring>

#include "blendlib/colour_pattern.h"
#include "blendlib/routines.h"

#define AVX2 __attribute__((target("avx2")))

namespace blendlib {

namespace {

constexpr int kGroupBytes = 24;
constexpr int kBlockGroups = 4;
constexpr int kBlockBytes = kBlockGroups * kGroupBytes;
constexpr int kBlockPixels = kBlockGroups * 8;

// Byte shuffles that turn mask bytes into the weight pairs of the multiply-
// add: channel byte k belongs to pixel k / 3, and the pixel bytes are
// interleaved with the source bytes lane by lane (bytes 0..7 of each 16-byte
// lane to the low pair vector, 8..15 to the high one), so the pair vector
// needs that pixel's weight in both bytes of each 16-bit word (the high byte
// becomes 255 - w by one exclusive or). The byte shuffle works within each
// 16-byte lane, so each block vector takes its pixels from a source whose
// lanes hold the right mask bytes: vector 0 (pixels 0..10) from mask bytes
// 0..15 in both lanes, vector 1 (pixels 10..21) from the mask as it is
// loaded, vector 2 (pixels 21..31) from mask bytes 16..31 in both lanes.
struct ShuffleTables {
    alignas(32) uint8_t pairs[3][2][32];
    alignas(16) uint8_t group[2][16];
};

constexpr ShuffleTables MakeShuffleTables() {
    ShuffleTables t{};
    for (int v = 0; v < 3; ++v) {
        for (int half = 0; half < 2; ++half) {
            for (int j = 0; j < 32; ++j) {
                const int lane = j / 16;
                const int channelByte = 32 * v + 16 * lane + 8 * half + (j % 16) / 2;
                const bool upperMask = v == 2 || (v == 1 && lane == 1);
                t.pairs[v][half][j] = static_cast<uint8_t>(channelByte / 3 - (upperMask ? 16 : 0));
            }
        }
    }
    for (int j = 0; j < 16; ++j) {
        t.group[0][j] = static_cast<uint8_t>(j / 3);
        t.group[1][j] = static_cast<uint8_t>(j < 8 ? (16 + j) / 3 : 0x80);  // 0x80 gives 0
    }
    return t;
}

constexpr ShuffleTables kShuffles = MakeShuffleTables();

AVX2 inline __m256i Load32(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2 inline __m256i LoadBroadcast16(const uint8_t* p) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
AVX2 inline void Store32(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
AVX2 inline __m128i Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
AVX2 inline __m128i Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
AVX2 inline void Store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
AVX2 inline void Store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

inline uint64_t MaskWord(const uint8_t* mask) {
    uint64_t v;
    std::memcpy(&v, mask, 8);
    return v;
}

// One bit per 8-pixel group of a block: whether its 64-bit lane of the
// compare result is all ones.
AVX2 inline int GroupBits(__m256i compare) { return _mm256_movemask_pd(_mm256_castsi256_pd(compare)); }

// (d x w + s x (255 - w)) >> 8 with one multiply-add per byte pair: the
// weights (w, 255 - w) are unsigned, the pixels go in as signed d - 128 and
// s - 128. Each sum then lies in -32640..32385 (no saturation), and adding
// 128 x 255 back, modulo 2^16, restores the exact 0..65025.
AVX2 inline __m256i BlendPairs32(__m256i d, __m256i s, __m256i pairsLow, __m256i pairsHigh) {
    const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i bias = _mm256_set1_epi16(128 * 255);
    const __m256i df = _mm256_xor_si256(d, flip), sf = _mm256_xor_si256(s, flip);
    __m256i low = _mm256_maddubs_epi16(pairsLow, _mm256_unpacklo_epi8(df, sf));
    __m256i high = _mm256_maddubs_epi16(pairsHigh, _mm256_unpackhi_epi8(df, sf));
    low = _mm256_srli_epi16(_mm256_add_epi16(low, bias), 8);
    high = _mm256_srli_epi16(_mm256_add_epi16(high, bias), 8);
    return _mm256_packus_epi16(low, high);
}

// One block vector: the weights of its pixels (in the lanes its shuffle
// tables expect) spread into pairs (w, 255 - w) per channel byte.
AVX2 inline __m256i BlendBlockVector(__m256i d, __m256i s, __m256i weights, const uint8_t (&tables)[2][32]) {
    const __m256i rest = _mm256_set1_epi16(static_cast<short>(0xFF00));  // high byte: 255 - w
    const __m256i low = _mm256_shuffle_epi8(weights, _mm256_load_si256(reinterpret_cast<const __m256i*>(tables[0])));
    const __m256i high = _mm256_shuffle_epi8(weights, _mm256_load_si256(reinterpret_cast<const __m256i*>(tables[1])));
    return BlendPairs32(d, s, _mm256_xor_si256(low, rest), _mm256_xor_si256(high, rest));
}

AVX2 inline __m128i BlendPairs16(__m128i d, __m128i s, __m128i pairsLow, __m128i pairsHigh) {
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i bias = _mm_set1_epi16(128 * 255);
    const __m128i df = _mm_xor_si128(d, flip), sf = _mm_xor_si128(s, flip);
    __m128i low = _mm_maddubs_epi16(pairsLow, _mm_unpacklo_epi8(df, sf));
    __m128i high = _mm_maddubs_epi16(pairsHigh, _mm_unpackhi_epi8(df, sf));
    low = _mm_srli_epi16(_mm_add_epi16(low, bias), 8);
    high = _mm_srli_epi16(_mm_add_epi16(high, bias), 8);
    return _mm_packus_epi16(low, high);
}

AVX2 inline __m128i Blend16(__m128i d, __m128i s, __m128i w) {
    const __m128i rest = _mm_xor_si128(w, _mm_set1_epi8(-1));
    return BlendPairs16(d, s, _mm_unpacklo_epi8(w, rest), _mm_unpackhi_epi8(w, rest));
}

// The source pixels of a masked routine: a bitmap row...
struct PixelSource {
    const uint8_t* p;
    int32_t skip;
    AVX2 __m256i Block(int k) const { return Load32(p + 32 * k); }
    AVX2 __m128i Low() const { return Load16(p); }
    AVX2 __m128i High() const { return Load8(p + 16); }
    void Advance(int bytes) { p += bytes; }
    void NextRow() { p += skip; }
};

// ...or one colour everywhere. The 32-byte vectors of a block start at
// channel bytes 0, 32 and 64, that is at blue, red and green.
struct ColourSource {
    __m256i block[3];
    __m128i low, high;
    AVX2 ColourSource(uint8_t blue, uint8_t green, uint8_t red) {
        alignas(32) uint8_t bytes[32];
        for (int k = 0; k < 3; ++k) {
            FillColourPattern(bytes, 32, (32 * k) % 3, blue, green, red);
            block[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
        }
        FillColourPattern(bytes, 16, 0, blue, green, red);
        low = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
        FillColourPattern(bytes, 8, 16 % 3, blue, green, red);
        high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    }
    AVX2 __m256i Block(int k) const { return block[k]; }
    AVX2 __m128i Low() const { return low; }
    AVX2 __m128i High() const { return high; }
    void Advance(int) {}
    void NextRow() {}
};

struct MaskWeight {
    AVX2 __m256i operator()(__m256i m) const { return m; }
    AVX2 __m128i operator()(__m128i m) const { return m; }
};
struct RaisedWeight {
    uint8_t alpha;
    AVX2 __m256i operator()(__m256i m) const { return _mm256_adds_epu8(m, _mm256_set1_epi8(static_cast<char>(alpha))); }
    AVX2 __m128i operator()(__m128i m) const { return _mm_adds_epu8(m, _mm_set1_epi8(static_cast<char>(alpha))); }
};
struct LoweredWeight {
    uint8_t alpha;
    AVX2 __m256i operator()(__m256i m) const { return _mm256_subs_epu8(m, _mm256_set1_epi8(static_cast<char>(alpha))); }
    AVX2 __m128i operator()(__m128i m) const { return _mm_subs_epu8(m, _mm_set1_epi8(static_cast<char>(alpha))); }
};

// One 8-pixel group with its shortcuts.
template <bool kSkipFull, bool kCopyEmpty, class Source, class Weight>
AVX2 inline void MaskedGroup(const Source& source, uint8_t* dst, const uint8_t* mask, Weight weight) {
    const uint64_t word = MaskWord(mask);
    if (kSkipFull && word == ~uint64_t{0}) return;
    if (kCopyEmpty && word == 0) {
        Store16(dst, source.Low());
        Store8(dst + 16, source.High());
        return;
    }
    const __m128i w = weight(Load8(mask));
    const __m128i group0 = _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles.group[0]));
    const __m128i group1 = _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles.group[1]));
    Store16(dst, Blend16(Load16(dst), source.Low(), _mm_shuffle_epi8(w, group0)));
    Store8(dst + 16, Blend16(Load8(dst + 16), source.High(), _mm_shuffle_epi8(w, group1)));
}

// The common walk of the masked routines (see MaskedGroup for the flags).
// A block without a group that takes a shortcut, the common case on soft
// masks, is tested with two compares and blended whole.
template <bool kSkipFull, bool kCopyEmpty, class Source, class Weight>
AVX2 void MaskedGroups(Source source, uint8_t* dst, const uint8_t* mask, int32_t dstSkip, int32_t maskSkip,
                       int32_t groups, int32_t rows, Weight weight) {
    for (int32_t row = 0; row < rows; ++row) {
        int32_t g = groups;
        for (; g >= kBlockGroups; g -= kBlockGroups) {
            const __m256i m = Load32(mask);
            const int full = kSkipFull ? GroupBits(_mm256_cmpeq_epi64(m, _mm256_set1_epi8(-1))) : 0;
            const int empty = kCopyEmpty ? GroupBits(_mm256_cmpeq_epi64(m, _mm256_setzero_si256())) : 0;
            if ((full | empty) == 0) {
                Store32(dst, BlendBlockVector(Load32(dst), source.Block(0), weight(LoadBroadcast16(mask)),
                                              kShuffles.pairs[0]));
                Store32(dst + 32, BlendBlockVector(Load32(dst + 32), source.Block(1), weight(m), kShuffles.pairs[1]));
                Store32(dst + 64, BlendBlockVector(Load32(dst + 64), source.Block(2),
                                                   weight(LoadBroadcast16(mask + 16)), kShuffles.pairs[2]));
            } else if (full == 0xF) {
            } else if (empty == 0xF) {
                for (int k = 0; k < 3; ++k) Store32(dst + 32 * k, source.Block(k));
            } else {
                Source groupSource = source;
                for (int k = 0; k < kBlockGroups; ++k, groupSource.Advance(kGroupBytes))
                    MaskedGroup<kSkipFull, kCopyEmpty>(groupSource, dst + k * kGroupBytes, mask + k * 8, weight);
            }
            source.Advance(kBlockBytes);
            dst += kBlockBytes;
            mask += kBlockPixels;
        }
        for (; g > 0; --g) {
            MaskedGroup<kSkipFull, kCopyEmpty>(source, dst, mask, weight);
            source.Advance(kGroupBytes);
            dst += kGroupBytes;
            mask += 8;
        }
        source.NextRow();
        dst += dstSkip;
        mask += maskSkip;
    }
}

AVX2 void AlphaSimpleGroups(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip, int32_t groups,
                            int32_t rows, uint8_t alpha) {
    // Byte pairs (alpha, 255 - alpha): the weights of destination and source.
    const __m256i pairs = _mm256_set1_epi16(static_cast<short>(alpha | (255 - alpha) << 8));
    const __m128i pairs16 = _mm256_castsi256_si128(pairs);
    for (int32_t row = 0; row < rows; ++row) {
        int32_t g = groups;
        for (; g >= 4; g -= 4, src += 32, dst += 32)
            Store32(dst, BlendPairs32(Load32(dst), Load32(src), pairs, pairs));
        if (g >= 2) {
            Store16(dst, BlendPairs16(Load16(dst), Load16(src), pairs16, pairs16));
            g -= 2;
            src += 16;
            dst += 16;
        }
        if (g) {
            Store8(dst, BlendPairs16(Load8(dst), Load8(src), pairs16, pairs16));
            src += 8;
            dst += 8;
        }
        src += srcSkip;
        dst += dstSkip;
    }
}

AVX2 void AlphaGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                      int32_t maskSkip, int32_t groups, int32_t rows) {
    MaskedGroups<true, true>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows, MaskWeight{});
}

AVX2 void AlphaPlusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                          int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    MaskedGroups<true, false>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows,
                              RaisedWeight{alpha});
}

AVX2 void AlphaMinusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                           int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    MaskedGroups<false, true>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows,
                              LoweredWeight{alpha});
}

AVX2 void WatermarkGroups(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip, int32_t groups,
                          int32_t rows, uint8_t red, uint8_t green, uint8_t blue) {
    MaskedGroups<true, false>(ColourSource(blue, green, red), dst, mask, dstSkip, maskSkip, groups, rows,
                              MaskWeight{});
}

// Byte routines: Op maps a 32-byte or 16-byte vector (of which only the low
// 8 bytes may be stored).
template <class Op>
AVX2 void ByteGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, Op op) {
    for (int32_t row = 0; row < rows; ++row) {
        int32_t g = groups;
        for (; g >= 4; g -= 4, dst += 32) Store32(dst, op(Load32(dst)));
        if (g >= 2) {
            Store16(dst, op(Load16(dst)));
            g -= 2;
            dst += 16;
        }
        if (g) {
            Store8(dst, op(Load8(dst)));
            dst += 8;
        }
        dst += dstSkip;
    }
}

struct InvertOp {
    AVX2 __m256i operator()(__m256i d) const { return _mm256_xor_si256(d, _mm256_set1_epi8(-1)); }
    AVX2 __m128i operator()(__m128i d) const { return _mm_xor_si128(d, _mm_set1_epi8(-1)); }
};
struct AddOp {
    char value;
    AVX2 __m256i operator()(__m256i d) const { return _mm256_adds_epu8(d, _mm256_set1_epi8(value)); }
    AVX2 __m128i operator()(__m128i d) const { return _mm_adds_epu8(d, _mm_set1_epi8(value)); }
};
struct SubtractOp {
    char value;
    AVX2 __m256i operator()(__m256i d) const { return _mm256_subs_epu8(d, _mm256_set1_epi8(value)); }
    AVX2 __m128i operator()(__m128i d) const { return _mm_subs_epu8(d, _mm_set1_epi8(value)); }
};

AVX2 void InvertGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows) {
    ByteGroups(dst, dstSkip, groups, rows, InvertOp{});
}

AVX2 void AdditionPlusGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    ByteGroups(dst, dstSkip, groups, rows, AddOp{static_cast<char>(value)});
}

AVX2 void AdditionMinusGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    ByteGroups(dst, dstSkip, groups, rows, SubtractOp{static_cast<char>(value)});
}

AVX2 void AdditionRgbGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t plusRed,
                            uint8_t plusGreen, uint8_t plusBlue, uint8_t minusRed, uint8_t minusGreen,
                            uint8_t minusBlue) {
    const ColourSource plus(plusBlue, plusGreen, plusRed);
    const ColourSource minus(minusBlue, minusGreen, minusRed);
    for (int32_t row = 0; row < rows; ++row) {
        int32_t g = groups;
        for (; g >= kBlockGroups; g -= kBlockGroups, dst += kBlockBytes) {
            for (int k = 0; k < 3; ++k)
                Store32(dst + 32 * k,
                        _mm256_subs_epu8(_mm256_adds_epu8(Load32(dst + 32 * k), plus.block[k]), minus.block[k]));
        }
        for (; g > 0; --g, dst += kGroupBytes) {
            Store16(dst, _mm_subs_epu8(_mm_adds_epu8(Load16(dst), plus.low), minus.low));
            Store8(dst + 16, _mm_subs_epu8(_mm_adds_epu8(Load8(dst + 16), plus.high), minus.high));
        }
        dst += dstSkip;
    }
}

}  // namespace

const RoutineSet kAvx2Routines = {
    "avx2",           AlphaSimpleGroups, AlphaGroups,         AlphaPlusGroups,
    AlphaMinusGroups, WatermarkGroups,   InvertGroups,        AdditionPlusGroups,
    AdditionMinusGroups, AdditionRgbGroups,
};

}  // namespace blendlib
#endif
