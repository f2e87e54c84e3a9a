// The text control: sizing to the text, frame, background and shadow
// pixels, alignment and wrapping inside the text rectangle, shortening
// with the cut mark, the text as lines, context texts, code page 1250.
#include "effects/effect_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "effects/effect_image.h"
#include "effect_text_test_support.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

using texttest::InkBox;
using texttest::Page;
using texttest::Sans;
using texttest::TextWidth;

// Each test gets a headless application, a text control set to the test font, and line_, the
// height of one line in that font. Expected heights are built as margins plus a multiple of line_.
class EffectTextTest : public ::testing::Test {
protected:
    // app_ is declared before text_, so the application and its headless backend exist before the
    // control is constructed. The font is set to Sans so the control's measurements match
    // TextWidth(Sans(), ...).
    EffectTextTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        *text_.Font() = Sans();
        line_ = platform::GetTextMetrics(Sans()).Height;
    }

    platform::Application app_;
    TiEffectText text_;
    int32_t line_ = 0;
};

TEST_F(EffectTextTest, AutoSizeFitsTheTextWithMarginsAndShadow) {
    text_.SetBounds(3, 4, 10, 10);
    text_.SetText("Pracownia\r\nProjektowa XYZ");
    EXPECT_EQ(text_.Width(), 10) << "writing Text alone does not resize";
    const int32_t widest = TextWidth(Sans(), "Projektowa XYZ");

    text_.SetTextMarginX(4);
    text_.SetTextMarginY(2);
    text_.SetAutoWidth(true);
    text_.SetAutoHeight(true);
    // Worked: width is 2 x 4 margin plus the wider second line, and height is 2 x 2 margin plus
    // two lines.
    EXPECT_EQ(text_.Width(), 8 + widest);
    EXPECT_EQ(text_.Height(), 4 + 2 * line_);

    text_.SetShadowOffsetX(-2);
    text_.SetShadowOffsetY(3);
    EXPECT_EQ(text_.Width(), 8 + widest) << "the offsets count only with Shadow";
    text_.SetShadow(true);
    // The size grows by the size of each offset whatever its sign: -2 adds 2 to the width and 3
    // adds 3 to the height. Left and Top stay at 3 and 4 even with the negative offset.
    EXPECT_EQ(text_.Width(), 8 + widest + 2);
    EXPECT_EQ(text_.Height(), 4 + 2 * line_ + 3);
    EXPECT_EQ(text_.Left(), 3);
    EXPECT_EQ(text_.Top(), 4);

    // With word break the measured width is the room the control had, so
    // the shadow is added on top of it; the height follows the wrapped lines.
    text_.SetTextWrap(true);
    text_.SetText("aaa bbb ccc");
    // Two margins plus exactly "aaa bbb" leaves room for that much per line, so the three words
    // wrap into "aaa bbb" and "ccc", which is two lines.
    text_.SetWidth(8 + TextWidth(Sans(), "aaa bbb"));
    text_.AutoSize();
    EXPECT_EQ(text_.Width(), 8 + TextWidth(Sans(), "aaa bbb") + 2);
    EXPECT_EQ(text_.Height(), 4 + 2 * line_ + 3);

    // A second control that is given no font; with empty text it keeps its 7 x 9 bounds even with
    // both auto flags set.
    TiEffectText empty;
    empty.SetBounds(0, 0, 7, 9);
    empty.SetAutoWidth(true);
    empty.SetAutoHeight(true);
    EXPECT_EQ(empty.Width(), 7) << "an empty text does not resize";
    EXPECT_EQ(empty.Height(), 9);
}

TEST_F(EffectTextTest, FrameAndBackgroundFillTheirBandsInsideTheClipRect) {
    // The control covers x 5..24 and y 4..15. With a border of 2, the frame band is columns 5, 6,
    // 23 and 24 and rows 4, 5, 14 and 15, and blue fills the rest.
    text_.SetBounds(5, 4, 20, 12);
    text_.SetBorder(2);
    text_.SetBorderColor(clRed);
    text_.SetBackground(true);
    text_.SetBackgroundColor(clBlue);
    Page page(30, 20);
    page.SetClipRect(MakeRect(0, 0, 24, 20));  // the right two columns of the control are outside
    text_.Paint(page);

    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 5 && x < 25 && y >= 4 && y < 16;
            const bool band = inside && (x < 7 || x >= 23 || y < 6 || y >= 14);
            TColor expected = clWhite;
            // Pixels at x 24 and beyond stay white because the clip rect ends before them, even
            // where the control reaches.
            if (inside && x < 24) expected = band ? clRed : clBlue;
            const uint8_t* p = page.PixelAddress(x, y);
            // Pixel bytes are stored blue, green, red, so they are reversed to build the colour.
            EXPECT_EQ(RGBColor(p[2], p[1], p[0]), expected) << x << "," << y;
        }
    }
}

