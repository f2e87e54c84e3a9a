#pragma once
// An in-memory top-level window: presenting copies into a picture that
// tests and the screenshot tool read back.
#include "platform/native_window.h"

namespace platform {

class HeadlessWindow : public NativeWindow {
public:
    HeadlessWindow(int width, int height);
    ~HeadlessWindow() override;
    // The back end that made the window (for screen captures).
    void SetBackend(class HeadlessBackend* backend);
    const std::vector<uint8_t>& Picture() const { return picture_; }

    void SetBounds(int x, int y, int width, int height) override;
    ScreenRect Bounds() const override { return bounds_; }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool Visible() const override { return visible_; }
    void SetStayOnTop(bool on_top) override { on_top_ = on_top; }
    void RestoreAndRaise() override {
        visible_ = true;
        ++raised_;
    }
    // How often the window was asked to come back to the front.
    int RaiseCount() const { return raised_; }
    bool StayOnTop() const { return on_top_; }
    void Present(const uint8_t* pixels, int stride, const ScreenRect& area) override;
    std::vector<uint8_t> Snapshot() const override { return picture_; }
    void SetCursorShape(int cursor) override { cursor_ = cursor; }
    int CursorShape() const { return cursor_; }

    // Synthetic input, delivered at once as the window system would; the
    // back end's pointer follows it.
    void Inject(const NativeMouseEvent& event);
    // The window system's focus change: the application becomes active or inactive.
    void InjectActivation(bool active) {
        if (OnActivate) OnActivate(active);
    }
    void InjectKey(const NativeKeyEvent& event) {
        if (OnKey) OnKey(event);
    }

private:
    ScreenRect bounds_;
    bool visible_ = false;
    bool on_top_ = false;
    int cursor_ = 0;
    int raised_ = 0;
    class HeadlessBackend* backend_ = nullptr;
    std::vector<uint8_t> picture_;
};

}  // namespace platform
