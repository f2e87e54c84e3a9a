// The group routines in plain C++: the reference the vector tables are
// checked against, and the table used on processors without them.
#include <cstring>

#include "blendlib/blend_formulas.h"
#include "blendlib/routines.h"

namespace blendlib {

namespace {

constexpr int kGroupPixels = 8;
// Byte routines count 8-byte groups; masked routines count 8-pixel groups of 24 channel bytes and
// 8 mask bytes.
constexpr int kGroupBytes = 8;

// One row step of a masked group routine. Weight turns a mask byte into the
// destination's weight; full groups (all 255) are skipped when skipFull,
// empty groups (all 0) get the source copied when copyEmpty.
template <class Weight>
void MaskedGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                  int32_t maskSkip, int32_t groups, int32_t rows, bool skipFull, bool copyEmpty, Weight weight) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t g = 0; g < groups; ++g) {
            // The shortcuts test the raw mask bytes before Weight is applied.
            if (skipFull && GroupIsFull(mask)) {
            } else if (copyEmpty && GroupIsEmpty(mask)) {
                // Copying gives the source bytes exactly, where weight 0 would give (s x 255) >>
                // 8, one less for any s above 0.
                std::memcpy(dst, src, kGroupPixels * 3);
            } else {
                for (int p = 0; p < kGroupPixels; ++p) {
                    // One weight per pixel applies to its three channel bytes.
                    const uint8_t w = weight(mask[p]);
                    for (int c = 0; c < 3; ++c) dst[p * 3 + c] = WeightedByte(dst[p * 3 + c], src[p * 3 + c], w);
                }
            }
            src += kGroupPixels * 3;
            dst += kGroupPixels * 3;
            mask += kGroupPixels;
        }
        // Skips add the padding after each row's last group.
        src += srcSkip;
        dst += dstSkip;
        mask += maskSkip;
    }
}

template <class Op>
void ByteGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, Op op) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t i = 0; i < groups * kGroupBytes; ++i) dst[i] = op(dst[i]);
        dst += groups * kGroupBytes + dstSkip;
    }
}

void AlphaSimpleGroups(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip, int32_t groups,
                       int32_t rows, uint8_t alpha) {
    for (int32_t row = 0; row < rows; ++row) {
        // alpha weighs each destination byte; there is no mask and no shortcut.
        for (int32_t i = 0; i < groups * kGroupBytes; ++i) dst[i] = WeightedByte(dst[i], src[i], alpha);
        src += groups * kGroupBytes + srcSkip;
        dst += groups * kGroupBytes + dstSkip;
    }
}

void AlphaGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                 int32_t maskSkip, int32_t groups, int32_t rows) {
    MaskedGroups(src, dst, mask, srcSkip, dstSkip, maskSkip, groups, rows, true, true,
                 [](uint8_t m) { return m; });
}

void AlphaPlusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                     int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    // Raising keeps 255 at 255, so full groups can still be skipped. An empty mask becomes weight
    // alpha, though, so empty groups are not copied.
    MaskedGroups(src, dst, mask, srcSkip, dstSkip, maskSkip, groups, rows, true, false,
                 [alpha](uint8_t m) { return AddSaturated(m, alpha); });
}

void AlphaMinusGroups(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                      int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    // Lowering keeps 0 at 0, so empty groups can still be copied. A full mask becomes 255 - alpha
    // and must be blended.
    MaskedGroups(src, dst, mask, srcSkip, dstSkip, maskSkip, groups, rows, false, true,
                 [alpha](uint8_t m) { return SubtractSaturated(m, alpha); });
}

void WatermarkGroups(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip, int32_t groups,
                     int32_t rows, uint8_t red, uint8_t green, uint8_t blue) {
    // The colour repeated over one group stands in for a source row; its
    // skip steps back to the group's start after every group.
    uint8_t colour[kGroupPixels * 3];
    for (int p = 0; p < kGroupPixels; ++p) {
        // Blue comes first in each pixel, matching the byte order of the source rows.
        colour[p * 3] = blue;
        colour[p * 3 + 1] = green;
        colour[p * 3 + 2] = red;
    }
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t g = 0; g < groups; ++g) {
            // Each call does one group of one row with zero skips, so MaskedGroups reads the 24
            // colour bytes from their start every time; dst and mask are advanced here instead.
            MaskedGroups(colour, dst, mask, 0, 0, 0, 1, 1, true, false, [](uint8_t m) { return m; });
            dst += kGroupPixels * 3;
            mask += kGroupPixels;
        }
        dst += dstSkip;
        mask += maskSkip;
    }
}

void InvertGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows) {
    // 255 - d flips every bit of the byte.
    ByteGroups(dst, dstSkip, groups, rows, [](uint8_t d) { return static_cast<uint8_t>(255 - d); });
}

void AdditionPlusGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    ByteGroups(dst, dstSkip, groups, rows, [value](uint8_t d) { return AddSaturated(d, value); });
}

void AdditionMinusGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    ByteGroups(dst, dstSkip, groups, rows, [value](uint8_t d) { return SubtractSaturated(d, value); });
}

void AdditionRgbGroups(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t plusRed,
                       uint8_t plusGreen, uint8_t plusBlue, uint8_t minusRed, uint8_t minusGreen,
                       uint8_t minusBlue) {
    // The colours are stored blue first, so plus[c] and minus[c] match channel byte c of a pixel.
    const uint8_t plus[3] = {plusBlue, plusGreen, plusRed};
    const uint8_t minus[3] = {minusBlue, minusGreen, minusRed};
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t p = 0; p < groups * kGroupPixels; ++p)
            for (int c = 0; c < 3; ++c)
                dst[p * 3 + c] = SubtractSaturated(AddSaturated(dst[p * 3 + c], plus[c]), minus[c]);
        dst += groups * kGroupPixels * 3 + dstSkip;
    }
}

}  // namespace

// The table is initialised by position, so its entries must follow RoutineSet's field order, name
// first, then alphaSimple through additionRgb.
const RoutineSet kGenericRoutines = {
    "generic",        AlphaSimpleGroups, AlphaGroups,         AlphaPlusGroups,
    AlphaMinusGroups, WatermarkGroups,   InvertGroups,        AdditionPlusGroups,
    AdditionMinusGroups, AdditionRgbGroups,
};

}  // namespace blendlib
