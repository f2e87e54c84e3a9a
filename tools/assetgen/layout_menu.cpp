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
    tree.Write("i\\layout\\projekt\\menu\\linia.png", c);
}

void Caption(AssetTree& tree, TextRenderer& text, const char* name, std::string_view label) {
    constexpr int w = 74, h = 12;
    Canvas c(w, h, kWhite);
    const TextStyle style = Fit(text, label, Plain(), w - 2);
    text.Draw(c, (w - text.Measure(label, style)) / 2, CentredBaseline(text, style, 0, h), label, style, kInk);
    tree.Write(std::string("i\\layout\\projekt\\widok\\") + name, c);
}

// The contact panel at 625,442; its links lie at (22,95) 89x11 and (23,108) 94x11.
constexpr int kPanelW = 159, kPanelH = 137;
// Every line of the panel starts its ink at this column, the links too,
// although their buttons start a pixel apart: right of both buttons' left
// edges, so that a letter's faint first column stays in the lit pictures.
constexpr int kInkColumn = 24;
struct Link {
    int x, y, w, h;
    std::string_view text;
    const char* picture;
};
constexpr Link kLinks[] = {{22, 95, 89, 11, "www.debowyprog.pl", "i\\layout\\kontakt_www_1.png"},
                           {23, 108, 94, 11, "biuro@debowyprog.pl", "i\\layout\\kontakt_email_1.png"}};

// Draws the line so that its ink starts at column inkX; returns its advance.
double DrawAligned(TextRenderer& text, Canvas& c, int inkX, int baseline, std::string_view line, const TextStyle& style,
                   Rgb ink) {
    return text.Draw(c, inkX - text.InkLeft(line, style), baseline, line, style, ink);
}

// The link drawn on a canvas whose left edge lies at panel column originX.
void DrawLink(TextRenderer& text, Canvas& c, const Link& link, int originX, int y, Rgb ink, bool underline) {
    const TextStyle style = Fit(text, link.text, Plain(), link.w - (kInkColumn - link.x) - 1);
    const int baseline = CentredBaseline(text, style, y, link.h) - 1;
    const int inkX = kInkColumn - originX;
    const double width = DrawAligned(text, c, inkX, baseline, link.text, style, ink);
    if (underline) c.HLine(inkX, baseline + 2, static_cast<int>(width + 0.5), ink, 0.8);
}

void Contact(AssetTree& tree, TextRenderer& text) {
    Canvas c(kPanelW, kPanelH, kWhite);
    c.HLine(0, 0, kPanelW, kEdge);
    c.VLine(0, 0, kPanelH, kEdgeLight);
    constexpr int x = kInkColumn, room = kPanelW - x - 4;
    DrawAligned(text, c, x, 20, "kontakt", Caps(), kInk);
    c.HLine(x, 25, 12, kInk);
    const std::string_view studio = "Pracownia Architektoniczna", street = "ul. Jaworowa 7, 30-215 Kraków";
    DrawAligned(text, c, x, 42, studio, Fit(text, studio, Plain(10), room), kInkDeep);
    DrawAligned(text, c, x, 54, "Dębowy Próg", {10, true, 0, false}, kInkDeep);
    DrawAligned(text, c, x, 72, street, Fit(text, street, Plain(), room), kInk);
    DrawAligned(text, c, x, 84, "tel. 12 345 67 89", Plain(), kInk);
    for (const Link& link : kLinks) DrawLink(text, c, link, 0, link.y, kInkDark, false);
    tree.Write("i\\layout\\kontakt.png", c);

    for (const Link& link : kLinks) {
        Canvas lit(link.w, link.h, kWhite);
        DrawLink(text, lit, link, link.x, 0, kInkDeep, true);
        tree.Write(link.picture, lit);
    }
}

}  // namespace

void WriteMenuPictures(AssetTree& tree, TextRenderer& text) {
    MenuRule(tree);
    Caption(tree, text, "tekst_front.png", "Widok z przodu");
    Caption(tree, text, "tekst_tyl.png", "Widok z tyłu");
    Contact(tree, text);
}

}  // namespace assetgen
