/*
 * Implements the geometry of controls in their parents: bounds changes repaint the old and new
 * areas, windowed parents keep separate z-ordered lists of windowless and windowed children, and
 * invalidation climbs to the form in window coordinates. Alignment recomputes a child's bounds
 * from its parent's size, and a resize runs through ApplyBounds into AlignChildren, so it cascades
 * down. Coordinates convert by summing Left and Top up the parent chain, plus the form's position
 * for the screen.
 */
#include "platform/control.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/mouse_dispatch.h"

namespace platform {

Point PointerOnScreen() {
    Application* app = Application::Current();
    return app ? app->GetBackend().PointerOnScreen() : Point{};
}

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
    MouseDispatcher::ForgetEverywhere(this);
    if (parent_) parent_->RemoveChild(this);
}

void Control::ApplyBounds(int left, int top, int width, int height) {
    // The size is compared before bounds_ is overwritten; a pure move realigns nothing.
    const bool resized = width != bounds_.Width || height != bounds_.Height;
    bounds_ = {left, top, width, height};
    if (resized) AlignChildren();
}

void Control::SetAlign(TAlign align) {
    align_ = align;
    ApplyAlign();
}

void Control::ApplyAlign() {
    // Without a parent nothing is aligned; SetParent aligns again once one is set.
    if (!parent_) return;
    const int width = parent_->Width();
    const int height = parent_->Height();
    switch (align_) {
        case alTop: SetBounds(0, 0, width, Height()); break;
        // Each aligned control uses the parent's whole size: in a parent 200 wide and 300 high, a
        // 30-high alBottom control gets top 270 and width 200, and two alTop controls both sit at
        // top 0.
        case alBottom: SetBounds(0, height - Height(), width, Height()); break;
        case alLeft: SetBounds(0, 0, Width(), height); break;
        case alRight: SetBounds(width - Width(), 0, Width(), height); break;
        case alClient: SetBounds(0, 0, width, height); break;
        case alNone:
        case alCustom: break;
    }
}

void Control::SetBounds(int left, int top, int width, int height) {
    const TiRect old = bounds_;
    if (old.X == left && old.Y == top && old.Width == width && old.Height == height) return;
    ApplyBounds(left, top, width, height);
    if (parent_ && visible_) {
        // The old area is repainted too, so what the control left behind is drawn again; a hidden
        // control repaints nothing.
        parent_->InvalidateRect(old);
        parent_->InvalidateRect(bounds_);
    }
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        // Invalidated while still in the old parent; ApplyAlign runs last so alignment uses the
        // new parent's size.
        if (visible_) parent_->InvalidateRect(bounds_);
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->AddChild(this);
        if (visible_) parent_->InvalidateRect(bounds_);
        ApplyAlign();
    }
}

Component* Control::ParentComponent() const { return parent_; }

void Control::SetParentComponent(Component* parent) {
    // A parent component that is not a windowed control is ignored.
    if (auto* window = dynamic_cast<WinControl*>(parent)) SetParent(window);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibleChanged();
}

void Control::VisibleChanged() { Invalidate(); }

// The enabled-changed notification repaints the control (its look may
// depend on the state).
void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Invalidate();
}

void Control::BringToFront() {
    if (parent_) parent_->Raise(this, true);
    Invalidate();
}

void Control::SendToBack() {
    if (parent_) parent_->Raise(this, false);
    Invalidate();
}

