/*
 * Implements a page's side of a page change. Showing borrows the children of the under and above
 * layer pages: it reparents them into this page below or above its own controls and records them,
 * and Hidden gives them back to their layers in their former order. The showing, shown and hiding
 * steps recurse into the layer pages, and Notification drops a layer or menu that is freed. Shown
 * attaches the page to a director so that it composes and presents once per tick, and Hiding
 * detaches it first.
 */
#include "controls/page.h"

#include "controls/director.h"
#include "controls/page_menu.h"
#include "controls/pages.h"
#include "controls/transition.h"
#include "platform/host.h"
#include "platform/report_error.h"

// Page events and layer notifications must not stop a page change: what they
// throw is reported (platform::Swallow) and the change goes on.
using platform::Swallow;

std::string PageStep(const TiPage& page, const char* step) {
    return "page '" + page.Name() + "' " + step;
}

// A page starts hidden; the pages host makes it visible when it becomes active.
TiPage::TiPage(platform::Component* owner)
    : TiContainer(owner), transition_(std::make_unique<TiTransitionProperty>()) {
    SetVisible(false);
}

// Detaching before the base is destroyed clears the director's tick callbacks that capture this
// page.
TiPage::~TiPage() {
    BeginDestruction();
    DetachFromDirector();
}

// The free notification on the old page is kept when that page is also the above layer, since the
// other link still needs it. SetLayerAbove mirrors this.
void TiPage::SetLayerUnder(TiPage* page) {
    if (layer_under_ && layer_under_ != layer_above_) RemoveFreeNotification(layer_under_);
    layer_under_ = page;
    if (page) FreeNotification(page);
}

void TiPage::SetLayerAbove(TiPage* page) {
    if (layer_above_ && layer_above_ != layer_under_) RemoveFreeNotification(layer_above_);
    layer_above_ = page;
    if (page) FreeNotification(page);
}

void TiPage::SetMenu(TiPageMenu* menu) {
    if (menu_) RemoveFreeNotification(menu_);
    menu_ = menu;
    if (menu) FreeNotification(menu);
}

// Losing a layer also clears its list of borrowed controls, since those controls belonged to the
// freed page.
void TiPage::Notification(platform::Component* component, platform::Operation operation) {
    TiContainer::Notification(component, operation);
    if (operation != platform::Operation::Remove) return;
    if (component == menu_) menu_ = nullptr;
    if (component == layer_under_) {
        layer_under_ = nullptr;
        under_list_.clear();
    }
    if (component == layer_above_) {
        layer_above_ = nullptr;
        above_list_.clear();
    }
}

// Inside a pages host, the page fills the host from its origin and starts not live; SetActivePage
// makes the active page live.
void TiPage::SetParent(platform::WinControl* parent) {
    TiContainer::SetParent(parent);
    if (dynamic_cast<TiPages*>(parent)) {
        SetBounds(0, 0, parent->Width(), parent->Height());
        SetLive(false);
    }
}

// A layer's own Showing runs before its controls are taken. Each SetParent removes the control
// from the layer's Children, which ends the loop. For example, with layer children A, B, C from
// bottom to top, C is sent to the back, then B, then A. This leaves A, B, C below the page's own
// controls, and under_list_ holds C, B, A.
void TiPage::Showing() {
    TiContainer::Showing();
    if (layer_under_) {
        Swallow(PageStep(*layer_under_, "showing"), [&] { layer_under_->Showing(); });
        under_borrowed_ = true;
        // Topmost first, each sent to the back: their order is kept, under ours.
        while (!layer_under_->Children().empty()) {
            platform::Control* c = layer_under_->Children().back();
            under_list_.push_back(c);
            c->SetParent(this);
            c->SendToBack();
        }
    }
    if (layer_above_) {
        Swallow(PageStep(*layer_above_, "showing"), [&] { layer_above_->Showing(); });
        above_borrowed_ = true;
        // Bottommost first, each brought to the front: above everything.
        while (!layer_above_->Children().empty()) {
            platform::Control* c = layer_above_->Children().front();
            above_list_.push_back(c);
            c->SetParent(this);
            c->BringToFront();
        }
    }
    if (BeforeShow) Swallow(PageStep(*this, "BeforeShow"), [&] { BeforeShow(this); });
    if (menu_) menu_->PrepareShow();
}

// The order is: own hiding, menu stopped, BeforeHide, then the above layer and the under layer,
// each recursively, so layers named by layers are included.
void TiPage::HidingChain() {
    TiContainer::Hiding();
    if (menu_) menu_->StopItems();
    if (BeforeHide) Swallow(PageStep(*this, "BeforeHide"), [&] { BeforeHide(this); });
    if (layer_above_) Swallow(PageStep(*layer_above_, "hiding"), [&] { layer_above_->HidingChain(); });
    if (layer_under_) Swallow(PageStep(*layer_under_, "hiding"), [&] { layer_under_->HidingChain(); });
}

// Detaching comes before the chain, so the page leaves per-tick refresh before its hiding handlers
// run.
void TiPage::Hiding() {
    DetachFromDirector();
    Flush();
    HidingChain();
}

// Controls go back in the order they were taken. Under controls listed C, B, A are each sent to
// the back and end as A, B, C again, and above controls each brought to the front keep their
// bottom-to-top order. A freed layer has already had its list cleared by Notification.
void TiPage::Hidden() {
    if (above_borrowed_) {
        for (platform::Control* c : above_list_) {
            c->SetParent(layer_above_);
            c->BringToFront();
        }
        above_list_.clear();
        above_borrowed_ = false;
        if (layer_above_) layer_above_->Hidden();
    }
    if (under_borrowed_) {
        for (platform::Control* c : under_list_) {
            c->SetParent(layer_under_);
            c->SendToBack();
        }
        under_list_.clear();
        under_borrowed_ = false;
        if (layer_under_) layer_under_->Hidden();
    }
    if (AfterHide) Swallow(PageStep(*this, "AfterHide"), [&] { AfterHide(this); });
    TiContainer::Hidden();
}

// Mirrors HidingChain, except that the under layer comes before the above layer here.
void TiPage::ShownChain() {
    TiContainer::Shown();
    if (AfterShow) Swallow(PageStep(*this, "AfterShow"), [&] { AfterShow(this); });
    if (menu_) menu_->StartItems();
    if (layer_under_) Swallow(PageStep(*layer_under_, "shown"), [&] { layer_under_->ShownChain(); });
    if (layer_above_) Swallow(PageStep(*layer_above_, "shown"), [&] { layer_above_->ShownChain(); });
}

void TiPage::Shown() {
    AttachToDirector();
    ShownChain();
}

// Attaching needs both RefreshByDirector and a director found for the page. The page then stops
// live updating, and the director calls Present before each tick and Compose after it.
void TiPage::AttachToDirector() {
    if (!refresh_by_director_) return;
    TiDirector* director = FindDirectorFor(this);
    if (!director) return;
    director_attached_ = true;
    SetLive(false);
    director->SetBeforeTick([this] { Present(); }, this);
    director->SetAfterTick([this] { Compose(); }, this);
}

// Live updating is restored unless the page is being destroyed. A tick callback is cleared only
// while it still belongs to this page, so another page's callbacks stay in place.
void TiPage::DetachFromDirector() {
    if (!director_attached_) return;
    director_attached_ = false;
    if (!Destroying()) SetLive(true);
    if (TiDirector* director = FindDirectorFor(this)) {
        if (director->BeforeTickObject() == this) director->SetBeforeTick(nullptr, nullptr);
        if (director->AfterTickObject() == this) director->SetAfterTick(nullptr, nullptr);
    }
}
