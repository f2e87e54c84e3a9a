#pragma once
// The axis a directional transition moves along: columns for idLeft and
// idRight, rows for idTop and idBottom. "Along" positions count on that
// axis; the other coordinate stays at the start of the area. With it one
// piece of code draws both orientations of a style.
#include "controls/transition.h"
#include "pixel/bitmap.h"
#include "platform/rect.h"

struct TiTransitionAxis {
    explicit TiTransitionAxis(TiDirection direction)
        : vertical(direction == idTop || direction == idBottom),
          forward(direction == idLeft || direction == idTop) {}

    // Rows move (idTop, idBottom) rather than columns.
    bool vertical;
    // The movement starts at the low side (idLeft, idTop).
    bool forward;

    int Extent(const TiBitmap24& picture) const { return vertical ? picture.Height() : picture.Width(); }
    int Extent(const TiRect& r) const { return vertical ? r.Height : r.Width; }
    int Across(const TiBitmap24& picture) const { return vertical ? picture.Width() : picture.Height(); }
    int Across(const TiRect& r) const { return vertical ? r.Width : r.Height; }

    // Columns (or rows) first..end-1 across the whole extent given.
    TiRect Slice(int first, int end, int across) const {
        return vertical ? TiRect{0, first, across, end - first} : TiRect{first, 0, end - first, across};
    }
    TiRect Slice(const TiBitmap24& picture, int first, int end) const { return Slice(first, end, Across(picture)); }
    // The same slice placed at the origin of area (which gives the other
    // coordinate and the extent across).
    TiRect SliceOf(const TiRect& area, int first, int end) const {
        TiRect r = Slice(first, end, Across(area));
        r.X += area.X;
        r.Y += area.Y;
        return r;
    }

    // The point along positions from (x, y).
    int X(int x, int along) const { return vertical ? x : x + along; }
    int Y(int y, int along) const { return vertical ? y + along : y; }
};
