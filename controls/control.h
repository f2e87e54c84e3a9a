#pragma once
// TiControl: the windowless control. It draws itself into the buffer of the
// container (page) it lies on, marks what it changes dirty there, takes part
// in groups (which clip and hide it), loads its assets through the pages
// host's loader, and can drag itself, its group or the whole window.
#include <cstdint>
#include <functional>
#include <string>

#include "pixel/scroll_border.h"
#include "platform/control.h"
#include "platform/rect.h"
#include "resources/strings.h"

class TiBitmap24;
class TiContainer;
class TiDirector;
class TiGroup;
class TiLoader;

enum TiScrollStyle { ssNone, ssLeft, ssRight, ssUp, ssDown };

class TiControl;
using TiScrollEvent = std::function<void(TiControl* sender, int dx, int dy)>;

// What a control needs of a menu item that it ejects while touched.
class TiTouchMenu {
public:
    virtual ~TiTouchMenu() = default;
    virtual void RequestEject() = 0;
    virtual void RequestHide() = 0;
};

class TiControl : public platform::Control {
public:
    explicit TiControl(platform::Component* owner = nullptr);
    ~TiControl() override;

    // Events and settings.
    platform::NotifyEvent OnMouseEnter;
    platform::NotifyEvent OnMouseLeave;
    TiScrollEvent OnScroll;

    TiGroup* Group() const { return group_; }
    void SetGroup(TiGroup* group);
    bool ScrollNow() const { return scroll_now_; }
    bool ScrollCursor() const { return scroll_cursor_; }
    // Turning it on also shows the open hand (cursor 1111) over the control.
    void SetScrollCursor(bool value);
    bool ScrollGroup() const { return scroll_group_; }
    void SetScrollGroup(bool value) { scroll_group_ = value; }
    bool ScrollSelf() const { return scroll_self_; }
    void SetScrollSelf(bool value) { scroll_self_ = value; }
    bool ScrollWindow() const { return scroll_window_; }
    void SetScrollWindow(bool value) { scroll_window_ = value; }
    TiScrollBorder ScrollBorder() const { return scroll_border_; }
    void SetScrollBorder(TiScrollBorder value) { scroll_border_ = value; }
    TiTouchMenu* OnTouchMenu() const { return touch_menu_; }
    void SetOnTouchMenu(TiTouchMenu* menu);
    TiControl* OnTouchContext() const { return touch_context_; }
    void SetOnTouchContext(TiControl* context);
    const TiStrings& OnTouchContextText() const { return context_text_; }
    void SetOnTouchContextText(const TiStrings& lines);
    const TiStrings& Categories() const { return categories_; }
    void SetCategories(const TiStrings& lines);

    bool Loaded() const { return loaded_; }
    bool IsActive() const { return active_; }
    bool ContextShown() const { return context_shown_; }

    // Framework protocol.
    virtual void LeftButtonDown(const platform::MouseMessage& m);
    virtual void LeftButtonUp(const platform::MouseMessage& m);
    virtual void MouseMoved(const platform::MouseMessage& m);
    virtual void MouseEntered();
    virtual void MouseLeft();
    virtual void InvalidateInWindow(platform::WinControl* window);
    virtual int ScrollX() const { return 0; }
    virtual int ScrollY() const { return 0; }
    virtual void SetScrollX(int) {}
    virtual void SetScrollY(int) {}
    // rect in control coordinates, clipped to the visible rectangle unless
    // unclipped, marked dirty in the container.
    virtual void InvalidateLocal(const TiRect& rect, bool unclipped = false);
    // The bounds, clipped by the group's clip rectangle for a member.
    virtual TiRect GetVisibleRect() const;
    // Draws the control at (Left, Top) inside target's ClipRect.
    virtual void Paint(TiBitmap24& target) = 0;
    virtual void Load(TiLoader* loader);
    virtual void Unload();
    // A page loads only the controls it shows (see TiWinControl::Load); one
    // that a hidden group or its own Visible kept back loads here once it
    // is shown on a loaded page. A group brings its members along.
    virtual void LoadIfShown();
    virtual void Reload();
    virtual void MouseWheel(const platform::MouseMessage&) {}
    virtual void Showing();
    virtual void Shown() {}
    virtual void Hiding() {}
    virtual void Hidden();
    virtual void ConstrainScroll(int& dx, int& dy, TiScrollBorder border);
    virtual void ScrollBy(int& dx, int& dy, TiScrollBorder border);
    virtual bool CanScroll() const;
    virtual void GroupScrolled() {}
    // A context control that shows texts (an effect text) takes them here.
    virtual void SetContextText(const std::string&) {}

    TiContainer* FindContainer() const;
    TiLoader* FindLoader() const;
    TiDirector* FindDirector() const;
    void Invalidate() override;
    void Repaint();
    void SetBounds(int left, int top, int width, int height) override;
    void ShowAsContext();
    void HideContext();
    void ScrollStep(TiScrollStyle style);
    bool HitTest(int x, int y) override;

    // Platform mouse messages: the framework's handling first.
    void MouseDownMessage(const platform::MouseMessage& m) override;
    void MouseUpMessage(const platform::MouseMessage& m, bool click) override;
    void MouseMoveMessage(const platform::MouseMessage& m) override;
    void MouseEnterMessage() override { MouseEntered(); }
    void MouseLeaveMessage() override { MouseLeft(); }

protected:
    void VisibleChanged() override;
    // Forgets a menu item or context control that goes away.
    void Notification(platform::Component* component, platform::Operation operation) override;
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    friend class TiGroup;
    bool loaded_ = false;
    bool active_ = false;
    TiGroup* group_ = nullptr;
    bool scroll_cursor_ = false;
    int saved_cursor_ = 0;
    bool scroll_group_ = false;
    bool scroll_self_ = false;
    bool scroll_window_ = false;
    TiScrollBorder scroll_border_ = slNone;
    TiTouchMenu* touch_menu_ = nullptr;
    platform::Component* touch_menu_component_ = nullptr;
    TiControl* touch_context_ = nullptr;
    TiStrings context_text_;
    bool context_shown_ = false;
    TiStrings categories_;
    bool scroll_now_ = false;
    int drag_last_x_ = 0;
    int drag_last_y_ = 0;
};

// Visible, and every group above visible too.
bool EffectivelyVisible(const platform::Control* control);
