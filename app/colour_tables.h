#pragma once
// The configurator's colour tables: the palette (a line of colours per
// channel), the ready-made compositions (a line of nine colours each) and
// the user's compositions as the settings store keeps them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

constexpr int kChannelCount = 9;
constexpr int kPaletteSize = 35;
// Marks a palette position without a colour: one above the largest colour.
constexpr TColor kNoColour = 16777216;

using ChannelColours = std::array<TColor, kChannelCount>;

// Reads up to max_lines lines of up to max_items "#RRGGBB" colours each,
// separated by "," and the lines by CR LF. Malformed items read leniently;
// missing lines and items are simply absent.
std::vector<std::vector<TColor>> ReadColourLines(std::string_view text, int max_lines, int max_items);

// One colour as the tables write it: "#" and six upper-case hex digits, red first.
TColor ColourFromText(std::string_view item);

// Nine colours joined by "," without spaces, as a settings value.
std::string FormatComposition(const ChannelColours& colours);
