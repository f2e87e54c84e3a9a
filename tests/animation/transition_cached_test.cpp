// The cached styles: what each step renders into Cache and repaints of the
// host, the tile orders drawn from a fixed seed, and the smooth tiles'
// wave and fading.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "animation/random.h"
#include "animation/transition_cover.h"
#include "animation/transition_tile.h"
#include "animation/transition_tile_smooth.h"
#include "transition_test_support.h"

namespace {

using namespace transition_test;

// Cache's column x against column x of a picture.
bool SameColumn(const TiBitmap24& cache, const TiBitmap24& picture, int x) {
    for (int y = 0; y < cache.Height(); ++y) {
        if (!std::equal(cache.PixelAddress(x, y), cache.PixelAddress(x, y) + 3, picture.PixelAddress(x, y))) return false;
    }
    return true;
}

bool SameRect(const TiBitmap24& a, const TiBitmap24& b, const TiRect& r) {
    for (int y = r.Y; y < r.Bottom(); ++y) {
        for (int x = r.X; x < r.Right(); ++x) {
            if (!std::equal(a.PixelAddress(x, y), a.PixelAddress(x, y) + 3, b.PixelAddress(x, y))) return false;
        }
    }
    return true;
}

TEST(TransitionCached, CoverWipesInPlaceWithTheBandAheadOfTheEdge) {
    // Cache width 800, 20 steps, band of 10.
    auto old = NoisePicture(800, 3, 1);
    auto fresh = NoisePicture(800, 3, 2);
    auto band = FilledPicture(800, 3, kBand);
    TiTransitionCover cover;
    cover.Size = 10;
    cover.Color = kBand;
    cover.SetSteps(20);
    cover.OldPicture = old.get();
    cover.NewPicture = fresh.get();
    cover.Start();
    cover.SetStep(1);
    const TiBitmap24& cache = *cover.Cache();
    for (int x = 0; x < 800; ++x) {
        const TiBitmap24& expected = x < 40 ? *fresh : x < 50 ? *band : *old;
        ASSERT_TRUE(SameColumn(cache, expected, x)) << "column " << x;
    }
    for (int step = 2; step <= 20; ++step) cover.SetStep(step);
    EXPECT_TRUE(SamePixels(cache, *fresh));  // no band after the last step
}

TEST(TransitionCached, CoverPerDirectionRendersAndRepaintsOnlyTheStripAndTheBand) {
    struct Case {
        TiDirection direction;
        const char* line;
        const char* regions;
    };
    const Case cases[] = {
        {idLeft, "n0 n1 # o3 o4 o5 o6 o7", "(0,0,3,6)(2,0,3,6)"},
        {idRight, "o0 o1 o2 o3 o4 # n6 n7", "(5,0,3,6)(3,0,3,6)"},
        {idTop, "n0 n1 # o3 o4 o5", "(0,0,8,3)(0,2,8,2)"},  // edges at R(1.5) = 2 and R(3) = 3
        {idBottom, "o0 o1 o2 # n4 n5", "(0,3,8,3)(0,2,8,2)"},  // edges at R(4.5) = 4 and R(3) = 3
    };
    for (const Case& c : cases) {
        RecordingHost host;
        auto old = MarkedPicture(kOldId, 8, 6);
        auto fresh = MarkedPicture(kNewId, 8, 6);
        TiTransitionCover cover;
        cover.Direction = c.direction;
        cover.Size = 1;
        cover.Color = kBand;
        cover.SetSteps(4);
        cover.Host = &host;
        cover.OldPicture = old.get();
        cover.NewPicture = fresh.get();
        cover.Start();  // no director: only the cache is prepared
        cover.SetStep(1);
        const bool vertical = c.direction == idTop || c.direction == idBottom;
        EXPECT_EQ(Line(*cover.Cache(), cover.Cache()->Bounds(), vertical), c.line) << "direction " << c.direction;
        cover.SetStep(1);  // the current step: nothing
        cover.SetStep(2);
        EXPECT_EQ(Texts(host.regions), c.regions) << "direction " << c.direction;
        EXPECT_EQ(host.whole, 0);
    }
}

TEST(TransitionCached, BothFormsShowTheCache) {
    auto old = MarkedPicture(kOldId, 8, 6);
    auto fresh = MarkedPicture(kNewId, 8, 6);
    TiTransitionCover cover;
    cover.SetSteps(4);
    cover.OldPicture = old.get();
    cover.NewPicture = fresh.get();
    cover.Start();
    cover.SetStep(2);
    auto window = FilledPicture(10, 8, kBackground);
    platform::DeviceContext dc{window.get(), 1, 1, window->Bounds()};
    cover.PaintToWindow(dc);
    EXPECT_EQ(Line(*window, TiRect{1, 1, 8, 6}, false), "n0 n1 n2 n3 o4 o5 o6 o7");
    // The bitmap form copies what fits in the rectangle.
    auto target = FilledPicture(10, 8, kBackground);
    cover.PaintInto(*target, TiRect{2, 1, 5, 6});
    EXPECT_TRUE(UntouchedOutside(*target, TiRect{2, 1, 5, 6}));
    EXPECT_EQ(Line(*target, TiRect{2, 1, 5, 6}, false), "n0 n1 n2 n3 o4");
    // Without an old picture there is no cache and nothing is drawn.
    cover.OldPicture = nullptr;
    cover.Start();
    EXPECT_EQ(cover.Cache(), nullptr);
    cover.SetStep(3);
    auto untouched = FilledPicture(10, 8, kBackground);
    cover.PaintInto(*untouched, untouched->Bounds());
    cover.PaintToWindow(dc);
    EXPECT_TRUE(UntouchedOutside(*untouched, TiRect{}));
}

// The order the tile draw gives for a seed: N times, the i-th number left
// in the pool with i = Random(numbers left).
std::vector<int> ReplayOrder(uint32_t seed, int count) {
    RandomSeed(seed);
    std::vector<int> pool(static_cast<size_t>(count));
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int> order;
    while (!pool.empty()) {
        const auto i = static_cast<size_t>(Random(static_cast<int>(pool.size())));
        order.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<ptrdiff_t>(i));
    }
    return order;
}

