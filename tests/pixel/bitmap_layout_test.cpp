// Memory layout, sizing and the clipping arithmetic of bitmaps.
#include <gtest/gtest.h>

#include "pixel/bitmap.h"

namespace {

bool Same(const TiRect& a, const TiRect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

TEST(BitmapLayout, RowSizeAndPadding) {
    struct Case {
        int width, rowSize24, padding24, rowSize8, padding8;
    } cases[] = {{1, 4, 1, 4, 3}, {2, 8, 2, 4, 2}, {3, 12, 3, 4, 1}, {4, 12, 0, 4, 0},
                 {5, 16, 1, 8, 3}, {8, 24, 0, 8, 0}, {850, 2552, 2, 852, 2}};
    for (const Case& c : cases) {
        TiBitmap24 b24;
        TiBitmap8 b8;
        b24.SetSize(c.width, 3);
        b8.SetSize(c.width, 3);
        EXPECT_EQ(b24.RowSize(), c.rowSize24) << c.width;
        EXPECT_EQ(b24.RowPadding(), c.padding24) << c.width;
        EXPECT_EQ(b24.ImageSize(), c.rowSize24 * 3);
        EXPECT_EQ(b8.RowSize(), c.rowSize8) << c.width;
        EXPECT_EQ(b8.RowPadding(), c.padding8) << c.width;
    }
}

TEST(BitmapLayout, RowsAreBottomUp) {
    TiBitmap24 b;
    b.SetSize(3, 2);
    // Pixel (0, 0), the top-left one, lies at memory row 1.
    EXPECT_EQ(b.PixelAddress(0, 0), b.Bits() + b.RowSize());
    EXPECT_EQ(b.PixelAddress(2, 1), b.Bits() + 6);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Bits()) % 16, 0u);
    int32_t y = 0;
    b.FlipY(y);
    EXPECT_EQ(y, 1);
    TiRect r{0, 0, 3, 1};
    b.FlipRect(r);
    EXPECT_TRUE(Same(r, {0, 1, 3, 1}));
    TiBitmap8 empty;
    y = 7;
    empty.FlipY(y);
    EXPECT_EQ(y, 0);
    r = TiRect{1, 2, 3, 4};
    empty.FlipRect(r);
    EXPECT_TRUE(Same(r, {}));
}

TEST(BitmapLayout, SetSizeKeepsOrResets) {
    TiBitmap8 b;
    EXPECT_TRUE(b.IsEmpty());
    b.SetSize(10, 10);
    b.FillValue(7);
    b.SetClipRect({2, 2, 20, 3});
    EXPECT_TRUE(Same(b.ClipRect(), {2, 2, 8, 3}));   // intersected with Bounds
    const uint8_t* bits = b.Bits();
    b.SetSize(10, 10);                                // same size: pixels and ClipRect stay
    EXPECT_EQ(b.Bits(), bits);
    EXPECT_EQ(b.GetPixel(5, 5), 7);
    EXPECT_TRUE(Same(b.ClipRect(), {2, 2, 8, 3}));
    b.SetSize(12, 10);
    EXPECT_TRUE(Same(b.ClipRect(), {0, 0, 12, 10}));
    EXPECT_TRUE(Same(b.Bounds(), {0, 0, 12, 10}));
    b.SetSize(0, 5);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.Bits(), nullptr);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    b.SetClipRect({0, 0, 5, 5});                      // nothing on an empty bitmap
    EXPECT_TRUE(Same(b.ClipRect(), {}));
    b.SetSize(3, -1);
    EXPECT_TRUE(b.IsEmpty());
    TiBitmap24 huge;
    EXPECT_THROW(huge.SetSize(1 << 30, 1 << 30), std::bad_alloc);
    EXPECT_TRUE(huge.IsEmpty());
}

