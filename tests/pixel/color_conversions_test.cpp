/*
 * Checks the colour helpers: RGB to HSV on primaries, secondaries, grey and black, and HSV back to
 * RGB, with hue 360 wrapping to 0, out-of-range components clamped and a coarse grid of colours
 * round-tripped. It also checks colours to and from hexadecimal text, with colours packed red in
 * the low byte.
 */
#include "pixel/color_conversions.h"

#include <gtest/gtest.h>

namespace {

// Red goes in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, so Packed(1, 2, 3) is 0x030201.
int32_t Packed(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(ColorConversions, RgbToHsv) {
    struct Case {
        int r, g, b, hue, saturation, value;
    };
    // Grey and black have no hue, so hue and saturation are expected as 0; grey 128 is 50.2
    // percent of 255, kept as value 50.
    for (const Case& c : std::vector<Case>{{255, 0, 0, 0, 100, 100},
                                          {0, 0, 255, 240, 100, 100},
                                          {128, 128, 128, 0, 0, 50},
                                          {0, 255, 0, 120, 100, 100},
                                          {255, 255, 0, 60, 100, 100},
                                          {255, 0, 255, 300, 100, 100},
                                          {0, 0, 0, 0, 0, 0}}) {
        const HSVColor hsv = RGBToHSV(Packed(c.r, c.g, c.b));
        EXPECT_EQ(HueOf(hsv), c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(SaturationOf(hsv), c.saturation);
        EXPECT_EQ(ValueOf(hsv), c.value);
    }
}

TEST(ColorConversions, HsvToRgb) {
    EXPECT_EQ(HSVToRGB(PackHSV(360, 100, 100)), HSVToRGB(PackHSV(0, 100, 100)));
    EXPECT_EQ(HSVToRGB(PackHSV(0, 0, 50)), MakeTriple(128, 128, 128));  // 127.5 goes to the even 128
    EXPECT_EQ(HSVToRGB(PackHSV(60, 100, 100)), MakeTriple(255, 255, 0));
    EXPECT_EQ(HSVToRGB(PackHSV(240, 100, 100)), MakeTriple(0, 0, 255));
    EXPECT_EQ(HSVToRGB(PackHSV(400, 200, 200)), MakeTriple(255, 0, 0));  // clamped to 360 (= 0), 100, 100
    // Every colour survives a round trip within the rounding of whole percents.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 51) {
                const RGBTriple back = HSVToRGB(RGBToHSV(Packed(r, g, b)));
                EXPECT_NEAR(back.red, r, 4);
                EXPECT_NEAR(back.green, g, 4);
                EXPECT_NEAR(back.blue, b, 4);
            }
        }
    }
}

TEST(ColorConversions, Text) {
    EXPECT_EQ(ColorToText(clWhite), "#FFFFFF");
    EXPECT_EQ(ColorToText(0x10BF0A), "#0ABF10");
    EXPECT_EQ(TextToRGB("E3D3B6"), MakeTriple(61, 59, 96));
    EXPECT_EQ(TextToRGB("#ffeebf"), MakeTriple(255, 238, 191));
    // Malformed text and empty text still give a triple rather than an error; empty text gives
    // black.
    EXPECT_EQ(TextToRGB("#1G2"), MakeTriple(0x10, 0x20, 0));
    EXPECT_EQ(TextToRGB(""), MakeTriple(0, 0, 0));
    EXPECT_EQ(TripleFromColor(0x563412), MakeTriple(0x12, 0x34, 0x56));
    EXPECT_EQ(ColorFromTriple(PackTriple(MakeTriple(1, 2, 3))), 0x030201);
}

}  // namespace
