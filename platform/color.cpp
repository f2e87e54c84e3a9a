#include "platform/color.h"

#include <array>

namespace {

// The desktop's default colour scheme, by system colour number. Number 25
// is unassigned and stays black.
constexpr std::array<TColor, 31> kSystemColors = {
    RGBColor(212, 208, 200),  //  0 scroll bar
    RGBColor(58, 110, 165),   //  1 desktop background
    RGBColor(10, 36, 106),    //  2 active caption
    RGBColor(128, 128, 128),  //  3 inactive caption
    RGBColor(212, 208, 200),  //  4 menu
    RGBColor(255, 255, 255),  //  5 window
    RGBColor(0, 0, 0),        //  6 window frame
    RGBColor(0, 0, 0),        //  7 menu text
    RGBColor(0, 0, 0),        //  8 window text
    RGBColor(255, 255, 255),  //  9 caption text
    RGBColor(212, 208, 200),  // 10 active border
    RGBColor(212, 208, 200),  // 11 inactive border
    RGBColor(128, 128, 128),  // 12 application workspace
    RGBColor(10, 36, 106),    // 13 highlight
    RGBColor(255, 255, 255),  // 14 highlight text
    RGBColor(212, 208, 200),  // 15 button face
    RGBColor(128, 128, 128),  // 16 button shadow
    RGBColor(128, 128, 128),  // 17 grey text
    RGBColor(0, 0, 0),        // 18 button text
    RGBColor(212, 208, 200),  // 19 inactive caption text
    RGBColor(255, 255, 255),  // 20 button highlight
    RGBColor(64, 64, 64),     // 21 3D dark shadow
    RGBColor(212, 208, 200),  // 22 3D light
    RGBColor(0, 0, 0),        // 23 tooltip text
    RGBColor(255, 255, 225),  // 24 tooltip background
    RGBColor(0, 0, 0),        // 25 (unassigned)
    RGBColor(0, 0, 128),      // 26 hot-tracked item
    RGBColor(166, 202, 240),  // 27 gradient of active captions
    RGBColor(192, 192, 192),  // 28 gradient of inactive captions
    RGBColor(10, 36, 106),    // 29 menu highlight
    RGBColor(212, 208, 200),  // 30 menu bar
};

}  // namespace

TColor ResolveColor(TColor color) {
    if (color >= 0) return color;
    const unsigned number = static_cast<uint32_t>(color) & 0xFF;
    return number < kSystemColors.size() ? kSystemColors[number] : clBlack;
}

TiBGR ColorToBGR(TColor color) {
    const uint32_t rgb = static_cast<uint32_t>(ResolveColor(color));
    return TiBGR{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}
