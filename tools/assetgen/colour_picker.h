#pragma once
// The shapes of the colour picker's pictures, laid on the configurator's own
// geometry (app/colour_wheel.h): the visible ring, a band on both sides of
// the markers' circle, and the saturation/value triangle.
#include "app/colour_wheel.h"

namespace assetgen::picker {

using namespace colour_wheel;

inline constexpr double kRingInner = kRingRadius - 6, kRingOuter = kRingRadius + 6;

// Whether the point lies in the triangle.
bool InTriangle(double x, double y);
// Distance from the point to the triangle (0 inside).
double TriangleDistance(double x, double y);

}  // namespace assetgen::picker
