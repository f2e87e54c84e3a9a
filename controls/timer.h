#pragma once
// TiTimer: a timer whose worker thread posts a tick message to the main
// window at a fixed pace, and never more than one at a time: the next tick
// is posted only after the main thread has handled the previous one (the
// Ready handshake), so a busy main thread lowers the frame rate instead of
// building a backlog. It runs only under a TiForm.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/application.h"
#include "platform/component.h"

class TiForm;

class TiTimer : public platform::Component {
public:
    // Raises unless a TiForm is among the owners.
    explicit TiTimer(platform::Component* owner);
    ~TiTimer() override;

    std::function<void(platform::Component* sender)> OnTimer;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint16_t Interval() const { return interval_; }
    void SetInterval(uint16_t interval);
    // Kept as a setting; the worker no longer polls: it sleeps to the next
    // due time or until the main thread wakes it.
    uint16_t IntervalWait() const { return interval_wait_; }
    void SetIntervalWait(uint16_t wait);

    // Main thread, from the form's tick message: calls OnTimer (when
    // enabled) and then lets the worker post the next tick.
    void Fire();
    // The form's window handle changed or the form is shown again.
    void Rearm(platform::Handle window);

    // Whether the worker may post (true) or a tick is pending (false).
    bool Ready() const;

private:
    struct Worker;
    TiForm* OwningForm() const;

    bool enabled_ = false;
    uint16_t interval_ = 50;
    uint16_t interval_wait_ = 5;
    std::unique_ptr<Worker> worker_;
};
