#include "animation/transition_eject.h"

#include "animation/transition_axis.h"
#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

// Only the new picture is drawn; the window keeps showing the old page
// where the new one has not arrived yet.
void TiTransitionEject::PaintToWindow(platform::DeviceContext& dc) {
    if (!NormalizeStep() || !OldPicture || !NewPicture) return;
    const TiTransitionAxis axis(Direction);
    const TiBitmap24& fresh = *NewPicture;
    const int extent = axis.Extent(*OldPicture);
    const int freshExtent = axis.Extent(fresh);
    if (axis.forward) {
        const int c = Portion(extent, Steps() - Step());
        DrawRectToDC(fresh, dc, axis.Slice(fresh, c, freshExtent), 0, 0);
    } else {
        const int c = Portion(extent, Step());
        DrawRectToDC(fresh, dc, axis.Slice(fresh, 0, c), axis.X(0, freshExtent - c), axis.Y(0, freshExtent - c));
    }
}

// The old picture is cut at s, the new one drawn whole from s on.
void TiTransitionEject::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep()) return;
    const TiTransitionAxis axis(Direction);
    const int extent = axis.Extent(rect);
    if (axis.forward) {
        const int s = Portion(extent, Steps() - Step());
        if (OldPicture) OldPicture->CopyRect(axis.Slice(*OldPicture, 0, s), rect.X, rect.Y, target);
        if (NewPicture) NewPicture->CopyTo(target, axis.X(rect.X, s), axis.Y(rect.Y, s));
    } else {
        const int s = Portion(extent, Step());
        if (OldPicture)
            OldPicture->CopyRect(axis.Slice(*OldPicture, s, extent), axis.X(rect.X, s), axis.Y(rect.Y, s), target);
        if (NewPicture) NewPicture->CopyTo(target, axis.X(rect.X, s - extent), axis.Y(rect.Y, s - extent));
    }
}
