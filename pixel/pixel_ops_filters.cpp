// The colour filters of TiBitmap24, each in place on r inside ClipRect:
// add colour, invert (both with blend-library group routines when loaded,
// giving the same bytes as the loops here), greyscale, saturation, and the
// table-driven contrast and lightness.
#include <algorithm>
#include <cstdlib>

#include "pixel/bitmap.h"
#include "pixel/blend_library.h"
#include "pixel/pixel_ops_walk.h"

namespace {

using BytePlane = TiPlane<uint8_t, 1>;

inline uint8_t ClampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Clips r for an in-place filter; false when nothing is left.
bool ClipInPlace(const TiBitmap24& bitmap, TiRect& r) {
    if (bitmap.IsEmpty()) return false;
    bitmap.ClipToClipRect(r);
    return !r.IsEmpty();
}

// A byte filter over the area: 8-byte groups through the library routine
// when given (and the row has a group, width >= 3 pixels), the last bytes
// of each row through op.
template <class Group, class Op>
void DispatchBytes(TiPixelPlane p, int32_t width, int32_t rows, bool haveGroup, Group group, Op op) {
    const int32_t bytes = width * 3;
    const BytePlane all{p.first, p.skip};
    if (haveGroup && width >= 3) {
        const int32_t groups = bytes / 8;
        const int32_t tail = bytes % 8;
        group(p.first, p.skip + tail, groups, rows);
        if (tail) WalkPixels(tail, rows, op, all.From(groups * 8));
    } else {
        WalkPixels(bytes, rows, op, all);
    }
}

// An amount of AddColor as the bytes it adds and takes away: a positive
// amount v adds v mod 256, a negative one takes (-v) mod 256.
struct ByteAmount {
    uint8_t plus;
    uint8_t minus;
};
ByteAmount SplitAmount(int v) {
    return v > 0 ? ByteAmount{static_cast<uint8_t>(v & 255), 0} : ByteAmount{0, static_cast<uint8_t>(-v & 255)};
}
inline uint8_t ApplyAmount(uint8_t d, ByteAmount a) {
    return static_cast<uint8_t>(std::max(0, std::min(255, d + a.plus) - a.minus));
}

}  // namespace

void TiBitmap24::AddColor(int red, int green, int blue) { AddColor(red, green, blue, Bounds()); }

void TiBitmap24::AddColor(int red, int green, int blue, TiRect r) {
    if (!ClipInPlace(*this, r)) return;
    const TiPixelPlane p = PlaneOf<3>(*this, r);
    const TiBlendEntries& lib = BlendEntries();
    if (red == green && green == blue) {
        const ByteAmount amount = SplitAmount(red);
        const bool raise = red >= 1;
        const TiAdditionProc routine = raise ? lib.AdditionPlusMMX : lib.AdditionMinusMMX;
        DispatchBytes(
            p, r.Width, r.Height, lib.AdditionPlusMMX && lib.AdditionMinusMMX,
            [routine, amount, raise](uint8_t* d, int32_t skip, int32_t groups, int32_t rows) {
                routine(d, skip, groups, rows, raise ? amount.plus : amount.minus);
            },
            [amount](uint8_t* d) { *d = ApplyAmount(*d, amount); });
        return;
    }
    const ByteAmount b = SplitAmount(blue), g = SplitAmount(green), rd = SplitAmount(red);
    const auto op = [b, g, rd](uint8_t* d) {
        d[0] = ApplyAmount(d[0], b);
        d[1] = ApplyAmount(d[1], g);
        d[2] = ApplyAmount(d[2], rd);
    };
    if (lib.AdditionRGBMMX && r.Width >= 8) {
        const int32_t groups = r.Width / 8;
        const int32_t tail = r.Width % 8;
        lib.AdditionRGBMMX(p.first, p.SkipLeaving(tail), groups, r.Height, rd.plus, g.plus, b.plus, rd.minus, g.minus,
                           b.minus);
        if (tail) WalkPixels(tail, r.Height, op, p.From(groups * 8));
    } else {
        WalkPixels(r.Width, r.Height, op, p);
    }
}

void TiBitmap24::Invert() { Invert(Bounds()); }

