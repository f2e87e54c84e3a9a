// DrawChrome: the recolouring paint of the chrome control (see
// pixel/pixel_chrome.h for the arithmetic).
#include <vector>

#include "pixel/bitmap.h"
#include "pixel/pixel_chrome.h"

void TiBitmap24::DrawChrome(const TiBitmap24& src, const TiBitmap8& masks, int x, int y,
                            std::span<const TColor> colors) {
    DrawChrome(src, masks, src.Bounds(), x, y, colors);
}

void TiBitmap24::DrawChrome(const TiBitmap24& src, const TiBitmap8& masks, TiRect srcRect, int x, int y,
                            std::span<const TColor> colors) {
    if (IsEmpty() || src.IsEmpty() || masks.IsEmpty()) return;
    const int32_t channels = masks.Height() / src.Height();
    int32_t dstX = x, dstY = y;
    ClipCopy(src, srcRect, dstX, dstY, *this);
    ClipCopy(masks, srcRect, dstX, dstY, *this);
    if (srcRect.IsEmpty()) return;

    // A channel without a colour in the list is white.
    std::vector<TiBGR> colours(static_cast<size_t>(channels), TiBGR{255, 255, 255});
    for (int32_t i = 0; i < channels && static_cast<size_t>(i) < colors.size(); ++i) colours[i] = ColorToBGR(colors[i]);

    // Rows are walked in memory order from the area's lowest row. Channel
    // i's strip lies i x picture height rows further down the (top-down)
    // mask image, that is that many memory rows lower.
    const int32_t bottom = srcRect.Y + srcRect.Height - 1;  // top-down row of the lowest memory row
    TiChromeArea area;
    area.picture = src.PixelAddress(srcRect.X, bottom);
    area.pictureStride = src.RowSize();
    area.masks = masks.PixelAddress(srcRect.X, bottom);
    area.maskStride = masks.RowSize();
    area.channelStride = -static_cast<ptrdiff_t>(src.Height()) * masks.RowSize();
    area.target = PixelAddress(dstX, dstY + srcRect.Height - 1);
    area.targetStride = RowSize();
    area.width = srcRect.Width;
    area.rows = srcRect.Height;
    area.colours = colours.data();
    area.channels = channels;
    ChromeBest(area);
}
