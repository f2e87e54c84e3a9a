/*
 * Keeps an off-screen 24-bit picture of the client area and shows it in the window. Each
 * invalidation clips its rectangle to the client area and adds it to dirty_. Compose repaints each
 * dirty rectangle into the buffer and records it in presented_. Present then invalidates the union
 * of those rectangles in the window, and PaintToWindow copies the buffer there. Left-button and
 * move messages are also passed on as global events to the handlers and to a TiHost parent.
 */
#include "controls/container.h"

#include "controls/control.h"
#include "controls/group.h"
#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"
#include "pixel/effect_bitmap.h"
#include "platform/host.h"

namespace {

// The plain fill of a container that has nothing loaded: the platform's
// colour of inactive window captions.
constexpr TColor kUnloadedFill = SystemColor(28);

// Half-open overlap test, so edges that only touch do not count: a child at Left 10 with Width 5
// covers 10..14 and misses a rectangle starting at X 15.
bool Overlaps(const platform::Control& c, const TiRect& r) {
    return c.Left() < r.Right() && r.X < c.Left() + c.Width() && c.Top() < r.Bottom() && r.Y < c.Top() + c.Height();
}

}  // namespace

TiContainer::TiContainer(platform::Component* owner)
    : TiWinControl(owner), background_(std::make_unique<TiEffectBitmap>()), color_(clWindow) {
    background_->SetOwner(this);
}

TiContainer::~TiContainer() { BeginDestruction(); }

void TiContainer::SetColor(TColor color) {
    // An equal colour returns early, so setting it again repaints nothing.
    if (color == color_) return;
    color_ = color;
    InvalidateAll();
    Invalidate();
}

void TiContainer::InvalidateArea(const TiRect& r) {
    // Empty or negative rectangles are dropped. The rest is clipped so the buffer is never painted
    // outside the client area: (-5,0,20,10) on a 100x50 container becomes (0,0,15,10).
    if (r.Width <= 0 || r.Height <= 0) return;
    const TiRect clipped = RectIntersection(r, MakeRect(0, 0, Width(), Height()));
    dirty_.Include(clipped);
    dirty_pending_ = true;
    if (live_) Flush();
}

void TiContainer::InvalidateAreaExcept(const TiRect& r, const TiRect& e) {
    if (r.Width <= 0 || r.Height <= 0) return;
    const TiRect clipped = RectIntersection(r, MakeRect(0, 0, Width(), Height()));
    dirty_.IncludeExcept(clipped, e);
    dirty_pending_ = true;
    if (live_) Flush();
}

void TiContainer::InvalidateAll() { InvalidateArea(MakeRect(0, 0, Width(), Height())); }

// Created lazily at the current client size. SetBounds keeps its size in step afterwards.
TiBitmap24& TiContainer::EnsureBuffer() {
    if (!buffer_) {
        buffer_ = std::make_unique<TiBitmap24>();
        buffer_->SetDeviceBacked(true);
        buffer_->SetSize(Width(), Height());
    }
    return *buffer_;
}

void TiContainer::Compose() {
    // With nothing pending, presented_ is left untouched as well.
    if (!dirty_pending_) return;
    // A freshly created bitmap has no content yet, so the whole client area is composed, not just
    // the dirty part.
    if (!buffer_) {
        EnsureBuffer();
        dirty_.Include(MakeRect(0, 0, Width(), Height()));
    }
    for (const TiRect& r : dirty_) {
        presented_.Add(r);
        PaintRect(*buffer_, r);
    }
    dirty_.Clear();
    dirty_pending_ = false;
}

void TiContainer::Present() {
    if (presented_.Count() == 0) return;
    // The union starts from the first rectangle and spans the gaps between rectangles: (0,0,10,10)
    // and (50,50,10,10) give (0,0,60,60). The window is invalidated once, then Update is called.
    TiRect area = presented_.Get(0);
    for (const TiRect& r : presented_) area = RectUnion(area, r);
    presented_.Clear();
    InvalidateRect(area);
    Update();
}

void TiContainer::Flush() {
    Compose();
    Present();
}

// The next PaintToWindow, or Compose with something dirty, recreates the buffer and paints it
// whole.
void TiContainer::FreeBuffer() { buffer_.reset(); }

void TiContainer::SetLive(bool live) {
    if (live == live_) return;
    live_ = live;
    // Turning live on flushes whatever gathered while not live, except while the container is
    // being destroyed.
    if (live_ && !Destroying()) Flush();
}

void TiContainer::PaintRect(TiBitmap24& target, const TiRect& rect) {
    // Order matters: the fill first, then the background drawn over the whole client area but
    // clipped to rect so only rect changes, then the children on top.
    target.FillRect(rect, color_);
    const TiRect saved = target.ClipRect();
    target.SetClipRect(rect);
    background_->Draw(target, MakeRect(0, 0, Width(), Height()));
    target.SetClipRect(saved);
    PaintControls(target, rect);
}

