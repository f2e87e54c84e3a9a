#include "platform/font_description.h"

#include <cstdlib>
#include <tuple>

namespace platform {

// The pixel–point arithmetic and TFont's value handling: setters store only a value that differs
// and then fire OnChange, and copies take the values but never the handler.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;  // the toolkit's answer to a zero divisor
    const int64_t product = static_cast<int64_t>(a) * b;
    // Adding half the divisor before dividing the magnitudes rounds halves away from zero.
    // Example: MulDiv(-11, 72, 96) has product -792, magnitude (792 + 48) / 96 = 8, and the sign
    // makes it -8.
    const int64_t magnitude = (std::llabs(product) + std::llabs(static_cast<int64_t>(c)) / 2) / std::llabs(c);
    const bool negative = (product < 0) != (c < 0);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// OnChange is not in the list, so a copy starts with no handler.
TFont::TFont(const TFont& other)
    : Persistent(other),
      name_(other.name_),
      height_(other.height_),
      style_(other.style_),
      color_(other.color_),
      charset_(other.charset_) {}

TFont& TFont::operator=(const TFont& other) {
    // Equal values leave the font alone and OnChange silent.
    if (this == &other || *this == other) return *this;
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    charset_ = other.charset_;
    if (OnChange) OnChange();
    return *this;
}

bool TFont::operator==(const TFont& other) const {
    return std::tie(name_, height_, style_, color_, charset_) ==
           std::tie(other.name_, other.height_, other.style_, other.color_, other.charset_);
}

template <class T>
void TFont::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) { Change(name_, name); }
void TFont::SetHeight(int32_t height) { Change(height_, height); }
void TFont::SetStyle(TFontStyles style) { Change(style_, style); }
void TFont::SetColor(TColor color) { Change(color_, color); }
void TFont::SetCharset(uint8_t charset) { Change(charset_, charset); }

// Example: the default height -11 gives -MulDiv(-11, 72, 96) = 8 points.
int32_t TFont::Size() const { return -MulDiv(height_, 72, kPixelsPerInch); }

// Example: 8 points gives -MulDiv(8, 96, 72) = -(804 / 72) = -11, the default height again.
void TFont::SetSize(int32_t points) { SetHeight(-MulDiv(points, kPixelsPerInch, 72)); }

}  // namespace platform
