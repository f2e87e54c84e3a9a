#pragma once
// Where a channel picked on a built house picture can be held against the
// renderer's own ray: the centres of the building elements and of their flat
// sides facing along the axes (the centre of a long or deep element lies
// behind something else; its front side's centre is what the camera sees),
// kept only where the centre rays of the pixels around agree, since near an
// element's edge the answer depends on how much of a pixel it covers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/house/renderer.h"

namespace element_points {

struct Point {
    int x = 0, y = 0;  // pixel of the 600 x 470 picture
    int channel = 0;   // what the renderer's centre ray hits there (kNoChannel: none)
};

inline std::vector<house::Vec3> PointsOf(const house::Primitive& element) {
    std::vector<house::Vec3> points{element.Centre()};
    const std::vector<house::Vec3>& corners = element.Corners();
    for (int axis = 0; axis < 3; ++axis) {
        const auto coordinate = [axis](const house::Vec3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        double low = 1e30, high = -1e30;
        for (const house::Vec3& c : corners) low = std::min(low, coordinate(c)), high = std::max(high, coordinate(c));
        for (const double side : {low, high}) {
            house::Vec3 sum{0, 0, 0};
            int count = 0;
            for (const house::Vec3& c : corners)
                if (std::abs(coordinate(c) - side) < 1e-9) sum = sum + c, ++count;
            if (count >= 3) points.push_back(sum * (1.0 / count));
        }
    }
    return points;
}

// The neighbourhood of a point without a channel reaches two pixels out,
// where partly covered pixels of a nearby element may add up.
inline bool UniformAround(const house::HouseRenderer& renderer, int x, int y, int channel) {
    const int r = channel >= 0 ? 1 : 2;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (renderer.ChannelAtCentre(x + dx, y + dy) != channel) return false;
    return true;
}

inline std::vector<Point> Uniform(const house::HouseRenderer& renderer) {
    std::vector<Point> points;
    for (const house::Primitive& element : renderer.Model().scene.Primitives()) {
        if (element.Look().channel < 0) continue;
        for (const house::Vec3& point : PointsOf(element)) {
            double fx, fy;
            renderer.View().camera.Project(point, fx, fy);
            if (!(fx >= 0 && fy >= 0 && fx < house::kFrameWidth && fy < house::kFrameHeight)) continue;
            const int x = static_cast<int>(fx), y = static_cast<int>(fy);
            const int expected = renderer.ChannelAtCentre(x, y);
            if (UniformAround(renderer, x, y, expected)) points.push_back({x, y, expected});
        }
    }
    return points;
}

}  // namespace element_points
