#pragma once
// The control layer the framework's controls rest on:
//  - Control: a windowless control, a rectangle in its parent window
//    control's client coordinates, drawn by that parent;
//  - WinControl: a windowed control, a rectangle inside the one top-level
//    window with children of both kinds; it paints its own part of the
//    window when asked (PaintWindow).
// Mouse input reaches them through the dispatcher of the top-level form
// (mouse_dispatch.h): the framework's hook of each message runs first, then
// the platform's processing, which fires the published events.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/device_context.h"
#include "platform/rect.h"

namespace platform {

class WinControl;
class Form;

enum ShiftFlag : uint32_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using ShiftState = uint32_t;

enum class MouseButton { Left, Right, Middle };

// Where a control places itself in its parent: along one edge (keeping its
// height or width), over the whole client area, or where its bounds say.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

using NotifyEvent = std::function<void(Component* sender)>;
using MouseEvent = std::function<void(Component* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Component* sender, ShiftState shift, int x, int y)>;
// key: a virtual-key code (NativeKeyEvent of native_window.h).
using KeyEvent = std::function<void(Component* sender, int key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Component* sender, char& key)>;
// Dragging and docking between controls: source and target are the
// controls involved, x and y the point in the sender's client coordinates.
enum DragState { dsDragEnter, dsDragLeave, dsDragMove };
using DragDropEvent = std::function<void(Component* sender, Component* source, int x, int y)>;
using DragOverEvent =
    std::function<void(Component* sender, Component* source, int x, int y, DragState state, bool& accept)>;
using EndDragEvent = std::function<void(Component* sender, Component* target, int x, int y)>;

// A mouse message as a control receives it: the point in its own client
// coordinates.
struct MouseMessage {
    MouseButton button = MouseButton::Left;
    ShiftState shift = 0;
    int x = 0;
    int y = 0;
    int wheel_delta = 0;  // wheel messages only
};

struct Point {
    int x = 0;
    int y = 0;
};

// The pointer's position on the screen (through the application's back end).
Point PointerOnScreen();

class Control : public Component {
public:
    explicit Control(Component* owner = nullptr);
    ~Control() override;

    int Left() const { return bounds_.X; }
    int Top() const { return bounds_.Y; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    const TiRect& BoundsRect() const { return bounds_; }
    // The platform's default repaints the old and the new area in the parent.
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

    WinControl* Parent() const { return parent_; }
    virtual void SetParent(WinControl* parent);
    Component* ParentComponent() const override;
    void SetParentComponent(Component* parent) override;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    virtual bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor) { cursor_ = cursor; }

    virtual bool IsWindowed() const { return false; }

    // Stacking among the parent's children of the same kind.
    void BringToFront();
    void SendToBack();

    // Whether the point (client coordinates) hits the control.
    virtual bool HitTest(int x, int y);

    // Platform invalidation: the control's area repainted in its window.
    virtual void Invalidate();
    // A sub-object the control owns (an effect, a picture, a transition
    // setting) changed: repaint what shows it. Containers recompose.
    virtual void SubObjectChanged() { Invalidate(); }

    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    // The point in the client coordinates of the top-level window.
    Point ClientToWindow(Point p) const;
    // The top-level form above (or this control itself).
    Form* ParentForm() const;

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;

    // Mouse messages from the dispatcher. The base is the platform's
    // processing (the published events); framework controls run their own
    // handling first and then call the base.
    virtual void MouseDownMessage(const MouseMessage& m);
    virtual void MouseUpMessage(const MouseMessage& m, bool click);
    virtual void MouseMoveMessage(const MouseMessage& m);
    // A second press within the double-click time: OnDblClick, then
    // OnMouseDown with ssDouble.
    virtual void DoubleClickMessage(const MouseMessage& m);
    virtual void MouseEnterMessage() {}
    virtual void MouseLeaveMessage() {}

    // Platform alignment: an aligned control takes its place in its parent
    // as it gets the parent or the alignment, and again whenever the
    // parent's size changes; alNone and alCustom keep the bounds.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    void ApplyAlign();

protected:
    // Called after Visible changed; the platform repaints the control's area.
    virtual void VisibleChanged();
    // Moves the control without any repainting; a new size realigns the
    // aligned children.
    void ApplyBounds(int left, int top, int width, int height);
    virtual void AlignChildren() {}

private:
    TiRect bounds_;
    TAlign align_ = alNone;
    WinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    int cursor_ = 0;
};

class WinControl : public Control {
public:
    explicit WinControl(Component* owner = nullptr);
    ~WinControl() override;

    bool IsWindowed() const override { return true; }

    // Windowless children in z-order from the bottom, then windowed ones.
    const std::vector<Control*>& Controls() const { return controls_; }
    const std::vector<WinControl*>& WinControls() const { return win_controls_; }
    // Both kinds in child order (windowless first).
    std::vector<Control*> Children() const;

    // Marks an area (client coordinates) of the own window for repainting;
    // Update repaints what is marked at once.
    void InvalidateRect(const TiRect& r);
    void Invalidate() override;
    void Update();

    // Paints the control's part of the window; dc's origin is the control's
    // top-left. The base fills nothing (children paint their own parts).
    virtual void PaintWindow(DeviceContext& dc);
    // Whether the control's part of the window shows the control alone:
    // what it paints, and where it paints nothing, what it left there
    // before. The windowed controls under an opaque one leave its part
    // alone. A control that shows what lies beneath it (draws nothing of
    // its own, or draws over those pixels) answers false: the controls
    // under it paint that part first.
    virtual bool Opaque() const { return true; }

    // Every mouse message that reaches the window, before it is handed to
    // a windowless child or handled by the window itself.
    virtual void WindowMouseDown(const MouseMessage&) {}
    virtual void WindowMouseUp(const MouseMessage&) {}
    virtual void WindowMouseMove(const MouseMessage&) {}
    // The wheel, as the form passes it down.
    virtual void MouseWheelMessage(const MouseMessage&) {}

    // Whether windowless children can be hit and drawn here.
    bool Showing() const;

    // The platform offers no dragging or docking between controls, so these
    // never fire; declarations may still name handlers for them.
    DragDropEvent OnDragDrop;
    DragOverEvent OnDragOver;
    EndDragEvent OnEndDock;
    EndDragEvent OnEndDrag;

protected:
    void AlignChildren() override;

private:
    friend class Control;
    void AddChild(Control* child);
    void RemoveChild(Control* child);
    void Raise(Control* child, bool to_front);

    std::vector<Control*> controls_;
    std::vector<WinControl*> win_controls_;
};

}  // namespace platform
