#pragma once
// Conversions between colours, red/green/blue triples, the packed HSV word
// and colour text ("#RRGGBB"), as the colour configurator and the
// recolouring control use them.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/color.h"

struct RGBTriple {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const RGBTriple&) const = default;
};

// Hue in degrees (bits 0..15), saturation in percent (bits 16..23), value
// in percent (bits 24..31).
using HSVColor = int32_t;

inline int HueOf(HSVColor hsv) { return hsv & 0xFFFF; }
inline int SaturationOf(HSVColor hsv) { return (hsv >> 16) & 0xFF; }
inline int ValueOf(HSVColor hsv) { return (static_cast<uint32_t>(hsv) >> 24) & 0xFF; }

// packed is red | green << 8 | blue << 16, the layout of a resolved TColor.
TColor ColorFromTriple(int32_t packed);
RGBTriple TripleFromColor(TColor color);
RGBTriple MakeTriple(uint8_t red, uint8_t green, uint8_t blue);
int32_t PackTriple(const RGBTriple& triple);

HSVColor PackHSV(int32_t hue, uint8_t saturation, uint8_t value);
RGBTriple HSVToRGB(HSVColor hsv);
HSVColor RGBToHSV(int32_t packed);

// "#" and two upper-case hexadecimal digits each of red, green and blue.
std::string ColorToText(TColor color);
// Lenient reading of colour text: the first character counts as "#", and
// missing or non-hexadecimal digits count as "0".
RGBTriple TextToRGB(std::string_view text);
