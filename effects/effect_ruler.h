#pragma once
// TiEffectRuler: a measuring tool. While the left button is held it draws a
// line from the press point to the pointer, with inverted pixels, and a
// label with the line's length times Scale in metres with one decimal.
#include <string>

#include "controls/control.h"
#include "platform/color.h"
#include "platform/font_description.h"

class TiEffectRuler : public TiControl {
public:
    explicit TiEffectRuler(platform::Component* owner = nullptr);
    ~TiEffectRuler() override;

    // The label font; a change shows at the next painting.
    platform::TFont* Font() { return &font_; }
    const platform::TFont& Font() const { return font_; }
    // The label background.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    double Scale() const { return scale_; }
    void SetScale(double scale) { scale_ = scale; }
    bool Border() const { return border_; }
    void SetBorder(bool value) { border_ = value; }
    TColor BorderColor() const { return border_color_; }
    void SetBorderColor(TColor color) { border_color_ = color; }

    bool Measuring() const { return measuring_; }
    // The measured length (times Scale) of the current line.
    double Length() const;
    // "12,3 m" for 12.37: both parts truncated.
    static std::string LengthText(double length);
    // The label's rectangle in the target for the current line.
    TiRect LabelRect() const;

    // The ruler's own mouse handling replaces the platform's: no
    // OnMouseDown, OnMouseUp or OnClick.
    void MouseDownMessage(const platform::MouseMessage& m) override;
    void MouseMoveMessage(const platform::MouseMessage& m) override;
    void MouseUpMessage(const platform::MouseMessage& m, bool click) override;
    void Paint(TiBitmap24& target) override;

private:
    platform::TFont font_;
    TColor color_ = clWindow;
    double scale_ = 1.0;
    bool border_ = false;
    TColor border_color_ = 0;
    bool measuring_ = false;
    int start_x_ = 0;
    int start_y_ = 0;
    int end_x_ = 0;
    int end_y_ = 0;
};