// The control at (4,6) with margins 3 and 2 gives a base point of (7, 8-1), and the text rectangle
// is 26 x 17. For case {2,1} the shadow goes to (9,8) and the text stays at (7,7). For {-2,-3} the
// shadow stays at the base point and the text moves to (9,10).
TEST_F(EffectTextTest, ShadowAndTextGoWhereTheOffsetsPutThem) {
    // The text rectangle starts one pixel above the top margin; a positive
    // offset moves the shadow, a negative one the text.
    struct Case {
        int dx, dy;
        TiRect shadow, text;
    } cases[] = {
        {2, 1, MakeRect(7 + 2, 8 - 1 + 1, 26, 17), MakeRect(7, 8 - 1, 26, 17)},
        {-2, -3, MakeRect(7, 8 - 1, 26, 17), MakeRect(7 + 2, 8 - 1 + 3, 26, 17)},
        {3, -2, MakeRect(7 + 3, 8 - 1, 26, 17), MakeRect(7, 8 - 1 + 2, 26, 17)},
    };
    text_.SetBounds(4, 6, 32, 20);
    text_.SetTextMarginX(3);
    text_.SetTextMarginY(2);
    text_.SetText("Hg&&W");
    text_.Font()->SetColor(clNavy);
    text_.SetShadow(true);
    text_.SetShadowColor(clSilver);
    for (const Case& c : cases) {
        text_.SetShadowOffsetX(c.dx);
        text_.SetShadowOffsetY(c.dy);
        // Fresh pages for each case, so nothing from the case before remains.
        Page painted(44, 32), expected(44, 32);
        text_.Paint(painted);

        platform::TFont shadow = Sans();
        shadow.SetColor(clSilver);
        // The shadow is drawn first and the text over it, using the same string and dtLeft as the
        // control, so both pages come out byte for byte alike.
        platform::DrawText(expected, shadow, "Hg&&W", c.shadow, platform::dtLeft);
        platform::TFont ink = Sans();
        ink.SetColor(clNavy);
        platform::DrawText(expected, ink, "Hg&&W", c.text, platform::dtLeft);
        EXPECT_TRUE(painted.SameAs(expected)) << c.dx << "," << c.dy;
    }

    // Without Shadow only the text is drawn, in the font's colour.
    text_.SetShadow(false);
    Page painted(44, 32);
    text_.Paint(painted);
    Page expected(44, 32);
    platform::TFont ink = Sans();
    ink.SetColor(clNavy);
    // The last case left offsets (3,-2), but without Shadow the text stays at the base point
    // (7,7).
    platform::DrawText(expected, ink, "Hg&&W", MakeRect(7, 7, 26, 17), platform::dtLeft);
    EXPECT_TRUE(painted.SameAs(expected));
}

TEST_F(EffectTextTest, LinesAreAlignedAndCutInsideTheTextRectangle) {
    // Text rectangle: x 12..12+60, from y 10-1.
    text_.SetBounds(10, 8, 64, 60);
    text_.SetTextMarginX(2);
    text_.SetTextMarginY(2);
    // This line is wider than the 60-pixel text rectangle, so in the unwrapped cases it must be
    // cut at the rectangle's edge.
    const std::string longLine = "WWWWWWWWWWWWWWWW";
    ASSERT_GT(TextWidth(Sans(), longLine), 60);

    struct Case {
        TiTextAlign align;
        bool wrap;
        std::string text;
    } cases[] = {
        {itRight, false, "ab\r\nabcdef\r\n" + longLine},
        {itLeft, false, "ab\r\nabcdef\r\n" + longLine},
        {itCenter, false, "ab\r\nabcdef"},
        {itLeft, true, "one two three four five six"},
        {itRight, true, "one two three four five six"},
        {itCenter, true, "one two three four five six"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " align " + std::to_string(c.align) + (c.wrap ? " wrapped" : ""));
        text_.SetTextAlign(c.align);
        text_.SetTextWrap(c.wrap);
        text_.SetText(c.text);
        Page page(90, 80);
        text_.Paint(page);
        // Nothing outside the text rectangle.
        EXPECT_TRUE(RectInside(InkBox(page), MakeRect(12, 9, 60, 57)));

        // c.align is used directly as the alignment bits of the DrawText format, with word break
        // added for wrapped cases.
        const uint32_t format = c.align | (c.wrap ? platform::dtWordBreak : 0u);
        // With a zero height, MeasureText gives the height of all lines at width 60; dividing by
        // line_ counts them. For example, "ab", "abcdef" and the long line give 3.
        const int lines_drawn = platform::MeasureText(Sans(), c.text, MakeRect(0, 0, 60, 0), format).Height / line_;
        EXPECT_GE(lines_drawn, c.wrap ? 3 : 2);
        std::vector<TiRect> lines;
        // Each line's ink is looked for in its own band of line_ rows, starting at y 9.
        for (int i = 0; i < lines_drawn; ++i) lines.push_back(InkBox(page, MakeRect(0, 9 + i * line_, 90, line_)));
        EXPECT_TRUE(InkBox(page, MakeRect(0, 9 + lines_drawn * line_, 90, 20)).IsEmpty()) << "no further line";
        for (const TiRect& ink : lines) {
            ASSERT_FALSE(ink.IsEmpty());
            // Gaps from the text rectangle's edges at x 12 and x 72; a left-aligned line may start
            // up to 2 pixels in.
            const int left = ink.X - 12, right = 72 - ink.Right();
            if (c.align == itLeft) {
                EXPECT_LE(left, 2);
            } else if (c.align == itRight) {
                EXPECT_LE(right, 2);
            } else {
                // A centred line may be off balance by up to 3 pixels.
                EXPECT_LE(std::abs(left - right), 3);
            }
        }
    }
}

