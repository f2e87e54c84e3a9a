#pragma once
// TiRule: one animation that the director steps once per tick.
#include "platform/component.h"

class TiDirector;

class TiRule {
public:
    TiRule() = default;
    // A rule still in a director's list is taken out of it. Stop cannot run
    // from here (the derived part is gone), so concrete rules call Unlink()
    // first in their own destructors.
    virtual ~TiRule();
    TiRule(const TiRule&) = delete;
    TiRule& operator=(const TiRule&) = delete;

    // Advances one frame; false when the rule has finished.
    virtual bool Tick() = 0;
    // When the rule is added to a director, and when it leaves the list.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Whether the rule animates object (rules of hidden pages are dropped).
    virtual bool RefersTo(const platform::Persistent* object) const = 0;

    // Leaves the director's list (with Stop) without being destroyed by it,
    // so an owned rule may be destroyed while it runs.
    void Unlink();

    // When true the director destroys the rule as it leaves the list.
    bool FreeOnRemove = true;
    TiDirector* Director = nullptr;
};
