#pragma once
// The geometry of the colour picker's 110 x 110 pictures, shared with the
// configurator's arithmetic: the hue ring is centred at (55, 55) with the
// markers on radius 47, hue 0 at the right and growing clockwise on screen;
// the triangle has white at (37, 22), black at (37, 88) and the pure hue at
// (92, 55). A pixel (x, y) stands for the pointer position (x, y).
namespace assetgen::picker {

inline constexpr int kSize = 110;
inline constexpr double kCentre = 55;
inline constexpr double kRingInner = 41, kRingOuter = 53;  // the visible ring; markers run on 47
inline constexpr double kWhiteX = 37, kWhiteY = 22, kBlackY = 88, kHueX = 92;

// The hue the configurator takes for a press at (x, y): degrees 0..359.
int HueAt(int x, int y);

struct SaturationValue {
    int saturation, value;  // percent, as the configurator rounds them
};
// The saturation and value the configurator takes for a press at (x, y)
// on the triangle (clamped onto it as the drag clamps).
SaturationValue SaturationValueAt(int x, int y);

// Whether the point lies in the triangle.
bool InTriangle(double x, double y);
// Distance from the point to the triangle (0 inside).
double TriangleDistance(double x, double y);

}  // namespace assetgen::picker
