#pragma once
// TiContainer: the windowed control that turns windowless controls into
// pixels. It keeps an off-screen picture of its client area, recomposes only
// the dirty rectangles (colour, background, then the children in z-order,
// each clipped to its visible rectangle) and shows the recomposed part in
// its window. While Live, every invalidation is composed and shown at once;
// otherwise the owner of the frame pace calls Compose and Present.
#include <memory>

#include "controls/win_control.h"
#include "platform/color.h"
#include "platform/rects.h"

class TiBitmap24;
class TiEffectBitmap;

class TiContainer : public TiWinControl {
public:
    explicit TiContainer(platform::Component* owner = nullptr);
    ~TiContainer() override;

    TiEffectBitmap* Background() const { return background_.get(); }
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    platform::MouseMoveEvent OnGlobalMouseMove;
    platform::MouseEvent OnGlobalMouseDown;
    platform::MouseEvent OnGlobalMouseUp;
    // Keys reach the top-level form only (see TiForm), so these never fire;
    // declarations may still name handlers for them.
    platform::KeyEvent OnKeyDown;
    platform::KeyPressEvent OnKeyPress;
    platform::KeyEvent OnKeyUp;

    bool Live() const { return live_; }
    void SetLive(bool live);

    // r in client coordinates.
    void InvalidateArea(const TiRect& r);
    // The parts of r outside e.
    void InvalidateAreaExcept(const TiRect& r, const TiRect& e);
    void InvalidateAll();
    void SubObjectChanged() override { InvalidateAll(); }
    void Compose();
    void Present();
    void Flush();
    void FreeBuffer();
    // The composed picture (nullptr until first needed).
    TiBitmap24* Buffer() const { return buffer_.get(); }
    const TiRects& Dirty() const { return dirty_; }

    virtual void PaintControls(TiBitmap24& target, const TiRect& rect);
    virtual void PaintRect(TiBitmap24& target, const TiRect& rect);

    void LoadSelf(TiLoader* loader) override;
    void UnloadSelf() override;
    void PaintToWindow(platform::DeviceContext& dc) override;
    void SetParent(platform::WinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void WindowMouseDown(const platform::MouseMessage& m) override;
    void WindowMouseUp(const platform::MouseMessage& m) override;
    void WindowMouseMove(const platform::MouseMessage& m) override;

private:
    TiBitmap24& EnsureBuffer();

    bool live_ = true;
    TiRects dirty_;
    bool dirty_pending_ = false;
    std::unique_ptr<TiEffectBitmap> background_;
    TiRects presented_;
    TColor color_;
    std::unique_ptr<TiBitmap24> buffer_;
};
