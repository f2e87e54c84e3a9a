#pragma once
// A level pinhole camera with a shifted picture centre: the view direction
// stays horizontal so verticals stay vertical, and the picture is moved over
// the image plane instead of tilting. Positions on the picture are given in
// frame units: the 600 x 470 view, whatever resolution is rendered.
#include <vector>

#include "tools/assetgen/house/vec3.h"

namespace house {

inline constexpr double kFrameWidth = 600;
inline constexpr double kFrameHeight = 470;

struct Camera {
    Vec3 eye;
    Vec3 forward;  // horizontal, unit length
    Vec3 right;
    double focal = 1;   // frame units per unit of image-plane distance
    double centreX = 0; // where the view direction meets the picture
    double centreY = 0;

    // Looks horizontally from `eye` towards `target` (its height is ignored).
    static Camera Looking(Vec3 eye, Vec3 target);

    Ray Through(double frameX, double frameY) const;
    // The frame position of a point in front of the camera.
    void Project(Vec3 p, double& frameX, double& frameY) const;

    // Chooses focal length and picture centre so that the points span
    // exactly frame x left..right, their top at frame y top.
    void Fit(const std::vector<Vec3>& points, double left, double right, double top);
};

}  // namespace house
