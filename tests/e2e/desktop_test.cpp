// The window among others under a window manager (openbox): placed and
// named as the desktop expects, its picture back whenever the window system
// lost it, and a second start bringing the running copy's window forward.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/session.h"

namespace {

constexpr int kWidth = 850, kHeight = 650;

// Whether the program carries the resource "ICON": its generated resource
// table registers it by name.
bool ProgramCarriesIcon() {
    std::ifstream in(KALMIRA_EMBED_TABLE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("RegisterResource(\"ICON\"") != std::string::npos;
}

class Desktop : public ::testing::Test {
protected:
    Desktop() : s_(e2e::WindowManager::Openbox) {}

    // Launches the program and waits until its window shows a picture that
    // stands still; the pointer rests outside the window.
    pid_t Start() {
        s_.MoveMouse(0, 0);
        const pid_t pid = s_.Launch();
        window_ = s_.WaitForWindow();
        at_ = s_.WindowGeometry(window_);
        EXPECT_TRUE(WaitForStillPicture()) << "the picture keeps changing";
        return pid;
    }
    std::vector<e2e::Rgb> WindowPixels() {
        const e2e::Screenshot shot = s_.TakeScreenshot();
        std::vector<e2e::Rgb> pixels;
        for (int y = at_.y; y < at_.y + at_.height; ++y)
            for (int x = at_.x; x < at_.x + at_.width; ++x) pixels.push_back(shot.At(x, y));
        return pixels;
    }
    bool WaitForStillPicture() {
        std::vector<e2e::Rgb> last = WindowPixels();
        int still = 0;
        return e2e::Session::WaitUntil(
            [&] {
                std::vector<e2e::Rgb> now = WindowPixels();
                still = now == last ? still + 1 : 0;
                last = std::move(now);
                return still >= 4;
            },
            10000, 60);
    }
    // How many of the window's pixels differ from the picture.
    size_t PixelsDifferentFrom(const std::vector<e2e::Rgb>& picture) {
        const std::vector<e2e::Rgb> now = WindowPixels();
        size_t differ = 0;
        for (size_t i = 0; i < now.size() && i < picture.size(); ++i) differ += !(now[i] == picture[i]);
        return differ;
    }
    // The windows the manager stacks, bottom first (decimal ids).
    std::vector<std::string> Stacking() {
        const std::string line = s_.Run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).output;
        std::vector<std::string> ids;
        size_t at = 0;
        while ((at = line.find("0x", at)) != std::string::npos) {
            size_t end = 0;
            ids.push_back(std::to_string(std::stoul(line.substr(at), &end, 16)));
            at += end;
        }
        return ids;
    }
    // Starts an xlogo window over ours and waits until it shows.
    pid_t CoverWith(const std::string& geometry) {
        const pid_t pid = s_.StartClient({"xlogo", "-geometry", geometry});
        const bool shown = e2e::Session::WaitUntil(
            [&] { return !s_.Run({"xdotool", "search", "--onlyvisible", "--classname", "xlogo"}).output.empty(); },
            10000, 100);
        EXPECT_TRUE(shown) << "xlogo did not show";
        return pid;
    }

    e2e::Session s_;
    std::string window_;
    e2e::Geometry at_;
};

TEST_F(Desktop, TheWindowIsCentredUndecoratedAndCarriesItsClassAndTitle) {
    Start();
    EXPECT_EQ(at_.width, kWidth);
    EXPECT_EQ(at_.height, kHeight);
    EXPECT_EQ(at_.x, (e2e::kScreenWidth - kWidth) / 2);
    EXPECT_EQ(at_.y, (e2e::kScreenHeight - kHeight) / 2);
    // No frame of the manager's around it.
    EXPECT_EQ(s_.Property(window_, "_NET_FRAME_EXTENTS"), "0, 0, 0, 0");
    const std::string frame = s_.Run({"xwininfo", "-id", window_, "-frame"}).output;
    EXPECT_NE(frame.find("Width: 850"), std::string::npos) << frame;
    EXPECT_NE(frame.find("Height: 650"), std::string::npos) << frame;
    EXPECT_EQ(s_.Property(window_, "WM_CLASS"), "\"kalmira\", \"Kalmira\"");
    EXPECT_EQ(s_.Property(window_, "_NET_WM_NAME"), "\"Kalmira\"");
}

TEST_F(Desktop, TheWindowCarriesTheProgramsIcon) {
    if (!ProgramCarriesIcon()) GTEST_SKIP() << "the program carries no res:ICON in this build";
    Start();
    const std::string icon = s_.Run({"xprop", "-id", window_, "-notype", "_NET_WM_ICON"}).output;
    EXPECT_NE(icon.find("Icon ("), std::string::npos) << icon;
}

// Whatever took the window's picture away, the picture as it was comes back.
TEST_F(Desktop, ThePictureComesBackAfterTheWindowSystemLostIt) {
    Start();
    const std::vector<e2e::Rgb> before = WindowPixels();
    struct Case {
        const char* what;
        std::function<void()> disturb;
    };
    const Case cases[] = {
        {"another window over it, closed",
         [&] {
             s_.StopClient(CoverWith("400x300+200+150"));
         }},
        {"minimised and brought back",
         [&] {
             s_.Run({"xdotool", "windowminimize", "--sync", window_});
             ASSERT_TRUE(e2e::Session::WaitUntil([&] { return !s_.Viewable(window_); }, 5000));
             s_.Run({"xdotool", "windowactivate", "--sync", window_});
         }},
        {"dragged partly off the screen and back",
         [&] {
             // The pointer stays on the screen; pressed this far inside the
             // window, its way to the corner takes the window past the edges.
             const int press_x = at_.x + 10, press_y = at_.y + 300;
             s_.DragThrough({{press_x, press_y}, {0, 0}, {press_x, press_y}});
         }},
    };
    for (const Case& c : cases) {
        c.disturb();
        ASSERT_TRUE(e2e::Session::WaitUntil([&] { return s_.Viewable(window_); }, 5000)) << c.what;
        ASSERT_TRUE(e2e::Session::WaitUntil([&] {
            const e2e::Geometry g = s_.WindowGeometry(window_);
            return g.x == at_.x && g.y == at_.y;
        }, 3000)) << c.what;
        s_.MoveMouse(0, 0);
        size_t differ = 0;
        e2e::Session::WaitUntil(
            [&] {
                differ = PixelsDifferentFrom(before);
                return differ == 0;
            },
            3000, 100);
        EXPECT_EQ(differ, 0u) << c.what;
    }
}

TEST_F(Desktop, ASecondStartBringsTheMinimisedWindowToTheFrontAndEndsWithoutAWindow) {
    const pid_t first = Start();
    const pid_t cover = CoverWith("300x300+100+100");
    s_.Run({"xdotool", "windowminimize", "--sync", window_});
    ASSERT_TRUE(e2e::Session::WaitUntil([&] { return !s_.Viewable(window_); }, 5000));

    const pid_t second = s_.Launch();
    EXPECT_EQ(s_.WaitForExit(second), 0) << s_.ProgramLog();
    EXPECT_TRUE(s_.VisibleWindows(second).empty());
    EXPECT_TRUE(s_.Running(first));
    EXPECT_TRUE(e2e::Session::WaitUntil([&] { return s_.Viewable(window_); }, 5000)) << "restored";
    EXPECT_TRUE(e2e::Session::WaitUntil([&] { return !Stacking().empty() && Stacking().back() == window_; }, 5000))
        << "on top of the other window";
    EXPECT_TRUE(s_.Running(cover)) << "the other window stays";
}

TEST_F(Desktop, DraggingTheFrameMovesTheWindow) {
    Start();
    const int press_x = at_.x + 10, press_y = at_.y + 300;
    s_.DragThrough({{press_x, press_y}, {press_x + 20, press_y + 15}, {press_x + 40, press_y + 30}});
    e2e::Geometry now;
    e2e::Session::WaitUntil(
        [&] {
            now = s_.WindowGeometry(window_);
            return now.x == at_.x + 40 && now.y == at_.y + 30;
        },
        3000);
    EXPECT_EQ(now.x, at_.x + 40);
    EXPECT_EQ(now.y, at_.y + 30);
}

}  // namespace
