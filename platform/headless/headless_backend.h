#pragma once
// The in-memory back end for tests and tools: no window system, and a clock
// that moves only when AdvanceClock() is called, so that timing-dependent
// behaviour can be stepped exactly.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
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
    ScreenRect Screen() override { return {0, 0, 1024, 768}; }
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
    friend class HeadlessWindow;
};

}  // namespace platform
