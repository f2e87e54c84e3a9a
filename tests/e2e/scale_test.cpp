// The program at display scale 2 on a real X server (a 2048x1536 screen):
// the window twice as large and centred, every pixel shown as a uniform 2x2
// block, and clicks at the enlarged positions reaching the same controls as
// at 1x. Also where the scale comes from when --scale is not given.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/session.h"

namespace {

using e2e::Rgb;
using e2e::Screenshot;

constexpr int kScreenWidth = 2048, kScreenHeight = 1536;
constexpr int kWidth = 850, kHeight = 650;
// iPages lies 25 pixels inside the window.
constexpr int kOrigin = 25;
constexpr int kRoof = 2;

struct Box {
    int x, y, width, height;  // in iPages coordinates at 1x
};
constexpr Box kRoofButton{556, 124, 57, 12}, kRoofSwatch{558, 126, 8, 8};
constexpr Box kOpenView{100, 109, 450, 390};
// The colour page's tab of the palette and its sampler.
constexpr Box kColourTab{608, 356, 33, 14}, kSampler{677, 373, 18, 18};
Box PaletteSquare(int n) { return {576 + (n - 1) % 7 * 17, 374 + (n - 1) / 7 * 17, 16, 16}; }

// "#RRGGBB" of a channel's palette position (1..35) in the program's table.
Rgb PaletteColour(int channel, int position) {
    std::ifstream in(KALMIRA_ASSET_TREE "/DATA1/i/layout/paleta.i", std::ios::binary);
    std::string line;
    for (int i = 0; i <= channel; ++i) std::getline(in, line);
    std::istringstream items(line);
    std::string item;
    for (int i = 0; i < position; ++i) std::getline(items, item, ',');
    const unsigned long v = std::stoul(item.substr(1, 6), nullptr, 16);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

class Scaled : public ::testing::Test {
protected:
    static constexpr int kScale = 2;
    // Launches the program at scale 2 and waits until its picture stands
    // still; the pointer rests outside the window.
    void Start() {
        s_.MoveMouse(0, 0);
        s_.Launch({"--scale", "2"});
        at_ = s_.WindowGeometry(s_.WaitForWindow());
        Screenshot last = s_.TakeScreenshot();
        int still = 0;
        ASSERT_TRUE(e2e::Session::WaitUntil(
            [&] {
                Screenshot shot = s_.TakeScreenshot();
                still = Part(shot, kOpenView) == Part(last, kOpenView) ? still + 1 : 0;
                last = std::move(shot);
                return still >= 4 && Part(last, kOpenView) != std::vector<Rgb>(Part(last, kOpenView).size(), Rgb{});
            },
            15000, 60))
            << "the picture keeps changing";
    }
    // The screen pixel at the middle of the block of a 1x iPages position.
    int X(int x) const { return at_.x + kScale * (kOrigin + x) + kScale / 2; }
    int Y(int y) const { return at_.y + kScale * (kOrigin + y) + kScale / 2; }
    void ClickOn(const Box& b) { s_.Click(X(b.x + b.width / 2), Y(b.y + b.height / 2)); }
    Rgb Middle(const Screenshot& shot, const Box& b) const {
        return shot.At(X(b.x + b.width / 2), Y(b.y + b.height / 2));
    }
    std::vector<Rgb> Part(const Screenshot& shot, const Box& b) const {
        std::vector<Rgb> pixels;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) pixels.push_back(shot.At(X(x), Y(y)));
        return pixels;
    }
    bool ScreenShows(const std::function<bool(const Screenshot&)>& condition) {
        return e2e::Session::WaitUntil(
            [&] {
                shot_ = s_.TakeScreenshot();
                return condition(shot_);
            },
            3000, 40);
    }

    e2e::Session s_{kScreenWidth, kScreenHeight};
    e2e::Geometry at_;
    Screenshot shot_;
};

TEST_F(Scaled, TheWindowIsTwiceAsLargeCentredAndShowsEveryPixelAsAUniformBlock) {
    Start();
    EXPECT_EQ(at_.width, kScale * kWidth);
    EXPECT_EQ(at_.height, kScale * kHeight);
    EXPECT_EQ(at_.x, (kScreenWidth - kScale * kWidth) / 2);
    EXPECT_EQ(at_.y, (kScreenHeight - kScale * kHeight) / 2);
    const Screenshot shot = s_.TakeScreenshot();
    int broken = 0, distinct_neighbours = 0;
    for (int by = 0; by < kHeight; ++by) {
        for (int bx = 0; bx < kWidth; ++bx) {
            const int x = at_.x + bx * kScale, y = at_.y + by * kScale;
            const Rgb top_left = shot.At(x, y);
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx)
                    if (!(shot.At(x + dx, y + dy) == top_left) && ++broken <= 5)
                        ADD_FAILURE() << "block " << bx << "," << by << " is not uniform";
            if (bx > 0 && !(shot.At(x - 1, y) == top_left)) ++distinct_neighbours;
        }
    }
    EXPECT_EQ(broken, 0);
    // Not one flat colour: the blocks carry the picture.
    EXPECT_GT(distinct_neighbours, 10000);
}

