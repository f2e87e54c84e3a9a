#pragma once
// TiWinControl: the base of the windowed framework controls (containers,
// pages, page hosts). It passes loading, unloading, the wheel and the show
// and hide notifications on to its framework children.
#include "controls/control.h"
#include "platform/control.h"
#include "resources/strings.h"

class TiGroup;
class TiLoader;

class TiWinControl : public platform::WinControl {
public:
    explicit TiWinControl(platform::Component* owner = nullptr);
    ~TiWinControl() override;

    platform::NotifyEvent OnMouseEnter;
    platform::NotifyEvent OnMouseLeave;
    platform::NotifyEvent OnResize;
    bool Loaded() const { return loaded_; }
    const TiStrings& Categories() const { return categories_; }
    void SetCategories(const TiStrings& lines);
    TiGroup* Group() const { return group_; }
    void SetGroup(TiGroup* group);

    virtual void MouseEntered();
    virtual void MouseLeft();
    virtual void LoadSelf(TiLoader*) {}
    virtual void UnloadSelf() {}
    // Puts the window's picture on the screen.
    virtual void PaintToWindow(platform::DeviceContext& dc) = 0;
    // Draws the control into an enclosing container's picture.
    virtual void PaintInto(TiBitmap24&) {}
    virtual void InvalidateLocal(const TiRect& rect);
    virtual void Load(TiLoader* loader);
    virtual void Unload();
    virtual void MouseWheel(const platform::MouseMessage& m);
    virtual void Showing();
    virtual void Shown();
    virtual void Hiding();
    virtual void Hidden();

    void Invalidate() override;
    void SetBounds(int left, int top, int width, int height) override;
    TiContainer* FindContainer() const;

    void PaintWindow(platform::DeviceContext& dc) override { PaintToWindow(dc); }
    void MouseWheelMessage(const platform::MouseMessage& m) override { MouseWheel(m); }
    void MouseEnterMessage() override { MouseEntered(); }
    void MouseLeaveMessage() override { MouseLeft(); }

protected:
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    friend class TiGroup;
    bool loaded_ = false;
    TiStrings categories_;
    TiGroup* group_ = nullptr;
};
