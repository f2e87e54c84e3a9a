#pragma once
// tsTileSmooth: tiles fade in over Fading + 1 steps, started along a wave
// front that travels from the Direction side. Stage 0 is the queue of tiles
// still waiting; stage k (1..Fading+1) holds the tiles that have been
// fading for k steps; the last stage is final (fully new).
#include <deque>
#include <vector>

#include "animation/transition_cache.h"
#include "animation/transition_tiles.h"

class TiTransitionTileSmooth : public TiTransitionCache {
public:
    int Size = 20;
    int Length = 10;  // tiles per line in one wave step: line length div Length
    int Fading = 3;
    TiDirection Direction = idLeft;

    void SetStep(int step) override;
    void Start() override;

    const TiTileGrid& Grid() const { return grid_; }
    const std::vector<std::deque<int>>& Stages() const { return stages_; }

private:
    void BuildQueue();
    void StageStep();
    void EnterStage(int tile, size_t stage);

    TiTileGrid grid_;
    std::vector<std::deque<int>> stages_;
};
