/*
 * Implements menu items that move between hidden and ejected through two action sets, and the menu
 * that holds them and debounces their requests. An item's RequestEject or RequestHide goes through
 * Ask. With no menu or a zero delay, Ask acts at once; otherwise it records the latest request and
 * arms the menu's timer. On each tick, DebounceTick calls HandlePending on every item: an item
 * that saw a new request during the period waits one more tick, and otherwise runs DoEject or
 * DoHide. The action sets' finish handlers then set the final state, and the owning page calls
 * PrepareShow, StartItems and StopItems.
 */
#include "menus_sound/menu.h"

#include <algorithm>

#include "controls/director.h"
#include "platform/timer.h"

// --- TiMenuItem ---

TiMenuItem::TiMenuItem(platform::Component* owner)
    : platform::Component(owner), ejecting_(std::make_unique<TiActionSet>()), hiding_(std::make_unique<TiActionSet>()) {
    // The finish handlers complete the moves that DoEject and DoHide begin, which set the
    // intermediate isEjecting and isHiding states.
    ejecting_->OnFinished = [this](TiActionSet*) {
        state_ = isEjected;
        if (AfterEjecting) AfterEjecting(this);
    };
    hiding_->OnFinished = [this](TiActionSet*) {
        state_ = isHidden;
        if (AfterHiding) AfterHiding(this);
    };
}

TiMenuItem::~TiMenuItem() {
    BeginDestruction();
    // Leaving the menu's list here means the menu never keeps a pointer to a destroyed item.
    SetMenu(nullptr);
}

void TiMenuItem::SetStateOnStart(TiMenuItemState state) {
    state_on_start_ = state;
    state_ = state;
}

void TiMenuItem::SetMenu(TiMenu* menu) {
    if (menu == menu_) return;
    // The item leaves the old menu's list before it joins the new one, so it sits only in the list
    // of the menu it names.
    if (menu_) menu_->items_.erase(std::remove(menu_->items_.begin(), menu_->items_.end(), this), menu_->items_.end());
    menu_ = menu;
    if (menu_) menu_->items_.push_back(this);
}

platform::Component* TiMenuItem::ParentComponent() const { return menu_; }

// A parent that is not a TiMenu casts to null, which detaches the item.
void TiMenuItem::SetParentComponent(platform::Component* parent) { SetMenu(dynamic_cast<TiMenu*>(parent)); }

TiDirector* TiMenuItem::MenuDirector() const { return menu_ ? menu_->Director() : nullptr; }

void TiMenuItem::Ask(Pending request) {
    // Without a menu there is no timer to wait on: the request acts at once.
    if (!menu_ || menu_->AntiShakerDelay() == 0) {
        request == Pending::Eject ? DoEject() : DoHide();
        return;
    }
    pending_ = request;  // a later request replaces an earlier one
    menu_->ArmDebounce();
    // Counts requests since the last tick. For example, a pointer crossing three controls in one
    // period leaves the last request pending with a count of 3; the next tick resets the count and
    // waits, and the tick after that carries the request out.
    ++request_count_;
}

void TiMenuItem::RequestEject() { Ask(Pending::Eject); }

void TiMenuItem::RequestHide() { Ask(Pending::Hide); }

void TiMenuItem::DoEject() {
    pending_ = Pending::None;
    // With AutoHide, ejecting this item first hides every other auto-hide item in the menu; those
    // hides happen at once and do not go through the debounce.
    if (auto_hide_ && menu_) {
        const std::vector<TiMenuItem*> items = menu_->items_;
        for (TiMenuItem* other : items) {
            // A hiding handler may have destroyed an item or the menu.
            if (!menu_ || !menu_->Holds(other)) continue;
            if (other != this && other->auto_hide_) other->DoHide();
        }
    }
    // The sibling pass above runs even when this item is already ejected; only its own animation
    // is skipped.
    if (state_ == isEjected) return;
    // Reversing mid-hide cancels the hiding set before ejecting starts, so the two sets never run
    // together.
    if (state_ == isHiding) hiding_->Cancel();
    state_ = isEjecting;
    if (BeforeEjecting) BeforeEjecting(this);
    // Without a menu, MenuDirector passes null to Execute.
    ejecting_->Execute(MenuDirector());
}

