/*
 * Slides the old picture off along the Direction axis while the new one stays in place. Distances
 * come from Portion over the old picture's extent, and the axis helper lets one code path serve
 * rows and columns. The window form draws only the visible slices. The bitmap form draws the old
 * picture whole at an offset, then copies the uncovered slice of the new one over it.
 */
#include "animation/transition_hide.h"

#include "animation/transition_axis.h"
#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

void TiTransitionHide::PaintToWindow(platform::DeviceContext& dc) {
    if (!NormalizeStep() || !OldPicture || !NewPicture) return;
    const TiTransitionAxis axis(Direction);
    const TiBitmap24& old = *OldPicture;
    const TiBitmap24& fresh = *NewPicture;
    const int extent = axis.Extent(old);
    const int freshExtent = axis.Extent(fresh);
    // c is how far the old picture has moved; it is used unchanged for both pictures' slices
    // below.
    const int c = Portion(extent, Step());
    if (axis.forward) {
        DrawRectToDC(old, dc, axis.Slice(old, c, extent), 0, 0);
        DrawRectToDC(fresh, dc, axis.Slice(fresh, freshExtent - c, freshExtent), axis.X(0, freshExtent - c),
                     axis.Y(0, freshExtent - c));
    } else {
        DrawRectToDC(old, dc, axis.Slice(old, 0, extent - c), axis.X(0, c), axis.Y(0, c));
        DrawRectToDC(fresh, dc, axis.Slice(fresh, 0, c), 0, 0);
    }
}

// The distances are measured on the old picture, not on the rectangle.
void TiTransitionHide::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep() || !OldPicture || !NewPicture) return;
    const TiTransitionAxis axis(Direction);
    const TiBitmap24& old = *OldPicture;
    const TiBitmap24& fresh = *NewPicture;
    const int extent = axis.Extent(old);
    if (axis.forward) {
        // The old picture is placed at s - extent, so only its last s columns or rows show. The
        // new picture is copied in place from s onward.
        const int s = Portion(extent, Steps() - Step());
        old.CopyTo(target, axis.X(rect.X, s - extent), axis.Y(rect.Y, s - extent));
        fresh.CopyRect(axis.Slice(fresh, s, axis.Extent(fresh)), axis.X(rect.X, s), axis.Y(rect.Y, s), target);
    } else {
        // Here the old picture is shifted towards the high side by s, and the new picture's first
        // s columns or rows fill the gap in place.
        const int s = Portion(extent, Step());
        old.CopyTo(target, axis.X(rect.X, s), axis.Y(rect.Y, s));
        fresh.CopyRect(axis.Slice(fresh, 0, s), rect.X, rect.Y, target);
    }
}
