/*
 * Median-split bounding-volume hierarchy over the scene's primitives, walked either for the
 * nearest hit or for any hit, with the lawn plane y = 0 added analytically to both queries. Build
 * fills order_, a permutation of primitive indices that leaves refer to by contiguous ranges, and
 * nodes_, laid out depth-first so that a node's left child directly follows it. Build has to run
 * after the last Add and before any Trace or Occluded, since Walk starts at node 0 as the root.
 */
#include "tools/assetgen/house/scene.h"

#include <algorithm>

namespace house {

namespace {
// Ranges of at most this many primitives become leaves; larger ranges are split in two.
constexpr int kLeafSize = 4;

double Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

void Scene::Build() {
    order_.resize(primitives_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    nodes_.clear();
    // Leaves are never empty (a split range has over four primitives, so each half gets at least
    // two), so n primitives need fewer than 2n nodes and BuildNode's push_back never reallocates.
    nodes_.reserve(2 * primitives_.size() + 1);
    // With no primitives nodes_ stays empty, and Walk then returns false at once, leaving only the
    // lawn.
    if (!primitives_.empty()) BuildNode(0, static_cast<int>(primitives_.size()));
}

// Splits at the median of the primitives' centres along the widest axis;
// with a few hundred primitives this is plenty.
int Scene::BuildNode(int first, int count) {
    // The node is pushed before its children, so the left child built next lands at index + 1,
    // which is what Walk's left = index + 1 relies on.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Bounds bounds, centres;
    for (int i = first; i < first + count; ++i) {
        bounds.Add(primitives_[order_[i]].Extent());
        centres.Add(primitives_[order_[i]].Extent().Centre());
    }
    nodes_[index].bounds = bounds;
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const Vec3 size = centres.high - centres.low;
    // Splits along the widest spread of centres; ties favour x, then y.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const int half = count / 2;
    // The index tie-break makes the order strict and total, so equal centres split the same way on
    // every build. Example: count 9 gives half 4, a leaf of 4 and a range of 5, which splits again
    // into 2 and 3.
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [&](int a, int b) {
                         const double ca = Axis(primitives_[a].Extent().Centre(), axis);
                         const double cb = Axis(primitives_[b].Extent().Centre(), axis);
                         return ca != cb ? ca < cb : a < b;
                     });
    BuildNode(first, half);
    const int right = BuildNode(first + half, count - half);
    // count 0 is what marks an inner node for Walk.
    nodes_[index].count = 0;
    nodes_[index].right = right;
    return index;
}

template <bool AnyHit>
bool Scene::Walk(const Ray& ray, double tmin, double& tmax, SurfaceHit& best, int& bestIndex) const {
    if (nodes_.empty()) return false;
    // A zero direction component gives an infinite inverse; Bounds::Hit leaves out an axis that
    // turns NaN.
    const Vec3 inv{1.0 / ray.direction.x, 1.0 / ray.direction.y, 1.0 / ray.direction.z};
    // Each popped inner node pushes at most two children, so the stack needs about one entry per
    // tree level, and median splits keep the depth near log2 of the primitive count.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    bool found = false;
    while (top > 0) {
        const int index = stack[--top];
        const Node& node = nodes_[index];
        double entry;
        // Re-tested on pop because tmax may have shrunk since the node was pushed, which prunes
        // boxes behind the nearest hit so far.
        if (!node.bounds.Hit(ray, inv, tmin, tmax, entry)) continue;
        if (node.count == 0) {
            // Visit the nearer child first, so that a hit there shortens the
            // ray before the other child is tested.
            const int left = index + 1, right = node.right;
            double leftEntry, rightEntry;
            const bool hitLeft = nodes_[left].bounds.Hit(ray, inv, tmin, tmax, leftEntry);
            const bool hitRight = nodes_[right].bounds.Hit(ray, inv, tmin, tmax, rightEntry);
            if (hitLeft && hitRight) {
                // The nearer child is pushed last so that it is popped first.
                const bool leftFirst = leftEntry <= rightEntry;
                stack[top++] = leftFirst ? right : left;
                stack[top++] = leftFirst ? left : right;
            } else if (hitLeft) {
                stack[top++] = left;
            } else if (hitRight) {
                stack[top++] = right;
            }
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            SurfaceHit hit;
            if (primitives_[order_[i]].Intersect(ray, tmin, tmax, hit)) {
                // Occlusion only needs one blocker, so the walk stops at the first hit.
                if (AnyHit) return true;
                // Narrowing tmax makes later primitives count only if nearer, so best ends as the
                // nearest hit.
                tmax = hit.t;
                best = hit;
                bestIndex = order_[i];
                found = true;
            }
        }
    }
    return found;
}

bool Scene::Trace(const Ray& ray, double tmin, double tmax, Hit& hit) const {
    SurfaceHit best;
    int bestIndex = -1;
    bool found = Walk<false>(ray, tmin, tmax, best, bestIndex);
    // The lawn: every ray that goes down meets it.
    if (ray.direction.y < 0) {
        // Solves origin.y + t * direction.y = 0, e.g. origin.y 1.6 and direction.y -0.2 give t =
        // 8. Walk has already cut tmax down to the house hit, so the lawn replaces that hit only
        // when it is nearer.
        const double t = -ray.origin.y / ray.direction.y;
        if (t > tmin && t < tmax) {
            best = {t, {0, 1, 0}};
            bestIndex = -1;
            found = true;
        }
    }
    if (!found) return false;
    hit.t = best.t;
    hit.point = ray.origin + ray.direction * best.t;
    hit.normal = best.normal;
    hit.primitive = bestIndex;
    // The lawn has no primitive, so it gets no channel and the Grass material.
    hit.surface = bestIndex >= 0 ? primitives_[bestIndex].Look() : Surface{kNoChannel, Material::Grass};
    return true;
}

bool Scene::Occluded(const Ray& ray, double tmin, double tmax) const {
    // The plane test is cheap and settles most downward rays before any walk.
    if (ray.direction.y < 0) {
        const double t = -ray.origin.y / ray.direction.y;
        if (t > tmin && t < tmax) return true;
    }
    SurfaceHit unused;
    int unusedIndex = -1;
    return Walk<true>(ray, tmin, tmax, unused, unusedIndex);
}

}  // namespace house
