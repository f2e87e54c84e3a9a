#pragma once
// The main-thread timer component: while Enabled with an Interval above 0
// it calls OnTimer (when set) from the message loop every
// Interval milliseconds. Like a window timer it never queues up: a late
// tick fires once and the next one is due Interval after it.
#include <cstdint>
#include <functional>

#include "platform/component.h"

namespace platform {

class Timer : public Component {
public:
    explicit Timer(Component* owner = nullptr);
    ~Timer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t interval);

    std::function<void(Timer* sender)> OnTimer;

    // Used by the application's loop.
    uint64_t DueMs() const { return due_ms_; }
    void Fire(uint64_t now_ms);

private:
    void Update();

    bool enabled_ = true;
    uint32_t interval_ = 1000;
    bool registered_ = false;
    uint64_t due_ms_ = 0;
};

}  // namespace platform
