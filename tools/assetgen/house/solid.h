#pragma once
// The primitives the house is made of, each ray-cast exactly: convex solids
// bounded by planes (boxes, prisms, slanted slabs) and spheres (shrubs).
#include <vector>

#include "tools/assetgen/house/channels.h"
#include "tools/assetgen/house/vec3.h"

namespace house {

// A half-space: the points p with Dot(normal, p) <= offset; normal points out.
struct Plane {
    Vec3 normal;
    double offset = 0;
};

struct Bounds {
    Vec3 low{1e30, 1e30, 1e30};
    Vec3 high{-1e30, -1e30, -1e30};

    void Add(Vec3 p) { low = Min(low, p); high = Max(high, p); }
    void Add(const Bounds& b) { low = Min(low, b.low); high = Max(high, b.high); }
    Vec3 Centre() const { return (low + high) * 0.5; }
    // The ray's parameter range inside the box intersected with [tmin, tmax].
    bool Hit(const Ray& ray, Vec3 inverseDirection, double tmin, double tmax) const;
};

struct SurfaceHit {
    double t = 0;
    Vec3 normal;
};

class Primitive {
public:
    // An intersection of half-spaces; it must be bounded.
    static Primitive Convex(std::vector<Plane> planes, Surface surface);
    // An axis-aligned box.
    static Primitive Box(Vec3 low, Vec3 high, Surface surface);
    // A convex polygon given counter-clockwise in the (z, y) plane, extruded
    // from x0 to x1.
    struct Point2 { double a, b; };
    static Primitive ExtrudeAlongX(const std::vector<Point2>& zy, double x0, double x1, Surface surface);
    static Primitive Sphere(Vec3 centre, double radius, Surface surface);

    // The nearest entry of the ray into the primitive within (tmin, tmax).
    bool Intersect(const Ray& ray, double tmin, double tmax, SurfaceHit& hit) const;

    const Bounds& Extent() const { return bounds_; }
    const Surface& Look() const { return surface_; }
    bool IsSphere() const { return radius_ > 0; }
    Vec3 Centre() const { return centre_; }
    // The corners of a convex solid (empty for a sphere).
    const std::vector<Vec3>& Corners() const { return corners_; }

private:
    std::vector<Plane> planes_;
    std::vector<Vec3> corners_;
    Vec3 centre_;
    double radius_ = 0;
    Bounds bounds_;
    Surface surface_;
};

}  // namespace house
