#pragma once
// What a label left on a picture: its text, where its glyphs landed and the
// ink it was set in. The pictures' texts are checked against these records
// (readable size, contrast with the ground they were set on).
#include <string>
#include <vector>

#include "tools/assetgen/colour.h"

namespace assetgen {

struct DrawnGlyph {
    char32_t letter;  // as drawn (capitals when the style asks for them)
    int left, width;  // the pixel columns of its rendered bitmap
};

struct DrawnText {
    std::string utf8;
    int pixelSize = 0;  // the em size it was set at
    int baseline = 0;
    Rgb ink;
    // Every pixel it inked was already painted over fully, so the ground
    // shows even where the picture is seen through its mask.
    bool onPaintedGround = true;
    std::vector<DrawnGlyph> glyphs;
};

}  // namespace assetgen
