// Colour codes for a supplier: CIELAB from sRGB, the CIEDE2000 difference
// against the published test data, and the nearest RAL Classic colour.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/colour_difference.h"
#include "app/ral_classic.h"

namespace {

struct Pair {
    Lab first, second;
    double difference;
};

// Rows of the CIEDE2000 test data of Sharma, Wu and Dalal (2005), "The
// CIEDE2000 color-difference formula: implementation notes, supplementary
// test data, and mathematical observations": the hue wrap-around near 0 and
// 180 degrees, greys, the blue region the rotation term is for, and dark
// colours.
const Pair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, MatchesThePublishedTestDataBothWaysRound) {
    for (const Pair& p : kSharmaPairs) {
        EXPECT_NEAR(Ciede2000(p.first, p.second), p.difference, 5e-5)
            << p.first.L << " " << p.first.a << " " << p.first.b;
        EXPECT_NEAR(Ciede2000(p.second, p.first), p.difference, 5e-5) << "symmetric";
    }
    EXPECT_EQ(Ciede2000({40, 10, -5}, {40, 10, -5}), 0.0);
}

TEST(CieLab, PlacesTheSrgbPrimariesAndGreysWhereTheStandardDoes) {
    const struct {
        TColor colour;
        Lab lab;
    } cases[] = {
        {RGBColor(255, 255, 255), {100.0, 0.0, 0.0}},
        {RGBColor(0, 0, 0), {0.0, 0.0, 0.0}},
        {RGBColor(255, 0, 0), {53.2408, 80.0925, 67.2032}},
        {RGBColor(0, 255, 0), {87.7347, -86.1827, 83.1793}},
        {RGBColor(0, 0, 255), {32.2970, 79.1875, -107.8602}},
        {RGBColor(119, 119, 119), {50.0325, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        const Lab lab = LabOf(c.colour);
        EXPECT_NEAR(lab.L, c.lab.L, 0.01) << std::hex << c.colour;
        EXPECT_NEAR(lab.a, c.lab.a, 0.01) << std::hex << c.colour;
        EXPECT_NEAR(lab.b, c.lab.b, 0.01) << std::hex << c.colour;
    }
}

TEST(RalClassic, EveryChartColourIsItsOwnNearestAndEveryCodeIsOnce) {
    std::set<std::string> codes;
    for (const RalColour& ral : RalClassic()) {
        EXPECT_TRUE(codes.insert(ral.code).second) << ral.code;
        EXPECT_EQ(std::string(ral.code).size(), 4u) << ral.code;
        // Two codes share one published value; the first of them is named.
        EXPECT_EQ(NearestRal(RalTColor(ral)).rgb, ral.rgb) << ral.code;
    }
    EXPECT_GT(RalClassic().size(), 200u);
}

TEST(RalClassic, NamesTheNearestChartColourOfColoursBetweenThem) {
    const struct {
        TColor colour;
        const char* code;
    } cases[] = {
        {RGBColor(0xE4, 0xD1, 0xB3), "1015"},  // two off light ivory
        {RGBColor(0x82, 0x55, 0x2E), "8003"},  // a clay brown, a little lighter
        {RGBColor(0x38, 0x40, 0x44), "7016"},  // anthracite grey, a step bluer
        {RGBColor(255, 255, 255), "9003"},     // white: signal white
        {RGBColor(0, 0, 0), "9005"},           // black: jet black
    };
    for (const auto& c : cases) EXPECT_STREQ(NearestRal(c.colour).code, c.code) << std::hex << c.colour;
    EXPECT_EQ(RalText(NearestRal(RGBColor(0xE6, 0xD2, 0xB5))), "RAL 1015 Light ivory");
}

}  // namespace
