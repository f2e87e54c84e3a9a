#pragma once
// The square tiles of tsTile and tsTileSmooth. Tiles are numbered row by
// row: tile n lies in column n mod Columns and row n div Columns; tiles of
// the last column and row may reach past the picture and are clipped.
#include <vector>

#include "platform/rect.h"

class TiBitmap24;

struct TiTileGrid {
    int size = 0;
    int columns = 0;
    int rows = 0;

    // Covers picture (none: no tiles) with tiles of size pixels.
    static TiTileGrid Cover(const TiBitmap24* picture, int size);
    int Count() const { return columns * rows; }
    TiRect Tile(int n) const { return TiRect{n % columns * size, n / columns * size, size, size}; }
};

// The numbers of pool in random order: each draw takes the pool's i-th
// number, i = Random(numbers left), and removes it from the pool.
std::vector<int> DrawTileOrder(std::vector<int> pool);
