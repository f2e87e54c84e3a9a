#include "animation/transition_tile_smooth.h"

#include <algorithm>

#include "controls/transition_math.h"
#include "pixel/bitmap.h"

void TiTransitionTileSmooth::Start() {
    PrepareCache();
    grid_ = TiTileGrid::Cover(Cache(), Size);
    // A negative Fading fades nothing: tiles go straight to the final stage.
    stages_.assign(static_cast<size_t>(std::max(0, Fading)) + 2, {});
    BuildQueue();
    TiTransition::Start();
}

// Lines run across the direction of travel (columns for idLeft/idRight,
// rows for idTop/idBottom), each shuffled, ordered from the Direction side.
// Each pass takes e tiles from about f neighbouring lines, the newest line
// first, which gives the wave its diagonal front.
void TiTransitionTileSmooth::BuildQueue() {
    const bool columnLines = Direction == idLeft || Direction == idRight;
    const int lineCount = columnLines ? grid_.columns : grid_.rows;
    const int perLine = columnLines ? grid_.rows : grid_.columns;
    std::vector<std::deque<int>> lines;
    for (int j = 0; j < lineCount; ++j) {
        std::vector<int> tiles;
        for (int i = 0; i < perLine; ++i) tiles.push_back(columnLines ? j + i * grid_.columns : j * grid_.columns + i);
        const std::vector<int> order = DrawTileOrder(std::move(tiles));
        lines.emplace_back(order.begin(), order.end());
    }
    if (Direction == idRight || Direction == idBottom) std::reverse(lines.begin(), lines.end());

    // A Length above the line length would take no tiles at all.
    const int e = std::max(1, perLine / std::max(1, Length));
    const int f = (perLine + e - 1) / e;
    std::deque<int>& queue = stages_.front();
    for (int i = 0; i <= lineCount + f - 1; ++i) {
        for (int j = std::min(i, lineCount - 1); j >= std::max(0, i - f); --j) {
            std::deque<int>& line = lines[static_cast<size_t>(j)];
            for (int k = 0; k < e && !line.empty(); ++k) {
                queue.push_back(line.front());
                line.pop_front();
            }
        }
    }
}

void TiTransitionTileSmooth::SetStep(int step) {
    if (!EnterStep(step)) return;
    while (Step() < step) StageStep();
    StoreStep(step);
    FinishTiles();
}

void TiTransitionTileSmooth::StageStep() {
    const size_t final = stages_.size() - 1;
    const int fading = static_cast<int>(final) - 1;
    for (size_t k = final - 1; k >= 1; --k) {
        std::deque<int>& stage = stages_[k];
        while (!stage.empty()) {
            const int tile = stage.front();
            stage.pop_front();
            EnterStage(tile, k + 1);
        }
    }
    const int s = Step() + 1;
    StoreStep(s);
    // About N / (Steps - F - 1) tiles start per step, half as many at the
    // first; the rest from the step on which they can still finish fading.
    std::deque<int>& queue = stages_.front();
    const int n = grid_.Count();
    const int span = Steps() - fading - 1;
    size_t starting = queue.size();
    if (s < Steps() - fading) {
        const int count = s == 1 ? RoundRatio(n, 2 * static_cast<int64_t>(span)) : RoundRatio(n, span);
        starting = static_cast<size_t>(std::max(0, count));
    }
    for (starting = std::min(starting, queue.size()); starting > 0; --starting) {
        const int tile = queue.front();
        queue.pop_front();
        EnterStage(tile, 1);
    }
}

// The tile is drawn afresh from both pictures at its stage's weight: the
// new picture's weight falls from (F + 1 - 1) * 255 div (F + 1) to 0.
void TiTransitionTileSmooth::EnterStage(int tile, size_t stage) {
    stages_[stage].push_back(tile);
    const TiRect r = grid_.Tile(tile);
    TiBitmap24* cache = CacheBitmap();
    if (cache && OldPicture) {
        const int steps = static_cast<int>(stages_.size()) - 1;  // F + 1
        const auto weight = static_cast<uint8_t>((steps - static_cast<int>(stage)) * 255 / steps);
        OldPicture->CopyRect(r, r.X, r.Y, *cache);
        if (NewPicture) cache->DrawAlpha(*NewPicture, weight, r, r.X, r.Y);
    }
    InvalidateTile(r);
}
