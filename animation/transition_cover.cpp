#include "animation/transition_cover.h"

#include "animation/transition_axis.h"
#include "pixel/bitmap.h"

// Copies the strip between the edges of the current and the new step, puts
// the band ahead of the new edge and repaints strip and band.
void TiTransitionCover::SetStep(int step) {
    if (!EnterStep(step)) return;
    TiBitmap24* cache = CacheBitmap();
    if (cache) {
        const TiTransitionAxis axis(Direction);
        const int extent = axis.Extent(*cache);
        const int across = axis.Across(*cache);
        const auto edge = [&](int s) { return Portion(extent, axis.forward ? s : Steps() - s); };
        const int a = edge(Step());
        const int b = edge(step);
        const int first = axis.forward ? a : b;
        const int end = axis.forward ? b : a;
        if (NewPicture)
            NewPicture->CopyRect(axis.Slice(first, end, across), axis.X(0, first), axis.Y(0, first), *cache);
        const TiRect band = axis.forward ? axis.Slice(b, b + Size, across) : axis.Slice(b - Size, b, across);
        if (Size > 0 && step < Steps()) cache->FillRect(band, Color);
        InvalidateHost(axis.forward ? axis.Slice(a, b + Size, across) : axis.Slice(b - Size, a, across));
    }
    StoreStep(step);
}