void TiBitmap24::Invert(TiRect r) {
    if (!ClipInPlace(*this, r)) return;
    const TiInvertProc routine = BlendEntries().InvertMMX;
    DispatchBytes(PlaneOf<3>(*this, r), r.Width, r.Height, routine != nullptr, routine,
                  [](uint8_t* d) { *d = static_cast<uint8_t>(255 - *d); });
}

void TiBitmap24::Grayscale() { Grayscale(Bounds()); }

void TiBitmap24::Grayscale(TiRect r) {
    if (!ClipInPlace(*this, r)) return;
    uint8_t mean[768];
    for (int k = 0; k < 768; ++k) mean[k] = static_cast<uint8_t>(k / 3);
    WalkPixels(r.Width, r.Height, [&mean](uint8_t* d) { d[0] = d[1] = d[2] = mean[d[0] + d[1] + d[2]]; },
               PlaneOf<3>(*this, r));
}

void TiBitmap24::Saturate(int level) { Saturate(level, Bounds()); }

void TiBitmap24::Saturate(int level, TiRect r) {
    if (level == 255) return;
    if (level == 0) {
        Grayscale(r);
        return;
    }
    if (!ClipInPlace(*this, r)) return;
    // W: a channel value weighted by level (16-bit values); M: the pixel
    // mean minus its weighted value, by the sum of the three channels.
    int16_t weighted[256];
    for (int k = 0; k < 256; ++k) weighted[k] = static_cast<int16_t>(((k + 1) * level) >> 8);
    int mean[766];
    for (int s = 0; s < 766; ++s) mean[s] = s / 3 - weighted[s / 3];
    WalkPixels(r.Width, r.Height,
               [&](uint8_t* d) {
                   const int t = mean[d[0] + d[1] + d[2]];
                   d[0] = ClampByte(t + weighted[d[0]]);
                   d[1] = ClampByte(t + weighted[d[1]]);
                   d[2] = ClampByte(t + weighted[d[2]]);
               },
               PlaneOf<3>(*this, r));
}

namespace {

struct Table {
    uint8_t v[256];
};

// Spreads values away from 128 (v > 0) or pulls them towards it (v < 0).
Table ContrastTable(int v) {
    Table t;
    for (int i = 0; i < 256; ++i) {
        const int q = std::abs(128 - i) * v / 256;  // truncated towards zero
        t.v[i] = ClampByte(i < 127 ? i - q : i + q);
    }
    return t;
}

// Moves values towards 255 (v >= 0) or 0 (v < 0) in proportion to the
// distance left.
Table LightnessTable(int v) {
    Table t;
    for (int i = 0; i < 256; ++i) t.v[i] = ClampByte(v < 0 ? i - ((-v * i) >> 8) : i + ((v * (255 - i)) >> 8));
    return t;
}

}  // namespace

void TiBitmap24::Contrast(int red, int green, int blue) { Contrast(red, green, blue, Bounds()); }

void TiBitmap24::Contrast(int red, int green, int blue, TiRect r) {
    const Table tr = ContrastTable(red);
    const Table tg = green == red ? tr : ContrastTable(green);
    const Table tb = blue == red ? tr : ContrastTable(blue);
    ApplyTables(tr.v, tg.v, tb.v, r);
}

void TiBitmap24::Lightness(int red, int green, int blue) { Lightness(red, green, blue, Bounds()); }

void TiBitmap24::Lightness(int red, int green, int blue, TiRect r) {
    const Table tr = LightnessTable(red);
    const Table tg = green == red ? tr : LightnessTable(green);
    const Table tb = blue == red ? tr : LightnessTable(blue);
    ApplyTables(tr.v, tg.v, tb.v, r);
}

void TiBitmap24::ApplyTables(const uint8_t* red, const uint8_t* green, const uint8_t* blue, TiRect r) {
    if (!ClipInPlace(*this, r)) return;
    WalkPixels(r.Width, r.Height,
               [red, green, blue](uint8_t* d) {
                   d[2] = red[d[2]];
                   d[1] = green[d[1]];
                   d[0] = blue[d[0]];
               },
               PlaneOf<3>(*this, r));
}
