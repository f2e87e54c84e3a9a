/*
 * Checks how colour values resolve: plain RGB values pass unchanged, system colours go through a
 * default scheme table, and ColorToBGR splits the result into channel bytes.
 */
#include "platform/color.h"

#include <gtest/gtest.h>

namespace {

TEST(Color, PlainColoursPassUnchanged) {
    // None of these values carries the system-colour form, so ResolveColor must return each one
    // unchanged, including the large 0x1FFFFFFF.
    for (TColor c : {clBlack, clWhite, clSilver, RGBColor(1, 2, 3), TColor{0x1FFFFFFF}}) EXPECT_EQ(ResolveColor(c), c);
}

TEST(Color, SystemColoursResolveThroughTheDefaultScheme) {
    // Pins clWindow's exact numeric value; the cases below depend only on its low byte choosing
    // the table entry.
    EXPECT_EQ(clWindow, -2147483643);
    struct Case {
        TColor system;
        TColor rgb;
    } cases[] = {
        {clWindow, clWhite},
        {clWindowText, clBlack},
        {clBtnFace, RGBColor(212, 208, 200)},
        {clGradientInactiveCaption, RGBColor(192, 192, 192)},
        {SystemColor(1), RGBColor(58, 110, 165)},
        {SystemColor(24), RGBColor(255, 255, 225)},
        {SystemColor(30), RGBColor(212, 208, 200)},
        {SystemColor(31), clBlack},   // beyond the table
        {SystemColor(255), clBlack},
        {static_cast<TColor>(0xFF000005u), clWhite},   // only the low byte numbers the colour
    };
    // Indices 31 and 255 lie past the table and fall back to clBlack; streaming the low byte names
    // the failing case.
    for (const Case& c : cases) EXPECT_EQ(ResolveColor(c.system), c.rgb) << (c.system & 0xFF);
}

TEST(Color, BytesComeInPixelOrder) {
    const TiBGR plain = ColorToBGR(RGBColor(10, 20, 30));
    EXPECT_EQ(plain.Blue, 30);
    EXPECT_EQ(plain.Green, 20);
    EXPECT_EQ(plain.Red, 10);
    // A system colour is resolved before it is split, so clBtnFace gives the table's 212, 208,
    // 200.
    const TiBGR face = ColorToBGR(clBtnFace);
    EXPECT_EQ(face.Blue, 200);
    EXPECT_EQ(face.Green, 208);
    EXPECT_EQ(face.Red, 212);
}

}  // namespace
