#pragma once
// What the nine building elements are called on screen and what they mean
// to a buyer who does not speak the trade's words, by channel (0..8). The
// texts come in the program's single-byte code page (Windows-1250), as
// every text the scene shows.
#include <array>
#include <string>

#include "app/colour_tables.h"

// As the element list writes it: "COKÓŁ".
std::string ElementLabel(int channel);
// The hint: "COKÓŁ — dolny pas ścian tuż nad ziemią".
std::string ElementDescription(int channel);

// The channels (0..8) in the order the element list shows them, top down.
extern const std::array<int, kChannelCount> kElementListOrder;
