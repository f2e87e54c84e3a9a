#pragma once
// Reduction by area averaging: each target pixel is the mean of the source
// area it covers, partial source pixels weighted by the fraction covered.
// Sizes need not divide (600 -> 72 covers 8 1/3 source pixels a target pixel).
#include <vector>

namespace house {

// One plane of width x height values, rows top-down.
std::vector<float> ReduceArea(const std::vector<float>& plane, int width, int height, int targetWidth,
                              int targetHeight);

}  // namespace house
