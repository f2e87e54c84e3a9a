// The blending operations of TiBitmap24: constant weight, mask weight,
// colour through a mask, tint and colour key. Whole 8-pixel (or 8-byte)
// groups go to the blend library when it has the routine; the rest of each
// row, or everything without the library, to the scalar loops here. The
// two round differently (library: (s x (255 - w) + d x w) >> 8; scalar:
// s + ((d - s) x w) >> 8 with a floor shift), so a drawing's pixels can
// differ by one level between the group part and the row tail.
#include <cstring>

#include "pixel/bitmap.h"
#include "pixel/blend_library.h"
#include "pixel/pixel_ops_walk.h"

namespace {

constexpr int32_t kGroupPixels = 8;

// s + floor((d - s) x w / 256): the arithmetic right shift of a possibly
// negative product rounds towards minus infinity.
inline uint8_t ScalarBlend(int d, int s, int w) { return static_cast<uint8_t>(s + (((d - s) * w) >> 8)); }

inline void BlendPixel(uint8_t* d, const uint8_t* s, int w) {
    d[0] = ScalarBlend(d[0], s[0], w);
    d[1] = ScalarBlend(d[1], s[1], w);
    d[2] = ScalarBlend(d[2], s[2], w);
}

// The three planes of a masked drawing after ClipCopyMasked.
struct MaskedArea {
    TiSourcePlane src;
    TiPixelPlane dst;
    TiMaskPlane mask;
    int32_t width;
    int32_t rows;

    MaskedArea From(int32_t pixels) const {
        return {src.From(pixels), dst.From(pixels), mask.From(pixels), width - pixels, rows};
    }
};

// Clips for a masked drawing; false when nothing is to be drawn.
bool ClipMasked(const TiBitmap24& src, const TiBitmap8& mask, TiRect& srcRect, TiRect& maskRect, int& x, int& y,
                TiBitmap24& dst) {
    if (dst.IsEmpty() || src.IsEmpty() || mask.IsEmpty()) return false;
    int32_t dstX = x, dstY = y;
    TiBitmapAbstract::ClipCopyMasked(src, srcRect, maskRect, dst, dstX, dstY, mask);
    x = dstX;
    y = dstY;
    return !srcRect.IsEmpty();
}

MaskedArea AreaOf(const TiBitmap24& src, const TiBitmap8& mask, TiRect srcRect, TiRect maskRect, int x, int y,
                  TiBitmap24& dst) {
    return {PlaneOf<3>(src, srcRect), PlaneOf<3>(dst, TiRect{x, y, srcRect.Width, srcRect.Height}),
            PlaneOf<1>(mask, maskRect), srcRect.Width, srcRect.Height};
}

template <class Op>
void ScalarMasked(const MaskedArea& a, Op op) {
    WalkPixels(a.width, a.rows, op, a.src, a.dst, a.mask);
}

// A masked drawing: group routine on the first (width div 8) groups of each
// row when present and the row has a group, scalar loop on the rest.
template <class Group, class Op>
void DispatchMasked(const MaskedArea& a, bool haveGroup, Group group, Op op) {
    if (haveGroup && a.width >= kGroupPixels) {
        const int32_t groups = a.width / kGroupPixels;
        const int32_t tail = a.width % kGroupPixels;
        group(a.src.first, a.dst.first, a.mask.first, a.src.SkipLeaving(tail), a.dst.SkipLeaving(tail),
              a.mask.SkipLeaving(tail), groups, a.rows);
        if (tail) ScalarMasked(a.From(groups * kGroupPixels), op);
    } else {
        ScalarMasked(a, op);
    }
}

void CopyArea(TiSourcePlane src, TiPixelPlane dst, int32_t width, int32_t rows) {
    for (int32_t row = 0; row < rows; ++row) {
        std::memmove(dst.first, src.first, static_cast<size_t>(width) * 3);
        src.first += width * 3 + src.skip;
        dst.first += width * 3 + dst.skip;
    }
}

// Clips for a drawing of srcRect of src to (x, y); false when nothing is
// to be drawn.
bool ClipSingle(const TiBitmapAbstract& src, TiRect& srcRect, int& x, int& y, const TiBitmap24& dst) {
    if (dst.IsEmpty() || src.IsEmpty()) return false;
    int32_t dstX = x, dstY = y;
    TiBitmapAbstract::ClipCopy(src, srcRect, dstX, dstY, dst);
    x = dstX;
    y = dstY;
    return !srcRect.IsEmpty();
}

}  // namespace

void TiBitmap24::FillAlpha(TColor color, uint8_t weight) { FillAlpha(color, weight, Bounds()); }

