// The turntable on a real X server: switched on by its mode button, turning
// one frame a second, stopped, stepped, recoloured, turned through every
// frame within the memory it may take, and switched back to the views.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/scene_view.h"
#include "platform/files.h"

namespace {

using e2e::Box;
using e2e::Rgb;

constexpr Box kViewsButton{42, 76, 62, 20}, kRotationButton{106, 76, 32, 20};
constexpr Box kStepLeft{259, 540, 20, 20}, kStop{305, 540, 20, 20};
constexpr Box kComposition1{623, 130, 161, 12}, kComposition5{623, 182, 161, 12};
// The part of the house picture that no button or palette covers.
constexpr Box kOpenView{100, 109, 450, 390};
constexpr long kMemoryLimitKb = 80 * 1024;

std::string FirstFrame() {
    const std::string program = KALMIRA_PROGRAM;
    return program.substr(0, program.rfind('/')) + "/i/projekt/animacja/k01.jpg";
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The peak resident memory of a process in kB (VmHWM), 0 when unknown.
long PeakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

class Rotation : public e2e::SceneView {
protected:
    // Times (ms from the call) at which the area's picture changed while it
    // was watched for ms.
    std::vector<long> ChangesWithin(const Box& area, int ms) {
        const auto start = std::chrono::steady_clock::now();
        const auto since = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        };
        std::vector<long> changes;
        std::vector<Rgb> last = Part(area);
        while (since() < ms) {
            std::vector<Rgb> now = Part(area);
            if (now != last) changes.push_back(since());
            last = std::move(now);
            Pause(50);
        }
        return changes;
    }
};

TEST_F(Rotation, TurnsOneFrameASecondStopsStepsTakesColoursAndSwitchesBack) {
    if (!platform::FileExists(FirstFrame())) GTEST_SKIP() << "no turntable frames beside the program: " << FirstFrame();
    const pid_t pid = Start();
    const std::vector<Rgb> views = Part(kOpenView);

    ClickAway(kRotationButton);
    ASSERT_TRUE(AreaShows(kOpenView, [&](const std::vector<Rgb>& p) { return p != views; })) << "the rotation comes";
    Pause(800);  // the group slides in
    const std::vector<long> changes = ChangesWithin(kOpenView, 4500);
    // Screenshots come late on a busy machine, so the count tells, not the
    // gaps between changes seen.
    EXPECT_GE(changes.size(), 3u) << "a frame a second; changes at (ms) " << testing::PrintToString(changes);
    EXPECT_LE(changes.size(), 6u) << "and not faster; changes at (ms) " << testing::PrintToString(changes);

    ClickAway(kStop);
    Pause(300);
    EXPECT_TRUE(ChangesWithin(kOpenView, 2500).empty()) << "stopped";

    const std::vector<Rgb> stopped = Part(kOpenView);
    ClickAway(kStepLeft);
    EXPECT_TRUE(AreaShows(kOpenView, [&](const std::vector<Rgb>& p) { return p != stopped; })) << "one step";
    Pause(200);
    EXPECT_TRUE(ChangesWithin(kOpenView, 1500).empty()) << "a single step, the turntable still stopped";

    const std::vector<Rgb> stepped = Part(kOpenView);
    ClickAway(kComposition5);
    EXPECT_TRUE(AreaShows(kOpenView, [&](const std::vector<Rgb>& p) { return p != stepped; })) << "recoloured";
    ClickAway(kComposition1);
    EXPECT_TRUE(AreaShows(kOpenView, [&](const std::vector<Rgb>& p) { return p == stepped; }))
        << "the first colours give the same picture again";

    // Held, the single step turns through every frame, ten a second.
    s_.MoveMouse(X(kStepLeft.x + 10), Y(kStepLeft.y + 10));
    s_.Run({"xdotool", "mousedown", "1"});
    Pause(3900);
    s_.Run({"xdotool", "mouseup", "1"});
    s_.MoveMouse(0, 0);
    const long peak = PeakResidentKb(pid);
    RecordProperty("peak_resident_kb", std::to_string(peak));
    std::printf("peak resident memory after turning through all frames: %.1f MB\n", peak / 1024.0);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, kMemoryLimitKb);

    ClickAway(kViewsButton);
    EXPECT_TRUE(AreaShows(kOpenView, [&](const std::vector<Rgb>& p) { return p == views; }))
        << "the front view, in the colours of the start";
    EXPECT_TRUE(s_.Running(pid)) << s_.ProgramLog();
}

}  // namespace
