#include "animation/transition_push.h"

#include "animation/transition_axis.h"
#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

// Window form: c columns (rows) of the old picture stay in view at the far
// side; the new picture fills the rest from the Direction side.
void TiTransitionPush::PaintToWindow(platform::DeviceContext& dc) {
    if (!NormalizeStep() || !OldPicture || !NewPicture) return;
    const TiTransitionAxis axis(Direction);
    const TiBitmap24& old = *OldPicture;
    const TiBitmap24& fresh = *NewPicture;
    const int extent = axis.Extent(old);
    const int freshExtent = axis.Extent(fresh);
    if (axis.forward) {
        const int c = Portion(extent, Steps() - Step());
        DrawRectToDC(old, dc, axis.Slice(old, 0, c), axis.X(0, extent - c), axis.Y(0, extent - c));
        DrawRectToDC(fresh, dc, axis.Slice(fresh, c, freshExtent), 0, 0);
    } else {
        const int c = Portion(extent, Step());
        DrawRectToDC(old, dc, axis.Slice(old, c, extent), 0, 0);
        DrawRectToDC(fresh, dc, axis.Slice(fresh, 0, c), axis.X(0, freshExtent - c), axis.Y(0, freshExtent - c));
    }
}

// Bitmap form: both pictures shift by s inside the rectangle.
void TiTransitionPush::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep()) return;
    const TiTransitionAxis axis(Direction);
    const int extent = axis.Extent(rect);
    const int s = Portion(extent, axis.forward ? Step() : Steps() - Step());
    const int oldAt = axis.forward ? s : s - extent;
    const int newAt = axis.forward ? s - extent : s;
    if (OldPicture) OldPicture->CopyTo(target, axis.X(rect.X, oldAt), axis.Y(rect.Y, oldAt));
    if (NewPicture) NewPicture->CopyTo(target, axis.X(rect.X, newAt), axis.Y(rect.Y, newAt));
}
