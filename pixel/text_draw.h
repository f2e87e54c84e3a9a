#pragma once
// Text with a font into bitmaps, as the desktop toolkit's text calls do:
// measuring, formatted drawing into a rectangle and drawing at a point.
// Texts are code page 1250 bytes. Drawing leaves the background as it is
// and never writes outside the bitmap's ClipRect. Main thread only.
#include <cstdint>
#include <string_view>

#include "pixel/bitmap.h"
#include "platform/font_description.h"
#include "platform/font_metrics.h"
#include "platform/rect.h"
#include "platform/text_layout.h"

namespace platform {

struct TextSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

TextMetrics GetTextMetrics(const TFont& font);

// One line of text as it is (no prefixes, no line breaks): the advance sum
// with kerning, and the font's cell height.
TextSize TextExtent(const TFont& font, std::string_view text);

// The rectangle the text needs when laid out from rect with the format
// (the toolkit's measuring call): see MeasuredRect.
TiRect MeasureText(const TFont& font, std::string_view text, const TiRect& rect, uint32_t format);

// Formatted drawing: the lines from the top of rect, each aligned inside
// it, glyphs cut at rect and at the bitmap's ClipRect. With dtCalcRect
// nothing is drawn. Returns the measured rectangle either way.
// Into 24 bits the text has the font's colour; into 8 bits it is ink on a
// white mask (see text_coverage.h).
TiRect DrawText(TiBitmap24& target, const TFont& font, std::string_view text, const TiRect& rect, uint32_t format);
TiRect DrawText(TiBitmap8& target, const TFont& font, std::string_view text, const TiRect& rect, uint32_t format);

// One line as it is with its cell's top-left corner at (x, y), cut only at
// the bitmap's ClipRect.
void TextOut(TiBitmap24& target, int32_t x, int32_t y, const TFont& font, std::string_view text);

}  // namespace platform
