#pragma once
// A form: the top-level window control. It owns the native window (made on
// first need), keeps the window's picture, repaints the invalidated area by
// asking each windowed control that covers it, back to front, to paint its
// visible part (where no opaque windowed control lies above it), and
// dispatches the mouse. Its Left and Top are screen coordinates.
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/native_window.h"
#include "platform/window_picture.h"

namespace platform {

class MouseDispatcher;
struct NativeMouseEvent;

class Form : public WinControl, public MessageTarget {
public:
    explicit Form(Component* owner = nullptr);
    ~Form() override;

    // Visible on the screen; the showing state changes before the window
    // appears or after it went.
    bool Showing() const { return showing_; }
    void SetShowing(bool showing);
    void Show() { SetShowing(true); }
    void Hide() { SetShowing(false); }
    void SetStayOnTop(bool on_top);

    void SetBounds(int left, int top, int width, int height) override;

    // The native window, created from the application's back end on first use.
    NativeWindow& Window();
    bool HasWindow() const { return window_ != nullptr; }

    // Window-level repainting: an area (window coordinates) to repaint, and
    // repainting it now. The loop repaints what is marked whenever its queue
    // runs empty.
    void InvalidateWindowArea(const TiRect& area);
    void UpdateWindow();
    const TiRect& InvalidArea() const { return invalid_; }
    // The window's picture as last painted (window coordinates); none
    // before the first paint.
    const WindowPicture* Picture() const { return picture_.get(); }

    // A key pressed while the window has the keyboard.
    KeyEvent OnKeyDown;
    // Brings the window back from minimised and to the front.
    void RestoreAndRaise();

    MouseDispatcher& Mouse() { return *mouse_; }
    // Sets the pointer shape over the window.
    void ApplyCursor(int cursor);

    void HandleMessage(const Message&) override {}

protected:
    // Called before the showing state changes.
    virtual void ShowingChanging(bool) {}
    // The picture the window is composed in, made at the first paint. A
    // plain form shows white: its windowed controls have no surface to
    // paint into; forms of the control layer give a bitmap.
    virtual std::unique_ptr<WindowPicture> CreatePicture();

private:
    // Paints control and its windowed children inside clip, leaving out the
    // areas in above (opaque controls higher up) and under its children.
    void PaintWindowTree(WinControl& control, const TiRect& clip, std::vector<TiRect>& above);
    void OnNativeMouse(const NativeMouseEvent& event);
    // Presents an area of the picture as last painted once more, without
    // painting: the window system lost what the window showed there.
    void PresentAgain(const ScreenRect& area);

    std::unique_ptr<NativeWindow> window_;
    std::unique_ptr<WindowPicture> picture_;
    std::unique_ptr<MouseDispatcher> mouse_;
    TiRect invalid_;
    bool showing_ = false;
    bool stay_on_top_ = false;
    int queue_handler_ = 0;
};

}  // namespace platform