TEST(TransitionCached, TilesComeInTheSeedsOrderEachExactlyOnce) {
    // 800 x 600 with tiles of 20: 40 x 30 = 1200 tiles, 60 a step at 20 steps.
    auto old = NoisePicture(800, 600, 3);
    auto fresh = NoisePicture(800, 600, 4);
    RecordingHost host;
    TiTransitionTile tile;
    tile.SetSteps(20);
    tile.Host = &host;
    tile.OldPicture = old.get();
    tile.NewPicture = fresh.get();
    RandomSeed(77);
    tile.Start();
    EXPECT_EQ(tile.Grid().columns, 40);
    EXPECT_EQ(tile.Grid().rows, 30);
    EXPECT_EQ(tile.Order(), ReplayOrder(77, 1200));
    std::vector<TiRect> seen;
    for (int step = 1; step <= 20; ++step) {
        host.regions.clear();
        tile.SetStep(step);
        ASSERT_EQ(host.regions.size(), 60u) << "step " << step;
        for (int i = 0; i < 60; ++i) {
            const TiRect r = tile.Grid().Tile(tile.Order()[static_cast<size_t>((step - 1) * 60 + i)]);
            EXPECT_EQ(Text(host.regions[static_cast<size_t>(i)]), Text(r));
            EXPECT_TRUE(SameRect(*tile.Cache(), *fresh, r));
        }
    }
    EXPECT_TRUE(SamePixels(*tile.Cache(), *fresh));
    EXPECT_EQ(host.whole, 0);
}

