/*
 * Writes the palette and the ready-made compositions as text tables by turning each into lines of
 * colours for TableText.
 */
#include "tools/assetgen/tables.h"

namespace assetgen {

std::string TableText(const std::vector<std::vector<Rgb>>& lines) {
    std::string text;
    for (const std::vector<Rgb>& line : lines) {
        for (size_t i = 0; i < line.size(); ++i) {
            // A comma comes before every colour but the first, and an empty line gives only CR LF.
            if (i) text += ',';
            text += ColourText(line[i]);
        }
        text += "\r\n";
    }
    return text;
}

std::string PaletteText() {
    const Palette& palette = ThePalette();
    return TableText({palette.begin(), palette.end()});
}

std::string CompositionsText() {
    std::vector<std::vector<Rgb>> lines;
    for (const Composition& c : TheCompositions()) lines.emplace_back(c.begin(), c.end());
    return TableText(lines);
}

}  // namespace assetgen
