// The supersampled text image: the mask it renders (size, supersampling,
// box reduction), painting it as a watermark with its shadow, when it is
// rendered and freed, and shortening at the supersampled size.
#include "effects/effect_text_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effect_text_test_support.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

using texttest::InkBox;
using texttest::Page;
using texttest::Sans;

// Tests the text image. It renders its text into an 8-bit mask by drawing it black on white at
// Smooth times the font size, then averaging each Smooth x Smooth block, and paints that mask as a
// watermark in Color with an optional shadow. ExpectedMask builds the same mask independently and
// SameBytes compares the two. The fixture is a 167 x 33 control with a bold Sans(-21) font aligned
// right. The tests cover the mask, too small a control, shadow offsets, Load and Unload, and
// shortening text to fit.
bool SameBytes(const TiBitmap8& a, const TiBitmap8& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (*a.PixelAddress(x, y) != *b.PixelAddress(x, y)) return false;
    return true;
}

// The mask as the text image must make it: the text drawn black on white
// at factor times the font's point size into factor times the room, then
// every factor x factor block averaged.
std::unique_ptr<TiBitmap8> ExpectedMask(const std::string& text, const platform::TFont& font, int w, int h,
                                        int factor, uint32_t format) {
    platform::TFont large = font;
    large.SetSize(font.Size() * factor);
    TiBitmap8 big;
    big.SetSize(w * factor, h * factor);
    big.FillValue(255);
    platform::DrawText(big, large, text, MakeRect(0, 0, w * factor, h * factor), format);
    auto mask = std::make_unique<TiBitmap8>();
    mask->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int i = 0; i < factor; ++i)
                for (int j = 0; j < factor; ++j) sum += *big.PixelAddress(x * factor + j, y * factor + i);
            *mask->PixelAddress(x, y) = static_cast<uint8_t>(sum / (factor * factor));
        }
    return mask;
}

class EffectTextImageTest : public ::testing::Test {
protected:
    EffectTextImageTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        title_.SetBounds(0, 0, 167, 33);
        platform::TFont font = Sans(-21);
        font.SetStyle(platform::fsBold);
        *title_.Font() = font;
        title_.SetTextAlign(itRight);
    }

    platform::Application app_;
    TiEffectTextImage title_;
};

