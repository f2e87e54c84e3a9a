#pragma once
// TiRule: one animation that the director steps once per tick. The director
// owns every rule it runs and destroys it only between ticks. Whoever else
// needs to reach a running rule keeps a TiRuleHandle, which empties as the
// rule leaves the director, so nothing outside holds a pointer that dangles.
#include <memory>

#include "platform/component.h"

class TiDirector;
class TiRule;

// What a running rule shares with its handles: the director clears rule as
// the rule leaves its list.
struct TiRuleLink {
    TiRule* rule = nullptr;
    TiDirector* director = nullptr;
};

class TiRuleHandle {
public:
    TiRuleHandle() = default;

    // The rule while it is in its director's list; none once it has left.
    TiRule* Get() const { return link_ ? link_->rule : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Takes a running rule out of its director (with Stop) and empties the
    // handle; nothing for a rule that has left already. An owner calls it
    // before it dies, so that its rule never steps a dead owner.
    void Remove();

private:
    friend class TiDirector;
    explicit TiRuleHandle(std::shared_ptr<TiRuleLink> link) : link_(std::move(link)) {}

    std::shared_ptr<TiRuleLink> link_;
};

class TiRule {
public:
    TiRule() = default;
    virtual ~TiRule() = default;
    TiRule(const TiRule&) = delete;
    TiRule& operator=(const TiRule&) = delete;

    // Advances one frame; false when the rule has finished.
    virtual bool Tick() = 0;
    // When the rule is added to a director, and when it leaves the list.
    // After Stop the director never calls the rule again.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Whether the rule animates object (rules of hidden pages are dropped).
    virtual bool RefersTo(const platform::Persistent* object) const = 0;
};
