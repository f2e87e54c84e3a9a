/*
 * Tests how mouse events injected into a headless window reach controls. The topmost enabled,
 * visible control that accepts the hit gets the press and keeps the capture until release. A quick
 * second press becomes a double press, and enter and leave follow the pointer once the queue is
 * empty. The pointer shape comes from the control, its parents or a screen-wide override. Probes
 * log each event in control-local coordinates, and a red Panel logs the window-level press hook;
 * later tests check painting, screen capture and deletion of a captured control.
 */
#include "platform/mouse_dispatch.h"

#include <gtest/gtest.h>

#include "pixel/bitmap.h"
#include "platform/cursors.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"
#include "support/painted_form.h"

namespace {

using platform::Control;
using platform::NativeMouseEvent;

// A windowless control that logs what reaches it; it can refuse hits.
class Probe : public Control {
public:
    // Every handler pushes the control's name and the event into the shared log, so each test
    // compares one whole expected sequence.
    Probe(platform::WinControl* parent, std::string name, TiRect bounds, std::vector<std::string>& log) : log_(log) {
        SetName(name);
        SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height);
        SetParent(parent);
        OnClick = [this](platform::Component*) { log_.push_back(Name() + " click"); };
        OnDblClick = [this](platform::Component*) { log_.push_back(Name() + " dblclick"); };
        OnMouseDown = [this](platform::Component*, platform::MouseButton, platform::ShiftState s, int x, int y) {
            log_.push_back(Name() + " down " + std::to_string(x) + "," + std::to_string(y) +
                           (s & platform::ssDouble ? " double" : ""));
        };
        OnMouseUp = [this](platform::Component*, platform::MouseButton, platform::ShiftState, int x, int y) {
            log_.push_back(Name() + " up " + std::to_string(x) + "," + std::to_string(y));
        };
        OnMouseMove = [this](platform::Component*, platform::ShiftState, int x, int y) {
            log_.push_back(Name() + " move " + std::to_string(x) + "," + std::to_string(y));
        };
    }
    // With hole set, points with both x and y below 10 are refused, so the controls beneath must
    // be tried; otherwise the base class decides.
    bool HitTest(int x, int y) override { return !hole || x >= 10 || y >= 10 ? Control::HitTest(x, y) : false; }
    void MouseEnterMessage() override { log_.push_back(Name() + " enter"); }
    void MouseLeaveMessage() override { log_.push_back(Name() + " leave"); }
    bool hole = false;  // the top-left 10x10 corner lets the mouse through

private:
    std::vector<std::string>& log_;
};

// A window control that fills its part of the window with one colour and
// logs the window-level mouse hook.
class Panel : public platform::WinControl {
public:
    Panel(platform::WinControl* parent, TiRect bounds, TColor color, std::vector<std::string>& log)
        : color_(color), log_(log) {
        SetName("panel");
        SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height);
        SetParent(parent);
    }
    void PaintWindow(platform::DeviceContext& dc) override {
        TiRect saved = dc.surface->ClipRect();
        // The fill is limited to the clip that is asked for, and the surface's own clip is put
        // back so later painting is not narrowed by it.
        dc.surface->SetClipRect(dc.clip);
        dc.surface->FillRect(MakeRect(dc.origin_x, dc.origin_y, Width(), Height()), color_);
        dc.surface->SetClipRect(saved);
    }
    void WindowMouseDown(const platform::MouseMessage& m) override {
        // The coordinates are the panel's own, logged before any probe's handler, so each press
        // starts with a "global down" entry.
        log_.push_back("global down " + std::to_string(m.x) + "," + std::to_string(m.y));
    }

private:
    TColor color_;
    std::vector<std::string>& log_;
};

// Each test gets a fresh application, form and controls, with one log shared by all of them.
class MouseDispatchTest : public ::testing::Test {
protected:
    // The raw backend pointer is kept before the application takes ownership; backend_ is declared
    // before app_, so it is set first.
    MouseDispatchTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        // The form sits at screen (100,50), 200 by 100, and the panel covers it from x 20. Probes
        // a at (10,10) and b at (30,30), each 50 by 50, overlap from (30,30) to (60,60), with b,
        // added after a, on top.
        form_.SetBounds(100, 50, 200, 100);
        panel_ = new Panel(&form_, MakeRect(20, 0, 180, 100), clRed, log_);
        a_ = new Probe(panel_, "a", MakeRect(10, 10, 50, 50), log_);
        b_ = new Probe(panel_, "b", MakeRect(30, 30, 50, 50), log_);
        form_.Show();
        // The cast gives the tests Inject, CursorShape and Snapshot on the form's window.
        window_ = static_cast<platform::HeadlessWindow*>(&form_.Window());
    }
    ~MouseDispatchTest() override {
        // Children go before their parent; b_ may already be null, which delete accepts.
        delete b_;
        delete a_;
        delete panel_;
    }
    // Window coordinates; the panel starts at x = 20.
    void Send(NativeMouseEvent::Kind kind, int x, int y, uint64_t t = 0) {
        NativeMouseEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.time_ms = t;
        // The event goes into the window as a native one would; a time of 0 serves where double
        // presses don't matter.
        window_->Inject(e);
    }
    void Click(int x, int y, uint64_t t) {
        Send(NativeMouseEvent::Kind::Down, x, y, t);
        // Down and up at one time and place; whether two calls make a double press depends only on
        // the times given.
        Send(NativeMouseEvent::Kind::Up, x, y, t);
    }

    std::vector<std::string> log_;
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    PaintedForm form_;
    Panel* panel_;
    Probe* a_;
    Probe* b_;
    platform::HeadlessWindow* window_;
};

