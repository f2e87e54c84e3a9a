// The group routines with SSE2, the vector instructions every x86-64
// processor has. Products are formed in 16-bit lanes.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>

#include "blendlib/colour_pattern.h"
#include "blendlib/routines.h"

namespace blendlib {

namespace {

// A group's 24 bytes are handled as one 16-byte vector plus the low half of another.
constexpr int kGroupBytes = 24;  // one 8-pixel group

// The weights of one 8-pixel group, one 16-bit lane per channel byte.
struct GroupWeights {
    // w0 weighs channel bytes 0..7, w1 bytes 8..15 and w2 bytes 16..23, each as eight 16-bit
    // lanes.
    __m128i w0, w1, w2;
};

// Eight mask bytes (low half of m) tripled into the 24 channel lanes: lane k
// holds the weight of pixel k / 3.
inline GroupWeights ExpandMask(__m128i m) {
    // The eight mask bytes are widened to words a..h, one per pixel; the upper eight input bytes
    // are not used.
    const __m128i mw = _mm_unpacklo_epi8(m, _mm_setzero_si128());
    constexpr int kFirst = _MM_SHUFFLE(1, 0, 0, 0);   // a a a b
    constexpr int kSecond = _MM_SHUFFLE(2, 2, 1, 1);  // b b c c
    constexpr int kThird = _MM_SHUFFLE(3, 3, 3, 2);   // c d d d
    const __m128i lowThird = _mm_shufflelo_epi16(mw, kThird);
    GroupWeights g;
    // The low shuffles give a a a b and b b c c, that is pixels 0, 0, 0, 1, 1, 1, 2, 2 for bytes
    // 0..7.
    g.w0 = _mm_unpacklo_epi64(_mm_shufflelo_epi16(mw, kFirst), _mm_shufflelo_epi16(mw, kSecond));
    // The low half c d d d comes from lowThird and the high half e e e f from the high shuffle,
    // giving pixels 2..5 for bytes 8..15.
    g.w1 = _mm_castpd_si128(
        _mm_move_sd(_mm_castsi128_pd(_mm_shufflehi_epi16(mw, kFirst)), _mm_castsi128_pd(lowThird)));
    // The high halves f f g g and g h h h give pixels 5..7 for bytes 16..23.
    g.w2 = _mm_unpackhi_epi64(_mm_shufflehi_epi16(mw, kSecond), _mm_shufflehi_epi16(mw, kThird));
    return g;
}

// (d x w + s x (255 - w)) >> 8 per 16-bit lane, written as s x 255 + (d - s)
// x w: the true value lies in 0..65025, so arithmetic modulo 2^16 gives it
// exactly and one multiply suffices.
inline __m128i BlendWords(__m128i d, __m128i s, __m128i w) {
    // This is s x 256 - s. With d 200, s 100 and w 128 it gives 25500 + 100 x 128 = 38300, and
    // 38300 >> 8 = 149, as WeightedByte gives. The shift must be logical, because sums above 32767
    // are valid.
    __m128i t = _mm_sub_epi16(_mm_slli_epi16(s, 8), s);
    t = _mm_add_epi16(t, _mm_mullo_epi16(_mm_sub_epi16(d, s), w));
    return _mm_srli_epi16(t, 8);
}

// Sixteen bytes blended with their weights in two halves of lanes.
inline __m128i Blend16(__m128i d, __m128i s, __m128i wLow, __m128i wHigh) {
    const __m128i zero = _mm_setzero_si128();
    // Each result is at most (255 x 255) >> 8 = 254, so the saturating pack never clamps.
    return _mm_packus_epi16(BlendWords(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), wLow),
                            BlendWords(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), wHigh));
}

inline __m128i Blend8(__m128i d, __m128i s, __m128i w) {
    const __m128i zero = _mm_setzero_si128();
    // Only eight words are blended; the pack repeats them, and Store8 writes the low copy.
    const __m128i r = BlendWords(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), w);
    return _mm_packus_epi16(r, r);
}

