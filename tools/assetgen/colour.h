#pragma once
// Colours of the generated data: red, green, blue bytes, with the "#RRGGBB"
// text of the tables and the TColor word (0x00BBGGRR) of the project file.
#include <cstdint>
#include <string>
#include <string_view>

namespace assetgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// "#RRGGBB" with upper-case digits.
std::string ColourText(Rgb c);
// Parses exactly "#RRGGBB" (either letter case); raises platform::Exception otherwise.
Rgb ParseColour(std::string_view text);
inline int32_t ToTColor(Rgb c) { return c.r | (c.g << 8) | (c.b << 16); }

// t of the way from a to b, each component rounded to the nearest.
Rgb Mix(Rgb a, Rgb b, double t);

// The relative luminance of an sRGB colour (0 black .. 1 white), from the
// linearised components weighted as the eye weighs them.
double RelativeLuminance(Rgb c);
// How far apart two colours stand in lightness, from 1:1 (equal) to 21:1
// (black on white): (L1 + 0.05) / (L2 + 0.05) with L1 the lighter.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace assetgen
