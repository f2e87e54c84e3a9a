#pragma once
// The display scale: how many screen pixels wide and high one pixel of the
// window is. The framework composes at 1x; the back end shows each pixel as
// a scale x scale block and hands the framework positions divided by it.
#include <optional>
#include <string_view>

namespace platform {

constexpr int kMaxDisplayScale = 4;

// A whole number 1..kMaxDisplayScale written in decimal digits and nothing
// else; none for anything other.
std::optional<int> ParseDisplayScale(std::string_view text);

// The scale of a dots-per-inch value such as the X resource Xft.dpi ("96",
// "144.5"): dpi / 96 rounded down, at least 1, at most kMaxDisplayScale;
// none when the text is not a positive number.
std::optional<int> ScaleFromDpi(std::string_view dpi);

// The scale to use: the one asked for on the command line, else GDK_SCALE
// when it is a valid scale, else from Xft.dpi, else 1. Absent texts are null.
int ChooseDisplayScale(std::optional<int> requested, const char* gdk_scale, const char* xft_dpi);

// a / b rounded toward minus infinity (b > 0): positions left of or above
// the window divide onto the right block.
constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace platform
