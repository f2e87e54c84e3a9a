/*
 * Converts between packed colour words, red/green/blue triples, the packed HSV word and "#RRGGBB"
 * text. Hue is kept in whole degrees and saturation and value in whole percent, so RGBToHSV
 * followed by HSVToRGB can shift a channel by rounding. Every channel result is rounded by Nearest
 * and clamped to 0..255.
 */
#include "pixel/color_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "resources/text_utils.h"

namespace {

// The nearest integer, halves to the even neighbour (the default rounding mode).
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// 255.4 gives 255 and -0.3 gives 0.
uint8_t NearestByte(double x) { return static_cast<uint8_t>(std::clamp(Nearest(x), 0, 255)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Only upper-case letters count; TextToRGB upper-cases the text first.
    return -1;
}

}  // namespace

// Only the low three bytes are kept: red, green, blue.
TColor ColorFromTriple(int32_t packed) { return packed & 0xFFFFFF; }

RGBTriple TripleFromColor(TColor color) {
    const int32_t rgb = ResolveColor(color);
    return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
}

RGBTriple MakeTriple(uint8_t red, uint8_t green, uint8_t blue) { return {red, green, blue}; }

int32_t PackTriple(const RGBTriple& t) { return t.red | (t.green << 8) | (t.blue << 16); }

HSVColor PackHSV(int32_t hue, uint8_t saturation, uint8_t value) {
    // The hue keeps only 16 bits, so -1 is stored as 65535, which HSVToRGB caps to 360 and then
    // reads as 0.
    return static_cast<HSVColor>((static_cast<uint32_t>(hue) & 0xFFFF) | (static_cast<uint32_t>(saturation) << 16) |
                                 (static_cast<uint32_t>(value) << 24));
}

RGBTriple HSVToRGB(HSVColor hsv) {
    // Capping to 360 and wrapping 360 to 0 keeps sector within 0..5.
    int hue = std::min(HueOf(hsv), 360);
    if (hue == 360) hue = 0;
    const int s = std::min(SaturationOf(hsv), 100);
    const int v = std::min(ValueOf(hsv), 100);
    // Zero saturation gives grey from value alone: v = 50 gives 127.5, which rounds to the even
    // 128.
    if (s < 1) {
        const uint8_t grey = NearestByte(v * 255.0 / 100.0);
        return {grey, grey, grey};
    }
    // Hue 90 at full saturation and value: sector 1, f 0.5, q = 127.5, giving (128, 255, 0).
    const double x = hue / 60.0;
    const int sector = static_cast<int>(std::floor(x));
    const double f = x - sector;
    const double V = v / 100.0, S = s / 100.0;
    const double top = V * 255.0;
    const double p = (1.0 - S) * V * 255.0;
    const double q = V * (1.0 - S * f) * 255.0;
    const double t = V * (1.0 - S * (1.0 - f)) * 255.0;
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = top, g = t, b = p; break;
    case 1: r = q, g = top, b = p; break;
    case 2: r = p, g = top, b = t; break;
    case 3: r = p, g = q, b = top; break;
    case 4: r = t, g = p, b = top; break;
    // Sector 5, hues 300 to 359.
    default: r = top, g = p, b = q; break;
    }
    return {NearestByte(r), NearestByte(g), NearestByte(b)};
}

HSVColor RGBToHSV(int32_t packed) {
    const double r = (packed & 0xFF) / 255.0;
    const double g = ((packed >> 8) & 0xFF) / 255.0;
    const double b = ((packed >> 16) & 0xFF) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    const int value = Nearest(max * 100.0);
    // Any grey has hue 0 and saturation 0, and only value carries information.
    if (delta == 0) return PackHSV(0, 0, static_cast<uint8_t>(value));

    // Pure red gives dr 0.5 and dg = db = 2/3, so h = db - dg = 0; pure green gives h = 1/3 + dr -
    // db = 1/3, that is 120 degrees.
    const double dr = ((max - r) / 6.0 + delta / 2.0) / delta;
    const double dg = ((max - g) / 6.0 + delta / 2.0) / delta;
    const double db = ((max - b) / 6.0 + delta / 2.0) / delta;
    double h;
    if (r == max) {
        h = db - dg;
    } else if (g == max) {
        h = 1.0 / 3.0 + dr - db;
    } else {
        h = 2.0 / 3.0 + dg - dr;
    }
    // With red largest, blue above green makes h negative: (1, 0, 0.5) gives -1/12, wrapped to
    // 11/12, that is 330 degrees.
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    // An h just under 1 can round to 360, which HSVToRGB reads as 0.
    return PackHSV(Nearest(h * 360.0), static_cast<uint8_t>(Nearest(delta / max * 100.0)),
                   static_cast<uint8_t>(value));
}

std::string ColorToText(TColor color) {
    const RGBTriple t = TripleFromColor(color);
    char text[8];
    // Eight characters fit "#", six digits and the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", t.red, t.green, t.blue);
    return text;
}

RGBTriple TextToRGB(std::string_view text) {
    std::string s = UpperText(text);
    // Whatever the first character is, it counts as "#", so "x1A2B3C" reads as "#1A2B3C".
    if (!s.empty() && s[0] != '#') s[0] = '#';
    auto digit = [&s](size_t position) {  // 1-based, as the text counts
        const int d = position <= s.size() ? HexDigit(s[position - 1]) : -1;
        return d < 0 ? 0 : d;
    };
    auto pair = [&](size_t first) { return static_cast<uint8_t>(digit(first) * 16 + digit(first + 1)); };
    // Positions 2-3 give red, 4-5 green and 6-7 blue; characters past the seventh are ignored.
    return {pair(2), pair(4), pair(6)};
}