// The mask is the control's size less a margin on each side, for example 157 x 25 for margins 5
// and 4. The alignment value is used directly as the draw format, with word break added when
// TextWrap is on.
TEST_F(EffectTextImageTest, MaskIsTheBoxAverageOfTheSupersampledText) {
    struct Case {
        int smooth, marginX, marginY;
        TiTextAlign align;
        bool wrap;
        std::string text;
    } cases[] = {
        {4, 0, 0, itRight, false, "Dom Kalmira 12"},
        {3, 5, 4, itCenter, true, "Dom w lesie nad jeziorem"},
        {1, 2, 0, itLeft, false, "Willa &Oliwia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        title_.SetSmooth(static_cast<uint8_t>(c.smooth));
        title_.SetTextAlign(c.align);
        title_.SetTextWrap(c.wrap);
        title_.SetTextMarginX(c.marginX);
        title_.SetTextMarginY(c.marginY);
        title_.SetText(c.text);
        const TiBitmap8* mask = title_.TextMask();
        ASSERT_NE(mask, nullptr) << "rendered before the control is loaded";
        const int w = 167 - 2 * c.marginX, h = 33 - 2 * c.marginY;
        EXPECT_EQ(mask->Width(), w);
        EXPECT_EQ(mask->Height(), h);
        const uint32_t format = c.align | (c.wrap ? platform::dtWordBreak : 0u);
        EXPECT_TRUE(SameBytes(*mask, *ExpectedMask(c.text, *title_.Font(), w, h, c.smooth, format)));
    }
}

TEST_F(EffectTextImageTest, SmoothZeroRendersAsOneAndATooSmallControlHasNoMask) {
    title_.SetSmooth(0);
    title_.SetText("Dom");
    // Smooth 0 is stored as 1, so the mask is the text at its plain size.
    EXPECT_EQ(title_.Smooth(), 1);
    ASSERT_NE(title_.TextMask(), nullptr);
    EXPECT_TRUE(SameBytes(*title_.TextMask(), *ExpectedMask("Dom", *title_.Font(), 167, 33, 1, platform::dtRight)));

    // Margins of 17 leave 33 - 34 = -1 rows, so no mask is rendered and Paint draws nothing.
    title_.SetTextMarginY(17);  // 2 x 17 >= 33
    EXPECT_EQ(title_.TextMask(), nullptr);
    Page page(200, 40);
    title_.Paint(page);
    EXPECT_TRUE(InkBox(page).IsEmpty());
}

TEST_F(EffectTextImageTest, PaintDrawsTheMaskInColorAndItsShadow) {
    title_.SetBounds(6, 3, 167, 33);
    title_.SetSmooth(2);
    title_.SetTextMarginX(4);
    title_.SetTextMarginY(1);
    title_.SetColor(RGBColor(140, 20, 30));
    title_.Font()->SetColor(clLime);  // not used
    title_.SetBorder(3);              // neither frame
    title_.SetBackground(true);       // nor background
    title_.SetShadowColor(clGray);
    title_.SetText("Dom Kalmira");
    // The mask lands at the bounds plus the margins, (6 + 4, 3 + 1) = (10, 4). A positive offset
    // moves the shadow from there: (2, 1) puts it at (12, 5). A negative offset moves the text
    // instead: (-3, -1) leaves the shadow at (10, 4) and the text at (13, 5). The shadow is drawn
    // first and the text over it.
    struct Case {
        bool shadow;
        int dx, dy;
        int shadowX, shadowY, textX, textY;
    } cases[] = {
        {false, 2, 2, 0, 0, 10, 4},
        {true, 2, 1, 12, 5, 10, 4},
        {true, -3, -1, 10, 4, 13, 5},
        {true, 1, -2, 11, 4, 10, 6},
    };
    for (const Case& c : cases) {
        title_.SetShadow(c.shadow);
        title_.SetShadowOffsetX(c.dx);
        title_.SetShadowOffsetY(c.dy);
        ASSERT_NE(title_.TextMask(), nullptr);
        Page painted(190, 45), expected(190, 45);
        title_.Paint(painted);
        if (c.shadow) expected.DrawWatermark(*title_.TextMask(), clGray, c.shadowX, c.shadowY);
        expected.DrawWatermark(*title_.TextMask(), RGBColor(140, 20, 30), c.textX, c.textY);
        EXPECT_TRUE(painted.SameAs(expected)) << c.dx << "," << c.dy;
    }
}

TEST_F(EffectTextImageTest, UnloadAlwaysFreesTheMaskAndLoadRendersItAgain) {
    title_.SetText("Dom");
    title_.SetLoadCache(true);
    // Load takes no loader here; the mask is rendered from the control's own text and font.
    title_.Load(nullptr);
    EXPECT_TRUE(title_.Loaded());
    ASSERT_NE(title_.TextMask(), nullptr);
    title_.Unload();
    EXPECT_FALSE(title_.Loaded());
    EXPECT_EQ(title_.TextMask(), nullptr) << "LoadCache keeps no text mask";

    title_.Load(nullptr);
    ASSERT_NE(title_.TextMask(), nullptr);
    // A size change alone does not re-render; Load of a loaded control
    // changes nothing either.
    title_.SetBounds(0, 0, 100, 20);
    title_.Load(nullptr);
    EXPECT_EQ(title_.TextMask()->Width(), 167);
    // A margin change does.
    title_.SetTextMarginX(1);
    // The re-render uses the bounds set earlier: 100 - 2 x 1 = 98.
    EXPECT_EQ(title_.TextMask()->Width(), 98);
}

TEST_F(EffectTextImageTest, FitTextMeasuresAtTheSupersampledSize) {
    title_.SetSmooth(4);
    title_.SetTextAlign(itLeft);
    platform::TFont large = *title_.Font();
    large.SetSize(large.Size() * 4);
    const auto width = [&](const std::string& s) { return platform::TextExtent(large, s).Width; };
    // Room for "Alpha Beta [...]" at four times the size, not for the whole.
    const int room = (width("Alpha Beta [...]") + 3) / 4;
    ASSERT_GT(width("Alpha Beta Gamma"), room * 4);
    // Room plus two margins of 3 leaves exactly room pixels for the text.
    title_.SetBounds(0, 0, room + 6, 40);
    title_.SetTextMarginX(3);
    title_.SetText("Alpha Beta Gamma");
    title_.FitText();
    EXPECT_EQ(title_.Text(), "Alpha Beta [...]");
    title_.FitText();
    EXPECT_EQ(title_.Text(), "Alpha Beta [...]") << "a text that fits stays";

    // With only 30 - 6 = 24 pixels of room, every word goes and only the marker with its leading
    // space is left.
    title_.SetBounds(0, 0, 30, 40);
    title_.FitText();
    EXPECT_EQ(title_.Text(), " [...]");

    // Smooth 0 measures as 1, even before a render has corrected it.
    title_.SetBounds(0, 0, 167, 33);
    title_.SetText("Ab");
    title_.SetSmooth(0);
    title_.FitText();
    EXPECT_EQ(title_.Text(), "Ab");
}

}  // namespace