TEST_F(MouseDispatchTest, TheTopmostQualifyingControlGetsThePressWithCapture) {
    Send(NativeMouseEvent::Kind::Down, 20 + 40, 40);  // a and b overlap: b is on top
    Send(NativeMouseEvent::Kind::Move, 20 + 150, 90);  // captured: still b, outside it
    Send(NativeMouseEvent::Kind::Up, 20 + 150, 90);    // released outside: no click
    // Window (60,40) is panel (40,40), which is b's (10,10); the move to window (170,90) is panel
    // (150,90), which is b's (120,60).
    EXPECT_EQ(log_, (std::vector<std::string>{"global down 40,40", "b down 10,10", "b move 120,60", "b up 120,60"}));
    log_.clear();
    Click(20 + 40, 40, 1000);
    // Released inside b, so the click is logged, ahead of the up handler.
    EXPECT_EQ(log_, (std::vector<std::string>{"global down 40,40", "b down 10,10", "b click", "b up 10,10"}));
}

TEST_F(MouseDispatchTest, DisabledHiddenAndRefusingControlsLetTheMouseThrough) {
    b_->SetEnabled(false);
    Click(20 + 40, 40, 0);
    b_->SetEnabled(true);
    b_->hole = true;  // the panel's (35,35) is b's (5,5), inside its hole
    Click(20 + 35, 35, 1000);
    b_->SetVisible(false);
    Click(20 + 40, 40, 2000);
    Click(20 + 5, 5, 3000);  // nothing there: the panel itself
    // Disabled, refusing at its hole, and hidden, b is passed over each time and a beneath it
    // takes the press, where panel (40,40) is a's (30,30).
    EXPECT_EQ(log_, (std::vector<std::string>{"global down 40,40", "a down 30,30", "a click", "a up 30,30",
                                              "global down 35,35", "a down 25,25", "a click", "a up 25,25",
                                              "global down 40,40", "a down 30,30", "a click", "a up 30,30",
                                              "global down 5,5"}));
}

TEST_F(MouseDispatchTest, ASecondPressInTimeIsADoublePressWithoutClick) {
    Click(20 + 40, 40, 1000);
    Click(20 + 40, 40, 1400);
    Click(20 + 40, 40, 2000);  // a new single press
    // Presses 400 ms apart make a double press, so dblclick comes before a down flagged double and
    // no click follows; the third, 600 ms later, is single again.
    EXPECT_EQ(log_, (std::vector<std::string>{"global down 40,40", "b down 10,10", "b click", "b up 10,10",
                                              "global down 40,40", "b dblclick", "b down 10,10 double", "b up 10,10",
                                              "global down 40,40", "b down 10,10", "b click", "b up 10,10"}));
}

TEST_F(MouseDispatchTest, EnterAndLeaveFollowThePointerWhenTheQueueIsEmpty) {
    Send(NativeMouseEvent::Kind::Move, 20 + 15, 15);
    EXPECT_EQ(log_.back(), "a move 5,5");  // not entered until the queue runs empty
    app_.ProcessMessages();
    EXPECT_EQ(log_.back(), "a enter");
    log_.clear();
    Send(NativeMouseEvent::Kind::Down, 20 + 15, 15);
    Send(NativeMouseEvent::Kind::Move, 20 + 40, 40);  // over b, but a holds the capture
    app_.ProcessMessages();
    Send(NativeMouseEvent::Kind::Up, 20 + 40, 40);  // still inside a: a click
    app_.ProcessMessages();
    Send(NativeMouseEvent::Kind::Leave, 0, 0);
    // When the queue empties after the move over b, a is left even though it keeps the capture.
    // The release at a's (30,30) still clicks, then b is entered, and the Leave event leaves b.
    EXPECT_EQ(log_, (std::vector<std::string>{"global down 15,15", "a down 5,5", "a move 30,30", "a leave", "a click",
                                              "a up 30,30", "b enter", "b leave"}));
}

