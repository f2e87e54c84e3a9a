/*
 * Builds a preview of the start window from pictures already stored in the DATA1 and DATA3
 * archives. Archives finds each name, and Mock pastes, masks, tints or channel-colours it onto an
 * 850 x 650 window in page coordinates. MockStartWindow places every panel at fixed spots,
 * choosing the channel column's and the palette's looks from its MockPalette argument, and later
 * draws cover earlier ones. The window is then copied onto a Canvas so the author line and project
 * name can be set in the embedded font.
 */
#include "tools/assetgen/mock_page.h"

#include <cmath>

#include "pixel/bitmap.h"
#include "pixel/color_conversions.h"
#include "platform/codepage.h"
#include "platform/stream.h"
#include "resources/storage.h"
#include "tools/assetgen/bitmap_raster.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/channel_names.h"
#include "tools/assetgen/design.h"
#include "tools/assetgen/tables.h"
#include "tools/assetgen/text_render.h"

namespace assetgen {

namespace {

constexpr int kPageX = 25, kPageY = 25;

class Archives {
public:
    explicit Archives(const std::string& dir) {
        data1_.SetFileName(dir + "/DATA1.idata");
        data1_.SetOpened(true);
        data3_.SetFileName(dir + "/DATA3.idata");
        data3_.SetOpened(true);
    }
    template <typename Bitmap>
    void Load(Bitmap& b, const std::string& name) {
        // DATA1 is asked first, so a name stored in both archives is read from DATA1; any other
        // name is read from DATA3.
        TiStorage& s = data1_.Contains(name) ? data1_ : data3_;
        platform::MemoryStream stream;
        s.ReadInto(name, stream);
        b.LoadFromBytes(stream.Bytes(), name, 8192);
    }

private:
    TiStorage data1_, data3_;
};

const std::string kLayout = "i\\layout\\";
const std::string kKanaly = "i\\layout\\projekt\\kanaly\\";
const std::string kKomp = "i\\layout\\projekt\\kompozycje\\";
const std::string kPaleta = "i\\layout\\projekt\\paleta\\";

TColor T(Rgb c) { return ToTColor(c); }

class Mock {
public:
    Mock(const std::string& dir) : a_(dir) {
        window_.SetSize(850, 650);
        window_.FillRect({0, 0, 850, 650}, clWhite);
    }

