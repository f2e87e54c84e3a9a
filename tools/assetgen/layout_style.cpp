#include "tools/assetgen/layout_style.h"

#include <cmath>

namespace assetgen::look {

TextStyle Fit(TextRenderer& text, std::string_view utf8, TextStyle style, double width) {
    while (style.pixelSize > 6 && text.Measure(utf8, style) > width) --style.pixelSize;
    return style;
}

int CentredBaseline(TextRenderer& text, const TextStyle& style, int y, int h) {
    const double cap = text.CapHeight(style);
    return y + static_cast<int>(std::lround((h + cap) / 2.0));
}

}  // namespace assetgen::look
