/*
 * Converts colours to and from "#RRGGBB" text, mixes them, and measures lightness contrast through
 * the sRGB relative luminance.
 */
#include "tools/assetgen/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/exception.h"

namespace assetgen {

std::string ColourText(Rgb c) {
    // Seven characters and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

Rgb ParseColour(std::string_view text) {
    int v[6];
    bool ok = text.size() == 7 && text[0] == '#';
    // The loop stops at the first bad digit, and v is read only when all six parsed; e.g.
    // "#1a2B3c" gives 0x1A, 0x2B, 0x3C.
    for (int i = 0; ok && i < 6; ++i) ok = (v[i] = HexDigit(text[i + 1])) >= 0;
    if (!ok) throw platform::Exception("Not a colour: '" + std::string(text) + "'");
    return {static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
            static_cast<uint8_t>(v[4] * 16 + v[5])};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    // The difference is taken in int, so mixing towards a darker colour works; mixing 0 and 255 at
    // 0.5 rounds 127.5 to 128.
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

namespace {

double Linear(uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace assetgen
