// The text controls declared as a scene declares them: every published
// property read, the lines of TextEdit, and the values written back (the
// wrap, alignment and Smooth always; TextEdit never, Text carries it).
#include "effects/effect_text_classes.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/framework_classes.h"
#include "effects/effect_text_image.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/declaration.h"
#include "platform/headless/headless_backend.h"

namespace {

// Tests that text controls declared in scene text are created with the declared properties and
// written back as the same text. A registry of the framework and text classes, built on the first
// call to Registry and shared by every test, turns parsed declarations into components. The first
// test covers TiEffectText with its layout, frame, background and shadow properties. The second
// covers TiEffectTextImage, whose TextEdit lines become Text.
platform::ClassRegistry& Registry() {
    static platform::ClassRegistry registry = [] {
        platform::ClassRegistry r;
        RegisterFrameworkClasses(r);
        RegisterEffectTextClasses(r);
        return r;
    }();
    return registry;
}

std::unique_ptr<platform::Component> Create(const std::string& text) {
    // The component is created with no owner and no parent; the caller holds it through the
    // returned unique_ptr.
    return std::unique_ptr<platform::Component>(platform::CreateFromDeclaration(
        platform::ParseDeclaration(text, "scene"), "scene", nullptr, nullptr, Registry()));
}

TEST(EffectTextClasses, DeclaredTextIsReadAndWrittenBack) {
    // A live application on the headless backend is kept for as long as the controls exist.
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    const std::string text =
        "object autor: TiEffectText\n"
        "  Left = 25\n"
        "  Top = 40\n"
        "  Width = 300\n"
        "  Height = 18\n"
        "  Font.Charset = EASTEUROPE_CHARSET\n"
        "  Font.Color = clWhite\n"
        "  Font.Height = -11\n"
        "  Font.Name = 'Embed 4'\n"
        "  Text = 'Pracownia'\n"
        "  TextWrap = True\n"
        "  TextAlign = itCenter\n"
        "  TextMarginX = 4\n"
        "  TextMarginY = 2\n"
        "  Border = 1\n"
        "  BorderColor = clRed\n"
        "  Background = True\n"
        "  BackgroundColor = 9737364\n"
        "  AutoWidth = True\n"
        "  AutoHeight = True\n"
        "  Shadow = True\n"
        "  ShadowOffsetX = -2\n"
        "  ShadowOffsetY = 3\n"
        "  ShadowColor = clGray\n"
        "end\n";
    std::unique_ptr<platform::Component> root = Create(text);
    auto* control = dynamic_cast<TiEffectText*>(root.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Font()->Name(), "Embed 4");
    EXPECT_EQ(control->TextAlign(), itCenter);
    EXPECT_EQ(control->ShadowOffsetX(), -2);
    EXPECT_EQ(control->BackgroundColor(), 9737364);
    // AutoWidth and AutoHeight, declared after the size, fit the control to
    // its text; the declared size is put back to compare the written text.
    EXPECT_NE(control->Width(), 300);
    control->SetBounds(25, 40, 300, 18);
    // clRed is written back by name and 9737364 as a plain number, each in the declared order.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*control, Registry())), text);

    // Of the text's own defaults only the wrap and the alignment are written.
    std::unique_ptr<platform::Component> plain = Create("object t: TiEffectText\nend\n");
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*plain, Registry())),
              "object t: TiEffectText\n"
              "  Left = 0\n"
              "  Top = 0\n"
              "  Width = 0\n"
              "  Height = 0\n"
              "  Font.Charset = DEFAULT_CHARSET\n"
              "  Font.Height = -11\n"
              "  Font.Name = 'Tahoma'\n"
              "  TextWrap = False\n"
              "  TextAlign = itLeft\n"
              "end\n");
}

TEST(EffectTextClasses, TextEditSetsTheLinesAndTheImageKeepsSmooth) {
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    std::unique_ptr<platform::Component> root = Create(
        "object nazwa: TiEffectTextImage\n"
        "  Width = 167\n"
        "  Height = 33\n"
        "  TextEdit = ( 'Dom' 'nad jeziorem' )\n"
        "  Smooth = 4\n"
        "  Color = 1379780\n"
        "end\n");
    auto* image = dynamic_cast<TiEffectTextImage*>(root.get());
    ASSERT_NE(image, nullptr);
    // The two TextEdit lines are joined into Text with CR LF between them.
    EXPECT_EQ(image->Text(), "Dom\r\nnad jeziorem");
    EXPECT_EQ(image->Smooth(), 4);
    EXPECT_EQ(image->Color(), 1379780);
    // TextEdit is not written back. Text carries the lines, with CR LF written as #13#10 between
    // quoted parts, and Smooth and Color follow it.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*image, Registry())),
              "object nazwa: TiEffectTextImage\n"
              "  Left = 0\n"
              "  Top = 0\n"
              "  Width = 167\n"
              "  Height = 33\n"
              "  Font.Charset = DEFAULT_CHARSET\n"
              "  Font.Height = -11\n"
              "  Font.Name = 'Tahoma'\n"
              "  Text = 'Dom'#13#10'nad jeziorem'\n"
              "  TextWrap = False\n"
              "  TextAlign = itLeft\n"
              "  Smooth = 4\n"
              "  Color = 1379780\n"
              "end\n");

    std::unique_ptr<platform::Component> plain = Create("object t: TiEffectTextImage\nend\n");
    // An undeclared Color is clWindow.
    EXPECT_EQ(dynamic_cast<TiEffectTextImage&>(*plain).Color(), clWindow);
}

}  // namespace
