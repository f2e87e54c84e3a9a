#pragma once
// The component model: named components in an ownership tree. An owner frees
// what it owns, newest first. A component may also refer to components it
// does not own; it asks them for a free notification and is told through
// Notification() when one of them goes away, so it can drop the pointer.
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Operation { Insert, Remove };

// Base of every sub-object that tells its owner when a setting changes
// (effects, pictures, masks, loaders, transition settings).
class Persistent {
public:
    virtual ~Persistent() = default;

    // The handler names bound to this object's events by a declaration
    // (event name to handler name), kept so that the object can be written back.
    std::vector<std::pair<std::string, std::string>>& EventBindings() { return event_bindings_; }
    const std::vector<std::pair<std::string, std::string>>& EventBindings() const { return event_bindings_; }

private:
    std::vector<std::pair<std::string, std::string>> event_bindings_;
};

class Component : public Persistent {
public:
    // The new component is owned by owner (when given), which frees it.
    explicit Component(Component* owner = nullptr);
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // A number the application keeps with the component; the framework never reads it.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    Component* Owner() const { return owner_; }
    const std::vector<Component*>& Components() const { return owned_; }
    Component* FindComponent(const std::string& name) const;

    // Moves ownership (nullptr: nobody owns it any more).
    void SetOwner(Component* owner);

    // The component this one is nested in when declared (a control's parent
    // control); none by default. Ownership is separate: a declaration's
    // components are all owned by its top object.
    virtual Component* ParentComponent() const { return nullptr; }
    virtual void SetParentComponent(Component*) {}

    // Ask other to call our Notification(other, Remove) when it is destroyed.
    void FreeNotification(Component* other);
    void RemoveFreeNotification(Component* other);

    // The "loading" state lasts while a declaration is read into the
    // component; EndLoading() leaves it and calls LoadingEnded().
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    void EndLoading();
    // True from the start of destruction on.
    bool Destroying() const { return destroying_; }

protected:
    // Called when a component this one owns is inserted or removed, and
    // when a component that this one asked for a free notification is
    // destroyed.
    virtual void Notification(Component* component, Operation operation);
    virtual void LoadingEnded() {}
    // Derived destructors that must announce their end early call this first.
    void BeginDestruction();

private:
    void RemoveOwned(Component* component);
    void NotifyFreed();

    std::string name_;
    int tag_ = 0;
    Component* owner_ = nullptr;
    std::vector<Component*> owned_;
    std::vector<Component*> notified_;  // both directions of free notification
    bool loading_ = false;
    bool destroying_ = false;
};

}  // namespace platform