TEST_F(MouseDispatchTest, ThePointerShapeFollowsTheRules) {
    panel_->SetCursor(3);
    b_->SetCursor(5);
    Send(NativeMouseEvent::Kind::Move, 20 + 40, 40);
    // b's own cursor 5 wins over the panel's 3.
    EXPECT_EQ(window_->CursorShape(), 5);
    Send(NativeMouseEvent::Kind::Move, 20 + 15, 15);  // a has no cursor of its own
    // Over a, which has no cursor, the panel's shape is inherited.
    EXPECT_EQ(window_->CursorShape(), 3);
    platform::SetScreenCursor(1112);
    EXPECT_EQ(window_->CursorShape(), 1112);
    platform::SetScreenCursor(0);
    // A nonzero screen cursor overrides every control, and 0 ends the override.
    EXPECT_EQ(window_->CursorShape(), 3);
    Send(NativeMouseEvent::Kind::Move, 5, 5);  // the form itself, no cursor: the arrow
    EXPECT_EQ(window_->CursorShape(), 0);
    // With the pointer away a change waits for it to come back.
    Send(NativeMouseEvent::Kind::Leave, 0, 0);
    platform::SetScreenCursor(1112);
    EXPECT_EQ(window_->CursorShape(), 0);
    Send(NativeMouseEvent::Kind::Move, 20 + 40, 40);
    // The shape held back while the pointer was away shows with the first move back in.
    EXPECT_EQ(window_->CursorShape(), 1112);
    platform::SetScreenCursor(0);
    // A drag that has left the window still shows each change.
    Send(NativeMouseEvent::Kind::Down, 20 + 15, 15);
    Send(NativeMouseEvent::Kind::Leave, 0, 0);
    platform::SetScreenCursor(1112);
    EXPECT_EQ(window_->CursorShape(), 1112);
    platform::SetScreenCursor(0);
    Send(NativeMouseEvent::Kind::Up, 20 + 15, 15);
}

TEST_F(MouseDispatchTest, WindowsPaintTheirPartsBackToFrontWhenTheQueueRunsEmpty) {
    app_.ProcessMessages();
    const std::vector<uint8_t> shot = window_->Snapshot();
    // The snapshot is 200 pixels wide at three bytes a pixel, stored blue, green, red.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &shot[(static_cast<size_t>(y) * 200 + x) * 3];
        return RGBColor(p[2], p[1], p[0]);
    };
    EXPECT_EQ(pixel(5, 5), clWhite);  // the form paints nothing of its own
    EXPECT_EQ(pixel(25, 5), clRed);
    // Once the loop has run, the invalid area has been painted and emptied.
    EXPECT_EQ(form_.InvalidArea().IsEmpty(), true);
    // Screen x of b's client origin adds the form's 100, the panel's 20 and b's 30.
    EXPECT_EQ(b_->ClientToScreen({0, 0}).x, 100 + 20 + 30);
}

TEST_F(MouseDispatchTest, ADestroyedControlIsForgotten) {
    Send(NativeMouseEvent::Kind::Down, 20 + 40, 40);
    // b holds the capture when it is deleted, so the dispatcher must drop it and send the release
    // to a, now topmost there.
    delete b_;
    b_ = nullptr;
    Send(NativeMouseEvent::Kind::Up, 20 + 40, 40);  // the capture went with it
    // The release at panel (40,40) is a's (30,30).
    EXPECT_EQ(log_.back(), "a up 30,30");
}

}  // namespace

#include "pixel/device_drawing.h"

namespace {

TEST_F(MouseDispatchTest, ScreenCapturesShowTheWindowsWhereTheyAre) {
    app_.ProcessMessages();  // the window shows its picture
    TiBitmap24 copy;
    // Screen (110, 55) is the window's (10, 5): white form, red panel from x = 20.
    CaptureScreen(copy, MakeRect(110, 55, 20, 10));
    // The copy takes the size of the requested rectangle.
    ASSERT_EQ(copy.Width(), 20);
    auto color = [&](int x, int y) {
        const uint8_t* p = copy.PixelAddress(x, y);
        return RGBColor(p[2], p[1], p[0]);
    };
    EXPECT_EQ(color(0, 0), clWhite);
    EXPECT_EQ(color(15, 9), clRed);
    // Pixels at negative screen x have nothing to copy and come back black, unlike those on the
    // screen.
    CaptureScreen(copy, MakeRect(-5, 0, 10, 1));  // off the screen: black
    EXPECT_EQ(color(0, 0), clBlack);
    EXPECT_EQ(color(9, 0), clWhite);
}

}  // namespace
