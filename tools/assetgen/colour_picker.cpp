#include "tools/assetgen/colour_picker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/canvas.h"

namespace assetgen::picker {

namespace {

// Nearest integer, halves to the even neighbour (the rounding of the configurator).
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int HueAt(int x, int y) {
    const double dx = x - kSize * 0.5, dy = y - kSize * 0.5;
    if (dx == 0) return dy >= 0 ? 90 : 270;
    double a = std::atan(dy / dx) * 180 / std::numbers::pi;
    if (dx < 0) a += 180;
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return Nearest(a) % 360;
}

SaturationValue SaturationValueAt(int x, int y) {
    const double c = std::clamp((x - kWhiteX) / (kHueX - kWhiteX), 0.0, 1.0);
    const double e = c / 2;
    double f = 1 - (y - kWhiteY) / (kBlackY - kWhiteY);
    if (e > f)
        f = e;
    else if (f > 1 - e)
        f = 1 - e;
    const int value = Nearest((e + f) * 100);
    const int saturation = c == 0 ? 0 : Nearest(c / (e + f) * 100);
    return {saturation, value};
}

bool InTriangle(double x, double y) {
    return InsidePolygon(x, y, {{kWhiteX, kWhiteY}, {kHueX, kCentre}, {kWhiteX, kBlackY}});
}

double TriangleDistance(double x, double y) {
    if (InTriangle(x, y)) return 0;
    return std::min({SegmentDistance(x, y, kWhiteX, kWhiteY, kHueX, kCentre),
                     SegmentDistance(x, y, kHueX, kCentre, kWhiteX, kBlackY),
                     SegmentDistance(x, y, kWhiteX, kBlackY, kWhiteX, kWhiteY)});
}

}  // namespace assetgen::picker
