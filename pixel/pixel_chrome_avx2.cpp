// The chrome kernel with AVX2: eight pixels per step in 32-bit lanes.
// Channel masks are taken two at a time, interleaved into 16-bit pairs, so
// that one multiply-add per colour component gives m_i x C_i + m_j x C_j.
// The quotient branch (S > 255) divides exactly with a reciprocal estimate
// and one correction step.
#include "pixel/pixel_chrome.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include <cstring>

#include "platform/cpu.h"

#define AVX2 __attribute__((target("avx2")))

namespace {

// R x SR must stay below 2^31: 255 x (channels x 255 x 255) for 128 channels
// is 2.12e9, and the corrected quotient times S x 256 stays below it too.
constexpr int32_t kMaxVectorChannels = 128;

// Byte shuffles within each 16-byte lane: four pixels' bytes (blue, green,
// red) to one component per 32-bit lane, and back.
AVX2 inline __m256i Spread(int component) {
    const char c = static_cast<char>(component);
    const char z = -1;
    return _mm256_setr_epi8(c, z, z, z, c + 3, z, z, z, c + 6, z, z, z, c + 9, z, z, z,  //
                            c, z, z, z, c + 3, z, z, z, c + 6, z, z, z, c + 9, z, z, z);
}

AVX2 inline __m128i LoadLow(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

struct Pixels8 {
    __m256i blue, green, red;
};

// 24 bytes of 8 pixels: lane 0 gets pixels 0..3, lane 1 pixels 4..7, then
// each component is spread to 32-bit lanes.
AVX2 inline Pixels8 LoadPixels(const uint8_t* p) {
    __m256i v = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))), LoadLow(p + 16), 1);
    v = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0));
    return {_mm256_shuffle_epi8(v, Spread(0)), _mm256_shuffle_epi8(v, Spread(1)), _mm256_shuffle_epi8(v, Spread(2))};
}

// Components of 0..255 in 32-bit lanes back to 24 bytes.
AVX2 inline void StorePixels(uint8_t* t, const Pixels8& px) {
    const __m256i bg = _mm256_packus_epi32(px.blue, px.green);  // per lane: b0..3 g0..3
    const __m256i rr = _mm256_packus_epi32(px.red, px.red);     // per lane: r0..3 r0..3
    __m256i bytes = _mm256_packus_epi16(bg, rr);                // per lane: b0..3 g0..3 r0..3 r0..3
    const __m256i interleave = _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1,  //
                                                0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1);
    bytes = _mm256_shuffle_epi8(bytes, interleave);
    bytes = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(t + 16), _mm256_extracti128_si256(bytes, 1));
}

// (c x (255 - s) + ((c x sum) >> 8)) >> 8 where s <= 255, (c x sum) div
// (s x 256) where s > 255, c where s = 0.
AVX2 inline __m256i Recolour(__m256i c, __m256i sum, __m256i rest, __m256i den, __m256i rcp, __m256i big,
                             bool anyBig, __m256i none) {
    const __m256i prod = _mm256_mullo_epi32(c, sum);
    // c and 255 - s both fit the low 16 bits of their lanes (s <= 255).
    __m256i result = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(c, rest), _mm256_srli_epi32(prod, 8)), 8);
    if (anyBig) {
        __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(prod), _mm256_castsi256_ps(rcp)));
        const __m256i r = _mm256_sub_epi32(prod, _mm256_mullo_epi32(q, den));
        q = _mm256_add_epi32(q, _mm256_cmpgt_epi32(_mm256_setzero_si256(), r));               // r < 0: one less
        q = _mm256_sub_epi32(q, _mm256_cmpgt_epi32(r, _mm256_sub_epi32(den, _mm256_set1_epi32(1))));  // r >= den: one more
        result = _mm256_blendv_epi8(result, q, big);
    }
    return _mm256_blendv_epi8(result, c, none);
}

