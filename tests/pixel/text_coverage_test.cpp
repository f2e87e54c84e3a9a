// Blending text ink into bitmaps: the rounding of the colour blend, the ink
// rule of masks, and clipping.
#include <gtest/gtest.h>

#include "pixel/bitmap.h"
#include "pixel/text_coverage.h"

using namespace platform;

namespace {

// Nearest integer to t / 255 for any sign (no quotient lies half-way).
int RoundDiv255(int t) { return t >= 0 ? (2 * t + 255) / 510 : -((-2 * t + 255) / 510); }

}  // namespace

TEST(TextCoverage, DivisionBy255RoundsToNearestOverTheWholeRange) {
    for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(DivideBy255Rounded(x), (2 * x + 255) / 510) << x;
}

TEST(TextCoverage, BlendIsDestinationPlusRoundedShareOfTheDifference) {
    for (int a : {0, 1, 2, 64, 127, 128, 200, 254, 255}) {
        for (int d = 0; d < 256; ++d) {
            for (int c = 0; c < 256; ++c) {
                const int expected = d + RoundDiv255((c - d) * a);
                ASSERT_EQ(BlendCoverage(uint8_t(d), uint8_t(c), uint8_t(a)), expected) << d << " " << c << " " << a;
            }
        }
    }
    // Worked values: 10 + 90 * 100 / 255 = 45.29; 200 - 150 * 128 / 255 = 124.70.
    EXPECT_EQ(BlendCoverage(10, 100, 100), 45);
    EXPECT_EQ(BlendCoverage(200, 50, 128), 125);
}

TEST(TextCoverage, MaskKeepsTheDarkestInk) {
    EXPECT_EQ(InkCoverage(255, 0), 255);
    EXPECT_EQ(InkCoverage(255, 255), 0);
    EXPECT_EQ(InkCoverage(255, 100), 155);
    EXPECT_EQ(InkCoverage(100, 100), 100);  // already darker: unchanged
    EXPECT_EQ(InkCoverage(200, 100), 155);
}

TEST(TextCoverage, DrawsOnlyInsideTheClipAndTheBitmap) {
    // A 4x4 image of full ink laid over the corner of a 6x6 bitmap, clipped
    // to the bitmap's middle.
    const std::vector<uint8_t> ink(16, 255);
    const CoverageImage image{ink.data(), 4, 4, 4};
    const TiRect clip = MakeRect(1, 1, 3, 3);

    TiBitmap24 colour;
    colour.SetSize(6, 6);
    colour.FillRect(colour.Bounds(), clWhite);
    DrawCoverage(colour, image, -2, 2, TiBGR{0, 0, 0}, clip);
    TiBitmap8 mask;
    mask.SetSize(6, 6);
    mask.FillValue(255);
    DrawCoverage(mask, image, -2, 2, clip);

    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inked = x >= 1 && x <= 1 && y >= 2 && y <= 3;
            EXPECT_EQ(colour.PixelAddress(x, y)[1], inked ? 0 : 255) << x << "," << y;
            EXPECT_EQ(mask.GetPixel(x, y), inked ? 0 : 255) << x << "," << y;
        }
    }
}
