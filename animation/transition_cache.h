#pragma once
// TiTransitionCache: the base of the styles that keep a working picture,
// Cache, which starts as a copy of the old picture and is changed step by
// step towards the new one. The step setters render into Cache and
// invalidate only what changed; both paint forms just show Cache.
#include <memory>

#include "controls/transition.h"

class TiBitmap24;

class TiTransitionCache : public TiTransition {
public:
    TiTransitionCache();
    ~TiTransitionCache() override;

    // None until Start, and none when there is no old picture.
    const TiBitmap24* Cache() const { return cache_.get(); }

    void PaintToWindow(platform::DeviceContext& dc) override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;
    void Start() override;

protected:
    TiBitmap24* CacheBitmap() { return cache_.get(); }
    // Makes Cache a fresh copy of the old picture. The step goes back to 0
    // with it (without rendering), since that is what Cache now shows.
    void PrepareCache();
    // For step setters: clamps step into 0..Steps and brings a current Step
    // outside that range back in. False when there is nothing to render:
    // the step is the current one, or Steps is below 1.
    bool EnterStep(int& step);
    // A tile changed: framework hosts repaint that rectangle; other hosts
    // are repainted whole once per step by FinishTiles.
    void InvalidateTile(const TiRect& tile);
    void FinishTiles();

private:
    std::unique_ptr<TiBitmap24> cache_;
};
