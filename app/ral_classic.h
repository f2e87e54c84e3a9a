#pragma once
// The RAL Classic colour chart as sRGB approximations, and the chart colour
// nearest to any colour (CIEDE2000 in CIELAB): what a buyer names to a
// paint or cladding supplier.
#include <cstdint>
#include <span>
#include <string>

#include "platform/color.h"

struct RalColour {
    const char* code;  // "1015": the chart number, without "RAL"
    const char* name;  // the English chart name
    uint32_t rgb;      // 0xRRGGBB
};

// The chart, in chart order.
std::span<const RalColour> RalClassic();

// The chart colour nearest to colour; of equally near ones, the first.
const RalColour& NearestRal(TColor colour);

// "RAL 1015 Light ivory".
std::string RalText(const RalColour& ral);

// The chart colour as a TColor.
TColor RalTColor(const RalColour& ral);
