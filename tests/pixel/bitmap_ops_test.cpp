// Operations of 8-bit and 24-bit bitmaps: copies, fills, grey drawing,
// neighbourhood sums, reduction and the inverted line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "pixel/bitmap.h"

namespace {

// Fills every byte of a bitmap, padding included, with a running pattern.
void Pattern(TiBitmapAbstract& b, uint8_t seed) {
    for (int32_t i = 0; i < b.ImageSize(); ++i) b.Bits()[i] = static_cast<uint8_t>(seed + i * 7);
}

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};
Bgr At(const TiBitmap24& bmp, int x, int y) {
    const uint8_t* p = bmp.PixelAddress(x, y);
    return {p[0], p[1], p[2]};
}
std::ostream& operator<<(std::ostream& os, const Bgr& c) { return os << "(" << c.b << "," << c.g << "," << c.r << ")"; }

TEST(Bitmap8, GetPixelAndNeighbourhood) {
    TiBitmap8 b;
    b.SetSize(5, 4);
    b.FillValue(255);
    EXPECT_EQ(b.GetPixel(-1, 0), 0);
    EXPECT_EQ(b.GetPixel(0, 4), 0);
    EXPECT_EQ(b.GetPixel(4, 3), 255);
    EXPECT_EQ(b.SumNeighbourhood(0, 0), 8 * 255 + 3 * 255);   // corner: 2805
    EXPECT_EQ(b.SumNeighbourhood(2, 0), 8 * 255 + 5 * 255);   // edge
    EXPECT_EQ(b.SumNeighbourhood(2, 2), 16 * 255);             // inside: 4080
    EXPECT_EQ(b.SumNeighbourhood(-1, -1), 255);                // only (0, 0) is inside
    b.FillValue(0);
    *b.PixelAddress(1, 1) = 10;
    *b.PixelAddress(2, 1) = 1;
    EXPECT_EQ(b.SumNeighbourhood(1, 1), 81);
    EXPECT_EQ(b.SumNeighbourhood(2, 1), 18);
    EXPECT_EQ(b.SumNeighbourhood(3, 3), 0);
}

TEST(Bitmap8, FillValueIncludesPaddingAndInvertAllStaysInClipRect) {
    TiBitmap8 b;
    b.SetSize(5, 3);   // 3 padding bytes a row
    b.FillValue(9);
    for (int32_t i = 0; i < b.ImageSize(); ++i) ASSERT_EQ(b.Bits()[i], 9);
    b.SetClipRect({1, 0, 2, 2});
    b.InvertAll();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b.GetPixel(x, y), (x == 1 || x == 2) && y < 2 ? 246 : 9) << x << "," << y;
    EXPECT_EQ(b.Row(0)[5], 9);   // padding untouched
}

TEST(Bitmap8, ShrinkFromAveragesBoxes) {
    TiBitmap8 src, dst;
    src.SetSize(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) *src.PixelAddress(x, y) = static_cast<uint8_t>(10 * x + y);
    dst.SetSize(3, 2);
    dst.ShrinkFrom(src, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const int sum = src.GetPixel(2 * x, 2 * y) + src.GetPixel(2 * x + 1, 2 * y) +
                            src.GetPixel(2 * x, 2 * y + 1) + src.GetPixel(2 * x + 1, 2 * y + 1);
            EXPECT_EQ(dst.GetPixel(x, y), sum / 4) << x << "," << y;   // remainder dropped
        }
    // A source that is not exactly f times larger leaves the target untouched,
    // and so does a factor of 0 (even with an empty source).
    TiBitmap8 target, empty;
    target.SetSize(3, 2);
    target.FillValue(77);
    target.ShrinkFrom(src, 3);
    target.ShrinkFrom(empty, 0);
    src.SetSize(6, 5);
    target.ShrinkFrom(src, 2);
    for (int32_t i = 0; i < target.ImageSize(); ++i) ASSERT_EQ(target.Bits()[i], 77);
}

TEST(Bitmap8, CopyRectAndDrawGrayClip) {
    TiBitmap8 src, dst;
    src.SetSize(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) *src.PixelAddress(x, y) = static_cast<uint8_t>(1 + x + 6 * y);
    dst.SetSize(8, 8);
    dst.FillValue(0);
    dst.SetClipRect({2, 2, 4, 4});
    src.CopyRect({-1, 0, 6, 6}, 1, 1, dst);   // hangs over the source's left edge
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            // Destination x = source x + 2 (1 plus the 1 pixel cut off), y = source y + 1.
            EXPECT_EQ(dst.GetPixel(x, y), inside ? src.GetPixel(x - 2, y - 1) : 0) << x << "," << y;
        }

    TiBitmap24 colour;
    colour.SetSize(4, 3);
    Pattern(colour, 0);
    TiBitmap24 before;
    colour.CloneTo(before);
    src.DrawGray(colour, {4, 4, 5, 5}, 2, 1);   // 2 x 2 source pixels reach (2..3, 1..2)
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            if (x >= 2 && y >= 1) {
                const int g = src.GetPixel(x + 2, y + 3);
                EXPECT_EQ(At(colour, x, y), (Bgr{g, g, g}));
            } else {
                EXPECT_EQ(At(colour, x, y), At(before, x, y));
            }
        }
}

