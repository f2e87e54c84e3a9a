/*
 * Copies a 24-bit bitmap pixel by pixel into a three-channel raster of the same size.
 */
#include "tools/assetgen/bitmap_raster.h"

namespace assetgen {

Raster ToRaster(const TiBitmap24& bitmap) {
    Raster r(bitmap.Width(), bitmap.Height(), 3);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* p = bitmap.PixelAddress(x, y);
            uint8_t* q = r.Row(y) + x * 3;
            // Reverses the byte order of each pixel.
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
    return r;
}

}  // namespace assetgen
