// TiBitmapAbstract: pixel memory, size and the clipping arithmetic that
// every drawing operation goes through.
#include "pixel/bitmap.h"

#include "pixel/text_draw.h"

#include <cstring>

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Clips r to frame; the clamp tests the upper bound first, so a rectangle
// entirely right of (or below) the frame collapses onto its far edge.
void ClipToFrame(TiRect& r, const TiRect& frame, int32_t& dx, int32_t& dy) {
    int32_t x1 = r.X;
    // dx and dy come only from the left and top clamps. The right and bottom edges are clamped
    // between the already clipped near edge and the frame's far edge, so the width and height
    // never go negative.
    dx = ClampShift(x1, frame.X, frame.Right());
    int32_t y1 = r.Y;
    dy = ClampShift(y1, frame.Y, frame.Bottom());
    int32_t x2 = r.Right();
    ClampShift(x2, x1, frame.Right());
    int32_t y2 = r.Bottom();
    ClampShift(y2, y1, frame.Bottom());
    r = TiRect{x1, y1, x2 - x1, y2 - y1};
}

}  // namespace

void TiBitmapAbstract::SetClipRect(const TiRect& r) {
    // An empty bitmap's ClipRect stays (0, 0, 0, 0) as Clear left it.
    if (IsEmpty()) return;
    clip_rect_ = RectIntersection(r, bounds_);
}

void TiBitmapAbstract::SetSize(int32_t width, int32_t height) {
    if (width == width_ && height == height_) return;
    // Clear comes before the size checks, so a size of zero or less, or a thrown bad_alloc, leaves
    // the bitmap empty instead of half changed.
    Clear();
    if (width <= 0 || height <= 0) return;
    // The product is taken in 64 bits so that row size times height cannot overflow. Example:
    // width 10 at 3 bytes gives (240 + 31) / 32 * 4 = 32 bytes per row, 2 of them padding.
    const int64_t imageSize = static_cast<int64_t>(RowSizeFor(width)) * height;
    // ImageSize is a 32-bit quantity; a larger picture cannot be held.
    if (static_cast<int64_t>(width) * BytesPerPixel() > std::numeric_limits<int32_t>::max() - 31 ||
        imageSize > std::numeric_limits<int32_t>::max())
        throw std::bad_alloc();
    const auto bytes = static_cast<size_t>(imageSize);
    bits_ = std::unique_ptr<uint8_t[], PixelsDelete>(AllocatePixels(bytes), PixelsDelete{bytes});
    width_ = width;
    height_ = height;
    // GetRowSize and GetRowPadding read width_, so they must come after it is set.
    row_size_ = GetRowSize();
    row_padding_ = GetRowPadding();
    bounds_ = clip_rect_ = TiRect{0, 0, width, height};
}

void TiBitmapAbstract::Clear() {
    bits_.reset();
    width_ = height_ = row_size_ = row_padding_ = 0;
    bounds_ = clip_rect_ = TiRect{};
}

void TiBitmapAbstract::TakePixels(TiBitmapAbstract& other) {
    // Clear releases this bitmap's own pixels first. device_backed_ is not moved, so each bitmap
    // keeps its own flag, and ClipRect is reset to the full bounds instead of being taken from
    // other.
    Clear();
    bits_ = std::move(other.bits_);
    width_ = other.width_;
    height_ = other.height_;
    row_size_ = other.row_size_;
    row_padding_ = other.row_padding_;
    bounds_ = clip_rect_ = TiRect{0, 0, width_, height_};
    // other.bits_ is already null after the move; Clear zeroes its sizes and rectangles so it
    // reads as empty.
    other.Clear();
}

void TiBitmapAbstract::ClipToBounds(TiRect& r, int32_t& dx, int32_t& dy) const {
    ClipToFrame(r, bounds_, dx, dy);
}

void TiBitmapAbstract::ClipToBounds(TiRect& r) const {
    int32_t dx, dy;
    ClipToFrame(r, bounds_, dx, dy);
}

void TiBitmapAbstract::ClipToClipRect(TiRect& r, int32_t& dx, int32_t& dy) const {
    ClipToFrame(r, clip_rect_, dx, dy);
}

void TiBitmapAbstract::ClipToClipRect(TiRect& r) const {
    int32_t dx, dy;
    ClipToFrame(r, clip_rect_, dx, dy);
}

