/*
 * Shapes and strokes are only recorded by the drawing calls, and Render does all the work. It
 * gives each pixel to the last shape covering its centre, marks the outline and shadow around that
 * silhouette, then draws the ink strokes over everything.
 */
#include "tools/assetgen/cursor_shapes.h"

#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr uint8_t kShadowAlpha = 72;

}  // namespace

bool CursorDrawing::Shape::Contains(double x, double y) const {
    switch (kind) {
        case kCapsule: return SegmentDistance(x, y, points[0].x, points[0].y, points[1].x, points[1].y) <= radius;
        case kDisc:
        // A hole is tested like a disc; only Render treats its hit differently.
        case kHole: return std::hypot(x - points[0].x, y - points[0].y) <= radius;
        case kPolygon: {
            std::vector<std::pair<double, double>> corners;
            for (const Point& p : points) corners.emplace_back(p.x, p.y);
            return InsidePolygon(x, y, corners);
        }
    }
    return false;
}

void CursorDrawing::Capsule(Point a, Point b, double radius, Rgb fill) {
    shapes_.push_back({Shape::kCapsule, {a, b}, radius, fill});
}
void CursorDrawing::Disc(Point centre, double radius, Rgb fill) {
    shapes_.push_back({Shape::kDisc, {centre}, radius, fill});
}
void CursorDrawing::Polygon(std::vector<Point> points, Rgb fill) {
    shapes_.push_back({Shape::kPolygon, std::move(points), 0, fill});
}
void CursorDrawing::Hole(Point centre, double radius) { shapes_.push_back({Shape::kHole, {centre}, radius, {}}); }
void CursorDrawing::Ink(Point a, Point b, Rgb colour) { strokes_.push_back({a, b, colour}); }

Raster CursorDrawing::Render() const {
    constexpr int n = kSize;
    std::vector<int> owner(n * n, -1);  // the shape whose fill shows, -1 none
    // Shapes are tested in painting order, so the last one containing the centre wins. A hole
    // resets the pixel to none, which a shape added after the hole can fill again.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (size_t s = 0; s < shapes_.size(); ++s)
                if (shapes_[s].Contains(x + 0.5, y + 0.5))
                    owner[y * n + x] = shapes_[s].kind == Shape::kHole ? -1 : static_cast<int>(s);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n && owner[y * n + x] >= 0; };

    Raster out(n, n, 4);
    auto set = [&](int x, int y, Rgb c, uint8_t alpha) {
        uint8_t* p = out.Row(y) + x * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = alpha;
    };
    std::vector<bool> outline(n * n, false);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (inside(x, y)) continue;
            // An outside pixel becomes outline when any of its eight neighbours is inside; the dy
            // loop stops once it is marked.
            for (int dy = -1; dy <= 1 && !outline[y * n + x]; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inside(x + dx, y + dy)) outline[y * n + x] = true;
        }
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && (inside(x, y) || outline[y * n + x]);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Fill wins over outline, and outline over shadow. The shadow falls down and right:
            // kShadowAlpha one pixel from an opaque pixel, half of it two pixels away. Other
            // pixels are not written.
            if (inside(x, y))
                set(x, y, shapes_[owner[y * n + x]].fill, 255);
            else if (outline[y * n + x])
                set(x, y, {0, 0, 0}, 255);
            else if (opaque(x - 1, y - 1) || opaque(x - 2, y - 2))
                set(x, y, {0, 0, 0}, opaque(x - 1, y - 1) ? kShadowAlpha : kShadowAlpha / 2);
        }
    for (const Stroke& s : strokes_) {
        // There is one step per pixel of the longer axis, plus the end point, e.g. (10,20) to
        // (14,17) gives 4 steps landing on x 10..14, y 20,19,18,17,17. A zero-length stroke still
        // inks one pixel, clipped to the grid, over whatever is there.
        const int steps = static_cast<int>(std::ceil(std::max(std::fabs(s.b.x - s.a.x), std::fabs(s.b.y - s.a.y))));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps ? static_cast<double>(i) / steps : 0;
            const int x = static_cast<int>(std::floor(s.a.x + (s.b.x - s.a.x) * t));
            const int y = static_cast<int>(std::floor(s.a.y + (s.b.y - s.a.y) * t));
            if (x >= 0 && y >= 0 && x < n && y < n) set(x, y, s.colour, 255);
        }
    }
    return out;
}

}  // namespace assetgen
