/*
 * Drives a form-bound timer from a worker thread that sleeps and posts a tick message to the
 * form's window. The worker posts only while ready is set and clears it with each post. The main
 * thread's Fire runs OnTimer and sets ready again afterwards, so at most one tick waits at a time.
 * SetEnabled starts the worker and registers the timer with its form. To stop, it sets terminate,
 * wakes the sleep and joins the thread before the form unregisters the timer.
 */
#include "animation/timer.h"

#include "controls/form.h"
#include "platform/exception.h"

// The worker: it only sleeps, reads the clock and posts. Everything it
// shares with the main thread is atomic.
struct TiTimer::Worker {
    std::atomic<bool> ready{true};
    std::atomic<bool> terminate{false};
    std::atomic<uint32_t> interval{50};
    std::atomic<uint32_t> interval_wait{5};
    std::atomic<platform::Handle> target{0};
    TiTimer* owner = nullptr;
    std::thread thread;

    void Run(platform::Application* app) {
        platform::Backend& backend = app->GetBackend();
        bool ticked = false;
        uint64_t last_tick = 0;
        while (!terminate) {
            const uint64_t now = backend.NowMs();
            // Differences, not sums: safe across a wrap of the clock.
            if (ready && (!ticked || now - last_tick >= interval)) {
                const uint64_t current = backend.NowMs();
                const uint64_t elapsed = ticked ? current - last_tick : 0;
                last_tick = current;
                ticked = true;
                ready = false;
                app->Post(target, TiForm::kTickMessage, reinterpret_cast<intptr_t>(owner), 0);
                const uint32_t pace = interval;
                // The first tick sleeps the whole interval. After that, elapsed is the time since
                // the previous tick, so once it reaches the interval the sleep is 1 ms.
                backend.SleepMs(pace > elapsed ? static_cast<uint32_t>(pace - elapsed) : 1, &terminate);
            } else {
                // While a tick is still unhandled, or the interval has not yet passed, the worker
                // polls every interval_wait.
                backend.SleepMs(interval_wait, &terminate);
            }
        }
    }
};

TiTimer::TiTimer(platform::Component* owner) : Component(owner) {
    // The constructor throws when no owner up the chain is a form, or when the nearest form is not
    // a TiForm.
    if (!OwningForm()) throw platform::Exception("TiTimer mo\xBF" "e by\xE6 u\xBFywany tylko na TiForm.");
}

// Disabling joins the worker, so its thread has ended before the timer is destroyed.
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
    // Enabling without a form is ignored, and enabled_ stays false.
    if (enabled && !form) return;
    enabled_ = enabled;
    platform::Application* app = platform::Application::Current();
    if (enabled) {
        // Without a current application, enabled_ is set but no worker runs, and Ready then
        // reports true.
        if (!app) return;
        worker_ = std::make_unique<Worker>();
        worker_->interval = interval_;
        worker_->interval_wait = interval_wait_;
        worker_->owner = this;
        worker_->target = form->WindowHandle();
        form->RegisterTimer(this);
        // The worker is fully configured and the timer registered before the thread starts, so its
        // first post finds both in place.
        worker_->thread = std::thread([w = worker_.get(), app] { w->Run(app); });
    } else {
        if (worker_) {
            worker_->terminate = true;
            // Waking the sleeps lets the join return without waiting out the interval.
            if (app) app->GetBackend().InterruptSleeps();
            worker_->thread.join();
            worker_.reset();
        }
        if (form) form->UnregisterTimer(this);
    }
}

void TiTimer::SetInterval(uint16_t interval) {
    interval_ = interval;
    // A running worker uses the new value at its next comparison.
    if (worker_) worker_->interval = interval;
}

void TiTimer::SetIntervalWait(uint16_t wait) {
    interval_wait_ = wait;
    if (worker_) worker_->interval_wait = wait;
}

bool TiTimer::Ready() const { return worker_ ? worker_->ready.load() : true; }

void TiTimer::Fire() {
    // A message that arrives while the worker may already post again is
    // stale; without a handler there is nothing to do.
    if ((worker_ && worker_->ready) || !OnTimer) return;
    // The guard sets ready again when the scope ends, even if OnTimer throws, so the worker
    // resumes posting.
    struct Rearm {
        TiTimer* timer;
        // The handler may have stopped the timer; only a live worker is re-armed.
        ~Rearm() {
            if (timer->worker_) timer->worker_->ready = true;
        }
    } rearm{this};
    if (enabled_) OnTimer(this);
}

// Points the worker at the given window and allows its next post; the call does nothing while the
// timer is disabled or has no worker.
void TiTimer::Rearm(platform::Handle window) {
    if (!enabled_ || !worker_) return;
    worker_->target = window;
    worker_->ready = true;
}