AVX2 void ChromeRows(const TiChromeArea& a, const int32_t* pairColours, int32_t pairs) {
    const int32_t wholeWidth = a.width / 8 * 8;
    const __m256i ones = _mm256_set1_epi32(0x00010001);
    for (int32_t row = 0; row < a.rows; ++row) {
        const uint8_t* p = a.picture + row * a.pictureStride;
        const uint8_t* m = a.masks + row * a.maskStride;
        uint8_t* t = a.target + row * a.targetStride;
        for (int32_t x = 0; x < wholeWidth; x += 8) {
            __m256i s = _mm256_setzero_si256(), sr = s, sg = s, sb = s;
            for (int32_t k = 0; k < pairs; ++k) {
                const uint8_t* first = m + 2 * k * a.channelStride + x;
                // An odd last channel pairs with zero weights. A pixel lies in
                // one or two channels, so most pairs add nothing and are passed.
                const uint64_t bytesFirst = Load64(first);
                const uint64_t bytesSecond = 2 * k + 1 < a.channels ? Load64(first + a.channelStride) : 0;
                if ((bytesFirst | bytesSecond) == 0) continue;
                const __m256i w = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(
                    _mm_cvtsi64_si128(static_cast<long long>(bytesFirst)), _mm_cvtsi64_si128(static_cast<long long>(bytesSecond))));
                s = _mm256_add_epi32(s, _mm256_madd_epi16(w, ones));
                sr = _mm256_add_epi32(sr, _mm256_madd_epi16(w, _mm256_set1_epi32(pairColours[3 * k + 2])));
                sg = _mm256_add_epi32(sg, _mm256_madd_epi16(w, _mm256_set1_epi32(pairColours[3 * k + 1])));
                sb = _mm256_add_epi32(sb, _mm256_madd_epi16(w, _mm256_set1_epi32(pairColours[3 * k])));
            }
            const __m256i none = _mm256_cmpeq_epi32(s, _mm256_setzero_si256());
            if (_mm256_movemask_epi8(none) == -1) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(t + x * 3),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x * 3)));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(t + x * 3 + 16), LoadLow(p + x * 3 + 16));
                continue;
            }
            const __m256i big = _mm256_cmpgt_epi32(s, _mm256_set1_epi32(255));
            const bool anyBig = _mm256_movemask_epi8(big) != 0;
            const __m256i rest = _mm256_sub_epi32(_mm256_set1_epi32(255), s);
            const __m256i den = _mm256_slli_epi32(s, 8);
            const __m256i rcp = _mm256_castps_si256(_mm256_rcp_ps(_mm256_cvtepi32_ps(den)));
            Pixels8 px = LoadPixels(p + x * 3);
            px.blue = Recolour(px.blue, sb, rest, den, rcp, big, anyBig, none);
            px.green = Recolour(px.green, sg, rest, den, rcp, big, anyBig, none);
            px.red = Recolour(px.red, sr, rest, den, rcp, big, anyBig, none);
            StorePixels(t + x * 3, px);
        }
    }
    if (wholeWidth < a.width) {
        TiChromeArea tail = a;
        tail.picture += wholeWidth * 3;
        tail.masks += wholeWidth;
        tail.target += wholeWidth * 3;
        tail.width = a.width - wholeWidth;
        ChromeScalar(tail);
    }
}

}  // namespace

bool ChromeAvx2(const TiChromeArea& a) {
    if (!platform::CpuHasAvx2() || a.channels > kMaxVectorChannels) return false;
    // Colour components of channels 2k and 2k + 1 packed as 16-bit pairs,
    // blue, green, red for each pair.
    const int32_t pairs = (a.channels + 1) / 2;
    int32_t pairColours[kMaxVectorChannels / 2 * 3] = {};
    for (int32_t i = 0; i < a.channels; ++i) {
        const int shift = i % 2 * 16;
        pairColours[i / 2 * 3] |= a.colours[i].Blue << shift;
        pairColours[i / 2 * 3 + 1] |= a.colours[i].Green << shift;
        pairColours[i / 2 * 3 + 2] |= a.colours[i].Red << shift;
    }
    ChromeRows(a, pairColours, pairs);
    return true;
}

#else

bool ChromeAvx2(const TiChromeArea&) { return false; }

#endif

void ChromeBest(const TiChromeArea& area) {
    if (!ChromeAvx2(area)) ChromeScalar(area);
}
