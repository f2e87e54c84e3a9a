#pragma once
// Breaking a text into the lines the desktop toolkit's formatted text
// drawing shows, and measuring them:
// - lines end at a carriage return, a line feed or the pair of both; a
//   break at the very end of the text opens no empty last line;
// - with word break a line also ends before the word that would cross the
//   right edge; the spaces at such a break belong to neither line. A word
//   wider than the whole line keeps a line of its own and sticks out;
// - prefix processing: "&&" shows one "&", a single "&" is not shown and
//   underlines the character after it;
// - a single line takes the text as it is, line break characters included.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"

namespace platform {

class FontFace;

// Format flags (the toolkit's values, so stored formats keep their meaning).
constexpr uint32_t dtLeft = 0;
constexpr uint32_t dtCenter = 1;
constexpr uint32_t dtRight = 2;
constexpr uint32_t dtWordBreak = 16;
constexpr uint32_t dtSingleLine = 32;
constexpr uint32_t dtCalcRect = 1024;  // only compute the rectangle, draw nothing
constexpr uint32_t dtNoPrefix = 2048;  // "&" is an ordinary character

struct TextLine {
    std::string text;                // the characters shown
    std::vector<bool> underlined;    // per character: marked by a single "&"
    int32_t width = 0;               // advance sum with kerning
};

struct TextLayout {
    std::vector<TextLine> lines;
    int32_t lineHeight = 0;  // the font's cell height
    int32_t widest = 0;      // width of the widest line
    int32_t Height() const { return lineHeight * static_cast<int32_t>(lines.size()); }
};

// maxWidth is the width of the rectangle the text is laid out in; it only
// matters with dtWordBreak. Alignment and dtCalcRect play no part here.
TextLayout LayoutText(FontFace& face, std::string_view text, int32_t maxWidth, uint32_t format);

// The rectangle the laid-out text needs, from rect as a measuring call of
// the toolkit returns it: same top-left corner; the width stays with word
// break and is the widest line without; the height is that of all lines.
TiRect MeasuredRect(const TextLayout& layout, const TiRect& rect, uint32_t format);

// Where a line of the layout starts inside rect for the format's alignment.
int32_t LineStartX(const TextLine& line, const TiRect& rect, uint32_t format);

}  // namespace platform
