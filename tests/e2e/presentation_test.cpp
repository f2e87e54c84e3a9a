// The presentation on a real X server, driven with the pointer and read back
// from the screen: recolouring, picking a channel on the house, the mini
// view, compositions kept across runs, the exit, the single instance and
// dragging the window.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/session.h"

namespace {

using e2e::Rgb;
using e2e::Screenshot;

// iPages lies 25 pixels inside the window.
constexpr int kOrigin = 25;
// Palette lines are channels in this order; the rows of the table below.
constexpr int kRoof = 2, kWalls = 7;

struct Box {
    int x, y, width, height;  // in iPages coordinates
};
// Where the scene puts what the tests press and read.
constexpr Box kMainView{15, 109, 600, 470};
constexpr Box kMiniButton{17, 508, 74, 69};
constexpr Box kMiniCaption{17, 565, 74, 12};
constexpr Box kRoofButton{556, 124, 57, 12}, kRoofSwatch{558, 126, 8, 8};
constexpr Box kWallsButton{556, 202, 57, 12}, kWallsSwatch{558, 204, 8, 8};
constexpr Box kExitButton{779, 0, 21, 40};
// The part of the main view that neither the mini view nor the palette covers.
constexpr Box kOpenView{100, 109, 450, 390};

// Composition button and save button of user slot n (1..4).
Box CompositionButton(int slot) { return {623, 294 + 13 * (slot - 1), 117, 12}; }
Box CompositionSwatch(int slot) { return {625, 296 + 13 * (slot - 1), 72, 8}; }
Box SaveButton(int slot) { return {742, 294 + 13 * (slot - 1), 42, 12}; }
// Palette square n (1..35): seven columns, pitch 17.
Box PaletteSquare(int n) { return {576 + (n - 1) % 7 * 17, 374 + (n - 1) / 7 * 17, 16, 16}; }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Comma-separated items of one CR LF line of a text.
std::vector<std::string> Items(const std::string& line) {
    std::vector<std::string> items;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

// "#RRGGBB" of a channel's palette position (1..35) in the program's table.
std::string PaletteText(int channel, int position) {
    std::istringstream lines(ReadText(KALMIRA_ASSET_TREE "/DATA1/i/layout/paleta.i"));
    std::string line;
    for (int i = 0; i <= channel; ++i) std::getline(lines, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Items(line).at(static_cast<size_t>(position - 1));
}

Rgb FromText(const std::string& text) {
    const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

int EntriesIn(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    int count = 0;
    while (const dirent* e = readdir(d)) count += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
    closedir(d);
    return count;
}

class Presentation : public ::testing::Test {
protected:
    // Launches the program and waits until its picture stands still, the
    // groups having slid in; the pointer rests outside the window, where it
    // wakes no hover animation.
    pid_t Start() {
        s_.MoveMouse(0, 0);
        const pid_t pid = s_.Launch();
        window_ = s_.WaitForWindow();
        at_ = s_.WindowGeometry(window_);
        WaitForStillPicture();
        return pid;
    }
    void WaitForStillPicture() {
        Screenshot last = s_.TakeScreenshot();
        int still = 0;
        const bool settled = e2e::Session::WaitUntil(
            [&] {
                Screenshot shot = s_.TakeScreenshot();
                const bool same = Part(shot, kMainView) == Part(last, kMainView) &&
                                  Part(shot, {540, 100, 250, 250}) == Part(last, {540, 100, 250, 250});
                still = same ? still + 1 : 0;
                last = std::move(shot);
                return still >= 4 && Part(last, kOpenView) != std::vector<Rgb>(Part(last, kOpenView).size(), Rgb{});
            },
            10000, 60);
        ASSERT_TRUE(settled) << "the picture keeps changing";
    }
    int X(int x) const { return at_.x + kOrigin + x; }
    int Y(int y) const { return at_.y + kOrigin + y; }
    void ClickOn(const Box& b) { s_.Click(X(b.x + b.width / 2), Y(b.y + b.height / 2)); }
    // Clicks and leaves: the button's hover look is gone from the picture.
    void ClickAway(const Box& b) {
        ClickOn(b);
        s_.MoveMouse(0, 0);
    }
    Rgb At(const Screenshot& shot, int x, int y) const { return shot.At(X(x), Y(y)); }
    std::vector<Rgb> Part(const Screenshot& shot, const Box& b) const {
        std::vector<Rgb> pixels;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) pixels.push_back(At(shot, x, y));
        return pixels;
    }
    Rgb Middle(const Screenshot& shot, const Box& b) const { return At(shot, b.x + b.width / 2, b.y + b.height / 2); }
    // Waits until the screen shows what the condition looks for; the last
    // screenshot stays in shot_.
    bool ScreenShows(const std::function<bool(const Screenshot&)>& condition, int timeout_ms = 3000) {
        return e2e::Session::WaitUntil(
            [&] {
                shot_ = s_.TakeScreenshot();
                return condition(shot_);
            },
            timeout_ms, 40);
    }
    // Picks a channel by its button and a palette colour for it; the
    // channel's swatch shows the colour when it returns.
    void Recolour(const Box& channel_button, const Box& swatch, int channel, int position) {
        ClickOn(channel_button);
        const Rgb colour = FromText(PaletteText(channel, position));
        ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, PaletteSquare(position)) == colour; }))
            << "the palette shows the channel's table";
        ClickOn(PaletteSquare(position));
        ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, swatch) == colour; }));
    }
    std::string SettingsFile() const { return ReadText(s_.Home() / "config/Brenvik/Tavolin/Morwena.ini"); }
    // The colours of "Kompozycja_<slot>" in the settings file.
    std::vector<std::string> StoredSlot(int slot) const {
        const std::string name = "Kompozycja_" + std::to_string(slot) + "=";
        std::istringstream lines(SettingsFile());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(name, 0) == 0) return Items(line.substr(name.size()));
        return {};
    }
    void Exit(pid_t pid) {
        ClickOn(kExitButton);
        ASSERT_EQ(s_.WaitForExit(pid), 0) << s_.ProgramLog();
    }

    e2e::Session s_;
    std::string window_;
    e2e::Geometry at_;
    Screenshot shot_;
};

