#pragma once
// The colour configurator's two tables in the archive: the palette
// ("i\layout\paleta.i", one line of up to 35 colours per channel) and the
// ready-made compositions ("i\layout\kompozycje.i", nine lines of nine
// colours). Lines end with CR LF.
#include <array>
#include <string>
#include <vector>

#include "tools/assetgen/channel_names.h"
#include "tools/assetgen/colour.h"

namespace assetgen {

inline constexpr int kPaletteSize = 35;
inline constexpr int kReadyCompositions = 9;

using Palette = std::array<std::vector<Rgb>, kChannels>;
using Composition = std::array<Rgb, kChannels>;

// Per channel: seven material families (the palette table's columns), each
// in five shades from light to dark (its rows).
const Palette& ThePalette();
const std::array<Composition, kReadyCompositions>& TheCompositions();

// Colours joined by "," per line, lines ended by CR LF.
std::string TableText(const std::vector<std::vector<Rgb>>& lines);
std::string PaletteText();
std::string CompositionsText();

}  // namespace assetgen
