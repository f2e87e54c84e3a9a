#pragma once
// TiEffectButtonAbstract: the state machine of the framework's buttons.
// A button is a push button, a check box or a radio button (grouped by a
// category name among the controls of its page), can repeat its action
// while held, plays a sound on every effective press and runs a press
// action: an event, a menu item's eject, a scroll step of another control,
// a page change, a link or a program. Descendants only draw the states.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/effect_control.h"

class TiMenuItem;
class TiPage;

namespace platform {
class Timer;
}

enum TiEffectButtonStyle { ebsButton, ebsCheckBox, ebsRadioButton };

class TiEffectButtonAbstract : public TiEffectControl {
public:
    // The pointing finger of the program's cursor table.
    static constexpr int kDefaultCursor = 1113;
    // The repeat period until PressInterval is written.
    static constexpr uint32_t kDefaultRepeatMs = 1000;

    explicit TiEffectButtonAbstract(platform::Component* owner = nullptr);
    ~TiEffectButtonAbstract() override;

    // Written from code or a declaration: stored, StateChanged, repainted;
    // no sound, no action, no radio-group exclusion.
    bool Hovered() const { return hovered_; }
    void SetHovered(bool value);
    bool Pressed() const { return pressed_; }
    void SetPressed(bool value);

    bool PressRepeat() const { return press_repeat_; }
    void SetPressRepeat(bool value) { press_repeat_ = value; }
    uint16_t PressInterval() const { return press_interval_; }
    void SetPressInterval(uint16_t value);
    const std::string& PressCategory() const { return press_category_; }
    void SetPressCategory(const std::string& value) { press_category_ = value; }
    TiEffectButtonStyle Style() const { return style_; }
    void SetStyle(TiEffectButtonStyle value);
    TiMixerSound* SoundPress() const { return sound_press_; }
    void SetSoundPress(TiMixerSound* sound);

    TiPage* OnPressPage() const { return press_page_; }
    void SetOnPressPage(TiPage* page);
    const std::string& OnPressURL() const { return press_url_; }
    void SetOnPressURL(const std::string& value) { press_url_ = value; }
    const std::string& OnPressExecute() const { return press_execute_; }
    void SetOnPressExecute(const std::string& value) { press_execute_ = value; }
    const std::string& OnPressExecuteParameters() const { return press_execute_parameters_; }
    void SetOnPressExecuteParameters(const std::string& value) { press_execute_parameters_ = value; }
    TiMenuItem* OnPressMenu() const { return press_menu_; }
    void SetOnPressMenu(TiMenuItem* item);
    TiControl* OnPressScrollControl() const { return press_scroll_control_; }
    void SetOnPressScrollControl(TiControl* control);
    TiScrollStyle OnPressScrollStyle() const { return press_scroll_style_; }
    void SetOnPressScrollStyle(TiScrollStyle value) { press_scroll_style_ = value; }

    platform::NotifyEvent OnPress;

    // The repetition timer, for inspection.
    const platform::Timer& RepeatTimer() const { return *repeat_timer_; }

    // Called after Hovered or Pressed changed.
    virtual void StateChanged() {}
    // The left button went down on the button.
    virtual void Press();
    // The left button went up after a press on the button.
    virtual void Release();
    // The press action; also what every repeat tick runs.
    virtual void DoPress(platform::Component* sender);

    void LeftButtonDown(const platform::MouseMessage& m) override;
    void MouseUpMessage(const platform::MouseMessage& m, bool click) override;
    void DoubleClickMessage(const platform::MouseMessage& m) override;
    void MouseEntered() override;
    void MouseLeft() override;
    void Showing() override;
    void Hidden() override;

protected:
    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    void ReleasePushButton();
    void ClearRadioGroup();
    void RunLinkAndProgram();

    bool hovered_ = false;
    bool pressed_ = false;
    TiEffectButtonStyle style_ = ebsButton;
    TiMixerSound* sound_press_ = nullptr;
    uint16_t press_interval_ = 0;
    bool press_repeat_ = false;
    std::string press_category_;
    std::unique_ptr<platform::Timer> repeat_timer_;
    TiMenuItem* press_menu_ = nullptr;
    TiPage* press_page_ = nullptr;
    std::string press_url_;
    TiControl* press_scroll_control_ = nullptr;
    TiScrollStyle press_scroll_style_ = ssNone;
    std::string press_execute_;
    std::string press_execute_parameters_;
};
