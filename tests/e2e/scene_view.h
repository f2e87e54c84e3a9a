#pragma once
// The running presentation seen from outside: started on a private X server,
// pressed at places of its scene (iPages coordinates) and read back from
// screenshots in the same coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/session.h"

namespace e2e {

// A rectangle of the scene: iPages coordinates, which lie 25 pixels inside
// the window.
struct Box {
    int x, y, width, height;
};

class SceneView : public ::testing::Test {
protected:
    static constexpr int kOrigin = 25;
    static constexpr Box kMainView{15, 109, 600, 470};

    // Launches the program and waits until its picture stands still, the
    // groups having slid in; the pointer rests outside the window.
    pid_t Start() {
        s_.MoveMouse(0, 0);
        const pid_t pid = s_.Launch();
        window_ = s_.WaitForWindow();
        at_ = s_.WindowGeometry(window_);
        EXPECT_TRUE(StandsStill(kMainView, 4, 10000)) << "the picture keeps changing";
        return pid;
    }
    // Whether the area shows the same pixels in `times` screenshots in a
    // row (about 60 ms apart) within the timeout.
    bool StandsStill(const Box& area, int times, int timeout_ms) {
        std::vector<Rgb> last = Part(s_.TakeScreenshot(), area);
        int still = 0;
        return Session::WaitUntil(
            [&] {
                std::vector<Rgb> now = Part(s_.TakeScreenshot(), area);
                still = now == last ? still + 1 : 0;
                last = std::move(now);
                return still >= times;
            },
            timeout_ms, 60);
    }
    int X(int x) const { return at_.x + kOrigin + x; }
    int Y(int y) const { return at_.y + kOrigin + y; }
    void ClickOn(const Box& b) { s_.Click(X(b.x + b.width / 2), Y(b.y + b.height / 2)); }
    // Clicks and takes the pointer away, so no hover look or pulse stays.
    void ClickAway(const Box& b) {
        ClickOn(b);
        s_.MoveMouse(0, 0);
    }
    std::vector<Rgb> Part(const Screenshot& shot, const Box& b) const {
        std::vector<Rgb> pixels;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) pixels.push_back(shot.At(X(x), Y(y)));
        return pixels;
    }
    std::vector<Rgb> Part(const Box& b) { return Part(s_.TakeScreenshot(), b); }
    // Polls screenshots of the area until the condition holds on its pixels.
    bool AreaShows(const Box& area, const std::function<bool(const std::vector<Rgb>&)>& condition,
                   int timeout_ms = 3000) {
        return Session::WaitUntil([&] { return condition(Part(area)); }, timeout_ms, 40);
    }

    Session s_;
    std::string window_;
    Geometry at_;
};

}  // namespace e2e
