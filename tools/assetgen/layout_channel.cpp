// The channel buttons (57 x 12, five looks each) and the column's heading.
// The colour swatch of a channel (8 x 8 at x + 2, y + 2) is a control of its
// own drawn over the button; the pictures give it a hairline frame and leave
// its inside to it. Labels start after it.
#include "tools/assetgen/channel_names.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/layout_style.h"

namespace assetgen {

namespace {

using namespace look;

constexpr int kW = 57, kH = 12, kLabelX = 13, kMarkW = 2;

// One size for the whole column: the largest at which every label fits
// (the selected row's mark keeps its place on the right).
TextStyle LabelStyle(TextRenderer& text) {
    TextStyle style = Caps();
    for (std::string_view label : kChannelLabels) style = Fit(text, label, style, kW - kLabelX - kMarkW);
    return style;
}

Canvas Look(TextRenderer& text, std::string_view label, Rgb ground, Rgb frame, Rgb ink) {
    Canvas c(kW, kH, ground);
    c.Frame(1, 1, 10, 10, frame);
    const TextStyle style = LabelStyle(text);
    text.Draw(c, kLabelX, CentredBaseline(text, style, 0, kH), label, style, ink);
    return c;
}

void Channel(AssetTree& tree, TextRenderer& text, std::string_view word, std::string_view label) {
    const std::string base = "i\\layout\\projekt\\kanaly\\" + std::string(word);
    // Normal: the label and the swatch frame alone over the house's sky.
    tree.WriteMasked(base + "_1.png", base + "_1m.png", Look(text, label, kBlack, kHairline, kInkDark));
    tree.Write(base + "_2.png", Look(text, label, kWell, kMuted, kInkDeep));
    // Selected (pressed): the whole row dark with a white label and the
    // red mark along its right edge, unlike any other look at a glance.
    {
        Canvas c = Look(text, label, kInkDark, kWhite, kWhite);
        c.FillRect(kW - kMarkW, 0, kMarkW, kH, kAccent);
        tree.Write(base + "_3.png", c);
    }
    // Disabled: a watermark (black ink where it paints), except for the walls,
    // whose disabled look is an ordinary picture in soft ink.
    if (word == "sciany") {
        tree.Write(base + "_0.png", Look(text, label, kWhite, kEdge, kInkSoft));
    } else {
        Canvas c(kW, kH, kWhite);
        c.Frame(1, 1, 10, 10, kBlack, 0.5);
        const TextStyle style = LabelStyle(text);
        text.Draw(c, kLabelX, CentredBaseline(text, style, 0, kH), label, style, kBlack);
        tree.WriteInk(base + "_0.png", c);
    }
}

void Heading(AssetTree& tree, TextRenderer& text) {
    Canvas c(kW, kH, kWhite);
    const TextStyle style = Fit(text, "elementy", Caps(), kW - 3);
    text.Draw(c, 2, CentredBaseline(text, style, 0, kH) - 1, "elementy", style, kInk);
    c.HLine(2, kH - 1, kW - 4, kEdge);
    tree.Write("i\\layout\\projekt\\kanaly\\panel.png", c);
}

}  // namespace

void WriteChannelPictures(AssetTree& tree, TextRenderer& text) {
    Heading(tree, text);
    for (int i = 0; i < kChannels; ++i) Channel(tree, text, kChannelWords[i], kChannelLabels[i]);
}

}  // namespace assetgen
