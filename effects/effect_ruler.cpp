/*
 * A measuring tool: a left press fixes a start point, and mouse moves stretch an inverted line to
 * the pointer while a label shows the scaled length. Releasing the button erases it. Start and end
 * points are stored in control coordinates and turned into page coordinates when painting.
 */
#include "effects/effect_ruler.h"

#include <algorithm>
#include <cmath>

#include "pixel/bitmap.h"
#include "pixel/text_draw.h"

namespace {

constexpr int kLabelHeight = 16;
// Labels of lengths above 10 have one more digit.
constexpr int kLabelWidthShort = 36;
constexpr int kLabelWidthLong = 41;
// The label starts this far right of and below the pointer.
constexpr int kLabelGap = 10;

}  // namespace

TiEffectRuler::TiEffectRuler(platform::Component* owner) : TiControl(owner) {}

TiEffectRuler::~TiEffectRuler() = default;

// From (0, 0) to (30, 40) is 50 pixels; a scale of 0.1 gives 5.0.
double TiEffectRuler::Length() const {
    const double dx = end_x_ - start_x_;
    const double dy = end_y_ - start_y_;
    return std::sqrt(dx * dx + dy * dy) * scale_;
}

// Both parts are truncated, not rounded: 12.37 gives 12, and 123 - 120 = 3, so the text is "12,3
// m".
std::string TiEffectRuler::LengthText(double length) {
    const double whole = std::trunc(length);
    const auto tenth = static_cast<long long>(std::trunc(length * 10) - whole * 10);
    return std::to_string(static_cast<long long>(whole)) + "," + std::to_string(tenth) + " m";
}

TiRect TiEffectRuler::LabelRect() const {
    const int w = Length() > 10 ? kLabelWidthLong : kLabelWidthShort;
    // The label is kept inside the control, with the right and bottom limits winning. With Width
    // 100, a label of 36 and end_x 80, x is Left + 64 rather than Left + 90.
    int x = std::max(Left() + end_x_ + kLabelGap, Left());
    x = std::min(x, Left() + Width() - w);
    int y = std::max(Top() + end_y_ + kLabelGap, Top());
    y = std::min(y, Top() + Height() - kLabelHeight);
    return MakeRect(x, y, w, kLabelHeight);
}

void TiEffectRuler::MouseDownMessage(const platform::MouseMessage& m) {
    if (m.button != platform::MouseButton::Left) return;
    measuring_ = true;
    start_x_ = end_x_ = m.x;
    start_y_ = end_y_ = m.y;
}

void TiEffectRuler::MouseMoveMessage(const platform::MouseMessage& m) {
    platform::Control::MouseMoveMessage(m);
    if (!measuring_) return;
    end_x_ = m.x;
    end_y_ = m.y;
    Invalidate();
}

void TiEffectRuler::MouseUpMessage(const platform::MouseMessage& m, bool) {
    if (m.button != platform::MouseButton::Left || !measuring_) return;
    measuring_ = false;
    Invalidate();
}

void TiEffectRuler::Paint(TiBitmap24& target) {
    if (!measuring_) return;
    const int x0 = Left() + start_x_;
    const int y0 = Top() + start_y_;
    // Two inverted strokes mark the start point with a small cross.
    target.DrawInvertedLine(x0 - 1, y0, x0 + 2, y0);
    target.DrawInvertedLine(x0, y0 - 1, x0, y0 + 2);
    target.DrawInvertedLine(x0, y0, Left() + end_x_, Top() + end_y_);
    const TiRect label = LabelRect();
    if (border_) {
        // With a border, the label is filled in the border colour and then inset by one pixel in
        // color_.
        target.FillRect(label, border_color_);
        target.FillRect(MakeRect(label.X + 1, label.Y + 1, label.Width - 2, label.Height - 2), color_);
    } else {
        target.FillRect(label, color_);
    }
    platform::TextOut(target, label.X + 7, label.Y + 2, font_, LengthText(Length()));
}
