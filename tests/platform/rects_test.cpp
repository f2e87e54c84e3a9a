/*
 * Checks the rectangle helpers and the TiRects set against fixed cases and against brute-force
 * grids. The free functions come first: intersection, union, the predicates, containment of a
 * packed point, and the clamping of moves. Then the set's indexed access is tested, followed by
 * Include, IncludeExcept and Exclude. Their expected lists fix both the coverage and the order of
 * the entries. Two seeded random runs paint every rectangle onto a 12 by 12 grid and compare
 * cells, so coverage is checked pixel by pixel instead of by shape.
 */
#include "platform/rects.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/exception.h"

namespace {

// Compares all four fields exactly, unlike RectsEqual, which treats any two empty rectangles as
// equal.
bool Same(const TiRect& a, const TiRect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Copies the entries in iteration order, so the order of a set's entries is part of what the tests
// compare.
std::vector<TiRect> Items(const TiRects& set) { return {set.begin(), set.end()}; }

// Builds the point format RectContains takes: x in the low 16 bits and y in the high 16, each as a
// 16-bit two's complement value. Going through uint16_t stops a negative x from sign-extending
// into the y half; for example Packed(-1, 5) is 0x0005FFFF.
int32_t Packed(int16_t x, int16_t y) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}

// In the first case the left edge is max(0, 5) = 5, the top is max(0, 6) = 6, the right is min(10,
// 15) = 10 and the bottom is min(10, 16) = 10, giving 5 by 4. The union takes the right edge
// max(10, 25) = 25 and the bottom edge max(10, 15) = 15.
TEST(RectFunctions, IntersectionAndUnion) {
    EXPECT_TRUE(Same(RectIntersection({0, 0, 10, 10}, {5, 6, 10, 10}), {5, 6, 5, 4}));
    // Far apart: sizes stop at 0, never negative.
    EXPECT_TRUE(Same(RectIntersection({0, 0, 10, 10}, {50, 60, 5, 5}), {50, 60, 0, 0}));
    EXPECT_TRUE(Same(RectUnion({0, 0, 10, 10}, {20, 5, 5, 10}), {0, 0, 25, 15}));
    // An empty rectangle still takes part in the union.
    EXPECT_TRUE(Same(RectUnion({0, 0, 0, 0}, {20, 20, 5, 5}), {0, 0, 25, 25}));
}

// Right and bottom edges are exclusive. {2,2,9,8} reaches x = 11, past the frame's 10, and
// rectangles that only share an edge count as disjoint.
TEST(RectFunctions, Predicates) {
    EXPECT_TRUE(RectInside({2, 2, 8, 8}, {0, 0, 10, 10}));
    EXPECT_FALSE(RectInside({2, 2, 9, 8}, {0, 0, 10, 10}));
    EXPECT_TRUE(RectsDisjoint({10, 0, 5, 5}, {0, 0, 10, 10}));   // touching on the right
    EXPECT_TRUE(RectsDisjoint({0, 10, 5, 5}, {0, 0, 10, 10}));   // touching below
    EXPECT_TRUE(RectsDisjoint({-5, 0, 5, 5}, {0, 0, 10, 10}));   // touching on the left
    EXPECT_FALSE(RectsDisjoint({9, 9, 5, 5}, {0, 0, 10, 10}));
    EXPECT_TRUE(RectsEqual({1, 2, 0, 5}, {7, 8, 9, -1}));        // both empty
    EXPECT_FALSE(RectsEqual({1, 2, 3, 4}, {1, 2, 3, 5}));
    EXPECT_TRUE(Same(RectOffset({1, 2, 3, 4}, -5, 6), {-4, 8, 3, 4}));
}

TEST(RectFunctions, ContainsUnpacksSignedCoordinates) {
    const TiRect r{0, 0, 10, 10};
    EXPECT_TRUE(RectContains(r, Packed(0, 0)));
    EXPECT_TRUE(RectContains(r, Packed(9, 9)));
    EXPECT_FALSE(RectContains(r, Packed(10, 5)));
    EXPECT_FALSE(RectContains(r, Packed(-1, 5)));   // low 16 bits 0xFFFF
    EXPECT_FALSE(RectContains(r, Packed(5, -1)));
    // A y of -11 still lies inside, because the bottom edge -20 + 10 = -10 is exclusive.
    EXPECT_TRUE(RectContains({-20, -20, 10, 10}, Packed(-15, -11)));
}

// ClampShift moves v into [lo, hi] and returns the shift it applied. The upper bound is tested
// first, which decides the inverted range lo 8, hi 3: v = 5 exceeds 3, so it becomes 3 with shift
// -2, while v = 1 does not exceed 3 and is raised to 8 with shift 7.
TEST(RectFunctions, ClampShiftTestsTheUpperBoundFirst) {
    struct Case {
        int32_t v, lo, hi, expected, shift;
    } cases[] = {{5, 0, 10, 5, 0}, {-3, 0, 10, 0, 3}, {12, 0, 10, 10, -2}, {5, 8, 3, 3, -2}, {1, 8, 3, 8, 7}};
    for (const Case& c : cases) {
        int32_t v = c.v;
        EXPECT_EQ(ClampShift(v, c.lo, c.hi), c.shift) << c.v;
        EXPECT_EQ(v, c.expected) << c.v;
    }
}

// KeepInside only shortens a move towards an edge the rectangle would cross. For {80,10,10,10} the
// right edge is 90, so dx 15 would reach 105 and is cut to 10. A rectangle already past the left
// edge cannot move further left at all.
TEST(RectFunctions, KeepInsideAndKeepCovering) {
    const TiRect frame{0, 0, 100, 100};
    struct Case {
        TiRect r;
        int32_t dx, dy, insideDx, insideDy;
    } inside[] = {
        {{90, 10, 10, 10}, 5, 0, 0, 0},      // touching the right edge: no move right
        {{80, 10, 10, 10}, 15, 0, 10, 0},    // shortened to the edge
        {{80, 10, 10, 10}, -15, 0, -15, 0},  // free to move away
        {{5, 5, 10, 10}, -10, -10, -5, -5},
        {{-5, 5, 10, 10}, -1, 0, 0, 0},      // already outside: stuck
        {{5, 85, 10, 10}, 0, 20, 0, 5},
    };
    for (const Case& c : inside) {
        int32_t dx = c.dx, dy = c.dy;
        KeepInside(dx, dy, frame, c.r);
        EXPECT_EQ(dx, c.insideDx);
        EXPECT_EQ(dy, c.insideDy);
    }
    // A picture larger than the frame may move only while it still covers it.
    const TiRect big{-50, -30, 200, 200};
    // For big, whose edges run from x -50 to 150 and y -30 to 170, moving right by 80 would lift
    // the left edge above 0, so dx stops at 50 and dy at 30. Moving left, the right edge may fall
    // only to 100, giving -50, and the bottom edge only to 100, giving -70.
    int32_t dx = 80, dy = 80;
    KeepCovering(dx, dy, frame, big);
    EXPECT_EQ(dx, 50);
    EXPECT_EQ(dy, 30);
    dx = -80, dy = -80;
    KeepCovering(dx, dy, frame, big);
    EXPECT_EQ(dx, -50);
    EXPECT_EQ(dy, -70);
    dx = 5, dy = -5;
    KeepCovering(dx, dy, frame, TiRect{0, -100, 200, 200});
    EXPECT_EQ(dx, 0);   // left edges meet: no move right
    EXPECT_EQ(dy, 0);   // bottom edges meet: no move up
}

// Add drops rectangles with a zero or negative width or height and keeps exact duplicates. Get and
// Delete throw platform::Exception outside 0 to Count-1; after Delete(0) the one entry left is at
// index 0, so Get(1) is out of range.
TEST(Rects, AddGetPutDelete) {
    TiRects set;
    set.Add({0, 0, 0, 5});
    set.Add({0, 0, 5, -1});
    EXPECT_EQ(set.Count(), 0);
    set.Add({1, 1, 2, 2});
    set.Add({1, 1, 2, 2});  // Add does not merge
    set.Put(1, {5, 5, 1, 1});
    EXPECT_TRUE(Same(set.Get(1), {5, 5, 1, 1}));
    set.Delete(0);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_THROW(set.Get(1), platform::Exception);
    EXPECT_THROW(set.Delete(-1), platform::Exception);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
}

// Held entries are never split: the ones the new rectangle covers are dropped, the others keep
// their order, and what is left of the new area is appended as pieces that avoid them. For the
// overlapping corner, {0,0,10,10} minus the held {5,5,10,10} becomes a top band {0,0,10,5} and the
// left part {0,5,5,5} of the band below.
TEST(Rects, IncludeCases) {
    struct Case {
        const char* what;
        std::vector<TiRect> held;
        TiRect r;
        std::vector<TiRect> expected;
    } cases[] = {
        {"inside an entry", {{0, 0, 10, 10}}, {2, 2, 3, 3}, {{0, 0, 10, 10}}},
        {"covering two entries", {{1, 1, 2, 2}, {5, 5, 2, 2}, {20, 20, 1, 1}}, {0, 0, 10, 10},
         {{20, 20, 1, 1}, {0, 0, 10, 10}}},
        {"overlapping corner", {{5, 5, 10, 10}}, {0, 0, 10, 10}, {{5, 5, 10, 10}, {0, 0, 10, 5}, {0, 5, 5, 5}}},
        {"disjoint", {{0, 0, 5, 5}}, {5, 0, 5, 5}, {{0, 0, 5, 5}, {5, 0, 5, 5}}},
        {"empty", {{0, 0, 5, 5}}, {1, 1, 0, 3}, {{0, 0, 5, 5}}},
        {"cut into four", {{4, 4, 2, 20}}, {0, 0, 10, 10},
         {{4, 4, 2, 20}, {0, 0, 10, 4}, {0, 4, 4, 6}, {6, 4, 4, 6}}},
    };
    for (const Case& c : cases) {
        TiRects set;
        for (const TiRect& h : c.held) set.Add(h);
        set.Include(c.r);
        const std::vector<TiRect> got = Items(set);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(got[i], c.expected[i])) << c.what << " #" << i;
    }
}

