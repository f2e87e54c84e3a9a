#pragma once
// Animated menus. A TiMenuItem is a pair of action sets: Ejecting brings
// the item's controls in, Hiding takes them away. Controls ask an item to
// eject or hide as the pointer touches them; the TiMenu debounces those
// requests on a main-thread timer, so a pointer sweeping across controls
// does not start and stop an animation for every control it crosses. A
// page that owns a menu drives it as the page is shown and hidden.
#include <cstdint>
#include <memory>
#include <vector>

#include "animation/action_set.h"
#include "controls/control.h"
#include "controls/page_menu.h"
#include "platform/component.h"
#include "platform/control.h"

class TiDirector;
class TiMenu;

namespace platform {
class Timer;
}

enum TiMenuItemState { isHidden, isEjecting, isEjected, isHiding };

class TiMenuItem : public platform::Component, public TiTouchMenu {
public:
    explicit TiMenuItem(platform::Component* owner = nullptr);
    ~TiMenuItem() override;

    TiActionSet& Ejecting() { return *ejecting_; }
    TiActionSet& Hiding() { return *hiding_; }
    TiMenuItemState StateOnStart() const { return state_on_start_; }
    // Sets the current state as well.
    void SetStateOnStart(TiMenuItemState state);
    bool AutoHide() const { return auto_hide_; }
    void SetAutoHide(bool value) { auto_hide_ = value; }
    TiMenuItemState State() const { return state_; }

    platform::NotifyEvent BeforeEjecting;
    platform::NotifyEvent AfterEjecting;
    platform::NotifyEvent BeforeHiding;
    platform::NotifyEvent AfterHiding;

    // The menu the item belongs to; declared items are nested in it.
    TiMenu* Menu() const { return menu_; }
    void SetMenu(TiMenu* menu);
    platform::Component* ParentComponent() const override;
    void SetParentComponent(platform::Component* parent) override;

    // Debounced by the menu (at once when its AntiShakerDelay is 0).
    void RequestEject() override;
    void RequestHide() override;
    void DoEject();
    void DoHide();
    // One debounce tick: false when nothing is pending.
    bool HandlePending();

private:
    friend class TiMenu;
    enum class Pending { None, Eject, Hide };
    void Ask(Pending request);
    TiDirector* MenuDirector() const;

    std::unique_ptr<TiActionSet> ejecting_;
    std::unique_ptr<TiActionSet> hiding_;
    TiMenuItemState state_on_start_ = isHidden;
    bool auto_hide_ = false;
    TiMenu* menu_ = nullptr;
    TiMenuItemState state_ = isHidden;
    Pending pending_ = Pending::None;
    uint32_t request_count_ = 0;
};

class TiMenu : public TiPageMenu {
public:
    explicit TiMenu(platform::Component* owner = nullptr);
    ~TiMenu() override;

    // Milliseconds of the debounce timer; 0 turns debouncing off.
    uint32_t AntiShakerDelay() const;
    void SetAntiShakerDelay(uint32_t delay);
    TiDirector* Director() const { return director_; }
    void SetDirector(TiDirector* director);

    platform::NotifyEvent BeforeStart;
    platform::NotifyEvent AfterStart;
    platform::NotifyEvent OnStop;

    int Count() const { return static_cast<int>(items_.size()); }
    TiMenuItem* Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    platform::Timer& DebounceTimer() const { return *timer_; }

    // Called by the owning page: before it is shown (every item takes its
    // start look at once), after it has been shown (items start moving as
    // their StateOnStart says) and as it is hidden.
    void PrepareShow() override;
    void StartItems() override;
    void StopItems() override;

    bool Holds(const TiMenuItem* item) const;

    // Arms the debounce timer (from an item's request).
    void ArmDebounce();

protected:
    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    friend class TiMenuItem;
    void DebounceTick();
    template <class F>
    void ForEachItem(F&& f);

    std::vector<TiMenuItem*> items_;
    std::unique_ptr<platform::Timer> timer_;
    TiDirector* director_ = nullptr;
};
