/*
 * Builds the tile grids and random tile orders that the tile transitions share. Cover sizes a grid
 * over a picture by rounding its columns and rows up, and DrawTileOrder shuffles the tile numbers
 * by repeated draws from a shrinking pool.
 */
#include "animation/transition_tiles.h"

#include "animation/random.h"
#include "pixel/bitmap.h"

TiTileGrid TiTileGrid::Cover(const TiBitmap24* picture, int size) {
    TiTileGrid grid;
    // With no picture, an empty picture or a size below 1, the grid stays all zero, so Count() is
    // 0 and no tile is ever drawn.
    if (!picture || picture->IsEmpty() || size < 1) return grid;
    grid.size = size;
    // Rounding up covers a partial last column. With width 105 and size 20, (105 + 19) / 20 gives
    // 6 columns, and the sixth column is clipped.
    grid.columns = (picture->Width() + size - 1) / size;
    grid.rows = (picture->Height() + size - 1) / size;
    return grid;
}

std::vector<int> DrawTileOrder(std::vector<int> pool) {
    std::vector<int> order;
    order.reserve(pool.size());
    while (!pool.empty()) {
        const auto i = static_cast<size_t>(Random(static_cast<int>(pool.size())));
        order.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<ptrdiff_t>(i));
    }
    return order;
}