// On an empty set, IncludeExcept adds r minus e. Here the side pieces run down to r's bottom and
// the last piece is only the strip under the hole, {3,7,4,3}; Exclude in ExcludeCutsAroundTheHole
// cuts the same hole into a full-width bottom band instead.
TEST(Rects, IncludeExceptCases) {
    struct Case {
        TiRect r, e;
        std::vector<TiRect> expected;
    } cases[] = {
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {{0, 0, 10, 10}}},
        {{0, 0, 10, 10}, {0, 0, 10, 4}, {{0, 4, 10, 6}}},
        {{0, 0, 10, 10}, {-5, -5, 30, 30}, {}},
        {{0, 0, 10, 10}, {3, 3, 4, 4}, {{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 3, 7}, {3, 7, 4, 3}}},
    };
    for (const Case& c : cases) {
        TiRects set;
        set.IncludeExcept(c.r, c.e);
        const std::vector<TiRect> got = Items(set);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(got[i], c.expected[i])) << i;
    }
}

// Random sequences of Include and IncludeExcept on a small grid. After each
// step the set covers exactly what it covered before plus the new area; held
// entries are never cut (they stay as they were, in order, or go), and the
// new pieces never overlap an entry that stayed.
TEST(Rects, IncludeKeepsExactCoverageProperty) {
    static constexpr int N = 12;
    using Grid = std::vector<int>;
    // Adds to every cell the rectangle covers inside the grid; any part outside 0 to N-1 is
    // ignored on both sides of the comparison.
    auto paint = [](Grid& g, const TiRect& r, int add) {
        for (int y = std::max(r.Y, 0); y < std::min(r.Bottom(), N); ++y)
            for (int x = std::max(r.X, 0); x < std::min(r.Right(), N); ++x) g[y * N + x] += add;
    };
    // A fixed seed gives the same 400 runs on every execution, so any failure repeats.
    std::mt19937 random(20240601);
    auto randomRect = [&] {
        // Positions from -2 let rectangles stick out of the grid, and sizes of 0 make empty
        // rectangles that must leave the coverage unchanged.
        std::uniform_int_distribution<int> pos(-2, N - 1), size(0, 7);
        return TiRect{pos(random), pos(random), size(random), size(random)};
    };
    for (int run = 0; run < 400; ++run) {
        TiRects set;
        Grid expected(N * N, 0);
        for (int step = 0; step < 12; ++step) {
            const std::vector<TiRect> before = Items(set);
            const TiRect r = randomRect();
            // Every third step uses IncludeExcept and the others use Include; e is drawn on every
            // step, though only the IncludeExcept steps use it.
            const bool except = step % 3 == 2;
            const TiRect e = randomRect();
            if (except) {
                Grid area(N * N, 0), outside(N * N, 0);
                paint(area, r, 1);
                paint(outside, e, 1);
                // Cells of r that lie outside e are ORed into the 0/1 mask.
                for (int k = 0; k < N * N; ++k) expected[k] |= area[k] && !outside[k];
                set.IncludeExcept(r, e);
            } else {
                paint(expected, r, 1);
                // Flattens the cell counts back to 0/1, so an area covered twice still counts
                // once.
                for (int& v : expected) v = v ? 1 : 0;
                set.Include(r);
            }
            const std::vector<TiRect> after = Items(set);
            Grid covered(N * N, 0);
            for (const TiRect& a : after) {
                ASSERT_FALSE(a.IsEmpty());
                paint(covered, a, 1);
            }
            // Cells are compared only as covered or not; overlap between survivors and new pieces
            // is checked separately below.
            for (int k = 0; k < N * N; ++k) ASSERT_EQ(covered[k] > 0, expected[k] > 0) << "run " << run;
            // Survivors first, as they were, in their order; then new pieces.
            size_t kept = 0;
            // kept becomes the length of the prefix of after that matches before in order, passing
            // over the entries of before that went; everything past kept is a new piece.
            for (const TiRect& b : before)
                if (kept < after.size() && Same(after[kept], b)) ++kept;
            for (size_t k = kept; k < after.size(); ++k)
                for (size_t s = 0; s < kept; ++s)
                    ASSERT_TRUE(RectsDisjoint(after[k], after[s])) << "run " << run << " step " << step;
            // An entry that went was covered by the new area.
            for (const TiRect& b : before) {
                bool stayed = false;
                for (size_t s = 0; s < kept; ++s) stayed |= Same(after[s], b);
                if (!stayed) {
                    // An entry may be dropped only when r contains it; for IncludeExcept this is r
                    // itself, not r minus e.
                    ASSERT_TRUE(RectInside(b, r)) << "run " << run << " step " << step;
                }
            }
        }
    }
}

