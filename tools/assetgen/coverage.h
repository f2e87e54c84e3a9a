#pragma once
// Anti-aliasing by supersampling: a pixel's square is sampled at the centres
// of an n x n grid, and the share of samples inside a shape is its coverage.
namespace assetgen {

// Calls at(x, y) for each sample point of the unit square whose top left
// corner is (left, top), row by row.
template <typename At>
void ForEachSample(double left, double top, int n, At at) {
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) at(left + (sx + 0.5) / n, top + (sy + 0.5) / n);
}

// The share of the square's n x n samples for which inside(x, y) holds.
template <typename Inside>
double Coverage(double left, double top, Inside inside, int n = 4) {
    int hits = 0;
    ForEachSample(left, top, n, [&](double x, double y) { hits += inside(x, y); });
    return hits / static_cast<double>(n * n);
}

}  // namespace assetgen
