#pragma once
// The geometry of the colour picker, in the pixels of the 110x110 wheel
// picture, a pixel (x, y) standing for the pointer position (x, y): the hue
// ring around the centre (hue 0 at the right, growing clockwise on screen,
// the markers running on radius 47) and the saturation/value triangle inside
// it (white at (37,22), black at (37,88), the pure hue at (92,55)). The
// asset generator draws the wheel, the triangle and their hit maps with this
// same arithmetic, so a press selects the colour the picture shows there.
#include "pixel/color_conversions.h"

namespace colour_wheel {

inline constexpr int kSize = 110;
inline constexpr double kCentre = kSize / 2.0;
inline constexpr double kRingRadius = 47;
inline constexpr double kWhiteX = 37, kWhiteY = 22;  // black lies below white, at kWhiteX
inline constexpr double kBlackY = 88;
inline constexpr double kHueX = 92;  // the pure hue's corner, at height kCentre

}  // namespace colour_wheel

struct MarkerPlace {
    int left = 0, top = 0;
    bool operator==(const MarkerPlace&) const = default;
};

// Where a marker of the given size sits on the ring for the colour's hue,
// the wheel picture lying at (left, top) with the given size.
MarkerPlace RingMarker(HSVColor hsv, int left, int top, int width, int height, int marker_width, int marker_height);
// Where a marker sits in the triangle for the colour's saturation and value.
MarkerPlace TriangleMarker(HSVColor hsv, int left, int top, int marker_width, int marker_height);

// The hue of a point of the wheel picture (x, y in the picture).
int HueAt(int x, int y, int width, int height);
// The colour of a point of the triangle, keeping the given hue (points off
// the triangle are clamped onto it, as a drag past its edge is).
HSVColor TriangleColourAt(int x, int y, int hue);
