// The compositions column: the labels of the fourteen composition buttons
// (watermarks: black ink, the scene tints them), the swatch pictures with
// their nine channel bands, the save buttons, the two headings and icons.
#include <string>

#include "tools/assetgen/design.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/layout_style.h"

namespace assetgen {

namespace {

using namespace look;

const std::string kDir = "i\\layout\\projekt\\kompozycje\\";
const std::string kMenuDir = "i\\layout\\projekt\\menu\\";

// Label n: the swatch sits at (swatchX, 2) with the given width; the text follows.
void Label(AssetTree& tree, TextRenderer& text, int n, int width, int swatchX, int swatchW, std::string_view label) {
    constexpr int h = 12;
    Canvas c(width, h, kWhite);
    c.Frame(swatchX - 1, 1, swatchW + 2, 10, kBlack, 0.45);
    const int x = swatchX + swatchW + 6;
    const TextStyle style = Fit(text, label, Caps(), width - x - 2);
    text.Draw(c, x, CentredBaseline(text, style, 0, h), label, style, kBlack);
    tree.WriteInk(kDir + "k" + std::to_string(n) + ".png", c);
}

// Nine bands side by side in channel order; the shading is a light neutral
// that the channel colours multiply.
void Swatch(AssetTree& tree, const std::string& name, int w, int h) {
    Raster picture(w, h, 3), masks(w, h * kChannels, 1);
    for (int y = 0; y < h; ++y) {
        const uint8_t shade = static_cast<uint8_t>(y == 0 ? 252 : 246 - 8 * y / h);
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) picture.Row(y)[x * 3 + k] = shade;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        const int x0 = w * channel / kChannels, x1 = w * (channel + 1) / kChannels;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1; ++x) masks.Row(channel * h + y)[x] = 255;
    }
    tree.Write(kDir + name + "_k.png", picture);
    tree.Write(kDir + name + "_m.png", masks);
}

void SaveButton(AssetTree& tree, TextRenderer& text, int state, Rgb ground, Rgb frame, Rgb ink) {
    constexpr int w = 42, h = 12;
    Canvas c(w, h, kWhite);
    c.FillRect(0, 0, w, h, ground);
    c.Frame(0, 0, w, h, frame);
    const TextStyle style = Fit(text, "zapisz", Caps(), w - 4);
    text.Draw(c, (w - text.Measure("zapisz", style)) / 2, CentredBaseline(text, style, 0, h), "zapisz", style, ink);
    tree.Write(kDir + "zapisz_" + std::to_string(state) + ".png", c);
}

void Heading(AssetTree& tree, TextRenderer& text, const char* name, int w, int h, std::string_view label) {
    Canvas c(w, h, kWhite);
    const TextStyle style = Fit(text, label, Caps(), w - 1);
    text.Draw(c, 0, CentredBaseline(text, style, 0, h), label, style, kInkDark);
    tree.Write(kMenuDir + name, c);
}

// Nine chips in the design's colours, three by three, as a composition is.
void ChipGrid(Canvas& c, int x, int y) {
    const auto& colours = TheDesign().colours;
    for (int i = 0; i < kChannels; ++i) {
        const int cx = x + (i % 3) * 7, cy = y + (i / 3) * 7;
        c.FillRect(cx, cy, 6, 6, colours[i]);
        c.Frame(cx, cy, 6, 6, kInk, 0.35);
    }
}

void Icons(AssetTree& tree) {
    {
        Canvas c(28, 24, kBlack);
        ChipGrid(c, 4, 2);
        tree.WriteMasked(kMenuDir + "ikona_karnacje_k.png", kMenuDir + "ikona_karnacje_m.png", c);
    }
    {
        // The "+" beside the own compositions saves into a free slot: a
        // small button of its own, clear of the chips.
        Canvas c(33, 24, kBlack);
        ChipGrid(c, 3, 2);
        c.FillRoundRect(24, 14, 9, 9, 1.5, kMuted);
        c.FillRoundRect(25, 15, 7, 7, 1, kBand);
        c.FillRect(28, 16, 1, 5, kInkDeep);
        c.FillRect(26, 18, 5, 1, kInkDeep);
        tree.WriteMasked(kMenuDir + "ikona_karnacje_uzytkownik_k.png", kMenuDir + "ikona_karnacje_uzytkownik_m.png", c);
    }
}

}  // namespace

void WriteCompositionPictures(AssetTree& tree, TextRenderer& text) {
    Label(tree, text, 1, 161, 3, 16, "kolory projektu");
    for (int n = 2; n <= 10; ++n) Label(tree, text, n, 161, 3, 16, "karnacja " + std::to_string(n - 1));
    for (int n = 11; n <= 14; ++n) Label(tree, text, n, 117, 2, 72, "moja " + std::to_string(n - 10));
    Swatch(tree, "kolory_gotowe", 16, 8);
    Swatch(tree, "kolory_uzytkownik", 72, 8);
    SaveButton(tree, text, 0, kWhite, kHairline, kInk);
    SaveButton(tree, text, 1, kWell, kMuted, kInkDeep);
    SaveButton(tree, text, 2, kInkDark, kInkDark, kWhite);
    Heading(tree, text, "text_karnacje_gotowe.png", 41, 11, "gotowe");
    Heading(tree, text, "text_karnacje_uzytkownika.png", 104, 14, "własne");
    Icons(tree);
}

}  // namespace assetgen
