#pragma once
// A font as controls describe it: family, height in pixels, style, colour
// and character set. Height follows the desktop toolkit's convention: a
// negative value is the character height (the em, without internal
// leading), a positive one the whole cell height (ascent + descent); Size is
// the same height in points at 96 pixels per inch.
#include <cstdint>
#include <string>

#include "pixel/color.h"

namespace platform {

enum TFontStyle : uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
};
// A set of TFontStyle bits.
using TFontStyles = uint8_t;

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t EASTEUROPE_CHARSET = 238;

// Screen resolution the point sizes refer to.
constexpr int kPixelsPerInch = 96;

// a * b / c rounded to the nearest integer, halves away from zero, computed
// without overflow: the toolkit's conversion between points and pixels.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

class TFont {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int32_t Height() const { return height_; }
    void SetHeight(int32_t height) { height_ = height; }
    // Points: -MulDiv(Height, 72, 96); writing it sets Height = -MulDiv(size, 96, 72).
    int32_t Size() const;
    void SetSize(int32_t points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style) { style_ = style; }
    bool Bold() const { return (style_ & fsBold) != 0; }
    bool Italic() const { return (style_ & fsItalic) != 0; }
    bool Underline() const { return (style_ & fsUnderline) != 0; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // Texts are code page 1250 bytes whatever the character set says; it is
    // kept because controls publish and set it (238, Central European).
    uint8_t Charset() const { return charset_; }
    void SetCharset(uint8_t charset) { charset_ = charset; }

    bool operator==(const TFont&) const = default;

private:
    std::string name_ = "Tahoma";
    int32_t height_ = -11;  // 8 points
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    uint8_t charset_ = DEFAULT_CHARSET;
};

}  // namespace platform