void TiContainer::PaintControls(TiBitmap24& target, const TiRect& rect) {
    const TiRect saved = target.ClipRect();
    for (platform::Control* child : Children()) {
        auto* window = dynamic_cast<TiWinControl*>(child);
        // Children that do not overlap are skipped. An invisible child is still visited when it is
        // windowed, so its own and its group's visibility decide instead.
        if (!Overlaps(*child, rect) || !(child->Visible() || window)) continue;
        if (auto* control = dynamic_cast<TiControl*>(child)) {
            if (!EffectivelyVisible(control)) continue;
            // A control whose visible part misses the rectangle (a member of
            // a group that is still closed) draws nothing and is not asked
            // to: painting may cost it a decode.
            const TiRect clip = RectIntersection(rect, control->GetVisibleRect());
            if (clip.IsEmpty()) continue;
            target.SetClipRect(clip);
            control->Paint(target);
        } else if (window) {
            // A windowed child is clipped to its bounds, and in a group also to the group's clip
            // rectangle. A hidden group skips it; the clip left set then is restored at the end.
            target.SetClipRect(RectIntersection(rect, window->BoundsRect()));
            if (TiGroup* group = window->Group()) {
                if (!EffectivelyVisible(group)) continue;
                target.SetClipRect(RectIntersection(target.ClipRect(), group->GetClipRect()));
            }
            window->PaintInto(target);
        }
        // Plain platform controls draw nothing into a framework picture.
    }
    target.SetClipRect(saved);
}

void TiContainer::PaintToWindow(platform::DeviceContext& dc) {
    // Until loaded, the window gets the plain fill directly and no buffer is made.
    if (!Loaded()) {
        FillRectDC(dc, MakeRect(0, 0, Width(), Height()), kUnloadedFill);
        return;
    }
    // The first paint without a buffer composes the whole area straight away, bypassing dirty_ and
    // presented_.
    if (!buffer_) PaintRect(EnsureBuffer(), MakeRect(0, 0, Width(), Height()));
    DrawToDC(*buffer_, dc, 0, 0);
}

void TiContainer::LoadSelf(TiLoader* loader) { background_->Load(loader); }

void TiContainer::UnloadSelf() { background_->Unload(); }

void TiContainer::SetParent(platform::WinControl* parent) {
    if (parent == Parent()) return;
    // Not live during the move, so invalidations caused by it only collect. Afterwards it follows
    // a container parent's Live, or else gets its own earlier value back.
    const bool remembered = live_;
    SetLive(false);
    TiWinControl::SetParent(parent);
    if (auto* container = dynamic_cast<TiContainer*>(parent)) {
        SetLive(container->Live());
    } else {
        SetLive(remembered);
    }
}

void TiContainer::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != Width() || height != Height();
    // The bitmap is resized before the bounds change. The invalidation comes after the bounds
    // change so it clips against the new size. Without a buffer only the bounds change.
    if (buffer_ && resized) {
        buffer_->SetSize(width, height);
        TiWinControl::SetBounds(left, top, width, height);
        InvalidateArea(MakeRect(0, 0, width, height));
    } else {
        TiWinControl::SetBounds(left, top, width, height);
    }
}

// Global events: every message that reaches the window, before a child
// gets it; then the same event of a pages host that is the direct parent.
void TiContainer::WindowMouseMove(const platform::MouseMessage& m) {
    if (OnGlobalMouseMove) OnGlobalMouseMove(this, m.shift, m.x, m.y);
    if (auto* host = dynamic_cast<TiHost*>(Parent())) host->GlobalMouseMove(this, m.shift, m.x, m.y);
}

void TiContainer::WindowMouseDown(const platform::MouseMessage& m) {
    // Only the left button is passed on, always reported as Left with shift 0.
    if (m.button != platform::MouseButton::Left) return;
    if (OnGlobalMouseDown) OnGlobalMouseDown(this, platform::MouseButton::Left, 0, m.x, m.y);
    if (auto* host = dynamic_cast<TiHost*>(Parent())) host->GlobalMouseDown(this, m.x, m.y);
}

void TiContainer::WindowMouseUp(const platform::MouseMessage& m) {
    if (m.button != platform::MouseButton::Left) return;
    if (OnGlobalMouseUp) OnGlobalMouseUp(this, platform::MouseButton::Left, 0, m.x, m.y);
    if (auto* host = dynamic_cast<TiHost*>(Parent())) host->GlobalMouseUp(this, m.x, m.y);
}
