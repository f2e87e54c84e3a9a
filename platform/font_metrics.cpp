/*
 * Turns a face's design-unit figures into whole-pixel text metrics in three steps.
 * ReadDesignMetrics reads them once from the FreeType face. PixelsPerEm picks the em for a
 * requested height, and ScaleMetrics scales every figure to that em through MulDiv.
 */
#include "platform/font_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "platform/font_description.h"

namespace platform {

FontDesignMetrics ReadDesignMetrics(FT_Face face) {
    FontDesignMetrics d;
    // A face that reports no em size is taken as 2048 units, so the later divisions by UnitsPerEm
    // never divide by zero.
    d.UnitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    d.HheaAscent = face->ascender;
    d.HheaDescent = -face->descender;
    // FreeType's descender is negative, so this is the line height minus hhea ascent plus descent.
    // It is the gap beyond the hhea box, clamped at 0.
    d.LineGap = std::max(0, face->height - face->ascender + face->descender);
    d.MaxAdvance = face->max_advance_width;
    d.UnderlinePosition = face->underline_position;
    d.UnderlineThickness = face->underline_thickness;
    d.CellAscent = d.HheaAscent;
    d.CellDescent = d.HheaDescent;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A table whose version is 0xFFFF is skipped as if absent, and win values that sum to 0 keep
    // the hhea cell.
    if (os2 && os2->version != 0xFFFFu) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            d.CellAscent = os2->usWinAscent;
            d.CellDescent = os2->usWinDescent;
        }
        d.AveCharWidth = std::max<int32_t>(0, os2->xAvgCharWidth);
    }
    // Last resort so the cell is never empty: a 2048-unit em gets ascent 1638 and descent 409.
    if (d.CellAscent + d.CellDescent <= 0) {
        d.CellAscent = d.UnitsPerEm * 4 / 5;
        d.CellDescent = d.UnitsPerEm / 5;
    }
    return d;
}

int32_t PixelsPerEm(const FontDesignMetrics& design, int32_t height) {
    constexpr int32_t kDefaultEm = 11;
    int32_t em = kDefaultEm;
    if (height < 0) em = -height;
    // The cell becomes height pixels: height 16, a 2048-unit em and a 2384-unit cell give about
    // 13.7 before MulDiv rounds.
    if (height > 0) em = MulDiv(height, design.UnitsPerEm, design.CellAscent + design.CellDescent);
    // A tiny positive height can scale to 0, so the em is kept at 1 pixel at least.
    return std::max(1, em);
}

TextMetrics ScaleMetrics(const FontDesignMetrics& design, int32_t pixelsPerEm, int32_t extraAdvance) {
    const auto scale = [&](int32_t units) { return MulDiv(units, pixelsPerEm, design.UnitsPerEm); };
    TextMetrics m;
    m.Ascent = scale(design.CellAscent);
    m.Descent = scale(design.CellDescent);
    m.Height = m.Ascent + m.Descent;
    m.InternalLeading = std::max(0, m.Height - pixelsPerEm);
    // The cell already covers what the face's own line gap reaches beyond it.
    const int32_t hheaLine = design.HheaAscent + design.HheaDescent + design.LineGap;
    m.ExternalLeading = std::max(0, scale(hheaLine - design.CellAscent - design.CellDescent));
    m.AveCharWidth = design.AveCharWidth > 0 ? scale(design.AveCharWidth) + extraAdvance : 0;
    m.MaxCharWidth = scale(design.MaxAdvance) + extraAdvance;
    return m;
}

}  // namespace platform
