#include "animation/transition_tile.h"

#include <numeric>

#include "pixel/bitmap.h"

// The cache, then the order, before the rule joins the director: its first
// tick already finds both.
void TiTransitionTile::Start() {
    PrepareCache();
    grid_ = TiTileGrid::Cover(Cache(), Size);
    std::vector<int> pool(static_cast<size_t>(grid_.Count()));
    std::iota(pool.begin(), pool.end(), 0);
    order_ = DrawTileOrder(std::move(pool));
    next_ = 0;
    TiTransition::Start();
}

// step * N div Steps tiles are in by the step, so each tile comes exactly
// once however the steps are written.
void TiTransitionTile::SetStep(int step) {
    if (!EnterStep(step)) return;
    const int64_t n = grid_.Count();
    int64_t k = step * n / Steps() - n * Step() / Steps();
    TiBitmap24* cache = CacheBitmap();
    for (; k > 0 && next_ < order_.size(); --k) {
        const TiRect tile = grid_.Tile(order_[next_++]);
        if (cache && NewPicture) NewPicture->CopyRect(tile, tile.X, tile.Y, *cache);
        InvalidateTile(tile);
    }
    FinishTiles();
    StoreStep(step);
}
