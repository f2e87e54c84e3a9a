/*
 * Measures laid-out text and draws it into 24-bit and 8-bit bitmaps. DrawFormatted lays the text
 * out once and always returns the measured rectangle. It draws only when dtCalcRect is not set and
 * the bitmap is not empty, passing DrawLayout a clip cut to both rect and the ClipRect. DrawLayout
 * walks lines and glyphs, calling back with each glyph's coverage and each underline bar. TextOut
 * lays out a single line and clips only at the ClipRect, and the two DrawText overloads differ
 * only in the coverage functions they call.
 */
#include "pixel/text_draw.h"

#include "pixel/text_coverage.h"
#include "platform/font_cache.h"

namespace platform {

namespace {

// Draws a laid-out text; ink(image, x, y) puts a glyph, bar(rect) an underline.
template <class Ink, class Bar>
void DrawLayout(FontFace& face, const TextLayout& layout, const TiRect& rect, uint32_t format, bool underline,
                Ink ink, Bar bar) {
    const TextMetrics& m = face.Metrics();
    int32_t top = rect.Y;
    for (const TextLine& line : layout.lines) {
        // A glyph image starts g.top above the baseline; with top 10, ascent 12 and g.top 9 the
        // baseline is 22 and the image starts at y 13.
        const int32_t baseline = top + m.Ascent;
        const int32_t underlineY = baseline + face.UnderlineOffset();
        const int32_t startX = LineStartX(line, rect, format);
        int32_t pen = startX;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const auto c = static_cast<unsigned char>(line.text[i]);
            // Kerning against the previous byte moves the pen before the glyph is placed, so the
            // first glyph of each line is never kerned.
            if (i > 0) pen += face.Kerning(static_cast<unsigned char>(line.text[i - 1]), c);
            const GlyphImage& g = face.Glyph(c);
            // Glyph coverage rows are packed, so the pitch is the glyph width.
            ink(CoverageImage{g.coverage.data(), g.width, g.rows, g.width}, pen + g.left, baseline - g.top);
            if (line.underlined[i] && !underline)
                bar(MakeRect(pen, underlineY, g.advance, face.UnderlineThickness()));
            pen += g.advance;
        }
        if (underline) bar(MakeRect(startX, underlineY, line.width, face.UnderlineThickness()));
        // Lines step by the layout's line height.
        top += layout.lineHeight;
    }
}

template <class Bitmap, class Ink, class Bar>
TiRect DrawFormatted(Bitmap& target, const TFont& font, std::string_view text, const TiRect& rect, uint32_t format,
                     Ink ink, Bar bar) {
    FontFace& face = FaceFor(font);
    const TextLayout layout = LayoutText(face, text, rect.Width, format);
    const TiRect measured = MeasuredRect(layout, rect, format);
    // dtCalcRect or an empty bitmap only measures.
    if (format & dtCalcRect || target.IsEmpty()) return measured;
    // Intersecting with rect is what cuts glyphs at the layout rectangle as well as at the
    // ClipRect.
    const TiRect clip = RectIntersection(rect, target.ClipRect());
    if (clip.IsEmpty()) return measured;
    DrawLayout(
        face, layout, rect, format, font.Underline(),
        [&](const CoverageImage& image, int32_t x, int32_t y) { ink(image, x, y, clip); },
        [&](const TiRect& r) { bar(r, clip); });
    return measured;
}

}  // namespace

TextMetrics GetTextMetrics(const TFont& font) { return FaceFor(font).Metrics(); }

// Width comes from the run's advances with kerning, and height from the font's cell height.
TextSize TextExtent(const TFont& font, std::string_view text) {
    FontFace& face = FaceFor(font);
    return TextSize{face.RunWidth(text), face.Metrics().Height};
}

TiRect MeasureText(const TFont& font, std::string_view text, const TiRect& rect, uint32_t format) {
    FontFace& face = FaceFor(font);
    return MeasuredRect(LayoutText(face, text, rect.Width, format), rect, format);
}

TiRect DrawText(TiBitmap24& target, const TFont& font, std::string_view text, const TiRect& rect, uint32_t format) {
    const TiBGR color = ColorToBGR(font.Color());
    return DrawFormatted(
        target, font, text, rect, format,
        [&](const CoverageImage& image, int32_t x, int32_t y, const TiRect& clip) {
            DrawCoverage(target, image, x, y, color, clip);
        },
        [&](const TiRect& r, const TiRect& clip) { FillCoverage(target, r, color, clip); });
}

TiRect DrawText(TiBitmap8& target, const TFont& font, std::string_view text, const TiRect& rect, uint32_t format) {
    return DrawFormatted(
        target, font, text, rect, format,
        [&](const CoverageImage& image, int32_t x, int32_t y, const TiRect& clip) {
            DrawCoverage(target, image, x, y, clip);
        },
        [&](const TiRect& r, const TiRect& clip) { FillCoverage(target, r, clip); });
}

void TextOut(TiBitmap24& target, int32_t x, int32_t y, const TFont& font, std::string_view text) {
    // An empty bitmap returns before any layout work.
    if (target.IsEmpty()) return;
    FontFace& face = FaceFor(font);
    const uint32_t format = dtSingleLine | dtNoPrefix | dtLeft;
    // Width 0 is passed, since a single line never wraps.
    const TextLayout layout = LayoutText(face, text, 0, format);
    const TiRect clip = target.ClipRect();
    const TiBGR color = ColorToBGR(font.Color());
    // This rectangle only positions the line and sizes a whole-line underline; the clip is the
    // ClipRect alone, so nothing is cut at the text's own cell.
    DrawLayout(
        face, layout, MakeRect(x, y, layout.widest, layout.Height()), format, font.Underline(),
        [&](const CoverageImage& image, int32_t gx, int32_t gy) { DrawCoverage(target, image, gx, gy, color, clip); },
        [&](const TiRect& r) { FillCoverage(target, r, color, clip); });
}

}  // namespace platform
