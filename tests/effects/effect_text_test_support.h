#pragma once
// Shared by the text control tests: a real font at a fixed height, white
// device-backed pages to paint on, and where ink landed.
#include <algorithm>
#include <string>

#include "pixel/bitmap.h"
#include "pixel/text_draw.h"
#include "platform/font_description.h"

namespace texttest {

inline platform::TFont Sans(int32_t height = -13) {
    platform::TFont f;
    f.SetName("DejaVu Sans");
    f.SetHeight(height);
    f.SetColor(clBlack);
    return f;
}

inline int32_t TextWidth(const platform::TFont& font, const std::string& text) {
    return platform::TextExtent(font, text).Width;
}

struct Page : TiBitmap24 {
    Page(int w, int h, TColor color = clWhite) {
        SetDeviceBacked(true);
        SetSize(w, h);
        FillRect(Bounds(), color);
    }
    bool SameAs(const TiBitmap24& other) const {
        for (int y = 0; y < Height(); ++y)
            if (!std::equal(PixelAddress(0, y), PixelAddress(0, y) + Width() * 3, other.PixelAddress(0, y)))
                return false;
        return true;
    }
};

inline bool Inked(const TiBitmap24& b, int x, int y) {
    const uint8_t* p = b.PixelAddress(x, y);
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
}

// The bounding box of everything no longer white (empty when none), in
// the rows and columns of area.
inline TiRect InkBox(const TiBitmap24& b, TiRect area) {
    area = RectIntersection(area, b.Bounds());
    int x1 = area.Right(), y1 = area.Bottom(), x2 = -1, y2 = -1;
    for (int y = area.Y; y < area.Bottom(); ++y)
        for (int x = area.X; x < area.Right(); ++x)
            if (Inked(b, x, y)) x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    return x2 < 0 ? TiRect{} : MakeRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}
inline TiRect InkBox(const TiBitmap24& b) { return InkBox(b, b.Bounds()); }

}  // namespace texttest
