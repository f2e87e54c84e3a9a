/*
 * Keeps a main-thread timer registered with the current Application while it is enabled with a
 * positive interval. The constructor and each change go through Update, which unregisters and
 * re-registers with a fresh due time.
 */
#include "platform/timer.h"

#include "platform/application.h"

namespace platform {

Timer::Timer(Component* owner) : Component(owner) { Update(); }

Timer::~Timer() {
    if (registered_ && Application::Current()) Application::Current()->UnregisterTimer(this);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Update();
}

void Timer::SetInterval(uint32_t interval) {
    if (interval_ == interval) return;
    interval_ = interval;
    Update();
}

void Timer::Update() {
    Application* app = Application::Current();
    if (!app) return;
    if (registered_) {
        app->UnregisterTimer(this);
        registered_ = false;
    }
    if (enabled_ && interval_ > 0) {
        due_ms_ = app->GetBackend().NowMs() + interval_;
        app->RegisterTimer(this);
        registered_ = true;
    }
}

void Timer::Fire(uint64_t now_ms) {
    // The next due time counts from this firing, not from the missed one, so late ticks never
    // queue up.
    due_ms_ = now_ms + interval_;
    if (OnTimer) OnTimer(this);
}

}  // namespace platform
