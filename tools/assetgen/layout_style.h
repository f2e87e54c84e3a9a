#pragma once
// The look shared by the layout pictures: the colours of the page (white
// ground, warm greys, one deep red accent) and helpers for labels.
#include <string_view>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/text_render.h"

namespace assetgen::look {

inline constexpr Rgb kBlack{0, 0, 0};               // watermark ink, tinted by the scene
inline constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kPaper{0xFA, 0xFA, 0xF8};      // cards
inline constexpr Rgb kBand{0xF4, 0xF3, 0xEF};       // lightest warm grey: bands, strips
inline constexpr Rgb kWell{0xEF, 0xEE, 0xE9};       // empty squares, hovered grounds
inline constexpr Rgb kEdgeLight{0xEF, 0xEF, 0xEA};  // group edge lines
inline constexpr Rgb kEdge{0xDC, 0xDC, 0xDC};
inline constexpr Rgb kHairline{0xC9, 0xC7, 0xC0};
inline constexpr Rgb kFaint{0xB5, 0xB3, 0xAD};      // disabled drawings (no text)
inline constexpr Rgb kInkSoft{0x77, 0x74, 0x6C};    // disabled labels, still readable on white
inline constexpr Rgb kMuted{0x94, 0x94, 0x94};      // the author line's grey
inline constexpr Rgb kInk{0x6E, 0x6B, 0x63};        // labels
inline constexpr Rgb kInkDark{0x4A, 0x48, 0x43};    // hovered labels
inline constexpr Rgb kInkDeep{0x2E, 0x2C, 0x29};
inline constexpr Rgb kAccent{0xBF, 0x0A, 0x10};     // the presentation's red
inline constexpr Rgb kAccentDark{0x8E, 0x08, 0x0C};

// The em size of the small texts: the smallest whose capitals stand 7
// pixels tall, which the eye reads at a glance on screen.
inline constexpr int kSmall = 9;

// Small labels: capitals with a little letter spacing.
inline TextStyle Caps(int size = kSmall) { return {size, false, 0.6, true}; }
inline TextStyle Plain(int size = kSmall) { return {size, false, 0, false}; }

// The style made narrower until the text fits the width: first without its
// letter spacing, then smaller a pixel at a time.
TextStyle Fit(TextRenderer& text, std::string_view utf8, TextStyle style, double width);

// The baseline that centres capitals vertically in a box of height h at y.
int CentredBaseline(TextRenderer& text, const TextStyle& style, int y, int h);

// A floating card: white with a hairline edge and a soft shadow falling
// right and down; w x h includes the shadow's two pixels.
void DrawCard(Canvas& c, int w, int h);

}  // namespace assetgen::look
