/*
 * Maps HSV colours to positions on the picker's ring and triangle, and back again. RingMarker and
 * TriangleMarker place a marker's top-left corner so that the marker is centred on the colour's
 * point. HueAt and TriangleColourAt go from a point to a hue, or to a saturation and value. Both
 * directions round with Nearest.
 */
#include "app/colour_wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace colour_wheel;

namespace {

// The nearest integer, ties to the even one (the default rounding mode).
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

constexpr double kTriangleWidth = kHueX - kWhiteX;
constexpr double kTriangleHeight = kBlackY - kWhiteY;

}  // namespace

MarkerPlace RingMarker(HSVColor hsv, int left, int top, int width, int height, int marker_width, int marker_height) {
    const double angle = HueOf(hsv) * std::numbers::pi / 180;
    return {Nearest(std::cos(angle) * kRingRadius + left + width / 2.0 - marker_width / 2.0),
            Nearest(std::sin(angle) * kRingRadius + top + height / 2.0 - marker_height / 2.0)};
}

MarkerPlace TriangleMarker(HSVColor hsv, int left, int top, int marker_width, int marker_height) {
    const double s = SaturationOf(hsv);
    const double v = ValueOf(hsv);
    // x grows with s times v, so any colour with v of 0 sits on the white-black edge. s 100 with v
    // 100 gives x at kHueX and y at half the height, the pure hue corner. v 0 gives black's height
    // for any s.
    return {Nearest(s / 100 * v / 100 * kTriangleWidth + left + kWhiteX - marker_width / 2.0),
            Nearest((100 - v + v * s / 200) * kTriangleHeight / 100 + top + kWhiteY - marker_height / 2.0)};
}

int HueAt(int x, int y, int width, int height) {
    const double dx = x - width * 0.5;
    const double dy = y - height * 0.5;
    // A point straight above or below the centre has no atan slope, so it gets 90 or 270 directly.
    // Elsewhere, adding 180 left of the centre widens atan's half circle to a full turn.
    if (dx == 0) return dy >= 0 ? 90 : 270;
    double a = std::atan(dy / dx) * 180 / std::numbers::pi;
    if (dx < 0) a += 180;
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return Nearest(a);
}

HSVColor TriangleColourAt(int x, int y, int hue) {
    // c is saturation x value and e + f the value, both as fractions: the
    // inverse of the marker placement above.
    const double c = std::clamp((x - kWhiteX) / kTriangleWidth, 0.0, 1.0);
    const double e = c / 2;
    double f = 1 - (y - kWhiteY) / kTriangleHeight;
    // Since value = e + f, keeping e <= f <= 1 - e holds the value between c and 1. That keeps
    // saturation (c / value) at most 100 and value at most 100, which is the clamp onto the
    // triangle.
    if (e > f)
        f = e;
    else if (f > 1 - e)
        f = 1 - e;
    const int value = Nearest((e + f) * 100);
    const int saturation = c == 0 ? 0 : Nearest(c / (e + f) * 100);
    return PackHSV(hue, static_cast<uint8_t>(saturation), static_cast<uint8_t>(value));
}
