#pragma once
// TiEffectButtonColor: a button drawn by one effect whose bitmap colour
// follows the state (for example a monochrome or watermark picture tinted
// per state).
#include <memory>

#include "controls/alpha_masked.h"
#include "effects/effect_button_abstract.h"
#include "platform/color.h"

class TiEffect;

class TiEffectButtonColor : public TiEffectButtonAbstract, public TiAlphaMasked {
public:
    TiEffectMask* AlphaMask() const override;
    explicit TiEffectButtonColor(platform::Component* owner = nullptr);
    ~TiEffectButtonColor() override;

    TiEffect* Effect() const { return effect_.get(); }

    // Writing Color shows at once; the other four show at the next change
    // of Hovered or Pressed.
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TColor ColorPressed() const { return color_pressed_; }
    void SetColorPressed(TColor value) { color_pressed_ = value; }
    TColor ColorHovered() const { return color_hovered_; }
    void SetColorHovered(TColor value) { color_hovered_ = value; }
    TColor ColorPressedHovered() const { return color_pressed_hovered_; }
    void SetColorPressedHovered(TColor value) { color_pressed_hovered_ = value; }
    TColor ColorDisabled() const { return color_disabled_; }
    void SetColorDisabled(TColor value) { color_disabled_ = value; }

    void StateChanged() override;
    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;

private:
    std::unique_ptr<TiEffect> effect_;
    TColor color_ = clWhite;
    TColor color_pressed_ = clWhite;
    TColor color_hovered_ = clWhite;
    TColor color_pressed_hovered_ = clWhite;
    TColor color_disabled_ = clWhite;
};
