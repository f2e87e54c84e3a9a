// The palette panels: the card with its drag strip and tabs, the table of
// colour wells, and the colour picker's wheel, triangle, markers and hit
// maps, whose geometry the configurator's arithmetic shares.
#include <cmath>
#include <string>

#include "pixel/color_conversions.h"
#include "tools/assetgen/colour_picker.h"
#include "tools/assetgen/coverage.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/layout_style.h"

namespace assetgen {

namespace {

using namespace look;

const std::string kDir = "i\\layout\\projekt\\paleta\\";
constexpr int kPanelW = 140, kStripH = 19;

// The card with the drag strip on top.
Canvas Card(int h) {
    constexpr int w = kPanelW - 2;
    Canvas c(kPanelW, h, kWhite);
    DrawCard(c, kPanelW, h);
    c.FillRect(1, 1, w - 2, kStripH - 1, kBand);
    c.HLine(1, kStripH, w - 2, kEdge);
    return c;
}

void TablePanel(AssetTree& tree) {
    Canvas c = Card(122);
    // The wells of the 7 x 5 buttons (18 x 18 at pitch 17 from (7, 21)) share their edges.
    for (int i = 0; i <= 7; ++i) c.VLine(7 + 17 * i, 21, 5 * 17 + 1, kEdge);
    for (int j = 0; j <= 5; ++j) c.HLine(7, 21 + 17 * j, 7 * 17 + 1, kEdge);
    tree.Write(kDir + "panel_tablica_k.png", c);
    tree.Write(kDir + "panel_tablica_m.png", c.Mask());
}

void ColourPanel(AssetTree& tree, TextRenderer& text) {
    Canvas c = Card(156);
    // One line under the wheel, whose ring ends at row 130.
    const std::string_view line = "Koło: odcień, trójkąt: jasność";
    const TextStyle style = Fit(text, line, Plain(), kPanelW - 12);
    text.Draw(c, (kPanelW - 2 - text.Measure(line, style)) / 2, 145, line, style, kInk);
    tree.Write(kDir + "panel_kolor_k.png", c);
    tree.Write(kDir + "panel_kolor_m.png", c.Mask());
}

// Coverage of pixel (x, y) of the picker by a shape: the pixel stands for
// the point (x, y), so its square spans [x - 0.5, x + 0.5).
template <typename Inside>
double PickerCoverage(int x, int y, Inside inside) {
    return Coverage(x - 0.5, y - 0.5, inside);
}

bool InRing(double x, double y, double inner, double outer) {
    const double r = std::hypot(x - picker::kCentre, y - picker::kCentre);
    return r >= inner && r <= outer;
}

// The wheel picture with its mask, the triangle watermark and the two hit maps.
//
// The triangle is drawn as a watermark in the pure hue over the wheel, so a
// point of saturation S and value V needs the watermark 255 (1 - S V) and
// the wheel's grey 255 V (1 - S) / (1 - S V) there: the two together show
// V (1 - S + S h) for each component h of the pure hue, the colour itself.
void Wheel(AssetTree& tree) {
    using namespace picker;
    Raster wheel(kSize, kSize, 3), wheelMask(kSize, kSize, 1), triangle(kSize, kSize, 1);
    Raster ringMap(kSize, kSize, 1), triangleMap(kSize, kSize, 1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double ring =
                PickerCoverage(x, y, [](double px, double py) { return InRing(px, py, kRingInner, kRingOuter); });
            const double tri = PickerCoverage(x, y, [](double px, double py) { return InTriangle(px, py); });
            uint8_t* p = wheel.Row(y) + x * 3;
            if (ring > 0) {
                const RGBTriple hue = HSVToRGB(PackHSV(HueAt(x, y, kSize, kSize), 100, 100));
                p[0] = hue.red, p[1] = hue.green, p[2] = hue.blue;
            } else if (tri > 0) {
                const HSVColor colour = TriangleColourAt(x, y, 0);  // the hue is the watermark's
                const double s = SaturationOf(colour) / 100.0, v = ValueOf(colour) / 100.0;
                const uint8_t grey = s * v >= 1 ? 0 : ToByte(255 * v * (1 - s) / (1 - s * v));
                p[0] = p[1] = p[2] = grey;
                triangle.Row(y)[x] = ToByte(255 * (1 - tri * s * v));
            } else {
                p[0] = p[1] = p[2] = 255;
            }
            if (tri == 0) triangle.Row(y)[x] = 255;
            wheelMask.Row(y)[x] = ToByte(255 * (1 - std::max(ring, tri)));
            // The hit maps reach a little past what they show, so a press on
            // an edge still takes; the ring's wins where both are.
            const double ringHit =
                PickerCoverage(x, y, [](double px, double py) { return InRing(px, py, kRingInner - 2, kRingOuter + 1.5); });
            const double triHit = PickerCoverage(x, y, [](double px, double py) { return TriangleDistance(px, py) <= 2; });
            ringMap.Row(y)[x] = ToByte(255 * (1 - ringHit));
            triangleMap.Row(y)[x] = ToByte(255 * (1 - triHit));
        }
    tree.Write(kDir + "kolo_k.png", wheel);
    tree.Write(kDir + "kolo_m.png", wheelMask);
    tree.Write(kDir + "trojkat.png", triangle);
    tree.Write(kDir + "maska_kolo.png", ringMap);
    tree.Write(kDir + "maska_trojkat.png", triangleMap);
}

void Marker(AssetTree& tree) {
    Canvas c(7, 7, kWhite);
    c.FillRing(3.5, 3.5, 2.2, 3.4, kBlack);
    tree.WriteInk(kDir + "punkt.png", c);
}

void Sampler(AssetTree& tree, int state, Rgb ground, Rgb frame, Rgb ink) {
    Canvas c(18, 18, kWhite);
    c.FillRect(0, 0, 18, 18, ground);
    c.Frame(0, 0, 18, 18, frame);
    c.Line(4.5, 13.5, 11, 7, 2.0, ink);          // the tube
    c.Line(10, 6, 12, 8, 3.2, ink);              // the collar
    c.Line(12.5, 5.5, 14, 4, 3.6, ink);          // the bulb
    c.Line(3.8, 14.2, 4.8, 13.2, 1.0, ink);      // the tip
    tree.Write(kDir + "probnik_" + std::to_string(state) + ".png", c);
}

// A tab of the drag strip: normal is a watermark of its label; hovered and
// pressed are pictures (the pressed tab joins the white card).
void Tab(AssetTree& tree, TextRenderer& text, const std::string& word, int w, std::string_view label) {
    constexpr int h = 14;
    const TextStyle style = Fit(text, label, Caps(), w - 2);
    const double x = (w - text.Measure(label, style)) / 2;
    const int baseline = CentredBaseline(text, style, 0, h);
    {
        Canvas c(w, h, kWhite);
        text.Draw(c, x, baseline, label, style, kBlack);
        tree.WriteInk(kDir + "button_" + word + "_0.png", c);
    }
    {
        Canvas c(w, h, kWell);
        text.Draw(c, x, baseline, label, style, kInkDeep);
        tree.Write(kDir + "button_" + word + "_2.png", c);
    }
    {
        Canvas c(w, h, kWhite);
        c.HLine(0, h - 2, w, kInkDark);
        c.HLine(0, h - 1, w, kInkDark);
        text.Draw(c, x, baseline - 1, label, style, kInkDeep);
        tree.Write(kDir + "button_" + word + "_1.png", c);
    }
}

void CloseTab(AssetTree& tree) {
    auto cross = [](Canvas& c, Rgb ink) {
        c.Line(4.5, 4.5, 9.5, 9.5, 1.3, ink);
        c.Line(9.5, 4.5, 4.5, 9.5, 1.3, ink);
    };
    Canvas normal(14, 14, kWhite);
    cross(normal, kBlack);
    tree.WriteInk(kDir + "button_close_0.png", normal);
    Canvas hovered(14, 14, kWell);
    cross(hovered, kAccent);
    tree.Write(kDir + "button_close_2.png", hovered);
    Canvas pressed(14, 14, kEdge);
    cross(pressed, kAccentDark);
    tree.Write(kDir + "button_close_1.png", pressed);
}

}  // namespace

void WritePalettePictures(AssetTree& tree, TextRenderer& text) {
    TablePanel(tree);
    ColourPanel(tree, text);
    Wheel(tree);
    Marker(tree);
    Sampler(tree, 0, kWhite, kHairline, kInk);
    Sampler(tree, 1, kWell, kMuted, kInkDeep);
    Sampler(tree, 2, kEdge, kInkDeep, kInkDeep);
    Tab(tree, text, "paleta", 36, "paleta");
    Tab(tree, text, "kolor", 33, "kolor");
    CloseTab(tree);
}

}  // namespace assetgen
