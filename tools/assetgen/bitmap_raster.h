#pragma once
// The program's 24-bit pictures as the generator's rasters: the program keeps
// blue, green, red in each pixel, the generator red, green, blue.
#include "pixel/bitmap.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

Raster ToRaster(const TiBitmap24& bitmap);

}  // namespace assetgen
