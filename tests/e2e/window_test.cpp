// The program's window on a real X server: borderless, 850x650, centred.
#include <gtest/gtest.h>

#include "e2e/session.h"

namespace {

constexpr int kWidth = 850, kHeight = 650;

TEST(Window, OpensAt850x650InTheScreenCentre) {
    e2e::Session s;
    s.Launch();
    const std::string window = s.WaitForWindow();
    const e2e::Geometry g = s.WindowGeometry(window);
    EXPECT_EQ(g.width, kWidth);
    EXPECT_EQ(g.height, kHeight);
    EXPECT_EQ(g.x, (e2e::kScreenWidth - kWidth) / 2);
    EXPECT_EQ(g.y, (e2e::kScreenHeight - kHeight) / 2);
}

TEST(Window, ScreenshotShowsTheWindowOnlyWhereItIs) {
    e2e::Session s;
    s.Launch();
    const e2e::Geometry g = s.WindowGeometry(s.WaitForWindow());
    // The first picture reaches the screen shortly after the window maps.
    e2e::Screenshot shot;
    const e2e::Rgb root = s.TakeScreenshot().At(0, 0);
    const bool painted = e2e::Session::WaitUntil(
        [&] {
            shot = s.TakeScreenshot();
            for (int y = g.y; y < g.y + g.height; y += 5) {
                for (int x = g.x; x < g.x + g.width; x += 5) {
                    if (!(shot.At(x, y) == root)) return true;
                }
            }
            return false;
        },
        5000, 100);
    ASSERT_TRUE(painted) << "the window area shows only the root background";
    ASSERT_EQ(shot.width, e2e::kScreenWidth);
    ASSERT_EQ(shot.height, e2e::kScreenHeight);
    // Outside the window, along all four sides, the root background is untouched.
    for (int x = 0; x < shot.width; ++x) {
        EXPECT_EQ(shot.At(x, g.y - 1), root) << x;
        EXPECT_EQ(shot.At(x, g.y + g.height), root) << x;
    }
    for (int y = 0; y < shot.height; ++y) {
        EXPECT_EQ(shot.At(g.x - 1, y), root) << y;
        EXPECT_EQ(shot.At(g.x + g.width, y), root) << y;
    }
}

TEST(Window, SessionEndKillsTheProgram) {
    pid_t pid = 0;
    {
        e2e::Session s;
        pid = s.Launch();
        s.WaitForWindow();
        EXPECT_TRUE(s.Running(pid));
    }
    EXPECT_NE(kill(pid, 0), 0);  // reaped and gone
}

}  // namespace