TEST(TransitionCached, TileCountsPerStepAddUpAndPlainHostsRepaintWholeOncePerStep) {
    // 100 x 30 with tiles of 20: 5 x 2 = 10 tiles, the last row clipped;
    // at 4 steps k = 2, 3, 2, 3 (step * 10 div 4 less the previous).
    auto old = MarkedPicture(kOldId, 100, 30);
    auto fresh = MarkedPicture(kNewId, 100, 30);
    PlainHost host;
    TiTransitionTile tile;
    tile.SetSteps(4);
    tile.Host = &host;
    tile.OldPicture = old.get();
    tile.NewPicture = fresh.get();
    tile.Start();
    ASSERT_EQ(tile.Grid().Count(), 10);
    std::vector<int> counts;
    for (int step = 1; step <= 4; ++step) {
        auto before = std::make_unique<TiBitmap24>();
        tile.Cache()->CloneTo(*before);
        tile.SetStep(step);
        int changed = 0;
        for (int n = 0; n < 10; ++n) changed += SameRect(*tile.Cache(), *before, RectIntersection(tile.Grid().Tile(n), before->Bounds())) ? 0 : 1;
        counts.push_back(changed);
        EXPECT_EQ(host.whole, step);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_TRUE(SamePixels(*tile.Cache(), *fresh));
}

struct SmoothRun {
    std::unique_ptr<TiBitmap24> old = NoisePicture(800, 600, 5);
    std::unique_ptr<TiBitmap24> fresh = NoisePicture(800, 600, 6);
    RecordingHost host;
    TiTransitionTileSmooth smooth;

    explicit SmoothRun(TiDirection direction) {
        smooth.Direction = direction;
        smooth.SetSteps(20);
        smooth.Host = &host;
        smooth.OldPicture = old.get();
        smooth.NewPicture = fresh.get();
        RandomSeed(5);
        smooth.Start();
    }
};

TEST(TransitionCached, SmoothTilesStartInAWaveAndAreAllNewAtTheLastStep) {
    SmoothRun run(idLeft);
    const auto& stages = run.smooth.Stages();
    ASSERT_EQ(stages.size(), 5u);  // the queue, 3 fading stages, final
    std::vector<int> queued(stages[0].begin(), stages[0].end());
    std::sort(queued.begin(), queued.end());
    std::vector<int> all(1200);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(queued, all);  // every tile queued once

    // 38 start at step 1 (R(1200 / 32) = R(37.5)), 75 at steps 2..16, the
    // last 37 at step 17.
    std::vector<size_t> started;
    for (int step = 1; step <= 20; ++step) {
        run.smooth.SetStep(step);
        started.push_back(stages[1].size());
    }
    std::vector<size_t> expected(20, 0);
    expected[0] = 38;
    std::fill(expected.begin() + 1, expected.begin() + 16, 75u);
    expected[16] = 37;
    EXPECT_EQ(started, expected);
    EXPECT_EQ(stages[4].size(), 1200u);
    EXPECT_TRUE(SamePixels(*run.smooth.Cache(), *run.fresh));
}

TEST(TransitionCached, SmoothTilesFadeInAtWeights191To0) {
    SmoothRun run(idLeft);
    run.smooth.SetStep(1);
    const TiRect r = run.smooth.Grid().Tile(run.smooth.Stages()[1].front());
    const int weights[] = {191, 127, 63, 0};
    for (int step = 1; step <= 4; ++step) {
        run.smooth.SetStep(step);
        auto expected = std::make_unique<TiBitmap24>();
        run.old->CloneTo(*expected);
        expected->DrawAlpha(*run.fresh, static_cast<uint8_t>(weights[step - 1]), r, r.X, r.Y);
        EXPECT_TRUE(SameRect(*run.smooth.Cache(), *expected, r)) << "step " << step;
    }
}

TEST(TransitionCached, SmoothWaveStartsOnTheDirectionSide) {
    // Lines of 30 (columns) or 40 (rows) tiles taken 3 or 4 at a time from
    // about 10 lines at once: the 38 first tiles lie in the first 5 columns
    // or the first 4 rows from the Direction side.
    struct Case {
        TiDirection direction;
        int first;
        int last;  // the columns (rows) the first tiles may lie in
    };
    const Case cases[] = {{idLeft, 0, 4}, {idRight, 35, 39}, {idTop, 0, 3}, {idBottom, 26, 29}};
    for (const Case& c : cases) {
        SmoothRun run(c.direction);
        run.smooth.SetStep(1);
        const auto& first = run.smooth.Stages()[1];
        ASSERT_EQ(first.size(), 38u);
        std::set<int> lines;
        for (int n : first) lines.insert(c.direction == idLeft || c.direction == idRight ? n % 40 : n / 40);
        EXPECT_GE(*lines.begin(), c.first) << "direction " << c.direction;
        EXPECT_LE(*lines.rbegin(), c.last) << "direction " << c.direction;
        EXPECT_EQ(lines.size(), static_cast<size_t>(c.last - c.first + 1)) << "direction " << c.direction;
        EXPECT_EQ(run.host.regions.size(), 38u);
    }
    // The same seed gives the same queue.
    SmoothRun again(idLeft);
    SmoothRun twice(idLeft);
    EXPECT_EQ(again.smooth.Stages()[0], twice.smooth.Stages()[0]);
}

}  // namespace