TEST_F(Scaled, AChannelAndAPaletteColourClickedAtTheEnlargedPlacesRecolourTheHouse) {
    Start();
    const Screenshot before = s_.TakeScreenshot();
    ClickOn(kRoofButton);
    const Rgb colour = PaletteColour(kRoof, 5);
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, PaletteSquare(5)) == colour; }))
        << "the roof's palette appears";
    ClickOn(PaletteSquare(5));
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, kRoofSwatch) == colour; }))
        << "the roof's swatch takes the colour";
    // The whole swatch, every screen pixel of its blocks.
    for (int y = at_.y + kScale * (kOrigin + kRoofSwatch.y); y < at_.y + kScale * (kOrigin + kRoofSwatch.y + 8); ++y)
        for (int x = at_.x + kScale * (kOrigin + kRoofSwatch.x); x < at_.x + kScale * (kOrigin + kRoofSwatch.x + 8);
             ++x)
            EXPECT_EQ(shot_.At(x, y), colour) << x << "," << y;
    EXPECT_TRUE(Part(before, kOpenView) != Part(shot_, kOpenView)) << "the house is recoloured";
}

// The sampler reads the desktop's own pixel outside the window and, inside
// it, the picture's pixel of the block under the pointer, also where the
// pointer is on the second screen pixel of a block.
TEST_F(Scaled, TheSamplerTakesTheScreenPixelUnderThePointerInsideAndOutsideTheWindow) {
    const Rgb desktop{0x12, 0x34, 0x56};
    ASSERT_EQ(s_.Run({"xsetroot", "-solid", "#123456"}).exit_code, 0);
    Start();
    ClickOn(kRoofButton);
    const Rgb colour = PaletteColour(kRoof, 5);
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, PaletteSquare(5)) == colour; }));
    ClickOn(kColourTab);
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return !(Middle(s, PaletteSquare(5)) == colour); }))
        << "the colour page replaces the palette";
    const int from_x = X(kSampler.x + kSampler.width / 2), from_y = Y(kSampler.y + kSampler.height / 2);

    s_.Drag(from_x, from_y, 40, 40);
    EXPECT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, kRoofSwatch) == desktop; }))
        << "outside the window: the desktop's pixel";

    // A strongly red pixel of the title, at an odd offset inside its block.
    const Screenshot shot = s_.TakeScreenshot();
    int tx = -1, ty = -1;
    for (int y = at_.y + 2 * 150 + 1; y < at_.y + 2 * 240 && tx < 0; y += 2)
        for (int x = at_.x + 2 * 600 + 1; x < at_.x + 2 * 830 && tx < 0; x += 2)
            if (shot.At(x, y).r > 150 && shot.At(x, y).g < 60) tx = x, ty = y;
    ASSERT_GE(tx, 0) << "no red title pixel";
    const Rgb title = shot.At(tx, ty);
    s_.Drag(from_x, from_y, tx, ty);
    EXPECT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, kRoofSwatch) == title; }))
        << "inside the window: the pixel of the block under the pointer";
}

// Without --scale the scale comes from GDK_SCALE, else from Xft.dpi; the
// command line beats both.
TEST(Scale, ComesFromTheCommandLineElseGdkScaleElseXftDpi) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* gdk_scale;  // nullptr: unset
        const char* xft_dpi;    // nullptr: no resource
        int scale;
    };
    const Case cases[] = {
        {"GDK_SCALE", {}, "2", "96", 2},
        {"Xft.dpi, GDK_SCALE not a scale", {}, "9", "192", 2},
        {"--scale over both", {"--scale=1"}, "2", "192", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Session s(kScreenWidth, kScreenHeight);
        if (c.gdk_scale) s.SetEnvironment("GDK_SCALE", c.gdk_scale);
        if (c.xft_dpi) {
            const std::string file = s.Home() / "resources";
            std::ofstream(file) << "Xft.dpi: " << c.xft_dpi << "\n";
            ASSERT_EQ(s.Run({"xrdb", "-nocpp", "-merge", file}).exit_code, 0);
        }
        s.Launch(c.args);
        const e2e::Geometry g = s.WindowGeometry(s.WaitForWindow());
        EXPECT_EQ(g.width, c.scale * kWidth);
        EXPECT_EQ(g.height, c.scale * kHeight);
        EXPECT_EQ(g.x, (kScreenWidth - c.scale * kWidth) / 2);
        EXPECT_EQ(g.y, (kScreenHeight - c.scale * kHeight) / 2);
    }
}

}  // namespace
