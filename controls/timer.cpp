#include "controls/timer.h"

#include "controls/form.h"
#include "platform/exception.h"

// The worker: it only sleeps, reads the clock and posts. Everything it
// shares with the main thread is atomic. It sleeps until the next tick is
// due, or until the main thread wakes it (the tick was handled, the timer
// was re-armed or stopped), so an idle timer costs no polling.
struct TiTimer::Worker {
    // A whole second at most per wait: a lost wake-up costs little.
    static constexpr uint32_t kLongestWait = 1000;

    std::atomic<bool> ready{true};
    std::atomic<bool> terminate{false};
    std::atomic<bool> attention{false};  // something changed: look again
    std::atomic<uint32_t> interval{50};
    std::atomic<platform::Handle> target{0};
    TiTimer* owner = nullptr;
    std::thread thread;

    void Wake(platform::Backend& backend) {
        attention = true;
        backend.InterruptSleeps();
    }

    void Run(platform::Application* app) {
        platform::Backend& backend = app->GetBackend();
        bool ticked = false;
        uint64_t last_tick = 0;
        while (!terminate) {
            attention = false;
            if (!ready) {
                backend.SleepMs(kLongestWait, &attention);
                continue;
            }
            const uint64_t now = backend.NowMs();
            // Differences, not sums: safe across a wrap of the clock.
            if (ticked && now - last_tick < interval) {
                backend.SleepMs(static_cast<uint32_t>(last_tick + interval - now), &attention);
                continue;
            }
            // The next tick is due an interval after this one was posted; a
            // late tick shifts the later ones.
            last_tick = now;
            ticked = true;
            ready = false;
            app->Post(target, TiForm::kTickMessage, reinterpret_cast<intptr_t>(owner), 0);
        }
    }
};

TiTimer::TiTimer(platform::Component* owner) : Component(owner) {
    if (!OwningForm()) throw platform::Exception("TiTimer mo\xBF" "e by\xE6 u\xBFywany tylko na TiForm.");
}

TiTimer::~TiTimer() { SetEnabled(false); }

TiForm* TiTimer::OwningForm() const {
    for (platform::Component* c = Owner(); c; c = c->Owner()) {
        if (auto* form = dynamic_cast<platform::Form*>(c)) return dynamic_cast<TiForm*>(form);
    }
    return nullptr;
}

void TiTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    TiForm* form = OwningForm();
    if (enabled && !form) return;
    enabled_ = enabled;
    platform::Application* app = platform::Application::Current();
    if (enabled) {
        if (!app) return;
        worker_ = std::make_unique<Worker>();
        worker_->interval = interval_;
        worker_->owner = this;
        worker_->target = form->WindowHandle();
        form->RegisterTimer(this);
        worker_->thread = std::thread([w = worker_.get(), app] { w->Run(app); });
    } else {
        if (worker_) {
            worker_->terminate = true;
            if (app) worker_->Wake(app->GetBackend());
            worker_->thread.join();
            worker_.reset();
        }
        if (form) form->UnregisterTimer(this);
    }
}

void TiTimer::SetInterval(uint16_t interval) {
    interval_ = interval;
    if (worker_) {
        worker_->interval = interval;
        if (platform::Application* app = platform::Application::Current()) worker_->Wake(app->GetBackend());
    }
}

void TiTimer::SetIntervalWait(uint16_t wait) { interval_wait_ = wait; }

bool TiTimer::Ready() const { return worker_ ? worker_->ready.load() : true; }

void TiTimer::Fire() {
    // A message that arrives while the worker may already post again is
    // stale; without a handler there is nothing to do.
    if ((worker_ && worker_->ready) || !OnTimer) return;
    struct Rearm {
        TiTimer* timer;
        // The handler may have stopped the timer; only a live worker is re-armed.
        ~Rearm() {
            if (!timer->worker_) return;
            timer->worker_->ready = true;
            if (platform::Application* app = platform::Application::Current()) timer->worker_->Wake(app->GetBackend());
        }
    } rearm{this};
    if (enabled_) OnTimer(this);
}

void TiTimer::Rearm(platform::Handle window) {
    if (!enabled_ || !worker_) return;
    worker_->target = window;
    worker_->ready = true;
    if (platform::Application* app = platform::Application::Current()) worker_->Wake(app->GetBackend());
}
