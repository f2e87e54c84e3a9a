// A buyer's session on a real X server: the chosen element's row filled,
// the panel naming it with its codes, a palette click undone and redone
// with the keys, and a sampler drag cancelled with Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e/session.h"

namespace {

using e2e::Rgb;
using e2e::Screenshot;

constexpr int kOrigin = 25;  // iPages in the window

struct Box {
    int x, y, width, height;  // in iPages coordinates
};
constexpr Box kOpaskiRow{556, 163, 57, 12}, kOpaskiSwatch{558, 165, 8, 8};
constexpr Box kRoofRow{556, 124, 57, 12};
constexpr Box kProjectSet{623, 130, 161, 12};  // pressed: white letters on deep red
constexpr Box kPanelText{568, 471, 140, 44};  // under the palette table
constexpr Box kColourTab{608, 356, 33, 14};
constexpr Box kSampler{677, 373, 18, 18};
constexpr Box kWheel{580, 374, 110, 110};
Box PaletteSquare(int n) { return {576 + (n - 1) % 7 * 17, 374 + (n - 1) / 7 * 17, 16, 16}; }

bool DeepRed(const Rgb& p) { return p.r > 150 && p.g < 60 && p.b < 60; }
// The dark fill of a selected element row.
bool SelectedFill(const Rgb& p) { return std::abs(p.r - 0x4A) <= 6 && std::abs(p.g - 0x48) <= 6 && std::abs(p.b - 0x43) <= 6; }
bool Dark(const Rgb& p) { return p.r < 110 && p.g < 110 && p.b < 110; }
bool Saturated(const Rgb& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 120; }

class Buyer : public ::testing::Test {
protected:
    void Start() {
        s_.MoveMouse(0, 0);
        pid_ = s_.Launch();
        at_ = s_.WindowGeometry(s_.WaitForWindow());
        // The groups slide in: the element list shows when its rows do.
        ASSERT_TRUE(Shows([&](const Screenshot& s) { return Share(s, kRoofRow, Dark) > 0.02; }, 10000));
    }
    int X(int x) const { return at_.x + kOrigin + x; }
    int Y(int y) const { return at_.y + kOrigin + y; }
    void ClickOn(const Box& b) { s_.Click(X(b.x + b.width / 2), Y(b.y + b.height / 2)); }
    Rgb Middle(const Screenshot& s, const Box& b) const { return s.At(X(b.x + b.width / 2), Y(b.y + b.height / 2)); }
    double Share(const Screenshot& s, const Box& b, const std::function<bool(const Rgb&)>& test) const {
        int hits = 0;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) hits += test(s.At(X(x), Y(y)));
        return static_cast<double>(hits) / (b.width * b.height);
    }
    std::vector<Rgb> Part(const Screenshot& s, const Box& b) const {
        std::vector<Rgb> pixels;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) pixels.push_back(s.At(X(x), Y(y)));
        return pixels;
    }
    bool Shows(const std::function<bool(const Screenshot&)>& condition, int timeout_ms = 3000) {
        return e2e::Session::WaitUntil(
            [&] {
                shot_ = s_.TakeScreenshot();
                return condition(shot_);
            },
            timeout_ms, 40);
    }

    e2e::Session s_;
    pid_t pid_ = -1;
    e2e::Geometry at_;
    Screenshot shot_;
};

TEST_F(Buyer, SeesTheElementAndItsCodesUndoesAChangeAndCancelsASamplerDrag) {
    Start();
    // The chosen row is filled; the panel beneath the palette names it in
    // dark letters on white.
    ClickOn(kOpaskiRow);
    s_.MoveMouse(0, 0);
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return Share(s, kOpaskiRow, SelectedFill) > 0.5; }))
        << "the selected row is filled";
    EXPECT_LT(Share(shot_, kRoofRow, SelectedFill), 0.05);
    EXPECT_GT(Share(shot_, kPanelText, Dark), 0.03) << "the panel's text";
    EXPECT_GT(Share(shot_, kPanelText, [](const Rgb& p) { return p == Rgb{255, 255, 255}; }), 0.5);
    const Rgb project = Middle(shot_, kOpaskiSwatch);
    const std::vector<Rgb> text_before = Part(shot_, kPanelText);

    // A palette colour, undone with Ctrl+Z and redone with Ctrl+Y.
    ClickOn(PaletteSquare(3));
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return !(Middle(s, kOpaskiSwatch) == project); }));
    const Rgb chosen = Middle(shot_, kOpaskiSwatch);
    EXPECT_EQ(chosen, Middle(shot_, PaletteSquare(3)));
    EXPECT_TRUE(Part(shot_, kPanelText) != text_before) << "the codes follow the colour";
    s_.Key("ctrl+z");
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return Middle(s, kOpaskiSwatch) == project; })) << "undone";
    EXPECT_TRUE(Shows([&](const Screenshot& s) { return Share(s, kProjectSet, DeepRed) > 0.5; }))
        << "the project's set pressed again";
    s_.Key("ctrl+y");
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return Middle(s, kOpaskiSwatch) == chosen; })) << "redone";
    s_.Key("ctrl+shift+z");  // nothing left to redo
    s_.Key("ctrl+z");
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return Middle(s, kOpaskiSwatch) == project; }));
    EXPECT_TRUE(Shows([&](const Screenshot& s) { return Share(s, kProjectSet, DeepRed) > 0.5; }));

    // The sampler held down over the selected row's dark fill, then Escape: the
    // colour from before the drag comes back and the program runs on.
    ClickOn(kColourTab);
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return Share(s, kWheel, Saturated) > 0.1; })) << "the wheel";
    const auto text = [](int v) { return std::to_string(v); };
    s_.Run({"xdotool", "mousemove", text(X(kSampler.x + 9)), text(Y(kSampler.y + 9)), "sleep", "0.1", "mousedown", "1",
            "sleep", "0.2", "mousemove", text(X(kOpaskiRow.x + 45)), text(Y(kOpaskiRow.y + 1)), "sleep", "0.2",
            "mousemove", text(X(kOpaskiRow.x + 46)), text(Y(kOpaskiRow.y + 1))});
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return SelectedFill(Middle(s, kOpaskiSwatch)); })) << "sampling";
    s_.Key("Escape");
    ASSERT_TRUE(Shows([&](const Screenshot& s) { return Middle(s, kOpaskiSwatch) == project; })) << "cancelled";
    s_.Run({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(s_.Running(pid_)) << "that Escape was the drag's";
    s_.Key("Escape");
    EXPECT_EQ(s_.WaitForExit(pid_), 0) << s_.ProgramLog();
}

}  // namespace
