#pragma once
// TiDirector: the frame scheduler. Each tick of its timer runs, on the main
// thread: its OnTimer, the before-tick hook (the visible page presents what
// it composed), one Tick of every rule in order, and the after-tick hook
// (the page composes what changed). The timer runs only while there is
// work: a rule or a hook.
//
// The director owns its rules. A rule that leaves the list (it finished, or
// was removed) gets its Stop at once and is never called again; during a
// tick its destruction waits until the tick is over, so a rule whose owner
// removes it from inside the rule's own Tick is still there when that Tick
// returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/rule.h"
#include "platform/component.h"

class TiTimer;

class TiDirector : public platform::Component {
public:
    explicit TiDirector(platform::Component* owner);
    ~TiDirector() override;

    std::function<void(platform::Component* sender)> OnTimer;

    // Milliseconds between ticks; only the low 16 bits are kept.
    uint32_t Interval() const;
    void SetInterval(uint32_t interval);

    // Starts the rule and appends it to the list; the handle follows it.
    TiRuleHandle AddRule(std::unique_ptr<TiRule> rule);
    void RemoveRule(const TiRule* rule);
    void DeleteRule(int index);
    void RemoveRulesFor(const platform::Persistent* object);
    int RuleCount() const { return static_cast<int>(rules_.size()); }
    TiRule* Rule(int index) const { return rules_.at(static_cast<size_t>(index)).rule.get(); }

    // A hook is a handler and the object it belongs to; none clears it.
    void SetBeforeTick(std::function<void()> hook, const void* object);
    void SetAfterTick(std::function<void()> hook, const void* object);
    const void* BeforeTickObject() const { return before_object_; }
    const void* AfterTickObject() const { return after_object_; }

    void SetRunning(bool running);

    // One tick, as the timer runs it.
    void DoTick();

    TiTimer* Timer() const { return timer_; }

private:
    struct Entry {
        std::unique_ptr<TiRule> rule;
        std::shared_ptr<TiRuleLink> link;
    };

    int IndexOf(const TiRule* rule) const;
    void UpdateTimer();
    void SetTimerEnabled(bool enabled);

    std::vector<Entry> rules_;
    // Rules that left the list during the tick running now.
    std::vector<std::unique_ptr<TiRule>> leaving_;
    bool ticking_ = false;
    TiTimer* timer_;
    bool running_ = false;
    std::function<void()> before_tick_, after_tick_;
    const void* before_object_ = nullptr;
    const void* after_object_ = nullptr;
};
