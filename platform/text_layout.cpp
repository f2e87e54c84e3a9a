/*
 * Turns a text into measured lines in three passes: prefix processing over the whole text, which
 * keeps one underline flag per kept character; splitting at line breaks into paragraphs; then one
 * line per paragraph, or several with word break. AddLine cuts text and flags with the same
 * bounds, measures the line and raises the layout's widest width.
 */
#include "platform/text_layout.h"

#include <algorithm>

#include "platform/font_face.h"

namespace platform {

namespace {

// A stretch of text between line breaks, prefixes already processed.
struct Paragraph {
    std::string text;
    std::vector<bool> underlined;
};

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Prefix processing of the whole text. An "&" before a line break or at
// the end marks nothing.
Paragraph StripPrefixes(std::string_view text) {
    Paragraph out;
    bool underlineNext = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                // A doubled "&" skips its second half and falls through to append one literal "&",
                // so "&&&x" yields "&x" with x underlined.
                ++i;
            } else {
                underlineNext = true;
                continue;
            }
        }
        out.text += c;
        // A break character is never flagged, and an "&" at the very end appends nothing.
        out.underlined.push_back(underlineNext && !IsLineBreak(c));
        underlineNext = false;
    }
    return out;
}

std::vector<Paragraph> SplitParagraphs(const Paragraph& all) {
    std::vector<Paragraph> paragraphs;
    Paragraph current;
    const std::string& t = all.text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!IsLineBreak(t[i])) {
            current.text += t[i];
            current.underlined.push_back(all.underlined[i]);
            continue;
        }
        // A carriage return followed by a line feed counts as one break.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        paragraphs.push_back(std::move(current));
        current = Paragraph{};
    }
    // Only a non-empty remainder is kept, so a trailing break opens no empty last line, while
    // breaks in a row still give empty paragraphs: "a\n\nb" gives three.
    if (!current.text.empty()) paragraphs.push_back(std::move(current));
    return paragraphs;
}

void AddLine(FontFace& face, const Paragraph& p, size_t begin, size_t end, TextLayout& layout) {
    TextLine line;
    line.text = p.text.substr(begin, end - begin);
    line.underlined.assign(p.underlined.begin() + static_cast<ptrdiff_t>(begin),
                           p.underlined.begin() + static_cast<ptrdiff_t>(end));
    line.width = face.RunWidth(line.text);
    layout.widest = std::max(layout.widest, line.width);
    layout.lines.push_back(std::move(line));
}

size_t SkipSpaces(const std::string& s, size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

void BreakWords(FontFace& face, const Paragraph& p, int32_t maxWidth, TextLayout& layout) {
    const std::string& s = p.text;
    // An empty paragraph still gives one empty line, so blank lines between breaks survive.
    if (s.empty()) {
        AddLine(face, p, 0, 0, layout);
        return;
    }
    size_t start = 0;
    while (start < s.size()) {
        constexpr size_t kNone = std::string::npos;
        size_t contentEnd = kNone;  // end of the last word that fits, before its spaces
        size_t lineEnd = s.size();
        size_t next = s.size();
        bool seenWord = false;
        int32_t width = 0;
        for (size_t i = start; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (i > start) width += face.Kerning(static_cast<unsigned char>(s[i - 1]), c);
            width += face.Glyph(c).advance;
            // Spaces never trigger a break, so they may run past the edge. seenWord is false at
            // the line's start, which keeps s[i - 1] from being read there and keeps leading
            // spaces from counting as a word end.
            if (c == ' ') {
                if (seenWord && s[i - 1] != ' ') contentEnd = i;
                continue;
            }
            if (width > maxWidth) {
                // With advances of 10, no kerning and maxWidth 50, "ab cdef" reaches 60 at "e".
                // The last word end is 2, so the line is "ab" and the next one starts at 3 with
                // "cdef".
                if (contentEnd != kNone) {
                    lineEnd = contentEnd;
                } else {
                    // Not even the first word fits: it keeps the line to itself.
                    lineEnd = s.find(' ', i);
                    if (lineEnd == kNone) lineEnd = s.size();
                }
                // When the loop ends without crossing maxWidth, lineEnd and next keep the text's
                // size and the rest forms the last line.
                next = SkipSpaces(s, lineEnd);
                break;
            }
            seenWord = true;
        }
        AddLine(face, p, start, lineEnd, layout);
        start = next;
    }
}

}  // namespace

TextLayout LayoutText(FontFace& face, std::string_view text, int32_t maxWidth, uint32_t format) {
    TextLayout layout;
    layout.lineHeight = face.Metrics().Height;
    const Paragraph all = (format & dtNoPrefix) ? Paragraph{std::string(text), std::vector<bool>(text.size())}
                                                : StripPrefixes(text);
    // A single line ignores maxWidth. In every mode an empty text yields no lines.
    if (format & dtSingleLine) {
        if (!text.empty()) AddLine(face, all, 0, all.text.size(), layout);
        return layout;
    }
    for (const Paragraph& p : SplitParagraphs(all)) {
        if (format & dtWordBreak) {
            BreakWords(face, p, maxWidth, layout);
        } else {
            AddLine(face, p, 0, p.text.size(), layout);
        }
    }
    return layout;
}

TiRect MeasuredRect(const TextLayout& layout, const TiRect& rect, uint32_t format) {
    // With word break the lines were broken to rect.Width, so that width stays.
    const int32_t width = (format & dtWordBreak) && !(format & dtSingleLine) ? rect.Width : layout.widest;
    return MakeRect(rect.X, rect.Y, width, layout.Height());
}

int32_t LineStartX(const TextLine& line, const TiRect& rect, uint32_t format) {
    // The low two bits hold the alignment, and 3 falls to left. Centering truncates: Width 100 and
    // a line of 31 start at X + 34, and a wider line starts left of rect.X.
    switch (format & 3) {
        case dtCenter: return rect.X + (rect.Width - line.width) / 2;
        case dtRight: return rect.X + rect.Width - line.width;
        default: return rect.X;
    }
}

}  // namespace platform