// Load8 and Store8 touch only 8 bytes, so a group's last 8 bytes are read and written without
// touching the bytes after it.
inline __m128i Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline __m128i Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline void Store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline uint64_t MaskWord(const uint8_t* mask) {
    uint64_t v;
    // memcpy reads the eight mask bytes as one word with no alignment needed, so a single compare
    // tests the whole group.
    std::memcpy(&v, mask, 8);
    return v;
}

// The source pixels of a masked routine: a bitmap row...
struct PixelSource {
    const uint8_t* p;
    int32_t skip;
    __m128i Low() const { return Load16(p); }
    __m128i High() const { return Load8(p + 16); }
    void NextGroup() { p += kGroupBytes; }
    void NextRow() { p += skip; }
};

// ...or one colour everywhere.
struct ColourSource {
    __m128i low, high;
    ColourSource(uint8_t blue, uint8_t green, uint8_t red) {
        alignas(16) uint8_t bytes[16];
        // A group is 24 bytes, a multiple of 3, so every group starts at blue and one pair of
        // vectors serves all groups.
        FillColourPattern(bytes, 16, 0, blue, green, red);
        low = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
        // Byte 16 is channel 16 mod 3 = 1 of its pixel, so the high part starts at green.
        FillColourPattern(bytes, 8, 16 % 3, blue, green, red);
        high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    }
    __m128i Low() const { return low; }
    __m128i High() const { return high; }
    void NextGroup() {}
    void NextRow() {}
};

// The common walk of the masked routines: Weight maps the group's mask
// bytes to destination weights; kSkipFull leaves groups whose mask is all
// 255, kCopyEmpty copies the source into groups whose mask is all 0.
template <bool kSkipFull, bool kCopyEmpty, class Source, class Weight>
void MaskedGroups(Source source, uint8_t* dst, const uint8_t* mask, int32_t dstSkip, int32_t maskSkip,
                               int32_t groups, int32_t rows, Weight weight) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t g = 0; g < groups; ++g) {
            const uint64_t word = MaskWord(mask);
            // An all-255 mask leaves the destination as it is; an all-0 mask copies the source
            // bytes exactly.
            if (kSkipFull && word == ~uint64_t{0}) {
            } else if (kCopyEmpty && word == 0) {
                Store16(dst, source.Low());
                Store8(dst + 16, source.High());
            } else {
                // Load8 zeroes the upper 8 bytes and ExpandMask reads only the low 8, so whatever
                // the weight does to the upper bytes is never used.
                const GroupWeights w = ExpandMask(weight(Load8(mask)));
                // w0 and w1 cover bytes 0..15; w2 covers the last eight.
                Store16(dst, Blend16(Load16(dst), source.Low(), w.w0, w.w1));
                Store8(dst + 16, Blend8(Load8(dst + 16), source.High(), w.w2));
            }
            source.NextGroup();
            dst += kGroupBytes;
            mask += 8;
        }
        source.NextRow();
        dst += dstSkip;
        mask += maskSkip;
    }
}

struct MaskWeight {
    __m128i operator()(__m128i m) const { return m; }
};
struct RaisedWeight {
    // alpha sits in every byte and is added or subtracted with saturation at 255 or 0.
    __m128i alpha;
    __m128i operator()(__m128i m) const { return _mm_adds_epu8(m, alpha); }
};
struct LoweredWeight {
    __m128i alpha;
    __m128i operator()(__m128i m) const { return _mm_subs_epu8(m, alpha); }
};

