/*
 * Runs a main-thread message loop whose queue of messages and tasks is guarded by a mutex, so
 * other threads may post to it. HandleMessage takes one queued item per call; when the queue is
 * empty it fires due timers, then queue-emptied handlers and the idle handler, and finally waits
 * in the backend until woken or the next timer is due. Message targets register by handle when
 * constructed, so a message whose target has since been destroyed is dropped. Guarded sends
 * exceptions from tasks, handlers and timers to OnException or the backend's error display. Only
 * one Application exists at a time.
 */
#include "platform/application.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/exception.h"
#include "platform/timer.h"

namespace platform {

namespace {

// Read by other threads too (a started program's reaper posts to it);
// PostToCurrent holds the lock so the application cannot end meanwhile.
std::atomic<Application*> g_current = nullptr;
std::mutex g_current_mutex;

// Message targets by handle; touched on the main thread only.
std::unordered_map<Handle, MessageTarget*>& Targets() {
    static std::unordered_map<Handle, MessageTarget*> targets;
    return targets;
}

// Handles start at 1, and posted tasks carry target 0, so no task is ever taken for a message.
Handle g_next_handle = 1;

}  // namespace

MessageTarget::MessageTarget() : handle_(g_next_handle++) { Targets()[handle_] = this; }

MessageTarget::~MessageTarget() { Targets().erase(handle_); }

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    // g_current is cleared only by the destructor of the same object, so a second application can
    // be made only after the first is gone.
    if (g_current) throw Exception("Only one application object may exist");
    g_current = this;
}

Application::~Application() {
    std::lock_guard lock(g_current_mutex);
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::PostToCurrent(std::function<void()> task) {
    std::lock_guard lock(g_current_mutex);
    Application* app = g_current;
    if (!app) return false;
    app->PostTask(std::move(task));
    return true;
}

void Application::Post(Handle target, uint32_t msg, intptr_t wparam, intptr_t lparam) {
    {
        std::lock_guard lock(queue_mutex_);
        queue_.push_back({target, {msg, wparam, lparam}, {}});
    }
    // Wake runs after the lock is released, to bring the main thread out of a waiting PumpEvents.
    backend_->Wake();
}

void Application::PostTask(std::function<void()> task) {
    {
        std::lock_guard lock(queue_mutex_);
        queue_.push_back({0, {}, std::move(task)});
    }
    backend_->Wake();
}

template <class F>
void Application::Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void Application::ShowException(const std::exception& error) {
    if (OnException) {
        OnException(error);
    } else {
        backend_->ShowError(title_, error.what());
    }
}

bool Application::DispatchOne() {
    Posted item;
    {
        std::lock_guard lock(queue_mutex_);
        if (queue_.empty()) return false;
        // The item is taken under the lock but run after releasing it, so a task or handler can
        // post again without locking the non-recursive mutex twice.
        item = std::move(queue_.front());
        queue_.pop_front();
    }
    Guarded([&] {
        if (item.task) {
            item.task();
        } else {
            const auto it = Targets().find(item.target);
            // A message to a handle with no target is dropped silently.
            if (it != Targets().end()) it->second->HandleMessage(item.message);
        }
    });
    return true;
}

bool Application::FireDueTimers() {
    const uint64_t now = backend_->NowMs();
    // Copy: a handler may start or stop timers.
    const std::vector<Timer*> due = [&] {
        std::vector<Timer*> list;
        for (Timer* t : timers_) {
            if (t->DueMs() <= now) list.push_back(t);
        }
        return list;
    }();
    for (Timer* t : due) {
        // A timer unregistered by an earlier handler in this same pass is skipped; each due timer
        // fires at most once per call, all with the same now.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
        Guarded([&] { t->Fire(now); });
    }
    return !due.empty();
}

int Application::MsUntilNextTimer() {
    if (timers_.empty()) return -1;
    const uint64_t now = backend_->NowMs();
    uint64_t next = UINT64_MAX;
    for (Timer* t : timers_) next = std::min(next, t->DueMs());
    // Gives -1 with no timers, 0 when one is overdue, and otherwise the gap capped at INT32_MAX;
    // for now 1000 and the next due at 1250 it gives 250.
    return next <= now ? 0 : static_cast<int>(std::min<uint64_t>(next - now, INT32_MAX));
}

int Application::AddQueueEmptiedHandler(std::function<void()> handler) {
    emptied_handlers_.emplace_back(next_emptied_token_, std::move(handler));
    // Each add takes a fresh token, so removing by token drops only that handler.
    return next_emptied_token_++;
}

void Application::RemoveQueueEmptiedHandler(int token) {
    std::erase_if(emptied_handlers_, [token](const auto& h) { return h.first == token; });
}

void Application::QueueEmptied() {
    // A copy: a handler may add or remove handlers.
    const auto handlers = emptied_handlers_;
    for (const auto& [token, handler] : handlers) {
        // A handler removed by an earlier handler during this pass is not run.
        const bool still_there = std::any_of(emptied_handlers_.begin(), emptied_handlers_.end(),
                                             [token = token](const auto& h) { return h.first == token; });
        if (still_there) Guarded(handler);
    }
}

void Application::HandleMessage() {
    // Between waits, input is read at most every couple of milliseconds:
    // often enough to interleave with a run of messages, not once each.
    constexpr uint64_t kInputSpacingMs = 2;
    const uint64_t now = backend_->NowMs();
    // The first call always pumps; after a pump at 100 ms, a call at 101 skips pumping and one at
    // 102 pumps.
    if (!last_pump_ms_ || now - *last_pump_ms_ >= kInputSpacingMs) {
        backend_->PumpEvents(0);
        last_pump_ms_ = now;
    }
    // Priority order: one queued item, then timers only if the queue was empty, then handlers and
    // idle only if no timer fired.
    if (DispatchOne()) return;
    if (FireDueTimers()) return;
    QueueEmptied();
    // done starts true, so without OnIdle the loop goes straight on to waiting.
    bool done = true;
    // A copy runs: the handler may clear or replace OnIdle while it runs.
    if (OnIdle) Guarded([&, idle = OnIdle] { idle(done); });
    // A Terminate from the idle handler returns here without waiting.
    if (terminated_) return;
    if (done) {
        {
            std::lock_guard lock(queue_mutex_);
            // Anything posted by the idle handler or another thread must be dispatched before
            // blocking, so the queue is checked again under the lock.
            if (!queue_.empty()) return;
        }
        backend_->PumpEvents(MsUntilNextTimer());
        last_pump_ms_ = backend_->NowMs();
    }
}

// Pumps once, drains the queue, fires due timers, drains what they posted, then runs the
// queue-emptied handlers; it never waits and never runs OnIdle.
void Application::ProcessMessages() {
    backend_->PumpEvents(0);
    while (!terminated_ && DispatchOne()) {
    }
    if (!terminated_) FireDueTimers();
    while (!terminated_ && DispatchOne()) {
    }
    if (!terminated_) QueueEmptied();
}

void Application::Run() {
    while (!terminated_) HandleMessage();
}

size_t Application::PendingCount() {
    std::lock_guard lock(queue_mutex_);
    return queue_.size();
}

void Application::Terminate() {
    // Setting the flag and waking the backend lets a waiting PumpEvents return so Run's loop sees
    // the flag.
    terminated_ = true;
    backend_->Wake();
}

void Application::RegisterTimer(Timer* timer) {
    // Registering a timer twice keeps one entry.
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
}

void Application::UnregisterTimer(Timer* timer) {
    // Unregistering during FireDueTimers takes effect in that same pass, since each due timer is
    // looked up in timers_ again before it fires.
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

}  // namespace platform
