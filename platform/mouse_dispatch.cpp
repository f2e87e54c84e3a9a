/*
 * Routes the native mouse events of one form to its controls. Handle takes the capturing control
 * or hit-tests the window tree, then sends each message to the hit window's own hook and to the
 * target, each with coordinates relative to itself. A left press sets the capture and the pressed
 * control; the left release clears both and decides whether it was a click. A static list of live
 * dispatchers lets ForgetEverywhere and RefreshCursorsEverywhere reach every form.
 */
#include "platform/mouse_dispatch.h"

#include <algorithm>
#include <vector>

#include "platform/cursors.h"
#include "platform/form.h"

namespace platform {

namespace {

std::vector<MouseDispatcher*>& Dispatchers() {
    // Each dispatcher adds itself on construction and removes itself on destruction.
    static std::vector<MouseDispatcher*> all;
    return all;
}

bool Contains(const Control& c, Point p) {
    // Half-open bounds in the parent's coordinates: with Left 10 and Width 5, x from 10 to 14 hits
    // and 15 does not.
    return p.x - c.Left() >= 0 && p.x - c.Left() < c.Width() && p.y - c.Top() >= 0 && p.y - c.Top() < c.Height();
}

// The deepest visible windowed control under p (p in window's client
// coordinates), and p in its coordinates.
WinControl& DeepestWindow(WinControl& window, Point& p) {
    const auto& children = window.WinControls();
    // Scanning from the end tests the last child in the list first, the topmost one in z-order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        WinControl* child = *it;
        if (child->Visible() && child->Enabled() && Contains(*child, p)) {
            // p becomes child-relative before descending: for a child at (40, 30), the point (50,
            // 35) becomes (10, 5).
            p = {p.x - child->Left(), p.y - child->Top()};
            return DeepestWindow(*child, p);
        }
    }
    return window;
}

// The topmost windowless child of window that takes the point.
Control* ChildAt(WinControl& window, Point p) {
    const auto& children = window.Controls();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control* c = *it;
        if (c->Visible() && c->Enabled() && Contains(*c, p) && c->HitTest(p.x - c->Left(), p.y - c->Top())) return c;
    }
    return nullptr;
}

}  // namespace

MouseDispatcher::MouseDispatcher(Form& form) : form_(form) { Dispatchers().push_back(this); }

MouseDispatcher::~MouseDispatcher() {
    Dispatchers().erase(std::remove(Dispatchers().begin(), Dispatchers().end(), this), Dispatchers().end());
}

void MouseDispatcher::ForgetEverywhere(const Control* control) {
    for (MouseDispatcher* d : Dispatchers()) {
        if (d->capture_ == control) d->capture_ = nullptr;
        if (d->hover_ == control) d->hover_ = nullptr;
        if (d->pressed_ == control) d->pressed_ = nullptr;
        if (d->last_press_target_ == control) d->last_press_target_ = nullptr;
    }
}

void MouseDispatcher::RefreshCursorsEverywhere() {
    for (MouseDispatcher* d : Dispatchers()) d->RefreshCursor();
}

Control* MouseDispatcher::TargetAt(Point window_point) {
    Point p = window_point;
    WinControl& window = DeepestWindow(form_, p);
    if (Control* child = ChildAt(window, p)) return child;
    return &window;
}

WinControl& MouseDispatcher::WindowOf(Control* target) {
    if (auto* window = dynamic_cast<WinControl*>(target)) return *window;
    // A windowless target reports to its parent window; one without a parent falls back to the
    // form.
    return target->Parent() ? *target->Parent() : static_cast<WinControl&>(form_);
}

MouseMessage MouseDispatcher::MessageFor(Control& control, const NativeMouseEvent& event, Point window_point) const {
    // Subtracting the control's window origin gives control-local x and y, which may be negative
    // or past its size while captured.
    const Point origin = control.ClientToWindow({0, 0});
    MouseMessage m;
    // Native 1 and 2 become Right and Middle; 0 and any other number become Left.
    m.button = event.button == 1 ? MouseButton::Right : event.button == 2 ? MouseButton::Middle : MouseButton::Left;
    m.shift = event.shift;
    m.x = window_point.x - origin.x;
    m.y = window_point.y - origin.y;
    m.wheel_delta = event.wheel_delta;
    return m;
}

