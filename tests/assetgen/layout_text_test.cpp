// The texts of the layout pictures, measured in the pictures the generator
// writes: every label the generator sets (its own record of what it drew)
// stands with capitals at least 7 pixels tall and, where the generator
// chose both colours, at a contrast of at least 4.5:1 with its ground.
// Also the looks that must be told apart at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "pixel/bitmap.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/bitmap_raster.h"
#include "tools/assetgen/channel_names.h"
#include "tools/assetgen/layout.h"

namespace {

using assetgen::ContrastRatio;
using assetgen::Raster;
using assetgen::RelativeLuminance;
using assetgen::Rgb;
using assetgen::WrittenText;

constexpr int kMinCapHeight = 7;
constexpr double kMinContrast = 4.5;

// The layout pictures written once into a private folder, with the
// generator's record of the texts it set on them.
class LayoutPictures : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDir;
        tree_ = new assetgen::AssetTree(folder_->Path());
        assetgen::TextRenderer text(FONT_SOURCE);
        assetgen::WriteLayoutPictures(*tree_, text);
    }
    static void TearDownTestSuite() {
        delete tree_;
        delete folder_;
    }

    static const std::vector<WrittenText>& Texts() { return tree_->Texts(); }

    // A written picture as the program decodes it, in red, green, blue.
    static Raster Picture(const std::string& name) {
        std::string path = name;
        std::replace(path.begin(), path.end(), '\\', '/');
        TiBitmap24 bitmap;
        bitmap.LoadFromFile(folder_->Path() + "/" + path);
        return assetgen::ToRaster(bitmap);
    }

private:
    static TempDir* folder_;
    static assetgen::AssetTree* tree_;
};

TempDir* LayoutPictures::folder_ = nullptr;
assetgen::AssetTree* LayoutPictures::tree_ = nullptr;

Rgb At(const Raster& r, int x, int y) {
    const uint8_t* p = r.Row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

struct Box {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1), inside the picture
};

// The columns of the text's glyphs, from an em above the baseline to a
// third of an em below it.
Box TextBox(const assetgen::DrawnText& text, const Raster& r) {
    int x0 = r.width, x1 = 0;
    for (const assetgen::DrawnGlyph& g : text.glyphs)
        if (g.width > 0) x0 = std::min(x0, g.left), x1 = std::max(x1, g.left + g.width);
    return {std::max(x0, 0), std::max(text.baseline - text.pixelSize, 0), std::min(x1, r.width),
            std::min(text.baseline + text.pixelSize / 3 + 1, r.height)};
}

// The colour the text stands on: the commonest in its box.
Rgb Ground(const Raster& r, const Box& box) {
    std::map<uint32_t, int> counts;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb c = At(r, x, y);
            ++counts[(c.r << 16) | (c.g << 8) | c.b];
        }
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    const uint32_t v = commonest->first;
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// How much of the ink a pixel holds, 0 (ground) .. 1 (ink), read on the
// component in which ink and ground differ most.
double InkCover(Rgb pixel, Rgb ink, Rgb ground) {
    const int d[3] = {ink.r - ground.r, ink.g - ground.g, ink.b - ground.b};
    const int p[3] = {pixel.r - ground.r, pixel.g - ground.g, pixel.b - ground.b};
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(d[i]) > std::abs(d[k])) k = i;
    return d[k] == 0 ? 0 : std::clamp(static_cast<double>(p[k]) / d[k], 0.0, 1.0);
}

// Letters that reach the capital line: capitals, figures, and in texts
// without them the ascenders, which in this face stand at least as tall.
bool ReachesCapLine(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}
bool IsAscender(char32_t c) { return c == U'b' || c == U'd' || c == U'h' || c == U'k' || c == U'l'; }

// Rows of ink above the baseline in the glyph's columns: a row counts while
// its ink adds up to half a pixel or more; an accent above a gap stops it.
int InkHeight(const Raster& r, const assetgen::DrawnGlyph& g, int baseline, Rgb ink, Rgb ground) {
    int height = 0;
    for (int y = baseline - 1; y >= 0; --y, ++height) {
        double row = 0;
        for (int x = std::max(g.left, 0); x < std::min(g.left + g.width, r.width); ++x)
            row += InkCover(At(r, x, y), ink, ground);
        if (row < 0.5) break;
    }
    return height;
}

// The height of the text's capitals in the picture: the lowest among its
// letters that reach the capital line (0 when it has none).
int CapHeight(const Raster& r, const assetgen::DrawnText& text, Rgb ink, Rgb ground) {
    bool capitals = false;
    for (const assetgen::DrawnGlyph& g : text.glyphs) capitals |= ReachesCapLine(g.letter);
    int lowest = 0;
    for (const assetgen::DrawnGlyph& g : text.glyphs) {
        if (!(capitals ? ReachesCapLine(g.letter) : IsAscender(g.letter))) continue;
        const int h = InkHeight(r, g, text.baseline, ink, ground);
        lowest = lowest == 0 ? h : std::min(lowest, h);
    }
    return lowest;
}

TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.005);  // the lightest grey that passes
    EXPECT_NEAR(ContrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.005);
    EXPECT_NEAR(ContrastRatio({255, 0, 0}, {255, 255, 255}), 4.0, 0.005);
    EXPECT_DOUBLE_EQ(ContrastRatio({0x6E, 0x6B, 0x63}, {0x6E, 0x6B, 0x63}), 1.0);
    EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-9);
}

TEST_F(LayoutPictures, EveryTextHasTallCapitalsAndContrastsWithItsGround) {
    ASSERT_GT(Texts().size(), 80u);
    std::map<std::string, Raster> pictures;
    for (const WrittenText& written : Texts()) {
        const std::string what = written.picture + " \"" + written.text.utf8 + "\"";
        if (!pictures.count(written.picture)) pictures[written.picture] = Picture(written.picture);
        const Raster& r = pictures[written.picture];
        const Box box = TextBox(written.text, r);
        ASSERT_LT(box.x0, box.x1) << what;
        const Rgb ground = Ground(r, box);
        // A watermark or mask is black ink on white; the scene gives it its colours.
        const Rgb ink = written.coverageOnly ? Rgb{0, 0, 0} : written.text.ink;
        if (!written.coverageOnly) {
            EXPECT_GE(ContrastRatio(ink, ground), kMinContrast)
                << what << ": ink " << assetgen::ColourText(ink) << " on " << assetgen::ColourText(ground);
        }
        EXPECT_GE(CapHeight(r, written.text, ink, ground), kMinCapHeight) << what;
    }
}

// The measure itself: text set a size smaller stands shorter than 7 pixels
// and grey on white below the contrast, so the rules above can fail.
TEST(TextMeasure, SmallPaleTextFallsShort) {
    assetgen::TextRenderer text(FONT_SOURCE);
    assetgen::Canvas c(60, 14, {255, 255, 255});
    text.Draw(c, 2, 11, "ZAPISZ", {7, false, 0.6, true}, {0x94, 0x94, 0x94});
    const Raster r = c.Picture();
    const assetgen::DrawnText& drawn = c.Texts().at(0);
    EXPECT_LT(CapHeight(r, drawn, drawn.ink, {255, 255, 255}), kMinCapHeight);
    EXPECT_LT(ContrastRatio(drawn.ink, Ground(r, TextBox(drawn, r))), kMinContrast);
}

std::string SceneText() {
    std::ifstream in(SCENE_FILE);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The Left of a control of the scene.
int SceneLeft(const std::string& scene, const std::string& control) {
    const size_t at = scene.find("object " + control + ":");
    const size_t left = scene.find("Left = ", at);
    return at == std::string::npos || left == std::string::npos ? -1 : std::stoi(scene.substr(left + 7));
}

// The first column where the text's ink shows at half strength.
int InkStart(const Raster& r, const assetgen::DrawnText& text) {
    const Box box = TextBox(text, r);
    const Rgb ground = Ground(r, box);
    for (int x = 0; x < r.width; ++x)
        for (int y = box.y0; y < box.y1; ++y)
            if (InkCover(At(r, x, y), text.ink, ground) >= 0.5) return x;
    return -1;
}

const assetgen::DrawnText* FindText(const std::vector<WrittenText>& texts, const std::string& picture,
                                    std::string_view start) {
    for (const WrittenText& t : texts)
        if (t.picture == picture && t.text.utf8.starts_with(start)) return &t.text;
    return nullptr;
}

// The two links of the contact panel start their ink at one column, and
// their lit pictures, shown by buttons that start a pixel apart, put the
// ink exactly where the panel has it.
TEST_F(LayoutPictures, ContactLinksStartAtOneColumnLitOrNot) {
    const std::string scene = SceneText();
    const int panelX = SceneLeft(scene, "kontakt");
    ASSERT_GT(panelX, 0);
    const Raster panel = Picture("i\\layout\\kontakt.png");
    struct Link {
        const char* button;
        const char* picture;
        const char* text;
    };
    std::vector<int> columns;
    for (const Link& link : {Link{"kontakt_www", "i\\layout\\kontakt_www_1.png", "www."},
                             Link{"kontakt_email", "i\\layout\\kontakt_email_1.png", "biuro@"}}) {
        const assetgen::DrawnText* inPanel = FindText(Texts(), "i\\layout\\kontakt.png", link.text);
        const assetgen::DrawnText* lit = FindText(Texts(), link.picture, link.text);
        ASSERT_TRUE(inPanel && lit) << link.text;
        const int column = InkStart(panel, *inPanel);
        columns.push_back(column);
        const int buttonX = SceneLeft(scene, link.button) - panelX;
        EXPECT_EQ(InkStart(Picture(link.picture), *lit) + buttonX, column) << link.picture;
    }
    EXPECT_EQ(columns[0], columns[1]);
    // The lines above them keep that column too.
    EXPECT_EQ(InkStart(panel, *FindText(Texts(), "i\\layout\\kontakt.png", "Pracownia")), columns[0]);
}

// The share of pixels whose luminance differs by more than a third of the
// scale between two pictures of one size.
double ClearlyDifferent(const Raster& a, const Raster& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += std::abs(RelativeLuminance(At(a, x, y)) - RelativeLuminance(At(b, x, y))) > 1.0 / 3;
    return static_cast<double>(differing) / (a.width * a.height);
}

// A picture seen through its mask over a white ground.
Raster OverWhite(const Raster& picture, const Raster& mask) {
    Raster out = picture;
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const int cover = 255 - mask.pixels[i / 3 * 3];  // the mask decodes as grey in three components
        out.pixels[i] = static_cast<uint8_t>((picture.pixels[i] * cover + 255 * (255 - cover) + 127) / 255);
    }
    return out;
}

