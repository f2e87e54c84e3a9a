#include "tools/assetgen/app_icon.h"

#include <cmath>
#include <cstdio>

#include "platform/exception.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/coverage.h"

namespace assetgen {

namespace {

// Colours of the house style: the accent red, a warm grey and the lightest
// warm grey for the openings, so the mark reads on light and dark panels.
constexpr Rgb kRoof{0xBF, 0x0A, 0x10};
constexpr Rgb kWall{0x6E, 0x6B, 0x63};
constexpr Rgb kOpening{0xF4, 0xF3, 0xEF};

IconShape Box(double x0, double y0, double x1, double y1, Rgb colour) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour};
}

// Samples a pixel per axis: enough for smooth slopes at every size.
constexpr int kSamples = 8;

}  // namespace

std::vector<IconShape> AppIconShapes() {
    // Whole grid units only, with the outer row and column left empty: at 16
    // pixels every edge but the roof's slopes falls on a pixel edge.
    return {
        Box(11, 2, 13, 7, kWall),                // chimney, its foot under the roof
        {{{8, 1}, {15, 8}, {1, 8}}, kRoof},      // gable roof with eaves past the walls
        Box(3, 8, 13, 15, kWall),                // walls
        Box(5, 10, 7, 15, kOpening),             // door
        Box(9, 10, 11, 12, kOpening),            // window
    };
}

std::vector<int> AppIconSizes() { return {16, 24, 32, 48, 64, 128, 256, 512}; }

Raster DrawAppIcon(int size) {
    if (size < kIconGrid) throw platform::Exception("The icon needs at least 16 pixels");
    // Corners snapped to whole pixels of this size keep the straight edges sharp.
    std::vector<IconShape> shapes = AppIconShapes();
    for (IconShape& shape : shapes)
        for (auto& [x, y] : shape.points) {
            x = std::round(x * size / kIconGrid);
            y = std::round(y * size / kIconGrid);
        }
    Raster out(size, size, 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int covered = 0, r = 0, g = 0, b = 0;
            ForEachSample(px, py, kSamples, [&](double x, double y) {
                for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
                    if (InsidePolygon(x, y, shape->points)) {
                        ++covered;
                        r += shape->colour.r, g += shape->colour.g, b += shape->colour.b;
                        break;
                    }
            });
            uint8_t* pixel = out.Row(py) + px * 4;
            if (covered == 0) continue;
            pixel[0] = static_cast<uint8_t>((r + covered / 2) / covered);
            pixel[1] = static_cast<uint8_t>((g + covered / 2) / covered);
            pixel[2] = static_cast<uint8_t>((b + covered / 2) / covered);
            pixel[3] = static_cast<uint8_t>((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    return out;
}

std::string AppIconSvg() {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kIconGrid) +
                      "\" height=\"" + std::to_string(kIconGrid) + "\" viewBox=\"0 0 " + std::to_string(kIconGrid) +
                      " " + std::to_string(kIconGrid) + "\">\n";
    for (const IconShape& shape : AppIconShapes()) {
        svg += "  <polygon fill=\"" + ColourText(shape.colour) + "\" points=\"";
        for (size_t i = 0; i < shape.points.size(); ++i) {
            char point[48];
            std::snprintf(point, sizeof point, "%s%g,%g", i ? " " : "", shape.points[i].first, shape.points[i].second);
            svg += point;
        }
        svg += "\"/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace assetgen