void TiMenuItem::DoHide() {
    pending_ = Pending::None;
    if (state_ == isHidden) return;
    if (state_ == isEjecting) ejecting_->Cancel();
    state_ = isHiding;
    if (BeforeHiding) BeforeHiding(this);
    hiding_->Execute(MenuDirector());
}

bool TiMenuItem::HandlePending() {
    if (pending_ == Pending::None) return false;
    if (request_count_ != 0) {
        // A request came during the last period: wait one more.
        request_count_ = 0;
        return true;
    }
    pending_ == Pending::Eject ? DoEject() : DoHide();
    return true;
}

// --- TiMenu ---

TiMenu::TiMenu(platform::Component* owner) : TiPageMenu(owner), timer_(std::make_unique<platform::Timer>()) {
    // The timer starts disabled with a 1 ms interval, matching the registered AntiShakerDelay
    // default.
    timer_->SetEnabled(false);
    timer_->SetInterval(1);
    timer_->OnTimer = [this](platform::Timer*) { DebounceTick(); };
}

TiMenu::~TiMenu() {
    BeginDestruction();
    timer_.reset();
    // Items are only detached, not deleted, so each item's later SetMenu(nullptr) finds no menu to
    // leave.
    for (TiMenuItem* item : items_) item->menu_ = nullptr;
    items_.clear();
}

uint32_t TiMenu::AntiShakerDelay() const { return timer_->Interval(); }

void TiMenu::SetAntiShakerDelay(uint32_t delay) { timer_->SetInterval(delay); }

void TiMenu::SetDirector(TiDirector* director) {
    if (director_) RemoveFreeNotification(director_);
    director_ = director;
    // The free notification lets Notification clear director_ when the director is destroyed.
    if (director_) FreeNotification(director_);
}

void TiMenu::Notification(platform::Component* component, platform::Operation operation) {
    platform::Component::Notification(component, operation);
    if (operation == platform::Operation::Remove && component == director_) director_ = nullptr;
}

void TiMenu::ArmDebounce() { timer_->SetEnabled(true); }

bool TiMenu::Holds(const TiMenuItem* item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
}

// On a copy of the list, skipping items that a handler called meanwhile
// has destroyed.
template <class F>
void TiMenu::ForEachItem(F&& f) {
    const std::vector<TiMenuItem*> items = items_;
    for (TiMenuItem* item : items) {
        if (Holds(item)) f(item);
    }
}

void TiMenu::DebounceTick() {
    bool again = false;
    // HandlePending stands left of the ||, so it runs on every item even after one has already
    // returned true.
    ForEachItem([&](TiMenuItem* item) { again = item->HandlePending() || again; });
    // One idle tick after the last request was carried out, then it rests.
    timer_->SetEnabled(again);
}

void TiMenu::PrepareShow() {
    if (BeforeStart) BeforeStart(this);
    ForEachItem([](TiMenuItem* item) {
        item->ejecting_->Cancel();
        item->hiding_->Cancel();
        // An item that starts hiding begins from the ejected look, and one that starts ejecting
        // begins from the hidden look, so the move that StartItems requests has somewhere to go
        // from.
        if (item->state_on_start_ == isEjected || item->state_on_start_ == isHiding) {
            item->state_ = isEjected;
            item->ejecting_->ApplyNow();
        } else {
            item->state_ = isHidden;
            item->hiding_->ApplyNow();
        }
    });
}

void TiMenu::StartItems() {
    ForEachItem([](TiMenuItem* item) {
        // These requests are debounced like pointer requests; items whose start state is isHidden
        // or isEjected stay as PrepareShow left them.
        if (item->state_on_start_ == isEjecting) item->RequestEject();
        if (item->state_on_start_ == isHiding) item->RequestHide();
    });
    if (AfterStart) AfterStart(this);
}

void TiMenu::StopItems() {
    ForEachItem([](TiMenuItem* item) {
        // Only the running animations stop; each item keeps its current state.
        item->ejecting_->Cancel();
        item->hiding_->Cancel();
    });
    if (OnStop) OnStop(this);
}
