#include "platform/form.h"

#include "pixel/bitmap.h"
#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/mouse_dispatch.h"

namespace platform {

Form::Form(Component* owner)
    : WinControl(owner), picture_(std::make_unique<TiBitmap24>()), mouse_(std::make_unique<MouseDispatcher>(*this)) {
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

void Form::PaintWindowTree(WinControl& control, const TiRect& clip) {
    if (!control.Visible()) return;
    const Point origin = control.ClientToWindow({0, 0});
    const TiRect area = RectIntersection(clip, MakeRect(origin.x, origin.y, control.Width(), control.Height()));
    if (area.IsEmpty()) return;
    DeviceContext dc{picture_.get(), origin.x, origin.y, area};
    control.PaintWindow(dc);
    for (WinControl* child : control.WinControls()) PaintWindowTree(*child, area);
}

void Form::UpdateWindow() {
    const TiRect area = invalid_;
    invalid_ = {};
    if (area.IsEmpty() || !showing_ || !window_) return;
    if (picture_->Width() != Width() || picture_->Height() != Height()) {
        picture_->SetDeviceBacked(true);
        picture_->SetSize(Width(), Height());
        picture_->FillRect(MakeRect(0, 0, Width(), Height()), clWhite);
    }
    PaintWindowTree(*this, area);
    // The picture's rows lie bottom-up: start at the top row and step back.
    window_->Present(picture_->PixelAddress(0, 0), -picture_->RowSize(), {area.X, area.Y, area.Width, area.Height});
}

void Form::PresentAgain(const ScreenRect& area) {
    if (!showing_ || !window_) return;
    // Before the first paint the picture has no pixels yet; the invalid
    // area covers the whole window then anyway.
    if (picture_->Width() != Width() || picture_->Height() != Height()) return;
    const TiRect clipped = RectIntersection(MakeRect(area.x, area.y, area.width, area.height),
                                            MakeRect(0, 0, Width(), Height()));
    if (clipped.IsEmpty()) return;
    window_->Present(picture_->PixelAddress(0, 0), -picture_->RowSize(),
                     {clipped.X, clipped.Y, clipped.Width, clipped.Height});
}

void Form::RestoreAndRaise() {
    if (window_ && showing_) window_->RestoreAndRaise();
}

void Form::ApplyCursor(int cursor) {
    if (window_) window_->SetCursorShape(cursor);
}

}  // namespace platform
