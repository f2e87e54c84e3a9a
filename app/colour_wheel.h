#pragma once
// The geometry of the colour picker: the hue ring (radius 47 around the
// centre of the 110x110 wheel picture, hue 0 at the right, growing clockwise
// on screen) and the saturation/value triangle inside it (white at (37,22),
// black at (37,88), the pure hue at (92,55)).
#include "pixel/color_conversions.h"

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
// The colour of a point of the triangle, keeping the given hue.
HSVColor TriangleColourAt(int x, int y, int hue);
