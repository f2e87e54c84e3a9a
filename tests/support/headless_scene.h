#pragma once
// A headless application with a form whose page host runs on a director: the
// scene that tests of pages and of the controls on them build on. The back
// end's clock moves only when the test moves it, so the director ticks either
// by hand (DoTicks) or through its timer on that clock (ClockTick, Wait).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/director.h"
#include "controls/form.h"
#include "controls/page.h"
#include "controls/pages.h"
#include "controls/timer.h"
#include "platform/application.h"
#include "platform/color.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"

// The director's worker does what the clock allows, and the loop handles
// what it posted.
inline void SettleOnClock(platform::HeadlessBackend& backend, platform::Application& app, TiDirector& director) {
    backend.WaitForSleepers(director.Timer()->Enabled() ? 1 : 0);
    app.ProcessMessages();
}

// The clock moves ms on a millisecond at a time, so that the director's
// ticks and the timers between them run exactly when due.
inline void WaitOnClock(platform::HeadlessBackend& backend, platform::Application& app, TiDirector& director,
                        uint64_t ms) {
    for (uint64_t i = 0; i < ms; ++i) {
        backend.AdvanceClock(1);
        SettleOnClock(backend, app, director);
    }
}

class HeadlessScene {
protected:
    // A form of width x height with a host filling it; the form owns the
    // director, the host and the pages.
    HeadlessScene(int width, int height) {
        form_.SetBounds(0, 0, width, height);
        director_ = new TiDirector(&form_);
        host_ = new TiPages(&form_);
        host_->SetBounds(0, 0, width, height);
        host_->SetParent(&form_);
        host_->SetDirector(director_);
    }

    // A page of the host; the host gives it its whole area.
    TiPage* AddPage(const std::string& name = {}) {
        auto* page = new TiPage(&form_);
        page->SetName(name);
        page->SetParent(host_);
        return page;
    }

    // Handles everything the queue holds.
    void Pump() { app_.ProcessMessages(); }
    // Steps the director n times by hand, its timer aside.
    void DoTicks(int n) {
        for (int i = 0; i < n; ++i) director_->DoTick();
    }
    // One director tick through its timer worker and the message loop: the
    // clock moves one interval on unless the tick is already posted.
    void ClockTick() {
        backend_->WaitForSleepers(1);
        if (app_.PendingCount() == 0) {
            backend_->AdvanceClock(director_->Interval());
            backend_->WaitForSleepers(1);
        }
        ASSERT_EQ(app_.PendingCount(), 1u);
        Pump();
    }
    // The clock jumps ms on and whatever that posted is handled.
    void Advance(uint64_t ms) {
        backend_->AdvanceClock(ms);
        Pump();
    }
    void Wait(uint64_t ms) { WaitOnClock(*backend_, app_, *director_, ms); }
    void Settle() { SettleOnClock(*backend_, app_, *director_); }

    platform::HeadlessWindow& Window() { return static_cast<platform::HeadlessWindow&>(form_.Window()); }
    // The colour at (x, y) of the picture the window last presented.
    TColor WindowPixel(int x, int y) {
        const uint8_t* p = &Window().Picture()[(static_cast<size_t>(y) * Window().Bounds().width + x) * 3];
        return RGBColor(p[2], p[1], p[0]);
    }

    platform::HeadlessBackend* backend_ = new platform::HeadlessBackend;  // owned by the application
    platform::Application app_{std::unique_ptr<platform::Backend>(backend_)};
    TiForm form_;
    TiDirector* director_;  // owned by the form, as are the host and its pages
    TiPages* host_;
};

// A test whose fixture is the scene alone.
template <int Width, int Height>
class HeadlessSceneTest : public ::testing::Test, protected HeadlessScene {
protected:
    HeadlessSceneTest() : HeadlessScene(Width, Height) {}
};
