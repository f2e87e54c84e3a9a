// The colour picker's pictures against the configurator's arithmetic
// (app/colour_wheel.h, tested in tests/app): the ring shows at each point the
// hue a press there selects, and the triangle, drawn as the scene draws it
// (the wheel through its mask, the triangle as a watermark in the pure hue),
// shows the colour a press there selects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "pixel/bitmap.h"
#include "pixel/color_conversions.h"
#include "tests/assetgen/built_assets.h"
#include "tools/assetgen/colour_picker.h"

namespace {

using namespace assetgen::picker;

class PickerPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (built_assets::Folder().empty()) GTEST_SKIP() << "this build carries no assets";
        built_assets::Archive data1("DATA1");
        const std::string dir = "i\\layout\\projekt\\paleta\\";
        Load(data1, wheel_, dir + "kolo_k.png");
        Load(data1, wheelMask_, dir + "kolo_m.png");
        Load(data1, triangle_, dir + "trojkat.png");
        Load(data1, ringMap_, dir + "maska_kolo.png");
        Load(data1, triangleMap_, dir + "maska_trojkat.png");
    }
    template <typename Bitmap>
    static void Load(built_assets::Archive& a, Bitmap& b, const std::string& name) {
        platform::MemoryStream s = a.Stream(name);
        b.LoadFromStream(s, name);
    }
    // The picture as the palette panel shows it for a hue, over white.
    void Compose(int hue, TiBitmap24& out) const {
        out.SetSize(kSize, kSize);
        out.FillRect({0, 0, kSize, kSize}, clWhite);
        out.DrawMasked(wheel_, wheelMask_, {0, 0, kSize, kSize}, {0, 0, kSize, kSize}, 0, 0);
        const RGBTriple pure = HSVToRGB(PackHSV(hue, 100, 100));
        out.DrawWatermark(triangle_, pure.red | pure.green << 8 | pure.blue << 16, 0, 0);
    }
    static RGBTriple At(const TiBitmap24& b, int x, int y) {
        const uint8_t* p = b.PixelAddress(x, y);
        return {p[2], p[1], p[0]};
    }

    TiBitmap24 wheel_;
    TiBitmap8 wheelMask_, triangle_, ringMap_, triangleMap_;
};

TEST_F(PickerPictures, RingShowsTheHueAPressSelects) {
    TiBitmap24 shown;
    Compose(0, shown);
    for (int hue = 0; hue < 360; hue += 7) {
        const double a = hue * M_PI / 180;
        const int x = static_cast<int>(std::lround(kCentre + kRingRadius * std::cos(a)));
        const int y = static_cast<int>(std::lround(kCentre + kRingRadius * std::sin(a)));
        const RGBTriple expected = HSVToRGB(PackHSV(HueAt(x, y, kSize, kSize), 100, 100));
        EXPECT_EQ(At(shown, x, y), expected) << "hue " << hue;
        EXPECT_LT(ringMap_.GetPixel(x, y), 255);  // a press there hits the ring
        EXPECT_EQ(triangleMap_.GetPixel(x, y), 255);
    }
}

TEST_F(PickerPictures, TriangleShowsTheColourAPressSelects) {
    for (int hue : {0, 40, 120, 200, 300}) {
        TiBitmap24 shown;
        Compose(hue, shown);
        for (int y = 26; y <= 84; y += 3)
            for (int x = 39; x <= 88; x += 3) {
                if (!InTriangle(x - 1.5, y - 1.5) || !InTriangle(x + 1.5, y + 1.5) || !InTriangle(x - 1.5, y + 1.5) ||
                    !InTriangle(x + 1.5, y - 1.5))
                    continue;  // well inside only: edges are anti-aliased
                const RGBTriple expected = HSVToRGB(TriangleColourAt(x, y, hue));
                const RGBTriple got = At(shown, x, y);
                EXPECT_LE(std::abs(got.red - expected.red), 3) << hue << " at " << x << "," << y;
                EXPECT_LE(std::abs(got.green - expected.green), 3) << hue << " at " << x << "," << y;
                EXPECT_LE(std::abs(got.blue - expected.blue), 3) << hue << " at " << x << "," << y;
                EXPECT_LT(triangleMap_.GetPixel(x, y), 255);
                EXPECT_EQ(ringMap_.GetPixel(x, y), 255);
            }
    }
}

}  // namespace
