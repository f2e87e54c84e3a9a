// The palette dragged by its title bar on a real X server: the whole group
// moves, the colour selector nested in it too, under the closed hand while
// the button is held and the open hand again after; and the system's wait
// pointer for the hourglass.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/scene_view.h"
#include "platform/cursors.h"
#include "platform/files.h"
#include "platform/png_rgba.h"
#include "e2e/x_cursor.h"

namespace {

using e2e::Box;
using e2e::Rgb;

constexpr Box kRoofButton{556, 124, 57, 12};
constexpr Box kColourTab{608, 356, 33, 14};
// The title bar (572,354 126x16) where neither its tabs nor its close
// button lie over it.
constexpr int kGrabX = 660, kGrabY = 362;
// Inside the palette's panel (568,352 140x156), clear of its rounded corners:
// the hue wheel with the triangle and the chosen colour.
constexpr Box kSelector{576, 372, 124, 128};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A cursor picture of the build (32 x 32, hot spot of the cursor table).
std::optional<e2e::CursorOutline> BuildCursor(const std::string& name, int hot_x, int hot_y) {
    std::string folder = KALMIRA_ASSET_TREE;
    folder = folder.substr(0, folder.rfind('/'));
    const std::string file = folder + "/cursors/" + name + ".png";
    if (!platform::FileExists(file)) return std::nullopt;
    int width = 0, height = 0;
    const std::vector<uint8_t> rgba = platform::DecodePngRgba(platform::ReadFileBytes(file), width, height);
    return e2e::OutlineOf(rgba, width, height, hot_x, hot_y);
}

Box Moved(const Box& b, int dx, int dy) { return {b.x + dx, b.y + dy, b.width, b.height}; }

// The largest difference of one colour component between two pictures of
// one size.
int MaxDifference(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max({most, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    return most;
}

class PaletteDrag : public e2e::SceneView {};

TEST_F(PaletteDrag, TheTitleBarCarriesThePaletteWithItsSelectorUnderTheClosedHand) {
    Start();
    ClickAway(kRoofButton);
    ClickAway(kColourTab);
    ASSERT_TRUE(StandsStill(kSelector, 4, 5000));
    const std::vector<Rgb> selector = Part(kSelector);

    const int dx = -250, dy = -180;
    const int from_x = X(kGrabX), from_y = Y(kGrabY);
    s_.MoveMouse(from_x, from_y);
    s_.Run({"xdotool", "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        s_.MoveMouse(from_x + dx * step / 4, from_y + dy * step / 4);
        Pause(80);
    }
    const auto held = e2e::ShownCursor(s_.Display());
    s_.Run({"xdotool", "mouseup", "1"});
    Pause(150);
    const auto released = e2e::ShownCursor(s_.Display());
    s_.MoveMouse(0, 0);

    // The hue wheel lets a trace of what lies under the palette through.
    EXPECT_TRUE(AreaShows(Moved(kSelector, dx, dy),
                          [&](const std::vector<Rgb>& p) { return MaxDifference(p, selector) <= 4; }))
        << "the palette, its selector with it, where the pointer took it";
    EXPECT_GT(MaxDifference(Part(kSelector), selector), 64) << "the house shows where the palette was";

    const auto closed = BuildCursor("HANDCLOSED", 15, 12), open = BuildCursor("HANDOPENED", 15, 12);
    if (!closed || !open || !held || !released) GTEST_SKIP() << "no cursor pictures in this build, or no XFixes";
    EXPECT_LT(e2e::OutlineDistance(*held, *closed), e2e::OutlineDistance(*held, *open)) << "the closed hand while held";
    EXPECT_LE(e2e::OutlineDistance(*held, *closed), 8);
    EXPECT_LT(e2e::OutlineDistance(*released, *open), e2e::OutlineDistance(*released, *closed))
        << "the title bar's open hand after";
    EXPECT_LE(e2e::OutlineDistance(*released, *open), 8);
}

// On a real display the hourglass number gives the system's wait pointer,
// not the arrow that a number without a picture falls back to.
TEST(SystemCursors, TheHourglassIsTheSystemsWaitPointer) {
    e2e::Session s;
    setenv("DISPLAY", s.Display().c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Cursor* hourglass = platform::SdlCursorFor(platform::kHourglassCursor);
    EXPECT_NE(hourglass, nullptr);
    EXPECT_EQ(platform::SdlCursorFor(platform::kHourglassCursor), hourglass) << "made once";
    EXPECT_EQ(platform::SdlCursorFor(-12), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
}

}  // namespace
