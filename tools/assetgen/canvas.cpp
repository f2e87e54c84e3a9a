/*
 * Keeps colour and coverage per pixel as doubles, turned to bytes only when a picture or mask is
 * asked for. Every drawing call ends in Blend, either directly for the sharp rectangles and lines
 * or through FillShape, which weights each pixel of a box by the covered fraction an inside test
 * gives.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/coverage.h"

namespace assetgen {

namespace {

int Floor(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

// Only the colour is set to the ground; coverage starts at zero everywhere.
Canvas::Canvas(int width, int height, Rgb ground)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3), cover_(static_cast<size_t>(width) * height) {
    for (size_t i = 0; i < cover_.size(); ++i) {
        rgb_[i * 3] = ground.r, rgb_[i * 3 + 1] = ground.g, rgb_[i * 3 + 2] = ground.b;
    }
}

// Coverage combines as 1 - (1 - old)(1 - a), so two blends at 0.5 give 0.75. On a black ground the
// colour stays colour times coverage: red 200 at 0.5 gives 100, and a second such blend gives 150
// at coverage 0.75.
void Canvas::Blend(int x, int y, Rgb c, double a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
    a = std::min(a, 1.0);
    const size_t i = static_cast<size_t>(y) * width_ + x;
    double* p = &rgb_[i * 3];
    p[0] += (c.r - p[0]) * a;
    p[1] += (c.g - p[1]) * a;
    p[2] += (c.b - p[2]) * a;
    cover_[i] += (1 - cover_[i]) * a;
}

void Canvas::FillShape(const Inside& inside, Rgb c, double alpha, int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
            const double cover = Coverage(x, y, inside);
            if (cover > 0) Blend(x, y, c, alpha * cover);
        }
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c, double alpha) {
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) Blend(i, j, c, alpha);
}

// The side lines skip the top and bottom rows so each corner is blended once; with alpha below 1 a
// second blend would darken it.
void Canvas::Frame(int x, int y, int w, int h, Rgb c, double alpha) {
    HLine(x, y, w, c, alpha);
    HLine(x, y + h - 1, w, c, alpha);
    VLine(x, y + 1, h - 2, c, alpha);
    VLine(x + w - 1, y + 1, h - 2, c, alpha);
}

void Canvas::FillCircle(double cx, double cy, double r, Rgb c, double alpha) {
    // The box runs to Floor(c + r) + 1 so the pixel holding the far edge is tested; e.g. cx 5.5
    // and r 2 give columns 3 to 7.
    FillShape([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c, alpha,
              Floor(cx - r), Floor(cy - r), Floor(cx + r) + 1, Floor(cy + r) + 1);
}

void Canvas::FillRing(double cx, double cy, double inner, double outer, Rgb c, double alpha) {
    FillShape(
        [=](double x, double y) {
            const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d2 <= outer * outer && d2 >= inner * inner;
        },
        c, alpha, Floor(cx - outer), Floor(cy - outer), Floor(cx + outer) + 1, Floor(cy + outer) + 1);
}

void Canvas::FillRoundRect(double x, double y, double w, double h, double radius, Rgb c, double alpha) {
    FillShape([=](double px, double py) { return InsideRoundRect(px, py, x, y, w, h, radius); }, c, alpha, Floor(x),
              Floor(y), Floor(x + w) + 1, Floor(y + h) + 1);
}

void Canvas::Line(double x1, double y1, double x2, double y2, double width, Rgb c, double alpha) {
    const double r = width / 2;
    FillShape([=](double x, double y) { return SegmentDistance(x, y, x1, y1, x2, y2) <= r; }, c, alpha,
              Floor(std::min(x1, x2) - r), Floor(std::min(y1, y2) - r), Floor(std::max(x1, x2) + r) + 1,
              Floor(std::max(y1, y2) + r) + 1);
}

void Canvas::FillPolygon(const std::vector<std::pair<double, double>>& points, Rgb c, double alpha) {
    FillShape([&](double x, double y) { return InsidePolygon(x, y, points); }, c, alpha);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 puts the last row exactly on bottom: h = 3 gives 0, 0.5 and 1, and a
        // single row takes top.
        const Rgb c = Mix(top, bottom, h > 1 ? static_cast<double>(j) / (h - 1) : 0);
        HLine(x, y + j, w, c);
    }
}

Raster Canvas::Picture() const {
    Raster out(width_, height_, 3);
    for (size_t i = 0; i < rgb_.size(); ++i) out.pixels[i] = ToByte(rgb_[i]);
    return out;
}

Raster Canvas::StraightPicture() const {
    Raster out(width_, height_, 3);
    // Dividing by coverage undoes the mixing with black: 150 at coverage 0.75 gives back 200.
    // Pixels never drawn become 0.
    for (size_t i = 0; i < cover_.size(); ++i)
        for (int k = 0; k < 3; ++k) out.pixels[i * 3 + k] = cover_[i] > 0 ? ToByte(rgb_[i * 3 + k] / cover_[i]) : 0;
    return out;
}

Raster Canvas::Mask() const {
    Raster out(width_, height_, 1);
    for (size_t i = 0; i < cover_.size(); ++i) out.pixels[i] = ToByte(255 * (1 - cover_[i]));
    return out;
}

void Canvas::ClearCoverage() { std::fill(cover_.begin(), cover_.end(), 0.0); }

bool InsideRoundRect(double px, double py, double x, double y, double w, double h, double radius) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    // Clamping into the rectangle shrunk by the radius finds the nearest corner centre, or the
    // point itself away from the corners (distance 0). std::clamp needs the radius at most half
    // the width and the height.
    const double cx = std::clamp(px, x + radius, x + w - radius);
    const double cy = std::clamp(py, y + radius, y + h - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

bool InsidePolygon(double px, double py, const std::vector<std::pair<double, double>>& points) {
    bool inside = false;
    // Even-odd crossing test over the edges j to i, j starting at the last point so the polygon
    // closes. The straddle test runs first and also ensures yi differs from yj, so the division
    // never sees zero.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

double SegmentDistance(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    // t is the projection onto the segment clamped to its ends; a zero-length segment measures to
    // its one point. E.g. segment (0,0)-(10,0) and point (15,3): t 1.5 becomes 1, distance
    // hypot(5, 3).
    const double t = length2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

}  // namespace assetgen
