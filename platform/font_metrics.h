#pragma once
// Metrics of a sized font as the desktop toolkit reports them, and the
// conversion of a toolkit height into the face's pixels per em. Everything
// is derived from the face's design units with the toolkit's rounding, so
// the same font and height always give the same whole-pixel values.
#include <cstdint>

struct FT_FaceRec_;

namespace platform {

struct TextMetrics {
    int32_t Height = 0;           // Ascent + Descent: the distance between text lines
    int32_t Ascent = 0;           // cell top to baseline
    int32_t Descent = 0;          // baseline to cell bottom
    int32_t InternalLeading = 0;  // Height minus the em
    int32_t ExternalLeading = 0;  // extra line gap the face recommends
    int32_t AveCharWidth = 0;
    int32_t MaxCharWidth = 0;
};

// The face's vertical and width figures in design units.
struct FontDesignMetrics {
    int32_t UnitsPerEm = 0;
    int32_t CellAscent = 0;   // the platform's ascent of the cell (OS/2 win ascent, else hhea)
    int32_t CellDescent = 0;  // positive
    int32_t LineGap = 0;      // hhea line gap
    int32_t HheaAscent = 0;
    int32_t HheaDescent = 0;  // positive
    int32_t AveCharWidth = 0;  // 0 when the face does not say
    int32_t MaxAdvance = 0;
    int32_t UnderlinePosition = 0;  // centre of the stroke, negative below the baseline
    int32_t UnderlineThickness = 0;
};

FontDesignMetrics ReadDesignMetrics(FT_FaceRec_* face);

// Height < 0: the em is -height pixels. Height > 0: the cell (ascent +
// descent) is height pixels and the em follows from the face's proportions.
// Height 0 means the default height of 8 points (11 pixels of em).
int32_t PixelsPerEm(const FontDesignMetrics& design, int32_t height);

// extraAdvance is what a synthetic bold adds to every glyph's advance.
TextMetrics ScaleMetrics(const FontDesignMetrics& design, int32_t pixelsPerEm, int32_t extraAdvance);

}  // namespace platform
