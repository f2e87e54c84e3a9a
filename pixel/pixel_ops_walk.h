#pragma once
// How the pixel operations walk a clipped area: each bitmap taking part is a
// plane, the first byte of the area's lowest memory row plus the bytes to add
// after each row's span to reach the next row. Rows are visited bottom-up in
// memory order, as the blend library walks them.
#include <cstdint>
#include <type_traits>

#include "pixel/bitmap.h"

template <class Byte, int kBytesPerPixel>
struct TiPlane {
    static constexpr int kStep = kBytesPerPixel;
    Byte* first;
    int32_t skip;

    // The same rows, starting `pixels` pixels further right.
    TiPlane From(int32_t pixels) const { return {first + pixels * kBytesPerPixel, skip + pixels * kBytesPerPixel}; }
    // The skip for a walk that leaves out the last `pixels` pixels of each row.
    int32_t SkipLeaving(int32_t pixels) const { return skip + pixels * kBytesPerPixel; }
};

using TiPixelPlane = TiPlane<uint8_t, 3>;
using TiSourcePlane = TiPlane<const uint8_t, 3>;
using TiMaskPlane = TiPlane<const uint8_t, 1>;

// The plane of rectangle r (top-down, already clipped) of a bitmap.
template <int kBytesPerPixel, class Bitmap>
auto PlaneOf(Bitmap& bitmap, TiRect r) {
    using Byte = std::remove_pointer_t<decltype(bitmap.Bits())>;
    bitmap.FlipRect(r);
    return TiPlane<Byte, kBytesPerPixel>{bitmap.Row(r.Y) + r.X * kBytesPerPixel,
                                         bitmap.RowSize() - r.Width * kBytesPerPixel};
}

// Calls op with the current pixel of every plane, for width x rows pixels.
template <class Op, class... Planes>
void WalkPixels(int32_t width, int32_t rows, Op op, Planes... planes) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t x = 0; x < width; ++x) {
            op(planes.first...);
            ((planes.first += Planes::kStep), ...);
        }
        ((planes.first += planes.skip), ...);
    }
}
