#include "platform/form.h"

#include <vector>

#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/mouse_dispatch.h"
#include "platform/rects.h"

namespace platform {
namespace {

// White rows and no surface.
class BlankPicture : public WindowPicture {
public:
    const uint8_t* TopRow() const override { return pixels_.data(); }
    int RowStep() const override { return Width() * 3; }
    TiBitmap24* Surface() override { return nullptr; }
    const TiBitmap24* Surface() const override { return nullptr; }

private:
    void Reallocate() override { pixels_.assign(static_cast<size_t>(Width()) * Height() * 3, 0xFF); }

    std::vector<uint8_t> pixels_;
};

}  // namespace

Form::Form(Component* owner)
    : WinControl(owner), mouse_(std::make_unique<MouseDispatcher>(*this)) {
    if (Application* app = Application::Current()) {
        queue_handler_ = app->AddQueueEmptiedHandler([this] {
            if (!invalid_.IsEmpty()) UpdateWindow();
            mouse_->UpdateHover();
        });
    }
}

Form::~Form() {
    BeginDestruction();
    if (Application* app = Application::Current(); app && queue_handler_) app->RemoveQueueEmptiedHandler(queue_handler_);
}

void Form::SetShowing(bool showing) {
    if (showing == showing_) return;
    ShowingChanging(showing);
    showing_ = showing;
    if (showing) {
        Window().Show();
        invalid_ = MakeRect(0, 0, Width(), Height());
    } else if (window_) {
        window_->Hide();
    }
}

void Form::SetStayOnTop(bool on_top) {
    stay_on_top_ = on_top;
    if (window_) window_->SetStayOnTop(on_top);
}

void Form::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != Width() || height != Height();
    ApplyBounds(left, top, width, height);
    if (window_) window_->SetBounds(left, top, width, height);
    if (resized) InvalidateWindowArea(MakeRect(0, 0, width, height));
}

NativeWindow& Form::Window() {
    if (!window_) {
        Application* app = Application::Current();
        if (!app) throw Exception("A window needs the application object");
        window_ = app->GetBackend().CreateWindow(app->Title(), Width(), Height());
        window_->SetBounds(Left(), Top(), Width(), Height());
        window_->SetStayOnTop(stay_on_top_);
        window_->OnMouse = [this](const NativeMouseEvent& event) { mouse_->Handle(event); };
        window_->OnExposed = [this](const ScreenRect& area) { PresentAgain(area); };
        window_->OnKey = [this](const NativeKeyEvent& event) {
            if (OnKeyDown) OnKeyDown(this, event.key, event.shift);
        };
    }
    return *window_;
}

void Form::InvalidateWindowArea(const TiRect& area) {
    const TiRect clipped = RectIntersection(area, MakeRect(0, 0, Width(), Height()));
    if (clipped.IsEmpty()) return;
    invalid_ = invalid_.IsEmpty() ? clipped : RectUnion(invalid_, clipped);
}

namespace {

// The window area (window coordinates) of a visible control, inside bounds.
TiRect WindowArea(const WinControl& control, const TiRect& bounds) {
    if (!control.Visible()) return {};
    const Point origin = control.ClientToWindow({0, 0});
    return RectIntersection(bounds, MakeRect(origin.x, origin.y, control.Width(), control.Height()));
}

// Adds the parts of the window inside bounds that control and its windowed
// children show on their own: the whole area of an opaque control, else
// what its opaque descendants cover.
void AddOpaqueAreas(const WinControl& control, const TiRect& bounds, std::vector<TiRect>& areas) {
    const TiRect area = WindowArea(control, bounds);
    if (area.IsEmpty()) return;
    if (control.Opaque()) {
        areas.push_back(area);
        return;
    }
    for (const WinControl* child : control.WinControls()) AddOpaqueAreas(*child, area, areas);
}

}  // namespace

// Back to front, and each control only where no opaque windowed control
// above it shows (above: the later siblings of the control and of its
// ancestors, and its own windowed children). A control under an opaque one
// must not paint there: the one above may keep what it drew before. The
// device context takes one clip rectangle, so the visible part is painted
// rectangle by rectangle; the rectangles do not overlap, so a control that
// draws over the window's pixels still draws over each of them once.
void Form::PaintWindowTree(WinControl& control, const TiRect& clip, std::vector<TiRect>& above) {
    const TiRect area = WindowArea(control, clip);
    if (area.IsEmpty()) return;
    const std::vector<WinControl*> children = control.WinControls();
    const size_t outer = above.size();
    for (const WinControl* child : children) AddOpaqueAreas(*child, area, above);
    TiRects visible;
    visible.Add(area);
    for (const TiRect& r : above) visible.Exclude(r);
    above.resize(outer);
    const Point origin = control.ClientToWindow({0, 0});
    for (const TiRect& part : visible) {
        DeviceContext dc{picture_->Surface(), origin.x, origin.y, part};
        control.PaintWindow(dc);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        for (size_t k = i + 1; k < children.size(); ++k) AddOpaqueAreas(*children[k], area, above);
        PaintWindowTree(*children[i], area, above);
        above.resize(outer);
    }
}

void Form::UpdateWindow() {
    const TiRect area = invalid_;
    invalid_ = {};
    if (area.IsEmpty() || !showing_ || !window_) return;
    if (!picture_) picture_ = CreatePicture();
    picture_->Resize(Width(), Height());
    if (picture_->Surface()) {
        std::vector<TiRect> above;
        PaintWindowTree(*this, area, above);
    }
    window_->Present(picture_->TopRow(), picture_->RowStep(), {area.X, area.Y, area.Width, area.Height});
}

void Form::PresentAgain(const ScreenRect& area) {
    if (!showing_ || !window_) return;
    // Before the first paint the picture has no pixels yet; the invalid
    // area covers the whole window then anyway.
    if (!picture_ || picture_->Width() != Width() || picture_->Height() != Height()) return;
    const TiRect clipped = RectIntersection(MakeRect(area.x, area.y, area.width, area.height),
                                            MakeRect(0, 0, Width(), Height()));
    if (clipped.IsEmpty()) return;
    window_->Present(picture_->TopRow(), picture_->RowStep(), {clipped.X, clipped.Y, clipped.Width, clipped.Height});
}

std::unique_ptr<WindowPicture> Form::CreatePicture() { return std::make_unique<BlankPicture>(); }

void Form::RestoreAndRaise() {
    if (window_ && showing_) window_->RestoreAndRaise();
}

void Form::ApplyCursor(int cursor) {
    if (window_) window_->SetCursorShape(cursor);
}

}  // namespace platform
