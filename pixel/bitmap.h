#pragma once
// Off-screen bitmaps. TiBitmap24 holds colour pictures and composed pages
// (3 bytes per pixel: blue, green, red), TiBitmap8 masks and grey pictures
// (1 byte per pixel). Memory layout is the platform's bottom-up
// device-independent bitmap: memory row 0 is the bottom row of the picture,
// every row starts on a 4-byte boundary. Coordinates given to operations are
// top-down; FlipRect / FlipY turn them into memory rows.
//
// A "device-backed" bitmap is one the window layer presents, draws text into
// or copies the screen into. Here its pixels are plain memory like any other
// bitmap's; the flag only tells the window layer which bitmaps it must serve.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pixel/pixel_memory.h"
#include "platform/color.h"
#include "platform/rect.h"

namespace platform {
class Stream;
class TFont;
}
class TiLoader;
class TiBitmap24;

class TiBitmapAbstract {
public:
    TiBitmapAbstract() = default;
    virtual ~TiBitmapAbstract() = default;
    TiBitmapAbstract(const TiBitmapAbstract&) = delete;
    TiBitmapAbstract& operator=(const TiBitmapAbstract&) = delete;

    virtual int BytesPerPixel() const = 0;
    // Bytes per row: the row's pixel bytes rounded up to a multiple of 4.
    int32_t GetRowSize() const { return RowSizeFor(width_); }
    // Padding bytes at the end of a row: Width mod 4 for 24 bits,
    // RowSize - Width for 8 bits; both are RowSize minus the pixel bytes.
    int32_t GetRowPadding() const { return GetRowSize() - width_ * BytesPerPixel(); }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t RowSize() const { return row_size_; }
    int32_t RowPadding() const { return row_padding_; }
    int32_t ImageSize() const { return row_size_ * height_; }
    uint8_t* Bits() { return bits_.get(); }
    const uint8_t* Bits() const { return bits_.get(); }
    // Start of a row in memory order (row 0 is the bottom row of the picture).
    uint8_t* Row(int32_t memoryRow) { return bits_.get() + static_cast<ptrdiff_t>(memoryRow) * row_size_; }
    const uint8_t* Row(int32_t memoryRow) const { return bits_.get() + static_cast<ptrdiff_t>(memoryRow) * row_size_; }
    // Address of pixel (x, y), y counted from the top; not checked.
    uint8_t* PixelAddress(int32_t x, int32_t y) { return Row(height_ - 1 - y) + x * BytesPerPixel(); }
    const uint8_t* PixelAddress(int32_t x, int32_t y) const { return Row(height_ - 1 - y) + x * BytesPerPixel(); }

    const TiRect& Bounds() const { return bounds_; }
    const TiRect& ClipRect() const { return clip_rect_; }
    // Nothing on an empty bitmap; else ClipRect = r intersected with Bounds.
    void SetClipRect(const TiRect& r);

    // Set by the owner between creation and the first SetSize.
    bool DeviceBacked() const { return device_backed_; }
    void SetDeviceBacked(bool deviceBacked) { device_backed_ = deviceBacked; }

    // The same size keeps pixels and ClipRect; any other size discards the
    // pixels (new memory is not cleared) and resets ClipRect to Bounds. A size
    // of zero or less leaves the bitmap empty.
    void SetSize(int32_t width, int32_t height);
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    // Releases the pixel memory; the bitmap becomes empty.
    void Clear();

    // Clipping. Each clips r and reports in dx, dy how far its top-left
    // corner moved.
    void ClipToBounds(TiRect& r, int32_t& dx, int32_t& dy) const;
    void ClipToBounds(TiRect& r) const;
    void ClipToClipRect(TiRect& r, int32_t& dx, int32_t& dy) const;
    void ClipToClipRect(TiRect& r) const;
    // Prepares a copy of srcRect of src to (dstX, dstY) of dst: srcRect is
    // clipped to src's Bounds and to dst's ClipRect, and the destination
    // point moves with it. Nothing is to be drawn when srcRect ends empty.
    static void ClipCopy(const TiBitmapAbstract& src, TiRect& srcRect, int32_t& dstX, int32_t& dstY,
                         const TiBitmapAbstract& dst);
    // The same for a source and a mask drawn together: maskRect names the mask
    // pixels that go with srcRect's top-left corner. Both rectangles end as
    // (0, 0, 0, 0) when nothing is to be drawn.
    static void ClipCopyMasked(const TiBitmapAbstract& src, TiRect& srcRect, TiRect& maskRect,
                               const TiBitmapAbstract& dst, int32_t& dstX, int32_t& dstY,
                               const TiBitmapAbstract& mask);
    // Top-down rectangle to memory rows: r.Y = Height - r.Y - r.Height;
    // (0, 0, 0, 0) on an empty bitmap.
    void FlipRect(TiRect& r) const;
    // y = Height - y - 1; 0 on an empty bitmap.
    void FlipY(int32_t& y) const;

    // Decode a picture into this bitmap at its own depth. The name's
    // extension (".png", ".jpg"/".jpeg") chooses the decoder. A file that
    // cannot be opened, an asset the loader does not have and an empty
    // stream leave the bitmap unchanged; decoding errors raise
    // TiDecodeError and leave it unchanged too.
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(platform::Stream& stream, const std::string& name);
    void LoadFromLoader(TiLoader& loader, const std::string& name);
    // The decoding step of the three above, on bytes already in memory.
    // maxSide: pictures declaring a larger side are refused before any
    // pixel memory is allocated.
    void LoadFromBytes(std::span<const uint8_t> bytes, const std::string& name, int32_t maxSide);

