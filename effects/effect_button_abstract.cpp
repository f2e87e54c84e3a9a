#include "effects/effect_button_abstract.h"

#include <vector>

#include "controls/page.h"
#include "controls/pages.h"
#include "controls/transition.h"
#include "menus_sound/menu.h"
#include "menus_sound/mixer.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "resources/loader.h"
#include "resources/system_utils.h"

TiEffectButtonAbstract::TiEffectButtonAbstract(platform::Component* owner)
    : TiEffectControl(owner), repeat_timer_(std::make_unique<platform::Timer>()) {
    SetCursor(kDefaultCursor);
    repeat_timer_->SetEnabled(false);
    repeat_timer_->SetInterval(kDefaultRepeatMs);
    repeat_timer_->OnTimer = [this](platform::Timer* timer) { DoPress(timer); };
}

TiEffectButtonAbstract::~TiEffectButtonAbstract() = default;

void TiEffectButtonAbstract::SetHovered(bool value) {
    if (hovered_ == value) return;
    hovered_ = value;
    StateChanged();
    Invalidate();
}

void TiEffectButtonAbstract::SetPressed(bool value) {
    if (pressed_ == value) return;
    pressed_ = value;
    StateChanged();
    Invalidate();
}

void TiEffectButtonAbstract::SetPressInterval(uint16_t value) {
    press_interval_ = value;
    repeat_timer_->SetInterval(value);
}

void TiEffectButtonAbstract::SetStyle(TiEffectButtonStyle value) {
    style_ = value;
    // A push button cannot stay down without the pointer holding it.
    if (style_ == ebsButton && pressed_ && !hovered_) SetPressed(false);
}

// Referenced components tell us when they go. A notification is never
// withdrawn when a reference changes: the link is shared with the other
// references of this control, and a stale one only costs a comparison.
void TiEffectButtonAbstract::SetSoundPress(TiMixerSound* sound) {
    sound_press_ = sound;
    FreeNotification(sound);
}

void TiEffectButtonAbstract::SetOnPressPage(TiPage* page) {
    press_page_ = page;
    FreeNotification(page);
}

void TiEffectButtonAbstract::SetOnPressMenu(TiMenuItem* item) {
    press_menu_ = item;
    FreeNotification(item);
}

void TiEffectButtonAbstract::SetOnPressScrollControl(TiControl* control) {
    press_scroll_control_ = control;
    FreeNotification(control);
}

void TiEffectButtonAbstract::Notification(platform::Component* component, platform::Operation operation) {
    TiEffectControl::Notification(component, operation);
    if (operation != platform::Operation::Remove) return;
    if (component == sound_press_) sound_press_ = nullptr;
    if (component == press_page_) press_page_ = nullptr;
    if (component == press_menu_) press_menu_ = nullptr;
    if (component == press_scroll_control_) press_scroll_control_ = nullptr;
}

void TiEffectButtonAbstract::Press() {
    switch (style_) {
    case ebsCheckBox:
        SetPressed(!pressed_);
        PlaySound(sound_press_);
        DoPress(this);
        break;
    case ebsRadioButton:
        if (pressed_) return;
        SetPressed(true);
        ClearRadioGroup();
        PlaySound(sound_press_);
        DoPress(this);
        break;
    case ebsButton:
        SetPressed(true);
        PlaySound(sound_press_);
        if (press_repeat_) {
            DoPress(this);
            repeat_timer_->SetEnabled(true);
        }
        break;
    }
}

// The page's children include the controls it borrows from its layers, so
// a group spans every layer shown with the page.
void TiEffectButtonAbstract::ClearRadioGroup() {
    if (!Parent()) return;
    const std::vector<platform::Control*> siblings = Parent()->Controls();
    for (platform::Control* c : siblings) {
        auto* other = dynamic_cast<TiEffectButtonAbstract*>(c);
        if (other && other != this && other->style_ == ebsRadioButton && other->press_category_ == press_category_)
            other->SetPressed(false);
    }
}