// Taking rectangles out of a rectangle, as a repaint leaves out what lies
// under other windows: after each Exclude every pixel of what is left is
// covered exactly once, and nothing of the excluded area.
TEST(Rects, ExcludeLeavesTheRestCoveredOnce) {
    static constexpr int N = 12;
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> pos(-3, N), size(0, 9);
    auto randomRect = [&] { return TiRect{pos(random), pos(random), size(random), size(random)}; };
    auto inside = [](const TiRect& r, int x, int y) {
        return x >= r.X && x < r.Right() && y >= r.Y && y < r.Bottom();
    };
    for (int run = 0; run < 400; ++run) {
        std::vector<int> expected(N * N, 0);
        // The start is clipped to the grid, so any piece Exclude leaves must also lie inside it,
        // as the check in the loop below demands.
        const TiRect start = RectIntersection(randomRect(), {0, 0, N, N});
        TiRects set;
        set.Add(start);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) expected[y * N + x] = inside(start, x, y);
        for (int step = 0; step < 6; ++step) {
            const TiRect e = randomRect();
            set.Exclude(e);
            std::vector<int> covered(N * N, 0);
            for (const TiRect& r : set) {
                ASSERT_FALSE(r.IsEmpty());
                // Each entry adds one to every cell it covers, so equality with the 0/1
                // expectation proves each remaining cell is covered exactly once.
                for (int y = r.Y; y < r.Bottom(); ++y)
                    for (int x = r.X; x < r.Right(); ++x) {
                        ASSERT_TRUE(x >= 0 && y >= 0 && x < N && y < N) << "run " << run;
                        ++covered[y * N + x];
                    }
            }
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // The expectation is cleared under every hole cut so far, so the holes add up
                    // across the steps.
                    if (inside(e, x, y)) expected[y * N + x] = 0;
                    ASSERT_EQ(covered[y * N + x], expected[y * N + x]) << "run " << run << " step " << step;
                }
        }
    }
}

// The overlapping entry is cut into a full-width top band, the parts left and right of the hole at
// the hole's height, and a full-width bottom band. The untouched entry ends up after those pieces.
TEST(Rects, ExcludeCutsAroundTheHole) {
    TiRects set;
    set.Add({0, 0, 10, 10});
    set.Add({20, 0, 5, 5});  // apart from the hole: kept as it is
    set.Exclude({3, 3, 4, 4});
    const std::vector<TiRect> expected{{0, 0, 10, 3}, {0, 3, 3, 4}, {7, 3, 3, 4}, {0, 7, 10, 3}, {20, 0, 5, 5}};
    const std::vector<TiRect> got = Items(set);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(got[i], expected[i])) << i;
    // A hole covering every entry empties the set.
    set.Exclude({-5, -5, 40, 40});
    EXPECT_EQ(set.Count(), 0);
}

}  // namespace
