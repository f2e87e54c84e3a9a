#include "effects/chrome_hover.h"

#include <algorithm>
#include <cmath>

#include "pixel/color_conversions.h"

double ChromeHoverAmount(int32_t s) {
    if (s == 0) return 0;
    if (s <= -7) return (-s - 6) * 0.15 + 0.25;
    if (s <= -4) return (-s - 3) * 0.25 / 3;
    if (s <= -1) return (s + 3) * 0.25 / 3 - 0.25;
    if (s <= 2) return (2 - s) * 0.15 + 0.25;
    if (s <= 8) return (1 - (s - 2) / 3.0) * 0.25;
    return ((s - 8) / 3.0 - 1) * 0.25;
}

int32_t ChromeFadeState(int32_t s) {
    // Each band maps onto the fade state whose amount is about the one the
    // channel shows now, so the fade continues without a jump.
    if (s >= 1 && s <= 5) return s - 8;
    if (s >= 6 && s <= 8) return 5 - s;
    if (s >= 9 && s <= 11) return s - 11;
    if (s >= 12 && s <= 14) return 8 - s;
    return s;
}

int32_t ChromeNextState(int32_t s) {
    ++s;
    if (s == -3) return 0;
    if (s >= 14) return 2;
    return s;
}

TColor ChromeDisplayColor(TColor color, double highlight) {
    if (highlight == 0) return color;
    const TColor rgb = ResolveColor(color);
    if (ValueOf(RGBToHSV(rgb)) > 50) highlight = -highlight;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto moved = [&](int component) {
        return static_cast<uint8_t>(std::clamp(std::nearbyint(component + highlight * 128), 0.0, 255.0));
    };
    return RGBColor(moved(rgb & 0xFF), moved((rgb >> 8) & 0xFF), moved((rgb >> 16) & 0xFF));
}