    // What needs a platform surface lives beside the window layer:
    // DrawToDC / DrawRectToDC / CaptureScreen in pixel/device_drawing.h,
    // formatted text drawing and measuring in platform/text_draw.h.

protected:
    // The byte copy behind CopyRect of both depths (dst has the same depth).
    void CopyRows(TiRect srcRect, int32_t dstX, int32_t dstY, TiBitmapAbstract& dst) const;
    int32_t RowSizeFor(int32_t width) const {
        return static_cast<int32_t>((static_cast<int64_t>(width) * BytesPerPixel() * 8 + 31) / 32 * 4);
    }
    // Takes over the pixels of other (same depth); other becomes empty.
    void TakePixels(TiBitmapAbstract& other);

private:
    int32_t row_padding_ = 0;
    int32_t row_size_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::unique_ptr<uint8_t[], PixelsDelete> bits_;
    bool device_backed_ = false;
    TiRect bounds_{};
    TiRect clip_rect_{};
};

class TiBitmap8 : public TiBitmapAbstract {
public:
    int BytesPerPixel() const override { return 1; }

    // Copies srcRect to (dstX, dstY) of dst, clipped as ClipCopy does.
    void CopyRect(TiRect srcRect, int32_t dstX, int32_t dstY, TiBitmap8& dst) const;
    // Draws the grey levels into dst: source value g becomes (g, g, g).
    void DrawGray(TiBitmap24& dst, TiRect srcRect, int32_t dstX, int32_t dstY) const;
    void DrawGray(TiBitmap24& dst, int32_t dstX, int32_t dstY) const;
    // v becomes 255 - v inside ClipRect.
    void InvertAll();
    // Every byte of the pixel memory, padding included, becomes v.
    void FillValue(uint8_t v);
    // The value at (x, y); 0 outside the bitmap.
    uint8_t GetPixel(int32_t x, int32_t y) const;
    // The 3x3 sum around (x, y): centre weight 8, neighbours 1, points
    // outside the bitmap count nothing. 0..4080.
    int32_t SumNeighbourhood(int32_t x, int32_t y) const;
    // Box-average reduction of src by the factor f; nothing unless src is
    // exactly f times this bitmap's size in both directions.
    void ShrinkFrom(const TiBitmap8& src, uint8_t f);
};

class TiBitmap24 : public TiBitmapAbstract {
public:
    int BytesPerPixel() const override { return 3; }

    // Copies srcRect to (dstX, dstY) of dst, clipped as ClipCopy does.
    void CopyRect(TiRect srcRect, int32_t dstX, int32_t dstY, TiBitmap24& dst) const;
    // CopyRect of the whole bitmap.
    void CopyTo(TiBitmap24& dst, int32_t x, int32_t y) const;
    // dst becomes an exact copy: size, pixels, Bounds and ClipRect. Nothing
    // when this bitmap is empty.
    void CloneTo(TiBitmap24& dst) const;
    // Fills r inside ClipRect with the colour.
    void FillRect(TiRect r, TColor color);
    // Inverts the pixels of the line from (x1, y1) towards (x2, y2), the end
    // point excluded (the convention of pen lines), inside ClipRect. Like
    // every drawing that needs a platform surface, only on a device-backed
    // bitmap.
    void DrawInvertedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // One line of text as it is (no prefixes, no line breaks) with its
    // cell's top-left corner at (x, y), in the font's colour over a
    // transparent background, inside ClipRect. Only on a device-backed
    // bitmap, like the line above.
    void DrawText(int32_t x, int32_t y, const platform::TFont& font, std::string_view text);

    // --- Pixel operations (pixel/pixel_ops.cpp) ---
    void FillAlpha(TColor color, uint8_t weight);
    void FillAlpha(TColor color, uint8_t weight, TiRect r);
    void DrawAlpha(const TiBitmap24& src, uint8_t weight, int x, int y);
    void DrawAlpha(const TiBitmap24& src, uint8_t weight, TiRect srcRect, int x, int y);
    void DrawMasked(const TiBitmap24& src, const TiBitmap8& mask, TiRect srcRect, TiRect maskRect, int x, int y);
    void DrawMaskedAlpha(const TiBitmap24& src, const TiBitmap8& mask, TiRect srcRect, TiRect maskRect, int x, int y,
                         int offset);
    void DrawWatermark(const TiBitmap8& mask, TColor color, int x, int y);
    void DrawWatermark(const TiBitmap8& mask, TColor color, TiRect maskRect, int x, int y);
    void DrawTinted(const TiBitmap8& src, TColor color, int x, int y);
    void DrawTinted(const TiBitmap8& src, TColor color, TiRect srcRect, int x, int y);
    void DrawChrome(const TiBitmap24& src, const TiBitmap8& masks, int x, int y, std::span<const TColor> colors);
    void DrawChrome(const TiBitmap24& src, const TiBitmap8& masks, TiRect srcRect, int x, int y,
                    std::span<const TColor> colors);
    void DrawKeyed(const TiBitmap24& src, TColor key, int x, int y);
    void DrawKeyed(const TiBitmap24& src, TColor key, TiRect srcRect, int x, int y);
    void AddColor(int red, int green, int blue);
    void AddColor(int red, int green, int blue, TiRect r);
    void Invert();
    void Invert(TiRect r);
    void Grayscale();
    void Grayscale(TiRect r);
    void Saturate(int level);
    void Saturate(int level, TiRect r);
    void Contrast(int red, int green, int blue);
    void Contrast(int red, int green, int blue, TiRect r);
    void Lightness(int red, int green, int blue);
    void Lightness(int red, int green, int blue, TiRect r);
    void ApplyTables(const uint8_t* red, const uint8_t* green, const uint8_t* blue, TiRect r);
    // --- end of pixel operations ---
};
