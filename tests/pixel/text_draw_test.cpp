// Measuring and drawing text with DejaVu Sans at fixed sizes: widths,
// line breaking, alignment, prefixes, clipping and the 8-bit ink mask.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>
#include <vector>

#include "pixel/bitmap.h"
#include "pixel/text_draw.h"
#include "platform/font_cache.h"

using namespace platform;

namespace {

const char* kSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TFont Sans(int32_t height = -13, TFontStyles style = 0) {
    TFont f;
    f.SetName("DejaVu Sans");
    f.SetHeight(height);
    f.SetStyle(style);
    f.SetColor(clBlack);
    return f;
}

// The width FreeType itself gives an ASCII text at a pixel size: hinted
// advances rounded to pixels plus grid-fitted kerning.
int32_t FreeTypeAdvanceSum(const std::string& text, int pixelsPerEm) {
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, kSansPath, 0, &face);
    FT_Set_Pixel_Sizes(face, 0, pixelsPerEm);
    int32_t sum = 0;
    FT_UInt previous = 0;
    for (char c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
        if (previous) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            sum += static_cast<int32_t>((kern.x + 32) >> 6);
        }
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
        sum += static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
        previous = index;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return sum;
}

struct WhitePage : TiBitmap24 {
    WhitePage(int w, int h) {
        SetSize(w, h);
        FillRect(Bounds(), clWhite);
    }
};

bool Inked(const TiBitmap24& b, int x, int y) {
    const uint8_t* p = b.PixelAddress(x, y);
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
}

