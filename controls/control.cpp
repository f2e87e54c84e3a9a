/*
 * Implements the windowless control. It marks rectangles dirty in the nearest TiContainer
 * ancestor, or falls back to the platform's invalidation when there is none. A group clips its
 * visible rectangle and hides it with the group, and loading waits until it is shown on a loaded
 * page. A left-button drag can move the control, its group or the form, each step constrained
 * first. A touch menu item and a context control follow the pointer's enter, move and leave.
 */
#include "controls/control.h"

#include <algorithm>

#include "controls/container.h"
#include "controls/group.h"
#include "controls/win_control.h"
#include "platform/cursors.h"
#include "platform/form.h"
#include "platform/host.h"
#include "platform/report_error.h"
#include "resources/text_utils.h"

bool EffectivelyVisible(const platform::Control* control) {
    // Walks from the control through GroupOf to its group, that group's group and so on. A null
    // control counts as visible.
    for (const platform::Control* c = control; c; c = GroupOf(c)) {
        if (!c->Visible()) return false;
    }
    return true;
}

TiControl::TiControl(platform::Component* owner) : Control(owner) {}

TiControl::~TiControl() {
    BeginDestruction();
    SetGroup(nullptr);
}

void TiControl::SetGroup(TiGroup* group) {
    if (group == group_) return;
    // The old visible rectangle is taken before leaving the group, because the new group's clip
    // changes it. Both rectangles are invalidated so that the vacated and the newly covered areas
    // repaint. During destruction loading and invalidation are skipped.
    const TiRect old = GetVisibleRect();
    if (group_) group_->RemoveMember(this);
    group_ = group;
    if (group_) group_->AddMember(this);
    if (!Destroying()) {
        LoadIfShown();
        if (TiContainer* container = FindContainer()) {
            container->InvalidateArea(old);
            container->InvalidateArea(GetVisibleRect());
        }
    }
}

void TiControl::SetScrollCursor(bool value) {
    scroll_cursor_ = value;
    // Turning it off leaves the current cursor as it is.
    if (value) SetCursor(1111);
}

void TiControl::SetOnTouchContextText(const TiStrings& lines) {
    context_text_.Clear();
    for (const std::string& s : lines.Items()) context_text_.Add(s);
}

void TiControl::SetCategories(const TiStrings& lines) {
    categories_.Clear();
    for (const std::string& s : lines.Items()) categories_.Add(s);
}

TiContainer* TiControl::FindContainer() const {
    // The search starts at the parent, so the nearest container up the chain takes the control.
    for (platform::Control* c = Parent(); c; c = c->Parent()) {
        if (auto* container = dynamic_cast<TiContainer*>(c)) return container;
    }
    return nullptr;
}

TiLoader* TiControl::FindLoader() const { return FindLoaderFor(this); }

TiDirector* TiControl::FindDirector() const { return FindDirectorFor(this); }

TiRect TiControl::GetVisibleRect() const {
    const TiRect bounds = BoundsRect();
    if (!group_) return bounds;
    return RectIntersection(bounds, group_->GetClipRect());
}

void TiControl::Invalidate() {
    if (TiContainer* container = FindContainer()) {
        container->InvalidateArea(GetVisibleRect());
    } else {
        Control::Invalidate();
    }
}

void TiControl::InvalidateLocal(const TiRect& rect, bool unclipped) {
    // Moves rect by Left and Top from control to parent coordinates: (0,0,5,5) on a control at
    // (30,40) becomes (30,40,5,5).
    TiRect r = RectOffset(rect, Left(), Top());
    if (!unclipped) r = RectIntersection(r, GetVisibleRect());
    if (TiContainer* container = FindContainer()) {
        container->InvalidateArea(r);
    } else {
        // Without a container the whole control is invalidated, not just rect.
        Control::Invalidate();
    }
}

void TiControl::InvalidateInWindow(platform::WinControl* window) {
    // The search starts at the given window rather than at this control's parent.
    for (platform::Control* c = window; c; c = c->Parent()) {
        if (auto* container = dynamic_cast<TiContainer*>(c)) {
            container->InvalidateArea(GetVisibleRect());
            return;
        }
    }
}

void TiControl::Repaint() {
    Invalidate();
    TiContainer* container = FindContainer();
    // A container that is not live leaves drawing to its frame pace, so the form is updated at
    // once only when there is no container or it is live.
    if (!container || container->Live()) {
        if (platform::Form* form = ParentForm()) form->UpdateWindow();
    }
}

void TiControl::VisibleChanged() {
    if (Visible()) LoadIfShown();
    if (dynamic_cast<TiWinControl*>(Parent())) {
        Invalidate();
    } else {
        Control::VisibleChanged();
    }
}

