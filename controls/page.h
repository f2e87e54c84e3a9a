#pragma once
// TiPage: one page of a pages host, a container that fills its host. While
// shown it borrows the controls of the pages it names as layers (under and
// above its own), and under a director it composes and presents once per
// tick instead of at every change.
#include <memory>
#include <string>
#include <vector>

#include "controls/container.h"

class TiPageMenu;
class TiPage;
class TiTransitionProperty;
using TiPageNotify = std::function<void(TiPage* page)>;

class TiPage : public TiContainer {
public:
    explicit TiPage(platform::Component* owner = nullptr);
    ~TiPage() override;

    TiTransitionProperty& Transition() const { return *transition_; }
    TiPage* LayerUnder() const { return layer_under_; }
    void SetLayerUnder(TiPage* page);
    TiPage* LayerAbove() const { return layer_above_; }
    void SetLayerAbove(TiPage* page);
    bool RefreshByDirector() const { return refresh_by_director_; }
    void SetRefreshByDirector(bool value) { refresh_by_director_ = value; }
    // A menu shown with the page: prepared after BeforeShow, started after
    // AfterShow, stopped before BeforeHide.
    TiPageMenu* Menu() const { return menu_; }
    void SetMenu(TiPageMenu* menu);

    TiPageNotify BeforeShow;
    TiPageNotify AfterShow;
    TiPageNotify BeforeHide;
    TiPageNotify AfterHide;

    void Showing() override;
    void Shown() override;
    void Hiding() override;
    void Hidden() override;
    void SetParent(platform::WinControl* parent) override;

    void AttachToDirector();
    void DetachFromDirector();
    bool DirectorAttached() const { return director_attached_; }

protected:
    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    // The notification chains of hiding and showing, recursive over layers.
    void HidingChain();
    void ShownChain();

    std::unique_ptr<TiTransitionProperty> transition_;
    TiPage* layer_under_ = nullptr;
    TiPage* layer_above_ = nullptr;
    bool refresh_by_director_ = true;
    TiPageMenu* menu_ = nullptr;
    bool director_attached_ = false;
    bool under_borrowed_ = false;
    bool above_borrowed_ = false;
    std::vector<platform::Control*> under_list_;
    std::vector<platform::Control*> above_list_;
};

// How error reports name a step of a page change: "page 'Intro' BeforeShow".
std::string PageStep(const TiPage& page, const char* step);
