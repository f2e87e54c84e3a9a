#include "controls/form.h"

#include <algorithm>

#include "animation/timer.h"
#include "controls/control.h"
#include "controls/win_control.h"

void TiForm::RegisterTimer(TiTimer* timer) {
    if (!HasTimer(timer)) timers_.push_back(timer);
}

void TiForm::UnregisterTimer(TiTimer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

bool TiForm::HasTimer(const TiTimer* timer) const {
    return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

void TiForm::RearmTimers() {
    for (TiTimer* timer : timers_) timer->Rearm(WindowHandle());
}

void TiForm::HandleMessage(const platform::Message& message) {
    if (message.msg != kTickMessage) return;
    // The first parameter names the timer; it is only compared, never
    // followed, until it is found among the registered ones.
    const auto* named = reinterpret_cast<const TiTimer*>(message.wparam);
    if (HasTimer(named)) {
        const_cast<TiTimer*>(named)->Fire();
        return;
    }
    const std::vector<TiTimer*> all = timers_;
    for (TiTimer* timer : all) {
        if (HasTimer(timer)) timer->Fire();
    }
}

void TiForm::ShowingChanging(bool) { RearmTimers(); }

void TiForm::MouseWheelMessage(const platform::MouseMessage& m) {
    for (platform::Control* child : Children()) {
        if (auto* control = dynamic_cast<TiControl*>(child)) {
            control->MouseWheel(m);
        } else if (auto* window = dynamic_cast<TiWinControl*>(child)) {
            window->MouseWheel(m);
        }
    }
}
