/*
 * Lays out and draws a text control. Each setter stores its value and then repaints. Some setters
 * also call TextChanged, the hook subclasses use to render the text ahead of painting. The margin
 * and shadow setters also go through LayoutChanged, which resizes to the text first. MeasureFrom
 * measures with the same format Paint draws with, so AutoSize and ShortenToFit agree with the
 * drawn result. Paint fills the frame and background into the page bitmap, then draws an optional
 * shadow copy and the text.
 */
#include "effects/effect_text.h"

#include <cstdlib>
#include <string_view>

#include "pixel/bitmap.h"
#include "pixel/text_draw.h"
#include "resources/text_utils.h"

namespace {

// Where FitText may cut: line breaks, spaces and punctuation.
constexpr std::string_view kCutSeparators = "\n\r !,.:;?";

bool IsCutSeparator(char c) { return kCutSeparators.find(c) != std::string_view::npos; }

}  // namespace

TiEffectText::TiEffectText(platform::Component* owner) : TiEffectControl(owner) {
    // Any font change repaints the control.
    font_.OnChange = [this] { Invalidate(); };
}

// The callback captures this, so it is cleared before the control goes.
TiEffectText::~TiEffectText() { font_.OnChange = nullptr; }

// Unlike SetContextText, this does not resize the control.
void TiEffectText::SetText(const std::string& text) {
    text_ = text;
    TextChanged();
    Invalidate();
}

TiStrings TiEffectText::TextEdit() const {
    // The toolkit's line splitting: a line ends at CR LF, CR or LF, and a
    // break at the very end opens no further line.
    TiStrings lines;
    size_t start = 0;
    // For example, "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and "b".
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] != '\r' && text_[i] != '\n') continue;
        lines.Add(std::string_view(text_).substr(start, i - start));
        // CR LF is one break: the LF is skipped so it does not end an empty line.
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break still forms a line.
    if (start < text_.size()) lines.Add(std::string_view(text_).substr(start));
    return lines;
}

void TiEffectText::SetTextEdit(const platform::StringList& lines) {
    text_ = JoinText(lines, "\r\n");
    Invalidate();
    TextChanged();
}

void TiEffectText::LayoutChanged() {
    AutoSize();
    TextChanged();
    Invalidate();
}

void TiEffectText::SetTextMarginX(int32_t value) {
    text_margin_x_ = value;
    LayoutChanged();
}

void TiEffectText::SetTextMarginY(int32_t value) {
    text_margin_y_ = value;
    LayoutChanged();
}

void TiEffectText::SetShadow(bool value) {
    shadow_ = value;
    LayoutChanged();
}

void TiEffectText::SetShadowOffsetX(int32_t value) {
    shadow_offset_x_ = value;
    LayoutChanged();
}

void TiEffectText::SetShadowOffsetY(int32_t value) {
    shadow_offset_y_ = value;
    LayoutChanged();
}

void TiEffectText::SetShadowColor(TColor value) {
    shadow_color_ = value;
    TextChanged();
    Invalidate();
}

void TiEffectText::SetBorder(int32_t value) {
    border_ = value;
    Invalidate();
}

void TiEffectText::SetBorderColor(TColor value) {
    border_color_ = value;
    Invalidate();
}

void TiEffectText::SetBackground(bool value) {
    background_ = value;
    Invalidate();
}

void TiEffectText::SetBackgroundColor(TColor value) {
    background_color_ = value;
    Invalidate();
}

void TiEffectText::SetAutoWidth(bool value) {
    auto_width_ = value;
    AutoSize();
}

void TiEffectText::SetAutoHeight(bool value) {
    auto_height_ = value;
    AutoSize();
}

uint32_t TiEffectText::TextFormat() const {
    return static_cast<uint32_t>(text_align_) | (text_wrap_ ? platform::dtWordBreak : 0u);
}

