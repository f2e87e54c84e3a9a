// The effect classes in the class registry: every published property read
// from a declaration and written back, the filter chain's stored text, and
// errors for bad values.
#include "pixel/effect_classes.h"

#include <gtest/gtest.h>

#include "pixel/effect.h"
#include "platform/component_reader.h"

namespace {

// A component with an effect and a lone picture, as controls publish them.
class Panel : public platform::Component {
public:
    using Component::Component;
    // The getters return pointers to the members, so a declaration read through the registry sets
    // these very objects, which the tests then inspect through the same getters.
    TiEffect* Effect() { return &effect_; }
    TiEffectBitmap* Background() { return &background_; }

private:
    TiEffect effect_;
    TiEffectBitmap background_;
};

// The registry is built once, on the first call, and shared by every test. The effect classes are
// registered first because the panel's two published objects look up their class descriptions with
// Find and dereference the result.
platform::ClassRegistry& Registry() {
    static platform::ClassRegistry registry = [] {
        platform::ClassRegistry r;
        RegisterEffectClasses(r);
        r.Register<Panel>("TPanel")
            .Add(platform::PublishedObject<Panel>("Effect", &Panel::Effect, *r.Find("TiEffect")))
            .Add(platform::PublishedObject<Panel>("Background", &Panel::Background, *r.Find("TiEffectBitmap")));
        return r;
    }();
    return registry;
}

// The text is parsed under the source name "p". This is why each message in the bad-value test
// starts with "p:2:", the declaration's second line.
void Read(Panel& panel, const std::string& text) {
    platform::ReadDeclaration(panel, platform::ParseDeclaration(text, "p"), "p", nullptr, Registry());
}

TEST(EffectClasses, DeclaredPropertiesAreReadAndWrittenBack) {
    const std::string text =
        "object panel: TPanel\n"
        "  Effect.Bitmap.AlignHorz = ihCenter\n"
        "  Effect.Bitmap.AlignVert = ivBottom\n"
        "  Effect.Bitmap.RepeatHorz = True\n"
        "  Effect.Bitmap.Style = ebs8BitsWatermark\n"
        "  Effect.Bitmap.FileName = 'i\\layout\\a.png'\n"
        "  Effect.Bitmap.CoordinateParent = True\n"
        "  Effect.Bitmap.Color = clRed\n"
        "  Effect.FX.FXData = ( 'TiFXSaturation:128;TiFXLightness:10,0,-5' )\n"
        "  Effect.Mask.Alpha = 128\n"
        "  Effect.Mask.FileName = 'i\\layout\\m.png'\n"
        "  Effect.FillBackground = True\n"
        "  Effect.FillColor = 1379780\n"
        "  Background.AlignHorz = ihLeft\n"
        "  Background.RepeatVert = True\n"
        "  Background.Color = -2147483643\n"
        "end\n";
    // The panel gets its name from the declaration's "object panel" line, so the text written back
    // below starts with the input's own first line.
    Panel panel(nullptr);
    Read(panel, text);
    const TiEffect& effect = *panel.Effect();
    EXPECT_EQ(effect.Bitmap()->AlignHorz(), ihCenter);
    EXPECT_EQ(effect.Bitmap()->AlignVert(), ivBottom);
    EXPECT_EQ(effect.Bitmap()->Style(), ebs8BitsWatermark);
    EXPECT_EQ(effect.Bitmap()->FileName(), "i\\layout\\a.png");
    EXPECT_EQ(effect.Bitmap()->Color(), clRed);
    // There is one filter for each semicolon-separated entry of the FXData text.
    ASSERT_EQ(effect.FX()->Filters().size(), 2u);
    EXPECT_EQ(effect.Mask()->Alpha(), 128);
    EXPECT_TRUE(effect.FillBackground());
    EXPECT_EQ(effect.FillColor(), 1379780);
    EXPECT_TRUE(panel.Background()->RepeatVert());
    // The number -2147483643 read into Background.Color compares equal to clWindow. The same named
    // colour is what the writer emits for it below.
    EXPECT_EQ(panel.Background()->Color(), clWindow);

    // Written back, a value equal to its default is left out and a colour
    // with a name is written by it.
    std::string expected = text;
    const std::string defaultAlignment = "  Background.AlignHorz = ihLeft\n";
    // The ihLeft line is dropped from the expected text because it equals the default. The other
    // settings differ from their defaults and stay.
    expected.erase(expected.find(defaultAlignment), defaultAlignment.size());
    const std::string windowColour = "-2147483643";
    expected.replace(expected.find(windowColour), windowColour.size(), "clWindow");
    // The writer must keep the input's order, because the expected text is the input with only
    // these two edits.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(panel, Registry())), expected);

    // Defaults, the empty filter chain among them, write nothing.
    Panel plain(nullptr);
    // The name is set by hand because no declaration was read into this panel.
    plain.SetName("plain");
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(plain, Registry())), "object plain: TPanel\nend\n");
}

TEST(EffectClasses, FilterTextMayBeABareString) {
    Panel panel(nullptr);
    Read(panel, "object p: TPanel\n  Effect.FX.FXData = 'TiFXInvert:'\nend\n");
    EXPECT_EQ(panel.Effect()->FX()->GetText(), "TiFXInvert:");
}

TEST(EffectClasses, BadValuesNameTheLineAndWord) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"Effect.Mask.Alpha = 256", "p:2: number out of range '256'"},
        {"Effect.Bitmap.Style = ebs32Bits", "p:2: unknown value 'ebs32Bits'"},
        {"Effect.FillColor = clPink", "p:2: unknown colour 'clPink'"},
        {"Effect.FillColor = 'red'", "p:2: expected a colour, not ''red''"},
        {"Effect.Bitmap.Colour = 1", "p:2: unknown property of TiEffectBitmap 'Colour'"},
    };
    for (const auto& c : cases) {
        Panel panel(nullptr);
        try {
            Read(panel, std::string("object p: TPanel\n  ") + c.line + "\nend\n");
            // This is reached only if Read returned normally, which is a failure because every
            // case must throw DeclarationError.
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const platform::DeclarationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
