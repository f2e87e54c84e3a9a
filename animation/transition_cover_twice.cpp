#include "animation/transition_cover_twice.h"

#include <algorithm>

#include "animation/transition_axis.h"
#include "pixel/bitmap.h"
#include "platform/control.h"

int TiTransitionCoverTwice::Up(int step, int extent) const {
    return 2 * step < Steps() ? Portion(extent, 2 * step) : Portion(extent, 2 * Steps() - 2 * step);
}

int TiTransitionCoverTwice::Down(int step, int extent) const {
    return 2 * step < Steps() ? Portion(extent, Steps() - 2 * step) : Portion(extent, 2 * step - Steps());
}

const TiBitmap24* TiTransitionCoverTwice::PictureAt(int step) const {
    return 2 * step < Steps() ? OldPicture : NewPicture;
}

void TiTransitionCoverTwice::SetStep(int step) {
    if (Steps() < 1) return;
    step = std::max(0, std::min(step, Steps()));
    if (step == Step()) return;
    // The extent comes from the picture shown now (the other one when it is
    // missing, so the turn to the new picture is still repainted).
    const TiBitmap24* picture = PictureAt(Step());
    if (!picture) picture = PictureAt(step);
    if (picture) {
        const TiTransitionAxis axis(Direction);
        int extent = axis.Extent(*picture);
        if (axis.forward && Host) extent = std::min(extent, axis.Extent(Host->BoundsRect()));
        const int a = axis.forward ? Up(Step(), extent) : Down(Step(), extent);
        const int b = axis.forward ? Up(step, extent) : Down(step, extent);
        int low = std::min(a, b);
        int high = std::max(a, b);
        if (2 * Step() < Steps() && Steps() < 2 * step) {  // the move turns at the far side
            if (axis.forward)
                high = extent;
            else
                low = 0;
        }
        // At the middle step the band sits inside the far edge.
        if (2 * step == Steps()) {
            if (axis.forward)
                low = std::min(low, extent - Size);
            else
                high = std::max(high, Size);
        }
        if (axis.forward)
            high += Size;
        else
            low -= Size;
        InvalidateHost(axis.Slice(*picture, low, high));
    }
    StoreStep(step);
}

// Draws the part of the picture on the far side of the band, then the band.
// What lies behind the band is not drawn: it keeps what the target held.
void TiTransitionCoverTwice::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep()) return;
    const TiBitmap24* picture = PictureAt(Step());
    if (!picture) return;
    const TiTransitionAxis axis(Direction);
    const int extent = axis.Extent(*picture);
    const int shown = std::min(extent, axis.Extent(rect));
    const int across = std::min(axis.Across(*picture), axis.Across(rect));
    int edge;
    if (axis.forward) {
        const int p = Up(Step(), extent);
        picture->CopyRect(axis.Slice(p, shown, across), axis.X(rect.X, p), axis.Y(rect.Y, p), target);
        edge = p;
    } else {
        const int q = Down(Step(), extent);
        picture->CopyRect(axis.Slice(0, std::min(q, axis.Extent(rect)), across), rect.X, rect.Y, target);
        edge = q - Size;
    }
    if (2 * Step() == Steps()) edge += axis.forward ? -Size : Size;
    if (Size > 0 && Step() < Steps()) target.FillRect(axis.SliceOf(rect, edge, edge + Size), Color);
}
