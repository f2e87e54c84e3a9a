/*
 * Convex primitives bounded by planes, and spheres, each with an exact ray intersection. Convex
 * finds a solid's corners by intersecting every triple of planes and keeping the points inside all
 * the others, and takes their box as the bounds; Box and ExtrudeAlongX only assemble plane lists
 * for it. Intersect solves a quadratic for spheres, and for convex solids clips the ray's
 * parameter range plane by plane.
 */
#include "tools/assetgen/house/solid.h"

#include <cmath>

#include "platform/exception.h"

namespace house {

namespace {

// The corners of a convex solid are the points where three of its planes
// meet inside all the others; their box bounds the solid.
std::vector<Vec3> CornersOfPlanes(const std::vector<Plane>& planes) {
    std::vector<Vec3> corners;
    const size_t n = planes.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                const Vec3 a = planes[i].normal, b = planes[j].normal, c = planes[k].normal;
                const Vec3 bc = Cross(b, c);
                const double det = Dot(a, bc);
                // Near-parallel normals have no single meeting point.
                if (std::fabs(det) < 1e-12) continue;
                // Cramer's rule for the point p with Dot(normal, p) = offset on all three planes.
                const Vec3 p = (bc * planes[i].offset + Cross(c, a) * planes[j].offset +
                                Cross(a, b) * planes[k].offset) * (1.0 / det);
                bool inside = true;
                for (const Plane& plane : planes)
                    if (Dot(plane.normal, p) > plane.offset + 1e-9) { inside = false; break; }
                if (inside) corners.push_back(p);
            }
    // Fewer than four corners means the planes bound no solid with volume: either unbounded, empty
    // or flat.
    if (corners.size() < 4) throw platform::Exception("house: a solid without corners");
    return corners;
}

// The outward planes of a counter-clockwise polygon's edges, in 2D.
struct Edge2 { double na, nb, offset; };
std::vector<Edge2> PolygonEdges(const std::vector<Primitive::Point2>& polygon) {
    std::vector<Edge2> edges;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        // For a CCW edge with direction (dx, dy), (dy, -dx) points outward. Example: the edge
        // (0,0) to (1,0) of a CCW unit square gives normal (0, -1) and offset 0.
        double na = q.b - p.b, nb = -(q.a - p.a);  // the right-hand normal of a CCW edge
        const double len = std::hypot(na, nb);
        na /= len, nb /= len;
        edges.push_back({na, nb, na * p.a + nb * p.b});
    }
    return edges;
}

}  // namespace

Primitive Primitive::Convex(std::vector<Plane> planes, Surface surface) {
    Primitive p;
    p.corners_ = CornersOfPlanes(planes);
    for (Vec3 corner : p.corners_) p.bounds_.Add(corner);
    p.planes_ = std::move(planes);
    p.centre_ = p.bounds_.Centre();
    p.surface_ = surface;
    return p;
}

Primitive Primitive::Box(Vec3 low, Vec3 high, Surface surface) {
    // Each low face is written negated: -x <= -low.x means x >= low.x.
    return Convex({{{-1, 0, 0}, -low.x}, {{1, 0, 0}, high.x}, {{0, -1, 0}, -low.y},
                   {{0, 1, 0}, high.y}, {{0, 0, -1}, -low.z}, {{0, 0, 1}, high.z}},
                  surface);
}

Primitive Primitive::ExtrudeAlongX(const std::vector<Point2>& zy, double x0, double x1, Surface surface) {
    std::vector<Plane> planes{{{-1, 0, 0}, -x0}, {{1, 0, 0}, x1}};
    // (z, y) counter-clockwise seen from +x: the 2D normal (nz, ny).
    for (const Edge2& e : PolygonEdges(zy)) planes.push_back({{0, e.nb, e.na}, e.offset});
    return Convex(std::move(planes), surface);
}

Primitive Primitive::Sphere(Vec3 centre, double radius, Surface surface) {
    Primitive p;
    p.centre_ = centre;
    p.radius_ = radius;
    p.bounds_.Add(centre - Vec3{radius, radius, radius});
    p.bounds_.Add(centre + Vec3{radius, radius, radius});
    p.surface_ = surface;
    return p;
}

bool Primitive::Intersect(const Ray& ray, double tmin, double tmax, SurfaceHit& hit) const {
    // radius_ > 0 is what tells a sphere from a convex solid. The half-b quadratic assumes a
    // unit-length ray direction.
    if (radius_ > 0) {
        const Vec3 oc = ray.origin - centre_;
        const double b = Dot(oc, ray.direction);
        const double c = Dot(oc, oc) - radius_ * radius_;
        const double disc = b * b - c;
        if (disc < 0) return false;
        // Only the nearer root counts. From inside a sphere it lies behind the origin and is
        // rejected, so the ray passes out, as with convex solids.
        const double t = -b - std::sqrt(disc);
        if (t <= tmin || t >= tmax) return false;
        hit.t = t;
        hit.normal = (ray.origin + ray.direction * t - centre_) * (1.0 / radius_);
        return true;
    }
    // The ray is inside the solid for t in [enter, exit]. Planes the ray moves against are
    // entries, the others exits. Example: origin x = -5 along +x into the box x in [0, 1] gives
    // enter 5 and exit 6.
    double enter = -1e30, exit = 1e30;
    Vec3 enterNormal;
    for (const Plane& plane : planes_) {
        const double denom = Dot(plane.normal, ray.direction);
        const double dist = plane.offset - Dot(plane.normal, ray.origin);
        // A ray parallel to a plane never crosses it, so it misses if it starts outside and is
        // otherwise unconstrained by it.
        if (denom == 0) {
            if (dist < 0) return false;
            continue;
        }
        const double t = dist / denom;
        if (denom < 0) {
            if (t > enter) { enter = t; enterNormal = plane.normal; }
        } else if (t < exit) {
            exit = t;
        }
        // An empty interval cannot grow back, so the remaining planes are skipped.
        if (enter > exit) return false;
    }
    // Only entries count: a ray that starts inside a solid (a shading ray
    // from a surface where two solids touch) passes through it.
    if (enter <= tmin || enter >= tmax) return false;
    hit.t = enter;
    hit.normal = enterNormal;
    return true;
}

}  // namespace house
