#pragma once
// A rendered view before it becomes 8-bit pictures: the shading colour and
// the coverage of each channel, as exact fractions, so that reductions and
// quantisation start from the unrounded values.
#include <vector>

#include "tools/assetgen/raster.h"

namespace house {

struct ViewImage {
    int width = 0;
    int height = 0;
    std::vector<float> colour;    // width * height * 3: red, green, blue in 0..255, rows top-down
    std::vector<float> coverage;  // kChannelCount planes of width * height, each 0..1

    float* CoveragePlane(int channel) { return coverage.data() + static_cast<size_t>(channel) * width * height; }
    const float* CoveragePlane(int channel) const {
        return coverage.data() + static_cast<size_t>(channel) * width * height;
    }
};

// The shading picture, 24-bit.
assetgen::Raster ToPicture(const ViewImage& view);
// The nine coverage masks stacked top to bottom in channel order, 255 where a
// channel covers a pixel fully. Per pixel the masks add up to the rounded
// total coverage, so they never sum above 255.
assetgen::Raster ToMaskStack(const ViewImage& view);
// The same view at a smaller size, by area averaging.
ViewImage Reduce(const ViewImage& view, int width, int height);

// Rounds non-negative values that add up to at most 255 (give or take float
// error) to integers whose sum is the rounded total, never above 255: each
// value is floored, and the missing units go to the largest remainders
// (the lower index on a tie).
void RoundKeepingSum(const double* values, int count, int* rounded);

}  // namespace house
