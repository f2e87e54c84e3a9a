#include "tools/assetgen/house/area_reduce.h"

#include <algorithm>
#include <cmath>

#include "platform/exception.h"

namespace house {

namespace {

// For each target index along one axis, the source indices it touches and
// the share of each; the box filter is separable, so rows and columns are
// reduced one after the other.
struct Tap {
    int source;
    double weight;
};

std::vector<std::vector<Tap>> Taps(int size, int target) {
    std::vector<std::vector<Tap>> taps(target);
    const double scale = static_cast<double>(size) / target;
    for (int t = 0; t < target; ++t) {
        // The target pixel spans source positions t * size / target up to the next.
        const double begin = static_cast<double>(t) * size / target;
        const double end = static_cast<double>(t + 1) * size / target;
        for (int s = static_cast<int>(std::floor(begin)); s < end && s < size; ++s) {
            const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            if (covered > 0) taps[t].push_back({s, covered / scale});
        }
    }
    return taps;
}

}  // namespace

std::vector<float> ReduceArea(const std::vector<float>& plane, int width, int height, int targetWidth,
                              int targetHeight) {
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0 || targetWidth > width ||
        targetHeight > height || plane.size() != static_cast<size_t>(width) * height)
        throw platform::Exception("house: bad sizes for an area reduction");
    const auto columns = Taps(width, targetWidth), rows = Taps(height, targetHeight);
    std::vector<double> narrowed(static_cast<size_t>(targetWidth) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < targetWidth; ++x) {
            double sum = 0;
            for (const Tap& tap : columns[x]) sum += tap.weight * plane[static_cast<size_t>(y) * width + tap.source];
            narrowed[static_cast<size_t>(y) * targetWidth + x] = sum;
        }
    std::vector<float> result(static_cast<size_t>(targetWidth) * targetHeight);
    for (int y = 0; y < targetHeight; ++y)
        for (int x = 0; x < targetWidth; ++x) {
            double sum = 0;
            for (const Tap& tap : rows[y]) sum += tap.weight * narrowed[static_cast<size_t>(tap.source) * targetWidth + x];
            result[static_cast<size_t>(y) * targetWidth + x] = static_cast<float>(sum);
        }
    return result;
}

}  // namespace house
