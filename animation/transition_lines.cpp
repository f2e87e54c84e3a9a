#include "animation/transition_lines.h"

#include "animation/transition_axis.h"
#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

// Incremental: a step draws only the slice of each strip that it adds
// (from step - 1 to step); the window keeps the earlier slices. Step 0 adds
// nothing, so the old page stays whole until the first tick.
void TiTransitionLines::PaintToWindow(platform::DeviceContext& dc) {
    if (!NormalizeStep() || !NewPicture || Size < 1 || Step() == 0) return;
    const TiTransitionAxis axis(Direction);
    const TiBitmap24& fresh = *NewPicture;
    const int pitch = axis.Extent(fresh) / Size;
    int c, d;
    if (axis.forward) {
        c = Portion(pitch, Step() - 1);
        d = Portion(pitch, Step()) - c;
    } else {
        c = Portion(pitch, Steps() - Step());
        d = Portion(pitch, Steps() - Step() + 1) - c;
    }
    // Size + 1 strips: the division leaves a remainder after the last full one.
    for (int k = 0; k <= Size; ++k) {
        const int first = k * pitch + c;
        DrawRectToDC(fresh, dc, axis.Slice(fresh, first, first + d), axis.X(0, first), axis.Y(0, first));
    }
}

// The old picture, then k pixels of the new one at every Size pixels.
void TiTransitionLines::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep() || !OldPicture || !NewPicture || Size < 1) return;
    const TiTransitionAxis axis(Direction);
    const TiBitmap24& fresh = *NewPicture;
    OldPicture->CopyTo(target, rect.X, rect.Y);
    const int extent = axis.Extent(rect);
    const int k = Portion(Size, Step());
    if (axis.forward) {
        for (int p = 0; p < extent; p += Size)
            fresh.CopyRect(axis.Slice(fresh, p, p + k), axis.X(rect.X, p), axis.Y(rect.Y, p), target);
    } else {
        for (int p = extent; p >= 0; p -= Size)
            fresh.CopyRect(axis.Slice(fresh, p - k, p), axis.X(rect.X, p - k), axis.Y(rect.Y, p - k), target);
    }
}
