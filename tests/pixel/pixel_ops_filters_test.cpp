// The colour filters of TiBitmap24. AddColor and Invert must give the same
// bytes with and without the blend library at every width; the table
// filters are checked on worked values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blend_test_support.h"

namespace {

using namespace blendtest;

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// One pixel of a fresh 1x1 bitmap, bytes blue, green, red.
struct Pixel {
    uint8_t b, g, r;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(b " << int(p.b) << ", g " << int(p.g) << ", r " << int(p.r) << ")";
}

Pixel Filtered(Pixel p, const std::function<void(TiBitmap24&)>& filter) {
    TiBitmap24 b;
    b.SetSize(1, 1);
    uint8_t* d = b.PixelAddress(0, 0);
    d[0] = p.b;
    d[1] = p.g;
    d[2] = p.r;
    filter(b);
    return {d[0], d[1], d[2]};
}

class PixelOpsFilters : public ::testing::TestWithParam<bool> {
protected:
    BlendLibraryState state_{GetParam()};
    std::mt19937 rng_{11};
};

// Runs filter on r = (1, 1, width, 2) of a random bitmap for widths 1..33
// and compares with `pixel` applied to each pixel of r.
void CheckPerPixel(std::mt19937& rng, const std::function<void(TiBitmap24&, TiRect)>& filter,
                   const std::function<void(uint8_t*)>& pixel) {
    TiBitmap24 b, expected;
    b.SetSize(36, 4);
    for (int width = 1; width <= 33; ++width) {
        FillRandom(b, rng);
        b.CloneTo(expected);
        for (int y = 1; y < 3; ++y)
            for (int x = 1; x < 1 + width; ++x) pixel(expected.PixelAddress(x, y));
        filter(b, TiRect{1, 1, width, 2});
        ASSERT_EQ(MemoryOf(b), MemoryOf(expected)) << "width " << width;
    }
}

TEST_P(PixelOpsFilters, AddColorClampsEachChannelOnEveryPath) {
    const int amounts[][3] = {{40, 40, 40}, {-40, -40, -40}, {0, 0, 0}, {255, 255, 255}, {-20, 0, 0}, {7, -200, 255}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a[0]);
        CheckPerPixel(
            rng_, [&a](TiBitmap24& b, TiRect r) { b.AddColor(a[0], a[1], a[2], r); },
            [&a](uint8_t* d) {
                d[0] = Clamp(d[0] + a[2]);
                d[1] = Clamp(d[1] + a[1]);
                d[2] = Clamp(d[2] + a[0]);
            });
    }
    // Worked values: (red 250, green 10, blue 128) + 40 each; -20 on red only.
    EXPECT_EQ(Filtered({128, 10, 250}, [](TiBitmap24& b) { b.AddColor(40, 40, 40); }), (Pixel{168, 50, 255}));
    EXPECT_EQ(Filtered({128, 10, 250}, [](TiBitmap24& b) { b.AddColor(-20, 0, 0); }), (Pixel{128, 10, 230}));
}

TEST_P(PixelOpsFilters, InvertTurnsEveryByteOnEveryPath) {
    CheckPerPixel(rng_, [](TiBitmap24& b, TiRect r) { b.Invert(r); },
                  [](uint8_t* d) {
                      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(255 - d[c]);
                  });
}

TEST_P(PixelOpsFilters, GrayscaleAndSaturate) {
    EXPECT_EQ(Filtered({10, 20, 31}, [](TiBitmap24& b) { b.Grayscale(); }), (Pixel{20, 20, 20}));
    // Level 128 on pure red: mean 85, W[85] = 43, W[0] = 0, W[255] = 128.
    EXPECT_EQ(Filtered({0, 0, 255}, [](TiBitmap24& b) { b.Saturate(128); }), (Pixel{42, 42, 170}));
    EXPECT_EQ(Filtered({0, 0, 255}, [](TiBitmap24& b) { b.Saturate(0); }), (Pixel{85, 85, 85}));
    EXPECT_EQ(Filtered({3, 100, 250}, [](TiBitmap24& b) { b.Saturate(255); }), (Pixel{3, 100, 250}));
    // Above 256 channels move away from the mean and are clamped: level 512
    // gives W[k] = 2(k + 1): for (0, 0, 255) t = 85 - 172 = -87; for (90, 100,
    // 110) t = 100 - 202 = -102.
    EXPECT_EQ(Filtered({0, 0, 255}, [](TiBitmap24& b) { b.Saturate(512); }), (Pixel{0, 0, 255}));
    EXPECT_EQ(Filtered({90, 100, 110}, [](TiBitmap24& b) { b.Saturate(512); }), (Pixel{80, 100, 120}));
}