TEST(BitmapClipping, ClipToBoundsAndClipRect) {
    TiBitmap8 b;
    b.SetSize(20, 10);
    struct Case {
        TiRect in, out;
        int32_t dx, dy;
    } cases[] = {
        {{2, 3, 4, 5}, {2, 3, 4, 5}, 0, 0},
        {{-5, -2, 10, 10}, {0, 0, 5, 8}, 5, 2},
        {{15, 8, 10, 10}, {15, 8, 5, 2}, 0, 0},
        {{30, 40, 5, 5}, {20, 10, 0, 0}, -10, -30},     // beyond: collapses onto the far edge
        {{-10, -10, 5, 5}, {0, 0, 0, 0}, 10, 10},
        {{4, 4, -3, 2}, {4, 4, 0, 2}, 0, 0},
    };
    for (const Case& c : cases) {
        TiRect r = c.in;
        int32_t dx = 99, dy = 99;
        b.ClipToBounds(r, dx, dy);
        EXPECT_TRUE(Same(r, c.out)) << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }
    b.SetClipRect({5, 5, 10, 3});
    TiRect r{0, 0, 20, 20};
    int32_t dx, dy;
    b.ClipToClipRect(r, dx, dy);
    EXPECT_TRUE(Same(r, {5, 5, 10, 3}));
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 5);
}

TEST(BitmapClipping, ClipCopyMovesTheDestinationWithTheSource) {
    TiBitmap24 src, dst;
    src.SetSize(20, 20);
    dst.SetSize(100, 100);
    // Hanging over the source's left edge by 5: the destination point moves right by 5.
    TiRect r{-5, 0, 10, 10};
    int32_t x = 30, y = 40;
    TiBitmapAbstract::ClipCopy(src, r, x, y, dst);
    EXPECT_TRUE(Same(r, {0, 0, 5, 10}));
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 40);
    // Clipped by the destination's ClipRect on the top-left and bottom-right.
    dst.SetClipRect({10, 10, 20, 20});
    r = TiRect{0, 0, 20, 20};
    x = 5, y = 25;
    TiBitmapAbstract::ClipCopy(src, r, x, y, dst);
    EXPECT_TRUE(Same(r, {5, 0, 15, 5}));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 25);
    // Entirely outside: nothing to draw.
    r = TiRect{0, 0, 20, 20};
    x = 200, y = 0;
    TiBitmapAbstract::ClipCopy(src, r, x, y, dst);
    EXPECT_TRUE(r.IsEmpty());
}

TEST(BitmapClipping, ClipCopyMaskedKeepsSourceAndMaskTogether) {
    TiBitmap24 src, dst;
    TiBitmap8 mask;
    src.SetSize(20, 20);
    mask.SetSize(8, 8);
    dst.SetSize(50, 50);
    struct Case {
        TiRect srcIn, maskIn;
        int32_t x, y;
        TiRect srcOut, maskOut;
        int32_t xOut, yOut;
    } cases[] = {
        // The mask is smaller than the source: it limits the drawn area.
        {{2, 2, 10, 10}, {0, 0, 8, 8}, 5, 5, {2, 2, 8, 8}, {0, 0, 8, 8}, 5, 5},
        // The source hangs over its left edge: the mask moves with it.
        {{-3, 0, 10, 10}, {0, 0, 8, 8}, 5, 5, {0, 0, 5, 8}, {3, 0, 5, 8}, 8, 5},
        // The mask rectangle hangs over the mask's top edge: the source follows.
        {{0, 0, 10, 10}, {0, -2, 8, 8}, 5, 5, {0, 2, 8, 6}, {0, 0, 8, 6}, 5, 7},
        // The destination clips both.
        {{0, 0, 10, 10}, {0, 0, 8, 8}, 45, -4, {0, 4, 5, 4}, {0, 4, 5, 4}, 45, 0},
        // The mask lies entirely outside: nothing to draw, both zeroed.
        {{0, 0, 10, 10}, {8, 0, 8, 8}, 5, 5, {}, {}, 5, 5},
    };
    for (const Case& c : cases) {
        TiRect s = c.srcIn, m = c.maskIn;
        int32_t x = c.x, y = c.y;
        TiBitmapAbstract::ClipCopyMasked(src, s, m, dst, x, y, mask);
        EXPECT_TRUE(Same(s, c.srcOut)) << s.X << "," << s.Y << "," << s.Width << "," << s.Height;
        EXPECT_TRUE(Same(m, c.maskOut)) << m.X << "," << m.Y << "," << m.Width << "," << m.Height;
        if (!c.srcOut.IsEmpty()) {
            EXPECT_EQ(x, c.xOut);
            EXPECT_EQ(y, c.yOut);
        }
    }
}

}  // namespace
