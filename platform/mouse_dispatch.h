#pragma once
// Mouse dispatch of one top-level form:
//  - the target of a message is the capturing control while the left button
//    is held; otherwise the topmost windowless child (last in z-order first)
//    of the deepest window under the pointer whose bounds hold the point and
//    which is Visible, Enabled and accepts the point in its hit test; the
//    window itself when no child qualifies;
//  - every message first reaches the window's own hook (global events);
//  - a click fires only when the release is on the control the press
//    started on; a second press within the double-click time is a double
//    press (no click on its release);
//  - enter and leave are worked out each time the input queue runs empty;
//    while a capture is active only the capturing control hears them; when
//    the pointer leaves the window, the control it was over is left;
//  - the pointer shape: the screen cursor when set, else the cursor of the
//    child under the pointer, else the window's own, else the arrow.
#include <cstdint>

#include "platform/control.h"
#include "platform/native_window.h"

namespace platform {

class Form;

class MouseDispatcher {
public:
    static constexpr uint64_t kDoubleClickMs = 500;

    explicit MouseDispatcher(Form& form);
    ~MouseDispatcher();
    MouseDispatcher(const MouseDispatcher&) = delete;
    MouseDispatcher& operator=(const MouseDispatcher&) = delete;

    void Handle(const NativeMouseEvent& event);
    // Enter and leave for the control under the pointer now.
    void UpdateHover();
    void RefreshCursor();

    Control* Capture() const { return capture_; }
    Control* Hover() const { return hover_; }
    // The control a message at this window point would go to (no capture).
    Control* TargetAt(Point window_point);

    // A control is going away: forget every reference to it.
    static void ForgetEverywhere(const Control* control);
    static void RefreshCursorsEverywhere();

private:
    WinControl& WindowOf(Control* target);
    MouseMessage MessageFor(Control& control, const NativeMouseEvent& event, Point window_point) const;

    Form& form_;
    Control* capture_ = nullptr;
    Control* hover_ = nullptr;
    Control* pressed_ = nullptr;  // the press of the button now held started here
    bool double_press_ = false;
    Control* last_press_target_ = nullptr;
    uint64_t last_press_ms_ = 0;
    bool have_last_press_ = false;
    Point pointer_;
    bool inside_ = false;
};

}  // namespace platform