void TiControl::SetBounds(int left, int top, int width, int height) {
    TiContainer* container = FindContainer();
    const TiRect& b = BoundsRect();
    // Without a container, or when nothing changes, the platform's own bounds handling runs.
    if (!container || (b.X == left && b.Y == top && b.Width == width && b.Height == height)) {
        Control::SetBounds(left, top, width, height);
        return;
    }
    // The move repaints exactly the old and the new visible rectangles,
    // through the container, and nothing of the window by itself.
    const TiRect old = GetVisibleRect();
    ApplyBounds(left, top, width, height);
    container->InvalidateArea(old);
    container->InvalidateArea(GetVisibleRect());
}

bool TiControl::HitTest(int x, int y) {
    // A member of a hidden group can never be hit.
    if (group_ && !EffectivelyVisible(group_)) return false;
    // The visible rectangle is moved into control coordinates and tested half-open. For example,
    // (10,10,20,5) on a control at (10,10) becomes (0,0,20,5), so x 20 misses. A disabled control
    // never hits.
    const TiRect r = RectOffset(GetVisibleRect(), -Left(), -Top());
    return x >= r.X && x < r.Right() && y >= r.Y && y < r.Bottom() && Enabled();
}

void TiControl::SetOnTouchMenu(TiTouchMenu* menu) {
    touch_menu_ = menu;
    // Kept as a component too: while it is destroyed it can no longer be cast.
    touch_menu_component_ = dynamic_cast<platform::Component*>(menu);
    // FreeNotification makes Notification run when the menu goes away. A menu that is not a
    // component is not tracked.
    if (touch_menu_component_) FreeNotification(touch_menu_component_);
}

void TiControl::SetOnTouchContext(TiControl* context) {
    touch_context_ = context;
    if (context) FreeNotification(context);
}

void TiControl::Notification(platform::Component* component, platform::Operation operation) {
    platform::Control::Notification(component, operation);
    if (operation != platform::Operation::Remove) return;
    if (component == touch_menu_component_) {
        touch_menu_ = nullptr;
        touch_menu_component_ = nullptr;
    }
    if (component == touch_context_) touch_context_ = nullptr;
}

void TiControl::Load(TiLoader*) { loaded_ = true; }

void TiControl::Unload() { loaded_ = false; }

void TiControl::LoadIfShown() {
    // While the scene is torn down nothing is shown any more.
    if (loaded_ || Destroying() || (Owner() && Owner()->Destroying()) || !EffectivelyVisible(this)) return;
    const auto* page = dynamic_cast<const TiWinControl*>(Parent());
    if (!page || !page->Loaded()) return;
    // Shown from a rule or an event: a picture that cannot be read leaves
    // the control empty, as a failed page load would.
    platform::Swallow("loading " + Name(), [&] { Load(FindLoader()); });
}

void TiControl::Reload() {
    // Only a loaded control reloads, and it uses the loader found now.
    if (!loaded_) return;
    Unload();
    Load(FindLoader());
}

void TiControl::Showing() { active_ = true; }

void TiControl::Hidden() { active_ = false; }

// Dragging the group needs both the flag and a group.
bool TiControl::CanScroll() const { return (scroll_group_ && group_) || scroll_self_ || scroll_window_; }

void TiControl::LeftButtonDown(const platform::MouseMessage& m) {
    if (CanScroll()) {
        scroll_now_ = true;
        // The drag origin is kept in screen coordinates, so a control or form that moves with the
        // drag does not skew the next step.
        const platform::Point p = ClientToScreen({m.x, m.y});
        drag_last_x_ = p.x;
        drag_last_y_ = p.y;
        if (scroll_cursor_) {
            saved_cursor_ = platform::ScreenCursor();
            platform::SetScreenCursor(1112);
        }
    }
    // Any left press hides the context control, whether or not a drag starts.
    if (touch_context_) touch_context_->HideContext();
}

void TiControl::LeftButtonUp(const platform::MouseMessage&) {
    if (!scroll_now_) return;
    scroll_now_ = false;
    // The cursor saved on the press is restored only if a drag was started.
    if (scroll_cursor_) platform::SetScreenCursor(saved_cursor_);
}

void TiControl::MouseMoved(const platform::MouseMessage& m) {
    if (scroll_now_) {
        const platform::Point p = ClientToScreen({m.x, m.y});
        int dx = p.x - drag_last_x_;
        int dy = p.y - drag_last_y_;
        // ScrollBy may shrink dx and dy by reference. If the pointer moves from 100 to 130 but
        // only 10 is allowed, the control moves 10 and the next step counts from 130.
        ScrollBy(dx, dy, scroll_border_);
        // The next step counts from the pointer, not from the applied step.
        drag_last_x_ = p.x;
        drag_last_y_ = p.y;
    }
    // The context control follows the pointer only while the left button is up.
    if (touch_context_ && !(m.shift & platform::ssLeft)) touch_context_->ShowAsContext();
}