// Half-open: a control 10 wide is hit at x from 0 to 9.
bool Control::HitTest(int x, int y) { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

void Control::Invalidate() {
    if (parent_) parent_->InvalidateRect(bounds_);
}

Point Control::ClientToWindow(Point p) const {
    // The topmost control adds nothing, so the result is relative to its client area: (0,0) of a
    // button at (10,5) in a panel at (100,50) on a form gives (110,55).
    for (const Control* c = this; c && c->parent_; c = c->parent_) {
        p.x += c->Left();
        p.y += c->Top();
    }
    return p;
}

Point Control::ClientToScreen(Point p) const {
    p = ClientToWindow(p);
    if (const Form* form = ParentForm()) {
        p.x += form->Left();
        p.y += form->Top();
    }
    return p;
}

Point Control::ScreenToClient(Point p) const {
    const Point origin = ClientToScreen({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

Form* Control::ParentForm() const {
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    // This control itself is included; a chain not ending in a Form gives null.
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::MouseDownMessage(const MouseMessage& m) {
    if (OnMouseDown) OnMouseDown(this, m.button, m.shift, m.x, m.y);
}

void Control::MouseUpMessage(const MouseMessage& m, bool click) {
    // OnClick fires before OnMouseUp, and only when the dispatcher reports a click.
    if (click && OnClick) OnClick(this);
    if (OnMouseUp) OnMouseUp(this, m.button, m.shift, m.x, m.y);
}

void Control::MouseMoveMessage(const MouseMessage& m) {
    if (OnMouseMove) OnMouseMove(this, m.shift, m.x, m.y);
}

void Control::DoubleClickMessage(const MouseMessage& m) {
    if (OnDblClick) OnDblClick(this);
    if (OnMouseDown) OnMouseDown(this, m.button, m.shift | ssDouble, m.x, m.y);
}

WinControl::WinControl(Component* owner) : Control(owner) {}

// Each SetParent(nullptr) takes the child out of its list through RemoveChild, which is what ends
// the loops.
WinControl::~WinControl() {
    // Children are owned elsewhere; they only lose their parent.
    while (!controls_.empty()) controls_.back()->SetParent(nullptr);
    while (!win_controls_.empty()) win_controls_.back()->SetParent(nullptr);
}

std::vector<Control*> WinControl::Children() const {
    std::vector<Control*> all = controls_;
    all.insert(all.end(), win_controls_.begin(), win_controls_.end());
    return all;
}

void WinControl::AddChild(Control* child) {
    if (auto* window = dynamic_cast<WinControl*>(child)) {
        win_controls_.push_back(window);
    } else {
        controls_.push_back(child);
    }
}

void WinControl::RemoveChild(Control* child) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), child), controls_.end());
    win_controls_.erase(std::remove(win_controls_.begin(), win_controls_.end(), child), win_controls_.end());
}

void WinControl::Raise(Control* child, bool to_front) {
    auto move = [&](auto& list, auto* item) {
        const auto it = std::find(list.begin(), list.end(), item);
        // Front is the end of the list; the other kind's list is untouched, so windowed children
        // stay after windowless ones in Children().
        if (it == list.end()) return;
        list.erase(it);
        if (to_front) {
            list.push_back(item);
        } else {
            list.insert(list.begin(), item);
        }
    };
    if (auto* window = dynamic_cast<WinControl*>(child)) {
        move(win_controls_, window);
    } else {
        move(controls_, child);
    }
}

bool WinControl::Showing() const {
    for (const Control* c = this; c; c = c->Parent()) {
        // Every control up the chain must be visible, and the chain must end in a Form.
        if (!c->Visible()) return false;
    }
    return ParentForm() != nullptr;
}

void WinControl::InvalidateRect(const TiRect& r) {
    // The area is clipped to the own client area, moved into window coordinates and passed to the
    // form.
    if (r.IsEmpty() || !Showing()) return;
    const TiRect visible = RectIntersection(r, MakeRect(0, 0, Width(), Height()));
    if (visible.IsEmpty()) return;
    const Point origin = ClientToWindow({0, 0});
    ParentForm()->InvalidateWindowArea(RectOffset(visible, origin.x, origin.y));
}

void WinControl::Invalidate() { InvalidateRect(MakeRect(0, 0, Width(), Height())); }

void WinControl::Update() {
    if (Form* form = ParentForm()) form->UpdateWindow();
}

void WinControl::PaintWindow(DeviceContext&) {}

void WinControl::AlignChildren() {
    for (Control* child : Children()) child->ApplyAlign();
}

}  // namespace platform
