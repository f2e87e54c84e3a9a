/*
 * Reads and writes the colour tables' text. ReadColourLines splits the text into lines at CR LF
 * and each line into items at ",", and turns each item into a colour through the text-to-RGB
 * helpers. FormatComposition joins nine colours back with commas.
 */
#include "app/colour_tables.h"

#include "pixel/color_conversions.h"
#include "resources/text_utils.h"

TColor ColourFromText(std::string_view item) { return ColorFromTriple(PackTriple(TextToRGB(item))); }

std::vector<std::vector<TColor>> ReadColourLines(std::string_view text, int max_lines, int max_items) {
    std::vector<std::vector<TColor>> lines;
    std::string rest(text);
    // Both loops stop at their limits or when the text runs out. An empty line inside the text
    // still yields a row with no colours.
    for (int i = 0; i < max_lines && !rest.empty(); ++i) {
        std::string line = TextBefore(rest, "\r\n");
        rest = TextAfter(rest, "\r\n");
        std::vector<TColor> colours;
        for (int k = 0; k < max_items && !line.empty(); ++k) {
            colours.push_back(ColourFromText(TextBefore(line, ",")));
            line = TextAfter(line, ",");
        }
        lines.push_back(std::move(colours));
    }
    return lines;
}

std::string FormatComposition(const ChannelColours& colours) {
    std::string text;
    for (size_t i = 0; i < colours.size(); ++i) {
        if (i) text += ',';
        text += ColorToText(colours[i]);
    }
    return text;
}
