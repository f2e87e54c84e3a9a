/*
 * Tests points against the picker's triangle, whose corners are the white, hue and black points of
 * the wheel's geometry.
 */
#include "tools/assetgen/colour_picker.h"

#include <algorithm>

#include "tools/assetgen/canvas.h"

namespace assetgen::picker {

bool InTriangle(double x, double y) {
    return InsidePolygon(x, y, {{kWhiteX, kWhiteY}, {kHueX, kCentre}, {kWhiteX, kBlackY}});
}

double TriangleDistance(double x, double y) {
    // Inside counts as 0; outside, the nearest of the three edges gives the distance.
    if (InTriangle(x, y)) return 0;
    return std::min({SegmentDistance(x, y, kWhiteX, kWhiteY, kHueX, kCentre),
                     SegmentDistance(x, y, kHueX, kCentre, kWhiteX, kBlackY),
                     SegmentDistance(x, y, kWhiteX, kBlackY, kWhiteX, kWhiteY)});
}

}  // namespace assetgen::picker
