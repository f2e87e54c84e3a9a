#pragma once
// Labels of the layout pictures, set with the title font through FreeType:
// grey anti-aliased glyphs with the font's hinting, kerning, optional
// emboldening and letter spacing.
#include <string>
#include <string_view>

#include "tools/assetgen/canvas.h"

namespace assetgen {

struct TextStyle {
    int pixelSize = 11;     // the em size in pixels
    bool bold = false;      // emboldened outlines
    double tracking = 0;    // extra pixels after every letter
    bool upperCase = false; // small-caps-like labels are set in capitals
};

class TextRenderer {
public:
    explicit TextRenderer(const std::string& fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Advance width in pixels of a UTF-8 text.
    double Measure(std::string_view utf8, const TextStyle& style);
    // Ascent of capitals above the baseline, in pixels.
    double CapHeight(const TextStyle& style);
    // Columns from the pen position to the first column the text inks at
    // half strength or more, so that lines of a block can start at one column.
    int InkLeft(std::string_view utf8, const TextStyle& style);
    // Draws with the baseline at y, starting at x; returns the advance.
    double Draw(Canvas& canvas, double x, int baseline, std::string_view utf8, const TextStyle& style, Rgb colour,
                double alpha = 1.0);

private:
    struct Face;
    Face* face_;
};

// Code points of a UTF-8 text, capitals when asked (Polish letters included).
std::u32string DecodeUtf8(std::string_view utf8, bool upperCase);

}  // namespace assetgen
