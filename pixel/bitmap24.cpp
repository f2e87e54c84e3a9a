// TiBitmap24: colour pictures and composed pages, bytes blue, green, red.
#include <cstdlib>
#include <cstring>

#include "pixel/bitmap.h"

namespace {

// 48 bytes hold a whole number of pixels (16) and of 16-byte vectors (3).
// The three vectors stay in registers and are stored twice per round.
constexpr size_t kPatternBytes = 48;
using Vector16 = uint8_t __attribute__((vector_size(16)));

void FillWithPattern(uint8_t* d, size_t bytes, const uint8_t (&pattern)[kPatternBytes]) {
    Vector16 a, b, c;
    std::memcpy(&a, pattern, 16);
    std::memcpy(&b, pattern + 16, 16);
    std::memcpy(&c, pattern + 32, 16);
    for (; bytes >= 2 * kPatternBytes; d += 2 * kPatternBytes, bytes -= 2 * kPatternBytes) {
        std::memcpy(d, &a, 16);
        std::memcpy(d + 16, &b, 16);
        std::memcpy(d + 32, &c, 16);
        std::memcpy(d + 48, &a, 16);
        std::memcpy(d + 64, &b, 16);
        std::memcpy(d + 80, &c, 16);
    }
    if (bytes >= kPatternBytes) {
        std::memcpy(d, &a, 16);
        std::memcpy(d + 16, &b, 16);
        std::memcpy(d + 32, &c, 16);
        d += kPatternBytes;
        bytes -= kPatternBytes;
    }
    std::memcpy(d, pattern, bytes);
}

}  // namespace

void TiBitmap24::CopyRect(TiRect srcRect, int32_t dstX, int32_t dstY, TiBitmap24& dst) const {
    CopyRows(srcRect, dstX, dstY, dst);
}

void TiBitmap24::CopyTo(TiBitmap24& dst, int32_t x, int32_t y) const {
    CopyRect(Bounds(), x, y, dst);
}

void TiBitmap24::CloneTo(TiBitmap24& dst) const {
    if (IsEmpty() || &dst == this) return;
    dst.SetSize(Width(), Height());
    std::memcpy(dst.Bits(), Bits(), static_cast<size_t>(ImageSize()));
    dst.SetClipRect(ClipRect());
}

void TiBitmap24::FillRect(TiRect r, TColor color) {
    if (IsEmpty()) return;
    ClipToClipRect(r);
    FlipRect(r);
    if (r.IsEmpty()) return;
    const TiBGR c = ColorToBGR(color);
    size_t rowBytes = static_cast<size_t>(r.Width) * 3;
    int32_t rows = r.Height;
    // Whole rows without padding lie back to back: fill them as one run.
    if (r.Width == Width() && RowPadding() == 0) {
        rowBytes *= static_cast<size_t>(rows);
        rows = 1;
    }
    if (c.Blue == c.Green && c.Green == c.Red) {
        for (int32_t i = 0; i < rows; ++i) std::memset(Row(r.Y + i) + r.X * 3, c.Blue, rowBytes);
        return;
    }
    uint8_t pattern[kPatternBytes];
    for (size_t k = 0; k < kPatternBytes; k += 3) {
        pattern[k] = c.Blue;
        pattern[k + 1] = c.Green;
        pattern[k + 2] = c.Red;
    }
    for (int32_t i = 0; i < rows; ++i) FillWithPattern(Row(r.Y + i) + r.X * 3, rowBytes, pattern);
}

void TiBitmap24::DrawInvertedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The line is drawn where a pen line would go, which needs the bitmap to
    // be one the window layer serves.
    if (IsEmpty() || !DeviceBacked()) return;
    const TiRect clip = ClipRect();
    // Bresenham's walk in 64 bits, so that no pair of 32-bit ends overflows.
    const int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1);
    const int64_t dy = -std::llabs(static_cast<int64_t>(y2) - y1);
    const int64_t sx = x1 < x2 ? 1 : -1;
    const int64_t sy = y1 < y2 ? 1 : -1;
    int64_t err = dx + dy;
    int64_t x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (x >= clip.X && x < clip.Right() && y >= clip.Y && y < clip.Bottom()) {
            uint8_t* p = PixelAddress(static_cast<int32_t>(x), static_cast<int32_t>(y));
            p[0] = static_cast<uint8_t>(~p[0]);
            p[1] = static_cast<uint8_t>(~p[1]);
            p[2] = static_cast<uint8_t>(~p[2]);
        }
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}