void TiEffectButtonAbstract::Release() {
    // A handler may have changed the style or the repetition while the
    // button was held: the repetition ends with the release all the same.
    repeat_timer_->SetEnabled(false);
    if (style_ == ebsButton) ReleasePushButton();
}

void TiEffectButtonAbstract::ReleasePushButton() {
    SetPressed(false);
    // A repeating button fired at its press; a plain one fires now.
    if (!press_repeat_) DoPress(this);
}

void TiEffectButtonAbstract::DoPress(platform::Component*) {
    if (OnPress) OnPress(this);
    if (press_menu_) press_menu_->RequestEject();
    if (press_scroll_control_) press_scroll_control_->ScrollStep(press_scroll_style_);
    if (press_page_) {
        // No transition of its own: the page brings its own.
        if (TiPages* pages = TiPages::PagesOf(press_page_)) pages->ShowPage(press_page_);
    }
    RunLinkAndProgram();
}

void TiEffectButtonAbstract::RunLinkAndProgram() {
    if (press_url_.empty() && press_execute_.empty()) return;
    // The form's window owns the shell requests; without one, the desktop.
    platform::NativeWindow* window = nullptr;
    if (platform::Form* form = ParentForm(); form && form->HasWindow()) window = &form->Window();

    if (!press_url_.empty()) {
        // Inside a pages host the host restores the desktop's display mode first.
        if (TiPages::PagesOf(this)) {
            TiPages::OpenURLFor(this, press_url_);
        } else {
            OpenURL(press_url_, window);
        }
    }
    if (!press_execute_.empty()) {
        std::string file = press_execute_;
        std::string parameters = press_execute_parameters_;
        // An address goes to the desktop's opener as it stands; only a file
        // name is taken in the loader's folder.
        if (TiLoader* loader = FindLoader(); loader && !IsAddress(file)) {
            file = loader->FileNameFor(file);
            // The program gets a path of this file system, as one argument
            // even when a folder name holds a blank.
            if (!parameters.empty())
                parameters = '"' + platform::ResolvePath(loader->FileNameFor(parameters)) + '"';
        }
        ExecuteFile(file, parameters, {}, window, swNormal);
    }
}

void TiEffectButtonAbstract::LeftButtonDown(const platform::MouseMessage& m) {
    TiEffectControl::LeftButtonDown(m);
    Press();
}

// The platform's order: the click (when the release lies inside), then the
// release handling, then the up event; so the button is released before
// OnMouseUp sees it, and a release outside still fires the push action.
void TiEffectButtonAbstract::MouseUpMessage(const platform::MouseMessage& m, bool click) {
    const bool left = m.button == platform::MouseButton::Left;
    if (left) LeftButtonUp(m);
    if (click && OnClick) OnClick(this);
    if (left) Release();
    if (OnMouseUp) OnMouseUp(this, m.button, m.shift, m.x, m.y);
}

// A second press within the double-click time presses the button again.
void TiEffectButtonAbstract::DoubleClickMessage(const platform::MouseMessage& m) {
    if (OnDblClick) OnDblClick(this);
    if (m.button == platform::MouseButton::Left) Press();
    if (OnMouseDown) OnMouseDown(this, m.button, m.shift | platform::ssDouble, m.x, m.y);
}

void TiEffectButtonAbstract::MouseEntered() {
    TiEffectControl::MouseEntered();
    SetHovered(true);
}

void TiEffectButtonAbstract::MouseLeft() {
    TiEffectControl::MouseLeft();
    if (style_ == ebsButton) SetPressed(false);
    SetHovered(false);
}

void TiEffectButtonAbstract::Showing() {
    TiEffectControl::Showing();
    SetHovered(false);
    if (style_ == ebsButton) SetPressed(false);
}

void TiEffectButtonAbstract::Hidden() {
    SetHovered(false);
    if (style_ == ebsButton) SetPressed(false);
    TiEffectControl::Hidden();
}
