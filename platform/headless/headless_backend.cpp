/*
 * An in-memory back end built around one mutex and one condition variable, changed_. The manual
 * clock, the list of sleeping threads, the wake flag, the errors and the pointer all sit behind
 * the mutex. Each change that a waiter could be waiting for ends in notify_all, so sleepers,
 * pumping loops and WaitForSleepers re-check their conditions. Sleepers record their due time, so
 * a test can advance the clock and then wait until every worker has run as far as the new time
 * allows. Windows register with the back end, and screen captures compose them in the order they
 * were made.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/headless/headless_window.h"

namespace platform {

namespace {

uint64_t SteadyMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

}  // namespace

uint64_t HeadlessBackend::NowMs() {
    std::lock_guard lock(mutex_);
    // Follows steady_clock only after UseRealClock; otherwise it returns the manual clock, which
    // starts at 0.
    return real_clock_ ? SteadyMs() : now_ms_;
}

void HeadlessBackend::UseRealClock() {
    std::lock_guard lock(mutex_);
    real_clock_ = true;
}

void HeadlessBackend::SleepMs(uint32_t ms, const std::atomic<bool>* cancel) {
    std::unique_lock lock(mutex_);
    if (real_clock_) {
        // The cancel flag is read again only when the wait is notified or times out, which is why
        // InterruptSleeps notifies.
        changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return cancel && cancel->load(); });
        return;
    }
    const uint64_t until = now_ms_ + ms;
    // The entry is made visible before waiting, so WaitForSleepers and Sleepers() count this
    // thread as asleep.
    sleepers_.push_back({until, cancel});
    changed_.notify_all();
    changed_.wait(lock, [&] { return now_ms_ >= until || (cancel && cancel->load()); });
    // Two entries with the same due time and flag are interchangeable, so erasing either keeps the
    // count right.
    sleepers_.erase(std::find_if(sleepers_.begin(), sleepers_.end(),
                                 [&](const Sleeper& s) { return s.until == until && s.cancel == cancel; }));
    // Lets WaitForSleepers see that this thread has left.
    changed_.notify_all();
}

void HeadlessBackend::InterruptSleeps() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

void HeadlessBackend::WaitForSleepers(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        // The count must match exactly, and every sleeper must be due later and not cancelled. A
        // thread that can still run keeps the wait going.
        if (static_cast<int>(sleepers_.size()) != count) return false;
        return std::all_of(sleepers_.begin(), sleepers_.end(),
                           [&](const Sleeper& s) { return s.until > now_ms_ && !(s.cancel && s.cancel->load()); });
    });
}

void HeadlessBackend::PumpEvents(int timeout_ms) {
    // A timeout of 0 returns at once and leaves any pending wake-up for the next pump.
    if (timeout_ms == 0) return;
    std::unique_lock lock(mutex_);
    if (real_clock_) {
        if (timeout_ms < 0) {
            // With the real clock a negative timeout waits until Wake, with no time limit.
            changed_.wait(lock, [&] { return woken_; });
        } else {
            changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return woken_; });
        }
    } else {
        // The manual clock never runs out a timeout by itself; wait briefly
        // for a wake-up from another thread so that a running loop does not spin.
        changed_.wait_for(lock, std::chrono::milliseconds(5), [&] { return woken_; });
    }
    // Wake-ups are not counted: several Wake calls before one pump end only that pump.
    woken_ = false;
}

void HeadlessBackend::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

void HeadlessBackend::ShowError(const std::string& title, const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        // Only the message is kept for Errors(); the title goes to stderr alone.
        errors_.push_back(message);
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

std::unique_ptr<NativeWindow> HeadlessBackend::CreateWindow(const std::string&, int width, int height) {
    auto window = std::make_unique<HeadlessWindow>(width, height);
    // Registers the window with this back end so that CaptureScreen sees it; the title is not
    // used.
    window->SetBackend(this);
    return window;
}

std::vector<uint8_t> HeadlessBackend::CaptureScreen(const ScreenRect& area) {
    // A negative width or height gives an empty capture.
    const int width = std::max(area.width, 0), height = std::max(area.height, 0);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0);
    const ScreenRect screen = Screen();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = area.x + x, sy = area.y + y;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            // Pixels off the screen stay black. Screen pixels are white unless a visible window
            // covers them.
            if (sx < screen.x || sy < screen.y || sx >= screen.x + screen.width || sy >= screen.y + screen.height)
                continue;
            p[0] = p[1] = p[2] = 255;
            // The last window made lies on top.
            for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
                const HeadlessWindow& w = **it;
                const ScreenRect b = w.Bounds();
                if (!w.Visible() || sx < b.x || sy < b.y || sx >= b.x + b.width || sy >= b.y + b.height) continue;
                const std::vector<uint8_t>& picture = w.Picture();
                // The picture always matches the bounds' size, because HeadlessWindow::SetBounds
                // reallocates it when the size changes.
                const uint8_t* q = &picture[(static_cast<size_t>(sy - b.y) * b.width + (sx - b.x)) * 3];
                p[0] = q[0], p[1] = q[1], p[2] = q[2];
                break;
            }
        }
    }
    return pixels;
}

void HeadlessBackend::AdvanceClock(uint64_t ms) {
    {
        std::lock_guard lock(mutex_);
        // After the lock is released, notify_all lets the sleepers that are now due return.
        now_ms_ += ms;
    }
    changed_.notify_all();
}

void HeadlessBackend::SetClock(uint64_t ms) {
    {
        std::lock_guard lock(mutex_);
        now_ms_ = ms;
    }
    changed_.notify_all();
}

Point HeadlessBackend::PointerOnScreen() {
    std::lock_guard lock(mutex_);
    return pointer_;
}

void HeadlessBackend::SetPointer(Point p) {
    std::lock_guard lock(mutex_);
    pointer_ = p;
}

int HeadlessBackend::Sleepers() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(sleepers_.size());
}

std::vector<std::string> HeadlessBackend::Errors() {
    std::lock_guard lock(mutex_);
    return errors_;
}

bool HeadlessBackend::EnumDisplayMode(int index, DisplayMode& mode) {
    // Out-of-range indices, including negatives, end the enumeration.
    if (index < 0 || static_cast<size_t>(index) >= modes_.size()) return false;
    mode = modes_[static_cast<size_t>(index)];
    return true;
}

// The mode is recorded and the screen takes its size. The switch never fails.
bool HeadlessBackend::ChangeDisplayMode(const DisplayMode& mode) {
    mode_changes_.push_back(mode);
    SetScreenSize(mode.width, mode.height);
    return true;
}

}  // namespace platform
