/*
 * Looking sets a level eye, forward and right, and Fit derives focal and the picture centre from
 * them. Through and Project then map between frame positions and rays with the same relation: a =
 * (frameX - centreX) / focal, and b = (centreY - frameY) / focal pointing up.
 */
#include "tools/assetgen/house/camera.h"

#include <algorithm>

namespace house {

Camera Camera::Looking(Vec3 eye, Vec3 target) {
    Camera c;
    c.eye = eye;
    c.forward = Normalize(Vec3{target.x - eye.x, 0, target.z - eye.z});
    c.right = {c.forward.z, 0, -c.forward.x};
    return c;
}

Ray Camera::Through(double frameX, double frameY) const {
    const double a = (frameX - centreX) / focal, b = (centreY - frameY) / focal;
    return {eye, Normalize(forward + right * a + Vec3{0, b, 0})};
}

void Camera::Project(Vec3 p, double& frameX, double& frameY) const {
    const Vec3 d = p - eye;
    const double depth = Dot(d, forward);
    frameX = centreX + focal * Dot(d, right) / depth;
    frameY = centreY - focal * d.y / depth;
}

// The widest horizontal spread of projected offsets fills the frame width, with the leftmost point
// at left and the highest at top.
void Camera::Fit(const std::vector<Vec3>& points, double left, double rightEdge, double top) {
    double minA = 1e30, maxA = -1e30, maxB = -1e30;
    for (Vec3 p : points) {
        const Vec3 d = p - eye;
        const double depth = Dot(d, forward);
        minA = std::min(minA, Dot(d, right) / depth);
        maxA = std::max(maxA, Dot(d, right) / depth);
        maxB = std::max(maxB, d.y / depth);
    }
    focal = (rightEdge - left) / (maxA - minA);
    centreX = left - focal * minA;
    centreY = top + focal * maxB;
}

}  // namespace house
