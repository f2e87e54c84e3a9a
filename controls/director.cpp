#include "controls/director.h"

#include <algorithm>

#include "controls/timer.h"
#include "platform/application.h"

// The handle is emptied first: the rule's Stop may destroy the handle's
// holder.
void TiRuleHandle::Remove() {
    const std::shared_ptr<TiRuleLink> link = std::move(link_);
    if (link && link->rule) link->director->RemoveRule(link->rule);
}

TiDirector::TiDirector(platform::Component* owner) : Component(owner), timer_(new TiTimer(this)) {
    timer_->SetInterval(40);
    timer_->SetIntervalWait(1);
    timer_->OnTimer = [this](platform::Component*) { DoTick(); };
    if (platform::Application* app = platform::Application::Current())
        queue_handler_ = app->AddQueueEmptiedHandler([this] { FlushWhileAsleep(); });
}

TiDirector::~TiDirector() {
    BeginDestruction();
    if (platform::Application* app = platform::Application::Current(); app && queue_handler_)
        app->RemoveQueueEmptiedHandler(queue_handler_);
    while (!rules_.empty()) DeleteRule(0);
    // The timer is owned and goes with the component base.
}

uint32_t TiDirector::Interval() const { return timer_->Interval(); }

void TiDirector::SetInterval(uint32_t interval) { timer_->SetInterval(static_cast<uint16_t>(interval)); }

void TiDirector::SetTimerEnabled(bool enabled) {
    if (timer_->Enabled() != enabled) timer_->SetEnabled(enabled);
}

bool TiDirector::Awake() const { return timer_->Enabled(); }

void TiDirector::FlushWhileAsleep() {
    if (Awake()) return;
    if (after_tick_) after_tick_();
    if (before_tick_) before_tick_();
}

int TiDirector::IndexOf(const TiRule* rule) const {
    const auto it =
        std::find_if(rules_.begin(), rules_.end(), [rule](const Entry& entry) { return entry.rule.get() == rule; });
    return it == rules_.end() ? -1 : static_cast<int>(it - rules_.begin());
}

TiRuleHandle TiDirector::AddRule(std::unique_ptr<TiRule> rule) {
    if (!rule) return {};
    auto link = std::make_shared<TiRuleLink>(TiRuleLink{rule.get(), this});
    rule->Start();
    rules_.push_back(Entry{std::move(rule), link});
    SetTimerEnabled(true);
    return TiRuleHandle(std::move(link));
}

void TiDirector::RemoveRule(const TiRule* rule) { DeleteRule(IndexOf(rule)); }

void TiDirector::DeleteRule(int index) {
    if (index < 0 || index >= RuleCount()) return;
    Entry entry = std::move(rules_[static_cast<size_t>(index)]);
    rules_.erase(rules_.begin() + index);
    entry.link->rule = nullptr;
    entry.rule->Stop();
    // Inside a tick the rule may be the one stepping, or its caller: it is
    // destroyed when the tick is over.
    if (ticking_) leaving_.push_back(std::move(entry.rule));
}

void TiDirector::RemoveRulesFor(const platform::Persistent* object) {
    int index = 0;
    while (index < RuleCount()) {
        if (Rule(index)->RefersTo(object)) {
            DeleteRule(index);
        } else {
            ++index;
        }
    }
}

void TiDirector::SetBeforeTick(std::function<void()> hook, const void* object) {
    before_tick_ = std::move(hook);
    before_object_ = before_tick_ ? object : nullptr;
}

void TiDirector::SetAfterTick(std::function<void()> hook, const void* object) {
    after_tick_ = std::move(hook);
    after_object_ = after_tick_ ? object : nullptr;
}

void TiDirector::SetRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    SetTimerEnabled(running);
}

void TiDirector::DoTick() {
    // Rules that left during the tick are destroyed as the outermost tick
    // ends (a modal loop in a handler may run one inside another), even
    // when a handler throws.
    struct TickScope {
        TiDirector& director;
        const bool outermost;
        explicit TickScope(TiDirector& d) : director(d), outermost(!d.ticking_) { director.ticking_ = true; }
        ~TickScope() {
            if (!outermost) return;
            director.ticking_ = false;
            director.leaving_.clear();
        }
    } scope(*this);
    if (OnTimer) OnTimer(this);
    if (before_tick_) before_tick_();
    int index = 0;
    while (index < RuleCount()) {
        TiRule* rule = Rule(index);
        const bool more = rule->Tick();
        // The tick may have taken the rule out already (its owner removed
        // it when it finished): then the next rule stands at this index.
        // It may also have taken out rules before it, moving it forward.
        const int place = IndexOf(rule);
        if (place < 0) {
            index = std::min(index, RuleCount());
            continue;
        }
        index = place;
        if (more) {
            ++index;
        } else {
            DeleteRule(index);
        }
    }
    if (after_tick_) after_tick_();
    // Nothing left to animate: sleep. What this tick composed is presented
    // as the loop's queue runs empty (FlushWhileAsleep), not a tick later.
    if (!HasWork()) SetTimerEnabled(false);
}
