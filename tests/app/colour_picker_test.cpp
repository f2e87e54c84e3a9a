// The colour picker's geometry and the colour tables: marker places,
// the colour under a point of the wheel or the triangle, table reading.
#include <gtest/gtest.h>

#include "app/colour_tables.h"
#include "app/colour_wheel.h"

namespace {

TEST(ColourWheel, MarkersSitWhereTheColourIs) {
    // The wheel picture at (580, 374), 110x110, markers 7x7.
    struct Case {
        HSVColor hsv;
        MarkerPlace ring, triangle;
    };
    const Case cases[] = {
        // Hue 0: 47 + 635 - 3.5 = 678.5 goes to the even 678; 429 - 3.5 = 425.5 to 426.
        // Halves round to the even neighbour everywhere (613.5 to 614, 458.5 to 458).
        {PackHSV(0, 100, 100), {678, 426}, {668, 426}},
        {PackHSV(90, 0, 100), {632, 472}, {614, 392}},  // white corner
        {PackHSV(180, 50, 0), {584, 426}, {614, 458}},  // black corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RingMarker(c.hsv, 580, 374, 110, 110, 7, 7), c.ring) << HueOf(c.hsv);
        EXPECT_EQ(TriangleMarker(c.hsv, 580, 374, 7, 7), c.triangle) << HueOf(c.hsv);
    }
}

TEST(ColourWheel, PointsGiveTheirHueSaturationAndValue) {
    EXPECT_EQ(HueAt(55, 10, 110, 110), 270) << "straight above the centre";
    EXPECT_EQ(HueAt(55, 100, 110, 110), 90) << "straight below";
    EXPECT_EQ(HueAt(100, 55, 110, 110), 0);
    EXPECT_EQ(HueAt(10, 55, 110, 110), 180);
    EXPECT_EQ(HueAt(100, 100, 110, 110), 45);

    struct Case {
        int x, y, saturation, value;
    };
    for (const Case c : {Case{37, 22, 0, 100}, Case{92, 55, 100, 100}, Case{37, 88, 0, 0}, Case{0, 0, 0, 100},
                         Case{37, 200, 0, 0}}) {
        const HSVColor hsv = TriangleColourAt(c.x, c.y, 123);
        EXPECT_EQ(HueOf(hsv), 123);
        EXPECT_EQ(SaturationOf(hsv), c.saturation) << c.x << "," << c.y;
        EXPECT_EQ(ValueOf(hsv), c.value) << c.x << "," << c.y;
    }
    // The triangle inverts the marker placement: a marker put for a colour
    // reads back that colour at its centre.
    for (const HSVColor hsv : {PackHSV(10, 40, 80), PackHSV(200, 100, 50), PackHSV(300, 20, 30)}) {
        const MarkerPlace m = TriangleMarker(hsv, 0, 0, 1, 1);
        const HSVColor back = TriangleColourAt(m.left, m.top, HueOf(hsv));
        EXPECT_NEAR(ValueOf(back), ValueOf(hsv), 2);
        EXPECT_NEAR(SaturationOf(back), SaturationOf(hsv), 4);
    }
}

TEST(ColourTables, LinesAndItemsAreCutAtTheirLimits) {
    std::string text;
    for (int line = 0; line < 11; ++line) {
        for (int item = 0; item < 12; ++item) text += (item ? "," : "") + std::string("#0000") + (line < 10 ? "0" : "") +
                                                       std::to_string(line);
        text += "\r\n";
    }
    const auto lines = ReadColourLines(text, 9, 9);
    ASSERT_EQ(lines.size(), 9u);
    for (const auto& line : lines) EXPECT_EQ(line.size(), 9u);
    EXPECT_EQ(lines[3][0], ColourFromText("#000003"));

    const auto short_lines = ReadColourLines("#FF0000,#00FF00\r\n#0000FF", 9, 35);
    ASSERT_EQ(short_lines.size(), 2u);
    EXPECT_EQ(short_lines[0], (std::vector<TColor>{RGBColor(255, 0, 0), RGBColor(0, 255, 0)}));
    EXPECT_EQ(short_lines[1], (std::vector<TColor>{RGBColor(0, 0, 255)}));
    EXPECT_EQ(ColourFromText("#E3D3B6"), RGBColor(0xE3, 0xD3, 0xB6));
    EXPECT_EQ(ColourFromText("garbage"), ColourFromText("#ARBAGE")) << "lenient, as colour text reads";

    ChannelColours colours{};
    for (int c = 0; c < kChannelCount; ++c) colours[c] = RGBColor(static_cast<uint8_t>(c * 16), 0x0A, 0xFF);
    EXPECT_EQ(FormatComposition(colours), "#000AFF,#100AFF,#200AFF,#300AFF,#400AFF,#500AFF,#600AFF,#700AFF,#800AFF");
}

}  // namespace
