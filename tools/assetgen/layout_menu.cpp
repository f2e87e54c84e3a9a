// The project strip: the menu rule, the captions under the mini view and
// the studio's contact panel with its two lit links.
#include <algorithm>

#include "tools/assetgen/layout.h"
#include "tools/assetgen/layout_style.h"

namespace assetgen {

namespace {

using namespace look;

void MenuRule(AssetTree& tree) {
    constexpr int w = 766, fade = 48;
    Canvas c(w, 1, kWhite);
    for (int x = 0; x < w; ++x) {
        const int edge = std::min(x, w - 1 - x);
        c.Blend(x, 0, kEdge, edge >= fade ? 1.0 : (edge + 1.0) / (fade + 1.0));
    }
    tree.Write("i\\layout\\projekt\\menu\\linia.png", c.Picture());
}

void Caption(AssetTree& tree, TextRenderer& text, const char* name, std::string_view label) {
    constexpr int w = 74, h = 12;
    Canvas c(w, h, kWhite);
    const TextStyle style = Fit(text, label, Plain(9), w - 2);
    text.Draw(c, (w - text.Measure(label, style)) / 2, CentredBaseline(text, style, 0, h), label, style, kInk);
    tree.Write(std::string("i\\layout\\projekt\\widok\\") + name, c.Picture());
}

// The contact panel at 625,442; its links lie at (22,95) 89x11 and (23,108) 94x11.
constexpr int kPanelW = 159, kPanelH = 137;
struct Link {
    int x, y, w, h;
    std::string_view text;
    const char* picture;
};
constexpr Link kLinks[] = {{22, 95, 89, 11, "www.debowyprog.pl", "i\\layout\\kontakt_www_1.png"},
                           {23, 108, 94, 11, "biuro@debowyprog.pl", "i\\layout\\kontakt_email_1.png"}};

void DrawLink(TextRenderer& text, Canvas& c, const Link& link, int x, int y, Rgb ink, bool underline) {
    const TextStyle style = Fit(text, link.text, Plain(9), link.w - 1);
    const int baseline = CentredBaseline(text, style, y, link.h) - 1;
    const double width = text.Draw(c, x, baseline, link.text, style, ink);
    if (underline) c.HLine(x, baseline + 2, static_cast<int>(width + 0.5), ink, 0.8);
}

void Contact(AssetTree& tree, TextRenderer& text) {
    Canvas c(kPanelW, kPanelH, kWhite);
    c.HLine(0, 0, kPanelW, kEdge);
    c.VLine(0, 0, kPanelH, kEdgeLight);
    constexpr int x = 22;
    text.Draw(c, x, 20, "kontakt", Caps(8), kInk);
    c.HLine(x, 25, 12, kInk);
    const TextStyle name = Fit(text, "Pracownia Architektoniczna", Plain(10), kPanelW - x - 4);
    text.Draw(c, x, 42, "Pracownia Architektoniczna", name, kInkDeep);
    text.Draw(c, x, 54, "Dębowy Próg", {10, true, 0, false}, kInkDeep);
    text.Draw(c, x, 72, "ul. Jaworowa 7, 30-215 Kraków", Fit(text, "ul. Jaworowa 7, 30-215 Kraków", Plain(9), kPanelW - x - 4), kInk);
    text.Draw(c, x, 84, "tel. 12 345 67 89", Plain(9), kInk);
    for (const Link& link : kLinks) DrawLink(text, c, link, link.x, link.y, kInkDark, false);
    tree.Write("i\\layout\\kontakt.png", c.Picture());

    for (const Link& link : kLinks) {
        Canvas lit(link.w, link.h, kWhite);
        DrawLink(text, lit, link, 0, 0, kInkDeep, true);
        tree.Write(link.picture, lit.Picture());
    }
}

}  // namespace

void WriteMenuPictures(AssetTree& tree, TextRenderer& text) {
    MenuRule(tree);
    Caption(tree, text, "tekst_front.png", "widok z przodu");
    Caption(tree, text, "tekst_tyl.png", "widok z tyłu");
    Contact(tree, text);
}

}  // namespace assetgen