void TiBitmap24::FillAlpha(TColor color, uint8_t weight, TiRect r) {
    if (weight == 0) {
        FillRect(r, color);
        return;
    }
    if (weight == 255 || IsEmpty()) return;
    ClipToClipRect(r);
    if (r.IsEmpty()) return;
    // T[k] = floor(weight x k / 256) for k = d - c in -255..255.
    int16_t table[511];
    for (int k = -255; k <= 255; ++k) table[k + 255] = static_cast<int16_t>((weight * k) >> 8);
    const TiBGR c = ColorToBGR(color);
    WalkPixels(r.Width, r.Height,
               [&](uint8_t* d) {
                   d[0] = static_cast<uint8_t>(c.Blue + table[d[0] - c.Blue + 255]);
                   d[1] = static_cast<uint8_t>(c.Green + table[d[1] - c.Green + 255]);
                   d[2] = static_cast<uint8_t>(c.Red + table[d[2] - c.Red + 255]);
               },
               PlaneOf<3>(*this, r));
}

void TiBitmap24::DrawAlpha(const TiBitmap24& src, uint8_t weight, int x, int y) {
    DrawAlpha(src, weight, src.Bounds(), x, y);
}

void TiBitmap24::DrawAlpha(const TiBitmap24& src, uint8_t weight, TiRect srcRect, int x, int y) {
    if (weight == 0) {
        src.CopyRect(srcRect, x, y, *this);
        return;
    }
    if (weight == 255 || !ClipSingle(src, srcRect, x, y, *this)) return;
    const TiSourcePlane s = PlaneOf<3>(src, srcRect);
    const TiPixelPlane d = PlaneOf<3>(*this, TiRect{x, y, srcRect.Width, srcRect.Height});
    const int32_t bytes = srcRect.Width * 3;
    const int32_t rows = srcRect.Height;
    const TiBlendEntries& lib = BlendEntries();
    // Byte routines: 8-byte groups, then the plain routine on the last
    // bytes of each row (the library always has it when it has the groups).
    if (lib.AlphaSimpleMMX && lib.AlphaSimple && bytes >= 16) {
        const int32_t groupBytes = bytes / 8 * 8;
        const int32_t tail = bytes - groupBytes;
        lib.AlphaSimpleMMX(s.first, d.first, s.skip + tail, d.skip + tail, bytes / 8, rows, weight);
        if (tail)
            lib.AlphaSimple(s.first + groupBytes, d.first + groupBytes, s.skip + groupBytes, d.skip + groupBytes, tail,
                            rows, weight);
    } else if (lib.AlphaSimple) {
        lib.AlphaSimple(s.first, d.first, s.skip, d.skip, bytes, rows, weight);
    } else {
        WalkPixels(srcRect.Width, rows, [weight](const uint8_t* sp, uint8_t* dp) { BlendPixel(dp, sp, weight); }, s,
                   d);
    }
}

void TiBitmap24::DrawMasked(const TiBitmap24& src, const TiBitmap8& mask, TiRect srcRect, TiRect maskRect, int x,
                            int y) {
    if (!ClipMasked(src, mask, srcRect, maskRect, x, y, *this)) return;
    const TiAlphaMaskProc group = BlendEntries().AlphaMMX;
    DispatchMasked(AreaOf(src, mask, srcRect, maskRect, x, y, *this), group != nullptr, group,
                   [](const uint8_t* s, uint8_t* d, const uint8_t* m) {
                       if (*m != 255) BlendPixel(d, s, *m);
                   });
}

