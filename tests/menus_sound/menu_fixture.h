#pragma once
// A headless application with a form, a director and a panel to slide, and
// a clock that moves one millisecond at a time so that the director's
// ticks and the menu's debounce timer fire exactly when due.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/action_controls.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/timer.h"
#include "menus_sound/menu.h"
#include "platform/headless/headless_backend.h"
#include "support/headless_scene.h"

class Panel : public TiControl {
public:
    using TiControl::TiControl;
    void Paint(TiBitmap24&) override {}
};

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture()
        : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)),
          form_(new TiForm), director_(new TiDirector(form_.get())), menu_(new TiMenu(form_.get())) {
        director_->SetInterval(25);
        menu_->SetDirector(director_);
    }

    // The clock moves ms milliseconds; whatever falls due runs.
    void Wait(uint64_t ms) { WaitOnClock(*backend_, app_, *director_, ms); }
    void Settle() { SettleOnClock(*backend_, app_, *director_); }
    uint64_t Now() { return backend_->NowMs(); }

    // An item of the menu whose sets slide panel between hidden_x and 0
    // (immediately with time 0), logging its events with the clock.
    TiMenuItem* Item(const std::string& name, Panel* panel, unsigned time = 0, int hidden_x = -50) {
        auto* item = new TiMenuItem(form_.get());
        item->SetName(name);
        item->SetMenu(menu_);
        auto slide = [&](int x) {
            auto* action = new TiActionPosition(form_.get());
            action->SetActionFor(panel);
            action->SetTweening(time ? TiTweeningStyle::tsTime : TiTweeningStyle::tsNone);
            action->SetTime(time);
            action->SetX(x);
            action->SetY(panel->Top());
            return action;
        };
        item->Ejecting().Add(slide(0));
        item->Hiding().Add(slide(hidden_x));
        item->BeforeEjecting = [this, name](platform::Component*) { Log(name + " BeforeEjecting"); };
        item->AfterEjecting = [this, name](platform::Component*) { Log(name + " AfterEjecting"); };
        item->BeforeHiding = [this, name](platform::Component*) { Log(name + " BeforeHiding"); };
        item->AfterHiding = [this, name](platform::Component*) { Log(name + " AfterHiding"); };
        return item;
    }
    Panel* NewPanel(int x = -50) {
        auto* panel = new Panel(form_.get());
        panel->SetBounds(x, 0, 40, 40);
        return panel;
    }
    void Log(const std::string& what) { log_.push_back(std::to_string(Now()) + " " + what); }

    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<TiForm> form_;
    TiDirector* director_;  // the rest is owned by the form
    TiMenu* menu_;
    std::vector<std::string> log_;
};
