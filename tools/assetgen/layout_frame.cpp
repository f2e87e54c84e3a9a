// The window's frame, the header band with the wordmark and the close
// button, and the footer rule.
#include "tools/assetgen/layout.h"
#include "tools/assetgen/layout_style.h"

namespace assetgen {

namespace {

using namespace look;

constexpr int kFrameW = 850, kFrameH = 650, kBorder = 25;
// The maker's link on the frame; its hover picture is the same text lit.
constexpr int kMakerX = 542, kMakerY = 627, kMakerW = 86, kMakerH = 17;
constexpr std::string_view kMakerText = "wykonanie: Brenvik";

void DrawMakerLink(TextRenderer& text, Canvas& c, int x, int y, Rgb ink) {
    const TextStyle style = Fit(text, kMakerText, Plain(), kMakerW - 4);
    const double width = text.Measure(kMakerText, style);
    text.Draw(c, x + (kMakerW - width) / 2, CentredBaseline(text, style, y, kMakerH), kMakerText, style, ink);
}

void Frame(AssetTree& tree, TextRenderer& text) {
    Canvas c(kFrameW, kFrameH, kBand);
    c.Frame(0, 0, kFrameW, kFrameH, kHairline);
    c.Frame(kBorder - 1, kBorder - 1, kFrameW - 2 * kBorder + 2, kFrameH - 2 * kBorder + 2, kEdge);
    c.FillRect(kBorder, kBorder, kFrameW - 2 * kBorder, kFrameH - 2 * kBorder, kWhite);
    DrawMakerLink(text, c, kMakerX, kMakerY, kInk);
    tree.Write("i\\layout\\bg_ramka.png", c);

    Canvas hover(kMakerW, kMakerH, kBand);
    DrawMakerLink(text, hover, 0, 0, kInkDeep);
    tree.Write("i\\layout\\ramka_www_1.png", hover);
}

constexpr int kHeaderW = 800, kHeaderH = 63, kBandH = 40, kTabW = 250;

void Header(AssetTree& tree, TextRenderer& text) {
    Canvas c(kHeaderW, kHeaderH, kWhite);
    // The band under the drag bar, closed by a rule; a tab below it at the
    // left carries the subtitle, clear of the author line further right.
    c.FillRect(0, 0, kHeaderW, kBandH - 1, kWhite);
    c.HLine(0, kBandH - 1, kHeaderW, kEdge);
    c.FillRect(0, kBandH, kTabW, kHeaderH - kBandH, kWhite);
    const TextStyle mark{17, false, 4.0, true};
    text.Draw(c, 16, 27, "Kalmira", mark, kInkDeep);
    text.Draw(c, 17, 55, "projekty domów", Caps(), kInk);
    c.HLine(17, 44, 12, kInk);
    tree.Write("i\\layout\\ekran\\header_k.png", c);
    tree.Write("i\\layout\\ekran\\header_m.png", c.Mask());
}

void CloseButton(AssetTree& tree, const char* name, Rgb ground, Rgb cross) {
    Canvas c(21, 40, kWhite);
    c.FillRect(0, 0, 21, 39, ground);
    c.HLine(0, 39, 21, kEdge);
    c.Line(7, 16.5, 14, 23.5, 1.4, cross);
    c.Line(14, 16.5, 7, 23.5, 1.4, cross);
    tree.Write(std::string("i\\layout\\ekran\\menu\\") + name, c);
}

void Footer(AssetTree& tree) {
    Canvas c(kHeaderW, 4, kWhite);
    c.HLine(0, 1, kHeaderW, kEdge);
    c.HLine(0, 2, kHeaderW, kEdgeLight);
    tree.Write("i\\layout\\ekran\\footer_k.png", c);
    tree.Write("i\\layout\\ekran\\footer_m.png", c.Mask());
}

}  // namespace

void WriteFramePictures(AssetTree& tree, TextRenderer& text) {
    Frame(tree, text);
    Header(tree, text);
    CloseButton(tree, "close_0.png", kWhite, kInk);
    CloseButton(tree, "close_1.png", kBand, kAccent);
    CloseButton(tree, "close_2.png", kWell, kAccentDark);
    Footer(tree);
}

}  // namespace assetgen
