#pragma once
// TiDirector: the frame scheduler. Each tick of its timer runs, on the main
// thread: its OnTimer, the before-tick hook (the visible page presents what
// it composed), one Tick of every rule in order, and the after-tick hook
// (the page composes what changed).
//
// The director ticks only while it has work: a rule in its list (or
// SetRunning). A tick that ends with no rule left stops the timer, whose
// worker thread ends with it, and the director sleeps: nothing of it wakes
// the process. A rule that starts wakes it at once (its first tick is
// posted without waiting for the pace). A rule that has nothing to animate
// for a while leaves the list (its Tick returns false) and is added again
// when there is, rather than keeping the director awake. While the director
// sleeps, what input, platform timers or posted work change on the page is
// still composed and shown: each time the application's message queue runs
// empty, it runs its after-tick hook and then its before-tick hook, so the
// change reaches the window before the loop waits again.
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
    // Whether the director ticks (a rule runs, or SetRunning); false while
    // it sleeps.
    bool Awake() const;

    // One tick, as the timer runs it.
    void DoTick();

    TiTimer* Timer() const { return timer_; }

private:
    struct Entry {
        std::unique_ptr<TiRule> rule;
        std::shared_ptr<TiRuleLink> link;
    };

    int IndexOf(const TiRule* rule) const;
    bool HasWork() const { return !rules_.empty() || running_; }
    void SetTimerEnabled(bool enabled);
    // The hooks' work while asleep: compose what changed, then present it.
    void FlushWhileAsleep();

    std::vector<Entry> rules_;
    // Rules that left the list during the tick running now.
    std::vector<std::unique_ptr<TiRule>> leaving_;
    bool ticking_ = false;
    TiTimer* timer_;
    bool running_ = false;
    std::function<void()> before_tick_, after_tick_;
    const void* before_object_ = nullptr;
    const void* after_object_ = nullptr;
    int queue_handler_ = 0;  // the application's queue-emptied handler
};
