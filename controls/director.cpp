#include "controls/director.h"

#include <algorithm>

#include "controls/timer.h"

TiRule::~TiRule() {
    if (Director) Director->ForgetRule(this);
}

void TiRule::Unlink() {
    FreeOnRemove = false;
    if (Director) Director->RemoveRule(this);
}

void TiDirector::ForgetRule(TiRule* rule) {
    rules_.erase(std::remove(rules_.begin(), rules_.end(), rule), rules_.end());
    rule->Director = nullptr;
}

TiDirector::TiDirector(platform::Component* owner) : Component(owner), timer_(new TiTimer(this)) {
    timer_->SetInterval(40);
    timer_->SetIntervalWait(1);
    timer_->OnTimer = [this](platform::Component*) { DoTick(); };
}

TiDirector::~TiDirector() {
    BeginDestruction();
    while (!rules_.empty()) DeleteRule(0);
    // The timer is owned and goes with the component base.
}

uint32_t TiDirector::Interval() const { return timer_->Interval(); }

void TiDirector::SetInterval(uint32_t interval) { timer_->SetInterval(static_cast<uint16_t>(interval)); }

void TiDirector::SetTimerEnabled(bool enabled) {
    if (timer_->Enabled() != enabled) timer_->SetEnabled(enabled);
}

void TiDirector::UpdateTimer() { SetTimerEnabled(!rules_.empty() || before_tick_ || after_tick_); }

void TiDirector::AddRule(TiRule* rule) {
    if (!rule || std::find(rules_.begin(), rules_.end(), rule) != rules_.end()) return;
    rule->Director = this;
    rule->Start();
    rules_.push_back(rule);
    SetTimerEnabled(true);
}

void TiDirector::RemoveRule(TiRule* rule) {
    const auto it = std::find(rules_.begin(), rules_.end(), rule);
    if (it != rules_.end()) DeleteRule(static_cast<int>(it - rules_.begin()));
}

void TiDirector::DeleteRule(int index) {
    if (index < 0 || index >= RuleCount()) return;
    TiRule* rule = rules_[static_cast<size_t>(index)];
    rules_.erase(rules_.begin() + index);
    rule->Director = nullptr;
    rule->Stop();
    if (rule->FreeOnRemove) delete rule;
}

void TiDirector::RemoveRulesFor(const platform::Persistent* object) {
    int index = 0;
    while (index < RuleCount()) {
        if (rules_[static_cast<size_t>(index)]->RefersTo(object)) {
            DeleteRule(index);
        } else {
            ++index;
        }
    }
}

void TiDirector::SetBeforeTick(std::function<void()> hook, const void* object) {
    before_tick_ = std::move(hook);
    before_object_ = before_tick_ ? object : nullptr;
    UpdateTimer();
}

void TiDirector::SetAfterTick(std::function<void()> hook, const void* object) {
    after_tick_ = std::move(hook);
    after_object_ = after_tick_ ? object : nullptr;
    UpdateTimer();
}

void TiDirector::SetRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    SetTimerEnabled(running);
}

void TiDirector::DoTick() {
    if (OnTimer) OnTimer(this);
    if (before_tick_) before_tick_();
    int index = 0;
    while (index < RuleCount()) {
        TiRule* rule = rules_[static_cast<size_t>(index)];
        const bool more = rule->Tick();
        // The tick may have taken the rule out already (its owner destroyed
        // it when it finished): then the next rule stands at this index.
        // It may also have taken out rules before it, moving it forward.
        const auto place = std::find(rules_.begin(), rules_.end(), rule);
        if (place == rules_.end()) {
            index = std::min(index, RuleCount());
            continue;
        }
        index = static_cast<int>(place - rules_.begin());
        if (more) {
            ++index;
        } else {
            DeleteRule(index);
        }
    }
    if (after_tick_) after_tick_();
    if (rules_.empty() && !before_tick_ && !after_tick_) SetTimerEnabled(false);
}