    // Each drawing method adds kPageX and kPageY, so callers pass page coordinates: page (0, 0) is
    // window pixel (25, 25).
    void Image(const std::string& name, int x, int y) {
        TiBitmap24 b;
        a_.Load(b, name);
        b.CopyTo(window_, kPageX + x, kPageY + y);
    }
    void Masked(const std::string& picture, const std::string& mask, int x, int y) {
        TiBitmap24 b;
        TiBitmap8 m;
        a_.Load(b, picture);
        a_.Load(m, mask);
        window_.DrawMasked(b, m, {0, 0, b.Width(), b.Height()}, {0, 0, m.Width(), m.Height()}, kPageX + x,
                           kPageY + y);
    }
    void Watermark(const std::string& name, TColor colour, int x, int y) {
        TiBitmap8 m;
        a_.Load(m, name);
        window_.DrawWatermark(m, colour, kPageX + x, kPageY + y);
    }
    void Fill(int x, int y, int w, int h, TColor colour) { window_.FillRect({kPageX + x, kPageY + y, w, h}, colour); }
    void Chrome(const std::string& picture, const std::string& masks, int x, int y, const std::vector<TColor>& colours) {
        TiBitmap24 b;
        TiBitmap8 m;
        a_.Load(b, picture);
        a_.Load(m, masks);
        window_.DrawChrome(b, m, kPageX + x, kPageY + y, colours);
    }
    // The border picture goes at the window's origin, not offset, and the 800 x 600 page inside it
    // is then whitened, so only the picture's 25-pixel border stays.
    void Frame() {
        TiBitmap24 b;
        a_.Load(b, kLayout + "bg_ramka.png");
        b.CopyTo(window_, 0, 0);
        window_.FillRect({kPageX, kPageY, 800, 600}, clWhite);
    }
    TiBitmap24& Window() { return window_; }

private:
    Archives a_;
    TiBitmap24 window_;
};

// Channel button order of the column, top to bottom, as channel numbers.
constexpr int kColumn[kChannels] = {2, 4, 0, 5, 3, 8, 7, 1, 6};

}  // namespace

Raster MockStartWindow(const std::string& dir, MockPalette palette) {
    Mock m(dir);
    m.Frame();
    const Design& design = TheDesign();
    std::vector<TColor> colours;
    for (const Rgb& c : design.colours) colours.push_back(T(c));

    // projekt_widok_obrot, behind the view: the mode strip, visualisation pressed
    m.Masked("i\\layout\\projekt\\menu\\ikona_projekt_k.png", "i\\layout\\projekt\\menu\\ikona_projekt_m.png", 15, 75);
    m.Image("i\\layout\\projekt\\menu\\wizualizacje_2.png", 42, 76);
    m.Image("i\\layout\\projekt\\menu\\obrot_0.png", 106, 76);
    // projekt_widok
    m.Chrome("i\\projekt\\widok_k1.jpg", "i\\projekt\\widok_m1.jpg", 15, 109, colours);
    m.Fill(17, 508, 74, 57, clWhite);
    m.Chrome("i\\projekt\\mini_k2.jpg", "i\\projekt\\mini_m2.jpg", 18, 509, colours);
    m.Image("i\\layout\\projekt\\widok\\tekst_tyl.png", 17, 565);
    // projekt_menu
    m.Image("i\\layout\\projekt\\menu\\linia.png", 16, 95);
    m.Image(kLayout + "kontakt.png", 625, 442);
    // projekt_kolory1: the channel column, roof pressed when a palette shows
    m.Image(kKanaly + "panel.png", 556, 111);
    for (int row = 0; row < kChannels; ++row) {
        const int channel = kColumn[row], y = 124 + 13 * row;
        const std::string word(kChannelWords[channel]);
        // With any palette open, channel 2 shows its pressed picture; every other button, and
        // every button when no palette is open, shows the masked normal look.
        if (palette != MockPalette::kNone && channel == 2)
            m.Image(kKanaly + word + "_3.png", 556, y);
        else
            m.Masked(kKanaly + word + "_1.png", kKanaly + word + "_1m.png", 556, y);
        // Drawn after the button, this fill lays the channel's colour inside the swatch frame at
        // (2, 2).
        m.Fill(558, y + 2, 8, 8, colours[channel]);
    }
    // the compositions: 1 pressed, 2..10 normal, the user slots free
    m.Masked("i\\layout\\projekt\\menu\\ikona_karnacje_k.png", "i\\layout\\projekt\\menu\\ikona_karnacje_m.png", 624, 103);
    m.Image("i\\layout\\projekt\\menu\\text_karnacje_gotowe.png", 655, 109);
    for (int n = 1; n <= 10; ++n) {
        const int y = 130 + 13 * (n - 1);
        const std::string label = kKomp + "k" + std::to_string(n) + ".png";
        // Composition 1 is the pressed one: a filled row with its label tinted white, while the
        // others tint only the label.
        if (n == 1) {
            m.Fill(623, y, 161, 12, 1051327);
            m.Watermark(label, clWhite, 623, y);
        } else {
            m.Watermark(label, 6515566, 623, y);
        }
        // Row 1 shows the design's own colours; row n above 1 reads TheCompositions()[n - 2], so
        // row 2 takes entry 0 and row 10 takes entry 8.
        std::vector<TColor> set = colours;
        if (n > 1)
            for (int c = 0; c < kChannels; ++c) set[c] = T(TheCompositions()[n - 2][c]);
        m.Chrome(kKomp + "kolory_gotowe_k.png", kKomp + "kolory_gotowe_m.png", 626, y + 2, set);
    }
    m.Masked("i\\layout\\projekt\\menu\\ikona_karnacje_uzytkownik_k.png",
             "i\\layout\\projekt\\menu\\ikona_karnacje_uzytkownik_m.png", 619, 264);
    m.Image("i\\layout\\projekt\\menu\\text_karnacje_uzytkownika.png", 655, 268);
    // The four user slots run from row 294 to row 333, each with a save button at x 742, two
    // pixels right of the 117-wide label that starts at 623.
    for (int n = 11; n <= 14; ++n) {
        const int y = 294 + 13 * (n - 11);
        m.Watermark(kKomp + "k" + std::to_string(n) + ".png", 7107703, 623, y);
        m.Image(kKomp + "zapisz_0.png", 742, y);
    }
    // projekt_kolory2
    if (palette == MockPalette::kTable) {
        m.Masked(kPaleta + "panel_tablica_k.png", kPaleta + "panel_tablica_m.png", 568, 352);
        const auto& roof = ThePalette()[2];
        for (int n = 1; n <= 35; ++n) {
            // Wells are 18 x 18 at a pitch of 17, matching the panel grid 7 right and 21 down from
            // the panel at (568, 352): well 1 at (575, 373), well 35 at (677, 441).
            const int left = ((n - 1) % 7) * 17 + 575, top = ((n - 1) / 7) * 17 + 373;
            // Only well 9 gets an 18 x 18 ground first, which the 16 x 16 colour fill leaves as a
            // one-pixel ring.
            if (n == 9) m.Fill(left, top, 18, 18, 1379780);
            m.Fill(left + 1, top + 1, 16, 16, T(roof[n - 1]));
        }
    } else if (palette == MockPalette::kWheel) {
        m.Masked(kPaleta + "panel_kolor_k.png", kPaleta + "panel_kolor_m.png", 568, 352);
        m.Masked(kPaleta + "kolo_k.png", kPaleta + "kolo_m.png", 580, 374);
        const HSVColor hsv = RGBToHSV(T(design.colours[3]));
        const RGBTriple pure = HSVToRGB(PackHSV(HueOf(hsv), 100, 100));
        m.Watermark(kPaleta + "trojkat.png", pure.red | pure.green << 8 | pure.blue << 16, 580, 374);
        const double angle = HueOf(hsv) * 3.14159265358979 / 180, s = SaturationOf(hsv), v = ValueOf(hsv);
        // The hue marker sits on a circle of radius 47 around point (55, 55) of the wheel picture,
        // with the angle turning clockwise because y runs down; subtracting 3.5 centres the 7 x 7
        // marker on the point.
        m.Watermark(kPaleta + "punkt.png", clBlack, static_cast<int>(std::nearbyint(std::cos(angle) * 47 + 580 + 55 - 3.5)),
                    static_cast<int>(std::nearbyint(std::sin(angle) * 47 + 374 + 55 - 3.5)));
        // Relative to the wheel, value 100 with saturation 0 puts the point at (37, 22), value 0
        // puts it at (37, 88), and saturation and value both 100 put it at (92, 55).
        m.Watermark(kPaleta + "punkt.png", clBlack, static_cast<int>(std::nearbyint(s / 100 * v / 100 * 55 + 580 + 37 - 3.5)),
                    static_cast<int>(std::nearbyint((100 - v + v * s / 200) * 66 / 100 + 374 + 22 - 3.5)));
        // The current colour's well takes the table's first well spot: an 18 x 18 ground holding a
        // 16 x 16 fill of design colour 3.
        m.Fill(575, 373, 18, 18, 15331055);
        m.Fill(576, 374, 16, 16, T(design.colours[3]));
        m.Image(kPaleta + "probnik_0.png", 677, 373);
    }
    if (palette != MockPalette::kNone) {
        const bool table = palette == MockPalette::kTable;
        // The page shown gets its pressed tab as a picture and the other tab is only tinted; the
        // 36-wide paleta tab ends where the kolor tab begins.
        if (table) {
            m.Image(kPaleta + "button_paleta_1.png", 572, 356);
            m.Watermark(kPaleta + "button_kolor_0.png", 6515566, 608, 356);
        } else {
            m.Watermark(kPaleta + "button_paleta_0.png", 6515566, 572, 356);
            m.Image(kPaleta + "button_kolor_1.png", 608, 356);
        }
        m.Watermark(kPaleta + "button_close_0.png", 6515566, 684, 356);
    }
    // system_footer, system_header
    m.Masked("i\\layout\\ekran\\footer_k.png", "i\\layout\\ekran\\footer_m.png", 0, 592);
    m.Fill(0, 596, 800, 4, clWhite);
    // The header goes on after the panels so it covers anything beneath it; the 21-wide close
    // button at 779 ends at page column 800.
    m.Masked("i\\layout\\ekran\\header_k.png", "i\\layout\\ekran\\header_m.png", 0, 0);
    m.Image("i\\layout\\ekran\\menu\\close_0.png", 779, 0);

    // The two texts, set roughly as the text controls would.
    Raster out = ToRaster(m.Window());
    // Each window pixel is blended at full weight onto a white Canvas, because the text is drawn
    // on a Canvas and not on the bitmap.
    Canvas c(out.width, out.height, {255, 255, 255});
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = out.Row(y) + x * 3;
            c.Blend(x, y, {p[0], p[1], p[2]}, 1.0);
        }
    TextRenderer text(dir + "/EMBED6");
    const std::string author = "Autor: " + design.authors[0];
    const TextStyle small{9, false, 0, false};
    // Both texts end at page column 785, on baselines 67 and 90, in the same values as
    // look::kMuted and look::kAccent.
    text.Draw(c, kPageX + 785 - text.Measure(author, small), kPageY + 67, author, small, {0x94, 0x94, 0x94});
    const TextStyle title{19, true, 0, false};
    text.Draw(c, kPageX + 785 - text.Measure(design.name, title), kPageY + 90, design.name, title, {0xBF, 0x0A, 0x10});
    return c.Picture();
}

}  // namespace assetgen
