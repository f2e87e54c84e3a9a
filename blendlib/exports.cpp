// The twelve entry points of the blend library, by name with C linkage.
// The plain routines (AlphaSimple, Alpha, Watermark) are byte loops; the
// group routines ("MMX" in their names, after the packed-integer
// instructions they were first written for) forward to the table of the
// widest vector instructions the processor has. Counts and rows are at
// least 1 (the pixel operations never pass less).
#include "blendlib/blend_formulas.h"
#include "blendlib/routines.h"

// C linkage keeps the exported names unmangled, and default visibility keeps them exported even
// when the rest of the library is built with hidden symbols.
#define BLEND_EXPORT extern "C" __attribute__((visibility("default")))

using namespace blendlib;

// count is in bytes here, not pixels, and alpha weighs the destination: WeightedByte(200, 100,
// 128) = (25600 + 12700) >> 8 = 149. Weight 255 does not keep the byte as it is, since (200 x 255)
// >> 8 = 199.
BLEND_EXPORT void AlphaSimple(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip, int32_t count,
                              int32_t rows, uint8_t alpha) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t i = 0; i < count; ++i) dst[i] = WeightedByte(dst[i], src[i], alpha);
        // Skips are the bytes after a row's last used byte, not strides, so each row steps by
        // count + skip.
        src += count + srcSkip;
        dst += count + dstSkip;
    }
}

// Groups are 8 bytes each here, so 3 groups cover the same 24 bytes that AlphaSimple takes as
// count 24.
BLEND_EXPORT void AlphaSimpleMMX(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip,
                                 int32_t groups, int32_t rows, uint8_t alpha) {
    ActiveRoutines().alphaSimple(src, dst, srcSkip, dstSkip, groups, rows, alpha);
}

// count is in pixels of 3 bytes, each weighted by its own mask byte, with no shortcut for whole
// groups.
BLEND_EXPORT void Alpha(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip, int32_t dstSkip,
                        int32_t maskSkip, int32_t count, int32_t rows) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t p = 0; p < count; ++p)
            for (int c = 0; c < 3; ++c) dst[p * 3 + c] = WeightedByte(dst[p * 3 + c], src[p * 3 + c], mask[p]);
        src += count * 3 + srcSkip;
        dst += count * 3 + dstSkip;
        mask += count + maskSkip;
    }
}

// Groups are 8 pixels, that is 24 channel bytes and 8 mask bytes. The group routines leave a group
// whose mask is all 255 untouched and copy the source into one whose mask is all 0; for a byte of
// 200, Alpha would write 199 in both cases.
BLEND_EXPORT void AlphaMMX(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                           int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows) {
    ActiveRoutines().alpha(src, dst, mask, srcSkip, dstSkip, maskSkip, groups, rows);
}

BLEND_EXPORT void AlphaPlusMMX(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                               int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    ActiveRoutines().alphaPlus(src, dst, mask, srcSkip, dstSkip, maskSkip, groups, rows, alpha);
}

// The mask is lowered by alpha, saturating at 0, before it weighs the destination. Only the copy
// of all-0 groups applies here, because a full group weighs 255 - alpha.
BLEND_EXPORT void AlphaMinusMMX(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                                int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha) {
    ActiveRoutines().alphaMinus(src, dst, mask, srcSkip, dstSkip, maskSkip, groups, rows, alpha);
}

// The plain routine takes the colour as blue, green, red...
BLEND_EXPORT void Watermark(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip, int32_t count,
                            int32_t rows, uint8_t blue, uint8_t green, uint8_t red) {
    // Channel byte c of a pixel is blue, green, red for c = 0, 1, 2, the same pixel byte order the
    // group routines use.
    const uint8_t colour[3] = {blue, green, red};
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t p = 0; p < count; ++p)
            for (int c = 0; c < 3; ++c) dst[p * 3 + c] = WeightedByte(dst[p * 3 + c], colour[c], mask[p]);
        dst += count * 3 + dstSkip;
        mask += count + maskSkip;
    }
}

// ...the group routine as red, green, blue.
BLEND_EXPORT void WatermarkMMX(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip,
                               int32_t groups, int32_t rows, uint8_t red, uint8_t green, uint8_t blue) {
    // Only groups whose mask is all 255 are skipped; an all-0 group is blended with the colour,
    // not copied.
    ActiveRoutines().watermark(mask, dst, maskSkip, dstSkip, groups, rows, red, green, blue);
}

BLEND_EXPORT void InvertMMX(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows) {
    ActiveRoutines().invert(dst, dstSkip, groups, rows);
}

BLEND_EXPORT void AdditionPlusMMX(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    ActiveRoutines().additionPlus(dst, dstSkip, groups, rows, value);
}

BLEND_EXPORT void AdditionMinusMMX(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value) {
    ActiveRoutines().additionMinus(dst, dstSkip, groups, rows, value);
}

// Each channel is raised and then lowered, saturating at each step: a byte of 250 with plus 10 and
// minus 20 becomes 255 and then 235, not 240.
BLEND_EXPORT void AdditionRGBMMX(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t plusRed,
                                 uint8_t plusGreen, uint8_t plusBlue, uint8_t minusRed, uint8_t minusGreen,
                                 uint8_t minusBlue) {
    ActiveRoutines().additionRgb(dst, dstSkip, groups, rows, plusRed, plusGreen, plusBlue, minusRed, minusGreen,
                                 minusBlue);
}
