// Reduction by area averaging and the rounding of channel coverages.
#include <gtest/gtest.h>

#include <numeric>

#include "tools/assetgen/house/area_reduce.h"
#include "tools/assetgen/house/noise.h"
#include "tools/assetgen/house/view_image.h"

namespace {

// The exact area average in integers: along an axis of size n reduced to m,
// source pixel s spans [s*m, (s+1)*m) and target pixel t spans [t*n, (t+1)*n)
// in units of 1/(n*m) of the whole; their overlap is the weight.
long Overlap(long s, long t, long n, long m) {
    return std::max(0L, std::min((s + 1) * m, (t + 1) * n) - std::max(s * m, t * n));
}

double ExactAverage(const std::vector<float>& plane, int w, int h, int tw, int th, int tx, int ty) {
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        const long wy = Overlap(y, ty, h, th);
        if (wy == 0) continue;
        for (int x = 0; x < w; ++x) sum += plane[static_cast<size_t>(y) * w + x] * double(wy) * double(Overlap(x, tx, w, tw));
    }
    return sum / (double(w) * h);
}

TEST(AreaReduce, MatchesTheExactAreaAverageOnAPattern) {
    // The view's reduction 600x470 -> 72x55, where neither factor is whole,
    // on a pattern with sharp edges and a smooth ramp.
    const int w = 600, h = 470, tw = 72, th = 55;
    std::vector<float> plane(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane[static_cast<size_t>(y) * w + x] =
                ((x / 7 + y / 5) % 2 ? 255.0f : 0.0f) * 0.5f + static_cast<float>(x % 61);
    const auto reduced = house::ReduceArea(plane, w, h, tw, th);
    ASSERT_EQ(reduced.size(), static_cast<size_t>(tw) * th);
    for (int ty : {0, 1, 27, 54})
        for (int tx : {0, 1, 2, 35, 71})
            EXPECT_NEAR(reduced[static_cast<size_t>(ty) * tw + tx], ExactAverage(plane, w, h, tw, th, tx, ty), 1e-3)
                << tx << "," << ty;
}

TEST(AreaReduce, WeighsPartialPixelsByTheirCoveredShare) {
    // Three source pixels into two: the middle one is split half and half.
    const auto reduced = house::ReduceArea({0, 90, 30}, 3, 1, 2, 1);
    EXPECT_NEAR(reduced[0], (0 + 0.5 * 90) / 1.5, 1e-5);
    EXPECT_NEAR(reduced[1], (0.5 * 90 + 30) / 1.5, 1e-5);
    // A constant stays constant, and an edge on a target boundary stays sharp.
    const auto flat = house::ReduceArea(std::vector<float>(600 * 470, 255.0f), 600, 470, 72, 55);
    for (float v : flat) ASSERT_NEAR(v, 255.0f, 1e-3);
    std::vector<float> halves(600, 0.0f);
    std::fill(halves.begin() + 300, halves.end(), 1.0f);
    const auto edge = house::ReduceArea(halves, 600, 1, 72, 1);
    EXPECT_EQ(edge[35], 0.0f);
    EXPECT_EQ(edge[36], 1.0f);
}

TEST(AreaReduce, RefusesGrowingAndMismatchedSizes) {
    EXPECT_THROW(house::ReduceArea(std::vector<float>(4), 2, 2, 3, 2), std::exception);
    EXPECT_THROW(house::ReduceArea(std::vector<float>(5), 2, 2, 1, 1), std::exception);
}

TEST(RoundKeepingSum, NeverExceedsTheRoundedTotal) {
    struct Case {
        std::vector<double> values;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{255}, {255}},
        {{127.5, 127.5}, {128, 127}},                    // a tie goes to the lower index
        {{30.6, 81.6, 142.8}, {31, 81, 143}},            // plain rounding would give 256
        {{254.99997, 0.00002}, {255, 0}},                // float error around a full pixel
        {{0.6, 0.6, 0.6}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> rounded(c.values.size());
        house::RoundKeepingSum(c.values.data(), static_cast<int>(c.values.size()), rounded.data());
        EXPECT_EQ(rounded, c.expected);
    }
    // Random splits of a full pixel among nine channels keep 255 exactly.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        double values[9], total = 0;
        for (int i = 0; i < 9; ++i) total += values[i] = house::HashUnit(seed, i);
        for (double& v : values) v = v / total * 255.0;
        int rounded[9];
        house::RoundKeepingSum(values, 9, rounded);
        ASSERT_EQ(std::accumulate(rounded, rounded + 9, 0), 255) << seed;
        for (int i = 0; i < 9; ++i) ASSERT_NEAR(rounded[i], values[i], 1.0);
    }
}

}  // namespace
