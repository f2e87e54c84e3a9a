#pragma once
// A small pixel-art rasteriser for the cursors: shapes are filled where a
// pixel's centre lies inside them, the silhouette of all shapes gets a
// one-pixel black outline (so shapes one pixel apart read as separate
// fingers) and a soft shadow, and ink strokes add details on top.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/colour.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

struct Point {
    double x, y;
};

class CursorDrawing {
public:
    static constexpr int kSize = 32;

    // Filled shapes, in painting order (a later fill covers an earlier one).
    void Capsule(Point a, Point b, double radius, Rgb fill);
    void Disc(Point centre, double radius, Rgb fill);
    void Polygon(std::vector<Point> points, Rgb fill);
    // Takes the pixels inside the disc out of the silhouette again.
    void Hole(Point centre, double radius);
    // A one-pixel line drawn after the outline, inside the silhouette.
    void Ink(Point a, Point b, Rgb colour = {0, 0, 0});

    // 32 x 32 RGBA with straight alpha.
    Raster Render() const;

private:
    struct Shape {
        enum Kind { kCapsule, kDisc, kPolygon, kHole } kind;
        std::vector<Point> points;
        double radius = 0;
        Rgb fill;
        bool Contains(double x, double y) const;
    };
    struct Stroke {
        Point a, b;
        Rgb colour;
    };
    std::vector<Shape> shapes_;
    std::vector<Stroke> strokes_;
};

struct CursorPicture {
    std::string name;  // the resource name, e.g. "HANDOPENED"
    int hotX, hotY;
    Raster picture;
};

// The ten cursors of the program, in the order of their numbers 1111..1120.
std::vector<CursorPicture> DrawCursors();

}  // namespace assetgen
