#pragma once
// The scene: the house's primitives in a bounding-volume hierarchy, standing
// on an endless lawn (the plane y = 0).
#include <vector>

#include "tools/assetgen/house/solid.h"

namespace house {

struct Hit {
    double t = 0;
    Vec3 point;
    Vec3 normal;
    Surface surface;
    int primitive = -1;  // index into the scene's primitives; -1 for the lawn
};

class Scene {
public:
    void Add(Primitive primitive) { primitives_.push_back(std::move(primitive)); }
    // Builds the hierarchy; call once after the last Add.
    void Build();

    // The nearest surface along the ray within (tmin, tmax), lawn included.
    bool Trace(const Ray& ray, double tmin, double tmax, Hit& hit) const;
    // Whether anything lies along the ray within (tmin, tmax).
    bool Occluded(const Ray& ray, double tmin, double tmax) const;

    const std::vector<Primitive>& Primitives() const { return primitives_; }

private:
    struct Node {
        Bounds bounds;
        int first = 0;  // leaf: first index into order_
        int count = 0;  // leaf: number of primitives; 0 for an inner node
        int right = 0;  // inner: the right child (the left one follows the node)
    };
    int BuildNode(int first, int count);
    template <bool AnyHit>
    bool Walk(const Ray& ray, double tmin, double& tmax, SurfaceHit& best, int& bestIndex) const;

    std::vector<Primitive> primitives_;
    std::vector<int> order_;
    std::vector<Node> nodes_;
};

}  // namespace house
