/*
 * Keeps a device-backed working copy of the old picture that derived step setters change in place;
 * both paint forms only copy it out. Start rebuilds the copy and resets the step to 0. EnterStep,
 * InvalidateTile and FinishTiles give those setters shared clamping and repaint rules.
 */
#include "animation/transition_cache.h"

#include <algorithm>

#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

TiTransitionCache::TiTransitionCache() = default;

TiTransitionCache::~TiTransitionCache() = default;

void TiTransitionCache::PrepareCache() {
    cache_.reset();
    // The step is reset before any early return, so it is 0 even when no cache is built.
    StoreStep(0);
    const int width = std::max(OldPicture ? OldPicture->Width() : 0, NewPicture ? NewPicture->Width() : 0);
    const int height = std::max(OldPicture ? OldPicture->Height() : 0, NewPicture ? NewPicture->Height() : 0);
    // The cache grows from the old picture: without one there is nothing
    // to show, and an uncleared picture must never reach the window.
    if (width <= 0 || height <= 0 || !OldPicture || OldPicture->IsEmpty()) return;
    cache_ = std::make_unique<TiBitmap24>();
    cache_->SetDeviceBacked(true);
    OldPicture->CloneTo(*cache_);
}

void TiTransitionCache::Start() {
    PrepareCache();
    // PrepareCache runs first, so Cache and the step are already reset when the base start runs.
    TiTransition::Start();
}

bool TiTransitionCache::EnterStep(int& step) {
    if (Steps() < 1) return false;
    step = std::max(0, std::min(step, Steps()));
    // Example with Steps 10: a stored Step of -3 becomes 0, and a requested 12 becomes 10, so the
    // call returns true.
    if (Step() < 0 || Step() > Steps()) StoreStep(std::max(0, std::min(Step(), Steps())));
    return step != Step();
}

void TiTransitionCache::InvalidateTile(const TiRect& tile) {
    if (HostTakesRegions()) InvalidateHost(tile);
}

void TiTransitionCache::FinishTiles() {
    if (!HostTakesRegions()) InvalidateHost();
}

void TiTransitionCache::PaintToWindow(platform::DeviceContext& dc) {
    NormalizeStep();
    if (cache_) DrawToDC(*cache_, dc, 0, 0);
}

void TiTransitionCache::PaintInto(TiBitmap24& target, const TiRect& rect) {
    NormalizeStep();
    if (!cache_) return;
    // The copied area starts at the cache's origin and is clipped to the smaller of the cache and
    // rect in each direction.
    cache_->CopyRect(TiRect{0, 0, std::min(cache_->Width(), rect.Width), std::min(cache_->Height(), rect.Height)},
                     rect.X, rect.Y, target);
}
