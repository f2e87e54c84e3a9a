#pragma once
// The nine channels of the house in the order every colour list uses:
// their words (file names of the channel buttons) and their Polish labels.
#include <array>
#include <string_view>

namespace assetgen {

inline constexpr int kChannels = 9;

// blacha, cokol, dach, drewno, komin, opaski, posadzka, sciany, stolarka.
inline constexpr std::array<std::string_view, kChannels> kChannelWords{
    "blacha", "cokol", "dach", "drewno", "komin", "opaski", "posadzka", "sciany", "stolarka"};

// The labels on the channel buttons, UTF-8.
inline constexpr std::array<std::string_view, kChannels> kChannelLabels{
    "blacha", "cokół", "dach", "drewno", "komin", "opaski", "posadzka", "ściany", "stolarka"};

}  // namespace assetgen