void AlphaSimpleGroups(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip,
                                    int32_t groups, int32_t rows, uint8_t alpha) {
    // The same weight sits in every lane. Groups here are 8 bytes, so two fit in one 16-byte
    // vector, and an odd last group takes the 8-byte path.
    const __m128i w = _mm_set1_epi16(alpha);
    for (int32_t row = 0; row < rows; ++row) {
        int32_t g = groups;
        for (; g >= 2; g -= 2, src += 16, dst += 16) Store16(dst, Blend16(Load16(dst), Load16(src), w, w));
        if (g) {
            Store8(dst, Blend8(Load8(dst), Load8(src), w));
            src += 8;
            dst += 8;
        }
        src += srcSkip;
        dst += dstSkip;
    }
}

void AlphaGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                              int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows) {
    MaskedGroups<true, true>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows, MaskWeight{});
}

void AlphaPlusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                                  int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    MaskedGroups<true, false>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows,
                              RaisedWeight{_mm_set1_epi8(static_cast<char>(alpha))});
}

void AlphaMinusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                                   int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    MaskedGroups<false, true>(PixelSource{src, srcSkip}, dst, mask, dstSkip, maskSkip, groups, rows,
                              LoweredWeight{_mm_set1_epi8(static_cast<char>(alpha))});
}

void WatermarkGroups(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip,
                                  int32_t groups, int32_t rows, uint8_t red, uint8_t green, uint8_t blue) {
    // ColourSource takes blue first; red, green, blue is only the order of this routine's
    // parameters.
    MaskedGroups<true, false>(ColourSource(blue, green, red), dst, mask, dstSkip, maskSkip, groups, rows,
                              MaskWeight{});
}

// Byte routines: Op maps 16 (or the low 8) bytes at once.
template <class Op>
void ByteGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, Op op) {
    for (int32_t row = 0; row < rows; ++row) {
        int32_t g = groups;
        // Pairs of groups go first; at most one group remains for the 8-byte path.
        for (; g >= 2; g -= 2, dst += 16) Store16(dst, op(Load16(dst)));
        if (g) {
            Store8(dst, op(Load8(dst)));
            dst += 8;
        }
        dst += dstSkip;
    }
}

void InvertGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows) {
    const __m128i ones = _mm_set1_epi8(-1);
    // XOR with 255 equals 255 - d for a byte.
    ByteGroups(dst, dstSkip, groups, rows, [ones](__m128i d) { return _mm_xor_si128(d, ones); });
}

void AdditionPlusGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    const __m128i v = _mm_set1_epi8(static_cast<char>(value));
    ByteGroups(dst, dstSkip, groups, rows, [v](__m128i d) { return _mm_adds_epu8(d, v); });
}

void AdditionMinusGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    const __m128i v = _mm_set1_epi8(static_cast<char>(value));
    ByteGroups(dst, dstSkip, groups, rows, [v](__m128i d) { return _mm_subs_epu8(d, v); });
}

void AdditionRgbGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t plusRed,
                                    uint8_t plusGreen, uint8_t plusBlue, uint8_t minusRed, uint8_t minusGreen,
                                    uint8_t minusBlue) {
    // The colour vectors serve as per-channel constants laid out like a group's bytes. Each byte
    // is raised and then lowered, each step saturating, as in the generic routine.
    const ColourSource plus(plusBlue, plusGreen, plusRed);
    const ColourSource minus(minusBlue, minusGreen, minusRed);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t g = 0; g < groups; ++g, dst += kGroupBytes) {
            Store16(dst, _mm_subs_epu8(_mm_adds_epu8(Load16(dst), plus.low), minus.low));
            Store8(dst + 16, _mm_subs_epu8(_mm_adds_epu8(Load8(dst + 16), plus.high), minus.high));
        }
        dst += dstSkip;
    }
}

}  // namespace

const RoutineSet kSse2Routines = {
    "sse2",           AlphaSimpleGroups, AlphaGroups,         AlphaPlusGroups,
    AlphaMinusGroups, WatermarkGroups,   InvertGroups,        AdditionPlusGroups,
    AdditionMinusGroups, AdditionRgbGroups,
};

}  // namespace blendlib
#endif