TEST_F(Presentation, AChannelAndAPaletteColourRecolourTheHouseAndTheSwatchExactly) {
    Start();
    const Screenshot before = s_.TakeScreenshot();
    ClickOn(kRoofButton);
    const Rgb colour = FromText(PaletteText(kRoof, 5));
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, PaletteSquare(5)) == colour; }))
        << "the roof's palette appears with the table's colours";
    const Screenshot palette_open = shot_;
    ClickOn(PaletteSquare(5));
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, kRoofSwatch) == colour; }));
    for (int y = 0; y < kRoofSwatch.height; ++y)
        for (int x = 0; x < kRoofSwatch.width; ++x)
            EXPECT_EQ(At(shot_, kRoofSwatch.x + x, kRoofSwatch.y + y), colour) << x << "," << y;
    EXPECT_TRUE(Part(shot_, kOpenView) != Part(palette_open, kOpenView)) << "the house is recoloured";
    EXPECT_TRUE(Part(before, kOpenView) != Part(shot_, kOpenView));

    // The roof's button again: released, the palette gone, the new colour kept.
    ClickOn(kRoofButton);
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return !(Middle(s, PaletteSquare(5)) == colour); }));
    EXPECT_EQ(Middle(shot_, kRoofSwatch), colour);
}

TEST_F(Presentation, AClickOnTheHousePicksTheChannelUnderThePointer) {
    Start();
    ClickOn(kRoofButton);
    const Rgb colour = FromText(PaletteText(kRoof, 1));
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, PaletteSquare(1)) == colour; }));
    const Screenshot roof_before = shot_;
    ClickOn(PaletteSquare(1));
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, kRoofSwatch) == colour; }));
    const std::vector<Rgb> pressed = Part(shot_, kRoofButton);
    // The roof is where the recolouring changed the picture: a point whose
    // neighbourhood changed all round lies well inside it.
    int hit_x = -1, hit_y = -1;
    for (int y = kOpenView.y + 3; y < kOpenView.y + kOpenView.height - 3 && hit_x < 0; y += 2)
        for (int x = kOpenView.x + 3; x < kOpenView.x + kOpenView.width - 3; x += 2) {
            bool inside = true;
            for (int d = -3; d <= 3 && inside; ++d)
                inside = !(At(shot_, x + d, y) == At(roof_before, x + d, y)) &&
                         !(At(shot_, x, y + d) == At(roof_before, x, y + d));
            if (inside) {
                hit_x = x, hit_y = y;
                break;
            }
        }
    ASSERT_GE(hit_x, 0) << "the roof changed colour somewhere";

    ClickOn(kRoofButton);  // released: the palette goes
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return !(Middle(s, PaletteSquare(1)) == colour); }));
    ASSERT_TRUE(Part(shot_, kRoofButton) != pressed) << "the released button looks different";

    s_.Click(X(hit_x), Y(hit_y));
    EXPECT_TRUE(ScreenShows([&](const Screenshot& s) { return Middle(s, PaletteSquare(1)) == colour; }))
        << "the roof's palette is back";
    EXPECT_TRUE(Part(shot_, kRoofButton) == pressed) << "the roof's button shows pressed";
}

