#pragma once
// The in-memory back end for tests and tools: no window system, and a clock
// that moves only when AdvanceClock() is called, so that timing-dependent
// behaviour can be stepped exactly.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display_modes.h"

namespace platform {

class HeadlessBackend : public Backend, public DisplayModes {
public:
    std::string Name() const override { return "headless"; }
    uint64_t NowMs() override;
    // Blocks the calling (worker) thread until the clock has moved ms on.
    void SleepMs(uint32_t ms, const std::atomic<bool>* cancel = nullptr) override;
    void InterruptSleeps() override;
    void PumpEvents(int timeout_ms) override;
    void Wake() override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::unique_ptr<NativeWindow> CreateWindow(const std::string& title, int width, int height) override;
    ScreenRect Screen() override { return {0, 0, screen_width_, screen_height_}; }
    Point PointerOnScreen() override;
    // The visible windows of this back end over a white screen.
    std::vector<uint8_t> CaptureScreen(const ScreenRect& area) override;
    void SetPointer(Point p);

    void AdvanceClock(uint64_t ms);
    // Lets the clock follow real time (for tools and measurements): sleeps
    // and waits then last as long as they say.
    void UseRealClock();
    // Threads blocked in SleepMs right now (tests wait for a worker to sleep).
    int Sleepers();
    // Waits until exactly count threads sleep, none of them is due at the
    // current time and none has been asked to wake: the workers have done
    // what the clock and their wake-ups allow.
    void WaitForSleepers(int count);
    void SetClock(uint64_t ms);
    // Errors shown so far, oldest first.
    std::vector<std::string> Errors();

    // Display modes: a list that tests set, the saved (desktop) mode, and
    // switches that change the screen's size and are recorded. At start the
    // list is empty and the saved mode is the 1024x768 screen at 32 bits, 60 Hz.
    bool EnumDisplayMode(int index, DisplayMode& mode) override;
    DisplayMode SavedDisplayMode() override { return saved_mode_; }
    bool ChangeDisplayMode(const DisplayMode& mode) override;
    void SetDisplayModes(std::vector<DisplayMode> modes) { modes_ = std::move(modes); }
    void SetSavedDisplayMode(const DisplayMode& mode) { saved_mode_ = mode; }
    const std::vector<DisplayMode>& DisplayModeChanges() const { return mode_changes_; }
    void SetScreenSize(int width, int height) { screen_width_ = width, screen_height_ = height; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t now_ms_ = 0;
    bool woken_ = false;
    bool real_clock_ = false;
    struct Sleeper {
        uint64_t until;
        const std::atomic<bool>* cancel;
    };
    std::vector<Sleeper> sleepers_;  // one per sleeping thread
    std::vector<std::string> errors_;
    Point pointer_;
    std::vector<class HeadlessWindow*> windows_;
    std::vector<DisplayMode> modes_;
    DisplayMode saved_mode_{1024, 768, 32, 60};
    std::vector<DisplayMode> mode_changes_;
    int screen_width_ = 1024, screen_height_ = 768;
    friend class HeadlessWindow;
};

}  // namespace platform
