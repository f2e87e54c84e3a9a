/*
 * Puts text coverage into 24-bit and 8-bit bitmaps: each public function hands WalkCoverage a
 * per-pixel plot. WalkCoverage cuts the image's rectangle at the clip and at the bitmap bounds,
 * then calls that plot with each pixel's coverage. The 24-bit plot blends the colour into each
 * channel with BlendCoverage; the 8-bit plot applies InkCoverage to the single byte. A null pixel
 * pointer from FillCoverage means full coverage, while DrawCoverage draws nothing for one.
 */
#include "pixel/text_coverage.h"

namespace platform {

namespace {

// Calls plot(pixel, coverage) for every pixel of the image at (x, y) that
// lies inside clip; image == nullptr means full coverage over the size.
template <class Plot>
void WalkCoverage(TiBitmapAbstract& target, const uint8_t* pixels, int32_t pitch, int32_t width, int32_t rows,
                  int32_t x, int32_t y, const TiRect& clip, Plot plot) {
    if (target.IsEmpty()) return;
    const TiRect area = RectIntersection(RectIntersection(MakeRect(x, y, width, rows), clip), target.Bounds());
    if (area.IsEmpty()) return;
    const int bytes = target.BytesPerPixel();
    for (int32_t row = area.Y; row < area.Bottom(); ++row) {
        uint8_t* dst = target.PixelAddress(area.X, row);
        // The source starts row - y rows and area.X - x columns into the image, stepping by pitch;
        // an image at (10, 20) clipped from column 12 reads row 21 at pixels + pitch + 2.
        const uint8_t* src = pixels ? pixels + static_cast<ptrdiff_t>(row - y) * pitch + (area.X - x) : nullptr;
        for (int32_t col = 0; col < area.Width; ++col, dst += bytes) {
            const uint8_t a = src ? src[col] : 255;
            // Zero coverage leaves the pixel unchanged under both plots, so it is skipped.
            if (a != 0) plot(dst, a);
        }
    }
}

// Byte 0 is blue and byte 2 red, the order the bitmap stores.
auto BlendInto(TiBGR color) {
    return [color](uint8_t* p, uint8_t a) {
        p[0] = BlendCoverage(p[0], color.Blue, a);
        p[1] = BlendCoverage(p[1], color.Green, a);
        p[2] = BlendCoverage(p[2], color.Red, a);
    };
}

auto InkInto() {
    return [](uint8_t* p, uint8_t a) { *p = InkCoverage(*p, a); };
}

}  // namespace

void DrawCoverage(TiBitmap24& target, const CoverageImage& image, int32_t x, int32_t y, TiBGR color,
                  const TiRect& clip) {
    // An image without pixels draws nothing; only FillCoverage uses null to mean full coverage.
    if (!image.pixels) return;
    WalkCoverage(target, image.pixels, image.pitch, image.width, image.rows, x, y, clip, BlendInto(color));
}

void DrawCoverage(TiBitmap8& target, const CoverageImage& image, int32_t x, int32_t y, const TiRect& clip) {
    if (!image.pixels) return;
    WalkCoverage(target, image.pixels, image.pitch, image.width, image.rows, x, y, clip, InkInto());
}

void FillCoverage(TiBitmap24& target, const TiRect& r, TiBGR color, const TiRect& clip) {
    WalkCoverage(target, nullptr, 0, r.Width, r.Height, r.X, r.Y, clip, BlendInto(color));
}

void FillCoverage(TiBitmap8& target, const TiRect& r, const TiRect& clip) {
    WalkCoverage(target, nullptr, 0, r.Width, r.Height, r.X, r.Y, clip, InkInto());
}

}  // namespace platform
