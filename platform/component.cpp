/*
 * Keeps two sets of links per component: owned_, which the destructor frees newest first, and the
 * two-way notified_ list, which is emptied and announced once when destruction begins. SetOwner
 * and RemoveOwned keep owner_ and the owner's owned_ in step and send the owner Insert or Remove
 * notifications.
 */
#include "platform/component.h"

#include <algorithm>

namespace platform {

namespace {

void Erase(std::vector<Component*>& list, Component* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

Component::Component(Component* owner) {
    if (owner) SetOwner(owner);
}

Component::~Component() {
    // destroying_ makes this a no-op when a derived destructor already called it, so the links are
    // announced only once.
    BeginDestruction();
    // Free what we own, newest first; each one removes itself from owned_.
    while (!owned_.empty()) delete owned_.back();
    // RemoveOwned erases this component from the owner's list, which is what lets the owner's
    // deletion loop above advance.
    if (owner_) owner_->RemoveOwned(this);
}

void Component::BeginDestruction() {
    if (destroying_) return;
    destroying_ = true;
    NotifyFreed();
}

void Component::NotifyFreed() {
    // Whoever refers to us learns that we are going; we forget them too.
    const std::vector<Component*> others = std::move(notified_);
    notified_.clear();
    for (Component* other : others) {
        Erase(other->notified_, this);
        other->Notification(this, Operation::Remove);
    }
}

Component* Component::FindComponent(const std::string& name) const {
    for (Component* c : owned_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

void Component::SetOwner(Component* owner) {
    if (owner_ == owner) return;
    if (owner_) owner_->RemoveOwned(this);
    owner_ = owner;
    if (owner_) {
        owner_->owned_.push_back(this);
        owner_->Notification(this, Operation::Insert);
    }
}

void Component::RemoveOwned(Component* component) {
    Erase(owned_, component);
    component->owner_ = nullptr;
    Notification(component, Operation::Remove);
}

void Component::FreeNotification(Component* other) {
    if (!other || other == this) return;
    if (std::find(notified_.begin(), notified_.end(), other) == notified_.end()) notified_.push_back(other);
    if (std::find(other->notified_.begin(), other->notified_.end(), this) == other->notified_.end())
        other->notified_.push_back(this);
}

void Component::RemoveFreeNotification(Component* other) {
    if (!other) return;
    Erase(notified_, other);
    Erase(other->notified_, this);
}

void Component::EndLoading() {
    loading_ = false;
    LoadingEnded();
}

void Component::Notification(Component*, Operation) {}

}  // namespace platform