TiRect TiEffectText::MeasureFrom(const platform::TFont& font, const std::string& text, int32_t width,
                                 int32_t height) const {
    return platform::MeasureText(font, text, MakeRect(0, 0, width, height), TextFormat() | platform::dtCalcRect);
}

void TiEffectText::AutoSize() {
    // An empty text keeps the current size.
    if (text_.empty()) return;
    const TiRect r = MeasureFrom(font_, text_, Width() - 2 * text_margin_x_, Height() - 2 * text_margin_y_);
    // The shadow offset widens the control whichever way it points. Margin 4, text right edge 50
    // and offset -3 give 8 + 50 + 3 = 61.
    if (auto_width_) SetWidth(2 * text_margin_x_ + r.Right() + (shadow_ ? std::abs(shadow_offset_x_) : 0));
    if (auto_height_) SetHeight(2 * text_margin_y_ + r.Bottom() + (shadow_ ? std::abs(shadow_offset_y_) : 0));
}

void TiEffectText::ShortenToFit(const platform::TFont& font, int32_t width, int32_t height, int32_t limitWidth,
                                int32_t limitHeight) {
    std::string s = text_;
    TiRect r = MeasureFrom(font, s, width, height);
    // The first measure is of the whole text without the mark; every later one includes kCutMark,
    // so the mark must fit too.
    while (!s.empty() && (r.Bottom() > limitHeight || r.Right() > limitWidth)) {
        // The last word goes together with the separators around it.
        s = TrimRightSet(s, kCutSeparators);
        while (!s.empty() && !IsCutSeparator(LastChar(s))) s.pop_back();
        s = TrimRightSet(s, kCutSeparators);
        r = MeasureFrom(font, s + kCutMark, width, height);
    }
    // Only a shortened text is replaced. SetText then calls TextChanged and repaints.
    if (s != text_) SetText(s + kCutMark);
}

void TiEffectText::FitText() {
    // The text is laid out in the room inside the margins but must fit the whole control.
    ShortenToFit(font_, Width() - 2 * text_margin_x_, Height() - 2 * text_margin_y_, Width(), Height());
}

void TiEffectText::SetContextText(const std::string& text) {
    SetText(text);
    AutoSize();
}

void TiEffectText::DrawTextAt(TiBitmap24& target, const platform::TFont& font, const TiRect& rect) const {
    platform::DrawText(target, font, text_, rect, TextFormat());
}

void TiEffectText::Paint(TiBitmap24& target) {
    const int32_t left = Left(), top = Top(), width = Width(), height = Height();
    // Four strips of width border_ are drawn, and they overlap at the corners.
    if (border_ > 0) {
        target.FillRect(MakeRect(left, top, width, border_), border_color_);
        target.FillRect(MakeRect(left + width - border_, top, border_, height), border_color_);
        target.FillRect(MakeRect(left, top + height - border_, width, border_), border_color_);
        target.FillRect(MakeRect(left, top, border_, height), border_color_);
    }
    if (background_)
        target.FillRect(MakeRect(left + border_, top + border_, width - 2 * border_, height - 2 * border_),
                        background_color_);
    // The text starts one pixel above the top margin.
    TiRect text = MakeRect(left + text_margin_x_, top + text_margin_y_ - 1, width - 2 * text_margin_x_,
                           height - 2 * text_margin_y_ + 1);
    if (shadow_) {
        // A positive offset moves the shadow, a negative one the text.
        const int32_t dx = shadow_offset_x_, dy = shadow_offset_y_;
        platform::TFont shadow = font_;
        shadow.SetColor(shadow_color_);
        // With dx 2 the shadow sits 2 to the right of the text. With dx -2 the shadow keeps the
        // text's place and the text moves 2 to the right.
        DrawTextAt(target, shadow, RectOffset(text, dx > 0 ? dx : 0, dy > 0 ? dy : 0));
        text = RectOffset(text, dx < 0 ? -dx : 0, dy < 0 ? -dy : 0);
    }
    DrawTextAt(target, font_, text);
}
