#pragma once
// Shared by the blend-routine and pixel-operation tests: the formulas the
// routines implement, random fills, mask patterns and switching the blend
// library on and off.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "pixel/bitmap.h"
#include "pixel/blend_library.h"

namespace blendtest {

// The library's rounding: w is the destination's weight.
inline uint8_t LibraryBlend(int d, int s, int w) { return static_cast<uint8_t>((d * w + s * (255 - w)) >> 8); }
// The scalar loops' rounding: floor shift of a possibly negative product.
inline uint8_t ScalarBlend(int d, int s, int w) {
    const int product = (d - s) * w;
    const int floored = product >= 0 ? product / 256 : -((-product + 255) / 256);
    return static_cast<uint8_t>(s + floored);
}

inline void FillRandom(uint8_t* p, size_t n, std::mt19937& rng) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(rng());
}

// Every byte of the pixel memory, padding included, so that comparing whole
// memories also catches writes into padding.
inline void FillRandom(TiBitmapAbstract& b, std::mt19937& rng) { FillRandom(b.Bits(), b.ImageSize(), rng); }

inline std::vector<uint8_t> MemoryOf(const TiBitmapAbstract& b) { return {b.Bits(), b.Bits() + b.ImageSize()}; }

// Kinds of 8-byte mask groups: the shortcuts of the group routines and
// their near misses.
enum class GroupKind { kZero, kFull, kRandom, kFullButOne, kZeroButOne };
constexpr GroupKind kGroupKinds[] = {GroupKind::kZero, GroupKind::kFull, GroupKind::kRandom, GroupKind::kFullButOne,
                                     GroupKind::kZeroButOne};

inline void FillGroup(uint8_t* group, int count, GroupKind kind, std::mt19937& rng) {
    const int odd = static_cast<int>(rng() % 8);
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case GroupKind::kZero: group[i] = 0; break;
            case GroupKind::kFull: group[i] = 255; break;
            case GroupKind::kRandom: group[i] = static_cast<uint8_t>(rng()); break;
            case GroupKind::kFullButOne: group[i] = i == odd ? 254 : 255; break;
            case GroupKind::kZeroButOne: group[i] = i == odd ? 1 : 0; break;
        }
    }
}

// Mask patterns over whole rows, group by group from the row's start.
// kRuns: runs of 1..20 groups of one kind, so that the blocks of every
// vector width meet shortcut groups that start, end or sit inside them.
enum class MaskPattern { kZero, kFull, kRandom, kOddByte, kMixed, kRuns };
constexpr MaskPattern kMaskPatterns[] = {MaskPattern::kZero,    MaskPattern::kFull,  MaskPattern::kRandom,
                                         MaskPattern::kOddByte, MaskPattern::kMixed, MaskPattern::kRuns};

inline void FillMaskRow(uint8_t* row, int count, MaskPattern pattern, std::mt19937& rng) {
    GroupKind run = GroupKind::kRandom;
    int runLeft = 0;
    for (int start = 0, g = 0; start < count; start += 8, ++g) {
        GroupKind kind = GroupKind::kRandom;
        switch (pattern) {
            case MaskPattern::kZero: kind = GroupKind::kZero; break;
            case MaskPattern::kFull: kind = GroupKind::kFull; break;
            case MaskPattern::kRandom: kind = GroupKind::kRandom; break;
            case MaskPattern::kOddByte: kind = g % 2 ? GroupKind::kZeroButOne : GroupKind::kFullButOne; break;
            case MaskPattern::kMixed: kind = kGroupKinds[rng() % 5]; break;
            case MaskPattern::kRuns:
                if (runLeft == 0) {
                    run = kGroupKinds[rng() % 3];  // zero, full or random
                    runLeft = static_cast<int>(1 + rng() % 20);
                }
                kind = run;
                --runLeft;
                break;
        }
        FillGroup(row + start, std::min(8, count - start), kind, rng);
    }
}

// The entry table as a test wants it for its duration: loaded from the
// build tree, or empty. Released again at the end.
class BlendLibraryState {
public:
    explicit BlendLibraryState(bool loaded) {
        ReleaseBlendLibrary();
        if (loaded) LoadBlendLibrary(BLEND_LIBRARY_PATH, true);
    }
    ~BlendLibraryState() { ReleaseBlendLibrary(); }
    BlendLibraryState(const BlendLibraryState&) = delete;
    BlendLibraryState& operator=(const BlendLibraryState&) = delete;
};

}  // namespace blendtest
