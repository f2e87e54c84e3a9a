/*
 * Tests the filter chain. Text made of semicolon-separated "Class:params" entries is parsed into
 * filter objects and written back unchanged. Unknown or wrongly cased class names are skipped
 * along with their parameters, and missing or non-integer parameters raise ConvertError. Assign
 * copies parameters between filter kinds only where they match, and a chain is applied only within
 * the bitmap's clip rectangle.
 */
#include "pixel/filters.h"

#include <gtest/gtest.h>

#include "pixel/bitmap.h"
#include "platform/convert.h"

namespace {

// Returns the class names in chain order, so a parsed chain can be compared in one assertion.
std::vector<std::string> Classes(const TiEffectFX& chain) {
    std::vector<std::string> names;
    for (const auto& f : chain.Filters()) names.push_back(f->ClassName());
    return names;
}

TEST(Filters, ChainTextRoundTrips) {
    TiEffectFX chain;
    // A new chain holds no filters and writes empty text.
    EXPECT_EQ(chain.GetText(), "");
    const std::string text = "TiFXSaturation:128;TiFXLightness:10,0,-5;TiFXInvert:;TiFXAddition:10,20,30";
    chain.SetText(text);
    EXPECT_EQ(Classes(chain),
              (std::vector<std::string>{"TiFXSaturation", "TiFXLightness", "TiFXInvert", "TiFXAddition"}));
    EXPECT_EQ(chain.GetText(), text);
    const auto* lightness = dynamic_cast<const TiFXLightness*>(chain.Filters()[1].get());
    ASSERT_NE(lightness, nullptr);
    // Parameters keep their order: the third number of "10,0,-5" lands in Blue.
    EXPECT_EQ(lightness->Blue, -5);
}

TEST(Filters, UnknownEntriesAreSkippedWithTheirParameters) {
    TiEffectFX chain;
    chain.SetText("TiFXInvert:;TiFXGrayscale:");
    EXPECT_EQ(Classes(chain), (std::vector<std::string>{"TiFXInvert", "TiFXGrayscale"}));
    chain.SetText("TiFXBlur:3,3,3;tifxinvert:;TiFXInvert:");
    // TiFXBlur is unknown and is dropped with its three parameters. The lowercase tifxinvert is
    // dropped too, leaving only the exact-case entry.
    EXPECT_EQ(Classes(chain), (std::vector<std::string>{"TiFXInvert"}));  // names are case-sensitive
}

TEST(Filters, ParametersMustBeIntegers) {
    TiEffectFX chain;
    // TiFXSaturation needs a value, so an empty list throws. TiFXContrast needs three integers, so
    // a letter or only two values throw as well.
    EXPECT_THROW(chain.SetText("TiFXSaturation:"), platform::ConvertError);
    EXPECT_THROW(chain.SetText("TiFXContrast:1,x,3"), platform::ConvertError);
    EXPECT_THROW(chain.SetText("TiFXContrast:1,2"), platform::ConvertError);
}

TEST(Filters, AssignCopiesOnlyMatchingParameters) {
    TiFXContrast contrast;
    contrast.ReadParams("1,2,3");
    TiFXAddition addition;
    // Contrast and Addition each hold three parameters, so all three are copied. Saturation's
    // single Amount does not match and stays 7.
    addition.Assign(contrast);
    EXPECT_EQ(addition.WriteParams(), "1,2,3");
    TiFXSaturation saturation;
    saturation.Amount = 7;
    saturation.Assign(contrast);
    EXPECT_EQ(saturation.Amount, 7);
    EXPECT_EQ(TiFX().GetCaption(), "Efekt nico\x9C" "ci");
}

TEST(Filters, ChainsWorkOnTheWholeClipRectangle) {
    TiBitmap24 picture;
    picture.SetSize(4, 2);
    picture.FillRect(MakeRect(0, 0, 4, 2), 0x0000FF);  // pure red
    // The clip covers columns 0 and 1 only, so the pixels at x 2 and 3 must stay red.
    picture.SetClipRect(MakeRect(0, 0, 2, 2));
    TiEffectFX chain;
    chain.SetText("TiFXSaturation:255");
    const std::vector<uint8_t> before(picture.Bits(), picture.Bits() + picture.ImageSize());
    chain.Apply(picture);
    // Saturation 255 leaves pure red as it is, so not one byte changes.
    EXPECT_EQ(std::vector<uint8_t>(picture.Bits(), picture.Bits() + picture.ImageSize()), before);
    chain.SetText("TiFXSaturation:0;TiFXInvert:");
    chain.Apply(picture);
    // Grey 85 inverted inside the clip rectangle, pure red outside it.
    const uint8_t* inside = picture.Bits();
    // At three bytes per pixel, this is pixel (3, 0), outside the 2-wide clip.
    const uint8_t* outside = picture.Bits() + 3 * 3;
    EXPECT_EQ(std::vector<uint8_t>(inside, inside + 3), (std::vector<uint8_t>{170, 170, 170}));
    EXPECT_EQ(std::vector<uint8_t>(outside, outside + 3), (std::vector<uint8_t>{0, 0, 255}));
}

}  // namespace
