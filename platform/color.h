#pragma once
// TColor: a colour word 0x00BBGGRR (red in the low byte). A value with the
// top bit set names a system colour of the desktop scheme by its number in
// the low byte; ResolveColor turns it into RGB before any pixel use.
#include <cstdint>

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: the top bit plus the colour number.
constexpr TColor SystemColor(int number) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(number)); }
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clWindow = SystemColor(5);                    // -2147483643
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clGradientInactiveCaption = SystemColor(28);

constexpr TColor RGBColor(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}

// A plain colour is returned unchanged; a system colour is looked up in the
// default desktop scheme (numbers 0..30; other numbers give black).
TColor ResolveColor(TColor color);

// The bytes of a colour in the order a 24-bit pixel stores them.
struct TiBGR {
    uint8_t Blue;
    uint8_t Green;
    uint8_t Red;
};
// Resolves the colour first.
TiBGR ColorToBGR(TColor color);
