/*
 * Windowed framework controls keep their group and categories and send repaints of a hidden
 * control to the nearest container. They report moves to that container and forward load, unload,
 * wheel, show and hide calls to their children through one child walker. Each child is tried as a
 * TiControl first, then as a TiWinControl.
 */
#include "controls/win_control.h"

#include "controls/container.h"
#include "controls/group.h"

TiWinControl::TiWinControl(platform::Component* owner) : WinControl(owner) {}

TiWinControl::~TiWinControl() {
    // Destruction is marked before the group is left, so SetGroup skips its repaint for a control
    // that is being torn down.
    BeginDestruction();
    SetGroup(nullptr);
}

void TiWinControl::SetCategories(const TiStrings& lines) {
    categories_.Clear();
    for (const std::string& s : lines.Items()) categories_.Add(s);
}

void TiWinControl::SetGroup(TiGroup* group) {
    // The old group loses the member before the new one gains it, so a control sits in at most one
    // group.
    if (group == group_) return;
    if (group_) group_->RemoveMember(this);
    group_ = group;
    if (group_) group_->AddMember(this);
    if (!Destroying()) {
        InvalidateLocal(MakeRect(0, 0, Width(), Height()));
        Invalidate();
    }
}

TiContainer* TiWinControl::FindContainer() const {
    // Parents, not owners, are walked; null means no container encloses the control.
    for (platform::Control* c = Parent(); c; c = c->Parent()) {
        if (auto* container = dynamic_cast<TiContainer*>(c)) return container;
    }
    return nullptr;
}

void TiWinControl::MouseEntered() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TiWinControl::MouseLeft() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TiWinControl::InvalidateLocal(const TiRect& rect) {
    // A hidden control cannot repaint itself, so its container repaints the rect shifted into
    // container coordinates: x 5, y 5 on a control at Left 100, Top 40 becomes 105, 45.
    if (Visible()) {
        InvalidateRect(rect);
    } else if (TiContainer* container = FindContainer()) {
        container->InvalidateArea(RectOffset(rect, Left(), Top()));
    }
}

void TiWinControl::Invalidate() {
    if (!Visible()) {
        if (TiContainer* container = FindContainer()) container->InvalidateArea(BoundsRect());
    }
    WinControl::Invalidate();
}

void TiWinControl::SetBounds(int left, int top, int width, int height) {
    // The bounds are read before the base call so that both the vacated area and the new one
    // repaint; OnResize fires only on a change of size, not on a move.
    const TiRect old = BoundsRect();
    const bool changed = old.X != left || old.Y != top || old.Width != width || old.Height != height;
    WinControl::SetBounds(left, top, width, height);
    if (changed) {
        if (TiContainer* container = FindContainer()) {
            container->InvalidateArea(old);
            container->InvalidateArea(BoundsRect());
        }
        if (OnResize && (old.Width != width || old.Height != height)) OnResize(this);
    }
}

// Broadcasts reach the framework children only, in child order.
namespace {

template <class OnControl, class OnWindow>
void ForEachFrameworkChild(const platform::WinControl& parent, OnControl on_control, OnWindow on_window) {
    for (platform::Control* child : parent.Children()) {
        if (auto* c = dynamic_cast<TiControl*>(child)) {
            on_control(*c);
        } else if (auto* w = dynamic_cast<TiWinControl*>(child)) {
            on_window(*w);
        }
    }
}

}  // namespace

void TiWinControl::Load(TiLoader* loader) {
    LoadSelf(loader);
    // What is hidden, by itself or by a group, waits until it is shown
    // (TiControl::LoadIfShown): the pictures of closed panels stay off the
    // way to the page's first picture.
    ForEachFrameworkChild(
        *this,
        [&](TiControl& c) {
            if (EffectivelyVisible(&c)) c.Load(loader);
        },
        [&](TiWinControl& w) { w.Load(loader); });
    // The flag is set only after every child has loaded, so a child that throws leaves the control
    // unloaded.
    loaded_ = true;
}

void TiWinControl::Unload() {
    // Unlike Load, every framework child is unloaded, hidden or not.
    loaded_ = false;
    UnloadSelf();
    ForEachFrameworkChild(*this, [](TiControl& c) { c.Unload(); }, [](TiWinControl& w) { w.Unload(); });
}

void TiWinControl::MouseWheel(const platform::MouseMessage& m) {
    ForEachFrameworkChild(*this, [&](TiControl& c) { c.MouseWheel(m); }, [&](TiWinControl& w) { w.MouseWheel(m); });
}

void TiWinControl::Showing() {
    ForEachFrameworkChild(*this, [](TiControl& c) { c.Showing(); }, [](TiWinControl& w) { w.Showing(); });
}

void TiWinControl::Shown() {
    ForEachFrameworkChild(*this, [](TiControl& c) { c.Shown(); }, [](TiWinControl& w) { w.Shown(); });
}

void TiWinControl::Hiding() {
    ForEachFrameworkChild(*this, [](TiControl& c) { c.Hiding(); }, [](TiWinControl& w) { w.Hiding(); });
}

void TiWinControl::Hidden() {
    ForEachFrameworkChild(*this, [](TiControl& c) { c.Hidden(); }, [](TiWinControl& w) { w.Hidden(); });
}
