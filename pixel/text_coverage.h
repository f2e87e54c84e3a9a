#pragma once
// Putting text ink into bitmaps. A coverage image says how much of each
// pixel the text covers (0 none .. 255 all); it is drawn at a point,
// inside a clip rectangle that the caller has already cut to the bitmap's
// ClipRect.
//
// Into a 24-bit bitmap the text colour c is blended over the destination d
// by coverage a: d + (c - d) * a / 255, rounded to the nearest integer (the
// quotient never lies half-way, since 255 is odd).
//
// Into an 8-bit bitmap the text is ink on a white mask, the form the
// supersampled text image reduces: 255 is paper, 0 full ink, and a pixel
// keeps the darkest ink any glyph gave it, d = min(d, 255 - a), so
// overlapping glyphs never darken each other beyond full ink.
#include <cstdint>

#include "pixel/bitmap.h"
#include "platform/color.h"
#include "platform/rect.h"

namespace platform {

// round(x / 255) for 0 <= x <= 255 * 255, without a division.
constexpr uint32_t DivideBy255Rounded(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

constexpr uint8_t BlendCoverage(uint8_t d, uint8_t c, uint8_t a) {
    // d + (c - d) * a / 255 == (d * (255 - a) + c * a) / 255: the same
    // rounding with a non-negative numerator.
    return static_cast<uint8_t>(DivideBy255Rounded(uint32_t{d} * (255u - a) + uint32_t{c} * a));
}

constexpr uint8_t InkCoverage(uint8_t d, uint8_t a) {
    return static_cast<uint8_t>(d < 255 - a ? d : 255 - a);
}

struct CoverageImage {
    const uint8_t* pixels = nullptr;  // rows top-down
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;  // bytes from one row to the next
};

void DrawCoverage(TiBitmap24& target, const CoverageImage& image, int32_t x, int32_t y, TiBGR color,
                  const TiRect& clip);
void DrawCoverage(TiBitmap8& target, const CoverageImage& image, int32_t x, int32_t y, const TiRect& clip);

// Full coverage over a rectangle (underlines).
void FillCoverage(TiBitmap24& target, const TiRect& r, TiBGR color, const TiRect& clip);
void FillCoverage(TiBitmap8& target, const TiRect& r, const TiRect& clip);

}  // namespace platform