TEST_F(Presentation, TheMiniViewSwapsFrontAndBack) {
    Start();
    const Screenshot front = s_.TakeScreenshot();
    ClickAway(kMiniButton);
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Part(s, kMiniCaption) != Part(front, kMiniCaption); }))
        << "the caption under the mini view changes";
    ASSERT_TRUE(ScreenShows([&](const Screenshot& s) { return Part(s, kOpenView) != Part(front, kOpenView); }))
        << "the main view shows the back";
    const Screenshot back = shot_;

    ClickAway(kMiniButton);
    EXPECT_TRUE(ScreenShows([&](const Screenshot& s) {
        return Part(s, kMiniCaption) == Part(front, kMiniCaption) && Part(s, kOpenView) == Part(front, kOpenView);
    })) << "a second click brings the front back";
    EXPECT_TRUE(Part(back, kMiniCaption) != Part(front, kMiniCaption));
}

TEST_F(Presentation, ASavedCompositionComesBackAfterARestart) {
    const pid_t first = Start();
    const Screenshot unused = s_.TakeScreenshot();
    Recolour(kWallsButton, kWallsSwatch, kWalls, 3);
    ClickOn(SaveButton(2));
    ASSERT_TRUE(e2e::Session::WaitUntil([&] { return !StoredSlot(2).empty(); }, 3000)) << SettingsFile();
    ASSERT_EQ(StoredSlot(2).size(), 9u) << SettingsFile();
    EXPECT_EQ(StoredSlot(2)[kWalls], PaletteText(kWalls, 3));
    EXPECT_TRUE(StoredSlot(1).empty()) << "only the saved slot is written";
    Exit(first);
    EXPECT_TRUE(StoredSlot(1).empty()) << "the saved colours are no unsaved composition";

    Start();
    const Screenshot restarted = s_.TakeScreenshot();
    EXPECT_TRUE(Part(restarted, CompositionSwatch(2)) != Part(unused, CompositionSwatch(2))) << "the slot's swatch is shown";
    EXPECT_TRUE(Part(restarted, CompositionSwatch(3)) == Part(unused, CompositionSwatch(3))) << "slot 3 stays unused";
    EXPECT_NE(Middle(restarted, kWallsSwatch), FromText(PaletteText(kWalls, 3))) << "the run starts with the project";
    ClickOn(CompositionButton(2));
    EXPECT_TRUE(ScreenShows(
        [&](const Screenshot& s) { return Middle(s, kWallsSwatch) == FromText(PaletteText(kWalls, 3)); }))
        << "the slot's button is enabled and applies the saved colours";
}

TEST_F(Presentation, HandMadeColoursLeftUnsavedLandInTheLowestFreeSlot) {
    const pid_t pid = Start();
    Recolour(kWallsButton, kWallsSwatch, kWalls, 2);
    ClickOn(SaveButton(1));  // slot 1 in use
    ASSERT_TRUE(e2e::Session::WaitUntil([&] { return !StoredSlot(1).empty(); }, 3000));
    ClickOn(kWallsButton);   // closes the palette
    Recolour(kWallsButton, kWallsSwatch, kWalls, 4);
    EXPECT_TRUE(StoredSlot(2).empty());
    Exit(pid);
    ASSERT_EQ(StoredSlot(2).size(), 9u) << SettingsFile();
    EXPECT_EQ(StoredSlot(2)[kWalls], PaletteText(kWalls, 4));
    EXPECT_EQ(StoredSlot(1)[kWalls], PaletteText(kWalls, 2)) << "the saved slot is untouched";
    EXPECT_TRUE(StoredSlot(3).empty());
}

