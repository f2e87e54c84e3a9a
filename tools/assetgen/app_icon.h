#pragma once
// The program's icon: a house with a red roof, drawn as a few flat
// polygons on a 16-unit grid so that it reads at 16 pixels. Each size is
// drawn on its own (corners snapped to whole pixels, then supersampled),
// and the scalable version is the same polygons as SVG.
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/colour.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

constexpr int kIconGrid = 16;

struct IconShape {
    std::vector<std::pair<double, double>> points;  // grid units, y down
    Rgb colour;
};

// In painting order: a later shape covers an earlier one.
std::vector<IconShape> AppIconShapes();

// The sizes of the icon theme's fixed-size folders.
std::vector<int> AppIconSizes();

// size x size RGBA with straight alpha, transparent around the mark.
Raster DrawAppIcon(int size);

// The same mark as an SVG document.
std::string AppIconSvg();

}  // namespace assetgen