TEST_P(PixelOpsFilters, ContrastAndLightnessTables) {
    // Contrast q(i) = |128 - i| x v / 256 truncated towards zero; below 127
    // subtracted, from 127 on added.
    EXPECT_EQ(Filtered({0, 100, 255}, [](TiBitmap24& b) { b.Contrast(256, 256, 256); }), (Pixel{0, 72, 255}));
    EXPECT_EQ(Filtered({0, 127, 200}, [](TiBitmap24& b) { b.Contrast(-128, -128, -128); }), (Pixel{64, 127, 164}));
    // Per channel: red 256, green 0, blue -128 on (blue 200, green 50, red 100).
    EXPECT_EQ(Filtered({200, 50, 100}, [](TiBitmap24& b) { b.Contrast(256, 0, -128); }), (Pixel{164, 50, 72}));
    // Lightness: 256 takes every value to 255, -256 to 0; 128 halves the
    // distance to 255, -128 the distance to 0 (floor shifts).
    EXPECT_EQ(Filtered({0, 77, 254}, [](TiBitmap24& b) { b.Lightness(256, 256, 256); }), (Pixel{255, 255, 255}));
    EXPECT_EQ(Filtered({1, 77, 255}, [](TiBitmap24& b) { b.Lightness(-256, -256, -256); }), (Pixel{0, 0, 0}));
    EXPECT_EQ(Filtered({100, 100, 100}, [](TiBitmap24& b) { b.Lightness(128, 0, -128); }), (Pixel{50, 100, 177}));
}

TEST_P(PixelOpsFilters, ApplyTablesMapsRedGreenAndBlueThroughTheirOwnTables) {
    uint8_t red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<uint8_t>(i / 2);
        green[i] = static_cast<uint8_t>(255 - i);
        blue[i] = static_cast<uint8_t>(i ^ 0x0f);
    }
    CheckPerPixel(rng_, [&](TiBitmap24& b, TiRect r) { b.ApplyTables(red, green, blue, r); },
                  [&](uint8_t* d) {
                      d[0] = blue[d[0]];
                      d[1] = green[d[1]];
                      d[2] = red[d[2]];
                  });
}

TEST_P(PixelOpsFilters, FiltersStayInsideTheClipRect) {
    TiBitmap24 b, before;
    b.SetSize(20, 6);
    FillRandom(b, rng_);
    b.SetClipRect(TiRect{0, 0, 10, 3});
    b.CloneTo(before);
    const TiRect outside{10, 3, 10, 3};
    b.AddColor(40, 40, 40, outside);
    b.AddColor(1, 2, 3, outside);
    b.Invert(outside);
    b.Grayscale(outside);
    b.Saturate(100, outside);
    b.Contrast(50, 50, 50, outside);
    b.Lightness(50, -50, 50, outside);
    EXPECT_EQ(MemoryOf(b), MemoryOf(before));
    // The forms without a rectangle cover exactly the ClipRect.
    b.Invert();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x < 10 && y < 3;
            ASSERT_EQ(*b.PixelAddress(x, y), inside ? 255 - *before.PixelAddress(x, y) : *before.PixelAddress(x, y));
        }
}

INSTANTIATE_TEST_SUITE_P(Library, PixelOpsFilters, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Loaded" : "Unloaded");
                         });

}  // namespace
