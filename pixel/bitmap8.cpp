// TiBitmap8: masks and grey pictures, one byte per pixel.
#include <cstring>

#include "pixel/bitmap.h"

void TiBitmap8::CopyRect(TiRect srcRect, int32_t dstX, int32_t dstY, TiBitmap8& dst) const {
    CopyRows(srcRect, dstX, dstY, dst);
}

void TiBitmap8::DrawGray(TiBitmap24& dst, TiRect srcRect, int32_t dstX, int32_t dstY) const {
    if (IsEmpty() || dst.IsEmpty()) return;
    // This follows CopyRows, but each grey byte is written to all three channels of the 24-bit
    // destination.
    ClipCopy(*this, srcRect, dstX, dstY, dst);
    if (srcRect.IsEmpty()) return;
    TiRect dstRect{dstX, dstY, srcRect.Width, srcRect.Height};
    FlipRect(srcRect);
    dst.FlipRect(dstRect);
    for (int32_t i = 0; i < srcRect.Height; ++i) {
        const uint8_t* s = Row(srcRect.Y + i) + srcRect.X;
        uint8_t* d = dst.Row(dstRect.Y + i) + dstRect.X * 3;
        for (int32_t x = 0; x < srcRect.Width; ++x, d += 3) d[0] = d[1] = d[2] = s[x];
    }
}

void TiBitmap8::DrawGray(TiBitmap24& dst, int32_t dstX, int32_t dstY) const {
    DrawGray(dst, Bounds(), dstX, dstY);
}

void TiBitmap8::InvertAll() {
    if (IsEmpty()) return;
    // Only ClipRect is inverted, not the whole bitmap. ClipRect lies inside Bounds, so every row
    // touched exists.
    TiRect r = ClipRect();
    FlipRect(r);
    for (int32_t i = 0; i < r.Height; ++i) {
        uint8_t* p = Row(r.Y + i) + r.X;
        for (int32_t x = 0; x < r.Width; ++x) p[x] = static_cast<uint8_t>(255 - p[x]);
    }
}

void TiBitmap8::FillValue(uint8_t v) {
    if (IsEmpty()) return;
    // ImageSize counts the padding bytes too, so they are set to v as well.
    std::memset(Bits(), v, static_cast<size_t>(ImageSize()));
}

uint8_t TiBitmap8::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return *PixelAddress(x, y);
}

int32_t TiBitmap8::SumNeighbourhood(int32_t x, int32_t y) const {
    int32_t sum = 0;
    for (int32_t ny = y - 1; ny <= y + 1; ++ny)
        for (int32_t nx = x - 1; nx <= x + 1; ++nx) sum += GetPixel(nx, ny) * (nx == x && ny == y ? 8 : 1);
    return sum;
}

void TiBitmap8::ShrinkFrom(const TiBitmap8& src, uint8_t f) {
    // f = 0 with an empty source would satisfy the size test and divide by
    // zero; there is nothing to average then.
    if (f == 0 || IsEmpty()) return;
    if (src.Width() != f * Width() || src.Height() != f * Height()) return;
    const int32_t area = f * f;
    // Row takes memory rows, but both bitmaps are bottom-up and the heights differ by exactly f,
    // so memory row i covers source memory rows f * i to f * i + f - 1 of the same picture area.
    for (int32_t i = 0; i < Height(); ++i) {
        uint8_t* d = Row(i);
        for (int32_t j = 0; j < Width(); ++j) {
            int32_t sum = 0;
            for (int32_t si = 0; si < f; ++si) {
                const uint8_t* s = src.Row(f * i + si) + f * j;
                for (int32_t sj = 0; sj < f; ++sj) sum += s[sj];
            }
            // The average truncates: for f = 2, source values 1, 2, 3 and 4 give 10 / 4 = 2.
            d[j] = static_cast<uint8_t>(sum / area);
        }
    }
}
