/*
 * Turns a ViewImage's float planes into 8-bit rasters and makes smaller copies of it. ToPicture
 * converts the interleaved colour straight to bytes. ToMaskStack scales each pixel's channel
 * coverages to 0..255 and rounds them together with RoundKeepingSum, so the masks add up to the
 * rounded total. Reduce splits colour into three planes and takes each coverage channel as its own
 * plane, area-averages each through ReduceArea, and writes the results back in the same layout.
 */
#include "tools/assetgen/house/view_image.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/house/area_reduce.h"
#include "tools/assetgen/house/channels.h"

namespace house {

assetgen::Raster ToPicture(const ViewImage& view) {
    assetgen::Raster picture(view.width, view.height, 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = assetgen::ToByte(view.colour[i]);
    return picture;
}

void RoundKeepingSum(const double* values, int count, int* rounded) {
    double total = 0;
    int floors = 0;
    for (int i = 0; i < count; ++i) {
        const double v = std::max(0.0, values[i]);
        total += v;
        rounded[i] = static_cast<int>(std::floor(v));
        floors += rounded[i];
    }
    // The floors add up to at most the total, so nothing is ever taken away.
    int missing = static_cast<int>(std::lround(std::min(total, 255.0))) - floors;
    while (missing > 0) {
        int best = -1;
        double bestRemainder = 0;
        for (int i = 0; i < count; ++i) {
            const double remainder = std::max(0.0, values[i]) - rounded[i];
            // The 1e-9 margin means a later remainder must be clearly larger to win, so ties go to
            // the lower index.
            if (remainder > bestRemainder + 1e-9) {
                best = i;
                bestRemainder = remainder;
            }
        }
        // No value has a positive remainder left, so the loop stops rather than add units to whole
        // values.
        if (best < 0) break;
        ++rounded[best];
        --missing;
    }
}

assetgen::Raster ToMaskStack(const ViewImage& view) {
    const int w = view.width, h = view.height;
    assetgen::Raster masks(w, h * kChannelCount, 1);
    double values[kChannelCount];
    int rounded[kChannelCount];
    for (int i = 0; i < w * h; ++i) {
        // Channel c's mask fills rows c*h through (c+1)*h − 1 of the stacked raster.
        for (int c = 0; c < kChannelCount; ++c) values[c] = 255.0 * view.CoveragePlane(c)[i];
        RoundKeepingSum(values, kChannelCount, rounded);
        for (int c = 0; c < kChannelCount; ++c)
            masks.pixels[static_cast<size_t>(c) * w * h + i] = static_cast<uint8_t>(std::min(rounded[c], 255));
    }
    return masks;
}

ViewImage Reduce(const ViewImage& view, int width, int height) {
    ViewImage small;
    small.width = width;
    small.height = height;
    const size_t plane = static_cast<size_t>(view.width) * view.height;
    const size_t smallPlane = static_cast<size_t>(width) * height;
    small.colour.resize(smallPlane * 3);
    std::vector<float> part(plane);
    for (int k = 0; k < 3; ++k) {
        // Pulls one colour component out of the interleaved buffer into a plane for ReduceArea.
        for (size_t i = 0; i < plane; ++i) part[i] = view.colour[i * 3 + k];
        const auto reduced = ReduceArea(part, view.width, view.height, width, height);
        for (size_t i = 0; i < smallPlane; ++i) small.colour[i * 3 + k] = reduced[i];
    }
    small.coverage.resize(smallPlane * kChannelCount);
    for (int c = 0; c < kChannelCount; ++c) {
        part.assign(view.CoveragePlane(c), view.CoveragePlane(c) + plane);
        const auto reduced = ReduceArea(part, view.width, view.height, width, height);
        std::copy(reduced.begin(), reduced.end(), small.CoveragePlane(c));
    }
    return small;
}

}  // namespace house
