#pragma once
// A font as controls describe it: family, height in pixels, style, colour
// and character set. Height follows the desktop toolkit's convention: a
// negative value is the character height (the em, without internal
// leading), a positive one the whole cell height (ascent + descent); Size is
// the same height in points at 96 pixels per inch.
//
// A control owns its font as a published sub-object and learns of changes
// through OnChange. Copies take the values only: a copy made to draw a
// shadow in another colour must not report to the control it came from.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/component.h"

namespace platform {

enum TFontStyle : uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
};
// A set of TFontStyle bits.
using TFontStyles = uint8_t;

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t EASTEUROPE_CHARSET = 238;

// Screen resolution the point sizes refer to.
constexpr int kPixelsPerInch = 96;

// a * b / c rounded to the nearest integer, halves away from zero, computed
// without overflow: the toolkit's conversion between points and pixels.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

class TFont : public Persistent {
public:
    TFont() = default;
    TFont(const TFont& other);
    // Takes the values (not OnChange); OnChange fires when one differs.
    TFont& operator=(const TFont& other);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int32_t Height() const { return height_; }
    void SetHeight(int32_t height);
    // Points: -MulDiv(Height, 72, 96); writing it sets Height = -MulDiv(size, 96, 72).
    int32_t Size() const;
    void SetSize(int32_t points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    bool Bold() const { return (style_ & fsBold) != 0; }
    bool Italic() const { return (style_ & fsItalic) != 0; }
    bool Underline() const { return (style_ & fsUnderline) != 0; }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Texts are code page 1250 bytes whatever the character set says; it is
    // kept because controls publish and set it (238, Central European).
    uint8_t Charset() const { return charset_; }
    void SetCharset(uint8_t charset);

    // Fired after any value changed.
    std::function<void()> OnChange;

    // Equal values (OnChange plays no part).
    bool operator==(const TFont& other) const;

private:
    template <class T>
    void Change(T& field, const T& value);

    std::string name_ = "Tahoma";
    int32_t height_ = -11;  // 8 points
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    uint8_t charset_ = DEFAULT_CHARSET;
};

}  // namespace platform
