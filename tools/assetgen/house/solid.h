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
    // Whether the ray passes through the box within [tmin, tmax]; its entry
    // distance goes to `entry`. Written with plain comparisons (not fmin and
    // fmax) so that it inlines: an axis giving NaN is simply left out.
    bool Hit(const Ray& ray, Vec3 inv, double tmin, double tmax, double& entry) const {
        Slab(low.x, high.x, ray.origin.x, inv.x, tmin, tmax);
        Slab(low.y, high.y, ray.origin.y, inv.y, tmin, tmax);
        Slab(low.z, high.z, ray.origin.z, inv.z, tmin, tmax);
        entry = tmin;
        return tmin <= tmax;
    }

private:
    static void Slab(double lo, double hi, double origin, double inv, double& tmin, double& tmax) {
        double t0 = (lo - origin) * inv, t1 = (hi - origin) * inv;
        if (t0 > t1) {
            const double t = t0;
            t0 = t1;
            t1 = t;
        }
        if (t0 > tmin) tmin = t0;
        if (t1 < tmax) tmax = t1;
    }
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
