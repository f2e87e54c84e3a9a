/*
 * Label helpers and the floating card shared by the layout pictures, built on the text renderer's
 * measurements and the canvas's rounded fills.
 */
#include "tools/assetgen/layout_style.h"

#include <cmath>

namespace assetgen::look {

TextStyle Fit(TextRenderer& text, std::string_view utf8, TextStyle style, double width) {
    if (text.Measure(utf8, style) > width) style.tracking = 0;
    while (style.pixelSize > 6 && text.Measure(utf8, style) > width) --style.pixelSize;
    return style;
}

int CentredBaseline(TextRenderer& text, const TextStyle& style, int y, int h) {
    const double cap = text.CapHeight(style);
    // With h 12 and a cap height of 7, lround(9.5) gives 10, so the baseline is y + 10.
    return y + static_cast<int>(std::lround((h + cap) / 2.0));
}

void DrawCard(Canvas& c, int w, int h) {
    c.FillRoundRect(2, 2, w - 2, h - 2, 2.5, kInkDeep, 0.10);
    c.FillRoundRect(0, 0, w - 2, h - 2, 2.5, kHairline);
    c.FillRoundRect(1, 1, w - 4, h - 4, 1.5, kWhite);
}

}  // namespace assetgen::look
