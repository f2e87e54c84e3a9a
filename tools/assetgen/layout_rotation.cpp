// The rotation page: the two mode buttons of the menu strip (visualisation
// and rotation) with the project's icon before them, and the transport
// panel over the turning house with its five 20 x 20 buttons: step left,
// play left, stop, play right, step right.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/layout.h"
#include "tools/assetgen/layout_style.h"

namespace assetgen {

namespace {

using namespace look;

const std::string kMenuDir = "i\\layout\\projekt\\menu\\";
const std::string kDir = "i\\layout\\projekt\\obrot\\";

// A mode button, a tab of the menu strip: the page's menu rule runs over its
// bottom row, so the pressed tab's bar sits on the two rows above it.
void ModeButton(AssetTree& tree, TextRenderer& text, const std::string& name, int w, std::string_view label, Rgb ground,
                Rgb ink, bool bar) {
    constexpr int h = 20;
    Canvas c(w, h, ground);
    const TextStyle style = Fit(text, label, Plain(), w - 4);
    text.Draw(c, (w - text.Measure(label, style)) / 2, CentredBaseline(text, style, 0, h - 3), label, style, ink);
    if (bar) c.FillRect(0, h - 3, w, 2, kInkDark);
    tree.Write(kMenuDir + name, c);
}

void ModeButtons(AssetTree& tree, TextRenderer& text) {
    struct Mode {
        const char* word;
        int w;
        std::string_view label;
    };
    for (const Mode& m : {Mode{"wizualizacje", 62, "Wizualizacje"}, Mode{"obrot", 32, "Obrót"}}) {
        const std::string word = m.word;
        ModeButton(tree, text, word + "_0.png", m.w, m.label, kWhite, kInkDark, false);
        ModeButton(tree, text, word + "_1.png", m.w, m.label, kWell, kInkDeep, false);
        ModeButton(tree, text, word + "_2.png", m.w, m.label, kWhite, kInkDeep, true);
    }
    // Without frames on disk the rotation cannot be chosen: lighter ink.
    ModeButton(tree, text, "obrot_off.png", 32, "Obrót", kWhite, kInkSoft, false);
}

// A small house in outline: gable roof, walls, door.
void ProjectIcon(AssetTree& tree) {
    Canvas c(25, 22, kBlack);
    c.Line(3, 10.5, 12.5, 2.5, 1.4, kInkDark);
    c.Line(12.5, 2.5, 22, 10.5, 1.4, kInkDark);
    c.FillRect(17, 3, 2, 4, kInkDark);  // the chimney
    c.FillRect(5, 10, 1, 10, kInkDark);
    c.FillRect(19, 10, 1, 10, kInkDark);
    c.FillRect(5, 19, 15, 1, kInkDark);
    c.Frame(10, 13, 5, 7, kInk);  // the door
    tree.WriteMasked(kMenuDir + "ikona_projekt_k.png", kMenuDir + "ikona_projekt_m.png", c);
}

// The transport panel: a card under the buttons (at x 6, 29, 52, 75, 98 and
// y 6) with the caption below them.
void Panel(AssetTree& tree, TextRenderer& text) {
    constexpr int w = 123, h = 43;
    Canvas c(w, h, kBlack);
    DrawCard(c, w, h);
    const std::string_view caption = "Obrót domu";
    const TextStyle style = Fit(text, caption, Plain(), w - 8);
    text.Draw(c, (w - 2 - text.Measure(caption, style)) / 2, 36, caption, style, kInk);
    tree.WriteMasked(kDir + "panel_1.png", kDir + "panel_0.png", c);
}

using Shape = std::vector<std::pair<double, double>>;

// The symbols of the right-hand buttons and of stop.
std::vector<Shape> Symbol(std::string_view kind) {
    if (kind == "stop") return {{{6.5, 6.5}, {13.5, 6.5}, {13.5, 13.5}, {6.5, 13.5}}};
    if (kind == "animacja") return {{{7, 5.5}, {14.5, 10}, {7, 14.5}}};
    return {{{5.5, 5.5}, {12, 10}, {5.5, 14.5}}, {{12.5, 5.5}, {14.5, 5.5}, {14.5, 14.5}, {12.5, 14.5}}};  // klatka
}

Raster Mirrored(const Raster& r) {
    Raster out = r;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            std::copy_n(r.Row(y) + (r.width - 1 - x) * r.channels, r.channels, out.Row(y) + x * r.channels);
    return out;
}

// Writes the looks of the button `word`; `mirror` names the left-hand twin,
// which shows the same pictures mirrored.
void TransportButton(AssetTree& tree, const std::string& word, std::string_view kind, const std::string& mirror = "") {
    constexpr int size = 20;
    struct Look {
        const char* picture;
        const char* mask;  // nullptr: the look shares the hovered one's mask
        Rgb ground, edge, ink;
    };
    // Pressed is what a playing direction or a held step looks like: solid.
    const Look looks[] = {{"_0k.png", "_0m.png", kWhite, kEdge, kInkDark},
                          {"_1k.png", "_1m.png", kWell, kMuted, kInkDeep},
                          {"_2k.png", nullptr, kInkDark, kInkDark, kWhite}};
    auto write = [&](const std::string& name, const Raster& r) {
        tree.Write(kDir + word + name, r);
        if (!mirror.empty()) tree.Write(kDir + mirror + name, Mirrored(r));
    };
    for (const Look& face : looks) {
        Canvas c(size, size, kBlack);
        c.FillRoundRect(0, 0, size, size, 3, face.edge);
        c.FillRoundRect(1, 1, size - 2, size - 2, 2, face.ground);
        for (const Shape& shape : Symbol(kind)) c.FillPolygon(shape, face.ink);
        write(face.picture, c.StraightPicture());
        if (face.mask) write(face.mask, c.Mask());
    }
}

}  // namespace

void WriteRotationPictures(AssetTree& tree, TextRenderer& text) {
    ModeButtons(tree, text);
    ProjectIcon(tree);
    Panel(tree, text);
    TransportButton(tree, "klatka_prawo", "klatka", "klatka_lewo");
    TransportButton(tree, "animacja_prawo", "animacja", "animacja_lewo");
    TransportButton(tree, "stop", "stop");
}

}  // namespace assetgen