void TiControl::MouseEntered() {
    if (touch_menu_) touch_menu_->RequestEject();
    // The context lines are handed over joined with CRLF.
    if (touch_context_) touch_context_->SetContextText(JoinText(context_text_, "\r\n"));
    if (OnMouseEnter) OnMouseEnter(this);
}

void TiControl::MouseLeft() {
    if (OnMouseLeave) OnMouseLeave(this);
    if (touch_menu_) touch_menu_->RequestHide();
    if (touch_context_) touch_context_->HideContext();
    if (context_shown_) HideContext();
}

void TiControl::MouseDownMessage(const platform::MouseMessage& m) {
    if (m.button == platform::MouseButton::Left) LeftButtonDown(m);
    Control::MouseDownMessage(m);
}

void TiControl::MouseUpMessage(const platform::MouseMessage& m, bool click) {
    if (m.button == platform::MouseButton::Left) LeftButtonUp(m);
    Control::MouseUpMessage(m, click);
}

void TiControl::MouseMoveMessage(const platform::MouseMessage& m) {
    MouseMoved(m);
    Control::MouseMoveMessage(m);
}

void TiControl::ShowAsContext() {
    platform::WinControl* parent = Parent();
    if (!parent) return;
    const platform::Point pointer = parent->ScreenToClient(platform::PointerOnScreen());
    int x = pointer.x;
    // Placed 10 pixels right of and below the pointer. Near the right edge it flips left: with a
    // parent width of 200, a control width of 50 and the pointer at 160, 200 < 220 gives x = 95,
    // so the left edge is 105 and the right edge is 155. Near the bottom its lower edge sits at
    // the pointer.
    if (parent->Width() < pointer.x + Width() + 10) x = pointer.x - (Width() + 15);
    int y = pointer.y;
    if (parent->Height() < pointer.y + Height() + 10) y = pointer.y - (Height() + 10);
    SetBounds(x + 10, y + 10, Width(), Height());
    // Showing and Shown run only when it was hidden, so repeated calls just move it.
    if (!Visible()) {
        Showing();
        SetVisible(true);
        Shown();
    }
    context_shown_ = true;
}

void TiControl::HideContext() {
    if (Visible()) {
        Hiding();
        SetVisible(false);
        Hidden();
    }
    context_shown_ = false;
}

void TiControl::ScrollStep(TiScrollStyle style) {
    // Each step is 20 pixels along one axis, and ssNone moves nothing.
    int dx = style == ssLeft ? -20 : style == ssRight ? 20 : 0;
    int dy = style == ssUp ? -20 : style == ssDown ? 20 : 0;
    ScrollBy(dx, dy, scroll_border_);
}

void TiControl::ConstrainScroll(int& dx, int& dy, TiScrollBorder border) {
    auto limit = [&](const TiRect& area, const TiRect& moving) {
        if (border == slInside) KeepInside(dx, dy, area, moving);
        if (border == slOutside) KeepCovering(dx, dy, area, moving);
    };
    // In self mode the control is limited to its group's bounds, or to the parent's client area
    // (0x0 without a parent). In window mode the form is limited to the screen. slInside keeps the
    // moving rectangle inside the area, slOutside keeps it covering the area, and slNone leaves dx
    // and dy alone.
    if (scroll_self_) {
        const TiRect area = group_ ? group_->BoundsRect()
                                   : MakeRect(0, 0, Parent() ? Parent()->Width() : 0, Parent() ? Parent()->Height() : 0);
        limit(area, BoundsRect());
    }
    if (scroll_window_) {
        if (platform::Form* form = ParentForm()) {
            const platform::ScreenRect screen = platform::ScreenBounds();
            limit(MakeRect(0, 0, screen.width, screen.height), form->BoundsRect());
        }
    }
    if (group_ && scroll_group_) group_->ConstrainMembers(dx, dy, border);
}

void TiControl::ScrollBy(int& dx, int& dy, TiScrollBorder border) {
    ConstrainScroll(dx, dy, border);
    // The members are moved with slNone because dx and dy are already constrained.
    if (group_ && scroll_group_) {
        group_->ConstrainMembers(dx, dy, border);
        group_->ScrollMembersBy(dx, dy, slNone);
    }
    if (scroll_self_) SetBounds(Left() + dx, Top() + dy, Width(), Height());
    if (scroll_window_) {
        if (platform::Form* form = ParentForm())
            form->SetBounds(form->Left() + dx, form->Top() + dy, form->Width(), form->Height());
    }
    // OnScroll receives the amounts actually applied, which the caller also sees through the
    // references.
    if (OnScroll) OnScroll(this, dx, dy);
}