// The bounding box of everything that is no longer white (empty when none).
TiRect InkBox(const TiBitmap24& b) {
    int x1 = b.Width(), y1 = b.Height(), x2 = -1, y2 = -1;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (Inked(b, x, y)) {
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
    return x2 < 0 ? TiRect{} : MakeRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// Rows that carry ink, grouped into runs: one run per drawn line of text.
int InkedLineCount(const TiBitmap24& b) {
    int runs = 0;
    bool previous = false;
    for (int y = 0; y < b.Height(); ++y) {
        bool any = false;
        for (int x = 0; x < b.Width() && !any; ++x) any = Inked(b, x, y);
        if (any && !previous) ++runs;
        previous = any;
    }
    return runs;
}

int32_t Width(const std::string& text, int32_t height = -13) { return TextExtent(Sans(height), text).Width; }

}  // namespace

TEST(TextDraw, MeasuredWidthIsFreeTypesAdvanceSum) {
    for (const std::string text : {"Pracownia Projektowa", "AVATAR Wave", "Tower F. iiii WWWW"}) {
        for (int32_t em : {9, 13, 21}) {
            EXPECT_EQ(Width(text, -em), FreeTypeAdvanceSum(text, em)) << text << " at " << em;
            const TiRect r = MeasureText(Sans(-em), text, MakeRect(5, 7, 1000, 0), dtLeft);
            EXPECT_EQ(r.Width, FreeTypeAdvanceSum(text, em));
            EXPECT_EQ(r.Height, GetTextMetrics(Sans(-em)).Height);
            EXPECT_EQ(r.X, 5);
            EXPECT_EQ(r.Y, 7);
        }
    }
}

TEST(TextDraw, LinesBreakAtCarriageReturnsAndLineFeeds) {
    const int32_t line = GetTextMetrics(Sans()).Height;
    struct Case {
        std::string text;
        int lines;
    } cases[] = {
        {"", 0},           {"one", 1},         {"a\r\nb", 2},       {"a\nb\rc", 3},
        {"a\r\n", 1},      {"a\r\n\r\n", 2},   {"\r\nb", 2},        {"a\n\rb", 3},
    };
    for (const Case& c : cases) {
        const TiRect r = MeasureText(Sans(), c.text, MakeRect(0, 0, 100, 0), dtLeft);
        EXPECT_EQ(r.Height, c.lines * line) << c.text;
    }
    // Without word break the width is the widest line, shrinking or growing.
    EXPECT_EQ(MeasureText(Sans(), "ab\r\nabcd\r\nabc", MakeRect(0, 0, 5, 0), dtLeft).Width, Width("abcd"));
    // A single line takes line breaks as they are.
    EXPECT_EQ(MeasureText(Sans(), "a\r\nb", MakeRect(0, 0, 100, 0), dtSingleLine).Height, line);
}

TEST(TextDraw, WordBreakKeepsTheWidthAndBreaksBetweenWords) {
    const int32_t line = GetTextMetrics(Sans()).Height;
    const int32_t w = Width("alpha beta");
    struct Case {
        std::string text;
        int32_t width;
        int lines;
    } cases[] = {
        {"alpha beta gamma", w, 2},           // "alpha beta" fits exactly, "gamma" follows
        {"alpha beta gamma", w - 1, 3},
        {"alpha   beta", Width("alpha "), 2},  // the spaces at the break vanish
        {"alpha\r\nbeta gamma", 1000, 2},
        {"extraordinarily long", 10, 2},       // a word wider than the line keeps a line of its own
        {"a b c", 0, 3},
        {"  lead", 1000, 1},
        {"alpha ", Width("alpha"), 1},          // trailing spaces open no line
    };
    for (const Case& c : cases) {
        const TiRect r = MeasureText(Sans(), c.text, MakeRect(3, 4, c.width, 0), dtWordBreak);
        EXPECT_EQ(r.Height, c.lines * line) << c.text << " in " << c.width;
        EXPECT_EQ(r.Width, c.width) << c.text;
    }
}

TEST(TextDraw, PrefixesHideTheAmpersandAndUnderlineTheNextCharacter) {
    EXPECT_EQ(MeasureText(Sans(), "a&&b", MakeRect(0, 0, 100, 0), dtLeft).Width, Width("a&b"));
    EXPECT_EQ(MeasureText(Sans(), "&File", MakeRect(0, 0, 100, 0), dtLeft).Width, Width("File"));
    EXPECT_EQ(MeasureText(Sans(), "File&", MakeRect(0, 0, 100, 0), dtLeft).Width, Width("File"));
    EXPECT_EQ(MeasureText(Sans(), "a&&b", MakeRect(0, 0, 100, 0), dtNoPrefix).Width, Width("a&&b"));

    // "&F" draws the F with a stroke under it; "&&F" draws "&F" without one.
    const int32_t underlineY = GetTextMetrics(Sans()).Ascent + FaceFor(Sans()).UnderlineOffset();
    const int32_t advanceF = FaceFor(Sans()).Glyph('F').advance;
    WhitePage marked(60, 20);
    DrawText(marked, Sans(), "&FT", MakeRect(0, 0, 60, 20), dtLeft);
    WhitePage plain(60, 20);
    DrawText(plain, Sans(), "FT", MakeRect(0, 0, 60, 20), dtLeft);
    for (int x = 0; x < advanceF; ++x) EXPECT_TRUE(Inked(marked, x, underlineY)) << x;
    for (int x = advanceF; x < 60; ++x) EXPECT_EQ(Inked(marked, x, underlineY), Inked(plain, x, underlineY)) << x;
    EXPECT_FALSE(Inked(plain, 1, underlineY));

    WhitePage doubled(60, 20);
    DrawText(doubled, Sans(), "&&F", MakeRect(0, 0, 60, 20), dtLeft);
    WhitePage literal(60, 20);
    DrawText(literal, Sans(), "&F", MakeRect(0, 0, 60, 20), dtNoPrefix);
    EXPECT_EQ(0, std::memcmp(doubled.Bits(), literal.Bits(), doubled.ImageSize()));
}

TEST(TextDraw, WrappedRightAlignedTextStaysInsideItsRectangle) {
    const std::string text = "Pracownia Projektowa Architekt Jan Kowalski i wspolnicy";
    const TiRect rect = MakeRect(20, 10, 150, 60);
    WhitePage page(200, 90);
    const TiRect measured = DrawText(page, Sans(), text, rect, dtRight | dtWordBreak);
    EXPECT_EQ(measured.Width, rect.Width);

    const TiRect ink = InkBox(page);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(RectInside(ink, rect));
    EXPECT_GE(ink.Right(), rect.Right() - 2);  // lines end at the right edge
    EXPECT_GE(InkedLineCount(page), 3);
    EXPECT_EQ(InkedLineCount(page), measured.Height / GetTextMetrics(Sans()).Height);
}

TEST(TextDraw, AlignmentPlacesEveryLine) {
    const TFont font = Sans();
    const int32_t wide = Width("WWWW"), narrow = Width("ii");
    struct Case {
        uint32_t format;
        int32_t narrowStart;
    } cases[] = {
        {dtLeft, 10},
        {dtCenter, 10 + (100 - narrow) / 2},
        {dtRight, 110 - narrow},
    };
    for (const Case& c : cases) {
        FontFace& face = FaceFor(font);
        const TextLayout layout = LayoutText(face, "WWWW\r\nii", 100, c.format);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].width, wide);
        EXPECT_EQ(LineStartX(layout.lines[1], MakeRect(10, 0, 100, 40), c.format), c.narrowStart);
    }
    // A line longer than the rectangle, right-aligned without word break,
    // starts left of it and is cut at its edge.
    WhitePage page(100, 20);
    DrawText(page, font, "a line far too long for the box", MakeRect(30, 0, 40, 20), dtRight);
    const TiRect ink = InkBox(page);
    EXPECT_GE(ink.X, 30);
    EXPECT_LE(ink.Right(), 70);
    EXPECT_GE(ink.Right(), 68);
}