// Example: srcRect (-10, 0, 50, 20) to (5, 5) is first clipped to src's bounds as (0, 0, 40, 20),
// moving the destination to (15, 5). Whatever dst's ClipRect then cuts from the left or top (ex,
// ey) is cut from the source too, and the width and height take the smaller of both clips.
void TiBitmapAbstract::ClipCopy(const TiBitmapAbstract& src, TiRect& srcRect, int32_t& dstX, int32_t& dstY,
                                const TiBitmapAbstract& dst) {
    int32_t dx, dy;
    src.ClipToBounds(srcRect, dx, dy);
    dstX += dx;
    dstY += dy;
    TiRect dstRect{dstX, dstY, srcRect.Width, srcRect.Height};
    int32_t ex, ey;
    dst.ClipToClipRect(dstRect, ex, ey);
    srcRect.X += ex;
    srcRect.Width = std::min(srcRect.Width - ex, dstRect.Width);
    srcRect.Y += ey;
    srcRect.Height = std::min(srcRect.Height - ey, dstRect.Height);
    dstX = dstRect.X;
    dstY = dstRect.Y;
}

void TiBitmapAbstract::ClipCopyMasked(const TiBitmapAbstract& src, TiRect& srcRect, TiRect& maskRect,
                                      const TiBitmapAbstract& dst, int32_t& dstX, int32_t& dstY,
                                      const TiBitmapAbstract& mask) {
    const int32_t sx = srcRect.X;
    const int32_t sy = srcRect.Y;
    // The first pass moves dstX and dstY. The mask rectangle follows the same shift.
    ClipCopy(src, srcRect, dstX, dstY, dst);
    // The mask rectangle moves with the source's top-left corner.
    maskRect.X += srcRect.X - sx;
    maskRect.Width = std::min(maskRect.Width - (srcRect.X - sx), srcRect.Width);
    maskRect.Y += srcRect.Y - sy;
    maskRect.Height = std::min(maskRect.Height - (srcRect.Y - sy), srcRect.Height);
    if (!srcRect.IsEmpty() && !maskRect.IsEmpty()) {
        const int32_t mx = maskRect.X;
        const int32_t my = maskRect.Y;
        // Clipping against the mask's own bounds can shrink the area again and move the
        // destination once more. srcRect is moved by the same amount.
        ClipCopy(mask, maskRect, dstX, dstY, dst);
        srcRect.X += maskRect.X - mx;
        srcRect.Y += maskRect.Y - my;
        srcRect.Width = maskRect.Width;
        srcRect.Height = maskRect.Height;
        if (srcRect.Width > 0 && srcRect.Height > 0 && maskRect.Width > 0 && maskRect.Height > 0) return;
    }
    srcRect = TiRect{};
    maskRect = TiRect{};
}

void TiBitmapAbstract::FlipRect(TiRect& r) const {
    if (IsEmpty()) {
        r = TiRect{};
        return;
    }
    // Example: height 100 and a rectangle at Y 10 with height 20 gives memory rows 70 to 89.
    r.Y = height_ - r.Y - r.Height;
}

void TiBitmapAbstract::FlipY(int32_t& y) const {
    // Example: height 100 maps y 0 to memory row 99.
    y = IsEmpty() ? 0 : height_ - y - 1;
}

void TiBitmapAbstract::CopyRows(TiRect srcRect, int32_t dstX, int32_t dstY, TiBitmapAbstract& dst) const {
    if (IsEmpty() || dst.IsEmpty()) return;
    // Clipping must come before flipping, because ClipCopy works in top-down coordinates while Row
    // takes memory rows.
    ClipCopy(*this, srcRect, dstX, dstY, dst);
    if (srcRect.IsEmpty()) return;
    TiRect dstRect{dstX, dstY, srcRect.Width, srcRect.Height};
    FlipRect(srcRect);
    dst.FlipRect(dstRect);
    const int32_t bpp = BytesPerPixel();
    // Rows go bottom-up in memory order; memmove keeps a copy within one
    // bitmap sound when source and destination overlap inside a row.
    for (int32_t i = 0; i < srcRect.Height; ++i)
        std::memmove(dst.Row(dstRect.Y + i) + dstRect.X * bpp, Row(srcRect.Y + i) + srcRect.X * bpp,
                     static_cast<size_t>(srcRect.Width) * bpp);
}

void TiBitmap24::DrawText(int32_t x, int32_t y, const platform::TFont& font, std::string_view text) {
    // Text goes where the window layer draws, as with DrawInvertedLine.
    if (IsEmpty() || !DeviceBacked()) return;
    platform::TextOut(*this, x, y, font, text);
}
