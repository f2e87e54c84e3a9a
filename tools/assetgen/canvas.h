#pragma once
// The drawing surface of the layout pictures: a colour picture and the
// coverage of what was drawn (for the masks), both as exact fractions until
// they become 8-bit. Shapes are anti-aliased by 4 x 4 samples a pixel.
#include <functional>
#include <vector>

#include "tools/assetgen/colour.h"
#include "tools/assetgen/drawn_text.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height, Rgb ground);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints colour c at pixel (x, y) with weight a (0..1) and adds the
    // weight to the coverage there. Points outside are ignored.
    void Blend(int x, int y, Rgb c, double a);

    // inside(x, y) in pixel units: the point (x, y) lies in the shape; the
    // pixel (i, j) spans [i, i + 1) x [j, j + 1).
    // Only pixels of the box [x0, x1) x [y0, y1) are tested.
    using Inside = std::function<bool(double, double)>;
    void FillShape(const Inside& inside, Rgb c, double alpha = 1.0, int x0 = 0, int y0 = 0, int x1 = 1 << 30,
                   int y1 = 1 << 30);

    // Sharp-edged pixel rectangles and one-pixel lines, the crisp rules of the layout.
    void FillRect(int x, int y, int w, int h, Rgb c, double alpha = 1.0);
    void HLine(int x, int y, int w, Rgb c, double alpha = 1.0) { FillRect(x, y, w, 1, c, alpha); }
    void VLine(int x, int y, int h, Rgb c, double alpha = 1.0) { FillRect(x, y, 1, h, c, alpha); }
    void Frame(int x, int y, int w, int h, Rgb c, double alpha = 1.0);

    void FillCircle(double cx, double cy, double r, Rgb c, double alpha = 1.0);
    void FillRing(double cx, double cy, double inner, double outer, Rgb c, double alpha = 1.0);
    void FillRoundRect(double x, double y, double w, double h, double radius, Rgb c, double alpha = 1.0);
    // A straight stroke of the given width with round ends.
    void Line(double x1, double y1, double x2, double y2, double width, Rgb c, double alpha = 1.0);
    void FillPolygon(const std::vector<std::pair<double, double>>& points, Rgb c, double alpha = 1.0);

    // A vertical gradient from top to bottom over the rectangle.
    void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);

    Raster Picture() const;
    // For a picture shown through its mask: the colour of what was drawn,
    // not yet mixed with any ground, so that the mask's edges show it at
    // their coverage once only. The canvas must have been made with a black
    // ground (then each pixel holds colour times coverage).
    Raster StraightPicture() const;
    // The mask of the layout: black where the picture shows (full coverage),
    // white where it does not.
    Raster Mask() const;
    // The coverage as a watermark picture: black where drawn.
    Raster Ink() const { return Mask(); }
    double CoverageAt(int x, int y) const { return cover_[static_cast<size_t>(y) * width_ + x]; }
    void ClearCoverage();

    // The labels set on this canvas, in drawing order (TextRenderer notes them).
    void NoteText(DrawnText text) { texts_.push_back(std::move(text)); }
    const std::vector<DrawnText>& Texts() const { return texts_; }

private:
    int width_, height_;
    std::vector<double> rgb_;
    std::vector<double> cover_;
    std::vector<DrawnText> texts_;
};

// Inside tests of the shapes above, for combining them.
bool InsideRoundRect(double px, double py, double x, double y, double w, double h, double radius);
bool InsidePolygon(double px, double py, const std::vector<std::pair<double, double>>& points);
double SegmentDistance(double px, double py, double x1, double y1, double x2, double y2);

}  // namespace assetgen