TEST_F(Presentation, TheExitButtonEndsTheProcessAndRemovesItsTemporaryDirectory) {
    const std::string tmp = s_.Home() / "tmp";
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    s_.SetEnvironment("TMPDIR", tmp);
    const pid_t pid = Start();
    EXPECT_EQ(EntriesIn(tmp), 1) << "the page host's directory";
    Exit(pid);
    EXPECT_EQ(EntriesIn(tmp), 0);
}

TEST_F(Presentation, ASecondCopyEndsWithoutAWindowWhileTheFirstRuns) {
    const pid_t first = Start();
    const pid_t second = s_.Launch();
    EXPECT_EQ(s_.WaitForExit(second), 0) << s_.ProgramLog();
    EXPECT_TRUE(s_.Running(first));
    EXPECT_EQ(s_.VisibleWindows(first), std::vector<std::string>{window_});
}

TEST_F(Presentation, TheFrameAndTheHeaderDragTheWindowWithTheLeftButton) {
    Start();
    struct Case {
        const char* what;
        int x, y;  // window coordinates of the press
        int button;
        bool moves;
    };
    const Case cases[] = {
        {"left frame", 10, 300, 1, true},
        {"bottom frame", 400, 640, 1, true},
        {"header bar", kOrigin + 300, kOrigin + 20, 1, true},
        {"left frame, right button", 10, 300, 3, false},
    };
    for (const Case& c : cases) {
        const e2e::Geometry from = s_.WindowGeometry(window_);
        const int dx = 37, dy = -23;
        s_.Drag(from.x + c.x, from.y + c.y, from.x + c.x + dx, from.y + c.y + dy, c.button);
        const int want_x = from.x + (c.moves ? dx : 0), want_y = from.y + (c.moves ? dy : 0);
        e2e::Geometry now;
        e2e::Session::WaitUntil(
            [&] {
                now = s_.WindowGeometry(window_);
                return now.x == want_x && now.y == want_y;
            },
            c.moves ? 3000 : 500);
        EXPECT_EQ(now.x, want_x) << c.what;
        EXPECT_EQ(now.y, want_y) << c.what;
        EXPECT_EQ(now.width, from.width) << c.what;
    }
}

}  // namespace

namespace {

// The window ends where the pointer's travel says, however the pointer got
// there: jumps of equal and of unequal size, and one back to the start.
TEST_F(Presentation, ADragByJumpsLeavesTheWindowWhereThePointerTravelled) {
    Start();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> steps;  // pointer offsets from the press
    };
    const Case cases[] = {
        {"two equal jumps", {{20, 15}, {40, 30}}},
        {"three jumps, back and forth", {{-30, 10}, {25, -20}, {-12, 7}}},
        {"away and back to the start", {{50, 40}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const e2e::Geometry from = s_.WindowGeometry(window_);
        const int press_x = from.x + 10, press_y = from.y + 300;  // on the left frame
        std::vector<std::pair<int, int>> points = {{press_x, press_y}};
        for (const auto& [dx, dy] : c.steps) points.emplace_back(press_x + dx, press_y + dy);
        s_.DragThrough(points);
        const int want_x = from.x + c.steps.back().first, want_y = from.y + c.steps.back().second;
        e2e::Geometry now;
        e2e::Session::WaitUntil(
            [&] {
                now = s_.WindowGeometry(window_);
                return now.x == want_x && now.y == want_y;
            },
            3000);
        EXPECT_EQ(now.x, want_x) << c.what;
        EXPECT_EQ(now.y, want_y) << c.what;
    }
}

TEST_F(Presentation, CtrlQEndsTheProgramAsTheExitButtonDoes) {
    const std::string tmp = s_.Home() / "tmp";
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    s_.SetEnvironment("TMPDIR", tmp);
    const pid_t pid = Start();
    // Without a window manager the keyboard follows the pointer.
    s_.MoveMouse(X(300), Y(300));
    s_.Key("ctrl+q");
    EXPECT_EQ(s_.WaitForExit(pid), 0) << s_.ProgramLog();
    EXPECT_EQ(EntriesIn(tmp), 0);
}

}  // namespace
