#pragma once
// tsTile: the new picture comes in as square tiles of Size pixels in a
// random order drawn at Start.
#include <vector>

#include "animation/transition_cache.h"
#include "animation/transition_tiles.h"

class TiTransitionTile : public TiTransitionCache {
public:
    int Size = 20;

    void SetStep(int step) override;
    void Start() override;

    const TiTileGrid& Grid() const { return grid_; }
    const std::vector<int>& Order() const { return order_; }

private:
    TiTileGrid grid_;
    std::vector<int> order_;
    size_t next_ = 0;  // the tiles before it in order are in the cache
};