// The selected element's row (the pressed look) stands apart from the
// normal and the hovered row over most of its area, not by a thin mark.
TEST_F(LayoutPictures, SelectedChannelRowDiffersFromEveryOtherLook) {
    for (std::string_view word : assetgen::kChannelWords) {
        const std::string base = "i\\layout\\projekt\\kanaly\\" + std::string(word);
        const Raster selected = Picture(base + "_3.png");
        EXPECT_GT(ClearlyDifferent(selected, OverWhite(Picture(base + "_1.png"), Picture(base + "_1m.png"))), 0.5) << word;
        EXPECT_GT(ClearlyDifferent(selected, Picture(base + "_2.png")), 0.5) << word;
    }
}

// Ink per column of a transport button's symbol, read against the button's
// own ground at its centre row edge.
std::vector<double> InkColumns(const Raster& r, Rgb ink) {
    const Rgb ground = At(r, 2, r.height / 2);
    std::vector<double> columns(r.width);
    for (int x = 0; x < r.width; ++x)
        for (int y = 0; y < r.height; ++y) columns[x] += InkCover(At(r, x, y), ink, ground);
    return columns;
}

Raster Mirrored(const Raster& r) {
    Raster out = r;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            for (int k = 0; k < r.channels; ++k) out.Row(y)[x * r.channels + k] = r.Row(y)[(r.width - 1 - x) * r.channels + k];
    return out;
}

// The transport buttons: each left-hand button is the mirror of its
// right-hand one, stop is its own mirror, play right points right, and the
// pressed look (a running direction) is solid against the others.
TEST_F(LayoutPictures, TransportButtonsPointTheirWayAndShowWhichIsRunning) {
    const std::string dir = "i\\layout\\projekt\\obrot\\";
    for (const char* look : {"_0k.png", "_1k.png", "_2k.png"}) {
        for (const char* kind : {"klatka", "animacja"}) {
            const std::string left = dir + kind + "_lewo" + look, right = dir + kind + "_prawo" + look;
            EXPECT_EQ(Mirrored(Picture(left)).pixels, Picture(right).pixels) << left;
        }
        EXPECT_EQ(Mirrored(Picture(dir + "stop" + look)).pixels, Picture(dir + "stop" + look).pixels) << look;
    }
    // A triangle pointing right has most of its ink left of its middle.
    const Raster play = Picture(dir + "animacja_prawo_0k.png");
    const std::vector<double> ink = InkColumns(play, {0, 0, 0});
    int first = -1, last = -1;
    double mass = 0, moment = 0;
    for (int x = 3; x < play.width - 3; ++x)
        if (ink[x] > 0.5) {
            if (first < 0) first = x;
            last = x;
            mass += ink[x], moment += ink[x] * x;
        }
    ASSERT_GT(mass, 0);
    EXPECT_LT(moment / mass, (first + last) / 2.0);
    for (const char* word : {"klatka_lewo", "animacja_lewo", "stop", "animacja_prawo", "klatka_prawo"}) {
        const Raster pressed = Picture(dir + word + "_2k.png");
        EXPECT_GT(ClearlyDifferent(pressed, Picture(dir + word + "_0k.png")), 0.5) << word;
        EXPECT_GT(ClearlyDifferent(pressed, Picture(dir + word + "_1k.png")), 0.5) << word;
    }
}

}  // namespace
