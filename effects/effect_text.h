#pragma once
// TiEffectText: text drawn with a font straight into the page buffer, with
// an optional frame and background, margins, alignment, word wrapping, a
// drop shadow, sizing to the text and shortening with a cut mark. It is
// also the control that shows another control's context text.
#include <cstdint>
#include <string>

#include "effects/effect_control.h"
#include "platform/color.h"
#include "platform/font_description.h"
#include "platform/rect.h"
#include "resources/strings.h"

enum TiTextAlign : uint8_t { itLeft, itCenter, itRight };

class TiEffectText : public TiEffectControl {
public:
    explicit TiEffectText(platform::Component* owner = nullptr);
    ~TiEffectText() override;

    // The font and the text colour. A change repaints the control.
    platform::TFont* Font() { return &font_; }
    const platform::TFont& Font() const { return font_; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // The text as lines: split at line breaks, no empty last line for a
    // text that ends with one.
    TiStrings TextEdit() const;
    // Text becomes the lines joined with carriage return and line feed.
    void SetTextEdit(const platform::StringList& lines);

    bool TextWrap() const { return text_wrap_; }
    void SetTextWrap(bool value) { text_wrap_ = value; }
    TiTextAlign TextAlign() const { return text_align_; }
    void SetTextAlign(TiTextAlign value) { text_align_ = value; }
    int32_t TextMarginX() const { return text_margin_x_; }
    void SetTextMarginX(int32_t value);
    int32_t TextMarginY() const { return text_margin_y_; }
    void SetTextMarginY(int32_t value);
    int32_t Border() const { return border_; }
    void SetBorder(int32_t value);
    TColor BorderColor() const { return border_color_; }
    void SetBorderColor(TColor value);
    bool Background() const { return background_; }
    void SetBackground(bool value);
    TColor BackgroundColor() const { return background_color_; }
    void SetBackgroundColor(TColor value);
    bool AutoWidth() const { return auto_width_; }
    void SetAutoWidth(bool value);
    bool AutoHeight() const { return auto_height_; }
    void SetAutoHeight(bool value);
    bool Shadow() const { return shadow_; }
    void SetShadow(bool value);
    int32_t ShadowOffsetX() const { return shadow_offset_x_; }
    void SetShadowOffsetX(int32_t value);
    int32_t ShadowOffsetY() const { return shadow_offset_y_; }
    void SetShadowOffsetY(int32_t value);
    TColor ShadowColor() const { return shadow_color_; }
    void SetShadowColor(TColor value);

    // Sizes the control to its text as AutoWidth and AutoHeight ask;
    // nothing for an empty text.
    void AutoSize();
    // After the text or a layout setting changed.
    virtual void TextChanged() {}
    // Shortens Text by whole words until it fits and marks the cut with
    // " [...]"; a text that fits stays as it is.
    virtual void FitText();

    void Paint(TiBitmap24& target) override;
    // Shows the text of the control the pointer is over and fits itself to it.
    void SetContextText(const std::string& text) override;

    // The cut mark FitText appends.
    static constexpr const char* kCutMark = " [...]";

protected:
    // The drawing format: the alignment, with word break when TextWrap.
    uint32_t TextFormat() const;
    // The rectangle (0, 0, ...) text needs when laid out from
    // (0, 0, width, height) with the font and TextFormat.
    TiRect MeasureFrom(const platform::TFont& font, const std::string& text, int32_t width, int32_t height) const;
    // The FitText walk: measured from (0, 0, width, height) with font, text
    // shortens while it reaches beyond limitWidth or limitHeight.
    void ShortenToFit(const platform::TFont& font, int32_t width, int32_t height, int32_t limitWidth,
                      int32_t limitHeight);

private:
    // Margins and shadow change the text's room: resize, re-render, repaint.
    void LayoutChanged();
    void DrawTextAt(TiBitmap24& target, const platform::TFont& font, const TiRect& rect) const;

    platform::TFont font_;
    std::string text_;
    bool text_wrap_ = false;
    TiTextAlign text_align_ = itLeft;
    int32_t text_margin_x_ = 0;
    int32_t text_margin_y_ = 0;
    int32_t border_ = 0;
    TColor border_color_ = clBlack;
    bool background_ = false;
    TColor background_color_ = clBlack;
    bool auto_width_ = false;
    bool auto_height_ = false;
    bool shadow_ = false;
    int32_t shadow_offset_x_ = 1;
    int32_t shadow_offset_y_ = 1;
    TColor shadow_color_ = clBlack;
};
