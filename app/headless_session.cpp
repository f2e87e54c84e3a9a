#include "app/headless_session.h"

#include "app/presentation.h"
#include "controls/pages.h"
#include "controls/timer.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"

namespace {

constexpr uint64_t kTickMs = 25;

// The frame timers that run below component: each has a worker thread that
// sleeps on the back end's clock between its ticks.
int RunningTimerWorkers(const platform::Component& component) {
    int count = 0;
    for (const platform::Component* child : component.Components()) {
        if (const auto* timer = dynamic_cast<const TiTimer*>(child); timer && timer->Enabled()) ++count;
        count += RunningTimerWorkers(*child);
    }
    return count;
}

}  // namespace

HeadlessSession::HeadlessSession(platform::HeadlessBackend& backend, TiForma::Options options)
    : HeadlessSession(backend, CreatePresentation(std::move(options))) {}

HeadlessSession::HeadlessSession(platform::HeadlessBackend& backend, std::unique_ptr<TiForma> form)
    : backend_(backend), form_(std::move(form)) {
    form_->Pages()->Start();
    Settle();
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::Settle() {
    platform::Application& app = *platform::Application::Current();
    for (int round = 0; round < 4; ++round) {
        app.ProcessMessages();
        if (app.OnIdle) {
            bool done = true;
            const auto idle = app.OnIdle;  // it may clear itself
            idle(done);
        }
    }
    app.ProcessMessages();
}

void HeadlessSession::Ticks(int count) {
    for (int i = 0; i < count; ++i) {
        // Every running worker must see each new time and go back to sleep
        // (counting the sleepers instead could catch a worker between two
        // sleeps and wait for the wrong number for ever). Timers start and
        // stop only on this thread, so the count holds for the whole tick.
        const int workers = RunningTimerWorkers(*form_);
        for (uint64_t ms = 0; ms < kTickMs; ++ms) {
            backend_.AdvanceClock(1);
            backend_.WaitForSleepers(workers);
        }
        Settle();
    }
}

void HeadlessSession::Send(int kind, int button) {
    auto* window = dynamic_cast<platform::HeadlessWindow*>(&form_->Window());
    if (!window) return;
    platform::NativeMouseEvent event;
    event.kind = static_cast<platform::NativeMouseEvent::Kind>(kind);
    event.button = button;
    event.x = x_;
    event.y = y_;
    event.shift = buttons_;
    event.time_ms = backend_.NowMs();
    window->Inject(event);
    Settle();
}

void HeadlessSession::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
    backend_.SetPointer({form_->Left() + x, form_->Top() + y});
    Send(static_cast<int>(platform::NativeMouseEvent::Kind::Move), 0);
}

void HeadlessSession::Press(int button) {
    buttons_ |= platform::ssLeft << button;
    Send(static_cast<int>(platform::NativeMouseEvent::Kind::Down), button);
}

void HeadlessSession::Release(int button) {
    buttons_ &= ~(platform::ssLeft << button);
    Send(static_cast<int>(platform::NativeMouseEvent::Kind::Up), button);
}

void HeadlessSession::Click(int x, int y) {
    MoveTo(x, y);
    Press();
    Release();
}

std::vector<uint8_t> HeadlessSession::Snapshot() {
    Settle();
    return form_->Window().Snapshot();
}

int HeadlessSession::Width() const { return form_->Width(); }
int HeadlessSession::Height() const { return form_->Height(); }