void MouseDispatcher::Handle(const NativeMouseEvent& event) {
    using Kind = NativeMouseEvent::Kind;
    if (event.kind == Kind::Leave) {
        inside_ = false;
        // While captured, no leave is sent here; UpdateHover decides later.
        if (!capture_ && hover_) {
            Control* left = hover_;
            hover_ = nullptr;
            left->MouseLeaveMessage();
        }
        return;
    }
    const Point p{event.x, event.y};
    pointer_ = p;
    inside_ = p.x >= 0 && p.y >= 0 && p.x < form_.Width() && p.y < form_.Height();
    if (event.kind == Kind::Wheel) {
        // Wheel messages go to the form itself, bypassing capture and hit testing.
        form_.MouseWheelMessage(MessageFor(form_, event, p));
        return;
    }

    Control* target = capture_ ? capture_ : TargetAt(p);
    WinControl& window = WindowOf(target);
    const MouseMessage for_window = MessageFor(window, event, p);
    const MouseMessage for_target = MessageFor(*target, event, p);
    // Only the left button takes capture and tracks clicks and double presses; other buttons get
    // plain down and up.
    const bool left = event.button == 0;

    switch (event.kind) {
    case Kind::Down: {
        window.WindowMouseDown(for_window);
        if (!left) {
            target->MouseDownMessage(for_target);
            break;
        }
        capture_ = target;
        // Same target and at most kDoubleClickMs apart: presses at 1000 and 1400 ms make a double
        // press, while at 1000 and 1600 ms the second starts a new pair.
        const bool is_double = have_last_press_ && last_press_target_ == target &&
                               event.time_ms - last_press_ms_ <= kDoubleClickMs;
        if (is_double) {
            // Clearing the pair makes a third quick press a first press again.
            have_last_press_ = false;
            double_press_ = true;
            pressed_ = target;
            target->DoubleClickMessage(for_target);
        } else {
            have_last_press_ = true;
            last_press_target_ = target;
            last_press_ms_ = event.time_ms;
            double_press_ = false;
            pressed_ = target;
            target->MouseDownMessage(for_target);
        }
        break;
    }
    case Kind::Up: {
        window.WindowMouseUp(for_window);
        if (!left) {
            target->MouseUpMessage(for_target, false);
            break;
        }
        // A click needs the press's own control, no double press, and the release point inside it:
        // x equal to the width already misses.
        const bool click = pressed_ == target && !double_press_ && for_target.x >= 0 && for_target.y >= 0 &&
                           for_target.x < target->Width() && for_target.y < target->Height();
        capture_ = nullptr;
        pressed_ = nullptr;
        target->MouseUpMessage(for_target, click);
        break;
    }
    case Kind::Move:
        window.WindowMouseMove(for_window);
        target->MouseMoveMessage(for_target);
        RefreshCursor();
        break;
    default:
        break;
    }
}

void MouseDispatcher::UpdateHover() {
    Control* now = inside_ ? TargetAt(pointer_) : nullptr;
    // While captured, the pointer counts as over nothing but the capturing
    // control, so only that one hears enter and leave.
    if (capture_ && now != capture_) now = nullptr;
    if (now == hover_) return;
    Control* before = hover_;
    hover_ = now;
    // The old control hears leave before the new one hears enter.
    if (before) before->MouseLeaveMessage();
    if (now) now->MouseEnterMessage();
}

void MouseDispatcher::RefreshCursor() {
    // A shape shows only under the pointer: while it is elsewhere (and
    // nothing holds it) the change waits for the move that brings it in,
    // which refreshes the cursor anyway. The start-up's loading cursors
    // then cost nothing.
    if (!form_.HasWindow() || (!inside_ && !capture_)) return;
    int cursor = ScreenCursor();
    // With the pointer outside and only a capture keeping this running, the screen cursor alone is
    // applied, 0 meaning the default arrow.
    if (cursor == 0 && inside_) {
        Point p = pointer_;
        WinControl& window = DeepestWindow(form_, p);
        if (Control* child = ChildAt(window, p)) cursor = child->Cursor();
        if (cursor == 0) cursor = window.Cursor();
    }
    form_.ApplyCursor(cursor);
}

}  // namespace platform