TEST(TextDraw, NothingLeavesTheClipRect) {
    WhitePage page(120, 40);
    const TiRect clip = MakeRect(25, 5, 30, 12);
    page.SetClipRect(clip);
    for (uint32_t format : {dtLeft, dtCenter | dtWordBreak}) {
        DrawText(page, Sans(-20, fsUnderline), "Clipped text here", MakeRect(0, 0, 120, 40), format);
    }
    TextOut(page, 10, 0, Sans(-20), "Through TextOut");
    const TiRect ink = InkBox(page);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(RectInside(ink, clip));
}

TEST(TextDraw, CalculationModeDrawsNothing) {
    WhitePage page(80, 30);
    const TiRect r = DrawText(page, Sans(), "Some text", MakeRect(2, 3, 80, 30), dtLeft | dtCalcRect);
    EXPECT_EQ(r.Width, Width("Some text"));
    EXPECT_TRUE(InkBox(page).IsEmpty());
}

TEST(TextDraw, PolishLettersHaveGlyphs) {
    // Code page 1250: 0xB9 a-ogonek, 0xEA e-ogonek, 0x9C s-acute, 0xB3 l-stroke,
    // 0xBF z-dot, 0x9F z-acute, 0xA5 A-ogonek, 0x8C S-acute.
    FontFace& face = FaceFor(Sans(-21));
    for (unsigned char c : {0xB9, 0xEA, 0x9C, 0xB3, 0xBF, 0x9F, 0xA5, 0x8C}) {
        EXPECT_NE(face.GlyphIndex(c), 0u) << int(c);
        EXPECT_NE(face.GlyphIndex(c), face.GlyphIndex(static_cast<unsigned char>('?'))) << int(c);
        EXPECT_FALSE(face.Glyph(c).coverage.empty()) << int(c);
    }
    // The ogonek hangs below the baseline where the plain letter has no ink.
    WhitePage plain(30, 30);
    WhitePage ogonek(30, 30);
    DrawText(plain, Sans(-21), "a", MakeRect(0, 0, 30, 30), dtLeft);
    DrawText(ogonek, Sans(-21), "\xB9", MakeRect(0, 0, 30, 30), dtLeft);
    EXPECT_GT(InkBox(ogonek).Bottom(), InkBox(plain).Bottom());
}

TEST(TextDraw, ColourBlendsAndMaskInks) {
    // A big full-ink stem: the middle of "l" takes the exact colour.
    TFont font = Sans(-40);
    font.SetColor(RGBColor(200, 40, 10));
    WhitePage page(30, 50);
    DrawText(page, font, "l", MakeRect(0, 0, 30, 50), dtLeft);
    const TiRect box = InkBox(page);
    const uint8_t* centre = page.PixelAddress(box.X + box.Width / 2, box.Y + box.Height / 2);
    EXPECT_EQ(centre[0], 10);
    EXPECT_EQ(centre[1], 40);
    EXPECT_EQ(centre[2], 200);

    // The 8-bit drawing is ink on a white mask at the same places.
    TiBitmap8 mask;
    mask.SetSize(30, 50);
    mask.FillValue(255);
    DrawText(mask, font, "l", MakeRect(0, 0, 30, 50), dtLeft);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(mask.GetPixel(x, y) != 255, Inked(page, x, y)) << x << "," << y;
    EXPECT_EQ(mask.GetPixel(box.X + box.Width / 2, box.Y + box.Height / 2), 0);
    // Drawing again changes nothing: ink keeps the darkest value.
    std::vector<uint8_t> before(mask.Bits(), mask.Bits() + mask.ImageSize());
    DrawText(mask, font, "l", MakeRect(0, 0, 30, 50), dtLeft);
    EXPECT_EQ(0, std::memcmp(before.data(), mask.Bits(), before.size()));
}

TEST(TextDraw, TextOutPutsTheCellAtThePoint) {
    const TFont font = Sans(-13);
    WhitePage page(80, 40);
    TextOut(page, 7, 9, font, "Hx");
    const TiRect ink = InkBox(page);
    const TextMetrics m = GetTextMetrics(font);
    EXPECT_GE(ink.X, 7);
    EXPECT_LE(ink.X, 9);
    EXPECT_EQ(ink.Bottom(), 9 + m.Ascent);  // both letters sit on the baseline
    EXPECT_GE(ink.Y, 9);
    EXPECT_LE(ink.Right(), 7 + Width("Hx") + 1);
}