TEST_F(EffectTextTest, FitTextDropsWholeWordsUntilTheCutMarkFits) {
    const auto width = [](const std::string& s) { return TextWidth(Sans(), s); };
    // The mark after two words must be narrower than all three words; otherwise the second and
    // third cases could not both fit "Alpha Beta [...]".
    ASSERT_LT(width("Alpha Beta [...]"), width("Alpha Beta Gamma"));
    struct Case {
        std::string text;
        int32_t width;
        bool wrap;
        std::string fitted;
    } cases[] = {
        {"Alpha Beta Gamma", width("Alpha Beta Gamma"), false, "Alpha Beta Gamma"},
        {"Alpha Beta Gamma", width("Alpha Beta Gamma") - 1, false, "Alpha Beta [...]"},
        {"Alpha Beta Gamma", width("Alpha Beta [...]"), false, "Alpha Beta [...]"},
        {"Alpha Beta Gamma", width("Alpha Beta [...]") - 1, false, "Alpha [...]"},
        {"Alpha Beta Gamma", width("Alpha [...]") - 1, false, " [...]"},
        {"One, two; three.", width("One, two [...]"), false, "One, two [...]"},
        {"Alpha\r\nBeta", 200, false, "Alpha [...]"},  // two lines in a one-line control
        {"aaa bbb cccccc dddddd", width("aaa bbb [...]"), true, "aaa bbb [...]"},
        {"", 5, false, ""},
    };
    for (const Case& c : cases) {
        // A fresh control for each case, sized to exactly one line of c.width pixels with no
        // margins.
        TiEffectText text;
        *text.Font() = Sans();
        text.SetBounds(0, 0, c.width, line_);
        text.SetTextWrap(c.wrap);
        text.SetText(c.text);
        text.FitText();
        EXPECT_EQ(text.Text(), c.fitted) << c.text << " in " << c.width;
    }
}

TEST_F(EffectTextTest, TextEditSplitsAndJoinsTheLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
    };
    for (const Case& c : cases) {
        text_.SetText(c.text);
        EXPECT_EQ(text_.TextEdit().Items(), c.lines) << c.text;
    }
    TiStrings lines;
    lines.Add("first");
    lines.Add("");
    lines.Add("third");
    text_.SetTextEdit(lines);
    // The lines are joined with "\r\n", and the empty middle line is kept.
    EXPECT_EQ(text_.Text(), "first\r\n\r\nthird");
}

TEST_F(EffectTextTest, AContextControlTakesTheTextAndFitsItself) {
    text_.SetBounds(0, 0, 5, 5);
    text_.SetTextMarginX(3);
    text_.SetAutoWidth(true);
    text_.SetAutoHeight(true);
    TiEffectImage source;
    // The image names text_ as its context control; on MouseEntered it hands text_ its lines
    // joined with "\r\n".
    source.SetOnTouchContext(&text_);
    TiStrings lines;
    lines.Add("Dach");
    lines.Add("Blacha dachowa");
    source.SetOnTouchContextText(lines);
    source.MouseEntered();
    EXPECT_EQ(text_.Text(), "Dach\r\nBlacha dachowa");
    // Worked: 2 x 3 margin plus the wider line; the height is two lines with no vertical margin
    // added.
    EXPECT_EQ(text_.Width(), 6 + TextWidth(Sans(), "Blacha dachowa"));
    EXPECT_EQ(text_.Height(), 2 * line_);
}

TEST_F(EffectTextTest, CentralEuropeanLettersAreDrawnWithTheirMarks) {
    // Code page 1250: 0xAF is Z with a dot above, 0x8A S with a caron; the
    // marks reach above the capitals without them.
    text_.SetBounds(0, 0, 40, 30);
    text_.SetTextMarginY(5);
    struct Case {
        std::string marked, plain;
    } cases[] = {{"\xAF", "Z"}, {"\x8A", "S"}, {"\xC6", "C"}};
    for (const Case& c : cases) {
        // The same control paints the marked and then the plain letter, each on a fresh page.
        text_.SetText(c.marked);
        Page marked(40, 30);
        text_.Paint(marked);
        text_.SetText(c.plain);
        Page plain(40, 30);
        text_.Paint(plain);
        ASSERT_FALSE(InkBox(plain).IsEmpty());
        // The marked letter's ink starts higher, while both letters end on the same bottom row.
        EXPECT_LT(InkBox(marked).Y, InkBox(plain).Y) << c.plain;
        EXPECT_EQ(InkBox(marked).Bottom(), InkBox(plain).Bottom()) << c.plain;
    }
}

}  // namespace