TEST(Bitmap24, FillRectWritesOnlyInsideClipRect) {
    // Every width class (padding 0..3), colours with and without equal
    // bytes, rectangles partly outside: compared with a plain per-pixel fill.
    std::mt19937 random(7);
    for (int width : {1, 2, 3, 4, 5, 17, 33, 64, 70}) {
        TiBitmap24 b, expected;
        b.SetSize(width, 9);
        expected.SetSize(width, 9);
        for (int run = 0; run < 30; ++run) {
            Pattern(b, static_cast<uint8_t>(run));
            std::memcpy(expected.Bits(), b.Bits(), static_cast<size_t>(b.ImageSize()));
            std::uniform_int_distribution<int> pos(-3, width + 2), size(-1, width + 4);
            // The first two runs fill whole rows (one run of memory when rows have no padding).
            const TiRect clip = run < 2 ? b.Bounds() : TiRect{pos(random), pos(random) % 9, size(random), size(random)};
            const TiRect r = run < 2 ? TiRect{-1, 2, width + 1, 5}
                                      : TiRect{pos(random), pos(random) % 9, size(random), size(random)};
            const TColor colour = run % 3 == 0 ? RGBColor(90, 90, 90) : RGBColor(1, 128, 254);
            b.SetClipRect(clip);
            expected.SetClipRect(clip);
            b.FillRect(r, colour);
            const TiRect area = RectIntersection(r, expected.ClipRect());
            for (int y = area.Y; y < area.Bottom(); ++y)
                for (int x = area.X; x < area.Right(); ++x) {
                    uint8_t* p = expected.PixelAddress(x, y);
                    p[0] = static_cast<uint8_t>(colour >> 16);
                    p[1] = static_cast<uint8_t>(colour >> 8);
                    p[2] = static_cast<uint8_t>(colour);
                }
            ASSERT_EQ(0, std::memcmp(b.Bits(), expected.Bits(), static_cast<size_t>(b.ImageSize())))
                << "width " << width << " run " << run;
        }
    }
}

TEST(Bitmap24, FillRectResolvesSystemColours) {
    TiBitmap24 b;
    b.SetSize(2, 2);
    b.FillRect(b.Bounds(), clBtnFace);
    EXPECT_EQ(At(b, 1, 1), (Bgr{200, 208, 212}));
    TiBitmap24 empty;
    empty.FillRect({0, 0, 5, 5}, clWhite);   // nothing to do, nothing to crash
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(Bitmap24, CopyRectCopyToAndCloneTo) {
    TiBitmap24 src, dst;
    src.SetSize(5, 4);
    Pattern(src, 3);
    dst.SetSize(10, 10);
    dst.FillRect(dst.Bounds(), clBlack);
    dst.SetClipRect({0, 0, 7, 10});
    src.CopyTo(dst, 4, 5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 4 && x < 7 && y >= 5 && y < 9;
            EXPECT_EQ(At(dst, x, y), inside ? At(src, x - 4, y - 5) : (Bgr{0, 0, 0})) << x << "," << y;
        }

    src.SetClipRect({1, 1, 2, 2});
    TiBitmap24 clone;
    clone.SetSize(3, 3);
    src.CloneTo(clone);
    EXPECT_EQ(clone.Width(), 5);
    EXPECT_EQ(clone.Height(), 4);
    EXPECT_EQ(clone.ClipRect().X, 1);
    EXPECT_EQ(clone.ClipRect().Width, 2);
    EXPECT_EQ(0, std::memcmp(clone.Bits(), src.Bits(), static_cast<size_t>(src.ImageSize())));
    TiBitmap24 empty;
    empty.CloneTo(clone);   // an empty source changes nothing
    EXPECT_EQ(clone.Width(), 5);
}

TEST(Bitmap24, CopyRectWithinOneBitmapOverlappingInARow) {
    TiBitmap24 b;
    b.SetSize(6, 1);
    for (int x = 0; x < 6; ++x) b.PixelAddress(x, 0)[0] = static_cast<uint8_t>(x);
    b.CopyRect({0, 0, 4, 1}, 2, 0, b);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(b.PixelAddress(x, 0)[0], x < 2 ? x : x - 2);
}

TEST(Bitmap24, DrawInvertedLine) {
    TiBitmap24 b;
    b.SetDeviceBacked(true);
    b.SetSize(10, 10);
    b.FillRect(b.Bounds(), RGBColor(10, 20, 30));
    auto inverted = [&](int x, int y) { return At(b, x, y) == Bgr{225, 235, 245}; };
    // A ruler tick: from (4, 5) to (7, 5), the end point left out.
    b.DrawInvertedLine(4, 5, 7, 5);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(inverted(x, 5), x >= 4 && x < 7) << x;
    b.DrawInvertedLine(4, 5, 7, 5);   // inverting twice restores
    EXPECT_FALSE(inverted(5, 5));
    // A diagonal, clipped to ClipRect.
    b.SetClipRect({0, 0, 5, 10});
    b.DrawInvertedLine(-3, -3, 9, 9);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(inverted(k, k), k < 5) << k;
    // A steep line visits one pixel per row.
    b.FillRect(b.Bounds(), RGBColor(10, 20, 30));
    b.DrawInvertedLine(1, 0, 2, 8);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(inverted(1, y) + inverted(2, y), 1) << y;
    // Only bitmaps the window layer serves take lines.
    TiBitmap24 plain;
    plain.SetSize(4, 4);
    plain.FillRect(plain.Bounds(), clBlack);
    plain.DrawInvertedLine(0, 0, 4, 0);
    EXPECT_EQ(At(plain, 1, 0), (Bgr{0, 0, 0}));
}

}  // namespace