void TiBitmap24::DrawMaskedAlpha(const TiBitmap24& src, const TiBitmap8& mask, TiRect srcRect, TiRect maskRect,
                                 int x, int y, int offset) {
    if (offset == 0) {
        DrawMasked(src, mask, srcRect, maskRect, x, y);
        return;
    }
    // Offsets beyond the range -255..255 act as its ends.
    if (offset >= 255 || !ClipMasked(src, mask, srcRect, maskRect, x, y, *this)) return;
    const MaskedArea area = AreaOf(src, mask, srcRect, maskRect, x, y, *this);
    if (offset <= -255) {
        CopyArea(area.src, area.dst, area.width, area.rows);
        return;
    }
    const TiBlendEntries& lib = BlendEntries();
    if (offset > 0) {
        const uint8_t a = static_cast<uint8_t>(offset);
        const auto group = [&lib, a](const uint8_t* s, uint8_t* d, const uint8_t* m, int32_t ss, int32_t ds,
                                     int32_t ms, int32_t groups, int32_t rows) {
            lib.AlphaPlusMMX(s, d, m, ss, ds, ms, groups, rows, a);
        };
        const auto op = [a](const uint8_t* s, uint8_t* d, const uint8_t* m) {
            if (*m + a < 255) BlendPixel(d, s, *m + a);
        };
        DispatchMasked(area, lib.AlphaPlusMMX != nullptr, group, op);
    } else {
        const uint8_t b = static_cast<uint8_t>(-offset);
        const auto group = [&lib, b](const uint8_t* s, uint8_t* d, const uint8_t* m, int32_t ss, int32_t ds,
                                     int32_t ms, int32_t groups, int32_t rows) {
            lib.AlphaMinusMMX(s, d, m, ss, ds, ms, groups, rows, b);
        };
        const auto op = [b](const uint8_t* s, uint8_t* d, const uint8_t* m) {
            if (*m > b)
                BlendPixel(d, s, *m - b);
            else
                std::memcpy(d, s, 3);
        };
        DispatchMasked(area, lib.AlphaMinusMMX != nullptr, group, op);
    }
}

void TiBitmap24::DrawWatermark(const TiBitmap8& mask, TColor color, int x, int y) {
    DrawWatermark(mask, color, mask.Bounds(), x, y);
}

void TiBitmap24::DrawWatermark(const TiBitmap8& mask, TColor color, TiRect maskRect, int x, int y) {
    if (!ClipSingle(mask, maskRect, x, y, *this)) return;
    const TiMaskPlane m = PlaneOf<1>(mask, maskRect);
    const TiPixelPlane d = PlaneOf<3>(*this, TiRect{x, y, maskRect.Width, maskRect.Height});
    const TiBGR c = ColorToBGR(color);
    const auto op = [c](const uint8_t* mp, uint8_t* dp) {
        if (*mp == 255) return;
        dp[0] = ScalarBlend(dp[0], c.Blue, *mp);
        dp[1] = ScalarBlend(dp[1], c.Green, *mp);
        dp[2] = ScalarBlend(dp[2], c.Red, *mp);
    };
    const int32_t width = maskRect.Width;
    const int32_t rows = maskRect.Height;
    const TiBlendEntries& lib = BlendEntries();
    if (lib.WatermarkMMX && width >= kGroupPixels) {
        const int32_t groups = width / kGroupPixels;
        const int32_t tail = width % kGroupPixels;
        lib.WatermarkMMX(m.first, d.first, m.SkipLeaving(tail), d.SkipLeaving(tail), groups, rows, c.Red, c.Green,
                         c.Blue);
        if (tail) WalkPixels(tail, rows, op, m.From(groups * kGroupPixels), d.From(groups * kGroupPixels));
    } else {
        WalkPixels(width, rows, op, m, d);
    }
}

void TiBitmap24::DrawTinted(const TiBitmap8& src, TColor color, int x, int y) {
    DrawTinted(src, color, src.Bounds(), x, y);
}

void TiBitmap24::DrawTinted(const TiBitmap8& src, TColor color, TiRect srcRect, int x, int y) {
    if (!ClipSingle(src, srcRect, x, y, *this)) return;
    const TiBGR c = ColorToBGR(color);
    WalkPixels(srcRect.Width, srcRect.Height,
               [c](const uint8_t* g, uint8_t* d) {
                   d[0] = static_cast<uint8_t>((*g * c.Blue) >> 8);
                   d[1] = static_cast<uint8_t>((*g * c.Green) >> 8);
                   d[2] = static_cast<uint8_t>((*g * c.Red) >> 8);
               },
               PlaneOf<1>(src, srcRect), PlaneOf<3>(*this, TiRect{x, y, srcRect.Width, srcRect.Height}));
}

void TiBitmap24::DrawKeyed(const TiBitmap24& src, TColor key, int x, int y) { DrawKeyed(src, key, src.Bounds(), x, y); }

void TiBitmap24::DrawKeyed(const TiBitmap24& src, TColor key, TiRect srcRect, int x, int y) {
    if (!ClipSingle(src, srcRect, x, y, *this)) return;
    const TiBGR k = ColorToBGR(key);
    WalkPixels(srcRect.Width, srcRect.Height,
               [k](const uint8_t* s, uint8_t* d) {
                   if (s[0] != k.Blue || s[1] != k.Green || s[2] != k.Red) std::memcpy(d, s, 3);
               },
               PlaneOf<3>(src, srcRect), PlaneOf<3>(*this, TiRect{x, y, srcRect.Width, srcRect.Height}));
}
