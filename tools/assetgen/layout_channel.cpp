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

constexpr int kW = 57, kH = 12, kLabelX = 14;

// One size for the whole column: the largest at which every label fits.
TextStyle LabelStyle(TextRenderer& text) {
    TextStyle style{8, false, 0.4, true};
    for (std::string_view label : kChannelLabels) style = Fit(text, label, style, kW - kLabelX - 2);
    return style;
}

void Label(TextRenderer& text, Canvas& c, std::string_view label, Rgb ink) {
    const TextStyle style = LabelStyle(text);
    text.Draw(c, kLabelX, CentredBaseline(text, style, 0, kH), label, style, ink);
}

Canvas Look(TextRenderer& text, std::string_view label, Rgb ground, Rgb frame, Rgb ink) {
    Canvas c(kW, kH, kWhite);
    c.FillRect(0, 0, kW, kH, ground);
    c.Frame(1, 1, 10, 10, frame);
    Label(text, c, label, ink);
    return c;
}

void Channel(AssetTree& tree, TextRenderer& text, std::string_view word, std::string_view label) {
    const std::string base = "i\\layout\\projekt\\kanaly\\" + std::string(word);
    // Normal: the label and the swatch frame alone, the page around them.
    {
        Canvas c(kW, kH, kWhite);
        c.Frame(1, 1, 10, 10, kHairline);
        Label(text, c, label, kInkDark);
        tree.Write(base + "_1.png", c.Picture());
        tree.Write(base + "_1m.png", c.Mask());
    }
    tree.Write(base + "_2.png", Look(text, label, kWell, kMuted, kInkDeep).Picture());
    // Pressed: a red marker closes the row on the right.
    {
        Canvas c = Look(text, label, kBand, kInkDark, kInkDeep);
        c.FillRect(kW - 3, 1, 2, kH - 2, kAccent);
        tree.Write(base + "_3.png", c.Picture());
    }
    // Disabled: a watermark (black ink where it paints), except for the walls,
    // whose disabled look is an ordinary picture in faint ink.
    if (word == "sciany") {
        tree.Write(base + "_0.png", Look(text, label, kWhite, kEdge, kFaint).Picture());
    } else {
        Canvas c(kW, kH, kWhite);
        c.Frame(1, 1, 10, 10, {0, 0, 0}, 0.5);
        Label(text, c, label, {0, 0, 0});
        tree.Write(base + "_0.png", c.Ink());
    }
}

void Heading(AssetTree& tree, TextRenderer& text) {
    Canvas c(kW, kH, kWhite);
    const TextStyle style = Caps(7);
    text.Draw(c, 2, CentredBaseline(text, style, 0, kH) - 1, "elementy", style, kMuted);
    c.HLine(2, kH - 1, kW - 4, kEdge);
    tree.Write("i\\layout\\projekt\\kanaly\\panel.png", c.Picture());
}

}  // namespace

void WriteChannelPictures(AssetTree& tree, TextRenderer& text) {
    Heading(tree, text);
    for (int i = 0; i < kChannels; ++i) Channel(tree, text, kChannelWords[i], kChannelLabels[i]);
}

}  // namespace assetgen
